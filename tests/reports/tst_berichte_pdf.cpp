// Each evaluation report and the order information printed to PDF and read back
// with pdftotext: every row once and in order, the title on every sheet, a printed
// sheet holding fewer rows than a preview page (its rows end within the room
// measured from the top of the page), and wide figures standing apart from the
// text beside them.
#include "AuftragsinfoBericht.h"
#include "AusfallListeBericht.h"
#include "BerichtZeilen.h"
#include "FlexzeitProtokollBericht.h"
#include "PdfText.h"
#include "Testdrucker.h"
#include "StempelzeitenBericht.h"
#include "FehlerFaenger.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace BerichtZeilen;

namespace {

// One report for the PDF tests: expected title, a factory for its sections, settings, a parameter
// setter and a builder for n marked rows.
struct Fall {
    QString titel;
    std::function<std::unique_ptr<BerichtSektionen>()> sektionen;
    BerichtEinstellungen einstellungen;
    std::function<void(clsBericht &)> parameter;
    std::function<std::shared_ptr<Recordset>(int n)> zeilen;   // row i carries the marker Rnnn
    // Subtracted from the first page's row capacity; only the punch-times case sets it (2).
    int vorZeilen = 0;                                          // rows before the first marker on page 1
};

// The parameters shared by the three evaluation reports.
void auswertungsParameter(clsBericht &b)
{
    b.AddParameter("Mitarbeiter", "Muster, Max");
    b.AddParameter("DatumVon", "01.03.2024");
    b.AddParameter("DatumBis", "31.03.2024");
}

// Zero-padded to three digits, e.g. marke(7) gives "R007", which the pattern \bR(\d{3})\b picks
// up; 150 rows end at R149.
QString marke(int i) { return QStringLiteral("R%1").arg(i, 3, 10, QChar('0')); }

Fall fall(const QString &name)
{
    // Punch times: one day with n activities of 0.25 h, each named by its marker.
    if (name == "Stempelzeiten")
        return {"Stempelzeiten", [] { return std::make_unique<StempelzeitenBericht>(); },
                BerichtEinstellungen::Auswertung(), auswertungsParameter,
                [](int n) {
                    auto rs = Stempelzeiten();
                    QVector<QPair<QString, double>> t;
                    for (int i = 0; i < n; ++i)
                        t << qMakePair(marke(i), 0.25);
                    StempelTag(*rs, "04.03.2024", 8, 8, t);
                    // One activity name: the sums hold one line.
                    for (int r = 0; r < rs->recordCount(); ++r) {
                        rs->setAbsolutePosition(r);
                        if (rs->value("ZeilenTyp").toInt() == 4)
                            rs->setValue("Spalte6", "Leerlauf");
                    }
                    // The loop leaves the cursor on the last row; it is put back to the start
                    // before the report reads it.
                    rs->moveFirst();
                    return rs;
                },
                2};
    if (name == "Ausfallzeiten")
        return {"Liste der Ausfallzeiten", [] { return std::make_unique<AusfallListeBericht>(); },
                BerichtEinstellungen::Auswertung(), auswertungsParameter,
                [](int n) {
                    // Each absence is a type 3 row with its marker in Spalte1.
                    auto rs = std::make_shared<Recordset>();
                    rs->open({"ZeilenTyp", "Spalte1", "Spalte2", "Spalte3", "Spalte4"});
                    for (int i = 0; i < n; ++i)
                        rs->appendRow({3, marke(i), "05.03.2024", "1 Tag", "Urlaub"});
                    return rs;
                },
                0};
    if (name == "Flexzeitprotokoll")
        return {"Flexzeitkonto - Protokoll", [] { return std::make_unique<FlexzeitProtokollBericht>(); },
                BerichtEinstellungen::Auswertung(), auswertungsParameter,
                [](int n) {
                    auto rs = std::make_shared<Recordset>();
                    // ZeilenTyp plus Spalte1 to Spalte10; each row is type 1 with its marker
                    // first.
                    QStringList f{"ZeilenTyp"};
                    for (int k = 1; k <= 10; ++k)
                        f << QStringLiteral("Spalte%1").arg(k);
                    rs->open(f);
                    for (int i = 0; i < n; ++i)
                        rs->appendRow({1, marke(i), "1,00", "2,00", "3,00", "4,00", "5,00", "6,00",
                                       "Muster, Max - 01.03.2024 10:00:00", "ME", " "});
                    return rs;
                },
                0};
    // Any other name gives the order information with work units on.
    return {"Informationen zum Auftrag", [] { return std::make_unique<AuftragsinfoBericht>(); },
            BerichtEinstellungen::Auftragsinfo(), [](clsBericht &b) { AuftragsParameter(b, true); },
            [](int n) {
                auto rs = Auftragsinfo();
                for (int i = 0; i < n; ++i)
                    Buchung(*rs, marke(i), "Muster", QDateTime({2024, 3, 4}, {8, 0}), QDateTime({2024, 3, 4}, {9, 0}),
                            1.0);
                return rs;
            },
            0};
}

} // namespace

class tst_berichte_pdf : public QObject {
    Q_OBJECT
    std::unique_ptr<FehlerFaenger> m_fehler;
private slots:
    void init() { m_fehler = std::make_unique<FehlerFaenger>(); }
    void cleanup()
    {
        m_fehler.reset();
        Druckerwahl::SetAnbieter(nullptr);
    }

    // Figures wide for their place, printed and read back: each cell's words whole
    // and a visible gap (3 points, less rounding) before the next cell's first word.
    // The cells are given word by word, "|" between two cells.
    void spaltenGetrennt_data()
    {
        // zeile holds one printed line's expected words, cells separated by " | ".
        QTest::addColumn<QString>("bericht");
        QTest::addColumn<QString>("zeile");
        // An absence of 7 h 20 min stored as a single: "7,333333 Stunden" before its
        // reason; 37,5 hours of a week.
        QTest::newRow("Ausfallzeiten 7,333333 Stunden")
            << "Ausfallzeiten" << "04.03.2024 08:00 | 04.03.2024 15:20 | 7,333333 Stunden | Krankheit";
        QTest::newRow("Ausfallzeiten 37,5 Stunden")
            << "Ausfallzeiten" << "11.03.2024 07:00 | 15.03.2024 14:30 | 37,5 Stunden | Arzttermin";
        // An order with a target of 123 hours: its box line.
        QTest::newRow("Auftragsinfo SOLL 123,00")
            << "Auftragsinfo"
            << "Summe der gebuchten IST-Stunden: 118,75 | SOLL-Stunden: 123,00 | Auftrag komplett: Nein";
    }
    void spaltenGetrennt()
    {
        QFETCH(QString, bericht);
        QFETCH(QString, zeile);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString datei = dir.filePath(bericht + QStringLiteral(".pdf"));
        // The PDF is written to datei and read back from it; the printer is chosen below as "PDF
        // A4".
        NurPdfDrucker(datei);

        const QStringList zellen = zeile.split(QStringLiteral(" | "));
        std::shared_ptr<Recordset> rs;
        std::unique_ptr<clsBericht> b;
        if (bericht == "Ausfallzeiten") {
            rs = std::make_shared<Recordset>();
            rs->open({"ZeilenTyp", "Spalte1", "Spalte2", "Spalte3", "Spalte4"});
            // A type 2 row with the employee comes before the type 3 data row.
            rs->appendRow({2, "Muster, Max", "", "", ""});
            rs->appendRow({3, zellen[0], zellen[1], zellen[2], zellen[3]});
            b = std::make_unique<clsBericht>(std::make_unique<AusfallListeBericht>(), BerichtEinstellungen::Auswertung());
            auswertungsParameter(*b);
        } else {
            rs = Auftragsinfo();
            Buchung(*rs, "Max", "Muster", QDateTime({2024, 3, 4}, {8, 0}), QDateTime({2024, 3, 4}, {9, 0}), 1.0);
            b = std::make_unique<clsBericht>(std::make_unique<AuftragsinfoBericht>(), BerichtEinstellungen::Auftragsinfo());
            b->AddParameter("Auftragsnummer", "4711");
            b->AddParameter("ISTGesamt", "118,75");
            b->AddParameter("SOLLGesamt", "123,00");
            b->AddParameter("Garantieauftrag", "Nein");
            b->AddParameter("AuftragKomplett", "Nein");
            // UseAW "0" leaves the work units out, so their parameters are passed empty; only the
            // hour totals reach the box line.
            b->AddParameter("UseAW", "0");
            b->AddParameter("ISTGesamtAW", "");
            b->AddParameter("SOLLGesamtAW", "");
            b->AddParameter("AWFaktor", "0");
            b->AddParameter("AWFaktorFormat", "");
        }
        b->SetRecordset(rs.get());
        b->SetSichtbar(true);
        QVERIFY(b->DruckerWaehlen(QStringLiteral("PDF A4")));
        QVERIFY(b->Drucken());
        QVERIFY(m_fehler->meldungen.isEmpty());
        // When ARTIFACT_DIR is set, the PDF is kept under its data tag with blanks as dashes. The
        // old file is removed first because QFile::copy does not overwrite.
        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            const QString ziel = ablage + "/spalten-" + QString::fromUtf8(QTest::currentDataTag()).replace(' ', '-') + ".pdf";
            QFile::remove(ziel);
            QFile::copy(datei, ziel);
        }

        const auto blaetter = PdfWoerter(datei);
        QCOMPARE(blaetter.size(), 1);
        QStringList soll;
        QVector<int> zellAnfang;   // index of each cell's first word
        for (const QString &z : zellen) {
            // Example, order row: cells of 5, 2 and 3 words give zellAnfang {0, 5, 7} and 10 words
            // in soll.
            zellAnfang << soll.size();
            soll << z.split(' ', Qt::SkipEmptyParts);
        }
        const QVector<PdfWort> woerter = PdfZeile(blaetter[0], soll.first());
        QStringList ist;
        for (const PdfWort &w : woerter)
            ist << w.text;
        // The line must hold exactly the expected words in order, so no word is split or merged
        // with its neighbour.
        QCOMPARE(ist, soll);
        for (int c = 1; c < zellAnfang.size(); ++c) {
            // ende is the last word of the previous cell, anfang the first word of this one.
            const PdfWort &ende = woerter[zellAnfang[c] - 1], &anfang = woerter[zellAnfang[c]];
            // Example: ende.xMax 200.0 requires anfang.xMin of at least 202.5.
            QVERIFY2(ende.xMax + 2.5 <= anfang.xMin, qPrintable(QStringLiteral("%1 bis %2, %3 ab %4")
                                                                    .arg(ende.text).arg(ende.xMax).arg(anfang.text).arg(anfang.xMin)));
        }
    }

    void pdf_data()
    {
        QTest::addColumn<QString>("bericht");
        QTest::newRow("Stempelzeiten") << "Stempelzeiten";
        QTest::newRow("Ausfallzeiten") << "Ausfallzeiten";
        QTest::newRow("Flexzeitprotokoll") << "Flexzeitprotokoll";
        QTest::newRow("Auftragsinfo") << "Auftragsinfo";
    }
    void pdf()
    {
        QFETCH(QString, bericht);
        const Fall f = fall(bericht);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString datei = dir.filePath(bericht + QStringLiteral(".pdf"));
        NurPdfDrucker(datei);

        // 150 rows give markers R000 to R149 and at least three preview pages.
        const int n = 150;
        auto rs = f.zeilen(n);
        clsBericht b(f.sektionen(), f.einstellungen);
        f.parameter(b);
        b.SetRecordset(rs.get());
        b.SetSichtbar(true);
        QVERIFY(b.DruckerWaehlen(QStringLiteral("PDF A4")));
        // Rows that fit on the first preview page; a printed first sheet must show fewer.
        const int zeilenSeite1 = b.HoeheDetails / Zeilenhoehe() - f.vorZeilen;
        const int vorschau = VorschauSeiten(b);
        QVERIFY(vorschau >= 3);
        QVERIFY(b.Drucken());
        QVERIFY(m_fehler->meldungen.isEmpty());

        const QStringList blaetter = PdfBlaetter(datei);
        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            QFile::remove(ablage + "/" + bericht + ".pdf");
            QFile::copy(datei, ablage + "/" + bericht + ".pdf");
        }
        // At least as many sheets as preview pages.
        QVERIFY2(blaetter.size() >= vorschau, qPrintable(QStringLiteral("%1 / %2").arg(blaetter.size()).arg(vorschau)));
        // \b on both sides, so only an R followed by exactly three digits, as a whole word,
        // counts.
        const QRegularExpression re(QStringLiteral("\\bR(\\d{3})\\b"));
        int naechste = 0;
        for (int s = 0; s < blaetter.size(); ++s) {
            const QString &blatt = blaetter.at(s);
            // The title exactly once on each sheet.
            QCOMPARE(blatt.count(f.titel), 1);
            // The rows; the punch-times sums below "Summen:" repeat the activity names.
            const QString zeilen = blatt.section(QStringLiteral("Summen:"), 0, 0);
            int aufBlatt = 0;
            auto it = re.globalMatch(zeilen);
            while (it.hasNext()) {
                // naechste carries over between sheets, so markers must run on without gaps or
                // repeats.
                QCOMPARE(it.next().captured(1).toInt(), naechste);
                ++naechste;
                ++aufBlatt;
            }
            if (s == 0)
                QVERIFY2(aufBlatt < zeilenSeite1, qPrintable(QStringLiteral("%1 < %2").arg(aufBlatt).arg(zeilenSeite1)));
            // Sheets end with their footers only: the punch-times sums on the last one.
            QCOMPARE(blatt.contains("Summen:"), bericht == "Stempelzeiten" && s == blaetter.size() - 1);
            if (blatt.contains("Summen:")) {
                const QString summen = blatt.section(QStringLiteral("Summen:"), 1);
                QVERIFY(summen.contains(QStringLiteral("Leerlauf")) && summen.contains(QStringLiteral("37,50")));
                QVERIFY(summen.contains(QStringLiteral("Soll-Stunden:")) && summen.contains(QStringLiteral("Differenz:")));
            }
        }
        // All 150 markers were seen.
        QCOMPARE(naechste, n);
    }
};

QTEST_MAIN(tst_berichte_pdf)
#include "tst_berichte_pdf.moc"
