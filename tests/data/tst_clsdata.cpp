// The database access object on a real SQLite file: connection values, nesting,
// statements, snapshots, probes, null-safe access, transactions and the stored
// SQL Server password.

#include "Schreibsperre.h"
#include "Secrets.h"
#include "TestDb.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace modAllgemein;

// Each test builds its database through TestDb, whose messages, captions and db members the tests
// read; tests with a _data slot run once per row.
class TestClsData : public QObject {
    Q_OBJECT
private slots:
    void connectStrings_data();
    void connectStrings();
    void fileNameResolvesToProgramFolder_data();
    void fileNameResolvesToProgramFolder();
    void nesting_data();
    void nesting();
    void missingFileFailsWithoutCreatingIt();
    void failingStatementInsideOuterConnect();
    void missingTableNumber();
    void probes();
    void snapshotIsDetachedAndNavigable();
    void nullSafeAccess_data();
    void nullSafeAccess();
    void boundValuesKeepApostrophes();
    void transactionRollsBackUnlessCommitted();
    void nextKeyInsideTransaction();
    void meldungNachDerTransaktion_data();
    void meldungNachDerTransaktion();
    void sqlServerPasswordStoredProtected();
    void odbcValuesAreBraceQuoted();
    void passwordThatCannotBeProtectedIsNotStored();
    void storedPasswordThatCannotBeRead_data();
    void storedPasswordThatCannotBeRead();
    void sqlServerUnreachableFailsFast_data();
    void sqlServerUnreachableFailsFast();
};

void TestClsData::connectStrings_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("expected");
    // Kind 1 is a file database, which yields an Access driver string with DBQ; an empty file name
    // gives an empty string.
    QTest::newRow("file") << 1 << "" << "/x/y.db" << "" << "DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=/x/y.db";
    QTest::newRow("file empty") << 1 << "" << "" << "" << "";
    // Kind 2 is a server. A user name gives User Id and Password; without one, Integrated
    // Security=SSPI is used. No server name gives an empty string, while an empty database still
    // yields Initial Catalog=.
    QTest::newRow("server login") << 2 << "srv" << "qd" << "sa"
                                  << "Provider=sqloledb;Data Source=srv;Initial Catalog=qd;User Id=sa;Password=pw;";
    QTest::newRow("server windows login") << 2 << "srv" << "qd" << ""
                                          << "Provider=sqloledb;Data Source=srv;Initial Catalog=qd;Integrated Security=SSPI;";
    QTest::newRow("server without name") << 2 << "" << "qd" << "sa" << "";
    QTest::newRow("server without database") << 2 << "srv" << "" << "sa"
                                             << "Provider=sqloledb;Data Source=srv;Initial Catalog=;User Id=sa;Password=pw;";
}

void TestClsData::connectStrings()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    TestDb t;
    QFETCH(QString, database);
    // The same value goes into DBQ and Datenbank, so the one database column serves both kinds.
    SetIniWert(SettingsIniPath(), "Allgemein", "DBQ", database);
    QFETCH(QString, server);
    SetIniWert(SettingsIniPath(), "Allgemein", "ServerName", server);
    SetIniWert(SettingsIniPath(), "Allgemein", "Datenbank", database);
    QFETCH(QString, user);
    SetIniWert(SettingsIniPath(), "Allgemein", "Username", user);
    // The password is written in plain text here; the later check shows that a stored plain value
    // is still read as is.
    SetIniWert(SettingsIniPath(), "Allgemein", "Passwort", "pw");
    clsData db;
    db.setDatenbankArt(kind);
    QCOMPARE(db.GetConnectString(), expected);
    // The server string without a database is not empty, but Connect still refuses it and raises
    // no message.
    if (kind == 2 && database.isEmpty()) {
        QVERIFY(!db.Connect());                 // not even tried: no message
        QVERIFY(t.messages.isEmpty());
    }
}

void TestClsData::fileNameResolvesToProgramFolder_data()
{
    QTest::addColumn<QString>("dbq");
    QTest::addColumn<bool>("inFolder");
    // Only a bare name is joined to the program folder with "/". A name with either separator, or
    // an absolute path, is used as given, and an empty name stays empty.
    QTest::newRow("bare name") << "daten.db" << true;
    QTest::newRow("absolute path") << "/srv/daten.db" << false;
    QTest::newRow("relative with folder") << "sub/daten.db" << false;
    QTest::newRow("windows path") << "sub\\daten.mdb" << false;
    QTest::newRow("empty") << "" << false;
}

void TestClsData::fileNameResolvesToProgramFolder()
{
    QFETCH(QString, dbq);
    QFETCH(bool, inFolder);
    TestDb t;
    SetIniWert(SettingsIniPath(), "Allgemein", "DBQ", dbq);
    clsData db;
    db.setDatenbankArt(1);
    QCOMPARE(db.Datenbank(), inFolder ? ProgramFolder() + "/" + dbq : dbq);
    // The connect string is empty exactly when DBQ is empty.
    QCOMPARE(db.GetConnectString().isEmpty(), dbq.isEmpty());
}

void TestClsData::nesting_data()
{
    // Worked row "CCDDD": Connect twice raises the count to 1 and then 2, two Disconnects bring it
    // back to 0 and each answer true. The third Disconnect has nothing to close, answers false and
    // leaves 0.
    QTest::addColumn<QString>("steps");     // C = Connect, D = Disconnect
    QTest::addColumn<QString>("answers");   // 1 = True, 0 = False
    QTest::addColumn<int>("counter");
    QTest::newRow("connect") << "C" << "1" << 1;
    QTest::newRow("nested stays open") << "CCD" << "111" << 1;
    QTest::newRow("closes at the outermost") << "CCDD" << "1111" << 0;
    QTest::newRow("unmatched disconnect") << "CCDDD" << "11110" << 0;
    // A Disconnect at count 0 answers false and does not push the count below zero, so the Connect
    // after it reaches 1.
    QTest::newRow("disconnect first") << "DC" << "01" << 1;
}

void TestClsData::nesting()
{
    QFETCH(QString, steps);
    QFETCH(QString, answers);
    QFETCH(int, counter);
    TestDb t;
    QString got;
    for (QChar s : steps)
        got += (s == 'C' ? t.db->Connect() : t.db->Disconnect()) ? '1' : '0';
    QCOMPARE(got, answers);
    QCOMPARE(t.db->ConnectCount(), counter);
    // A connection is held exactly while the count is above zero.
    QCOMPARE(t.db->ActiveConnection().isValid(), counter > 0);
    QVERIFY(t.messages.isEmpty());

    // A clsData with no kind set refuses both calls without raising a message.
    clsData fresh;      // kind 0: nothing to connect to, and no message
    QVERIFY(!fresh.Connect());
    QVERIFY(!fresh.Disconnect());
    QVERIFY(t.messages.isEmpty());
}

// SQLite creates a missing file when opening it by default; here Connect must fail, raise one
// message and leave no file behind.
void TestClsData::missingFileFailsWithoutCreatingIt()
{
    TestDb t;
    SetIniWert(SettingsIniPath(), "Allgemein", "DBQ", "fehlt.db");
    clsData db;
    db.setDatenbankArt(1);
    QVERIFY(!db.Connect());
    QCOMPARE(db.ConnectCount(), 0);
    QCOMPARE(t.messages.size(), 1);
    QVERIFY(t.messages.first().startsWith("Fehler -2147467259 - "));
    QVERIFY(!QFile::exists(t.path("fehlt.db")));
}

void TestClsData::failingStatementInsideOuterConnect()
{
    TestDb t;
    QVERIFY(t.db->Connect());
    QVERIFY(t.db->Connect());
    // The failed statement and the failed query each raise a message, yet the count stays at 2, so
    // a failure does not close connections the caller still holds.
    QVERIFY(!t.db->Execute("update Nirgends set a=1"));
    QCOMPARE(t.db->ConnectCount(), 2);
    Recordset rs;
    QVERIFY(!t.db->GetQueryRecordset("select * from Nirgends", rs));
    // A failed query leaves the recordset unopened.
    QVERIFY(!rs.isOpen());
    QCOMPARE(t.db->ConnectCount(), 2);
    QCOMPARE(t.messages.size(), 2);
    QVERIFY(t.db->Disconnect() && t.db->Disconnect());
}

void TestClsData::missingTableNumber()
{
    TestDb t;
    // The table does not exist, so the one message must start with its error code, and the
    // captions checked show which caption the box got.
    QVERIFY(!t.db->Execute("delete * from Nirgends"));
    QCOMPARE(t.messages.size(), 1);
    QVERIFY2(t.messages.first().startsWith("Fehler -2147217865 - "), qPrintable(t.messages.first()));
    QCOMPARE(t.captions.first(), QString("Quandro"));
}

void TestClsData::probes()
{
    TestDb t;
    // TableExists and ColumnExists open and close their own connection, so ConnectCount is back at
    // 0 at the end.
    QVERIFY(t.db->Execute("create table Ausfallgruende (GrundID int, Bezahlt int)"));
    QVERIFY(t.db->TableExists("Ausfallgruende"));
    // Table names match regardless of case.
    QVERIFY(t.db->TableExists("ausfallgruende"));
    QVERIFY(!t.db->TableExists("Version"));
    // A name with quote and statement text is only matched as a name: it finds nothing, and
    // Ausfallgruende remains for the checks that follow.
    QVERIFY(!t.db->TableExists("x'; drop table Ausfallgruende; --"));
    QVERIFY(t.db->ColumnExists("Ausfallgruende", "Bezahlt"));
    // Column names compare without regard to case, as both databases do.
    QVERIFY(t.db->ColumnExists("Ausfallgruende", "bezahlt"));
    QVERIFY(t.db->ColumnExists("AUSFALLGRUENDE", "BEZAHLT"));
    QVERIFY(!t.db->ColumnExists("Nirgends", "Bezahlt"));
    QVERIFY(t.messages.isEmpty());
    QCOMPARE(t.db->ConnectCount(), 0);
}

void TestClsData::snapshotIsDetachedAndNavigable()
{
    TestDb t;
    clsData &db = *t.db;
    QVERIFY(db.Execute("create table T (B_ID int, Bez varchar(20))"));
    for (int i = 1; i <= 4; ++i)
        QVERIFY(db.InsertRow("T", {{"B_ID", i}, {"Bez", QString("Zeile %1").arg(i)}}));
    Recordset rs;
    // GetQueryRecordset connects only for the query and copies the rows, so the count is 0 right
    // after.
    QVERIFY(db.GetQueryRecordset("select * from T order by B_ID", rs));
    QCOMPARE(db.ConnectCount(), 0);
    // The delete succeeds and empties the table, yet the snapshot keeps its four rows.
    QVERIFY(db.Execute("delete * from T"));           // later changes are not seen
    QCOMPARE(rs.recordCount(), 4);
    // Fields are found by name regardless of case, or by position.
    QCOMPARE(rs.value("b_id").toInt(), 1);
    QCOMPARE(rs.value(1).toString(), QString("Zeile 1"));
    rs.moveLast();
    QCOMPARE(rs.value("BEZ").toString(), QString("Zeile 4"));
    rs.movePrevious();
    QCOMPARE(rs.value("B_ID").toInt(), 3);
    rs.moveNext();
    rs.moveNext();
    // Moving next past the last row sets eof.
    QVERIFY(rs.eof());
    rs.setFilter(Recordset::Eq("B_ID", 2));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.value("Bez").toString(), QString("Zeile 2"));
    // Eq on a text field also ignores case: "ZEILE 3" matches "Zeile 3".
    rs.setFilter(Recordset::Eq("bez", "ZEILE 3"));
    QCOMPARE(rs.value("B_ID").toInt(), 3);
    rs.setFilter(Recordset::Eq("B_ID", 9));
    // A filter matching nothing leaves the cursor at both eof and bof; clearFilter brings all four
    // rows back.
    QVERIFY(rs.eof() && rs.bof());
    rs.clearFilter();
    QCOMPARE(rs.recordCount(), 4);
    // A missing field is reported through exists being false.
    QVERIFY(!rs.field("Fehlt").exists);
}

void TestClsData::nullSafeAccess_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Text and dates do not convert to an integer, so those rows expect the default 7.
    QTest::addColumn<int>("intValue");   // with default 7
    QTest::newRow("null") << QVariant() << "" << 7;
    QTest::newRow("text") << QVariant("abc") << "abc" << 7;
    QTest::newRow("int") << QVariant(42) << "42" << 42;
    // Fractions round half to even: 2.5 gives 2, 3.5 gives 4, and 1.6 rounds to 2. Decimals are
    // shown with a comma.
    QTest::newRow("half to even down") << QVariant(2.5) << "2,5" << 2;
    QTest::newRow("half to even up") << QVariant(3.5) << "3,5" << 4;
    QTest::newRow("fraction") << QVariant(1.6) << "1,6" << 2;
    // Dates are shown as dd.MM.yyyy; the time is appended only when it is not midnight.
    QTest::newRow("date") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << "05.03.2024" << 7;
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))) << "05.03.2024 14:07:09" << 7;
}

void TestClsData::nullSafeAccess()
{
    QFETCH(QVariant, value);
    Field f{true, "F", value};
    QFETCH(QString, text);
    QCOMPARE(clsData::GetStringValue(f), text);
    QFETCH(int, intValue);
    QCOMPARE(clsData::GetIntValue(f, 7), intValue);
    // An empty Field gives a null string and the default integer.
    QCOMPARE(clsData::GetStringValue(Field{}), QString());
    QCOMPARE(clsData::GetIntValue(Field{}, 7), 7);
    // A string of blanks only, or an empty one, becomes a null value. Other white space such as a
    // tab is kept.
    QVERIFY(clsData::SetStringValue("  ").isNull());
    QVERIFY(clsData::SetStringValue("").isNull());
    QCOMPARE(clsData::SetStringValue(" a ").toString(), QString(" a "));
    QCOMPARE(clsData::SetStringValue("\t").toString(), QString("\t"));     // only blanks count as empty
}

void TestClsData::boundValuesKeepApostrophes()
{
    TestDb t;
    clsData &db = *t.db;
    QVERIFY(db.Execute("create table T (ID int, Name varchar(50))"));
    // The value holds apostrophes and statement text. Since insert, update and select bind it as a
    // parameter, it is stored and matched literally, and exactly one row is found.
    const QString evil = "O'Brien'); delete * from T; --";
    QVERIFY(db.InsertRow("T", {{"ID", 1}, {"Name", evil}}));
    QVERIFY(db.UpdateRows("T", {{"Name", evil + "x"}}, "ID=?", {1}));
    Recordset rs;
    QVERIFY(db.GetQueryRecordset("select * from T where Name=?", {evil + "x"}, rs));
    QCOMPARE(rs.recordCount(), 1);
    QVERIFY(t.messages.isEmpty());
}

// Four transactions write IDs 1 to 5, and only the committed one with ID 5 may remain.
void TestClsData::transactionRollsBackUnlessCommitted()
{
    TestDb t;
    clsData &db = *t.db;
    QVERIFY(db.Execute("create table T (ID int)"));
    {
        clsData::Transaction tx(db);
        QVERIFY(tx.ok());
        QVERIFY(db.InsertRow("T", {{"ID", 1}}));
        // no commit: rolled back
    }
    {
        clsData::Transaction tx(db);
        QVERIFY(db.InsertRow("T", {{"ID", 2}}));
        {
            // The inner Transaction ends without commit. That dooms the outer one, so its commit
            // returns false and IDs 2 and 3 are rolled back.
            clsData::Transaction inner(db);       // joins, and dooms the outer one
            QVERIFY(inner.ok());
            QVERIFY(db.InsertRow("T", {{"ID", 3}}));
        }
        QVERIFY(!tx.commit());
    }
    {
        clsData::Transaction tx(db);
        QVERIFY(db.InsertRow("T", {{"ID", 4}}));
        QVERIFY(!db.Execute("insert into Nirgends values (1)"));   // a failed step dooms it too
        QVERIFY(!tx.commit());
    }
    // The failed insert into Nirgends raised a message; clearing it lets the final check prove
    // that the committed transaction raised none.
    t.messages.clear();
    {
        clsData::Transaction tx(db);
        QVERIFY(db.InsertRow("T", {{"ID", 5}}));
        QVERIFY(tx.commit());
    }
    // After every Transaction has ended, no connection is held.
    QCOMPARE(db.ConnectCount(), 0);
    Recordset rs;
    QVERIFY(db.GetQueryRecordset("select ID from T", rs));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.value(0).toInt(), 5);
    QVERIFY(t.messages.isEmpty());
}

void TestClsData::nextKeyInsideTransaction()
{
    TestDb t;
    clsData &db = *t.db;
    QVERIFY(db.Execute("create table T (LfdNr int)"));
    // NextKey gives the highest value plus one, and 1 on an empty table. Inside the transaction,
    // 41 leads to 42.
    QCOMPARE(db.NextKey("T", "LfdNr"), qint64(1));
    QVERIFY(db.InsertRow("T", {{"LfdNr", 41}}));
    clsData::Transaction tx(db);
    QCOMPARE(db.NextKey("T", "LfdNr"), qint64(42));

    // another workstation cannot take the same key while the transaction holds it
    clsData other;
    other.setDatenbankArt(1);
    QVERIFY(other.Connect());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!other.Execute("insert into T (LfdNr) values (42)"));    // busy after the 5 s timeout
    // The bound is 4000 ms, not 5000, to leave a margin under the busy timeout the insert waits
    // out.
    QVERIFY(timer.elapsed() >= 4000);
    QVERIFY(other.Disconnect());
    QVERIFY(tx.commit());
    // The one message is the other connection's failed insert.
    QCOMPARE(t.takeMessages().size(), 1);
}

// A message raised inside a write transaction waits until the transaction has ended:
// when it is shown, the transaction is rolled back (or committed), another
// workstation can write at once, and the text is the one raised.
void TestClsData::meldungNachDerTransaktion_data()
{
    // Each case ends the transaction differently; text is part of the one message expected, and
    // zeilen the rows of T afterwards.
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zeilen");   // rows of T afterwards
    QTest::newRow("failed statement") << "anweisung" << "Fehler -2147217865 - " << 0;
    QTest::newRow("failed statement, inner level") << "innen" << "Fehler -2147217865 - " << 0;
    QTest::newRow("failed commit") << "commit" << "FOREIGN KEY constraint failed" << 0;
    QTest::newRow("notice after a commit") << "hinweis" << "Hinweis" << 1;
}

void TestClsData::meldungNachDerTransaktion()
{
    QFETCH(QString, fall);
    QFETCH(QString, text);
    QFETCH(int, zeilen);
    TestDb t;
    clsData &db = *t.db;
    QVERIFY(db.Execute("create table K (ID int primary key)"));
    // The reference is deferred, so inserting ID 7 into T without a row 7 in K only fails at
    // commit, and only while foreign_keys is on.
    QVERIFY(db.Execute("create table T (ID int references K(ID) deferrable initially deferred)"));
    struct Gezeigt {
        QString text;
        bool frei = false;
        bool offen = true;
    };
    QList<Gezeigt> gezeigt;
    const QString datei = t.path("test.db");
    // Each shown message records its text, whether another connection could write the file at that
    // moment, and whether this object was still in a transaction.
    const auto aufzeichnen = [&](const QString &m) { gezeigt << Gezeigt{m, AndererKannSchreiben(datei), db.InTransaction()}; };
    SetFehlerHandler([&](const QString &, const QString &m) { aufzeichnen(m); });
    QVERIFY(db.Connect());
    if (fall == "commit")
        QVERIFY(db.Execute("PRAGMA foreign_keys=ON"));
    {
        clsData::Transaction tx(db);
        QVERIFY(tx.ok());
        QVERIFY(db.InsertRow("T", {{"ID", 7}}));
        if (fall == "anweisung") {
            QVERIFY(!db.Execute("insert into Nirgends values (1)"));
        } else if (fall == "innen") {
            // The failure comes while the inner level is open; it ends without commit and the
            // message still waits for the outer end.
            clsData::Transaction inner(db);
            QVERIFY(!db.Execute("insert into Nirgends values (1)"));
        } else if (fall == "hinweis") {
            // With K holding 7, the deferred check passes and the commit succeeds. The notice
            // raised through Melden is delayed like an error message.
            QVERIFY(db.Execute("insert into K values (7)"));
            Melden([&] { aufzeichnen("Hinweis"); });
        }
        QVERIFY(gezeigt.isEmpty());      // nothing shown while the database is held
        // Only the notice case commits; in the other three the transaction is rolled back or its
        // commit fails.
        QCOMPARE(tx.commit(), fall == "hinweis");
    }
    if (fall == "commit")
        QVERIFY(db.Execute("PRAGMA foreign_keys=OFF"));
    QVERIFY(db.Disconnect());
    QCOMPARE(gezeigt.size(), 1);
    QVERIFY2(gezeigt.at(0).text.contains(text), qPrintable(gezeigt.at(0).text));
    // When the message was shown, another connection could write, and this object was no longer in
    // a transaction.
    QVERIFY(gezeigt.at(0).frei);
    QVERIFY(!gezeigt.at(0).offen);
    QVERIFY(!MeldungenWerdenGehalten());
    Recordset rs;
    QVERIFY(db.GetQueryRecordset("select count(*) from T", rs));
    QCOMPARE(rs.value(0).toInt(), zeilen);
}

void TestClsData::sqlServerPasswordStoredProtected()
{
    TestDb t;
    clsData db;
    db.setDatenbankArt(2);
    db.setServerName("srv");
    db.setDatenbank("qd");
    db.setUserName("sa");
    db.setPasswort("ge;heim}");
    // The password contains ";" and "}" to show the stored form does not mangle them. The stored
    // value must be protected, must not contain the clear text, and its key file must be readable
    // by the owner only.
    db.SaveDBConfig();
    const QString stored = GetIniWert(SettingsIniPath(), "Allgemein", "Passwort", "");
    QVERIFY(Secrets::IsProtected(stored));
    QVERIFY(!stored.contains("geheim"));
    const auto perms = QFile::permissions(Secrets::KeyFilePath());
    QVERIFY(perms & QFile::ReadOwner);
    QVERIFY(!(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
    clsData reread;
    reread.setDatenbankArt(2);
    // A new object loads the settings again when the kind is set, and must get back the original
    // clear text.
    QCOMPARE(reread.Passwort(), QString("ge;heim}"));
    // The OLE DB string carries the password unquoted, exactly as given.
    QVERIFY(reread.GetConnectString().endsWith(";Password=ge;heim};"));

    SetIniWert(SettingsIniPath(), "Allgemein", "Passwort", "klartext");    // written by an older version
    reread.setDatenbankArt(2);
    // A plain value not in the protected form is returned as it stands.
    QCOMPARE(reread.Passwort(), QString("klartext"));
}

namespace {
// A key folder of the test's own (the shared one must stay intact for others).
struct EigenerSchluessel {
    // Members are built in order: the temporary folder first, then the previous value is saved,
    // and the constructor points XDG_CONFIG_HOME at the folder.
    QTemporaryDir dir;
    QByteArray vorher = qgetenv("XDG_CONFIG_HOME");
    EigenerSchluessel() { qputenv("XDG_CONFIG_HOME", dir.path().toUtf8()); }
    // The destructor body restores the variable before the member folder is removed.
    ~EigenerSchluessel() { qputenv("XDG_CONFIG_HOME", vorher); }
};
} // namespace

// The key cannot be created: nothing is stored, the cause is named, and the
// password is never written in the clear or as empty.
void TestClsData::passwordThatCannotBeProtectedIsNotStored()
{
    TestDb t;
    EigenerSchluessel schluessel;
    QVERIFY(Secrets::KeyFilePath().startsWith(schluessel.dir.path()));
    // A plain file where the key folder belongs keeps the key folder from being created.
    QFile sperre(QFileInfo(Secrets::KeyFilePath()).absolutePath());   // a file where the key folder belongs
    QVERIFY(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    SetIniWert(SettingsIniPath(), "Allgemein", "ServerName", "alt");
    clsData db;
    db.setDatenbankArt(2);
    db.setServerName("srv");
    db.setDatenbank("qd");
    db.setUserName("sa");
    db.setPasswort("geheim");
    // The save fails as a whole. ServerName keeps "alt", no Passwort entry appears (the default is
    // returned), and no key file is made.
    QVERIFY(!db.SaveDBConfig());
    QVERIFY2(db.PasswortFehler().contains("kann nicht angelegt werden"), qPrintable(db.PasswortFehler()));
    QCOMPARE(GetIniWert(SettingsIniPath(), "Allgemein", "ServerName", ""), QString("alt"));
    QCOMPARE(GetIniWert(SettingsIniPath(), "Allgemein", "Passwort", "<keins>"), QString("<keins>"));
    QVERIFY(!QFile::exists(Secrets::KeyFilePath()));
    // Windows authentication stores no password and needs no key.
    db.setUserName(QString());
    db.setPasswort(QString());
    // With no user and no password, the save needs no key and succeeds despite the blocked folder.
    QVERIFY(db.SaveDBConfig());
    QVERIFY(db.PasswortFehler().isEmpty());
    QCOMPARE(GetIniWert(SettingsIniPath(), "Allgemein", "ServerName", ""), QString("srv"));
    QVERIFY(t.messages.isEmpty());
}

void TestClsData::storedPasswordThatCannotBeRead_data()
{
    QTest::addColumn<QString>("schaden");
    QTest::addColumn<QString>("ursache");
    // Each row damages the key after a working save: it is replaced by other 32 bytes, by three
    // bytes, or removed. The stated cause must be in PasswortFehler.
    QTest::newRow("key of another account") << "anderer" << "anderen Benutzerkonto";
    QTest::newRow("key file damaged") << "kaputt" << "unbrauchbar";
    QTest::newRow("key file missing") << "fehlt" << "fehlt";
}

void TestClsData::storedPasswordThatCannotBeRead()
{
    QFETCH(QString, schaden);
    QFETCH(QString, ursache);
    TestDb t;
    EigenerSchluessel schluessel;
    clsData db;
    db.setDatenbankArt(2);
    db.setServerName("srv");
    db.setDatenbank("qd");
    db.setUserName("sa");
    db.setPasswort("geheim");
    QVERIFY(db.SaveDBConfig());
    {
        // Before the damage, a fresh object reads the password without error.
        clsData lesen;
        lesen.setDatenbankArt(2);
        QCOMPARE(lesen.Passwort(), QString("geheim"));
        QVERIFY(lesen.PasswortFehler().isEmpty());
    }
    QFile key(Secrets::KeyFilePath());
    if (schaden == "fehlt") {
        QVERIFY(key.remove());
    } else {
        QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
        key.write(schaden == "kaputt" ? QByteArray("xyz") : QByteArray(32, 'k'));
        key.close();
    }
    clsData lesen;
    lesen.setDatenbankArt(2);
    // An unreadable password comes back empty with the cause named, and no message box is raised.
    QVERIFY(lesen.Passwort().isEmpty());
    QVERIFY2(lesen.PasswortFehler().contains(ursache), qPrintable(lesen.PasswortFehler()));
    QVERIFY(t.messages.isEmpty());
}

void TestClsData::odbcValuesAreBraceQuoted()
{
    TestDb t;
    clsData db;
    db.setDatenbankArt(2);
    db.setServerName("host,1433");
    db.setDatenbank("qd");
    db.setUserName("sa");
    // The password contains ";", a key and a "}". PWD is wrapped in braces with "}" doubled,
    // giving {x;Trusted_Connection=yes}}}, so its text is not read as a key of its own.
    db.setPasswort("x;Trusted_Connection=yes}");
    const QString s = db.OdbcConnectString();
    QVERIFY2(s.contains("PWD={x;Trusted_Connection=yes}}};"), qPrintable(s));
    // "host,1433" is split at the comma into SERVER and PORT, each in braces.
    QVERIFY(s.contains("SERVER={host};PORT={1433};"));
    QVERIFY(!s.contains(";Trusted_Connection=yes;"));
    db.setUserName("");
    // Without a user name, the string asks for Trusted_Connection.
    QVERIFY(db.OdbcConnectString().contains("Trusted_Connection=yes;"));
}

void TestClsData::sqlServerUnreachableFailsFast_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("nobody listens") << false;
    // A port nobody listens on fails at once, while a listener that never answers needs the login
    // time-out to end the attempt.
    QTest::newRow("listens but never answers") << true;    // blocks for good without a login time-out
}

void TestClsData::sqlServerUnreachableFailsFast()
{
    QFETCH(bool, silent);
    TestDb t;
    // Listening on a free local port gives a port number. Closing it at once leaves a port with
    // nobody behind it; keeping it open gives a listener that never answers.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    if (!silent)
        server.close();     // nobody listens there now
    clsData db;
    db.setDatenbankArt(2);          // values come from settings.ini: set them there
    db.setServerName(QString("127.0.0.1,%1").arg(port));
    db.setDatenbank("qd");
    db.setUserName("sa");
    db.setPasswort("pw");
    db.SaveDBConfig();
    // The time-out starts between 1 and 10 seconds; setting it to 1 keeps the run short.
    QVERIFY(db.LoginTimeoutSeconds() >= 1 && db.LoginTimeoutSeconds() <= 10);
    db.setLoginTimeoutSeconds(1);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!db.Connect());
    // Failing within 5 seconds proves the time-out ended the attempt.
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(db.ConnectCount(), 0);
    QCOMPARE(t.messages.size(), 1);
    QVERIFY(t.messages.first().startsWith("Fehler "));
    // The single message must not reveal the password.
    QVERIFY(!t.messages.first().contains("pw"));
    // In German, the driver's text after it, without the toolkit's prefix.
    QVERIFY2(t.messages.first().contains("Der SQL Server ist nicht erreichbar."), qPrintable(t.messages.first()));
    QVERIFY2(!t.messages.first().contains("QODBC"), qPrintable(t.messages.first()));
}

QTEST_GUILESS_MAIN(TestClsData)
#include "tst_clsdata.moc"
