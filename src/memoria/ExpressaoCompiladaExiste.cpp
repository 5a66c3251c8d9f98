/*
 * Compiles and evaluates an EXISTS over one table supplied by the ProvedorTabelas.
 * compilaSubconsulta splits the subquery's WHERE into its AND-ed parts. Each equality between a
 * column of the looked-up table and an expression of the outer row becomes an index key. Every
 * other part is compiled as a per-row condition over the outer sources plus the table's own row.
 * existe builds the key from the outer row, looks the rows up in the index and tests the
 * conditions on each row found.
 */
#include "ConsultaSql.h"
#include "EnsinoError.h"
#include "ExpressaoCompilada.h"
#include "ProvedorTabelas.h"

// EXISTS over one lookup table: the rows an index finds by the equalities of its condition,
// tested against the rest of it.

using namespace Qt::StringLiterals;
using No = ExpressaoSql::No;

// Defaulted here, where Subconsulta is a complete type, so the unique_ptr holding it can be
// destroyed and moved.
ExpressaoCompilada::~ExpressaoCompilada() = default;
ExpressaoCompilada::ExpressaoCompilada(ExpressaoCompilada &&) noexcept = default;
ExpressaoCompilada &ExpressaoCompilada::operator=(ExpressaoCompilada &&) noexcept = default;

void ExpressaoCompilada::compilaSubconsulta(
    const ExpressaoSql &e, const std::vector<Fonte> &fontes, int fontesVisiveis, ProvedorTabelas *provedor)
{
    const ConsultaSql &c = *e.subconsulta;
    // Without a provider there is no table to look in, so an EXISTS compiled outside a query is
    // refused.
    if (!provedor)
        throw EnsinoError(
            u"Consulta fora do que o cálculo em memória sabe avaliar: EXISTS fora de uma consulta."_s);
    m_sub = std::make_unique<Subconsulta>();
    Subconsulta &sub = *m_sub;
    sub.tabela = &provedor->tabela(c.tabela);
    // The subquery's row takes the slot right after the visible outer sources; sources past
    // fontesVisiveis are left out of comTabela, so no part can read them.
    sub.fonte = fontesVisiveis;
    std::vector<Fonte> comTabela(fontes.begin(), fontes.begin() + fontesVisiveis);
    comTabela.push_back({ c.apelido, sub.tabela });
    std::vector<const ExpressaoSql *> partes;
    // Flattens nested ANDs into their operands, left to right. A null WHERE leaves partes empty,
    // so the index is built on no columns and every row of the table shares the one key made of no
    // parts.
    const std::function<void(const ExpressaoSql *)> conjuncoes = [&](const ExpressaoSql *x) {
        if (x && x->no == No::E) {
            conjuncoes(x->filhos[0].get());
            conjuncoes(x->filhos[1].get());
        } else if (x) {
            partes.push_back(x);
        }
    };
    conjuncoes(c.onde.get());
    std::vector<int> colunas;
    for (const ExpressaoSql *x : partes) {
        // "column of its table = expression of the outer row", of one kind on both sides, finds
        // the rows through an index; anything else is tested on each row found.
        if (x->no == No::Compara && x->nome == u"="_s) {
            // Finds which side, if either, names a column qualified by the subquery's alias; the
            // left side wins when both do.
            int lado = -1;
            for (int s = 0; s < 2 && lado < 0; ++s) {
                const ExpressaoSql &col = *x->filhos[size_t(s)];
                if (col.no == No::Coluna && col.qualificador == c.apelido)
                    lado = s;
            }
            if (lado >= 0) {
                ExpressaoCompilada coluna(*x->filhos[size_t(lado)], comTabela, fontesVisiveis + 1, provedor);
                ExpressaoCompilada valor(
                    *x->filhos[size_t(1 - lado)], comTabela, fontesVisiveis + 1, provedor);
                // Kept as a key only if the other side reads no source from the subquery's slot on
                // (so it can be computed before the lookup), the side really compiled to a column
                // of that table, and both sides have the same type class; an integer column
                // against a text expression, for instance, stays a condition.
                if (valor.fonteMaxima() < sub.fonte && coluna.ehColuna() && coluna.fonte() == sub.fonte
                    && coluna.tipo().classe == valor.tipo().classe) {
                    colunas.push_back(coluna.coluna());
                    sub.chaves.push_back(std::move(valor));
                    continue;
                }
            }
        }
        // Any other part, including an equality that failed those tests, is evaluated on each
        // found row.
        sub.condicoes.emplace_back(*x, comTabela, fontesVisiveis + 1, provedor);
    }
    // Key columns are in the order their equalities appear, the same order in which existe joins
    // the values of sub.chaves.
    sub.indice = &provedor->indice(*sub.tabela, colunas);
    for (const auto &k : sub.chaves) {
        m_fonteMaxima = qMax(m_fonteMaxima, k.fonteMaxima());
        m_converte = m_converte || k.converte();
    }
    for (const auto &k : sub.condicoes) {
        // Conditions also read the subquery's own row, which is no outer source, so their reach is
        // capped at the last outer index; the EXISTS as a whole depends only on outer rows.
        m_fonteMaxima = qMax(m_fonteMaxima, qMin(k.fonteMaxima(), sub.fonte - 1));
        m_converte = m_converte || k.converte();
    }
}

bool ExpressaoCompilada::existe(const LinhaAvaliada &linha) const
{
    const Subconsulta &sub = *m_sub;
    QString chave;
    for (const ExpressaoCompilada &k : sub.chaves) {
        // Each part is made as LeituraMemoria::indice made the index's parts; an empty part is a
        // null, and the index holds no row with a null key column, so a null value finds nothing.
        const QString parte = chaveDeValor(k.valor(linha));
        if (parte.isEmpty())
            return false; // null equals nothing
        chave += parte + u'\x1f';
    }
    const auto achados = sub.indice->find(chave);
    if (achados == sub.indice->end())
        return false;
    LinhaAvaliada comLinha;
    // The outer sources up to the subquery's slot, then one slot that is pointed at each found row
    // in turn.
    comLinha.fontes.assign(linha.fontes.begin(), linha.fontes.begin() + sub.fonte);
    comLinha.fontes.push_back(nullptr);
    bool achou = false;
    for (int r : achados->second) {
        comLinha.fontes.back() = &sub.tabela->linhas[size_t(r)];
        bool passa = true;
        for (const ExpressaoCompilada &c : sub.condicoes) {
            // Once a condition fails, the later ones still run for their conversions only, so a
            // text the server would fail to read raises the same error whatever the order of the
            // conditions.
            if (!passa) {
                c.confereConversoes(comLinha);
            } else if (c.verdade(comLinha) != Logico::Verdadeiro) {
                passa = false;
            }
        }
        achou = achou || passa;
        // Stops at the first match unless some part converts; then every found row is still
        // checked, so a conversion failure on a later row surfaces as it would on the server.
        if (achou && !m_converte)
            break;
    }
    return achou;
}
