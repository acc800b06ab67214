// The month view of the absence window (June: May to July) for one team of 100
// employees with a year of absences (whole days and hours, five reasons) and
// their vacation entitlements: the build with its grid filled (offscreen)
// against reading the same rows with plain Qt SQL, in one run. Prints both
// times (median), their ratio and what was read. Not a test: run it by hand.
//
//   bench_monatsansicht [RUNS]

#include "Ausfallansichten.h"
#include "DomainObjects.h"
#include "Fixture.h"
#include "FlexGrid.h"
#include "Objects.h"
#include "clsAusfallgruende.h"
#include "clsAusfallzeiten.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"
#include "clsSettings.h"
#include "clsTeam.h"
#include "frmAusfallzeiten.h"
#include "modAllgemein.h"
#include "modDBUpdates.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// June 2024 for 100 employees of team 1.
constexpr int kJahr = 2024;
constexpr int kMonat = 6;
constexpr int kMitarbeiter = 100;

QVariant tag(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// A time of day on the 1899-12-30 base date, as the time columns are stored.
QVariant uhr(int h, int m)
{
    return QDateTime(QDate(1899, 12, 30), QTime(h, m));
}

// Returns the number of absences written, or −1 when connecting, an insert or the commit failed.
int befuellen(clsData &db)
{
    bool ok = db.Connect();
    clsData::Transaction tx(db);
    int anzahl = 0;
    auto ins = [&](const char *t, const clsData::FieldValues &v) { ok = ok && db.InsertRow(QString::fromLatin1(t), v); };
    ins("Team", {{"TeamID", 1}, {"Bez", "Werkstatt"}, {"Reserve", 0}, {"DelKZ", 0}});
    ins("Team", {{"TeamID", 2}, {"Bez", "Verwaltung"}, {"Reserve", 0}, {"DelKZ", 0}});
    const char *namen[] = {"Adler", "Becker", "Clausen", "Dorn", "Eder", "Fink", "Graf", "Hahn", "Ilg", "Jung"};
    // 110 employees: 101 to 110 are in team 2, so the view of team 1 must leave them out.
    for (int i = 1; i <= kMitarbeiter + 10; ++i)
        ins("Mitarbeiter", {{"MitarbeiterID", i}, {"TeamID", i <= kMitarbeiter ? 1 : 2},
                            {"Nachname", QString::fromLatin1(namen[i % 10])}, {"Vorname", QStringLiteral("Vorname %1").arg(i)},
                            {"Von", tag(QDate(2015, 1, 1))}, {"Bis", tag(QDate(2200, 1, 1))}});
    const struct {
        int id;
        const char *bez, *kurz;
        int farbe, urlaub;
    } gruende[] = {{1, "Urlaub", "U", 0x50B000, 1},
                   {2, "Krankheit", "K", 0x0000FF, 0},
                   {3, "Berufsschule", "BS", 0x00C0FF, 0},
                   {4, "Arzt", "A", 0xC07000, 0},
                   {5, "Fortbildung", "F", 0xC000C0, 0}};
    for (const auto &g : gruende)
        ins("AusfallGruende", {{"GrundID", g.id}, {"Bez", g.bez}, {"KurzBez", g.kurz}, {"Farbe", g.farbe},
                               {"Urlaub", g.urlaub}, {"Bezahlt", 1}, {"Flexzeit", 0}});
    int lfd = 0;
    for (int ma = 1; ma <= kMitarbeiter + 10; ++ma) {
        // 30 days per year plus (ma % 7) · 0.5 left from the year before; employee 10 gets 1.5.
        ins("QD_Jahresurlaub", {{"MitarbeiterID", ma}, {"Jahr", kJahr}, {"Urlaub", 30}, {"ResturlaubVorjahr", (ma % 7) * 0.5}});
        // Through the year: a vacation block every second month, a sick week, a
        // school day every three weeks, a doctor's and a training hour now and then.
        for (int m = 1; m <= 12; ++m) {
            // Day 1 + (3·ma + m) % 20, between 1 and 20 and so valid in every month; employee 10
            // in June gets 36 % 20 = 16, so 17 June.
            const QDate erster(kJahr, m, 1 + (ma * 3 + m) % 20);
            // Vacation in months of the same parity as the employee, 2 + (ma + m) % 8 days (2 to
            // 9), ending laenge days after the first.
            if (m % 2 == ma % 2) {
                const int laenge = 2 + (ma + m) % 8;
                ins("AusfallzeitenQD", {{"LfdNr", ++lfd}, {"MitarbeiterID", ma}, {"DatumVon", tag(erster)},
                                        {"DatumBis", tag(erster.addDays(laenge))}, {"Tage", laenge}, {"Stunden", 8 * laenge},
                                        {"Grund", "Urlaub"}, {"IsUrlaub", 1}, {"AsID", QVariant()}});
            } else if (m % 5 == ma % 5) {
                // In the other months, a sick week where m % 5 equals ma % 5.
                ins("AusfallzeitenQD", {{"LfdNr", ++lfd}, {"MitarbeiterID", ma}, {"DatumVon", tag(erster)},
                                        {"DatumBis", tag(erster.addDays(4))}, {"Tage", 5}, {"Stunden", 40},
                                        {"Grund", "Krankheit"}, {"IsUrlaub", 0}, {"AsID", QVariant()}});
            }
            for (int w = 0; w < 2; ++w) {
                // Two single days, on 3 to 7 and 15 to 19 plus ma % 5, valid in every month.
                const QDate d = QDate(kJahr, m, 3 + w * 12 + ma % 5);
                // Alternates by parity of ma + w: hour rows 08:00 to 10:30 (2.5 hours, no days, no
                // AsID) for doctor or training, whole school days with AsID w + 1 otherwise.
                const bool stunden = (ma + w) % 2 == 0;
                ins("AusfallzeitenQD", {{"LfdNr", ++lfd}, {"MitarbeiterID", ma}, {"DatumVon", tag(d)},
                                        {"ZeitVon", stunden ? uhr(8, 0) : QVariant()}, {"DatumBis", tag(d)},
                                        {"ZeitBis", stunden ? uhr(10, 30) : QVariant()}, {"Tage", stunden ? 0 : 1},
                                        {"Stunden", stunden ? 2.5 : 8},
                                        {"Grund", stunden ? (w ? "Arzt" : "Fortbildung") : "Berufsschule"},
                                        {"IsUrlaub", 0}, {"AsID", stunden ? QVariant() : QVariant(w + 1)}});
            }
        }
    }
    // lfd was bumped once per absence, so it is their count.
    anzahl = lfd;
    ok = ok && tx.commit();
    db.Disconnect();
    return ok ? anzahl : -1;
}

// The same rows with plain Qt SQL on an open connection: every value read.
qint64 grundlinie(QSqlDatabase &db, int *zeilen)
{
    QElapsedTimer t;
    t.start();
    // The month's window from the view's own function, so plain SQL reads the same date range as
    // the build.
    const Ausfallansicht::Fenster f = Ausfallansicht::MonatsFenster(kMonat, kJahr);
    const QString s = f.S.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QString e = f.E.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // Team members valid in the window, entitlements of the year, vacation days already taken in
    // the year, and absences overlapping the window.
    const QStringList abfragen{
        QStringLiteral("select MitarbeiterID, Nachname, Vorname from Mitarbeiter where Von<='%1' and Bis>='%2' and "
                       "TeamID=1 order by Nachname, Vorname").arg(e, s),
        QStringLiteral("select MitarbeiterID, Urlaub, ResturlaubVorjahr from QD_Jahresurlaub where Jahr=%1").arg(kJahr),
        QStringLiteral("select MitarbeiterID, sum(Tage) as AnzTage from AusfallzeitenQD where IsUrlaub=1 and "
                       "DatumVon>='%1-01-01' and DatumVon<'%2-01-01' group by MitarbeiterID").arg(kJahr).arg(kJahr + 1),
        QStringLiteral("select LfdNr, MitarbeiterID, DatumVon, ZeitVon, DatumBis, ZeitBis, Tage, Stunden, Grund, "
                       "IsUrlaub, AsID from AusfallzeitenQD where DatumVon<='%1' and DatumBis>='%2' order by DatumVon, "
                       "ZeitVon").arg(e, s)};
    qint64 summe = 0;
    int n = 0;
    for (const QString &sql : abfragen) {
        QSqlQuery q(db);
        // Forward-only, so rows are not kept for scrolling back.
        q.setForwardOnly(true);
        q.exec(sql);
        while (q.next()) {
            ++n;
            for (int c = 0; c < q.record().count(); ++c)
                summe += q.value(c).toString().size();
        }
    }
    if (summe == 0)
        std::fprintf(stderr, "no rows\n");
    *zeilen = n;
    return t.nsecsElapsed();
}

// Middle after sorting, the upper middle for an even count; needs a non-empty list, which laeufe ≥
// 1 guarantees.
qint64 median(QList<qint64> l)
{
    std::sort(l.begin(), l.end());
    return l.at(l.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least one run; 9 without an argument.
    const int laeufe = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QTemporaryDir dir;
    modAllgemein::SetFehlerHandler([](const QString &, const QString &t) { std::fprintf(stderr, "%s\n", qPrintable(t)); });
    modAllgemein::SetProgramFolder(dir.path());
    const QString datei = QDir(dir.path()).filePath(QStringLiteral("bench.db"));
    modAllgemein::SetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"), QStringLiteral("DBQ"), datei);
    if (!Fixture::Create(datei, Fixture::Mode::Bare))
        return 1;
    clsData db;
    db.setDatenbankArt(1);
    ObjData = &db;
    if (!modDBUpdates::CheckDBUpdates())
        return 1;
    clsDBUpdates stamps;
    ObjDBUpdates = &stamps;
    // Stamps read once, so the first stamp read does not fall into a measured build.
    for (int b : {6, 5, 3, 101, 1, 2})
        stamps.CheckBereich(b);
    clsSettings settings;
    ObjSettings = &settings;
    const int absences = befuellen(db);
    if (absences < 0)
        return 1;
    clsFeiertage ft(db, stamps);
    clsAusfallgruende ag(db, stamps);
    clsTeam team(db, stamps);
    clsAusfallzeiten az(db, stamps);
    // The employee object is given the absences object.
    clsMitarbeiter ma(db, stamps, &az);
    ObjFeiertage = &ft;
    ObjAusfallgruende = &ag;
    ObjTeam = &team;
    ObjAusfallzeiten = &az;
    ObjMitarbeiter = &ma;
    // A current user is set before the form is built.
    modAllgemein::SetAktuellerBenutzer(1, QStringLiteral("Adler"), QStringLiteral("111"));

    // Opened once and kept for all runs, so the baseline does not pay for opening.
    QSqlDatabase basis = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grundlinie"));
    basis.setDatabaseName(datei);
    if (!basis.open())
        return 1;

    int zeilen = 0;
    {
        frmAusfallzeiten f;   // its opening builds the current month once (warm-up)
        f.resize(1006, 439);
        // Team by its data value 1, month by zero-based index, year as text, then one build with
        // these to warm up.
        f.cbTeamListe->setCurrentIndex(f.cbTeamListe->findData(1));
        f.cbMonat->setCurrentIndex(kMonat - 1);
        f.txtJahr->setText(QString::number(kJahr));
        f.MonatsansichtAufbauen();
        // An unmeasured read to warm up the plain connection as well.
        grundlinie(basis, &zeilen);
        QList<qint64> eigene, plain, modell;
        for (int i = 0; i < laeufe; ++i) {
            plain << grundlinie(basis, &zeilen);
            QElapsedTimer t;
            t.start();
            f.MonatsansichtAufbauen();
            eigene << t.nsecsElapsed();
            t.restart();
            // The model alone, for team 1, timed apart to show its share of the build.
            Ausfallansicht::Ausfallansichten().Monat(1, kMonat, kJahr);
            modell << t.nsecsElapsed();
        }
        int zellen = 0;
        // Rows from 3 and columns from 7 hold the days; cells whose text contains a CR LF line
        // break are counted as day cells with absences.
        for (int r = 3; r < f.Flexgrid->rows(); ++r)
            for (int c = 7; c < f.Flexgrid->cols(); ++c)
                zellen += f.Flexgrid->textMatrix(r, c).contains(QStringLiteral("\r\n")) ? 1 : 0;
        const double b = median(plain) / 1e6, e = median(eigene) / 1e6;
        std::printf("data: %d employees in the team, %d absences in %d, month %d (%d day columns)\n", kMitarbeiter,
                    absences, kJahr, kMonat, f.Flexgrid->cols() - 7);
        std::printf("rows read per build: %d; day cells with absences: %d\n", zeilen, zellen);
        std::printf("plain Qt SQL read:        %8.2f ms (median of %d)\n", b, laeufe);
        std::printf("month view built, filled: %8.2f ms (median of %d)\n", e, laeufe);
        std::printf("  of which the model:     %8.2f ms (median of %d)\n", median(modell) / 1e6, laeufe);
        std::printf("ratio build / read:       %8.2f (goal <= 3)\n", e / b);
    }
    basis.close();
    // Dropping the last handle lets removeDatabase remove the connection without one still in use.
    basis = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("grundlinie"));
    modAllgemein::ClearAktuellerBenutzer();
    // Cleared before the locals they point to go away at return.
    ObjMitarbeiter = nullptr;
    ObjAusfallzeiten = nullptr;
    ObjFeiertage = nullptr;
    ObjAusfallgruende = nullptr;
    ObjTeam = nullptr;
    ObjSettings = nullptr;
    ObjDBUpdates = nullptr;
    ObjData = nullptr;
    db.CloseDriverConnection();
    return 0;
}
