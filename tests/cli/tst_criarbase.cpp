#include "CliCommands.h"
#include "ConteudoDePasta.h"
#include "DemoDatabase.h"
#include "EnsinoError.h"
#include "ExecutaComando.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "Temporarios.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int status;
    QString out;
    QString err;
};

Run criarBase(const QStringList &args)
{
    Run run { 0, {}, {} };
    run.status = executaComando(runCriarBase, args, {}, &run.out, &run.err);
    return run;
}

FbConnectParams paramsFor(const QString &path)
{
    FbConnectParams p;
    p.location = path;
    p.user = u"SYSDBA"_s;
    return p;
}

QVariant scalar(const QString &path, const QString &sql)
{
    FbDatabase db;
    db.attach(paramsFor(path));
    FbTransaction tr(db);
    FbQuery q(tr, sql);
    q.execute();
    return q.next() ? q.value(0) : QVariant();
}

QStringList temporarios(const QString &pasta)
{
    return QDir(pasta).entryList({ u"~ensino-temporario-*"_s, u".*incompleta*"_s },
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestCriarBase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void makesTheRequestedRows();
    void refusesAnExistingFile();
    void emptyJournal();
    void sameArgumentsSameDatabase();
    void badArguments_data();
    void badArguments();
    void rowsInEveryQuarter_data();
    void rowsInEveryQuarter();
    void postedThroughDecember();
    void completeDatabaseOnly();
    void killedRunLeavesNoDatabase();
    void signalLeavesNothing();
    void failuresNameThePath();

private:
    QTemporaryDir m_dir { TestDatabase::tempBase() + u"/criarbase-XXXXXX"_s };
    QString m_path;
};

void TestCriarBase::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(u"KOLV2019.FDB"_s);
    const Run run = criarBase({ m_path, u"--linhas"_s, u"2000"_s });
    QCOMPARE(run.status, CliStatus::Ok);
    QVERIFY2(run.out.contains(u"2000"_s), qPrintable(run.out));
}

void TestCriarBase::makesTheRequestedRows()
{
    QCOMPARE(scalar(m_path, u"SELECT COUNT(*) FROM CONDIA_TCE"_s).toLongLong(), 2000);
    QCOMPARE(scalar(m_path, u"SELECT MEXER FROM CADCLI"_s).toString(), u"2019"_s);
    QVERIFY(scalar(m_path, u"SELECT OCTET_LENGTH(LOGO) FROM LOGO"_s).toInt() > 0);
}

void TestCriarBase::refusesAnExistingFile()
{
    const QByteArray before = fileHash(m_path);
    QVERIFY(!before.isEmpty());
    const Run run = criarBase({ m_path, u"--vazia"_s });
    QCOMPARE(run.status, CliStatus::Usage);
    QVERIFY2(run.err.contains(u"já existe"_s), qPrintable(run.err));
    QCOMPARE(fileHash(m_path), before);
}

void TestCriarBase::emptyJournal()
{
    const QString path = m_dir.filePath(u"VAZIA.FDB"_s);
    QCOMPARE(criarBase({ path, u"--vazia"_s, u"--ano"_s, u"2021"_s }).status, CliStatus::Ok);
    QCOMPARE(scalar(path, u"SELECT COUNT(*) FROM CONDIA_TCE"_s).toLongLong(), 0);
    // the registers are there, so that the program opens the database as it is
    QCOMPARE(scalar(path, u"SELECT MEXER FROM CADCLI"_s).toString(), u"2021"_s);
    QVERIFY(scalar(path, u"SELECT COUNT(*) FROM DESCON"_s).toInt() > 0);
}

void TestCriarBase::sameArgumentsSameDatabase()
{
    const QString a = m_dir.filePath(u"A.FDB"_s);
    const QString b = m_dir.filePath(u"B.FDB"_s);
    QCOMPARE(criarBase({ a, u"--linhas"_s, u"1500"_s }).status, CliStatus::Ok);
    QCOMPARE(criarBase({ b, u"--linhas"_s, u"1500"_s }).status, CliStatus::Ok);
    const QString digest = u"SELECT COUNT(*) || '/' || SUM(DEBIT) || '/' || SUM(CREDI) || '/' || "
                           "SUM(EXTRACT(DAY FROM DATAE) * ID) FROM CONDIA_TCE"_s;
    QCOMPARE(scalar(a, digest).toString(), scalar(b, digest).toString());
}

void TestCriarBase::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no path") << QStringList { u"--linhas"_s, u"10"_s };
    QTest::newRow("rows not a number") << QStringList { u"X.FDB"_s, u"--linhas"_s, u"muitas"_s };
    QTest::newRow("rows missing") << QStringList { u"X.FDB"_s, u"--linhas"_s };
    QTest::newRow("year of two digits") << QStringList { u"X.FDB"_s, u"--ano"_s, u"19"_s };
    QTest::newRow("unknown option") << QStringList { u"X.FDB"_s, u"--sobrescrever"_s };
    QTest::newRow("two paths") << QStringList { u"X.FDB"_s, u"Y.FDB"_s };
    QTest::newRow("rows past the maximum")
        << QStringList { u"X.FDB"_s, u"--linhas"_s, u"9223372036854775807"_s };
    QTest::newRow("one row past the maximum")
        << QStringList { u"X.FDB"_s, u"--linhas"_s, QString::number(DemoDatabase::MaximoLinhas + 1) };
    QTest::newRow("negative rows") << QStringList { u"X.FDB"_s, u"--linhas"_s, u"-1"_s };
    // A path ending in a separator names a folder, not the database: refused before anything is
    // built (it used to leave a complete database under a temporary name).
    QTest::newRow("trailing separator") << QStringList { u"X.FDB/"_s, u"--vazia"_s };
    QTest::newRow("current folder") << QStringList { u"."_s, u"--vazia"_s };
}

void TestCriarBase::badArguments()
{
    QFETCH(QStringList, args);
    for (QString &arg : args) {
        if (arg.contains(u".FDB"_s) || arg == u"."_s)
            arg = m_dir.filePath(arg);
    }
    const QStringList antes = nomesNaPasta(m_dir.path());
    QCOMPARE(criarBase(args).status, CliStatus::Usage);
    QCOMPARE(nomesNaPasta(m_dir.path()), antes);
}

void TestCriarBase::rowsInEveryQuarter_data()
{
    // The postings each statement sums, by the accounts and classifications its SQL selects.
    QTest::addColumn<QString>("condition");
    QTest::newRow("Quadro 1: impostos arrecadados") << u"BALCO = '621200000' AND CODRE LIKE '1118%'"_s;
    QTest::newRow("Quadro 1: transferências")
        << u"BALCO = '621200000' AND (CODRE LIKE '171801%' OR CODRE LIKE '172801%')"_s;
    QTest::newRow("Quadro 1: deduções do FUNDEB") << u"BALCO = '621310100'"_s;
    QTest::newRow("Quadro 1: restituições") << u"BALCO IN ('621320000', '621390000')"_s;
    QTest::newRow("Quadro 2: vinculadas")
        << u"BALCO = '621200000' AND FONGRUPO IN ('02','05') AND VINCODIGO <> '000' AND CODRE NOT LIKE '1321%'"_s;
    QTest::newRow("Quadro 2: FUNDEB recebido")
        << u"BALCO = '621200000' AND CODRE = '17580111' AND VINGRUPO LIKE '26%'"_s;
    QTest::newRow("Quadro 2: rendimentos") << u"BALCO = '621200000' AND CODRE LIKE '1321%'"_s;
    QTest::newRow("Quadro 3: empenhos") << u"BALCO = '622130100'"_s;
    QTest::newRow("Quadro 3: pagamentos") << u"BALCO = '622130400'"_s;
    QTest::newRow("Quadro 3: restos a pagar") << u"BALCO LIKE '8532%'"_s;
    QTest::newRow("Quadro 4: bancos") << u"BALCO = '111110200' AND IE BETWEEN 4 AND 32"_s;
    QTest::newRow("Quadro 4: aplicações") << u"BALCO LIKE '1111150%' AND IE BETWEEN 4 AND 32"_s;
    QTest::newRow("Quadro 4: por fonte do exercício")
        << u"BALCO LIKE '8211%' AND FONGRUPO < '90' AND IE BETWEEN 2 AND 32"_s;
    QTest::newRow("Quadro 4: de exercícios anteriores") << u"BALCO = '821110200' AND IE BETWEEN 2 AND 32"_s;
    QTest::newRow("Quadro 5: despesas do FUNDEB") << u"BALCO = '622130400' AND VINGRUPO IN ('261', '262')"_s;
    QTest::newRow("Quadro 5.1: despesas do FUNDEF")
        << u"BALCO = '622130400' AND VINGRUPO IN ('251', '252')"_s;
    QTest::newRow("Quadro 6: recursos próprios")
        << u"BALCO = '622130400' AND FONGRUPO = '01' AND VINGRUPO IN ('200', '210', '220')"_s;
    QTest::newRow("Quadro 7: vinculados")
        << u"BALCO = '622130400' AND FONGRUPO IN ('02','05') AND VINCODIGO <> '000'"_s;
    QTest::newRow("contas a completar") << u"CONTA IS NULL AND CONTA_XML IS NOT NULL"_s;
}

void TestCriarBase::rowsInEveryQuarter()
{
    QFETCH(QString, condition);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QDate first(2019, quarter * 3 + 1, 1);
        const QDate last = first.addMonths(3).addDays(-1);
        const QString sql
            = u"SELECT COUNT(*) FROM CONDIA_TCE WHERE (%1) AND DATAE BETWEEN '%2' AND '%3'"_s.arg(
                condition, first.toString(u"dd.MM.yyyy"_s), last.toString(u"dd.MM.yyyy"_s));
        QVERIFY2(scalar(m_path, sql).toInt() > 0, qPrintable(u"trimestre %1"_s.arg(quarter + 1)));
    }
}

void TestCriarBase::postedThroughDecember()
{
    // The statements refuse a period past the month of the latest posting (months only): the
    // last posting must fall in a December, and rows of a later year must not move it.
    QCOMPARE(scalar(m_path, u"SELECT EXTRACT(MONTH FROM MAX(DATAE)) FROM CONDIA_TCE"_s).toInt(), 12);
    QCOMPARE(
        scalar(m_path, u"SELECT EXTRACT(MONTH FROM MAX(DATAE)) FROM CONDIA_TCE WHERE DATAE <= '31.12.2019'"_s)
            .toInt(),
        12);
    QVERIFY(scalar(m_path, u"SELECT COUNT(*) FROM CONDIA_TCE WHERE DATAE > '31.12.2019'"_s).toInt() > 0);
    QVERIFY(scalar(m_path, u"SELECT COUNT(*) FROM CONDIA_TCE WHERE IE = 34"_s).toInt() > 0);
}

// The database under its own name is the finished one: indexed, forced writes on; nothing
// else of the run is left in the folder.
void TestCriarBase::completeDatabaseOnly()
{
    QCOMPARE(scalar(m_path, u"SELECT MON$FORCED_WRITES FROM MON$DATABASE"_s).toInt(), 1);
    QVERIFY(
        scalar(m_path,
            u"SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'CONDIA_TCE' AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0"_s)
            .toInt()
        > 0);
    QCOMPARE(temporarios(m_dir.path()), QStringList());
}

// kill -9 in the middle of the load: no database under the name asked for, so that a half-made
// file is never opened as the exercise's database; the next run that writes to the folder, for
// any name, clears what the killed one left, but not the temporary of a process still running.
void TestCriarBase::killedRunLeavesNoDatabase()
{
    QTemporaryDir dir(TestDatabase::tempBase() + u"/criarbase-morta-XXXXXX"_s);
    const QString path = dir.filePath(u"MORTA.FDB"_s);
    QProcess cli;
    cli.start(QStringLiteral(ENSINO_CLI), { u"criar-base"_s, path, u"--linhas"_s, u"3000000"_s });
    QVERIFY(cli.waitForStarted(10000));
    // Killed once the load has begun: the temporary exists and grows.
    qint64 size = 0;
    QString temporario;
    for (int i = 0; i < 600 && size < 4 * 1024 * 1024 && cli.state() == QProcess::Running; ++i) {
        QThread::msleep(100);
        const QStringList achados = temporarios(dir.path());
        temporario = achados.isEmpty() ? QString() : dir.filePath(achados.first());
        size = temporario.isEmpty() ? 0 : QFileInfo(temporario).size();
    }
    QVERIFY2(cli.state() == QProcess::Running, "criar-base terminou antes de ser interrompido");
    // Visible as temporary on any system, and telling which process made it.
    QVERIFY2(QFileInfo(temporario).fileName().startsWith(u"~ensino-temporario-"_s), qPrintable(temporario));
    QVERIFY2(
        QFileInfo(temporario).fileName().contains(u"-%1-"_s.arg(cli.processId())), qPrintable(temporario));
    QVERIFY2(QFileInfo(temporario).fileName().endsWith(u"MORTA.FDB"_s), qPrintable(temporario));
    cli.kill(); // SIGKILL
    QVERIFY(cli.waitForFinished(10000));
    QVERIFY(!QFileInfo::exists(path));

    // A temporary of this process, which runs: left alone.
    const QString vivo = Temporarios::nome(dir.path(), u"OUTRA.FDB"_s);
    {
        QFile arquivo(vivo);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
    }
    const QString outra = dir.filePath(u"OUTRA.FDB"_s);
    const Run again = criarBase({ outra, u"--vazia"_s });
    QCOMPARE(again.status, CliStatus::Ok);
    QVERIFY(QFileInfo::exists(outra));
    QVERIFY(!QFileInfo::exists(temporario));
    QVERIFY(QFileInfo::exists(vivo));
    QVERIFY(!QFileInfo::exists(path));
}

// SIGTERM, SIGINT and SIGHUP at moments spread over a whole run: the folder ends with nothing
// of the run or with the finished database, never with a temporary. Twenty runs, since the
// clean-up used to race with the end of the process and lose about one run in twenty.
void TestCriarBase::signalLeavesNothing()
{
    QTemporaryDir dir(TestDatabase::tempBase() + u"/criarbase-sinal-XXXXXX"_s);
    const QStringList argumentos { u"--vazia"_s };
    // How long a whole run takes on this machine now.
    QElapsedTimer relogio;
    relogio.start();
    {
        QProcess cli;
        cli.start(QStringLiteral(ENSINO_CLI),
            QStringList { u"criar-base"_s, dir.filePath(u"INTEIRA.FDB"_s) } + argumentos);
        QVERIFY(cli.waitForFinished(120000));
        QCOMPARE(cli.exitCode(), 0);
    }
    const qint64 duracao = relogio.elapsed();
    QVERIFY(QFile::remove(dir.filePath(u"INTEIRA.FDB"_s)));

    constexpr int Rodadas = 20;
    constexpr int Sinais[] = { SIGTERM, SIGINT, SIGHUP };
    // The embedded engine keeps process-shared locks in its lock folder, and one held by a process
    // that ends at the wrong moment stays held: the next run there waited on it for good (and so
    // did this test's own exit). Each interrupted run gets a lock folder of its own, as if it were
    // the only program on its machine.
    QTemporaryDir travas(TestDatabase::tempBase() + u"/criarbase-travas-XXXXXX"_s);
    int interrompidas = 0;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        const int sinal = Sinais[rodada % 3];
        const QString path = dir.filePath(u"R%1.FDB"_s.arg(rodada));
        QProcess cli;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        const QString trava = travas.filePath(u"R%1"_s.arg(rodada));
        QVERIFY(QDir().mkpath(trava));
        ambiente.insert(u"FIREBIRD_LOCK"_s, trava);
        cli.setProcessEnvironment(ambiente);
        cli.start(QStringLiteral(ENSINO_CLI), QStringList { u"criar-base"_s, path } + argumentos);
        QVERIFY(cli.waitForStarted(10000));
        QThread::msleep(duracao * (rodada + 1) / (Rodadas + 2));
        ::kill(pid_t(cli.processId()), sinal);
        QVERIFY(cli.waitForFinished(30000));
        const QString caso = u"rodada %1, sinal %2"_s.arg(rodada).arg(sinal);
        QVERIFY2(temporarios(dir.path()).isEmpty(),
            qPrintable(caso + u": "_s + temporarios(dir.path()).join(u", "_s)));
        if (cli.exitStatus() == QProcess::CrashExit) {
            ++interrompidas;
            QCOMPARE(cli.exitCode(), sinal);
        }
        if (QFileInfo::exists(path)) {
            // Finished before the signal, or renamed just before it: then it is complete.
            QCOMPARE(scalar(path, u"SELECT MON$FORCED_WRITES FROM MON$DATABASE"_s).toInt(), 1);
            QFile::remove(path);
        }
        QCOMPARE(nomesNaPasta(dir.path()), QStringList());
    }
    qInfo("%d de %d execuções interrompidas pelo sinal", interrompidas, Rodadas);
    QVERIFY(interrompidas >= Rodadas / 2);
}

// A folder that refuses the file, and a full disk, are told in Portuguese with the user's path,
// never with the temporary's name.
void TestCriarBase::failuresNameThePath()
{
    const QString pasta = m_dir.filePath(u"nao-existe"_s);
    const Run run = criarBase({ pasta + u"/X.FDB"_s, u"--vazia"_s });
    QCOMPARE(run.status, CliStatus::Error);
    QVERIFY2(run.err.contains(u"Não foi possível criar a base"_s), qPrintable(run.err));
    QVERIFY2(run.err.contains(QDir::toNativeSeparators(pasta + u"/X.FDB"_s)), qPrintable(run.err));
    QVERIFY2(run.err.contains(u"a pasta não existe"_s), qPrintable(run.err));
    QVERIFY2(!run.err.contains(u"temporario"_s) && !run.err.contains(u"incompleta"_s), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestCriarBase)
#include "tst_criarbase.moc"
