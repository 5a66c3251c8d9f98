#include "ConteudoDePasta.h"
#include "DemoDatabase.h"
#include "FbDatabase.h"
#include "Temporarios.h"
#include "TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// What a run leaves besides the user's files: its temporaries (and the hidden folders that
// earlier versions left).
QStringList sobras(const QString &pasta)
{
    QStringList nomes;
    const QStringList entradas
        = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &nome : entradas)
        if (nome.startsWith(u'.') || nome.startsWith(QString::fromUtf16(Temporarios::Prefixo)))
            nomes << nome;
    return nomes;
}

void copiaPasta(const QString &de, const QString &para)
{
    QVERIFY(QDir().mkpath(para));
    const QStringList nomes = QDir(de).entryList(QDir::Files);
    for (const QString &nome : nomes)
        QVERIFY(QFile::copy(QDir(de).filePath(nome), QDir(para).filePath(nome)));
}

} // namespace

// ensino-cli lote ended by a signal at any moment of its work: the folder holds the whole older
// set or the whole new one, and nothing of the run's own. Killed outright (SIGKILL), it may leave
// its temporaries; the next run that writes to the folder removes them, and leaves alone those
// of a process still running.
class TestSinaisLote : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/sinaislote-XXXXXX"_s };
    QString m_base;
    QString m_anteriores; // the older set: the same batch in R$ 1 000
    Conteudo m_antigos;
    QStringList m_nomes; // the files of the batch
    QStringList m_mudam; // those whose bytes differ between the two units
    qint64 m_duracao = 0; // a whole run
    qint64 m_gravacao = 0; // from its first temporary to its end: the writing of the files

    QStringList argumentos(const QString &destino, const QString &unidade) const
    {
        return { u"lote"_s, u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"30/06/2019"_s, u"--banco"_s, m_base,
            u"--estrategia"_s, u"sql"_s, u"--unidade"_s, unidade, u"--pdf"_s, destino, u"--csv"_s, destino,
            u"--xlsx"_s, destino, u"--silencioso"_s };
    }

    // Starts the new batch over a copy of the older set and sends it `sinal`, `porcento` of a
    // whole run after its start or, with `duranteGravacao`, that much of the writing after its
    // first temporary appeared.
    void interrompe(const QString &destino, int sinal, int porcento, bool duranteGravacao, QProcess &cli)
    {
        copiaPasta(m_anteriores, destino);
        cli.start(QStringLiteral(ENSINO_CLI), argumentos(destino, u"1"_s));
        QVERIFY(cli.waitForStarted(10000));
        QElapsedTimer relogio;
        relogio.start();
        if (duranteGravacao) {
            while (
                sobras(destino).isEmpty() && cli.state() == QProcess::Running && relogio.elapsed() < 120000)
                QThread::usleep(500);
            QThread::msleep(m_gravacao * porcento / 100);
        } else {
            QThread::msleep(m_duracao * porcento / 100);
        }
        ::kill(pid_t(cli.processId()), sinal);
        QVERIFY(cli.waitForFinished(60000));
    }

    // The whole older set, or the whole new one: among the files whose bytes the unit changes,
    // all old or none.
    void confereConjunto(const QString &destino, const QString &caso)
    {
        const Conteudo agora = conteudoDaPasta(destino);
        QVERIFY2(
            agora.keys() == m_nomes, qPrintable(caso + u": "_s + QStringList(agora.keys()).join(u", "_s)));
        QStringList antigos;
        for (const QString &nome : std::as_const(m_mudam))
            if (agora.value(nome) == m_antigos.value(nome))
                antigos << nome;
        QVERIFY2(antigos.isEmpty() || antigos.size() == m_mudam.size(),
            qPrintable(caso + u": antigos ao lado de novos: "_s + antigos.join(u", "_s)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        qputenv("ENSINO_FB_USUARIO", "SYSDBA");
        // A journal large enough for the batch to last a few seconds.
        m_base = m_pasta.filePath(u"KOLV2019.FDB"_s);
        DemoDatabase::Options opcoes;
        opcoes.rows = 30000;
        DemoDatabase::create(m_base, opcoes);

        m_anteriores = m_pasta.filePath(u"anteriores"_s);
        QProcess cli;
        cli.start(QStringLiteral(ENSINO_CLI), argumentos(m_anteriores, u"1000"_s));
        QVERIFY(cli.waitForFinished(300000));
        QCOMPARE(cli.exitCode(), 0);
        m_antigos = conteudoDaPasta(m_anteriores);

        const QString medida = m_pasta.filePath(u"medida"_s);
        copiaPasta(m_anteriores, medida);
        QElapsedTimer relogio;
        relogio.start();
        cli.start(QStringLiteral(ENSINO_CLI), argumentos(medida, u"1"_s));
        QVERIFY(cli.waitForStarted(10000));
        qint64 primeiroTemporario = -1;
        while (!cli.waitForFinished(1)) {
            if (primeiroTemporario < 0 && !sobras(medida).isEmpty())
                primeiroTemporario = relogio.elapsed();
            QVERIFY(relogio.elapsed() < 300000);
        }
        QCOMPARE(cli.exitCode(), 0);
        m_duracao = relogio.elapsed();
        QVERIFY(primeiroTemporario >= 0);
        m_gravacao = m_duracao - primeiroTemporario;
        const Conteudo novos = conteudoDaPasta(medida);
        m_nomes = novos.keys();
        QCOMPARE(m_nomes, m_antigos.keys());
        for (const QString &nome : std::as_const(m_nomes))
            if (novos.value(nome) != m_antigos.value(nome))
                m_mudam << nome;
        QVERIFY(m_mudam.size() > m_nomes.size() / 2);
        qInfo("o lote leva %lld ms, dos quais %lld gravando %lld arquivos", m_duracao, m_gravacao,
            qint64(m_nomes.size()));
    }

    void sinalNoMeio_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<int>("porcento");
        QTest::addColumn<bool>("duranteGravacao"); // of the writing, instead of the whole run
        for (const int porcento : { 10, 40, 70 })
            QTest::addRow("SIGTERM a %d%% do lote", porcento) << int(SIGTERM) << porcento << false;
        QTest::addRow("SIGINT a 50%% do lote") << int(SIGINT) << 50 << false;
        // While the files are written, whatever the speed of the machine.
        for (const int porcento : { 0, 20, 50, 80, 95 })
            QTest::addRow("SIGTERM a %d%% da gravação", porcento) << int(SIGTERM) << porcento << true;
        QTest::addRow("SIGINT a 35%% da gravação") << int(SIGINT) << 35 << true;
        QTest::addRow("SIGHUP a 65%% da gravação") << int(SIGHUP) << 65 << true;
    }

    void sinalNoMeio()
    {
        QFETCH(int, sinal);
        QFETCH(int, porcento);
        QFETCH(bool, duranteGravacao);
        const QString destino
            = m_pasta.filePath(u"sinal-%1-%2-%3"_s.arg(sinal).arg(porcento).arg(duranteGravacao));
        QProcess cli;
        interrompe(destino, sinal, porcento, duranteGravacao, cli);
        QCOMPARE(cli.state(), QProcess::NotRunning);
        if (cli.exitStatus() == QProcess::CrashExit)
            QCOMPARE(cli.exitCode(), sinal);
        QCOMPARE(sobras(destino), QStringList());
        confereConjunto(destino, QString::fromLatin1(QTest::currentDataTag()));
    }

    void mortoLimpoPeloSeguinte_data()
    {
        QTest::addColumn<int>("porcento"); // of the writing, after its first temporary appeared
        QTest::newRow("ao começar a gravar") << 0;
        QTest::newRow("gravando") << 50;
    }

    void mortoLimpoPeloSeguinte()
    {
        QFETCH(int, porcento);
        const QString destino = m_pasta.filePath(u"morto-%1"_s.arg(porcento));
        QProcess cli;
        interrompe(destino, SIGKILL, porcento, true, cli);
        QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
        const QStringList deixadas = sobras(destino);
        QVERIFY2(!deixadas.isEmpty(), "o processo morto não deixou nada para o seguinte limpar");
        // The temporary of a process still running (this one) beside them.
        const QString vivo = Temporarios::nome(destino);
        QVERIFY(QDir().mkdir(vivo));

        cli.start(QStringLiteral(ENSINO_CLI), argumentos(destino, u"1"_s));
        QVERIFY(cli.waitForFinished(300000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(sobras(destino), QStringList { QFileInfo(vivo).fileName() });
        QVERIFY(QDir(vivo).removeRecursively());
        QCOMPARE(conteudoDaPasta(destino).keys(), m_nomes);
    }
};

QTEST_GUILESS_MAIN(TestSinaisLote)
#include "tst_sinaislote.moc"
