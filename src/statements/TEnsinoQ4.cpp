/*
 * Builds the education cash and sources statement: section 1 tracks cash, bank and investment
 * accounts, section 2 the control accounts of the sources of the year and of earlier years.
 * GeraQuadro resets CDS and calls GeraMovimento once per line. Each call runs an opening-balance
 * query, then inflow and outflow queries, and merges their rows into CDS by a key of section,
 * group, title, unit, ADM, earmark and account, plus FONGRUPO in section 2. Every row's closing
 * balance and debit/credit flag are then recomputed from its own columns. condicao fills
 * ctx.DataFim into an account prefix, and consulta adds the select list, joins and grouping.
 */
#include "Arredonda.h"
#include "ClientDataSet.h"
#include "ConsultaClasse.h"
#include "ContextoCalculo.h"
#include "GeradoresQuadros.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// --- Statement heads: the select list, the value column, the joins ---
constexpr auto kSelectContas
    = uR"(SELECT P.UG, E.NOME, E.ADM, COALESCE(P.VINGRUPO, C.VINGRUPO,'000') AS "VINGRUPO", COALESCE(P.VINCODIGO, C.VINCODIGO,'000') AS "VINCODIGO", V.VINCODIGONOME, C.BANCO, C.AGENCIA, P.CONTA, C.RECUR, )";
// Same as kSelectContas with FONGRUPO and its description added after ADM, giving twelve columns
// before the value.
constexpr auto kSelectFontes
    = uR"(SELECT P.UG, E.NOME, E.ADM, P.FONGRUPO, F.FONGRUPODESC, COALESCE(P.VINGRUPO, C.VINGRUPO,'000') AS "VINGRUPO", COALESCE(P.VINCODIGO, C.VINCODIGO,'000') AS "VINCODIGO", V.VINCODIGONOME, C.BANCO, C.AGENCIA, P.CONTA, C.RECUR, )";
// Used only for the opening balance of the accounts; unlike the other statements it has no
// FONGRUPO join. VINCODIGO is joined on the same COALESCE defaults the select list shows.
constexpr auto kFromContasAbertura
    = uR"( FROM CONDIA_TCE P LEFT JOIN DESCON C       ON C.CONTA     = P.CONTA LEFT JOIN VINCODIGO V    ON V.VINGRUPO  = COALESCE(P.VINGRUPO, C.VINGRUPO,'000') AND V.VINCODIGO = COALESCE(P.VINCODIGO, C.VINCODIGO,'000') LEFT JOIN TABEMPRESA E   ON E.EMPRESA   = P.UG )";
constexpr auto kFromComFontes
    = uR"( FROM CONDIA_TCE P   LEFT JOIN DESCON C       ON C.CONTA     = P.CONTA   LEFT JOIN FONGRUPO F     ON F.FONGRUPO  = P.FONGRUPO   LEFT JOIN VINCODIGO V    ON V.VINGRUPO  = COALESCE(P.VINGRUPO, C.VINGRUPO,'000') AND V.VINCODIGO = COALESCE(P.VINCODIGO, C.VINCODIGO,'000')   LEFT JOIN TABEMPRESA E   ON E.EMPRESA   = P.UG )";

// Opening balances are debit minus credit for the asset accounts and credit minus debit for the
// source control accounts. Empty sums become 0, and all are cast to two decimals.
constexpr auto kSaldoDebitoMenosCredito = u"CAST(COALESCE(SUM(P.DEBIT)-SUM(P.CREDI),0) AS NUMERIC(14,2))";
constexpr auto kSaldoCreditoMenosDebito = u"CAST(COALESCE(SUM(P.CREDI)-SUM(P.DEBIT),0) AS NUMERIC(14,2))";
// Movement sums: GeraMovimento puts debits in ENTRADAS for accounts and in SAIDAS for sources, and
// credits the other way round.
constexpr auto kSomaDebitos = u"CAST(COALESCE(SUM(P.DEBIT),0) AS NUMERIC(14,2))";
constexpr auto kSomaCreditos = u"CAST(COALESCE(SUM(P.CREDI),0) AS NUMERIC(14,2))";

// The GROUP BY counts match the select lists, ten columns for accounts and twelve for sources, so
// the value added by consulta is the only aggregate.
constexpr auto kGroupByContas = u"GROUP BY 1,2,3,4,5,6,7,8,9,10 ";
// Orders by UG, ADM, VINGRUPO, VINCODIGO and BANCO; kOrderByFontes orders by UG, ADM, FONGRUPO,
// FONGRUPODESC and VINGRUPO.
constexpr auto kOrderByContas = u"ORDER BY 1,3,4,5,7";
constexpr auto kGroupByFontes = u"GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12 ";
constexpr auto kOrderByFontes = u"ORDER BY 1,3,4,5,6";

// --- Conditions: account and entry kind, up to "(P.DATAE <= "; DataFim and ") " follow ---
constexpr auto kCaixaAbertura = uR"(WHERE (P.BALCO LIKE '111110100')  AND (P.IE <= 3)  AND (P.DATAE <= )";
// Each opening prefix is paired with a movement prefix over the same accounts whose P.IE range
// does not overlap it (<= 3 against > 3 and < 33 here). So an entry counts either in the opening
// balance or in the movement, never in both.
constexpr auto kCaixaMovimento
    = uR"(WHERE (P.BALCO LIKE '111110100')  AND (P.IE > 3 AND P.IE < 33)  AND (P.DATAE <= )";
constexpr auto kBancosAbertura
    = uR"(WHERE ((P.BALCO LIKE '111110200') OR (P.BALCO LIKE '1111106%') OR (P.BALCO LIKE '111111900') OR (P.BALCO LIKE '111113000'))  AND (P.IE <= 3)  AND (P.DATAE <= )";
// kBancosEntradas and kBancosSaidas select the same accounts and P.IE range; the inflow and
// outflow columns differ only by the side summed.
constexpr auto kBancosEntradas
    = uR"(WHERE ((P.BALCO LIKE '111110200') OR (P.BALCO LIKE '1111106%') OR (P.BALCO LIKE '111111900') OR (P.BALCO LIKE '111113000'))  AND (P.IE > 3 AND P.IE < 33)  AND (P.DATAE <= )";
constexpr auto kBancosSaidas
    = uR"(WHERE ((P.BALCO LIKE '111110200') OR (P.BALCO LIKE '1111106%')OR (P.BALCO LIKE '111111900') OR (P.BALCO LIKE '111113000'))  AND (P.IE > 3 AND P.IE < 33)  AND (P.DATAE <= )";
constexpr auto kPoupancaAbertura = uR"(WHERE (P.BALCO LIKE '111115002')  AND (P.IE <= 3)  AND (P.DATAE <= )";
constexpr auto kPoupancaMovimento
    = uR"(WHERE (P.BALCO LIKE '111115002')  AND (P.IE > 3 AND P.IE < 33)  AND (P.DATAE <= )";
constexpr auto kFundosAbertura
    = uR"(WHERE ((P.BALCO LIKE '111115001') OR (P.BALCO LIKE '111115003') OR (P.BALCO LIKE '111115004'))  AND (P.IE <= 3)  AND (P.DATAE <= )";
constexpr auto kFundosMovimento
    = uR"(WHERE ((P.BALCO LIKE '111115001') OR (P.BALCO LIKE '111115003') OR (P.BALCO LIKE '111115004'))  AND (P.IE > 3 AND P.IE < 33)  AND (P.DATAE <= )";
constexpr auto kOutrasAplicacoesAbertura
    = uR"(WHERE (P.BALCO LIKE '111115099')  AND (P.IE <= 3)  AND (P.DATAE <= )";
constexpr auto kOutrasAplicacoesMovimento
    = uR"(WHERE (P.BALCO LIKE '111115099')  AND (P.IE > 3 AND P.IE < 33)  AND (P.DATAE <= )";
// Sources split differently: P.IE < 2 for the opening balance and 2 to 32 for the movement.
constexpr auto kFontesExercicioAbertura
    = uR"(WHERE ((P.BALCO LIKE '821110100') OR (P.BALCO LIKE '82112%') OR (P.BALCO LIKE '82113%'))  AND (P.IE < 2)  AND (P.DATAE <= )";
constexpr auto kFontesExercicioMovimento
    = uR"(WHERE ((P.BALCO LIKE '821110100') OR (P.BALCO LIKE '82112%') OR (P.BALCO LIKE '82113%'))  AND (P.IE >= 2 AND P.IE < 33)  AND (P.DATAE <= )";
constexpr auto kFontesAnterioresAbertura
    = uR"(WHERE (P.BALCO LIKE '821110200')   AND (P.IE < 2)   AND (P.DATAE <= )";
constexpr auto kFontesAnterioresMovimento
    = uR"(WHERE (P.BALCO LIKE '821110200')   AND (P.IE >= 2 AND P.IE < 33)   AND (P.DATAE <= )";
// Closes the date comparison each prefix leaves open.
constexpr auto kFechaData = uR"() )";

// --- Suffixes ---
constexpr auto kVinculoEducacao = uR"( AND (COALESCE(P.VINGRUPO, C.VINGRUPO) LIKE '2%') )";
// Same filter as kVinculoEducacao apart from spacing. Neither applies the '000' default, so rows
// with no group in the journal or the bank account fail LIKE and drop out.
constexpr auto kVinculoEducacaoAnteriores = uR"(  AND (COALESCE(P.VINGRUPO, C.VINGRUPO) LIKE '2%') )";
// Used only for the bank line, where it removes group 200, code 003 rows from all three queries.
constexpr auto kSem200Codigo003
    = uR"( AND ( NOT ((COALESCE(P.VINGRUPO, C.VINGRUPO) LIKE '200%') and (COALESCE(P.VINCODIGO, C.VINCODIGO) LIKE '003%'))) )";
// Keeps each source line to its own FONGRUPO list; GeraQuadro pairs each list with an education
// earmark filter.
constexpr auto kFontesDoExercicio = uR"(  AND (P.FONGRUPO IN ('01','02','03','04','05','07')) )";
constexpr auto kFontesDeExerciciosAnteriores = uR"(  AND (P.FONGRUPO IN ('91','92','93','94','95','97')) )";

// Field names for locate, in the order chave builds its values; the two must change together.
constexpr auto kChaveContas = u"QUADRO;GRUPO;TITULO;UG;ADM;VINGRUPO;VINCODIGO;CONTA";
constexpr auto kChaveFontes = u"QUADRO;GRUPO;TITULO;UG;ADM;FONGRUPO;VINGRUPO;VINCODIGO;CONTA";

// Wraps a null-terminated UTF-16 literal from this file in a QString.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Joins the prefix, ctx.DataFim as is, the closing parenthesis and the suffixes in order.
// ctx.DataFim must already be text the SQL accepts in the date comparison.
QString condicao(
    const ContextoCalculo &ctx, const char16_t *prefixo, std::initializer_list<const char16_t *> sufixos)
{
    QString texto = s(prefixo) + ctx.DataFim + s(kFechaData);
    for (const char16_t *sufixo : sufixos)
        texto += s(sufixo);
    return texto;
}

enum class Passo { Abertura, Entradas, Saidas };

// fontes picks the twelve-column select and grouping; abertura matters only for accounts, where it
// picks the join without FONGRUPO. For example, fontes false, abertura true,
// kSaldoDebitoMenosCredito and "SALDO" give SELECT ... CAST(...) AS "SALDO" FROM ... GROUP BY
// 1..10 ORDER BY 1,3,4,5,7.
QString consulta(
    bool fontes, bool abertura, const char16_t *valor, const char16_t *alias, const QString &cond)
{
    const QString head = s(fontes ? kSelectFontes : kSelectContas) + s(valor) + u" AS \""_s + s(alias)
        + u"\""_s + s(fontes || !abertura ? kFromComFontes : kFromContasAbertura);
    return head + cond + s(fontes ? kGroupByFontes : kGroupByContas)
        + s(fontes ? kOrderByFontes : kOrderByContas);
}

// Appends a record and leaves it in insert state; the caller sets the value and posts. Descriptive
// fields come from query row q, with NOME stored as NOMEEMPRESA and RECUR as CONTANOME, and
// FONGRUPO set only for sources. Money columns start at 0 and TIPOANT at "C", so a row first
// created by a movement query has no opening balance. The closing loop sets TIPO later.
void novaLinha(ClientDataSet &CDS, ClientDataSet &q, bool fontes, int quadro, int seq, const QString &grupo,
    const QString &titulo)
{
    CDS.append();
    CDS.setValue(u"QUADRO"_s, quadro);
    CDS.setValue(u"SEQ"_s, seq);
    CDS.setValue(u"GRUPO"_s, grupo);
    CDS.setValue(u"TITULO"_s, titulo);
    CDS.setValue(u"UG"_s, q.value(u"UG"_s));
    CDS.setValue(u"NOMEEMPRESA"_s, q.value(u"NOME"_s));
    CDS.setValue(u"ADM"_s, q.value(u"ADM"_s));
    CDS.setValue(u"VINGRUPO"_s, q.value(u"VINGRUPO"_s));
    CDS.setValue(u"VINCODIGO"_s, q.value(u"VINCODIGO"_s));
    CDS.setValue(u"VINCODIGONOME"_s, q.value(u"VINCODIGONOME"_s));
    CDS.setValue(u"BANCO"_s, q.value(u"BANCO"_s));
    CDS.setValue(u"AGENCIA"_s, q.value(u"AGENCIA"_s));
    CDS.setValue(u"CONTA"_s, q.value(u"CONTA"_s));
    CDS.setValue(u"CONTANOME"_s, q.value(u"RECUR"_s));
    if (fontes) {
        CDS.setValue(u"FONGRUPO"_s, q.value(u"FONGRUPO"_s));
        CDS.setValue(u"FONGRUPODESC"_s, q.value(u"FONGRUPODESC"_s));
    }
    CDS.setValue(u"SALDO_ANT"_s, 0.0);
    CDS.setValue(u"ENTRADAS"_s, 0.0);
    CDS.setValue(u"SAIDAS"_s, 0.0);
    CDS.setValue(u"SALDO"_s, 0.0);
    CDS.setValue(u"TIPOANT"_s, u"C"_s);
}

// Values in the same order as kChaveContas or kChaveFontes; FONGRUPO is inserted after ADM only
// for sources.
QVariantList chave(ClientDataSet &q, bool fontes, int quadro, const QString &grupo, const QString &titulo)
{
    QVariantList valores { quadro, grupo, titulo, q.value(u"UG"_s), q.value(u"ADM"_s) };
    if (fontes)
        valores << q.value(u"FONGRUPO"_s);
    valores << q.value(u"VINGRUPO"_s) << q.value(u"VINCODIGO"_s) << q.value(u"CONTA"_s);
    return valores;
}

} // namespace

// With no field definitions yet, defines the fields and creates the dataset; otherwise it keeps
// the existing definitions and only opens it. TIPO and TIPOANT receive "D" or "C".
void TEnsinoQ4::preparaDataSet(ClientDataSet &CDS)
{
    if (!CDS.hasFieldDefs()) {
        CDS.addField(u"QUADRO"_s, FieldType::Integer);
        CDS.addField(u"SEQ"_s, FieldType::Integer);
        CDS.addField(u"ADM"_s, FieldType::String, 3);
        CDS.addField(u"FONGRUPO"_s, FieldType::String, 3);
        CDS.addField(u"FONGRUPODESC"_s, FieldType::String, 70);
        CDS.addField(u"UG"_s, FieldType::Integer);
        CDS.addField(u"NOMEEMPRESA"_s, FieldType::String, 80);
        CDS.addField(u"GRUPO"_s, FieldType::String, 60);
        CDS.addField(u"TITULO"_s, FieldType::String, 255);
        CDS.addField(u"VINGRUPO"_s, FieldType::String, 3);
        CDS.addField(u"VINCODIGO"_s, FieldType::String, 3);
        CDS.addField(u"VINCODIGONOME"_s, FieldType::String, 70);
        CDS.addField(u"BANCO"_s, FieldType::String, 3);
        CDS.addField(u"AGENCIA"_s, FieldType::String, 6);
        CDS.addField(u"CONTA"_s, FieldType::String, 12);
        CDS.addField(u"CONTANOME"_s, FieldType::String, 16);
        CDS.addField(u"SALDO_ANT"_s, FieldType::Float);
        CDS.addField(u"ENTRADAS"_s, FieldType::Float);
        CDS.addField(u"SAIDAS"_s, FieldType::Float);
        CDS.addField(u"SALDO"_s, FieldType::Float);
        CDS.addField(u"TIPO"_s, FieldType::String, 3);
        CDS.addField(u"TIPOANT"_s, FieldType::String, 3);
        CDS.createDataSet();
    } else {
        CDS.open();
    }
}

void TEnsinoQ4::GeraMovimento(ContextoCalculo &ctx, int quadro, int seq, const QString &grupo,
    const QString &titulo, const QString &condAbertura, const QString &condEntradas,
    const QString &condSaidas, ClientDataSet &CDS)
{
    // Opens CDS if needed, so the call can also run outside GeraQuadro.
    if (!CDS.active())
        CDS.open();
    // Section 2 is the only one selected and keyed with FONGRUPO.
    const bool fontes = quadro == 2;
    const QString chaveCampos = s(fontes ? kChaveFontes : kChaveContas);

    // Opening balance: asset accounts are debit balances. The control accounts of the sources,
    // of the year and of earlier years alike, hold the money available as a credit balance:
    // it is printed positive, the sign their inflows (credits) add to, so that the closing
    // balance of a line is its opening balance plus what came in less what went out.
    const char16_t *saldo = fontes ? kSaldoCreditoMenosDebito : kSaldoDebitoMenosCredito;
    // Every opening row is appended without a lookup, so the opening query must run before the
    // movement queries that look these rows up.
    ClientDataSet &abertura = ctx.consulta(consulta(fontes, true, saldo, u"SALDO", condAbertura));
    while (!abertura.eof()) {
        const double soma = abertura.fieldByName(u"SALDO"_s).asFloat();
        novaLinha(CDS, abertura, fontes, quadro, seq, grupo, titulo);
        // Divided by ctx.Divisor and rounded to two places: a sum of 1234.56 with Divisor 1000
        // stores 1.23. TIPOANT follows the unscaled sign: "D" when above zero, "C" at zero or
        // below.
        CDS.setValue(u"SALDO_ANT"_s, Arredonda(2, soma / ctx.Divisor));
        CDS.setValue(u"TIPOANT"_s, soma > 0 ? u"D"_s : u"C"_s);
        CDS.post();
        abertura.next();
    }

    // Movement: assets grow by debits, sources by credits. The sources use the inflow
    // condition for both columns.
    const struct {
        const char16_t *valor;
        const char16_t *alias;
        // A reference to the QString parameter, which outlives the loop.
        const QString &cond;
    } passos[] = {
        { fontes ? kSomaCreditos : kSomaDebitos, u"ENTRADAS", condEntradas },
        { fontes ? kSomaDebitos : kSomaCreditos, u"SAIDAS", fontes ? condEntradas : condSaidas },
    };
    // Runs ENTRADAS, then SAIDAS. Each query row updates the row with the same key, whether the
    // opening query or the earlier pass created it, or appends a new one.
    for (const auto &passo : passos) {
        const QString campo = s(passo.alias);
        ClientDataSet &q = ctx.consulta(consulta(fontes, false, passo.valor, passo.alias, passo.cond));
        while (!q.eof()) {
            // ValorConsulta reads the aliased column using ctx.Divisor.
            const double valor = ValorConsulta(q, campo, ctx.Divisor);
            if (CDS.locate(chaveCampos, chave(q, fontes, quadro, grupo, titulo)))
                CDS.edit();
            else
                novaLinha(CDS, q, fontes, quadro, seq, grupo, titulo);
            // setValue stores the value as is; nothing is added up across query rows.
            CDS.setValue(campo, valor);
            CDS.post();
            q.next();
        }
    }

    // Closing balance of every row computed so far, on the rounded columns.
    CDS.first();
    // Walks every row of CDS, including rows from earlier calls, which are recomputed from their
    // own columns and keep the same result. For example, 100.00 opening plus 40.00 in less 150.00
    // out gives -10.00 and TIPO "C".
    while (!CDS.eof()) {
        const double saldoFinal = Arredonda(
            2, CDS.asFloat(u"SALDO_ANT"_s) + CDS.asFloat(u"ENTRADAS"_s) - CDS.asFloat(u"SAIDAS"_s));
        CDS.edit();
        CDS.setValue(u"SALDO"_s, saldoFinal);
        CDS.setValue(u"TIPO"_s, saldoFinal > 0 ? u"D"_s : u"C"_s);
        CDS.post();
        CDS.next();
    }
}

void TEnsinoQ4::GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    // Closed first, so preparaDataSet either defines the fields or reopens the existing ones.
    CDS.close();
    preparaDataSet(CDS);

    const QString disponibilidades = u"DISPONIBILIDADES"_s;
    const QString aplicacoes = u"APLICAÇÕES FINANCEIRAS"_s;

    // Cash passes kCaixaMovimento for both movement columns; the side summed tells inflows from
    // outflows.
    GeraMovimento(ctx, 1, 1, disponibilidades, u"CAIXA"_s,
        condicao(ctx, kCaixaAbertura, { kVinculoEducacao }),
        condicao(ctx, kCaixaMovimento, { kVinculoEducacao }),
        condicao(ctx, kCaixaMovimento, { kVinculoEducacao }), CDS);
    // Only the bank line adds kSem200Codigo003.
    GeraMovimento(ctx, 1, 2, disponibilidades, u"BANCOS"_s,
        condicao(ctx, kBancosAbertura, { kVinculoEducacao, kSem200Codigo003 }),
        condicao(ctx, kBancosEntradas, { kVinculoEducacao, kSem200Codigo003 }),
        condicao(ctx, kBancosSaidas, { kVinculoEducacao, kSem200Codigo003 }), CDS);
    // The investment lines share GRUPO aplicacoes and differ by TITULO, which is part of the key,
    // so their rows never merge.
    GeraMovimento(ctx, 1, 3, aplicacoes, u"POUPANÇA"_s,
        condicao(ctx, kPoupancaAbertura, { kVinculoEducacao }),
        condicao(ctx, kPoupancaMovimento, { kVinculoEducacao }),
        condicao(ctx, kPoupancaMovimento, { kVinculoEducacao }), CDS);
    GeraMovimento(ctx, 1, 4, aplicacoes, u"FUNDO DE APLICAÇÃO FINANCEIRA"_s,
        condicao(ctx, kFundosAbertura, { kVinculoEducacao }),
        condicao(ctx, kFundosMovimento, { kVinculoEducacao }),
        condicao(ctx, kFundosMovimento, { kVinculoEducacao }), CDS);
    GeraMovimento(ctx, 1, 5, aplicacoes, u"OUTRAS APLICAÇÕES"_s,
        condicao(ctx, kOutrasAplicacoesAbertura, { kVinculoEducacao }),
        condicao(ctx, kOutrasAplicacoesMovimento, { kVinculoEducacao }),
        condicao(ctx, kOutrasAplicacoesMovimento, { kVinculoEducacao }), CDS);
    // The source lines use quadro 2 and an empty TITULO, so GRUPO alone tells the year's sources
    // from the earlier years'.
    GeraMovimento(ctx, 2, 6, u"DO EXERCÍCIO"_s, QString(),
        condicao(ctx, kFontesExercicioAbertura, { kVinculoEducacao, kFontesDoExercicio }),
        condicao(ctx, kFontesExercicioMovimento, { kVinculoEducacao, kFontesDoExercicio }),
        condicao(ctx, kFontesExercicioMovimento, { kVinculoEducacao, kFontesDoExercicio }), CDS);
    GeraMovimento(ctx, 2, 7, u"DE EXERCÍCIOS ANTERIORES"_s, QString(),
        condicao(
            ctx, kFontesAnterioresAbertura, { kVinculoEducacaoAnteriores, kFontesDeExerciciosAnteriores }),
        condicao(
            ctx, kFontesAnterioresMovimento, { kVinculoEducacaoAnteriores, kFontesDeExerciciosAnteriores }),
        condicao(
            ctx, kFontesAnterioresMovimento, { kVinculoEducacaoAnteriores, kFontesDeExerciciosAnteriores }),
        CDS);

    // The final index orders by unit, ADM and SEQ, then by source and earmark. It is set once,
    // after all seven lines, and then CDS is opened.
    CDS.setIndexFieldNames(u"UG;ADM;SEQ;FONGRUPO;GRUPO;TITULO;VINGRUPO;VINCODIGO"_s);
    CDS.open();
}
