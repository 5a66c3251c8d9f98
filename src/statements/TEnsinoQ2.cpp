/*
 * Builds Quadro 2, the linked revenue, as four queried lines in two parts. Each line has four
 * column conditions, one per phase. Each phase runs a journal query grouped by source group, link
 * group, link code, revenue code and category, and fase merges its rows into the result under keys
 * that depend on the phase. Conditions are put together from fixed pieces around the DataFim
 * literal. The bracket balance of those pieces only holds when they are joined in the order the
 * helper functions use.
 */
#include "ApoioQuadros.h"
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

// The %1 in the FROM text is replaced by the revenue-name join in consulta. T.CATEC takes the
// first non-null category of the four sources named in the COALESCE.
constexpr auto kSelectFonteVinculoReceita
    = u"SELECT P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, P.CODRE, R.NOMRE, ";
constexpr auto kCategoriaFromJournal
    = uR"(, T.CATEC FROM CONDIA_TCE P LEFT JOIN FONGRUPO F ON F.FONGRUPO  = P.FONGRUPO LEFT JOIN VINCODIGO V ON V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO %1 LEFT JOIN DESDIS D       ON D.FICHA     = P.FICHA_DES LEFT JOIN DESPES E       ON E.PKEMP     = P.PKEMP LEFT JOIN TABCATEC T     ON T.CATEC     = COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) )";
// Grouping and ordering on every selected identifying column gives one query row per combination
// of source, link, code and category.
constexpr auto kGroupByFonteVinculoReceita = u"GROUP BY P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, "
                                             u"V.VINCODIGONOME, P.CODRE, R.NOMRE, T.CATEC ";
constexpr auto kOrderByFonteVinculoReceita = u"ORDER BY P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, "
                                             u"V.VINCODIGONOME, P.CODRE, R.NOMRE, T.CATEC";

// --- Condition pieces ---
constexpr auto kAteDataFim = uR"(WHERE (P.DATAE <= )";
// Differs from kAteDataFim only in spacing. Both leave the date parenthesis open.
constexpr auto kAteDataFimTransferencias = uR"(WHERE      (P.DATAE <= )";
// Closes the date parenthesis for the pieces that do not start with ")".
constexpr auto kFechaData = uR"() )";

// These two pieces make one OR list. The first leaves a parenthesis open that the second closes,
// so they are only used together and in this order.
constexpr auto kCodigosTransferencias1
    = uR"( AND ((P.CODRE like '171805%') OR (P.CODRE like '17181021') OR (P.CODRE like '17281021') OR (P.CODRE like '17381021') OR (P.CODRE like '21180111') OR (P.CODRE like '21280111') )";
constexpr auto kCodigosTransferencias2
    = uR"( OR (P.CODRE like '24181021') OR (P.CODRE like '24280511%') OR (P.CODRE like '24281021') OR (P.CODRE like '24381021')) )";

// The seven pieces join into one parenthesised OR list: the first opens it and the last closes it.
// gruposVinculados joins them in array order.
constexpr const char16_t *kGruposVinculados[] = {
    uR"( AND ((P.VINGRUPO LIKE '200%') or (P.VINGRUPO LIKE '201%') or (P.VINGRUPO LIKE '202%') or (P.VINGRUPO LIKE '203%') or (P.VINGRUPO LIKE '204%') )",
    uR"( OR (P.VINGRUPO LIKE '205%') or (P.VINGRUPO LIKE '206%') OR (P.VINGRUPO LIKE '207%') or (P.VINGRUPO LIKE '210%')  or (P.VINGRUPO LIKE '212%') )",
    uR"( OR (P.VINGRUPO LIKE '213%') or (P.VINGRUPO LIKE '220%') OR (P.VINGRUPO LIKE '230%') or (P.VINGRUPO LIKE '240%')  or (P.VINGRUPO LIKE '242%') )",
    uR"( OR (P.VINGRUPO LIKE '243%') or (P.VINGRUPO LIKE '280%') OR (P.VINGRUPO LIKE '281%') or (P.VINGRUPO LIKE '282%')  or (P.VINGRUPO LIKE '283%') )",
    uR"( OR (P.VINGRUPO LIKE '284%') or (P.VINGRUPO LIKE '285%') OR (P.VINGRUPO LIKE '286%') or (P.VINGRUPO LIKE '287%')  or (P.VINGRUPO LIKE '288%') )",
    uR"( OR (P.VINGRUPO LIKE '291%') or (P.VINGRUPO LIKE '292%') OR (P.VINGRUPO LIKE '293%') or (P.VINGRUPO LIKE '294%')  or (P.VINGRUPO LIKE '295%') )",
    uR"( OR (P.VINGRUPO LIKE '296%') or (P.VINGRUPO LIKE '297%') OR (P.VINGRUPO LIKE '298%') or (P.VINGRUPO LIKE '299%')) )",
};

// Line 1: transfers other than FUNDEB.
constexpr auto kTransferenciasContaPrevInicial = uR"( AND (P.BALCO LIKE '5211%') )";
constexpr auto kTransferenciasContaPrevAtual = uR"( AND (P.BALCO LIKE '521%') )";
constexpr auto kTransferenciasFontesAteIe32 = uR"( AND (P.FONGRUPO IN ('02','05')) AND (P.IE <= 32) )";
constexpr auto kTransferenciasContaRealizado = uR"() AND (P.BALCO LIKE '621200000') )";
constexpr auto kTransferenciasContaDeducoes
    = uR"() AND ((P.BALCO LIKE '621320000') OR (P.BALCO LIKE '621390000')) )";
constexpr auto kTransferenciasSemCodigo000 = uR"( AND (P.VINCODIGO NOT LIKE '000%') )";
constexpr auto kTransferenciasSemRendimentos
    = uR"( AND (P.CODRE NOT LIKE '1321%') AND (P.FONGRUPO IN ('02','05')) AND (P.IE <= 32) )";

// Line 2: financial income other than FUNDEB.
constexpr auto kRendimentosPrevInicial
    = uR"() AND (P.BALCO LIKE '5211%') AND (P.FONGRUPO IN ('01','02','05')) )";
constexpr auto kRendimentosPrevAtual
    = uR"() AND ((P.BALCO LIKE '521%') OR (P.BALCO LIKE '5212%')) AND (P.FONGRUPO IN ('01','02','05')) )";
constexpr auto kRendimentosCodigosPrevisao = uR"(AND (P.CODRE LIKE '1321%') AND (P.IE <= 32) )";
constexpr auto kRendimentosRealizado
    = uR"() AND (P.FONGRUPO IN ('01','02','05')) AND (P.BALCO LIKE '621200000') )";
constexpr auto kRendimentosCodigosRealizado
    = uR"( AND (P.CODRE LIKE '1321%') AND (((P.VINGRUPO NOT LIKE '26%') AND (P.VINGRUPO NOT LIKE '27%')) AND (P.VINGRUPO LIKE '2%')) AND (P.IE <= 32) )";
constexpr auto kRendimentosDeducoes
    = uR"() AND (P.FONGRUPO IN ('01','02','05')) AND ((P.BALCO LIKE '621320000') OR (P.BALCO LIKE '621390000')) )";
constexpr auto kRendimentosCodigosDeducoes
    = uR"(AND (P.CODRE LIKE '1321%') AND (((P.VINGRUPO NOT LIKE '26%') AND (P.VINGRUPO NOT LIKE '27%')) AND (P.VINGRUPO LIKE '2%')) AND (P.IE <= 32)  )";

// Line 3: FUNDEB transfers.
constexpr auto kFundebTransfPrevInicial
    = uR"()  AND (P.BALCO LIKE '5211%') AND (P.FONGRUPO IN ('02','05')) )";
constexpr auto kFundebTransfPrevAtual = uR"()  AND (P.BALCO LIKE '521%')  AND (P.FONGRUPO IN ('02','05')) )";
constexpr auto kFundebTransfCodigosPrevisao
    = uR"( AND (P.CODRE LIKE '17580111%' OR P.CODRE LIKE '17180911%') AND (P.IE <= 32) )";
constexpr auto kFundebTransfRealizado
    = uR"()  AND (P.BALCO LIKE '621200000') AND (P.FONGRUPO IN ('02','05'))  )";
constexpr auto kFundebTransfDeducoes
    = uR"()  AND ((P.BALCO LIKE '621320000') OR (P.BALCO LIKE '621390000')) AND (P.FONGRUPO IN ('02','05')) )";
constexpr auto kFundebTransfCodigosRealizado
    = uR"(AND (P.CODRE LIKE '17580111%' OR P.CODRE LIKE '17180911%')  AND ((P.VINGRUPO LIKE '26%' OR P.VINGRUPO LIKE '27%') AND P.VINGRUPO NOT LIKE '263') AND (P.IE <= 32) )";

// Line 4: FUNDEB financial income.
constexpr auto kFundebRendPrevInicial = uR"()  AND (P.BALCO LIKE '5211%') AND (P.FONGRUPO IN ('02','05')) )";
constexpr auto kFundebRendCodigosPrevInicial
    = uR"(AND ((P.CODRE LIKE '1321001%1') OR (P.CODRE LIKE '13210021%') OR (P.CODRE LIKE '13210031%')) AND (P.IE <= 32) )";
constexpr auto kFundebRendPrevAtual = uR"()  AND (P.BALCO LIKE '521%')  AND (P.FONGRUPO IN ('02','05')) )";
constexpr auto kFundebRendCodigosPrevAtual
    = uR"(AND ((P.CODRE LIKE '13210011%') OR (P.CODRE LIKE '13210021%') OR (P.CODRE LIKE '13210031%')) AND (P.IE <= 32) )";
constexpr auto kFundebRendRealizado
    = uR"()  AND (P.BALCO LIKE '621200000') AND (P.FONGRUPO IN ('02','05')) )";
constexpr auto kFundebRendDeducoes
    = uR"()  AND ((P.BALCO LIKE '621320000') OR (P.BALCO LIKE '621390000'))  AND (P.FONGRUPO IN ('02','05')) )";
constexpr auto kFundebRendCodigosRealizado
    = uR"(AND (P.CODRE LIKE '1321%')  AND (P.VINGRUPO LIKE '26%' OR P.VINGRUPO LIKE '27%') AND (P.IE <= 32) )";

// Reads the null-terminated UTF-16 literal up to its terminator.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The date start with DataFim, then the pieces.
QString condicao(const ContextoCalculo &ctx, std::initializer_list<const char16_t *> pecas,
    const char16_t *inicio = kAteDataFim)
{
    QString texto = s(inicio) + ctx.DataFim;
    for (const char16_t *peca : pecas)
        texto += s(peca);
    return texto;
}

QString gruposVinculados()
{
    QString texto;
    for (const char16_t *peca : kGruposVinculados)
        texto += s(peca);
    return texto;
}

// Gives "WHERE (P.DATAE <= d) ) AND (BALCO filter) AND ((codes...)) AND (P.FONGRUPO IN
// ('02','05')) AND (P.IE <= 32)".
QString transferenciasPrevisao(const ContextoCalculo &ctx, const char16_t *conta)
{
    return condicao(ctx,
        { kFechaData, conta, kCodigosTransferencias1, kCodigosTransferencias2, kTransferenciasFontesAteIe32 },
        kAteDataFimTransferencias);
}

// The account piece closes the date parenthesis. Then come the link groups, the code-000
// exclusion, and the exclusion of the financial-income codes.
QString transferenciasRealizado(const ContextoCalculo &ctx, const char16_t *conta)
{
    return condicao(ctx, { conta }) + gruposVinculados() + s(kTransferenciasSemCodigo000)
        + s(kTransferenciasSemRendimentos);
}

// The condition supplies its own WHERE. It is followed by GROUP BY and then ORDER BY.
QString consulta(const QString &expressao, const QString &alias, const QString &cond)
{
    return s(kSelectFonteVinculoReceita) + expressao + u" AS \""_s + alias + u"\""_s
        + s(kCategoriaFromJournal).arg(s(kJuncaoNomeReceita)) + cond + s(kGroupByFonteVinculoReceita)
        + s(kOrderByFonteVinculoReceita);
}

using Fase = FaseReceita;

void fase(ContextoCalculo &ctx, Fase qual, int quadro, int seq, const QString &texto, const QString &cond,
    ClientDataSet &CDS)
{
    // With no key set, the initial forecast is left to faseReceita's default.
    FaseLinha f = faseReceita(qual,
        [&cond](const QString &expressao, const QString &alias) { return consulta(expressao, alias, cond); });
    // Realised revenue lands in the first row of its code whatever the category.
    if (qual == Fase::Realizado)
        f.chave = QStringList { u"FONGRUPO"_s, u"VINGRUPO"_s, u"VINCODIGO"_s, u"CODRE"_s };
    else if (qual != Fase::PrevisaoInicial)
        f.chave = QStringList { u"FONGRUPO"_s, u"VINGRUPO"_s, u"VINCODIGO"_s, u"CODRE"_s, u"CATEC"_s };
    // Every identifying column is copied as text, NOMRE included, so each row shows its source,
    // link and revenue names without another query.
    f.aplica(ctx, quadro, CDS, { u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADO"_s }, [&](ClientDataSet &q) {
        CDS.setValue(u"SEQ"_s, seq);
        CDS.setValue(u"TITULO"_s, texto);
        for (const QString &campo : { u"FONGRUPO"_s, u"FONGRUPODESC"_s, u"VINGRUPO"_s, u"VINCODIGO"_s,
                 u"VINCODIGONOME"_s, u"CODRE"_s, u"CATEC"_s, u"NOMRE"_s })
            CDS.setValue(campo, q.fieldByName(campo).asString());
    });
}

} // namespace

// FONGRUPO, VINGRUPO and VINCODIGO are three characters wide, and CODRE and CATEC are thirteen.
// Longer query values do not fit these fields.
void TEnsinoQ2::preparaDataSet(ClientDataSet &CDS)
{
    ApoioQuadros::preparaResultado(CDS,
        { { u"QUADRO", FieldType::Integer }, { u"SEQ", FieldType::Integer },
            { u"TITULO", FieldType::String, 255 }, { u"FONGRUPO", FieldType::String, 3 },
            { u"FONGRUPODESC", FieldType::String, 70 }, { u"VINGRUPO", FieldType::String, 3 },
            { u"VINCODIGO", FieldType::String, 3 }, { u"VINCODIGONOME", FieldType::String, 70 },
            { u"CODRE", FieldType::String, 13 }, { u"CATEC", FieldType::String, 13 },
            { u"NOMRE", FieldType::String, 60 }, { u"PREV_INICIAL", FieldType::Float },
            { u"PREV_ATUAL", FieldType::Float }, { u"ACUMULADO", FieldType::Float } });
}

// Unlike Quadro 1 there is no title branch: every line here is queried.
void TEnsinoQ2::GeraLinha(ContextoCalculo &ctx, int quadro, int seq, const QString &texto,
    const QString &condPrevInicial, const QString &condPrevAtual, const QString &condRealizado,
    const QString &condDeducoes, ClientDataSet &CDS)
{
    if (!CDS.active())
        CDS.open();
    fasesReceita(condPrevInicial, condPrevAtual, condRealizado, condDeducoes,
        [&](Fase qual, const QString &cond) { fase(ctx, qual, quadro, seq, texto, cond, CDS); });
}

// Closing first and preparing again means a reused dataset starts from an empty result.
void TEnsinoQ2::GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    CDS.close();
    preparaDataSet(CDS);

    namespace Q2 = LinhasQuadros::Q2;
    const QString transferencias = u"TRANSFERÊNCIAS"_s;
    const QString aplicacoes = u"APLICAÇÕES FINANCEIRAS"_s;

    GeraLinha(ctx, Q2::kParteVinculadas, Q2::kTransferencias, transferencias,
        transferenciasPrevisao(ctx, kTransferenciasContaPrevInicial),
        transferenciasPrevisao(ctx, kTransferenciasContaPrevAtual),
        transferenciasRealizado(ctx, kTransferenciasContaRealizado),
        transferenciasRealizado(ctx, kTransferenciasContaDeducoes), CDS);
    GeraLinha(ctx, Q2::kParteVinculadas, Q2::kAplicacoesFinanceiras, aplicacoes,
        condicao(ctx, { kRendimentosPrevInicial, kRendimentosCodigosPrevisao }),
        condicao(ctx, { kRendimentosPrevAtual, kRendimentosCodigosPrevisao }),
        condicao(ctx, { kRendimentosRealizado, kRendimentosCodigosRealizado }),
        condicao(ctx, { kRendimentosDeducoes, kRendimentosCodigosDeducoes }), CDS);
    // Both FUNDEB lines use the realised code piece for deductions as well as for the realised
    // column.
    GeraLinha(ctx, Q2::kParteFundeb, Q2::kFundebTransferencias, transferencias,
        condicao(ctx, { kFundebTransfPrevInicial, kFundebTransfCodigosPrevisao }),
        condicao(ctx, { kFundebTransfPrevAtual, kFundebTransfCodigosPrevisao }),
        condicao(ctx, { kFundebTransfRealizado, kFundebTransfCodigosRealizado }),
        condicao(ctx, { kFundebTransfDeducoes, kFundebTransfCodigosRealizado }), CDS);
    GeraLinha(ctx, Q2::kParteFundeb, Q2::kFundebAplicacoes, aplicacoes,
        condicao(ctx, { kFundebRendPrevInicial, kFundebRendCodigosPrevInicial }),
        condicao(ctx, { kFundebRendPrevAtual, kFundebRendCodigosPrevAtual }),
        condicao(ctx, { kFundebRendRealizado, kFundebRendCodigosRealizado }),
        condicao(ctx, { kFundebRendDeducoes, kFundebRendCodigosRealizado }), CDS);

    // The index orders the rows by part and line, then by source, link and revenue code.
    CDS.setIndexFieldNames(u"QUADRO;SEQ;FONGRUPO;VINGRUPO;VINCODIGO;CODRE"_s);
    CDS.open();
}
