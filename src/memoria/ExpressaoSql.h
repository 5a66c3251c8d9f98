#pragma once

#include <QString>
#include <memory>
#include <vector>

struct ConsultaSql;

// A node of a parsed expression of a statement query.
struct ExpressaoSql {
    enum class No {
        Coluna, // qualificador.nome (qualificador may be empty)
        Texto, // 'literal'
        Numero, // 123 or 12.50: numero scaled by escala
        Nulo, // NULL
        E, // filhos[0] AND filhos[1]
        Ou, // filhos[0] OR filhos[1]
        Nao, // NOT filhos[0]
        Compara, // filhos[0] operador filhos[1]
        Like, // filhos[0] [NOT] LIKE filhos[1]
        Comeca, // filhos[0] [NOT] STARTING WITH filhos[1]
        Em, // filhos[0] [NOT] IN (filhos[1..])
        EhNulo, // filhos[0] IS [NOT] NULL
        Existe, // EXISTS (subconsulta)
        Tamanho, // CHAR_LENGTH(filhos[0])
        Coalesce, // COALESCE(filhos...)
        Substring, // SUBSTRING(filhos[0] FROM filhos[1] [FOR filhos[2]])
        Cast, // CAST(filhos[0] AS tipoCast)
        Concatena, // filhos[0] || filhos[1]
        Soma, // filhos[0] + filhos[1]
        Subtrai, // filhos[0] - filhos[1]
        Multiplica, // filhos[0] * filhos[1]
        Negativo, // -filhos[0]
        Sum // SUM(filhos[0])
    };

    No no = No::Nulo;
    QString qualificador; // Coluna
    QString nome; // Coluna: the column; Texto: the value; Numero: as written; Compara: the operator
    qint64 numero = 0; // Numero
    int escala = 0; // Numero
    bool negado = false; // Like, Comeca, Em, EhNulo
    QString tipoCast; // Cast: INTEGER, SMALLINT, BIGINT, NUMERIC, DECIMAL, VARCHAR, CHAR, DATE
    int precisao = 0; // Cast: NUMERIC precision, or text length
    int escalaCast = 0; // Cast: NUMERIC scale
    std::vector<std::unique_ptr<ExpressaoSql>> filhos;
    std::shared_ptr<const ConsultaSql> subconsulta; // Existe: SELECT ... FROM one table WHERE ...

    // A text that two equal expressions share (GROUP BY and ORDER BY find select items by it).
    QString canonica() const;
    // Whether a SUM occurs in it.
    bool temAgregado() const;
};
