#pragma once
// The program-wide object for workshop teams (table Team of the scheduling
// application): caches every team not marked deleted, ordered by name, reloads
// when the stamp of area 1 moves, hands out the entries of team selection
// controls, and holds one current team record.

#include "ListEntry.h"
#include "Recordset.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class clsData;
class clsDBUpdates;

class clsTeam {
public:
    static constexpr int UpdateBereich = 1;

    // Uses the program-wide ObjData and ObjDBUpdates.
    clsTeam();
    clsTeam(clsData &db, clsDBUpdates &updates);
    clsTeam(const clsTeam &) = delete;
    clsTeam &operator=(const clsTeam &) = delete;

    // --- current record ---
    QString Bezeichnung() const { return m_bez; }
    void setBezeichnung(const QString &MyBezeichnung) { m_bez = MyBezeichnung; }
    // Average Reserve of all listed teams, rounded half to even; 0 without teams.
    int ZeitreserveAlleTeams();
    int Zeitreserve() const { return m_reserve; }
    void setZeitreserve(int MyZeitreserve) { m_reserve = MyZeitreserve; }
    int TeamID() const { return m_teamID; }
    void setTeamID(int MyTeamID) { m_teamID = MyTeamID; }
    int DelKZ() const { return m_delKZ; }
    void setDelKZ(int MyDelKZ) { m_delKZ = MyDelKZ; }

    // Entries of a team selection control, in name order. A combo box gets the
    // text Bez and the id TeamID; tree nodes get the key "T" + TeamID, the image
    // "imgGruppe", the tag TeamID and one placeholder child "T<id>_Dummy".
    // False when the list could not be loaded or the kind takes no teams.
    bool GetTeamListe(ListKind Kind, ListEntries &Entries);

    // Loads the listed team with this name / key into the current record.
    bool GetTeamID(const QString &Bez);
    bool GetTeam(int TeamID);

    // A check run inside the write transaction of a save or a deletion, before
    // anything is written (the team as the window loaded it, what the deletion
    // depends on); false refuses: nothing is written and the call returns false.
    using Vorpruefung = std::function<bool(clsData &)>;

    // Writes the current record (update or insert with a new key) and stamps area 1.
    bool SaveTeam(const Vorpruefung &Pruefung = {});
    // Marks the team deleted (DelKZ 1; the row and its other columns stay) and
    // stamps area 1. False when refused, when there is no such row or on an error.
    bool LoescheTeam(int TeamID, const Vorpruefung &Pruefung = {});

    // Drops the cached teams: the next read takes them from the database, whatever
    // the change stamp says.
    void Neuladen() { m_rs.reset(); }

private:
    bool LoadTeams();
    void readRow();

    clsData &m_db;
    clsDBUpdates &m_updates;

    QString m_bez;
    int m_reserve = 0;
    int m_teamID = 0;
    int m_delKZ = 0;

    std::optional<Recordset> m_rs;
    QDateTime m_stamp;
};
