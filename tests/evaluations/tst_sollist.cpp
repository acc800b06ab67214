// The target/actual evaluation on a small fixture: day figures as tables of cases,
// totals, months, list order and preselection, and the dialog.
#include "Berichtsfenster.h"
#include "SollIstAuswertung.h"
#include "SollIstTestdaten.h"
#include "clsSettings.h"
#include "frmAuswertung2.h"
#include "frmDruckvorschau.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace SollIstAuswertung;

namespace {
constexpr int MA = Fixture::Demo::Mechaniker1;   // Müller, Stefan
const QVector<Eintrag> kListe = {{QStringLiteral("Müller, Stefan"), MA}};

// The values of the day row of date d (or the totals row for an invalid date).
QHash<QString, double> werte(const Recordset &rs, int ma, const QDate &d)
{
    QHash<QString, double> w;
    const QString text = d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("Gesamt");
    for (int r = 0; r < rs.recordCount(); ++r) {
        if (rs.valueAt(r, "MitarbeiterID").toInt() != ma || rs.valueAt(r, "Datum").toString() != text)
            continue;
        for (int c = 4; c < rs.fieldCount(); ++c)
            w.insert(rs.fieldName(c), rs.valueAt(r, c).toDouble());
    }
    return w;
}
} // namespace

class tst_sollist : public QObject {
    Q_OBJECT
    std::unique_ptr<SollIstUmgebung> u;

private slots:
    void init()
    {
        u = std::make_unique<SollIstUmgebung>();
        QVERIFY2(u->fx.ok(), qPrintable(u->fx.error()));
    }
    void cleanup()
    {
        QVERIFY2(u->fx.messages().isEmpty(), qPrintable(u->fx.messages().join('\n')));
        u.reset();
    }

    void tagesWerte_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("erwartet");   // "Feld=Wert Feld=Wert ..."
        const QDate karfreitag(2024, 3, 29);
        QTest::newRow("Feiertag mit Plan ohne Anwesenheit") << "feiertag" << karfreitag
            << "SOLL=8 IST=0 Diff=-8 Feiertag=8 Gesamt=0 Leerlauf=0";
        QTest::newRow("Feiertag mit etwas Anwesenheit") << "feiertag3" << karfreitag
            << "SOLL=8 IST=3 Diff=-5 Feiertag=8 Gesamt=-5 Leerlauf=3";
        QTest::newRow("Feiertag mit Einstellung") << "feiertagEinstellung" << karfreitag
            << "SOLL=0 IST=3 Diff=3 Feiertag=0 Gesamt=3";
        QTest::newRow("ganztags Urlaub") << "urlaub" << QDate(2024, 3, 12) << "SOLL=8 Urlaub=8 Diff=-8 Gesamt=0";
        QTest::newRow("Urlaub am Samstag ohne Plan") << "urlaub" << QDate(2024, 3, 16) << "SOLL=0 Urlaub=0 Gesamt=0";
        QTest::newRow("ganztags Flexzeit") << "flex" << QDate(2024, 3, 13) << "SOLL=8 Flexzeit=8 Diff=-8 Gesamt=-8";
        QTest::newRow("ganztags sonstige") << "sonstig" << QDate(2024, 3, 14) << "SonstiegerAusfall=8 Gesamt=0";
        QTest::newRow("Flexzeit 2 zaehlt als sonstige") << "flex2" << QDate(2024, 3, 14)
            << "SonstiegerAusfall=8 Flexzeit=0 Gesamt=0";
        QTest::newRow("Stundenabwesenheit") << "stunden" << QDate(2024, 3, 15) << "SonstiegerAusfall=2 Diff=-8 Gesamt=-6";
        QTest::newRow("zwei Abwesenheiten an einem Tag") << "zwei" << QDate(2024, 3, 15) << "SonstiegerAusfall=3 Gesamt=-5";
        QTest::newRow("ueber den Monatsanfang") << "rand" << QDate(2024, 3, 1) << "Urlaub=8";
        QTest::newRow("stornierte Anwesenheit") << "storno" << QDate(2024, 3, 18) << "IST=2 Diff=-6";
        QTest::newRow("Buchung mit Status 9") << "storno" << QDate(2024, 3, 19) << "Auftragsarbeit=1 Leerlauf=-1";
        QTest::newRow("negativer Leerlauf") << "leerlauf" << QDate(2024, 3, 20) << "IST=2 Auftragsarbeit=3 Leerlauf=-1";
        QTest::newRow("Aktion in Spalte") << "aktionen" << QDate(2024, 3, 21)
            << "IST=4 Auftragsarbeit=1 A1=1.5 A4=0.25 Leerlauf=1.25";
    }
    void tagesWerte()
    {
        QFETCH(QString, fall);
        QFETCH(QDate, tag);
        QFETCH(QString, erwartet);
        const QDate kf(2024, 3, 29);
        bool ok = true;
        if (fall.startsWith("feiertag")) {
            ok = u->plan(MA, kf, 8);
            if (fall != "feiertag")
                ok = ok && u->anwesenheit(MA, kf, 3);
            if (fall == "feiertagEinstellung")
                ok = ok && ObjSettings->SetSetting(QStringLiteral("IgnorSollStundenFeiertage"), 0, QStringLiteral("1"));
        } else if (fall == "urlaub") {
            ok = u->plan(MA, {2024, 3, 12}, 8) && u->abwesenheit(MA, {2024, 3, 12}, {2024, 3, 16}, 0, 1, 0);
        } else if (fall == "flex") {
            ok = u->plan(MA, {2024, 3, 13}, 8) && u->abwesenheit(MA, {2024, 3, 13}, {2024, 3, 13}, 0, 0, 1);
        } else if (fall == "sonstig" || fall == "flex2") {
            ok = u->plan(MA, {2024, 3, 14}, 8)
                 && u->abwesenheit(MA, {2024, 3, 14}, {2024, 3, 14}, 0, 0, fall == "flex2" ? 2 : 0);
        } else if (fall == "stunden" || fall == "zwei") {
            ok = u->plan(MA, {2024, 3, 15}, 8) && u->abwesenheit(MA, {2024, 3, 15}, {2024, 3, 15}, 2, 0, 0);
            if (fall == "zwei")
                ok = ok && u->abwesenheit(MA, {2024, 3, 15}, {2024, 3, 15}, 1, 0, 0);
        } else if (fall == "rand") {
            ok = u->plan(MA, {2024, 2, 29}, 8) && u->plan(MA, {2024, 3, 1}, 8)
                 && u->abwesenheit(MA, {2024, 2, 28}, {2024, 3, 2}, 0, 1, 0);
        } else if (fall == "storno") {
            ok = u->plan(MA, {2024, 3, 18}, 8) && u->anwesenheit(MA, {2024, 3, 18}, 2)
                 && u->anwesenheit(MA, {2024, 3, 18}, 5, 9) && u->arbeit(MA, {2024, 3, 19}, "Auftragsarbeit", 1)
                 && u->arbeit(MA, {2024, 3, 19}, "Auftragsarbeit", 4, 9);
        } else if (fall == "leerlauf") {
            ok = u->anwesenheit(MA, {2024, 3, 20}, 2) && u->arbeit(MA, {2024, 3, 20}, "Auftrag komplett", 3);
        } else if (fall == "aktionen") {
            ok = u->slot(6, "Waschen") && u->slot(8, "Leerlauf") && u->slot(9, "leerlauf")
                 && u->anwesenheit(MA, {2024, 3, 21}, 4) && u->arbeit(MA, {2024, 3, 21}, "Auftragsarbeit", 1)
                 && u->arbeit(MA, {2024, 3, 21}, "Waschen", 1) && u->arbeit(MA, {2024, 3, 21}, "Waschen", 0.5)
                 && u->arbeit(MA, {2024, 3, 21}, "leerlauf", 0.25)
                 && u->arbeit(MA, {2024, 3, 21}, "Pause", 0.5);
        }
        QVERIFY(ok);
        Ergebnis e;
        QVERIFY(Berechnen(3, 2024, 0, AlleMitarbeiter, kListe, e));
        QCOMPARE(ObjData->ConnectCount(), 0);
        const auto w = werte(*e.Zeilen, MA, tag);
        QVERIFY(!w.isEmpty());
        for (const QString &paar : erwartet.split(' ')) {
            const QString feld = paar.section('=', 0, 0);
            QVERIFY2(w.contains(feld), qPrintable(feld));
            QCOMPARE(w.value(feld), paar.section('=', 1).toDouble());
        }
        // The totals are the sums of the day rows, field by field.
        const auto summe = werte(*e.Zeilen, MA, QDate());
        for (auto it = summe.begin(); it != summe.end(); ++it) {
            Currency s;
            for (int d = 1; d <= 31; ++d)
                s += Currency::fromDouble(werte(*e.Zeilen, MA, QDate(2024, 3, d)).value(it.key()));
            QCOMPARE(Currency::fromDouble(it.value()), s);
        }
    }

    void spaltenUndParameter()
    {
        QVERIFY(u->slot(6, "Waschen") && u->slot(7, "Leerzeit") && u->slot(8, "") && u->slot(9, "leerlauf"));
        Ergebnis e;
        QVERIFY(Berechnen(3, 2024, MA, QStringLiteral("Müller, Stefan"), kListe, e));
        QStringList p;
        for (const auto &x : e.Parameter)
            p << x.first + "=" + x.second;
        QCOMPARE(p, (QStringList{"Mitarbeiter=Müller, Stefan", "Monat=3", "Jahr=2024", "ShowTaetigkeit1=Waschen",
                                 "ShowTaetigkeit2=", "ShowTaetigkeit3=", "ShowTaetigkeit4=leerlauf"}));
        QCOMPARE(e.Zeilen->fieldNames(),
                 (QStringList{"ZeilenTyp", "Datum", "Mitarbeiter", "MitarbeiterID", "SOLL", "IST", "Diff",
                              "Auftragsarbeit", "A1", "A4", "Leerlauf", "Urlaub", "Feiertag", "Flexzeit",
                              "SonstiegerAusfall", "Gesamt"}));
        QVERIFY(e.Zeilen->hasField("Soll"));
        QCOMPARE(e.Abfragen, 6);
        // Nothing shown: no A fields at all.
        QVERIFY(u->slot(6, "Leerlauf") && u->slot(9, QVariant()));
        QVERIFY(Berechnen(3, 2024, MA, QStringLiteral("Müller, Stefan"), kListe, e));
        QVERIFY(!e.Zeilen->hasField("A1") && !e.Zeilen->hasField("A4"));
        QCOMPARE(e.Parameter[3].second, QString());
    }

    void monate_data()
    {
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("tage");
        QTest::newRow("Februar 2023") << 2 << 2023 << 28;
        QTest::newRow("Februar 2024") << 2 << 2024 << 29;
        QTest::newRow("April") << 4 << 2024 << 30;
        QTest::newRow("Maerz") << 3 << 2024 << 31;
    }
    void monate()
    {
        QFETCH(int, monat);
        QFETCH(int, jahr);
        QFETCH(int, tage);
        Ergebnis e;
        QVERIFY(Berechnen(monat, jahr, 0, AlleMitarbeiter, kListe, e));
        QCOMPARE(e.Zeilen->recordCount(), tage + 1);
        QCOMPARE(e.Zeilen->valueAt(0, "Datum").toString(), QDate(jahr, monat, 1).toString("dd.MM.yyyy"));
        QCOMPARE(e.Zeilen->valueAt(tage - 1, "Datum").toString(), QDate(jahr, monat, tage).toString("dd.MM.yyyy"));
        QCOMPARE(e.Zeilen->valueAt(tage, "ZeilenTyp").toInt(), 1);
        QCOMPARE(e.Zeilen->valueAt(tage, "Datum").toString(), QStringLiteral("Gesamt"));
    }

    void alleInListenreihenfolge()
    {
        QVector<Eintrag> liste;
        QVERIFY(Mitarbeiterliste(u->heute, liste));
        QVERIFY(liste.size() >= 4);
        for (int i = 1; i < liste.size(); ++i)
            QVERIFY(liste[i - 1].text.localeAwareCompare(liste[i].text) <= 0);
        Ergebnis e;
        QVERIFY(Berechnen(2, 2024, 0, AlleMitarbeiter, liste, e));
        QCOMPARE(e.Zeilen->recordCount(), liste.size() * 30);
        for (int i = 0; i < liste.size(); ++i) {
            QCOMPARE(e.Zeilen->valueAt(i * 30, "MitarbeiterID").toInt(), liste[i].id);
            QCOMPARE(e.Zeilen->valueAt(i * 30 + 29, "Mitarbeiter").toString(), liste[i].text);
        }
        // One employee only.
        QVERIFY(Berechnen(2, 2024, liste[1].id, liste[1].text, liste, e));
        QCOMPARE(e.Zeilen->recordCount(), 30);
        // An empty list gives an empty recordset.
        QVERIFY(Berechnen(2, 2024, 0, AlleMitarbeiter, {}, e));
        QCOMPARE(e.Zeilen->recordCount(), 0);
    }

    void vorauswahl()
    {
        const QVector<Eintrag> liste = {{"A", 3}, {"B", 7}};
        QCOMPARE(Vorauswahl(liste, 0), 0);
        QCOMPARE(Vorauswahl(liste, 7), 2);
        QCOMPARE(Vorauswahl(liste, 99), 0);
    }

    void dialog()
    {
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<AufzeichnungsDrucker>(QStringLiteral("A4")));
        Druckerwahl::SetAnbieter(anbieter);
        QStringList meldungen;
        auto alt = modMeldungen::SetMsgBoxHandler([&](QMessageBox::Icon i, const QString &t, QMessageBox::StandardButtons) {
            meldungen << QStringLiteral("%1 %2").arg(int(i)).arg(t);
            return int(QMessageBox::Ok);
        });
        frmAuswertung2::SetHeute([] { return QDate(2024, 3, 5); });
        modAllgemein::AktuellerBenutzerID = MA;
        {
            frmAuswertung2 d;
            QCOMPARE(d.windowTitle(), QStringLiteral("Soll-Ist Auswertung"));
            QCOMPARE(d.txtMonatJahr->text(), QStringLiteral("3/2024"));
            QCOMPARE(d.cbMitarbeiter->itemText(0), QStringLiteral("<alle Mitarbeiter>"));
            QCOMPARE(d.cbMitarbeiter->currentData().toInt(), MA);
            d.cmdWeiter->click();
            QCOMPARE(d.txtMonatJahr->text(), QStringLiteral("4/2024"));
            d.cmdZurueck->click();
            d.cmdZurueck->click();
            QCOMPARE(d.txtMonatJahr->text(), QStringLiteral("2/2024"));

            d.txtMonatJahr->setText(QStringLiteral("13/2024"));
            d.cmdWeiter->click();
            QCOMPARE(d.txtMonatJahr->text(), QStringLiteral("13/2024"));
            d.cmdOK->click();
            QCOMPARE(meldungen, QStringList{QStringLiteral("%1 Bitte geben Sie einen gültigen Monat ein.").arg(int(QMessageBox::Warning))});
            QVERIFY(!Berichtsfenster::Offen(QStringLiteral("frmPrintAuswertung2")));

            d.txtMonatJahr->setText(QStringLiteral("2/2024"));
            d.cmdOK->click();
            QPointer<frmDruckvorschau> w = Berichtsfenster::Offen(QStringLiteral("frmPrintAuswertung2"));
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("Druckvorschau"));
            QCOMPARE(w->Bericht().AktuelleSeite, 1);
            QVERIFY(w->Bericht().SeitenbildAktuell);
            QCOMPARE(w->Recordset_()->recordCount(), 30);
            QCOMPARE(w->Bericht().Parameter(QStringLiteral("Monat")), QStringLiteral("2"));

            // A second run replaces the window.
            d.cbMitarbeiter->setCurrentIndex(0);
            d.cmdOK->click();
            QPointer<frmDruckvorschau> w2 = Berichtsfenster::Offen(QStringLiteral("frmPrintAuswertung2"));
            QVERIFY(w2 && w2 != w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!w);
            QVERIFY(w2->Recordset_()->recordCount() > 30);
            QCOMPARE(w2->Bericht().Parameter(QStringLiteral("Mitarbeiter")), QStringLiteral("<alle Mitarbeiter>"));
            delete w2;
        }
        modAllgemein::AktuellerBenutzerID = 0;
        {
            frmAuswertung2 d;
            QCOMPARE(d.cbMitarbeiter->currentIndex(), 0);
        }
        frmAuswertung2::SetHeute(nullptr);
        modMeldungen::SetMsgBoxHandler(alt);
        Druckerwahl::SetAnbieter(nullptr);
    }
};

QTEST_MAIN(tst_sollist)
#include "tst_sollist.moc"
