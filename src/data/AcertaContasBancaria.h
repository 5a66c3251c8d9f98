#pragma once

#include <QString>
#include <optional>

class Tdm;

// Fills the suite's bank-account code (CONDIA_TCE.CONTA) of imported journal rows from the
// bank-account table DESCON, matching the imported account number and check digit. The journal
// locks of every company are lifted for the work and put back afterwards.
//
// Everything runs in one transaction: other modules of the suite never see the locks lifted,
// and an error (or the process dying) leaves the journal and every lock date as they were.
class AcertaContasBancaria {
public:
    // The account number and check digit under which a DESCON row appears in the journal.
    struct ContaXml {
        QString numero;
        QString digito;
        bool operator==(const ContaXml &) const = default;
    };
    static ContaXml contaXml(const QString &conta, const QString &contaXml, const QString &dvContaXml);

    // Runs the completion through the module's cdsAux, cdsDESCON and qrAtualiza; returns the
    // number of journal rows filled. When no account matches a waiting row nothing is written
    // (the locks are not even lifted). A conflict with another program completing at the same
    // time is tried again. Database errors propagate after the rollback.
    static int ACERTA_CONTAS_BANCARIA(Tdm &module);

    // Journal rows of companies still in use that carry an imported account number without the
    // suite's code: when there are any, the completion runs before statements are computed.
    static int linhasAguardando(Tdm &module);

    // What ensino-cli runs before computing, as "Demonstrativos" does before the windows
    // compute: the completion when rows wait for it. Nothing when no row waits.
    struct Resultado {
        int completadas = 0; // rows filled (of any company)
        int restantes = 0; // rows still waiting after: no bank account matches them
    };
    static std::optional<Resultado> completaSeAguardando(Tdm &module);
    // The sentence ensino-cli writes on standard error after a completion.
    static QString descricao(const Resultado &resultado);

private:
    static int acertaNumaTransacao(Tdm &module);
};
