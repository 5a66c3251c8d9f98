#pragma once

#include "DefinicaoQuadro.h"
#include "LayoutDemo.h"
#include "ReportFrame.h"
#include "TdmBase.h"

#include <QObject>
#include <QTest>
#include <functional>
#include <memory>

// The formats the statements print their amounts in, for the lines a test expects.
namespace FormatoImpresso {
inline const QString valor = QStringLiteral("#,0.00;-#,0.00");
inline const QString semSinal = QStringLiteral("#,0.00;#,0.00"); // a negative amount without its sign
inline const QString percentual = QStringLiteral("0.00 %");
} // namespace FormatoImpresso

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

    // The statement for the whole year, for the tests that make its sections grow.
    std::unique_ptr<Impresso> imprimeAno() const
    {
        auto impresso = std::make_unique<Impresso>(anexo().numero, m_demo->module());
        if (!imprimeComoAJanela(impresso->quadro, QDate(2019, 1, 1), QDate(2019, 12, 31))) {
            QTest::qFail("the statement was not computed", __FILE__, __LINE__);
            return nullptr;
        }
        impresso->frame = anexo().cria(impresso->quadro);
        return impresso;
    }

    // Section `cresce` grows line by line, so that the first page ends at each line of the table
    // below it in turn: read across the pages the table is `tabela` (whose first four lines are
    // its heading), each page after the first opens with that heading, and no page but the last
    // ends on one of `titulos` (a caption without its rows). `porLayout` checks more of each
    // layout that runs over pages.
    static void tabelaAtravessaPaginas(Impresso &impresso, const QString &cresce, const QStringList &tabela,
        const QStringList &titulos, const std::function<void(const PageModel &)> &porLayout = {})
    {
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
            if (porLayout) {
                porLayout(model);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QVERIFY(divididas >= 10);
    }

    // Two sections side by side on the first page, above the text `abaixo`: the left one's texts
    // start less than `esquerdaAte` millimetres from the margin, the right one's from
    // `direitaDesde` on.
    static void ladoALado(Impresso &impresso, const QString &abaixo, double esquerdaAte, double direitaDesde,
        const QStringList &esquerda, const QStringList &direita)
    {
        const TextItem *limite = impresso.primeira().findText(abaixo);
        QVERIFY2(limite, qPrintable(abaixo));
        const double margem = impresso.report().marginMm();
        const double topo = limite->rect.top();
        QVERIFY(mesmasLinhas(
            impresso.corpo({ .to = margem + esquerdaAte, .bottom = topo, .page = 0 }), esquerda));
        QVERIFY(mesmasLinhas(
            impresso.corpo({ .from = margem + direitaDesde, .bottom = topo, .page = 0 }), direita));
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
