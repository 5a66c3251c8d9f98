#pragma once

#include "DefinicaoQuadro.h"
#include "ModuloDeTeste.h"
#include "PageModel.h"
#include "QuadroReports.h"
#include "ReportFonts.h"
#include "TdmBase.h"
#include "TestDatabase.h"

#include <QDate>
#include <QRectF>
#include <QStringList>
#include <QTest>
#include <algorithm>

// Prints a module for a period of 2019 (dates as the window shows them), in R$1000 when `milhar`;
// false when refused.
inline bool printPeriod(TdmBase &module, bool milhar, const QString &inicio = QStringLiteral("01/01/2019"),
    const QString &fim = QStringLiteral("31/03/2019"))
{
    return module.imprime({ QDate::fromString(inicio, QStringLiteral("dd/MM/yyyy")),
        QDate::fromString(fim, QStringLiteral("dd/MM/yyyy")), milhar ? Unidade::Milhar : Unidade::Real,
        EstrategiaCalculo::Sql, QStringLiteral("2019") });
}

// The rows of a test run in both units (`milhar`, 0 or 1), with the label the heading shows.
inline void linhasDasUnidades()
{
    QTest::addColumn<int>("unidade");
    QTest::addColumn<QString>("rotulo");
    QTest::newRow("R$1") << 0 << QStringLiteral("R$ 1");
    QTest::newRow("R$1000") << 1 << QStringLiteral("R$ 1000");
}

// Where a text's ink lies on the page: from its baseline start, as wide as the text, from the top
// of its box to the baseline plus a descent.
inline QRectF inkRect(const TextItem &item)
{
    const double width = ReportFonts::textWidthMm(item.font, item.text);
    const double top = item.rect.top();
    const double bottom = item.baseline.y() + 0.25 * item.font.pointSize * 25.4 / 72.0;
    return QRectF(item.baseline.x(), top, width, bottom - top);
}

// Pairs of texts on a page whose ink overlaps, as "a / b"; empty when the page reads cleanly.
inline QStringList overlappingTexts(const ReportPage &page)
{
    QStringList found;
    const auto texts = page.texts();
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF overlap = inkRect(*texts[i]).intersected(inkRect(*texts[j]));
            if (overlap.width() > 0.2 && overlap.height() > 0.2)
                found << texts[i]->text + QStringLiteral(" / ") + texts[j]->text;
        }
    return found;
}

// Texts whose ink leaves the printable area of the page (inside the margins).
inline QStringList textsOutsideMargins(const ReportPage &page, double margin = 6.35)
{
    QStringList found;
    const QRectF printable(
        margin, margin, page.sizeMm.width() - 2 * margin, page.sizeMm.height() - 2 * margin);
    for (const TextItem *text : page.texts())
        if (!printable.adjusted(-0.01, -0.01, 0.01, 0.01).contains(inkRect(*text)))
            found << text->text;
    return found;
}

// The first line of a page (as ReportPage::lines reads it) that starts with a text, or empty.
inline QString lineStartingWith(const ReportPage &page, const QString &start)
{
    const QStringList lines = page.lines();
    const auto found = std::find_if(
        lines.begin(), lines.end(), [&start](const QString &l) { return l.startsWith(start); });
    return found == lines.end() ? QString() : *found;
}

// Every line of every page, in reading order.
inline QStringList allLines(const PageModel &model)
{
    QStringList lines;
    for (const ReportPage &page : model.pages)
        lines += page.lines();
    return lines;
}

// The index of the first page with a line starting with a text, or -1.
inline int pageOfLine(const PageModel &model, const QString &start)
{
    for (int index = 0; index < model.pageCount(); ++index)
        if (!lineStartingWith(model.page(index), start).isEmpty())
            return index;
    return -1;
}

// One statement of a module computed for a period of 2019 and laid out as its report.
struct QuadroImpresso {
    QuadroImpresso(const QString &qual, Tdm &modulo)
        : numero(qual)
        , quadro(*DefinicaoQuadro::find(qual), modulo)
    {
    }

    // The first quarter, in R$1000 when `milhar`; false when refused.
    bool imprime(bool milhar = false) { return printPeriod(quadro, milhar); }
    // The pages of the datasets as they are now (a test may have changed them since the print).
    PageModel layout() { return QuadroReports::buildQuadroReport(numero, quadro); }
    ClientDataSet &dataSet(const QString &nome) { return quadro.dataSet(nome); }

    QString numero;
    TdmBase quadro;
};

// No two texts of the page overlap and none leaves the printable area.
inline void paginaLegivel(const ReportPage &page)
{
    QCOMPARE(overlappingTexts(page), QStringList());
    QCOMPARE(textsOutsideMargins(page), QStringList());
}
