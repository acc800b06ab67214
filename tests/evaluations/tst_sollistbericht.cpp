// The target/actual month sheet on the recording surface, in the preview and as PDF.
#include "MitarbeiterCurrency.h"
#include "PdfText.h"
#include "SollIstBericht.h"
#include "frmPrintAuswertung2.h"

#include <QComboBox>
#include <QProcess>
#include <QScrollBar>
#include <QtTest>

using E = AufzeichnungsZiel::Eintrag;

namespace {

// The fields of the evaluation's rows, A1 to A4 only with actions.
QStringList felder(bool aktionen)
{
    // Index 4 onward are the numeric columns that zeilen and monat fill. That gives 10 of them
    // without actions and 14 with actions, the same counts that spalten expects as column
    // headings.
    QStringList f = {"ZeilenTyp", "Datum", "Mitarbeiter", "MitarbeiterID", "SOLL", "IST", "Diff", "Auftragsarbeit"};
    if (aktionen)
        f << "A1" << "A2" << "A3" << "A4";
    f << "Leerlauf" << "Urlaub" << "Feiertag" << "Flexzeit" << "SonstiegerAusfall" << "Gesamt";
    return f;
}

// SollIstZeilen of the given employees, `tage` day rows each and a totals row.
std::unique_ptr<Recordset> zeilen(const QVector<QPair<int, QString>> &mitarbeiter, int tage, bool aktionen)
{
    auto rs = std::make_unique<Recordset>();
    const QStringList f = felder(aktionen);
    rs->open(f);
    for (const auto &m : mitarbeiter) {
        // The loop runs tage+1 times. The last pass (d == tage) writes the totals row with
        // ZeilenTyp 1 and "Gesamt" in place of a date, so tage=3 gives three dated rows and one
        // totals row.
        for (int d = 0; d <= tage; ++d) {
            QVector<QVariant> v = {d == tage ? 1 : 0,
                                   d == tage ? QStringLiteral("Gesamt") : QDate(2024, 1, 1).addDays(d).toString("dd.MM.yyyy"),
                                   m.second, m.first};
            // Diff is -1-d, so each day row gets its own negative value: with tage=3, day d=2
            // carries -3,00, which spalten looks up by text. Every other numeric column is 8.
            for (int i = 4; i < f.size(); ++i)
                v << (f[i] == "Diff" ? -1.0 - d : 8.0);
            rs->appendRow(v);
        }
    }
    return rs;
}

// Holds a sheet that is ready to draw. The SollIstBericht is moved into the clsBericht, so the raw
// pointer s is taken before the move and lets a test call DrawDetails directly. The Blatt owns rs,
// because the report receives only its raw pointer.
struct Blatt {
    std::unique_ptr<clsBericht> b;
    SollIstBericht *s = nullptr;
    std::unique_ptr<Recordset> rs;
    Blatt(std::unique_ptr<Recordset> r, bool aktionen)
    {
        auto t = std::make_unique<SollIstBericht>();
        s = t.get();
        b = std::make_unique<clsBericht>(std::move(t), BerichtEinstellungen::SollIst());
        rs = std::move(r);
        // With actions, ShowTaetigkeit1 to 4 are named "Aktion 1" to "Aktion 4". Without actions
        // they are empty strings, and spalten expects the legend entry "= Aktion 1" only in the
        // first case.
        b->AddParameter("Mitarbeiter", "<alle Mitarbeiter>");
        b->AddParameter("Monat", "1");
        b->AddParameter("Jahr", "2024");
        for (int k = 1; k <= 4; ++k)
            b->AddParameter(QStringLiteral("ShowTaetigkeit%1").arg(k), aktionen ? QStringLiteral("Aktion %1").arg(k) : QString());
        b->SetRecordset(rs.get());
    }
    // Draws page `seite` on a recording target; returns (complete, used, startY).
    std::tuple<bool, int, int> seite(AufzeichnungsZiel &t, int seite, int max1 = 16838)
    {
        int startY = 0, used = 0;
        bool komplett = false, gez = false;
        // Rewinding first lets one Blatt be drawn page after page (as leerUndSeitenJeBlock does),
        // with each call starting from the first row.
        rs->moveFirst();
        // The same limit is passed for both height arguments. Its default of 16838 matches the A4
        // height in twips that the preview test's printer declares.
        s->DrawDetails(t, startY, used, max1, max1, seite, komplett, gez);
        return {komplett, used, startY};
    }
};

// Returns the first text entry whose text matches exactly, or nullptr, so callers check the result
// before using it.
const E *finde(const AufzeichnungsZiel &t, const QString &text)
{
    for (const E &e : t.eintraege)
        if (e.art == E::Text && e.text == text)
            return &e;
    return nullptr;
}

// The month sums of one employee as the totals row carries them.
struct Summen {
    // The members follow the totals row's column order after the date: Soll, Ist, Diff,
    // Auftragsarbeit, A1, then Leerlauf, Urlaub, Feiertag, Flexzeit, SonstiegerAusfall and Gesamt.
    // A2 to A4 are always 0.
    double soll, ist, diff, aa, a1, ll, ur, ft, fz, sa, ues;
};

// One employee's month: 22 day rows of 8 hours, then the totals row with `s`.
std::unique_ptr<Recordset> monat(const QString &name, const Summen &s, bool aktionen)
{
    auto rs = std::make_unique<Recordset>();
    const QStringList f = felder(aktionen);
    rs->open(f);
    // 22 day rows from 01.03.2024, each with Diff 0 and 8 in every other figure, so only the
    // totals row carries the chosen sums.
    for (int d = 0; d < 22; ++d) {
        QVector<QVariant> v = {0, QDate(2024, 3, 1).addDays(d).toString("dd.MM.yyyy"), name, 4};
        for (int i = 4; i < f.size(); ++i)
            v << (f[i] == "Diff" ? 0.0 : 8.0);
        rs->appendRow(v);
    }
    // The values are appended in felder's column order. Any change to felder must be mirrored here
    // and in summenTexte, or the row's figures shift into the wrong columns.
    QVector<QVariant> v = {1, QStringLiteral("Gesamt"), name, 4, s.soll, s.ist, s.diff, s.aa};
    if (aktionen)
        v << s.a1 << 0.0 << 0.0 << 0.0;
    v << s.ll << s.ur << s.ft << s.fz << s.sa << s.ues;
    rs->appendRow(v);
    return rs;
}

// The totals row's figures in column order, as the sheet prints them.
QStringList summenTexte(const Summen &s, bool aktionen)
{
    // Builds the same sequence as monat's totals row: 10 figures without actions and 14 with them.
    // Each is formatted by Currency, so the recording, PDF and expected strings share one
    // formatting.
    QVector<double> werte = {s.soll, s.ist, s.diff, s.aa};
    if (aktionen)
        werte << s.a1 << 0.0 << 0.0 << 0.0;
    werte << s.ll << s.ur << s.ft << s.fz << s.sa << s.ues;
    QStringList r;
    for (double w : werte)
        r << Currency::fromDouble(w).format();
    return r;
}

// Months whose sums reach three digits: a full month (154,27 of 176,00 hours) and one
// with a long absence (a difference of -121,73), with a fifth action column of 101,25.
void summenTabelle()
{
    // Shared by the three summenVoll… tests, so each of them checks the same two months.
    QTest::addColumn<Summen>("summen");
    QTest::addColumn<bool>("aktionen");
    QTest::newRow("154,27 von 176,00")
        << Summen{176.0, 154.27, -21.73, 142.5, 0, 11.77, 16.0, 8.0, 0.0, 0.0, 2.27} << false;
    QTest::newRow("Differenz -121,73")
        << Summen{176.0, 54.27, -121.73, 50.0, 101.25, 4.27, 0.0, 8.0, 0.0, 120.0, 6.27} << true;
}

// Takes the largest x or x2 over all line entries. It starts at 0, so a target with no lines
// yields 0.
double rechtesteLinie(const AufzeichnungsZiel &t)
{
    double r = 0;
    for (const E &e : t.linien())
        r = std::max({r, e.x, e.x2});
    return r;
}

} // namespace

Q_DECLARE_METATYPE(Summen)

class tst_sollistbericht : public QObject {
    Q_OBJECT
private slots:
    void spalten_data()
    {
        QTest::addColumn<bool>("aktionen");
        QTest::addColumn<double>("rechts");
        QTest::addColumn<int>("koepfe");
        // 8800 = 7400 + 700·2 and 11600 = 7400 + 700·6: the rightmost rule moves by one 700-wide
        // column per extra column. The preview test uses the same formula with n = 2 or 6.
        QTest::newRow("ohne Aktionen") << false << 8800.0 << 10;
        QTest::newRow("vier Aktionen") << true << 7400.0 + 700 * 6 << 14;
    }
    void spalten()
    {
        QFETCH(bool, aktionen);
        QFETCH(double, rechts);
        QFETCH(int, koepfe);
        // One employee with three day rows fits on page 1, so the first call must report the sheet
        // complete.
        Blatt b(zeilen({{4, "Müller, Stefan"}}, 3, aktionen), aktionen);
        AufzeichnungsZiel t;
        auto [komplett, used, startY] = b.seite(t, 1);
        QVERIFY(komplett);
        QCOMPARE(startY, 800);
        QCOMPARE(rechtesteLinie(t), rechts);
        const QStringList alle = t.textListe();
        int n = 0;
        // Each label is counted once at most. A1 to A4 appear only with actions, which is why the
        // count is 10 or 14.
        for (const char *k : {"Soll", "Ist", "Diff.", "AA", "A1", "A2", "A3", "A4", "LL", "UR", "FT", "FZ", "SA", "ÜS"})
            n += alle.contains(k) ? 1 : 0;
        QCOMPARE(n, koepfe);
        QVERIFY(alle.contains("Mitarbeiter: Müller, Stefan"));
        QVERIFY(alle.contains("Monat/Jahr: 1/2024"));
        QVERIFY(alle.contains("Anwesenheit") && alle.contains("Aktionen") && alle.contains("Abwesenheit"));
        QVERIFY(alle.contains("Legende: "));
        QCOMPARE(alle.contains("= Aktion 1"), aktionen);
        QVERIFY(alle.contains("= Sonstiege Abwesenheiten"));
        QVERIFY(alle.contains("= Überstunden (Diff.+UR+SA) + (FT wenn Soll>0)"));
        // Negative values right-aligned in their 600-wide cell; dotted rules under day rows.
        const E *neg = finde(t, "-3,00");
        QVERIFY(neg);
        // "-3,00" is Diff, the third figure column (k=2). At 100 per character its right edge is
        // 1850 + 1400 + 600 = 3850, so its x must be 3350.
        QCOMPARE(neg->x + neg->text.size() * 100, 1850.0 + 700 * 2 + 600);
        int gepunktet = 0;
        for (const E &e : t.linien())
            gepunktet += e.dotted ? 1 : 0;
        // One dotted rule for each of the three day rows. The totals row has none.
        QCOMPARE(gepunktet, 3);
        // used ends one 230-high text line below the last legend line.
        QCOMPARE(used, int(finde(t, "= Überstunden (Diff.+UR+SA) + (FT wenn Soll>0)")->y) + 230);
    }

    void leerUndSeitenJeBlock()
    {
        // An empty recordset still reports the page complete and leaves used at startY (800),
        // without drawing anything at all.
        Blatt leer(zeilen({}, 3, false), false);
        AufzeichnungsZiel t;
        auto [komplett, used, startY] = leer.seite(t, 1);
        QVERIFY(komplett);
        QCOMPARE(used, 800);
        QCOMPARE(startY, 800);
        QVERIFY(t.eintraege.isEmpty());

        // An employee in two runs forms two blocks, two pages.
        auto rs = zeilen({{4, "A"}, {5, "B"}}, 2, false);
        auto rs2 = zeilen({{4, "A"}}, 2, false);
        for (int r = 0; r < rs2->recordCount(); ++r)
            rs->appendRow(rs2->rawRow(r));
        Blatt b(std::move(rs), false);
        QStringList namen;
        // Pages 1 and 2 are incomplete. Page 3 completes the sheet, and asking for page 4 still
        // reports complete. Every page starts drawing at y 800.
        for (int s = 1; s <= 4; ++s) {
            AufzeichnungsZiel z;
            auto [k, u, y] = b.seite(z, s);
            QCOMPARE(k, s >= 3);
            for (const QString &x : z.textListe())
                if (x.startsWith("Mitarbeiter: "))
                    namen << x;
            QCOMPARE(y, 800);
        }
        QCOMPARE(namen, (QStringList{"Mitarbeiter: A", "Mitarbeiter: B", "Mitarbeiter: A"}));
    }

    void grosserBlockUeberZweiSeiten()
    {
        // 45 day rows of one employee on Letter paper (15840 twips high).
        Blatt b(zeilen({{4, "Lang, Anna"}}, 45, true), true);
        // Druckerwahl's provider is global, so it is reset to nullptr at the end to keep it from
        // leaking into later tests.
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        auto letter = std::make_shared<AufzeichnungsDrucker>("Testdrucker Letter", 12240, 15840);
        anbieter->Hinzufuegen(letter);
        Druckerwahl::SetAnbieter(anbieter);
        b.b->SetSichtbar(true);
        QVERIFY(b.b->DruckerWaehlen("Testdrucker Letter"));
        // 45 day rows plus the headings do not fit on 15840 twips, so the sheet splits into two
        // pages within one block.
        QCOMPARE(b.b->AnzahlSeiten, 2);
        QVERIFY(b.b->Drucken());
        QCOMPARE(letter->dokumente.size(), size_t(1));
        const auto &blaetter = letter->dokumente[0];
        QCOMPARE(blaetter.size(), size_t(2));
        QStringList daten;
        for (const auto &blatt : blaetter) {
            QVERIFY(finde(*blatt, "Mitarbeiter: Lang, Anna"));   // heading lines repeated
            QVERIFY(finde(*blatt, "Datum"));
            for (const E &e : blatt->texte()) {
                // x 800 is the date column. Only the "Datum" heading also sits there, so it is
                // skipped.
                if (e.x == 800 && e.text != "Datum")
                    daten << e.text;
                // Each text line takes 230 twips, and its bottom must stay on the Letter page.
                QVERIFY2(e.y + 230 <= 15840, qPrintable(e.text));
            }
        }
        // 45 dates plus "Gesamt" make 46. No duplicates means no row was printed on both pages,
        // and the count means none was dropped.
        QCOMPARE(daten.size(), 46);
        QCOMPARE(daten.removeDuplicates(), 0);
        QCOMPARE(daten.last(), QStringLiteral("Gesamt"));
        QVERIFY(finde(*blaetter[1], "Legende: "));
        QVERIFY(!finde(*blaetter[0], "Legende: "));
        Druckerwahl::SetAnbieter(nullptr);
    }

    // Two employees with 29 day rows each form two blocks, and each block fills its own page.
    void alsPdf()
    {
        QTemporaryDir dir;
        const QString datei = dir.filePath("sollist.pdf");
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<PdfDrucker>("PDF", QPageSize::A4, datei));
        Druckerwahl::SetAnbieter(anbieter);
        Blatt b(zeilen({{4, "Müller, Stefan"}, {5, "Wagner, Jan"}}, 29, false), false);
        b.b->SetSichtbar(true);
        QVERIFY(b.b->DruckerWaehlen("PDF"));
        QCOMPARE(b.b->AnzahlSeiten, 2);
        QVERIFY(b.b->Drucken());
        Druckerwahl::SetAnbieter(nullptr);
        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            // QFile::copy does not overwrite an existing file, so the old copy is removed first.
            QFile::remove(ablage + "/sollist.pdf");
            QFile::copy(datei, ablage + "/sollist.pdf");
        }
        QProcess p;
        // pdftotext must be on PATH. With "-" it writes to stdout and separates pages with form
        // feeds, so two '\f' mean two pages.
        p.start("pdftotext", {"-layout", datei, "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
        QCOMPARE(text.count("Mitarbeiter: Müller, Stefan"), 1);
        QCOMPARE(text.count("Mitarbeiter: Wagner, Jan"), 1);
        // Heading, legend and "Gesamt" are counted per page: each block carries its own legend and
        // its own totals row.
        QCOMPARE(text.count("Legende:"), 2);
        QCOMPARE(text.count("Anwesenheit"), 2);
        QCOMPARE(text.count("= Sonstiege Abwesenheiten"), 2);
        QCOMPARE(text.count("Gesamt"), 2);
    }

    // The totals row on the recording surface: every figure in full, on the row's
    // baseline, right-aligned to its cell's end and clear of the rule on its left.
    void summenVollAufDerAufzeichnung_data() { summenTabelle(); }
    void summenVollAufDerAufzeichnung()
    {
        QFETCH(Summen, summen);
        QFETCH(bool, aktionen);
        Blatt b(monat("Müller, Stefan", summen, aktionen), aktionen);
        AufzeichnungsZiel t;
        b.seite(t, 1);
        const E *gesamt = finde(t, "Gesamt");
        QVERIFY(gesamt);
        QVector<E> werte;   // the figures of the totals row
        QStringList zeile;
        for (const E &e : t.texte())
            if (e.y > gesamt->y - 50 && e.y < gesamt->y + 50 && e.x > 1800) {
                werte << e;
                zeile << e.text;
            }
        QCOMPARE(zeile, summenTexte(summen, aktionen));
        for (const E &e : std::as_const(werte)) {
            // Recovers the cell from x: the cell k starts at 1800 + 700·k and is 700 wide.
            const int k = int((e.x - 1800) / 700);
            const double linkeLinie = 1800 + 700 * k, breite = e.text.size() * e.size * 10;
            QVERIFY2(e.x >= linkeLinie + 25, qPrintable(e.text));
            // Every figure's right edge is fixed at 650 into its cell, 50 before the next rule.
            // The width estimate is 10 per character per point of size.
            QCOMPARE(e.x + breite, linkeLinie + 650);
            // A shrunken figure is moved down so that y + 18·size stays on the row's baseline. At
            // size 10 its y equals the "Gesamt" row's y.
            QCOMPARE(e.y + e.size * 18, gesamt->y + 180);
            QVERIFY2(e.size <= 10 && e.size > 8, qPrintable(e.text));
            // "-121,73" has 7 characters, which is 700 at size 10. Its width must fit within 650 −
            // 25 = 625, so its size ends up at most 8.92 and its x below the rule + 30.
            if (e.text.size() * 100 > 600)   // too wide for the cell: it takes the room towards the rule
                QVERIFY2(e.x < linkeLinie + 30, qPrintable(e.text));
        }
        QCOMPARE(t.ZahlUeberstand, 0);   // the sheet leaves the target as it found it
        // The dates (and "Gesamt") whole and ending 60 clear of the rule at 1800.
        int daten = 0;
        for (const E &e : t.texte())
            if (e.x == 800 && e.text != "Datum") {
                QVERIFY2(e.text == "Gesamt" || QDate::fromString(e.text, "dd.MM.yyyy").isValid(), qPrintable(e.text));
                QVERIFY2(e.x + e.text.size() * e.size * 10 <= 1800 - 60, qPrintable(e.text));
                ++daten;
            }
        // 22 dates plus "Gesamt".
        QCOMPARE(daten, 23);
    }

    // The preview's page at 100 %: in each value cell of the totals row the figure's ink
    // reaches the cell's end (its last digit is there) and keeps a clear pixel column
    // to both rules.
    void summenVollInDerVorschau_data() { summenTabelle(); }
    void summenVollInDerVorschau()
    {
        QFETCH(Summen, summen);
        QFETCH(bool, aktionen);
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<AufzeichnungsDrucker>("Testdrucker A4", 11906, 16838));
        Druckerwahl::SetAnbieter(anbieter);
        Druckerwahl::ZuruecksetzenProgrammDrucker();
        frmPrintAuswertung2 w;
        w.AddParameter("Mitarbeiter", "Müller, Stefan");
        w.AddParameter("Monat", "3");
        w.AddParameter("Jahr", "2024");
        for (int k = 1; k <= 4; ++k)
            w.AddParameter(QStringLiteral("ShowTaetigkeit%1").arg(k), aktionen ? QStringLiteral("Aktion %1").arg(k) : QString());
        w.SetRecordset(std::shared_ptr<Recordset>(monat("Müller, Stefan", summen, aktionen)));
        w.resize(1000, 760);
        w.Preview();
        QCOMPARE(w.cbZoom->currentText(), QStringLiteral("100 %"));
        const QImage seite = w.Bericht().Seitenbild().convertToFormat(QImage::Format_RGB32);
        // 11906 × 16838 twips at 15 twips per pixel (96 dpi at 100 %) rounds to 794 × 1123.
        QCOMPARE(seite.size(), QSize(794, 1123));
        auto dunkel = [&](int x, int y) { return qGray(seite.pixel(x, y)) < 128; };

        // Solid rules across the table (the page's own frame aside): rows dark over
        // nearly the table's width; the totals row lies between the last three of them.
        const int n = aktionen ? 6 : 2, links = 750 / 15 + 2, rechts = (7400 + 700 * n) / 15 - 2;
        QVector<int> regeln;
        for (int y = 1; y < seite.height() - 1; ++y) {
            int d = 0;
            for (int x = links; x <= rechts; ++x)
                d += dunkel(x, y) ? 1 : 0;
            // A row that is over 95 % dark counts as a horizontal rule. Adjacent dark rows are
            // merged, and each entry ends up as the last row of its run.
            if (d > 0.95 * (rechts - links + 1) && (regeln.isEmpty() || regeln.last() != y - 1))
                regeln << y;
            else if (d > 0.95 * (rechts - links + 1))
                regeln.last() = y;
        }
        QVERIFY(regeln.size() >= 3);
        // The totals row is the band between the third-last and second-last rules, with the rules
        // themselves excluded.
        const int oben = regeln[regeln.size() - 3] + 1, unten = regeln[regeln.size() - 2] - 1;
        QVERIFY(unten - oben > 10);
        // Vertical rules: columns dark over the whole band.
        QVector<int> senkrecht;
        for (int x = 1; x < seite.width() - 1; ++x) {
            bool ganz = true;
            for (int y = oben; y <= unten && ganz; ++y)
                ganz = dunkel(x, y);
            // A column that is dark over the whole band counts as a vertical rule. Adjacent dark
            // columns collapse to their first x.
            if (ganz && (senkrecht.isEmpty() || senkrecht.last() < x - 1))
                senkrecht << x;
        }
        // n + 8 value cells need n + 9 rules, plus the one left of the date column: senkrecht[1]
        // is the rule at 1800, and cell k lies between entries k+1 and k+2.
        QCOMPARE(senkrecht.size(), n + 8 + 2);
        for (int k = 0; k < n + 8; ++k) {
            const int l = senkrecht[k + 1], r = senkrecht[k + 2];
            int erste = -1, letzte = -1;
            // For each x the inner loop stops at the first dark pixel. erste becomes the first
            // column with ink and letzte the last.
            for (int x = l + 1; x < r - 1; ++x)
                for (int y = oben; y <= unten; ++y)
                    if (dunkel(x, y)) {
                        if (erste < 0)
                            erste = x;
                        letzte = x;
                        break;
                    }
            const QString zelle = QStringLiteral("Spalte %1: Tinte %2..%3 zwischen %4 und %5").arg(k).arg(erste).arg(letzte).arg(l).arg(r);
            QVERIFY2(erste >= l + 2, qPrintable(zelle));
            // 650 / 15 − 2 = 41: the ink must reach at least 41 pixels into the cell, where the
            // figure ends.
            QVERIFY2(letzte <= r - 2 && letzte >= l + 650 / 15 - 2, qPrintable(zelle));
        }

        // The day rows above the totals row: the dates' ink keeps the three pixel
        // columns before the rule at 1800 clear (the dotted rules between the rows aside).
        QVERIFY(regeln.size() >= 4);
        const int tageOben = regeln[regeln.size() - 4] + 1, tageUnten = regeln[regeln.size() - 3] - 1;
        // 22 day rows need more than 300 pixels (20 rows of 15).
        QVERIFY(tageUnten - tageOben > 20 * 15);
        bool datum = false;
        for (int y = tageOben; y <= tageUnten; ++y) {
            int d = 0;
            for (int x = links; x <= rechts; ++x)
                d += dunkel(x, y) ? 1 : 0;
            // Rows over 30 % dark are the dotted rules between days and are skipped.
            if (d > 0.3 * (rechts - links + 1))
                continue;
            for (int x = senkrecht[1] - 3; x < senkrecht[1]; ++x)
                QVERIFY2(!dunkel(x, y), qPrintable(QStringLiteral("Datum berührt die Linie bei x %1, y %2").arg(x).arg(y)));
            // Some ink between 12 and 4 pixels left of the rule shows that the dates really reach
            // close to it, rather than passing only because the area is blank.
            for (int x = senkrecht[1] - 12; x < senkrecht[1] - 3 && !datum; ++x)
                datum = dunkel(x, y);
        }
        QVERIFY(datum);

        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            const QString name = aktionen ? QStringLiteral("sollist-summen-aktionen") : QStringLiteral("sollist-summen");
            seite.save(ablage + "/" + name + "-seite.png");
            // Scrolls to 45 % of the range for the screenshot saved next.
            w.VScrollbar->setValue(w.VScrollbar->maximum() * 45 / 100);
            w.grab().save(ablage + "/" + name + "-vorschau.png");
        }
        Druckerwahl::SetAnbieter(nullptr);
    }

    // Printed to PDF and read back with pdftotext: the totals row's figures whole.
    void summenVollImPdf_data() { summenTabelle(); }
    void summenVollImPdf()
    {
        QFETCH(Summen, summen);
        QFETCH(bool, aktionen);
        QTemporaryDir dir;
        const QString datei = dir.filePath("summen.pdf");
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<PdfDrucker>("PDF", QPageSize::A4, datei));
        Druckerwahl::SetAnbieter(anbieter);
        Blatt b(monat("Müller, Stefan", summen, aktionen), aktionen);
        b.b->SetSichtbar(true);
        QVERIFY(b.b->DruckerWaehlen("PDF"));
        QVERIFY(b.b->Drucken());
        Druckerwahl::SetAnbieter(nullptr);
        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            const QString ziel = ablage + (aktionen ? "/sollist-summen-aktionen.pdf" : "/sollist-summen.pdf");
            QFile::remove(ziel);
            QFile::copy(datei, ziel);
        }
        // PdfBlaetter yields one string per page. One employee's month fits on a single A4 page.
        const QStringList blaetter = PdfBlaetter(datei);
        QCOMPARE(blaetter.size(), 1);
        QStringList gesamt;
        for (const QString &z : blaetter[0].split('\n'))
            if (z.trimmed().startsWith("Gesamt"))
                gesamt << z;
        QCOMPARE(gesamt.size(), 1);
        // Splitting on spaces requires every figure to stand as its own word, so a figure cut
        // short or run into its neighbour makes the comparison fail.
        QStringList woerter = gesamt[0].split(' ', Qt::SkipEmptyParts);
        QCOMPARE(woerter.takeFirst(), QStringLiteral("Gesamt"));
        QCOMPARE(woerter, summenTexte(summen, aktionen));
    }
};

QTEST_MAIN(tst_sollistbericht)
#include "tst_sollistbericht.moc"
