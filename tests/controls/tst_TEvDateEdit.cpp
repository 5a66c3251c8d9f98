/*
 * Drives TEvDateEdit widgets, and the calendar window that TFrmDateEdCal::calendar() hands out,
 * through simulated keys and mouse clicks in a live dialog. Most slots build a fresh Window and
 * wait until it is active so that focus and key events reach the edits. They then act on the first
 * edit and check its text, its date and where the focus went. The calendar slots open it from that
 * edit and address its grid by row and column; row 0 is the header, and the Sunday-first dates
 * fill rows 1 to 6. calendarPlacement calls a static helper and needs no window.
 */
#include "TEvBtnDateEdit.h"
#include "TEvDateEdit.h"
#include "TFrmDateEdCal.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A window like the statement windows: two date edits, a default and a cancel button.
struct Window {
    // dialog is declared first because the edits and the button below are created in their default
    // member initializers with it as parent. It then owns and deletes them, so the raw pointers
    // need no cleanup.
    QDialog dialog;
    TEvDateEdit *first = new TEvDateEdit(&dialog);
    TEvDateEdit *second = new TEvDateEdit(&dialog);
    QPushButton *ok = new QPushButton(u"&Imprimir"_s, &dialog);

    Window()
    {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(ok);
        ok->setDefault(true);
        first->setShowButton(true);
        second->setShowButton(true);
        // Only the first edit reports date errors. The tests that check refusals read the count
        // through dateErrors.
        first->OnDateError = [this](TEvDateEdit *) { ++dateErrors; };
        dialog.show();
        dialog.activateWindow();
    }

    // The first edit's calendar, opened on a date.
    TFrmDateEdCal *calendario(const QDate &data)
    {
        // The calendar opens on the edit's date, so the date is set before ShowCalendar.
        first->setDate(data);
        first->ShowCalendar();
        return TFrmDateEdCal::calendar();
    }

    // Although declared after the constructor, it is set to 0 before the constructor body runs.
    int dateErrors = 0;
};

// Gives the expected text for a day and month completed with the current year, which a yearless
// date takes when no default year is set.
QString today(const QString &dayMonth)
{
    return dayMonth + u'/' + QString::number(QDate::currentDate().year());
}

} // namespace

class TestTEvDateEdit : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void leavingCompletesOrRefuses_data();
    void leavingCompletesOrRefuses();
    void yearlessDateTakesTheDefaultYear_data();
    void yearlessDateTakesTheDefaultYear();
    void valueFollowsText();
    void unfocusedEmptyDateShowsNothing();
    void clickIntoUnfocusedEditSelectsAll();
    void enterAndEscapeReachTheWindow_data();
    void enterAndEscapeReachTheWindow();
    void letterCOpensTheCalendar();
    void calendarFillsTheMonth_data();
    void calendarFillsTheMonth();
    void calendarUpDown_data();
    void calendarUpDown();
    void calendarWritesBackOnlyWhenChosen_data();
    void calendarWritesBackOnlyWhenChosen();
    void calendarClickOnOtherMonth();
    void calendarHidesWithTheActivation_data();
    void calendarHidesWithTheActivation();
    void openingTheCalendarIsNoLeaving();
    void calendarDrag();
    void calendarPlacement_data();
    void calendarPlacement();
    void glyphStates_data();
    void glyphStates();
};

// The calendar from TFrmDateEdCal::calendar() outlives each test's Window. Any calendar left open
// is rejected here, so the next test starts with it hidden.
void TestTEvDateEdit::cleanup()
{
    TFrmDateEdCal *calendar = TFrmDateEdCal::calendar();
    if (calendar->isVisible())
        calendar->reject();
}

void TestTEvDateEdit::leavingCompletesOrRefuses_data()
{
    // assumeDefault lets leaving the edit complete a partial or impossible date instead of
    // refusing it. refused means OnDateError must fire once and the edit must keep the focus.
    // overCentury is 0 where it is not under test.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("assumeDefault");
    QTest::addColumn<QString>("textAfter"); // the edit's text once the focus tried to leave
    QTest::addColumn<QDate>("value");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("overCentury");

    const int year = QDate::currentDate().year();
    QTest::newRow("day and month") << u"5/3"_s << true << today(u"05/03"_s) << QDate(year, 3, 5) << false
                                   << 0;
    QTest::newRow("digits only") << u"05032019"_s << true << u"05/03/2019"_s << QDate(2019, 3, 5) << false
                                 << 0;
    QTest::newRow("full stops") << u"5.3.19"_s << true << u"05/03/2019"_s << QDate(2019, 3, 5) << false << 0;
    QTest::newRow("31 February") << u"31022019"_s << true << u"28/02/2019"_s << QDate(2019, 2, 28) << false
                                 << 0;
    QTest::newRow("31 February leap")
        << u"31022020"_s << true << u"29/02/2020"_s << QDate(2020, 2, 29) << false << 0;
    // An empty or all-zero entry is accepted as an empty date whatever assumeDefault says. Only
    // the mask's separators are left as text.
    QTest::newRow("nothing") << QString() << true << u"//"_s << QDate() << false << 0;
    QTest::newRow("zeros") << u"00000000"_s << false << u"//"_s << QDate() << false << 0;
    // Without assumeDefault the text stays as typed, laid out by the mask (5/3 stays as 5/3/), and
    // the date stays null.
    QTest::newRow("refused 31 February") << u"31022019"_s << false << u"31/02/2019"_s << QDate() << true << 0;
    QTest::newRow("refused without year") << u"5/3"_s << false << u"5/3/"_s << QDate() << true << 0;
    QTest::newRow("valid without default")
        << u"05032019"_s << false << u"05/03/2019"_s << QDate(2019, 3, 5) << false << 0;
    QTest::newRow("over-century") << u"5/3/45"_s << true << u"05/03/1945"_s << QDate(1945, 3, 5) << false
                                  << 30;
}

void TestTEvDateEdit::yearlessDateTakesTheDefaultYear_data()
{
    QTest::addColumn<int>("anoPadrao");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("value");
    const int atual = QDate::currentDate().year();
    // The default year fills only a missing year: a typed four- or two-digit year wins, and 0
    // falls back to the current year.
    QTest::newRow("exercise year") << 2019 << u"1/10"_s << QDate(2019, 10, 1);
    QTest::newRow("exercise year, full date typed") << 2019 << u"1/10/2020"_s << QDate(2020, 10, 1);
    QTest::newRow("exercise year, short year") << 2019 << u"31/12/18"_s << QDate(2018, 12, 31);
    QTest::newRow("29 February in a leap exercise") << 2020 << u"29/2"_s << QDate(2020, 2, 29);
    QTest::newRow("no default year") << 0 << u"1/10"_s << QDate(atual, 10, 1);
}

// A date typed without its year takes the default year (the exercise's), not today's.
void TestTEvDateEdit::yearlessDateTakesTheDefaultYear()
{
    QFETCH(int, anoPadrao);
    QFETCH(QString, typed);
    QFETCH(QDate, value);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
    w.first->setAnoPadrao(anoPadrao);
    w.first->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.first, typed);
    QTest::keyClick(w.first, Qt::Key_Tab);
    QCOMPARE(w.first->date(), value);
    QCOMPARE(w.first->text(), value.toString(u"dd/MM/yyyy"_s));
}

void TestTEvDateEdit::leavingCompletesOrRefuses()
{
    QFETCH(QString, typed);
    QFETCH(bool, assumeDefault);
    QFETCH(QString, textAfter);
    QFETCH(QDate, value);
    QFETCH(bool, refused);
    QFETCH(int, overCentury);

    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
    w.first->setAssumeDefault(assumeDefault);
    w.first->setOverCentury(overCentury);
    w.first->setFocus(Qt::TabFocusReason);
    QVERIFY(w.first->hasFocus());
    QTest::keyClicks(w.first, typed);
    QTest::keyClick(w.first, Qt::Key_Tab);

    QCOMPARE(w.first->text(), textAfter);
    QCOMPARE(w.first->date(), value);
    QCOMPARE(w.first->DateEmpty(), !value.isValid());
    QCOMPARE(w.dateErrors, refused ? 1 : 0);
    // On refusal the edit takes the focus back with its whole text selected. QTRY_VERIFY retries
    // because the focus may return only after pending events run.
    if (refused) {
        QTRY_VERIFY(w.first->hasFocus());
        QCOMPARE(w.first->selectionStart(), 0);
        QCOMPARE(w.first->selectionLength(), w.first->displayText().size());
    } else {
        // Runs pending events so the Tab's move to the second edit has taken effect.
        QTest::qWait(0);
        QVERIFY(w.second->hasFocus());
    }
}

void TestTEvDateEdit::valueFollowsText()
{
    TEvDateEdit edit;
    // Counts dateChanged: once for setDateText and once more when typing over the text empties the
    // date.
    QSignalSpy changed(&edit, &TEvDateEdit::dateChanged);
    QVERIFY(edit.DateEmpty());
    QCOMPARE(edit.DateValue(), DateEditText::EmptyDate);
    QCOMPARE(edit.DateText(), u"00/00/0000"_s);

    edit.setDateText(u"5.3.2019"_s);
    QCOMPARE(edit.date(), QDate(2019, 3, 5));
    // 43529 is 5 March 2019 counted in days from 30 December 1899, the scale dateNumber uses.
    QCOMPARE(edit.DateValue(), 43529.0);
    QCOMPARE(edit.DateText(), u"05/03/2019"_s);
    QCOMPARE(changed.count(), 1);

    // Typing over it keeps the value in step with the text, even when it stops being a date.
    edit.setText(u"31/02/2019"_s);
    QVERIFY(edit.DateEmpty());
    QCOMPARE(changed.count(), 2);

    edit.setDateValue(DateEditText::dateNumber(QDate(2020, 12, 31)));
    QCOMPARE(edit.text(), u"31/12/2020"_s);
    // Turning the century off shortens only the displayed year; the date keeps 2020.
    edit.setCentury(false);
    QCOMPARE(edit.text(), u"31/12/20"_s);
    QCOMPARE(edit.date(), QDate(2020, 12, 31));

    edit.setDate(QDate());
    QVERIFY(edit.DateEmpty());
}

void TestTEvDateEdit::unfocusedEmptyDateShowsNothing()
{
    // Without the focus the mask's blanks and separators must not show: an empty date edit
    // looks like an empty line edit.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new TEvDateEdit(&window);
    auto *plain = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(plain);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The focus goes to the third widget so that neither compared widget has it. plain takes the
    // edit's size so the two grabs can match pixel for pixel.
    other->setFocus();
    plain->resize(edit->size());
    QCOMPARE(edit->grab().toImage(), plain->grab().toImage());

    // Once a date shows, the images differ, so the earlier match is not two identical blank grabs.
    edit->setDate(QDate(2019, 3, 5));
    QVERIFY(edit->grab().toImage() != plain->grab().toImage());
}

void TestTEvDateEdit::clickIntoUnfocusedEditSelectsAll()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
    w.first->setDate(QDate(2019, 3, 5));
    w.second->setFocus(Qt::OtherFocusReason);
    QVERIFY(w.second->hasFocus());

    // A point near the left of the text. The first click arrives while the second edit holds the
    // focus, so it must select the whole date.
    const QPoint inside(8, w.first->height() / 2);
    QTest::mouseClick(w.first, Qt::LeftButton, {}, inside);
    QVERIFY(w.first->hasFocus());
    QCOMPARE(w.first->selectedText(), u"05/03/2019"_s);

    // A second click, with the focus already there, places the cursor as usual.
    QTest::mouseClick(w.first, Qt::LeftButton, {}, inside);
    QVERIFY(!w.first->hasSelectedText());
}

void TestTEvDateEdit::enterAndEscapeReachTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestTEvDateEdit::enterAndEscapeReachTheWindow()
{
    QFETCH(int, key);
    QFETCH(int, result);
    Window w;
    // ok accepts the dialog when clicked and is its default button, so Enter on the edit must
    // reach it. Escape must reject the dialog. finished must be emitted exactly once, with that
    // result.
    QObject::connect(w.ok, &QPushButton::clicked, &w.dialog, &QDialog::accept);
    QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
    w.first->setFocus();
    QSignalSpy finished(&w.dialog, &QDialog::finished);
    QTest::keyClick(w.first, Qt::Key(key));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), result);
}

void TestTEvDateEdit::letterCOpensTheCalendar()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
    w.first->setFocus();

    int clicks = 0;
    // With OnBtnClick set, 'c' and Shift+C each count a click instead of opening the calendar.
    w.first->OnBtnClick = [&clicks](TEvDateEdit *) { ++clicks; };
    QTest::keyClick(w.first, 'c');
    QTest::keyClick(w.first, 'C', Qt::ShiftModifier);
    QCOMPARE(clicks, 2);
    // With the button disabled, the key neither calls the handler nor is typed, and the text stays
    // the empty mask.
    w.first->setEnabledBtn(false);
    QTest::keyClick(w.first, 'c');
    QCOMPARE(clicks, 2);
    QCOMPARE(w.first->text(), u"//"_s);

    // Without a handler the key drops the calendar, on today for an empty edit.
    w.first->setEnabledBtn(true);
    w.first->OnBtnClick = nullptr;
    QTest::keyClick(w.first, 'c');
    TFrmDateEdCal *calendar = TFrmDateEdCal::calendar();
    QVERIFY(calendar->isVisible());
    QCOMPARE(calendar->owner(), w.first);
    QCOMPARE(calendar->activeDate(), QDate::currentDate());
    const QPoint cell = calendar->selectedCell();
    QCOMPARE(calendar->cellDate(cell.y(), cell.x()), QDate::currentDate());
}

void TestTEvDateEdit::calendarFillsTheMonth_data()
{
    // selected is QPoint(column, row). For 15 January 2000 the grid starts on Sunday 26 December
    // 1999, 20 days earlier, so the date lands in row 1 + 20 / 7 = 3, column 20 % 7 = 6.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("firstCell");
    QTest::addColumn<QPoint>("selected");
    QTest::addColumn<QString>("title");

    // 1 January 2000 was a Saturday, 1 March 2020 a Sunday, 1 February 2015 a Sunday too.
    QTest::newRow("Saturday first") << QDate(2000, 1, 15) << QDate(1999, 12, 26) << QPoint(6, 3)
                                    << u"Janeiro/2000"_s;
    QTest::newRow("Sunday first") << QDate(2020, 3, 1) << QDate(2020, 3, 1) << QPoint(0, 1)
                                  << u"Março/2020"_s;
    QTest::newRow("last day") << QDate(2020, 3, 31) << QDate(2020, 3, 1) << QPoint(2, 5) << u"Março/2020"_s;
    QTest::newRow("February") << QDate(2015, 2, 28) << QDate(2015, 2, 1) << QPoint(6, 4)
                              << u"Fevereiro/2015"_s;
    // 31 August 2020 is 36 days after the grid's first cell, 26 July, so it falls in row 1 + 36 /
    // 7 = 6, column 36 % 7 = 1.
    QTest::newRow("sixth row") << QDate(2020, 8, 31) << QDate(2020, 7, 26) << QPoint(1, 6)
                               << u"Agosto/2020"_s;
}

void TestTEvDateEdit::calendarFillsTheMonth()
{
    QFETCH(QDate, date);
    QFETCH(QDate, firstCell);
    QFETCH(QPoint, selected);
    QFETCH(QString, title);

    Window w;
    TFrmDateEdCal *calendar = w.calendario(date);
    // The calendar has this fixed size, and calendarPlacement's expected positions use it.
    QCOMPARE(calendar->size(), QSize(179, 131));
    QCOMPARE(calendar->title(), title);
    QCOMPARE(calendar->cellDate(1, 0), firstCell);
    // Row 6, column 6 is the 42nd cell, 41 days after the first.
    QCOMPARE(calendar->cellDate(6, 6), firstCell.addDays(41));
    QCOMPARE(calendar->cellText(1, 0), QString::number(firstCell.day()));
    QCOMPARE(calendar->selectedCell(), selected);
    QCOMPARE(calendar->cellDate(selected.y(), selected.x()), date);
}

void TestTEvDateEdit::calendarUpDown_data()
{
    // A delta of 1 or -1 steps one month, one year with Shift, or ten years with Ctrl. A day the
    // target month lacks becomes its last day, so 31 January 2021 plus one month gives 28 February
    // 2021.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QDate>("to");

    QTest::newRow("next month") << QDate(2020, 5, 15) << 1 << Qt::KeyboardModifiers() << QDate(2020, 6, 15);
    QTest::newRow("into next year") << QDate(2020, 12, 15) << 1 << Qt::KeyboardModifiers()
                                    << QDate(2021, 1, 15);
    QTest::newRow("into previous year")
        << QDate(2021, 1, 15) << -1 << Qt::KeyboardModifiers() << QDate(2020, 12, 15);
    QTest::newRow("day capped") << QDate(2021, 1, 31) << 1 << Qt::KeyboardModifiers() << QDate(2021, 2, 28);
    QTest::newRow("shift: year") << QDate(2020, 2, 29) << -1 << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << QDate(2019, 2, 28);
    QTest::newRow("ctrl: ten years") << QDate(2020, 2, 29) << 1 << Qt::KeyboardModifiers(Qt::ControlModifier)
                                     << QDate(2030, 2, 28);
    QTest::newRow("ctrl back") << QDate(2020, 7, 4) << -1 << Qt::KeyboardModifiers(Qt::ControlModifier)
                               << QDate(2010, 7, 4);
}

void TestTEvDateEdit::calendarUpDown()
{
    QFETCH(QDate, from);
    QFETCH(int, delta);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QDate, to);

    Window w;
    TFrmDateEdCal *calendar = w.calendario(from);
    calendar->UpDownClick(delta, modifiers);
    QCOMPARE(calendar->activeDate(), to);
    const QPoint cell = calendar->selectedCell();
    QCOMPARE(calendar->cellDate(cell.y(), cell.x()), to);
    // Row 1 starts less than a week before the new month's 1st, so the grid was rebuilt for that
    // month. The edit itself keeps the old date.
    QCOMPARE(calendar->cellDate(1, 0).daysTo(QDate(to.year(), to.month(), 1)) < 7, true);
    QCOMPARE(w.first->date(), from);
}

void TestTEvDateEdit::calendarWritesBackOnlyWhenChosen_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("written");
    QTest::newRow("double click") << u"double click"_s << true;
    QTest::newRow("enter") << u"enter"_s << true;
    QTest::newRow("escape") << u"escape"_s << false;
    QTest::newRow("close button") << u"close button"_s << false;
}

void TestTEvDateEdit::calendarWritesBackOnlyWhenChosen()
{
    QFETCH(QString, how);
    QFETCH(bool, written);

    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
    w.first->setDate(QDate(2020, 3, 10));
    // The focus is elsewhere before the calendar opens, so choosing a date must itself bring the
    // focus to the first edit.
    w.second->setFocus();
    w.first->ShowCalendar();
    TFrmDateEdCal *calendar = TFrmDateEdCal::calendar();
    QVERIFY(QTest::qWaitForWindowExposed(calendar));

    // Row 3, column 3 of March 2020 is the 18th.
    const QPoint cell = calendar->cellRect(3, 3).center();
    QTest::mouseClick(calendar, Qt::LeftButton, {}, cell);
    QCOMPARE(calendar->activeDate(), QDate(2020, 3, 18));
    // A single click only moves the calendar's active date; the edit keeps 10 March.
    QCOMPARE(w.first->date(), QDate(2020, 3, 10));

    if (how == u"double click"_s) {
        QTest::mouseDClick(calendar, Qt::LeftButton, {}, cell);
    } else if (how == u"enter"_s) {
        QTest::keyClick(calendar, Qt::Key_Return);
    } else if (how == u"escape"_s) {
        QTest::keyClick(calendar, Qt::Key_Escape);
    } else {
        // The close button is taken to be the rightmost of the calendar's child buttons.
        auto buttons = calendar->findChildren<QAbstractButton *>();
        QAbstractButton *close = nullptr;
        for (QAbstractButton *b : buttons) {
            if (!close || b->x() > close->x())
                close = b;
        }
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
    }

    QVERIFY(!calendar->isVisible());
    QCOMPARE(w.first->date(), written ? QDate(2020, 3, 18) : QDate(2020, 3, 10));
    if (written) {
        QTRY_VERIFY(w.first->hasFocus());
        QCOMPARE(w.first->selectedText(), u"18/03/2020"_s);
    }
}

void TestTEvDateEdit::calendarClickOnOtherMonth()
{
    Window w;
    TFrmDateEdCal *calendar = w.calendario(QDate(2020, 3, 10));
    QVERIFY(QTest::qWaitForWindowExposed(calendar));

    // The last row of March 2020 runs into April.
    QCOMPARE(calendar->cellDate(5, 3), QDate(2020, 4, 1));
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->cellRect(5, 3).center());
    QCOMPARE(calendar->activeDate(), QDate(2020, 4, 1));
    QCOMPARE(calendar->title(), u"Abril/2020"_s);
    // April 2020 begins on a Wednesday, so its grid starts on Sunday 29 March and 1 April sits in
    // row 1, column 3.
    QCOMPARE(calendar->cellDate(1, 0), QDate(2020, 3, 29));
    QCOMPARE(calendar->selectedCell(), QPoint(3, 1));

    // The header row is no date.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->cellRect(0, 5).center());
    QCOMPARE(calendar->activeDate(), QDate(2020, 4, 1));
}

void TestTEvDateEdit::calendarHidesWithTheActivation_data()
{
    QTest::addColumn<bool>("autoHide");
    QTest::newRow("auto hide") << true;
    QTest::newRow("stays") << false;
}

void TestTEvDateEdit::calendarHidesWithTheActivation()
{
    QFETCH(bool, autoHide);
    Window w;
    // autoHide decides whether the calendar closes when the application loses its active window.
    // Either way nothing is written back, so the edit's date stays null.
    w.first->setAutoHideCalendar(autoHide);
    w.first->ShowCalendar();
    TFrmDateEdCal *calendar = TFrmDateEdCal::calendar();
    QVERIFY(QTest::qWaitForWindowActive(calendar));
    // Checks the title colour the calendar shows while it is the active window.
    QCOMPARE(calendar->titleColor(), QColor(43, 68, 83));

    // QApplication::setActiveWindow is deprecated, so its warning is silenced around this one
    // call.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(nullptr); // another program comes to the front
    QT_WARNING_POP
    QCOMPARE(calendar->isVisible(), !autoHide);
    QCOMPARE(w.first->date(), QDate());
}

void TestTEvDateEdit::openingTheCalendarIsNoLeaving()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
    w.first->setFocus(Qt::TabFocusReason);
    // A half-typed date, then 'c'. Moving the focus to the calendar must not run the check for
    // leaving the edit.
    QTest::keyClicks(w.first, u"5/3"_s);
    QTest::keyClick(w.first, 'c');
    TFrmDateEdCal *calendar = TFrmDateEdCal::calendar();
    QVERIFY(QTest::qWaitForWindowActive(calendar));
    QTest::keyClick(calendar, Qt::Key_Escape);
    QTRY_VERIFY(w.dialog.isActiveWindow());

    // The half-typed date is still there, to be completed when the edit is really left.
    QCOMPARE(w.first->text(), u"5/3/"_s);
    QCOMPARE(w.dateErrors, 0);
    // Only this Tab, a real leaving, completes the date with the current year.
    QTest::keyClick(w.first, Qt::Key_Tab);
    QCOMPARE(w.first->text(), today(u"05/03"_s));
}

void TestTEvDateEdit::calendarDrag()
{
    Window w;
    TFrmDateEdCal *calendar = w.calendario(QDate(2020, 3, 10));
    QVERIFY(QTest::qWaitForWindowExposed(calendar));

    // Dragging by the title, and by the grid, moves the window along with the pointer.
    const QPoint onTitle(90, 8);
    QPoint before = calendar->pos();
    QTest::mousePress(calendar, Qt::LeftButton, {}, onTitle);
    QTest::mouseMove(calendar, onTitle + QPoint(40, 20));
    QTest::mouseRelease(calendar, Qt::LeftButton, {}, onTitle + QPoint(40, 20));
    QCOMPARE(calendar->pos(), before + QPoint(40, 20));

    const QPoint onGrid = calendar->cellRect(2, 2).center();
    before = calendar->pos();
    QTest::mousePress(calendar, Qt::LeftButton, {}, onGrid);
    QTest::mouseMove(calendar, onGrid + QPoint(-30, 15));
    QTest::mouseRelease(calendar, Qt::LeftButton, {}, onGrid + QPoint(-30, 15));
    QCOMPARE(calendar->pos(), before + QPoint(-30, 15));
    // Pressing on the grid also picks that cell, so a drag there both moves the window and sets
    // the active date.
    QCOMPARE(calendar->activeDate(), calendar->cellDate(2, 2));
}

void TestTEvDateEdit::calendarPlacement_data()
{
    QTest::addColumn<QRect>("edit");
    QTest::addColumn<QPoint>("position");
    const QRect desktop(0, 0, 1024, 768);
    // The 179 by 131 calendar goes 2 px left of the edit and 3 px above its lower edge, so an edit
    // at (100, 100), 21 high, gives (98, 118). If it would pass the right side, it is
    // right-aligned 2 px short of the edit's right: 900 + 100 - 179 - 2 = 819. If it would pass
    // the bottom, it goes 2 px above the edit: 700 - 131 - 2 = 567. The "just fits" rows end
    // exactly at 1024 (845 + 179) and 768 (637 + 131).
    QTest::newRow("below, left-aligned") << QRect(100, 100, 120, 21) << QPoint(98, 118);
    QTest::newRow("right edge") << QRect(900, 100, 100, 21) << QPoint(900 + 100 - 179 - 2, 118);
    QTest::newRow("just fits right") << QRect(847, 100, 100, 21) << QPoint(845, 118);
    QTest::newRow("bottom edge") << QRect(100, 700, 120, 21) << QPoint(98, 700 - 131 - 2);
    QTest::newRow("just fits bottom") << QRect(100, 619, 120, 21) << QPoint(98, 637);
    QTest::newRow("corner") << QRect(950, 740, 70, 21) << QPoint(950 + 70 - 179 - 2, 740 - 131 - 2);
}

void TestTEvDateEdit::calendarPlacement()
{
    QFETCH(QRect, edit);
    QFETCH(QPoint, position);
    QCOMPARE(TFrmDateEdCal::placement(edit, QRect(0, 0, 1024, 768)), position);
}

void TestTEvDateEdit::glyphStates_data()
{
    // The glyph's width, in multiples of its height, gives the button's number of states: 32 by 16
    // gives 2 and 64 by 16 gives 4. Widths of 80 (five squares) and 40 (not a multiple) fall back
    // to 1.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("states");
    QTest::newRow("square") << QSize(16, 16) << 1;
    QTest::newRow("two") << QSize(32, 16) << 2;
    QTest::newRow("four") << QSize(64, 16) << 4;
    QTest::newRow("five is too many") << QSize(80, 16) << 1;
    QTest::newRow("not a multiple") << QSize(40, 16) << 1;
}

void TestTEvDateEdit::glyphStates()
{
    QFETCH(QSize, size);
    QFETCH(int, states);
    TEvDateEdit edit;
    QPixmap glyph(size);
    glyph.fill(Qt::red);
    edit.setGlyph(glyph);
    QCOMPARE(edit.button()->NumGlyphs(), states);
}

QTEST_MAIN(TestTEvDateEdit)
#include "tst_TEvDateEdit.moc"
