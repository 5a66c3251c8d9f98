/*
 * Evaluates a parsed query over in-memory tables for one fixed shape: FROM CONDIA_TCE with one
 * DATAE <= 'text' limit and a condition limiting BALCO to account prefixes, joins found through
 * indexes, grouping with sums, and ordering. Execucao's constructor checks and compiles it all,
 * with the journal as source 0 and each join after it, and throws EnsinoError for anything outside
 * that shape. executa walks the read's account ranges, expands each row through the joins into
 * groups, and builds the sorted result. Conditions that read a text as a number also run on rows
 * already out, so such a failure surfaces here as on the server.
 */
#include "AvaliadorConsulta.h"

#include "AnalisadorSql.h"
#include "EnsinoError.h"
#include "ExpressaoCompilada.h"
#include "FbDecimal.h"
#include "OperacoesSql.h"
#include "ProvedorTabelas.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>
#include <unordered_map>

using namespace Qt::StringLiterals;
using No = ExpressaoSql::No;

namespace {

[[noreturn]] void foraDoSubconjunto(const QString &motivo)
{
    // Uses the same opening words as the parser's refusals, but without a position.
    throw EnsinoError(u"Consulta fora do que o cálculo em memória sabe avaliar: %1."_s.arg(motivo));
}

// The top-level conjuncts of a condition, in the order written.
void conjuncoes(const ExpressaoSql *e, std::vector<const ExpressaoSql *> &lista)
{
    // No condition (no WHERE) gives an empty list. Only AND nodes are split: "a AND (b OR c) AND
    // d" gives [a, (b OR c), d] in written order, because the parser nests AND to the left.
    if (!e)
        return;
    if (e->no == No::E) {
        conjuncoes(e->filhos[0].get(), lista);
        conjuncoes(e->filhos[1].get(), lista);
    } else {
        lista.push_back(e);
    }
}

bool ehColunaDe(const ExpressaoSql &e, const QString &apelido, const QString &coluna)
{
    // An unqualified column matches under any alias: with apelido P, BALCO counts as P.BALCO.
    return e.no == No::Coluna && e.nome == coluna && (e.qualificador.isEmpty() || e.qualificador == apelido);
}

void colunasDe(const ExpressaoSql &e, QStringList &lista, bool foraDeSoma)
{
    // With foraDeSoma, the inside of a SUM is skipped, so SUM(P.VALOR) contributes no column.
    if (foraDeSoma && e.no == No::Sum)
        return;
    if (e.no == No::Coluna)
        lista << e.canonica();
    for (const auto &f : e.filhos)
        colunasDe(*f, lista, foraDeSoma);
}

// The account prefixes a condition on P.BALCO alone admits, or nothing when it is not an OR of
// LIKE, STARTING WITH and "=" with texts.
std::optional<QStringList> prefixosDeConta(const ExpressaoSql &e, const QString &apelido)
{
    // An OR admits prefixes only if both of its sides do, and its list is the two lists joined.
    if (e.no == No::Ou) {
        auto a = prefixosDeConta(*e.filhos[0], apelido);
        auto b = prefixosDeConta(*e.filhos[1], apelido);
        if (!a || !b)
            return std::nullopt;
        return *a + *b;
    }
    // Only a non-negated LIKE or STARTING WITH, or an "=", qualifies, and only with the column on
    // the left and a text on the right. 'x' = P.BALCO and NOT LIKE give nothing.
    const bool forma
        = (e.no == No::Like || e.no == No::Comeca) ? !e.negado : (e.no == No::Compara && e.nome == u"="_s);
    if (!forma || !ehColunaDe(*e.filhos[0], apelido, u"BALCO"_s) || e.filhos[1]->no != No::Texto)
        return std::nullopt;
    QString p = e.filhos[1]->nome;
    // A LIKE pattern is cut at its first % or _: '6212%' gives 6212 and '62_1%' gives 62, a
    // shorter prefix that admits at least what the pattern does. STARTING WITH and "=" keep the
    // whole text as the prefix.
    if (e.no == No::Like) {
        const qsizetype curinga = p.indexOf(QRegularExpression(u"[%_]"_s));
        if (curinga >= 0)
            p.truncate(curinga);
    }
    return QStringList { p };
}

QVariant paraCampo(const ValorSql &v, const TipoSql &tipo)
{
    // Null gives an invalid QVariant. A Decimal is first rescaled to the field's scale, so 12.5 in
    // a field of scale 2 becomes numero 1250 and then 12.5 as a double. Dates are held as Julian
    // days. A fixed-length text is padded with blanks, so 'ab' in a CHAR(5) field reads 'ab   '.
    if (v.nulo())
        return {};
    switch (tipo.classe) {
    case TipoSql::Classe::Inteiro:
        return int(OperacoesSql::reescala(v, 0).numero);
    case TipoSql::Classe::Grande:
        return OperacoesSql::reescala(v, 0).numero;
    case TipoSql::Classe::Decimal: {
        const ValorSql n = OperacoesSql::reescala(v, tipo.escala);
        return FbDecimal { n.numero, tipo.escala }.toDouble();
    }
    case TipoSql::Classe::Data:
        return QDate::fromJulianDay(v.numero);
    default: {
        QString t = OperacoesSql::comoTexto(v);
        if (!tipo.variavel && t.size() < tipo.tamanho)
            t = t.leftJustified(tipo.tamanho, u' ');
        return t;
    }
    }
}

// One compiled join. Its key values, computed from the sources before it, are looked up in indice,
// whose columns come in the same order; each row found must then pass filtros.
struct Juncao {
    // True for LEFT: when no row is found, the walk goes on with this source null.
    bool esquerda = true;
    const TabelaMemoria *tabela = nullptr;
    std::vector<ExpressaoCompilada> chaves; // values the joined rows' columns must equal
    const IndiceJuncao *indice = nullptr;
    std::vector<ExpressaoCompilada> filtros; // the rest of the ON condition, on each row found
};

// One output row in the making. fontes are the source rows of the first row that fell in the group
// and serve to evaluate the non-summed items. chave holds the grouping values, and somas holds the
// running sums, sized by m_somas.
struct Grupo {
    std::vector<const std::vector<ValorSql> *> fontes;
    std::vector<ValorSql> chave;
    std::vector<ValorSql> somas;
};

// Keeps a reference to the query and pointers into the provider's tables, so it lives only for one
// evaluation, as in avaliaConsulta.
class Execucao {
public:
    Execucao(const ConsultaSql &c, ProvedorTabelas &provedor)
        : m_consulta(c)
    {
        // Only the journal can be the main table, and its name is compared exactly.
        if (c.tabela != u"CONDIA_TCE"_s)
            foraDoSubconjunto(u"a consulta não lê o diário CONDIA_TCE"_s);
        std::vector<const ExpressaoSql *> onde;
        conjuncoes(c.onde.get(), onde);

        // The date limit picks the read; the rows of the read all satisfy it.
        const ExpressaoSql *data = nullptr;
        // Exactly one conjunct of the form alias.DATAE <= 'text', column on the left, is allowed;
        // finding none or two refuses the query. That conjunct chooses the read.
        for (const ExpressaoSql *e : onde) {
            if (e->no == No::Compara && e->nome == u"<="_s && ehColunaDe(*e->filhos[0], c.apelido, u"DATAE"_s)
                && e->filhos[1]->no == No::Texto) {
                if (data)
                    foraDoSubconjunto(u"mais de um limite de data"_s);
                data = e;
            }
        }
        if (!data)
            foraDoSubconjunto(u"falta a condição P.DATAE <= 'dd.mm.aaaa'"_s);
        // Every row the query can count must be among the accounts read.
        const ExpressaoSql *conta = nullptr;
        QStringList contas;
        // The first conjunct that prefixosDeConta accepts becomes the account condition; any later
        // one stays an ordinary condition.
        for (const ExpressaoSql *e : onde) {
            if (auto prefixos = prefixosDeConta(*e, c.apelido)) {
                conta = e;
                contas = *prefixos;
                break;
            }
        }
        if (!conta)
            foraDoSubconjunto(u"a condição não restringe P.BALCO a contas"_s);
        // The read is asked for by date and prefixes and must then cover every admitted prefix. If
        // it does not, the query is refused, naming the prefixes the read does hold.
        m_diario = &provedor.diario(OperacoesSql::textoComoData(data->filhos[1]->nome), contas);
        if (!m_diario->cobre(contas))
            foraDoSubconjunto(u"a condição não restringe P.BALCO às contas lidas (%1)"_s.arg(
                m_diario->prefixos.join(u", "_s)));

        // Source 0 is always the journal and source k + 1 is the k-th join; levels and fonteMaxima
        // below use these indexes.
        m_fontes.push_back({ c.apelido, &m_diario->tabela });
        for (const auto &j : c.juncoes)
            m_fontes.push_back({ j.apelido, &provedor.tabela(j.tabela) });
        // Duplicate aliases are refused, since a qualified column must name exactly one source.
        for (size_t i = 0; i < m_fontes.size(); ++i) {
            for (size_t k = 0; k < i; ++k) {
                if (m_fontes[k].apelido == m_fontes[i].apelido)
                    foraDoSubconjunto(u"apelido %1 repetido"_s.arg(m_fontes[i].apelido));
            }
        }
        // Joins are compiled before the conditions, so m_juncoes is complete when marcaConversoes
        // reads it.
        compilaJuncoes(provedor);

        // The account condition sees only the journal (one visible source). percorre tests it once
        // per account range, not once per row.
        m_conta.emplace(*conta, m_fontes, 1, &provedor);

        m_contas = contas;
        m_condicoes.resize(m_fontes.size());
        // The conjuncts are walked in written order to note whether a journal-only condition that
        // converts a text comes before the date limit. The date and account conjuncts themselves
        // are not compiled again.
        bool antesDaData = true;
        for (const ExpressaoSql *e : onde) {
            if (e == data)
                antesDaData = false;
            if (e == data || e == conta)
                continue;
            ExpressaoCompilada ec(*e, m_fontes, int(m_fontes.size()), &provedor);
            // A condition goes to the level of the last source it reads, so it is tested as soon
            // as those rows are bound. A condition on P and the second join lands at level 2; one
            // that reads no source lands at level 0.
            const size_t nivel = size_t(qMax(0, ec.fonteMaxima()));
            if (antesDaData && nivel == 0 && ec.converte())
                m_converteAntesDaData = true;
            m_condicoes[nivel].push_back(std::move(ec));
        }
        compilaSelecao(provedor);
        marcaConversoes();
    }

    ResultadoMemoria executa(ProvedorTabelas &provedor)
    {
        percorre(*m_diario);
        // The rows the date leaves out that the server still tests, when a condition may fail on
        // them: only the conversions count there, nothing is summed. Rows past the date only when
        // a condition on the journal row that reads a text as a number comes before the date's:
        // the server tests the journal row's conditions in the order written, before the joins.
        if (converte()) {
            // When the provider cannot give the out-of-period rows a conversion check needs, the
            // query is refused.
            const DiarioMemoria *semData = provedor.semData(*m_diario);
            const DiarioMemoria *depois
                = m_converteAntesDaData ? provedor.depoisDoLimite(*m_diario, m_contas) : nullptr;
            if (!semData || (m_converteAntesDaData && !depois))
                foraDoSubconjunto(u"sem as linhas fora do período para conferir as conversões"_s);
            // While m_soConfere is set, percorre starts every row in check-only mode, so these
            // rows reach no group.
            m_soConfere = true;
            percorre(*semData);
            if (depois)
                percorre(*depois);
            m_soConfere = false;
        }
        // Without GROUP BY, a query with sums gives one row even when no row was aggregated. With
        // grouping, no rows means no output rows.
        if (m_grupo.empty() && m_grupos.empty()) {
            Grupo g; // a query with sums and no grouping gives one row, even over no rows
            g.fontes.assign(m_fontes.size(), nullptr);
            g.somas.resize(size_t(m_somas));
            m_grupos.push_back(std::move(g));
        }
        return resultado();
    }

private:
    void percorre(const DiarioMemoria &diario)
    {
        LinhaAvaliada linha;
        linha.fontes.assign(m_fontes.size(), nullptr);
        const auto &linhas = diario.tabela.linhas;
        // Each porConta entry is a range [inicio, fim) of journal rows. The account condition is
        // evaluated on the range's first row, and its answer stands for every row in the range;
        // false and unknown both skip the range.
        for (const auto &[inicio, fim] : diario.porConta) {
            linha.fontes[0] = &linhas[size_t(inicio)];
            if (m_conta->verdade(linha) != Logico::Verdadeiro)
                continue;
            for (int i = inicio; i < fim; ++i) {
                linha.fontes[0] = &linhas[size_t(i)];
                expande(linha, 0, m_soConfere);
            }
        }
    }

    // For each level, whether a condition past it (of the WHERE or of a later join) may read a
    // text as a number.
    void marcaConversoes()
    {
        m_converteAlem.assign(m_condicoes.size(), false);
        bool alem = false;
        // Walks the levels from last to first, so alem holds what lies past a level when it is
        // stored there. With two joins, level 2 gets false; level 1 gets level 2's conditions and
        // the second join's keys and filters; level 0 gets all of those plus level 1's conditions
        // and the first join's. nivel-- > 0 counts down to 0 without the unsigned index wrapping.
        for (size_t nivel = m_condicoes.size(); nivel-- > 0;) {
            m_converteAlem[nivel] = alem;
            for (const ExpressaoCompilada &c : m_condicoes[nivel])
                alem = alem || c.converte();
            if (nivel > 0) {
                const Juncao &j = m_juncoes[nivel - 1];
                for (const auto *lista : { &j.filtros, &j.chaves }) {
                    for (const ExpressaoCompilada &c : *lista)
                        alem = alem || c.converte();
                }
            }
        }
    }

    // Whether a condition (of the WHERE or of a join) may read a text as a number.
    bool converte() const
    {
        // Counts every compiled condition and every join key or filter; the account condition is
        // not included.
        for (const auto &nivel : m_condicoes) {
            for (const ExpressaoCompilada &c : nivel) {
                if (c.converte())
                    return true;
            }
        }
        for (const Juncao &j : m_juncoes) {
            for (const ExpressaoCompilada &c : j.filtros) {
                if (c.converte())
                    return true;
            }
            for (const ExpressaoCompilada &c : j.chaves) {
                if (c.converte())
                    return true;
            }
        }
        return false;
    }

    void compilaJuncoes(ProvedorTabelas &provedor)
    {
        for (size_t k = 0; k < m_consulta.juncoes.size(); ++k) {
            const auto &j = m_consulta.juncoes[k];
            // The join's own source index. Its ON condition compiles with fonte + 1 sources
            // visible, so it can read the journal, the earlier joins and this join, but not later
            // joins.
            const int fonte = int(k) + 1;
            Juncao jc;
            jc.esquerda = j.esquerda;
            jc.tabela = m_fontes[size_t(fonte)].tabela;
            std::vector<const ExpressaoSql *> partes;
            conjuncoes(j.condicao.get(), partes);
            std::vector<int> colunas;
            for (const ExpressaoSql *e : partes) {
                // "column of the joined table = what came before it", of one kind on both sides,
                // finds the rows through an index; anything else is tested on each row found.
                int lado = -1;
                // An "=" qualifies only when one operand is a column qualified by this join's
                // alias; an unqualified column does not count. The left side is tried first, so
                // when both sides are columns of this table, the comparison ends up a filter.
                for (int s = 0; e->no == No::Compara && e->nome == u"="_s && s < 2 && lado < 0; ++s) {
                    const ExpressaoSql &col = *e->filhos[size_t(s)];
                    if (col.no == No::Coluna && col.qualificador == j.apelido)
                        lado = s;
                }
                if (lado >= 0) {
                    const ExpressaoCompilada coluna(*e->filhos[size_t(lado)], m_fontes, fonte + 1, &provedor);
                    ExpressaoCompilada valor(*e->filhos[size_t(1 - lado)], m_fontes, fonte + 1, &provedor);
                    // The other side must read only earlier sources. In ON J.A = P.B AND J.C > 0,
                    // P.B becomes the key for column A and J.C > 0 a filter. Key and column must
                    // agree on being numeric and on being a date, since the lookup compares their
                    // key texts.
                    if (valor.fonteMaxima() < fonte) {
                        const bool numCol = coluna.tipo().numerico(), numVal = valor.tipo().numerico();
                        if (numCol != numVal
                            || (coluna.tipo().classe == TipoSql::Classe::Data)
                                != (valor.tipo().classe == TipoSql::Classe::Data))
                            foraDoSubconjunto(u"junção com %1 entre tipos diferentes"_s.arg(j.tabela));
                        colunas.push_back(coluna.coluna());
                        jc.chaves.push_back(std::move(valor));
                        continue;
                    }
                }
                jc.filtros.emplace_back(*e, m_fontes, fonte + 1, &provedor);
            }
            // At least one indexed equality is required; a join with only filters is refused.
            if (colunas.empty())
                foraDoSubconjunto(u"junção com %1 sem igualdade de coluna dela"_s.arg(j.tabela));
            // The provider supplies the index for these columns, in the same order as the keys.
            jc.indice = &provedor.indice(*jc.tabela, colunas);
            m_juncoes.push_back(std::move(jc));
        }
    }

    void compilaSelecao(ProvedorTabelas &provedor)
    {
        const int visiveis = int(m_fontes.size());
        for (const auto &item : m_consulta.itens) {
            // m_somas is handed to each item's compilation, and its final value sizes every
            // group's sums.
            m_itens.emplace_back(*item.expressao, m_fontes, visiveis, &provedor, &m_somas);
            if (m_itens.back().tipo().classe == TipoSql::Classe::Outro)
                foraDoSubconjunto(u"condição na lista de colunas"_s);
        }
        const bool agregada = std::any_of(m_consulta.itens.begin(), m_consulta.itens.end(),
            [](const auto &i) { return i.expressao->temAgregado(); });
        if (m_consulta.grupo.empty() && !agregada)
            foraDoSubconjunto(u"consulta sem GROUP BY nem SUM (a leitura juntou as linhas iguais)"_s);

        QStringList canonicasGrupo;
        for (const auto &k : m_consulta.grupo) {
            const ExpressaoSql *e = k.expressao.get();
            // GROUP BY 2 stands for the second select item's expression.
            if (k.ordinal > 0) {
                if (k.ordinal > int(m_consulta.itens.size()))
                    foraDoSubconjunto(u"GROUP BY %1 além das colunas"_s.arg(k.ordinal));
                e = m_consulta.itens[size_t(k.ordinal - 1)].expressao.get();
            }
            if (e->temAgregado())
                foraDoSubconjunto(u"SUM no GROUP BY"_s);
            canonicasGrupo << e->canonica();
            m_grupo.emplace_back(*e, m_fontes, visiveis, &provedor);
        }
        // Outside SUM, a select item must be a grouping or built of groupings.
        for (const auto &item : m_consulta.itens) {
            // An item equal to a grouping passes as it is. Otherwise every column it reads outside
            // SUM must itself be a grouping: with GROUP BY P.BALCO, SUBSTRING(P.BALCO FROM 1 FOR
            // 3) passes and P.CODRE does not. The matching is by canonical text.
            if (canonicasGrupo.contains(item.expressao->canonica()))
                continue;
            QStringList colunas;
            colunasDe(*item.expressao, colunas, true);
            for (const QString &col : colunas) {
                if (!canonicasGrupo.contains(col))
                    foraDoSubconjunto(u"coluna %1 fora do GROUP BY"_s.arg(col));
            }
        }
        // Each ORDER key becomes a select item index, taken from an ordinal or from the first item
        // with the same canonical form. Failing that it becomes a grouping index, and anything
        // else is refused.
        for (const auto &k : m_consulta.ordem) {
            Ordem o;
            o.descendente = k.descendente;
            if (k.ordinal > 0) {
                if (k.ordinal > int(m_consulta.itens.size()))
                    foraDoSubconjunto(u"ORDER BY %1 além das colunas"_s.arg(k.ordinal));
                o.item = k.ordinal - 1;
            } else {
                const QString canonica = k.expressao->canonica();
                for (size_t i = 0; i < m_consulta.itens.size() && o.item < 0; ++i) {
                    if (m_consulta.itens[i].expressao->canonica() == canonica)
                        o.item = int(i);
                }
                if (o.item < 0)
                    o.grupo = int(canonicasGrupo.indexOf(canonica));
                if (o.item < 0 && o.grupo < 0)
                    foraDoSubconjunto(u"ORDER BY de expressão que não está na lista de colunas"_s);
            }
            m_ordem.push_back(o);
        }
    }

    // Whether every condition holds, from `passou` on. Once one fails (or from the start, when
    // `passou` is false), the others that read a text as a number are still evaluated: the server
    // may test them first, and a text it cannot read fails the query there.
    static bool todas(
        const std::vector<ExpressaoCompilada> &condicoes, const LinhaAvaliada &linha, bool passou)
    {
        for (const ExpressaoCompilada &c : condicoes) {
            // With conditions [a, b, c] where a fails, b and c are then evaluated only if they
            // convert, and their results are ignored.
            if (!passou) {
                if (c.converte())
                    c.verdade(linha);
            } else if (c.verdade(linha) != Logico::Verdadeiro) {
                passou = false;
            }
        }
        return passou;
    }

    // The conditions of one level; when `soConfere` the row is already out, and only their
    // conversions are checked.
    bool passa(const LinhaAvaliada &linha, size_t nivel, bool soConfere) const
    {
        return todas(m_condicoes[nivel], linha, !soConfere);
    }

    // A row the conditions of one level reject still goes through the joins when a later
    // condition reads a text as a number: the server may test that one first.
    void expande(LinhaAvaliada &linha, size_t nivel, bool soConfere)
    {
        if (!passa(linha, nivel, soConfere)) {
            // A rejected row goes on only in check-only mode, and only when something past this
            // level converts; otherwise the branch ends here.
            if (!m_converteAlem[nivel])
                return;
            soConfere = true;
        }
        // Past the last join the row is complete, and it counts only when nothing on its way
        // rejected it.
        if (nivel == m_juncoes.size()) {
            if (!soConfere)
                agrega(linha);
            return;
        }
        const Juncao &j = m_juncoes[nivel];
        QString chave;
        bool nula = false;
        // The key is the parts' key texts, each ended by \x1f, so ("A", "BC") and ("AB", "C") give
        // different keys. An empty part skips the lookup, so no row is found.
        for (const auto &parteDaChave : j.chaves) {
            const QString parte = chaveDeValor(parteDaChave.valor(linha));
            nula = nula || parte.isEmpty();
            chave += parte + u'\x1f';
        }
        const std::vector<int> *achados = nullptr;
        if (!nula) {
            const auto it = j.indice->find(chave);
            if (it != j.indice->end())
                achados = &it->second;
        }
        bool algum = false;
        if (achados) {
            for (int r : *achados) {
                linha.fontes[nivel + 1] = &j.tabela->linhas[size_t(r)];
                if (!todas(j.filtros, linha, true)) // the rest of the ON condition
                    continue;
                algum = true;
                expande(linha, nivel + 1, soConfere);
            }
        }
        // For a left join, when no row is found or none passes the filters, the walk continues
        // once with this source null.
        if (!algum && j.esquerda) {
            linha.fontes[nivel + 1] = nullptr;
            expande(linha, nivel + 1, soConfere);
        }
        // Clears the slot so that a later path does not see the row left by this one.
        linha.fontes[nivel + 1] = nullptr;
    }

    void agrega(const LinhaAvaliada &linha)
    {
        std::vector<ValorSql> valores;
        QString chave;
        for (const ExpressaoCompilada &g : m_grupo) {
            valores.push_back(g.valor(linha));
            chave += chaveDeValor(valores.back()) + u'\x1f';
        }
        // The group key joins the grouping values' key texts the same way as the join keys.
        // try_emplace gives the existing group's index, or records the next index for a new group.
        auto [it, novo] = m_indiceGrupos.try_emplace(chave, int(m_grupos.size()));
        if (novo) {
            Grupo g;
            g.fontes = linha.fontes;
            g.chave = std::move(valores);
            g.somas.resize(size_t(m_somas));
            m_grupos.push_back(std::move(g));
        } else {
            // Texts that differ only by trailing blanks fall in one group, and which of them the
            // server shows for it depends on how its sort met the rows.
            const Grupo &existente = m_grupos[size_t(it->second)];
            for (size_t i = 0; i < valores.size(); ++i) {
                if (valores[i].tipo == ValorSql::Tipo::Texto && valores[i].texto != existente.chave[i].texto)
                    foraDoSubconjunto(u"grupo de textos que diferem só por brancos ao fim (\"%1\")"_s.arg(
                        valores[i].texto));
            }
        }
        Grupo &g = m_grupos[size_t(it->second)];
        // Each item updates the group's sum slots from this row.
        for (const ExpressaoCompilada &item : m_itens)
            item.acumula(linha, g.somas);
    }

    ResultadoMemoria resultado()
    {
        struct Saida {
            std::vector<ValorSql> valores;
            const Grupo *grupo;
        };
        std::vector<Saida> saidas;
        saidas.reserve(m_grupos.size());
        // Each group is evaluated with the sources of its first row for the plain items and with
        // its own slots for the sums.
        for (const Grupo &g : m_grupos) {
            LinhaAvaliada linha;
            linha.fontes = g.fontes;
            linha.somas = &g.somas;
            Saida s { {}, &g };
            for (const ExpressaoCompilada &item : m_itens)
                s.valores.push_back(item.valor(linha));
            saidas.push_back(std::move(s));
        }
        auto comparaGrupos = [](const Grupo &a, const Grupo &b) {
            for (size_t i = 0; i < a.chave.size(); ++i) {
                if (const int c = OperacoesSql::comparaParaOrdenar(a.chave[i], b.chave[i]))
                    return c;
            }
            return 0;
        };
        // A stable sort by the ORDER keys, each one flipped when descending. Ties, and every pair
        // when there is no ORDER BY, fall back to the grouping values in ascending order, so the
        // output does not depend on the order in which groups were met.
        std::stable_sort(saidas.begin(), saidas.end(), [&](const Saida &a, const Saida &b) {
            for (const Ordem &o : m_ordem) {
                const ValorSql &va
                    = o.item >= 0 ? a.valores[size_t(o.item)] : a.grupo->chave[size_t(o.grupo)];
                const ValorSql &vb
                    = o.item >= 0 ? b.valores[size_t(o.item)] : b.grupo->chave[size_t(o.grupo)];
                if (int c = OperacoesSql::comparaParaOrdenar(va, vb))
                    return o.descendente ? c > 0 : c < 0;
            }
            return comparaGrupos(*a.grupo, *b.grupo) < 0;
        });

        ResultadoMemoria r;
        QSet<QString> usados;
        for (size_t i = 0; i < m_itens.size(); ++i) {
            const QString base = m_consulta.itens[i].apelido.isEmpty() ? m_itens[i].nomePadrao()
                                                                       : m_consulta.itens[i].apelido;
            QString nome = base;
            // Names that repeat regardless of case get a numbered suffix: three items named SOMA
            // come out as SOMA, SOMA_1 and SOMA_2.
            for (int n = 1; usados.contains(nome.toUpper()); ++n)
                nome = u"%1_%2"_s.arg(base).arg(n);
            usados.insert(nome.toUpper());
            r.campos.push_back(m_itens[i].tipo().campo(nome));
        }
        r.linhas.reserve(saidas.size());
        for (const Saida &s : saidas) {
            std::vector<QVariant> linha;
            linha.reserve(s.valores.size());
            for (size_t i = 0; i < s.valores.size(); ++i)
                linha.push_back(paraCampo(s.valores[i], m_itens[i].tipo()));
            r.linhas.push_back(std::move(linha));
        }
        return r;
    }

    // Exactly one of item and grupo is set by compilaSelecao; the other stays -1.
    struct Ordem {
        int item = -1;
        int grupo = -1;
        bool descendente = false;
    };

    const ConsultaSql &m_consulta;
    const DiarioMemoria *m_diario = nullptr;
    std::vector<ExpressaoCompilada::Fonte> m_fontes;
    std::vector<Juncao> m_juncoes;
    // Built once the sources are known, and reads only the journal.
    std::optional<ExpressaoCompilada> m_conta;
    std::vector<std::vector<ExpressaoCompilada>> m_condicoes; // by the last source they read
    std::vector<ExpressaoCompilada> m_itens;
    std::vector<ExpressaoCompilada> m_grupo;
    std::vector<Ordem> m_ordem;
    int m_somas = 0;
    bool m_soConfere = false; // the rows the date leaves out: conversions only
    bool m_converteAntesDaData = false;
    QStringList m_contas; // the accounts the query's condition admits
    // Indexed by level and filled by marcaConversoes.
    std::vector<bool> m_converteAlem;
    std::vector<Grupo> m_grupos;
    // Maps a group key text to its index in m_grupos, which keeps the groups in creation order.
    std::unordered_map<QString, int> m_indiceGrupos;
};

} // namespace

ResultadoMemoria avaliaConsulta(const ConsultaSql &consulta, ProvedorTabelas &provedor)
{
    // Most refusals happen while Execucao is built, before any row is read. The missing
    // out-of-period rows and groups of texts that differ only by trailing blanks are refused
    // during the walk.
    return Execucao(consulta, provedor).executa(provedor);
}

std::optional<ResultadoMemoria> tentaAvaliar(const QString &sql, ProvedorTabelas &provedor, QString *motivo)
{
    // Only EnsinoError is caught: a refused query gives nullopt and, when motivo is given, the
    // reason. Any other exception propagates.
    try {
        return avaliaConsulta(analisaConsulta(sql), provedor);
    } catch (const EnsinoError &e) {
        if (motivo)
            *motivo = e.message();
        return std::nullopt;
    }
}
