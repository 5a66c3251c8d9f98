/*
 * Builds the printed period check from one data set whose rows each carry a kind in TIPO.
 * montaResumo fills the title band at print time from a full pass over the rows (resume), which
 * puts the cursor back on the first row for the detail pass. Rows are grouped by GRUPO. A single
 * detail band holds the elements of every kind, and its before-print handler shows only those of
 * the current row's kind, fills them and sets the band's height. quebra, formataFigura and
 * textoColuna turn field values into printed text, with numbers in the Brazilian locale.
 */
#include "RelatorioConferencia.h"

#include "ClientDataSet.h"
#include "FillElement.h"
#include "Group.h"
#include "LineElement.h"
#include "ReportFonts.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "conferencia/Conferencia.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

constexpr double pageLeft = 18.8;
constexpr double pageRight = 274.4;
// Height of one printed line; the summary's and the verification rows' heights are multiples of
// it.
constexpr double linha = 3.8;
constexpr double regraLeft = pageLeft;
constexpr double regraWidth = 228.0;
// Figure and table rows are indented 8 mm from the rule text.
constexpr double figuraLeft = pageLeft + 8.0;

// The widest start of `texto` that fits `largura` at `fonte`, cut at a space; the rest follows.
std::pair<QString, QString> quebra(const QString &texto, const FontStyle &fonte, double largura)
{
    // Text that already fits comes back whole with an empty rest, so the caller prints one line.
    if (ReportFonts::textWidthMm(fonte, texto) <= largura)
        return { texto, {} };
    // Starts at the last space and steps back one space at a time until the part before it fits.
    // Example: if "a b c" is too wide but "a b" fits, the result is "a b" and "c", and the space
    // at the cut is dropped.
    qsizetype corte = texto.lastIndexOf(u' ');
    while (corte > 0 && ReportFonts::textWidthMm(fonte, texto.left(corte)) > largura)
        corte = texto.lastIndexOf(u' ', corte - 1);
    // No space, or only a leading one, leaves nowhere to cut: the whole text goes on the first
    // line even if it is wider than largura.
    if (corte <= 0)
        return { texto, {} };
    return { texto.left(corte), texto.mid(corte + 1) };
}

// Formats VALOR after FORMATO: "Q" as a whole number (the integer conversion drops the fraction),
// "P" with two decimals and a percent sign, anything else with two decimals; the Brazilian locale
// prints 1234.5 as "1.234,50".
QString formataFigura(const ClientDataSet &cds)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const double valor = cds.asFloat(u"VALOR"_s);
    const QString formato = cds.asString(u"FORMATO"_s);
    if (formato == u"Q"_s)
        return brasil.toString(qint64(valor));
    if (formato == u"P"_s)
        return brasil.toString(valor, 'f', 2) + u" %"_s;
    return brasil.toString(valor, 'f', 2);
}

// One table column: where it prints, its caption for heading rows ("C") and the field it shows on
// data rows ("L").
struct Coluna {
    double left;
    double width;
    QString titulo;
    QString campo;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// Offsets are from figuraLeft, and each column starts 2 or 3 mm after the previous one ends. The
// order matches the detail band's column elements, which cria pairs with this table by index.
const Coluna kColunasLinha[] = {
    { figuraLeft, 18.0, u"Id"_s, u"ID"_s, Qt::AlignRight },
    { figuraLeft + 21.0, 18.0, u"Data"_s, u"DATA"_s },
    { figuraLeft + 41.0, 28.0, u"Conta"_s, u"CONTA"_s },
    { figuraLeft + 71.0, 30.0, u"Código"_s, u"CODIGO"_s },
    { figuraLeft + 103.0, 14.0, u"Função"_s, u"FUNCAO"_s },
    { figuraLeft + 119.0, 18.0, u"Subfunção"_s, u"SUBFUNCAO"_s },
    { figuraLeft + 139.0, 12.0, u"Fonte"_s, u"FONTE"_s },
    { figuraLeft + 153.0, 30.0, u"Valor (R$)"_s, u"VALOR"_s, Qt::AlignRight },
};

// The opening summary lists at most this many checks that need attention; the rest are told
// by their number, so that the summary never takes more than the first page.
constexpr int kAtencoesListadas = 12;

// verificacoes counts every row of kind "V"; atencoes holds those whose SITUACAO is anything but
// "OK".
struct Resumo {
    int verificacoes = 0;
    QStringList atencoes; // "GROUP: rule", in the order they print
};

// The cursor is put back on the first row: the layout reads the rows after this.
Resumo resume(ClientDataSet &cds)
{
    Resumo resumo;
    for (cds.first(); !cds.eof(); cds.next()) {
        // Only verification rows count; figure and table rows are skipped.
        if (cds.asString(u"TIPO"_s) != u"V"_s)
            continue;
        ++resumo.verificacoes;
        if (cds.asString(u"SITUACAO"_s) != u"OK"_s)
            resumo.atencoes << cds.asString(u"GRUPO"_s) + u": "_s + cds.asString(u"TEXTO"_s);
    }
    cds.first();
    return resumo;
}

// The first page opens with what was checked and what needs a look.
void montaResumo(ReportFrame &frame, ClientDataSet &cds)
{
    // Everything here is laid out once with empty text; the before-print handler fills it and
    // sizes the band to the lines in use.
    Band &titulo = frame.report().title();
    const double largura = pageRight - pageLeft;
    // Shaded box behind the heading and the list; its height is reset at print time.
    FillElement *fundo = titulo.addFill({ pageLeft, 1.0, largura, 10.0 }, QColor(236, 242, 242));
    TextElement *cabecalho
        = titulo.addText({ pageLeft + 2.0, 2.0, largura - 4.0, 4.6 }, {}, ReportFrame::font(10.0, true));
    TextElement *situacao
        = titulo.addText({ pageLeft + 2.0, 7.0, largura - 4.0, linha }, {}, ReportFrame::font(9.0, true));
    std::vector<TextElement *> itens;
    // Lays out kAtencoesListadas + 1 bullet lines, one line apart from 11 mm down; the handler
    // decides which of them show.
    for (int i = 0; i <= kAtencoesListadas; ++i) {
        TextElement *item = titulo.addText(
            { pageLeft + 6.0, 11.0 + i * linha, largura - 8.0, linha }, {}, ReportFrame::font(8.0));
        item->setFitsWidth(true);
        itens.push_back(item);
    }
    // Runs before the title prints, when the data set holds its rows. Copies the pointers and the
    // width, because those locals end with this function, and keeps references to the band and the
    // data set.
    frame.setBeforePrint([&titulo, &cds, fundo, cabecalho, situacao, itens, largura] {
        const Resumo resumo = resume(cds);
        // n is the number of checks that need attention; the OK count is the rest of verificacoes.
        const auto n = resumo.atencoes.size();
        cabecalho->setText(
            u"RESUMO: %1 verificações realizadas, %2 OK, %3 com ATENÇÃO"_s.arg(resumo.verificacoes)
                .arg(resumo.verificacoes - n)
                .arg(n));
        situacao->setText(n == 0 ? u"Nenhuma verificação precisa de atenção."_s
                : n == 1         ? u"Precisa de atenção (detalhada abaixo, no seu grupo):"_s
                                 : u"Precisam de atenção (detalhadas abaixo, cada uma no seu grupo):"_s);
        // Above the limit, one line fewer is listed so that the last line shown can tell how many
        // remain. Example: n = 15 lists 11 and adds "e mais 4."; n = 12 lists all 12 with no extra
        // line.
        const qsizetype listadas = n > kAtencoesListadas ? kAtencoesListadas - 1 : n;
        for (size_t i = 0; i < itens.size(); ++i) {
            const auto indice = qsizetype(i);
            // Each line's visibility is set on every print, so lines beyond those in use stay
            // hidden.
            itens[i]->setVisible(indice < listadas || (indice == listadas && listadas < n));
            if (indice < listadas)
                itens[i]->setText(u"•  "_s + resumo.atencoes.at(indice));
            else if (indice == listadas && listadas < n)
                itens[i]->setText(u"•  e mais %1."_s.arg(n - listadas));
        }
        // The box and the band grow with the lines in use. Example: 15 attentions give 12 lines,
        // so altura = 11 + 12 × 3.8 + 1 = 57.6, a box 56.6 tall from 1 mm and a 60.6 mm band; with
        // none, the band is 15 mm.
        const qsizetype linhas = listadas + (listadas < n ? 1 : 0);
        const double altura = 11.0 + linhas * linha + 1.0;
        fundo->setRect({ pageLeft, 1.0, largura, altura - 1.0 });
        titulo.setHeight(altura + 3.0);
    });
}

// Text of a table cell: DATA as day/month/year, VALOR with two decimals in the Brazilian locale,
// and any other field as its string.
QString textoColuna(const ClientDataSet &cds, const QString &campo)
{
    if (campo == u"DATA"_s)
        return cds.value(campo).toDate().toString(u"dd/MM/yyyy"_s);
    if (campo == u"VALOR"_s)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(cds.asFloat(campo), 'f', 2);
    return cds.asString(campo);
}

} // namespace

std::unique_ptr<ReportFrame> RelatorioConferencia::cria(TdmBase &module)
{
    ReportFrame::confereQuadro(module, Conferencia::kNumero);
    ClientDataSet &cds = module.dataSet(Conferencia::kDataSet);
    // Landscape, with the frame spanning the same edges as the summary and the detail elements.
    auto frame = std::make_unique<ReportFrame>(module, cds,
        ReportFrame::Settings {
            .anexo = {},
            .titulo = Conferencia::kTitulo,
            .subtitulo
            = u"Concordância entre os quadros, aplicações mínimas e lançamentos não classificados"_s,
            .versao = u"Conferência do período  -  (consistência dos quadros e dos lançamentos"_s,
            .orientation = QPageLayout::Landscape,
            .left = pageLeft,
            .width = pageRight - pageLeft,
        });
    Report &report = frame->report();
    // The summary goes into the title band before the group and detail bands are added.
    montaResumo(*frame, cds);

    // Each GRUPO starts with a heading of the group's name over a rule; the 2 mm footer spaces the
    // groups apart.
    Group &grupo = report.addGroup(u"GRUPO"_s);
    grupo.header().setHeight(7.0);
    grupo.header().addField({ pageLeft, 1.5, 200.0, 4.5 }, u"GRUPO"_s, ReportFrame::font(10.0, true));
    grupo.header().addLine({ pageLeft, 6.5 }, { pageRight, 6.5 });
    grupo.footer().setHeight(2.0);

    // One band for every kind of row: the row's kind decides what shows and how tall it is.
    const FontStyle regular = ReportFrame::font(8.0);
    const FontStyle negrito = ReportFrame::font(8.0, true);
    const FontStyle pequena = ReportFrame::font(7.0);
    Band &detail = report.detail();
    detail.setHeight(linha);
    // Rule text of a verification on up to two lines, each regraWidth wide, with the verdict
    // right-aligned in the last 30 mm.
    TextElement *regra1 = detail.addText({ regraLeft, 0.8, regraWidth, linha }, {}, negrito);
    TextElement *regra2 = detail.addText({ regraLeft, 0.8 + linha, regraWidth, linha }, {}, negrito);
    TextElement *situacao
        = detail.addText({ pageRight - 30.0, 0.8, 30.0, linha }, {}, negrito, Qt::AlignRight);
    // Figure rows: the caption, then the formatted value right-aligned after it.
    TextElement *figura = detail.addText({ figuraLeft, 0.0, 110.0, linha }, {}, regular);
    figura->setFitsWidth(true);
    TextElement *valor
        = detail.addText({ figuraLeft + 112.0, 0.0, 40.0, linha }, {}, regular, Qt::AlignRight);
    // One element per table column, pushed in kColunasLinha's order so that index i pairs them in
    // the handler.
    std::vector<TextElement *> colunas;
    for (const Coluna &c : kColunasLinha)
        colunas.push_back(detail.addText({ c.left, 0.0, c.width, linha }, {}, pequena, c.alinhamento));

    // Copies the element pointers, the column list and the bold font, because these locals end
    // with cria while the handler runs for each printed row.
    detail.setBeforePrint([&cds, regra1, regra2, situacao, figura, valor, colunas, negrito](Band &band) {
        const QString tipo = cds.asString(u"TIPO"_s);
        const bool verificacao = tipo == u"V"_s;
        const bool tabela = tipo == u"C"_s || tipo == u"L"_s;
        // The band is reused for every row, so each element's visibility is set every time, or a
        // previous row's elements would show. A kind other than V, F, C or L hides everything and
        // prints a blank line.
        regra1->setVisible(verificacao);
        regra2->setVisible(false);
        situacao->setVisible(verificacao);
        figura->setVisible(tipo == u"F"_s);
        valor->setVisible(tipo == u"F"_s);
        for (TextElement *coluna : colunas)
            coluna->setVisible(tabela);
        // One line by default; only verification rows change it.
        band.setHeight(linha);
        if (verificacao) {
            // A rule wider than regraWidth is split at a space, and the second line shows only if
            // there is a rest. The band then grows to 0.8 + 2 × 3.8 = 8.4 mm instead of 4.6.
            const auto [primeira, resto] = quebra(cds.asString(u"TEXTO"_s), negrito, regraWidth);
            regra1->setText(primeira);
            regra2->setText(resto);
            regra2->setVisible(!resto.isEmpty());
            situacao->setText(cds.asString(u"SITUACAO"_s));
            band.setHeight(0.8 + (resto.isEmpty() ? 1 : 2) * linha);
        } else if (tipo == u"F"_s) {
            figura->setText(cds.asString(u"TEXTO"_s));
            valor->setText(formataFigura(cds));
        } else if (tabela) {
            for (size_t i = 0; i < colunas.size(); ++i) {
                const Coluna &c = kColunasLinha[i];
                // "C" rows print the column captions in bold as the table's heading; "L" rows
                // print the row's values in regular type.
                colunas[i]->setText(tipo == u"C"_s ? c.titulo : textoColuna(cds, c.campo));
                colunas[i]->setBold(tipo == u"C"_s);
            }
        }
    });
    return frame;
}
