#include "LayoutAnexo.h"
#include "RelatorioQuadro5.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace FormatoImpresso;

namespace {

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

class TestLayoutQ5 : public LayoutAnexo {
    Q_OBJECT

    Anexo anexo() const override
    {
        return { u"5"_s, &RelatorioQuadro5::cria, u"Aplicações com Recursos do FUNDEB"_s, u"Anexo V"_s };
    }

    // Sections A and B side by side above the expense table, each as the rows of its dataset say;
    // the table below both, whatever their height.
    void confereCorpo(Impresso &impresso) override
    {
        QVERIFY(impresso.frame->ppLabelVersao->caption().startsWith(
            u"Aplicação com Recursos do FUNDEB  -  (Layout de acordo com Quadro 5 - MERUVA)"_s));
        ladoALado(impresso, u"DESPESAS COM RECURSOS DO FUNDEB"_s, 140.0, 150.0,
            esperadoA(impresso.dataSet(u"cdsQ5A"_s)), esperadoB(impresso.dataSet(u"cdsQ5B"_s)));
        if (QTest::currentTestFailed())
            return;

        const QStringList corpo = impresso.corpo();
        const qsizetype inicioC = corpo.indexOf(u"DESPESAS COM RECURSOS DO FUNDEB"_s);
        QVERIFY(mesmasLinhas(corpo.mid(inicioC), esperadoC(impresso.dataSet(u"cdsQ5C"_s))));
    }

private slots:
    void tabelaAtravessaPaginas();
};

// Section A grows line by line, so that the first page ends at each line of the expense table in
// turn: a caption never ends a page without its first line, and a page that continues the table
// opens with its heading.
void TestLayoutQ5::tabelaAtravessaPaginas()
{
    const auto impresso = imprimeAno();
    if (!impresso)
        return;
    ClientDataSet &secaoC = impresso->dataSet(u"cdsQ5C"_s);
    const QStringList tabela = esperadoC(secaoC);
    QStringList titulos;
    for (secaoC.first(); !secaoC.eof(); secaoC.next())
        titulos << secaoC.asString(u"GRUPO"_s) << secaoC.asString(u"SUBGRUPO"_s);
    titulos.removeAll(QString());
    LayoutAnexo::tabelaAtravessaPaginas(*impresso, u"cdsQ5A"_s, tabela, titulos);
}

QTEST_MAIN(TestLayoutQ5)
#include "tst_layout_q5.moc"
