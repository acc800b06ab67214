#pragma once
// Small readers for the schema tests: columns, indexes, row dumps of the file database.

#include "clsData.h"

#include <QStringList>
#include <QVariant>

namespace SchemaTest {

// The first column of every row of a query.
inline QStringList firstColumn(clsData &db, const QString &sql, const QVariantList &params = {})
{
    Recordset rs;
    QStringList out;
    if (db.GetQueryRecordset(sql, params, rs))
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.valueAt(i, 0).toString();
    return out;
}

inline QStringList columns(clsData &db, const QString &table)
{
    return firstColumn(db, QStringLiteral("select name from pragma_table_info(?)"), {table});
}

inline QStringList tables(clsData &db)
{
    return firstColumn(db, QStringLiteral("select name from sqlite_master where type='table' order by name"));
}

inline QStringList indexes(clsData &db)
{
    return firstColumn(db, QStringLiteral("select name from sqlite_master where type='index' and sql is not null "
                                          "order by name"));
}

inline QString cell(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// Rows of a table in storage order, one text per row ("a|b|c").
inline QStringList rows(clsData &db, const QString &table, const QString &orderBy = QStringLiteral("rowid"))
{
    Recordset rs;
    QStringList out;
    if (!db.GetQueryRecordset(QStringLiteral("select * from ") + table + QStringLiteral(" order by ") + orderBy, rs))
        return {QStringLiteral("<unreadable>")};
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c)
            cells << cell(rs.valueAt(r, c));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Definitions of every table and index and every row: equal dumps, equal databases.
inline QStringList dump(clsData &db)
{
    QStringList out;
    Recordset rs;
    if (db.GetQueryRecordset(QStringLiteral("select type, name, sql from sqlite_master order by type, name"), rs))
        for (int i = 0; i < rs.recordCount(); ++i)
            out << cell(rs.valueAt(i, 0)) + QLatin1Char(' ') + cell(rs.valueAt(i, 1)) + QLatin1Char(' ')
                    + cell(rs.valueAt(i, 2));
    for (const QString &t : tables(db)) {
        for (const QString &r : rows(db, t))
            out << t + QLatin1String(": ") + r;
    }
    return out;
}

inline QVariant scalar(clsData &db, const QString &sql, const QVariantList &params = {})
{
    Recordset rs;
    if (!db.GetQueryRecordset(sql, params, rs) || rs.eof())
        return QVariant();
    return rs.value(0);
}

} // namespace SchemaTest
