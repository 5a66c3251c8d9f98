/*
 * A frameless, always-on-top wait window. The constructor builds the caption, the message, a
 * hidden progress bar and a hidden cancel button, centres the window on the primary screen and
 * registers it as the window that instance() returns. Showing it sets a busy override cursor once
 * and forces an immediate paint, because work run on the interface thread would otherwise leave it
 * blank. Hiding or destroying it restores the cursor. setCancelar decides whether the cancel
 * button appears, and a click disables the button before calling the callback.
 */
#include "TfrmAguardeVista.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Each constructor sets this, and only the destructor of that same window clears it, so a newer
// window replaces an older one and destroying the older one leaves the newer in place.
TfrmAguardeVista *g_instance = nullptr;

const QColor kMoneyGreen(192, 220, 192);

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"frmAguardeVista"_s);
    // Showing the window must not take focus from the window that started the computation.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(400, 100);
    setWindowOpacity(230.0 / 255.0);

    auto *icone = new QLabel(this);
    icone->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(40, 40));
    icone->setFixedWidth(56);
    icone->setAlignment(Qt::AlignCenter);

    lblCaption = new QLabel(u"Aguarde..."_s, this);
    lblCaption->setObjectName(u"lblCaption"_s);
    QFont negrito = lblCaption->font();
    negrito.setBold(true);
    negrito.setPixelSize(12);
    lblCaption->setFont(negrito);
    lblCaption->setAlignment(Qt::AlignCenter);

    Lmens1 = new QLabel(u"..."_s, this);
    Lmens1->setObjectName(u"Lmens1"_s);
    Lmens1->setAlignment(Qt::AlignCenter);

    Progress = new QProgressBar(this);
    Progress->setObjectName(u"Progress"_s);
    Progress->setTextVisible(false);
    Progress->setFixedHeight(10);
    // A maximum of 1 keeps the bar hidden under showEvent's rule that only a maximum above 1 shows
    // it.
    Progress->setMaximum(1);
    Progress->hide();

    btnCancelar = new QPushButton(u"Cancelar"_s, this);
    btnCancelar->setObjectName(u"btnCancelar"_s);
    btnCancelar->setAutoDefault(false);
    btnCancelar->setCursor(Qt::ArrowCursor);
    btnCancelar->hide();
    // Disabling the button first keeps a second click from calling the callback again while the
    // cancellation is under way.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        btnCancelar->setEnabled(false);
        Lmens1->setText(u"Cancelando…"_s);
        if (m_cancelar)
            m_cancelar();
    });

    auto *textos = new QVBoxLayout;
    textos->addStretch();
    textos->addWidget(lblCaption);
    textos->addWidget(Lmens1);
    textos->addStretch();

    auto *linha = new QHBoxLayout;
    linha->addWidget(icone);
    linha->addLayout(textos, 1);
    linha->addSpacing(56);
    linha->addWidget(btnCancelar, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->addLayout(linha, 1);
    layout->addWidget(Progress);

    // The window is centred on the available area of the primary screen; without a screen it keeps
    // its default position.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    g_instance = this;
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    // If the window is destroyed while still shown, this keeps the busy cursor from outliving it.
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
    // The shared pointer is cleared only if no newer window has taken it.
    if (g_instance == this)
        g_instance = nullptr;
}

void TfrmAguardeVista::setCancelar(std::function<void()> cancelar)
{
    m_cancelar = std::move(cancelar);
    btnCancelar->setEnabled(true);
    // An empty function hides the button; a new function re-enables it after an earlier click
    // disabled it.
    btnCancelar->setVisible(bool(m_cancelar));
}

TfrmAguardeVista *TfrmAguardeVista::instance()
{
    return g_instance;
}

void TfrmAguardeVista::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag keeps repeated shows from stacking override cursors, since each one needs its own
    // restore.
    if (!m_cursorSet) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_cursorSet = true;
    }
    // With Tag 99 the bar appears only once the caller has set a maximum above 1: the default 1
    // keeps it hidden, and 10 shows it. Any other Tag always hides it.
    if (Tag == 99) {
        Progress->setVisible(Progress->maximum() > 1);
        lblCaption->setText(u"Aguarde..."_s);
    } else {
        Progress->hide();
    }
    // The computation that follows keeps the event loop busy: paint now or never.
    repaint();
    // User input is excluded, so clicks made during this paint are not processed here.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAguardeVista::hideEvent(QHideEvent *event)
{
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    QWidget::hideEvent(event);
}

void TfrmAguardeVista::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The background is a vertical gradient from a lighter to a darker shade of the green. The
    // 2-pixel teal border is inset by one pixel so the pen is not clipped.
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, kMoneyGreen.lighter(112));
    fundo.setColorAt(1, kMoneyGreen.darker(108));
    painter.fillRect(rect(), fundo);
    painter.setPen(QPen(QColor(0, 128, 127), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
