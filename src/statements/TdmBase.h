#pragma once

#include "PrintPresenter.h"
#include "TEnsinoParametros.h"
#include "TdmNewLog.h"

#include <QDate>
#include <QList>
#include <QString>

class ClientDataSet;

// The print core shared by every statement module: the posting check, the period parameters,
// the emptying of the result datasets and the generator run, all inside one read snapshot of
// the database. Needs the main data module `dm` connected.
class TdmBase
{
public:
    TdmBase();
    virtual ~TdmBase();
    TdmBase(const TdmBase &) = delete;
    TdmBase &operator=(const TdmBase &) = delete;

    // Message fields: on a refusal imprime leaves the message in MsgErro and the name of the
    // window control to focus in ComponenteFocus.
    QString MsgSucesso;
    QString MsgErro;
    QString MsgPergunta;
    QString ComponenteFocus;
    QString ComponenteClick;
    QString TabFocus;
    QString TabFocus2;
    void LimparMsgs();

    int grUnidIndex = 0;  // 0: R$1, 1: R$1000 (written by the window before each print)
    QString KOLV_EMPRESA; // the client's company ("select empresa from cadcli"), read on creation
    QString Ano;          // exercise year handed to the generator; the window fills it from MEXER

    // Reads MEXER of the client record (the exercise year).
    static QString anoDoCliente();

    void setPresenter(PrintPresenter *presenter) { m_presenter = presenter; }

    // Returns false when the period is refused (MsgErro, ComponenteFocus filled). An invalid
    // date is refused before any SQL runs. Database errors propagate as EnsinoError.
    bool imprime(const QString &dataIniText, const QString &dataFimText, const QDate &dataIniDate,
                 const QDate &dataFimDate);

    // The header text of the last successful print: "Período: <ini>  até  <fim>".
    QString periodo() const { return m_periodo; }
    // The unit label: "R$ 1000" or "R$ 1".
    QString unidade() const;

    // The result datasets in the order the report reads them.
    virtual QList<ClientDataSet *> resultDataSets() = 0;

    // The refusal text (three lines joined by carriage returns).
    static QString mensagemPeriodoNaoLancado();

    // The suite's audit log, bound to the main connection; this program writes no entries.
    TdmNewLog _Log;

protected:
    // Sets the period parameters of the module's generator.
    virtual void defineParametros(const PeriodoParametros &parametros) = 0;
    // Runs the generator operations into the result datasets.
    virtual void geraQuadro() = 0;
    // After the generator: ordering or filtering the report needs. Runs inside the snapshot.
    virtual void depoisDeGerar() {}
    // Database writes the statement needs before computing, committed on their own before the
    // read snapshot starts (Quadro 1 rebuilds RECTAB.CODRENUMERO). So a print never runs inside
    // a snapshot someone else holds: that one is read-only.
    virtual void atualizaBase() {}
    // Whether the wait window goes up before the posting check rather than after it.
    virtual bool aguardeAntesDoTeste() const { return false; }

private:
    PrintPresenter m_nullPresenter;
    PrintPresenter *m_presenter = &m_nullPresenter;
    QString m_periodo;
};
