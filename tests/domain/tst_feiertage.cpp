// Holiday calendar: Easter, the dates of a year, the holiday test across years,
// the default table, record maintenance, another workstation's changes and the
// list-view fill.

#include "DomainTestSupport.h"
#include "ListFill.h"
#include "clsFeiertage.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The rule the calendar used before: Gauss with the constants of 1900 to 2099.
QDate oldGaussRule(int y)
{
    // Worked example for 2024: a=10, b=0, c=1, d=214%30=4, e=33%7=5 and s=22+4+5=31, giving 31
    // March, which matches the 2024 data row.
    const int a = y % 19, b = y % 4, c = y % 7;
    const int d = (19 * a + 24) % 30;
    const int e = (2 * b + 4 * c + 6 * d + 5) % 7;
    const int s = 22 + d + e;
    if (s <= 31)
        return QDate(y, 3, s);
    // s above 31 falls into April, with t as the day of the month.
    int t = s - 31;
    // For 1981, a=5, b=1, c=0, d=29 and e=6, so s=57 and t=26, which is moved back to 19 April as
    // the data row expects.
    if (t == 26)
        t = 19;
    // For 1954, a=16, d=28 and e=6, so s=56 and t=25. With d==28 and a>10 it becomes 18 April.
    if (t == 25 && d == 28 && a > 10)
        t = 18;
    return QDate(y, 4, t);
}

int rowCount(clsData &db, const QString &where = QString())
{
    Recordset rs;
    db.GetQueryRecordset(QStringLiteral("select count(*) as N from Feiertage") + where, rs);
    return rs.value(QStringLiteral("N")).toInt();
}

} // namespace

class tst_feiertage : public QObject {
    Q_OBJECT

private slots:
    void ostersonntag_data();
    void ostersonntag();
    void ostersonntagAgreesWithOldRuleFrom1900To2099();
    void definitions_data();
    void definitions();
    void defaultTable();
    void jahresFeiertage_data();
    void jahresFeiertage();
    void isFeiertagAcrossYearChange();
    void enableFlagAndEmptyValues();
    void getFeiertag();
    void saveAndDelete();
    void saveOfVanishedRow();
    void otherWorkstation();
    void listViewFill();
    void cleanupTestCase();

private:
    // m_clock, m_fx and m_ft are shared by all jahresFeiertage data rows. They are created on the
    // first row and kept, so later rows reuse one database and one holiday object.
    TestClock m_clock;
    std::unique_ptr<FixtureDb> m_fx;
    std::unique_ptr<clsFeiertage> m_ft;
};

// m_ft is released before m_fx, so the holiday object never outlives the database it was
// constructed from.
void tst_feiertage::cleanupTestCase()
{
    m_ft.reset();
    m_fx.reset();
}

// Besides ordinary years, the rows cover the two exceptions of the old rule and years outside
// 1900–2099, where oldGaussRule's constants no longer apply.
void tst_feiertage::ostersonntag_data()
{
    QTest::addColumn<int>("jahr");
    QTest::addColumn<QDate>("ostern");
    QTest::newRow("2008") << 2008 << QDate(2008, 3, 23);
    QTest::newRow("2019") << 2019 << QDate(2019, 4, 21);
    QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
    QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
    QTest::newRow("1981 exception 26->19") << 1981 << QDate(1981, 4, 19);
    QTest::newRow("1954 exception 25->18") << 1954 << QDate(1954, 4, 18);
    QTest::newRow("1583 first Gregorian") << 1583 << QDate(1583, 4, 10);
    QTest::newRow("1818") << 1818 << QDate(1818, 3, 22);
    QTest::newRow("1886") << 1886 << QDate(1886, 4, 25);
    QTest::newRow("1899") << 1899 << QDate(1899, 4, 2);
    QTest::newRow("2100") << 2100 << QDate(2100, 3, 28);
    QTest::newRow("2200") << 2200 << QDate(2200, 4, 6);
    QTest::newRow("2285") << 2285 << QDate(2285, 3, 22);
    QTest::newRow("3000") << 3000 << QDate(3000, 4, 13);
}

void tst_feiertage::ostersonntag()
{
    QFETCH(int, jahr);
    QFETCH(QDate, ostern);
    const QDate d = clsFeiertage::GetOstersonntag(jahr);
    QCOMPARE(d, ostern);
    // In Qt, dayOfWeek() returns 7 for Sunday.
    QCOMPARE(d.dayOfWeek(), 7);
}

void tst_feiertage::ostersonntagAgreesWithOldRuleFrom1900To2099()
{
    // This checks 200 consecutive years against the rule above, so any change to GetOstersonntag
    // must keep every year in that range identical.
    for (int y = 1900; y <= 2099; ++y)
        QCOMPARE(clsFeiertage::GetOstersonntag(y), oldGaussRule(y));
}

// The rows show that types 1 and 3 take a "day.month" definition and types 0 and 2 an Easter
// offset, while type 4 yields no date. An invalid expected QDate means the call must return no
// value.
void tst_feiertage::definitions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("def");
    QTest::addColumn<int>("jahr");
    QTest::addColumn<QDate>("datum");   // invalid: no date that year

    QTest::newRow("fixed no zeros") << 1 << "1.5" << 2024 << QDate(2024, 5, 1);
    QTest::newRow("fixed zeros, user") << 3 << "06.01" << 2024 << QDate(2024, 1, 6);
    QTest::newRow("29.02 leap year") << 3 << "29.02" << 2024 << QDate(2024, 2, 29);
    QTest::newRow("29.02 common year") << 3 << "29.02" << 2025 << QDate();
    QTest::newRow("31.04 never") << 3 << "31.04" << 2024 << QDate();
    // Without a point, "0105" cannot be split into day and month, so it yields nothing.
    QTest::newRow("fixed without point") << 1 << "0105" << 2024 << QDate();
    QTest::newRow("Easter itself") << 0 << "O-0" << 2024 << QDate(2024, 3, 31);
    // Fronleichnam: Easter 31.03.2024 plus 60 days is 30.05.
    QTest::newRow("Fronleichnam") << 0 << "O+60" << 2024 << QDate(2024, 5, 30);
    // "X-2" is read as Easter minus 2, which is 29.03.2024, so the letter before the sign is not
    // checked.
    QTest::newRow("first char ignored") << 2 << "X-2" << 2024 << QDate(2024, 3, 29);
    QTest::newRow("no sign") << 2 << "O*2" << 2024 << QDate();
    QTest::newRow("count not a number") << 2 << "O+4a" << 2024 << QDate();
    QTest::newRow("count missing") << 0 << "O+" << 2024 << QDate();
    QTest::newRow("unknown type") << 4 << "1.5" << 2024 << QDate();
    QTest::newRow("Karfreitag 1886") << 0 << "O-2" << 1886 << QDate(1886, 4, 23);
    QTest::newRow("Neujahr 1900") << 1 << "1.1" << 1900 << QDate(1900, 1, 1);
}

void tst_feiertage::definitions()
{
    QFETCH(int, type);
    QFETCH(QString, def);
    QFETCH(int, jahr);
    QFETCH(QDate, datum);
    // The Easter date is passed in, so a caller can compute it once per year for all its
    // definitions. The result is an optional, and has_value() must agree with the validity of the
    // expected date.
    const auto d = clsFeiertage::DatumImJahr(type, def, jahr, clsFeiertage::GetOstersonntag(jahr));
    QCOMPARE(d.has_value(), datum.isValid());
    if (d)
        QCOMPARE(*d, datum);
}

void tst_feiertage::defaultTable()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // The fixture starts without a Feiertage table. The constructor below creates it and fills it.
    QVERIFY(!fx.db().TableExists(QStringLiteral("Feiertage")));

    clsFeiertage ft(fx.db(), *fx.dbUpdates());
    QVERIFY_NO_MESSAGES(fx);
    Recordset rs;
    QVERIFY(fx.db().GetQueryRecordset(QStringLiteral("select * from Feiertage order by FT_ID"), rs));
    // The default table has 18 rows with IDs 1 to 18. The first eight are type 0 (Easter-based)
    // and the rest type 1, and all are enabled.
    QCOMPARE(rs.recordCount(), 18);
    const QStringList namen = {"Ostersonntag", "Karfreitag", "Ostermontag", "Pfingstsonntag", "Pfingstmontag",
                               "Himmelfahrt", "Aschermittwoch", "Fronleichnam", "Neujahr",
                               "Heiligen drei Koenige", "1. Mai", "Maria Himmelfahrt",
                               "Tag der deutschen Einheit", "Reformationstag", "Allerheiligen",
                               "1. Weihnachtstag", "2. Weihnachtstag", "Sylvester"};
    for (int i = 0; i < 18; ++i) {
        QCOMPARE(rs.valueAt(i, "FT_ID").toInt(), i + 1);
        QCOMPARE(rs.valueAt(i, "FT_Bez").toString(), namen.at(i));
        QCOMPARE(rs.valueAt(i, "FT_Type").toInt(), i < 8 ? 0 : 1);
        QCOMPARE(rs.valueAt(i, "FT_Enable").toInt(), 1);
    }
    // Index 7 is FT_ID 8, Fronleichnam. Index 13 is FT_ID 14, Reformationstag, whose fixed
    // definition is written with a point.
    QCOMPARE(rs.valueAt(7, "FT_Def").toString(), QStringLiteral("O+60"));
    QCOMPARE(rs.valueAt(13, "FT_Def").toString(), QStringLiteral("31.10"));

    // A second start finds the table and adds nothing.
    clsFeiertage again(fx.db(), *fx.dbUpdates());
    QCOMPARE(rowCount(fx.db()), 18);
    QVERIFY_NO_MESSAGES(fx);
}

void tst_feiertage::jahresFeiertage_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("name");
    QTest::newRow("Ostersonntag 2024") << QDate(2024, 3, 31) << "Ostersonntag";
    QTest::newRow("Karfreitag 2024") << QDate(2024, 3, 29) << "Karfreitag";
    QTest::newRow("Ostermontag 2024") << QDate(2024, 4, 1) << "Ostermontag";
    QTest::newRow("day after Ostermontag") << QDate(2024, 4, 2) << "";
    QTest::newRow("Aschermittwoch 2024") << QDate(2024, 2, 14) << "Aschermittwoch";
    QTest::newRow("Himmelfahrt 2024") << QDate(2024, 5, 9) << "Himmelfahrt";
    QTest::newRow("Pfingstsonntag 2024") << QDate(2024, 5, 19) << "Pfingstsonntag";
    QTest::newRow("Pfingstmontag 2024") << QDate(2024, 5, 20) << "Pfingstmontag";
    QTest::newRow("Fronleichnam 2024") << QDate(2024, 5, 30) << "Fronleichnam";
    QTest::newRow("Neujahr 2024") << QDate(2024, 1, 1) << "Neujahr";
    QTest::newRow("Dreikoenig 2024") << QDate(2024, 1, 6) << "Heiligen drei Koenige";
    QTest::newRow("1. Mai 2024") << QDate(2024, 5, 1) << "1. Mai";
    QTest::newRow("15.8. 2024") << QDate(2024, 8, 15) << "Maria Himmelfahrt";
    QTest::newRow("3.10. 2024") << QDate(2024, 10, 3) << "Tag der deutschen Einheit";
    QTest::newRow("31.10. 2024") << QDate(2024, 10, 31) << "Reformationstag";
    QTest::newRow("1.11. 2024") << QDate(2024, 11, 1) << "Allerheiligen";
    QTest::newRow("25.12. 2024") << QDate(2024, 12, 25) << "1. Weihnachtstag";
    QTest::newRow("26.12. 2024") << QDate(2024, 12, 26) << "2. Weihnachtstag";
    QTest::newRow("31.12. 2024") << QDate(2024, 12, 31) << "Sylvester";
    QTest::newRow("ordinary day") << QDate(2024, 7, 17) << "";
    // Easter 2008 was 23.03, so Himmelfahrt (Easter plus 39 days) fell on 01.05. The expected name
    // is Himmelfahrt, FT_ID 6, which comes before 1. Mai, FT_ID 11.
    QTest::newRow("1.5.2008 both: first row wins") << QDate(2008, 5, 1) << "Himmelfahrt";
    QTest::newRow("Ostersonntag 1886") << QDate(1886, 4, 25) << "Ostersonntag";
    // oldGaussRule gives 19.04 for 1886, but Easter that year was 25.04, so the old date must not
    // be a holiday.
    QTest::newRow("old rule's 1886 date") << QDate(1886, 4, 19) << "";
    QTest::newRow("Neujahr 1900") << QDate(1900, 1, 1) << "Neujahr";
    QTest::newRow("Karfreitag 2100") << QDate(2100, 3, 26) << "Karfreitag";
    QTest::newRow("Ostermontag 2100") << QDate(2100, 3, 29) << "Ostermontag";
    QTest::newRow("old rule's 2100 date") << QDate(2100, 3, 27) << "";
}

void tst_feiertage::jahresFeiertage()
{
    QFETCH(QDate, datum);
    QFETCH(QString, name);
    // The shared objects are created only on the first data row, so the rows run against one
    // instance in table order.
    if (!m_fx) {
        // One database for all rows of the table.
        m_fx = std::make_unique<FixtureDb>(fixtureOptions(m_clock));
        QVERIFY2(m_fx->ok(), qPrintable(m_fx->error()));
        m_ft = std::make_unique<clsFeiertage>(m_fx->db(), *m_fx->dbUpdates());
    }
    QCOMPARE(m_ft->IsFeiertag(datum), name);
    // The cached year always becomes the year of the date asked, so moving between 2024, 2008,
    // 1886, 1900 and 2100 reloads the year list each time.
    QCOMPARE(m_ft->CachedYear(), datum.year());
    QVERIFY_NO_MESSAGES(*m_fx);
}

void tst_feiertage::isFeiertagAcrossYearChange()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsFeiertage ft(fx.db(), *fx.dbUpdates());
    // -1 means no year has been loaded yet.
    QCOMPARE(ft.CachedYear(), -1);

    QCOMPARE(ft.IsFeiertag(QDate(2024, 12, 31)), QStringLiteral("Sylvester"));
    QCOMPARE(ft.CachedYear(), 2024);
    QCOMPARE(ft.JahresListe().size(), 18);
    // A QDateTime one second into 1 January still counts as that day and switches the cache to
    // 2025.
    QCOMPARE(ft.IsFeiertag(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1))), QStringLiteral("Neujahr"));
    QCOMPARE(ft.CachedYear(), 2025);
    // Easter moved: 31 March is a holiday in 2024 only, 20 April in 2025 only.
    QCOMPARE(ft.IsFeiertag(QDate(2025, 3, 31)), QString());
    QCOMPARE(ft.IsFeiertag(QDate(2025, 4, 20)), QStringLiteral("Ostersonntag"));
    QCOMPARE(ft.IsFeiertag(QDate(2024, 4, 20)), QString());
    QCOMPARE(ft.IsFeiertag(QDate(2024, 3, 31)), QStringLiteral("Ostersonntag"));
    QCOMPARE(ft.CachedYear(), 2024);
    // The first entry of the year list is Ostersonntag, not Neujahr, so the list follows table
    // order (FT_ID 1 first) and not calendar order.
    QCOMPARE(ft.JahresListe().first().Datum, QDate(2024, 3, 31));
    QVERIFY_NO_MESSAGES(fx);
}

void tst_feiertage::enableFlagAndEmptyValues()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    { clsFeiertage create(fx.db(), *fx.dbUpdates()); }
    clsData &db = fx.db();
    // FT_ID 9 is Neujahr, which is why 1 January 2024 reads as no holiday below.
    QVERIFY(db.Execute(QStringLiteral("update Feiertage set FT_Enable=0 where FT_ID=9")));
    // A user's leap-day holiday, a row without a name, a row without a definition.
    QVERIFY(db.Execute(QStringLiteral("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) "
                                      "values (19, 3, 'Schalttag', '29.02', 1)")));
    QVERIFY(db.Execute(QStringLiteral("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) "
                                      "values (20, 3, null, '15.03', 1)")));
    QVERIFY(db.Execute(QStringLiteral("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) "
                                      "values (21, 2, 'Ohne', null, 1)")));
    QVERIFY(db.Execute(QStringLiteral("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) "
                                      "values (22, 3, 'Ohne Flag', '16.03', null)")));

    // This object is built after the raw SQL edits, so its first load already sees them.
    clsFeiertage ft(fx.db(), *fx.dbUpdates());
    QCOMPARE(ft.IsFeiertag(QDate(2024, 1, 1)), QString());   // disabled
    QCOMPARE(ft.IsFeiertag(QDate(2024, 2, 29)), QStringLiteral("Schalttag"));
    QCOMPARE(ft.IsFeiertag(QDate(2024, 3, 15)), QString());  // unnamed holiday reads as ""
    QCOMPARE(ft.IsFeiertag(QDate(2024, 3, 16)), QString());  // enable flag empty: ignored
    // 19 entries for 2024: the row without a definition and the row with a null flag add no entry.
    QCOMPARE(ft.JahresListe().size(), 17 + 1 + 1);           // 17 defaults, leap day, unnamed
    QCOMPARE(ft.IsFeiertag(QDate(2025, 2, 28)), QString());
    QCOMPARE(ft.IsFeiertag(QDate(2025, 3, 1)), QString());
    // In 2025 the 29.02 definition yields no date, so the leap-day row drops out of the list.
    QCOMPARE(ft.JahresListe().size(), 17 + 1);

    ListEntries entries;
    QVERIFY(ft.GetFeiertagsListe(entries));
    QCOMPARE(entries.size(), 22);                            // disabled rows are listed too
    // Keys are "F" followed by the ID, so index 8 is FT_ID 9, the disabled Neujahr.
    QCOMPARE(entries.at(8).key, QStringLiteral("F9"));
    // Index 19 is FT_ID 20, whose null name is listed as empty text.
    QCOMPARE(entries.at(19).text, QString());
    QVERIFY(ft.GetFeiertag(20));
    QCOMPARE(ft.FeiertagBezeichnung(), QString());
    QVERIFY(ft.GetFeiertag(21));
    QCOMPARE(ft.FeiertagDefinition(), QString());

    // No enabled row at all: never a holiday.
    clsFeiertage writer(fx.db(), *fx.dbUpdates());
    // Every row is now disabled by raw SQL. The Save below changes no data and only writes the
    // area 6 stamp, at a later clock time.
    QVERIFY(db.Execute(QStringLiteral("update Feiertage set FT_Enable=0")));
    QVERIFY(writer.GetFeiertag(1));
    writer.setFeiertagEnable(0);
    clock.advance(1);
    QVERIFY(writer.Save());                                   // stamps area 6
    QCOMPARE(ft.IsFeiertag(QDate(2026, 12, 25)), QString());
    QVERIFY(ft.JahresListe().isEmpty());
    QVERIFY_NO_MESSAGES(fx);
}

void tst_feiertage::getFeiertag()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsFeiertage ft(fx.db(), *fx.dbUpdates());

    // FT_ID 13 is a default row of type 1 with the fixed definition "3.10".
    QVERIFY(ft.GetFeiertag(13));
    QCOMPARE(ft.FeiertagID(), 13);
    QCOMPARE(ft.FeiertagType(), 1);
    QCOMPARE(ft.FeiertagBezeichnung(), QStringLiteral("Tag der deutschen Einheit"));
    QCOMPARE(ft.FeiertagDefinition(), QStringLiteral("3.10"));
    QCOMPARE(ft.FeiertagEnable(), 1);

    for (int id : {0, 99}) {
        // ID 0 returns true and ID 99 returns false. Both reset every property to its default: ID
        // 0, type 0, empty texts and enable 1.
        QCOMPARE(ft.GetFeiertag(id), id == 0);
        QCOMPARE(ft.FeiertagID(), 0);
        QCOMPARE(ft.FeiertagType(), 0);
        QCOMPARE(ft.FeiertagBezeichnung(), QString());
        QCOMPARE(ft.FeiertagDefinition(), QString());
        QCOMPARE(ft.FeiertagEnable(), 1);
    }
    QVERIFY_NO_MESSAGES(fx);
}

void tst_feiertage::saveAndDelete()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    { clsFeiertage create(fx.db(), *fx.dbUpdates()); }
    // The table is emptied after the first object has created it, so the next object loads an
    // empty 2024.
    QVERIFY(fx.db().Execute(QStringLiteral("delete * from Feiertage")));

    clsFeiertage ft(fx.db(), *fx.dbUpdates());
    QCOMPARE(ft.IsFeiertag(QDate(2024, 3, 17)), QString());
    QCOMPARE(ft.CachedYear(), 2024);

    // New holiday on an empty table: key 1; the name holds an apostrophe.
    QVERIFY(ft.GetFeiertag(0));
    ft.setFeiertagType(3);
    ft.setFeiertagBezeichnung(QStringLiteral("St. Patrick's Day"));
    ft.setFeiertagDefinition(QStringLiteral("17.03"));
    // On an empty table, the new row gets key 1 and the next one key 2. The apostrophe in the name
    // must survive the insert and come back unchanged.
    QVERIFY(ft.Save());
    QCOMPARE(ft.FeiertagID(), 1);
    // Save sets the cached year to 0, so the next lookup reloads at once, even for the same year
    // and without the clock moving.
    QCOMPARE(ft.CachedYear(), 0);
    // The same year already sees it, without any clock moving.
    QCOMPARE(ft.IsFeiertag(QDate(2024, 3, 17)), QStringLiteral("St. Patrick's Day"));

    QVERIFY(ft.GetFeiertag(0));
    ft.setFeiertagType(2);
    ft.setFeiertagBezeichnung(QStringLiteral("Rosenmontag"));
    ft.setFeiertagDefinition(QStringLiteral("O-48"));
    QVERIFY(ft.Save());
    QCOMPARE(ft.FeiertagID(), 2);
    // Rosenmontag: Easter 31.03.2024 minus 48 days is 12.02.2024, since the 31 days back to 29.02
    // leave 17 more.
    QCOMPARE(ft.IsFeiertag(QDate(2024, 2, 12)), QStringLiteral("Rosenmontag"));

    // Change: disable the first.
    QVERIFY(ft.GetFeiertag(1));
    ft.setFeiertagEnable(0);
    QVERIFY(ft.Save());
    QCOMPARE(ft.IsFeiertag(QDate(2024, 3, 17)), QString());
    QVERIFY(ft.GetFeiertag(1));
    QCOMPARE(ft.FeiertagBezeichnung(), QStringLiteral("St. Patrick's Day"));
    QCOMPARE(ft.FeiertagEnable(), 0);

    // Delete the second.
    QVERIFY(ft.GetFeiertag(2));
    QVERIFY(ft.Delete());
    // After Delete, the object keeps the removed row's values, but GetFeiertag(2) now fails.
    QCOMPARE(ft.FeiertagID(), 2);                        // the properties stay
    QCOMPARE(ft.IsFeiertag(QDate(2024, 2, 12)), QString());
    QVERIFY(!ft.GetFeiertag(2));
    QCOMPARE(rowCount(fx.db()), 1);
    QVERIFY_NO_MESSAGES(fx);
}

void tst_feiertage::saveOfVanishedRow()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsFeiertage ft(fx.db(), *fx.dbUpdates());
    const QDateTime before = fx.dbUpdates()->GetLastUpdate(6);

    // The ID is set directly, without GetFeiertag, to a key that does not exist. Save then fails
    // and inserts nothing.
    ft.setFeiertagID(77);
    ft.setFeiertagType(3);
    ft.setFeiertagBezeichnung(QStringLiteral("Weg"));
    ft.setFeiertagDefinition(QStringLiteral("01.02"));
    // The clock moves 30 steps so that the stamp written by the failed Save differs from the one
    // read before.
    clock.advance(30);
    QVERIFY(!ft.Save());
    QCOMPARE(rowCount(fx.db()), 18);
    QCOMPARE(rowCount(fx.db(), QStringLiteral(" where FT_ID=77")), 0);
    // The area is stamped all the same.
    QVERIFY(fx.dbUpdates()->GetLastUpdate(6) != before);
    QVERIFY_NO_MESSAGES(fx);
}

void tst_feiertage::otherWorkstation()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsFeiertage mine(fx.db(), *fx.dbUpdates());
    QCOMPARE(mine.IsFeiertag(QDate(2024, 3, 15)), QString());

    OtherWorkstation other(fx);
    clsFeiertage theirs(*other.db, *other.updates);
    QVERIFY(theirs.GetFeiertag(0));
    theirs.setFeiertagType(3);
    theirs.setFeiertagBezeichnung(QStringLiteral("Werkstatttag"));
    theirs.setFeiertagDefinition(QStringLiteral("15.03"));
    QVERIFY(theirs.Save());
    // The other workstation's insert takes key 19, one past the 18 defaults.
    QCOMPARE(theirs.FeiertagID(), 19);

    // The cached year answers from its list until a reloading call has run, and
    // within the re-read interval the stamp copy is not read again.
    clock.advance(3);
    QCOMPARE(mine.IsFeiertag(QDate(2024, 3, 15)), QString());
    QVERIFY(!mine.GetFeiertag(19));
    // After the interval a reloading call sees the new holiday, and the year list follows.
    clock.advance(3);
    ListEntries entries;
    QVERIFY(mine.GetFeiertagsListe(entries));
    QCOMPARE(entries.size(), 19);
    QCOMPARE(entries.last().text, QStringLiteral("Werkstatttag"));
    QCOMPARE(mine.IsFeiertag(QDate(2024, 3, 15)), QStringLiteral("Werkstatttag"));

    // A deletion over there is seen here the same way.
    other.clock.advance(60);
    QVERIFY(theirs.Delete());
    clock.advance(6);
    // After six more steps, mine sees the deletion both in GetFeiertag and in the year list.
    QVERIFY(!mine.GetFeiertag(19));
    QCOMPARE(mine.IsFeiertag(QDate(2024, 3, 15)), QString());
    QVERIFY_NO_MESSAGES(fx);
}

void tst_feiertage::listViewFill()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    { clsFeiertage create(fx.db(), *fx.dbUpdates()); }
    QVERIFY(fx.db().Execute(QStringLiteral("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) "
                                           "values (19, 7, 'Sonderform', '1.1', 0)")));
    clsFeiertage ft(fx.db(), *fx.dbUpdates());

    QTreeWidget lvw;
    lvw.setColumnCount(2);
    auto *alt = new QTreeWidgetItem(QStringList{QStringLiteral("alt")});
    lvw.addTopLevelItem(alt);
    // A selected item is added before the fill. The fill must clear it, which leaves 19 rows and
    // no selection.
    alt->setSelected(true);
    QVERIFY(ListFill::GetFeiertagsListe(ft, &lvw, true));

    QCOMPARE(lvw.topLevelItemCount(), 19);
    QVERIFY(lvw.selectedItems().isEmpty());
    // Type 0 rows are shown in green with the text "variabel", and type 1 rows in blue with
    // "fest". The unknown type 7 gets black and an empty kind, and the disabled row is still
    // listed.
    const QColor gruen(0, 119, 0), blau(0, 0, 255), schwarz(0, 0, 0);
    struct Expect {
        int row;
        const char *key;
        int tag;
        const char *text;
        const char *art;
        QColor farbe;
    };
    const Expect expected[] = {
        {0, "F1", 1, "Ostersonntag", "variabel", gruen},
        {7, "F8", 8, "Fronleichnam", "variabel", gruen},
        {8, "F9", 9, "Neujahr", "fest", blau},
        {17, "F18", 18, "Sylvester", "fest", blau},
        {18, "F19", 19, "Sonderform", "", schwarz},
    };
    for (const Expect &e : expected) {
        QTreeWidgetItem *it = lvw.topLevelItem(e.row);
        QCOMPARE(ListFill::Key(it), QString::fromLatin1(e.key));
        // The item's tag holds the holiday ID, and its key is "F" followed by the same ID.
        QCOMPARE(ListFill::Tag(it).toInt(), e.tag);
        QCOMPARE(it->text(0), QString::fromLatin1(e.text));
        QCOMPARE(it->text(1), QString::fromLatin1(e.art));
        QCOMPARE(it->foreground(0).color(), e.farbe);
        QCOMPARE(it->foreground(1).color(), e.farbe);
    }
    QCOMPARE(ListFill::FindByKey(&lvw, QStringLiteral("F13"))->text(0), QStringLiteral("Tag der deutschen Einheit"));

    // Only list views are filled.
    QComboBox box;
    box.addItem(QStringLiteral("bleibt"));
    // A combo box is left untouched, keeping its one item, yet the call still returns true.
    QVERIFY(ListFill::GetFeiertagsListe(ft, &box, true));
    QCOMPARE(box.count(), 1);
    QVERIFY_NO_MESSAGES(fx);
}

QTEST_MAIN(tst_feiertage)
#include "tst_feiertage.moc"
