#pragma once

#include "ExpressaoSql.h"

#include <QString>
#include <memory>
#include <vector>

// A parsed statement query: SELECT items FROM table alias [LEFT] JOIN ... WHERE ... GROUP BY ...
// ORDER BY ...
struct ConsultaSql {
    struct Item {
        std::unique_ptr<ExpressaoSql> expressao;
        QString apelido; // as the result names it: quoted names keep their case
    };
    struct Juncao {
        QString tabela;
        QString apelido;
        bool esquerda = true; // LEFT [OUTER] JOIN; otherwise an inner join
        std::unique_ptr<ExpressaoSql> condicao;
    };
    struct Chave {
        std::unique_ptr<ExpressaoSql> expressao; // null when an ordinal is given
        int ordinal = 0; // 1-based select item
        bool descendente = false;
    };

    std::vector<Item> itens;
    QString tabela;
    QString apelido;
    std::vector<Juncao> juncoes;
    std::unique_ptr<ExpressaoSql> onde; // may be null
    std::vector<Chave> grupo;
    std::vector<Chave> ordem;
};
