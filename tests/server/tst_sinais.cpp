#include "FbQuery.h"
#include "FbTransaction.h"
#include "ServidorTeste.h"
#include "TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <csignal>
#include <thread>

using namespace Qt::StringLiterals;
using namespace ServidorTeste;

namespace {

constexpr qint64 LimiteMs = 2000;

// The first child of a process (the program that timeout runs), or 0.
qint64 filhoDe(qint64 pid)
{
    QFile filhos(u"/proc/%1/task/%1/children"_s.arg(pid));
    if (!filhos.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(filhos.readAll()).split(u' ', Qt::SkipEmptyParts).value(0).toLongLong();
}

bool arquivoAbertoPor(qint64 pid, const QString &arquivo)
{
    if (pid <= 0)
        return false;
    const QString pasta = u"/proc/%1/fd"_s.arg(pid);
    const QStringList fds = QDir(pasta).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &fd : fds)
        if (QFileInfo(pasta + u'/' + fd).symLinkTarget() == QFileInfo(arquivo).canonicalFilePath())
            return true;
    return false;
}

} // namespace

// SIGTERM, SIGINT and SIGHUP end ensino-cli and the program within two seconds, in the middle
// of their work, embedded and through the server, with the signal's own exit status.
class TestSinais : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/sinais-XXXXXX"_s };
    QString m_base;

private slots:
    void initTestCase()
    {
        if (endereco().isEmpty())
            QSKIP(SemServidor);
        // A journal large enough for Quadro 9 to be still computing when the signal comes.
        m_base = criaBaseDoAno(m_pasta.path(), 200000);
        QVERIFY(QFile::exists(m_base));
    }

    void cliEncerraComSinal_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<bool>("servidor");
        for (const bool servidor : { false, true }) {
            const char *modo = servidor ? "servidor" : "embutido";
            QTest::addRow("SIGTERM, %s", modo) << int(SIGTERM) << servidor;
            QTest::addRow("SIGINT, %s", modo) << int(SIGINT) << servidor;
            QTest::addRow("SIGHUP, %s", modo) << int(SIGHUP) << servidor;
        }
    }
    void cliEncerraComSinal()
    {
        QFETCH(int, sinal);
        QFETCH(bool, servidor);
        QProcess cli;
        cli.setProcessEnvironment(ambiente());
        cli.start(programa(u"ensino-cli"_s),
            argumentosQuadro(u"9"_s, servidor ? local(m_base) : m_base)
                + QStringList { u"--estrategia"_s, u"sql"_s });
        QVERIFY(cli.waitForStarted());
        // Query by query, the computation lasts seconds on this journal: the signal falls mid-way.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        QCOMPARE(cli.state(), QProcess::Running);
        QElapsedTimer relogio;
        relogio.start();
        ::kill(pid_t(cli.processId()), sinal);
        const bool terminou = cli.waitForFinished(10000);
        const qint64 ms = relogio.elapsed();
        qInfo("terminou em %lld ms", ms);
        QVERIFY(terminou);
        QVERIFY2(ms < LimiteMs, qPrintable(QString::number(ms)));
        QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
        QCOMPARE(cli.exitCode(), sinal);
    }

    // "timeout 8 ensino": the window is up with its database open when the signal comes.
    void programaEncerraComTimeout_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::newRow("embutido") << false;
        QTest::newRow("servidor") << true;
    }
    void programaEncerraComTimeout()
    {
        QFETCH(bool, servidor);
        const QString raiz = m_pasta.path() + u'/';
        const QString ini = servidor
            ? u"[KOLV]\r\nAno=2019\r\nServidor=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n"
              u"Diretorio_Servidor=%2\r\n"_s.arg(endereco(), raiz)
            : u"[KOLV]\r\nAno=2019\r\nServidor=\r\nCaminho_Base_Dados=%1\r\n"_s.arg(raiz);
        const QString pastaPrograma
            = m_pasta.filePath(servidor ? u"programa-servidor"_s : u"programa-local"_s);
        QVERIFY(QDir().mkpath(pastaPrograma));
        const QString ensino = instalaPrograma(pastaPrograma, u"ensino"_s, ini);
        QVERIFY(!ensino.isEmpty());
        QProcessEnvironment env = ambiente();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        QProcess processo;
        processo.setProcessEnvironment(env);
        QElapsedTimer relogio;
        relogio.start();
        processo.start(u"timeout"_s, { u"8"_s, ensino });
        QVERIFY(processo.waitForStarted());
        // The program has its database open: embedded, the file is open in its process; through
        // the server, the server lists its attachment. Start-up takes its time on a busy
        // machine: ask until the signal is near.
        bool aberta = false;
        while (!aberta && relogio.elapsed() < 7000 && processo.state() == QProcess::Running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (servidor) {
                FbDatabase db;
                db.attach(parametros(local(m_base)));
                FbTransaction tr(db);
                FbQuery q(
                    tr, u"SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PROCESS LIKE '%/ensino'"_s);
                q.execute();
                aberta = q.next() && q.value(0).toInt() == 1;
            } else {
                aberta = arquivoAbertoPor(filhoDe(processo.processId()), m_base);
            }
        }
        QVERIFY2(aberta, "o programa não abriu a base antes do sinal");
        if (!servidor) {
            // Open in the program, the file is shared: another program computes meanwhile.
            const Resultado r = executa(programa(u"ensino-cli"_s), argumentosQuadro(u"1"_s, m_base), 30000);
            QVERIFY2(r.terminou && r.status == 0, qPrintable(r.erro));
        }
        QVERIFY(processo.waitForFinished(15000));
        const qint64 ms = relogio.elapsed();
        qInfo("timeout 8 ensino: %lld ms", ms);
        QVERIFY2(ms < 10000, qPrintable(QString::number(ms)));
        QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(processo.exitCode(), 124); // timeout's status: the program was still running at 8 s
    }
};

QTEST_GUILESS_MAIN(TestSinais)
#include "tst_sinais.moc"
