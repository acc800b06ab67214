#pragma once
// The program-wide employee object. It holds one current employee record in its
// properties (loaded by GetMitarbeiter, written by SaveMitarbeiter) and caches the
// shared employee data: employees with their team and their MitarbeiterQD row, the
// weekly contractual hours, the order acceptors and the day plans of a date range.
// Each cache is reloaded when the change stamp of its data area moved (area 2 for
// employees, weekly hours and day plans, area 16 for the order acceptors).
//
// Employee type trap: the property Serviceberater carries the program's own type,
// column Mitarbeiter.Typ ("0" mechanic, "1" service adviser, "2" other). The column
// Mitarbeiter.Serviceberater is the scheduling application's own service-adviser
// flag ("1"); it is only read, for the service-adviser lists, the list colours and
// the presence hours.
//
// "Today" comes from an injectable clock (SetHeute), so the members that compare
// with today can be tested on fixed dates.

#include "ListEntry.h"
#include "MitarbeiterCurrency.h"
#include "Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class clsData;
class clsDBUpdates;
class clsAusfallzeiten;

class clsMitarbeiter {
public:
    // Data areas of the change stamps this object reads.
    static constexpr int UpdateBereich = 2;
    static constexpr int UpdateBereichAnnehmer = 16;

    // Results of CheckSchicht.
    enum Schicht { SchichtArbeitszeit = 0, SchichtPause = 1, SchichtAusserhalb = 2, SchichtKeinPlan = 3 };

    // Employee type (column Typ, property Serviceberater).
    enum Typ { TypMechaniker = 0, TypServiceberater = 1, TypSonstiges = 2 };

    // Colours of the list fills (&H00BBGGRR).
    static constexpr int FarbeAusgeschieden = 0x0000FF;   // RGB(255, 0, 0)
    static constexpr int FarbeServiceberater = 0x009600;  // RGB(0, 150, 0)
    static constexpr int FarbeAbwesend = 0xFF0000;        // RGB(0, 0, 255)

    // Uses the program-wide ObjData, ObjDBUpdates and (for absences) ObjAusfallzeiten.
    clsMitarbeiter();
    // Absences come from ausfallzeiten; nullptr: ObjAusfallzeiten at the time of the call.
    clsMitarbeiter(clsData &db, clsDBUpdates &updates, clsAusfallzeiten *ausfallzeiten = nullptr);
    clsMitarbeiter(const clsMitarbeiter &) = delete;
    clsMitarbeiter &operator=(const clsMitarbeiter &) = delete;

    // --- today ---
    using HeuteFunktion = std::function<QDate()>;
    void SetHeute(HeuteFunktion heute);      // empty: the workstation's date
    QDate Heute() const;

    // --- current record ---
    // "Nachname, Vorname", or Nachname alone when Vorname is empty.
    QString Fullname() const;
    int MitarbeiterID() const { return m_mitarbeiterID; }
    void setMitarbeiterID(int v) { m_mitarbeiterID = v; }
    int TeamID() const { return m_teamID; }
    void setTeamID(int v) { m_teamID = v; }
    QString Vorname() const { return m_vorname; }
    void setVorname(const QString &v) { m_vorname = v; }
    QString Nachname() const { return m_nachname; }
    void setNachname(const QString &v) { m_nachname = v; }
    QString Login() const { return m_login; }
    void setLogin(const QString &v) { m_login = v; }
    QString Passwort() const { return m_passwort; }
    void setPasswort(const QString &v) { m_passwort = v; }
    QString RechteQD() const { return m_rechteQD; }
    void setRechteQD(const QString &v) { m_rechteQD = v; }
    int Leistungsindex() const { return m_leistungsindex; }
    void setLeistungsindex(int v) { m_leistungsindex = v; }
    // Employed from (01.01.1753 = not set) and until (01.01.2200 = open end).
    QDateTime Von() const { return m_von; }
    void setVon(const QDateTime &v) { m_von = v; }
    QDateTime Bis() const { return m_bis; }
    void setBis(const QDateTime &v) { m_bis = v; }
    // Contractual hours of weekday 1 (Monday) to 7 (Sunday); index 0 exists and is
    // unused. Any other index throws std::out_of_range.
    Currency Stunden(int MyWochentag) const;
    void setStunden(int MyWochentag, Currency v);
    // The program's employee type as text ("0", "1", "2"), stored in column Typ.
    QString Serviceberater() const { return m_serviceberater; }
    void setServiceberater(const QString &v) { m_serviceberater = v; }
    // A service-adviser number; only held.
    QString SBNummer() const { return m_sbNummer; }
    void setSBNummer(const QString &v) { m_sbNummer = v; }
    Currency Flexzeitkonto() const { return m_flexzeitkonto; }

    // --- lists for selection controls (entries for ListFill) ---
    // Each returns false when its cache could not be loaded or the kind is not one
    // it fills; the control is then left as it is.
    //
    // Employees of a team (TeamID >= 1) or of every team not deleted (TeamID <= 0),
    // employed on Datum unless ShowAllMitarbeiter, in name order.
    //   ComboBox: text "Nachname, Vorname", id = MitarbeiterID (a list box is not filled).
    //   TreeNodes: key "M<id>", image "imgPerson", red when not employed today.
    //   ListView: columns name, planned presence hours "#0.00", day plan of Datum;
    //     service advisers (scheduling flag) green, absent employees blue with the
    //     reason before the day plan. The list view is cleared in any case (pass
    //     Cleartarget true) and its columns are sized afterwards
    //     (modListViewEx::AutoSizeSpalten with -2). Each row costs one small query
    //     (the service-adviser flag): cheaper inside the caller's Connect/Disconnect.
    bool GetMitarbeiterListeByTeam(ListKind Kind, int TeamID, const QDate &Datum, bool ShowAllMitarbeiter,
                                   ListEntries &Entries);
    // Combo box only; the box is always cleared (pass Cleartarget true). Employees
    // employed at either end of the range.
    bool GetMitarbeiterByDateRange(ListKind Kind, int TeamID, const QDate &DatumVon, const QDate &DatumBis,
                                   ListEntries &Entries);
    // Combo box (clear it): employees with the scheduling application's
    // service-adviser flag employed at both moments.
    bool GetSBListe(ListKind Kind, const QDateTime &Datum1, const QDateTime &Datum2, ListEntries &Entries);
    // Combo or list box: the order acceptors (text AnnehmerBez, id ANID).
    bool GetBenutzerListe(ListKind Kind, ListEntries &Entries);

    // --- day plans, capacity, presence ---
    // Brings the day-plan cache up to date for the range; false when the
    // connection failed.
    bool GetRecordset_MitarbeiterTAZ(const QDate &DatumVon, const QDate &DatumBis);
    // Planned hours of Datum for one employee (MitarbeiterID != 0), one team
    // (TeamID != 0) or every team not deleted, less absences unless IgnoreAusfall;
    // employees of type 1 count 0 unless IgnoreServiceBeraterKennzeichen.
    // nullopt after an error (shown).
    std::optional<Currency> GetKapagesamt(int TeamID, const QDate &Datum, int MitarbeiterID, bool IgnoreAusfall,
                                          bool IgnoreServiceBeraterKennzeichen);
    // Planned presence hours of one employee on Datum less the absence, 0 for a
    // service adviser (scheduling flag). AusfallGrund and AusfallStunden are set
    // only when the day plans could be loaded.
    Currency GetStundenAnwesend(int MitarbeiterID, const QDate &Datum, QString &AusfallGrund,
                                Currency &AusfallStunden);
    // Where a moment lies in the employee's day plan (Schicht values).
    int CheckSchicht(const QDateTime &DatumUhrzeit, int MitarbeiterID);
    // TeamID of the first employee with this login name; -1 when there is none.
    int GetTeamIDByLogin(const QString &Loginname);
    // Day-plan text of a cached plan: "Bez  (HH:MM - HH:MM)"; "" without a plan.
    QString GetTagesplanText(int MitarbeiterID, const QDate &Datum);

    // --- record maintenance ---
    // Loads one employee into the properties; false when not in the cache.
    bool GetMitarbeiter(int MitarbeiterID);
    // A check run inside the save's write transaction before anything is written
    // (the record as the window loaded it, the team it points to); false refuses
    // the save: nothing is written and SaveMitarbeiter returns false.
    using Vorpruefung = std::function<bool(clsData &)>;
    // Writes the record in one transaction: Mitarbeiter, the seven MitarbeiterZeiten
    // rows and MitarbeiterQD. A new employee (MitarbeiterID 0) gets the largest id
    // plus one, set into MitarbeiterID after the save.
    bool SaveMitarbeiter(const Vorpruefung &Pruefung = {});
    // Drops the cached employees and weekly hours: the next read takes them from the
    // database, whatever the change stamp says.
    void Neuladen();
    // One line per other employee employed today or later whose password equals
    // Passwort without regard to letter case; lines joined by CR LF; "" for none.
    // By this workstation's cached list: the early check before a save begins.
    QString CheckDoublePasswort(int CurrentMitarbeiterID, const QString &Passwort);
    // The same by the rows as stored now, read afresh through db: the check that
    // guards the save, run inside its write transaction. nullopt after a read error
    // (the common error message has been shown).
    std::optional<QString> CheckDoublePasswortGespeichert(clsData &db, int CurrentMitarbeiterID,
                                                          const QString &Passwort);
    // True when no employee of the team is employed beyond today.
    bool CheckDelTeam(int TeamID);
    // Combo box: employees with the scheduling application's service-adviser flag
    // whose employment reaches over DatumBis (appended, no clear).
    bool GetServiceberater(ListKind Kind, const QDateTime &DatumVon, const QDateTime &DatumBis,
                           ListEntries &Entries);

    // --- diagnostics ---
    // How often each cache was queried so far.
    int MitarbeiterLoadCount() const { return m_loadCountMitarbeiter; }
    int AnnehmerLoadCount() const { return m_loadCountAnnehmer; }
    int TazLoadCount() const { return m_loadCountTaz; }

private:
    bool LoadMitarbeiter();
    // The lines of CheckDoublePasswort over employee rows (the columns of the
    // employee list: MitarbeiterID, Kennwort, Bis, Von, Nachname, Vorname, TeamBez).
    QString KennwortZeilen(const Recordset &rs, int CurrentMitarbeiterID, const QString &Passwort) const;
    bool LoadAnnehmer();
    void ResetRecord();
    clsAusfallzeiten *Ausfallzeiten() const;
    Currency Ausfallstunden(int MitarbeiterID, const QDate &Datum, QString &Grund);
    // Filters the day-plan cache on the employee and the day; true when a plan
    // matched (it is then the current row). The caller clears the filter.
    bool FindTaz(int MitarbeiterID, const QDate &Datum);
    // Reads one column of the employee's Mitarbeiter row; ok false on error.
    QVariant MitarbeiterSpalte(int MitarbeiterID, const QString &Spalte, bool *ok);

    clsData &m_db;
    clsDBUpdates &m_updates;
    clsAusfallzeiten *m_ausfallzeiten = nullptr;
    HeuteFunktion m_heute;

    // current record
    int m_mitarbeiterID = 0;
    int m_teamID = 0;
    QString m_vorname;
    QString m_nachname;
    QString m_login;
    QString m_passwort;
    QString m_rechteQD;
    int m_leistungsindex = 0;
    QDateTime m_von;
    QDateTime m_bis;
    std::array<Currency, 8> m_stunden{};
    QString m_serviceberater;
    QString m_sbNummer;
    Currency m_flexzeitkonto{};

    // caches
    std::optional<Recordset> m_rsMitarbeiter;
    std::optional<Recordset> m_rsZeiten;
    QDateTime m_stampMitarbeiter;
    std::optional<Recordset> m_rsAnnehmer;
    QDateTime m_stampAnnehmer;
    std::optional<Recordset> m_rsTaz;
    QDate m_tazVon;
    QDate m_tazBis;
    QDateTime m_stampTaz;

    int m_loadCountMitarbeiter = 0;
    int m_loadCountAnnehmer = 0;
    int m_loadCountTaz = 0;
};
