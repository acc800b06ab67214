// The flex-time log: its rows from FlexzeitProtokoll, its report on the recording
// surface, on the preview page and in a PDF, and the dialog from the main window's menu.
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
#include "PdfText.h"
#include "Testdrucker.h"
#include "frmPrintAuswertung8.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace FlexzeitProtokollAuswertung;

namespace {

// Fixture for the log tests: ma is the lowest employee id, whose entries are written, and
// aendernder the next id, the changer whose name appears in the rows; the log table is emptied so
// only entries written by a test exist.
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
        // Every entry gets old balance 1.5 and new balance -2.25, and the given hours go into all
        // four hour fields, so row checks can expect "1,50" and "-2,25" in every case.
        return ObjData->InsertRow(QStringLiteral("FlexzeitProtokoll"),
                                  {{"MitarbeiterID", ma}, {"Datum", QDateTime(tag, QTime(0, 0))}, {"AlterStand", 1.5},
                                   {"AlteStunden", stunden}, {"NeuerKontostand", -2.25}, {"NeueStunden", stunden},
                                   {"SollStunden", stunden}, {"IstStunden", stunden}, {"AType", aType},
                                   {"ModDatum", geaendert}, {"ModUser", modUser}});
    }
};

// Reads one field from every row as text; null becomes "<null>" so it stays distinct from an empty
// string.
QStringList spalte(const Recordset &rs, const QString &feld)
{
    QStringList l;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariant v = rs.valueAt(r, feld);
        l << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return l;
}

// n hand-made report rows of type 1: day text "Z0", "Z1" and so on in Spalte1, an empty Spalte2,
// the figures 1,00 to 5,00 in Spalte3 to Spalte7, a changer text in Spalte8 except on the first
// row, code "ME" and a blank Spalte10.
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

// Entry lines (Spalte1 to Spalte10) whose figures reach three digits: a day corrected
// by -120,00 against a balance of -131,75 (new balance -251,75) with an actual figure
// of 176,25 beside its change code, a line with such figures in every value column,
// and an absence change without day hours.
const QVector<QStringList> &breiteEintraege()
{
    // Static so the returned reference stays valid, and breiteZeilen and gedruckteZeilen read the
    // same entries.
    static const QVector<QStringList> z = {
        {"02.03.2024", "-12,50", "-131,75", "-120,00", "-251,75", "8,00", "176,25",
         "Muster, Max - 02.03.2024 17:00:00", "TS", " "},
        {"04.03.2024", "-120,00", "-251,75", "-131,75", "-251,75", "-120,00", "176,25",
         "Muster, Max - 04.03.2024 08:00:00", "ME", " "},
        {"05.03.2024", "", "-251,75", "", "-131,75", "", "", "Muster, Max - 05.03.2024 09:00:00", "AG", " "},
    };
    return z;
}

std::shared_ptr<Recordset> breiteZeilen()
{
    auto rs = std::make_shared<Recordset>();
    QStringList f{QStringLiteral("ZeilenTyp")};
    for (int k = 1; k <= 10; ++k)
        f << QStringLiteral("Spalte%1").arg(k);
    rs->open(f);
    for (const QStringList &e : breiteEintraege()) {
        // Each row starts with ZeilenTyp 1 and then takes Spalte1 to Spalte10 from the entry in
        // order.
        QVector<QVariant> v{1};
        for (const QString &t : e)
            v << t;
        rs->appendRow(v);
    }
    return rs;
}

// The texts of a printed line by column (empty and blank cells left out): the two
// heading lines, then the entry lines with Spalte1 to Spalte7, Spalte9, Spalte10 and
// Spalte8 in the columns 1 to 10.
QVector<QVector<QPair<int, QString>>> gedruckteZeilen()
{
    QVector<QVector<QPair<int, QString>>> zeilen;
    const QStringList kopf1 = {"", "alt", "alter", "neu", "neuer", "Soll-", "Ist-", "", "", "Eintrag"};
    const QStringList kopf2 = {"Datum", "Std.", "Kontost.", "Std.", "Kontost.", "Std.", "Std.", "BA", "", "durch"};
    // Heading cells left empty in the arrays draw nothing and are dropped, keeping only the
    // printed column index and text.
    for (const QStringList &kopf : {kopf1, kopf2}) {
        QVector<QPair<int, QString>> z;
        for (int k = 0; k < 10; ++k)
            if (!kopf[k].isEmpty())
                z.append({k, kopf[k]});
        zeilen << z;
    }
    // Print column k shows entry field feld[k]: columns 7, 8 and 9 take Spalte9, Spalte10 and
    // Spalte8, so the first entry prints "TS" in column 7 and the changer in column 9.
    const int feld[10] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 7};
    for (const QStringList &e : breiteEintraege()) {
        QVector<QPair<int, QString>> z;
        // Trimming drops the blank Spalte10 as well as the empty cells of the absence change.
        for (int k = 0; k < 10; ++k)
            if (!e[feld[k]].trimmed().isEmpty())
                z.append({k, e[feld[k]]});
        zeilen << z;
    }
    return zeilen;
}

// The three header parameters, shared by the surface and PDF tests.
void kopfParameter(clsBericht &b)
{
    b.AddParameter("Mitarbeiter", "Muster, Max");
    b.AddParameter("DatumVon", "01.03.2024");
    b.AddParameter("DatumBis", "05.03.2024");
}


} // namespace

class tst_flexzeitprotokoll : public QObject {
    Q_OBJECT
private slots:
    void codes_data()
    {
        QTest::addColumn<QVariant>("aType");
        QTest::addColumn<QString>("code");
        // Types 0 to 7 map to these codes in order; 8, -1 and a null type each give a single
        // blank.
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
        // A null value gives an empty text; others have a decimal comma, two places and no
        // grouping, as 1234.5 giving "1234,50".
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
        // Sort 0 orders by the day concerned; sort 1 by change time, so the ME entry for 2 March,
        // changed on 10 March, moves to the end. The entry for 6 March lies outside 1 to 5 March
        // in both.
        QTest::newRow("betroffen") << QDate(2024, 3, 1) << QDate(2024, 3, 5) << 0
                                   << QStringList{"02.03.2024", "02.03.2024", "04.03.2024", "05.03.2024"}
                                   << QStringList{"TS", "ME", "SB", "AG"};
        QTest::newRow("aenderung") << QDate(2024, 3, 1) << QDate(2024, 3, 5) << 1
                                   << QStringList{"02.03.2024", "04.03.2024", "05.03.2024", "02.03.2024"}
                                   << QStringList{"TS", "SB", "AG", "ME"};
        // 9 to 11 March holds only the ME entry's change time, not its day, so no row; a reversed
        // range also gives no rows.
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
        // The five entries: type 1 (TS) with hours 0.5, type 0 (SB) changed by id 0, type 4 (AG)
        // without hours, type 3 (ME) with hours 0 changed by id 99999, and type 0 on 6 March.
        QVERIFY(u.eintrag({2024, 3, 2}, {{2024, 3, 2}, {17, 0}}, 1, 0.5, u.aendernder));
        QVERIFY(u.eintrag({2024, 3, 4}, {{2024, 3, 4}, {17, 0}}, 0, 0.75, 0));
        QVERIFY(u.eintrag({2024, 3, 5}, {{2024, 3, 5}, {9, 0}}, 4, QVariant(), u.aendernder));
        QVERIFY(u.eintrag({2024, 3, 2}, {{2024, 3, 10}, {8, 30, 5}}, 3, 0.0, 99999));
        QVERIFY(u.eintrag({2024, 3, 6}, {{2024, 3, 6}, {8, 0}}, 0, 1.0, u.aendernder));

        Ergebnis e;
        QVERIFY(Berechnen(u.ma, QStringLiteral("Muster, Max"), von, bis, Sortierung(sort), e));
        QVERIFY(e.Zeilen);
        // ZeilenTyp plus Spalte1 to Spalte10 make 11 fields, so field index 8 is Spalte8.
        QCOMPARE(e.Zeilen->fieldCount(), 11);
        QCOMPARE(e.Zeilen->fieldName(8), QStringLiteral("Spalte8"));
        QCOMPARE(spalte(*e.Zeilen, "Spalte1"), tage);
        QCOMPARE(spalte(*e.Zeilen, "Spalte9"), codes);
        // Three parameters: the start date as dd.MM.yyyy first and the employee's name third.
        QCOMPARE(e.Parameter.size(), 3);
        QCOMPARE(e.Parameter[0].second, von.toString("dd.MM.yyyy"));
        QCOMPARE(e.Parameter[2].second, QStringLiteral("Muster, Max"));
        for (int r = 0; r < e.Zeilen->recordCount(); ++r) {
            const QString code = e.Zeilen->valueAt(r, "Spalte9").toString();
            QCOMPARE(e.Zeilen->valueAt(r, "ZeilenTyp").toInt(), 1);
            QCOMPARE(e.Zeilen->valueAt(r, "Spalte3").toString(), QStringLiteral("1,50"));
            QCOMPARE(e.Zeilen->valueAt(r, "Spalte5").toString(), QStringLiteral("-2,25"));
            QCOMPARE(e.Zeilen->valueAt(r, "Spalte10").toString(), QStringLiteral(" "));
            // Spalte2 holds the entry's hours: empty for the AG entry without hours, "0,00" for
            // the ME entry with 0.
            const QString std = e.Zeilen->valueAt(r, "Spalte2").toString();
            if (code == "AG")
                QCOMPARE(std, QString());
            if (code == "ME")
                QCOMPARE(std, QStringLiteral("0,00"));
            if (code == "TS") {
                // The changer cell joins "Nachname, Vorname", " - " and the change time as
                // dd.MM.yyyy hh:mm:ss.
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
        // Drawing starts at startY 0; used receives the header's height in twips.
        b.Sektionen().DrawSeitenKopf(t, startY, used);
        QCOMPARE(used, 2614);   // 700 + 414 + 200 + 150 + 230 + 345 + 230 + 230 + 115
        const QStringList texte = t.textListe();
        QCOMPARE(texte.first(), QStringLiteral("Flexzeitkonto - Protokoll"));
        QVERIFY(texte.contains("Muster, Max") && texte.contains("01.03.2024") && texte.contains("05.03.2024"));
        QVERIFY(texte.contains("Kontost.") && texte.contains("BA") && texte.contains("durch"));
        for (const QString &x : texte)
            QVERIFY(!x.startsWith("Autohaus"));
        // One rule, at 2499, which is 115 twips above the header's end at 2614, running to 1000
        // twips short of the A4 width of 11906 twips.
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
        // Each row takes 230 twips, so 690 fits three; with 689 only two fit (460) and the page is
        // incomplete; five rows put Z3 and Z4 on page 2; page 2 of three rows draws nothing and
        // reports complete.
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
        // The same page is drawn twice on fresh surfaces, and both passes must give the same
        // result.
        for (int mal = 0; mal < 2; ++mal) {
            AufzeichnungsZiel t;
            // used starts at -1 so the check shows the call set it, 0 included.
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
                    // Positions in twips: the day at 1150, Spalte7 ("5,00") at 5950, the code at
                    // 6550, the changer at 7350.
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
                // Page 1 starts with Z0, page 2 with Z3, the row after the three that fit on a
                // page; the first text sits at startY 0.
                QCOMPARE(tage.first(), QStringLiteral("Z%1").arg(seite == 1 ? 0 : 3));
                QCOMPARE(t.texte().first().y, 0.0);
            }
        }
    }

    // Headings and entries on the recording surface: every text whole at its column,
    // on its line's baseline, and ending at least 60 twips before the next text.
    void zahlenGetrenntAufDerAufzeichnung()
    {
        auto rs = breiteZeilen();
        clsBericht b(std::make_unique<FlexzeitProtokollBericht>(), BerichtEinstellungen::Auswertung());
        kopfParameter(b);
        b.SetRecordset(rs.get());
        AufzeichnungsZiel t;
        int startY = 0, kopf = 0, used = 0;
        bool dc = false, gz = false;
        b.Sektionen().DrawSeitenKopf(t, startY, kopf);
        b.Sektionen().DrawDetails(t, kopf, used, 16000, 16000, 1, dc, gz);
        QVERIFY(dc && gz);

        // The texts from the heading's first line down, grouped by baseline.
        const auto alt = std::find_if(t.eintraege.cbegin(), t.eintraege.cend(), [](const auto &e) { return e.text == "alt"; });
        QVERIFY(alt != t.eintraege.cend());
        // Keyed by rounded baseline, the map yields the lines top to bottom, the order of
        // gedruckteZeilen.
        QMap<int, QVector<AufzeichnungsZiel::Eintrag>> zeilen;
        for (const auto &e : t.texte())
            if (e.y + e.size * 18 >= alt->y + alt->size * 18 && !e.text.trimmed().isEmpty())
                zeilen[qRound(e.y + e.size * 18)] << e;
        const auto erwartet = gedruckteZeilen();
        QCOMPARE(zeilen.size(), erwartet.size());
        int i = 0;
        for (auto z = zeilen.cbegin(); z != zeilen.cend(); ++z, ++i) {
            QVector<AufzeichnungsZiel::Eintrag> texte = z.value();
            // Within a line, texts are taken left to right to match the expected column order.
            std::sort(texte.begin(), texte.end(), [](const auto &l, const auto &r) { return l.x < r.x; });
            QCOMPARE(texte.size(), erwartet[i].size());
            for (int j = 0; j < texte.size(); ++j) {
                const auto &e = texte[j];
                const int k = erwartet[i][j].first;
                QCOMPARE(e.text, erwartet[i][j].second);
                QCOMPARE(e.x, double(FlexzeitProtokollBericht::Spalten[k]));
                QVERIFY2(e.size <= 10 && e.size >= 7, qPrintable(e.text));
                if (j + 1 < texte.size()) {
                    // The width estimate is 10 twips per character per size unit, 10 % more when
                    // bold: "-251,75" at size 8 ends 560 twips after its start and needs 60 more
                    // before the next text.
                    const double ende = e.x + e.text.size() * e.size * 10 * (e.bold ? 1.1 : 1.0);
                    QVERIFY2(ende + 60 <= texte[j + 1].x + 1e-9,
                             qPrintable(QStringLiteral("%1 endet bei %2, %3 beginnt bei %4")
                                            .arg(e.text).arg(ende).arg(texte[j + 1].text).arg(texte[j + 1].x)));
                }
            }
        }
        // After drawing, the surface's font is back at size 10.
        QCOMPARE(t.FontSize, 10.0);
    }

    // The preview's page at 100 %: directly left of every column's start, the three
    // pixel columns stay free of ink over the heading and all entry lines, so every
    // text's ink ends apart from the next column's.
    void zahlenGetrenntInDerVorschau()
    {
        // An A4 test printer of 11906 by 16838 twips is the only printer, and the program's stored
        // printer choice is reset.
        NurDrucker(std::make_shared<AufzeichnungsDrucker>("Testdrucker A4", 11906, 16838));
        Druckerwahl::ZuruecksetzenProgrammDrucker();
        frmPrintAuswertung8 w;
        w.AddParameter("Mitarbeiter", "Muster, Max");
        w.AddParameter("DatumVon", "01.03.2024");
        w.AddParameter("DatumBis", "05.03.2024");
        w.SetRecordset(breiteZeilen());
        w.resize(1000, 760);
        w.Preview();
        QCOMPARE(w.cbZoom->currentText(), QStringLiteral("100 %"));
        const QImage seite = w.Bericht().Seitenbild().convertToFormat(QImage::Format_RGB32);
        // At 100 % one pixel is 15 twips: 11906/15 rounds to 794 and 16838/15 to 1123.
        QCOMPARE(seite.size(), QSize(794, 1123));
        // A pixel counts as ink when its gray value is under 192.
        auto tinte = [&](int x, int y) { return qGray(seite.pixel(x, y)) < 192; };

        // The rule below the heading: a row dark between the margins.
        const int links = 1000 / 15 + 2, rechts = (11906 - 1000) / 15 - 2;
        auto istRegel = [&](int y) {
            int d = 0;
            for (int x = links; x <= rechts; ++x)
                d += tinte(x, y) ? 1 : 0;
            // A row is the rule when more than 95 % of its pixels between the margins are ink.
            return d > 0.95 * (rechts - links + 1);
        };
        int regel = -1;
        for (int y = 1; y < seite.height() - 1 && regel < 0; ++y)   // inside the page's frame
            if (istRegel(y))
                regel = y;
        QVERIFY(regel > 0);
        // From just below the date line (the heading's two lines above the rule) to the
        // page's end; the three entry lines below the rule.
        QImage probe(10, 10, QImage::Format_RGB32);
        QPainter maler(&probe);
        PainterZiel messung(maler, 96, 150, 150, true);
        // The height of "Wj" in twips on a painter surface, divided by 15, gives one text line in
        // pixels.
        const int zeile = qRound(messung.TextHeight(QStringLiteral("Wj")) / 15.0);
        // Two text lines plus 3 pixels above the rule reach the top of the heading.
        const int oben = regel - 2 * zeile - 3;
        int unten = regel;
        // unten ends at the last inked row below the rule, the end of the entries.
        for (int y = regel + 1; y < seite.height() - 1; ++y)
            for (int x = links; x <= rechts; ++x)
                if (tinte(x, y))
                    unten = y;
        QVERIFY2(unten > regel + 2 * zeile, qPrintable(QString::number(unten - regel)));
        for (int k = 1; k < 10; ++k) {
            // A column's first pixel, rounded up; the strip 4 to 2 pixels left of it must have no
            // ink outside the rule's rows.
            const int anfang = int(std::ceil(FlexzeitProtokollBericht::Spalten[k] / 15.0));
            for (int x = anfang - 4; x <= anfang - 2; ++x)
                for (int y = oben; y <= unten; ++y)
                    if (!istRegel(y))
                        QVERIFY2(!tinte(x, y), qPrintable(QStringLiteral("Tinte bei x %1, y %2 vor Spalte %3")
                                                              .arg(x).arg(y).arg(k + 1)));
            // The column's own texts begin right of the strip.
            bool eigene = false;
            for (int y = oben; y <= unten && !eigene; ++y)
                eigene = !istRegel(y) && (tinte(anfang, y) || tinte(anfang + 1, y) || tinte(anfang + 2, y));
            // Column 9 (k 8) has no text in these rows: both heading cells are empty and Spalte10
            // is blank, so only it may lack ink.
            QVERIFY2(eigene || k == 8, qPrintable(QString::number(k + 1)));
        }

        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            seite.save(ablage + "/flexprotokoll-zahlen-seite.png");
            w.grab().save(ablage + "/flexprotokoll-zahlen-vorschau.png");
        }
        // Resets the printer provider for later tests.
        Druckerwahl::SetAnbieter(nullptr);
    }

    // Printed to PDF and read back: each heading and each figure a word of its own,
    // whole, and apart from the next by a visible gap.
    void zahlenGetrenntImPdf()
    {
        // The temporary directory and the PDF in it are removed when dir goes out of scope;
        // ARTIFACT_DIR gets a copy.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString datei = dir.filePath("flexprotokoll.pdf");
        NurPdfDrucker(datei);
        auto rs = breiteZeilen();
        clsBericht b(std::make_unique<FlexzeitProtokollBericht>(), BerichtEinstellungen::Auswertung());
        kopfParameter(b);
        b.SetRecordset(rs.get());
        b.SetSichtbar(true);
        QVERIFY(b.DruckerWaehlen("PDF A4"));
        QVERIFY(b.Drucken());
        Druckerwahl::SetAnbieter(nullptr);
        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            QFile::remove(ablage + "/flexprotokoll-zahlen.pdf");
            QFile::copy(datei, ablage + "/flexprotokoll-zahlen.pdf");
        }
        const auto blaetter = PdfWoerter(datei);
        // All lines fit on one sheet.
        QCOMPARE(blaetter.size(), 1);
        for (const auto &erwartet : gedruckteZeilen()) {
            // The line's words up to the changer (column 10), whose name and time are
            // words of their own.
            const QVector<PdfWort> zeile = PdfZeile(blaetter[0], erwartet.first().second);
            QStringList woerter, soll;
            for (const auto &[k, text] : erwartet)
                soll << text.split(' ', Qt::SkipEmptyParts);
            for (const PdfWort &w : zeile)
                woerter << w.text;
            QCOMPARE(woerter, soll);
            // Gaps are checked only up to the changer: before it each column holds one word, so
            // word j lines up with column j; the gap must be at least 2.5 units.
            for (int j = 0; j + 1 < erwartet.size() && erwartet[j + 1].first < 9; ++j)
                QVERIFY2(zeile[j].xMax + 2.5 <= zeile[j + 1].xMin,
                         qPrintable(QStringLiteral("%1 bis %2, %3 ab %4")
                                        .arg(zeile[j].text).arg(zeile[j].xMax).arg(zeile[j + 1].text).arg(zeile[j + 1].xMin)));
        }
    }

    void ausDemMenue()
    {
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        QVERIFY(u.eintrag({2024, 3, 2}, {{2024, 3, 2}, {17, 0}}, 1, 0.5, u.aendernder));
        NurDrucker(std::make_shared<AufzeichnungsDrucker>(QStringLiteral("Testdrucker A4")));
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
        // Today is fixed at 5 March 2024; the range defaults to 20.02.2024, fourteen days earlier,
        // up to that day.
        QCOMPARE(d->txtVon->Text(), QStringLiteral("20.02.2024"));
        QCOMPARE(d->txtBis->Text(), QStringLiteral("05.03.2024"));
        // The first sort option is preset, and the list preselects the current user.
        QVERIFY(d->optSortBy[0]->isChecked());
        QCOMPARE(d->cbMitarbeiter->currentData().toInt(), u.ma);
        // A second trigger raises the same dialog instead of opening another.
        w.mnuAuswertung4->trigger();
        QCOMPARE(qobject_cast<frmAuswertung4 *>(w.FindFenster(QStringLiteral("frmAuswertung4"))), d);

        // Day 32 is rejected: one warning, no preview.
        d->txtBis->setText(QStringLiteral("32.03.2024"));
        d->cmdOK->click();
        QCOMPARE(meldungen, QStringList{QStringLiteral("Bitte geben Sie einen gültigen Datumsbereich ein.")});
        QVERIFY(!w.FindFenster(QStringLiteral("frmPrintAuswertung8")));

        // The short form "1.3.24" is accepted and reaches the report as "01.03.2024".
        d->txtVon->setText(QStringLiteral("1.3.24"));
        d->txtBis->setText(QStringLiteral("05.03.2024"));
        d->cmdOK->click();
        auto *r = qobject_cast<frmDruckvorschau *>(w.FindFenster(QStringLiteral("frmPrintAuswertung8")));
        QVERIFY(r);
        QCOMPARE(r->windowTitle(), QStringLiteral("Druckvorschau"));
        QCOMPARE(r->Bericht().Parameter("DatumVon"), QStringLiteral("01.03.2024"));
        // Only the entry of 2 March lies in the range, giving one row and one page.
        QCOMPARE(r->Bericht().RsBericht->recordCount(), 1);
        QCOMPARE(r->Bericht().AnzahlSeiten, 1);
        // The earlier warning is still the only message.
        QCOMPARE(meldungen.size(), 1);

        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            d->parentWidget()->grab().save(ablage + QStringLiteral("/frmAuswertung4.png"));
            w.resize(1100, 800);
            w.grab().save(ablage + QStringLiteral("/flexprotokoll-vorschau.png"));
        }
        // The main window lives on the stack here, so the static hooks are reset by hand at the
        // end.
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
