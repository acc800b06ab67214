// Start-up: the splash texts in their order, the schema set-up on a bare
// scheduling database, the service objects and change-stamp areas, the main
// window with nobody logged in, the splash pauses (on a test clock), the failed
// connection with both endings of the selection dialog, and the dealer-system kind.

#include "DomainObjects.h"
#include "Fixture.h"
#include "Objects.h"
#include "Startup.h"
#include "clsDMS.h"
#include "ctlBackPic.h"
#include "clsData.h"
#include "frmDatenbankWaehlen_Access.h"
#include "frmDatenbankWaehlen_SQLServer.h"
#include "frmInit.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "modDBUpdates.h"
#include "modMeldungen.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The status texts start-up reports, in the order the tests expect them from the observer and in
// the splash label; "Module werden geladen" comes twice, so comparisons go by position.
// failedConnection compares only the first two, where a failed connection stops start-up.
const QStringList kStatusTexte{
    QStringLiteral("Module werden geladen"), QStringLiteral("Datenbank-Updates werden ausgeführt"),
    QStringLiteral("Module werden geladen"), QStringLiteral("Init Schnittstelle DMSSystem"),
    QStringLiteral("searching Barcodereader"), QStringLiteral("Init Application")};

// Returns a loopback TCP port with nothing listening on it: binding to port 0 lets the kernel pick
// a free port, getsockname reads which one, and closing the socket frees it again, so a later
// connection there is refused.
int freeLoopbackPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Value-initialised, so sin_port is 0, which is what makes bind choose any free port.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    const int port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// Stands in for the dealer-system interface: it records the first argument of every command and
// returns an empty QVariant, so dealerSystemKind can check which commands start-up sends and in
// what order.
class FakeDMS : public clsDMS {
public:
    QVariant CommandProc(QVariantList &p) override
    {
        commands << p.value(0).toString();
        // The name is compared in upper case, so "AppInit" matches; the menu entry is only shown
        // when a main window instance already exists.
        if (p.value(0).toString().toUpper() == QLatin1String("APPINIT") && frmMain::Instance())
            frmMain::Instance()->mnuVeltaroSchnittstelle->setVisible(true);
        return QVariant();
    }
    QStringList commands;
};

// One start-up on a test clock: the clock only moves when start-up waits, or
// when a test lets a step take time.
struct Lauf {
    // Milliseconds since the epoch; a test sets it to the wanted start time before calling
    // optionen.
    qint64 uhr = 0;
    // Every wait start-up requested, in order; the pause tests compare this list.
    QList<qint64> pausen;
    QStringList texte;
    QStringList splashTexte;
    // Stays true only if a splash existed and was visible at every status text.
    bool splashImmerSichtbar = true;
    QHash<QString, qint64> arbeit;   // status text -> milliseconds the following work takes

    // The callbacks capture this, so the Lauf must outlive the Main call that uses them. Waiting
    // advances the test clock instead of sleeping, so the pauses cost no real time.
    modAllgemein::StartOptionen optionen()
    {
        modAllgemein::StartOptionen o;
        o.jetztMs = [this] { return uhr; };
        o.warten = [this](qint64 ms) {
            pausen << ms;
            uhr += ms;
        };
        // For each status text: records it, whether the splash is up and what its label shows at
        // that moment, then advances the clock by that text's work time; with arbeit["searching
        // Barcodereader"] = 700 the clock moves 700 ms before the next step, and texts not in
        // arbeit add 0.
        o.statusBeobachter = [this](const QString &text) {
            texte << text;
            frmInit *s = modAllgemein::Splash();
            splashImmerSichtbar = splashImmerSichtbar && s && s->isVisible();
            splashTexte << (s ? s->lblMsg->text() : QString());
            uhr += arbeit.value(text);
        };
        return o;
    }
};

} // namespace

// Each test gets a fresh temporary program folder in init, and cleanup resets the global program
// objects. Message boxes and the end-of-program call are intercepted, so failed starts can be
// checked without user input and without exiting.
class tst_startup : public QObject {
    Q_OBJECT
private:
    QTemporaryDir *m_dir = nullptr;
    frmMain *m_main = nullptr;
    // Each intercepted message box as (icon, text), in the order shown.
    QList<QPair<int, QString>> m_boxes;
    // How often start-up asked to end the program.
    int m_ends = 0;

    // settings.ini lies in the per-test program folder, so each test reads and writes its own.
    QString ini() const { return QDir(m_dir->path()).filePath(QStringLiteral("settings.ini")); }
    void setIni(const QString &key, const QString &value)
    {
        modAllgemein::SetIniWert(ini(), QStringLiteral("Allgemein"), key, value);
    }
    // Creates a bare scheduling database under the given name in the program folder and points DBQ
    // at that bare name; DBQ is written even when creation fails, with the error sent to the
    // warning output.
    bool bareFixture(const QString &name = QStringLiteral("quandro.db"))
    {
        QString err;
        const bool ok = Fixture::Create(QDir(m_dir->path()).filePath(name), Fixture::Mode::Bare, &err);
        if (!ok)
            qWarning() << err;
        setIni(QStringLiteral("DBQ"), name);
        return ok;
    }
    QStringList boxTexts() const
    {
        QStringList t;
        for (const auto &b : m_boxes)
            t << b.second;
        return t;
    }

    // Runs action on the modal dialog of the given class as soon as it shows.
    void amDialog(const QString &className, std::function<void(QWidget *)> action, QStringList *seen)
    {
        // Polling is needed because Main shows the dialog modally and blocks the test until it
        // closes; the timer keeps firing every 10 ms inside the dialog's own event loop.
        auto *timer = new QTimer(this);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, this, [=] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m)
                return;
            // Only the first modal widget is handled; stopping here keeps the action from running
            // twice.
            timer->stop();
            timer->deleteLater();
            *seen << QString::fromLatin1(m->metaObject()->className());
            // A modal of another class is rejected so start-up cannot hang, and its class name in
            // seen makes the test's comparison fail.
            if (m->inherits(className.toLatin1().constData()))
                action(m);
            else if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
        });
        timer->start();
    }

private slots:
    void init()
    {
        // Start-up uses the program folder as the base for settings.ini and for relative database
        // names.
        m_dir = new QTemporaryDir;
        modAllgemein::SetProgramFolder(m_dir->path());
        m_boxes.clear();
        m_ends = 0;
        // Every message box is answered with Ok and recorded, so no box waits for a click.
        modMeldungen::SetMsgBoxHandler([this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons) {
            m_boxes.append({int(icon), text});
            return int(QMessageBox::Ok);
        });
        // Counts the end request instead of exiting, so the test goes on after a failed start.
        modMeldungen::SetEndeHandler([this] { ++m_ends; });
    }
    void cleanup()
    {
        // The main window is deleted before the program objects are reset, and the login globals
        // and handlers are cleared, so no state reaches the next test; deleting m_dir removes the
        // folder with its database and ini.
        delete m_main;
        m_main = nullptr;
        modAllgemein::ResetProgrammObjekte();
        modAllgemein::AktuellerBenutzerID = 0;
        modAllgemein::AktuellerBenutzerName.clear();
        modAllgemein::AktuellerBenutzerRechte.clear();
        modMeldungen::SetMsgBoxHandler({});
        modMeldungen::SetEndeHandler({});
        modAllgemein::SetProgramFolder(QString());
        delete m_dir;
    }

    void startsOnBareDatabase()
    {
        QVERIFY(bareFixture());
        {
            // A stamp that already exists keeps its value.
            clsData db;
            // A row for area 3 is written before start-up, to check that start-up keeps an
            // existing change stamp instead of overwriting it.
            db.setDatenbankArt(1);
            QVERIFY(db.Execute(QStringLiteral("insert into LastUpdates (B_ID, Datum) values (3, ")
                               + db.GetSQLDatumZeit(QDateTime(QDate(2020, 5, 4), QTime(3, 2, 1))) + QLatin1Char(')')));
        }
        Lauf lauf;
        // Starts 200 ms past a full second on the test clock, so the pauses are computed from a
        // known offset.
        lauf.uhr = QDateTime(QDate(2026, 3, 2), QTime(7, 0, 0, 200)).toMSecsSinceEpoch();
        m_main = modAllgemein::Main(lauf.optionen());
        QVERIFY(m_main);
        QVERIFY2(m_boxes.isEmpty(), qPrintable(boxTexts().join('\n')));

        // The observer saw each text in order, the splash label showed the same text at that
        // moment, and afterwards the splash is gone.
        QCOMPARE(lauf.texte, kStatusTexte);
        QCOMPARE(lauf.splashTexte, kStatusTexte);
        QVERIFY(lauf.splashImmerSichtbar);
        QVERIFY(!modAllgemein::Splash());

        // The schema and the service objects.
        QCOMPARE(modDBUpdates::ReadVersion(), modDBUpdates::CurrentVersion);
        QVERIFY(ObjData->TableExists(QStringLiteral("SettingsQD")));
        QVERIFY(ObjData->TableExists(QStringLiteral("Feiertage")));
        // All service objects exist, while ObjDMS stays null because no DMSArt is set in the ini.
        QVERIFY(ObjDBUpdates && ObjSettings && ObjFeiertage && ObjTeam && ObjMitarbeiter && ObjAusfallgruende
                && ObjAusfallzeiten);
        QVERIFY(!ObjDMS);
        Recordset rs;
        QVERIFY(ObjData->GetQueryRecordset(QStringLiteral("select B_ID, Datum from LastUpdates order by rowid"), rs));
        QList<int> bereiche;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            bereiche << rs.value(QStringLiteral("B_ID")).toInt();
        // Rows in insertion order: the existing area 3 first, then 6, 5, 101, 1, 2 added by
        // start-up; the first row's date still being the one written before start-up shows it was
        // not reset.
        QCOMPARE(bereiche, (QList<int>{3, 6, 5, 101, 1, 2}));
        rs.moveFirst();
        QCOMPARE(rs.value(QStringLiteral("Datum")).toDateTime(), QDateTime(QDate(2020, 5, 4), QTime(3, 2, 1)));

        // The main window, nobody logged in, the start-up's connection given up.
        QVERIFY(m_main->isVisible());
        // With nobody logged in, the status bar is empty and the restricted menus, the day journal
        // button and the dealer-system menu entry are hidden.
        QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
        QCOMPARE(m_main->StatusBar1Panel1->text(), QString());
        QVERIFY(!m_main->mnuSettings->menuAction()->isVisible());
        QVERIFY(!m_main->mnuAuswertungen->menuAction()->isVisible());
        QVERIFY(m_main->cmdTagesjournal->isHidden());
        QVERIFY(!m_main->mnuVeltaroSchnittstelle->isVisible());
        // A paint count above zero shows the background picture was drawn at least once.
        QVERIFY(m_main->ctlBackPic1->PaintCount() > 0);
        // Zero open connections shows start-up gave its database connection up before returning.
        QCOMPARE(ObjData->ConnectCount(), 0);

        // A login later reaches the status bar and the menus through the installed handler.
        modAllgemein::SetAktuellerBenutzer(1, QStringLiteral("Berger, Thomas"), QStringLiteral("111"));
        // The handler puts the name passed to SetAktuellerBenutzer into the status bar and shows
        // the settings menu.
        QCOMPARE(m_main->StatusBar1Panel1->text(), QStringLiteral("Berger, Thomas"));
        QVERIFY(m_main->mnuSettings->menuAction()->isVisible());
    }

    // Each row gives a start time on the test clock, an optional step with its work time, and the
    // waits start-up is expected to request.
    void pauses_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("slowStep");
        QTest::addColumn<int>("slowMs");
        QTest::addColumn<QList<qint64>>("expected");

        const QDate d(2026, 3, 2);
        // 400 ms past a second: the first wait is 600 ms, up to the next full second. At 600 ms
        // past, the next second is only 400 ms away and the wait runs on to the one after, 1400
        // ms.
        QTest::newRow("start rounded down") << QDateTime(d, QTime(7, 0, 0, 400)) << "" << 0
                                            << QList<qint64>{600, 1000, 1000};
        QTest::newRow("start rounded up") << QDateTime(d, QTime(7, 0, 0, 600)) << "" << 0
                                          << QList<qint64>{1400, 1000, 1000};
        // With the dealer-system step taking 2000 ms, the expected list has no first wait and
        // keeps only 600 and 1000.
        QTest::newRow("slow work: no first pause") << QDateTime(d, QTime(7, 0, 0, 400))
                                                   << "Init Schnittstelle DMSSystem" << 2000
                                                   << QList<qint64>{600, 1000};
        // Starting on a full second, the barcode step's 700 ms of work shortens the following wait
        // to 300, so the time from that status text to the next stays 1000 ms.
        QTest::newRow("slow barcode step") << QDateTime(d, QTime(7, 0, 0, 0)) << "searching Barcodereader" << 700
                                           << QList<qint64>{1000, 300, 1000};
        // 300 ms before midnight gives 1300 ms, the same rounding as the 600 ms row, across the
        // day boundary.
        QTest::newRow("shortly before midnight") << QDateTime(d, QTime(23, 59, 59, 700)) << "" << 0
                                                 << QList<qint64>{1300, 1000, 1000};
    }
    void pauses()
    {
        QFETCH(QDateTime, start);
        QFETCH(QString, slowStep);
        QFETCH(int, slowMs);
        QFETCH(QList<qint64>, expected);
        QVERIFY(bareFixture());
        Lauf lauf;
        lauf.uhr = start.toMSecsSinceEpoch();
        if (!slowStep.isEmpty())
            lauf.arbeit.insert(slowStep, slowMs);
        m_main = modAllgemein::Main(lauf.optionen());
        QVERIFY(m_main);
        QCOMPARE(lauf.pausen, expected);
    }

    void realPauses()
    {
        // The one run on the real clock: three pauses of half a second to one and a
        // half seconds each, the last two measured from their status texts.
        QVERIFY(bareFixture());
        // Real time here: shownAt keeps the elapsed milliseconds at each status text, and the
        // bounds leave room for slow machines.
        QElapsedTimer t;
        t.start();
        QHash<QString, qint64> shownAt;
        modAllgemein::StartOptionen o;
        o.statusBeobachter = [&](const QString &text) { shownAt.insert(text, t.elapsed()); };
        m_main = modAllgemein::Main(o);
        const qint64 total = t.elapsed();
        QVERIFY(m_main);
        // From the barcode text to the last text, and from the last text to the end of Main; each
        // interval must hold one pause.
        const qint64 barcode = shownAt.value(QStringLiteral("Init Application")) - shownAt.value(QStringLiteral("searching Barcodereader"));
        const qint64 application = total - shownAt.value(QStringLiteral("Init Application"));
        QVERIFY2(barcode >= 490 && barcode <= 1600, qPrintable(QString::number(barcode)));
        QVERIFY2(application >= 490 && application <= 1700, qPrintable(QString::number(application)));
        QVERIFY2(total >= 1000 && total <= 6000, qPrintable(QString::number(total)));
    }

    void failedConnection_data()
    {
        QTest::addColumn<QStringList>("iniLines");     // key=value in Allgemein; {port} a dead port
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("errorShown");
        QTest::addColumn<QString>("lastMessage");

        // The two closing notes: the plain one after cancelling, the one naming the new database
        // after another file was chosen.
        const QString restart = QStringLiteral("Bitte starten Sie das Programm neu.");
        const QString restartNew = QStringLiteral("Bitte starten Sie das Programm neu, um mit der neuen Datenbank zu arbeiten");
        QTest::newRow("missing file, cancelled") << QStringList{"DBQ=fehlt.db"} << "frmDatenbankWaehlen_Access"
                                                 << false << true << restart;
        QTest::newRow("missing file, another chosen") << QStringList{"DBQ=fehlt.db"} << "frmDatenbankWaehlen_Access"
                                                      << true << true << restartNew;
        // No lines means setIni is never called, so no settings.ini exists; the dialog opens
        // without an error box before it.
        QTest::newRow("no settings.ini") << QStringList{} << "frmDatenbankWaehlen_Access" << false << false << restart;
        // The kind is matched case-sensitively: lower-case sql-server is treated as a file
        // database, and its DBQ is what fails.
        QTest::newRow("sql-server in small letters is the file kind")
            << QStringList{"Datenbankart=sql-server", "ServerName=srv", "DBQ=fehlt.db"} << "frmDatenbankWaehlen_Access"
            << false << true << restart;
        QTest::newRow("SQL-Server without server name") << QStringList{"Datenbankart=SQL-Server", "Datenbank=x"}
                                                        << "frmDatenbankWaehlen_SQLServer" << false << false << restart;
        // {port} becomes a port with no listener, so the server connection is refused instead of
        // timing out.
        QTest::newRow("SQL-Server not reachable")
            << QStringList{"Datenbankart=SQL-Server", "ServerName=127.0.0.1,{port}", "Datenbank=Werkstatt",
                           "Username=sa", "Passwort=pw"}
            << "frmDatenbankWaehlen_SQLServer" << false << true << restart;
    }
    void failedConnection()
    {
        QFETCH(QStringList, iniLines);
        QFETCH(QString, dialog);
        QFETCH(bool, confirm);
        QFETCH(bool, errorShown);
        QFETCH(QString, lastMessage);

        // Computed for every row; only lines holding {port} use it.
        const QString port = QString::number(freeLoopbackPort());
        for (QString line : iniLines) {
            line.replace(QStringLiteral("{port}"), port);
            const int eq = line.indexOf(QLatin1Char('='));
            // Splits at the first '=', so a value may itself contain '='.
            setIni(line.left(eq), line.mid(eq + 1));
        }
        // A scheduling database to choose instead.
        QString err;
        // da.db is the file the confirming row types into the file dialog.
        QVERIFY2(Fixture::Create(QDir(m_dir->path()).filePath(QStringLiteral("da.db")), Fixture::Mode::Bare, &err),
                 qPrintable(err));
        // DBQ before start-up; an empty string when the key or the ini is missing.
        const QString iniBefore = modAllgemein::GetIniWert(ini(), QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QString());

        QStringList seen;
        QString fileText;
        // The Access dialog's file field is recorded, then da.db is entered and confirmed or the
        // dialog is cancelled; the SQL Server dialog is always cancelled.
        amDialog(dialog, [&](QWidget *w) {
            if (auto *a = qobject_cast<frmDatenbankWaehlen_Access *>(w)) {
                fileText = a->txtDatei->text();
                if (confirm) {
                    a->txtDatei->setText(QStringLiteral("da.db"));
                    a->cmdOK->click();
                    return;
                }
                a->cmdCancel->click();
            } else if (auto *s = qobject_cast<frmDatenbankWaehlen_SQLServer *>(w)) {
                s->cmdCancel->click();
            }
        }, &seen);

        Lauf lauf;
        QElapsedTimer t;
        t.start();
        m_main = modAllgemein::Main(lauf.optionen());
        // The whole failed start, dead-port attempt included, must finish within 8 s.
        QVERIFY2(t.elapsed() < 8000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!m_main);
        QCOMPARE(seen, QStringList{dialog});
        QCOMPARE(m_ends, 1);
        QVERIFY(!modAllgemein::Splash());
        QVERIFY(!ObjDBUpdates);
        // Start-up stops after the second status text, before any service object is created.
        QCOMPARE(lauf.texte, kStatusTexte.mid(0, 2));

        QVERIFY(!m_boxes.isEmpty());
        QCOMPARE(m_boxes.last().first, int(QMessageBox::Information));
        QCOMPARE(m_boxes.last().second, lastMessage);
        // Either the connection error followed by the closing note, or only the closing note when
        // no error is shown before the dialog.
        QCOMPARE(m_boxes.size(), errorShown ? 2 : 1);
        if (errorShown) {
            QCOMPARE(m_boxes.first().first, int(QMessageBox::Critical));
            // A database file is refused in German words alone; the server's
            // failure keeps the common message with its number.
            if (dialog == QLatin1String("frmDatenbankWaehlen_Access"))
                QCOMPARE(m_boxes.first().second, QStringLiteral("Die Datenbankdatei „%1/fehlt.db“ wurde nicht gefunden.")
                                                     .arg(m_dir->path()));
            else
                QVERIFY(m_boxes.first().second.startsWith(QStringLiteral("Fehler ")));
        }
        if (dialog == QLatin1String("frmDatenbankWaehlen_Access"))
            QCOMPARE(fileText, iniBefore.isEmpty() ? QString() : m_dir->path() + QLatin1Char('/') + iniBefore);
        const QString iniAfter = modAllgemein::GetIniWert(ini(), QStringLiteral("Allgemein"), QStringLiteral("DBQ"), QString());
        // DBQ changes to da.db only when the dialog was confirmed.
        QCOMPARE(iniAfter, confirm ? QStringLiteral("da.db") : iniBefore);
    }

    // An empty or foreign file (no table Mitarbeiter), or an SQL Server password
    // this account cannot read: one German message naming the cause, then the
    // database dialog, with the splash already closed.
    void unusableDatabase_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("empty file") << "leer" << "frmDatenbankWaehlen_Access" << "die Tabelle „Mitarbeiter“ fehlt";
        QTest::newRow("foreign file") << "fremd" << "frmDatenbankWaehlen_Access" << "die Tabelle „Mitarbeiter“ fehlt";
        QTest::newRow("unreadable password") << "kennwort" << "frmDatenbankWaehlen_SQLServer"
                                             << "Das gespeicherte Kennwort für den SQL Server kann nicht gelesen werden.";
    }
    void unusableDatabase()
    {
        QFETCH(QString, fall);
        QFETCH(QString, dialog);
        QFETCH(QString, meldung);
        // leer.db serves both file cases; the foreign case adds a table to it.
        const QString datei = QDir(m_dir->path()).filePath(QStringLiteral("leer.db"));
        // Saved so the environment can be put back after Main.
        QByteArray alterSchluessel = qgetenv("XDG_CONFIG_HOME");
        QTemporaryDir schluessel;
        if (fall == QLatin1String("kennwort")) {
            // A password sealed with a key of another account: this one has none.
            qputenv("XDG_CONFIG_HOME", schluessel.path().toUtf8());
            setIni(QStringLiteral("Datenbankart"), QStringLiteral("SQL-Server"));
            setIni(QStringLiteral("ServerName"), QStringLiteral("srv"));
            setIni(QStringLiteral("Datenbank"), QStringLiteral("Werkstatt"));
            setIni(QStringLiteral("Username"), QStringLiteral("sa"));
            setIni(QStringLiteral("Passwort"), QStringLiteral("QDENC1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
        } else {
            // An empty file of zero bytes.
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            setIni(QStringLiteral("DBQ"), QStringLiteral("leer.db"));
            if (fall == QLatin1String("fremd")) {
                // Adds an unrelated table, so the file is no longer empty but still has no
                // Mitarbeiter table.
                clsData fremd;
                fremd.setDatenbankArt(1);
                QVERIFY(fremd.Execute(QStringLiteral("create table Rezepte(ID int, Name varchar(50))")));
                fremd.CloseDriverConnection();
            }
        }
        QStringList seen;
        bool splashBeimDialog = true;
        amDialog(dialog, [&](QWidget *w) {
            // Records whether a splash still exists when the dialog appears; the test expects it
            // gone.
            splashBeimDialog = modAllgemein::Splash() != nullptr;
            if (auto *a = qobject_cast<frmDatenbankWaehlen_Access *>(w))
                a->cmdCancel->click();
            else if (auto *q = qobject_cast<frmDatenbankWaehlen_SQLServer *>(w))
                q->cmdCancel->click();
        }, &seen);
        Lauf lauf;
        m_main = modAllgemein::Main(lauf.optionen());
        // Restored right after Main, before any check that could end the test early.
        qputenv("XDG_CONFIG_HOME", alterSchluessel);
        QVERIFY(!m_main);
        QCOMPARE(seen, QStringList{dialog});
        QVERIFY(!splashBeimDialog);
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes.first().first, int(QMessageBox::Warning));
        // The warning must contain the cause and, for files, the full path.
        QVERIFY2(m_boxes.first().second.contains(meldung), qPrintable(m_boxes.first().second));
        if (fall != QLatin1String("kennwort")) {
            QVERIFY2(m_boxes.first().second.contains(datei), qPrintable(m_boxes.first().second));
            // Nothing was set up in the foreign file.
            clsData pruefen;
            pruefen.setDatenbankArt(1);
            // No MitarbeiterQD table in the refused file: start-up set nothing up there.
            QVERIFY(!pruefen.TableExists(QStringLiteral("MitarbeiterQD")));
        } else {
            QVERIFY2(m_boxes.first().second.contains(QStringLiteral("Schlüsseldatei")), qPrintable(m_boxes.first().second));
        }
        QCOMPARE(m_boxes.last().second, QStringLiteral("Bitte starten Sie das Programm neu."));
        QCOMPARE(m_ends, 1);
    }

    // A settings.ini that names no database file (random bytes, a PDF, one without
    // DBQ): a note naming the file read, then the database choice. Without a
    // settings.ini, with a folder of that name, or for SQL Server, the dialog opens
    // at once.
    void settingsOhneDatenbank_data()
    {
        // Either a keyword (zufall, pdf, keine, ordner) or text written to settings.ini as it
        // stands.
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("hinweis");
        QTest::newRow("random bytes") << "zufall" << "frmDatenbankWaehlen_Access" << true;
        QTest::newRow("a PDF") << "pdf" << "frmDatenbankWaehlen_Access" << true;
        QTest::newRow("no DBQ") << "[Allgemein]\nDatenbankart=sql-server\nServerName=srv\n"
                                << "frmDatenbankWaehlen_Access" << true;
        QTest::newRow("empty file") << "" << "frmDatenbankWaehlen_Access" << true;
        QTest::newRow("no settings.ini") << "keine" << "frmDatenbankWaehlen_Access" << false;
        QTest::newRow("a folder named settings.ini") << "ordner" << "frmDatenbankWaehlen_Access" << true;
        QTest::newRow("SQL Server without server") << "[Allgemein]\nDatenbankart=SQL-Server\n"
                                                   << "frmDatenbankWaehlen_SQLServer" << false;
    }
    void settingsOhneDatenbank()
    {
        QFETCH(QString, inhalt);
        QFETCH(QString, dialog);
        QFETCH(bool, hinweis);
        qint64 geschrieben = 0;
        if (inhalt == QLatin1String("ordner")) {
            // A directory in place of the ini file.
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("settings.ini")));
        } else if (inhalt != QLatin1String("keine")) {
            QByteArray bytes = inhalt.toUtf8();
            if (inhalt == QLatin1String("zufall")) {
                // 4096 bytes from a generator seeded with 7, so each run writes the same bytes.
                bytes = QByteArray(4096, Qt::Uninitialized);
                QRandomGenerator zufall(7);
                for (char &c : bytes)
                    c = char(zufall.bounded(256));
            } else if (inhalt == QLatin1String("pdf")) {
                bytes = QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                                          "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
                                          "trailer\n<< /Root 1 0 R >>\n%%EOF\n");
            }
            QFile f(ini());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The written size is kept to check later that start-up left the file unchanged.
            geschrieben = f.write(bytes);
        }
        QStringList seen;
        int boxenVorDemDialog = -1;
        amDialog(dialog, [&](QWidget *w) {
            // The number of boxes shown before the dialog opened; it splits the box list into what
            // came before and after the dialog.
            boxenVorDemDialog = m_boxes.size();
            if (auto *a = qobject_cast<frmDatenbankWaehlen_Access *>(w)) {
                // The Access dialog must open with an empty file field, since no file was named.
                QCOMPARE(a->txtDatei->text(), QString());
                a->cmdCancel->click();
            } else if (auto *q = qobject_cast<frmDatenbankWaehlen_SQLServer *>(w)) {
                q->cmdCancel->click();
            }
        }, &seen);
        Lauf lauf;
        m_main = modAllgemein::Main(lauf.optionen());
        QVERIFY(!m_main);
        QCOMPARE(seen, QStringList{dialog});
        QStringList erwartet;
        if (hinweis)
            erwartet << QStringLiteral("Die Einstellungsdatei „%1“ nennt keine Datenbankdatei.").arg(ini());
        // Before the dialog: the note naming settings.ini when hinweis is set, otherwise nothing.
        QCOMPARE(boxTexts().mid(0, boxenVorDemDialog), erwartet);
        if (hinweis)
            QCOMPARE(m_boxes.first().first, int(QMessageBox::Warning));
        // After the dialog, only the closing note.
        QCOMPARE(boxTexts().mid(boxenVorDemDialog), QStringList{QStringLiteral("Bitte starten Sie das Programm neu.")});
        QCOMPARE(m_ends, 1);
        // The file read is left as it was.
        if (inhalt == QLatin1String("ordner"))
            QVERIFY(QFileInfo(ini()).isDir());
        else if (inhalt == QLatin1String("keine"))
            QVERIFY(!QFileInfo::exists(ini()));
        else
            QCOMPARE(QFileInfo(ini()).size(), geschrieben);
    }

    // A database file the start-up cannot work on is refused with one German
    // message that names the file (no error number, no driver text), then the
    // database choice opens; the file stays as it was.
    void dateiAbgelehnt_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("meldung");   // {file}: the full path
        QTest::newRow("a PDF") << "pdf" << "Die Datei „{file}“ ist keine Datenbank.";
        QTest::newRow("random bytes") << "zufall" << "Die Datei „{file}“ ist keine Datenbank.";
        QTest::newRow("another application's database")
            << "fremd" << "Die Datenbank „{file}“ ist keine Datenbank der Werkstattplanung: die Tabelle „Mitarbeiter“ fehlt.";
        QTest::newRow("not there") << "fehlt" << "Die Datenbankdatei „{file}“ wurde nicht gefunden.";
        QTest::newRow("a folder") << "ordner" << "Die Datenbankdatei „{file}“ wurde nicht gefunden.";
    }
    void dateiAbgelehnt()
    {
        QFETCH(QString, datei);
        QFETCH(QString, meldung);
        // Every row uses quandro.db in the program folder, named by DBQ.
        const QString pfad = QDir(m_dir->path()).filePath(QStringLiteral("quandro.db"));
        setIni(QStringLiteral("DBQ"), QStringLiteral("quandro.db"));
        QByteArray bytes;
        if (datei == QLatin1String("pdf")) {
            // The short PDF text repeated 20 times.
            bytes = QByteArrayLiteral("%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\ntrailer\n"
                                      "<< /Root 1 0 R >>\n%%EOF\n")
                        .repeated(20);
        } else if (datei == QLatin1String("zufall")) {
            // 8192 seeded bytes, the same on every run.
            bytes = QByteArray(8192, Qt::Uninitialized);
            QRandomGenerator zufall(11);
            for (char &c : bytes)
                c = char(zufall.bounded(256));
        } else if (datei == QLatin1String("fremd")) {
            // A real SQLite file with an unrelated table, made directly through the SQLite
            // library, then read back whole so the later check can compare the file byte for byte.
            sqlite3 *h = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(pfad).constData(), &h), SQLITE_OK);
            QCOMPARE(sqlite3_exec(h, "create table Kunden (Nr int, Name varchar(50) collate nocase);"
                                     "insert into Kunden values (1, 'Özdemir'), (2, 'Zander');",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(h);
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
        } else if (datei == QLatin1String("ordner")) {
            // A folder in place of the file; bytes stays empty, so nothing is written and the
            // content check is skipped, as for the missing file.
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("quandro.db")));
        }
        if (!bytes.isEmpty()) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QStringList seen;
        int boxenVorDemDialog = -1;
        amDialog(QStringLiteral("frmDatenbankWaehlen_Access"), [&](QWidget *w) {
            boxenVorDemDialog = m_boxes.size();
            qobject_cast<frmDatenbankWaehlen_Access *>(w)->cmdCancel->click();
        }, &seen);
        Lauf lauf;
        m_main = modAllgemein::Main(lauf.optionen());
        QVERIFY(!m_main);
        QCOMPARE(seen, QStringList{QStringLiteral("frmDatenbankWaehlen_Access")});
        // Only boxes before the dialog are compared: exactly one refusal message, with {file}
        // replaced by the full path.
        QCOMPARE(boxTexts().mid(0, boxenVorDemDialog), QStringList{meldung.replace(QStringLiteral("{file}"), pfad)});
        QCOMPARE(m_ends, 1);
        if (!bytes.isEmpty()) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The refused file still has the bytes it had before start-up.
            QVERIFY(f.readAll() == bytes);
        }
        // No write-ahead log may appear beside it either.
        QVERIFY(!QFileInfo::exists(pfad + QStringLiteral("-wal")));
    }

    // On a database without employee records and a workstation without a first-run
    // administrator password, start-up asks for it once, over the shown main window
    // with the terminal, after the start-up's connection is given up.
    void firstRunPassword_data()
    {
        QTest::addColumn<QString>("adminKennwort");
        QTest::addColumn<bool>("mitarbeiter");
        QTest::addColumn<bool>("gefragt");
        QTest::newRow("no employees, no password") << QString() << false << true;
        QTest::newRow("password set") << "erststart" << false << false;
        QTest::newRow("employees entered") << QString() << true << false;
    }
    void firstRunPassword()
    {
        QFETCH(QString, adminKennwort);
        QFETCH(bool, mitarbeiter);
        QFETCH(bool, gefragt);
        QVERIFY(bareFixture());
        // An empty value leaves AdminKennwort unset.
        if (!adminKennwort.isEmpty())
            setIni(QStringLiteral("AdminKennwort"), adminKennwort);
        if (mitarbeiter) {
            clsData db;
            db.setDatenbankArt(1);
            // CheckDBUpdates works on the global ObjData, so it points at this local connection
            // while the schema is set up and one employee is inserted, and is set back to null
            // before db goes out of scope.
            ObjData = &db;
            QVERIFY(modDBUpdates::CheckDBUpdates());
            QVERIFY(db.InsertRow(QStringLiteral("MitarbeiterQD"), {{"MitarbeiterID", 1}, {"Kennwort", QStringLiteral("1001")},
                                                                  {"Rechte", QStringLiteral("111")}}));
            ObjData = nullptr;
            db.CloseDriverConnection();
        }
        QList<QWidget *> eltern;
        bool bereit = false;
        Lauf lauf;
        auto optionen = lauf.optionen();
        // Replaces the password prompt: it records each parent and, at that moment, whether the
        // splash is gone, the parent is the shown main window, the terminal frmDurchgang is
        // visible and no connection is open.
        optionen.frageAdminKennwort = [&](QWidget *parent) {
            eltern << parent;
            frmMain *hauptfenster = frmMain::Instance();
            const QWidget *terminal = hauptfenster ? hauptfenster->FindFenster(QStringLiteral("frmDurchgang")) : nullptr;
            bereit = !modAllgemein::Splash() && parent == hauptfenster && parent->isVisible() && terminal
                && terminal->isVisible() && ObjData->ConnectCount() == 0;
        };
        m_main = modAllgemein::Main(optionen);
        QVERIFY(m_main);
        QVERIFY2(m_boxes.isEmpty(), qPrintable(boxTexts().join('\n')));
        // Asked exactly once with the main window as parent, or not at all.
        QCOMPARE(eltern, gefragt ? QList<QWidget *>{m_main} : QList<QWidget *>{});
        QCOMPARE(bereit, gefragt);
    }

    void dealerSystemKind_data()
    {
        QTest::addColumn<QString>("dmsArt");
        QTest::addColumn<bool>("created");
        // DMSArt is matched without regard to case; an empty or any other value creates no
        // dealer-system object.
        QTest::newRow("VELTARO") << "VELTARO" << true;
        QTest::newRow("small letters") << "veltaro" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other kind") << "Melvo" << false;
    }
    void dealerSystemKind()
    {
        QFETCH(QString, dmsArt);
        QFETCH(bool, created);
        QVERIFY(bareFixture());
        setIni(QStringLiteral("DMSArt"), dmsArt);
        Lauf lauf;
        modAllgemein::StartOptionen o = lauf.optionen();
        FakeDMS *dms = nullptr;
        // Start-up obtains the object through this factory; dms keeps the pointer so its commands
        // can be read after Main.
        o.erzeugeVeltaro = [&] { return dms = new FakeDMS; };
        m_main = modAllgemein::Main(o);
        QVERIFY(m_main);
        // ObjDMS is set and the menu entry visible only when the object was created; FakeDMS shows
        // the entry when it receives AppInit.
        QCOMPARE(ObjDMS != nullptr, created);
        QCOMPARE(m_main->mnuVeltaroSchnittstelle->isVisible(), created);
        // The main window's hook, then the clocking terminal opening at start-up.
        if (created)
            QCOMPARE(dms->commands, (QStringList{QStringLiteral("AppInit"), QStringLiteral("Durchgang_Load"),
                                                 QStringLiteral("Durchgang_EnableDisable")}));
    }
};

// Creates the application object the widgets need and runs each private slot as a test, with init
// and cleanup around each one.
QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
