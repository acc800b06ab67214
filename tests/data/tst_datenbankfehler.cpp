// A database file that cannot serve the program fails the connect at once with
// one German message naming the file: read-only file or folder (with or without
// the journal files beside it), a file that is no database, a full disk. A failed
// connect leaves no half-removed connection behind. The drivers' common
// failures are worded in German with the driver's text after it. Text sorts and
// compares in German order where a query asks for it ("collate Deutsch"), "like"
// ignores letter case for umlauts too, and the file's own indexes stay in SQLite's
// order, which SQLite's own tools check and rebuild.

#include "AlteOrdnung.h"
#include "Fehlertexte.h"
#include "TestDb.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QtTest>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

using namespace modAllgemein;

namespace {

// Makes a file or folder unwritable for this user: by its permissions, or for
// the superuser (who may write anything) by the immutable attribute. Undone by
// the destructor. ok() is False when neither works here.
class Schreibschutz {
public:
    explicit Schreibschutz(const QString &pfad) : m_pfad(pfad)
    {
        if (::geteuid() == 0) {
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), pfad}) == 0;
            m_ok = m_immutable && ::access(QFile::encodeName(pfad).constData(), W_OK) != 0;
        } else {
            m_perms = QFile(pfad).permissions();
            QFile::setPermissions(pfad, m_perms & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser
                                                    | QFileDevice::WriteGroup | QFileDevice::WriteOther));
            m_ok = ::access(QFile::encodeName(pfad).constData(), W_OK) != 0;
        }
    }
    ~Schreibschutz()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_pfad});
        else
            QFile::setPermissions(m_pfad, m_perms);
    }
    bool ok() const { return m_ok; }

private:
    QString m_pfad;
    QFileDevice::Permissions m_perms;
    bool m_immutable = false;
    bool m_ok = false;
};

// A disk that is full, as the database engine meets it: for as long as voll is set,
// every write to a database file fails with "no space left on the device", and so
// does growing the shared-memory index of the write-ahead log, which the first read
// after opening a database does. Stands in as the engine's default file layer
// while it lives (the toolkit's driver opens its files through that layer too).
class VollerDatentraeger {
public:
    VollerDatentraeger()
    {
        s_echt = sqlite3_vfs_find(nullptr);
        m_vfs = *s_echt;
        m_vfs.zName = "quandro-voller-datentraeger";
        m_vfs.szOsFile = int(sizeof(Datei)) + s_echt->szOsFile;
        m_vfs.pNext = nullptr;
        m_vfs.xOpen = &oeffnen;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~VollerDatentraeger()
    {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(s_echt, 1);
        s_voll = false;
    }
    void setVoll(bool v) { s_voll = v; }

private:
    struct Datei {
        sqlite3_file basis;
        sqlite3_file *echt;
    };
    static sqlite3_file *echt(sqlite3_file *f) { return reinterpret_cast<Datei *>(f)->echt; }
    static int keinPlatz(int code)
    {
        errno = ENOSPC;
        return code;
    }

    static int oeffnen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
    {
        auto *d = reinterpret_cast<Datei *>(f);
        d->echt = reinterpret_cast<sqlite3_file *>(d + 1);
        d->basis.pMethods = nullptr;
        const int rc = s_echt->xOpen(s_echt, name, d->echt, flags, outFlags);
        if (rc == SQLITE_OK && d->echt->pMethods)
            d->basis.pMethods = &s_methoden;
        return rc;
    }
    static int schliessen(sqlite3_file *f) { return echt(f)->pMethods->xClose(echt(f)); }
    static int lesen(sqlite3_file *f, void *p, int n, sqlite3_int64 o) { return echt(f)->pMethods->xRead(echt(f), p, n, o); }
    static int schreiben(sqlite3_file *f, const void *p, int n, sqlite3_int64 o)
    {
        return s_voll ? keinPlatz(SQLITE_FULL) : echt(f)->pMethods->xWrite(echt(f), p, n, o);
    }
    static int kuerzen(sqlite3_file *f, sqlite3_int64 n) { return echt(f)->pMethods->xTruncate(echt(f), n); }
    static int sync(sqlite3_file *f, int fl) { return echt(f)->pMethods->xSync(echt(f), fl); }
    static int groesse(sqlite3_file *f, sqlite3_int64 *n) { return echt(f)->pMethods->xFileSize(echt(f), n); }
    static int sperren(sqlite3_file *f, int l) { return echt(f)->pMethods->xLock(echt(f), l); }
    static int entsperren(sqlite3_file *f, int l) { return echt(f)->pMethods->xUnlock(echt(f), l); }
    static int gesperrt(sqlite3_file *f, int *r) { return echt(f)->pMethods->xCheckReservedLock(echt(f), r); }
    static int steuern(sqlite3_file *f, int op, void *a) { return echt(f)->pMethods->xFileControl(echt(f), op, a); }
    static int sektor(sqlite3_file *f) { return echt(f)->pMethods->xSectorSize(echt(f)); }
    static int merkmale(sqlite3_file *f) { return echt(f)->pMethods->xDeviceCharacteristics(echt(f)); }
    static int shmMap(sqlite3_file *f, int seite, int groesse, int erweitern, void volatile **p)
    {
        if (s_voll && erweitern)
            return keinPlatz(SQLITE_IOERR_SHMSIZE);
        return echt(f)->pMethods->xShmMap(echt(f), seite, groesse, erweitern, p);
    }
    static int shmLock(sqlite3_file *f, int o, int n, int fl) { return echt(f)->pMethods->xShmLock(echt(f), o, n, fl); }
    static void shmBarrier(sqlite3_file *f) { echt(f)->pMethods->xShmBarrier(echt(f)); }
    static int shmUnmap(sqlite3_file *f, int loeschen) { return echt(f)->pMethods->xShmUnmap(echt(f), loeschen); }
    static int holen(sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return echt(f)->pMethods->xFetch(echt(f), o, n, p); }
    static int freigeben(sqlite3_file *f, sqlite3_int64 o, void *p) { return echt(f)->pMethods->xUnfetch(echt(f), o, p); }

    static inline sqlite3_vfs *s_echt = nullptr;
    static inline bool s_voll = false;
    static inline const sqlite3_io_methods s_methoden = {
        3,      &schliessen, &lesen,    &schreiben, &kuerzen,    &sync,     &groesse,  &sperren,   &entsperren,
        &gesperrt, &steuern, &sektor,   &merkmale,  &shmMap,     &shmLock,  &shmBarrier, &shmUnmap, &holen,
        &freigeben};
    sqlite3_vfs m_vfs{};
};

// A database file with one table and a row, written and closed.
void schreibeDatenbank(TestDb &t)
{
    QVERIFY(t.db->Execute("create table dbo.Team(TeamID int primary key, Bez varchar(50))"));
    QVERIFY(t.db->Execute("insert into Team(TeamID, Bez) values (1, 'Werkstatt')"));
    t.db->CloseDriverConnection();
}

} // namespace

class tst_datenbankfehler : public QObject {
    Q_OBJECT
private slots:
    void init();
    void schreibgeschuetzteDatei_data();
    void schreibgeschuetzteDatei();
    void schreibgeschuetzterOrdner();
    void keineDatenbank();
    void datentraegerVoll_data();
    void datentraegerVoll();
    void beendenBeiVollerPlatte();
    void treibertexteDeutsch_data();
    void treibertexteDeutsch();
    void odbcTexteDeutsch_data();
    void odbcTexteDeutsch();
    void gesperrteDatenbank();
    void deutscheReihenfolge();
    void vergleichUndLikeOhneGrossKlein_data();
    void vergleichUndLikeOhneGrossKlein();
    void indexInSqliteOrdnung_data();
    void indexInSqliteOrdnung();
};

// A connection that failed to open is removed without anything still holding it
// (the toolkit warns "connection ... is still in use" otherwise).
void tst_datenbankfehler::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use")));
}

void tst_datenbankfehler::schreibgeschuetzteDatei_data()
{
    QTest::addColumn<bool>("journalDateien");
    QTest::newRow("alone") << false;
    QTest::newRow("with -wal and -shm beside it") << true;
}

void tst_datenbankfehler::schreibgeschuetzteDatei()
{
    QFETCH(bool, journalDateien);
    TestDb t;
    schreibeDatenbank(t);
    const QString datei = t.path("test.db");
    if (journalDateien) {
        for (const char *endung : {"-wal", "-shm"}) {
            QFile f(datei + QLatin1String(endung));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    Schreibschutz schutz(datei);
    if (!schutz.ok())
        QSKIP("This file system cannot make a file read-only for this user.");
    t.messages.clear();
    QVERIFY(!t.db->Connect());
    QCOMPARE(t.db->ConnectCount(), 0);
    QCOMPARE(t.messages.size(), 1);
    QVERIFY2(t.messages.first().contains(QStringLiteral("ist schreibgeschützt")), qPrintable(t.messages.first()));
    QVERIFY2(t.messages.first().contains(QDir::toNativeSeparators(datei)), qPrintable(t.messages.first()));
}

void tst_datenbankfehler::schreibgeschuetzterOrdner()
{
    TestDb t;
    schreibeDatenbank(t);
    t.messages.clear();
    {
        Schreibschutz schutz(t.dir.path());
        if (!schutz.ok())
            QSKIP("This file system cannot make a folder read-only for this user.");
        QVERIFY(!t.db->Connect());
        QCOMPARE(t.messages.size(), 1);
        QVERIFY2(t.messages.first().contains(QStringLiteral("keine Dateien anlegen")), qPrintable(t.messages.first()));
        QVERIFY2(t.messages.first().contains(t.path("test.db")), qPrintable(t.messages.first()));
    }
    // Writable again: the connect works.
    QVERIFY(t.db->Connect());
    t.db->Disconnect();
}

void tst_datenbankfehler::keineDatenbank()
{
    TestDb t;
    QFile f(t.path("test.db"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("Dies ist eine Textdatei und keine Datenbank.\n").repeated(200));
    f.close();
    QVERIFY(!t.db->Connect());
    QCOMPARE(t.db->ConnectCount(), 0);
    QCOMPARE(t.messages.size(), 1);
    QVERIFY2(t.messages.first().contains(QStringLiteral("ist keine Datenbank")), qPrintable(t.messages.first()));
    QVERIFY2(t.messages.first().contains(t.path("test.db")), qPrintable(t.messages.first()));
    // The file is left as it was.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("Dies ist eine Textdatei"));
}

// A full disk is reported with the German "full" message naming the file, whether
// the disk was full before the database opened (the engine then only reports an
// I/O error) or filled up during work; once there is room again the database opens
// and nothing was lost.
void tst_datenbankfehler::datentraegerVoll_data()
{
    QTest::addColumn<bool>("vorDemOeffnen");
    QTest::newRow("before the database opens") << true;
    QTest::newRow("during work") << false;
}

void tst_datenbankfehler::datentraegerVoll()
{
    QFETCH(bool, vorDemOeffnen);
    TestDb t;
    schreibeDatenbank(t);
    t.messages.clear();
    VollerDatentraeger platte;
    if (vorDemOeffnen) {
        platte.setVoll(true);
        QVERIFY(!t.db->Connect());
        QCOMPARE(t.db->ConnectCount(), 0);
    } else {
        QVERIFY(t.db->Connect());
        platte.setVoll(true);
        QVERIFY(!t.db->Execute("insert into Team(TeamID, Bez) values (2, 'Lager')"));
        t.db->Disconnect();
    }
    QCOMPARE(t.messages.size(), 1);
    QVERIFY2(t.messages.first().contains(QStringLiteral("ist voll")), qPrintable(t.messages.first()));
    QVERIFY2(t.messages.first().contains(t.path("test.db")), qPrintable(t.messages.first()));

    platte.setVoll(false);
    t.messages.clear();
    Recordset rs;
    QVERIFY(t.db->GetQueryRecordset("select count(*), max(Bez) from Team", rs));
    QCOMPARE(rs.value(0).toInt(), 1);
    QCOMPARE(rs.value(1).toString(), QStringLiteral("Werkstatt"));
    t.db->CloseDriverConnection();
    QVERIFY2(t.messages.isEmpty(), qPrintable(t.messages.join('\n')));
}

// The program's end on a full disk: SQLite cannot move its write-ahead log into
// the database file. The end says so (the -wal file belongs to the database and
// must be kept and backed up with it), opens no connection after it, and leaves
// the log; once there is space again the next start and end take it in, and the
// file alone holds every save.
void tst_datenbankfehler::beendenBeiVollerPlatte()
{
    TestDb t;
    schreibeDatenbank(t);
    const QString datei = t.path("test.db");
    VollerDatentraeger platte;
    QVERIFY(t.db->Execute("insert into Team(TeamID, Bez) values (2, 'Lager')"));
    QVERIFY(QFileInfo::exists(datei + QStringLiteral("-wal")));
    platte.setVoll(true);
    QString meldung;
    QVERIFY(!t.db->Beenden(&meldung));
    QVERIFY2(meldung.startsWith(QStringLiteral("Der Datenträger der Datenbank „%1“ ist voll.").arg(datei)),
             qPrintable(meldung));
    // Without the log, the file alone cannot be read at all (not an older copy).
    QVERIFY2(meldung.contains(QStringLiteral("„%1-wal“. Ohne diese Datei kann die Datenbankdatei nicht gelesen "
                                             "werden, auch nicht als älterer Stand.")
                                  .arg(datei)),
             qPrintable(meldung));
    QVERIFY2(meldung.contains(QStringLiteral("Bewahren Sie die Datei deshalb auf, löschen Sie sie nie und sichern "
                                             "Sie sie immer zusammen mit der Datenbankdatei.")),
             qPrintable(meldung));
    QVERIFY(QFileInfo::exists(datei + QStringLiteral("-wal")));
    QVERIFY(!t.db->Connect());
    QVERIFY(t.messages.isEmpty());

    platte.setVoll(false);
    {
        clsData naechster;
        naechster.setDatenbankArt(1);
        Recordset rs;
        QVERIFY(naechster.GetQueryRecordset("select count(*) from Team", rs));
        QCOMPARE(rs.value(0).toInt(), 2);
        QVERIFY(naechster.Beenden(&meldung));
        QVERIFY(meldung.isEmpty());
    }
    QVERIFY(!QFileInfo::exists(datei + QStringLiteral("-wal")));
    sqlite3 *h = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(datei).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    QCOMPARE(sqlite3_prepare_v2(h, "select count(*) from Team", -1, &st, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    sqlite3_close(h);
    QVERIFY2(t.messages.isEmpty(), qPrintable(t.messages.join('\n')));
}

void tst_datenbankfehler::treibertexteDeutsch_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("deutsch");
    QTest::addColumn<bool>("treibertext");   // the driver's own text follows in brackets
    QTest::newRow("read-only") << int(SQLITE_READONLY) << "ist schreibgeschützt" << true;
    // "file is not a database" says nothing more than the German text.
    QTest::newRow("not a database") << int(SQLITE_NOTADB) << "Die Datei „/daten/w.db“ ist keine Datenbank." << false;
    QTest::newRow("locked") << int(SQLITE_BUSY) << "von einem anderen Programm gesperrt" << true;
    QTest::newRow("locked (extended)") << int(SQLITE_BUSY_SNAPSHOT) << "von einem anderen Programm gesperrt" << true;
    QTest::newRow("disk full") << int(SQLITE_FULL) << "ist voll" << true;
}

void tst_datenbankfehler::treibertexteDeutsch()
{
    QFETCH(int, code);
    QFETCH(QString, deutsch);
    QFETCH(bool, treibertext);
    const QString text = Fehlertexte::Sqlite(code, QStringLiteral("driver says"), QStringLiteral("/daten/w.db"));
    QVERIFY2(text.contains(deutsch), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("/daten/w.db")), qPrintable(text));
    QCOMPARE(text.endsWith(QStringLiteral("(driver says)")), treibertext);
}

void tst_datenbankfehler::odbcTexteDeutsch_data()
{
    QTest::addColumn<QString>("datenbanktext");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("deutsch");
    QTest::newRow("no server") << "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist"
                               << "20009" << "Der SQL Server ist nicht erreichbar.";
    QTest::newRow("login time-out") << "[FreeTDS][SQL Server]Timeout expired" << "0"
                                    << "Der SQL Server ist nicht erreichbar.";
    QTest::newRow("login refused") << "[FreeTDS][SQL Server]Login failed for user 'sa'." << "18456"
                                   << "Die Anmeldung am SQL Server wurde abgelehnt.";
    QTest::newRow("lock wait timed out") << "[FreeTDS][SQL Server]Lock request time out period exceeded." << "1222"
                                         << "Die Datenbank ist von einem anderen Arbeitsplatz gesperrt.";
    QTest::newRow("other") << "[FreeTDS][SQL Server]Invalid object name 'x'." << "208"
                           << "[FreeTDS][SQL Server]Invalid object name 'x'.";
}

void tst_datenbankfehler::odbcTexteDeutsch()
{
    QFETCH(QString, datenbanktext);
    QFETCH(QString, code);
    QFETCH(QString, deutsch);
    const QSqlError e(QStringLiteral("QODBC: Unable to connect"), datenbanktext, QSqlError::ConnectionError, code);
    const QString text = Fehlertexte::Odbc(e);
    QVERIFY2(text.startsWith(deutsch), qPrintable(text));
    QVERIFY2(text.contains(datenbanktext), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("QODBC")), qPrintable(text));
}

// Another program holds the write lock: the write fails with the German text.
void tst_datenbankfehler::gesperrteDatenbank()
{
    TestDb t;
    schreibeDatenbank(t);
    sqlite3 *anderes = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(t.path("test.db")).constData(), &anderes), SQLITE_OK);
    QCOMPARE(sqlite3_exec(anderes, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(t.db->Connect());
    sqlite3_busy_timeout(t.db->SqliteHandle(), 50);   // no need to wait the full time here
    t.messages.clear();
    QVERIFY(!t.db->Execute("update Team set Bez='Lager' where TeamID=1"));
    t.db->Disconnect();
    sqlite3_exec(anderes, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(anderes);
    QCOMPARE(t.messages.size(), 1);
    QVERIFY2(t.messages.first().contains(QStringLiteral("von einem anderen Programm gesperrt")),
             qPrintable(t.messages.first()));
}

// "Özdemir" between "Oberle" and "Zimmer"; "ß" as "ss"; plain letter before the umlaut.
void tst_datenbankfehler::deutscheReihenfolge()
{
    TestDb t;
    QVERIFY(t.db->Execute("create table dbo.Team(TeamID int primary key, Bez varchar(50))"));
    const QStringList namen = {"Zimmer", "Özdemir", "Oberle", "Äbel", "Adler", "Muller", "Müller", "Mueller",
                               "Straub", "Straßer", "Strasser", "ulm", "Übel", "Ulm", "Uhl", "zander"};
    int id = 0;
    for (const QString &n : namen)
        QVERIFY(t.db->Execute("insert into Team(TeamID, Bez) values (?, ?)", {++id, n}));
    Recordset rs;
    QVERIFY(t.db->GetQueryRecordset("select Bez from Team order by Bez collate Deutsch, TeamID", rs));
    QStringList sortiert;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        sortiert << rs.value("Bez").toString();
    QCOMPARE(sortiert, (QStringList{"Äbel", "Adler", "Mueller", "Muller", "Müller", "Oberle", "Özdemir", "Strasser",
                                    "Straßer", "Straub", "Übel", "Uhl", "ulm", "Ulm", "zander", "Zimmer"}));
    QVERIFY(t.messages.isEmpty());
}

void tst_datenbankfehler::vergleichUndLikeOhneGrossKlein_data()
{
    QTest::addColumn<QString>("bedingung");
    QTest::addColumn<QStringList>("treffer");
    QTest::newRow("= umlaut other case") << "Bez='özdemir' collate Deutsch" << QStringList{"Özdemir"};
    QTest::newRow("= ascii other case") << "Bez='OBERLE'" << QStringList{"Oberle"};
    QTest::newRow("= umlaut is not its base letter") << "Bez='Ozdemir' collate Deutsch" << QStringList{};
    // The column's own NOCASE is SQLite's: letter case of ASCII letters only.
    QTest::newRow("= umlaut other case, column order") << "Bez='özdemir'" << QStringList{};
    QTest::newRow("< in German order") << "Bez < 'P' collate Deutsch" << QStringList{"Oberle", "Özdemir", "Müller", "100% Service", "1000 Teile"};
    QTest::newRow("like umlaut lower") << "Bez like 'ö%'" << QStringList{"Özdemir"};
    QTest::newRow("like umlaut upper inside") << "Bez like '%ÜLL%'" << QStringList{"Müller"};
    QTest::newRow("like ascii") << "Bez like 'o%'" << QStringList{"Oberle"};
    QTest::newRow("like one character") << "Bez like 'M_ller'" << QStringList{"Müller"};
    QTest::newRow("like with escape") << "Bez like '100\\%%' escape '\\'" << QStringList{"100% Service"};
    QTest::newRow("like Null") << "Bez like Null" << QStringList{};
}

void tst_datenbankfehler::vergleichUndLikeOhneGrossKlein()
{
    QFETCH(QString, bedingung);
    QFETCH(QStringList, treffer);
    TestDb t;
    QVERIFY(t.db->Execute("create table dbo.Team(TeamID int primary key, Bez varchar(50))"));
    int id = 0;
    for (const char *n : {"Oberle", "Özdemir", "Müller", "100% Service", "1000 Teile"})
        QVERIFY(t.db->Execute("insert into Team(TeamID, Bez) values (?, ?)", {++id, QString::fromUtf8(n)}));
    Recordset rs;
    QVERIFY(t.db->GetQueryRecordset("select Bez from Team where " + bedingung + " order by TeamID", rs));
    QStringList gefunden;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        gefunden << rs.value("Bez").toString();
    QCOMPARE(gefunden, treffer);
    QVERIFY2(t.messages.isEmpty(), qPrintable(t.messages.join('\n')));
}

namespace {
QString pragmaStock(const QString &datei, const char *sql)
{
    sqlite3 *h = nullptr;
    QString wert;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            wert = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return wert;
}
} // namespace

void tst_datenbankfehler::indexInSqliteOrdnung_data()
{
    QTest::addColumn<int>("version");        // user_version the file is found with
    QTest::addColumn<bool>("alteOrdnung");   // its text index built in the earlier German order
    QTest::addColumn<int>("danach");         // user_version after the program opened it
    QTest::newRow("only SQLite has written it") << 0 << false << 0;
    QTest::newRow("marked by an earlier version") << 1 << true << 2;
    QTest::newRow("marked, then rebuilt by SQLite's REINDEX") << 1 << false << 2;
    QTest::newRow("rebuilt before") << 2 << false << 2;
}

// A file's NOCASE index is in SQLite's order after the program opened it: a file
// an earlier version had built in its German order is rebuilt once and marked; one
// that only SQLite has ordered is left as it is. SQLite's own check then finds it
// whole, and a search through the index finds what a full scan finds.
void tst_datenbankfehler::indexInSqliteOrdnung()
{
    QFETCH(int, version);
    QFETCH(bool, alteOrdnung);
    QFETCH(int, danach);
    TestDb t;
    const QString datei = t.path("test.db");
    {
        sqlite3 *h = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(datei).constData(), &h), SQLITE_OK);
        if (alteOrdnung)
            QVERIFY(AlteOrdnungAlsNocase(h));
        const QByteArray sql = "create table Team(TeamID int primary key, Bez varchar(50) collate nocase);"
                               "create index Team_Bez on Team(Bez);"
                               "insert into Team values (1,'Zimmer'),(2,'Özdemir'),(3,'Oberle'),(4,'Adler'),"
                               "(5,'Ärger'),(6,'Pause'),(7,'Überführung'),(8,'Werkstattfahrt'),(9,'pause');"
                               "PRAGMA user_version=" + QByteArray::number(version) + ";";
        QCOMPARE(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    if (alteOrdnung)
        QVERIFY(pragmaStock(datei, "pragma integrity_check") != QLatin1String("ok"));

    Recordset rs;
    QVERIFY(t.db->GetQueryRecordset("select Bez from Team where Bez='pause' order by TeamID", rs));
    QCOMPARE(rs.recordCount(), 2);
    QVERIFY(t.db->GetQueryRecordset("select Bez from Team where Bez='Überführung'", rs));
    QCOMPARE(rs.recordCount(), 1);
    QVERIFY(t.db->GetQueryRecordset("select Bez from Team where Bez>='O' collate Deutsch and Bez<'P' collate "
                                    "Deutsch order by Bez collate Deutsch",
                                    rs));
    QStringList gefunden;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        gefunden << rs.value("Bez").toString();
    QCOMPARE(gefunden, (QStringList{"Oberle", "Özdemir"}));
    t.db->Schliessen();
    QVERIFY2(t.messages.isEmpty(), qPrintable(t.messages.join('\n')));

    // What SQLite itself finds in the file.
    QCOMPARE(pragmaStock(datei, "pragma integrity_check"), QStringLiteral("ok"));
    QCOMPARE(pragmaStock(datei, "pragma user_version"), QString::number(danach));
    QCOMPARE(pragmaStock(datei, "select count(*) from Team indexed by Team_Bez where Bez='Überführung'"),
             QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(tst_datenbankfehler)
#include "tst_datenbankfehler.moc"
