#pragma once

#include "ClientDataSet.h"
#include "DisplayFormat.h"
#include "ModuloDeTeste.h"
#include "PageModel.h"
#include "PdfExporter.h"
#include "Report.h"
#include "TdmBase.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

// Computes the statement for the period as the window would, in R$1000 when `milhar`.
inline bool imprimeComoAJanela(TdmBase &quadro, const QDate &inicio, const QDate &fim, bool milhar = false)
{
    return quadro.imprime({ inicio, fim, milhar ? Unidade::Milhar : Unidade::Real, EstrategiaCalculo::Sql,
        TdmBase::anoDoCliente(quadro.modulo()) });
}

// With ENSINO_LAYOUT_PDF naming a folder, the pages also go there as a PDF to look at.
inline void guardaPdf(const PageModel &model, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("ENSINO_LAYOUT_PDF");
    if (!pasta.isEmpty())
        PdfExporter::write(model, QDir(pasta).filePath(nome + QStringLiteral(".pdf")), nome);
}

// Every page's text lines, in page order.
inline QStringList linhasDoRelatorio(const PageModel &model)
{
    QStringList linhas;
    for (const ReportPage &page : model.pages)
        linhas << page.lines();
    return linhas;
}

// All text items of the report, with the page they are on.
struct TextoNaPagina {
    int page;
    const TextItem *item;
};
inline std::vector<TextoNaPagina> textosDoRelatorio(const PageModel &model)
{
    std::vector<TextoNaPagina> textos;
    for (int page = 0; page < model.pageCount(); ++page)
        for (const TextItem *item : model.page(page).texts())
            textos.push_back({ page, item });
    return textos;
}

// The printed form of a row's amount or percentage: blank for null.
inline QString impresso(const QVariant &value, const QString &formato)
{
    return DisplayFormat::format(value, formato);
}

// The body's text lines of every page (without the frame's page header and footer), each line
// the texts sharing a baseline from left to right joined by " | ", keeping only texts that start
// in [from, to) millimetres of the page (defaults: the whole width) and, when given, lie in
// [top, bottom) millimetres of the page.
struct Faixa {
    double from = -1.0;
    double to = 1e9;
    double top = -1.0;
    double bottom = 1e9;
    int page = -1; // -1: every page
};
inline QStringList linhasDoCorpo(const PageModel &model, Report &report, const Faixa &faixa = {})
{
    const double corpoTop = report.marginMm() + report.pageHeader().height();
    QStringList linhas;
    for (int index = 0; index < model.pageCount(); ++index) {
        if (faixa.page >= 0 && index != faixa.page)
            continue;
        const ReportPage &page = model.page(index);
        const double corpoBottom = page.sizeMm.height() - report.marginMm() - report.pageFooter().height();
        std::vector<const TextItem *> items;
        for (const TextItem *item : page.texts()) {
            const QRectF r = item->rect;
            if (r.top() >= corpoTop - 1e-6 && r.top() < corpoBottom && r.left() >= faixa.from
                && r.left() < faixa.to && r.top() >= faixa.top && r.top() < faixa.bottom
                && !item->text.isEmpty())
                items.push_back(item);
        }
        std::stable_sort(items.begin(), items.end(), [](const TextItem *a, const TextItem *b) {
            if (std::abs(a->baseline.y() - b->baseline.y()) > 0.01)
                return a->baseline.y() < b->baseline.y();
            return a->baseline.x() < b->baseline.x();
        });
        QStringList linha;
        double y = -1.0;
        for (const TextItem *item : items) {
            if (!linha.isEmpty() && std::abs(item->baseline.y() - y) > 0.01) {
                linhas << linha.join(QStringLiteral(" | "));
                linha.clear();
            }
            y = item->baseline.y();
            linha << item->text;
        }
        if (!linha.isEmpty())
            linhas << linha.join(QStringLiteral(" | "));
    }
    return linhas;
}

// A dataset row as the layout prints it: the fields in order, null or empty ones left out.
inline QString linhaDe(ClientDataSet &cds, const std::vector<std::pair<QString, QString>> &campos)
{
    QStringList textos;
    for (const auto &[campo, formato] : campos) {
        const QString texto
            = formato.isEmpty() ? cds.value(campo).toString() : impresso(cds.value(campo), formato);
        if (!texto.isEmpty())
            textos << texto;
    }
    return textos.join(QStringLiteral(" | "));
}

// Whether the printed lines are the expected ones; the first difference goes to the test log.
inline bool mesmasLinhas(const QStringList &impressas, const QStringList &esperadas)
{
    const qsizetype n = std::min(impressas.size(), esperadas.size());
    for (qsizetype i = 0; i < n; ++i)
        if (impressas.at(i) != esperadas.at(i)) {
            qWarning().noquote() << "line" << i << "\n  printed: " << impressas.at(i)
                                 << "\n  expected:" << esperadas.at(i);
            return false;
        }
    if (impressas.size() != esperadas.size()) {
        qWarning().noquote() << "printed" << impressas.size() << "lines, expected" << esperadas.size()
                             << "; first extra:"
                             << (impressas.size() > n ? impressas.at(n) : esperadas.at(n));
        return false;
    }
    return true;
}

// A table that runs over pages, read as if it were on one: from its heading (the lines of
// cabecalho) on the first page, and on every further page after the same heading, which the page
// must open with. A page other than the last must not end on one of the titles (a caption
// without its rows). What is wrong goes to falhas.
inline QStringList tabelaEntrePaginas(const PageModel &model, Report &report, const QStringList &cabecalho,
    const QStringList &titulos, QStringList &falhas)
{
    QStringList tabela;
    for (int page = 0; page < model.pageCount(); ++page) {
        QStringList linhas = linhasDoCorpo(model, report, { .page = page });
        if (page == 0) {
            linhas = linhas.mid(std::max(qsizetype(0), linhas.indexOf(cabecalho.first())));
        } else if (linhas.mid(0, cabecalho.size()) != cabecalho) {
            falhas << QStringLiteral("page %1 opens with \"%2\"").arg(page + 1).arg(linhas.value(0));
        } else {
            linhas = linhas.mid(cabecalho.size());
        }
        if (page + 1 < model.pageCount() && !linhas.isEmpty() && titulos.contains(linhas.last()))
            falhas << QStringLiteral("page %1 ends on the title \"%2\"").arg(page + 1).arg(linhas.last());
        tabela += linhas;
    }
    return tabela;
}

// Appends a copy of the dataset's last row: a section grows by a line.
inline void repeteUltimaLinha(ClientDataSet &cds)
{
    cds.last();
    std::vector<std::pair<QString, QVariant>> valores;
    for (int index = 0; index < cds.fieldCount(); ++index)
        if (cds.fieldDef(index).kind == FieldKind::Data)
            valores.emplace_back(cds.fieldDef(index).name, cds.value(cds.fieldDef(index).name));
    cds.append();
    for (const auto &[campo, valor] : valores)
        cds.setValue(campo, valor);
    cds.post();
}
