/*
 * Builds the three sections of Quadro 5, each into its own dataset, only from rows already
 * computed in Quadros 1, 2 and 3. GeraQuadroA sums Quadro 2's FUNDEB transfer and investment lines
 * and returns the revenue totals that GeraQuadroC divides by, so A must run before C; GeraQuadroB
 * reads Quadros 1 and 2 by itself. Section C builds its filters by joining fixed condition pieces.
 * It writes the gross and deduction rows first, then derives the net rows from those written rows.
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

// --- Quadro 2 and Quadro 1 lines read by sections A and B ---
const QString kQ2TransferenciasFundeb = seq(Q2::kParteFundeb, Q2::kFundebTransferencias);
const QString kQ2AplicacoesFundeb = seq(Q2::kParteFundeb, Q2::kFundebAplicacoes);
const QString kQ1ReducoesTransferencias = seq(Q1::kReducoesTransferencias);

// --- Pieces of the section C filters over Quadro 3 ---
const QString kSubfuncoesEnsino
    = u"(SUBFUNCAO = '361' OR SUBFUNCAO = '365' OR SUBFUNCAO = '366' OR SUBFUNCAO = '367' OR SUBFUNCAO = '368')"_s;
const QString kExclusoes
    = u"((NOT CATEC LIKE '_._.71%') AND (NOT CATEC LIKE '_._.73%') AND (NOT CATEC LIKE '_._.74%') AND ((NOT CATEC LIKE '_._.91%') OR (CATEC LIKE '3.1.91.13%')))"_s;
const QString kPessoal = u"(CATEC LIKE '_.1.%')"_s;
// Tests the fourth segment; of the filters below, only the magisterio execution filter uses it.
const QString kNaoElemento91 = u"(NOT CATEC LIKE '_._.__.91%')"_s;
const QString kCodigosMagisterio = u"(VINGRUPO = '261' OR VINGRUPO = '271' OR VINGRUPO = '272')"_s;
const QString kCodigosOutras
    = u"(VINGRUPO  = '260' OR VINGRUPO = '262' OR VINGRUPO = '263' OR VINGRUPO = '273' OR VINGRUPO = '274')"_s;
// The deduction code sets widen the execution sets: the magisterio set adds 275, 276 and 277,
// while the other set leaves out 263.
const QString kCodigosMagisterioDeducoes
    = u"(VINGRUPO = '261' OR VINGRUPO = '271' OR VINGRUPO = '272'  OR VINGRUPO = '275' OR VINGRUPO = '276' OR VINGRUPO = '277')"_s;
const QString kCodigosOutrasDeducoes
    = u"(VINGRUPO = '262' OR VINGRUPO = '260' OR VINGRUPO = '273' OR VINGRUPO = '274')"_s;
// Feeds only the two 'Outras Despesas com Inativos' deduction rows, ORDEM 12 and 22.
const QString kOutrosInativos
    = u"((CATEC = '3.1.90.05*') OR (CATEC = '3.1.90.07*') OR (CATEC = '3.1.90.91.23*') OR (CATEC = '3.1.90.91.36*') OR (CATEC = '3.1.90.91.45*') OR (CATEC = '3.1.90.91.47*') OR (CATEC = '3.1.90.91.53*') OR (CATEC = '3.1.90.91.54*') OR (CATEC = '3.1.90.91.57*') OR (CATEC = '3.1.90.92.02*') OR (CATEC = '3.1.90.92.06*') OR (CATEC = '3.1.90.94.03*') OR (CATEC = '3.1.90.94.13*') OR (CATEC = '3.1.91.13.42*') OR (CATEC = '3.1.91.13.43*')  OR (CATEC = '3.1.91.13.52*') OR (CATEC = '3.1.91.13.53*') OR (CATEC = '3.3.90.08.03*') OR (CATEC = '3.3.90.08.07*') OR (CATEC = '3.3.90.08.18*'))"_s;

// Wraps each side in parentheses before joining them with OR, so an AND inside either side cannot
// bind across the OR; for example ou("A AND B", "C") gives "(A AND B) OR (C)".
QString ou(const QString &a, const QString &b)
{
    return u"("_s + a + u") OR ("_s + b + u")"_s;
}

// Heading of the rows that repeat each net row ten places further on, divided by the unrounded
// collected revenue.
const QString G40
    = u"DESPESAS LÍQUIDAS - PERCENTUAL DE APLICAÇÃO CONSIDERADAS SOMENTE AS RECEITAS DO EXERCÍCIO"_s;

// One row of section C: amounts rounded, percentages of the unrounded amounts.
void linhaC(ClientDataSet &CDS, int ordem, const QString &grupo, const QString &subgrupo,
    const QString &titulo, std::optional<double> dotacao, double baseDotacao, const Execucao &x,
    double baseExecucao)
{
    // Writes QUADRO 5, which Quadro 6 later uses to find this section's TOTAL row. Budget and
    // execution get separate bases, so deduction rows can pass 0 for a budget they do not have.
    linhaDespesa(CDS, 5, ordem, grupo, subgrupo, titulo, dotacao, x, { baseDotacao, baseExecucao });
}

} // namespace

TEnsinoQ5::ReceitasFundeb TEnsinoQ5::GeraQuadroA(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    preparaSecaoValores(CDS);

    const ClientDataSet &q2 = QuadrosCalculados::quadro2(ctx);
    // Forecast and accumulated sums of the same two Quadro 2 lines. The rows below add them while
    // still unrounded, and each written value goes through r2 only once, after the sum.
    const double pa3 = q2.sumWhere(u"PREV_ATUAL"_s, kQ2TransferenciasFundeb);
    const double ac3 = q2.sumWhere(u"ACUMULADO"_s, kQ2TransferenciasFundeb);
    const double pa4 = q2.sumWhere(u"PREV_ATUAL"_s, kQ2AplicacoesFundeb);
    const double ac4 = q2.sumWhere(u"ACUMULADO"_s, kQ2AplicacoesFundeb);

    const QString receitas = u"RECEITAS DO FUNDEB"_s;
    const QString minimas = u"APLICAÇÕES MÍNIMAS OBRIGATÓRIAS"_s;
    acrescenta(CDS,
        { { u"ORDEM", Q5::kAReceitaTransferencias }, { u"GRUPO", receitas }, { u"SUBGRUPO", u"RECEITAS"_s },
            { u"TITULO", u"Receitas de Transferências"_s }, { u"VALOR1", r2(pa3) }, { u"VALOR2", r2(ac3) } });
    acrescenta(CDS,
        { { u"ORDEM", Q5::kAReceitaAplicacoes }, { u"GRUPO", receitas }, { u"SUBGRUPO", u"RECEITAS"_s },
            { u"TITULO", u"Receitas de Aplic. Financeiras"_s }, { u"VALOR1", r2(pa4) },
            { u"VALOR2", r2(ac4) } });
    // TOTAL is transfers plus investments, and the next row takes 60 per cent of it; for example
    // 1500 + 500 = 2000 gives 1200 under MAGISTÉRIO (60%).
    acrescenta(CDS,
        { { u"ORDEM", 4 }, { u"GRUPO", minimas }, { u"SUBGRUPO", u"APLICAÇÕES"_s }, { u"TITULO", u"TOTAL"_s },
            { u"VALOR1", r2(pa3 + pa4) }, { u"VALOR2", r2(ac3 + ac4) } });
    acrescenta(CDS,
        { { u"ORDEM", 5 }, { u"GRUPO", minimas }, { u"SUBGRUPO", u"APLICAÇÕES"_s },
            { u"TITULO", u"MAGISTÉRIO (60%)"_s }, { u"VALOR1", r2((pa3 + pa4) * 60 / 100) },
            { u"VALOR2", r2((ac3 + ac4) * 60 / 100) } });

    // The first two values go through r2, as written in the TOTAL row. The third keeps ac3 + ac4
    // without r2 for section C's second set of net rows.
    return { r2(pa3 + pa4), r2(ac3 + ac4), ac3 + ac4 };
}

void TEnsinoQ5::GeraQuadroB(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    preparaSecaoColunas(CDS);

    const ClientDataSet &q1 = QuadrosCalculados::quadro1(ctx);
    // rp and ra keep the sign they have in Quadro 1. The rows show absolute values, but the
    // gain-or-loss test below uses ra with its sign.
    const double rp = q1.sumWhere(u"PREV_ATUAL"_s, kQ1ReducoesTransferencias);
    const double ra = q1.sumWhere(u"ACUMULADO"_s, kQ1ReducoesTransferencias);
    const double ta = QuadrosCalculados::quadro2(ctx).sumWhere(u"ACUMULADO"_s, kQ2TransferenciasFundeb);

    acrescenta(CDS,
        { { u"ORDEM", Q5::kBRetencoes }, { u"GRUPO", u"RETENÇÕES AO FUNDEB"_s },
            { u"COLUNA1", u"Prev. Atualizada"_s }, { u"COLUNA2", u"Retido até Período"_s },
            { u"VALOR1", std::abs(r2(rp)) }, { u"VALOR2", std::abs(r2(ra)) } });
    acrescenta(CDS,
        { { u"ORDEM", Q5::kBApuracao }, { u"GRUPO", u"APURAÇÃO DO RESULTADO DO FUNDEB ATÉ O PERÍODO"_s },
            { u"COLUNA1", u"Transferências Recebidas"_s }, { u"COLUNA2", u"Retenções"_s },
            { u"VALOR1", std::abs(r2(ta)) }, { u"VALOR2", std::abs(r2(ra)) } });
    // The retentions carry Quadro 1's sign, so the sum is what was received less what was retained.
    const QString resultado = ta + ra > 0 ? u"Recebido - Retido: (GANHO)"_s : u"Recebido - Retido: (PERDA)"_s;
    // Example: 1000 received with ra = -800 gives 200, labelled GANHO; a sum of exactly 0 falls to
    // PERDA. This row sets only COLUNA2 and VALOR2.
    acrescenta(CDS,
        { { u"ORDEM", Q5::kBDiferencas }, { u"GRUPO", u"Diferenças"_s }, { u"COLUNA2", resultado },
            { u"VALOR2", r2(ta + ra) } });
}

void TEnsinoQ5::GeraQuadroC(ContextoCalculo &ctx, ClientDataSet &CDS, const ReceitasFundeb &receitas)
{
    preparaSecaoDespesa(CDS);

    const QString orcMagisterio = e({ kFontesFundos, kSubfuncoesEnsino, kMagisterio, kExclusoes });
    const QString orcOutras = e({ kFontesFundos, kSubfuncoesEnsino, kNaoMagisterio, kExclusoes });
    // Because the two parts are joined by OR, a record that matches both is counted once in TOTAL
    // but in both MAGISTÉRIO and OUTRAS.
    const QString orcTotal = ou(orcMagisterio, orcOutras);
    // Budget rows choose magisterio through kMagisterio or kNaoMagisterio, while execution rows
    // choose it through VINGRUPO code lists. Only the magisterio execution adds the personnel and
    // not-91 pieces, so the budget and execution of one row can cover different records.
    const QString exeMagisterio
        = e({ kFontesFundos, kCodigosMagisterio, kSubfuncoesEnsino, kPessoal, kExclusoes, kNaoElemento91 });
    const QString exeOutras = e({ kFontesFundos, kCodigosOutras, kSubfuncoesEnsino, kExclusoes });
    const QString exeTotal = ou(exeMagisterio, exeOutras);

    const ClientDataSet &q3 = QuadrosCalculados::quadro3(ctx);

    const double prevista = receitas.prevista;
    const double arrecadada = receitas.arrecadada;
    const QString totais = u"DESPESAS TOTAIS"_s;
    const QString magisterio = u"MAGISTÉRIO"_s;
    const QString outras = u"OUTRAS"_s;

    // Budget percentages divide by the forecast total and execution percentages by section A's
    // rounded collected total.
    linhaC(CDS, Q5::kCTotal, totais, {}, u"TOTAL"_s, q3.sumWhere(u"ATUALIZADO"_s, orcTotal), prevista,
        somaExecucao(q3, exeTotal), arrecadada);
    linhaC(CDS, Q5::kCMagisterio, totais, {}, magisterio, q3.sumWhere(u"ATUALIZADO"_s, orcMagisterio),
        prevista, somaExecucao(q3, exeMagisterio), arrecadada);
    linhaC(CDS, Q5::kCOutras, totais, {}, outras, q3.sumWhere(u"ATUALIZADO"_s, orcOutras), prevista,
        somaExecucao(q3, exeOutras), arrecadada);

    const QString deducoes = u"DEDUÇÕES"_s;
    const QString aposentadorias = u"(-) Desp.c/ Aposent. (3.1.90.01.00)"_s;
    const QString pensoes = u"(-) Desp.c/ Pensões (3.1.90.03.00)"_s;
    const QString inativos = u"(-) Outras Despesas com Inativos"_s;
    // subgrupo and titulo bind to the locals declared above, so the array is valid only inside
    // this call.
    const struct {
        int ordem;
        const QString &subgrupo;
        const QString &titulo;
        QString filtro;
    } linhasDeducao[] = {
        { Q5::kCAposentadoriasMagisterio, magisterio, aposentadorias,
            e({ kFontesFundos, kCodigosMagisterioDeducoes, kSubfuncoesEnsino, kAposentadorias }) },
        { Q5::kCPensoesMagisterio, magisterio, pensoes,
            e({ kFontesFundos, kCodigosMagisterioDeducoes, kSubfuncoesEnsino, kPensoes }) },
        { 12, magisterio, inativos,
            e({ kFontesFundos, kCodigosMagisterioDeducoes, kSubfuncoesEnsino, kOutrosInativos }) },
        { Q5::kCAposentadoriasOutras, outras, aposentadorias,
            e({ kFontesFundos, kCodigosOutrasDeducoes, kSubfuncoesEnsino, kAposentadorias }) },
        // Pensions of the other expenses are taken from every sub-function.
        { Q5::kCPensoesOutras, outras, pensoes, e({ kFontesFundos, kCodigosOutrasDeducoes, kPensoes }) },
        { 22, outras, inativos,
            e({ kFontesFundos, kCodigosOutrasDeducoes, kSubfuncoesEnsino, kOutrosInativos }) },
    };
    // Deduction rows have no budget: dotacao is nullopt with a base of 0, which leaves that
    // percentage empty.
    for (const auto &linha : linhasDeducao)
        linhaC(CDS, linha.ordem, deducoes, linha.subgrupo, linha.titulo, std::nullopt, 0,
            somaExecucao(q3, linha.filtro), arrecadada);

    // Net rows from the rounded amounts just written.
    QList<Execucao> liquidos;
    // Every net amount is computed before any net row is appended, so each call reads only the
    // total and deduction rows. liquidos[i] is paired with liquidas().at(i) by position, which
    // relies on liquidas() giving the same order on each call.
    for (const Q5::Liquida &liquida : Q5::liquidas())
        liquidos << ApoioDespesa::liquida(CDS, liquida.bruta, liquida.deducoes);
    const QString liquidas = u"DESPESAS LÍQUIDAS"_s;
    for (qsizetype i = 0; i < liquidos.size(); ++i) {
        const Q5::Liquida &liquida = Q5::liquidas().at(i);
        linhaC(CDS, liquida.linha, liquidas, {}, liquida.titulo, std::nullopt, 0, liquidos.at(i), arrecadada);
    }
    // The same net expense over the revenue of the exercise only (the collected total before it
    // was rounded), ten lines below.
    const double exercicio = receitas.arrecadadaSemArredondar;
    // A net row at ORDEM n reappears at n + 10 with the same three amounts; only its execution
    // base changes, to the unrounded collected total.
    for (qsizetype i = 0; i < liquidos.size(); ++i) {
        const Q5::Liquida &liquida = Q5::liquidas().at(i);
        linhaC(CDS, liquida.linha + 10, G40, {}, liquida.titulo, std::nullopt, 0, liquidos.at(i), exercicio);
    }
}
