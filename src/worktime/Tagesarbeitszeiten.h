#pragma once
// Day models (table Tagesarbeitszeiten): a work span with up to three pauses, a
// period of validity, the net target hours and the flag that keeps the day's target
// hours out of the flex-time account. The service loads, checks and saves them and
// hands out the entries the lists show; it includes no Widgets header and takes
// "today" as an argument.

#include "Arbeitszeit.h"
#include "ListEntry.h"
#include "MitarbeiterCurrency.h"

#include <QDate>
#include <QString>
#include <QTime>

class clsData;
class clsDBUpdates;

// What the edit panel holds, as texts (times "HH:MM" when loaded, dates "dd.mm.yyyy").
struct TazEingabe {
    QString Bezeichnung;
    QString AVon, ABis;
    QString PVon[3], PBis[3];
    QString GVon, GBis;   // GBis empty: open-ended
    bool Flexzeit = false;
};

// The values a checked input is stored with.
struct TazWerte {
    QString Bez;
    QTime AVon, ABis;
    QTime PVon[3], PBis[3];   // null: stored Null
    QDate GVon, GBis;
    Currency Stunden;
};

namespace modTagesarbeitszeiten {

constexpr int MaxBezeichnung = 50;

// A text as a time of day alone (h:m or h:m:s, seconds kept); false for anything else.
bool LiesZeit(const QString &Text, QTime &Zeit);
// Minutes from Von to Bis on their minute parts (seconds ignored).
int Minuten(const QTime &Von, const QTime &Bis);

// The checks in their fixed order. Returns the message of the first that fails, or
// an empty text with Werte filled (net hours included).
QString Pruefe(const TazEingabe &Eingabe, TazWerte &Werte);

// Entries for a list of day models. ShowAll false: the models valid today; true: all,
// or, when both texts pass IsDatumGueltig, those valid on DatumVon that begin no later
// than DatumBis. False after a database error (message shown).
bool TazEintraege(clsData &db, ListKind Kind, bool ShowAll, const QString &DatumVon, const QString &DatumBis,
                  const QDate &Heute, ListEntries &Eintraege);

} // namespace modTagesarbeitszeiten

class TagesarbeitszeitService {
public:
    // Updates may be null (no change stamp written).
    TagesarbeitszeitService(clsData &db, clsDBUpdates *updates);

    // Loads a model into panel texts. False when it does not exist or on a database
    // error (message shown).
    bool Laden(int TazID, TazEingabe &Eingabe);
    // The same, and the model's stand taken first: a change made between the two
    // reads makes the next save refuse rather than pass unnoticed. A model that does
    // not exist leaves a stand that says so (Fehlt); a database error an empty one.
    bool Laden(int TazID, TazEingabe &Eingabe, Arbeitszeit::Stand &Stand);
    // The stand of a model: every column the window shows or saves.
    static Datenstand LeseStand(clsData &db, int TazID);

    enum class Ergebnis { Gespeichert, Eingabefehler, Veraltet, Fehler };
    // Checks and saves: Key 0 inserts under the next key (set into Key once written),
    // another Key updates that row. A save stamps area 2.
    // Meldung holds the check's message for Eingabefehler and the refusal for
    // Veraltet: the model as loaded (Stand) is no longer what is stored, as compared
    // inside the write transaction; nothing is written. After a save Stand holds the
    // model as saved. Without a stand a row gone meanwhile is the common message of
    // error 3021 and Fehler.
    Ergebnis Speichern(const TazEingabe &Eingabe, int &Key, QString &Meldung, Arbeitszeit::Stand &Stand);
    Ergebnis Speichern(const TazEingabe &Eingabe, int &Key, QString &Meldung);

private:
    clsData &m_db;
    clsDBUpdates *m_updates;
};
