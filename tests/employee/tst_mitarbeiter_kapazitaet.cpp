// Capacity, presence, day plans and shift position of the employee object on a
// fixture database with teams, day models, roster entries and absences.

#include "FixtureDb.h"
#include "MitarbeiterTestdaten.h"
#include "clsAusfallzeiten.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"

#include <QtTest>
#include <memory>

using namespace Testdaten;

namespace {

const QDate D(2025, 3, 12);          // a Wednesday
const QDate Feiertag(2025, 5, 1);    // "1. Mai"

// Employee ids 1 to 12 in insertion order, from Adler = 1 to Lang = 12.
enum {
    Adler = 1, Bauer, Christ, Dorn, Eck, Fink, Gans, Horn, Igel, Jung, Kern, Lang
};
// Day-model ids 1 to 5 as created in initTestCase; Nacht runs from 22:00 to 06:00 and Bis0 from
// 16:00 to 00:00.
enum { Frueh = 1, Spaet, OhneStunden, Nacht, Bis0 };

} // namespace

class tst_mitarbeiter_kapazitaet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void kapazitaet_data();
    void kapazitaet();
    void anwesenheit_data();
    void anwesenheit();
    void tagesplanText();
    void checkSchicht_data();
    void checkSchicht();
    void tagesplanCache();
    void teamByLogin_data();
    void teamByLogin();

private:
    // Built once in initTestCase and shared by all test functions; m_ma holds a pointer to m_az,
    // and both use the fixture's database.
    std::unique_ptr<FixtureDb> m_fx;
    std::unique_ptr<clsAusfallzeiten> m_az;
    std::unique_ptr<clsMitarbeiter> m_ma;
};

// A Bare fixture gets all its rows here: three teams with team 3 deleted, twelve employees, five
// day models, roster rows for D and three other days, and five absences.
void tst_mitarbeiter_kapazitaet::initTestCase()
{
    m_fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
    QVERIFY2(m_fx->ok(), qPrintable(m_fx->error()));
    clsData &db = m_fx->db();

    QVERIFY(Team(db, 1, QStringLiteral("Mechanik")));
    QVERIFY(Team(db, 2, QStringLiteral("Karosserie")));
    QVERIFY(Team(db, 3, QStringLiteral("Alt"), 1));

    const QDateTime seit = Tag(QDate(2020, 1, 1));
    const QDateTime offen = OffenesEnde();
    // id, team, names, employment, Typ (program), Serviceberater (scheduling flag), login
    QVERIFY(Mitarbeiter(db, Adler, 1, "Adler", "Anna", seit, offen, 0, "0", "aadler"));
    QVERIFY(Mitarbeiter(db, Bauer, 1, "Bauer", "Bernd", seit, offen, 1, "0", "bbauer"));
    QVERIFY(Mitarbeiter(db, Christ, 1, "Christ", "Carla", seit, offen, 0, "1"));
    QVERIFY(Mitarbeiter(db, Dorn, 1, "Dorn", "Dieter", seit, offen, 0, "0"));
    QVERIFY(Mitarbeiter(db, Eck, 2, "Eck", "Emil", seit, offen, QVariant(), QVariant(), "eeck"));
    // Fink starts at midnight of D, Gans leaves at 23:59:59 of D and Horn at midnight of D; the
    // capacity rows show which of them count.
    QVERIFY(Mitarbeiter(db, Fink, 2, "Fink", "Frida", Tag(D), offen));
    QVERIFY(Mitarbeiter(db, Gans, 2, "Gans", "Gero", seit, Tag(D, QTime(23, 59, 59))));
    QVERIFY(Mitarbeiter(db, Horn, 2, "Horn", "Hans", seit, Tag(D)));
    QVERIFY(Mitarbeiter(db, Igel, 3, "Igel", "Ida", seit, offen, 0, "0", "iigel"));
    QVERIFY(Mitarbeiter(db, Jung, 1, "Jung", "Jan", seit, offen));
    QVERIFY(Mitarbeiter(db, Kern, 1, "Kern", "Kai", seit, offen));
    QVERIFY(Mitarbeiter(db, Lang, 1, "Lang", "Lea", seit, offen));

    QVERIFY(Tagesmodell(db, Frueh, QStringLiteral("Früh"), Uhr(7, 0), Uhr(16, 0), Uhr(12, 0), Uhr(12, 30), 8.0));
    QVERIFY(Tagesmodell(db, Spaet, QStringLiteral("Spät"), Uhr(10, 0), Uhr(18, 0), QVariant(), QVariant(), 7.5));
    QVERIFY(Tagesmodell(db, OhneStunden, QStringLiteral("Offen"), Uhr(8, 0), Uhr(12, 0), QVariant(), QVariant(),
                        QVariant()));
    QVERIFY(Tagesmodell(db, Nacht, QStringLiteral("Nacht"), Uhr(22, 0), Uhr(6, 0), QVariant(), QVariant(), 8.0));
    QVERIFY(Tagesmodell(db, Bis0, QStringLiteral("Bis Mitternacht"), Uhr(16, 0), Uhr(0, 0), QVariant(), QVariant(),
                        8.0));

    for (int id : {Adler, Bauer, Christ, Dorn, Fink, Gans, Horn, Igel})
        QVERIFY(Plan(db, id, D, Frueh));
    QVERIFY(Plan(db, Eck, D, Spaet));
    QVERIFY(Plan(db, Jung, D, OhneStunden));
    QVERIFY(Plan(db, Lang, D, 99));                  // day model deleted
    QVERIFY(Plan(db, Adler, D.addDays(1), Nacht));
    QVERIFY(Plan(db, Adler, D.addDays(2), Bis0));
    QVERIFY(Plan(db, Adler, Feiertag, Frueh));
    QVERIFY(Plan(db, Kern, Feiertag, Frueh));

    QVERIFY(Ausfall(db, Dorn, QDate(2025, 3, 10), QDate(2025, 3, 14), 0, QStringLiteral("Urlaub")));
    QVERIFY(Ausfall(db, Eck, D, D, 3.5, QStringLiteral("Arzt")));
    QVERIFY(Ausfall(db, Kern, D, D, 0, QStringLiteral("Krankheit")));   // no day plan on D
    QVERIFY(Ausfall(db, Christ, D, D, 2, QStringLiteral("Schule")));    // flagged service adviser
    QVERIFY(Ausfall(db, Kern, Feiertag, Feiertag, 10, QStringLiteral("Kur")));   // more than planned

    // 1 May is a holiday of the calendar; capacity and presence still follow the roster.
    clsFeiertage feiertage(db, *m_fx->dbUpdates());
    QCOMPARE(feiertage.IsFeiertag(Feiertag), QStringLiteral("1. Mai"));

    m_az = std::make_unique<clsAusfallzeiten>(db, *m_fx->dbUpdates());
    m_ma = std::make_unique<clsMitarbeiter>(db, *m_fx->dbUpdates(), m_az.get());
    // Today is fixed to D, so the results do not depend on the day of the run.
    m_ma->SetHeute([] { return D; });
    QVERIFY2(m_fx->messages().isEmpty(), qPrintable(m_fx->messages().join('\n')));
}

void tst_mitarbeiter_kapazitaet::cleanupTestCase()
{
    // Released in reverse order of creation: the employee object goes before the absence object it
    // points to, and both go before the fixture.
    m_ma.reset();
    m_az.reset();
    m_fx.reset();
}

void tst_mitarbeiter_kapazitaet::cleanup()
{
    // After each test, checks that no messages were produced; takeMessages empties the list, so
    // one failure is not reported again by the next test.
    QVERIFY2(m_fx->messages().isEmpty(), qPrintable(m_fx->takeMessages().join('\n')));
}

// A teamID of 0 selects all teams and a mitarbeiterID of 0 all employees; ignoreSB lifts the type
// rule and ignoreAusfall skips absences.
void tst_mitarbeiter_kapazitaet::kapazitaet_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<int>("teamID");
    QTest::addColumn<int>("mitarbeiterID");
    QTest::addColumn<bool>("ignoreAusfall");
    QTest::addColumn<bool>("ignoreSB");
    QTest::addColumn<double>("stunden");

    // All teams not deleted: Adler 8, Bauer (type 1) 0, Christ 8 less 2 absent, Dorn 8
    // less a whole day, Eck 7.5 - 3.5, Gans 8 (leaves at 23:59:59); Fink starts and
    // Horn ends at midnight of D; Jung's model has no hours, Kern no plan, Lang a
    // deleted model; Igel's team is deleted.
    QTest::newRow("alle Teams") << D << 0 << 0 << false << false << 26.0;
    // ignoreSB adds Bauer's 8: 26 + 8 = 34.
    QTest::newRow("alle, Typ 1 mitgezählt") << D << 0 << 0 << false << true << 34.0;
    // ignoreAusfall restores Christ's 2, Dorn's 8 and Eck's 3.5: 26 + 13.5 = 39.5.
    QTest::newRow("alle, ohne Ausfall") << D << 0 << 0 << true << false << 39.5;
    // Adler 8 + Christ 6 + Dorn 0, while Jung, Kern and Lang add nothing.
    QTest::newRow("Team 1") << D << 1 << 0 << false << false << 14.0;
    // Eck 4 + Gans 8, while Fink and Horn add nothing.
    QTest::newRow("Team 2") << D << 2 << 0 << false << false << 12.0;
    // Asked for by id, the deleted team 3 still counts Igel's 8.
    QTest::newRow("gelöschtes Team per ID") << D << 3 << 0 << false << false << 8.0;
    // An employee id overrides the team, so Igel's 8 counts even though team 2 is passed.
    QTest::newRow("Mitarbeiter schlägt Team") << D << 2 << int(Igel) << false << false << 8.0;
    QTest::newRow("Typ 1 zählt 0") << D << 0 << int(Bauer) << false << false << 0.0;
    QTest::newRow("Typ 1 mit Kennzeichen ignoriert") << D << 0 << int(Bauer) << false << true << 8.0;
    QTest::newRow("SB-Kennzeichen zählt voll") << D << 0 << int(Christ) << true << false << 8.0;
    QTest::newRow("ganzer Tag abwesend") << D << 0 << int(Dorn) << false << false << 0.0;
    QTest::newRow("Stunden abwesend") << D << 0 << int(Eck) << false << false << 4.0;
    QTest::newRow("Von um Mitternacht") << D << 0 << int(Fink) << false << false << 0.0;
    QTest::newRow("Bis 23:59:59") << D << 0 << int(Gans) << false << false << 8.0;
    QTest::newRow("Bis um Mitternacht") << D << 0 << int(Horn) << false << false << 0.0;
    QTest::newRow("Modell ohne Stunden") << D << 0 << int(Jung) << false << false << 0.0;
    QTest::newRow("Ausfall ohne Plan") << D << 0 << int(Kern) << false << false << 0.0;
    QTest::newRow("Modell gelöscht") << D << 0 << int(Lang) << false << false << 0.0;
    // The roster decides: a holiday with a day plan counts its hours.
    QTest::newRow("Feiertag mit Plan") << Feiertag << 0 << int(Adler) << false << false << 8.0;
    // Kern's 10 absent hours exceed the 8 planned, and the capacity stays at 0 rather than going
    // below it.
    QTest::newRow("Feiertag, Ausfall über Plan") << Feiertag << 0 << int(Kern) << false << false << 0.0;
    // No roster rows exist on that day, so the team total is 0.
    QTest::newRow("Tag ohne Pläne") << QDate(2025, 3, 20) << 1 << 0 << false << false << 0.0;
}

// The connection is opened only around the call. Results are compared as Currency raw values, so
// the expected double goes through the same conversion as the result; an empty optional fails
// has_value.
void tst_mitarbeiter_kapazitaet::kapazitaet()
{
    QFETCH(QDate, datum);
    QFETCH(int, teamID);
    QFETCH(int, mitarbeiterID);
    QFETCH(bool, ignoreAusfall);
    QFETCH(bool, ignoreSB);
    QFETCH(double, stunden);

    QVERIFY(m_fx->db().Connect());
    const std::optional<Currency> kapa = m_ma->GetKapagesamt(teamID, datum, mitarbeiterID, ignoreAusfall, ignoreSB);
    m_fx->db().Disconnect();
    QVERIFY(kapa.has_value());
    QCOMPARE(kapa->raw(), Currency::fromDouble(stunden).raw());
}

void tst_mitarbeiter_kapazitaet::anwesenheit_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<int>("mitarbeiterID");
    QTest::addColumn<double>("stunden");
    QTest::addColumn<QString>("grund");
    QTest::addColumn<double>("ausfall");

    QTest::newRow("geplant") << D << int(Adler) << 8.0 << "" << 0.0;
    // Presence reads the scheduling flag, not the program's type.
    QTest::newRow("Typ 1 ohne SB-Kennzeichen") << D << int(Bauer) << 8.0 << "" << 0.0;
    // Christ's scheduling flag is 1, so presence is 0 while the 2 absent hours are still reported.
    QTest::newRow("SB-Kennzeichen 1") << D << int(Christ) << 0.0 << "Schule" << 2.0;
    // A whole-day absence reports the planned 8 as absent hours.
    QTest::newRow("ganzer Tag abwesend") << D << int(Dorn) << 0.0 << "Urlaub" << 8.0;
    // 7.5 planned less 3.5 absent gives 4.
    QTest::newRow("Stunden abwesend") << D << int(Eck) << 4.0 << "Arzt" << 3.5;
    // Without a plan the reason is still reported, but no hours.
    QTest::newRow("Ausfall ohne Plan") << D << int(Kern) << 0.0 << "Krankheit" << 0.0;
    QTest::newRow("Modell ohne Stunden") << D << int(Jung) << 0.0 << "" << 0.0;
    QTest::newRow("Feiertag mit Plan") << Feiertag << int(Adler) << 8.0 << "" << 0.0;
    // The absence of 10 is reported as the planned 8.
    QTest::newRow("Ausfall über Plan") << Feiertag << int(Kern) << 0.0 << "Kur" << 8.0;
}

void tst_mitarbeiter_kapazitaet::anwesenheit()
{
    QFETCH(QDate, datum);
    QFETCH(int, mitarbeiterID);
    QFETCH(double, stunden);
    QFETCH(QString, grund);
    QFETCH(double, ausfall);

    // The out-parameters start as "vorher" and 99, so every row shows that the method overwrites
    // them, even with "" and 0.
    QString ausfallGrund = QStringLiteral("vorher");
    Currency ausfallStunden = Currency::fromInt(99);
    QVERIFY(m_fx->db().Connect());
    const Currency anwesend = m_ma->GetStundenAnwesend(mitarbeiterID, datum, ausfallGrund, ausfallStunden);
    m_fx->db().Disconnect();
    QCOMPARE(anwesend.raw(), Currency::fromDouble(stunden).raw());
    QCOMPARE(ausfallGrund, grund);
    QCOMPARE(ausfallStunden.raw(), Currency::fromDouble(ausfall).raw());
}

// The roster for D is loaded first. The text is the model name, two spaces, then start and end as
// hh:mm in brackets; no plan or a missing model gives an empty string.
void tst_mitarbeiter_kapazitaet::tagesplanText()
{
    QVERIFY(m_ma->GetRecordset_MitarbeiterTAZ(D, D));
    QCOMPARE(m_ma->GetTagesplanText(Adler, D), QStringLiteral("Früh  (07:00 - 16:00)"));
    QCOMPARE(m_ma->GetTagesplanText(Eck, D), QStringLiteral("Spät  (10:00 - 18:00)"));
    QCOMPARE(m_ma->GetTagesplanText(Kern, D), QString());
    QCOMPARE(m_ma->GetTagesplanText(Lang, D), QString());
}

void tst_mitarbeiter_kapazitaet::checkSchicht_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<int>("mitarbeiterID");
    QTest::addColumn<int>("ergebnis");

    // The result is 0 in working time, 1 in break 1, 2 outside the span and 3 without a usable
    // plan. Starts are inclusive and ends exclusive: 07:00 gives 0, 12:30 gives 0 and 16:00 gives
    // 2.
    const auto at = [](const QDate &d, int h, int m, int s = 0) { return QDateTime(d, QTime(h, m, s)); };
    QTest::newRow("06:59") << at(D, 6, 59, 59) << int(Adler) << 2;
    QTest::newRow("07:00") << at(D, 7, 0) << int(Adler) << 0;
    QTest::newRow("12:00") << at(D, 12, 0) << int(Adler) << 1;
    QTest::newRow("12:29:59") << at(D, 12, 29, 59) << int(Adler) << 1;
    QTest::newRow("12:30") << at(D, 12, 30) << int(Adler) << 0;
    QTest::newRow("15:59") << at(D, 15, 59, 59) << int(Adler) << 0;
    QTest::newRow("16:00") << at(D, 16, 0) << int(Adler) << 2;
    QTest::newRow("kein Plan") << at(D, 10, 0) << int(Kern) << 3;
    QTest::newRow("Modell gelöscht") << at(D, 10, 0) << int(Lang) << 3;
    // For the night model on D+1, both 23:00 and 03:00 give 2, and on D+2 the model ending at
    // 00:00 gives 2 at 18:00.
    QTest::newRow("über Mitternacht 23:00") << at(D.addDays(1), 23, 0) << int(Adler) << 2;
    QTest::newRow("über Mitternacht 03:00") << at(D.addDays(1), 3, 0) << int(Adler) << 2;
    QTest::newRow("endet 00:00") << at(D.addDays(2), 18, 0) << int(Adler) << 2;
}

void tst_mitarbeiter_kapazitaet::checkSchicht()
{
    QFETCH(QDateTime, moment);
    QFETCH(int, mitarbeiterID);
    QFETCH(int, ergebnis);
    QCOMPARE(m_ma->CheckSchicht(moment, mitarbeiterID), ergebnis);
}

// Uses its own employee object, so TazLoadCount, the number of roster loads from the database,
// starts fresh.
void tst_mitarbeiter_kapazitaet::tagesplanCache()
{
    clsMitarbeiter ma(m_fx->db(), *m_fx->dbUpdates(), m_az.get());
    QVERIFY(ma.GetRecordset_MitarbeiterTAZ(QDate(2025, 3, 1), QDate(2025, 3, 31)));
    QCOMPARE(ma.TazLoadCount(), 1);
    // Inside the loaded range: answered from memory.
    QVERIFY(ma.GetRecordset_MitarbeiterTAZ(QDate(2025, 3, 10), QDate(2025, 3, 12)));
    QCOMPARE(ma.CheckSchicht(QDateTime(D, QTime(8, 0)), Adler), 0);
    QCOMPARE(ma.TazLoadCount(), 1);
    // The cache is replaced by exactly the requested range.
    QVERIFY(ma.GetRecordset_MitarbeiterTAZ(QDate(2025, 3, 10), QDate(2025, 3, 12)));
    // 1 Mar to 1 Apr reaches past the loaded range and forces a second load, while 11 to 12 Mar
    // lies inside it.
    QVERIFY(ma.GetRecordset_MitarbeiterTAZ(QDate(2025, 3, 1), QDate(2025, 4, 1)));
    QCOMPARE(ma.TazLoadCount(), 2);
    QVERIFY(ma.GetRecordset_MitarbeiterTAZ(QDate(2025, 3, 11), QDate(2025, 3, 12)));
    QCOMPARE(ma.TazLoadCount(), 2);

    // A roster change stamped in area 2 is seen at the next use.
    QVERIFY(Plan(m_fx->db(), Kern, D, Spaet));
    // Kern gets Spät on D and area UpdateBereich is stamped, so CheckSchicht reloads (count 3) and
    // finds Kern working at 17:00.
    QVERIFY(m_fx->dbUpdates()->SetNewUpdate(clsMitarbeiter::UpdateBereich));
    QCOMPARE(ma.CheckSchicht(QDateTime(D, QTime(17, 0)), Kern), 0);
    QCOMPARE(ma.TazLoadCount(), 3);
    // Removing the row and stamping again restores the roster that the other tests share through
    // m_ma.
    QVERIFY(m_fx->db().Execute(QStringLiteral("DELETE FROM MitarbeiterTaz WHERE M_ID = ? AND TazID = ?"),
                               QVariantList{int(Kern), int(Spaet)}));
    QVERIFY(m_fx->dbUpdates()->SetNewUpdate(clsMitarbeiter::UpdateBereich));
}

// Login matching ignores case, and an employee of the deleted team 3 still yields 3. Unknown
// logins, an empty login and a string with quote syntax yield -1.
void tst_mitarbeiter_kapazitaet::teamByLogin_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("team");
    QTest::newRow("gefunden") << "eeck" << 2;
    QTest::newRow("Groß/klein egal") << "AADLER" << 1;
    QTest::newRow("gelöschtes Team") << "iigel" << 3;
    QTest::newRow("unbekannt") << "niemand" << -1;
    QTest::newRow("leer") << "" << -1;
    QTest::newRow("Filtersyntax") << "x' OR Login <> 'y" << -1;
}

void tst_mitarbeiter_kapazitaet::teamByLogin()
{
    QFETCH(QString, login);
    QFETCH(int, team);
    QCOMPARE(m_ma->GetTeamIDByLogin(login), team);
}

// No widgets are used here, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(tst_mitarbeiter_kapazitaet)
#include "tst_mitarbeiter_kapazitaet.moc"
