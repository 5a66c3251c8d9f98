/*
 * Turns one SELECT text into a ConsultaSql by recursive descent over the tokens of separaTokens,
 * and throws EnsinoError at the first thing outside the accepted subset, giving the reason, the
 * position and an excerpt. Analisador keeps the token list and a cursor, m_pos. eh and ehSimbolo
 * test the current token, aceita and aceitaSimbolo consume it when it matches, and exige and
 * exigeSimbolo fail when it does not. Expressions descend from OR through AND, NOT, predicates, +
 * and -, *, sign and || down to primaries, so each method's loop binds tighter than its caller's.
 * analisaConsulta builds a parser for one call and returns its result.
 */
#include "AnalisadorSql.h"

#include "EnsinoError.h"
#include "LexicoSql.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

using Ptr = std::unique_ptr<ExpressaoSql>;
using No = ExpressaoSql::No;

// Lives for one parse. m_pos only moves forward and nothing rewinds it, so each token is read
// once.
class Analisador {
public:
    explicit Analisador(const QString &sql)
        : m_sql(sql)
        , m_tokens(separaTokens(sql))
    {
    }

    // The whole text must be one query. A token left unread is refused here as text after the end:
    // a RIGHT JOIN that the join loop stops at, or the second "=" in "a = b = c", since a
    // predicate takes only one comparison.
    ConsultaSql consulta()
    {
        ConsultaSql c = selecao();
        if (atual().tipo != TokenSql::Tipo::Fim)
            falha(u"texto depois do fim da consulta"_s);
        return c;
    }

private:
    ConsultaSql selecao()
    {
        ConsultaSql c;
        exige(u"SELECT"_s);
        // SELECT * and the heads that limit or deduplicate rows are refused up front, before any
        // item is read.
        if (eh(u"DISTINCT"_s) || eh(u"FIRST"_s) || eh(u"SKIP"_s) || ehSimbolo(u"*"_s))
            falha(u"forma de SELECT não suportada"_s);
        do {
            ConsultaSql::Item item;
            item.expressao = expressao();
            // An alias is taken after AS, or when the next token is a quoted name or a word not in
            // reservada. In "SELECT P.BALCO CONTA FROM ..." CONTA becomes the alias, while FROM
            // ends the item.
            if (aceita(u"AS"_s))
                item.apelido = nome();
            else if (atual().tipo == TokenSql::Tipo::NomeCitado || (ehPalavraLivre()))
                item.apelido = nome();
            c.itens.push_back(std::move(item));
        } while (aceitaSimbolo(u","_s));
        exige(u"FROM"_s);
        c.tabela = nome();
        // Without an alias, the table's own name serves as its alias, so a column can be qualified
        // by it.
        c.apelido = apelidoOpcional(c.tabela);
        // Each pass reads one join. LEFT [OUTER] JOIN leaves j.esquerda at its default, and INNER
        // JOIN and bare JOIN set it false. Any other word ends the loop, so RIGHT, FULL or CROSS
        // fall through to the end-of-text check in consulta.
        for (;;) {
            ConsultaSql::Juncao j;
            if (aceita(u"LEFT"_s)) {
                aceita(u"OUTER"_s);
                exige(u"JOIN"_s);
            } else if (aceita(u"INNER"_s)) {
                exige(u"JOIN"_s);
                j.esquerda = false;
            } else if (aceita(u"JOIN"_s)) {
                j.esquerda = false;
            } else {
                break;
            }
            j.tabela = nome();
            j.apelido = apelidoOpcional(j.tabela);
            exige(u"ON"_s);
            j.condicao = expressao();
            c.juncoes.push_back(std::move(j));
        }
        if (aceita(u"WHERE"_s))
            c.onde = expressao();
        if (aceita(u"GROUP"_s)) {
            exige(u"BY"_s);
            // GROUP BY keys take no ASC or DESC, hence chaves(false).
            c.grupo = chaves(false);
        }
        // These words are checked only here, after any GROUP BY. Elsewhere they are reserved, so
        // they end whatever was being read, and consulta refuses what remains.
        if (eh(u"HAVING"_s) || eh(u"UNION"_s) || eh(u"PLAN"_s) || eh(u"ROWS"_s))
            falha(u"cláusula não suportada"_s);
        if (aceita(u"ORDER"_s)) {
            exige(u"BY"_s);
            c.ordem = chaves(true);
        }
        return c;
    }

    const TokenSql &atual() const { return m_tokens[m_pos]; }
    bool eh(const QString &palavra) const
    {
        return atual().tipo == TokenSql::Tipo::Palavra && atual().texto == palavra;
    }
    bool ehSimbolo(const QString &s) const
    {
        return atual().tipo == TokenSql::Tipo::Simbolo && atual().texto == s;
    }
    // Compares texts exactly, so a keyword matches only in the spelling the tokens carry.
    bool aceita(const QString &palavra)
    {
        if (!eh(palavra))
            return false;
        ++m_pos;
        return true;
    }
    bool aceitaSimbolo(const QString &s)
    {
        if (!ehSimbolo(s))
            return false;
        ++m_pos;
        return true;
    }
    void exige(const QString &palavra)
    {
        if (!aceita(palavra))
            falha(u"esperava %1"_s.arg(palavra));
    }
    void exigeSimbolo(const QString &s)
    {
        if (!aceitaSimbolo(s))
            falha(u"esperava \"%1\""_s.arg(s));
    }

    // Reports the 1-based position of the current token and up to 70 characters of the query
    // starting 30 before it. For a token at index 100 the message says position 101 and shows
    // characters 70 to 139; near the start the excerpt begins at 0.
    [[noreturn]] void falha(const QString &motivo) const
    {
        const qsizetype p = atual().posicao;
        throw EnsinoError(
            u"Consulta fora do que o cálculo em memória sabe avaliar (%1, posição %2): ...%3..."_s.arg(motivo)
                .arg(p + 1)
                .arg(m_sql.mid(qMax<qsizetype>(0, p - 30), 70)));
    }

    // Words that can never be an alias: ehPalavraLivre refuses them, and primaria rejects them as
    // out of place.
    static bool reservada(const QString &p)
    {
        static const QSet<QString> r { u"FROM"_s, u"WHERE"_s, u"GROUP"_s, u"ORDER"_s, u"LEFT"_s, u"INNER"_s,
            u"JOIN"_s, u"ON"_s, u"AND"_s, u"OR"_s, u"NOT"_s, u"AS"_s, u"BY"_s, u"HAVING"_s, u"UNION"_s,
            u"OUTER"_s, u"RIGHT"_s, u"FULL"_s, u"CROSS"_s, u"PLAN"_s, u"ROWS"_s, u"LIKE"_s, u"IN"_s, u"IS"_s,
            u"STARTING"_s, u"ASC"_s, u"DESC"_s, u"ASCENDING"_s, u"DESCENDING"_s, u"NULLS"_s, u"EXISTS"_s,
            u"SELECT"_s };
        return r.contains(p);
    }
    bool ehPalavraLivre() const
    {
        return atual().tipo == TokenSql::Tipo::Palavra && !reservada(atual().texto);
    }

    // Accepts a plain word or a quoted name as an identifier, reserved words included; only the
    // alias paths check reservada first.
    QString nome()
    {
        if (atual().tipo != TokenSql::Tipo::Palavra && atual().tipo != TokenSql::Tipo::NomeCitado)
            falha(u"esperava um nome"_s);
        return m_tokens[m_pos++].texto;
    }

    // Same alias rule as for select items, used after the FROM table and after each joined table.
    QString apelidoOpcional(const QString &tabela)
    {
        if (aceita(u"AS"_s) || ehPalavraLivre() || atual().tipo == TokenSql::Tipo::NomeCitado)
            return nome();
        return tabela;
    }

    std::vector<ConsultaSql::Chave> chaves(bool ordem)
    {
        std::vector<ConsultaSql::Chave> lista;
        do {
            ConsultaSql::Chave k;
            // A key is a 1-based column position when the token is a number without a point, like
            // the 2 in "ORDER BY 2 DESC"; "2.0" is read as an expression instead. Position 0 is
            // refused.
            if (atual().tipo == TokenSql::Tipo::Numero && !atual().texto.contains(u'.')) {
                k.ordinal = m_tokens[m_pos++].texto.toInt();
                if (k.ordinal < 1)
                    falha(u"posição de coluna inválida"_s);
            } else {
                k.expressao = expressao();
            }
            // For ORDER BY, ASC, ASCENDING, DESC or DESCENDING may follow; asking for NULLS
            // placement or a COLLATE is refused.
            if (ordem) {
                if (aceita(u"DESC"_s) || aceita(u"DESCENDING"_s))
                    k.descendente = true;
                else if (!aceita(u"ASC"_s))
                    aceita(u"ASCENDING"_s);
                if (eh(u"NULLS"_s) || eh(u"COLLATE"_s))
                    falha(u"ordenação não suportada"_s);
            }
            lista.push_back(std::move(k));
        } while (aceitaSimbolo(u","_s));
        return lista;
    }

    // Builds a node with its children in argument order and skips empty ones, so no(No::Nao, x)
    // has one child and no(No::Existe) has none.
    static Ptr no(No tipo, Ptr a = {}, Ptr b = {})
    {
        auto e = std::make_unique<ExpressaoSql>();
        e->no = tipo;
        if (a)
            e->filhos.push_back(std::move(a));
        if (b)
            e->filhos.push_back(std::move(b));
        return e;
    }

    // Left-associative: a OR b OR c becomes Ou(Ou(a, b), c). conjuncao does the same for AND,
    // which keeps conditions in written order when they are later flattened.
    Ptr expressao()
    {
        Ptr e = conjuncao();
        while (aceita(u"OR"_s))
            e = no(No::Ou, std::move(e), conjuncao());
        return e;
    }

    Ptr conjuncao()
    {
        Ptr e = negacao();
        while (aceita(u"AND"_s))
            e = no(No::E, std::move(e), negacao());
        return e;
    }

    // NOT recurses, so NOT NOT x nests two Nao nodes. It binds looser than a predicate: NOT a = b
    // negates the whole comparison.
    Ptr negacao()
    {
        if (aceita(u"NOT"_s))
            return no(No::Nao, negacao());
        return predicado();
    }

    Ptr predicado()
    {
        // EXISTS over one lookup table, correlated by equalities: the rule a names table answers by.
        if (aceita(u"EXISTS"_s)) {
            exigeSimbolo(u"("_s);
            // The subquery goes through selecao itself, so it obeys every SELECT rule but needs no
            // end of text. Only its joins, grouping and ordering are refused here.
            auto sub = std::make_shared<ConsultaSql>(selecao());
            exigeSimbolo(u")"_s);
            if (!sub->juncoes.empty() || !sub->grupo.empty() || !sub->ordem.empty())
                falha(u"EXISTS com junção, GROUP BY ou ORDER BY"_s);
            auto e = no(No::Existe);
            e->subconsulta = std::move(sub);
            return e;
        }
        // At most one operator follows the left operand: a comparison, IS [NOT] NULL, or a LIKE,
        // STARTING [WITH] or IN list that may be negated.
        Ptr e = aditiva();
        static const QSet<QString> comparacoes { u"="_s, u"<>"_s, u"<"_s, u"<="_s, u">"_s, u">="_s };
        if (atual().tipo == TokenSql::Tipo::Simbolo && comparacoes.contains(atual().texto)) {
            auto c = no(No::Compara, std::move(e));
            // The operator text is kept in nome. The right operand is additive, so "a = b + 1"
            // compares a with the sum.
            c->nome = m_tokens[m_pos++].texto;
            if (eh(u"ANY"_s) || eh(u"ALL"_s) || eh(u"SOME"_s))
                falha(u"comparação com subconsulta"_s);
            c->filhos.push_back(aditiva());
            return c;
        }
        if (aceita(u"IS"_s)) {
            auto c = no(No::EhNulo, std::move(e));
            c->negado = aceita(u"NOT"_s);
            exige(u"NULL"_s);
            return c;
        }
        // A NOT here can only belong to LIKE, STARTING or IN. A NOT before anything else is
        // refused below, and so are BETWEEN, CONTAINING and SIMILAR.
        const bool negado = aceita(u"NOT"_s);
        if (aceita(u"LIKE"_s)) {
            auto c = no(No::Like, std::move(e), aditiva());
            c->negado = negado;
            if (eh(u"ESCAPE"_s))
                falha(u"LIKE com ESCAPE"_s);
            return c;
        }
        if (aceita(u"STARTING"_s)) {
            aceita(u"WITH"_s);
            auto c = no(No::Comeca, std::move(e), aditiva());
            c->negado = negado;
            return c;
        }
        if (aceita(u"IN"_s)) {
            auto c = no(No::Em, std::move(e));
            c->negado = negado;
            exigeSimbolo(u"("_s);
            if (eh(u"SELECT"_s))
                falha(u"IN com subconsulta"_s);
            // Takes at least one value. The node's first child is the tested operand and the rest
            // are the listed values, so "x IN (1, 2)" has three children.
            do
                c->filhos.push_back(aditiva());
            while (aceitaSimbolo(u","_s));
            exigeSimbolo(u")"_s);
            return c;
        }
        if (negado || eh(u"BETWEEN"_s) || eh(u"CONTAINING"_s) || eh(u"SIMILAR"_s))
            falha(u"predicado não suportado"_s);
        return e;
    }

    Ptr aditiva()
    {
        Ptr e = multiplicativa();
        for (;;) {
            if (aceitaSimbolo(u"+"_s))
                e = no(No::Soma, std::move(e), multiplicativa());
            else if (aceitaSimbolo(u"-"_s))
                e = no(No::Subtrai, std::move(e), multiplicativa());
            else
                return e;
        }
    }

    Ptr multiplicativa()
    {
        Ptr e = unaria();
        for (;;) {
            // Only * is supported. / is refused here by name rather than left to be refused as
            // trailing text.
            if (aceitaSimbolo(u"*"_s))
                e = no(No::Multiplica, std::move(e), unaria());
            else if (ehSimbolo(u"/"_s))
                falha(u"divisão não suportada"_s);
            else
                return e;
        }
    }

    // A sign applies to a whole concatenation: "||" binds tighter than any other operator.
    Ptr unaria()
    {
        if (aceitaSimbolo(u"-"_s))
            return no(No::Negativo, unaria());
        aceitaSimbolo(u"+"_s);
        return concatenacao();
    }

    Ptr concatenacao()
    {
        Ptr e = primaria();
        while (aceitaSimbolo(u"||"_s))
            e = no(No::Concatena, std::move(e), primaria());
        return e;
    }

    Ptr primaria()
    {
        const TokenSql t = atual();
        // Keeps the literal text in nome and its digits as an integer with a scale: "12.50" gives
        // numero 1250 and escala 2, and "7" gives 7 and 0. More than 18 digits is refused, which
        // keeps the value within qint64.
        if (t.tipo == TokenSql::Tipo::Numero) {
            ++m_pos;
            auto e = no(No::Numero);
            e->nome = t.texto;
            const qsizetype ponto = t.texto.indexOf(u'.');
            const QString digitos = QString(t.texto).remove(u'.');
            if (digitos.size() > 18)
                falha(u"número longo demais"_s);
            e->numero = digitos.toLongLong();
            e->escala = ponto < 0 ? 0 : int(t.texto.size() - ponto - 1);
            return e;
        }
        if (t.tipo == TokenSql::Tipo::Texto) {
            ++m_pos;
            auto e = no(No::Texto);
            e->nome = t.texto;
            return e;
        }
        if (aceitaSimbolo(u"("_s)) {
            if (eh(u"SELECT"_s))
                falha(u"subconsulta"_s);
            Ptr e = expressao();
            exigeSimbolo(u")"_s);
            return e;
        }
        if (t.tipo == TokenSql::Tipo::Palavra) {
            if (aceita(u"NULL"_s))
                return no(No::Nulo);
            if (t.texto == u"COALESCE"_s || t.texto == u"SUM"_s || t.texto == u"SUBSTRING"_s
                || t.texto == u"CAST"_s || t.texto == u"CHAR_LENGTH"_s || t.texto == u"CHARACTER_LENGTH"_s) {
                ++m_pos;
                return funcao(t.texto);
            }
            // Looks one token ahead. A word directly followed by "(" that is not one of the
            // functions above is refused as an unknown function rather than read as a column.
            if (m_tokens[m_pos + 1].tipo == TokenSql::Tipo::Simbolo && m_tokens[m_pos + 1].texto == u"("_s)
                falha(u"função %1 não suportada"_s.arg(t.texto));
            if (reservada(t.texto))
                falha(u"palavra %1 fora de lugar"_s.arg(t.texto));
        }
        // A column, optionally qualified: "P.BALCO" gives qualificador P and nome BALCO, and a
        // bare name leaves qualificador empty.
        if (t.tipo == TokenSql::Tipo::Palavra || t.tipo == TokenSql::Tipo::NomeCitado) {
            auto e = no(No::Coluna);
            e->nome = nome();
            if (aceitaSimbolo(u"."_s)) {
                e->qualificador = e->nome;
                e->nome = nome();
            }
            return e;
        }
        // falha never returns, so this path needs no value.
        falha(u"expressão esperada"_s);
    }

    Ptr funcao(const QString &nomeFuncao)
    {
        exigeSimbolo(u"("_s);
        Ptr e;
        // COALESCE takes full expressions as arguments and needs at least two of them.
        if (nomeFuncao == u"COALESCE"_s) {
            e = no(No::Coalesce);
            do
                e->filhos.push_back(expressao());
            while (aceitaSimbolo(u","_s));
            if (e->filhos.size() < 2)
                falha(u"COALESCE com um só argumento"_s);
        } else if (nomeFuncao == u"CHAR_LENGTH"_s || nomeFuncao == u"CHARACTER_LENGTH"_s) {
            e = no(No::Tamanho, expressao());
        } else if (nomeFuncao == u"SUM"_s) {
            if (eh(u"DISTINCT"_s) || eh(u"ALL"_s))
                falha(u"SUM com DISTINCT ou ALL"_s);
            e = no(No::Sum, expressao());
        } else if (nomeFuncao == u"SUBSTRING"_s) {
            // SUBSTRING keeps up to three children: the text, the start after FROM, and the length
            // after FOR when one is given.
            e = no(No::Substring, expressao());
            exige(u"FROM"_s);
            e->filhos.push_back(expressao());
            if (aceita(u"FOR"_s))
                e->filhos.push_back(expressao());
            if (eh(u"SIMILAR"_s))
                falha(u"SUBSTRING SIMILAR"_s);
        } else {
            // CAST accepts only the listed type names and spells INT as INTEGER. Without "(p[,
            // s])", NUMERIC and DECIMAL take precision 9 and CHAR and VARCHAR take length 1.
            // "NUMERIC(15, 2)" gives precisao 15 and escalaCast 2, while "NUMERIC(19)" and
            // "DECIMAL(5, 6)" are refused.
            e = no(No::Cast, expressao());
            exige(u"AS"_s);
            e->tipoCast = nome();
            static const QSet<QString> tipos { u"INTEGER"_s, u"INT"_s, u"SMALLINT"_s, u"BIGINT"_s,
                u"NUMERIC"_s, u"DECIMAL"_s, u"VARCHAR"_s, u"CHAR"_s, u"DATE"_s };
            if (!tipos.contains(e->tipoCast))
                falha(u"CAST para %1"_s.arg(e->tipoCast));
            if (e->tipoCast == u"INT"_s)
                e->tipoCast = u"INTEGER"_s;
            if (aceitaSimbolo(u"("_s)) {
                e->precisao = inteiro();
                if (aceitaSimbolo(u","_s))
                    e->escalaCast = inteiro();
                exigeSimbolo(u")"_s);
            } else if (e->tipoCast == u"NUMERIC"_s || e->tipoCast == u"DECIMAL"_s) {
                e->precisao = 9;
            } else if (e->tipoCast == u"CHAR"_s || e->tipoCast == u"VARCHAR"_s) {
                e->precisao = 1;
            }
            if (e->precisao > 18 || e->escalaCast > e->precisao)
                falha(u"precisão de CAST fora do suportado"_s);
        }
        // Closes the function call for every branch above.
        exigeSimbolo(u")"_s);
        return e;
    }

    int inteiro()
    {
        if (atual().tipo != TokenSql::Tipo::Numero || atual().texto.contains(u'.'))
            falha(u"esperava um inteiro"_s);
        return m_tokens[m_pos++].texto.toInt();
    }

    // Refers to the caller's text and reads it only to quote it in falha, so the parser must not
    // outlive it; in analisaConsulta it lives for one call.
    const QString &m_sql;
    std::vector<TokenSql> m_tokens;
    size_t m_pos = 0;
};

} // namespace

// Each call parses afresh; nothing is kept between queries.
ConsultaSql analisaConsulta(const QString &sql)
{
    return Analisador(sql).consulta();
}
