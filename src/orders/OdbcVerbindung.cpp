/*
 * Wraps one ODBC environment and connection handle pair for reading single rows. Oeffnen allocates
 * the environment, declares ODBC 3, then allocates and connects the connection without prompting,
 * keeping both handles in m_env and m_dbc. Schliessen releases them; it runs before every open and
 * in the destructor. ErsteZeile prepares a statement with one 64-bit integer parameter on the open
 * connection and returns its first row as text values. Each failure leaves a text in m_fehler
 * through merkeFehler, taken from the driver's diagnostic records when there are any; Datenquellen
 * lists data source names with its own short-lived environment.
 */
#include "OdbcVerbindung.h"

#include <sql.h>
#include <sqlext.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

QString ausSqlChar(const SQLCHAR *text, SQLSMALLINT laenge)
{
    // A negative length (no length reported) clamps to 0 and gives an empty string. Callers cap
    // the upper end at the buffer size less one, because ODBC reports the full length even when
    // the text was cut to fit.
    return QString::fromUtf8(reinterpret_cast<const char *>(text), qMax<int>(0, laenge));
}

} // namespace

OdbcVerbindung::OdbcVerbindung() = default;

OdbcVerbindung::~OdbcVerbindung() { Schliessen(); }

void OdbcVerbindung::merkeFehler(short handleType, void *handle, const QString &wobei)
{
    QStringList zeilen;
    if (handle) {
        // Diagnostic records are numbered from 1; the loop ends at the first number that fails,
        // which is SQL_NO_DATA after the last record.
        for (SQLSMALLINT i = 1;; ++i) {
            SQLCHAR state[8] = {0};
            SQLINTEGER nativ = 0;
            SQLCHAR text[1024] = {0};
            SQLSMALLINT laenge = 0;
            const SQLRETURN rc = SQLGetDiagRec(handleType, handle, i, state, &nativ, text, sizeof text, &laenge);
            if (!SQL_SUCCEEDED(rc))
                break;
            zeilen << QStringLiteral("[%1] %2").arg(QString::fromLatin1(reinterpret_cast<const char *>(state)),
                                                    ausSqlChar(text, qMin<SQLSMALLINT>(laenge, sizeof text - 1)));
        }
    }
    // Without any record, for example for a null handle, the caller's text stands alone.
    m_fehler = zeilen.isEmpty() ? wobei : zeilen.join(QLatin1Char('\n'));
}

bool OdbcVerbindung::Oeffnen(const QString &connectText, int loginTimeoutSeconds)
{
    // Closing first means an earlier open's handles are released before new ones replace them.
    Schliessen();
    m_fehler.clear();
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        m_fehler = QStringLiteral("ODBC-Umgebung konnte nicht angelegt werden");
        return false;
    }
    m_env = env;
    // The ODBC version must be set on the environment before a connection handle is allocated from
    // it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        merkeFehler(SQL_HANDLE_ENV, env, QStringLiteral("ODBC-Verbindung konnte nicht angelegt werden"));
        // Each failure frees what was allocated so far and resets m_env, so a later Schliessen
        // finds nothing to free twice; m_dbc is set only on success.
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        m_env = nullptr;
        return false;
    }
    // Zero or a negative value leaves the driver's default login timeout.
    if (loginTimeoutSeconds > 0)
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeoutSeconds)), 0);
    QByteArray text = connectText.toUtf8();
    SQLCHAR aus[1024] = {0};
    SQLSMALLINT ausLaenge = 0;
    // With no window handle and SQL_DRIVER_NOPROMPT the driver never asks; incomplete connection
    // information makes the connect fail instead.
    const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR *>(text.data()),
                                          static_cast<SQLSMALLINT>(text.size()), aus, sizeof aus, &ausLaenge,
                                          SQL_DRIVER_NOPROMPT);
    // The text may hold a password: forget it at once.
    text.fill('\0');
    if (!SQL_SUCCEEDED(rc)) {
        merkeFehler(SQL_HANDLE_DBC, dbc, QStringLiteral("Die ODBC-Datenquelle konnte nicht geöffnet werden"));
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        m_env = nullptr;
        return false;
    }
    // The completed connection string the driver returns may carry the credentials too, so it is
    // cleared as well.
    std::fill(std::begin(aus), std::end(aus), 0);
    m_dbc = dbc;
    return true;
}

void OdbcVerbindung::Schliessen()
{
    if (m_dbc) {
        // The connection is disconnected before its handle is freed, and freed before the
        // environment it came from.
        SQLDisconnect(static_cast<SQLHDBC>(m_dbc));
        SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(m_dbc));
        m_dbc = nullptr;
    }
    if (m_env) {
        SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(m_env));
        m_env = nullptr;
    }
}

bool OdbcVerbindung::ErsteZeile(const QString &sql, qint64 wert, bool &gefunden, QVector<QVariant> &zeile)
{
    gefunden = false;
    zeile.clear();
    if (!m_dbc) {
        m_fehler = QStringLiteral("Keine ODBC-Verbindung geöffnet");
        return false;
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(m_dbc), &stmt))) {
        merkeFehler(SQL_HANDLE_DBC, m_dbc, QStringLiteral("Abfrage konnte nicht angelegt werden"));
        return false;
    }
    // Frees the statement on every return path once it is allocated.
    struct Freigabe {
        SQLHSTMT s;
        ~Freigabe() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
    } freigabe{stmt};

    const QByteArray text = sql.toUtf8();
    if (!SQL_SUCCEEDED(SQLPrepare(stmt, reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.constData())),
                                  static_cast<SQLINTEGER>(text.size())))) {
        merkeFehler(SQL_HANDLE_STMT, stmt, QStringLiteral("Abfrage konnte nicht vorbereitet werden"));
        return false;
    }
    // zahl and zahlLaenge must stay alive until SQLExecute, because ODBC reads bound parameter
    // buffers at execute time.
    SQLBIGINT zahl = wert;
    SQLLEN zahlLaenge = 0;
    if (!SQL_SUCCEEDED(SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &zahl, 0,
                                        &zahlLaenge))) {
        merkeFehler(SQL_HANDLE_STMT, stmt, QStringLiteral("Parameter konnte nicht gebunden werden"));
        return false;
    }
    if (!SQL_SUCCEEDED(SQLExecute(stmt))) {
        merkeFehler(SQL_HANDLE_STMT, stmt, QStringLiteral("Abfrage konnte nicht ausgeführt werden"));
        return false;
    }
    SQLSMALLINT spalten = 0;
    SQLNumResultCols(stmt, &spalten);
    const SQLRETURN f = SQLFetch(stmt);
    // No row is still success: gefunden stays false and zeile empty.
    if (f == SQL_NO_DATA)
        return true;
    if (!SQL_SUCCEEDED(f)) {
        merkeFehler(SQL_HANDLE_STMT, stmt, QStringLiteral("Zeile konnte nicht gelesen werden"));
        return false;
    }
    gefunden = true;
    for (SQLSMALLINT i = 1; i <= spalten; ++i) {
        char puffer[512] = {0};
        SQLLEN laenge = 0;
        const SQLRETURN g = SQLGetData(stmt, i, SQL_C_CHAR, puffer, sizeof puffer, &laenge);
        if (!SQL_SUCCEEDED(g)) {
            merkeFehler(SQL_HANDLE_STMT, stmt, QStringLiteral("Spalte konnte nicht gelesen werden"));
            return false;
        }
        // Columns are fetched as text; a null column becomes an invalid QVariant, so callers can
        // tell null from an empty string.
        if (laenge == SQL_NULL_DATA)
            zeile << QVariant();
        else
            zeile << QVariant(QString::fromUtf8(puffer));
    }
    return true;
}

QStringList OdbcVerbindung::Datenquellen()
{
    QStringList namen;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return namen;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    // The first call starts the list and later calls continue it; the loop ends on SQL_NO_DATA or
    // any error.
    SQLUSMALLINT richtung = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR name[1024] = {0};
        SQLCHAR beschreibung[1024] = {0};
        SQLSMALLINT nameLaenge = 0;
        SQLSMALLINT beschreibungLaenge = 0;
        const SQLRETURN rc = SQLDataSources(env, richtung, name, sizeof name, &nameLaenge, beschreibung,
                                            sizeof beschreibung, &beschreibungLaenge);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
            break;
        const QString eintrag = ausSqlChar(name, qMin<SQLSMALLINT>(nameLaenge, sizeof name - 1));
        // Blank names and names seen before, such as one defined both per user and system-wide,
        // are skipped.
        if (!eintrag.trimmed().isEmpty() && !namen.contains(eintrag))
            namen << eintrag;
        richtung = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    // German collation without letter case places umlauts beside their base letters and keeps
    // "abc" and "ABC" together.
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(namen.begin(), namen.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    return namen;
}
