/*
 * Checks with QTest which controls a TEvFocusColor highlights when they take focus inside its
 * window, and that each one gets its own look back when focus moves on. Each test builds a fresh
 * Window and waits for it to be active. It then sets up the TEvFocusColor through its setters and
 * its OnChangeControl callback, and moves focus with setFocus. Finally it reads back the Base or
 * Button palette colour, the font, the palette and font attributes, and the static highlighted().
 * The table of whichControlsAreHighlighted varies the kind of control, the controls set, the
 * special class names, the tag against skipTag, and a veto from the callback.
 */
#include "TEvFocusColor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The one highlight colour the tests set and compare palettes against, so a match means the
// highlight and not some theme colour.
const QColor green = QColor::fromRgb(clMoneyGreen);

QColor baseOf(const QWidget *w)
{
    // Base is the background role that edit-like controls fill, so a highlight on them shows up
    // here.
    return w->palette().color(QPalette::Base);
}

// A window with one control of each sort that matters, plus a plain edit to start from.
struct Window {
    // The window is the parent of every control, so destroying a Window frees them all.
    QWidget window;
    // start is left out of byName, so it is never the control under test; focus is moved onto it
    // to leave the others.
    QLineEdit *start = new QLineEdit(&window);
    QLineEdit *edit = new QLineEdit(&window);
    QPlainTextEdit *memo = new QPlainTextEdit(&window);
    QComboBox *combo = new QComboBox(&window);
    QPushButton *button = new QPushButton(u"Sair"_s, &window);
    QTableWidget *grid = new QTableWidget(2, 2, &window);
    QTreeWidget *tree = new QTreeWidget(&window);

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *> { start, edit, memo, combo, button, grid, tree }) {
            w->setFocusPolicy(Qt::StrongFocus);
            layout->addWidget(w);
        }
        // setFocus only moves focus inside the active window, so the window is shown and activated
        // before any test moves focus.
        window.show();
        window.activateWindow();
    }

    QWidget *byName(const QString &name) const
    {
        const QHash<QString, QWidget *> all { { u"edit"_s, edit }, { u"memo"_s, memo }, { u"combo"_s, combo },
            { u"button"_s, button }, { u"grid"_s, grid }, { u"tree"_s, tree } };
        // QHash::value gives nullptr for a name not in the table, including "start".
        return all.value(name);
    }
};

} // namespace

class TestTEvFocusColor : public QObject {
    Q_OBJECT

private slots:
    void whichControlsAreHighlighted_data();
    void whichControlsAreHighlighted();
    void pickOnlyListShowsTheColour_data();
    void pickOnlyListShowsTheColour();
    void previousControlGetsItsOwnLookBack();
    void fontIsGivenAndTakenBack();
    void freedControlIsNotTouched();
    void settingPropertiesActsAtOnce();
};

void TestTEvFocusColor::whichControlsAreHighlighted_data()
{
    QTest::addColumn<QString>("control");
    // A negative value leaves the controls set as it was built; any other value is cast to the
    // flags and passed to setControls.
    QTest::addColumn<int>("controls"); // TEvFocusColor::TEvFocusControls; -1 for the default set
    QTest::addColumn<QStringList>("special");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("skipTag");
    QTest::addColumn<bool>("veto");
    QTest::addColumn<bool>("highlighted");

    const QStringList none;
    QTest::newRow("edit") << u"edit"_s << -1 << none << 0 << 0 << false << true;
    QTest::newRow("memo") << u"memo"_s << -1 << none << 0 << 0 << false << true;
    QTest::newRow("combo") << u"combo"_s << -1 << none << 0 << 0 << false << true;
    QTest::newRow("button") << u"button"_s << -1 << none << 0 << 0 << false << false;
    QTest::newRow("grid") << u"grid"_s << -1 << none << 0 << 0 << false << false;
    QTest::newRow("tree view") << u"tree"_s << -1 << none << 0 << 0 << false << false;
    QTest::newRow("listed grid") << u"grid"_s << -1 << QStringList { u"QTableWidget"_s } << 0 << 0 << false
                                 << true;
    QTest::newRow("listed button") << u"button"_s << -1 << QStringList { u"QPushButton"_s } << 0 << 0 << false
                                   << true;
    // QTableWidget derives from QTableView, yet listing the base class does not turn the grid on,
    // so the special list is matched against the control's own class name.
    QTest::newRow("base class name is not enough")
        << u"grid"_s << -1 << QStringList { u"QTableView"_s } << 0 << 0 << false << false;
    QTest::newRow("tree view asked for")
        << u"tree"_s << int(TEvFocusColor::fcTreeView) << none << 0 << 0 << false << true;
    QTest::newRow("edit not asked for")
        << u"edit"_s << int(TEvFocusColor::fcMemo) << none << 0 << 0 << false << false;
    // With tag 7 and skipTag 7 the edit is skipped. With tag 7 and skipTag 3 it is highlighted.
    // With both at 0 it is still highlighted, so a skipTag of 0 skips nothing.
    QTest::newRow("skipped tag") << u"edit"_s << -1 << none << 7 << 7 << false << false;
    QTest::newRow("other tag") << u"edit"_s << -1 << none << 7 << 3 << false << true;
    QTest::newRow("skip tag 0 is off") << u"edit"_s << -1 << none << 0 << 0 << false << true;
    // The callback clears change, so the control is asked about but keeps its look.
    QTest::newRow("vetoed") << u"edit"_s << -1 << none << 0 << 0 << true << false;
}

void TestTEvFocusColor::whichControlsAreHighlighted()
{
    QFETCH(QString, control);
    QFETCH(int, controls);
    QFETCH(QStringList, special);
    QFETCH(int, tag);
    QFETCH(int, skipTag);
    QFETCH(bool, veto);
    QFETCH(bool, highlighted);

    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    TEvFocusColor focusColor(&w.window);
    focusColor.setColor(green);
    focusColor.setChangeFont(false);
    if (controls >= 0)
        focusColor.setControls(TEvFocusColor::TEvFocusControls(controls));
    focusColor.setSpecialControls(special);
    focusColor.setSkipTag(skipTag);
    QWidget *target = w.byName(control);
    // The tag is a dynamic property named "tag", which TEvFocusColor compares with skipTag.
    target->setProperty("tag", tag);
    QWidget *asked = nullptr;
    focusColor.OnChangeControl = [&](TEvFocusColor *, QWidget *newControl, bool &change) {
        asked = newControl;
        if (veto)
            change = false;
    };
    // Captured before any focus change, so the last check compares against the control's own
    // colour and not against green.
    const QColor own = baseOf(target);

    // Focus goes to start first so that target's setFocus is a real move from another control.
    w.start->setFocus();
    target->setFocus();
    QVERIFY(target->hasFocus());
    QCOMPARE(TEvFocusColor::highlighted(), highlighted ? target : nullptr);
    QCOMPARE(baseOf(target), highlighted ? green : own);
    // The callback is required to have run only in rows where the control was highlighted or
    // vetoed; in rows excluded by kind or tag it may not be consulted.
    if (highlighted || veto)
        QCOMPARE(asked, target);

    w.start->setFocus();
    QCOMPARE(baseOf(target), own);
}

void TestTEvFocusColor::pickOnlyListShowsTheColour_data()
{
    QTest::addColumn<bool>("editable");
    QTest::newRow("pick-only") << false;
    QTest::newRow("editable") << true;
}

// A pick-only list (quarter, entity, preset) is drawn as a button; it takes the colour there too,
// and the drawn control really changes colour.
void TestTEvFocusColor::pickOnlyListShowsTheColour()
{
    QFETCH(bool, editable);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // An editable combo paints its text area with Base, while a pick-only one is drawn as a button
    // with the Button role.
    w.combo->setEditable(editable);
    w.combo->addItems({ u"1 - Janeiro - Fevereiro - Março"_s, u"2 - Abril - Maio - Junho"_s });
    TEvFocusColor focusColor(&w.window);
    focusColor.setColor(green);
    focusColor.setChangeFont(false);
    const QColor ownButton = w.combo->palette().color(QPalette::Button);
    const QImage before = w.combo->grab().toImage();

    w.combo->setFocus();
    // Only the pick-only list gets green in Button; the editable one keeps its own Button colour.
    QCOMPARE(w.combo->palette().color(QPalette::Button), editable ? ownButton : green);
    // Comparing grabbed pixels shows that the drawn control really changed, not just its palette
    // object.
    QVERIFY(w.combo->grab().toImage() != before);

    w.start->setFocus();
    QCOMPARE(w.combo->palette().color(QPalette::Button), ownButton);
}

void TestTEvFocusColor::previousControlGetsItsOwnLookBack()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QPalette yellow = w.window.palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    // The edit inherits the window's yellow Base, while the memo below gets an explicit red
    // palette of its own.
    w.window.setPalette(yellow);
    QPalette red = w.memo->palette();
    red.setColor(QPalette::Base, Qt::red);
    w.memo->setPalette(red);

    TEvFocusColor focusColor(&w.window);
    focusColor.setColor(green);
    focusColor.setChangeFont(false);
    // When the second control is asked about, the first already has its colour back.
    QColor editWhenMemoAsked;
    // Records the edit's colour at the moment the memo is asked about, which shows the edit was
    // restored before the callback runs.
    focusColor.OnChangeControl = [&](TEvFocusColor *, QWidget *newControl, bool &) {
        if (newControl == w.memo)
            editWhenMemoAsked = baseOf(w.edit);
    };

    const QColor editOwn = baseOf(w.edit);
    w.edit->setFocus();
    QCOMPARE(baseOf(w.edit), green);
    w.memo->setFocus();
    QCOMPARE(editWhenMemoAsked, editOwn);
    QCOMPARE(baseOf(w.edit), editOwn);
    QCOMPARE(baseOf(w.memo), green);

    w.button->setFocus();
    QCOMPARE(baseOf(w.memo), QColor(Qt::red));
    // The memo's explicit palette stays explicit after its highlight is undone.
    QVERIFY(w.memo->testAttribute(Qt::WA_SetPalette));
    // The edit inherits its palette again instead of keeping a frozen copy.
    QVERIFY(!w.edit->testAttribute(Qt::WA_SetPalette));
    QPalette blue = w.window.palette();
    blue.setColor(QPalette::Base, Qt::blue);
    // Changing the window palette now reaches the edit, which proves inheritance was restored and
    // no copy was pinned.
    w.window.setPalette(blue);
    QCOMPARE(baseOf(w.edit), QColor(Qt::blue));
    QCOMPARE(baseOf(w.memo), QColor(Qt::red));
}

void TestTEvFocusColor::fontIsGivenAndTakenBack()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QFont own = w.memo->font();
    own.setItalic(true);
    // The memo gets an explicit italic font, while the edit keeps an inherited one.
    w.memo->setFont(own);
    const QFont editOwn = w.edit->font();

    TEvFocusColor focusColor(&w.window);
    QFont big = w.window.font();
    big.setPointSize(20);
    big.setBold(true);
    focusColor.setFont(big);
    // With colour off only the font changes, which is confirmed by Base staying as it was.
    focusColor.setChangeColor(false);

    const QColor editBase = baseOf(w.edit);
    w.edit->setFocus();
    QCOMPARE(w.edit->font(), big);
    QCOMPARE(baseOf(w.edit), editBase);
    w.memo->setFocus();
    QCOMPARE(w.edit->font(), editOwn);
    // The edit's font is inherited again, not set explicitly to its old value.
    QVERIFY(!w.edit->testAttribute(Qt::WA_SetFont));
    QCOMPARE(w.memo->font(), big);
    w.button->setFocus();
    QCOMPARE(w.memo->font(), own);
    // A button is not highlighted by default, so it keeps the window's font.
    QCOMPARE(w.button->font(), w.window.font());
}

void TestTEvFocusColor::freedControlIsNotTouched()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    TEvFocusColor focusColor(&w.window);
    focusColor.setColor(green);

    w.edit->setFocus();
    QCOMPARE(TEvFocusColor::highlighted(), w.edit);
    delete w.edit;
    w.edit = nullptr;
    // Deleting the highlighted control clears highlighted() at once.
    QCOMPARE(TEvFocusColor::highlighted(), nullptr);

    // The program losing the activation keeps the highlight; the control freed meanwhile
    // (no focus change announces it) must be forgotten, not restored later.
    w.memo->setFocus();
    QCOMPARE(TEvFocusColor::highlighted(), w.memo);
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(nullptr);
    QCOMPARE(TEvFocusColor::highlighted(), w.memo);
    QCOMPARE(baseOf(w.memo), green);
    delete w.memo;
    w.memo = nullptr;
    QApplication::setActiveWindow(&w.window);
    QT_WARNING_POP
    w.start->setFocus();
    QVERIFY(w.start->hasFocus());
    // After reactivation the highlight moves to start without touching the freed memo.
    QCOMPARE(TEvFocusColor::highlighted(), w.start);
}

void TestTEvFocusColor::settingPropertiesActsAtOnce()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    TEvFocusColor focusColor(&w.window);
    focusColor.setChangeFont(false);
    const QColor own = baseOf(w.edit);
    const QColor grid = baseOf(w.grid);

    w.edit->setFocus();
    // Changing the colour while the edit is highlighted repaints it at once.
    focusColor.setColor(Qt::yellow);
    QCOMPARE(baseOf(w.edit), QColor(Qt::yellow));
    focusColor.setChangeColor(false);
    QCOMPARE(baseOf(w.edit), own);
    // With colour and font both off there is nothing to show, so the highlight is dropped
    // entirely.
    QCOMPARE(TEvFocusColor::highlighted(), nullptr);
    focusColor.setChangeColor(true);
    QCOMPARE(baseOf(w.edit), QColor(Qt::yellow));

    w.grid->setFocus();
    QCOMPARE(baseOf(w.grid), grid);
    // The grid already has focus; adding its class to the special list highlights it without any
    // focus change.
    focusColor.setSpecialControls({ u"QTableWidget"_s });
    QCOMPARE(baseOf(w.grid), QColor(Qt::yellow));
}

// QTEST_MAIN creates the QApplication that the widgets and focus handling need.
QTEST_MAIN(TestTEvFocusColor)
#include "tst_TEvFocusColor.moc"
