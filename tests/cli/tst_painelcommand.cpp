// The exercise panel from the command line: the table or the CSV of the months, the exit status
// of the minimums, and the arguments it refuses.

#include "CliCommands.h"
#include "ExecutaComando.h"
#include "JournalFixture.h"
#include "TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPainelCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    const ComandoNaBase run { runPainel, m_db };

private slots:
    // The FPM share forecast in January and collected on 15 March: nothing applied in education.
    void init() { m_db = baseDeComando(); }
    void cleanup() { m_db.reset(); }

    // Months after the last posting's are computed and marked; with nothing applied the
    // constitutional minimum needs attention (status 4); own resources applied past a quarter
    // of the forecast reach it (status 0).
    void tabelaMesesParciaisEStatus_data()
    {
        QTest::addColumn<double>("aplicado");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("frase");
        QTest::newRow("nada aplicado")
            << 0.0 << int(CliStatus::Atencao) << u"Faltam R$ 1.250,00 para o mínimo de 25 %"_s;
        QTest::newRow("aplicado além do mínimo")
            << 1300.0 << int(CliStatus::Ok) << u"Mínimo atingido com folga de R$ 50,00"_s;
    }

    void tabelaMesesParciaisEStatus()
    {
        QFETCH(double, aplicado);
        QFETCH(int, status);
        QFETCH(QString, frase);
        if (aplicado > 0) {
            JournalFixture j(*m_db);
            j.budgetLine(1, u"12"_s, u"361"_s, u"3.1.90.11.01"_s, 90);
            Posting professores = despesa(u"01"_s, u"220"_s, u"3.1.90.11.01"_s, u"361"_s);
            professores.fichaDes = 1; // the budget line above
            j.post(u"622130400"_s, {}, QDate(2019, 3, 10), 0, aplicado, professores);
        }
        for (const QString &estrategia : { u"sql"_s, u"memoria"_s }) {
            QString out;
            QString err;
            QCOMPARE(run({ u"--ate"_s, u"31/05/2019"_s, u"--banco"_s, u"@BANCO@"_s, u"--estrategia"_s,
                             estrategia },
                         &out, &err),
                status);
            QVERIFY2(err.isEmpty(), qPrintable(err));
            QVERIFY2(out.contains(u"Período: 01/01/2019  até  31/05/2019"_s), qPrintable(out));
            QVERIFY2(out.contains(u"Constituição Federal, art. 212"_s), qPrintable(out));
            QVERIFY2(out.contains(frase), qPrintable(out));
            // Posted up to March: April and May are partial, March is not.
            QVERIFY2(out.contains(u"30/04/2019*"_s) && out.contains(u"31/05/2019*"_s), qPrintable(out));
            QVERIFY2(out.contains(u"31/03/2019 "_s), qPrintable(out));
        }
    }

    void csvDaSerie()
    {
        QTemporaryDir pasta;
        QString out;
        QString err;
        QCOMPARE(run({ u"--ate"_s, u"31/05/2019"_s, u"--banco"_s, u"@BANCO@"_s, u"--unidade"_s, u"1000"_s,
                         u"--csv"_s, pasta.filePath(u"saida"_s) },
                     &out, &err),
            int(CliStatus::Atencao));
        QVERIFY2(out.isEmpty(), qPrintable(out));
        QFile arquivo(pasta.filePath(u"saida/painel.csv"_s));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
        QCOMPARE(linhas.value(0),
            u"FIM,PARCIAL,MINIMO,BASE_LEGAL,PERCENTUAL_MINIMO,RECEITA,RECEITA_PREVISTA,EMPENHADO,LIQUIDADO,"
            u"PAGO,"
            u"EMPENHADO_PER,LIQUIDADO_PER,PAGO_PER,MINIMO_ARRECADADO,MINIMO_PREVISTO,FALTA_APLICAR,SITUACAO,FRASE"_s);
        QCOMPARE(int(linhas.size()), 1 + 5 * 3); // five months, three minimums of 2019
        QVERIFY2(linhas[1].startsWith(u"2019-01-31,N,MDE25,"_s), qPrintable(linhas[1]));
        QVERIFY2(linhas[3 * 3 + 1].startsWith(u"2019-04-30,S,MDE25,"_s), qPrintable(linhas[10]));
        // In thousands: the forecast of 5 000,00 is 5,00; a quarter of it still to apply.
        QVERIFY2(linhas[1].contains(u",5.00,0.00,0.00,0.00,"_s), qPrintable(linhas[1]));
        QVERIFY2(linhas[1].contains(u"Faltam R$ 1,25 mil para o mínimo de 25 %"_s), qPrintable(linhas[1]));
    }

    void argumentosRecusados_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem --ate") << QStringList { u"--banco"_s, u"@BANCO@"_s } << int(CliStatus::Usage)
                                   << u"--ate"_s;
        QTest::newRow("data inválida")
            << QStringList { u"--ate"_s, u"31/02/2019"_s } << int(CliStatus::Usage) << u"31/02/2019"_s;
        QTest::newRow("período de outro comando")
            << QStringList { u"--ate"_s, u"31/03/2019"_s, u"--inicio"_s, u"01/02/2019"_s }
            << int(CliStatus::Usage) << u"--inicio"_s;
        QTest::newRow("unidade") << QStringList { u"--ate"_s, u"31/03/2019"_s, u"--unidade"_s, u"10"_s }
                                 << int(CliStatus::Usage) << u"Unidade inválida"_s;
        QTest::newRow("argumento a mais") << QStringList { u"--ate"_s, u"31/03/2019"_s, u"x"_s }
                                          << int(CliStatus::Usage) << u"Argumento inesperado"_s;
        QTest::newRow("outro exercício")
            << QStringList { u"--ate"_s, u"31/03/2018"_s, u"--banco"_s, u"@BANCO@"_s }
            << int(CliStatus::Refused) << u"não pertence ao exercício de 2019"_s;
    }

    void argumentosRecusados()
    {
        QString out;
        if (confereStatusEMensagem(run, &out))
            QVERIFY(out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPainelCommand)
#include "tst_painelcommand.moc"
