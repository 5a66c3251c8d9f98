#include "LayoutAnexo.h"
#include "RelatorioQuadro9.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace FormatoImpresso;

namespace {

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

class TestLayoutQ9 : public LayoutAnexo {
    Q_OBJECT

    Anexo anexo() const override
    {
        return { u"9"_s, &RelatorioQuadro9::cria, u"Quadro Resumo da Aplicação Em Educação"_s,
            u"Anexo IX"_s };
    }

    // Section A split in two columns at SEQ 21, section B below both; every row as its dataset says.
    void confereCorpo(Impresso &impresso) override
    {
        // Section A in two columns side by side, both above section B.
        impresso.dataSet(u"cdsQ9B"_s).first();
        const QString primeiroB = impresso.dataSet(u"cdsQ9B"_s).asString(u"GRUPO"_s);
        ladoALado(impresso, primeiroB, 150.0, 150.0, colunaA(impresso.dataSet(u"cdsQ9A1"_s), true),
            colunaA(impresso.dataSet(u"cdsQ9A2"_s), false));
        if (QTest::currentTestFailed())
            return;
        const QStringList corpo = impresso.corpo();
        QVERIFY(mesmasLinhas(
            corpo.mid(corpo.indexOf(primeiroB + u" | Empenhado | % | Liquidado | % | Pago | %"_s)),
            secaoB(impresso.dataSet(u"cdsQ9B"_s))));
    }
};

QTEST_MAIN(TestLayoutQ9)
#include "tst_layout_q9.moc"
