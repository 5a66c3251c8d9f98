/*
 * Checks the printed panel, RelatorioPainel, built from the hand-made test panel. It first checks
 * the page model laid out in memory: landscape pages, no overlapping, clipped or out-of-margin
 * text, and four chart areas inside the first page's body. It then writes the PDF and inspects it
 * with poppler's pdfinfo and pdfimages, plus textoPdf for the text. The demonstration module is
 * made once and shared, and the PDF goes into a temporary folder.
 */
#include "../QuadroReportFixture.h"
#include "ConteudoDePasta.h"
#include "ModuloDeTeste.h"
#include "PainelDeTeste.h"
#include "RelatorioPainel.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What a poppler tool prints about a PDF; empty when it failed.
QString saidaDe(const QString &programa, const QStringList &argumentos)
{
    // Waits with QProcess's default timeout. A process that fails to start, times out or exits
    // nonzero yields an empty string, which fails the caller's contains checks with that output
    // printed.
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished() || processo.exitCode() != 0)
        return {};
    return QString::fromUtf8(processo.readAllStandardOutput());
}

} // namespace

// The printed panel: the statements' frame, A4 landscape, the charts as vectors on the first
// page, the figures table after them.
class TestRelatorioPainel : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_db;
    // The temporary folder is created under the tests' base with a random suffix and is removed
    // when the object is destroyed.
    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/painel-XXXXXX"_s };

private slots:
    void initTestCase()
    {
        m_db = ModuloDeTeste::demonstracao();
        QVERIFY(m_pasta.isValid());
    }

    void cleanupTestCase() { m_db.reset(); }

    void paginasDeitadasGraficosLivresDeTexto()
    {
        RelatorioPainel relatorio(m_db->module(), painelDeTeste());
        relatorio.setAssinaturas({});
        const PageModel model = relatorio.layout();
        // At least two pages: the charts fill the first, and the table starts on the second.
        QVERIFY(model.pageCount() >= 2);
        for (const ReportPage &page : model.pages) {
            QCOMPARE(page.orientation, QPageLayout::Landscape);
            QVERIFY(page.sizeMm.width() > page.sizeMm.height());
            QCOMPARE(overlappingTexts(page), QStringList());
            QCOMPARE(textsOutsideMargins(page), QStringList());
        }
        // Each cut text is listed as "text -> printed", so the failure message shows every one.
        QStringList cortados;
        for (const TextCut &corte : model.cuts)
            cortados << corte.text + u" -> "_s + corte.printed;
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u'\n')));

        // Four charts side by side two by two on the first page, inside the body: below the
        // frame's header, above its footer, clear of every text the page prints.
        const QList<QRectF> areas = relatorio.areasGraficos(model);
        QCOMPARE(areas.size(), 4);
        const ReportPage &primeira = model.page(0);
        const TextItem *titulo = primeira.findText(RelatorioPainel::titulo());
        QVERIFY(titulo);
        // The body has 6.35 mm side margins (12.7 in all) and starts at the title's bottom. It
        // ends 6.35 mm plus 12.0 mm above the page's foot. For A4 landscape, 297 x 210 mm, that is
        // 284.3 mm wide and 191.65 mm minus the title's bottom high.
        const QRectF corpo(6.35, titulo->rect.bottom(), primeira.sizeMm.width() - 12.7,
            primeira.sizeMm.height() - 6.35 - 12.0 - titulo->rect.bottom());
        for (int i = 0; i < areas.size(); ++i) {
            QVERIFY2(corpo.contains(areas.at(i)), qPrintable(u"gráfico %1"_s.arg(i)));
            for (int j = i + 1; j < areas.size(); ++j)
                QVERIFY(!areas.at(i).intersects(areas.at(j)));
            // The ink rectangle of every text on page one is tested, so no chart may cover any
            // printed text.
            for (const TextItem *texto : primeira.texts())
                QVERIFY2(!areas.at(i).intersects(inkRect(*texto)), qPrintable(texto->text));
        }
        // The table follows, one block per minimum, the partial month named as such.
        const QStringList linhas = allLines(model);
        QVERIFY(linhas.contains(
            u"Manutenção e desenvolvimento do ensino (25 %) - Constituição Federal, art. 212"_s));
        // January's line on the second page holds the amount and one percentage per minimum: 20,
        // 18 and 15 %.
        const QString janeiro = lineStartingWith(model.page(1), u"31/01/2019"_s);
        QVERIFY2(janeiro.contains(u"1.234.567,89"_s), qPrintable(janeiro));
        for (const QString &percentual : { u"20,00 %"_s, u"18,00 %"_s, u"15,00 %"_s })
            QVERIFY2(janeiro.contains(percentual), qPrintable(janeiro));
    }

    void pdfComGraficosVetoriais()
    {
        const QString arquivo = m_pasta.filePath(u"painel.pdf"_s);
        RelatorioPainel relatorio(m_db->module(), painelDeTeste());
        relatorio.setAssinaturas({});
        const PageModel model = relatorio.layout();
        QString erro;
        QVERIFY2(relatorio.gravaPdf(arquivo, &erro), qPrintable(erro));

        const QString info = saidaDe(u"pdfinfo"_s, { arquivo });
        QVERIFY2(
            info.contains(QRegularExpression(u"Pages:\\s+%1\\n"_s.arg(model.pageCount()))), qPrintable(info));
        // A4 landscape in points is 841.89 x 595.28, so the pattern accepts 841 or 842 with any
        // decimals.
        QVERIFY2(info.contains(
                     QRegularExpression(u"Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"_s)),
            qPrintable(info));

        const QString primeira = textoPdf(arquivo, true);
        for (const QString &esperado : { u"Painel do exercício"_s, u"Situação em 31/12/2019 (parcial)"_s,
                 u"Manutenção e desenvolvimento do ensino (25 %)"_s,
                 u"FUNDEB: aplicação no exercício (95 %)"_s, u"Receitas e aplicação liquidada no exercício"_s,
                 u"Mínimo de 25 %"_s, u"Mínimo de 60 %"_s, u"Empenhado"_s, u"Liquidado"_s, u"Pago"_s,
                 u"Impostos"_s, u"dez*"_s, u"mês parcial"_s, u"Faltam R$"_s, u"Mínimo atingido com folga"_s })
            QVERIFY2(primeira.contains(esperado), qPrintable(esperado + u"\n"_s + primeira));

        // The charts are lines and text: the only pictures are the frame's (the client's logo).
        int imagensNoModelo = 0;
        // Counts the image items the model itself puts on page one; these belong to the frame.
        for (const PageItem &item : model.page(0).items)
            imagensNoModelo += std::holds_alternative<ImageItem>(item) ? 1 : 0;
        if (const QString copia = qEnvironmentVariable("ENSINO_CAPTURA_PAINEL"); !copia.isEmpty())
            QFile::copy(arquivo, copia + u".pdf"_s); // for looking at it
        int imagensNoPdf = 0;
        const QString lista
            = saidaDe(u"pdfimages"_s, { u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-list"_s, arquivo });
        // In pdfimages -list output the third column is the type. Only rows whose type is "image"
        // are counted, so the header and the dashed line do not count. Equal totals show that the
        // charts were not rasterised.
        for (const QString &linha : lista.split(u'\n', Qt::SkipEmptyParts))
            imagensNoPdf += linha.simplified().section(u' ', 2, 2) == u"image"_s ? 1 : 0;
        QCOMPARE(imagensNoPdf, imagensNoModelo);

        // The whole document's text, not just the first page, must show the partial month and the
        // table's sentence.
        const QString tudo = textoPdf(arquivo);
        QVERIFY(tudo.contains(u"31/12/2019 (parcial)"_s));
        QVERIFY(tudo.contains(u"Falta aplicar"_s));
    }
};

QTEST_MAIN(TestRelatorioPainel)
#include "tst_relatoriopainel.moc"
