#pragma once

#include "DefinicaoQuadro.h"
#include "LayoutDemo.h"
#include "ReportFrame.h"
#include "TdmBase.h"

#include <QObject>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The formats the statements print their amounts in, for the lines a test expects.
namespace FormatoImpresso {
inline const QString valor = QStringLiteral("#,0.00;-#,0.00");
inline const QString semSinal = QStringLiteral("#,0.00;#,0.00"); // a negative amount without its sign
inline const QString percentual = QStringLiteral("0.00 %");
} // namespace FormatoImpresso

// The four stages of an expense, each an amount and its share, in the order the expense tables
// of the statements print them.
inline const std::vector<std::pair<QString, QString>> estagiosDaDespesa {
    { QStringLiteral("DOTACAO"), FormatoImpresso::valor },
    { QStringLiteral("DOTACAO_PER"), FormatoImpresso::percentual },
    { QStringLiteral("EMPENHADO"), FormatoImpresso::valor },
    { QStringLiteral("EMPENHADO_PER"), FormatoImpresso::percentual },
    { QStringLiteral("LIQUIDADO"), FormatoImpresso::valor },
    { QStringLiteral("LIQUIDADO_PER"), FormatoImpresso::percentual },
    { QStringLiteral("PAGO"), FormatoImpresso::valor },
    { QStringLiteral("PAGO_PER"), FormatoImpresso::percentual },
};

// An expense table's title and the heading of its stages.
inline QStringList cabecalhoDaDespesa(const QString &titulo)
{
    return { titulo,
        QStringLiteral("Dotação Atualizada | Despesa Empenhada | Despesa Liquidada | Despesa Paga"),
        QStringLiteral("(para o Exercício) | (até o Período) | (até o Período) | (até o Período)"),
        QStringLiteral("Valor | % | Valor | % | Valor | % | Valor | %") };
}

// The expense table of a fund's statement: its heading, then each row with its stages under the
// captions of its group and subgroup where they change. A blank subgroup prints no caption when
// `subgrupoEmBrancoOculto` (one of only spaces then prints none either).
inline QStringList tabelaDaDespesa(ClientDataSet &cds, const QString &titulo, bool subgrupoEmBrancoOculto)
{
    QStringList linhas = cabecalhoDaDespesa(titulo);
    std::vector<std::pair<QString, QString>> campos { { QStringLiteral("TITULO"), {} } };
    campos.insert(campos.end(), estagiosDaDespesa.begin(), estagiosDaDespesa.end());
    QString grupo;
    QString subgrupo;
    for (cds.first(); !cds.eof(); cds.next()) {
        const bool novoGrupo = cds.asString(QStringLiteral("GRUPO")) != grupo;
        if (novoGrupo)
            linhas << (grupo = cds.asString(QStringLiteral("GRUPO")));
        if (novoGrupo || cds.asString(QStringLiteral("SUBGRUPO")) != subgrupo) {
            subgrupo = cds.asString(QStringLiteral("SUBGRUPO"));
            if (!(subgrupoEmBrancoOculto ? subgrupo.trimmed() : subgrupo).isEmpty())
                linhas << subgrupo;
        }
        linhas << linhaDe(cds, campos);
    }
    return linhas;
}

// The rows of a dataset in order, each as the lines `daLinha` makes of it, under a caption
// (`legenda` of the group) where GRUPO changes; `fecho`, when given, closes every group and
// the table.
inline QStringList porGrupo(ClientDataSet &cds, const std::function<QString(const QString &)> &legenda,
    const std::function<QStringList(ClientDataSet &)> &daLinha, const QString &fecho = {})
{
    QStringList linhas;
    QString grupo;
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.asString(QStringLiteral("GRUPO")) != grupo) {
            if (!grupo.isEmpty() && !fecho.isEmpty())
                linhas << fecho;
            linhas << legenda(grupo = cds.asString(QStringLiteral("GRUPO")));
        }
        linhas << daLinha(cds);
    }
    if (!fecho.isEmpty())
        linhas << fecho;
    return linhas;
}

// A section beside another on a fund's statement: each row's two texts and its two amounts, a
// line each, under its group's caption; `fecho`, when given, closes every group and the section.
inline QStringList textosEValores(ClientDataSet &cds, const QString &fecho = {})
{
    return porGrupo(
        cds, [](const QString &grupo) { return grupo; },
        [](ClientDataSet &linha) {
            return QStringList {
                linhaDe(linha, { { QStringLiteral("COLUNA1"), {} }, { QStringLiteral("COLUNA2"), {} } }),
                linhaDe(linha,
                    { { QStringLiteral("VALOR1"), FormatoImpresso::valor },
                        { QStringLiteral("VALOR2"), FormatoImpresso::valor } })
            };
        },
        fecho);
}

// The sum of a field over rows [first, last) of a dataset: a total line printed ahead of them.
inline double somaDasLinhas(ClientDataSet &cds, const QString &campo, int first, int last)
{
    double soma = 0.0;
    cds.first();
    for (int row = 0; row < last && !cds.eof(); ++row, cds.next())
        if (row >= first)
            soma += cds.asFloat(campo);
    return soma;
}

// The values of some fields over a dataset's rows, without blanks or repeats: the captions a
// table must not leave at the foot of a page without their rows.
inline QStringList titulosDe(ClientDataSet &cds, const QStringList &campos)
{
    QStringList titulos;
    for (cds.first(); !cds.eof(); cds.next())
        for (const QString &campo : campos)
            titulos << cds.asString(campo);
    titulos.removeAll(QString());
    titulos.removeDuplicates();
    return titulos;
}

// What every statement's layout is checked for, in the first quarter in reais and in the half
// year in thousands: the statement computed as the window computes it, laid out by its frame,
// with a first page that names the statement, its annex, the unit and the period. What the body
// prints is each test's own (confereCorpo). A statement's layout test derives from this class:
// it runs the test function "relatorio" for both periods, on the demonstration exercise.
class LayoutAnexo : public QObject {
    Q_OBJECT

public:
    using Fabrica = std::unique_ptr<ReportFrame> (*)(TdmBase &);

    // One statement computed and laid out.
    struct Impresso {
        Impresso(const QString &numero, Tdm &modulo)
            : quadro(*DefinicaoQuadro::find(numero), modulo)
        {
        }
        TdmBase quadro;
        std::unique_ptr<ReportFrame> frame;
        PageModel model;

        Report &report() { return frame->report(); }
        // The body's text lines (linhasDoCorpo), of every page or of a band of them.
        QStringList corpo(const Faixa &faixa = {}) { return linhasDoCorpo(model, report(), faixa); }
        const ReportPage &primeira() const { return model.page(0); }
        ClientDataSet &dataSet(const QString &nome) { return quadro.dataSet(nome); }
    };

    // The statement, how its report is made, and the title and annex its first page names.
    struct Anexo {
        QString numero;
        Fabrica cria;
        QString titulo;
        QString anexo;
    };

protected:
    // Which statement the test is about.
    virtual Anexo anexo() const = 0;
    // What the statement's body prints for the row's period, its heading already checked.
    virtual void confereCorpo(Impresso &impresso) = 0;

    // The statement for the whole year, its section `cresce` growing line by line, so that the
    // first page ends at each line of the table of dataset `secaoTabela` in turn: read across the
    // pages the table is what `esperado` makes of that dataset (its first four lines the heading),
    // each page after the first opens with that heading, and no page but the last ends on a caption
    // without its rows (a value of `camposTitulo` in the table's rows). `porPaginas` checks more of
    // each layout that runs over pages, from each page's body lines and the captions.
    void tabelaAtravessaPaginas(const QString &cresce, const QString &secaoTabela,
        QStringList (*esperado)(ClientDataSet &), const QStringList &camposTitulo,
        const std::function<void(const QList<QStringList> &paginas, const QStringList &titulos)> &porPaginas
        = {}) const
    {
        Impresso impresso(anexo().numero, m_demo->module());
        QVERIFY(imprimeComoAJanela(impresso.quadro, QDate(2019, 1, 1), QDate(2019, 12, 31)));
        impresso.frame = anexo().cria(impresso.quadro);
        const QStringList tabela = esperado(impresso.dataSet(secaoTabela));
        const QStringList titulos = titulosDe(impresso.dataSet(secaoTabela), camposTitulo);
        int divididas = 0;
        for (int extra = 0; extra <= 22; ++extra) {
            if (extra > 0)
                repeteUltimaLinha(impresso.dataSet(cresce));
            const PageModel model = impresso.frame->layout();
            if (model.pageCount() < 2)
                continue;
            ++divididas;
            QStringList falhas;
            const QStringList lida
                = tabelaEntrePaginas(model, impresso.report(), tabela.mid(0, 4), titulos, falhas);
            QVERIFY2(falhas.isEmpty(),
                qPrintable(QStringLiteral("%1 more lines in %2: ").arg(extra).arg(cresce)
                    + falhas.join(QStringLiteral("; "))));
            QVERIFY(mesmasLinhas(lida, tabela));
            if (porPaginas) {
                QList<QStringList> paginas;
                for (int page = 0; page < model.pageCount(); ++page)
                    paginas << linhasDoCorpo(model, impresso.report(), { .page = page });
                porPaginas(paginas, titulos);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QVERIFY(divididas >= 10);
    }

    // Two sections side by side on the first page above a table: the left one's texts start less
    // than `esquerdaAte` millimetres from the margin, the right one's from `direitaDesde` on, both
    // above the first text of the table's first line; the body from that line on is the table.
    static void ladoALado(Impresso &impresso, double esquerdaAte, double direitaDesde,
        const QStringList &esquerda, const QStringList &direita, const QStringList &tabela)
    {
        const QString abaixo = tabela.value(0).section(QStringLiteral(" | "), 0, 0);
        const TextItem *limite = impresso.primeira().findText(abaixo);
        QVERIFY2(limite, qPrintable(abaixo));
        const double margem = impresso.report().marginMm();
        const double topo = limite->rect.top();
        QVERIFY(mesmasLinhas(
            impresso.corpo({ .to = margem + esquerdaAte, .bottom = topo, .page = 0 }), esquerda));
        QVERIFY(mesmasLinhas(
            impresso.corpo({ .from = margem + direitaDesde, .bottom = topo, .page = 0 }), direita));
        const QStringList corpo = impresso.corpo();
        QVERIFY(mesmasLinhas(corpo.mid(corpo.indexOf(tabela.value(0))), tabela));
    }

private slots:
    // The demonstration exercise the statements read.
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        m_demo = ModuloDeTeste::demonstracao();
    }
    void cleanupTestCase() { m_demo.reset(); }

    void relatorio_data()
    {
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<int>("unidade");
        QTest::addColumn<QString>("rotuloUnidade");
        QTest::newRow("first quarter, R$ 1") << QDate(2019, 3, 31) << 0 << QStringLiteral("R$ 1");
        QTest::newRow("half year, R$ 1000") << QDate(2019, 6, 30) << 1 << QStringLiteral("R$ 1000");
    }

    // The statement for the period of the row, its heading, then its body.
    void relatorio()
    {
        Impresso impresso(anexo().numero, m_demo->module());
        imprimeEm(impresso);
        if (QTest::currentTestFailed())
            return;
        confereCorpo(impresso);
    }

private:
    void imprimeEm(Impresso &impresso) const
    {
        QFETCH(QDate, fim);
        QFETCH(int, unidade);
        QFETCH(QString, rotuloUnidade);
        QVERIFY(imprimeComoAJanela(impresso.quadro, QDate(2019, 1, 1), fim, unidade));
        impresso.frame = anexo().cria(impresso.quadro);
        impresso.model = impresso.frame->layout();
        guardaPdf(impresso.model,
            QStringLiteral("layout_q%1-%2").arg(QString(anexo().numero).remove(u'.')).arg(unidade));

        const ReportPage &primeira = impresso.primeira();
        const Anexo quadro = anexo();
        QVERIFY2(primeira.findText(quadro.titulo), qPrintable(quadro.titulo));
        QVERIFY2(primeira.findText(quadro.anexo), qPrintable(quadro.anexo));
        QVERIFY2(primeira.findText(rotuloUnidade), qPrintable(rotuloUnidade));
        const QString periodo = QStringLiteral("Período: 01/01/2019  até  ") + fim.toString(u"dd/MM/yyyy");
        QVERIFY2(primeira.findText(periodo), qPrintable(periodo));
    }

    std::unique_ptr<ModuloDeTeste> m_demo;
};
