#pragma once
// Annual leave (QD_Jahresurlaub): for a year Y every employee employed in Y with
// the entitlement of Y, the rest carried into Y, and behind them the figures of
// Y-1 and Y-2 from which the rest at the end of Y-1 is worked out; the save of
// changed rows (one row per employee and year). No widgets.
//
// Each employee's figures of Y are kept as the window loaded them (a Datenstand of
// the stored row); the save of a row compares it inside its write transaction with
// the stored row and refuses when another workstation changed or deleted it since.
// A row whose figures the takeover worked out from last year is written only while
// last year (its entitlement, the rest carried into it, the vacation days booked in
// it) is stored as the window read it; otherwise the save refuses it and gives last
// year as stored now, from which the window works the figures out again.

#include "Datenstand.h"
#include "MitarbeiterCurrency.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <optional>

class clsData;

// One employee's figures of last year (Y-1) as read at one moment: what the
// carry-over into Y is worked out from.
struct UrlaubsVorjahr {
    std::optional<Currency> Urlaub;              // entitlement of Y-1 (none: no row of Y-1)
    std::optional<Currency> RestInVorjahr;       // rest carried into Y-1 (from the row of Y-1, else of Y-2)
    Currency Tage;                               // vacation days booked in Y-1
    Currency RestEnde;                           // rest at the end of Y-1
    bool Abschluss() const { return Urlaub.has_value(); }   // a row of Y-1 is stored
    bool operator==(const UrlaubsVorjahr &) const = default;
};

struct UrlaubsZeile {
    int MitarbeiterID = 0;
    QString Name;                                // "Nachname, Vorname"
    std::optional<Currency> Urlaub;              // entitlement of Y
    std::optional<Currency> Rest;                // rest carried into Y
    UrlaubsVorjahr Vorjahr;                      // last year, read with the rest
    Datenstand Stand;                            // the stored figures of Y, as loaded
};

// The figures of a row that the takeover worked out from last year (the ones the
// user has not typed over since), and last year as read when it did.
struct UrlaubsUebernahme {
    bool Urlaub = false;                         // the entitlement is last year's entitlement
    bool Rest = false;                           // the rest is last year's rest at its end
    UrlaubsVorjahr Vorjahr;
    bool Aktiv() const { return Urlaub || Rest; }
    // Whether last year as stored now (jetzt) differs in a figure these come from.
    bool Veraltet(const UrlaubsVorjahr &jetzt) const
    {
        return (Urlaub && jetzt.Urlaub != Vorjahr.Urlaub) || (Rest && !(jetzt == Vorjahr));
    }
    // The entitlement and the rest worked out from last year v.
    static Currency UrlaubAus(const UrlaubsVorjahr &v) { return v.Urlaub.value_or(Currency()); }
    static Currency RestAus(const UrlaubsVorjahr &v) { return v.RestEnde; }
};

// What the save of one employee's figures ended with.
struct UrlaubsSpeicherung {
    enum Status {
        Gespeichert,
        Veraltet,       // changed or deleted at another workstation since loaded: nothing written
        VorjahrVeraltet,   // last year changed since the takeover read it: nothing written
        Fehler          // a database error (shown): nothing written
    };
    Status status = Fehler;
    QString Meldung;                             // Veraltet, VorjahrVeraltet: the refusal
    Datenstand Stand;                            // the row as stored now (the next save's stand)
    std::optional<Currency> Urlaub;              // Veraltet: the figures stored now (none: no row)
    std::optional<Currency> Rest;
    UrlaubsVorjahr Vorjahr;                      // VorjahrVeraltet: last year as stored now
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
    // figures stored now. Figures taken over from last year (Uebernahme) are written
    // only while last year is stored as read then; otherwise nothing is written and
    // the result holds last year as stored now.
    UrlaubsSpeicherung Speichern(int Jahr, int MitarbeiterID, Currency Urlaub, Currency Rest, const Datenstand &Stand,
                                 const QString &Name, const UrlaubsUebernahme &Uebernahme = {});

    // The message of a save of several rows of which some were refused (Meldungen,
    // one per refused row) and others (Gespeichert of them) were written.
    static QString MeldungTeilweise(const QStringList &Meldungen, int Gespeichert);

    // The stored figures of one employee and year (the rows of the pair).
    Datenstand Stand(int Jahr, int MitarbeiterID);

private:
    // Last year of the year Jahr per employee (MitarbeiterID 0: everyone).
    bool Vorjahre(int Jahr, int MitarbeiterID, QHash<int, UrlaubsVorjahr> &Ergebnis);
    // The refusal of figures taken over from last year (Urlaub, Rest as shown) that
    // another workstation changed (jetzt).
    static QString MeldungVorjahr(int Jahr, const QString &Name, const UrlaubsUebernahme &Uebernahme, Currency Urlaub,
                                  Currency Rest, const UrlaubsVorjahr &jetzt);
    // Update or insert inside the caller's transaction.
    bool Schreiben(int Jahr, int MitarbeiterID, Currency Urlaub, Currency Rest);

    clsData &m_db;
};
