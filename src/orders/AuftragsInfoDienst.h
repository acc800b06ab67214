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

struct Anzeige {
    QString auftragsnr;            // trimmed, as used by every query
    QString ist;                   // booked hours "#0.00", "" when none
    QString soll;                  // target "#0.00", "" when none
    QString garantie = QStringLiteral("Nein");
    QString komplett = QStringLiteral("Nein");
    QString istAW;                 // for the printout only
    QString sollAW;
    AWRegel regel;
    QVector<Buchung> buchungen;
};

// Fills the figures of an order (the order number trimmed). False after the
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
