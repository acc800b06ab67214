#pragma once

#include <optional>
// First set-up of the program's own tables next to those of the scheduling
// application, and the versioned upgrades recorded in VersionQD.

#include <QDate>
#include <QString>
#include <functional>

namespace modDBUpdates {

// The schema version this program works with.
inline const QString CurrentVersion = QStringLiteral("1.0.10");

// First set-up when the database has no MitarbeiterQD yet, then every version step
// up to CurrentVersion, then the columns no step provides. Runs on ObjData.
// True when the version loop ran to its end; False when nothing was set up for want
// of the table Mitarbeiter, or when an error ended the work.
bool CheckDBUpdates();

// The same, but the version loop stops once the database reached lastVersion
// (e.g. "1.0.5"); nothing after the loop runs. Used to build databases of an
// older program version.
bool CheckDBUpdatesUpTo(const QString &lastVersion);

// The day the first set-up takes as today (who is employed); the workstation's
// date when empty (tests set it).
void SetHeuteFunktion(std::function<QDate()> heute);

// The version recorded in VersionQD ("1.0.10"), or "" when there is none.
QString ReadVersion();

// Easter Sunday (Gauss's rule), used by the copy of the older absence table.
QDate GetOstersonntag(int Jahr);
// Date of one holiday definition in a year: types 0 and 2 "O+n"/"O-n" days from
// Easter Sunday, types 1 and 3 "d.m"; nullopt when it gives no date there.
std::optional<QDate> FeiertagDatum(int FeiertagType, const QString &FeiertagDefinition, int Jahr,
                                   const QDate &Ostersonntag);

} // namespace modDBUpdates
