#include "LayoutAnexo.h"
#include "RelatorioQuadro7.h"
#include "ReportFonts.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "TextualElement.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace FormatoImpresso;

namespace {

const QStringList colunas { u"ARRECADADO"_s, u"SALDO_ANT"_s, u"SOMAF"_s, u"EMPENHADO"_s, u"SOMAH"_s,
    u"LIQUIDADO"_s, u"SOMAJ"_s, u"PAGO"_s, u"SOMAL"_s, u"DISPONIVEL"_s };

// Descriptions print in boxes of fixed width, smaller or ended at a whole word when too long.
QString naLargura(const QString &texto, double largura)
{
    return TextualElement::makeFittedItem(
        { 0, 0, largura, 3.4 }, texto, ReportFrame::font(7.0), Qt::AlignLeft)
        .text;
}

// The rows from first to last (exclusive) of the dataset, summed column by column.
QString totais(ClientDataSet &cds, int first, int last)
{
    QStringList textos;
    for (const QString &coluna : colunas)
        textos << impresso(somaDasLinhas(cds, coluna, first, last), valor);
    return textos.join(u" | "_s);
}

// Source and code headers with the totals of their rows ahead of them, then the grand total.
QStringList esperado(ClientDataSet &cds)
{
    struct Linha {
        QString fonte, vingrupo, codigo, fonteDesc, codigoNome, texto;
    };
    std::vector<Linha> linhas;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList texto { cds.asString(u"FONGRUPO"_s), cds.asString(u"VINGRUPO"_s),
            cds.asString(u"VINCODIGO"_s), u"-"_s, naLargura(cds.asString(u"TITULO"_s), 50.0) };
        for (const QString &coluna : colunas)
            texto << impresso(cds.value(coluna), valor);
        texto.removeAll(QString());
        linhas.push_back({ cds.asString(u"FONGRUPO"_s), cds.asString(u"VINGRUPO"_s),
            cds.asString(u"VINCODIGO"_s), naLargura(cds.asString(u"FONGRUPODESC"_s), 67.7),
            naLargura(cds.asString(u"VINCODIGONOME"_s), 50.3), texto.join(u" | "_s) });
    }
    const int n = int(linhas.size());
    auto fim = [&](int from, auto mesmo) {
        int to = from;
        while (to < n && mesmo(linhas[size_t(to)]))
            ++to;
        return to;
    };
    QStringList saida;
    for (int i = 0; i < n;) {
        const Linha &l = linhas[size_t(i)];
        const int fimFonte = fim(i, [&](const Linha &o) { return o.fonte == l.fonte; });
        QStringList cabecalho { l.fonte, l.fonteDesc, totais(cds, i, fimFonte) };
        cabecalho.removeAll(QString());
        saida << cabecalho.join(u" | "_s);
        for (int j = i; j < fimFonte;) {
            const Linha &c = linhas[size_t(j)];
            const int fimCodigo = fim(j, [&](const Linha &o) {
                return o.fonte == c.fonte && o.vingrupo == c.vingrupo && o.codigo == c.codigo;
            });
            QStringList codigo { c.vingrupo, c.codigo, c.codigoNome, totais(cds, j, fimCodigo) };
            codigo.removeAll(QString());
            saida << codigo.join(u" | "_s);
            for (int k = j; k < fimCodigo; ++k)
                saida << linhas[size_t(k)].texto;
            j = fimCodigo;
        }
        i = fimFonte;
    }
    saida << u"TOTAL: | "_s + totais(cds, 0, n);
    return saida;
}

} // namespace

class TestLayoutQ7 : public LayoutAnexo {
    Q_OBJECT

    Anexo anexo() const override
    {
        return { u"7"_s, &RelatorioQuadro7::cria,
            u"Aplicações com Recursos Vinculados, Exceto FUNDEB e FUNDEF"_s, u"Anexo VII"_s };
    }

    // Every row under its source and code headers, whose totals are those of the rows below them;
    // amounts with their sign, so that a total is the sum of its printed column.
    void confereCorpo(Impresso &impresso) override
    {
        const QStringList corpo = impresso.corpo();
        QCOMPARE(corpo.at(0),
            u"VINCULAÇÃO | DISPONIBILIDADES | EXECUÇÃO DA DESPESA X RECURSOS FINANCEIROS "
            u"VINCULADOS | DISPON."_s);
        QCOMPARE(corpo.at(2),
            u"Recurso | Aplic. | no Exercício | Anteriores | Empenhada | Empenhar | Liquidada | "
            u"Liquidar | Pagar"_s);
        QVERIFY(mesmasLinhas(corpo.mid(3), esperado(impresso.dataSet(u"cdsQ7"_s))));
    }
};

QTEST_MAIN(TestLayoutQ7)
#include "tst_layout_q7.moc"
