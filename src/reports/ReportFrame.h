#pragma once

#include "AssinaturasRelatorio.h"
#include "DataSetSource.h"
#include "EnsinoError.h"
#include "FontStyle.h"
#include "Report.h"
#include "Tdm.h"

#include <QPageLayout>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClientDataSet;
class QDateTime;
class ImageElement;
class LineElement;
class PageInfoElement;
class TdmBase;
class TextElement;

// The frame every statement report shares: page set-up, the page header with the client block,
// annex, period, title, subtitle and unit, the page footer with the version label and the page
// description, and the three signature regions at the end of the summary.
//
// How a layout uses it (see layouts/RelatorioQuadro1.cpp for a complete one):
//
//     auto frame = ReportFrame::paraQuadro(module, u"1"_s, u"cdsQ1"_s, {
//         .anexo = u"Anexo I"_s, .versao = u"..."_s, .left = 18.8, .width = 241.6});
//     Report &r = frame->report();        // over the main dataset, margins and page already set
//     Group &g = r.addGroup(u"QUADRO"_s); // groups, detail and summary are the layout's own
//     r.detail().setHeight(4.0);
//     r.detail().addField({19.1, 0, 137.8, 4}, u"TITULO"_s, ReportFrame::font(8));
//     r.summary().setHeight(6.0);          // the layout's summary content sits at the top;
//                                          // the signatures follow below it by themselves
//     return frame;
//
// Positions are millimetres from the top-left of the band, which starts at the page margin.
// The page header is the frame's down to headerBottom(); a layout may put more below it (column
// headings that repeat on every page) and then set Settings::headerHeight or the band's height.
// Subreports read other datasets through addSource(). Whole-report handlers of a layout go
// through setBeforePrint(), which runs after the frame's own (unit label, signatures).
class ReportFrame {
public:
    struct Settings {
        QString anexo {}; // "Anexo I", right at the top of the header
        QString titulo {}; // centred, bold, between rules
        QString subtitulo {}; // empty: no subtitle line
        QString versao {}; // the version label's caption; the version suffix is appended
        QPageLayout::Orientation orientation = QPageLayout::Landscape;
        // The span the rules, title and right-aligned labels cover.
        double left = 18.8;
        double width = 251.4;
        double tituloPontos = 11.0;
        FontStyle subtituloFonte { QStringLiteral("Roman 20cpi"), 10.0, true, true };
        double headerHeight = 0.0; // 0: the header ends just under the frame's last rule
    };

    ReportFrame(TdmBase &module, ClientDataSet &mainData, Settings settings);
    ~ReportFrame();
    ReportFrame(const ReportFrame &) = delete;
    ReportFrame &operator=(const ReportFrame &) = delete;

    Report &report() { return m_report; }
    TdmBase &module() const { return m_module; }
    const Settings &settings() const { return m_settings; }
    DataSetSource &mainSource() { return m_mainSource; }
    // A source over another dataset of the module (for subreports); lives as long as the frame.
    DataSetSource &addSource(ClientDataSet &dataSet);

    // The first free height in the page header, below the frame's last rule.
    double headerBottom() const { return m_headerBottom; }
    double right() const { return m_settings.left + m_settings.width; }

    // Runs at the start of every layout, after the frame's own before-print work.
    void setBeforePrint(std::function<void()> handler) { m_layoutBeforePrint = std::move(handler); }

    // Lays the report out. The module must have printed (its datasets computed).
    PageModel layout();

    // The frame's named elements, for layouts and tests.
    TextElement *ppPeriodo = nullptr;
    TextElement *ppUnidade = nullptr;
    TextElement *ppLabelVersao = nullptr;
    TextElement *lblAnexo = nullptr;
    TextElement *lblTitulo = nullptr;
    TextElement *lblSubtitulo = nullptr; // null without a subtitle
    PageInfoElement *pageDescription = nullptr;
    TextElement *lblEmissao = nullptr; // issue date and time and the program's version

    // "Emitido em 13/12/2026 às 05:10 - Módulo Ensino, versão 8.26.12.13"
    static QString textoEmissao(const QDateTime &quando);

    enum Region { RegionESQ, RegionCEN, RegionDIR };
    bool regionVisible(Region region) const;

    // Signatures settled beforehand: the frame prints these and asks nothing, so it may be laid
    // out on any thread. Unless set, the first layout runs the main data module's signature
    // check, which may ask the user (interface thread only), and keeps its answer.
    void setAssinaturas(const AssinaturasRelatorio &assinaturas) { m_assinaturas = assinaturas; }

    // A layout is made for one statement; EnsinoError for another statement's module.
    static void confereQuadro(const TdmBase &module, const QString &numero);
    // The frame of statement `numero`'s report over its result dataset `principal`, titled as the
    // statement's definition says (its title, and its subtitle below) unless `settings` bring a
    // title of their own. EnsinoError for another statement's module.
    static std::unique_ptr<ReportFrame> paraQuadro(
        TdmBase &module, const QString &numero, const QString &principal, Settings settings);
    // The footer caption of a report laid out as the court's form of statement `numero`: what it
    // shows, then whose layout it follows ("Despesas com Educação  -  (Layout de acordo com
    // Quadro 3 - MERUVA)"). The forms differ in the blanks around the dash.
    static QString versaoDoFormulario(
        const QString &nome, const QString &numero, const QString &separador = QStringLiteral("  -  "));

    // What the statements that print one table of 8-point lines draw it with: the report, the
    // span of the frame's rules and the text, regular and bold.
    struct Tabela {
        Report &report;
        double left;
        double right;
        FontStyle regular;
        FontStyle bold;
    };
    Tabela tabela();

    // "Roman 20cpi" at a size: the font of most report texts.
    static FontStyle font(double pointSize, bool bold = false, bool italic = false);
    // "Draft 10cpi": client name and signature fields.
    static FontStyle draftFont(double pointSize, bool bold = false);
    // Amounts with thousands separators, two decimals and a leading minus.
    static QString formatoValor();

private:
    struct SignatureRegion {
        std::vector<ReportElement *> elements;
        TextElement *nome = nullptr;
        TextElement *cargo = nullptr;
        TextElement *cpf = nullptr;
        bool visible = false;
    };

    void buildHeader();
    void buildFooter();
    void buildSignatures();
    void relatorioBeforePrint();
    void readClient();
    void applySignatures();
    void applySignatures(const AssinaturasRelatorio &assinaturas);
    void setRegionVisible(SignatureRegion &region, bool visible);

    TdmBase &m_module;
    Settings m_settings;
    DataSetSource m_mainSource;
    std::vector<std::unique_ptr<DataSetSource>> m_sources;
    Report m_report;
    double m_headerBottom = 0.0;
    double m_summaryBodyHeight = -1.0; // the layout's own summary height, noted at the first layout

    TextElement *m_clientName = nullptr;
    TextElement *m_clientAddress = nullptr;
    TextElement *m_clientTaxNumber = nullptr;
    TextElement *m_exerciseYear = nullptr;
    ImageElement *m_logo = nullptr;
    DadosCliente m_cliente; // read once when the report is made
    std::array<SignatureRegion, 3> m_regions;
    std::optional<AssinaturasRelatorio> m_assinaturas;
    std::function<void()> m_layoutBeforePrint;
};
