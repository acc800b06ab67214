// The date picker and its shared drop-down calendar, offscreen: layout, typing,
// day steps, locking, opening below or above, picking, stepping, closing on
// deactivation and by the timer, the key filter adaptor on a plain line edit.
#include "DatePicker.h"
#include "KeyFilter.h"
#include "frmDatepicker.h"
#include "modCheckValues.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

namespace {
// The fixed "today" that initTestCase hands to the calendar, so every date below can be written
// out: February 2024's grid ends on 10 March and leaves it out, and April 2024's grid holds it.
const QDate kHeute(2024, 4, 10);

// Swallows the calendar's deactivation, so that only its timer can close it.
class DeactivateEater : public QObject {
protected:
    // Returns true, and so swallows the event, only for WindowDeactivate; every other event of the
    // calendar goes through.
    bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::WindowDeactivate; }
};
} // namespace

// Each test function gets a fresh host window with one date picker and one plain line edit from
// init(), and cleanup() deletes them again.
class tst_datepicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void typing();
    void hostChangesKeyAscii();
    void dayButtons_data();
    void dayButtons();
    void mouseAndKeyEvents();
    void locked();
    void opensBelowAndPicksGreyDay();
    void opensAboveNearScreenBottom();
    void opensOnTodayAndPicksToday();
    void stepsMonthsAndYears();
    void headerFitsEveryMonth();
    void holidaysAndWeekendsInWindow();
    void closesOnDeactivation();
    void timerClosesWhenNotActive();
    void closesWhenFocusLeavesControl();
    void destroyedInstanceUnloadsCalendar();
    void savedSettings();
    void keyFilterOnLineEdit_data();
    void keyFilterOnLineEdit();

private:
    // Opens the shared calendar the way a user does and returns it. A calendar that does not
    // become active only gives a warning, because the tests that care check activation themselves.
    frmDatepicker *openCalendar();
    // Converts a date into its 1-based cell number in the 42-cell grid. Example: the grid starts
    // on 29 Jan 2024 and the date is 15 Feb 2024, so daysTo is 17 and the cell is 18.
    int zelle(frmDatepicker *k, const QDate &d) { return int(k->GridStartDatum().daysTo(d)) + 1; }

    // These three are children of one another (host owns dp and other), so deleting host in
    // cleanup() deletes all three.
    QWidget *host = nullptr;
    DatePicker *dp = nullptr;
    QLineEdit *other = nullptr;
    // The holidays the lookup reports, set by a test before it opens the calendar; init() empties
    // the map.
    QMap<QDate, QString> holidays;
    // Counts every call of the holiday lookup, so a test can tell how many cells asked for one.
    int lookups = 0;
};

void tst_datepicker::initTestCase()
{
    // The hooks are static and are set once for the whole run. Both the lambdas and the calendar
    // rely on the test object outliving every test.
    frmDatepicker::SetHeuteFunktion([] { return kHeute; });
    // Gives the holiday name for a date, or an empty string when the map has none (QMap::value).
    frmDatepicker::SetFeiertagLookup([this](const QDate &d) {
        ++lookups;
        return holidays.value(d);
    });
}

void tst_datepicker::init()
{
    // Reset here so that counts and holidays from one test do not leak into the next.
    holidays.clear();
    lookups = 0;
    host = new QWidget;
    host->setGeometry(100, 100, 320, 200);
    dp = new DatePicker(host);
    // 141 by 23 pixels is the size the first layout rows expect. The calendar's place is checked
    // against this control.
    dp->setGeometry(10, 10, 141, 23);
    other = new QLineEdit(host);
    other->setGeometry(10, 60, 100, 22);
    // Tests of activation and deactivation need the host to be the active window when they start.
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));
    host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host));
}

void tst_datepicker::cleanup()
{
    delete host;
    host = nullptr;
    dp = nullptr;
    // Runs the pending deleteLater calls, so that the check below sees the state after every
    // deferred deletion has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After its date picker has gone the shared calendar must be unloaded, or the next test would
    // find a stale one.
    QVERIFY(!frmDatepicker::Loaded());
}

frmDatepicker *tst_datepicker::openCalendar()
{
    QTest::mouseClick(dp->cmdPickup(), Qt::LeftButton);
    frmDatepicker *k = frmDatepicker::Loaded();
    // Waits only when the calendar actually showed. When the date picker is locked the click opens
    // nothing and there is nothing to wait for.
    if (k && k->isVisible() && !QTest::qWaitForWindowActive(k))
        qWarning("the calendar did not become the active window");
    return k;
}

void tst_datepicker::layout_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("pickup");
    QTest::addColumn<bool>("prevNext");
    QTest::addColumn<int>("txtWidth");    // -1: unchanged (the step was refused)
    QTest::addColumn<int>("pickupLeft");  // -1: hidden
    QTest::addColumn<int>("nextLeft");
    QTest::addColumn<int>("prevLeft");
    // 15 twips per pixel: 30 twips of gap = 2 px, text box top 15 twips = 1 px.
    QTest::newRow("all buttons") << 141 << 23 << true << true << 141 - 69 - 2 << 118 << 95 << 72;
    // Without the day buttons the pick-up button keeps x 118 and the text box widens to
    // 141−23−2=116.
    QTest::newRow("pick-up only") << 141 << 23 << true << false << 141 - 23 - 2 << 118 << -1 << -1;
    // Without the pick-up button the day buttons move right: next to 118, previous to 95.
    QTest::newRow("day buttons only") << 141 << 23 << false << true << 141 - 46 - 2 << -1 << 118 << 95;
    QTest::newRow("no buttons") << 141 << 23 << false << false << 139 << -1 << -1 << -1;
    // The buttons follow the height: 21-pixel squares at 120, 99 and 78, and the text box is
    // 141−63−2=76.
    QTest::newRow("315 twips high") << 141 << 21 << true << true << 141 - 63 - 2 << 120 << 99 << 78;
    // At width 60 the buttons would start at 37, 14 and −9, and the text box would get
    // 60−69−2=−11. That width is refused, and the text box keeps its old 70.
    QTest::newRow("narrower than its buttons") << 60 << 23 << true << true << -1 << 37 << 14 << -9;
}

void tst_datepicker::layout()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, pickup);
    QFETCH(bool, prevNext);
    QFETCH(int, txtWidth);
    QFETCH(int, pickupLeft);
    QFETCH(int, nextLeft);
    QFETCH(int, prevLeft);

    // Taken before any change, for the rows where the text box must keep its width.
    const QRect vorher = dp->txtDatum()->geometry();
    dp->setPickUpButtonIsVisible(pickup);
    dp->setPrevNextDayButtonsIsVisible(prevNext);
    dp->resize(w, h);
    if (txtWidth < 0) {
        QCOMPARE(dp->txtDatum()->width(), prevNext && pickup ? 141 - 69 - 2 : vorher.width());
    } else {
        // The text box sits 1 pixel down but keeps the full height h.
        QCOMPARE(dp->txtDatum()->geometry(), QRect(0, 1, txtWidth, h));
    }
    const struct {
        QToolButton *b;
        int left;
    } knoepfe[] = {{dp->cmdPickup(), pickupLeft}, {dp->cmdNextDate(), nextLeft}, {dp->cmdPrevDate(), prevLeft}};
    for (const auto &k : knoepfe) {
        // A button must be visible unless its column holds −1. For −1 its flag decides, and that
        // flag is false in every row that has −1.
        QCOMPARE(k.b->isVisible(), k.left != -1 || (k.b != dp->cmdPickup() ? prevNext : pickup));
        if (k.b->isVisible())
            QCOMPARE(k.b->geometry(), QRect(k.left, 0, h, h));
    }
    if (pickup)
        QCOMPARE(dp->image1()->geometry(), dp->cmdPickup()->geometry());
}

void tst_datepicker::typing()
{
    QSignalSpy change(dp, &DatePicker::Change);
    QLineEdit *t = dp->txtDatum();
    t->setFocus();
    // The commas become points. Each of the 8 keys changes the text once, so Change fires 8 times.
    QTest::keyClicks(t, "1,2,2024");
    QCOMPARE(dp->Text(), QStringLiteral("1.2.2024"));
    QCOMPARE(change.count(), 8);

    t->clear();
    // Only digits and the date separators pass: letters, minus, colon and space are dropped, which
    // leaves "123".
    QTest::keyClicks(t, "a1-b2x:3 ");
    QCOMPARE(dp->Text(), QStringLiteral("123"));
    QTest::keyClick(t, Qt::Key_Backspace);
    QCOMPARE(dp->Text(), QStringLiteral("12"));

    // Ctrl+A (a control code) passes; Ctrl+V pastes unfiltered.
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(t->selectedText(), QStringLiteral("12"));
    t->setText(QStringLiteral("x"));
    QCOMPARE(dp->Text(), QStringLiteral("x"));   // text set in code is not filtered

    // Focus selects the whole text.
    dp->setText(QStringLiteral("15.02.2024"));
    other->setFocus();
    t->setFocus();
    QCOMPARE(t->selectedText(), QStringLiteral("15.02.2024"));
}

void tst_datepicker::hostChangesKeyAscii()
{
    QStringList folge;
    // The handlers get the key codes by reference, so the host may change or cancel a key.
    connect(dp, &DatePicker::KeyDown, this, [&](int &code, int &) { folge << QStringLiteral("down %1").arg(code); });
    connect(dp, &DatePicker::KeyUp, this, [&](int &code, int &) { folge << QStringLiteral("up %1").arg(code); });
    connect(dp, &DatePicker::KeyPress, this, [&](int &k) {
        folge << QStringLiteral("press %1").arg(k);
        // A code of 0 cancels the key, so '5' never reaches the text. The 'x' becomes ',', which
        // the control's filter turns into '.', giving "1.6".
        if (k == '5')
            k = 0;          // suppressed
        else if (k == 'x')
            k = ',';        // becomes a point through the control's own filter
    });
    dp->txtDatum()->setFocus();
    QTest::keyClicks(dp->txtDatum(), "15x6");
    QCOMPARE(dp->Text(), QStringLiteral("1.6"));
    // For an ordinary key the order is: down, press, up (49 is the code of '1').
    QCOMPARE(folge.mid(0, 3), (QStringList{"down 49", "press 49", "up 49"}));
    // The press of 'x' is reported with the original code 120, before the host replaced it.
    QVERIFY(folge.contains(QStringLiteral("press 120")));
    QCOMPARE(folge.count(QStringLiteral("down 88")), 1);   // the replaced key is not reported twice
}

void tst_datepicker::dayButtons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("expected");
    QTest::newRow("next over the year end") << "31.12.2024" << true << "01.01.2025";
    QTest::newRow("previous into a leap day") << "01.03.2024" << false << "29.02.2024";
    // A two-digit year is read as 2024, and the stepped date is written back in full form.
    QTest::newRow("short form") << "1.3.24" << true << "02.03.2024";
    // An empty text, a non-date and an impossible day stay as they are, and then no Change fires
    // (see the count below).
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("not a date") << "abc" << false << "abc";
    QTest::newRow("no such day") << "31.02.2024" << true << "31.02.2024";
}

void tst_datepicker::dayButtons()
{
    QFETCH(QString, text);
    QFETCH(bool, next);
    QFETCH(QString, expected);
    dp->setText(text);
    QSignalSpy change(dp, &DatePicker::Change);
    QList<QWidget *> sender;
    connect(dp, &DatePicker::Click, this, [&](QWidget *s) { sender << s; });
    QToolButton *b = next ? dp->cmdNextDate() : dp->cmdPrevDate();
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(dp->Text(), expected);
    QCOMPARE(change.count(), text == expected ? 0 : 1);
    // Each click raises Click once, with the pressed day button as sender, even when the text did
    // not change.
    QCOMPARE(sender, QList<QWidget *>{b});
    // releasing the mouse over a day button moves the focus to the text, all selected
    QCOMPARE(QApplication::focusWidget(), dp->txtDatum());
    QCOMPARE(dp->txtDatum()->selectedText(), expected);
}

void tst_datepicker::mouseAndKeyEvents()
{
    int button = 0, shift = 0;
    float x = 0, y = 0;
    connect(dp, &DatePicker::MouseDown, this, [&](int &b, int &s, float &mx, float &my) {
        button = b;
        shift = s;
        x = mx;
        y = my;
    });
    QTest::mousePress(dp->cmdNextDate(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(2, 3));
    // The right button is reported as 2. Shift plus Ctrl gives shift 3 (1 for Shift and 2 for
    // Ctrl).
    QCOMPARE(button, 2);
    QCOMPARE(shift, 3);
    // The next button starts at x 95, so the press at 2 lies 97 pixels into the control, which is
    // 97·15 = 1455 twips.
    QCOMPARE(x, float((95 + 2) * 15));   // twips relative to the whole control
    QCOMPARE(y, float(3 * 15));
    // Releases the button so that it is not left pressed for the rest of the test.
    QTest::mouseRelease(dp->cmdNextDate(), Qt::RightButton, {}, QPoint(2, 3));

    QSignalSpy dbl(dp, &DatePicker::DblClick);
    QList<QWidget *> clicks;
    connect(dp, &DatePicker::Click, this, [&](QWidget *s) { clicks << s; });
    QTest::mouseClick(dp->txtDatum(), Qt::LeftButton);
    QCOMPARE(clicks, QList<QWidget *>{dp->txtDatum()});
    QTest::mouseDClick(dp->txtDatum(), Qt::LeftButton);
    QCOMPARE(dbl.count(), 1);

    int code = 0;
    connect(dp, &DatePicker::KeyDown, this, [&](int &c, int &) { code = c; });
    // KeyDown reports the key code of F2 from the text box, and below the code of Delete from the
    // pick-up button: both parts pass keys on.
    QTest::keyClick(dp->txtDatum(), Qt::Key_F2);
    QCOMPARE(code, 113);
    QTest::keyClick(dp->cmdPickup(), Qt::Key_Delete);
    QCOMPARE(code, 46);
}

void tst_datepicker::locked()
{
    dp->setText(QStringLiteral("15.02.2024"));
    dp->setLocked(true);
    QVERIFY(dp->txtDatum()->isReadOnly());
    QVERIFY(!dp->cmdPrevDate()->isEnabled());
    QVERIFY(!dp->cmdNextDate()->isEnabled());
    QVERIFY(!dp->cmdPickup()->isEnabled());
    // Clicks on disabled buttons neither open the calendar nor step the date.
    QTest::mouseClick(dp->cmdPickup(), Qt::LeftButton);
    QTest::mouseClick(dp->cmdNextDate(), Qt::LeftButton);
    // The calendar is expected to be loaded here even though it was never opened.
    QVERIFY(!frmDatepicker::Loaded()->isVisible());
    QCOMPARE(dp->Text(), QStringLiteral("15.02.2024"));

    dp->setLocked(false);
    QVERIFY(!dp->txtDatum()->isReadOnly());
    QVERIFY(dp->cmdPickup()->isEnabled());
    QVERIFY(openCalendar()->isVisible());
}

void tst_datepicker::opensBelowAndPicksGreyDay()
{
    dp->setText(QStringLiteral("15.02.2024"));
    QList<QWidget *> clicks;
    connect(dp, &DatePicker::Click, this, [&](QWidget *s) { clicks << s; });
    frmDatepicker *k = openCalendar();
    QVERIFY(k && k->isVisible());
    // Opening raises Click once, with the pick-up button as sender.
    QCOMPARE(clicks, QList<QWidget *>{dp->cmdPickup()});
    QCOMPARE(k->Caller(), dp);

    // 60 twips (4 px) under the control, left edges aligned.
    QCOMPARE(k->pos(), dp->mapToGlobal(QPoint(0, dp->height() + 4)));
    QCOMPARE(k->size(), frmDatepicker::DesignGroesse());
    QVERIFY(dp->image1()->isVisible());           // the inactive twin covers the pick-up button
    // Accepts either outcome, since which of the two holds depends on how the platform hands out
    // activation.
    QCOMPARE(QApplication::focusWidget() == dp->txtDatum() || QApplication::activeWindow() == k, true);

    QCOMPARE(k->SelectedDate(), QDate(2024, 2, 15));
    // 1 February 2024 is a Thursday, so the Monday-based grid starts on 29 January. Cell 4 is then
    // the 1st, and cell 42 is 29 January plus 41 days, which is 10 March.
    QCOMPARE(k->GridStartDatum(), QDate(2024, 1, 29));
    QCOMPARE(k->lblMonat()->text(), QStringLiteral("Februar"));
    QCOMPARE(k->lblJahr()->text(), QStringLiteral("2024"));
    QCOMPARE(k->lblTag(1)->text(), QStringLiteral("29"));
    QCOMPARE(k->lblTag(4)->text(), QStringLiteral("1"));
    QCOMPARE(k->lblTag(42)->text(), QStringLiteral("10"));
    const int n = zelle(k, QDate(2024, 2, 15));
    QVERIFY(k->Image3()->isVisible());
    // The selection marker is placed 5 pixels left of and 2 pixels above the day label.
    QCOMPARE(k->Image3()->pos(), k->lblTag(n)->pos() - QPoint(5, 2));
    QVERIFY(!k->Image2()->isVisible());           // today (10 April) lies outside the grid

    // Still open after a few timer ticks: it is the active window.
    QTest::qWait(250);
    QVERIFY(k->isVisible());

    QSignalSpy change(dp, &DatePicker::Change);
    QTest::mouseClick(k->lblTag(1), Qt::LeftButton);   // a grey day of January
    QCOMPARE(dp->Text(), QStringLiteral("29.01.2024"));
    QCOMPARE(change.count(), 1);
    // Only the earlier opening click is counted: picking a day adds no Click.
    QCOMPARE(clicks.size(), 1);                   // picking raises no Click
    QVERIFY(!k->isVisible());
    QVERIFY(!dp->image1()->isVisible());
    QVERIFY(!k->Caller());

    // Pressing the pick-up button while the calendar is open closes it.
    openCalendar();
    QVERIFY(k->isVisible());
    // Pressing the pick-up button a second time goes through ShowKalender, which closes the open
    // calendar.
    dp->ShowKalender();
    QVERIFY(!k->isVisible());
    QVERIFY(!dp->image1()->isVisible());
}

void tst_datepicker::opensAboveNearScreenBottom()
{
    const QRect schirm = host->screen()->geometry();
    const int unten = schirm.y() + schirm.height();
    // Only 80 pixels are left to the bottom of the screen, which is too little for the calendar
    // under the control.
    host->move(100, unten - 80);
    // Waits until the window system has really moved the host.
    QTRY_VERIFY(dp->mapToGlobal(QPoint(0, 0)).y() > unten - 80);
    frmDatepicker *k = openCalendar();
    QVERIFY(k->isVisible());
    const QPoint oben = dp->mapToGlobal(QPoint(0, 0));
    QCOMPARE(k->x(), oben.x());
    QCOMPARE(k->y() + k->height(), oben.y());     // its lower edge meets the control's upper edge

    // Exactly enough room below: it opens below; one pixel less: above.
    k->Form_Ausblenden();
    // How far the calendar's lower edge would pass the bottom of the screen if it opened below.
    // Moving the host up by that much makes the edge land exactly on the bottom.
    const int zuviel = dp->mapToGlobal(QPoint(0, dp->height() + 4)).y() + k->height() - unten;
    host->move(host->x(), host->y() - zuviel);
    QTRY_COMPARE(dp->mapToGlobal(QPoint(0, dp->height() + 4)).y() + k->height(), unten);
    openCalendar();
    QCOMPARE(k->pos(), dp->mapToGlobal(QPoint(0, dp->height() + 4)));
    k->Form_Ausblenden();
    // One pixel lower, the calendar would pass the bottom of the screen by 1 pixel, so it opens
    // above.
    host->move(host->x(), host->y() + 1);
    QTRY_COMPARE(dp->mapToGlobal(QPoint(0, dp->height() + 4)).y() + k->height(), unten + 1);
    openCalendar();
    QCOMPARE(k->y() + k->height(), dp->mapToGlobal(QPoint(0, 0)).y());
}

void tst_datepicker::opensOnTodayAndPicksToday()
{
    frmDatepicker *k = openCalendar();
    // With an empty text the calendar selects today.
    QCOMPARE(k->SelectedDate(), kHeute);
    QCOMPARE(k->lblHeute()->text(), QStringLiteral("Heute: "));
    QCOMPARE(k->lblHeute2()->text(), QStringLiteral("10.04.2024"));
    QCOMPARE(k->lblHeute2()->x(), k->lblHeute()->x() + k->lblHeute()->width());
    const int n = zelle(k, kHeute);
    QVERIFY(k->Image2()->isVisible());
    QCOMPARE(k->Image2()->pos(), k->lblTag(n)->pos() - QPoint(4, 0));
    // When today is also the selected day, both markers are shown, each with its own offset from
    // the cell.
    QCOMPARE(k->Image3()->pos(), k->lblTag(n)->pos() - QPoint(5, 2));   // grey fill under the red outline

    // "Heute: " does nothing but hide the year buttons.
    QTest::mouseClick(k->lblJahr(), Qt::LeftButton);
    QVERIFY(k->cmdPrevYear()->isVisible() && k->cmdNextYear()->isVisible());
    QTest::mouseClick(k->lblHeute(), Qt::LeftButton);
    QVERIFY(!k->cmdPrevYear()->isVisible());
    QVERIFY(k->isVisible());
    QCOMPARE(dp->Text(), QString());

    // Shows January, so that the pick below is seen to use today and not a day of the shown month.
    k->MenuClick(1);
    QTest::mouseClick(k->lblHeute2(), Qt::LeftButton);
    QCOMPARE(dp->Text(), QStringLiteral("10.04.2024"));
    QVERIFY(!k->isVisible());
}

void tst_datepicker::stepsMonthsAndYears()
{
    dp->setText(QStringLiteral("31.01.2024"));
    QSignalSpy change(dp, &DatePicker::Change);
    frmDatepicker *k = openCalendar();
    QTest::mouseClick(k->cmdNextDate(), Qt::LeftButton);
    // Stepping a month keeps the day where it can and otherwise takes the month's last day: 31
    // January gives 29 February in the leap year.
    QCOMPARE(k->SelectedDate(), QDate(2024, 2, 29));
    QCOMPARE(k->lblMonat()->text(), QStringLiteral("Februar"));
    QCOMPARE(k->GridStartDatum(), QDate(2024, 1, 29));

    QTest::mouseClick(k->lblJahr(), Qt::LeftButton);
    QVERIFY(k->cmdPrevYear()->isVisible());
    // The year buttons appear 4 pixels right of the year label.
    QCOMPARE(k->cmdPrevYear()->x(), k->lblJahr()->x() + k->lblJahr()->width() + 4);
    QTest::mouseClick(k->cmdPrevYear(), Qt::LeftButton);
    // 29 February 2023 does not exist, so the day becomes the 28th. Stepping back a year later
    // keeps the 28th.
    QCOMPARE(k->SelectedDate(), QDate(2023, 2, 28));
    QCOMPARE(k->lblJahr()->text(), QStringLiteral("2023"));
    QVERIFY(k->cmdPrevYear()->isVisible());       // the year buttons stay
    QTest::mouseClick(k->cmdNextYear(), Qt::LeftButton);
    QCOMPARE(k->SelectedDate(), QDate(2024, 2, 28));

    // The calendar's previous button steps a month back and hides the year buttons again.
    QTest::mouseClick(k->cmdPrevDate(), Qt::LeftButton);
    QCOMPARE(k->SelectedDate(), QDate(2024, 1, 28));
    QVERIFY(!k->cmdPrevYear()->isVisible());

    // The month menu of the bound date picker pops up over the month name.
    QTest::mouseClick(k->lblMonat(), Qt::LeftButton);
    QTRY_VERIFY(dp->mnuMonate()->isVisible());
    // The actions are the months in order, so index 11 is December and index 2 is März.
    dp->mnuMonate()->actions().at(11)->trigger();
    // The menu is closed by hand, because a trigger alone does not close it.
    dp->mnuMonate()->close();
    QCOMPARE(k->SelectedDate(), QDate(2024, 12, 28));
    QCOMPARE(k->lblMonat()->text(), QStringLiteral("Dezember"));
    QCOMPARE(dp->mnuMonate()->actions().at(2)->text(), QStringLiteral("März"));

    QVERIFY(k->isVisible());
    QCOMPARE(dp->Text(), QStringLiteral("31.01.2024"));   // stepping never writes the text
    QCOMPARE(change.count(), 0);
}

void tst_datepicker::headerFitsEveryMonth()
{
    dp->setText(QStringLiteral("15.09.2024"));
    frmDatepicker *k = openCalendar();
    const QString familie = QFontInfo(k->lblMonat()->font()).family();
    // The header spacing below only holds for a narrow sans-serif font, so with any other font the
    // test is skipped.
    if (!QStringList{"MS Sans Serif", "Arial", "Liberation Sans"}.contains(familie))
        QSKIP(qPrintable(QStringLiteral("no narrow sans-serif font here (%1)").arg(familie)));
    // Checks each month name, with the year buttons shown, for overlap with the step buttons.
    for (int m = 1; m <= 12; ++m) {
        k->MenuClick(m);
        QTest::mouseClick(k->lblJahr(), Qt::LeftButton);   // shows the year buttons beside the year
        QVERIFY(k->cmdNextYear()->isVisible());
        const QString name = k->lblMonat()->text();
        QVERIFY2(k->lblMonat()->x() > k->cmdPrevDate()->geometry().right(), qPrintable(name));
        QVERIFY2(k->cmdNextYear()->geometry().right() < k->cmdNextDate()->x(), qPrintable(name));
        QVERIFY2(k->cmdPrevYear()->geometry().right() < k->cmdNextDate()->x(), qPrintable(name));
    }
    // Every day cell and the today line lie inside the window.
    for (int n = 1; n <= 42; ++n)
        QVERIFY(k->rect().contains(k->lblTag(n)->geometry()));
    QVERIFY(k->rect().contains(k->lblHeute2()->geometry()));
}

void tst_datepicker::holidaysAndWeekendsInWindow()
{
    holidays = {{QDate(2024, 3, 31), QStringLiteral("Ostersonntag")},
                {QDate(2024, 4, 1), QStringLiteral("Ostermontag")}};
    dp->setText(QStringLiteral("10.04.2024"));
    frmDatepicker *k = openCalendar();
    // One lookup per grid cell: 42.
    QCOMPARE(lookups, 42);
    // The April 2024 grid starts on Monday 25 March, so cell 7 is Sunday 31 March. As a holiday it
    // is blue.
    QCOMPARE(k->TagFarbe(7), KalenderLogik::FarbeBlau);   // Sunday 31 March
    QCOMPARE(k->lblTag(7)->toolTip(), QStringLiteral("Ostersonntag"));
    QCOMPARE(k->lblTag(8)->toolTip(), QStringLiteral("Ostermontag"));
    // Saturday 30 March (cell 6) is red even though it lies outside April. Tuesday 2 April (cell
    // 9) is black, and Monday 25 March (cell 1) is grey.
    QCOMPARE(k->lblTag(6)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(k->lblTag(9)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(k->lblTag(1)->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    QCOMPARE(k->lblTag(7)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(k->lblUeberschrift(1)->text(), QStringLiteral("Mo"));
    QCOMPARE(k->lblUeberschrift(7)->text(), QStringLiteral("So"));

    // Another date picker without holiday marking: no lookups and no tool tips left.
    k->Form_Ausblenden();
    dp->setFeiertageMarkieren(false);
    dp->setWochenendeMarkieren(false);
    openCalendar();
    // Still 42, so nothing was looked up while holiday marking is off.
    QCOMPARE(lookups, 42);
    for (int n = 1; n <= 42; ++n)
        QVERIFY(k->lblTag(n)->toolTip().isEmpty());
    // With marking off, days outside the month are grey and weekend days inside it are black.
    QCOMPARE(k->TagFarbe(7), KalenderLogik::FarbeGrau);
    QCOMPARE(k->TagFarbe(13), KalenderLogik::FarbeSchwarz);   // Saturday 6 April
}

void tst_datepicker::closesOnDeactivation()
{
    frmDatepicker *k = openCalendar();
    QVERIFY(k->isVisible());
    QCOMPARE(QApplication::activeWindow(), k);
    // With the timer stopped, the calendar can only close because of its deactivation.
    k->Timer1()->stop();                           // only the deactivation may close it here
    // A click elsewhere activates another window.
    host->activateWindow();
    QTRY_VERIFY(!k->isVisible());
    QVERIFY(!dp->image1()->isVisible());
    QVERIFY(!k->Caller());
}

void tst_datepicker::timerClosesWhenNotActive()
{
    frmDatepicker *k = openCalendar();
    DeactivateEater eater;
    // The eater swallows the deactivation, so only the timer can close the calendar.
    k->installEventFilter(&eater);
    QVERIFY(k->Timer1()->isActive());
    QCOMPARE(k->Timer1()->interval(), 100);
    QElapsedTimer uhr;
    uhr.start();
    host->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), host);
    QTRY_VERIFY_WITH_TIMEOUT(!k->isVisible(), 1000);
    // The timer must close it within a few 100 ms ticks after the host took over.
    QVERIFY(uhr.elapsed() < 600);
    QVERIFY(!dp->image1()->isVisible());
    k->removeEventFilter(&eater);
}

void tst_datepicker::closesWhenFocusLeavesControl()
{
    // LostFocus tells the host only of the focus going to another of its controls:
    // not the calendar taking it, nor a move inside the control.
    int verlassen = 0;
    connect(dp, &DatePicker::LostFocus, this, [&verlassen] { ++verlassen; });
    frmDatepicker *k = openCalendar();
    DeactivateEater eater;
    k->installEventFilter(&eater);
    // Deactivation is swallowed and the timer is stopped, so here only the focus rule can close
    // the calendar.
    k->Timer1()->stop();
    host->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), host);
    // Activating the host gives the focus back to the date picker's text box.
    QCOMPARE(QApplication::focusWidget(), dp->txtDatum());
    QVERIFY(k->isVisible());                       // focus back into the control: stays open
    // Moving between the control's own parts raises no LostFocus and does not close the calendar.
    dp->cmdPickup()->setFocus();
    dp->txtDatum()->setFocus();
    QCOMPARE(verlassen, 0);
    // The focus goes to another control of the host, which closes the calendar and raises
    // LostFocus once.
    other->setFocus();                             // another control of the host
    QVERIFY(!k->isVisible());
    QVERIFY(!dp->image1()->isVisible());
    QCOMPARE(verlassen, 1);
    k->removeEventFilter(&eater);
}

void tst_datepicker::destroyedInstanceUnloadsCalendar()
{
    auto *zweiter = new DatePicker(host);
    zweiter->move(10, 100);
    zweiter->show();
    // The calendar is expected to be loaded at this point, before the second control goes.
    QVERIFY(frmDatepicker::Loaded());
    zweiter->txtDatum()->setFocus();               // the focus moves on while it goes
    QCOMPARE(QApplication::focusWidget(), zweiter->txtDatum());
    delete zweiter;
    // Deleting any date picker unloads the shared calendar, even while dp still exists.
    QVERIFY(!frmDatepicker::Loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dp->setText(QStringLiteral("15.02.2024"));
    // A fresh calendar is loaded and bound to dp, so picking 20 February (cell 23) writes into dp.
    frmDatepicker *k = openCalendar();
    QVERIFY(k && k->isVisible());
    QCOMPARE(k->Caller(), dp);
    QTest::mouseClick(k->lblTag(zelle(k, QDate(2024, 2, 20))), Qt::LeftButton);
    QCOMPARE(dp->Text(), QStringLiteral("20.02.2024"));
}

void tst_datepicker::savedSettings()
{
    // The defaults: the back colour is the text box's base colour, both kinds of buttons are
    // shown, both kinds of marking are on, and the control is unlocked.
    QCOMPARE(dp->BackColor(), dp->txtDatum()->palette().color(QPalette::Base));
    QVERIFY(dp->PickUpButtonIsVisible() && dp->PrevNextDayButtonsIsVisible());
    QVERIFY(dp->WochenendeMarkieren() && dp->FeiertageMarkieren() && !dp->Locked());

    dp->setText(QStringLiteral("01.02.2024"));
    dp->setPrevNextDayButtonsIsVisible(false);
    dp->setFeiertageMarkieren(false);
    dp->setBackColor(QColor(255, 255, 192));
    dp->setLocked(true);
    QSignalSpy fontChanged(dp, &DatePicker::PropertyChanged);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    dp->setFont(f);
    // Setting the font raises PropertyChanged once and passes the font on to the text box.
    QCOMPARE(fontChanged.count(), 1);
    QCOMPARE(dp->txtDatum()->font(), f);

    auto *zweiter = new DatePicker(host);
    QSignalSpy zweiterFont(zweiter, &DatePicker::PropertyChanged);
    // A round trip through WriteProperties and ReadProperties.
    zweiter->ReadProperties(dp->WriteProperties());
    QCOMPARE(zweiterFont.count(), 0);             // restoring is no change to store
    QCOMPARE(zweiter->Text(), QStringLiteral("01.02.2024"));
    QVERIFY(!zweiter->PrevNextDayButtonsIsVisible());
    // This one was never changed, so it keeps its default.
    QVERIFY(zweiter->PickUpButtonIsVisible());
    QVERIFY(!zweiter->FeiertageMarkieren());
    QCOMPARE(zweiter->BackColor(), QColor(255, 255, 192));
    QVERIFY(zweiter->Locked());
    QCOMPARE(zweiter->Font().pointSizeF(), 8.25);

    // Keys without regard to case; reading stops at the first value it cannot read.
    auto *dritter = new DatePicker(host);
    // "Falsch" is read as false. "vielleicht" cannot be read, so reading stops there: holiday
    // marking keeps its default of true, and Locked stays false although true is given.
    dritter->ReadProperties({{"DATUM", "3.4.2024"},
                             {"showwochenende", "Falsch"},
                             {"ShowFeiertage", "vielleicht"},
                             {"Locked", true}});
    QCOMPARE(dritter->Text(), QStringLiteral("3.4.2024"));
    QVERIFY(!dritter->WochenendeMarkieren());
    QVERIFY(dritter->FeiertageMarkieren());
    QVERIFY(!dritter->Locked());
}

void tst_datepicker::keyFilterOnLineEdit_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Each row's filter keeps its characters, turns separators into its own one and drops the
    // rest.
    QTest::newRow("decimal") << "Dezimal" << "-12.5a" << "-12,5";
    // Commas become points and the colon is dropped.
    QTest::newRow("date") << "Datum" << "1,2,2024:" << "1.2.2024";
    // Points and commas become colons and the letter is dropped.
    QTest::newRow("time") << "Zeit" << "7.05,3x" << "7:05:3";
    // Only the digits are kept.
    QTest::newRow("number") << "Zahl" << "1,5-2" << "152";
    // Both kinds of quotes are dropped.
    QTest::newRow("quotes") << "Anfuehrungszeichen" << "Karl's \"Bude\"" << "Karls Bude";
}

void tst_datepicker::keyFilterOnLineEdit()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const QMap<QString, KeyFilter::Filter> filters{
        {"Dezimal", modCheckValues::CheckKeyDezimal},
        {"Datum", modCheckValues::CheckKeyDatum},
        {"Zeit", modCheckValues::CheckKeyZeit},
        {"Zahl", modCheckValues::CheckKeyZahl},
        {"Anfuehrungszeichen", modCheckValues::CheckKeyAnfuehrungszeichen}};
    // The same key filters work through KeyFilter on a plain QLineEdit, with no date picker
    // involved.
    KeyFilter::Install(other, filters.value(filter));
    QSignalSpy edited(other, &QLineEdit::textEdited);
    other->setFocus();
    QTest::keyClicks(other, typed);
    QCOMPARE(other->text(), expected);
    // One textEdited per character that arrives, replaced ones included. Dropped keys edit
    // nothing.
    QCOMPARE(edited.count(), expected.size());   // replaced keys edit like typed ones
    QTest::keyClick(other, Qt::Key_Backspace);
    // Backspace passes every filter.
    QCOMPARE(other->text(), expected.left(expected.size() - 1));
    QTest::keyClick(other, Qt::Key_Home);         // keys that type nothing pass
    QCOMPARE(other->cursorPosition(), 0);
}

// Builds the test's main(), which runs every slot in order.
QTEST_MAIN(tst_datepicker)
#include "tst_datepicker.moc"
