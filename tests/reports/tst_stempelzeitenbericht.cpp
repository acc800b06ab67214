// The punch-times report on the recording surface: page header, each row kind at
// its place, the continuation date, the sums and where the report footer goes; a
// cancelled activity as the preview's page image and the printed sheet show it.
#include "BerichtZeilen.h"
#include "Durchgestrichen.h"
#include "PdfText.h"
#include "MitarbeiterCurrency.h"
#include "StempelzeitenBericht.h"
#include "FehlerFaenger.h"

#include <QtTest>

using E = AufzeichnungsZiel::Eintrag;
using namespace BerichtZeilen;

namespace {

// Test fixture: a recordset from Stempelzeiten() bound to a clsBericht with StempelzeitenBericht
// sections and the evaluation settings. The constructor sets employee and date range and hands
// over the recordset. rs is declared before b, so it is built first and destroyed after b, which
// holds only the raw pointer.
struct Bericht {
    std::shared_ptr<Recordset> rs = Stempelzeiten();
    clsBericht b{std::make_unique<StempelzeitenBericht>(), BerichtEinstellungen::Auswertung()};
    Bericht()
    {
        b.AddParameter("Mitarbeiter", "Muster, Max");
        b.AddParameter("DatumVon", "01.03.2024");
        b.AddParameter("DatumBis", "31.03.2024");
        b.SetRecordset(rs.get());
    }
    // The cast holds because the constructor installed a StempelzeitenBericht as the sections of
    // b.
    StempelzeitenBericht &s() { return static_cast<StempelzeitenBericht &>(b.Sektionen()); }
    // The details of one page on a fresh recording surface.
    std::unique_ptr<AufzeichnungsZiel> seite(int seite, int max1, bool *komplett = nullptr, int *used = nullptr)
    {
        // Each call draws onto a new surface starting at y 0, so no entries from an earlier page
        // leak into the result.
        auto t = std::make_unique<AufzeichnungsZiel>();
        // u starts at -1, so a 0 handed back through used shows that DrawDetails wrote it.
        int startY = 0, u = -1;
        bool dc = false, gz = false;
        // max1 is passed as both height limits. Only the completion flag dc is handed back; gz is
        // dropped.
        s().DrawDetails(*t, startY, u, max1, max1, seite, dc, gz);
        if (komplett)
            *komplett = dc;
        if (used)
            *used = u;
        return t;
    }
    // Flattens RsSummen into "Bez=amount" strings in record order. Summe is read as a raw Currency
    // integer and formatted, so the tests compare the shown text, such as "Leerlauf=0,50".
    QStringList summen()
    {
        QStringList l;
        for (int r = 0; r < b.RsSummen.recordCount(); ++r)
            l << b.RsSummen.valueAt(r, "Bez").toString() + "="
                     + Currency::fromRaw(b.RsSummen.valueAt(r, "Summe").toLongLong()).format();
        return l;
    }
};

// Returns the first text entry whose text matches exactly, or nullptr. The pointer points into
// t.eintraege and is valid only while t lives unchanged.
const E *finde(const AufzeichnungsZiel &t, const QString &text)
{
    for (const E &e : t.eintraege)
        if (e.art == E::Text && e.text == text)
            return &e;
    return nullptr;
}

// One line per entry, lines and texts alike, with kind, position, text, strike and dotted. Two
// renderings compare equal only if all entries match in the same order.
QString bild(const AufzeichnungsZiel &t)
{
    QStringList l;
    for (const E &e : t.eintraege)
        l << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(e.art).arg(e.x).arg(e.y).arg(e.text).arg(e.strike).arg(e.dotted);
    return l.join('\n');
}

} // namespace

class tst_stempelzeitenbericht : public QObject {
    Q_OBJECT
    std::unique_ptr<FehlerFaenger> m_fehler;
private slots:
    // Each test gets a new error catcher, which the tests check for messages at their end.
    void init() { m_fehler = std::make_unique<FehlerFaenger>(); }
    void cleanup() { m_fehler.reset(); }

    void seitenkopf()
    {
        Bericht r;
        AufzeichnungsZiel t;
        int startY = 0, used = 0;
        // The page header reports its height through used. The title is the first text it draws.
        r.s().DrawSeitenKopf(t, startY, used);
        QCOMPARE(used, 2384);   // 700 + 414 + 200 + 150 + 230 + 345 + 230 + 115
        QCOMPARE(t.textListe().first(), QStringLiteral("Stempelzeiten"));
        const struct {
            const char *text;
            double x, y;
            bool bold;
        } erwartet[] = {{"Mitarbeiter: ", 1150, 1464, false}, {"Muster, Max", 2350, 1464, true},
                        {"Autohaus: ", 6150, 1464, false},    {"von Datum: ", 1150, 1694, false},
                        {"01.03.2024", 2350, 1694, true},      {"bis Datum: ", 3650, 1694, false},
                        {"31.03.2024", 4850, 1694, true},      {"Datum", 1150, 2039, true},
                        {"Von", 2650, 2039, true},             {"Bis", 3850, 2039, true},
                        {"Tätigkeit", 5050, 2039, true},       {"Stunden", 8050, 2039, true}};
        // Each expected label is looked up by exact text. Labels are drawn plain and the values
        // bold; the value beside "Autohaus: " is not checked.
        for (const auto &e : erwartet) {
            const E *f = finde(t, QString::fromUtf8(e.text));
            QVERIFY2(f, e.text);
            QCOMPARE(f->x, e.x);
            QCOMPARE(f->y, e.y);
            QCOMPARE(f->bold, e.bold);
        }
        // The single rule lies one row of 230 below the column headings (2039 + 230 = 2269) and
        // ends 1000 twips before the page width of 11906.
        QCOMPARE(t.linien().size(), 1);
        QCOMPARE(t.linien().first().y, 2269.0);
        QCOMPARE(t.linien().first().x2, 11906.0 - 1000);
    }

    void zeilenarten()
    {
        Bericht r;
        // One day with target 8 and actual 8.5 hours. The seven rows of 230 are: date with the day
        // header, kommt, three activities, geht, and a trailing row, placed at y 0, 230, 460, 690,
        // 920, 1150 and 1380.
        StempelTag(*r.rs, "04.03.2024", 8, 8.5, {{"Auftragsarbeit  4711", 1.5}, {"Leerlauf", -0.5}, {"Pause", 0}});
        bool komplett = false;
        int used = 0;
        // A limit of 100000 leaves room for the whole day, so the page is complete.
        auto t = r.seite(1, 100000, &komplett, &used);
        QVERIFY(komplett);
        QCOMPARE(used, 7 * 230);
        const E *tag = finde(*t, "04.03.2024");
        QVERIFY(tag);
        QCOMPARE(tag->x, 1150.0);
        QCOMPARE(tag->y, 0.0);
        const E *kopf = finde(*t, "Soll: 8,00  Ist: 8,50  Diff.: 0,50");
        QVERIFY(kopf);
        QCOMPARE(kopf->x, 8050.0);
        QCOMPARE(finde(*t, "kommt")->x, 5050.0);
        QCOMPARE(finde(*t, "kommt")->y, 230.0);
        QCOMPARE(finde(*t, "07:00")->x, 2650.0);
        const E *auftrag = finde(*t, "Auftragsarbeit  4711");
        QCOMPARE(auftrag->y, 460.0);
        QVERIFY(!auftrag->strike);
        QCOMPARE(finde(*t, "1,50")->x, 8050.0);
        // A negative hour value marks a cancelled activity. It is drawn struck through and its
        // hours appear as the absolute value, "0,50".
        const E *storno = finde(*t, "Leerlauf");
        QCOMPARE(storno->y, 690.0);
        QVERIFY(storno->strike);
        QVERIFY(finde(*t, "0,50")->strike);
        const E *geht = finde(*t, "geht");
        QCOMPARE(geht->y, 1150.0);
        QVERIFY(!geht->strike);
        QCOMPARE(finde(*t, "16:00")->x, 3850.0);
        // The day's actual hours are drawn as a separate text in the hours column, apart from the
        // combined day header at 8050.
        QCOMPARE(finde(*t, "8,50")->x, 8050.0);
        // The dotted rule of the shift end lies 300 below its row.
        QCOMPARE(t->linien().size(), 1);
        const E l = t->linien().first();
        QVERIFY(l.dotted);
        QCOMPARE(l.y, 1150.0 + 300);
        QCOMPARE(l.x, 1000.0);
        QCOMPARE(l.x2, 11906.0 - 1000);
    }

    void leer()
    {
        Bericht r;
        bool komplett = false;
        int used = -1;
        // With no records, the details draw nothing, use no height and still report completion.
        auto t = r.seite(1, 1000, &komplett, &used);
        QVERIFY(komplett);
        QCOMPARE(used, 0);
        QVERIFY(t->eintraege.isEmpty());
        // The footer: "Summen:" and no sums.
        AufzeichnungsZiel f;
        int y = 0, h = 0;
        // With false the footer is drawn. Without any sums it still takes the "Summen:" row, one
        // more row and a 200 gap: 2 * 230 + 200 = 660.
        r.s().DrawBerichtFuss(f, y, h, false);
        QCOMPARE(f.textListe(), QStringList{"Summen:"});
        QCOMPARE(h, 2 * 230 + 200);
    }

    // Rows per page k = max1 / 230; the first row of page 2 and the date beside it.
    void fortsetzungsdatum_data()
    {
        // A day with one activity gives the rows date, kommt, Leerlauf, geht and separator. With k
        // rows per page, k = 1 puts kommt atop page 2, k = 3 puts geht there, k = 4 the separator,
        // and k = 5 the next day's date.
        QTest::addColumn<int>("proSeite");
        QTest::addColumn<QString>("ersteZeile");
        QTest::addColumn<bool>("datum");
        QTest::newRow("Tageskopf zuletzt") << 1 << "kommt" << true;
        QTest::newRow("nach Tätigkeit") << 3 << "geht" << true;
        QTest::newRow("Trenner nach geht") << 4 << "" << false;
        QTest::newRow("neuer Tag") << 5 << "05.03.2024" << false;
    }
    void fortsetzungsdatum()
    {
        QFETCH(int, proSeite);
        QFETCH(QString, ersteZeile);
        QFETCH(bool, datum);
        Bericht r;
        StempelTag(*r.rs, "04.03.2024", 8, 8, {{"Leerlauf", 1}});
        StempelTag(*r.rs, "05.03.2024", 8, 8, {{"Leerlauf", 1}});
        const int max1 = proSeite * 230;
        // Page 3 first, then page 2 twice: the same picture each time.
        r.seite(3, max1);
        auto t = r.seite(2, max1);
        QCOMPARE(bild(*r.seite(2, max1)), bild(*t));
        // The date of 04.03 is expected only when page 2 begins inside that day. A page that opens
        // with the separator or with a new day carries none.
        QCOMPARE(finde(*t, "04.03.2024") != nullptr, datum);
        if (datum)
            QCOMPARE(finde(*t, "04.03.2024")->x, 1150.0);
        if (!ersteZeile.isEmpty()) {
            QVERIFY(finde(*t, ersteZeile));
            QCOMPARE(finde(*t, ersteZeile)->y, 0.0);
        }
        // The continuation date only at the top of a page.
        for (const E &e : t->texte())
            if (e.text == "04.03.2024")
                QCOMPARE(e.y, 0.0);
    }

    void grenze()
    {
        Bericht r;
        // A day without activities gives four rows: date, kommt, geht, separator. With a 920 limit
        // all fit. One twip less leaves room for only three (690), and the page is incomplete.
        StempelTag(*r.rs, "04.03.2024", 8, 8, {});   // 4 rows
        bool komplett = false;
        int used = 0;
        r.seite(1, 4 * 230, &komplett, &used);
        QVERIFY(komplett);
        QCOMPARE(used, 920);
        r.seite(1, 4 * 230 - 1, &komplett, &used);
        QVERIFY(!komplett);
        QCOMPARE(used, 690);
        // The separator after the shift end opens page 2: no text, no date.
        auto t = r.seite(2, 4 * 230 - 1, &komplett, &used);
        QVERIFY(komplett);
        QCOMPARE(used, 230);
        QVERIFY(t->eintraege.isEmpty());
    }

    void summen()
    {
        Bericht r;
        // On day one, -2 hours of Leerlauf is cancelled and left out of the sums, so Leerlauf is
        // only day two's 0,50. Auftragsarbeit 1.25 + 2.005 is expected to show as 3,25. Soll adds
        // up to 8 + 0 = 8,00 and Ist to 8.5 + 6 = 14,50.
        StempelTag(*r.rs, "04.03.2024", 8, 8.5, {{"Auftragsarbeit", 1.25}, {"Leerlauf", -2}, {"Pause", 0}});
        StempelTag(*r.rs, "05.03.2024", 0, 6, {{"Leerlauf", 0.5}, {"Auftragsarbeit", 2.005}});
        // Order work under the activity's name, whatever the order number.
        r.rs->setAbsolutePosition(2);
        r.rs->setValue("Spalte4", "Auftragsarbeit  4711");
        r.rs->moveFirst();
        const QStringList erwartet{"Auftragsarbeit=3,25", "Leerlauf=0,50", "Soll-Stunden:=8,00",
                                   "Ist-Stunden:=14,50", "Differenz:=0,50"};
        AufzeichnungsZiel m;
        int y = 0, hMessen = 0;
        // With true the footer only measures. It draws no text, fills RsSummen, reports the height
        // and leaves the recordset cursor at record 0.
        r.s().DrawBerichtFuss(m, y, hMessen, true);
        QVERIFY(m.texte().isEmpty());
        QCOMPARE(r.summen(), erwartet);
        // Five sums plus the two fixed rows: 7 * 230 + 200 = 1810.
        QCOMPARE(hMessen, 7 * 230 + 200);
        QCOMPARE(r.rs->absolutePosition(), 0);
        // Drawing twice checks that each drawing pass gives the same height and the same sums as
        // the measuring pass, not doubled totals.
        for (int mal = 0; mal < 2; ++mal) {
            AufzeichnungsZiel f;
            int startY = 1000, h = 0;
            r.s().DrawBerichtFuss(f, startY, h, false);
            QCOMPARE(h, hMessen);
            QCOMPARE(r.summen(), erwartet);
            QCOMPARE(f.textListe(), (QStringList{"Summen:", "Auftragsarbeit", "3,25", "Leerlauf", "0,50",
                                                 "Soll-Stunden:", "8,00", "Ist-Stunden:", "14,50", "Differenz:",
                                                 "0,50"}));
            const E *betrag = finde(f, "3,25");
            // With the surface's 100 twips per character, "3,25" starts at 7650, so its right edge
            // falls on 8050.
            QCOMPARE(betrag->x + betrag->text.size() * 100, 8050.0);   // right-aligned to 8050
            // Below the start y 1000 lie the "Summen:" row of 230 and the 200 gap before the first
            // sum row.
            QCOMPARE(betrag->y, 1000.0 + 230 + 200);
            QCOMPARE(finde(f, "Summen:")->x, 1000.0);
            QCOMPARE(finde(f, "Auftragsarbeit")->x, 2650.0);
        }
    }

    void addSumme_data()
    {
        QTest::addColumn<QStringList>("betraege");
        QTest::addColumn<QString>("summe");
        QTest::newRow("Komma") << QStringList{"1,25", "2,50"} << "3,75";
        // Text that is not a number, including the empty string, adds nothing to the sum; "abc"
        // and "" leave 1,00.
        QTest::newRow("keine Zahl") << QStringList{"1,00", "abc", ""} << "1,00";
        QTest::newRow("negativ") << QStringList{"-0,50", "0,25"} << "-0,25";
    }
    void addSumme()
    {
        QFETCH(QStringList, betraege);
        QFETCH(QString, summe);
        Bericht r;
        for (const QString &b : betraege)
            r.s().AddSumme("X", b);
        QCOMPARE(r.summen(), QStringList{"X=" + summe});
    }

    // A cancelled activity is struck through with one thin line, its glyphs readable,
    // in the preview's page image and on the printed sheet alike.
    void storniertLesbar()
    {
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("stempelzeiten.pdf"));
        // The PDF printer is the only one on offer, so selecting "PDF A4" writes to the temporary
        // file.
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<PdfDrucker>(QStringLiteral("PDF A4"), QPageSize::A4, datei));
        Druckerwahl::SetAnbieter(anbieter);
        Bericht r;
        StempelTag(*r.rs, "04.03.2024", 8, 7.5, {{"Auftragsarbeit", 6.5}, {"Leerlauf", -1.25}, {"Pause", 0.5}});
        StempelTag(*r.rs, "05.03.2024", 8, 8, {{"Werkstattpflege", -0.75}, {"Auftragsarbeit", 8}});
        // Messen gives the expected layout: the header height and the detail texts with their
        // strike flags, against which both images are checked.
        const Durchgestrichen::Seite s = Durchgestrichen::Messen(r.s());
        r.b.SetSichtbar(true);
        QVERIFY(r.b.DruckerWaehlen(QStringLiteral("PDF A4")));
        QCOMPARE(r.b.HoeheSeitenKopf, s.kopfHoehe);
        // When ARTIFACT_DIR is set, the preview page image is saved there for inspection.
        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty())
            r.b.Seitenbild().save(ablage + QStringLiteral("/stempelzeiten-vorschau.png"));
        // Two cancelled activities of four texts each: from, to, name, hours.
        Durchgestrichen::Lesbar(s.details, r.b.Seitenbild(), 1, Durchgestrichen::DetailsOben(s.kopfHoehe), 1.0,
                                QStringLiteral("Vorschau"), 8);
        // A failed preview check ends the test before anything is printed.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(r.b.Drucken());
        // PdfBlaetter yields one text per sheet. Both cancelled activities must still appear as
        // text on the single sheet.
        const QStringList blaetter = PdfBlaetter(datei);
        QCOMPARE(blaetter.size(), 1);
        QVERIFY(blaetter[0].contains(QStringLiteral("Werkstattpflege")));
        QVERIFY(blaetter[0].contains(QStringLiteral("1,25")));
        // At 96 dpi one pixel is 1440 / 96 = 15 twips, so the header height in twips divided by 15
        // gives the pixel offset of the details on the sheet.
        Durchgestrichen::Lesbar(s.details, Durchgestrichen::Blatt96(datei), 0, s.kopfHoehe / 15.0, 1.0,
                                QStringLiteral("Blatt"), 8);
        QVERIFY(m_fehler->meldungen.isEmpty());
        // Removes the test's printer provider so later tests start without it.
        Druckerwahl::SetAnbieter(nullptr);
    }

    // In the preview a footer that does not fit moves to a page of its own; the sums
    // are gathered once, whatever is rendered or printed.
    void berichtsfussUndDruck()
    {
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        auto aufz = std::make_shared<AufzeichnungsDrucker>(QStringLiteral("Aufzeichnung"));
        anbieter->Hinzufuegen(aufz);
        Druckerwahl::SetAnbieter(anbieter);
        // The rows of a full preview page (painted metrics).
        int k = 0;
        {
            Bericht voll;
            // Forty days of four rows each overflow a page, so HoeheDetails holds a full page, and
            // dividing by the row height gives its row count k.
            for (int d = 1; d <= 40; ++d)
                StempelTag(*voll.rs, "04.03.2024", 8, 8, {});
            voll.b.SetSichtbar(true);
            QVERIFY(voll.b.DruckerWaehlen("Aufzeichnung"));
            k = voll.b.HoeheDetails / Zeilenhoehe();
        }
        // At least 31 rows are needed so that whole days fill most of the page.
        QVERIFY(k > 30);
        // Exactly one page of rows: days of six rows, then separators.
        Bericht r;
        const int tage = k / 6;
        for (int d = 1; d <= tage; ++d)
            StempelTag(*r.rs, QStringLiteral("%1.03.2024").arg(d, 2, 10, QChar('0')), 8, 8, {{"Leerlauf", 1}});
        while (r.rs->recordCount() < k)
            r.rs->appendRow({9, "", "", "", "", "", {}, {}, {}, {}, {}});
        r.rs->moveFirst();
        r.b.SetSichtbar(true);
        QVERIFY(r.b.DruckerWaehlen("Aufzeichnung"));
        // The rows take the full detail height, leaving no room for the footer on page 1.
        QCOMPARE(r.b.HoeheDetails, k * Zeilenhoehe());
        QVERIFY(!r.b.BerichtsfussGezeigt);
        QCOMPARE(r.b.AnzahlSeiten, 2);
        // Showing page 2 places the footer there with no detail rows, and the page count stays 2.
        QVERIFY(r.b.Seite(2));
        QVERIFY(r.b.BerichtsfussGezeigt);
        QCOMPARE(r.b.HoeheDetails, 0);
        QCOMPARE(r.b.AnzahlSeiten, 2);
        // h is the Leerlauf total of one hour per day, such as "6,00" for six days.
        const QString h = QStringLiteral("%1,00").arg(tage);
        const QStringList erwartet{"Leerlauf=" + h, QStringLiteral("Soll-Stunden:=%1,00").arg(8 * tage),
                                   QStringLiteral("Ist-Stunden:=%1,00").arg(8 * tage), "Differenz:=0,00"};
        QCOMPARE(r.summen(), erwartet);
        // Showing the pages again must not change the page count or the sums.
        QVERIFY(r.b.Seite(1));
        QVERIFY(r.b.Seite(2));
        QCOMPARE(r.b.AnzahlSeiten, 2);
        // Printed twice: the sums once each time, on the last sheet only.
        QVERIFY(r.b.Drucken());
        QVERIFY(r.b.Drucken());
        QCOMPARE(r.summen(), erwartet);
        // Each print call gives one recorded document. In each, every sheet starts with the title,
        // only the last sheet has "Summen:", every day's kommt appears once, and the Leerlauf
        // total appears once on the last sheet.
        QCOMPARE(aufz->dokumente.size(), size_t(2));
        for (const auto &dok : aufz->dokumente) {
            QVERIFY(dok.size() >= 2);
            int kommt = 0;
            for (size_t i = 0; i < dok.size(); ++i) {
                const QStringList texte = dok[i]->textListe();
                kommt += int(texte.count("kommt"));
                QCOMPARE(texte.count("Summen:"), i + 1 == dok.size() ? 1 : 0);
                QCOMPARE(texte.first(), QStringLiteral("Stempelzeiten"));
            }
            QCOMPARE(kommt, tage);
            QCOMPARE(dok.back()->textListe().count(h), 1);
        }
        QVERIFY(m_fehler->meldungen.isEmpty());
        Druckerwahl::SetAnbieter(nullptr);
    }
};

QTEST_MAIN(tst_stempelzeitenbericht)
#include "tst_stempelzeitenbericht.moc"
