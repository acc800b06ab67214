#pragma once
// The manual correction of an employee's flex-time balance: the new balance
// replaces the stored one and the change is logged in FlexzeitProtokoll as change
// type 3. Reading the old balance, writing the new one (creating a missing
// MitarbeiterQD row), the log row and the stamp of data area 2 run in one
// transaction: after a failure (common error message shown) nothing has changed.

#include "Datenstand.h"
#include "MitarbeiterCurrency.h"

#include <QDateTime>
#include <QString>

class clsData;
class clsDBUpdates;

namespace FlexzeitKorrektur {

constexpr int ATypeManuell = 3;

inline const QString MeldungStundenzahl = QStringLiteral("Bitte geben Sie eine gültige Stundenzahl ein.");

// The typed new balance (four decimals, halves to even); false when it is no number.
bool LeseKontostand(const QString &Text, Currency *Wert);

// The balance as stored now, for the correction dialog, and its stand: the new
// balance is typed against it, so a save compares it (every clocking moves it).
// False after a read error (the common message has been shown).
bool LeseKontostand(clsData &db, int MitarbeiterID, Currency *Kontostand, Datenstand *Stand);

// Sets the balance of an employee that exists (MitarbeiterID > 0). ModUser is the
// logged-in employee's id, Jetzt the workstation's clock (Datum is its day).
// The stamp goes through updates, which must work on db (the program-wide objects).
bool Speichern(clsData &db, clsDBUpdates &updates, int MitarbeiterID, Currency NeuerStand, int ModUser,
               const QDateTime &Jetzt);
// The same for a balance the dialog showed: when the stored balance is no longer
// the one of `Stand` (a clocking or another save meanwhile), nothing is written
// and Veraltet comes back; the balance shown next is then the stored one
// (LeseKontostand), and MeldungBewegt says why.
enum class Ergebnis { Gespeichert, Veraltet, Fehler };
Ergebnis Speichern(clsData &db, clsDBUpdates &updates, int MitarbeiterID, Currency NeuerStand, int ModUser,
                   const QDateTime &Jetzt, const Datenstand &Stand);
// The refusal of a correction typed against balance Gezeigt of employee Name,
// while Gespeichert is stored now.
QString MeldungBewegt(const QString &Name, Currency Gezeigt, Currency Gespeichert);

// Background colour of a balance field (&HBBGGRR): light red below 0, the button
// face at 0 (-1 here: the control's default), light green above 0.
int KontostandFarbe(Currency Stand);
constexpr int FarbeNegativ = 0xC0C0FF;
constexpr int FarbePositiv = 0xC0FFC0;

} // namespace FlexzeitKorrektur
