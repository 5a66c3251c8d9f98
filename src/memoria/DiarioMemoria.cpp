/*
 * Keeps the tallies behind each merged journal row and the account index: acrescenta counts one
 * journal row into a group, adds its amount and keeps its first rows by id, and indexaContas sorts
 * the rows by account and records one row range per account.
 */
#include "DiarioMemoria.h"

#include "OperacoesSql.h"
#include "PrimeirosPorId.h"

#include <algorithm>

void GrupoDiario::acrescenta(const LancamentoDiario &l, int quantos)
{
    ++linhas;
    centavos += l.centavos;
    guardaPrimeirosPorId(primeiros, l, quantos);
}

bool DiarioMemoria::cobre(const QStringList &contas) const
{
    // An empty list is covered; an account is covered when it starts with some prefix that was
    // read.
    return std::all_of(contas.begin(), contas.end(), [this](const QString &c) {
        return std::any_of(
            prefixos.begin(), prefixos.end(), [&c](const QString &p) { return c.startsWith(p); });
    });
}

void DiarioMemoria::indexaContas(int colunaConta)
{
    auto &linhas = tabela.linhas;
    const size_t c = size_t(colunaConta);
    std::stable_sort(linhas.begin(), linhas.end(),
        [c](const auto &a, const auto &b) { return OperacoesSql::comparaParaOrdenar(a[c], b[c]) < 0; });
    porConta.clear();
    for (size_t i = 0; i < linhas.size();) {
        size_t j = i + 1;
        // Rows of one account are adjacent after the sort. Example: sorted accounts A, A, B give
        // the ranges (0,2) and (2,3).
        while (j < linhas.size() && linhas[j][c].tipo == linhas[i][c].tipo
            && linhas[j][c].texto == linhas[i][c].texto)
            ++j;
        porConta.emplace_back(int(i), int(j));
        i = j;
    }
}
