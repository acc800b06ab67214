#pragma once
// Test helper (header only): a second workstation on the same database file, in
// the same test program. It has a connection of its own; while it acts (Tut), the
// program-wide ObjData and ObjDBUpdates are its own, as they are in its own
// program, so that it writes through the same services a workstation uses.
//
//   AndererArbeitsplatz anderer(fx.newConnection());
//   anderer.Tut([](clsData &db) { ... Speichere(db, ...) ... });
//
// Inhalt(db, sql) gives every row of a query as one text, to compare table
// contents before and after a refused save.

#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"

#include <QStringList>
#include <memory>

class AndererArbeitsplatz {
public:
    explicit AndererArbeitsplatz(std::unique_ptr<clsData> db) : m_db(std::move(db)) {}

    template <class F>
    void Tut(F f)
    {
        clsData *altDb = ObjData;
        clsDBUpdates *altStempel = ObjDBUpdates;
        ObjData = m_db.get();
        ObjDBUpdates = &m_stempel;
        f(*m_db);
        ObjDBUpdates = altStempel;
        ObjData = altDb;
    }

    clsData &db() { return *m_db; }

private:
    std::unique_ptr<clsData> m_db;
    clsDBUpdates m_stempel;
};

inline QString Inhalt(clsData &db, const QString &sql)
{
    Recordset rs;
    if (!db.GetQueryRecordset(sql, rs))
        return QStringLiteral("<Fehler>");
    QStringList zeilen;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList werte;
        for (const QVariant &v : rs.rawRow(r))
            werte << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        zeilen << werte.join(QLatin1Char('|'));
    }
    return zeilen.join(QLatin1Char('\n'));
}
