#pragma once
// Test rows for the terminal's booking rules (header only): day models, roster rows,
// attendances and work bookings written straight into a fixture database, readers
// that give the stored rows back in a comparable form, and a clocking at the
// terminal service. Used by the terminal's, the journal's and the orders' tests.

#include "Buchungen.h"
#include "clsDurchgang.h"
#include "clsData.h"
#include "clsSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

namespace TT {

inline const QDate kTag(2024, 3, 5);   // a Tuesday

inline QDateTime At(int h, int m, int s = 0, const QDate &d = kTag) { return QDateTime(d, QTime(h, m, s)); }
inline QVariant Uhr(int h, int m) { return QDateTime(QDate(1899, 12, 30), QTime(h, m)); }
// "HH:MM" or "" -> a day-model column value.
inline QVariant UhrText(const QString &hhmm)
{
    if (hhmm.isEmpty())
        return QVariant();
    return QDateTime(QDate(1899, 12, 30), QTime::fromString(hhmm, QStringLiteral("HH:mm")));
}

// Removes whatever booking and roster rows the demo set brings, so each test starts
// from its own rows.
inline bool Leeren(clsData &db)
{
    for (const char *t : {"QD_Arbeiten", "QD_Anwesenheiten", "MitarbeiterTaz", "FlexzeitProtokoll",
                          "QD_Arbeiten_Korrektur", "QD_Anwesenheiten_Korrektur"})
        if (!db.Execute(QStringLiteral("delete * from ") + QLatin1String(t)))
            return false;
    return db.Execute(QStringLiteral("delete * from Tagesarbeitszeiten where TazID>=900"));
}

inline bool Tagesmodell(clsData &db, int tazID, const QString &aVon, const QString &aBis,
                        const QStringList &pausen = {}, int ignorieren = 0)
{
    clsData::FieldValues v = {{QStringLiteral("TazID"), tazID},
                              {QStringLiteral("Bez"), QStringLiteral("Modell %1").arg(tazID)},
                              {QStringLiteral("AVon"), UhrText(aVon)},
                              {QStringLiteral("ABis"), UhrText(aBis)},
                              {QStringLiteral("GVon"), QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
                              {QStringLiteral("GBis"), QDateTime(QDate(2200, 1, 1), QTime(0, 0))},
                              {QStringLiteral("Stunden"), 8},
                              {QStringLiteral("FlexzeitKontoStundenIgnorieren"), ignorieren}};
    const char *namen[6] = {"P1Von", "P1Bis", "P2Von", "P2Bis", "P3Von", "P3Bis"};
    for (int i = 0; i < 6; ++i)
        v.append({QLatin1String(namen[i]), UhrText(pausen.value(i))});
    return db.InsertRow(QStringLiteral("Tagesarbeitszeiten"), v);
}

inline bool Plan(clsData &db, int ma, const QDate &d, int tazID)
{
    return db.InsertRow(QStringLiteral("MitarbeiterTaz"), {{QStringLiteral("M_ID"), ma},
                                                           {QStringLiteral("Datum"), d},
                                                           {QStringLiteral("TazID"), tazID}});
}

// The journal's usual day: model 900 from 07:00 to 15:30 with the pause 12:00 to
// 12:30 (8 target hours), planned for the employee on kTag.
inline bool Normaltag(clsData &db, int ma)
{
    return Tagesmodell(db, 900, QStringLiteral("07:00"), QStringLiteral("15:30"),
                       {QStringLiteral("12:00"), QStringLiteral("12:30")})
        && Plan(db, ma, kTag, 900);
}

// A clocking at the terminal service: at `jetzt` (the clock the test set with
// Buchungen::SetUhr reads it) on kTag at `zeit`, log in with `kennwort`, choose the
// action on button `knopf`, type `zusatz1` and save.
inline bool Stempeln(clsDurchgang &t, QDateTime &jetzt, const QTime &zeit, int knopf, const QString &zusatz1 = {},
                     const QString &kennwort = QStringLiteral("1001"))
{
    jetzt = QDateTime(kTag, zeit);
    if (t.Login(kennwort) != clsDurchgang::Anmeldung::Angemeldet)
        return false;
    if (!t.TaetigkeitWaehlen(knopf))
        return false;
    t.Zusatz1 = zusatz1;
    return t.doSave();
}

inline bool Anwesenheit(clsData &db, int lfdNr, int ma, const QDateTime &von, const QDateTime &bis,
                        const QVariant &stunden = QVariant(), int status = 0, const QDate &tag = kTag,
                        const QVariant &ohnePause = QVariant())
{
    return db.InsertRow(QStringLiteral("QD_Anwesenheiten"),
                        {{QStringLiteral("LfdNr"), lfdNr},
                         {QStringLiteral("MitarbeiterID"), ma},
                         {QStringLiteral("Datum"), tag},
                         {QStringLiteral("Von"), von.isValid() ? QVariant(von) : QVariant()},
                         {QStringLiteral("Bis"), bis.isValid() ? QVariant(bis) : QVariant()},
                         {QStringLiteral("Stunden"), stunden},
                         {QStringLiteral("StundenOhnePause"), ohnePause},
                         {QStringLiteral("Status"), status}});
}

inline bool Arbeit(clsData &db, int lfdNr, int ma, const QDateTime &von, const QDateTime &bis,
                   const QString &taetigkeit, int pause = 0, const QVariant &stunden = QVariant(), int status = 0,
                   const QVariant &zusatz1 = QVariant(), const QDate &tag = kTag, int produktiv = 0)
{
    return db.InsertRow(QStringLiteral("QD_Arbeiten"),
                        {{QStringLiteral("LfdNr"), lfdNr},
                         {QStringLiteral("MitarbeiterID"), ma},
                         {QStringLiteral("Datum"), tag},
                         {QStringLiteral("Von"), von},
                         {QStringLiteral("Bis"), bis.isValid() ? QVariant(bis) : QVariant()},
                         {QStringLiteral("Zusatz1"), zusatz1},
                         {QStringLiteral("Produktiv"), produktiv},
                         {QStringLiteral("Pause"), pause},
                         {QStringLiteral("Stunden"), stunden},
                         {QStringLiteral("Taetigkeit"), taetigkeit},
                         {QStringLiteral("Status"), status}});
}

// A stored work booking in a comparable form.
struct ArbeitRow {
    int LfdNr = 0;
    QDateTime Von, Bis;
    QString Taetigkeit;
    int Pause = 0;
    int Produktiv = 0;
    Currency Stunden;
    bool StundenNull = true;
    QVariant Zusatz1, Zusatz2;
    int Status = 0;
};

inline QVector<ArbeitRow> Arbeiten(clsData &db, int ma = 0)
{
    Recordset rs;
    QVector<ArbeitRow> rows;
    const QString where = ma ? QStringLiteral(" where MitarbeiterID=%1").arg(ma) : QString();
    if (!db.GetQueryRecordset(QStringLiteral("select * from QD_Arbeiten") + where + QStringLiteral(" order by LfdNr"), rs))
        return rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ArbeitRow r;
        r.LfdNr = rs.value(QStringLiteral("LfdNr")).toInt();
        r.Von = clsData::GetDateValue(rs.field(QStringLiteral("Von")));
        r.Bis = clsData::GetDateValue(rs.field(QStringLiteral("Bis")));
        r.Taetigkeit = clsData::GetStringValue(rs.field(QStringLiteral("Taetigkeit")));
        r.Pause = clsData::GetIntValue(rs.field(QStringLiteral("Pause")), -1);
        r.Produktiv = clsData::GetIntValue(rs.field(QStringLiteral("Produktiv")), -1);
        r.StundenNull = rs.isNull(QStringLiteral("Stunden"));
        r.Stunden = Currency::fromVariant(rs.value(QStringLiteral("Stunden")));
        r.Zusatz1 = rs.value(QStringLiteral("Zusatz1"));
        r.Zusatz2 = rs.value(QStringLiteral("Zusatz2"));
        r.Status = clsData::GetIntValue(rs.field(QStringLiteral("Status")), -1);
        rows << r;
    }
    return rows;
}

// The first value of the first row of `sql` as a whole number (a count, a key); -1 without a row.
inline int Zaehle(clsData &db, const QString &sql)
{
    Recordset rs;
    if (!db.GetQueryRecordset(sql, rs) || rs.eof())
        return -1;
    return rs.value(0).toInt();
}

inline Recordset Zeile(clsData &db, const QString &table, int lfdNr)
{
    Recordset rs;
    db.GetQueryRecordset(QStringLiteral("select * from %1 where LfdNr=%2").arg(table).arg(lfdNr), rs);
    return rs;
}

// Hours within a ten-thousandth.
inline bool Nah(Currency a, Currency b) { return qAbs(a.raw() - b.raw()) <= 1; }
inline bool Nah(const QVariant &v, double h) { return qAbs(v.toDouble() - h) < 0.00011; }

} // namespace TT
