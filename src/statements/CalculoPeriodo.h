#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ContextoCalculo;
class FbTransaction;
class LeituraMemoria;
class Tdm;

// Where a computation's queries are answered: the database, query by query (the reference),
// or memory, over one read of the journal.
enum class EstrategiaCalculo { Sql, Memoria };

// Thrown out of a computation whose user asked to stop it; the one who asked catches it.
class CalculoCancelado { };

// One computation of a period: the checks that may refuse it, the revenue code refresh, and
// one read snapshot in which any number of statements are computed. A single statement, a
// batch and the period check all run through here, so they refuse and read alike.
class CalculoPeriodo {
public:
    explicit CalculoPeriodo(Tdm &modulo);

    QString Ano; // exercise year; when empty the dates are not held to it
    int Divisor = 1; // 1 for R$1, 1000 for R$1000
    QString OpcaoQuadro2 = QStringLiteral("O");
    EstrategiaCalculo estrategia = EstrategiaCalculo::Sql;
    // In memory, the journal accounts read (P.BALCO prefixes); empty: all the statements read.
    QStringList contas;
    // Asked before every query; true stops the computation with CalculoCancelado.
    std::function<bool()> cancelado;
    // In memory, heard with the computation's reads just before `calcula`: a batch makes the
    // journal read there, as a step of its own, rather than inside its first statement.
    std::function<void(LeituraMemoria &)> aoLer;

    struct Recusa {
        QString mensagem; // lines joined by carriage returns, as the windows show them
        QString componenteFocus; // the date edit to focus: "evDataIni" or "evDataFim"
    };

    // The period checks that need no database: valid dates, both in the exercise year, start
    // not after the end.
    std::optional<Recusa> confereDatas(const QDate &inicio, const QDate &fim) const;
    // The dates, then the posting check: the end month may not pass the month of the last
    // posting of the journal.
    std::optional<Recusa> confere(const QDate &inicio, const QDate &fim) const;

    // Rebuilds the undotted revenue codes the statements join on, in a transaction of its own.
    void atualizaCodigosReceita();

    // Runs `calcula` inside one read snapshot with one computation context; returns the number
    // of statement queries sent to the database.
    int executa(const QDate &inicio, const QDate &fim,
        const std::function<void(ContextoCalculo &, FbTransaction &)> &calcula);

    // The posting check's refusal (three lines joined by carriage returns).
    static QString mensagemPeriodoNaoLancado();

private:
    Tdm &m_modulo;
};
