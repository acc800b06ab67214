/*
 * Inserts rows for the employee tests through clsData::InsertRow, one row per helper except
 * Wochenstunden, which writes seven, and returns whether the inserts worked. The rows go into the
 * team, employee, day-model, roster, absence and weekly-hour tables. Dates are stored as
 * date-times at midnight, and times of day as date-times on 1899-12-30. OffenesEnde gives
 * 2200-01-01, which callers use as the end of open employments and which bounds each day model's
 * validity.
 */
#pragma once
// Rows for the employee tests, written straight into the scheduling tables of a
// fixture database (header only).

#include "clsData.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

namespace Testdaten {

// A date at midnight unless a time is given; Plan and Ausfall rely on the midnight default.
inline QDateTime Tag(const QDate &d, const QTime &t = QTime(0, 0))
{
    return QDateTime(d, t);
}

// A time of day as the day-model columns hold it (on the zero date).
inline QVariant Uhr(int h, int m)
{
    return QDateTime(QDate(1899, 12, 30), QTime(h, m));
}

inline QDateTime OffenesEnde()
{
    return Tag(QDate(2200, 1, 1));
}

inline bool Team(clsData &db, int id, const QString &bez, int delKZ = 0)
{
    // Every team gets reserve 0; a delKZ of 1 makes a deleted team.
    return db.InsertRow(QStringLiteral("Team"), {{QStringLiteral("TeamID"), id},
                                                 {QStringLiteral("Bez"), bez},
                                                 {QStringLiteral("Reserve"), 0},
                                                 {QStringLiteral("DelKZ"), delKZ}});
}

// typ: Mitarbeiter.Typ (the program's type); sb: Mitarbeiter.Serviceberater (the
// scheduling application's flag). QVariant() writes NULL.
inline bool Mitarbeiter(clsData &db, int id, int team, const QVariant &nachname, const QVariant &vorname,
                        const QDateTime &von, const QDateTime &bis, const QVariant &typ = 0,
                        const QVariant &sb = QStringLiteral("0"), const QVariant &login = QVariant())
{
    // Defaults are typ 0 and sb as the string "0"; the login stays NULL unless one is given.
    return db.InsertRow(QStringLiteral("Mitarbeiter"), {{QStringLiteral("MitarbeiterID"), id},
                                                        {QStringLiteral("TeamID"), team},
                                                        {QStringLiteral("Nachname"), nachname},
                                                        {QStringLiteral("Vorname"), vorname},
                                                        {QStringLiteral("Login"), login},
                                                        {QStringLiteral("Von"), von},
                                                        {QStringLiteral("Bis"), bis},
                                                        {QStringLiteral("Typ"), typ},
                                                        {QStringLiteral("Serviceberater"), sb}});
}

inline bool Tagesmodell(clsData &db, int tazID, const QString &bez, const QVariant &aVon, const QVariant &aBis,
                        const QVariant &p1Von, const QVariant &p1Bis, const QVariant &stunden)
{
    // Only the work span, the first break and the hours vary: break 2 is always 00:00 to 00:00,
    // break 3 is NULL, and every model is valid from 2000-01-01 to the open end.
    return db.InsertRow(QStringLiteral("Tagesarbeitszeiten"),
                        {{QStringLiteral("TazID"), tazID},
                         {QStringLiteral("Bez"), bez},
                         {QStringLiteral("AVon"), aVon},
                         {QStringLiteral("ABis"), aBis},
                         {QStringLiteral("P1Von"), p1Von},
                         {QStringLiteral("P1Bis"), p1Bis},
                         {QStringLiteral("P2Von"), Uhr(0, 0)},
                         {QStringLiteral("P2Bis"), Uhr(0, 0)},
                         {QStringLiteral("P3Von"), QVariant()},
                         {QStringLiteral("P3Bis"), QVariant()},
                         {QStringLiteral("GVon"), Tag(QDate(2000, 1, 1))},
                         {QStringLiteral("GBis"), OffenesEnde()},
                         {QStringLiteral("Stunden"), stunden}});
}

inline bool Plan(clsData &db, int mitarbeiterID, const QDate &datum, int tazID)
{
    // The plan date is stored at midnight.
    return db.InsertRow(QStringLiteral("MitarbeiterTaz"), {{QStringLiteral("M_ID"), mitarbeiterID},
                                                           {QStringLiteral("Datum"), Tag(datum)},
                                                           {QStringLiteral("TazID"), tazID}});
}

// Older absence table: Stunden 0 = whole days.
inline bool Ausfall(clsData &db, int mitarbeiterID, const QDate &von, const QDate &bis, double stunden,
                    const QString &grund)
{
    // AsID is always 0. From and to are stored at midnight, so a one-day absence has equal bounds.
    return db.InsertRow(QStringLiteral("Ausfallzeiten"), {{QStringLiteral("MitarbeiterID"), mitarbeiterID},
                                                          {QStringLiteral("AusfallVon"), Tag(von)},
                                                          {QStringLiteral("AusfallBis"), Tag(bis)},
                                                          {QStringLiteral("Stunden"), stunden},
                                                          {QStringLiteral("Grund"), grund},
                                                          {QStringLiteral("AsID"), 0}});
}

inline bool Wochenstunden(clsData &db, int mitarbeiterID, double stunden)
{
    bool ok = true;
    // The insert runs before "&& ok", so every weekday from 1 to 7 is written even after a
    // failure, and ok ends false if any insert failed.
    for (int wt = 1; wt <= 7; ++wt)
        ok = db.InsertRow(QStringLiteral("MitarbeiterZeiten"), {{QStringLiteral("MitarbeiterID"), mitarbeiterID},
                                                                {QStringLiteral("Wochentag"), wt},
                                                                {QStringLiteral("Stunden"), stunden}})
            && ok;
    return ok;
}

} // namespace Testdaten
