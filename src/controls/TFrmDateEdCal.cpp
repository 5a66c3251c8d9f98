/*
 * Shows a month calendar window for a TEvDateEdit and writes the chosen date back into it.
 * calendar() hands out one instance, which showFor places next to an edit and opens. m_active
 * holds the chosen date and m_first the Sunday of the first grid row; setActiveDate and
 * UpDownClick change the date and call FillCalendar when the month changes, so that m_first and
 * the title follow. The paint, mouse and key handlers share the grid geometry of gridRect,
 * cellRect and cellAt. Enter or a double click ends with accept; Escape, the close button or, with
 * AutoHideCalendar, losing the activation end with reject.
 */
#include "TFrmDateEdCal.h"

#include "DateEditText.h"
#include "TEvDateEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <qdrawutil.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int border = 2;
// What is left of the height once the border and the seven rows are taken: 131 - 4 - 7 * 15 = 22
// pixels.
constexpr int titleHeight = TFrmDateEdCal::CalendarHeight - 2 * border - 7 * TFrmDateEdCal::CellHeight;

// Month and day names are Portuguese whatever the machine's locale says.
const QLocale &calendarLocale()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QPointer<TFrmDateEdCal> &sharedCalendar()
{
    // A QPointer, so a calendar that has been deleted reads as null and the next call to
    // calendar() builds a new one.
    static QPointer<TFrmDateEdCal> calendar;
    return calendar;
}

} // namespace

TFrmDateEdCal *TFrmDateEdCal::calendar()
{
    QPointer<TFrmDateEdCal> &shared = sharedCalendar();
    if (!shared)
        shared = new TFrmDateEdCal;
    return shared;
}

QPoint TFrmDateEdCal::placement(const QRect &edit, const QRect &desktop)
{
    // The calendar normally sits 2 pixels left of the edit and 3 pixels into its bottom edge. If
    // it would stick out on the right, its right edge is lined up with the edit's; if it would
    // stick out at the bottom, it goes above the edit. Example: an edit at (900, 700), 100 x 20,
    // on a 1024 x 768 desktop: 898 + 179 > 1024 gives left 819, and 717 + 131 > 768 gives top 567.
    int left = edit.left() - 2;
    if (left + CalendarWidth > desktop.x() + desktop.width())
        left = edit.left() + edit.width() - CalendarWidth - 2;
    int top = edit.top() + edit.height() - 3;
    if (top + CalendarHeight > desktop.y() + desktop.height())
        top = edit.top() - CalendarHeight - 2;
    return { left, top };
}

TFrmDateEdCal::TFrmDateEdCal(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_close(new QToolButton(this))
    , m_previous(new QToolButton(this))
    , m_next(new QToolButton(this))
{
    setFixedSize(CalendarWidth, CalendarHeight);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    // With titleHeight 22 the buttons are 16 pixels square at y 5: previous at x 4, next at x 20,
    // close at x 159.
    const int side = titleHeight - 6;
    const int y = border + 3;
    m_previous->setArrowType(Qt::LeftArrow);
    m_previous->setGeometry(border + 2, y, side, side);
    m_next->setArrowType(Qt::RightArrow);
    m_next->setGeometry(border + 2 + side, y, side, side);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setGeometry(CalendarWidth - border - 2 - side, y, side, side);
    for (QToolButton *button : { m_previous, m_next, m_close }) {
        button->setAutoRaise(true);
        // Without the focus the buttons leave the arrow, Enter and Escape keys to keyPressEvent.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_previous, &QToolButton::clicked, this, [this] { arrowClicked(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { arrowClicked(1); });
    connect(m_close, &QToolButton::clicked, this, &TFrmDateEdCal::cancel);

    // A date is set before the first FillCalendar, so m_first and the title are never computed
    // from a null date.
    m_active = QDate::currentDate();
    FillCalendar();
}

void TFrmDateEdCal::showFor(TEvDateEdit *edit)
{
    m_owner = edit;
    m_active = edit->DateEmpty() ? QDate::currentDate() : edit->date();
    FillCalendar();

    const QRect editRect(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    const QScreen *screen = edit->screen();
    // When the edit reports no screen, a fixed 1024 x 768 area stands in for the desktop.
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    move(placement(editRect, desktop));
    // Modality is set before show() so that it takes effect for this showing.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void TFrmDateEdCal::setActiveDate(const QDate &date)
{
    // Invalid dates and years outside 1 to 9999 are ignored, so stepping past the ends of the
    // range leaves the date where it is.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return;
    const bool otherMonth = date.year() != m_active.year() || date.month() != m_active.month();
    m_active = date;
    if (otherMonth)
        FillCalendar();
    else
        update();
}

void TFrmDateEdCal::FillCalendar()
{
    const QDate firstOfMonth(m_active.year(), m_active.month(), 1);
    // Qt counts Monday 1 to Sunday 7; this turns it into Sunday 1 to Saturday 7. If the 1st is a
    // Wednesday (3), weekday is 4, and m_first is 3 days earlier, the Sunday before. If the 1st is
    // a Sunday, m_first is the 1st itself.
    const int weekday = firstOfMonth.dayOfWeek() % 7 + 1; // 1 = Sunday
    m_first = firstOfMonth.addDays(1 - weekday);

    const QString month = calendarLocale().monthName(m_active.month(), QLocale::LongFormat);
    // The year is padded to four digits, so the year 987 shows as 0987.
    m_title = month.left(1).toUpper() + month.mid(1) + DateEditText::Separator
        + u"%1"_s.arg(m_active.year(), 4, 10, QChar(u'0'));
    update();
}

QString TFrmDateEdCal::cellText(int row, int column) const
{
    if (row == 0) {
        // Column 0 is Sunday, which Qt numbers 7; columns 1 to 6 are Monday to Saturday, which Qt
        // numbers 1 to 6.
        const int qtDay = column == 0 ? 7 : column; // the grid starts on Sunday
        // "dom", not "dom.": the abbreviation dot does not fit the narrow cells.
        QString name = calendarLocale().dayName(qtDay, QLocale::ShortFormat);
        if (name.endsWith(u'.'))
            name.chop(1);
        return name;
    }
    return QString::number(cellDate(row, column).day());
}

QDate TFrmDateEdCal::cellDate(int row, int column) const
{
    // Outside rows 1 to 6 and columns 0 to 6 an invalid QDate is returned.
    if (row < 1 || row > 6 || column < 0 || column > 6)
        return {};
    return m_first.addDays((row - 1) * 7 + column);
}

QPoint TFrmDateEdCal::selectedCell() const
{
    // m_active lies 0 to 36 days after m_first: the 1st is at most 6 days in, and the month has at
    // most 31 days. So the row is always 1 to 6. Example: offset 10 gives column 3, row 2.
    const qint64 offset = m_first.daysTo(m_active);
    return { int(offset % 7), int(offset / 7) + 1 };
}

QRect TFrmDateEdCal::titleRect() const
{
    return { border, border, CalendarWidth - 2 * border, titleHeight };
}

QRect TFrmDateEdCal::gridRect() const
{
    return { border, border + titleHeight, 7 * CellWidth, 7 * CellHeight };
}

QRect TFrmDateEdCal::cellRect(int row, int column) const
{
    const QRect grid = gridRect();
    return { grid.x() + column * CellWidth, grid.y() + row * CellHeight, CellWidth, CellHeight };
}

bool TFrmDateEdCal::cellAt(const QPoint &pos, int *row, int *column) const
{
    const QRect grid = gridRect();
    if (!grid.contains(pos))
        return false;
    *column = (pos.x() - grid.x()) / CellWidth;
    *row = (pos.y() - grid.y()) / CellHeight;
    return true;
}

void TFrmDateEdCal::UpDownClick(int delta, Qt::KeyboardModifiers modifiers)
{
    int year = m_active.year();
    int month = m_active.month();
    // Shift is tested before Ctrl, so Shift+Ctrl moves one year.
    if (modifiers & Qt::ShiftModifier) {
        year += delta;
    } else if (modifiers & Qt::ControlModifier) {
        year += 10 * delta;
    } else {
        month += delta;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
    }
    // A step that would leave years 1 to 9999 is dropped as a whole, not clamped.
    if (year < 1 || year > 9999)
        return;
    // The day is cut down to DateEditText::daysInMonth for the new month, so a move from the 31st
    // still builds a date in range.
    const int day = std::min(m_active.day(), DateEditText::daysInMonth(year, month));
    m_active = QDate(year, month, day);
    FillCalendar();
}

void TFrmDateEdCal::arrowClicked(int delta)
{
    UpDownClick(delta, QGuiApplication::keyboardModifiers());
}

void TFrmDateEdCal::cancel()
{
    reject();
    // The calendar has no parent window that the window system would give the activation back to.
    if (m_owner)
        m_owner->activateWindow();
}

void TFrmDateEdCal::chooseActiveDate()
{
    // The owner is checked again after accept(), before its focus and selection are set.
    const QPointer<TEvDateEdit> edit = m_owner;
    if (edit)
        edit->setDate(m_active);
    accept();
    if (edit) {
        edit->activateWindow();
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

QColor TFrmDateEdCal::titleColor() const
{
    // The title colours follow m_windowActive, which changeEvent keeps in step with the window's
    // activation.
    return m_windowActive ? QColor(43, 68, 83) : QColor(128, 128, 128);
}

QColor TFrmDateEdCal::titleTextColor() const
{
    return m_windowActive ? QColor(Qt::white) : QColor(212, 208, 200);
}

void TFrmDateEdCal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    qDrawWinPanel(&p, rect(), pal, false);

    const QRect title = titleRect();
    p.fillRect(title, titleColor());
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(titleTextColor());
    p.drawText(title, Qt::AlignCenter, m_title);
    p.setFont(font());

    const QPoint selected = selectedCell();
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            const QRect cell = cellRect(row, column);
            QColor background = pal.color(QPalette::Base);
            QColor text = pal.color(QPalette::Text);
            // Row 0 draws the day names as a header. The active cell gets the highlight. Days of
            // the months before and after are drawn with the disabled text colour.
            if (row == 0) {
                background = pal.color(QPalette::Button);
                text = pal.color(QPalette::Highlight);
            } else if (selected == QPoint(column, row)) {
                background = pal.color(QPalette::Highlight);
                text = pal.color(QPalette::HighlightedText);
            } else if (cellDate(row, column).month() != m_active.month()) {
                text = pal.color(QPalette::Disabled, QPalette::Text);
            }
            p.fillRect(cell, background);
            p.setPen(text);
            p.drawText(cell, Qt::AlignCenter, cellText(row, column));
        }
    }
}

void TFrmDateEdCal::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    int row = 0;
    int column = 0;
    // A press on the day-name row starts a drag but changes no date.
    if (cellAt(pos, &row, &column) && row >= 1)
        setActiveDate(cellDate(row, column));
    if (titleRect().contains(pos) || gridRect().contains(pos)) {
        m_dragging = true;
        m_moved = false;
        m_pressPos = event->globalPosition().toPoint();
        // The offset from the window's corner to the pointer is kept, so the window moves with the
        // pointer without jumping.
        m_dragOffset = m_pressPos - this->pos();
    }
    event->accept();
}

void TFrmDateEdCal::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    const QPoint global = event->globalPosition().toPoint();
    // The window only moves once the pointer has gone the drag distance. After that m_moved stays
    // set, and it follows every move until the release.
    if (!m_moved && (global - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_moved = true;
    move(global - m_dragOffset);
}

void TFrmDateEdCal::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void TFrmDateEdCal::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click already made its date active (and may have turned the month), so the
    // double click takes the active date rather than whatever now lies under the pointer.
    if (event->button() == Qt::LeftButton && gridRect().contains(event->position().toPoint())) {
        // Cleared so that pointer moves before the release do not drag the window.
        m_dragging = false;
        chooseActiveDate();
        return;
    }
    QDialog::mouseDoubleClickEvent(event);
}

void TFrmDateEdCal::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseActiveDate();
        return;
    case Qt::Key_Escape:
        cancel();
        return;
    // The arrow keys move by a day or a week through setActiveDate, so crossing into another month
    // refills the grid.
    case Qt::Key_Left:
        setActiveDate(m_active.addDays(-1));
        return;
    case Qt::Key_Right:
        setActiveDate(m_active.addDays(1));
        return;
    case Qt::Key_Up:
        setActiveDate(m_active.addDays(-7));
        return;
    case Qt::Key_Down:
        setActiveDate(m_active.addDays(7));
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFrmDateEdCal::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    m_windowActive = isActiveWindow();
    update();
    // The calendar only closes itself while it is shown and its owner has asked for auto-hide; the
    // repaint above runs in every case.
    if (!m_windowActive && isVisible() && m_owner && m_owner->AutoHideCalendar())
        reject();
}
