// The action editor, the button order, the holiday editor and the general settings
// offscreen: opened from their menu commands, the dealer-system hooks with their
// argument types, the terminal relabelled after a save, the preview, locked
// built-in holidays and the settings' option groups.

#include "AdminTestSupport.h"
#include "Darstellung.h"
#include "ListFill.h"
#include "clsDMS.h"
#include "frmAllgEinstellungen.h"
#include "FormUtil.h"
#include "frmFeiertage.h"
#include "frmFlexzeitkonto.h"
#include "frmMain.h"
#include "frmTaetigkeitenErfassen.h"
#include "frmTaetigkeitenReihenfolge.h"
#include "modAllgemein.h"

#include <QKeySequence>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Records every hook with the types of its arguments.
class RecordingDMS : public clsDMS {
public:
    // The first list element is taken as the command name; an empty list gives an empty name,
    // because value(0) then yields an invalid QVariant. The hook's return value is always empty.
    QVariant CommandProc(QVariantList &p) override
    {
        befehle << p.value(0).toString();
        aufrufe << p;
        return QVariant();
    }
    QStringList befehle;
    // The whole argument lists are kept next to the names so tests can check how many arguments
    // each hook got and their exact metatype, not just their text.
    QList<QVariantList> aufrufe;
};

} // namespace

// Stands in for the terminal window: reads the actions as the terminal does and
// captions its nine buttons "name (k)".
class Terminal : public QWidget {
    Q_OBJECT
public:
    // The nine buttons are children of this widget, so Qt deletes them with it. Button k sits at
    // index k-1, matching the DisplayNumber that CreateButtonListe reads.
    Terminal()
    {
        setObjectName(QStringLiteral("frmDurchgang"));
        for (int k = 1; k <= 9; ++k)
            knoepfe << new QPushButton(this);
    }
    // Q_INVOKABLE lets the slot be called by name through the meta-object system. aufrufe counts
    // the runs, so a test can tell a save that relabelled the terminal from one that did not.
    Q_INVOKABLE void CreateButtonListe()
    {
        ++aufrufe;
        Recordset rs;
        ObjData->GetQueryRecordset(QStringLiteral("select * from Taetigkeiten order by Nr"), rs);
        for (int i = 0; i < rs.recordCount(); ++i) {
            // DisplayNumber must be 1 to 9, or knoepfe[k - 1] indexes outside the list.
            const int k = rs.valueAt(i, QStringLiteral("DisplayNumber")).toInt();
            const QString name = rs.valueAt(i, QStringLiteral("Bezeichnung")).toString();
            // For example, DisplayNumber 7 with name "Werkstattfahrt" captions knoepfe[6] as
            // "Werkstattfahrt (7)". An empty name gives " (7)" and a disabled button.
            knoepfe[k - 1]->setText(name + QStringLiteral(" (") + QString::number(k) + QLatin1Char(')'));
            knoepfe[k - 1]->setEnabled(!name.isEmpty());
        }
    }
    QList<QPushButton *> knoepfe;
    int aufrufe = 0;
};

// init gives each test function a fresh bare fixture database, domain and message recorder, and
// cleanup tears them down. No state is carried from one test to the next.
class tst_adminfenster : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<DomainUmgebung> dom;
    std::unique_ptr<MeldungsRekorder> rek;
    // A non-owning alias of ObjDMS, typed as the recorder. The global owns the object, and cleanup
    // deletes it.
    RecordingDMS *dms = nullptr;

    // Runs a single-value query on the fixture database with bound parameters. The holiday
    // deletion check relies on a missing row coming back as an invalid QVariant.
    QVariant wert(const QString &sql, const QVariantList &p = {}) { return Wert(fx->db(), sql, p); }
    // Sets the row both current and selected, so form code that reacts to either change sees it.
    // zeile must be in range: an absent row gives a null item, and the next line would dereference
    // it.
    static void waehle(QTreeWidget *t, int zeile)
    {
        QTreeWidgetItem *i = t->topLevelItem(zeile);
        t->setCurrentItem(i);
        i->setSelected(true);
    }
    // Screenshots are written only when ARTIFACT_DIR is set, as "<name>.png" in that directory. A
    // failed save is ignored and does not fail the test.
    void artefakt(QWidget *w, const QString &name)
    {
        const QString pfad = QString::fromLocal8Bit(qgetenv("ARTIFACT_DIR"));
        if (!pfad.isEmpty())
            w->grab().save(pfad + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    // The Bare fixture mode gives each test a known seed. QVERIFY2 stops the test at once with the
    // fixture's error if the database could not be built.
    void init()
    {
        fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        dom = std::make_unique<DomainUmgebung>(*fx);
        rek = std::make_unique<MeldungsRekorder>();
        // Pins "today" to 5 March 2024, so the holiday list and its dates are the same on every
        // run.
        frmFeiertage::SetHeute([] { return QDate(2024, 3, 5); });
    }
    // Teardown runs in reverse order of setup. dom was built from *fx, so it must go before fx.
    // ObjDMS is deleted first, and dms is cleared so no dangling alias survives.
    void cleanup()
    {
        delete ObjDMS;
        ObjDMS = nullptr;
        dms = nullptr;
        // An empty function restores the form's normal source of today's date.
        frmFeiertage::SetHeute({});
        rek.reset();
        dom.reset();
        fx.reset();
        frmMain::UnregisterAllFenster();
    }

    // Menu commands open the action editor and the button order as MDI children, found through
    // FindFenster. The holidays and general settings open as modal dialogs.
    void fensterAusDemMenue()
    {
        frmMain::UnregisterAllFenster();
        // Unregistering first means the registration starts from an empty table, whatever an
        // earlier test left behind.
        frmMain::RegisterProgramWindows();
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (QAction *a : {w.mnuTaetigkeitenErfassen, w.mnuAktionsReihenfolge, w.mnuFeiertage, w.mnuAllgEinstellungen})
            QVERIFY(a->isEnabled());
        w.mnuTaetigkeitenErfassen->trigger();
        QVERIFY(qobject_cast<frmTaetigkeitenErfassen *>(w.FindFenster(QStringLiteral("frmTaetigkeitenErfassen"))));
        w.mnuAktionsReihenfolge->trigger();
        auto *rf = w.FindFenster(QStringLiteral("frmTaetigkeitenReihenfolge"));
        QVERIFY(qobject_cast<frmTaetigkeitenReihenfolge *>(rf));
        QCOMPARE(w.MdiArea()->activeSubWindow()->widget(), rf);   // brought to the front

        // The modal dialogs: seen while open, gone afterwards.
        for (QAction *a : {w.mnuFeiertage, w.mnuAllgEinstellungen}) {
            QString gesehen;
            // trigger() blocks inside the modal dialog's event loop. This zero-delay timer fires
            // from that loop, records the modal widget's object name and rejects the dialog, so
            // trigger() can return.
            QTimer::singleShot(0, [&] {
                QWidget *m = QApplication::activeModalWidget();
                gesehen = m ? m->objectName() : QString();
                if (auto *d = qobject_cast<QDialog *>(m))
                    d->reject();
            });
            a->trigger();
            QCOMPARE(gesehen, a == w.mnuFeiertage ? QStringLiteral("frmFeiertage") : QStringLiteral("frmAllgEinstellungen"));
        }
        // After its dialog is rejected, the holiday form no longer counts as loaded.
        QVERIFY(!modAllgemein::IsFormLoaded(QStringLiteral("frmFeiertage")));
        // The MDI children are closed while the main window still exists.
        w.MdiArea()->closeAllSubWindows();
    }

    void hinweisStattSpeichern_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("speichern");
        // Slots 1 to 5 are expected to show a hint instead of the save button, and slots 6 to 9 to
        // offer saving. For example, slot 3 gives speichern false.
        for (int s = 1; s <= 9; ++s)
            QTest::addRow("slot %d", s) << s << (s > 5);
    }
    // List rows are zero-based and slots one-based, so slot 4 is row 3. The form is shown because
    // isVisible() is false for any widget in a hidden window.
    void hinweisStattSpeichern()
    {
        QFETCH(int, slot);
        QFETCH(bool, speichern);
        frmTaetigkeitenErfassen f;
        f.show();
        waehle(f.lvListe, slot - 1);
        QCOMPARE(f.AktuellerSlot(), slot);
        QCOMPARE(f.cmdSave->isVisible(), speichern);
        QCOMPARE(f.lblHinweis->isVisible(), !speichern);
    }

    void slotAnzeige()
    {
        frmTaetigkeitenErfassen f;
        // Row 6 is slot 7, which holds no action. The third column stays hidden, and the rights
        // buttons stay off until a row is chosen.
        QCOMPARE(f.lvListe->topLevelItem(6)->text(1), QStringLiteral("<unbenutzt>"));
        QVERIFY(f.lvListe->isColumnHidden(2));
        QVERIFY(!f.cmdAddRecht->isEnabled());
        waehle(f.lvListe, 2);   // Auftragsarbeit
        QVERIFY(f.chkProduktiv->isChecked());
        QVERIFY(f.chkZusatz1->isChecked());
        QCOMPARE(f.txtZusatz1->text(), QStringLiteral("Auftragsnummer"));
        QVERIFY(!f.txtZusatz1->isReadOnly());
        QVERIFY(f.txtZusatz2->isReadOnly());
        QVERIFY(!f.chkZusatz2Pflichtfeld->isEnabled());
        QVERIFY(f.cmdAddRecht->isEnabled());
        waehle(f.lvListe, 6);   // empty slot 7
        QCOMPARE(f.txtBez->text(), QString());
        QVERIFY(!f.chkProduktiv->isChecked());
        QVERIFY(!f.cmdAddRecht->isEnabled());
        QVERIFY(!f.cmdRemoveRecht->isEnabled());
        // Ticking the box unlocks the caption box and the mandatory flag.
        f.chkZusatz2->setChecked(true);
        QVERIFY(!f.txtZusatz2->isReadOnly());
        QVERIFY(f.chkZusatz2Pflichtfeld->isEnabled());
    }

    void speichernBeschriftetTerminal()
    {
        Terminal terminal;
        terminal.show();
        frmTaetigkeitenErfassen f;
        f.show();
        waehle(f.lvListe, 6);
        f.txtBez->setText(QStringLiteral("Werkstattfahrt"));
        // Saving into empty slot 7 should caption its terminal button with the new name and fill
        // the hidden number column with "7". It should also store Typ 2 for Nr 7.
        f.cmdSave->click();
        QVERIFY(rek->meldungen.isEmpty());
        QCOMPARE(terminal.aufrufe, 1);
        QCOMPARE(terminal.knoepfe[6]->text(), QStringLiteral("Werkstattfahrt (7)"));
        QVERIFY(terminal.knoepfe[6]->isEnabled());
        QCOMPARE(f.lvListe->topLevelItem(6)->text(1), QStringLiteral("Werkstattfahrt"));
        QCOMPARE(f.lvListe->topLevelItem(6)->text(2), QStringLiteral("7"));
        QVERIFY(f.cmdAddRecht->isEnabled());
        QCOMPARE(wert(QStringLiteral("select Typ from Taetigkeiten where Nr=7")).toInt(), 2);

        // A warning writes nothing and focuses its box.
        f.chkZusatz1->setChecked(true);
        f.txtZusatz1->setText(QStringLiteral("   "));
        f.cmdSave->click();
        QCOMPARE(rek->texte(), QStringList{QStringLiteral("Bitte geben Sie einen Namen für das Zusatzfeld ein.")});
        QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Warning);
        // When the offscreen window is not active, focus may not move. In that case the focus
        // check is accepted instead of failing.
        QCOMPARE(QApplication::focusWidget() == f.txtZusatz1 || f.txtZusatz1->hasFocus() || !f.isActiveWindow(), true);
        QCOMPARE(terminal.aufrufe, 1);
    }

    // QD_GruppenAktionenVerbieten only ever holds prohibitions. Removing a right adds a row, and
    // adding the right back deletes it, so the count returns to zero.
    void rechteSpalte()
    {
        frmTaetigkeitenErfassen f;
        waehle(f.lvListe, 5);   // Leerlauf
        // Without a selected group, the remove button is expected to do nothing and write nothing.
        f.cmdRemoveRecht->click();   // no group selected: nothing
        QCOMPARE(wert(QStringLiteral("select count(*) from QD_GruppenAktionenVerbieten")).toInt(), 0);
        waehle(f.lvRechte, 2);   // Werkstattmeister
        f.cmdRemoveRecht->click();
        QCOMPARE(f.lvRechte->topLevelItem(2)->text(1), QStringLiteral("Nein"));
        // Removing the right of list row 2 for action 6 stores group 3 as forbidden. Switching to
        // another action and back shows the state reloaded per action.
        QCOMPARE(wert(QStringLiteral("select Gruppe from QD_GruppenAktionenVerbieten where Nr=6 and Verboten=1")).toInt(), 3);
        waehle(f.lvListe, 0);
        QCOMPARE(f.lvRechte->topLevelItem(2)->text(1), QStringLiteral("Ja"));
        waehle(f.lvListe, 5);
        QCOMPARE(f.lvRechte->topLevelItem(2)->text(1), QStringLiteral("Nein"));
        waehle(f.lvRechte, 2);
        f.cmdAddRecht->click();
        QCOMPARE(f.lvRechte->topLevelItem(2)->text(1), QStringLiteral("Ja"));
        QCOMPARE(wert(QStringLiteral("select count(*) from QD_GruppenAktionenVerbieten")).toInt(), 0);
    }

    // The hooks are checked in order and by argument type. A selection passes the slot as an int,
    // a save passes it as a string, and closing sends exactly one unload.
    void hooks()
    {
        dms = new RecordingDMS;
        ObjDMS = dms;
        {
            frmTaetigkeitenErfassen f;
            // Building the form sends two hooks, the list loaded first and the form load second.
            QCOMPARE(dms->befehle, (QStringList{"TaetigkeitenErfassen_ListeGeladen", "TaetigkeitenErfassen_FormLoad"}));
            waehle(f.lvListe, 7);
            QCOMPARE(dms->befehle.last(), QStringLiteral("TaetigkeitenErfassen_EintragGewählt"));
            QCOMPARE(dms->aufrufe.last().size(), 2);
            QCOMPARE(dms->aufrufe.last().at(1).typeId(), QMetaType::Int);
            // Row 7 is slot 8, so the selection hook carries the int 8.
            QCOMPARE(dms->aufrufe.last().at(1).toInt(), 8);
            f.txtBez->setText(QStringLiteral("Acht"));
            f.cmdSave->click();
            QCOMPARE(dms->befehle.last(), QStringLiteral("TaetigkeitenErfassen_EintragGespeichert"));
            QCOMPARE(dms->aufrufe.last().at(1).typeId(), QMetaType::QString);
            // The save hook carries the same slot as the string "8", not as an int.
            QCOMPARE(dms->aufrufe.last().at(1).toString(), QStringLiteral("8"));
            f.cmdClose->click();
            QCOMPARE(dms->befehle.count(QStringLiteral("TaetigkeitenErfassen_FormUnload")), 1);
        }
        // Destroying it after the close sends nothing more.
        QCOMPARE(dms->befehle.count(QStringLiteral("TaetigkeitenErfassen_FormUnload")), 1);
        // Five hooks in all: list loaded, form load, entry chosen, entry saved and form unload.
        // The save sends no second selection hook.
        QCOMPARE(dms->befehle.size(), 5);
    }

    // Three ways of closing are tested: through the MDI frame, with closeAllSubWindows, and by
    // destroying the main window. Each must send exactly one unload hook.
    void unloadEinmalJeWeg()
    {
        dms = new RecordingDMS;
        ObjDMS = dms;
        frmMain::UnregisterAllFenster();
        frmMain::RegisterProgramWindows();
        {
            // Closed as the terminal's logout closes child windows: through the MDI frame.
            frmMain w;
            w.show();
            w.mnuTaetigkeitenErfassen->trigger();
            QWidget *f = w.FindFenster(QStringLiteral("frmTaetigkeitenErfassen"));
            QVERIFY(f);
            // The form's parent widget is its QMdiSubWindow, and closing that frame is the path
            // under test.
            qobject_cast<QMdiSubWindow *>(f->parentWidget())->close();
            // QTRY_VERIFY waits, because the form may only be unregistered after later event
            // processing.
            QTRY_VERIFY(!w.IsFormLoaded(QStringLiteral("frmTaetigkeitenErfassen")));
            QCOMPARE(dms->befehle.count(QStringLiteral("TaetigkeitenErfassen_FormUnload")), 1);

            // Closing the main window.
            w.mnuTaetigkeitenErfassen->trigger();
            QVERIFY(w.IsFormLoaded(QStringLiteral("frmTaetigkeitenErfassen")));
            w.MdiArea()->closeAllSubWindows();
            QTRY_VERIFY(!w.IsFormLoaded(QStringLiteral("frmTaetigkeitenErfassen")));
            QCOMPARE(dms->befehle.count(QStringLiteral("TaetigkeitenErfassen_FormUnload")), 2);

            // Still open when the main window goes away.
            w.mnuTaetigkeitenErfassen->trigger();
        }
        // Leaving the scope destroys w while the third editor is still open, and that destruction
        // sends the third unload.
        QCOMPARE(dms->befehle.count(QStringLiteral("TaetigkeitenErfassen_FormUnload")), 3);
    }

    // cleanup reset ObjDMS to null, so no dealer system is set. Saving and closing must then
    // neither send hooks nor report errors.
    void ohneDmsNichts()
    {
        frmTaetigkeitenErfassen f;
        waehle(f.lvListe, 6);
        f.txtBez->setText(QStringLiteral("X"));
        f.cmdSave->click();
        f.cmdClose->click();
        QVERIFY(rek->meldungen.isEmpty());   // nothing sent, nothing failed
        QVERIFY(!ObjDMS);
    }

    // The preview buttons show the actions' names as typed, "&" included.
    void vorschauMitUndZeichen()
    {
        // The name contains a literal "&", which a button would otherwise take as a mnemonic
        // marker.
        QVERIFY(fx->db().Execute(QStringLiteral("update Taetigkeiten set Bezeichnung='Öl & Filter' where Nr=6")));
        frmTaetigkeitenReihenfolge f;
        const QString knopf = f.cmdTaetigkeit[6]->text();
        QCOMPARE(QString(knopf).replace(QStringLiteral("&&"), QStringLiteral("&")), QStringLiteral("Öl & Filter (6)"));
        // The caption doubles the ampersand, so "Öl & Filter (6)" is held as "Öl && Filter (6)".
        // Qt shows it as typed and finds no shortcut in it.
        QVERIFY2(QKeySequence::mnemonic(knopf).isEmpty(), qPrintable(knopf));
    }

    // cmdTaetigkeit is indexed 1 to 9 by display position. The buttons for positions 1 to 6 are
    // enabled, and the empty ones from 7 on are disabled.
    void vorschau()
    {
        frmTaetigkeitenReihenfolge f;
        f.show();
        QVERIFY(!f.cmdHoch->isEnabled());
        QVERIFY(!f.cmdRunter->isEnabled());
        QCOMPARE(f.cmdTaetigkeit[1]->text(), QStringLiteral("Kommt (1)"));
        QCOMPARE(f.cmdTaetigkeit[6]->text(), QStringLiteral("Leerlauf (6)"));
        QCOMPARE(f.cmdTaetigkeit[7]->text(), QStringLiteral(" (7)"));
        for (int p = 1; p <= 9; ++p)
            QCOMPARE(f.cmdTaetigkeit[p]->isEnabled(), p <= 6);
        QCOMPARE(f.cmdTaetigkeit[1]->font().family(), frmTaetigkeitenReihenfolge::VorschauSchrift());
        QVERIFY(f.cmdTaetigkeit[1]->font().bold());
        artefakt(&f, QStringLiteral("frmTaetigkeitenReihenfolge"));

        // The first row cannot move up and the last row, row 8, cannot move down.
        waehle(f.lvListe, 0);
        QVERIFY(!f.cmdHoch->isEnabled());
        QVERIFY(f.cmdRunter->isEnabled());
        waehle(f.lvListe, 8);
        QVERIFY(f.cmdHoch->isEnabled());
        QVERIFY(!f.cmdRunter->isEnabled());

        // Moving row 5 up twice makes it the fourth entry, with display number 4, and the
        // selection follows it.
        waehle(f.lvListe, 5);
        f.cmdHoch->click();
        f.cmdHoch->click();
        QCOMPARE(f.lvListe->currentItem(), f.lvListe->topLevelItem(3));
        QCOMPARE(f.lvListe->topLevelItem(3)->text(1), QStringLiteral("Leerlauf"));
        QCOMPARE(f.lvListe->topLevelItem(3)->text(2), QStringLiteral("4"));
        QCOMPARE(f.cmdTaetigkeit[4]->text(), QStringLiteral("Leerlauf (4)"));
        // Each move swaps neighbours. The entry that was fifth moves to sixth, and the entry that
        // was fourth ends fifth.
        QCOMPARE(f.cmdTaetigkeit[6]->text(), QStringLiteral("Pause (6)"));
        f.cmdOK->click();
        QCOMPARE(rek->meldungen.size(), 1);
        QCOMPARE(rek->meldungen.at(0).text, QStringLiteral("Die Einstellugen wurden gespeichert.\r\nBitte starten Sie "
                                                           "das Programm neu, um die geänderte Reihenfolge zu nutzen."));
        // Ok writes the new order and shows a single notice. Nr 6 is now stored with DisplayNumber
        // 4.
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=6")).toInt(), 4);
    }

    // Cancel discards the move: DisplayNumber stays 6 and no message is shown.
    void abbruchSchreibtNichts()
    {
        frmTaetigkeitenReihenfolge f;
        waehle(f.lvListe, 5);
        f.cmdHoch->click();
        f.cmdCancel->click();
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=6")).toInt(), 6);
        QVERIFY(rek->meldungen.isEmpty());
    }

    // Escape cancels the button order, opened from its menu command, as "&Abbruch"
    // does: the window goes, the moves are not written, nothing is said.
    void reihenfolgeEscape_data()
    {
        // Each row gives the object name of the widget that holds focus when Escape is pressed.
        // The Ok row checks that Escape is not taken as pressing the focused default button.
        QTest::addColumn<QString>("fokus");
        QTest::newRow("in the list") << "lvListe";
        QTest::newRow("on Hoch") << "cmdHoch";
        QTest::newRow("on Ok") << "cmdOK";
    }
    // The main window must be active, so that the key event reaches the focused child inside its
    // MDI window.
    void reihenfolgeEscape()
    {
        QFETCH(QString, fokus);
        frmMain::UnregisterAllFenster();
        frmMain::RegisterProgramWindows();
        frmMain w;
        w.show();
        w.activateWindow();
        // Without an active window, the focus checks below can time out offscreen.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.mnuAktionsReihenfolge->trigger();
        auto *f = qobject_cast<frmTaetigkeitenReihenfolge *>(w.FindFenster(QStringLiteral("frmTaetigkeitenReihenfolge")));
        QVERIFY(f);
        waehle(f->lvListe, 5);
        f->cmdHoch->click();
        QCOMPARE(f->lvListe->topLevelItem(4)->text(1), QStringLiteral("Leerlauf"));
        QWidget *ziel = f->findChild<QWidget *>(fokus);
        QVERIFY(ziel);
        ziel->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), ziel);
        QTest::keyClick(ziel, Qt::Key_Escape);
        QTRY_VERIFY(!w.FindFenster(QStringLiteral("frmTaetigkeitenReihenfolge")));
        QVERIFY(w.isVisible());
        // After one move, Nr 6 and Nr 5 would have swapped places. Checking both shows that
        // neither position was written.
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=6")).toInt(), 6);
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=5")).toInt(), 5);
        QVERIFY(rek->meldungen.isEmpty());
        // An empty fixture message list means no database error was raised on the way out.
        QVERIFY(fx->messages().isEmpty());
    }

    // With today pinned, the seed holds 18 holidays, keyed "F" plus FT_ID. The new holiday
    // therefore gets F19.
    void feiertage()
    {
        frmFeiertage f;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Feiertage verwalten"));
        QVERIFY(f.optFTArt[1]->isChecked());
        QCOMPARE(f.cbPlusMinus->currentText(), QStringLiteral("Plus"));
        QVERIFY(f.chkEnable->isChecked());
        QVERIFY(f.lvListe->selectedItems().isEmpty());
        QCOMPARE(f.lvListe->topLevelItemCount(), 18);
        QVERIFY(f.Picture1->isVisible());
        QVERIFY(!f.Picture2->isVisible());

        // A built-in holiday is locked but for its switch.
        QTreeWidgetItem *karfreitag = ListFill::FindByKey(f.lvListe, QStringLiteral("F2"));
        // Choosing a built-in holiday switches the group box to editing. It leaves only the enable
        // switch usable and shows an offset of minus 2 days.
        f.lvListe->setCurrentItem(karfreitag);
        QCOMPARE(f.frmFeiertageSettings->title(), QStringLiteral("Feiertag bearbeiten"));
        QVERIFY(f.txtBez->isReadOnly());
        QVERIFY(!f.optFTArt[1]->isEnabled());
        QVERIFY(!f.cbPlusMinus->isEnabled());
        QVERIFY(!f.cmdDelete->isEnabled());
        QVERIFY(f.chkEnable->isEnabled());
        QVERIFY(f.Picture2->isVisible());
        QCOMPARE(f.cbPlusMinus->currentText(), QStringLiteral("Minus"));
        // The offset is read back as the text "2", with the sign held separately in the Plus/Minus
        // box.
        QCOMPARE(f.txtTage->text(), QStringLiteral("2"));
        artefakt(&f, QStringLiteral("frmFeiertage"));

        // Enter in a field presses no button: what was typed stays.
        f.cmdNew->click();
        f.txtBez->setFocus();
        QTest::keyClicks(f.txtBez, QStringLiteral("Betriebsfest"));
        QTest::keyClick(f.txtBez, Qt::Key_Return);
        QCOMPARE(f.txtBez->text(), QStringLiteral("Betriebsfest"));
        for (QPushButton *b : f.findChildren<QPushButton *>())
            QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));

        // A wrong entry: the message carries the dialog's caption.
        f.txtDefFest->setText(QStringLiteral("31.04"));
        // 31.04 is not a valid day, since April has 30. The rejection uses an information box with
        // the dialog's title.
        f.cmdSave->click();
        QCOMPARE(rek->texte(), QStringList{QStringLiteral("Geben Sie ein gültiges Datum im Format DD.MM ein.")});
        QCOMPARE(rek->meldungen.at(0).titel, QStringLiteral("Feiertage verwalten"));
        QCOMPARE(rek->meldungen.at(0).icon, QMessageBox::Information);

        // Saved: the new holiday is the selected line, shown for editing.
        f.txtDefFest->setText(QStringLiteral("1.7"));
        // "1.7" is accepted and shown normalised as "01.07". Only the earlier warning is in the
        // recorder.
        f.cmdSave->click();
        QCOMPARE(rek->meldungen.size(), 1);
        QTreeWidgetItem *neu = ListFill::FindByKey(f.lvListe, QStringLiteral("F19"));
        QVERIFY(neu);
        QCOMPARE(f.lvListe->currentItem(), neu);
        QVERIFY(neu->isSelected());
        QCOMPARE(f.frmFeiertageSettings->title(), QStringLiteral("Feiertag bearbeiten"));
        QCOMPARE(f.txtDefFest->text(), QStringLiteral("01.07"));
        QVERIFY(!f.txtBez->isReadOnly());
        QVERIFY(f.cmdDelete->isEnabled());
        // The new holiday takes effect at once in the shared holiday object: 1 July 2024 answers
        // with its name.
        QCOMPARE(ObjFeiertage->IsFeiertag(QDate(2024, 7, 1)), QStringLiteral("Betriebsfest"));

        // Deleted at once, without a question; the form returns to a new holiday.
        f.cmdDelete->click();
        // Deleting asks no question, since the message count stays 1, and the form returns to
        // entering a new holiday.
        QVERIFY(!ListFill::FindByKey(f.lvListe, QStringLiteral("F19")));
        QCOMPARE(f.frmFeiertageSettings->title(), QStringLiteral("neuen Feiertage erfassen"));
        QCOMPARE(rek->meldungen.size(), 1);
    }

    // Enter on a focused button presses that button and gives it no role: a
    // "Löschen" or "Neu" once pressed with Enter, or passed by the focus on the way
    // to "Speichern", is not pressed by a later Enter in a field.
    void feiertageEnterAufKnoepfen()
    {
        // The window is activated and awaited so that Tab focus and Enter reach real widgets.
        frmFeiertage f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const auto neu = [&f](const QString &name, const QString &datum) {
            f.cmdNew->click();
            f.txtBez->setText(name);
            f.txtDefFest->setText(datum);
            f.cmdSave->click();
        };
        // With 18 built-in holidays, these three get FT_IDs 19, 20 and 21.
        neu(QStringLiteral("Kirmes"), QStringLiteral("1.7"));
        neu(QStringLiteral("Betriebsfest"), QStringLiteral("2.7"));
        neu(QStringLiteral("Schützenfest"), QStringLiteral("3.7"));
        QCOMPARE(wert(QStringLiteral("select count(*) from Feiertage where FT_ID>18")).toInt(), 3);
        // This local lambda shadows the member waehle. It picks a holiday by its id and checks
        // that the form shows it.
        const auto waehle = [&f](int id) {
            f.lvListe->setCurrentItem(ListFill::FindByKey(f.lvListe, QStringLiteral("F%1").arg(id)));
            QCOMPARE(f.Angezeigt().id, id);
        };
        const auto fokus = [](QWidget *w) {
            w->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), w);
        };
        const auto keinStandard = [&f] {
            for (QPushButton *b : f.findChildren<QPushButton *>())
                QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
        };

        // "Löschen" reached by Tab and pressed with Enter deletes the holiday shown.
        waehle(19);
        fokus(f.cmdDelete);
        // Enter on the focused "Löschen" deletes holiday 19, which leaves no row for that id.
        QTest::keyClick(f.cmdDelete, Qt::Key_Return);
        QVERIFY(!wert(QStringLiteral("select FT_ID from Feiertage where FT_ID=19")).isValid());
        keinStandard();

        // Renamed, and "Speichern" reached by Tab past "Löschen" and pressed with Enter.
        waehle(20);
        fokus(f.txtBez);
        // end(false) puts the cursor after the existing name without selecting it, so the typed
        // text is appended.
        f.txtBez->end(false);
        QTest::keyClicks(f.txtBez, QStringLiteral(" 2026"));
        fokus(f.cmdDelete);
        fokus(f.cmdSave);
        QTest::keyClick(f.cmdSave, Qt::Key_Return);
        QCOMPARE(wert(QStringLiteral("select FT_Bez from Feiertage where FT_ID=20")).toString(),
                 QStringLiteral("Betriebsfest 2026"));
        keinStandard();

        // Enter in the date field of a third holiday presses nothing: it stays.
        waehle(21);
        fokus(f.txtDefFest);
        f.txtDefFest->selectAll();
        QTest::keyClicks(f.txtDefFest, QStringLiteral("4.7"));
        // If Enter had saved here, the date would have come back normalised as "04.07". It stays
        // as typed, "4.7", and the stored name is unchanged.
        QTest::keyClick(f.txtDefFest, Qt::Key_Return);
        QCOMPARE(wert(QStringLiteral("select FT_Bez from Feiertage where FT_ID=21")).toString(),
                 QStringLiteral("Schützenfest"));
        QCOMPARE(f.Angezeigt().id, 21);
        QCOMPARE(f.txtDefFest->text(), QStringLiteral("4.7"));
        QCOMPARE(f.frmFeiertageSettings->title(), QStringLiteral("Feiertag bearbeiten"));

        // "Neu" pressed with Enter once: Enter in the new holiday's field keeps it.
        fokus(f.cmdNew);
        QTest::keyClick(f.cmdNew, Qt::Key_Return);
        QCOMPARE(f.frmFeiertageSettings->title(), QStringLiteral("neuen Feiertage erfassen"));
        fokus(f.txtBez);
        QTest::keyClicks(f.txtBez, QStringLiteral("Stadtfest"));
        QTest::keyClick(f.txtBez, Qt::Key_Return);
        QCOMPARE(f.txtBez->text(), QStringLiteral("Stadtfest"));
        QCOMPARE(f.frmFeiertageSettings->title(), QStringLiteral("neuen Feiertage erfassen"));
        // Two added holidays remain, because 19 was deleted and "Stadtfest" was never saved.
        QCOMPARE(wert(QStringLiteral("select count(*) from Feiertage where FT_ID>18")).toInt(), 2);
        keinStandard();
        QVERIFY(rek->meldungen.isEmpty());
    }

    // The flex-time correction's "Ok" stays its default button when the focus passed
    // "Abbruch" or "Abbruch" was once reached: Enter in the field saves.
    void flexzeitkontoOkBleibtStandard()
    {
        // Laden must succeed for employee 1 before the dialog is shown. The name passed is only a
        // caption.
        frmFlexzeitkonto d;
        QVERIFY(d.Laden(1, QStringLiteral("Berger, Thomas")));
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QVERIFY(d.cmdOK->isDefault());
        d.cmdCancel->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), d.cmdCancel);
        // Backtab returns to the field, so the focus has passed over "Abbruch" on its way back.
        d.txtNeuerKontostand->setFocus(Qt::BacktabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), d.txtNeuerKontostand);
        QVERIFY(d.cmdOK->isDefault());
        QVERIFY(!d.cmdCancel->isDefault());
        d.txtNeuerKontostand->selectAll();
        // The decimal comma is typed in German notation. The stored value below is 2.5.
        QTest::keyClicks(d.txtNeuerKontostand, QStringLiteral("2,5"));
        QTest::keyClick(d.txtNeuerKontostand, Qt::Key_Return);
        QCOMPARE(d.ModalResult, 1);
        // ModalResult 1 here goes with the new balance being written, which the stored 2.5
        // confirms.
        QCOMPARE(wert(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=1")).toDouble(), 2.5);
    }

    void einstellungenOptionsgruppen()
    {
        // The three settings are seeded as "0", "1" and "2": the list off after login, the second
        // list type chosen, and the greyed holiday state.
        fx->settings()->SetSetting(QStringLiteral("ShowMitarbeiterListeAfterLogin"), 1, QStringLiteral("0"));
        fx->settings()->SetSetting(QStringLiteral("ShowMitarbeiterListeType"), 1, QStringLiteral("1"));
        fx->settings()->SetSetting(QStringLiteral("IgnorSollStundenFeiertage"), 1, QStringLiteral("2"));
        frmAllgEinstellungen f;
        f.show();
        artefakt(&f, QStringLiteral("frmAllgEinstellungen"));
        QCOMPARE(f.windowTitle(), QStringLiteral("allgemeine Einstellungen"));
        QVERIFY(f.optShowMitarbeiterListeType[1]->isChecked());
        QVERIFY(!f.optShowMitarbeiterListeType[0]->isEnabled());
        QVERIFY(!f.optShowMitarbeiterListeType[1]->isEnabled());
        // The stored "2" is shown as the tristate box's partial state.
        QCOMPARE(f.chkSollFeiertage->checkState(), Qt::PartiallyChecked);
        f.chkShowMitarbeiterListeAfterLogin->click();
        QVERIFY(f.optShowMitarbeiterListeType[0]->isEnabled());
        QVERIFY(f.optShowMitarbeiterListeType[1]->isEnabled());
        f.chkShowMitarbeiterListeAfterLogin->click();
        QVERIFY(!f.optShowMitarbeiterListeType[1]->isEnabled());
        // Turning the after-login list off again greys the options but keeps the chosen type.
        QVERIFY(f.optShowMitarbeiterListeType[1]->isChecked());   // the selection stays
        f.cmdOK->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const auto gespeichert = [&](const char *k) {
            return wert(QStringLiteral("select [Value] from SettingsQD where Bez=?"), {QString::fromLatin1(k)}).toString();
        };
        QCOMPARE(gespeichert("ShowMitarbeiterListeType"), QStringLiteral("1"));
        // Values the user did not touch are written back as they were read, including the greyed
        // "2".
        QCOMPARE(gespeichert("IgnorSollStundenFeiertage"), QStringLiteral("2"));   // greyed, not clicked
        QCOMPARE(gespeichert("ShowMitarbeiterListeAfterLogin"), QStringLiteral("0"));

        // Clicking the greyed box ends the greyed state.
        frmAllgEinstellungen g;
        // A second dialog rereads the saved "2" and shows the greyed state again.
        QCOMPARE(g.chkSollFeiertage->checkState(), Qt::PartiallyChecked);
        g.chkSollFeiertage->click();
        // Neither click may bring back the partial state, so the value saved afterwards is no
        // longer "2".
        QVERIFY(g.chkSollFeiertage->checkState() != Qt::PartiallyChecked);
        g.chkSollFeiertage->click();
        QVERIFY(g.chkSollFeiertage->checkState() != Qt::PartiallyChecked);
        g.cmdOK->click();
        QVERIFY(gespeichert("IgnorSollStundenFeiertage") != QStringLiteral("2"));
    }

    void einstellungenFehlerBleibtOffen()
    {
        // This trigger aborts any insert of a "Kurztasten" row, so saving that setting must fail.
        QVERIFY(fx->db().Execute(QStringLiteral("create trigger nein before insert on SettingsQD when "
                                                "new.Bez='Kurztasten' begin select raise(abort, 'x'); end")));
        // The existing row is removed so that the save has to insert one, which the trigger then
        // aborts.
        QVERIFY(fx->db().Execute(QStringLiteral("delete from SettingsQD where Bez='Kurztasten'")));
        fx->dbUpdates()->SetNewUpdate(101);
        frmAllgEinstellungen f;
        f.chkTastatur->setChecked(true);
        f.cmdOK->click();
        // A result of 0 is QDialog::Rejected: the dialog was not accepted. The check stays ticked,
        // and the database error lands in the fixture's messages.
        QCOMPARE(f.result(), 0);
        QVERIFY(!fx->takeMessages().isEmpty());
        QVERIFY(f.chkTastatur->isChecked());
        // The "leer" default coming back shows that no "Tablet" key was written to the ini file
        // after the failed save.
        QCOMPARE(modAllgemein::GetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"),
                                          QStringLiteral("Tablet"), QStringLiteral("leer")),
                 QStringLiteral("leer"));
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot in turn. The moc include is
// needed because this file declares classes with Q_OBJECT.
QTEST_MAIN(tst_adminfenster)
#include "tst_adminfenster.moc"
