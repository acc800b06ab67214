// The employee record: loading, the transactional save, password clashes, the
// team deletion check and the reload rule of the employee caches.

#include "FixtureDb.h"
#include "MitarbeiterTestdaten.h"
#include "clsMitarbeiter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace Testdaten;

namespace {

// Exercises clsMitarbeiter as a single employee record: loading by id, saving new and existing
// records, rejected saves, password clash reports, the team deletion check and when its caches
// reload. init builds a fresh fixture database for every test, with a clock driven by m_jetzt,
// five teams, nine employees and their MitarbeiterQD rows. It then creates the employee object
// with today pinned to Heute. Tests drive the object through setters and SaveMitarbeiter and check
// the Mitarbeiter, MitarbeiterZeiten and MitarbeiterQD tables directly through wert. aussen
// changes the schema over a second SQLite connection, outside the data layer. cleanup requires an
// empty message list, closes that connection and drops both objects.
const QDate Heute(2025, 3, 12);
// Start date shared by most employees; a record that fails to load reports 01.01.1753 instead.
const QDateTime Seit = Tag(QDate(2020, 1, 1));

// Ids 1 to 9 as written in init; the largest is 9, so a new record is expected to get 10.
enum { Adler = 1, Bauer, Christ, Dorn, Eck, Fink, Gans, Horn, Igel };

} // namespace

class tst_mitarbeiter_stammdaten : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullname_data();
    void fullname();
    void getMitarbeiter();
    void speichernNeuUndLaden();
    void speichernBestehend();
    void speichernFehlerLaesstAltenStand();
    void speichernUngueltig_data();
    void speichernUngueltig();
    void doppeltesPasswort();
    void teamLoeschen_data();
    void teamLoeschen();
    void cacheNeuLaden();
    void cacheLadefehler();

private:
    clsData &db() { return m_fx->db(); }
    // Runs SQL on a connection of its own (schema changes the data layer does not offer).
    void aussen(const QString &sql);
    // Returns the first column of the first row, or the marker text "<keine Zeile>" when the query
    // fails or yields no row, so a missing row shows up as a mismatch in the compare.
    QVariant wert(const QString &sql, const QVariantList &params = {});

    // Time returned by the fixture clock; cacheNeuLaden moves it forward by 3 and then 6 seconds
    // to see when the cache reloads.
    QDateTime m_jetzt;
    std::unique_ptr<FixtureDb> m_fx;
    std::unique_ptr<clsMitarbeiter> m_ma;
};

void tst_mitarbeiter_stammdaten::init()
{
    // Reset for every test, because cacheNeuLaden moves it.
    m_jetzt = QDateTime(QDate(2025, 3, 12), QTime(8, 0));
    FixtureDb::Options o;
    o.mode = Fixture::Mode::Bare;
    // The fixture reads the time through this lambda, so changing m_jetzt moves the clock without
    // building a new fixture.
    o.clock = [this] { return m_jetzt; };
    // A new database for each test, because several tests write rows, add triggers or rename
    // tables.
    m_fx = std::make_unique<FixtureDb>(o);
    QVERIFY2(m_fx->ok(), qPrintable(m_fx->error()));

    QVERIFY(Team(db(), 1, QStringLiteral("Mechanik")));
    QVERIFY(Team(db(), 2, QStringLiteral("Karosserie")));
    QVERIFY(Team(db(), 3, QStringLiteral("Lackierung")));
    QVERIFY(Team(db(), 4, QStringLiteral("Leer")));
    QVERIFY(Team(db(), 5, QStringLiteral("Heute")));

    const QDateTime offen = OffenesEnde();
    // The last second of the day before Heute: Dorn and Horn are former employees today.
    const QDateTime gestern = Tag(Heute.addDays(-1), QTime(23, 59, 59));
    QVERIFY(Mitarbeiter(db(), Adler, 1, "Adler", "Anna", Seit, offen, 1, "0", "aadler"));
    // Bauer has a NULL first name, NULL in both trailing columns and no MitarbeiterQD row;
    // getMitarbeiter checks the defaults that result.
    QVERIFY(Mitarbeiter(db(), Bauer, 1, "Bauer", QVariant(), Seit, offen, QVariant(), QVariant()));
    QVERIFY(Mitarbeiter(db(), Christ, 2, "Christ", "Carla", Seit, offen));
    QVERIFY(Mitarbeiter(db(), Dorn, 2, "Dorn", "Dieter", Seit, gestern));
    // Eck starts tomorrow, while Fink and Igel leave tonight at 23:59:59; these edge cases feed
    // the password and team-deletion checks.
    QVERIFY(Mitarbeiter(db(), Eck, 1, "Eck", "Emil", Tag(Heute.addDays(1)), offen));
    QVERIFY(Mitarbeiter(db(), Fink, 2, "Fink", "", Seit, Tag(Heute, QTime(23, 59, 59))));
    QVERIFY(Mitarbeiter(db(), Gans, 9, "Gans", "Gero", Seit, offen));   // team 9 does not exist
    QVERIFY(Mitarbeiter(db(), Horn, 3, "Horn", "Hans", Seit, gestern));
    QVERIFY(Mitarbeiter(db(), Igel, 5, "Igel", "Ida", Seit, Tag(Heute, QTime(23, 59, 59))));
    // Eight hours on every weekday for Adler, 56 in total, as speichernBestehend sums.
    QVERIFY(Wochenstunden(db(), Adler, 8.0));

    // Writes a MitarbeiterQD row with fixed rights, index and balance, so only the password
    // varies. Adler's row is written out in full because its values are read back.
    const auto qd = [this](int id, const QString &kennwort) {
        return db().InsertRow(QStringLiteral("MitarbeiterQD"), {{QStringLiteral("MitarbeiterID"), id},
                                                                {QStringLiteral("Kennwort"), kennwort},
                                                                {QStringLiteral("Rechte"), QStringLiteral("1")},
                                                                {QStringLiteral("Leistungsindex"), 100},
                                                                {QStringLiteral("Flexzeitkonto"), 0}});
    };
    QVERIFY(db().InsertRow(QStringLiteral("MitarbeiterQD"), {{QStringLiteral("MitarbeiterID"), int(Adler)},
                                                             {QStringLiteral("Kennwort"), QStringLiteral("abc")},
                                                             {QStringLiteral("Rechte"), QStringLiteral("1100")},
                                                             {QStringLiteral("Leistungsindex"), 90},
                                                             {QStringLiteral("Flexzeitkonto"), 12.5}}));
    // "ABC", "abc" and "aBc" differ only in case, yet doppeltesPasswort expects all three to clash
    // with "abc".
    QVERIFY(qd(Christ, QStringLiteral("ABC")));
    QVERIFY(qd(Dorn, QStringLiteral("abc")));
    QVERIFY(qd(Eck, QStringLiteral("abc")));
    QVERIFY(qd(Fink, QStringLiteral("aBc")));
    QVERIFY(qd(Horn, QStringLiteral("xyz")));

    // Built here without an absence-times object, unlike in the list tests.
    m_ma = std::make_unique<clsMitarbeiter>(db(), *m_fx->dbUpdates());
    m_ma->SetHeute([] { return Heute; });
    QVERIFY2(m_fx->messages().isEmpty(), qPrintable(m_fx->messages().join('\n')));
}

void tst_mitarbeiter_stammdaten::cleanup()
{
    // m_fx is null when init failed before creating it.
    if (m_fx)
        QVERIFY2(m_fx->messages().isEmpty(), qPrintable(m_fx->takeMessages().join('\n')));
    // The second connection is closed and removed after every test. aussen reuses an open
    // connection without reopening it, so the next test would otherwise still point at the old
    // database file.
    if (QSqlDatabase::contains(QStringLiteral("aussen")))
        QSqlDatabase::database(QStringLiteral("aussen"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("aussen"));
    m_ma.reset();
    m_fx.reset();
}

void tst_mitarbeiter_stammdaten::aussen(const QString &sql)
{
    {
        // The inner block destroys con and q before the function returns, so no handle to the
        // "aussen" connection outlives the call when cleanup removes it.
        QSqlDatabase con = QSqlDatabase::contains(QStringLiteral("aussen"))
            ? QSqlDatabase::database(QStringLiteral("aussen"))
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("aussen"));
        // Uses the same SQLite file as the fixture's data layer, so triggers and renames made here
        // affect clsData as well.
        con.setDatabaseName(m_fx->dbFile());
        // A failing QVERIFY2 here returns only from aussen; the calling test goes on and reports
        // the failure.
        QVERIFY2(con.isOpen() || con.open(), qPrintable(con.lastError().text()));
        QSqlQuery q(con);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
}

QVariant tst_mitarbeiter_stammdaten::wert(const QString &sql, const QVariantList &params)
{
    Recordset rs;
    if (!db().GetQueryRecordset(sql, params, rs) || rs.recordCount() == 0)
        return QStringLiteral("<keine Zeile>");
    rs.moveFirst();
    return rs.value(0);
}

void tst_mitarbeiter_stammdaten::fullname_data()
{
    QTest::addColumn<QString>("nachname");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("fullname");
    QTest::newRow("beide") << "Müller" << "Stefan" << "Müller, Stefan";
    // With an empty first name, Fullname drops the comma as well.
    QTest::newRow("ohne Vorname") << "Müller" << "" << "Müller";
}

void tst_mitarbeiter_stammdaten::fullname()
{
    QFETCH(QString, nachname);
    QFETCH(QString, vorname);
    QFETCH(QString, fullname);
    // Fullname works on the values set here alone, without any load.
    m_ma->setNachname(nachname);
    m_ma->setVorname(vorname);
    QCOMPARE(m_ma->Fullname(), fullname);
}

void tst_mitarbeiter_stammdaten::getMitarbeiter()
{
    clsMitarbeiter &ma = *m_ma;
    QVERIFY(ma.GetMitarbeiter(Adler));
    QCOMPARE(ma.MitarbeiterID(), int(Adler));
    QCOMPARE(ma.TeamID(), 1);
    QCOMPARE(ma.Fullname(), QStringLiteral("Adler, Anna"));
    QCOMPARE(ma.Login(), QStringLiteral("aadler"));
    QCOMPARE(ma.Passwort(), QStringLiteral("abc"));
    QCOMPARE(ma.RechteQD(), QStringLiteral("1100"));
    QCOMPARE(ma.Leistungsindex(), 90);
    // The balance of 12.5 is compared as Currency, not as double.
    QCOMPARE(ma.Flexzeitkonto(), Currency::fromDouble(12.5));
    QCOMPARE(ma.Serviceberater(), QStringLiteral("1"));
    QCOMPARE(ma.Von(), Seit);
    QCOMPARE(ma.Bis(), OffenesEnde());
    // Weekdays are numbered 1 to 7 and every one of them holds 8 hours.
    for (int wt = 1; wt <= 7; ++wt)
        QCOMPARE(ma.Stunden(wt), Currency::fromInt(8));
    // An index outside 1 to 7 throws std::out_of_range, in the getter and in the setter alike.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ma.Stunden(8));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ma.setStunden(-1, Currency()));

    // No MitarbeiterQD row, NULL first name, NULL type.
    QVERIFY(ma.GetMitarbeiter(Bauer));
    QCOMPARE(ma.Fullname(), QStringLiteral("Bauer"));
    QCOMPARE(ma.Passwort(), QString());
    QCOMPARE(ma.RechteQD(), QString());
    // The defaults without a MitarbeiterQD row: index 100, balance 0 and the flag "0".
    QCOMPARE(ma.Leistungsindex(), 100);
    QCOMPARE(ma.Flexzeitkonto(), Currency());
    QCOMPARE(ma.Serviceberater(), QStringLiteral("0"));
    QCOMPARE(ma.Stunden(1), Currency());

    // Unknown id and an employee whose team is missing: not found, reset values.
    for (int id : {999, int(Gans)}) {
        QVERIFY(!ma.GetMitarbeiter(id));
        QCOMPARE(ma.MitarbeiterID(), 0);
        // A failed load resets the object: rights "000", index 100, start 01.01.1753, open end and
        // an empty surname.
        QCOMPARE(ma.RechteQD(), QStringLiteral("000"));
        QCOMPARE(ma.Leistungsindex(), 100);
        QCOMPARE(ma.Von(), Tag(QDate(1753, 1, 1)));
        QCOMPARE(ma.Bis(), OffenesEnde());
        QCOMPARE(ma.Nachname(), QString());
    }
}

void tst_mitarbeiter_stammdaten::speichernNeuUndLaden()
{
    clsMitarbeiter &ma = *m_ma;
    // Loading id 0 fails but resets the object, which leaves a new record for the save.
    QVERIFY(!ma.GetMitarbeiter(0));
    ma.setTeamID(2);
    ma.setNachname(QStringLiteral("Neumann"));
    ma.setVorname(QStringLiteral("Nina"));
    // A login of only blanks is stored as NULL, while the password keeps its spaces exactly.
    ma.setLogin(QStringLiteral("   "));
    ma.setPasswort(QStringLiteral(" p w "));
    ma.setRechteQD(QStringLiteral("1010"));
    ma.setLeistungsindex(110);
    ma.setVon(Tag(QDate(2024, 1, 1)));
    ma.setBis(Tag(QDate(2026, 6, 30), QTime(23, 59, 59)));
    ma.setServiceberater(QStringLiteral("2"));
    // Index 0 is unused, so stunden[wt] lines up with weekdays 1 to 7.
    const double stunden[8] = {0, 8, 8, 7.75, 8, 6.25, 0, 0};
    for (int wt = 1; wt <= 7; ++wt)
        ma.setStunden(wt, Currency::fromDouble(stunden[wt]));

    QVERIFY(ma.SaveMitarbeiter());
    QCOMPARE(ma.MitarbeiterID(), 10);   // largest id 9, plus one
    // One hours row for each weekday.
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM MitarbeiterZeiten WHERE MitarbeiterID = 10")).toInt(), 7);
    QVERIFY(wert(QStringLiteral("SELECT Login FROM Mitarbeiter WHERE MitarbeiterID = 10")).isNull());
    // A new employee's flex-time account starts at 0, never Null.
    const QVariant konto = wert(QStringLiteral("SELECT Flexzeitkonto FROM MitarbeiterQD WHERE MitarbeiterID = 10"));
    QVERIFY(!konto.isNull());
    QCOMPARE(konto.toDouble(), 0.0);

    // The save stamped area 2: the same object and a fresh one both read it back whole.
    clsMitarbeiter frisch(db(), *m_fx->dbUpdates());
    for (clsMitarbeiter *m : {&ma, &frisch}) {
        QVERIFY(m->GetMitarbeiter(10));
        QCOMPARE(m->TeamID(), 2);
        QCOMPARE(m->Nachname(), QStringLiteral("Neumann"));
        QCOMPARE(m->Vorname(), QStringLiteral("Nina"));
        QCOMPARE(m->Login(), QString());
        QCOMPARE(m->Passwort(), QStringLiteral(" p w "));
        QCOMPARE(m->RechteQD(), QStringLiteral("1010"));
        QCOMPARE(m->Leistungsindex(), 110);
        QCOMPARE(m->Von(), Tag(QDate(2024, 1, 1)));
        QCOMPARE(m->Bis(), Tag(QDate(2026, 6, 30), QTime(23, 59, 59)));
        QCOMPARE(m->Serviceberater(), QStringLiteral("2"));
        QCOMPARE(m->Flexzeitkonto(), Currency());
        for (int wt = 1; wt <= 7; ++wt)
            QCOMPARE(m->Stunden(wt), Currency::fromDouble(stunden[wt]));
    }
    // Two loads on ma: the one at GetMitarbeiter(0) and a second one after the save's stamp.
    QCOMPARE(ma.MitarbeiterLoadCount(), 2);
}

void tst_mitarbeiter_stammdaten::speichernBestehend()
{
    clsMitarbeiter &ma = *m_ma;
    // Only the name changes: the seven hours rows are replaced, not added to, and
    // the flex-time balance stays as it was.
    QVERIFY(ma.GetMitarbeiter(Adler));
    ma.setNachname(QStringLiteral("Adler-Berg"));
    QVERIFY(ma.SaveMitarbeiter());
    QCOMPARE(ma.MitarbeiterID(), int(Adler));
    // Still seven rows, summing to 7 × 8 = 56.
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM MitarbeiterZeiten WHERE MitarbeiterID = 1")).toInt(), 7);
    QCOMPARE(wert(QStringLiteral("SELECT SUM(Stunden) FROM MitarbeiterZeiten WHERE MitarbeiterID = 1")).toDouble(),
             56.0);
    QCOMPARE(wert(QStringLiteral("SELECT Flexzeitkonto FROM MitarbeiterQD WHERE MitarbeiterID = 1")).toDouble(),
             12.5);
    QVERIFY(ma.GetMitarbeiter(Adler));
    QCOMPARE(ma.Fullname(), QStringLiteral("Adler-Berg, Anna"));
    QCOMPARE(ma.Passwort(), QStringLiteral("abc"));

    // An employee without MitarbeiterQD row gets one.
    QVERIFY(ma.GetMitarbeiter(Bauer));
    ma.setVorname(QStringLiteral("Bernd"));
    ma.setPasswort(QStringLiteral("geheim"));
    // Only weekday 5 is set; the others keep the empty value Bauer loaded with.
    ma.setStunden(5, Currency::fromDouble(4.5));
    QVERIFY(ma.SaveMitarbeiter());
    QVERIFY(ma.GetMitarbeiter(Bauer));
    QCOMPARE(ma.Fullname(), QStringLiteral("Bauer, Bernd"));
    QCOMPARE(ma.Passwort(), QStringLiteral("geheim"));
    QCOMPARE(ma.RechteQD(), QString());
    QCOMPARE(ma.Stunden(5), Currency::fromDouble(4.5));
    QCOMPARE(ma.Stunden(1), Currency());
    // The save created exactly one MitarbeiterQD row for Bauer.
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM MitarbeiterQD WHERE MitarbeiterID = 2")).toInt(), 1);
}

void tst_mitarbeiter_stammdaten::speichernFehlerLaesstAltenStand()
{
    // MitarbeiterQD refuses every write: the save fails at its last step.
    aussen(QStringLiteral("CREATE TRIGGER qd_ins BEFORE INSERT ON MitarbeiterQD BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    aussen(QStringLiteral("CREATE TRIGGER qd_upd BEFORE UPDATE ON MitarbeiterQD BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));

    clsMitarbeiter &ma = *m_ma;
    QVERIFY(ma.GetMitarbeiter(Adler));
    ma.setNachname(QStringLiteral("Geändert"));
    ma.setTeamID(2);
    for (int wt = 1; wt <= 7; ++wt)
        ma.setStunden(wt, Currency::fromInt(3));
    QVERIFY(!ma.SaveMitarbeiter());
    // The failure logs at least one message; takeMessages empties the list so that cleanup passes.
    QVERIFY(!m_fx->takeMessages().isEmpty());
    // The earlier steps are undone: name, team and the seven hours rows keep their stored values.
    QCOMPARE(wert(QStringLiteral("SELECT Nachname FROM Mitarbeiter WHERE MitarbeiterID = 1")).toString(),
             QStringLiteral("Adler"));
    QCOMPARE(wert(QStringLiteral("SELECT TeamID FROM Mitarbeiter WHERE MitarbeiterID = 1")).toInt(), 1);
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM MitarbeiterZeiten WHERE MitarbeiterID = 1")).toInt(), 7);
    QCOMPARE(wert(QStringLiteral("SELECT SUM(Stunden) FROM MitarbeiterZeiten WHERE MitarbeiterID = 1")).toDouble(),
             56.0);

    // A new employee: no row anywhere, and the record stays new.
    QVERIFY(!ma.GetMitarbeiter(0));
    ma.setTeamID(1);
    ma.setNachname(QStringLiteral("Neu"));
    ma.setServiceberater(QStringLiteral("0"));
    QVERIFY(!ma.SaveMitarbeiter());
    QVERIFY(!m_fx->takeMessages().isEmpty());
    // The id the failed save would have used is not kept on the object.
    QCOMPARE(ma.MitarbeiterID(), 0);
    // The nine employees from init, no more.
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter")).toInt(), 9);
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM MitarbeiterZeiten WHERE MitarbeiterID = 10")).toInt(), 0);

    // Nothing stays locked: once the table accepts writes again the save goes through.
    aussen(QStringLiteral("DROP TRIGGER qd_ins"));
    aussen(QStringLiteral("DROP TRIGGER qd_upd"));
    // The same object, still holding its unsaved values, now saves and gets id 10.
    QVERIFY(ma.SaveMitarbeiter());
    QCOMPARE(ma.MitarbeiterID(), 10);
}

void tst_mitarbeiter_stammdaten::speichernUngueltig_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typ");
    // Three saves that must be refused: a non-numeric value on a new record, an empty value on
    // Adler, and an id with no Mitarbeiter row.
    QTest::newRow("Typ kein Zahlwert") << 0 << "x";
    QTest::newRow("Typ leer") << int(Adler) << "";
    QTest::newRow("Mitarbeiter fehlt") << 555 << "0";
}

void tst_mitarbeiter_stammdaten::speichernUngueltig()
{
    QFETCH(int, id);
    QFETCH(QString, typ);
    clsMitarbeiter &ma = *m_ma;
    // The result is ignored here: for 555 the load fails and setMitarbeiterID forces the id back
    // in.
    ma.GetMitarbeiter(id);
    ma.setMitarbeiterID(id);
    ma.setTeamID(1);
    ma.setNachname(QStringLiteral("Ungültig"));
    ma.setServiceberater(typ);
    QVERIFY(!ma.SaveMitarbeiter());
    // Each refused save logs exactly one message.
    QCOMPARE(m_fx->takeMessages().size(), 1);
    // The id stays as it was, unlike after a successful new save.
    QCOMPARE(ma.MitarbeiterID(), id);
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter WHERE Nachname = ?"), {QStringLiteral("Ungültig")})
                 .toInt(),
             0);
    // No hours rows beyond Adler's seven were written.
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM MitarbeiterZeiten WHERE MitarbeiterID <> 1")).toInt(), 0);
    // Adler keeps the MitarbeiterQD row from init; the other ids have none.
    QCOMPARE(wert(QStringLiteral("SELECT COUNT(*) FROM MitarbeiterQD WHERE MitarbeiterID = ?"), {id}).toInt(),
             id == Adler ? 1 : 0);
}

void tst_mitarbeiter_stammdaten::doppeltesPasswort()
{
    clsMitarbeiter &ma = *m_ma;
    // Christ "ABC" (open end), Eck "abc" (starts tomorrow), Fink "aBc" (leaves
    // tonight) clash with Adler's "abc"; Dorn left yesterday; Adler is the edited one.
    const QString erwartet = QStringLiteral(
        "Christ, Carla Team: Karosserie - Im Unternehmen seit 01.01.2020\r\n"
        "Eck, Emil Team: Mechanik - Im Unternehmen seit 13.03.2025\r\n"
        "Fink Team: Karosserie - Im Unternehmen beschäftigt vom 01.01.2020 bis zum 12.03.2025");
    // The edited Adler is left out. Entries are joined by CRLF; an open end reads "seit" plus the
    // start, while a set end gives both dates. Fink's empty first name drops the comma.
    QCOMPARE(ma.CheckDoublePasswort(Adler, QStringLiteral("abc")), erwartet);
    QCOMPARE(ma.CheckDoublePasswort(Adler, QStringLiteral("ABC")), erwartet);
    // A new employee clashes with Adler too.
    QVERIFY(ma.CheckDoublePasswort(0, QStringLiteral("Abc"))
                .startsWith(QStringLiteral("Adler, Anna Team: Mechanik - Im Unternehmen seit 01.01.2020\r\n")));
    // Horn's "xyz": Horn left yesterday.
    QCOMPARE(ma.CheckDoublePasswort(0, QStringLiteral("xyz")), QString());
    // An empty password yields an empty result.
    QCOMPARE(ma.CheckDoublePasswort(0, QString()), QString());
    QCOMPARE(ma.CheckDoublePasswort(Christ, QStringLiteral("neu")), QString());
}

void tst_mitarbeiter_stammdaten::teamLoeschen_data()
{
    QTest::addColumn<int>("team");
    // frei is the expected result of CheckDelTeam, true when the team may be deleted.
    QTest::addColumn<bool>("frei");
    QTest::newRow("aktive Mitarbeiter") << 1 << false;
    // Horn, the only member of team 3, left yesterday, so the team is free.
    QTest::newRow("einziger gestern ausgeschieden") << 3 << true;
    QTest::newRow("ohne Mitarbeiter") << 4 << true;
    // Igel's employment runs until 23:59:59 today, so team 5 still counts as having an employee.
    QTest::newRow("scheidet heute abend aus") << 5 << false;
}

void tst_mitarbeiter_stammdaten::teamLoeschen()
{
    QFETCH(int, team);
    QFETCH(bool, frei);
    QCOMPARE(m_ma->CheckDelTeam(team), frei);
}

void tst_mitarbeiter_stammdaten::cacheNeuLaden()
{
    clsMitarbeiter &ma = *m_ma;
    QVERIFY(ma.GetMitarbeiter(Christ));
    QVERIFY(ma.GetMitarbeiter(Adler));
    // Two lookups, one load: the second GetMitarbeiter is answered from the cache.
    QCOMPARE(ma.MitarbeiterLoadCount(), 1);

    // The order acceptors have a cache of their own.
    ListEntries annehmer;
    QVERIFY(ma.GetBenutzerListe(ListKind::ComboBox, annehmer));
    QVERIFY(ma.GetBenutzerListe(ListKind::ListBox, annehmer));
    // Two list kinds and a single acceptor load, with no employee reload either.
    QCOMPARE(ma.AnnehmerLoadCount(), 1);
    QCOMPARE(ma.MitarbeiterLoadCount(), 1);

    // Another workstation renames Christ and stamps area 2 (not through this
    // workstation's stamp object, so its copy of the stamps is not reset).
    QVERIFY(db().Execute(QStringLiteral("UPDATE Mitarbeiter SET Nachname = ? WHERE MitarbeiterID = ?"),
                         {QStringLiteral("Christmann"), int(Christ)}));
    QVERIFY(db().Execute(QStringLiteral("UPDATE LastUpdates SET Datum = ? WHERE B_ID = 2"),
                         {QDateTime(QDate(2025, 3, 12), QTime(7, 0))}));
    // Three seconds later the object still answers from its cache, with the old name.
    m_jetzt = m_jetzt.addSecs(3);
    QVERIFY(ma.GetMitarbeiter(Christ));
    QCOMPARE(ma.Nachname(), QStringLiteral("Christ"));
    // Nine seconds after the start, the object sees the newer stamp for area 2 and reloads.
    m_jetzt = m_jetzt.addSecs(6);
    QVERIFY(ma.GetMitarbeiter(Christ));
    QCOMPARE(ma.Nachname(), QStringLiteral("Christmann"));
    QCOMPARE(ma.MitarbeiterLoadCount(), 2);
    // The area-2 stamp leaves the acceptor cache alone.
    QCOMPARE(ma.AnnehmerLoadCount(), 1);
    ListEntries liste;
    QVERIFY(ma.GetBenutzerListe(ListKind::ComboBox, liste));
    QCOMPARE(ma.AnnehmerLoadCount(), 1);
}

void tst_mitarbeiter_stammdaten::cacheLadefehler()
{
    // With the table renamed, every employee load fails.
    aussen(QStringLiteral("ALTER TABLE Mitarbeiter RENAME TO Mitarbeiter_weg"));
    clsMitarbeiter &ma = *m_ma;
    QVERIFY(!ma.GetMitarbeiter(Adler));
    ListEntries liste;
    // A failed list load returns false, leaves the list empty and logs a message.
    QVERIFY(!ma.GetMitarbeiterListeByTeam(ListKind::ComboBox, 0, Heute, true, liste));
    QVERIFY(liste.isEmpty());
    QVERIFY(!m_fx->takeMessages().isEmpty());
    // The failed load is tried again at the next call.
    aussen(QStringLiteral("ALTER TABLE Mitarbeiter_weg RENAME TO Mitarbeiter"));
    QVERIFY(ma.GetMitarbeiter(Adler));
    // Both failed attempts count as loads, plus the successful one: three in all.
    QCOMPARE(ma.MitarbeiterLoadCount(), 3);
}

// No widgets are used here, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_mitarbeiter_stammdaten)
#include "tst_mitarbeiter_stammdaten.moc"
