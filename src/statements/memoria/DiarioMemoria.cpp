/*
 * Orders the journal rows by account and records one contiguous row range per account.
 */
#include "DiarioMemoria.h"

#include "OperacoesSql.h"

#include <algorithm>

void DiarioMemoria::indexaContas(int colunaConta)
{
    auto &linhas = tabela.linhas;
    const size_t c = size_t(colunaConta);
    std::stable_sort(linhas.begin(), linhas.end(),
        [c](const auto &a, const auto &b) { return OperacoesSql::comparaParaOrdenar(a[c], b[c]) < 0; });
    porConta.clear();
    for (size_t i = 0; i < linhas.size();) {
        size_t j = i + 1;
        // A run ends when type or text changes. Accounts A, A, B give the ranges [0,2) and [2,3).
        while (j < linhas.size() && linhas[j][c].tipo == linhas[i][c].tipo
            && linhas[j][c].texto == linhas[i][c].texto)
            ++j;
        porConta.emplace_back(int(i), int(j));
        i = j;
    }
}
