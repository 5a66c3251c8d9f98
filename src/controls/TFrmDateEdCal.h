#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class QToolButton;
class TEvDateEdit;

// The month calendar that a date edit drops down: one borderless window shared by every date
// edit, created at first use and kept. A title with the month, a close button and arrows for
// the month above a 7 x 7 grid: the day names, then six weeks starting on a Sunday.
class TFrmDateEdCal : public QDialog {
    Q_OBJECT

public:
    static constexpr int CalendarWidth = 179;
    static constexpr int CalendarHeight = 131;
    static constexpr int CellWidth = 25;
    static constexpr int CellHeight = 15;

    // The shared calendar; created on the first call.
    static TFrmDateEdCal *calendar();
    // Where the calendar goes for an edit at `edit` (screen coordinates) on `desktop`.
    static QPoint placement(const QRect &edit, const QRect &desktop);

    // Opens the calendar on the edit's date (today for an empty edit), modal to the program.
    void showFor(TEvDateEdit *edit);

    TEvDateEdit *owner() const { return m_owner; }
    QDate activeDate() const { return m_active; }
    // Makes a date active; a date of another month fills the grid for that month.
    void setActiveDate(const QDate &date);
    QString title() const { return m_title; }
    QString cellText(int row, int column) const; // row 0 holds the day names
    QDate cellDate(int row, int column) const; // rows 1 to 6
    QPoint selectedCell() const; // x = column, y = row
    QRect cellRect(int row, int column) const; // in the calendar's own coordinates

    // The month arrows: +1 or -1; with Shift the year moves, with Ctrl ten years.
    void UpDownClick(int delta, Qt::KeyboardModifiers modifiers);
    // Writes the active date into the owner edit, gives it the focus and closes.
    void chooseActiveDate();
    // Closes without writing (Escape, the close button).
    void cancel();

    QColor titleColor() const;
    QColor titleTextColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit TFrmDateEdCal(QWidget *parent = nullptr);

    void FillCalendar();
    QRect titleRect() const;
    QRect gridRect() const;
    bool cellAt(const QPoint &pos, int *row, int *column) const;
    void arrowClicked(int delta);

    QPointer<TEvDateEdit> m_owner;
    QDate m_active;
    QDate m_first; // the date of row 1, column 0
    QString m_title;
    QToolButton *m_close = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    bool m_windowActive = false;
    bool m_dragging = false;
    bool m_moved = false;
    QPoint m_dragOffset;
    QPoint m_pressPos;
};
