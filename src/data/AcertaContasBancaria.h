#pragma once

#include <QString>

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
    // number of journal rows filled. Database errors propagate after the rollback.
    static int ACERTA_CONTAS_BANCARIA(Tdm &module);
};
