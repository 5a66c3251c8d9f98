/*
 * Builds the three sections of Quadro 6 from quadros computed earlier. Section A sums Quadro 1's
 * tax revenue lines and returns the forecast and collected totals; B takes 25 per cent of them,
 * and C sets expenses against them. Section C reads Quadros 1, 2, 3 and 5 through
 * QuadrosCalculados, including Quadro 5's sections B and C. It derives its net rows from a copy of
 * its own gross and deduction rows. The caller passes A's return into both B and C.
 */
#include "ApoioDespesa.h"
#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "GeradoresQuadros.h"
#include "LinhasQuadros.h"

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;
using namespace ApoioQuadros;
using namespace ApoioDespesa;

namespace {

using namespace LinhasQuadros;

// Section C filters over Quadro 3: each a head followed directly by a tail.
const QString kCaudaOrcamento
    = u"AND (CATEC <> '3.1.90.01*') AND (CATEC <> '3.1.90.03*') AND ((NOT CATEC LIKE '_._.71%') AND (NOT CATEC LIKE '_._.73%') AND (NOT CATEC LIKE '_._.74%') AND ((NOT CATEC LIKE '_._.91%') OR (CATEC LIKE '3.1.91.13%')))) "_s;
// Excludes a longer list of CATEC codes than the budget tail, and under 91 also admits
// 3.3.91.39.44.
const QString kCaudaExecucao
    = u"AND (CATEC <> '3.1.90.01*') AND (CATEC <> '3.1.90.03*') AND (CATEC <> '3.1.90.05.02*') AND (CATEC <> '3.1.90.05.05*') AND (CATEC <> '3.1.90.05.05') AND (CATEC <> '3.1.90.05.11*') AND (CATEC <> '3.1.90.91.23*') AND (CATEC <> '3.1.90.91.36*') AND (CATEC <> '3.1.90.91.45') AND (CATEC <> '3.1.90.91.47*') AND (CATEC <> '3.1.90.91.53*') AND (CATEC <> '3.1.90.91.54*') AND (CATEC <> '3.1.90.91.56') AND (CATEC <> '3.1.90.91.57*') AND (CATEC <> '3.1.90.92.02*') AND (CATEC <> '3.1.90.92.06*') AND (CATEC <> '3.1.90.92.12') AND (CATEC <> '3.1.90.94.03*') AND (CATEC <> '3.1.90.94.13*') AND (CATEC <> '3.1.91.13.42*') AND (CATEC <> '3.1.91.13.43') AND (CATEC <> '3.1.91.13.52*') AND (CATEC <> '3.1.91.13.53*') AND (CATEC <> '3.3.90.08.03*') AND (CATEC <> '3.3.90.08.07') AND (CATEC <> '3.3.90.08.18*') AND (CATEC <> '3.3.90.47.12*') AND ((NOT CATEC LIKE '_._.71%') AND (NOT CATEC LIKE '_._.73%') AND (NOT CATEC LIKE '_._.74%') AND ((NOT CATEC LIKE '_._.91%') OR (CATEC LIKE '3.1.91.13%') OR (CATEC LIKE '3.3.91.39.44%')))) "_s;
// Each head leaves its outer parenthesis open and the matching tail closes it, so a head or a tail
// used alone does not balance. The tail's leading AND follows the head's trailing space.
const QString kOrcamentoInfantil
    = u"    ((FONGRUPO = '01' OR FONGRUPO = '03' OR FONGRUPO = '04') AND ((SUBFUNCAO = '365') OR (SUBFUNCAO = '367') OR (SUBFUNCAO = '122')) "_s;
// Execution pairs VINGRUPO codes with sub-functions instead of using the budget's single
// sub-function list; for example code 200 counts here only under 122 or 365.
const QString kExecucaoInfantil
    = u"   ((FONGRUPO = '01' OR FONGRUPO = '03' OR FONGRUPO = '04') AND (     ((VINGRUPO  = '200') AND ((SUBFUNCAO = '122') OR (SUBFUNCAO = '365')))   OR (((VINGRUPO  = '210') OR (VINGRUPO  = '212') OR (VINGRUPO  = '213') OR (VINGRUPO  = '211')  OR (VINGRUPO  = '240')  OR (VINGRUPO  = '241')) AND ((SUBFUNCAO = '122') OR (SUBFUNCAO = '365')   OR (SUBFUNCAO = '366') OR (SUBFUNCAO = '367') OR (SUBFUNCAO = '368')))) "_s;
const QString kOrcamentoFundamental
    = u"    ((FONGRUPO = '01' OR FONGRUPO = '03' OR FONGRUPO = '04') AND ((SUBFUNCAO = '361') OR (SUBFUNCAO = '366') OR (SUBFUNCAO = '368')) "_s;
const QString kExecucaoFundamental
    = u"   ((FONGRUPO = '01' OR FONGRUPO = '03' OR FONGRUPO = '04') AND (     ((VINGRUPO  = '200') AND ((SUBFUNCAO = '361') OR (SUBFUNCAO = '366') OR (SUBFUNCAO = '367')))   OR (((VINGRUPO  = '220') OR (VINGRUPO  = '221')) AND ((SUBFUNCAO = '122') OR (SUBFUNCAO = '361')   OR (SUBFUNCAO = '366') OR (SUBFUNCAO = '367') OR (SUBFUNCAO = '368')))) "_s;

// Quadro 1's line that totals the reductions of transfers forming FUNDEB.
const QString kQ1Retencoes = seq(Q1::kReducoesTransferencias);

// Quadro 2's financial-investment gains of own sources.
const QString kGanhosInfantil
    = u" (SEQ = 0002) AND (FONGRUPO = '01') AND ((VINGRUPO = '211') OR (VINGRUPO = '241')) AND (CODRE LIKE '1321%')"_s;
// Both gain filters select the Quadro 2 line by a literal SEQ instead of through seq().
const QString kGanhosFundamental = u" (SEQ = 0002) AND (FONGRUPO = '01') AND ((VINGRUPO = '221') ) "_s;

// What of the FUNDEB base was not spent, never below zero.
double naoAplicado(double base, double despesa)
{
    // Example: a base of 800 with 700 spent gives 100, and with 900 spent gives 0.
    return base > despesa ? r2(base - despesa) : 0.0;
}

void linhaC(ClientDataSet &CDS, int ordem, const QString &grupo, const QString &subgrupo,
    const QString &titulo, std::optional<double> dotacao, const Execucao &x, const Bases &base)
{
    // Writes QUADRO 6; unlike Quadro 5's linhaC, it takes a ready Bases.
    linhaDespesa(CDS, 6, ordem, grupo, subgrupo, titulo, dotacao, x, base);
}

} // namespace

TEnsinoQ6::ReceitasImpostos TEnsinoQ6::GeraQuadroA(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    preparaSecaoValores(CDS);

    const ClientDataSet &q1 = QuadrosCalculados::quadro1(ctx);

    const QString grupo = u"RECEITAS DE IMPOSTOS"_s;
    const struct {
        int ordem;
        QString subgrupo;
        QString titulo;
        QString filtro;
        bool receita; // the retentions are shown but are no part of the revenue base
    } linhas[] = {
        { 1, u"RECEITAS"_s, u"Próprios"_s, seq(Q1::kProprios), true },
        { 2, u"RECEITAS"_s, u"Transferências da União"_s, seq(Q1::kTransferenciasFederais), true },
        { 2, u"RECEITAS"_s, u"Transferências do Estado"_s, seq(Q1::kTransferenciasEstaduais), true },
        { 2, u"RETENÇÃO"_s, u"Retenções ao FUNDEB"_s, kQ1Retencoes, false },
    };
    double prevista = 0;
    double arrecadada = 0;
    // Each row shows its own rounded sums, but only rows with receita set add to the totals,
    // unrounded. For example 100, 50 and 30 collected with -20 retained give arrecadada 180. Two
    // rows share ORDEM 2.
    for (const auto &linha : linhas) {
        const double f = q1.sumWhere(u"PREV_ATUAL"_s, linha.filtro);
        const double c = q1.sumWhere(u"ACUMULADO"_s, linha.filtro);
        acrescenta(CDS,
            { { u"ORDEM", linha.ordem }, { u"GRUPO", grupo }, { u"SUBGRUPO", linha.subgrupo },
                { u"TITULO", linha.titulo }, { u"VALOR1", r2(f) }, { u"VALOR2", r2(c) } });
        if (linha.receita) {
            prevista += f;
            arrecadada += c;
        }
    }
    // Returned without r2, so B's 25 per cent and C's percentages start from the unrounded totals.
    return { prevista, arrecadada };
}

void TEnsinoQ6::GeraQuadroB(ClientDataSet &CDS, const ReceitasImpostos &receitas)
{
    preparaSecaoColunas(CDS);
    // For example 180 collected gives 45 in VALOR2.
    acrescenta(CDS,
        { { u"ORDEM", 1 }, { u"GRUPO", u"APLICAÇÃO MÍNIMA CONSTITUCIONAL"_s },
            { u"COLUNA1", u"Prev. Atualizada (no Exer)"_s }, { u"COLUNA2", u"Até Período (Arrec.)"_s },
            { u"VALOR1", r2(receitas.prevista * 25 / 100) },
            { u"VALOR2", r2(receitas.arrecadada * 25 / 100) } });
}

void TEnsinoQ6::GeraQuadroC(ContextoCalculo &ctx, ClientDataSet &CDS, const ReceitasImpostos &receitas)
{
    preparaSecaoDespesa(CDS);

    // 1. Expenses of infant and fundamental education.
    double orcInfantil = 0;
    double orcFundamental = 0;
    Execucao exeInfantil;
    Execucao exeFundamental;
    {
        const ClientDataSet &q3 = QuadrosCalculados::quadro3(ctx);
        // Each filter is a head + tail pair from the constants above.
        orcInfantil = q3.sumWhere(u"ATUALIZADO"_s, kOrcamentoInfantil + kCaudaOrcamento);
        exeInfantil = somaExecucao(q3, kExecucaoInfantil + kCaudaExecucao);
        orcFundamental = q3.sumWhere(u"ATUALIZADO"_s, kOrcamentoFundamental + kCaudaOrcamento);
        exeFundamental = somaExecucao(q3, kExecucaoFundamental + kCaudaExecucao);
    }

    // 2. Retentions to FUNDEB.
    double rf = 0;
    double rc = 0;
    {
        const ClientDataSet &q1 = QuadrosCalculados::quadro1(ctx);
        rf = q1.sumWhere(u"PREV_ATUAL"_s, kQ1Retencoes);
        rc = q1.sumWhere(u"ACUMULADO"_s, kQ1Retencoes);
    }

    // 3. Financial-investment gains, deducted from the expenses they paid for.
    double gi = 0;
    double gf = 0;
    {
        const ClientDataSet &q2 = QuadrosCalculados::quadro2(ctx);
        gi = q2.sumWhere(u"ACUMULADO"_s, kGanhosInfantil);
        gf = q2.sumWhere(u"ACUMULADO"_s, kGanhosFundamental);
    }

    // 4. FUNDEB retained and not applied: on a gain the base is what was retained, on a loss
    // (or an exact balance) what was received.
    Execucao retidoNaoAplicado;
    {
        // In Quadro 5's section B, the apuração row holds received in VALOR1 and retained in
        // VALOR2, both written as absolute values, while the Diferenças row's VALOR2 keeps its
        // sign.
        const QuadrosCalculados::Quadro5 &q5 = QuadrosCalculados::quadro5(ctx);
        const ClientDataSet &q5b = q5.B;
        const ClientDataSet &q5c = q5.C;
        const double recebido = q5b.firstFloatWhere(u"VALOR1"_s, ordem(Q5::kBApuracao));
        const double retido = q5b.firstFloatWhere(u"VALOR2"_s, ordem(Q5::kBApuracao));
        const double diferenca = q5b.firstFloatWhere(u"VALOR2"_s, ordem(Q5::kBDiferencas));
        // Quadro 5's section C rows carry QUADRO 5, and kCTotal selects its TOTAL row.
        const QString totalFundeb = u"QUADRO = 5 AND "_s + ordem(Q5::kCTotal);
        // Example: 1000 received, 800 retained and a difference of 200 give a base of 800. With a
        // committed FUNDEB total of 700 the committed column is 100; with 900 it is 0.
        const double base = diferenca > 0 ? retido : recebido;
        retidoNaoAplicado = { naoAplicado(base, q5c.firstFloatWhere(u"EMPENHADO"_s, totalFundeb)),
            naoAplicado(base, q5c.firstFloatWhere(u"LIQUIDADO"_s, totalFundeb)),
            naoAplicado(base, q5c.firstFloatWhere(u"PAGO"_s, totalFundeb)) };
    }

    const Bases base { receitas.prevista,
        receitas.arrecadada }; // budget on the forecast, execution on the collected
    const QString totais = u"DESPESAS TOTAIS"_s;
    const QString total = u"TOTAL"_s;
    const QString infantil = u"EDUCAÇÃO INFANTIL"_s;
    const QString fundamental = u"ENSINO FUNDAMENTAL"_s;
    const QString retencao = u"RETENÇÃO AO FUNDEB"_s;
    const QString deducoes = u"DEDUÇÕES"_s;
    const QString ganhos = u"(-) Ganhos de Aplicações Financeiras"_s;
    const QString fundebRetido = u"FUNDEB RETIDO E NÃO APLICADO NO RETORNO"_s;

    // The ORDEM numbers are literal: 1, 2 and 3 are the gross rows and 10, 20 and 25 their
    // deductions, which liquida pairs again below. Rows are kept in the order they are appended.
    linhaC(CDS, 2, totais, total, infantil, orcInfantil, exeInfantil, base);
    linhaC(CDS, 1, totais, total, fundamental, orcFundamental, exeFundamental, base);
    // The retention is an expense whatever sign Quadro 1 gave it.
    linhaC(CDS, 3, totais, total, retencao, std::abs(rf), { std::abs(rc), std::abs(rc), std::abs(rc) }, base);
    // Gains have no budget and put the same accumulated amount into all three execution columns.
    linhaC(CDS, 20, deducoes, u"ENSINO INFANTIL"_s, ganhos, std::nullopt, { gi, gi, gi }, base);
    linhaC(CDS, 10, deducoes, fundamental, ganhos, std::nullopt, { gf, gf, gf }, base);
    linhaC(CDS, 25, deducoes, fundebRetido, fundebRetido, std::nullopt, retidoNaoAplicado, base);

    // Net rows from the stored (rounded) amounts of the rows above.
    ClientDataSet copia;
    // Net amounts are read from this snapshot, so the net rows appended to CDS never feed one
    // another.
    copia.copyDataFrom(CDS);
    const QString liquidas = u"DESPESAS LÍQUIDAS"_s;
    // Each net row is one gross row less one deduction: 2 less 20 for infantil, 1 less 10 for
    // fundamental, and 3 less 25 for the retention.
    linhaC(CDS, Q6::kCLiquidaInfantil, liquidas, total, infantil, std::nullopt,
        ApoioDespesa::liquida(copia, 2, { 20 }), base);
    linhaC(CDS, Q6::kCLiquidaFundamental, liquidas, total, fundamental, std::nullopt,
        ApoioDespesa::liquida(copia, 1, { 10 }), base);
    linhaC(CDS, Q6::kCLiquidaRetencao, liquidas, total, retencao, std::nullopt,
        ApoioDespesa::liquida(copia, 3, { 25 }), base);
}
