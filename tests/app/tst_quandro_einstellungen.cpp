// The real program on a real desktop (Xvfb with openbox): a database chosen at
// start-up is stored in settings.ini before the program asks for a restart and
// ends. When settings.ini cannot be written (a folder of that name stands in the
// program folder), the program says so, keeps the database choice open and does
// not end; cancelling the choice then ends it as usual.

#include "Programmlauf.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Programmlauf::kWahl;

class tst_quandro_einstellungen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!Xdotool::Vorhanden())
            QFAIL("xdotool is missing (scripts/setup.sh installs it)");
    }

    void datenbankWaehlen_data()
    {
        QTest::addColumn<bool>("schreibbar");
        // settings.ini names a database file that is not there: the choice opens.
        QTest::newRow("settings.ini can be written") << true;
        QTest::newRow("settings.ini is a folder") << false;
    }
    void datenbankWaehlen()
    {
        QFETCH(bool, schreibbar);
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("quandro.db"));
        const QString ini = dir.filePath(QStringLiteral("settings.ini"));
        QString err;
        QVERIFY2(Programmlauf::BareDatenbank(dir.path(), &err, schreibbar ? QStringLiteral("fehlt.db") : QString()),
                 qPrintable(err));
        if (!schreibbar)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("settings.ini")));

        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, dir.path()));

        // The database choice opens (a note before it, if any, is confirmed).
        const QString wahl = Programmlauf::Startfenster(p).Bis(kWahl, 30000);
        QVERIFY2(!wahl.isEmpty(), "the database choice did not open");

        // A database file that is there, typed over the field's text, then Ok.
        QVERIFY(Xdotool::Tasten(wahl, {QStringLiteral("ctrl+a")}));
        QVERIFY(Xdotool::Tippen(wahl, datei));
        QVERIFY(Xdotool::Tasten(wahl, {QStringLiteral("Return")}));

        // A message box: the restart, or that settings.ini could not be written.
        QString box;
        QTRY_VERIFY_WITH_TIMEOUT(
            p.state() != QProcess::NotRunning && !(box = Programmlauf::Meldung(p.processId())).isEmpty(), 20000);
        QVERIFY(Xdotool::Tasten(box, {QStringLiteral("Return")}));

        if (schreibbar) {
            // Stored, then the program ends for the restart.
            QVERIFY2(p.waitForFinished(20000), "the program did not end");
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(modAllgemein::GetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QString()),
                     datei);
            return;
        }

        // Not stored: the program runs on with the choice open, asks for no restart.
        QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning
                                     || Xdotool::FensterMitTitel(p.processId(), Programmlauf::kMeldung).isEmpty(),
                                 20000);
        QVERIFY2(p.state() != QProcess::NotRunning, "the program ended although the choice was not stored");
        QCOMPARE(Xdotool::FensterMitTitel(p.processId(), kWahl), QStringList{wahl});
        QVERIFY(QFileInfo(ini).isDir());
        QVERIFY(QDir(ini).isEmpty());

        // Cancelled: "Bitte starten Sie das Programm neu." and the end.
        QVERIFY2(Xdotool::Tasten(wahl, {QStringLiteral("Escape")}), "the database choice is gone");
        QTRY_VERIFY_WITH_TIMEOUT(
            p.state() != QProcess::NotRunning && !(box = Programmlauf::Meldung(p.processId())).isEmpty(), 20000);
        QVERIFY(Xdotool::Tasten(box, {QStringLiteral("Return")}));
        QVERIFY2(p.waitForFinished(20000), "the program did not end");
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QFileInfo(ini).isDir());
    }
};

QTEST_MAIN(tst_quandro_einstellungen)
#include "tst_quandro_einstellungen.moc"
