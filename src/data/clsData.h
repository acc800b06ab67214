#pragma once
// The program's one gateway to its database: connection values from settings.ini,
// nested Connect/Disconnect on one shared connection, statements, detached query
// snapshots, probes, null-safe field access and the database clock.
//
// Kind 1 is a file database (an SQLite file), kind 2 SQL Server over ODBC.
// All SQL is written in the Access dialect and passes through Parse().

#include "Recordset.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <QPair>
#include <functional>

struct sqlite3;

class clsData {
public:
    clsData();
    ~clsData();
    clsData(const clsData &) = delete;
    clsData &operator=(const clsData &) = delete;

    // --- connection values ---
    QString GetConnectString() const;
    int DatenbankArt() const { return m_art; }
    void setDatenbankArt(int NewValue);
    QString ServerName() const { return m_serverName; }
    void setServerName(const QString &v) { m_serverName = v; }
    QString Datenbank() const { return m_datenbank; }
    void setDatenbank(const QString &v) { m_datenbank = v; }
    QString UserName() const { return m_userName; }
    void setUserName(const QString &v) { m_userName = v; }
    QString Passwort() const { return m_passwort; }
    void setPasswort(const QString &v) { m_passwort = v; }

    // The open connection while the nesting counter is above 0 (invalid otherwise).
    QSqlDatabase ActiveConnection() const;
    bool IsConnected() const { return m_counter > 0; }
    int ConnectCount() const { return m_counter; }

    // Opens the database selection dialog of the current kind (installed by start-up).
    void ShowSettings();
    using SettingsDialogHandler = std::function<void(clsData &)>;
    static void SetSettingsDialogHandler(SettingsDialogHandler h);

    QString LoadSonstiges(const QString &Ueberschrift, const QString &Bezeichnung) const;
    // False when settings.ini could not be written.
    bool SaveSonstiges(const QString &Ueberschrift, const QString &Bezeichnung, const QString &Inhalt) const;
    // Stores the connection values in settings.ini, all in one write. False when
    // nothing was stored: the password cannot be protected (PasswortFehler() names
    // the cause), or settings.ini could not be written (IniFehler() says so).
    bool SaveDBConfig();
    // The message for a settings.ini that the last SaveDBConfig could not write;
    // empty when it wrote it or stopped before (the password).
    QString IniFehler() const { return m_iniFehler; }
    // Why the stored SQL Server password could not be read (or protected), in
    // German; empty when it could.
    QString PasswortFehler() const { return m_passwortFehler; }

    QDateTime GetNow();

    bool Connect();
    bool Disconnect();

    // Connects, as Connect does, but only to a database of the scheduling
    // application: one that holds the table Mitarbeiter. A database file is first
    // looked at through a read-only SQLite connection; only a file that holds the
    // table is opened for writing and given its journal mode, synchronous level and
    // index order, so a refused file stays byte for byte as it was. Start-up opens
    // the database this way. Connect itself takes any file (a new one is set up
    // through it).
    enum class Planungsdatenbank {
        Offen,        // connected (one nesting level, as Connect)
        Fremd,        // not connected: no table Mitarbeiter; no message shown, the caller says it
        Fehler        // not connected: not opened; any message has been shown (none without values)
    };
    Planungsdatenbank ConnectPlanungsdatenbank();

    // Looks at a database file as the start-up does before it opens one, and writes
    // nothing to it or beside it: the file is there, this user may write it and its
    // folder, and SQLite reads it as a scheduling database (the table Mitarbeiter,
    // through a read-only connection). Offen: it may be opened (so also a file another
    // program left in the middle of a write, which only opening settles); Fremd: it
    // holds no table Mitarbeiter; Fehler: anything else. `meldung` then says why, in
    // German and naming the file. Shows nothing.
    static Planungsdatenbank PruefeDatenbankdatei(const QString &datei, QString *meldung);

    // Statements; params bind to "?" placeholders in order. Every value a user typed
    // goes in params, never into the text.
    bool Execute(const QString &Query);
    bool Execute(const QString &Query, const QVariantList &params);
    bool GetQueryRecordset(const QString &Query, Recordset &Target);
    bool GetQueryRecordset(const QString &Query, const QVariantList &params, Recordset &Target);

    // Writes one row (the stand-in for an updatable recordset's AddNew/Update).
    using FieldValues = QVector<QPair<QString, QVariant>>;
    bool InsertRow(const QString &Table, const FieldValues &values);
    // UPDATE Table SET ... WHERE <whereSql>; whereParams bind to "?" in whereSql.
    bool UpdateRows(const QString &Table, const FieldValues &values, const QString &whereSql,
                    const QVariantList &whereParams = {});
    // Writes one record keyed by KeyColumn: a Key other than 0 updates that row, Key 0
    // inserts a new row under the largest key plus one (read and used in one
    // transaction) and sets Key to it. Missing: no row has that key, nothing written.
    enum class SaveResult { Saved, Missing, Failed };
    SaveResult SaveRecord(const QString &Table, const QString &KeyColumn, qint64 &Key, const FieldValues &values);
    // Largest value of a column plus one (1 for an empty table); run it inside a
    // Transaction so the key is reserved until commit. -1 on error.
    qint64 NextKey(const QString &Table, const QString &Column);

    bool TableExists(const QString &Tablename);
    bool ColumnExists(const QString &Tablename, const QString &ColumnName);

    // Rows changed by the last Execute / InsertRow / UpdateRows.
    int RowsAffected() const { return m_rowsAffected; }

    // --- null-safe field access ---
    static QString GetStringValue(const Field &MyField);
    static QVariant SetStringValue(const QString &MyText);
    static int GetIntValue(const Field &MyField, int DefaultValue);
    static double GetDoubleValue(const Field &MyField, double DefaultValue);
    static QDateTime GetDateValue(const Field &MyField, const QDateTime &DefaultValue = {});

    // --- dialect ---
    QString GetSQLDatum(const QDate &Datum) const;
    QString GetSQLDatum(const QDateTime &Datum) const { return GetSQLDatum(Datum.date()); }
    QString GetSQLDatumZeit(const QDateTime &Datum) const;
    // A balance in hours (the flex-time account) computed in SQL, as it is to be
    // stored: with four decimals. SQL Server's money column keeps four by itself;
    // the file database stores a binary number, where a sum such as 0.1 + 0.2
    // would keep its residue (0.30000000000000004) unless rounded.
    QString GetSQLBetrag(const QString &Ausdruck) const;
    // The Access dialect as the database understands it; throws DialectError on bad
    // literals. "collate Deutsch" after a text sorts or compares it in German order
    // (Ä with A, Ö with O, Ü with U, ß as ss, without regard to letter case, umlauts
    // included): the file database has a collation of that name, registered on each
    // connection and never used in its schema; for SQL Server it is left out, the
    // column's German collation giving that order.
    QString Parse(const QString &SQLString) const;
    static QString ParseSQLServer(const QString &pSQLString);  // throws DialectError

    // --- transactions ---
    // RAII write transaction inside the Connect/Disconnect nesting. The outermost
    // guard begins (BEGIN IMMEDIATE / BEGIN TRAN) and commits or rolls back; inner
    // guards join it, and an inner guard that is not committed dooms the outer one.
    // While the outermost guard is open, messages are held (modAllgemein::Melden):
    // an error raised inside it is shown after its rollback, never while other
    // workstations wait for the database.
    class Transaction {
    public:
        explicit Transaction(clsData &db);
        ~Transaction();
        bool ok() const { return m_ok; }     // begun (or joined) successfully
        bool commit();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
    private:
        clsData &m_db;
        bool m_ok = false;
        bool m_outer = false;
        bool m_done = false;
    };
    bool InTransaction() const { return m_txDepth > 0; }

    // --- workstation options for kind 2 ---
    // ODBC form of the connection (brace-quoted values); what is really opened.
    QString OdbcConnectString() const;
    static QString OdbcQuote(const QString &value);
    int LoginTimeoutSeconds() const { return m_loginTimeout; }
    void setLoginTimeoutSeconds(int s) { m_loginTimeout = s; }

    // Closes the pooled driver connection (only when no logical connection is open).
    void CloseDriverConnection();
    // Ends all use of the database, whatever the nesting: an open transaction is
    // rolled back and the pooled driver connection closed, so that SQLite moves the
    // write-ahead log into the file and removes it.
    void Schliessen();
    // The program's end: Schliessen, and no connection is opened after it (a timer
    // running while a last message shows finds none). False when SQLite could not
    // move the write-ahead log into the database file (a full disk): the -wal file
    // then holds saves the file alone lacks, and `meldung` says so in German.
    bool Beenden(QString *meldung);
    // True when the path names the file database (kind 1) or one of the files SQLite
    // keeps beside it (-wal, -shm, -journal), by any link or hard link, through any
    // path to its folder and in any spelling of letter case. No code but SQLite may
    // open these: on Linux, closing any other handle of the file drops SQLite's locks
    // on it.
    bool IstDatenbankdatei(const QString &pfad) const;

    // How long a statement waits for a lock another workstation holds before it
    // fails with the "locked" message: the file database's busy timeout and SQL
    // Server's LOCK_TIMEOUT alike.
    static constexpr int SperrWarteMs = 5000;

    // Driver error numbers the program tests for.
    static constexpr int ErrTableMissing = -2147217865;
    static constexpr int ErrColumnMissing = -2147217904;
    static constexpr int ErrSyntax = -2147217900;
    static constexpr int ErrConstraint = -2147217873;
    static constexpr int ErrGeneric = -2147467259;
    static constexpr int ErrConnect = -2147467259;

    // For callers that need the SQLite handle (none outside this layer today).
    sqlite3 *SqliteHandle() const;

private:
    // A file that turns out to be no scheduling database sets *fremd (when given).
    bool verbinden(bool nurPlanungsdatenbank, bool *fremd);
    bool openDriver(bool nurPlanungsdatenbank, bool *fremd);
    void reportError(int nr, const QString &desc);
    bool runSqlite(const QString &sql, const QVariantList &params, Recordset *target);
    bool runOdbc(const QString &sql, const QVariantList &params, Recordset *target);
    bool run(const QString &query, const QVariantList &params, Recordset *target, bool parse);

    int m_art = 0;
    QString m_serverName, m_datenbank, m_userName, m_passwort;
    QString m_passwortFehler;
    QString m_iniFehler;
    QString m_connectString;
    int m_counter = 0;
    int m_txDepth = 0;
    bool m_txDoomed = false;
    int m_rowsAffected = 0;
    int m_loginTimeout = 5;
    QString m_connName;       // QSqlDatabase connection name of the pooled connection
    QString m_openedWith;     // connection identity the pooled connection was opened with
    bool m_driverOpen = false;
    sqlite3 *m_sqlite = nullptr;
    bool m_beendet = false;       // the program's end closed it for good
    QString m_schliessFehler;     // why the last close left the write-ahead log beside the file
    bool m_probeOnRelease = false; // a server statement failed: check the connection at release  // handle of the pooled file-database connection
};

// Thrown by the dialect step for a date literal that forms no valid date.
struct DialectError {
    QString message;
};

// Stored text forms in the file database.
namespace SqlForms {
QString dateTimeText(const QDateTime &dt);     // "YYYY-MM-DD HH:MM:SS"
QString dateText(const QDate &d);              // "YYYY-MM-DD 00:00:00"
// Invalid when not a stored form (in local time also for an hour the clocks skip).
QDateTime parseStored(const QString &text, Qt::TimeSpec timeSpec = Qt::LocalTime);
// The text a date or a number becomes under the German regional settings (what CStr
// and the "&" join give): a date alone "dd.MM.yyyy", a time of day (on 1899-12-30)
// "HH:mm:ss", else both; decimal numbers with a comma, up to 15 significant digits.
QString displayText(const QDateTime &dt);
QString numberText(double v);
// Access dialect -> SQLite (after " dbo." removal). Throws DialectError.
QString translateToSqlite(const QString &accessSql);
}
