// The real program ends on a real desktop (Xvfb with openbox), each way a person
// ends it: "Beenden" in the menu "Programm", the frame's close box (also with the
// order information's print preview open on the desktop), a start-up that gives up
// (a file that is no scheduling database, the database choice cancelled), and the
// signals a system shutdown, a closed terminal or Ctrl+C send. Every way closes
// the database connection: no write-ahead log is left behind, and the database
// file alone holds the program's saves. A file refused at start-up is left byte
// for byte as it was; a settings.ini that names no database file gets a message
// before the database choice.

#include "Programmlauf.h"
#include "Versionstabelle.h"

#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRect>
#include <QScreen>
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

// The windows of a start that gives up: a message, the database choice (cancelled),
// the request for a new start.
const QString kAufgegeben = QStringLiteral("Quandro | Datenbank wählen | Quandro");

// Where the main window `haupt` shows the toolbar button whose face stands `links`
// twips from the window's left edge, `breite` twips wide, in the window's
// coordinates; empty while it is not shown. The strip of buttons lies below the menu
// bar, whose height the text size decides: the face is looked for in the window's
// picture, by its colour (&H00BD5F13&, the same for every button and nowhere else on
// the strip), down the column just inside its left edge.
QRect toolbarKnopf(const QString &haupt, int links, int breite)
{
    const auto tw = [](int twips) { return (twips * 2 + 15) / 30; };   // 15 twips per pixel, as the program rounds
    const QColor knopffarbe(0x13, 0x5F, 0xBD);
    const QImage bild = QGuiApplication::primaryScreen()->grabWindow(WId(haupt.toULongLong())).toImage();
    const int x = tw(links) + 2;
    for (int y = 0; x < bild.width() && y < bild.height(); ++y) {
        int hoehe = 0;
        while (y + hoehe < bild.height() && bild.pixelColor(x, y + hoehe) == knopffarbe)
            ++hoehe;
        if (hoehe == tw(315))   // a button's height
            return QRect(tw(links), y, tw(breite), hoehe);
        y += hoehe;
    }
    return QRect();
}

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
        const QString datei = dir.filePath(QStringLiteral("quandro.db"));
        QString err;
        // A first-run password is set, so the start asks for none.
        QVERIFY2(
            Programmlauf::BareDatenbank(dir.path(), &err, QStringLiteral("quandro.db"), QStringLiteral("werkstatt")),
            qPrintable(err));

        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, dir.path()));
        const QString haupt = Programmlauf::FensterAbwarten(p, Programmlauf::kHauptfenster, 20000);
        QVERIFY2(!haupt.isEmpty(), "the main window did not come");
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
        const QString datei = dir.filePath(QStringLiteral("quandro.db"));
        const bool datenbank = lage != Programmlauf::kWahl;
        const bool amHauptfenster = lage == QLatin1String("Hauptfenster");
        QString err;
        QVERIFY2(Programmlauf::BareDatenbank(dir.path(), &err, datenbank ? QStringLiteral("quandro.db") : QString(),
                                             amHauptfenster ? QStringLiteral("werkstatt") : QString()),
                 qPrintable(err));

        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, dir.path()));
        const QString titel = amHauptfenster ? Programmlauf::kHauptfenster : lage;
        QVERIFY2(!Programmlauf::FensterAbwarten(p, titel, 20000).isEmpty(),
                 qPrintable(lage + QStringLiteral(" did not come")));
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
        const QString datei = dir.filePath(QStringLiteral("quandro.db"));
        QString err;
        QVERIFY2(
            Programmlauf::BareDatenbank(dir.path(), &err, QStringLiteral("quandro.db"), QStringLiteral("werkstatt")),
            qPrintable(err));
        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, dir.path(), SIGHUP));
        QVERIFY2(!Programmlauf::FensterAbwarten(p, Programmlauf::kHauptfenster, 20000).isEmpty(),
                 "the main window did not come");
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
        const QString datei = dir.filePath(QStringLiteral("quandro-demo.db"));
        QString err;
        QVERIFY2(Programmlauf::DemoDatenbank(datei, &err), qPrintable(err));

        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, dir.path()));
        const QString haupt = Programmlauf::FensterAbwarten(p, Programmlauf::kHauptfenster, 20000);
        QVERIFY2(!haupt.isEmpty(), "the main window did not come");
        // The administrator logs in at the terminal, where the focus is at start.
        QVERIFY2(Programmlauf::Anmelden(haupt, QStringLiteral("admin")), "the main window did not become active");
        // "Auftragsinfo", the second button of the toolbar strip below the menu bar
        // (1560 twips from the left, 1155 wide), shown once the login is through.
        QRect knopf;
        QTRY_VERIFY_WITH_TIMEOUT(!(knopf = toolbarKnopf(haupt, 1560, 1155)).isEmpty(), 20000);
        QVERIFY2(Xdotool::Klicken(haupt, knopf.center()), "the click on \"Auftragsinfo\" did not go through");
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
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, dir.path()));
        // Every message box (title "Quandro") is confirmed, the database choice
        // cancelled, until the program has ended.
        Programmlauf::Startfenster fenster(p);
        QVERIFY2(fenster.BisZumEnde(30000), "the program did not end");
        QVERIFY(fenster.Reihenfolge().contains(Programmlauf::kWahl));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(!QFileInfo::exists(datei + QStringLiteral("-wal")), "a write-ahead log was left behind");
        QVERIFY(!QFileInfo::exists(datei + QStringLiteral("-shm")));
    }

    // A file that is no scheduling database, named in settings.ini and refused at
    // the start, or chosen in "Datenbank wählen" (after a start that refused another
    // file) and refused by the dialog itself: it is left byte for byte as it was, in
    // its journal mode, with its user_version, and nothing beside it. An empty file
    // stays empty.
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

        if (weg == QLatin1String("DBQ")) {
            modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("fremd.db"));
        } else {
            // A start on another file (empty, so refused as well), where the file is
            // chosen: the dialog refuses it with the start-up's message, stores
            // nothing and stays open; cancelled, the program ends.
            QFile f(anderes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("anderes.db"));
            QProcess p;
            Programmlauf::Aufraeumen aufraeumen{p};
            QVERIFY(Programmlauf::Starten(p, dir.path()));
            Programmlauf::Startfenster fenster(p, fremd);
            QVERIFY2(fenster.BisZumEnde(), "the program did not end");
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(fenster.Reihenfolge().join(QStringLiteral(" | ")), kAufgegeben + QStringLiteral(" | Quandro"));
            QCOMPARE(modAllgemein::GetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QString()),
                     QStringLiteral("anderes.db"));
            QCOMPARE(QFileInfo(anderes).size(), qint64(0));
            modAllgemein::SetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("fremd.db"));
        }

        // The start on the file: refused, the database choice cancelled, the end.
        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, dir.path()));
        Programmlauf::Startfenster fenster(p);
        QVERIFY2(fenster.BisZumEnde(), "the program did not end");
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(fenster.Reihenfolge().join(QStringLiteral(" | ")), kAufgegeben);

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
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, dir.path()));
        Programmlauf::Startfenster fenster(p);
        QVERIFY2(fenster.BisZumEnde(), "the program did not end");
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(fenster.Reihenfolge().join(QStringLiteral(" | ")), kAufgegeben);
    }
};

QTEST_MAIN(tst_quandro_ende)
#include "tst_quandro_ende.moc"
