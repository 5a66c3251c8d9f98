/*
 * Helpers shared by the server tests. They read the fixture's address and SYSDBA password from
 * files in ENSINO_FB_SERVER_DIR, build connection parameters and command lines for ensino-cli, and
 * run programs under test as child processes with a time limit. They also create synthetic
 * databases and compare output folders. executa is the path through which every program run
 * passes, and ambiente supplies its default credentials.
 */
#include "ServidorTeste.h"

#include "FbQuery.h"
#include "FbTransaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace ServidorTeste {

namespace {

QString lePrimeiraLinha(const QString &arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the first line counts, with its whitespace and newline trimmed; an unreadable file
    // gives an empty string, which endereco's callers take as no server.
    return QString::fromUtf8(file.readLine()).trimmed();
}

QString pastaServidor()
{
    return qEnvironmentVariable("ENSINO_FB_SERVER_DIR");
}

} // namespace

QString endereco()
{
    return lePrimeiraLinha(QDir(pastaServidor()).filePath(u"endereco"_s));
}

QString senhaSysdba()
{
    return lePrimeiraLinha(QDir(pastaServidor()).filePath(u"sysdba.senha"_s));
}

QString local(const QString &arquivo)
{
    // For example, "localhost/3050" and "/tmp/x.FDB" give "localhost/3050:/tmp/x.FDB"; with no
    // server the result starts with ':'.
    return endereco() + u':' + arquivo;
}

FbConnectParams parametros(const QString &localBase)
{
    FbConnectParams p;
    p.location = localBase;
    p.user = u"SYSDBA"_s;
    p.password = senhaSysdba();
    return p;
}

QString programa(const QString &nome)
{
    return QDir(qEnvironmentVariable("ENSINO_BIN_DIR")).filePath(nome);
}

QString instalaPrograma(const QString &pasta, const QString &nome, const QString &ini)
{
    QDir().mkpath(pasta);
    const QString destino = QDir(pasta).filePath(nome);
    // An existing copy is kept as it is, but Kolv.ini is rewritten on every call, so one folder
    // can be reused with a new configuration.
    if (!QFile::exists(destino) && !QFile::copy(programa(nome), destino))
        return {};
    QFile arquivo(QDir(pasta).filePath(u"Kolv.ini"_s));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    arquivo.write(ini.toUtf8());
    return destino;
}

QVariant umValor(FbDatabase &db, const QString &sql)
{
    FbTransaction tr(db);
    FbQuery q(tr, sql);
    q.execute();
    return q.next() ? q.value(0) : QVariant();
}

QString scripts()
{
    return QDir(qEnvironmentVariable("ENSINO_SCRIPTS_DIR")).absolutePath();
}

QProcessEnvironment ambiente()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ENSINO_FB_USUARIO"_s, u"SYSDBA"_s);
    env.insert(u"ENSINO_FB_SENHA"_s, senhaSysdba());
    return env;
}

Resultado executa(const QString &nome, const QStringList &args, int limiteMs, const QProcessEnvironment &env)
{
    Resultado r;
    QProcess processo;
    processo.setProcessEnvironment(env);
    QElapsedTimer relogio;
    relogio.start();
    processo.start(nome, args);
    // When the program cannot start, terminou stays false and status stays -1, with Qt's error
    // text in erro.
    if (!processo.waitForStarted()) {
        r.erro = processo.errorString();
        return r;
    }
    r.terminou = processo.waitForFinished(limiteMs);
    // Kills and reaps a program past its limit, so the exit status and output read below are final
    // rather than those of a running process.
    if (!r.terminou) {
        processo.kill();
        processo.waitForFinished();
    }
    r.ms = relogio.elapsed();
    // On a crash Qt's exitCode is not a meaningful exit status, so callers check porSinal first.
    r.porSinal = processo.exitStatus() == QProcess::CrashExit;
    r.status = processo.exitCode();
    r.saida = QString::fromUtf8(processo.readAllStandardOutput());
    r.erro = QString::fromUtf8(processo.readAllStandardError());
    return r;
}

bool mesmoConteudo(const QString &pastaA, const QString &pastaB, QString *diferenca)
{
    const QStringList a = QDir(pastaA).entryList(QDir::Files, QDir::Name);
    const QStringList b = QDir(pastaB).entryList(QDir::Files, QDir::Name);
    // Two empty folders also count as different, giving "arquivos: [] e []", so a run that wrote
    // nothing never passes as matching.
    if (a != b || a.isEmpty()) {
        *diferenca = u"arquivos: [%1] e [%2]"_s.arg(a.join(u", "_s), b.join(u", "_s));
        return false;
    }
    for (const QString &nome : a) {
        QFile fa(QDir(pastaA).filePath(nome));
        QFile fb(QDir(pastaB).filePath(nome));
        // Whole files are read into memory; a file that cannot be opened in either folder is
        // reported as the difference.
        if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.readAll() != fb.readAll()) {
            *diferenca = nome;
            return false;
        }
    }
    return true;
}

QStringList argumentosQuadro(const QString &quadro, const QString &banco, const QString &csv)
{
    QStringList args { u"quadro"_s, quadro, u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s,
        u"--banco"_s, banco };
    if (!csv.isEmpty())
        args << u"--csv"_s << csv;
    return args;
}

QStringList argumentosLote(const QString &banco, const QString &pasta)
{
    return { u"lote"_s, u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s, u"--banco"_s, banco,
        u"--csv"_s, pasta, u"--estrategia"_s, u"sql"_s, u"--silencioso"_s };
}

QString criaBase(const QString &pasta, qint64 linhas)
{
    const QString arquivo = QDir(pasta).filePath(u"KOLV2019.FDB"_s);
    const Resultado r = executa(programa(u"ensino-cli"_s),
        { u"criar-base"_s, arquivo, u"--ano"_s, u"2019"_s, u"--linhas"_s, QString::number(linhas) }, 600000);
    // A failed creation only warns and still returns the path, so callers check that the file
    // exists.
    if (!r.terminou || r.porSinal || r.status != 0)
        qWarning("criar-base falhou: %s", qPrintable(r.erro));
    return arquivo;
}

QString criaBaseDoAno(const QString &raiz, qint64 linhas)
{
    const QString pasta = QDir(raiz).filePath(u"ARQ2019"_s);
    return QDir().mkpath(pasta) ? criaBase(pasta, linhas) : QString();
}

bool esperaCalculoComecar(QProcess &processo)
{
    processo.setReadChannel(QProcess::StandardError);
    // Any complete stderr line counts as the signal; each wait is capped at 20 s, and the process
    // must still be running, so one that printed an error and exited fails.
    while (!processo.canReadLine()) {
        if (!processo.waitForReadyRead(20000))
            return false;
    }
    return processo.state() == QProcess::Running;
}

} // namespace ServidorTeste
