/*
 * Checks the frame printed around each statement report: header and footer on every page, the
 * footer's per-statement form caption and its emission line, and layouts repeated from a kept
 * frame. It also covers hidden signatures, the report registry's refusals and PDF output. Every
 * slot shares the one database built in initTestCase. Slots that edit CADCLI restore it with a
 * scope guard, so later slots still see the original record.
 */
#include "BaseDoMunicipio.h"
#include "DemoDatabase.h"
#include "EnsinoError.h"
#include "QuadroReportFixture.h"
#include "QuadroReports.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "VersaoExe.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString cliente = u"PREFEITURA MUNICIPAL DE VILA SERENA"_s;
const QString endereco = u"PRAÇA DA MATRIZ, 100 - CENTRO"_s;
const QString cnpj = u"12.345.678/0001-90"_s;
const QString sufixo = u" - Planilha - Versão 2019)"_s;
// Page margin in mm, added to the expected positions of the logo and of the unit label's right
// edge.
constexpr double margin = 6.35;

} // namespace

class TestFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_db;

private slots:
    void initTestCase()
    {
        // Built once for all slots: the client's name, address and CNPJ, plus two collected
        // amounts in 2019, 800 in March and 200 in June.
        m_db = baseDoMunicipio({ .nome = cliente,
            .empresa = 1,
            .receita = {},
            .arrecadado = { { QDate(2019, 3, 15), 800 }, { QDate(2019, 6, 15), 200 } },
            .endereco = endereco,
            .cnpj = cnpj });
        // The logo row has MOSTRA 'S'. headerAndFooterOnEveryPage expects exactly one image on
        // each page.
        m_db->database().exec(
            u"INSERT INTO LOGO (LOGO, MOSTRA) VALUES (?, ?)"_s, { DemoDatabase::logoPng(), u"S"_s });
    }

    void cleanupTestCase() { m_db.reset(); }

    // The unidade and rotulo columns fetched below come from linhasDasUnidades.
    void headerAndFooterOnEveryPage_data() { linhasDasUnidades(); }

    void headerAndFooterOnEveryPage()
    {
        QFETCH(int, unidade);
        QFETCH(QString, rotulo);
        QuadroImpresso quadro(u"1"_s, m_db->module());
        QVERIFY(quadro.imprime(unidade));
        const PageModel model = quadro.layout();
        // At least two pages are required, so that the per-page checks show the header and footer
        // repeating.
        QVERIFY(model.pageCount() >= 2);

        const double right = margin + 18.8 + 241.6;
        for (int index = 0; index < model.pageCount(); ++index) {
            const ReportPage &page = model.page(index);
            QCOMPARE(page.orientation, QPageLayout::Landscape);
            QCOMPARE(page.sizeMm, QSizeF(297.0, 210.0));
            // The expected texts include "Página n de total" built from the loop index, so each
            // page must carry its own number.
            const QStringList expected { cliente, endereco, cnpj, u"Ensino Exercício:"_s, u"2019"_s,
                u"Anexo I"_s, u"Período: 01/01/2019  até  31/03/2019"_s, u"Receitas de Impostos"_s,
                u"Base de Cálculo para Aplicação no Ensino"_s, rotulo,
                u"Receitas de Impostos - Base de Cálculo para Aplicação no Ensino -  (Layout de acordo com "
                u"Quadro 1 - MERUVA)"_s
                    + sufixo,
                u"Página %1 de %2"_s.arg(index + 1).arg(model.pageCount()) };
            for (const QString &text : expected)
                QVERIFY2(page.findText(text), qPrintable(u"page %1 lacks \"%2\""_s.arg(index + 1).arg(text)));

            // The unit stands at the right end of the title's line; annex above period, both at the right.
            const TextItem *titulo = page.findText(u"Receitas de Impostos"_s);
            const TextItem *unidadeItem = page.findText(rotulo);
            // The unit label's top must fall within the title's vertical span. The 0.01 mm
            // tolerance absorbs floating rounding.
            QVERIFY(unidadeItem->rect.top() >= titulo->rect.top() - 0.01);
            QVERIFY(unidadeItem->rect.top() < titulo->rect.bottom());
            QCOMPARE(unidadeItem->rect.right(), right);
            const TextItem *anexo = page.findText(u"Anexo I"_s);
            const TextItem *periodo = page.findText(u"Período: 01/01/2019  até  31/03/2019"_s);
            QVERIFY(anexo->rect.bottom() <= periodo->rect.top() + 0.01);
            // The annex is checked by its baseline plus its measured text width, not by its box,
            // so the printed text itself must end at right.
            QVERIFY(qAbs(anexo->baseline.x() + ReportFonts::textWidthMm(anexo->font, anexo->text) - right)
                < 0.01);
            QCOMPARE(page.findText(cliente)->font, (FontStyle { u"Draft 10cpi"_s, 12.0, true, false }));
            QCOMPARE(anexo->font.family, u"Courier New"_s);

            // The logo prints at the left of the client block.
            int images = 0;
            for (const PageItem &item : page.items)
                if (const auto *image = std::get_if<ImageItem>(&item)) {
                    ++images;
                    // The image must lie inside the box of 18.0 by 18.5 mm that starts at margin +
                    // 18.5 across and at the margin down.
                    QVERIFY(QRectF(margin + 18.5, margin, 18.0, 18.5).contains(image->rect));
                }
            QCOMPARE(images, 1);

            // Applies paginaLegivel's shared checks to the page as well.
            paginaLegivel(page);
        }
    }

    // Each report's footer names the court's form it follows, in the form's own words; most
    // restate the statement's title, so a title changed in its definition shows here.
    void footerNamesTheCourtsForm_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("versao");
        const QString layout = u"(Layout de acordo com Quadro %1 - MERUVA)"_s;
        QTest::newRow("1") << u"1"_s
                           << u"Receitas de Impostos - Base de Cálculo para Aplicação no Ensino -  "_s
                + layout.arg(u"1"_s);
        QTest::newRow("2") << u"2"_s << u"Receitas Vinculadas de Educação  -  "_s + layout.arg(u"2"_s);
        QTest::newRow("3") << u"3"_s << u"Despesas com Educação  -  "_s + layout.arg(u"3"_s);
        QTest::newRow("4") << u"4"_s << u"Movimentação Financeira da Educação -  "_s + layout.arg(u"4"_s);
        QTest::newRow("5") << u"5"_s << u"Aplicação com Recursos do FUNDEB  -  "_s + layout.arg(u"5"_s);
        QTest::newRow("5.1") << u"5.1"_s
                             << u"Aplicação com Recursos do FUNDEF - Saldo de Exercícios Anteriores  -  "_s
                + layout.arg(u"5.1"_s);
        QTest::newRow("6") << u"6"_s
                           << u"Aplicação dos Recursos Próprios em Ensino  -  "_s + layout.arg(u"6"_s);
        QTest::newRow("7") << u"7"_s
                           << u"Aplicações com Recursos Vinculados, Exceto FUNDEB e FUNDEF "_s
                + layout.arg(u"7"_s);
        // Statement 8's caption is expected to be empty.
        QTest::newRow("8") << u"8"_s << QString();
        // Statement 9's caption ends with a trailing space, which is part of the expected text.
        QTest::newRow("9") << u"9"_s
                           << u"Quadro Resumo da Aplicação Em Educação Receitas e Aplicações Mínimas  -  "_s
                + layout.arg(u"9"_s) + u" "_s;
    }

    void footerNamesTheCourtsForm()
    {
        QFETCH(QString, numero);
        QFETCH(QString, versao);
        TdmBase quadro(*DefinicaoQuadro::find(numero), m_db->module());
        // The caption is read from the frame's label, so no layout is needed.
        const std::unique_ptr<ReportFrame> frame = QuadroReports::createQuadroReport(numero, quadro);
        QCOMPARE(frame->ppLabelVersao->caption(), versao);
    }

    // The footer comes from the client record and the clock, not from the main window: printed
    // from the command line (no main window ever shown) it reads the same.
    void footerWithoutTheMainWindow()
    {
        QuadroImpresso quadro(u"1"_s, m_db->module());
        QVERIFY(quadro.imprime());
        // The clock is read before and after layout, and the emission text must equal textoEmissao
        // for one of the two. This passes whichever side of the layout the frame read the time.
        const QDateTime antes = QDateTime::currentDateTime();
        const PageModel model = quadro.layout();
        const QDateTime depois = QDateTime::currentDateTime();
        const QString versao
            = u"Receitas de Impostos - Base de Cálculo para Aplicação no Ensino -  (Layout de acordo com "
              u"Quadro 1 - MERUVA)"_s
            + sufixo;
        for (const ReportPage &page : model.pages) {
            QVERIFY(page.findText(versao));
            const TextItem *emissao = nullptr;
            for (const TextItem *text : page.texts())
                if (text->text.startsWith(u"Emitido em "_s))
                    emissao = text;
            QVERIFY(emissao);
            QVERIFY(emissao->text == ReportFrame::textoEmissao(antes)
                || emissao->text == ReportFrame::textoEmissao(depois));
            // The emission line must end with the module's version string.
            QVERIFY(emissao->text.endsWith(u" - Módulo Ensino, versão "_s + VersaoExe()));
            // No two texts on the page may overlap.
            QCOMPARE(overlappingTexts(page), QStringList());
        }
    }

    void secondPrintShowsOnlyItsOwnPeriod()
    {
        TdmBase quadro(*DefinicaoQuadro::find(u"1"_s), m_db->module());
        QVERIFY(printPeriod(quadro, 0));
        const std::unique_ptr<ReportFrame> first = QuadroReports::createQuadroReport(u"1"_s, quadro);
        QVERIFY(first->layout().page(0).findText(u"Período: 01/01/2019  até  31/03/2019"_s));
        // The same module prints a second period, given by index 1 and explicit dates, after the
        // frame was created.
        QVERIFY(printPeriod(quadro, 1, u"01/04/2019"_s, u"30/06/2019"_s));
        // The report kept by a preview and laid out again follows the module's latest print.
        const PageModel again = first->layout();
        QVERIFY(again.page(0).findText(u"Período: 01/04/2019  até  30/06/2019"_s));
        QVERIFY(again.page(0).findText(u"R$ 1000"_s));
        QVERIFY(!again.page(0).findText(u"Período: 01/01/2019  até  31/03/2019"_s));
    }

    // A client record without a year: the header and the footer's version name the year the
    // statement was computed for, which then came from the configuration.
    void exerciseYearOfTheComputationWhenTheRecordHasNone()
    {
        m_db->database().exec(u"UPDATE CADCLI SET MEXER = NULL"_s);
        // Restores MEXER even if a QVERIFY returns early, because later slots share the record.
        const auto volta
            = qScopeGuard([this] { m_db->database().exec(u"UPDATE CADCLI SET MEXER = '2019'"_s); });
        QuadroImpresso quadro(u"1"_s, m_db->module());
        QVERIFY(quadro.imprime());
        const PageModel model = quadro.layout();
        const ReportPage &page = model.page(0);
        QVERIFY(page.findText(u"Ensino Exercício:"_s));
        QVERIFY(page.findText(u"2019"_s));
        bool versao = false;
        for (const PageItem &item : page.items)
            if (const auto *texto = std::get_if<TextItem>(&item))
                versao = versao || texto->text.endsWith(u"Planilha - Versão 2019)"_s);
        QVERIFY(versao);
    }

    // A report laid out again (a preview kept open) shows what it showed the first time: the
    // client record as it was read when the report was made, and the signature check's answer,
    // asked once.
    void layingOutAgainReadsAndAsksNothing()
    {
        Tdm &modulo = m_db->module();
        int perguntas = 0;
        // Counts the signature questions. Answering false declines to define signatures.
        modulo.perguntaDefinirAssinaturas = [&perguntas] {
            ++perguntas;
            return false;
        };
        // Clears the callback and restores CLNT1, whatever way the slot ends.
        const auto volta = qScopeGuard([this, &modulo] {
            modulo.perguntaDefinirAssinaturas = {};
            m_db->database().exec(u"UPDATE CADCLI SET CLNT1 = ?"_s, { cliente });
        });
        TdmBase quadro(*DefinicaoQuadro::find(u"1"_s), modulo);
        QVERIFY(printPeriod(quadro, 0));
        const std::unique_ptr<ReportFrame> frame = QuadroReports::createQuadroReport(u"1"_s, quadro);
        QVERIFY(frame->layout().page(0).findText(cliente));
        // The record changes between the two layouts. The second layout must still show the name
        // read for the first.
        m_db->database().exec(u"UPDATE CADCLI SET CLNT1 = 'OUTRO CLIENTE'"_s);
        const PageModel again = frame->layout();
        QVERIFY(again.page(0).findText(cliente));
        // Two layouts, one question.
        QCOMPARE(perguntas, 1);
    }

    void signaturesHiddenWithoutConfiguration()
    {
        TdmBase quadro(*DefinicaoQuadro::find(u"1"_s), m_db->module());
        QVERIFY(printPeriod(quadro, 0));
        const std::unique_ptr<ReportFrame> frame = QuadroReports::createQuadroReport(u"1"_s, quadro);
        const PageModel model = frame->layout();
        for (ReportFrame::Region region :
            { ReportFrame::RegionESQ, ReportFrame::RegionCEN, ReportFrame::RegionDIR })
            QVERIFY(!frame->regionVisible(region));
        // Signature rules would print on the last page. The test treats any line of 1.5 pt or more
        // as one.
        const ReportPage &last = model.page(model.pageCount() - 1);
        for (const PageItem &item : last.items)
            if (const auto *line = std::get_if<LineItem>(&item))
                QVERIFY2(line->widthPt < 1.5, "a signature rule printed");
    }

    void registryRefusesWhatItCannotPrint()
    {
        TdmBase quadro8(*DefinicaoQuadro::find(u"8"_s), m_db->module());
        // Report 1 built from a module holding statement 8 throws EnsinoError, and so does number
        // 10, which has no report.
        QVERIFY_THROWS_EXCEPTION(EnsinoError, QuadroReports::createQuadroReport(u"1"_s, quadro8));
        QVERIFY_THROWS_EXCEPTION(EnsinoError, QuadroReports::createQuadroReport(u"10"_s, quadro8));
        QVERIFY(!QuadroReports::hasQuadroReport(u"10"_s));
        TdmBase quadro1(*DefinicaoQuadro::find(u"1"_s), m_db->module());
        QCOMPARE(QuadroReports::numberOf(quadro1), u"1"_s);
    }

    void pdfHasEveryPage()
    {
        TdmBase quadro(*DefinicaoQuadro::find(u"1"_s), m_db->module());
        QVERIFY(printPeriod(quadro, 0));
        // The directory and its files are removed when dir goes out of scope.
        QTemporaryDir dir(TestDatabase::tempBase() + u"/pdfXXXXXX"_s);
        const QString file = dir.filePath(u"q1.pdf"_s);
        QString erro;
        QVERIFY2(QuadroReports::writePdf(quadro, file, &erro), qPrintable(erro));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        const int pages = QuadroReports::buildQuadroReport(u"1"_s, quadro).pageCount();
        // Page objects are counted as "/Type /Page" followed by a newline, a CR, a space or a
        // slash. "/Type /Pages" is followed by 's' and is not counted, so the total must equal the
        // laid-out page count.
        QCOMPARE(int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ")
                     + bytes.count("/Type /Page/")),
            pages);

        // Writing into a folder that does not exist fails, and the error message names the file.
        QVERIFY(!QuadroReports::writePdf(quadro, dir.filePath(u"missing/folder/q1.pdf"_s), &erro));
        QVERIFY(erro.contains(u"q1.pdf"_s));
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
