#pragma once
// Booking rules shared by the terminal, the daily journal and the evaluations:
// hours on minute marks, "HH:MM" comparisons, hours without pause, the automatic
// pause bookings, the day's flex-time values and the move of the flex-time account.
// No window lives here; "now" and "today" come from an injectable clock.
//
// Hours are Currency (ten-thousandths of an hour); durations count the minute marks
// between two times (seconds of both dropped) divided by 60.

#include "MitarbeiterCurrency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class Recordset;

namespace Buchungen {

// --- clock -----------------------------------------------------------------
// Without a clock set, Jetzt() is the database time (clsData::GetNow) and
// ArbeitsplatzJetzt() the workstation clock. A clock set here (tests, benchmarks)
// answers both; seconds are kept, milliseconds dropped.
using Uhr = std::function<QDateTime()>;
void SetUhr(Uhr uhr);                 // empty: back to the real clocks
QDateTime Jetzt();                    // booking and change times
QDateTime ArbeitsplatzJetzt();        // the workstation clock (clock display, pause hint)
QDate Heute();                        // the workstation's date: Datum of new rows, day filters

// --- measures --------------------------------------------------------------
// Minute marks from Von to Bis: the difference after the seconds of both are
// dropped (07:59:55 to 16:00:05 gives 481). Calendar days count in full; clock
// changes play no part. A null time gives 0.
qint64 MinutenZwischen(const QDateTime &Von, const QDateTime &Bis);
// Minutes divided by 60, rounded to four decimals (500 give 8.3333).
Currency StundenAusMinuten(qint64 Minuten);
// "HH:MM" of a time (hour of 24); "" for a null value.
QString ZeitText(const QDateTime &t);
// A date with an "HH:MM" time of day, seconds 0 (invalid for a text that is no time).
QDateTime DatumMitZeit(const QDate &Datum, const QString &hhmm);

// --- settings read by the rules ---------------------------------------------
// PausenzeitenAutomatisch: on when its value is a number that rounds to 1.
bool PausenAutomatischEin();

// --- pause windows of a day model -------------------------------------------
// Up to three windows as "HH:MM" texts; a window exists only when both of its
// columns hold a value, else both texts are "".
struct PausenFenster {
    QString Von[3];
    QString Bis[3];
    bool vorhanden(int i) const { return !Von[i].isEmpty() && !Bis[i].isEmpty(); }
};
// The employee's day model for a date (roster row of MitarbeiterTaz joined with
// Tagesarbeitszeiten; the first by day model key when several match).
struct Tagesplan {
    bool gefunden = false;
    int TazID = 0;
    QString Bez;
    QString AVon, ABis;               // "HH:MM" or ""
    PausenFenster Pausen;
    int FlexzeitKontoStundenIgnorieren = 0;
    bool Beschaeftigt = true;         // the day lies in the employee's employment
};
// False after a database error (already reported); a day without plan gives
// gefunden false and true as result.
bool LadeTagesplan(int MitarbeiterID, const QDate &Datum, Tagesplan &Plan);

// --- pause bookings -----------------------------------------------------------
// Name of the pause action (the first action by Nr whose Pausenzeit is 1), "" when
// none; ok false after a database error.
QString PausenTaetigkeit(bool *ok = nullptr);
// Inserts one pause booking for the window Von..Bis ("HH:MM") on Datum under the
// next key; user columns from AktuellerBenutzerName, change times from Jetzt().
// Returns the new key, 0 after a failure (reported).
int SchreibePausenBuchung(int MitarbeiterID, const QDate &Datum, const QString &VonText,
                          const QString &BisText, const QString &PausenName);

// --- extra fields of a work booking -------------------------------------------
// Longest text the columns Zusatz1 and Zusatz2 hold.
constexpr int MaxZusatz = 50;
// The message for an extra field longer than MaxZusatz ("Das Feld '...' darf höchstens
// 50 Zeichen enthalten."), "" when both fit. The captions name the fields; an empty
// caption gives "Zusatz 1" or "Zusatz 2".
QString ZusatzZuLang(const QString &Zusatz1, const QString &Caption1, const QString &Zusatz2,
                     const QString &Caption2);

// --- one employee's writers ----------------------------------------------------
// Inside a write transaction: makes the other writers of this employee's bookings
// wait until it ends, so that what the transaction reads of them stays true until
// it commits. On the file database the write transaction already excludes every
// other writer; on SQL Server the employee's MitarbeiterQD row is locked. False
// after a database error (reported).
// With Anmeldung given, the same read also brings the employee's login data as they
// are now: Von and Bis of Mitarbeiter and Kennwort of MitarbeiterQD, one row (Von and
// Bis empty when Mitarbeiter has no row), no row when MitarbeiterQD has none.
bool SperreMitarbeiter(int MitarbeiterID, Recordset *Anmeldung = nullptr);

// --- flex-time account move --------------------------------------------------
// Day values of GetFlexzeitTag.
struct FlexzeitWerte {
    Currency Kontostand;
    Currency Differenz;
    Currency SollStunden;
    Currency IstStunden;
};
// Moves MitarbeiterQD.Flexzeitkonto by one relative update (stored - before + after,
// or after when it is empty) and, when Protokoll is set, adds the FlexzeitProtokoll
// row, both in one transaction. NeuerKontostand receives the new balance. Returns
// false after a database error (reported; nothing written). With no MitarbeiterQD row
// the balance stays and the log row is still written with the before balance.
bool BucheFlexzeit(int MitarbeiterID, const QDate &Datum, const FlexzeitWerte &Vorher,
                   const FlexzeitWerte &Nachher, int AType, int ModUser, bool Protokoll,
                   Currency *NeuerKontostand = nullptr);

// Creates the look-up indexes the clocking needs on large booking tables (attendances
// by employee and day, attendances lacking their hours without pause, work bookings by
// employee and day and by order number) when they are missing. Run once when the
// terminal opens; false after a database error (reported).
bool SuchindizesAnlegen();

} // namespace Buchungen

// The shared module routines under their long-standing names.
namespace modAllgemein {

// The day's flex-time values of an employee: balance, target hours from the day
// plan (none before his start or after his end of employment), actual hours from the closed attendances less the pause bookings (found
// through the pause action's name) inside each, and the difference (0 when the
// actual hours are 0). Writes nothing. False after a failure (reported); the
// outputs not yet written stay as passed.
bool GetFlexzeitTag(int MitarbeiterID, const QDate &Datum, Currency &Kontostand, Currency &Differenz,
                    Currency &SollStunden, Currency &IstStunden);
bool GetFlexzeitTag(int MitarbeiterID, const QDate &Datum, Buchungen::FlexzeitWerte &Werte);

// Hours without pause of a span: its minutes less the minutes of the pause bookings
// (Pause = 1, not cancelled, closed) lying inside it by "HH:MM", never below 0. The
// day is the date of Von. Writes nothing; 0 after a failure (reported).
Currency CalcStundenOhnePause(int MitarbeiterID, const QDateTime &Von, const QDateTime &Bis);
// Recomputes StundenOhnePause of one valid, closed attendance (nothing otherwise).
void UpdateStundenOhnePause(int LfdNr);
// Recomputes the first valid closed attendance of the day whose span holds Von..Bis.
void UpdateStundenOhnePauseByZeit(int MitarbeiterID, const QDate &Datum, const QDateTime &Von,
                                  const QDateTime &Bis);
// Fills StundenOhnePause of one closed attendance that lacks it (the lowest key).
void UpdateFehlendeStundenOhnePause();

// Books the day model's pause windows that lie inside the closed attendance LfdNr
// and that no work booking of the day overlaps, when automatic pauses are on.
void SaveAutomatischePausen(int LfdNr);
// Writes one pause booking for the window as passed ("HH:MM" texts).
void SavePausenBuchung(int MitarbeiterID, const QDate &Datum, const QString &VonText, const QString &BisText);

} // namespace modAllgemein
