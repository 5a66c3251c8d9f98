#pragma once

#include "PedidoCalculo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ContextoCalculo;
class FbTransaction;
class LeituraMemoria;
class Tdm;

// Thrown out of a computation whose user asked to stop it; the one who asked catches it.
class CalculoCancelado { };

// One computation of a period: the checks that may refuse it, the revenue code refresh, and
// one read snapshot in which any number of statements are computed. A single statement, a
// batch and the period check all run through here, so they refuse and read alike.
class CalculoPeriodo {
public:
    CalculoPeriodo(Tdm &modulo, PedidoCalculo pedido);

    // In memory, the journal accounts read (P.BALCO prefixes); empty: all the statements read.
    QStringList contas;
    // Asked before every query; true stops the computation with CalculoCancelado.
    std::function<bool()> cancelado;
    // In memory, heard with the computation's reads just before `calcula`: a batch makes the
    // journal read there, as a step of its own, rather than inside its first statement.
    std::function<void(LeituraMemoria &)> aoLer;

    struct Recusa {
        QString mensagem; // lines joined by carriage returns, as the windows show them
        CampoPeriodo campo; // the date the window puts the cursor on
    };

    // The period checks that need no database: an exercise year, valid dates, both in that
    // year, start not after the end.
    static std::optional<Recusa> confereDatas(const PedidoCalculo &pedido);
    // The dates, then the posting check: the end month may not pass the month of the last
    // posting of the journal.
    std::optional<Recusa> confere() const;

    // Rebuilds the undotted revenue codes the statements join on, in a transaction of its own.
    void atualizaCodigosReceita();

    // Runs `calcula` inside one read snapshot with one computation context; returns the number
    // of statement queries sent to the database.
    int executa(const std::function<void(ContextoCalculo &, FbTransaction &)> &calcula);

    // The posting check's refusal (three lines joined by carriage returns).
    static QString mensagemPeriodoNaoLancado();
    // The refusal when no exercise year is known: it names both places a year is taken from.
    static QString mensagemSemAno();
    // Four digits, nothing else: what an exercise year looks like.
    static bool ehAno(const QString &texto);

private:
    Tdm &m_modulo;
    PedidoCalculo m_pedido;
};
