/*
 * Builds the SQL Server settings dialog at fixed twip-based positions, fills it from the running
 * database object, and keeps the database list in step with the connection fields. The
 * constructor, each authentication click and each qualifying focus loss of server, login or
 * password call RefreshDatenbankListe. That method asks the replaceable reader g_leser, or
 * otherwise LeseDatenbanken over a throwaway ODBC connection, for the names. cmdOK_Click checks
 * the fields, writes them into settings.ini through a separate clsData rather than m_db, and ends
 * the program.
 */
#include "frmDatenbankWaehlen_SQLServer.h"

#include "clsData.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {
// Converts twips to pixels, rounding to the nearest pixel with halves going up: 4260 twips gives
// (8520 + 15) / 30 = 284 pixels.
constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }   // 15 twips per pixel

// The reader used by tests, empty by default; while it is empty, RefreshDatenbankListe calls
// LeseDatenbanken. It is shared by every instance of the dialog.
frmDatenbankWaehlen_SQLServer::DatenbankLeser g_leser;

// Sizes the label to its text before moving it, so only its position comes from the twip layout;
// left and top are in twips.
QLabel *makeLabel(const QString &text, QWidget *parent, const char *name, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->adjustSize();
    l->move(tw(left), tw(top));
    return l;
}
} // namespace

frmDatenbankWaehlen_SQLServer::frmDatenbankWaehlen_SQLServer(clsData &db, QWidget *parent)
    : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmDatenbankWaehlen_SQLServer"));
    setWindowTitle(QStringLiteral("Datenbankeinstellungen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The dialog is fixed at 284 by 242 pixels, that is 4260 by 3630 twips.
    setFixedSize(tw(4260), tw(3630));
    setModal(true);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    Frame2->setGeometry(tw(60), tw(60), tw(4095), tw(3015));

    Label1 = makeLabel(QStringLiteral("Servername"), Frame2, "Label1", 120, 180);
    txtServername = new QLineEdit(Frame2);
    txtServername->setObjectName(QStringLiteral("txtServername"));
    txtServername->setGeometry(tw(120), tw(420), tw(2235), tw(285));

    Label4 = makeLabel(QStringLiteral("Folgendes zur Verbindung verwenden:"), Frame2, "Label4", 120, 840);
    optVerbindungsart[0] = new QRadioButton(QStringLiteral("Windows-Authentifizierung"), Frame2);
    optVerbindungsart[0]->setGeometry(tw(300), tw(1080), tw(2535), tw(255));
    optVerbindungsart[1] = new QRadioButton(QStringLiteral("SQL Server-Authentifizierung"), Frame2);
    optVerbindungsart[1]->setGeometry(tw(300), tw(1380), tw(2475), tw(255));
    // A button is widened to its size hint when the designed width is too narrow for its text, and
    // never narrowed. Each lambda captures its own index.
    for (int i = 0; i < 2; ++i) {
        optVerbindungsart[i]->setObjectName(QStringLiteral("optVerbindungsart_%1").arg(i));
        optVerbindungsart[i]->resize(std::max(optVerbindungsart[i]->width(),
                                              optVerbindungsart[i]->sizeHint().width()),
                                     optVerbindungsart[i]->height());
        connect(optVerbindungsart[i], &QRadioButton::clicked, this, [this, i] { optVerbindungsart_Click(i); });
    }
    // Both buttons share Frame2 as parent, so Qt makes them auto-exclusive; exactly one is checked
    // from here on.
    optVerbindungsart[0]->setChecked(true);

    lblLogin = makeLabel(QStringLiteral("Benutzername:"), Frame2, "lblLogin", 600, 1800);
    txtLogin = new QLineEdit(Frame2);
    txtLogin->setObjectName(QStringLiteral("txtLogin"));
    txtLogin->setGeometry(tw(1860), tw(1740), tw(2055), tw(315));

    lblPassword = makeLabel(QStringLiteral("Kennwort:"), Frame2, "lblPassword", 600, 2220);
    txtPasswort = new QLineEdit(Frame2);
    txtPasswort->setObjectName(QStringLiteral("txtPasswort"));
    txtPasswort->setGeometry(tw(1860), tw(2160), tw(2055), tw(315));
    txtPasswort->setEchoMode(QLineEdit::Password);

    Label5 = makeLabel(QStringLiteral("Datenbank:"), Frame2, "Label5", 120, 2640);
    cbDatenbank = new QComboBox(Frame2);
    cbDatenbank->setObjectName(QStringLiteral("cbDatenbank"));
    cbDatenbank->setEditable(true);
    cbDatenbank->setInsertPolicy(QComboBox::NoInsert);
    cbDatenbank->setGeometry(tw(1080), tw(2580), tw(2865), tw(315));

    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(tw(1680), tw(3180), tw(1215), tw(315));
    cmdCancel->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(tw(2940), tw(3180), tw(1215), tw(315));
    cmdOK->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &frmDatenbankWaehlen_SQLServer::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Opening: the designed choice is Windows authentication; its handling empties
    // and disables the login, and the refresh only empties the list (no server yet).
    optVerbindungsart_Click(0);
    txtServername->setText(m_db.ServerName());
    // A stored user name selects SQL Server authentication, and an empty one selects Windows
    // authentication; cmdOK_Click stores an empty name for Windows authentication, so each opening
    // shows the choice that was saved.
    if (!m_db.UserName().isEmpty()) {
        optVerbindungsart[1]->setChecked(true);
        optVerbindungsart_Click(1);     // refresh stops: the login is still empty
        txtLogin->setText(m_db.UserName());
        txtPasswort->setText(m_db.Passwort());
    } else {
        // Already selected: no click, so the server is not contacted.
        optVerbindungsart[0]->setChecked(true);
        txtLogin->clear();
        txtPasswort->clear();
    }
    // Set only after the refreshes above, because every refresh empties the edit text of
    // cbDatenbank.
    cbDatenbank->setEditText(m_db.Datenbank());

    // Leaving a connection field refreshes the list, whether or not its text changed.
    txtServername->installEventFilter(this);
    txtLogin->installEventFilter(this);
    txtPasswort->installEventFilter(this);
}

// Never consumes an event itself: after a possible refresh, every event goes on to
// QDialog::eventFilter, so the fields still get their focus events.
bool frmDatenbankWaehlen_SQLServer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut
        && (watched == txtServername || watched == txtLogin || watched == txtPasswort)) {
        // Only a move to another control counts, not another window or a popup
        // taking the focus for a moment.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            RefreshDatenbankListe();
    }
    return QDialog::eventFilter(watched, event);
}

// Index 1 is the SQL Server authentication button; Windows authentication is whatever is left.
bool frmDatenbankWaehlen_SQLServer::sqlAuthentifizierung() const
{
    return optVerbindungsart[1]->isChecked();
}

// Index 0 clears, disables and greys the login fields, while index 1 enables them and keeps their
// text. Both cases end in a refresh.
void frmDatenbankWaehlen_SQLServer::optVerbindungsart_Click(int index)
{
    const bool sqlAuth = index == 1;
    if (!sqlAuth) {
        txtLogin->clear();
        txtPasswort->clear();
    }
    txtLogin->setEnabled(sqlAuth);
    txtPasswort->setEnabled(sqlAuth);
    lblLogin->setEnabled(sqlAuth);
    lblPassword->setEnabled(sqlAuth);
    // Inactive fields take the dialog's background, active ones the normal field colour.
    const QColor base = sqlAuth ? cbDatenbank->palette().color(QPalette::Active, QPalette::Base)
                                : palette().color(QPalette::Window);
    // The colour is set for the current state and for the disabled group, so a disabled field also
    // shows the chosen background.
    for (QLineEdit *e : {txtLogin, txtPasswort}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::Disabled, QPalette::Base, base);
        e->setPalette(p);
    }
    RefreshDatenbankListe();
}

// The server is contacted only when a server name is present and, under SQL Server authentication,
// a login too. With server "srv", SQL Server authentication and an empty login, the list is
// emptied and nothing is read.
void frmDatenbankWaehlen_SQLServer::RefreshDatenbankListe()
{
    // Read before clear(), which also drops the current text.
    const QString gemerkt = cbDatenbank->currentText();
    cbDatenbank->clear();
    cbDatenbank->setEditText(QString());

    if (txtServername->text().isEmpty())
        return;
    if (sqlAuthentifizierung() && txtLogin->text().isEmpty())
        return;

    // Each of the two branches below restores the cursor exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);   // repaint only: no click on "&Ok" while the list is empty

    bool ok = false;
    // Passed on unchanged; LeseDatenbanken replaces a value of 0 or less with 5 seconds.
    const int timeout = m_db.LoginTimeoutSeconds();
    const QStringList namen = g_leser
        ? g_leser(txtServername->text(), sqlAuthentifizierung(), txtLogin->text(), txtPasswort->text(), timeout, &ok)
        : LeseDatenbanken(txtServername->text(), sqlAuthentifizierung(), txtLogin->text(),
                          txtPasswort->text(), timeout, &ok);

    if (ok) {
        for (const QString &name : namen) {
            cbDatenbank->addItem(name);
            // A name equal to the remembered text becomes the current item; if the server lists a
            // name twice, the later entry wins.
            if (name == gemerkt)
                cbDatenbank->setCurrentIndex(cbDatenbank->count() - 1);
        }
        QApplication::restoreOverrideCursor();
        // The remembered text is written back even when the server no longer lists it, so a name
        // typed by hand survives a refresh.
        cbDatenbank->setEditText(gemerkt);
    } else {
        // A failed refresh reports nothing; the list and its text stay empty.
        cbDatenbank->clear();
        cbDatenbank->setEditText(QString());
        QApplication::restoreOverrideCursor();
    }
}

// Returns the previous reader so that a test can put it back; passing an empty function brings
// back the real reader.
frmDatenbankWaehlen_SQLServer::DatenbankLeser frmDatenbankWaehlen_SQLServer::SetDatenbankLeser(DatenbankLeser leser)
{
    DatenbankLeser old = std::move(g_leser);
    g_leser = std::move(leser);
    return old;
}

// Builds the string through clsData::OdbcConnectString with an empty database name, then removes
// each occurrence of the exact text "DATABASE={};"; any other form of that entry is left in place.
QString frmDatenbankWaehlen_SQLServer::ListenConnectString(const QString &server, bool sqlAuth,
                                                           const QString &login, const QString &password)
{
    // The same driver, port and quoting as the program's own connection, but no
    // database named: the list comes from the login's default database.
    clsData values;
    values.setServerName(server);
    // Under Windows authentication no user or password is passed, even if the fields still hold
    // text.
    values.setUserName(sqlAuth ? login : QString());
    values.setPasswort(sqlAuth ? password : QString());
    values.setDatenbank(QString());
    QString cs = values.OdbcConnectString();
    cs.remove(QStringLiteral("DATABASE={};"));
    return cs;
}

QStringList frmDatenbankWaehlen_SQLServer::LeseDatenbanken(const QString &server, bool sqlAuth,
                                                           const QString &login, const QString &password,
                                                           int loginTimeout, bool *ok)
{
    *ok = false;
    QStringList namen;
    // A fresh UUID for each call keeps the name unique in Qt's global connection list, so no other
    // connection is reused or replaced.
    const QString connName = QStringLiteral("qd_sp_databases_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // The connection and the query live in this inner block, so no handle to the connection
        // exists any more when removeDatabase runs below.
        QSqlDatabase con = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connName);
        con.setDatabaseName(ListenConnectString(server, sqlAuth, login, password));
        // Without a login time-out an unanswering server would block for good.
        con.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(loginTimeout > 0 ? loginTimeout : 5));
        // A failed open leaves *ok false and the list empty.
        if (con.open()) {
            QSqlQuery q(con);
            q.setForwardOnly(true);
            if (q.exec(QStringLiteral("exec sp_databases"))) {
                // The column is looked up by name; a result without DATABASE_NAME counts as a
                // failure even though the query ran.
                const int col = q.record().indexOf(QStringLiteral("DATABASE_NAME"));
                if (col >= 0) {
                    while (q.next())
                        namen << q.value(col).toString();
                    *ok = true;
                }
            }
            // The result set is released before the connection closes.
            q.finish();
            con.close();
        }
    }
    // Runs on every path, including a failed open.
    QSqlDatabase::removeDatabase(connName);
    return *ok ? namen : QStringList();
}

// Checks the server, the login (under SQL Server authentication only) and the database in that
// order, and stops at the first empty one. Text of spaces alone counts as empty: SQL Server
// authentication with login "  " asks for a user name and stores nothing.
void frmDatenbankWaehlen_SQLServer::cmdOK_Click()
{
    auto info = [this](const QString &text) {
        modMeldungen::MsgBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::NoButton, this);
    };
    if (txtServername->text().trimmed().isEmpty()) {
        info(QStringLiteral("Bitte geben Sie einen Servernamen ein."));
        return;
    }
    if (sqlAuthentifizierung() && txtLogin->text().trimmed().isEmpty()) {
        info(QStringLiteral("Bitte geben Sie einen Benutzernamen ein."));
        return;
    }
    // The combo box's text is what counts, so a name typed by hand that the server did not list is
    // accepted.
    if (cbDatenbank->currentText().trimmed().isEmpty()) {
        info(QStringLiteral("Bitte wählen SIe die Datenank."));
        return;
    }

    // The choice is for the next start only: the running program keeps the
    // database it works with until it ends, so the values go to settings.ini
    // through a database object of their own.
    clsData naechsterStart;
    naechsterStart.setDatenbankArt(2);
    naechsterStart.setServerName(txtServername->text());
    // Windows authentication stores an empty user and password, and the constructor reads that
    // back as Windows authentication.
    if (sqlAuthentifizierung()) {
        naechsterStart.setUserName(txtLogin->text());
        naechsterStart.setPasswort(txtPasswort->text());
    } else {
        naechsterStart.setUserName(QString());
        naechsterStart.setPasswort(QString());
    }
    naechsterStart.setDatenbank(cbDatenbank->currentText());
    // If IniFehler holds text, it is shown as it is; otherwise the fixed password message is shown
    // with PasswortFehler appended.
    if (!naechsterStart.SaveDBConfig()) {
        // The dialog stays open; nothing was stored.
        const QString text = !naechsterStart.IniFehler().isEmpty()
            ? naechsterStart.IniFehler()
            : QStringLiteral("Das Kennwort kann auf diesem Rechner nicht geschützt gespeichert werden. "
                             "Die Einstellungen wurden nicht gespeichert.\n\n")
                + naechsterStart.PasswortFehler();
        modMeldungen::MsgBox(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    info(QStringLiteral("Bitte starten Sie das Programm neu, um mit der neuen Datenbank zu arbeiten"));
    // The restart notice above is shown before the program ends here.
    modMeldungen::ProgrammBeenden();
    accept();   // only reached when a test's end handler returned
}
