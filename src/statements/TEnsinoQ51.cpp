/*
 * Builds the three sections of Quadro 5.1. Section A runs one query for the balance left from
 * earlier years and adds Quadro 2's FUNDEF investment yield. Section B sets Quadro 3's expenses
 * against that total, and section C subtracts B's net committed expense from A's total. The
 * methods share no state: the caller passes A's return into B and both results into C through
 * TotaisFundef, so they run in the order A, B, C. Section B reuses Quadro 5's line numbers and
 * net-row definitions.
 */
#include "ApoioDespesa.h"
#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "EnsinoError.h"
#include "GeradoresQuadros.h"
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
// The first half ends inside the date literal after '31.01.', so the two halves form a valid
// condition only with the four-digit year placed between them, giving "DATAE <= '31.01." + Ano +
// "')" followed by the IE and VINGRUPO conditions.
const QString kSaldoAnterioresFim
    = uR"(') )"
      uR"(  AND (P.IE <= 3) )"
      uR"(  AND (P.VINGRUPO LIKE '250%' OR P.VINGRUPO LIKE '251%' OR P.VINGRUPO LIKE '252%' OR P.VINGRUPO LIKE '253%') )"_s;

// Quadro 2's financial investments under FUNDEF application codes.
const QString kRendimentoAplicacoes
    = LinhasQuadros::seq(LinhasQuadros::Q2::kParteVinculadas, LinhasQuadros::Q2::kAplicacoesFinanceiras)
    + u" AND VINGRUPO = '253*'"_s;

// Section B filters over Quadro 3, by FUNDEF's application codes (VINGRUPO) and basic teaching.
const QString kEnsinoFundamental = u"(SUBFUNCAO = '361')"_s;
const QString kCodigo251 = u"(VINGRUPO = '251*')"_s;
const QString kCodigosSem251 = u"(VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*')"_s;
const QString kOrcamentoTotal = e({ kFontesFundos, kEnsinoFundamental });
// Execution uses the four codes alone, without the fund-source or sub-function pieces that the
// budget filter carries.
const QString kExecucaoTotal
    = u"(VINGRUPO = '251*' OR VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*')"_s;
const QString kOrcamentoMagisterio = e({ kFontesFundos, kEnsinoFundamental, kMagisterio });
const QString kExecucaoMagisterio = e({ kFontesFundos, kEnsinoFundamental, kCodigosSem251 });
const QString kOrcamentoOutras = e({ kFontesFundos, u"(SUBFUNCAO = '361*')"_s, kNaoMagisterio });
const QString kExecucaoOutras = kCodigosSem251;
const QString kAposentadoriasMagisterio = e({ kFontesFundos, kCodigo251, kAposentadorias });
const QString kPensoesMagisterio = e({ kFontesFundos, kCodigo251, kPensoes });
const QString kAposentadoriasOutras = e({ kFontesFundos, kCodigosSem251, kAposentadorias });
const QString kPensoesOutras = e({ kCodigosSem251, kPensoes });

// Budget and execution share one base, section A's total to apply.
void linhaB(ClientDataSet &CDS, int ordem, const QString &grupo, const QString &subgrupo,
    const QString &titulo, std::optional<double> dotacao, const Execucao &x, double base)
{
    linhaDespesa(CDS, 5, ordem, grupo, subgrupo, titulo, dotacao, x, { base, base });
}

// Shared layout for sections A and C, which both hold only ORDEM, TITULO and VALOR rows.
void preparaOrdemTituloValor(ClientDataSet &CDS)
{
    preparaResultado(CDS,
        { { u"ORDEM", FieldType::Integer }, { u"TITULO", FieldType::String, 80 },
            { u"VALOR", FieldType::Float } });
}

} // namespace

double TEnsinoQ51::GeraQuadroA(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    // Switches the dataset's filter off before the layout is rebuilt and rows are appended.
    CDS.setFiltered(false);
    preparaOrdemTituloValor(CDS);

    // The year is written into the SQL text: only four digits may get there.
    static const QRegularExpression quatroDigitos(u"^\\d{4}$"_s);
    // A value such as '23', or a year followed by other text, stops here with EnsinoError before
    // any query runs.
    if (!quatroDigitos.match(ctx.Ano).hasMatch())
        throw EnsinoError(u"Ano do exercício inválido: '%1'."_s.arg(ctx.Ano));

    ClientDataSet &saldoAnteriores = ctx.consulta(kSaldoAnterioresInicio + ctx.Ano + kSaldoAnterioresFim);
    // COALESCE makes the query return 0 when no entry matches. Dividing by Divisor then scales it;
    // for example a SALDO of 123456.78 with Divisor 1000 gives 123.45678 before r2.
    const double saldo = r2(saldoAnteriores.fieldByName(u"SALDO"_s).asFloat() / ctx.Divisor);

    const double rendimento = QuadrosCalculados::quadro2(ctx).sumWhere(u"ACUMULADO"_s, kRendimentoAplicacoes);

    acrescenta(CDS,
        { { u"ORDEM", LinhasQuadros::Q51::kASaldo },
            { u"TITULO", u"SALDO REMANESCENTE DE EXERCÍCIOS ANTERIORES"_s }, { u"VALOR", saldo } });
    acrescenta(CDS,
        { { u"ORDEM", LinhasQuadros::Q51::kAAplicacoes },
            { u"TITULO", u"RECEITA DE APLICAÇÕES FINANCEIRAS NO EXERCÍCIO"_s },
            { u"VALOR", r2(rendimento) } });
    // The TOTAL row shows r2 of the sum, while the method returns the sum without r2, so B's
    // percentages divide by the unrounded total.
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
    namespace Q5 = LinhasQuadros::Q5; // the section numbers its lines as Quadro 5's section C
    const QString aplicacao = u"APLICAÇÃO NO EXERCÍCIO"_s;
    const QString magisterio = u"MAGISTÉRIO"_s;
    const QString outras = u"OUTRAS"_s;
    // Budgets come from Quadro 3's ATUALIZADO column and execution from somaExecucao over the same
    // dataset.
    linhaB(CDS, Q5::kCTotal, aplicacao, {}, u"TOTAL"_s, q3.sumWhere(u"ATUALIZADO"_s, kOrcamentoTotal),
        somaExecucao(q3, kExecucaoTotal), base);
    linhaB(CDS, Q5::kCMagisterio, aplicacao, {}, magisterio,
        q3.sumWhere(u"ATUALIZADO"_s, kOrcamentoMagisterio), somaExecucao(q3, kExecucaoMagisterio), base);
    linhaB(CDS, Q5::kCOutras, aplicacao, {}, outras, q3.sumWhere(u"ATUALIZADO"_s, kOrcamentoOutras),
        somaExecucao(q3, kExecucaoOutras), base);

    const QString deducoes = u"DEDUÇÕES"_s;
    const QString aposentadorias = u"(-) Desp.c/ Aposent. (3.1.90.01.00)"_s;
    const QString pensoes = u"(-) Desp.c/ Pensões (3.1.90.03.00)"_s;
    linhaB(CDS, Q5::kCAposentadoriasMagisterio, deducoes, magisterio, aposentadorias, std::nullopt,
        somaExecucao(q3, kAposentadoriasMagisterio), base);
    linhaB(CDS, Q5::kCPensoesMagisterio, deducoes, magisterio, pensoes, std::nullopt,
        somaExecucao(q3, kPensoesMagisterio), base);
    linhaB(CDS, Q5::kCAposentadoriasOutras, deducoes, outras, aposentadorias, std::nullopt,
        somaExecucao(q3, kAposentadoriasOutras), base);
    linhaB(CDS, Q5::kCPensoesOutras, deducoes, outras, pensoes, std::nullopt,
        somaExecucao(q3, kPensoesOutras), base);

    // Net rows from the stored (rounded) amounts of rows 1 to 21.
    ClientDataSet copia;
    // Net amounts are read from this copy, taken after the gross and deduction rows, so the net
    // rows appended to CDS inside the loop never feed later net computations.
    copia.copyDataFrom(CDS);
    const QString liquidas = u"DESPESAS LÍQUIDAS"_s;
    Execucao total;
    for (const Q5::Liquida &liquida : Q5::liquidas()) {
        const Execucao x = ApoioDespesa::liquida(copia, liquida.bruta, liquida.deducoes);
        linhaB(CDS, liquida.linha, liquidas, {}, liquida.titulo, std::nullopt, x, base);
        // total keeps the kCLiquidaTotal net; if no entry has that line, total stays
        // default-constructed.
        if (liquida.linha == Q5::kCLiquidaTotal)
            total = x;
    }
    // Only the committed column leaves this method; the liquidated and paid figures appear only in
    // the rows.
    return total.empenhado;
}

void TEnsinoQ51::GeraQuadroC(ClientDataSet &CDS, const TotaisFundef &totais)
{
    CDS.setFiltered(false);
    preparaOrdemTituloValor(CDS);
    // There is no lower bound: 500 to apply with 420 committed leaves 80, while 420 to apply with
    // 500 committed gives -80.
    acrescenta(CDS,
        { { u"ORDEM", 1 }, { u"TITULO", u"SALDO PENDENTE DE APLICAÇÃO"_s },
            { u"VALOR", r2(totais.totalAplicar - totais.despesaLiquidaEmpenhada) } });
}
