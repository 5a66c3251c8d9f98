/*
 * Runs the journal checks over posting rows and tallies what they find. RegrasDoDiario::confere
 * classifies each row, falling back for expense rows to the budget line and commitment registers
 * that Cadastros reads once and indexes, decides which checks fail, and reports each failure to
 * ApuracaoLancamentos. That tally counts rows and cents per check and keeps a bounded list of rows
 * to show. ApuracaoLancamentos::conclui then turns the tallies into one Verificacao per check, in
 * enum order. Cadastros keeps references to tables of the LeituraMemoria it is built from, so that
 * read has to stay alive while the checks run.
 */
#include "ApuracaoLancamentos.h"

#include "AcertaContasBancaria.h"
#include "EnsinoError.h"
#include "LeituraMemoria.h"
#include "OperacoesSql.h"
#include "PrimeirosPorId.h"
#include "Verificador.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace Conferencia {

namespace {

using Texto = Lancamento::Texto;

// The caption of each check by its RegraLancamento value; a value outside the enum gets an empty
// text.
QString texto(int regra)
{
    switch (regra) {
    case ForaDasSecoes:
        return u"Despesas da função 12 cuja subfunção não está em 361 a 368, 122, 128 ou 306 (ou falta): nenhuma seção do Quadro 3 as inclui"_s;
    case SemCategoriaOuModalidade:
        return u"Despesas da função 12 sem categoria econômica ou sem modalidade da ficha: ficam fora das seções que filtram por elas"_s;
    case SemCadastro:
        return u"Lançamentos com ficha (FICHA_DES) ou empenho (PKEMP) que não constam do cadastro"_s;
    case NaoNumericos:
        return u"Lançamentos cuja função ou subfunção não é um número inteiro: as comparações numéricas dos quadros falham, ou leem o código arredondado (12.4 como 12)"_s;
    case ReceitaSemNome:
        return u"Receitas (contas 521, 6212 e 6213) cujo código não tem nome no cadastro de receitas"_s;
    case ContaBancariaPendente:
        return u"Lançamentos importados à espera do acerto das contas bancárias: a conta (CONTA) está vazia, mas a conta e o dígito importados constam do cadastro de contas bancárias"_s;
    case DepoisDoFim:
        return u"Lançamentos com data posterior ao fim do período, no mesmo mês: os quadros não os incluem"_s;
    }
    return {};
}

// A column value as text, with SQL null kept as an empty optional, so that null and a blank text
// stay distinct for the checks.
Texto texto(const ValorSql &v)
{
    if (v.nulo())
        return std::nullopt;
    return OperacoesSql::comoTexto(v);
}

// Texts compared with "=": trailing blanks do not count.
QString semBrancosAoFim(const QString &t)
{
    // Only U+0020 is stripped, and only at the end: "12 " and "12" give one key, while " 12" stays
    // distinct.
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == u' ')
        --n;
    return t.left(n);
}

// TRIM(t) SIMILAR TO '[0-9]{1,9}', then the number: a code the statements compare with numbers
// without any reading of the database's coming into play.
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
    // Empty after trimming, or longer than nine digits, is no number; nine digits always fit in an
    // int, so toInt cannot overflow. For example, " 0361 " gives 361, while "12.4" and "" give
    // nothing.
    if (fim - inicio < 1 || fim - inicio > 9)
        return std::nullopt;
    for (qsizetype i = inicio; i < fim; ++i) {
        if (t->at(i) < u'0' || t->at(i) > u'9')
            return std::nullopt;
    }
    return t->mid(inicio, fim - inicio).toInt();
}

// The first non-null option, as SQL COALESCE picks it; null when every option is null. A non-null
// empty text still wins.
Texto primeiro(std::initializer_list<Texto> opcoes)
{
    for (const Texto &t : opcoes) {
        if (t)
            return t;
    }
    return std::nullopt;
}

// SQL-style SUBSTRING: `de` counts from 1, so trecho of "12.361" from 4 for 3 gives "361". Null
// stays null, but a text too short gives a non-null, possibly empty, piece.
Texto trecho(const Texto &t, qsizetype de, qsizetype quantos)
{
    if (!t)
        return std::nullopt;
    return t->mid(de - 1, quantos);
}

// The code a check's rows show: the revenue code, the imported bank account, else the expense
// category.
QString codigoMostrado(int regra, const Lancamento &l, const Texto &catec)
{
    switch (regra) {
    case ReceitaSemNome:
    case DepoisDoFim:
        return l.codre.value_or(QString()).trimmed();
    case ContaBancariaPendente:
        // The imported account and digit joined by a dash, for example "1234" and "5" show as
        // "1234-5"; a missing part leaves its side empty.
        return (
            l.contaXml.value_or(QString()).trimmed() + u"-"_s + l.dvContaXml.value_or(QString()).trimmed());
    default:
        return catec.value_or(QString()).trimmed();
    }
}

} // namespace

// `regra` indexes the arrays directly, so it must be below kRegrasLancamento; `linhas` exceeds one
// when a merged row stands for several journal rows.
void ApuracaoLancamentos::conta(int regra, qint64 linhas, qint64 centavos)
{
    m_linhas[size_t(regra)] += linhas;
    m_centavos[size_t(regra)] += centavos;
}

void ApuracaoLancamentos::lista(int regra, LinhaDiario linha)
{
    // Only the first rows by id are ever printed: a journal full of faults costs no memory.
    guardaPrimeirosPorId(m_listadas[size_t(regra)], std::move(linha), kLinhasListadas);
}

void ApuracaoLancamentos::conclui(QList<Verificacao> &saida)
{
    Verificador v(saida, grupoLancamentos);
    for (int i = 0; i < kRegrasLancamento; ++i) {
        Verificacao r;
        r.regra = texto(i);
        r.linhas = std::move(m_listadas[size_t(i)]);
        // Rows arrive in any order, so each check's list is sorted by id here before it prints.
        std::sort(r.linhas.begin(), r.linhas.end(),
            [](const LinhaDiario &a, const LinhaDiario &b) { return a.id < b.id; });
        r.figuras << Figura { u"Lançamentos"_s, double(m_linhas[size_t(i)]), Figura::Tipo::Quantidade }
                  << Figura { u"Valor (débito − crédito, R$)"_s, double(m_centavos[size_t(i)]) / 100,
                         Figura::Tipo::Valor };
        // Any failing row, whatever its amount, puts the check in Atencao; zero rows leave it Ok.
        r.situacao = m_linhas[size_t(i)] > 0 ? Situacao::Atencao : Situacao::Ok;
        v.acrescenta(std::move(r));
    }
}

// The registers, read whole once and indexed by the keys the checks look them up by.
class RegrasDoDiario::Cadastros {
public:
    explicit Cadastros(LeituraMemoria &leitura)
        : m_desdis(leitura.tabela(u"DESDIS"_s))
        , m_despes(leitura.tabela(u"DESPES"_s))
    {
        // Entries keyed by FICHA and PKEMP; keys chaveDeValor turns into an empty text are left
        // out, and emplace keeps the first row of a repeated key.
        indexa(m_desdis, u"FICHA"_s, m_fichas);
        indexa(m_despes, u"PKEMP"_s, m_empenhos);
        m_modalidade = coluna(m_desdis, u"MODALIDADE"_s);
        const TabelaMemoria &rectab = leitura.tabela(u"RECTAB"_s);
        const int numero = coluna(rectab, u"CODRENUMERO"_s);
        const int codigo = coluna(rectab, u"CODRE"_s);
        const int nome = coluna(rectab, u"NOMRE"_s);
        // The row the statements take for each key: shortest dotted code, then first by code.
        std::unordered_map<QString, const std::vector<ValorSql> *> escolhida;
        for (const auto &linha : rectab.linhas) {
            const Texto c = texto(linha[size_t(numero)]);
            if (!c)
                continue;
            // The key ignores trailing blanks, so "1112" and "1112 " compete for one entry; the
            // reference points into the map, so assigning it records the winner.
            const std::vector<ValorSql> *&atual = escolhida[semBrancosAoFim(*c)];
            if (!atual || antes(linha[size_t(codigo)], (*atual)[size_t(codigo)]))
                atual = &linha;
        }
        // Only the chosen row's name counts: a key whose chosen row has a blank name stays unnamed
        // even when another row with that key has a name.
        for (const auto &[chave, linha] : escolhida) {
            const Texto n = texto((*linha)[size_t(nome)]);
            // NOMRE IS NOT NULL AND TRIM(NOMRE) <> '': a name with something besides blanks.
            if (n && std::any_of(n->cbegin(), n->cend(), [](QChar ch) { return ch != u' '; }))
                m_nomeadas.insert(chave);
        }
        // The account number and check digit under which the completion fills each account.
        const TabelaMemoria &descon = leitura.tabela(u"DESCON"_s);
        const int conta = coluna(descon, u"CONTA"_s);
        const int contaXml = coluna(descon, u"CONTA_XML"_s);
        const int digito = coluna(descon, u"DV_CONTA_XML"_s);
        for (const auto &linha : descon.linhas) {
            // Each account's key is the number and digit AcertaContasBancaria::contaXml works out
            // from CONTA and the imported columns, with nulls read as empty text.
            const AcertaContasBancaria::ContaXml xml
                = AcertaContasBancaria::contaXml(texto(linha[size_t(conta)]).value_or(QString()),
                    texto(linha[size_t(contaXml)]).value_or(QString()),
                    texto(linha[size_t(digito)]).value_or(QString()));
            m_contasXml.insert(chaveConta(xml.numero, xml.digito));
        }
    }

    // A column of a register row, null when there is no row.
    Texto desdis(const ValorSql &ficha, const QString &nome) const
    {
        return campo(m_desdis, m_fichas, ficha, nome);
    }
    Texto despes(const ValorSql &pkemp, const QString &nome) const
    {
        return campo(m_despes, m_empenhos, pkemp, nome);
    }
    bool temFicha(const ValorSql &ficha) const { return m_fichas.contains(chaveDeValor(ficha)); }
    bool temEmpenho(const ValorSql &pkemp) const { return m_empenhos.contains(chaveDeValor(pkemp)); }
    // True only when the budget line exists and its MODALIDADE is not null; an empty but non-null
    // value still counts as present.
    bool modalidade(const ValorSql &ficha) const
    {
        const auto it = m_fichas.find(chaveDeValor(ficha));
        return it != m_fichas.end() && !m_desdis.linhas[size_t(it->second)][size_t(m_modalidade)].nulo();
    }
    // confere pads the revenue code with zeros to ten characters before asking, so "1112" is
    // looked up as "1112000000".
    bool nomeada(const QString &codigoNumero) const
    {
        return m_nomeadas.contains(semBrancosAoFim(codigoNumero));
    }
    // "CONTA_XML = N AND DVCONTA_XML = V" for one of the accounts.
    bool contaCadastrada(const QString &numero, const QString &digito) const
    {
        return m_contasXml.contains(chaveConta(numero, digito));
    }

private:
    // The U+001F separator keeps "12" with "34" apart from "123" with "4"; trailing blanks are
    // dropped from each part.
    static QString chaveConta(const QString &numero, const QString &digito)
    {
        return semBrancosAoFim(numero) + u'\x1f' + semBrancosAoFim(digito);
    }
    // CHAR_LENGTH(a) < CHAR_LENGTH(b) OR (equal lengths AND a < b), as the statements' SQL orders.
    static bool antes(const ValorSql &a, const ValorSql &b)
    {
        const QString x = OperacoesSql::comoTexto(a), y = OperacoesSql::comoTexto(b);
        if (x.size() != y.size())
            return x.size() < y.size();
        return OperacoesSql::comparaTextos(x, y) < 0;
    }
    // A missing column throws EnsinoError naming the table and column, so a register read without
    // a needed column stops the check instead of reading a wrong index.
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
    // A null or unknown key yields null, as a LEFT JOIN without a match does; the column index is
    // looked up anew on each call.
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
    int m_modalidade = -1;
    std::unordered_map<QString, int> m_fichas;
    std::unordered_map<QString, int> m_empenhos;
    std::unordered_set<QString> m_nomeadas;
    std::unordered_set<QString> m_contasXml;
};

// The registers are read and indexed right away, so a missing column throws here, before any row
// is checked.
RegrasDoDiario::RegrasDoDiario(LeituraMemoria &tabelas, ApuracaoLancamentos &apuracao)
    : m_cadastros(std::make_unique<Cadastros>(tabelas))
    , m_apuracao(apuracao)
{
}

RegrasDoDiario::~RegrasDoDiario() = default;

void RegrasDoDiario::confere(const Lancamento &l, qint64 linhas, qint64 centavos,
    const std::vector<LancamentoDiario> &listar, Regras quais)
{
    const Cadastros &cad = *m_cadastros;
    // The expense accounts Quadro 3 reads (updated appropriation, committed, liquidated, paid).
    const bool despesa = l.balco
        && ((l.balco->startsWith(u"5221"_s) && !l.balco->startsWith(u"52213"_s))
            || l.balco->startsWith(u"62213"_s)
            || QStringList { u"853210000"_s, u"853220000"_s, u"853230000"_s, u"853240000"_s }.contains(
                semBrancosAoFim(*l.balco)));
    // Classified as Quadro 3 classifies expense rows: the posting's own, else the budget line's,
    // else the commitment's (the previous exercise's programme classification). Other rows keep
    // their own: only expense rows pay for the lookups.
    Texto funcao = l.cdfuncao;
    Texto subfuncao = l.cdsubfuncao;
    Texto catec = l.cdcatec;
    // Only education expense rows read this, so non-expense rows simply leave it false.
    bool modalidade = false;
    if (despesa) {
        // CFPRO_ANT gives the function from characters 1–2 and the subfunction from 4–6; when the
        // code is shorter, the piece is non-null but short or empty, and numeroDe then rejects it
        // as a number.
        funcao = primeiro({ l.cdfuncao, cad.desdis(l.fichaDes, u"FUNCAO"_s),
            trecho(cad.despes(l.pkemp, u"CFPRO_ANT"_s), 1, 2) });
        subfuncao = primeiro({ l.cdsubfuncao, cad.desdis(l.fichaDes, u"SUBFUNCAO"_s),
            trecho(cad.despes(l.pkemp, u"CFPRO_ANT"_s), 4, 3) });
        // The category's order differs from the function's: commitment first, then the budget
        // line, then the commitment's CATEC_ANT.
        catec = primeiro({ l.cdcatec, cad.despes(l.pkemp, u"CATEC"_s), cad.desdis(l.fichaDes, u"CATEC"_s),
            cad.despes(l.pkemp, u"CATEC_ANT"_s) });
        modalidade = !l.fichaDes.nulo() && cad.modalidade(l.fichaDes);
    }
    const std::optional<int> funcaoNum = numeroDe(funcao);
    const std::optional<int> subfuncaoNum = numeroDe(subfuncao);
    // funcaoNum is an optional, so a null or non-numeric function never equals 12 and such rows
    // are never education rows.
    const bool educacao = despesa && funcaoNum == 12;
    static const QList<int> secoes { 361, 362, 363, 364, 365, 366, 367, 368, 122, 128, 306 };

    std::array<bool, kRegrasLancamento> falha {};
    // A row after the period's end is reported under DepoisDoFim alone; every other check stays
    // false for it.
    if (l.depoisDoFim) {
        falha[DepoisDoFim] = true;
    } else {
        // A missing or non-numeric subfunction reads as 0, which is not in the list, so such
        // education rows fail ForaDasSecoes.
        falha[ForaDasSecoes] = educacao && !secoes.contains(subfuncaoNum.value_or(0));
        falha[SemCategoriaOuModalidade] = educacao && (!catec || !modalidade);
        falha[SemCadastro] = (!l.fichaDes.nulo() && !cad.temFicha(l.fichaDes))
            || (!l.pkemp.nulo() && !cad.temEmpenho(l.pkemp));
        // For example, a function of "12.4" or "12 x" fails; a null function or subfunction does
        // not.
        falha[NaoNumericos] = (funcao && !funcaoNum) || (subfuncao && !subfuncaoNum);
        // The statements join the code followed by zeros to its name.
        falha[ReceitaSemNome] = l.balco
            && (l.balco->startsWith(u"521"_s) || l.balco->startsWith(u"6212"_s)
                || l.balco->startsWith(u"6213"_s))
            && l.codre && !cad.nomeada((*l.codre + u"0000000000"_s).left(10));
        // What the bank-account completion would fill: no account code yet, and an imported
        // number and digit that a registered account matches.
        falha[ContaBancariaPendente]
            = !l.conta && l.contaXml && l.dvContaXml && cad.contaCadastrada(*l.contaXml, *l.dvContaXml);
    }
    // A failing check is tallied only when its bit is set in `quais`; one row can fail several
    // checks and is then listed under each.
    for (int i = 0; i < kRegrasLancamento; ++i) {
        if (!falha[size_t(i)] || !(quais & regra(RegraLancamento(i))))
            continue;
        // The merged row's count and amount are tallied once per check, while each journal row in
        // `listar` is listed with its own amount.
        m_apuracao.conta(i, linhas, centavos);
        for (const LancamentoDiario &d : listar) {
            // Listed rows show the function and subfunction as derived above, trimmed, together
            // with the code codigoMostrado picks for this check.
            m_apuracao.lista(i,
                { d.id, d.data, l.balco.value_or(QString()).trimmed(), codigoMostrado(i, l, catec),
                    funcao.value_or(QString()).trimmed(), subfuncao.value_or(QString()).trimmed(),
                    l.fongrupo.value_or(QString()).trimmed(), double(d.centavos) / 100 });
        }
    }
}

} // namespace Conferencia
