/*
 * Builds the education expenditure statement into CDS. GeraQuadro resets the dataset and calls
 * GeraLinha once per section. GeraLinha runs up to five grouped queries over the classified
 * journal, one per money column. condicao assembles each WHERE text from an account prefix,
 * ctx.DataFim, a closing parenthesis and ordered filter pieces, and consulta wraps it in the
 * shared select, joins, grouping and ordering. coluna hands each statement to FaseLinha, which
 * merges its rows into CDS by classification, so the INICIAL column must run first. The QUADRO
 * argument decides whether the execution filters also carry the Quadro 3 exclusion.
 */
#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "ConsultaClasse.h"
#include "ContextoCalculo.h"
#include "FaseLinha.h"
#include "GeradoresQuadros.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// The budget columns (INICIAL, ATUALIZADO) sum debit minus credit, and kExecucao gives the
// execution columns the opposite sign. Both turn an empty sum into 0 and cast to two decimals.
constexpr auto kDotacao = u"CAST(COALESCE(SUM(P.DEBIT)-SUM(P.CREDI),0) AS NUMERIC(14,2))";
constexpr auto kExecucao = u"CAST(COALESCE(SUM(P.CREDI)-SUM(P.DEBIT),0) AS NUMERIC(14,2))";

// Ten classification columns, each taken by COALESCE from the journal, then the budget record,
// then the commitment. The trailing comma lets consulta append the value expression as the
// eleventh column, the only aggregate.
constexpr auto kSelectClassificacao
    = uR"(SELECT COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2)) AS "FUNCAO", COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) AS "SUBFUNCAO", S.NOME AS "FUNCAONOME", P.FONGRUPO, F.FONGRUPODESC, COALESCE(P.VINGRUPO,'000') AS "VINGRUPO", COALESCE(P.VINCODIGO,'000') AS "VINCODIGO", V.VINCODIGONOME, COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) AS "CATEC", T.NOME, )";
constexpr auto kFromJournalClassificado
    = uR"( FROM CONDIA_TCE P LEFT JOIN FONGRUPO F     ON F.FONGRUPO  = P.FONGRUPO LEFT JOIN VINCODIGO V    ON V.VINGRUPO  = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO LEFT JOIN DESDIS D       ON D.FICHA     = P.FICHA_DES LEFT JOIN DESPES E       ON E.PKEMP     = P.PKEMP LEFT JOIN TABCATEC T     ON T.CATEC     = COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) )";
// Groups by all ten select-list columns, so each distinct classification gives one row per query.
constexpr auto kGroupByClassificacao = u"GROUP BY 1,2,3,4,5,6,7,8,9,10 ";
// Sorts by function, sub-function, function name, source description, earmark group and earmark
// name.
constexpr auto kOrderByClassificacao = u"ORDER BY 1,2,3,5,6,8";

// --- Accounts per column, each ending in "(P.DATAE <= " ---
constexpr auto kContaDotacaoInicial = uR"(WHERE (P.BALCO LIKE '522110100')   AND (P.DATAE <= )";
constexpr auto kContaDotacaoAtualizada
    = uR"(WHERE (P.BALCO LIKE '5221%') AND (P.BALCO NOT LIKE '52213%')   AND (P.DATAE <= )";
// Empenhado, Liquidado and Pago take narrower and narrower account sets, so each later column
// reads a subset of the accounts of the one before it.
constexpr auto kContaEmpenhado
    = uR"(WHERE ((P.BALCO LIKE '62213%') or (P.BALCO LIKE '853210000') or (P.BALCO LIKE '853220000') or (P.BALCO LIKE '853230000') or (P.BALCO LIKE '853240000'))   AND (P.DATAE <= )";
constexpr auto kContaLiquidado
    = uR"(WHERE ((P.BALCO LIKE '622130300') OR (P.BALCO LIKE '622130400') OR (P.BALCO LIKE '853230000') OR (P.BALCO LIKE '853240000'))   AND (P.DATAE <= )";
constexpr auto kContaPago
    = uR"(WHERE ((P.BALCO LIKE '622130400') OR (P.BALCO LIKE '853240000'))   AND (P.DATAE <= )";
// Closes the date comparison that each account prefix leaves open.
constexpr auto kFechaData = uR"() )";

// --- Function 12 (education) ---
constexpr auto kFuncaoEducacaoDotacao
    = uR"(  AND (COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2)) = 12) )";
// Same test as kFuncaoEducacaoDotacao without the trailing space.
constexpr auto kFuncaoEducacaoExecucao
    = uR"(  AND (COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2)) = 12))";

// --- Typical sub-functions 361 to 368 ---
constexpr auto kTipicasDe361Dotacao
    = uR"(  AND ((COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) >= 361) )";
// Closes the parenthesis left open by kTipicasDe361Dotacao, so the two must be used together and
// in this order, giving AND ((sub >= 361) AND (sub <= 368)) AND (P.IE <> 34). The budget columns
// get the P.IE test here; the execution columns get it from kVinculoEducacao.
constexpr auto kTipicasAte368Dotacao
    = uR"(  AND (COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) <= 368)) AND (P.IE <> 34) )";
// Execution variant. It leaves the same parenthesis open, and kTipicasAte368Empenhado or
// kTipicasAte368LiquidadoPago closes it; neither adds a P.IE test.
constexpr auto kTipicasDe361Execucao
    = uR"(  AND ((COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) >= 361))";
constexpr auto kTipicasAte368Empenhado
    = uR"(  AND (COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) <= 368)) )";
constexpr auto kTipicasAte368LiquidadoPago
    = uR"(  AND (COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) <= 368)))";

// --- Atypical sub-functions 122, 128, 306 ---
constexpr auto kAtipica122
    = uR"(  AND ((COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) = 122) )";
// Balanced on its own. It sits between kAtipica122, which opens the OR group, and a kAtipica306
// variant, which closes it, giving AND ((sub = 122) OR (sub = 128) OR (sub = 306)).
constexpr auto kAtipica128
    = uR"(    OR (COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) = 128) )";
// The budget variants also add P.IE <> 34 after the group; kAtipica306DotacaoAtualizada differs
// only in spacing.
constexpr auto kAtipica306DotacaoInicial
    = uR"(    OR (COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) = 306)) AND (P.IE <> 34) )";
constexpr auto kAtipica306DotacaoAtualizada
    = uR"(    OR (COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) = 306))  AND (P.IE <> 34) )";
constexpr auto kAtipica306Execucao
    = uR"(    OR (COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) = 306)) )";

// --- Execution only: earmark groups starting with 2, then the exclusion ---
constexpr auto kVinculoEducacao = uR"(  AND (P.VINGRUPO LIKE '2%') AND (P.IE <> 34) )";
// condicao appends this only to execution columns, and only when GeraQuadro receives QUADRO "3".
constexpr auto kExclusaoQuadro3
    = uR"(  AND (COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) not like '3.3.90.47.12%')   AND ((D.MODALIDADE <> 71) AND (D.MODALIDADE <> 73) AND (D.MODALIDADE <> 74)) )";

// The order fixes each column's index: consulta gives indices 0 and 1 kDotacao, and index 0 is the
// column queried without a key. The names serve both as query aliases and as result field names.
constexpr const char16_t *kColunas[] = { u"INICIAL", u"ATUALIZADO", u"EMPENHADO", u"LIQUIDADO", u"PAGO" };

// Wraps a null-terminated UTF-16 literal from this file in a QString.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QString condicao(const ContextoCalculo &ctx, const QString &exclusao, const char16_t *conta,
    std::initializer_list<const char16_t *> pecas, bool execucao)
{
    QString texto = s(conta) + ctx.DataFim + s(kFechaData);
    for (const char16_t *peca : pecas)
        texto += s(peca);
    if (execucao)
        texto += s(kVinculoEducacao) + exclusao;
    return texto;
}

// Picks the value expression by column index and aliases it with that column's name; for example,
// coluna 3 gives kExecucao AS "LIQUIDADO". cond supplies the WHERE keyword, as every account
// prefix does.
QString consulta(int coluna, const QString &cond)
{
    return s(kSelectClassificacao) + s(coluna < 2 ? kDotacao : kExecucao) + u" AS \""_s + s(kColunas[coluna])
        + u"\""_s + s(kFromJournalClassificado) + cond + s(kGroupByClassificacao) + s(kOrderByClassificacao);
}

// One column: the first appends a row per query row; the others write into the row with the
// same classification or append one. No column adds to another.
void coluna(ContextoCalculo &ctx, int indice, int quadro, int seq, const QString &texto, const QString &cond,
    ClientDataSet &CDS)
{
    FaseLinha f;
    f.sql = consulta(indice, cond);
    // The alias consulta gives the value is also the result field, so valor and coluna share the
    // name.
    f.valor = s(kColunas[indice]);
    f.coluna = f.valor;
    // Only the later columns get a key: the six classification fields of the select, without the
    // names, SEQ and TITULO.
    if (indice > 0)
        f.chave = QStringList { u"FUNCAO"_s, u"SUBFUNCAO"_s, u"FONGRUPO"_s, u"VINGRUPO"_s, u"VINCODIGO"_s,
            u"CATEC"_s };
    QStringList colunas;
    for (const char16_t *c : kColunas)
        colunas << s(c);
    // The callback writes into the current record of CDS from query row q. It stamps SEQ and the
    // caption, then copies the ten descriptive fields as strings.
    f.aplica(ctx, quadro, CDS, colunas, [&](ClientDataSet &q) {
        CDS.setValue(u"SEQ"_s, seq);
        CDS.setValue(u"TITULO"_s, texto);
        for (const QString &campo :
            { u"FUNCAO"_s, u"SUBFUNCAO"_s, u"FUNCAONOME"_s, u"FONGRUPO"_s, u"FONGRUPODESC"_s, u"VINGRUPO"_s,
                u"VINCODIGO"_s, u"VINCODIGONOME"_s, u"CATEC"_s, u"NOME"_s })
            CDS.setValue(campo, q.fieldByName(campo).asString());
    });
}

} // namespace

// The field list must cover every name the callback writes and every kColunas alias, since the
// value is read and written under the same name.
void TEnsinoQ3::preparaDataSet(ClientDataSet &CDS)
{
    ApoioQuadros::preparaResultado(CDS,
        { { u"QUADRO", FieldType::Integer }, { u"SEQ", FieldType::Integer },
            { u"FUNCAO", FieldType::String, 3 }, { u"SUBFUNCAO", FieldType::String, 3 },
            { u"FUNCAONOME", FieldType::String, 70 }, { u"TITULO", FieldType::String, 255 },
            { u"FONGRUPO", FieldType::String, 3 }, { u"FONGRUPODESC", FieldType::String, 70 },
            { u"VINGRUPO", FieldType::String, 3 }, { u"VINCODIGO", FieldType::String, 3 },
            { u"VINCODIGONOME", FieldType::String, 70 }, { u"CATEC", FieldType::String, 13 },
            { u"NOME", FieldType::String, 60 }, { kColunas[0], FieldType::Float },
            { kColunas[1], FieldType::Float }, { kColunas[2], FieldType::Float },
            { kColunas[3], FieldType::Float }, { kColunas[4], FieldType::Float } });
}

void TEnsinoQ3::GeraLinha(ContextoCalculo &ctx, int quadro, int seq, const QString &texto,
    const QString &condInicial, const QString &condAtualizado, const QString &condEmpenhado,
    const QString &condLiquidado, const QString &condPago, ClientDataSet &CDS)
{
    // Opens CDS if needed, so lines can also be added outside GeraQuadro.
    if (!CDS.active())
        CDS.open();
    const QString *condicoes[] = { &condInicial, &condAtualizado, &condEmpenhado, &condLiquidado, &condPago };
    for (int i = 0; i < 5; ++i) {
        // INICIAL always runs, since it creates the rows the later columns key into. An empty
        // condition skips any of the other four, which then stays unqueried for this line.
        if (i == 0 || !condicoes[i]->isEmpty())
            coluna(ctx, i, quadro, seq, texto, *condicoes[i], CDS);
    }
}

void TEnsinoQ3::GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS, const QString &QUADRO)
{
    // Only the exact text "3" turns the exclusion on; an empty or any other value keeps those rows
    // in the execution columns.
    const QString exclusao = QUADRO == u"3"_s ? s(kExclusaoQuadro3) : QString();
    CDS.close();
    preparaDataSet(CDS);

    // Section 1, SEQ 1. The budget columns use the Dotacao pieces with no earmark filter; the
    // execution columns add the earmark group, P.IE and exclusion filters through condicao.
    GeraLinha(ctx, 1, 1, u"FUNÇÃO: 12 - EDUCAÇÃO / SUBFUNÇÕES TÍPICAS DE EDUCAÇÃO"_s,
        condicao(ctx, exclusao, kContaDotacaoInicial,
            { kFuncaoEducacaoDotacao, kTipicasDe361Dotacao, kTipicasAte368Dotacao }, false),
        condicao(ctx, exclusao, kContaDotacaoAtualizada,
            { kFuncaoEducacaoDotacao, kTipicasDe361Dotacao, kTipicasAte368Dotacao }, false),
        condicao(ctx, exclusao, kContaEmpenhado,
            { kFuncaoEducacaoExecucao, kTipicasDe361Execucao, kTipicasAte368Empenhado }, true),
        condicao(ctx, exclusao, kContaLiquidado,
            { kFuncaoEducacaoExecucao, kTipicasDe361Execucao, kTipicasAte368LiquidadoPago }, true),
        condicao(ctx, exclusao, kContaPago,
            { kFuncaoEducacaoExecucao, kTipicasDe361Execucao, kTipicasAte368LiquidadoPago }, true),
        CDS);
    // Section 2 uses SEQ 3. The atypical pieces replace the 361 to 368 range with the OR group of
    // 122, 128 and 306.
    GeraLinha(ctx, 2, 3, u"FUNÇÃO: 12 - EDUCAÇÃO / SUBFUNÇÕES ATÍPICAS DE EDUCAÇÃO"_s,
        condicao(ctx, exclusao, kContaDotacaoInicial,
            { kFuncaoEducacaoDotacao, kAtipica122, kAtipica128, kAtipica306DotacaoInicial }, false),
        condicao(ctx, exclusao, kContaDotacaoAtualizada,
            { kFuncaoEducacaoDotacao, kAtipica122, kAtipica128, kAtipica306DotacaoAtualizada }, false),
        condicao(ctx, exclusao, kContaEmpenhado,
            { kFuncaoEducacaoExecucao, kAtipica122, kAtipica128, kAtipica306Execucao }, true),
        condicao(ctx, exclusao, kContaLiquidado,
            { kFuncaoEducacaoExecucao, kAtipica122, kAtipica128, kAtipica306Execucao }, true),
        condicao(ctx, exclusao, kContaPago,
            { kFuncaoEducacaoExecucao, kAtipica122, kAtipica128, kAtipica306Execucao }, true),
        CDS);

    // The index orders by section and classification, not SEQ. It is set after all rows exist, and
    // then CDS is opened.
    CDS.setIndexFieldNames(u"QUADRO;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC"_s);
    CDS.open();
}
