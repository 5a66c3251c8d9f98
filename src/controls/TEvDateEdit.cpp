/*
 * A masked date edit whose value is a day count in m_value, with the text as its working copy.
 * Every text change goes through textWasChanged, which reads the value again and emits
 * dateChanged. The setters go through setDateValue and showValue, which write the text only when
 * it differs, and applyMask swaps the mask under the m_settingMask guard. Leaving the focus
 * normalises the text, then completes or refuses it. Coming back from another window keeps the
 * cursor where it was, and any other entry selects the whole date. Without the focus the widget
 * paints the formatted date itself. The button sits inside the right edge, and the text margins
 * keep room for it.
 */
#include "TEvDateEdit.h"

#include "TEvBtnDateEdit.h"
#include "TFrmDateEdCal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

TEvDateEdit::TEvDateEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_button(new TEvBtnDateEdit(this))
{
    m_button->hide();
    connect(m_button, &QAbstractButton::clicked, this, &TEvDateEdit::buttonClicked);
    connect(this, &QLineEdit::textChanged, this, &TEvDateEdit::textWasChanged);
    applyMask();
    layoutButton();
}

TEvDateEdit::~TEvDateEdit() = default;

void TEvDateEdit::setDateValue(double value)
{
    // The round trip through QDate drops fractions (2.5 becomes 2) and turns out-of-range numbers
    // into EmptyDate.
    m_value = DateEditText::dateNumber(DateEditText::dateFromNumber(value));
    showValue();
}

QString TEvDateEdit::DateText() const
{
    if (DateEmpty())
        return DateEditText::emptyText(m_century);
    return DateEditText::format(date(), m_century);
}

void TEvDateEdit::setDateText(const QString &text)
{
    QString typed = text;
    // Dots are accepted as separators, so "5.3.24" is read as "5/3/24". Text that gives no valid
    // date sets the empty date.
    typed.replace(u'.', DateEditText::Separator);
    setDate(DateEditText::parseTyped(typed, today(), m_overCentury));
}

void TEvDateEdit::setBaseChar(QChar blank)
{
    m_baseChar = blank;
    applyMask();
}

void TEvDateEdit::setCentury(bool on)
{
    m_century = on;
    applyMask();
}

void TEvDateEdit::setShowButton(bool on)
{
    m_showButton = on;
    layoutButton();
}

bool TEvDateEdit::EnabledBtn() const
{
    return m_button->isEnabled();
}

void TEvDateEdit::setEnabledBtn(bool on)
{
    m_button->setEnabled(on);
}

QString TEvDateEdit::HintBtn() const
{
    return m_button->toolTip();
}

void TEvDateEdit::setHintBtn(const QString &hint)
{
    m_button->setToolTip(hint);
}

QPixmap TEvDateEdit::Glyph() const
{
    return m_button->Glyph();
}

void TEvDateEdit::setGlyph(const QPixmap &glyph)
{
    m_button->setGlyph(glyph);
}

void TEvDateEdit::ShowCalendar()
{
    TFrmDateEdCal::calendar()->showFor(this);
}

void TEvDateEdit::applyMask()
{
    // Setting the mask rewrites the text; that is no change of the date for the outside.
    m_settingMask = true;
    setInputMask(DateEditText::editMask(m_century, m_baseChar));
    // The new mask rewrites the text, so the formatted value is written back in the new year
    // width.
    showValue();
    m_settingMask = false;
}

void TEvDateEdit::showValue()
{
    const QString shown = DateEmpty() ? QString() : DateEditText::format(date(), m_century);
    if (shown != text())
        setText(shown);
}

void TEvDateEdit::textWasChanged(const QString &text)
{
    if (m_settingMask)
        return;
    // Every edit reads the value again. Text that does not yet form a valid date gives EmptyDate
    // until it does.
    m_value = DateEditText::dateNumber(DateEditText::parseTyped(text, today(), m_overCentury));
    emit dateChanged();
    // Without the focus the painted text comes from m_value, so it has to be repainted.
    if (!hasFocus())
        update();
}

void TEvDateEdit::buttonClicked()
{
    if (OnBtnClick)
        OnBtnClick(this);
    else
        ShowCalendar();
}

void TEvDateEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // These keys are ignored here so that the window's default and cancel buttons act.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Left to the window, so that its default and cancel buttons act.
        event->ignore();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // "C" opens the calendar only while the button is enabled; otherwise the key goes to the line
    // edit like any other.
    if ((typed == u"C"_s || typed == u"c"_s) && EnabledBtn()) {
        event->accept();
        m_button->click();
        return;
    }
    if (typed == u"."_s) {
        // A synthetic slash key event stands in for the dot, and its acceptance is copied back to
        // the original event.
        QKeyEvent separator(
            event->type(), Qt::Key_Slash, event->modifiers(), QString(DateEditText::Separator));
        QLineEdit::keyPressEvent(&separator);
        event->setAccepted(separator.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEvDateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Coming back with the window (or from the calendar) is no new entering: keep the cursor
    // where the user left it. The first focus of a newly shown window is one, though.
    const Qt::FocusReason reason = event->reason();
    // It only counts as returning if the focus left earlier with the window, as focusOutEvent
    // records.
    const bool returning
        = m_focusKeptAway && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason);
    m_focusKeptAway = false;
    if (returning)
        return;
    selectAll();
    // Set only for focus by mouse, so that the mouse press that follows does not undo the
    // selection.
    m_selectOnClick = reason == Qt::MouseFocusReason;
}

QDate TEvDateEdit::today() const
{
    const QDate hoje = QDate::currentDate();
    // A default year outside 1 to 9999 is ignored. Example: today 29 February 2024 with AnoPadrao
    // 2023 gives 28 February 2023.
    if (m_anoPadrao <= 0 || m_anoPadrao > 9999)
        return hoje;
    // 29 February of a leap year becomes the 28th in a common one.
    return QDate(
        m_anoPadrao, hoje.month(), std::min(hoje.day(), QDate(m_anoPadrao, hoje.month(), 1).daysInMonth()));
}

void TEvDateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_selectOnClick = false;
    update();
    // Another window (the calendar among them) taking the activation is no leaving of the edit.
    const Qt::FocusReason reason = event->reason();
    // Losing the focus to another window skips the check. The date is checked only when the focus
    // moves to another control.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        m_focusKeptAway = true;
        return;
    }

    const QDate now = today();
    // Example with today 10 June 2025: "05/03/" normalises to "05/03/0000", which is invalid
    // because of year 0. With AssumeDefault it is completed to "05/03/2025".
    const QString normal = DateEditText::normalize(text(), now, m_overCentury);
    if (DateEditText::isValid(normal, now)) {
        setText(DateEditText::complete(normal, now, m_century));
    } else if (DateEditText::isZero(normal)) {
        // A text with no digit other than 0 clears the edit to the empty date.
        setText(QString());
    } else if (m_assumeDefault) {
        setText(DateEditText::complete(normal, now, m_century));
    } else {
        // The value keeps what textWasChanged last read from the refused text.
        refuseDate();
        return;
    }
    // The value is read again from the final text, so it matches what is shown.
    m_value = DateEditText::dateNumber(DateEditText::parseTyped(text(), now, m_overCentury));
}

void TEvDateEdit::refuseDate()
{
    if (OnDateError)
        OnDateError(this);
    else
        QApplication::beep();
    selectAll();
    // The focus is already on its way elsewhere; take it back once it has arrived.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || !isEnabled())
            return;
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

void TEvDateEdit::mousePressEvent(QMouseEvent *event)
{
    if (m_selectOnClick && event->button() == Qt::LeftButton) {
        // The click that brought the focus selects the whole date instead of placing the cursor.
        m_selectOnClick = false;
        selectAll();
        event->accept();
        return;
    }
    m_selectOnClick = false;
    QLineEdit::mousePressEvent(event);
}

void TEvDateEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Without the focus the mask's blanks would show; paint the plain date instead.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins());
    area.adjust(2, 1, -2, -1); // the edit's own inner margin
    const QString shown = DateEmpty() ? QString() : DateEditText::format(date(), m_century);
    // The text takes the active or the disabled text colour.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setFont(font());
    const Qt::Alignment horizontal
        = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    painter.drawText(area, int(horizontal | Qt::AlignVCenter), shown);
}

void TEvDateEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    layoutButton();
}

void TEvDateEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A style change can change the frame width, and with it the button's place.
    if (event->type() == QEvent::StyleChange)
        layoutButton();
}

void TEvDateEdit::layoutButton()
{
    if (!m_showButton) {
        m_button->hide();
        // A hidden button also gets zero size and gives back its text margin.
        m_button->setGeometry(0, 0, 0, 0);
        setTextMargins(0, 0, 0, 0);
        return;
    }
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // Example: a height of 22 with a frame of 2 gives an 18-pixel square at x = width − 20, and
    // the text stops 20 pixels from the right edge.
    const int side = std::max(0, height() - 2 * frame);
    m_button->setGeometry(width() - frame - side, frame, side, side);
    m_button->show();
    setTextMargins(0, 0, side + 2, 0);
}
