#include "CliCommands.h"
#include "ExecutaComando.h"
#include "JournalFixture.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Conteudo = QMap<QString, QByteArray>; // relative path -> bytes ("<pasta>" for a folder)

// Every entry below a folder, hidden ones too, with its bytes.
Conteudo conteudo(const QString &raiz)
{
    Conteudo mapa;
    const QDir dir(raiz);
    QStringList pendentes { raiz };
    while (!pendentes.isEmpty()) {
        const QFileInfoList entradas
            = QDir(pendentes.takeFirst())
                  .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entrada : entradas) {
            const QString relativo = dir.relativeFilePath(entrada.filePath());
            if (entrada.isDir()) {
                mapa.insert(relativo, "<pasta>");
                pendentes << entrada.filePath();
            } else {
                QFile arquivo(entrada.filePath());
                mapa.insert(relativo, arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : "?");
            }
        }
    }
    return mapa;
}

bool chattr(const QString &opcao, const QString &caminho)
{
    return QProcess::execute(u"chattr"_s, { opcao, caminho }) == 0;
}

} // namespace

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

    int executa(const QString &comando, const QStringList &args, QString *err)
    {
        return comando == u"lote" ? executaComando(runLote, args, m_db->path(), nullptr, err)
                                  : executaComando(runQuadro, args, m_db->path(), nullptr, err);
    }

private slots:
    void initTestCase()
    {
        qputenv("ENSINO_FB_USUARIO", "SYSDBA");
        m_db = std::make_unique<TestDatabase>();
        JournalFixture j(*m_db);
        j.client(u"MUNICIPIO"_s, u"2019"_s, 1);
        j.revenue(u"1718.01.00.00"_s, u"COTA-PARTE FPM"_s);
        j.post(u"521110000"_s, u"171801"_s, QDate(2019, 1, 2), 5000, 0);
        j.post(u"621200000"_s, u"171801"_s, QDate(2019, 3, 15), 0, 1234.5);
    }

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
        const auto libera = qScopeGuard([&caminho] { chattr(u"-i"_s, caminho); });
        if (obstaculo == u"imutável") {
            if (!chattr(u"+i"_s, caminho))
                QSKIP("chattr +i não está disponível (é preciso ser root num sistema de arquivos ext4)");
        } else {
            QVERIFY(QFile::remove(caminho));
            QVERIFY(QDir().mkdir(caminho));
        }
        const Conteudo antes = conteudo(dir.path());

        QCOMPARE(executa(comando, argumentos(comando, dir.path(), u"1"_s), &err), 1);
        QCOMPARE(conteudo(dir.path()), antes);
        QVERIFY2(err.contains(QDir::toNativeSeparators(caminho)), qPrintable(err));
        QVERIFY2(err.contains(obstaculo == u"pasta" ? u"existe uma pasta com esse nome"_s
                                                    : u"operação não permitida"_s),
            qPrintable(err));
        QVERIFY2(err.contains(u"Continuam como estavam"_s), qPrintable(err));
        QVERIFY2(!err.contains(u"temporario"_s) && !err.contains(u"/."_s), qPrintable(err));
        // Once the obstacle is gone, the run goes through.
        chattr(u"-i"_s, caminho);
        if (obstaculo == u"pasta")
            QVERIFY(QDir().rmdir(caminho));
        QCOMPARE(executa(comando, argumentos(comando, dir.path(), u"1"_s), &err), 0);
        QVERIFY(conteudo(dir.path()) != antes);
        QCOMPARE(conteudo(dir.path()).keys(), antes.keys());
    }
};

QTEST_MAIN(TestTodosOuNenhum)
#include "tst_todosounenhum.moc"
