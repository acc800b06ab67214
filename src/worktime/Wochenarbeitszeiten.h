#pragma once
// Week models (table Wochenarbeitszeiten with their weekday rows in Waz_Taz): a day
// model per weekday, Monday (0) to Sunday (6), and a period of validity. The service
// loads, checks and saves them (model row and weekday rows in one transaction) and
// hands out list entries. No Widgets header; "today" is an argument.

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
    // Every day model's name by its id (for weekdays whose model is not offered).
    bool AlleTaz(QHash<int, QString> &Namen);

    enum class Ergebnis { Gespeichert, Eingabefehler, Fehler };
    // Checks, then writes the model row, removes its weekday rows and writes one row
    // per weekday with a day model, all in one transaction. Key 0 takes the next key,
    // set into Key only after the commit. No change stamp.
    Ergebnis Speichern(const WazEingabe &Eingabe, int &Key, QString &Meldung);

private:
    clsData &m_db;
};
