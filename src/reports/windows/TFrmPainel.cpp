/*
 * Computes where each legal minimum stands month by month up to a chosen date and shows it as one
 * tab of figures per minimum beside up to four charts, with PDF and workbook output of the same
 * result. `montaJanela` builds the controls and `pedido` turns the date and unit into a request.
 * `calcular` checks that request, runs the injected computation on a worker thread inside a nested
 * event loop while the wait window shows progress, and hands a result to `mostra`. `mostra` stores
 * the panel in `m_painel`, which the PDF and sheet buttons, disabled until then, write from.
 * `m_calculando` is set only during that run; while it is set, a second `calcular`, a close or
 * `done` is refused.
 */
#include "TFrmPainel.h"

#include "ClientDataSet.h"
#include "EnsinoError.h"
#include "GraficoPainel.h"
#include "MensagemTexto.h"
#include "PlanilhaPainel.h"
#include "RelatorioPainel.h"
#include "TEvDateEdit.h"
#include "TabelaPainel.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "TfrmAguardeVista.h"
#include "painel/CalculoPainel.h"
#include "painel/SeriePainel.h"

#include <QAreaSeries>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shared by the chart band and the table cells of partial months, so both mark the same months in
// the same grey.
const QColor corParcial(0xee, 0xee, 0xee);

// "MDE 25 %" of "MDE25": the tab of a minimum.
QString rotuloAba(const MinimoLegal &minimo, int indice)
{
    // Trailing digits are dropped from the code: "MDE25" gives "MDE"; with index 0 the label is
    // "&1 MDE 25 %", so the tab's position digit becomes its Alt mnemonic.
    QString sigla = minimo.codigo;
    while (!sigla.isEmpty() && sigla.back().isDigit())
        sigla.chop(1);
    return u"&%1 %2 %3 %"_s.arg(indice + 1).arg(sigla, QString::number(minimo.percentual));
}

// The chart of a description, in Qt Charts: the same series, axis marks and texts as the page.
QChart *criaGrafico(const DescricaoGrafico &g)
{
    auto *grafico = new QChart;
    grafico->setTitle(g.titulo);
    QFont fonteTitulo = grafico->titleFont();
    fonteTitulo.setBold(true);
    grafico->setTitleFont(fonteTitulo);
    grafico->legend()->setAlignment(Qt::AlignBottom);
    QFont fonteLegenda = grafico->legend()->font();
    fonteLegenda.setPointSizeF(fonteLegenda.pointSizeF() * 0.9);
    grafico->legend()->setFont(fonteLegenda);
    grafico->setMargins(QMargins(2, 2, 2, 2));

    // Month m sits at x = m, and the range runs half a unit past each end so every month is
    // centred in its own column; the band and the minimum line below reuse these half-unit edges.
    auto *eixoX = new QCategoryAxis;
    eixoX->setStartValue(-0.5);
    eixoX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int m = 0; m < g.meses.size(); ++m)
        eixoX->append(g.meses.at(m), m);
    // The qMax keeps the range non-empty when there are no months: zero months gives -0.5 to 0.5
    // instead of -0.5 to -0.5.
    eixoX->setRange(-0.5, qMax(0.5, g.meses.size() - 0.5));
    eixoX->setGridLineVisible(false);
    QFont fonteEixo = eixoX->labelsFont();
    fonteEixo.setPointSizeF(fonteEixo.pointSizeF() * 0.75);
    eixoX->setLabelsFont(fonteEixo);
    grafico->addAxis(eixoX, Qt::AlignBottom);

    // The vertical labels are placed exactly at the description's marks, each text coming from
    // `textoEixo`, rather than at evenly spaced ticks.
    auto *eixoY = new QCategoryAxis;
    eixoY->setStartValue(g.eixoMinimo);
    eixoY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (double marca : g.marcas())
        eixoY->append(g.textoEixo(marca), marca);
    eixoY->setRange(g.eixoMinimo, g.eixoMaximo);
    eixoY->setTitleText(g.legendaEixo);
    eixoY->setLabelsFont(fonteEixo);
    grafico->addAxis(eixoY, Qt::AlignLeft);

    const auto anexa = [&](QAbstractSeries *serie) {
        grafico->addSeries(serie);
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
    };
    // Partial months: a grey band behind them, out of the legend.
    for (int m = 0; m < g.parciais.size(); ++m) {
        if (!g.parciais.at(m))
            continue;
        // Two flat lines at the axis maximum and minimum, one unit wide around month m, so the
        // area between them fills that month's whole column.
        auto *topo = new QLineSeries;
        topo->append(m - 0.5, g.eixoMaximo);
        topo->append(m + 0.5, g.eixoMaximo);
        auto *base = new QLineSeries;
        base->append(m - 0.5, g.eixoMinimo);
        base->append(m + 0.5, g.eixoMinimo);
        auto *faixa = new QAreaSeries(topo, base);
        faixa->setName(u"Mês parcial"_s);
        faixa->setBrush(corParcial);
        faixa->setPen(Qt::NoPen);
        anexa(faixa);
        // The legend markers for a series exist only once it has been added to the chart, so they
        // are hidden after `anexa`.
        for (QLegendMarker *marcador : grafico->legend()->markers(faixa))
            marcador->setVisible(false);
    }
    if (g.minimo) {
        // The minimum is drawn as a dashed red line across the whole horizontal range, from the
        // left edge to the right edge of the last month.
        auto *linha = new QLineSeries;
        linha->setName(g.minimo->legenda);
        linha->append(-0.5, g.minimo->valor);
        linha->append(g.meses.size() - 0.5, g.minimo->valor);
        linha->setPen(QPen(QColor(0xc0, 0x00, 0x00), 2, Qt::DashLine));
        anexa(linha);
    }
    for (const SerieGrafico &s : g.series) {
        auto *linha = new QLineSeries;
        linha->setName(s.nome);
        for (int m = 0; m < s.valores.size(); ++m)
            linha->append(m, s.valores.at(m));
        linha->setPen(QPen(s.cor, 2));
        linha->setPointsVisible(true);
        anexa(linha);
    }
    return grafico;
}

QTableWidget *criaTabela(QWidget *pai)
{
    // Column 0 is the month ("Até") and the rest follow `TabelaPainel::kColunas` in order;
    // `mostra` fills cells from column 1 in that same order, so the two must stay in step.
    auto *tabela = new QTableWidget(pai);
    QStringList legendas { u"Até"_s };
    for (const TabelaPainel::Coluna &coluna : TabelaPainel::kColunas)
        legendas << QString::fromUtf16(coluna.legenda);
    tabela->setColumnCount(int(legendas.size()));
    tabela->setHorizontalHeaderLabels(legendas);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->verticalHeader()->hide();
    tabela->verticalHeader()->setDefaultSectionSize(tabela->fontMetrics().height() + 6);
    tabela->setTabKeyNavigation(false); // Tab leaves the table for the next control
    return tabela;
}

} // namespace

TFrmPainel::Calculo TFrmPainel::calculoDoBanco()
{
    // Each call builds a fresh `CalculoPainel`; it polls the connection's cancel flag, so the wait
    // window's "Cancelar", which cancels the connection, stops it.
    return [](Tdm &modulo, const PedidoCalculo &pedido, const std::function<void(int)> &aoCalcularMes) {
        CalculoPainel calculo(modulo, pedido);
        calculo.cancelado = [&modulo] { return modulo.Conexao.cancelada(); };
        calculo.aoCalcularMes = aoCalcularMes;
        return calculo.executa();
    };
}

void TFrmPainel::executa(Tdm &principal, QWidget *parent)
{
    // A stack-allocated dialog run modally; it is destroyed when `exec` returns.
    TFrmPainel janela(principal, parent);
    janela.exec();
}

TFrmPainel::TFrmPainel(Tdm &principal, QWidget *parent, Calculo calculo)
    : QDialog(parent)
    , m_principal(principal)
    , m_calculo(std::move(calculo))
{
    setObjectName(u"frmPainel"_s);
    setWindowTitle(RelatorioPainel::titulo());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The exercise year, read once here; it sets the default date below and goes into every
    // request.
    m_ano = TdmBase::anoDoCliente(m_principal);
    montaJanela();
    resize(1280, 800);
}

TFrmPainel::~TFrmPainel() = default;

void TFrmPainel::montaJanela()
{
    auto *rotuloAte = new QLabel(u"&Até:"_s, this);
    evAte = new TEvDateEdit(this);
    evAte->setObjectName(u"evAte"_s);
    // Wide enough for a full date text plus room for the editor's frame.
    evAte->setMaximumWidth(evAte->fontMetrics().horizontalAdvance(u"00/00/00000"_s) + 16);
    rotuloAte->setBuddy(evAte);
    const int ano = m_ano.toInt();
    // A year that does not parse gives 0, leaving the date without a default. Otherwise the date
    // is today within the current exercise and the exercise's last day for any other year.
    if (ano > 0) {
        evAte->setAnoPadrao(ano);
        const QDate hoje = QDate::currentDate();
        evAte->setDate(hoje.year() == ano ? hoje : QDate(ano, 12, 31));
    }
    // The mnemonic is the group's: a digit after Alt would be typed into the date.
    auto *unidade = new QGroupBox(u"&Unidade"_s, this);
    rbUnidade1 = new QRadioButton(u"R$ 1"_s, unidade);
    rbUnidade1000 = new QRadioButton(u"R$ 1.000"_s, unidade);
    rbUnidade1->setChecked(true);
    auto *linhaUnidade = new QHBoxLayout(unidade);
    linhaUnidade->addWidget(rbUnidade1);
    linhaUnidade->addWidget(rbUnidade1000);
    btnCalcular = new QPushButton(u"&Calcular"_s, this);
    btnCalcular->setDefault(true);
    btnPdf = new QPushButton(u"Gerar P&DF..."_s, this);
    btnPlanilha = new QPushButton(u"&Planilha..."_s, this);
    btnFechar = new QPushButton(u"&Fechar"_s, this);
    // Only "Calcular" takes Enter as default; "Fechar" must not become the default button when it
    // has focus.
    btnFechar->setAutoDefault(false);
    // Nothing can be written until `mostra` has stored a panel; it enables both buttons.
    btnPdf->setEnabled(false);
    btnPlanilha->setEnabled(false);

    auto *barra = new QHBoxLayout;
    barra->addWidget(rotuloAte);
    barra->addWidget(evAte);
    barra->addWidget(unidade);
    barra->addWidget(btnCalcular);
    barra->addStretch();
    barra->addWidget(btnPdf);
    barra->addWidget(btnPlanilha);
    barra->addWidget(btnFechar);

    auto *esquerda = new QWidget(this);
    auto *colunaEsquerda = new QVBoxLayout(esquerda);
    colunaEsquerda->setContentsMargins(0, 0, 0, 0);
    lblSituacao = new QLabel(u"Escolha a data e clique em Calcular."_s, this);
    lblSituacao->setTextFormat(Qt::PlainText);
    abas = new QTabWidget(esquerda);
    colunaEsquerda->addWidget(abas, 1);

    auto *direita = new QWidget(this);
    auto *grade = new QGridLayout(direita);
    grade->setContentsMargins(0, 0, 0, 0);
    lblNota = new QLabel(direita);
    lblNota->hide();
    for (int i = 0; i < 4; ++i) {
        auto *vista = new QChartView(direita);
        vista->setRenderHint(QPainter::Antialiasing);
        vista->setFocusPolicy(Qt::NoFocus);
        vista->setMinimumSize(240, 200);
        // Four views in a 2×2 grid: i / 2 is the row and i % 2 the column, so view 3 sits at row
        // 1, column 1; the note spans both columns of row 2 underneath.
        grade->addWidget(vista, i / 2, i % 2);
        m_graficos << vista;
    }
    grade->addWidget(lblNota, 2, 0, 1, 2);

    auto *divisor = new QSplitter(Qt::Horizontal, this);
    divisor->addWidget(esquerda);
    divisor->addWidget(direita);
    divisor->setStretchFactor(0, 5);
    divisor->setStretchFactor(1, 6);
    divisor->setSizes({ 470, 790 }); // the table's first columns, and room for twelve months a chart

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(barra);
    principal->addWidget(lblSituacao);
    principal->addWidget(divisor, 1);

    setTabOrder(evAte, rbUnidade1);
    setTabOrder(rbUnidade1, rbUnidade1000);
    setTabOrder(rbUnidade1000, btnCalcular);
    setTabOrder(btnCalcular, btnPdf);
    setTabOrder(btnPdf, btnPlanilha);
    setTabOrder(btnPlanilha, abas);
    setTabOrder(abas, btnFechar);

    connect(btnCalcular, &QPushButton::clicked, this, &TFrmPainel::calcular);
    connect(btnPdf, &QPushButton::clicked, this, &TFrmPainel::gravaPdf);
    connect(btnPlanilha, &QPushButton::clicked, this, &TFrmPainel::gravaPlanilha);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

PedidoCalculo TFrmPainel::pedido() const
{
    const QDate ate = evAte->date();
    PedidoCalculo p;
    // The request always starts on January 1 of the end date's year; an invalid date leaves both
    // ends invalid, and `confere` in `calcular` is what refuses it.
    p.inicio = ate.isValid() ? QDate(ate.year(), 1, 1) : QDate();
    p.fim = ate;
    p.unidade = rbUnidade1000->isChecked() ? Unidade::Milhar : Unidade::Real;
    p.estrategia = TdmBase::estrategiaConfigurada();
    p.ano = m_ano;
    return p;
}

void TFrmPainel::calcular()
{
    // The nested event loop below keeps handling clicks, so a second "Calcular" during a run
    // arrives here and is ignored.
    if (m_calculando)
        return;
    const PedidoCalculo p = pedido();
    // The statements' date checks, before anything runs: a refusal is a message, not an error.
    if (const auto recusa = CalculoPainel(m_principal, p).confere()) {
        QString texto = recusa->mensagem;
        // Carriage returns in the refusal text become line feeds before display.
        mensagem(texto.replace(QChar(13), QChar(10)));
        evAte->setFocus();
        return;
    }
    std::optional<PainelExercicio> calculado;
    std::exception_ptr falha;
    bool cancelado = false;
    {
        // The wait window lives only for this block, so it is gone before any result, error or
        // message is shown.
        TfrmAguardeVista espera;
        espera.lblCaption->setText(u"Calculando o painel do exercício..."_s);
        espera.Lmens1->setText(u"Até "_s + textoData(p.fim));
        espera.setCancelar([conexao = &m_principal.Conexao] { conexao->cancelaOperacao(); });
        espera.Tag = 99;
        // The bar's maximum is the end month (March: 3); it is set to the zero-based index of the
        // month about to be computed, so the label for index 2 reads "Mês 3 de 3" while the bar
        // shows 2 of 3.
        espera.Progress->setMaximum(p.fim.month());
        espera.Progress->show();
        espera.show();
        // The months are told from the worker thread; the bar moves on this one.
        const auto aoCalcularMes = [&espera](int mes) {
            // Queued with the wait window as context, so the update runs on the interface thread.
            // Any update still pending when that window is destroyed is dropped with it.
            QMetaObject::invokeMethod(
                &espera,
                [&espera, mes] {
                    espera.Progress->setValue(mes);
                    espera.Lmens1->setText(u"Mês %1 de %2"_s.arg(mes + 1).arg(espera.Progress->maximum()));
                },
                Qt::QueuedConnection);
        };
        FbDatabase::SessaoCancelavel sessao(m_principal.Conexao);
        // Set before the nested loop starts, so the close and `done` overrides already refuse
        // while the thread runs.
        m_calculando = true;
        QEventLoop laco;
        QThread *linha = QThread::create([&] {
            try {
                // An exception cannot cross threads, so it is caught here as an `exception_ptr`
                // and rethrown on the interface thread after the join.
                calculado = m_calculo(m_principal, p, aoCalcularMes);
            } catch (...) {
                falha = std::current_exception();
            }
        });
        // The loop returns when the thread finishes; `wait` then makes sure it has fully stopped
        // before it is deleted and the captured locals go out of scope.
        connect(linha, &QThread::finished, &laco, &QEventLoop::quit);
        linha->start();
        laco.exec();
        linha->wait();
        delete linha;
        m_calculando = false;
        // Read after the join. A cancelled run returns quietly below even if the computation
        // failed because of the cancel.
        cancelado = m_principal.Conexao.cancelada();
    }
    if (cancelado)
        return;
    if (falha) {
        try {
            std::rethrow_exception(falha);
        } catch (const std::exception &erro) {
            if (OnErro)
                OnErro(this, erro);
            else
                mensagemTexto(this, QMessageBox::Critical, u"Erro"_s, QString::fromUtf8(erro.what()));
        }
        return;
    }
    if (calculado)
        mostra(*calculado);
}

void TFrmPainel::mostra(const PainelExercicio &painel)
{
    // Kept for `gravaPdf` and `gravaPlanilha`, which write exactly what is shown.
    m_painel = painel;
    ClientDataSet linhas(u"cdsPainel"_s);
    TabelaPainel::preenche(painel, linhas);

    // The selected tab is remembered so that recalculating keeps the user on the same minimum when
    // it still exists.
    const int atual = abas->currentIndex();
    abas->clear();
    qDeleteAll(m_tabelas);
    m_tabelas.clear();
    QStringList situacao;
    for (int m = 0; m < painel.minimos.size(); ++m) {
        const MinimoLegal &minimo = painel.minimos.at(m);
        auto *pagina = new QWidget;
        auto *coluna = new QVBoxLayout(pagina);
        auto *titulo = new QLabel(TabelaPainel::textoMinimo(minimo), pagina);
        titulo->setWordWrap(true);
        QTableWidget *tabela = criaTabela(pagina);
        tabela->setObjectName(u"tabela"_s + minimo.codigo);
        auto *frase = new QLabel(pagina);
        frase->setWordWrap(true);
        frase->setTextFormat(Qt::PlainText);
        coluna->addWidget(titulo);
        coluna->addWidget(tabela, 1);
        coluna->addWidget(frase);
        m_tabelas << tabela;
        abas->addTab(pagina, rotuloAba(minimo, m));
        // The sentence under each table is the last month's situation for that minimum: green when
        // reached, amber when on pace, red otherwise.
        if (!painel.meses.isEmpty() && m < painel.meses.last().minimos.size()) {
            const SituacaoMinimo &s = painel.meses.last().minimos.at(m);
            frase->setText(s.frase);
            QFont negrito = frase->font();
            negrito.setBold(true);
            frase->setFont(negrito);
            frase->setStyleSheet(s.atingido ? u"color: #1e6b1e"_s
                    : s.noRitmo             ? u"color: #8a5a00"_s
                                            : u"color: #a00000"_s);
            // Removing "&" and the first two characters leaves the bare label: "&1 MDE 25 %"
            // becomes "MDE 25 %".
            situacao << rotuloAba(minimo, m).remove(u'&').mid(2) + u": "_s + SeriePainel::situacao(s);
        }
    }
    // One row per minimum and month, in the panel's order: the same texts as the page and sheet.
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString codigo = linhas.asString(u"MINIMO"_s);
        int m = 0;
        // Rows are matched to their tab by the minimum's code; a code not among the minimums
        // leaves m equal to the count and the row is skipped.
        while (m < painel.minimos.size() && painel.minimos.at(m).codigo != codigo)
            ++m;
        if (m >= m_tabelas.size())
            continue;
        QTableWidget *tabela = m_tabelas.at(m);
        const int r = tabela->rowCount();
        tabela->insertRow(r);
        const bool parcial = linhas.value(u"PARCIAL"_s).toBool();
        const auto celula = [&](int c, const QString &texto, Qt::Alignment alinhamento) {
            auto *item = new QTableWidgetItem(texto);
            item->setTextAlignment(alinhamento | Qt::AlignVCenter);
            if (parcial) {
                item->setBackground(corParcial);
                item->setToolTip(u"Mês parcial: passa do último lançamento do diário"_s);
            }
            tabela->setItem(r, c, item);
        };
        // Each row's cells carry the grey background and explaining tooltip when the month is
        // partial.
        celula(0, linhas.asString(u"MES"_s), Qt::AlignLeft);
        int c = 1;
        for (const TabelaPainel::Coluna &coluna : TabelaPainel::kColunas) {
            const double valor = linhas.asFloat(QString::fromUtf16(coluna.campo));
            celula(c++,
                coluna.percentual ? TabelaPainel::textoPercentual(valor) : TabelaPainel::textoValor(valor),
                Qt::AlignRight);
        }
    }
    // Widths are fitted only after all rows are in, so every column fits its longest text.
    for (QTableWidget *tabela : std::as_const(m_tabelas))
        tabela->resizeColumnsToContents();
    if (atual >= 0 && atual < abas->count())
        abas->setCurrentIndex(atual);

    // With no months the date part is empty, giving "Situação em : ".
    const QString ate = painel.meses.isEmpty() ? QString() : TabelaPainel::textoMes(painel.meses.last());
    lblSituacao->setText(u"Situação em "_s + ate + u": "_s + situacao.join(u"; "_s));

    const QList<DescricaoGrafico> descricoes = GraficoPainel::graficos(painel);
    QString nota;
    // Descriptions beyond the four views are not shown; an unused view gets an empty chart and is
    // hidden.
    for (int i = 0; i < m_graficos.size(); ++i) {
        QChartView *vista = m_graficos.at(i);
        QChart *antigo = vista->chart();
        if (i < descricoes.size()) {
            vista->setChart(criaGrafico(descricoes.at(i)));
            // The note shown is that of the last description placed in a view; each later one
            // replaces the earlier.
            nota = descricoes.at(i).nota;
            vista->show();
        } else {
            vista->setChart(new QChart);
            vista->hide();
        }
        // `setChart` hands back ownership of the previous chart without deleting it, so it is
        // deleted here once replaced.
        delete antigo;
    }
    lblNota->setText(nota);
    lblNota->setVisible(!nota.isEmpty());
    btnPdf->setEnabled(true);
    btnPlanilha->setEnabled(true);
}

QString TFrmPainel::escolheArquivo(const QString &titulo, const QString &extensao, const QString &filtro)
{
    // Without a computed panel there is nothing to write; the empty name makes both callers return
    // before touching `m_painel`.
    if (!m_painel)
        return {};
    // The suggested name carries the panel's end date as day-month-year with dashes and the given
    // extension; the dialog opens it in the home folder.
    const QString sugestao
        = u"Painel do exercício - até %1.%2"_s.arg(m_painel->pedido.fim.toString(u"dd-MM-yyyy"_s), extensao);
    if (OnEscolheArquivo)
        return OnEscolheArquivo(titulo, sugestao, filtro);
    return QFileDialog::getSaveFileName(this, titulo, QDir::home().filePath(sugestao), filtro);
}

void TFrmPainel::gravaPdf()
{
    const QString arquivo = escolheArquivo(u"Gerar PDF"_s, u"pdf"_s, u"PDF (*.pdf)"_s);
    if (arquivo.isEmpty())
        return;
    // Two kinds of failure: a false return with a text, shown as a warning, and an exception,
    // passed to `OnErro` or shown as an error box.
    try {
        RelatorioPainel relatorio(m_principal, *m_painel);
        QString erro;
        if (!relatorio.gravaPdf(arquivo, &erro))
            mensagem(erro);
    } catch (const std::exception &erro) {
        if (OnErro)
            OnErro(this, erro);
        else
            mensagemTexto(this, QMessageBox::Critical, u"Erro"_s, QString::fromUtf8(erro.what()));
    }
}

void TFrmPainel::gravaPlanilha()
{
    const QString arquivo = escolheArquivo(u"Gerar planilha"_s, u"xlsx"_s, u"Planilha (*.xlsx)"_s);
    if (arquivo.isEmpty())
        return;
    QString erro;
    // Only the false return with its text is handled here; the sheet is written with the client's
    // name.
    if (!PlanilhaPainel::grava(*m_painel, m_principal.DadosDoCliente().nome, arquivo, &erro))
        mensagem(erro);
}

void TFrmPainel::mensagem(const QString &texto)
{
    if (OnMensagem) {
        OnMensagem(texto);
        return;
    }
    mensagemTexto(this, QMessageBox::Warning, u"Atenção"_s, texto);
}

void TFrmPainel::closeEvent(QCloseEvent *event)
{
    if (m_calculando) {
        // Refusing the event keeps the window open while the worker thread still uses the
        // connection and this window's members.
        event->ignore(); // the computation uses the connection: "Cancelar" of the wait window stops it
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmPainel::done(int result)
{
    // Covers the paths through `done`, such as Esc and "Fechar"'s `reject`, which would otherwise
    // end the dialog mid-computation.
    if (m_calculando)
        return;
    QDialog::done(result);
}
