/*
 * Umgebung gives each absence test a bare fixture database whose clock reads 20 March 2025, 08:00.
 * The constructor seeds the rows in one transaction, then builds the domain objects and swaps them
 * into the program-wide Obj* pointers. The destructor puts the old pointers back and releases the
 * objects, the fixture last. Tests read the database back with Lesen, Anzahl, Stand and Stempel3,
 * and build panel input with Stunden and Tage. Call service() and the helpers only when ok() is
 * true, because they use the objects and the fixture without checks.
 */
#pragma once
// Shared set-up of the absence tests (header only): a bare scheduling database set
// up by the program, the domain objects as program-wide objects, and a small
// cast: two teams, employees with and without a flex-time row, day plans, and a
// reason of every kind.

#include "FixtureDb.h"
#include "MitarbeiterTestdaten.h"

#include "AusfallFenster.h"
#include "AusfallService.h"
#include "DomainObjects.h"
#include "clsAusfallgruende.h"
#include "clsAusfallzeiten.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"
#include "clsTeam.h"
#include "modAllgemein.h"

#include <QDate>
#include <QDateTime>
#include <memory>

namespace AusfallTest {

// Employee IDs 1 to 5, written as MitarbeiterID in the seed rows and compared by the tests.
enum Mitarbeiter { Adler = 1, Bauer, Christ, Dorn, Eck };
// GrundID values of the five reason rows written by GrundZeile.
enum Grund { Urlaub = 10, Krank = 11, Abbau = 12, Aufbau = 13, Schule = 14 };
// IDs of the two day models: Acht is the 8-hour model and Vier the 4-hour Saturday model.
enum Modell { Acht = 1, Vier = 2 };

// Monday 2025-03-10; plans Monday to Friday 8 hours for Adler, Christ and Eck from
// 2025-03-03 to 2025-06-30; Adler also has Saturday 2025-03-15 planned with 4 hours.
inline const QDate Montag(2025, 3, 10);
// The "now" handed to AusfallFenster::SetUhr: 09:15 on the fixture clock's date, not the fixture
// clock's 08:00.
inline const QDateTime Jetzt(QDate(2025, 3, 20), QTime(9, 15, 0));

// Owns the fixture and the domain objects for one test, and holds the program-wide pointers for as
// long as it lives.
class Umgebung {
public:
    // With mitAusfallzeiten false, the Ausfallzeiten table is dropped before seeding, so tests can
    // run against a schema without it.
    explicit Umgebung(bool mitAusfallzeiten = true)
        : clock(QDateTime(QDate(2025, 3, 20), QTime(8, 0, 0)))
    {
        FixtureDb::Options o;
        o.mode = Fixture::Mode::Bare;
        o.clock = clock.fn();
        fx = std::make_unique<FixtureDb>(o);
        // An early return leaves m_gesetzt false, so the destructor leaves the globals alone, and
        // ok() reports fx->ok().
        if (!fx->ok())
            return;
        clsData &db = fx->db();
        if (!mitAusfallzeiten)
            db.Execute(QStringLiteral("drop table Ausfallzeiten"));
        using namespace Testdaten;
        // One transaction for the seed rows (one file sync instead of hundreds).
        clsData::Transaction tx(db);
        bool ok = tx.ok() && Team(db, 1, QStringLiteral("Mechanik")) && Team(db, 2, QStringLiteral("Karosserie"));
        const QDateTime seit = Tag(QDate(2020, 1, 1));
        ok = ok && Testdaten::Mitarbeiter(db, Adler, 1, "Adler", "Anna", seit, OffenesEnde());
        ok = ok && Testdaten::Mitarbeiter(db, Bauer, 1, "Bauer", "Bernd", seit, OffenesEnde());
        ok = ok && Testdaten::Mitarbeiter(db, Christ, 2, "Christ", "Carla", seit, OffenesEnde());
        ok = ok && Testdaten::Mitarbeiter(db, Dorn, 2, "Dorn", "Dieter", seit, OffenesEnde(), 1, "0");
        ok = ok && Testdaten::Mitarbeiter(db, Eck, 2, "Eck", "Emil", seit, OffenesEnde());
        // Balances: Adler 10, Christ Null, Dorn 0, Eck 5; Bauer has no row.
        ok = ok && Konto(Adler, 10.0) && Konto(Christ, QVariant()) && Konto(Dorn, 0.0) && Konto(Eck, 5.0);
        ok = ok && Tagesmodell(db, Acht, QStringLiteral("Normal"), Uhr(7, 0), Uhr(16, 0), Uhr(12, 0), Uhr(12, 30), 8.0);
        ok = ok && Tagesmodell(db, Vier, QStringLiteral("Samstag"), Uhr(8, 0), Uhr(12, 0), QVariant(), QVariant(), 4.0);
        // Plans every weekday from Monday 3 March to Monday 30 June 2025 with model Acht for
        // Adler, Christ, Dorn and Eck. Bauer gets no plan rows.
        for (QDate d(2025, 3, 3); d <= QDate(2025, 6, 30); d = d.addDays(1)) {
            if (d.dayOfWeek() > 5)
                continue;
            for (int ma : {int(Adler), int(Christ), int(Dorn), int(Eck)})
                ok = ok && Plan(db, ma, d, Acht);
        }
        // Saturday 15 March is planned only for Adler, with the 4-hour model Vier.
        ok = ok && Plan(db, Adler, QDate(2025, 3, 15), Vier);
        // The last three arguments fill the columns Urlaub, Bezahlt and Flexzeit. Only Urlaub has
        // Urlaub=1, and only Abbau (1) and Aufbau (2) have a Flexzeit value.
        ok = ok && GrundZeile(Urlaub, "Urlaub", "U", 1, 1, 0) && GrundZeile(Krank, "Krankheit", "K", 0, 1, 0)
            && GrundZeile(Abbau, "Flexzeitabbau", "FA", 0, 1, 1) && GrundZeile(Aufbau, "Mehrarbeit", "MA", 0, 0, 2)
            && GrundZeile(Schule, "Berufsschule", "BS", 0, 1, 0);
        // A failed commit also counts as a seeding failure.
        ok = ok && tx.commit();
        // On failure, fehler holds the fixture messages, and the globals and objects stay unset.
        if (!ok) {
            fehler = QStringLiteral("seed rows failed: ") + fx->messages().join(QLatin1Char('\n'));
            return;
        }
        // All domain objects share the one database and the fixture's dbUpdates object.
        feiertage = std::make_unique<clsFeiertage>(db, *fx->dbUpdates());
        team = std::make_unique<clsTeam>(db, *fx->dbUpdates());
        gruende = std::make_unique<clsAusfallgruende>(db, *fx->dbUpdates());
        ausfallzeiten = std::make_unique<clsAusfallzeiten>(db, *fx->dbUpdates());
        // clsMitarbeiter gets a raw pointer to ausfallzeiten, which is why the destructor releases
        // mitarbeiter first.
        mitarbeiter = std::make_unique<clsMitarbeiter>(db, *fx->dbUpdates(), ausfallzeiten.get());
        // The lambda captures this and reads clock.now on each call, so a test that moves the
        // clock also moves "today" for clsMitarbeiter.
        mitarbeiter->SetHeute([this] { return clock.now.date(); });
        // Saves the previous globals before overwriting them, so the destructor can restore them.
        m_alt = {ObjFeiertage, ObjTeam, ObjMitarbeiter, ObjAusfallgruende, ObjAusfallzeiten};
        ObjFeiertage = feiertage.get();
        ObjTeam = team.get();
        ObjMitarbeiter = mitarbeiter.get();
        ObjAusfallgruende = gruende.get();
        ObjAusfallzeiten = ausfallzeiten.get();
        AusfallFenster::SetUhr([] { return Jetzt; });
        m_gesetzt = true;
        // Construction counts as ok only if the fixture logged no messages along the way, not just
        // if the inserts succeeded.
        m_ok = fx->messages().isEmpty();
        if (!m_ok)
            fehler = fx->messages().join(QLatin1Char('\n'));
    }

    ~Umgebung()
    {
        // Restores only what the constructor set; after an early return the globals were never
        // touched.
        if (m_gesetzt) {
            ObjFeiertage = m_alt.f;
            ObjTeam = m_alt.t;
            ObjMitarbeiter = m_alt.m;
            ObjAusfallgruende = m_alt.g;
            ObjAusfallzeiten = m_alt.z;
            // An empty function removes the injected clock from AusfallFenster.
            AusfallFenster::SetUhr({});
        }
        // Released in reverse order of creation: mitarbeiter uses ausfallzeiten, and all objects
        // use the fixture's database, which goes last.
        mitarbeiter.reset();
        ausfallzeiten.reset();
        gruende.reset();
        team.reset();
        feiertage.reset();
        fx.reset();
    }

    // True only if seeding and the check of fixture messages passed and the fixture itself reports
    // ok.
    bool ok() const { return m_ok && fx && fx->ok(); }
    // A fixture error takes precedence over the seeding text in fehler.
    QString error() const { return fx && !fx->ok() ? fx->error() : fehler; }
    clsData &db() { return fx->db(); }

    // Builds a new service on each call over the current objects; it dereferences mitarbeiter,
    // feiertage and gruende, so the constructor must have succeeded.
    AusfallService service() { return AusfallService(db(), *fx->dbUpdates(), *mitarbeiter, *feiertage, *gruende); }

    // Passing an invalid QVariant as stand stores a Null balance, as used for Christ.
    bool Konto(int ma, const QVariant &stand)
    {
        return fx->db().InsertRow(QStringLiteral("MitarbeiterQD"),
                                  {{QStringLiteral("MitarbeiterID"), ma}, {QStringLiteral("Flexzeitkonto"), stand}});
    }
    // Every reason gets the same colour 0x00FF00; tests that need different colours change Farbe
    // afterwards.
    bool GrundZeile(int id, const char *bez, const char *kurz, int urlaub, int bezahlt, int flex)
    {
        return fx->db().InsertRow(QStringLiteral("AusfallGruende"), {{QStringLiteral("GrundID"), id},
                                                                      {QStringLiteral("Bez"), QString::fromUtf8(bez)},
                                                                      {QStringLiteral("Farbe"), 0x00FF00},
                                                                      {QStringLiteral("KurzBez"), QString::fromUtf8(kurz)},
                                                                      {QStringLiteral("Urlaub"), urlaub},
                                                                      {QStringLiteral("Bezahlt"), bezahlt},
                                                                      {QStringLiteral("Flexzeit"), flex}});
    }

    // Reads one query into a recordset (empty on error).
    Recordset Lesen(const QString &sql)
    {
        Recordset rs;
        fx->db().GetQueryRecordset(sql, rs);
        return rs;
    }
    // The condition in where is appended as given. The result is -1 when the query yields no row,
    // for example after a failed query.
    int Anzahl(const QString &table, const QString &where = QString())
    {
        Recordset rs = Lesen(QStringLiteral("select count(*) as N from ") + table
                             + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
        return rs.eof() ? -1 : rs.value(QStringLiteral("N")).toInt();
    }
    // The balance; nullopt for Null; a missing row gives nullopt too (see hatKonto).
    std::optional<Currency> Stand(int ma)
    {
        // Builds the query by appending the ID as a number.
        Recordset rs = Lesen(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=")
                             + QString::number(ma));
        if (rs.eof() || rs.isNull(QStringLiteral("Flexzeitkonto")))
            return std::nullopt;
        return Currency::fromVariant(rs.value(QStringLiteral("Flexzeitkonto")));
    }
    // Reads Datum from the LastUpdates row with B_ID=3, or returns an invalid QDateTime if that
    // row is missing.
    QDateTime Stempel3()
    {
        Recordset rs = Lesen(QStringLiteral("select Datum from LastUpdates where B_ID=3"));
        return rs.eof() ? QDateTime() : clsData::GetDateValue(rs.field(QStringLiteral("Datum")));
    }

    // Starts at 2025-03-20 08:00. Its fn() is the fixture's clock, and now is read by the SetHeute
    // lambda.
    TestClock clock;
    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<clsFeiertage> feiertage;
    std::unique_ptr<clsTeam> team;
    std::unique_ptr<clsAusfallgruende> gruende;
    std::unique_ptr<clsAusfallzeiten> ausfallzeiten;
    std::unique_ptr<clsMitarbeiter> mitarbeiter;
    // Text of a seeding or construction failure, returned by error() when the fixture itself is
    // fine.
    QString fehler;

private:
    // The program-wide pointers found at construction, restored in the destructor.
    struct Alt {
        clsFeiertage *f = nullptr;
        clsTeam *t = nullptr;
        clsMitarbeiter *m = nullptr;
        clsAusfallgruende *g = nullptr;
        clsAusfallzeiten *z = nullptr;
    } m_alt;
    // True once the globals and the AusfallFenster clock have been replaced.
    bool m_gesetzt = false;
    bool m_ok = false;
};

// Panel values of an hours absence and of a days absence.
inline AusfallEingabe Stunden(int ma, int grundID, const QString &grund, const QString &datum, const QString &von,
                              const QString &bis, int lfdNr = 0)
{
    // An hours absence fills only Datum, ZeitVon and ZeitBis; Von and Bis keep their defaults.
    AusfallEingabe e;
    e.Art = AusfallEingabe::Stunden;
    e.MitarbeiterID = ma;
    e.MitarbeiterGewaehlt = true;
    e.GrundID = grundID;
    e.Grund = grund;
    e.Datum = datum;
    e.ZeitVon = von;
    e.ZeitBis = bis;
    e.LfdNr = lfdNr;
    return e;
}

inline AusfallEingabe Tage(int ma, int grundID, const QString &grund, const QString &von, const QString &bis,
                           int lfdNr = 0)
{
    // A days absence fills only Von and Bis; the date and time fields of an hours absence keep
    // their defaults.
    AusfallEingabe e;
    e.Art = AusfallEingabe::Tage;
    e.MitarbeiterID = ma;
    e.MitarbeiterGewaehlt = true;
    e.GrundID = grundID;
    e.Grund = grund;
    e.Von = von;
    e.Bis = bis;
    e.LfdNr = lfdNr;
    return e;
}

} // namespace AusfallTest
