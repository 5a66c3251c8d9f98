#pragma once

#include <QString>
#include <vector>

// One token of a statement query.
struct TokenSql {
    enum class Tipo { Palavra, NomeCitado, Texto, Numero, Simbolo, Fim };
    Tipo tipo = Tipo::Fim;
    QString texto; // a word in capitals, a quoted name as written, a literal's value, a symbol
    qsizetype posicao = 0;
};

// Splits a query into tokens: words (upper-cased), "quoted names", 'texts' ('' inside is one
// quote), numbers and the operators the queries use. Throws EnsinoError on anything else.
std::vector<TokenSql> separaTokens(const QString &sql);
