/*
 * Builds the account query window: a filter bar of line edits and two date edits, a read-only grid
 * backed by ConsultaContasModel, a bold total label and a record-count line. "Pesquisa" gathers
 * the filter fields into a ConsultaContasSql::Filtro, and monta turns it into SQL with parameters
 * or into a refusal naming a field. The SQL runs on the window's own SqlClientDataSet, whose rows
 * are loaded into the model before the columns are refitted and the model's soma() is shown as
 * currency. The filter widgets are kept in m_filtros in creation order, which the tab order and
 * the key handling both use. Export writes the current dataset to a spreadsheet.
 */
#include "TFrmConsultaContas.h"

#include "ConsultaContasModel.h"
#include "ConsultaContasPlanilha.h"
#include "ConsultaContasSql.h"
#include "EnsinoError.h"
#include "MensagemTexto.h"
#include "SqlClientDataSet.h"
#include "TEvDateEdit.h"
#include "Tdm.h"
#include "TfrmAguardeVista.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Campos and Titulos pair up index by index: the model's columns in this order, each with the
// header caption at the same position; Larguras below follows the same indexes.
const QStringList Campos { u"BALCO"_s, u"DATAE"_s, u"FUNCAO"_s, u"SUBFUNCAO"_s, u"FONGRUPO"_s, u"VINGRUPO"_s,
    u"VINCODIGO"_s, u"CATEC"_s, u"NOME"_s, u"EMPENHADO"_s };
const QStringList Titulos { u"Conta"_s, u"Data"_s, u"Função"_s, u"Subfunção"_s, u"Fonte"_s, u"Vin. Grupo"_s,
    u"Vin. Código"_s, u"Categoria"_s, u"Nome da Categoria"_s, u"Empenhado"_s };
// Least column widths in the grid; 0 keeps the grid's default. Columns grow to their contents.
const int Larguras[] { 63, 68, 48, 68, 0, 59, 0, 72, 208, 79 };
// The name takes whatever room the window has beyond the other columns.
constexpr int ColunaNome = 8;

// Makes a filter-bar label. azul paints the text blue, and it is used on the captions of the two
// "até" ranges, Data and SubFunção.
QLabel *rotulo(const QString &texto, QWidget *parent, bool azul = false)
{
    auto *label = new QLabel(texto, parent);
    if (azul) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(palette);
    }
    return label;
}

} // namespace

TFrmConsultaContas::TFrmConsultaContas(Tdm &module, QWidget *parent)
    : QDialog(parent)
    , m_module(&module)
{
    // The query dataset belongs to the window and runs on the module's connection; both the search
    // and the export read from it.
    m_cdsConsulta = std::make_unique<SqlClientDataSet>(m_module->Conexao, u"cdsConsulta"_s);

    setObjectName(u"FrmConsultaContas"_s);
    setWindowTitle(u"Consulta Contas do Plano de Contas"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(909, 439);

    // buildFilterBar fills m_filtros and creates BitBtn1, and the tab order set at the end of the
    // constructor needs both.
    QWidget *bar = buildFilterBar();

    // The model is built with the field list and the field it adds up; ajustaColunas runs while it
    // is still empty, so the least widths from Larguras apply before any search.
    m_model = new ConsultaContasModel(Campos, u"EMPENHADO"_s, this);
    m_model->setTitulos(Titulos);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_model);
    QFont gridFont = DBGrid1->font();
    gridFont.setPointSize(8); // the column widths are meant for a small grid font
    DBGrid1->setFont(gridFont);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The row height follows the 8-point font plus a 4-pixel margin, so it has to be set after
    // setFont.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 4);
    ajustaColunas();

    m_total = new QLabel(this);
    m_total->setObjectName(u"lbTotal"_s);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = m_total->font();
    font.setPointSize(10);
    font.setBold(true);
    m_total->setFont(font);
    QPalette palette = m_total->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    m_total->setPalette(palette);

    StatusBar1 = new QLabel(u" Registros Encontrados"_s, this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    StatusBar1->setFrameShadow(QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(m_total);
    layout->addWidget(StatusBar1);

    // Each filter widget sends its events through eventFilter. The tab order then follows creation
    // order through m_filtros, then Pesquisa, then the grid. last() needs a non-empty list, and
    // buildFilterBar always adds ten widgets.
    for (QWidget *filtro : std::as_const(m_filtros))
        filtro->installEventFilter(this);
    for (qsizetype i = 1; i < m_filtros.size(); ++i)
        setTabOrder(m_filtros.at(i - 1), m_filtros.at(i));
    setTabOrder(m_filtros.last(), BitBtn1);
    setTabOrder(BitBtn1, DBGrid1);
}

TFrmConsultaContas::~TFrmConsultaContas() = default;

QWidget *TFrmConsultaContas::buildFilterBar()
{
    auto *bar = new QWidget(this);
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);

    // Each filter edit has a fixed width, takes at most 100 characters and is appended to
    // m_filtros, so the creation order below is also the tab order.
    const auto edit = [&](const QString &name, int width) {
        auto *e = new QLineEdit(bar);
        e->setObjectName(name);
        e->setFixedWidth(width);
        e->setMaxLength(100);
        m_filtros << e;
        return e;
    };
    const auto date = [&](const QString &name) {
        auto *e = new TEvDateEdit(bar);
        e->setObjectName(name);
        e->setShowButton(true);
        e->setFixedWidth(96);
        m_filtros << e;
        return e;
    };
    // Puts two controls in one grid cell with "até" between them, for the date range and the
    // sub-function range.
    const auto dupla = [&](QWidget *a, QWidget *b) {
        auto *box = new QWidget(bar);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(a);
        row->addWidget(rotulo(u"até"_s, box));
        row->addWidget(b);
        return box;
    };

    edConta = edit(u"edConta"_s, 90);
    edCatec = edit(u"edCatec"_s, 90);
    evDtINI = date(u"evDtINI"_s);
    EvDtFIM = date(u"EvDtFIM"_s);
    edFuncao = edit(u"edFuncao"_s, 40);
    edSub1 = edit(u"edSub1"_s, 40);
    edSub2 = edit(u"edSub2"_s, 40);
    edFon = edit(u"edFon"_s, 50);
    edVinGrupo = edit(u"edVinGrupo"_s, 50);
    edVinGodigo = edit(u"edVinGodigo"_s, 50);

    BitBtn1 = new QPushButton(u"Pesquisa"_s, bar);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmConsultaContas::BitBtn1Click);

    // Each pair becomes one grid column, with the caption in row 0 and the control in row 1. After
    // the loop column is 8, so the two buttons take columns 8 and 9, and column 10 stretches to
    // keep the bar to the left.
    const QList<std::pair<QLabel *, QWidget *>> colunas {
        { rotulo(u"Conta (Balco)"_s, bar), edConta },
        { rotulo(u"Categoria (Catec)"_s, bar), edCatec },
        { rotulo(u"Data"_s, bar, true), dupla(evDtINI, EvDtFIM) },
        { rotulo(u"Função"_s, bar), edFuncao },
        { rotulo(u"SubFunção"_s, bar, true), dupla(edSub1, edSub2) },
        { rotulo(u"FonGrupo"_s, bar), edFon },
        { rotulo(u"VinGrupo"_s, bar), edVinGrupo },
        { rotulo(u"VinGódigo"_s, bar), edVinGodigo },
    };
    int column = 0;
    for (const auto &[label, control] : colunas) {
        grid->addWidget(label, 0, column);
        grid->addWidget(control, 1, column);
        ++column;
    }
    grid->addWidget(BitBtn1, 1, column);
    btnPlanilha = new QPushButton(u"Exportar planilha"_s, bar);
    btnPlanilha->setObjectName(u"btnPlanilha"_s);
    btnPlanilha->setAutoDefault(false);
    // A cancelled file dialog returns an empty name and nothing is written. A failed export shows
    // its error text under "Erro", which mostraMensagem shows as a critical box.
    connect(btnPlanilha, &QPushButton::clicked, this, [this] {
        const QString arquivo = QFileDialog::getSaveFileName(
            this, u"Exportar planilha"_s, u"Consulta Contas.xlsx"_s, u"Planilha (*.xlsx)"_s);
        QString erro;
        if (!arquivo.isEmpty() && !ConsultaContasPlanilha::exporta(*m_cdsConsulta, arquivo, &erro))
            mostraMensagem(u"Erro"_s, erro);
    });
    grid->addWidget(btnPlanilha, 1, column + 1);
    grid->setColumnStretch(column + 2, 1);
    return bar;
}

// Every column except the name is fitted to its contents and then widened to at least its Larguras
// value: column 0 with 40 pixels of contents ends at 63, and with 90 it stays 90. An entry of 0
// keeps the fitted width. The header's least section size is capped at the name's 208, and the
// name column stretches into whatever room is left.
void TFrmConsultaContas::ajustaColunas()
{
    QHeaderView *header = DBGrid1->horizontalHeader();
    for (int i = 0; i < int(std::size(Larguras)); ++i) {
        if (i == ColunaNome)
            continue;
        DBGrid1->resizeColumnToContents(i);
        DBGrid1->setColumnWidth(i, std::max(Larguras[i], DBGrid1->columnWidth(i)));
    }
    header->setMinimumSectionSize(std::min(header->minimumSectionSize(), Larguras[ColunaNome]));
    header->setSectionResizeMode(ColunaNome, QHeaderView::Stretch);
}

void TFrmConsultaContas::executa(Tdm &module, QWidget *parent)
{
    // The window lives on the stack, so exec blocks until it closes, and the window and its
    // dataset are freed when this returns.
    TFrmConsultaContas window(module, parent);
    window.exec();
}

QString TFrmConsultaContas::totalText() const
{
    return m_total->text();
}

QString TFrmConsultaContas::statusText() const
{
    return StatusBar1->text();
}

void TFrmConsultaContas::BitBtn1Click()
{
    ConsultaContasSql::Filtro filtro;
    filtro.conta = edConta->text();
    filtro.catec = edCatec->text();
    // The date range is set only when both dates are filled. With one date missing, neither date
    // goes into the filter.
    if (!evDtINI->DateEmpty() && !EvDtFIM->DateEmpty()) {
        filtro.dataIni = evDtINI->date();
        filtro.dataFim = EvDtFIM->date();
    }
    filtro.funcao = edFuncao->text();
    filtro.sub1 = edSub1->text();
    filtro.sub2 = edSub2->text();
    filtro.fon = edFon->text();
    filtro.vinGrupo = edVinGrupo->text();
    filtro.vinCodigo = edVinGodigo->text();

    // When monta refuses, consulta.recusado names the field at fault. Focus goes to edFuncao or
    // edSub1, or to edSub2 for any other value, with its text selected for retyping.
    const ConsultaContasSql::Consulta consulta = ConsultaContasSql::monta(filtro);
    if (!consulta.ok()) {
        mostraMensagem(u"Atenção"_s, consulta.erro);
        QLineEdit *campo = consulta.recusado == ConsultaContasSql::Campo::Funcao ? edFuncao
            : consulta.recusado == ConsultaContasSql::Campo::Sub1                ? edSub1
                                                                                 : edSub2;
        campo->setFocus();
        campo->selectAll();
        return;
    }

    // falha is declared outside the block so its message can be shown after the block's end has
    // destroyed the wait window.
    QString falha;
    {
        // The wait window stays until the query has run, whatever happens to it.
        auto espera = std::make_unique<TfrmAguardeVista>(this);
        espera->Lmens1->setText(u"Consultando os lançamentos..."_s);
        espera->show();
        // The grid empties first: after a failed query it stays empty.
        m_cdsConsulta->close();
        m_model->limpa();
        m_total->clear();
        // The parameters are cleared before the new SQL is set, so no value from an earlier search
        // carries over.
        m_cdsConsulta->clearParams();
        m_cdsConsulta->setCommandText(consulta.sql);
        for (auto it = consulta.params.cbegin(); it != consulta.params.cend(); ++it)
            m_cdsConsulta->setParam(it.key(), it.value());
        // An EnsinoError gives its message(), and any other std::exception gives what() decoded
        // from the local 8-bit encoding. Other exception types are not caught here.
        try {
            m_cdsConsulta->open();
        } catch (const EnsinoError &error) {
            falha = error.message();
        } catch (const std::exception &error) {
            falha = QString::fromLocal8Bit(error.what());
        }
    }
    // Success is judged by the dataset being active, not by whether a catch ran. If open leaves it
    // inactive without throwing, falha is empty and the box has no text.
    if (!m_cdsConsulta->active()) {
        mostraMensagem(u"Erro"_s, falha);
        return;
    }
    // The model is loaded from the dataset first, then the columns are refitted to the new
    // contents. The status line for 12 records reads "  12  Registros Encontrados...".
    m_model->carrega(*m_cdsConsulta);
    ajustaColunas();
    m_cdsConsulta->first();
    m_total->setText(ConsultaContasModel::textoMoeda(m_model->soma()));
    StatusBar1->setText(
        u"  "_s + QString::number(m_cdsConsulta->recordCount()) + u"  Registros Encontrados..."_s);
    DBGrid1->setFocus();
}

// Return, Enter and Down move to the next child and Up to the previous one; returning true
// consumes the key. A focus-out from edSub1 is not consumed and still reaches the base class.
bool TFrmConsultaContas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            // Enter moves on like Tab, and never reaches a default button or beeps.
            focusNextChild();
            return true;
        case Qt::Key_Up:
            focusPreviousChild();
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut && watched == edSub1) {
        edSub1Exit();
    }
    return QDialog::eventFilter(watched, event);
}

// Turns a single sub-function into a one-value range: leaving edSub1 while edSub2 is empty copies
// it, so 122 becomes 122 até 122. An edSub2 that is already filled is left alone.
void TFrmConsultaContas::edSub1Exit()
{
    if (edSub2->text().isEmpty())
        edSub2->setText(edSub1->text());
}

// The title picks the icon: exactly "Atenção" gives a warning box, and any other title a critical
// one.
void TFrmConsultaContas::mostraMensagem(const QString &titulo, const QString &texto)
{
    if (titulo == u"Atenção")
        mensagemTexto(this, QMessageBox::Warning, titulo, texto);
    else
        mensagemTexto(this, QMessageBox::Critical, titulo, texto);
}
