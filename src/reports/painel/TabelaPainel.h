#pragma once

#include "painel/PainelExercicio.h"

#include <QString>
#include <iterator>

class ClientDataSet;

// The panel's figures as rows, one per minimum and month, in the panel's order: what the printed
// table, the workbook sheet and the window's table read, so that all three show the same texts.
namespace TabelaPainel {

// Fills `tabela` (its fields defined here) and leaves the cursor on the first row.
void preenche(const PainelExercicio &painel, ClientDataSet &tabela);

// "31/01/2019", and " (parcial)" after a month that passes the journal's last posting.
QString textoMes(const MesPainel &mes);
// "Manutenção e desenvolvimento do ensino (25 %) - Constituição Federal, art. 212"
QString textoMinimo(const MinimoLegal &minimo);
// Amounts and percentages the Brazilian way whatever the locale: "1.234.567,89", "25,31 %".
QString textoValor(double valor);
QString textoPercentual(double valor);

// The columns of a row, in the order the tables show them: field, caption, percentage or amount.
struct Coluna {
    const char16_t *campo;
    const char16_t *legenda;
    bool percentual;
};
inline constexpr Coluna kColunas[] = {
    { u"RECEITA", u"Receita base", false },
    { u"EMPENHADO", u"Empenhado", false },
    { u"LIQUIDADO", u"Liquidado", false },
    { u"PAGO", u"Pago", false },
    { u"PEMPENHADO", u"% Emp.", true },
    { u"PLIQUIDADO", u"% Liq.", true },
    { u"PPAGO", u"% Pago", true },
    { u"MINARRECADADO", u"Mín. s/ arrecad.", false },
    { u"MINPREVISTO", u"Mín. s/ previsto", false },
    { u"FALTA", u"Falta aplicar", false },
};

} // namespace TabelaPainel
