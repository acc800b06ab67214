#pragma once
// Input filters and validators shared by every window.
//
// The key filters take the character code of a pressed key (the code a key-press
// handler sees: 8 Backspace, 13 Enter, 3/22/24 Ctrl+C/V/X, otherwise the
// character's own code) and return the code to use instead, 0 to swallow the key.
// They look at the single key only; pasted text is not filtered, so whole texts are
// checked by the validators before they are stored.
//
// Pure functions, no widgets: controls/KeyFilter.h applies a key filter to a line
// edit.

#include <QDate>
#include <QString>
#include <QTime>

namespace modCheckValues {

// Decimal numbers: digits, "," and "-"; "." becomes ",".
int CheckKeyDezimal(int KeyAscii);
// Dates: digits and "."; "," becomes ".".
int CheckKeyDatum(int KeyAscii);
// Times: digits and ":"; "," and "." become ":".
int CheckKeyZeit(int KeyAscii);
// Whole numbers: digits only.
int CheckKeyZahl(int KeyAscii);
// Swallows the apostrophe and the double quote, passes everything else.
int CheckKeyAnfuehrungszeichen(int KeyAscii);

// The text with every apostrophe and double quote removed.
QString RemoveAnfuehrungszeichen(const QString &Text);

// True when the text is a day.month.year date naming a real calendar day, with a
// day of at most 31, a month of at most 12 and a year of one, two or four digits.
bool IsDatumGueltig(const QString &Text);
// True when the text is a time of day H:M or H:M:S (hour 0-23, minutes and
// seconds 0-59).
bool IsZeitGueltig(const QString &Text);

// --- the program's conversion of typed text to dates and times ---
// Works with the German regional settings the program runs under. Accepted forms,
// blanks around the whole text and around each number allowed:
//   d.m.y, d/m/y, d-m-y     (y: 1-2 digits read as 2000-2029 / 1930-1999, or 3-4 digits)
//   d.m  and d.m.           (the current year)
//   yyyy-mm-dd
//   h:m  and h:m:s          (a time alone; its date stays null)
//   a date followed by blanks and h:m or h:m:s
// The date must exist (31.02. does not) and the time must lie within 0:00:00-23:59:59.
// Returns false for anything else; *Datum / *Zeit may be null.
bool KonvertiereDatumZeit(const QString &Text, QDate *Datum, QTime *Zeit);
// The date a text names (with or without a time), or a null date when the text is
// no date (a time alone names no date here).
QDate TextToDatum(const QString &Text);
// True when TextToDatum gives a date.
bool IsDatum(const QString &Text);
// The program's short date form, "dd.mm.yyyy".
QString DatumText(const QDate &Datum);

} // namespace modCheckValues
