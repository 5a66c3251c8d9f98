#include "CliCommands.h"
#include "ConteudoDePasta.h"
#include "ExecutaComando.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// `ensino-cli painel` writing the printed panel and the workbook: the files appear, they are
// what they claim to be, and the exit status is the same as without them.
class TestPainelSaidas : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_base;
    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/painel-saidas-XXXXXX"_s };

private slots:
    void initTestCase()
    {
        m_base = baseDeComando();
        QVERIFY(m_pasta.isValid());
    }

    void cleanupTestCase() { m_base.reset(); }

    void pdfEPlanilhaComOStatusDoPainel()
    {
        const QStringList periodo { u"--ate"_s, u"30/06/2019"_s, u"--banco"_s, u"@BANCO@"_s };
        QString err;
        const int semArquivos = executaComando(runPainel, periodo, m_base->path(), nullptr, &err);
        QVERIFY2(semArquivos == CliStatus::Ok || semArquivos == CliStatus::Atencao, qPrintable(err));

        const QString pdf = m_pasta.filePath(u"painel.pdf"_s);
        const QString xlsx = m_pasta.filePath(u"painel.xlsx"_s);
        QString out;
        const int status = executaComando(runPainel,
            periodo + QStringList { u"--pdf"_s, pdf, u"--xlsx"_s, xlsx }, m_base->path(), &out, &err);
        QCOMPARE(status, semArquivos);
        QVERIFY2(err.isEmpty(), qPrintable(err));

        const QString texto = textoPdf(pdf, true);
        QVERIFY2(texto.contains(u"Painel do exercício"_s), qPrintable(texto));
        QVERIFY(texto.contains(u"MUNICIPIO"_s));
        QVERIFY(texto.contains(QRegularExpression(u"Período: 01/01/2019\\s+até\\s+30/06/2019"_s)));
        QVERIFY(texto.contains(u"Mínimo de 25 %"_s));
        QFile livro(xlsx);
        QVERIFY(livro.open(QIODevice::ReadOnly));
        QCOMPARE(livro.read(2), QByteArray("PK"));

        // A file that cannot be written (a folder stands under its name) is an error, named; and
        // the files are written all together or not at all: the older PDF beside it stays as it was.
        const QString bloqueado = m_pasta.filePath(u"bloqueado/painel.xlsx"_s);
        QVERIFY(QDir().mkpath(bloqueado));
        const QByteArray anterior("o PDF anterior");
        QFile anteriorPdf(pdf);
        QVERIFY(anteriorPdf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(anteriorPdf.write(anterior), anterior.size());
        anteriorPdf.close();
        const int falha = executaComando(runPainel,
            periodo + QStringList { u"--pdf"_s, pdf, u"--xlsx"_s, bloqueado }, m_base->path(), nullptr, &err);
        QCOMPARE(falha, int(CliStatus::Error));
        QVERIFY2(err.contains(u"painel.xlsx"_s), qPrintable(err));
        QCOMPARE(conteudoDoArquivo(pdf), anterior);
    }
};

QTEST_MAIN(TestPainelSaidas)
#include "tst_painelsaidas.moc"
