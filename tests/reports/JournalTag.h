/*
 * Inserts a fixed set of attendance, work and correction rows through ObjData->InsertRow, all tied
 * to the one day Tag. anwesenheit and arbeit each build one row for their table, and korrektur
 * adds a row to a named correction table that points back at a booking through KorrLfdNr. Anlegen
 * chains every insert with &&, so the first failing insert stops the rest and the whole call
 * returns false. Rows with status 9 also carry who changed the status, when, and a remark. ObjData
 * must be ready before Anlegen is called.
 */
#pragma once
// A day of bookings of employee 4 on 05.03.2024 for the printed daily journal:
// a corrected start, a cancelled work booking, a wrapped note, a corrected end,
// a cancelled attendance, an open shift with running work; and a day of employee
// 5 with work bookings but no attendance.
#include "Objects.h"
#include "clsData.h"

#include <QDateTime>

namespace JournalTag {

// Every row's Datum is midnight of this day, and t() builds its times on the same day.
inline const QDate Tag(2024, 3, 5);
constexpr int Mitarbeiter = 4;
// Employee whose single work booking gets no attendance row at all.
constexpr int OhneAnwesenheit = 5;

// Seconds default to 0, so t(8, 0) is 08:00:00; t(7, 58, 12) is the one time here with seconds.
inline QDateTime t(int h, int m, int s = 0) { return QDateTime(Tag, QTime(h, m, s)); }

// bis is a QVariant so an open shift can pass a null end; Stunden and StundenOhnePause always get
// the same value.
inline bool anwesenheit(int nr, int ma, QDateTime von, QVariant bis, double stunden, int status = 0)
{
    clsData::FieldValues v = {{"LfdNr", nr},       {"MitarbeiterID", ma},   {"Datum", QDateTime(Tag, QTime(0, 0))},
                              {"Von", von},        {"Bis", bis},            {"Stunden", stunden},
                              {"StundenOhnePause", stunden}, {"Status", status}};
    // Only status 9 appends the three StatusMod/StatusBemerkung fields; any other status inserts
    // without them.
    if (status == 9) {
        v << qMakePair(QStringLiteral("StatusModUser"), QVariant(QStringLiteral("Hoffmann, Klaus")));
        v << qMakePair(QStringLiteral("StatusModDatum"), QVariant(QDateTime(Tag, QTime(16, 5, 0))));
        v << qMakePair(QStringLiteral("StatusBemerkung"), QVariant(QStringLiteral("doppelt")));
    }
    return ObjData->InsertRow(QStringLiteral("QD_Anwesenheiten"), v);
}

// z1 and z2 default to null QVariants, which are inserted as they are into Zusatz1 and Zusatz2.
inline bool arbeit(int nr, int ma, QDateTime von, QVariant bis, double stunden, const QString &taetigkeit,
                   QVariant z1 = {}, QVariant z2 = {}, int status = 0)
{
    clsData::FieldValues v = {{"LfdNr", nr},      {"MitarbeiterID", ma}, {"Datum", QDateTime(Tag, QTime(0, 0))},
                              {"Von", von},       {"Bis", bis},          {"Stunden", stunden},
                              {"Taetigkeit", taetigkeit}, {"Zusatz1", z1}, {"Zusatz2", z2}, {"Status", status}};
    if (status == 9) {
        v << qMakePair(QStringLiteral("StatusModUser"), QVariant(QStringLiteral("Hoffmann, Klaus")));
        v << qMakePair(QStringLiteral("StatusModDatum"), QVariant(QDateTime(Tag, QTime(16, 0, 0))));
        v << qMakePair(QStringLiteral("StatusBemerkung"), QVariant(QStringLiteral("falsch gebucht")));
    }
    return ObjData->InsertRow(QStringLiteral("QD_Arbeiten"), v);
}

// tabelle selects the correction table, and KorrLfdNr must equal the LfdNr of the booking in the
// matching base table. Only the end gets a corrected value (KorrBis); the start side gets just its
// modifier fields next to OrigVon.
inline bool korrektur(const QString &tabelle, int nr, QVariant origVon, QVariant origBis, QVariant korrBis,
                      const QString &bemerkung)
{
    clsData::FieldValues v = {{"KorrLfdNr", nr},
                              {"OrigVon", origVon},
                              {"OrigBis", origBis},
                              {"KorrVonModUser", QStringLiteral("Hoffmann, Klaus")},
                              {"KorrVonModDatum", QDateTime(Tag, QTime(15, 0, 0))},
                              {"KorrBis", korrBis},
                              {"KorrBisModUser", QStringLiteral("Berger, Thomas")},
                              {"KorrBisModDatum", QDateTime(Tag, QTime(15, 30, 0))},
                              {"Bemerkung", bemerkung}};
    return ObjData->InsertRow(tabelle, v);
}

// Stored as Zusatz2 of work booking 3.
inline const QString LangeNotiz = QStringLiteral(
    "Bremsen vorne links und hinten rechts erneuert, Scheiben und Beläge getauscht, Probefahrt durchgeführt");

inline bool Anlegen()
{
    // A null QVariant, passed for an open end and for empty Zusatz fields.
    const QVariant kein;
    // Example: attendance 1 runs 08:00–12:00 (4.0 h), and its correction keeps the original start
    // 07:58:12. Work 2 (status 9) is cancelled, attendance 3 and work 4 have no end and 0 hours,
    // and work 5 belongs to the employee without attendance.
    return anwesenheit(1, Mitarbeiter, t(8, 0), t(12, 0), 4.0)
           && korrektur(QStringLiteral("QD_Anwesenheiten_Korrektur"), 1, t(7, 58, 12), t(12, 0), t(12, 0), "Uhr falsch")
           && arbeit(1, Mitarbeiter, t(8, 0), t(9, 30), 1.5, "Auftragsarbeit", "4711", kein)
           && arbeit(2, Mitarbeiter, t(9, 30), t(10, 0), 0.5, "Pause", kein, kein, 9)
           && arbeit(3, Mitarbeiter, t(10, 0), t(12, 0), 2.0, "Auftragsarbeit", " 4712 ", LangeNotiz)
           && korrektur(QStringLiteral("QD_Arbeiten_Korrektur"), 3, t(10, 0), t(11, 45), t(12, 0), "Nachtrag")
           && anwesenheit(2, Mitarbeiter, t(13, 0), t(14, 0), 1.0, 9)
           && anwesenheit(3, Mitarbeiter, t(14, 30), kein, 0.0)
           && arbeit(4, Mitarbeiter, t(14, 30), kein, 0.0, "Leerlauf", kein, "Halle 2")
           && arbeit(5, OhneAnwesenheit, t(9, 0), t(10, 0), 1.0, "Auftragsarbeit", "9000", kein);
}

} // namespace JournalTag
