// The real program on a real desktop (Xvfb with openbox): a database chosen at
// start-up is stored in settings.ini before the program asks for a restart and
// ends. When settings.ini cannot be written (a folder of that name stands in the
// program folder), the program says so, keeps the database choice open and does
// not end; cancelling the choice then ends it as usual.

#include "Fixture.h"
#include "Xdotool.h"
#include "modAllgemein.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kWahl = QStringLiteral("Datenbank wählen");

// The window of `pid` titled exactly `titel` ("" when there is none); of several,
// the one made last (the splash screen is titled "Quandro" as well, and a message
// box over it comes after it).
QString fensterGenau(qint64 pid, const QString &titel)
{
    const QMap<QString, QString> f = Xdotool::Fenster(pid);
    QString id;
    for (auto it = f.cbegin(); it != f.cend(); ++it)
        if (it.value() == titel && (id.isEmpty() || it.key().toULongLong() > id.toULongLong()))
            id = it.key();
    return id;
}

} // namespace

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
        const QString datei = QDir(dir.path()).filePath(QStringLiteral("quandro.db"));
        QString err;
        QVERIFY2(Fixture::Create(datei, Fixture::Mode::Bare, &err), qPrintable(err));
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("settings.ini"));
        if (schreibbar)
            QVERIFY(modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"),
                                             QStringLiteral("fehlt.db")));
        else
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("settings.ini")));

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(p.waitForStarted());
        const auto beenden = qScopeGuard([&p] {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(5000);
            }
        });

        // The database choice opens (a note before it, if any, is confirmed).
        QString wahl;
        const auto wahlOffen = [&] {
            if (p.state() == QProcess::NotRunning)
                return false;
            wahl = fensterGenau(p.processId(), kWahl);
            if (wahl.isEmpty()) {
                const QString box = fensterGenau(p.processId(), QStringLiteral("Quandro"));
                if (!box.isEmpty())
                    Xdotool::Tasten(box, {QStringLiteral("Return")});
            }
            return !wahl.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(wahlOffen(), 30000);

        // A database file that is there, typed over the field's text, then Ok.
        QVERIFY(Xdotool::Tasten(wahl, {QStringLiteral("ctrl+a")}));
        QVERIFY(Xdotool::Tippen(wahl, datei));
        QVERIFY(Xdotool::Tasten(wahl, {QStringLiteral("Return")}));

        // A message box: the restart, or that settings.ini could not be written.
        QString box;
        QTRY_VERIFY_WITH_TIMEOUT(p.state() != QProcess::NotRunning
                                     && !(box = fensterGenau(p.processId(), QStringLiteral("Quandro"))).isEmpty(),
                                 20000);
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
                                     || fensterGenau(p.processId(), QStringLiteral("Quandro")).isEmpty(),
                                 20000);
        QVERIFY2(p.state() != QProcess::NotRunning, "the program ended although the choice was not stored");
        QCOMPARE(fensterGenau(p.processId(), kWahl), wahl);
        QVERIFY(QFileInfo(ini).isDir());
        QVERIFY(QDir(ini).isEmpty());

        // Cancelled: "Bitte starten Sie das Programm neu." and the end.
        QVERIFY2(Xdotool::Tasten(wahl, {QStringLiteral("Escape")}), "the database choice is gone");
        QTRY_VERIFY_WITH_TIMEOUT(p.state() != QProcess::NotRunning
                                     && !(box = fensterGenau(p.processId(), QStringLiteral("Quandro"))).isEmpty(),
                                 20000);
        QVERIFY(Xdotool::Tasten(box, {QStringLiteral("Return")}));
        QVERIFY2(p.waitForFinished(20000), "the program did not end");
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QFileInfo(ini).isDir());
    }
};

QTEST_MAIN(tst_quandro_einstellungen)
#include "tst_quandro_einstellungen.moc"
