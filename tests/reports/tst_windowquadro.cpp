/*
 * Exercises the period window (TFrmQuadro) against a test municipal database for the 2020
 * exercise. It covers how choosing a quarter or typing a short date fills the period, how printing
 * refuses missing dates or an unposted period, how a database error reaches the error service, and
 * successful prints into the preview. JanelaDeTeste wraps one window, collects its messages and
 * deletes any preview it opened. The database is built once in initTestCase, and print tests
 * rewrite the journal with setJournalUpTo before opening a window, since the period check reads
 * it.
 */
#include "BaseDoMunicipio.h"
#include "EnsinoError.h"
#include "JanelaPrintPresenter.h"
#include "ModuloDeTeste.h"
#include "TEvDateEdit.h"
#include "TFrmQuadro.h"
#include "TFrmVisualizaRelatorio.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "TestDatabase.h"
#include "TfrmAguardeVista.h"
#include "conferencia/Conferencia.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A period window shown without its modal loop; its messages are collected instead of shown.
struct JanelaDeTeste {
    JanelaDeTeste(const QString &numero, Tdm &principal)
        : JanelaDeTeste(TFrmQuadro::cria(numero, principal))
    {
    }
    explicit JanelaDeTeste(TFrmQuadro *aberta)
        : janela(aberta)
    {
        // Messages the window would show land in this object's list, so they can be compared after
        // a print.
        janela->OnMensagem = [this](const QString &texto) { mensagens << texto; };
        janela->show();
        janela->activateWindow();
    }
    // This body runs before the janela member is destroyed, so the presenter can still be asked
    // for its preview here.
    ~JanelaDeTeste()
    {
        if (TFrmVisualizaRelatorio *preview = janela->presenter()->preview())
            delete preview;
    }

    void trimestre(int index)
    {
        janela->cbMesRef->setCurrentIndex(index);
        // QComboBox emits activated only on user choice, not on setCurrentIndex. The signal is
        // emitted by hand so the window's quarter handling runs.
        emit janela->cbMesRef->activated(index);
    }
    void imprime() { QTest::mouseClick(janela->BtnImprimir, Qt::LeftButton); }
    // Prints a quarter of the exercise; the preview it opened, or null.
    TFrmVisualizaRelatorio *imprimeTrimestre(int index)
    {
        trimestre(index);
        imprime();
        return janela->presenter()->preview();
    }

    // Owns the window; the preview it opens is deleted separately in the destructor.
    std::unique_ptr<TFrmQuadro> janela;
    QStringList mensagens;
};

} // namespace

class TestWindowQuadro : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_base;
    QStringList m_erros;

    // Leaves one journal entry dated latest, which becomes the last posted date the print check
    // compares the chosen period with.
    void setJournalUpTo(const QDate &latest)
    {
        m_base->database().exec(u"DELETE FROM CONDIA_TCE"_s);
        arrecadaImpostoRetido(m_base->database(), latest, 1500);
    }

private slots:
    void initTestCase()
    {
        m_base = baseDoMunicipio({ .ano = u"2020"_s });
        // The second service collects each reported error as text, taking an EnsinoError's own
        // message and otherwise what().
        TFrmQuadro::setServicos(
            { {}, [this](QWidget *, const std::exception &error) {
                 const auto *own = dynamic_cast<const EnsinoError *>(&error);
                 m_erros << (own != nullptr ? own->message() : QString::fromLocal8Bit(error.what()));
             } });
    }

    void cleanupTestCase() { m_base.reset(); }

    // Errors are cleared before each test, so size checks count only that test's errors.
    void init() { m_erros.clear(); }

    void quarterFillsBothDatesInTheExerciseYear_data()
    {
        QTest::addColumn<int>("quarter");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");

        // Item texts are compared verbatim, including their spacing.
        QTest::newRow("1") << 0 << u"1 - Janeiro - Fevereiro - Março"_s << u"01/01/2020"_s << u"31/03/2020"_s;
        QTest::newRow("2") << 1 << u"2 - Abril - Maio - Junho"_s << u"01/04/2020"_s << u"30/06/2020"_s;
        QTest::newRow("3") << 2 << u"3 - Julho -  Agosto - Setembro"_s << u"01/07/2020"_s << u"30/09/2020"_s;
        QTest::newRow("4") << 3 << u"4 - Outubro - Novembro - Dezembro"_s << u"01/10/2020"_s
                           << u"31/12/2020"_s;
    }

    void quarterFillsBothDatesInTheExerciseYear()
    {
        QFETCH(int, quarter);
        QFETCH(QString, item);
        QFETCH(QString, ini);
        QFETCH(QString, fim);

        JanelaDeTeste t(u"4"_s, m_base->module());
        QCOMPARE(t.janela->ano(), u"2020"_s);
        // No quarter is chosen when the window opens.
        QCOMPARE(t.janela->cbMesRef->currentIndex(), -1);
        QCOMPARE(t.janela->cbMesRef->itemText(quarter), item);
        // Dates typed by hand give way to the quarter.
        t.janela->evDataIni->setDate(QDate(2020, 2, 3));
        t.janela->evDataFim->setDate(QDate(2020, 2, 4));
        t.trimestre(quarter);
        QCOMPARE(t.janela->evDataIni->DateText(), ini);
        QCOMPARE(t.janela->evDataFim->DateText(), fim);
    }

    // The client's exercise is 2020, not this year: a date typed without its year belongs to it.
    void yearlessDatesTakeTheExerciseYear()
    {
        JanelaDeTeste t(u"4"_s, m_base->module());
        QVERIFY(QTest::qWaitForWindowActive(t.janela.get()));
        // "1/2" is day 1 of February; with no year typed, the window must supply 2020, the
        // exercise, and the Tab commits it.
        const std::pair<TEvDateEdit *, QString> digitadas[] { { t.janela->evDataIni, u"1/2"_s },
            { t.janela->evDataFim, u"1/10"_s } };
        for (const auto &[campo, texto] : digitadas) {
            campo->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(campo, texto);
            QTest::keyClick(campo, Qt::Key_Tab);
        }
        QCOMPARE(t.janela->evDataIni->date(), QDate(2020, 2, 1));
        QCOMPARE(t.janela->evDataFim->date(), QDate(2020, 10, 1));
        QCOMPARE(t.janela->evDataFim->DateText(), u"01/10/2020"_s);
    }

    void printWantsBothDates_data()
    {
        QTest::addColumn<QDate>("ini");
        QTest::addColumn<QDate>("fim");

        QTest::newRow("none") << QDate() << QDate();
        QTest::newRow("end missing") << QDate(2020, 1, 1) << QDate();
        QTest::newRow("start missing") << QDate() << QDate(2020, 3, 31);
    }

    void printWantsBothDates()
    {
        QFETCH(QDate, ini);
        QFETCH(QDate, fim);
        // The journal runs to December, so only the missing dates can make the print refuse.
        setJournalUpTo(QDate(2020, 12, 10));

        JanelaDeTeste t(u"1"_s, m_base->module());
        if (ini.isValid())
            t.janela->evDataIni->setDate(ini);
        if (fim.isValid())
            t.janela->evDataFim->setDate(fim);
        // Focus starts on the button, so finding it on evDataIni afterwards shows the window moved
        // it there.
        t.janela->BtnImprimir->setFocus();
        t.imprime();

        QCOMPARE(t.mensagens, QStringList { u"É Necessário Informar um intervalo Válido!"_s });
        QCOMPARE(t.janela->focusWidget(), t.janela->evDataIni);
        QVERIFY(t.janela->presenter()->preview() == nullptr);
    }

    void refusalShowsTheModuleMessageAndFocusesTheEndDate_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::newRow("Quadro 1 (wait window before the check)") << u"1"_s;
        QTest::newRow("Quadro 4") << u"4"_s;
    }

    void refusalShowsTheModuleMessageAndFocusesTheEndDate()
    {
        QFETCH(QString, numero);
        // The journal ends on 20/02/2020, before the first quarter's end, so the print must be
        // refused.
        setJournalUpTo(QDate(2020, 2, 20));

        JanelaDeTeste t(numero, m_base->module());
        t.trimestre(0);
        t.imprime();

        // The message joins the module's unposted-period text and the last journal date with a
        // carriage return.
        QCOMPARE(t.mensagens,
            QStringList { TdmBase::mensagemPeriodoNaoLancado()
                + u"\rÚltimo lançamento encontrado no Diário: 20/02/2020."_s });
        QCOMPARE(t.janela->focusWidget(), t.janela->evDataFim);
        // Checked for both window numbers: no wait window remains and no preview opened.
        QVERIFY(TfrmAguardeVista::instance() == nullptr);
        QVERIFY(t.janela->presenter()->preview() == nullptr);
        QVERIFY(t.janela->isVisible());
    }

    void databaseErrorIsShownAndTheWindowStays()
    {
        setJournalUpTo(QDate(2020, 12, 10));
        JanelaDeTeste t(u"4"_s, m_base->module());
        t.trimestre(0);
        // The journal disappears between the window's opening and the print.
        m_base->database().exec(u"ALTER TABLE CONDIA_TCE ALTER COLUMN DATAE TO DATAE_FORA"_s);
        t.imprime();
        m_base->database().exec(u"ALTER TABLE CONDIA_TCE ALTER COLUMN DATAE_FORA TO DATAE"_s);

        // The failure reaches the error service once, naming the column, and nothing goes through
        // the window's own messages.
        QCOMPARE(m_erros.size(), 1);
        QVERIFY2(m_erros.first().contains(u"DATAE"_s), qPrintable(m_erros.first()));
        QVERIFY(t.mensagens.isEmpty());
        QVERIFY(TfrmAguardeVista::instance() == nullptr);
        QVERIFY(t.janela->isVisible());
    }

    void printsTwiceFromOneWindow()
    {
        setJournalUpTo(QDate(2020, 12, 10));
        JanelaDeTeste t(u"1"_s, m_base->module());
        TFrmVisualizaRelatorio *primeiro = t.imprimeTrimestre(0);
        QVERIFY(primeiro != nullptr);
        QVERIFY(TfrmAguardeVista::instance() == nullptr);
        // The first preview is deleted here. The second print must still open a new one from the
        // same window.
        delete primeiro;

        t.trimestre(1);
        // With the unit set to thousands, the page must show "R$ 1000".
        t.janela->setUnidade(Unidade::Milhar);
        t.imprime();
        TFrmVisualizaRelatorio *segundo = t.janela->presenter()->preview();
        QVERIFY(segundo != nullptr);
        const ReportPage &pagina = segundo->model().page(0);
        QVERIFY(pagina.findText(u"Período: 01/04/2020  até  30/06/2020"_s) != nullptr);
        QVERIFY(pagina.findText(u"R$ 1000"_s) != nullptr);
        QVERIFY(t.mensagens.isEmpty());
        QVERIFY(m_erros.isEmpty());
    }

    // The period check opens in the same window from its own definition, and its report shows
    // in the preview in the statements' frame.
    void conferenciaAbreNaJanelaDoPeriodo()
    {
        setJournalUpTo(QDate(2020, 12, 10));
        // The window is built from the check's own definition; JanelaDeTeste takes ownership of
        // it.
        JanelaDeTeste t(new TFrmQuadro(Conferencia::definicao(m_base->module()), m_base->module()));
        QCOMPARE(t.janela->windowTitle(), u"CONFERÊNCIA"_s);
        TFrmVisualizaRelatorio *preview = t.imprimeTrimestre(0);
        QVERIFY(preview != nullptr);
        const ReportPage &pagina = preview->model().page(0);
        QVERIFY(pagina.findText(u"Conferência do período"_s) != nullptr);
        QVERIFY(pagina.findText(u"Período: 01/01/2020  até  31/03/2020"_s) != nullptr);
        QVERIFY(pagina.findText(u"CONCORDÂNCIA ENTRE QUADROS"_s) != nullptr);
        QVERIFY(t.mensagens.isEmpty());
        QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join(u'\n')));
    }
};

QTEST_MAIN(TestWindowQuadro)
#include "tst_windowquadro.moc"
