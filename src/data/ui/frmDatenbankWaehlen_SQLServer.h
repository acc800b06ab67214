#pragma once
// Selection of the SQL Server database this workstation works with: server,
// authentication and database, the database list read from the server over a
// connection of its own. Confirming valid input stores the values in the database
// object and settings.ini, asks for a restart and ends the program; when they
// cannot be stored (the password cannot be protected, settings.ini cannot be
// written) it says so and stays open with nothing changed. Cancelling changes
// nothing.

#include <QDialog>
#include <QStringList>
#include <functional>

class clsData;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmDatenbankWaehlen_SQLServer : public QDialog {
    Q_OBJECT
public:
    explicit frmDatenbankWaehlen_SQLServer(clsData &db, QWidget *parent = nullptr);

    // Fills the database list from the server (the stored text of cbDatenbank
    // stays). Runs whenever a connection field loses the focus and on every choice
    // of the authentication.
    void RefreshDatenbankListe();

    // What the list is read with: server, SQL Server authentication?, login,
    // password, login time-out in seconds; returns the database names in the
    // server's order, or sets *ok = false on any failure. Tests replace it.
    using DatenbankLeser = std::function<QStringList(const QString &server, bool sqlAuth,
                                                     const QString &login, const QString &password,
                                                     int loginTimeout, bool *ok)>;
    static DatenbankLeser SetDatenbankLeser(DatenbankLeser leser);
    // The real reader: "exec sp_databases" over an ODBC connection of its own.
    static QStringList LeseDatenbanken(const QString &server, bool sqlAuth, const QString &login,
                                       const QString &password, int loginTimeout, bool *ok);
    // The ODBC connection string of that connection (no database named).
    static QString ListenConnectString(const QString &server, bool sqlAuth, const QString &login,
                                       const QString &password);

    QFrame *Frame2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtServername = nullptr;
    QLabel *Label4 = nullptr;
    QRadioButton *optVerbindungsart[2] = {nullptr, nullptr};
    QLabel *lblLogin = nullptr;
    QLineEdit *txtLogin = nullptr;
    QLabel *lblPassword = nullptr;
    QLineEdit *txtPasswort = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *cbDatenbank = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void optVerbindungsart_Click(int index);
    void cmdOK_Click();
    bool sqlAuthentifizierung() const;

    clsData &m_db;
};
