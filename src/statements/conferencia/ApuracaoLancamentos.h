#pragma once

#include "ResultadoConferencia.h"

#include <array>

class FbTransaction;
class LeituraMemoria;

namespace Conferencia {

// The journal checks, in the order they print.
enum RegraLancamento : int {
    ForaDasSecoes,
    SemCategoriaOuModalidade,
    SemCadastro,
    NaoNumericos,
    ReceitaSemNome,
    DepoisDoFim,
    kRegrasLancamento
};

// The code a check's rows show: the revenue code, else the expense category.
bool mostraReceita(int regra);

// What the journal checks found, whichever way the rows were read: per check the rows and
// their amount, and the rows to list, handed over in any order.
class ApuracaoLancamentos {
public:
    void conta(int regra, qint64 linhas, qint64 centavos);
    void lista(int regra, LinhaDiario linha);
    // Each check with its figures and verdict; the rows listed are the first by id.
    void conclui(QList<Verificacao> &saida);

private:
    std::array<qint64, kRegrasLancamento> m_linhas {};
    std::array<qint64, kRegrasLancamento> m_centavos {};
    std::array<QList<LinhaDiario>, kRegrasLancamento> m_listadas;
};

// The checks over the computation's journal read in memory, and one narrow read of the rows it
// leaves out (other accounts, and the days after the period's end in its month). False, having
// found nothing, when the read keeps no row detail or lacks accounts the checks need.
bool verificaEmMemoria(
    LeituraMemoria &leitura, FbTransaction &snapshot, const QDate &fim, ApuracaoLancamentos &apuracao);

} // namespace Conferencia
