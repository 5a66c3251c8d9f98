/*
 * Runs the quadro command against one test database built once in initTestCase and shared by every
 * slot. The slots cover the exit status and message for each set of arguments, and a CSV file for
 * each result dataset. They also cover a workbook holding one statement, a PDF refused without a
 * graphical application, and the same database file read meanwhile by a separate ensino-cli
 * process. run ties runQuadro to that database for the in-process calls.
 */
#include "CliCommands.h"
#include "ExecutaComando.h"
#include "LeitorXlsx.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestQuadroCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Members are initialized in declaration order, so m_db already exists when run is built from
    // it.
    const ComandoNaBase run { runQuadro, m_db };

private slots:
    // The revenue title given here holds a comma and double quotes; csvFilePerResultDataset
    // expects it back quoted, with each quote doubled.
    void initTestCase() { m_db = baseDeComando(u"COTA-PARTE, \"FPM\""_s); }

    void cleanupTestCase() { m_db.reset(); }

    // Each row gives the arguments, the exit status and a message. The rows use 0 for a computed
    // statement, 1 for a database that cannot be reached, 2 for arguments refused before any
    // query, and 3 for a valid-looking period that the exercise or journal refuses.
    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");

        const QStringList banco { u"--banco"_s, u"@BANCO@"_s };
        const QStringList quadro1 = QStringList { u"1"_s } + argumentosDoPeriodo();
        // Statement 4 in thousands succeeds, and exitStatuses then looks for its dataset name
        // cdsQ4 in the output.
        QTest::newRow("computed") << QStringList { u"4"_s } + argumentosDoPeriodo()
                + QStringList { u"--unidade"_s, u"1000"_s }
                + banco << 0 << QString();
        // February has no 31st day, so the end date itself is rejected with status 2 before the
        // database is used.
        QTest::newRow("day that does not exist")
            << QStringList { u"1"_s } + argumentosDoPeriodo(u"01/02/2019"_s, u"31/02/2019"_s) + banco << 2
            << u"Data final inválida"_s;
        QTest::newRow("start after end")
            << QStringList { u"1"_s } + argumentosDoPeriodo(u"01/03/2019"_s, u"01/02/2019"_s) + banco << 3
            << u"posterior"_s;
        QTest::newRow("period of another exercise")
            << QStringList { u"1"_s } + argumentosDoPeriodo(u"01/01/2018"_s, u"31/03/2018"_s) + banco << 3
            << u"não pertence ao exercício de 2019"_s;
        QTest::newRow("unknown statement")
            << QStringList { u"10"_s } + argumentosDoPeriodo() + banco << 2 << u"Quadro desconhecido"_s;
        QTest::newRow("bad unit") << quadro1 + QStringList { u"--unidade"_s, u"100"_s } + banco << 2
                                  << u"Unidade"_s;
        QTest::newRow("no dates") << QStringList { u"1"_s } + banco << 2 << u"--inicio"_s;
        // The journal's last posting is on 15/03/2019, so a period ending 30/04/2019 is refused
        // with status 3 and that date is named.
        QTest::newRow("period not posted yet")
            << QStringList { u"1"_s } + argumentosDoPeriodo(u"01/01/2019"_s, u"30/04/2019"_s) + banco << 3
            << u"Último lançamento encontrado no Diário: 15/03/2019."_s;
        // An empty --banco value is a usage error (2), unlike a path to a missing file, which is
        // status 1 in the next row.
        QTest::newRow("empty database path")
            << quadro1 + QStringList { u"--banco"_s, u""_s } << 2 << u"--banco"_s;
        QTest::newRow("no database") << quadro1 + QStringList { u"--banco"_s, u"/nao/existe/KOLV2019.FDB"_s }
                                     << 1 << QString();
        // No Kolv.ini beside the test program: the year file under a relative "ARQ" folder.
        QTest::newRow("no database where the configuration says")
            << quadro1 << 1
            << u"Base de Dados do sistema não encontrada !!!\nLocal procurado: "_s
                + QDir::toNativeSeparators(QDir::current().absoluteFilePath(u"ARQ/KOLV2005.FDB"_s)) + u"\n"_s;
    }

    void exitStatuses()
    {
        QFETCH(int, status);
        QString out;
        // When a check of status or message has failed, confereStatusEMensagem returns false and
        // the output is not checked. Otherwise a failing status must leave standard output empty.
        if (!confereStatusEMensagem(run, &out))
            return;
        if (status != 0)
            QVERIFY(out.isEmpty());
        else
            QVERIFY(out.contains(u"cdsQ4"_s));
    }

    void csvFilePerResultDataset()
    {
        QTemporaryDir dir(TestDatabase::tempBase() + u"/csv-XXXXXX"_s);
        const QString folder = dir.filePath(u"saida"_s);
        QCOMPARE(run({ u"1"_s, u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s, u"--banco"_s,
                     u"@BANCO@"_s, u"--csv"_s, folder }),
            0);
        QFile file(QDir(folder).filePath(u"cdsQ1.csv"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting on CRLF leaves an empty last element when the file ends with CRLF, which the
        // final check relies on.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u"\r\n"_s);
        QCOMPARE(lines.first(), u"QUADRO,SEQ,RECEITA,TITULO,PREV_INICIAL,PREV_ATUAL,ACUMULADO"_s);
        // Rows in report order; a title with a comma and quotes is quoted; null amounts are empty.
        QCOMPARE(lines.at(1), u"1,1,,A) RECEITAS TOTAIS DE IMPOSTOS E TRANSFERÊNCIAS,,,"_s);
        // Amounts are written with a dot and two decimals; the title keeps its leading spaces
        // inside the quotes.
        QVERIFY(lines.contains(
            u"1,32,171801,\"           171801 - COTA-PARTE, \"\"FPM\"\"\",5000.00,5000.00,1234.50"_s));
        // The total equals the single revenue line: 5000.00 forecast both initially and currently,
        // and 1234.50 collected.
        QVERIFY(lines.contains(u"1,50,,TOTAL DE RECEITAS,5000.00,5000.00,1234.50"_s));
        QCOMPARE(lines.last(), QString()); // every line ends with CRLF
    }

    // The file this process has open with its embedded engine is shared: another program
    // computes on it meanwhile (a file held exclusively is refused: tests/server/tst_modolocal).
    void fileSharedWithAnotherProgram()
    {
        // This process must already hold the database open, so the child program opens a file that
        // is in use.
        QVERIFY(m_db->db().isAttached());
        QProcess cli;
        cli.start(QStringLiteral(ENSINO_CLI),
            { u"quadro"_s, u"1"_s, u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s, u"--banco"_s,
                m_db->path() });
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QVERIFY(QString::fromUtf8(cli.readAllStandardOutput()).contains(u"TOTAL DE RECEITAS"_s));
    }

    void workbookOfOneStatement()
    {
        QTemporaryDir pasta(TestDatabase::tempBase() + u"/xlsx-XXXXXX"_s);
        const QString arquivo = pasta.filePath(u"q1.xlsx"_s);
        QString out;
        QCOMPARE(run({ u"1"_s, u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s, u"--banco"_s,
                         u"@BANCO@"_s, u"--xlsx"_s, arquivo },
                     &out),
            0);
        QVERIFY(out.isEmpty());
        // Finding a cell of type "n" equal to 1234.5 shows that the collected amount is stored as
        // a number, not as text.
        const LeitorXlsx livro(arquivo);
        QCOMPARE(livro.folhas(), QStringList { u"Quadro 1"_s });
        bool achou = false;
        for (const LeitorXlsx::Celula &celula : livro.celulas(1))
            achou = achou || (celula.tipo == u"n"_s && qFuzzyCompare(celula.numero(), 1234.5));
        QVERIFY(achou);
    }

    void pdfNeedsTheGraphicalApplication()
    {
        // The report library is always linked; what a PDF needs is the graphical application that
        // loads the fonts it measures with (main() makes one when --pdf is asked for).
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(u"q1.pdf"_s);
        QString err;
        // The call must fail with status 1 and leave no PDF file behind.
        QCOMPARE(run({ u"1"_s, u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s, u"--banco"_s,
                         u"@BANCO@"_s, u"--pdf"_s, pdf },
                     nullptr, &err),
            1);
        QVERIFY2(err.contains(u"aplicação gráfica"_s), qPrintable(err));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_GUILESS_MAIN(TestQuadroCommand)
#include "tst_quadrocommand.moc"
