#pragma once
// Saving, changing and deleting one absence (AusfallzeitenQD) with everything
// that goes with it: the overlap test, hours capped by the day plan, working
// days without weekends and holidays, the reason's flags, the scheduling
// application's older day table Ausfallzeiten and the flex-time account with its
// log. Each save and each delete runs in one write transaction; the change stamp
// of the absences (area 3) is set after the commit.
//
// A change or a delete of an absence the window loaded compares, inside that
// transaction, the absence as the window loaded it (its Datenstand: employee,
// dates, times, days, hours, reason with its flags, flex hours) with the stored
// one; changed at another workstation meanwhile, it is refused and nothing is
// written. A reason chosen from the window's list must still be stored under its
// id and name; renamed or deleted meanwhile, the refusal says which.
//
// Also the pure pieces the absence window needs: the texts of the entries of its
// absence list (built and read back by their fixed positions) and the preview of
// the vacation days. No widgets here; "today" and "now" are arguments.

#include "Datenstand.h"
#include "MitarbeiterCurrency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class clsData;
class clsDBUpdates;
class clsMitarbeiter;
class clsFeiertage;
class clsAusfallgruende;

// The values of the entry panel, as the save reads them.
struct AusfallEingabe {
    enum Art { Stunden = 0, Tage = 1 };
    int Art = Stunden;
    int MitarbeiterID = 0;          // item data of the chosen employee
    bool MitarbeiterGewaehlt = false;
    int GrundID = 0;                // item data of the chosen reason (0: none)
    QString Grund;                  // the reason's name as shown
    QString Datum;                  // hours absence: date, from and to time as typed
    QString ZeitVon;
    QString ZeitBis;
    QString Von;                    // days absence: first and last day as typed
    QString Bis;
    int UrlaubsTageIndex = 1;       // vacation choice: 0 "0,5", 1 "1", -1 none chosen
    int LfdNr = 0;                  // the absence being changed; 0 = a new absence
    // A change: the absence as the window loaded it (AusfallService::Stand) and the
    // text of its entry in the list (it names the absence in a refusal).
    Datenstand Stand;
    QString Anzeige;
    // The reason was chosen from the reasons the window offered: it must still be
    // stored under GrundID and the name Grund.
    bool GrundAusListe = false;
};

// What the save or the delete ended with.
struct AusfallErgebnis {
    enum Status {
        Gespeichert,    // written and committed
        Abgewiesen,     // an input test or the overlap test refused: Meldung, Symbol
        Fehler,         // a database error (already shown): nothing written
        NichtGefunden,  // the absence is gone (deleted at another workstation): nothing
                        // written; a change says so with the common error message
        Veraltet,       // changed at another workstation since the window loaded it:
                        // nothing written; Meldung is the refusal
        GrundWeg,       // the chosen reason was deleted or renamed meanwhile: nothing
                        // written; Meldung is the refusal (which of the two)
    };
    enum Symbol { Information, Warnung };
    Status status = Fehler;
    QString Meldung;
    Symbol symbol = Information;

    // The stored absence (save) or the deleted one (delete).
    int LfdNr = 0;
    int MitarbeiterID = 0;
    bool StundenAusfall = false;
    QDate DatumVon;
    QDate DatumBis;
    QTime ZeitVon;
    QTime ZeitBis;
    QString Grund;
    // A save: the absence as it is stored now, the window's stand for a next save.
    Datenstand Stand;

    bool ok() const { return status == Gespeichert; }
};

// One row of the flex-time log, as a test or a caller may want to know it.
struct FlexBuchung {
    Currency Betrag;        // signed move of the balance
    bool MitWirkung = false;
};

class AusfallService {
public:
    AusfallService(clsData &db, clsDBUpdates &updates, clsMitarbeiter &mitarbeiter, clsFeiertage &feiertage,
                   clsAusfallgruende &gruende);
    // The program-wide objects.
    AusfallService();

    // The save of the entry panel. heute: date of the log rows; jetzt: their
    // ModDatum; benutzerID: their ModUser.
    AusfallErgebnis Speichern(const AusfallEingabe &e, const QDate &heute, const QDateTime &jetzt, int benutzerID);
    // Deletes the absence with that key (0: nothing happens, NichtGefunden).
    AusfallErgebnis Loeschen(int LfdNr, const QDate &heute, const QDateTime &jetzt, int benutzerID);
    // The same for the absence as the window loaded it (Stand) and shows it (Anzeige,
    // its entry text): changed meanwhile, it is refused (Veraltet) and stays.
    AusfallErgebnis Loeschen(int LfdNr, const Datenstand &Stand, const QString &Anzeige, const QDate &heute,
                             const QDateTime &jetzt, int benutzerID);

    // The absence as stored: what the panel shows and the save writes. Empty after
    // a read error (shown).
    Datenstand Stand(int LfdNr);
    // The stand of the absence an entry of the list stands for (its text and, when
    // not 0, the employee it was shown for), read before the absence is compared
    // with the entry: Gleich when the entry shows the absence as stored, Geaendert
    // when it was changed since the entry was made, Geloescht when it is gone,
    // Fehler after a read error (shown).
    Datenstand::Befund StandWieGezeigt(int LfdNr, const QString &Eintrag, int MitarbeiterID, Datenstand &Stand);
    // "12.03.2025, 08:00 bis 10:00 Uhr, Krankheit" or "05.03.2025 bis 09.03.2025,
    // Urlaub" from an entry text, for the messages; "" for any other text.
    static QString Name(const QString &Eintrag);
    // The absences with these keys as they are stored now, in the order given; a key
    // whose absence is gone is left out. False after a database error (shown).
    bool Lesen(const QList<int> &LfdNr, QList<AusfallErgebnis> &Gespeicherte);

    // The older day table after a save (inside the caller's transaction): an hours
    // absence rebuilds the employee's row of that date from every absence of the
    // date, a days absence replaces the employee's rows that meet the range.
    bool UpdateAlteAusfallzeiten(int MitarbeiterID, bool StundenAusfall, const QDate &Von, const QDate &Bis,
                                 const QString &Grund);
    // The older day table after an absence is gone (delete, or the former place of
    // a changed absence): whole days lose their exact row, a date of hours is rebuilt
    // from the absences that remain there.
    bool ClearAlteAusfallzeiten(int MitarbeiterID, bool StundenAusfall, const QDate &Von, const QDate &Bis)
    {
        return AlteAusfallzeitenLeeren(m_db, MitarbeiterID, StundenAusfall, Von, Bis);
    }
    static bool AlteAusfallzeitenLeeren(clsData &db, int MitarbeiterID, bool StundenAusfall, const QDate &Von,
                                        const QDate &Bis);

    // Moves the employee's balance by Betrag with one relative update and logs it
    // (inside the caller's transaction). A Null balance becomes NullWert when one is
    // given and stays Null otherwise. AType 4 (saved) or 5 (deleted).
    bool UpdateFlexzeitkonto(int MitarbeiterID, Currency Betrag, std::optional<Currency> NullWert, int AType,
                             const QDate &LogDatum, const QDateTime &jetzt, int benutzerID)
    {
        return BucheFlexzeit(m_db, MitarbeiterID, Betrag, NullWert, AType, LogDatum, jetzt, benutzerID);
    }
    static bool BucheFlexzeit(clsData &db, int MitarbeiterID, Currency Betrag, std::optional<Currency> NullWert,
                              int AType, const QDate &LogDatum, const QDateTime &jetzt, int benutzerID);

    // Inside a save's write transaction: the reason chosen from the window's list is
    // still stored under GrundID with the name Grund it was offered under. Gleich
    // when it is; Geaendert (renamed meanwhile) or Geloescht with the refusal in
    // *Meldung; Fehler after a read error (shown).
    static Datenstand::Befund GrundGewaehlt(clsData &db, int GrundID, const QString &Grund, QString *Meldung);

    // --- pure pieces ---
    // The signed effect of a reason kind on the balance: 1 subtracts, 2 adds.
    static Currency Wirkung(int Flexzeit, Currency Stunden);
    // Minutes from Von to Bis (seconds dropped) as hours with four decimals.
    static Currency StundenAusZeiten(const QTime &Von, const QTime &Bis);
    // Working days (Monday to Friday, no holiday) from Von to Bis, both included.
    using FeiertagFunktion = std::function<QString(const QDate &)>;
    static int Arbeitstage(const QDate &Von, const QDate &Bis, const FeiertagFunktion &IsFeiertag);
    // The joined reason text of the older day table ("mehrere Ausfallgründe" past 80).
    static QString GrundAnhaengen(const QString &Text, const QString &Grund);

    // Vacation-day preview: index of the choice for an hours absence (0 "0,5" for up
    // to 4 hours, 1 "1" above, and 1 for an invalid time); for a days absence the
    // count as text, "" for an invalid date.
    static int UrlaubstageStundenIndex(const QString &ZeitVon, const QString &ZeitBis);
    static QString UrlaubstageTage(const QString &Von, const QString &Bis, const FeiertagFunktion &IsFeiertag);

private:
    std::optional<AusfallErgebnis> Pruefen(const AusfallEingabe &e) const;

    clsData &m_db;
    clsDBUpdates &m_updates;
    clsMitarbeiter &m_mitarbeiter;
    clsFeiertage &m_feiertage;
    clsAusfallgruende &m_gruende;
};

// The texts of the entries of the absence list.
namespace AusfallEintrag {
inline const QString NeuerEintrag = QStringLiteral("<neuer Eintrag>");
// "Ausfall am D von T1 Uhr bis T2 Uhr Grund:R"
QString Stunden(const QDate &Datum, const QTime &Von, const QTime &Bis, const QString &Grund);
// "Ausfall vom D1 bis D2 Grund:R"
QString Tage(const QDate &Von, const QDate &Bis, const QString &Grund);
QString Text(const AusfallErgebnis &a);

// An entry text read back by its fixed positions.
struct Gelesen {
    bool istAusfall = false;     // the text begins with "Ausfall"
    bool tage = false;           // "vom": whole days
    QString Datum, ZeitVon, ZeitBis;
    QString Von, Bis;
    bool hatGrund = false;
    QString Grund;
};
Gelesen Lesen(const QString &Text);
}
