// The series window (opened from the absence window's button; create, load,
// delete) and the annual leave window (opened from its menu; takeover, editor,
// save, a bad year, figures changed at another workstation) offscreen.

#include "AndererArbeitsplatz.h"
#include "AusfallSerienService.h"
#include "AusfallTestumgebung.h"
#include "Inhalt.h"
#include "Datenstand.h"
#include "JahresurlaubService.h"
#include "Meldungsboxen.h"
#include "DatePicker.h"
#include "EchteMeldungsboxen.h"
#include "Darstellung.h"
#include "FlexGrid.h"
#include "frmAusfallserien.h"
#include "frmAusfallzeiten.h"
#include "frmJahresurlaub.h"
#include "frmMain.h"
#include "modMeldungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest>

using namespace AusfallTest;

// Qt Test makes one object of this class and runs initTestCase once, then init, one test slot and
// cleanup for each slot, and for each data row of slots that have a _data companion. Members such
// as m_antwort therefore carry over from one test to the next unless init sets them again.
class tst_frmausfallserien : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init, so what Darstellung::Einrichten sets up is already in
    // place for every window the tests create.
    void initTestCase() { Darstellung::Einrichten(); }
    void init();
    void cleanup();

    void ausDenFenstern();
    void serieErstellenUndLoeschen();
    void urlaubUebernahmeUndSpeichern();
    void urlaubEditor();
    void urlaubFalschesJahr();
    // A slot ending in _data fills a table. Qt Test then runs the slot of the same name once per
    // row, and QFETCH reads that row's columns.
    void serieAnderswoGeaendert_data();
    void serieAnderswoGeaendert();
    void serieGrundAnderswoGeloescht_data();
    void serieGrundAnderswoGeloescht();
    void urlaubAnderswoGeaendert_data();
    void urlaubAnderswoGeaendert();
    void urlaubVorjahrAnderswoGeaendert_data();
    void urlaubVorjahrAnderswoGeaendert();

private:
    // Every row of a query, each as its values joined.
    QStringList Inhalt(const QString &sql) { return ::Inhalt(u->fx->db(), sql); }

    // Built anew by init and destroyed by cleanup, so every test and every data row starts from
    // its own Umgebung.
    std::unique_ptr<Umgebung> u;
    // Texts of the message boxes recorded since init, in the order they appeared. Tests compare
    // the whole list, so some clear it between steps to check only what the next click shows.
    QStringList m_meldungen;
    // The answer the recorder gives to a question box. Its address is passed to
    // Meldungsboxen::Aufzeichnen, so a change here takes effect on the next question. init does
    // not reset it, which is why the test that sets No sets Yes again afterwards.
    int m_antwort = QMessageBox::Yes;
    // The handler that was installed before recording began. cleanup puts it back so recording
    // ends with the test.
    modMeldungen::MsgBoxHandler m_alt;
};

void tst_frmausfallserien::init()
{
    // A fresh environment for each test, and for each data row of the data-driven tests.
    u = std::make_unique<Umgebung>();
    // If the environment cannot be set up, the test stops here and its error() text becomes the
    // failure message.
    QVERIFY2(u->ok(), qPrintable(u->error()));
    // The test object outlives each test, so texts from the previous test are dropped here.
    m_meldungen.clear();
    // From here on, message boxes are recorded into m_meldungen and answered with m_antwort
    // instead of being shown; the previous handler is kept for cleanup.
    m_alt = Meldungsboxen::Aufzeichnen(m_meldungen, &m_antwort);
}

void tst_frmausfallserien::cleanup()
{
    // Restored first: a failing QVERIFY2 below returns from cleanup, and the handler must not stay
    // pointed at this object's members.
    modMeldungen::SetMsgBoxHandler(m_alt);
    // Fails the test when messages() still holds entries, listing all of them one per line. The u
    // check covers an init that stopped before u was set. On such a failure the reset below is
    // skipped, and the next init replaces u anyway.
    if (u && u->fx)
        QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    // Destroys the environment now rather than when init next assigns u.
    u.reset();
}

void tst_frmausfallserien::ausDenFenstern()
{
    // Starts from an empty registry so that registering the program windows again cannot leave
    // entries from an earlier test.
    frmMain::UnregisterAllFenster();
    frmMain::RegisterProgramWindows();
    {
        // Scoped so the main window and the windows it opened are gone before the registry is
        // emptied at the end.
        frmMain w;
        w.resize(1280, 900);
        w.show();
        // Triggering the menu action opens frmAusfallzeiten inside the main window, where
        // FindFenster finds it by its class name.
        w.mnuAusfallzeiten->trigger();
        auto *f = qobject_cast<frmAusfallzeiten *>(w.FindFenster(QStringLiteral("frmAusfallzeiten")));
        QVERIFY(f);
        // Checked first because a click on a disabled button does nothing, and the failure would
        // then only show up as a missing window.
        QVERIFY(f->cmdAusfallzeitenSerien[0]->isEnabled());
        QTest::mouseClick(f->cmdAusfallzeitenSerien[0], Qt::LeftButton);
        auto *s = qobject_cast<frmAusfallserien *>(w.FindFenster(QStringLiteral("frmAusfallserien")));
        QVERIFY(s);
        // Five entries, the same number as the data rows of the annual leave grid in the later
        // tests.
        QCOMPARE(s->cbMitarbeiter->count(), 5);
        QCOMPARE(s->cbGrund->findText(QStringLiteral("Flexzeitabbau")), -1);   // kind 1 hidden
        QVERIFY(s->cbGrund->findText(QStringLiteral("Urlaub")) >= 0);
        // QAction::trigger does nothing on a disabled action, so the enabled state is checked
        // before it.
        QVERIFY(w.mnuUrlaubstage->isEnabled());
        w.mnuUrlaubstage->trigger();
        auto *j = qobject_cast<frmJahresurlaub *>(w.FindFenster(QStringLiteral("frmJahresurlaub")));
        QVERIFY(j);
        // Without a year typed in, the window loads 2025, the same year the other annual leave
        // tests read in their headers.
        QCOMPARE(j->GeladenesJahr(), 2025);
        // Screenshots go to ARTIFACT_DIR when it is set, otherwise to the system temp directory.
        // The save results are not checked, so an unwritable directory does not fail the test.
        const QString dir = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        s->grab().save(QDir(dir).filePath(QStringLiteral("frmAusfallserien.png")));
        j->grab().save(QDir(dir).filePath(QStringLiteral("frmJahresurlaub.png")));
    }
    // Empties the registry again after the main window is destroyed, so the next test does not see
    // these registrations.
    frmMain::UnregisterAllFenster();
}

void tst_frmausfallserien::serieErstellenUndLoeschen()
{
    frmAusfallserien s;
    s.show();
    // A new window has nothing loaded: delete is off and save is on.
    QVERIFY(!s.cmdDelete->isEnabled());
    QVERIFY(s.cmdSpeichern->isEnabled());
    // The start date the window fills in when it opens.
    QCOMPARE(s.txtVon->Text(), QStringLiteral("20.03.2025"));
    // Saving with no weekday checked stops with a message and writes nothing; last() picks that
    // message from whatever was recorded.
    QTest::mouseClick(s.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(m_meldungen.last(), QStringLiteral("Bitte wählen Sie mindestens einen Wochentag, an dem Ausfallzeiten "
                                                "eingetragen werden sollen."));
    // March 3 to 31, 2025, with index 0 (Mo) and index 4 (Fr) checked. That gives the Mondays 3,
    // 10, 17, 24 and 31 and the Fridays 7, 14, 21 and 28: nine dates, the count checked after the
    // save.
    s.txtVon->setText(QStringLiteral("03.03.2025"));
    s.txtBis->setText(QStringLiteral("31.03.2025"));
    s.chkWochentage[4]->setChecked(true);
    s.chkWochentage[0]->setChecked(true);
    s.cbMitarbeiter->setCurrentIndex(s.cbMitarbeiter->findData(int(Adler)));
    // Typed as edit text rather than picked by index, so the reason need not be an entry of the
    // list.
    s.cbGrund->setEditText(QStringLiteral("Berufsschule"));
    // The start time is typed with a dot and the end time with a colon. Both are read: 08:00 to
    // 12:30 is 4.5 hours, shown with a decimal comma, and the time reads back as "08:00" after
    // loading.
    QTest::keyClicks(s.txtZeitVon, QStringLiteral("08.00"));
    QTest::keyClicks(s.txtZeitBis, QStringLiteral("12:30"));
    QCOMPARE(s.txtStunden->text(), QStringLiteral("4,5"));
    // The description is built from the dates, the checked weekdays, the hours, the employee and
    // the reason as they are filled in.
    QCOMPARE(s.txtBezeichnung->text(), QStringLiteral("03.03.2025 bis 31.03.2025 an jedem Mo,Fr (4,5 Std.) für "
                                                      "Adler, Anna Grund: Berufsschule"));
    // Wider than its field: shown from its start, whole in the tool tip.
    QVERIFY(s.txtBezeichnung->fontMetrics().horizontalAdvance(s.txtBezeichnung->text()) > s.txtBezeichnung->width());
    QCOMPARE(s.txtBezeichnung->cursorPosition(), 0);
    QCOMPARE(s.txtBezeichnung->toolTip(), s.txtBezeichnung->text());
    m_meldungen.clear();
    QTest::mouseClick(s.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(m_meldungen, QStringList{QStringLiteral("Die Ausfallserie wurde gespeichert.")});
    // The nine dates worked out above, all stored under the new series id 1.
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), QStringLiteral("AsID=1")), 9);
    // After a save the window holds a stored series, so save is off and delete is on.
    QVERIFY(!s.cmdSpeichern->isEnabled());
    QVERIFY(s.cmdDelete->isEnabled());
    QCOMPARE(s.lvListe->topLevelItemCount(), 1);
    // The new list entry is not selected, even though the window keeps the series loaded.
    QVERIFY(s.lvListe->selectedItems().isEmpty());
    // In the list the column holds it whole (scrolled sideways), and so does the tool tip.
    QCOMPARE(s.lvListe->topLevelItem(0)->toolTip(0), s.txtBezeichnung->text());
    // The column is wider than the text, so the whole description fits and is reached by scrolling
    // sideways.
    QVERIFY(s.lvListe->columnWidth(0) > s.lvListe->fontMetrics().horizontalAdvance(s.txtBezeichnung->text()));
    s.grab().save(QDir(qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath())).filePath(
        QStringLiteral("frmAusfallserien-beschreibung.png")));
    // Neu, then load the series from the list.
    QTest::mouseClick(s.cmdNeu, Qt::LeftButton);
    // Neu leaves no series loaded, so the load below must come from the list.
    QCOMPARE(s.AktuelleID(), 0);
    // setSelected emits no click, so the slot is called directly to load the selected series.
    s.lvListe->topLevelItem(0)->setSelected(true);
    s.lvListe_Click();
    QCOMPARE(s.AktuelleID(), 1);
    QCOMPARE(s.txtZeitVon->text(), QStringLiteral("08:00"));
    QCOMPARE(s.txtStunden->text(), QStringLiteral("4,5"));
    // Only the two weekdays that were saved come back checked.
    QVERIFY(s.chkWochentage[0]->isChecked() && s.chkWochentage[4]->isChecked() && !s.chkWochentage[1]->isChecked());
    QCOMPARE(s.cbMitarbeiter->currentData().toInt(), int(Adler));
    // A "No" keeps it, a "Yes" deletes it with its absences.
    m_antwort = QMessageBox::No;
    // With the question answered No, the series stays in the table.
    QTest::mouseClick(s.cmdDelete, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 1);
    m_antwort = QMessageBox::Yes;
    // Answered Yes, the series and its nine absences are deleted, the list empties and the window
    // holds no series any more.
    QTest::mouseClick(s.cmdDelete, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    QCOMPARE(s.lvListe->topLevelItemCount(), 0);
    QCOMPARE(s.AktuelleID(), 0);
}

void tst_frmausfallserien::urlaubUebernahmeUndSpeichern()
{
    // The 2024 row that the takeover reads for Adler: 30 days of entitlement and 5 days carried
    // over.
    QVERIFY(u->db().InsertRow(QStringLiteral("QD_Jahresurlaub"), {{QStringLiteral("MitarbeiterID"), int(Adler)},
                                                                  {QStringLiteral("Jahr"), 2024},
                                                                  {QStringLiteral("Urlaub"), 30},
                                                                  {QStringLiteral("ResturlaubVorjahr"), 5}}));
    frmJahresurlaub j;
    j.show();
    FlexGrid *g = j.Grid;
    // One header row plus one row per employee, five in all.
    QCOMPARE(g->rows(), 6);
    QCOMPARE(g->textMatrix(0, 3), QStringLiteral("zustehender Jahresurlaub 2025"));
    QCOMPARE(g->textMatrix(0, 9), QStringLiteral("Abschlus 2024"));
    // Column 0 has zero width; it holds the "*" that marks a changed row, which the tests read
    // with textMatrix.
    QCOMPARE(g->colWidth(0), 0);
    QCOMPARE(g->textMatrix(1, 2), QStringLiteral("Adler, Anna"));
    // Nothing is stored for 2025 yet, so the entitlement cell starts empty.
    QVERIFY(g->textMatrix(1, 3).isEmpty());
    QVERIFY(j.cmdUebernahme->isEnabled());
    // The takeover copies the 2024 entitlement (30) into 2025. The rest is 30 + 5 carried over,
    // with no leave booked in 2024, which gives 35, and the total is 30 + 35 = 65.
    QTest::mouseClick(j.cmdUebernahme, Qt::LeftButton);
    QCOMPARE(g->textMatrix(1, 3), QStringLiteral("30"));
    QCOMPARE(g->textMatrix(1, 4), QStringLiteral("35"));
    QCOMPARE(g->textMatrix(1, 5), QStringLiteral("65"));
    // The takeover marks every data row as changed, not only the rows whose figures changed.
    for (int r = 1; r < g->rows(); ++r)
        QCOMPARE(g->textMatrix(r, 0), QStringLiteral("*"));
    // The save writes one 2025 row per employee (five) and clears the marks.
    QTest::mouseClick(j.cmdGo, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("QD_Jahresurlaub"), QStringLiteral("Jahr=2025")), 5);
    QCOMPARE(g->textMatrix(1, 0), QString());
    // A second save with nothing marked adds no rows; the count stays at five.
    QTest::mouseClick(j.cmdGo, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("QD_Jahresurlaub"), QStringLiteral("Jahr=2025")), 5);
}

void tst_frmausfallserien::urlaubEditor()
{
    frmJahresurlaub j;
    j.show();
    FlexGrid *g = j.Grid;
    // Opens the editor on Bauer's row (2), entitlement column (3).
    j.EditorAn(2, 3);
    QVERIFY(!j.txtEingabe->isHidden());
    // The letter is dropped and the dot turns into a comma. Each keystroke goes straight into the
    // cell, marks the row and updates the total: with no rest, 27,5 + 0 = 27,5.
    QTest::keyClicks(j.txtEingabe, QStringLiteral("2a7.5"));
    QCOMPARE(j.txtEingabe->text(), QStringLiteral("27,5"));
    QCOMPARE(g->textMatrix(2, 3), QStringLiteral("27,5"));
    QCOMPARE(g->textMatrix(2, 0), QStringLiteral("*"));
    QCOMPARE(g->textMatrix(2, 5), QStringLiteral("27,5"));
    QTest::keyClick(j.txtEingabe, Qt::Key_Right);   // caret at the end: to column 4
    QCOMPARE(g->currentColumn(), 4);
    // A lone "-" in the rest column leaves the total at 27,5, because it counts as 0.
    QTest::keyClicks(j.txtEingabe, QStringLiteral("-"));
    QCOMPARE(g->textMatrix(2, 5), QStringLiteral("27,5"));   // "-" counts 0
    // Up moves the editor from row 2 to row 1. A second Up does not reach the header row 0.
    QTest::keyClick(j.txtEingabe, Qt::Key_Up);
    QCOMPARE(g->currentRow(), 1);
    QTest::keyClick(j.txtEingabe, Qt::Key_Up);   // first data row: stays
    QCOMPARE(g->currentRow(), 1);
    // Twenty digits are cut to ten, so the input is limited to ten characters however it is set.
    j.txtEingabe->setText(QString(20, QLatin1Char('9')));
    QCOMPARE(j.txtEingabe->text().size(), 10);
    // Row 0 is the header, so asking for an editor there hides it instead.
    j.EditorAn(0, 3);   // the header hides it
    QVERIFY(j.txtEingabe->isHidden());
}

void tst_frmausfallserien::urlaubFalschesJahr()
{
    frmJahresurlaub j;
    j.show();
    // A year with a letter in it and a five-digit year are both refused with the same message. The
    // load returns false and leaves 2025 loaded, header included.
    j.txtJahr->setText(QStringLiteral("20x5"));
    QVERIFY(!j.LoadJahresurlaub());
    j.txtJahr->setText(QStringLiteral("10000"));
    QVERIFY(!j.LoadJahresurlaub());
    QCOMPARE(m_meldungen, QStringList(2, QStringLiteral("Bitte geben Sie ein Jahr für den Jahresabschluss ein.")));
    QCOMPARE(j.GeladenesJahr(), 2025);
    QCOMPARE(j.Grid->textMatrix(0, 3), QStringLiteral("zustehender Jahresurlaub 2025"));
}


void tst_frmausfallserien::serieAnderswoGeaendert_data()
{
    QTest::addColumn<QString>("aenderung");   // what the other workstation does ("": nothing)
    QTest::newRow("Serie gelöscht") << "gelöscht";
    QTest::newRow("Serie gelöscht und eine neue erstellt") << "ersetzt";
    QTest::newRow("ein Ausfall der Serie geändert") << "Ausfall";
    QTest::newRow("unverändert") << "";
}

// The series window shows a series that another workstation deletes, replaces
// (the new one gets the same id) or one of whose absences it changes: the delete is
// refused with a message, nothing is deleted, and the window shows what is stored.
void tst_frmausfallserien::serieAnderswoGeaendert()
{
    QFETCH(QString, aenderung);
    // Builds a series for Mar 3 to 31, 2025 on one weekday, with its description made by the same
    // service function, so it can be compared with the message text later.
    const auto serie = [](int ma, const QString &text, int wochentag, const QString &grund) {
        SerienEingabe e;
        e.Von = QStringLiteral("03.03.2025");
        e.Bis = QStringLiteral("31.03.2025");
        e.Wochentage[wochentag] = true;
        e.MitarbeiterGewaehlt = true;
        e.MitarbeiterID = ma;
        e.MitarbeiterText = text;
        e.Grund = grund;
        e.Stunden = QStringLiteral("4,5");
        e.Bezeichnung = AusfallSerienService::BuildSerienBezeichnung(e);
        return e;
    };
    const SerienEingabe e = serie(Adler, QStringLiteral("Adler, Anna"), 0, QStringLiteral("Berufsschule"));
    AusfallSerienService service(u->db(), *u->fx->dbUpdates(), *u->feiertage, *u->gruende);
    // Created through the service rather than the window, so the window below finds it in its list
    // when it opens. Index 0 gives the five Mondays of that range.
    const SerienErgebnis r = service.Erstellen(e);
    QVERIFY(r.ok());
    QCOMPARE(r.Ausfaelle, 5);

    frmAusfallserien s;
    s.show();
    QCOMPARE(s.lvListe->topLevelItemCount(), 1);
    // Loads the series into the window the way a click in the list does.
    s.lvListe->topLevelItem(0)->setSelected(true);
    s.lvListe_Click();
    QCOMPARE(s.AktuelleID(), r.AsID);

    if (!aenderung.isEmpty()) {
        // A separate connection, so the change below does not go through the window or its
        // connection.
        std::unique_ptr<clsData> platz = u->fx->newConnection();
        AusfallSerienService anderer(*platz, *u->fx->dbUpdates(), *u->feiertage, *u->gruende);
        if (aenderung == QLatin1String("Ausfall")) {
            AusfallService ausfaelle(*platz, *u->fx->dbUpdates(), *u->mitarbeiter, *u->feiertage, *u->gruende);
            // The absence with the lowest LfdNr, the first one the series created. Saving it under
            // the same reason it had changes that one absence in place.
            const int erster = u->Lesen(QStringLiteral("select min(LfdNr) as N from AusfallzeitenQD")).value(0).toInt();
            QVERIFY(ausfaelle.Speichern(Stunden(Adler, Urlaub, "Urlaub", "03.03.2025", "08:00", "12:30", erster),
                                        Jetzt.date(), Jetzt, Dorn)
                        .ok());
        } else {
            QVERIFY(anderer.Loeschen(r.AsID, Jetzt.date(), Jetzt, Dorn));
            if (aenderung == QLatin1String("ersetzt")) {
                const SerienErgebnis neu =
                    anderer.Erstellen(serie(Christ, QStringLiteral("Christ, Carla"), 1, QStringLiteral("Urlaub")));
                QVERIFY(neu.ok());
                // The new series gets the id of the deleted one, so the window's id alone cannot
                // tell them apart.
                QCOMPARE(neu.AsID, r.AsID);
            }
        }
        // Closed before the click so the window's delete runs with no other connection open.
        platz->CloseDriverConnection();
    }
    // Snapshot of the four tables the delete could touch, to prove afterwards that a refused
    // delete wrote nothing to any of them.
    const QStringList tabellen = {QStringLiteral("select * from AusfallSerien order by AsID"),
                                  QStringLiteral("select * from AusfallzeitenQD order by LfdNr"),
                                  QStringLiteral("select * from Ausfallzeiten order by MitarbeiterID, AusfallVon"),
                                  QStringLiteral("select * from FlexzeitProtokoll order by MitarbeiterID, ModDatum")};
    QStringList vorher;
    for (const QString &t : tabellen)
        vorher += Inhalt(t);

    // The question is answered Yes, so whether anything is deleted depends only on the check
    // against what is stored.
    m_antwort = QMessageBox::Yes;
    QTest::mouseClick(s.cmdDelete, Qt::LeftButton);
    QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    const QString frage = QStringLiteral("Soll diese Ausfallserie wirklich gelöscht werden?");
    // With nothing changed elsewhere, only the question appears and the series and its absences
    // are gone.
    if (aenderung.isEmpty()) {
        QCOMPARE(m_meldungen, QStringList{frage});
        QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 0);
        QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
        return;
    }
    // A deleted series gives the Geloescht message; a replaced series and a changed absence both
    // give Geaendert.
    const Datenstand::Befund befund =
        aenderung == QStringLiteral("gelöscht") ? Datenstand::Befund::Geloescht : Datenstand::Befund::Geaendert;
    // The question comes first, then the refusal, naming the series by the description the window
    // showed.
    QCOMPARE(m_meldungen,
             (QStringList{frage, Datenstand::Meldung(befund,
                                                     Datenstand::Bezeichnung(QStringLiteral("Die Ausfallserie"),
                                                                             e.Bezeichnung),
                                                     Datenstand::Vorgang::Loeschen)}));
    QStringList nachher;
    for (const QString &t : tabellen)
        nachher += Inhalt(t);
    QCOMPARE(nachher, vorher);

    // The window shows what is stored now.
    if (aenderung == QStringLiteral("gelöscht")) {
        QCOMPARE(s.AktuelleID(), 0);
        QCOMPARE(s.lvListe->topLevelItemCount(), 0);
        QVERIFY(!s.cmdDelete->isEnabled());
        return;
    }
    QCOMPARE(s.AktuelleID(), r.AsID);
    QCOMPARE(s.lvListe->topLevelItemCount(), 1);
    QVERIFY(s.cmdDelete->isEnabled());
    // When replaced, the window now shows the new series under the same id: the other employee,
    // Tuesday only, and the other reason.
    if (aenderung == QLatin1String("ersetzt")) {
        QCOMPARE(s.cbMitarbeiter->currentData().toInt(), int(Christ));
        QVERIFY(s.chkWochentage[1]->isChecked() && !s.chkWochentage[0]->isChecked());
        QCOMPARE(s.cbGrund->currentText(), QStringLiteral("Urlaub"));
    }
    // From there the same window deletes it.
    m_meldungen.clear();
    // The second delete works on what the window reloaded, so only the question appears and both
    // tables end up empty.
    QTest::mouseClick(s.cmdDelete, Qt::LeftButton);
    QCOMPARE(m_meldungen, QStringList{frage});
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    QCOMPARE(s.AktuelleID(), 0);
}

void tst_frmausfallserien::serieGrundAnderswoGeloescht_data()
{
    QTest::addColumn<int>("geloescht");       // the reason the other workstation deletes or renames
    QTest::addColumn<QString>("umbenannt");   // its new name; empty: deleted
    QTest::addColumn<QString>("meldung");     // empty: the series is created
    // The start shared by both refusal messages; the ending tells a deleted reason from a renamed
    // one.
    const QString gewaehlt = QStringLiteral("Der Ausfallgrund „Berufsschule“ wurde inzwischen an einem anderen "
                                            "Arbeitsplatz ");
    QTest::newRow("der gewählte Grund")
        << int(Schule) << QString()
        << gewaehlt + QStringLiteral("gelöscht und kann nicht mehr gewählt werden. Es wurde nichts gespeichert.");
    QTest::newRow("der gewählte Grund umbenannt")
        << int(Schule) << QStringLiteral("Schule")
        << gewaehlt + QStringLiteral("geändert (umbenannt in „Schule“). Es wurde nichts gespeichert; bitte wählen "
                                     "Sie erneut aus der Liste.");
    // Deleting a reason the window has not chosen does not stop the save.
    QTest::newRow("ein anderer Grund") << int(Krank) << QString() << QString();
}

// The reason chosen from the list for a new series is deleted or renamed at
// another workstation before the series is created: refused with a message that
// says which, nothing written, the reasons as stored now offered.
void tst_frmausfallserien::serieGrundAnderswoGeloescht()
{
    QFETCH(int, geloescht);
    QFETCH(QString, umbenannt);
    QFETCH(QString, meldung);
    frmAusfallserien s;
    s.show();
    // The window is filled in before the reason changes elsewhere: Mondays of March 2025, which
    // are five dates, 8 hours, and the reason picked from the list.
    s.txtVon->setText(QStringLiteral("03.03.2025"));
    s.txtBis->setText(QStringLiteral("31.03.2025"));
    s.chkWochentage[0]->setChecked(true);
    s.cbMitarbeiter->setCurrentIndex(s.cbMitarbeiter->findData(int(Adler)));
    s.cbGrund->setCurrentIndex(s.cbGrund->findText(QStringLiteral("Berufsschule")));
    s.txtStunden->setText(QStringLiteral("8"));
    {
        std::unique_ptr<clsData> platz = u->fx->newConnection();
        clsAusfallgruende gruende(*platz, *u->fx->dbUpdates());
        // An empty new name means the reason is deleted by its id; otherwise it is loaded, renamed
        // and saved.
        if (umbenannt.isEmpty()) {
            gruende.setGrundID(geloescht);
            QVERIFY(gruende.Delete());
        } else {
            QVERIFY(gruende.GetAusfallgrund(geloescht));
            gruende.setBezeichnung(umbenannt);
            QVERIFY(gruende.Save());
        }
        platz->CloseDriverConnection();
    }
    QTest::mouseClick(s.cmdSpeichern, Qt::LeftButton);
    QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    // Another reason was deleted: the five Mondays are saved under the chosen reason.
    if (meldung.isEmpty()) {
        QCOMPARE(m_meldungen, QStringList{QStringLiteral("Die Ausfallserie wurde gespeichert.")});
        QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), QStringLiteral("Grund='Berufsschule'")), 5);
        return;
    }
    // Refused before anything is written: no series and no rows in either absence table.
    QCOMPARE(m_meldungen, QStringList{meldung});
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("Ausfallzeiten")), 0);
    // The list is reloaded from what is stored, without the reason that was deleted or renamed,
    // and no reason is left chosen. The window still holds a new series that can be saved.
    QCOMPARE(s.cbGrund->findText(QStringLiteral("Berufsschule")), -1);
    QVERIFY(s.cbGrund->currentText().isEmpty());
    QCOMPARE(s.AktuelleID(), 0);
    QVERIFY(s.cmdSpeichern->isEnabled());
    // With a reason that is there, the series is created.
    m_meldungen.clear();
    // Picking a reason that still exists lets the same window save the five Mondays.
    s.cbGrund->setCurrentIndex(s.cbGrund->findText(QStringLiteral("Krankheit")));
    QTest::mouseClick(s.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(m_meldungen, QStringList{QStringLiteral("Die Ausfallserie wurde gespeichert.")});
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), QStringLiteral("Grund='Krankheit'")), 5);
}

void tst_frmausfallserien::urlaubAnderswoGeaendert_data()
{
    QTest::addColumn<QString>("aenderung");   // what becomes of Adler's row of 2025 elsewhere ("": nothing)
    QTest::addColumn<bool>("mitChrist");      // Christ's figures are changed in the window too
    QTest::newRow("geändert") << "geändert" << true;
    QTest::newRow("geändert, nur diese Zeile zu speichern") << "geändert" << false;
    QTest::newRow("angelegt") << "angelegt" << true;
    QTest::newRow("gelöscht") << "gelöscht" << true;
    QTest::newRow("gelöscht, nur diese Zeile zu speichern") << "gelöscht" << false;
    QTest::newRow("unverändert") << "" << true;
}

// The annual leave window shows an employee's figures that another workstation
// changes, creates or deletes meanwhile: that row is not saved, the message says
// so, the row shows the figures stored now; the other changed rows are saved, and
// the message says that too; a second save of the row goes through.
void tst_frmausfallserien::urlaubAnderswoGeaendert()
{
    QFETCH(QString, aenderung);
    QFETCH(bool, mitChrist);
    // Inserts a 2025 row directly, before the window loads.
    const auto zeile = [this](int ma, double urlaub, double rest) {
        return u->db().InsertRow(QStringLiteral("QD_Jahresurlaub"), {{QStringLiteral("MitarbeiterID"), ma},
                                                                     {QStringLiteral("Jahr"), 2025},
                                                                     {QStringLiteral("Urlaub"), urlaub},
                                                                     {QStringLiteral("ResturlaubVorjahr"), rest}});
    };
    // In the "angelegt" case Adler has no row when the window loads; the service creates one
    // elsewhere afterwards.
    if (aenderung != QLatin1String("angelegt"))
        QVERIFY(zeile(Adler, 30, 0));
    QVERIFY(zeile(Christ, 25, 0));
    frmJahresurlaub j;
    j.show();
    FlexGrid *g = j.Grid;
    // The grid lists Adler in row 1 and Christ in row 3; these rows are edited below.
    QCOMPARE(g->textMatrix(1, 2), QStringLiteral("Adler, Anna"));
    QCOMPARE(g->textMatrix(3, 2), QStringLiteral("Christ, Carla"));
    // Opens the editor on the entitlement column and sets the whole text at once.
    const auto eingeben = [&](int row, const QString &text) {
        j.EditorAn(row, 3);
        j.txtEingabe->setText(text);
    };
    eingeben(1, QStringLiteral("31"));
    if (mitChrist)
        eingeben(3, QStringLiteral("26"));

    if (aenderung == QStringLiteral("gelöscht")) {
        // The scheduling application removes the row.
        std::unique_ptr<clsData> platz = u->fx->newConnection();
        // Deleted by MitarbeiterID 1, the id the adler query below reads.
        QVERIFY(platz->Execute(QStringLiteral("delete from QD_Jahresurlaub where MitarbeiterID=1 and Jahr=2025")));
        platz->CloseDriverConnection();
    } else if (!aenderung.isEmpty()) {
        std::unique_ptr<clsData> platz = u->fx->newConnection();
        // Used for both "geändert" and "angelegt": after this call Adler's 2025 row holds 28 and
        // 3.
        QVERIFY(JahresurlaubService(*platz).Speichern(2025, Adler, Currency::fromInt(28), Currency::fromInt(3)));
        platz->CloseDriverConnection();
    }
    const QString adler = QStringLiteral("select Urlaub, ResturlaubVorjahr from QD_Jahresurlaub where MitarbeiterID=1 "
                                         "and Jahr=2025");
    const QString christ = QStringLiteral("select Urlaub, ResturlaubVorjahr from QD_Jahresurlaub where MitarbeiterID=3 "
                                          "and Jahr=2025");
    // Adler's row as stored after the outside change; a refused save must leave it exactly like
    // this.
    const QStringList vorher = Inhalt(adler);

    QTest::mouseClick(j.cmdGo, Qt::LeftButton);
    QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    // The other changed row is saved in any case.
    QCOMPARE(Inhalt(christ), QStringList{mitChrist ? QStringLiteral("26|0") : QStringLiteral("25|0")});
    QVERIFY(g->textMatrix(3, 0).isEmpty());
    // With nothing changed elsewhere, the save writes the typed 31 with a rest of 0 and shows no
    // message.
    if (aenderung.isEmpty()) {
        QVERIFY(m_meldungen.isEmpty());
        QCOMPARE(Inhalt(adler), QStringList{QStringLiteral("31|0")});
        return;
    }
    const Datenstand::Befund befund =
        aenderung == QStringLiteral("gelöscht") ? Datenstand::Befund::Geloescht : Datenstand::Befund::Geaendert;
    // With another row saved, the message says so: nobody types it again.
    QCOMPARE(m_meldungen, QStringList{Datenstand::Meldung(
                                          befund, Datenstand::Bezeichnung(QStringLiteral("Der Urlaubsanspruch 2025 von"),
                                                                          QStringLiteral("Adler, Anna")))
                                      + (mitChrist ? QStringLiteral("\n\nDie Änderungen der übrigen Mitarbeiter wurden "
                                                                    "gespeichert.")
                                                   : QString())});
    QCOMPARE(Inhalt(adler), vorher);
    // The row shows the figures stored now, unmarked.
    QVERIFY(g->textMatrix(1, 0).isEmpty());
    // A deleted row shows empty cells. Otherwise the row shows what is stored now: 28, 3 and 28 +
    // 3 = 31.
    if (aenderung == QStringLiteral("gelöscht")) {
        QVERIFY(g->textMatrix(1, 3).isEmpty() && g->textMatrix(1, 4).isEmpty() && g->textMatrix(1, 5).isEmpty());
    } else {
        QCOMPARE(g->textMatrix(1, 3), QStringLiteral("28"));
        QCOMPARE(g->textMatrix(1, 4), QStringLiteral("3"));
        QCOMPARE(g->textMatrix(1, 5), QStringLiteral("31"));
    }
    // From there the same window saves the row.
    m_meldungen.clear();
    // Saving again from what is shown goes through. A deleted row had an empty rest and is stored
    // with 0; otherwise the stored rest of 3 is kept.
    eingeben(1, QStringLiteral("32"));
    QTest::mouseClick(j.cmdGo, Qt::LeftButton);
    QVERIFY(m_meldungen.isEmpty());
    QCOMPARE(Inhalt(adler), QStringList{aenderung == QStringLiteral("gelöscht") ? QStringLiteral("32|0")
                                                                               : QStringLiteral("32|3")});
}

void tst_frmausfallserien::urlaubVorjahrAnderswoGeaendert_data()
{
    // What another workstation does after the window loaded 2025: "Anspruch" Adler's
    // entitlement of 2024 from 30 to 20, "Urlaub" books Adler 5 vacation days in
    // 2024, "Vorvorjahr" Bauer's row of 2023 (no row of 2024) from 28 to 25,
    // "Vorjahr angelegt" Bauer's row of 2024 with 20 days, "Vorvorjahr Adler" Adler's
    // row of 2023, which his row of 2024 makes meaningless; "" nothing.
    QTest::addColumn<QString>("aenderung");
    QTest::addColumn<bool>("uebernahme");     // the takeover fills the rows (else the user types)
    QTest::addColumn<QString>("getippt");     // then typed into the employee's entitlement ("": nothing)
    QTest::addColumn<int>("zeile");           // the employee's grid row (1 Adler, 2 Bauer)
    QTest::addColumn<QString>("gezeigt");     // his entitlement|rest|total before the save
    QTest::addColumn<QString>("danach");      // and after the first save
    QTest::addColumn<QString>("gespeichert"); // his row of 2025 after the first save ("": none)
    QTest::addColumn<QString>("meldung");     // the refusal ("": none)
    QTest::addColumn<QString>("wieder");      // entitlement|rest|total of a takeover after the second save
    // %1 takes the employee's name. The text that follows lists which figures changed and what was
    // shown before.
    const QString kopf = QStringLiteral("Der Urlaub 2024 von „%1“ wurde inzwischen an einem anderen Arbeitsplatz "
                                        "geändert. Ihre Änderungen wurden nicht gespeichert; angezeigt wird jetzt der "
                                        "gespeicherte Stand. Aus dem Vorjahr übernommen ");
    // The plural ending is used when entitlement and rest are both listed, the singular when only
    // the rest is listed because the entitlement was typed over.
    const QString schluss = QStringLiteral(". Wenn Sie erneut speichern, werden diese Zahlen gespeichert.\n\nDie "
                                           "Änderungen der übrigen Mitarbeiter wurden gespeichert.");
    const QString schlussEine = QStringLiteral(". Wenn Sie erneut speichern, wird diese Zahl gespeichert.\n\nDie "
                                               "Änderungen der übrigen Mitarbeiter wurden gespeichert.");
    const QString adler = kopf.arg(QStringLiteral("Adler, Anna")), bauer = kopf.arg(QStringLiteral("Bauer, Bernd"));
    // Adler's 2024 entitlement goes from 30 to 20 with 5 carried over, so the rest becomes 20 + 5
    // = 25 and the total 45; nothing is saved for him on the first click.
    QTest::newRow("Anspruch des Vorjahrs geändert")
        << "Anspruch" << true << "" << 1 << "30|35|65" << "20|25|45" << ""
        << adler + "sind jetzt: Urlaubsanspruch 20 (angezeigt war 30), Resturlaub 25 (angezeigt war 35)" + schluss
        << "20|25|45";
    // Five days booked in 2024 leave 30 + 5 − 5 = 30 as the rest; the entitlement stays 30, so the
    // total is 60.
    QTest::newRow("Urlaub im Vorjahr gebucht")
        << "Urlaub" << true << "" << 1 << "30|35|65" << "30|30|60" << ""
        << adler + "sind jetzt: Urlaubsanspruch 30, Resturlaub 30 (angezeigt war 35)" + schluss << "30|30|60";
    // The typed 28 stays and only the rest is recomputed, 28 + 30 = 58. A new takeover replaces
    // the 28 with the 2024 entitlement of 30.
    QTest::newRow("Urlaub im Vorjahr gebucht, Anspruch getippt")
        << "Urlaub" << true << "28" << 1 << "28|35|63" << "28|30|58" << ""
        << adler + "ist jetzt: Resturlaub 30 (angezeigt war 35)" + schlussEine << "30|30|60";
    QTest::newRow("Anspruch des Vorjahrs geändert, Anspruch getippt")
        << "Anspruch" << true << "28" << 1 << "28|35|63" << "28|25|53" << ""
        << adler + "ist jetzt: Resturlaub 25 (angezeigt war 35)" + schlussEine << "20|25|45";
    // Bauer has no 2024 row, so his rest comes from 2023: first 28 + 2 = 30, then 25 + 2 = 27.
    QTest::newRow("Rest aus dem Vorvorjahr geändert")
        << "Vorvorjahr" << true << "" << 2 << "0|30|30" << "0|27|27" << ""
        << bauer + "sind jetzt: Urlaubsanspruch 0, Resturlaub 27 (angezeigt war 30)" + schluss << "0|27|27";
    // A 2024 row with 20 and no rest gives an entitlement of 20, a rest of 20 and a total of 40.
    QTest::newRow("Vorjahr abgeschlossen")
        << "Vorjahr angelegt" << true << "" << 2 << "0|30|30" << "20|20|40" << ""
        << bauer + "sind jetzt: Urlaubsanspruch 20 (angezeigt war 0), Resturlaub 20 (angezeigt war 30)" + schluss
        << "20|20|40";
    // Nothing changed: the first save writes 30|35 and there is no message. The test ends before
    // the second save, so "wieder" is empty.
    QTest::newRow("unverändert") << "" << true << "" << 1 << "30|35|65" << "30|35|65" << "30|35" << "" << "";
    // Adler's 2024 row exists, so a change to his 2023 row alters none of the figures and the save
    // is not refused.
    QTest::newRow("Vorvorjahr bei abgeschlossenem Vorjahr geändert")
        << "Vorvorjahr Adler" << true << "" << 1 << "30|35|65" << "30|35|65" << "30|35" << "" << "";
    // Without a takeover the typed 31 does not depend on 2024, so it is saved with a rest of 0
    // despite the change.
    QTest::newRow("von Hand eingegeben, Anspruch des Vorjahrs geändert")
        << "Anspruch" << false << "31" << 1 << "31||31" << "31||31" << "31|0" << "" << "";
}

// The takeover works entitlement and rest out from last year as the window read
// it. Another workstation changes last year after that: the save writes no figure
// worked out from what it replaced. It refuses that employee's row with the
// message, the row shows the figures worked out from last year as stored now (a
// figure typed over stays as typed), the other rows are saved; the next save
// writes the figures shown. Unchanged, and for figures typed by hand, the save
// writes what it always wrote.
void tst_frmausfallserien::urlaubVorjahrAnderswoGeaendert()
{
    QFETCH(QString, aenderung);
    QFETCH(bool, uebernahme);
    QFETCH(QString, getippt);
    QFETCH(int, zeile);
    QFETCH(QString, gezeigt);
    QFETCH(QString, danach);
    QFETCH(QString, gespeichert);
    QFETCH(QString, meldung);
    QFETCH(QString, wieder);
    const auto jahresZeile = [this](int ma, int jahr, double urlaub, double rest) {
        return u->db().InsertRow(QStringLiteral("QD_Jahresurlaub"), {{QStringLiteral("MitarbeiterID"), ma},
                                                                     {QStringLiteral("Jahr"), jahr},
                                                                     {QStringLiteral("Urlaub"), urlaub},
                                                                     {QStringLiteral("ResturlaubVorjahr"), rest}});
    };
    // Adler has a 2024 row of 30 and 5. Bauer has only a 2023 row of 28 and 2, so his takeover
    // reads 2023.
    QVERIFY(jahresZeile(Adler, 2024, 30, 5));
    QVERIFY(jahresZeile(Bauer, 2023, 28, 2));
    frmJahresurlaub j;
    j.show();
    // The window is made active and the test waits for it, because the refusal case later checks
    // which widget has the focus.
    j.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&j));
    FlexGrid *g = j.Grid;
    QCOMPARE(g->textMatrix(1, 2), QStringLiteral("Adler, Anna"));
    QCOMPARE(g->textMatrix(2, 2), QStringLiteral("Bauer, Bernd"));
    // The employee's entitlement, rest and total joined by "|", in the same form as the data
    // columns.
    const auto zelle = [&] {
        return QStringList{g->textMatrix(zeile, 3), g->textMatrix(zeile, 4), g->textMatrix(zeile, 5)}.join(
            QLatin1Char('|'));
    };
    if (uebernahme)
        QTest::mouseClick(j.cmdUebernahme, Qt::LeftButton);
    if (!getippt.isEmpty()) {
        j.EditorAn(zeile, 3);
        j.txtEingabe->setText(getippt);
    }
    QCOMPARE(zelle(), gezeigt);

    {
        // Scoped so the other workstation's connection is gone before the save.
        AndererArbeitsplatz b(u->fx->newConnection(), Jetzt.date());
        b.Tut([&](clsData &db) {
            if (aenderung == QLatin1String("Anspruch"))
                QVERIFY(JahresurlaubService(db).Speichern(2024, Adler, Currency::fromInt(20), Currency::fromInt(5)));
            else if (aenderung == QLatin1String("Vorjahr angelegt"))
                QVERIFY(JahresurlaubService(db).Speichern(2024, Bauer, Currency::fromInt(20), Currency()));
            else if (aenderung == QLatin1String("Vorvorjahr"))
                QVERIFY(JahresurlaubService(db).Speichern(2023, Bauer, Currency::fromInt(25), Currency::fromInt(2)));
            else if (aenderung == QLatin1String("Vorvorjahr Adler"))
                QVERIFY(JahresurlaubService(db).Speichern(2023, Adler, Currency::fromInt(25), Currency()));
            else if (aenderung == QLatin1String("Urlaub"))
                QVERIFY(AusfallService(db, *b.stamps, *b.mitarbeiter, *u->feiertage, *u->gruende)
                            .Speichern(Tage(Adler, Urlaub, "Urlaub", "04.03.2024", "08.03.2024"), Jetzt.date(), Jetzt, 0)
                            .ok());
        });
    }
    QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    // Confirms the booking above stored one absence of five days, flagged as leave.
    if (aenderung == QLatin1String("Urlaub"))
        QCOMPARE(Inhalt(QStringLiteral("select MitarbeiterID, Tage, IsUrlaub from AusfallzeitenQD")),
                 QStringList{QStringLiteral("1|5|1")});
    const QString sql = QStringLiteral("select MitarbeiterID, Urlaub, ResturlaubVorjahr from QD_Jahresurlaub where "
                                       "Jahr=2025 order by MitarbeiterID");
    // What the takeover saves for the others, whose last year nobody changed.
    const QStringList andere = {QStringLiteral("1|30|35"), QStringLiteral("2|0|30"), QStringLiteral("3|0|0"),
                                QStringLiteral("4|0|0"), QStringLiteral("5|0|0")};
    // Column 1 holds the employee's id as text, the same prefix used in the lines of "andere".
    const QString ma = g->textMatrix(zeile, 1);
    // Swaps the employee's line in "andere" for his expected figures, or drops it when there are
    // none. Without a takeover only his row was changed, so only his line is kept.
    const auto erwartet = [&](const QString &seine) {
        QStringList l;
        for (const QString &z : andere) {
            if (!z.startsWith(ma + QLatin1Char('|')))
                l << z;
            else if (!seine.isEmpty())
                l << ma + QLatin1Char('|') + seine;
        }
        // Typed by hand, his row is the only one changed.
        return uebernahme ? l : l.filter(QRegularExpression(QStringLiteral("^") + ma + QStringLiteral("\\|")));
    };

    {
        // The real message box, and the window behind it as the user sees it.
        EchteMeldungsboxen boxen([&] {
            const QDir dir(qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath()));
            const QString name = QStringLiteral("frmJahresurlaub-vorjahr-")
                + QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")),
                                                                     QStringLiteral("_"));
            j.grab().save(dir.filePath(name + QStringLiteral(".png")));
            if (QWidget *box = QApplication::activeModalWidget())
                box->grab().save(dir.filePath(name + QStringLiteral("-meldung.png")));
        });
        QTest::mouseClick(j.cmdGo, Qt::LeftButton);
        QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
        // texte holds the shown messages: none, or the one refusal.
        QCOMPARE(boxen.texte, meldung.isEmpty() ? QStringList() : QStringList{meldung});
        QCOMPARE(Inhalt(sql), erwartet(gespeichert));
        // After a refusal the row shows the figures worked out again from what is stored; a typed
        // entitlement is kept.
        QCOMPARE(zelle(), danach);
        // Without a refusal the row is saved and unmarked, and the test ends here.
        if (meldung.isEmpty()) {
            QVERIFY(g->textMatrix(zeile, 0).isEmpty());
            return;
        }
        // Refused: the row stays marked; the focus has left "Speichern" for the
        // grid, and an Enter meant for the message saves nothing.
        QCOMPARE(g->textMatrix(zeile, 0), QStringLiteral("*"));
        // QTRY_COMPARE keeps retrying, because the focus can move only after events are processed.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        QCOMPARE(g->currentRow(), zeile);   // the refused row in view
        // Return goes to the grid, which now has the focus: no second box appears and the table is
        // unchanged.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(boxen.texte.size(), 1);
        QCOMPARE(Inhalt(sql), erwartet(gespeichert));
    }
    // A click on "Speichern" writes the figures shown, worked out from last year as
    // stored.
    QTest::mouseClick(j.cmdGo, Qt::LeftButton);
    QVERIFY(m_meldungen.isEmpty());
    QCOMPARE(Inhalt(sql), erwartet(danach.section(QLatin1Char('|'), 0, 1)));
    QVERIFY(g->textMatrix(zeile, 0).isEmpty());
    // A new takeover starts from last year as stored, too.
    QTest::mouseClick(j.cmdUebernahme, Qt::LeftButton);
    QCOMPARE(zelle(), wieder);
}

// Creates the application object Qt Test needs for widgets and runs every slot of the class.
QTEST_MAIN(tst_frmausfallserien)
#include "tst_frmausfallserien.moc"
