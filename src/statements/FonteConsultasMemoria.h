#pragma once

#include "FonteConsultas.h"
#include "FonteConsultasSql.h"
#include "LeituraMemoria.h"
#include "ResultadoDataSet.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>

class FbTransaction;
struct ResultadoMemoria;

// Answers a computation's statement queries from memory: on the first query it reads, in the
// computation's snapshot transaction, the journal rows up to the period's end whose account
// starts with one of the statements' account prefixes, merged per distinct combination of the
// columns the statements read with their amounts summed exactly; then each lookup table a
// query joins, once. Every query text is then evaluated over those rows with the database's
// semantics, and a text asked again is answered from the first answer.
//
// A query the evaluation cannot be sure to answer as the database would (another shape of SQL,
// an account outside the prefixes, a text the database might fail to read as a number) is sent
// to the database as written, in the same snapshot, and the log says which and why: the answer
// is the database's, or its error.
//
// Wiring: one object per computation, beside the read-only snapshot transaction the
// computation runs in, e.g.
//
//     FbTransaction snapshot(db, FbTransaction::Isolation::SnapshotReadOnly);
//     FonteConsultasMemoria fonte(snapshot, fim);   // fim: the period's end date (DataFim)
class FonteConsultasMemoria : public FonteConsultas {
public:
    FonteConsultasMemoria(
        FbTransaction &transacao, const QDate &dataFim, QStringList prefixosConta = prefixosDosQuadros());
    ~FonteConsultasMemoria() override;

    ClientDataSet &abre(const QString &sql) override;
    int comandosExecutados() const override
    {
        return m_leitura.comandosExecutados() + m_banco.comandosExecutados();
    }
    LeituraMemoria *leituraMemoria() override { return &m_leitura; }

    // Rows the database sent for the reads so far.
    qint64 linhasLidas() const { return m_leitura.linhasLidas(); }
    // The query texts the evaluation refused, which the database answered.
    const QSet<QString> &recusadas() const { return m_recusadas; }

    // The account prefixes (P.BALCO) the ten statements' queries read.
    static QStringList prefixosDosQuadros();

private:
    LeituraMemoria m_leitura;
    FonteConsultasSql m_banco;
    QDate m_dataFim;
    QHash<QString, std::shared_ptr<const ResultadoMemoria>> m_respostas;
    QSet<QString> m_recusadas;
    ResultadoDataSet m_resultado;
};
