#pragma once

#include "DataSetField.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <utility>

class ClientDataSet;

// Small pieces shared by the statements that are built from other statements' results.
namespace ApoioQuadros {

// One field of a result layout, in the order the layout lists them.
struct Campo {
    const char16_t *nome;
    FieldType tipo;
    int tamanho = 0;
};

// Closes the result dataset; defines the layout and creates it when it has no field
// definitions yet (a dataset from an earlier run keeps its own), then opens it.
void preparaResultado(ClientDataSet &CDS, std::initializer_list<Campo> campos);
// The same with the layout `define` writes.
void preparaResultado(ClientDataSet &CDS, const std::function<void(ClientDataSet &)> &define);

// Drops the layout of a closed dataset and starts it again with the fields that name a line of
// a statement: QUADRO, SEQ, TITULO(255).
void iniciaCamposDeLinha(ClientDataSet &CDS);

// Appends one row with the given values; fields not named stay null.
void acrescenta(ClientDataSet &CDS, std::initializer_list<std::pair<const char16_t *, QVariant>> valores);

// A copy of another statement's result in the same order, for a reader that filters it (the
// original is shared by the whole computation and stays as it is).
void copiaOrdenada(ClientDataSet &destino, const ClientDataSet &origem);

// Amount rounded to cents the way every statement rounds.
double r2(double valor);

// Share of `valor` in `base` as a number of percent, rounded to cents; null when the base is
// zero, so that the report prints an empty cell instead of a division by zero.
QVariant percentual(double valor, double base);

// Amount as text with thousands and decimal separators of the process's number format
// (pattern "#,##0.00").
QString formataValor(double valor);

// Percentage as text: the number with two decimals followed by " %" (pattern "0.00 %", the
// number is not multiplied by 100 and has no thousands separator).
QString formataPercentual(double valor);

} // namespace ApoioQuadros
