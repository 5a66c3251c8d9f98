#include "CliCommands.h"
#include "ConteudoDePasta.h"
#include "ExecutaComando.h"
#include "ObstaculoNoCaminho.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A batch, and a statement written as several files, replace the older files all together or
// not at all: an obstacle in the middle of the list (a file the system will not let go, as a
// PDF open in a viewer on Windows; a folder with a file's name) leaves every older file as it
// was (not Quadros 1 to 4 in R$ 1 beside 5 to 9 in R$ 1 000), says which it kept, and names the
// user's file, never a temporary.
class TestTodosOuNenhum : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    QStringList argumentos(const QString &comando, const QString &raiz, const QString &unidade) const
    {
        const QStringList periodo { u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s, u"--banco"_s,
            m_db->path(), u"--unidade"_s, unidade };
        if (comando == u"lote")
            return periodo
                + QStringList { u"--pdf"_s, raiz + u"/pdf"_s, u"--csv"_s, raiz + u"/csv"_s, u"--xlsx"_s,
                      raiz + u"/xlsx"_s, u"--silencioso"_s };
        // Written in this order: the CSV (whose figures the unit changes), the PDF, the workbook.
        return QStringList { u"1"_s } + periodo
            + QStringList { u"--csv"_s, raiz + u"/csv"_s, u"--pdf"_s, raiz + u"/quadro1.pdf"_s, u"--xlsx"_s,
                  raiz + u"/quadro1.xlsx"_s };
    }

    const ComandoNaBase lote { runLote, m_db };
    const ComandoNaBase quadro { runQuadro, m_db };

    int executa(const QString &comando, const QStringList &args, QString *err) const
    {
        return (comando == u"lote" ? lote : quadro)(args, nullptr, err);
    }

private slots:
    void initTestCase() { m_db = baseDeComando(); }

    void cleanupTestCase() { m_db.reset(); }

    void obstaculoNoMeio_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("obstaculo");
        QTest::addColumn<QString>("alvo"); // relative to the run's folder
        const QString pdf5 = u"pdf/Quadro 5 - 01-01-2019 a 31-03-2019.pdf"_s;
        QTest::newRow("lote, arquivo imutável") << u"lote"_s << u"imutável"_s << pdf5;
        QTest::newRow("lote, pasta com o nome") << u"lote"_s << u"pasta"_s << pdf5;
        QTest::newRow("quadro, arquivo imutável") << u"quadro"_s << u"imutável"_s << u"quadro1.pdf"_s;
        QTest::newRow("quadro, pasta com o nome") << u"quadro"_s << u"pasta"_s << u"quadro1.pdf"_s;
    }

    void obstaculoNoMeio()
    {
        QFETCH(QString, comando);
        QFETCH(QString, obstaculo);
        QFETCH(QString, alvo);
        QTemporaryDir dir(TestDatabase::tempBase() + u"/todos-XXXXXX"_s);
        QString err;
        QCOMPARE(executa(comando, argumentos(comando, dir.path(), u"1000"_s), &err), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));

        const QString caminho = dir.filePath(alvo);
        ObstaculoNoCaminho obstaculoPosto(
            obstaculo == u"imutável" ? ObstaculoNoCaminho::Imutavel : ObstaculoNoCaminho::Pasta, caminho);
        if (obstaculoPosto.indisponivel())
            QSKIP(ObstaculoNoCaminho::SemImutavel);
        QVERIFY(obstaculoPosto.posto());
        const Conteudo antes = conteudoDaPasta(dir.path(), true);

        QCOMPARE(executa(comando, argumentos(comando, dir.path(), u"1"_s), &err), 1);
        QCOMPARE(conteudoDaPasta(dir.path(), true), antes);
        QVERIFY2(err.contains(QDir::toNativeSeparators(caminho)), qPrintable(err));
        QVERIFY2(err.contains(obstaculoPosto.motivo()), qPrintable(err));
        QVERIFY2(err.contains(u"Continuam como estavam"_s), qPrintable(err));
        QVERIFY2(!err.contains(u"temporario"_s) && !err.contains(u"/."_s), qPrintable(err));
        // Once the obstacle is gone, the run goes through.
        QVERIFY(obstaculoPosto.retira());
        QCOMPARE(executa(comando, argumentos(comando, dir.path(), u"1"_s), &err), 0);
        QVERIFY(conteudoDaPasta(dir.path(), true) != antes);
        QCOMPARE(conteudoDaPasta(dir.path(), true).keys(), antes.keys());
    }
};

QTEST_MAIN(TestTodosOuNenhum)
#include "tst_todosounenhum.moc"
