/*
 * Builds one municipal database in initTestCase, with a single collection on 10 August 2019, and
 * runs every case on it. The request cases watch the requests arriving at an observed Quadro 1
 * definition. They compare these with what OpcoesPeriodo builds from equivalent command-line text,
 * for one period and unit per data row. The refusal cases run each bad period through both
 * TFrmQuadro and TFrmLote. They capture messages through OnMensagem and then check which date edit
 * holds focus.
 */
#include "BaseDoMunicipio.h"
#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "JanelaPrintPresenter.h"
#include "ModuloDeTeste.h"
#include "OpcoesPeriodo.h"
#include "QuadroObservado.h"
#include "TEvDateEdit.h"
#include "TFrmLote.h"
#include "TFrmQuadro.h"
#include "TFrmVisualizaRelatorio.h"
#include "Tdm.h"
#include "TdmBase.h"

#include <QCommandLineParser>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The period and unit of a row as each asker takes them in.
struct Periodo {
    // Both dates default to null; a null end is how the "end left empty" rows are written.
    QDate inicio {};
    QDate fim {};
    bool milhar = false;
};

// Sets the two dates, then checks the milhar button when p.milhar is set and the real button
// otherwise.
void preenche(TEvDateEdit *ini, TEvDateEdit *fim, QRadioButton *milhar, QRadioButton *real, const Periodo &p)
{
    ini->setDate(p.inicio);
    fim->setDate(p.fim);
    (p.milhar ? milhar : real)->setChecked(true);
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry both types through data rows.
Q_DECLARE_METATYPE(CampoPeriodo)
Q_DECLARE_METATYPE(Periodo)

// The statement window, the batch window and the command line make the same request of the
// same period and unit, and the computation receives it as made; a refusal puts the cursor on
// the date it is about, in each window.
class TestPedidoCalculo : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_base;

private slots:
    // 10 August 2019 is the only posting, so it is the last one. A period ending after it, such as
    // 30/09/2019, is refused with that date in the message.
    void initTestCase() { m_base = baseDoMunicipio({ .arrecadado = { { QDate(2019, 8, 10), 1500 } } }); }

    void cleanupTestCase() { m_base.reset(); }

    void umPedidoPorTodosOsCaminhos_data()
    {
        QTest::addColumn<Periodo>("periodo");
        QTest::newRow("first quarter, R$1") << Periodo { QDate(2019, 1, 1), QDate(2019, 3, 31), false };
        QTest::newRow("any dates, R$1000") << Periodo { QDate(2019, 2, 3), QDate(2019, 8, 4), true };
    }

    void umPedidoPorTodosOsCaminhos()
    {
        QFETCH(Periodo, periodo);
        const auto &[inicio, fim, milhar] = periodo;
        Tdm &modulo = m_base->module();
        // Each run of Quadro 1 appends the request it received, so index 0 is the statement window
        // and index 1 the batch window.
        QList<PedidoCalculo> recebidos; // by each computation of Quadro 1
        const DefinicaoQuadro quadro1
            = quadroObservado(u"1"_s, [&recebidos](const ContextoCalculo &ctx) { recebidos << ctx.pedido; });

        {
            TFrmQuadro janela(quadro1, modulo);
            // Any message here means the request was refused, so it fails the test.
            janela.OnMensagem = [](const QString &texto) { QFAIL(qPrintable(texto)); };
            janela.show();
            preenche(janela.evDataIni, janela.evDataFim, janela.rbUnidade1000, janela.rbUnidade1, periodo);
            QTest::mouseClick(janela.BtnImprimir, Qt::LeftButton);
            // The preview produced by the print is deleted by the test before the window goes out
            // of scope.
            delete janela.presenter()->preview();
        }
        {
            TFrmLote janela(modulo, { &quadro1 });
            janela.OnMensagem = [](const QString &texto) { QFAIL(qPrintable(texto)); };
            janela.show();
            preenche(janela.evDataIni, janela.evDataFim, janela.rbUnidade1000, janela.rbUnidade1, periodo);
            // rbVisualizar makes the batch emit to a preview, which is deleted the same way.
            janela.rbVisualizar->setChecked(true);
            QTest::mouseClick(janela.BtnEmitir, Qt::LeftButton);
            delete janela.preview();
        }
        // Exactly one computation per window: a print that computed twice, or not at all, stops
        // here.
        QCOMPARE(recebidos.size(), 2);

        QCommandLineParser parser;
        OpcoesPeriodo opcoes;
        opcoes.adiciona(parser);
        // Dates go in as dd/MM/yyyy and the unit as 1000 or 1. The first row passes --inicio
        // 01/01/2019 --fim 31/03/2019 --unidade 1.
        QVERIFY(parser.parse({ u"ensino-cli"_s, u"--inicio"_s, inicio.toString(u"dd/MM/yyyy"_s), u"--fim"_s,
            fim.toString(u"dd/MM/yyyy"_s), u"--unidade"_s, milhar ? u"1000"_s : u"1"_s }));
        // An empty string from interpreta means the options were accepted.
        QCOMPARE(opcoes.interpreta(parser), QString());
        const PedidoCalculo linhaDeComando = opcoes.pedido(modulo);

        // Every asker takes the strategy from the same setting when none is given.
        const PedidoCalculo esperado { inicio, fim, milhar ? Unidade::Milhar : Unidade::Real,
            TdmBase::estrategiaConfigurada(), u"2019"_s };
        QVERIFY(recebidos.at(0) == esperado); // the statement window
        QVERIFY(recebidos.at(1) == esperado); // the batch window
        QVERIFY(linhaDeComando == esperado);
    }

    void recusaApontaADataEmCadaJanela_data()
    {
        QTest::addColumn<bool>("lote");
        QTest::addColumn<Periodo>("periodo"); // in R$ 1
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<CampoPeriodo>("campo");

        const QString naoLancado = TdmBase::mensagemPeriodoNaoLancado()
            + u"\rÚltimo lançamento encontrado no Diário: 10/08/2019."_s;
        // Every refusal row is added twice, once per window, and each name is prefixed by the
        // window it runs in.
        for (const bool lote : { false, true }) {
            const char *janela = lote ? "batch" : "statement";
            // Without both dates nothing else is said of the period: the cursor goes to the start.
            QTest::addRow("%s: end left empty", janela)
                << lote << Periodo { .inicio = QDate(2019, 1, 1), .fim = QDate() }
                << u"É Necessário Informar um intervalo Válido!"_s << CampoPeriodo::Inicio;
            QTest::addRow("%s: start in another year", janela)
                << lote << Periodo { .inicio = QDate(2018, 12, 1), .fim = QDate(2019, 3, 31) }
                << u"A data inicial 01/12/2018 não pertence ao exercício de 2019."_s << CampoPeriodo::Inicio;
            QTest::addRow("%s: end in another year", janela)
                << lote << Periodo { .inicio = QDate(2019, 1, 1), .fim = QDate(2020, 1, 31) }
                << u"A data final 31/01/2020 não pertence ao exercício de 2019."_s << CampoPeriodo::Fim;
            QTest::addRow("%s: start after the end", janela)
                << lote << Periodo { .inicio = QDate(2019, 4, 1), .fim = QDate(2019, 3, 31) }
                << u"A data inicial 01/04/2019 é posterior à data final 31/03/2019."_s
                << CampoPeriodo::Inicio;
            // The batch shows its lines apart; the statement window as the check wrote them.
            QTest::addRow("%s: end past the last posting", janela)
                << lote << Periodo { .inicio = QDate(2019, 7, 1), .fim = QDate(2019, 9, 30) }
                << (lote ? QString(naoLancado).replace(u'\r', u'\n') : naoLancado) << CampoPeriodo::Fim;
        }
    }

    void recusaApontaADataEmCadaJanela()
    {
        QFETCH(bool, lote);
        QFETCH(Periodo, periodo);
        QFETCH(QString, mensagem);
        QFETCH(CampoPeriodo, campo);
        QStringList mensagens;
        const auto ouve = [&mensagens](const QString &texto) { mensagens << texto; };

        // Both window types are held as QDialog, so one owner deletes whichever was built.
        std::unique_ptr<QDialog> janela;
        QPushButton *botao = nullptr;
        TEvDateEdit *esperado = nullptr;
        if (lote) {
            // The batch window is given the registered Quadro 1 from DefinicaoQuadro::find, not an
            // observed definition.
            auto *emissao = new TFrmLote(m_base->module(), { DefinicaoQuadro::find(u"1"_s) });
            emissao->OnMensagem = ouve;
            preenche(
                emissao->evDataIni, emissao->evDataFim, emissao->rbUnidade1000, emissao->rbUnidade1, periodo);
            botao = emissao->BtnEmitir;
            esperado = campo == CampoPeriodo::Inicio ? emissao->evDataIni : emissao->evDataFim;
            janela.reset(emissao);
        } else {
            auto *quadro = TFrmQuadro::cria(u"1"_s, m_base->module());
            quadro->OnMensagem = ouve;
            quadro->show();
            preenche(
                quadro->evDataIni, quadro->evDataFim, quadro->rbUnidade1000, quadro->rbUnidade1, periodo);
            botao = quadro->BtnImprimir;
            esperado = campo == CampoPeriodo::Inicio ? quadro->evDataIni : quadro->evDataFim;
            janela.reset(quadro);
        }
        janela->show();
        janela->activateWindow();
        // Focus is put on the button first, so the later focusWidget check can only pass if the
        // refusal moved focus to the date.
        botao->setFocus();
        QTest::mouseClick(botao, Qt::LeftButton);

        // Exactly one message, equal to the expected text.
        QCOMPARE(mensagens, QStringList { mensagem });
        QCOMPARE(janela->focusWidget(), esperado);
        // A refusal leaves the window open for correction.
        QVERIFY(janela->isVisible());
    }
};

QTEST_MAIN(TestPedidoCalculo)
#include "tst_pedidocalculo.moc"
