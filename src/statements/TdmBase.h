#pragma once

#include "CalculoPeriodo.h"
#include "ClientDataSet.h"
#include "DefinicaoQuadro.h"
#include "PrintPresenter.h"
#include "TdmNewLog.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Tdm;

// The print module of one statement, made from its definition: the posting check, the
// request, the emptying of the result datasets and the generator run, all inside one read
// snapshot of the database of the main data module it is given.
class TdmBase {
public:
    TdmBase(const DefinicaoQuadro &definicao, Tdm &modulo);
    ~TdmBase();
    TdmBase(const TdmBase &) = delete;
    TdmBase &operator=(const TdmBase &) = delete;

    // On a refusal imprime leaves the message in MsgErro and the date it is about in
    // CampoRecusado.
    QString MsgErro;
    std::optional<CampoPeriodo> CampoRecusado;
    void LimparMsgs();

    QString KOLV_EMPRESA; // the client's company ("select empresa from cadcli"), read on creation

    // The strategy the program computes with: key ESTRATEGIA of section ENSINOMERUVA of the
    // configuration file, "sql" for the query-by-query reference; memory when it is not set.
    static EstrategiaCalculo estrategiaConfigurada();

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

    // Returns false when the period is refused (MsgErro, CampoRecusado filled). An invalid
    // date is refused before any SQL runs. Database errors propagate as EnsinoError.
    bool imprime(const PedidoCalculo &pedido);

    // Several statements of one request in one computation (one check, one snapshot, one
    // read). Nothing is shown: the caller shows or writes the results; a refusal is left in the
    // first module. `aoCalcular` hears the index of each statement before it is computed;
    // `cancelado` is asked before every query; `aoLer` is CalculoPeriodo::aoLer.
    enum class ResultadoLote { Feito, Recusado, Cancelado };
    static ResultadoLote imprimeLote(const QList<TdmBase *> &quadros, const PedidoCalculo &pedido,
        const std::function<void(int)> &aoCalcular = {}, const std::function<bool()> &cancelado = {},
        const std::function<void(LeituraMemoria &)> &aoLer = {});

    // The request of the last print asked for, as its asker made it.
    const PedidoCalculo &pedido() const { return m_pedido; }
    // The header text of the last successful print: "Período: <ini>  até  <fim>"; empty before.
    QString periodo() const { return m_calculado ? textoPeriodo(m_pedido) : QString(); }
    // The unit label of the last request: "R$ 1000" or "R$ 1".
    QString unidade() const { return textoUnidade(m_pedido.unidade); }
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
    void esvaziaResultados();
    void registraRecusa(const CalculoPeriodo::Recusa &recusa);

    const DefinicaoQuadro &m_definicao;
    Tdm &m_modulo;
    std::vector<std::unique_ptr<ClientDataSet>> m_dataSets;
    PrintPresenter m_nullPresenter;
    PrintPresenter *m_presenter = &m_nullPresenter;
    PedidoCalculo m_pedido;
    bool m_calculado = false;
    int m_comandos = 0;
};
