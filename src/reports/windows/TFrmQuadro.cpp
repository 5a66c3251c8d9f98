/*
 * A period-selection dialog for one statement. It is built from a QuadroJanela entry and creates
 * its print module on first show. "&Imprimir" checks the period, builds a PedidoCalculo and runs
 * the module's imprime on a worker thread while a nested QEventLoop keeps the interface alive.
 * Presentation requests from the worker are carried to this window's thread by
 * PresenterNaInterface through blocking queued calls. m_calculando blocks printing again, closing
 * and done() while the worker runs. Help, error display and period memory come from one
 * function-local Servicos shared by every window.
 */
#include "TFrmQuadro.h"

#include "JanelaPrintPresenter.h"
#include "MensagemTexto.h"
#include "PainelPeriodo.h"
#include "PeriodoLembrado.h"
#include "TEvDateEdit.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "TfrmAguardeVista.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The function-local static is made on first use and shared by every window; setServicos replaces
// it whole.
TFrmQuadro::Servicos &servicos()
{
    static TFrmQuadro::Servicos atuais;
    return atuais;
}

// The print module tells what to show from the computation's thread; the windows live on the
// interface thread, which waits in its event loop meanwhile: each request is carried there and
// waited for. The wait window gets "Cancelar".
class PresenterNaInterface : public PrintPresenter {
public:
    PresenterNaInterface(QObject *contexto, PrintPresenter &janela, FbDatabase &conexao)
        : m_contexto(contexto)
        , m_janela(janela)
        , m_conexao(conexao)
    {
    }

    void showWait() override
    {
        naInterface([this] {
            m_janela.showWait();
            // Once the real wait window is up, its "Cancelar" is wired to cancel the running
            // operation on the connection, which is captured by pointer.
            if (TfrmAguardeVista *espera = TfrmAguardeVista::instance())
                espera->setCancelar([conexao = &m_conexao] { conexao->cancelaOperacao(); });
        });
    }
    void closeWait() override
    {
        naInterface([this] { m_janela.closeWait(); });
    }
    void showReport(TdmBase &module, const QString &periodo) override
    {
        // Capturing module and periodo by reference holds because the blocking call keeps the
        // worker waiting until this lambda has run.
        naInterface([&] { m_janela.showReport(module, periodo); });
    }

private:
    template <typename F> void naInterface(F &&f)
    {
        // BlockingQueuedConnection stops the calling thread until m_contexto's thread has run f.
        // It must therefore be called from another thread; from m_contexto's own thread it would
        // deadlock.
        QMetaObject::invokeMethod(m_contexto, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

    QObject *m_contexto;
    PrintPresenter &m_janela;
    FbDatabase &m_conexao;
};

} // namespace

TFrmQuadro::TFrmQuadro(const QuadroJanela &janela, Tdm &principal, QWidget *parent)
    : QDialog(parent)
    , m_janela(janela)
    , m_principal(principal)
    , m_presenter(std::make_unique<JanelaPrintPresenter>(janela.numero, janela.caption))
{
    setObjectName(janela.nomeObjeto);
    setWindowTitle(janela.caption);
    // A resizable window gets the system menu, min/max and close buttons. A fixed one gets only a
    // title, and the fixed-size constraint is applied after buildLayout, because layout() exists
    // only from then on.
    if (janela.redimensionavel) {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    } else {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    buildLayout();
    if (!janela.redimensionavel)
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TFrmQuadro::~TFrmQuadro() = default;

TFrmQuadro *TFrmQuadro::cria(const QString &numero, Tdm &principal, QWidget *parent)
{
    const QuadroJanela *janela = QuadroJanela::find(numero);
    // An unknown number yields nullptr and no window.
    return janela != nullptr ? new TFrmQuadro(*janela, principal, parent) : nullptr;
}

void TFrmQuadro::setServicos(Servicos novos)
{
    servicos() = std::move(novos);
}

void TFrmQuadro::buildLayout()
{
    header = PainelPeriodo::cabecalho(m_janela.cabecalho.join(u'\n'), 56, this);
    m_periodo = PainelPeriodo::de(*this);

    // The help button is made only when the entry has a topic, and it starts hidden.
    if (!m_janela.topicoAjuda.isEmpty()) {
        spHelp = new QToolButton(this);
        spHelp->setObjectName(u"spHelp"_s);
        spHelp->setAutoRaise(true);
        spHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
        spHelp->setVisible(false);
        connect(spHelp, &QToolButton::clicked, this, &TFrmQuadro::spHelpClick);
    }
    BtnImprimir = PainelPeriodo::botaoPrincipal(u"&Imprimir"_s, u"BtnImprimir"_s, this);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmQuadro::BtnImprimirClick);
    btncancel = PainelPeriodo::botaoSair(this);

    auto *rodape = new QHBoxLayout;
    if (spHelp != nullptr)
        rodape->addWidget(spHelp);
    rodape->addStretch();
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(btncancel);

    auto *corpo = new QVBoxLayout;
    corpo->addWidget(m_periodo);
    corpo->addStretch();
    corpo->addLayout(rodape);
    PainelPeriodo::monta(this, header, corpo);
    setMinimumWidth(430);
}

Unidade TFrmQuadro::unidade() const
{
    return m_periodo->unidade();
}

void TFrmQuadro::setUnidade(Unidade unidade)
{
    m_periodo->setUnidade(unidade);
}

void TFrmQuadro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs while there is no module. If making the module threw, m_modulo stays empty and
    // the next show tries again.
    if (!m_modulo)
        FormShow();
}

void TFrmQuadro::FormShow()
{
    try {
        m_ano = TdmBase::anoDoCliente(m_principal);
        // A date typed without its year belongs to the exercise.
        m_periodo->setAno(m_ano);
        // The module keeps the definition: the window's own copy, which goes after the module.
        m_modulo = std::make_unique<TdmBase>(m_janela, m_principal);
        estrategia = TdmBase::estrategiaConfigurada();
        m_modulo->setPresenter(m_presenter.get());
        // The remembered dates and unit replace the defaults only when a record for this exercise
        // year exists.
        if (servicos().lembraPeriodo) {
            if (const auto periodo = PeriodoLembrado::le(m_ano)) {
                evDataIni->setDate(periodo->inicio);
                evDataFim->setDate(periodo->fim);
                setUnidade(periodo->unidade);
            }
        }
    } catch (const std::exception &error) {
        mostraErro(error);
    }
}

void TFrmQuadro::cbMesRefChange(int index)
{
    m_periodo->preencheTrimestre(index);
}

void TFrmQuadro::BtnImprimirClick()
{
    // The nested event loop during a print can deliver another click; this guard drops it.
    if (m_calculando)
        return;
    if (const auto vazia = m_periodo->recusaDataVazia()) {
        recusa(vazia->mensagem, vazia->campo);
        return;
    }
    if (!m_modulo)
        return; // the module could not be made when the window showed; that error was shown
    const PedidoCalculo pedido = m_periodo->pedido(estrategia);
    m_presenter->setPeriodo(pedido.inicio, pedido.fim);
    try {
        // There are three outcomes: nullopt (cancelled, nothing shown), true (printed, the period
        // is remembered) and false (the module refused, and its message and field are shown).
        const std::optional<bool> impresso = imprimeEmSegundoPlano(pedido);
        if (!impresso)
            return; // cancelled: the user asked for nothing to be shown
        if (*impresso) {
            if (servicos().lembraPeriodo)
                PeriodoLembrado::grava(m_ano, { pedido.inicio, pedido.fim, pedido.unidade });
            return;
        }
        recusa(m_modulo->MsgErro, m_modulo->CampoRecusado);
    } catch (const std::exception &error) {
        mostraErro(error);
    }
}

std::optional<bool> TFrmQuadro::imprimeEmSegundoPlano(const PedidoCalculo &pedido)
{
    // The worker talks to this temporary wrapper instead of the window presenter. The original is
    // put back at 389, after the thread has ended and before any throw again.
    PresenterNaInterface presenter(this, *m_presenter, m_principal.Conexao);
    m_modulo->setPresenter(&presenter);
    bool impresso = false;
    std::exception_ptr falha;
    bool cancelada = false;
    {
        // The session's scope spans the whole run and the read of cancelada() below.
        FbDatabase::SessaoCancelavel sessao(m_principal.Conexao);
        m_calculando = true;
        QEventLoop espera;
        QThread *linha = QThread::create([&] {
            try {
                impresso = m_modulo->imprime(pedido);
            } catch (...) {
                falha = std::current_exception();
            }
        });
        connect(linha, &QThread::finished, &espera, &QEventLoop::quit);
        linha->start();
        // The loop keeps processing events, so the presenter's blocking calls from the worker can
        // run. Waiting on the thread directly here would hang at the first showWait.
        espera.exec();
        linha->wait();
        delete linha;
        m_calculando = false;
        // Cancellation wins: when the connection reports it, any exception saved in falha is
        // dropped and nullopt is returned.
        cancelada = m_principal.Conexao.cancelada();
    }
    m_modulo->setPresenter(m_presenter.get());
    if (cancelada)
        return std::nullopt;
    if (falha)
        std::rethrow_exception(falha);
    return impresso;
}

void TFrmQuadro::spHelpClick()
{
    if (servicos().abreAjuda)
        servicos().abreAjuda(m_janela.topicoAjuda);
}

void TFrmQuadro::closeEvent(QCloseEvent *event)
{
    if (m_calculando) {
        event->ignore(); // the module is in use: "Cancelar" of the wait window stops it
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmQuadro::done(int result)
{
    // Esc and the buttons end in done(); while computing it does nothing, so the module stays
    // alive for the worker.
    if (m_calculando)
        return;
    // The preview's spreadsheet export reads the module's datasets.
    delete m_presenter->preview();
    m_modulo.reset();
    QDialog::done(result);
}

void TFrmQuadro::mensagem(const QString &texto)
{
    if (OnMensagem) {
        OnMensagem(texto);
        return;
    }
    QString linhas = texto;
    // Carriage returns become line feeds, so "a\rb" shows as two lines in the box.
    linhas.replace(QChar(13), QChar(10));
    mensagemTexto(this, QMessageBox::Warning, u"Atenção"_s, linhas);
}

void TFrmQuadro::recusa(const QString &texto, std::optional<CampoPeriodo> campo)
{
    mensagem(texto);
    // The cursor moves only when the module or the check named a field.
    if (campo)
        m_periodo->campo(*campo)->setFocus();
}

void TFrmQuadro::mostraErro(const std::exception &error)
{
    if (servicos().mostraErro) {
        servicos().mostraErro(this, error);
        return;
    }
    // The exception text is decoded from the local 8-bit encoding.
    mensagemTexto(this, QMessageBox::Critical, u"Erro"_s, QString::fromLocal8Bit(error.what()));
}
