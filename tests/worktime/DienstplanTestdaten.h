#pragma once
// A two-team roster fixture for week 13 of 2024 (25.03.2024 to 31.03.2024; Good
// Friday on 29.03.): employees at the edges of employment, day and week models in
// and out of the week, missing models, the week's plans and absences.

#include "WorktimeTestSupport.h"

#include <QDateTime>

namespace Dienstplandaten {

constexpr int KW = 13;
constexpr int Jahr = 2024;
inline QDate Montag() { return QDate(2024, 3, 25); }

inline QVariant tag(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}
inline QVariant zeit(int h, int m)
{
    return QDateTime(QDate(1899, 12, 30), QTime(h, m));
}

inline bool Anlegen(clsData &db)
{
    bool ok = true;
    auto ins = [&](const char *t, const clsData::FieldValues &v) { ok = db.InsertRow(QString::fromLatin1(t), v) && ok; };
    const QVariant nie;
    ins("Team", {{"TeamID", 1}, {"Bez", "Mechanik"}, {"Reserve", 0}, {"DelKZ", 0}});
    ins("Team", {{"TeamID", 2}, {"Bez", "Karosserie"}, {"Reserve", 0}, {"DelKZ", 0}});
    struct M {
        int id;
        QVariant team;
        QVariant nach, vor, von, bis;
    };
    const QVariant offen = tag(2200, 1, 1);
    const M ma[] = {
        {1, 1, "Adler", "Anna", tag(2020, 1, 1), offen},
        {2, 1, "Zimmer", nie, tag(2020, 1, 1), offen},
        {3, 2, "Becker", "Bernd", tag(2020, 1, 1), offen},
        {4, 1, "Clausen", "Carl", tag(2024, 3, 31), offen},        // starts on the Sunday
        {5, 2, "Dorn", "Dora", tag(2020, 1, 1), tag(2024, 3, 25)}, // ends on the Monday
        {6, 1, "Eder", "Emil", tag(2024, 4, 1), offen},            // starts the Monday after
        {7, 1, "Fink", "Frida", tag(2020, 1, 1), tag(2024, 3, 24)},// ended the Sunday before
        {8, 1, "Gast", "Gerd", nie, offen},                        // no start
        {9, nie, "Hahn", "Hanna", tag(2020, 1, 1), offen},         // no team
        {10, 2, nie, "Ida", tag(2020, 1, 1), offen},               // no surname
        {11, 2, "Ilg", "Ina", tag(2020, 1, 1), nie},               // no end
    };
    for (const M &m : ma)
        ins("Mitarbeiter", {{"MitarbeiterID", m.id}, {"TeamID", m.team}, {"Nachname", m.nach}, {"Vorname", m.vor},
                            {"Von", m.von}, {"Bis", m.bis}});

    struct T {
        int id;
        const char *bez;
        QVariant von, bis;
    };
    const T taz[] = {{1, "Normal", tag(2020, 1, 1), offen},
                     {2, "kurz", tag(2020, 1, 1), offen},
                     {3, "Alt", tag(2020, 1, 1), tag(2023, 12, 31)},
                     {4, "Ab April", tag(2024, 4, 1), offen},
                     {5, "Ohne Ende", tag(2020, 1, 1), nie},
                     {6, "Bis Montag", tag(2020, 1, 1), tag(2024, 3, 25)}};
    for (const T &t : taz)
        ins("Tagesarbeitszeiten", {{"TazID", t.id}, {"Bez", t.bez}, {"AVon", zeit(8, 0)}, {"ABis", zeit(16, 0)},
                                   {"GVon", t.von}, {"GBis", t.bis}, {"Stunden", 8.0},
                                   {"FlexzeitKontoStundenIgnorieren", 0}});
    const T waz[] = {{1, "Normalwoche", tag(2020, 1, 1), offen},
                     {2, "Altwoche", tag(2020, 1, 1), tag(2023, 12, 31)},
                     {3, "Lückenwoche", tag(2024, 3, 31), offen}};
    for (const T &w : waz)
        ins("Wochenarbeitszeiten", {{"WazID", w.id}, {"Bez", w.bez}, {"Von", w.von}, {"Bis", w.bis}});
    // Normalwoche: Monday to Thursday Normal, Friday kurz. Lückenwoche: Monday a
    // missing day model, Tuesday Normal.
    for (int i = 0; i < 5; ++i)
        ins("Waz_Taz", {{"WazID", 1}, {"Wochentag", i}, {"TazID", i == 4 ? 2 : 1}});
    ins("Waz_Taz", {{"WazID", 3}, {"Wochentag", 0}, {"TazID", 99}});
    ins("Waz_Taz", {{"WazID", 3}, {"Wochentag", 1}, {"TazID", 1}});

    // The week's plans: Adler the normal week; Becker a missing week model (77)
    // and a missing day model (99) on Monday; Zimmer kurz on Saturday; Adler also
    // planned the Monday after (not in the week).
    ins("MitarbeiterWaz", {{"M_ID", 1}, {"WazID", 1}, {"KW", KW}, {"Jahr", Jahr}});
    ins("MitarbeiterWaz", {{"M_ID", 3}, {"WazID", 77}, {"KW", KW}, {"Jahr", Jahr}});
    ins("MitarbeiterWaz", {{"M_ID", 1}, {"WazID", 1}, {"KW", 14}, {"Jahr", Jahr}});
    for (int i = 0; i < 5; ++i)
        ins("MitarbeiterTaz", {{"M_ID", 1}, {"Datum", tag(2024, 3, 25 + i)}, {"TazID", i == 4 ? 2 : 1}});
    ins("MitarbeiterTaz", {{"M_ID", 1}, {"Datum", tag(2024, 4, 1)}, {"TazID", 1}});
    ins("MitarbeiterTaz", {{"M_ID", 3}, {"Datum", tag(2024, 3, 25)}, {"TazID", 99}});
    ins("MitarbeiterTaz", {{"M_ID", 2}, {"Datum", tag(2024, 3, 30)}, {"TazID", 2}});

    ins("AusfallGruende", {{"GrundID", 1}, {"Bez", "Urlaub"}, {"Farbe", 0x50B000}});
    ins("AusfallGruende", {{"GrundID", 2}, {"Bez", "Krankheit"}, {"Farbe", 0xC80000}});
    struct A {
        int nr, ma;
        QVariant von, zv, bis, zb;
        const char *grund;
    };
    const A aus[] = {
        {1, 1, tag(2024, 3, 26), nie, tag(2024, 3, 27), nie, "Urlaub"},
        {2, 1, tag(2024, 3, 27), zeit(10, 0), tag(2024, 3, 27), zeit(12, 0), "Arzt"},
        {3, 3, tag(2024, 3, 25), zeit(8, 0), tag(2024, 3, 25), nie, "Urlaub"},
        {4, 3, tag(2024, 3, 28), zeit(8, 0), tag(2024, 3, 28), zeit(10, 30), "Krankheit"},
        {5, 5, tag(2024, 3, 20), nie, tag(2024, 3, 25), nie, "Krankheit"},
        {6, 2, tag(2024, 3, 18), nie, tag(2024, 3, 22), nie, "Urlaub"},
    };
    for (const A &a : aus)
        ins("AusfallzeitenQD", {{"LfdNr", a.nr}, {"MitarbeiterID", a.ma}, {"DatumVon", a.von}, {"ZeitVon", a.zv},
                                {"DatumBis", a.bis}, {"ZeitBis", a.zb}, {"Tage", 1}, {"Stunden", 0},
                                {"Grund", a.grund}, {"IsUrlaub", 0}});
    return ok;
}

// The roster rows of an employee as text: "KW/Jahr:WazID" and "dd.mm.:TazID".
inline QString plan(clsData &db, int mID)
{
    QStringList l;
    Recordset rs;
    db.GetQueryRecordset(QStringLiteral("select KW, Jahr, WazID from MitarbeiterWaz where M_ID=%1 order by Jahr, KW").arg(mID), rs);
    for (int r = 0; r < rs.recordCount(); ++r)
        l << QStringLiteral("%1/%2:%3").arg(rs.valueAt(r, 0).toInt()).arg(rs.valueAt(r, 1).toInt()).arg(rs.valueAt(r, 2).toInt());
    Recordset t;
    db.GetQueryRecordset(QStringLiteral("select Datum, TazID from MitarbeiterTaz where M_ID=%1 order by Datum").arg(mID), t);
    for (int r = 0; r < t.recordCount(); ++r)
        l << QStringLiteral("%1:%2").arg(t.valueAt(r, 0).toDateTime().toString(QStringLiteral("dd.MM.yy"))).arg(t.valueAt(r, 1).toInt());
    return l.join(QLatin1Char(' '));
}

} // namespace Dienstplandaten
