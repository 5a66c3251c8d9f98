/*
 * Dialog that shows the journal rows behind one amount. calcula runs a computation on a QThread;
 * when the thread finishes, terminaCalculo runs on the interface thread and fills the title, the
 * printed and summed values, the conditions and the grid, or shows the refusal or error banner
 * instead. mostra skips the thread and goes straight to terminaCalculo. The accepted detail is
 * kept as a shared pointer in m_detalhe, which both the grid's model and the exports read, and the
 * exports stay disabled until one arrives. A non-null m_linha marks a computation in flight;
 * reject and the destructor call m_cancela to stop it.
 */
#include "TFrmLancamentosValor.h"

#include "LancamentosModel.h"
#include "MensagemTexto.h"
#include "PlanilhaLancamentos.h"
#include "PlanilhaQuadros.h"
#include "TFrmVisualizaRelatorio.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Builds one of the coloured banners: hidden until a result needs it, word-wrapped and selectable
// so its text can be copied.
QLabel *aviso(QWidget *pai, const QString &nome, const QString &fundo)
{
    auto *rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    rotulo->setWordWrap(true);
    rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rotulo->setStyleSheet(
        u"QLabel { background: %1; color: white; font-weight: bold; padding: 6px; border-radius: 3px; }"_s
            .arg(fundo));
    rotulo->hide();
    return rotulo;
}

// Where a computation's message comes from: the program's own exception carries Portuguese text.
QString textoDaFalha(const std::exception_ptr &falha)
{
    // Rethrowing is the only way to read an exception_ptr. what() is read as UTF-8, and anything
    // not derived from std::exception gets a fixed Portuguese text.
    try {
        std::rethrow_exception(falha);
    } catch (const std::exception &erro) {
        return QString::fromUtf8(erro.what());
    } catch (...) {
        return u"erro desconhecido"_s;
    }
}

} // namespace

TFrmLancamentosValor::TFrmLancamentosValor(QWidget *parent)
    : QDialog(parent, Qt::Window)
{
    setObjectName(u"frmLancamentosValor"_s);
    setWindowTitle(u"Lançamentos"_s);
    resize(1440, 720);

    m_titulo = new QLabel(u"Lançamentos"_s, this);
    m_titulo->setObjectName(u"lblTitulo"_s);
    m_titulo->setWordWrap(true);
    QFont grande = m_titulo->font();
    grande.setBold(true);
    // The title font is 25% larger than the default.
    grande.setPointSizeF(grande.pointSizeF() * 1.25);
    m_titulo->setFont(grande);

    auto *resumo = new QGridLayout;
    // Each field puts its caption in grid column 2*coluna and its bold value in 2*coluna+1. For
    // example, coluna 1 uses columns 2 and 3; the value columns 1 and 3 are the ones stretched
    // below.
    const auto campo = [this, resumo](int linha, int coluna, const QString &legenda, const QString &nome) {
        auto *rotulo = new QLabel(legenda, this);
        auto *valor = new QLabel(this);
        valor->setObjectName(nome);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont negrito = valor->font();
        negrito.setBold(true);
        valor->setFont(negrito);
        resumo->addWidget(rotulo, linha, 2 * coluna);
        resumo->addWidget(valor, linha, 2 * coluna + 1);
        return valor;
    };
    m_coluna = campo(0, 0, u"Coluna:"_s, u"lblColuna"_s);
    m_quantos = campo(1, 0, u"Lançamentos:"_s, u"lblQuantos"_s);
    m_impresso = campo(0, 1, u"Valor impresso:"_s, u"lblImpresso"_s);
    m_total = campo(1, 1, u"Total dos lançamentos:"_s, u"lblTotal"_s);
    // The printed value and the total share grid column 3, so right alignment lines them up digit
    // by digit.
    m_impresso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resumo->setColumnStretch(1, 1);
    resumo->setColumnStretch(3, 1);
    resumo->setHorizontalSpacing(12);

    m_divergencia = aviso(this, u"lblDivergencia"_s, u"#b00000"_s);
    m_mudou = aviso(this, u"lblMudou"_s, u"#b35900"_s);
    m_erro = aviso(this, u"lblErro"_s, u"#b00000"_s);
    m_recusa = aviso(this, u"lblRecusa"_s, u"#35618f"_s);

    m_calculando = new QWidget(this);
    m_calculando->setObjectName(u"painelCalculando"_s);
    {
        auto *linha = new QHBoxLayout(m_calculando);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->addWidget(new QLabel(u"Calculando os lançamentos…"_s, m_calculando));
        m_progresso = new QProgressBar(m_calculando);
        m_progresso->setRange(0, 0); // busy: the computation does not say how far it is
        m_progresso->setTextVisible(false);
        linha->addWidget(m_progresso, 1);
    }
    m_calculando->hide();

    auto *rotuloCondicoes = new QLabel(u"Co&ndições:"_s, this);
    m_condicoes = new QPlainTextEdit(this);
    m_condicoes->setObjectName(u"edCondicoes"_s);
    m_condicoes->setReadOnly(true);
    // Tab leaves the box instead of being typed into it, so the keyboard can reach the grid.
    m_condicoes->setTabChangesFocus(true);
    // The box is capped at about five lines of text plus its frame.
    m_condicoes->setMaximumHeight(m_condicoes->fontMetrics().lineSpacing() * 5 + 12);
    rotuloCondicoes->setBuddy(m_condicoes);

    auto *rotuloGrade = new QLabel(u"&Lançamentos:"_s, this);
    m_modelo = new LancamentosModel(this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(u"gradeLancamentos"_s);
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setAlternatingRowColors(true);
    m_grade->setWordWrap(false);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grade->horizontalHeader()->setStretchLastSection(false);
    rotuloGrade->setBuddy(m_grade);
    // Heading spans are set as rows arrive, including rows the model adds later. On a reset, the
    // old spans are dropped first, because they were placed for the previous detail's rows.
    connect(m_modelo, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex &, int de, int ate) { marcaCabecalhos(de, ate); });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        m_grade->clearSpans();
        marcaCabecalhos(0, m_modelo->rowCount() - 1);
    });

    m_exportaPlanilha = new QPushButton(u"Exportar &planilha"_s, this);
    m_exportaPlanilha->setObjectName(u"btnExportaPlanilha"_s);
    m_exportaCsv = new QPushButton(u"Exportar &CSV"_s, this);
    m_exportaCsv->setObjectName(u"btnExportaCsv"_s);
    auto *fecha = new QPushButton(u"&Fechar"_s, this);
    fecha->setObjectName(u"btnFechar"_s);
    // None of the buttons is auto-default, so Enter in the grid neither exports nor closes.
    for (QPushButton *botao : { m_exportaPlanilha, m_exportaCsv, fecha })
        botao->setAutoDefault(false);
    // The exports stay off until a detail arrives in terminaCalculo.
    m_exportaPlanilha->setEnabled(false);
    m_exportaCsv->setEnabled(false);
    connect(m_exportaPlanilha, &QPushButton::clicked, this, &TFrmLancamentosValor::exportarPlanilhaComo);
    connect(m_exportaCsv, &QPushButton::clicked, this, &TFrmLancamentosValor::exportarCsvComo);
    // Fechar goes through reject, which also cancels a running computation.
    connect(fecha, &QPushButton::clicked, this, &TFrmLancamentosValor::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_exportaPlanilha);
    botoes->addWidget(m_exportaCsv);
    botoes->addStretch();
    botoes->addWidget(fecha);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addLayout(resumo);
    layout->addWidget(m_divergencia);
    layout->addWidget(m_mudou);
    layout->addWidget(m_erro);
    layout->addWidget(m_recusa);
    layout->addWidget(m_calculando);
    layout->addWidget(rotuloCondicoes);
    layout->addWidget(m_condicoes);
    layout->addWidget(rotuloGrade);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    dimensiona();
}

TFrmLancamentosValor::~TFrmLancamentosValor()
{
    if (m_linha != nullptr) {
        // The computation reads what the window's owner keeps: it ends before the window goes.
        if (m_cancela)
            m_cancela();
        // wait blocks until the thread's function has returned, whether or not a cancel callback
        // was given.
        m_linha->wait();
        delete m_linha;
    }
}

void TFrmLancamentosValor::dimensiona()
{
    const QFontMetrics medida = m_grade->fontMetrics();
    // There is one sample per model column, in column order, so the array needs
    // LancamentosModel::Colunas entries. Each column gets the wider of its sample and its header
    // plus one "M", then 10 more pixels.
    const QString amostras[] = { u"00/00/0000"_s, u"00000000"_s, u"000000000000"_s, u"0000000000000000"_s,
        QString(24, u'n'), u"Função"_s, u"Subfunção"_s, u"0.0.00.00.00.00"_s, u"000.0000"_s, u"0000"_s,
        u"-999.999.999,99"_s, u"-999.999.999,99"_s, u"-999.999.999,99"_s };
    for (int coluna = 0; coluna < LancamentosModel::Colunas; ++coluna) {
        const QString titulo = m_modelo->headerData(coluna, Qt::Horizontal).toString();
        const int largura = qMax(medida.horizontalAdvance(amostras[coluna]),
                                medida.horizontalAdvance(titulo) + medida.horizontalAdvance(u"M"_s))
            + 10;
        m_grade->setColumnWidth(coluna, largura);
    }
}

void TFrmLancamentosValor::marcaCabecalhos(int de, int ate)
{
    // Without a detail there are no parts, so there are no spans.
    const DetalheValor *detalhe = m_modelo->detalhe();
    if (detalhe == nullptr)
        return;
    for (int parcela = 0; parcela < detalhe->parcelas.size(); ++parcela) {
        // inicio gives each part's heading row. Only rows inside the range de..ate get a span,
        // covering columns 0 to Debito - 1.
        const qsizetype linha = m_modelo->inicio(parcela);
        if (linha >= de && linha <= ate)
            m_grade->setSpan(int(linha), 0, 1, LancamentosModel::Debito);
    }
}

void TFrmLancamentosValor::calcula(std::function<Resposta()> calculo, std::function<void()> cancela)
{
    // A second call while one is running is ignored, and the first call's cancel callback stays.
    if (m_linha != nullptr)
        return;
    m_cancela = std::move(cancela);
    m_erro->hide();
    m_recusa->hide();
    m_calculando->show();
    setCursor(Qt::BusyCursor);
    // The thread writes only these; the window reads them once the thread has finished.
    struct Resultado {
        std::shared_ptr<const DetalheValor> detalhe;
        QString recusa;
        std::exception_ptr falha;
    };
    // The result is shared so that both the thread and the finished handler hold it; whichever
    // ends last frees it.
    auto resultado = std::make_shared<Resultado>();
    m_linha = QThread::create([calculo = std::move(calculo), resultado] {
        try {
            // A DetalheValor is copied into a shared pointer; otherwise the QString alternative
            // carries the refusal.
            Resposta resposta = calculo();
            if (auto *detalhe = std::get_if<DetalheValor>(&resposta))
                resultado->detalhe = std::make_shared<const DetalheValor>(std::move(*detalhe));
            else
                resultado->recusa = std::get<QString>(resposta);
        } catch (...) {
            // Any exception is stored instead of escaping the thread, and it is turned into text
            // on the interface thread.
            resultado->falha = std::current_exception();
        }
    });
    // The thread emits finished, and this window, the context object, receives it across threads
    // as a queued call. So terminaCalculo touches widgets only on the interface thread, and wait
    // makes sure the thread has returned before delete.
    connect(m_linha, &QThread::finished, this, [this, resultado] {
        m_linha->wait();
        delete m_linha;
        m_linha = nullptr;
        // Error text is passed only when an exception was caught.
        terminaCalculo(resultado->detalhe, resultado->falha ? textoDaFalha(resultado->falha) : QString(),
            resultado->recusa);
    });
    m_linha->start();
}

void TFrmLancamentosValor::terminaCalculo(
    std::shared_ptr<const DetalheValor> detalhe, const QString &erro, const QString &recusa)
{
    m_calculando->hide();
    unsetCursor();
    // A refusal wins, then an error or a missing detail. Each returns before the title, the grid
    // or the export buttons change.
    if (!recusa.isEmpty()) {
        m_recusa->setText(u"Este valor não se abre em lançamentos: "_s + recusa);
        m_recusa->show();
        return;
    }
    if (!erro.isEmpty() || !detalhe) {
        m_erro->setText(u"Não foi possível calcular os lançamentos: "_s + erro);
        m_erro->show();
        return;
    }
    m_detalhe = std::move(detalhe);
    m_modelo->setDetalhe(m_detalhe);
    const DetalheValor &d = *m_detalhe;
    const QString titulo = u"Lançamentos de %1 — %2"_s.arg(d.tituloQuadro, d.tituloLinha);
    setWindowTitle(titulo);
    m_titulo->setText(titulo);
    // Values are labelled in thousands of reais only when the detail's divisor is 1000.
    const QString unidade = d.divisor == 1000 ? u" (R$ 1000)"_s : QString();
    m_coluna->setText(d.tituloColuna);
    m_impresso->setText(PlanilhaLancamentos::textoValor(d.impresso) + unidade);
    m_total->setText(PlanilhaLancamentos::textoValor(d.total) + unidade);
    qsizetype quantos = 0;
    QStringList condicoes;
    for (const ParcelaValor &parcela : d.parcelas) {
        quantos += qsizetype(parcela.lancamentos.size());
        // Each part adds its title, then its conditions on the next line, indented by four spaces.
        condicoes << PlanilhaLancamentos::tituloParcela(parcela) + u"\n    "_s + parcela.condicoes;
    }
    // The count is formatted with Brazilian grouping: 12345 becomes 12.345.
    m_quantos->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantos));
    m_condicoes->setPlainText(condicoes.join(u'\n'));

    m_divergencia->setText(d.divergencia);
    m_divergencia->setVisible(!d.divergencia.isEmpty());
    // The preview shows the computation it printed; these rows come from a new one.
    const auto naVista = PlanilhaQuadros::valorDoTexto(m_naVista);
    // A value flagged as a percentage is multiplied by 100 before the comparison. If the view's
    // text does not parse, there is no warning.
    const double mostrado = naVista ? (naVista->percentual ? naVista->valor * 100.0 : naVista->valor) : 0.0;
    // Both values are compared in whole cents. For example, 1234.564 and 1234.56 both round to
    // 123456 and count as equal, while 1234.57 differs.
    const bool mudou = naVista && std::llround(mostrado * 100.0) != std::llround(d.impresso * 100.0);
    if (mudou)
        m_mudou->setText(u"Os lançamentos mudaram desde a emissão: o relatório mostra %1, e o diário de "
                         u"agora dá %2. Emita o quadro de novo para ver os valores atuais."_s.arg(
                             m_naVista.trimmed(), PlanilhaLancamentos::textoValor(d.impresso)));
    m_mudou->setVisible(mudou);
    m_exportaPlanilha->setEnabled(true);
    m_exportaCsv->setEnabled(true);
    // The first journal row, under its part's heading.
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(qMin(1, m_modelo->rowCount() - 1), 0));
    m_grade->setFocus();
}

void TFrmLancamentosValor::mostra(DetalheValor detalhe)
{
    // This takes the same path as a finished computation, with no error and no refusal, and needs
    // no thread.
    terminaCalculo(std::make_shared<const DetalheValor>(std::move(detalhe)), {});
}

QString TFrmLancamentosValor::nomeProposto() const
{
    // Before any detail arrives, the name is plain.
    if (!m_detalhe)
        return u"Lançamentos"_s;
    const EnderecoValor &e = m_detalhe->endereco;
    QString nome = u"Lançamentos - Quadro %1"_s.arg(e.quadro);
    if (e.quadroParte != 0)
        nome += u" - parte %1"_s.arg(e.quadroParte);
    return nome + u" - linha %1 - %2"_s.arg(e.linha).arg(e.campo);
}

QString TFrmLancamentosValor::escolheArquivo(
    const QString &titulo, const QString &proposto, const QString &filtro)
{
    // An empty string means the user cancelled the dialog.
    return QFileDialog::getSaveFileName(this, titulo, proposto, filtro);
}

void TFrmLancamentosValor::mensagem(const QString &texto)
{
    mensagemTexto(this, QMessageBox::Warning, u"Atenção"_s, texto);
}

void TFrmLancamentosValor::exportarPlanilhaComo()
{
    exportaComo(u"Exportar planilha"_s, u".xlsx"_s, u"Pasta de trabalho do Excel (*.xlsx)"_s,
        &PlanilhaLancamentos::gravaPlanilha);
}

void TFrmLancamentosValor::exportarCsvComo()
{
    exportaComo(u"Exportar CSV"_s, u".csv"_s, u"Arquivo CSV (*.csv)"_s, &PlanilhaLancamentos::gravaCsv);
}

bool TFrmLancamentosValor::exportarPlanilha(const QString &arquivo)
{
    return exporta(&PlanilhaLancamentos::gravaPlanilha, arquivo);
}

bool TFrmLancamentosValor::exportarCsv(const QString &arquivo)
{
    return exporta(&PlanilhaLancamentos::gravaCsv, arquivo);
}

void TFrmLancamentosValor::exportaComo(
    const QString &titulo, const QString &extensao, const QString &filtro, Gravacao grava)
{
    // The dialog starts in the preview's remembered folder, with the proposed name plus extension;
    // a cancel writes nothing.
    const QString arquivo = escolheArquivo(
        titulo, QDir(TFrmVisualizaRelatorio::pastaLembrada()).filePath(nomeProposto() + extensao), filtro);
    if (!arquivo.isEmpty())
        exporta(grava, arquivo);
}

bool TFrmLancamentosValor::exporta(Gravacao grava, const QString &arquivo)
{
    // Without a detail there is nothing to write, so this returns false without any message.
    if (!m_detalhe)
        return false;
    QString erro;
    // On failure, the writer's reason is shown through mensagem, which subclasses can replace.
    if (grava(*m_detalhe, arquivo, &erro))
        return true;
    mensagem(erro);
    return false;
}

void TFrmLancamentosValor::reject()
{
    // This only asks the computation to stop; the thread is waited for in the finished handler or
    // in the destructor.
    if (m_linha != nullptr && m_cancela)
        m_cancela();
    QDialog::reject();
}

void TFrmLancamentosValor::abre()
{
    // The window deletes itself when closed, so the caller's pointer is invalid after that.
    // Application modality puts it above the preview.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    show();
}
