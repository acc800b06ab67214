// The main window on a real X server: start-up on a demo database, then
// screenshots of the screen in ARTIFACT_DIR: frmMain-xvfb.png (nobody logged in:
// menus, background picture, keypad) and frmMain-xvfb-admin.png (an
// administrator logged in: toolbar buttons, settings menu).

#include "Fixture.h"
#include "Meldungsboxen.h"
#include "Startup.h"
#include "Tablet.h"
#include "ctlBackPic.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class tst_mainwindow_xvfb : public QObject {
    Q_OBJECT
private slots:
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
        Meldungsboxen::Aufzeichnen(boxes);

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
        // No window manager runs under Xvfb: activate by hand.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(300);

        QScreen *screen = w->screen();
        const QImage shot = screen->grabWindow(0).toImage();
        const QString artifacts = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        QDir().mkpath(artifacts);
        const QString path = QDir(artifacts).filePath(QStringLiteral("frmMain-xvfb.png"));
        QFile::remove(path);
        QVERIFY(shot.save(path));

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

        // The background picture covers the client area: the screen shows it there.
        QMdiArea *mdi = w->MdiArea();
        const QImage bg = w->ctlBackPic1->LastImage();
        QCOMPARE(bg.size(), mdi->viewport()->size());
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
        QVERIFY2(probed >= 5, qPrintable(QString::number(probed)));
        QCOMPARE(matching, probed);
        // ... and it is a picture, not a plain colour.
        QVERIFY(bg.pixelColor(bg.width() / 2, bg.height() / 2) != bg.pixelColor(2, 2));

        QVERIFY(w->pctMinitastatur->isVisible());

        // A second picture with an administrator logged in: toolbar buttons and
        // the settings menu.
        modAllgemein::SetAktuellerBenutzer(1, QStringLiteral("Berger, Thomas"), QStringLiteral("111"));
        QTest::qWait(200);
        const QString adminPath = QDir(artifacts).filePath(QStringLiteral("frmMain-xvfb-admin.png"));
        QFile::remove(adminPath);
        QVERIFY(screen->grabWindow(0).toImage().save(adminPath));
        QVERIFY(w->cmdTagesjournal->isVisible());
        QVERIFY(w->mnuSettings->menuAction()->isVisible());

        delete w;
        modAllgemein::ClearAktuellerBenutzer();
        modAllgemein::ResetProgrammObjekte();
        modMeldungen::SetMsgBoxHandler({});
        modAllgemein::SetProgramFolder(QString());
    }
};

QTEST_MAIN(tst_mainwindow_xvfb)
#include "tst_mainwindow_xvfb.moc"
