// Clockings at the terminal service on a database of realistic size: 100 employees
// with two years of bookings each, then 1,000 clockings (login, action, save) in the
// cycle Kommt, Auftragsarbeit, Leerlauf, Pause, Geht. Prints the median and the 95th
// percentile per clocking and the statements each one sends, against a baseline of
// one single-row insert committed on its own (one fsync-bound commit) on the same file.
//
//   bench_clocking [clockings]

#include "Buchungen.h"
#include "BenchDatenbank.h"
#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsDurchgang.h"
#include "clsSettings.h"
#include "modAllgemein.h"
#include "modDBUpdates.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
// Statements started during the current clocking; reset to 0 before each one.
int g_statements = 0;

// Per statement text (its first 110 characters): how often it ran and its total time in
// milliseconds.
QHash<QString, QPair<int, double>> g_profil;
// Trace callback installed only around the clockings. A statement start bumps the counter; a
// profile event, only with BENCH_PROFIL set, adds the elapsed nanoseconds that x points to,
// divided by 1e6 into milliseconds.
int zaehler(unsigned typ, void *, void *p, void *x)
{
    if (typ == SQLITE_TRACE_STMT) {
        ++g_statements;
        return 0;
    }
    if (typ == SQLITE_TRACE_PROFILE && qEnvironmentVariableIsSet("BENCH_PROFIL")) {
        const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(p));
        auto &e = g_profil[QString::fromUtf8(sql).left(110)];
        e.first++;
        e.second += *static_cast<sqlite3_int64 *>(x) / 1e6;
    }
    return 0;
}

// Date and time as "yyyy-MM-dd HH:mm:ss"; t(4 March 2026, 7, 0) gives "2026-03-04 07:00:00".
QString t(const QDate &d, int h, int m, int s = 0)
{
    return QDateTime(d, QTime(h, m, s)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Nearest-rank percentile with rounding: index round(p·(n−1)), capped at n−1. For 1,000 values and
// p = 0.95, 949.05 + 0.5 truncates to 949; p = 1.0 gives the maximum. An empty list gives 0.
double perzentil(QVector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    if (v.isEmpty())
        return 0;
    const int i = std::min<int>(v.size() - 1, int(p * (v.size() - 1) + 0.5));
    return v[i];
}

// Runs SQL straight on the SQLite handle; on failure prints the statement with SQLite's message,
// frees the message and returns false.
bool exec(sqlite3 *h, const char *sql)
{
    char *msg = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, msg);
        sqlite3_free(msg);
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric argument gives 0 clockings; the percentiles of the empty list then print 0.
    const int clockings = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int mitarbeiter = 100;
    BenchDatenbank bank;
    if (!bank.Einrichten())
        return 1;
    clsData &db = bank.db;
    clsSettings &settings = bank.Settings();
    settings.SetSetting("PausenzeitenAutomatisch", 1, "1");

    const QDate heute(2026, 3, 4);
    // Connected once here and kept open, so the raw handle stays valid through seeding, baseline
    // and clockings until Disconnect.
    db.Connect();
    sqlite3 *h = db.SqliteHandle();
    QElapsedTimer uhr;
    uhr.start();
    // --- seed: employees, a day model with two pauses, roster rows, two years of bookings
    exec(h, "BEGIN");
    sqlite3_stmt *st = nullptr;
    // Day model 1: 07:00 to 16:00 with pauses of 15 and 30 minutes, so 9 hours minus 0.75 gives
    // 8.25.
    exec(h, "insert into Tagesarbeitszeiten(TazID, Bez, AVon, ABis, P1Von, P1Bis, P2Von, P2Bis, Stunden, "
            "FlexzeitKontoStundenIgnorieren) values (1, 'Normal', '1899-12-30 07:00:00', '1899-12-30 16:00:00', "
            "'1899-12-30 09:30:00', '1899-12-30 09:45:00', '1899-12-30 12:00:00', '1899-12-30 12:30:00', 8.25, 0)");
    for (int m = 1; m <= mitarbeiter; ++m) {
        exec(h, QStringLiteral("insert into Mitarbeiter(MitarbeiterID, TeamID, Nachname, Vorname, Von, Bis) values "
                               "(%1, 1, 'Name%1', 'Vorname', '2010-01-01 00:00:00', '2200-01-01 00:00:00')")
                    .arg(m).toUtf8().constData());
        // Kennwort kw<ID> is what Login receives below, e.g. "kw51" for employee 51.
        exec(h, QStringLiteral("insert into MitarbeiterQD(MitarbeiterID, Kennwort, Rechte, Flexzeitkonto) values "
                               "(%1, 'kw%1', '1', 0)").arg(m).toUtf8().constData());
    }
    sqlite3_prepare_v2(h, "insert into MitarbeiterTaz(M_ID, Datum, TazID) values (?, ?, 1)", -1, &st, nullptr);
    // Roster rows for every weekday from two years back up to and including today.
    for (int m = 1; m <= mitarbeiter; ++m)
        for (QDate d = heute.addYears(-2); d <= heute; d = d.addDays(1)) {
            if (d.dayOfWeek() > 5)
                continue;
            sqlite3_bind_int(st, 1, m);
            const QByteArray dt = t(d, 0, 0).toUtf8();
            sqlite3_bind_text(st, 2, dt.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
    sqlite3_stmt *anw = nullptr, *arb = nullptr;
    sqlite3_prepare_v2(h, "insert into QD_Anwesenheiten(LfdNr, MitarbeiterID, Datum, Von, Bis, Stunden, "
                          "StundenOhnePause, Status) values (?, ?, ?, ?, ?, 9, 8.25, 0)", -1, &anw, nullptr);
    sqlite3_prepare_v2(h, "insert into QD_Arbeiten(LfdNr, MitarbeiterID, Datum, Von, Bis, Zusatz1, Produktiv, Pause, "
                          "Stunden, Taetigkeit, Status) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)", -1, &arb, nullptr);
    int kAnw = 0, kArb = 0, buchungen = 0;
    const auto bindText = [](sqlite3_stmt *s, int i, const QString &v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(s, i, b.constData(), -1, SQLITE_TRANSIENT);
    };
    // Bookings stop before today (d < heute), so the clockings begin on a day with no bookings
    // yet.
    for (QDate d = heute.addYears(-2); d < heute; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        for (int m = 1; m <= mitarbeiter; ++m) {
            sqlite3_bind_int(anw, 1, ++kAnw);
            sqlite3_bind_int(anw, 2, m);
            bindText(anw, 3, t(d, 0, 0));
            bindText(anw, 4, t(d, 7, 0));
            bindText(anw, 5, t(d, 16, 0));
            sqlite3_step(anw);
            sqlite3_reset(anw);
            // Five parts covering 07:00 to 16:00 without gaps; pause parts get Produktiv 0 and
            // Pause 1, the others the reverse.
            struct { int vh, vm, bh, bm; const char *name; int pause; } teile[] = {
                {7, 0, 9, 30, "Auftragsarbeit", 0}, {9, 30, 9, 45, "Pause", 1}, {9, 45, 12, 0, "Auftragsarbeit", 0},
                {12, 0, 12, 30, "Pause", 1}, {12, 30, 16, 0, "Leerlauf", 0}};
            for (const auto &x : teile) {
                sqlite3_bind_int(arb, 1, ++kArb);
                sqlite3_bind_int(arb, 2, m);
                bindText(arb, 3, t(d, 0, 0));
                bindText(arb, 4, t(d, x.vh, x.vm));
                bindText(arb, 5, t(d, x.bh, x.bm));
                bindText(arb, 6, QStringLiteral("%1").arg(100000 + kArb / 7));
                sqlite3_bind_int(arb, 7, x.pause ? 0 : 1);
                sqlite3_bind_int(arb, 8, x.pause);
                // Hours from minutes: 09:45 to 12:00 gives (720 − 585) / 60 = 2.25.
                sqlite3_bind_double(arb, 9, ((x.bh * 60 + x.bm) - (x.vh * 60 + x.vm)) / 60.0);
                sqlite3_bind_text(arb, 10, x.name, -1, SQLITE_STATIC);
                sqlite3_step(arb);
                sqlite3_reset(arb);
            }
            // Six bookings per employee and day: one attendance row and five work rows.
            buchungen += 6;
        }
    }
    sqlite3_finalize(anw);
    sqlite3_finalize(arb);
    exec(h, "COMMIT");
    // As the terminal does when it opens.
    if (!qEnvironmentVariableIsSet("BENCH_OHNE_INDIZES"))
        Buchungen::SuchindizesAnlegen();
    std::printf("seeded %d employees, %d bookings in %.1f s\n", mitarbeiter, buchungen, uhr.elapsed() / 1000.0);

    // --- baseline: one single-row insert committed on its own
    exec(h, "create table Grundlinie(a int)");
    QVector<double> basis;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer e;
        e.start();
        db.Execute(QStringLiteral("insert into Grundlinie(a) values (%1)").arg(i));
        basis << e.nsecsElapsed() / 1e6;
    }

    // --- clockings
    QDateTime jetzt(heute, QTime(6, 0));
    // The booking clock starts at 06:00 today and moves 30 seconds per clocking, so 1,000
    // clockings end at 14:20.
    Buchungen::SetUhr([&jetzt] { return jetzt; });
    // Installed after seeding and the baseline, so only statements of the clockings are counted
    // and profiled.
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &zaehler, nullptr);
    clsDurchgang term;
    term.CreateButtonListe();
    const int zyklus[5] = {1, 3, 6, 5, 2};
    QVector<double> zeiten, stmts;
    int fehl = 0;
    for (int i = 0; i < clockings; ++i) {
        // Employees go round 1 to 100; the step advances once per 100 clockings, so each employee
        // walks the cycle in order. For i = 250: employee 51, step 2, action 6.
        const int m = 1 + i % mitarbeiter;
        const int schritt = (i / mitarbeiter) % 5;
        jetzt = jetzt.addSecs(30);
        g_statements = 0;
        QElapsedTimer e;
        e.start();
        // A failed login counts as a failure and adds no time or statement count.
        if (term.Login(QStringLiteral("kw%1").arg(m)) != clsDurchgang::Anmeldung::Angemeldet) {
            ++fehl;
            continue;
        }
        term.TaetigkeitWaehlen(zyklus[schritt]);
        // An order number per employee, e.g. 900051 for employee 51.
        term.Zusatz1 = QStringLiteral("%1").arg(900000 + m);
        if (!term.doSave())
            ++fehl;
        // The time covers login, action choice and save together.
        zeiten << e.nsecsElapsed() / 1e6;
        stmts << g_statements;
    }
    // The trace is removed before the connection is closed.
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    if (qEnvironmentVariableIsSet("BENCH_PROFIL")) {
        QList<QPair<double, QString>> l;
        for (auto it = g_profil.begin(); it != g_profil.end(); ++it)
            l << qMakePair(it.value().second, QStringLiteral("%1x %2").arg(it.value().first).arg(it.key()));
        // Sorted by total time, largest first; the top 15 are printed.
        std::sort(l.begin(), l.end(), [](auto &a, auto &b) { return a.first > b.first; });
        for (int i = 0; i < qMin(15, l.size()); ++i)
            std::printf("%9.1f ms  %s\n", l[i].first, l[i].second.toUtf8().constData());
    }
    // An empty function puts the booking clock back before the objects go away.
    Buchungen::SetUhr({});
    db.Disconnect();

    const double med = perzentil(zeiten, 0.5), p95 = perzentil(zeiten, 0.95), b = perzentil(basis, 0.5);
    std::printf("clockings: %d (failed %d), synchronous=FULL, WAL\n", int(zeiten.size()), fehl);
    std::printf("per clocking: median %.2f ms, 95th percentile %.2f ms\n", med, p95);
    std::printf("statements per clocking: median %.0f, max %.0f\n", perzentil(stmts, 0.5), perzentil(stmts, 1.0));
    std::printf("baseline (one committed single-row insert): median %.2f ms; clocking/baseline %.1f\n", b,
                b > 0 ? med / b : 0.0);
    // The globals point into bank, which is destroyed on return, so they are cleared first.
    ObjSettings = nullptr;
    ObjDBUpdates = nullptr;
    ObjData = nullptr;
    // Exit code 1 when any clocking failed to log in or save.
    return fehl == 0 ? 0 : 1;
}
