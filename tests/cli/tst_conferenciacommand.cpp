// The period check from the command line: its exit status says whether anything needs a look.

#include "CliCommands.h"
#include "ExecutaComando.h"
#include "JournalFixture.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the conferência command in-process against a journal rebuilt for every test function, and
// checks its exit status and printed summary.
class TestConferenciaCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Declared after m_db, since members are initialized in declaration order and this one is
    // built from it.
    const ComandoNaBase run { runConferencia, m_db };

private slots:
    void init()
    {
        qputenv("ENSINO_FB_USUARIO", "SYSDBA");
        // A new database for each test function, so a posting one case adds never reaches the
        // next; cleanup drops it.
        m_db = std::make_unique<TestDatabase>();
        JournalFixture j(*m_db);
        j.client(u"MUNICIPIO"_s, u"2019"_s, 1);
        j.revenue(u"1718.01.00.00"_s, u"COTA-PARTE DO FPM"_s);
        j.budgetLine(1, u"12"_s, u"361"_s, u"3.1.90.11.01"_s, 90);
        // A revenue of 1234.5 and a payment of 400, both on 10/03/2019, fall inside every period
        // these tests ask for.
        j.post(u"621200000"_s, u"171801"_s, QDate(2019, 3, 10), 0, 1234.5);
        Posting professores = despesa(u"01"_s, u"220"_s, u"3.1.90.11.01"_s, u"361"_s);
        professores.fichaDes = 1; // the budget line above
        j.post(u"622130400"_s, {}, QDate(2019, 3, 10), 0, 400, professores);
    }
    void cleanup() { m_db.reset(); }

    void statusOkOuAtencao_data()
    {
        QTest::addColumn<bool>("depoisDoFim");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("resumo");
        QTest::newRow("tudo OK") << false << int(CliStatus::Ok) << u"com ATENÇÃO: 0"_s;
        QTest::newRow("lançamento depois do fim") << true << int(CliStatus::Atencao) << u"com ATENÇÃO: 1"_s;
    }

    // The row "lançamento depois do fim" adds a posting on 20/03, after the period's end on 15/03.
    // The check counts it once, so the summary reads ATENÇÃO: 1 and the status turns from Ok to
    // Atencao. Standard error stays empty either way.
    void statusOkOuAtencao()
    {
        QFETCH(bool, depoisDoFim);
        QFETCH(int, status);
        QFETCH(QString, resumo);
        if (depoisDoFim)
            JournalFixture(*m_db).post(u"999999999"_s, {}, QDate(2019, 3, 20), 5, 0);
        QString out;
        QString err;
        QCOMPARE(
            run({ u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"15/03/2019"_s, u"--banco"_s, u"@BANCO@"_s },
                &out, &err),
            status);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QVERIFY2(out.contains(resumo), qPrintable(out));
        QVERIFY(out.contains(u"Período: 01/01/2019  até  15/03/2019"_s));
    }

    // With --csv the result goes to cdsConferencia.csv in the given folder and nothing to standard
    // output. A missing --fim is a usage error, and an end of 30/04/2019, a month past every
    // posting here, is refused.
    void csvEscritoUsoERecusa()
    {
        QTemporaryDir pasta;
        QString out;
        QString err;
        QCOMPARE(run({ u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s, u"--banco"_s,
                         u"@BANCO@"_s, u"--csv"_s, pasta.path() },
                     &out, &err),
            int(CliStatus::Ok));
        QVERIFY(QFile::exists(pasta.filePath(u"cdsConferencia.csv"_s)));
        QVERIFY(out.isEmpty());
        QCOMPARE(run({ u"--inicio"_s, u"01/01/2019"_s, u"--banco"_s, u"@BANCO@"_s }, &out, &err),
            int(CliStatus::Usage));
        QCOMPARE(
            run({ u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"30/04/2019"_s, u"--banco"_s, u"@BANCO@"_s },
                &out, &err),
            int(CliStatus::Refused));
    }
};

QTEST_GUILESS_MAIN(TestConferenciaCommand)
#include "tst_conferenciacommand.moc"
