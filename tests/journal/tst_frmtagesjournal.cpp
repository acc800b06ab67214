// The daily journal window offscreen: opened from the main window's menu, the
// employee list by rights, the day view in the grid with its colours, a click
// loading a booking into the input frame, saving and cancelling through the
// window, and a picture of it.

#include "AndererArbeitsplatz.h"
#include "Buchungen.h"
#include "DatePicker.h"
#include "Darstellung.h"
#include "DomainObjects.h"
#include "FixtureDb.h"
#include "FlexGrid.h"
#include "Meldungsboxen.h"
#include "Startobjekte.h"
#include "TerminalTestdaten.h"
#include "clsDMS.h"
#include "frmMain.h"
#include "frmStornoBegruendung.h"
#include "frmTagesJournal.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace TT;

namespace {
constexpr int MA = Fixture::Demo::Mechaniker1;

// A dealer system that answers False to one command and True to every other.
struct VetoDMS : clsDMS {
    QString neinAuf;
    QVariant CommandProc(QVariantList &p) override { return p.value(0).toString() != neinAuf; }
};
}

class tst_frmTagesJournal : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<Startobjekte> objekte;
    TestClock clock{QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0))};
    QStringList meldungen;
    clsData &db() { return fx->db(); }

    void anmelden(int id, const QString &name, const QString &rechte)
    {
        modAllgemein::SetAktuellerBenutzer(id, name, rechte);
    }
    // The grid rows of booking `key`: its shift rows, or its work booking's rows.
    static QList<int> zeilenDerBuchung(FlexGrid *g, int key, bool schicht)
    {
        QList<int> zeilen;
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, Tagesjournal::ColLfdNr) == QString::number(key)
                && (g->textMatrix(r, Tagesjournal::ColArt) == QLatin1String("0")) == schicht)
                zeilen << r;
        return zeilen;
    }

    // A click on the middle of a grid cell, as a pointer would give it.
    void klick(FlexGrid *g, int row, int col = Tagesjournal::ColAktion)
    {
        const QPoint p = g->cellRect(row, col).center();
        QWidget *ziel = g->childAt(p);
        QVERIFY(ziel);
        QTest::mouseClick(ziel, Qt::LeftButton, Qt::NoModifier, ziel->mapFrom(g, p));
    }

    // Another workstation, on a connection of its own, corrects booking `key` of
    // employee `ma` (0: books a new one) through the journal's rules: `aktion` its
    // action ("Kommt und Geht" for a shift), the times, the order number of order
    // work, and the reason, on the journal's day `datum` (another day than the
    // booking's moves it there).
    void anderswoKorrigieren(int ma, int key, const QString &aktion, const QString &von, const QString &bis,
                             const QString &zusatz1, const QString &grund,
                             const QString &datum = QStringLiteral("05.03.2024"))
    {
        AndererArbeitsplatz platz(fx->newConnection());
        QStringList dort;
        Tagesjournal::Ergebnis r = Tagesjournal::Ergebnis::Fehler;
        platz.Tut([&] {
            QVector<Tagesjournal::Aktion> aktionen;
            Tagesjournal::LadeAktionen(aktionen);
            Tagesjournal::Eingabe e;
            e.MitarbeiterID = ma;
            e.DatumText = datum;
            e.Key = key;
            e.AktionGewaehlt = true;
            e.AktionNr = -1;
            e.AktionText = aktion;
            for (const Tagesjournal::Aktion &a : aktionen)
                if (a.Bezeichnung == aktion)
                    e.AktionNr = a.Nr;
            e.ZeitVon = von;
            e.ZeitBis = bis;
            e.Zusatz1 = zusatz1;
            e.Bemerkung = grund;
            e.BenutzerName = QStringLiteral("Hoffmann, Klaus");
            e.BenutzerID = Fixture::Demo::Werkstattmeister;
            Tagesjournal::Speichern sp;
            sp.SetAktionen(aktionen);
            sp.SetMeldung([&](const QString &t) { dort << t; });
            r = sp.Ausfuehren(e);
        });
        QCOMPARE(r, Tagesjournal::Ergebnis::Gespeichert);
        QVERIFY2(dort.isEmpty(), qPrintable(dort.join('\n')));
    }
    // The entry: the booking of grid row `zeile` clicked, or for 0 a new idle time.
    void eintragLaden(frmTagesJournal &j, int zeile)
    {
        if (zeile > 0) {
            klick(j.FlexGrid1, zeile);
            QVERIFY(j.EingabeKey() > 0);
        } else {
            QTest::mouseClick(j.cmdNeu, Qt::LeftButton);
            const int i = j.cbTaetigkeit->findText(QStringLiteral("Leerlauf"));
            j.cbTaetigkeit->setCurrentIndex(i);
            emit j.cbTaetigkeit->activated(i);
        }
    }
    // "Eintrag stornieren" with the reason `grund` given in its dialog.
    static void storniere(frmTagesJournal &j, const QString &grund = QStringLiteral("doppelt"))
    {
        frmStornoBegruendung::SetAnzeige([grund](frmStornoBegruendung &dlg) {
            dlg.txtBemerkung->setEditText(grund);
            dlg.cmdOK_Click();
        });
        QTest::mouseClick(j.cmdStorno, Qt::LeftButton);
    }
    // "Eintrag stornieren" or "Speichern".
    static void speichernOderStornieren(frmTagesJournal &j, bool storno)
    {
        if (storno)
            storniere(j);
        else
            QTest::mouseClick(j.cmdSave, Qt::LeftButton);
    }

    // Everything a save or a cancellation writes, as text.
    QStringList buchungsdaten()
    {
        QStringList t;
        for (const char *tabelle : {"QD_Anwesenheiten", "QD_Arbeiten", "QD_Anwesenheiten_Korrektur",
                                    "QD_Arbeiten_Korrektur", "FlexzeitProtokoll", "MitarbeiterQD"})
            t << Inhalt(db(), QStringLiteral("select * from %1 order by 1").arg(QLatin1String(tabelle)));
        return t;
    }

private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    void init()
    {
        fx = std::make_unique<FixtureDb>();
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        QVERIFY(Leeren(db()));
        QVERIFY(Normaltag(db(), MA));
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), At(12, 0, 59), 5.0, 0, kTag, 4.5));
        QVERIFY(Arbeit(db(), 11, MA, At(7, 0), At(9, 0), QStringLiteral("Auftragsarbeit"), 0, 2.0, 0,
                       QStringLiteral("123456")));
        QVERIFY(Arbeit(db(), 12, MA, At(9, 0), At(9, 30), QStringLiteral("Pause"), 1, 0.5));
        QVERIFY(Arbeit(db(), 13, MA, At(9, 30), At(11, 0), QStringLiteral("Auftragsarbeit"), 0, 1.5, 0,
                       QStringLiteral("123456")));
        QVERIFY(Arbeit(db(), 14, MA, At(11, 0), At(11, 30), QStringLiteral("Leerlauf"), 0, 0.5, 9));
        QVERIFY(Anwesenheit(db(), 2, MA, At(13, 0), QDateTime()));
        Buchungen::SetUhr(clock.fn());
        objekte = std::make_unique<Startobjekte>();
        meldungen.clear();
        Meldungsboxen::Aufzeichnen(meldungen);
        anmelden(Fixture::Demo::Administrator, QStringLiteral("Berger, Thomas"), QStringLiteral("1110"));
    }
    void cleanup()
    {
        ObjDMS = nullptr;
        modMeldungen::SetMsgBoxHandler({});
        frmStornoBegruendung::SetAnzeige({});
        modAllgemein::ClearAktuellerBenutzer();
        frmMain::UnregisterAllFenster();
        objekte.reset();
        Buchungen::SetUhr({});
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
        fx.reset();
    }

    void ausDemMenue()
    {
        frmMain::RegisterProgramWindows();
        frmMain w;
        QVERIFY(w.mnuTagesjournal->isEnabled());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mnuTagesjournal->trigger();
        auto *j = qobject_cast<frmTagesJournal *>(w.FindFenster(frmTagesJournal::kName));
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Tagesjournal"));
        // Opened for the logged-in user and today.
        QCOMPARE(j->GewaehlterMitarbeiter(), Fixture::Demo::Administrator);
        QCOMPARE(j->txtDatumAuswahl->Text(), QStringLiteral("06.03.2024"));
        QVERIFY(!j->fraEingabe->isHidden());
        // Links to windows that are not there stay disabled; the printed journal is there.
        QCOMPARE(j->cmdDiensplan->isEnabled(), frmMain::IsFensterRegistered(QStringLiteral("frmDienstplan")));
        QCOMPARE(j->cmdPrint->isEnabled(), frmMain::IsFensterRegistered(QStringLiteral("frmPrintTagesjournal")));
        if (j->cmdPrint->isEnabled()) {
            j->Init(MA, kTag);
            QTest::mouseClick(j->cmdPrint, Qt::LeftButton);
            QVERIFY(w.FindFenster(QStringLiteral("frmPrintTagesjournal")));
        }
        // The list of employees: every one employed that day.
        QVERIFY(j->cbMitarbeiter->findData(MA) >= 0);
        QVERIFY(j->cbMitarbeiter->findData(Fixture::Demo::Werkstattmeister) >= 0);
        // Top left without the open-bookings list.
        QCOMPARE(j->parentWidget()->pos(), QPoint(0, 0));
    }

    void ohneRechteNurEigenerName()
    {
        anmelden(MA, QStringLiteral("Müller, Stefan"), QStringLiteral("1"));
        frmTagesJournal j;
        j.Init(Fixture::Demo::Mechaniker2, kTag);
        QCOMPARE(j.cbMitarbeiter->count(), 1);
        QCOMPARE(j.GewaehlterMitarbeiter(), MA);
        QCOMPARE(j.cbMitarbeiter->currentText(), QStringLiteral("Müller, Stefan"));
        QVERIFY(j.fraEingabe->isHidden());
        QVERIFY(j.cmdNeu->isHidden());
        QVERIFY(j.cmdStorno->isHidden());
        QVERIFY(j.cmdDiensplan->isHidden());
        QVERIFY(j.cmdAusfallzeiten->isHidden());
        QVERIFY(!j.cmdPrint->isHidden());
        // Clicks load nothing.
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        klick(j.FlexGrid1, 1);
        QCOMPARE(j.EingabeKey(), 0);
    }

    void meisterSiehtSeinTeam_data()
    {
        QTest::addColumn<QString>("einstellung");
        QTest::addColumn<bool>("nurTeam");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("leer") << "" << false;
        QTest::newRow("Text") << "ja" << false;
    }
    void meisterSiehtSeinTeam()
    {
        QFETCH(QString, einstellung);
        QFETCH(bool, nurTeam);
        ObjSettings->SetSetting(QStringLiteral("WerkstattmeisterTagesjournal"), 1, einstellung);
        anmelden(Fixture::Demo::Werkstattmeister, QStringLiteral("Hoffmann, Klaus"), QStringLiteral("1101"));
        frmTagesJournal j;
        j.Init(MA, kTag);
        QVERIFY(ObjMitarbeiter->GetMitarbeiter(Fixture::Demo::Werkstattmeister));
        const int team = ObjMitarbeiter->TeamID();
        bool fremdes = false;
        for (int i = 0; i < j.cbMitarbeiter->count(); ++i) {
            QVERIFY(ObjMitarbeiter->GetMitarbeiter(j.cbMitarbeiter->itemData(i).toInt()));
            fremdes = fremdes || ObjMitarbeiter->TeamID() != team;
        }
        QCOMPARE(fremdes, !nurTeam);
        QVERIFY(!j.fraEingabe->isHidden());
    }

    void tagesansichtImGrid()
    {
        frmTagesJournal j;
        j.Init(MA, kTag);
        FlexGrid *g = j.FlexGrid1;
        QCOMPARE(g->rows(), 9);
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->textMatrix(0, Tagesjournal::ColAktion), QStringLiteral("Aktion"));
        QCOMPARE(g->colWidth(Tagesjournal::ColArt), 0);
        QCOMPARE(g->colWidth(Tagesjournal::ColLfdNr), 0);
        QCOMPARE(g->colWidth(Tagesjournal::ColStatus), 0);
        QVERIFY(g->colWidth(Tagesjournal::ColAktion) > 0);
        QCOMPARE(g->textMatrix(5, Tagesjournal::ColBemerkung), QStringLiteral("storniert"));
        QCOMPARE(g->cellBackColor(5, Tagesjournal::ColAktion), Tagesjournal::FarbeStorniert());
        QVERIFY(g->cellFontStrikeThrough(5, Tagesjournal::ColAktion));
        QCOMPARE(g->cellBackColor(1, Tagesjournal::ColAktion), Tagesjournal::FarbeKommtGeht());
        QCOMPARE(g->textMatrix(8, Tagesjournal::ColBemerkung), QStringLiteral("Schichtende nicht gebucht"));
        QCOMPARE(g->cellForeColor(8, Tagesjournal::ColBemerkung), Tagesjournal::FarbeHinweis());
        QCOMPARE(g->cellAlignment(2, Tagesjournal::ColVon), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(g->currentRow(), 8);
        // Shift header.
        QCOMPARE(j.lblSchicht->text(), QStringLiteral("Modell 900"));
        QCOMPARE(j.lblPausen->text(), QStringLiteral("12:00 - 12:30 Uhr"));
    }

    void klickLaedtUndSpeichert()
    {
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        FlexGrid *g = j.FlexGrid1;
        // The header loads nothing.
        klick(g, 0);
        QCOMPARE(j.EingabeKey(), 0);
        QCOMPARE(j.fraEingabe->title(), QStringLiteral("neuen Eintrag hinzufügen"));
        // A work booking with its order number.
        klick(g, 2);
        QCOMPARE(j.EingabeKey(), 11);
        QCOMPARE(j.txtZeitVon->text(), QStringLiteral("07:00"));
        QCOMPARE(j.txtZeitBis->text(), QStringLiteral("09:00"));
        QCOMPARE(j.cbTaetigkeit->currentText(), QStringLiteral("Auftragsarbeit"));
        QVERIFY(!j.cbTaetigkeit->isEnabled());
        QVERIFY(!j.txtZusatz1->isHidden());
        QCOMPARE(j.txtZusatz1->text(), QStringLiteral("123456"));
        QCOMPARE(j.fraEingabe->title(), QStringLiteral("Eintrag bearbeiten"));
        QVERIFY(j.cmdSave->isEnabled());
        // The "geht" row of the open shift loads that shift with an empty end.
        klick(g, 8);
        QCOMPARE(j.EingabeKey(), 2);
        QCOMPARE(j.txtZeitVon->text(), QStringLiteral("13:00"));
        QCOMPARE(j.txtZeitBis->text(), QString());
        QCOMPARE(j.cbTaetigkeit->currentText(), QStringLiteral("Kommt und Geht"));
        // Close it at 16:00 with a reason.
        QTest::keyClicks(j.txtZeitBis, QStringLiteral("16.00"));
        QCOMPARE(j.txtZeitBis->text(), QStringLiteral("16:00"));
        j.txtBemerkung->setEditText(QStringLiteral("Buchung der Geht-Zeit vergessen"));
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        QCOMPARE(g->textMatrix(8, Tagesjournal::ColBis), QStringLiteral("16:00"));
        QCOMPARE(g->textMatrix(8, Tagesjournal::ColStunden), QStringLiteral("3,00"));
        // The frame is empty again.
        QCOMPARE(j.EingabeKey(), 0);
        QCOMPARE(j.txtZeitVon->text(), QString());
        QVERIFY(!j.cmdSave->isEnabled());
        QCOMPARE(j.fraEingabe->title(), QStringLiteral("neuen Eintrag hinzufügen"));
    }

    void anderesDatumOderMitarbeiter()
    {
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        klick(j.FlexGrid1, 2);
        QCOMPARE(j.EingabeKey(), 11);
        // Another date keeps the loaded booking.
        j.txtDatumAuswahl->setText(QStringLiteral("04.03.2024"));
        QCOMPARE(j.EingabeKey(), 11);
        QCOMPARE(j.FlexGrid1->textMatrix(1, Tagesjournal::ColBemerkung), QStringLiteral("nicht gebucht"));
        // Another employee empties the frame.
        j.cbMitarbeiter->setCurrentIndex(j.cbMitarbeiter->findData(Fixture::Demo::Mechaniker2));
        QCOMPARE(j.EingabeKey(), 0);
        QVERIFY(j.cbTaetigkeit->isEnabled());
    }

    // Opening the journal again (from the menu or the list of open bookings) for
    // another day or another employee empties the entry: the booking loaded before
    // is not moved to a day the user never chose by the next save. Opened for the
    // day and employee it shows, the entry stays.
    void oeffnenMitAnderemTag_data()
    {
        QTest::addColumn<int>("ma");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("bleibt");   // the loaded booking stays in the entry
        QTest::newRow("anderer Tag") << MA << "06.03.2024" << false;
        QTest::newRow("anderer Mitarbeiter") << int(Fixture::Demo::Mechaniker2) << "05.03.2024" << false;
        QTest::newRow("derselbe Tag") << MA << "05.03.2024" << true;
    }
    void oeffnenMitAnderemTag()
    {
        QFETCH(int, ma);
        QFETCH(QString, tag);
        QFETCH(bool, bleibt);
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        klick(j.FlexGrid1, 4);
        QCOMPARE(j.EingabeKey(), 13);
        j.txtZeitBis->setText(QStringLiteral("11:30"));
        j.txtBemerkung->setEditText(QStringLiteral("Ende vergessen"));

        j.Init(ma, modCheckValues::TextToDatum(tag));
        QCOMPARE(j.txtDatumAuswahl->Text(), tag);
        QCOMPARE(j.GewaehlterMitarbeiter(), ma);
        if (bleibt) {
            QCOMPARE(j.EingabeKey(), 13);
            QCOMPARE(j.txtZeitBis->text(), QStringLiteral("11:30"));
            QCOMPARE(j.fraEingabe->title(), QStringLiteral("Eintrag bearbeiten"));
            return;
        }
        QCOMPARE(j.EingabeKey(), 0);
        QVERIFY(j.txtZeitBis->text().isEmpty());
        QCOMPARE(j.cbTaetigkeit->currentIndex(), -1);
        QVERIFY(j.cbTaetigkeit->isEnabled());
        QVERIFY(!j.cmdSave->isEnabled());
        QCOMPARE(j.fraEingabe->title(), QStringLiteral("neuen Eintrag hinzufügen"));
    }

    void platzhalterUndNeuerEintrag()
    {
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(Fixture::Demo::Mechaniker2, kTag);
        QCOMPARE(j.FlexGrid1->rows(), 2);
        klick(j.FlexGrid1, 1);
        QCOMPARE(j.EingabeKey(), 0);
        QCOMPARE(j.cbTaetigkeit->currentIndex(), 0);
        QVERIFY(!j.cbTaetigkeit->isEnabled());
        QCOMPARE(j.fraEingabe->title(), QStringLiteral("Eintrag bearbeiten"));
        QVERIFY(j.cmdSave->isEnabled());
        QTest::mouseClick(j.cmdNeu, Qt::LeftButton);
        QCOMPARE(j.cbTaetigkeit->currentIndex(), -1);
        QVERIFY(j.cbTaetigkeit->isEnabled());
        QVERIFY(!j.cmdSave->isEnabled());
        // A refused save keeps the input.
        j.cbTaetigkeit->setCurrentIndex(0);
        j.SaveAllowed(true);
        j.txtZeitVon->setText(QStringLiteral("08:00"));
        j.txtZeitBis->setText(QStringLiteral("9"));
        j.txtBemerkung->setEditText(QStringLiteral("nachgetragen"));
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QCOMPARE(meldungen, QStringList{QStringLiteral("Bitte geben Sie eine gültige Zeit im Feld 'Zeit bis' ein.")});
        QCOMPARE(j.txtZeitVon->text(), QStringLiteral("08:00"));
    }

    void stornoUeberDasFenster()
    {
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        QString gezeigt;
        frmStornoBegruendung::SetAnzeige([&](frmStornoBegruendung &dlg) {
            gezeigt = dlg.windowTitle();
            QVERIFY(dlg.txtBemerkung->findText(QStringLiteral("Falscher Auftrag gebucht")) >= 0);
            // A blank reason is refused; the dialog stays.
            dlg.txtBemerkung->setEditText(QStringLiteral("  "));
            dlg.cmdOK_Click();
            QCOMPARE(dlg.ModalResult, 2);
            dlg.txtBemerkung->setCurrentIndex(dlg.txtBemerkung->findText(QStringLiteral("Falscher Auftrag gebucht")));
            dlg.cmdOK_Click();
        });
        klick(j.FlexGrid1, 4);   // 09:30 Auftragsarbeit
        QCOMPARE(j.EingabeKey(), 13);
        QTest::mouseClick(j.cmdStorno, Qt::LeftButton);
        QCOMPARE(gezeigt, QStringLiteral("Bitte begründen Sie die Stornierung"));
        QCOMPARE(meldungen, QStringList{QStringLiteral("Bitte geben Sie eine Begründung für das Stornieren ein.")});
        QCOMPARE(j.FlexGrid1->textMatrix(4, Tagesjournal::ColBemerkung), QStringLiteral("storniert"));
        QCOMPARE(TT::Zeile(db(), QStringLiteral("QD_Arbeiten"), 13).value(QStringLiteral("StatusBemerkung")).toString(),
                 QStringLiteral("Falscher Auftrag gebucht"));
        QCOMPARE(j.EingabeKey(), 0);
    }

    // Another workstation, on a connection of its own, cancels the booking loaded
    // in the window and corrects the pause; the window's save or cancellation is
    // refused with its message, and the window then shows the day as stored.
    void anderswoStorniert_data()
    {
        QTest::addColumn<int>("zeile");       // grid row loaded into the input frame
        QTest::addColumn<bool>("schicht");    // the booking is an attendance
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("stornieren"); // the user cancels instead of saving
        QTest::addColumn<QString>("meldung");
        const QString inzwischen = QStringLiteral(
            " wurde inzwischen an einem anderen Arbeitsplatz storniert. Ihre Änderungen wurden nicht gespeichert; "
            "angezeigt wird jetzt der gespeicherte Stand.");
        QTest::newRow("Tätigkeit korrigieren")
            << 4 << false << 13 << false << QStringLiteral("Die Tätigkeit „Auftragsarbeit“ von 09:30 bis 11:00 Uhr") + inzwischen;
        QTest::newRow("Schicht korrigieren") << 8 << true << 2 << false << QStringLiteral("Die Schicht ab 13:00 Uhr") + inzwischen;
        QTest::newRow("Tätigkeit stornieren") << 4 << false << 13 << true
                                              << QStringLiteral("Dieser Eintrag wurde bereits storniert.");
    }
    void anderswoStorniert()
    {
        QFETCH(int, zeile);
        QFETCH(bool, schicht);
        QFETCH(int, key);
        QFETCH(bool, stornieren);
        QFETCH(QString, meldung);
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        FlexGrid *g = j.FlexGrid1;
        klick(g, zeile);
        QCOMPARE(j.EingabeKey(), key);
        QCOMPARE(g->textMatrix(3, Tagesjournal::ColBis), QStringLiteral("09:30"));

        // The other workstation.
        {
            std::unique_ptr<clsData> platz = fx->newConnection();
            clsData *hier = ObjData;
            ObjData = platz.get();
            QVector<Tagesjournal::Aktion> aktionen;
            QVERIFY(Tagesjournal::LadeAktionen(aktionen));
            QStringList dort;
            Tagesjournal::Storno st;
            st.SetAktionen(aktionen);
            st.SetMeldung([&](const QString &t) { dort << t; });
            st.SetBegruendung([](QString &grund) {
                grund = QStringLiteral("doppelt gebucht");
                return true;
            });
            const auto storno = st.Ausfuehren(key, schicht ? -1 : 6, MA, QStringLiteral("05.03.2024"),
                                              QStringLiteral("Hoffmann, Klaus"), Fixture::Demo::Werkstattmeister);
            Tagesjournal::Speichern sp;
            sp.SetAktionen(aktionen);
            sp.SetMeldung([&](const QString &t) { dort << t; });
            Tagesjournal::Eingabe e;
            e.MitarbeiterID = MA;
            e.DatumText = QStringLiteral("05.03.2024");
            e.Key = 12;
            e.AktionGewaehlt = true;
            for (const Tagesjournal::Aktion &a : aktionen)
                if (a.Bezeichnung == QLatin1String("Pause"))
                    e.AktionNr = a.Nr;
            e.AktionText = QStringLiteral("Pause");
            e.ZeitVon = QStringLiteral("09:00");
            e.ZeitBis = QStringLiteral("09:20");
            e.Bemerkung = QStringLiteral("Pause kürzer");
            e.BenutzerName = QStringLiteral("Hoffmann, Klaus");
            e.BenutzerID = Fixture::Demo::Werkstattmeister;
            const auto korrektur = sp.Ausfuehren(e);
            ObjData = hier;
            platz->CloseDriverConnection();
            QCOMPARE(storno, Tagesjournal::Storno::Ergebnis::Storniert);
            QCOMPARE(korrektur, Tagesjournal::Ergebnis::Gespeichert);
            QVERIFY2(dort.isEmpty(), qPrintable(dort.join('\n')));
        }
        const Recordset vorher = TT::Zeile(db(), schicht ? QStringLiteral("QD_Anwesenheiten") : QStringLiteral("QD_Arbeiten"), key);
        const int korrekturen = Zaehle(db(), QStringLiteral("select count(*) from QD_Anwesenheiten_Korrektur"))
            + Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten_Korrektur"));
        const int protokoll = Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll"));
        // The window still shows the booking as it was.
        QVERIFY(g->cellBackColor(zeile, Tagesjournal::ColAktion) != Tagesjournal::FarbeStorniert());

        if (stornieren) {
            storniere(j, QStringLiteral("falsch"));
        } else {
            j.txtZeitBis->setText(QStringLiteral("16:00"));
            j.txtBemerkung->setEditText(QStringLiteral("Buchung der Geht-Zeit vergessen"));
            QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        }
        QCOMPARE(meldungen, QStringList{meldung});

        // Nothing was written by the refused step.
        const Recordset nachher =
            TT::Zeile(db(), schicht ? QStringLiteral("QD_Anwesenheiten") : QStringLiteral("QD_Arbeiten"), key);
        for (const char *spalte : {"Von", "Bis", "Status", "StatusBemerkung", "StatusModUser"})
            QCOMPARE(nachher.value(QLatin1String(spalte)), vorher.value(QLatin1String(spalte)));
        QCOMPARE(nachher.value(QStringLiteral("StatusBemerkung")).toString(), QStringLiteral("doppelt gebucht"));
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Anwesenheiten_Korrektur"))
                     + Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten_Korrektur")),
                 korrekturen);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")), protokoll);

        // The day as stored: the booking's rows cancelled, the pause corrected, and
        // the input frame no longer holds the booking.
        const QList<int> zeilen = zeilenDerBuchung(g, key, schicht);
        QVERIFY(!zeilen.isEmpty());
        for (int r : zeilen) {
            QCOMPARE(g->cellBackColor(r, Tagesjournal::ColAktion), Tagesjournal::FarbeStorniert());
            QVERIFY(g->cellFontStrikeThrough(r, Tagesjournal::ColAktion));
        }
        QCOMPARE(g->textMatrix(3, Tagesjournal::ColBis), QStringLiteral("09:20"));
        QCOMPARE(j.EingabeKey(), 0);
        QVERIFY(j.txtZeitVon->text().isEmpty());
        QVERIFY(!j.cmdSave->isEnabled());
        QCOMPARE(j.fraEingabe->title(), QStringLiteral("neuen Eintrag hinzufügen"));
    }

    // Another workstation cancels the booking while this one's reason dialog is
    // open: the cancellation is refused once with its message, the other's
    // correction record (who cancelled and why), the account and its log stay, and
    // the window shows the day as stored.
    void anderswoStorniertBeimBegruenden_data()
    {
        QTest::addColumn<int>("zeile");       // grid row loaded into the input frame
        QTest::addColumn<bool>("schicht");    // the booking is an attendance
        QTest::addColumn<int>("key");
        QTest::newRow("Tätigkeit") << 4 << false << 13;
        QTest::newRow("Schicht") << 8 << true << 2;
    }
    void anderswoStorniertBeimBegruenden()
    {
        QFETCH(int, zeile);
        QFETCH(bool, schicht);
        QFETCH(int, key);
        const QString tabelle = schicht ? QStringLiteral("QD_Anwesenheiten") : QStringLiteral("QD_Arbeiten");
        const auto konto = [this] {
            Recordset rs;
            db().GetQueryRecordset(
                QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=%1").arg(MA), rs);
            return rs.eof() ? QVariant() : rs.value(0);
        };
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        FlexGrid *g = j.FlexGrid1;
        klick(g, zeile);
        QCOMPARE(j.EingabeKey(), key);

        Recordset dort;
        QVariant kontoDort;
        int protokollDort = -1;
        frmStornoBegruendung::SetAnzeige([&](frmStornoBegruendung &dlg) {
            // The other workstation, on a connection of its own, meanwhile.
            std::unique_ptr<clsData> platz = fx->newConnection();
            clsData *hier = ObjData;
            ObjData = platz.get();
            QVector<Tagesjournal::Aktion> aktionen;
            Tagesjournal::LadeAktionen(aktionen);
            Tagesjournal::Storno st;
            st.SetAktionen(aktionen);
            st.SetBegruendung([](QString &grund) {
                grund = QStringLiteral("doppelt gebucht");
                return true;
            });
            clock.now = clock.now.addSecs(60);
            const auto r = st.Ausfuehren(key, schicht ? -1 : 6, MA, QStringLiteral("05.03.2024"),
                                         QStringLiteral("Hoffmann, Klaus"), Fixture::Demo::Werkstattmeister);
            ObjData = hier;
            platz->CloseDriverConnection();
            clock.now = clock.now.addSecs(60);
            if (r == Tagesjournal::Storno::Ergebnis::Storniert) {
                dort = TT::Zeile(db(), tabelle, key);
                kontoDort = konto();
                protokollDort = Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll"));
            }
            dlg.txtBemerkung->setEditText(QStringLiteral("falsch"));
            dlg.cmdOK_Click();
        });
        QTest::mouseClick(j.cmdStorno, Qt::LeftButton);
        QVERIFY2(!dort.eof(), "the other workstation did not cancel");
        QCOMPARE(meldungen, QStringList{QStringLiteral("Dieser Eintrag wurde bereits storniert.")});

        // Nothing written by the refused cancellation.
        const Recordset nachher = TT::Zeile(db(), tabelle, key);
        for (const char *spalte : {"Status", "StatusModUser", "StatusModDatum", "StatusBemerkung"})
            QCOMPARE(nachher.value(QLatin1String(spalte)), dort.value(QLatin1String(spalte)));
        QCOMPARE(nachher.value(QStringLiteral("StatusBemerkung")).toString(), QStringLiteral("doppelt gebucht"));
        QCOMPARE(konto(), kontoDort);
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")), protokollDort);

        // The day as stored: the booking cancelled, the input frame empty.
        const QList<int> zeilen = zeilenDerBuchung(g, key, schicht);
        QVERIFY(!zeilen.isEmpty());
        for (int r : zeilen)
            QCOMPARE(g->cellBackColor(r, Tagesjournal::ColAktion), Tagesjournal::FarbeStorniert());
        QCOMPARE(j.EingabeKey(), 0);
        QCOMPARE(j.fraEingabe->title(), QStringLiteral("neuen Eintrag hinzufügen"));
    }

    // A save refused by a check of the day. When another workstation, on a
    // connection of its own, booked or corrected a shift or work after the day was
    // loaded, the refusal speaks of a booking the grid did not show: the window then
    // shows the day as stored. A refusal because of what the grid already showed is
    // about the input. Either way the message is shown once, nothing is written, and
    // the input frame keeps what was typed, so that the user can correct it.
    void tagAnderswoGeaendert_data()
    {
        QTest::addColumn<QString>("anderswo");  // what the other workstation saves, "" nothing
        QTest::addColumn<int>("zeile");         // grid row loaded for a correction, 0 a new entry
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("spalte");        // a cell of the other workstation's booking ...
        QTest::addColumn<QString>("gebucht");   // ... and its text, in the grid afterwards
        const QString schicht = QStringLiteral("Kommt und Geht");
        const QString leerlauf = QStringLiteral("Leerlauf");
        const QString offen = QStringLiteral("Diese Schicht kann nicht gespeichert, da noch offene Schichten existieren.");
        const QString ueberSchicht = QStringLiteral(
            "Diese Schicht kann nicht gespeichert, da sich die Zeit mit einer anderen Schichtzeit überschneidet.");
        const QString ueberArbeit = QStringLiteral(
            "Diese Tätigkeit kann nicht gespeichert werden, da sich die Zeit mit einer anderen Tätigkeit überschneidet.");
        const QString ausserhalb = QStringLiteral(
            "Diese Tätigkeit kann nicht gespeichert werden, da Sie außerhalb der Schichtzeit des Mitarbeiters liegt.");
        using namespace Tagesjournal;
        QTest::newRow("offene Schicht anderswo") << "offene Schicht" << 0 << schicht << "11:00" << "12:00" << offen
                                                 << int(ColVon) << "14:00";
        QTest::newRow("Schicht anderswo") << "Schicht" << 0 << schicht << "12:00" << "15:00" << ueberSchicht
                                          << int(ColVon) << "11:00";
        QTest::newRow("Korrektur gegen Schicht anderswo") << "Schicht" << 1 << schicht << "07:00" << "12:00"
                                                          << ueberSchicht << int(ColVon) << "11:00";
        QTest::newRow("Tätigkeit anderswo") << "Tätigkeit" << 0 << leerlauf << "08:45" << "09:15" << ueberArbeit
                                            << int(ColVon) << "08:30";
        QTest::newRow("Schicht anderswo gekürzt") << "Schicht gekürzt" << 0 << leerlauf << "09:00" << "09:30"
                                                  << ausserhalb << int(ColBis) << "08:30";
        QTest::newRow("Schicht im Raster") << "" << 0 << schicht << "09:00" << "12:00" << ueberSchicht << -1 << "";
        QTest::newRow("Tätigkeit im Raster") << "" << 0 << leerlauf << "07:30" << "08:30" << ueberArbeit << -1 << "";
    }
    void tagAnderswoGeaendert()
    {
        QFETCH(QString, anderswo);
        QFETCH(int, zeile);
        QFETCH(QString, aktion);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, meldung);
        QFETCH(int, spalte);
        QFETCH(QString, gebucht);
        using namespace Tagesjournal;
        constexpr int MA2 = Fixture::Demo::Mechaniker2;
        // The day as loaded: one shift 07:00 to 10:00 with an idle time 07:00 to 08:00.
        QVERIFY(Anwesenheit(db(), 100, MA2, At(7, 0), At(10, 0, 59), 3.0, 0, kTag, 3.0));
        QVERIFY(Arbeit(db(), 101, MA2, At(7, 0), At(8, 0), QStringLiteral("Leerlauf"), 0, 1.0));
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA2, kTag);
        FlexGrid *g = j.FlexGrid1;
        QCOMPARE(g->rows(), 4);
        const int aktionIndex = j.cbTaetigkeit->findText(aktion);
        QVERIFY(aktionIndex >= 0);

        // The user's entry.
        if (zeile > 0) {
            klick(g, zeile);
            QCOMPARE(j.EingabeKey(), 100);
            j.txtZeitVon->clear();
            j.txtZeitBis->clear();
        } else {
            QTest::mouseClick(j.cmdNeu, Qt::LeftButton);
            j.cbTaetigkeit->setCurrentIndex(aktionIndex);
            emit j.cbTaetigkeit->activated(aktionIndex);
        }
        QCOMPARE(j.cbTaetigkeit->currentText(), aktion);
        QTest::keyClicks(j.txtZeitVon, von);
        QTest::keyClicks(j.txtZeitBis, bis);
        j.txtBemerkung->setEditText(QStringLiteral("nachgetragen"));
        const int key = j.EingabeKey();
        const QString titel = j.fraEingabe->title();

        // The other workstation, meanwhile.
        const QString schicht = QStringLiteral("Kommt und Geht");
        const QString grund = QStringLiteral("am anderen Platz nachgetragen");
        if (anderswo == QStringLiteral("offene Schicht"))
            anderswoKorrigieren(MA2, 0, schicht, QStringLiteral("14:00"), QString(), QString(), grund);
        else if (anderswo == QStringLiteral("Schicht"))
            anderswoKorrigieren(MA2, 0, schicht, QStringLiteral("11:00"), QStringLiteral("13:00"), QString(), grund);
        else if (anderswo == QStringLiteral("Schicht gekürzt"))
            anderswoKorrigieren(MA2, 100, schicht, QStringLiteral("07:00"), QStringLiteral("08:30"), QString(), grund);
        else if (anderswo == QStringLiteral("Tätigkeit"))
            anderswoKorrigieren(MA2, 0, QStringLiteral("Leerlauf"), QStringLiteral("08:30"), QStringLiteral("09:00"),
                                QString(), grund);
        else
            QVERIFY2(anderswo.isEmpty(), qPrintable(anderswo));
        if (QTest::currentTestFailed())
            return;
        const auto anzahl = [this] {
            return Zaehle(db(), QStringLiteral("select count(*) from QD_Anwesenheiten"))
                + Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten"))
                + Zaehle(db(), QStringLiteral("select count(*) from QD_Anwesenheiten_Korrektur"))
                + Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten_Korrektur"))
                + Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll"));
        };
        const int vorher = anzahl();
        const QVariant bisVorher = TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 100).value(QStringLiteral("Bis"));
        const auto zeigt = [g](int s, const QString &text) {
            for (int r = 1; r < g->rows(); ++r)
                if (g->textMatrix(r, s) == text)
                    return true;
            return false;
        };
        if (spalte >= 0)
            QVERIFY(!zeigt(spalte, gebucht));

        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QCOMPARE(meldungen, QStringList{meldung});
        // Nothing written.
        QCOMPARE(anzahl(), vorher);
        QCOMPARE(TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), 100).value(QStringLiteral("Bis")), bisVorher);
        // The other workstation's booking is in the grid now.
        if (spalte >= 0)
            QVERIFY2(zeigt(spalte, gebucht), qPrintable(gebucht));
        else
            QCOMPARE(g->rows(), 4);
        // The input as typed.
        QCOMPARE(j.EingabeKey(), key);
        QCOMPARE(j.fraEingabe->title(), titel);
        QCOMPARE(j.cbTaetigkeit->currentText(), aktion);
        QCOMPARE(j.txtZeitVon->text(), von);
        QCOMPARE(j.txtZeitBis->text(), bis);
        QCOMPARE(j.txtBemerkung->currentText(), QStringLiteral("nachgetragen"));
        QVERIFY(j.cmdSave->isEnabled());
    }

    // A new entry whose save failed (a write of the save refused, as on a full disk)
    // stays in the input frame as typed, still a new entry; once the obstacle is gone,
    // "Speichern" again saves it once, with no message, and empties the frame.
    void neuerEintragNachFehlschlag_data()
    {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("tabelle");
        QTest::newRow("Schicht") << "Kommt und Geht" << "11:00" << "12:00" << "QD_Anwesenheiten";
        QTest::newRow("Tätigkeit") << "Leerlauf" << "08:00" << "09:00" << "QD_Arbeiten";
    }
    void neuerEintragNachFehlschlag()
    {
        QFETCH(QString, aktion);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, tabelle);
        constexpr int MA2 = Fixture::Demo::Mechaniker2;
        QVERIFY(Anwesenheit(db(), 100, MA2, At(7, 0), At(10, 0, 59), 3.0, 0, kTag, 3.0));
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA2, kTag);
        FlexGrid *g = j.FlexGrid1;
        const int zeilenVorher = g->rows();
        QTest::mouseClick(j.cmdNeu, Qt::LeftButton);
        const int aktionIndex = j.cbTaetigkeit->findText(aktion);
        QVERIFY(aktionIndex >= 0);
        j.cbTaetigkeit->setCurrentIndex(aktionIndex);
        emit j.cbTaetigkeit->activated(aktionIndex);
        QTest::keyClicks(j.txtZeitVon, von);
        QTest::keyClicks(j.txtZeitBis, bis);
        j.txtBemerkung->setEditText(QStringLiteral("nachgetragen"));
        const QString zaehlen = QStringLiteral("select count(*) from %1 where MitarbeiterID=%2").arg(tabelle).arg(MA2);
        const int vorher = Zaehle(db(), zaehlen);

        QVERIFY(db().Execute(QStringLiteral("create trigger hindernis before insert on FlexzeitProtokoll "
                                            "begin select raise(abort, 'voll'); end")));
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QCOMPARE(fx->messages().size(), 1);
        fx->clearMessages();
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        QCOMPARE(Zaehle(db(), zaehlen), vorher);
        // The entry as typed, still a new one.
        QCOMPARE(j.EingabeKey(), 0);
        QCOMPARE(j.fraEingabe->title(), QStringLiteral("neuen Eintrag hinzufügen"));
        QCOMPARE(j.cbTaetigkeit->currentText(), aktion);
        QCOMPARE(j.txtZeitVon->text(), von);
        QCOMPARE(j.txtZeitBis->text(), bis);
        QCOMPARE(j.txtBemerkung->currentText(), QStringLiteral("nachgetragen"));
        QVERIFY(j.cmdSave->isEnabled());

        // Space again: the same entry saves, once.
        QVERIFY(db().Execute(QStringLiteral("drop trigger hindernis")));
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        QCOMPARE(Zaehle(db(), zaehlen), vorher + 1);
        QVERIFY(g->rows() > zeilenVorher);
        bool gezeigt = false;
        for (int r = 1; r < g->rows(); ++r)
            gezeigt = gezeigt || g->textMatrix(r, Tagesjournal::ColVon) == von;
        QVERIFY(gezeigt);
        QCOMPARE(j.EingabeKey(), 0);
        QCOMPARE(j.txtZeitVon->text(), QString());
        QVERIFY(!j.cmdSave->isEnabled());
    }

    // The dealer system stops a work booking's save after the booking is written
    // (no flex-time move follows). The entry then stays on that booking as written,
    // the grid shows it, and the next save compares with what was written: it goes
    // through when nobody else changed the booking since, and is refused when another
    // workstation did, naming the booking as written here.
    void vetoNachDemSchreiben_data()
    {
        QTest::addColumn<int>("zeile");          // grid row loaded, 0 a new idle time
        QTest::addColumn<QString>("von");        // typed before the vetoed save ("" kept)
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("vonDanach");  // typed before the next save
        QTest::addColumn<QString>("bisDort");    // the end another workstation saves meanwhile, "" none
        QTest::addColumn<QString>("meldung");    // "" when the next save goes through
        const auto geaendert = [](const QString &was, const QString &vergleich) {
            return was
                + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen wurden "
                                 "nicht gespeichert; angezeigt wird jetzt der gespeicherte Stand. ")
                + vergleich
                + QStringLiteral(" Die Eingabe enthält weiter Ihre Änderungen (Zeit von), alle anderen Felder zeigen "
                                 "die gespeicherten Werte. Wenn Sie erneut speichern, werden Ihre Änderungen auf die "
                                 "gespeicherte Buchung geschrieben.");
        };
        QTest::newRow("Korrektur") << 4 << "" << "11:15" << "09:40" << "" << "";
        QTest::newRow("Korrektur, dann anderswo geändert")
            << 4 << "" << "11:15" << "09:40" << "11:20"
            << geaendert(QStringLiteral("Die Tätigkeit „Auftragsarbeit“ von 09:30 bis 11:15 Uhr"),
                         QStringLiteral("Angezeigt war: Zeit bis 11:15; gespeichert ist jetzt: Zeit bis 11:20."));
        QTest::newRow("neuer Eintrag") << 0 << "13:10" << "13:40" << "13:15" << "" << "";
        QTest::newRow("neuer Eintrag, dann anderswo geändert")
            << 0 << "13:10" << "13:40" << "13:15" << "13:50"
            << geaendert(QStringLiteral("Die Tätigkeit „Leerlauf“ von 13:10 bis 13:40 Uhr"),
                         QStringLiteral("Angezeigt war: Zeit bis 13:40; gespeichert ist jetzt: Zeit bis 13:50."));
    }
    void vetoNachDemSchreiben()
    {
        QFETCH(int, zeile);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, vonDanach);
        QFETCH(QString, bisDort);
        QFETCH(QString, meldung);
        VetoDMS dms;
        dms.neinAuf = QStringLiteral("TagesJournal_TaetigkeitBegin_AfterSave");
        ObjDMS = &dms;
        frmTagesJournal j;
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        j.Init(MA, kTag);
        FlexGrid *g = j.FlexGrid1;
        eintragLaden(j, zeile);
        const QString aktion = j.cbTaetigkeit->currentText();
        const QString auftrag = j.txtZusatz1->text();
        if (!von.isEmpty())
            j.txtZeitVon->setText(von);
        if (!bis.isEmpty())
            j.txtZeitBis->setText(bis);
        const QString vonGeschrieben = j.txtZeitVon->text();
        const QString grund = QStringLiteral("am Platz A korrigiert");
        j.txtBemerkung->setEditText(grund);
        const auto protokoll = [this] { return Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")); };
        const int protokollVorher = protokoll();
        const auto zeiten = [this](int key) {
            const Recordset b = TT::Zeile(db(), QStringLiteral("QD_Arbeiten"), key);
            return QStringList{Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Von")))),
                               Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Bis"))))};
        };

        // Written, then vetoed: no message, no flex-time move.
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        const int key = j.EingabeKey();
        QVERIFY(key > 0);
        if (zeile > 0)
            QCOMPARE(key, g->textMatrix(zeile, Tagesjournal::ColLfdNr).toInt());
        QCOMPARE(zeiten(key), (QStringList{vonGeschrieben, bis}));
        QCOMPARE(protokoll(), protokollVorher);
        const int buchungen = Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten"));
        // The entry stays on the booking as written, the grid shows it so.
        QCOMPARE((QStringList{j.txtZeitVon->text(), j.txtZeitBis->text()}), (QStringList{vonGeschrieben, bis}));
        QCOMPARE(j.txtBemerkung->currentText(), grund);
        const QList<int> zeilen = zeilenDerBuchung(g, key, false);
        QCOMPARE(zeilen.size(), 1);
        QCOMPARE((QStringList{g->textMatrix(zeilen.first(), Tagesjournal::ColVon),
                              g->textMatrix(zeilen.first(), Tagesjournal::ColBis)}),
                 (QStringList{vonGeschrieben, bis}));

        // The dealer system lets the next save through.
        dms.neinAuf.clear();
        if (!bisDort.isEmpty())
            anderswoKorrigieren(MA, key, aktion, vonGeschrieben, bisDort, auftrag, QStringLiteral("Platz B"));
        j.txtZeitVon->setText(vonDanach);
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        if (!meldung.isEmpty()) {
            QCOMPARE(meldungen, QStringList{meldung});
            meldungen.clear();
            QCOMPARE(zeiten(key), (QStringList{vonGeschrieben, bisDort}));
            QCOMPARE(j.EingabeKey(), key);
            QCOMPARE((QStringList{j.txtZeitVon->text(), j.txtZeitBis->text()}), (QStringList{vonDanach, bisDort}));
            // Saved again on purpose: the start typed here on top of the other's end.
            QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        }
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        QCOMPARE(j.EingabeKey(), 0);
        QCOMPARE(zeiten(key), (QStringList{vonDanach, bisDort.isEmpty() ? bis : bisDort}));
        QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten")), buchungen);
        QVERIFY(protokoll() > protokollVorher);
    }

    // Another workstation corrects a booking after this window showed the day. A
    // save or a cancellation of that booking here is refused with the message,
    // writes nothing (no booking, correction record, log row or balance) and shows
    // the day as stored; a refused save keeps the entry as typed, and saving it
    // again, now against the booking as shown, is a deliberate save that goes
    // through. A change of another booking, of another employee's day, or a new
    // entry is not refused.
    void buchungAnderswoGeaendert_data()
    {
        QTest::addColumn<int>("maDort");         // the other workstation's correction ...
        QTest::addColumn<int>("keyDort");
        QTest::addColumn<QString>("aktionDort");
        QTest::addColumn<QString>("vonDort");
        QTest::addColumn<QString>("bisDort");
        QTest::addColumn<QString>("auftragDort");
        QTest::addColumn<bool>("vorDemKlick");   // ... saved before the row was clicked here
        QTest::addColumn<int>("zeile");          // grid row loaded here, 0 a new entry
        QTest::addColumn<bool>("stornieren");    // cancel it, else save what is typed:
        QTest::addColumn<QString>("von");        // "" keeps the loaded time
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("meldung");    // "" when it goes through
        QTest::addColumn<int>("spalte");         // a cell of the other's correction ...
        QTest::addColumn<QString>("gezeigt");    // ... shown after the refusal
        const QString auftrag = QStringLiteral("Auftragsarbeit");
        const QString schicht = QStringLiteral("Kommt und Geht");
        const QString geaendert = QStringLiteral(
            " wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen wurden nicht gespeichert; "
            "angezeigt wird jetzt der gespeicherte Stand. ");
        const auto eigene = [](const QString &felder) {
            return QStringLiteral(" Die Eingabe enthält weiter Ihre Änderungen (") + felder
                + QStringLiteral("), alle anderen Felder zeigen die gespeicherten Werte. Wenn Sie erneut speichern, "
                                 "werden Ihre Änderungen auf die gespeicherte Buchung geschrieben.");
        };
        const QString nichtStorniert = QStringLiteral(
            " wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts storniert; angezeigt wird "
            "jetzt der gespeicherte Stand. Bitte prüfen Sie die Buchung und stornieren Sie sie erneut, wenn sie "
            "trotzdem entfallen soll.");
        const QString bis11 = QStringLiteral("Angezeigt war: Zeit bis 11:00; gespeichert ist jetzt: Zeit bis 11:15.");
        const QString tätigkeit13 = QStringLiteral("Die Tätigkeit „Auftragsarbeit“ von 09:30 bis 11:00 Uhr");
        using namespace Tagesjournal;
        constexpr int MA2 = Fixture::Demo::Mechaniker2;
        QTest::newRow("Ende der Tätigkeit") << MA << 13 << auftrag << "09:30" << "11:15" << "123456" << false << 4
                                            << false << "" << "11:30"
                                            << tätigkeit13 + geaendert + bis11 + eigene(QStringLiteral("Zeit bis"))
                                            << int(ColBis) << "11:15";
        QTest::newRow("Tätigkeit vor dem Klick")
            << MA << 13 << auftrag << "09:30" << "11:15" << "123456" << true << 4 << false << "" << "11:30"
            << tätigkeit13 + geaendert + bis11 + eigene(QStringLiteral("Zeit bis")) << int(ColBis) << "11:15";
        QTest::newRow("Auftrag der Tätigkeit")
            << MA << 11 << auftrag << "07:00" << "09:00" << "654321" << false << 2 << false << "07:15" << ""
            << QStringLiteral("Die Tätigkeit „Auftragsarbeit“ von 07:00 bis 09:00 Uhr") + geaendert
                   + QStringLiteral("Angezeigt war: Auftragsnummer „123456“; gespeichert ist jetzt: Auftragsnummer "
                                    "„654321“.")
                   + eigene(QStringLiteral("Zeit von"))
            << int(ColZusatzbemerkung) << "654321";
        QTest::newRow("Ende der Schicht")
            << MA << 2 << schicht << "13:00" << "16:30" << "" << false << 7 << false << "12:50" << ""
            << QStringLiteral("Die Schicht ab 13:00 Uhr") + geaendert
                   + QStringLiteral("Angezeigt war: Zeit bis leer; gespeichert ist jetzt: Zeit bis 16:30.")
                   + eigene(QStringLiteral("Zeit von"))
            << int(ColBis) << "16:30";
        QTest::newRow("Schicht vor dem Klick")
            << MA << 2 << schicht << "13:00" << "16:30" << "" << true << 7 << false << "12:50" << ""
            << QStringLiteral("Die Schicht ab 13:00 Uhr") + geaendert
                   + QStringLiteral("Angezeigt war: Zeit bis leer; gespeichert ist jetzt: Zeit bis 16:30.")
                   + eigene(QStringLiteral("Zeit von"))
            << int(ColBis) << "16:30";
        QTest::newRow("Tätigkeit stornieren") << MA << 13 << auftrag << "09:30" << "11:15" << "123456" << false << 4
                                              << true << "" << "" << tätigkeit13 + nichtStorniert << int(ColBis) << "11:15";
        QTest::newRow("Schicht stornieren") << MA << 2 << schicht << "13:10" << "" << "" << false << 8 << true << "" << ""
                                            << QStringLiteral("Die Schicht ab 13:00 Uhr") + nichtStorniert
                                            << int(ColVon) << "13:10";
        QTest::newRow("andere Tätigkeit") << MA << 11 << auftrag << "07:00" << "09:00" << "654321" << false << 4
                                          << false << "" << "11:30" << "" << -1 << "";
        QTest::newRow("anderer Mitarbeiter") << MA2 << 201 << QStringLiteral("Leerlauf") << "08:00" << "09:30" << ""
                                             << false << 4 << false << "" << "11:30" << "" << -1 << "";
        QTest::newRow("neuer Eintrag") << MA << 13 << auftrag << "09:30" << "11:15" << "123456" << false << 0
                                       << false << "13:10" << "13:40" << "" << -1 << "";
        QTest::newRow("andere Tätigkeit stornieren") << MA << 11 << auftrag << "07:00" << "09:00" << "654321"
                                                     << false << 4 << true << "" << "" << "" << -1 << "";
    }
    void buchungAnderswoGeaendert()
    {
        QFETCH(int, maDort);
        QFETCH(int, keyDort);
        QFETCH(QString, aktionDort);
        QFETCH(QString, vonDort);
        QFETCH(QString, bisDort);
        QFETCH(QString, auftragDort);
        QFETCH(bool, vorDemKlick);
        QFETCH(int, zeile);
        QFETCH(bool, stornieren);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, meldung);
        QFETCH(int, spalte);
        QFETCH(QString, gezeigt);
        using namespace Tagesjournal;
        constexpr int MA2 = Fixture::Demo::Mechaniker2;
        QVERIFY(Anwesenheit(db(), 200, MA2, At(7, 0), At(16, 0, 59), 9.0, 0, kTag, 9.0));
        QVERIFY(Arbeit(db(), 201, MA2, At(8, 0), At(9, 0), QStringLiteral("Leerlauf"), 0, 1.0));
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        FlexGrid *g = j.FlexGrid1;
        const QString grund = QStringLiteral("am Platz A korrigiert");
        const auto anderswo = [&] {
            anderswoKorrigieren(maDort, keyDort, aktionDort, vonDort, bisDort, auftragDort,
                                QStringLiteral("Pause länger B"));
        };
        if (vorDemKlick)
            anderswo();

        // The entry here: a booking loaded from the grid and changed, or a new work.
        eintragLaden(j, zeile);
        const int key = j.EingabeKey();
        const bool schichtHier = j.cbTaetigkeit->currentText() == QLatin1String("Kommt und Geht");
        if (!von.isEmpty())
            j.txtZeitVon->setText(von);
        if (!bis.isEmpty())
            j.txtZeitBis->setText(bis);
        j.txtBemerkung->setEditText(grund);
        const QString vonHier = j.txtZeitVon->text();
        QString bisHier = j.txtZeitBis->text();

        if (!vorDemKlick)
            anderswo();
        const QStringList dort = buchungsdaten();
        // Whether the grid shows the other workstation's correction, as the message
        // comes and afterwards.
        const auto zeigt = [&] {
            for (int r = 1; spalte >= 0 && r < g->rows(); ++r)
                if (g->textMatrix(r, spalte) == gezeigt)
                    return true;
            return false;
        };
        bool zeigtBeiDerMeldung = false;
        modMeldungen::SetMsgBoxHandler([&](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
            MeldungOhneSperre(text);
            meldungen << text;
            zeigtBeiDerMeldung = zeigt();
            return int(QMessageBox::Ok);
        });

        speichernOderStornieren(j, stornieren);
        const QString tabelle = schichtHier ? QStringLiteral("QD_Anwesenheiten") : QStringLiteral("QD_Arbeiten");
        const auto gespeichertWieEingegeben = [&](int lfd) {
            const Recordset b = TT::Zeile(db(), tabelle, lfd);
            QCOMPARE(Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Von")))), vonHier);
            QCOMPARE(Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Bis")))), bisHier);
        };
        if (meldung.isEmpty()) {
            // Not refused.
            QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
            QVERIFY(buchungsdaten() != dort);
            if (stornieren)
                QCOMPARE(TT::Zeile(db(), tabelle, key).value(QStringLiteral("Status")).toInt(), 9);
            else if (key > 0)
                gespeichertWieEingegeben(key);
            else
                QCOMPARE(Zaehle(db(), QStringLiteral("select count(*) from QD_Arbeiten where MitarbeiterID=%1 and "
                                                     "Taetigkeit='Leerlauf'")
                                          .arg(MA)),
                         2);
            QCOMPARE(j.EingabeKey(), 0);
            return;
        }

        QCOMPARE(meldungen, QStringList{meldung});
        meldungen.clear();
        // Nothing written: the other workstation's correction and its reason stand.
        QCOMPARE(buchungsdaten(), dort);
        // The day as stored, already while the message is read.
        QVERIFY2(zeigtBeiDerMeldung, qPrintable(gezeigt));
        QVERIFY(zeigt());
        if (stornieren) {
            QCOMPARE(j.EingabeKey(), 0);
            QCOMPARE(j.fraEingabe->title(), QStringLiteral("neuen Eintrag hinzufügen"));
            return;
        }
        // The entry keeps what was typed; an end left as loaded shows the stored one ...
        QCOMPARE(j.EingabeKey(), key);
        QCOMPARE(j.txtZeitVon->text(), vonHier);
        if (bis.isEmpty() && spalte == ColBis)
            bisHier = gezeigt;
        QCOMPARE(j.txtZeitBis->text(), bisHier);
        QCOMPARE(j.txtBemerkung->currentText(), grund);
        QVERIFY(j.cmdSave->isEnabled());
        // ... saved again on purpose: it now goes through, with its own reason.
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        gespeichertWieEingegeben(key);
        const QString korrektur = schichtHier ? QStringLiteral("QD_Anwesenheiten_Korrektur")
                                              : QStringLiteral("QD_Arbeiten_Korrektur");
        QCOMPARE(Inhalt(db(), QStringLiteral("select Bemerkung from %1 where KorrLfdNr=%2").arg(korrektur).arg(key)),
                 QStringList{grund});
        QCOMPARE(j.EingabeKey(), 0);
    }

    // The journal's day is one of the entry's fields. A booking loaded here that
    // another workstation moved to another day meanwhile: the refusal names the day it
    // is stored on now, writes nothing, and the journal moves to that day with the
    // entry still loaded (what was typed here kept, the stored values elsewhere), so
    // that saving again writes the change here on that day and never moves the
    // booking back. A day chosen here after the load is the user's own change: it
    // stays, while what the other workstation changed in the other fields is shown and
    // kept; the message then says that the journal shows the day chosen here and names
    // the day the booking is stored on.
    void anderenTagGewaehlt_data()
    {
        QTest::addColumn<int>("zeile");              // grid row loaded here on 05.03.
        QTest::addColumn<QStringList>("hier");       // typed here: day, start, end ("" untouched)
        QTest::addColumn<QStringList>("dort");       // the other's save: day, start, end
        QTest::addColumn<QString>("journal");        // what the message says the journal shows
        QTest::addColumn<QString>("vergleich");      // shown and stored in the message
        QTest::addColumn<QString>("eigene");         // the fields typed here, as the message names them
        QTest::addColumn<QStringList>("danach");     // the journal after the refusal: day, start, end
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<QStringList>("protokoll");  // the days the second save logs in the flex-time account
        QTest::addColumn<QStringList>("bleibtDort"); // user columns that keep the other workstation's name
        using L = QStringList;
        const auto v = [](const QString &war, const QString &ist) {
            return QStringLiteral("Angezeigt war: ") + war + QStringLiteral("; gespeichert ist jetzt: ") + ist
                + QLatin1Char('.');
        };
        const QString gespeichert = QStringLiteral("angezeigt wird jetzt der gespeicherte Stand.");
        const auto eigenerTag = [](const QString &tag, const QString &gespeichertAm) {
            return QStringLiteral("das Tagesjournal zeigt weiter den von Ihnen gewählten Tag (") + tag
                + QStringLiteral("), gespeichert ist die Buchung am ") + gespeichertAm + QLatin1Char('.');
        };
        QTest::newRow("Tätigkeit dort verschoben")
            << 4 << L{"", "09:40", ""} << L{"04.03.2024", "09:30", "10:45"} << gespeichert
            << v("am 05.03.2024, Zeit bis 11:00", "am 04.03.2024, Zeit bis 10:45") << "Zeit von"
            << L{"04.03.2024", "09:40", "10:45"} << "txtZeitVon" << L{"04.03.2024"} << L{"BisModUser"};
        QTest::newRow("Schicht dort verschoben")
            << 8 << L{"", "", "15:00"} << L{"04.03.2024", "13:00", ""} << gespeichert
            << v("am 05.03.2024", "am 04.03.2024") << "Zeit bis" << L{"04.03.2024", "13:00", "15:00"} << "txtZeitBis"
            << L{"04.03.2024"} << L{"VonModUser"};
        QTest::newRow("Tag hier, Ende dort")
            << 4 << L{"06.03.2024", "", ""} << L{"05.03.2024", "09:30", "11:15"}
            << eigenerTag("06.03.2024", "05.03.2024") << v("Zeit bis 11:00", "Zeit bis 11:15") << "Datum"
            << L{"06.03.2024", "09:30", "11:15"} << "txtDatum" << L{"05.03.2024", "06.03.2024"} << L{};
        QTest::newRow("Tag hier, dort verschoben")
            << 4 << L{"06.03.2024", "", "10:30"} << L{"04.03.2024", "09:30", "11:00"}
            << eigenerTag("06.03.2024", "04.03.2024") << v("am 05.03.2024", "am 04.03.2024") << "Datum, Zeit bis"
            << L{"06.03.2024", "09:30", "10:30"} << "txtDatum" << L{"04.03.2024", "06.03.2024"} << L{};
        QTest::newRow("Schicht: Tag hier, dort verschoben")
            << 8 << L{"06.03.2024", "", "15:00"} << L{"04.03.2024", "13:00", ""}
            << eigenerTag("06.03.2024", "04.03.2024") << v("am 05.03.2024", "am 04.03.2024") << "Datum, Zeit bis"
            << L{"06.03.2024", "13:00", "15:00"} << "txtDatum" << L{"04.03.2024", "06.03.2024"} << L{};
        QTest::newRow("Tag hier, dort auf diesen Tag verschoben")
            << 4 << L{"06.03.2024", "", "10:30"} << L{"06.03.2024", "09:30", "11:00"} << gespeichert
            << v("am 05.03.2024", "am 06.03.2024") << "Datum, Zeit bis" << L{"06.03.2024", "09:30", "10:30"}
            << "txtDatum" << L{"06.03.2024"} << L{"VonModUser"};
    }
    void anderenTagGewaehlt()
    {
        QFETCH(int, zeile);
        QFETCH(QStringList, hier);
        QFETCH(QStringList, dort);
        QFETCH(QString, journal);
        QFETCH(QString, vergleich);
        QFETCH(QString, eigene);
        QFETCH(QStringList, danach);
        QFETCH(QString, fokus);
        QFETCH(QStringList, protokoll);
        QFETCH(QStringList, bleibtDort);
        // The day before holds a shift that takes the moved work.
        const QDate montag(2024, 3, 4);
        QVERIFY(Anwesenheit(db(), 3, MA, At(7, 0, 0, montag), At(12, 0, 59, montag), 5.0, 0, montag, 5.0));
        frmTagesJournal j;
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        j.Init(MA, kTag);
        FlexGrid *g = j.FlexGrid1;
        klick(g, zeile);
        const int key = j.EingabeKey();
        QVERIFY(key > 0);
        const bool schicht = j.cbTaetigkeit->currentText() == QLatin1String("Kommt und Geht");
        const QString tabelle = schicht ? QStringLiteral("QD_Anwesenheiten") : QStringLiteral("QD_Arbeiten");
        const QString was = schicht ? QStringLiteral("Die Schicht ab 13:00 Uhr")
                                    : QStringLiteral("Die Tätigkeit „Auftragsarbeit“ von 09:30 bis 11:00 Uhr");
        if (!hier.at(0).isEmpty())
            j.txtDatumAuswahl->setText(hier.at(0));
        if (!hier.at(1).isEmpty())
            j.txtZeitVon->setText(hier.at(1));
        if (!hier.at(2).isEmpty())
            j.txtZeitBis->setText(hier.at(2));
        const QString grund = QStringLiteral("am Platz A korrigiert");
        j.txtBemerkung->setEditText(grund);
        anderswoKorrigieren(MA, key, schicht ? QStringLiteral("Kommt und Geht") : QStringLiteral("Auftragsarbeit"),
                            dort.at(1), dort.at(2), QStringLiteral("123456"), QStringLiteral("Platz B"), dort.at(0));
        const QStringList dortGespeichert = buchungsdaten();

        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QCOMPARE(meldungen,
                 QStringList{was
                             + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen "
                                              "wurden nicht gespeichert; ")
                             + journal + QLatin1Char(' ') + vergleich
                             + QStringLiteral(" Die Eingabe enthält weiter Ihre Änderungen (") + eigene
                             + QStringLiteral("), alle anderen Felder zeigen die gespeicherten Werte. Wenn Sie erneut "
                                              "speichern, werden Ihre Änderungen auf die gespeicherte Buchung "
                                              "geschrieben.")});
        meldungen.clear();
        QCOMPARE(buchungsdaten(), dortGespeichert);
        // The journal on the day the entry now stands for, with the booking loaded.
        QCOMPARE(j.txtDatumAuswahl->Text(), danach.at(0));
        QCOMPARE(j.EingabeKey(), key);
        QCOMPARE((QStringList{j.txtDatumAuswahl->Text(), j.txtZeitVon->text(), j.txtZeitBis->text()}), danach);
        QCOMPARE(j.txtBemerkung->currentText(), grund);
        QVERIFY(j.focusWidget());
        QCOMPARE(j.focusWidget()->objectName(), fokus);
        const bool gespeichertAmTag = dort.at(0) == danach.at(0);
        QCOMPARE(zeilenDerBuchung(g, key, schicht).isEmpty(), !gespeichertAmTag);

        // Saved again on purpose: the change typed here, on that day.
        const int protokollVorher = Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll"));
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        QCOMPARE(j.EingabeKey(), 0);
        const Recordset b = TT::Zeile(db(), tabelle, key);
        QCOMPARE(clsData::GetDateValue(b.field(QStringLiteral("Datum"))).date(),
                 modCheckValues::TextToDatum(danach.at(0)));
        QCOMPARE(Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Von")))), danach.at(1));
        QCOMPARE(Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Bis")))), danach.at(2));
        for (const QString &spalte : bleibtDort)
            QCOMPARE(b.value(spalte).toString(), QStringLiteral("Hoffmann, Klaus"));
        QStringList tage = Inhalt(db(), QStringLiteral("select Datum from FlexzeitProtokoll where ModUser=%1")
                                            .arg(Fixture::Demo::Administrator));
        for (QString &t : tage)
            t = QDate::fromString(t.left(10), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
        tage.sort();
        QCOMPARE(tage.size(), Zaehle(db(), QStringLiteral("select count(*) from FlexzeitProtokoll")) - protokollVorher);
        QStringList erwartet = protokoll;
        erwartet.sort();
        QCOMPARE(tage, erwartet);
    }

    // A cancellation of a booking another workstation changed after it was loaded
    // is refused and writes nothing; the journal shows the booking on the day it is
    // stored on, also when the user had chosen another day for the journal since.
    // The message names the day shown and the day stored when another workstation
    // moved it.
    void stornoAnderswoVerschoben_data()
    {
        QTest::addColumn<QString>("tagHier");   // the day the user sets after loading, "" none
        QTest::addColumn<QString>("tagDort");   // the other workstation's save: day, end
        QTest::addColumn<QString>("bisDort");
        QTest::addColumn<QString>("tage");      // the message's days, "" none
        const auto tage = [](const QString &dort) {
            return QStringLiteral(" Angezeigt war: am 05.03.2024; gespeichert ist jetzt: am ") + dort
                + QLatin1Char('.');
        };
        QTest::newRow("dort verschoben") << "" << "04.03.2024" << "11:00" << tage(QStringLiteral("04.03.2024"));
        QTest::newRow("eigener Tag, dort nur das Ende") << "06.03.2024" << "05.03.2024" << "11:15" << "";
        QTest::newRow("eigener Tag, dort verschoben")
            << "06.03.2024" << "04.03.2024" << "11:00" << tage(QStringLiteral("04.03.2024"));
        QTest::newRow("eigener Tag, dort auf diesen Tag verschoben")
            << "06.03.2024" << "06.03.2024" << "11:00" << tage(QStringLiteral("06.03.2024"));
    }
    void stornoAnderswoVerschoben()
    {
        QFETCH(QString, tagHier);
        QFETCH(QString, tagDort);
        QFETCH(QString, bisDort);
        QFETCH(QString, tage);
        const QDate montag(2024, 3, 4);
        QVERIFY(Anwesenheit(db(), 3, MA, At(7, 0, 0, montag), At(12, 0, 59, montag), 5.0, 0, montag, 5.0));
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        klick(j.FlexGrid1, 4);
        QCOMPARE(j.EingabeKey(), 13);
        if (!tagHier.isEmpty()) {
            j.txtDatumAuswahl->setText(tagHier);
            QCOMPARE(j.EingabeKey(), 13);
        }
        anderswoKorrigieren(MA, 13, QStringLiteral("Auftragsarbeit"), QStringLiteral("09:30"), bisDort,
                            QStringLiteral("123456"), QStringLiteral("Platz B"), tagDort);
        const QStringList dort = buchungsdaten();
        storniere(j, QStringLiteral("doppelt"));
        QCOMPARE(meldungen, QStringList{QStringLiteral(
                                "Die Tätigkeit „Auftragsarbeit“ von 09:30 bis 11:00 Uhr wurde inzwischen an einem "
                                "anderen Arbeitsplatz geändert. Es wurde nichts storniert; angezeigt wird jetzt der "
                                "gespeicherte Stand.")
                                + tage
                                + QStringLiteral(" Bitte prüfen Sie die Buchung und stornieren Sie sie erneut, wenn "
                                                 "sie trotzdem entfallen soll.")});
        QCOMPARE(buchungsdaten(), dort);
        // The booking as stored, on its day; the entry emptied.
        QCOMPARE(j.txtDatumAuswahl->Text(), tagDort);
        const QList<int> zeilen = zeilenDerBuchung(j.FlexGrid1, 13, false);
        QCOMPARE(zeilen.size(), 1);
        QCOMPARE(j.FlexGrid1->textMatrix(zeilen.first(), Tagesjournal::ColBis), bisDort);
        QCOMPARE(j.EingabeKey(), 0);
    }

    // A shift clicked in a grid older than another workstation's move to another day:
    // the entry shows the day and the times the grid showed, through the shift's
    // "kommt" row as through its "geht" row, and its save and its cancellation compare
    // with that. Both are refused with the day shown and the day stored named, nothing
    // is written, and the journal shows the stored day already as the message is read;
    // the refused save keeps the typed end, and saving again writes it on that day
    // without moving the shift back. A shift nobody moved is corrected and cancelled
    // as before.
    void schichtInAelteremRaster_data()
    {
        QTest::addColumn<int>("key");            // the shift: 1 07:00-12:00, 2 open from 13:00
        QTest::addColumn<bool>("geht");          // clicked on its "geht" row, else on its "kommt" row
        QTest::addColumn<QString>("tagDort");    // the day another workstation moves it to; "" nobody moves it
        QTest::addColumn<bool>("stornieren");    // cancel it, else type this end and save:
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("meldung");    // "" when it goes through
        const QString s1 = QStringLiteral("Die Schicht von 07:00 bis 12:00 Uhr");
        const QString s2 = QStringLiteral("Die Schicht ab 13:00 Uhr");
        const QString tage = QStringLiteral(" Angezeigt war: am 05.03.2024; gespeichert ist jetzt: am 04.03.2024.");
        const QString nichtGespeichert = QStringLiteral(
            " wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen wurden nicht gespeichert; "
            "angezeigt wird jetzt der gespeicherte Stand.")
            + tage
            + QStringLiteral(" Die Eingabe enthält weiter Ihre Änderungen (Zeit bis), alle anderen Felder zeigen die "
                             "gespeicherten Werte. Wenn Sie erneut speichern, werden Ihre Änderungen auf die "
                             "gespeicherte Buchung geschrieben.");
        const QString nichtStorniert = QStringLiteral(
            " wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts storniert; angezeigt wird jetzt "
            "der gespeicherte Stand.")
            + tage
            + QStringLiteral(" Bitte prüfen Sie die Buchung und stornieren Sie sie erneut, wenn sie trotzdem entfallen "
                             "soll.");
        const QString montag = QStringLiteral("04.03.2024");
        QTest::newRow("kommt, korrigiert") << 1 << false << montag << false << "12:05" << s1 + nichtGespeichert;
        QTest::newRow("geht, korrigiert") << 1 << true << montag << false << "12:05" << s1 + nichtGespeichert;
        QTest::newRow("offen, geht, korrigiert") << 2 << true << montag << false << "16:30" << s2 + nichtGespeichert;
        QTest::newRow("kommt, storniert") << 1 << false << montag << true << "" << s1 + nichtStorniert;
        QTest::newRow("geht, storniert") << 1 << true << montag << true << "" << s1 + nichtStorniert;
        QTest::newRow("nicht verschoben, korrigiert") << 1 << true << "" << false << "12:05" << "";
        QTest::newRow("nicht verschoben, storniert") << 2 << false << "" << true << "" << "";
    }
    void schichtInAelteremRaster()
    {
        QFETCH(int, key);
        QFETCH(bool, geht);
        QFETCH(QString, tagDort);
        QFETCH(bool, stornieren);
        QFETCH(QString, bis);
        QFETCH(QString, meldung);
        const QString vonGezeigt = key == 1 ? QStringLiteral("07:00") : QStringLiteral("13:00");
        const QString bisGezeigt = key == 1 ? QStringLiteral("12:00") : QString();
        // Beside the closed shift the day holds no open one, so that it can be saved there.
        if (key == 1)
            QVERIFY(db().UpdateRows(QStringLiteral("QD_Anwesenheiten"),
                                    {{QStringLiteral("Bis"), At(16, 0, 59)}, {QStringLiteral("Stunden"), 3.0}},
                                    QStringLiteral("LfdNr=?"), {2}));
        frmTagesJournal j;
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        j.Init(MA, kTag);
        FlexGrid *g = j.FlexGrid1;
        // The other workstation moves the shift, same times, after this grid was read.
        if (!tagDort.isEmpty())
            anderswoKorrigieren(MA, key, QStringLiteral("Kommt und Geht"), vonGezeigt, bisGezeigt, QString(),
                                QStringLiteral("falscher Tag"), tagDort);
        const QList<int> zeilen = zeilenDerBuchung(g, key, true);
        QCOMPARE(zeilen.size(), 2);
        klick(g, zeilen.at(geht ? 1 : 0));
        QCOMPARE(j.EingabeKey(), key);
        // The entry shows the shift as the grid showed it, under the journal's day.
        QCOMPARE((QStringList{j.txtDatumAuswahl->Text(), j.txtZeitVon->text(), j.txtZeitBis->text()}),
                 (QStringList{QStringLiteral("05.03.2024"), vonGezeigt, bisGezeigt}));
        const QString grund = QStringLiteral("am Platz A korrigiert");
        if (!stornieren) {
            j.txtZeitBis->setText(bis);
            j.txtBemerkung->setEditText(grund);
        }
        const QStringList vorher = buchungsdaten();
        QString tagBeiDerMeldung;
        modMeldungen::SetMsgBoxHandler([&](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
            MeldungOhneSperre(text);
            meldungen << text;
            tagBeiDerMeldung = j.txtDatumAuswahl->Text();
            return int(QMessageBox::Ok);
        });
        speichernOderStornieren(j, stornieren);
        const auto schicht = [&] { return TT::Zeile(db(), QStringLiteral("QD_Anwesenheiten"), key); };
        const auto tagUndZeiten = [&] {
            const Recordset b = schicht();
            return QStringList{modCheckValues::DatumText(clsData::GetDateValue(b.field(QStringLiteral("Datum"))).date()),
                               Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Von")))),
                               Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Bis"))))};
        };

        if (meldung.isEmpty()) {
            // Nobody moved it: corrected or cancelled on the journal's day.
            QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
            if (stornieren)
                QCOMPARE(schicht().value(QStringLiteral("Status")).toInt(), 9);
            else
                QCOMPARE(tagUndZeiten(), (QStringList{QStringLiteral("05.03.2024"), vonGezeigt, bis}));
            QCOMPARE(j.EingabeKey(), 0);
            return;
        }

        // Refused: nothing written, the message names both days, the journal shows
        // the shift on the day it is stored on.
        QCOMPARE(meldungen, QStringList{meldung});
        meldungen.clear();
        QCOMPARE(buchungsdaten(), vorher);
        QCOMPARE(tagBeiDerMeldung, tagDort);
        QCOMPARE(j.txtDatumAuswahl->Text(), tagDort);
        QCOMPARE(zeilenDerBuchung(g, key, true).size(), 2);
        if (stornieren) {
            // As after every refused cancellation: the entry is emptied.
            QCOMPARE(j.EingabeKey(), 0);
            QCOMPARE(j.fraEingabe->title(), QStringLiteral("neuen Eintrag hinzufügen"));
            return;
        }
        // The entry keeps the typed end and the reason, the focus waits on the end.
        QCOMPARE(j.EingabeKey(), key);
        QCOMPARE((QStringList{j.txtZeitVon->text(), j.txtZeitBis->text()}), (QStringList{vonGezeigt, bis}));
        QCOMPARE(j.txtBemerkung->currentText(), grund);
        QVERIFY(j.focusWidget());
        QCOMPARE(j.focusWidget()->objectName(), QStringLiteral("txtZeitBis"));

        // Saved again on purpose: the typed end on the day the shift is stored on; its
        // start keeps the other workstation as its last corrector.
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        QCOMPARE(j.EingabeKey(), 0);
        QCOMPARE(tagUndZeiten(), (QStringList{tagDort, vonGezeigt, bis}));
        QCOMPARE(schicht().value(QStringLiteral("VonModUser")).toString(), QStringLiteral("Hoffmann, Klaus"));
        QCOMPARE(schicht().value(QStringLiteral("BisModUser")).toString(), QStringLiteral("Berger, Thomas"));
        QCOMPARE(Inhalt(db(), QStringLiteral("select Bemerkung from QD_Anwesenheiten_Korrektur where KorrLfdNr=%1").arg(key)),
                 QStringList{grund});
        // The flex-time account moves for that day only: the day shown here is not touched.
        QStringList geloggt = Inhalt(db(), QStringLiteral("select Datum from FlexzeitProtokoll where ModUser=%1")
                                               .arg(Fixture::Demo::Administrator));
        for (QString &t : geloggt)
            t = QDate::fromString(t.left(10), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(geloggt, QStringList{tagDort});
    }

    // A field typed here stays what was typed until a save goes through, also when it
    // held the other workstation's value at the first refusal and that workstation
    // changes it again before the next save.
    void getipptBleibtBisZumSpeichern()
    {
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        klick(j.FlexGrid1, 4);
        QCOMPARE(j.EingabeKey(), 13);
        const auto dort = [&](const QString &bis) {
            anderswoKorrigieren(MA, 13, QStringLiteral("Auftragsarbeit"), QStringLiteral("09:30"), bis,
                                QStringLiteral("123456"), QStringLiteral("Platz B"));
        };
        dort(QStringLiteral("11:15"));
        j.txtZeitVon->setText(QStringLiteral("09:40"));
        j.txtZeitBis->setText(QStringLiteral("11:15"));   // the same end as the other workstation's
        j.txtBemerkung->setEditText(QStringLiteral("Platz A"));
        const QString was = QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen "
                                           "wurden nicht gespeichert; angezeigt wird jetzt der gespeicherte Stand. ");
        const QString eigene = QStringLiteral(
            " Die Eingabe enthält weiter Ihre Änderungen (Zeit von, Zeit bis), alle anderen Felder zeigen die "
            "gespeicherten Werte. Wenn Sie erneut speichern, werden Ihre Änderungen auf die gespeicherte Buchung "
            "geschrieben.");
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QCOMPARE(meldungen, QStringList{QStringLiteral("Die Tätigkeit „Auftragsarbeit“ von 09:30 bis 11:00 Uhr") + was
                                        + QStringLiteral("Angezeigt war: Zeit bis 11:00; gespeichert ist jetzt: Zeit "
                                                         "bis 11:15.")
                                        + eigene});
        meldungen.clear();
        QCOMPARE(j.txtZeitBis->text(), QStringLiteral("11:15"));

        dort(QStringLiteral("11:20"));
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QCOMPARE(meldungen, QStringList{QStringLiteral("Die Tätigkeit „Auftragsarbeit“ von 09:30 bis 11:15 Uhr") + was
                                        + QStringLiteral("Angezeigt war: Zeit bis 11:15; gespeichert ist jetzt: Zeit "
                                                         "bis 11:20.")
                                        + eigene});
        meldungen.clear();
        QCOMPARE(j.txtZeitVon->text(), QStringLiteral("09:40"));
        QCOMPARE(j.txtZeitBis->text(), QStringLiteral("11:15"));

        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        const Recordset b = TT::Zeile(db(), QStringLiteral("QD_Arbeiten"), 13);
        QCOMPARE(Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Von")))), QStringLiteral("09:40"));
        QCOMPARE(Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Bis")))), QStringLiteral("11:15"));
        QCOMPARE(b.value(QStringLiteral("BisModUser")).toString(), QStringLiteral("Berger, Thomas"));
    }

    // After a save refused because another workstation changed the booking, the
    // entry holds, field by field, what was typed here and the stored value in every
    // other field; the focus waits on the first field typed here, never on
    // "Speichern"; and a second save writes only what was typed here on top of the
    // other workstation's correction. A further change elsewhere before that second
    // save refuses it again.
    void eingabeNachAblehnung_data()
    {
        QTest::addColumn<int>("zeile");            // grid row loaded here
        QTest::addColumn<QStringList>("hier");     // typed here: start, end, order number ("" untouched)
        QTest::addColumn<QStringList>("dort");     // the other's booking: start, end, action, order number
        QTest::addColumn<QStringList>("danach");   // the entry after the refusal: start, end, action, order number
        QTest::addColumn<QString>("fokus");        // where the user goes on
        QTest::addColumn<QString>("vergleich");    // shown and stored in the message
        QTest::addColumn<QString>("eigene");       // the fields typed here, as the message names them
        QTest::addColumn<QString>("nochmalDort");  // the other's order number changed again before the second save
        const QString aa = QStringLiteral("Auftragsarbeit");
        const QString kg = QStringLiteral("Kommt und Geht");
        const QString ll = QStringLiteral("Leerlauf");
        const auto v = [](const QString &war, const QString &ist) {
            return QStringLiteral("Angezeigt war: ") + war + QStringLiteral("; gespeichert ist jetzt: ") + ist
                + QLatin1Char('.');
        };
        using L = QStringList;
        QTest::newRow("Beginn hier, Ende dort")
            << 4 << L{"09:45", "", ""} << L{"09:30", "11:15", aa, "123456"} << L{"09:45", "11:15", aa, "123456"}
            << "txtZeitVon" << v("Zeit bis 11:00", "Zeit bis 11:15") << "Zeit von" << "";
        QTest::newRow("Ende hier, Beginn dort")
            << 4 << L{"", "10:45", ""} << L{"09:35", "11:00", aa, "123456"} << L{"09:35", "10:45", aa, "123456"}
            << "txtZeitBis" << v("Zeit von 09:30", "Zeit von 09:35") << "Zeit bis" << "";
        QTest::newRow("Auftrag hier, Beginn dort")
            << 4 << L{"", "", "654321"} << L{"09:35", "11:00", aa, "123456"} << L{"09:35", "11:00", aa, "654321"}
            << "txtZusatz1" << v("Zeit von 09:30", "Zeit von 09:35") << "Auftragsnummer" << "";
        QTest::newRow("Beginn hier, Auftrag dort")
            << 4 << L{"09:40", "", ""} << L{"09:30", "11:00", aa, "777777"} << L{"09:40", "11:00", aa, "777777"}
            << "txtZeitVon" << v("Auftragsnummer „123456“", "Auftragsnummer „777777“") << "Zeit von" << "";
        QTest::newRow("Ende hier, Aktion dort")
            << 4 << L{"", "10:50", ""} << L{"09:30", "11:00", ll, ""} << L{"09:30", "10:50", ll, ""} << "txtZeitBis"
            << v("Aktion „Auftragsarbeit“, Auftragsnummer „123456“", "Aktion „Leerlauf“, Auftragsnummer leer")
            << "Zeit bis" << "";
        QTest::newRow("Schicht: Beginn hier, Ende dort")
            << 7 << L{"12:50", "", ""} << L{"13:00", "16:30", kg, ""} << L{"12:50", "16:30", kg, ""} << "txtZeitVon"
            << v("Zeit bis leer", "Zeit bis 16:30") << "Zeit von" << "";
        QTest::newRow("Schicht: Ende hier, Beginn dort")
            << 8 << L{"", "15:00", ""} << L{"13:10", "", kg, ""} << L{"13:10", "15:00", kg, ""} << "txtZeitBis"
            << v("Zeit von 13:00", "Zeit von 13:10") << "Zeit bis" << "";
        QTest::newRow("Ende hier und dort")
            << 4 << L{"", "11:30", ""} << L{"09:30", "11:15", aa, "123456"} << L{"09:30", "11:30", aa, "123456"}
            << "txtZeitBis" << v("Zeit bis 11:00", "Zeit bis 11:15") << "Zeit bis" << "";
        QTest::newRow("nur der Grund")
            << 4 << L{"", "", ""} << L{"09:30", "11:15", aa, "123456"} << L{"09:30", "11:15", aa, "123456"}
            << "txtZeitVon" << v("Zeit bis 11:00", "Zeit bis 11:15") << "" << "";
        QTest::newRow("dort nochmals geändert")
            << 4 << L{"09:45", "", ""} << L{"09:30", "11:15", aa, "123456"} << L{"09:45", "11:15", aa, "123456"}
            << "txtZeitVon" << v("Zeit bis 11:00", "Zeit bis 11:15") << "Zeit von" << "888888";
    }
    void eingabeNachAblehnung()
    {
        QFETCH(int, zeile);
        QFETCH(QStringList, hier);
        QFETCH(QStringList, dort);
        QFETCH(QStringList, danach);
        QFETCH(QString, fokus);
        QFETCH(QString, vergleich);
        QFETCH(QString, eigene);
        QFETCH(QString, nochmalDort);
        frmTagesJournal j;
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        j.Init(MA, kTag);
        klick(j.FlexGrid1, zeile);
        const int key = j.EingabeKey();
        QVERIFY(key > 0);
        const bool schicht = j.cbTaetigkeit->currentText() == QLatin1String("Kommt und Geht");
        const QString was = schicht ? QStringLiteral("Die Schicht ab 13:00 Uhr")
                                    : QStringLiteral("Die Tätigkeit „Auftragsarbeit“ von 09:30 bis 11:00 Uhr");
        QLineEdit *felder[] = {j.txtZeitVon, j.txtZeitBis, j.txtZusatz1};
        for (int i = 0; i < 3; ++i)
            if (!hier.at(i).isEmpty())
                felder[i]->setText(hier.at(i));
        const QString grund = QStringLiteral("am Platz A korrigiert");
        j.txtBemerkung->setEditText(grund);
        anderswoKorrigieren(MA, key, dort.at(2), dort.at(0), dort.at(1), dort.value(3), QStringLiteral("Platz B"));
        QStringList dortGespeichert = buchungsdaten();

        const auto eingabe = [&] {
            return QStringList{j.txtZeitVon->text(), j.txtZeitBis->text(), j.cbTaetigkeit->currentText(),
                               schicht ? QString() : j.txtZusatz1->text()};
        };
        const auto refused = [&](const QString &vergleichText, const QString &wasText) {
            QTest::mouseClick(j.cmdSave, Qt::LeftButton);
            QCOMPARE(meldungen.size(), 1);
            QString erwartet = wasText
                + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen wurden "
                                 "nicht gespeichert; angezeigt wird jetzt der gespeicherte Stand. ")
                + vergleichText;
            erwartet += eigene.isEmpty()
                ? QStringLiteral(" Die Eingabe zeigt jetzt die gespeicherten Werte; Ihr Grund der Korrektur ist "
                                 "erhalten geblieben.")
                : QStringLiteral(" Die Eingabe enthält weiter Ihre Änderungen (") + eigene
                      + QStringLiteral("), alle anderen Felder zeigen die gespeicherten Werte. Wenn Sie erneut "
                                       "speichern, werden Ihre Änderungen auf die gespeicherte Buchung geschrieben.");
            QCOMPARE(meldungen.first(), erwartet);
            meldungen.clear();
            QCOMPARE(buchungsdaten(), dortGespeichert);
            QCOMPARE(j.EingabeKey(), key);
            QCOMPARE(j.txtBemerkung->currentText(), grund);
            QVERIFY(j.cmdSave->isEnabled());
            QVERIFY(j.focusWidget());
            QCOMPARE(j.focusWidget()->objectName(), fokus);
        };
        refused(vergleich, was);
        QCOMPARE(eingabe(), danach);

        if (!nochmalDort.isEmpty()) {
            // Changed elsewhere once more: the entry, now against the booking stored at
            // the refusal, is refused again and takes that change too.
            anderswoKorrigieren(MA, key, dort.at(2), dort.at(0), dort.at(1), nochmalDort, QStringLiteral("Platz B"));
            dortGespeichert = buchungsdaten();
            refused(QStringLiteral("Angezeigt war: Auftragsnummer „") + dort.value(3)
                        + QStringLiteral("“; gespeichert ist jetzt: Auftragsnummer „") + nochmalDort
                        + QStringLiteral("“."),
                    QStringLiteral("Die Tätigkeit „Auftragsarbeit“ von 09:30 bis 11:15 Uhr"));
            danach[3] = nochmalDort;
            QCOMPARE(eingabe(), danach);
        }

        // Saved again on purpose: what was typed here lies on top of the other's correction.
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        QCOMPARE(j.EingabeKey(), 0);
        const Recordset b = TT::Zeile(db(), schicht ? QStringLiteral("QD_Anwesenheiten") : QStringLiteral("QD_Arbeiten"), key);
        QCOMPARE(Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Von")))), danach.at(0));
        QCOMPARE(Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Bis")))), danach.at(1));
        if (!schicht) {
            QCOMPARE(clsData::GetStringValue(b.field(QStringLiteral("Taetigkeit"))), danach.at(2));
            QCOMPARE(clsData::GetStringValue(b.field(QStringLiteral("Zusatz1"))), danach.at(3));
            // A time not typed here keeps the other workstation as its last corrector.
            QCOMPARE(b.value(QStringLiteral("BisModUser")).toString() == QLatin1String("Berger, Thomas"),
                     !hier.at(1).isEmpty());
        }
        QCOMPARE(b.value(QStringLiteral("VonModUser")).toString() == QLatin1String("Berger, Thomas"),
                 !hier.at(0).isEmpty());
    }

    // A row clicked in a grid older than the booking: the entry shows what it was
    // filled with, and that is what its save compares with. A work booking's action
    // and extra fields come from the stored row (its day and times from the grid, see
    // buchungAnderswoGeaendert); saved without a further change elsewhere, it is not
    // refused.
    void klickInAelteremRaster_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QStringList>("dort");   // the other's booking: start, end, action, order number
        QTest::addColumn<QStringList>("gezeigt"); // the entry after the click: start, end, order number
        using L = QStringList;
        QTest::newRow("Auftrag der Tätigkeit")
            << 4 << L{"09:30", "11:00", "Auftragsarbeit", "777777"} << L{"09:30", "11:00", "777777"};
    }
    void klickInAelteremRaster()
    {
        QFETCH(int, zeile);
        QFETCH(QStringList, dort);
        QFETCH(QStringList, gezeigt);
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        const int key = j.FlexGrid1->textMatrix(zeile, Tagesjournal::ColLfdNr).toInt();
        anderswoKorrigieren(MA, key, dort.at(2), dort.at(0), dort.at(1), dort.at(3), QStringLiteral("Platz B"));
        klick(j.FlexGrid1, zeile);
        QCOMPARE(j.EingabeKey(), key);
        const bool schicht = dort.at(2) == QLatin1String("Kommt und Geht");
        QCOMPARE((QStringList{j.txtZeitVon->text(), j.txtZeitBis->text(), schicht ? QString() : j.txtZusatz1->text()}),
                 gezeigt);
        j.txtBemerkung->setEditText(QStringLiteral("geprüft"));
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        QCOMPARE(j.EingabeKey(), 0);
        const QString korrektur = schicht ? QStringLiteral("QD_Anwesenheiten_Korrektur") : QStringLiteral("QD_Arbeiten_Korrektur");
        QCOMPARE(Inhalt(db(), QStringLiteral("select Bemerkung from %1 where KorrLfdNr=%2").arg(korrektur).arg(key)),
                 QStringList{QStringLiteral("geprüft")});
        const Recordset b = TT::Zeile(db(), schicht ? QStringLiteral("QD_Anwesenheiten") : QStringLiteral("QD_Arbeiten"), key);
        QCOMPARE(Buchungen::ZeitText(clsData::GetDateValue(b.field(QStringLiteral("Bis")))), gezeigt.at(1));
        if (!schicht)
            QCOMPARE(clsData::GetStringValue(b.field(QStringLiteral("Zusatz1"))), gezeigt.at(2));
    }

    // A booking the grid showed cancelled keeps the program's own refusal.
    void storniertGezeigt()
    {
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        klick(j.FlexGrid1, 5);
        QCOMPARE(j.EingabeKey(), 14);
        j.txtBemerkung->setEditText(QStringLiteral("falsch"));
        QTest::mouseClick(j.cmdSave, Qt::LeftButton);
        QCOMPARE(meldungen, QStringList{QStringLiteral(
                                "An dieser Aktion können keine Änderungen vorgenommen werden, da Sie storniert wurde.")});
    }

    void sieht_fertig_aus()
    {
        frmTagesJournal j;
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Init(MA, kTag);
        j.cmdFarblegende->click();
        klick(j.FlexGrid1, 2);
        QApplication::processEvents();
        const QString dir = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        QVERIFY(j.grab().save(dir + QStringLiteral("/tagesjournal.png")));
        // Every label's text fits.
        for (QLabel *l : j.findChildren<QLabel *>()) {
            if (l->isVisibleTo(&j) && !l->text().isEmpty() && l->wordWrap() == false)
                QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text().split('\n').first()) - 1,
                         qPrintable(l->text()));
        }
    }
};

QTEST_MAIN(tst_frmTagesJournal)
#include "tst_frmtagesjournal.moc"
