#pragma once
// The rules of the Veltaro dealer-system link, without windows: its connection
// row (table Veltaro_ZDaten), the ODBC connection text built from it, the check
// that order work is clocked only on orders the dealer system lists as open, and
// the target hours taken from the order's work units. The check and the
// target-hours step return their answer and the message to show (if any); the
// caller shows it. Database errors are reported through the common error message.

#include "Datenstand.h"
#include "MitarbeiterCurrency.h"

#include <QString>
#include <QVariant>

namespace Veltaro {

inline const QString kTabelle = QStringLiteral("Veltaro_ZDaten");
inline const QString kAuftragsarbeit = QStringLiteral("Auftragsarbeit");
inline const QString kAuftragKomplett = QStringLiteral("Auftrag komplett");

// The connection row (first row of Veltaro_ZDaten); NULL reads as "".
struct ZDaten {
    QString odbcEntry;
    QString login;
    QString passwort;
    QString database;
};

// Creates Veltaro_ZDaten when it is missing (all four columns nullable).
bool ErzeugeTabelle();

// Reads the first row. zeileDa tells whether there is one. False (after the
// common error message) when the table cannot be read. With stand, the
// connection data as stored are taken first, for the dialog's save to compare.
bool LeseZDaten(ZDaten &z, bool *zeileDa = nullptr, Datenstand *stand = nullptr);

// The connection data as stored (every row of Veltaro_ZDaten, which holds one).
Datenstand StandZDaten();
// "Die Verbindung zur Veltaro-Datenbank": the subject of the dialog's refusal.
QString BezeichnungZDaten();

// Stores the connection row: updates the row there is, or adds one when the table
// is empty. Login, password and database that are blank after trimming are
// stored as NULL, others untrimmed. False (after the common error message) on error.
// With stand (the connection data as the dialog showed them), compared inside the
// write transaction: when another workstation changed or deleted them meanwhile,
// nothing is written and *veraltet holds the refusal.
bool SpeichereZDaten(const QString &odbcEntry, const QString &login, const QString &passwort,
                     const QString &database, const Datenstand *stand = nullptr, QString *veraltet = nullptr);

// A value of an ODBC connection text: brace-quoted ("}" doubled) when it holds
// ";", "{" or "}", so that it cannot add attributes; otherwise unchanged.
QString OdbcWert(const QString &wert);

// "DSN=<name>;" [+ "UID=<login>;PWD=<password>;"] [+ "DBQ=<database>;"], or ""
// when no data source is set (or the row cannot be read).
QString GetDMSConnectString();

// An order number as the dealer system keys it: 1 to 18 digits, nothing else.
bool LeseAuftragsnummer(const QString &text, qint64 &nummer);

// Target hours of a number of work units at 5 minutes each, rounded to two
// decimals with a half going to the even neighbour.
Currency SollAusArbeitswerten(Currency arbeitswerte);

// What a hook answers and the message (one of the four texts) the caller shows.
struct Antwort {
    QVariant antwort;    // True / False
    QString meldung;     // empty: nothing to show
};

QString Meldung1();
QString Meldung2();
QString Meldung3(const QString &auftragsnr);
QString Meldung4(const QString &auftragsnr);

// Before a save: other actions than the two order actions pass (True) without
// contacting the dealer system; order work passes only on an order that
// F_AUFKO1 lists. Refusals answer False with message 1 to 4; a driver error
// answers False after the common error message.
Antwort PruefeAuftrag(const QString &taetigkeit, const QString &auftragsnr);

// After a save of order work: sets Soll of the order's QD_AuftragsInfo row to the
// target hours of its work units in F_AUFKO1 (adding the row with Garantie 0 when
// there is none; an existing row keeps its Garantie). Always answers True, so the
// clocking completes: without a data source with message 1, after a driver or
// database error with the common error message.
Antwort UebernehmeSollStunden(const QString &taetigkeit, const QString &auftragsnr);

} // namespace Veltaro
