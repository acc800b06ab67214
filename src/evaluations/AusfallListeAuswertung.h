#pragma once
// The absences of one employee, a team or everybody that reach into a date range
// (all, or vacation only), as print lines AusfallListeZeilen (ZeilenTyp, Spalte1 ..
// Spalte4): a blank line and a heading per employee (consecutive equal names share
// one heading), then one line per absence with its own full dates and duration, or
// a note when there is none. Two queries per run; each employee's absences are
// picked from the one absence set by a filter that keeps its order.

#include "Recordset.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <memory>

namespace AusfallListeAuswertung {

inline const QString AlleMitarbeiter = QStringLiteral("<alle Mitarbeiter>");
inline const QString AlleTeams = QStringLiteral("<alle Teams>");

struct Ergebnis {
    std::shared_ptr<Recordset> Zeilen;            // AusfallListeZeilen
    QVector<QPair<QString, QString>> Parameter;   // DatumVon, DatumBis, Mitarbeiter
};

// A stored single value as text: at most seven significant digits, decimal comma.
QString Zahl(const QVariant &v);
// "Nachname, Vorname", both trimmed; the comma only with a first name.
QString Anzeigename(const QVariant &nachname, const QVariant &vorname);

// One run. mitarbeiterID / teamID 0 = no restriction. auswahlText is the selected
// list entry's text (an employee, "<alle Mitarbeiter>", a team or "<alle Teams>").
// False after an error (reported through the common error message).
bool Berechnen(int mitarbeiterID, int teamID, const QString &auswahlText, const QDate &von, const QDate &bis,
               bool nurUrlaub, Ergebnis &aus);

} // namespace AusfallListeAuswertung
