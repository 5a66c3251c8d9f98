#include "LayoutAnexo.h"
#include "RelatorioQuadro51.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace FormatoImpresso;

namespace {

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

class TestLayoutQ51 : public LayoutAnexo {
    Q_OBJECT

    Anexo anexo() const override
    {
        return { u"5.1"_s, &RelatorioQuadro51::cria, u"Aplicações com Recursos do FUNDEF"_s, u"Anexo V.1"_s };
    }

    // Section A above the expense table, section C after it; every row as its dataset says.
    void confereCorpo(Impresso &impresso) override
    {
        ReportFrame &frame = *impresso.frame;
        QVERIFY(mesmasLinhas(impresso.corpo(),
            esperado(impresso.dataSet(u"cdsQ51A"_s), impresso.dataSet(u"cdsQ51B"_s),
                impresso.dataSet(u"cdsQ51C"_s))));
        QVERIFY(frame.lblSubtitulo && frame.lblSubtitulo->caption() == u"Saldo de Exercícios Anteriores"_s);
    }
};

QTEST_MAIN(TestLayoutQ51)
#include "tst_layout_q51.moc"
