#pragma once
// The database drivers' common failures worded in German, with the driver's own
// text after it (without the toolkit's "QODBC:" prefixes).

#include <QString>

class QSqlError;

namespace Fehlertexte {

// An SQLite result code (extended or primary) and message, for the named file.
// Codes without a German wording keep the driver's text behind "[SQLite] ".
QString Sqlite(int code, const QString &treibertext, const QString &datei);

// The file or its folder cannot be written by this user.
QString DateiSchreibgeschuetzt(const QString &datei);
QString OrdnerSchreibgeschuetzt(const QString &datei);

// An ODBC (SQL Server) error: server not reachable, login refused, a lock wait
// timed out, otherwise the driver's database text.
QString Odbc(const QSqlError &fehler);

} // namespace Fehlertexte
