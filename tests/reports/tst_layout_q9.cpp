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
    return linhas
        + porGrupo(
            cds, [](const QString &grupo) { return grupo + u" | Valor"_s; },
            [](ClientDataSet &linha) {
                return QStringList { linhaDe(linha, { { u"TITULO"_s, {} }, { u"VALOR"_s, {} } }) };
            });
}

// The stages of the expense without the budget, each under its group's caption.
QStringList secaoB(ClientDataSet &cds)
{
    std::vector<std::pair<QString, QString>> campos { { u"TITULO"_s, {} } };
    campos.insert(campos.end(), estagiosDaDespesa.begin() + 2, estagiosDaDespesa.end());
    return porGrupo(
        cds, [](const QString &grupo) { return grupo + u" | Empenhado | % | Liquidado | % | Pago | %"_s; },
        [&campos](ClientDataSet &linha) { return QStringList { linhaDe(linha, campos) }; });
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
        ladoALado(impresso, 150.0, 150.0, colunaA(impresso.dataSet(u"cdsQ9A1"_s), true),
            colunaA(impresso.dataSet(u"cdsQ9A2"_s), false), secaoB(impresso.dataSet(u"cdsQ9B"_s)));
    }
};

QTEST_MAIN(TestLayoutQ9)
#include "tst_layout_q9.moc"
