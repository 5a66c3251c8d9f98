#pragma once

#include "DiarioMemoria.h"
#include "ResultadoConferencia.h"
#include "ValorSql.h"

#include <array>
#include <memory>
#include <optional>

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
    ContaBancariaPendente,
    DepoisDoFim,
    kRegrasLancamento
};

// A set of checks, one bit each.
using Regras = unsigned;
constexpr Regras kTodasAsRegras = (1u << kRegrasLancamento) - 1;
constexpr Regras regra(RegraLancamento r)
{
    return 1u << r;
}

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

// One journal row, or several merged that agree on every column a check reads, as the checks
// see it. A null text is SQL's null.
struct Lancamento {
    using Texto = std::optional<QString>;
    Texto balco, codre, fongrupo, cdfuncao, cdsubfuncao, cdcatec;
    ValorSql fichaDes, pkemp;
    Texto conta, contaXml, dvContaXml;
    bool depoisDoFim = false;
};

// The journal checks, written once: the database read of the journal and the read in memory
// both hand their rows to it. The registers it looks rows up in (budget lines, commitments,
// revenue names, bank accounts) are read whole through `tabelas`, once.
class RegrasDoDiario {
public:
    RegrasDoDiario(LeituraMemoria &tabelas, ApuracaoLancamentos &apuracao);
    ~RegrasDoDiario();

    // Tests a row (standing for `linhas` journal rows of `centavos` in all) against the checks
    // in `quais`, tallying what fails; `listar` are the journal rows to list for it.
    void confere(const Lancamento &l, qint64 linhas, qint64 centavos,
        const std::vector<LancamentoDiario> &listar, Regras quais = kTodasAsRegras);

private:
    class Cadastros;
    std::unique_ptr<Cadastros> m_cadastros;
    ApuracaoLancamentos &m_apuracao;
};

// The checks over the computation's journal read in memory, and one narrow read of what it
// does not hold (other accounts, the days after the period's end in its month, the bank-account
// columns). False, having found nothing, when the read lacks accounts the checks need.
bool verificaEmMemoria(
    LeituraMemoria &leitura, FbTransaction &snapshot, const QDate &fim, ApuracaoLancamentos &apuracao);

} // namespace Conferencia
