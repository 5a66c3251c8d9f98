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

// A subgroup of only spaces prints no caption.
QStringList esperadoC(ClientDataSet &cds)
{
    return tabelaDaDespesa(cds, u"DESPESAS COM RECURSOS DO FUNDEB"_s, true);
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
        ladoALado(impresso, 140.0, 150.0, esperadoA(impresso.dataSet(u"cdsQ5A"_s)),
            textosEValores(impresso.dataSet(u"cdsQ5B"_s)), esperadoC(impresso.dataSet(u"cdsQ5C"_s)));
    }

private slots:
    // Section A grows line by line, so that the first page ends at each line of the expense table
    // in turn: a caption never ends a page without its first line, and a page that continues the
    // table opens with its heading.
    void tabelaAtravessaPaginas()
    {
        LayoutAnexo::tabelaAtravessaPaginas(
            u"cdsQ5A"_s, u"cdsQ5C"_s, &esperadoC, { u"GRUPO"_s, u"SUBGRUPO"_s });
    }
};

QTEST_MAIN(TestLayoutQ5)
#include "tst_layout_q5.moc"
