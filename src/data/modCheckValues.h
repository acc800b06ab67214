#pragma once
// Input filters and validators shared by every window.
//
// The key filters take the character code of a pressed key (the code a key-press
// handler sees: 8 Backspace, 13 Enter, 1 to 26 Ctrl+A to Ctrl+Z, otherwise the
// character's own code) and return the code to use instead, 0 to swallow the key.
// The digit filters let the editing shortcuts through (Ctrl+A select all, Ctrl+C,
// Ctrl+V, Ctrl+X, Ctrl+Z undo, Ctrl+Y redo), so a filled field can be retyped.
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

// --- the program's one strict reading of typed numbers ---
// A typed number is: blanks, an optional sign ("+" or "-"), digits with at most one
// decimal separator ("," or "."), blanks; at least one digit. No thousands
// grouping, no exponent, no currency sign, nothing else ("1.000,5", "1e3", "12 5"
// and "" are no numbers). The value is read exactly as written (no binary
// fractions), and rounded halves go to the even neighbour.
bool IstZahl(const QString &Text);
// A whole number: the typed number rounded to a whole one (12,5 gives 12, 13,5
// gives 14). False when the text is no number or the result lies outside Min..Max
// (by default the range of a 32-bit whole number).
bool LeseGanzzahl(const QString &Text, qint64 *Wert, qint64 Min = -2147483648LL, qint64 Max = 2147483647LL);
// A fixed-point amount with four decimal places, as a count of ten-thousandths
// (the raw value of an hours amount). False when the text is no number or the
// amount lies beyond the range of the fixed-point type.
bool LeseZehntausendstel(const QString &Text, qint64 *Wert);

} // namespace modCheckValues
