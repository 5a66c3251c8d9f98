/*
 * Builds the printed panel on the report engine. A TdmBase for statement 9 gives the frame its
 * client and signatures; the title band holds a status line, a row per minimum and reserved
 * rectangles for the charts; a grouped table follows with a row per month. The charts are not
 * report elements: gravaPdf lays the report out, finds where the status line landed on page 1,
 * shifts the reserved rectangles by the same offset and draws the charts into them with
 * DesenhoGrafico. Sizes are in millimetres.
 */
#include "RelatorioPainel.h"

#include "DesenhoGrafico.h"
#include "FillElement.h"
#include "Group.h"
#include "PdfExporter.h"
#include "ReportFrame.h"
#include "TabelaPainel.h"
#include "TdmBase.h"
#include "TextElement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

constexpr double esquerda = 18.8;
constexpr double largura = 251.4;
constexpr double linhaFrase = 4.0;
constexpr double alturaGrafico = 66.0;
constexpr double vaoGraficos = 8.0;
constexpr double linhaTabela = 3.3;
constexpr double colunaMes = 31.0;

const QColor corParcial(0xee, 0xee, 0xee);

// Throws EnsinoError when statement 9 is not defined, so the constructor fails before any frame is
// built.
const DefinicaoQuadro &definicaoDaMoldura()
{
    // The frame reads the client and the signatures through a statement's print module; the
    // summary statement's is the one the panel's figures come from.
    const DefinicaoQuadro *definicao = DefinicaoQuadro::find(u"9"_s);
    if (!definicao)
        throw EnsinoError(u"Quadro 9 não definido."_s);
    return *definicao;
}

} // namespace

RelatorioPainel::RelatorioPainel(Tdm &modulo, const PainelExercicio &painel)
    : m_painel(painel)
    , m_graficos(GraficoPainel::graficos(painel))
    , m_tabela(u"cdsPainel"_s)
    , m_modulo(std::make_unique<TdmBase>(definicaoDaMoldura(), modulo))
{
    // The table is filled before the frame is built on it.
    TabelaPainel::preenche(m_painel, m_tabela);
    ReportFrame::Settings settings;
    settings.titulo = titulo();
    settings.subtitulo = u"Mínimos legais da educação mês a mês"_s;
    settings.versao = u"Painel do exercício  -  (Acompanhamento dos mínimos legais"_s;
    settings.left = esquerda;
    settings.width = largura;
    m_frame = std::make_unique<ReportFrame>(*m_modulo, m_tabela, settings);
    const PedidoCalculo pedido = m_painel.pedido;
    // Sets the period and unit texts each time the frame prints, using the request captured by
    // value.
    m_frame->setBeforePrint([this, pedido] {
        m_frame->ppPeriodo->setText(textoPeriodo(pedido));
        m_frame->ppUnidade->setText(textoUnidade(pedido.unidade));
    });
    montaPrimeiraPagina();
    montaTabela();
}

RelatorioPainel::~RelatorioPainel() = default;

QString RelatorioPainel::titulo()
{
    return u"Painel do exercício"_s;
}

void RelatorioPainel::setAssinaturas(const AssinaturasRelatorio &assinaturas)
{
    m_frame->setAssinaturas(assinaturas);
}

void RelatorioPainel::montaPrimeiraPagina()
{
    Band &band = m_frame->report().title();
    double y = 1.0;
    // The exact text is kept, because areasGraficos later finds the laid-out status line on page 1
    // by this text.
    m_ancora = m_painel.meses.isEmpty() ? u"Situação: sem meses calculados"_s
                                        : u"Situação em "_s + TabelaPainel::textoMes(m_painel.meses.last())
            + (m_painel.emDia ? u": todos os mínimos atingidos ou em dia"_s : u": há mínimo a atingir"_s);
    // The line's designed rectangle, against which its laid-out position is measured.
    m_retanguloAncora = QRectF(esquerda, y, largura, linhaFrase);
    band.addText(m_retanguloAncora, m_ancora, ReportFrame::font(9.0, true));
    y += linhaFrase + 0.5;
    if (!m_painel.meses.isEmpty()) {
        const MesPainel &ultimo = m_painel.meses.last();
        // A row per minimum, limited to the minimums that both the panel and its last month have.
        for (int m = 0; m < m_painel.minimos.size() && m < ultimo.minimos.size(); ++m) {
            const SituacaoMinimo &s = ultimo.minimos.at(m);
            band.addText({ esquerda + 3.0, y, 118.0, linhaFrase },
                    TabelaPainel::textoMinimo(m_painel.minimos.at(m)), ReportFrame::font(8.0))
                ->setFitsWidth(true);
            band.addText({ esquerda + 123.0, y, largura - 123.0, linhaFrase }, s.frase,
                ReportFrame::font(8.0, !s.atingido));
            y += linhaFrase;
        }
    }
    y += 2.0;
    // Example: (251.4 - 8) / 2 gives charts 121.7 mm wide, the first at x 18.8, the second at x
    // 148.5, and the third on the next row, 69 mm lower.
    const double larguraGrafico = (largura - vaoGraficos) / 2;
    for (int i = 0; i < m_graficos.size(); ++i) {
        const double x = esquerda + (i % 2) * (larguraGrafico + vaoGraficos);
        const int linha = i / 2; // two charts to a row
        const double topo = y + linha * (alturaGrafico + 3.0);
        m_areas << QRectF(x, topo, larguraGrafico, alturaGrafico);
    }
    // The band reaches 2 mm past the last chart, so the table starts below the charts.
    band.setHeight(m_areas.isEmpty() ? y : m_areas.last().bottom() + 2.0);
}

void RelatorioPainel::montaTabela()
{
    Report &r = m_frame->report();
    Group &grupo = r.addGroup(u"MINIMO"_s);
    // A minimum's table is kept together, its header stays with its first row, and the header is
    // printed again on a new page.
    grupo.setKeepsTogether(true);
    grupo.setKeepsWithFirstRow(true);
    grupo.setReprintsHeader(true);
    Band &cabecalho = grupo.header();
    cabecalho.addField({ esquerda, 1.5, largura, 4.0 }, u"TITULO"_s, ReportFrame::font(9.0, true));
    // The value columns share equally the width left after the month column.
    const double larguraValor = (largura - colunaMes) / double(std::size(TabelaPainel::kColunas));
    cabecalho.addText({ esquerda, 6.0, colunaMes, linhaTabela }, u"Até"_s, ReportFrame::font(7.0, true));
    Band &detalhe = r.detail();
    detalhe.setHeight(linhaTabela);
    FillElement *sombra = detalhe.addFill({ esquerda, 0.0, largura, linhaTabela }, corParcial);
    detalhe.addField({ esquerda + 0.5, 0.0, colunaMes, linhaTabela }, u"MES"_s, ReportFrame::font(7.0));
    for (size_t c = 0; c < std::size(TabelaPainel::kColunas); ++c) {
        const TabelaPainel::Coluna &coluna = TabelaPainel::kColunas[c];
        const QRectF caixa(
            esquerda + colunaMes + double(c) * larguraValor, 0.0, larguraValor - 0.8, linhaTabela);
        cabecalho.addText(caixa.translated(0, 6.0), QString::fromUtf16(coluna.legenda),
            ReportFrame::font(7.0, true), Qt::AlignRight);
        detalhe.addField(caixa, QString::fromUtf16(coluna.campo), ReportFrame::font(7.0), Qt::AlignRight,
            coluna.percentual ? u"#,0.00 %;-#,0.00 %"_s : ReportFrame::formatoValor());
    }
    cabecalho.addLine({ esquerda, 6.0 + linhaTabela + 0.3 }, { esquerda + largura, 6.0 + linhaTabela + 0.3 });
    cabecalho.setHeight(6.0 + linhaTabela + 0.8);
    // A month past the journal's last posting is shaded as well as named "(parcial)".
    detalhe.setBeforePrint(
        [this, sombra](Band &) { sombra->setVisible(m_tabela.value(u"PARCIAL"_s).toBool()); });
    Band &rodape = grupo.footer();
    rodape.addLine({ esquerda, 0.3 }, { esquerda + largura, 0.3 });
    rodape.addField({ esquerda, 0.8, largura, 4.0 }, u"FRASE"_s, ReportFrame::font(8.0, true));
    rodape.setHeight(6.0);
    // The summary is kept to 1 mm.
    r.summary().setHeight(1.0);
}

PageModel RelatorioPainel::layout()
{
    return m_frame->layout();
}

QList<QRectF> RelatorioPainel::areasGraficos(const PageModel &model) const
{
    QList<QRectF> areas;
    // With no pages, or when the status line is not found, the list is empty and the PDF gets no
    // charts.
    if (model.pageCount() == 0)
        return areas;
    const TextItem *ancora = model.page(0).findText(m_ancora);
    if (!ancora)
        return areas;
    // The offset between where the status line was designed and where it was laid out; every chart
    // rectangle moves by the same amount.
    const QPointF deslocamento = ancora->rect.topLeft() - m_retanguloAncora.topLeft();
    for (const QRectF &area : m_areas)
        areas << area.translated(deslocamento);
    return areas;
}

bool RelatorioPainel::gravaPdf(const QString &arquivo, QString *erro)
{
    // Text is measured with the system's fonts, which only a graphical application may load.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (erro)
            *erro = u"A exportação em PDF requer a aplicação gráfica."_s;
        return false;
    }
    const PageModel model = layout();
    const QList<QRectF> areas = areasGraficos(model);
    return PdfExporter::write(model, arquivo, titulo(), erro, [&](QPainter &painter, int pagina) {
        // Charts are drawn only on the first page, over the rectangles the title band reserved.
        if (pagina != 0)
            return;
        // Areas and charts are paired by index, as far as both lists go.
        for (int i = 0; i < areas.size() && i < m_graficos.size(); ++i)
            DesenhoGrafico::desenha(painter, areas.at(i), m_graficos.at(i));
    });
}
