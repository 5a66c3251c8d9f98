#pragma once

#include <QString>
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

    // Section B of Quadros 5 and 6: each group's caption over a rule, then rows of two captioned
    // amounts. The two forms set the caption, its rule and the first amount apart by tenths of a
    // millimetre; each statement gives its own, so that both print as the court's forms do.
    struct GeometriaB {
        double grupoTop;
        double grupoWidth;
        double reguaRight;
        double reguaPeso; // points
        double valor1Width;
    };
    static Group &secaoB(Report &subreport, const GeometriaB &geometria);

    // The heading of the expense table in the opening of Quadros 5 and 6: its caption across the
    // page under a rule (left out where the heading opens a page's body) and over another, then
    // the column heads.
    struct CabecalhoDespesas {
        QString titulo;
        double left;
        double right;
        double pesoRegua; // of the rule under the caption, in points
        double afastamento; // from that rule to the column heads
        bool reguaNasColunas; // the column heads with their rule to `right`
    };

    // The opening of Quadros 5 and 6, printed once: section A at the left and section B at the
    // right, each a subreport over its dataset that its function fills, then the expense table's
    // heading below the taller one; a page that continues the table opens with the heading alone.
    using Secao = void (*)(Report &subreport, DataSetSource &source);
    static void abertura(ReportFrame &frame, ClientDataSet &dadosA, Secao secaoA, ClientDataSet &dadosB,
        Secao secaoB, const CabecalhoDespesas &cabecalho);
};
