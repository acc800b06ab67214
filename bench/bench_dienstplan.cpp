// Building the duty roster of one week for "<alle Teams>" (service and grid,
// offscreen) against reading the same rows with plain Qt SQL, in one run:
// 100 employees in five teams, all planned, 30 absences. Prints both times, their
// ratio and the time of a save of the whole week: as shown, with a day of one
// employee changed and with a day of every employee changed. Not a test: run it
// by hand.
//
//   bench_dienstplan [RUNS]

#include "Arbeitszeit.h"
#include "DomainObjects.h"
#include "BenchDatenbank.h"
#include "FlexGrid.h"
#include "Objects.h"
#include "clsAusfallgruende.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "clsTeam.h"
#include "frmDienstplan.h"
#include "modAllgemein.h"
#include "modDBUpdates.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// A date at midnight, as the date columns are filled.
QVariant tag(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// Seeds the week's data; ok is chained, so after the first failure no further row is inserted and
// false is returned.
bool befuellen(clsData &db, const QDate &montag)
{
    bool ok = db.Connect();
    clsData::Transaction tx(db);
    auto ins = [&](const char *t, const clsData::FieldValues &v) { ok = ok && db.InsertRow(QString::fromLatin1(t), v); };
    // The open end of every validity range.
    const QVariant offen = tag(QDate(2200, 1, 1));
    for (int t = 1; t <= 5; ++t)
        ins("Team", {{"TeamID", t}, {"Bez", QStringLiteral("Team %1").arg(t)}, {"Reserve", 0}, {"DelKZ", 0}});
    const char *namen[] = {"Adler", "Becker", "Clausen", "Dorn", "Eder", "Fink", "Graf", "Hahn", "Ilg", "Jung"};
    // TeamID 1 + i % 5 puts 20 employees in each of teams 1 to 5; surnames repeat every ten.
    for (int i = 1; i <= 100; ++i)
        ins("Mitarbeiter", {{"MitarbeiterID", i}, {"TeamID", 1 + i % 5}, {"Nachname", QString::fromLatin1(namen[i % 10])},
                            {"Vorname", QStringLiteral("Vorname %1").arg(i)}, {"Von", tag(QDate(2015, 1, 1))},
                            {"Bis", offen}});
    // Shift t runs from 6 + t to 14 + t o'clock on the 1899-12-30 base date: shift 1 is 07:00 to
    // 15:00.
    for (int t = 1; t <= 3; ++t)
        ins("Tagesarbeitszeiten", {{"TazID", t}, {"Bez", QStringLiteral("Schicht %1").arg(t)},
                                   {"AVon", QDateTime(QDate(1899, 12, 30), QTime(6 + t, 0))},
                                   {"ABis", QDateTime(QDate(1899, 12, 30), QTime(14 + t, 0))},
                                   {"GVon", tag(QDate(2015, 1, 1))}, {"GBis", offen}, {"Stunden", 8.0},
                                   {"FlexzeitKontoStundenIgnorieren", 0}});
    ins("Wochenarbeitszeiten", {{"WazID", 1}, {"Bez", "Normalwoche"}, {"Von", tag(QDate(2015, 1, 1))}, {"Bis", offen}});
    // Weekdays 0 to 4 get shifts 1, 2, 3, 1, 2.
    for (int i = 0; i < 5; ++i)
        ins("Waz_Taz", {{"WazID", 1}, {"Wochentag", i}, {"TazID", 1 + i % 3}});
    // Ten weeks planned around the measured one.
    for (int w = -5; w < 5; ++w) {
        // Weeks −5 to 4 around the measured Monday; weekNumber gives the ISO week and, through
        // jahr, its year, so weeks across a year end are stored with the right year.
        const QDate mo = montag.addDays(7 * w);
        int jahr = 0;
        const int kw = mo.weekNumber(&jahr);
        for (int i = 1; i <= 100; ++i) {
            ins("MitarbeiterWaz", {{"M_ID", i}, {"WazID", 1}, {"KW", kw}, {"Jahr", jahr}});
            for (int d = 0; d < 5; ++d)
                ins("MitarbeiterTaz", {{"M_ID", i}, {"Datum", tag(mo.addDays(d))}, {"TazID", 1 + d % 3}});
        }
    }
    ins("AusfallGruende", {{"GrundID", 1}, {"Bez", "Urlaub"}, {"Farbe", 0x50B000}});
    // 30 absences for employees 4, 7, …, 91 (1 + 3a), starting on weekday a % 5 of the week; every
    // third is 08:00 to 10:00 on one day, the rest cover two days.
    for (int a = 1; a <= 30; ++a) {
        const QDate von = montag.addDays(a % 5);
        const bool teil = a % 3 == 0;
        ins("AusfallzeitenQD", {{"LfdNr", a}, {"MitarbeiterID", 1 + a * 3}, {"DatumVon", tag(von)},
                                {"ZeitVon", teil ? QVariant(QDateTime(QDate(1899, 12, 30), QTime(8, 0))) : QVariant()},
                                {"DatumBis", tag(teil ? von : von.addDays(1))},
                                {"ZeitBis", teil ? QVariant(QDateTime(QDate(1899, 12, 30), QTime(10, 0))) : QVariant()},
                                {"Tage", 1}, {"Stunden", 0}, {"Grund", a % 2 ? "Urlaub" : "Krankheit"}, {"IsUrlaub", 0}});
    }
    // Committed only when every insert succeeded.
    ok = ok && tx.commit();
    db.Disconnect();
    return ok;
}

// The same rows with plain Qt SQL: every value of every row read.
qint64 grundlinie(const QString &datei, const QDate &montag, int kw, int jahr)
{
    // The timer includes opening and closing the connection, as a build would pay for its reads.
    QElapsedTimer t;
    t.start();
    {
        // The inner block lets the QSqlDatabase object go before removeDatabase drops the named
        // connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grundlinie"));
        db.setDatabaseName(datei);
        db.open();
        const QString mo = montag.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        // Monday to Sunday of the measured week, at midnight like the stored dates.
        const QString so = montag.addDays(6).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        const QStringList abfragen{
            QStringLiteral("select * from Mitarbeiter"), QStringLiteral("select * from Wochenarbeitszeiten"),
            QStringLiteral("select * from Tagesarbeitszeiten"), QStringLiteral("select * from Waz_Taz"),
            QStringLiteral("select * from MitarbeiterWaz where KW=%1 and Jahr=%2").arg(kw).arg(jahr),
            QStringLiteral("select * from MitarbeiterTaz where Datum>='%1' and Datum<='%2'").arg(mo, so),
            QStringLiteral("select * from AusfallzeitenQD where DatumVon<='%1' and DatumBis>='%2'").arg(so, mo)};
        qint64 summe = 0;
        // Every column is turned into a string and summed, so each value is really read; a sum of
        // 0 reports that nothing was read.
        for (const QString &sql : abfragen) {
            QSqlQuery q(db);
            q.exec(sql);
            while (q.next())
                for (int c = 0; c < q.record().count(); ++c)
                    summe += q.value(c).toString().size();
        }
        if (summe == 0)
            std::fprintf(stderr, "no rows\n");
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("grundlinie"));
    return t.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the QApplication exists so widgets are created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least one run; 7 without an argument.
    const int laeufe = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    BenchDatenbank bank;
    if (!bank.Einrichten())
        return 1;
    // Reads the change stamps once, so the first stamp read does not fall into a measured build.
    bank.StempelLesen();
    clsData &db = bank.db;
    clsDBUpdates &stamps = bank.stamps;
    const QString datei = bank.Datei();
    // Wednesday 27 March 2024, in the week of Monday 25 March, ISO week 13 of 2024, the week and
    // year passed to grundlinie.
    const QDate heute(2024, 3, 27);
    const QDate montag(2024, 3, 25);
    Arbeitszeit::SetHeute([heute] { return heute; });
    // Seeding needs the database that Einrichten registered.
    if (!befuellen(db, montag))
        return 1;
    clsFeiertage ft(db, stamps);
    clsAusfallgruende ag(db, stamps);
    clsTeam team(db, stamps);
    // Registered before the form is constructed at 589, whose opening shows the week.
    ObjFeiertage = &ft;
    ObjAusfallgruende = &ag;
    ObjTeam = &team;

    frmDienstplan f;   // its opening shows the week once (warm-up)
    QList<qint64> eigene, basis, speichern, einer, geaendert;
    for (int i = 0; i < laeufe; ++i) {
        // Baseline and build alternate in each run, so both see the same cache state over the
        // series.
        basis << grundlinie(datei, montag, 13, 2024);
        QElapsedTimer t;
        t.start();
        f.cmdShowDienstplan_Click();
        eigene << t.nsecsElapsed();
        t.restart();
        // A save with nothing changed.
        f.cmdSave_Click();
        speichern << t.nsecsElapsed();
        // One employee's Monday, then every employee's, on another shift, as a
        // planner would set it.
        auto umplanen = [&f](int r) {
            // Flips the row's shift between 1 and 2 (any other becomes 1) and writes the label
            // "Schicht n" that matches the seeded Bez.
            const int taz = f.Grid->textMatrix(r, frmDienstplan::colTazID).toInt() == 1 ? 2 : 1;
            f.Grid->setTextMatrix(r, frmDienstplan::colTag, QStringLiteral("Schicht %1").arg(taz));
            f.Grid->setTextMatrix(r, frmDienstplan::colTazID, QString::number(taz));
        };
        // Rows 1 to rows − 1, changing row with each run; needs at least one row below row 0.
        umplanen(1 + i % (f.Grid->rows() - 1));
        t.restart();
        f.cmdSave_Click();
        einer << t.nsecsElapsed();
        // Every row is changed, so this save has the whole week to write.
        for (int r = 1; r < f.Grid->rows(); ++r)
            umplanen(r);
        t.restart();
        f.cmdSave_Click();
        geaendert << t.nsecsElapsed();
    }
    // Medians converted from nanoseconds to milliseconds.
    const double b = Median(basis) / 1e6, e = Median(eigene) / 1e6, s = Median(speichern) / 1e6,
                 o = Median(einer) / 1e6, g = Median(geaendert) / 1e6;
    std::printf("roster rows: %d employees\n", f.Grid->rows() - 1);
    std::printf("plain Qt SQL read:      %8.2f ms (median of %d)\n", b, laeufe);
    std::printf("roster build (grid):    %8.2f ms (median of %d)\n", e, laeufe);
    std::printf("ratio build / read:     %8.2f (goal <= 3)\n", e / b);
    std::printf("save of the whole week: %8.2f ms (median of %d)\n", s, laeufe);
    std::printf("save, one row changed:  %8.2f ms (median of %d)\n", o, laeufe);
    std::printf("save, every row changed:%8.2f ms (median of %d)\n", g, laeufe);
    // Cleared while the objects they point to still exist; ft, ag and team end before bank.
    ObjFeiertage = nullptr;
    ObjAusfallgruende = nullptr;
    ObjTeam = nullptr;
    ObjDBUpdates = nullptr;
    ObjData = nullptr;
    db.CloseDriverConnection();
    return 0;
}
