#pragma once
// Week models (table Wochenarbeitszeiten with their weekday rows in Waz_Taz): a day
// model per weekday, Monday (0) to Sunday (6), and a period of validity. The service
// loads, checks and saves them (model row and weekday rows in one transaction) and
// hands out list entries. No Widgets header; "today" is an argument.

#include "Arbeitszeit.h"
#include "ListEntry.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <array>

class clsData;

struct WazEingabe {
    QString Bezeichnung;
    QString GVon, GBis;                 // GBis empty: open-ended
    std::array<int, 7> TazID{};         // 0: no day model that weekday
    // What the window knew of each weekday's day model when its list got it, for
    // the save's look at it: Vorhanden, it existed (it must still exist); Angeboten,
    // the list offered it for the validity (it must still exist and be offered).
    // Unbekannt: no look. TazBez: its name as the list shows it.
    enum class Wahl { Unbekannt, Vorhanden, Angeboten };
    std::array<Wahl, 7> TazWahl{};
    std::array<QString, 7> TazBez;
};

namespace modWochenarbeitszeiten {

constexpr int MaxBezeichnung = 50;

// Entries for a list of week models: the models valid today, or all with ShowAll.
bool WazEintraege(clsData &db, ListKind Kind, bool ShowAll, const QDate &Heute, ListEntries &Eintraege);

// The checks in their order; the message of the first that fails, or "".
QString Pruefe(const WazEingabe &Eingabe);

} // namespace modWochenarbeitszeiten

class WochenarbeitszeitService {
public:
    explicit WochenarbeitszeitService(clsData &db);

    // The model's texts and weekday day models (rows naming any TazID, existing or
    // not). False when it does not exist or on a database error (message shown).
    bool Laden(int WazID, WazEingabe &Eingabe);
    // The same, with the model's stand taken first. A model that does not exist
    // leaves a stand that says so (Fehlt); a database error an empty one.
    bool Laden(int WazID, WazEingabe &Eingabe, Arbeitszeit::Stand &Stand);
    // The stand of a model: its name and validity and its weekday rows.
    static Datenstand LeseStand(clsData &db, int WazID);
    // Every day model's name by its id (for weekdays whose model is not offered).
    bool AlleTaz(QHash<int, QString> &Namen);

    enum class Ergebnis { Gespeichert, Eingabefehler, Veraltet, Fehler };
    // Checks, then writes the model row, removes its weekday rows and writes one row
    // per weekday with a day model, all in one transaction. Key 0 takes the next key,
    // set into Key only after the commit. No change stamp.
    // Inside the transaction, before any write: the model as loaded (Stand) must be
    // what is stored, and every chosen day model must still exist and, where the
    // list offered it, still be offered for the validity saved; else Veraltet with
    // the refusal in Meldung and nothing written. After a save Stand holds the model
    // as saved. Without a stand a row gone meanwhile is the common message of error
    // 3021 and Fehler.
    Ergebnis Speichern(const WazEingabe &Eingabe, int &Key, QString &Meldung, Arbeitszeit::Stand &Stand);
    Ergebnis Speichern(const WazEingabe &Eingabe, int &Key, QString &Meldung);

private:
    // The first chosen day model deleted or ended meanwhile: its refusal in Meldung.
    Datenstand::Befund pruefeTagesmodelle(const WazEingabe &Eingabe, const QDate &Von, const QDate &Bis,
                                          QString &Meldung);

    clsData &m_db;
};
