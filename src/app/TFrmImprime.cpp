#include "TFrmImprime.h"

#include "AbreAjuda.h"
#include "DefinicaoQuadro.h"
#include "ErrorDisplay.h"
#include "IniFile.h"
#include "MensagemTexto.h"
#include "TFrmLote.h"
#include "TFrmPainel.h"
#include "TFrmQuadro.h"
#include "Tdm.h"
#include "conferencia/Conferencia.h"
#include "funcoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// This custom role on column 0 holds each row's statement number. Lookups and comparisons read it
// from here, never from the displayed text.
constexpr int kStatementRole = Qt::UserRole + 1;

// The statements and the period check below them go into a batch.
bool emitivel(const QTreeWidgetItem &item)
{
    // The number comes from the custom role, so a row with no definition that is not the period
    // check is never batched.
    const QString numero = item.data(0, kStatementRole).toString();
    return DefinicaoQuadro::find(numero) != nullptr || numero == Conferencia::kNumero;
}

bool janelaAberta(const QString &nome)
{
    // Matches top-level widgets by object name. A statement whose window is already shown is not
    // opened a second time.
    const QWidgetList janelas = QApplication::topLevelWidgets();
    return std::any_of(janelas.cbegin(), janelas.cend(),
        [&nome](const QWidget *janela) { return janela->objectName() == nome; });
}

QIcon iconeAjuda()
{
    // The help icon is drawn at run time: a teal disc with a bold white question mark on a
    // 48-pixel transparent canvas, shown at 24 pixels in the button.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 123, 123));
    painter.drawEllipse(QRectF(2, 2, 44, 44));
    QFont fonte(u"Tahoma"_s);
    fonte.setBold(true);
    fonte.setPixelSize(32);
    painter.setFont(fonte);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, u"?"_s);
    return QIcon(pixmap);
}

} // namespace

TFrmImprime::TFrmImprime(Tdm &modulo, QWidget *parent)
    : QWidget(parent)
    , m_modulo(modulo)
{
    setObjectName(u"FrmImprime"_s);
    setWindowTitle(u"Relação de Quadros do Ensino"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(701, 421);

    // The period windows reach the program's help and error display through these.
    TFrmQuadro::setServicos({ &AbreAjuda, &showError, true });

    try {
        // The spreadsheet address comes from the program's ini file, trimmed. Any failure leaves
        // it empty, which only hides the link label.
        m_endereco = IniFile(ArquivoIni()).readString(u"ENSINOMERUVA"_s, u"URL_PLANILHA"_s).trimmed();
    } catch (const std::exception &) {
        m_endereco.clear(); // the link is no reason to keep the list closed
    }

    // These must run after m_endereco is read, because the label's text and visibility depend on
    // it. They must also run before the layout, which places the widgets they create.
    buildList();
    buildBottomBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ListView1, 1);
    auto *barra = new QFrame(this);
    barra->setObjectName(u"PRodape"_s);
    barra->setFixedHeight(48);
    barra->setStyleSheet(
        u"QFrame#PRodape { background: rgb(236,240,240); border-top: 1px solid rgb(0,123,123); }"_s);
    auto *rodape = new QHBoxLayout(barra);
    rodape->setContentsMargins(8, 0, 12, 0);
    rodape->addWidget(spHelp);
    rodape->addSpacing(12);
    rodape->addWidget(RzURLLabel1);
    rodape->addStretch();
    rodape->addWidget(BtnPainel);
    rodape->addSpacing(12);
    rodape->addWidget(cbTodos);
    rodape->addWidget(BtnEmitirSelecionados);
    layout->addWidget(barra);
}

void TFrmImprime::buildList()
{
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setColumnCount(4);
    ListView1->setHeaderLabels({ u"Nº"_s, u"QUADRO"_s, u"DEMONSTRATIVO"_s, u"EMITIR"_s });
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setCursor(Qt::PointingHandCursor);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setStyleSheet(
        u"QTreeWidget { background: white; }"
        "QTreeWidget::item { height: 24px; }"
        "QTreeWidget::item:selected:!active { background: rgb(0,120,215); color: white; }"_s);
    QFont fonte(u"Bookman Old Style"_s, 9);
    fonte.setStyleHint(QFont::Serif);
    ListView1->setFont(fonte);

    const QIcon icone = style()->standardIcon(QStyle::SP_FileIcon);
    // posicao numbers the rows from 01. After the loop it holds the number of definitions, so with
    // ten definitions the rows read 01 to 10 and the check row reads 11.
    int posicao = 0;
    for (const DefinicaoQuadro &quadro : DefinicaoQuadro::todas()) {
        ++posicao;
        auto *item = new QTreeWidgetItem(
            ListView1, { u"%1"_s.arg(posicao, 2, 10, QLatin1Char('0')), quadro.caption, quadro.titulo });
        item->setIcon(0, icone);
        // The number is kept in the role for later lookups by emitivel, ListView1Click and the
        // batch button.
        item->setData(0, kStatementRole, quadro.numero);
        // Ticked by the program only: a tick records that the window was opened.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(0, Qt::Unchecked);
        // Setting an initial state makes the box appear in both the number column and the batch
        // column.
        item->setCheckState(kColunaEmitir, Qt::Unchecked);
    }
    // The period check closes the list: it reads every statement above it, and being none, it
    // leaves the statement column empty.
    auto *conferencia = new QTreeWidgetItem(ListView1,
        { u"%1"_s.arg(posicao + 1, 2, 10, QLatin1Char('0')), QString(), u"CONFERÊNCIA DO PERÍODO"_s });
    conferencia->setIcon(0, icone);
    conferencia->setData(0, kStatementRole, Conferencia::kNumero);
    conferencia->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    conferencia->setCheckState(0, Qt::Unchecked);
    conferencia->setCheckState(kColunaEmitir, Qt::Unchecked);
    // The check box and the icon share the first column with the number.
    ListView1->setColumnWidth(0, 60 + 32);
    ListView1->setColumnWidth(1, 90);
    ListView1->setColumnWidth(2, 440);
    ListView1->setColumnWidth(kColunaEmitir, 70);
    // A click on the last column ticks the statement for the batch instead of opening it.
    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int coluna) {
        // Any other column opens the statement, exactly as the keyboard shortcuts below do.
        if (coluna != kColunaEmitir) {
            ListView1Click();
            return;
        }
        // Rows that cannot go into a batch ignore clicks in the last column.
        if (!emitivel(*item))
            return;
        item->setCheckState(
            kColunaEmitir, item->checkState(kColunaEmitir) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    // From the keyboard a statement opens as a click opens it.
    for (const int tecla : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space })
        connect(new QShortcut(QKeySequence(tecla), ListView1, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, &TFrmImprime::ListView1Click);
}

void TFrmImprime::buildBottomBar()
{
    cbTodos = new QCheckBox(u"Todos"_s, this);
    cbTodos->setObjectName(u"cbTodos"_s);
    // The clicked signal fires only on user clicks. The box's new state is copied to every
    // batchable row, and other rows are left alone.
    connect(cbTodos, &QCheckBox::clicked, this, [this](bool todos) {
        for (int row = 0; row < ListView1->topLevelItemCount(); ++row) {
            QTreeWidgetItem *item = ListView1->topLevelItem(row);
            if (emitivel(*item))
                item->setCheckState(kColunaEmitir, todos ? Qt::Checked : Qt::Unchecked);
        }
    });
    BtnEmitirSelecionados = new QPushButton(u"Emitir selecionados"_s, this);
    BtnEmitirSelecionados->setObjectName(u"BtnEmitirSelecionados"_s);
    connect(BtnEmitirSelecionados, &QPushButton::clicked, this, &TFrmImprime::BtnEmitirSelecionadosClick);
    BtnPainel = new QPushButton(u"Painel do e&xercício"_s, this);
    BtnPainel->setObjectName(u"BtnPainel"_s);
    connect(BtnPainel, &QPushButton::clicked, this, &TFrmImprime::BtnPainelClick);

    spHelp = new QToolButton(this);
    spHelp->setObjectName(u"spHelp"_s);
    spHelp->setAutoRaise(true);
    spHelp->setIcon(iconeAjuda());
    spHelp->setIconSize(QSize(24, 24));
    spHelp->setToolTip(u"Ajuda"_s);
    spHelp->setCursor(Qt::PointingHandCursor);
    connect(spHelp, &QToolButton::clicked, this, &TFrmImprime::spHelpClick);

    RzURLLabel1 = new QLabel(this);
    RzURLLabel1->setObjectName(u"RzURLLabel1"_s);
    // The address is HTML-escaped before it goes into the href, so quotes or ampersands in the ini
    // value cannot break the markup.
    RzURLLabel1->setText(u"<a href=\"%1\" style=\"color: #0000ff;\">Clique aqui para fazer download da "
                         u"Planilha disponibilizada no site da "
                         "MERUVA [Demonstrativo do Ensino - 2019]</a>"_s.arg(m_endereco.toHtmlEscaped()));
    QFont fonte(u"Tahoma"_s, 9);
    RzURLLabel1->setFont(fonte);
    RzURLLabel1->setCursor(Qt::PointingHandCursor);
    RzURLLabel1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The activated link is handed to the desktop's URL handler.
    connect(RzURLLabel1, &QLabel::linkActivated, this,
        [](const QString &endereco) { QDesktopServices::openUrl(QUrl(endereco)); });
    // Without an address configured there is nowhere to send the user.
    RzURLLabel1->setVisible(!m_endereco.isEmpty());
}

void TFrmImprime::ListView1Click()
{
    QTreeWidgetItem *item = ListView1->currentItem();
    // The current item may be unselected, or there may be none at all; in both cases nothing
    // opens.
    if (item == nullptr || !item->isSelected())
        return;
    // The tick records the attempt: it is set even when the window then turns out to be already
    // open or unknown.
    item->setCheckState(0, Qt::Checked);

    const QString numero = item->data(0, kStatementRole).toString();
    std::optional<QuadroJanela> conferencia;
    // The period check's window definition is built from the module on each click, while
    // statements use the static lookup. The optional keeps that definition alive while the pointer
    // below is in use.
    if (numero == Conferencia::kNumero)
        conferencia = Conferencia::definicao(m_modulo);
    const QuadroJanela *janela = conferencia ? &*conferencia : QuadroJanela::find(numero);
    if (janela == nullptr || janelaAberta(janela->nomeObjeto))
        return;
    // The unique_ptr owns the dialog and deletes it once the modal exec returns.
    std::unique_ptr<TFrmQuadro> quadro(new TFrmQuadro(*janela, m_modulo));
    executa(quadro.get());
}

void TFrmImprime::executa(TFrmQuadro *janela)
{
    // Runs the window modally; the call blocks until it closes.
    janela->exec();
}

void TFrmImprime::BtnEmitirSelecionadosClick()
{
    QList<const DefinicaoQuadro *> quadros;
    bool conferencia = false;
    for (int row = 0; row < ListView1->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = ListView1->topLevelItem(row);
        // Only batchable rows whose last column is ticked are collected, in list order.
        if (!emitivel(*item) || item->checkState(kColunaEmitir) != Qt::Checked)
            continue;
        const QString numero = item->data(0, kStatementRole).toString();
        if (numero == Conferencia::kNumero)
            conferencia = true;
        else
            quadros << DefinicaoQuadro::find(numero);
    }
    // With nothing ticked there is no batch to build, so the user is told where to tick instead.
    if (quadros.isEmpty() && !conferencia) {
        mensagemTexto(this, QMessageBox::Information, u"Atenção"_s,
            u"Marque na coluna EMITIR os quadros a emitir (ou \"Todos\")."_s);
        return;
    }
    try {
        // Errors thrown while building or running the batch window are caught below, so the list
        // window stays open.
        std::unique_ptr<TFrmLote> janela(new TFrmLote(m_modulo, quadros, conferencia, this));
        executaLote(janela.get());
    } catch (const std::exception &error) {
        showError(this, error);
    }
}

void TFrmImprime::executaLote(TFrmLote *janela)
{
    janela->exec();
}

void TFrmImprime::BtnPainelClick()
{
    try {
        // The panel window lives on the stack and is destroyed when this handler returns. Its
        // errors reach showError as well.
        TFrmPainel janela(m_modulo, this);
        executaPainel(&janela);
    } catch (const std::exception &error) {
        showError(this, error);
    }
}

void TFrmImprime::executaPainel(TFrmPainel *janela)
{
    janela->exec();
}

void TFrmImprime::spHelpClick()
{
    // helpPageFor strips the "::/" prefix before looking for the page.
    AbreAjuda(u"::/kolv8.htm"_s);
}
