// The target/actual month sheet on the recording surface and as PDF.
#include "SollIstBericht.h"

#include <QProcess>
#include <QtTest>

using E = AufzeichnungsZiel::Eintrag;

namespace {

// SollIstZeilen of the given employees, `tage` day rows each and a totals row.
std::unique_ptr<Recordset> zeilen(const QVector<QPair<int, QString>> &mitarbeiter, int tage, bool aktionen)
{
    auto rs = std::make_unique<Recordset>();
    QStringList f = {"ZeilenTyp", "Datum", "Mitarbeiter", "MitarbeiterID", "SOLL", "IST", "Diff", "Auftragsarbeit"};
    if (aktionen)
        f << "A1" << "A2" << "A3" << "A4";
    f << "Leerlauf" << "Urlaub" << "Feiertag" << "Flexzeit" << "SonstiegerAusfall" << "Gesamt";
    rs->open(f);
    for (const auto &m : mitarbeiter) {
        for (int d = 0; d <= tage; ++d) {
            QVector<QVariant> v = {d == tage ? 1 : 0,
                                   d == tage ? QStringLiteral("Gesamt") : QDate(2024, 1, 1).addDays(d).toString("dd.MM.yyyy"),
                                   m.second, m.first};
            for (int i = 4; i < f.size(); ++i)
                v << (f[i] == "Diff" ? -1.0 - d : 8.0);
            rs->appendRow(v);
        }
    }
    return rs;
}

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
        rs->moveFirst();
        s->DrawDetails(t, startY, used, max1, max1, seite, komplett, gez);
        return {komplett, used, startY};
    }
};

const E *finde(const AufzeichnungsZiel &t, const QString &text)
{
    for (const E &e : t.eintraege)
        if (e.art == E::Text && e.text == text)
            return &e;
    return nullptr;
}

double rechtesteLinie(const AufzeichnungsZiel &t)
{
    double r = 0;
    for (const E &e : t.linien())
        r = std::max({r, e.x, e.x2});
    return r;
}

} // namespace

class tst_sollistbericht : public QObject {
    Q_OBJECT
private slots:
    void spalten_data()
    {
        QTest::addColumn<bool>("aktionen");
        QTest::addColumn<double>("rechts");
        QTest::addColumn<int>("koepfe");
        QTest::newRow("ohne Aktionen") << false << 8800.0 << 10;
        QTest::newRow("vier Aktionen") << true << 7400.0 + 700 * 6 << 14;
    }
    void spalten()
    {
        QFETCH(bool, aktionen);
        QFETCH(double, rechts);
        QFETCH(int, koepfe);
        Blatt b(zeilen({{4, "Müller, Stefan"}}, 3, aktionen), aktionen);
        AufzeichnungsZiel t;
        auto [komplett, used, startY] = b.seite(t, 1);
        QVERIFY(komplett);
        QCOMPARE(startY, 800);
        QCOMPARE(rechtesteLinie(t), rechts);
        const QStringList alle = t.textListe();
        int n = 0;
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
        QCOMPARE(neg->x + neg->text.size() * 100, 1850.0 + 700 * 2 + 600);
        int gepunktet = 0;
        for (const E &e : t.linien())
            gepunktet += e.dotted ? 1 : 0;
        QCOMPARE(gepunktet, 3);
        QCOMPARE(used, int(finde(t, "= Überstunden (Diff.+UR+SA) + (FT wenn Soll>0)")->y) + 230);
    }

    void leerUndSeitenJeBlock()
    {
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
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        auto letter = std::make_shared<AufzeichnungsDrucker>("Testdrucker Letter", 12240, 15840);
        anbieter->Hinzufuegen(letter);
        Druckerwahl::SetAnbieter(anbieter);
        b.b->SetSichtbar(true);
        QVERIFY(b.b->DruckerWaehlen("Testdrucker Letter"));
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
                if (e.x == 800 && e.text != "Datum")
                    daten << e.text;
                QVERIFY2(e.y + 230 <= 15840, qPrintable(e.text));
            }
        }
        QCOMPARE(daten.size(), 46);
        QCOMPARE(daten.removeDuplicates(), 0);
        QCOMPARE(daten.last(), QStringLiteral("Gesamt"));
        QVERIFY(finde(*blaetter[1], "Legende: "));
        QVERIFY(!finde(*blaetter[0], "Legende: "));
        Druckerwahl::SetAnbieter(nullptr);
    }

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
            QFile::remove(ablage + "/sollist.pdf");
            QFile::copy(datei, ablage + "/sollist.pdf");
        }
        QProcess p;
        p.start("pdftotext", {"-layout", datei, "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
        QCOMPARE(text.count("Mitarbeiter: Müller, Stefan"), 1);
        QCOMPARE(text.count("Mitarbeiter: Wagner, Jan"), 1);
        QCOMPARE(text.count("Legende:"), 2);
        QCOMPARE(text.count("Anwesenheit"), 2);
        QCOMPARE(text.count("= Sonstiege Abwesenheiten"), 2);
        QCOMPARE(text.count("Gesamt"), 2);
    }
};

QTEST_MAIN(tst_sollistbericht)
#include "tst_sollistbericht.moc"
