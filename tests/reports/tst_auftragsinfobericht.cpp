// The order-information report on the recording surface and in the engine: page
// header with and without work units, the rows, the closing line, paging from the
// current row, and a row that fails to draw.
#include "AuftragsinfoBericht.h"
#include "BerichtZeilen.h"
#include "FehlerFaenger.h"

#include <QtTest>

using E = AufzeichnungsZiel::Eintrag;
using namespace BerichtZeilen;

namespace {

// rs is declared before b, so it is built first and destroyed after b, which keeps only the raw
// pointer rs.get().
struct Bericht {
    std::shared_ptr<Recordset> rs = Auftragsinfo();
    clsBericht b{std::make_unique<AuftragsinfoBericht>(), BerichtEinstellungen::Auftragsinfo()};
    // aw switches the work-unit column on; faktor is passed as text with a decimal comma.
    explicit Bericht(bool aw, const QString &faktor = QStringLiteral("1,5"))
    {
        AuftragsParameter(b, aw, faktor);
        b.SetRecordset(rs.get());
    }
    BerichtSektionen &s() { return b.Sektionen(); }
    // Each call draws one details page on a fresh target from row 0: the recordset is rewound
    // unless empty, so pages can be requested in any order. max1 is passed as both height limits.
    std::unique_ptr<AufzeichnungsZiel> seite(int seite, int max1, bool *komplett = nullptr, int *used = nullptr)
    {
        auto t = std::make_unique<AufzeichnungsZiel>();
        if (!rs->isEmpty())
            rs->moveFirst();
        // u starts at -1, so a returned 0 shows that DrawDetails really set it.
        int startY = 0, u = -1;
        bool dc = false, gz = false;
        s().DrawDetails(*t, startY, u, max1, max1, seite, dc, gz);
        if (komplett)
            *komplett = dc;
        if (used)
            *used = u;
        return t;
    }
    void zeilen(int n)
    {
        // Rows are named "Max0" to "Max<n-1>" with surname "Muster", 1.5 h each, so the tests can
        // check order by name.
        for (int i = 0; i < n; ++i)
            Buchung(*rs, QStringLiteral("Max%1").arg(i), "Muster", QDateTime({2024, 3, 4}, {8, 0}),
                    QDateTime({2024, 3, 4}, {9, 30}), 1.5);
    }
};

// Returns the first text entry with exactly this text, or nullptr; callers that dereference the
// result assume it exists.
const E *finde(const AufzeichnungsZiel &t, const QString &text)
{
    for (const E &e : t.eintraege)
        if (e.art == E::Text && e.text == text)
            return &e;
    return nullptr;
}

// The recording printer "Aufzeichnung", installed as the only one.
std::shared_ptr<AufzeichnungsDrucker> aufzeichnung()
{
    // With a provider holding only this printer, DruckerWaehlen("Aufzeichnung") resolves to it;
    // cleanup resets the provider to nullptr.
    auto anbieter = std::make_shared<ListenDruckerAnbieter>();
    auto aufz = std::make_shared<AufzeichnungsDrucker>(QStringLiteral("Aufzeichnung"));
    anbieter->Hinzufuegen(aufz);
    Druckerwahl::SetAnbieter(anbieter);
    return aufz;
}

// x of each vertical line (x == x2) starting at y, in drawing order.
QVector<double> senkrechteBei(const AufzeichnungsZiel &t, double y)
{
    QVector<double> xs;
    for (const E &l : t.linien())
        if (l.x == l.x2 && l.y == y)
            xs << l.x;
    return xs;
}

} // namespace

class tst_auftragsinfobericht : public QObject {
    Q_OBJECT
    std::unique_ptr<FehlerFaenger> m_fehler;
private slots:
    // A new catcher per test, so meldungen holds only this test's messages.
    void init() { m_fehler = std::make_unique<FehlerFaenger>(); }
    void cleanup()
    {
        m_fehler.reset();
        Druckerwahl::SetAnbieter(nullptr);
    }

    // used is the box bottom plus 460 plus the 230 heading row: 2729 + 690 = 3419 without work
    // units, 3764 with them. rechts is where the column rules end.
    void seitenkopf_data()
    {
        QTest::addColumn<bool>("aw");
        QTest::addColumn<int>("used");
        QTest::addColumn<double>("rechts");
        // box top 1314; lines at 1464, 1924, 2384; box bottom 2729 (3074 with work units)
        QTest::newRow("ohne AW") << false << 2729 + 460 + 230 << 9750.0;
        QTest::newRow("mit AW") << true << 3074 + 460 + 230 << 10950.0;
    }
    void seitenkopf()
    {
        QFETCH(bool, aw);
        QFETCH(int, used);
        QFETCH(double, rechts);
        Bericht r(aw);
        AufzeichnungsZiel t;
        int startY = 0, u = 0;
        r.s().DrawSeitenKopf(t, startY, u);
        QCOMPARE(u, used);
        QCOMPARE(t.textListe().first(), QStringLiteral("Informationen zum Auftrag"));
        QCOMPARE(finde(t, "Autohaus: ")->y, 1464.0);
        QCOMPARE(finde(t, "Auftragsnr.: 4711")->x, 1150.0);
        QCOMPARE(finde(t, "Garantieauftrag: Ja")->x, 5150.0);
        QCOMPARE(finde(t, "Garantieauftrag: Ja")->y, 1924.0);
        QCOMPARE(finde(t, "Summe der gebuchten IST-Stunden: 3,50")->y, 2384.0);
        QCOMPARE(finde(t, "SOLL-Stunden: 4,00")->x, 5150.0);
        QCOMPARE(finde(t, "Auftrag komplett: Nein")->x, 7150.0);
        QCOMPARE(finde(t, "Summe der gebuchten IST-AW: 5,3") != nullptr, aw);
        QCOMPARE(finde(t, "SOLL-AW: 6,0") != nullptr, aw);
        QCOMPARE(finde(t, "AW") != nullptr, aw);
        // The heading row starts one row height (230) above the end of the header.
        const double yh = used - 230;
        QCOMPARE(finde(t, "Mitarbeiter")->y, yh);
        QVERIFY(finde(t, "Mitarbeiter")->bold);
        QCOMPARE(finde(t, "Stunden")->x, 8550.0);
        // Column borders of the heading row; 9690 appears only when the work-unit column is
        // present.
        QVector<double> xs = senkrechteBei(t, yh);
        QVector<double> erwartet{1000, 4090, 6290, 8490};
        if (aw)
            erwartet << 9690;
        erwartet << rechts;
        QCOMPARE(xs, erwartet);
        // The heading row's rules end at R; the box spans the page between the margins.
        bool regelOben = false, box = false;
        for (const E &l : t.linien()) {
            if (l.y == yh && l.y2 == yh && qMax(l.x, l.x2) == rechts)
                regelOben = true;
            // The box line through y 1314 ends at the right margin, page width 11906 less 1000.
            if ((l.y == 1314 || l.y2 == 1314) && qMax(l.x, l.x2) == 11906 - 1000)
                box = true;
        }
        QVERIFY(regelOben);
        QVERIFY(box);
    }

    void zeilen()
    {
        // Factor "2": work units are hours times 2, so 1.5 gives 3,0 and 0.3333 gives 0,7 (0.6666
        // rounded to one decimal).
        Bericht r(true, "2");
        Buchung(*r.rs, "Max", "Muster", QDateTime({2024, 3, 4}, {8, 0, 5}), QDateTime({2024, 3, 4}, {9, 30}), 1.5);
        // A null first name.
        Buchung(*r.rs, QVariant(), "Leer", QDateTime({2024, 3, 4}, {10, 0}), QDateTime({2024, 3, 4}, {10, 20}), 0.3333);
        // A running booking: null end and null hours.
        Buchung(*r.rs, "Lauf", "Ende", QDateTime({2024, 3, 5}, {7, 0}), QVariant(), QVariant());
        bool komplett = false;
        int used = 0;
        auto t = r.seite(1, 10000, &komplett, &used);
        QVERIFY(komplett);
        // Three rows of 230 each.
        QCOMPARE(used, 3 * 230);
        QCOMPARE(finde(*t, "Max Muster")->x, 1150.0);
        QCOMPARE(finde(*t, "04.03.2024 08:00:05")->x, 4250.0);
        QCOMPARE(finde(*t, "04.03.2024 09:30:00")->x, 6450.0);
        QCOMPARE(finde(*t, "1,50")->x, 8650.0);
        QCOMPARE(finde(*t, "3,0")->x, 9850.0);   // 1.5 h x 2 in "0.0"
        QVERIFY(finde(*t, "Leer"));              // no leading blank for an empty first name
        QCOMPARE(finde(*t, "Leer")->y, 230.0);
        QCOMPARE(finde(*t, "0,7")->x, 9850.0);
        // A running booking: employee and start only.
        QCOMPARE(finde(*t, "Lauf Ende")->y, 460.0);
        int inZeile3 = 0;
        for (const E &e : t->texte())
            if (e.y == 460.0)
                ++inZeile3;
        // The running row shows only its name and start.
        QCOMPARE(inZeile3, 2);
        // Vertical rules on every row, one closing line under the last.
        QCOMPARE(senkrechteBei(*t, 0).size(), 6);
        int waagrecht = 0;
        for (const E &l : t->linien())
            if (l.y == l.y2) {
                ++waagrecht;
                // The only horizontal line sits at 690 = 3 × 230, under the last row, and ends at
                // 10950.
                QCOMPARE(l.y, 690.0);
                QCOMPARE(qMax(l.x, l.x2), 10950.0);
            }
        QCOMPARE(waagrecht, 1);
    }

    void ohneZeilen()
    {
        Bericht r(false);
        bool komplett = false;
        int used = -1;
        // With an empty recordset seite skips moveFirst, and the page is complete with 0 used and
        // nothing recorded.
        auto t = r.seite(1, 1000, &komplett, &used);
        QVERIFY(komplett);
        QCOMPARE(used, 0);
        QVERIFY(t->eintraege.isEmpty());
    }

    // Three rows a page: page 2 shows rows 3-5, the closing line only on the last page.
    void seiten()
    {
        Bericht r(false);
        r.zeilen(7);
        bool komplett = true;
        int used = 0;
        // 690 fits exactly three rows of 230. The fourth row does not fit, so the recordset stops
        // on it, at absolute position 3.
        auto t1 = r.seite(1, 3 * 230, &komplett, &used);
        QVERIFY(!komplett);
        QCOMPARE(used, 690);
        QCOMPARE(r.rs->absolutePosition(), 3);   // on the row that did not fit
        // No horizontal line on a page that is not the last.
        for (const E &l : t1->linien())
            QVERIFY(l.y != l.y2);
        // Page 3 is requested before page 2; seite rewinds, so it holds only row 6 (used 230).
        auto t3 = r.seite(3, 3 * 230, &komplett, &used);
        QVERIFY(komplett);
        QCOMPARE(used, 230);
        QVERIFY(finde(*t3, "Max6 Muster"));
        auto t2 = r.seite(2, 3 * 230, &komplett, &used);
        QVERIFY(!komplett);
        QCOMPARE(finde(*t2, "Max3 Muster")->y, 0.0);
        QVERIFY(finde(*t2, "Max5 Muster"));
        QVERIFY(!finde(*t2, "Max6 Muster"));
        int schluss = 0;
        for (const E &l : t3->linien())
            if (l.y == l.y2)
                ++schluss;
        QCOMPARE(schluss, 1);
    }

    // Printed: every sheet begins with the first row that did not fit before.
    void druck()
    {
        Bericht r(false);
        r.zeilen(120);
        auto aufz = aufzeichnung();
        r.b.SetSichtbar(true);
        QVERIFY(r.b.DruckerWaehlen("Aufzeichnung"));
        // The preview page count is taken before printing, and the printed document must have at
        // least that many sheets.
        const int vorschau = VorschauSeiten(r.b);
        QVERIFY(r.b.Drucken());
        QCOMPARE(aufz->dokumente.size(), size_t(1));
        const auto &dok = aufz->dokumente.front();
        QVERIFY(int(dok.size()) >= vorschau);
        int naechste = 0;
        // naechste counts the names seen so far: each sheet's first name must continue exactly
        // there. Ending at 120 shows no row was lost or repeated.
        for (const auto &blatt : dok) {
            QStringList namen;
            for (const QString &t : blatt->textListe())
                if (t.endsWith(" Muster"))
                    namen << t;
            QVERIFY(!namen.isEmpty());
            QCOMPARE(namen.first(), QStringLiteral("Max%1 Muster").arg(naechste));
            naechste += namen.size();
        }
        QCOMPARE(naechste, 120);
        QVERIFY(m_fehler->meldungen.isEmpty());
    }

    // A start that is Null, or a factor that is no number: one message, the page
    // complete (no further page), a print aborted.
    void fehlerhafteZeile_data()
    {
        QTest::addColumn<bool>("nullStart");
        QTest::newRow("Beginn Null") << true;
        QTest::newRow("Faktor keine Zahl") << false;
    }
    void fehlerhafteZeile()
    {
        QFETCH(bool, nullStart);
        // "abc" is the factor that is no number; otherwise the factor is valid and row 70 gets a
        // null start.
        Bericht r(true, nullStart ? "1,5" : "abc");
        r.zeilen(80);
        if (nullStart) {
            // The null start in row 70 breaks the second preview page, so the preview stops at 2
            // pages.
            r.rs->setAbsolutePosition(70);
            r.rs->setValue("Von", QVariant());
        }
        auto aufz = aufzeichnung();
        r.b.SetSichtbar(true);
        QVERIFY(r.b.DruckerWaehlen("Aufzeichnung"));
        // The bad factor is already reported when the printer is chosen; the null start only once
        // its row is drawn.
        const int erste = nullStart ? 0 : 1;
        QCOMPARE(m_fehler->meldungen.size(), erste);
        const int seiten = VorschauSeiten(r.b);
        QCOMPARE(m_fehler->meldungen.size(), 1);
        QCOMPARE(seiten, nullStart ? 2 : 1);
        QVERIFY(m_fehler->meldungen.first().startsWith(nullStart ? "Fehler 94 - " : "Fehler 13 - "));
        // Cleared so the print's own message is counted on its own.
        m_fehler->meldungen.clear();
        QVERIFY(!r.b.Drucken());
        QCOMPARE(m_fehler->meldungen.size(), 1);
        // The failing print is aborted exactly once and leaves no document.
        QCOMPARE(aufz->abgebrochen, 1);
        QVERIFY(aufz->dokumente.empty());
    }
};

QTEST_MAIN(tst_auftragsinfobericht)
#include "tst_auftragsinfobericht.moc"
