// The real program (quandro --folder DIR) on a bare scheduling database, on an X
// server with openbox, driven by real key strokes (xdotool): with no employee
// records and no first-run administrator password it asks for one; a mismatched
// entry is refused, the password typed twice is stored hashed in settings.ini, and
// it then logs in at the terminal, which opens the settings menu. Screenshots of
// the question, the refusal and the terminal after the login in ARTIFACT_DIR.

#include "Fixture.h"
#include "Xdotool.h"
#include "modAllgemein.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The title of the window that has the keyboard now.
QString aktivesFenster()
{
    return Xdotool::Aufruf({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}).value(0).trimmed();
}

void tippen(const QString &text)
{
    Xdotool::Aufruf({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void taste(const QString &name)
{
    Xdotool::Aufruf({QStringLiteral("key"), name});
}

bool foto(const QString &name)
{
    const QPixmap bild = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString ordner = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
    QDir().mkpath(ordner);
    const QString pfad = QDir(ordner).filePath(name + QStringLiteral(".png"));
    QFile::remove(pfad);
    return bild.save(pfad);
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
        const QString file = QDir(dir.path()).filePath(QStringLiteral("quandro.db"));
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("settings.ini"));
        QString err;
        QVERIFY2(Fixture::Create(file, Fixture::Mode::Bare, &err), qPrintable(err));
        modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("quandro.db"));
        const auto adminKennwort = [&] {
            return modAllgemein::GetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("AdminKennwort"),
                                            QString());
        };

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(p.waitForStarted());
        auto beenden = qScopeGuard([&] {
            p.kill();
            p.waitForFinished();
        });

        // The question comes up over the main window once start-up is through.
        QTRY_COMPARE_WITH_TIMEOUT(aktivesFenster(), QStringLiteral("Erste Anmeldung"), 20000);
        QVERIFY(foto(QStringLiteral("erstanmeldung-frage")));

        // Two different entries: refused with a message, nothing stored.
        tippen(QStringLiteral("Werkstatt1"));
        taste(QStringLiteral("Tab"));
        tippen(QStringLiteral("Werkstatt2"));
        taste(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(aktivesFenster(), QStringLiteral("Quandro"), 5000);
        QVERIFY(foto(QStringLiteral("erstanmeldung-ungleich")));
        QCOMPARE(adminKennwort(), QString());
        taste(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(aktivesFenster(), QStringLiteral("Erste Anmeldung"), 5000);

        // The same password twice: stored as a hash, never in the clear.
        tippen(QStringLiteral("Werkstatt1"));
        taste(QStringLiteral("Tab"));
        tippen(QStringLiteral("Werkstatt1"));
        taste(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!adminKennwort().isEmpty(), 5000);
        QVERIFY2(adminKennwort().startsWith(QStringLiteral("QDHASH1:$argon2id$")), qPrintable(adminKennwort()));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(!f.readAll().contains("Werkstatt1"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(aktivesFenster() != QStringLiteral("Erste Anmeldung"), 5000);
        const QString hauptfenster = aktivesFenster();
        QVERIFY2(hauptfenster.contains(QStringLiteral("Quandro V")), qPrintable(hauptfenster));   // the main frame

        // The keyboard is at the terminal's password field: a wrong password is refused...
        tippen(QStringLiteral("Werkstatt2"));
        taste(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(aktivesFenster(), QStringLiteral("Quandro"), 5000);
        taste(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(aktivesFenster(), hauptfenster, 5000);

        // ...the one just set logs in as the first-run administrator.
        tippen(QStringLiteral("Werkstatt1"));
        taste(QStringLiteral("Return"));
        // Its settings menu is there: the menu bar's third menu, its first item
        // "Datenbank wählen" opens the database dialog (with nobody logged in the
        // third entry would be "Dokumentation"; after a refused login the keys
        // would reach the message box).
        taste(QStringLiteral("alt"));
        taste(QStringLiteral("Right"));
        taste(QStringLiteral("Right"));
        taste(QStringLiteral("Down"));
        taste(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(aktivesFenster(), QStringLiteral("Datenbank wählen"), 5000);
        taste(QStringLiteral("Escape"));
        QTRY_COMPARE_WITH_TIMEOUT(aktivesFenster(), hauptfenster, 5000);
        QVERIFY(foto(QStringLiteral("erstanmeldung-terminal")));
        QCOMPARE(p.state(), QProcess::Running);
    }
};

QTEST_MAIN(tst_erstanmeldung_xvfb)
#include "tst_erstanmeldung_xvfb.moc"
