#include "clsData.h"

#include "Fehlertexte.h"
#include "Secrets.h"
#include "SqliteFunctions.h"
#include "modAllgemein.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <climits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace modAllgemein;

namespace {

clsData::SettingsDialogHandler g_settingsDialog;

const QString kSection = QStringLiteral("Allgemein");

QString quoteIdent(const QString &name)
{
    // Names come from the program itself; brackets work on both engines.
    QString n = name;
    n.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + n + QLatin1Char(']');
}

int mapSqliteError(int code, const QString &msg)
{
    if (msg.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
        return clsData::ErrTableMissing;
    if (msg.contains(QLatin1String("no such column"), Qt::CaseInsensitive))
        return clsData::ErrColumnMissing;
    if (msg.contains(QLatin1String("syntax error"), Qt::CaseInsensitive))
        return clsData::ErrSyntax;
    if ((code & 0xff) == SQLITE_CONSTRAINT)
        return clsData::ErrConstraint;
    return clsData::ErrGeneric;
}

int mapOdbcError(const QSqlError &e)
{
    const QString t = e.databaseText() + e.driverText();
    if (t.contains(QLatin1String("Invalid object name"), Qt::CaseInsensitive))
        return clsData::ErrTableMissing;
    if (t.contains(QLatin1String("Invalid column name"), Qt::CaseInsensitive))
        return clsData::ErrColumnMissing;
    return clsData::ErrGeneric;
}

bool bindSqlite(sqlite3_stmt *st, int idx, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(st, idx) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QByteArray b = SqlForms::dateTimeText(v.toDateTime()).toUtf8();
        return sqlite3_bind_text(st, idx, b.constData(), b.size(), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDate: {
        const QByteArray b = SqlForms::dateText(v.toDate()).toUtf8();
        return sqlite3_bind_text(st, idx, b.constData(), b.size(), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QTime: {
        const QByteArray b = SqlForms::dateTimeText(QDateTime(QDate(1899, 12, 30), v.toTime())).toUtf8();
        return sqlite3_bind_text(st, idx, b.constData(), b.size(), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::Bool:
        return sqlite3_bind_int(st, idx, v.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return sqlite3_bind_int64(st, idx, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double: case QMetaType::Float:
        return sqlite3_bind_double(st, idx, v.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, idx, b.constData(), b.size(), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QByteArray b = v.toString().toUtf8();
        return sqlite3_bind_text(st, idx, b.constData(), b.size(), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

QVariant readSqlite(sqlite3_stmt *st, int col, bool dateColumn)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st, col);
        if (v >= INT_MIN && v <= INT_MAX)
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, col));
    case SQLITE_BLOB: {
        const void *p = sqlite3_column_blob(st, col);
        return QVariant(QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(st, col)));
    }
    default: {
        const QString s = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)),
                                            sqlite3_column_bytes(st, col));
        if (dateColumn) {
            const QDateTime dt = SqlForms::parseStored(s);
            if (dt.isValid())
                return QVariant(dt);
        }
        return QVariant(s);
    }
    }
}

// The result code a failure is reported with. A full disk (or an exhausted quota)
// does not always come back as SQLITE_FULL: growing the shared-memory index of the
// write-ahead log, as the first read after opening does, reports a plain I/O error.
// The operating system's error number tells it apart.
int sqliteFehlercode(sqlite3 *h, int code)
{
    const int primaer = code & 0xff;
    if (h && (primaer == SQLITE_IOERR || primaer == SQLITE_CANTOPEN)) {
        const int os = sqlite3_system_errno(h);
        if (os == ENOSPC || os == EDQUOT)
            return SQLITE_FULL;
    }
    return code;
}

bool isDateDecl(const char *decl)
{
    if (!decl || !*decl)
        return true;            // expressions: a stored date form is read as a date
    const QByteArray d = QByteArray(decl).toLower();
    return d.contains("date") || d.contains("time");
}

// The table that makes a database one of the scheduling application.
const QString kPlanungstabelle = QStringLiteral("Mitarbeiter");
const char *const kTabelleDa =
    "select 1 from sqlite_master where type in ('table','view') and name = ? collate nocase";

// What a look at a file database found.
enum class Befund { Planung, Fremd, Unentschieden, Fehler };

// Looks for the employee table on an open file connection. Only reads.
Befund planungstabelleSuchen(sqlite3 *h)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(h, kTabelleDa, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray name = kPlanungstabelle.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_ROW)
        return Befund::Planung;
    if (rc == SQLITE_DONE)
        return Befund::Fremd;
    return Befund::Fehler;
}

// Looks for the employee table through a read-only connection of its own, which
// writes nothing to the file: no journal mode, no index work, no checkpoint when it
// closes. A file left in the middle of a write by another program (a hot rollback
// journal beside it) cannot be read without rolling that write back: Unentschieden.
// On Fehler, code and text tell the driver's error.
Befund planungstabelleLesend(const QString &datei, int waitMs, int *code, QString *text)
{
    sqlite3 *h = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(datei).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    Befund befund = Befund::Fehler;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, waitMs);
        sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        befund = planungstabelleSuchen(h);
    }
    if (befund == Befund::Fehler) {
        const int erweitert = h ? sqlite3_extended_errcode(h) : rc;
        if (erweitert == SQLITE_READONLY_ROLLBACK) {
            befund = Befund::Unentschieden;
        } else {
            *code = sqliteFehlercode(h, erweitert != SQLITE_OK ? erweitert : SQLITE_ERROR);
            *text = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        }
    }
    sqlite3_close_v2(h);
    return befund;
}

// A database file as the program can work on it: there (never an empty database in
// place of a missing one), and writable by this user, with its folder, where SQLite
// keeps its lock and journal files. A file that is not would open and fail at its
// first write. `meldung` names the file.
bool dateiZugaenglich(const QString &pfad, QString *meldung)
{
    const QFileInfo fi(pfad);
    const QString datei = fi.absoluteFilePath();
    if (pfad.isEmpty() || !fi.isFile()) {
        *meldung = Fehlertexte::DateiFehlt(pfad.isEmpty() ? pfad : datei);
        return false;
    }
    if (::access(QFile::encodeName(datei).constData(), W_OK) != 0) {
        *meldung = Fehlertexte::DateiSchreibgeschuetzt(datei);
        return false;
    }
    if (::access(QFile::encodeName(fi.absolutePath()).constData(), W_OK | X_OK) != 0) {
        *meldung = Fehlertexte::OrdnerSchreibgeschuetzt(datei);
        return false;
    }
    return true;
}

// The whole look before a file is opened: reachable, then read-only for the table
// Mitarbeiter. Writes nothing.
Befund dateiPruefen(const QString &pfad, QString *meldung)
{
    if (!dateiZugaenglich(pfad, meldung))
        return Befund::Fehler;
    const QString datei = QFileInfo(pfad).absoluteFilePath();
    int code = SQLITE_OK;
    QString text;
    const Befund befund = planungstabelleLesend(datei, clsData::SperrWarteMs, &code, &text);
    if (befund == Befund::Fremd)
        *meldung = Fehlertexte::KeinePlanungsdatenbank(pfad);
    else if (befund == Befund::Fehler)
        *meldung = Fehlertexte::Sqlite(code, text, datei);
    return befund;
}

// The database file by the name as given and, when that is a link, by the file it
// leads to (SQLite names its companions after one or the other, depending on its
// version).
QStringList datenbankNamen(const QString &datenbank)
{
    QStringList basen{QFileInfo(datenbank).absoluteFilePath()};
    const QString echt = QFileInfo(datenbank).canonicalFilePath();
    if (!echt.isEmpty() && !basen.contains(echt))
        basen << echt;
    return basen;
}

// What SQLite puts beside a database file, by name.
const char *const kBegleitendungen[] = {"", "-wal", "-shm", "-journal"};

// A path made absolute as the system reads it: no ".." is taken away before the
// links in front of it are followed.
QString absolut(const QString &pfad)
{
    return pfad.startsWith(QLatin1Char('/')) ? pfad : QDir::currentPath() + QLatin1Char('/') + pfad;
}

// The path a write to `pfad` lands on: symbolic links followed, also one that leads
// to no file yet (writing through it creates its target).
QString schreibziel(const QString &pfad)
{
    QString p = absolut(pfad);
    for (int schritt = 0; schritt < 40; ++schritt) {
        const QByteArray roh = QFile::encodeName(p);
        struct stat st {};
        if (::lstat(roh.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        QByteArray ziel(PATH_MAX, '\0');
        const ssize_t n = ::readlink(roh.constData(), ziel.data(), size_t(ziel.size()));
        if (n <= 0 || n >= ziel.size())
            break;
        ziel.truncate(int(n));
        const QString z = QFile::decodeName(ziel);
        // A relative target counts from the folder the link stands in.
        p = z.startsWith(QLatin1Char('/')) ? z : p.left(p.lastIndexOf(QLatin1Char('/')) + 1) + z;
    }
    return p;
}

// A path's folder, as the system finds it (links and ".." followed, stat() opens
// nothing), and its own name; false when the folder is not there or the name is no
// file name.
bool ordnerUndName(const QString &pfad, struct stat *ordner, QString *name)
{
    const QString p = absolut(pfad);
    const int schnitt = p.lastIndexOf(QLatin1Char('/'));
    *name = p.mid(schnitt + 1);
    if (name->isEmpty() || *name == QLatin1String(".") || *name == QLatin1String(".."))
        return false;
    const QByteArray o = QFile::encodeName(schnitt > 0 ? p.left(schnitt) : QStringLiteral("/"));
    return ::stat(o.constData(), ordner) == 0;
}

} // namespace

// ---------------------------------------------------------------- life cycle

clsData::clsData()
    : m_connName(QStringLiteral("quandro_") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

clsData::~clsData()
{
    Schliessen();
}

void clsData::SetSettingsDialogHandler(SettingsDialogHandler h) { g_settingsDialog = std::move(h); }

// ---------------------------------------------------------------- values

QString clsData::GetConnectString() const
{
    if (m_art == 1) {
        if (m_datenbank.isEmpty())
            return {};
        return QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=") + m_datenbank;
    }
    if (m_art == 2) {
        if (m_serverName.isEmpty())
            return {};
        QString s = QStringLiteral("Provider=sqloledb;Data Source=") + m_serverName
            + QStringLiteral(";Initial Catalog=") + m_datenbank;
        if (!m_userName.isEmpty())
            s += QStringLiteral(";User Id=") + m_userName + QStringLiteral(";Password=") + m_passwort + QStringLiteral(";");
        else
            s += QStringLiteral(";Integrated Security=SSPI;");
        return s;
    }
    return {};
}

void clsData::setDatenbankArt(int NewValue)
{
    m_art = NewValue;
    const QString ini = SettingsIniPath();
    if (m_art == 1) {
        QString dbq = GetIniWert(ini, kSection, QStringLiteral("DBQ"), QString());
        if (!dbq.isEmpty() && !dbq.contains(QLatin1Char('\\')) && !dbq.contains(QLatin1Char('/')))
            dbq = ProgramFolder() + QLatin1Char('/') + dbq;
        m_datenbank = dbq;
    } else if (m_art == 2) {
        m_serverName = GetIniWert(ini, kSection, QStringLiteral("ServerName"), QString());
        m_datenbank = GetIniWert(ini, kSection, QStringLiteral("Datenbank"), QString());
        m_userName = GetIniWert(ini, kSection, QStringLiteral("Username"), QString());
        bool lesbar = true;
        m_passwort = Secrets::Unprotect(GetIniWert(ini, kSection, QStringLiteral("Passwort"), QString()), &lesbar);
        m_passwortFehler = lesbar ? QString() : Secrets::LetzterFehler();
    } else {
        return;
    }
    m_connectString = GetConnectString();
}

bool clsData::SaveDBConfig()
{
    const QString ini = SettingsIniPath();
    m_iniFehler.clear();
    QList<QPair<QString, QString>> werte;
    if (m_art == 1) {
        werte = {{QStringLiteral("DBQ"), m_datenbank}};
    } else if (m_art == 2) {
        // The password first: when it cannot be protected nothing is stored (an
        // empty password saved as if all went well would fail the next start).
        bool geschuetzt = true;
        const QString passwort = Secrets::Protect(m_passwort, &geschuetzt);
        if (!geschuetzt) {
            m_passwortFehler = Secrets::LetzterFehler();
            return false;
        }
        werte = {{QStringLiteral("ServerName"), m_serverName},
                 {QStringLiteral("Datenbank"), m_datenbank},
                 {QStringLiteral("Username"), m_userName},
                 {QStringLiteral("Passwort"), passwort}};
    }
    // One write for all values: a server half stored would connect nowhere.
    if (!werte.isEmpty() && !SetIniWerte(ini, kSection, werte)) {
        m_iniFehler = IniSchreibfehler(ini);
        return false;
    }
    if (m_art == 2)
        m_passwortFehler.clear();
    m_connectString = GetConnectString();
    return true;
}

QString clsData::LoadSonstiges(const QString &Ueberschrift, const QString &Bezeichnung) const
{
    return GetIniWert(SettingsIniPath(), Ueberschrift, Bezeichnung, QString());
}

bool clsData::SaveSonstiges(const QString &Ueberschrift, const QString &Bezeichnung, const QString &Inhalt) const
{
    return SetIniWert(SettingsIniPath(), Ueberschrift, Bezeichnung, Inhalt);
}

void clsData::ShowSettings()
{
    if ((m_art == 1 || m_art == 2) && g_settingsDialog)
        g_settingsDialog(*this);
}

QString clsData::OdbcQuote(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString clsData::OdbcConnectString() const
{
    const QString driver = GetIniWert(SettingsIniPath(), kSection, QStringLiteral("SQLServerTreiber"),
                                      QStringLiteral("FreeTDS"));
    QString server = m_serverName;
    QString port;
    const int comma = server.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    }
    QString s = QStringLiteral("DRIVER=") + OdbcQuote(driver) + QStringLiteral(";SERVER=") + OdbcQuote(server) + QLatin1Char(';');
    if (!port.isEmpty())
        s += QStringLiteral("PORT=") + OdbcQuote(port) + QLatin1Char(';');
    s += QStringLiteral("DATABASE=") + OdbcQuote(m_datenbank) + QLatin1Char(';');
    if (m_userName.isEmpty())
        s += QStringLiteral("Trusted_Connection=yes;");
    else
        s += QStringLiteral("UID=") + OdbcQuote(m_userName) + QStringLiteral(";PWD=") + OdbcQuote(m_passwort) + QLatin1Char(';');
    if (driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive))
        s += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
    return s;
}

// ---------------------------------------------------------------- connection

QSqlDatabase clsData::ActiveConnection() const
{
    if (m_counter <= 0)
        return QSqlDatabase();
    return QSqlDatabase::database(m_connName, false);
}

sqlite3 *clsData::SqliteHandle() const
{
    if (!m_driverOpen || m_art == 2)
        return nullptr;
    return m_sqlite;
}

void clsData::CloseDriverConnection()
{
    if (m_counter > 0)
        return;
    m_schliessFehler.clear();
    if (m_sqlite && m_driverOpen && m_art != 2) {
        // SQLite moves the write-ahead log into the file when its last connection
        // closes, but says nothing when that fails. The same move done here first
        // tells it: a full disk cannot take the pages the file grows by. A log
        // another program still reads from is moved as far as it can be, which is
        // no failure (the last one to close moves the rest).
        int rc = sqlite3_wal_checkpoint_v2(m_sqlite, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            rc = sqliteFehlercode(m_sqlite, sqlite3_extended_errcode(m_sqlite));
            if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
                m_schliessFehler = Fehlertexte::WalBleibt(rc, QString::fromUtf8(sqlite3_errmsg(m_sqlite)),
                                                          QFileInfo(m_datenbank).absoluteFilePath());
        }
    }
    if (QSqlDatabase::contains(m_connName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connName);
    }
    m_driverOpen = false;
    m_probeOnRelease = false;
    m_sqlite = nullptr;
    m_openedWith.clear();
}

void clsData::Schliessen()
{
    // Closing the connection rolls back what is open on it.
    m_txDepth = 0;
    m_txDoomed = false;
    m_counter = 0;
    CloseDriverConnection();
}

bool clsData::Beenden(QString *meldung)
{
    Schliessen();
    m_beendet = true;
    if (meldung)
        *meldung = m_schliessFehler;
    return m_schliessFehler.isEmpty();
}

bool clsData::IstDatenbankdatei(const QString &pfad) const
{
    if (m_art != 1 || m_datenbank.isEmpty() || pfad.isEmpty())
        return false;
    const QString ziel = schreibziel(pfad);
    const QStringList basen = datenbankNamen(m_datenbank);

    // An existing file is compared as the file it is (device and inode), so a hard
    // link to the database or a companion is caught under any name.
    struct stat zielStat {};
    if (::stat(QFile::encodeName(ziel).constData(), &zielStat) == 0) {
        for (const QString &basis : basen) {
            for (const char *endung : kBegleitendungen) {
                struct stat st {};
                if (::stat(QFile::encodeName(basis + QLatin1String(endung)).constData(), &st) == 0
                    && st.st_dev == zielStat.st_dev && st.st_ino == zielStat.st_ino)
                    return true;
            }
        }
    }
    // Any name (one that names no file yet above all) by its folder and its name:
    // SQLite creates its companions beside the database whenever it needs them, so
    // "-journal" is refused in WAL mode as well. The folder is compared as the
    // folder it is (device and inode), so another path to it (a link, a bind mount)
    // does not pass; the name without regard to letter case, as a filesystem that
    // ignores it (exFAT, a Windows share) would find the database under any spelling.
    struct stat zielOrdner {};
    QString zielName;
    if (!ordnerUndName(ziel, &zielOrdner, &zielName))
        return false;
    for (const QString &basis : basen) {
        struct stat ordner {};
        QString name;
        if (!ordnerUndName(basis, &ordner, &name) || ordner.st_dev != zielOrdner.st_dev
            || ordner.st_ino != zielOrdner.st_ino)
            continue;
        for (const char *endung : kBegleitendungen)
            if (QString::compare(zielName, name + QLatin1String(endung), Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

void clsData::reportError(int nr, const QString &desc)
{
    SetErr(nr, desc);
    ShowFehler(0, QString());
}

bool clsData::openDriver(bool nurPlanungsdatenbank, bool *fremd)
{
    const QString identity = QString::number(m_art) + QLatin1Char('|') + m_connectString + QLatin1Char('|')
        + (m_art == 2 ? OdbcConnectString() : m_datenbank);
    if (m_driverOpen && identity == m_openedWith)
        return true;
    CloseDriverConnection();

    if (m_art == 1) {
        const QFileInfo fi(m_datenbank);
        const QString datei = fi.absoluteFilePath();
        Befund befund = Befund::Planung;
        if (nurPlanungsdatenbank) {
            // Whether it is a scheduling database is known before anything is
            // written: a file that is none is left as it was found, and the refusal
            // says why in German.
            QString meldung;
            befund = dateiPruefen(m_datenbank, &meldung);
            if (befund == Befund::Fremd) {
                if (fremd)
                    *fremd = true;
                return false;
            }
            if (befund == Befund::Fehler) {
                SetErr(ErrConnect, meldung);
                ShowMeldung(meldung);
                return false;
            }
        } else {
            QString meldung;
            if (!dateiZugaenglich(m_datenbank, &meldung)) {
                reportError(ErrConnect, meldung);
                return false;
            }
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connName);
        db.setDatabaseName(datei);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") + QString::number(SperrWarteMs));
        if (!db.open()) {
            const QString err = db.lastError().databaseText();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connName);
            reportError(ErrConnect, Fehlertexte::Sqlite(SQLITE_CANTOPEN, err, datei));
            return false;
        }
        const QVariant hv = db.driver()->handle();
        if (qstrcmp(hv.typeName(), "sqlite3*") == 0)
            m_sqlite = *static_cast<sqlite3 *const *>(hv.constData());
        m_driverOpen = true;
        sqlite3 *h = m_sqlite;
        int rc = h ? SQLITE_OK : SQLITE_ERROR;
        if (rc == SQLITE_OK && befund == Befund::Unentschieden) {
            // Another program's interrupted write: reading the file rolls it back, as
            // any reader of it does; the table is looked for before anything else.
            befund = planungstabelleSuchen(h);
            if (befund == Befund::Fremd) {
                db = QSqlDatabase();
                CloseDriverConnection();
                if (fremd)
                    *fremd = true;
                return false;
            }
            if (befund == Befund::Fehler)
                rc = sqlite3_extended_errcode(h) != SQLITE_OK ? sqlite3_extended_errcode(h) : SQLITE_ERROR;
        }
        // From here on the file is written: its journal mode (a file in another mode
        // is switched to the write-ahead log), then the order of its text indexes.
        // The first statements read the file: a file that is no database, or one
        // another program locks, fails here with its own message.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && sqlite3_db_readonly(h, "main") == 1)
            rc = SQLITE_READONLY;
        if (rc == SQLITE_OK && !registerSqliteFunctions(h))
            rc = SQLITE_ERROR;
        if (rc == SQLITE_OK && !rebuildIndexesForSortOrder(h))
            rc = sqlite3_extended_errcode(h) != SQLITE_OK ? sqlite3_extended_errcode(h) : SQLITE_ERROR;
        if (rc != SQLITE_OK) {
            const QString err = h && sqlite3_errcode(h) != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(h))
                                                                     : QString::fromUtf8(sqlite3_errstr(rc));
            const int code = sqliteFehlercode(
                h, h && sqlite3_errcode(h) != SQLITE_OK && rc == SQLITE_ERROR ? sqlite3_extended_errcode(h) : rc);
            // No handle to the connection may be left when it is removed.
            db = QSqlDatabase();
            CloseDriverConnection();
            reportError(ErrConnect, Fehlertexte::Sqlite(code, err, datei));
            return false;
        }
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connName);
        db.setDatabaseName(OdbcConnectString());
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=") + QString::number(m_loginTimeout));
        if (!db.open()) {
            const QSqlError e = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connName);
            reportError(ErrConnect, Fehlertexte::Odbc(e));
            return false;
        }
        m_driverOpen = true;
        QSqlQuery q(db);
        // Without a lock timeout a statement would wait for another workstation's
        // lock as long as that one holds it; with it, it waits as long as on the file
        // database and then fails with the "locked" message (error 1222).
        if (!q.exec(QStringLiteral("SET DATEFORMAT dmy"))
            || !q.exec(QStringLiteral("SET LOCK_TIMEOUT ") + QString::number(SperrWarteMs))) {
            const QSqlError e = q.lastError();
            q = QSqlQuery();
            db = QSqlDatabase();
            CloseDriverConnection();
            reportError(mapOdbcError(e), Fehlertexte::Odbc(e));
            return false;
        }
    }
    m_openedWith = identity;
    return true;
}

bool clsData::Connect()
{
    return verbinden(false, nullptr);
}

bool clsData::verbinden(bool nurPlanungsdatenbank, bool *fremd)
{
    if (m_datenbank.isEmpty() || m_connectString.isEmpty() || m_beendet)
        return false;
    if (m_counter > 0) {
        ++m_counter;
        return true;
    }
    if (!openDriver(nurPlanungsdatenbank, fremd))
        return false;
    m_counter = 1;
    return true;
}

clsData::Planungsdatenbank clsData::PruefeDatenbankdatei(const QString &datei, QString *meldung)
{
    QString text;
    const Befund befund = dateiPruefen(datei, &text);
    if (meldung)
        *meldung = text;
    switch (befund) {
    case Befund::Fremd:
        return Planungsdatenbank::Fremd;
    case Befund::Fehler:
        return Planungsdatenbank::Fehler;
    default:
        return Planungsdatenbank::Offen;
    }
}

clsData::Planungsdatenbank clsData::ConnectPlanungsdatenbank()
{
    bool fremd = false;
    if (!verbinden(true, &fremd))
        return fremd ? Planungsdatenbank::Fremd : Planungsdatenbank::Fehler;
    // A connection that was open already, and SQL Server, are asked here (for a
    // file just opened this only repeats the look).
    if (!TableExists(kPlanungstabelle)) {
        Disconnect();
        return Planungsdatenbank::Fremd;
    }
    return Planungsdatenbank::Offen;
}

bool clsData::Disconnect()
{
    if (m_connectString.isEmpty())
        return false;
    if (m_counter == 1) {
        if (m_txDepth > 0) {
            // The logical connection ends: nothing may stay open on the pooled one.
            QSqlQuery q(QSqlDatabase::database(m_connName, false));
            q.exec(m_art == 2 ? QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK") : QStringLiteral("ROLLBACK"));
            m_txDepth = 0;
        }
        m_counter = 0;
        if (m_probeOnRelease) {
            // A statement failed on the server connection: when the connection itself
            // is gone (server restarted, network lost), drop it so the next Connect
            // logs in anew instead of failing until the program restarts.
            m_probeOnRelease = false;
            QSqlQuery probe(QSqlDatabase::database(m_connName, false));
            if (!probe.exec(QStringLiteral("select 1"))) {
                probe = QSqlQuery();
                CloseDriverConnection();
            }
        }
        return true;
    }
    if (m_counter > 1) {
        --m_counter;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- statements

bool clsData::runSqlite(const QString &sql, const QVariantList &params, Recordset *target)
{
    sqlite3 *h = SqliteHandle();
    if (!h) {
        SetErr(ErrGeneric, QStringLiteral("[SQLite] Keine Verbindung"));
        return false;
    }
    const QByteArray text = sql.toUtf8();
    const char *tail = text.constData();
    const char *end = text.constData() + text.size();
    int paramIndex = 0;
    bool gotResult = false;
    m_rowsAffected = 0;
    while (tail < end) {
        sqlite3_stmt *st = nullptr;
        const char *next = nullptr;
        int rc = sqlite3_prepare_v2(h, tail, int(end - tail), &st, &next);
        if (rc != SQLITE_OK) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
            rc = sqliteFehlercode(h, sqlite3_extended_errcode(h));
            SetErr(mapSqliteError(rc, msg), Fehlertexte::Sqlite(rc, msg, m_datenbank));
            return false;
        }
        tail = next;
        if (!st)
            continue;                       // blanks or a comment
        const int nParams = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= nParams; ++i) {
            const QVariant v = paramIndex < params.size() ? params.at(paramIndex) : QVariant();
            ++paramIndex;
            bindSqlite(st, i, v);
        }
        const int cols = sqlite3_column_count(st);
        const bool collect = target && cols > 0 && !gotResult;
        QVector<bool> dateCols;
        if (collect) {
            QStringList names;
            for (int c = 0; c < cols; ++c) {
                names << QString::fromUtf8(sqlite3_column_name(st, c));
                dateCols << isDateDecl(sqlite3_column_decltype(st, c));
            }
            target->open(names);
            gotResult = true;
        }
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!collect)
                continue;
            QVector<QVariant> row(cols);
            for (int c = 0; c < cols; ++c)
                row[c] = readSqlite(st, c, dateCols.at(c));
            target->appendRow(row);
        }
        if (rc != SQLITE_DONE) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
            const int code = sqliteFehlercode(h, sqlite3_extended_errcode(h));
            sqlite3_finalize(st);
            if (collect)
                target->close();
            SetErr(mapSqliteError(code, msg), Fehlertexte::Sqlite(code, msg, m_datenbank));
            return false;
        }
        if (cols == 0)
            m_rowsAffected += sqlite3_changes(h);
        sqlite3_finalize(st);
    }
    if (target && !gotResult)
        target->open({});
    return true;
}

bool clsData::runOdbc(const QString &sql, const QVariantList &params, Recordset *target)
{
    QSqlQuery q(QSqlDatabase::database(m_connName, false));
    q.setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : params) {
                if (v.typeId() == QMetaType::QDate)
                    q.addBindValue(QDateTime(v.toDate(), QTime(0, 0)));
                else if (v.typeId() == QMetaType::QTime)
                    q.addBindValue(QDateTime(QDate(1899, 12, 30), v.toTime()));
                else
                    q.addBindValue(v);
            }
            ok = q.exec();
        }
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        SetErr(mapOdbcError(e), Fehlertexte::Odbc(e));
        m_probeOnRelease = true;
        return false;
    }
    m_rowsAffected = q.numRowsAffected();
    if (target) {
        const QSqlRecord rec = q.record();
        QStringList names;
        for (int c = 0; c < rec.count(); ++c)
            names << rec.fieldName(c);
        target->open(names);
        while (q.next()) {
            QVector<QVariant> row(rec.count());
            for (int c = 0; c < rec.count(); ++c) {
                QVariant v = q.value(c);
                if (v.typeId() == QMetaType::QDate && !v.isNull())
                    v = QDateTime(v.toDate(), QTime(0, 0));
                else if (v.typeId() == QMetaType::QTime && !v.isNull())
                    v = QDateTime(QDate(1899, 12, 30), v.toTime());
                row[c] = v;
            }
            target->appendRow(row);
        }
    }
    return true;
}

bool clsData::run(const QString &query, const QVariantList &params, Recordset *target, bool parse)
{
    if (!Connect())
        return false;
    QString sql;
    try {
        sql = parse ? Parse(query) : query;
    } catch (const DialectError &e) {
        reportError(ErrGeneric, e.message);
        Disconnect();
        return false;
    }
    const bool ok = m_art == 2 ? runOdbc(sql, params, target) : runSqlite(sql, params, target);
    if (!ok) {
        if (m_txDepth > 0)
            m_txDoomed = true;
        ShowFehler(0, QString());
        Disconnect();
        return false;
    }
    Disconnect();
    return true;
}

bool clsData::Execute(const QString &Query) { return run(Query, {}, nullptr, true); }
bool clsData::Execute(const QString &Query, const QVariantList &params) { return run(Query, params, nullptr, true); }

bool clsData::GetQueryRecordset(const QString &Query, Recordset &Target)
{
    return GetQueryRecordset(Query, {}, Target);
}

bool clsData::GetQueryRecordset(const QString &Query, const QVariantList &params, Recordset &Target)
{
    if (!Connect())
        return false;
    Recordset fresh;
    const bool ok = run(Query, params, &fresh, true);
    if (ok)
        Target = std::move(fresh);
    else
        Target = Recordset();
    Disconnect();
    return ok;
}

bool clsData::InsertRow(const QString &Table, const FieldValues &values)
{
    QStringList cols, marks;
    QVariantList params;
    for (const auto &fv : values) {
        cols << quoteIdent(fv.first);
        marks << QStringLiteral("?");
        params << fv.second;
    }
    return Execute(QStringLiteral("insert into ") + Table + QStringLiteral(" (") + cols.join(QLatin1Char(','))
                       + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QStringLiteral(")"),
                   params);
}

bool clsData::UpdateRows(const QString &Table, const FieldValues &values, const QString &whereSql,
                         const QVariantList &whereParams)
{
    QStringList sets;
    QVariantList params;
    for (const auto &fv : values) {
        sets << quoteIdent(fv.first) + QStringLiteral("=?");
        params << fv.second;
    }
    params += whereParams;
    QString sql = QStringLiteral("update ") + Table + QStringLiteral(" set ") + sets.join(QLatin1Char(','));
    if (!whereSql.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + whereSql;
    return Execute(sql, params);
}

clsData::SaveResult clsData::SaveRecord(const QString &Table, const QString &KeyColumn, qint64 &Key,
                                       const FieldValues &values)
{
    if (Key != 0) {
        if (!UpdateRows(Table, values, quoteIdent(KeyColumn) + QStringLiteral("=?"), {Key}))
            return SaveResult::Failed;
        return m_rowsAffected > 0 ? SaveResult::Saved : SaveResult::Missing;
    }
    Transaction tx(*this);
    if (!tx.ok())
        return SaveResult::Failed;
    const qint64 key = NextKey(Table, KeyColumn);
    if (key <= 0)
        return SaveResult::Failed;
    FieldValues row = values;
    row.prepend({KeyColumn, key});
    if (!InsertRow(Table, row) || !tx.commit())
        return SaveResult::Failed;
    Key = key;
    return SaveResult::Saved;
}

qint64 clsData::NextKey(const QString &Table, const QString &Column)
{
    Recordset rs;
    QString sql = QStringLiteral("select max(") + quoteIdent(Column) + QStringLiteral(") as M from ") + Table;
    if (m_art == 2)
        sql += QStringLiteral(" with (UPDLOCK, HOLDLOCK)");
    if (!GetQueryRecordset(sql, rs))
        return -1;
    if (rs.eof() || rs.isNull(QStringLiteral("M")))
        return 1;
    return rs.value(QStringLiteral("M")).toLongLong() + 1;
}

bool clsData::TableExists(const QString &Tablename)
{
    if (!Connect())
        return false;
    bool found = false;
    Recordset rs;
    if (m_art == 2) {
        found = runOdbc(QStringLiteral("select top 1 * from ") + quoteIdent(Tablename), {}, &rs);
    } else {
        found = runSqlite(QStringLiteral("select 1 from sqlite_master where type in ('table','view') and name = ? collate nocase"),
                          {Tablename}, &rs)
            && !rs.eof();
    }
    ClearErr();
    Disconnect();
    return found;
}

bool clsData::ColumnExists(const QString &Tablename, const QString &ColumnName)
{
    if (!Connect())
        return false;
    Recordset rs;
    const QString sql = m_art == 2 ? QStringLiteral("select top 1 * from ") + quoteIdent(Tablename)
                                   : QStringLiteral("select * from ") + quoteIdent(Tablename) + QStringLiteral(" limit 1");
    const bool ok = m_art == 2 ? runOdbc(sql, {}, &rs) : runSqlite(sql, {}, &rs);
    bool found = false;
    if (ok)
        found = rs.fieldNames().contains(ColumnName, Qt::CaseInsensitive);
    ClearErr();
    Disconnect();
    return found;
}

QDateTime clsData::GetNow()
{
    const QDateTime local = QDateTime::currentDateTime();
    QDateTime answer(local.date(), QTime(local.time().hour(), local.time().minute(), local.time().second()));
    if (m_art != 2)
        return answer;
    if (!Connect())
        return answer;
    Recordset rs;
    if (runOdbc(QStringLiteral("select [Jetzt]=getdate()"), {}, &rs) && !rs.eof()) {
        const QDateTime db = rs.value(QStringLiteral("Jetzt")).toDateTime();
        if (db.isValid())
            answer = db;
    }
    ClearErr();
    Disconnect();
    return answer;
}

// ---------------------------------------------------------------- fields

QString clsData::GetStringValue(const Field &MyField)
{
    if (MyField.isNull())
        return {};
    const QVariant &v = MyField.value;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return SqlForms::displayText(v.toDateTime());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Double: case QMetaType::Float:
        return SqlForms::numberText(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    default:
        return v.toString();
    }
}

QVariant clsData::SetStringValue(const QString &MyText)
{
    // Only blanks count as empty; a tab or a line break is kept.
    for (const QChar c : MyText) {
        if (c != QLatin1Char(' '))
            return QVariant(MyText);
    }
    return QVariant(QMetaType::fromType<QString>());
}

int clsData::GetIntValue(const Field &MyField, int DefaultValue)
{
    if (MyField.isNull())
        return DefaultValue;
    const QVariant &v = MyField.value;
    bool ok = false;
    double d;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        d = s.toDouble(&ok);
    } else {
        d = v.toDouble(&ok);
    }
    if (!ok || !std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0)
        return DefaultValue;
    return int(std::nearbyint(d));          // a half goes to the even number
}

double clsData::GetDoubleValue(const Field &MyField, double DefaultValue)
{
    if (MyField.isNull())
        return DefaultValue;
    bool ok = false;
    double d;
    if (MyField.value.typeId() == QMetaType::QString) {
        QString s = MyField.value.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        d = s.toDouble(&ok);
    } else {
        d = MyField.value.toDouble(&ok);
    }
    return ok ? d : DefaultValue;
}

QDateTime clsData::GetDateValue(const Field &MyField, const QDateTime &DefaultValue)
{
    if (MyField.isNull())
        return DefaultValue;
    if (MyField.value.typeId() == QMetaType::QDateTime)
        return MyField.value.toDateTime();
    if (MyField.value.typeId() == QMetaType::QDate)
        return QDateTime(MyField.value.toDate(), QTime(0, 0));
    const QDateTime dt = SqlForms::parseStored(MyField.value.toString());
    return dt.isValid() ? dt : DefaultValue;
}

// ---------------------------------------------------------------- transactions

clsData::Transaction::Transaction(clsData &db)
    : m_db(db)
{
    if (!m_db.Connect())
        return;
    if (m_db.m_txDepth == 0) {
        const QString begin = m_db.m_art == 2 ? QStringLiteral("BEGIN TRANSACTION") : QStringLiteral("BEGIN IMMEDIATE");
        const bool ok = m_db.m_art == 2 ? m_db.runOdbc(begin, {}, nullptr) : m_db.runSqlite(begin, {}, nullptr);
        if (!ok) {
            ShowFehler(0, QString());
            m_db.Disconnect();
            return;
        }
        m_outer = true;
        m_db.m_txDoomed = false;
        MeldungenHalten();
    }
    ++m_db.m_txDepth;
    m_ok = true;
}

bool clsData::Transaction::commit()
{
    if (!m_ok || m_done)
        return false;
    m_done = true;
    if (m_db.m_txDepth > 0)
        --m_db.m_txDepth;
    bool result = !m_db.m_txDoomed;
    if (m_outer) {
        const bool two = m_db.m_art == 2;
        if (result) {
            const QString c = two ? QStringLiteral("COMMIT TRANSACTION") : QStringLiteral("COMMIT");
            if (!(two ? m_db.runOdbc(c, {}, nullptr) : m_db.runSqlite(c, {}, nullptr))) {
                ShowFehler(0, QString());
                result = false;
            }
        }
        if (!result) {
            const QString r = two ? QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION") : QStringLiteral("ROLLBACK");
            two ? m_db.runOdbc(r, {}, nullptr) : m_db.runSqlite(r, {}, nullptr);
            ClearErr();
        }
        m_db.m_txDoomed = false;
    }
    m_db.Disconnect();
    if (m_outer)
        MeldungenFreigeben();
    return result;
}

clsData::Transaction::~Transaction()
{
    if (!m_ok || m_done)
        return;
    if (m_db.m_txDepth > 0)
        --m_db.m_txDepth;
    m_db.m_txDoomed = true;
    if (m_outer) {
        const bool two = m_db.m_art == 2;
        const QString r = two ? QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION") : QStringLiteral("ROLLBACK");
        if (m_db.m_counter > 0)
            two ? m_db.runOdbc(r, {}, nullptr) : m_db.runSqlite(r, {}, nullptr);
        ClearErr();
        m_db.m_txDoomed = false;
    }
    m_db.Disconnect();
    if (m_outer)
        MeldungenFreigeben();
}
