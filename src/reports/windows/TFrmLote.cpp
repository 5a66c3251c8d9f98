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
    layout()->setSizeConstraint(QLayout::SetFixedSize);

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
    header = new QLabel(u"EMISSÃO DOS QUADROS SELECIONADOS"_s, this);
    header->setObjectName(u"PCabecalho"_s);
    header->setAlignment(Qt::AlignCenter);
    header->setMinimumHeight(40);
    header->setStyleSheet(
        u"background: %1; color: white; font-weight: bold; font-size: 10pt; padding: 8px;"_s.arg(
            PainelPeriodo::corCabecalho()));

    QStringList numeros;
    for (const DefinicaoQuadro *quadro : std::as_const(m_quadros))
        numeros << quadro->numero;
    QString texto = numeros.isEmpty()
        ? QString()
        : (m_quadros.size() == 1 ? u"Quadro: %1"_s : u"Quadros: %1"_s).arg(numeros.join(u", "_s));
    if (m_conferencia)
        texto += numeros.isEmpty() ? u"Conferência do período"_s : u" e Conferência do período"_s;
    lblQuadros = new QLabel(texto, this);
    lblQuadros->setObjectName(u"lblQuadros"_s);
    lblQuadros->setWordWrap(true);

    m_periodo = new PainelPeriodo(this);
    cbMesRef = m_periodo->cbMesRef;
    evDataIni = m_periodo->evDataIni;
    evDataFim = m_periodo->evDataFim;
    rbUnidade1 = m_periodo->rbUnidade1;
    rbUnidade1000 = m_periodo->rbUnidade1000;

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
    connect(btnPasta, &QPushButton::clicked, this, [this] {
        const QString pasta = escolhePasta();
        if (!pasta.isEmpty()) {
            edPasta->setText(QDir::toNativeSeparators(pasta));
            rbPasta->setChecked(true);
        }
    });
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

    BtnEmitir = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), u"&Emitir"_s, this);
    BtnEmitir->setObjectName(u"BtnEmitir"_s);
    BtnEmitir->setDefault(true);
    BtnEmitir->setMinimumWidth(96);
    connect(BtnEmitir, &QPushButton::clicked, this, &TFrmLote::BtnEmitirClick);
    btncancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), u"Sair"_s, this);
    btncancel->setObjectName(u"btncancel"_s);
    btncancel->setAutoDefault(false);
    btncancel->setMinimumWidth(96);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BtnEmitir);
    rodape->addWidget(btncancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->setSpacing(10);
    layout->addWidget(header);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 0, 12, 0);
    corpo->setSpacing(10);
    corpo->addWidget(lblQuadros);
    corpo->addWidget(m_periodo);
    corpo->addWidget(PainelPeriodo::grupo(u"Destino"_s, destino, this));
    corpo->addLayout(rodape);
    layout->addLayout(corpo, 1);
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
    pedido.calculo = m_periodo->pedido(TdmBase::estrategiaConfigurada());
    pedido.visualizar = rbVisualizar->isChecked();
    if (rbPasta->isChecked()) {
        const QString pasta = QDir::fromNativeSeparators(edPasta->text().trimmed());
        pedido.pastaPdf = pasta;
        pedido.pastaPlanilha = pasta;
    }
    return pedido;
}

void TFrmLote::BtnEmitirClick()
{
    if (evDataIni->DateEmpty() || evDataFim->DateEmpty()) {
        mensagem(u"É Necessário Informar um intervalo Válido!"_s);
        evDataIni->setFocus();
        return;
    }
    if (rbPasta->isChecked() && edPasta->text().trimmed().isEmpty()) {
        mensagem(u"Informe a pasta onde gravar os arquivos."_s);
        edPasta->setFocus();
        return;
    }
    LoteQuadros::Pedido pedido = this->pedido();
    // A period the dates alone refuse is refused before the signature question, which would
    // otherwise be asked for nothing. The posting check reads the whole journal, so it stays
    // with the batch.
    if (const auto recusa = CalculoPeriodo::confereDatas(pedido.calculo)) {
        mensagem(QString(recusa->mensagem).replace(QChar(13), u'\n'));
        m_periodo->campo(recusa->campo)->setFocus();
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
        janela.executa([&] { resultado = lote->executa(); });
    } catch (const EnsinoError &erro) {
        // A statement cut short by the cancel ends in the engine's error: it is the cancel.
        if (!janela.cancelado()) {
            mensagem(erro.message());
            return;
        }
        resultado = LoteQuadros::Resultado::Cancelado;
    } catch (const std::exception &erro) {
        mensagem(QString::fromLocal8Bit(erro.what()));
        return;
    }
    // The batch outlives its progress window when the preview keeps it.
    lote->cancelar = nullptr;
    lote->aoProgredir = {};
    switch (resultado) {
    case LoteQuadros::Resultado::Cancelado:
        mensagem(pedido.visualizar ? u"Emissão cancelada."_s
                                   : u"Emissão cancelada: nenhum arquivo foi gravado; os que já estavam "
                                     "na pasta ficaram como estavam."_s);
        return;
    case LoteQuadros::Resultado::Recusado:
        mensagem(lote->mensagem());
        if (const auto campo = lote->campoRecusado())
            m_periodo->campo(*campo)->setFocus();
        return;
    case LoteQuadros::Resultado::Falhou:
        mensagem(lote->mensagem());
        return;
    case LoteQuadros::Resultado::Feito:
        break;
    }
    PeriodoLembrado::grava(m_ano, { pedido.calculo.inicio, pedido.calculo.fim, pedido.calculo.unidade });
    if (!pedido.visualizar) {
        m_arquivos = lote->arquivos();
        mensagem(lote->resumo());
        return;
    }
    auto *preview = new TFrmVisualizaRelatorio(lote->paginas(), u"Quadros selecionados"_s);
    preview->setRotulosPaginas(lote->rotulosPaginas());
    preview->setNomeArquivo(u"Quadros - %1 a %2"_s.arg(
        pedido.calculo.inicio.toString(u"dd-MM-yyyy"_s), pedido.calculo.fim.toString(u"dd-MM-yyyy"_s)));
    // The period check has no sheet: the workbook holds the statements shown.
    if (!lote->modulosDaPlanilha().isEmpty())
        preview->setExportaPlanilha(
            [lote](const QString &arquivo, QString *erro) {
                return exportaPlanilha(lote->modulosDaPlanilha(), arquivo, erro);
            },
            LoteQuadros::nomeDaPlanilha(pedido.calculo.inicio, pedido.calculo.fim));
    m_preview = preview;
    preview->abre();
}

void TFrmLote::mensagem(const QString &texto)
{
    if (OnMensagem) {
        OnMensagem(texto);
        return;
    }
    mensagemTexto(this, QMessageBox::Information, u"Atenção"_s, texto);
}

QString TFrmLote::escolhePasta()
{
    return QFileDialog::getExistingDirectory(this, u"Pasta dos arquivos"_s, edPasta->text());
}
