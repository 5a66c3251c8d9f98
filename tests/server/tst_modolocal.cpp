#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbRaizPrivada.h"
#include "FbTransaction.h"
#include "ServidorTeste.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ServidorTeste;

namespace {

QString isql()
{
    const QString caminho = QStandardPaths::findExecutable(u"isql-fb"_s);
    return caminho.isEmpty() ? QStandardPaths::findExecutable(u"isql"_s) : caminho;
}

// A Firebird root like the program's own, but in the engine's default mode: it opens files
// exclusively, as a server or another program's embedded engine may.
QString raizExclusiva(const QString &pasta)
{
    const QString propria = FbRaizPrivada::prepara();
    if (propria.isEmpty())
        return {};
    const QDir origem(propria);
    for (const QString &item : origem.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (item == u"firebird.conf"_s || item == u"intl"_s)
            continue;
        if (!QFile::link(origem.filePath(item), QDir(pasta).filePath(item)))
            return {};
    }
    QDir().mkpath(QDir(pasta).filePath(u"intl"_s));
    for (const QString &item : QDir(origem.filePath(u"intl"_s)).entryList(QDir::Files))
        QFile::copy(origem.filePath(u"intl/"_s + item), QDir(pasta).filePath(u"intl/"_s + item));
    QFile conf(QDir(pasta).filePath(u"firebird.conf"_s));
    if (!conf.open(QIODevice::WriteOnly))
        return {};
    conf.write("ServerMode = Super\n");
    return pasta;
}

} // namespace

// In local mode every program of the suite opens the same database file at once through its
// embedded engine; a program that holds the file exclusively is named as the reason.
class TestModoLocal : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/modolocal-XXXXXX"_s };
    QString m_base;

private slots:
    void initTestCase()
    {
        if (isql().isEmpty())
            QSKIP("isql-fb não instalado (rode scripts/setup).");
        QVERIFY2(!FbRaizPrivada::prepara().isEmpty(), "a raiz própria do Firebird não foi criada");
        m_base = criaBaseDoAno(m_pasta.path(), 50000);
        QVERIFY(QFile::exists(m_base));
    }

    // Two batches and a writer posting journal rows with isql, on one file at the same time.
    // Each committed posting is a row and its negation, so that every consistent state of the
    // journal gives the same figures: each batch, computed on one snapshot, writes exactly the
    // files of a batch computed alone before.
    void doisLotesEUmEscritor()
    {
        const QString referencia = m_pasta.filePath(u"referencia"_s);
        const Resultado sozinho
            = executa(programa(u"ensino-cli"_s), argumentosLote(m_base, referencia), 300000);
        QVERIFY2(sozinho.terminou && sozinho.status == 0, qPrintable(sozinho.erro));

        constexpr int Pares = 1500;
        const QString colunas
            = u"UG, BALCO, CODRE, DATAE, IE, FONGRUPO, VINGRUPO, VINCODIGO, CONTA, CONTA_XML, "
              u"DVCONTA_XML, FICHA_DES, PKEMP, CDCATEC, CDFUNCAO, CDSUBFUNCAO"_s;
        QString roteiro;
        for (int id = 1; id <= Pares; ++id) {
            for (const char *sinal : { "", "-" })
                roteiro += u"INSERT INTO CONDIA_TCE (%1, DEBIT, CREDI) SELECT %1, %2DEBIT, %2CREDI "
                           u"FROM CONDIA_TCE WHERE ID = %3;\n"_s.arg(colunas, QString::fromLatin1(sinal))
                               .arg(id);
            roteiro += u"COMMIT;\n"_s;
        }
        QProcess escritor;
        QProcessEnvironment env = ambiente();
        env.insert(u"FIREBIRD"_s, FbRaizPrivada::prepara()); // the suite's shared mode
        escritor.setProcessEnvironment(env);
        escritor.start(isql(), { u"-q"_s, u"-bail"_s, u"-user"_s, u"SYSDBA"_s, m_base });
        QVERIFY(escritor.waitForStarted());
        escritor.write(roteiro.toUtf8());
        escritor.closeWriteChannel();

        QProcess lotes[2];
        for (int i = 0; i < 2; ++i) {
            lotes[i].setProcessEnvironment(ambiente());
            lotes[i].start(
                programa(u"ensino-cli"_s), argumentosLote(m_base, m_pasta.filePath(u"lote-%1"_s.arg(i))));
            QVERIFY(lotes[i].waitForStarted());
        }
        const bool escrevia = escritor.state() == QProcess::Running;
        for (QProcess &lote : lotes) {
            QVERIFY(lote.waitForFinished(300000));
            QVERIFY2(lote.exitStatus() == QProcess::NormalExit && lote.exitCode() == 0,
                qPrintable(QString::fromUtf8(lote.readAllStandardError())));
        }
        const bool escreviaAoFim = escritor.state() == QProcess::Running;
        QVERIFY(escritor.waitForFinished(300000));
        QVERIFY2(escritor.exitCode() == 0, qPrintable(QString::fromUtf8(escritor.readAllStandardError())));
        qInfo("o escritor gravava no início dos lotes: %s; ao fim: %s", escrevia ? "sim" : "não",
            escreviaAoFim ? "sim" : "não");
        QVERIFY2(escrevia, "o escritor terminou antes dos lotes começarem: aumente o roteiro");

        for (int i = 0; i < 2; ++i) {
            QString diferenca;
            QVERIFY2(mesmoConteudo(referencia, m_pasta.filePath(u"lote-%1"_s.arg(i)), &diferenca),
                qPrintable(diferenca));
        }
        FbDatabase db;
        db.attach(parametros(m_base));
        FbTransaction tr(db);
        FbQuery q(tr, u"SELECT COUNT(*) FROM CONDIA_TCE"_s);
        q.execute();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 50000 + 2 * Pares);
    }

    // A Firebird that opens the file exclusively (here isql in the engine's default mode) keeps
    // the program out with the reason; it is not told to use the local mode it already uses.
    void arquivoExclusivoDeOutroPrograma()
    {
        QVERIFY(QDir().mkpath(m_pasta.filePath(u"raiz-exclusiva"_s)));
        const QString raiz = raizExclusiva(m_pasta.filePath(u"raiz-exclusiva"_s));
        QVERIFY(!raiz.isEmpty());
        QProcess dono;
        QProcessEnvironment env = ambiente();
        env.insert(u"FIREBIRD"_s, raiz);
        dono.setProcessEnvironment(env);
        dono.start(isql(), { u"-q"_s, u"-user"_s, u"SYSDBA"_s, m_base });
        QVERIFY(dono.waitForStarted());
        dono.write("SELECT COUNT(*) FROM RDB$DATABASE;\n");
        QVERIFY(dono.waitForReadyRead(30000)); // attached, and holding the file while it waits

        const Resultado r = executa(programa(u"ensino-cli"_s), argumentosQuadro(u"1"_s, m_base), 60000);
        dono.closeWriteChannel();
        QVERIFY(dono.waitForFinished(30000));
        QVERIFY(r.terminou);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erro.contains(u"A base de dados está aberta em outro programa (%1)"_s.arg(m_base)),
            qPrintable(r.erro));
        QVERIFY2(r.erro.contains(u"acesso exclusivo"_s), qPrintable(r.erro));
        QVERIFY(!r.erro.contains(u"não encontrada"_s));
    }
};

QTEST_GUILESS_MAIN(TestModoLocal)
#include "tst_modolocal.moc"
