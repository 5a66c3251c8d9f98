#pragma once

#include "DetalheValor.h"
#include "RespostasGravadas.h"

#include <QString>
#include <QVariantList>

struct ExpressaoSql;

// The journal rows behind one row of a statement query's answer: the query's own FROM and
// WHERE kept as written, its SELECT list replaced by the rows' columns and the amount as the
// query's sum counts each row, its grouping dropped and the answer row's group values added as
// conditions on the grouped expressions (values bound as parameters, never written into the
// text).
struct ConsultaLinhas {
    QString sql; // "?" placeholders, in the order of `parametros`
    QVariantList parametros;
    QString condicoes; // the query's conditions and the group's values in plain Portuguese
    QString recusa; // not empty: the answer's amount is not a sum of journal rows, and why
    // Result columns: LancamentoDetalhe::Coluna, in its order.
};

// The row query of row `linha` of the answer's amount field `campo`.
ConsultaLinhas consultaLinhas(const RespostaGravada &resposta, int campo, int linha);

// A readable Portuguese rendering of a condition ("conta começa por 62213, função 12, subfunção
// entre 361 e 368, data até 31/03/2019"); good enough to read, not a way back to SQL.
QString condicaoEmPalavras(const ExpressaoSql &expressao);
