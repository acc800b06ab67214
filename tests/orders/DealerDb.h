#pragma once
// Test helper (header only): the dealer system's database as an SQLite file with
// F_AUFKO1 (open orders: AUFNR, ANZAW_GES) and F_ARCKO1 (billed orders: AUFNR),
// reached through a user ODBC data source of the SQLite3 ODBC driver that this
// helper writes into the file ODBCINI names. ODBCSYSINI (the driver's
// registration) and ODBCINI come from the test's environment.

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTextStream>
#include <QVariant>

class DealerDb {
public:
    // Writes the data source dsn for the database file (created here; with
    // createFile false the file does not exist and the driver refuses to open it).
    DealerDb(const QString &folder, const QString &dsn = QStringLiteral("Veltaro Test"), bool createFile = true)
        : m_dsn(dsn), m_file(QDir(folder).filePath(QStringLiteral("veltaro.db")))
    {
        if (createFile) {
            QFile::remove(m_file);
            exec(QStringLiteral("create table F_AUFKO1(AUFNR bigint, ANZAW_GES numeric)"));
            exec(QStringLiteral("create table F_ARCKO1(AUFNR bigint)"));
        }
        writeUserIni({{m_dsn, m_file}});
    }
    ~DealerDb()
    {
        QSqlDatabase::removeDatabase(conn());
    }

    static QString userIni() { return qEnvironmentVariable("ODBCINI"); }

    // Writes the user data sources (name, database file) into ODBCINI.
    static void writeUserIni(const QList<QPair<QString, QString>> &quellen)
    {
        QFile f(userIni());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QTextStream out(&f);
        for (const auto &q : quellen) {
            out << "[" << q.first << "]\n"
                << "Driver=Quandro SQLite3\n"
                << "Database=" << q.second << "\n"
                << "NoCreat=1\n"
                << "Timeout=2000\n\n";
        }
    }

    QString dsn() const { return m_dsn; }
    QString file() const { return m_file; }

    bool addOffen(qint64 aufnr, const QVariant &anzaw)
    {
        return exec(QStringLiteral("insert into F_AUFKO1(AUFNR, ANZAW_GES) values (?, ?)"), {aufnr, anzaw});
    }
    bool addAbgerechnet(qint64 aufnr)
    {
        return exec(QStringLiteral("insert into F_ARCKO1(AUFNR) values (?)"), {aufnr});
    }
    QString lastError() const { return m_error; }

private:
    QString conn() const { return QStringLiteral("dealer-") + m_file; }
    bool exec(const QString &sql, const QVariantList &params = {})
    {
        QSqlDatabase db = QSqlDatabase::contains(conn()) ? QSqlDatabase::database(conn())
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn());
        db.setDatabaseName(m_file);
        if (!db.isOpen() && !db.open()) {
            m_error = db.lastError().text();
            return false;
        }
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        if (!q.exec()) {
            m_error = q.lastError().text();
            return false;
        }
        return true;
    }

    QString m_dsn;
    QString m_file;
    QString m_error;
};
