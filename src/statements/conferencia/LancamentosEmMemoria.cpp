#include "ApuracaoLancamentos.h"
#include "EnsinoError.h"
#include "FbDecimal.h"
#include "FbQuery.h"
#include "memoria/LeituraMemoria.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

using namespace Qt::StringLiterals;

// The same checks as the database read of the journal, over the rows the statements' read
// already merged: a merged row stands for rows that agree on every column a check looks at, so
// it passes or fails them together, with its count and amount.
namespace Conferencia {

namespace {

// The rows the computation's read leaves out that a check can still catch: after the period's
// end in its month (any account), and, up to the end, rows of other accounts that name a budget
// line, a commitment, a function or a sub-function. The expense and revenue accounts the other
// checks look at are all among the accounts read. The cheap tests on nulls come before the
// accounts, which the server would otherwise compare on every row (a third of this read).
constexpr auto kForaDaLeitura = uR"(SELECT P.ID, P.DATAE, P.BALCO, P.CODRE, P.FONGRUPO, P.FICHA_DES, P.PKEMP,
  P.CDFUNCAO, P.CDSUBFUNCAO, P.CDCATEC, P.DEBIT, P.CREDI
FROM CONDIA_TCE P
WHERE P.DATAE <= :FIM_MES AND (P.DATAE > :FIM
  OR ((P.FICHA_DES IS NOT NULL OR P.PKEMP IS NOT NULL OR P.CDFUNCAO IS NOT NULL OR P.CDSUBFUNCAO IS NOT NULL)
    AND (%1) IS NOT TRUE)))";
constexpr auto kContaComeca = u"P.BALCO STARTING WITH :C%1";

// The accounts the expense and revenue checks look at.
const QStringList &contasDasRegras()
{
    static const QStringList contas { u"5221"_s, u"62213"_s, u"8532"_s, u"521"_s, u"6212"_s, u"6213"_s };
    return contas;
}

using Texto = std::optional<QString>;

Texto texto(const ValorSql &v)
{
    if (v.nulo())
        return std::nullopt;
    return v.texto;
}

// Texts compared with "=": trailing blanks do not count.
QString semBrancosAoFim(const QString &t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == u' ')
        --n;
    return t.left(n);
}

// TRIM(t) SIMILAR TO '[0-9]{1,9}', then the number.
std::optional<int> numeroDe(const Texto &t)
{
    if (!t)
        return std::nullopt;
    qsizetype inicio = 0;
    qsizetype fim = t->size();
    while (inicio < fim && t->at(inicio) == u' ')
        ++inicio;
    while (fim > inicio && t->at(fim - 1) == u' ')
        --fim;
    if (fim - inicio < 1 || fim - inicio > 9)
        return std::nullopt;
    for (qsizetype i = inicio; i < fim; ++i) {
        if (t->at(i) < u'0' || t->at(i) > u'9')
            return std::nullopt;
    }
    return t->mid(inicio, fim - inicio).toInt();
}

Texto primeiro(std::initializer_list<Texto> opcoes)
{
    for (const Texto &t : opcoes) {
        if (t)
            return t;
    }
    return std::nullopt;
}

Texto trecho(const Texto &t, qsizetype de, qsizetype quantos)
{
    if (!t)
        return std::nullopt;
    return t->mid(de - 1, quantos);
}

// One journal row, or several merged, as the checks see it.
struct Lancamento {
    Texto balco, codre, fongrupo, cdfuncao, cdsubfuncao, cdcatec;
    ValorSql fichaDes, pkemp;
    bool depoisDoFim = false;
};

// The registers the checks look rows up in, read once.
class Cadastros {
public:
    explicit Cadastros(LeituraMemoria &leitura)
        : m_desdis(leitura.tabela(u"DESDIS"_s))
        , m_despes(leitura.tabela(u"DESPES"_s))
    {
        indexa(m_desdis, u"FICHA"_s, m_fichas);
        indexa(m_despes, u"PKEMP"_s, m_empenhos);
        const TabelaMemoria &rectab = leitura.tabela(u"RECTAB"_s);
        const int codigo = coluna(rectab, u"CODRENUMERO"_s);
        const int nome = coluna(rectab, u"NOMRE"_s);
        for (const auto &linha : rectab.linhas) {
            const Texto n = texto(linha[size_t(nome)]);
            const Texto c = texto(linha[size_t(codigo)]);
            // NOMRE IS NOT NULL AND TRIM(NOMRE) <> '': a name with something besides blanks.
            if (c && n && std::any_of(n->cbegin(), n->cend(), [](QChar ch) { return ch != u' '; }))
                m_nomeadas.insert(semBrancosAoFim(*c));
        }
    }

    // A column of a register row, null when there is no row.
    Texto desdis(const ValorSql &ficha, const QString &coluna) const
    {
        return campo(m_desdis, m_fichas, ficha, coluna);
    }
    Texto despes(const ValorSql &pkemp, const QString &coluna) const
    {
        return campo(m_despes, m_empenhos, pkemp, coluna);
    }
    bool temFicha(const ValorSql &ficha) const { return m_fichas.contains(chaveDeValor(ficha)); }
    bool temEmpenho(const ValorSql &pkemp) const { return m_empenhos.contains(chaveDeValor(pkemp)); }
    bool modalidade(const ValorSql &ficha) const
    {
        const auto it = m_fichas.find(chaveDeValor(ficha));
        return it != m_fichas.end()
            && !m_desdis.linhas[size_t(it->second)][size_t(coluna(m_desdis, u"MODALIDADE"_s))].nulo();
    }
    bool nomeada(const QString &codigoNumero) const
    {
        return m_nomeadas.contains(semBrancosAoFim(codigoNumero));
    }

private:
    static int coluna(const TabelaMemoria &t, const QString &nome)
    {
        const int i = t.indiceColuna(nome);
        if (i < 0)
            throw EnsinoError(u"Conferência: a tabela %1 não tem a coluna %2."_s.arg(t.nome, nome));
        return i;
    }
    static void indexa(const TabelaMemoria &t, const QString &chave, std::unordered_map<QString, int> &indice)
    {
        const int c = coluna(t, chave);
        for (size_t r = 0; r < t.linhas.size(); ++r) {
            const QString k = chaveDeValor(t.linhas[r][size_t(c)]);
            if (!k.isEmpty())
                indice.emplace(k, int(r));
        }
    }
    static Texto campo(const TabelaMemoria &t, const std::unordered_map<QString, int> &indice,
        const ValorSql &chave, const QString &nome)
    {
        if (chave.nulo())
            return std::nullopt;
        const auto it = indice.find(chaveDeValor(chave));
        if (it == indice.end())
            return std::nullopt;
        return texto(t.linhas[size_t(it->second)][size_t(coluna(t, nome))]);
    }

    const TabelaMemoria &m_desdis;
    const TabelaMemoria &m_despes;
    std::unordered_map<QString, int> m_fichas;
    std::unordered_map<QString, int> m_empenhos;
    std::unordered_set<QString> m_nomeadas;
};

// Runs the checks on one row (or merged rows) and hands what fails to the tally.
class Regras {
public:
    Regras(const Cadastros &cadastros, ApuracaoLancamentos &apuracao)
        : m_cadastros(cadastros)
        , m_apuracao(apuracao)
    {
    }

    void confere(
        const Lancamento &l, qint64 linhas, qint64 centavos, const std::vector<LancamentoDiario> &listar)
    {
        const bool despesa = l.balco
            && ((l.balco->startsWith(u"5221"_s) && !l.balco->startsWith(u"52213"_s))
                || l.balco->startsWith(u"62213"_s)
                || QStringList { u"853210000"_s, u"853220000"_s, u"853230000"_s, u"853240000"_s }.contains(
                    semBrancosAoFim(*l.balco)));
        // Classified as Quadro 3 classifies expense rows: the posting's own, else the budget
        // line's, else the commitment's.
        Texto funcao = l.cdfuncao;
        Texto subfuncao = l.cdsubfuncao;
        Texto catec = l.cdcatec;
        bool modalidade = false;
        if (despesa) {
            funcao = primeiro({ l.cdfuncao, m_cadastros.desdis(l.fichaDes, u"FUNCAO"_s),
                trecho(m_cadastros.despes(l.pkemp, u"CFPRO_ANT"_s), 1, 2) });
            subfuncao = primeiro({ l.cdsubfuncao, m_cadastros.desdis(l.fichaDes, u"SUBFUNCAO"_s),
                trecho(m_cadastros.despes(l.pkemp, u"CFPRO_ANT"_s), 4, 3) });
            catec = primeiro({ l.cdcatec, m_cadastros.despes(l.pkemp, u"CATEC"_s),
                m_cadastros.desdis(l.fichaDes, u"CATEC"_s), m_cadastros.despes(l.pkemp, u"CATEC_ANT"_s) });
            modalidade = !l.fichaDes.nulo() && m_cadastros.modalidade(l.fichaDes);
        }
        const std::optional<int> funcaoNum = numeroDe(funcao);
        const std::optional<int> subfuncaoNum = numeroDe(subfuncao);
        const bool educacao = despesa && funcaoNum == 12;
        static const QList<int> secoes { 361, 362, 363, 364, 365, 366, 367, 368, 122, 128, 306 };

        std::array<bool, kRegrasLancamento> falha {};
        if (l.depoisDoFim) {
            falha[DepoisDoFim] = true;
        } else {
            falha[ForaDasSecoes] = educacao && !secoes.contains(subfuncaoNum.value_or(0));
            falha[SemCategoriaOuModalidade] = educacao && (!catec || !modalidade);
            falha[SemCadastro] = (!l.fichaDes.nulo() && !m_cadastros.temFicha(l.fichaDes))
                || (!l.pkemp.nulo() && !m_cadastros.temEmpenho(l.pkemp));
            falha[NaoNumericos] = (funcao && !funcaoNum) || (subfuncao && !subfuncaoNum);
            falha[ReceitaSemNome] = l.balco
                && (l.balco->startsWith(u"521"_s) || l.balco->startsWith(u"6212"_s)
                    || l.balco->startsWith(u"6213"_s))
                && l.codre && !m_cadastros.nomeada((*l.codre + u"0000000000"_s).left(10));
        }
        for (int i = 0; i < kRegrasLancamento; ++i) {
            if (!falha[size_t(i)])
                continue;
            m_apuracao.conta(i, linhas, centavos);
            for (const LancamentoDiario &d : listar) {
                m_apuracao.lista(i,
                    { d.id, d.data, l.balco.value_or(QString()).trimmed(),
                        (mostraReceita(i) ? l.codre : catec).value_or(QString()).trimmed(),
                        funcao.value_or(QString()).trimmed(), subfuncao.value_or(QString()).trimmed(),
                        l.fongrupo.value_or(QString()).trimmed(), double(d.centavos) / 100 });
            }
        }
    }

private:
    const Cadastros &m_cadastros;
    ApuracaoLancamentos &m_apuracao;
};

qint64 centavos(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    const FbDecimal d = v.value<FbDecimal>();
    qint64 n = d.unscaled;
    for (int e = d.scale; e < 2; ++e)
        n *= 10;
    for (int e = d.scale; e > 2; --e)
        n /= 10;
    return n;
}

} // namespace

bool verificaEmMemoria(
    LeituraMemoria &leitura, FbTransaction &snapshot, const QDate &fim, ApuracaoLancamentos &apuracao)
{
    const DiarioMemoria *diario = leitura.diarioComLancamentos(fim, kLinhasListadas);
    if (!diario || !diario->cobre(contasDasRegras()))
        return false;
    const Cadastros cadastros(leitura);
    Regras regras(cadastros, apuracao);

    const TabelaMemoria &t = diario->tabela;
    const auto col = [&t](const char16_t *nome) { return size_t(t.indiceColuna(QString::fromUtf16(nome))); };
    const size_t balco = col(u"BALCO"), codre = col(u"CODRE"), fongrupo = col(u"FONGRUPO"),
                 ficha = col(u"FICHA_DES"), pkemp = col(u"PKEMP"), funcao = col(u"CDFUNCAO"),
                 subfuncao = col(u"CDSUBFUNCAO"), catec = col(u"CDCATEC");
    for (const auto &linha : t.linhas) {
        const GrupoDiario &g = diario->grupos[size_t(linha[size_t(diario->colunaGrupo)].numero)];
        regras.confere(
            { texto(linha[balco]), texto(linha[codre]), texto(linha[fongrupo]), texto(linha[funcao]),
                texto(linha[subfuncao]), texto(linha[catec]), linha[ficha], linha[pkemp], false },
            g.linhas, g.centavos, g.primeiros);
    }

    QStringList contas;
    for (qsizetype i = 0; i < diario->prefixos.size(); ++i)
        contas << QString::fromUtf16(kContaComeca).arg(i);
    FbQuery q(snapshot, QString::fromUtf16(kForaDaLeitura).arg(contas.join(u" OR "_s)));
    q.bind(u"FIM"_s, fim);
    q.bind(u"FIM_MES"_s, QDate(fim.year(), fim.month(), fim.daysInMonth()));
    for (qsizetype i = 0; i < diario->prefixos.size(); ++i)
        q.bind(u"C%1"_s.arg(i), diario->prefixos[i]);
    q.execute();
    const auto valor = [&q](const char16_t *nome) { return q.value(QString::fromUtf16(nome)); };
    const auto textoDe = [&valor](const char16_t *nome) -> Texto {
        const QVariant v = valor(nome);
        return v.isNull() ? std::nullopt : Texto(v.toString());
    };
    const auto numeroDe = [&valor](const char16_t *nome) {
        const QVariant v = valor(nome);
        return v.isNull() ? ValorSql {} : ValorSql::numeroExato(v.toLongLong(), 0);
    };
    while (q.next()) {
        const QDate data = valor(u"DATAE").toDate();
        const qint64 quanto = centavos(valor(u"DEBIT")) - centavos(valor(u"CREDI"));
        regras.confere({ textoDe(u"BALCO"), textoDe(u"CODRE"), textoDe(u"FONGRUPO"), textoDe(u"CDFUNCAO"),
                           textoDe(u"CDSUBFUNCAO"), textoDe(u"CDCATEC"), numeroDe(u"FICHA_DES"),
                           numeroDe(u"PKEMP"), data > fim },
            1, quanto, { { valor(u"ID").toLongLong(), data, quanto } });
    }
    return true;
}

} // namespace Conferencia
