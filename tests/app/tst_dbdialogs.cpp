// Database selection dialogs: the Access file check and what a confirmation
// stores, the SQL Server checks, authentication handling and database list, and
// the list's silent failure against a server that is not there.

#include "Dateiauswahl.h"
#include "clsData.h"
#include "frmDatenbankWaehlen_Access.h"
#include "frmDatenbankWaehlen_SQLServer.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QTreeView>

#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The exact information text that both dialogs show when a choice is accepted; the tests compare
// against it character for character.
const QString kRestart = QStringLiteral("Bitte starten Sie das Programm neu, um mit der neuen Datenbank zu arbeiten");
// The warning the Access dialog shows for a name that is missing, for an empty field and for a
// folder.
const QString kNotFound = QStringLiteral("Die gewählte Datenbankdatei konnte nicht gefunden werden.");

// A loopback port on which nobody listens.
int freeLoopbackPort()
{
    // Binding to port 0 on loopback lets the system pick an unused port, and getsockname reads
    // that port back. Closing the socket leaves the port with no listener, so a connection to it
    // is refused at once rather than waiting.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    // sin_port holds the port in network byte order, so ntohs turns it into the plain number used
    // in the server field.
    const int port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// A scheduling database as the dialog looks for it (the table Mitarbeiter), or
// another application's SQLite file.
bool sqliteDatei(const QString &pfad, bool planung)
{
    // sqlite3_open creates the file when it does not exist, and the create statement gives it a
    // real schema. With planung the file gets the table Mitarbeiter, which the dialog looks for.
    // Without it the file gets only Kunden, which is valid SQLite but belongs to another
    // application.
    sqlite3 *h = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(pfad).constData(), &h) == SQLITE_OK
        && sqlite3_exec(h, planung ? "create table Mitarbeiter (MitarbeiterID int, Nachname text)"
                                   : "create table Kunden (KundenID int, Name text)",
                        nullptr, nullptr, nullptr)
            == SQLITE_OK;
    // The handle is closed on every path, so no open connection is left on the file while the
    // dialog reads it.
    sqlite3_close(h);
    return ok;
}

// Reads a whole file so its contents before and after the dialog can be compared. A file that
// cannot be opened yields a marker instead of empty bytes.
QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nicht lesbar>");
}

// Sends a synthetic focus-out straight to the widget, so the dialog's reaction to leaving the
// field runs at once. The window need not be shown and focus need not really move.
void leave(QWidget *w)
{
    QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &ev);
}
} // namespace

class tst_dbdialogs : public QObject {
    Q_OBJECT
private:
    // A fresh folder for each test function, set as the program folder so the INI file and bare
    // database names resolve inside it. Deleting it in cleanup removes every file a test created.
    QTemporaryDir *m_dir = nullptr;
    // Every message box the handler caught, in order, as the icon cast to int and the text.
    QList<QPair<int, QString>> m_boxes;
    // How many times the program asked to end through the handler installed in init.
    int m_ends = 0;
    // How many times the database reader installed in init was called.
    int m_reads = 0;

    // The INI path follows the program folder, so after init it lies inside m_dir.
    QString ini() const { return modAllgemein::SettingsIniPath(); }
    QString iniWert(const QString &key) const
    {
        return modAllgemein::GetIniWert(ini(), QStringLiteral("Allgemein"), key, QStringLiteral("<none>"));
    }

private slots:
    // QtTest calls init before each test function. The handlers it installs keep real message
    // boxes from blocking and keep the program from ending.
    void init()
    {
        m_dir = new QTemporaryDir;
        modAllgemein::SetProgramFolder(m_dir->path());
        m_boxes.clear();
        m_ends = 0;
        m_reads = 0;
        // Each box is recorded and answered with Ok without being shown.
        modMeldungen::SetMsgBoxHandler([this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons) {
            m_boxes.append({int(icon), text});
            return int(QMessageBox::Ok);
        });
        modMeldungen::SetEndeHandler([this] { ++m_ends; });
        // Called so that each test starts from the same state, whatever an earlier test requested.
        modMeldungen::ResetEndeAngefordert();
        // The reader reports success with three names and no network. The signature's ok pointer
        // is always set to true here.
        frmDatenbankWaehlen_SQLServer::SetDatenbankLeser(
            [this](const QString &, bool, const QString &, const QString &, int, bool *ok) {
                ++m_reads;
                *ok = true;
                return QStringList{QStringLiteral("master"), QStringLiteral("Werkstatt"), QStringLiteral("Archiv")};
            });
    }
    // QtTest calls cleanup after each test function. Clearing the handlers keeps lambdas that
    // capture this from being called after the test. The program folder is reset before its folder
    // is deleted.
    void cleanup()
    {
        frmDatenbankWaehlen_SQLServer::SetDatenbankLeser({});
        frmDatenbankWaehlen_Access::SetFileChooser({});
        modMeldungen::SetMsgBoxHandler({});
        modMeldungen::SetEndeHandler({});
        modAllgemein::SetProgramFolder(QString());
        delete m_dir;
    }

    // ------------------------------------------------------------ Access

    void accessConfirmation_data()
    {
        // The placeholder {dir} is replaced with the temporary folder before use.
        QTest::addColumn<QString>("typed");       // {dir} stands for the program folder
        // An empty string means the choice must be accepted; {file} is replaced with the typed
        // path.
        QTest::addColumn<QString>("refusal");     // the warning; "" accepted
        const QString notADb = QStringLiteral("Die Datei „{file}“ ist keine Datenbank.");
        const QString foreign = QStringLiteral("Die Datenbank „{file}“ ist keine Datenbank der Werkstattplanung: "
                                               "die Tabelle „Mitarbeiter“ fehlt.");
        // A bare name resolves against the program folder, where werkstatt.db is created with the
        // table Mitarbeiter.
        QTest::newRow("bare name in the program folder") << "werkstatt.db" << "";
        QTest::newRow("bare name that is not there") << "fehlt.db" << kNotFound;
        QTest::newRow("empty") << "" << kNotFound;
        // The folder exists but is not a file, so it gets the same warning as a missing name.
        QTest::newRow("a folder") << "{dir}/sub" << kNotFound;
        QTest::newRow("a scheduling database elsewhere") << "{dir}/sub/planung.sqlite" << "";
        QTest::newRow("full path that is not there") << "{dir}/sub/fehlt.db" << kNotFound;
        // What the start-up would refuse is refused here, without a word written to it.
        QTest::newRow("a text file") << "{dir}/sub/notizen.txt" << notADb;
        QTest::newRow("another application's database") << "{dir}/sub/kunden.db" << foreign;
        // A zero-byte file is expected to be refused as a foreign database, not as a non-database.
        QTest::newRow("an empty file") << "{dir}/sub/leer.db" << foreign;
    }
    void accessConfirmation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        // Every row builds the same fixtures: two scheduling databases, one foreign database, a
        // text file and an empty file.
        const QDir dir(m_dir->path());
        dir.mkdir(QStringLiteral("sub"));
        QVERIFY(sqliteDatei(dir.filePath(QStringLiteral("werkstatt.db")), true));
        QVERIFY(sqliteDatei(dir.filePath(QStringLiteral("sub/planung.sqlite")), true));
        QVERIFY(sqliteDatei(dir.filePath(QStringLiteral("sub/kunden.db")), false));
        // Opening for writing creates both files. Only notizen.txt gets text (forty repeated
        // lines), so leer.db stays at zero bytes.
        for (const char *name : {"sub/notizen.txt", "sub/leer.db"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (qstrcmp(name, "sub/notizen.txt") == 0)
                file.write(QByteArray("Ölwechsel bei Kunde 4711 nicht vergessen.\n").repeated(40));
        }
        // The old choice is a bare name. The dialog must show it joined with the program folder.
        modAllgemein::SetIniWert(ini(), QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("alt.db"));
        // {dir} is replaced first, so the {file} in the refusal receives the full path.
        typed.replace(QStringLiteral("{dir}"), m_dir->path());
        refusal.replace(QStringLiteral("{file}"), typed);
        // A snapshot exists only for existing files. Missing paths and the folder get empty bytes,
        // so the comparison after the click is skipped for them, and so is the empty file.
        const QByteArray vorher = QFileInfo(typed).isFile() ? inhalt(typed) : QByteArray();
        // The file list taken before the click shows that checking the file leaves nothing new
        // beside it.
        const QStringList dateien = QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files);

        clsData db;
        db.setDatenbankArt(1);
        frmDatenbankWaehlen_Access dlg(db);
        // The stored bare name "alt.db" appears resolved, as the program folder plus "/alt.db".
        QCOMPARE(dlg.txtDatei->text(), m_dir->path() + QStringLiteral("/alt.db"));
        dlg.txtDatei->setText(typed);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        // Whether the choice is accepted or refused, exactly one box appears.
        QCOMPARE(m_boxes.size(), 1);
        // The running program keeps its database: the choice is for the next start.
        QCOMPARE(db.Datenbank(), m_dir->path() + QStringLiteral("/alt.db"));
        if (refusal.isEmpty()) {
            QCOMPARE(m_boxes.at(0).first, int(QMessageBox::Information));
            QCOMPARE(m_boxes.at(0).second, kRestart);
            QCOMPARE(m_ends, 1);
            // An accepted choice is saved to the INI exactly as typed and asks once for the
            // program to end.
            QCOMPARE(iniWert(QStringLiteral("DBQ")), typed);   // as typed: a bare name stays bare
        } else {
            QCOMPARE(m_boxes.at(0).first, int(QMessageBox::Warning));
            QCOMPARE(m_boxes.at(0).second, refusal);
            QCOMPARE(m_ends, 0);
            // A refused choice leaves the INI on its old value and asks for no end.
            QCOMPARE(iniWert(QStringLiteral("DBQ")), QStringLiteral("alt.db"));
        }
        // The file is read only: byte for byte as it was, nothing beside it.
        if (!vorher.isEmpty())
            QCOMPARE(inhalt(typed), vorher);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files), dateien);
    }

    // The chooser receives the current text as its starting path and a filter containing both
    // *.mdb and *.db. An empty answer counts as cancelled and leaves the field as it was.
    void accessFileChoice()
    {
        clsData db;
        db.setDatenbankArt(1);
        frmDatenbankWaehlen_Access dlg(db);
        dlg.txtDatei->setText(QStringLiteral("/daten/alt.db"));
        QString filter, initial;
        // The answer starts empty, so the first click acts as a cancel; it is set before the
        // second click.
        QString answer;
        frmDatenbankWaehlen_Access::SetFileChooser([&](QWidget *, const QString &f, const QString &i) {
            filter = f;
            initial = i;
            return answer;
        });
        QTest::mouseClick(dlg.cmdGetFile, Qt::LeftButton);     // cancelled
        QCOMPARE(initial, QStringLiteral("/daten/alt.db"));
        QVERIFY(filter.contains(QStringLiteral("*.mdb")));
        QVERIFY(filter.contains(QStringLiteral("*.db")));
        QCOMPARE(dlg.txtDatei->text(), QStringLiteral("/daten/alt.db"));
        answer = QStringLiteral("/daten/neu.sqlite");
        QTest::mouseClick(dlg.cmdGetFile, Qt::LeftButton);
        QCOMPARE(dlg.txtDatei->text(), answer);
    }

    // A message box with a short text leaves room for its title beside a window
    // frame's icon and buttons ("Dienstplan kopiert!" showed only "Q...").
    void kurzeMeldungZeigtTitel()
    {
        // SetMsgBoxHandler returns the handler it replaces. Clearing it makes MsgBox show a real
        // QMessageBox, and the old handler is put back afterwards.
        const modMeldungen::MsgBoxHandler alt = modMeldungen::SetMsgBoxHandler({});
        int breite = 0;
        QString titel;
        // The timer fires every 10 ms inside the modal box's own event loop. It reads the box's
        // width and title and closes the box with Ok; without it MsgBox would never return.
        QTimer schliessen;
        schliessen.setInterval(10);
        connect(&schliessen, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                breite = box->width();
                titel = box->windowTitle();
                box->done(QMessageBox::Ok);
            }
        });
        schliessen.start();
        modMeldungen::MsgBox(QMessageBox::NoIcon, QStringLiteral("Dienstplan kopiert!"));
        modMeldungen::SetMsgBoxHandler(alt);
        // The title is the program's fixed window title, not the message text.
        QCOMPARE(titel, QStringLiteral("Quandro"));
        // A bold application font stands in for the title bar font when measuring the title's
        // width.
        QFont fett = QApplication::font();
        fett.setBold(true);
        // Room for the title and, beside it, a frame's icon and three buttons with their
        // spacing (openbox draws them about 150 pixels wide together).
        QVERIFY2(breite >= QFontMetrics(fett).horizontalAdvance(titel) + 150, qPrintable(QString::number(breite)));
    }

    // The file dialog behind "Durchsuchen": dates in the program's German form,
    // whatever the system's locale, and no column narrower than its contents.
    void dateiauswahlDeutschUndUngekuerzt()
    {
        // A long name and a 300 KiB size give the name and size columns real text to fit.
        const QString datei = QDir(m_dir->path()).filePath(QStringLiteral("werkstatt-mit-langem-namen.db"));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300 * 1024, 'x'));
        // A fixed modification time makes the date column's text known in advance, in the form
        // day.month.year hours:minutes.
        QVERIFY(f.setFileTime(QDateTime(QDate(2025, 3, 5), QTime(14, 30)), QFileDevice::FileModificationTime));
        f.close();
        const std::unique_ptr<QFileDialog> d =
            Dateiauswahl::Dialog(nullptr, QString(), datei, QStringLiteral("Datenbank-Datei (*.db)"),
                                 QFileDialog::AcceptOpen);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // Finds the list view named treeView inside the widget-based file dialog; the test fails
        // here when it is missing.
        auto *liste = d->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(liste);
        QAbstractItemModel *m = liste->model();
        const QModelIndex wurzel = liste->rootIndex();
        // QTRY waits because the file system model fills its rows asynchronously.
        QTRY_COMPARE(m->rowCount(wurzel), 1);
        QCOMPARE(m->index(0, 0, wurzel).data().toString(), QFileInfo(datei).fileName());
        QCOMPARE(m->index(0, 3, wurzel).data().toString(), QStringLiteral("05.03.2025 14:30"));
        // Every text fits its column (the name besides its icon).
        const QFontMetrics fm(liste->font());
        // Checks the first four columns. The name column needs room for the icon plus 12 pixels;
        // the other columns need 6 pixels beside their text.
        for (int s = 0; s < 4; ++s) {
            const QString text = m->index(0, s, wurzel).data().toString();
            const int rand = s == 0 ? liste->iconSize().width() + 12 : 6;
            QTRY_VERIFY2(liste->columnWidth(s) >= fm.horizontalAdvance(text) + rand, qPrintable(text));
        }
    }

    // The same dialog writes sizes in the German form ("604,00 KiB"), whatever the
    // system's locale (the tests run with LC_ALL=C.UTF-8); a folder shows none, and
    // the column is as wide as its texts.
    void dateiauswahlGroessenDeutsch_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // Expected texts: 1023 stays in bytes with a dot grouping the thousands. 604 × 1024 gives
        // "604,00 KiB", and 1536 × 1024 is 1.5 MiB, written "1,50 MiB", with a decimal comma.
        QTest::newRow("leer") << qint64(0) << QStringLiteral("0 Bytes");
        QTest::newRow("ein Byte") << qint64(1) << QStringLiteral("1 Byte");
        QTest::newRow("Bytes") << qint64(100) << QStringLiteral("100 Bytes");
        QTest::newRow("Tausende Bytes") << qint64(1023) << QStringLiteral("1.023 Bytes");
        QTest::newRow("KiB") << qint64(604 * 1024) << QStringLiteral("604,00 KiB");
        QTest::newRow("MiB") << qint64(1536 * 1024) << QStringLiteral("1,50 MiB");
    }

    void dateiauswahlGroessenDeutsch()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        // A folder of its own, so only bericht.pdf and the folder Vormonat are listed.
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        QFile f(ordner.filePath(QStringLiteral("bericht.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize sets the exact byte count of each row without writing any contents.
        QVERIFY(f.resize(bytes));
        f.close();
        QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("Vormonat")));
        const std::unique_ptr<QFileDialog> d = Dateiauswahl::Dialog(
            nullptr, QString(), ordner.path(), QStringLiteral("PDF-Dateien (*.pdf)"), QFileDialog::AcceptSave);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        auto *liste = d->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(liste);
        // Looks the row up by name and returns its size column. Until the row is listed it returns
        // a marker that never matches, so the QTRY checks keep waiting.
        const auto groesse = [liste](const QString &name) {
            const QAbstractItemModel *m = liste->model();
            const QModelIndex wurzel = liste->rootIndex();
            for (int r = 0; r < m->rowCount(wurzel); ++r)
                if (m->index(r, 0, wurzel).data().toString() == name)
                    return m->index(r, 1, wurzel).data().toString();
            return QStringLiteral("<nicht gelistet>");
        };
        QTRY_COMPARE(groesse(QStringLiteral("bericht.pdf")), text);
        // A folder's size cell is expected to be empty.
        QTRY_COMPARE(groesse(QStringLiteral("Vormonat")), QString());
        QTRY_VERIFY2(liste->columnWidth(1) >= QFontMetrics(liste->font()).horizontalAdvance(text) + 6,
                     qPrintable(QString::number(liste->columnWidth(1))));
    }

    // Return in the file field must press the default button OK, not the browse button. The dialog
    // is shown so the key reaches it as in real use.
    void accessEnterConfirms()
    {
        QVERIFY(sqliteDatei(QDir(m_dir->path()).filePath(QStringLiteral("werkstatt.db")), true));
        clsData db;
        db.setDatenbankArt(1);
        frmDatenbankWaehlen_Access dlg(db);
        int browsed = 0;
        // Counts every call to the chooser, to show that Return never opens it.
        frmDatenbankWaehlen_Access::SetFileChooser([&](QWidget *, const QString &, const QString &) {
            ++browsed;
            return QString();
        });
        QVERIFY(dlg.cmdOK->isDefault());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.txtDatei->setText(QStringLiteral("werkstatt.db"));
        dlg.txtDatei->setFocus();
        QTest::keyClick(dlg.txtDatei, Qt::Key_Return);
        QCOMPARE(browsed, 0);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).second, kRestart);
        // The bare name is saved as typed.
        QCOMPARE(iniWert(QStringLiteral("DBQ")), QStringLiteral("werkstatt.db"));
        // The browse button still answers its own key.
        dlg.cmdGetFile->setFocus();
        // Space on the focused browse button clicks it, so the chooser runs exactly once.
        QTest::keyClick(dlg.cmdGetFile, Qt::Key_Space);
        QCOMPARE(browsed, 1);
    }

    // Cancel must reject the dialog and leave the INI, the running database, the boxes and the end
    // requests untouched.
    void cancelChangesNothing()
    {
        modAllgemein::SetIniWert(ini(), QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QStringLiteral("alt.db"));
        clsData db;
        db.setDatenbankArt(1);
        frmDatenbankWaehlen_Access dlg(db);
        dlg.txtDatei->setText(QStringLiteral("anders.db"));
        QTest::mouseClick(dlg.cmdCancel, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(iniWert(QStringLiteral("DBQ")), QStringLiteral("alt.db"));
        QCOMPARE(db.Datenbank(), m_dir->path() + QStringLiteral("/alt.db"));
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(m_ends, 0);
    }

    // ------------------------------------------------------------ SQL Server

    void sqlOpeningDoesNotContactTheServer()
    {
        clsData db;
        db.setServerName(QStringLiteral("srv01"));
        db.setDatenbank(QStringLiteral("Werkstatt"));
        {
            // The inner block destroys this dialog before the second one is built. With a server
            // but no user name, the first option is selected and the login field is disabled.
            frmDatenbankWaehlen_SQLServer dlg(db);
            QVERIFY(dlg.optVerbindungsart[0]->isChecked());
            QVERIFY(!dlg.txtLogin->isEnabled());
            QCOMPARE(dlg.txtServername->text(), QStringLiteral("srv01"));
            QCOMPARE(dlg.cbDatenbank->currentText(), QStringLiteral("Werkstatt"));
            // The database name appears only as edit text; the list stays empty because opening
            // reads no list.
            QCOMPARE(dlg.cbDatenbank->count(), 0);
        }
        db.setUserName(QStringLiteral("sa"));
        db.setPasswort(QStringLiteral("geheim"));
        // A stored user name makes the second option the selected one and fills login and
        // password.
        frmDatenbankWaehlen_SQLServer dlg(db);
        QVERIFY(dlg.optVerbindungsart[1]->isChecked());
        QVERIFY(dlg.txtLogin->isEnabled());
        QCOMPARE(dlg.txtLogin->text(), QStringLiteral("sa"));
        QCOMPARE(dlg.txtPasswort->text(), QStringLiteral("geheim"));
        QCOMPARE(dlg.cbDatenbank->currentText(), QStringLiteral("Werkstatt"));
        // m_reads stays at zero across both constructions, so opening never calls the reader.
        QCOMPARE(m_reads, 0);
    }

    void sqlConfirmation_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("sqlAuth");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("database");
        // Every message, accepted or refused, is expected with the Information icon.
        QTest::addColumn<QString>("message");     // empty: accepted

        QTest::newRow("server of blanks") << "   " << false << "" << "" << "Werkstatt"
                                          << "Bitte geben Sie einen Servernamen ein.";
        QTest::newRow("sql auth without login") << "srv" << true << "  " << "pw" << "Werkstatt"
                                                << "Bitte geben Sie einen Benutzernamen ein.";
        QTest::newRow("no database") << "srv" << false << "" << "" << " "
                                     << "Bitte wählen SIe die Datenank.";
        // The blanks stay in the field and are trimmed only when written to the INI.
        QTest::newRow("windows auth, blanks kept") << " srv " << false << "" << "" << "Werkstatt" << "";
        // A port after a comma in the server field is accepted, and so is an empty password.
        QTest::newRow("sql auth, empty password") << "srv,1433" << true << "sa" << "" << "Werkstatt" << "";
        // The combo box is editable, so a name absent from any list can be confirmed.
        QTest::newRow("database the server does not list") << "srv" << false << "" << "" << "Neu" << "";
    }
    void sqlConfirmation()
    {
        QFETCH(QString, server);
        QFETCH(bool, sqlAuth);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, database);
        QFETCH(QString, message);

        clsData db;
        db.setDatenbankArt(2);
        frmDatenbankWaehlen_SQLServer dlg(db);
        dlg.txtServername->setText(server);
        // The option is clicked before login and password are filled, because selecting the first
        // option empties those fields.
        QTest::mouseClick(dlg.optVerbindungsart[sqlAuth ? 1 : 0], Qt::LeftButton);
        dlg.txtLogin->setText(login);
        dlg.txtPasswort->setText(password);
        dlg.cbDatenbank->setEditText(database);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);

        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).first, int(QMessageBox::Information));
        if (!message.isEmpty()) {
            QCOMPARE(m_boxes.at(0).second, message);
            QCOMPARE(m_ends, 0);
            // The key ServerName is still absent after a refusal, so nothing at all was written.
            QCOMPARE(iniWert(QStringLiteral("ServerName")), QStringLiteral("<none>"));
            return;
        }
        QCOMPARE(m_boxes.at(0).second, kRestart);
        QCOMPARE(m_ends, 1);
        // The running program keeps its database: the choice is for the next start.
        QVERIFY(db.ServerName().isEmpty());
        QVERIFY(db.Datenbank().isEmpty());
        QCOMPARE(iniWert(QStringLiteral("ServerName")), server.trimmed());   // the INI drops surrounding blanks
        QCOMPARE(iniWert(QStringLiteral("Datenbank")), database);
        QCOMPARE(iniWert(QStringLiteral("Username")), sqlAuth ? login : QString());
        // Proves only that the Passwort key was written on every accepted row, even with an empty
        // password or the first option. Its stored form is not compared.
        QVERIFY(!iniWert(QStringLiteral("Passwort")).contains(QStringLiteral("<none>")));
    }

    // Moving back to the first option must clear what was typed for the second one and disable its
    // fields.
    void windowsAuthDiscardsTypedLogin()
    {
        clsData db;
        frmDatenbankWaehlen_SQLServer dlg(db);
        QTest::mouseClick(dlg.optVerbindungsart[1], Qt::LeftButton);
        dlg.txtLogin->setText(QStringLiteral("sa"));
        dlg.txtPasswort->setText(QStringLiteral("pw"));
        QTest::mouseClick(dlg.optVerbindungsart[0], Qt::LeftButton);
        QVERIFY(dlg.txtLogin->text().isEmpty());
        QVERIFY(dlg.txtPasswort->text().isEmpty());
        QVERIFY(!dlg.txtLogin->isEnabled());
        QVERIFY(!dlg.lblPassword->isEnabled());
    }

    // Leaving the server field reads the list once. The typed name is kept and found as entry 1 of
    // the three returned.
    void databaseList()
    {
        clsData db;
        frmDatenbankWaehlen_SQLServer dlg(db);
        dlg.cbDatenbank->setEditText(QStringLiteral("Werkstatt"));
        dlg.txtServername->setText(QStringLiteral("srv"));
        leave(dlg.txtServername);
        QCOMPARE(m_reads, 1);
        QCOMPARE(dlg.cbDatenbank->count(), 3);
        QCOMPARE(dlg.cbDatenbank->itemText(0), QStringLiteral("master"));
        QCOMPARE(dlg.cbDatenbank->currentIndex(), 1);
        QCOMPARE(dlg.cbDatenbank->currentText(), QStringLiteral("Werkstatt"));

        // SQL Server authentication without a login does not ask the server.
        QTest::mouseClick(dlg.optVerbindungsart[1], Qt::LeftButton);
        // With the second option and no login, the list is emptied without calling the reader.
        QCOMPARE(m_reads, 1);
        QCOMPARE(dlg.cbDatenbank->count(), 0);

        // Leaving an empty server field empties the list and a typed name.
        QTest::mouseClick(dlg.optVerbindungsart[0], Qt::LeftButton);
        // The name is typed after the option is set again, so only leaving the empty server field
        // can clear it.
        dlg.cbDatenbank->setEditText(QStringLiteral("Getippt"));
        dlg.txtServername->clear();
        leave(dlg.txtServername);
        QCOMPARE(dlg.cbDatenbank->count(), 0);
        QCOMPARE(dlg.cbDatenbank->currentText(), QString());
    }

    // The server "srv,1433" is split at the comma into SERVER and PORT. Values go in braces. The
    // first option gives Trusted_Connection with no UID, and no DATABASE appears either way.
    void listConnectionString()
    {
        const QString win = frmDatenbankWaehlen_SQLServer::ListenConnectString(QStringLiteral("srv,1433"), false,
                                                                                QStringLiteral("x"), QStringLiteral("y"));
        QVERIFY(win.contains(QStringLiteral("SERVER={srv};")));
        QVERIFY(win.contains(QStringLiteral("PORT={1433};")));
        QVERIFY(win.contains(QStringLiteral("Trusted_Connection=yes;")));
        QVERIFY(!win.contains(QStringLiteral("DATABASE")));
        QVERIFY(!win.contains(QStringLiteral("UID")));
        const QString sql = frmDatenbankWaehlen_SQLServer::ListenConnectString(QStringLiteral("srv"), true,
                                                                                QStringLiteral("sa"), QStringLiteral("p;w}d"));
        // Inside a braced value a closing brace is doubled, so "p;w}d" becomes "{p;w}}d}" and its
        // semicolon stays part of the password.
        QVERIFY(sql.contains(QStringLiteral("UID={sa};PWD={p;w}}d};")));
    }

    void listFailsSilentlyAndFast_data()
    {
        QTest::addColumn<bool>("silentServer");
        QTest::newRow("nobody listens") << false;
        // Takes the connection but never answers: only the login time-out ends the wait.
        QTest::newRow("server never answers") << true;
    }
    void listFailsSilentlyAndFast()
    {
        QFETCH(bool, silentServer);
        // Clearing the reader makes the dialog use its real reader, which connects over the
        // network.
        frmDatenbankWaehlen_SQLServer::SetDatenbankLeser({});   // the real reader
        QTcpServer stumm;
        int port = freeLoopbackPort();
        if (silentServer) {
            QVERIFY(stumm.listen(QHostAddress::LocalHost));
            // With accepting paused, the system still completes connections into the backlog, so
            // the client connects but never receives a reply.
            stumm.pauseAccepting();
            port = stumm.serverPort();
        }
        clsData db;
        // A one-second login time-out must end the wait well inside the four seconds allowed
        // below.
        db.setLoginTimeoutSeconds(1);
        frmDatenbankWaehlen_SQLServer dlg(db);
        dlg.cbDatenbank->setEditText(QStringLiteral("Werkstatt"));
        // The second option with a login is chosen, since without a login the list is emptied
        // without any read.
        QTest::mouseClick(dlg.optVerbindungsart[1], Qt::LeftButton);
        dlg.txtLogin->setText(QStringLiteral("sa"));
        dlg.txtServername->setText(QStringLiteral("127.0.0.1,%1").arg(port));
        QElapsedTimer t;
        t.start();
        // The read happens inside the focus-out handling, so the timer measures the whole attempt.
        leave(dlg.txtServername);
        QVERIFY2(t.elapsed() < 4000, qPrintable(QString::number(t.elapsed())));
        // Failure empties the list and the typed name, shows no box and leaves no override cursor
        // behind.
        QCOMPARE(dlg.cbDatenbank->count(), 0);
        QCOMPARE(dlg.cbDatenbank->currentText(), QString());
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

// QTEST_MAIN creates the application and runs every private slot, calling init and cleanup around
// each one. The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_dbdialogs)
#include "tst_dbdialogs.moc"
