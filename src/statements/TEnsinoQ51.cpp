#include "TEnsinoQ51.h"

#include "ApoioDespesa.h"
#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "EnsinoError.h"
#include "LinhasQuadros.h"

#include <QRegularExpression>
#include <optional>

using namespace Qt::StringLiterals;
using namespace ApoioQuadros;
using namespace ApoioDespesa;

namespace {

// Balance of earlier years: debit minus credit of the FUNDEF balance accounts up to
// 31 January of the exercise, opening entries only. The year goes between the two halves.
const QString kSaldoAnterioresInicio
    = uR"(SELECT CAST(COALESCE(SUM(P.DEBIT)-SUM(P.CREDI),0) AS NUMERIC(14,2)) AS "SALDO" FROM CONDIA_TCE P WHERE (P.BALCO LIKE '89211%')   AND (P.CDFUNCAO = 12)   AND (P.DATAE <= '31.01.)"_s;
const QString kSaldoAnterioresFim
    = uR"(') )"
      uR"(  AND (P.IE <= 3) )"
      uR"(  AND (P.VINGRUPO LIKE '250%' OR P.VINGRUPO LIKE '251%' OR P.VINGRUPO LIKE '252%' OR P.VINGRUPO LIKE '253%') )"_s;

// Quadro 2's financial investments under FUNDEF application codes.
const QString kRendimentoAplicacoes
    = LinhasQuadros::seq(LinhasQuadros::Q2::kParteVinculadas, LinhasQuadros::Q2::kAplicacoesFinanceiras)
    + u" AND VINGRUPO = '253*'"_s;

// Section B filters over Quadro 3.
const QString kOrcamentoTotal = u" (FONGRUPO = '02' OR FONGRUPO = '05') AND (SUBFUNCAO = '361')"_s;
const QString kExecucaoTotal
    = u" (VINGRUPO = '251*' OR VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*') "_s;
const QString kOrcamentoMagisterio
    = u" (FONGRUPO = '02' OR FONGRUPO = '05') AND (SUBFUNCAO = '361') AND (CATEC = '3.1.90.11*' OR CATEC = '3.1.90.13*' OR CATEC = '3.1.90.96*' OR CATEC = '3.1.90.92*') "_s;
const QString kExecucaoMagisterio
    = u" (FONGRUPO = '02' OR FONGRUPO = '05')  AND (SUBFUNCAO = '361')  AND (VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*') "_s;
const QString kOrcamentoOutras
    = u" (FONGRUPO = '02' OR FONGRUPO = '05') AND (SUBFUNCAO = '361*')  AND ((NOT CATEC = '3.1.90.11*') AND (NOT CATEC = '3.1.90.13*') AND (NOT CATEC = '3.1.90.92*') AND (NOT CATEC = '3.1.90.96*')) "_s;
const QString kExecucaoOutras = u" (VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*') "_s;
const QString kAposentadoriasMagisterio
    = u" (FONGRUPO = '02' OR FONGRUPO = '05')  AND (VINGRUPO = '251*')  AND (CATEC = '3.1.90.01*')"_s;
const QString kPensoesMagisterio
    = u" (FONGRUPO = '02' OR FONGRUPO = '05')  AND (VINGRUPO = '251*')  AND (CATEC = '3.1.90.03*')"_s;
const QString kAposentadoriasOutras
    = u" (FONGRUPO = '02' OR FONGRUPO = '05')  AND (VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*')  AND (CATEC = '3.1.90.01*')"_s;
const QString kPensoesOutras
    = u" (VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*')  AND (CATEC = '3.1.90.03*')"_s;

void linhaB(ClientDataSet &CDS, int ordem, const QString &grupo, const QString &subgrupo,
    const QString &titulo, std::optional<double> dotacao, const Execucao &x, double base)
{
    linhaDespesa(CDS, 5, ordem, grupo, subgrupo, titulo, dotacao, x, { base, base });
}

void preparaOrdemTituloValor(ClientDataSet &CDS)
{
    preparaResultado(CDS,
        { { u"ORDEM", FieldType::Integer }, { u"TITULO", FieldType::String, 80 },
            { u"VALOR", FieldType::Float } });
}

} // namespace

double TEnsinoQ51::GeraQuadroA(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    CDS.setFiltered(false);
    preparaOrdemTituloValor(CDS);

    // The year is written into the SQL text: only four digits may get there.
    static const QRegularExpression quatroDigitos(u"^\\d{4}$"_s);
    if (!quatroDigitos.match(ctx.Ano).hasMatch())
        throw EnsinoError(u"Ano do exercício inválido: '%1'."_s.arg(ctx.Ano));

    ClientDataSet &saldoAnteriores = ctx.consulta(kSaldoAnterioresInicio + ctx.Ano + kSaldoAnterioresFim);
    const double saldo = r2(saldoAnteriores.fieldByName(u"SALDO"_s).asFloat() / ctx.Divisor);

    const double rendimento = QuadrosCalculados::quadro2(ctx).sumWhere(u"ACUMULADO"_s, kRendimentoAplicacoes);

    acrescenta(CDS,
        { { u"ORDEM", LinhasQuadros::Q51::kASaldo },
            { u"TITULO", u"SALDO REMANESCENTE DE EXERCÍCIOS ANTERIORES"_s }, { u"VALOR", saldo } });
    acrescenta(CDS,
        { { u"ORDEM", LinhasQuadros::Q51::kAAplicacoes },
            { u"TITULO", u"RECEITA DE APLICAÇÕES FINANCEIRAS NO EXERCÍCIO"_s },
            { u"VALOR", r2(rendimento) } });
    acrescenta(CDS,
        { { u"ORDEM", LinhasQuadros::Q51::kATotal },
            { u"TITULO", u"TOTAL DAS RECEITAS A APLICAR NO EXERCÍCIO"_s },
            { u"VALOR", r2(rendimento + saldo) } });

    CDS.setIndexFieldNames(u"ORDEM"_s);
    return rendimento + saldo;
}

double TEnsinoQ51::GeraQuadroB(ContextoCalculo &ctx, ClientDataSet &CDS, double totalAplicar)
{
    CDS.setFiltered(false);
    preparaSecaoDespesa(CDS);

    const ClientDataSet &q3 = QuadrosCalculados::quadro3(ctx);

    const double base = totalAplicar;
    const QString aplicacao = u"APLICAÇÃO NO EXERCÍCIO"_s;
    const QString magisterio = u"MAGISTÉRIO"_s;
    const QString outras = u"OUTRAS"_s;
    linhaB(CDS, 1, aplicacao, {}, u"TOTAL"_s, q3.sumWhere(u"ATUALIZADO"_s, kOrcamentoTotal),
        somaExecucao(q3, kExecucaoTotal), base);
    linhaB(CDS, 2, aplicacao, {}, magisterio, q3.sumWhere(u"ATUALIZADO"_s, kOrcamentoMagisterio),
        somaExecucao(q3, kExecucaoMagisterio), base);
    linhaB(CDS, 3, aplicacao, {}, outras, q3.sumWhere(u"ATUALIZADO"_s, kOrcamentoOutras),
        somaExecucao(q3, kExecucaoOutras), base);

    const QString deducoes = u"DEDUÇÕES"_s;
    const QString aposentadorias = u"(-) Desp.c/ Aposent. (3.1.90.01.00)"_s;
    const QString pensoes = u"(-) Desp.c/ Pensões (3.1.90.03.00)"_s;
    linhaB(CDS, 10, deducoes, magisterio, aposentadorias, std::nullopt,
        somaExecucao(q3, kAposentadoriasMagisterio), base);
    linhaB(CDS, 11, deducoes, magisterio, pensoes, std::nullopt, somaExecucao(q3, kPensoesMagisterio), base);
    linhaB(CDS, 20, deducoes, outras, aposentadorias, std::nullopt, somaExecucao(q3, kAposentadoriasOutras),
        base);
    linhaB(CDS, 21, deducoes, outras, pensoes, std::nullopt, somaExecucao(q3, kPensoesOutras), base);

    // Net rows from the stored (rounded) amounts of rows 1 to 21.
    ClientDataSet copia;
    copia.copyDataFrom(CDS);
    const auto liquido = [&copia](const QString &linha, const QString &deducoesDaLinha) {
        return somaExecucao(copia, linha) - somaExecucao(copia, deducoesDaLinha);
    };
    const QString liquidas = u"DESPESAS LÍQUIDAS"_s;
    const Execucao total
        = liquido(u"(ORDEM = 1)"_s, u" (ORDEM = 10 OR ORDEM = 11 OR ORDEM = 20 OR ORDEM = 21)"_s);
    linhaB(CDS, 30, liquidas, {}, u"TOTAL"_s, std::nullopt, total, base);
    linhaB(CDS, 31, liquidas, {}, magisterio, std::nullopt,
        liquido(u" (ORDEM = 2)"_s, u"(ORDEM = 10 OR ORDEM = 11)"_s), base);
    linhaB(CDS, 32, liquidas, {}, outras, std::nullopt,
        liquido(u"(ORDEM = 3)"_s, u"(ORDEM = 20 OR ORDEM = 21)"_s), base);
    return total.empenhado;
}

void TEnsinoQ51::GeraQuadroC(ClientDataSet &CDS, const TotaisFundef &totais)
{
    CDS.setFiltered(false);
    preparaOrdemTituloValor(CDS);
    acrescenta(CDS,
        { { u"ORDEM", 1 }, { u"TITULO", u"SALDO PENDENTE DE APLICAÇÃO"_s },
            { u"VALOR", r2(totais.totalAplicar - totais.despesaLiquidaEmpenhada) } });
}
