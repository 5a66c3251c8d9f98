#pragma once

#include "FonteConsultas.h"
#include "SqlClientDataSet.h"

class FbDatabase;
class FbTransaction;

// The reference path: every statement query runs on the database as written, inside the
// computation's transaction when one is given.
class FonteConsultasSql : public FonteConsultas {
public:
    explicit FonteConsultasSql(FbDatabase &conexao, FbTransaction *transacao = nullptr);

    ClientDataSet &abre(const QString &sql) override;
    int comandosExecutados() const override { return m_cdsClasse.statementCount(); }

private:
    SqlClientDataSet m_cdsClasse;
};
