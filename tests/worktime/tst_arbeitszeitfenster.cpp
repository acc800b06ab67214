// The day-model and week-model windows offscreen: opened from the menu once, the
// weekday lists' choices over validity changes, loading, saving twice, the panel
// after a save that the list does not show, the time key filter, and a save of a
// model another workstation (a second connection on the file) changed, ended or
// deleted meanwhile, and where the focus stands once such a refusal is closed.

#include "Arbeitszeit.h"
#include "Darstellung.h"
#include "Datenstand.h"
#include "Meldungsboxen.h"
#include "DatePicker.h"
#include "EchteMeldungsboxen.h"
#include "ListFill.h"
#include "Objects.h"
#include "Tagesarbeitszeiten.h"
#include "Wochenarbeitszeiten.h"
#include "WorktimeTestSupport.h"
#include "frmMain.h"
#include "frmTagesarbeitszeiten.h"
#include "frmWochenarbeitszeiten.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QKeySequence>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Inserts one day model with a work span of 08:00 to 16:00 and 8 hours. Times are stored as
// date-times on 30.12.1899, as the roster fixtures also do. Validity runs from von to bis at
// midnight. InsertRow's result is returned so each caller can wrap it in QVERIFY.
bool modell(clsData &db, int id, const QString &bez, const QDate &von, const QDate &bis)
{
    return db.InsertRow(QStringLiteral("Tagesarbeitszeiten"),
                        {{"TazID", id},
                         {"Bez", bez},
                         {"AVon", QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
                         {"ABis", QDateTime(QDate(1899, 12, 30), QTime(16, 0))},
                         {"GVon", QDateTime(von, QTime(0, 0))},
                         {"GBis", QDateTime(bis, QTime(0, 0))},
                         {"Stunden", 8.0},
                         {"FlexzeitKontoStundenIgnorieren", 0}});
}

// Item texts of a combo box in list order, so a whole weekday list, placeholder at index 0
// included, can be compared in one step.
QStringList texte(const QComboBox *box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// Every day-model row ordered by key, in the form Inhalt gives. Comparing a snapshot taken before
// a save with one taken after shows that a refused save changed no column.
QStringList modelle(clsData &db)
{
    return Inhalt(db, QStringLiteral("select * from Tagesarbeitszeiten order by TazID"));
}

// Week models and their weekday rows together. A refusal that still wrote only Waz_Taz would
// therefore make the before/after comparison fail.
QStringList wochenmodelle(clsData &db)
{
    return Inhalt(db, QStringLiteral("select * from Wochenarbeitszeiten order by WazID"))
        + Inhalt(db, QStringLiteral("select * from Waz_Taz order by WazID, Wochentag"));
}

// Makes the item current and then emits itemClicked by hand, the way the other tests here load a
// model into the panel. A missing key fails with the key as its message. QVERIFY only returns from
// this helper, so callers go on after such a failure unless they check the test state.
void klickeListe(QTreeWidget *lv, const QString &schluessel)
{
    QTreeWidgetItem *item = ListFill::FindByKey(lv, schluessel);
    QVERIFY2(item, qPrintable(schluessel));
    lv->setCurrentItem(item);
    emit lv->itemClicked(item, 0);
}

// Screenshots are written only when ARTIFACT_DIR is set. Without it the test leaves no files. A
// failed save of the image is ignored.
void speichereBild(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("ARTIFACT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name);
}

} // namespace

// Each test gets a fresh demo database from init with four day models. Today is fixed at
// 05.03.2024, so only Früh (to 2200) and spät (to 31.03.2024) are current. Sommer (summer 2024)
// lies in the future and Alt ended in 2022.
class tst_arbeitszeitfenster : public QObject {
    Q_OBJECT

private:
    // Texts of the message boxes recorded while a test runs. Tests clear it before each step they
    // check, because the list keeps growing across steps.
    QStringList m_boxen;
    // Declared before m_fx because the fixture is built from this clock's options. cleanup resets
    // the fixture first and the clock after it.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<FixtureDb> m_fx;

private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    void init()
    {
        m_boxen.clear();
        Meldungsboxen::Aufzeichnen(m_boxen);
        // Fixes "today" so that the valid-today filters of lists and combo boxes give the same
        // results on every run. cleanup passes an empty function to undo this.
        Arbeitszeit::SetHeute([] { return QDate(2024, 3, 5); });
        m_clock = std::make_unique<TestClock>();
        m_fx = std::make_unique<FixtureDb>(clockOptions(*m_clock));
        // A failed fixture stops the test here, with the fixture's error text as the message.
        QVERIFY2(m_fx->ok(), qPrintable(m_fx->error()));
        clsData &db = m_fx->db();
        QVERIFY(modell(db, 1, "Früh", QDate(2023, 1, 1), QDate(2200, 1, 1)));
        QVERIFY(modell(db, 2, "spät", QDate(2023, 1, 1), QDate(2024, 3, 31)));
        QVERIFY(modell(db, 3, "Sommer", QDate(2024, 6, 1), QDate(2024, 8, 31)));
        QVERIFY(modell(db, 4, "Alt", QDate(2020, 1, 1), QDate(2022, 12, 31)));
    }
    void cleanup()
    {
        // The fixture's messages are checked before the fixture is reset, since they live in it.
        QVERIFY_NO_MESSAGES(*m_fx);
        m_fx.reset();
        m_clock.reset();
        Arbeitszeit::SetHeute({});
        // The message box handler set by Aufzeichnen is cleared, so nothing outside this test
        // records into the list of a finished test.
        modMeldungen::SetMsgBoxHandler({});
        // Windows registered by a test are dropped, so the next test's main frame starts from the
        // registrations it makes itself.
        frmMain::UnregisterAllFenster();
    }

    void ausDemMenue()
    {
        frmMain::UnregisterAllFenster();
        // The registry is rebuilt from scratch, so the menu actions find their forms regardless of
        // what earlier tests registered.
        frmMain::RegisterProgramWindows();
        frmMain w;
        w.resize(1100, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.mnuTagesZeitenVerwalten->isEnabled());
        QVERIFY(w.mnuWochenZeitenVerwalten->isEnabled());
        // The & markers are removed so the comparison holds whichever letter is made the shortcut.
        QCOMPARE(w.mnuTagesZeitenVerwalten->text().remove(QLatin1Char('&')), QStringLiteral("Tagesarbeitszeiten verwalten"));
        for (QAction *a : {w.mnuTagesZeitenVerwalten, w.mnuWochenZeitenVerwalten}) {
            // Each action is triggered twice. The count of two subwindows below shows that a
            // second trigger brings back the open window rather than adding one.
            a->trigger();
            a->trigger();
        }
        QCOMPARE(w.MdiArea()->subWindowList().size(), 2);
        for (const char *name : {"frmTagesarbeitszeiten", "frmWochenarbeitszeiten"}) {
            QWidget *f = w.FindFenster(QString::fromLatin1(name));
            QVERIFY(f);
            auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
            QVERIFY(sub);
            QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
            // Equal minimum and maximum sizes mean the subwindow cannot be resized.
            QCOMPARE(sub->minimumSize(), sub->maximumSize());
            // Centred in the client area.
            const QSize inner = w.InnerSize();
            // The tolerance of one pixel absorbs integer halving. For example, an odd subwindow
            // width of 601 in an inner width of 1100 cannot put its centre exactly on 550.
            QVERIFY(qAbs(sub->x() + sub->width() / 2 - inner.width() / 2) <= 1);
            QVERIFY(qAbs(sub->y() + sub->height() / 2 - inner.height() / 2) <= 1);
        }
        QCOMPARE(w.FindFenster("frmTagesarbeitszeiten")->windowTitle(), QStringLiteral("Tagesarbeitszeiten verwalten"));
        QCOMPARE(w.FindFenster("frmWochenarbeitszeiten")->windowTitle(), QStringLiteral("Wochenarbeitszeiten erfassen"));
        speichereBild(&w, QStringLiteral("arbeitszeiten-menue.png"));
    }

    void tagesmodellFenster()
    {
        frmTagesarbeitszeiten f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Valid today: Früh and spät.
        QCOMPARE(f.lvListe->topLevelItemCount(), 2);
        QVERIFY(f.chkShowAll->isChecked());
        QCOMPARE(f.txtLfdNr->text(), QStringLiteral("Neu"));
        QCOMPARE(f.Frame2->title(), QStringLiteral("neue Tagesarbeitszeit erfassen"));
        QVERIFY(!f.txtGVon->PrevNextDayButtonsIsVisible());
        QCOMPARE(f.txtBezeichnung->maxLength(), 50);

        // "8.30" typed shows "8:30"; letters do not appear.
        f.txtAVon->setFocus();
        // The '.' appears as ':' and the 'x' is dropped, so "8.3x0" ends up as "8:30".
        QTest::keyClicks(f.txtAVon, QStringLiteral("8.3x0"));
        QCOMPARE(f.txtAVon->text(), QStringLiteral("8:30"));

        // A new model saved twice keeps one key.
        f.txtBezeichnung->setText(QStringLiteral("Mittel"));
        f.txtABis->setText(QStringLiteral("17:00"));
        f.txtPVon[0]->setText(QStringLiteral("12:00"));
        f.txtPBis[0]->setText(QStringLiteral("12:30"));
        f.txtGVon->setText(QStringLiteral("01.01.2024"));
        // The first save of the new model gets key 5, after the four fixture models. The list
        // selects T5 while the panel's number and title still read as a new entry.
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{"Die Tagesarbeitszeit wurde gespeichert."});
        QCOMPARE(f.EditKey(), 5);
        QCOMPARE(f.txtLfdNr->text(), QStringLiteral("Neu"));
        QCOMPARE(f.Frame2->title(), QStringLiteral("neue Tagesarbeitszeit erfassen"));
        QCOMPARE(ListFill::Key(f.lvListe->currentItem()), QStringLiteral("T5"));
        // A second save with the same key must update row 5 rather than insert again. The row
        // count stays at 5.
        f.txtABis->setText(QStringLiteral("17:30"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(f.EditKey(), 5);
        QCOMPARE(zeilen(m_fx->db(), "select count(*) from Tagesarbeitszeiten"), 5);
        // 08:30 to 17:30 is 9 hours, minus the 12:00–12:30 pause, gives 8.5 stored hours.
        QCOMPARE(wert(m_fx->db(), "select Stunden from Tagesarbeitszeiten where TazID=5").toDouble(), 8.5);
        speichereBild(&f, QStringLiteral("frmTagesarbeitszeiten.png"));

        // Loading a model from the list.
        QTreeWidgetItem *frueh = ListFill::FindByKey(f.lvListe, QStringLiteral("T1"));
        QVERIFY(frueh);
        f.lvListe->setCurrentItem(frueh);
        emit f.lvListe->itemClicked(frueh, 0);
        QCOMPARE(f.EditKey(), 1);
        QCOMPARE(f.txtLfdNr->text(), QStringLiteral("1"));
        QCOMPARE(f.txtAVon->text(), QStringLiteral("08:00"));
        // Früh's end of 01.01.2200 is shown as an empty field, meaning an open end.
        QCOMPARE(f.txtGBis->Text(), QString());
        QCOMPARE(f.Frame2->title(), QStringLiteral("Tagesarbeitszeit 'Früh' baerbeiten"));
        // A name typed with "&" stands in the title as typed, with no shortcut made of it.
        QVERIFY(m_fx->db().Execute(QStringLiteral("update Tagesarbeitszeiten set Bez='Früh & Spät' where TazID=1")));
        emit f.lvListe->itemClicked(frueh, 0);
        // The title doubles the & so that Qt draws it literally. Undoing the doubling gives the
        // typed name, and the empty mnemonic proves no shortcut was made.
        QCOMPARE(QString(f.Frame2->title()).replace(QStringLiteral("&&"), QStringLiteral("&")),
                 QStringLiteral("Tagesarbeitszeit 'Früh & Spät' baerbeiten"));
        QVERIFY(QKeySequence::mnemonic(f.Frame2->title()).isEmpty());
        // The name is restored and the model reloaded, so the later steps see "Früh" again.
        QVERIFY(m_fx->db().Execute(QStringLiteral("update Tagesarbeitszeiten set Bez='Früh' where TazID=1")));
        emit f.lvListe->itemClicked(frueh, 0);

        // With "nur aktuelle ..." ticked, a model beginning tomorrow: message, then an empty panel.
        m_boxen.clear();
        QTest::mouseClick(f.cmdNeu, Qt::LeftButton);
        f.txtBezeichnung->setText(QStringLiteral("Ab morgen"));
        f.txtAVon->setText(QStringLiteral("06:00"));
        f.txtABis->setText(QStringLiteral("14:00"));
        // 06.03.2024 is the day after the fixed today. The model is saved as key 6 but is not
        // current, so the current-only list lacks T6 and the panel goes back to empty.
        f.txtGVon->setText(QStringLiteral("06.03.2024"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{"Die Tagesarbeitszeit wurde gespeichert."});
        QVERIFY(!ListFill::FindByKey(f.lvListe, QStringLiteral("T6")));
        QCOMPARE(f.EditKey(), 0);
        QCOMPARE(f.txtBezeichnung->text(), QString());
        QCOMPARE(f.txtLfdNr->text(), QStringLiteral("Neu"));

        // A wrong input shows its message and writes nothing.
        m_boxen.clear();
        f.txtBezeichnung->setText(QStringLiteral("Falsch"));
        f.txtAVon->setText(QStringLiteral("10:00"));
        f.txtABis->setText(QStringLiteral("09:00"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        // Work ending at 09:00 before a 10:00 start is refused. The count stays at 6: four fixture
        // models plus Mittel and Ab morgen.
        QCOMPARE(m_boxen, QStringList{"Der Arbeitsbegin sollte von dem Arbeitsende liegen."});
        QCOMPARE(zeilen(m_fx->db(), "select count(*) from Tagesarbeitszeiten"), 6);

        // The check box shows all, the ones not valid today in blue.
        f.chkShowAll->click();
        // Unticked, the list holds all six models. Alt, ended in 2022, is drawn in blue as not
        // valid today.
        QCOMPARE(f.lvListe->topLevelItemCount(), 6);
        QCOMPARE(ListFill::FindByKey(f.lvListe, QStringLiteral("T4"))->foreground(1).color(), QColor(0, 0, 255));
        QCOMPARE(f.txtBezeichnung->text(), QString());
    }

    // Retyping the pause fields of a loaded model with the keyboard: Ctrl+A selects the
    // old time so the new keys replace it; a field left holding no time refuses the
    // save (nothing written), an empty field means no pause, an end alone is ignored.
    void pausenfelder_data()
    {
        // An empty value clears the field with Backspace instead of typing, so the pause field is
        // left empty.
        QTest::addColumn<QString>("anfang");   // keys typed after Ctrl+A ("" : Backspace)
        QTest::addColumn<QString>("ende");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<double>("stunden");   // stored net hours when saved
        const QString ungueltig = QStringLiteral("Sie haben Pausenzeiten eingegeben, die ungültige Zeiten enthalten.");
        const QString gespeichert = QStringLiteral("Die Tagesarbeitszeit wurde gespeichert.");
        // A pause from 12:15 to 12:45 within 08:00–16:00 gives 8 − 0.5 = 7.5 stored hours.
        QTest::newRow("neue Pause") << "12.15" << "12,45" << gespeichert << 7.5;
        // "1230" is shown as typed, since there is no separator to turn into ':'. It is not read
        // as a time, so the save is refused.
        QTest::newRow("Ende ohne Doppelpunkt") << "" << "1230" << ungueltig << 0.0;
        QTest::newRow("Anfang keine Zeit") << "99.99" << "12.30" << ungueltig << 0.0;
        // An end with an empty start counts as no pause: the full 8 hours are stored.
        QTest::newRow("nur Ende") << "" << "12.30" << gespeichert << 8.0;
        QTest::newRow("beide leer") << "" << "" << gespeichert << 8.0;
    }
    void pausenfelder()
    {
        QFETCH(QString, anfang);
        QFETCH(QString, ende);
        QFETCH(QString, meldung);
        QFETCH(double, stunden);
        // Früh gets the pause 12:00–12:30 and 7.5 hours first. A refused save must leave 7.5, and
        // the loaded fields start from times to be replaced.
        QVERIFY(m_fx->db().Execute(QStringLiteral("update Tagesarbeitszeiten set P1Von=#1899/12/30 12:00:00#, "
                                                  "P1Bis=#1899/12/30 12:30:00#, Stunden=7.5 where TazID=1")));
        frmTagesarbeitszeiten f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTreeWidgetItem *frueh = ListFill::FindByKey(f.lvListe, QStringLiteral("T1"));
        QVERIFY(frueh);
        f.lvListe->setCurrentItem(frueh);
        emit f.lvListe->itemClicked(frueh, 0);
        QCOMPARE(f.txtPVon[0]->text(), QStringLiteral("12:00"));
        // Moves the cursor to the end, then selects all with Ctrl+A, so the next keys replace the
        // old time rather than append to it.
        const auto neuTippen = [](QLineEdit *feld, const QString &tasten) {
            feld->setFocus();
            feld->end(false);
            QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
            if (tasten.isEmpty())
                QTest::keyClick(feld, Qt::Key_Backspace);
            else
                QTest::keyClicks(feld, tasten);
        };
        neuTippen(f.txtPVon[0], anfang);
        neuTippen(f.txtPBis[0], ende);
        // The expected field text applies the same mapping the field does. '.' becomes ':', and in
        // the end field ',' does too, so "12,45" reads "12:45".
        QCOMPARE(f.txtPVon[0]->text(), QString(anfang).replace(QLatin1Char('.'), QLatin1Char(':')));
        QCOMPARE(f.txtPBis[0]->text(), QString(ende).replace(QLatin1Char(','), QLatin1Char(':')).replace(QLatin1Char('.'), QLatin1Char(':')));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{meldung});
        const double gelesen = wert(m_fx->db(), "select Stunden from Tagesarbeitszeiten where TazID=1").toDouble();
        // Rows whose message starts with "Die" are saves and store the row's hours. Refusals must
        // leave the preset 7.5.
        QCOMPARE(gelesen, meldung.startsWith(QLatin1String("Die")) ? stunden : 7.5);
    }

    void wochentagslisten()
    {
        frmWochenarbeitszeiten f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Placeholder first, then the models valid today without regard to case.
        QCOMPARE(texte(f.cbTAZ[0]), (QStringList{"< keine Tagesarbeitszeit >", "Früh", "spät"}));
        QCOMPARE(texte(f.cbTAZ[6]), texte(f.cbTAZ[0]));
        for (QComboBox *b : f.cbTAZ)
            QCOMPARE(b->currentIndex(), 0);

        f.cbTAZ[0]->setCurrentIndex(1);   // Früh
        f.cbTAZ[1]->setCurrentIndex(2);   // spät, valid until 31.03.2024
        // "Gültig von" in April: spät is not offered any more, Früh stays.
        f.txtGVon->setText(QStringLiteral("01.04.2024"));
        QCOMPARE(texte(f.cbTAZ[1]), (QStringList{"< keine Tagesarbeitszeit >", "Früh"}));
        QCOMPARE(f.cbTAZ[0]->currentText(), QStringLiteral("Früh"));
        QCOMPARE(f.cbTAZ[1]->currentIndex(), 0);
        // Back to March: spät is offered again, the choice is not restored.
        f.txtGVon->setText(QStringLiteral("01.03.2024"));
        // spät returns to the list but the combo box stays on index 0. A dropped choice is not
        // remembered.
        QCOMPARE(f.cbTAZ[1]->count(), 3);
        QCOMPARE(f.cbTAZ[1]->currentIndex(), 0);
        // "Gültig von" in summer: Sommer and Früh.
        f.txtGVon->setText(QStringLiteral("01.07.2024"));
        QCOMPARE(texte(f.cbTAZ[3]), (QStringList{"< keine Tagesarbeitszeit >", "Früh", "Sommer"}));
        // An incomplete date: the models valid today.
        f.cbTAZ[3]->setCurrentIndex(2);   // Sommer
        // "01.07." is no full date, so the lists fall back to the models valid today. The Sommer
        // choice, no longer offered, is reset to the placeholder.
        f.txtGVon->setText(QStringLiteral("01.07."));
        QCOMPARE(texte(f.cbTAZ[3]), (QStringList{"< keine Tagesarbeitszeit >", "Früh", "spät"}));
        QCOMPARE(f.cbTAZ[3]->currentIndex(), 0);
    }

    void wochenmodellLadenUndSpeichern()
    {
        clsData &db = m_fx->db();
        // Week model 1 valid from 01.01.2024: Monday Früh, Tuesday Sommer (not valid on
        // 01.01.2024), Wednesday a day model that no longer exists.
        QVERIFY(db.InsertRow("Wochenarbeitszeiten", {{"WazID", 1}, {"Bez", "Normal"},
                                                      {"Von", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                                                      {"Bis", QDateTime(QDate(2200, 1, 1), QTime(0, 0))}}));
        // Monday Früh (1), Tuesday Sommer (3) and Wednesday day model 99, for which no row exists.
        QVERIFY(db.Execute("insert into Waz_Taz (WazID, Wochentag, TazID) values (1, 0, 1), (1, 1, 3), (1, 2, 99)"));

        frmWochenarbeitszeiten f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTreeWidgetItem *item = ListFill::FindByKey(f.lvListe, QStringLiteral("W1"));
        QVERIFY(item);
        f.lvListe->setCurrentItem(item);
        emit f.lvListe->itemClicked(item, 0);
        QCOMPARE(f.EditKey(), 1);
        QCOMPARE(f.Frame2->title(), QStringLiteral("Wochenarbeitszeit bearbeiten"));
        QCOMPARE(f.txtGVon->Text(), QStringLiteral("01.01.2024"));
        QCOMPARE(f.txtGBis->Text(), QString());
        QCOMPARE(f.cbTAZ[0]->currentText(), QStringLiteral("Früh"));
        // Sommer is shown although it is not valid on 01.01.2024. A stored choice stays in its
        // list when loaded.
        QCOMPARE(f.cbTAZ[1]->currentText(), QStringLiteral("Sommer"));
        QCOMPARE(f.cbTAZ[1]->currentData().toInt(), 3);
        // The missing model 99 cannot be shown and leaves Wednesday on the placeholder.
        QCOMPARE(f.cbTAZ[2]->currentIndex(), 0);
        QCOMPARE(f.cbTAZ[2]->currentText(), frmWochenarbeitszeiten::Platzhalter());
        speichereBild(&f, QStringLiteral("frmWochenarbeitszeiten.png"));

        // Saving keeps Sommer and drops the missing day model.
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{"Die Wochenarbeitszeit wurde gespeichert."});
        // Two weekday rows remain after the save: Monday Früh and Tuesday Sommer. The reference to
        // 99 is gone.
        QCOMPARE(zeilen(db, "select count(*) from Waz_Taz where WazID=1"), 2);
        QCOMPARE(zeilen(db, "select TazID from Waz_Taz where WazID=1 and Wochentag=1"), 3);

        // A new model saved twice keeps one key.
        m_boxen.clear();
        QTest::mouseClick(f.cmdNeu, Qt::LeftButton);
        QCOMPARE(f.EditKey(), 0);
        QCOMPARE(f.Frame2->title(), QStringLiteral("neue Wochenarbeitszeit erfassen"));
        f.txtBezeichnung->setText(QStringLiteral("Kurz"));
        f.txtGVon->setText(QStringLiteral("01.03.2024"));
        f.cbTAZ[4]->setCurrentIndex(f.cbTAZ[4]->findText(QStringLiteral("spät")));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        // The new model gets key 2 because W1 exists. The second save keeps it, and the table
        // still holds only two week models.
        QCOMPARE(f.EditKey(), 2);
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(f.EditKey(), 2);
        QCOMPARE(m_boxen.size(), 2);
        QCOMPARE(zeilen(db, "select count(*) from Wochenarbeitszeiten"), 2);
        // Weekday index 4 holds spät, day model 2.
        QCOMPARE(zeilen(db, "select TazID from Waz_Taz where WazID=2 and Wochentag=4"), 2);

        // A name longer than 50 cannot be typed into the box.
        QCOMPARE(f.txtBezeichnung->maxLength(), 50);
        // "Gültig bis" that is no date.
        m_boxen.clear();
        // "99.99.2024" is no date, so the save stops at the 'Gültig bis' check.
        f.txtGBis->setText(QStringLiteral("99.99.2024"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{"Bitte geben Sie ein gültiges Datum im Feld 'Gültig bis' ein."});
    }

    // The window loaded "Früh" (valid without end); another workstation changes it
    // meanwhile, then the window saves a longer work span. A change of the model
    // (its end above all: the save would reopen it) or its deletion refuses the
    // save: the message, the table as the other workstation left it, the stored
    // model in the panel, and a second save from there goes through. A change of
    // another model or none lets it through.
    void tagesmodellVonAnderemArbeitsplatz_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("meldung");   // "": saved
        // The expected messages are built with the same Datenstand helpers the refusal uses, so
        // the test follows their wording.
        const QString was = Datenstand::Bezeichnung(QStringLiteral("Die Tagesarbeitszeit"), QStringLiteral("Früh"));
        QTest::newRow("unverändert") << "" << "";
        // Ending spät changes a different row than the loaded Früh, so the save goes through.
        QTest::newRow("anderes Modell beendet") << "spät beendet" << "";
        QTest::newRow("beendet") << "beendet" << Datenstand::Meldung(Datenstand::Befund::Geaendert, was);
        QTest::newRow("Pause dazu") << "Pause" << Datenstand::Meldung(Datenstand::Befund::Geaendert, was);
        QTest::newRow("gelöscht") << "gelöscht" << Datenstand::Meldung(Datenstand::Befund::Geloescht, was);
    }
    void tagesmodellVonAnderemArbeitsplatz()
    {
        QFETCH(QString, aenderung);
        QFETCH(QString, meldung);
        clsData &db = m_fx->db();
        frmTagesarbeitszeiten f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        klickeListe(f.lvListe, QStringLiteral("T1"));
        QCOMPARE(f.EditKey(), 1);

        // The other workstation, through the same service.
        {
            // A second connection on the same file plays the other workstation. It uses the same
            // service and is closed at the end of the block, before the window saves.
            const std::unique_ptr<clsData> anderer = m_fx->newConnection();
            TagesarbeitszeitService service(*anderer, nullptr);
            if (aenderung == QStringLiteral("gelöscht")) {
                QVERIFY(anderer->Execute(QStringLiteral("delete from Tagesarbeitszeiten where TazID=1")));
            } else if (!aenderung.isEmpty()) {
                // Only "spät beendet" touches model 2. Every other change applies to the loaded
                // model 1.
                const int id = aenderung.startsWith(QStringLiteral("spät")) ? 2 : 1;
                TazEingabe e;
                QVERIFY(service.Laden(id, e));
                if (aenderung == QLatin1String("Pause")) {
                    e.PVon[0] = QStringLiteral("12:00");
                    e.PBis[0] = QStringLiteral("12:30");
                } else {
                    // 04.03.2024 is the day before the fixed today, so Früh is no longer current
                    // after this change.
                    e.GBis = QStringLiteral("04.03.2024");
                }
                int key = id;
                QString m;
                QCOMPARE(service.Speichern(e, key, m), TagesarbeitszeitService::Ergebnis::Gespeichert);
            }
            anderer->CloseDriverConnection();
        }
        // The table is taken as the other workstation left it. A refused save must match this
        // exactly.
        const QStringList vorher = modelle(db);

        f.txtABis->setText(QStringLiteral("17:00"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        if (meldung.isEmpty()) {
            QCOMPARE(m_boxen, QStringList{"Die Tagesarbeitszeit wurde gespeichert."});
            // A save that goes through stores the new 17:00 end and keeps the open validity end
            // 01.01.2200.
            QCOMPARE(gespeichert(db, "select ABis from Tagesarbeitszeiten where TazID=1"),
                     QStringLiteral("1899-12-30 17:00:00"));
            QCOMPARE(gespeichert(db, "select GBis from Tagesarbeitszeiten where TazID=1"),
                     QStringLiteral("2200-01-01 00:00:00"));
            return;
        }
        QCOMPARE(m_boxen, QStringList{meldung});
        QCOMPARE(modelle(db), vorher);
        if (aenderung == QStringLiteral("gelöscht")) {
            // Nothing left to show: the panel waits for a new model.
            QCOMPARE(f.EditKey(), 0);
            QCOMPARE(f.txtLfdNr->text(), QStringLiteral("Neu"));
            QCOMPARE(f.txtBezeichnung->text(), QString());
            QVERIFY(!ListFill::FindByKey(f.lvListe, QStringLiteral("T1")));
            return;
        }
        // The model as stored now.
        QCOMPARE(f.EditKey(), 1);
        // The panel was reloaded from the table: 16:00 as stored, not the 17:00 typed before the
        // refusal.
        QCOMPARE(f.txtABis->text(), QStringLiteral("16:00"));
        QCOMPARE(f.txtGBis->Text(), aenderung == QLatin1String("beendet") ? QStringLiteral("04.03.2024") : QString());
        QCOMPARE(f.txtPVon[0]->text(), aenderung == QLatin1String("Pause") ? QStringLiteral("12:00") : QString());
        QCOMPARE(f.Frame2->title(), QStringLiteral("Tagesarbeitszeit 'Früh' baerbeiten"));

        // From there a save goes through, keeping what the other stored.
        m_boxen.clear();
        f.txtABis->setText(QStringLiteral("17:00"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{"Die Tagesarbeitszeit wurde gespeichert."});
        QCOMPARE(gespeichert(db, "select ABis from Tagesarbeitszeiten where TazID=1"),
                 QStringLiteral("1899-12-30 17:00:00"));
        // The second save keeps what the other workstation stored: its end or its pause.
        // gespeichert shows "NULL" for the unset pause.
        QCOMPARE(gespeichert(db, "select GBis from Tagesarbeitszeiten where TazID=1"),
                 aenderung == QStringLiteral("beendet") ? QStringLiteral("2024-03-04 00:00:00")
                                                        : QStringLiteral("2200-01-01 00:00:00"));
        QCOMPARE(gespeichert(db, "select P1Von from Tagesarbeitszeiten where TazID=1"),
                 aenderung == QStringLiteral("Pause") ? QStringLiteral("1899-12-30 12:00:00") : QStringLiteral("NULL"));
        if (aenderung == QStringLiteral("beendet")) {
            // Ended, it is not among today's models: the panel is empty, as after any save of such a model.
            QCOMPARE(f.EditKey(), 0);
            return;
        }
        // And again, from the stand the first save took.
        f.txtBezeichnung->setText(QStringLiteral("Früh lang"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_boxen.size(), 2);
        QCOMPARE(m_boxen.last(), QStringLiteral("Die Tagesarbeitszeit wurde gespeichert."));
        QCOMPARE(gespeichert(db, "select Bez from Tagesarbeitszeiten where TazID=1"), QStringLiteral("Früh lang"));
    }

    // The week model "Normal" (Monday Früh) loaded, Friday set to "spät"; another
    // workstation changes the week model, or deletes or ends the day model "spät"
    // so that it is no longer offered for the week model's validity. The same for a
    // new week model. Refused: the message, both tables as they were, the window on
    // the stored model; otherwise saved.
    void wochenmodellVonAnderemArbeitsplatz_data()
    {
        QTest::addColumn<bool>("neu");
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("meldung");   // "": saved
        const QString normal = Datenstand::Bezeichnung(QStringLiteral("Die Wochenarbeitszeit"), QStringLiteral("Normal"));
        const QString spaet = Datenstand::Bezeichnung(QStringLiteral("Die Tagesarbeitszeit"), QStringLiteral("spät"));
        const QString geloescht = Datenstand::MeldungVerweisGeloescht(spaet);
        const QString beendet = Arbeitszeit::MeldungModellBeendet(spaet);
        QTest::newRow("unverändert") << false << "" << "";
        QTest::newRow("anderes Tagesmodell beendet") << false << "Sommer beendet" << "";
        QTest::newRow("spät noch gültig") << false << "spät bis Januar" << "";
        QTest::newRow("Wochentag geändert") << false << "Dienstag"
                                            << Datenstand::Meldung(Datenstand::Befund::Geaendert, normal);
        QTest::newRow("Name geändert") << false << "Name" << Datenstand::Meldung(Datenstand::Befund::Geaendert, normal);
        QTest::newRow("gelöscht") << false << "gelöscht" << Datenstand::Meldung(Datenstand::Befund::Geloescht, normal);
        QTest::newRow("Tagesmodell gelöscht") << false << "spät gelöscht" << geloescht;
        QTest::newRow("Tagesmodell beendet") << false << "spät beendet" << beendet;
        QTest::newRow("neu, unverändert") << true << "" << "";
        QTest::newRow("neu, Tagesmodell gelöscht") << true << "spät gelöscht" << geloescht;
        QTest::newRow("neu, Tagesmodell beendet") << true << "spät beendet" << beendet;
    }
    void wochenmodellVonAnderemArbeitsplatz()
    {
        QFETCH(bool, neu);
        QFETCH(QString, aenderung);
        QFETCH(QString, meldung);
        clsData &db = m_fx->db();
        // Week model 1 from 01.01.2024 with only Monday Früh. The loaded window has no Friday to
        // begin with.
        QVERIFY(db.InsertRow("Wochenarbeitszeiten", {{"WazID", 1}, {"Bez", "Normal"},
                                                      {"Von", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                                                      {"Bis", QDateTime(QDate(2200, 1, 1), QTime(0, 0))}}));
        QVERIFY(db.Execute("insert into Waz_Taz (WazID, Wochentag, TazID) values (1, 0, 1)"));

        frmWochenarbeitszeiten f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // A new model gets a name and validity without a list click. EditKey stays 0, so its save
        // would create key 2.
        if (neu) {
            f.txtBezeichnung->setText(QStringLiteral("Kurz"));
            f.txtGVon->setText(QStringLiteral("01.01.2024"));
        } else {
            klickeListe(f.lvListe, QStringLiteral("W1"));
            QCOMPARE(f.EditKey(), 1);
        }
        // Friday is set to spät (day model 2). Each change below either removes spät from the
        // offer or leaves it.
        f.cbTAZ[4]->setCurrentIndex(f.cbTAZ[4]->findText(QStringLiteral("spät")));
        QCOMPARE(f.cbTAZ[4]->currentData().toInt(), 2);

        {
            const std::unique_ptr<clsData> anderer = m_fx->newConnection();
            if (aenderung == QStringLiteral("gelöscht")) {
                // The weekday rows are deleted before the week model row they belong to.
                QVERIFY(anderer->Execute(QStringLiteral("delete from Waz_Taz where WazID=1")));
                QVERIFY(anderer->Execute(QStringLiteral("delete from Wochenarbeitszeiten where WazID=1")));
            } else if (aenderung == QStringLiteral("spät gelöscht")) {
                QVERIFY(anderer->Execute(QStringLiteral("delete from Tagesarbeitszeiten where TazID=2")));
            } else if (aenderung.endsWith(QLatin1String("beendet")) || aenderung == QStringLiteral("spät bis Januar")) {
                TagesarbeitszeitService service(*anderer, nullptr);
                // "Sommer beendet" ends model 3. The other end changes apply to spät.
                const int id = aenderung.startsWith(QStringLiteral("spät")) ? 2 : 3;
                TazEingabe e;
                QVERIFY(service.Laden(id, e));
                // 31.01.2024 still covers the week model's start of 01.01.2024, so spät stays
                // offered. 31.12.2023 ends before that start, so it does not.
                e.GBis = aenderung == QStringLiteral("spät bis Januar") ? QStringLiteral("31.01.2024")
                                                                      : QStringLiteral("31.12.2023");
                int key = id;
                QString m;
                QCOMPARE(service.Speichern(e, key, m), TagesarbeitszeitService::Ergebnis::Gespeichert);
            } else if (!aenderung.isEmpty()) {
                WochenarbeitszeitService service(*anderer);
                WazEingabe e;
                QVERIFY(service.Laden(1, e));
                if (aenderung == QLatin1String("Name"))
                    e.Bezeichnung = QStringLiteral("Normal neu");
                else
                    e.TazID[1] = 3;
                int key = 1;
                QString m;
                QCOMPARE(service.Speichern(e, key, m), WochenarbeitszeitService::Ergebnis::Gespeichert);
            }
            anderer->CloseDriverConnection();
        }
        const QStringList vorher = wochenmodelle(db);

        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        // A new model gets key 2 because W1 exists.
        const int key = neu ? 2 : 1;
        if (meldung.isEmpty()) {
            QCOMPARE(m_boxen, QStringList{"Die Wochenarbeitszeit wurde gespeichert."});
            QCOMPARE(zeilen(db, QStringLiteral("select TazID from Waz_Taz where WazID=%1 and Wochentag=4").arg(key)), 2);
            return;
        }
        QCOMPARE(m_boxen, QStringList{meldung});
        QCOMPARE(wochenmodelle(db), vorher);
        if (neu) {
            // Nothing stored: the input stays, the lists offer what is there now.
            QCOMPARE(f.EditKey(), 0);
            QCOMPARE(f.txtBezeichnung->text(), QStringLiteral("Kurz"));
            // After the refusal the lists are refilled. spät is gone from Friday's list, and
            // Friday shows the placeholder.
            QCOMPARE(f.cbTAZ[4]->findData(2), -1);
            QCOMPARE(f.cbTAZ[4]->currentIndex(), 0);
        } else if (aenderung == QStringLiteral("gelöscht")) {
            QCOMPARE(f.EditKey(), 0);
            QCOMPARE(f.txtLfdNr->text(), QStringLiteral("Neu"));
            return;
        } else {
            // The model as stored now.
            QCOMPARE(f.EditKey(), 1);
            QCOMPARE(f.txtBezeichnung->text(),
                     aenderung == QLatin1String("Name") ? QStringLiteral("Normal neu") : QStringLiteral("Normal"));
            QCOMPARE(f.cbTAZ[0]->currentData().toInt(), 1);
            // The window shows the stored model: Tuesday Sommer only after the "Dienstag" change.
            // Friday is empty, since the stored model had none.
            QCOMPARE(f.cbTAZ[1]->currentData().toInt(), aenderung == QLatin1String("Dienstag") ? 3 : 0);
            QCOMPARE(f.cbTAZ[4]->currentData().toInt(), 0);
        }
        // From there a save goes through (the removed day model no longer offered).
        m_boxen.clear();
        // In these two rows spät is still valid and is chosen again. After its deletion or end,
        // Friday stays empty and the save goes through without it.
        if (aenderung == QLatin1String("Dienstag") || aenderung == QLatin1String("Name"))
            f.cbTAZ[4]->setCurrentIndex(f.cbTAZ[4]->findData(2));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{"Die Wochenarbeitszeit wurde gespeichert."});
        QCOMPARE(f.EditKey(), key);
        if (aenderung == QLatin1String("Dienstag"))
            QCOMPARE(zeilen(db, "select TazID from Waz_Taz where WazID=1 and Wochentag=1"), 3);
        // A repeated save without change also goes through, giving two confirmation messages.
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QCOMPARE(m_boxen.size(), 2);
    }

    // Opened from the menu, a model loaded, changed or deleted at another
    // workstation, then Enter on "&Speichern": the refusal, and once its box is
    // closed with Enter the focus stands in the name field, not on the button, so
    // that a second Enter saves nothing and confirms nothing.
    void fokusNachAblehnung_data()
    {
        QTest::addColumn<bool>("woche");
        QTest::addColumn<bool>("loeschen");
        QTest::newRow("Tagesarbeitszeit geändert") << false << false;
        QTest::newRow("Tagesarbeitszeit gelöscht") << false << true;
        QTest::newRow("Wochenarbeitszeit geändert") << true << false;
    }
    void fokusNachAblehnung()
    {
        QFETCH(bool, woche);
        QFETCH(bool, loeschen);
        clsData &db = m_fx->db();
        // Week model 1 without weekday rows, so it loads with every list on the placeholder.
        QVERIFY(db.InsertRow("Wochenarbeitszeiten", {{"WazID", 1}, {"Bez", "Normal"},
                                                      {"Von", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                                                      {"Bis", QDateTime(QDate(2200, 1, 1), QTime(0, 0))}}));
        frmMain::UnregisterAllFenster();
        frmMain::RegisterProgramWindows();
        frmMain w;
        w.resize(1100, 800);
        w.show();
        w.activateWindow();
        // An active window is needed because keyboard focus is only reported for widgets of the
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        (woche ? w.mnuWochenZeitenVerwalten : w.mnuTagesZeitenVerwalten)->trigger();
        QWidget *f = w.FindFenster(woche ? QStringLiteral("frmWochenarbeitszeiten") : QStringLiteral("frmTagesarbeitszeiten"));
        QVERIFY(f);
        auto *tag = qobject_cast<frmTagesarbeitszeiten *>(f);
        auto *wo = qobject_cast<frmWochenarbeitszeiten *>(f);
        QVERIFY(tag || wo);
        QPushButton *speichern = tag ? tag->cmdSave : wo->cmdSave;
        QWidget *bezeichnung = tag ? tag->txtBezeichnung : wo->txtBezeichnung;
        klickeListe(tag ? tag->lvListe : wo->lvListe, woche ? QStringLiteral("W1") : QStringLiteral("T1"));

        {
            const std::unique_ptr<clsData> anderer = m_fx->newConnection();
            if (loeschen) {
                // Deleting model 1 is reached only in the day-model row. The week rows take the
                // service branch.
                QVERIFY(anderer->Execute(QStringLiteral("delete from Tagesarbeitszeiten where TazID=1")));
            } else if (woche) {
                WochenarbeitszeitService service(*anderer);
                WazEingabe e;
                QVERIFY(service.Laden(1, e));
                e.Bezeichnung = QStringLiteral("Normal neu");
                int key = 1;
                QString m;
                QCOMPARE(service.Speichern(e, key, m), WochenarbeitszeitService::Ergebnis::Gespeichert);
            } else {
                TagesarbeitszeitService service(*anderer, nullptr);
                TazEingabe e;
                QVERIFY(service.Laden(1, e));
                // The end 31.12.2024 changes Früh while keeping it valid today, so the refusal is
                // for a change, not an end.
                e.GBis = QStringLiteral("31.12.2024");
                int key = 1;
                QString m;
                QCOMPARE(service.Speichern(e, key, m), TagesarbeitszeitService::Ergebnis::Gespeichert);
            }
            anderer->CloseDriverConnection();
        }
        const QStringList vorher = modelle(db) + wochenmodelle(db);

        // Real message boxes are shown here and their texts collected, so the box itself takes the
        // Enter and hands the focus back.
        EchteMeldungsboxen boxen;
        speichern->setFocus();
        // QTRY waits because the focus change arrives through the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(speichern));
        QTest::keyClick(speichern, Qt::Key_Return);
        QCOMPARE(boxen.texte.size(), 1);
        QVERIFY2(boxen.texte.first().contains(QStringLiteral("an einem anderen Arbeitsplatz")), qPrintable(boxen.texte.first()));
        QTRY_COMPARE(QApplication::focusWidget(), bezeichnung);

        // Enter again, where the focus now is: nothing saved, nothing confirmed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(boxen.texte.size(), 1);
        QCOMPARE(modelle(db) + wochenmodelle(db), vorher);
    }
};

// QTEST_MAIN creates the application object these widget tests need and runs every private slot.
QTEST_MAIN(tst_arbeitszeitfenster)
#include "tst_arbeitszeitfenster.moc"
