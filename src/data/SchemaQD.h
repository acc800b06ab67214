#pragma once
// Definitions of the program's own tables and indexes in the Access dialect, as the
// first set-up and the version steps execute them (through clsData::Execute, which
// rewrites them for the database kind). Table definitions carry the "dbo." owner
// prefix; the type word single is always written in lower case right before a comma
// or the closing bracket, so that the SQL Server rewriting turns it into real.

#include <QList>
#include <QString>
#include <QStringList>

namespace SchemaQD {

struct IndexDef {
    QString name;
    QString table;
    QString column;
    // "create index <name> on <table>(<column>)"
    QString statement() const;
};

// "create table ..." of a table created by the set-up or a version step; "" for
// any other name. Names as written in the schema (exact case).
QString TableDefinition(const QString &table);

// Tables the set-up and the version steps create, in the order of their definitions.
QStringList Tables();

// Every index of the program's tables.
QList<IndexDef> Indexes();
// Indexes of one table, in their order.
QList<IndexDef> IndexesOf(const QString &table);

} // namespace SchemaQD
