// The main window on a real X server with a window manager: start-up on a demo
// database, then screenshots of the screen in ARTIFACT_DIR: frmMain-xvfb.png
// (nobody logged in: menus, background picture, keypad) and
// frmMain-xvfb-admin.png (an administrator logged in: toolbar buttons, settings
// menu). Then the program as one whole: every registered window opened through
// the frame's own commands and left through each of its close, OK and cancel
// buttons, Escape and its frame's close box, with the frame and the terminal
// still there afterwards; Tab and Shift+Tab once round every window and back;
// maximised children; windows inside the client area;
// closing a window returns to the one the user had active before it, with the
// focus where it was there, and leaves the windows still open in their stacking
// order; minimising the active window hands the keys on by the same rule; the
// order information's preview on the desktop goes at logout. Pictures:
// hauptfenster-modal-<name>.png, hauptfenster-nach-maximiert-<name>.png,
// hauptfenster-journalvorschau-<size>.png, hauptfenster-schliessen-<case>-<n>.png
// (after each close or minimise), hauptfenster-auftragsinfo-vorschau.png and
// hauptfenster-auftragsinfo-abgemeldet.png.

#include "Darstellung.h"
#include "FormUtil.h"
#include "Fixture.h"
#include "DemoWorktime.h"
#include "Buchungen.h"
#include "Meldungsboxen.h"
#include "Objects.h"
#include "clsData.h"
#include "Startup.h"
#include "Tablet.h"
#include "Xdotool.h"
#include "ctlBackPic.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include "frmAuftragsInfo.h"
#include "frmDurchgang.h"
#include "frmTagesJournal.h"
#include "FlexGrid.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QScopeGuard>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <functional>
#include <memory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The command of the main frame that opens a window, by its object name; empty
// where only the window list opens it (windows opened from other windows).
const QHash<QString, QString> &befehle()
{
    static const QHash<QString, QString> b{
        {"frmDurchgang", "mnuErfTaetigkeiten"},
        {"frmAuswertung1", "mnuAuswertung1"},
        {"frmAuswertung2", "mnuAuswertung2"},
        {"frmAuswertung3", "mnuAuswertung3"},
        {"frmAuswertung4", "mnuAuswertung4"},
        {"frmAllgEinstellungen", "mnuAllgEinstellungen"},
        {"frmTeamMitarbeiter", "mnuMitarbeiterVerwalten"},
        {"frmTaetigkeitenErfassen", "mnuTaetigkeitenErfassen"},
        {"frmTaetigkeitenReihenfolge", "mnuAktionsReihenfolge"},
        {"frmAusfallgruende", "mnuAusfallgruende"},
        {"frmAusfallzeiten", "mnuAusfallzeiten"},
        {"frmTagesarbeitszeiten", "mnuTagesZeitenVerwalten"},
        {"frmWochenarbeitszeiten", "mnuWochenZeitenVerwalten"},
        {"frmDienstplan", "mnuDienstplan"},
        {"frmKorrekturliste", "mnuOffeneBuchungen"},
        {"frmTagesJournal", "mnuTagesjournal"},
        {"frmJahresurlaub", "mnuUrlaubstage"},
        {"frmKorrekturgruende", "mnuKorrekturgruende"},
        {"frmFeiertage", "mnuFeiertage"},
        {"frmBarcodes", "mnuBarcodes"},
        {"frmAuftragsInfo", "cmdAuftragsinfo"},
        {"frmAuftragsliste", "cmdOffeneAuftraege"},
    };
    return b;
}

QString ohneKuerzel(QString text) { return text.remove(QLatin1Char('&')); }

// Buttons that leave a window: close, OK and cancel.
bool istAusgang(const QPushButton *b)
{
    static const QStringList texte{"Schließen", "Abbruch", "Abbrechen", "Ok", "OK"};
    return texte.contains(ohneKuerzel(b->text()));
}
// The visible button of `w` that reads `text`, with or without its shortcut marker.
QPushButton *knopfMitText(const QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->isVisible() && (b->text() == text || ohneKuerzel(b->text()) == text))
            return b;
    return nullptr;
}
bool istSchliessen(const QString &ausgang)
{
    return ausgang != QLatin1String("Ok") && ausgang != QLatin1String("OK") && ausgang != QLatin1String("Escape");
}

bool hatEscape(const QWidget *w)
{
    if (qobject_cast<const QDialog *>(w))
        return true;
    for (const QShortcut *s : w->findChildren<QShortcut *>())
        if (s->key() == QKeySequence(Qt::Key_Escape))
            return true;
    return false;
}

// The chosen option among the options that exclude each other with `option`
// (its button group, else the options beside it).
QAbstractButton *gewaehlteOption(const QRadioButton *option)
{
    const QList<QAbstractButton *> gruppe = option->group()
        ? option->group()->buttons()
        : QList<QAbstractButton *>(option->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly));
    for (QAbstractButton *b : gruppe)
        if (qobject_cast<QRadioButton *>(b) && b->isChecked() && b->autoExclusive() == option->autoExclusive())
            return b;
    return nullptr;
}

// Counts the key presses that reach one widget.
struct Tastenzaehler : QObject {
    explicit Tastenzaehler(QWidget *w) : ziel(w)
    {
        if (ziel)
            ziel->installEventFilter(this);
    }
    ~Tastenzaehler() override
    {
        if (ziel)
            ziel->removeEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            ++gedrueckt;
        return false;
    }
    QPointer<QWidget> ziel;
    int gedrueckt = 0;
};

QMdiSubWindow *rahmenVon(QWidget *w) { return w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr; }

// Where a button of a child's title bar is (its close box, its minimise button),
// in the frame's coordinates (the title bar as the frame draws it).
QPoint titelknopf(QMdiSubWindow *sub, QStyle::SubControl knopf)
{
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = sub->windowFlags();
    o.titleBarState = sub->windowState();
    const int rand = sub->style()->styleHint(QStyle::SH_TitleBar_NoBorder, &o, sub) ? 0 : 4;
    const int hoehe = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub);
    o.rect = QRect(rand, rand, sub->width() - 2 * rand, hoehe);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &o, knopf, sub).center();
}
QPoint schliessfeld(QMdiSubWindow *sub) { return titelknopf(sub, QStyle::SC_TitleBarCloseButton); }
// A point in the middle of a child's title bar, in the frame's coordinates.
QPoint titelfeld(QMdiSubWindow *sub) { return QPoint(sub->width() / 2, std::max(2, sub->widget()->y() / 2)); }

// One step of a user's way through several windows (schliessenOhneUmstapeln).
struct Schritt {
    enum Art {
        Oeffnen,         // `fenster` from the frame's own command
        Knopf,           // `fenster` through the button `knopf` of the window `von`
        Schliessen,      // `fenster`, the active one, by its "Schließen" (else its frame's close box)
        Wegschliessen,   // `fenster`, not the active one, closed by the program
        Titel,           // `fenster` clicked on its title bar
        Rahmen,          // `fenster`, active or not, closed by a click on its frame's close box
        Zeile,           // a click on the first row of the grid of `fenster`
        Abmelden,        // "Abmelden" at the terminal (then the administrator logs in again)
        Minimieren,      // `fenster`, the active one, by a click on its frame's minimise button
    };
    Art art = Oeffnen;
    QString fenster;
    QString von;
    QString knopf;
    // After a close or a click on a title: the children bottom to top; the last
    // one is the active one.
    QStringList danach;
};
Schritt oeffnen(const QString &fenster) { return {Schritt::Oeffnen, fenster, {}, {}, {}}; }
Schritt knopf(const QString &von, const QString &knopf, const QString &fenster)
{
    return {Schritt::Knopf, fenster, von, knopf, {}};
}
Schritt schliessen(const QString &fenster, const QStringList &danach)
{
    return {Schritt::Schliessen, fenster, {}, {}, danach};
}
Schritt wegschliessen(const QString &fenster, const QStringList &danach)
{
    return {Schritt::Wegschliessen, fenster, {}, {}, danach};
}
Schritt titel(const QString &fenster, const QStringList &danach) { return {Schritt::Titel, fenster, {}, {}, danach}; }
Schritt rahmenZu(const QString &fenster, const QStringList &danach)
{
    return {Schritt::Rahmen, fenster, {}, {}, danach};
}
Schritt zeile(const QString &fenster) { return {Schritt::Zeile, fenster, {}, {}, {}}; }
Schritt minimieren(const QString &fenster, const QStringList &danach)
{
    return {Schritt::Minimieren, fenster, {}, {}, danach};
}
Schritt abmelden() { return {Schritt::Abmelden, QStringLiteral("frmDurchgang"), {}, {}, {QStringLiteral("frmDurchgang")}}; }

} // namespace

Q_DECLARE_METATYPE(QList<Schritt>)

class tst_mainwindow_xvfb : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    frmMain *m_rahmen = nullptr;
    QStringList m_boxen;
    int m_enden = 0;
    bool m_dienstplan = false;   // the demo roster is written

    // The real program's start-up on the demo database, the administrator
    // logged in at the terminal by password.
    frmMain *rahmen()
    {
        if (m_rahmen)
            return m_rahmen;
        const QString file = QDir(m_ordner.path()).filePath(QStringLiteral("quandro-demo.db"));
        QString err;
        if (!Fixture::Create(file, Fixture::Mode::Demo, &err))
            qFatal("%s", qPrintable(err));
        modAllgemein::SetProgramFolder(m_ordner.path());
        modAllgemein::SetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"), QStringLiteral("DBQ"),
                                 QStringLiteral("quandro-demo.db"));
        modAllgemein::StartOptionen o;
        qint64 uhr = 0;
        o.jetztMs = [uhr]() mutable { return uhr += 1000; };
        o.warten = [](qint64) {};
        m_rahmen = modAllgemein::Main(o);
        if (!m_rahmen || !Fixture::ApplyDemoLogins(*ObjData, &err))
            qFatal("start-up on the demo database failed: %s", qPrintable(err));
        // Every case below relies on the frame being the active window (the focus,
        // the active child): the window manager makes it so, on a loaded machine
        // after a while.
        m_rahmen->activateWindow();
        if (!QTest::qWaitForWindowActive(m_rahmen, 30000))
            qFatal("the main frame did not become the active window");
        frmDurchgang *t = terminal();
        t->txtPasswort->setText(QStringLiteral("admin"));
        t->cmdLogin->click();
        if (!QTest::qWaitFor([] { return modAllgemein::AktuellerBenutzerID == Fixture::Demo::Administrator; }, 20000))
            qFatal("administrator login failed: %s", qPrintable(m_boxen.join(QLatin1Char('\n'))));
        m_boxen.clear();
        return m_rahmen;
    }
    frmDurchgang *terminal() const
    {
        return m_rahmen ? qobject_cast<frmDurchgang *>(m_rahmen->FindFenster(QStringLiteral("frmDurchgang"))) : nullptr;
    }
    // Opens a window as the user does: its menu command or button, else the
    // window list.
    void oeffne(const QString &name)
    {
        const QString befehl = befehle().value(name);
        if (auto *a = m_rahmen->findChild<QAction *>(befehl); a && !befehl.isEmpty())
            a->trigger();
        else if (auto *b = m_rahmen->findChild<QToolButton *>(befehl); b && !befehl.isEmpty())
            b->click();
        else
            m_rahmen->ShowFenster(name);
    }
    // The frame and the terminal as they must be after any window went: both
    // there, the terminal in its own frame with its title bar.
    void pruefeRahmenUndTerminal()
    {
        QCOMPARE(m_enden, 0);
        QVERIFY(m_rahmen->isVisible());
        frmDurchgang *t = terminal();
        QVERIFY(t);
        QMdiSubWindow *sub = rahmenVon(t);
        QVERIFY(sub);
        QVERIFY(sub->isVisible());
        QVERIFY(!sub->isMaximized());
        QVERIFY(t->y() > 0);   // below its title bar
        for (QMdiSubWindow *k : m_rahmen->MdiArea()->subWindowList())
            QVERIFY2(k->widget(), "an empty frame was left behind");
    }
    // Every child but the terminal goes; open modal dialogs are cancelled.
    void aufraeumen()
    {
        if (!m_rahmen)
            return;
        for (QMdiSubWindow *k : m_rahmen->MdiArea()->subWindowList())
            if (!k->widget() || k->widget()->objectName() != QLatin1String("frmDurchgang"))
                k->close();
        // Done once every closed window is deleted (a window about to be deleted
        // would still be found by its name): the terminal's frame is the only one.
        QStringList uebrig;
        const auto terminalAllein = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            uebrig.clear();
            for (QMdiSubWindow *k : m_rahmen->MdiArea()->subWindowList())
                if (!k->widget() || k->widget()->objectName() != QLatin1String("frmDurchgang"))
                    uebrig << (k->widget() ? k->widget()->objectName() : QStringLiteral("(leer)"));
            for (const QString &n : frmMain::RegistrierteFenster())
                if (n != QLatin1String("frmDurchgang") && m_rahmen->FindFenster(n))
                    uebrig << n;
            return uebrig.isEmpty();
        };
        QVERIFY2(QTest::qWaitFor(terminalAllein, 20000), qPrintable(uebrig.join(QLatin1Char(' '))));
        m_boxen.clear();
    }
    // Runs `tu` with the modal dialog once it shows (the caller then opens it and
    // waits in its modal loop); gives up after ten seconds.
    void beiModal(std::function<void(QDialog *)> tu)
    {
        auto *uhr = new QTimer(this);
        auto start = std::make_shared<QElapsedTimer>();
        start->start();
        connect(uhr, &QTimer::timeout, this, [uhr, start, tu] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (d && d->isVisible()) {
                uhr->deleteLater();
                uhr->stop();
                QTimer::singleShot(100, d, [d, tu] { tu(d); });
            } else if (start->elapsed() > 10000) {
                uhr->stop();
                uhr->deleteLater();
            }
        });
        uhr->start(50);
    }
    // The children of the frame from the bottom to the top.
    QStringList stapel() const
    {
        QStringList namen;
        for (QMdiSubWindow *k : m_rahmen->MdiArea()->subWindowList(QMdiArea::StackingOrder))
            namen << (k->widget() ? k->widget()->objectName() : QStringLiteral("(leer)"));
        return namen;
    }
    QString aktiv() const
    {
        QMdiSubWindow *a = m_rahmen->MdiArea()->activeSubWindow();
        return a && a->widget() ? a->widget()->objectName() : QString();
    }
    // A real click at `p` of `ziel`, through the main frame's window on the X
    // server: it lands on whatever lies there, which must be `ziel`.
    void klick(QWidget *ziel, const QPoint &p)
    {
        QWidget *dort = QApplication::widgetAt(ziel->mapToGlobal(p));
        QVERIFY2(dort == ziel || ziel->isAncestorOf(dort),
                 qPrintable(ziel->objectName() + QStringLiteral(" verdeckt von ")
                            + (dort ? dort->objectName() + QLatin1Char(' ') + QLatin1String(dort->metaObject()->className())
                                    : QStringLiteral("nichts"))));
        QTest::mouseClick(m_rahmen->windowHandle(), Qt::LeftButton, {}, ziel->mapTo(m_rahmen, p));
    }
    // The frame maximised as at start-up, once the window manager has done it: the
    // X server has the window at its new size (unless it was maximised already),
    // and the frame has taken that size in.
    void zeigeMaximiert()
    {
        const QString id = QString::number(m_rahmen->winId());
        const bool schon = m_rahmen->isMaximized();
        const QSize vorher = Xdotool::Geometrie(id).size();
        m_rahmen->showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(m_rahmen->isMaximized() && (schon || Xdotool::Geometrie(id).size() != vorher)
                                     && m_rahmen->size() == Xdotool::Geometrie(id).size(),
                                 20000);
    }
    void bild(const QString &name)
    {
        const QString artifacts = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        QDir().mkpath(artifacts);
        const QString path = QDir(artifacts).filePath(name + QStringLiteral(".png"));
        QFile::remove(path);
        m_rahmen->screen()->grabWindow(0).save(path);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        if (!Xdotool::Vorhanden())
            QFAIL("xdotool is missing (scripts/setup.sh installs it)");
        // The program's own font and number formats, as its main() sets them.
        Darstellung::Einrichten();
        Meldungsboxen::Aufzeichnen(m_boxen);
        modMeldungen::SetEndeHandler([this] { ++m_enden; });
    }
    void cleanupTestCase()
    {
        delete m_rahmen;
        m_rahmen = nullptr;
        modAllgemein::ClearAktuellerBenutzer();
        modAllgemein::ResetProgrammObjekte();
        modMeldungen::SetMsgBoxHandler({});
        modMeldungen::SetEndeHandler({});
        modAllgemein::SetProgramFolder(QString());
    }
    void screenshot()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("quandro-demo.db"));
        QString err;
        QVERIFY2(Fixture::Create(file, Fixture::Mode::Demo, &err), qPrintable(err));
        modAllgemein::SetProgramFolder(dir.path());
        modAllgemein::SetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"), QStringLiteral("DBQ"),
                                 QStringLiteral("quandro-demo.db"));
        // The keypad of a touch terminal shows as well.
        modAllgemein::SetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"), QStringLiteral("Tablet"),
                                 QStringLiteral("1"));
        QStringList boxes;
        const auto vorher = Meldungsboxen::Aufzeichnen(boxes);

        qint64 uhr = 0;
        modAllgemein::StartOptionen o;
        o.jetztMs = [&] { return uhr; };
        o.warten = [&](qint64 ms) {
            QTest::qWait(20);   // lets the splash paint on the X server
            uhr += ms;
        };
        frmMain *w = modAllgemein::Main(o);
        QVERIFY(w);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
        // Activated by hand: the window manager need not give a new window the focus.
        // Once it is active, the window manager has framed and placed it.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w, 30000));

        // The menu bar with the menus a user without login sees.
        QStringList visibleMenus;
        for (QAction *a : w->menuBar()->actions()) {
            if (a->isVisible())
                visibleMenus << a->text();
        }
        QCOMPARE(visibleMenus, (QStringList{QStringLiteral("Programm"), QStringLiteral("Erfassung"),
                                            QStringLiteral("Dokumentation")}));
        QVERIFY(w->menuBar()->isVisible());
        QVERIFY(w->menuBar()->height() > 0);

        // The background picture covers the client area: the screen shows it there,
        // once the frame has its final size and is painted.
        QScreen *screen = w->screen();
        QMdiArea *mdi = w->MdiArea();
        QImage shot;
        QString abweichung;
        const auto hintergrundAufDemSchirm = [&] {
            shot = screen->grabWindow(0).toImage();
            const QImage bg = w->ctlBackPic1->LastImage();
            if (bg.size() != mdi->viewport()->size()) {
                abweichung = QStringLiteral("picture %1x%2, area %3x%4")
                                 .arg(bg.width()).arg(bg.height())
                                 .arg(mdi->viewport()->width()).arg(mdi->viewport()->height());
                return false;
            }
            int matching = 0;
            int probed = 0;
            const QList<QPointF> probes{{0.1, 0.1}, {0.5, 0.5}, {0.9, 0.2}, {0.3, 0.8}, {0.8, 0.9},
                                        {0.05, 0.5}, {0.95, 0.6}, {0.5, 0.97}};
            for (const QPointF &f : probes) {
                const QPoint local(int(bg.width() * f.x()), int(bg.height() * f.y()));
                // The clocking terminal opens at start-up in the middle of the area.
                bool verdeckt = false;
                for (QMdiSubWindow *sub : mdi->subWindowList())
                    verdeckt = verdeckt || (sub->isVisible() && sub->geometry().contains(local));
                if (verdeckt)
                    continue;
                ++probed;
                const QPoint global = mdi->viewport()->mapToGlobal(local) - screen->geometry().topLeft();
                const QColor a = bg.pixelColor(local), b = shot.pixelColor(global);
                if (qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8)
                    ++matching;
            }
            abweichung = QStringLiteral("%1 of %2 probes match").arg(matching).arg(probed);
            return probed >= 5 && matching == probed;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(hintergrundAufDemSchirm(), qPrintable(abweichung), 30000);
        const QString artifacts = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        QDir().mkpath(artifacts);
        const QString path = QDir(artifacts).filePath(QStringLiteral("frmMain-xvfb.png"));
        QFile::remove(path);
        QVERIFY(shot.save(path));
        // ... and it is a picture, not a plain colour.
        const QImage bg = w->ctlBackPic1->LastImage();
        QVERIFY(bg.pixelColor(bg.width() / 2, bg.height() / 2) != bg.pixelColor(2, 2));

        QVERIFY(w->pctMinitastatur->isVisible());

        // A second picture with an administrator logged in: toolbar buttons and
        // the settings menu.
        modAllgemein::SetAktuellerBenutzer(1, QStringLiteral("Berger, Thomas"), QStringLiteral("111"));
        QTRY_VERIFY_WITH_TIMEOUT(w->cmdTagesjournal->isVisible(), 20000);
        QVERIFY(w->mnuSettings->menuAction()->isVisible());
        // Painted and on the X server before the picture is taken.
        w->repaint();
        QGuiApplication::sync();
        const QString adminPath = QDir(artifacts).filePath(QStringLiteral("frmMain-xvfb-admin.png"));
        QFile::remove(adminPath);
        QVERIFY(screen->grabWindow(0).toImage().save(adminPath));

        delete w;
        modAllgemein::ClearAktuellerBenutzer();
        modAllgemein::ResetProgrammObjekte();
        modMeldungen::SetMsgBoxHandler(vorher);
        modAllgemein::SetProgramFolder(QString());
    }

    void fensterVerlassen_data()
    {
        QTest::addColumn<QString>("name");
        QVERIFY(rahmen());
        for (const QString &n : frmMain::RegistrierteFenster())
            QTest::newRow(qPrintable(n)) << n;
    }
    // Each window, opened from the frame's own command, is left through each of
    // its close, OK and cancel buttons, Escape and its frame's close box; the
    // program goes on, the window itself goes where the way out says so.
    void fensterVerlassen()
    {
        QFETCH(QString, name);
        const bool modal = name == QLatin1String("frmAllgEinstellungen") || name == QLatin1String("frmFeiertage");

        // The ways out this window offers.
        QStringList ausgaenge;
        if (modal) {
            bool ohneMinMax = false;
            beiModal([&, this](QDialog *d) {
                {
                    for (QPushButton *b : d->findChildren<QPushButton *>())
                        if (istAusgang(b))
                            ausgaenge << ohneKuerzel(b->text());
                    // A fixed border: the program asks for no minimise or maximise box.
                    ohneMinMax = d->minimumSize() == d->maximumSize()
                        && !(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
                    bild(QStringLiteral("hauptfenster-modal-") + name);
                    d->reject();
                }
            });
            oeffne(name);
            QVERIFY(ohneMinMax);
        } else {
            oeffne(name);
            QWidget *w = m_rahmen->FindFenster(name);
            QVERIFY2(w, qPrintable(name));
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (istAusgang(b) && b->isVisible())
                    ausgaenge << ohneKuerzel(b->text());
            if (name != QLatin1String("frmDurchgang"))
                ausgaenge << QStringLiteral("Rahmen");
            // A window of fixed size has no maximise box and no maximised state.
            if (w->minimumSize() == w->maximumSize()) {
                QVERIFY(!(rahmenVon(w)->windowFlags() & Qt::WindowMaximizeButtonHint));
                QVERIFY(!rahmenVon(w)->isMaximized());
            }
        }
        ausgaenge << QStringLiteral("Escape");
        aufraeumen();
        pruefeRahmenUndTerminal();

        for (const QString &ausgang : std::as_const(ausgaenge)) {
            bool weg = false;
            if (modal) {
                bool gesehen = false;
                beiModal([&](QDialog *d) {
                    gesehen = d->objectName() == name;
                    if (ausgang == QLatin1String("Escape")) {
                        QTest::keyClick(d, Qt::Key_Escape);
                    } else {
                        for (QPushButton *b : d->findChildren<QPushButton *>())
                            if (ohneKuerzel(b->text()) == ausgang)
                                QTest::mouseClick(b, Qt::LeftButton);
                    }
                    // Whatever stayed open goes, so that the test goes on.
                    QTimer::singleShot(300, d, [d] {
                        if (d->isVisible())
                            d->reject();
                    });
                });
                oeffne(name);
                QVERIFY2(gesehen, qPrintable(ausgang));
                weg = true;
            } else {
                oeffne(name);
                QWidget *w = m_rahmen->FindFenster(name);
                QVERIFY(w);
                QMdiSubWindow *sub = rahmenVon(w);
                QVERIFY(sub);
                QTRY_VERIFY(sub->isVisible());
                m_rahmen->MdiArea()->setActiveSubWindow(sub);
                if (ausgang == QLatin1String("Escape")) {
                    weg = hatEscape(w);
                    QWidget *fokus = QApplication::focusWidget();
                    QTest::keyClick(fokus && w->isAncestorOf(fokus) ? fokus : w, Qt::Key_Escape);
                } else if (ausgang == QLatin1String("Rahmen")) {
                    weg = true;
                    sub->close();
                } else {
                    weg = istSchliessen(ausgang);
                    QPushButton *b = knopfMitText(w, ausgang);
                    QVERIFY2(b, qPrintable(ausgang));
                    QTest::mouseClick(b, Qt::LeftButton);
                }
                QTest::qWait(100);
            }
            pruefeRahmenUndTerminal();
            if (weg && name != QLatin1String("frmDurchgang"))
                QTRY_VERIFY2(!m_rahmen->FindFenster(name), qPrintable(ausgang));
            aufraeumen();
        }
    }

    void tabRunde_data()
    {
        QTest::addColumn<QString>("name");
        QVERIFY(rahmen());
        for (const QString &n : frmMain::RegistrierteFenster())
            if (n != QLatin1String("frmAllgEinstellungen") && n != QLatin1String("frmFeiertage")
                && !n.startsWith(QLatin1String("frmPrint")))
                QTest::newRow(qPrintable(n)) << n;
    }
    // Inside the frame, Tab leads from the control that has the focus through
    // every control of the window, its ways out included, and back to that
    // control; Shift+Tab the same way back. The focus never sticks in a grid,
    // never leaves the window and loses no control on the way (an option group
    // stays reachable after the first round).
    void tabRunde()
    {
        QFETCH(QString, name);
        QVERIFY(rahmen());
        aufraeumen();
        oeffne(name);
        QWidget *w = m_rahmen->FindFenster(name);
        QVERIFY(w);
        QTRY_COMPARE(aktiv(), name);
        // Grids with rows, where a window fills them only on request.
        if (name == QLatin1String("frmAuftragsInfo")) {
            auto *t = w->findChild<QLineEdit *>(QStringLiteral("txtAuftragsnr"));
            QVERIFY(t);
            t->setFocus();
            QTest::keyClicks(t, QStringLiteral("100100"));
            QTest::keyClick(t, Qt::Key_Return);
            QVERIFY(m_boxen.isEmpty());
        }
        QWidget *start = QApplication::focusWidget();
        QVERIFY2(start && w->isAncestorOf(start), qPrintable(name));

        for (const bool zurueck : {false, true}) {
            QStringList weg;
            QSet<QWidget *> erreicht;
            bool rund = false;
            for (int i = 0; i < 3 * 40 && !rund; ++i) {
                if (zurueck)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                else
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *f = QApplication::focusWidget();
                QVERIFY(f);
                weg << (f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : f->objectName());
                QVERIFY2(w->isAncestorOf(f), qPrintable(weg.mid(0, 30).join(QLatin1String(" > "))));
                // A group of options is entered at its chosen option.
                if (auto *option = qobject_cast<QRadioButton *>(f); option && !option->isChecked())
                    QVERIFY2(!gewaehlteOption(option),
                             qPrintable(option->text() + QStringLiteral(" statt ") + gewaehlteOption(option)->text()
                                        + QStringLiteral("; ") + weg.mid(0, 30).join(QLatin1String(" > "))));
                erreicht.insert(f);
                rund = f == start;
            }
            const QString text = (zurueck ? QStringLiteral("Shift+Tab: ") : QStringLiteral("Tab: "))
                                 + weg.mid(0, 30).join(QLatin1String(" > "));
            QVERIFY2(rund, qPrintable(text));
            for (QPushButton *b : w->findChildren<QPushButton *>())
                if (istAusgang(b) && b->isVisible() && b->isEnabled())
                    QVERIFY2(erreicht.contains(b), qPrintable(ohneKuerzel(b->text()) + QStringLiteral(" fehlt; ") + text));
        }
        pruefeRahmenUndTerminal();
        aufraeumen();
    }

    void offeneListe_data()
    {
        QTest::addColumn<int>("taste");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    // Enter and Escape in the opened list of a dialog's drop-down belong to the
    // list: Enter takes the entry, Escape closes the list; neither presses the
    // dialog's "Ok" or "Abbruch". The next one does.
    void offeneListe()
    {
        QFETCH(int, taste);
        const QString name = QStringLiteral("frmAuswertung3");
        QVERIFY(rahmen());
        aufraeumen();
        oeffne(name);
        QWidget *w = m_rahmen->FindFenster(name);
        QVERIFY(w);
        QTRY_COMPARE(aktiv(), name);
        auto *liste = w->findChildren<QComboBox *>().value(0);
        QVERIFY(liste && liste->isVisible() && liste->count() > 1);
        liste->setCurrentIndex(0);
        liste->setFocus();
        liste->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(liste->view(), Qt::Key_Down);
        QTest::keyClick(liste->view(), Qt::Key(taste));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::qWait(100);
        QVERIFY2(m_rahmen->FindFenster(name), "der Dialog ging mit der Liste");
        QVERIFY2(!m_rahmen->FindFenster(QStringLiteral("frmPrintAuswertung3")), "Ok wurde gedrückt");
        QCOMPARE(aktiv(), name);
        QCOMPARE(liste->currentIndex(), taste == Qt::Key_Escape ? 0 : 1);
        // With the list closed the key is the dialog's again.
        QTest::keyClick(liste, Qt::Key(taste));
        if (taste == Qt::Key_Escape)
            QTRY_VERIFY(!m_rahmen->FindFenster(name));
        else
            QTRY_VERIFY(m_rahmen->FindFenster(QStringLiteral("frmPrintAuswertung3")));
        pruefeRahmenUndTerminal();
        aufraeumen();
    }

    // A resizable child maximised: the windows opened while it is open and after
    // it closed keep their own size and frame, the fixed-size ones and the
    // terminal above all.
    void nachMaximiertemKind()
    {
        QVERIFY(rahmen());
        oeffne(QStringLiteral("frmTagesJournal"));
        auto *journal = qobject_cast<frmTagesJournal *>(m_rahmen->FindFenster(QStringLiteral("frmTagesJournal")));
        QVERIFY(journal);
        rahmenVon(journal)->showMaximized();
        QTRY_VERIFY(rahmenVon(journal)->isMaximized());

        // A resizable window opens at its designed size, beside the maximised one too.
        oeffne(QStringLiteral("frmKorrekturliste"));
        QWidget *liste = m_rahmen->FindFenster(QStringLiteral("frmKorrekturliste"));
        QVERIFY(liste);
        QTest::qWait(100);
        QVERIFY(!rahmenVon(liste)->isMaximized());
        QVERIFY(liste->y() > 0);
        QTest::mouseClick(journal->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(!m_rahmen->FindFenster(QStringLiteral("frmTagesJournal")));
        QVERIFY(!rahmenVon(liste)->isMaximized());

        // Fixed-size ones keep their frame and have no maximised state.
        for (const QString &name : {QStringLiteral("frmBarcodes"), QStringLiteral("frmAuswertung4")}) {
            oeffne(name);
            QWidget *w = m_rahmen->FindFenster(name);
            QVERIFY(w);
            QMdiSubWindow *sub = rahmenVon(w);
            QTRY_VERIFY(sub->isVisible());
            QTest::qWait(100);
            QVERIFY2(!sub->isMaximized(), qPrintable(name));
            QVERIFY2(w->y() > 0, qPrintable(name));   // its title bar is there
            QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
            // Not even on request.
            sub->showMaximized();
            QTRY_VERIFY(!sub->isMaximized());
            QTest::qWait(150);
            bild(QStringLiteral("hauptfenster-nach-maximiert-") + name);
        }
        m_rahmen->ShowDurchgang();
        QTest::qWait(50);
        pruefeRahmenUndTerminal();
        aufraeumen();
    }

    // The window manager draws a minimise box on every frame, modal dialogs too:
    // minimised, a modal dialog comes back at once instead of blocking the program
    // out of sight.
    void modalNichtMinimiert()
    {
        QVERIFY(rahmen());
        bool zurueck = false, gesehen = false;
        beiModal([&](QDialog *d) {
            gesehen = true;
            d->showMinimized();
            const auto zurueckDa = [d] {
                return d->isVisible() && !d->isMinimized() && QApplication::activeModalWidget() == d;
            };
            // Back at once; and still (or again) back after the window manager has
            // had a while to act on the minimising.
            zurueck = QTest::qWaitFor(zurueckDa, 20000);
            QTest::qWait(800);
            zurueck = zurueck && QTest::qWaitFor(zurueckDa, 20000);
            d->reject();
        });
        oeffne(QStringLiteral("frmAllgEinstellungen"));
        QVERIFY(gesehen);
        QVERIFY(zurueck);
        pruefeRahmenUndTerminal();
    }

    // In the frame too, the journal's order number follows the action in the Tab
    // chain and comes before "&Speichern".
    void journalTabweg()
    {
        QVERIFY(rahmen());
        oeffne(QStringLiteral("frmTagesJournal"));
        auto *j = qobject_cast<frmTagesJournal *>(m_rahmen->FindFenster(QStringLiteral("frmTagesJournal")));
        QVERIFY(j);
        QTest::mouseClick(j->cmdNeu, Qt::LeftButton);
        j->cbTaetigkeit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), j->cbTaetigkeit);
        // The choice as the keyboard makes it: the list opened, the entry taken with Enter.
        const int auftrag = j->cbTaetigkeit->findText(QStringLiteral("Auftragsarbeit"));
        QVERIFY(auftrag > 0);
        QTest::keyClick(j->cbTaetigkeit, Qt::Key_F4);
        QTRY_VERIFY(j->cbTaetigkeit->view()->isVisible());
        j->cbTaetigkeit->view()->setCurrentIndex(j->cbTaetigkeit->model()->index(auftrag, 0));
        QTest::keyClick(j->cbTaetigkeit->view(), Qt::Key_Return);
        QTRY_VERIFY(j->txtZusatz1->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), j->cmdSave);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), j->txtZusatz1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), j->cbTaetigkeit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), j->txtZusatz1);
        aufraeumen();
    }

    void vorschauImClientbereich_data()
    {
        QTest::addColumn<QSize>("rahmengroesse");   // empty: maximised as at start
        QTest::newRow("maximiert") << QSize();
        QTest::newRow("900 x 640") << QSize(900, 640);
    }
    // The journal's print preview opens inside the free client area; larger than
    // the area, it sits at its origin with the area's size.
    void vorschauImClientbereich()
    {
        QFETCH(QSize, rahmengroesse);
        QVERIFY(rahmen());
        if (rahmengroesse.isValid()) {
            m_rahmen->showNormal();
            m_rahmen->resize(rahmengroesse);
            // Qt takes the new state and size at once; the window manager's answer
            // comes later, and the frame must have taken it in before it is
            // maximised again (else it keeps this size on the maximised window). The
            // X server has the size once the window manager has applied it; a round
            // trip then brings the answer in.
            QTRY_COMPARE_WITH_TIMEOUT(Xdotool::Geometrie(QString::number(m_rahmen->winId())).size(), rahmengroesse, 20000);
            QGuiApplication::sync();
            QCoreApplication::processEvents();
            QVERIFY(!m_rahmen->isMaximized());
            QCOMPARE(m_rahmen->size(), rahmengroesse);
        } else {
            zeigeMaximiert();
        }
        oeffne(QStringLiteral("frmTagesJournal"));
        auto *journal = qobject_cast<frmTagesJournal *>(m_rahmen->FindFenster(QStringLiteral("frmTagesJournal")));
        QVERIFY(journal);
        QTest::mouseClick(journal->cmdPrint, Qt::LeftButton);
        QWidget *vorschau = nullptr;
        QTRY_VERIFY((vorschau = m_rahmen->FindFenster(QStringLiteral("frmPrintTagesjournal"))));
        QMdiSubWindow *sub = rahmenVon(vorschau);
        QVERIFY(sub);
        QTRY_VERIFY_WITH_TIMEOUT(sub->isVisible(), 20000);
        const QRect bereich(QPoint(0, 0), m_rahmen->InnerSize());
        QVERIFY2(bereich.contains(sub->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height())
                                .arg(bereich.width()).arg(bereich.height())));
        QVERIFY(!sub->isMaximized());
        bild(QStringLiteral("hauptfenster-journalvorschau-") + QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QString()));
        aufraeumen();
        zeigeMaximiert();
    }

    void schliessenOhneUmstapeln_data()
    {
        QTest::addColumn<QList<Schritt>>("schritte");
        const QString D = QStringLiteral("frmDurchgang");
        const QString R = QStringLiteral("frmTaetigkeitenReihenfolge");
        const QString B = QStringLiteral("frmBarcodes");
        const QString T = QStringLiteral("frmTeamMitarbeiter");
        const QString K = QStringLiteral("frmKorrekturgruende");
        const QString J = QStringLiteral("frmTagesJournal");
        const QString A = QStringLiteral("frmAusfallzeiten");
        const QString S = QStringLiteral("frmAusfallserien");
        const QString P = QStringLiteral("frmDienstplan");
        const QString V = QStringLiteral("frmPrintTagesjournal");
        const QString O = QStringLiteral("frmKorrekturliste");
        const QString L = QStringLiteral("frmAuswertung3");
        const QString VL = QStringLiteral("frmPrintAuswertung3");
        // Four windows from the menu, closed from the top down.
        QTest::newRow("menue") << QList<Schritt>{
            oeffnen(R), oeffnen(B), oeffnen(T), oeffnen(K),
            schliessen(K, {D, R, B, T}), schliessen(T, {D, R, B}), schliessen(B, {D, R}), schliessen(R, {D})};
        // The window a child was opened from went first: the one directly below
        // takes over, not the terminal.
        QTest::newRow("oeffner-weg") << QList<Schritt>{
            oeffnen(R), oeffnen(B), oeffnen(K),
            wegschliessen(B, {D, R, K}), schliessen(K, {D, R})};
        // Windows opened by other windows.
        QTest::newRow("aus-fenstern") << QList<Schritt>{
            oeffnen(B), oeffnen(J), knopf(J, QStringLiteral("&Ausfallzeiten öffnen"), A),
            knopf(A, QStringLiteral("Ausfallserien verwalten"), S),
            schliessen(S, {D, B, J, A}), schliessen(A, {D, B, J}), schliessen(J, {D, B})};
        QTest::newRow("dienstplan") << QList<Schritt>{
            oeffnen(R), oeffnen(J), knopf(J, QStringLiteral("&Dienstplan öffnen"), P),
            schliessen(P, {D, R, J}), schliessen(J, {D, R})};
        // The journal's print preview, closed by its frame's close box.
        QTest::newRow("druckvorschau") << QList<Schritt>{
            oeffnen(B), oeffnen(J), knopf(J, QStringLiteral("Drucken"), V),
            schliessen(V, {D, B, J}), schliessen(J, {D, B})};
        // The terminal was the window before: it comes back to the front.
        QTest::newRow("terminal-davor") << QList<Schritt>{
            oeffnen(B), oeffnen(J), oeffnen(D), oeffnen(K), schliessen(K, {B, J, D})};
        // A window opened from another one right after the terminal: closing it
        // returns to its opener, not to the terminal.
        QTest::newRow("zurueck-journal-dienstplan") << QList<Schritt>{
            oeffnen(J), knopf(J, QStringLiteral("&Dienstplan öffnen"), P), schliessen(P, {D, J})};
        QTest::newRow("zurueck-journal-ausfallzeiten") << QList<Schritt>{
            oeffnen(J), knopf(J, QStringLiteral("&Ausfallzeiten öffnen"), A), schliessen(A, {D, J})};
        QTest::newRow("zurueck-ausfallzeiten-serien") << QList<Schritt>{
            oeffnen(A), knopf(A, QStringLiteral("Ausfallserien verwalten"), S), schliessen(S, {D, A})};
        // The user went back to an older window by its title bar: closing it returns
        // to the window used before it, not to the terminal it was opened over.
        QTest::newRow("titel-dann-schliessen") << QList<Schritt>{
            oeffnen(K), oeffnen(B), titel(K, {D, B, K}), schliessen(K, {D, B}), schliessen(B, {D})};
        // A window below the active one closed by its frame's close box: the active
        // one stays so, the window the closed one was opened from is not raised.
        QTest::newRow("darunter-per-rahmen") << QList<Schritt>{
            oeffnen(J), knopf(J, QStringLiteral("&Ausfallzeiten öffnen"), A),
            knopf(A, QStringLiteral("Ausfallserien verwalten"), S), rahmenZu(A, {D, J, S}), schliessen(S, {D, J})};
        // An evaluation whose preview was closed stays open; the journal opened from
        // the open bookings returns to them, not to the older evaluation.
        QTest::newRow("vorschau-dann-journal") << QList<Schritt>{
            oeffnen(L), knopf(L, QStringLiteral("Ok"), VL), rahmenZu(VL, {D, L}), oeffnen(O), zeile(O),
            knopf(O, QStringLiteral("Tagesjournal des Mitarbeiters öffnen"), J), schliessen(J, {D, L, O}),
            schliessen(O, {D, L})};
        // A window opened from another one, closed after the user worked in a third
        // one: the third one becomes active again, the opener is not raised over it.
        QTest::newRow("dritter-neu") << QList<Schritt>{
            oeffnen(J), knopf(J, QStringLiteral("&Dienstplan öffnen"), P), oeffnen(K), rahmenZu(P, {D, J, K}),
            schliessen(K, {D, J})};
        // Minimising the active window hands the keys on to the window used before
        // it, by the same rule as closing; a window closed after that returns to the
        // one before it, not to the minimised one.
        QTest::newRow("minimieren") << QList<Schritt>{
            oeffnen(K), oeffnen(J), minimieren(J, {J, D, K}), schliessen(K, {J, D})};
        QTest::newRow("minimieren-aus-fenstern") << QList<Schritt>{
            oeffnen(B), oeffnen(A), knopf(A, QStringLiteral("Ausfallserien verwalten"), S), oeffnen(O),
            minimieren(O, {O, D, B, A, S}), schliessen(S, {O, D, B, A})};
        // Logging out at the terminal closes every other window; the terminal stays
        // in front with the focus in its password field.
        QTest::newRow("abmelden") << QList<Schritt>{
            oeffnen(B), oeffnen(J), knopf(J, QStringLiteral("&Dienstplan öffnen"), P), abmelden()};
    }
    // Closing a window makes the window the user had active just before it
    // active again, with the focus where it was in it, and raises nothing over
    // the windows still open: they keep their stacking order, the terminal stays
    // below them unless it was the window before. A window closed below the
    // active one changes nothing.
    void schliessenOhneUmstapeln()
    {
        QFETCH(QList<Schritt>, schritte);
        QVERIFY(rahmen());
        aufraeumen();
        // A row to click in a list needs the demo roster: its planned days without
        // a shift booking are open bookings.
        if (std::any_of(schritte.cbegin(), schritte.cend(), [](const Schritt &s) { return s.art == Schritt::Zeile; })
            && !m_dienstplan) {
            QString err;
            QVERIFY2(Fixture::ApplyDemoWorktime(*ObjData, Buchungen::Heute(), &err), qPrintable(err));
            m_dienstplan = true;
        }
        m_rahmen->ShowDurchgang();
        QTRY_COMPARE(stapel(), QStringList{QStringLiteral("frmDurchgang")});
        int bilder = 0;
        // Where the focus was last in each window while the user worked in it (not
        // while a window goes or comes back by a click on its title: that is what
        // is checked).
        QHash<QString, QPointer<QWidget>> fokusIn;
        bool merken = true;
        auto merke = [&](QWidget *f) {
            for (QWidget *w = f; merken && w; w = w->parentWidget())
                if (qobject_cast<QMdiSubWindow *>(w->parentWidget()) && w->parentWidget()->parentWidget() == m_rahmen->MdiArea()->viewport())
                    fokusIn.insert(w->objectName(), f);
        };
        merke(QApplication::focusWidget());
        const auto fokusWechsel = connect(qApp, &QApplication::focusChanged, this, [&](QWidget *, QWidget *jetzt) { merke(jetzt); });
        const auto trennen = qScopeGuard([fokusWechsel] { disconnect(fokusWechsel); });
        auto name = [](const QWidget *w) {
            return w ? w->objectName() + QLatin1Char(':') + QLatin1String(w->metaObject()->className()) : QStringLiteral("nichts");
        };
        // The focus is where it was in the window now in front.
        auto pruefeFokus = [&](const QString &wo) {
            QWidget *vorne = m_rahmen->FindFenster(aktiv());
            QVERIFY(vorne);
            QWidget *fokus = QApplication::focusWidget();
            QVERIFY2(fokus && (fokus == vorne || vorne->isAncestorOf(fokus)), qPrintable(wo + QStringLiteral(": Fokus auf ") + name(fokus)));
            if (QWidget *vorher = fokusIn.value(aktiv()))
                QVERIFY2(fokus == vorher,
                         qPrintable(wo + QStringLiteral(": Fokus auf ") + name(fokus) + QStringLiteral(" statt ") + name(vorher)));
        };
        for (const Schritt &s : schritte) {
            merken = s.art == Schritt::Oeffnen || s.art == Schritt::Knopf || s.art == Schritt::Zeile;
            static const char *const arten[] = {"öffnen", "Knopf", "schließen", "wegschließen", "Titel", "Rahmen",
                                                "Zeile", "Abmelden", "minimieren"};
            const QString wo = s.fenster + QLatin1Char(' ') + QString::fromUtf8(arten[s.art]);
            if (s.art == Schritt::Abmelden) {
                frmDurchgang *t = terminal();
                klick(t->cmdLogout, t->cmdLogout->rect().center());
                if (QTest::currentTestFailed())
                    return;
                QTRY_COMPARE(modAllgemein::AktuellerBenutzerID, 0);
                QTRY_COMPARE(stapel(), s.danach);
                QTest::qWait(150);
                QCOMPARE(stapel(), s.danach);
                QCOMPARE(aktiv(), s.danach.constLast());
                QCOMPARE(QApplication::focusWidget(), t->txtPasswort);
                bild(QStringLiteral("hauptfenster-schliessen-%1-%2").arg(QString::fromLatin1(QTest::currentDataTag())).arg(++bilder));
                // The next cases go on with the administrator.
                t->txtPasswort->setText(QStringLiteral("admin"));
                t->cmdLogin->click();
                QTRY_COMPARE(modAllgemein::AktuellerBenutzerID, Fixture::Demo::Administrator);
                continue;
            }
            if (s.art == Schritt::Zeile) {
                QWidget *w = m_rahmen->FindFenster(s.fenster);
                QVERIFY2(w, qPrintable(wo));
                auto *g = w->findChild<FlexGrid *>();
                QVERIFY2(g && g->rows() > 1, qPrintable(wo));
                klick(g->viewport(), g->cellRect(1, 2).center());
                if (QTest::currentTestFailed())
                    return;
                QTRY_COMPARE(g->currentRow(), 1);
                continue;
            }
            if (s.art == Schritt::Titel) {
                QWidget *w = m_rahmen->FindFenster(s.fenster);
                QVERIFY2(w, qPrintable(wo));
                klick(rahmenVon(w), titelfeld(rahmenVon(w)));
                if (QTest::currentTestFailed())
                    return;
                QTRY_COMPARE(aktiv(), s.fenster);
                QTRY_COMPARE(stapel(), s.danach);
                QTest::qWait(50);
                pruefeFokus(wo);
                if (QTest::currentTestFailed())
                    return;
                continue;
            }
            if (s.art == Schritt::Oeffnen || s.art == Schritt::Knopf) {
                if (s.art == Schritt::Oeffnen) {
                    oeffne(s.fenster);
                } else {
                    QWidget *von = m_rahmen->FindFenster(s.von);
                    QVERIFY2(von, qPrintable(wo));
                    QPushButton *b = knopfMitText(von, s.knopf);
                    QVERIFY2(b, qPrintable(s.knopf));
                    QTest::mouseClick(b, Qt::LeftButton);
                }
                QTRY_VERIFY2(m_rahmen->FindFenster(s.fenster), qPrintable(wo + QLatin1Char(' ') + m_boxen.join(QLatin1Char(' '))));
                QTRY_COMPARE(aktiv(), s.fenster);
                QTRY_COMPARE(stapel().constLast(), s.fenster);
                QTest::qWait(50);
                continue;
            }
            QWidget *w = m_rahmen->FindFenster(s.fenster);
            QVERIFY2(w, qPrintable(wo));
            QMdiSubWindow *sub = rahmenVon(w);
            QVERIFY(sub);
            if (s.art == Schritt::Minimieren) {
                QCOMPARE(aktiv(), s.fenster);
                QVERIFY2(sub->windowFlags() & Qt::WindowMinimizeButtonHint, qPrintable(wo));
                klick(sub, titelknopf(sub, QStyle::SC_TitleBarMinButton));
                if (QTest::currentTestFailed())
                    return;
                QTRY_VERIFY2(sub->isMinimized(), qPrintable(wo));
                QTRY_COMPARE(aktiv(), s.danach.constLast());
                QTRY_COMPARE(stapel(), s.danach);
                QTest::qWait(150);
                QCOMPARE(stapel(), s.danach);
                QCOMPARE(aktiv(), s.danach.constLast());
                QVERIFY2(!sub->hasFocus() && !sub->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(wo + QStringLiteral(": Fokus auf ") + name(QApplication::focusWidget())));
                pruefeFokus(wo);
                if (QTest::currentTestFailed())
                    return;
                // A key typed now, through the frame's window on the X server, reaches
                // that widget.
                QWidget *fokus = QApplication::focusWidget();
                Tastenzaehler zaehler(fokus);
                QTest::keyClick(m_rahmen->windowHandle(), Qt::Key_Shift);
                QTRY_VERIFY2(zaehler.gedrueckt > 0, qPrintable(wo + QStringLiteral(": keine Taste bei ") + name(fokus)));
                bild(QStringLiteral("hauptfenster-schliessen-%1-%2").arg(QString::fromLatin1(QTest::currentDataTag())).arg(++bilder));
                continue;
            }
            if (s.art == Schritt::Wegschliessen) {
                QVERIFY2(aktiv() != s.fenster, qPrintable(wo));
                FormUtil::FensterSchliessen(w);
            } else if (s.art == Schritt::Rahmen) {
                klick(sub, schliessfeld(sub));
                if (QTest::currentTestFailed())
                    return;
            } else {
                QCOMPARE(aktiv(), s.fenster);
                if (QPushButton *zu = knopfMitText(w, QStringLiteral("Schließen")))
                    QTest::mouseClick(zu, Qt::LeftButton);
                else
                    sub->close();
            }
            QTRY_VERIFY2(!m_rahmen->FindFenster(s.fenster), qPrintable(wo));
            QTRY_COMPARE(stapel(), s.danach);
            QTRY_COMPARE(aktiv(), s.danach.constLast());
            // Nothing comes later to change it.
            QTest::qWait(150);
            QCOMPARE(stapel(), s.danach);
            QCOMPARE(aktiv(), s.danach.constLast());
            pruefeFokus(wo);
            if (QTest::currentTestFailed())
                return;
            bild(QStringLiteral("hauptfenster-schliessen-%1-%2").arg(QString::fromLatin1(QTest::currentDataTag())).arg(++bilder));
        }
        pruefeRahmenUndTerminal();
        aufraeumen();
    }

    // The order information's print preview stands on the desktop as a window of
    // its own, not in the client area; "Abmelden" at the terminal closes it with
    // the frame's other windows.
    void abmeldenSchliesstDruckvorschau()
    {
        QVERIFY(rahmen());
        aufraeumen();
        oeffne(QStringLiteral("frmAuftragsInfo"));
        auto *info = qobject_cast<frmAuftragsInfo *>(m_rahmen->FindFenster(QStringLiteral("frmAuftragsInfo")));
        QVERIFY(info);
        QTRY_COMPARE(aktiv(), QStringLiteral("frmAuftragsInfo"));
        info->txtAuftragsnr->setText(QStringLiteral("100235"));
        QTest::mouseClick(info->cmdRefresh, Qt::LeftButton);
        QTest::mouseClick(info->cmdPrint, Qt::LeftButton);
        QPointer<QWidget> vorschau;
        QTRY_VERIFY((vorschau = m_rahmen->FindFenster(QStringLiteral("frmPrintAuftragsinfo"))) && vorschau->isVisible());
        const auto zu = qScopeGuard([&vorschau] {
            if (vorschau)
                vorschau->close();
        });
        QVERIFY2(m_boxen.isEmpty(), qPrintable(m_boxen.join(QLatin1Char('\n'))));
        QVERIFY(vorschau->isWindow());
        QVERIFY(!rahmenVon(vorschau));
        QTest::qWait(200);
        bild(QStringLiteral("hauptfenster-auftragsinfo-vorschau"));

        // Back in the frame (raised over the preview), "Abmelden" at the terminal.
        m_rahmen->raise();
        m_rahmen->activateWindow();
        QTRY_VERIFY(m_rahmen->isActiveWindow());
        m_rahmen->ShowDurchgang();
        frmDurchgang *t = terminal();
        QTRY_COMPARE(aktiv(), QStringLiteral("frmDurchgang"));
        QTRY_VERIFY(t->isAncestorOf(QApplication::widgetAt(t->cmdLogout->mapToGlobal(t->cmdLogout->rect().center()))));
        klick(t->cmdLogout, t->cmdLogout->rect().center());
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(modAllgemein::AktuellerBenutzerID, 0);
        QTRY_VERIFY2(!vorschau || !vorschau->isVisible(), "die Druckvorschau blieb nach dem Abmelden offen");
        QTRY_VERIFY(!vorschau);
        QTRY_COMPARE(stapel(), QStringList{QStringLiteral("frmDurchgang")});
        QTRY_COMPARE(QApplication::focusWidget(), t->txtPasswort);
        bild(QStringLiteral("hauptfenster-auftragsinfo-abgemeldet"));

        // The next cases go on with the administrator.
        t->txtPasswort->setText(QStringLiteral("admin"));
        t->cmdLogin->click();
        QTRY_COMPARE(modAllgemein::AktuellerBenutzerID, Fixture::Demo::Administrator);
        pruefeRahmenUndTerminal();
    }
};

QTEST_MAIN(tst_mainwindow_xvfb)
#include "tst_mainwindow_xvfb.moc"
