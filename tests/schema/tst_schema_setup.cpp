// First set-up and version steps of the program's tables (modDBUpdates).
#include <QtTest>

#include "FixtureDb.h"
#include "SchemaQD.h"
#include "SchemaTestUtil.h"

using namespace SchemaTest;

namespace {

// Builds the fixture options for these tests. runDbUpdates decides whether the set-up has already
// run when the fixture exists; tests that pass false call modDBUpdates themselves. erstkennwort is
// the initial password, and an empty one leaves MitarbeiterQD without rows.
FixtureDb::Options opts(Fixture::Mode mode, bool run, const QString &erstkennwort = {})
{
    FixtureDb::Options o;
    o.mode = mode;
    o.runDbUpdates = run;
    o.createObjects = false;
    o.demoLogins = false;
    o.erstkennwort = erstkennwort;
    return o;
}

// Joins the recorded messages line by line so a failed QVERIFY2 prints all of them.
QString joinedMessages(const FixtureDb &fx)
{
    return fx.messages().join(QLatin1Char('\n'));
}

} // namespace

class tst_schema_setup : public QObject {
    Q_OBJECT
private slots:
    void bareDatabaseReachesCurrentVersion_data();
    void bareDatabaseReachesCurrentVersion();
    void seedRows();
    void employeeRecordsOnlyFirstIsAdministrator();
    void noInitialPasswordNoEmployeeRecords();
    void initialPasswordGoesToFirstEmployedToday_data();
    void initialPasswordGoesToFirstEmployedToday();
    void withoutEmployeeTableNothingIsSetUp();
    void lowerCaseColumnsAreFound();
    void missingOptionalTablesAreNoError();
    void olderDatabaseIsUpgraded();
    void runningAgainChangesNothing();
    void stepThatDoesNotAdvanceStopsTheLoop_data();
    void stepThatDoesNotAdvanceStopsTheLoop();
    void unknownVersionRunsNoStep_data();
    void unknownVersionRunsNoStep();
    void copyOfOlderAbsences_data();
    void copyOfOlderAbsences();
    void failingAbsenceRowIsTheOnlyOneMissing();
    void ostersonntag_data();
    void ostersonntag();

private:
    // Shared by all data rows of bareDatabaseReachesCurrentVersion, so the set-up runs once for
    // them; it is created on first use and released in seedRows.
    std::unique_ptr<FixtureDb> m_setUpDb;
    // Built once by prepareCopyDb and then read by every row of copyOfOlderAbsences.
    std::unique_ptr<FixtureDb> m_copyDb;
    // Fills m_copyDb with the older absence rows and runs the updates once; on later calls it
    // returns at once.
    void prepareCopyDb();
};

// Every table of the program with its columns in creation order (set-up columns,
// then those of the version steps), on a database the fixture left bare.
void tst_schema_setup::bareDatabaseReachesCurrentVersion_data()
{
    // Each row pairs a table name with its expected column names, comma-joined in creation order.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("cols");
    QTest::newRow("MitarbeiterQD") << "MitarbeiterQD" << "MitarbeiterID,Kennwort,Rechte,Leistungsindex,Flexzeitkonto";
    QTest::newRow("QD_Anwesenheiten") << "QD_Anwesenheiten"
                                      << "LfdNr,MitarbeiterID,Datum,Von,Bis,Stunden,VonModUser,VonModDatum,BisModUser,"
                                         "BisModDatum,StundenOhnePause,Status,StatusModUser,StatusModDatum,StatusBemerkung";
    QTest::newRow("QD_Arbeiten") << "QD_Arbeiten"
                                 << "LfdNr,MitarbeiterID,Datum,Von,Bis,Zusatz1,Zusatz2,Produktiv,Pause,Stunden,Taetigkeit,"
                                    "VonModUser,VonModDatum,BisModUser,BisModDatum,Status,StatusModUser,StatusModDatum,"
                                    "StatusBemerkung";
    QTest::newRow("QD_Anwesenheiten_Korrektur")
        << "QD_Anwesenheiten_Korrektur"
        << "KorrLfdNr,OrigVon,OrigVonModUser,OrigVonModDatum,OrigBis,OrigBisModUser,OrigBisModDatum,KorrVon,"
           "KorrVonModUser,KorrVonModDatum,KorrBis,KorrBisModUser,KorrBisModDatum,Bemerkung";
    QTest::newRow("QD_Arbeiten_Korrektur")
        << "QD_Arbeiten_Korrektur"
        << "KorrLfdNr,OrigVon,OrigVonModUser,OrigVonModDatum,OrigBis,OrigBisModUser,OrigBisModDatum,OrigTaetigkeit,"
           "OrigZusatz1,OrigZusatz2,KorrVon,KorrVonModUser,KorrVonModDatum,KorrBis,KorrBisModUser,KorrBisModDatum,"
           "KorrTaetigkeit,KorrZusatz1,KorrZusatz2,Bemerkung,KorrOtherModUser,KorrOtherModDatum";
    QTest::newRow("Taetigkeiten") << "Taetigkeiten"
                                  << "Nr,Bezeichnung,Produktiv,Pausenzeit,Zusatz1,Zusatz2,Typ,Zusatz2Pflichtfeld,DisplayNumber";
    QTest::newRow("QD_GruppenAktionenVerbieten") << "QD_GruppenAktionenVerbieten" << "Gruppe,Nr,Verboten";
    QTest::newRow("KorrekturBemerkungen") << "KorrekturBemerkungen" << "BemID,Bem";
    QTest::newRow("Tagesarbeitszeiten") << "Tagesarbeitszeiten"
                                        << "TazID,Bez,AVon,ABis,P1Von,P1Bis,P2Von,P2Bis,P3Von,P3Bis,GVon,GBis,Stunden,"
                                           "FlexzeitKontoStundenIgnorieren";
    QTest::newRow("Wochenarbeitszeiten") << "Wochenarbeitszeiten" << "WazID,Bez,Von,Bis";
    QTest::newRow("Waz_Taz") << "Waz_Taz" << "WazID,Wochentag,TazID";
    QTest::newRow("MitarbeiterWaz") << "MitarbeiterWaz" << "M_ID,WazID,KW,Jahr";
    QTest::newRow("MitarbeiterTaz") << "MitarbeiterTaz" << "M_ID,Datum,TazID";
    QTest::newRow("AusfallzeitenQD") << "AusfallzeitenQD"
                                     << "LfdNr,MitarbeiterID,DatumVon,ZeitVon,DatumBis,ZeitBis,Tage,Stunden,Grund,IsUrlaub,"
                                        "Bezahlt,Flexzeit,FlexzeitStunden,AsID";
    QTest::newRow("QD_Jahresurlaub") << "QD_Jahresurlaub" << "MitarbeiterID,Jahr,Urlaub,ResturlaubVorjahr";
    QTest::newRow("FlexzeitProtokoll") << "FlexzeitProtokoll"
                                       << "MitarbeiterID,Datum,AlterStand,AlteStunden,NeuerKontostand,NeueStunden,"
                                          "SollStunden,IstStunden,AType,ModDatum,ModUser";
    QTest::newRow("QD_AuftragsInfo") << "QD_AuftragsInfo" << "Auftragsnr,Soll,Garantie";
    QTest::newRow("SettingsQD") << "SettingsQD" << "Bez,Type,Value";
    QTest::newRow("VersionQD") << "VersionQD" << "Major,Minor,revision";
    QTest::newRow("Mitarbeiter") << "Mitarbeiter"
                                 << "MitarbeiterID,TeamID,Nachname,Vorname,Login,Von,Bis,Serviceberater,Typ";
    QTest::newRow("AusfallGruende") << "AusfallGruende" << "GrundID,Bez,Farbe,KurzBez,Urlaub,Bezahlt,Flexzeit";
}

void tst_schema_setup::bareDatabaseReachesCurrentVersion()
{
    QFETCH(QString, table);
    QFETCH(QString, cols);
    // Only the first data row builds the database; the rows after it check further tables of the
    // same set-up.
    if (!m_setUpDb)
        m_setUpDb = std::make_unique<FixtureDb>(opts(Fixture::Mode::Bare, true));
    FixtureDb &fx = *m_setUpDb;
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(fx.checkDBUpdatesResult());
    // 1.0.10 is the version this suite expects after every step has run.
    QCOMPARE(modDBUpdates::ReadVersion(), QStringLiteral("1.0.10"));
    QCOMPARE(columns(fx.db(), table).join(QLatin1Char(',')), cols);

    // Every index that SchemaQD declares must exist, no more and no fewer, compared by name in
    // sorted order.
    QStringList expectedIndexes;
    for (const SchemaQD::IndexDef &i : SchemaQD::Indexes())
        expectedIndexes << i.name;
    expectedIndexes.sort();
    QCOMPARE(indexes(fx.db()), expectedIndexes);
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
}

void tst_schema_setup::seedRows()
{
    // Releases the shared database of the previous test before this one builds its own.
    m_setUpDb.reset();
    FixtureDb fx(opts(Fixture::Mode::Bare, true));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    // rows() yields each row as its values joined by '|', with null shown as <null>.
    QCOMPARE(rows(db, "KorrekturBemerkungen"),
             QStringList({"1|Buchung der Geht-Zeit vergessen", "2|Falscher Auftrag gebucht"}));
    // Ordered by Nr. Numbers 7 to 9 are seeded with an empty name, Typ 0 and DisplayNumber equal
    // to Nr.
    QCOMPARE(rows(db, "Taetigkeiten", "Nr"),
             QStringList({"1|Kommt|0|0|<null>|<null>|1|0|1", "2|Geht|0|0|<null>|<null>|4|0|2",
                          "3|Auftragsarbeit|1|0|Auftragsnummer|<null>|2|0|3",
                          "4|Auftrag komplett|1|0|Auftragsnummer|<null>|2|0|4", "5|Pause|0|1|<null>|<null>|2|0|5",
                          "6|Leerlauf|0|0|<null>|<null>|2|0|6", "7||0|0|<null>|<null>|0|0|7",
                          "8||0|0|<null>|<null>|0|0|8", "9||0|0|<null>|<null>|0|0|9"}));
    // Both settings are seeded with Type 1 and Value 0.
    QCOMPARE(rows(db, "SettingsQD"),
             QStringList({"IgnorSollStundenFeiertage|1|0", "Flexzeitkontoausblenden|1|0"}));
    // The version row holds Major, Minor and revision, here 1.0.10.
    QCOMPARE(rows(db, "VersionQD"), QStringList({"1|0|10"}));
    // No reasons in the bare file: the flex-time reason becomes number 1.
    QCOMPARE(rows(db, "AusfallGruende"), QStringList({"1|Flexzeit|16744448|FZ|0|0|1"}));
    // The set-up writes no message when it seeds a bare file.
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
}

void tst_schema_setup::employeeRecordsOnlyFirstIsAdministrator()
{
    // A quote in the password must arrive as typed.
    FixtureDb fx(opts(Fixture::Mode::Demo, true, QStringLiteral("Start'9")));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // Only employee 1 gets the password, with rights 111. Every other record gets a null password
    // and rights 1, and all of them get Leistungsindex 100 and Flexzeitkonto 0.
    QStringList expected = {"1|Start'9|111|100|0"};
    // Ids 2 to 8 are the other demo employees.
    for (int id = 2; id <= 8; ++id)
        expected << QStringLiteral("%1|<null>|1|100|0").arg(id);
    QCOMPARE(rows(fx.db(), "MitarbeiterQD", "MitarbeiterID"), expected);
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
}

void tst_schema_setup::noInitialPasswordNoEmployeeRecords()
{
    // Without an initial password the table is created but stays empty.
    FixtureDb fx(opts(Fixture::Mode::Demo, true));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(fx.db().TableExists("MitarbeiterQD"));
    QCOMPARE(rows(fx.db(), "MitarbeiterQD"), QStringList());
}

void tst_schema_setup::initialPasswordGoesToFirstEmployedToday_data()
{
    // Employees as "id;von;bis" (dates "dd.mm.yyyy" or "dd.mm.yyyy hh:mm", "-" for
    // none); the set-up runs on 05.03.2024.
    QTest::addColumn<QStringList>("mitarbeiter");
    QTest::addColumn<QStringList>("expected");   // MitarbeiterID|Kennwort|Rechte|Leistungsindex|Flexzeitkonto
    // Trace on 05.03.2024: id 1 left in 2019. Id 4 started in 2015 with no end and is the lowest
    // id employed that day, so it gets the password. Id 7 is employed too but gets only a plain
    // record, and id 1 still gets a record.
    QTest::newRow("lowest id has left")
        << QStringList{"1;01.01.2010;31.12.2019", "4;01.01.2015;-", "7;01.04.2020;01.01.2200"}
        << QStringList{"1|<null>|1|100|0", "4|Erst'pw|111|100|0", "7|<null>|1|100|0"};
    // If nobody is employed on the day, no records are written at all, not even for the employees
    // who exist.
    QTest::newRow("nobody employed") << QStringList{"1;01.01.2010;31.12.2019", "2;01.01.2025;-"} << QStringList{};
    QTest::newRow("everybody employed")
        << QStringList{"3;01.01.2010;-", "5;05.03.2024;05.03.2024", "9;01.01.2000;01.01.2200"}
        << QStringList{"3|Erst'pw|111|100|0", "5|<null>|1|100|0", "9|<null>|1|100|0"};
    // A start one day after the set-up date does not count as employed.
    QTest::newRow("a future starter only") << QStringList{"2;06.03.2024;-"} << QStringList{};
    // Only the date matters: a start at 14:00 and an end at 00:00 on 05.03.2024 both include that
    // day, and id 6 is the lower id employed, so it gets the password.
    QTest::newRow("first and last day count whatever the time")
        << QStringList{"6;05.03.2024 14:00;-", "8;01.01.2000;05.03.2024 00:00"}
        << QStringList{"6|Erst'pw|111|100|0", "8|<null>|1|100|0"};
    // An employee without a start date gets a record but never the password.
    QTest::newRow("no start date is not employed")
        << QStringList{"1;-;-", "2;01.01.2020;-"} << QStringList{"1|<null>|1|100|0", "2|Erst'pw|111|100|0"};
}

void tst_schema_setup::initialPasswordGoesToFirstEmployedToday()
{
    QFETCH(QStringList, mitarbeiter);
    QFETCH(QStringList, expected);
    // The fixture leaves the tables bare and without updates, so the employees below exist before
    // the set-up runs.
    FixtureDb fx(opts(Fixture::Mode::Bare, false, QStringLiteral("Erst'pw")));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // "-" becomes a null value; text longer than ten characters carries a time, and anything else
    // is read as a date at midnight.
    auto datum = [](const QString &t) -> QVariant {
        if (t == QLatin1String("-"))
            return QVariant();
        return t.size() > 10 ? QDateTime::fromString(t, QStringLiteral("dd.MM.yyyy HH:mm"))
                             : QDateTime(QDate::fromString(t, QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
    };
    for (const QString &m : mitarbeiter) {
        const QStringList teile = m.split(QLatin1Char(';'));
        // Inserts only the columns the set-up reads for this rule, with a surname of "N" plus the
        // id.
        QVERIFY(fx.db().InsertRow("Mitarbeiter", {{"MitarbeiterID", teile.at(0).toInt()}, {"TeamID", 1},
                                                  {"Nachname", "N" + teile.at(0)},
                                                  {"Von", datum(teile.at(1))}, {"Bis", datum(teile.at(2))}}));
    }
    // Fixes "today" for the set-up so the cases do not depend on the real date.
    modDBUpdates::SetHeuteFunktion([] { return QDate(2024, 3, 5); });
    const bool ok = modDBUpdates::CheckDBUpdates();
    // Reset before QVERIFY, because a failing check returns at once and would leave the fixed date
    // in place for later tests.
    modDBUpdates::SetHeuteFunktion({});
    QVERIFY(ok);
    QCOMPARE(rows(fx.db(), "MitarbeiterQD", "MitarbeiterID"), expected);
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
}

// Columns the scheduling application wrote in another letter case ("typ",
// "kurzbez", "urlaub") count as present: nothing is added twice, no message.
void tst_schema_setup::lowerCaseColumnsAreFound()
{
    FixtureDb fx(opts(Fixture::Mode::Bare, false));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    // The columns are added in lower case before the set-up runs, which would otherwise add Typ,
    // KurzBez and Urlaub itself.
    QVERIFY(db.Execute("alter table Mitarbeiter add typ int"));
    QVERIFY(db.Execute("alter table AusfallGruende add kurzbez varchar(2)"));
    QVERIFY(db.Execute("alter table AusfallGruende add urlaub int"));
    // A row that uses the lower-case columns lets the test confirm below that its values are kept.
    QVERIFY(db.InsertRow("AusfallGruende", {{"GrundID", 1}, {"Bez", "Urlaub"}, {"Farbe", 0}, {"kurzbez", "U"}, {"urlaub", 1}}));
    QVERIFY(modDBUpdates::CheckDBUpdates());
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
    const QStringList mitarbeiter = columns(db, "Mitarbeiter");
    // Exactly one match ignoring case, so the set-up did not add a second column of the same name.
    QCOMPARE(mitarbeiter.filter(QRegularExpression("^typ$", QRegularExpression::CaseInsensitiveOption)).size(), 1);
    const QStringList gruende = columns(db, "AusfallGruende");
    QCOMPARE(gruende.filter(QRegularExpression("^kurzbez$", QRegularExpression::CaseInsensitiveOption)).size(), 1);
    QCOMPARE(gruende.filter(QRegularExpression("^urlaub$", QRegularExpression::CaseInsensitiveOption)).size(), 1);
    // The existing values are kept.
    QCOMPARE(scalar(db, "select kurzbez from AusfallGruende where GrundID=1").toString(), QStringLiteral("U"));
}

void tst_schema_setup::withoutEmployeeTableNothingIsSetUp()
{
    FixtureDb fx(opts(Fixture::Mode::Bare, false));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // Without the employee table the set-up must stop before it creates anything.
    QVERIFY(fx.db().Execute("drop table Mitarbeiter"));
    const QStringList before = tables(fx.db());
    // CheckDBUpdates reports the failure as false but writes no message.
    QVERIFY(!modDBUpdates::CheckDBUpdates());
    QCOMPARE(tables(fx.db()), before);
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
    // No connection is left counted after the early stop.
    QCOMPARE(fx.db().ConnectCount(), 0);
}

void tst_schema_setup::missingOptionalTablesAreNoError()
{
    FixtureDb fx(opts(Fixture::Mode::Demo, false));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // Drops the optional tables, including the old absence table, its reasons and series, and
    // Settings and Version, before the first set-up.
    for (const char *t : {"Ausfallzeiten", "AusfallGruende", "AusfallSerien", "Annehmer", "Arbeiten", "DMSKX_Auftraege",
                          "Settings", "Version"})
        QVERIFY(fx.db().Execute(QStringLiteral("drop table ") + QLatin1String(t)));
    // Even without these tables the set-up and all steps run and reach 1.0.10 without a message.
    QVERIFY(modDBUpdates::CheckDBUpdates());
    QCOMPARE(modDBUpdates::ReadVersion(), QStringLiteral("1.0.10"));
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
}

// A database left at 1.0.5 by an older program, with bookings, reaches 1.0.10; step
// 1.0.7 derives the pause flags and computes the hours without pauses.
void tst_schema_setup::olderDatabaseIsUpgraded()
{
    FixtureDb fx(opts(Fixture::Mode::Demo, false));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    // Runs the steps only up to 1.0.5, so the columns and table that later steps add are missing,
    // as the checks below confirm.
    QVERIFY(modDBUpdates::CheckDBUpdatesUpTo("1.0.5"));
    QCOMPARE(modDBUpdates::ReadVersion(), QStringLiteral("1.0.5"));
    QVERIFY(!db.ColumnExists("Mitarbeiter", "Typ"));
    QVERIFY(!db.ColumnExists("QD_Anwesenheiten", "StundenOhnePause"));
    QVERIFY(!db.ColumnExists("AusfallzeitenQD", "AsID"));
    QVERIFY(!db.TableExists("FlexzeitProtokoll"));

    // Every time is on 05.03.2024, the same day as the shift date.
    auto dt = [](int h, int m) { return QDateTime(QDate(2024, 3, 5), QTime(h, m)); };
    const QDateTime tag(QDate(2024, 3, 5), QTime(0, 0));
    // Inserts an attendance row, with Von and Bis as given; a null Bis is an open shift.
    auto anw = [&](int lfd, int ma, QVariant von, QVariant bis, QVariant std) {
        QVERIFY(db.InsertRow("QD_Anwesenheiten", {{"LfdNr", lfd}, {"MitarbeiterID", ma}, {"Datum", tag},
                                                  {"Von", von}, {"Bis", bis}, {"Stunden", std}}));
    };
    // Inserts a work booking with its pause flag and status; status 9 is a cancelled row.
    auto arb = [&](int lfd, int ma, const char *taet, int pause, QDateTime von, QVariant bis, int status) {
        QVERIFY(db.InsertRow("QD_Arbeiten", {{"LfdNr", lfd}, {"MitarbeiterID", ma}, {"Datum", tag}, {"Von", von},
                                             {"Bis", bis}, {"Taetigkeit", taet}, {"Pause", pause},
                                             {"Status", status}}));
    };
    // Shift 8:00 to 17:00 is 9 h, so Stunden becomes 9.0. The pause bookings below reduce it by
    // 0.75 h to 8.25.
    anw(1, 4, dt(8, 0), dt(17, 0), 8.9);                       // pauses inside
    // 8:00 to 16:00 is 8 h. The stored Stunden of 7.5 is kept, and StundenOhnePause becomes 8.0
    // because the only pause is still open.
    anw(2, 5, dt(8, 0), dt(16, 0), 7.5);                       // no pause inside: Stunden stays
    // Six minutes is 0.1 h. StundenOhnePause ends up equal to Stunden.
    anw(3, 6, dt(8, 0), dt(8, 6), 0.1);                        // too short to compute
    // An open shift keeps StundenOhnePause null.
    anw(4, 7, dt(8, 0), QVariant(), QVariant());               // open
    arb(1, 4, "Pause", 1, dt(12, 0), dt(12, 30), 0);
    arb(2, 4, "Pause", 0, dt(15, 0), dt(15, 15), 9);            // cancelled, flag wrong: still counts
    arb(3, 4, "Pause", 1, dt(7, 30), dt(8, 15), 0);            // begins before the shift
    arb(4, 4, "Auftragsarbeit", 1, dt(9, 0), dt(10, 0), 0);    // no pause, flag wrong
    arb(5, 5, "Pause", 1, dt(16, 30), QVariant(), 0);          // open: does not count

    // The remaining steps from 1.0.6 on run on the old rows.
    QVERIFY(modDBUpdates::CheckDBUpdates());
    QCOMPARE(modDBUpdates::ReadVersion(), QStringLiteral("1.0.10"));
    // The step changes the bookings but neither adds nor removes any.
    QCOMPARE(rows(db, "QD_Arbeiten").size(), 5);
    // The pause flag is derived from the activity: the "Pause" row stored with 0 becomes 1.
    QCOMPARE(scalar(db, "select Pause from QD_Arbeiten where LfdNr=2").toInt(), 1);
    // The order row stored with pause flag 1 becomes 0.
    QCOMPARE(scalar(db, "select Pause from QD_Arbeiten where LfdNr=4").toInt(), 0);

    auto hours = [&](int lfd, const char *col) {
        return scalar(db, QStringLiteral("select %1 from QD_Anwesenheiten where LfdNr=?").arg(QLatin1String(col)), {lfd});
    };
    QCOMPARE(hours(1, "Stunden").toDouble(), 9.0);
    QCOMPARE(hours(1, "StundenOhnePause").toDouble(), 8.25);
    QCOMPARE(hours(2, "Stunden").toDouble(), 7.5);
    QCOMPARE(hours(2, "StundenOhnePause").toDouble(), 8.0);
    QVERIFY(qFuzzyCompare(hours(3, "StundenOhnePause").toDouble(), hours(3, "Stunden").toDouble()));
    QVERIFY(hours(4, "StundenOhnePause").isNull());
    // Field 11 of the '|' row is Status, the twelfth column, which the step fills with 0.
    QCOMPARE(rows(db, "QD_Anwesenheiten", "LfdNr").first().section('|', 11, 11), QStringLiteral("0"));   // Status

    // The added Typ column is set to 0 for all eight demo employees.
    QCOMPARE(scalar(db, "select count(*) from Mitarbeiter where Typ=0").toInt(), 8);
    QVERIFY(db.ColumnExists("AusfallzeitenQD", "AsID"));
    QVERIFY(db.TableExists("FlexzeitProtokoll"));
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
}

// Set-up and steps run a second time (also every step again, from 1.0.1) keep what
// the program wrote in between and add nothing.
void tst_schema_setup::runningAgainChangesNothing()
{
    // Full set-up with updates. The statements below then change values the way the program would
    // between runs.
    FixtureDb fx(opts(Fixture::Mode::Demo, true, QStringLiteral("erst")));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    QVERIFY(db.Execute("update Taetigkeiten set DisplayNumber=9, Zusatz2Pflichtfeld=1 where Nr=1"));
    QVERIFY(db.Execute("update AusfallGruende set Bezahlt=0, Flexzeit=2 where GrundID=2"));
    QVERIFY(db.Execute("update Mitarbeiter set Typ=2 where MitarbeiterID=3"));
    QVERIFY(db.Execute("update MitarbeiterQD set Flexzeitkonto=5.5 where MitarbeiterID=4"));
    QVERIFY(db.Execute("update SettingsQD set [Value]='1' where Bez='Flexzeitkontoausblenden'"));
    QVERIFY(db.Execute("update AusfallzeitenQD set Flexzeit=1, FlexzeitStunden=8, Bezahlt=0, AsID=3 where LfdNr=1"));
    QVERIFY(db.InsertRow("QD_Anwesenheiten", {{"LfdNr", 1}, {"MitarbeiterID", 4},
                                              {"Datum", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
                                              {"Von", QDateTime(QDate(2024, 3, 5), QTime(8, 0))},
                                              {"Bis", QDateTime(QDate(2024, 3, 5), QTime(16, 0))},
                                              {"Stunden", 8}, {"StundenOhnePause", 7}, {"Status", 9}}));
    // Snapshot of the whole database; both later runs must leave it exactly as it is.
    const QStringList before = dump(db);

    // A second run with the version already at 1.0.10 runs no step and changes nothing.
    QVERIFY(modDBUpdates::CheckDBUpdates());
    QCOMPARE(dump(db), before);

    // Revision 1 makes the version read 1.0.1. Every step from there runs again and must keep the
    // values written above and put the version back to 1.0.10.
    QVERIFY(db.Execute("update VersionQD set Revision=1"));
    QVERIFY(modDBUpdates::CheckDBUpdates());
    QCOMPARE(dump(db), before);
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
}

void tst_schema_setup::stepThatDoesNotAdvanceStopsTheLoop_data()
{
    // SQL run after the database reaches 1.0.5.
    QTest::addColumn<QStringList>("prepare");
    // Text the first message must contain.
    QTest::addColumn<QString>("firstMessage");
    // Number of messages expected.
    QTest::addColumn<int>("messageCount");
    // Version read after the stop.
    QTest::addColumn<QString>("versionAfter");
    // Version that the final message names.
    QTest::addColumn<QString>("stoppedAt");
    // The failed revision statement, then the stop.
    QTest::newRow("revision not written")
        << QStringList{"create trigger VersionFest before update on VersionQD "
                       "begin select raise(abort, 'Version gesperrt'); end"}
        << "Version gesperrt" << 2 << "1.0.5" << "1.0.5";
    // Create and insert fail, step 1.0.2 cannot write its revision; at the next
    // pass create and insert fail again, then the stop.
    QTest::newRow("version table cannot be created")
        << QStringList{"drop table VersionQD", "create index VersionQD on Team(TeamID)"} << "VersionQD" << 6 << ""
        << "1.0.1";
}

void tst_schema_setup::stepThatDoesNotAdvanceStopsTheLoop()
{
    QFETCH(QStringList, prepare);
    QFETCH(QString, firstMessage);
    QFETCH(int, messageCount);
    QFETCH(QString, versionAfter);
    QFETCH(QString, stoppedAt);
    FixtureDb fx(opts(Fixture::Mode::Bare, false));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // Brings the database to a known 1.0.5 before the prepared statements break it.
    QVERIFY(modDBUpdates::CheckDBUpdatesUpTo("1.0.5"));
    for (const QString &sql : prepare)
        QVERIFY(fx.db().Execute(sql));
    // When a step leaves the version where it was, the loop stops and CheckDBUpdates returns false
    // instead of running the same step forever.
    QVERIFY(!modDBUpdates::CheckDBUpdates());
    QCOMPARE(modDBUpdates::ReadVersion(), versionAfter);
    const QStringList msgs = fx.messages();
    QCOMPARE(msgs.size(), messageCount);
    QVERIFY2(msgs.first().contains(firstMessage), qPrintable(msgs.first()));
    // The final message always names the version at which the loop stopped.
    QCOMPARE(msgs.last(), QStringLiteral("Fehler -2147467259 - Das Datenbank-Update von Version %1 konnte "
                                         "nicht abgeschlossen werden.")
                              .arg(stoppedAt));
    // The stop leaves no connection counted.
    QCOMPARE(fx.db().ConnectCount(), 0);
}

void tst_schema_setup::unknownVersionRunsNoStep_data()
{
    QTest::addColumn<QString>("prepare");
    // Versions for which no step is defined: one newer than the program, no version row, and a
    // null revision.
    QTest::newRow("2.0.1") << "update VersionQD set Major=2, Minor=0, Revision=1";
    QTest::newRow("no row") << "delete * from VersionQD";
    QTest::newRow("null revision") << "update VersionQD set Revision=Null";
}

void tst_schema_setup::unknownVersionRunsNoStep()
{
    QFETCH(QString, prepare);
    FixtureDb fx(opts(Fixture::Mode::Bare, false));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // Stops at 1.0.3, so later steps would still have tables to add if any step ran.
    QVERIFY(modDBUpdates::CheckDBUpdatesUpTo("1.0.3"));
    QVERIFY(fx.db().Execute(prepare));
    // Snapshot taken after the version was changed, so only the set-up's own additions can differ.
    const QStringList before = dump(fx.db());
    // An unknown version is no error: CheckDBUpdates still returns true.
    QVERIFY(modDBUpdates::CheckDBUpdates());
    // Only the column that no step provides is added.
    QStringList after = dump(fx.db());
    // AsID is added by the set-up itself even though no step ran.
    QVERIFY(fx.db().ColumnExists("AusfallzeitenQD", "AsID"));
    QCOMPARE(after.size(), before.size());
    // The tables of later steps are absent, which shows that no step ran.
    QVERIFY(!fx.db().TableExists("QD_AuftragsInfo"));
    QVERIFY(!fx.db().TableExists("FlexzeitProtokoll"));
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
}

// One database holds every case of the older absence table; each row checks one copy.
void tst_schema_setup::prepareCopyDb()
{
    // Every data row calls this; only the first call builds the database.
    if (m_copyDb)
        return;
    m_copyDb = std::make_unique<FixtureDb>(opts(Fixture::Mode::Bare, false));
    QVERIFY2(m_copyDb->ok(), qPrintable(m_copyDb->error()));
    clsData &db = m_copyDb->db();
    // All copied absences belong to employee 1, who must exist in Mitarbeiter.
    QVERIFY(db.InsertRow("Mitarbeiter", {{"MitarbeiterID", 1}, {"TeamID", 1}, {"Nachname", "A"}}));
    // A holiday table for the copy. Karfreitag and Ostermontag are defined relative to Easter, 1
    // May is disabled with FT_Enable 0, and 3 October is enabled.
    QVERIFY(db.Execute("create table Feiertage (FT_ID int, FT_Type int, FT_Bez varchar(50) null, "
                       "FT_Def varchar(5) null, FT_Enable int)"));
    QVERIFY(db.Execute("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) select 2, 0, 'Karfreitag', 'O-2', 1"));
    QVERIFY(db.Execute("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) select 3, 0, 'Ostermontag', 'O+1', 1"));
    QVERIFY(db.Execute("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) select 11, 1, '1. Mai', '1.5', 0"));
    QVERIFY(db.Execute("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) select 13, 1, 'Einheit', '3.10', 1"));
    // Each call adds one row to the older absence table. The copies receive LfdNr 1 to 12 in
    // insertion order, and the data rows look them up by those numbers.
    auto alt = [&](QDate von, QDate bis, double std, const char *grund) {
        QVERIFY(db.InsertRow("Ausfallzeiten", {{"MitarbeiterID", 1}, {"AusfallVon", QDateTime(von, QTime(0, 0))},
                                               {"AusfallBis", QDateTime(bis, QTime(0, 0))}, {"Stunden", std},
                                               {"Grund", grund}}));
    };
    alt({2024, 3, 8}, {2024, 3, 11}, 0, "Urlaub");           // 1 Fri -> Mon
    alt({2024, 3, 11}, {2024, 3, 15}, 0, "Urlaub Vorjahr");   // 2 Mon -> Fri
    alt({2024, 3, 13}, {2024, 3, 13}, 0, "urlaub");           // 3 one day
    alt({2024, 3, 15}, {2024, 3, 11}, 0, "Krankheit");        // 4 end before begin
    alt({2024, 3, 28}, {2024, 4, 2}, 0, "Urlaub");            // 5 over Easter: Thu..Tue
    alt({2024, 4, 30}, {2024, 5, 2}, 0, "Urlaub");            // 6 1 May disabled
    alt({2023, 10, 2}, {2023, 10, 4}, 0, "Urlaub");           // 7 another year: 3 Oct
    alt({2024, 3, 6}, {2024, 3, 6}, 4, "Schule");             // 8 four hours
    alt({2024, 3, 7}, {2024, 3, 7}, 6, "Schule");             // 9 six hours
    alt({2024, 3, 18}, {2024, 3, 18}, 0, "Jahresurlaub");     // 10
    alt({2024, 3, 19}, {2024, 3, 19}, 0, "SONDERURLAUB");     // 11
    QVERIFY(db.InsertRow("Ausfallzeiten", {{"MitarbeiterID", 1}, {"AusfallVon", QDateTime(QDate(2024, 3, 20), QTime(0, 0))},
                                           {"AusfallBis", QDateTime(QDate(2024, 3, 20), QTime(0, 0))},
                                           {"Stunden", 0}, {"Grund", QVariant()}}));   // 12 no reason
    // The set-up copies Ausfallzeiten into AusfallzeitenQD in this run.
    QVERIFY(modDBUpdates::CheckDBUpdates());
    QVERIFY2(m_copyDb->messages().isEmpty(), qPrintable(joinedMessages(*m_copyDb)));
}

void tst_schema_setup::copyOfOlderAbsences_data()
{
    QTest::addColumn<int>("lfdNr");
    // The expected copy as '|'-joined fields. The column comment lists the fields.
    QTest::addColumn<QString>("expected");   // DatumVon|ZeitVon|DatumBis|ZeitBis|Tage|Stunden|Grund|IsUrlaub
    const QString n = QStringLiteral("<null>");
    // Friday 08.03. to Monday 11.03.2024 covers two weekdays, so Tage is 2.
    QTest::newRow("Fri to Mon") << 1 << "2024-03-08|<null>|2024-03-11|<null>|2|0|Urlaub|1";
    // Monday to Friday gives five weekdays.
    QTest::newRow("Mon to Fri") << 2 << "2024-03-11|<null>|2024-03-15|<null>|5|0|Urlaub Vorjahr|1";
    // Vacation in any letter case counts, as the reasons' own flag is set by like '%Urlaub%'.
    QTest::newRow("one day, lower-case reason") << 3 << "2024-03-13|<null>|2024-03-13|<null>|1|0|urlaub|1";
    QTest::newRow("Jahresurlaub") << 10 << "2024-03-18|<null>|2024-03-18|<null>|1|0|Jahresurlaub|1";
    QTest::newRow("SONDERURLAUB") << 11 << "2024-03-19|<null>|2024-03-19|<null>|1|0|SONDERURLAUB|1";
    // A null reason is copied as empty text and is not vacation.
    QTest::newRow("no reason") << 12 << "2024-03-20|<null>|2024-03-20|<null>|1|0||0";
    // An end before the begin is stored as given and counts as one day.
    QTest::newRow("end before begin") << 4 << "2024-03-15|<null>|2024-03-11|<null>|1|0|Krankheit|0";
    // Thursday 28.03. to Tuesday 02.04.2024 has four weekdays. Karfreitag 29.03. and Ostermontag
    // 01.04. are holidays, so Tage is 2.
    QTest::newRow("Easter holidays") << 5 << "2024-03-28|<null>|2024-04-02|<null>|2|0|Urlaub|1";
    // 30.04. to 02.05.2024 has three weekdays. 1 May is disabled, so all three count.
    QTest::newRow("disabled holiday counts") << 6 << "2024-04-30|<null>|2024-05-02|<null>|3|0|Urlaub|1";
    // 02.10. to 04.10.2023 has three weekdays, minus the enabled 3 October, so Tage is 2.
    QTest::newRow("holiday of another year") << 7 << "2023-10-02|<null>|2023-10-04|<null>|2|0|Urlaub|1";
    // Rows with hours get clock times from 08:00 on, ending at 08:00 plus the hours. Four hours
    // give 08:00 to 12:00 and Tage 0.5.
    QTest::newRow("four hours") << 8 << "2024-03-06|08:00|2024-03-06|12:00|0.5|4|Schule|0";
    // Six hours give 08:00 to 14:00 and Tage 1.
    QTest::newRow("six hours") << 9 << "2024-03-07|08:00|2024-03-07|14:00|1|6|Schule|0";
}

void tst_schema_setup::copyOfOlderAbsences()
{
    QFETCH(int, lfdNr);
    QFETCH(QString, expected);
    prepareCopyDb();
    Recordset rs;
    // LfdNr in the copy follows the insertion order in prepareCopyDb.
    QVERIFY(m_copyDb->db().GetQueryRecordset("select * from AusfallzeitenQD where LfdNr=?", {lfdNr}, rs));
    QVERIFY(!rs.eof());
    // Formats a date column as yyyy-MM-dd, or <null>.
    auto d = [&](const char *f) {
        return rs.isNull(f) ? QStringLiteral("<null>") : rs.value(f).toDateTime().toString("yyyy-MM-dd");
    };
    // A time column must carry the date 1899-12-30 and is shown as HH:mm. Any other date is shown
    // with its full value so the comparison fails visibly.
    auto t = [&](const char *f) {
        if (rs.isNull(f))
            return QStringLiteral("<null>");
        const QDateTime v = rs.value(f).toDateTime();
        return v.date() == QDate(1899, 12, 30) ? v.toString("HH:mm") : QStringLiteral("wrong date ") + v.toString();
    };
    const QString got = QStringList({d("DatumVon"), t("ZeitVon"), d("DatumBis"), t("ZeitBis"),
                                     QString::number(rs.value("Tage").toDouble()),
                                     QString::number(rs.value("Stunden").toDouble()), rs.value("Grund").toString(),
                                     rs.value("IsUrlaub").toString()})
                            .join('|');
    QCOMPARE(got, expected);
    QCOMPARE(rs.value("MitarbeiterID").toInt(), 1);
    // Every copied row is paid and not flex time.
    QCOMPARE(rs.value("Bezahlt").toInt(), 1);
    QCOMPARE(rs.value("Flexzeit").toInt(), 0);
    QCOMPARE(rs.value("FlexzeitStunden").toDouble(), 0.0);
}

// The copy runs in one transaction for speed; a row that cannot be stored must not
// take the other rows with it.
void tst_schema_setup::failingAbsenceRowIsTheOnlyOneMissing()
{
    FixtureDb fx(opts(Fixture::Mode::Bare, false));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    // Creates the target table before the set-up, so the trigger can be attached to it; the
    // trigger refuses every row for employee 2.
    QVERIFY(db.Execute(SchemaQD::TableDefinition("AusfallzeitenQD")));
    QVERIFY(db.Execute("create trigger KeinZweiter before insert on AusfallzeitenQD when new.MitarbeiterID=2 "
                       "begin select raise(abort, 'abgelehnt'); end"));
    // Only employee 1 exists in Mitarbeiter; the copy of employee 3's row below shows the copy
    // does not depend on that.
    QVERIFY(db.InsertRow("Mitarbeiter", {{"MitarbeiterID", 1}}));
    for (int ma = 1; ma <= 3; ++ma)
        QVERIFY(db.InsertRow("Ausfallzeiten", {{"MitarbeiterID", ma},
                                               {"AusfallVon", QDateTime(QDate(2024, 3, 4), QTime(0, 0))},
                                               {"AusfallBis", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
                                               {"Stunden", 0}, {"Grund", "Urlaub"}}));
    // The set-up still succeeds although one insert of the copy fails.
    QVERIFY(modDBUpdates::CheckDBUpdates());
    QCOMPARE(rows(db, "AusfallzeitenQD", "LfdNr").size(), 2);
    // 1 + 3 = 4, so only employee 2's row is missing.
    QCOMPARE(scalar(db, "select sum(MitarbeiterID) from AusfallzeitenQD").toInt(), 4);
    // A row that cannot be copied is not reported.
    QVERIFY2(fx.messages().isEmpty(), qPrintable(joinedMessages(fx)));
}

void tst_schema_setup::ostersonntag_data()
{
    QTest::addColumn<int>("jahr");
    QTest::addColumn<QDate>("expected");
    // Each row gives a year and its Easter Sunday.
    QTest::newRow("2008") << 2008 << QDate(2008, 3, 23);
    QTest::newRow("2019") << 2019 << QDate(2019, 4, 21);
    QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
    QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
    // The row names give the date a plain calculation yields and the date the rule moves it to;
    // the expected value is the moved one.
    QTest::newRow("1981 (26 -> 19 April)") << 1981 << QDate(1981, 4, 19);
    QTest::newRow("1954 (25 -> 18 April)") << 1954 << QDate(1954, 4, 18);
}

void tst_schema_setup::ostersonntag()
{
    QFETCH(int, jahr);
    QFETCH(QDate, expected);
    // GetOstersonntag returns Easter Sunday of the given year as a QDate.
    QCOMPARE(modDBUpdates::GetOstersonntag(jahr), expected);
}

QTEST_GUILESS_MAIN(tst_schema_setup)
#include "tst_schema_setup.moc"
