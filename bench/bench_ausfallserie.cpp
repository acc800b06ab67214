// A Monday-to-Friday absence series over two years, created through the series
// service (checks, reason look-up, the employee's absences read once, absences and
// older-table rows, one transaction) on a database of 100 employees with a year of
// absences each, against inserting the same rows with plain Qt SQL (prepared
// statements, one transaction) in the same run. Prints both times and the ratio.

#include "AusfallSerienService.h"
#include "DomainObjects.h"
#include "FixtureDb.h"
#include "clsAusfallgruende.h"
#include "clsData.h"
#include "clsFeiertage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
// Formats a date as midnight text in the layout the plain inserts bind for their date columns; for
// example 5 January 2026 becomes "2026-01-05 00:00:00".
QString Text(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Bare fixture: the tables without seeded rows, so every row the run reads is one this file
    // inserts.
    FixtureDb fx(Fixture::Mode::Bare);
    if (!fx.ok()) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(fx.error()));
        return 1;
    }
    clsData &db = fx.db();
    const int mitarbeiter = 100;
    {
        // All seed rows go through one transaction, committed at the end of the block, so seeding
        // is not paced by one commit per row.
        clsData::Transaction tx(db);
        db.InsertRow(QStringLiteral("Team"), {{"TeamID", 1}, {"Bez", "Werkstatt"}, {"Reserve", 0}, {"DelKZ", 0}});
        db.InsertRow(QStringLiteral("AusfallGruende"), {{"GrundID", 10}, {"Bez", "Berufsschule"}, {"Farbe", 255},
                                                         {"KurzBez", "BS"}, {"Urlaub", 0}, {"Bezahlt", 1}, {"Flexzeit", 0}});
        db.InsertRow(QStringLiteral("AusfallGruende"), {{"GrundID", 11}, {"Bez", "Urlaub"}, {"Farbe", 65280},
                                                         {"KurzBez", "U"}, {"Urlaub", 1}, {"Bezahlt", 1}, {"Flexzeit", 0}});
        int lfd = 1;
        for (int m = 1; m <= mitarbeiter; ++m) {
            db.InsertRow(QStringLiteral("Mitarbeiter"), {{"MitarbeiterID", m}, {"TeamID", 1},
                                                         {"Nachname", QStringLiteral("Name%1").arg(m)}, {"Vorname", "V"},
                                                         {"Von", QDate(2020, 1, 1)}, {"Bis", QDate(2200, 1, 1)}});
            // A year of absences: every other week one day of school, three weeks of vacation.
            for (QDate d(2025, 1, 6 + m % 5); d.year() == 2025; d = d.addDays(14)) {
                // School days start on 6 + m % 5 January, so employees spread over 6 to 10
                // January; for m = 50 that is 6 January 2025, then every 14 days until the year
                // changes, about 26 days each. Every day is written twice, to AusfallzeitenQD and
                // to the older Ausfallzeiten table, as the service also writes both.
                db.InsertRow(QStringLiteral("AusfallzeitenQD"),
                             {{"LfdNr", lfd++}, {"MitarbeiterID", m}, {"DatumVon", d}, {"DatumBis", d}, {"Tage", 1},
                              {"Stunden", 0}, {"Grund", "Berufsschule"}, {"IsUrlaub", 0}, {"Bezahlt", 1}, {"Flexzeit", 0},
                              {"FlexzeitStunden", 0}});
                db.InsertRow(QStringLiteral("Ausfallzeiten"), {{"MitarbeiterID", m}, {"AusfallVon", d}, {"AusfallBis", d},
                                                               {"Stunden", 0}, {"Grund", "Berufsschule"}, {"AsID", 0}});
            }
            // Vacation start spreads over 7 to 20 July: m = 50 gives 50 % 14 = 8, so 15 July 2025,
            // ending 18 days later on 2 August with 15 days counted.
            const QDate u(2025, 7, 7 + m % 14);
            db.InsertRow(QStringLiteral("AusfallzeitenQD"),
                         {{"LfdNr", lfd++}, {"MitarbeiterID", m}, {"DatumVon", u}, {"DatumBis", u.addDays(18)},
                          {"Tage", 15}, {"Stunden", 0}, {"Grund", "Urlaub"}, {"IsUrlaub", 1}, {"Bezahlt", 1},
                          {"Flexzeit", 0}, {"FlexzeitStunden", 0}});
        }
        tx.commit();
    }
    clsFeiertage feiertage(db, *fx.dbUpdates());
    clsAusfallgruende gruende(db, *fx.dbUpdates());
    // The service shares the seeded connection and the fixture's change stamps, and takes the
    // holiday and reason objects built on them.
    AusfallSerienService service(db, *fx.dbUpdates(), feiertage, gruende);

    // The input is text as a form gives it, dates in dd.MM.yyyy and times in HH:mm.
    SerienEingabe e;
    e.Von = QStringLiteral("01.01.2026");
    e.Bis = QStringLiteral("31.12.2027");
    // Five true and two false, the same pattern the plain run binds as "1111100" for the series
    // row.
    e.Wochentage = {true, true, true, true, true, false, false};
    e.MitarbeiterGewaehlt = true;
    // Employee 50 has a year of seeded absences, so the service's one read of that employee's
    // absences finds rows.
    e.MitarbeiterID = 50;
    e.MitarbeiterText = QStringLiteral("Name50, V");
    e.Grund = QStringLiteral("Berufsschule");
    e.ZeitVon = QStringLiteral("08:00");
    e.ZeitBis = QStringLiteral("16:00");
    e.Stunden = QStringLiteral("8");
    // Built from the fields set above, so it must come after them.
    e.Bezeichnung = AusfallSerienService::BuildSerienBezeichnung(e);

    QElapsedTimer t;
    t.start();
    const SerienErgebnis r = service.Erstellen(e);
    // nsecsElapsed / 1000 keeps microseconds, so short runs still give a ratio with more than
    // whole milliseconds.
    const qint64 usService = t.nsecsElapsed() / 1000;
    if (!r.ok()) {
        // On failure the fixture's collected messages explain why; nothing is measured.
        std::fprintf(stderr, "creation failed: %s\n", qPrintable(fx.messages().join('\n')));
        return 1;
    }
    // The rows it wrote, to write them again by hand.
    Recordset neu;
    // The service's rows, ordered by LfdNr, so the plain inserts reuse the same numbers and dates.
    db.GetQueryRecordset(QStringLiteral("select * from AusfallzeitenQD where AsID=") + QString::number(r.AsID)
                             + QStringLiteral(" order by LfdNr"),
                         neu);
    // Removing the service's rows and series puts the tables back to the seeded state before the
    // plain run writes the same rows with AsID 1.
    db.Execute(QStringLiteral("delete from AusfallzeitenQD where AsID=") + QString::number(r.AsID));
    db.Execute(QStringLiteral("delete from Ausfallzeiten where AsID=") + QString::number(r.AsID));
    db.Execute(QStringLiteral("delete from AusfallSerien"));
    // Closes clsData's own connection before a second Qt connection opens the same file.
    db.CloseDriverConnection();

    // A named connection, so Qt's default connection stays untouched.
    QSqlDatabase q = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    q.setDatabaseName(fx.dbFile());
    q.open();
    // The plain time starts after the connection is open and the rows are read, so it covers only
    // the inserts and the commit.
    t.restart();
    q.transaction();
    QSqlQuery s(q);
    s.prepare(QStringLiteral("insert into AusfallSerien (AsID, Bez, DatumVon, DatumBis, Wochentage, MitarbeiterID, "
                             "Grund, ZeitVon, ZeitBis, Stunden, Feiertage) values (?,?,?,?,?,?,?,?,?,?,?)"));
    // Fixed values matching the input: both dates at midnight, times on the 1899-12-30 base date,
    // 8 hours and Feiertage 1.
    for (const QVariant &v : QVariantList{1, e.Bezeichnung, "2026-01-01 00:00:00", "2027-12-31 00:00:00", "1111100", 50,
                                          e.Grund, "1899-12-30 08:00:00", "1899-12-30 16:00:00", 8.0, 1})
        s.addBindValue(v);
    s.exec();
    QSqlQuery a(q);
    // Both inserts are prepared once and run once per absence, as the service writes one row to
    // each table per day.
    a.prepare(QStringLiteral("insert into AusfallzeitenQD (LfdNr, MitarbeiterID, DatumVon, ZeitVon, DatumBis, ZeitBis, "
                             "Tage, Stunden, Grund, IsUrlaub, Bezahlt, Flexzeit, FlexzeitStunden, AsID) "
                             "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    QSqlQuery o(q);
    o.prepare(QStringLiteral("insert into Ausfallzeiten (MitarbeiterID, AusfallVon, AusfallBis, Stunden, Grund, AsID) "
                             "values (?,?,?,?,?,?)"));
    // Each service row is one day, so DatumVon serves as both start and end; GetDateValue turns
    // the stored value into a QDate before Text formats it.
    for (int i = 0; i < neu.recordCount(); ++i) {
        const QDate d = clsData::GetDateValue(Field{true, QStringLiteral("DatumVon"), neu.valueAt(i, "DatumVon")}).date();
        for (const QVariant &v : QVariantList{neu.valueAt(i, "LfdNr"), 50, Text(d), "1899-12-30 08:00:00", Text(d),
                                              "1899-12-30 16:00:00", 1.0, 8.0, e.Grund, 0, 1, 0, 0.0, 1})
            a.addBindValue(v);
        a.exec();
        for (const QVariant &v : QVariantList{50, Text(d), Text(d), 8.0, e.Grund, 1})
            o.addBindValue(v);
        o.exec();
    }
    q.commit();
    // Taken after the commit, so both measurements include their transaction's commit.
    const qint64 usPlain = t.nsecsElapsed() / 1000;
    q.close();

    std::printf("series over two years: %d absences, %d older-table rows\n", r.Ausfaelle, r.AlteZeilen);
    std::printf("series service: %8.2f ms\n", usService / 1000.0);
    std::printf("plain Qt SQL:   %8.2f ms\n", usPlain / 1000.0);
    // Service time over plain time; a plain time of 0 µs prints 0 instead of dividing by zero.
    std::printf("ratio: %.2f (goal: at most 5)\n", usPlain > 0 ? double(usService) / double(usPlain) : 0.0);
    return 0;
}
