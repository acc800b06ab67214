// The absence list: its rows from AusfallzeitenQD and Mitarbeiter, its report on
// the recording surface, and the dialog from the main window's menu.
#include "AusfallListeAuswertung.h"
#include "AusfallListeBericht.h"
#include "Berichtsfenster.h"
#include "DatePicker.h"
#include "SollIstTestdaten.h"
#include "frmAuswertung3.h"
#include "frmDruckvorschau.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "Meldungsboxen.h"
#include "modMeldungen.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace AusfallListeAuswertung;

namespace {

// Replaces all absences and employees with a small known set: two teams, four employees and four
// absences. Every case in `zeilen_data` is derived from these rows.
struct Umgebung : SollIstUmgebung {
    Umgebung()
    {
        if (!fx.ok())
            return;
        ObjData->Execute(QStringLiteral("delete from AusfallzeitenQD"));
        ObjData->Execute(QStringLiteral("delete from Mitarbeiter"));
        ObjData->InsertRow(QStringLiteral("Team"), {{"TeamID", 901}, {"Bez", QStringLiteral("Werkstatt A")}, {"DelKZ", 0}});
        ObjData->InsertRow(QStringLiteral("Team"), {{"TeamID", 902}, {"Bez", QStringLiteral("Werkstatt B")}, {"DelKZ", 0}});
        // 9001 and 9002 have the same name apart from surrounding spaces. The expected rows show a
        // single "Abel, Anna" heading with the absences of both under it.
        ma(9001, 901, " Abel ", "Anna", {2020, 1, 1}, {2030, 12, 31});
        ma(9002, 902, "Abel", "Anna ", {2020, 1, 1}, {2030, 12, 31});
        ma(9003, 901, "Berg", "Bernd", {2020, 1, 1}, {2030, 12, 31});
        // Otto Alt is employed only until the end of 2023, so he appears only for ranges inside
        // his employment.
        ma(9004, 901, "Alt", "Otto", {2020, 1, 1}, {2023, 12, 31});
        // This vacation spans the turn of the year, which makes it part of any 2024 range that
        // includes 1 January.
        ausfall(9001, {2023, 12, 20}, {}, {2024, 1, 5}, {}, 12, 0, "Urlaub", 1);
        ausfall(9001, {2024, 3, 5}, {8, 0}, {2024, 3, 5}, {10, 30}, 0, 2.5, "Arzt", 0);
        ausfall(9002, {2024, 4, 10}, {9, 0}, {2024, 4, 10}, {10, 0}, 0, 1, "Behörde", 0);
        ausfall(9004, {2023, 6, 1}, {}, {2023, 6, 1}, {}, 1, 0, "Krank", 0);
    }
    void ma(int id, int team, const char *nach, const char *vor, const QDate &von, const QDate &bis)
    {
        ObjData->InsertRow(QStringLiteral("Mitarbeiter"),
                           {{"MitarbeiterID", id}, {"TeamID", team}, {"Nachname", QString::fromUtf8(nach)},
                            {"Vorname", QString::fromUtf8(vor)}, {"Von", tag(von)}, {"Bis", tag(bis)}});
    }
    void ausfall(int id, const QDate &von, const QTime &zv, const QDate &bis, const QTime &zb, double tage,
                 double stunden, const char *grund, int urlaub)
    {
        ObjData->InsertRow(QStringLiteral("AusfallzeitenQD"),
                           {{"LfdNr", ++lfd}, {"MitarbeiterID", id}, {"DatumVon", tag(von)},
                            {"ZeitVon", QDateTime(von, zv.isValid() ? zv : QTime(0, 0))}, {"DatumBis", tag(bis)},
                            {"ZeitBis", QDateTime(bis, zb.isValid() ? zb : QTime(0, 0))}, {"Tage", tage},
                            {"Stunden", stunden}, {"Grund", QString::fromUtf8(grund)}, {"IsUrlaub", urlaub}});
    }
};

} // namespace

class tst_ausfallliste : public QObject {
    Q_OBJECT
private slots:
    void zahl_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("text");
        // Each value is passed as a float and must print with a decimal comma and without trailing
        // zeros.
        QTest::newRow("ganz") << 12.0 << QStringLiteral("12");
        QTest::newRow("halb") << 2.5 << QStringLiteral("2,5");
        // As a float, 0.1 and 1234.567 are not exact, yet the expected texts show no extra digits.
        QTest::newRow("single") << 0.1 << QStringLiteral("0,1");
        QTest::newRow("sieben") << 1234.567 << QStringLiteral("1234,567");
    }
    void zahl()
    {
        QFETCH(double, wert);
        QFETCH(QString, text);
        // The conversion to float is what brings the single-precision error into the test.
        QCOMPARE(Zahl(QVariant(float(wert))), text);
    }

    void zeilen_data()
    {
        QTest::addColumn<int>("ma");
        QTest::addColumn<int>("team");
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<bool>("urlaub");
        QTest::addColumn<QStringList>("erwartet");
        const QDate a(2024, 1, 1), e(2024, 12, 31);
        // Rows read by type: 2 is a name heading, 3 an absence, 1 a separator between employees
        // and 4 a note. Berg has no absences and gets the note, and Alt is missing because his
        // employment ended before the range.
        QTest::newRow("alle") << 0 << 0 << a << e << false
                              << QStringList{"2|Abel, Anna", "3|20.12.2023|05.01.2024|12 Tage|Urlaub",
                                             "3|05.03.2024 08:00|05.03.2024 10:30|2,5 Stunden|Arzt",
                                             "3|10.04.2024 09:00|10.04.2024 10:00|1 Stunde|Behörde", "1",
                                             "2|Berg, Bernd", "4|keine Ausfallzeiten vorhanden"};
        // With vacation only, the Arzt and Behörde rows drop out. Employee 9002 then has no
        // vacation, so its "keine Urlaubstage" note follows under the shared heading, before the
        // separator.
        QTest::newRow("nur Urlaub") << 0 << 0 << a << e << true
                                    << QStringList{"2|Abel, Anna", "3|20.12.2023|05.01.2024|12 Tage|Urlaub",
                                                   "4|keine Urlaubstage eingetragen", "1", "2|Berg, Bernd",
                                                   "4|keine Urlaubstage eingetragen"};
        // Employee 9004 outside his employment yields no rows at all, not even a heading.
        QTest::newRow("nicht beschaeftigt") << 9004 << 0 << a << e << false << QStringList{};
        QTest::newRow("frueher beschaeftigt") << 9004 << 0 << QDate(2023, 6, 1) << QDate(2023, 6, 1) << false
                                              << QStringList{"2|Alt, Otto", "3|01.06.2023|01.06.2023|1 Tag|Krank"};
        QTest::newRow("Team") << 0 << 902 << a << e << false
                              << QStringList{"2|Abel, Anna", "3|10.04.2024 09:00|10.04.2024 10:00|1 Stunde|Behörde"};
        // Both limits are inclusive: the vacation ending on 5 January and the appointment on 5
        // March are both listed.
        QTest::newRow("Grenzen") << 9001 << 0 << QDate(2024, 1, 5) << QDate(2024, 3, 5) << false
                                 << QStringList{"2|Abel, Anna", "3|20.12.2023|05.01.2024|12 Tage|Urlaub",
                                                "3|05.03.2024 08:00|05.03.2024 10:30|2,5 Stunden|Arzt"};
        // A range that falls between two absences overlaps neither, so only the heading and the
        // note remain.
        QTest::newRow("dazwischen") << 9001 << 0 << QDate(2024, 1, 6) << QDate(2024, 3, 4) << false
                                    << QStringList{"2|Abel, Anna", "4|keine Ausfallzeiten vorhanden"};
    }
    void zeilen()
    {
        QFETCH(int, ma);
        QFETCH(int, team);
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        QFETCH(bool, urlaub);
        QFETCH(QStringList, erwartet);
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        Ergebnis e;
        QVERIFY(Berechnen(ma, team, QStringLiteral("Auswahl"), von, bis, urlaub, e));
        // Five columns, row type plus Spalte1–Spalte4, which is why `Zeilentexte` is asked for
        // columns up to 4.
        QCOMPARE(e.Zeilen->fieldCount(), 5);
        QCOMPARE(Zeilentexte(*e.Zeilen, 4), erwartet);
        QCOMPARE(e.Parameter.size(), 3);
        // The start date in the parameters uses the dd.MM.yyyy format, and the third parameter
        // carries the label passed in unchanged.
        QCOMPARE(e.Parameter[0], qMakePair(QStringLiteral("DatumVon"), von.toString("dd.MM.yyyy")));
        QCOMPARE(e.Parameter[2], qMakePair(QStringLiteral("Mitarbeiter"), QStringLiteral("Auswahl")));
    }

    void tageOhneWert()
    {
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        // An empty `Tage` on one absence makes the whole calculation fail: no row set is returned
        // and exactly one message, containing "Fehler 94", is recorded.
        ObjData->Execute(QStringLiteral("update AusfallzeitenQD set Tage = null where Grund = 'Urlaub'"));
        Ergebnis e;
        QVERIFY(!Berechnen(0, 0, QString(), {2024, 1, 1}, {2024, 12, 31}, false, e));
        QVERIFY(!e.Zeilen);
        QCOMPARE(u.fx.messages().size(), 1);
        QVERIFY2(u.fx.messages().first().contains("Fehler 94"), qPrintable(u.fx.messages().first()));
    }

    void bericht()
    {
        auto rs = std::make_unique<Recordset>();
        // A hand-built row set drives the report directly, without the database, so the layout
        // positions can be checked against fixed numbers.
        rs->open({"ZeilenTyp", "Spalte1", "Spalte2", "Spalte3", "Spalte4"});
        rs->appendRow({2, "Abel, Anna", "", "", ""});
        rs->appendRow({3, "01.01.2024", "02.01.2024", "2 Tage", "Urlaub"});
        rs->appendRow({1, "", "", "", ""});
        rs->appendRow({2, "Berg, Bernd", "", "", ""});
        rs->appendRow({4, "keine Ausfallzeiten vorhanden", "", "", ""});
        // The last row has a null row type.
        rs->appendRow({QVariant(), "", "", "", ""});
        clsBericht b(std::make_unique<AusfallListeBericht>(), BerichtEinstellungen::Auswertung());
        b.AddParameter("DatumVon", "01.01.2024");
        b.AddParameter("DatumBis", "31.12.2024");
        b.AddParameter("Mitarbeiter", "Werkstatt A");
        b.SetRecordset(rs.get());
        AufzeichnungsZiel kopf;
        int startY = 0, used = 0;
        b.Sektionen().DrawSeitenKopf(kopf, startY, used);
        // The page header uses 2844 units of height; its parts add up as shown.
        QCOMPARE(used, 2844);   // 700 + 414 + 200 + 150 + 230 + 575 + 345 + 230
        const QStringList texte = kopf.textListe();
        QCOMPARE(texte.first(), QStringLiteral("Liste der Ausfallzeiten"));
        QVERIFY(texte.contains("Autohaus: ") && texte.contains("Werkstatt A") && texte.contains("Ausfallgrund"));
        // The rule under the column heads is at 2844 − 230 = 2614, the top of the last 230-unit
        // block of the header.
        QCOMPARE(kopf.linien().first().y, 2614.0);

        // Page 1 holds four rows (the fourth ends exactly at MaxHeight1), page 2 the rest.
        for (int seite : {2, 1, 2}) {
            AufzeichnungsZiel t;
            int s = 0, u = -1;
            bool dc = false, gz = false;
            // Page 2 is drawn before page 1 and then again. Each draw must give the same result
            // whatever the order, with 920 units available on each page.
            b.Sektionen().DrawDetails(t, s, u, 920, 920, seite, dc, gz);
            QVERIFY(gz);
            const auto e = t.texte();
            if (seite == 1) {
                QVERIFY(!dc);
                // Berg's heading starts at 690 and page 1 is full at 920, so the heading takes 230
                // units and exactly fills the page.
                QCOMPARE(u, 920);
                QCOMPARE(e.size(), 6);   // the blank line draws an empty text
                QCOMPARE(e[0].text, QStringLiteral("Abel, Anna"));
                // The expected texts show that headings start at x 1150, absence fields reach x
                // 6450 and notes are indented to x 1650.
                QCOMPARE(e[0].x, 1150.0);
                QVERIFY(e[0].bold);
                QCOMPARE(e[4].text, QStringLiteral("Urlaub"));
                QCOMPARE(e[4].x, 6450.0);
                QVERIFY(!e[4].bold);
                QCOMPARE(e[5].text, QStringLiteral("Berg, Bernd"));
                QCOMPARE(e[5].y, 690.0);
            } else {
                QVERIFY(dc);
                // On page 2 the remaining rows use 460 units and start again at y 0.
                QCOMPARE(u, 460);
                QCOMPARE(e.size(), 1);   // the note; the heading is not repeated
                QCOMPARE(e[0].text, QStringLiteral("keine Ausfallzeiten vorhanden"));
                QCOMPARE(e[0].x, 1650.0);
                QCOMPARE(e[0].y, 0.0);
            }
        }
    }

    void ausDemMenue()
    {
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        // A provider with one recording printer lets the report be produced without a real
        // printer.
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<AufzeichnungsDrucker>(QStringLiteral("Testdrucker A4")));
        Druckerwahl::SetAnbieter(anbieter);
        QStringList meldungen;
        Meldungsboxen::Aufzeichnen(meldungen);
        // With 5 March 2024 as the current date, the dialog is expected to default to the whole
        // year 2024.
        frmAuswertung3::SetHeute([] { return QDate(2024, 3, 5); });

        frmMain::RegisterProgramWindows();
        frmMain w;
        w.AktualisiereFensterBefehle();
        w.EnableDisableMenus(true);
        w.show();
        QVERIFY(w.mnuAuswertung3->isEnabled());
        w.mnuAuswertung3->trigger();
        auto *d = qobject_cast<frmAuswertung3 *>(w.FindFenster(QStringLiteral("frmAuswertung3")));
        QVERIFY(d);
        // Triggering the menu again must bring back the same dialog instead of opening a second
        // one.
        w.mnuAuswertung3->trigger();
        QCOMPARE(qobject_cast<frmAuswertung3 *>(w.FindFenster(QStringLiteral("frmAuswertung3"))), d);
        QCOMPARE(d->txtDatumVon->Text(), QStringLiteral("01.01.2024"));
        QCOMPARE(d->txtDatumBis->Text(), QStringLiteral("31.12.2024"));
        QCOMPARE(d->cbMitarbeiter->currentText(), QStringLiteral("<alle Mitarbeiter>"));
        QCOMPARE(d->cbTeam->itemText(0), QStringLiteral("<alle Teams>"));
        QVERIFY(d->optArt[0]->isChecked());
        QVERIFY(d->cbMitarbeiter->isVisible() && !d->cbTeam->isVisible());

        d->txtDatumBis->setText(QStringLiteral("31.13.2024"));
        d->cmdOK->click();
        d->txtDatumVon->setText(QStringLiteral("kein Datum"));
        d->cmdOK->click();
        // On the second click both dates are invalid, yet only the 'Datum von' message is added.
        // So the start date is checked first, and checking stops at the first invalid field;
        // neither click opens a report.
        QCOMPARE(meldungen, (QStringList{QStringLiteral("Bitte wählen Sie ein gültiges Datum im Feld 'Datum bis'."),
                                         QStringLiteral("Bitte wählen Sie ein gültiges Datum im Feld 'Datum von'.")}));
        QVERIFY(!w.FindFenster(QStringLiteral("frmPrintAuswertung3")));

        d->txtDatumVon->setText(QStringLiteral("01.01.2024"));
        d->txtDatumBis->setText(QStringLiteral("31.12.2024"));
        // Switching to selection by team relabels the field and swaps which combo box is visible.
        d->optAuswahlNach[1]->click();
        QCOMPARE(d->lblMitarbeiter->text(), QStringLiteral("Team"));
        QVERIFY(!d->cbMitarbeiter->isVisible() && d->cbTeam->isVisible());
        d->cbTeam->setCurrentIndex(d->cbTeam->findText(QStringLiteral("Werkstatt B")));
        d->cmdOK->click();
        auto *r = qobject_cast<frmDruckvorschau *>(w.FindFenster(QStringLiteral("frmPrintAuswertung3")));
        QVERIFY(r);
        QCOMPARE(r->windowTitle(), QStringLiteral("Druckvorschau"));
        QCOMPARE(r->Bericht().Parameter("Mitarbeiter"), QStringLiteral("Werkstatt B"));
        // Team Werkstatt B gives two rows, a heading and the Behörde absence, matching the "Team"
        // case of `zeilen_data`.
        QCOMPARE(r->Bericht().RsBericht->recordCount(), 2);
        QCOMPARE(meldungen.size(), 2);

        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            d->parentWidget()->grab().save(ablage + QStringLiteral("/frmAuswertung3.png"));
            w.resize(1100, 800);
            w.grab().save(ablage + QStringLiteral("/ausfallliste-vorschau.png"));
        }
        // Resets the static date, message, printer and report-window hooks used by this test, so
        // the process is left without them.
        w.close();
        frmAuswertung3::SetHeute(nullptr);
        modMeldungen::SetMsgBoxHandler(nullptr);
        Druckerwahl::SetAnbieter(nullptr);
        Berichtsfenster::SetHandler(nullptr);
    }
};

QTEST_MAIN(tst_ausfallliste)
#include "tst_ausfallliste.moc"
