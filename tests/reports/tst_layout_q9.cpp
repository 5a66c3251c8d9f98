#include "LayoutDemo.h"
#include "RelatorioQuadro9.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString valor = u"#,0.00;-#,0.00"_s;
const QString semSinal = u"#,0.00;#,0.00"_s;
const QString percentual = u"0.00 %"_s;

QStringList colunaA(ClientDataSet &cds, bool esquerda)
{
    QStringList linhas;
    if (esquerda)
        linhas << u"Receitas e Aplicações Mínimas"_s;
    QString grupo;
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.asString(u"GRUPO"_s) != grupo)
            linhas << (grupo = cds.asString(u"GRUPO"_s)) + u" | Valor"_s;
        linhas << linhaDe(cds, { { u"TITULO"_s, {} }, { u"VALOR"_s, {} } });
    }
    return linhas;
}

QStringList secaoB(ClientDataSet &cds)
{
    QStringList linhas;
    QString grupo;
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.asString(u"GRUPO"_s) != grupo)
            linhas << (grupo = cds.asString(u"GRUPO"_s)) + u" | Empenhado | % | Liquidado | % | Pago | %"_s;
        linhas << linhaDe(cds,
            { { u"TITULO"_s, {} }, { u"EMPENHADO"_s, valor }, { u"EMPENHADO_PER"_s, percentual },
                { u"LIQUIDADO"_s, valor }, { u"LIQUIDADO_PER"_s, percentual }, { u"PAGO"_s, valor },
                { u"PAGO_PER"_s, percentual } });
    }
    return linhas;
}

} // namespace

class TstLayoutQ9 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        m_demo = ModuloDeTeste::demonstracao();
    }
    void cleanupTestCase() { m_demo.reset(); }
    void relatorio_data();
    void relatorio();

private:
    std::unique_ptr<ModuloDeTeste> m_demo;
};

void TstLayoutQ9::relatorio_data()
{
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<int>("unidade");
    QTest::addColumn<QString>("rotuloUnidade");
    QTest::newRow("first quarter, R$ 1") << QDate(2019, 3, 31) << 0 << u"R$ 1"_s;
    QTest::newRow("half year, R$ 1000") << QDate(2019, 6, 30) << 1 << u"R$ 1000"_s;
}

// Section A split in two columns at SEQ 21, section B below both; every row as its dataset says.

void TstLayoutQ9::relatorio()
{
    QFETCH(QDate, fim);
    QFETCH(int, unidade);
    QFETCH(QString, rotuloUnidade);

    TdmBase quadro(*DefinicaoQuadro::find(u"9"_s), m_demo->module());
    QVERIFY(imprimeComoAJanela(quadro, QDate(2019, 1, 1), fim, unidade));
    const std::unique_ptr<ReportFrame> frame = RelatorioQuadro9::cria(quadro);
    const PageModel model = frame->layout();
    guardaPdf(model, u"layout_q9-"_s + QString::number(unidade));

    const ReportPage &primeira = model.page(0);
    QVERIFY(primeira.findText(u"Quadro Resumo da Aplicação Em Educação"_s));
    QVERIFY(primeira.findText(u"Anexo IX"_s));
    QVERIFY(primeira.findText(rotuloUnidade));
    QVERIFY(primeira.findText(u"Período: 01/01/2019  até  "_s + fim.toString(u"dd/MM/yyyy"_s)));
    Report &report = frame->report();
    const QStringList corpo = linhasDoCorpo(model, report);
    // Section A in two columns side by side, both above section B.
    quadro.dataSet(u"cdsQ9B"_s).first();
    const QString primeiroB = quadro.dataSet(u"cdsQ9B"_s).asString(u"GRUPO"_s);
    const TextItem *inicioB = primeira.findText(primeiroB);
    QVERIFY(inicioB);
    const double margem = report.marginMm();
    const double topoB = inicioB->rect.top();
    QVERIFY(mesmasLinhas(linhasDoCorpo(model, report, { .to = margem + 150.0, .bottom = topoB, .page = 0 }),
        colunaA(quadro.dataSet(u"cdsQ9A1"_s), true)));
    QVERIFY(mesmasLinhas(linhasDoCorpo(model, report, { .from = margem + 150.0, .bottom = topoB, .page = 0 }),
        colunaA(quadro.dataSet(u"cdsQ9A2"_s), false)));
    QVERIFY(
        mesmasLinhas(corpo.mid(corpo.indexOf(primeiroB + u" | Empenhado | % | Liquidado | % | Pago | %"_s)),
            secaoB(quadro.dataSet(u"cdsQ9B"_s))));
}

QTEST_MAIN(TstLayoutQ9)
#include "tst_layout_q9.moc"
