#include "ConteudoDePasta.h"
#include "DefinicaoQuadro.h"
#include "EnsinoError.h"
#include "JanelaPrintPresenter.h"
#include "LoteQuadros.h"
#include "ServidorProprio.h"
#include "ServidorTeste.h"
#include "TEvDateEdit.h"
#include "TFrmQuadro.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "TestDatabase.h"
#include "TfrmAguardeVista.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

using namespace Qt::StringLiterals;
using namespace ServidorTeste;
using namespace std::chrono_literals;

namespace {

// Query by query, a statement of this journal lasts seconds: the freeze falls mid-way.
constexpr qint64 Linhas = 100000;
// How long after the start the server is frozen, and how long the program is left waiting on it
// before the cancel or the signal.
constexpr auto Congelado = 400ms;

} // namespace

// A server that stops answering in the middle of a statement (SIGSTOP keeps its connections
// open and silent, as a hung machine would): the wait is bounded by the configuration, and
// "Cancelar" or a signal ends it at once. Nothing is written in any case.
class TestCancelamento : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/cancelamento-XXXXXX"_s };
    std::unique_ptr<ServidorProprio> m_servidor;
    QString m_banco;

private slots:
    void initTestCase()
    {
        if (endereco().isEmpty())
            QSKIP(SemServidor);
        m_servidor = std::make_unique<ServidorProprio>();
        QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->falha()));
        const QString base = criaBaseDoAno(m_pasta.path(), Linhas);
        QVERIFY(QFile::exists(base));
        m_banco = m_servidor->endereco() + u':' + base;
    }

    void cleanup()
    {
        if (m_servidor)
            m_servidor->retoma();
    }

    // The bound of Kolv.ini (a short one here) ends the wait with a message naming the server,
    // status 1 and no file.
    void servidorMudoEAbandonadoNoPrazo()
    {
        const QString cli = instalaPrograma(m_pasta.filePath(u"cli-3s"_s), u"ensino-cli"_s,
            u"[KOLV]\r\nAno=2019\r\n[ENSINOMERUVA]\r\nESPERA_SERVIDOR=3\r\n"_s);
        QVERIFY(!cli.isEmpty());
        const QString saida = m_pasta.filePath(u"prazo"_s);
        QVERIFY(QDir().mkpath(saida));
        QProcess processo;
        processo.setProcessEnvironment(ambiente());
        processo.start(cli, argumentosLote(m_banco, saida));
        QVERIFY(processo.waitForStarted());
        QVERIFY(esperaCalculoComecar(processo));
        QElapsedTimer relogio;
        relogio.start();
        m_servidor->congela();
        QVERIFY(processo.waitForFinished(20000));
        const qint64 ms = relogio.elapsed();
        m_servidor->retoma();
        const QString erro = QString::fromUtf8(processo.readAllStandardError());
        qInfo("abandonado %lld ms depois do congelamento", ms);
        QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(processo.exitCode(), 1);
        QVERIFY2(
            erro.contains(u"\"%1\" não respondeu em 3 s"_s.arg(m_servidor->endereco())), qPrintable(erro));
        QVERIFY2(ms >= 2500 && ms < 9000, qPrintable(QString::number(ms)));
        QVERIFY2(nomesNaPasta(saida).isEmpty(), qPrintable(nomesNaPasta(saida).join(u", "_s)));
    }

    // SIGTERM while the server is frozen ends ensino-cli within two seconds with the signal's
    // status, and nothing is written.
    void sinalComServidorCongelado()
    {
        const QString saida = m_pasta.filePath(u"sinal"_s);
        QVERIFY(QDir().mkpath(saida));
        QProcess processo;
        processo.setProcessEnvironment(ambiente());
        processo.start(programa(u"ensino-cli"_s), argumentosLote(m_banco, saida));
        QVERIFY(processo.waitForStarted());
        QVERIFY(esperaCalculoComecar(processo));
        m_servidor->congela();
        std::this_thread::sleep_for(Congelado);
        QElapsedTimer relogio;
        relogio.start();
        ::kill(pid_t(processo.processId()), SIGTERM);
        QVERIFY(processo.waitForFinished(10000));
        const qint64 ms = relogio.elapsed();
        m_servidor->retoma();
        qInfo("encerrado %lld ms depois do sinal", ms);
        QVERIFY2(ms < 2000, qPrintable(QString::number(ms)));
        QCOMPARE(processo.exitStatus(), QProcess::CrashExit);
        QVERIFY2(nomesNaPasta(saida).isEmpty(), qPrintable(nomesNaPasta(saida).join(u", "_s)));
    }

    // The batch's "Cancelar" (its flag and the connection's cancel, as the progress window
    // does): the batch ends within about a second, cancelled, and writes nothing; the next
    // batch on the same module attaches again and computes.
    void loteCanceladoComServidorCongelado()
    {
        Tdm modulo;
        modulo.connectTo(parametros(m_banco));
        const QString saida = m_pasta.filePath(u"lote"_s);
        QVERIFY(QDir().mkpath(saida));
        LoteQuadros::Pedido pedido;
        for (const DefinicaoQuadro &definicao : DefinicaoQuadro::todas())
            pedido.quadros << &definicao;
        pedido.calculo
            = { QDate(2019, 1, 1), QDate(2019, 3, 31), Unidade::Real, EstrategiaCalculo::Sql, u"2019"_s };
        pedido.pastaCsv = saida;

        LoteQuadros lote(modulo, pedido);
        std::atomic<bool> cancelar = false;
        lote.cancelar = &cancelar;
        // The server is frozen from the batch's own thread at its first step, before its first
        // query: a wait measured from outside raced the batch on an idle machine.
        std::atomic<bool> congelado = false;
        lote.aoProgredir = [&](const ProgressoLote &) {
            if (!congelado.exchange(true))
                m_servidor->congela();
        };
        std::atomic<bool> terminou = false;
        std::chrono::steady_clock::time_point fim;
        QString erro;
        LoteQuadros::Resultado resultado = LoteQuadros::Resultado::Feito;
        {
            FbDatabase::SessaoCancelavel sessao(modulo.Conexao);
            std::thread trabalho([&] {
                try {
                    resultado = lote.executa();
                } catch (const EnsinoError &e) {
                    erro = e.message();
                }
                fim = std::chrono::steady_clock::now();
                terminou = true;
            });
            for (int i = 0; i < 2000 && !congelado; ++i)
                std::this_thread::sleep_for(10ms);
            const bool calculava = congelado && !terminou;
            std::this_thread::sleep_for(Congelado);
            const auto inicio = std::chrono::steady_clock::now();
            cancelar = true;
            modulo.Conexao.cancelaOperacao();
            trabalho.join();
            m_servidor->retoma();
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(fim - inicio).count();
            qInfo("lote cancelado em %lld ms: %s", qint64(ms), qPrintable(erro));
            QVERIFY2(calculava, "o lote terminou antes do congelamento: aumente a base");
            QVERIFY2(ms < 1500, qPrintable(QString::number(ms)));
            QVERIFY(
                resultado == LoteQuadros::Resultado::Cancelado || erro.startsWith(u"Operação cancelada"_s));
            QVERIFY(modulo.Conexao.cancelada());
        }
        QVERIFY2(nomesNaPasta(saida).isEmpty(), qPrintable(nomesNaPasta(saida).join(u", "_s)));

        // The server answers again: the module attaches anew for the next computation.
        QVERIFY(!modulo.Conexao.cancelada());
        LoteQuadros::Pedido umQuadro = pedido;
        umQuadro.quadros = { DefinicaoQuadro::find(u"1"_s) };
        LoteQuadros outro(modulo, umQuadro);
        QCOMPARE(outro.executa(), LoteQuadros::Resultado::Feito);
        QCOMPARE(nomesNaPasta(saida).size(), outro.arquivos().size());
    }

    // "Cancelar" of the statement window's wait window: the window is usable again within
    // about a second, shows no error and no report.
    void janelaDoQuadroCanceladaComServidorCongelado()
    {
        Tdm modulo;
        modulo.connectTo(parametros(m_banco));
        std::unique_ptr<TFrmQuadro> janela(TFrmQuadro::cria(u"9"_s, modulo));
        QVERIFY(janela);
        QStringList mensagens;
        janela->OnMensagem = [&mensagens](const QString &texto) { mensagens << texto; };
        TFrmQuadro::setServicos({ {},
            [&mensagens](
                QWidget *, const std::exception &e) { mensagens << QString::fromLocal8Bit(e.what()); },
            false });
        janela->show();
        // Query by query, as in the other cases here: in memory the statement ends too soon.
        janela->estrategia = EstrategiaCalculo::Sql;
        janela->evDataIni->setDate(QDate(2019, 1, 1));
        janela->evDataFim->setDate(QDate(2019, 3, 31));

        bool cancelado = false;
        bool calculava = false;
        QElapsedTimer relogio;
        // From the event loop the window runs while the statement is computed: the server is
        // frozen as soon as the wait window offers "Cancelar", which is clicked a moment later.
        QTimer vigia;
        vigia.setInterval(10);
        connect(&vigia, &QTimer::timeout, this, [&] {
            TfrmAguardeVista *espera = TfrmAguardeVista::instance();
            if (!espera || !espera->btnCancelar->isVisible())
                return;
            vigia.stop();
            calculava = janela->calculando();
            m_servidor->congela();
            QTimer::singleShot(Congelado, this, [&] {
                TfrmAguardeVista *aindaEspera = TfrmAguardeVista::instance();
                if (aindaEspera && aindaEspera->btnCancelar->isVisible()) {
                    relogio.start();
                    QTest::mouseClick(aindaEspera->btnCancelar, Qt::LeftButton);
                    cancelado = true;
                }
            });
        });
        vigia.start();
        QTest::mouseClick(janela->BtnImprimir, Qt::LeftButton);
        const qint64 ms = relogio.isValid() ? relogio.elapsed() : -1;
        m_servidor->retoma();
        qInfo("janela liberada %lld ms depois do cancelamento", ms);
        QVERIFY2(calculava, "a janela de espera apareceu sem cálculo em curso");
        QVERIFY2(cancelado, "a janela de espera não ofereceu o cancelamento");
        QVERIFY2(ms >= 0 && ms < 1500, qPrintable(QString::number(ms)));
        QVERIFY(!janela->calculando());
        QVERIFY2(mensagens.isEmpty(), qPrintable(mensagens.join(u" | "_s)));
        QVERIFY(TfrmAguardeVista::instance() == nullptr);
        QVERIFY(janela->presenter()->preview() == nullptr);
        janela.reset();
        TFrmQuadro::setServicos({});
    }
};

QTEST_MAIN(TestCancelamento)
#include "tst_cancelamento.moc"
