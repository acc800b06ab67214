#pragma once
// The database drivers' common failures worded in German, with the driver's own
// text after it (without the toolkit's "QODBC:" prefixes).

#include <QString>

class QSqlError;

namespace Fehlertexte {

// An SQLite result code (extended or primary) and message, for the named file.
// Codes without a German wording keep the driver's text behind "[SQLite] ".
QString Sqlite(int code, const QString &treibertext, const QString &datei);

// A database file that is not there (or is a folder).
QString DateiFehlt(const QString &datei);
// A database that holds no table Mitarbeiter: no scheduling database.
QString KeinePlanungsdatenbank(const QString &datei);

// The file or its folder cannot be written by this user.
QString DateiSchreibgeschuetzt(const QString &datei);
QString OrdnerSchreibgeschuetzt(const QString &datei);

// A file the program was to write (a PDF file, a workbook) is the database file or
// one SQLite keeps beside it (clsData::IstDatenbankdatei); only its name is shown.
// The file dialog asks for another file; a writer says that nothing was saved.
QString DateiWaehlenNichtDatenbank(const QString &datei);
QString NichtUeberDieDatenbank(const QString &datei);

// The program's end could not move the write-ahead log into the database file
// (code: the SQLite result, a full disk above all): the database file alone can
// then not be read at all, so the -wal file must be kept and backed up with it.
QString WalBleibt(int code, const QString &treibertext, const QString &datei);

// An ODBC (SQL Server) error: server not reachable, login refused, a lock wait
// timed out, otherwise the driver's database text.
QString Odbc(const QSqlError &fehler);

} // namespace Fehlertexte
