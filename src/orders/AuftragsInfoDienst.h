#pragma once
// The order information without a window: for one order number the booked hours
// (valid order work), the target hours and guarantee flag, whether the order was
// stamped complete, and the bookings behind the booked hours; work units beside
// hours when the scheduling application provides a factor other than 1; and the
// values handed to the order-information printout.

#include "MitarbeiterCurrency.h"
#include "Recordset.h"

#include <QDateTime>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace AuftragsInfo {

// The work-unit rule: shown when the tables Version and Settings exist, both
// settings AWFaktor and AWFaktorFormat were read and the factor is a positive
// number other than 1.
struct AWRegel {
    bool an = false;
    bool gelesen = false;     // a factor was read (also when the rule is off); 0 otherwise
    Currency faktor;
    QString format;
};
AWRegel PruefeAWRegel();
// Tests replace the rule (empty: the real one).
using AWRegelQuelle = std::function<AWRegel()>;
void SetAWRegelQuelle(AWRegelQuelle quelle);

// A number as a format text of the scheduling application writes it ("0.0",
// "#0.00", "#,##0.0", "" for the general form), with the German decimal comma.
QString FormatZahl(double wert, const QString &format);
// The work units of an hour figure: hours times the factor (four decimals), formatted.
QString Arbeitswerte(Currency stunden, const AWRegel &regel);

struct Buchung {
    QString mitarbeiter;   // "Vorname Nachname", trimmed
    QString von;           // "dd.mm.yyyy hh:mm:ss"
    QString bis;           // "" while running
    QString stunden;       // "#0.00", "" while running
    QString aw;            // work units, "" while running or when off
};

// The order number the order information looks for: the typed text without the
// blanks around it, so that a stray blank typed with the number does not matter.
// The screen's figures and the printout both use it.
QString Nummer(const QString &text);

// The one comparison by which the screen and the printout find an order: a stored
// order number in column `spalte` matches when, without its surrounding blanks, it
// equals `nr` (letter case aside, as the column compares). The terminal and the
// journal store a number as it was typed, blanks included, so "100235 " is the
// order 100235. The SQL keeps an index on the column usable (a comparison on the
// trimmed column alone could not use it); `werte` are its bound values in order.
struct Bedingung {
    QString sql;
    QVariantList werte;
};
Bedingung NummerGleich(const QString &spalte, const QString &nr);
// The same comparison where the query itself gives the number: `nrSpalte` is a
// column of a joined table or subquery that holds numbers as NummerAusdruck gives
// them. For a join on one order; no bound values.
QString NummerGleichSpalte(const QString &spalte, const QString &nrSpalte);
// A stored order number in column `spalte` as the comparison sees it: without its
// surrounding blanks, and compared, grouped and made distinct without regard to
// letter case. "100235 " and "100235" give one order.
QString NummerAusdruck(const QString &spalte);

// The target rows of an order (Auftragsnr, Soll, Garantie of QD_AuftragsInfo) as
// every reader looks them up: by NummerGleich, ordered by the stored number. An
// order may have several when a number was also stored with blanks around it; the
// one that counts is the row ZielZeile names.
Bedingung ZielAbfrage(const QString &nr);
// Of an order's target rows, given by their stored numbers in the order read: the
// first stored without surrounding blanks counts, else the first. -1 for none.
int ZielZeile(const QStringList &gespeicherteNummern);

struct Anzeige {
    QString auftragsnr;            // Nummer() of the typed text, as every query looks for it
    QString ist;                   // booked hours "#0.00", "" when none
    QString soll;                  // target "#0.00", "" when none
    QString garantie = QStringLiteral("Nein");
    QString komplett = QStringLiteral("Nein");
    QString istAW;                 // for the printout only
    QString sollAW;
    AWRegel regel;
    QVector<Buchung> buchungen;
};

// Fills the figures of an order (looked up by Nummer of the text). False after the
// common error message; what was filled before the error stays.
bool Lade(const QString &auftragsnr, Anzeige &a);

// The printout of the last shown order: the ten parameters in the order the
// window hands them over, and the detail rows (Vorname, Nachname, Von, Bis,
// Stunden) of the bookings that are not cancelled. The work-unit rule is
// evaluated again. False after the common error message.
struct Druck {
    QVector<QPair<QString, QString>> parameter;
    Recordset details;
};
bool DruckDaten(const Anzeige &letzte, Druck &d);

} // namespace AuftragsInfo
