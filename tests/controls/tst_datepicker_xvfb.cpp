// The date picker with real mouse clicks (xdotool) on an X server with a window
// manager: a click on the arrow button while the calendar is open closes the
// calendar and does not open it again, in a plain window and in an MDI child.
// (Without a window manager, or offscreen, the activation never moves and the
// fault cannot show.)

#include "DatePicker.h"
#include "Darstellung.h"
#include "frmDatepicker.h"
#include "Xdotool.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QElapsedTimer>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// A real click of the left button at `p` of the widget, through the X server: the
// window manager sees it as a user's click. Each click is one of its own: two on
// one spot within the double-click interval would be a double click, so the
// interval since the last one passes first.
bool klick(QWidget *w, const QPoint &p)
{
    static QElapsedTimer seitLetztem;
    const int intervall = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (seitLetztem.isValid()
        && !QTest::qWaitFor([intervall] { return seitLetztem.elapsed() > intervall + 100; }, intervall + 1000))
        return false;
    const bool ok = Xdotool::Klicken(QString::number(w->window()->winId()), w->mapTo(w->window(), p));
    seitLetztem.start();
    return ok;
}
// ... on the centre of the widget.
bool klick(QWidget *w) { return klick(w, w->rect().center()); }

// The window manager has made `w` the active window, and the program has seen it.
bool aktiv(QWidget *w)
{
    return Xdotool::AktivesFenster() == QString::number(w->winId()) && w->isActiveWindow();
}

// Counts how often the calendar is shown.
class ZeigeZaehler : public QObject {
public:
    int anzahl = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            ++anzahl;
        return QObject::eventFilter(o, e);
    }
};

bool kalenderOffen()
{
    const frmDatepicker *k = frmDatepicker::Loaded();
    return k && k->isVisible();
}

void speichereBild(const QString &name)
{
    const QString ordner = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
    QDir().mkpath(ordner);
    const QString pfad = QDir(ordner).filePath(name + QStringLiteral(".png"));
    QFile::remove(pfad);
    QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 500, 400).save(pfad);
}

} // namespace

class tst_datepicker_xvfb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Darstellung::Einrichten();
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        if (!Xdotool::Vorhanden())
            QFAIL("xdotool is missing (scripts/setup.sh installs it)");
    }
    void pfeilSchliesstOffenenKalender_data();
    void pfeilSchliesstOffenenKalender();
};

void tst_datepicker_xvfb::pfeilSchliesstOffenenKalender_data()
{
    QTest::addColumn<bool>("mdi");
    QTest::newRow("plain window") << false;
    QTest::newRow("MDI child") << true;
}

void tst_datepicker_xvfb::pfeilSchliesstOffenenKalender()
{
    QFETCH(bool, mdi);
    std::unique_ptr<QWidget> fenster;
    DatePicker *picker = nullptr;
    if (mdi) {
        auto *bereich = new QMdiArea;
        auto *kind = new QWidget;
        kind->resize(260, 120);
        picker = new DatePicker(kind);
        picker->move(20, 20);
        bereich->addSubWindow(kind)->resize(300, 160);
        fenster.reset(bereich);
    } else {
        fenster = std::make_unique<QWidget>();
        picker = new DatePicker(fenster.get());
        picker->move(20, 20);
    }
    fenster->setWindowTitle(QStringLiteral("Datumsauswahl"));
    fenster->setGeometry(40, 40, 400, 300);
    picker->setText(QStringLiteral("31.12.2024"));
    fenster->show();
    // The window manager has taken the window on (framed, placed) and made it the
    // active one before the first click.
    QVERIFY(Xdotool::Aktivieren(QString::number(fenster->winId())));
    QTRY_VERIFY_WITH_TIMEOUT(aktiv(fenster.get()), 20000);
    QToolButton *pfeil = picker->cmdPickup();
    ZeigeZaehler gezeigt;
    frmDatepicker::Instance()->installEventFilter(&gezeigt);
    // Each click has been handled in full once the arrow has reported it.
    QSignalSpy geklickt(pfeil, &QToolButton::clicked);

    QVERIFY(klick(pfeil));
    QTRY_COMPARE_WITH_TIMEOUT(geklickt.count(), 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(kalenderOffen(), 20000);
    // The calendar takes the activation, as it does on a desktop.
    QTRY_VERIFY_WITH_TIMEOUT(aktiv(frmDatepicker::Loaded()), 20000);
    frmDatepicker::Loaded()->repaint();
    QGuiApplication::sync();
    speichereBild(QStringLiteral("datepicker-xvfb-offen-%1").arg(mdi ? QStringLiteral("mdi") : QStringLiteral("fenster")));

    QCOMPARE(gezeigt.anzahl, 1);

    // The second click closes it, and it stays closed: not shown again, not even
    // for a moment.
    QVERIFY(klick(pfeil));
    QTRY_COMPARE_WITH_TIMEOUT(geklickt.count(), 2, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!kalenderOffen(), 20000);
    // The host has the activation back; a while longer shows that nothing opens it
    // again later.
    QTRY_VERIFY_WITH_TIMEOUT(aktiv(fenster.get()), 20000);
    QTest::qWait(700);
    QVERIFY2(!kalenderOffen(), "the click on the arrow opened the calendar again");
    QCOMPARE(gezeigt.anzahl, 1);

    // A third click opens it again.
    QVERIFY(klick(pfeil));
    QTRY_COMPARE_WITH_TIMEOUT(geklickt.count(), 3, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(kalenderOffen(), 20000);
    QCOMPARE(picker->Text(), QStringLiteral("31.12.2024"));

    // A click into the host window beside the picker closes it as well (the
    // calendar is the active window then).
    QTRY_VERIFY_WITH_TIMEOUT(aktiv(frmDatepicker::Loaded()), 20000);
    QVERIFY(klick(fenster.get(), QPoint(fenster->width() - 30, fenster->height() - 30)));
    QTRY_VERIFY_WITH_TIMEOUT(!kalenderOffen(), 20000);
    frmDatepicker::Unload();
}

QTEST_MAIN(tst_datepicker_xvfb)
#include "tst_datepicker_xvfb.moc"
