/*
 * Exercises the panel window TFrmPainel through a stub computation, so the window's tables,
 * charts, status line and keyboard paths can be checked without computing a journal. The stub
 * records each request and returns the hand-made test panel. One test runs the program's own
 * computation on the demonstration database instead. m_db lives for the whole run, and m_pedidos
 * is emptied before each test, so every count starts at zero. Any message from the window fails
 * the test, except in the date test, which captures the message.
 */
#include "ModuloDeTeste.h"
#include "PainelDeTeste.h"
#include "TEvDateEdit.h"
#include "TFrmPainel.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// The window "Painel do exercício" over a panel made by hand: what it shows, and that the
// keyboard reaches every control.
class TestJanelaPainel : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_db;
    QList<PedidoCalculo> m_pedidos; // what the window asked to compute

    // The stub calls aoCalcularMes once for each month index from 0 to fim.month() minus one: for
    // fim 31/12/2019 that is 12 calls, 0 to 11. It then appends the request and returns
    // painelDeTeste() carrying that request, so the window shows what it asked for.
    std::unique_ptr<TFrmPainel> janela()
    {
        auto j = std::make_unique<TFrmPainel>(m_db->module(), nullptr,
            [this](Tdm &, const PedidoCalculo &pedido, const std::function<void(int)> &aoCalcularMes) {
                for (int mes = 0; mes < pedido.fim.month(); ++mes)
                    aoCalcularMes(mes);
                m_pedidos << pedido;
                PainelExercicio painel = painelDeTeste();
                painel.pedido = pedido;
                return painel;
            });
        // A test that expects a message replaces this handler after calling janela().
        j->OnMensagem = [](const QString &texto) { QFAIL(qPrintable(u"mensagem inesperada: "_s + texto)); };
        return j;
    }

private slots:
    // Built once for all tests and released in cleanupTestCase.
    void initTestCase() { m_db = ModuloDeTeste::demonstracao(); }
    void cleanupTestCase() { m_db.reset(); }
    void init() { m_pedidos.clear(); }

    void mostraDozeMesesETresMinimos()
    {
        auto j = janela();
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.get()));
        // Opened on a past exercise, up to its last day; nothing to print before a computation.
        QCOMPARE(j->evAte->date(), QDate(2019, 12, 31));
        QVERIFY(!j->btnPdf->isEnabled());
        QVERIFY(!j->btnPlanilha->isEnabled());

        // The thousands unit is picked before the click so the request must carry Unidade::Milhar.
        j->rbUnidade1000->setChecked(true);
        QTest::mouseClick(j->btnCalcular, Qt::LeftButton);
        // Exactly one request, because the stub appends once per computation.
        QCOMPARE(m_pedidos.size(), 1);
        QCOMPARE(m_pedidos.first().inicio, QDate(2019, 1, 1));
        QCOMPARE(m_pedidos.first().fim, QDate(2019, 12, 31));
        QCOMPARE(m_pedidos.first().unidade, Unidade::Milhar);
        QCOMPARE(m_pedidos.first().ano, u"2019"_s);

        QCOMPARE(j->abas->count(), 3);
        QCOMPARE(j->abas->tabText(0), u"&1 MDE 25 %"_s);
        QCOMPARE(j->abas->tabText(2), u"&3 FUNDEB 95 %"_s);
        QCOMPARE(j->tabelas().size(), 3);
        for (QTableWidget *tabela : j->tabelas()) {
            QCOMPARE(tabela->rowCount(), 12);
            QCOMPARE(tabela->columnCount(), 11);
            // There is one row per month-end, January first, and each table has twelve rows for a
            // full year.
            QCOMPARE(tabela->item(0, 0)->text(), u"31/01/2019"_s);
            // The partial month is named and shaded; a complete one is not.
            QCOMPARE(tabela->item(11, 0)->text(), u"31/12/2019 (parcial)"_s);
            // Column 3 tells the partial row 11 apart from the complete row 10 by its brush.
            QVERIFY(tabela->item(11, 3)->background().style() != Qt::NoBrush);
            QCOMPARE(tabela->item(10, 3)->background().style(), Qt::NoBrush);
        }
        // The test panel's first amount and percentage are shown in Brazilian format, with
        // thousands dots and a decimal comma.
        QCOMPARE(j->tabelas().first()->item(0, 1)->text(), u"1.234.567,89"_s);
        QCOMPARE(j->tabelas().first()->item(0, 6)->text(), u"18,00 %"_s);
        QCOMPARE(j->lblSituacao->text(),
            u"Situação em 31/12/2019 (parcial): MDE 25 %: ATINGIDO; FUNDEB 60 %: ATENÇÃO; FUNDEB 95 %: ATINGIDO"_s);

        // There are three charts, one per minimum, followed by the revenue chart, which is why
        // index 3 takes the other title.
        QCOMPARE(j->graficos().size(), 4);
        for (int i = 0; i < 4; ++i) {
            QChart *grafico = j->graficos().at(i)->chart();
            QVERIFY(j->graficos().at(i)->isVisible());
            QCOMPARE(grafico->title(),
                i < 3 ? painelDeTeste().minimos.at(i).descricao
                      : u"Receitas e aplicação liquidada no exercício"_s);
            // The horizontal axis must be a category axis with one label per month; the asterisk
            // on the last label marks the partial month.
            auto *meses = qobject_cast<QCategoryAxis *>(grafico->axes(Qt::Horizontal).value(0));
            QVERIFY(meses);
            QCOMPARE(meses->categoriesLabels().size(), 12);
            QCOMPARE(meses->categoriesLabels().last(), u"dez*"_s);
            QStringList nomes;
            for (QAbstractSeries *serie : grafico->series())
                if (qobject_cast<QLineSeries *>(serie))
                    nomes << serie->name();
            // The minimum charts must name their line series exactly and in this order; the fourth
            // chart is checked only for its count.
            if (i < 3)
                QCOMPARE(nomes,
                    (QStringList { u"Mínimo de %1 %"_s.arg(painelDeTeste().minimos.at(i).percentual),
                        u"Empenhado"_s, u"Liquidado"_s, u"Pago"_s }));
            else
                QCOMPARE(nomes.size(), 4);
        }
        // The note and the PDF button appear only once a panel has been computed.
        QVERIFY(j->lblNota->isVisible());
        QVERIFY(j->btnPdf->isEnabled());
    }

    void calculaODiarioDaDemonstracao()
    {
        // The program's own computation on the demonstration journal, through the wait window.
        TFrmPainel j(m_db->module());
        j.OnMensagem = [](const QString &texto) { QFAIL(qPrintable(u"mensagem inesperada: "_s + texto)); };
        // Any exception reported by the real computation fails the test with its text.
        j.OnErro = [](QWidget *, const std::exception &erro) { QFAIL(erro.what()); };
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // The date is set before the click. The checks right after the click rely on the
        // computation having finished within it.
        j.evAte->setDate(QDate(2019, 12, 31));
        QTest::mouseClick(j.btnCalcular, Qt::LeftButton);
        QVERIFY(j.painel());
        QCOMPARE(j.painel()->meses.size(), 12);
        QCOMPARE(j.abas->count(), 3);
        for (QTableWidget *tabela : j.tabelas())
            QCOMPARE(tabela->rowCount(), 12);
        for (QChartView *vista : j.graficos())
            QVERIFY(!vista->chart()->series().isEmpty());

        // For looking at it: the window as a picture.
        if (const QString imagem = qEnvironmentVariable("ENSINO_CAPTURA_PAINEL"); !imagem.isEmpty())
            QVERIFY(j.grab().save(imagem));
    }

    void tecladoAlcancaOsControles()
    {
        auto j = janela();
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.get()));
        QTest::mouseClick(j->btnCalcular, Qt::LeftButton);
        // The wait window came and went: the panel is the active window again.
        QApplication::setActiveWindow(j.get());
        QVERIFY(QTest::qWaitForWindowActive(j.get()));

        // Tab walks the controls in reading order and comes back round.
        j->evAte->setFocus();
        const QList<QWidget *> esperados { j->rbUnidade1, j->btnCalcular, j->btnPdf, j->btnPlanilha, j->abas,
            j->btnFechar, j->evAte };
        int proximo = 0;
        // Tab is pressed at most 20 times, which bounds the loop if focus never reaches a widget.
        // proximo advances only when focus lands on the next expected widget or inside it, as with
        // the tab widget's bar. Other stops in between are tolerated, but the order is not. evAte
        // comes last to prove the cycle wraps.
        for (int passo = 0; passo < 20 && proximo < esperados.size(); ++passo) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *foco = QApplication::focusWidget();
            if (foco == esperados.at(proximo) || esperados.at(proximo)->isAncestorOf(foco))
                ++proximo;
        }
        QCOMPARE(proximo, esperados.size());

        // The mnemonics: Alt+A the date, Alt+U the unit (an arrow changes it), Alt+3 the third
        // minimum's table.
        j->btnFechar->setFocus();
        QTest::keyClick(j.get(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), j->evAte);
        QTest::keyClick(j.get(), Qt::Key_U, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), j->rbUnidade1);
        // The Right arrow moves the check within the radio group, from rbUnidade1 to
        // rbUnidade1000.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(j->rbUnidade1000->isChecked());
        QTest::keyClick(j.get(), Qt::Key_3, Qt::AltModifier);
        QCOMPARE(j->abas->currentIndex(), 2);

        // Esc closes the window.
        QTest::keyClick(j.get(), Qt::Key_Escape);
        QVERIFY(!j->isVisible());
    }

    void dataForaDoExercicioRecusada()
    {
        auto j = janela();
        QString recebida;
        // Replaces the failing handler so the refusal text can be inspected.
        j->OnMensagem = [&recebida](const QString &texto) { recebida = texto; };
        j->show();
        j->evAte->setDate(QDate(2018, 12, 31));
        // Calls the slot directly; the date outside the exercise must stop it before the stub
        // runs.
        j->calcular();
        QVERIFY2(recebida.contains(u"2019"_s) || recebida.contains(u"exercício"_s), qPrintable(recebida));
        // The stub was never called, and no panel was kept.
        QVERIFY(m_pedidos.isEmpty());
        QVERIFY(!j->painel());
    }
};

QTEST_MAIN(TestJanelaPainel)
#include "tst_janelapainel.moc"
