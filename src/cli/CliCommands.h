#pragma once

#include <QStringList>
#include <QTextStream>

// Exit statuses of ensino-cli.
namespace CliStatus {
constexpr int Ok = 0;
constexpr int Error = 1; // any other error (the database's message on standard error)
constexpr int Usage = 2; // bad arguments: nothing was done
constexpr int Refused = 3; // the posting check refused the period
constexpr int Atencao = 4; // conferencia: computed, and at least one verification says ATENÇÃO; painel: a
                           // minimum behind
constexpr int Divergencia = 5; // linhas: the rows listed do not add up to the printed amount
constexpr int SemLancamentos = 6; // linhas: the amount is no sum of journal rows (a percentage, ...)

// Writes `mensagem` on the command's standard error and gives back `status`, the one it ends with.
inline int termina(QTextStream &err, const QString &mensagem, int status)
{
    err << mensagem << '\n';
    err.flush();
    return status;
}

// Ends the command on the posting check's refusal, its line breaks (carriage returns, as the
// windows' message boxes take them) made the console's.
inline int recusa(QTextStream &err, QString mensagem)
{
    mensagem.replace(QChar(13), u'\n');
    return termina(err, mensagem, Refused);
}
} // namespace CliStatus

// Each command receives the arguments after its own name.
int runCriarBase(const QStringList &args, QTextStream &out, QTextStream &err);
int runQuadro(const QStringList &args, QTextStream &out, QTextStream &err);
int runLote(const QStringList &args, QTextStream &out, QTextStream &err);
int runConferencia(const QStringList &args, QTextStream &out, QTextStream &err);
int runPainel(const QStringList &args, QTextStream &out, QTextStream &err);
int runLinhas(const QStringList &args, QTextStream &out, QTextStream &err);
