#pragma once

#include "CalculoPeriodo.h"
#include "ClientDataSet.h"
#include "DefinicaoQuadro.h"
#include "PrintPresenter.h"
#include "TdmNewLog.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Tdm;

// The print module of one statement, made from its definition: the posting check, the period
// parameters, the emptying of the result datasets and the generator run, all inside one read
// snapshot of the database of the main data module it is given.
class TdmBase {
public:
    TdmBase(const DefinicaoQuadro &definicao, Tdm &modulo);
    ~TdmBase();
    TdmBase(const TdmBase &) = delete;
    TdmBase &operator=(const TdmBase &) = delete;

    // On a refusal imprime leaves the message in MsgErro and the name of the window control to
    // focus in ComponenteFocus.
    QString MsgErro;
    QString ComponenteFocus;
    void LimparMsgs();

    int grUnidIndex = 0; // 0: R$1, 1: R$1000 (written by the window before each print)
    QString KOLV_EMPRESA; // the client's company ("select empresa from cadcli"), read on creation
    QString Ano; // exercise year handed to the generator; the window fills it from anoDoCliente

    QString OpcaoQuadro2 = QStringLiteral("O"); // the Quadro 2 forecast option of the computation

    using Estrategia = EstrategiaCalculo;
    Estrategia estrategia = Estrategia::Sql;
    // The strategy the program computes with: key ESTRATEGIA of section ENSINOMERUVA of the
    // configuration file, "sql" for the query-by-query reference; memory when it is not set.
    static Estrategia estrategiaConfigurada();

    const DefinicaoQuadro &definicao() const { return m_definicao; }
    // The main data module the statement is computed on: its reports read the client there.
    Tdm &modulo() const { return m_modulo; }

    // The exercise year of the database the module is on: MEXER of the client record when it
    // holds a year (four digits, blanks around them ignored); otherwise key Ano of section KOLV
    // of the configuration that chose this database (the one the module was opened through,
    // or the program's own when it names the same file). Empty when neither holds a year: the
    // period check then refuses every computation.
    static QString anoDoCliente(Tdm &modulo);

    void setPresenter(PrintPresenter *presenter) { m_presenter = presenter; }

    // Returns false when the period is refused (MsgErro, ComponenteFocus filled). An invalid
    // date is refused before any SQL runs. Database errors propagate as EnsinoError.
    bool imprime(const QString &dataIniText, const QString &dataFimText, const QDate &dataIniDate,
        const QDate &dataFimDate);

    // Several statements of one period in one computation (one check, one snapshot, one read),
    // with the period, unit, strategy and option of the first. Nothing is shown: the caller
    // shows or writes the results. `aoCalcular` hears the index of each statement before it
    // is computed; `cancelado` is asked before every query; `aoLer` is CalculoPeriodo::aoLer.
    enum class ResultadoLote { Feito, Recusado, Cancelado };
    static ResultadoLote imprimeLote(const QList<TdmBase *> &quadros, const QString &dataIniText,
        const QString &dataFimText, const QDate &dataIniDate, const QDate &dataFimDate,
        const std::function<void(int)> &aoCalcular = {}, const std::function<bool()> &cancelado = {},
        const std::function<void(LeituraMemoria &)> &aoLer = {});

    // The header text of the last successful print: "Período: <ini>  até  <fim>".
    QString periodo() const { return m_periodo; }
    // The unit label: "R$ 1000" or "R$ 1".
    QString unidade() const;
    // Statement queries the last computation sent to the database (the benchmarks report it).
    int comandosDoCalculo() const { return m_comandos; }

    // The result datasets in the order the report reads them.
    QList<ClientDataSet *> resultDataSets() const;
    // One of them by name ("cdsQ5C"); throws EnsinoError for a name the statement has not.
    ClientDataSet &dataSet(const QString &nome) const;

    // The posting check's refusal text (three lines joined by carriage returns).
    static QString mensagemPeriodoNaoLancado() { return CalculoPeriodo::mensagemPeriodoNaoLancado(); }

    // The suite's audit log, bound to the main connection; this program writes no entries.
    TdmNewLog Log;

private:
    CalculoPeriodo calculoPeriodo() const;
    void esvaziaResultados();

    const DefinicaoQuadro &m_definicao;
    Tdm &m_modulo;
    std::vector<std::unique_ptr<ClientDataSet>> m_dataSets;
    PrintPresenter m_nullPresenter;
    PrintPresenter *m_presenter = &m_nullPresenter;
    QString m_periodo;
    int m_comandos = 0;
};
