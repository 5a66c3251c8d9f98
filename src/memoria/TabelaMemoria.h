#pragma once

#include "TipoSql.h"
#include "ValorSql.h"

#include <QString>
#include <vector>

// A table read once into memory: its columns with their declared types, and its rows.
struct TabelaMemoria {
    struct Coluna {
        QString nome;
        TipoSql tipo;
        bool somada = false; // holds partial sums of rows merged by the read: usable only inside SUM
    };

    QString nome;
    std::vector<Coluna> colunas;
    std::vector<std::vector<ValorSql>> linhas;

    int indiceColuna(const QString &coluna) const
    {
        for (size_t i = 0; i < colunas.size(); ++i) {
            if (colunas[i].nome == coluna)
                return int(i);
        }
        return -1;
    }
};
