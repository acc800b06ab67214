// Main window: caption, keypad setting, rights gating (a table of rights strings
// against visible menus and buttons, and the first-run administrator), the login
// hand-over to the status bar, single-instance child windows and the terminal's
// centring, the dealer-system hooks, the shell links, "Beenden" and closing.

#include "Objects.h"
#include "Startup.h"
#include "Tablet.h"
#include "clsDMS.h"
#include "clsData.h"
#include "Bilder.h"
#include "Meldungsboxen.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Records every command it is handed and, on an "AppInit" command, shows the main window's
// dealer-system entry; dealerSystemHooks relies on this to see that building frmMain both sends
// the command and acts on it.
class FakeDMS : public clsDMS {
public:
    QString Bezeichnung() const override { return QStringLiteral("Fake"); }
    // The parameter list is stored before anything else, so commands.size() counts every call,
    // whatever its first element. The empty QVariant it returns reads as "no" in
    // clsDMS::AnswerIsTrue (the "empty" row of answerReading).
    QVariant CommandProc(QVariantList &p) override
    {
        commands << p;
        // The first element is compared in upper case, so "AppInit" matches "APPINIT". The entry
        // is shown only while a main window exists; without one nothing is touched.
        if (p.value(0).toString().toUpper() == QLatin1String("APPINIT") && frmMain::Instance())
            frmMain::Instance()->mnuVeltaroSchnittstelle->setVisible(true);
        return QVariant();
    }
    QList<QVariantList> commands;
};

// A child window that counts its closings.
class Kind : public QWidget {
public:
    // The counter belongs to the calling test and must outlive the widget. The fixed 300x200 size
    // lets tests check that the main window keeps a child's own size instead of imposing one.
    explicit Kind(int *closes) : m_closes(closes) { resize(300, 200); }
protected:
    // Each close raises the counter once, and the event is accepted so the close goes through;
    // beendenEndsWithoutClosingWindows tells "Beenden" from closing the frame by this count.
    void closeEvent(QCloseEvent *e) override
    {
        ++*m_closes;
        e->accept();
    }
private:
    int *m_closes;
};

} // namespace

// Receives the URLs the desktop services would open. QDesktopServices::setUrlHandler calls the
// handler by the method name "open", so that method must be a slot.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class tst_frmmain : public QObject {
    Q_OBJECT
private:
    // A fresh directory per test serves as the program folder, so the settings ini and the
    // documentation file land in it. Deleting it in cleanup removes them, and no test sees
    // another's settings.
    QTemporaryDir *m_dir = nullptr;
    // Calls of the end handler set in init; reset there so each test counts from 0.
    int m_ends = 0;

    // Writes into section "Allgemein" of the settings ini in the current program folder. The
    // window reads the value when it is built, so it must be written before frmMain is
    // constructed, as in loadSetsCaptionAndKeypad.
    void setIni(const QString &key, const QString &value)
    {
        modAllgemein::SetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"), key, value);
    }

private slots:
    // The program folder is set first because the ini path depends on it. No user is logged in and
    // every window registration is removed, so each test starts with only the windows it registers
    // itself.
    void init()
    {
        m_dir = new QTemporaryDir;
        modAllgemein::SetProgramFolder(m_dir->path());
        m_ends = 0;
        modMeldungen::SetEndeHandler([this] { ++m_ends; });
        modAllgemein::InstallHandlers();
        modAllgemein::SetAktuellerBenutzer(0, QString(), QString());
        frmMain::UnregisterAllFenster();
    }
    // Undoes init and anything a test leaves behind. Registered factories capture the test's local
    // counters by reference, so they are removed here before those counters go out of scope.
    void cleanup()
    {
        frmMain::UnregisterAllFenster();
        modAllgemein::SetLoginChangedHandler({});
        modMeldungen::SetEndeHandler({});
        // dealerSystemHooks leaves its FakeDMS in ObjDMS; deleting a null pointer does nothing, so
        // other tests pass here too.
        delete ObjDMS;
        ObjDMS = nullptr;
        modAllgemein::SetProgramFolder(QString());
        delete m_dir;
    }

    void caption_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("caption");
        QTest::newRow("file version with revision") << "2.1.0.3" << "Norwik Quandro V2.1.3";
        QTest::newRow("revision 0") << "2.1.0.0" << "Norwik Quandro V2.1";
        QTest::newRow("three parts") << "2.1.3" << "Norwik Quandro V2.1.3";
        QTest::newRow("three parts, revision 0") << "1.0.0" << "Norwik Quandro V1.0";
        QTest::newRow("leading zeros") << "02.01.0.07" << "Norwik Quandro V2.1.7";
    }
    void caption()
    {
        QFETCH(QString, version);
        QFETCH(QString, caption);
        QCOMPARE(frmMain::CaptionFuerVersion(version), caption);
    }

    // The keypad is shown only when the value, read with a decimal comma, rounds to 1: "1,4"
    // rounds down to 1, "1,5" up to 2 and "0,5" to 0. Surrounding blanks are ignored, and text or
    // an empty value means no keypad.
    void tablet_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("1 with blanks") << " 1 " << true;
        QTest::newRow("1,4 rounds to 1") << "1,4" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("1,5 rounds to 2") << "1,5" << false;
        QTest::newRow("0,5 rounds to 0") << "0,5" << false;
        QTest::newRow("text") << "ja" << false;
        QTest::newRow("empty") << "" << false;
    }
    void tablet()
    {
        QFETCH(QString, value);
        QFETCH(bool, shown);
        QCOMPARE(frmMain::TabletAnzeigen(value), shown);
    }

    // Without a dealer system (cleanup leaves ObjDMS null) the dealer-system entry stays hidden.
    void loadSetsCaptionAndKeypad()
    {
        setIni(QStringLiteral("Tablet"), QStringLiteral("1"));
        frmMain w;
        QCOMPARE(w.windowTitle(), frmMain::CaptionFuerVersion(QStringLiteral(QUANDRO_VERSION)));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Norwik Quandro V")));
        QVERIFY(!w.pctMinitastatur->isHidden());
        QVERIFY(w.mnuVeltaroSchnittstelle->isVisible() == false);
        setIni(QStringLiteral("Tablet"), QStringLiteral("0"));
        frmMain w2;
        QVERIFY(w2.pctMinitastatur->isHidden());
    }

    // The application is placed right after the separator action of the "Erfassung" menu.
    // value(sep + 1) yields a null pointer past the end, so a missing entry fails the comparison
    // with an empty text instead of crashing. The program menu's separator stays hidden because no
    // application names that menu.
    void externalApplicationsJoinTheirMenus()
    {
        const QString ini = modAllgemein::SettingsIniPath();
        const QString sec = QStringLiteral("QD_Zusatzanwendungen");
        modAllgemein::SetIniWert(ini, sec, QStringLiteral("Titel_1"), QStringLiteral("Teilebestellung"));
        modAllgemein::SetIniWert(ini, sec, QStringLiteral("ExeFile_1"), QStringLiteral("/opt/teile/teile"));
        modAllgemein::SetIniWert(ini, sec, QStringLiteral("Menu_1"), QStringLiteral("Erfassung"));
        frmMain w;
        const QList<QAction *> items = w.mnuErfassung->actions();
        const int sep = items.indexOf(w.mnuExtAppErfassung0);
        QVERIFY(sep >= 0);
        QVERIFY(w.mnuExtAppErfassung0->isVisible());
        QCOMPARE(items.value(sep + 1) ? items.value(sep + 1)->text() : QString(), QStringLiteral("Teilebestellung"));
        QVERIFY(!w.mnuExtAppProgramm0->isVisible());
    }

    // Each visible string has one character per control, in the order of the column comment.
    // Example: rights "1101" give "00011101", that is evaluations, journal, order info and open
    // bookings, but no settings and no open orders. The allow flag matters only without a user:
    // with id 0 it shows the settings menu, with id 4 it changes nothing.
    void rights_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("rechte");
        QTest::addColumn<bool>("allow");
        // settings, general settings, action order, evaluations, journal, order info, open orders, open bookings
        QTest::addColumn<QString>("visible");

        QTest::newRow("nobody") << 0 << "" << false << "00000000";
        QTest::newRow("first-run administrator") << 0 << "" << true << "10000000";
        QTest::newRow("normal user 1") << 4 << "1" << false << "00001100";
        QTest::newRow("evaluations 11") << 4 << "11" << false << "00011100";
        QTest::newRow("administrator 111") << 1 << "111" << false << "11111111";
        QTest::newRow("foreman 1101") << 2 << "1101" << false << "00011101";
        QTest::newRow("only position 4") << 2 << "0001" << false << "00000001";
        QTest::newRow("empty rights") << 5 << "" << false << "00000000";
        QTest::newRow("True with a user acts as False") << 4 << "1" << true << "00001100";
        QTest::newRow("all ten positions") << 1 << "1111111111" << false << "11111111";
    }
    void rights()
    {
        QFETCH(int, id);
        QFETCH(QString, rechte);
        QFETCH(bool, allow);
        QFETCH(QString, visible);

        // The window is built first and the user then cleared, so the fields below are set
        // directly and only EnableDisableMenus applies them; SetAktuellerBenutzer would also
        // update the existing window itself (see loginUpdatesStatusBarAndMenus).
        frmMain w;
        // Start-up state first: everything that needs a user hidden.
        modAllgemein::ClearAktuellerBenutzer();
        modAllgemein::AktuellerBenutzerID = id;
        modAllgemein::AktuellerBenutzerRechte = rechte;
        w.EnableDisableMenus(allow);

        const QList<bool> actual{
            w.mnuSettings->menuAction()->isVisible(), w.mnuAllgEinstellungen->isVisible(),
            w.mnuAktionsReihenfolge->isVisible(), w.mnuAuswertungen->menuAction()->isVisible(),
            !w.cmdTagesjournal->isHidden(), !w.cmdAuftragsinfo->isHidden(),
            !w.cmdOffeneAuftraege->isHidden(), !w.cmdOffeneBuchungen->isHidden()};
        // Turning the results into a '1'/'0' string makes a failing comparison show which control
        // differs.
        QString got;
        for (bool b : actual)
            got += b ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, visible);
        // Never hidden.
        QVERIFY(w.mnuDatei->menuAction()->isVisible());
        QVERIFY(w.mnuErfassung->menuAction()->isVisible());
        QVERIFY(w.mnuDoku->isVisible());
        // The first-run administrator reaches the employees through the settings menu.
        if (allow && id == 0)
            QVERIFY(w.mnuMitarbeiterVerwalten->isVisible());
        // The user is global state; it is cleared here for the next row, and init clears it again
        // if a comparison stopped the row early.
        modAllgemein::AktuellerBenutzerID = 0;
        modAllgemein::AktuellerBenutzerRechte.clear();
    }

    // SetAktuellerBenutzer alone updates an already built window's status bar and controls, with
    // no call to EnableDisableMenus; clearing the user reverses both.
    void loginUpdatesStatusBarAndMenus()
    {
        frmMain w;
        modAllgemein::SetAktuellerBenutzer(2, QStringLiteral("Hoffmann, Klaus"), QStringLiteral("1101"));
        QCOMPARE(w.StatusBar1Panel1->text(), QStringLiteral("Hoffmann, Klaus"));
        QVERIFY(!w.cmdOffeneBuchungen->isHidden());
        QVERIFY(w.mnuAuswertungen->menuAction()->isVisible());
        modAllgemein::ClearAktuellerBenutzer();
        QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
        QCOMPARE(w.StatusBar1Panel1->text(), QString());
        QVERIFY(w.cmdOffeneBuchungen->isHidden());
        QVERIFY(!w.mnuAuswertungen->menuAction()->isVisible());
    }

    // Commands for windows nobody registered stay disabled but remain in the menu tree with their
    // texts.
    void unbuiltWindowsStayDisabled()
    {
        frmMain w;
        for (QAction *a : {w.mnuAuswertung1, w.mnuTagesjournal, w.mnuFeiertage, w.mnuErfTaetigkeiten, w.mnuDienstplan})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(!w.cmdTagesjournal->isEnabled());
        QVERIFY(w.mnuExit->isEnabled());
        QVERIFY(w.mnuSelectDB->isEnabled());
        QVERIFY(w.mnuDoku->isEnabled());
        // Still in the tree.
        QCOMPARE(w.mnuAuswertung2->text(), QStringLiteral("Soll - Ist Auswertung"));
        QCOMPARE(w.mnuDienstplanallg->title(), QStringLiteral("Dienstplan"));
        QVERIFY(w.mnuDienstplanallg->actions().contains(w.mnuDienstplan));
    }

    // "Kind" windows are brought to the front and run the init callback on every opening;
    // "KindOhneVordergrund" windows are shown without activation. Trace: journal, team, then
    // journal again create 2 windows and run init twice; opening the team again creates nothing
    // and leaves the journal active.
    void childWindowsAreSingleInstances()
    {
        int created = 0, inits = 0, closes = 0;
        frmMain::RegisterFenster(QStringLiteral("frmTagesJournal"),
                                 {[&] { ++created; return new Kind(&closes); }, frmMain::Anzeige::Kind,
                                  [&](QWidget *) { ++inits; }});
        frmMain::RegisterFenster(QStringLiteral("frmTeamMitarbeiter"),
                                 {[&] { ++created; return new Kind(&closes); }, frmMain::Anzeige::KindOhneVordergrund, {}});
        frmMain w;
        QVERIFY(w.mnuTagesjournal->isEnabled());
        QVERIFY(w.cmdTagesjournal->isEnabled());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        w.mnuTagesjournal->trigger();
        QWidget *journal = w.FindFenster(QStringLiteral("frmTagesJournal"));
        QVERIFY(journal);
        QCOMPARE(journal->size(), QSize(300, 200));                    // the window's own size, not a stub
        QVERIFY(w.IsFormLoaded(QStringLiteral("frmTagesJournal")));
        // Window names are compared case-sensitively.
        QVERIFY(!w.IsFormLoaded(QStringLiteral("frmtagesjournal")));

        w.mnuMitarbeiterVerwalten->trigger();
        QWidget *team = w.FindFenster(QStringLiteral("frmTeamMitarbeiter"));
        QVERIFY(team);
        QTest::mouseClick(w.cmdTagesjournal, Qt::LeftButton);
        QCOMPARE(created, 2);
        QCOMPARE(inits, 2);                                             // initialised again on every opening
        QCOMPARE(w.MdiArea()->activeSubWindow()->widget(), journal);   // brought to the front
        w.mnuMitarbeiterVerwalten->trigger();
        QCOMPARE(created, 2);
        QCOMPARE(w.MdiArea()->activeSubWindow()->widget(), journal);   // shown, but not brought to the front

        // Closing the child frees the name; the next opening creates it anew.
        journal->parentWidget()->close();
        QTRY_VERIFY(!w.IsFormLoaded(QStringLiteral("frmTagesJournal")));
        w.mnuTagesjournal->trigger();
        QCOMPARE(created, 3);
    }

    // The dialog accepts itself on the first pass of its event loop, so the modal call returns.
    // The null QPointer afterwards shows the window was deleted, and IsFormLoaded shows it was
    // unregistered.
    void modalWindowIsUnloadedAfterwards()
    {
        QPointer<QDialog> shown;
        frmMain::RegisterFenster(QStringLiteral("frmFeiertage"), {[&] {
            auto *d = new QDialog;
            shown = d;
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        }, frmMain::Anzeige::Modal, {}});
        // A plain window shown modally keeps its own size as well.
        QSize modalSize;
        frmMain::RegisterFenster(QStringLiteral("frmAllgEinstellungen"), {[&] {
            auto *k = new QWidget;
            k->resize(420, 310);
            // A plain widget is wrapped in a frame, so k->window() is closed to end the modal
            // loop; its size is taken before closing, when the frame still holds it.
            QTimer::singleShot(0, k, [&modalSize, k] {
                modalSize = k->size();
                k->window()->close();
            });
            return k;
        }, frmMain::Anzeige::Modal, {}});
        frmMain w;
        w.mnuFeiertage->trigger();
        QVERIFY(shown.isNull());
        QVERIFY(!w.IsFormLoaded(QStringLiteral("frmFeiertage")));
        w.mnuAllgEinstellungen->trigger();
        QCOMPARE(modalSize, QSize(420, 310));
        QVERIFY(!w.IsFormLoaded(QStringLiteral("frmAllgEinstellungen")));
    }

    // Centring is checked within one pixel for integer division: for example, inner width 990 and
    // frame width 311 give 339.5, and 339 or 340 both pass.
    void terminalOpensCentredAndKeepsItsPlace()
    {
        int closes = 0;
        frmMain::RegisterFenster(QStringLiteral("frmDurchgang"),
                                 {[&] { return new Kind(&closes); }, frmMain::Anzeige::Kind, {}});
        frmMain w;
        w.resize(1000, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ShowDurchgang();
        QWidget *t = w.FindFenster(QStringLiteral("frmDurchgang"));
        QVERIFY(t);
        QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(t->parentWidget());
        QVERIFY(sub);
        QCOMPARE(t->size(), QSize(300, 200));
        const QSize inner = w.InnerSize();
        QVERIFY(qAbs(sub->x() - (inner.width() - sub->width()) / 2) <= 1);
        QVERIFY(qAbs(sub->y() - (inner.height() - sub->height()) / 2) <= 1);

        // After the user moves the frame, this command leaves the one terminal frame in place and
        // creates no second subwindow.
        sub->move(5, 7);
        w.mnuErfTaetigkeiten->trigger();
        QCOMPARE(sub->pos(), QPoint(5, 7));
        QCOMPARE(w.MdiArea()->subWindowList().size(), 1);
    }

    // The first window lives in its own scope, so it is gone before ObjDMS is set; its trigger
    // with no dealer system must simply do nothing. The second window sends {"AppInit"} when built
    // and {"MenuClick", "VeltaroSchnittstelle"} on the trigger.
    void dealerSystemHooks()
    {
        {
            frmMain w;   // no dealer system: nothing sent, entry hidden, a click does nothing
            QVERIFY(!w.mnuVeltaroSchnittstelle->isVisible());
            w.mnuVeltaroSchnittstelle->trigger();
        }
        auto *dms = new FakeDMS;
        ObjDMS = dms;
        frmMain w;
        QCOMPARE(dms->commands.size(), 1);
        QCOMPARE(dms->commands.at(0), QVariantList{QStringLiteral("AppInit")});
        QVERIFY(w.mnuVeltaroSchnittstelle->isVisible());
        w.mnuVeltaroSchnittstelle->trigger();
        QCOMPARE(dms->commands.size(), 2);
        QCOMPARE(dms->commands.at(1), (QVariantList{QStringLiteral("MenuClick"), QStringLiteral("VeltaroSchnittstelle")}));
    }

    // true and -1 count as yes; false, 0 and an empty answer as no. The base clsDMS answers empty,
    // so with it every "BeforeSave" question reads as no.
    void answerReading_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("empty") << QVariant() << false;
        QTest::newRow("False") << QVariant(false) << false;
        QTest::newRow("True") << QVariant(true) << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("-1") << QVariant(-1) << true;
    }
    void answerReading()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, goesOn);
        QCOMPARE(clsDMS::AnswerIsTrue(answer), goesOn);
        clsDMS none;
        QVariantList p{QStringLiteral("Durchgang_BeforeSave"), QString(), QString(), QString()};
        QVERIFY(!clsDMS::AnswerIsTrue(none.CommandProc(p)));   // the interface itself answers empty
        QVERIFY(none.Bezeichnung().isEmpty());
    }

    // file and https URLs go to the recorder instead of the desktop. The documentation file must
    // exist in the program folder, otherwise a message is shown and no URL is recorded. The
    // handlers are unset before the comparisons, so none outlives the recorder when a check fails.
    void documentationAndSupportOpenThroughTheDesktop()
    {
        UrlRecorder rec;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &rec, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &rec, "open");
        QFile doku(m_dir->path() + QStringLiteral("/Norwik Quandro.pdf"));
        QVERIFY(doku.open(QIODevice::WriteOnly));
        doku.close();
        frmMain w;
        w.resize(900, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mnuDoku->trigger();
        QTest::mouseClick(w.imgSupport, Qt::LeftButton, {}, QPoint(10, 10));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(rec.urls.size(), 2);
        QCOMPARE(rec.urls.at(0).toLocalFile(), m_dir->path() + QStringLiteral("/Norwik Quandro.pdf"));
        QCOMPARE(rec.urls.at(1), frmMain::SupportAdresse());

        // The support picture keeps its distance from the strip's right edge.
        const int right = w.pctAdminFunktionen->width() - w.imgSupport->geometry().right() - 1;
        QCOMPARE(right, 48);
        w.resize(1200, 600);
        QTRY_COMPARE(w.pctAdminFunktionen->width() - w.imgSupport->geometry().right() - 1, 48);
    }

    // A missing documentation file, or no program to show it or the support
    // page: a German message names what is missing.
    void missingDocumentationOrViewerIsSaid()
    {
        // The recorder collects the message texts and is removed at the end by resetting the
        // message handler. The opener is reached twice, for the viewer and the browser; the
        // missing file is reported before any opening is tried, hence 2 calls and 3 messages in
        // that order.
        QStringList boxen;
        Meldungsboxen::Aufzeichnen(boxen);
        int geoeffnet = 0;
        frmMain::SetOeffner([&](const QUrl &) {
            ++geoeffnet;
            return false;   // nothing on this computer opens it
        });
        frmMain w;
        w.resize(900, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mnuDoku->trigger();                                       // no file
        QFile doku(m_dir->path() + QStringLiteral("/Norwik Quandro.pdf"));
        QVERIFY(doku.open(QIODevice::WriteOnly));
        doku.close();
        w.mnuDoku->trigger();                                       // no viewer
        QTest::mouseClick(w.imgSupport, Qt::LeftButton, {}, QPoint(10, 10));   // no browser
        frmMain::SetOeffner({});
        modMeldungen::SetMsgBoxHandler({});
        QCOMPARE(geoeffnet, 2);
        QCOMPARE(boxen.size(), 3);
        QVERIFY2(boxen.at(0).contains(QStringLiteral("wurde nicht gefunden")) && boxen.at(0).contains("Norwik Quandro.pdf"),
                 qPrintable(boxen.at(0)));
        QVERIFY2(boxen.at(1).contains(QStringLiteral("kein Programm zum Anzeigen von PDF-Dateien")), qPrintable(boxen.at(1)));
        QVERIFY2(boxen.at(2).contains(frmMain::SupportAdresse().toString()), qPrintable(boxen.at(2)));
    }

    // A submenu whose commands are all disabled is disabled too; one command
    // of its own enables it.
    void submenuWithoutCommandsIsDisabled()
    {
        {
            // With no registrations every dienstplan command is disabled, so their submenu is too;
            // the settings menu has enabled commands of its own.
            frmMain w;
            QVERIFY(!w.mnuDienstplanallg->menuAction()->isEnabled());
            QVERIFY(w.mnuSettings->menuAction()->isEnabled());
        }
        // Registering only the factory is enough to enable that command and, with it, its submenu;
        // the roster command, still unregistered, stays disabled.
        frmMain::RegisterFenster(QStringLiteral("frmWochenarbeitszeiten"), {[] { return new QWidget; }});
        frmMain w;
        QVERIFY(w.mnuDienstplanallg->menuAction()->isEnabled());
        QVERIFY(w.mnuWochenZeitenVerwalten->isEnabled());
        QVERIFY(!w.mnuDienstplan->isEnabled());
    }

    // The four toolbar buttons show their texts in one size.
    void toolbarButtonsOneTextSize()
    {
        // Each text is paired with its button size. One pixel size is chosen for all four so that
        // each text fits its button's width less 6 pixels; at 7 pixels a text may overflow.
        const QList<QPair<QString, QSize>> knoepfe = {{"Tagesjournal", QSize(89, 21)}, {"Auftragsinfo", QSize(77, 21)},
                                                      {"offene Buchungen", QSize(117, 21)},
                                                      {"offene Aufträge", QSize(87, 21)}};
        const int px = Bilder::ButtonSchriftPixel(knoepfe);
        QVERIFY(px >= 7);
        QFont f(QApplication::font().family());
        f.setPixelSize(px);
        for (const auto &k : knoepfe)
            QVERIFY2(QFontMetrics(f).horizontalAdvance(k.first) <= k.second.width() - 6 || px == 7, qPrintable(k.first));
        // The same for every button, also for one that would fit a larger text alone.
        QVERIFY(Bilder::ButtonSchriftPixel({knoepfe.at(2)}) >= px);
        frmMain w;
        for (QToolButton *b : {w.cmdTagesjournal, w.cmdAuftragsinfo, w.cmdOffeneBuchungen, w.cmdOffeneAuftraege})
            QCOMPARE(b->iconSize(), b->size());
    }

    void beendenEndsWithoutClosingWindows()
    {
        int closes = 0;
        frmMain::RegisterFenster(QStringLiteral("frmBarcodes"),
                                 {[&] { return new Kind(&closes); }, frmMain::Anzeige::Kind, {}});
        // The window is on the heap so the test can close it and then delete it itself.
        auto *w = new frmMain;
        w->show();
        w->mnuBarcodes->trigger();
        // "Beenden" only calls the end handler, counted in m_ends, and leaves the open child
        // untouched.
        w->mnuExit->trigger();
        QCOMPARE(m_ends, 1);
        QCOMPARE(closes, 0);

        // Closing the frame instead closes the children with their own handling.
        QVERIFY(w->close());
        QCOMPARE(closes, 1);
        delete w;
    }

    void selectDatabaseOpensTheDialogOfTheKind()
    {
        // ObjData points at this local object and is set back to null before the test returns.
        // InstallHandlers then restores the settings dialog handler replaced here; a failing
        // comparison inside the handler returns only from the handler itself.
        clsData db;
        ObjData = &db;
        int calls = 0;
        clsData::SetSettingsDialogHandler([&](clsData &d) {
            QCOMPARE(&d, &db);
            ++calls;
        });
        db.setDatenbankArt(1);
        frmMain w;
        w.mnuSelectDB->trigger();
        QCOMPARE(calls, 1);
        ObjData = nullptr;
        modAllgemein::InstallHandlers();
    }
};

QTEST_MAIN(tst_frmmain)
#include "tst_frmmain.moc"
