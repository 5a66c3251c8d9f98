#include "LayoutDemo.h"
#include "RelatorioQuadro51.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString valor = u"#,0.00;-#,0.00"_s;
const QString semSinal = u"#,0.00;#,0.00"_s;
const QString percentual = u"0.00 %"_s;

QStringList tituloValor(ClientDataSet &cds)
{
    QStringList linhas;
    for (cds.first(); !cds.eof(); cds.next())
        linhas << linhaDe(cds, { { u"TITULO"_s, {} }, { u"VALOR"_s, valor } });
    return linhas;
}

// The whole body: section A, the heading, section B by group and subgroup, section C.
QStringList esperado(ClientDataSet &a, ClientDataSet &b, ClientDataSet &c)
{
    QStringList linhas { u"RECEITAS DE EXERCÍCIOS ANTERIORES NÃO APLICADAS"_s };
    linhas << tituloValor(a);
    linhas << u"DESPESAS COM RECURSOS DO FUNDEF"_s
           << QStringList { u"Dotação Atualizada | Despesa Empenhada | Despesa Liquidada | Despesa Paga"_s,
                  u"(para o Exercício) | (até o Período) | (até o Período) | (até o Período)"_s,
                  u"Valor | % | Valor | % | Valor | % | Valor | %"_s };
    QString grupo;
    QString subgrupo;
    for (b.first(); !b.eof(); b.next()) {
        const bool novoGrupo = b.asString(u"GRUPO"_s) != grupo;
        if (novoGrupo)
            linhas << (grupo = b.asString(u"GRUPO"_s));
        if ((novoGrupo || b.asString(u"SUBGRUPO"_s) != subgrupo)) {
            subgrupo = b.asString(u"SUBGRUPO"_s);
            if (!subgrupo.isEmpty())
                linhas << subgrupo;
        }
        linhas << linhaDe(b,
            { { u"TITULO"_s, {} }, { u"DOTACAO"_s, valor }, { u"DOTACAO_PER"_s, percentual },
                { u"EMPENHADO"_s, valor }, { u"EMPENHADO_PER"_s, percentual }, { u"LIQUIDADO"_s, valor },
                { u"LIQUIDADO_PER"_s, percentual }, { u"PAGO"_s, valor }, { u"PAGO_PER"_s, percentual } });
    }
    linhas << tituloValor(c);
    return linhas;
}

} // namespace

class TstLayoutQ51 : public QObject {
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

void TstLayoutQ51::relatorio_data()
{
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<int>("unidade");
    QTest::addColumn<QString>("rotuloUnidade");
    QTest::newRow("first quarter, R$ 1") << QDate(2019, 3, 31) << 0 << u"R$ 1"_s;
    QTest::newRow("half year, R$ 1000") << QDate(2019, 6, 30) << 1 << u"R$ 1000"_s;
}

// Section A above the expense table, section C after it; every row as its dataset says.

void TstLayoutQ51::relatorio()
{
    QFETCH(QDate, fim);
    QFETCH(int, unidade);
    QFETCH(QString, rotuloUnidade);

    TdmBase quadro(*DefinicaoQuadro::find(u"5.1"_s), m_demo->module());
    QVERIFY(imprimeComoAJanela(quadro, QDate(2019, 1, 1), fim, unidade));
    const std::unique_ptr<ReportFrame> frame = RelatorioQuadro51::cria(quadro);
    const PageModel model = frame->layout();
    guardaPdf(model, u"layout_q51-"_s + QString::number(unidade));

    const ReportPage &primeira = model.page(0);
    QVERIFY(primeira.findText(u"Aplicações com Recursos do FUNDEF"_s));
    QVERIFY(primeira.findText(u"Anexo V.1"_s));
    QVERIFY(primeira.findText(rotuloUnidade));
    QVERIFY(primeira.findText(u"Período: 01/01/2019  até  "_s + fim.toString(u"dd/MM/yyyy"_s)));
    Report &report = frame->report();
    const QStringList corpo = linhasDoCorpo(model, report);
    QVERIFY(mesmasLinhas(corpo,
        esperado(quadro.dataSet(u"cdsQ51A"_s), quadro.dataSet(u"cdsQ51B"_s), quadro.dataSet(u"cdsQ51C"_s))));
    QVERIFY(frame->lblSubtitulo && frame->lblSubtitulo->caption() == u"Saldo de Exercícios Anteriores"_s);
}

QTEST_MAIN(TstLayoutQ51)
#include "tst_layout_q51.moc"
