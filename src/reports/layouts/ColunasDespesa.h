#pragma once

#include <Qt>
#include <vector>

class Band;
class ClientDataSet;
class DataSetSource;
class Group;
class Report;
class ReportElement;
class ReportFrame;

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

    // The opening of Quadros 5 and 6, printed once: section A at the left and section B at the
    // right, each a subreport over its dataset that its function fills, then the expense table's
    // heading below the taller one; a page that continues the table opens with the heading alone.
    // `cabecalho` writes that heading from a top, under a rule or not, and returns its bottom.
    using Secao = void (*)(Report &subreport, DataSetSource &source);
    using Cabecalho = double (*)(Band &band, double top, bool regraAcima);
    static void abertura(ReportFrame &frame, ClientDataSet &dadosA, Secao secaoA, ClientDataSet &dadosB,
        Secao secaoB, Cabecalho cabecalho);
};
