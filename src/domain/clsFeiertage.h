#pragma once
// The program-wide holiday calendar over table Feiertage: creates the table with
// its default holidays when it is missing, caches the definitions (reloaded when
// the stamp of area 6 moves), turns them into the dates of one year and answers
// whether a date is a holiday. Holds one current holiday record for the
// holiday administration.

#include "Datenstand.h"
#include "ListEntry.h"
#include "Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

class clsData;
class clsDBUpdates;

class clsFeiertage {
public:
    // Data area of the holidays in LastUpdates.
    static constexpr int UpdateBereich = 6;

    // Uses the program-wide ObjData and ObjDBUpdates.
    clsFeiertage();
    clsFeiertage(clsData &db, clsDBUpdates &updates);
    clsFeiertage(const clsFeiertage &) = delete;
    clsFeiertage &operator=(const clsFeiertage &) = delete;

    // --- current record ---
    int FeiertagID() const { return m_id; }
    void setFeiertagID(int MyFeiertagID) { m_id = MyFeiertagID; }
    int FeiertagType() const { return m_type; }
    void setFeiertagType(int MyFeiertagType) { m_type = MyFeiertagType; }
    QString FeiertagBezeichnung() const { return m_bez; }
    void setFeiertagBezeichnung(const QString &MyFeiertagBezeichnung) { m_bez = MyFeiertagBezeichnung; }
    QString FeiertagDefinition() const { return m_def; }
    void setFeiertagDefinition(const QString &MyFeiertagDefinition) { m_def = MyFeiertagDefinition; }
    int FeiertagEnable() const { return m_enable; }
    void setFeiertagEnable(int MyFeiertagEnable) { m_enable = MyFeiertagEnable; }

    // Name of the enabled holiday on Datum's day and month in Datum's year; "" for none.
    QString IsFeiertag(const QDate &Datum);
    QString IsFeiertag(const QDateTime &Datum) { return IsFeiertag(Datum.date()); }

    // Saves the current record (a new row under the largest FT_ID + 1 when
    // FeiertagID is 0). With Stand, the holiday as the editor showed it is compared
    // inside the save's write transaction first: when another workstation changed
    // or deleted it meanwhile, nothing is written, *Befund says which and the
    // result is False. A row gone at the write counts as deleted (Befund Geloescht).
    bool Save(const Datenstand *Stand = nullptr, Datenstand::Befund *Befund = nullptr);
    // Deletes the current record's row; with Stand refused like Save when another
    // workstation changed or deleted the holiday meanwhile.
    bool Delete(const Datenstand *Stand = nullptr, Datenstand::Befund *Befund = nullptr);
    // Loads one row into the current record; 0 gives the defaults of a new holiday.
    bool GetFeiertag(int FeiertagID);
    // The row of one holiday as stored now (type, name, definition, switched on),
    // what the editor compares at its save and delete.
    Datenstand GetStand(int FeiertagID);
    // Drops the cached rows, so that the next read takes the table as stored even
    // when its change stamp has not moved yet.
    void NeuLesen();

    // Entries of the list view of the holiday administration: every row, enabled
    // or not, key "F" + FT_ID, tag FT_ID, sub-item 1 "fest" (blue) or "variabel"
    // (dark green). False when the table could not be loaded (nothing to fill).
    bool GetFeiertagsListe(ListEntries &Entries);

    // Easter Sunday of a Gregorian year (invalid date for years before 1).
    static QDate GetOstersonntag(int Jahr);

    // Date of one definition in a year; nullopt when it gives no date there.
    static std::optional<QDate> DatumImJahr(int FeiertagType, const QString &FeiertagDefinition, int Jahr,
                                            const QDate &Ostersonntag);

    // The year list as last built (name and date of every enabled holiday), and
    // its year (-1 none, 0 invalidated by Save/Delete).
    struct JahresFeiertag {
        QString Bezeichnung;
        QDate Datum;
    };
    const QVector<JahresFeiertag> &JahresListe() const { return m_jahresListe; }
    int CachedYear() const { return m_cachedYear; }

private:
    bool LoadFeiertage();
    bool CreateTableFeiertage();
    void CalcJahresFeiertage(const QDate &Datum);
    void setDefaults();

    clsData &m_db;
    clsDBUpdates &m_updates;

    int m_id = 0;
    int m_type = 0;
    QString m_bez;
    QString m_def;
    int m_enable = 1;

    std::optional<Recordset> m_rs;
    QDateTime m_stamp;
    QVector<JahresFeiertag> m_jahresListe;
    int m_cachedYear = -1;
    QDate m_ostersonntag;
};
