#pragma once
// A small cast for the administration tests, written straight into a bare fixture
// database, with "today" 05.03.2024:
//   teams 1 Mechanik (10 %), 2 Karosserie (5 %), 3 Lackierung (no one),
//         4 Aufbereitung (someone leaving today), 5 Elektrik (someone starting next month)
//   1 Berger, Thomas      team 1  since 01.01.2010           password "admin"  rights "111"
//   2 Hoffmann, Klaus     team 1  since 01.04.2012           password "Meister" rights "1101"
//   3 Weber, Peter        team 2  left yesterday             password "alt"
//   4 Neumann, Nina       team 5  starts 01.04.2024          password "zukunft"
//   5 Lang, Hans          team 4  leaves today               password "heute"
//   6 Ohnevor             team 1  no first name, since 2020  password "doppel"
//   7 Zeller, Zora        team 1  since 01.02.2020           password "DOPPEL"
//   8 Roth, Rita          team 2  since 2018                 no password

#include "../employee/MitarbeiterTestdaten.h"
#include "clsData.h"

#include <QDate>

namespace Admindaten {

inline const QDate Heute(2024, 3, 5);

inline bool QD(clsData &db, int id, const QVariant &kennwort, const QVariant &rechte, const QVariant &flex = 0)
{
    return db.InsertRow(QStringLiteral("MitarbeiterQD"), {{QStringLiteral("MitarbeiterID"), id},
                                                          {QStringLiteral("Kennwort"), kennwort},
                                                          {QStringLiteral("Rechte"), rechte},
                                                          {QStringLiteral("Leistungsindex"), 100},
                                                          {QStringLiteral("Flexzeitkonto"), flex}});
}

inline bool Schreibe(clsData &db)
{
    using namespace Testdaten;
    const QDateTime offen = OffenesEnde();
    const QTime spaet(23, 59, 59);
    bool ok = db.Execute(QStringLiteral("delete from Team")) && db.Execute(QStringLiteral("delete from Mitarbeiter"))
        && db.Execute(QStringLiteral("delete from MitarbeiterQD"));
    ok = ok && db.InsertRow(QStringLiteral("Team"), {{"TeamID", 1}, {"Bez", "Mechanik"}, {"Reserve", 10}, {"DelKZ", 0}});
    ok = ok && db.InsertRow(QStringLiteral("Team"), {{"TeamID", 2}, {"Bez", "Karosserie"}, {"Reserve", 5}, {"DelKZ", 0}});
    ok = ok && db.InsertRow(QStringLiteral("Team"), {{"TeamID", 3}, {"Bez", "Lackierung"}, {"Reserve", 0}, {"DelKZ", 0}});
    ok = ok && db.InsertRow(QStringLiteral("Team"), {{"TeamID", 4}, {"Bez", "Aufbereitung"}, {"Reserve", 0}, {"DelKZ", 0}});
    ok = ok && db.InsertRow(QStringLiteral("Team"), {{"TeamID", 5}, {"Bez", "Elektrik"}, {"Reserve", 0}, {"DelKZ", 0}});
    ok = ok && Mitarbeiter(db, 1, 1, "Berger", "Thomas", Tag(QDate(2010, 1, 1)), offen);
    ok = ok && Mitarbeiter(db, 2, 1, "Hoffmann", "Klaus", Tag(QDate(2012, 4, 1)), offen);
    ok = ok && Mitarbeiter(db, 3, 2, "Weber", "Peter", Tag(QDate(2011, 3, 1)), Tag(QDate(2024, 3, 4), spaet));
    ok = ok && Mitarbeiter(db, 4, 5, "Neumann", "Nina", Tag(QDate(2024, 4, 1)), offen);
    ok = ok && Mitarbeiter(db, 5, 4, "Lang", "Hans", Tag(QDate(2015, 1, 1)), Tag(QDate(2024, 3, 5), spaet));
    ok = ok && Mitarbeiter(db, 6, 1, "Ohnevor", QVariant(), Tag(QDate(2020, 1, 1)), offen);
    ok = ok && Mitarbeiter(db, 7, 1, "Zeller", "Zora", Tag(QDate(2020, 2, 1)), offen);
    ok = ok && Mitarbeiter(db, 8, 2, "Roth", "Rita", Tag(QDate(2018, 5, 1)), offen);
    ok = ok && QD(db, 1, "admin", "111", 5.5) && QD(db, 2, "Meister", "1101", -1.25) && QD(db, 3, "alt", "1")
        && QD(db, 4, "zukunft", "1") && QD(db, 5, "heute", "1") && QD(db, 6, "doppel", "1")
        && QD(db, 7, "DOPPEL", "1") && QD(db, 8, QVariant(), "1");
    for (int id = 1; id <= 8 && ok; ++id)
        for (int tag = 1; tag <= 7 && ok; ++tag)
            ok = db.InsertRow(QStringLiteral("MitarbeiterZeiten"), {{"MitarbeiterID", id}, {"Wochentag", tag},
                                                                    {"Stunden", tag <= 5 ? 8.0 : 0.0}});
    return ok;
}

} // namespace Admindaten
