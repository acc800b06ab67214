// The real program ends on a real desktop (Xvfb with openbox), each way a person
// ends it: "Beenden" in the menu "Programm", the frame's close box (also with the
// order information's print preview open on the desktop), a start-up that gives up
// (a file that is no scheduling database, the database choice cancelled), and the
// signals a system shutdown, a closed terminal or Ctrl+C send. Every way closes
// the database connection: no write-ahead log is left behind, and the database
// file alone holds the program's saves. A file refused at start-up is left byte
// for byte as it was; a settings.ini that names no database file gets a message
// before the database choice.

#include "Fixture.h"
#include "Versionstabelle.h"
#include "Xdotool.h"
#include "modAllgemein.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// The database file alone, copied into a folder of its own, without its log.
bool alleinHatVersionstabelle(const QString &datei)
{
    QTemporaryDir kopie;
    const QString ziel = QDir(kopie.path()).filePath(QStringLiteral("allein.db"));
    return QFile::copy(datei, ziel) && HatVersionstabelle(ziel);
}

// The window type of `id` as xprop prints it ("" when the window is gone). The
// start-up's splash bears the program's name as its title, as the message boxes do;
// its type tells it apart.
QByteArray fensterArt(const QString &id)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return QByteArray();
    const QByteArray art = p.readAllStandardOutput();
    return art.contains("_NET_WM_WINDOW_TYPE_") ? art : QByteArray();
}

// Lets the program `p` run until it has ended, at most `wartenMs`. Every message box
// (title "Quandro") is confirmed with Enter; the database choice is cancelled with
// Escape or, when `wahl` is given, gets that path typed in and confirmed. Gives the
// titles of the windows in the order they appeared, the splash left out.
bool bisZumEnde(QProcess &p, const QString &wahl, QStringList *reihenfolge, int wartenMs = 60000)
{
    QSet<QString> bekannt;
    QSet<QString> splash;
    bool gewaehlt = false;
    const QDeadlineTimer frist(wartenMs);
    while (!frist.hasExpired()) {
        if (p.state() == QProcess::NotRunning)
            return true;
        const QMap<QString, QString> f = Xdotool::Fenster(p.processId());
        for (auto it = f.cbegin(); it != f.cend(); ++it) {
            const QString &id = it.key();
            if (!bekannt.contains(id)) {
                // A window already gone again (the splash closing) is not counted;
                // one whose type cannot be read yet is looked at next time.
                const QByteArray art = fensterArt(id);
                if (art.isEmpty())
                    continue;
                bekannt << id;
                if (art.contains("_NET_WM_WINDOW_TYPE_SPLASH"))
                    splash << id;
                else
                    *reihenfolge << it.value();
            }
            if (splash.contains(id))
                continue;
            if (it.value() == QStringLiteral("Datenbank wählen")) {
                if (wahl.isEmpty())
                    Xdotool::Tasten(id, {QStringLiteral("Escape")});
                else if (!gewaehlt)
                    gewaehlt = Xdotool::Tasten(id, {QStringLiteral("ctrl+a")}) && Xdotool::Tippen(id, wahl)
                        && Xdotool::Tasten(id, {QStringLiteral("Return")});
            } else if (it.value() == QLatin1String("Quandro")) {
                Xdotool::Tasten(id, {QStringLiteral("Return")});
            }
        }
        if (p.waitForFinished(100))
            return true;
    }
    return p.state() == QProcess::NotRunning;
}

QByteArray pruefsumme(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("fehlt");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// Another application's SQLite file: a rollback journal, user_version 0, and a
// text index in the NOCASE order (what the program's set-up would rebuild).
bool fremdeSqliteDatei(const QString &datei)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fremd"));
        db.setDatabaseName(datei);
        QSqlQuery q(db);
        ok = db.open() && q.exec(QStringLiteral("create table Kunden (Nr int, Name varchar(50) collate nocase)"))
            && q.exec(QStringLiteral("create index ixName on Kunden (Name)"))
            && q.exec(QStringLiteral("insert into Kunden values (1, 'Öztürk'), (2, 'Ahrens'), (3, 'zahn')"));
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fremd"));
    return ok;
}

// A pragma of the file, read through a read-only connection.
QString pragmaLesend(const QString &datei, const QString &name)
{
    QString wert;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lesen"));
        db.setDatabaseName(datei);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA ") + name) && q.next())
                wert = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lesen"));
    return wert;
}

// Starts the real program on `ordner` with the three signals as a desktop session
// hands them on (their default action), whatever this test was started with; with
// `ignoriert` that one ignored, as nohup starts a program.
void starten(QProcess &p, const QString &ordner, int ignoriert = 0)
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
}

// The signals a process catches and ignores (/proc/PID/status), as bit masks.
struct Signalmasken {
    quint64 gefangen = 0;
    quint64 ignoriert = 0;
};
Signalmasken masken(qint64 pid)
{
    Signalmasken m;
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &zeile : f.readAll().split('\n')) {
        if (zeile.startsWith("SigCgt:"))
            m.gefangen = zeile.mid(7).trimmed().toULongLong(nullptr, 16);
        else if (zeile.startsWith("SigIgn:"))
            m.ignoriert = zeile.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return m;
}
constexpr quint64 bit(int signal) { return quint64(1) << (signal - 1); }

// A program that a failed test left running goes.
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

} // namespace

class tst_quandro_ende : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!Xdotool::Vorhanden())
            QFAIL("xdotool is missing (scripts/setup.sh installs it)");
    }

    // The start-up sets up the program's tables on a bare scheduling database (its
    // first saves), then the program is ended.
    void endeNachDemSpeichern_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Beenden") << QStringLiteral("Beenden");
        QTest::newRow("Schließfeld des Rahmens") << QStringLiteral("Schliessfeld");
    }

    void endeNachDemSpeichern()
    {
        QFETCH(QString, weg);
        QTemporaryDir dir;
        const QString datei = QDir(dir.path()).filePath(QStringLiteral("quandro.db"));
        QString err;
        QVERIFY2(Fixture::Create(datei, Fixture::Mode::Bare, &err), qPrintable(err));
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("settings.ini"));
        modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("quandro.db"));
        // A first-run password is set, so the start asks for none.
        modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("AdminKennwort"),
                                 QStringLiteral("werkstatt"));

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(p.waitForStarted());
        QString haupt;
        QTRY_VERIFY_WITH_TIMEOUT(!(haupt = Xdotool::FensterMit(p.processId(), QStringLiteral("Quandro V"))).isEmpty(), 20000);
        // The set-up is saved, in the write-ahead log so far.
        QVERIFY(HatVersionstabelle(datei));
        QVERIFY(QFileInfo::exists(datei + QStringLiteral("-wal")));
        QVERIFY2(!alleinHatVersionstabelle(datei), "the saves are expected in the write-ahead log while it runs");

        QVERIFY2(Xdotool::Aktivieren(haupt), "the main window did not become active");
        if (weg == QLatin1String("Beenden")) {
            // The menu "Programm" (first in the menu bar); its first entry is "Beenden".
            const QList<QString> vorher = Xdotool::Fenster(p.processId()).keys();
            QVERIFY(Xdotool::Klicken(haupt, QPoint(25, 10)));
            QTRY_VERIFY_WITH_TIMEOUT(Xdotool::Fenster(p.processId()).keys() != vorher, 10000);
            QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("Down"), QStringLiteral("Return")}));
        } else {
            // The window manager's close: what the frame's close box sends.
            QVERIFY2(Xdotool::Tasten(haupt, {QStringLiteral("alt+F4")}), "the main window did not become active");
        }
        QVERIFY2(p.waitForFinished(20000), "the program did not end");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);

        QVERIFY2(!QFileInfo::exists(datei + QStringLiteral("-wal")), "a write-ahead log was left behind");
        QVERIFY(!QFileInfo::exists(datei + QStringLiteral("-shm")));
        QVERIFY2(alleinHatVersionstabelle(datei), "the database file alone misses the saves");
        const QString out = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(!out.contains(QStringLiteral("Fehler")), qPrintable(out));
    }

    // A signal ends the program as "Beenden" does: it exits normally with code 0,
    // no write-ahead log is left and the database file alone holds the saves made
    // before it. So too while a modal dialog of the start-up is open.
    void signalBeendet_data()
    {
        QTest::addColumn<int>("signal");
        // "Hauptfenster": the set-up is saved, the frame with the terminal waits;
        // "Erste Anmeldung": the same with the question for the first-run password
        // open over it (no password set yet); "Datenbank wählen": no database named,
        // the database choice is open, nothing saved.
        QTest::addColumn<QString>("lage");
        QTest::newRow("SIGTERM") << int(SIGTERM) << QStringLiteral("Hauptfenster");
        QTest::newRow("SIGHUP") << int(SIGHUP) << QStringLiteral("Hauptfenster");
        QTest::newRow("SIGINT") << int(SIGINT) << QStringLiteral("Hauptfenster");
        QTest::newRow("SIGTERM bei offener Frage nach dem Erstkennwort") << int(SIGTERM) << QStringLiteral("Erste Anmeldung");
        QTest::newRow("SIGINT bei offener Frage nach dem Erstkennwort") << int(SIGINT) << QStringLiteral("Erste Anmeldung");
        QTest::newRow("SIGHUP bei offener Datenbankwahl") << int(SIGHUP) << QStringLiteral("Datenbank wählen");
    }

    void signalBeendet()
    {
        QFETCH(int, signal);
        QFETCH(QString, lage);
        QTemporaryDir dir;
        const QString datei = QDir(dir.path()).filePath(QStringLiteral("quandro.db"));
        QString err;
        QVERIFY2(Fixture::Create(datei, Fixture::Mode::Bare, &err), qPrintable(err));
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("settings.ini"));
        const bool datenbank = lage != QStringLiteral("Datenbank wählen");
        if (datenbank)
            modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("quandro.db"));
        if (lage == QLatin1String("Hauptfenster"))
            modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("AdminKennwort"),
                                     QStringLiteral("werkstatt"));

        QProcess p;
        Aufraeumen aufraeumen{p};
        starten(p, dir.path());
        QVERIFY(p.waitForStarted());
        const QString titel = lage == QLatin1String("Hauptfenster") ? QStringLiteral("Quandro V") : lage;
        QTRY_VERIFY_WITH_TIMEOUT(!Xdotool::FensterMit(p.processId(), titel).isEmpty(), 20000);
        if (datenbank) {
            // The set-up is saved, in the write-ahead log so far.
            QVERIFY(HatVersionstabelle(datei));
            QVERIFY(QFileInfo::exists(datei + QStringLiteral("-wal")));
            QVERIFY2(!alleinHatVersionstabelle(datei), "the saves are expected in the write-ahead log while it runs");
        }

        QCOMPARE(::kill(pid_t(p.processId()), signal), 0);
        QVERIFY2(p.waitForFinished(20000), "the program did not end");
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, "the signal killed the program");
        QCOMPARE(p.exitCode(), 0);

        QVERIFY2(!QFileInfo::exists(datei + QStringLiteral("-wal")), "a write-ahead log was left behind");
        QVERIFY(!QFileInfo::exists(datei + QStringLiteral("-shm")));
        if (datenbank)
            QVERIFY2(alleinHatVersionstabelle(datei), "the database file alone misses the saves");
        const QString out = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(!out.contains(QStringLiteral("Fehler")), qPrintable(out));
    }

    // A signal the program was started to ignore (nohup ignores SIGHUP) stays
    // ignored; the other two still end it as "Beenden" does.
    void ignoriertesSignalBleibtIgnoriert()
    {
        QTemporaryDir dir;
        const QString datei = QDir(dir.path()).filePath(QStringLiteral("quandro.db"));
        QString err;
        QVERIFY2(Fixture::Create(datei, Fixture::Mode::Bare, &err), qPrintable(err));
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("settings.ini"));
        modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("quandro.db"));
        modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("AdminKennwort"),
                                 QStringLiteral("werkstatt"));
        QProcess p;
        Aufraeumen aufraeumen{p};
        starten(p, dir.path(), SIGHUP);
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!Xdotool::FensterMit(p.processId(), QStringLiteral("Quandro V")).isEmpty(), 20000);
        const Signalmasken m = masken(p.processId());
        QVERIFY(m.ignoriert & bit(SIGHUP));
        QVERIFY(!(m.gefangen & bit(SIGHUP)));
        QVERIFY(m.gefangen & bit(SIGTERM));
        QVERIFY(m.gefangen & bit(SIGINT));
        QCOMPARE(::kill(pid_t(p.processId()), SIGTERM), 0);
        QVERIFY2(p.waitForFinished(20000), "the program did not end");
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, "the signal killed the program");
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(!QFileInfo::exists(datei + QStringLiteral("-wal")), "a write-ahead log was left behind");
        QVERIFY(alleinHatVersionstabelle(datei));
    }

    // The order information's print preview stands on the desktop as a window of
    // its own; closing the frame by its close box ends the program all the same,
    // the preview with it, and closes the database connection.
    void rahmenZuMitDruckvorschau()
    {
        QTemporaryDir dir;
        const QString datei = QDir(dir.path()).filePath(QStringLiteral("quandro-demo.db"));
        {
            QProcess fixture;
            fixture.setProcessChannelMode(QProcess::MergedChannels);
            fixture.start(QStringLiteral(QUANDRO_FIXTURE_EXE),
                          {QStringLiteral("--demo"), QStringLiteral("--ini"), datei});
            QVERIFY(fixture.waitForFinished(60000));
            QVERIFY2(fixture.exitCode() == 0, fixture.readAll().constData());
        }

        QProcess p;
        Aufraeumen aufraeumen{p};
        starten(p, dir.path());
        QVERIFY(p.waitForStarted());
        QString haupt;
        QTRY_VERIFY_WITH_TIMEOUT(!(haupt = Xdotool::FensterMit(p.processId(), QStringLiteral("Quandro V"))).isEmpty(), 20000);
        // The administrator logs in at the terminal, where the focus is at start.
        QVERIFY2(Xdotool::Tippen(haupt, QStringLiteral("admin")), "the main window did not become active");
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("Return")}));
        // "Auftragsinformation", the second button of the toolbar strip below the
        // menu bar. The click reaches the program after the Return, so after the
        // login has shown the button.
        Xdotool::Aufruf({QStringLiteral("mousemove"), QStringLiteral("--window"), haupt, QStringLiteral("142"),
                         QStringLiteral("128"), QStringLiteral("click"), QStringLiteral("1")});
        // An order of the demo, its figures shown, then "&Drucken".
        QVERIFY(Xdotool::Tippen(haupt, QStringLiteral("100235")));
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("Return")}));
        QVERIFY(Xdotool::Tasten(haupt, {QStringLiteral("alt+d")}));
        QString vorschau;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(vorschau = Xdotool::FensterMit(p.processId(), QStringLiteral("Druckvorschau"))).isEmpty(), 20000);
        QVERIFY2(vorschau != haupt, "the preview is expected as a window of its own");
        QVERIFY(QFileInfo::exists(datei + QStringLiteral("-wal")));

        // The window manager's close of the frame: what its close box sends.
        QVERIFY2(Xdotool::Tasten(haupt, {QStringLiteral("alt+F4")}), "the main window did not become active");
        QVERIFY2(p.waitForFinished(20000), "the program did not end: the preview kept it running");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(!QFileInfo::exists(datei + QStringLiteral("-wal")), "a write-ahead log was left behind");
        QVERIFY(!QFileInfo::exists(datei + QStringLiteral("-shm")));
        const QString out = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(!out.contains(QStringLiteral("Fehler")), qPrintable(out));
    }

    // A file that is no scheduling database: the program says so, offers the
    // database choice, and ends when it is cancelled. The file it opened is left as
    // it was found, without a write-ahead log beside it.
    void startAufgegeben()
    {
        QTemporaryDir dir;
        const QString datei = QDir(dir.path()).filePath(QStringLiteral("fremd.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fremd"));
            db.setDatabaseName(datei);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("create table Kunden (Nr int, Name varchar(50))")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fremd"));
        modAllgemein::SetIniWert(QDir(dir.path()).filePath(QStringLiteral("settings.ini")),
                                 QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("fremd.db"));

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(p.waitForStarted());
        // Every message box (title "Quandro") is confirmed, the database choice
        // cancelled, until the program has ended.
        QSet<QString> gesehen;
        const auto antworten = [&] {
            if (p.state() == QProcess::NotRunning)
                return true;
            const QMap<QString, QString> f = Xdotool::Fenster(p.processId());
            for (auto it = f.cbegin(); it != f.cend(); ++it) {
                const bool wahl = it.value() == QStringLiteral("Datenbank wählen");
                if (!wahl && it.value() != QLatin1String("Quandro"))
                    continue;
                gesehen << it.value();
                Xdotool::Tasten(it.key(), {wahl ? QStringLiteral("Escape") : QStringLiteral("Return")});
            }
            return p.waitForFinished(100);
        };
        QTRY_VERIFY_WITH_TIMEOUT(antworten(), 30000);
        QVERIFY(gesehen.contains(QStringLiteral("Datenbank wählen")));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(!QFileInfo::exists(datei + QStringLiteral("-wal")), "a write-ahead log was left behind");
        QVERIFY(!QFileInfo::exists(datei + QStringLiteral("-shm")));
    }

    // A file that is no scheduling database, named in settings.ini or chosen in
    // "Datenbank wählen" (after a start that refused another file) and refused at
    // the next start: it is left byte for byte as it was, in its journal mode, with
    // its user_version, and nothing beside it. An empty file stays empty.
    void fremdeDateiBleibtWieSieWar_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("weg");
        QTest::newRow("SQLite file of another program, in settings.ini") << "sqlite" << "DBQ";
        QTest::newRow("empty file, in settings.ini") << "leer" << "DBQ";
        QTest::newRow("SQLite file of another program, chosen") << "sqlite" << "Datenbank wählen";
        QTest::newRow("empty file, chosen") << "leer" << "Datenbank wählen";
    }
    void fremdeDateiBleibtWieSieWar()
    {
        QFETCH(QString, datei);
        QFETCH(QString, weg);
        QTemporaryDir dir;
        const QString fremd = QDir(dir.path()).filePath(QStringLiteral("fremd.db"));
        const QString anderes = QDir(dir.path()).filePath(QStringLiteral("anderes.db"));
        const QString ini = QDir(dir.path()).filePath(QStringLiteral("settings.ini"));
        if (datei == QLatin1String("sqlite")) {
            QVERIFY(fremdeSqliteDatei(fremd));
            QCOMPARE(pragmaLesend(fremd, QStringLiteral("journal_mode")), QStringLiteral("delete"));
            QCOMPARE(pragmaLesend(fremd, QStringLiteral("user_version")), QStringLiteral("0"));
        } else {
            QFile f(fremd);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QByteArray vorher = pruefsumme(fremd);
        const qint64 groesse = QFileInfo(fremd).size();

        QStringList reihenfolge;
        if (weg == QLatin1String("DBQ")) {
            modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("fremd.db"));
        } else {
            // A start on another file (empty, so refused as well), where the file is
            // chosen; the program ends asking for a new start.
            QFile f(anderes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("anderes.db"));
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
            QVERIFY(p.waitForStarted());
            QVERIFY2(bisZumEnde(p, fremd, &reihenfolge), "the program did not end");
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(reihenfolge.join(QStringLiteral(" | ")), QStringLiteral("Quandro | Datenbank wählen | Quandro"));
            QCOMPARE(modAllgemein::GetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QString()), fremd);
            QCOMPARE(QFileInfo(anderes).size(), qint64(0));
            QCOMPARE(pruefsumme(fremd), vorher);
            reihenfolge.clear();
        }

        // The start on the file: refused, the database choice cancelled, the end.
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(p.waitForStarted());
        QVERIFY2(bisZumEnde(p, QString(), &reihenfolge), "the program did not end");
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(reihenfolge.join(QStringLiteral(" | ")), QStringLiteral("Quandro | Datenbank wählen | Quandro"));

        QCOMPARE(QFileInfo(fremd).size(), groesse);
        QCOMPARE(pruefsumme(fremd), vorher);
        for (const char *begleiter : {"-wal", "-shm", "-journal"})
            QVERIFY2(!QFileInfo::exists(fremd + QLatin1String(begleiter)), begleiter);
        if (datei == QLatin1String("sqlite")) {
            QCOMPARE(pragmaLesend(fremd, QStringLiteral("journal_mode")), QStringLiteral("delete"));
            QCOMPARE(pragmaLesend(fremd, QStringLiteral("user_version")), QStringLiteral("0"));
        }
    }

    // A settings.ini that names no database file (random bytes, a PDF): a message
    // box comes before the database choice (its text, naming the file, is checked
    // in the start-up's own test), then the restart request.
    void settingsOhneDatenbank_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QByteArray zufall(4096, Qt::Uninitialized);
        QRandomGenerator erzeuger(11);
        for (char &c : zufall)
            c = char(erzeuger.bounded(256));
        QTest::newRow("random bytes") << zufall;
        QTest::newRow("a PDF") << QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\n"
                                                    "endobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
    }
    void settingsOhneDatenbank()
    {
        QFETCH(QByteArray, inhalt);
        QTemporaryDir dir;
        QFile f(QDir(dir.path()).filePath(QStringLiteral("settings.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();

        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QUANDRO_EXE), {QStringLiteral("--folder"), dir.path()});
        QVERIFY(p.waitForStarted());
        QStringList reihenfolge;
        QVERIFY2(bisZumEnde(p, QString(), &reihenfolge), "the program did not end");
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(reihenfolge.join(QStringLiteral(" | ")), QStringLiteral("Quandro | Datenbank wählen | Quandro"));
    }
};

QTEST_MAIN(tst_quandro_ende)
#include "tst_quandro_ende.moc"
