/*
 * Dialog that issues a chosen set of statements, optionally with the period check, for one period,
 * either into a single preview or as files in a folder. The constructor fills the period panel
 * from the period remembered for the client's year. BtnEmitirClick checks the dates and the
 * folder, builds the request with pedido(), settles the signatures, and runs the batch under a
 * modal progress window that can cancel the database statement. On success it remembers the period
 * and either reports the files written or opens the preview. OnMensagem and OnProgresso, when set,
 * take over the messages and the progress window.
 */
#include "TFrmLote.h"

#include "DefinicaoQuadro.h"
#include "EnsinoError.h"
#include "ExportaPlanilha.h"
#include "MensagemTexto.h"
#include "PainelPeriodo.h"
#include "PeriodoLembrado.h"
#include "QuadroReports.h"
#include "TEvDateEdit.h"
#include "TFrmProgressoLote.h"
#include "Tdm.h"
#include "TdmBase.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmLote::TFrmLote(Tdm &modulo, QList<const DefinicaoQuadro *> quadros, bool conferencia, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_modulo(modulo)
    , m_quadros(std::move(quadros))
    , m_conferencia(conferencia)
{
    setObjectName(u"FrmLote"_s);
    setWindowTitle(u"Emitir quadros selecionados"_s);
    buildLayout();
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // A period remembered for this year, if any, sets the dates and the unit; otherwise the panel
    // keeps what setAno gave it.
    m_ano = TdmBase::anoDoCliente(m_modulo);
    m_periodo->setAno(m_ano);
    if (const auto periodo = PeriodoLembrado::le(m_ano)) {
        evDataIni->setDate(periodo->inicio);
        evDataFim->setDate(periodo->fim);
        m_periodo->setUnidade(periodo->unidade);
    }
}

TFrmLote::~TFrmLote() = default;

void TFrmLote::buildLayout()
{
    header = PainelPeriodo::cabecalho(u"EMISSÃO DOS QUADROS SELECIONADOS"_s, 40, this);

    QStringList numeros;
    for (const DefinicaoQuadro *quadro : std::as_const(m_quadros))
        numeros << quadro->numero;
    // For example, statements 1 and 5.1 with the check read "Quadros: 1, 5.1 e Conferência do
    // período"; the check alone reads "Conferência do período".
    QString texto = numeros.isEmpty()
        ? QString()
        : (m_quadros.size() == 1 ? u"Quadro: %1"_s : u"Quadros: %1"_s).arg(numeros.join(u", "_s));
    if (m_conferencia)
        texto += numeros.isEmpty() ? u"Conferência do período"_s : u" e Conferência do período"_s;
    lblQuadros = new QLabel(texto, this);
    lblQuadros->setObjectName(u"lblQuadros"_s);
    lblQuadros->setWordWrap(true);

    m_periodo = PainelPeriodo::de(*this);

    rbVisualizar = new QRadioButton(u"Visualizar todos numa só janela"_s, this);
    rbVisualizar->setObjectName(u"rbVisualizar"_s);
    rbVisualizar->setChecked(true);
    rbPasta = new QRadioButton(u"Gravar na pasta (um PDF por quadro e uma planilha):"_s, this);
    rbPasta->setObjectName(u"rbPasta"_s);
    edPasta = new QLineEdit(TFrmVisualizaRelatorio::pastaLembrada(), this);
    edPasta->setObjectName(u"edPasta"_s);
    btnPasta = new QPushButton(u"…"_s, this);
    btnPasta->setObjectName(u"btnPasta"_s);
    btnPasta->setAutoDefault(false);
    btnPasta->setFixedWidth(32);
    // Choosing a folder also switches to the folder option; a cancelled choice changes nothing.
    connect(btnPasta, &QPushButton::clicked, this, [this] {
        const QString pasta = escolhePasta();
        if (!pasta.isEmpty()) {
            edPasta->setText(QDir::toNativeSeparators(pasta));
            rbPasta->setChecked(true);
        }
    });
    // The folder field and its button are enabled only with the folder option. Calling this once
    // here sets the initial state.
    auto ativaPasta = [this] {
        edPasta->setEnabled(rbPasta->isChecked());
        btnPasta->setEnabled(rbPasta->isChecked());
    };
    connect(rbPasta, &QRadioButton::toggled, this, ativaPasta);
    ativaPasta();
    auto *destino = new QGridLayout;
    destino->addWidget(rbVisualizar, 0, 0, 1, 2);
    destino->addWidget(rbPasta, 1, 0, 1, 2);
    destino->addWidget(edPasta, 2, 0);
    destino->addWidget(btnPasta, 2, 1);

    BtnEmitir = PainelPeriodo::botaoPrincipal(u"&Emitir"_s, u"BtnEmitir"_s, this);
    connect(BtnEmitir, &QPushButton::clicked, this, &TFrmLote::BtnEmitirClick);
    btncancel = PainelPeriodo::botaoSair(this);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BtnEmitir);
    rodape->addWidget(btncancel);

    auto *corpo = new QVBoxLayout;
    corpo->addWidget(lblQuadros);
    corpo->addWidget(m_periodo);
    corpo->addWidget(PainelPeriodo::grupo(u"Destino"_s, destino, this));
    corpo->addLayout(rodape);
    PainelPeriodo::monta(this, header, corpo);
    setMinimumWidth(460);
}

Unidade TFrmLote::unidade() const
{
    return m_periodo->unidade();
}

LoteQuadros::Pedido TFrmLote::pedido() const
{
    LoteQuadros::Pedido pedido;
    pedido.quadros = m_quadros;
    pedido.conferencia = m_conferencia;
    // The period panel builds the calculation request with the configured strategy.
    pedido.calculo = m_periodo->pedido(TdmBase::estrategiaConfigurada());
    pedido.visualizar = rbVisualizar->isChecked();
    // The PDFs and the workbook go to the same folder; with the preview option, neither path is
    // set here.
    if (rbPasta->isChecked()) {
        const QString pasta = QDir::fromNativeSeparators(edPasta->text().trimmed());
        pedido.pastaPdf = pasta;
        pedido.pastaPlanilha = pasta;
    }
    return pedido;
}

void TFrmLote::BtnEmitirClick()
{
    // Empty dates are refused first, and focus moves to the empty field.
    if (const auto vazia = m_periodo->recusaDataVazia()) {
        recusa(vazia->mensagem, vazia->campo);
        return;
    }
    // A blank folder with the folder option is refused before any request is built.
    if (rbPasta->isChecked() && edPasta->text().trimmed().isEmpty()) {
        mensagem(u"Informe a pasta onde gravar os arquivos."_s);
        edPasta->setFocus();
        return;
    }
    LoteQuadros::Pedido pedido = this->pedido();
    // A period the dates alone refuse is refused before the signature question, which would
    // otherwise be asked for nothing. The posting check reads the whole journal, so it stays
    // with the batch.
    if (const auto datas = CalculoPeriodo::confereDatas(pedido.calculo)) {
        // Carriage returns in the message become line breaks for the message box.
        recusa(QString(datas->mensagem).replace(QChar(13), u'\n'), datas->campo);
        return;
    }
    // Settled here, on the interface thread and before anything is computed: the question (if
    // any) is asked once, and every report of the batch prints the same signatures.
    try {
        pedido.assinaturas = m_modulo.AssinaturasDoLote(m_modulo.EmpresaDoCliente());
    } catch (const EnsinoError &erro) {
        mensagem(erro.message());
        return;
    }

    // The preview keeps the computed modules for its spreadsheet export.
    auto lote = std::make_shared<LoteQuadros>(m_modulo, pedido);
    // The progress window lives on this method's stack, and the batch's cancel flag and progress
    // callback point into it. That is why both are cleared after the run.
    TFrmProgressoLote janela(this);
    lote->cancelar = &janela.cancelar();
    // A cancel also stops the statement running on the database, and refuses the next ones.
    FbDatabase::SessaoCancelavel sessao(m_modulo.Conexao);
    janela.aoCancelar = [this] { m_modulo.Conexao.cancelaOperacao(); };
    lote->aoProgredir = [&janela](const ProgressoLote &progresso) { janela.mostra(progresso); };
    LoteQuadros::Resultado resultado = LoteQuadros::Resultado::Feito;
    if (OnProgresso)
        OnProgresso(janela);
    try {
        // executa runs the batch and stores its outcome through the captured reference.
        janela.executa([&] { resultado = lote->executa(); });
    } catch (const EnsinoError &erro) {
        // A statement cut short by the cancel ends in the engine's error: it is the cancel.
        if (!janela.cancelado()) {
            mensagem(erro.message());
            return;
        }
        resultado = LoteQuadros::Resultado::Cancelado;
    } catch (const std::exception &erro) {
        // Other exceptions show what() read in the local 8-bit encoding.
        mensagem(QString::fromLocal8Bit(erro.what()));
        return;
    }
    // The batch outlives its progress window when the preview keeps it.
    lote->cancelar = nullptr;
    lote->aoProgredir = {};
    // Only Feito goes on; every other outcome shows its message and leaves the remembered period
    // unchanged.
    switch (resultado) {
    case LoteQuadros::Resultado::Cancelado:
        mensagem(pedido.visualizar ? u"Emissão cancelada."_s
                                   : u"Emissão cancelada: nenhum arquivo foi gravado; os que já estavam "
                                     "na pasta ficaram como estavam."_s);
        return;
    case LoteQuadros::Resultado::Recusado:
        // A refusal also moves focus to the period field the batch names, when it names one.
        recusa(lote->mensagem(), lote->campoRecusado());
        return;
    case LoteQuadros::Resultado::Falhou:
        mensagem(lote->mensagem());
        return;
    case LoteQuadros::Resultado::Feito:
        break;
    }
    // The period is remembered only after a successful run, so the next opening for this year
    // starts from it.
    PeriodoLembrado::grava(m_ano, { pedido.calculo.inicio, pedido.calculo.fim, pedido.calculo.unidade });
    if (!pedido.visualizar) {
        // The list of files written is kept in m_arquivos before the summary is shown.
        m_arquivos = lote->arquivos();
        mensagem(lote->resumo());
        return;
    }
    auto *preview = new TFrmVisualizaRelatorio(lote->paginas(), u"Quadros selecionados"_s);
    preview->setRotulosPaginas(lote->rotulosPaginas());
    // The file name carries the period's dates written with dashes, which a file name can hold.
    preview->setNomeArquivo(u"Quadros - %1 a %2"_s.arg(
        pedido.calculo.inicio.toString(u"dd-MM-yyyy"_s), pedido.calculo.fim.toString(u"dd-MM-yyyy"_s)));
    // The period check has no sheet: the workbook holds the statements shown.
    if (!lote->modulosDaPlanilha().isEmpty())
        preview->setExportaPlanilha(
            [lote](const QString &arquivo, QString *erro) {
                // The closure captures the shared batch, so its modules stay alive for as long as
                // the preview keeps the export.
                return exportaPlanilha(lote->modulosDaPlanilha(), arquivo, erro);
            },
            LoteQuadros::nomeDaPlanilha(pedido.calculo.inicio, pedido.calculo.fim));
    m_preview = preview;
    preview->abre();
}

void TFrmLote::mensagem(const QString &texto)
{
    // When OnMensagem is set, it replaces the message box entirely.
    if (OnMensagem) {
        OnMensagem(texto);
        return;
    }
    mensagemTexto(this, QMessageBox::Information, u"Atenção"_s, texto);
}

void TFrmLote::recusa(const QString &texto, std::optional<CampoPeriodo> campo)
{
    mensagem(texto);
    // When no field is named, only the message is shown.
    if (campo)
        m_periodo->campo(*campo)->setFocus();
}

QString TFrmLote::escolhePasta()
{
    // The folder dialog starts at the folder typed in the field; an empty result means it was
    // cancelled.
    return QFileDialog::getExistingDirectory(this, u"Pasta dos arquivos"_s, edPasta->text());
}
