/*
 * Starts a Firebird server of its own in a temporary folder through the repository's
 * firebird-server script and drives its process with signals. The constructor records the address
 * the script prints and the PID from firebird.pid. mata, congela and retoma act only when that PID
 * was read. The destructor resumes a frozen server before asking the script to stop it.
 */
#include "ServidorProprio.h"

#include "ServidorTeste.h"
#include "TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

using namespace Qt::StringLiterals;

ServidorProprio::ServidorProprio()
    : m_pasta(TestDatabase::tempBase() + u"/fbproprio-XXXXXX"_s)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ENSINO_FB_SYSDBA_SENHA"_s, ServidorTeste::senhaSysdba());
    const ServidorTeste::Resultado r
        = ServidorTeste::executa(QDir(ServidorTeste::scripts()).filePath(u"firebird-server"_s),
            { u"start"_s, m_pasta.path() }, 120000, env);
    // On failure only the script's stderr is kept; m_endereco stays empty, so iniciado() is false.
    if (!r.terminou || r.status != 0) {
        m_falha = r.erro;
        return;
    }
    m_endereco = r.saida.trimmed();
    QFile pid(QDir(m_pasta.path()).filePath(u"firebird.pid"_s));
    // An unreadable or missing pid file leaves m_pid at 0, and then every signal method does
    // nothing.
    if (pid.open(QIODevice::ReadOnly))
        m_pid = pid.readAll().trimmed().toLongLong();
}

ServidorProprio::~ServidorProprio()
{
    // Continues a stopped server first, so the stop script finds a process able to act on its
    // request.
    retoma();
    ServidorTeste::executa(
        QDir(ServidorTeste::scripts()).filePath(u"firebird-server"_s), { u"stop"_s, m_pasta.path() }, 60000);
}

void ServidorProprio::mata()
{
    if (m_pid <= 0 || ::kill(pid_t(m_pid), SIGKILL) != 0)
        return;
    // A killed process holds its files until the kernel has torn it down: wait until it is gone
    // or a zombie, so that whoever opens its databases next does not find them still held.
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 10000) {
        QFile estado(u"/proc/%1/stat"_s.arg(m_pid));
        // Once the /proc entry is gone the process has been reaped, so there is nothing left to
        // wait for.
        if (!estado.open(QIODevice::ReadOnly))
            return;
        const QByteArray linha = estado.readAll();
        // The command name in parentheses may itself contain ')', so the state is taken two bytes
        // after the last one: Z is zombie, X is dead.
        const qsizetype fim = linha.lastIndexOf(')');
        if (fim >= 0 && linha.size() > fim + 2 && (linha.at(fim + 2) == 'Z' || linha.at(fim + 2) == 'X'))
            return;
        QThread::msleep(5);
    }
}

void ServidorProprio::congela()
{
    if (m_pid > 0 && ::kill(pid_t(m_pid), SIGSTOP) == 0)
        m_congelado = true;
}

void ServidorProprio::retoma()
{
    if (m_congelado && m_pid > 0)
        ::kill(pid_t(m_pid), SIGCONT);
    m_congelado = false;
}
