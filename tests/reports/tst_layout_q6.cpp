#include "LayoutAnexo.h"
#include "RelatorioQuadro6.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace FormatoImpresso;

namespace {

bool semOrcamento(const QString &grupo)
{
    return grupo == u"DEDUÇÕES"_s || grupo == u"DESPESAS LÍQUIDAS"_s;
}

QStringList secaoA(ClientDataSet &cds)
{
    QStringList linhas;
    QString grupo;
    QString subgrupo;
    double g1 = 0, g2 = 0, s1 = 0, s2 = 0;
    auto soma = [](double a, double b) { return impresso(a, valor) + u" | "_s + impresso(b, valor); };
    auto fechaSub = [&] {
        if (subgrupo.trimmed() == u"RECEITAS"_s)
            linhas << u"Subtotal | "_s + soma(s1, s2);
    };
    for (cds.first(); !cds.eof(); cds.next()) {
        const bool novoGrupo = cds.asString(u"GRUPO"_s) != grupo;
        if (novoGrupo || cds.asString(u"SUBGRUPO"_s) != subgrupo) {
            if (!grupo.isEmpty())
                fechaSub();
            subgrupo = cds.asString(u"SUBGRUPO"_s);
            s1 = s2 = 0;
        }
        if (novoGrupo) {
            if (!grupo.isEmpty())
                linhas << u"Receitas Líquidas | "_s + soma(g1, g2);
            linhas << (grupo = cds.asString(u"GRUPO"_s)) << u"Previsão Atualizada | Arrecadação"_s
                   << u"até o Período"_s;
            g1 = g2 = 0;
        }
        g1 += cds.asFloat(u"VALOR1"_s);
        g2 += cds.asFloat(u"VALOR2"_s);
        s1 += cds.asFloat(u"VALOR1"_s);
        s2 += cds.asFloat(u"VALOR2"_s);
        linhas << linhaDe(cds, { { u"TITULO"_s, {} }, { u"VALOR1"_s, valor }, { u"VALOR2"_s, valor } });
    }
    fechaSub();
    linhas << u"Receitas Líquidas | "_s + soma(g1, g2);
    return linhas;
}

// The sums of rows [first, last) of the eight columns, the budget pair left out when asked.
QString totais(ClientDataSet &cds, int first, int last, bool orcamento)
{
    QStringList textos;
    for (const auto &[campo, formato] : estagiosDaDespesa) {
        if (!orcamento && campo.startsWith(u"DOTACAO"_s))
            continue;
        textos << impresso(somaDasLinhas(cds, campo, first, last), formato);
    }
    return textos.join(u" | "_s);
}

QStringList secaoC(ClientDataSet &cds)
{
    struct Linha {
        QString grupo, subgrupo, texto;
    };
    std::vector<Linha> linhas;
    for (cds.first(); !cds.eof(); cds.next()) {
        const QString grupo = cds.asString(u"GRUPO"_s);
        QStringList texto { cds.asString(u"TITULO"_s) };
        for (const auto &[campo, formato] : estagiosDaDespesa)
            if (!semOrcamento(grupo.trimmed()) || !campo.startsWith(u"DOTACAO"_s))
                texto << impresso(cds.value(campo), formato);
        texto.removeAll(QString());
        linhas.push_back({ grupo, cds.asString(u"SUBGRUPO"_s), texto.join(u" | "_s) });
    }
    QStringList saida = cabecalhoDaDespesa(u"DESPESAS PRÓPRIAS EM EDUCAÇÃO"_s);
    const int n = int(linhas.size());
    for (int i = 0; i < n;) {
        const QString grupo = linhas[size_t(i)].grupo;
        int fimGrupo = i;
        while (fimGrupo < n && linhas[size_t(fimGrupo)].grupo == grupo)
            ++fimGrupo;
        const bool orcamento = !semOrcamento(grupo.trimmed());
        saida << grupo << u"TOTAL | "_s + totais(cds, i, fimGrupo, orcamento);
        for (int j = i; j < fimGrupo;) {
            const QString subgrupo = linhas[size_t(j)].subgrupo;
            int fimSub = j;
            while (fimSub < fimGrupo && linhas[size_t(fimSub)].subgrupo == subgrupo)
                ++fimSub;
            const bool semSubgrupos
                = grupo.trimmed() == u"DESPESAS LÍQUIDAS"_s || grupo.trimmed() == u"DESPESAS TOTAIS"_s;
            if (!semSubgrupos && !subgrupo.trimmed().isEmpty())
                saida << subgrupo + u" | "_s + totais(cds, j, fimSub, orcamento);
            if (subgrupo.trimmed() != u"FUNDEB RETIDO E NÃO APLICADO NO RETORNO"_s)
                for (int k = j; k < fimSub; ++k)
                    saida << linhas[size_t(k)].texto;
            j = fimSub;
        }
        i = fimGrupo;
    }
    return saida;
}

} // namespace

class TestLayoutQ6 : public LayoutAnexo {
    Q_OBJECT

    Anexo anexo() const override
    {
        return { u"6"_s, &RelatorioQuadro6::cria, u"Aplicação dos Recursos Próprios em Ensino"_s,
            u"Anexo VI"_s };
    }

    // Sections A and B side by side above the expense table; the table with its totals ahead, the
    // budget blank where there is none, the retained FUNDEB as its subtotal line only.
    void confereCorpo(Impresso &impresso) override
    {
        ladoALado(impresso, 140.0, 150.0, secaoA(impresso.dataSet(u"cdsQ6A"_s)),
            textosEValores(impresso.dataSet(u"cdsQ6B"_s), u"TOTAL (25%)"_s),
            secaoC(impresso.dataSet(u"cdsQ6C"_s)));
    }

private slots:
    // Section A grows line by line, so that the first page ends at each group of the expense table
    // in turn: a group moves to the next page whole, and that page opens with the table's heading.
    void tabelaAtravessaPaginas()
    {
        // The groups keep together: each one's title and its total line share a page.
        LayoutAnexo::tabelaAtravessaPaginas(u"cdsQ6A"_s, u"cdsQ6C"_s, &secaoC, { u"GRUPO"_s },
            [](const QList<QStringList> &paginas, const QStringList &titulos) {
                for (const QStringList &linhas : paginas)
                    for (const QString &titulo : titulos)
                        if (linhas.contains(titulo))
                            QVERIFY(linhas.at(linhas.indexOf(titulo) + 1).startsWith(u"TOTAL | "_s));
            });
    }
};

QTEST_MAIN(TestLayoutQ6)
#include "tst_layout_q6.moc"
