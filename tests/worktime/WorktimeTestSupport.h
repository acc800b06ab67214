#pragma once
// Shared bits of the working-time tests: a demo database set up as start-up does,
// with the stamp clock of the tests, and small readers of the stored rows.

#include "FixtureDb.h"
#include "clsData.h"
#include "Inhalt.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

inline int zeilen(clsData &db, const QString &sql)
{
    Recordset rs;
    if (!db.GetQueryRecordset(sql, rs) || rs.eof())
        return -1;
    return rs.value(0).toInt();
}

inline QVariant wert(clsData &db, const QString &sql)
{
    Recordset rs;
    if (!db.GetQueryRecordset(sql, rs) || rs.eof())
        return QVariant();
    return rs.value(0);
}

// Text of a stored value as the file holds it ("" for Null).
inline QString gespeichert(clsData &db, const QString &sql)
{
    const QVariant v = wert(db, sql);
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// The change stamp of area 2 put back to a day long past, so a new stamp shows.
inline bool alterStempel(clsData &db)
{
    return db.Execute(QStringLiteral("update LastUpdates set Datum=? where B_ID=2"),
                      {QDateTime(QDate(2000, 1, 1), QTime(0, 0))});
}

inline QDateTime stempel2(clsData &db)
{
    return wert(db, QStringLiteral("select Datum from LastUpdates where B_ID=2")).toDateTime();
}

#define QVERIFY_NO_MESSAGES(fx) QVERIFY2((fx).messages().isEmpty(), qPrintable((fx).messages().join(QLatin1Char('\n'))))
