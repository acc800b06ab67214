#pragma once
// A connection to an outside database through the ODBC driver manager, opened
// with a connection text exactly as written (no rewriting of the text on its way
// to the driver manager), and the list of the workstation's ODBC data sources.
// Used for the dealer system's own database, which is only read.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class OdbcVerbindung {
public:
    OdbcVerbindung();
    ~OdbcVerbindung();
    OdbcVerbindung(const OdbcVerbindung &) = delete;
    OdbcVerbindung &operator=(const OdbcVerbindung &) = delete;

    // Opens the connection with the text as given (SQLDriverConnect, no prompt).
    // loginTimeoutSeconds > 0 bounds the login.
    bool Oeffnen(const QString &connectText, int loginTimeoutSeconds = 5);
    bool IstOffen() const { return m_dbc != nullptr; }
    void Schliessen();

    // Runs a read-only statement with one 64-bit whole number bound to its "?" and
    // reads the first row (if any) as values by column position. gefunden tells
    // whether a row came back. False on a driver error (Fehlertext() says why).
    bool ErsteZeile(const QString &sql, qint64 wert, bool &gefunden, QVector<QVariant> &zeile);

    // The last driver error: "[state] message" lines, as the driver manager gave them.
    QString Fehlertext() const { return m_fehler; }

    // Names of the workstation's ODBC data sources (user and system), without
    // names made only of blanks, sorted; empty when the driver manager cannot be
    // reached.
    static QStringList Datenquellen();

private:
    void merkeFehler(short handleType, void *handle, const QString &wobei);

    void *m_env = nullptr;
    void *m_dbc = nullptr;
    QString m_fehler;
};
