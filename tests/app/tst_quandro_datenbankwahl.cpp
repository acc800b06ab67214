// The real program at work (Xvfb with openbox, driven by xdotool): an administrator
// logged in at the terminal chooses another database from the menu. A file the
// start-up would refuse (another application's SQLite file, a PDF named like a
// database, a folder) is refused in the dialog itself with the start-up's German
// message, and nothing is written to it or beside it. A second scheduling database
// is stored in settings.ini for the next start; while the restart message waits,
// past the terminal's refresh at the full minute, the running program keeps working
// on its own database and nothing of it reaches the chosen file.

#include "Fixture.h"
#include "Programmlauf.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using Programmlauf::kWahl;

namespace {

QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An SQLite file in the rollback-journal mode, as other applications keep theirs.
bool sqliteDatei(const QString &pfad, const char *sql)
{
    sqlite3 *h = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(pfad).constData(), &h) == SQLITE_OK
        && sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

// The files of a folder with their contents.
QMap<QString, QByteArray> ordnerInhalt(const QString &ordner)
{
    QMap<QString, QByteArray> m;
    for (const QString &name : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System))
        m.insert(name, inhalt(QDir(ordner).filePath(name)));
    return m;
}

} // namespace

class tst_quandro_datenbankwahl : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!Xdotool::Vorhanden())
            QFAIL("xdotool is missing (scripts/setup.sh installs it)");
    }

    void waehrendDerArbeit()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString programm = dir.filePath(QStringLiteral("programm"));
        const QString andere = dir.filePath(QStringLiteral("andere"));
        QVERIFY(QDir().mkpath(programm) && QDir().mkpath(andere));
        const QString datenbank = QDir(programm).filePath(QStringLiteral("quandro-demo.db"));
        QString err;
        QVERIFY2(Programmlauf::DemoDatenbank(datenbank, &err), qPrintable(err));

        // What lies in the other folder: another application's database with a
        // NOCASE index, a PDF renamed to "doku.db", a folder named like a database,
        // and a second scheduling database (rollback-journal mode, as a copy made by
        // SQLite's own tools is).
        const QString fremd = QDir(andere).filePath(QStringLiteral("kunden.db"));
        QVERIFY(sqliteDatei(fremd, "create table Kunden (Nr int, Name varchar(50) collate nocase);"
                                   "create index Kunden_Name on Kunden(Name);"
                                   "insert into Kunden values (1, 'Zander'), (2, 'Özdemir'), (3, 'Ärger');"));
        const QString pdf = QDir(andere).filePath(QStringLiteral("doku.db"));
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArrayLiteral("%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n"
                                      "%%EOF\n")
                        .repeated(30));
        }
        QVERIFY(QDir(andere).mkdir(QStringLiteral("ordner.db")));
        const QString zweite = QDir(andere).filePath(QStringLiteral("zweite.db"));
        QVERIFY2(Fixture::Create(zweite, Fixture::Mode::Bare, &err), qPrintable(err));
        QVERIFY(sqliteDatei(zweite, "PRAGMA journal_mode=DELETE;"));
        const QMap<QString, QByteArray> vorher = ordnerInhalt(andere);

        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, programm));
        const QString haupt = Programmlauf::FensterAbwarten(p, Programmlauf::kHauptfenster, 30000);
        QVERIFY2(!haupt.isEmpty(), "the main window did not come");
        QVERIFY2(Programmlauf::Anmelden(haupt, QStringLiteral("admin")), "the main window did not become active");
        // "Einstellungen" (fourth in the menu bar once an administrator is logged
        // in), its first entry "Datenbank wählen".
        QTest::qWait(500);
        QVERIFY(Programmlauf::Menuepunkt(haupt, 4, 1));
        QString wahl;
        QTRY_VERIFY_WITH_TIMEOUT(!(wahl = Xdotool::FensterMit(p.processId(), kWahl)).isEmpty(), 20000);

        // Each is refused with a message (its words are checked where the dialog is
        // tested on its own); the dialog stays open and nothing is stored.
        const QStringList abgelehnt{fremd, pdf, QDir(andere).filePath(QStringLiteral("ordner.db"))};
        for (const QString &datei : abgelehnt) {
            QVERIFY(Xdotool::Tasten(wahl, {QStringLiteral("ctrl+a")}));
            QVERIFY(Xdotool::Tippen(wahl, datei));
            QVERIFY(Xdotool::Tasten(wahl, {QStringLiteral("Return")}));
            QString box;
            QTRY_VERIFY_WITH_TIMEOUT(!(box = Programmlauf::Meldung(p.processId())).isEmpty(), 20000);
            QVERIFY(Programmlauf::Bildschirmfoto(QStringLiteral("datenbankwahl-abgelehnt-")
                                                 + QFileInfo(datei).fileName()));
            QVERIFY(Xdotool::Tasten(box, {QStringLiteral("Return")}));
            QTRY_VERIFY_WITH_TIMEOUT(Programmlauf::Meldung(p.processId()).isEmpty(), 10000);
            // The dialog stays open; the program runs on with its database.
            QCOMPARE(Xdotool::FensterMitTitel(p.processId(), kWahl), QStringList{wahl});
            QCOMPARE(ordnerInhalt(andere), vorher);
        }
        const QString ini = QDir(programm).filePath(QStringLiteral("settings.ini"));
        QCOMPARE(modAllgemein::GetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QString()),
                 QStringLiteral("quandro-demo.db"));

        // The second scheduling database: stored, the restart is asked for.
        QVERIFY(Xdotool::Tasten(wahl, {QStringLiteral("ctrl+a")}));
        QVERIFY(Xdotool::Tippen(wahl, zweite));
        QVERIFY(Xdotool::Tasten(wahl, {QStringLiteral("Return")}));
        QString box;
        QTRY_VERIFY_WITH_TIMEOUT(!(box = Programmlauf::Meldung(p.processId())).isEmpty(), 20000);
        QCOMPARE(modAllgemein::GetIniWert(ini, QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QString()), zweite);

        // The message waits past the next full minute, when the terminal refreshes
        // what the logged-in employee may book from the database.
        const QDateTime jetzt = QDateTime::currentDateTime();
        const QDateTime minute(jetzt.date(), QTime(jetzt.time().hour(), jetzt.time().minute()));
        const qint64 warten = jetzt.msecsTo(minute.addSecs(60)) + 3000;
        QTest::qWait(int(warten));
        QVERIFY2(p.state() == QProcess::Running, "the program ended before the message was confirmed");
        QCOMPARE(Programmlauf::Meldung(p.processId()), box);
        QCOMPARE(ordnerInhalt(andere), vorher);

        QVERIFY(Xdotool::Tasten(box, {QStringLiteral("Return")}));
        QVERIFY2(p.waitForFinished(20000), "the program did not end for the restart");
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(ordnerInhalt(andere), vorher);
        // Its own database holds everything, the write-ahead log taken in.
        QVERIFY(!QFileInfo::exists(datenbank + QStringLiteral("-wal")));
        QCOMPARE(Programmlauf::FremdGelesen(datenbank, QStringLiteral("PRAGMA integrity_check")),
                 QStringList{QStringLiteral("ok")});
        const QString out = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(!out.contains(QStringLiteral("Fehler")), qPrintable(out));
    }
};

QTEST_MAIN(tst_quandro_datenbankwahl)
#include "tst_quandro_datenbankwahl.moc"
