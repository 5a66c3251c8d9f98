/*
 * Lays out Quadro 4 over the cdsQ4 rows. It adds one group per break field, from the part (QUADRO)
 * down to TITULO. Most group headers carry a caption and bold totals scoped to their own group,
 * and the detail row holds the earmark, the bank account and the amounts. At print time the part
 * value decides which headers show: when parteA holds, the ADM, UG, GRUPO and TITULO headers
 * print, and otherwise SEQ, UG and FONGRUPO print. The part header's handler also rewrites its
 * caption and the first two column captions, and each part starts a new page and ends with a
 * footer of its totals.
 */
#include "RelatorioQuadro4.h"

#include "FieldElement.h"
#include "Group.h"
#include "LegendasVaos.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "TotalElement.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// One bold total column: the field that is summed, and the left edge and width of its box, so
// SALDO_ANT ends at 167.5 + 24.4 = 191.9.
struct Total {
    QString field;
    double left;
    double width;
};

// Right edges as the columns have them; the boxes reach left into the free space before them,
// so that totals of tens of millions in bold are not cut.
const Total totals[] = {
    { u"SALDO_ANT"_s, 167.5, 24.4 },
    { u"ENTRADAS"_s, 194.7, 24.6 },
    { u"SAIDAS"_s, 219.8, 22.9 },
    { u"SALDO"_s, 243.2, 24.6 },
};

// A negative total of hundreds of millions in bold is wider than the columns: it prints a little
// smaller rather than lose a digit.
void addTotals(Band &band, const Group *scope, double top)
{
    // Adds the same four totals to whichever band it is given. Scope is the group whose rows are
    // summed, so the part footer sums the part and each group header sums its own group.
    for (const Total &total : totals)
        band.addTotal({ total.left, top, total.width, 4.0 }, total.field, scope, ReportFrame::font(8.0, true),
                Qt::AlignRight, ReportFrame::formatoValor())
            ->setFitsWidth(true);
}

// True only when QUADRO reads exactly "1"; any other value, "2" included, counts as part B in the
// visibility handlers.
bool parteA(const DataSetSource &source)
{
    return source.value(u"QUADRO"_s).toString() == u"1"_s;
}

} // namespace

std::unique_ptr<ReportFrame> RelatorioQuadro4::cria(TdmBase &module)
{
    // The table spans 8.2 to 272.3, and the width is passed as their difference, 264.1.
    auto frame = ReportFrame::paraQuadro(module, u"4"_s, u"cdsQ4"_s,
        { .anexo = u"Anexo IV"_s,
            .versao
            = ReportFrame::versaoDoFormulario(module.definicao().tituloRelatorio(), u"4"_s, u" -  "_s),
            .left = 8.2,
            .width = 272.3 - 8.2 });
    const auto [report, left, right, regular, bold] = frame->tabela();
    DataSetSource &source = frame->mainSource(); // the handlers below read it at print time

    // The seven break fields are added outermost first. Every header below is built for both
    // parts, and the print handlers choose which of them show.
    Group &parte = report.addGroup(u"QUADRO"_s);
    parte.setStartsNewPage(true);
    parte.setReprintsHeader(true);
    Group &administracao = report.addGroup(u"ADM"_s);
    Group &linhaB = report.addGroup(u"SEQ"_s);
    Group &unidade = report.addGroup(u"UG"_s);
    Group &fonte = report.addGroup(u"FONGRUPO"_s);
    Group &grupoA = report.addGroup(u"GRUPO"_s);
    Group &linhaA = report.addGroup(u"TITULO"_s);

    // Part header: caption, column spans, column captions, with rules between the rows.
    Band &cabecalho = parte.header();
    // 15.2 leaves room for the caption row, the three rules at 5.2, 9.8 and 14.6, and the two
    // caption rows between them.
    cabecalho.setHeight(15.2);
    // Starts empty and only the handler fills it in, so a part whose QUADRO is neither "1" nor "2"
    // keeps the caption set last, or none at all.
    TextElement *legendaParte
        = cabecalho.addText({ left, 0.4, 160.0, 4.4 }, {}, ReportFrame::font(9.0, true));
    cabecalho.addLine({ left, 5.2 }, { right, 5.2 });
    legendasVaos(cabecalho, 5.7, 3.8, bold,
        { { 18.5, 91.6, u"Classificação Contábil"_s }, { 92.1, 166.4, u"Domicílio Bancário"_s },
            { 167.2, 196.4, u"Saldo Ex. Anterior"_s }, { 196.9, 242.7, u"Movimento até o Trimestre"_s },
            { 243.7, 272.3, u"Saldo Atual"_s } });
    cabecalho.addLine({ left, 9.8 }, { right, 9.8 });
    // Kept as pointers so the handler can swap them: part A prints Órgão and Nome, part B prints
    // Fonte and Órgão.
    TextElement *primeiraColuna = cabecalho.addText({ left, 10.3, 10.0, 3.8 }, u"Órgão"_s, bold);
    cabecalho.addText({ 18.5, 10.3, 13.0, 3.8 }, u"Código"_s, bold);
    TextElement *segundaColuna = cabecalho.addText({ 32.3, 10.3, 59.0, 3.8 }, u"Nome"_s, bold);
    const struct {
        double left;
        double width;
        QString text;
        Qt::Alignment alignment;
    } captions[] = {
        { 92.1, 10.1, u"Banco"_s, Qt::AlignLeft },
        { 102.9, 12.7, u"Agência"_s, Qt::AlignLeft },
        { 116.7, 20.1, u"Conta"_s, Qt::AlignLeft },
        { 137.6, 28.8, u"Nome"_s, Qt::AlignLeft },
        { 167.2, 29.2, u"Saldo D/"_s, Qt::AlignRight },
        { 196.9, 22.5, u"Entradas"_s, Qt::AlignRight },
        { 219.9, 22.8, u"Saídas"_s, Qt::AlignRight },
        { 243.7, 28.6, u"Valor D/"_s, Qt::AlignRight },
    };
    for (const auto &caption : captions)
        cabecalho.addText({ caption.left, 10.3, caption.width, 3.8 }, caption.text, bold, caption.alignment);
    cabecalho.addLine({ left, 14.6 }, { right, 14.6 });
    // Runs before each print of the part header and reads QUADRO from the source, which is
    // captured by reference. The three elements are pointers into this band.
    cabecalho.setBeforePrint([&source, legendaParte, primeiraColuna, segundaColuna](Band &) {
        const QString numero = source.value(u"QUADRO"_s).toString();
        if (numero == u"1"_s) {
            legendaParte->setText(u"A) MOVIMENTAÇÃO BANCÁRIA"_s);
            primeiraColuna->setText(u"Órgão"_s);
            segundaColuna->setText(u"Nome"_s);
        } else if (numero == u"2"_s) {
            legendaParte->setText(u"B) MOVIMENTAÇÃO POR FONTE DE RECURSOS"_s);
            primeiraColuna->setText(u"Fonte"_s);
            segundaColuna->setText(u"Órgão"_s);
        }
    });

    // The footer's totals are scoped to parte, so they sum one part and start over with the next.
    Band &rodape = parte.footer();
    rodape.setHeight(5.6);
    rodape.addLine({ left, 0.6 }, { right, 0.6 });
    rodape.addText({ left, 1.2, 30.0, 4.0 }, u"TOTAL:"_s, bold);
    addTotals(rodape, &parte, 1.2);

    Band &adm = administracao.header();
    adm.setHeight(4.4);
    TextElement *legendaAdm = adm.addText({ 8.2, 0.2, 150.0, 4.0 }, {}, bold);
    addTotals(adm, &administracao, 0.2);
    // Shown only in part A. The caption says direct administration when ADM is exactly "D", and
    // indirect for any other value, blank included.
    adm.setBeforePrint([&source, legendaAdm](Band &band) {
        band.setVisible(parteA(source));
        if (parteA(source))
            legendaAdm->setText(source.value(u"ADM"_s).toString() == u"D"_s
                    ? u"ÓRGÃOS DA ADMINISTRAÇÃO DIRETA"_s
                    : u"ÓRGÃOS DA ADMINISTRAÇÃO INDIRETA"_s);
    });

    Band &linha = linhaB.header();
    linha.setHeight(4.4);
    linha.addField({ 8.2, 0.2, 150.0, 4.0 }, u"GRUPO"_s, bold);
    // This header prints the GRUPO field, and only outside part A; it carries no totals.
    linha.setBeforePrint([&source](Band &band) { band.setVisible(!parteA(source)); });

    Band &orgao = unidade.header();
    orgao.setHeight(4.4);
    orgao.addText({ 8.2, 0.2, 0.0, 4.0 }, u"Órgão:"_s, bold);
    orgao.addField({ 19.1, 0.2, 6.0, 4.0 }, u"UG"_s, bold);
    orgao.addField({ 25.4, 0.2, 140.0, 4.0 }, u"NOMEEMPRESA"_s, bold)->setFitsWidth(true);
    // The UG header has no print handler, so it prints in both parts.
    addTotals(orgao, &unidade, 0.2);

    Band &recurso = fonte.header();
    recurso.setHeight(4.4);
    recurso.addField({ 26.7, 0.2, 9.0, 4.0 }, u"FONGRUPO"_s, bold);
    recurso.addField({ 36.2, 0.2, 130.0, 4.0 }, u"FONGRUPODESC"_s, bold)->setFitsWidth(true);
    addTotals(recurso, &fonte, 0.2);
    // Source-of-funds headers belong to part B only.
    recurso.setBeforePrint([&source](Band &band) { band.setVisible(!parteA(source)); });

    Band &grupo = grupoA.header();
    grupo.setHeight(4.4);
    grupo.addField({ 26.7, 0.2, 140.0, 4.0 }, u"GRUPO"_s, bold)->setFitsWidth(true);
    addTotals(grupo, &grupoA, 0.2);
    // GRUPO and TITULO headers print in part A only, each with the totals of its own group.
    grupo.setBeforePrint([&source](Band &band) { band.setVisible(parteA(source)); });

    Band &titulo = linhaA.header();
    titulo.setHeight(4.4);
    titulo.addField({ 32.3, 0.2, 134.0, 4.0 }, u"TITULO"_s, bold)->setFitsWidth(true);
    addTotals(titulo, &linhaA, 0.2);
    titulo.setBeforePrint([&source](Band &band) { band.setVisible(parteA(source)); });

    Band &detail = report.detail();
    detail.setHeight(4.0);
    // The court drew the left-aligned columns for a narrower printer font (a three-digit earmark
    // group filled 4.7 mm of its 6.1 mm column); each box reaches the next column, so that a code
    // printed in the installed font stays whole. The amounts keep their boxes: their right edges
    // are the columns'.
    const struct {
        QString field; // empty: the dash between code and name
        double left;
        double width; // 0: up to the next column
        Qt::Alignment alignment;
        QString format;
    } fields[] = {
        { u"VINGRUPO"_s, 18.5, 0.0, Qt::AlignLeft, {} },
        { u"VINCODIGO"_s, 24.6, 0.0, Qt::AlignLeft, {} },
        { {}, 30.7, 0.0, Qt::AlignLeft, {} },
        { u"VINCODIGONOME"_s, 32.3, 0.0, Qt::AlignLeft, {} },
        { u"BANCO"_s, 92.1, 0.0, Qt::AlignLeft, {} },
        { u"AGENCIA"_s, 102.9, 0.0, Qt::AlignLeft, {} },
        { u"CONTA"_s, 116.7, 0.0, Qt::AlignLeft, {} },
        { u"CONTANOME"_s, 137.6, 0.0, Qt::AlignLeft, {} },
        { u"SALDO_ANT"_s, 167.2, 24.6, Qt::AlignRight, ReportFrame::formatoValor() },
        { u"TIPOANT"_s, 192.4, 4.0, Qt::AlignRight, {} },
        { u"ENTRADAS"_s, 196.9, 22.5, Qt::AlignRight, ReportFrame::formatoValor() },
        { u"SAIDAS"_s, 219.9, 22.8, Qt::AlignRight, ReportFrame::formatoValor() },
        { u"SALDO"_s, 243.7, 24.1, Qt::AlignRight, ReportFrame::formatoValor() },
        { u"TIPO"_s, 268.3, 4.0, Qt::AlignRight, {} },
    };
    // The gap left between a stretched box and the next column's left edge. For example, VINGRUPO
    // at 18.5, followed by VINCODIGO at 24.6, gets 24.6 − 18.5 − 0.5 = 5.6.
    constexpr double folga = 0.5;
    for (size_t index = 0; index < std::size(fields); ++index) {
        const auto &field = fields[index];
        // A zero width reads the next entry, so every zero-width entry needs an entry after it.
        // The last entry, TIPO, has its own width, so the index never goes past the end. CONTANOME
        // stretches to 167.2 − 137.6 − 0.5 = 29.1.
        const double width = field.width > 0.0 ? field.width : fields[index + 1].left - field.left - folga;
        const QRectF box(field.left, 0.0, width, 4.0);
        // The entry without a field prints a literal dash in a box from 30.7 to 31.8, just short
        // of the name column.
        if (field.field.isEmpty()) {
            detail.addText(box, u"-"_s, regular);
            continue;
        }
        // Only the four amounts pass formatoValor(); the codes, names, TIPOANT and TIPO print as
        // plain text.
        FieldElement *element = detail.addField(box, field.field, regular, field.alignment, field.format);
        // Names shrink or end at a whole word rather than run into the next column.
        element->setFitsWidth(field.field.endsWith(u"NOME"_s));
    }
    return frame;
}
