/*
 * Keeps the fixed list of printable statements and the PDF exporter. Each is held in a
 * function-local static, so it is built on first use and lives until the program ends. Because the
 * list never changes after that, pointers and references from find and entries stay valid. The
 * exporter slot stays an empty function until setPdfExporter fills it.
 */
#include "StatementCatalog.h"

#include "TdmQuadro1.h"
#include "TdmQuadro2.h"
#include "TdmQuadro3.h"
#include "TdmQuadro4.h"
#include "TdmQuadro5.h"
#include "TdmQuadro51.h"
#include "TdmQuadro6.h"
#include "TdmQuadro7.h"
#include "TdmQuadro8.h"
#include "TdmQuadro9.h"

using namespace Qt::StringLiterals;

namespace {

// Wraps construction of a concrete module as a factory that returns it through the base class
// pointer. Each call of the factory makes a new module.
template <class Module>
std::function<std::unique_ptr<TdmBase>()> factory()
{
    return [] { return std::unique_ptr<TdmBase>(std::make_unique<Module>()); };
}

// The dataSets names must follow the report order the module expects. For example, Quadro 9's
// section A appears as two datasets, cdsQ9A1 and cdsQ9A2.
QList<StatementEntry> buildEntries()
{
    // In the order of the statement list.
    return {
        {u"1"_s, u"RECEITAS DE IMPOSTOS"_s, factory<TdmQuadro1>(), {u"cdsQ1"_s}},
        {u"2"_s, u"RECEITAS VINCULADAS"_s, factory<TdmQuadro2>(), {u"cdsQ2"_s}},
        {u"3"_s, u"DESPESAS ORÇAMENTÁRIAS"_s, factory<TdmQuadro3>(), {u"cdsQ3"_s}},
        {u"4"_s, u"MOVIMENTAÇÃO FINANCEIRA DA EDUCAÇÃO"_s, factory<TdmQuadro4>(), {u"cdsQ4"_s}},
        {u"5"_s, u"APLICAÇÕES COM RECURSOS DO FUNDEB"_s, factory<TdmQuadro5>(), {u"cdsQ5A"_s, u"cdsQ5B"_s, u"cdsQ5C"_s}},
        {u"5.1"_s, u"DESPESAS COM RECURSOS DO FUNDEF"_s, factory<TdmQuadro51>(), {u"cdsQ51A"_s, u"cdsQ51B"_s, u"cdsQ51C"_s}},
        {u"6"_s, u"APLICAÇÕES COM RECURSOS PRÓPRIOS"_s, factory<TdmQuadro6>(), {u"cdsQ6A"_s, u"cdsQ6B"_s, u"cdsQ6C"_s}},
        {u"7"_s, u"APLICAÇÕES COM RECURSOS VINCULADOS"_s, factory<TdmQuadro7>(), {u"cdsQ7"_s}},
        {u"8"_s, u"CÁLCULO ESTIMADO DO REPASSE DECENDIAL"_s, factory<TdmQuadro8>(), {u"cdsQ8"_s}},
        {u"9"_s, u"RESUMO DA APLICAÇÃO EM EDUCAÇÃO"_s, factory<TdmQuadro9>(), {u"cdsQ9A1"_s, u"cdsQ9A2"_s, u"cdsQ9B"_s}},
    };
}

// A function-local static, so it is constructed on the first call, whichever of the setter or the
// getter comes first.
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

// A linear search on exact text, so "5.1" matches and "51" does not. It returns the first match,
// or nullptr when no entry has that number.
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

// Replaces any exporter set before. Passing an empty function leaves the slot empty again.
void StatementCatalog::setPdfExporter(PdfExporter exporter)
{
    exporterSlot() = std::move(exporter);
}

// The result may be an empty std::function. Calling it then throws std::bad_function_call, so
// callers test it first.
const StatementCatalog::PdfExporter &StatementCatalog::pdfExporter()
{
    return exporterSlot();
}
