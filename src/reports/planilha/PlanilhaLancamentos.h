#pragma once

#include "detalhe/DetalheValor.h"

#include <QString>
#include <QStringList>

// The journal rows behind a printed amount as files: CSV (as the statements' CSV, one line per
// row with its part) and a workbook sheet grouped by part with each part's total and the grand
// total, amounts and dates as numbers and dates. Amounts are in reais, whatever the statement's
// unit; the heading lines say the amount as printed in its unit.
class PlanilhaLancamentos {
public:
    PlanilhaLancamentos() = delete;

    // Each returns false with *erro filled when the file cannot be written; an older file of
    // that name is then kept.
    static bool gravaCsv(const DetalheValor &detalhe, const QString &arquivo, QString *erro);
    static bool gravaPlanilha(const DetalheValor &detalhe, const QString &arquivo, QString *erro);

    // The lines above the rows: what the amount is, the printed amount and the rows' total, the
    // divergence when there is one, and each part's conditions.
    static QStringList cabecalho(const DetalheValor &detalhe);
    // "1.234,56", "-0,05": an amount in cents as the program shows amounts, whatever the locale.
    static QString textoCentavos(qint64 centavos);
    // The same for an amount in the statement's unit, rounded to the cent.
    static QString textoValor(double valor);
    // "Quadro 1 — 0050 TOTAL: soma", "…: subtrai": how the amount counts a part.
    static QString tituloParcela(const ParcelaValor &parcela);
};
