#pragma once
// The real program (quandro --folder DIR) in a desktop test (Xvfb with openbox):
// its folder made ready (a bare scheduling database, or the demo written by the
// fixture tool), the program started as a desktop session starts it and killed when
// a test fails, its windows waited for (the splash told apart from the message
// boxes, which bear the same title), the start-up's windows answered, a login at its
// terminal, a picture of the screen in ARTIFACT_DIR, and what another program finds
// in the database file. Keys and clicks go through Xdotool.h.
//
// The paths of the programs come from tests/app/CMakeLists.txt (quandro_programmlauf:
// QUANDRO_EXE, QUANDRO_FIXTURE_EXE, FREMDER_LESER_EXE); link LIBS qd_fixture Qt6::Gui.
//
//   QTemporaryDir dir;
//   QString err;
//   QVERIFY2(Programmlauf::BareDatenbank(dir.path(), &err), qPrintable(err));
//   QProcess p;
//   Programmlauf::Aufraeumen aufraeumen{p};
//   QVERIFY(Programmlauf::Starten(p, dir.path()));
//   const QString haupt = Programmlauf::FensterAbwarten(p, Programmlauf::kHauptfenster, 20000);
//   QVERIFY2(!haupt.isEmpty(), "the main window did not come");
//   QVERIFY(Programmlauf::Anmelden(haupt, QStringLiteral("admin")));

#include "Fixture.h"
#include "Xdotool.h"
#include "modAllgemein.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace Programmlauf {

// The main window's title begins so (the version follows).
inline const QString kHauptfenster = QStringLiteral("Quandro V");
// The title of the program's message boxes, and of the start-up's splash.
inline const QString kMeldung = QStringLiteral("Quandro");
// The database choice.
inline const QString kWahl = QStringLiteral("Datenbank wählen");

// ---- The program folder

// The bare scheduling database quandro.db (Fixture::Mode::Bare) in `ordner`, with
// settings.ini naming `dbq` as the database (nothing when empty) and holding
// `adminKennwort` as the first-run administrator password (when given, the start
// asks for none).
inline bool BareDatenbank(const QString &ordner, QString *fehler, const QString &dbq = QStringLiteral("quandro.db"),
                          const QString &adminKennwort = QString())
{
    const QDir d(ordner);
    if (!Fixture::Create(d.filePath(QStringLiteral("quandro.db")), Fixture::Mode::Bare, fehler))
        return false;
    const QString ini = d.filePath(QStringLiteral("settings.ini"));
    for (const auto &[name, wert] : {qMakePair(QStringLiteral("DBQ"), dbq),
                                     qMakePair(QStringLiteral("AdminKennwort"), adminKennwort)}) {
        if (!wert.isEmpty() && !modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), name, wert)) {
            *fehler = modAllgemein::IniSchreibfehler(ini);
            return false;
        }
    }
    return true;
}

// The demo database `datei`, set up with its logins ("admin" is the administrator),
// written by the fixture tool, and settings.ini beside it naming it.
inline bool DemoDatenbank(const QString &datei, QString *fehler)
{
    QProcess fixture;
    fixture.setProcessChannelMode(QProcess::MergedChannels);
    fixture.start(QStringLiteral(QUANDRO_FIXTURE_EXE), {QStringLiteral("--demo"), QStringLiteral("--ini"), datei});
    if (fixture.waitForFinished(120000) && fixture.exitStatus() == QProcess::NormalExit && fixture.exitCode() == 0)
        return true;
    *fehler = QStringLiteral("quandro-fixture: ") + QString::fromLocal8Bit(fixture.readAll());
    return false;
}

// ---- Starting and ending

// Starts the real program on `ordner` and waits until it runs (false when it does
// not start). SIGTERM, SIGHUP and SIGINT reach it as a desktop session hands them on
// (their default action), whatever this test was started with; with `ignoriert`
// that one ignored, as nohup starts a program. Its output and errors come as one
// (p.readAll()); an environment set on `p` before is kept.
inline bool Starten(QProcess &p, const QString &ordner, int ignoriert = 0)
{
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setChildProcessModifier([ignoriert] {
        struct sigaction aktion = {};
        sigemptyset(&aktion.sa_mask);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            aktion.sa_handler = signal == ignoriert ? SIG_IGN : SIG_DFL;
            ::sigaction(signal, &aktion, nullptr);
        }
    });
    p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), ordner});
    return p.waitForStarted();
}

// A program that a failed test left running goes (declared after its QProcess).
struct Aufraeumen {
    QProcess &p;
    ~Aufraeumen()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
};

// ---- Its windows

// Waits until the running program `p` shows a window whose title contains `titel`,
// at most `wartenMs`, the test's event loop going on; gives its id ("" when none
// came in that time or the program ended).
inline QString FensterAbwarten(QProcess &p, const QString &titel, int wartenMs)
{
    const QDeadlineTimer frist(wartenMs);
    for (;;) {
        if (p.state() != QProcess::Running)
            return QString();
        const QString id = Xdotool::FensterMit(p.processId(), titel);
        if (!id.isEmpty())
            return id;
        if (frist.hasExpired())
            return QString();
        QTest::qWait(50);
    }
}

// Whether `art` (Xdotool::FensterArt) is the start-up's splash: it bears the
// program's name as its title, as the message boxes do; its type tells it apart.
inline bool IstSplash(const QByteArray &art) { return art.contains("_NET_WM_WINDOW_TYPE_SPLASH"); }

// The message box (title "Quandro") that the program `pid` shows, the splash left
// out; of several, the one made last. "" when there is none.
inline QString Meldung(qint64 pid)
{
    const QStringList ids = Xdotool::FensterMitTitel(pid, kMeldung);
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        const QByteArray art = Xdotool::FensterArt(*it);
        if (!art.isEmpty() && !IstSplash(art))
            return *it;
    }
    return QString();
}

// The start-up's windows of the program `p`, answered as they come: every message
// box is confirmed with Enter; the database choice is cancelled with Escape or, when
// a path is chosen, gets it typed over its field's text and confirmed (once; when
// the dialog refuses it, it is cancelled then).
// Records the titles of the windows in the order they came, the splash left out.
class Startfenster {
public:
    explicit Startfenster(QProcess &p, const QString &wahl = QString()) : m_p(p), m_wahl(wahl) {}

    // Answers until the program has ended, at most `wartenMs`; false when it runs on.
    bool BisZumEnde(int wartenMs = 60000)
    {
        const QDeadlineTimer frist(wartenMs);
        while (!frist.hasExpired()) {
            if (m_p.state() == QProcess::NotRunning)
                return true;
            const QMap<QString, QString> f = jetzt();
            // Message boxes first: the database choice under one waits for it.
            bool meldung = false;
            for (auto it = f.cbegin(); it != f.cend(); ++it) {
                if (it.value() == kMeldung) {
                    Xdotool::Tasten(it.key(), {QStringLiteral("Return")});
                    meldung = true;
                    m_meldungNachWahl = m_meldungNachWahl || m_gewaehlt;
                }
            }
            for (auto it = f.cbegin(); it != f.cend() && !meldung; ++it)
                if (it.value() == kWahl)
                    waehlen(it.key());
            if (m_p.waitForFinished(100))
                return true;
        }
        return m_p.state() == QProcess::NotRunning;
    }

    // Confirms the message boxes until a window titled exactly `titel` is there, at
    // most `wartenMs`, and leaves it alone; its id ("" when it did not come in that
    // time or the program ended).
    QString Bis(const QString &titel, int wartenMs)
    {
        const QDeadlineTimer frist(wartenMs);
        for (;;) {
            if (m_p.state() != QProcess::Running)
                return QString();
            const QMap<QString, QString> f = jetzt();
            if (const QString id = f.key(titel); !id.isEmpty())
                return id;
            for (auto it = f.cbegin(); it != f.cend(); ++it)
                if (it.value() == kMeldung)
                    Xdotool::Tasten(it.key(), {QStringLiteral("Return")});
            if (frist.hasExpired())
                return QString();
            QTest::qWait(50);
        }
    }

    // The titles of the windows so far, in the order they came, the splash left out.
    const QStringList &Reihenfolge() const { return m_reihenfolge; }

private:
    // The program's visible windows now, by id with their titles, the splash left
    // out. A window whose type cannot be read is left for the next look: one already
    // gone again (the splash closing) is not counted.
    QMap<QString, QString> jetzt()
    {
        QMap<QString, QString> f = Xdotool::Fenster(m_p.processId());
        for (auto it = f.begin(); it != f.end();) {
            if (!m_bekannt.contains(it.key())) {
                const QByteArray art = Xdotool::FensterArt(it.key());
                if (art.isEmpty()) {
                    it = f.erase(it);
                    continue;
                }
                m_bekannt << it.key();
                if (IstSplash(art))
                    m_splash << it.key();
                else
                    m_reihenfolge << it.value();
            }
            it = m_splash.contains(it.key()) ? f.erase(it) : std::next(it);
        }
        return f;
    }

    // The choice is typed once; when the dialog refused it (a message came and the
    // dialog is still there), it is cancelled.
    void waehlen(const QString &id)
    {
        if (m_wahl.isEmpty() || m_meldungNachWahl)
            Xdotool::Tasten(id, {QStringLiteral("Escape")});
        else if (!m_gewaehlt)
            m_gewaehlt = Xdotool::Tasten(id, {QStringLiteral("ctrl+a")}) && Xdotool::Tippen(id, m_wahl)
                && Xdotool::Tasten(id, {QStringLiteral("Return")});
    }

    QProcess &m_p;
    const QString m_wahl;
    QSet<QString> m_bekannt;
    QSet<QString> m_splash;
    QStringList m_reihenfolge;
    bool m_gewaehlt = false;
    bool m_meldungNachWahl = false;
};

// ---- Keys

// Logs in at the terminal of the main window `haupt`, where the keyboard is at the
// start: the password typed, then Enter. False when the window did not become active.
inline bool Anmelden(const QString &haupt, const QString &kennwort)
{
    return Xdotool::Tippen(haupt, kennwort) && Xdotool::Tasten(haupt, {QStringLiteral("Return")});
}

// Chooses the entry `eintrag` (from 1) of the menu bar's menu `menue` (from 1) of the
// window `id` by keys: Alt, Right to the menu, Down into it and to the entry, Enter.
inline bool Menuepunkt(const QString &id, int menue, int eintrag)
{
    QStringList tasten{QStringLiteral("alt")};
    for (int i = 1; i < menue; ++i)
        tasten << QStringLiteral("Right");
    for (int i = 0; i < eintrag; ++i)
        tasten << QStringLiteral("Down");
    tasten << QStringLiteral("Return");
    return Xdotool::Tasten(id, tasten);
}

// ---- Pictures and files

// A picture of the whole screen as ARTIFACT_DIR/<name>.png.
inline bool Bildschirmfoto(const QString &name)
{
    const QPixmap bild = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString ordner = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
    QDir().mkpath(ordner);
    const QString pfad = QDir(ordner).filePath(name + QStringLiteral(".png"));
    QFile::remove(pfad);
    return bild.save(pfad);
}

// What another program finds in the database file `datei` (it opens the file,
// runs `sql`, closes it): the first column of each row.
inline QStringList FremdGelesen(const QString &datei, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral(FREMDER_LESER_EXE), {datei, sql});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {QStringLiteral("Fehler: ") + QString::fromUtf8(p.readAllStandardError())};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The device and inode of a file ({0, 0} when there is none).
inline QPair<quint64, quint64> Inode(const QString &datei)
{
    struct stat st {};
    if (::stat(QFile::encodeName(datei).constData(), &st) != 0)
        return {0, 0};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

} // namespace Programmlauf
