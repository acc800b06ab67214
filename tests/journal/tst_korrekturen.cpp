// Correction remarks and the list of open bookings: the services on a fixture
// database, and both windows offscreen (opened from the main window's menu, a
// row opening the daily journal).

#include "AndererArbeitsplatz.h"
#include "Buchungen.h"
#include "Darstellung.h"
#include "DatePicker.h"
#include "DomainObjects.h"
#include "FixtureDb.h"
#include "FlexGrid.h"
#include "Korrekturgruende.h"
#include "Korrekturliste.h"
#include "Meldungsboxen.h"
#include "Startobjekte.h"
#include "TerminalTestdaten.h"
#include "frmKorrekturgruende.h"
#include "frmKorrekturliste.h"
#include "frmMain.h"
#include "frmTagesJournal.h"
#include "modMeldungen.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QtTest>

using namespace TT;

namespace {
// The employee whose plan and bookings make up most of the open-bookings list; the expected rows
// in offeneBuchungen show his ID as 4.
constexpr int MA = Fixture::Demo::Mechaniker1;
// The second employee; offeneBuchungen expects his single row under ID 5.
constexpr int MA2 = Fixture::Demo::Mechaniker2;

// Every test date lies in March 2024, so d(14) is the fixed clock's day and d(13) the day before
// it.
QDate d(int tag) { return QDate(2024, 3, tag); }

// Inserts one absence row with a fixed reason and returns the insert's result, so callers can wrap
// it in QVERIFY; Null times for zv and zb make it a whole-day absence, as on 09.03.
bool ausfall(clsData &db, int ma, const QDate &von, const QDate &bis, const QVariant &zv, const QVariant &zb,
             double stunden)
{
    return db.InsertRow(QStringLiteral("AusfallzeitenQD"), {{QStringLiteral("MitarbeiterID"), ma},
                                                            {QStringLiteral("DatumVon"), von},
                                                            {QStringLiteral("DatumBis"), bis},
                                                            {QStringLiteral("ZeitVon"), zv},
                                                            {QStringLiteral("ZeitBis"), zb},
                                                            {QStringLiteral("Stunden"), stunden},
                                                            {QStringLiteral("Grund"), QStringLiteral("Arzt")}});
}

// Flattens each row to "ID|date|name|shift|problem", so one QCOMPARE checks both the order and the
// content of the list, e.g. "5|Di 12.03.2024|Wagner, Jan||Schichtende nicht gebucht" for a row
// with no shift.
QStringList texte(const QVector<Korrekturliste::Zeile> &zeilen)
{
    QStringList l;
    for (const auto &z : zeilen)
        l << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(z.MitarbeiterID)
                 .arg(Korrekturliste::DatumText(z.Datum), z.Mitarbeiter, z.Schicht, z.Problem);
    return l;
}
} // namespace

// Each slot runs on a fresh fixture database that init prepares and cleanup checks and drops; the
// window tests record message boxes instead of showing them.
class tst_Korrekturen : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureDb> fx;
    // Created in init after the fixture database and reset in cleanup before it.
    std::unique_ptr<Startobjekte> objekte;
    // Texts of the message boxes recorded since init or since the last clear; the tests compare
    // these to the exact expected warnings.
    QStringList meldungen;
    // The answer the recorded boxes give; a test sets No to decline a delete question, and init
    // resets it to Yes.
    int antwort = QMessageBox::Yes;
    clsData &db() { return fx->db(); }

private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    // Order matters: the fixture first, then emptied tables, the company holiday and day model 900
    // (07:00–15:30 less the 12:00–12:30 break, 8 hours), then the start objects, the message
    // recorder, the clock and the current user.
    void init()
    {
        fx = std::make_unique<FixtureDb>();
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        QVERIFY(Leeren(db()));
        QVERIFY(db().Execute(QStringLiteral("delete * from AusfallzeitenQD")));
        // The holiday object creates its table; a company holiday on 11.03., then read afresh.
        delete new clsFeiertage;
        QVERIFY(db().Execute(QStringLiteral("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) "
                                            "values (90, 3, 'Betriebsfeiertag', '11.03', 1)")));
        QVERIFY(Tagesmodell(db(), 900, QStringLiteral("07:00"), QStringLiteral("15:30"),
                            {QStringLiteral("12:00"), QStringLiteral("12:30")}));
        objekte = std::make_unique<Startobjekte>();
        meldungen.clear();
        antwort = QMessageBox::Yes;
        Meldungsboxen::Aufzeichnen(meldungen, &antwort);
        // Fixes "now" at 14.03.2024 09:00, so the list window's default range ends on 13.03.2024
        // and the open shift of 14.03 lies outside every range the tests build.
        Buchungen::SetUhr([] { return QDateTime(d(14), QTime(9, 0)); });
        // The administrator is set as current user; the window tests then expect both menu entries
        // to be enabled.
        modAllgemein::SetAktuellerBenutzer(Fixture::Demo::Administrator, QStringLiteral("Berger, Thomas"),
                                           QStringLiteral("1110"));
    }
    // Undoes init in reverse, so no handler, user, registered window or clock leaks into the next
    // test.
    void cleanup()
    {
        modMeldungen::SetMsgBoxHandler({});
        modAllgemein::ClearAktuellerBenutzer();
        // The window tests call RegisterProgramWindows; dropping the registrations here lets each
        // of them register again on a clean state.
        frmMain::UnregisterAllFenster();
        Buchungen::SetUhr({});
        objekte.reset();
        // Any message the fixture collected during the test fails it here, even when all the
        // checks passed.
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
        fx.reset();
    }

    // --- remarks ----------------------------------------------------------------

    void bemerkungenSpeichernUndLoeschen()
    {
        QVector<QPair<int, QString>> liste;
        // The fixture holds two remarks, and the first one listed is the Geht-Zeit text.
        QVERIFY(Korrekturgruende::Laden(liste));
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0].second, QStringLiteral("Buchung der Geht-Zeit vergessen"));
        // Key 0 means a new remark; Speichern writes the new key back, here 3, one above the two
        // stored ones.
        int key = 0;
        // The leading blanks and both kinds of quote must reach the database without breaking the
        // statement.
        QCOMPARE(Korrekturgruende::Speichern(key, QStringLiteral("  Kunde \"Meier\" o'Neill")),
                 Korrekturgruende::Ergebnis::Gespeichert);
        // A further save with key 3 therefore updates row 3 instead of adding a fourth.
        QCOMPARE(key, 3);
        // Saving again changes the same row.
        QCOMPARE(Korrekturgruende::Speichern(key, QStringLiteral("geändert")), Korrekturgruende::Ergebnis::Gespeichert);
        QCOMPARE(key, 3);
        QVERIFY(Korrekturgruende::Laden(liste));
        QCOMPARE(liste.size(), 3);
        // The list comes back ordered by key, so the changed remark is third.
        QCOMPARE(liste[2], qMakePair(3, QStringLiteral("geändert")));
        QVERIFY(Korrekturgruende::Loeschen(3));
        QVERIFY(Korrekturgruende::Laden(liste));
        QCOMPARE(liste.size(), 2);
        // A remark deleted meanwhile: nothing written, no message.
        QCOMPARE(Korrekturgruende::Speichern(key, QStringLiteral("weg")), Korrekturgruende::Ergebnis::Fehlt);
        // An empty table starts at 1; a Null text is not listed.
        QVERIFY(db().Execute(QStringLiteral("delete * from KorrekturBemerkungen")));
        // After the table is emptied, key 0 again means new, and the first key handed out is 1.
        key = 0;
        QCOMPARE(Korrekturgruende::Speichern(key, QStringLiteral("erste")), Korrekturgruende::Ergebnis::Gespeichert);
        QCOMPARE(key, 1);
        // A row whose text is Null is left out, so only remark 1 is listed.
        QVERIFY(db().Execute(QStringLiteral("insert into KorrekturBemerkungen (BemID, Bem) values (5, null)")));
        QVERIFY(Korrekturgruende::Laden(liste));
        QCOMPARE(liste.size(), 1);
    }

    void bemerkungAbgelehnt_data()
    {
        // The text offered to Speichern and the exact message expected back through its out
        // parameter.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        // Blanks only count as empty.
        QTest::newRow("leer") << "   " << "Bitte geben Sie einen Korrekturgrund ein.";
        // One character over the limit.
        QTest::newRow("zu lang") << QString(81, QLatin1Char('x'))
                                 << "Der Korrekturgrund darf höchstens 80 Zeichen lang sein.";
    }
    void bemerkungAbgelehnt()
    {
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        int key = 0;
        QString m;
        // A rejected text returns Abgelehnt, fills the message, and leaves the two stored remarks
        // as they were.
        QCOMPARE(Korrekturgruende::Speichern(key, text, &m), Korrekturgruende::Ergebnis::Abgelehnt);
        QCOMPARE(m, meldung);
        QVector<QPair<int, QString>> liste;
        QVERIFY(Korrekturgruende::Laden(liste));
        QCOMPARE(liste.size(), 2);
        // Exactly 80 characters fit.
        QCOMPARE(Korrekturgruende::Speichern(key, QString(80, QLatin1Char('y'))), Korrekturgruende::Ergebnis::Gespeichert);
    }

    // Another workstation changes or deletes the remark the window shows: the save
    // and the delete are refused with the message, nothing is written, and the
    // window shows the remarks as stored; a second save from it goes through.
    void bemerkungVeraltet_data()
    {
        QTest::addColumn<int>("anders");          // 0 nothing, 1 changes remark 2, 2 deletes it, 3 changes remark 1
        QTest::addColumn<bool>("loeschen");       // the window deletes remark 2 (else saves it)
        QTest::addColumn<QString>("meldung");     // empty: saved or deleted
        QTest::addColumn<QString>("textDanach");  // the text box afterwards
        const QString was = QStringLiteral("Der Korrekturgrund „Falscher Auftrag gebucht“ wurde inzwischen an einem "
                                           "anderen Arbeitsplatz ");
        const QString geaendert = was + QStringLiteral("geändert. Ihre Änderungen wurden nicht gespeichert; angezeigt "
                                                       "wird jetzt der gespeicherte Stand.");
        const QString geloescht = was + QStringLiteral("gelöscht. Ihre Änderungen wurden nicht gespeichert.");
        // A delete refused says that nothing was deleted, or that the remark is gone already.
        const QString geaendertLoeschen = was + QStringLiteral("geändert. Es wurde nichts gelöscht; angezeigt wird "
                                                               "jetzt der gespeicherte Stand.");
        const QString schonGeloescht = QStringLiteral("Der Korrekturgrund „Falscher Auftrag gebucht“ wurde bereits an "
                                                      "einem anderen Arbeitsplatz gelöscht.");
        QTest::newRow("changed elsewhere, save") << 1 << false << geaendert << "Falsche Auftragsnummer";
        QTest::newRow("changed elsewhere, delete") << 1 << true << geaendertLoeschen << "Falsche Auftragsnummer";
        QTest::newRow("deleted elsewhere, save") << 2 << false << geloescht << "";
        QTest::newRow("deleted elsewhere, delete") << 2 << true << schonGeloescht << "";
        // A change to remark 1 does not block the save of remark 2.
        QTest::newRow("other remark elsewhere, save") << 3 << false << "" << "Auftrag verwechselt";
        // Nothing blocks the delete, so the window then starts a new remark and the text box is
        // empty.
        QTest::newRow("other remark elsewhere, delete") << 3 << true << "" << "";
        // The baseline with no concurrent change.
        QTest::newRow("unchanged") << 0 << false << "" << "Auftrag verwechselt";
    }
    void bemerkungVeraltet()
    {
        QFETCH(int, anders);
        QFETCH(bool, loeschen);
        QFETCH(QString, meldung);
        QFETCH(QString, textDanach);
        // A second connection stands in for the other workstation; its changes land after the
        // window has loaded remark 2, so for anders 1 and 2 the window's copy is stale.
        AndererArbeitsplatz anderer(fx->newConnection());
        frmKorrekturgruende f;
        QCOMPARE(f.lstListe->count(), 2);
        // Selecting row 1 and calling the click handler loads the second remark, key 2, into the
        // window.
        f.lstListe->setCurrentRow(1);
        f.lstListe_Click();
        QCOMPARE(f.GrundKey(), 2);
        anderer.Tut([anders](clsData &) {
            // anders 3 changes remark 1, the one the window does not show; 1 and 2 change or
            // delete remark 2.
            int key = anders == 3 ? 1 : 2;
            if (anders == 1 || anders == 3)
                QCOMPARE(Korrekturgruende::Speichern(key, QStringLiteral("Falsche Auftragsnummer")),
                         Korrekturgruende::Ergebnis::Gespeichert);
            else if (anders == 2)
                QVERIFY(Korrekturgruende::Loeschen(key));
        });
        // Snapshot of the whole table before the window acts; a refused save or delete must leave
        // it equal.
        const QString sql = QStringLiteral("select BemID, Bem from KorrekturBemerkungen order by BemID");
        const QStringList vorher = Inhalt(db(), sql);
        if (loeschen) {
            f.cmdDelete->click();
        } else {
            f.txtGrund->setText(QStringLiteral("Auftrag verwechselt"));
            f.cmdSave->click();
        }
        if (meldung.isEmpty()) {
            // On success the only recorded box is the question a delete asks; a save asks nothing.
            QVERIFY(meldungen.size() == (loeschen ? 1 : 0));   // the question before a delete
            Recordset rs;
            QVERIFY(db().GetQueryRecordset(QStringLiteral("select Bem from KorrekturBemerkungen where BemID=2"), rs));
            // After a delete the row is gone; after a save it holds the new text.
            QCOMPARE(rs.eof(), loeschen);
            if (!loeschen)
                QCOMPARE(rs.value(0).toString(), QStringLiteral("Auftrag verwechselt"));
        } else {
            // A refused delete records the question and then the refusal, a refused save only the
            // refusal; the refusal is the last one.
            QCOMPARE(meldungen.size(), loeschen ? 2 : 1);
            QCOMPARE(meldungen.last(), meldung);
            QCOMPARE(Inhalt(db(), sql), vorher);
        }
        // The list as stored, and the remark shown as stored (or a new one).
        QVector<QPair<int, QString>> liste;
        QVERIFY(Korrekturgruende::Laden(liste));
        // Whatever happened, the window's list must match the stored remarks item for item.
        QCOMPARE(f.lstListe->count(), liste.size());
        for (int i = 0; i < liste.size(); ++i)
            QCOMPARE(f.lstListe->item(i)->text(), liste.at(i).second);
        QCOMPARE(f.txtGrund->text(), textDanach);
        // An empty expected text means the window has switched to entering a new remark, with key
        // 0 and the new-remark title.
        if (textDanach.isEmpty()) {
            QCOMPARE(f.GrundKey(), 0);
            QCOMPARE(f.fraEingabe->title(), QStringLiteral("neuen Korrekturgrund erfassen"));
            return;
        }
        // Otherwise the window still shows remark 2, now with its stored text, and the list row
        // selected matches it.
        QCOMPARE(f.GrundKey(), 2);
        QCOMPARE(f.lstListe->currentItem()->text(), textDanach);
        // A further save from the same window goes through.
        meldungen.clear();
        f.txtGrund->setText(QStringLiteral("Zweiter Versuch"));
        f.cmdSave->click();
        QVERIFY(meldungen.isEmpty());
        Recordset rs;
        QVERIFY(db().GetQueryRecordset(QStringLiteral("select Bem from KorrekturBemerkungen where BemID=2"), rs));
        QCOMPARE(rs.value(0).toString(), QStringLiteral("Zweiter Versuch"));
    }

    void bemerkungenFenster()
    {
        // Registering the program windows lets the menu entry open the window and FindFenster find
        // it by kName.
        frmMain::RegisterProgramWindows();
        frmMain w;
        QVERIFY(w.mnuKorrekturgruende->isEnabled());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mnuKorrekturgruende->trigger();
        auto *f = qobject_cast<frmKorrekturgruende *>(w.FindFenster(frmKorrekturgruende::kName));
        QVERIFY(f);
        // Centred in the client area, like the other windows; the close button clear of the frame.
        auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        QVERIFY(sub);
        const QSize inner = w.InnerSize();
        // Centred within one pixel, since halving an odd width or height rounds down.
        QVERIFY(qAbs(sub->x() + sub->width() / 2 - inner.width() / 2) <= 1);
        QVERIFY(qAbs(sub->y() + sub->height() / 2 - inner.height() / 2) <= 1);
        // The close button sits below the input frame and ends inside the form.
        QVERIFY(f->cmdClose->y() > f->fraEingabe->geometry().bottom());
        QVERIFY(f->cmdClose->geometry().bottom() < f->height());
        QCOMPARE(f->lstListe->count(), 2);
        QCOMPARE(f->fraEingabe->title(), QStringLiteral("neuen Korrekturgrund erfassen"));
        // New remark, then edit mode for it.
        f->txtGrund->setText(QStringLiteral("Terminal defekt"));
        // Saving a new text gives it key 3, switches the frame to edit mode and selects the new
        // list row.
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        QCOMPARE(f->lstListe->count(), 3);
        QCOMPARE(f->GrundKey(), 3);
        QCOMPARE(f->fraEingabe->title(), QStringLiteral("Korrekturgrund bearbeiten"));
        QCOMPARE(f->lstListe->currentItem()->text(), QStringLiteral("Terminal defekt"));
        // Too long: the message, nothing written.
        f->txtGrund->setText(QString(81, QLatin1Char('z')));
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        QCOMPARE(meldungen, QStringList{QStringLiteral("Der Korrekturgrund darf höchstens 80 Zeichen lang sein.")});
        QCOMPARE(f->lstListe->currentItem()->text(), QStringLiteral("Terminal defekt"));
        // Delete: No keeps it, Yes removes it and starts a new remark.
        antwort = QMessageBox::No;
        QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
        QCOMPARE(f->lstListe->count(), 3);
        antwort = QMessageBox::Yes;
        QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
        QCOMPARE(f->lstListe->count(), 2);
        QCOMPARE(f->GrundKey(), 0);
        QCOMPARE(f->txtGrund->text(), QString());
        // Without a selection delete does nothing.
        meldungen.clear();
        QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
        QVERIFY(meldungen.isEmpty());
        // The screenshot goes to ARTIFACT_DIR if set, else to the temp directory.
        const QString dir = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        QVERIFY(f->grab().save(dir + QStringLiteral("/korrekturgruende.png")));
    }

    // --- open bookings ----------------------------------------------------------------

    void offeneBuchungen()
    {
        // Model 900 is planned for MA every day from Monday 04.03 to Monday 11.03; each day below
        // tests one case of whether a planned day counts as booked.
        for (int t = 4; t <= 11; ++t)
            QVERIFY(Plan(db(), MA, d(t), 900));
        // 04.03: a closed 8-hour shift, not listed.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0, 0, d(4)), At(15, 0, 0, d(4)), 8.0, 0, d(4)));
        // 05.03.: timed absences of 6 of 8 hours cover it.
        QVERIFY(ausfall(db(), MA, d(5), d(5), Uhr(7, 0), Uhr(10, 0), 3));
        // Together with the first absence, 3 + 3 = 6 hours on 05.03.
        QVERIFY(ausfall(db(), MA, d(5), d(5), Uhr(11, 0), Uhr(14, 0), 3));
        // 06.03.: 5.75 hours do not.
        QVERIFY(ausfall(db(), MA, d(6), d(6), Uhr(7, 0), Uhr(12, 45), 5.75));
        // 07.03.: an open shift.
        QVERIFY(Anwesenheit(db(), 2, MA, At(7, 0, 0, d(7)), QDateTime(), QVariant(), 0, d(7)));
        // 08.03.: only a cancelled shift.
        QVERIFY(Anwesenheit(db(), 3, MA, At(7, 0, 0, d(8)), At(15, 0, 0, d(8)), 8.0, 9, d(8)));
        // 09.03. (Saturday): a whole-day absence; 10.03. (Sunday): planned, nothing.
        QVERIFY(ausfall(db(), MA, d(9), d(9), QVariant(), QVariant(), 8));
        // 11.03.: the enabled holiday, nothing booked.
        // Another employee: an open shift on an unplanned day and two short closed shifts.
        QVERIFY(Anwesenheit(db(), 4, MA2, At(6, 0, 0, d(12)), QDateTime(), QVariant(), 0, d(12)));
        // MA2 is planned on 06.03 and has two closed half-hour shifts there; that day is not
        // listed for him.
        QVERIFY(Plan(db(), MA2, d(6), 900));
        QVERIFY(Anwesenheit(db(), 5, MA2, At(7, 0, 0, d(6)), At(7, 30, 0, d(6)), 0.5, 0, d(6)));
        QVERIFY(Anwesenheit(db(), 6, MA2, At(8, 0, 0, d(6)), At(8, 30, 0, d(6)), 0.5, 0, d(6)));
        // An open shift after the range is not listed.
        QVERIFY(Anwesenheit(db(), 7, MA, At(7, 0, 0, d(14)), QDateTime(), QVariant(), 0, d(14)));

        QVector<Korrekturliste::Zeile> z;
        // Employee 0 takes everyone; the expected rows run from the newest date back, and MA2's
        // open shift on an unplanned day lists with an empty shift.
        QVERIFY(Korrekturliste::Erstellen(0, d(1), d(13), z));
        QCOMPARE(texte(z), (QStringList{
                               QStringLiteral("5|Di 12.03.2024|Wagner, Jan||Schichtende nicht gebucht"),
                               QStringLiteral("4|So 10.03.2024|Müller, Stefan|Modell 900|Schichtbuchung fehlt"),
                               QStringLiteral("4|Fr 08.03.2024|Müller, Stefan|Modell 900|Schichtbuchung fehlt"),
                               QStringLiteral("4|Do 07.03.2024|Müller, Stefan|Modell 900|Schichtende nicht gebucht"),
                               QStringLiteral("4|Mi 06.03.2024|Müller, Stefan|Modell 900|Schichtbuchung fehlt"),
                           }));
        // One employee only.
        QVERIFY(Korrekturliste::Erstellen(MA2, d(1), d(13), z));
        // Filtering by MA2 leaves only his open shift of 12.03.
        QCOMPARE(z.size(), 1);
        QCOMPARE(z[0].MitarbeiterID, MA2);
        // A range that ends before it starts: nothing.
        QVERIFY(Korrekturliste::Erstellen(0, d(13), d(1), z));
        QVERIFY(z.isEmpty());
    }

    void datumsText()
    {
        // A two-letter weekday, then dd.MM.yyyy; DatumAusText reads the same form back, and an
        // empty text gives an invalid date.
        QCOMPARE(Korrekturliste::DatumText(QDate(2009, 3, 2)), QStringLiteral("Mo 02.03.2009"));
        QCOMPARE(Korrekturliste::DatumAusText(QStringLiteral("Mo 02.03.2009")), QDate(2009, 3, 2));
        QVERIFY(!Korrekturliste::DatumAusText(QString()).isValid());
    }

    void listenFensterOeffnetJournal()
    {
        // Only 06.03 is planned and nothing is booked on it, so the list has exactly one row.
        QVERIFY(Plan(db(), MA, d(6), 900));
        frmMain::RegisterProgramWindows();
        frmMain w;
        QVERIFY(w.mnuOffeneBuchungen->isEnabled());
        // The width leaves room for the journal to open beside the list.
        w.resize(1100, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mnuOffeneBuchungen->trigger();
        auto *l = qobject_cast<frmKorrekturliste *>(w.FindFenster(frmKorrekturliste::kName));
        QVERIFY(l);
        QCOMPARE(l->windowTitle(), QStringLiteral("offene Buchungen"));
        // Default range: yesterday and one month before.
        QCOMPARE(l->txtDatumBis->Text(), QStringLiteral("13.03.2024"));
        QCOMPARE(l->txtDatumVon->Text(), QStringLiteral("13.02.2024"));
        QCOMPARE(l->cbMitarbeiter->itemText(0), QStringLiteral("<alle Mitarbeiter>"));
        FlexGrid *g = l->FlexGrid1;
        // Two grid rows: the header and the one open day; column 1 holds the date text, column 4
        // the problem, and column 0 is hidden by zero width.
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->textMatrix(1, 1), QStringLiteral("Mi 06.03.2024"));
        QCOMPARE(g->textMatrix(1, 4), QStringLiteral("Schichtbuchung fehlt"));
        QCOMPARE(g->colWidth(0), 0);
        // A bad date: the warning, and no rows under dates they were not built for.
        l->txtDatumVon->setText(QStringLiteral("01.03."));
        QCOMPARE(meldungen, QStringList{QStringLiteral("Bitte geben Sie einen gültigen Datumsbereich ein.")});
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->textMatrix(1, 4), QString());
        l->txtDatumVon->setText(QStringLiteral("01.03.2024"));
        QCOMPARE(g->textMatrix(1, 4), QStringLiteral("Schichtbuchung fehlt"));
        // Double click on the row: the journal of that employee and day, right of the list.
        const QPoint p = g->cellRect(1, 2).center();
        QWidget *ziel = g->childAt(p);
        QTest::mouseClick(ziel, Qt::LeftButton, Qt::NoModifier, ziel->mapFrom(g, p));
        QTest::mouseDClick(ziel, Qt::LeftButton, Qt::NoModifier, ziel->mapFrom(g, p));
        auto *j = qobject_cast<frmTagesJournal *>(w.FindFenster(frmTagesJournal::kName));
        QVERIFY(j);
        QCOMPARE(j->GewaehlterMitarbeiter(), MA);
        QCOMPARE(j->GewaehlterTag(), d(6));
        QWidget *listenRahmen = l->parentWidget();
        // The journal subwindow's top-left corner is placed at the list frame's right edge, level
        // with its top.
        QCOMPARE(j->parentWidget()->pos(), QPoint(listenRahmen->x() + listenRahmen->width(), listenRahmen->y()));
        // An empty list: "open" warns.
        meldungen.clear();
        // A range ending 02.03 excludes 06.03, so the row is empty and "open" has nothing to open.
        l->txtDatumBis->setText(QStringLiteral("02.03.2024"));
        QCOMPARE(g->textMatrix(1, 0), QString());
        QTest::mouseClick(l->cmdOpen, Qt::LeftButton);
        QCOMPARE(meldungen, QStringList{QStringLiteral("Bitte wählen Sie einen Eintrag aus der Korrekturliste.")});
        const QString dir = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        // The range is restored so the screenshot shows the filled list.
        l->txtDatumBis->setText(QStringLiteral("13.03.2024"));
        QVERIFY(l->grab().save(dir + QStringLiteral("/korrekturliste.png")));
    }

    // A date that does not exist, pasted into either field: the warning at once, on
    // Enter and on leaving the field, and the list empty meanwhile (never the rows
    // of the dates before); a valid date brings the list back.
    void ungueltigesDatumEingefuegt_data()
    {
        QTest::addColumn<bool>("bis");
        QTest::newRow("Datum bis") << true;
        QTest::newRow("Datum von") << false;
    }
    void ungueltigesDatumEingefuegt()
    {
        QFETCH(bool, bis);
        const QString warnung = QStringLiteral("Bitte geben Sie einen gültigen Datumsbereich ein.");
        QVERIFY(Plan(db(), MA, d(6), 900));
        frmMain::RegisterProgramWindows();
        frmMain w;
        w.resize(1100, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mnuOffeneBuchungen->trigger();
        auto *l = qobject_cast<frmKorrekturliste *>(w.FindFenster(frmKorrekturliste::kName));
        QVERIFY(l);
        FlexGrid *g = l->FlexGrid1;
        QCOMPARE(g->textMatrix(1, 1), QStringLiteral("Mi 06.03.2024"));
        // The value before the paste, pasted back later to restore the list.
        const QString vorher = (bis ? l->txtDatumBis : l->txtDatumVon)->Text();
        QLineEdit *feld = (bis ? l->txtDatumBis : l->txtDatumVon)->txtDatum();
        // True when the grid shows the header plus one row whose five cells are all empty, the
        // state the window shows under an invalid date.
        const auto leer = [g] {
            QStringList zeile;
            for (int c = 0; c < 5; ++c)
                zeile << g->textMatrix(1, c);
            return g->rows() == 2 && zeile.join(QString()).isEmpty();
        };

        // Focus arrives through the event loop, hence the waiting check.
        feld->setFocus();
        QTRY_VERIFY(feld->hasFocus());
        feld->selectAll();
        // Pasting through the clipboard with Ctrl+V replaces the whole selected text in one edit.
        QApplication::clipboard()->setText(QStringLiteral("31.02.2026"));
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(feld->text(), QStringLiteral("31.02.2026"));
        QCOMPARE(meldungen, QStringList{warnung});
        QVERIFY(leer());
        // The header row stays while the data row is blanked.
        QCOMPARE(g->textMatrix(0, 1), QStringLiteral("Datum"));

        meldungen.clear();
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(meldungen, QStringList{warnung});
        QVERIFY(leer());

        // Leaving the field for another control of the window warns again.
        meldungen.clear();
        l->cbMitarbeiter->setFocus();
        QTRY_VERIFY(l->cbMitarbeiter->hasFocus());
        QCOMPARE(meldungen, QStringList{warnung});
        QVERIFY(leer());
        // Another employee: the warning, the list stays empty.
        meldungen.clear();
        // Changing the employee rebuilds the list, meets the invalid date again and warns again.
        l->cbMitarbeiter->setCurrentIndex(1);
        QCOMPARE(meldungen, QStringList{warnung});
        QVERIFY(leer());
        l->cbMitarbeiter->setCurrentIndex(0);

        // A valid date again: the list of that range.
        meldungen.clear();
        feld->setFocus();
        QTRY_VERIFY(feld->hasFocus());
        feld->selectAll();
        // Pasting the previous valid date brings the row back without a warning.
        QApplication::clipboard()->setText(vorher);
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(meldungen.isEmpty());
        QCOMPARE(g->textMatrix(1, 1), QStringLiteral("Mi 06.03.2024"));
        // Enter with valid dates builds the list again; no warning on leaving.
        QVERIFY(Plan(db(), MA, d(5), 900));
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(g->textMatrix(2, 1), QStringLiteral("Di 05.03.2024"));
        l->cbMitarbeiter->setFocus();
        QTRY_VERIFY(l->cbMitarbeiter->hasFocus());
        // With valid dates, leaving the field warns no more.
        QVERIFY(meldungen.isEmpty());
    }
};

// Creates the application object the widget tests need and runs every private slot with init and
// cleanup around each.
QTEST_MAIN(tst_Korrekturen)
#include "tst_korrekturen.moc"
