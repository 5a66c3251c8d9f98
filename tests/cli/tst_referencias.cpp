// The statements' reference results: every statement, for the four quarters and one period
// that ends mid-month, in both units, computed by ensino-cli from the seeded demonstration
// journal and compared byte for byte with the CSV files checked in under referencias/.
//
// Both ways of answering the statements' queries must give them: the database, query by query,
// and memory, over one read of the journal. A missing or different reference fails. The references are
// written only on purpose, by running this test with ENSINO_REFERENCIAS_GRAVAR=1 after a change of figures
// was intended.

#include "ConteudoDePasta.h"
#include "DemonstracaoMinima.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Periodo {
    const char *inicio;
    const char *fim;
};

// Four quarters plus one period ending mid-month, on 15/08/2019.
constexpr Periodo kPeriodos[] = { { "01/01/2019", "31/03/2019" }, { "01/04/2019", "30/06/2019" },
    { "01/07/2019", "30/09/2019" }, { "01/10/2019", "31/12/2019" }, { "01/01/2019", "15/08/2019" } };

// Ten statements, with 5.1 as its own case.
constexpr const char *kQuadros[] = { "1", "2", "3", "4", "5", "5.1", "6", "7", "8", "9" };

// For example, statement "1", period 01/04/2019 to 30/06/2019 and unit "1000" give
// "quadro1/2019-04-01_2019-06-30_u1000". The same relative path names both the output folder and
// the reference folder.
QString pastaDoCaso(const QString &quadro, const Periodo &periodo, const QString &unidade)
{
    const auto iso = [](const char *data) {
        return QDate::fromString(QString::fromLatin1(data), u"dd/MM/yyyy"_s).toString(Qt::ISODate);
    };
    return u"quadro%1/%2_%3_u%4"_s.arg(quadro, iso(periodo.inicio), iso(periodo.fim), unidade);
}

} // namespace

class TestReferencias : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/referencias-XXXXXX"_s };
    QString m_banco;
    bool m_gravar = false;

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // QProcess passes this process's environment to the ensino-cli children by default, so
        // they see this user name too.
        qputenv("ENSINO_FB_USUARIO", "SYSDBA");
        m_gravar = qEnvironmentVariable("ENSINO_REFERENCIAS_GRAVAR") == u"1"_s;
        m_banco = demonstracaoMinima(m_pasta);
    }

    // The loops produce 2 strategies × 10 statements × 5 periods × 2 units, 200 rows, each named
    // by its case path and strategy. The outer loop runs sql first, so in write mode the memoria
    // rows are compared against references freshly written in the same run.
    void quadro_data()
    {
        QTest::addColumn<QString>("quadro");
        QTest::addColumn<int>("periodo");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("estrategia");
        for (const char *estrategia : { "sql", "memoria" }) {
            for (const char *quadro : kQuadros) {
                for (int p = 0; p < int(std::size(kPeriodos)); ++p) {
                    for (const char *unidade : { "1", "1000" }) {
                        const QString nome = pastaDoCaso(
                            QString::fromLatin1(quadro), kPeriodos[p], QString::fromLatin1(unidade));
                        QTest::newRow(qPrintable(nome + u' ' + QString::fromLatin1(estrategia)))
                            << QString::fromLatin1(quadro) << p << QString::fromLatin1(unidade)
                            << QString::fromLatin1(estrategia);
                    }
                }
            }
        }
    }

    void quadro()
    {
        QFETCH(QString, quadro);
        QFETCH(int, periodo);
        QFETCH(QString, unidade);
        QFETCH(QString, estrategia);
        const Periodo &p = kPeriodos[periodo];
        const QString caso = pastaDoCaso(quadro, p, unidade);
        // Each strategy gets its own output tree, so the two runs of one case never overwrite each
        // other's files.
        const QString saida = m_pasta.filePath(estrategia + u'/' + caso);

        QProcess cli;
        // The child's error output goes to this test's, so a failing command shows its message.
        cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cli.start(QString::fromUtf8(ENSINO_CLI),
            { u"quadro"_s, quadro, u"--inicio"_s, QString::fromLatin1(p.inicio), u"--fim"_s,
                QString::fromLatin1(p.fim), u"--unidade"_s, unidade, u"--banco"_s, m_banco, u"--csv"_s, saida,
                u"--estrategia"_s, estrategia });
        QVERIFY(cli.waitForFinished(300000));
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QCOMPARE(cli.exitCode(), 0);

        const QDir referencia(QString::fromUtf8(ENSINO_REFERENCIAS) + u'/' + caso);
        // Sorting by name makes the comparison of file lists independent of directory order.
        const QStringList calculados = QDir(saida).entryList({ u"*.csv"_s }, QDir::Files, QDir::Name);
        QVERIFY2(!calculados.isEmpty(), "ensino-cli wrote no CSV file");

        // The references come from the database's own answers only.
        if (m_gravar && estrategia == u"sql"_s) {
            // The old file is removed first because QFile::copy does not overwrite an existing
            // file. The early return skips the comparison for the row that wrote the references.
            QVERIFY(QDir().mkpath(referencia.path()));
            for (const QString &nome : calculados) {
                QFile::remove(referencia.filePath(nome));
                QVERIFY(QFile::copy(QDir(saida).filePath(nome), referencia.filePath(nome)));
            }
            return;
        }

        QVERIFY2(referencia.exists(),
            qPrintable(
                u"No reference results at %1: write them on purpose with ENSINO_REFERENCIAS_GRAVAR=1"_s.arg(
                    referencia.path())));
        // An extra or missing CSV file fails here before any content is compared.
        QCOMPARE(calculados, referencia.entryList({ u"*.csv"_s }, QDir::Files, QDir::Name));
        for (const QString &nome : calculados) {
            const QByteArray esperado = conteudoDoArquivo(referencia.filePath(nome));
            const QByteArray obtido = conteudoDoArquivo(QDir(saida).filePath(nome));
            // The first differing line is reported. When one file is shorter, value() gives an
            // empty line for the missing side.
            if (obtido != esperado) {
                const QList<QByteArray> a = esperado.split('\n');
                const QList<QByteArray> b = obtido.split('\n');
                qsizetype linha = 0;
                while (linha < a.size() && linha < b.size() && a.at(linha) == b.at(linha))
                    ++linha;
                QFAIL(qPrintable(
                    u"%1 differs from its reference at line %2:\n  expected: %3\n  computed: %4"_s.arg(nome,
                        QString::number(linha + 1), QString::fromUtf8(a.value(linha)),
                        QString::fromUtf8(b.value(linha)))));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestReferencias)
#include "tst_referencias.moc"
