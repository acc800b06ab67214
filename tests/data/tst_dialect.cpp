// Date literals and the SQL Server rewriting, as exact texts.

#include "clsData.h"

#include <QtTest>

// Pins the exact texts clsData produces for date literals, for its SQL Server rewriting and for
// Parse on a connection of kind 1.
class TestDialect : public QObject {
    Q_OBJECT
private slots:
    void dateLiterals_data();
    void dateLiterals();
    void parseSqlServer_data();
    void parseSqlServer();
    void invalidDateLiteralFails();
    void parseFileDatabaseDropsDbo_data();
    void parseFileDatabaseDropsDbo();
};

// Kind 1 writes #yyyy/MM/dd#; kinds 2 and 0 write 'dd/MM/yyyy'. The date-time form appends
// HH:mm:ss, and the date form drops the time, as in the 23:59:59 row.
void TestDialect::dateLiterals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("datumZeit");
    const QDateTime a(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QDateTime b(QDate(1999, 12, 31), QTime(23, 59, 59));
    QTest::newRow("file 2024") << 1 << a << "#2024/03/05#" << "#2024/03/05 14:07:09#";
    QTest::newRow("server 2024") << 2 << a << "'05/03/2024'" << "'05/03/2024 14:07:09'";
    QTest::newRow("file 1999 time ignored") << 1 << b << "#1999/12/31#" << "#1999/12/31 23:59:59#";
    QTest::newRow("server 1999") << 2 << b << "'31/12/1999'" << "'31/12/1999 23:59:59'";
    QTest::newRow("kind 0 like server") << 0 << a << "'05/03/2024'" << "'05/03/2024 14:07:09'";
}

void TestDialect::dateLiterals()
{
    QFETCH(int, kind);
    QFETCH(QDateTime, value);
    clsData db;
    db.setDatenbankArt(kind);
    QFETCH(QString, datum);
    QCOMPARE(db.GetSQLDatum(value), datum);
    // The QDateTime and QDate overloads must give the same date literal.
    QCOMPARE(db.GetSQLDatum(value.date()), datum);
    QFETCH(QString, datumZeit);
    QCOMPARE(db.GetSQLDatumZeit(value), datumZeit);
}

void TestDialect::parseSqlServer_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("sent");
    // "delete * from" becomes "DELETE from", and "a.*" becomes the alias "a"; a delete without a
    // star is only trimmed.
    QTest::newRow("delete") << "delete * from Feiertage where FT_ID=7" << "DELETE from Feiertage where FT_ID=7";
    QTest::newRow("delete alias") << "delete a.* from QD_Arbeiten a where a.LfdNr=5"
                                  << "DELETE a from QD_Arbeiten a where a.LfdNr=5";
    QTest::newRow("delete without star") << "  delete from X where a=1  " << "delete from X where a=1";
    // In create, "single" directly before a comma becomes real and "Memo" becomes image; the rows
    // below show that the other spellings and positions stay as written.
    QTest::newRow("create types") << "create table dbo.Beispiel(Wert single, Notiz Memo)"
                                  << "create table dbo.Beispiel(Wert real, Notiz image)";
    QTest::newRow("create types exact case only") << "create table T(A Single, B memo, C single , D Memo,E int)"
                                                  << "create table T(A Single, B memo, C single , D image,E int)";
    // In alter, "add column" loses "column" and Memo becomes image, but single stays.
    QTest::newRow("alter") << "alter table Beispiel add column Notiz Memo, Zahl int"
                           << "alter table Beispiel add Notiz image, Zahl int";
    QTest::newRow("alter keeps single") << "alter table B add column W single)" << "alter table B add W single)";
    // #yyyy/M/d# becomes 'dd.MM.yyyy' with any time kept and one-digit parts padded, so #2024/3/5#
    // becomes '05.03.2024'; every literal in the text is rewritten.
    QTest::newRow("date") << "select * from QD_Anwesenheiten where Datum=#2024/03/05#"
                          << "select * from QD_Anwesenheiten where Datum='05.03.2024'";
    QTest::newRow("date and time") << "update QD_Arbeiten set Bis=#2024/03/05 14:07:09# where LfdNr=5"
                                   << "update QD_Arbeiten set Bis='05.03.2024 14:07:09' where LfdNr=5";
    QTest::newRow("one-digit parts") << "select * from T where D=#2024/3/5#" << "select * from T where D='05.03.2024'";
    QTest::newRow("two equal literals") << "select * from T where A>=#2024/3/5# and B<=#2024/3/5#"
                                        << "select * from T where A>='05.03.2024' and B<='05.03.2024'";
    QTest::newRow("two literals") << "select * from T where D between #2024/01/02# and #2024/02/03#"
                                  << "select * from T where D between '02.01.2024' and '03.02.2024'";
    // A hash literal with letters or dashes is not a date and stays untouched.
    QTest::newRow("letters stay") << "select * from T where D=#a/b/c#" << "select * from T where D=#a/b/c#";
    QTest::newRow("dashes stay") << "select * from T where D=#2024-03-05#" << "select * from T where D=#2024-03-05#";
    // An & next to a quoted text becomes +; an & between two column names stays.
    QTest::newRow("joined texts") << "select Nachname & ' ' & Vorname from Mitarbeiter"
                                  << "select Nachname + ' ' + Vorname from Mitarbeiter";
    QTest::newRow("empty text join") << "select '' & Datum from T" << "select '' + Datum from T";
    QTest::newRow("other ampersands stay") << "select A & B from T" << "select A & B from T";
    // A statement of any other kind is only trimmed: its literals and ampersands stay.
    QTest::newRow("other kinds") << "  exec sp_databases" << "exec sp_databases";
    QTest::newRow("other kinds keep literals") << "exec x #2024/3/5# & ' ' &" << "exec x #2024/3/5# & ' ' &";
    QTest::newRow("select any case") << "SeLeCt * from T where D=#2024/3/5#" << "SeLeCt * from T where D='05.03.2024'";
    // The kind is decided by the first six letters in any case, so "selected" is rewritten like a
    // select.
    QTest::newRow("six letters only") << "selected #2024/3/5#" << "selected '05.03.2024'";
    // A single # inside a quoted value starts no literal, while the ampersands around it are still
    // rewritten.
    QTest::newRow("single hash in value") << "update T set Bem='Nr. #5' & ' ' & 'x' where ID=1"
                                          << "update T set Bem='Nr. #5' + ' ' + 'x' where ID=1";
    QTest::newRow("dbo stays") << "select * from dbo.MitarbeiterQD" << "select * from dbo.MitarbeiterQD";
}

void TestDialect::parseSqlServer()
{
    QFETCH(QString, written);
    QFETCH(QString, sent);
    // The static rewriting and Parse on a kind 2 connection must give the same text.
    QCOMPARE(clsData::ParseSQLServer(written), sent);
    clsData db;
    db.setDatenbankArt(2);
    QCOMPARE(db.Parse(written), sent);
}

void TestDialect::invalidDateLiteralFails()
{
    bool thrown = false;
    try {
        // Month 13 is not a valid date, so the rewriting throws DialectError instead of sending
        // the literal on.
        clsData::ParseSQLServer(QStringLiteral("select * from T where D=#2024/13/05#"));
    } catch (const DialectError &) {
        thrown = true;
    }
    QVERIFY(thrown);
}

void TestDialect::parseFileDatabaseDropsDbo_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("sent");
    QTest::newRow("select") << "select * from dbo.MitarbeiterQD" << "select * from MitarbeiterQD";
    // For kind 1, Parse drops "dbo." and adds COLLATE NOCASE after a varchar column in create.
    QTest::newRow("create") << "create table dbo.SettingsQD(Bez varchar(50))"
                            << "create table SettingsQD(Bez varchar(50) COLLATE NOCASE)";
}

void TestDialect::parseFileDatabaseDropsDbo()
{
    QFETCH(QString, written);
    clsData db;
    db.setDatenbankArt(1);
    QFETCH(QString, sent);
    QCOMPARE(db.Parse(written), sent);
}

QTEST_GUILESS_MAIN(TestDialect)
#include "tst_dialect.moc"
