#include "RelatorioQuadro3.h"

#include "FieldElement.h"
#include "FillElement.h"
#include "Group.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "TotalElement.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Each amount column holds 999.999.999,99 in bold with room to spare before the next one; the
// columns end where the page's right margin does and the name gives up the width they take.
constexpr double amountWidth = 23.0;
constexpr double amountPitch = 24.0;
constexpr double lastRight = 277.5;
constexpr double nameLeft = 65.9;

struct Amount {
    QString field;
    QString first;
    QString second;
};

const Amount amounts[] = {
    { u"INICIAL"_s, u"Dotação"_s, u"Inicial"_s },
    { u"ATUALIZADO"_s, u"Dotação"_s, u"Atualizada"_s },
    { u"EMPENHADO"_s, u"Despesa"_s, u"Empenhada"_s },
    { u"LIQUIDADO"_s, u"Despesa"_s, u"Liquidada"_s },
    { u"PAGO"_s, u"Despesa"_s, u"Paga"_s },
};
constexpr int amountCount = int(std::size(amounts));

double amountLeft(int index)
{
    return lastRight - (amountCount - 1 - index) * amountPitch - amountWidth;
}

// Where names and captions end: a little before the first amount column.
double textRight()
{
    return amountLeft(0) - 1.0;
}

// A negative total of hundreds of millions in bold is wider than the columns: it prints a little
// smaller rather than lose a digit.
void addTotals(Band &band, const Group *scope, double top)
{
    for (int i = 0; i < amountCount; ++i)
        band.addTotal({ amountLeft(i), top, amountWidth, 4.0 }, amounts[i].field, scope,
                ReportFrame::font(8.0, true), Qt::AlignRight, ReportFrame::formatoValor())
            ->setFitsWidth(true);
}

// A group header line: captions from fields at their places, then the group's five totals.
Band &groupHeader(Group &group, std::initializer_list<std::pair<QString, QRectF>> fields)
{
    Band &band = group.header();
    band.setHeight(4.2);
    for (const auto &[field, rect] : fields) {
        // A caption that reaches the amounts ends there, smaller or at a whole word.
        QRectF box = rect;
        if (box.right() > textRight())
            box.setRight(textRight());
        band.addField(box, field, ReportFrame::font(8.0, true))->setFitsWidth(true);
    }
    addTotals(band, &group, 0.1);
    return band;
}

} // namespace

std::unique_ptr<ReportFrame> RelatorioQuadro3::cria(TdmBase &module)
{
    auto frame = ReportFrame::paraQuadro(module, u"3"_s, u"cdsQ3"_s,
        { .anexo = u"Anexo III"_s,
            .versao = ReportFrame::versaoDoFormulario(module.definicao().tituloRelatorio(), u"3"_s),
            .left = 5.3,
            .width = 273.3,
            .subtituloFonte = ReportFrame::font(9.0, false, true) });
    const auto [report, left, right, regular, bold] = frame->tabela();

    // The column headings belong to the page header: they repeat on every page.
    Band &header = report.pageHeader();
    const double top = frame->headerBottom();
    const struct {
        double left;
        QString first;
        QString second;
    } headings[] = {
        { 5.3, u"Função"_s, {} },
        { 16.9, u"Sub"_s, u"Função"_s },
        { 28.3, u"Fonte"_s, u"Recurso"_s },
        { 42.1, u"Aplic."_s, u"Cód."_s },
    };
    for (const auto &heading : headings) {
        header.addText({ heading.left, top + 0.3, 0.0, 3.8 }, heading.first, bold);
        if (!heading.second.isEmpty())
            header.addText({ heading.left, top + 3.9, 0.0, 3.8 }, heading.second, bold);
    }
    header.addText({ 62.4, top + 2.1, 0.0, 3.8 }, u"Classificação Econômica"_s, bold);
    for (int i = 0; i < amountCount; ++i) {
        header.addText(
            { amountLeft(i), top + 0.3, amountWidth, 3.8 }, amounts[i].first, bold, Qt::AlignRight);
        header.addText(
            { amountLeft(i), top + 3.9, amountWidth, 3.8 }, amounts[i].second, bold, Qt::AlignRight);
    }
    header.addLine({ left, top + 8.0 }, { right, top + 8.0 });
    header.setHeight(top + 8.6);

    // Sections (typical and atypical sub-functions) each from a fresh page.
    Group &ppGroup5 = report.addGroup(u"QUADRO"_s);
    ppGroup5.setStartsNewPage(true);
    Group &ppGroup6 = report.addGroup(u"SUBFUNCAO"_s);
    Group &ppGroup2 = report.addGroup(u"FONGRUPO"_s);
    report.addGroup(u"VINGRUPO"_s); // ppGroup3: breaks only
    Group &ppGroup4 = report.addGroup(u"VINCODIGO"_s);

    groupHeader(ppGroup5, { { u"TITULO"_s, { 5.3, 0.1, 164.0, 4.0 } } });
    groupHeader(ppGroup6,
        { { u"SUBFUNCAO"_s, { 12.4, 0.1, 8.0, 4.0 } }, { u"FUNCAONOME"_s, { 21.2, 0.1, 148.0, 4.0 } } });
    groupHeader(ppGroup2,
        { { u"FONGRUPO"_s, { 20.6, 0.1, 7.0, 4.0 } }, { u"FONGRUPODESC"_s, { 28.3, 0.1, 141.0, 4.0 } } });
    groupHeader(ppGroup4,
        { { u"VINGRUPO"_s, { 28.3, 0.1, 8.0, 4.0 } }, { u"VINCODIGO"_s, { 36.8, 0.1, 8.0, 4.0 } },
            { u"VINCODIGONOME"_s, { 45.5, 0.1, 124.0, 4.0 } } });

    Band &detail = report.detail();
    detail.setHeight(4.2);
    FillElement *shade = detail.addFill({ left, 0.0, frame->settings().width, 4.2 }, QColor(233, 233, 233));
    detail.addField({ 5.3, 0.1, 5.8, 4.0 }, u"FUNCAO"_s, regular);
    detail.addField({ 12.4, 0.1, 7.7, 4.0 }, u"SUBFUNCAO"_s, regular);
    detail.addField({ 20.6, 0.1, 5.8, 4.0 }, u"FONGRUPO"_s, regular);
    detail.addField({ 28.3, 0.1, 7.7, 4.0 }, u"VINGRUPO"_s, regular);
    detail.addField({ 36.8, 0.1, 7.7, 4.0 }, u"VINCODIGO"_s, regular);
    detail.addField({ 46.0, 0.1, 18.3, 4.0 }, u"CATEC"_s, regular);
    detail.addText({ 64.3, 0.1, 0.0, 4.0 }, u"-"_s, regular);
    detail.addField({ nameLeft, 0.1, textRight() - nameLeft, 4.0 }, u"NOME"_s, regular)->setFitsWidth(true);
    for (int i = 0; i < amountCount; ++i)
        detail.addField({ amountLeft(i), 0.1, amountWidth, 4.0 }, amounts[i].field, regular, Qt::AlignRight,
            ReportFrame::formatoValor());
    // Every printed row turns the shading over, whatever headers come between rows.
    detail.setBeforePrint([shade](Band &) { shade->setVisible(!shade->isVisible()); });

    Band &summary = report.summary();
    summary.setHeight(6.0);
    summary.addLine({ left, 0.8 }, { right, 0.8 });
    summary.addText({ nameLeft, 1.5, 40.0, 4.0 }, u"TOTAL:"_s, bold);
    addTotals(summary, nullptr, 1.5);
    return frame;
}
