#pragma once
// The first login on a database without employee records: the first-run
// administrator password, a workstation setting (settings.ini, section
// "Allgemein", key "AdminKennwort"), opens the settings menu at the terminal while
// the program's employee table holds no row. When neither exists, start-up asks
// for that password once; it is stored as a one-way hash, never in the clear.
// A value written by hand without the hash marker keeps working as the plain
// password.

#include <QString>

namespace Erstanmeldung {

// The stored first-run administrator password ("" when none is set).
QString AdminKennwort();

// True when the program's employee table MitarbeiterQD holds no row. A failed
// read shows the common error message and answers False.
bool KeineMitarbeiter();

// Whether start-up asks for the first-run administrator password: the employee
// table exists and is empty, and no password is set.
bool FrageNoetig();

// Whether a typed text opens the first-run state: a password is set, it matches
// (hashed or plain) and no employee record exists.
bool AdminKennwortPasst(const QString &getippt);

struct Ergebnis {
    bool gespeichert = false;
    QString meldung;   // why it was refused (German), empty when stored
};

// Stores a new first-run administrator password typed twice. Refused, with
// nothing stored, when it is empty, when the two entries differ, or when it
// cannot be written.
Ergebnis Festlegen(const QString &kennwort, const QString &wiederholung);

} // namespace Erstanmeldung
