#include "QuadroReports.h"

#include "EnsinoError.h"
#include "PdfExporter.h"
#include "ReportFrame.h"
#include "StatementCatalog.h"
#include "TdmBase.h"
#include "TextElement.h"

#include "RelatorioQuadro1.h"
#include "RelatorioQuadro2.h"
#include "RelatorioQuadro3.h"
#include "RelatorioQuadro4.h"
#include "RelatorioQuadro8.h"
#include "TdmQuadro1.h"
#include "TdmQuadro2.h"
#include "TdmQuadro3.h"
#include "TdmQuadro4.h"
#include "TdmQuadro8.h"
#include "RelatorioQuadro5.h"
#include "RelatorioQuadro51.h"
#include "RelatorioQuadro6.h"
#include "RelatorioQuadro7.h"
#include "RelatorioQuadro9.h"
#include "TdmQuadro5.h"
#include "TdmQuadro51.h"
#include "TdmQuadro6.h"
#include "TdmQuadro7.h"
#include "TdmQuadro9.h"

#include <QFileInfo>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

struct Entry {
    QString number;
    std::function<bool(const TdmBase &)> owns;
    std::function<std::unique_ptr<ReportFrame>(TdmBase &)> cria;
};

template<class Module, class Layout>
Entry entry(const QString &number)
{
    return {number, [](const TdmBase &module) { return dynamic_cast<const Module *>(&module) != nullptr; },
            &Layout::cria};
}

const std::vector<Entry> &table()
{
    // One line per statement layout, in the order of the statement list.
    static const std::vector<Entry> entries{
        entry<TdmQuadro1, RelatorioQuadro1>(u"1"_s),
        entry<TdmQuadro2, RelatorioQuadro2>(u"2"_s),
        entry<TdmQuadro3, RelatorioQuadro3>(u"3"_s),
        entry<TdmQuadro4, RelatorioQuadro4>(u"4"_s),
        entry<TdmQuadro5, RelatorioQuadro5>(u"5"_s),
        entry<TdmQuadro51, RelatorioQuadro51>(u"5.1"_s),
        entry<TdmQuadro6, RelatorioQuadro6>(u"6"_s),
        entry<TdmQuadro7, RelatorioQuadro7>(u"7"_s),
        entry<TdmQuadro8, RelatorioQuadro8>(u"8"_s),
        entry<TdmQuadro9, RelatorioQuadro9>(u"9"_s),
    };
    return entries;
}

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

QStringList QuadroReports::numbers()
{
    QStringList list;
    for (const Entry &candidate : table())
        list << candidate.number;
    return list;
}

QString QuadroReports::numberOf(const TdmBase &module)
{
    for (const Entry &candidate : table())
        if (candidate.owns(module))
            return candidate.number;
    return {};
}

std::unique_ptr<ReportFrame> QuadroReports::createQuadroReport(const QString &number, TdmBase &module)
{
    const Entry *found = find(number);
    if (!found)
        throw EnsinoError(u"Não há relatório para o quadro %1."_s.arg(number));
    return found->cria(module);
}

PageModel QuadroReports::buildQuadroReport(const QString &number, TdmBase &module)
{
    return createQuadroReport(number, module)->layout();
}

bool QuadroReports::writePdf(TdmBase &module, const QString &fileName, QString *erro)
{
    auto fail = [erro](const QString &message) {
        if (erro)
            *erro = message;
        return false;
    };
    const QString number = numberOf(module);
    if (number.isEmpty())
        return fail(u"Não há relatório para este quadro."_s);
    // Text is measured with the system's fonts, which only a graphical application may load.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fail(u"A exportação em PDF requer a aplicação gráfica."_s);
    const std::unique_ptr<ReportFrame> frame = createQuadroReport(number, module);
    const PageModel model = frame->layout();
    QString motivo;
    if (!PdfExporter::write(model, fileName, frame->settings().titulo, &motivo))
        return fail(motivo);
    return true;
}

void QuadroReports::instalaExportadorPdf()
{
    StatementCatalog::setPdfExporter(&QuadroReports::writePdf);
}
