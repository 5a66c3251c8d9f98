/*
 * Builds the main window and runs what its banner, side button and menu start. The constructor
 * lays out banner, side panel, MDI area, status bar and an empty menu; setWindowFactories then
 * supplies the windows other code provides and rebuilds the menu from them. The first show fills
 * the title and status bar. "Demonstrativos" may first run the bank-account completion, then swaps
 * the active child for a fresh statement list. The close button closes the active child first and
 * the main window only when no visible child is left.
 */
#include "TFrmPrincipalEnsino.h"

#include "AcertaContasBancaria.h"
#include "ErrorDisplay.h"
#include "TEvFocusColor.h"
#include "Tdm.h"
#include "VersaoExe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor BannerColour(0, 123, 123);
const QColor GroupBorderColour(0, 127, 127);
// One width per status panel, in order, so the array must keep StatusPanelCount entries.
constexpr int StatusPanelWidths[TFrmPrincipalEnsino::StatusPanelCount] = { 127, 300, 150, 120, 50 };

// Gives "#rrggbb", the form Qt style sheets accept, so the side panel matches the banner's palette
// colour.
QString colourCss(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

TFrmPrincipalEnsino::TFrmPrincipalEnsino(QStringList arguments, Tdm *modulo, QWidget *parent)
    : QMainWindow(parent)
    , m_arguments(std::move(arguments))
    , m_modulo(modulo)
{
    setObjectName(u"FrmPrincipalEnsino"_s);
    setWindowTitle(u"Módulo de Ensino - {PCASP}"_s);
    resize(908, 536);

    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // buildBanner and buildLeftPanel create PBase and PMenu, so each must run before its frame is
    // added to a layout.
    buildBanner();
    outer->addWidget(PBase);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    buildLeftPanel();
    body->addWidget(PMenu);
    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setObjectName(u"mdiArea"_s);
    body->addWidget(m_mdiArea, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    buildStatusBar();
    // The factories are still empty here, so this first pass adds no menu entries;
    // setWindowFactories fills the menu later.
    buildMenu();

    EvFocusColor1 = new TEvFocusColor(this);
    EvFocusColor1->setColor(QColor::fromRgb(clMoneyGreen));
    EvFocusColor1->setChangeFont(false);
}

void TFrmPrincipalEnsino::buildBanner()
{
    PBase = new QFrame(this);
    PBase->setObjectName(u"PBase"_s);
    PBase->setFixedHeight(68);
    PBase->setAutoFillBackground(true);
    QPalette palette = PBase->palette();
    palette.setColor(QPalette::Window, BannerColour);
    PBase->setPalette(palette);

    auto *layout = new QHBoxLayout(PBase);
    layout->setContentsMargins(12, 0, 8, 0);
    auto *Image1 = new QLabel(PBase);
    Image1->setObjectName(u"Image1"_s);
    Image1->setText(u"<span style='font-size:20pt; font-weight:bold; color:white'>Módulo de Ensino</span>"
                    u"<br><span style='font-size:9pt; color:#d8f0f0'>Demonstrativos da Educação — "
                    u"Plano de Contas MERUVA (PCASP)</span>"_s);
    layout->addWidget(Image1, 1);
    auto *Image2 = new QLabel(PBase);
    Image2->setObjectName(u"Image2"_s);
    Image2->setFixedWidth(74);
    layout->addWidget(Image2);

    SpeedButton1 = new QToolButton(PBase);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    SpeedButton1->setIconSize(QSize(32, 32));
    SpeedButton1->setToolTip(u"Fechar"_s);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipalEnsino::SpeedButton1Click);
    layout->addWidget(SpeedButton1);
}

void TFrmPrincipalEnsino::buildLeftPanel()
{
    PMenu = new QFrame(this);
    PMenu->setObjectName(u"PMenu"_s);
    PMenu->setFixedWidth(127);
    PMenu->setStyleSheet(u"QFrame#PMenu { background: %1; border: 4px solid %2; }"_s.arg(
        colourCss(BannerColour), colourCss(GroupBorderColour)));
    auto *layout = new QVBoxLayout(PMenu);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);

    auto *caption = new QLabel(u"Ensino"_s, PMenu);
    caption->setObjectName(u"RzGroupBar1Caption"_s);
    caption->setStyleSheet(u"background: white; color: black; font: bold 8pt 'Tahoma'; padding: 4px;"_s);
    layout->addWidget(caption);

    SpeedButton9 = new QToolButton(PMenu);
    SpeedButton9->setObjectName(u"SpeedButton9"_s);
    SpeedButton9->setText(u"&Demonstrativos"_s);
    SpeedButton9->setFixedSize(113, 88);
    SpeedButton9->setAutoRaise(true);
    SpeedButton9->setCursor(Qt::PointingHandCursor);
    SpeedButton9->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButton9->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SpeedButton9->setIconSize(QSize(40, 40));
    SpeedButton9->setStyleSheet(
        u"QToolButton { color: white; font: bold 8pt 'Tahoma'; border: none; }"
        u"QToolButton:hover { background: rgba(255, 255, 255, 40); border-radius: 4px; }"
        u"QToolButton:pressed { background: rgba(0, 0, 0, 40); }"_s);
    connect(SpeedButton9, &QToolButton::clicked, this, &TFrmPrincipalEnsino::SpeedButton9Click);
    layout->addSpacing(6);
    layout->addWidget(SpeedButton9, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void TFrmPrincipalEnsino::buildStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(u"StatusBar1"_s);
    bar->setSizeGripEnabled(false);
    // Each panel gets its width from StatusPanelWidths by index; panels 0 and 3 are centred, the
    // rest left-aligned.
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto *panel = new QLabel(bar);
        panel->setTextFormat(
            Qt::PlainText); // client and user names come from the database and the command line
        panel->setFixedWidth(StatusPanelWidths[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i == 0 || i == 3)
            panel->setAlignment(Qt::AlignCenter);
        bar->addWidget(panel);
        m_statusPanels[i] = panel;
    }
    // Panel 4 is the only one given fixed text; panels 1 to 3 are filled by FormShow.
    m_statusPanels[4]->setText(u"Tavrel"_s);
    setStatusBar(bar);
}

void TFrmPrincipalEnsino::buildMenu()
{
    QMenuBar *bar = menuBar();
    // buildMenu runs again from setWindowFactories, and without this clear every call would add
    // the entries a second time.
    bar->clear();
    bar->setObjectName(u"MainMenu1"_s);
    // An entry shows only when its window is there to open; the object names are the menu's own.
    const auto entrada = [this](QWidget *menu, const QString &texto, const QString &nome,
                             std::function<void()> WindowFactories::*abre) {
        // The pointer to member picks the factory; an empty one adds nothing, so the entry cannot
        // be triggered without a window to open.
        if (!(m_factories.*abre))
            return;
        QAction *item = new QAction(texto, menu);
        menu->addAction(item);
        item->setObjectName(nome);
        // The slot reads m_factories when triggered, not when the entry is built, so it always
        // calls the factory currently stored.
        connect(item, &QAction::triggered, this, [this, abre] { (m_factories.*abre)(); });
    };
    // The settings menu is created only if at least one of its two entries will appear, so an
    // empty submenu never shows.
    if (m_factories.quadro2Parameters || m_factories.signatures) {
        QMenu *settings = bar->addMenu(u"     &Configurações e Parâmetros    "_s);
        entrada(settings, u"     Configuração para o &Quadro 2    "_s, u"ConfiguraoparaoQuadro21"_s,
            &WindowFactories::quadro2Parameters);
        entrada(
            settings, u"     Configurar &Assinaturas"_s, u"AcDefineAssina"_s, &WindowFactories::signatures);
    }
    entrada(bar, u"  C&onsulta   "_s, u"ConsultaparaConferencia1"_s, &WindowFactories::accountConsultation);
    entrada(bar, u"  &Painel do exercício   "_s, u"PainelExercicio1"_s, &WindowFactories::exercisePanel);
}

void TFrmPrincipalEnsino::setWindowFactories(WindowFactories factories)
{
    m_factories = std::move(factories);
    buildMenu();
}

QString TFrmPrincipalEnsino::statusPanelText(int panel) const
{
    // No range check: panel must lie in 0 to StatusPanelCount - 1.
    return m_statusPanels[panel]->text();
}

void TFrmPrincipalEnsino::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow runs on the first show only; showing the window again later does not redo the title
    // or status bar.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmPrincipalEnsino::FormShow()
{
    // The title shows the last modification time of the executable of this name in the application
    // folder, when that file exists.
    const QFileInfo marker(QDir(QCoreApplication::applicationDirPath()).filePath(u"EnsinoMeruva2015.exe"_s));
    if (marker.exists()) {
        // Brazilian date and time whatever the machine's locale.
        const QDateTime stamp = marker.lastModified();
        setWindowTitle(u"Módulo de Ensino - {PCASP} - Atualizado dia "_s
            + stamp.toString(u"dd/MM/yyyy HH:mm:ss"_s) + u" - Versão : "_s + VersaoExe());
    } else {
        setWindowTitle(u"Módulo de Ensino - {PCASP}"_s);
    }

    QString clientName;
    if (m_modulo) {
        try {
            clientName = m_modulo->DadosDoCliente().nome;
        } catch (const std::exception &error) {
            // The window still opens; the panels that need the client record stay empty.
            showError(this, error);
        }
    }
    // Set even when empty, so a failed or missing database leaves panel 1 blank rather than stale.
    m_statusPanels[1]->setText(clientName);
    // QStringList::value gives an empty string when there are fewer than four arguments, so
    // "Usuário: " then has no name after it.
    m_statusPanels[2]->setText(u"Usuário: "_s + m_arguments.value(3));
    m_statusPanels[3]->setText(u"Versão: "_s + VersaoExe());
}

bool TFrmPrincipalEnsino::journalRowsWithoutBankAccount() const
{
    // Without a database there is nothing to count; with one, the completion is needed as soon as
    // at least one row is waiting.
    return m_modulo && AcertaContasBancaria::linhasAguardando(*m_modulo) > 0;
}

void TFrmPrincipalEnsino::SpeedButton9Click()
{
    try {
        // Both the count and the completion can throw; either failure leaves the current child
        // window open.
        if (journalRowsWithoutBankAccount() && m_factories.bankAccountCompletion)
            m_factories.bankAccountCompletion();
    } catch (const std::exception &error) {
        // The list does not open after a failed count or completion.
        showError(this, error);
        return;
    }

    // The previous child is closed before the new list opens, so the MDI area holds at most one
    // visible child from this button.
    if (QMdiSubWindow *active = m_mdiArea->activeSubWindow(); active && active->isVisible())
        active->close();

    if (!m_factories.statementList)
        return;
    QWidget *list = m_factories.statementList();
    // Updates are off while the child is added and maximised, and on again afterwards.
    setUpdatesEnabled(false);
    QMdiSubWindow *sub = m_mdiArea->addSubWindow(list, Qt::FramelessWindowHint);
    // With this attribute, closing the child frees it and the widget it holds.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    setUpdatesEnabled(true);
}

void TFrmPrincipalEnsino::SpeedButton1Click()
{
    // One click closes the active visible child; only a click with no such child closes the main
    // window.
    if (QMdiSubWindow *active = m_mdiArea->activeSubWindow(); active && active->isVisible()) {
        active->close();
        return;
    }
    close();
}
