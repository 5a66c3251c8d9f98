#include "ServidorProprio.h"

#include "ServidorTeste.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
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
    if (!r.terminou || r.status != 0) {
        m_falha = r.erro;
        return;
    }
    m_endereco = r.saida.trimmed();
    QFile pid(QDir(m_pasta.path()).filePath(u"firebird.pid"_s));
    if (pid.open(QIODevice::ReadOnly))
        m_pid = pid.readAll().trimmed().toLongLong();
}

ServidorProprio::~ServidorProprio()
{
    retoma();
    ServidorTeste::executa(
        QDir(ServidorTeste::scripts()).filePath(u"firebird-server"_s), { u"stop"_s, m_pasta.path() }, 60000);
}

void ServidorProprio::mata()
{
    if (m_pid > 0)
        ::kill(pid_t(m_pid), SIGKILL);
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
