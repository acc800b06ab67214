// Target/actual evaluation speed: one SQLite file with 100 employees and a year of
// plans, attendances, about five work bookings a day (order work and four actions),
// whole-day and hours absences, and the holidays of the calendar; "<alle
// Mitarbeiter>" for one month (goal under 1 s) and the twelve months one after
// another (goal under 5 s in all), without the preview.
// Run by hand: build/bench/bench_sollist
#include "DomainObjects.h"
#include "FixtureDb.h"
#include "SollIstAuswertung.h"
#include "clsFeiertage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

// The fixture must be usable before anything else runs; when it is not, its error text is printed
// and the run ends with exit code 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FixtureDb fx;
    if (!fx.ok()) {
        std::printf("fixture: %s\n", qPrintable(fx.error()));
        return 1;
    }
    clsFeiertage feiertage;
    // The global holiday pointer is set to this local object for the run and cleared again before
    // main returns, so it never outlives the object.
    ObjFeiertage = &feiertage;
    // ObjData is dereferenced without a check, so it must be set once the fixture reports ok.
    clsData &db = *ObjData;
    const int jahr = 2024;
    const QStringList aktionen = {"Waschen", "Probefahrt", "Aufräumen", "Schulung"};
    // Activities 6 to 9 are renamed to the four action names; the work bookings below name their
    // activities as text.
    for (int k = 0; k < 4; ++k)
        db.Execute(QStringLiteral("update Taetigkeiten set Bezeichnung = ? where Nr = ?"), {aktionen[k], 6 + k});

    QElapsedTimer t;
    // The first timing covers connecting, every insert and the commit.
    t.start();
    db.Connect();
    {
        // Every row is written in this one transaction, and it is committed only after the last
        // employee.
        clsData::Transaction tx(db);
        // A single daily work-time plan of 8 hours with id 900; every plan row below points to it.
        db.InsertRow("Tagesarbeitszeiten", {{"TazID", 900}, {"Bez", "Normal"}, {"Stunden", 8.0}});
        // One running key is shared by attendances, bookings and absences. For the first
        // employee's first weekday, the attendance gets 1 and its five bookings get 2 to 6.
        qint64 lfd = 1;
        // Employees 1001 to 1100 inclusive, which makes 100.
        for (int ma = 1001; ma <= 1100; ++ma) {
            for (QDate d(jahr, 1, 1); d.year() == jahr; d = d.addDays(1)) {
                // dayOfWeek 6 and 7 are Saturday and Sunday, so only weekdays get a plan, an
                // attendance and bookings.
                if (d.dayOfWeek() > 5)
                    continue;
                const QDateTime tag(d, QTime(0, 0));
                db.InsertRow("MitarbeiterTaz", {{"M_ID", ma}, {"Datum", tag}, {"TazID", 900}});
                // Each attendance runs 07:00 to 16:00 and records 9 hours, 8.5 of them without the
                // break.
                db.InsertRow("QD_Anwesenheiten", {{"LfdNr", lfd++}, {"MitarbeiterID", ma}, {"Datum", tag},
                                                  {"Von", QDateTime(d, QTime(7, 0))}, {"Bis", QDateTime(d, QTime(16, 0))},
                                                  {"Stunden", 9.0}, {"StundenOhnePause", 8.5}, {"Status", 0}});
                const char *was[5] = {"Auftragsarbeit", "Auftrag komplett", "Waschen", "Probefahrt", "Schulung"};
                // Booking i runs from 7+i o'clock to 8+i:30, so the five 1.5-hour spans overlap.
                // For example, i=0 gives 07:00 to 08:30 and i=4 gives 11:00 to 12:30.
                for (int i = 0; i < 5; ++i)
                    db.InsertRow("QD_Arbeiten", {{"LfdNr", lfd++}, {"MitarbeiterID", ma}, {"Datum", tag},
                                                 {"Von", QDateTime(d, QTime(7 + i, 0))}, {"Bis", QDateTime(d, QTime(8 + i, 30))},
                                                 {"Taetigkeit", was[i]}, {"Stunden", 1.5}, {"Status", 0}});
            }
            // Two weeks of vacation, a flex day and an hours absence per month.
            db.InsertRow("AusfallzeitenQD", {{"LfdNr", lfd++}, {"MitarbeiterID", ma}, {"DatumVon", QDateTime(QDate(jahr, 8, 5), {})},
                                             {"DatumBis", QDateTime(QDate(jahr, 8, 16), {})}, {"Stunden", 0.0}, {"IsUrlaub", 1}, {"Flexzeit", 0}});
            // Two absences go on fixed days of every month: a whole-day flex-time one and a
            // two-hour one. No weekday check is made, so some of them fall on weekends.
            for (int m = 1; m <= 12; ++m) {
                db.InsertRow("AusfallzeitenQD", {{"LfdNr", lfd++}, {"MitarbeiterID", ma}, {"DatumVon", QDateTime(QDate(jahr, m, 10), {})},
                                                 {"DatumBis", QDateTime(QDate(jahr, m, 10), {})}, {"Stunden", 0.0}, {"IsUrlaub", 0}, {"Flexzeit", 1}});
                db.InsertRow("AusfallzeitenQD", {{"LfdNr", lfd++}, {"MitarbeiterID", ma}, {"DatumVon", QDateTime(QDate(jahr, m, 20), {})},
                                                 {"DatumBis", QDateTime(QDate(jahr, m, 20), {})}, {"Stunden", 2.0}, {"IsUrlaub", 0}, {"Flexzeit", 0}});
            }
        }
        tx.commit();
    }
    db.Disconnect();
    std::printf("data written in %lld ms\n", static_cast<long long>(t.elapsed()));

    QVector<SollIstAuswertung::Eintrag> liste;
    for (int ma = 1001; ma <= 1100; ++ma)
        liste.append({QStringLiteral("Mitarbeiter %1").arg(ma), ma});

    // The same result object is reused by every evaluation call below.
    SollIstAuswertung::Ergebnis e;
    t.restart();
    // This is the single-month measurement, for month 3 and every employee in the list.
    const bool ok = SollIstAuswertung::Berechnen(3, jahr, 0, SollIstAuswertung::AlleMitarbeiter, liste, e);
    const qint64 einMonat = t.elapsed();
    std::printf("one month, all employees: %lld ms (goal < 1000), rows %d, queries %d, ok %d\n",
                static_cast<long long>(einMonat), e.Zeilen ? e.Zeilen->recordCount() : 0, e.Abfragen, ok);
    int zeilen = 0, abfragen = 0;
    t.restart();
    // The twelve months are evaluated one after another. The rows and query counts of each run are
    // added up, and the time is measured over all twelve.
    for (int m = 1; m <= 12; ++m) {
        SollIstAuswertung::Berechnen(m, jahr, 0, SollIstAuswertung::AlleMitarbeiter, liste, e);
        zeilen += e.Zeilen->recordCount();
        abfragen += e.Abfragen;
    }
    std::printf("twelve months: %lld ms (goal < 5000), rows %d, queries %d\n", static_cast<long long>(t.elapsed()),
                zeilen, abfragen);
    ObjFeiertage = nullptr;
    // The exit code reflects only the result of the single-month run.
    return ok ? 0 : 1;
}
