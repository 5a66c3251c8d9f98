/*
 * Tests TdmBase::imprime on statements 1 and 4 over a one-client, one-revenue module built once in
 * initTestCase. A print is refused when the end date is invalid or its month is past the last
 * posting's month, and an invalid date is refused before any statement is run. An accepted print
 * fills cdsQ1 and gives the presenter one report; a second print on the same object replaces the
 * first's period and unit. The computation reads one snapshot of the journal, and a throwing
 * computation still closes the wait window. Each test first rewrites CONDIA_TCE through
 * setJournal, so no test depends on what an earlier one posted.
 */
#include "ClientDataSet.h"
#include "EnsinoError.h"
#include "GeradoresQuadros.h"
#include "JournalFixture.h"
#include "QuadroObservado.h"
#include "QuadroTestSupport.h"
#include "TdmBase.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Presenter that records instead of displaying: shown and closed count the wait window's openings
// and closings so a test can require them equal, and reports keeps the period text of each report
// shown, so its size tells whether a print reached the report.
class RecordingPresenter : public PrintPresenter {
public:
    int shown = 0;
    int closed = 0;
    QStringList reports;

    void showWait() override { ++shown; }
    void closeWait() override { ++closed; }
    void showReport(TdmBase &, const QString &periodo) override { reports << periodo; }
};

// Quadro 1's columns, compared through dumpRows when two computations must give the same rows.
const QStringList kQ1Fields { u"SEQ"_s, u"RECEITA"_s, u"TITULO"_s, u"PREV_INICIAL"_s, u"PREV_ATUAL"_s,
    u"ACUMULADO"_s };

// What the last print handed to Quadro 1's computation.
struct Recebido {
    PedidoCalculo pedido;
    QString dataFim;
    int divisor = 0;
};

} // namespace

class TestImprime : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_db;

    // Empties the journal and, for a valid date, posts one entry of 100 on revenue 171801 on that
    // date, so the last posting is exactly latest; an invalid date leaves the journal empty.
    void setJournal(const QDate &latest)
    {
        m_db->database().exec(u"DELETE FROM CONDIA_TCE"_s);
        if (latest.isValid())
            JournalFixture(m_db->database()).post(u"621200000"_s, u"171801"_s, latest, 0, 100);
    }

private slots:
    // Client code 7 is what aSecondPrintShowsOnlyItsOwnPeriodAndUnit reads back as KOLV_EMPRESA,
    // and revenue 1718.01.00.00 is the one whose number Quadro 1 rebuilds.
    void initTestCase()
    {
        m_db = std::make_unique<ModuloDeTeste>();
        JournalFixture j(m_db->database());
        j.client(u"MUNICIPIO"_s, u"2019"_s, 7);
        j.revenue(u"1718.01.00.00"_s, u"COTA-PARTE FPM"_s);
    }

    void cleanupTestCase() { m_db.reset(); }

    // Accepted exactly when fim's month number is at most latest's: latest 2018-12-20 gives 12,
    // and fim in March gives 3, so it is accepted although the year is earlier.
    void refusesAnEndMonthBeyondTheLastPosting_data()
    {
        QTest::addColumn<QDate>("latest");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("same month") << QDate(2019, 5, 15) << QDate(2019, 5, 31) << true;
        QTest::newRow("next month") << QDate(2019, 5, 15) << QDate(2019, 6, 30) << false;
        QTest::newRow("earlier month") << QDate(2019, 5, 15) << QDate(2019, 3, 31) << true;
        // Only month numbers count, not years.
        QTest::newRow("December of the year before") << QDate(2018, 12, 20) << QDate(2019, 3, 31) << true;
        QTest::newRow("January of the year after") << QDate(2020, 1, 10) << QDate(2019, 12, 31) << false;
        // With no posting there is no last date, so any end month is refused and the message says
        // no posting was found.
        QTest::newRow("empty journal") << QDate() << QDate(2019, 1, 31) << false;
    }

    void refusesAnEndMonthBeyondTheLastPosting()
    {
        QFETCH(QDate, latest);
        QFETCH(QDate, fim);
        QFETCH(bool, accepted);
        setJournal(latest);

        RecordingPresenter presenter;
        TdmBase q1(*DefinicaoQuadro::find(u"1"_s), m_db->module());
        q1.setPresenter(&presenter);
        // A stale message set beforehand, so the accepted rows prove imprime clears it.
        q1.MsgErro = u"antiga"_s;
        const QDate ini(fim.year(), 1, 1);
        QCOMPARE(q1.imprime(pedido2019(fim, 1, ini)), accepted);
        QCOMPARE(presenter.closed, presenter.shown); // the wait window never stays
        if (accepted) {
            QVERIFY(q1.MsgErro.isEmpty());
            QCOMPARE(presenter.reports.size(), 1);
            QVERIFY(q1.dataSet(u"cdsQ1"_s).recordCount() > 0);
        } else {
            // The message joins its sentences with \r, and its last sentence names the last
            // posting's date as dd/MM/yyyy, or says none was found.
            QCOMPARE(q1.MsgErro,
                u"A data final informada para calculo do relatório é maior que a ultima data encontrada nos "
                u"\r"
                "lançamentos do Diário MERUVA, esse quadro só poderá ser gerado no período informado após \r"
                "efetuar os lançamentos de rotina para o mesmo período!\r"_s
                    + (latest.isValid() ? u"Último lançamento encontrado no Diário: %1."_s.arg(
                           latest.toString(u"dd/MM/yyyy"_s))
                                        : u"Nenhum lançamento encontrado no Diário."_s));
            QCOMPARE(q1.CampoRecusado, std::optional(CampoPeriodo::Fim));
            QVERIFY(presenter.reports.isEmpty());
            // A refused print leaves cdsQ1 either never opened or empty.
            QVERIFY(!q1.dataSet(u"cdsQ1"_s).active() || q1.dataSet(u"cdsQ1"_s).isEmpty());
        }
    }

    void refusesAnInvalidDateBeforeAnySql()
    {
        setJournal(QDate(2019, 2, 10));
        TdmBase q4(*DefinicaoQuadro::find(u"4"_s), m_db->module());
        // Counting statements before and after shows that the invalid 31 February is refused
        // without running any SQL.
        const int before = m_db->module().qrAtualiza.statementCount();
        QVERIFY(!q4.imprime(pedido2019(QDate(2019, 2, 31), 1, QDate(2019, 2, 1))));
        QCOMPARE(q4.CampoRecusado, std::optional(CampoPeriodo::Fim));
        QVERIFY(!q4.MsgErro.isEmpty());
        QCOMPARE(m_db->module().qrAtualiza.statementCount(), before);
    }

    void quadro1RebuildsRevenueCodeNumbersOnlyWhenItComputes()
    {
        setJournal(QDate(2019, 2, 10));
        // With every CODRENUMERO null, a refused print (March past the February posting) must
        // leave them null, and an accepted one must fill them: 1718.01.00.00 loses its dots and
        // becomes 1718010000.
        m_db->database().exec(u"UPDATE RECTAB SET CODRENUMERO = NULL"_s);
        TdmBase q1(*DefinicaoQuadro::find(u"1"_s), m_db->module());
        QVERIFY(!q1.imprime(pedido2019(QDate(2019, 3, 31))));
        QVERIFY(m_db->database().scalar(u"SELECT CODRENUMERO FROM RECTAB"_s).isNull());

        QVERIFY(q1.imprime(pedido2019(QDate(2019, 2, 28))));
        QCOMPARE(m_db->database().scalar(u"SELECT CODRENUMERO FROM RECTAB"_s).toString(), u"1718010000"_s);
        QVERIFY(q1.dataSet(u"cdsQ1"_s).locate(u"RECEITA"_s, u"171801"_s));
        // The title is indented by 11 blanks and joins the revenue code and its name with " - ".
        QCOMPARE(
            q1.dataSet(u"cdsQ1"_s).asString(u"TITULO"_s), QString(11, u' ') + u"171801 - COTA-PARTE FPM"_s);
    }

    void aSecondPrintShowsOnlyItsOwnPeriodAndUnit()
    {
        setJournal(QDate(2019, 2, 10));
        // Adds 1234.56 on 10 January: the print up to 31 January sees only it, while the print up
        // to 28 February also sees setJournal's 100 of 10 February.
        JournalFixture(m_db->database()).post(u"621200000"_s, u"171801"_s, QDate(2019, 1, 10), 0, 1234.56);
        Recebido recebido;
        // quadroObservado wraps statement 1 so the callback receives each computation's context,
        // and the capture keeps the last print's request, end date and divisor.
        const DefinicaoQuadro quadro1 = quadroObservado(u"1"_s, [&recebido](const ContextoCalculo &ctx) {
            recebido = { ctx.pedido, ctx.DataFim, ctx.Divisor };
        });
        TdmBase q1(quadro1, m_db->module());
        QCOMPARE(q1.KOLV_EMPRESA, u"7"_s);
        QVERIFY(q1.imprime(pedido2019(QDate(2019, 1, 31))));
        const int rows = q1.dataSet(u"cdsQ1"_s).recordCount();
        QVERIFY(q1.dataSet(u"cdsQ1"_s).locate(u"SEQ"_s, 50));
        QCOMPARE(q1.dataSet(u"cdsQ1"_s).asFloat(u"ACUMULADO"_s), 1234.56);

        const PedidoCalculo emMilhar = pedido2019(QDate(2019, 2, 28), 1000);
        QVERIFY(q1.imprime(emMilhar));
        QCOMPARE(q1.dataSet(u"cdsQ1"_s).recordCount(), rows);
        QVERIFY(q1.dataSet(u"cdsQ1"_s).locate(u"SEQ"_s, 50));
        // The stored figure is 1.33 rather than 1.33456, so the computation rounds to two places
        // after dividing.
        QCOMPARE(q1.dataSet(u"cdsQ1"_s).asFloat(u"ACUMULADO"_s), 1.33); // (1234.56 + 100) / 1000
        QCOMPARE(q1.periodo(), u"Período: 01/01/2019  até  28/02/2019"_s);
        QCOMPARE(q1.unidade(), u"R$ 1000"_s);
        QVERIFY(recebido.pedido == emMilhar); // as the asker made it
        // The computation receives the end date as a quoted dd.MM.yyyy literal ready to go into
        // SQL.
        QCOMPARE(recebido.dataFim, u"'28.02.2019'"_s);
        QCOMPARE(recebido.divisor, 1000);
    }

    void theComputationReadsOneStateOfTheJournal()
    {
        setJournal(QDate(2019, 2, 10));
        // Posts into the journal from the test's own attachment halfway through the
        // computation, then computes again: both results must come from the same state.
        DefinicaoQuadro comPostagem = *DefinicaoQuadro::find(u"1"_s);
        ClientDataSet segunda;
        // The replaced computation fills the print's first dataset, posts 5000 through the test's
        // own database connection and commits, then computes again into segunda; equal rows show
        // both passes read the snapshot taken before the posting.
        comPostagem.gera = [this, &segunda](ContextoCalculo &ctx, const DefinicaoQuadro::Resultado &r) {
            TEnsinoQ1::GeraQuadro(ctx, *r[0]);
            JournalFixture(m_db->database()).post(u"621200000"_s, u"11130311"_s, QDate(2019, 1, 5), 0, 5000);
            TEnsinoQ1::GeraQuadro(ctx, segunda);
        };
        TdmBase q1(comPostagem, m_db->module());
        QVERIFY(q1.imprime(pedido2019(QDate(2019, 2, 28))));
        QCOMPARE(dumpRows(segunda, kQ1Fields), dumpRows(q1.dataSet(u"cdsQ1"_s), kQ1Fields));

        // The posting was committed: the next computation sees it.
        ClientDataSet depois;
        // A fresh computation outside the print opens a new snapshot, so it sees the committed
        // 5000 and its rows differ.
        CalculoTeste calculo(m_db->module(), pedido2019(QDate(2019, 2, 28)));
        TEnsinoQ1::GeraQuadro(calculo.ctx, depois);
        QVERIFY(dumpRows(depois, kQ1Fields) != dumpRows(q1.dataSet(u"cdsQ1"_s), kQ1Fields));
    }

    void aFailingComputationStillClosesTheWaitWindow()
    {
        setJournal(QDate(2019, 2, 10));
        RecordingPresenter presenter;
        DefinicaoQuadro comFalha = *DefinicaoQuadro::find(u"4"_s);
        // Every computation of this statement throws, to check that imprime closes the wait window
        // on the way out.
        comFalha.gera = [](ContextoCalculo &, const DefinicaoQuadro::Resultado &) {
            throw EnsinoError(u"falha simulada"_s);
        };
        TdmBase q4(comFalha, m_db->module());
        q4.setPresenter(&presenter);
        // The exception passes through imprime to the caller, after the wait window has been
        // opened once and closed once.
        QVERIFY_THROWS_EXCEPTION(EnsinoError, q4.imprime(pedido2019(QDate(2019, 2, 28))));
        QCOMPARE(presenter.shown, 1);
        QCOMPARE(presenter.closed, 1);
        QVERIFY(presenter.reports.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestImprime)
#include "tst_imprime.moc"
