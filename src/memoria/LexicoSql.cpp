/*
 * Turns a statement query into tokens in one left-to-right pass, where the first character of each
 * token decides its kind: word, number, quoted text or name, or symbol. Blanks only separate
 * tokens, and anything else stops the pass with an EnsinoError that quotes where it happened.
 */
#include "LexicoSql.h"

#include "EnsinoError.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void falha(const QString &sql, qsizetype posicao, const QString &motivo)
{
    // The position is shown counting from 1, and the excerpt starts up to 20 characters before the
    // fault and runs for 60.
    throw EnsinoError(u"Consulta não reconhecida pelo cálculo em memória (%1, posição %2): %3"_s.arg(motivo)
                          .arg(posicao + 1)
                          .arg(sql.mid(qMax<qsizetype>(0, posicao - 20), 60)));
}

bool comecaPalavra(QChar c)
{
    // Digits may continue a word (see the loop below) but never start one, so "a1" is a word and
    // "1a" is a malformed number.
    return c.isLetter() || c == u'_' || c == u'$';
}

} // namespace

std::vector<TokenSql> separaTokens(const QString &sql)
{
    std::vector<TokenSql> tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        TokenSql t;
        t.posicao = i;
        if (comecaPalavra(c)) {
            qsizetype j = i;
            while (j < n && (comecaPalavra(sql.at(j)) || sql.at(j).isDigit()))
                ++j;
            t.tipo = TokenSql::Tipo::Palavra;
            t.texto = sql.mid(i, j - i).toUpper();
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && sql.at(j).isDigit())
                ++j;
            // At most one decimal point and no exponent, so "12.50" is one token, while "1e5"
            // stops at the "e" and the check below rejects it.
            if (j < n && sql.at(j) == u'.') {
                ++j;
                while (j < n && sql.at(j).isDigit())
                    ++j;
            }
            if (j < n && comecaPalavra(sql.at(j)))
                falha(sql, j, u"número mal formado"_s);
            t.tipo = TokenSql::Tipo::Numero;
            t.texto = sql.mid(i, j - i);
            i = j;
        } else if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            QString valor;
            for (;;) {
                if (j >= n)
                    falha(sql, i, c == u'\'' ? u"texto sem fim"_s : u"nome sem fim"_s);
                if (sql.at(j) == c) {
                    // A doubled delimiter stands for one inside the value, so 'it''s' gives it's;
                    // the closing delimiter is skipped by i = j + 1.
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        valor += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                valor += sql.at(j++);
            }
            t.tipo = c == u'\'' ? TokenSql::Tipo::Texto : TokenSql::Tipo::NomeCitado;
            t.texto = valor;
            i = j + 1;
        } else {
            static const QStringList duplos { u"<>"_s, u"!="_s, u"<="_s, u">="_s, u"||"_s };
            const QString dois = sql.mid(i, 2);
            t.tipo = TokenSql::Tipo::Simbolo;
            // Two-character operators are tried first, so "<=" is not split in two; "!=" and "<>"
            // give the same token.
            if (duplos.contains(dois)) {
                t.texto = dois == u"!="_s ? u"<>"_s : dois;
                i += 2;
            } else if (QStringView(u"(),.=<>+-*/").contains(c)) {
                t.texto = c;
                ++i;
            } else {
                falha(sql, i, u"caractere inesperado '%1'"_s.arg(c));
            }
        }
        tokens.push_back(std::move(t));
    }
    // Every result ends with a Fim token at the text's length, even for empty or all-blank input.
    TokenSql fim;
    fim.posicao = n;
    tokens.push_back(fim);
    return tokens;
}
