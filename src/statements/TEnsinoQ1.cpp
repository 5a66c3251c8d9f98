/*
 * Builds Quadro 1 into a result dataset. It first writes title rows and detail lines in SEQ order,
 * with quadro 1 for section A and quadro 2 for section B. Each detail line gets four column
 * conditions, one per phase, and each phase runs one grouped journal query whose rows are merged
 * into one result row per revenue code. Only after every line is written are the totals summed, in
 * the order totais() lists them. Last, the dataset is indexed by QUADRO, SEQ and RECEITA and
 * opened.
 */
#include "ApoioQuadros.h"
#include "Arredonda.h"
#include "ClientDataSet.h"
#include "ConsultaClasse.h"
#include "ContextoCalculo.h"
#include "FaseLinha.h"
#include "GeradoresQuadros.h"
#include "LinhasQuadros.h"
#include "NomeReceita.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// Column select expressions and aliases (the updated forecast's alias ends in a zero digit).

constexpr auto kSelectCodigo = u"SELECT P.CODRE, R.NOMRE, ";
// The query groups by code and name, so each query returns one row per revenue code, carrying that
// code's summed amount.
constexpr auto kFromJournal = u" FROM CONDIA_TCE P ";
constexpr auto kGroupByCodigo = u" GROUP BY P.CODRE, R.NOMRE ";

// Every amount is cumulative up to the end date; the movement of the exercise only.
constexpr auto kAteIe32 = uR"() AND (P.IE <= 32) )";

// Conditions per line and column: a prefix ending in "(P.DATAE <= ", then DataFim, then a suffix.
constexpr auto kImpostosPrevInicial
    = uR"( WHERE ((P.BALCO like '5211%') AND (P.BALCO not like '521120101'))  AND (P.CODRE like '11130311%' OR P.CODRE like '11130341%'  OR P.CODRE like '11180111%'  OR P.CODRE like '11180141%' OR P.CODRE like '11180231%') AND (P.DATAE <= )";
constexpr auto kImpostosPrevAtual
    = uR"( WHERE ((P.BALCO like '521%') AND (P.BALCO not like '521120101') AND (P.BALCO not like '521210301')) AND (P.CODRE like '11130311%' OR P.CODRE like '11130341%'  OR P.CODRE like '11180111%'  OR P.CODRE like '11180141%' OR P.CODRE like '11180231%') AND (P.DATAE <= )";
constexpr auto kImpostosRealizado
    = uR"( WHERE (P.BALCO like '621200000')  AND (P.CODRE like '11130311%' OR P.CODRE like '11130341%'  OR P.CODRE like '11180111%'  OR P.CODRE like '11180141%' OR P.CODRE like '11180231%' ) AND (P.DATAE <= )";
constexpr auto kImpostosDeducoes
    = uR"( WHERE ((P.BALCO like '621320000') OR (P.BALCO like '621390000'))  AND (P.CODRE like '11130311%' OR P.CODRE like '11130341%'  OR P.CODRE like '11180111%'  OR P.CODRE like '11180141%' OR P.CODRE like '11180231%' ) AND (P.DATAE <= )";
constexpr auto kDividaAtivaPrevInicial
    = uR"( WHERE ((P.BALCO like '5211%') AND (P.BALCO not like '521120101'))  AND (P.CODRE like '11130313' OR P.CODRE like '11130319' OR P.CODRE like '11180113' OR P.CODRE like '11180119'  OR P.CODRE like '11180143%' OR P.CODRE like '11180149%' OR P.CODRE like '11180233%' OR P.CODRE like '11180239%') AND (P.DATAE <= )";
constexpr auto kDividaAtivaPrevAtual
    = uR"( WHERE ((P.BALCO like '521%') AND (P.BALCO not like '521120101') AND (P.BALCO not like '521210301'))  AND (P.CODRE like '11130313' OR P.CODRE like '11130319' OR P.CODRE like '11180113' OR P.CODRE like '11180119'  OR P.CODRE like '11180143%' OR P.CODRE like '11180149%' OR P.CODRE like '11180233%' OR P.CODRE like '11180239%') AND (P.DATAE <= )";
constexpr auto kDividaAtivaRealizado
    = uR"( WHERE (P.BALCO like '621200000')  AND (P.CODRE like '11130313' OR P.CODRE like '11130319' OR P.CODRE like '11180113' OR P.CODRE like '11180119'  OR P.CODRE like '11180143%' OR P.CODRE like '11180149%' OR P.CODRE like '11180233%' OR P.CODRE like '11180239%') AND (P.DATAE <= )";
constexpr auto kDividaAtivaDeducoes
    = uR"( WHERE ((P.BALCO like '621320000') or (P.BALCO like '621390000'))  AND (P.CODRE like '11130313' OR P.CODRE like '11130319' OR P.CODRE like '11180113' OR P.CODRE like '11180119'  OR P.CODRE like '11180143%' OR P.CODRE like '11180149%' OR P.CODRE like '11180233%' OR P.CODRE like '11180239%') AND (P.DATAE <= )";
constexpr auto kJurosMultasPrevInicial
    = uR"( WHERE ((P.BALCO like '5211%') AND (P.BALCO not like '521120101')) AND  (P.CODRE LIKE '11130312%' OR P.CODRE LIKE '11130314%' OR P.CODRE LIKE '11130315%'  OR P.CODRE LIKE '11130316%' OR P.CODRE LIKE '11130317%' OR P.CODRE LIKE '11130318%'  OR P.CODRE LIKE '11130342%' OR P.CODRE LIKE '11130344%' OR P.CODRE LIKE '11130345%'  OR P.CODRE LIKE '11130346%' OR P.CODRE LIKE '11130347%' OR P.CODRE LIKE '11130348%' OR P.CODRE LIKE '11180112%'  OR P.CODRE LIKE '11180114%' OR P.CODRE LIKE '11180115%' OR P.CODRE LIKE '11180116%'  OR P.CODRE LIKE '11180117%' OR P.CODRE LIKE '11180118%' OR P.CODRE LIKE '11180142%'  OR P.CODRE LIKE '11180144%' OR P.CODRE LIKE '11180145%' OR P.CODRE LIKE '11180146%' OR P.CODRE LIKE '11180147%'  OR P.CODRE LIKE '11180148%' OR P.CODRE LIKE '11180232%' OR P.CODRE LIKE '11180234%'  OR P.CODRE LIKE '11180235%' OR P.CODRE LIKE '11180236%' OR P.CODRE LIKE '11180237%'  OR P.CODRE LIKE '11180238%')  AND (P.DATAE <= )";
constexpr auto kJurosMultasPrevAtual
    = uR"( WHERE ((P.BALCO like '521%') AND (P.BALCO not like '521120101') AND (P.BALCO not like '521210301'))  AND  (P.CODRE LIKE '11130312%' OR P.CODRE LIKE '11130314%' OR P.CODRE LIKE '11130315%'  OR P.CODRE LIKE '11130316%' OR P.CODRE LIKE '11130317%' OR P.CODRE LIKE '11130318%'  OR P.CODRE LIKE '11130342%' OR P.CODRE LIKE '11130344%' OR P.CODRE LIKE '11130345%'  OR P.CODRE LIKE '11130346%' OR P.CODRE LIKE '11130347%' OR P.CODRE LIKE '11130348%' OR P.CODRE LIKE '11180112%'  OR P.CODRE LIKE '11180114%' OR P.CODRE LIKE '11180115%' OR P.CODRE LIKE '11180116%'  OR P.CODRE LIKE '11180117%' OR P.CODRE LIKE '11180118%' OR P.CODRE LIKE '11180142%'  OR P.CODRE LIKE '11180144%' OR P.CODRE LIKE '11180145%' OR P.CODRE LIKE '11180146%' OR P.CODRE LIKE '11180147%'  OR P.CODRE LIKE '11180148%' OR P.CODRE LIKE '11180232%' OR P.CODRE LIKE '11180234%'  OR P.CODRE LIKE '11180235%' OR P.CODRE LIKE '11180236%' OR P.CODRE LIKE '11180237%'  OR P.CODRE LIKE '11180238%')  AND (P.DATAE <= )";
constexpr auto kJurosMultasRealizado
    = uR"( WHERE (P.BALCO LIKE '621200000') AND  (P.CODRE LIKE '11130312%' OR P.CODRE LIKE '11130314%' OR P.CODRE LIKE '11130315%'  OR P.CODRE LIKE '11130316%' OR P.CODRE LIKE '11130317%' OR P.CODRE LIKE '11130318%'  OR P.CODRE LIKE '11130342%' OR P.CODRE LIKE '11130344%' OR P.CODRE LIKE '11130345%'  OR P.CODRE LIKE '11130346%' OR P.CODRE LIKE '11130347%' OR P.CODRE LIKE '11130348%' OR P.CODRE LIKE '11180112%'  OR P.CODRE LIKE '11180114%' OR P.CODRE LIKE '11180115%' OR P.CODRE LIKE '11180116%'  OR P.CODRE LIKE '11180117%' OR P.CODRE LIKE '11180118%' OR P.CODRE LIKE '11180142%'  OR P.CODRE LIKE '11180144%' OR P.CODRE LIKE '11180145%' OR P.CODRE LIKE '11180146%' OR P.CODRE LIKE '11180147%'  OR P.CODRE LIKE '11180148%' OR P.CODRE LIKE '11180232%' OR P.CODRE LIKE '11180234%'  OR P.CODRE LIKE '11180235%' OR P.CODRE LIKE '11180236%' OR P.CODRE LIKE '11180237%'  OR P.CODRE LIKE '11180238%')  AND (P.DATAE <= )";
constexpr auto kJurosMultasDeducoes
    = uR"( WHERE ((P.BALCO LIKE '621320000') OR (P.BALCO LIKE '621390000')) AND  (P.CODRE LIKE '11130312%' OR P.CODRE LIKE '11130314%' OR P.CODRE LIKE '11130315%'  OR P.CODRE LIKE '11130316%' OR P.CODRE LIKE '11130317%' OR P.CODRE LIKE '11130318%'  OR P.CODRE LIKE '11130342%' OR P.CODRE LIKE '11130344%' OR P.CODRE LIKE '11130345%'  OR P.CODRE LIKE '11130346%' OR P.CODRE LIKE '11130347%' OR P.CODRE LIKE '11130348%' OR P.CODRE LIKE '11180112%'  OR P.CODRE LIKE '11180114%' OR P.CODRE LIKE '11180115%' OR P.CODRE LIKE '11180116%'  OR P.CODRE LIKE '11180117%' OR P.CODRE LIKE '11180118%' OR P.CODRE LIKE '11180142%'  OR P.CODRE LIKE '11180144%' OR P.CODRE LIKE '11180145%' OR P.CODRE LIKE '11180146%' OR P.CODRE LIKE '11180147%'  OR P.CODRE LIKE '11180148%' OR P.CODRE LIKE '11180232%' OR P.CODRE LIKE '11180234%'  OR P.CODRE LIKE '11180235%' OR P.CODRE LIKE '11180236%' OR P.CODRE LIKE '11180237%'  OR P.CODRE LIKE '11180238%')  AND (P.DATAE <= )";
constexpr auto kTransferenciasFederaisPrevInicial
    = uR"( WHERE ((P.BALCO like '5211%') AND (P.BALCO not like '521120101')) AND (P.CODRE LIKE '171801%' OR P.CODRE LIKE '171806%') AND (P.DATAE <= )";
constexpr auto kTransferenciasFederaisPrevAtual
    = uR"( WHERE ((P.BALCO like '521%') AND (P.BALCO not like '521120101') AND (P.BALCO not like '521210301'))  AND (P.CODRE LIKE '171801%' OR P.CODRE LIKE '171806%') AND (P.DATAE <= )";
constexpr auto kTransferenciasFederaisRealizado
    = uR"( WHERE (P.BALCO LIKE '621200000') AND (P.CODRE LIKE '171801%' OR P.CODRE LIKE '171806%') AND (P.DATAE <= )";
constexpr auto kTransferenciasFederaisDeducoes
    = uR"( WHERE ((P.BALCO LIKE '621320000') OR (P.BALCO LIKE '621390000')) AND (P.CODRE LIKE '171801%' OR P.CODRE LIKE '171806%') AND (P.DATAE <= )";
constexpr auto kTransferenciasEstaduaisPrevInicial
    = uR"( WHERE ((P.BALCO like '5211%') AND (P.BALCO not like '521120101')) AND ((P.CODRE LIKE '17280111%') OR (P.CODRE LIKE '17280121%') OR (P.CODRE LIKE '17280131%')) AND (P.DATAE <= )";
constexpr auto kTransferenciasEstaduaisPrevAtual
    = uR"( WHERE ((P.BALCO like '521%') AND (P.BALCO not like '521120101') AND (P.BALCO not like '521210301'))  AND ((P.CODRE LIKE '17280111%') OR (P.CODRE LIKE '17280121%') OR (P.CODRE LIKE '17280131%')) AND (P.DATAE <= )";
// Replaces kAteIe32 only for the state transfers' updated forecast. It adds one more BALCO
// exclusion before the IE filter.
constexpr auto kTransferenciasEstaduaisPrevAtualSufixo
    = uR"() AND (P.BALCO NOT LIKE '29113%') AND (P.IE <= 32) )";
constexpr auto kTransferenciasEstaduaisRealizado
    = uR"( WHERE (P.BALCO LIKE '621200000') AND ((P.CODRE LIKE '17280111') OR (P.CODRE LIKE '17280121') OR (P.CODRE LIKE '17280131')) AND (P.DATAE <= )";
constexpr auto kTransferenciasEstaduaisDeducoes
    = uR"( WHERE ((P.BALCO LIKE '621320000') OR (P.BALCO LIKE '621390000')) AND ((P.CODRE LIKE '17280111%') OR (P.CODRE LIKE '17280121%') OR (P.CODRE LIKE '17280131%')) AND (P.DATAE <= )";
// The withholding lines have only three constants. Their deductions column is left out by passing
// nullptr in detalhe.
constexpr auto kRetencoesFederaisPrevInicial
    = uR"( WHERE (P.BALCO LIKE '521120101') AND (P.CODRE LIKE '171801%' OR P.CODRE LIKE '171806%') AND (P.DATAE <= )";
constexpr auto kRetencoesFederaisPrevAtual
    = uR"( WHERE ((P.BALCO LIKE '521120101') OR (P.BALCO LIKE '521210301')) AND (P.CODRE LIKE '171801%' OR P.CODRE LIKE '171806%') AND (P.DATAE <= )";
constexpr auto kRetencoesFederaisRealizado
    = uR"( WHERE (P.BALCO LIKE '621310100') AND (P.CODRE LIKE '171801%' OR P.CODRE LIKE '171806%') AND (P.DATAE <= )";
constexpr auto kRetencoesEstaduaisPrevInicial
    = uR"( WHERE (P.BALCO LIKE '521120101') AND ((P.CODRE LIKE '17280111') OR (P.CODRE LIKE '17280121') OR (P.CODRE LIKE '17280131')) AND (P.DATAE <= )";
constexpr auto kRetencoesEstaduaisPrevAtual
    = uR"( WHERE ((P.BALCO LIKE '521120101') OR (P.BALCO LIKE '521210301')) AND ((P.CODRE LIKE '17280111') OR (P.CODRE LIKE '17280121') OR (P.CODRE LIKE '17280131')) AND (P.DATAE <= )";
constexpr auto kRetencoesEstaduaisRealizado
    = uR"( WHERE (P.BALCO LIKE '621310100') AND ((P.CODRE LIKE '17280111') OR (P.CODRE LIKE '17280121') OR (P.CODRE LIKE '17280131')) AND (P.DATAE <= )";

constexpr auto kRecuo = u"           "; // 11 spaces: the printed indentation of a detail row

// Reads the null-terminated UTF-16 literal up to its terminator.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QString condicao(const ContextoCalculo &ctx, const char16_t *prefixo, const char16_t *sufixo = kAteIe32)
{
    return s(prefixo) + ctx.DataFim + s(sufixo);
}

// Gives "SELECT P.CODRE, R.NOMRE, <expr> AS \"<alias>\" FROM CONDIA_TCE P <join> <cond> GROUP BY
// P.CODRE, R.NOMRE". The double quotes make the database keep the alias exactly as spelled.
QString consulta(const QString &expressao, const QString &alias, const QString &cond)
{
    return s(kSelectCodigo) + expressao + u" AS \""_s + alias + u"\""_s + s(kFromJournal)
        + s(kJuncaoNomeReceita) + u" "_s + cond + s(kGroupByCodigo);
}

using Fase = FaseReceita;

// Phase 1 appends without looking (the grouping gives one row per code); the others land in
// the row the revenue code already has in this section, or in a new row.
void fase(ContextoCalculo &ctx, Fase qual, int quadro, int seq, const QString &texto, const QString &cond,
    ClientDataSet &CDS)
{
    // The phase supplies the column expression and alias. This lambda wraps them with this line's
    // condition into the full query.
    FaseLinha f = faseReceita(qual,
        [&cond](const QString &expressao, const QString &alias) { return consulta(expressao, alias, cond); });
    // The match pairs the result's RECEITA field with the query's CODRE field, because the result
    // stores the code under RECEITA.
    if (qual != Fase::PrevisaoInicial) {
        f.chave = QStringList { u"RECEITA"_s };
        f.chaveConsulta = QStringList { u"CODRE"_s };
    }
    // The callback fills the identifying fields of the row being written. For example, a detail
    // row's title becomes the 11-space indent, then "11130311 - ", then the revenue name.
    f.aplica(ctx, quadro, CDS, { u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADO"_s }, [&](ClientDataSet &q) {
        const QString codre = q.fieldByName(u"CODRE"_s).asString();
        CDS.setValue(u"SEQ"_s, seq);
        CDS.setValue(u"RECEITA"_s, codre);
        CDS.setValue(u"TITULO"_s, texto + codre + u" - "_s + q.fieldByName(u"NOMRE"_s).asString());
    });
}

// One detail line's column condition prefixes. The updated forecast's suffix defaults to the
// common one.
struct Detalhe {
    const char16_t *prevInicial;
    const char16_t *prevAtual;
    const char16_t *realizado;
    const char16_t *deducoes; // nullptr: the line has no deductions column
    const char16_t *sufixoPrevAtual = kAteIe32;
};

// Each prefix becomes a full condition ending with DataFim. Because the initial-forecast condition
// is never empty here, GeraLinha always queries instead of writing a title. A missing deductions
// prefix turns into an empty QString.
void detalhe(ContextoCalculo &ctx, int quadro, int seq, const Detalhe &d, ClientDataSet &CDS)
{
    TEnsinoQ1::GeraLinha(ctx, quadro, seq, s(kRecuo), condicao(ctx, d.prevInicial),
        condicao(ctx, d.prevAtual, d.sufixoPrevAtual), condicao(ctx, d.realizado),
        d.deducoes ? condicao(ctx, d.deducoes) : QString(), CDS);
}

// Empty conditions send GeraLinha into its title branch, which writes one row with no amounts.
void titulo(ContextoCalculo &ctx, int quadro, int seq, const QString &texto, ClientDataSet &CDS)
{
    TEnsinoQ1::GeraLinha(ctx, quadro, seq, texto, {}, {}, {}, {}, CDS);
}

} // namespace

// RECEITA holds up to 13 characters and TITULO up to 255. Longer code or title text does not fit
// these fields.
void TEnsinoQ1::preparaDataSet(ClientDataSet &CDS)
{
    ApoioQuadros::preparaResultado(CDS,
        { { u"QUADRO", FieldType::Integer }, { u"SEQ", FieldType::Integer },
            { u"RECEITA", FieldType::String, 13 }, { u"TITULO", FieldType::String, 255 },
            { u"PREV_INICIAL", FieldType::Float }, { u"PREV_ATUAL", FieldType::Float },
            { u"ACUMULADO", FieldType::Float } });
}

// This can be called on a dataset that is not open yet. It opens it first, so rows can be
// appended.
void TEnsinoQ1::GeraLinha(ContextoCalculo &ctx, int quadro, int seq, const QString &texto,
    const QString &condPrevInicial, const QString &condPrevAtual, const QString &condRealizado,
    const QString &condDeducoes, ClientDataSet &CDS)
{
    if (!CDS.active())
        CDS.open();

    // A title row carries only QUADRO, SEQ and TITULO. RECEITA and the three amounts are left
    // unset.
    if (condPrevInicial.isEmpty()) {
        CDS.append();
        CDS.setValue(u"QUADRO"_s, quadro);
        CDS.setValue(u"SEQ"_s, seq);
        CDS.setValue(u"TITULO"_s, texto);
        CDS.post();
        return;
    }

    // fasesReceita pairs each column condition with its phase, and fase runs and merges each one
    // into this line's rows.
    fasesReceita(condPrevInicial, condPrevAtual, condRealizado, condDeducoes,
        [&](Fase qual, const QString &cond) { fase(ctx, qual, quadro, seq, texto, cond, CDS); });
}

const QList<TEnsinoQ1::Total> &TEnsinoQ1::totais()
{
    static const QList<Total> lista { { 3, { 4 } }, { 10, { 11 } }, { 20, { 21 } }, { 2, { 3, 10, 20 } },
        { 31, { 32 } }, { 40, { 41 } }, { 30, { 31, 40 } }, { 50, { 2, 30 } }, { 62, { 63 } }, { 70, { 71 } },
        { 61, { 62, 70 } } };
    return lista;
}

// A detail line can hold several rows, one per revenue code, so each part's rows are summed by SEQ
// alone, whatever their QUADRO. The three sums are written, rounded to two decimals by Arredonda,
// into the first row with the total's SEQ. If no row has that SEQ, nothing is written.
void TEnsinoQ1::SomaLinhas(const Total &total, ClientDataSet &CDS)
{
    double prevInicial = 0;
    double prevAtual = 0;
    double acumulado = 0;
    for (const int parte : total.partes) {
        const QString filtro = u"SEQ = "_s + QString::number(parte);
        prevInicial += CDS.sumWhere(u"PREV_INICIAL"_s, filtro);
        prevAtual += CDS.sumWhere(u"PREV_ATUAL"_s, filtro);
        acumulado += CDS.sumWhere(u"ACUMULADO"_s, filtro);
    }
    if (!CDS.locate(u"SEQ"_s, total.linha))
        return;
    CDS.edit();
    CDS.setValue(u"PREV_INICIAL"_s, Arredonda(2, prevInicial));
    CDS.setValue(u"PREV_ATUAL"_s, Arredonda(2, prevAtual));
    CDS.setValue(u"ACUMULADO"_s, Arredonda(2, acumulado));
    CDS.post();
}

// Closing first and preparing the fields again means a reused dataset starts from an empty result.
void TEnsinoQ1::GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    CDS.close();
    preparaDataSet(CDS);

    // Section A rows are quadro 1 and section B rows are quadro 2. The SEQ numbers written here
    // are the ones totais() and later statements read.
    titulo(ctx, 1, 1, u"A) RECEITAS TOTAIS DE IMPOSTOS E TRANSFERÊNCIAS"_s, CDS);
    titulo(ctx, 1, LinhasQuadros::Q1::kProprios, u"    PROPRIOS"_s, CDS);
    titulo(ctx, 1, 3, u"       IMPOSTOS"_s, CDS);
    detalhe(
        ctx, 1, 4, { kImpostosPrevInicial, kImpostosPrevAtual, kImpostosRealizado, kImpostosDeducoes }, CDS);

    titulo(ctx, 1, 10, u"       DÍVIDA ATIVA DE IMPOSTOS"_s, CDS);
    detalhe(ctx, 1, 11,
        { kDividaAtivaPrevInicial, kDividaAtivaPrevAtual, kDividaAtivaRealizado, kDividaAtivaDeducoes }, CDS);

    titulo(ctx, 1, 20, u"       JUROS E MULTAS DE IMPOSTOS E DE DÍVIDA ATIVA DE IMPOSTOS"_s, CDS);
    detalhe(ctx, 1, 21,
        { kJurosMultasPrevInicial, kJurosMultasPrevAtual, kJurosMultasRealizado, kJurosMultasDeducoes }, CDS);

    titulo(ctx, 1, LinhasQuadros::Q1::kTransferencias, u"    TRANSFERÊNCIAS"_s, CDS);
    titulo(ctx, 1, LinhasQuadros::Q1::kTransferenciasFederais, u"       FEDERAIS"_s, CDS);
    detalhe(ctx, 1, 32,
        { kTransferenciasFederaisPrevInicial, kTransferenciasFederaisPrevAtual,
            kTransferenciasFederaisRealizado, kTransferenciasFederaisDeducoes },
        CDS);

    titulo(ctx, 1, LinhasQuadros::Q1::kTransferenciasEstaduais, u"       ESTADUAIS"_s, CDS);
    // Only the state transfers pass the fifth member, the extra suffix for the updated forecast.
    detalhe(ctx, 1, 41,
        { kTransferenciasEstaduaisPrevInicial, kTransferenciasEstaduaisPrevAtual,
            kTransferenciasEstaduaisRealizado, kTransferenciasEstaduaisDeducoes,
            kTransferenciasEstaduaisPrevAtualSufixo },
        CDS);

    titulo(ctx, 1, LinhasQuadros::Q1::kTotalReceitas, u"TOTAL DE RECEITAS"_s, CDS);

    titulo(ctx, 2, 60, u"B) DEDUÇÕES PARA FORMAÇÃO DO FUNDEB"_s, CDS);
    titulo(ctx, 2, LinhasQuadros::Q1::kReducoesTransferencias, u"    REDUÇÕES DE TRANSFERÊNCIAS"_s, CDS);
    titulo(ctx, 2, 62, u"       FEDERAIS"_s, CDS);
    // nullptr leaves this line with no deductions column.
    detalhe(ctx, 2, 63,
        { kRetencoesFederaisPrevInicial, kRetencoesFederaisPrevAtual, kRetencoesFederaisRealizado, nullptr },
        CDS);

    titulo(ctx, 2, 70, u"       ESTADUAIS"_s, CDS);
    detalhe(ctx, 2, 71,
        { kRetencoesEstaduaisPrevInicial, kRetencoesEstaduaisPrevAtual, kRetencoesEstaduaisRealizado,
            nullptr },
        CDS);

    // This runs after every detail line exists, in list order, so each total reads totals already
    // written.
    for (const Total &total : totais())
        SomaLinhas(total, CDS);

    // The index orders the rows by section, then line, then revenue code.
    CDS.setIndexFieldNames(u"QUADRO;SEQ;RECEITA"_s);
    CDS.open();
}
