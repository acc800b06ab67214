#pragma once
// The program-wide object over the scheduling application's older absence table
// Ausfallzeiten (one row per employee and span of days, hours per day, reason
// text). It caches the table, reloads it when the stamp of area 3 moves, and
// answers how many hours an employee is absent on a day. A database without the
// table counts as having no rows there.

#include "MitarbeiterCurrency.h"
#include "Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

class clsData;
class clsDBUpdates;

class clsAusfallzeiten {
public:
    static constexpr int UpdateBereich = 3;

    // Uses the program-wide ObjData and ObjDBUpdates. Construction reads nothing.
    clsAusfallzeiten();
    clsAusfallzeiten(clsData &db, clsDBUpdates &updates);
    clsAusfallzeiten(const clsAusfallzeiten &) = delete;
    clsAusfallzeiten &operator=(const clsAusfallzeiten &) = delete;

    // Hours of absence of the employee on that day: the first row (in table order)
    // whose span covers the day decides; 24 when its Stunden is 0 (a whole day),
    // 0 without a row. Grund gets that row's reason text ("" for none).
    Currency Getausfallstunden(int MitarbeiterID, const QDate &Datum, QString &Grund);
    Currency Getausfallstunden(int MitarbeiterID, const QDateTime &Datum, QString &Grund)
    {
        return Getausfallstunden(MitarbeiterID, Datum.date(), Grund);
    }

    // Deletes the rows with exactly this employee, span and hours (Grund is not
    // used); stamps area 3. True when the statement ran.
    bool Delete(int MitarbeiterID, const QDate &Von, const QDate &Bis, Currency Stunden, const QString &Grund);
    // Adds one row unless the employee already has a row meeting the span (then
    // False, without a message); stamps area 3.
    bool Add(int MitarbeiterID, const QDate &Von, const QDate &Bis, Currency Stunden, const QString &Grund);
    // The rows whose span overlaps Von..Bis, of one employee (MitarbeiterID 0: all).
    bool GetAusfallzeitenDaterange(int MitarbeiterID, const QDate &Von, const QDate &Bis, Recordset &Target);

    // Rows in the cache (tests and diagnostics); -1 when nothing is cached.
    int CachedRowCount() const { return m_loaded ? m_rows.size() : -1; }

private:
    struct Row {
        int mitarbeiterID = 0;
        QDateTime von;
        QDateTime bis;
        Currency stunden;
        QString grund;
    };

    bool LoadAusfallzeiten();
    bool tableExists();
    void setRows(const Recordset &rs);
    void drop();

    clsData &m_db;
    clsDBUpdates &m_updates;

    bool m_loaded = false;
    QVector<Row> m_rows;                         // the table in its order
    QHash<int, QVector<int>> m_byMitarbeiter;    // employee -> row indexes, in table order
    QDateTime m_stamp;
};
