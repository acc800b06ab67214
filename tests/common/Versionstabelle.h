#pragma once
// Whether a database file, opened read-only on a connection of its own, holds the
// program's table VersionQD: the program's set-up has been saved into it.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

inline bool HatVersionstabelle(const QString &datei)
{
    bool gefunden = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(datei);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            gefunden = q.exec(QStringLiteral("select count(*) from sqlite_master where lower(name) = 'versionqd'"))
                && q.next() && q.value(0).toInt() == 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return gefunden;
}
