// The absence window and the reasons window offscreen: opened from the main
// window's menus, loading, Init per view, the entitlement frame by rights and
// setting, the absence list filling the panel, the mode switch, save and delete
// through the panel; the reasons window's save, messages, flex boxes and colour.

#include "AusfallTestumgebung.h"
#include "Inhalt.h"
#include "AusfallMaus.h"
#include "Ausfallansichten.h"
#include "DatePicker.h"
#include "Darstellung.h"
#include "FlexGrid.h"
#include "Datenstand.h"
#include "ListFill.h"
#include "Objects.h"
#include "clsSettings.h"
#include "frmAusfallgruende.h"
#include "frmAusfallzeiten.h"
#include "frmMain.h"
#include "modMeldungen.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QScreen>
#include <QtTest>

using namespace AusfallTest;

namespace {

// Each test gets a fresh Umgebung from init, a message-box handler that records every box as a
// Meldung and answers Ok, and a signed-in user with a rights string; cleanup puts the old handler
// back, clears the user and any colour chooser, and fails the test if the environment logged
// messages. The windows are created directly or through the main window's menu actions, then
// driven by setting widgets, clicking buttons or calling their mouse and list handlers. The
// helpers in the anonymous namespace read back what a grid shows: each day cell holds lines whose
// first field, split at Ausfallansicht::Trenner, is the absence key. The tests about another
// workstation make their change on a second connection with its own AusfallService or
// clsAusfallgruende, take a snapshot of the tables, then act in the window and compare against
// that snapshot to show that nothing was written.
struct Meldung {
    // Icon and text are all the handler in init keeps; the offered buttons are not recorded.
    QMessageBox::Icon icon;
    QString text;
};

// Saves a grab of the widget into the directory named by ARTIFACT_DIR, or the system temp
// directory when that variable is unset; the result of save is ignored, so a failed write does not
// fail the test.
void Bild(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
    w->grab().save(QDir(dir).filePath(name));
}

// Index of the entry whose item data equals the id, -1 when there is none; passed to
// setCurrentIndex, an id missing from the box clears the selection instead of failing the test.
int Wahl(QComboBox *c, int id)
{
    return c->findData(id);
}

// True when a day cell of the grid holds the absence with that key.
bool ZeigtAusfall(const FlexGrid *g, int LfdNr)
{
    // Scans every cell, header rows and columns included; the first field of a line must equal the
    // key as text, so key 7 matches a line whose first field is "7" but not one starting with
    // "17".
    for (int r = 0; r < g->rows(); ++r)
        for (int c = 0; c < g->cols(); ++c)
            for (const QString &z : Ausfallansicht::Zeilen(g->textMatrix(r, c)))
                if (z.split(Ausfallansicht::Trenner).value(0) == QString::number(LfdNr))
                    return true;
    return false;
}

// Item texts in list order, so a QCOMPARE against a QStringList checks both the entries and their
// order.
QStringList Eintraege(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// The row text a day cell of the grid holds for the absence with that key ("" for none).
QString AusfallZeile(const FlexGrid *g, int LfdNr)
{
    // Same scan as ZeigtAusfall, but returns the first matching line; callers split it again,
    // comparing field 1 with the employee id and passing it to AusfallMaus::EintragText for the
    // list text.
    for (int r = 0; r < g->rows(); ++r)
        for (int c = 0; c < g->cols(); ++c)
            for (const QString &z : Ausfallansicht::Zeilen(g->textMatrix(r, c)))
                if (z.split(Ausfallansicht::Trenner).value(0) == QString::number(LfdNr))
                    return z;
    return QString();
}

// What a save or a delete of an absence writes: the absences, the older day
// table, the balances and their log.
QStringList Abwesenheiten(Umgebung &u)
{
    // Each query orders by fixed columns, so two snapshots taken before and after an action
    // compare equal exactly when none of the four tables changed.
    return Inhalt(u.fx->db(), QStringLiteral("select * from AusfallzeitenQD order by LfdNr"))
        + Inhalt(u.fx->db(), QStringLiteral("select * from Ausfallzeiten order by MitarbeiterID, AusfallVon, Stunden"))
        + Inhalt(u.fx->db(), QStringLiteral("select * from MitarbeiterQD order by MitarbeiterID"))
        + Inhalt(u.fx->db(), QStringLiteral("select * from FlexzeitProtokoll order by MitarbeiterID, ModDatum, AType"));
}

// Opens an employee's day in the view the window shows, as the mouse does: its
// absences fill the list, the last one chosen. The grid of that view.
FlexGrid *TagOeffnen(frmAusfallzeiten &f, int ansicht, const QDate &tag, int ma)
{
    // ansicht 1 selects the month grid; any other value selects the year grid.
    FlexGrid *g = ansicht == 1 ? f.Flexgrid : f.FlexGridJahresAnsicht;
    if (ansicht == 1) {
        // The grid wrapped for AusfallMaus: a cell reader, its size and the year text the window
        // shows, from which SpaltenDatum works out the date of a column.
        const AusfallMaus::Gitter gitter{[g](int r, int c) { return g->textMatrix(r, c); }, g->rows(), g->cols(),
                                         f.JahrText()};
        // Both stay -1 when neither the date nor the employee is found in the grid.
        int zeile = -1, spalte = -1;
        // The search starts at ErsteSpalte so header columns are skipped; if several columns carry
        // the date, the last one wins.
        for (int c = AusfallMaus::Monat::ErsteSpalte; c < g->cols(); ++c)
            if (AusfallMaus::Monat::SpaltenDatum(gitter, c) == tag)
                spalte = c;
        // Column 0 of a data row holds the employee id as text; the row with that id is the one
        // clicked.
        for (int r = AusfallMaus::Monat::ErsteZeile; r < g->rows(); ++r)
            if (g->textMatrix(r, 0) == QString::number(ma))
                zeile = r;
        // Down and then up on the same cell make one click, which fills the list and chooses its
        // last entry.
        f.FlexgridMouseDown(zeile, spalte, Qt::LeftButton);
        f.FlexgridMouseUp(zeile, spalte, Qt::LeftButton);
    } else {
        // In the year grid, the month and the day of the date are passed as the two coordinates of
        // the click.
        f.JahresAnsichtMouseDown(tag.month(), tag.day(), Qt::LeftButton);
        f.JahresAnsichtMouseUp(tag.month(), tag.day(), Qt::LeftButton);
    }
    return g;
}

// One stored absence.
AusfallErgebnis Gespeichert(Umgebung &u, int LfdNr)
{
    // Lesen fills the list for the keys given; value(0) yields a default AusfallErgebnis when
    // nothing was read.
    QList<AusfallErgebnis> l;
    u.service().Lesen({LfdNr}, l);
    return l.value(0);
}

} // namespace

// QTest runs each private slot as a test in declaration order, with init before and cleanup after
// every one; a slot with a _data partner runs once per row added there.
class tst_frmausfallzeiten : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ausDemMenue();
    void laden();
    void urlaubsanspruch_data();
    void urlaubsanspruch();
    void initJeAnsicht();
    void eintragWaehlen();
    void modusBehaeltGrund();
    void urlaubsfelder();
    void speichernZweimal_data();
    void speichernZweimal();
    void speichernAbgewiesen();
    void loeschenStunden();
    void loeschenTage();
    void anderswoGeloescht_data();
    void anderswoGeloescht();
    void listeZeigtEintraegeGanz_data();
    void listeZeigtEintraegeGanz();
    void anderswoGeaendert_data();
    void anderswoGeaendert();
    void eintragVeraltet_data();
    void eintragVeraltet();
    void grundAnderswoGeloescht_data();
    void grundAnderswoGeloescht();

    void gruendeLaden();
    void gruendeSpeichern();
    void gruendeMeldungen();
    void gruendeFlexExklusiv();
    void gruendeFarbe();
    void gruendeAnfuehrungszeichen();
    void gruendeAnderswoGeaendert_data();
    void gruendeAnderswoGeaendert();

private:
    // The window is shown before any test reads visibility or geometry; the caller owns it, and it
    // is destroyed when the test ends.
    std::unique_ptr<frmAusfallzeiten> neuesFenster()
    {
        auto f = std::make_unique<frmAusfallzeiten>();
        f->show();
        return f;
    }
    // Rebuilt in init for each test, so no data written by one test reaches the next.
    std::unique_ptr<Umgebung> u;
    // Filled by the handler installed in init; cleared there and by tests that need to check a
    // later message on its own.
    QList<Meldung> m_meldungen;
    // The handler that was active before init, put back in cleanup.
    modMeldungen::MsgBoxHandler m_alt;
};

void tst_frmausfallzeiten::initTestCase()
{
    // Runs once for the whole run, before any window is created.
    Darstellung::Einrichten();
}

void tst_frmausfallzeiten::init()
{
    // When the environment cannot be set up, the test stops here and shows its error text.
    u = std::make_unique<Umgebung>();
    QVERIFY2(u->ok(), qPrintable(u->error()));
    m_meldungen.clear();
    // Every message box is recorded instead of shown and answered with Ok, so tests run without
    // input and can assert on icon and text.
    m_alt = modMeldungen::SetMsgBoxHandler([this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons) {
        m_meldungen << Meldung{icon, text};
        return int(QMessageBox::Ok);
    });
    // The signed-in user for every test; the third argument is the rights string that
    // urlaubsanspruch varies.
    modAllgemein::SetAktuellerBenutzer(Christ, QStringLiteral("Christ, Carla"), QStringLiteral("110"));
}

void tst_frmausfallzeiten::cleanup()
{
    // The handler and the user go back first, the environment's message check follows, and only
    // then is the environment destroyed, since the check still reads u->fx.
    modMeldungen::SetMsgBoxHandler(m_alt);
    modAllgemein::SetAktuellerBenutzer(0, QString(), QString());
    // Clears any colour chooser a test installed, so a stub from gruendeFarbe cannot answer later
    // tests.
    frmAusfallgruende::SetFarbWahl({});
    // Any message the environment logged fails the test, and all of them are listed in the failure
    // text.
    if (u && u->fx)
        QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    u.reset();
}

void tst_frmausfallzeiten::ausDemMenue()
{
    // The window registry is cleared and filled anew so the menu actions find a known set of
    // windows, whatever earlier tests registered.
    frmMain::UnregisterAllFenster();
    frmMain::RegisterProgramWindows();
    {
        frmMain w;
        w.resize(1280, 900);
        w.show();
        QVERIFY(w.mnuAusfallzeiten->isEnabled());
        QVERIFY(w.mnuAusfallgruende->isEnabled());
        // Triggering the menu a second time has to reuse the open window: the MDI area still holds
        // a single subwindow.
        w.mnuAusfallzeiten->trigger();
        auto *f = qobject_cast<frmAusfallzeiten *>(w.FindFenster(QStringLiteral("frmAusfallzeiten")));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Ausfallzeiten verwalten"));
        QCOMPARE(f->size(), QSize(1006, 439));
        w.mnuAusfallzeiten->trigger();
        QCOMPARE(w.MdiArea()->subWindowList().size(), 1);
        w.mnuAusfallgruende->trigger();
        auto *g = qobject_cast<frmAusfallgruende *>(w.FindFenster(QStringLiteral("frmAusfallgruende")));
        QVERIFY(g);
        QCOMPARE(w.MdiArea()->subWindowList().size(), 2);
        // The reasons window filled its list when opened from the menu.
        QVERIFY(g->lvListe->topLevelItemCount() >= 5);
        Bild(&w, QStringLiteral("frmMain-ausfallzeiten.png"));
    }
    // Runs after the block, so the main window and its subwindows are gone before the registry is
    // cleared.
    frmMain::UnregisterAllFenster();
}

void tst_frmausfallzeiten::laden()
{
    auto f = neuesFenster();
    QVERIFY(f->optAnsicht[1]->isChecked());
    QVERIFY(!f->pctAnsicht[1]->isHidden());
    QVERIFY(f->pctAnsicht[0]->isHidden());
    // A freshly opened window offers only the new-entry item, and it is chosen.
    QCOMPARE(f->cbAusfall->count(), 1);
    QCOMPARE(f->cbAusfall->itemText(0), QStringLiteral("<neuer Eintrag>"));
    QCOMPARE(f->cbAusfall->currentIndex(), 0);
    QVERIFY(f->optAusfall[1]->isChecked());
    QVERIFY(!f->pctArt[0]->isHidden());
    // No reason is preselected, even though the box has entries.
    QCOMPARE(f->cbGrund->currentIndex(), -1);
    QCOMPARE(f->cbGrund->count(), 6);   // five seeded and the set-up's "Flexzeit"
    QCOMPARE(f->cbTeamListe->itemText(0), QStringLiteral("< alle Teams >"));
    QCOMPARE(f->cbTeamListe->count(), 3);
    QCOMPARE(f->cbMonat->count(), 12);
    QCOMPARE(f->cbMonat->itemText(2), QStringLiteral("März"));
    QCOMPARE(f->cbMonat->itemText(8), QStringLiteral("September"));
    QCOMPARE(f->cbMonat->currentIndex(), 2);
    QCOMPARE(f->txtJahr->text(), QStringLiteral("2025"));
    QCOMPARE(f->txtAuswahlJahr->text(), QStringLiteral("2025"));
    QCOMPARE(f->cbMitarbeiter->count(), 5);
    // The year view's employee defaults to the user signed in by init.
    QCOMPARE(f->cbAuswahlMitarbeiter->currentData().toInt(), int(Christ));
    QCOMPARE(f->cbUrlaubsTage->currentText(), QStringLiteral("1"));
    // In the month view this frame is hidden whatever the rights; urlaubsanspruch covers the year
    // view.
    QVERIFY(f->frmUrlaubsanspruch->isHidden());
    QVERIFY(f->lblHinweis->toPlainText().startsWith(QStringLiteral("Um einen Ausfall zu erfassen")));
    QCOMPARE(f->txtASId->text(), QStringLiteral("0"));
    QVERIFY(!f->txtDatum->PrevNextDayButtonsIsVisible());
    Bild(f.get(), QStringLiteral("frmAusfallzeiten-monat.png"));
    // Switches to the year view so that a screenshot of it can be taken as well.
    f->SetAnsicht(0);
    Bild(f.get(), QStringLiteral("frmAusfallzeiten-jahr.png"));
}

void tst_frmausfallzeiten::urlaubsanspruch_data()
{
    // Read from the rows: the entitlement frame is hidden only when the setting is 1 and the
    // rights are not "111"; a setting of 0, empty, missing or not a number shows it to anyone.
    QTest::addColumn<QString>("rechte");
    QTest::addColumn<QString>("einstellung");   // "-" = no setting
    QTest::addColumn<bool>("sichtbar");
    QTest::newRow("Admin, Einstellung 1") << "111" << "1" << true;
    QTest::newRow("kein Admin, Einstellung 1") << "110" << "1" << false;
    QTest::newRow("kein Admin, Einstellung 0") << "110" << "0" << true;
    QTest::newRow("kein Admin, leer") << "110" << "" << true;
    QTest::newRow("kein Admin, keine") << "110" << "-" << true;
    QTest::newRow("niemand, Einstellung 1") << "" << "1" << false;
    QTest::newRow("niemand, keine Zahl") << "" << "ja" << true;
}

void tst_frmausfallzeiten::urlaubsanspruch()
{
    QFETCH(QString, rechte);
    QFETCH(QString, einstellung);
    QFETCH(bool, sichtbar);
    // Empty rights sign in user id 0 instead of an employee; the rights string is passed on as
    // given.
    modAllgemein::SetAktuellerBenutzer(rechte.isEmpty() ? 0 : int(Christ), QString(), rechte);
    // The "-" row writes nothing, so the window reads a missing setting.
    if (einstellung != QLatin1String("-"))
        QVERIFY(ObjSettings->SetSetting(QStringLiteral("UrlaubsAnspruchAdmins"), 0, einstellung));
    auto f = neuesFenster();
    QCOMPARE(f->UrlaubsanspruchSichtbar(), sichtbar);
    QVERIFY(f->frmUrlaubsanspruch->isHidden());   // never in the month view
    f->SetAnsicht(0);
    QCOMPARE(!f->frmUrlaubsanspruch->isHidden(), sichtbar);
    // The hint frame stands beside the entitlement frame, above the close button, or
    // beside the panel, left of the close button.
    const int links = sichtbar ? f->frmUrlaubsanspruch->geometry().right() : f->frmEingabe->geometry().right();
    QVERIFY(f->frmHinweis->x() > links);
    if (sichtbar)
        QVERIFY(f->frmHinweis->geometry().bottom() < f->cmdClose->y());
    else
        QVERIFY(f->frmHinweis->geometry().right() < f->cmdClose->x());
    // In both layouts the hint frame stays inside the window's width.
    QVERIFY(f->frmHinweis->geometry().right() < f->width());
    f->SetAnsicht(1);
    QVERIFY(f->frmUrlaubsanspruch->isHidden());
}

void tst_frmausfallzeiten::initJeAnsicht()
{
    auto f = neuesFenster();
    // View 1 with employee 0 opens the month view on the date's month and year, with all teams
    // chosen.
    f->Init(1, 0, QDate(2024, 3, 15));
    QVERIFY(f->optAnsicht[1]->isChecked());
    QVERIFY(!f->pctAnsicht[1]->isHidden());
    QCOMPARE(f->cbTeamListe->currentIndex(), 0);
    QCOMPARE(f->cbMonat->currentIndex(), 2);
    QCOMPARE(f->txtJahr->text(), QStringLiteral("2024"));

    // View 0 with an employee chooses that employee in the year view and shows that grid alone.
    f->Init(0, Eck, QDate(2023, 7, 1));
    QVERIFY(f->optAnsicht[0]->isChecked());
    QVERIFY(!f->pctAnsicht[0]->isHidden());
    QVERIFY(f->pctAnsicht[1]->isHidden());
    QCOMPARE(f->cbAuswahlMitarbeiter->currentData().toInt(), int(Eck));
    QCOMPARE(f->txtAuswahlJahr->text(), QStringLiteral("2023"));
    // The view change reset the list to the new entry.
    QCOMPARE(f->cbAusfall->count(), 1);

    // An id that is not in the list (999) and 0 both keep the employee chosen before; only the
    // year is taken from the date.
    f->Init(0, 999, QDate(2022, 7, 1));
    QCOMPARE(f->cbAuswahlMitarbeiter->currentData().toInt(), int(Eck));
    f->Init(0, 0, QDate(2022, 7, 1));
    QCOMPARE(f->cbAuswahlMitarbeiter->currentData().toInt(), int(Eck));
    QCOMPARE(f->txtAuswahlJahr->text(), QStringLiteral("2022"));

    // Switching to the month view and back keeps the year view's employee.
    f->optAnsicht[1]->click();
    QVERIFY(!f->pctAnsicht[1]->isHidden());
    f->optAnsicht[0]->click();
    QCOMPARE(f->cbAuswahlMitarbeiter->currentData().toInt(), int(Eck));
}

void tst_frmausfallzeiten::eintragWaehlen()
{
    auto f = neuesFenster();
    // "1" in the Tag property is the list guard: while it is set, the items are filled without the
    // window reacting, and it goes back to "0" before anything is chosen.
    f->cbAusfall->setProperty("Tag", QStringLiteral("1"));
    f->cbAusfall->clear();
    f->cbAusfall->addItem(QStringLiteral("<neuer Eintrag>"), 0);
    // The keys 5 to 7 are not stored; the date, the times and the reason are read back from the
    // item text alone.
    f->cbAusfall->addItem(QStringLiteral("Ausfall am 12.03.2018 von 08:00 Uhr bis 10:30 Uhr Grund:Krankheit"), 5);
    f->cbAusfall->addItem(QStringLiteral("Ausfall vom 05.03.2018 bis 09.03.2018 Grund:Urlaub"), 6);
    f->cbAusfall->addItem(QStringLiteral("Ausfall vom 05.03.2018 bis 09.03.2018 Grund:Unbekannt"), 7);
    f->cbAusfall->setProperty("Tag", QStringLiteral("0"));
    // Set beforehand so the test can show that choosing an entry resets it to 0.
    f->txtASId->setText(QStringLiteral("4"));

    f->AusfallWaehlen(1);
    QVERIFY(f->optAusfall[0]->isChecked());
    QCOMPARE(f->txtDatum->Text(), QStringLiteral("12.03.2018"));
    QCOMPARE(f->txtZeitVon->text(), QStringLiteral("08:00"));
    QCOMPARE(f->txtZeitBis->text(), QStringLiteral("10:30"));
    QCOMPARE(f->cbGrund->currentText(), QStringLiteral("Krankheit"));
    QCOMPARE(f->txtASId->text(), QStringLiteral("0"));

    // setCurrentIndex fires the box's change signal, which reaches the window as a user's choice
    // would.
    f->cbAusfall->setCurrentIndex(2);   // as the user chooses it
    QVERIFY(f->optAusfall[1]->isChecked());
    QCOMPARE(f->txtvon->Text(), QStringLiteral("05.03.2018"));
    QCOMPARE(f->txtbis->Text(), QStringLiteral("09.03.2018"));
    QCOMPARE(f->cbGrund->currentText(), QStringLiteral("Urlaub"));
    QVERIFY(!f->txtUrlaubsTage->isHidden());
    QCOMPARE(f->txtUrlaubsTage->text(), QStringLiteral("5"));

    f->AusfallWaehlen(3);   // an unknown reason keeps the one chosen
    QCOMPARE(f->cbGrund->currentText(), QStringLiteral("Urlaub"));

    // The new entry with an hours absence second: hours mode with its date.
    f->AusfallWaehlen(0);
    QVERIFY(f->optAusfall[0]->isChecked());
    QCOMPARE(f->txtDatum->Text(), QStringLiteral("12.03.2018"));
    QCOMPARE(f->cbGrund->currentIndex(), -1);
    QVERIFY(f->txtZeitVon->text().isEmpty() && f->txtvon->Text().isEmpty());

    // ... with a days absence second: hours mode, empty date.
    f->cbAusfall->removeItem(1);
    f->AusfallWaehlen(0);
    QVERIFY(f->optAusfall[0]->isChecked());
    QVERIFY(f->txtDatum->Text().isEmpty());

    // Under the list guard nothing happens.
    f->cbAusfall->setProperty("Tag", QStringLiteral("1"));
    f->AusfallWaehlen(1);
    QVERIFY(f->optAusfall[0]->isChecked());
    f->cbAusfall->setProperty("Tag", QStringLiteral("0"));

    // The new entry alone: days mode, empty.
    f->AusfallListeNeu();
    QVERIFY(f->optAusfall[1]->isChecked());
    QVERIFY(f->txtvon->Text().isEmpty() && f->txtbis->Text().isEmpty());
}

void tst_frmausfallzeiten::modusBehaeltGrund()
{
    auto f = neuesFenster();
    // The two radio buttons swap the two panels (pctArt), but the reason chosen by id stays
    // selected in both directions.
    f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Schule));
    f->optAusfall[0]->click();
    QVERIFY(!f->pctArt[1]->isHidden());
    QVERIFY(f->pctArt[0]->isHidden());
    QCOMPARE(f->cbGrund->currentData().toInt(), int(Schule));
    f->optAusfall[1]->click();
    QCOMPARE(f->cbGrund->currentData().toInt(), int(Schule));
}

void tst_frmausfallzeiten::urlaubsfelder()
{
    auto f = neuesFenster();
    // Hours mode with the reason Urlaub shows the vacation-day picker and hides the days text
    // field.
    f->SetModus(0);
    f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Urlaub));
    QVERIFY(!f->lblUrlaubstage->isHidden());
    QVERIFY(!f->cbUrlaubsTage->isHidden());
    QVERIFY(f->txtUrlaubsTage->isHidden());
    // Typed keys are filtered: "." and "," come out as ":" and letters are dropped, so "1a2,00"
    // ends up as "12:00".
    QTest::keyClicks(f->txtZeitVon, QStringLiteral("08.00"));
    QTest::keyClicks(f->txtZeitBis, QStringLiteral("1a2,00"));
    QCOMPARE(f->txtZeitVon->text(), QStringLiteral("08:00"));
    QCOMPARE(f->txtZeitBis->text(), QStringLiteral("12:00"));
    // 08:00 to 12:00 gives "0,5" days, while an end of 12:01, one minute more, gives "1".
    QCOMPARE(f->cbUrlaubsTage->currentText(), QStringLiteral("0,5"));
    f->txtZeitBis->setText(QStringLiteral("12:01"));
    QCOMPARE(f->cbUrlaubsTage->currentText(), QStringLiteral("1"));
    f->SetModus(1);
    QVERIFY(f->cbUrlaubsTage->isHidden());
    QVERIFY(!f->txtUrlaubsTage->isHidden());
    // Days mode fills the days field from the two dates; 06.06.2025 to 10.06.2025 gives "2", not
    // the five calendar days.
    f->txtvon->setText(QStringLiteral("06.06.2025"));
    f->txtbis->setText(QStringLiteral("10.06.2025"));
    QCOMPARE(f->txtUrlaubsTage->text(), QStringLiteral("2"));
    // A reason other than Urlaub hides the vacation-day label and field.
    f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Krank));
    QVERIFY(f->lblUrlaubstage->isHidden());
    QVERIFY(f->txtUrlaubsTage->isHidden());
}

void tst_frmausfallzeiten::speichernZweimal_data()
{
    QTest::addColumn<bool>("tage");
    QTest::newRow("Stunden") << false;
    QTest::newRow("Tage") << true;
}

void tst_frmausfallzeiten::speichernZweimal()
{
    QFETCH(bool, tage);
    auto f = neuesFenster();
    f->cbMitarbeiter->setCurrentIndex(Wahl(f->cbMitarbeiter, Adler));
    f->SetModus(tage ? 1 : 0);
    f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Abbau));
    if (tage) {
        f->txtvon->setText(QStringLiteral("10.03.2025"));
        f->txtbis->setText(QStringLiteral("11.03.2025"));
    } else {
        f->txtDatum->setText(QStringLiteral("12.03.2025"));
        f->txtZeitVon->setText(QStringLiteral("08:00"));
        f->txtZeitBis->setText(QStringLiteral("10:00"));
    }
    // The first save writes one absence, gets key 1 and shows no message.
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QVERIFY(m_meldungen.isEmpty());
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 1);
    const QString text = tage ? QStringLiteral("Ausfall vom 10.03.2025 bis 11.03.2025 Grund:Flexzeitabbau")
                              : QStringLiteral("Ausfall am 12.03.2025 von 08:00 Uhr bis 10:00 Uhr Grund:Flexzeitabbau");
    QCOMPARE(f->cbAusfall->currentText(), text);
    QCOMPARE(f->cbAusfall->currentData().toInt(), 1);
    // In hours mode the list keeps the new entry beside the saved absence, two items; in days mode
    // its single item is the saved absence.
    QCOMPARE(f->cbAusfall->count(), tage ? 1 : 2);
    // The list guard is off after the save, so later choices reach the panel.
    QCOMPARE(f->cbAusfall->property("Tag").toString(), QStringLiteral("0"));
    // Saving for another employee leaves the year view's employee as it was.
    QCOMPARE(f->cbAuswahlMitarbeiter->currentData().toInt(), int(Christ));
    // A second click saves the same entry again: still one absence row, but a second row in the
    // balance log.
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 1);
    QCOMPARE(u->Anzahl(QStringLiteral("FlexzeitProtokoll")), 2);
    // The stored balance of that employee after both saves, which differs between the two modes.
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(Currency::fromInt(tage ? -6 : 8)));
    QCOMPARE(f->cbAusfall->currentText(), text);
    QCOMPARE(f->cbAusfall->count(), tage ? 1 : 2);
}

void tst_frmausfallzeiten::speichernAbgewiesen()
{
    auto f = neuesFenster();
    // With an empty panel the missing reason is reported first, as information, and nothing is
    // saved.
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QCOMPARE(m_meldungen.size(), 1);
    QCOMPARE(m_meldungen[0].icon, QMessageBox::Information);
    QCOMPARE(m_meldungen[0].text, QStringLiteral("Bitte geben Sie einen Ausfallgrund ein."));
    f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Krank));
    f->cbMitarbeiter->setCurrentIndex(Wahl(f->cbMitarbeiter, Adler));
    // A range from December into January is refused with a warning, and the absence table stays
    // empty.
    f->txtvon->setText(QStringLiteral("28.12.2025"));
    f->txtbis->setText(QStringLiteral("02.01.2026"));
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QCOMPARE(m_meldungen.size(), 2);
    QCOMPARE(m_meldungen[1].icon, QMessageBox::Warning);
    QCOMPARE(m_meldungen[1].text, QStringLiteral("Ein Ausfall darf keinen Jahreswechsel enthalten."));
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
}

void tst_frmausfallzeiten::loeschenStunden()
{
    auto f = neuesFenster();
    f->cbMitarbeiter->setCurrentIndex(Wahl(f->cbMitarbeiter, Adler));
    f->SetModus(0);
    f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Krank));
    f->txtDatum->setText(QStringLiteral("12.03.2025"));
    f->txtZeitVon->setText(QStringLiteral("08:00"));
    f->txtZeitBis->setText(QStringLiteral("10:00"));
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QCOMPARE(f->cbAusfall->count(), 2);
    // Nothing chosen: nothing happens.
    f->AusfallWaehlen(0);
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 1);
    // With the saved absence chosen, the delete removes its row, and one log row is left.
    f->AusfallWaehlen(1);
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("FlexzeitProtokoll")), 1);
    // The new entry remains, chosen: hours mode with nothing left to read.
    QCOMPARE(f->cbAusfall->count(), 1);
    QCOMPARE(f->cbAusfall->currentIndex(), 0);
    QVERIFY(f->optAusfall[1]->isChecked());
}

void tst_frmausfallzeiten::loeschenTage()
{
    AusfallService s = u->service();
    // The two-day absence is stored through the service, not the window, and then added to the
    // list by hand under the guard, after an unstored hours entry with key 99.
    const AusfallErgebnis a = s.Speichern(Tage(Adler, Urlaub, "Urlaub", "10.03.2025", "11.03.2025"), Jetzt.date(), Jetzt, 0);
    QVERIFY(a.ok());
    auto f = neuesFenster();
    f->cbAusfall->setProperty("Tag", QStringLiteral("1"));
    f->cbAusfall->addItem(QStringLiteral("Ausfall am 13.03.2025 von 08:00 Uhr bis 10:00 Uhr Grund:Krankheit"), 99);
    f->cbAusfall->addItem(AusfallEintrag::Text(a), a.LfdNr);
    f->cbAusfall->setProperty("Tag", QStringLiteral("0"));
    // Index 2 is the stored days absence; deleting it brings the list back to the new entry alone
    // and resets the panel to an empty days mode.
    f->AusfallWaehlen(2);
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    QCOMPARE(f->cbAusfall->count(), 1);
    QCOMPARE(f->cbAusfall->itemText(0), QStringLiteral("<neuer Eintrag>"));
    QVERIFY(f->optAusfall[1]->isChecked());
    QVERIFY(f->txtvon->Text().isEmpty());
    QCOMPARE(f->cbGrund->currentIndex(), -1);
}

void tst_frmausfallzeiten::anderswoGeloescht_data()
{
    QTest::addColumn<int>("ansicht");   // 1 month view, 0 year view
    QTest::addColumn<bool>("tage");
    QTest::addColumn<bool>("loeschen");  // the user deletes instead of saving
    QTest::newRow("Monatsansicht, Stunden") << 1 << false << false;
    QTest::newRow("Monatsansicht, Tage") << 1 << true << false;
    QTest::newRow("Jahresansicht, Stunden") << 0 << false << false;
    QTest::newRow("Jahresansicht, Tage") << 0 << true << false;
    QTest::newRow("Monatsansicht, Stunden, Löschen") << 1 << false << true;
    QTest::newRow("Jahresansicht, Tage, Löschen") << 0 << true << true;
}

// The window shows an absence that another workstation deletes; a change saved
// then is refused with "Fehler 3021" (a delete finds nothing to delete, silently),
// and the window stops showing it.
void tst_frmausfallzeiten::anderswoGeloescht()
{
    QFETCH(int, ansicht);
    QFETCH(bool, tage);
    QFETCH(bool, loeschen);
    AusfallService s = u->service();
    const QString tag = QStringLiteral("12.03.2025");
    const AusfallErgebnis weg = tage ? s.Speichern(Tage(Christ, Krank, "Krankheit", tag, "14.03.2025"), Jetzt.date(), Jetzt, 0)
                                     : s.Speichern(Stunden(Christ, Krank, "Krankheit", tag, "08:00", "10:00"), Jetzt.date(), Jetzt, 0);
    QVERIFY(weg.ok());
    // An hours absence has a second one on its date, which stays.
    AusfallErgebnis bleibt;
    if (!tage) {
        bleibt = s.Speichern(Stunden(Christ, Schule, "Berufsschule", tag, "12:00", "14:00"), Jetzt.date(), Jetzt, 0);
        QVERIFY(bleibt.ok());
    }

    // The user opens the date in the view: its absences fill the list, and the one
    // to be deleted elsewhere is chosen.
    auto f = neuesFenster();
    f->Init(ansicht, Christ, Montag);
    FlexGrid *g = ansicht == 1 ? f->Flexgrid : f->FlexGridJahresAnsicht;
    // The defaults stay for the year view, where they are passed as month and day, as TagOeffnen
    // passes them; the month view replaces them with the cell of the date and the employee.
    int zeile = 3, spalte = 12;
    if (ansicht == 1) {
        // The same search for the cell of a date and an employee as in TagOeffnen.
        const AusfallMaus::Gitter gitter{[g](int r, int c) { return g->textMatrix(r, c); }, g->rows(), g->cols(),
                                         f->JahrText()};
        for (int c = AusfallMaus::Monat::ErsteSpalte; c < g->cols(); ++c)
            if (AusfallMaus::Monat::SpaltenDatum(gitter, c) == QDate(2025, 3, 12))
                spalte = c;
        for (int r = AusfallMaus::Monat::ErsteZeile; r < g->rows(); ++r)
            if (g->textMatrix(r, 0) == QString::number(Christ))
                zeile = r;
        f->FlexgridMouseDown(zeile, spalte, Qt::LeftButton);
        f->FlexgridMouseUp(zeile, spalte, Qt::LeftButton);
    } else {
        f->JahresAnsichtMouseDown(zeile, spalte, Qt::LeftButton);
        f->JahresAnsichtMouseUp(zeile, spalte, Qt::LeftButton);
    }
    // The absence has to be in the grid and the list before the other workstation acts, or the
    // refusal checked later would prove nothing.
    QVERIFY(ZeigtAusfall(g, weg.LfdNr));
    const int i = f->cbAusfall->findData(weg.LfdNr);
    QVERIFY(i >= 0);
    // Choosing it loads it into the panel, so the later save or delete concerns this absence.
    f->AusfallWaehlen(i);
    QCOMPARE(f->cbGrund->currentText(), QStringLiteral("Krankheit"));

    // The other workstation, on a connection of its own, deletes it and moves the
    // remaining absence of the date by an hour.
    {
        std::unique_ptr<clsData> platz = u->fx->newConnection();
        // Built like the environment's service but on the new connection, sharing its update
        // tracker and its employee, holiday and reason data.
        AusfallService anderer(*platz, *u->fx->dbUpdates(), *u->mitarbeiter, *u->feiertage, *u->gruende);
        QVERIFY(anderer.Loeschen(weg.LfdNr, Jetzt.date(), Jetzt, Dorn).ok());
        if (!tage)
            QVERIFY(anderer.Speichern(Stunden(Christ, Schule, "Berufsschule", tag, "12:00", "15:00", bleibt.LfdNr),
                                      Jetzt.date(), Jetzt, Dorn)
                        .ok());
        // The other workstation's work is finished and its connection closed before the window
        // acts.
        platz->CloseDriverConnection();
    }
    // Counts taken after the other workstation's changes; the window's action has to leave all
    // three unchanged.
    const int absenzen = u->Anzahl(QStringLiteral("AusfallzeitenQD"));
    const int protokoll = u->Anzahl(QStringLiteral("FlexzeitProtokoll"));
    const int alte = u->Anzahl(QStringLiteral("Ausfallzeiten"));

    // The user changes the reason and saves, or deletes.
    if (loeschen) {
        QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
        QVERIFY(u->fx->messages().isEmpty());
    } else {
        f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Schule));
        // The message comes once the window no longer shows the deleted absence.
        QStringList fehler;
        bool zeigtNoch = true;
        // For each error the handler records its text and, at that moment, whether the grid or the
        // list still show the deleted absence, so the test can tell that the window refreshes
        // before it reports.
        auto alt = modAllgemein::SetFehlerHandler([&](const QString &, const QString &text) {
            fehler << text;
            zeigtNoch = ZeigtAusfall(g, weg.LfdNr) || f->cbAusfall->findData(weg.LfdNr) >= 0;
        });
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        // Put back right after the click, so later errors reach the earlier handler.
        modAllgemein::SetFehlerHandler(std::move(alt));
        QCOMPARE(fehler.size(), 1);
        QVERIFY2(fehler.first().startsWith(QStringLiteral("Fehler 3021 - ")), qPrintable(fehler.first()));
        QVERIFY(!zeigtNoch);
    }
    QVERIFY(m_meldungen.isEmpty());

    // Nothing was written.
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), absenzen);
    // No row with the deleted key came back.
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), QStringLiteral("LfdNr=%1").arg(weg.LfdNr)), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("FlexzeitProtokoll")), protokoll);
    QCOMPARE(u->Anzahl(QStringLiteral("Ausfallzeiten")), alte);

    // The view shows what is stored; the list holds what is stored, in its stored
    // form; the panel no longer holds the deleted absence.
    QVERIFY(!ZeigtAusfall(g, weg.LfdNr));
    QCOMPARE(f->cbAusfall->findData(weg.LfdNr), -1);
    QCOMPARE(f->cbAusfall->currentIndex(), 0);
    QCOMPARE(f->cbGrund->currentIndex(), -1);
    QVERIFY(f->txtZeitVon->text().isEmpty() && f->txtvon->Text().isEmpty());
    if (tage) {
        // A days absence was alone on its date, so the list shrinks to the new entry.
        QCOMPARE(Eintraege(f->cbAusfall), QStringList{QStringLiteral("<neuer Eintrag>")});
        QVERIFY(f->optAusfall[1]->isChecked());
    } else {
        QVERIFY(ZeigtAusfall(g, bleibt.LfdNr));
        // The list shows the remaining absence with the other workstation's end time of 15:00,
        // read back from the database.
        QCOMPARE(Eintraege(f->cbAusfall),
                 (QStringList{QStringLiteral("<neuer Eintrag>"),
                              QStringLiteral("Ausfall am 12.03.2025 von 12:00 Uhr bis 15:00 Uhr Grund:Berufsschule")}));
        QCOMPARE(f->cbAusfall->itemData(1).toInt(), bleibt.LfdNr);
        QVERIFY(f->optAusfall[0]->isChecked());
        QCOMPARE(f->txtDatum->Text(), tag);
    }
    // "Speichern" again meets an empty panel, not the deleted absence.
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QVERIFY(u->fx->messages().isEmpty());
    QCOMPARE(m_meldungen.size(), 1);
    // The panel was cleared, so this save fails for the missing reason instead of writing the
    // deleted absence back.
    QCOMPARE(m_meldungen[0].text, QStringLiteral("Bitte geben Sie einen Ausfallgrund ein."));
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), absenzen);
}

void tst_frmausfallzeiten::listeZeigtEintraegeGanz_data()
{
    // The desktop chooses the style: one draws the opened list as a menu (its width
    // follows the entries), another as a plain list as wide as the box.
    QTest::addColumn<QString>("stil");
    QTest::newRow("Fusion") << "Fusion";
    QTest::newRow("Windows") << "Windows";
}

// Each entry of the absence list shows whole in its opened list, in the main frame.
void tst_frmausfallzeiten::listeZeigtEintraegeGanz()
{
    QFETCH(QString, stil);
    const QString vorher = QApplication::style()->name();
    QVERIFY(QApplication::setStyle(stil));
    // The scope guard restores the earlier style even when a QVERIFY returns early.
    const auto zurueck = qScopeGuard([&] { QApplication::setStyle(vorher); });
    frmMain::UnregisterAllFenster();
    frmMain::RegisterProgramWindows();
    {
        frmMain w;
        w.resize(1280, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mnuAusfallzeiten->trigger();
        auto *f = qobject_cast<frmAusfallzeiten *>(w.FindFenster(QStringLiteral("frmAusfallzeiten")));
        QVERIFY(f);
        // The items are added under the list guard so the panel does not react to them.
        f->cbAusfall->setProperty("Tag", QStringLiteral("1"));
        f->cbAusfall->addItem(QStringLiteral("Ausfall am 12.03.2025 von 08:00 Uhr bis 10:00 Uhr Grund:Krankheit"), 7);
        f->cbAusfall->addItem(QStringLiteral("Ausfall am 12.03.2025 von 10:00 Uhr bis 12:00 Uhr Grund:Berufsschule"), 8);
        f->cbAusfall->addItem(QStringLiteral("Ausfall vom 05.03.2025 bis 09.03.2025 Grund:Urlaub"), 9);
        f->cbAusfall->setProperty("Tag", QStringLiteral("0"));
        f->cbAusfall->showPopup();
        QAbstractItemView *v = f->cbAusfall->view();
        // QTRY_VERIFY polls until the popup is visible, instead of waiting a fixed time.
        QTRY_VERIFY(v->isVisible());
        QTest::qWait(100);
        // Each entry, drawn by the list at the width it has, shows all the ink it
        // shows with unlimited room: nothing cut, nothing elided.
        for (int i = 0; i < f->cbAusfall->count(); ++i) {
            const QModelIndex idx = v->model()->index(i, 0);
            const int hoehe = v->visualRect(idx).height();
            // Counts the dark pixels, gray below 128, that the list's delegate paints for one item
            // at a given width on a white image; the selection state is cleared so no highlight
            // adds ink.
            const auto tinte = [&](int breite) {
                QImage bild(breite, hoehe, QImage::Format_RGB32);
                bild.fill(Qt::white);
                QPainter p(&bild);
                QStyleOptionViewItem o;
                o.initFrom(v);
                o.state &= ~QStyle::State_Selected;
                o.rect = QRect(0, 0, breite, hoehe);
                v->itemDelegateForIndex(idx)->paint(&p, o, idx);
                p.end();
                int n = 0;
                for (int y = 0; y < bild.height(); ++y)
                    for (int x = 0; x < bild.width(); ++x)
                        n += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
                return n;
            };
            // Painted once at the viewport width and once with 1000 pixels more: equal counts mean
            // the text was neither cut nor elided, and the item text labels the failure.
            const int gezeigt = tinte(v->viewport()->width());
            QVERIFY(gezeigt > 0);
            QVERIFY2(gezeigt == tinte(v->viewport()->width() + 1000), qPrintable(f->cbAusfall->itemText(i)));
        }
        // The opened list stays on the screen.
        const QRect liste(v->window()->mapToGlobal(QPoint(0, 0)), v->window()->size());
        QVERIFY(f->cbAusfall->screen()->geometry().contains(liste));
        const QPixmap bild = f->cbAusfall->screen()->grabWindow(0);
        // When the grab yields a null pixmap, no screenshot is saved and the test goes on.
        if (!bild.isNull())
            bild.save(QDir(qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath()))
                          .filePath(QStringLiteral("ausfallliste-offen-%1.png").arg(stil)));
        f->cbAusfall->hidePopup();
    }
    frmMain::UnregisterAllFenster();
}

// ------------------------------------------------------------------ reasons

void tst_frmausfallzeiten::gruendeLaden()
{
    frmAusfallgruende g;
    g.show();
    // Six reasons when the window opens; none is selected, so the fields are for a new reason.
    QCOMPARE(g.lvListe->topLevelItemCount(), 6);
    QCOMPARE(g.lvListe->topLevelItem(0)->text(1), QStringLiteral("Berufsschule"));
    QCOMPARE(g.lvListe->topLevelItem(0)->text(0), QStringLiteral("BS"));
    QVERIFY(g.lvListe->selectedItems().isEmpty());
    QCOMPARE(g.frmAusfallgrund->title(), QStringLiteral("Neuen Ausfallgrund erfassen"));
    // The colour is kept as an int in the Tag property; 255 shows as QColor(255, 0, 0), so the low
    // byte holds red.
    QCOMPARE(g.txtFarbe->property("Tag").toString(), QStringLiteral("255"));
    QCOMPARE(g.txtFarbe->palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(g.txtKuerzel->maxLength(), 2);
    QCOMPARE(g.txtBezeichnung->maxLength(), 80);
    Bild(&g, QStringLiteral("frmAusfallgruende.png"));
}

void tst_frmausfallzeiten::gruendeSpeichern()
{
    frmAusfallgruende g;
    g.show();
    // The name is stored with its spaces exactly as entered; the read-back below checks " Arzt ".
    g.txtBezeichnung->setText(QStringLiteral(" Arzt "));
    g.txtKuerzel->setText(QStringLiteral("AZ"));
    // The paid box stores Bezahlt 1, and the second flex box stores Flexzeit 2.
    g.chkBezahlt->click();
    g.chkFlexzeit2->click();
    QTest::mouseClick(g.cmdSave, Qt::LeftButton);
    QVERIFY(m_meldungen.isEmpty());
    QCOMPARE(g.frmAusfallgrund->title(), QStringLiteral("Ausfallgrund bearbeiten"));
    // After a save the new GrundID sits in txtBezeichnung's Tag property; with this data it is 15,
    // and the list key is "A" followed by the id.
    const int id = g.txtBezeichnung->property("Tag").toString().toInt();
    QCOMPARE(id, 15);
    QCOMPARE(g.lvListe->selectedItems().size(), 1);
    QCOMPARE(ListFill::Key(g.lvListe->selectedItems().first()), QStringLiteral("A15"));
    Recordset rs = u->Lesen(QStringLiteral("select * from AusfallGruende where GrundID=15"));
    QVERIFY(!rs.eof());
    QCOMPARE(rs.value(QStringLiteral("Bez")).toString(), QStringLiteral(" Arzt "));
    QCOMPARE(rs.value(QStringLiteral("Farbe")).toInt(), 255);
    QCOMPARE(rs.value(QStringLiteral("Bezahlt")).toInt(), 1);
    QCOMPARE(rs.value(QStringLiteral("Flexzeit")).toInt(), 2);
    // A second save updates the same row.
    g.txtKuerzel->setText(QStringLiteral("AR"));
    QTest::mouseClick(g.cmdSave, Qt::LeftButton);
    // The update keeps the count at seven: the six loaded reasons plus the new one.
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallGruende")), 7);
    QCOMPARE(u->Lesen(QStringLiteral("select KurzBez from AusfallGruende where GrundID=15")).value(0).toString(),
             QStringLiteral("AR"));
    // Deleted: the list without it, a new reason.
    QTest::mouseClick(g.cmdDelete, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallGruende")), 6);
    QCOMPARE(g.frmAusfallgrund->title(), QStringLiteral("Neuen Ausfallgrund erfassen"));
    QVERIFY(g.txtBezeichnung->text().isEmpty());
    // Nothing selected: the delete does nothing.
    QTest::mouseClick(g.cmdDelete, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallGruende")), 6);
}

void tst_frmausfallzeiten::gruendeMeldungen()
{
    frmAusfallgruende g;
    g.show();
    // A name made only of spaces counts as missing, and so does a short name of one space; each
    // save shows one information box and writes nothing.
    g.txtBezeichnung->setText(QStringLiteral("   "));
    g.txtKuerzel->setText(QStringLiteral("X"));
    QTest::mouseClick(g.cmdSave, Qt::LeftButton);
    g.txtBezeichnung->setText(QStringLiteral("Neu"));
    g.txtKuerzel->setText(QStringLiteral(" "));
    QTest::mouseClick(g.cmdSave, Qt::LeftButton);
    QCOMPARE(m_meldungen.size(), 2);
    QCOMPARE(m_meldungen[0].text, QStringLiteral("Bitte geben Sie eine Bezeichnung ein."));
    QCOMPARE(m_meldungen[0].icon, QMessageBox::Information);
    QCOMPARE(m_meldungen[1].text, QStringLiteral("Bitte geben Sie ein Kürzel (Kurzbezeichnung) ein."));
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallGruende")), 6);
}

void tst_frmausfallzeiten::gruendeFlexExklusiv()
{
    frmAusfallgruende g;
    g.show();
    // The two flex boxes exclude each other: checking one unchecks the other, and unchecking the
    // checked one leaves both off.
    g.chkFlexzeit->click();
    g.chkFlexzeit2->click();
    QVERIFY(!g.chkFlexzeit->isChecked());
    QVERIFY(g.chkFlexzeit2->isChecked());
    g.chkFlexzeit->click();
    QVERIFY(g.chkFlexzeit->isChecked());
    QVERIFY(!g.chkFlexzeit2->isChecked());
    g.chkFlexzeit->click();
    QVERIFY(!g.chkFlexzeit->isChecked() && !g.chkFlexzeit2->isChecked());
    // A click in the list loads a reason with its flex box.
    QTreeWidgetItem *item = ListFill::FindByKey(g.lvListe, QStringLiteral("A12"));
    QVERIFY(item);
    // The selection is set by hand and lvListe_Click is called directly, as a click in the list
    // would do it.
    item->setSelected(true);
    g.lvListe_Click();
    QCOMPARE(g.txtBezeichnung->text(), QStringLiteral("Flexzeitabbau"));
    QVERIFY(g.chkFlexzeit->isChecked());
    QCOMPARE(g.frmAusfallgrund->title(), QStringLiteral("Ausfallgrund bearbeiten"));
    // A reason deleted elsewhere meanwhile: the list anew, an empty new reason, and why.
    QVERIFY(u->db().Execute(QStringLiteral("delete from AusfallGruende where GrundID=13")));
    ObjDBUpdates->SetNewUpdate(5);
    item = ListFill::FindByKey(g.lvListe, QStringLiteral("A13"));
    g.lvListe->clearSelection();
    item->setSelected(true);
    u->clock.advance(10);
    m_meldungen.clear();
    g.lvListe_Click();
    QCOMPARE(m_meldungen.size(), 1);
    QCOMPARE(m_meldungen[0].text, QStringLiteral("Der Ausfallgrund „Mehrarbeit“ wurde inzwischen an einem anderen "
                                                 "Arbeitsplatz gelöscht."));
    QCOMPARE(g.txtBezeichnung->text(), QString());
    QVERIFY(!g.chkFlexzeit->isChecked());
    QCOMPARE(g.frmAusfallgrund->title(), QStringLiteral("Neuen Ausfallgrund erfassen"));
    // The list was reloaded without the deleted reason: six became five.
    QCOMPARE(g.lvListe->topLevelItemCount(), 5);
}

void tst_frmausfallzeiten::gruendeFarbe()
{
    frmAusfallgruende g;
    g.show();
    int gefragt = -1;
    // SetFarbWahl replaces the colour dialog: it receives the current colour and returns the
    // choice, or std::nullopt for a cancel.
    frmAusfallgruende::SetFarbWahl([&](int farbe, QWidget *) -> std::optional<int> {
        gefragt = farbe;
        return std::nullopt;
    });
    QTest::mouseClick(g.cmdGetColor, Qt::LeftButton);
    // The chooser was asked with the current colour, and the cancel left Tag at 255.
    QCOMPARE(gefragt, 255);
    QCOMPARE(g.txtFarbe->property("Tag").toString(), QStringLiteral("255"));
    // 0xC08040 shows as QColor(0x40, 0x80, 0xC0): the int holds red in the low byte and blue in
    // the high byte, and ToFarbe converts a colour back the same way.
    frmAusfallgruende::SetFarbWahl([](int, QWidget *) -> std::optional<int> { return 0xC08040; });
    QTest::mouseClick(g.cmdGetColor, Qt::LeftButton);
    QCOMPARE(g.txtFarbe->property("Tag").toString(), QString::number(0xC08040));
    QCOMPARE(g.txtFarbe->palette().color(QPalette::Base), QColor(0x40, 0x80, 0xC0));
    QCOMPARE(frmAusfallgruende::ToFarbe(QColor(0x40, 0x80, 0xC0)), 0xC08040);
}

void tst_frmausfallzeiten::gruendeAnfuehrungszeichen()
{
    frmAusfallgruende g;
    g.show();
    // Single and double quotes are dropped as they are typed.
    QTest::keyClicks(g.txtBezeichnung, QStringLiteral("Ar'zt\""));
    QCOMPARE(g.txtBezeichnung->text(), QStringLiteral("Arzt"));
    // setText gets past the key filter; the save then removes the quotes, so O'Ne"il ends as
    // ONeil.
    g.txtBezeichnung->setText(QStringLiteral("O'Ne\"il"));   // pasted
    g.txtKuerzel->setText(QStringLiteral("ON"));
    QTest::mouseClick(g.cmdSave, Qt::LeftButton);
    QCOMPARE(g.txtBezeichnung->text(), QStringLiteral("ONeil"));
}


void tst_frmausfallzeiten::anderswoGeaendert_data()
{
    // Each row combines a view, a mode, the other workstation's change and whether the user saves
    // or deletes; the rows without a change check that a plain save and delete still pass.
    QTest::addColumn<int>("ansicht");       // 1 month view, 0 year view
    QTest::addColumn<bool>("tage");
    QTest::addColumn<QString>("aenderung");  // what the other workstation changes ("": nothing)
    QTest::addColumn<bool>("loeschen");      // the user deletes instead of saving
    QTest::newRow("Monatsansicht, Stunden, Grund") << 1 << false << "Grund" << false;
    QTest::newRow("Monatsansicht, Tage, Zeitraum") << 1 << true << "Zeit" << false;
    QTest::newRow("Monatsansicht, Tage, Mitarbeiter") << 1 << true << "Mitarbeiter" << false;
    QTest::newRow("Jahresansicht, Stunden, Zeit") << 0 << false << "Zeit" << false;
    QTest::newRow("Jahresansicht, Tage, Grund") << 0 << true << "Grund" << false;
    QTest::newRow("Monatsansicht, Stunden, Grund, Löschen") << 1 << false << "Grund" << true;
    QTest::newRow("Jahresansicht, Tage, Zeitraum, Löschen") << 0 << true << "Zeit" << true;
    QTest::newRow("Monatsansicht, Stunden, unverändert") << 1 << false << "" << false;
    QTest::newRow("Jahresansicht, Tage, unverändert, Löschen") << 0 << true << "" << true;
}

// The window shows an absence that another workstation changes meanwhile: a change
// saved or a delete then is refused with a message, nothing is written, and the
// window shows the absence as stored now, from which a second save works.
void tst_frmausfallzeiten::anderswoGeaendert()
{
    QFETCH(int, ansicht);
    QFETCH(bool, tage);
    QFETCH(QString, aenderung);
    QFETCH(bool, loeschen);
    const QString tag = QStringLiteral("12.03.2025");
    // Builds the input for either mode; lfdNr 0 adds a new absence, while a key updates that
    // absence.
    const auto eingabe = [&](int lfdNr) {
        return tage ? Tage(Christ, Krank, "Krankheit", tag, "14.03.2025", lfdNr)
                    : Stunden(Christ, Krank, "Krankheit", tag, "08:00", "10:00", lfdNr);
    };
    const AusfallErgebnis a = u->service().Speichern(eingabe(0), Jetzt.date(), Jetzt, 0);
    QVERIFY(a.ok());

    auto f = neuesFenster();
    f->Init(ansicht, Christ, Montag);
    // With a single absence on that day, the entry chosen as the last one is the absence just
    // stored.
    FlexGrid *g = TagOeffnen(*f, ansicht, QDate(2025, 3, 12), Christ);
    QCOMPARE(f->cbAusfall->currentData().toInt(), a.LfdNr);
    QCOMPARE(f->cbGrund->currentText(), QStringLiteral("Krankheit"));

    // The other workstation, on a connection of its own, changes it.
    if (!aenderung.isEmpty()) {
        std::unique_ptr<clsData> platz = u->fx->newConnection();
        AusfallService anderer(*platz, *u->fx->dbUpdates(), *u->mitarbeiter, *u->feiertage, *u->gruende);
        // Starts from the same input with the key and then changes one part: the reason, the end
        // date and times, or the employee.
        AusfallEingabe e = eingabe(a.LfdNr);
        if (aenderung == QLatin1String("Grund")) {
            e.GrundID = Urlaub;
            e.Grund = QStringLiteral("Urlaub");
        } else if (aenderung == QLatin1String("Zeit")) {
            e.Bis = QStringLiteral("13.03.2025");
            e.ZeitVon = QStringLiteral("09:00");
            e.ZeitBis = QStringLiteral("11:00");
        } else if (aenderung == QLatin1String("Mitarbeiter")) {
            e.MitarbeiterID = Adler;
        } else {
            QFAIL("unknown change");
        }
        QVERIFY(anderer.Speichern(e, Jetzt.date(), Jetzt, Dorn).ok());
        platz->CloseDriverConnection();
    }
    // Snapshot after the other change; a refused action must leave these tables equal to it.
    const QStringList vorher = Abwesenheiten(*u);
    // The absence as the other workstation left it, which the window has to show after the
    // refusal.
    const AusfallErgebnis anderswo = Gespeichert(*u, a.LfdNr);

    // The user changes the reason and saves, or deletes.
    const auto handeln = [&] {
        if (loeschen) {
            QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
        } else {
            f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Schule));
            QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        }
    };
    handeln();
    QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    const QString gespeichert = QStringLiteral("LfdNr=%1").arg(a.LfdNr);

    if (aenderung.isEmpty()) {
        // Unchanged elsewhere: saved or deleted as always.
        QVERIFY(m_meldungen.isEmpty());
        if (loeschen)
            QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), gespeichert), 0);
        else
            QCOMPARE(Gespeichert(*u, a.LfdNr).Grund, QStringLiteral("Berufsschule"));
        return;
    }

    // The message names the absence as the window knew it before the other change: its date with
    // time span or date range, and the old reason.
    const QString name = tage ? QStringLiteral("12.03.2025 bis 14.03.2025, Krankheit")
                              : QStringLiteral("12.03.2025, 08:00 bis 10:00 Uhr, Krankheit");
    QCOMPARE(m_meldungen.size(), 1);
    QCOMPARE(m_meldungen[0].icon, QMessageBox::Warning);
    // The text comes from Datenstand for a changed record and names the refused action, save or
    // delete.
    QCOMPARE(m_meldungen[0].text,
             Datenstand::Meldung(Datenstand::Befund::Geaendert,
                                 Datenstand::Bezeichnung(QStringLiteral("Die Ausfallzeit"), name),
                                 loeschen ? Datenstand::Vorgang::Loeschen : Datenstand::Vorgang::Speichern));
    // Nothing was written.
    QCOMPARE(Abwesenheiten(*u), vorher);

    // The view, the list and the panel show the absence as stored now.
    const QString zeile = AusfallZeile(g, a.LfdNr);
    // The grid line for the key shows the stored text and, in field 1, the stored employee, which
    // in the Mitarbeiter row is the other employee.
    QCOMPARE(AusfallMaus::EintragText(zeile), AusfallEintrag::Text(anderswo));
    QCOMPARE(zeile.split(Ausfallansicht::Trenner).value(1), QString::number(anderswo.MitarbeiterID));
    QCOMPARE(f->cbAusfall->currentData().toInt(), a.LfdNr);
    QCOMPARE(f->cbAusfall->currentText(), AusfallEintrag::Text(anderswo));
    QCOMPARE(f->cbGrund->currentText(), anderswo.Grund);
    QCOMPARE(f->cbMitarbeiter->currentData().toInt(), anderswo.MitarbeiterID);
    if (tage) {
        QVERIFY(f->optAusfall[1]->isChecked());
        QCOMPARE(f->txtvon->Text(), anderswo.DatumVon.toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(f->txtbis->Text(), anderswo.DatumBis.toString(QStringLiteral("dd.MM.yyyy")));
    } else {
        QVERIFY(f->optAusfall[0]->isChecked());
        QCOMPARE(f->txtZeitVon->text(), anderswo.ZeitVon.toString(QStringLiteral("HH:mm")));
        QCOMPARE(f->txtZeitBis->text(), anderswo.ZeitBis.toString(QStringLiteral("HH:mm")));
    }

    // From what it shows now, the same window saves or deletes again.
    m_meldungen.clear();
    // The second try works from the refreshed state and has to pass without a message.
    handeln();
    QVERIFY(m_meldungen.isEmpty());
    QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    if (loeschen) {
        QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), gespeichert), 0);
    } else {
        const AusfallErgebnis neu = Gespeichert(*u, a.LfdNr);
        QCOMPARE(neu.Grund, QStringLiteral("Berufsschule"));
        // The other workstation's employee, end date and start time survive; only the reason comes
        // from the user.
        QCOMPARE(neu.MitarbeiterID, anderswo.MitarbeiterID);
        QCOMPARE(neu.DatumBis, anderswo.DatumBis);
        QCOMPARE(neu.ZeitVon, anderswo.ZeitVon);
        // ... and once more, from the state its own save left.
        f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Krank));
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        QVERIFY(m_meldungen.isEmpty());
        QCOMPARE(Gespeichert(*u, a.LfdNr).Grund, QStringLiteral("Krankheit"));
    }
}

void tst_frmausfallzeiten::eintragVeraltet_data()
{
    QTest::addColumn<int>("ansicht");
    QTest::addColumn<bool>("tage");
    QTest::newRow("Monatsansicht, Stunden") << 1 << false;
    QTest::newRow("Monatsansicht, Tage") << 1 << true;
    QTest::newRow("Jahresansicht, Stunden") << 0 << false;
    QTest::newRow("Jahresansicht, Tage") << 0 << true;
}

// The view was built before another workstation changed an absence: opening it
// shows it as stored now (view, list and panel), so that what the user saves is
// what he saw.
void tst_frmausfallzeiten::eintragVeraltet()
{
    QFETCH(int, ansicht);
    QFETCH(bool, tage);
    const QString tag = QStringLiteral("12.03.2025");
    const AusfallErgebnis a =
        u->service().Speichern(tage ? Tage(Christ, Krank, "Krankheit", tag, "14.03.2025")
                                    : Stunden(Christ, Krank, "Krankheit", tag, "08:00", "10:00"),
                               Jetzt.date(), Jetzt, 0);
    QVERIFY(a.ok());
    auto f = neuesFenster();
    // The views are built here, before the other workstation's change, so what they show is
    // already out of date.
    f->Init(ansicht, Christ, Montag);
    {
        std::unique_ptr<clsData> platz = u->fx->newConnection();
        AusfallService anderer(*platz, *u->fx->dbUpdates(), *u->mitarbeiter, *u->feiertage, *u->gruende);
        QVERIFY(anderer
                    .Speichern(tage ? Tage(Christ, Urlaub, "Urlaub", tag, "13.03.2025", a.LfdNr)
                                    : Stunden(Christ, Urlaub, "Urlaub", tag, "09:00", "11:00", a.LfdNr),
                               Jetzt.date(), Jetzt, Dorn)
                    .ok());
        platz->CloseDriverConnection();
    }
    const AusfallErgebnis anderswo = Gespeichert(*u, a.LfdNr);

    // Opening the day reloads the absence: list text, reason and grid line match the stored state,
    // and no message is shown.
    FlexGrid *g = TagOeffnen(*f, ansicht, QDate(2025, 3, 12), Christ);
    QVERIFY(m_meldungen.isEmpty());
    QCOMPARE(f->cbAusfall->currentData().toInt(), a.LfdNr);
    QCOMPARE(f->cbAusfall->currentText(), AusfallEintrag::Text(anderswo));
    QCOMPARE(f->cbGrund->currentText(), QStringLiteral("Urlaub"));
    QCOMPARE(AusfallMaus::EintragText(AusfallZeile(g, a.LfdNr)), AusfallEintrag::Text(anderswo));
    if (tage)
        QCOMPARE(f->txtbis->Text(), QStringLiteral("13.03.2025"));
    else
        QCOMPARE(f->txtZeitVon->text(), QStringLiteral("09:00"));

    // Saved from there, the other workstation's dates stay.
    f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Schule));
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QVERIFY(m_meldungen.isEmpty());
    const AusfallErgebnis neu = Gespeichert(*u, a.LfdNr);
    QCOMPARE(neu.Grund, QStringLiteral("Berufsschule"));
    QCOMPARE(neu.DatumBis, anderswo.DatumBis);
    QCOMPARE(neu.ZeitVon, anderswo.ZeitVon);
}

void tst_frmausfallzeiten::grundAnderswoGeloescht_data()
{
    QTest::addColumn<bool>("neu");           // a new absence, or a change of a stored one
    QTest::addColumn<QString>("anderswo");   // what becomes of a reason at the other workstation
    QTest::newRow("neu, Grund gelöscht") << true << "gelöscht";
    QTest::newRow("Änderung, Grund gelöscht") << false << "gelöscht";
    QTest::newRow("neu, Grund umbenannt") << true << "umbenannt";
    QTest::newRow("Änderung, Grund umbenannt") << false << "umbenannt";
    QTest::newRow("Änderung, anderer Grund gelöscht") << false << "anderer";
}

// The reason chosen in the panel is deleted or renamed at another workstation
// before the save: refused with a message that says which, nothing written, the
// reasons as stored now offered.
void tst_frmausfallzeiten::grundAnderswoGeloescht()
{
    QFETCH(bool, neu);
    QFETCH(QString, anderswo);
    auto f = neuesFenster();
    int lfdNr = 0;
    // A new absence is filled in by hand in hours mode; a change opens a stored absence through
    // the month grid.
    if (neu) {
        f->cbMitarbeiter->setCurrentIndex(Wahl(f->cbMitarbeiter, Adler));
        f->SetModus(0);
        f->txtDatum->setText(QStringLiteral("12.03.2025"));
        f->txtZeitVon->setText(QStringLiteral("08:00"));
        f->txtZeitBis->setText(QStringLiteral("10:00"));
    } else {
        const AusfallErgebnis a = u->service().Speichern(Stunden(Adler, Krank, "Krankheit", "12.03.2025", "08:00", "10:00"),
                                                         Jetzt.date(), Jetzt, 0);
        QVERIFY(a.ok());
        lfdNr = a.LfdNr;
        f->Init(1, Adler, Montag);
        TagOeffnen(*f, 1, QDate(2025, 3, 12), Adler);
        QCOMPARE(f->cbAusfall->currentData().toInt(), lfdNr);
    }
    // The reason is chosen before the other workstation renames or deletes it.
    f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Schule));
    {
        std::unique_ptr<clsData> platz = u->fx->newConnection();
        // Reasons object on the other connection; it renames Schule, or deletes Schule or, in the
        // control row, Aufbau.
        clsAusfallgruende gruende(*platz, *u->fx->dbUpdates());
        if (anderswo == QLatin1String("umbenannt")) {
            QVERIFY(gruende.GetAusfallgrund(Schule));
            gruende.setBezeichnung(QStringLiteral("Schule"));
            QVERIFY(gruende.Save());
        } else {
            // The "anderer" row deletes a reason the panel does not use, so the save has to go
            // through.
            gruende.setGrundID(anderswo == QLatin1String("anderer") ? int(Aufbau) : int(Schule));
            QVERIFY(gruende.Delete());
        }
        platz->CloseDriverConnection();
    }
    const QStringList vorher = Abwesenheiten(*u);
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    // Both cases use the same employee, so this filter finds the absence written in either.
    const QString wo = QStringLiteral("MitarbeiterID=%1").arg(int(Adler));

    if (anderswo == QLatin1String("anderer")) {
        QVERIFY(m_meldungen.isEmpty());
        // The control row saves normally, with the reason that still exists.
        QCOMPARE(Inhalt(u->fx->db(), QStringLiteral("select Grund from AusfallzeitenQD where ") + wo),
                 QStringList{QStringLiteral("Berufsschule")});
        return;
    }
    QCOMPARE(m_meldungen.size(), 1);
    QCOMPARE(m_meldungen[0].icon, QMessageBox::Warning);
    // A rename gets its own text naming the old and the new name; a delete uses Datenstand's text
    // for a record that a referenced record no longer exists for.
    if (anderswo == QLatin1String("umbenannt"))
        QCOMPARE(m_meldungen[0].text,
                 QStringLiteral("Der Ausfallgrund „Berufsschule“ wurde inzwischen an einem anderen Arbeitsplatz "
                                "geändert (umbenannt in „Schule“). Es wurde nichts gespeichert; bitte wählen Sie "
                                "erneut aus der Liste."));
    else
        QCOMPARE(m_meldungen[0].text, Datenstand::MeldungVerweisGeloescht(Datenstand::Bezeichnung(
                                          QStringLiteral("Der Ausfallgrund"), QStringLiteral("Berufsschule"))));
    QCOMPARE(Abwesenheiten(*u), vorher);
    // The reasons as stored now; the panel keeps the absence.
    QCOMPARE(f->cbGrund->findText(QStringLiteral("Berufsschule")), -1);
    // The panel keeps its absence: key 0 for a new one, the stored key for a change.
    QCOMPARE(f->cbAusfall->currentData().toInt(), lfdNr);
    if (anderswo == QLatin1String("umbenannt")) {
        // After a rename the same reason stays chosen under its new name; after a delete none is
        // chosen, and the test picks Krank.
        QCOMPARE(f->cbGrund->currentText(), QStringLiteral("Schule"));
    } else {
        QCOMPARE(f->cbGrund->currentIndex(), -1);
        f->cbGrund->setCurrentIndex(Wahl(f->cbGrund, Krank));
    }
    // With a reason that is there, the save goes through.
    m_meldungen.clear();
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QVERIFY(m_meldungen.isEmpty());
    // The second save writes one row carrying the name of the reason chosen.
    QCOMPARE(Inhalt(u->fx->db(), QStringLiteral("select Grund from AusfallzeitenQD where ") + wo),
             QStringList{anderswo == QLatin1String("umbenannt") ? QStringLiteral("Schule") : QStringLiteral("Krankheit")});
}

void tst_frmausfallzeiten::gruendeAnderswoGeaendert_data()
{
    QTest::addColumn<QString>("aenderung");   // what the other workstation does to "Krankheit" ("": nothing)
    QTest::addColumn<bool>("loeschen");       // the user deletes instead of saving
    QTest::newRow("Farbe") << "Farbe" << false;
    QTest::newRow("Name") << "Name" << false;
    QTest::newRow("Flexzeit") << "Flexzeit" << false;
    QTest::newRow("gelöscht") << "gelöscht" << false;
    QTest::newRow("Farbe, Löschen") << "Farbe" << true;
    QTest::newRow("unverändert") << "" << false;
    QTest::newRow("unverändert, Löschen") << "" << true;
    QTest::newRow("gelöscht, Löschen") << "gelöscht" << true;
}

// The reasons window shows a reason that another workstation changes or deletes:
// its save (or delete) is refused with a message, nothing is written, and the
// window shows the reason as stored now.
void tst_frmausfallzeiten::gruendeAnderswoGeaendert()
{
    QFETCH(QString, aenderung);
    QFETCH(bool, loeschen);
    frmAusfallgruende g;
    g.show();
    // List keys are "A" followed by the GrundID.
    const QString schluessel = QStringLiteral("A%1").arg(int(Krank));
    QTreeWidgetItem *item = ListFill::FindByKey(g.lvListe, schluessel);
    QVERIFY(item);
    item->setSelected(true);
    g.lvListe_Click();
    QCOMPARE(g.txtBezeichnung->text(), QStringLiteral("Krankheit"));

    if (!aenderung.isEmpty()) {
        std::unique_ptr<clsData> platz = u->fx->newConnection();
        clsAusfallgruende gruende(*platz, *u->fx->dbUpdates());
        // A delete needs only the id; the other changes load the reason first so the rest of its
        // row is kept.
        if (aenderung == QStringLiteral("gelöscht")) {
            gruende.setGrundID(Krank);
            QVERIFY(gruende.Delete());
        } else {
            QVERIFY(gruende.GetAusfallgrund(Krank));
            if (aenderung == QLatin1String("Farbe"))
                gruende.setFarbe(0xFF0000);
            else if (aenderung == QLatin1String("Name"))
                gruende.setBezeichnung(QStringLiteral("Krank"));
            else if (aenderung == QLatin1String("Flexzeit"))
                gruende.setFlexzeit(2);
            else
                QFAIL("unknown change");
            QVERIFY(gruende.Save());
        }
        platz->CloseDriverConnection();
    }
    const QString alle = QStringLiteral("select * from AusfallGruende order by GrundID");
    const QStringList vorher = Inhalt(u->fx->db(), alle);
    // The four columns compared below, joined by "|" in the way Inhalt returns them; the split of
    // the stored row further down depends on this order.
    const QString zeile = QStringLiteral("select Bez, KurzBez, Farbe, Flexzeit from AusfallGruende where GrundID=%1")
                              .arg(int(Krank));
    // The row as stored after the other change, empty when it was deleted.
    const QStringList anderswo = Inhalt(u->fx->db(), zeile);

    const auto handeln = [&] {
        if (loeschen) {
            QTest::mouseClick(g.cmdDelete, Qt::LeftButton);
        } else {
            g.txtKuerzel->setText(QStringLiteral("KR"));
            QTest::mouseClick(g.cmdSave, Qt::LeftButton);
        }
    };
    handeln();
    QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));

    if (aenderung.isEmpty()) {
        QVERIFY(m_meldungen.isEmpty());
        if (loeschen)
            QVERIFY(Inhalt(u->fx->db(), zeile).isEmpty());
        else
            QCOMPARE(Inhalt(u->fx->db(), zeile), QStringList{QStringLiteral("Krankheit|KR|65280|0")});
        return;
    }
    // Whatever the refusal, the whole table still matches the snapshot.
    QCOMPARE(Inhalt(u->fx->db(), alle), vorher);
    const QString was = Datenstand::Bezeichnung(QStringLiteral("Der Ausfallgrund"), QStringLiteral("Krankheit"));
    if (aenderung == QStringLiteral("gelöscht")) {
        // Gone: a save says so, a delete has nothing left to do; the list lacks it,
        // the fields are for a new reason.
        if (loeschen) {
            QVERIFY(m_meldungen.isEmpty());
        } else {
            QCOMPARE(m_meldungen.size(), 1);
            QCOMPARE(m_meldungen[0].text, Datenstand::Meldung(Datenstand::Befund::Geloescht, was));
        }
        QVERIFY(!ListFill::FindByKey(g.lvListe, schluessel));
        QCOMPARE(g.frmAusfallgrund->title(), QStringLiteral("Neuen Ausfallgrund erfassen"));
        QVERIFY(g.txtBezeichnung->text().isEmpty());
        return;
    }
    QCOMPARE(m_meldungen.size(), 1);
    QCOMPARE(m_meldungen[0].icon, QMessageBox::Warning);
    QCOMPARE(m_meldungen[0].text,
             Datenstand::Meldung(Datenstand::Befund::Geaendert, was,
                                 loeschen ? Datenstand::Vorgang::Loeschen : Datenstand::Vorgang::Speichern));
    // The fields and the list show the reason as stored now.
    QStringList gespeichert = anderswo.value(0).split(QLatin1Char('|'));
    QCOMPARE(g.txtBezeichnung->text(), gespeichert.value(0));
    QCOMPARE(g.txtKuerzel->text(), gespeichert.value(1));
    QCOMPARE(g.txtFarbe->property("Tag").toString(), gespeichert.value(2));
    // Only a Flexzeit of 2 checks chkFlexzeit2; any other value leaves it unchecked.
    QCOMPARE(g.chkFlexzeit2->isChecked(), gespeichert.value(3) == QLatin1String("2"));
    QCOMPARE(g.lvListe->selectedItems().size(), 1);
    QCOMPARE(ListFill::Key(g.lvListe->selectedItems().first()), schluessel);
    QCOMPARE(g.lvListe->selectedItems().first()->text(1), gespeichert.value(0));

    // From there the same window saves or deletes.
    m_meldungen.clear();
    handeln();
    QVERIFY(m_meldungen.isEmpty());
    if (loeschen) {
        QVERIFY(Inhalt(u->fx->db(), zeile).isEmpty());
    } else {
        // Only the short name the user typed differs from what the other workstation stored.
        gespeichert[1] = QStringLiteral("KR");
        QCOMPARE(Inhalt(u->fx->db(), zeile), QStringList{gespeichert.join(QLatin1Char('|'))});
    }
}

// QTEST_MAIN creates the application and runs every slot; the moc include supplies the Q_OBJECT
// code for a class defined in this .cpp file.
QTEST_MAIN(tst_frmausfallzeiten)
#include "tst_frmausfallzeiten.moc"
