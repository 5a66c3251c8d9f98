/*
 * Tests the window that opens a printed amount into the journal rows behind it. For the test
 * detail it checks what the grid, labels and conditions show, and that a sum missing the amount or
 * a journal changed since printing is reported. It also covers the CSV and spreadsheet exports,
 * keyboard use, computing on another thread (success, error, refusal, cancel) and paging of large
 * results. JanelaDeTeste replaces the file dialog and message hooks, so exports run unattended and
 * messages are collected instead of shown. The helpers texto, mostrado and linha read labels by
 * object name and model rows by index.
 */
#include "DetalheDeTeste.h"
#include "EnsinoError.h"
#include "LancamentosModel.h"
#include "TFrmLancamentosValor.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Replaces the window's interactive hooks: escolheArquivo answers `arquivo` whatever it is asked,
// and mensagem only appends to `mensagens`, so a test can assert that an export reported nothing
// (an empty list) or exactly one message.
class JanelaDeTeste : public TFrmLancamentosValor {
public:
    QString arquivo; // what the file dialog answers
    // Every text passed to mensagem, in order of arrival.
    QStringList mensagens;

    // The test's rows shown in the active window, the file dialog answering `escolhido`.
    bool exportaPara(const QString &escolhido)
    {
        mostra(detalheDeTeste());
        arquivo = escolhido;
        show();
        // Waiting for activation rather than just exposure matters because callers then send Alt
        // mnemonics and read QApplication::focusWidget, which both need the window to hold
        // keyboard focus.
        return QTest::qWaitForWindowActive(this);
    }

protected:
    // The dialog's caption, folder and filter arguments are ignored; the answer is whatever the
    // test last stored.
    QString escolheArquivo(const QString &, const QString &, const QString &) override { return arquivo; }
    void mensagem(const QString &texto) override { mensagens << texto; }
};

// The name must belong to a QLabel child of the window, since the result of findChild is used
// without a check.
QString texto(const TFrmLancamentosValor &janela, const char *nome)
{
    return janela.findChild<QLabel *>(QLatin1StringView(nome))->text();
}

// isVisibleTo answers whether the label would show once the window does, so it also works on a
// window that was never shown.
bool mostrado(const TFrmLancamentosValor &janela, const char *nome)
{
    return janela.findChild<QLabel *>(QLatin1StringView(nome))->isVisibleTo(&janela);
}

// Display texts of all columns of one row in column order, so a whole row compares with one
// QStringList.
QStringList linha(const QAbstractItemModel &modelo, int row)
{
    QStringList celulas;
    for (int coluna = 0; coluna < modelo.columnCount(); ++coluna)
        celulas << modelo.index(row, coluna).data().toString();
    return celulas;
}

} // namespace

class TestLancamentosValor : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;

private slots:
    void initTestCase()
    {
        // Makes QStandardPaths hand out test locations, so any path or setting the window looks up
        // there stays apart from the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_pasta.isValid());
    }

    // What the window shows of the rows: captions, parts and their headings, dates and amounts
    // the Brazilian way with negatives in red, the sums, the conditions.
    void windowShowsTheRowsByPart()
    {
        JanelaDeTeste janela;
        janela.mostra(detalheDeTeste());
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        QCOMPARE(janela.windowTitle(), u"Lançamentos de QUADRO 1 - RECEITAS — 0050 TOTAL DAS RECEITAS"_s);
        QCOMPARE(texto(janela, "lblColuna"), u"Receitas Realizadas até o Bimestre"_s);
        QCOMPARE(texto(janela, "lblImpresso"), u"1.001.214,51"_s);
        // Printed amount and rows' sum agree: part 1's 1.001.234,51 plus part 2's −20,00 gives
        // 1.001.214,51, which is why no divergence label shows below.
        QCOMPARE(texto(janela, "lblTotal"), u"1.001.214,51"_s);
        QCOMPARE(texto(janela, "lblQuantos"), u"4"_s);
        // For a complete detail, each of these must be hidden: no divergence, no change since
        // printing, no error, no computation running.
        for (const char *aviso : { "lblDivergencia", "lblMudou", "lblErro", "painelCalculando" })
            QVERIFY2(!janela.findChild<QWidget *>(QLatin1StringView(aviso))->isVisibleTo(&janela), aviso);
        const QString condicoes = janela.findChild<QPlainTextEdit *>(u"edCondicoes"_s)->toPlainText();
        QVERIFY2(condicoes.contains(u"Quadro 1 — 0020 DEDUÇÕES: subtrai\n    conta começa com 6213"_s),
            qPrintable(condicoes));

        const QAbstractItemModel &grade = *janela.grade()->model();
        QStringList titulos;
        for (int coluna = 0; coluna < grade.columnCount(); ++coluna)
            titulos << grade.headerData(coluna, Qt::Horizontal).toString();
        QCOMPARE(titulos,
            QStringList({ u"Data"_s, u"Lançamento"_s, u"Conta"_s, u"Receita"_s, u"Nome da receita"_s,
                u"Função"_s, u"Subfunção"_s, u"Categoria econômica"_s, u"Vínculo"_s, u"Fonte"_s, u"Débito"_s,
                u"Crédito"_s, u"Valor"_s }));
        // Every caption reads whole at the window's default size.
        const QHeaderView *cabecalho = janela.grade()->horizontalHeader();
        // Each section must be wider than its caption's advance in the header's own font,
        // otherwise the caption would be elided at the default size.
        for (int coluna = 0; coluna < grade.columnCount(); ++coluna)
            QVERIFY2(
                cabecalho->sectionSize(coluna) > cabecalho->fontMetrics().horizontalAdvance(titulos[coluna]),
                qPrintable(titulos[coluna]));

        // Six rows: a heading row for each part (rows 0 and 4), each followed by that part's rows,
        // three under part 1 and one under part 2.
        QCOMPARE(grade.rowCount(), 6);
        QCOMPARE(grade.index(0, 0).data().toString(), u"Quadro 1 — 0010 IMPOSTOS: soma — 3 lançamentos"_s);
        // Part 1's sum of its three rows: 1.234,56 − 0,05 + 1.000.000,00 = 1.001.234,51.
        QCOMPARE(grade.index(0, LancamentosModel::Valor).data().toString(), u"1.001.234,51"_s);
        // The heading's text spans every column before Debito, leaving the amount columns free for
        // the part's sum.
        QCOMPARE(janela.grade()->columnSpan(0, 0), int(LancamentosModel::Debito));
        QCOMPARE(linha(grade, 1),
            QStringList({ u"15/01/2019"_s, u"101"_s, u"621200000"_s, u"1112500100"_s, u"IPTU, \"próprio\""_s,
                {}, {}, {}, {}, u"001"_s, u"0,00"_s, u"1.234,56"_s, u"1.234,56"_s }));
        // mid(10) keeps Débito, Crédito and Valor; Valor is credit minus debit, here 0,00 − 0,05 =
        // −0,05.
        QCOMPARE(linha(grade, 2).mid(10), QStringList({ u"0,05"_s, u"0,00"_s, u"-0,05"_s }));
        // Only negative amounts carry a foreground brush; the positive one in row 1 has no
        // ForegroundRole, so the view's default color applies.
        QCOMPARE(grade.index(2, LancamentosModel::Valor).data(Qt::ForegroundRole).value<QBrush>().color(),
            QColor(176, 0, 0));
        QVERIFY(!grade.index(1, LancamentosModel::Valor).data(Qt::ForegroundRole).isValid());
        QCOMPARE(grade.index(4, 0).data().toString(), u"Quadro 1 — 0020 DEDUÇÕES: subtrai — 1 lançamento"_s);
        QCOMPARE(grade.index(4, LancamentosModel::Valor).data().toString(), u"-20,00"_s);
        QCOMPARE(janela.grade()->columnSpan(4, 0), int(LancamentosModel::Debito));
        QCOMPARE(linha(grade, 5).mid(10), QStringList({ u"20,00"_s, u"0,00"_s, u"-20,00"_s }));
    }

    // A sum that misses the amount, and an amount that moved since the report was printed, are
    // said above the grid.
    void mismatchesAreSaid_data()
    {
        QTest::addColumn<QString>("divergencia");
        QTest::addColumn<QString>("naVista");
        QTest::addColumn<bool>("mudou");

        // Each row: the detail's divergence text (empty means none), the amount as the report
        // showed it, and whether that differs from the journal's current sum.
        QTest::newRow("as printed") << QString() << u"1.001.214,51"_s << false;
        // Blanks around the printed text are not a change; the expected message also uses the
        // trimmed text.
        QTest::newRow("printed text with blanks around it") << QString() << u"1.001.214,51 "_s << false;
        QTest::newRow("rows do not reach the amount")
            << u"A soma dos lançamentos (1.001.214,51) difere do valor impresso (1.000.994,52)."_s
            << u"1.001.214,51"_s << false;
        QTest::newRow("journal changed since printing") << QString() << u"999.999,99"_s << true;
        // Both notices can show at once, because the divergence comes from the detail and the
        // change comes from comparing naVista with the current sum.
        QTest::newRow("both") << u"A soma dos lançamentos difere."_s << u"-3,00"_s << true;
    }

    void mismatchesAreSaid()
    {
        QFETCH(QString, divergencia);
        QFETCH(QString, naVista);
        QFETCH(bool, mudou);
        DetalheValor detalhe = detalheDeTeste();
        detalhe.divergencia = divergencia;
        JanelaDeTeste janela;
        janela.setImpressoNaVista(naVista);
        janela.mostra(detalhe);
        // The window is never shown in this test; mostrado relies on isVisibleTo, which does not
        // need that.
        QCOMPARE(mostrado(janela, "lblDivergencia"), !divergencia.isEmpty());
        QCOMPARE(texto(janela, "lblDivergencia"), divergencia);
        QCOMPARE(mostrado(janela, "lblMudou"), mudou);
        if (mudou)
            QVERIFY2(texto(janela, "lblMudou")
                         .startsWith(u"Os lançamentos mudaram desde a emissão: o relatório mostra "_s
                             + naVista.trimmed() + u", e o diário de agora dá 1.001.214,51."_s),
                qPrintable(texto(janela, "lblMudou")));
        // The rows show either way: the user sees what the difference is made of.
        QCOMPARE(janela.grade()->model()->rowCount(), 6);
    }

    // The CSV as the statements' CSV files are written: field names, dates ISO, "." decimals, a
    // text with a comma quoted, one line per row with its part.
    void csvExport()
    {
        JanelaDeTeste janela;
        // exportaPara both loads the rows and sets the path the replaced file dialog will answer.
        QVERIFY(janela.exportaPara(m_pasta.filePath(u"linhas.csv"_s)));
        QTest::keyClick(&janela, Qt::Key_C, Qt::AltModifier); // "Exportar &CSV", clicked as if by hand
        // QTRY_VERIFY polls until a timeout, so the export need not have finished when keyClick
        // returns.
        QTRY_VERIFY(QFile::exists(janela.arquivo));
        QCOMPARE(janela.mensagens, QStringList());
        QFile arquivo(janela.arquivo);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        // Expected bytes: UTF-8, CRLF line ends, ISO dates, "." decimals with two places, PARTE
        // numbering the part. The name IPTU, "próprio" is quoted because it holds a comma, and its
        // inner quotes are doubled.
        const QByteArray esperado
            = u"PARTE,ORIGEM,LANCAMENTO,DATA,CONTA,RECEITA,RECEITA_NOME,FUNCAO,SUBFUNCAO,"
              u"CATEGORIA,VINCULO,FONTE,DEBITO,CREDITO,VALOR\r\n"
              u"1,Quadro 1 — 0010 IMPOSTOS: soma,101,2019-01-15,621200000,1112500100,"
              u"\"IPTU, \"\"próprio\"\"\",,,,,001,0.00,1234.56,1234.56\r\n"
              u"1,Quadro 1 — 0010 IMPOSTOS: soma,102,2019-03-31,621200000,1112500100,IPTU,,,,,"
              u"001,0.05,0.00,-0.05\r\n"
              u"1,Quadro 1 — 0010 IMPOSTOS: soma,103,2019-02-01,621200000,,,12,361,3.3.90.39,"
              u"2.101,101,0.00,1000000.00,1000000.00\r\n"
              u"2,Quadro 1 — 0020 DEDUÇÕES: subtrai,201,2019-03-01,621310000,1112500100,IPTU,,"
              u",,,,20.00,0.00,-20.00\r\n"_s.toUtf8();
        QCOMPARE(arquivo.readAll(), esperado);

        // A folder that is not there: the reason in Portuguese, nothing half written.
        janela.arquivo = m_pasta.filePath(u"nao-existe/linhas.csv"_s);
        // Called directly rather than through the button: it returns false and reports exactly
        // once through mensagem, naming the file.
        QVERIFY(!janela.exportarCsv(janela.arquivo));
        QCOMPARE(janela.mensagens.size(), 1);
        QVERIFY2(janela.mensagens.first().contains(u"linhas.csv"_s), qPrintable(janela.mensagens.first()));
    }

    // Keyboard: the grid has the focus, mnemonics reach the exports, Esc closes.
    void keyboard()
    {
        JanelaDeTeste janela;
        QVERIFY(janela.exportaPara(m_pasta.filePath(u"teclado.xlsx"_s)));
        QCOMPARE(QApplication::focusWidget(), janela.grade());
        QTest::keyClick(&janela, Qt::Key_P, Qt::AltModifier); // "Exportar &planilha"
        QTRY_VERIFY(QFile::exists(janela.arquivo));
        QCOMPARE(janela.mensagens, QStringList());
        // Alt+N moves focus into the conditions text, and Esc sent from there still closes the
        // whole window.
        QTest::keyClick(&janela, Qt::Key_N, Qt::AltModifier); // "Co&ndições"
        QCOMPARE(QApplication::focusWidget(), janela.findChild<QPlainTextEdit *>(u"edCondicoes"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!janela.isVisible());
    }

    // The rows come off the interface thread: the window says it is computing meanwhile, then
    // shows them; a failure, or an amount that has no rows, is said in the window. Closing it
    // first cancels the computation.
    void computesOffTheInterfaceThread()
    {
        {
            JanelaDeTeste janela;
            janela.show();
            QThread *interface = QThread::currentThread();
            QThread *calculo = nullptr;
            // The worker writes calculo; the test reads it only after QTRY sees detalhe set, which
            // happens after the function has returned.
            janela.calcula([&calculo] {
                calculo = QThread::currentThread();
                QThread::msleep(200);
                return detalheDeTeste();
            });
            // The 200 ms sleep keeps the computation running long enough for these checks of the
            // in-progress state.
            QVERIFY(janela.calculando());
            QVERIFY(janela.findChild<QWidget *>(u"painelCalculando"_s)->isVisible());
            QVERIFY(!janela.findChild<QPushButton *>(u"btnExportaCsv"_s)->isEnabled());
            QTRY_VERIFY(janela.detalhe() != nullptr);
            QVERIFY(calculo != nullptr && calculo != interface);
            QVERIFY(!janela.findChild<QWidget *>(u"painelCalculando"_s)->isVisible());
            QVERIFY(janela.findChild<QPushButton *>(u"btnExportaCsv"_s)->isEnabled());
            QCOMPARE(janela.grade()->model()->rowCount(), 6);
        }
        {
            JanelaDeTeste janela;
            janela.show();
            // An EnsinoError thrown inside the function ends the computation; its text follows a
            // fixed prefix in lblErro, and no detail is kept.
            janela.calcula([]() -> DetalheValor { throw EnsinoError(u"A conexão caiu."_s); });
            QTRY_VERIFY(!janela.calculando());
            QVERIFY(mostrado(janela, "lblErro"));
            QCOMPARE(
                texto(janela, "lblErro"), u"Não foi possível calcular os lançamentos: A conexão caiu."_s);
            QVERIFY(janela.detalhe() == nullptr);
        }
        {
            JanelaDeTeste janela;
            janela.show();
            janela.calcula(
                [] { return TFrmLancamentosValor::Resposta(u"é uma parte de outros valores."_s); });
            QTRY_VERIFY(!janela.calculando());
            QVERIFY(mostrado(janela, "lblRecusa"));
            QVERIFY(!mostrado(janela, "lblErro"));
            QCOMPARE(texto(janela, "lblRecusa"),
                u"Este valor não se abre em lançamentos: é uma parte de outros valores."_s);
        }
        {
            // Atomic because the interface thread sets it and the worker thread polls it.
            std::atomic_bool cancelado = false;
            auto *janela = new JanelaDeTeste;
            janela->show();
            // The second function is the cancel hook. The computation loops until cancelado, so if
            // closing never called the hook, the delete below would never return.
            janela->calcula(
                [&cancelado] {
                    while (!cancelado)
                        QThread::msleep(5);
                    return detalheDeTeste();
                },
                [&cancelado] { cancelado = true; });
            // Esc closes the window; cancelado is checked right after, so the hook must run before
            // keyClick returns.
            QTest::keyClick(janela, Qt::Key_Escape);
            QVERIFY(cancelado);
            delete janela; // waits for the computation it cancelled
        }
    }

    // A hundred thousand rows: the grid has the first page at once and takes the next ones as
    // it scrolls, the last row as the journal has it.
    void largeResultsComeInPages()
    {
        constexpr int total = 100000;
        JanelaDeTeste janela;
        // The model reports total + 1 rows, one more than the journal rows given.
        janela.mostra(detalheGrande(total));
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        LancamentosModel &modelo = *janela.modelo();
        QCOMPARE(modelo.linhasTotais(), total + 1);
        // Only the first page, Pagina rows, is loaded at first, though lblQuantos already counts
        // all 100.000.
        QCOMPARE(modelo.rowCount(), LancamentosModel::Pagina);
        QCOMPARE(texto(janela, "lblQuantos"), u"100.000"_s);
        QCOMPARE(texto(janela, "lblTotal"), u"1.000,00"_s);

        QScrollBar *barra = janela.grade()->verticalScrollBar();
        // Scrolling to the bottom makes the view call fetchMore, which loads exactly one more
        // page.
        barra->setValue(barra->maximum());
        QTRY_COMPARE(modelo.rowCount(), 2 * LancamentosModel::Pagina);
        // The remaining pages are fetched directly until canFetchMore says none are left; the last
        // row, at index total, is the journal's final row.
        while (modelo.canFetchMore({}))
            modelo.fetchMore({});
        QCOMPARE(modelo.rowCount(), total + 1);
        QCOMPARE(linha(modelo, total).mid(0, 2), QStringList({ u"21/12/2019"_s, u"100000"_s }));
    }
};

QTEST_MAIN(TestLancamentosValor)
#include "tst_lancamentosvalor.moc"
