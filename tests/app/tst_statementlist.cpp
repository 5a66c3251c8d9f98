/*
 * Tests the statement list TFrmImprime on a shared database built once in initTestCase, with two
 * collections in 2019. A row opened by mouse or keyboard must open its statement's period window,
 * tick the row and, on print, show a maximised preview. ListaDeTeste overrides the two openers so
 * each window is shown, optionally driven by the test's script, and closed within the same call.
 * It records the windows' names and the panels' requests for the checks that follow. One case
 * counts the signature question per print through a hook on the shared module and clears the hook
 * afterwards.
 */
#include "BaseDoMunicipio.h"
#include "JanelaPrintPresenter.h"
#include "ModuloDeTeste.h"
#include "QuadroReports.h"
#include "TEvDateEdit.h"
#include "TFrmImprime.h"
#include "TFrmPainel.h"
#include "TFrmQuadro.h"
#include "TFrmVisualizaRelatorio.h"
#include "Tdm.h"
#include "TestDatabase.h"
#include "TfrmAguardeVista.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// The list with the modal loop of the period window replaced by a script.
class ListaDeTeste : public TFrmImprime {
public:
    using TFrmImprime::TFrmImprime;
    // Runs while the period window is open; when empty, the window is only shown and closed.
    std::function<void(TFrmQuadro *)> roteiro;
    // The objectName of each period window opened, in order.
    QStringList abertas;
    QList<PedidoCalculo> paineis; // the exercise panels opened, by what they would compute

protected:
    // Because the window is closed before this returns, every check a test needs must happen
    // inside roteiro.
    void executa(TFrmQuadro *janela) override
    {
        abertas << janela->objectName();
        janela->show();
        if (roteiro)
            roteiro(janela);
        janela->close();
    }
    // The panel is filled with a request whose end is the panel's own evAte date. Here that date
    // is 31/12/2019, the close of the exercise.
    void executaPainel(TFrmPainel *janela) override
    {
        janela->show();
        // Computed by hand: the list hands the panel its own database, the exercise's year.
        PainelExercicio painel;
        painel.pedido.fim = janela->evAte->date();
        janela->mostra(painel);
        paineis << janela->painel()->pedido;
        janela->close();
    }
};

// Clicks the centre of the row's rectangle on the viewport, which is the widget that receives a
// tree's mouse events.
void clica(QTreeWidget *lista, int row)
{
    QTreeWidgetItem *item = lista->topLevelItem(row);
    const QRect area = lista->visualItemRect(item);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(area.center().x(), area.center().y()));
}

} // namespace

class TestStatementList : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_base;

private slots:
    void initTestCase()
    {
        // The two collections fall in March and June 2019, so the first quarter has postings.
        m_base = baseDoMunicipio({ .receita = u"IMPOSTO SOBRE A RENDA RETIDO NA FONTE"_s,
            .arrecadado = { { QDate(2019, 3, 10), 1500000 }, { QDate(2019, 6, 28), 500000 } },
            .endereco = u"RUA DA ESCOLA, 1"_s,
            .cnpj = u"12.345.678/0001-90"_s });
    }

    void cleanupTestCase() { m_base.reset(); }

    void rowOpensItsStatementAndThePreviewShowsTheReport_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("arquivo");

        // Rows map to statements by position: row 0 is Quadro 1, row 9 is Quadro 9 and row 10 is
        // the check, numbered "C". The proposed file name writes the period with dashes.
        QTest::newRow("Quadro 1") << 0 << u"1"_s << u"FrmQuadro1"_s << u"QUADRO 1"_s
                                  << u"Quadro 1 - 01-01-2019 a 31-03-2019.pdf"_s;
        QTest::newRow("Quadro 9") << 9 << u"9"_s << u"FrmQuadro9"_s << u"QUADRO 9"_s
                                  << u"Quadro 9 - 01-01-2019 a 31-03-2019.pdf"_s;
        QTest::newRow("Conferência") << 10 << u"C"_s << u"FrmConferencia"_s << u"CONFERÊNCIA"_s
                                     << u"Conferência - 01-01-2019 a 31-03-2019.pdf"_s;
    }

    void rowOpensItsStatementAndThePreviewShowsTheReport()
    {
        QFETCH(int, row);
        QFETCH(QString, numero);
        QFETCH(QString, janela);
        QFETCH(QString, titulo);
        QFETCH(QString, arquivo);
        QVERIFY2(QuadroReports::hasQuadroReport(numero), "the statement's report layout is not registered");

        ListaDeTeste lista(m_base->module());
        lista.show();
        QStringList mensagens;
        PageModel pages;
        QString caption;
        QString proposto;
        lista.roteiro = [&](TFrmQuadro *quadro) {
            quadro->OnMensagem = [&](const QString &texto) { mensagens << texto; };
            caption = quadro->windowTitle();
            // setCurrentIndex does not emit activated, which Qt sends only for a user's choice.
            // The signal is emitted by hand so the window takes the first entry's period, 01/01 to
            // 31/03/2019.
            quadro->cbMesRef->setCurrentIndex(0);
            emit quadro->cbMesRef->activated(0);
            // The thousands unit is what puts "R$ 1000" on every page checked below.
            quadro->setUnidade(Unidade::Milhar);
            QTest::mouseClick(quadro->BtnImprimir, Qt::LeftButton);
            // The waiting window must be gone by the time the print returns.
            QVERIFY(TfrmAguardeVista::instance() == nullptr);
            TFrmVisualizaRelatorio *preview = quadro->presenter()->preview();
            QVERIFY(preview != nullptr);
            QVERIFY(preview->isVisible());
            QVERIFY(preview->windowState().testFlag(Qt::WindowMaximized));
            pages = preview->model();
            proposto = QFileInfo(preview->arquivoPdfProposto()).fileName();
            delete preview;
        };

        clica(lista.ListView1, row);

        QCOMPARE(lista.abertas, QStringList { janela });
        QCOMPARE(caption, titulo);
        QVERIFY2(mensagens.isEmpty(), qPrintable(mensagens.join(u'\n')));
        // Opening a row also ticks it.
        QCOMPARE(lista.ListView1->topLevelItem(row)->checkState(0), Qt::Checked);
        QCOMPARE(proposto, arquivo);
        QVERIFY(pages.pageCount() >= 1);
        for (const ReportPage &page : pages.pages) {
            QVERIFY(page.findText(u"Período: 01/01/2019  até  31/03/2019"_s) != nullptr);
            QVERIFY(page.findText(u"R$ 1000"_s) != nullptr);
        }
    }

    // A statement printed on its own asks the signature question at each print, on a database
    // whose entity has none, as it always did: one print, one question.
    void eachSinglePrintAsksForSignatures()
    {
        int perguntas = 0;
        // The hook counts the question and answers false. It is cleared after the click because
        // the module is shared by later cases.
        m_base->module().perguntaDefinirAssinaturas = [&perguntas] {
            ++perguntas;
            return false;
        };
        ListaDeTeste lista(m_base->module());
        lista.show();
        QStringList mensagens;
        lista.roteiro = [&](TFrmQuadro *quadro) {
            quadro->OnMensagem = [&](const QString &texto) { mensagens << texto; };
            quadro->cbMesRef->setCurrentIndex(0);
            emit quadro->cbMesRef->activated(0);
            // Two prints from one open window must ask twice, once each, not once per window.
            for (int vez = 1; vez <= 2; ++vez) {
                QTest::mouseClick(quadro->BtnImprimir, Qt::LeftButton);
                QCOMPARE(perguntas, vez);
                delete quadro->presenter()->preview();
            }
        };
        clica(lista.ListView1, 1);
        m_base->module().perguntaDefinirAssinaturas = {};
        QVERIFY2(mensagens.isEmpty(), qPrintable(mensagens.join(u'\n')));
        QCOMPARE(perguntas, 2);
    }

    void aWindowAlreadyOpenIsNotOpenedAgainButTheRowIsTicked()
    {
        ListaDeTeste lista(m_base->module());
        lista.show();
        // A widget already named FrmQuadro2, the window of row 1, is enough for the list to open
        // nothing, even though that widget is never shown.
        QWidget outra;
        outra.setObjectName(u"FrmQuadro2"_s);

        clica(lista.ListView1, 1);

        QVERIFY(lista.abertas.isEmpty());
        QCOMPARE(lista.ListView1->topLevelItem(1)->checkState(0), Qt::Checked);
        // Only the clicked row is ticked.
        for (int row : { 0, 2, 9 })
            QCOMPARE(lista.ListView1->topLevelItem(row)->checkState(0), Qt::Unchecked);

        // A second click on the same row keeps the tick.
        clica(lista.ListView1, 1);
        QCOMPARE(lista.ListView1->topLevelItem(1)->checkState(0), Qt::Checked);
    }

    void keyboardOpensTheCurrentStatement_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keyboardOpensTheCurrentStatement()
    {
        QFETCH(int, tecla);
        ListaDeTeste lista(m_base->module());
        lista.show();
        // The window must be active so key presses reach the list.
        QVERIFY(QTest::qWaitForWindowActive(&lista));
        lista.ListView1->setFocus();
        // Starting from row 0, two Down presses make row 2 current, which is FrmQuadro3.
        lista.ListView1->setCurrentItem(lista.ListView1->topLevelItem(0));
        QTest::keyClick(lista.ListView1, Qt::Key_Down);
        QTest::keyClick(lista.ListView1, Qt::Key_Down);
        QTest::keyClick(lista.ListView1, Qt::Key(tecla));
        QCOMPARE(lista.abertas, QStringList { u"FrmQuadro3"_s });
        QCOMPARE(lista.ListView1->topLevelItem(2)->checkState(0), Qt::Checked);
    }

    // No address configured: no link to a placeholder.
    void exercisePanelOpensOnTheListsDatabase()
    {
        ListaDeTeste lista(m_base->module());
        lista.show();
        QTest::mouseClick(lista.BtnPainel, Qt::LeftButton);
        QCOMPARE(lista.paineis.size(), 1);
        // The panel's end is 31/12/2019, the exercise's last day.
        QCOMPARE(lista.paineis.first().fim, QDate(2019, 12, 31));
    }

    void spreadsheetLinkHiddenWithoutAnAddress()
    {
        ListaDeTeste lista(m_base->module());
        lista.show();
        // No spreadsheet address is configured, so the link label is not shown.
        QCOMPARE(lista.enderecoPlanilha(), QString());
        QVERIFY(!lista.RzURLLabel1->isVisible());
    }
};

QTEST_MAIN(TestStatementList)
#include "tst_statementlist.moc"
