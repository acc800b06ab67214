// scripts/xvfb-openbox.sh, which runs every desktop test: the test starts only once
// the window manager manages the screen of a fresh X server, and the script returns
// the test's exit code and leaves no X server behind. A window manager that does not
// come, or ends at start-up, fails the run with a message saying so, and the test is
// not started at all (its keys would reach no window manager).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

class tst_xvfb_openbox : public QObject {
    Q_OBJECT
private slots:
    void fenstermanager_data()
    {
        QTest::addColumn<QString>("wm");          // XVFB_OPENBOX_WM; empty: openbox
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("meldung");     // expected in the script's error output
        QTest::newRow("openbox") << QString() << 7 << QString();
        QTest::newRow("kommt nicht") << QStringLiteral("sleep 600") << 125
                                     << QStringLiteral("the window manager (sleep 600) did not manage the screen "
                                                       "within 2 s; not run: ");
        QTest::newRow("endet") << QStringLiteral("false") << 125
                               << QStringLiteral("the window manager (false) ended before it managed the screen; "
                                                 "not run: ");
    }
    void fenstermanager()
    {
        QFETCH(QString, wm);
        QFETCH(int, exitCode);
        QFETCH(QString, meldung);
        QTemporaryDir dir;
        const QString spur = QDir(dir.path()).filePath(QStringLiteral("spur.txt"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("XAUTHORITY"));
        env.remove(QStringLiteral("XVFB_OPENBOX_TIMEOUT"));   // openbox gets the usual time
        if (!wm.isEmpty()) {
            env.insert(QStringLiteral("XVFB_OPENBOX_WM"), wm);
            env.insert(QStringLiteral("XVFB_OPENBOX_TIMEOUT"), QStringLiteral("2"));
        }
        QProcess p;
        p.setProcessEnvironment(env);
        // The command notes its display and what the root window says about the
        // window manager when it starts, and ends with a code of its own.
        p.start(QStringLiteral(XVFB_OPENBOX_SH),
                {QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("{ echo \"$DISPLAY\"; xprop -root _NET_SUPPORTING_WM_CHECK; } > \"$1\"; exit 7"),
                 QStringLiteral("sh"), spur});
        QVERIFY(p.waitForStarted());
        QVERIFY2(p.waitForFinished(100000), "the script did not end");
        const QString fehler = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == exitCode, qPrintable(QString::number(p.exitCode()) + QLatin1Char(' ') + fehler));

        QFile f(spur);
        if (!meldung.isEmpty()) {
            QVERIFY2(fehler.contains(QStringLiteral("xvfb-openbox.sh: ") + meldung), qPrintable(fehler));
            QVERIFY2(!f.exists(), "the command ran without a window manager");
            return;
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList zeilen = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
        QVERIFY2(zeilen.value(1).contains(QStringLiteral("window id #")), qPrintable(zeilen.join(QLatin1Char('|'))));
        // Its X server is gone with it.
        const QString anzeige = zeilen.value(0);
        QVERIFY2(anzeige.startsWith(QLatin1Char(':')), qPrintable(anzeige));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(anzeige.mid(1))));
    }
};

QTEST_GUILESS_MAIN(tst_xvfb_openbox)
#include "tst_xvfb_openbox.moc"
