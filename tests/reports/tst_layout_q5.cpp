#include "LayoutDemo.h"
#include "RelatorioQuadro5.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString valor = u"#,0.00;-#,0.00"_s;
const QString percentual = u"0.00 %"_s;
const QString minimas = u"APLICAÇÕES MÍNIMAS OBRIGATÓRIAS"_s;

QStringList esperadoA(ClientDataSet &cds)
{
    QStringList linhas;
    QString grupo;
    double soma1 = 0.0;
    double soma2 = 0.0;
    auto fechaGrupo = [&] {
        if (!grupo.isEmpty() && grupo != minimas)
            linhas << u"Total da Receita | %1 | %2"_s.arg(impresso(soma1, valor), impresso(soma2, valor));
    };
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.asString(u"GRUPO"_s) != grupo) {
            fechaGrupo();
            grupo = cds.asString(u"GRUPO"_s);
            soma1 = soma2 = 0.0;
            linhas << grupo;
            if (grupo != minimas)
                linhas << u"Previsão Atualizada | Arrecadação"_s << u"até o Período"_s;
        }
        soma1 += cds.asFloat(u"VALOR1"_s);
        soma2 += cds.asFloat(u"VALOR2"_s);
        linhas << linhaDe(cds, { { u"TITULO"_s, {} }, { u"VALOR1"_s, valor }, { u"VALOR2"_s, valor } });
    }
    fechaGrupo();
    return linhas;
}

QStringList esperadoB(ClientDataSet &cds)
{
    QStringList linhas;
    QString grupo;
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.asString(u"GRUPO"_s) != grupo)
            linhas << (grupo = cds.asString(u"GRUPO"_s));
        linhas << linhaDe(cds, { { u"COLUNA1"_s, {} }, { u"COLUNA2"_s, {} } });
        linhas << linhaDe(cds, { { u"VALOR1"_s, valor }, { u"VALOR2"_s, valor } });
    }
    return linhas;
}

QStringList esperadoC(ClientDataSet &cds)
{
    QStringList linhas { u"DESPESAS COM RECURSOS DO FUNDEB"_s,
        u"Dotação Atualizada | Despesa Empenhada | Despesa Liquidada | Despesa Paga"_s,
        u"(para o Exercício) | (até o Período) | (até o Período) | (até o Período)"_s,
        u"Valor | % | Valor | % | Valor | % | Valor | %"_s };
    QString grupo;
    QString subgrupo;
    for (cds.first(); !cds.eof(); cds.next()) {
        const bool novoGrupo = cds.asString(u"GRUPO"_s) != grupo;
        if (novoGrupo)
            linhas << (grupo = cds.asString(u"GRUPO"_s));
        if (novoGrupo || cds.asString(u"SUBGRUPO"_s) != subgrupo) {
            subgrupo = cds.asString(u"SUBGRUPO"_s);
            if (!subgrupo.trimmed().isEmpty())
                linhas << subgrupo;
        }
        linhas << linhaDe(cds,
            { { u"TITULO"_s, {} }, { u"DOTACAO"_s, valor }, { u"DOTACAO_PER"_s, percentual },
                { u"EMPENHADO"_s, valor }, { u"EMPENHADO_PER"_s, percentual }, { u"LIQUIDADO"_s, valor },
                { u"LIQUIDADO_PER"_s, percentual }, { u"PAGO"_s, valor }, { u"PAGO_PER"_s, percentual } });
    }
    return linhas;
}

} // namespace

class TstLayoutQ5 : public QObject {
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
    void tabelaAtravessaPaginas();

private:
    std::unique_ptr<ModuloDeTeste> m_demo;
};

void TstLayoutQ5::relatorio_data()
{
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<int>("unidade");
    QTest::addColumn<QString>("rotuloUnidade");
    QTest::newRow("first quarter, R$ 1") << QDate(2019, 3, 31) << 0 << u"R$ 1"_s;
    QTest::newRow("half year, R$ 1000") << QDate(2019, 6, 30) << 1 << u"R$ 1000"_s;
}

// Sections A and B side by side above the expense table, each as the rows of its dataset say;
// the table below both, whatever their height.
void TstLayoutQ5::relatorio()
{
    QFETCH(QDate, fim);
    QFETCH(int, unidade);
    QFETCH(QString, rotuloUnidade);

    TdmBase quadro(*DefinicaoQuadro::find(u"5"_s), m_demo->module());
    QVERIFY(imprimeComoAJanela(quadro, QDate(2019, 1, 1), fim, unidade));
    const std::unique_ptr<ReportFrame> frame = RelatorioQuadro5::cria(quadro);
    const PageModel model = frame->layout();
    guardaPdf(model, u"quadro5-"_s + QString::number(unidade));

    const ReportPage &primeira = model.page(0);
    QVERIFY(primeira.findText(u"Aplicações com Recursos do FUNDEB"_s));
    QVERIFY(primeira.findText(u"Anexo V"_s));
    QVERIFY(primeira.findText(rotuloUnidade));
    QVERIFY(primeira.findText(u"Período: 01/01/2019  até  "_s + fim.toString(u"dd/MM/yyyy"_s)));
    QVERIFY(frame->ppLabelVersao->caption().startsWith(
        u"Aplicação com Recursos do FUNDEB  -  (Layout de acordo com Quadro 5 - MERUVA)"_s));

    Report &report = frame->report();
    const TextItem *cabecalhoC = primeira.findText(u"DESPESAS COM RECURSOS DO FUNDEB"_s);
    QVERIFY(cabecalhoC);
    const double margem = report.marginMm();
    const double topoC = cabecalhoC->rect.top();
    QVERIFY(mesmasLinhas(linhasDoCorpo(model, report, { .to = margem + 140.0, .bottom = topoC, .page = 0 }),
        esperadoA(quadro.dataSet(u"cdsQ5A"_s))));
    QVERIFY(mesmasLinhas(linhasDoCorpo(model, report, { .from = margem + 150.0, .bottom = topoC, .page = 0 }),
        esperadoB(quadro.dataSet(u"cdsQ5B"_s))));

    const QStringList corpo = linhasDoCorpo(model, report);
    const qsizetype inicioC = corpo.indexOf(u"DESPESAS COM RECURSOS DO FUNDEB"_s);
    QVERIFY(mesmasLinhas(corpo.mid(inicioC), esperadoC(quadro.dataSet(u"cdsQ5C"_s))));
}

// Section A grows line by line, so that the first page ends at each line of the expense table in
// turn: a caption never ends a page without its first line, and a page that continues the table
// opens with its heading.
void TstLayoutQ5::tabelaAtravessaPaginas()
{
    TdmBase quadro(*DefinicaoQuadro::find(u"5"_s), m_demo->module());
    QVERIFY(imprimeComoAJanela(quadro, QDate(2019, 1, 1), QDate(2019, 12, 31)));
    ClientDataSet &secaoC = quadro.dataSet(u"cdsQ5C"_s);
    const QStringList tabela = esperadoC(secaoC);
    QStringList titulos;
    for (secaoC.first(); !secaoC.eof(); secaoC.next())
        titulos << secaoC.asString(u"GRUPO"_s) << secaoC.asString(u"SUBGRUPO"_s);
    titulos.removeAll(QString());

    const std::unique_ptr<ReportFrame> frame = RelatorioQuadro5::cria(quadro);
    int divididas = 0;
    for (int extra = 0; extra <= 22; ++extra) {
        if (extra > 0)
            repeteUltimaLinha(quadro.dataSet(u"cdsQ5A"_s));
        const PageModel model = frame->layout();
        if (model.pageCount() < 2)
            continue;
        ++divididas;
        QStringList falhas;
        const QStringList lida
            = tabelaEntrePaginas(model, frame->report(), tabela.mid(0, 4), titulos, falhas);
        QVERIFY2(falhas.isEmpty(),
            qPrintable(u"%1 more lines in section A: "_s.arg(extra) + falhas.join(u"; "_s)));
        QVERIFY(mesmasLinhas(lida, tabela));
    }
    QVERIFY(divididas >= 10);
}

QTEST_MAIN(TstLayoutQ5)
#include "tst_layout_q5.moc"
