// The real program and its database file as SQLite's own tools and the disk see it
// (Xvfb with openbox, driven by xdotool):
// - the file stays a standard SQLite file: its text indexes are in SQLite's own
//   order, so SQLite's integrity check finds it whole and its index searches find
//   every row; a file an earlier version ordered in German is rebuilt once;
// - on a full disk the end cannot move the write-ahead log into the file: "Beenden"
//   says so in a message, a signal on the error output, and the log stays; once
//   there is space again, the next start and end leave the file alone whole.

#include "AlteOrdnung.h"
#include "Programmlauf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sqlite3.h>

namespace {

// Books two actions of the workshop's own into the demo, as another tool writes
// them: "Überführung" and "Werkstattfahrt", whose order differs between German and
// SQLite's NOCASE. With `alteOrdnung` the text indexes are then rebuilt in the
// earlier version's German order and the file marked as it marked it.
bool umlautBuchungen(const QString &datei, bool alteOrdnung)
{
    sqlite3 *h = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(datei).constData(), &h) == SQLITE_OK;
    if (ok && alteOrdnung)
        ok = AlteOrdnungAlsNocase(h);
    const char *sql =
        "insert into QD_Arbeiten (LfdNr, MitarbeiterID, Datum, Von, Bis, Taetigkeit, Produktiv, Status) "
        "select (select max(LfdNr) from QD_Arbeiten) + 1, MitarbeiterID, Datum, Von, Bis, 'Überführung', 0, 0 "
        "from QD_Arbeiten where LfdNr = (select min(LfdNr) from QD_Arbeiten);"
        "insert into QD_Arbeiten (LfdNr, MitarbeiterID, Datum, Von, Bis, Taetigkeit, Produktiv, Status) "
        "select (select max(LfdNr) from QD_Arbeiten) + 1, MitarbeiterID, Datum, Von, Bis, 'Werkstattfahrt', 0, 0 "
        "from QD_Arbeiten where LfdNr = (select min(LfdNr) from QD_Arbeiten);";
    ok = ok && sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && alteOrdnung)
        ok = sqlite3_exec(h, "REINDEX NOCASE; PRAGMA user_version=1;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

// A small filesystem of its own (tmpfs), to be filled up. Needs the right to
// mount; ok() tells. Unmounted by the destructor.
class KleinePlatte {
public:
    explicit KleinePlatte(const QString &ordner) : m_ordner(ordner)
    {
        m_ok = QDir().mkpath(ordner)
            && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                           QStringLiteral("-o"), QStringLiteral("size=8m"),
                                                           QStringLiteral("tmpfs"), ordner})
                == 0;
    }
    ~KleinePlatte()
    {
        if (m_ok)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_ordner});
    }
    bool ok() const { return m_ok; }

    // Fills what is left with one file; false when the disk did not fill.
    bool fuellen()
    {
        QFile f(QDir(m_ordner).filePath(QStringLiteral("fuellung")));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // Large blocks, then small ones for what fits only partly, until the disk
        // refuses.
        for (const int groesse : {64 * 1024, 512}) {
            const QByteArray block(groesse, 'x');
            while (f.write(block) == block.size() && f.flush()) {
            }
            f.unsetError();
        }
        return true;
    }
    bool leeren() { return QFile::remove(QDir(m_ordner).filePath(QStringLiteral("fuellung"))); }

private:
    QString m_ordner;
    bool m_ok = false;
};

const QString kWalMeldung = QStringLiteral("Ohne diese Datei kann die Datenbankdatei nicht gelesen werden, auch "
                                           "nicht als älterer Stand. Bewahren Sie die Datei deshalb auf, löschen "
                                           "Sie sie nie und sichern Sie sie immer zusammen mit der Datenbankdatei.");

} // namespace

class tst_quandro_datei : public QObject {
    Q_OBJECT

    // "Beenden" from the menu "Programm", as a person ends the program.
    static bool beenden(QProcess &p, const QString &haupt)
    {
        if (!Xdotool::Aktivieren(haupt))
            return false;
        const QList<QString> vorher = Xdotool::Fenster(p.processId()).keys();
        if (!Xdotool::Klicken(haupt, QPoint(25, 10)))
            return false;
        QDeadlineTimer frist(10000);
        while (Xdotool::Fenster(p.processId()).keys() == vorher && !frist.hasExpired())
            QTest::qWait(50);
        return Xdotool::Tasten(haupt, {QStringLiteral("Down"), QStringLiteral("Return")});
    }

private slots:
    void initTestCase()
    {
        if (!Xdotool::Vorhanden())
            QFAIL("xdotool is missing (scripts/setup.sh installs it)");
    }

    void sqliteOrdnung_data()
    {
        QTest::addColumn<bool>("alteOrdnung");
        QTest::addColumn<QString>("version");   // user_version after the program ran
        QTest::newRow("a file only SQLite has ordered") << false << QStringLiteral("0");
        QTest::newRow("a file an earlier version ordered in German") << true << QStringLiteral("2");
    }

    void sqliteOrdnung()
    {
        QFETCH(bool, alteOrdnung);
        QFETCH(QString, version);
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("quandro-demo.db"));
        QString err;
        QVERIFY2(Programmlauf::DemoDatenbank(datei, &err), qPrintable(err));
        QVERIFY(umlautBuchungen(datei, alteOrdnung));
        const QStringList ganz{QStringLiteral("ok")};
        if (alteOrdnung)
            QVERIFY(Programmlauf::FremdGelesen(datei, QStringLiteral("PRAGMA integrity_check")) != ganz);

        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, dir.path()));
        const QString haupt = Programmlauf::FensterAbwarten(p, Programmlauf::kHauptfenster, 30000);
        QVERIFY2(!haupt.isEmpty(), "the main window did not come");
        QVERIFY2(Xdotool::Tasten(haupt, {QStringLiteral("alt+F4")}), "the main window did not become active");
        QVERIFY2(p.waitForFinished(20000), "the program did not end");
        QCOMPARE(p.exitCode(), 0);

        // What SQLite's own tools find: the file whole, and every row through the
        // index as through a full scan.
        QCOMPARE(Programmlauf::FremdGelesen(datei, QStringLiteral("PRAGMA integrity_check")), ganz);
        QCOMPARE(Programmlauf::FremdGelesen(datei, QStringLiteral("PRAGMA user_version")), QStringList{version});
        for (const QString &aktion : {QStringLiteral("Pause"), QStringLiteral("Überführung"),
                                      QStringLiteral("Werkstattfahrt")}) {
            const QStringList ueberIndex = Programmlauf::FremdGelesen(
                datei, QStringLiteral("select count(*) from QD_Arbeiten indexed by QD_Arbeiten_IDX6 "
                                      "where Taetigkeit='%1'")
                           .arg(aktion));
            const QStringList ganzeTabelle = Programmlauf::FremdGelesen(
                datei, QStringLiteral("select count(*) from QD_Arbeiten not indexed where Taetigkeit='%1'").arg(aktion));
            QCOMPARE(ueberIndex, ganzeTabelle);
            QVERIFY(ganzeTabelle.value(0).toInt() > 0);
        }
    }

    void volleFestplatte_data()
    {
        QTest::addColumn<bool>("signal");
        QTest::newRow("Beenden") << false;
        QTest::newRow("SIGTERM") << true;
    }

    void volleFestplatte()
    {
        QFETCH(bool, signal);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        KleinePlatte platte(dir.filePath(QStringLiteral("platte")));
        if (!platte.ok())
            QSKIP("a small filesystem needs the right to mount (tmpfs)");
        const QString ordner = dir.filePath(QStringLiteral("platte"));
        const QString datei = QDir(ordner).filePath(QStringLiteral("quandro.db"));
        QString err;
        // A first-run password is set, so the start asks for none.
        QVERIFY2(Programmlauf::BareDatenbank(ordner, &err, QStringLiteral("quandro.db"), QStringLiteral("werkstatt")),
                 qPrintable(err));

        {
            QProcess p;
            Programmlauf::Aufraeumen aufraeumen{p};
            QVERIFY(Programmlauf::Starten(p, ordner));
            const QString haupt = Programmlauf::FensterAbwarten(p, Programmlauf::kHauptfenster, 30000);
            QVERIFY2(!haupt.isEmpty(), "the main window did not come");
            // The set-up of the program's tables is saved, in the write-ahead log so far.
            QVERIFY(QFileInfo(datei + QStringLiteral("-wal")).size() > 0);
            QVERIFY(platte.fuellen());

            if (signal) {
                QCOMPARE(::kill(pid_t(p.processId()), SIGTERM), 0);
            } else {
                QVERIFY(beenden(p, haupt));
                QString box;
                QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning
                                             || !(box = Programmlauf::Meldung(p.processId())).isEmpty(),
                                         20000);
                QVERIFY2(!box.isEmpty(), "the program ended without a word");
                QVERIFY(Programmlauf::Bildschirmfoto(QStringLiteral("volle-festplatte-beenden")));
                QVERIFY(Xdotool::Tasten(box, {QStringLiteral("Return")}));
            }
            QVERIFY2(p.waitForFinished(20000), "the program did not end");
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
            const QString out = QString::fromLocal8Bit(p.readAll());
            QVERIFY2(out.contains(QStringLiteral("Der Datenträger der Datenbank „%1“ ist voll.").arg(datei)), qPrintable(out));
            QVERIFY2(out.contains(QStringLiteral("„%1-wal“. ").arg(datei) + kWalMeldung), qPrintable(out));
        }
        // The log holds what the file alone lacks, and stays.
        QVERIFY(QFileInfo(datei + QStringLiteral("-wal")).size() > 0);

        // Space again: the next start and end take the log in.
        QVERIFY(platte.leeren());
        QProcess p;
        Programmlauf::Aufraeumen aufraeumen{p};
        QVERIFY(Programmlauf::Starten(p, ordner));
        const QString haupt = Programmlauf::FensterAbwarten(p, Programmlauf::kHauptfenster, 30000);
        QVERIFY2(!haupt.isEmpty(), "the main window did not come");
        QVERIFY(beenden(p, haupt));
        QVERIFY2(p.waitForFinished(20000), "the program did not end");
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(!out.contains(kWalMeldung), qPrintable(out));
        QVERIFY(!QFileInfo::exists(datei + QStringLiteral("-wal")));
        QCOMPARE(Programmlauf::FremdGelesen(datei, QStringLiteral("PRAGMA integrity_check")),
                 QStringList{QStringLiteral("ok")});
        QCOMPARE(Programmlauf::FremdGelesen(datei, QStringLiteral("select count(*) from sqlite_master where name='VersionQD'")),
                 QStringList{QStringLiteral("1")});
    }
};

QTEST_MAIN(tst_quandro_datei)
#include "tst_quandro_datei.moc"
