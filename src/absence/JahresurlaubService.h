#pragma once
// Annual leave (QD_Jahresurlaub): for a year Y every employee employed in Y with
// the entitlement of Y, the rest carried into Y, and behind them the figures of
// Y-1 and Y-2 from which the rest at the end of Y-1 is worked out; the save of
// changed rows (one row per employee and year). No widgets.
//
// Each employee's figures of Y are kept as the window loaded them (a Datenstand of
// the stored row); the save of a row compares it inside its write transaction with
// the stored row and refuses when another workstation changed or deleted it since.

#include "Datenstand.h"
#include "MitarbeiterCurrency.h"

#include <QList>
#include <QString>
#include <optional>

class clsData;

struct UrlaubsZeile {
    int MitarbeiterID = 0;
    QString Name;                                // "Nachname, Vorname"
    std::optional<Currency> Urlaub;              // entitlement of Y
    std::optional<Currency> Rest;                // rest carried into Y
    std::optional<Currency> UrlaubVorjahr;       // entitlement of Y-1 (stored row of Y-1)
    std::optional<Currency> RestInVorjahr;       // rest carried into Y-1
    Currency BerechneterRest;                    // rest at the end of Y-1
    bool Abschluss = false;                      // a row of Y-1 is stored
    Datenstand Stand;                            // the stored figures of Y, as loaded
};

// What the save of one employee's figures ended with.
struct UrlaubsSpeicherung {
    enum Status {
        Gespeichert,
        Veraltet,       // changed or deleted at another workstation since loaded: nothing written
        Fehler          // a database error (shown): nothing written
    };
    Status status = Fehler;
    QString Meldung;                             // Veraltet: the refusal
    Datenstand Stand;                            // the row as stored now (the next save's stand)
    std::optional<Currency> Urlaub;              // Veraltet: the figures stored now (none: no row)
    std::optional<Currency> Rest;
    bool ok() const { return status == Gespeichert; }
};

class JahresurlaubService {
public:
    explicit JahresurlaubService(clsData &db);
    JahresurlaubService();

    // A year the dates of both databases can hold.
    static bool JahrGueltig(int Jahr) { return Jahr >= 1753 && Jahr <= 9999; }

    // The carry-over rule for one employee. Row of Y-1 (Urlaub, ResturlaubVorjahr),
    // row of Y-2, vacation days booked in Y-2 and in Y-1.
    struct Zeile {
        Currency Urlaub;
        Currency Rest;
    };
    struct Uebertrag {
        std::optional<Currency> RestInVorjahr;   // none without a row of Y-1 or Y-2
        Currency RestEndeVorjahr;
    };
    static Uebertrag Berechnen(const std::optional<Zeile> &Vorjahr, const std::optional<Zeile> &Vorvorjahr,
                               Currency TageVorvorjahr, Currency TageVorjahr);

    // The rows of year Y in name order; false after an error (shown; the rows read so
    // far stay in Zeilen).
    bool Laden(int Jahr, QList<UrlaubsZeile> &Zeilen);

    // Writes one employee's figures of Y (update or insert) in a write transaction
    // of its own. False after an error (shown).
    bool Speichern(int Jahr, int MitarbeiterID, Currency Urlaub, Currency Rest);
    // The same for the figures as the window loaded them (Stand) of the employee
    // Name: changed or deleted meanwhile, nothing is written and the result holds the
    // figures stored now.
    UrlaubsSpeicherung Speichern(int Jahr, int MitarbeiterID, Currency Urlaub, Currency Rest, const Datenstand &Stand,
                                 const QString &Name);

    // The stored figures of one employee and year (the rows of the pair).
    Datenstand Stand(int Jahr, int MitarbeiterID);

private:
    // Update or insert inside the caller's transaction.
    bool Schreiben(int Jahr, int MitarbeiterID, Currency Urlaub, Currency Rest);

    clsData &m_db;
};
