// The team and employee window offscreen: opened from the main window's menu, the
// tree and its expansion, former employees in red, the frames and buttons per
// node, a new employee's defaults, a save that moves an employee to another team,
// the masked password, team save and delete, and the flex-time dialog. Saves and
// deletions of a team or employee that another workstation (a second connection
// on the same file) changed or deleted meanwhile: refused with the message,
// nothing written, the window showing the stored state and saving again from it.

#include "AdminTestSupport.h"
#include "Admindaten.h"
#include "Darstellung.h"
#include "EchteMeldungsboxen.h"
#include "FlexzeitKorrektur.h"
#include "ListFill.h"
#include "Startup.h"
#include "TeamMitarbeiterService.h"
#include "frmFlexzeitkonto.h"
#include "frmMain.h"
#include "frmTeamMitarbeiter.h"
#include "modAllgemein.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QStackedWidget>
#include <QKeySequence>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

namespace {

// Returns the column-0 texts of a node's children in tree order; a null node gives an empty list,
// because the loop condition tests node first, so missing teams can be passed in.
QStringList Kinder(QTreeWidgetItem *node)
{
    QStringList l;
    for (int i = 0; node && i < node->childCount(); ++i)
        l << node->child(i)->text(0);
    return l;
}

// The warning shown when the employee save is refused because Roth changed elsewhere; several rows
// of mitarbeiterAnderswo expect it.
const QString MitarbeiterGeaendert = QStringLiteral(
    "Der Mitarbeiter „Roth, Rita“ wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen "
    "wurden nicht gespeichert; angezeigt wird jetzt der gespeicherte Stand.");
// The warning shown when the team chosen for an employee was deleted elsewhere;
// mitarbeiterAnderswo and neuerMitarbeiterInGeloeschtesTeam both expect it.
const QString LackGeloescht = QStringLiteral(
    "Das Team „Lack“ wurde inzwischen an einem anderen Arbeitsplatz gelöscht und kann nicht mehr gewählt werden. "
    "Es wurde nichts gespeichert.");

// The employee as stored, as the employee frame hands it to the save.
MitarbeiterService::Eingabe EingabeVon(clsMitarbeiter &m, const QString &team)
{
    using namespace MitarbeiterService;
    // Every field is converted with the service's own text helpers, so an Eingabe that no one
    // edits describes the stored employee exactly. Hours for days 1 to 7 go into indices 0 to 6.
    Eingabe e;
    e.nachname = m.Nachname();
    e.vorname = m.Vorname();
    e.login = m.Login();
    for (int i = 0; i < 7; ++i)
        e.stunden[i] = StundenText(m.Stunden(i + 1));
    e.von = VonText(m.Von());
    e.bis = BisText(m.Bis());
    e.teamID = m.TeamID();
    e.team = team;
    e.typ = m.Serviceberater();
    e.passwort = m.Passwort();
    e.rechtePosition = RechtePosition(m.RechteQD());
    e.leistungsindex = QString::number(m.Leistungsindex());
    return e;
}

// The other workstation edits employee 8 (Roth) in its own editor and saves.
void RothAnderswo(AndererArbeitsplatz &a, const std::function<void(MitarbeiterService::Eingabe &)> &aendern)
{
    // Roth is loaded on the other connection into g, the loaded state that Speichere compares
    // against; the callback then changes only the field that a test row is about.
    GeladenerDatensatz g;
    QVERIFY(MitarbeiterService::Lade(*a.db, *a.mitarbeiter, 8, g));
    MitarbeiterService::Eingabe e = EingabeVon(*a.mitarbeiter, QStringLiteral("Karosserie"));
    aendern(e);
    // Speichere takes the id by reference; 8 marks an existing employee.
    int id = 8;
    const MitarbeiterService::Ergebnis r = MitarbeiterService::Speichere(*a.mitarbeiter, id, e, g);
    // The other workstation's save must succeed, otherwise the scenario would not be set up; the
    // service's message becomes the failure text.
    QVERIFY2(r.gespeichert, qPrintable(r.meldung.text));
}

// The other workstation edits team 3 (Lackierung) in its own team frame and saves.
void LackierungAnderswo(AndererArbeitsplatz &a, const QString &name, const QString &reserve)
{
    // The same pattern for team 3: load into g on the other connection, then save name and reserve
    // against it.
    GeladenerDatensatz g;
    QVERIFY(TeamService::LadeTeam(*a.db, *a.team, 3, g));
    int id = 3;
    QVERIFY(TeamService::SpeichereTeam(*a.team, id, name, reserve, g).gespeichert);
}

} // namespace

// Each test builds the fixture on a clock, the admin data, a domain environment for
// Admindaten::Heute, a recorder for message boxes, user 2 as the current user and then a fresh
// window. AndererArbeitsplatz objects stand for a second workstation on its own connection to the
// same file.
class tst_frmteammitarbeiter : public QObject {
    Q_OBJECT

    TestClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0))};
    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<DomainUmgebung> dom;
    // Records each message box the window shows; its antwort field sets the answer given to
    // questions.
    std::unique_ptr<MeldungsRekorder> rek;
    std::unique_ptr<frmTeamMitarbeiter> f;

    // Finds a tree node by key: "Root", "T" plus team id, "M" plus employee id, or a placeholder
    // such as "T1_Dummy". It returns null when there is no such node, which the tests use to prove
    // a node has been removed.
    QTreeWidgetItem *knoten(const QString &key) { return ListFill::FindByKey(f->tvTeam, key); }
    // Selecting a node drives the window as a click would; a missing key fails with the key as the
    // message.
    void waehle(const QString &key)
    {
        QTreeWidgetItem *n = knoten(key);
        // A QVERIFY2 in this helper returns only from waehle; the calling test goes on and fails
        // at a later check.
        QVERIFY2(n, qPrintable(key));
        f->tvTeam->setCurrentItem(n);
    }
    // Index of the frame shown: 0 for the root or no selection, 1 for a team, 2 for an employee,
    // as the tests below show.
    int frame() const { return f->stkFrames->currentIndex(); }
    // Everything an employee or team save could write.
    QStringList stammdaten()
    {
        // Every row of the four tables, in a fixed order; comparing a snapshot taken before with
        // one taken after proves that a refused save or delete wrote nothing.
        clsData &db = fx->db();
        return Inhalt(db, QStringLiteral("select * from Mitarbeiter order by MitarbeiterID"))
            + Inhalt(db, QStringLiteral("select * from MitarbeiterZeiten order by MitarbeiterID, Wochentag"))
            + Inhalt(db, QStringLiteral("select * from MitarbeiterQD order by MitarbeiterID"))
            + Inhalt(db, QStringLiteral("select * from Team order by TeamID"));
    }
    // Reads an employee's stored performance index as an integer.
    int leistungsindex(int id)
    {
        return Wert(fx->db(), QStringLiteral("select Leistungsindex from MitarbeiterQD where MitarbeiterID=?"), {id})
            .toInt();
    }
    // The other workstation creates team "Lack"; this window opens afterwards, so its
    // tree and team box offer it.
    int lackAnlegen(AndererArbeitsplatz &a)
    {
        // A new team starts with id 0; SpeichereTeam writes the id it assigns back into lack.
        int lack = 0;
        a.Tut([&] {
            QVERIFY(TeamService::SpeichereTeam(*a.team, lack, QStringLiteral("Lack"), QStringLiteral("0")).gespeichert);
        });
        clock.advance(clsDBUpdates::ReReadSeconds + 1);   // this workstation has seen the new stamp
        // The window made in init is replaced; the new one builds its tree and team box after the
        // new stamp has been read.
        f = std::make_unique<frmTeamMitarbeiter>();
        return lack;
    }

private slots:
    // Runs once for the whole test case, before any window is created.
    void initTestCase() { Darstellung::Einrichten(); }
    void init()
    {
        // The fixture runs on the test clock, so moving the clock decides when this workstation
        // reads change stamps again.
        fx = std::make_unique<FixtureDb>(clockOptions(clock, Fixture::Mode::Bare));
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        QVERIFY(Admindaten::Schreibe(fx->db()));
        // Admindaten::Heute is the domain's today, which decides who counts as current, as leaving
        // today, or as a former employee.
        dom = std::make_unique<DomainUmgebung>(*fx, Admindaten::Heute);
        rek = std::make_unique<MeldungsRekorder>();
        // Sets the logged-in user; flexzeitKorrektur expects this id, 2, as ModUser in the log.
        modAllgemein::SetAktuellerBenutzer(2, QStringLiteral("Hoffmann, Klaus"), QStringLiteral("1101"));
        // The window is created last, so that it reads the user and the domain set up above.
        f = std::make_unique<frmTeamMitarbeiter>();
    }
    void cleanup()
    {
        // The hook is cleared first because its lambda captures locals of a test that has
        // finished.
        frmTeamMitarbeiter::SetFlexzeitDialogHook({});
        f.reset();
        modAllgemein::ClearAktuellerBenutzer();
        rek.reset();
        dom.reset();
        fx.reset();
    }

    void opensFromMenu()
    {
        // The window under test is dropped, and the main window opens its own through the menu
        // once the program's windows are registered.
        f.reset();
        frmMain::UnregisterAllFenster();
        frmMain::RegisterProgramWindows();
        frmMain w;
        QVERIFY(w.mnuMitarbeiterVerwalten->isEnabled());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mnuMitarbeiterVerwalten->trigger();
        // FindFenster locates the window opened by the menu action through its class name.
        auto *fenster = qobject_cast<frmTeamMitarbeiter *>(w.FindFenster(QStringLiteral("frmTeamMitarbeiter")));
        QVERIFY(fenster);
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Team / Mitarbeiter verwalten"));
        // Pictures from the main window's image list.
        QTreeWidgetItem *root = fenster->tvTeam->topLevelItem(0);
        QVERIFY(!root->icon(0).isNull());
        QVERIFY(!root->child(0)->icon(0).isNull());
        QVERIFY(!w.imgList(QStringLiteral("imgGruppe")).isNull());
        // Equal cache keys show that a team node uses the main window's "imgGruppe" picture
        // itself.
        QCOMPARE(root->child(0)->icon(0).cacheKey(), w.imgList(QStringLiteral("imgGruppe")).cacheKey());

        // A screenshot of employee 2's frame is saved only when ARTIFACT_DIR is set.
        const QString pfad = QString::fromLocal8Bit(qgetenv("ARTIFACT_DIR"));
        if (!pfad.isEmpty()) {
            fenster->ShowMitarbeiter(2, 0);
            fenster->stkFrames->setCurrentIndex(2);
            fenster->grab().save(pfad + QStringLiteral("/frmTeamMitarbeiter.png"));
        }
        // Subwindows are closed and windows unregistered, so later tests start without a
        // registered window.
        w.MdiArea()->closeAllSubWindows();
        frmMain::UnregisterAllFenster();
    }

    void loadShowsTeams()
    {
        QTreeWidgetItem *root = f->tvTeam->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Personal"));
        QCOMPARE(ListFill::Key(root), QStringLiteral("Root"));
        QVERIFY(root->isExpanded());
        // The teams are listed by name under an expanded root.
        QCOMPARE(Kinder(root), (QStringList{"Aufbereitung", "Elektrik", "Karosserie", "Lackierung", "Mechanik"}));
        // Each team shows as expandable through its placeholder.
        QTreeWidgetItem *mechanik = knoten(QStringLiteral("T1"));
        // Before it is expanded, a team holds only its placeholder, which gives it an expand arrow
        // without reading its employees.
        QCOMPARE(mechanik->childCount(), 1);
        QCOMPARE(ListFill::Key(mechanik->child(0)), QStringLiteral("T1_Dummy"));
        // At start the window shows frame 0; a new employee cannot be started from the root.
        QCOMPARE(frame(), 0);
        QVERIFY(f->cmdNeuesTeam->isEnabled());
        QVERIFY(!f->cmdNeuerMitarbeiter->isEnabled());
        QVERIFY(rek->meldungen.isEmpty());
    }

    void expandListsEmployees()
    {
        QTreeWidgetItem *mechanik = knoten(QStringLiteral("T1"));
        mechanik->setExpanded(true);
        // Expanding replaces the placeholder with the team's employees, sorted by name; "Ohnevor,
        // " shows an empty first name after the comma.
        QCOMPARE(Kinder(mechanik), (QStringList{"Berger, Thomas", "Hoffmann, Klaus", "Ohnevor, ", "Zeller, Zora"}));
        QCOMPARE(ListFill::Key(mechanik->child(0)), QStringLiteral("M1"));
        // Without the check box, a former employee and a future starter are missing.
        QTreeWidgetItem *karosserie = knoten(QStringLiteral("T2"));
        karosserie->setExpanded(true);
        QCOMPARE(Kinder(karosserie), (QStringList{"Roth, Rita"}));
        knoten(QStringLiteral("T5"))->setExpanded(true);
        // Team 5 has no current employee, so after expansion it has no child at all, not even the
        // placeholder.
        QCOMPARE(knoten(QStringLiteral("T5"))->childCount(), 0);
        // Someone leaving today is still listed.
        knoten(QStringLiteral("T4"))->setExpanded(true);
        QCOMPARE(Kinder(knoten(QStringLiteral("T4"))), (QStringList{"Lang, Hans"}));

        // Every expansion reads again: a new employee of team 2 shows at the next one.
        QVERIFY(fx->db().Execute(QStringLiteral("update Mitarbeiter set TeamID=2 where MitarbeiterID=7")));
        fx->dbUpdates()->SetNewUpdate(2);
        karosserie->setExpanded(false);
        karosserie->setExpanded(true);
        QCOMPARE(Kinder(karosserie), (QStringList{"Roth, Rita", "Zeller, Zora"}));
    }

    void formerEmployeeInRed()
    {
        // The check box click selects the root and adds former employees to the lists.
        f->chkShowDelMitarbeiter->click();
        QCOMPARE(f->tvTeam->currentItem(), f->tvTeam->topLevelItem(0));
        QTreeWidgetItem *karosserie = knoten(QStringLiteral("T2"));
        karosserie->setExpanded(true);
        QCOMPARE(Kinder(karosserie), (QStringList{"Roth, Rita", "Weber, Peter"}));
        // Former employees are drawn in pure red (255, 0, 0), current ones in another colour.
        QCOMPARE(karosserie->child(1)->foreground(0).color(), QColor(255, 0, 0));
        QVERIFY(karosserie->child(0)->foreground(0).color() != QColor(255, 0, 0));
        knoten(QStringLiteral("T5"))->setExpanded(true);
        QCOMPARE(knoten(QStringLiteral("T5"))->child(0)->foreground(0).color(), QColor(255, 0, 0));
    }

    void checkBoxKeepsFrame()
    {
        waehle(QStringLiteral("T2"));
        // With a team selected, the click collapses the tree to the root but keeps the team frame
        // shown.
        QCOMPARE(frame(), 1);
        f->chkShowDelMitarbeiter->click();
        QCOMPARE(frame(), 1);   // the frame stays; the tree collapses to the teams
        QCOMPARE(ListFill::Key(f->tvTeam->currentItem()), QStringLiteral("Root"));
    }

    void nodeClicksSwitchFrames()
    {
        waehle(QStringLiteral("T1"));
        QCOMPARE(frame(), 1);
        QVERIFY(f->cmdNeuesTeam->isEnabled());
        QVERIFY(f->cmdNeuerMitarbeiter->isEnabled());
        // A team node fills frame 1: the title names the team, and its reserve shows as "10".
        QCOMPARE(f->frmFrameSet[1]->title(), QStringLiteral("Team 'Mechanik' bearbeiten"));
        QCOMPARE(f->txtTeamBezeichung->text(), QStringLiteral("Mechanik"));
        QCOMPARE(f->txtZeitreserve->text(), QStringLiteral("10"));

        knoten(QStringLiteral("T1"))->setExpanded(true);
        waehle(QStringLiteral("M2"));
        QCOMPARE(frame(), 2);
        QCOMPARE(f->frmFrameSet[2]->title(), QStringLiteral("Mitarbeiter 'Hoffmann, Klaus' bearbeiten"));
        QCOMPARE(f->txtNachname->text(), QStringLiteral("Hoffmann"));
        QCOMPARE(f->txtVon->text(), QStringLiteral("01.04.2012"));
        QCOMPARE(f->txtBis->text(), QString());
        QCOMPARE(f->cbTeam->currentText(), QStringLiteral("Mechanik"));
        QCOMPARE(f->cbRechteQD->currentText(), QStringLiteral("Werkstattmeister"));
        QCOMPARE(f->txtStunden[0]->text(), QStringLiteral("8"));
        // The balance -1.25 shows with a comma and two decimals on a light red background; a saved
        // employee can get a flex-time correction.
        QCOMPARE(f->txtFlexzeitkonto->text(), QStringLiteral("-1,25"));
        QCOMPARE(f->txtFlexzeitkonto->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
        QVERIFY(f->cmdFlexzeitkonto->isEnabled());
        QVERIFY(f->cmdNeuerMitarbeiter->isEnabled());

        waehle(QStringLiteral("Root"));
        QCOMPARE(frame(), 0);
        QVERIFY(f->cmdNeuesTeam->isEnabled());
        QVERIFY(!f->cmdNeuerMitarbeiter->isEnabled());

        // With no node selected, frame 0 stays, and even a new team cannot be started.
        f->tvTeam->setCurrentItem(nullptr);
        QCOMPARE(frame(), 0);
        QVERIFY(!f->cmdNeuesTeam->isEnabled());
    }

    void passwordMasked()
    {
        QCOMPARE(f->txtPasswort->echoMode(), QLineEdit::Password);
        knoten(QStringLiteral("T1"))->setExpanded(true);
        waehle(QStringLiteral("M1"));
        // The field holds the stored password, while displayText is masked.
        QCOMPARE(f->txtPasswort->text(), QStringLiteral("admin"));   // loaded for the badges
        QVERIFY(f->txtPasswort->displayText() != QStringLiteral("admin"));
        // Name, password and team name are all limited to 50 characters.
        QCOMPARE(f->txtNachname->maxLength(), 50);
        QCOMPARE(f->txtPasswort->maxLength(), 50);
        QCOMPARE(f->txtTeamBezeichung->maxLength(), 50);
    }

    void newEmployeeDefaults()
    {
        // A new employee is started from employee 8's node; the selection moves to that employee's
        // team, T2.
        knoten(QStringLiteral("T2"))->setExpanded(true);
        waehle(QStringLiteral("M8"));
        f->cmdNeuerMitarbeiter->click();
        QCOMPARE(ListFill::Key(f->tvTeam->currentItem()), QStringLiteral("T2"));
        QCOMPARE(frame(), 2);
        QCOMPARE(f->frmFrameSet[2]->title(), QStringLiteral("Neuen Mitarbeiter erstellen"));
        QCOMPARE(f->AktuelleMitarbeiterID(), 0);
        QCOMPARE(f->txtNachname->text(), QString());
        QCOMPARE(f->txtPasswort->text(), QString());
        // Defaults: "normaler User" rights, type "Mechaniker", balance "0", 8 hours Monday to
        // Friday and 0 at the weekend, the selected team, and index 100.
        QCOMPARE(f->cbRechteQD->currentText(), QStringLiteral("normaler User"));
        QCOMPARE(f->cbTyp->currentText(), QStringLiteral("Mechaniker"));
        QCOMPARE(f->txtFlexzeitkonto->text(), QStringLiteral("0"));
        QStringList stunden;
        for (QLineEdit *e : f->txtStunden)
            stunden << e->text();
        QCOMPARE(stunden, (QStringList{"8", "8", "8", "8", "8", "0", "0"}));
        QCOMPARE(f->cbTeam->currentText(), QStringLiteral("Karosserie"));
        QCOMPARE(f->txtLeistungsindex->text(), QStringLiteral("100"));
        // AktuelleMitarbeiterID is 0 until the save, so the flex-time button is off.
        QVERIFY(!f->cmdFlexzeitkonto->isEnabled());   // nothing to correct before the save
    }

    void saveMovesToNewTeam()
    {
        // Both teams are expanded first, so both child lists must be refreshed by the save.
        knoten(QStringLiteral("T1"))->setExpanded(true);
        knoten(QStringLiteral("T2"))->setExpanded(true);
        waehle(QStringLiteral("M7"));
        f->cbTeam->setCurrentIndex(f->cbTeam->findText(QStringLiteral("Karosserie")));
        // "12,6" is accepted as an index and shown after the save as "13".
        f->txtLeistungsindex->setText(QStringLiteral("12,6"));
        f->txtPasswort->setText(QStringLiteral("zora"));   // "DOPPEL" is also Ohnevor's
        f->cmdMitarbeiterSpeichern->click();
        QVERIFY2(rek->meldungen.isEmpty(), qPrintable(rek->texte().join('\n')));
        QVERIFY(!Kinder(knoten(QStringLiteral("T1"))).contains(QStringLiteral("Zeller, Zora")));
        QCOMPARE(Kinder(knoten(QStringLiteral("T2"))), (QStringList{"Roth, Rita", "Zeller, Zora"}));
        QCOMPARE(ListFill::Key(f->tvTeam->currentItem()), QStringLiteral("M7"));
        QCOMPARE(frame(), 2);
        // The window reloads the employee after the save: still on M7 in frame 2, now under
        // Karosserie, stored as team 2.
        QCOMPARE(f->txtLeistungsindex->text(), QStringLiteral("13"));
        QCOMPARE(f->cbTeam->currentText(), QStringLiteral("Karosserie"));
        QCOMPARE(Wert(fx->db(), QStringLiteral("select TeamID from Mitarbeiter where MitarbeiterID=7")).toInt(), 2);
        QVERIFY_NO_MESSAGES(*fx);
    }

    void saveNewEmployee()
    {
        waehle(QStringLiteral("T3"));
        f->cmdNeuerMitarbeiter->click();
        f->txtNachname->setText(QStringLiteral("Kraus"));
        f->txtVorname->setText(QStringLiteral("Karl"));
        f->txtVon->setText(QStringLiteral("01.03.2024"));
        f->txtPasswort->setText(QStringLiteral("ADMIN"));
        // "ADMIN" is already in use in another letter case, so the save is refused.
        f->cmdMitarbeiterSpeichern->click();
        // The password is in use (letter case does not count): nothing written, the frame keeps the input.
        QCOMPARE(rek->meldungen.size(), 1);
        QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Warning);
        QCOMPARE(rek->meldungen.at(0).titel, QStringLiteral("Quandro"));
        // The warning never contains the password, in any letter case.
        QVERIFY(!rek->meldungen.at(0).text.contains(QStringLiteral("ADMIN"), Qt::CaseInsensitive));
        QCOMPARE(f->txtNachname->text(), QStringLiteral("Kraus"));
        // The count of 8 employees proves that the refused save inserted nothing.
        QCOMPARE(Wert(fx->db(), QStringLiteral("select count(*) from Mitarbeiter")).toInt(), 8);

        f->txtPasswort->setText(QStringLiteral("kraus1"));
        // The second save creates employee 9 without a new message, selects M9 and retitles the
        // frame for editing, which enables the flex-time button.
        f->cmdMitarbeiterSpeichern->click();
        QCOMPARE(rek->meldungen.size(), 1);
        QCOMPARE(f->AktuelleMitarbeiterID(), 9);
        QCOMPARE(ListFill::Key(f->tvTeam->currentItem()), QStringLiteral("M9"));
        QCOMPARE(f->frmFrameSet[2]->title(), QStringLiteral("Mitarbeiter 'Kraus, Karl' bearbeiten"));
        QVERIFY(f->cmdFlexzeitkonto->isEnabled());
    }

    void failedSaveKeepsInput()
    {
        // The trigger makes every insert into Mitarbeiter fail, so the save fails in the database
        // itself.
        QVERIFY(fx->db().Execute(QStringLiteral(
            "create trigger nein before insert on Mitarbeiter begin select raise(abort, 'gesperrt'); end")));
        waehle(QStringLiteral("T3"));
        f->cmdNeuerMitarbeiter->click();
        f->txtNachname->setText(QStringLiteral("Kraus"));
        f->txtVorname->setText(QStringLiteral("Karl"));
        f->txtVon->setText(QStringLiteral("01.03.2024"));
        f->cmdMitarbeiterSpeichern->click();
        // Exactly one database message is logged, and the frame is still a new employee (id 0)
        // holding the typed name.
        QCOMPARE(fx->takeMessages().size(), 1);
        QCOMPARE(f->txtNachname->text(), QStringLiteral("Kraus"));
        QCOMPARE(f->frmFrameSet[2]->title(), QStringLiteral("Neuen Mitarbeiter erstellen"));
        QCOMPARE(f->AktuelleMitarbeiterID(), 0);
    }

    void leftEmployeeSavedLeavesEmptyFrame()
    {
        knoten(QStringLiteral("T2"))->setExpanded(true);
        waehle(QStringLiteral("M8"));
        // An end date before today makes Roth a former employee, so he drops out of the tree.
        f->txtBis->setText(QStringLiteral("01.03.2024"));
        f->cmdMitarbeiterSpeichern->click();
        QVERIFY(rek->meldungen.isEmpty());
        QVERIFY(!knoten(QStringLiteral("M8")));
        // With the node gone, the frame falls back to a new employee and keeps the team
        // Karosserie.
        QCOMPARE(f->frmFrameSet[2]->title(), QStringLiteral("Neuen Mitarbeiter erstellen"));
        QCOMPARE(f->cbTeam->currentText(), QStringLiteral("Karosserie"));
    }

    void teamSaveAndDelete()
    {
        f->cmdNeuesTeam->click();
        QCOMPARE(frame(), 1);
        f->txtTeamBezeichung->setText(QStringLiteral("Reifen"));
        // "abc" is refused with an Information box before anything is saved.
        f->txtZeitreserve->setText(QStringLiteral("abc"));
        f->cmdTeamSave->click();
        QCOMPARE(rek->texte(), QStringList{QStringLiteral("Bitte geben Sie eine gültige Zeitreserve ein.")});
        QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Information);
        // "13,5" is accepted, saved as team 6 and shown as "14"; the new team joins the employees'
        // team box.
        f->txtZeitreserve->setText(QStringLiteral("13,5"));
        f->cmdTeamSave->click();
        QCOMPARE(rek->meldungen.size(), 1);
        QCOMPARE(ListFill::Key(f->tvTeam->currentItem()), QStringLiteral("T6"));
        QCOMPARE(f->frmFrameSet[1]->title(), QStringLiteral("Team 'Reifen' bearbeiten"));
        QCOMPARE(f->txtZeitreserve->text(), QStringLiteral("14"));
        QVERIFY(f->cbTeam->findText(QStringLiteral("Reifen")) >= 0);

        // A team with current employees stays.
        waehle(QStringLiteral("T1"));
        // Team 1 still has current employees, so deleting it gives a Warning, and the team stays.
        f->cmdDelete->click();
        QCOMPARE(rek->meldungen.size(), 2);
        QCOMPARE(rek->meldungen.at(1).icon, QMessageBox::Warning);
        QVERIFY(knoten(QStringLiteral("T1")));

        // Asked and confirmed: the new team goes; answered No: it stays.
        waehle(QStringLiteral("T6"));
        // The recorder answers the next question with No, so the team stays; with Yes it goes.
        rek->antwort = QMessageBox::No;
        f->cmdDelete->click();
        QCOMPARE(rek->meldungen.at(2).text, QStringLiteral("Soll das Team wirklich gelöscht werden?"));
        QCOMPARE(rek->meldungen.at(2).icon, QMessageBox::Question);
        QVERIFY(knoten(QStringLiteral("T6")));
        rek->antwort = QMessageBox::Yes;
        f->cmdDelete->click();
        QVERIFY(!knoten(QStringLiteral("T6")));
        QCOMPARE(frame(), 1);
        QCOMPARE(f->frmFrameSet[1]->title(), QStringLiteral("Neues Team erstellen"));
        QCOMPARE(f->cbTeam->findText(QStringLiteral("Reifen")), -1);
        // The team row remains with DelKZ 1, while the tree and the team box drop it.
        QCOMPARE(Wert(fx->db(), QStringLiteral("select DelKZ from Team where TeamID=6")).toInt(), 1);

        // Root or employee selected: nothing happens.
        waehle(QStringLiteral("Root"));
        f->cmdDelete->click();
        // The four boxes so far are the reserve error, the warning for team 1 and the two
        // questions; deleting with the root selected adds none.
        QCOMPARE(rek->meldungen.size(), 4);
    }

    // Employee 8 (Roth, Karosserie) is open at this workstation; the other one
    // changes it meanwhile, then this one saves a new performance index.
    void mitarbeiterAnderswo_data()
    {
        // A balance moved elsewhere does not block the employee save; a change elsewhere to the
        // end date, name, hours, password or rights does, and so does the employee or the chosen
        // team being deleted.
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");   // empty: the save goes through
        QTest::newRow("nichts geändert") << "nichts" << QString();
        QTest::newRow("Flexzeitkonto bewegt") << "flex" << QString();
        QTest::newRow("Austritt gespeichert") << "austritt" << MitarbeiterGeaendert;
        QTest::newRow("Name geändert") << "name" << MitarbeiterGeaendert;
        QTest::newRow("Wochenstunden geändert") << "stunden" << MitarbeiterGeaendert;
        QTest::newRow("Kennwort geändert") << "kennwort" << MitarbeiterGeaendert;
        QTest::newRow("Rechte geändert") << "rechte" << MitarbeiterGeaendert;
        QTest::newRow("Mitarbeiter gelöscht")
            << "geloescht"
            << QStringLiteral("Der Mitarbeiter „Roth, Rita“ wurde inzwischen an einem anderen Arbeitsplatz gelöscht. "
                              "Ihre Änderungen wurden nicht gespeichert.");
        QTest::newRow("gewähltes Team gelöscht") << "team" << LackGeloescht;
    }
    void mitarbeiterAnderswo()
    {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        AndererArbeitsplatz a(fx->newConnection(), Admindaten::Heute);
        // lack stays 0 except in the "team" row; "T0" then never exists, so the tree check further
        // down passes trivially for the other rows.
        const int lack = fall == QLatin1String("team") ? lackAnlegen(a) : 0;
        knoten(QStringLiteral("T2"))->setExpanded(true);
        waehle(QStringLiteral("M8"));
        QCOMPARE(f->txtNachname->text(), QStringLiteral("Roth"));
        QCOMPARE(f->txtBis->text(), QString());
        f->txtLeistungsindex->setText(QStringLiteral("120"));
        // In the "team" row this workstation picks Lack, which the other workstation then deletes.
        if (lack) {
            QVERIFY(f->cbTeam->findText(QStringLiteral("Lack")) >= 0);
            f->cbTeam->setCurrentIndex(f->cbTeam->findText(QStringLiteral("Lack")));
        }

        // The other workstation's change runs inside a.Tut on its own connection.
        a.Tut([&] {
            if (fall == QLatin1String("flex")) {
                // A manual correction, as every clocking moves it too.
                QVERIFY(FlexzeitKorrektur::Speichern(*a.db, *a.stamps, 8, Currency::fromDouble(7.5), 1,
                                                     QDateTime(Admindaten::Heute, QTime(9, 0))));
            } else if (fall == QLatin1String("austritt")) {
                RothAnderswo(a, [](MitarbeiterService::Eingabe &e) { e.bis = QStringLiteral("04.03.2024"); });
            } else if (fall == QLatin1String("name")) {
                RothAnderswo(a, [](MitarbeiterService::Eingabe &e) { e.nachname = QStringLiteral("Roth-Lenz"); });
            } else if (fall == QLatin1String("stunden")) {
                RothAnderswo(a, [](MitarbeiterService::Eingabe &e) { e.stunden[0] = QStringLiteral("6"); });
            } else if (fall == QLatin1String("kennwort")) {
                RothAnderswo(a, [](MitarbeiterService::Eingabe &e) { e.passwort = QStringLiteral("rita"); });
            } else if (fall == QLatin1String("rechte")) {
                RothAnderswo(a, [](MitarbeiterService::Eingabe &e) { e.rechtePosition = 1; });
            } else if (fall == QLatin1String("geloescht")) {
                // The scheduling application removes the employee.
                QVERIFY(a.db->Execute(QStringLiteral("delete from Mitarbeiter where MitarbeiterID=8")));
                QVERIFY(a.stamps->SetNewUpdate(2));
            } else if (fall == QLatin1String("team")) {
                // Allowed: the team has no employees.
                QVERIFY(TeamService::LoescheTeam(*a.team, lack, QStringLiteral("Lack"), a.heute).gespeichert);
            }
        });
        // A QVERIFY inside the lambda returns only from the lambda, so its failure is checked here
        // before the snapshot is taken.
        QVERIFY(!QTest::currentTestFailed());
        // The snapshot is taken after the other workstation's change, so only this window's save
        // could change it afterwards.
        const QStringList vorher = stammdaten();

        f->cmdMitarbeiterSpeichern->click();
        if (meldung.isEmpty()) {
            QVERIFY2(rek->meldungen.isEmpty(), qPrintable(rek->texte().join('\n')));
            // When the save goes through, the typed index 120 is stored.
            QCOMPARE(leistungsindex(8), 120);
            if (fall == QLatin1String("flex"))   // never written by the employee save
                QCOMPARE(Wert(fx->db(), QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=8"))
                             .toDouble(),
                         7.5);
            QVERIFY_NO_MESSAGES(*fx);
            return;
        }
        // A refusal shows exactly one Warning, and the snapshot is unchanged.
        QCOMPARE(rek->texte(), QStringList{meldung});
        QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Warning);
        QCOMPARE(stammdaten(), vorher);   // nothing written

        // The window shows the stored state: teams, tree and the employee.
        QCOMPARE(frame(), 2);
        // After the refusal Lack is gone from both the team box and the tree.
        QCOMPARE(f->cbTeam->findText(QStringLiteral("Lack")), -1);
        QVERIFY(!knoten(QStringLiteral("T") + QString::number(lack)));
        if (fall == QLatin1String("geloescht")) {
            // A deleted employee leaves frame 2 as a new, empty employee, with no M8 node.
            QCOMPARE(f->AktuelleMitarbeiterID(), 0);
            QCOMPARE(f->frmFrameSet[2]->title(), QStringLiteral("Neuen Mitarbeiter erstellen"));
            QVERIFY(!knoten(QStringLiteral("M8")));
            QVERIFY_NO_MESSAGES(*fx);
            return;
        }
        QCOMPARE(f->AktuelleMitarbeiterID(), 8);
        // Otherwise the frame shows employee 8 as stored: the value changed elsewhere, the
        // password only when it was changed there, and the typed index 120 replaced by the stored
        // 100.
        QCOMPARE(f->txtNachname->text(), fall == QLatin1String("name") ? QStringLiteral("Roth-Lenz") : QStringLiteral("Roth"));
        QCOMPARE(f->txtBis->text(), fall == QLatin1String("austritt") ? QStringLiteral("04.03.2024") : QString());
        QCOMPARE(f->txtStunden[0]->text(), fall == QLatin1String("stunden") ? QStringLiteral("6") : QStringLiteral("8"));
        QCOMPARE(f->txtPasswort->text(), fall == QLatin1String("kennwort") ? QStringLiteral("rita") : QString());
        QCOMPARE(f->cbRechteQD->currentText(), fall == QLatin1String("rechte") ? QStringLiteral("Recht für Auswertungen")
                                                                               : QStringLiteral("normaler User"));
        QCOMPARE(f->txtLeistungsindex->text(), QStringLiteral("100"));
        QCOMPARE(f->cbTeam->currentText(), QStringLiteral("Karosserie"));

        // A second save from the same window compares with what it now shows.
        f->txtLeistungsindex->setText(QStringLiteral("130"));
        // The second save goes through with no further box, since it now compares against the
        // state the frame shows.
        f->cmdMitarbeiterSpeichern->click();
        QCOMPARE(rek->meldungen.size(), 1);
        QCOMPARE(leistungsindex(8), 130);
        // The end of employment saved elsewhere stays.
        QCOMPARE(Wert(fx->db(), QStringLiteral("select count(*) from Mitarbeiter where MitarbeiterID=8 and Bis<?"),
                      {QDateTime(Admindaten::Heute, QTime(0, 0))})
                     .toInt(),
                 fall == QLatin1String("austritt") ? 1 : 0);
        QVERIFY_NO_MESSAGES(*fx);
    }

    // Employee 2 (Hoffmann) is open at this workstation and gets the password
    // "ABC"; meanwhile the other workstation gives "abc" to Roth. This
    // workstation's list of employees does not know it yet, so only the check
    // inside the save can see it.
    void kennwortAnderswoVergeben_data()
    {
        // Roth keeps the password elsewhere while he is employed or leaves today, and the refusal
        // names his employment in the line shown. Once he left the day before, the password is
        // free again.
        QTest::addColumn<QString>("rothBis");
        QTest::addColumn<QString>("zeile");   // empty: the save goes through
        QTest::newRow("Roth beschäftigt")
            << QString() << QStringLiteral("Roth, Rita Team: Karosserie - Im Unternehmen seit 01.05.2018");
        QTest::newRow("Roth scheidet heute aus")
            << QStringLiteral("05.03.2024")
            << QStringLiteral("Roth, Rita Team: Karosserie - Im Unternehmen beschäftigt vom 01.05.2018 bis zum 05.03.2024");
        QTest::newRow("Roth gestern ausgeschieden") << QStringLiteral("04.03.2024") << QString();
    }
    void kennwortAnderswoVergeben()
    {
        QFETCH(QString, rothBis);
        QFETCH(QString, zeile);
        // The other connection stands for the second workstation.
        AndererArbeitsplatz a(fx->newConnection(), Admindaten::Heute);
        knoten(QStringLiteral("T1"))->setExpanded(true);
        waehle(QStringLiteral("M2"));
        QCOMPARE(f->txtNachname->text(), QStringLiteral("Hoffmann"));
        // "ABC" differs from Roth's new "abc" only in letter case.
        f->txtPasswort->setText(QStringLiteral("ABC"));

        // The other workstation gives Roth "abc" and the end date of the row, and saves.
        a.Tut([&] {
            RothAnderswo(a, [&](MitarbeiterService::Eingabe &e) {
                e.passwort = QStringLiteral("abc");
                e.bis = rothBis;
            });
        });
        // A QVERIFY inside the lambda returns only from the lambda, so its failure is checked
        // here.
        QVERIFY(!QTest::currentTestFailed());
        // The in-memory check reports no clash, which proves that any refusal must come from the
        // check the save runs on stored data.
        QVERIFY(dom->mitarbeiter->CheckDoublePasswort(2, QStringLiteral("ABC")).isEmpty());   // the list is behind
        const QStringList vorher = stammdaten();

        f->cmdMitarbeiterSpeichern->click();
        const QString kennwort =
            Wert(fx->db(), QStringLiteral("select Kennwort from MitarbeiterQD where MitarbeiterID=2")).toString();
        if (zeile.isEmpty()) {
            QVERIFY2(rek->meldungen.isEmpty(), qPrintable(rek->texte().join('\n')));
            QCOMPARE(kennwort, QStringLiteral("ABC"));
        } else {
            // The refusal text is KennwortMeldung built from Roth's line, shown as a Warning.
            QCOMPARE(rek->texte(), QStringList{MitarbeiterService::KennwortMeldung(zeile)});
            QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Warning);
            QCOMPARE(stammdaten(), vorher);   // nothing written
            // The stored password stays "Meister", while the field keeps the typed "ABC".
            QCOMPARE(kennwort, QStringLiteral("Meister"));
            QCOMPARE(f->txtPasswort->text(), QStringLiteral("ABC"));   // what was typed stays
        }
        QVERIFY_NO_MESSAGES(*fx);
    }

    void neuerMitarbeiterInGeloeschtesTeam()
    {
        AndererArbeitsplatz a(fx->newConnection(), Admindaten::Heute);
        // This workstation sees Lack, because lackAnlegen reopens the window after the other
        // workstation has created it.
        const int lack = lackAnlegen(a);
        waehle(QStringLiteral("T") + QString::number(lack));
        f->cmdNeuerMitarbeiter->click();
        QCOMPARE(f->cbTeam->currentText(), QStringLiteral("Lack"));
        f->txtNachname->setText(QStringLiteral("Kraus"));
        f->txtVorname->setText(QStringLiteral("Karl"));
        f->txtVon->setText(QStringLiteral("01.03.2024"));
        // Lack is deleted elsewhere after the input has been typed; deleting it is allowed because
        // it has no employees.
        a.Tut([&] { QVERIFY(TeamService::LoescheTeam(*a.team, lack, QStringLiteral("Lack"), a.heute).gespeichert); });
        const QStringList vorher = stammdaten();

        f->cmdMitarbeiterSpeichern->click();
        QCOMPARE(rek->texte(), QStringList{LackGeloescht});
        QCOMPARE(stammdaten(), vorher);
        // What was typed stays; the team is no longer offered.
        QCOMPARE(f->txtNachname->text(), QStringLiteral("Kraus"));
        QCOMPARE(f->AktuelleMitarbeiterID(), 0);
        QCOMPARE(f->cbTeam->findText(QStringLiteral("Lack")), -1);
        // After the refusal no team is selected, so the user has to choose one again.
        QCOMPARE(f->cbTeam->currentIndex(), -1);
        QVERIFY(!knoten(QStringLiteral("T") + QString::number(lack)));

        // Once an existing team is chosen, the same input saves as employee 9 in team 2, with no
        // new box.
        f->cbTeam->setCurrentIndex(f->cbTeam->findText(QStringLiteral("Karosserie")));
        f->cmdMitarbeiterSpeichern->click();
        QCOMPARE(rek->meldungen.size(), 1);
        QCOMPARE(f->AktuelleMitarbeiterID(), 9);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select TeamID from Mitarbeiter where MitarbeiterID=9")).toInt(), 2);
        QVERIFY_NO_MESSAGES(*fx);
    }

    // Team 3 (Lackierung) is open at this workstation; the other one changes it
    // meanwhile, then this one saves a new time reserve.
    void teamAnderswo_data()
    {
        // A save elsewhere that leaves name and reserve as they were does not block this one,
        // while a rename, a new reserve or a deletion does.
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");   // empty: the save goes through
        const QString geaendert = QStringLiteral(
            "Das Team „Lackierung“ wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen wurden "
            "nicht gespeichert; angezeigt wird jetzt der gespeicherte Stand.");
        QTest::newRow("nichts geändert") << "nichts" << QString();
        QTest::newRow("unverändert gespeichert") << "gleich" << QString();
        QTest::newRow("umbenannt") << "name" << geaendert;
        QTest::newRow("Zeitreserve geändert") << "reserve" << geaendert;
        QTest::newRow("gelöscht") << "loeschen"
                                  << QStringLiteral("Das Team „Lackierung“ wurde inzwischen an einem anderen "
                                                    "Arbeitsplatz gelöscht. Ihre Änderungen wurden nicht gespeichert.");
    }
    void teamAnderswo()
    {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        // The other connection stands for the second workstation.
        AndererArbeitsplatz a(fx->newConnection(), Admindaten::Heute);
        waehle(QStringLiteral("T3"));
        QCOMPARE(f->txtTeamBezeichung->text(), QStringLiteral("Lackierung"));
        // Reserve 7 is typed before the other workstation acts, so this save starts from the stale
        // state.
        f->txtZeitreserve->setText(QStringLiteral("7"));
        a.Tut([&] {
            if (fall == QLatin1String("gleich"))
                LackierungAnderswo(a, QStringLiteral("Lackierung"), QStringLiteral("0"));
            else if (fall == QLatin1String("name"))
                LackierungAnderswo(a, QStringLiteral("Lack"), QStringLiteral("0"));
            else if (fall == QLatin1String("reserve"))
                LackierungAnderswo(a, QStringLiteral("Lackierung"), QStringLiteral("15"));
            else if (fall == QLatin1String("loeschen"))
                QVERIFY(TeamService::LoescheTeam(*a.team, 3, QStringLiteral("Lackierung"), a.heute).gespeichert);
        });
        // A QVERIFY inside the lambda returns only from the lambda, so its failure is checked
        // here.
        QVERIFY(!QTest::currentTestFailed());
        const QStringList vorher = stammdaten();

        f->cmdTeamSave->click();
        // Reads team 3's stored reserve, so the checks can tell whether the typed value was
        // written.
        const auto reserve = [&] { return Wert(fx->db(), QStringLiteral("select Reserve from Team where TeamID=3")).toInt(); };
        if (meldung.isEmpty()) {
            QVERIFY2(rek->meldungen.isEmpty(), qPrintable(rek->texte().join('\n')));
            // When the save goes through, the typed reserve 7 is stored.
            QCOMPARE(reserve(), 7);
            QVERIFY_NO_MESSAGES(*fx);
            return;
        }
        QCOMPARE(rek->texte(), QStringList{meldung});
        QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Warning);
        // After the refusal nothing is written, and a team deleted elsewhere stays deleted.
        QCOMPARE(stammdaten(), vorher);   // nothing written: a deleted team stays deleted
        QCOMPARE(frame(), 1);
        if (fall == QLatin1String("loeschen")) {
            // A deleted team leaves the tree and the team box, and frame 1 becomes a new team with
            // id 0.
            QVERIFY(!knoten(QStringLiteral("T3")));
            QCOMPARE(f->cbTeam->findText(QStringLiteral("Lackierung")), -1);
            QCOMPARE(f->frmFrameSet[1]->title(), QStringLiteral("Neues Team erstellen"));
            QCOMPARE(f->AktuelleTeamID(), 0);
            QVERIFY_NO_MESSAGES(*fx);
            return;
        }
        // The team as stored now, in the frame and the tree.
        const QString name = fall == QLatin1String("name") ? QStringLiteral("Lack") : QStringLiteral("Lackierung");
        QCOMPARE(f->AktuelleTeamID(), 3);
        QCOMPARE(ListFill::Key(f->tvTeam->currentItem()), QStringLiteral("T3"));
        QCOMPARE(knoten(QStringLiteral("T3"))->text(0), name);
        QCOMPARE(f->cbTeam->findText(name) >= 0, true);
        QCOMPARE(f->txtTeamBezeichung->text(), name);
        QCOMPARE(f->txtZeitreserve->text(), fall == QLatin1String("reserve") ? QStringLiteral("15") : QStringLiteral("0"));

        // A second save from the same window compares with what it now shows.
        f->txtZeitreserve->setText(QStringLiteral("8"));
        // The second save passes against the state shown and keeps the stored name.
        f->cmdTeamSave->click();
        QCOMPARE(rek->meldungen.size(), 1);
        QCOMPARE(reserve(), 8);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select Bez from Team where TeamID=3")).toString(), name);
        QVERIFY_NO_MESSAGES(*fx);
    }

    // This workstation's copy of the teams still lags another workstation's rename
    // (its change stamps are read again only every few seconds): the team frame
    // shows the team as stored all the same, and saving it keeps the new name.
    void teamFrameZeigtGespeichertenStand()
    {
        AndererArbeitsplatz a(fx->newConnection(), Admindaten::Heute);
        // GetTeam fills the cached copy before the rename elsewhere, and that copy then lags
        // behind.
        QVERIFY(ObjTeam->GetTeam(3));   // the copy holds "Lackierung"
        a.Tut([&] { LackierungAnderswo(a, QStringLiteral("Lack"), QStringLiteral("4")); });
        // A QVERIFY inside the lambda returns only from the lambda, so its failure is checked
        // here.
        QVERIFY(!QTest::currentTestFailed());
        waehle(QStringLiteral("T3"));
        // The frame shows the stored "Lack" and 4 rather than the cached values.
        QCOMPARE(f->txtTeamBezeichung->text(), QStringLiteral("Lack"));
        QCOMPARE(f->txtZeitreserve->text(), QStringLiteral("4"));
        f->txtZeitreserve->setText(QStringLiteral("9"));
        f->cmdTeamSave->click();
        QVERIFY2(rek->meldungen.isEmpty(), qPrintable(rek->texte().join('\n')));
        // Saving from the frame keeps "Lack" and stores the new reserve, 9.
        QCOMPARE(Wert(fx->db(), QStringLiteral("select Bez from Team where TeamID=3")).toString(), QStringLiteral("Lack"));
        QCOMPARE(Wert(fx->db(), QStringLiteral("select Reserve from Team where TeamID=3")).toInt(), 9);
        QVERIFY_NO_MESSAGES(*fx);
    }

    // A name typed with "&" stands in the frame's title as typed: the "&" shown,
    // no letter underlined, no shortcut key made of it.
    void namenMitUndZeichen_data()
    {
        // Each row changes a name through SQL, then selects the node and checks the title of the
        // given frame, which is 1 for the team and 2 for the employee.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("knoten");
        QTest::addColumn<int>("rahmen");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Team") << "update Team set Bez='Karosserie & Lack' where TeamID=3" << "T3" << 1
                              << "Team 'Karosserie & Lack' bearbeiten";
        QTest::newRow("Mitarbeiter") << "update Mitarbeiter set Nachname='Zeller & Sohn' where MitarbeiterID=7" << "M7" << 2
                                     << "Mitarbeiter 'Zeller & Sohn, Zora' bearbeiten";
    }
    void namenMitUndZeichen()
    {
        QFETCH(QString, sql);
        QFETCH(QString, knoten);
        QFETCH(int, rahmen);
        QFETCH(QString, titel);
        QVERIFY(fx->db().Execute(sql));
        // Both caches are reloaded and the window is rebuilt, so the SQL change appears in it.
        ObjTeam->Neuladen();
        ObjMitarbeiter->Neuladen();
        f = std::make_unique<frmTeamMitarbeiter>();
        // Team 1 is expanded so that employee 7's node exists; this-> is needed because the
        // fetched knoten hides the member.
        this->knoten(QStringLiteral("T1"))->setExpanded(true);
        waehle(knoten);
        const QString gesetzt = f->frmFrameSet[rahmen]->title();
        // The title holds "&&" where the name has "&"; undoing that doubling must give the typed
        // name.
        QCOMPARE(QString(gesetzt).replace(QStringLiteral("&&"), QStringLiteral("&")), titel);
        // QKeySequence::mnemonic finds no shortcut in the title as set.
        QVERIFY2(QKeySequence::mnemonic(gesetzt).isEmpty(), qPrintable(gesetzt));
        QVERIFY_NO_MESSAGES(*fx);
    }

    // Team 3 (Lackierung, no employees) is selected at this workstation, which has
    // read the employees before; the other one changes it meanwhile, then this one
    // deletes it: with the team frame showing it (compared as the frame loaded it),
    // or after "neues Team" (the team highlighted in the tree goes, compared by the
    // name the tree shows, which the question names).
    void teamLoeschenAnderswo_data()
    {
        // The question comes first, then any refusal message; the team stays after a rename, a
        // reserve change or a new employee.
        QTest::addColumn<bool>("neuesTeam");   // the frame shows "Neues Team erstellen"
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");   // after the question; empty: deleted
        QTest::addColumn<QString>("bez");       // the name stored afterwards
        const QString geaendert = QStringLiteral("Das Team „Lackierung“ wurde inzwischen an einem anderen "
                                                 "Arbeitsplatz geändert. Es wurde nichts gelöscht; angezeigt wird "
                                                 "jetzt der gespeicherte Stand.");
        const QString schonGeloescht =
            QStringLiteral("Das Team „Lackierung“ wurde bereits an einem anderen Arbeitsplatz gelöscht.");
        QTest::newRow("nichts geändert") << false << "nichts" << QString() << "Lackierung";
        QTest::newRow("umbenannt") << false << "name" << geaendert << "Lack";
        QTest::newRow("Zeitreserve geändert") << false << "reserve" << geaendert << "Lackierung";
        QTest::newRow("Mitarbeiter hinzugekommen") << false << "mitarbeiter" << TeamService::MeldungTeamNichtLoeschbar
                                                   << "Lackierung";
        QTest::newRow("schon gelöscht") << false << "loeschen" << schonGeloescht << "Lackierung";
        QTest::newRow("neues Team, nichts geändert") << true << "nichts" << QString() << "Lackierung";
        QTest::newRow("neues Team, umbenannt") << true << "name" << geaendert << "Lack";
        QTest::newRow("neues Team, schon gelöscht") << true << "loeschen" << schonGeloescht << "Lackierung";
    }
    void teamLoeschenAnderswo()
    {
        QFETCH(bool, neuesTeam);
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        QFETCH(QString, bez);
        // The other connection stands for the second workstation.
        AndererArbeitsplatz a(fx->newConnection(), Admindaten::Heute);
        // Team 2 is expanded, so this workstation has read the employees before Roth is moved.
        knoten(QStringLiteral("T2"))->setExpanded(true);
        waehle(QStringLiteral("T3"));
        QCOMPARE(f->txtTeamBezeichung->text(), QStringLiteral("Lackierung"));
        // After "neues Team" the frame is blank, but team 3 stays highlighted, so the delete acts
        // on the tree node and its shown name.
        if (neuesTeam) {
            f->cmdNeuesTeam->click();
            QCOMPARE(f->frmFrameSet[1]->title(), QStringLiteral("Neues Team erstellen"));
            QCOMPARE(ListFill::Key(f->tvTeam->currentItem()), QStringLiteral("T3"));
        }
        a.Tut([&] {
            if (fall == QLatin1String("name"))
                LackierungAnderswo(a, QStringLiteral("Lack"), QStringLiteral("0"));
            else if (fall == QLatin1String("reserve"))
                LackierungAnderswo(a, QStringLiteral("Lackierung"), QStringLiteral("15"));
            else if (fall == QLatin1String("mitarbeiter"))
                RothAnderswo(a, [](MitarbeiterService::Eingabe &e) {
                    e.teamID = 3;
                    e.team = QStringLiteral("Lackierung");
                });
            else if (fall == QLatin1String("loeschen"))
                QVERIFY(TeamService::LoescheTeam(*a.team, 3, QStringLiteral("Lackierung"), a.heute).gespeichert);
        });
        // A QVERIFY inside the lambda returns only from the lambda, so its failure is checked
        // here.
        QVERIFY(!QTest::currentTestFailed());
        const QStringList vorher = stammdaten();

        // The recorder's default answer lets the delete go ahead after the question.
        f->cmdDelete->click();
        // The question names the team it deletes where the frame does not show it.
        QStringList erwartet{neuesTeam ? QStringLiteral("Soll das Team „Lackierung“ wirklich gelöscht werden?")
                                       : TeamService::FrageTeamLoeschen};
        if (!meldung.isEmpty())
            erwartet << meldung;
        QCOMPARE(rek->texte(), erwartet);
        // The stored name is the one from the other workstation in the rename rows, and
        // "Lackierung" otherwise.
        QCOMPARE(Wert(fx->db(), QStringLiteral("select Bez from Team where TeamID=3")).toString(), bez);
        const bool bleibt = fall == QLatin1String("mitarbeiter") || fall == QLatin1String("name")
            || fall == QLatin1String("reserve");
        QCOMPARE(knoten(QStringLiteral("T3")) != nullptr, bleibt);
        if (meldung.isEmpty()) {
            // A successful delete sets DelKZ 1 and logs no database message.
            QCOMPARE(Wert(fx->db(), QStringLiteral("select DelKZ from Team where TeamID=3")).toInt(), 1);
            QVERIFY_NO_MESSAGES(*fx);
            return;
        }
        QCOMPARE(rek->meldungen.at(1).icon, QMessageBox::Warning);
        // After a refusal nothing is written; "schon gelöscht" also drops the node, since it is
        // not among the cases that keep the team.
        QCOMPARE(stammdaten(), vorher);   // nothing written
        if (bleibt) {
            // The team stays, shown as stored: in the tree, highlighted, and in the frame.
            QCOMPARE(frame(), 1);
            QCOMPARE(f->AktuelleTeamID(), 3);
            QCOMPARE(ListFill::Key(f->tvTeam->currentItem()), QStringLiteral("T3"));
            QCOMPARE(knoten(QStringLiteral("T3"))->text(0), bez);
            QCOMPARE(f->txtTeamBezeichung->text(), bez);
            QCOMPARE(f->txtZeitreserve->text(), fall == QLatin1String("reserve") ? QStringLiteral("15")
                                                                                 : QStringLiteral("0"));
        }
        if (fall == QLatin1String("mitarbeiter")) {
            // Expanding team 3 now lists Roth, the employee that blocks the delete.
            knoten(QStringLiteral("T3"))->setExpanded(true);
            QCOMPARE(Kinder(knoten(QStringLiteral("T3"))), QStringList{QStringLiteral("Roth, Rita")});
        }
        if (bleibt && fall != QLatin1String("mitarbeiter")) {
            // Deleting again deletes the team as it is shown now.
            f->cmdDelete->click();
            QCOMPARE(rek->meldungen.size(), 3);
            QCOMPARE(Wert(fx->db(), QStringLiteral("select DelKZ from Team where TeamID=3")).toInt(), 1);
            QVERIFY(!knoten(QStringLiteral("T3")));
        }
        QVERIFY_NO_MESSAGES(*fx);
    }

    void flexzeitKorrektur()
    {
        knoten(QStringLiteral("T1"))->setExpanded(true);
        waehle(QStringLiteral("M1"));
        // Employee 1's stored 5.5 shows as "5,50".
        QCOMPARE(f->txtFlexzeitkonto->text(), QStringLiteral("5,50"));
        QString alt;
        // The hook takes the place of opening the dialog; it reads the old balance, sees
        // ModalResult 2 while the dialog is open, and confirms -2,5.
        frmTeamMitarbeiter::SetFlexzeitDialogHook([&](frmFlexzeitkonto &d) {
            alt = d.txtAlterKontostand->text();
            QCOMPARE(d.ModalResult, 2);
            d.txtNeuerKontostand->setText(QStringLiteral("-2,5"));
            d.cmdOK->click();
        });
        f->cmdFlexzeitkonto->click();
        QCOMPARE(alt, QStringLiteral("5,50"));
        // The field shows the new balance with two decimals and the negative colour, and the log
        // row carries the current user, 2.
        QCOMPARE(f->txtFlexzeitkonto->text(), QStringLiteral("-2,50"));
        QCOMPARE(f->txtFlexzeitkonto->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
        QCOMPARE(Wert(fx->db(), QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=1")).toDouble(),
                 -2.5);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select ModUser from FlexzeitProtokoll")).toInt(), 2);
        QVERIFY_NO_MESSAGES(*fx);
    }

    // The dialog opens on the balance as stored now, and the new balance is typed
    // against it. Moved meanwhile (a clocking here or at another workstation, a
    // correction elsewhere), the correction is refused and writes nothing; the
    // dialog stays open on the stored balance with the typed one kept, and a
    // second "Ok" saves against it. Moved before the dialog opened, it simply
    // shows and saves.
    void flexzeitAnderswoBewegt_data()
    {
        // A move before the dialog opens is simply shown and saved; a move while it is open is
        // refused once, and confirming again saves.
        QTest::addColumn<bool>("waehrendDesDialogs");
        QTest::addColumn<bool>("hier");   // moved through this program's own connection
        QTest::newRow("before the dialog opened") << false << false;
        QTest::newRow("while the dialog is open, at another workstation") << true << false;
        QTest::newRow("while the dialog is open, in this program") << true << true;
    }
    void flexzeitAnderswoBewegt()
    {
        QFETCH(bool, waehrendDesDialogs);
        QFETCH(bool, hier);
        knoten(QStringLiteral("T1"))->setExpanded(true);
        waehle(QStringLiteral("M1"));
        QCOMPARE(f->txtFlexzeitkonto->text(), QStringLiteral("5,50"));
        AndererArbeitsplatz a(fx->newConnection(), Admindaten::Heute);
        // Each move adds 0.75 to employee 1, taking 5.5 to 6.25.
        const QString plus = QStringLiteral("update MitarbeiterQD set Flexzeitkonto=Flexzeitkonto+0.75 "
                                            "where MitarbeiterID=1");
        const auto bewegen = [&] {
            // The "hier" row moves the balance through this program's own connection, so the
            // refusal does not depend on the change coming from another workstation.
            if (hier)
                QVERIFY(fx->db().Execute(plus));
            else
                a.Tut([&](clsData &db) { QVERIFY(db.Execute(plus)); });
        };
        const auto gespeichert = [&] {
            return Wert(fx->db(), QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=1"))
                .toDouble();
        };
        if (!waehrendDesDialogs)
            bewegen();
        // The log is snapshotted after any early move, so a refused confirm can be shown to add no
        // log row.
        const QStringList protokollVorher = Inhalt(fx->db(), QStringLiteral("select * from FlexzeitProtokoll"));
        QString alt;
        frmTeamMitarbeiter::SetFlexzeitDialogHook([&](frmFlexzeitkonto &d) {
            alt = d.txtAlterKontostand->text();
            // The dialog is shown for real and exposed before the balance moves.
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            if (waehrendDesDialogs)
                bewegen();
            d.txtNeuerKontostand->setText(QStringLiteral("0"));
            d.cmdOK->click();
            if (!waehrendDesDialogs)
                return;
            // The refusal names the employee, the balance shown (5,50) and the stored one (6,25),
            // and writes neither balance nor log row.
            QCOMPARE(rek->texte(),
                     QStringList{QStringLiteral(
                         "Das Flexzeitkonto von „Berger, Thomas“ hat sich inzwischen geändert (durch eine Buchung "
                         "oder eine andere Speicherung): angezeigt waren 5,50 Stunden, gespeichert sind jetzt 6,25 "
                         "Stunden. Es wurde nichts gespeichert. Bitte prüfen Sie den neuen Kontostand und bestätigen "
                         "Sie ihn erneut mit „Ok“.")});
            QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Warning);
            QCOMPARE(gespeichert(), 6.25);
            QCOMPARE(Inhalt(fx->db(), QStringLiteral("select * from FlexzeitProtokoll")), protokollVorher);
            // Still open, on the stored balance, with the typed one.
            QVERIFY(d.isVisible());
            QCOMPARE(d.ModalResult, 2);
            // The dialog stays open, now on 6,25 as the old balance, with the typed "0" kept.
            QCOMPARE(d.txtAlterKontostand->text(), QStringLiteral("6,25"));
            QCOMPARE(d.txtNeuerKontostand->text(), QStringLiteral("0"));
            // Decided again: saved against the stored balance.
            d.cmdOK->click();
            QVERIFY(!d.isVisible());
        });
        f->cmdFlexzeitkonto->click();
        QVERIFY(!QTest::currentTestFailed());
        // The dialog's old balance is 5,50 when the move happens while it is open, and 6,25 when
        // it happened before.
        QCOMPARE(alt, waehrendDesDialogs ? QStringLiteral("5,50") : QStringLiteral("6,25"));
        QCOMPARE(rek->meldungen.size(), waehrendDesDialogs ? 1 : 0);
        // In every row the final state is a balance of 0, one new log row and the field showing
        // "0,00".
        QCOMPARE(gespeichert(), 0.0);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select AlterStand from FlexzeitProtokoll")).toDouble(), 6.25);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select count(*) from FlexzeitProtokoll")).toInt(),
                 protokollVorher.size() + 1);
        QCOMPARE(f->txtFlexzeitkonto->text(), QStringLiteral("0,00"));
        QVERIFY_NO_MESSAGES(*fx);
    }

    // Refused because the balance moved meanwhile, the dialog shows the stored
    // balance next to the typed one. The Enter that closes the message and the next
    // one save nothing: the typed balance would replace the hours the clocking added
    // before the user has read the new base. A click on "Ok", or Enter once he has
    // typed in the field again, saves; so it does after a second refusal.
    void flexzeitEnterNachAblehnung_data()
    {
        // ablehnungen is how many moves, and so refusals, come before the final confirm; klick
        // chooses between clicking OK and retyping the field and pressing Enter.
        QTest::addColumn<int>("ablehnungen");
        QTest::addColumn<bool>("klick");   // "Ok" clicked at last, else typed and Enter
        QTest::newRow("Ok clicked") << 1 << true;
        QTest::newRow("typed again, Enter") << 1 << false;
        QTest::newRow("refused twice, typed again, Enter") << 2 << false;
    }
    void flexzeitEnterNachAblehnung()
    {
        QFETCH(int, ablehnungen);
        QFETCH(bool, klick);
        knoten(QStringLiteral("T1"))->setExpanded(true);
        waehle(QStringLiteral("M1"));
        AndererArbeitsplatz a(fx->newConnection(), Admindaten::Heute);
        // Each clocking elsewhere adds 0.75 to employee 1's stored balance.
        const auto buchen = [&] {   // a clocking elsewhere
            a.Tut([&](clsData &db) {
                QVERIFY(db.Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=Flexzeitkonto+0.75 "
                                                  "where MitarbeiterID=1")));
            });
        };
        const auto gespeichert = [&] {
            return Wert(fx->db(), QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=1"))
                .toDouble();
        };
        const QStringList protokollVorher = Inhalt(fx->db(), QStringLiteral("select * from FlexzeitProtokoll"));
        // The balance stored when the final confirm comes: with two refusals, 5.5 + 0.75 * 2 =
        // 7.0.
        const double basis = 5.5 + 0.75 * ablehnungen;
        frmTeamMitarbeiter::SetFlexzeitDialogHook([&](frmFlexzeitkonto &d) {
            d.show();
            d.activateWindow();
            // The dialog must be the active window with the field focused, so the key events below
            // go where a user's would.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QTRY_COMPARE(QApplication::focusWidget(), d.txtNeuerKontostand);
            // Records the text of each message box raised while the hook runs; the counts below
            // expect one text per refusal.
            EchteMeldungsboxen boxen;
            QTest::keyClicks(d.txtNeuerKontostand, QStringLiteral("2"));
            for (int i = 1; i <= ablehnungen; ++i) {
                buchen();
                // The first refusal is triggered by Enter in the field, later ones by a click on
                // OK.
                if (i == 1)
                    QTest::keyClick(d.txtNeuerKontostand, Qt::Key_Return);
                else
                    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
                QCOMPARE(boxen.texte.size(), i);
                // The stored balance in the text is formatted with QLocale and two decimals, for
                // example 6.25 after the first clocking.
                QVERIFY2(boxen.texte.last().contains(QStringLiteral("gespeichert sind jetzt %1 Stunden")
                                                         .arg(QLocale().toString(5.5 + 0.75 * i, 'f', 2))),
                         qPrintable(boxen.texte.last()));
                QTRY_COMPARE(QApplication::focusWidget(), d.txtNeuerKontostand);

                // Enter again, where the focus now is: nothing saved, the dialog stays.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QVERIFY(d.isVisible());
                QCOMPARE(d.ModalResult, 2);
                QCOMPARE(boxen.texte.size(), i);
                QCOMPARE(Inhalt(fx->db(), QStringLiteral("select * from FlexzeitProtokoll")), protokollVorher);
                QCOMPARE(d.txtNeuerKontostand->text(), QStringLiteral("2"));
            }
            QCOMPARE(gespeichert(), basis);

            if (klick) {
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            } else {
                // Retyping the field re-arms Enter: the "2" becomes "3" and Enter then saves.
                QTest::keyClick(d.txtNeuerKontostand, Qt::Key_Backspace);
                QTest::keyClicks(d.txtNeuerKontostand, QStringLiteral("3"));
                QTest::keyClick(d.txtNeuerKontostand, Qt::Key_Return);
            }
            QCOMPARE(boxen.texte.size(), ablehnungen);
            QVERIFY(!d.isVisible());
            // An accepted dialog closes with ModalResult 1, no extra box and the balance stored as
            // typed.
            QCOMPARE(d.ModalResult, 1);
        });
        f->cmdFlexzeitkonto->click();
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(gespeichert(), klick ? 2.0 : 3.0);
        // The log row's old value is the balance after the last clocking, that is basis.
        QCOMPARE(Wert(fx->db(), QStringLiteral("select AlterStand from FlexzeitProtokoll")).toDouble(), basis);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select count(*) from FlexzeitProtokoll")).toInt(),
                 protokollVorher.size() + 1);
        QVERIFY_NO_MESSAGES(*fx);
    }

    void flexzeitBuchstabenUndAbbruch()
    {
        knoten(QStringLiteral("T1"))->setExpanded(true);
        waehle(QStringLiteral("M1"));
        bool offen = false;
        frmTeamMitarbeiter::SetFlexzeitDialogHook([&](frmFlexzeitkonto &d) {
            // Letters are refused with a Warning; the dialog stays open and not accepted, and
            // Cancel then closes it.
            d.txtNeuerKontostand->setText(QStringLiteral("viel"));
            d.cmdOK->click();
            offen = d.ModalResult == 2 && d.result() != QDialog::Accepted;
            d.cmdCancel->click();
        });
        f->cmdFlexzeitkonto->click();
        QVERIFY(offen);
        QCOMPARE(rek->texte(), QStringList{QStringLiteral("Bitte geben Sie eine gültige Stundenzahl ein.")});
        QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Warning);
        // After the cancel the field still shows 5,50, and no log row is written.
        QCOMPARE(f->txtFlexzeitkonto->text(), QStringLiteral("5,50"));
        QCOMPARE(Wert(fx->db(), QStringLiteral("select count(*) from FlexzeitProtokoll")).toInt(), 0);
    }
};

// QTEST_MAIN creates a full application, which the windows and dialogs need.
QTEST_MAIN(tst_frmteammitarbeiter)
#include "tst_frmteammitarbeiter.moc"
