#include "LayoutAnexo.h"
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

    LayoutAnexo m_anexo { u"9"_s, &RelatorioQuadro9::cria, u"Quadro Resumo da Aplicação Em Educação"_s,
        u"Anexo IX"_s };

private slots:
    void initTestCase() { m_anexo.abre(); }
    void cleanupTestCase() { m_anexo.fecha(); }
    void relatorio_data() { LayoutAnexo::periodos(); }
    void relatorio();
};

// Section A split in two columns at SEQ 21, section B below both; every row as its dataset says.
void TstLayoutQ9::relatorio()
{
    const auto impresso = m_anexo.imprime();
    if (!impresso)
        return;
    const PageModel &model = impresso->model;
    Report &report = impresso->report();
    const QStringList corpo = linhasDoCorpo(model, report);
    // Section A in two columns side by side, both above section B.
    impresso->dataSet(u"cdsQ9B"_s).first();
    const QString primeiroB = impresso->dataSet(u"cdsQ9B"_s).asString(u"GRUPO"_s);
    const TextItem *inicioB = impresso->primeira().findText(primeiroB);
    QVERIFY(inicioB);
    const double margem = report.marginMm();
    const double topoB = inicioB->rect.top();
    QVERIFY(mesmasLinhas(linhasDoCorpo(model, report, { .to = margem + 150.0, .bottom = topoB, .page = 0 }),
        colunaA(impresso->dataSet(u"cdsQ9A1"_s), true)));
    QVERIFY(mesmasLinhas(linhasDoCorpo(model, report, { .from = margem + 150.0, .bottom = topoB, .page = 0 }),
        colunaA(impresso->dataSet(u"cdsQ9A2"_s), false)));
    QVERIFY(
        mesmasLinhas(corpo.mid(corpo.indexOf(primeiroB + u" | Empenhado | % | Liquidado | % | Pago | %"_s)),
            secaoB(impresso->dataSet(u"cdsQ9B"_s))));
}

QTEST_MAIN(TstLayoutQ9)
#include "tst_layout_q9.moc"
