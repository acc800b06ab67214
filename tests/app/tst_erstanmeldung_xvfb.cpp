// The real program (quandro --folder DIR) on a bare scheduling database, on an X
// server with openbox, driven by real key strokes (xdotool): with no employee
// records and no first-run administrator password it asks for one; a mismatched
// entry is refused, the password typed twice is stored hashed in settings.ini, and
// it then logs in at the terminal, which opens the settings menu. Screenshots of
// the question, the refusal and the terminal after the login in ARTIFACT_DIR.

#include "Programmlauf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The id of the active window when it is a window of `pid` titled `titel`, else "".
QString aktivesFenster(qint64 pid, const QString &titel)
{
    const QString id = Xdotool::AktivesFenster();
    return !id.isEmpty() && Xdotool::Fenster(pid).value(id, QStringLiteral("\n")) == titel ? id : QString();
}

} // namespace

class tst_erstanmeldung_xvfb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        if (!Xdotool::Vorhanden())
            QFAIL("xdotool is missing (scripts/setup.sh installs it)");
    }

    void ersteAnmeldungAufLeererDatenbank()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("settings.ini"));
        QString err;
        QVERIFY2(Programmlauf::BareDatenbank(dir.path(), &err), qPrintable(err));
        const auto adminKennwort = [&] {
            return modAllgemein::GetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("AdminKennwort"),
                                            QString());
        };

        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, dir.path()));

        // Each step waits until the program itself has made the window it means
        // active (the window manager says so), and sends keys only to that window.
        const qint64 pid = p.processId();
        QString frage, box, haupt, wahl;
        // The question comes up over the main window once start-up is through.
        QTRY_VERIFY_WITH_TIMEOUT(!(frage = aktivesFenster(pid, QStringLiteral("Erste Anmeldung"))).isEmpty(), 30000);
        QVERIFY(Programmlauf::Bildschirmfoto(QStringLiteral("erstanmeldung-frage")));

        // Two different entries: refused with a message, nothing stored.
        QVERIFY(Xdotool::Tippen(frage, QStringLiteral("Werkstatt1")));
        QVERIFY(Xdotool::Tasten(frage, {QStringLiteral("Tab")}));
        QVERIFY(Xdotool::Tippen(frage, QStringLiteral("Werkstatt2")));
        QVERIFY(Xdotool::Tasten(frage, {QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(!(box = aktivesFenster(pid, Programmlauf::kMeldung)).isEmpty(), 20000);
        QVERIFY(Programmlauf::Bildschirmfoto(QStringLiteral("erstanmeldung-ungleich")));
        QCOMPARE(adminKennwort(), QString());
        QVERIFY(Xdotool::Tasten(box, {QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(aktivesFenster(pid, QStringLiteral("Erste Anmeldung")), frage, 20000);

        // The same password twice: stored as a hash, never in the clear.
        QVERIFY(Xdotool::Tippen(frage, QStringLiteral("Werkstatt1")));
        QVERIFY(Xdotool::Tasten(frage, {QStringLiteral("Tab")}));
        QVERIFY(Xdotool::Tippen(frage, QStringLiteral("Werkstatt1")));
        QVERIFY(Xdotool::Tasten(frage, {QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(!adminKennwort().isEmpty(), 20000);
        QVERIFY2(adminKennwort().startsWith(QStringLiteral("QDHASH1:$argon2id$")), qPrintable(adminKennwort()));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(!f.readAll().contains("Werkstatt1"));
        }
        // The main frame becomes the active window.
        const auto hauptAktiv = [&] {
            const QString id = Xdotool::AktivesFenster();
            return Xdotool::Fenster(pid).value(id).contains(Programmlauf::kHauptfenster) ? id : QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!(haupt = hauptAktiv()).isEmpty(), 20000);

        // The keyboard is at the terminal's password field: a wrong password is refused...
        QVERIFY(Programmlauf::Anmelden(haupt, QStringLiteral("Werkstatt2")));
        QTRY_VERIFY_WITH_TIMEOUT(!(box = aktivesFenster(pid, Programmlauf::kMeldung)).isEmpty(), 20000);
        QVERIFY(Xdotool::Tasten(box, {QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(hauptAktiv(), haupt, 20000);

        // ...the one just set logs in as the first-run administrator.
        QVERIFY(Programmlauf::Anmelden(haupt, QStringLiteral("Werkstatt1")));
        // Its settings menu is there: the menu bar's third menu, its first item
        // "Datenbank wählen" opens the database dialog (with nobody logged in the
        // third entry would be "Dokumentation"; after a refused login the keys
        // would not reach the menu).
        QVERIFY(Programmlauf::Menuepunkt(haupt, 3, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!(wahl = aktivesFenster(pid, Programmlauf::kWahl)).isEmpty(), 20000);
        QVERIFY(Xdotool::Tasten(wahl, {QStringLiteral("Escape")}));
        QTRY_COMPARE_WITH_TIMEOUT(hauptAktiv(), haupt, 20000);
        QVERIFY(Programmlauf::Bildschirmfoto(QStringLiteral("erstanmeldung-terminal")));
        QCOMPARE(p.state(), QProcess::Running);
    }
};

QTEST_MAIN(tst_erstanmeldung_xvfb)
#include "tst_erstanmeldung_xvfb.moc"
