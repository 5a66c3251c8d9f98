/*
 * Builds the frame every statement report shares: a page header with the client's logo, name,
 * address, tax number, year, annex label, period, title and unit, a footer with version, page
 * number and issue time, and three signature regions under the summary. The constructor lays out
 * header and footer with placeholder texts; the layout classes then add their bodies and sources.
 * Before each print the report calls relatorioBeforePrint, which fills in the module's data, the
 * client and the signatures, then the layout's own hook.
 */
#include "ReportFrame.h"

#include "ClientDataSet.h"
#include "ImageElement.h"
#include "LineElement.h"
#include "PageInfoElement.h"
#include "ReportFonts.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "VersaoExe.h"

#include <QDateTime>
#include <QImage>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Header geometry (millimetres from the band's top).
constexpr double logoLeft = 18.5;
constexpr double clientLeft = 42.0;
constexpr double firstRule = 19.0;
constexpr double titleHeight = 5.4;
constexpr double subtitleHeight = 4.8;
constexpr double labelWidth = 70.0;

// Footer and signature geometry.
constexpr double footerHeight = 12.0;
// With 3.6 mm per line, a shown signature block adds 14 + 1 + 3 × 3.6 + 1 = 26.8 mm to the
// summary.
constexpr double signatureSpace = 14.0; // room to sign above the rule
constexpr double signatureLine = 3.6;
constexpr double signatureHeight = signatureSpace + 1.0 + 3 * signatureLine + 1.0;

// How a printed amount names its row: the part of a statement printed in parts, and the line's
// number (SEQ, or ORDEM where a section numbers its lines so).
QString campoParte()
{
    return u"QUADRO"_s;
}
QStringList camposLinha()
{
    return { u"SEQ"_s, u"ORDEM"_s };
}

} // namespace

ReportFrame::ReportFrame(TdmBase &module, ClientDataSet &mainData, Settings settings)
    : m_module(module)
    , m_settings(std::move(settings))
    , m_mainSource(mainData)
    , m_report(&m_mainSource)
    , m_cliente(module.modulo().DadosDoCliente())
{
    // The main source and every source added later name a printed amount's row by the same fields,
    // QUADRO and SEQ or ORDEM.
    m_mainSource.setAddressFields(campoParte(), camposLinha());
    m_report.setOrientation(m_settings.orientation);
    m_report.setMarginMm(6.35);
    // The signatures close the last figures: never a page of their own.
    m_report.setSummaryKeepsWithBody(true);
    buildHeader();
    buildFooter();
    // Runs at each print, so a preview laid out again refreshes the unit, issue time and period.
    m_report.setBeforePrint([this] { relatorioBeforePrint(); });
}

ReportFrame::~ReportFrame() = default;

DataSetSource &ReportFrame::addSource(ClientDataSet &dataSet)
{
    // Each source lives on the heap, so the returned reference survives later additions to
    // m_sources.
    m_sources.push_back(std::make_unique<DataSetSource>(dataSet));
    m_sources.back()->setAddressFields(campoParte(), camposLinha());
    return *m_sources.back();
}

ReportFrame::Tabela ReportFrame::tabela()
{
    return { m_report, m_settings.left, right(), font(8.0), font(8.0, true) };
}

FontStyle ReportFrame::font(double pointSize, bool bold, bool italic)
{
    return FontStyle { u"Roman 20cpi"_s, pointSize, bold, italic };
}

FontStyle ReportFrame::draftFont(double pointSize, bool bold)
{
    return FontStyle { u"Draft 10cpi"_s, pointSize, bold, false };
}

QString ReportFrame::formatoValor()
{
    return u"#,0.00;-#,0.00"_s;
}

void ReportFrame::buildHeader()
{
    Band &header = m_report.pageHeader();
    const double left = m_settings.left;
    const double r = right();

    QImage logo;
    if (!m_cliente.logo.isEmpty())
        logo.loadFromData(m_cliente.logo);
    // The image element is added even without a logo, as an empty image, so the header's placement
    // does not depend on it.
    m_logo = header.addImage({ logoLeft, 0.5, 18.0, 17.5 }, logo);

    // The address stops short of the annex label, which reaches up to its line.
    const double clientWidth = r - clientLeft;
    m_clientName = header.addText({ clientLeft, 0.5, clientWidth, 5.5 }, {}, draftFont(12.0, true));
    m_clientAddress = header.addText({ clientLeft, 7.0, clientWidth - 22.0, 3.8 }, {}, font(8.0));
    m_clientTaxNumber = header.addText({ clientLeft, 11.5, 32.0, 3.8 }, {}, font(8.0));
    const QString exercicio = u"Ensino Exercício:"_s;
    const double exercicioLeft = clientLeft + 34.0;
    header.addText({ exercicioLeft, 11.5, 0.0, 3.8 }, exercicio, font(8.0));
    // The year starts 1.5 mm after the measured width of the label in the same font, whatever its
    // length.
    const double yearLeft = exercicioLeft + ReportFonts::textWidthMm(font(8.0), exercicio) + 1.5;
    m_exerciseYear = header.addText({ yearLeft, 11.5, 12.0, 3.8 }, {}, font(8.0));

    lblAnexo = header.addText({ r - labelWidth, 9.5, labelWidth, 3.8 }, m_settings.anexo,
        FontStyle { u"Courier New"_s, 8.0, false, false }, Qt::AlignRight);
    // Placeholder text; relatorioBeforePrint replaces it only when the module has a period.
    ppPeriodo = header.addText({ r - labelWidth, 13.8, labelWidth, 4.2 },
        u"Período: 01/06/2008  até  31/12/2008"_s, font(9.0), Qt::AlignRight);

    // Rules run at 19 mm, at 24.4 mm under the title and, with a subtitle, at 29.2 mm; the
    // computed bottom is half a millimetre below the last one, unless a positive headerHeight
    // overrides it.
    double y = firstRule;
    header.addLine({ left, y }, { r, y });
    lblTitulo = header.addText({ left, y + 0.7, m_settings.width, titleHeight - 0.7 }, m_settings.titulo,
        font(m_settings.tituloPontos, true), Qt::AlignHCenter);
    ppUnidade = header.addText({ r - 30.0, y + 1.5, 30.0, 3.8 }, u"R$ 1"_s, font(8.0), Qt::AlignRight);
    y += titleHeight;
    header.addLine({ left, y }, { r, y });
    if (!m_settings.subtitulo.isEmpty()) {
        lblSubtitulo = header.addText({ left, y + 0.6, m_settings.width, subtitleHeight - 0.6 },
            m_settings.subtitulo, m_settings.subtituloFonte, Qt::AlignHCenter);
        y += subtitleHeight;
        header.addLine({ left, y }, { r, y });
    }
    m_headerBottom = y + 0.5;
    header.setHeight(m_settings.headerHeight > 0.0 ? m_settings.headerHeight : m_headerBottom);
}

void ReportFrame::buildFooter()
{
    Band &footer = m_report.pageFooter();
    footer.setHeight(footerHeight);
    const double left = m_settings.left;
    const double r = right();
    footer.addLine({ left, 1.0 }, { r, 1.0 }, 0.5);
    ppLabelVersao = footer.addText({ left, 2.0, m_settings.width - 45.0, 3.8 }, m_settings.versao, font(8.0));
    pageDescription = footer.addPageInfo(
        { r - 45.0, 2.0, 45.0, 3.8 }, font(8.0), Qt::AlignRight, PageInfoElement::defaultPattern());
    lblEmissao = footer.addText({ left, 6.0, m_settings.width, 3.4 }, {}, font(7.0));
}

void ReportFrame::buildSignatures()
{
    Band &summary = m_report.summary();
    // Read after the layout's summary rows exist: the signatures start 14 mm below this height,
    // and the before-print hook restores it plus the block's height.
    m_summaryBodyHeight = summary.height();
    const double regionWidth = m_settings.width / 3.0;
    for (int index = 0; index < 3; ++index) {
        SignatureRegion &region = m_regions[size_t(index)];
        // Three equal regions across the usable width; with a width of 180 mm each is 60 mm wide
        // and its rule 44 mm long, 8 mm short of each side.
        const double x = m_settings.left + index * regionWidth;
        const double top = m_summaryBodyHeight + signatureSpace;
        region.elements.push_back(summary.addLine({ x + 8.0, top }, { x + regionWidth - 8.0, top }, 1.5));
        const QRectF box(x + 2.0, top + 1.0, regionWidth - 4.0, signatureLine);
        region.nome = summary.addText(box, {}, draftFont(8.0), Qt::AlignHCenter);
        region.cargo
            = summary.addText(box.translated(0, signatureLine), {}, draftFont(8.0), Qt::AlignHCenter);
        region.cpf
            = summary.addText(box.translated(0, 2 * signatureLine), {}, draftFont(8.0), Qt::AlignHCenter);
        region.elements.insert(region.elements.end(), { region.nome, region.cargo, region.cpf });
        setRegionVisible(region, false);
    }
    // The summary only grows by the signatures when at least one region shows.
    summary.setBeforePrint([this](Band &band) {
        const bool any = std::any_of(
            m_regions.begin(), m_regions.end(), [](const SignatureRegion &region) { return region.visible; });
        band.setHeight(m_summaryBodyHeight + (any ? signatureHeight : 0.0));
    });
}

void ReportFrame::setRegionVisible(SignatureRegion &region, bool visible)
{
    region.visible = visible;
    for (ReportElement *element : region.elements)
        element->setVisible(visible);
}

bool ReportFrame::regionVisible(Region region) const
{
    return m_regions[size_t(region)].visible;
}

PageModel ReportFrame::layout()
{
    // Signatures are built only while m_summaryBodyHeight is negative; buildSignatures replaces it
    // with the summary's height, so a second layout adds none.
    if (m_summaryBodyHeight < 0.0)
        buildSignatures();
    return m_report.layout();
}

void ReportFrame::relatorioBeforePrint()
{
    // The client and signatures are set after the frame's fixed texts, and the layout's own hook
    // runs last, so it sees and may change all of them.
    ppUnidade->setText(m_module.unidade());
    lblEmissao->setText(textoEmissao(QDateTime::currentDateTime()));
    if (!m_module.periodo().isEmpty())
        ppPeriodo->setText(m_module.periodo());
    readClient();
    applySignatures();
    if (m_layoutBeforePrint)
        m_layoutBeforePrint();
}

void ReportFrame::readClient()
{
    // Without a client record the name, address, tax number and year keep what the header set, and
    // the version label what the footer set.
    if (!m_cliente.temRegistro)
        return;
    m_clientName->setText(m_cliente.nome);
    m_clientAddress->setText(m_cliente.endereco);
    m_clientTaxNumber->setText(m_cliente.cnpj);
    // The year the statement was computed for: the client record's, or the configuration's when
    // that record holds no year.
    const QString ano = m_module.pedido().ano.isEmpty() ? m_cliente.ano : m_module.pedido().ano;
    m_exerciseYear->setText(ano);
    // From the client record rather than from the main window, so that a printout made from the
    // command line reads the same as one made from the program.
    ppLabelVersao->setText(m_settings.versao + u" - Planilha - Versão "_s + ano + u")"_s);
}

QString ReportFrame::textoEmissao(const QDateTime &quando)
{
    return u"Emitido em "_s + quando.toString(u"dd/MM/yyyy 'às' HH:mm"_s) + u" - Módulo Ensino, versão "_s
        + VersaoExe();
}

void ReportFrame::applySignatures()
{
    // The check may ask the user: once per report, so that a preview laid out again asks
    // nothing and prints what the first layout decided.
    if (!m_assinaturas) {
        // Signatures come from the register only while a connection is attached and the check for
        // the module's company passes; otherwise an empty set is kept.
        Tdm &modulo = m_module.modulo();
        m_assinaturas = modulo.Conexao.isAttached() && modulo.VerificaAssinatura(m_module.KOLV_EMPRESA)
            ? modulo.AssinaturasDoRegistro()
            : AssinaturasRelatorio {};
    }
    applySignatures(*m_assinaturas);
}

void ReportFrame::applySignatures(const AssinaturasRelatorio &assinaturas)
{
    // Region i takes block i of the data, so blocos must hold at least as many blocks as there are
    // regions; this runs inside layout, after buildSignatures has created the texts it writes.
    for (size_t index = 0; index < m_regions.size(); ++index) {
        SignatureRegion &region = m_regions[index];
        const AssinaturasRelatorio::Bloco &bloco = assinaturas.blocos[index];
        setRegionVisible(region, bloco.visivel);
        region.nome->setText(bloco.nome);
        region.cargo->setText(bloco.cargo);
        region.cpf->setText(bloco.cpf);
    }
}

void ReportFrame::confereQuadro(const TdmBase &module, const QString &numero)
{
    // paraQuadro calls this first, so a module of another statement fails with EnsinoError before
    // any frame is built.
    if (module.definicao().numero != numero)
        throw EnsinoError(QStringLiteral("Relatório pedido para o módulo de outro quadro."));
}

std::unique_ptr<ReportFrame> ReportFrame::paraQuadro(
    TdmBase &module, const QString &numero, const QString &principal, Settings settings)
{
    confereQuadro(module, numero);
    // Only an empty title is filled from the definition, and then the subtitle is replaced too; a
    // given title keeps the given subtitle.
    if (settings.titulo.isEmpty()) {
        settings.titulo = module.definicao().tituloRelatorio();
        settings.subtitulo = module.definicao().subtituloRelatorio();
    }
    return std::make_unique<ReportFrame>(module, module.dataSet(principal), std::move(settings));
}

QString ReportFrame::versaoDoFormulario(const QString &nome, const QString &numero, const QString &separador)
{
    // For example nome "A", separador " - " and numero "5.1" give "A - (Layout de acordo com
    // Quadro 5.1 - MERUVA)".
    return nome + separador + u"(Layout de acordo com Quadro %1 - MERUVA)"_s.arg(numero);
}
