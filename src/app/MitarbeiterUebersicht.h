#pragma once
// Rules and queries of the employee state overview: one row per employee employed
// at the given moment, with the name and a text telling the current state
// (open work of today with its extra fields, else "kommt" for an open shift of
// today, else today's absence, else empty). "Now" comes from the caller, from the
// workstation's own clock.

#include <QDateTime>
#include <QString>
#include <functional>

class clsData;
class Recordset;

struct UebersichtZeile {
    int MitarbeiterID = 0;
    QString Key;        // "M" + MitarbeiterID
    QString Name;       // "Nachname" or "Nachname, Vorname"
    QString Taetigkeit; // state text, possibly empty
};

class MitarbeiterUebersicht {
public:
    // Listing modes of the shared setting ShowMitarbeiterListeType.
    static constexpr int ModusAlle = 0;          // every employed employee
    static constexpr int ModusEingestempelt = 1; // only those clocked in today

    explicit MitarbeiterUebersicht(clsData &db);

    // Mode from the setting's text: its whole number when numeric, else 0.
    static int ListenModus(const QString &settingValue);
    // True when ShowMitarbeiterListeAfterLogin asks for the overview (numeric and 1).
    static bool NachLoginAnzeigen(const QString &settingValue);
    // Width of the overview in twips for the terminal's left edge in twips: 7000
    // when the edge lies further right, else the edge minus 60; 0 when that leaves
    // no room (the overview is then not shown).
    static int BreiteTwips(int terminalLinksTwips);

    // Builds the rows in the order of the employee query (Nachname, Vorname) and
    // hands each to zeile as soon as it is complete. Returns false after a database
    // error (already shown by the common error message); the rows handed out so
    // far stay valid. Runs inside one level of the shared connection.
    bool Fuellen(int modus, const QDateTime &jetzt, const std::function<void(const UebersichtZeile &)> &zeile);

    // The absence text of one AusfallzeitenQD row at the given moment (empty when
    // the row gives none: an absence of hours outside its hours).
    static QString AusfallText(const Recordset &ausfall, const QDateTime &jetzt);

private:
    bool zeileFuer(const Recordset &mitarbeiter, int modus, const QDateTime &jetzt, const Recordset &taetigkeiten,
                   UebersichtZeile &zeile, bool &aufnehmen);

    clsData &m_db;
};
