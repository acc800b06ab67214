#pragma once
// Absence series: one employee absent for one reason on chosen weekdays of a date
// range. Creating a series stores its record (AusfallSerien) and one absence per
// matching day that has none yet, tied to the series by AsID, plus rows of the
// older day table where that has none; deleting a series removes it with all its
// absences. Each runs in one write transaction; area 3 is stamped after the commit.
// No widgets; "today" is an argument.
//
// The window deletes the series it shows: the delete compares, inside its
// transaction, the series as the window loaded it (its record and its absences)
// with what is stored, and refuses when another workstation changed or deleted it
// meanwhile. A reason chosen from the window's list must still be stored when a
// series is created.

#include "Datenstand.h"
#include "MitarbeiterCurrency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <array>
#include <functional>

class clsData;
class clsDBUpdates;
class clsFeiertage;
class clsAusfallgruende;

// The fields of the series window.
struct SerienEingabe {
    QString Von, Bis;                       // the range as typed
    std::array<bool, 7> Wochentage{};       // Monday first
    bool MitarbeiterGewaehlt = false;
    int MitarbeiterID = 0;
    QString MitarbeiterText;                // the chosen entry's text
    QString Grund;                          // the reason box's text as it stands
    QString ZeitVon, ZeitBis;               // optional times of day
    QString Stunden;                        // hours per day as typed
    bool FeiertageIgnorieren = true;
    QString Bezeichnung;                    // the description at the moment of creation
    int GrundID = 0;                        // the reason offered in the list whose name the
                                            // box holds (0: a text of one's own); it must
                                            // still be stored under that id and name
};

struct SerienErgebnis {
    enum Status {
        Gespeichert,
        Abgewiesen,     // an input check refused
        Fehler,         // a database error (shown): nothing written
        GrundWeg,       // the chosen reason was deleted or renamed meanwhile: nothing written
        Veraltet,       // the series shown was changed or deleted meanwhile: nothing deleted
    };
    Status status = Fehler;
    QString Meldung;                        // the refusal (warning icon)
    int AsID = 0;
    Datenstand Stand;                       // a creation: the series as now stored
    int Ausfaelle = 0;                      // absences generated
    int AlteZeilen = 0;                     // rows of the older day table generated
    bool ok() const { return status == Gespeichert; }
};

// A stored series.
struct Ausfallserie {
    int AsID = 0;
    QString Bez;
    QDate DatumVon, DatumBis;
    QString Wochentage;                     // 7 characters, Monday first
    int MitarbeiterID = 0;
    QString Grund;
    QTime ZeitVon, ZeitBis;                 // invalid for Null
    Currency Stunden;
    bool Feiertage = false;
};

class AusfallSerienService {
public:
    AusfallSerienService(clsData &db, clsDBUpdates &updates, clsFeiertage &feiertage, clsAusfallgruende &gruende);
    // The program-wide objects.
    AusfallSerienService();

    // --- pure pieces ---
    // "<Von> bis <Bis> an jedem Mo,Mi,Fr (8 Std.) für <Mitarbeiter> Grund: <Grund>";
    // the hours part only for a number within the fixed-point range.
    static QString BuildSerienBezeichnung(const SerienEingabe &e);
    // Minutes from ZeitVon to ZeitBis divided by 60, with the decimal comma and up to
    // 15 significant digits; "" unless both are valid times of day.
    static QString CalcAusfallStunden(const QString &ZeitVon, const QString &ZeitBis);
    // "1010100" for Monday, Wednesday and Friday.
    static QString WochentageText(const std::array<bool, 7> &tage);
    // The seven boxes of a stored text (prefixed with "0000000", the last seven count).
    static std::array<bool, 7> WochentageAusText(const QString &text);
    // The days of the range the series covers (chosen weekday; holidays left out
    // when asked), whether or not they hold an absence already.
    static QList<QDate> Tage(const QDate &Von, const QDate &Bis, const std::array<bool, 7> &Wochentage,
                             bool FeiertageIgnorieren, const std::function<QString(const QDate &)> &IsFeiertag);

    // The checks of the creation in order; "" when all pass.
    static QString Pruefen(const SerienEingabe &e);

    // Creates the series and its absences.
    SerienErgebnis Erstellen(const SerienEingabe &e);
    // Deletes the series with its absences in both tables; takes back the flex-time
    // effect of absences changed since in the absence window (AType 5 each).
    bool Loeschen(int AsID, const QDate &heute, const QDateTime &jetzt, int benutzerID);
    // The same for the series as the window loaded it (Stand) under its description
    // Name: changed or deleted meanwhile, nothing is deleted (Veraltet).
    SerienErgebnis Loeschen(int AsID, const Datenstand &Stand, const QString &Name, const QDate &heute,
                            const QDateTime &jetzt, int benutzerID);

    // The series as stored: its record and its absences. Empty after a read error.
    Datenstand Stand(int AsID);

    // The series ordered by their first day; only those ending today or later when
    // nurAktuelle. False after an error (shown).
    bool Liste(bool nurAktuelle, const QDate &heute, QList<Ausfallserie> &Serien);
    // One series; false when it is gone or on an error (fehler set).
    bool Laden(int AsID, Ausfallserie &s, bool *fehler = nullptr);
    // The same with its stand, read before the series.
    bool Laden(int AsID, Ausfallserie &s, Datenstand &Stand, bool *fehler = nullptr);

private:
    clsData &m_db;
    clsDBUpdates &m_updates;
    clsFeiertage &m_feiertage;
    clsAusfallgruende &m_gruende;
};
