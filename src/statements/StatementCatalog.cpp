#include "StatementCatalog.h"

#include "TdmQuadro1.h"
#include "TdmQuadro2.h"
#include "TdmQuadro3.h"
#include "TdmQuadro4.h"

using namespace Qt::StringLiterals;

namespace {

template <class Module>
std::function<std::unique_ptr<TdmBase>()> factory()
{
    return [] { return std::unique_ptr<TdmBase>(std::make_unique<Module>()); };
}

QList<StatementEntry> buildEntries()
{
    // In the order of the statement list.
    return {
        {u"1"_s, u"RECEITAS DE IMPOSTOS"_s, factory<TdmQuadro1>(), {u"cdsQ1"_s}},
        {u"2"_s, u"RECEITAS VINCULADAS"_s, factory<TdmQuadro2>(), {u"cdsQ2"_s}},
        {u"3"_s, u"DESPESAS ORÇAMENTÁRIAS"_s, factory<TdmQuadro3>(), {u"cdsQ3"_s}},
        {u"4"_s, u"MOVIMENTAÇÃO FINANCEIRA DA EDUCAÇÃO"_s, factory<TdmQuadro4>(), {u"cdsQ4"_s}},
    };
}

StatementCatalog::PdfExporter &exporterSlot()
{
    static StatementCatalog::PdfExporter exporter;
    return exporter;
}

} // namespace

const QList<StatementEntry> &StatementCatalog::entries()
{
    static const QList<StatementEntry> list = buildEntries();
    return list;
}

const StatementEntry *StatementCatalog::find(const QString &numero)
{
    for (const StatementEntry &entry : entries()) {
        if (entry.numero == numero)
            return &entry;
    }
    return nullptr;
}

QStringList StatementCatalog::numeros()
{
    QStringList list;
    for (const StatementEntry &entry : entries())
        list << entry.numero;
    return list;
}

void StatementCatalog::setPdfExporter(PdfExporter exporter)
{
    exporterSlot() = std::move(exporter);
}

const StatementCatalog::PdfExporter &StatementCatalog::pdfExporter()
{
    return exporterSlot();
}
