/*
 * Builds Quadro 9's two sections from figures that Quadros 1, 5, 5.1, 6 and 7 already computed,
 * running no query of its own. GeraQuadroA writes section A as formatted text lines: revenue
 * bases, the legal minimums derived from them (25 % of taxes, 60 % and 95 % of FUNDEB, 60 % and
 * 100 % of FUNDEF) and the linked-resource totals. It returns the linked-resources total, and
 * GeraQuadroB must be given that value because the OUTRAS VINCULAÇÕES row's percentages divide by
 * it. GeraQuadroB otherwise copies committed, liquidated and paid figures, with their percentages,
 * from rows of Quadro 6 section C and Quadro 5 section C.
 */
#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "GeradoresQuadros.h"
#include "LinhasQuadros.h"
#include "QuadrosCalculados.h"

using namespace Qt::StringLiterals;
using namespace ApoioQuadros;
using namespace LinhasQuadros;

namespace {

// This overload writes VALOR as given, so a null QVariant leaves VALOR empty on the second line of
// a title that spans two lines.
void linhaA(ClientDataSet &CDS, int seq, const QString &grupo, const QString &titulo, const QVariant &valor)
{
    acrescenta(CDS,
        { { u"QUADRO", 0 }, { u"SEQ", seq }, { u"GRUPO", grupo }, { u"TITULO", titulo },
            { u"VALOR", valor } });
}

// Amounts are rounded to cents before formatting, so every printed figure of section A is rounded
// the same way.
void linhaA(ClientDataSet &CDS, int seq, const QString &grupo, const QString &titulo, double valor)
{
    linhaA(CDS, seq, grupo, titulo, QVariant(formataValor(r2(valor))));
}

// The six columns linhaB copies, named the same in section B and in the source sections.
const QString kCampos[]
    = { u"EMPENHADO"_s, u"EMPENHADO_PER"_s, u"LIQUIDADO"_s, u"LIQUIDADO_PER"_s, u"PAGO"_s, u"PAGO_PER"_s };

// A row of section B whose six values come from one source row (or the sum of several,
// percentages included); an empty percentage reads as 0.
void linhaB(ClientDataSet &CDS, int ordem, const QString &grupo, const QString &titulo,
    const ClientDataSet &origem, const QString &filtro, bool soma)
{
    CDS.append();
    CDS.setValue(u"QUADRO"_s, 2);
    CDS.setValue(u"ORDEM"_s, ordem);
    CDS.setValue(u"GRUPO"_s, grupo);
    CDS.setValue(u"TITULO"_s, titulo);
    // With `soma`, each of the six columns, percentages included, is the sum over all matching
    // rows, so shares of 20 and 5 give 25. Without it, each column is read from the first matching
    // row.
    for (const QString &campo : kCampos)
        CDS.setValue(
            campo, r2(soma ? origem.sumWhere(campo, filtro) : origem.firstFloatWhere(campo, filtro)));
    CDS.post();
}

} // namespace

double TEnsinoQ9::GeraQuadroA(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    preparaResultado(CDS,
        { { u"QUADRO", FieldType::Integer }, { u"SEQ", FieldType::Integer },
            { u"GRUPO", FieldType::String, 100 }, { u"TITULO", FieldType::String, 100 },
            { u"VALOR", FieldType::String, 25 } });

    // These start at 0 and are replaced by what the source rows hold.
    double proprios = 0;
    double transferencias = 0;
    double totalImpostos = 0;
    {
        const ClientDataSet &q1 = QuadrosCalculados::quadro1(ctx);
        proprios = q1.firstFloatWhere(u"ACUMULADO"_s, seq(Q1::kProprios));
        transferencias = q1.firstFloatWhere(u"ACUMULADO"_s, seq(Q1::kTransferencias));
        totalImpostos = q1.firstFloatWhere(u"ACUMULADO"_s, seq(Q1::kTotalReceitas));
    }
    double fundebTransferencias = 0;
    double fundebAplicacoes = 0;
    {
        const ClientDataSet &q5a = QuadrosCalculados::quadro5(ctx).A;
        fundebTransferencias = q5a.firstFloatWhere(u"VALOR2"_s, ordem(Q5::kAReceitaTransferencias));
        fundebAplicacoes = q5a.firstFloatWhere(u"VALOR2"_s, ordem(Q5::kAReceitaAplicacoes));
    }
    double fundefSaldo = 0;
    double fundefAplicacoes = 0;
    double fundefTotal = 0;
    {
        // Quadro 5.1's section A gives the FUNDEF balance, investments and total.
        const ClientDataSet &q51a = QuadrosCalculados::quadro51(ctx).A;
        fundefSaldo = q51a.firstFloatWhere(u"VALOR"_s, ordem(Q51::kASaldo));
        fundefAplicacoes = q51a.firstFloatWhere(u"VALOR"_s, ordem(Q51::kAAplicacoes));
        fundefTotal = q51a.firstFloatWhere(u"VALOR"_s, ordem(Q51::kATotal));
    }
    // Quadro 7's totals as it prints them, sign included: a figure of one statement is the
    // same figure on the other, and the total here is the sum of the two lines above it.
    double vinculadosArrecadados = 0;
    double vinculadosSaldo = 0;
    {
        const ClientDataSet &q7 = QuadrosCalculados::quadro7(ctx);
        // Every Quadro 7 line shares this SEQ, so the filter sums all of them.
        vinculadosArrecadados = q7.sumWhere(u"ARRECADADO"_s, seq(Q7::kLinha));
        vinculadosSaldo = q7.sumWhere(u"SALDO_ANT"_s, seq(Q7::kLinha));
    }
    // Returned for section B, and the same sum is printed as the linked total below.
    const double totalVinculados = r2(vinculadosArrecadados + vinculadosSaldo);

    const double fundeb = fundebTransferencias + fundebAplicacoes;
    const QString impostos = u"RECEITAS DE IMPOSTOS"_s;
    const QString constituicao = u"CONSTITUIÇÃO FEDERAL"_s;
    const QString leiFundeb = u"LEI Nº 11.494, DE 20/06/07"_s;
    const QString leiFundef = u"LEI Nº 9424, de 24/12/96"_s;
    const QString vinculados = u"RECURSOS VINCULADOS"_s;

    linhaA(CDS, Q9::kAImpostosProprios, impostos, u"Impostos Próprios"_s, proprios);
    linhaA(CDS, Q9::kATransferencias, impostos, u"Transferências Constitucionais"_s, transferencias);
    linhaA(CDS, Q9::kATotalImpostos, impostos, u"Total da Receita de Impostos"_s, totalImpostos);
    // With a tax total of 1,000,000.00 this line shows 250,000.00.
    linhaA(CDS, Q9::kAMinimoImpostos, constituicao, u"Aplicação mímima de 25% das Receitas de"_s,
        totalImpostos * 25 / 100);
    // A fixed SEQ of 5 with no value, continuing the title of the line above.
    linhaA(CDS, 5, constituicao, u"Impostos, conforme atigo 212"_s, QVariant());
    linhaA(
        CDS, Q9::kAFundebTransferencias, u"FUNDEB"_s, u"Transferências do Exercício"_s, fundebTransferencias);
    linhaA(CDS, Q9::kAFundebAplicacoes, u"FUNDEB"_s, u"Aplicações Financeiras"_s, fundebAplicacoes);
    linhaA(CDS, Q9::kATotalFundeb, u"FUNDEB"_s, u"Total do FUNDEB"_s, fundeb);
    // With a FUNDEB total of 200,000.00 the two minimums are 120,000.00 and 190,000.00.
    linhaA(CDS, Q9::kAMinimoFundebMagisterio, leiFundeb, u"Magistério - art.22 - mínimo 60%"_s,
        fundeb * 60 / 100);
    linhaA(CDS, Q9::kAMinimoFundebTotal, leiFundeb, u"Aplicação total - art.21, §2º - mínima de 95%"_s,
        fundeb * 95 / 100);
    linhaA(CDS, Q9::kAFundefSaldo, u"FUNDEF"_s, u"Saldo de Exer.Anteriores"_s, fundefSaldo);
    linhaA(CDS, Q9::kAFundefAplicacoes, u"FUNDEF"_s, u"Aplicações Financeiras"_s, fundefAplicacoes);
    linhaA(CDS, Q9::kATotalFundef, u"FUNDEF"_s, u"Total do FUNDEF"_s, fundefTotal);
    linhaA(CDS, Q9::kAMinimoFundefMagisterio, leiFundef, u"Magistério - mínimo de 60%"_s,
        fundefTotal * 60 / 100);
    // FUNDEF must be applied in full, so its minimum is the total itself.
    linhaA(CDS, Q9::kAMinimoFundefTotal, leiFundef, u"Total - 100% dos recursos"_s, fundefTotal);
    linhaA(CDS, Q9::kAVinculadosRecebidos, vinculados, u"Recebidos no Exercício"_s, vinculadosArrecadados);
    linhaA(CDS, Q9::kAVinculadosSaldo, vinculados, u"Saldo de Exer.Anteriores"_s, vinculadosSaldo);
    linhaA(CDS, Q9::kATotalVinculados, vinculados, u"Total de Rec.Vinculados"_s,
        vinculadosArrecadados + vinculadosSaldo);
    // Two more value-less title lines under the linked group, at fixed SEQs 53 and 54.
    linhaA(CDS, 53, vinculados, u"APLICAÇÃO TOTAL DE 100% Eventual saldo não aplicado"_s, QVariant());
    linhaA(CDS, 54, vinculados, u"deverá ser aplicado no exercício seguinte"_s, QVariant());

    // The index makes the report read the lines by SEQ rather than in the order they were
    // appended.
    CDS.setIndexFieldNames(u"SEQ"_s);
    return totalVinculados;
}

void TEnsinoQ9::GeraQuadroB(ContextoCalculo &ctx, ClientDataSet &CDS, double totalVinculados)
{
    preparaResultado(CDS,
        { { u"QUADRO", FieldType::Integer }, { u"ORDEM", FieldType::Integer },
            { u"GRUPO", FieldType::String, 255 }, { u"TITULO", FieldType::String, 255 },
            { u"EMPENHADO", FieldType::Float }, { u"EMPENHADO_PER", FieldType::Float },
            { u"LIQUIDADO", FieldType::Float }, { u"LIQUIDADO_PER", FieldType::Float },
            { u"PAGO", FieldType::Float }, { u"PAGO_PER", FieldType::Float } });

    const ClientDataSet &q6c = QuadrosCalculados::quadro6(ctx).C;

    const ClientDataSet &q5c = QuadrosCalculados::quadro5(ctx).C;

    const ClientDataSet &q7 = QuadrosCalculados::quadro7(ctx);

    // The three ordem conditions are joined with OR and summed, percentages included, into one
    // row.
    linhaB(CDS, Q9::kBProprios, u"Recursos Próprios - Ed. Básica"_s, u"Recursos Próprios - Ed. Básica"_s, q6c,
        ordem(Q6::kCLiquidaFundamental) + u" OR "_s + ordem(Q6::kCLiquidaInfantil) + u" OR "_s
            + ordem(Q6::kCLiquidaRetencao),
        true);
    // The FUNDEB rows each copy a single Quadro 5 section C row.
    linhaB(CDS, Q9::kBFundebMagisterio, u"FUNDEB"_s, u"Magistério"_s, q5c, ordem(Q5::kCLiquidaMagisterio),
        false);
    linhaB(CDS, Q9::kBFundeb, u"FUNDEB"_s, u"Outras"_s, q5c, ordem(Q5::kCLiquidaOutras), false);
    linhaB(CDS, Q9::kBFundeb, u"FUNDEB"_s, u"Total"_s, q5c, ordem(Q5::kCLiquidaTotal), false);
    // The pension and retirement deductions of Quadro 5, not Quadro 5.1's figures.
    linhaB(CDS, Q9::kBFundefMagisterio, u"FUNDEF EXERC.ANTERIORES"_s, u"Magistério"_s, q5c,
        ordem(Q5::kCPensoesMagisterio), false);
    linhaB(CDS, Q9::kBFundefTotal, u"FUNDEF EXERC.ANTERIORES"_s, u"Total"_s, q5c,
        ordem(Q5::kCAposentadoriasMagisterio), false);

    // Section B's last row sums every Quadro 7 line, as section A did for its linked totals.
    const QString todas = seq(Q7::kLinha);
    const double empenhado = q7.sumWhere(u"EMPENHADO"_s, todas);
    const double liquidado = q7.sumWhere(u"LIQUIDADO"_s, todas);
    const double pago = q7.sumWhere(u"PAGO"_s, todas);
    // The percentages of this row are shares of the linked-resources total from section A, not of
    // the tax revenue.
    const double base = totalVinculados;
    acrescenta(CDS,
        { { u"QUADRO", 2 }, { u"ORDEM", Q9::kBOutrasVinculacoes }, { u"GRUPO", u"OUTRAS VINCULAÇÕES"_s },
            { u"TITULO", u"OUTRAS VINCULAÇÕES"_s }, { u"EMPENHADO", r2(empenhado) },
            { u"EMPENHADO_PER", percentual(empenhado, base) }, { u"LIQUIDADO", r2(liquidado) },
            { u"LIQUIDADO_PER", percentual(liquidado, base) }, { u"PAGO", r2(pago) },
            { u"PAGO_PER", percentual(pago, base) } });

    // Rows are read in ORDEM order, so rows appended later with a lower ORDEM still appear before
    // them.
    CDS.setIndexFieldNames(u"ORDEM"_s);
}
