/*
 * Helpers for the expenditure sections of the statements. They sum the committed, liquidated and
 * paid amounts over the filtered rows of a dataset, take net amounts as a gross line minus its
 * deduction lines, lay out the result datasets, and write rows with rounded values and percentages
 * of given bases.
 */
#include "ApoioDespesa.h"

#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "LinhasQuadros.h"

using namespace Qt::StringLiterals;
using namespace ApoioQuadros;

namespace ApoioDespesa {

Execucao somaExecucao(const ClientDataSet &ds, const QString &filtro)
{
    // Each of the three amounts is summed separately over the rows that match the same filter.
    return { ds.sumWhere(u"EMPENHADO"_s, filtro), ds.sumWhere(u"LIQUIDADO"_s, filtro),
        ds.sumWhere(u"PAGO"_s, filtro) };
}

Execucao operator-(const Execucao &a, const Execucao &b)
{
    return { a.empenhado - b.empenhado, a.liquidado - b.liquidado, a.pago - b.pago };
}

// The gross line's sums minus the summed deduction lines, amount by amount: 1000 committed on
// bruta with 150 on the deductions gives 850 committed.
Execucao liquida(const ClientDataSet &ds, int bruta, const QList<int> &deducoes)
{
    return somaExecucao(ds, LinhasQuadros::ordem(bruta)) - somaExecucao(ds, LinhasQuadros::ordens(deducoes));
}

void preparaSecaoDespesa(ClientDataSet &CDS)
{
    preparaResultado(CDS,
        { { u"QUADRO", FieldType::Integer }, { u"ORDEM", FieldType::Integer },
            { u"GRUPO", FieldType::String, 255 }, { u"SUBGRUPO", FieldType::String, 255 },
            { u"TITULO", FieldType::String, 255 }, { u"DOTACAO", FieldType::Float },
            { u"DOTACAO_PER", FieldType::Float }, { u"EMPENHADO", FieldType::Float },
            { u"EMPENHADO_PER", FieldType::Float }, { u"LIQUIDADO", FieldType::Float },
            { u"LIQUIDADO_PER", FieldType::Float }, { u"PAGO", FieldType::Float },
            { u"PAGO_PER", FieldType::Float } });
}

// With no dotacao, both DOTACAO and DOTACAO_PER stay null. Appropriation percentages use
// bases.dotacao and execution percentages use bases.execucao, and each percentage is computed from
// the unrounded value while the stored amount goes through r2.
void linhaDespesa(ClientDataSet &CDS, int quadro, int ordem, const QString &grupo, const QString &subgrupo,
    const QString &titulo, std::optional<double> dotacao, const Execucao &x, const Bases &bases)
{
    acrescenta(CDS,
        { { u"QUADRO", quadro }, { u"ORDEM", ordem }, { u"GRUPO", grupo }, { u"SUBGRUPO", subgrupo },
            { u"TITULO", titulo }, { u"DOTACAO", dotacao ? QVariant(r2(*dotacao)) : QVariant() },
            { u"DOTACAO_PER", dotacao ? percentual(*dotacao, bases.dotacao) : QVariant() },
            { u"EMPENHADO", r2(x.empenhado) }, { u"EMPENHADO_PER", percentual(x.empenhado, bases.execucao) },
            { u"LIQUIDADO", r2(x.liquidado) }, { u"LIQUIDADO_PER", percentual(x.liquidado, bases.execucao) },
            { u"PAGO", r2(x.pago) }, { u"PAGO_PER", percentual(x.pago, bases.execucao) } });
}

// The layout with group, subgroup and title captions over two values.
void preparaSecaoValores(ClientDataSet &CDS)
{
    preparaResultado(CDS,
        { { u"ORDEM", FieldType::Integer }, { u"GRUPO", FieldType::String, 80 },
            { u"SUBGRUPO", FieldType::String, 80 }, { u"TITULO", FieldType::String, 80 },
            { u"VALOR1", FieldType::Float }, { u"VALOR2", FieldType::Float } });
}

// The same as the values layout, except that the captions are two labelled columns, COLUNA1 and
// COLUNA2, in place of subgroup and title.
void preparaSecaoColunas(ClientDataSet &CDS)
{
    preparaResultado(CDS,
        { { u"ORDEM", FieldType::Integer }, { u"GRUPO", FieldType::String, 80 },
            { u"COLUNA1", FieldType::String, 80 }, { u"COLUNA2", FieldType::String, 80 },
            { u"VALOR1", FieldType::Float }, { u"VALOR2", FieldType::Float } });
}

} // namespace ApoioDespesa
