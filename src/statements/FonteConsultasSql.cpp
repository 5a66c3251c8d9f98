/*
 * Runs each statement query on the database through one dataset, reopened per query.
 */
#include "FonteConsultasSql.h"

using namespace Qt::StringLiterals;

FonteConsultasSql::FonteConsultasSql(FbDatabase &conexao, FbTransaction *transacao)
    : m_cdsClasse(conexao, u"cdsClasse"_s)
{
    m_cdsClasse.setTransaction(transacao);
}

ClientDataSet &FonteConsultasSql::abre(const QString &sql)
{
    // Closing first lets the same dataset take the new command text.
    m_cdsClasse.close();
    m_cdsClasse.setCommandText(sql);
    m_cdsClasse.open();
    m_cdsClasse.first();
    return m_cdsClasse;
}
