#pragma once

#include "TabelaMemoria.h"

#include <QDate>
#include <QStringList>
#include <utility>
#include <vector>

// The journal rows of one read: those dated up to `limite` whose account starts with one of
// `prefixos`, merged per distinct combination of the kept columns, their amounts summed
// exactly (the DEBIT and CREDI columns hold the sums; a sum of nulls only stays null).
// Rows are kept in account order and indexed by account, so that a query visits only the
// accounts its condition names.
struct DiarioMemoria {
    TabelaMemoria tabela;
    QDate limite;
    QStringList prefixos;
    qint64 linhasLidas = 0; // rows the database sent
    std::vector<std::pair<int, int>> porConta; // [first, end) row ranges of one account each

    // Sorts the rows by account and builds porConta; `colunaConta` is the index of BALCO.
    void indexaContas(int colunaConta);
};
