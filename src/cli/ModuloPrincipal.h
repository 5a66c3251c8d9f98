#pragma once

#include "CliCommands.h"
#include "EnsinoError.h"
#include "Tdm.h"

#include <QString>
#include <QTextStream>

// The main data module of one command, opened the same way by every command that computes, so
// that they all find the database, and say where they looked, alike.
//
// The first time a command reaches the module once it is connected (it hands it to what
// computes), the journal's bank-account completion runs, the one "Demonstrativos" runs before
// the windows compute: every front end computes from the same journal. When it ran, a line on
// `avisos` (the command's standard error) says how many rows it filled. A failure of the
// completion leaves the journal as it was and ends the command.
class ModuloPrincipal {
public:
    explicit ModuloPrincipal(QTextStream &avisos)
        : m_avisos(avisos)
    {
    }
    ModuloPrincipal(const ModuloPrincipal &) = delete;
    ModuloPrincipal &operator=(const ModuloPrincipal &) = delete;

    // Connects to `local` (--banco) or, when it is empty, to the database the configuration
    // chooses. Returns the message for the user when the configured database is not there (it
    // names the place looked at); a database that is there but cannot be used (open in another
    // program, server not answering, login refused) throws EnsinoError.
    QString abre(const QString &local);

    Tdm &operator*();

    // The "not found" message for the configured database.
    static QString mensagemBaseNaoEncontrada();

    // How a computing command runs: a usage error in its arguments ends it with status Usage;
    // otherwise the module is opened on `local` (what is missing ends it with Error), `comando`
    // runs on it and gives the status, and the database's errors end it with Error. Every
    // message goes to `err`.
    template <typename Comando>
    static int executa(const QString &erroUso, const QString &local, QTextStream &err, Comando &&comando)
    {
        if (!erroUso.isEmpty())
            return CliStatus::termina(err, erroUso, CliStatus::Usage);
        try {
            ModuloPrincipal modulo(err);
            if (const QString falta = modulo.abre(local); !falta.isEmpty())
                return CliStatus::termina(err, falta, CliStatus::Error);
            return comando(*modulo);
        } catch (const EnsinoError &e) {
            return CliStatus::termina(err, e.message(), CliStatus::Error);
        }
    }

private:
    Tdm m_modulo;
    QTextStream &m_avisos;
    bool m_completado = false;
};
