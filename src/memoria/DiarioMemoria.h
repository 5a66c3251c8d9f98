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
// One journal row as the period check lists it.
struct LancamentoDiario {
    qint64 id = 0;
    QDate data;
    qint64 centavos = 0; // debit less credit, nulls as zero
};

// What one merged row stands for: how many journal rows, their amount, and the first of them
// by id.
struct GrupoDiario {
    qint64 linhas = 0;
    qint64 centavos = 0;
    std::vector<LancamentoDiario> primeiros; // at most the number asked, in no order

    void acrescenta(const LancamentoDiario &l, int quantos);
};

struct DiarioMemoria {
    TabelaMemoria tabela;
    QDate limite;
    QStringList prefixos;
    qint64 linhasLidas = 0; // rows the database sent
    std::vector<std::pair<int, int>> porConta; // [first, end) row ranges of one account each

    // Kept only when asked: column `colunaGrupo` of each row numbers its entry in `grupos`. Its
    // name is no SQL identifier, so no query reads it.
    static constexpr const char16_t *kColunaGrupo = u"#GRUPO";
    // Kept only when the read keeps the posting month: the row's month (yyyymm) and the number
    // of its combination of the kept columns, the same in every month. Not SQL identifiers
    // either.
    static constexpr const char16_t *kColunaMes = u"#MES";
    static constexpr const char16_t *kColunaCombinacao = u"#COMBINACAO";
    int colunaGrupo = -1;
    std::vector<GrupoDiario> grupos;

    // Whether every account starting with one of `contas` is among the accounts read.
    bool cobre(const QStringList &contas) const;

    // Sorts the rows by account and builds porConta; `colunaConta` is the index of BALCO.
    void indexaContas(int colunaConta);
};
