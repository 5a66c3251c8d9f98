// The rows behind an amount from the command line: the listing and its total, the files, and the
// statuses of an address that does not exist and of an amount that is no sum of rows.

#include "CliCommands.h"
#include "ExecutaComando.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "JournalFixture.h"
#include "TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLinhasCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    const ComandoNaBase run { runLinhas, m_db,
        argumentosDoPeriodo() + QStringList { u"--banco"_s, u"@BANCO@"_s } };

private slots:
    void initTestCase() { m_db = baseDeComando(); }
    void cleanupTestCase() { m_db.reset(); }

    // The revenue collected on 15 March is the one row behind the total of the revenues; its
    // amount, the part's and the total's agree with the printed one.
    void listaOsLancamentosDoTotal()
    {
        QString out;
        QString err;
        QCOMPARE(run({ u"1"_s, u"--linha"_s, u"50"_s, u"--coluna"_s, u"acumulado"_s }, &out, &err),
            int(CliStatus::Ok));
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QVERIFY2(out.contains(u"15/03/2019"_s), qPrintable(out));
        QVERIFY2(out.contains(u"621200000"_s), qPrintable(out));
        // The column as the statement prints it, not its field's name.
        QVERIFY2(out.contains(u", coluna Arrecadação até o Período\n"_s), qPrintable(out));
        QVERIFY2(out.contains(u"Total dos lançamentos no quadro: 1.234,50 (impresso: 1.234,50)"_s),
            qPrintable(out));
        QVERIFY2(out.contains(u"Condições: "_s), qPrintable(out));
    }

    // What does not exist is a usage error naming what does; an amount that is a share of
    // others is refused with its reason.
    void enderecoInexistenteOuRecusado_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("quadro") << QStringList { u"10"_s, u"--linha"_s, u"1"_s, u"--coluna"_s, u"VALOR"_s }
                                << int(CliStatus::Usage) << u"Quadro desconhecido: 10"_s;
        QTest::newRow("linha") << QStringList { u"1"_s, u"--linha"_s, u"9999"_s, u"--coluna"_s,
            u"ACUMULADO"_s } << int(CliStatus::Usage)
                               << u"não tem a linha 9999 (linhas com valores: cdsQ1: "_s;
        QTest::newRow("coluna") << QStringList { u"1"_s, u"--linha"_s, u"50"_s, u"--coluna"_s,
            u"EMPENHADO"_s } << int(CliStatus::Usage)
                                << u"não tem a coluna EMPENHADO (colunas com valores: "_s;
        QTest::newRow("conjunto") << QStringList {
            u"5"_s, u"--conjunto"_s, u"cdsQ9A"_s, u"--linha"_s, u"1"_s, u"--coluna"_s, u"VALOR1"_s
        } << int(CliStatus::Usage) << u"O quadro 5 não tem o conjunto cdsQ9A (tem: cdsQ5A, cdsQ5B, cdsQ5C)"_s;
        QTest::newRow("sem coluna") << QStringList { u"1"_s, u"--linha"_s, u"50"_s } << int(CliStatus::Usage)
                                    << u"Informe a coluna"_s;
        QTest::newRow("percentual") << QStringList { u"8"_s, u"--linha"_s, u"3"_s, u"--coluna"_s, u"VALOR"_s }
                                    << int(CliStatus::SemLancamentos) << u"percentual"_s;
    }

    void enderecoInexistenteOuRecusado() { confereStatusEMensagem(run); }

    // A revenue whose rows all lack a debit makes the statement's sum of its group null, read
    // as zero: its rows are listed, and the mismatch is the distinct status with its reason.
    void somaQueNaoFechaTemStatusProprio()
    {
        auto base = baseDeComando();
        {
            FbTransaction t(base->db());
            FbQuery(t,
                u"INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, DEBIT, CREDI, IE) VALUES ('621200000', "
                u"'17180111', "
                u"'2019-03-20', NULL, 100, 0)"_s)
                .execute();
            t.commit();
        }
        QString out;
        QString err;
        const QStringList args { u"1"_s, u"--linha"_s, u"50"_s, u"--coluna"_s, u"ACUMULADO"_s, u"--inicio"_s,
            u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s, u"--banco"_s, u"@BANCO@"_s };
        QCOMPARE(executaComando(runLinhas, args, base->path(), &out, &err), int(CliStatus::Divergencia));
        QVERIFY2(err.contains(u"A soma dos lançamentos, 1.334,50, difere do valor impresso, 1.234,50"_s),
            qPrintable(err));
        QVERIFY2(err.contains(u"são nulos"_s), qPrintable(err));
        QVERIFY2(out.contains(u"20/03/2019"_s), qPrintable(out));
    }

    // The CSV is written as the statements' CSV files (the rows window writes the same); the workbook
    // is written beside it.
    void gravaCsvEPlanilha()
    {
        QTemporaryDir pasta;
        QString out;
        QString err;
        const QString csv = pasta.filePath(u"linhas.csv"_s);
        const QString xlsx = pasta.filePath(u"linhas.xlsx"_s);
        QCOMPARE(run({ u"1"_s, u"--linha"_s, u"50"_s, u"--coluna"_s, u"ACUMULADO"_s, u"--csv"_s, csv,
                         u"--xlsx"_s, xlsx },
                     &out, &err),
            int(CliStatus::Ok));
        QFile arquivo(csv);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), 2);
        QVERIFY2(linhas[0].startsWith(u"PARTE,ORIGEM,LANCAMENTO,DATA,CONTA,"_s), qPrintable(linhas[0]));
        QVERIFY2(linhas[1].contains(u",2019-03-15,621200000,"_s), qPrintable(linhas[1]));
        QVERIFY2(linhas[1].endsWith(u",0.00,1234.50,1234.50"_s), qPrintable(linhas[1]));
        QFile planilha(xlsx);
        QVERIFY(planilha.open(QIODevice::ReadOnly));
        QCOMPARE(planilha.read(2), QByteArray("PK"));
    }
};

QTEST_GUILESS_MAIN(TestLinhasCommand)
#include "tst_linhascommand.moc"
