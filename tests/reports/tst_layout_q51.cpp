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
    // Unlike Quadro 5's, a subgroup of only spaces keeps its caption band.
    linhas << tabelaDaDespesa(b, u"DESPESAS COM RECURSOS DO FUNDEF"_s, false);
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
