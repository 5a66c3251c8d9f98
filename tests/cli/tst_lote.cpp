/*
 * Exercises the batch of statements for one period, through the command line and through
 * LoteQuadros itself. The batch writes PDFs, CSVs and a single workbook. The command-line tests
 * check file names built from the statement and the period, sheet order, amounts stored as
 * numbers, the period check "C" and signatures taken from the stored configuration. They also
 * check refusals that write nothing. Driven directly with a progress callback, LoteQuadros is
 * cancelled at a chosen stage and index, or followed to its announced last step. Every test uses
 * the database opened in initTestCase and writes into its own temporary folder.
 */
#include "CliCommands.h"
#include "ConnectionSettings.h"
#include "ConteudoDePasta.h"
#include "DefinicaoQuadro.h"
#include "ExecutaComando.h"
#include "LeitorXlsx.h"
#include "LoteQuadros.h"
#include "Tdm.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLote : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    const ComandoNaBase run { runLote, m_db };

    // Also used by the _data functions, which Qt runs after initTestCase, so m_db is already set
    // there.
    QStringList periodo(const QString &fim = u"31/03/2019"_s) const
    {
        return argumentosDoPeriodo(u"01/01/2019"_s, fim) + QStringList { u"--banco"_s, m_db->path() };
    }

private slots:
    void initTestCase() { m_db = baseDeComando(); }

    void cleanupTestCase() { m_db.reset(); }

    void writesEveryFileUnderTheStatementAndPeriod()
    {
        QTemporaryDir dir(TestDatabase::tempBase() + u"/lote-XXXXXX"_s);
        const QString pdf = dir.filePath(u"pdf"_s);
        const QString csv = dir.filePath(u"csv"_s);
        const QString xlsx = dir.filePath(u"xlsx"_s);
        QString out;
        QString err;
        // The statements are asked for as "4,1", so the order of the request can be told apart
        // from sorted order.
        QCOMPARE(run(periodo()
                         + QStringList { u"--quadros"_s, u"4,1"_s, u"--pdf"_s, pdf, u"--csv"_s, csv,
                             u"--xlsx"_s, xlsx, u"--silencioso"_s },
                     &out, &err),
            0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        // Each PDF name has the statement and the period, with the date slashes written as
        // hyphens.
        QCOMPARE(nomesNaPasta(pdf),
            (QStringList {
                u"Quadro 1 - 01-01-2019 a 31-03-2019.pdf"_s, u"Quadro 4 - 01-01-2019 a 31-03-2019.pdf"_s }));
        for (const QString &nome : nomesNaPasta(pdf)) {
            QFile arquivo(QDir(pdf).filePath(nome));
            QVERIFY(arquivo.open(QIODevice::ReadOnly));
            // Each PDF must at least begin with the PDF header.
            QVERIFY(arquivo.read(5) == "%PDF-");
        }
        // The CSV names add the dataset's name after the period.
        QCOMPARE(nomesNaPasta(csv),
            (QStringList { u"Quadro 1 - 01-01-2019 a 31-03-2019 - cdsQ1.csv"_s,
                u"Quadro 4 - 01-01-2019 a 31-03-2019 - cdsQ4.csv"_s }));
        QCOMPARE(nomesNaPasta(xlsx), QStringList { u"Quadros - 01-01-2019 a 31-03-2019.xlsx"_s });
        QCOMPARE(out.split(u'\n', Qt::SkipEmptyParts).size(), 5); // the files written, one a line

        // The sheets in the order asked for; the amount of the revenue is a number, not a text.
        const LeitorXlsx livro(QDir(xlsx).filePath(nomesNaPasta(xlsx).first()));
        // The sheets follow the order asked for, 4 then 1, not sorted order.
        QCOMPARE(livro.folhas(), (QStringList { u"Quadro 4"_s, u"Quadro 1"_s }));
        bool achou = false;
        const auto celulas = livro.celulas(2);
        for (const LeitorXlsx::Celula &celula : celulas) {
            // The revenue amount must be a cell of type "n" holding 1234.5, and no cell may carry
            // it as formatted text.
            if (celula.tipo == u"n"_s && qFuzzyCompare(celula.numero(), 1234.5))
                achou = true;
            QVERIFY2(!celula.texto.contains(u"1.234,50"_s), "an amount written as text");
        }
        QVERIFY(achou);
    }

    // "C" in the list of statements adds the period check: its PDF and CSV under its own name,
    // its summary on the first page, no sheet in the statements' workbook. The PDFs are signed
    // as the company's stored configuration says, without any question.
    void conferenciaJoinsTheBatch()
    {
        {
            // Scoped, so the module is gone before the batch runs.
            Tdm modulo;
            modulo.connectTo(ConexaoParametros(m_db->path()));
            modulo.CriaCdsAssinatura();
            ClientDataSet &cds = modulo.CdsAssinatura;
            cds.append();
            cds.setValue(u"COD_EMPRESA"_s, u"1"_s);
            cds.setValue(u"FAZ_ESQUERDA"_s, true);
            cds.setValue(u"NOME_ESQUERDA"_s, u"CICRANO DA SILVA"_s);
            cds.setValue(u"CARGO_ESQUERDA"_s, u"CONTADOR"_s);
            cds.setValue(u"FAZ_CENTRO"_s, false);
            cds.setValue(u"FAZ_DIREITA"_s, false);
            cds.post();
            // Stores a signature configuration for company 1 that signs on the left side only.
            modulo.SAVE_XML_DB(cds, modulo.ArquivoAssinatura());
        }
        QTemporaryDir dir(TestDatabase::tempBase() + u"/lote-XXXXXX"_s);
        QString out;
        QString err;
        const int status = run(periodo()
                + QStringList { u"--quadros"_s, u"C,1"_s, u"--pdf"_s, dir.path(), u"--csv"_s, dir.path(),
                    u"--xlsx"_s, dir.path(), u"--silencioso"_s },
            &out, &err);
        // The table is emptied before any check, since a failing check returns at once and would
        // leave the rows for the tests that follow.
        m_db->exec(u"DELETE FROM XMLFORFILES"_s);
        QCOMPARE(status, 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        // The check gets a PDF and a CSV under its own name, but no sheet of its own in the
        // workbook.
        QCOMPARE(nomesNaPasta(dir.path()),
            (QStringList { u"Conferência - 01-01-2019 a 31-03-2019 - cdsConferencia.csv"_s,
                u"Conferência - 01-01-2019 a 31-03-2019.pdf"_s,
                u"Quadro 1 - 01-01-2019 a 31-03-2019 - cdsQ1.csv"_s,
                u"Quadro 1 - 01-01-2019 a 31-03-2019.pdf"_s, u"Quadros - 01-01-2019 a 31-03-2019.xlsx"_s }));
        QCOMPARE(LeitorXlsx(dir.filePath(u"Quadros - 01-01-2019 a 31-03-2019.xlsx"_s)).folhas(),
            QStringList { u"Quadro 1"_s });
        const QString conferencia
            = textoPdf(dir.filePath(u"Conferência - 01-01-2019 a 31-03-2019.pdf"_s), true);
        QVERIFY2(conferencia.contains(u"RESUMO: "_s), qPrintable(conferencia));
        // Both the check and the statement must carry the stored signer's name.
        for (const QString &pdf : { u"Conferência"_s, u"Quadro 1"_s })
            QVERIFY2(textoPdf(dir.filePath(pdf + u" - 01-01-2019 a 31-03-2019.pdf"_s))
                         .contains(u"CICRANO DA SILVA"_s),
                qPrintable(pdf));
    }

    void refusesBeforeWriting_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        // Status 3 marks a period the database refuses; status 2 marks bad arguments.
        QTest::newRow("period not posted yet") << periodo(u"30/04/2019"_s) << 3 << u"15/03/2019"_s;
        QTest::newRow("another exercise") << QStringList { u"--inicio"_s, u"01/01/2018"_s, u"--fim"_s,
            u"31/03/2018"_s, u"--banco"_s, m_db->path() }
                                          << 3 << u"exercício de 2019"_s;
        QTest::newRow("unknown statement")
            << periodo() + QStringList { u"--quadros"_s, u"1,10"_s } << 2
            << u"Quadro desconhecido: 10 (disponíveis: 1, 2, 3, 4, 5, 5.1, 6, 7, 8, 9, C)"_s;
        QTest::newRow("no statement")
            << periodo() + QStringList { u"--quadros"_s, u","_s } << 2 << u"--quadros"_s;
        // An empty folder after --pdf is refused as bad usage.
        QTest::newRow("empty folder") << periodo() + QStringList { u"--pdf"_s, u""_s } << 2 << u"--pdf"_s;
        QTest::newRow("no dates") << QStringList { u"--quadros"_s, u"1"_s } << 2 << u"--inicio"_s;
    }

    void refusesBeforeWriting()
    {
        QTemporaryDir dir(TestDatabase::tempBase() + u"/lote-XXXXXX"_s);
        QString out;
        // Appends CSV and workbook folders to each row's arguments. When the helper reports false,
        // the remaining checks are skipped.
        if (!confereStatusEMensagem(
                run, &out, { u"--csv"_s, dir.filePath(u"csv"_s), u"--xlsx"_s, dir.filePath(u"xlsx"_s) }))
            return;
        QVERIFY(out.isEmpty());
        // Nothing may be created in the folder, not even the subfolders that were named.
        QCOMPARE(nomesNaPasta(dir.path()), QStringList());
    }

    // A batch given up at any step leaves no file of its own and keeps the earlier files of the
    // same names as they were.
    void cancelLeavesNoFile_data()
    {
        QTest::addColumn<int>("etapa");
        QTest::addColumn<int>("indice");
        // Each row gives the stage and the index at which the callback raises the cancel flag.
        QTest::newRow("reading the journal") << int(ProgressoLote::Etapa::LendoDiario) << 0;
        QTest::newRow("computing the second") << int(ProgressoLote::Etapa::Calculando) << 1;
        QTest::newRow("after the first PDF") << int(ProgressoLote::Etapa::GravandoPdf) << 1;
        QTest::newRow("after the CSVs") << int(ProgressoLote::Etapa::GravandoCsv) << 2;
        QTest::newRow("before the workbook") << int(ProgressoLote::Etapa::GravandoPlanilha) << 3;
    }

    void cancelLeavesNoFile()
    {
        QFETCH(int, etapa);
        QFETCH(int, indice);
        QTemporaryDir dir(TestDatabase::tempBase() + u"/lote-XXXXXX"_s);
        // A file with the name the batch would give statement 1's PDF, which must keep its bytes.
        const QString anterior = dir.filePath(u"Quadro 1 - 01-01-2019 a 31-03-2019.pdf"_s);
        {
            QFile arquivo(anterior);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write("antes");
        }
        Tdm modulo;
        modulo.connectTo(ConexaoParametros(m_db->path()));
        LoteQuadros::Pedido pedido;
        // Three statements plus the check make four reports.
        pedido.quadros
            = { DefinicaoQuadro::find(u"1"_s), DefinicaoQuadro::find(u"2"_s), DefinicaoQuadro::find(u"9"_s) };
        // In memory: the journal read is a step of its own.
        pedido.calculo
            = { QDate(2019, 1, 1), QDate(2019, 3, 31), Unidade::Real, EstrategiaCalculo::Memoria, u"2019"_s };
        pedido.pastaPdf = dir.path();
        pedido.pastaCsv = dir.path();
        pedido.pastaPlanilha = dir.path();
        pedido.conferencia = true;
        LoteQuadros lote(modulo, pedido);
        std::atomic<bool> cancelar = false;
        // The batch reads the flag through this pointer, and the callback sets it from inside the
        // run.
        lote.cancelar = &cancelar;
        QList<int> vistos;
        int passos = 0;
        lote.aoProgredir = [&](const ProgressoLote &progresso) {
            vistos << progresso.passo;
            passos = progresso.passos;
            // Cancels only at the matching stage and index.
            if (int(progresso.etapa) == etapa && progresso.indice == indice)
                cancelar = true;
        };
        QCOMPARE(lote.executa(), LoteQuadros::Resultado::Cancelado);
        // The batch's own files are gone; only the earlier file remains.
        QCOMPARE(nomesNaPasta(dir.path()), QStringList { QFileInfo(anterior).fileName() });
        QFile arquivo(anterior);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(arquivo.readAll(), QByteArray("antes"));
        for (qsizetype i = 0; i < vistos.size(); ++i)
            QCOMPARE(vistos.at(i), int(i)); // the steps count up one by one
        // The read, four reports computed and written as PDF and CSV, the workbook, the end.
        QCOMPARE(passos, 1 + 4 * 3 + 1 + 1);
    }

    // A batch run to its end takes exactly the steps it announced.
    void progressReachesItsEnd()
    {
        QTemporaryDir dir(TestDatabase::tempBase() + u"/lote-XXXXXX"_s);
        Tdm modulo;
        modulo.connectTo(ConexaoParametros(m_db->path()));
        LoteQuadros::Pedido pedido;
        // Two statements plus the check, with no CSV folder, so only PDFs and the workbook are
        // written.
        pedido.quadros = { DefinicaoQuadro::find(u"1"_s), DefinicaoQuadro::find(u"9"_s) };
        pedido.conferencia = true;
        pedido.calculo
            = { QDate(2019, 1, 1), QDate(2019, 3, 31), Unidade::Real, EstrategiaCalculo::Memoria, u"2019"_s };
        pedido.pastaPdf = dir.path();
        pedido.pastaPlanilha = dir.path();
        LoteQuadros lote(modulo, pedido);
        QList<ProgressoLote> vistos;
        lote.aoProgredir = [&](const ProgressoLote &progresso) { vistos << progresso; };
        QCOMPARE(lote.executa(), LoteQuadros::Resultado::Feito);
        QVERIFY(!vistos.isEmpty());
        QCOMPARE(vistos.first().etapa, ProgressoLote::Etapa::LendoDiario);
        // The last step reported is the last one announced: its passo equals passos minus one.
        QCOMPARE(vistos.last().passo + 1, vistos.last().passos);
        QCOMPARE(vistos.last().etapa, ProgressoLote::Etapa::Concluindo);
        // Three PDFs (statements 1 and 9 and the check) and one workbook. No signature is
        // configured here.
        QCOMPARE(lote.resumo(),
            u"4 arquivos gravados em %1:\n3 PDF e 1 planilha.\nPDF sem assinaturas."_s.arg(
                QDir::toNativeSeparators(dir.path())));
    }
};

QTEST_MAIN(TestLote)
#include "tst_lote.moc"
