// A database file that cannot serve the program fails the connect at once with
// one German message naming the file: read-only file or folder (with or without
// the journal files beside it), a file that is no database. The drivers' common
// failures are worded in German with the driver's text after it. Text columns
// sort, compare and match in German order.

#include "Fehlertexte.h"
#include "TestDb.h"

#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QtTest>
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
    void schreibgeschuetzteDatei_data();
    void schreibgeschuetzteDatei();
    void schreibgeschuetzterOrdner();
    void keineDatenbank();
    void treibertexteDeutsch_data();
    void treibertexteDeutsch();
    void odbcTexteDeutsch_data();
    void odbcTexteDeutsch();
    void gesperrteDatenbank();
    void deutscheReihenfolge();
    void vergleichUndLikeOhneGrossKlein_data();
    void vergleichUndLikeOhneGrossKlein();
    void indexNachAndererReihenfolgeNeuGebaut();
};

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

void tst_datenbankfehler::treibertexteDeutsch_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("deutsch");
    QTest::newRow("read-only") << int(SQLITE_READONLY) << "ist schreibgeschützt";
    QTest::newRow("not a database") << int(SQLITE_NOTADB) << "ist keine Datenbank";
    QTest::newRow("locked") << int(SQLITE_BUSY) << "von einem anderen Programm gesperrt";
    QTest::newRow("locked (extended)") << int(SQLITE_BUSY_SNAPSHOT) << "von einem anderen Programm gesperrt";
    QTest::newRow("disk full") << int(SQLITE_FULL) << "ist voll";
}

void tst_datenbankfehler::treibertexteDeutsch()
{
    QFETCH(int, code);
    QFETCH(QString, deutsch);
    const QString text = Fehlertexte::Sqlite(code, QStringLiteral("driver says"), QStringLiteral("/daten/w.db"));
    QVERIFY2(text.contains(deutsch), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("/daten/w.db")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("(driver says)")), qPrintable(text));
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
    QVERIFY(t.db->GetQueryRecordset("select Bez from Team order by Bez, TeamID", rs));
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
    QTest::newRow("= umlaut other case") << "Bez='özdemir'" << QStringList{"Özdemir"};
    QTest::newRow("= ascii other case") << "Bez='OBERLE'" << QStringList{"Oberle"};
    QTest::newRow("= umlaut is not its base letter") << "Bez='Ozdemir'" << QStringList{};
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

// A file whose text index was built in another order (here: the engine's own
// NOCASE) gets its indexes rebuilt at the first connect, so a search through the
// index finds what a full scan finds.
void tst_datenbankfehler::indexNachAndererReihenfolgeNeuGebaut()
{
    TestDb t;
    const QString datei = t.path("test.db");
    {
        sqlite3 *h = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(datei).constData(), &h), SQLITE_OK);
        QCOMPARE(sqlite3_exec(h,
                              "create table Team(TeamID int primary key, Bez varchar(50) collate nocase);"
                              "create index Team_Bez on Team(Bez);"
                              "insert into Team values (1,'Zimmer'),(2,'Özdemir'),(3,'Oberle'),(4,'Adler'),"
                              "(5,'Ärger'),(6,'Bauer');",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(h);
    }
    Recordset rs;
    QVERIFY(t.db->GetQueryRecordset("select Bez from Team where Bez>='O' and Bez<'P' order by Bez", rs));
    QStringList gefunden;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        gefunden << rs.value("Bez").toString();
    QCOMPARE(gefunden, (QStringList{"Oberle", "Özdemir"}));
    QVERIFY(t.db->GetQueryRecordset("pragma integrity_check", rs));
    QCOMPARE(rs.value(0).toString(), QStringLiteral("ok"));
    QVERIFY2(t.messages.isEmpty(), qPrintable(t.messages.join('\n')));
}

QTEST_GUILESS_MAIN(tst_datenbankfehler)
#include "tst_datenbankfehler.moc"
