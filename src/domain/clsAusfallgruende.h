#pragma once
// The program-wide absence reasons (table Ausfallgruende): a cache of all reasons
// in name order, reloaded when the stamp of area 5 moves; the entries of reason
// selection controls; look-ups by id, by name and by a text that begins with the
// name; saving and deleting one reason. Holds one current reason.
//
// A window that edits a reason keeps it as loaded (Stand, taken before the reason
// is read for display); its save and delete compare that stand with the stored
// reason inside their write transaction and refuse when another workstation
// changed or deleted it meanwhile.

#include "Datenstand.h"
#include "ListEntry.h"
#include "Recordset.h"

#include <QDateTime>
#include <QString>
#include <optional>

class clsData;
class clsDBUpdates;

class clsAusfallgruende {
public:
    static constexpr int UpdateBereich = 5;

    // Both load the cache at once. The first uses ObjData and ObjDBUpdates.
    clsAusfallgruende();
    clsAusfallgruende(clsData &db, clsDBUpdates &updates);
    clsAusfallgruende(const clsAusfallgruende &) = delete;
    clsAusfallgruende &operator=(const clsAusfallgruende &) = delete;

    // --- current reason ---
    int GrundID() const { return m_grundID; }
    void setGrundID(int v) { m_grundID = v; }
    QString Bezeichnung() const { return m_bez; }
    void setBezeichnung(const QString &v) { m_bez = v; }
    int Farbe() const { return m_farbe; }          // red + 256 * green + 65536 * blue
    void setFarbe(int v) { m_farbe = v; }
    QString KurzBez() const { return m_kurzBez; }
    void setKurzBez(const QString &v) { m_kurzBez = v; }
    int Urlaub() const { return m_urlaub; }
    void setUrlaub(int v) { m_urlaub = v; }
    int Bezahlt() const { return m_bezahlt; }
    void setBezahlt(int v) { m_bezahlt = v; }
    int Flexzeit() const { return m_flexzeit; }    // 0 none, 1 subtract, 2 add
    void setFlexzeit(int v) { m_flexzeit = v; }

    // Entries for a reason control, in name order.
    // Combo and list boxes: text Bez, id GrundID; HideUrlaub leaves out reasons with
    // Urlaub 1, HideFlexzeit those with Flexzeit 1.
    // List view: key "A" + GrundID, text KurzBez, tag GrundID, columns Bez and Farbe
    // (decimal); only HideUrlaub applies.
    // False when the cache could not be loaded or the kind takes no reasons.
    bool GetAusfallgruendeListe(ListKind Kind, bool HideUrlaub, bool HideFlexzeit, ListEntries &Entries);

    // Look-ups into the current reason. DontReload skips the stamp check.
    bool GetAusfallgrund(int MyGrundID, bool DontReload = false);
    // Sets GrundID 0, Bezeichnung "" and Farbe 255 (red) first, then looks up the
    // whole name (compared as a value, without regard to letter case).
    bool GetAusfallgrundByName(const QString &MyGrund, bool DontReload = false);
    // The first reason in name order whose name pGrund begins with (case included).
    bool GetAusfallgrundByText(const QString &pGrund);

    // Update (GrundID not 0) or insert with a new key; stamps area 5.
    bool Save();
    // Deletes the row of GrundID; stamps area 5. True when the statement ran.
    bool Delete();

    // Drops the cache: the next use reads the table anew.
    void Neuladen() { m_rs.reset(); }
    // The reason as stored: what the reasons window shows and saves (name, short
    // code, colour, the three flags). Empty after a read error (shown).
    Datenstand Stand(int MyGrundID);
    // Loads the reason as stored now into the current reason, the cache read anew,
    // with its stand taken first. False when it is gone or on an error.
    bool GetAusfallgrundGespeichert(int MyGrundID, Datenstand &Stand);

    enum class Ausgang {
        Gespeichert,    // written and committed (Save: GrundID holds the key)
        Geaendert,      // changed at another workstation since loaded: nothing written
        Geloescht,      // deleted at another workstation since loaded: nothing written
        Fehler          // a database error (shown): nothing written
    };
    // Save and Delete of the reason as a window loaded it (`geladen`, empty for a new
    // reason) under the name the window loaded (for the refusal in Meldung). A
    // delete of a reason gone meanwhile deletes nothing and counts as done.
    Ausgang Save(const Datenstand &geladen, const QString &Name, QString &Meldung);
    Ausgang Delete(const Datenstand &geladen, const QString &Name, QString &Meldung);

private:
    bool LoadAusfallgruende();
    void readRow(int row);
    bool lookup(const Recordset::Predicate &pred);

    clsData &m_db;
    clsDBUpdates &m_updates;

    int m_grundID = 0;
    QString m_bez;
    int m_farbe = 0;
    QString m_kurzBez;
    int m_urlaub = 0;
    int m_bezahlt = 0;
    int m_flexzeit = 0;

    std::optional<Recordset> m_rs;
    QDateTime m_stamp;
};
