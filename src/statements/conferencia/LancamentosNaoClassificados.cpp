#include "LancamentosNaoClassificados.h"

#include "FbDecimal.h"
#include "FbQuery.h"
#include "Verificador.h"

using namespace Qt::StringLiterals;

namespace Conferencia {

namespace {

// Function and sub-function as Quadro 3 derives them: the posting's own, else the budget
// line's, else the previous exercise's programme classification of the commitment.
#define ENSINO_FUNCAO "COALESCE(P.CDFUNCAO, D.FUNCAO, SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2))"
#define ENSINO_SUBFUNCAO "COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))"
#define ENSINO_CATEC "COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT)"
// The number in a text, or null when it is not one: the statements compare these texts with
// numbers, and the database refuses a text that is not one.
#define ENSINO_NUMERO(x) "CASE WHEN TRIM(" x ") SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(" x ") AS INTEGER) END"
#define ENSINO_NAO_NUMERO(x) "(" x " IS NOT NULL AND TRIM(" x ") NOT SIMILAR TO '[0-9]{1,9}')"
// The expense accounts Quadro 3 reads: updated appropriation, committed, liquidated, paid.
#define ENSINO_CONTAS_DESPESA                                                                                \
    "((P.BALCO LIKE '5221%' AND P.BALCO NOT LIKE '52213%') OR P.BALCO LIKE '62213%' OR P.BALCO IN "          \
    "('853210000', '853220000', '853230000', '853240000'))"

// The first rows (by id) with the count and the amount of all of them.
constexpr auto kSelecao
    = uR"(SELECT FIRST 20 P.ID, P.DATAE, P.BALCO, %1 AS CODIGO, )" ENSINO_FUNCAO
      R"( AS FUNCAO, )" ENSINO_SUBFUNCAO R"( AS SUBFUNCAO, P.FONGRUPO, )"
      R"(CAST(COALESCE(P.DEBIT, 0) - COALESCE(P.CREDI, 0) AS NUMERIC(18,2)) AS VALOR, )"
      R"(COUNT(*) OVER () AS QUANTIDADE, )"
      R"(CAST(SUM(COALESCE(P.DEBIT, 0) - COALESCE(P.CREDI, 0)) OVER () AS NUMERIC(18,2)) AS MONTANTE )"
      R"(FROM CONDIA_TCE P LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP )";
constexpr auto kOrdem = u" ORDER BY P.ID";
constexpr auto kCodigoDespesa = u"" ENSINO_CATEC;
constexpr auto kCodigoReceita = u"P.CODRE";

constexpr auto kForaDasSecoes
    = u"WHERE P.DATAE <= :FIM AND " ENSINO_CONTAS_DESPESA
      " AND " ENSINO_NUMERO(ENSINO_FUNCAO) " = 12 AND (" ENSINO_NUMERO(
          ENSINO_SUBFUNCAO) " IS NULL OR NOT (" ENSINO_NUMERO(ENSINO_SUBFUNCAO) " BETWEEN 361 AND 368 "
                                                                                "OR " ENSINO_NUMERO(
                                                                                    ENSINO_SUBFUNCAO) " IN "
                                                                                                      "(122, "
                                                                                                      "128, "
                                                                                                      "306))"
                                                                                                      ")";

constexpr auto kSemCategoriaOuModalidade
    = u"WHERE P.DATAE <= :FIM AND " ENSINO_CONTAS_DESPESA
      " AND " ENSINO_NUMERO(ENSINO_FUNCAO) " = 12 AND (" ENSINO_CATEC " IS NULL OR D.MODALIDADE IS NULL)";

constexpr auto kSemCadastro = u"WHERE P.DATAE <= :FIM AND ((P.FICHA_DES IS NOT NULL AND D.FICHA IS NULL) OR "
                              u"(P.PKEMP IS NOT NULL AND E.PKEMP IS NULL))";

constexpr auto kNaoNumericos = u"WHERE P.DATAE <= :FIM AND (" ENSINO_NAO_NUMERO(
    ENSINO_FUNCAO) " OR " ENSINO_NAO_NUMERO(ENSINO_SUBFUNCAO) ")";

// Revenue codes the statements join to their names: the forecast and collection accounts.
constexpr auto kReceitaSemNome
    = u"WHERE P.DATAE <= :FIM AND (P.BALCO LIKE '521%' OR P.BALCO LIKE '6212%' OR P.BALCO LIKE '6213%') "
      u"AND P.CODRE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RECTAB R WHERE R.CODRENUMERO = P.CODRE || "
      u"'0000' "
      u"AND R.NOMRE IS NOT NULL AND TRIM(R.NOMRE) <> '')";

constexpr auto kDepoisDoFim = u"WHERE P.DATAE > :FIM AND P.DATAE <= :FIM_MES";

#undef ENSINO_FUNCAO
#undef ENSINO_SUBFUNCAO
#undef ENSINO_CATEC
#undef ENSINO_NUMERO
#undef ENSINO_NAO_NUMERO
#undef ENSINO_CONTAS_DESPESA

double numero(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<FbDecimal>())
        return v.value<FbDecimal>().toDouble();
    return v.toDouble();
}

void verifica(FbTransaction &snapshot, const QDate &fim, const QString &regra, const char16_t *codigo,
    const char16_t *condicao, Verificador &v)
{
    FbQuery q(snapshot,
        QString::fromUtf16(kSelecao).arg(QString::fromUtf16(codigo)) + QString::fromUtf16(condicao)
            + QString::fromUtf16(kOrdem));
    const QStringList nomes = q.parameterNames();
    if (nomes.contains(u"FIM"_s))
        q.bind(u"FIM"_s, fim);
    if (nomes.contains(u"FIM_MES"_s))
        q.bind(u"FIM_MES"_s, QDate(fim.year(), fim.month(), fim.daysInMonth()));
    q.execute();
    Verificacao r;
    r.regra = regra;
    double quantidade = 0;
    double montante = 0;
    while (q.next()) {
        quantidade = numero(q.value(u"QUANTIDADE"_s));
        montante = numero(q.value(u"MONTANTE"_s));
        r.linhas.append({ q.value(u"ID"_s).toLongLong(), q.value(u"DATAE"_s).toDate(),
            q.value(u"BALCO"_s).toString().trimmed(), q.value(u"CODIGO"_s).toString().trimmed(),
            q.value(u"FUNCAO"_s).toString().trimmed(), q.value(u"SUBFUNCAO"_s).toString().trimmed(),
            q.value(u"FONGRUPO"_s).toString().trimmed(), numero(q.value(u"VALOR"_s)) });
    }
    r.figuras << Figura { u"Lançamentos"_s, quantidade, Figura::Tipo::Quantidade }
              << Figura { u"Valor (débito − crédito, R$)"_s, montante, Figura::Tipo::Valor };
    r.situacao = quantidade > 0 ? Situacao::Atencao : Situacao::Ok;
    v.acrescenta(std::move(r));
}

} // namespace

void verificaLancamentos(FbTransaction &snapshot, const QDate &fim, QList<Verificacao> &saida)
{
    Verificador v(saida, grupoLancamentos);
    const struct {
        QString regra;
        const char16_t *codigo;
        const char16_t *condicao;
    } verificacoes[] = {
        { u"Despesas da função 12 cuja subfunção não está em 361 a 368, 122, 128 ou 306 (ou falta): nenhuma seção do Quadro 3 as inclui"_s,
            kCodigoDespesa, kForaDasSecoes },
        { u"Despesas da função 12 sem categoria econômica ou sem modalidade da ficha: ficam fora das seções que filtram por elas"_s,
            kCodigoDespesa, kSemCategoriaOuModalidade },
        { u"Lançamentos com ficha (FICHA_DES) ou empenho (PKEMP) que não constam do cadastro"_s,
            kCodigoDespesa, kSemCadastro },
        { u"Lançamentos cuja função ou subfunção não é um número: as comparações numéricas dos quadros falham"_s,
            kCodigoDespesa, kNaoNumericos },
        { u"Receitas (contas 521, 6212 e 6213) cujo código não tem nome no cadastro de receitas"_s,
            kCodigoReceita, kReceitaSemNome },
        { u"Lançamentos com data posterior ao fim do período, no mesmo mês: os quadros não os incluem"_s,
            kCodigoReceita, kDepoisDoFim },
    };
    for (const auto &c : verificacoes)
        verifica(snapshot, fim, c.regra, c.codigo, c.condicao, v);
}

} // namespace Conferencia
