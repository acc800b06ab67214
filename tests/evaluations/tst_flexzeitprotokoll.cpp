// The flex-time log: its rows from FlexzeitProtokoll, its report on the recording
// surface, and the dialog from the main window's menu.
#include "FlexzeitProtokollAuswertung.h"
#include "FlexzeitProtokollBericht.h"
#include "SollIstTestdaten.h"
#include "frmAuswertung4.h"
#include "frmDruckvorschau.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "Meldungsboxen.h"
#include "modMeldungen.h"
#include "Berichtsfenster.h"
#include "DatePicker.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace FlexzeitProtokollAuswertung;

namespace {

struct Umgebung : SollIstUmgebung {
    int ma = 0, aendernder = 0;
    QString aendernderName;
    Umgebung()
    {
        if (!fx.ok())
            return;
        Recordset rs;
        ObjData->GetQueryRecordset(
            QStringLiteral("select MitarbeiterID, Nachname, Vorname from Mitarbeiter order by MitarbeiterID"), rs);
        rs.moveFirst();
        ma = rs.value(QStringLiteral("MitarbeiterID")).toInt();
        rs.moveNext();
        aendernder = rs.value(QStringLiteral("MitarbeiterID")).toInt();
        aendernderName = rs.value(QStringLiteral("Nachname")).toString() + QStringLiteral(", ")
                         + rs.value(QStringLiteral("Vorname")).toString();
        ObjData->Execute(QStringLiteral("delete from FlexzeitProtokoll"));
    }
    // One log entry; hours as given (an invalid QVariant = no value).
    bool eintrag(const QDate &tag, const QDateTime &geaendert, int aType, const QVariant &stunden, int modUser)
    {
        return ObjData->InsertRow(QStringLiteral("FlexzeitProtokoll"),
                                  {{"MitarbeiterID", ma}, {"Datum", QDateTime(tag, QTime(0, 0))}, {"AlterStand", 1.5},
                                   {"AlteStunden", stunden}, {"NeuerKontostand", -2.25}, {"NeueStunden", stunden},
                                   {"SollStunden", stunden}, {"IstStunden", stunden}, {"AType", aType},
                                   {"ModDatum", geaendert}, {"ModUser", modUser}});
    }
};

QStringList spalte(const Recordset &rs, const QString &feld)
{
    QStringList l;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariant v = rs.valueAt(r, feld);
        l << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return l;
}

std::unique_ptr<Recordset> handZeilen(int n)
{
    auto rs = std::make_unique<Recordset>();
    QStringList f{QStringLiteral("ZeilenTyp")};
    for (int k = 1; k <= 10; ++k)
        f << QStringLiteral("Spalte%1").arg(k);
    rs->open(f);
    for (int i = 0; i < n; ++i)
        rs->appendRow({1, QStringLiteral("Z%1").arg(i), QString(), "1,00", "2,00", "3,00", "4,00", "5,00",
                       i == 0 ? QVariant() : QVariant(QStringLiteral("Muster, Max - 01.03.2024 10:00:00")), "ME",
                       " "});
    return rs;
}

} // namespace

class tst_flexzeitprotokoll : public QObject {
    Q_OBJECT
private slots:
    void codes_data()
    {
        QTest::addColumn<QVariant>("aType");
        QTest::addColumn<QString>("code");
        const char *c[] = {"SB", "TS", "TP", "ME", "AG", "AE", "MW", "MS"};
        for (int t = 0; t < 8; ++t)
            QTest::addRow("%d", t) << QVariant(t) << QString::fromLatin1(c[t]);
        QTest::newRow("8") << QVariant(8) << QStringLiteral(" ");
        QTest::newRow("-1") << QVariant(-1) << QStringLiteral(" ");
        QTest::newRow("null") << QVariant() << QStringLiteral(" ");
    }
    void codes()
    {
        QFETCH(QVariant, aType);
        QFETCH(QString, code);
        QCOMPARE(Code(aType), code);
    }

    void stunden_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("0") << QVariant(0.0) << QStringLiteral("0,00");
        QTest::newRow("neg") << QVariant(-1.25) << QStringLiteral("-1,25");
        QTest::newRow("gross") << QVariant(1234.5) << QStringLiteral("1234,50");
    }
    void stunden()
    {
        QFETCH(QVariant, wert);
        QFETCH(QString, text);
        QCOMPARE(Stunden(wert), text);
    }

    // Range by the day concerned, both sort orders, absence changes without day
    // hours, manual corrections with 0, and changers that are no employee.
    void zeilen_data()
    {
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("tage");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("betroffen") << QDate(2024, 3, 1) << QDate(2024, 3, 5) << 0
                                   << QStringList{"02.03.2024", "02.03.2024", "04.03.2024", "05.03.2024"}
                                   << QStringList{"TS", "ME", "SB", "AG"};
        QTest::newRow("aenderung") << QDate(2024, 3, 1) << QDate(2024, 3, 5) << 1
                                   << QStringList{"02.03.2024", "04.03.2024", "05.03.2024", "02.03.2024"}
                                   << QStringList{"TS", "SB", "AG", "ME"};
        QTest::newRow("spaeter") << QDate(2024, 3, 9) << QDate(2024, 3, 11) << 0 << QStringList{} << QStringList{};
        QTest::newRow("umgekehrt") << QDate(2024, 3, 5) << QDate(2024, 3, 1) << 0 << QStringList{} << QStringList{};
    }
    void zeilen()
    {
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        QFETCH(int, sort);
        QFETCH(QStringList, tage);
        QFETCH(QStringList, codes);
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        QVERIFY(u.eintrag({2024, 3, 2}, {{2024, 3, 2}, {17, 0}}, 1, 0.5, u.aendernder));
        QVERIFY(u.eintrag({2024, 3, 4}, {{2024, 3, 4}, {17, 0}}, 0, 0.75, 0));
        QVERIFY(u.eintrag({2024, 3, 5}, {{2024, 3, 5}, {9, 0}}, 4, QVariant(), u.aendernder));
        QVERIFY(u.eintrag({2024, 3, 2}, {{2024, 3, 10}, {8, 30, 5}}, 3, 0.0, 99999));
        QVERIFY(u.eintrag({2024, 3, 6}, {{2024, 3, 6}, {8, 0}}, 0, 1.0, u.aendernder));

        Ergebnis e;
        QVERIFY(Berechnen(u.ma, QStringLiteral("Muster, Max"), von, bis, Sortierung(sort), e));
        QVERIFY(e.Zeilen);
        QCOMPARE(e.Zeilen->fieldCount(), 11);
        QCOMPARE(e.Zeilen->fieldName(8), QStringLiteral("Spalte8"));
        QCOMPARE(spalte(*e.Zeilen, "Spalte1"), tage);
        QCOMPARE(spalte(*e.Zeilen, "Spalte9"), codes);
        QCOMPARE(e.Parameter.size(), 3);
        QCOMPARE(e.Parameter[0].second, von.toString("dd.MM.yyyy"));
        QCOMPARE(e.Parameter[2].second, QStringLiteral("Muster, Max"));
        for (int r = 0; r < e.Zeilen->recordCount(); ++r) {
            const QString code = e.Zeilen->valueAt(r, "Spalte9").toString();
            QCOMPARE(e.Zeilen->valueAt(r, "ZeilenTyp").toInt(), 1);
            QCOMPARE(e.Zeilen->valueAt(r, "Spalte3").toString(), QStringLiteral("1,50"));
            QCOMPARE(e.Zeilen->valueAt(r, "Spalte5").toString(), QStringLiteral("-2,25"));
            QCOMPARE(e.Zeilen->valueAt(r, "Spalte10").toString(), QStringLiteral(" "));
            const QString std = e.Zeilen->valueAt(r, "Spalte2").toString();
            if (code == "AG")
                QCOMPARE(std, QString());
            if (code == "ME")
                QCOMPARE(std, QStringLiteral("0,00"));
            if (code == "TS") {
                QCOMPARE(e.Zeilen->valueAt(r, "Spalte7").toString(), QStringLiteral("0,50"));
                QCOMPARE(e.Zeilen->valueAt(r, "Spalte8").toString(),
                         u.aendernderName + QStringLiteral(" - 02.03.2024 17:00:00"));
            }
            // Changers that are no employee are listed, their cell empty.
            if (code == "SB" || code == "ME")
                QVERIFY(e.Zeilen->valueAt(r, "Spalte8").isNull());
        }
    }

    void seitenkopf()
    {
        clsBericht b(std::make_unique<FlexzeitProtokollBericht>(), BerichtEinstellungen::Auswertung());
        b.AddParameter("Mitarbeiter", "Muster, Max");
        b.AddParameter("DatumVon", "01.03.2024");
        b.AddParameter("DatumBis", "05.03.2024");
        AufzeichnungsZiel t;
        int startY = 0, used = 0;
        b.Sektionen().DrawSeitenKopf(t, startY, used);
        QCOMPARE(used, 2614);   // 700 + 414 + 200 + 150 + 230 + 345 + 230 + 230 + 115
        const QStringList texte = t.textListe();
        QCOMPARE(texte.first(), QStringLiteral("Flexzeitkonto - Protokoll"));
        QVERIFY(texte.contains("Muster, Max") && texte.contains("01.03.2024") && texte.contains("05.03.2024"));
        QVERIFY(texte.contains("Kontost.") && texte.contains("BA") && texte.contains("durch"));
        for (const QString &x : texte)
            QVERIFY(!x.startsWith("Autohaus"));
        QCOMPARE(t.linien().size(), 1);
        QCOMPARE(t.linien().first().y, 2499.0);
        QCOMPARE(t.linien().first().x2, 11906.0 - 1000);
    }

    // Rows per page: a row ending exactly at MaxHeight1 stays; pages alike in any order.
    void details_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("max1");
        QTest::addColumn<int>("seite");
        QTest::addColumn<int>("gezeichnet");
        QTest::addColumn<bool>("komplett");
        QTest::addColumn<int>("used");
        QTest::newRow("leer") << 0 << 690 << 1 << 0 << true << 0;
        QTest::newRow("genau voll") << 3 << 690 << 1 << 3 << true << 690;
        QTest::newRow("ein Twip zu wenig") << 3 << 689 << 1 << 2 << false << 460;
        QTest::newRow("zweite Seite") << 5 << 690 << 2 << 2 << true << 460;
        QTest::newRow("hinter dem Ende") << 3 << 690 << 2 << 0 << true << 0;
    }
    void details()
    {
        QFETCH(int, zeilen);
        QFETCH(int, max1);
        QFETCH(int, seite);
        QFETCH(int, gezeichnet);
        QFETCH(bool, komplett);
        QFETCH(int, used);
        auto rs = handZeilen(zeilen);
        clsBericht b(std::make_unique<FlexzeitProtokollBericht>(), BerichtEinstellungen::Auswertung());
        b.SetRecordset(rs.get());
        for (int mal = 0; mal < 2; ++mal) {
            AufzeichnungsZiel t;
            int startY = 0, u = -1;
            bool dc = false, gz = false;
            b.Sektionen().DrawDetails(t, startY, u, max1, max1, seite, dc, gz);
            QCOMPARE(dc, komplett);
            QCOMPARE(gz, gezeichnet > 0);
            QCOMPARE(u, used);
            // Empty cells draw nothing; every other cell at its column.
            QStringList tage;
            for (const auto &e : t.texte()) {
                if (e.text.startsWith('Z')) {
                    tage << e.text;
                    QCOMPARE(e.x, 1150.0);
                } else if (e.text == "ME") {
                    QCOMPARE(e.x, 6550.0);
                } else if (e.text.startsWith("Muster")) {
                    QCOMPARE(e.x, 7350.0);
                } else if (e.text == "5,00") {
                    QCOMPARE(e.x, 5950.0);
                }
            }
            QCOMPARE(tage.size(), gezeichnet);
            if (gezeichnet > 0) {
                QCOMPARE(tage.first(), QStringLiteral("Z%1").arg(seite == 1 ? 0 : 3));
                QCOMPARE(t.texte().first().y, 0.0);
            }
        }
    }

    void ausDemMenue()
    {
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        QVERIFY(u.eintrag({2024, 3, 2}, {{2024, 3, 2}, {17, 0}}, 1, 0.5, u.aendernder));
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<AufzeichnungsDrucker>(QStringLiteral("Testdrucker A4")));
        Druckerwahl::SetAnbieter(anbieter);
        QStringList meldungen;
        Meldungsboxen::Aufzeichnen(meldungen);
        frmAuswertung4::SetHeute([] { return QDate(2024, 3, 5); });
        modAllgemein::AktuellerBenutzerID = u.ma;

        frmMain::RegisterProgramWindows();
        frmMain w;
        w.AktualisiereFensterBefehle();
        w.EnableDisableMenus(true);
        w.show();
        QVERIFY(w.mnuAuswertung4->isEnabled());
        w.mnuAuswertung4->trigger();
        auto *d = qobject_cast<frmAuswertung4 *>(w.FindFenster(QStringLiteral("frmAuswertung4")));
        QVERIFY(d);
        QCOMPARE(d->txtVon->Text(), QStringLiteral("20.02.2024"));
        QCOMPARE(d->txtBis->Text(), QStringLiteral("05.03.2024"));
        QVERIFY(d->optSortBy[0]->isChecked());
        QCOMPARE(d->cbMitarbeiter->currentData().toInt(), u.ma);
        w.mnuAuswertung4->trigger();
        QCOMPARE(qobject_cast<frmAuswertung4 *>(w.FindFenster(QStringLiteral("frmAuswertung4"))), d);

        d->txtBis->setText(QStringLiteral("32.03.2024"));
        d->cmdOK->click();
        QCOMPARE(meldungen, QStringList{QStringLiteral("Bitte geben Sie einen gültigen Datumsbereich ein.")});
        QVERIFY(!w.FindFenster(QStringLiteral("frmPrintAuswertung8")));

        d->txtVon->setText(QStringLiteral("1.3.24"));
        d->txtBis->setText(QStringLiteral("05.03.2024"));
        d->cmdOK->click();
        auto *r = qobject_cast<frmDruckvorschau *>(w.FindFenster(QStringLiteral("frmPrintAuswertung8")));
        QVERIFY(r);
        QCOMPARE(r->windowTitle(), QStringLiteral("Druckvorschau"));
        QCOMPARE(r->Bericht().Parameter("DatumVon"), QStringLiteral("01.03.2024"));
        QCOMPARE(r->Bericht().RsBericht->recordCount(), 1);
        QCOMPARE(r->Bericht().AnzahlSeiten, 1);
        QCOMPARE(meldungen.size(), 1);

        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            d->parentWidget()->grab().save(ablage + QStringLiteral("/frmAuswertung4.png"));
            w.resize(1100, 800);
            w.grab().save(ablage + QStringLiteral("/flexprotokoll-vorschau.png"));
        }
        w.close();
        modAllgemein::AktuellerBenutzerID = 0;
        frmAuswertung4::SetHeute(nullptr);
        modMeldungen::SetMsgBoxHandler(nullptr);
        Druckerwahl::SetAnbieter(nullptr);
        Berichtsfenster::SetHandler(nullptr);
    }
};

QTEST_MAIN(tst_flexzeitprotokoll)
#include "tst_flexzeitprotokoll.moc"
