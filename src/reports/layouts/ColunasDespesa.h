#pragma once

#include <Qt>
#include <vector>

class Band;
class Group;
class ReportElement;

// The expense table that Quadros 5, 5.1 and 6 share: four column pairs (amount and percentage)
// for the budget, the commitment, the settlement and the payment.
class ColunasDespesa {
public:
    ColunasDespesa() = delete;

    struct Coluna {
        const char16_t *campo;
        double valorLeft;
        double percentualLeft;
    };
    static const std::vector<Coluna> &colunas();

    // The four two-line heads with a short rule under each, and "Valor" / "%" over every column,
    // from top; a rule from the first column to right when it is positive. Returns the bottom.
    static double cabecalho(Band &band, double top, double right = 0.0);

    // One row of the eight fields at top. The budget pair comes first in the returned list.
    static std::vector<ReportElement *> linha(Band &band, double top, Qt::Alignment valorAlinhamento);

    // The sums of the eight fields over scope, bold, at the places of a total line.
    static std::vector<ReportElement *> totais(Band &band, double top, const Group *scope);
};
