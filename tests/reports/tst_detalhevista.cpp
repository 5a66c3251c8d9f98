/*
 * Tests the preview's drill-down from a printed amount to the journal rows behind it. A hand-built
 * page of addressed amounts is shown with a callback pair: one callback decides which addresses
 * open, and the other records each opening. This checks mouse and keyboard selection. Then Quadro
 * 3 is printed from its own window over the demonstration journal. The rows window's total must
 * equal the printed amount, and a row added afterwards must be reported as a change since
 * printing. A test gated by an environment variable times the same drill on a large journal.
 */
#include "EnsinoError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "JanelaPrintPresenter.h"
#include "LancamentosModel.h"
#include "ModuloDeTeste.h"
#include "PlanilhaQuadros.h"
#include "ReportPageView.h"
#include "TFrmLancamentosValor.h"
#include "TFrmQuadro.h"
#include "TFrmVisualizaRelatorio.h"
#include "Tdm.h"
#include "VisualizacaoDeTeste.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A page of a table: three lines of two amounts each, all addressed, and a caption.
PageModel tabela()
{
    // An A4 portrait page; each text is 30 x 4 mm with its baseline 3 mm below the top.
    ReportPage page;
    page.sizeMm = QSizeF(210, 297);
    const auto texto
        = [&page](double x, double y, const QString &text, std::optional<EnderecoValor> address) {
              TextItem item;
              item.rect = QRectF(x, y, 30, 4);
              item.text = text;
              item.baseline = QPointF(x, y + 3);
              item.address = std::move(address);
              page.items.emplace_back(std::move(item));
          };
    texto(10, 10, u"RECEITAS"_s, std::nullopt);
    for (int linha = 1; linha <= 3; ++linha)
        for (int coluna = 0; coluna < 2; ++coluna)
            texto(100 + 40 * coluna, 10 + 5 * linha, u"%1,00"_s.arg(10 * linha + coluna),
                EnderecoValor { {}, u"cdsQ1"_s, 1, linha, coluna == 0 ? u"PREVISTO"_s : u"REALIZADO"_s });
    PageModel model;
    model.pages.push_back(std::move(page));
    return model;
}

// One call to the opening callback: the address it received and the amount's text.
struct Aberto {
    EnderecoValor endereco;
    QString texto;
};

// The preview of that page, whose printer opens every amount but those of the second line and
// notes what it was asked to open.
struct VistaDeTabela {
    VistaDeTabela()
    {
        preview.setDetalhe({ [](const EnderecoValor &e) { return e.linha != 2; },
            [this](const EnderecoValor &e, const QString &texto) {
                abertos.append({ e, texto });
            } });
    }
    // Member initialisers run before the constructor body, so preview exists when setDetalhe is
    // called on it.
    TFrmVisualizaRelatorio preview { tabela(), u"Quadro 1"_s };
    QList<Aberto> abertos;
};

// Gives "campo@linha", or "-" for no item, so a selection compares as a short string.
QString descreve(const TextItem *item)
{
    return item == nullptr ? u"-"_s : u"%1@%2"_s.arg(item->address->campo).arg(item->address->linha);
}

// A period window shown without its modal loop, as the statement list opens it.
struct JanelaQuadro {
    JanelaQuadro(const QString &numero, Tdm &principal)
        : janela(TFrmQuadro::cria(numero, principal))
    {
        // Messages are collected rather than failing, so a failed print can explain itself through
        // mensagens.
        janela->OnMensagem = [this](const QString &texto) { mensagens << texto; };
        janela->show();
    }
    ~JanelaQuadro()
    {
        // The test deletes the preview the presenter still points to when the window goes.
        if (TFrmVisualizaRelatorio *preview = janela->presenter()->preview())
            delete preview;
    }
    TFrmVisualizaRelatorio *imprimeTrimestre()
    {
        janela->cbMesRef->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's
        // choice would.
        emit janela->cbMesRef->activated(0);
        QTest::mouseClick(janela->BtnImprimir, Qt::LeftButton);
        // Null when nothing was printed; mensagens then holds the reason.
        return janela->presenter()->preview();
    }

    std::unique_ptr<TFrmQuadro> janela;
    QStringList mensagens;
};

double valorDe(const QString &texto)
{
    // Text that does not parse falls back to a default-constructed ValorTexto's valor.
    return PlanilhaQuadros::valorDoTexto(texto).value_or(PlanilhaQuadros::ValorTexto {}).valor;
}

} // namespace

class TestDetalheVista : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { esqueceVisualizacao(); }

    // The pointer over an amount that opens shows it; a click selects it, a double-click opens
    // it; an addressed text the printer does not open is left alone.
    void pointerOpensAmounts()
    {
        VistaDeTabela vista;
        TFrmVisualizaRelatorio &preview = vista.preview;
        const QList<Aberto> &abertos = vista.abertos;
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        ReportPageView &pagina = *preview.pagina();
        QCOMPARE(int(pagina.valores().size()), 4); // the second line does not open

        const ReportPage &page = preview.model().page(0);
        const auto centro
            = [&](const QString &texto) { return pagina.naTela(page.findText(texto)->rect).center(); };
        QTest::mouseMove(&pagina, centro(u"31,00"_s));
        QCOMPARE(pagina.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(pagina.toolTip(), u"Duplo clique: lançamentos"_s);
        // "21,00" is on the refused line and "RECEITAS" has no address, so neither shows the hand
        // cursor or the tooltip.
        for (const QString &fora : { u"21,00"_s, u"RECEITAS"_s }) {
            QTest::mouseMove(&pagina, centro(fora));
            QCOMPARE(pagina.cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(pagina.toolTip(), QString());
        }
        QTest::mouseDClick(&pagina, Qt::LeftButton, {}, centro(u"21,00"_s));
        QVERIFY(abertos.isEmpty());

        QTest::mouseClick(&pagina, Qt::LeftButton, {}, centro(u"11,00"_s));
        QCOMPARE(descreve(pagina.valores()[size_t(pagina.selecionado())]), u"REALIZADO@1"_s);
        QVERIFY(abertos.isEmpty());
        QTest::mouseDClick(&pagina, Qt::LeftButton, {}, centro(u"30,00"_s));
        QCOMPARE(abertos.size(), 1);
        QCOMPARE(abertos[0].texto, u"30,00"_s);
        QCOMPARE(abertos[0].endereco, (EnderecoValor { {}, u"cdsQ1"_s, 1, 3, u"PREVISTO"_s }));
        QCOMPARE(descreve(pagina.valores()[size_t(pagina.selecionado())]), u"PREVISTO@3"_s);

        // A preview whose printer opens nothing keeps the page a picture.
        TFrmVisualizaRelatorio simples(tabela(), u"Quadro 1"_s);
        simples.show();
        QVERIFY(simples.pagina()->valores().empty());
        QCOMPARE(simples.pagina()->focusPolicy(), Qt::NoFocus);
    }

    // The keyboard reaches every amount that opens: Tab and the arrows move the selection in
    // reading order and by column, Enter opens it.
    void keyboardMovesAmongAmounts_data()
    {
        QTest::addColumn<QList<int>>("teclas");
        QTest::addColumn<QString>("selecionado");

        // The four openable amounts in reading order are PREVISTO@1, REALIZADO@1, PREVISTO@3 and
        // REALIZADO@3. With nothing selected, Tab or the first arrow selects the first one, and
        // Backtab selects the last.
        QTest::newRow("tab selects the first") << QList<int> { Qt::Key_Tab } << u"PREVISTO@1"_s;
        QTest::newRow("tab twice") << QList<int> { Qt::Key_Tab, Qt::Key_Tab } << u"REALIZADO@1"_s;
        QTest::newRow("right, then down skips the line that does not open")
            << QList<int> { Qt::Key_Right, Qt::Key_Right, Qt::Key_Down } << u"REALIZADO@3"_s;
        QTest::newRow("up from the last line keeps the column")
            << QList<int> { Qt::Key_Backtab, Qt::Key_Up } << u"REALIZADO@1"_s;
        QTest::newRow("left stops at the first")
            << QList<int> { Qt::Key_Tab, Qt::Key_Left, Qt::Key_Left } << u"PREVISTO@1"_s;
        QTest::newRow("down at the bottom stays")
            << QList<int> { Qt::Key_Backtab, Qt::Key_Down } << u"REALIZADO@3"_s;
    }

    void keyboardMovesAmongAmounts()
    {
        QFETCH(QList<int>, teclas);
        QFETCH(QString, selecionado);
        VistaDeTabela vista;
        TFrmVisualizaRelatorio &preview = vista.preview;
        const QList<Aberto> &abertos = vista.abertos;
        preview.show();
        // Key clicks go to the focus widget, so the window must be active first.
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        ReportPageView &pagina = *preview.pagina();
        pagina.setFocus();
        for (int tecla : teclas)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
        // Focus stays on the page, so Tab moved the selection instead of leaving the widget.
        QCOMPARE(QApplication::focusWidget(), &pagina);
        QCOMPARE(descreve(pagina.valores()[size_t(pagina.selecionado())]), selecionado);
        // Return opens exactly the selected amount, once.
        QTest::keyClick(&pagina, Qt::Key_Return);
        QCOMPARE(abertos.size(), 1);
        QCOMPARE(abertos[0].endereco.campo + u'@' + QString::number(abertos[0].endereco.linha), selecionado);
    }

    // On the demonstration journal: Quadro 3 printed from its window, its largest amount on the
    // first page opened by a double-click; the rows window's total is the amount printed. Once
    // the journal gains a row of that amount, opening it again says the rows changed since.
    void drillsAnAmountOfQuadro3()
    {
        const auto base = ModuloDeTeste::demonstracao(2000);
        JanelaQuadro quadro(u"3"_s, base->module());
        TFrmVisualizaRelatorio *preview = quadro.imprimeTrimestre();
        QVERIFY2(preview != nullptr, qPrintable(quadro.mensagens.join(u'\n')));
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        ReportPageView &pagina = *preview->pagina();
        QVERIFY(!pagina.valores().empty());
        // The largest printed amount on the first page is chosen by its parsed value, not its
        // text.
        const TextItem *maior = pagina.valores().front();
        for (const TextItem *item : pagina.valores())
            if (valorDe(item->text) > valorDe(maior->text))
                maior = item;
        QVERIFY(valorDe(maior->text) > 0);

        // Each opening double-clicks the amount and waits up to 60 s for the rows window to stop
        // calculating. The wait's result is ignored because the checks on detalhe() catch a
        // timeout.
        const auto abre = [&]() -> TFrmLancamentosValor * {
            QTest::mouseDClick(&pagina, Qt::LeftButton, {}, pagina.naTela(maior->rect).center());
            auto *janela = preview->findChild<TFrmLancamentosValor *>();
            if (janela != nullptr)
                (void)QTest::qWaitFor([janela] { return !janela->calculando(); }, 60000);
            return janela;
        };
        TFrmLancamentosValor *janela = abre();
        QVERIFY(janela != nullptr);
        QVERIFY(janela->isVisible());
        const auto rotulo
            = [&janela](const char *nome) { return janela->findChild<QLabel *>(QLatin1StringView(nome)); };
        // When no detail came back, the failure shows the error and refusal labels.
        QVERIFY2(janela->detalhe() != nullptr,
            qPrintable(rotulo("lblErro")->text() + rotulo("lblRecusa")->text()));
        const DetalheValor &detalhe = *janela->detalhe();
        EnderecoValor clicado = *maior->address;
        // The page's address carries no statement, so it is given "3" to match the one the window
        // reports.
        clicado.quadro = u"3"_s; // the print module names its statement
        QCOMPARE(clicado.dataSet, u"cdsQ3"_s);
        QCOMPARE(detalhe.endereco, clicado);
        QCOMPARE(rotulo("lblTotal")->text(), maior->text.trimmed());
        QCOMPARE(rotulo("lblImpresso")->text(), maior->text.trimmed());
        // The rows' total matches the printed amount to within half a cent.
        QVERIFY(qAbs(detalhe.total - valorDe(maior->text)) < 0.005);
        QVERIFY(!rotulo("lblDivergencia")->isVisibleTo(janela));
        QVERIFY(!rotulo("lblMudou")->isVisibleTo(janela));
        QVERIFY(!detalhe.parcelas.isEmpty() && !detalhe.parcelas.front().lancamentos.empty());
        QVERIFY(janela->modelo()->rowCount() > 1);
        // By hand, ENSINO_IMAGENS=PASTA keeps what the user sees, to look at.
        if (const QString imagens = qEnvironmentVariable("ENSINO_IMAGENS"); !imagens.isEmpty()) {
            preview->resize(1400, 900);
            QCoreApplication::processEvents(); // the layouts settle as between two user actions
            QVERIFY(preview->grab().save(QDir(imagens).filePath(u"vista.png"_s)));
            QVERIFY(janela->grab().save(QDir(imagens).filePath(u"lancamentos.png"_s)));
            QVERIFY(janela->exportarPlanilha(QDir(imagens).filePath(u"lancamentos.xlsx"_s)));
        }
        // The first row's id and value are kept. The check further down divides the value by 100,
        // treating it as cents.
        const qint64 copiado = detalhe.parcelas.front().lancamentos.front().id;
        const qint64 valorCopiado = detalhe.parcelas.front().lancamentos.front().valor;
        QTest::keyClick(janela->grade(), Qt::Key_Escape);
        // Escape on the grid closes the rows window; QTRY retries until the preview has no such
        // child left.
        QTRY_VERIFY(preview->findChild<TFrmLancamentosValor *>() == nullptr);

        {
            // The row is duplicated by copying these columns from the row with that ID. ID is not
            // among them.
            const QString colunas
                = u"UG, BALCO, CODRE, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, CONTA, "
                  u"CONTA_XML, DVCONTA_XML, FICHA_DES, PKEMP, CDCATEC, CDFUNCAO, CDSUBFUNCAO"_s;
            FbTransaction transacao(base->module().Conexao);
            FbQuery copia(transacao,
                u"INSERT INTO CONDIA_TCE (%1) SELECT %1 FROM CONDIA_TCE WHERE ID = %2"_s.arg(colunas).arg(
                    copiado));
            copia.execute();
            // Committed so that the next opening reads the added row.
            transacao.commit();
        }
        janela = abre();
        QVERIFY(janela != nullptr && janela->detalhe() != nullptr);
        // The current total must now equal the printed amount plus the copied value. For example,
        // 1.000,00 printed plus a copied 25000 gives 1250,00.
        QVERIFY(qAbs(janela->detalhe()->impresso - valorDe(maior->text) - valorCopiado / 100.0) < 0.005);
        QVERIFY(rotulo("lblMudou")->isVisibleTo(janela));
        QVERIFY2(rotulo("lblMudou")
                     ->text()
                     .startsWith(u"Os lançamentos mudaram desde a emissão: o relatório mostra "_s
                         + maior->text.trimmed()),
            qPrintable(rotulo("lblMudou")->text()));
        // The statement window raised no message throughout.
        QVERIFY(quadro.mensagens.isEmpty());
    }

    // By hand, on a large journal (ENSINO_MEDE_DETALHE=PATH): the time from the double-click
    // on the largest amount of Quadro 3's committed column to its rows in the grid.
    void medeQuadro3()
    {
        const QString caminho = qEnvironmentVariable("ENSINO_MEDE_DETALHE");
        if (caminho.isEmpty())
            QSKIP("ENSINO_MEDE_DETALHE não definido");
        // An own data module is connected to the file given, as SYSDBA, instead of the
        // demonstration database.
        Tdm principal;
        FbConnectParams params;
        params.location = caminho;
        params.user = u"SYSDBA"_s;
        principal.connectTo(params);
        JanelaQuadro quadro(u"3"_s, principal);
        TFrmVisualizaRelatorio *preview = quadro.imprimeTrimestre();
        QVERIFY2(preview != nullptr, qPrintable(quadro.mensagens.join(u'\n')));
        int pagina = 0;
        const TextItem *maior = nullptr;
        // Every page is scanned for the largest EMPENHADO amount, and its page is remembered so it
        // can be shown before the click.
        for (int i = 0; i < preview->model().pageCount(); ++i)
            for (const TextItem *item : preview->model().page(i).addressedTexts())
                if (item->address->campo == u"EMPENHADO"_s
                    && (!maior || valorDe(item->text) > valorDe(maior->text))) {
                    maior = item;
                    pagina = i;
                }
        QVERIFY(maior != nullptr);
        preview->setCurrentPage(pagina);
        // Timing starts just before the double-click, and the wait allows up to ten minutes.
        QElapsedTimer relogio;
        relogio.start();
        QTest::mouseDClick(
            preview->pagina(), Qt::LeftButton, {}, preview->pagina()->naTela(maior->rect).center());
        auto *janela = preview->findChild<TFrmLancamentosValor *>();
        QVERIFY(janela != nullptr);
        QVERIFY(QTest::qWaitFor([janela] { return !janela->calculando(); }, 600000));
        QVERIFY(janela->detalhe() != nullptr);
        // Events are processed once more so the grid is painted before the time is read.
        QCoreApplication::processEvents(); // the grid's first page painted
        const qint64 ms = relogio.elapsed();
        qsizetype linhas = 0;
        // Rows are summed over every parcel for the log line.
        for (const ParcelaValor &parcela : janela->detalhe()->parcelas)
            linhas += qsizetype(parcela.lancamentos.size());
        qInfo("Quadro 3, %s = %s: %lld lançamentos em %lld ms (total %s)", qPrintable(maior->address->campo),
            qPrintable(maior->text), qlonglong(linhas), ms,
            qPrintable(janela->findChild<QLabel *>(u"lblTotal"_s)->text()));
    }
};

QTEST_MAIN(TestDetalheVista)
#include "tst_detalhevista.moc"
