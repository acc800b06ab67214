#pragma once
// Test helper (header only): a query's rows as text, one line per row in the query's
// order, each row's values joined by "|" ("<null>" for Null). What a test compares to
// see that a refused save wrote nothing.

#include "clsData.h"

#include <QStringList>

inline QStringList Inhalt(clsData &db, const QString &sql)
{
    QStringList zeilen;
    Recordset rs;
    if (!db.GetQueryRecordset(sql, rs))
        return {QStringLiteral("<Lesefehler>")};
    for (int r = 0; r < rs.rawRowCount(); ++r) {
        QStringList werte;
        for (const QVariant &v : rs.rawRow(r))
            werte << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        zeilen << werte.join(QLatin1Char('|'));
    }
    return zeilen;
}
