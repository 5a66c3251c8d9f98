#pragma once

#include "DateEditText.h"

#include <QDate>
#include <QLineEdit>
#include <QPixmap>
#include <functional>

class TEvBtnDateEdit;

// The program's date input: a masked edit for day/month/year that completes partial input and
// checks the date when the focus leaves. Without the focus it shows the formatted date (nothing
// for the empty date), placed by alignment(). "C" or the button opens the month calendar.
class TEvDateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEvDateEdit(QWidget *parent = nullptr);
    ~TEvDateEdit() override;

    double DateValue() const { return m_value; }
    void setDateValue(double value);
    QString DateText() const; // the formatted date, or "00/00/0000" for the empty date
    void setDateText(const QString &text);
    bool DateEmpty() const { return m_value == DateEditText::EmptyDate; }

    QDate date() const { return DateEditText::dateFromNumber(m_value); } // null when empty
    void setDate(const QDate &date) { setDateValue(DateEditText::dateNumber(date)); }

    bool AssumeDefault() const { return m_assumeDefault; }
    void setAssumeDefault(bool on) { m_assumeDefault = on; }
    // The year a date typed without one takes (0: the current year). A statement's dates belong
    // to its exercise, whatever year it is today.
    int AnoPadrao() const { return m_anoPadrao; }
    void setAnoPadrao(int ano) { m_anoPadrao = ano; }
    bool AutoHideCalendar() const { return m_autoHideCalendar; }
    void setAutoHideCalendar(bool on) { m_autoHideCalendar = on; }
    QChar BaseChar() const { return m_baseChar; }
    void setBaseChar(QChar blank);
    bool Century() const { return m_century; }
    void setCentury(bool on);
    int OverCentury() const { return m_overCentury; }
    void setOverCentury(int year) { m_overCentury = year; }
    bool ShowButton() const { return m_showButton; }
    void setShowButton(bool on);
    bool EnabledBtn() const;
    void setEnabledBtn(bool on);
    QString HintBtn() const;
    void setHintBtn(const QString &hint);
    QPixmap Glyph() const;
    void setGlyph(const QPixmap &glyph);
    TEvBtnDateEdit *button() const { return m_button; }

    // Replaces the calendar when set.
    std::function<void(TEvDateEdit *sender)> OnBtnClick;
    // Called instead of the beep when a date is refused.
    std::function<void(TEvDateEdit *sender)> OnDateError;

    // Drops the shared month calendar below the edit (above it near the bottom of the screen).
    void ShowCalendar();

    QString displayFormat() const { return DateEditText::displayFormat(m_century); }

signals:
    // The text changed and the value was read from it again.
    void dateChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyMask();
    void showValue();
    void textWasChanged(const QString &text);
    void buttonClicked();
    void layoutButton();
    void refuseDate();
    // Today, moved into the default year when there is one: what a missing part is filled from.
    QDate today() const;

    TEvBtnDateEdit *m_button = nullptr;
    double m_value = DateEditText::EmptyDate;
    bool m_assumeDefault = true;
    bool m_autoHideCalendar = true;
    QChar m_baseChar = u'_';
    bool m_century = true;
    int m_overCentury = 0;
    int m_anoPadrao = 0;
    bool m_showButton = false;
    bool m_settingMask = false;
    bool m_selectOnClick = false;
    bool m_focusKeptAway = false; // the focus left with the window, not to another control
};
