#include "LancamentosNaoClassificados.h"

#include "ApuracaoLancamentos.h"
#include "FbDecimal.h"
#include "FbQuery.h"

#include <array>

using namespace Qt::StringLiterals;

namespace Conferencia {

namespace {

// Every posting up to the end of the period's month; the expense rows (the accounts Quadro 3
// reads: updated appropriation, committed, liquidated, paid) classified as Quadro 3 classifies
// them: function, sub-function and category are the posting's own, else the budget line's,
// else the commitment's (the previous exercise's programme classification). Other rows keep
// their own: only expense rows pay for the lookups. Function and sub-function are texts the
// statements compare with numbers; NUM is the number, or null when the text is not one (the
// database refuses to compare such a text with a number).
constexpr auto kLancamentos = uR"(SELECT C.*,
  CASE WHEN TRIM(C.FUNCAO) SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(C.FUNCAO) AS INTEGER) END AS FUNCAO_NUM,
  CASE WHEN TRIM(C.SUBFUNCAO) SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(C.SUBFUNCAO) AS INTEGER) END AS SUBFUNCAO_NUM
FROM (
  SELECT B.*,
    CASE WHEN B.DESPESA = 1 THEN COALESCE(B.CDFUNCAO,
      (SELECT D.FUNCAO FROM DESDIS D WHERE D.FICHA = B.FICHA_DES),
      (SELECT SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) FROM DESPES E WHERE E.PKEMP = B.PKEMP)) ELSE B.CDFUNCAO END AS FUNCAO,
    CASE WHEN B.DESPESA = 1 THEN COALESCE(B.CDSUBFUNCAO,
      (SELECT D.SUBFUNCAO FROM DESDIS D WHERE D.FICHA = B.FICHA_DES),
      (SELECT SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3) FROM DESPES E WHERE E.PKEMP = B.PKEMP)) ELSE B.CDSUBFUNCAO END AS SUBFUNCAO,
    CASE WHEN B.DESPESA = 1 THEN COALESCE(B.CDCATEC, (SELECT E.CATEC FROM DESPES E WHERE E.PKEMP = B.PKEMP),
      (SELECT D.CATEC FROM DESDIS D WHERE D.FICHA = B.FICHA_DES),
      (SELECT E.CATEC_ANT FROM DESPES E WHERE E.PKEMP = B.PKEMP)) ELSE B.CDCATEC END AS CATEC,
    CASE WHEN B.DESPESA = 1 THEN (SELECT D.MODALIDADE FROM DESDIS D WHERE D.FICHA = B.FICHA_DES) END AS MODALIDADE
  FROM (
    SELECT P.ID, P.DATAE, P.BALCO, P.CODRE, P.FONGRUPO, P.FICHA_DES, P.PKEMP, P.CDFUNCAO, P.CDSUBFUNCAO, P.CDCATEC,
      CAST(COALESCE(P.DEBIT, 0) - COALESCE(P.CREDI, 0) AS NUMERIC(18,2)) AS VALOR,
      CASE WHEN (P.BALCO STARTING WITH '5221' AND NOT P.BALCO STARTING WITH '52213')
        OR P.BALCO STARTING WITH '62213' OR P.BALCO IN ('853210000', '853220000', '853230000', '853240000')
        THEN 1 ELSE 0 END AS DESPESA
    FROM CONDIA_TCE P
    WHERE P.DATAE <= :FIM_MES
  ) B
) C)";

// One read of the journal for every check: the rows that fail any (%2), each with a flag per
// check (%1), in id order. They are counted and numbered here as they arrive: window functions
// over the flags made the read twice as slow on a journal of a million rows.
constexpr auto kUmaLeitura
    = uR"(SELECT L.ID, L.DATAE, L.BALCO, L.CODRE, L.CATEC, L.FUNCAO, L.SUBFUNCAO, L.FONGRUPO,
  L.VALOR, %1
FROM (%3) L
WHERE %2
ORDER BY L.ID)";
constexpr auto kMarca = u"CASE WHEN %1 THEN 1 ELSE 0 END AS F%2";

// The expense accounts Quadro 3 reads (updated appropriation, committed, liquidated, paid) of
// function 12, when no section takes the sub-function (or there is none).
constexpr auto kForaDasSecoes = uR"(L.DATAE <= :FIM AND L.DESPESA = 1 AND L.FUNCAO_NUM = 12
  AND COALESCE(L.SUBFUNCAO_NUM, 0) NOT IN (361, 362, 363, 364, 365, 366, 367, 368, 122, 128, 306))";

// The sections filter by category, and the printed Quadro 3 by the budget line's modality.
constexpr auto kSemCategoriaOuModalidade
    = uR"(L.DATAE <= :FIM AND L.DESPESA = 1 AND L.FUNCAO_NUM = 12 AND (L.CATEC IS NULL OR L.MODALIDADE IS NULL))";

constexpr auto kSemCadastro = uR"(L.DATAE <= :FIM
  AND ((L.FICHA_DES IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = L.FICHA_DES))
    OR (L.PKEMP IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DESPES E WHERE E.PKEMP = L.PKEMP))))";

// Quadro 3 compares the derived texts of the expense rows; Quadro 5.1 the posting's own function
// (which is what the other rows carry).
constexpr auto kNaoNumericos = uR"(L.DATAE <= :FIM AND ((L.FUNCAO IS NOT NULL AND L.FUNCAO_NUM IS NULL)
  OR (L.SUBFUNCAO IS NOT NULL AND L.SUBFUNCAO_NUM IS NULL)))";

// Revenue codes the statements join to their names (the code followed by four zeros): the
// forecast and collection accounts.
constexpr auto kReceitaSemNome
    = uR"(L.DATAE <= :FIM AND (L.BALCO STARTING WITH '521' OR L.BALCO STARTING WITH '6212' OR L.BALCO STARTING WITH '6213')
  AND L.CODRE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RECTAB R WHERE R.CODRENUMERO = SUBSTRING(L.CODRE || '0000000000' FROM 1 FOR 10)
  AND R.NOMRE IS NOT NULL AND TRIM(R.NOMRE) <> ''))";

constexpr auto kDepoisDoFim = uR"(L.DATAE > :FIM)";

double numero(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<FbDecimal>())
        return v.value<FbDecimal>().toDouble();
    return v.toDouble();
}

// Each check's condition, in the order of RegraLancamento.
const std::array<const char16_t *, kRegrasLancamento> kCondicoes { kForaDasSecoes, kSemCategoriaOuModalidade,
    kSemCadastro, kNaoNumericos, kReceitaSemNome, kDepoisDoFim };

QString consulta()
{
    QStringList marcas;
    QStringList alguma;
    for (size_t i = 0; i < kCondicoes.size(); ++i) {
        const QString condicao = QString::fromUtf16(kCondicoes[i]);
        marcas << QString::fromUtf16(kMarca).arg(condicao, QString::number(i + 1));
        alguma << u"("_s + condicao + u")"_s;
    }
    return QString::fromUtf16(kUmaLeitura)
        .arg(marcas.join(u", "_s), alguma.join(u" OR "_s), QString::fromUtf16(kLancamentos));
}

void verificaNoBanco(FbTransaction &snapshot, const QDate &fim, ApuracaoLancamentos &apuracao)
{
    FbQuery q(snapshot, consulta());
    q.bind(u"FIM"_s, fim);
    q.bind(u"FIM_MES"_s, QDate(fim.year(), fim.month(), fim.daysInMonth()));
    q.execute();
    while (q.next()) {
        for (int i = 0; i < kRegrasLancamento; ++i) {
            if (q.value(u"F"_s + QString::number(i + 1)).toInt() != 1)
                continue;
            const double valor = numero(q.value(u"VALOR"_s));
            apuracao.conta(i, 1, qRound64(valor * 100));
            apuracao.lista(i,
                { q.value(u"ID"_s).toLongLong(), q.value(u"DATAE"_s).toDate(),
                    q.value(u"BALCO"_s).toString().trimmed(),
                    q.value(mostraReceita(i) ? u"CODRE"_s : u"CATEC"_s).toString().trimmed(),
                    q.value(u"FUNCAO"_s).toString().trimmed(), q.value(u"SUBFUNCAO"_s).toString().trimmed(),
                    q.value(u"FONGRUPO"_s).toString().trimmed(), valor });
        }
    }
}

} // namespace

void verificaLancamentos(
    FbTransaction &snapshot, const QDate &fim, LeituraMemoria *leitura, QList<Verificacao> &saida)
{
    ApuracaoLancamentos apuracao;
    if (!leitura || !verificaEmMemoria(*leitura, snapshot, fim, apuracao))
        verificaNoBanco(snapshot, fim, apuracao);
    apuracao.conclui(saida);
}

} // namespace Conferencia
