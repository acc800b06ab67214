/*
 * Builds the German error texts for database problems. File names are quoted with native
 * separators, and driver text is added in parentheses when there is any. Sqlite maps SQLite result
 * codes to texts. WalBleibt explains why the write-ahead file must be kept. Odbc sorts SQL Server
 * errors by their native codes and by phrases in the driver text.
 */
#include "Fehlertexte.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>
#include <sqlite3.h>

namespace Fehlertexte {

namespace {
QString mitTreibertext(const QString &deutsch, const QString &treiber)
{
    const QString t = treiber.trimmed();
    // A blank driver text leaves the German sentence alone. Otherwise "Satz" with "x" gives "Satz
    // (x)".
    return t.isEmpty() ? deutsch : deutsch + QStringLiteral(" (") + t + QLatin1Char(')');
}

QString name(const QString &datei)
{
    // On Windows, "C:/daten/plan.db" shows as „C:\daten\plan.db“.
    return QStringLiteral("„") + QDir::toNativeSeparators(datei) + QStringLiteral("“");
}
} // namespace

QString DateiFehlt(const QString &datei)
{
    return QStringLiteral("Die Datenbankdatei %1 wurde nicht gefunden.").arg(name(datei));
}

QString KeinePlanungsdatenbank(const QString &datei)
{
    return QStringLiteral("Die Datenbank %1 ist keine Datenbank der Werkstattplanung: die Tabelle „Mitarbeiter“ fehlt.")
        .arg(name(datei));
}

QString DateiSchreibgeschuetzt(const QString &datei)
{
    return QStringLiteral("Die Datenbankdatei %1 ist schreibgeschützt: Dieser Benutzer darf sie nicht ändern.")
        .arg(name(datei));
}

QString OrdnerSchreibgeschuetzt(const QString &datei)
{
    return QStringLiteral("Im Ordner der Datenbankdatei %1 darf dieser Benutzer keine Dateien anlegen; "
                          "die Datenbank braucht dort ihre Sperr- und Protokolldateien.")
        .arg(name(datei));
}

namespace {
QString gehoertZurDatenbank(const QString &datei)
{
    return QStringLiteral("Die Datei „%1“ gehört zur Datenbank des Programms und kann nicht überschrieben werden.")
        .arg(QFileInfo(datei).fileName());
}
} // namespace

QString DateiWaehlenNichtDatenbank(const QString &datei)
{
    return gehoertZurDatenbank(datei) + QStringLiteral(" Bitte wählen Sie eine andere Datei.");
}

QString NichtUeberDieDatenbank(const QString &datei)
{
    return gehoertZurDatenbank(datei) + QStringLiteral(" Es wurde nichts gespeichert.");
}

QString Sqlite(int code, const QString &treibertext, const QString &datei)
{
    // Masking with 0xff reduces an SQLite extended result code to its primary code, so every busy
    // or read-only variant lands in the matching case.
    switch (code & 0xff) {
    case SQLITE_READONLY:
        return mitTreibertext(DateiSchreibgeschuetzt(datei), treibertext);
    case SQLITE_NOTADB:
        // The driver's text ("file is not a database") says nothing more.
        return QStringLiteral("Die Datei %1 ist keine Datenbank.").arg(name(datei));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return mitTreibertext(QStringLiteral("Die Datenbank %1 ist von einem anderen Programm gesperrt. "
                                             "Bitte versuchen Sie es in einem Augenblick noch einmal.")
                                  .arg(name(datei)),
                              treibertext);
    case SQLITE_FULL:
        return mitTreibertext(QStringLiteral("Der Datenträger der Datenbank %1 ist voll.").arg(name(datei)),
                              treibertext);
    case SQLITE_CANTOPEN:
        return mitTreibertext(QStringLiteral("Die Datenbankdatei %1 kann nicht geöffnet werden.").arg(name(datei)),
                              treibertext);
    case SQLITE_CORRUPT:
        return mitTreibertext(QStringLiteral("Die Datenbankdatei %1 ist beschädigt.").arg(name(datei)), treibertext);
    default:
        // Codes without a German text show the raw driver text after a "[SQLite] " prefix.
        return QStringLiteral("[SQLite] ") + treibertext;
    }
}

QString WalBleibt(int code, const QString &treibertext, const QString &datei)
{
    // A full disk gets a fixed reason without driver text; any other failure gets a write failure
    // text with the driver text added.
    const QString grund = (code & 0xff) == SQLITE_FULL
        ? QStringLiteral("Der Datenträger der Datenbank %1 ist voll.").arg(name(datei))
        : mitTreibertext(QStringLiteral("Die Datenbankdatei %1 konnte nicht geschrieben werden.").arg(name(datei)),
                         treibertext);
    // The kept file is named as the database path plus "-wal", so "plan.db" becomes „plan.db-wal“.
    return grund
        + QStringLiteral(" Beim Beenden konnten nicht alle gespeicherten Daten in die Datenbankdatei übernommen "
                         "werden; sie stehen in der Datei %1. Ohne diese Datei kann die Datenbankdatei nicht "
                         "gelesen werden, auch nicht als älterer Stand. Bewahren Sie die Datei deshalb auf, "
                         "löschen Sie sie nie und sichern Sie sie immer zusammen mit der Datenbankdatei. Sobald "
                         "wieder Platz ist, übernimmt das Programm sie beim nächsten Start und Beenden in die "
                         "Datenbankdatei.")
              .arg(name(datei + QStringLiteral("-wal")));
}

QString Odbc(const QSqlError &fehler)
{
    const QString text = fehler.databaseText().trimmed();
    const QString code = fehler.nativeErrorCode();
    const QString &alles = text;   // the toolkit's own text ("QODBC: Unable to connect") tells nothing more
    auto enthaelt = [&alles](const char *t) { return alles.contains(QLatin1String(t), Qt::CaseInsensitive); };
    // The native code may be a list separated by ';', so each element is matched exactly. The
    // phrases are found anywhere in the database text, ignoring case.
    if (code.split(QLatin1Char(';')).contains(QStringLiteral("18456")) || enthaelt("Login failed")
        || enthaelt("28000"))
        return mitTreibertext(QStringLiteral("Die Anmeldung am SQL Server wurde abgelehnt. "
                                             "Bitte prüfen Sie Benutzername und Kennwort."),
                              text);
    if (code.split(QLatin1Char(';')).contains(QStringLiteral("1222")) || enthaelt("Lock request time out"))
        return mitTreibertext(QStringLiteral("Die Datenbank ist von einem anderen Arbeitsplatz gesperrt. "
                                             "Bitte versuchen Sie es in einem Augenblick noch einmal."),
                              text);
    if (code.split(QLatin1Char(';')).contains(QStringLiteral("20009")) || enthaelt("Unable to connect")
        || enthaelt("unavailable or does not exist") || enthaelt("Timeout expired") || enthaelt("Unknown host")
        || enthaelt("08001") || enthaelt("08S01"))
        return mitTreibertext(QStringLiteral("Der SQL Server ist nicht erreichbar. Bitte prüfen Sie den "
                                             "Servernamen und die Netzwerkverbindung."),
                              text);
    // The checks run in order and the first match wins. An error that matches none of them shows
    // the database text, or else the driver text without a leading "QODBC:" or "QODBC3:" and the
    // whitespace after it.
    if (enthaelt("Data source name not found") || enthaelt("Can't open lib"))
        return mitTreibertext(QStringLiteral("Der Datenbanktreiber ist nicht eingerichtet."), text);
    // Without the toolkit's own text ("QODBC: Unable to ..."), which says nothing more.
    return text.isEmpty() ? fehler.driverText().remove(QRegularExpression(QStringLiteral("^QODBC3?:\\s*"))) : text;
}

} // namespace Fehlertexte
