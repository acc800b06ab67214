#pragma once
// What the daily journal hands to its printed report: the seven header parameters
// (the day view's captions) and the day's attendances and work bookings of one
// employee, every status, each row left-joined with its correction record.

#include "Recordset.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>

namespace TagesjournalDruck {

// The captions of the journal's day view that the report prints in its header.
struct Kopf {
    QString Mitarbeiter;      // the employee list's entry "Nachname, Vorname"
    QString SchichtBez;       // lblSchicht
    QString SchichtVon;       // lblVon ("HH:MM Uhr")
    QString SchichtBis;       // lblBis
    QString SchichtPausen;    // lblPausen
    QString Ausfallzeiten;    // lblAusfallzeiten (lines joined by CR LF)
};

// The seven parameters in the order they are added: Datum ("dd.MM.yyyy"),
// Mitarbeiter, SchichtBez, SchichtVon, SchichtBis, SchichtPausen, Ausfallzeiten.
QVector<QPair<QString, QString>> Parameter(const QDate &datum, const Kopf &kopf);

// The statements (Access dialect); the employee id binds to the one "?".
QString AnwesenheitenSql(const QDate &datum);
QString ArbeitenSql(const QDate &datum);

// Reads both recordsets inside one Connect/Disconnect. False after an error (which
// the data layer reported); the connection is released on every way out.
bool LeseBuchungen(int mitarbeiterID, const QDate &datum, Recordset &anwesenheiten, Recordset &arbeiten);

} // namespace TagesjournalDruck
