// The date picker with real mouse clicks (xdotool) on an X server with a window
// manager: a click on the arrow button while the calendar is open closes the
// calendar and does not open it again, in a plain window and in an MDI child.
// (Without a window manager, or offscreen, the activation never moves and the
// fault cannot show.)

#include "DatePicker.h"
#include "Darstellung.h"
#include "frmDatepicker.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// A real click of the left button on the centre of the widget.
bool klick(QWidget *w)
{
    const QPoint p = w->mapToGlobal(w->rect().center());
    const int rc = QProcess::execute(QStringLiteral("xdotool"),
                                     {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                                      QStringLiteral("click"), QStringLiteral("1")});
    return rc == 0;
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
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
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
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    QTest::qWait(300);
    QToolButton *pfeil = picker->cmdPickup();
    ZeigeZaehler gezeigt;
    frmDatepicker::Instance()->installEventFilter(&gezeigt);

    QVERIFY(klick(pfeil));
    QTRY_VERIFY_WITH_TIMEOUT(kalenderOffen(), 3000);
    // The calendar takes the activation, as it does on a desktop.
    QTRY_VERIFY_WITH_TIMEOUT(frmDatepicker::Loaded()->isActiveWindow(), 3000);
    QTest::qWait(300);
    speichereBild(QStringLiteral("datepicker-xvfb-offen-%1").arg(mdi ? QStringLiteral("mdi") : QStringLiteral("fenster")));

    QCOMPARE(gezeigt.anzahl, 1);

    // The second click closes it, and it stays closed: not shown again, not even
    // for a moment.
    QVERIFY(klick(pfeil));
    QTRY_VERIFY_WITH_TIMEOUT(!kalenderOffen(), 3000);
    QTest::qWait(700);
    QVERIFY2(!kalenderOffen(), "the click on the arrow opened the calendar again");
    QCOMPARE(gezeigt.anzahl, 1);

    // A third click opens it again.
    QVERIFY(klick(pfeil));
    QTRY_VERIFY_WITH_TIMEOUT(kalenderOffen(), 3000);
    QCOMPARE(picker->Text(), QStringLiteral("31.12.2024"));

    // A click into the host window beside the picker closes it as well.
    QTest::qWait(600);
    const QPoint daneben = fenster->mapToGlobal(QPoint(fenster->width() - 30, fenster->height() - 30));
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(daneben.x()),
                                                           QString::number(daneben.y()), QStringLiteral("click"),
                                                           QStringLiteral("1")}),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(!kalenderOffen(), 3000);
    frmDatepicker::Unload();
}

QTEST_MAIN(tst_datepicker_xvfb)
#include "tst_datepicker_xvfb.moc"
