/*
 * Maps each statement number to the function that builds its printed report and to the description
 * of its workbook sheet, in one static table searched by exact number. The lookups, the caption of
 * an amount's column, report creation and PDF export all go through that table, so a statement
 * missing from it has neither report nor sheet. PDF export checks the module's number and the
 * running application before it builds and lays out the frame.
 */
#include "QuadroReports.h"

#include "DefinicaoQuadro.h"
#include "DetalheValor.h"
#include "EnsinoError.h"
#include "FolhasQuadros.h"
#include "PdfExporter.h"
#include "RelatorioConferencia.h"
#include "RelatorioQuadro1.h"
#include "RelatorioQuadro2.h"
#include "RelatorioQuadro3.h"
#include "RelatorioQuadro4.h"
#include "RelatorioQuadro5.h"
#include "RelatorioQuadro51.h"
#include "RelatorioQuadro6.h"
#include "RelatorioQuadro7.h"
#include "RelatorioQuadro8.h"
#include "RelatorioQuadro9.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "conferencia/Conferencia.h"

#include <QFileInfo>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

// One line of the table: the number, the layout's builder, and the sheet description, left empty
// for the period check.
struct Entry {
    QString number;
    std::unique_ptr<ReportFrame> (*cria)(TdmBase &);
    std::optional<DescricaoFolha> folha;
};

// A statement's line: its sheet is titled from its definition.
Entry quadro(const QString &number, std::unique_ptr<ReportFrame> (*cria)(TdmBase &),
    DescricaoFolha (*folha)(const DefinicaoQuadro &))
{
    return { number, cria, folha(*DefinicaoQuadro::find(number)) };
}

// Built on the first call and kept for the program's life, so the pointers find and folha return
// stay valid; each statement's sheet description is computed then from its definition.
const std::vector<Entry> &table()
{
    // One line per statement, in the order of the statement list.
    static const std::vector<Entry> entries {
        quadro(u"1"_s, &RelatorioQuadro1::cria, &FolhasQuadros::quadro1),
        quadro(u"2"_s, &RelatorioQuadro2::cria, &FolhasQuadros::quadro2),
        quadro(u"3"_s, &RelatorioQuadro3::cria, &FolhasQuadros::quadro3),
        quadro(u"4"_s, &RelatorioQuadro4::cria, &FolhasQuadros::quadro4),
        quadro(u"5"_s, &RelatorioQuadro5::cria, &FolhasQuadros::quadro5),
        quadro(u"5.1"_s, &RelatorioQuadro51::cria, &FolhasQuadros::quadro51),
        quadro(u"6"_s, &RelatorioQuadro6::cria, &FolhasQuadros::quadro6),
        quadro(u"7"_s, &RelatorioQuadro7::cria, &FolhasQuadros::quadro7),
        quadro(u"8"_s, &RelatorioQuadro8::cria, &FolhasQuadros::quadro8),
        quadro(u"9"_s, &RelatorioQuadro9::cria, &FolhasQuadros::quadro9),
        // The period check is printed in the same frame, though it is no statement; it has no sheet.
        { Conferencia::kNumero, &RelatorioConferencia::cria, std::nullopt },
    };
    return entries;
}

// Linear search by exact, case-sensitive number; the first matching line wins, nullptr when none
// does.
const Entry *find(const QString &number)
{
    for (const Entry &candidate : table())
        if (candidate.number == number)
            return &candidate;
    return nullptr;
}

} // namespace

bool QuadroReports::hasQuadroReport(const QString &number)
{
    return find(number) != nullptr;
}

const DescricaoFolha *QuadroReports::folha(const QString &number)
{
    const Entry *found = find(number);
    return found != nullptr && found->folha ? &*found->folha : nullptr;
}

QString QuadroReports::legendaColuna(const EnderecoValor &endereco)
{
    const DescricaoFolha *descricao = folha(endereco.quadro);
    const DefinicaoQuadro *definicao = DefinicaoQuadro::find(endereco.quadro);
    if (descricao == nullptr || definicao == nullptr)
        return endereco.campo;
    // A section counts only when the dataset its sheet names maps, through the definition's
    // dataSets, to the address's dataset; within it the field matches case-insensitively and a
    // blank caption is skipped, so a later section may still supply one.
    for (const SecaoPlanilha &secao : descricao->secoes) {
        if (definicao->dataSets.value(secao.dataSet) != endereco.dataSet)
            continue;
        for (const ColunaPlanilha &coluna : secao.colunas)
            if (coluna.campo.compare(endereco.campo, Qt::CaseInsensitive) == 0
                && !coluna.legenda.trimmed().isEmpty())
                return coluna.legenda.simplified();
    }
    return endereco.campo;
}

QStringList QuadroReports::numbers()
{
    QStringList list;
    for (const Entry &candidate : table())
        list << candidate.number;
    return list;
}

QString QuadroReports::numberOf(const TdmBase &module)
{
    return hasQuadroReport(module.definicao().numero) ? module.definicao().numero : QString();
}

std::unique_ptr<ReportFrame> QuadroReports::createQuadroReport(
    const QString &number, TdmBase &module, const std::optional<AssinaturasRelatorio> &assinaturas)
{
    const Entry *found = find(number);
    if (!found)
        throw EnsinoError(u"Não há relatório para o quadro %1."_s.arg(number));
    std::unique_ptr<ReportFrame> frame = found->cria(module);
    // Without signatures nothing is set here, and the frame decides them itself on its first
    // layout.
    if (assinaturas)
        frame->setAssinaturas(*assinaturas);
    return frame;
}

PageModel QuadroReports::buildQuadroReport(
    const QString &number, TdmBase &module, const std::optional<AssinaturasRelatorio> &assinaturas)
{
    return createQuadroReport(number, module, assinaturas)->layout();
}

bool QuadroReports::writePdf(TdmBase &module, const QString &fileName, QString *erro,
    const std::optional<AssinaturasRelatorio> &assinaturas)
{
    auto fail = [erro](const QString &message) {
        if (erro)
            *erro = message;
        return false;
    };
    // Both checks run before anything is built, so a failure leaves no frame and asks the user
    // nothing.
    const QString number = numberOf(module);
    if (number.isEmpty())
        return fail(u"Não há relatório para este quadro."_s);
    // Text is measured with the system's fonts, which only a graphical application may load.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fail(u"A exportação em PDF requer a aplicação gráfica."_s);
    const std::unique_ptr<ReportFrame> frame = createQuadroReport(number, module, assinaturas);
    const PageModel model = frame->layout();
    QString motivo;
    // The title from the frame's settings goes to the PDF writer; the writer's own failure message
    // is passed on through *erro.
    if (!PdfExporter::write(model, fileName, frame->settings().titulo, &motivo))
        return fail(motivo);
    return true;
}
