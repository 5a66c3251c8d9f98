#include "TEvFocusColor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

namespace {

// What the highlighted control looked like before, so that it can be given back exactly:
// a widget that inherited its palette or font inherits it again afterwards.
struct Highlight {
    QPointer<QWidget> control;
    const QMetaObject *type = nullptr;
    QPalette palette;
    bool ownPalette = false;
    QFont font;
    bool ownFont = false;
};

Highlight &current()
{
    static Highlight highlight;
    return highlight;
}

// The inner line edit of a combo or spin box stands for its box.
QWidget *controlFor(QWidget *focus)
{
    if (qobject_cast<QLineEdit *>(focus) && focus->parentWidget()
        && (qobject_cast<QComboBox *>(focus->parentWidget())
            || qobject_cast<QAbstractSpinBox *>(focus->parentWidget())))
        return focus->parentWidget();
    return focus;
}

void restore(Highlight &h)
{
    QWidget *control = h.control;
    h.control = nullptr;
    // Once the subclass destructors have run the widget reports a plainer type: it is going
    // away and must not be painted again.
    if (!control || control->metaObject() != h.type)
        return;
    control->setPalette(h.ownPalette ? h.palette : QPalette());
    control->setFont(h.ownFont ? h.font : QFont());
    control->update();
}

} // namespace

TEvFocusColor::TEvFocusColor(QObject *owner)
    : QObject(owner)
    , m_color(QApplication::palette().color(QPalette::ToolTipBase))
{
    const auto *ownerWidget = qobject_cast<const QWidget *>(owner);
    m_font = ownerWidget ? ownerWidget->font() : QApplication::font();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &TEvFocusColor::focusChanged);
}

TEvFocusColor::~TEvFocusColor()
{
    current().control = nullptr;
}

void TEvFocusColor::setChangeColor(bool on)
{
    m_changeColor = on;
    refresh();
}

void TEvFocusColor::setChangeFont(bool on)
{
    m_changeFont = on;
    refresh();
}

void TEvFocusColor::setColor(const QColor &color)
{
    m_color = color;
    refresh();
}

void TEvFocusColor::setFont(const QFont &font)
{
    m_font = font;
    refresh();
}

void TEvFocusColor::setSpecialControls(const QStringList &classNames)
{
    m_specialControls = classNames;
    refresh();
}

QWidget *TEvFocusColor::highlighted()
{
    return current().control;
}

std::optional<TEvFocusColor::TEvFocusControl> TEvFocusColor::kindOf(const QWidget *control)
{
    if (qobject_cast<const QTextEdit *>(control))
        return fcRichEdit;
    if (qobject_cast<const QPlainTextEdit *>(control))
        return fcMemo;
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractSpinBox *>(control))
        return fcEdit;
    if (qobject_cast<const QComboBox *>(control))
        return fcComboBox;
    if (const auto *list = qobject_cast<const QListView *>(control))
        return list->viewMode() == QListView::IconMode ? fcListView : fcListBox;
    if (qobject_cast<const QTreeView *>(control))
        return fcTreeView;
    return std::nullopt;
}

int TEvFocusColor::tagOf(const QWidget *control)
{
    return control->property("tag").toInt();
}

bool TEvFocusColor::qualifies(const QWidget *control) const
{
    if (!control)
        return false;
    if (const auto kind = kindOf(control))
        return m_controls.testFlag(*kind);
    return m_specialControls.contains(QLatin1String(control->metaObject()->className()));
}

void TEvFocusColor::focusChanged(QWidget *, QWidget *now)
{
    // The program losing the activation, or a popup list taking the keys for a moment, does
    // not change the control the user is working in.
    if (!now && !QApplication::activeWindow())
        return;
    if (now && now->window()->windowType() == Qt::Popup)
        return;
    ActiveControlChanged(now ? controlFor(now) : nullptr);
}

void TEvFocusColor::refresh()
{
    ActiveControlChanged(QApplication::focusWidget() ? controlFor(QApplication::focusWidget()) : nullptr);
}

void TEvFocusColor::ActiveControlChanged(QWidget *control)
{
    Highlight &h = current();
    restore(h);

    if (!qualifies(control))
        return;
    if (!m_changeColor && !m_changeFont)
        return;

    bool change = !(m_skipTag != 0 && tagOf(control) == m_skipTag);
    if (change && OnChangeControl)
        OnChangeControl(this, control, change);
    if (!change)
        return;

    h.control = control;
    h.type = control->metaObject();
    h.ownPalette = control->testAttribute(Qt::WA_SetPalette);
    h.palette = control->palette();
    h.ownFont = control->testAttribute(Qt::WA_SetFont);
    h.font = control->font();
    if (m_changeColor) {
        QPalette highlight = control->palette();
        highlight.setColor(QPalette::Base, m_color);
        // A pick-only list draws itself as a button: it shows the focus colour there.
        if (const auto *combo = qobject_cast<const QComboBox *>(control); combo && !combo->isEditable())
            highlight.setColor(QPalette::Button, m_color);
        control->setPalette(highlight);
    }
    if (m_changeFont)
        control->setFont(m_font);
    control->update();
}
