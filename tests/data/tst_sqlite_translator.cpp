// Access-dialect SQL run on a real SQLite file through clsData.

#include "TestDb.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// Each test gets a fresh TestDb holding the four Person rows built in init(), so no test sees
// another's changes; data-driven cases run through queries() with one row of queries_data() each.
class TestSqliteTranslator : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void queries_data();
    void queries();
    void datesAreStoredAsText();
    void deleteForms();
    void alterAddsSeveralColumns();
    void textComparesWithoutCase();
    void quotedTextIsLeftAlone();
    void invalidDateLiteralReportsError();

private:
    // Created in init() and reset in cleanup(), so each test opens its own database file and
    // nothing carries over between tests.
    std::unique_ptr<TestDb> t;
};

void TestSqliteTranslator::init()
{
    t = std::make_unique<TestDb>();
    clsData &db = *t->db;
    // The table uses Access types (Memo, single, money, datetime) and the dbo. prefix, so this
    // step already fails if clsData cannot turn them into SQLite.
    QVERIFY(db.Execute(QStringLiteral(
        "create table dbo.Person(ID int, Nachname varchar(50), Vorname varchar(50), Notiz Memo, Faktor single, "
        "Stunden money, Datum datetime)")));
    // Several query cases depend on these rows: ID 2 has a NULL Vorname and the only time of day
    // (14:07:09), ID 3 has an apostrophe in its name and a NULL Notiz, and ID 4 is the only date
    // in 2023; Stunden adds up to 8+4.5+0+7.25 = 19.75.
    const QVariantList rows[] = {
        {1, "Müller", "Hans", "a", 1.5, 8, QDate(2024, 3, 5)},
        {2, "Schmidt", QVariant(), "b", 2.0, 4.5, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
        {3, "O'Brien", "Anna", QVariant(), 0.5, 0, QDate(2024, 3, 6)},
        {4, "Zeller", "Udo", "c", 1.0, 7.25, QDate(2023, 12, 31)},
    };
    for (const QVariantList &r : rows) {
        QVERIFY(db.Execute(QStringLiteral("insert into Person (ID, Nachname, Vorname, Notiz, Faktor, Stunden, Datum) "
                                          "values (?,?,?,?,?,?,?)"),
                           r));
    }
}

void TestSqliteTranslator::cleanup()
{
    // Any collected message fails the test here, so a test that expects an error must clear it
    // with takeMessages() before it ends.
    QVERIFY2(t->messages.isEmpty(), qPrintable(t->messages.join(QLatin1Char('\n'))));
    t.reset();
}

void TestSqliteTranslator::queries_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");   // first field of the first row
    // Expected recordCount() of the result.
    QTest::addColumn<int>("rows");

    QTest::newRow("join with &") << "select Nachname & ', ' & Vorname as N from Person where ID=1"
                                 << QVariant("Müller, Hans") << 1;
    // The NULL Vorname joins as empty text, so only the separating blank is left after the name.
    QTest::newRow("join with & and NULL") << "select Nachname & ' ' & Vorname as N from Person where ID=2"
                                          << QVariant("Schmidt ") << 1;
    QTest::newRow("join text literal first") << "select '' & ID as N from Person where ID=3" << QVariant("3") << 1;
    // Only ID 1 matches, because ID 2 carries 14:07:09 on the same day and the literal means
    // midnight.
    QTest::newRow("date literal finds the day") << "select ID from Person where Datum=#2024/3/5#" << QVariant(1) << 1;
    // datevalue drops the time, so IDs 1 and 2 both match, and the descending order puts 2 first.
    QTest::newRow("datevalue") << "select ID from Person where datevalue(Datum)=#2024/03/05# order by ID desc"
                               << QVariant(2) << 2;
    QTest::newRow("date-time literal") << "select ID from Person where Datum>=#2024/03/05 14:07:09# order by ID"
                                       << QVariant(2) << 2;
    // IDs 1 to 3 fall in 2024 and ID 4 in 2023, so the count is 3.
    QTest::newRow("between") << "select count(*) from Person where Datum between #2024/01/01# and #2024/12/31 23:59:59#"
                             << QVariant(3) << 1;
    QTest::newRow("top 1") << "select top 1 ID from Person order by ID desc" << QVariant(4) << 1;
    QTest::newRow("top in subquery") << "select count(*) from Person where ID in (select top 2 ID from Person order by ID)"
                                     << QVariant(2) << 1;
    QTest::newRow("distinct top") << "select distinct top 2 Faktor from Person order by Faktor" << QVariant(0.5) << 2;
    QTest::newRow("distinctrow top") << "select distinctrow top 1 Nachname from Person order by Nachname"
                                     << QVariant("Müller") << 1;
    // 2023*10000 + 12*100 + 31 = 20231231.
    QTest::newRow("year month day") << "select year(Datum)*10000+month(Datum)*100+day(Datum) from Person where ID=4"
                                    << QVariant(20231231) << 1;
    QTest::newRow("hour minute") << "select hour(Datum)*100+minute(Datum) from Person where ID=2" << QVariant(1407) << 1;
    // 2024-03-05 is a Tuesday, which is day 2 when Monday counts as the first; 2023-12-31 is a
    // Sunday, which is day 1 by default.
    QTest::newRow("weekday monday first") << "select weekday(Datum, 2) from Person where ID=1" << QVariant(2) << 1;
    QTest::newRow("weekday sunday first") << "select weekday(Datum) from Person where ID=4" << QVariant(1) << 1;
    // For "Zeller": left 2 gives "Ze", mid from 3 for 1 gives "l", right 1 gives "r".
    QTest::newRow("left right mid") << "select left(Nachname,2) & mid(Nachname,3,1) & right(Nachname,1) from Person where ID=4"
                                    << QVariant("Zelr") << 1;
    QTest::newRow("mod") << "select ID mod 3 from Person where ID=4" << QVariant(1) << 1;
    QTest::newRow("single column") << "select Faktor from Person where ID=1" << QVariant(1.5) << 1;
    QTest::newRow("money sum") << "select sum(Stunden) from Person" << QVariant(19.75) << 1;
    QTest::newRow("memo null") << "select count(*) from Person where Notiz is null" << QVariant(1) << 1;
    // Moving from 08:00:59 to 09:30:00 crosses 90 minute boundaries, even though only 89 minutes
    // and 1 second pass, so the seconds are not counted.
    QTest::newRow("datediff minutes")
        << "select datediff('n', #2024/03/05 08:00:59#, #2024/03/05 09:30:00#) from Person where ID=1" << QVariant(90) << 1;
    // One day after 2023-12-31 rolls over the year and comes back as a QDateTime at midnight.
    QTest::newRow("dateadd days") << "select dateadd('d', 1, Datum) from Person where ID=4"
                                  << QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0))) << 1;
    QTest::newRow("nz and iif") << "select nz(Vorname, 'x') & iif(ID=2, 'y', 'z') from Person where ID=2"
                                << QVariant("xy") << 1;
    // Here mm is the month and nn the minutes; the next case shows mm read as minutes when it
    // follows hh.
    QTest::newRow("format date") << "select format(Datum, 'dd.mm.yyyy hh:nn') from Person where ID=2"
                                 << QVariant("05.03.2024 14:07") << 1;
    QTest::newRow("join a date as its text") << "select '' & datevalue(Datum) as Tag from Person where ID=2"
                                             << QVariant("05.03.2024") << 1;
    // The decimal is joined with a comma and the date as dd.MM.yyyy without a time.
    QTest::newRow("join a decimal and a date") << "select Faktor & ' / ' & Datum from Person where ID=1"
                                               << QVariant("1,5 / 05.03.2024") << 1;
    // IDs 1 and 2 fall on the same day and ID 3 on the next, which gives two groups with
    // 05.03.2024 first.
    QTest::newRow("day as text, grouped by the day")
        << "select '' & datevalue(Datum) as Tag, sum(Stunden) as Ist from Person where ID<=3 "
           "group by datevalue(Datum) order by datevalue(Datum)"
        << QVariant("05.03.2024") << 2;
    QTest::newRow("join a bracketed group") << "select (Nachname & ' ') & Vorname from Person where ID=1"
                                            << QVariant("Müller Hans") << 1;
    QTest::newRow("join a group after and") << "select ID from Person where ID=1 and (Vorname) & 'x' = 'Hansx'"
                                            << QVariant(1) << 1;
    QTest::newRow("join a case expression")
        << "select case when ID=1 then 'a' else 'b' end & Vorname from Person where ID=1" << QVariant("aHans") << 1;
    QTest::newRow("format minutes after hours") << "select format(Datum, 'hh:mm') from Person where ID=2"
                                                << QVariant("14:07") << 1;
    QTest::newRow("cstr of a date") << "select cstr(Datum) from Person where ID=4" << QVariant("31.12.2023") << 1;
    // From 22:00 to 06:00 the next day is 8 hours of clock time, 480 minutes, with no hour added
    // or taken away.
    QTest::newRow("datediff over the clock change")
        << "select datediff('n', #2024/10/27 22:00:00#, #2024/10/28 06:00:00#) from Person where ID=1"
        << QVariant(480) << 1;
    // The result keeps 02:30 as written.
    QTest::newRow("dateadd into the skipped hour")
        << "select '' & dateadd('h', 1, #2024/03/31 01:30:00#) from Person where ID=1"
        << QVariant("31.03.2024 02:30:00") << 1;
    // Rows come from the first statement only, so the count is 4.
    QTest::newRow("two statements, last is ignored for rows")
        << "select count(*) from Person; select 1" << QVariant(4) << 1;
}

void TestSqliteTranslator::queries()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    QFETCH(int, rows);
    Recordset rs;
    // On failure the message shows what clsData::Parse returns for the same SQL.
    QVERIFY2(t->db->GetQueryRecordset(sql, rs), qPrintable(t->db->Parse(sql)));
    QCOMPARE(rs.recordCount(), rows);
    const QVariant got = rs.value(0);
    // Expected doubles and ints are compared by value, so the variant type the driver returns for
    // a number does not matter; strings and date-times must compare equal as QVariant.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(got.toDouble(), expected.toDouble());
    else if (expected.typeId() == QMetaType::Int)
        QCOMPARE(got.toLongLong(), expected.toLongLong());
    else
        QCOMPARE(got, expected);
}

void TestSqliteTranslator::datesAreStoredAsText()
{
    // A second connection opens the file through the SQLite driver directly, bypassing clsData, to
    // read what is really stored.
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    raw.setDatabaseName(t->path(QStringLiteral("test.db")));
    QVERIFY(raw.open());
    {
        QSqlQuery q(raw);
        QVERIFY(q.exec(QStringLiteral("select Datum from Person order by ID")));
        QStringList got;
        while (q.next())
            got << q.value(0).toString();
        // Each value is stored as "yyyy-MM-dd hh:mm:ss" text, and date-only values get 00:00:00.
        QCOMPARE(got, QStringList({"2024-03-05 00:00:00", "2024-03-05 14:07:09", "2024-03-06 00:00:00",
                                   "2023-12-31 00:00:00"}));
    }
    // The query lives in the inner block so it is gone before close, and the handle is cleared
    // before removeDatabase, because Qt warns about removing a connection still in use.
    raw.close();
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));

    // and they read back as dates; a time of day lies on 1899-12-30
    QVERIFY(t->db->Execute(QStringLiteral("update Person set Datum=? where ID=3"), {QTime(7, 5)}));
    Recordset rs;
    QVERIFY(t->db->GetQueryRecordset(QStringLiteral("select Datum, max(Datum) as M from Person where ID=3"), rs));
    // The field is asked for as "datum", so field names match without regard to case.
    QCOMPARE(rs.value(QStringLiteral("datum")).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(7, 5)));
    // The value that max() returns still comes back typed as a QDateTime.
    QCOMPARE(rs.value(QStringLiteral("M")).typeId(), QMetaType::QDateTime);
    // A value that holds only a time of day is shown as its time, without the 1899 date.
    QCOMPARE(clsData::GetStringValue(rs.field(QStringLiteral("Datum"))), QStringLiteral("07:05:00"));
}

void TestSqliteTranslator::deleteForms()
{
    clsData &db = *t->db;
    // Both Access forms are tried: "delete *" and the aliased "delete a.*".
    QVERIFY(db.Execute(QStringLiteral("delete * from Person where ID=1")));
    QVERIFY(db.Execute(QStringLiteral("delete a.* from Person a where a.ID=2")));
    // Counts only the last statement, which removed ID 2.
    QCOMPARE(db.RowsAffected(), 1);
    Recordset rs;
    QVERIFY(db.GetQueryRecordset(QStringLiteral("select ID from Person order by ID"), rs));
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.value(0).toInt(), 3);
}

void TestSqliteTranslator::alterAddsSeveralColumns()
{
    clsData &db = *t->db;
    QVERIFY(db.Execute(QStringLiteral("alter table dbo.Person add column Kurz varchar(10), Zahl int, Bem Memo")));
    QVERIFY(db.ColumnExists(QStringLiteral("Person"), QStringLiteral("Kurz")));
    QVERIFY(db.ColumnExists(QStringLiteral("Person"), QStringLiteral("Zahl")));
    QVERIFY(db.ColumnExists(QStringLiteral("Person"), QStringLiteral("Bem")));
    QVERIFY(db.Execute(QStringLiteral("update Person set Kurz='AB' where ID=1")));
    Recordset rs;
    // 'ab' matches the stored 'AB', so the added column compares without regard to case as well.
    QVERIFY(db.GetQueryRecordset(QStringLiteral("select ID from Person where Kurz='ab'"), rs));
    QCOMPARE(rs.recordCount(), 1);
}

void TestSqliteTranslator::textComparesWithoutCase()
{
    Recordset rs;
    // ASCII letters by the column's own NOCASE; umlauts where the query asks for the
    // German comparison.
    QVERIFY(t->db->GetQueryRecordset(QStringLiteral("select ID from Person where Nachname=? collate Deutsch or "
                                                    "Nachname='SCHMIDT' order by ID"),
                                     {QStringLiteral("MÜLLER")}, rs));
    // ID 1 is found through the bound parameter with the German collation and ID 2 through the
    // literal.
    QCOMPARE(rs.recordCount(), 2);
}

void TestSqliteTranslator::quotedTextIsLeftAlone()
{
    clsData &db = *t->db;
    // The quoted text holds &, a date literal, top, a semicolon and "delete * from", all of which
    // must be stored as written.
    QVERIFY(db.Execute(QStringLiteral("update Person set Notiz='a & b #2024/1/2# top 3 x.y; delete * from' where ID=4")));
    Recordset rs;
    QVERIFY(db.GetQueryRecordset(QStringLiteral("select Notiz from Person where ID=4"), rs));
    QCOMPARE(rs.value(0).toString(), QStringLiteral("a & b #2024/1/2# top 3 x.y; delete * from"));
    // Still 4 rows, so the semicolon inside the quotes did not start a delete.
    QVERIFY(db.GetQueryRecordset(QStringLiteral("select count(*) from Person"), rs));
    QCOMPARE(rs.value(0).toInt(), 4);
}

void TestSqliteTranslator::invalidDateLiteralReportsError()
{
    // Month 13 makes Execute return false.
    QVERIFY(!t->db->Execute(QStringLiteral("update Person set Datum=#2024/13/05# where ID=1")));
    // takeMessages() also empties the list, so the check in cleanup() passes; ConnectCount() must
    // then be 0.
    QCOMPARE(t->takeMessages().size(), 1);
    QCOMPARE(t->db->ConnectCount(), 0);
}

QTEST_GUILESS_MAIN(TestSqliteTranslator)
#include "tst_sqlite_translator.moc"
