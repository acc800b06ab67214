// Report engine speed: a 50-page report (ten texts and a rule per row) printed to a
// PDF file through the engine, against plain QPainter calls painting the same into
// the same kind of PDF; and the time to page the preview forward to page 50.
// Two sections do the same for real reports: a 50-sheet flex-time log and a
// 50-sheet punch-times report, each against plain QPainter painting the same texts
// and rules on as many sheets.
// Run by hand: build/bench/bench_reports
#include "FlexzeitProtokollBericht.h"
#include "StempelzeitenBericht.h"
#include "clsBericht.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Sizes are in twips. Each row takes 300, and the page header that BenchBericht reports takes
// 1000.
constexpr int kZeilenHoehe = 300;
constexpr int kKopf = 1000;
// 16838 is the A4 height in twips. From it the formula takes the header, the 500 that
// BenchBericht::DrawSeitenFuss reports and 20 more: (16838 - 1000 - 500 - 20) / 300 = 15318 / 300,
// truncated.
constexpr int kZeilenJeSeite = (16838 - kKopf - 500 - 20) / kZeilenHoehe;   // 51 in the preview
// That is 51 * 50 = 2550 rows, so the engine needs exactly 50 pages to show them all.
constexpr int kZeilen = kZeilenJeSeite * 50;

// Each cell's text says where it sits. For example, zelle(3, 7) gives "Z3 S7 Text".
QString zelle(int zeile, int spalte) { return QStringLiteral("Z%1 S%2 Text").arg(zeile).arg(spalte); }

// Sections for the synthetic report. The report header and footer take no height, and the page
// footer only reserves 500 twips without drawing anything.
struct BenchBericht : BerichtSektionen {
    void DrawBerichtKopf(Zeichenziel &, int &, int &UsedHeight) override { UsedHeight = 0; }
    void DrawSeitenFuss(Zeichenziel &, int &, int &UsedHeight) override { UsedHeight = 500; }
    void DrawBerichtFuss(Zeichenziel &, int &, int &UsedHeight, bool) override { UsedHeight = 0; }
    // Image targets are cleared first because the preview draws onto an image. The title is
    // centred between 1000-twip margins at 18 pt. The size goes back to 10 pt before the rows are
    // drawn.
    void DrawSeitenKopf(Zeichenziel &T, int &StartY, int &UsedHeight) override
    {
        if (T.IstBild())
            T.Cls();
        T.FontSize = 18;
        Zeichnen::DrawText(T, QStringLiteral("Bericht"), 1000, StartY + 300, T.Width() - 2000, 0, 3);
        T.FontSize = 10;
        UsedHeight = kKopf;
    }
    // Every call walks the rows again from row 0, counting pages with p, and paints only the rows
    // that fall on page Seite. The cost of page n therefore grows with n. If MaxHeight1 is 15318,
    // a page holds 51 rows, and page 3 paints rows 102 to 152.
    void DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int, int Seite,
                     bool &DrawComplete, bool &Gezeichnet) override
    {
        T.FontSize = 10;
        DrawComplete = false;
        Gezeichnet = false;
        int p = 1, y = StartY;
        for (int i = 0; i < kZeilen; ++i) {
            // The next row would cross MaxHeight1, so it starts a new page.
            if ((y - StartY) + kZeilenHoehe > MaxHeight1) {
                // The requested page is full. Returning with DrawComplete still false tells the
                // caller that more pages follow.
                if (p >= Seite) {
                    UsedHeight = y - StartY;
                    return;
                }
                ++p;
                y = StartY;
            }
            // Rows before page Seite are only counted, which advances y. Gezeichnet reports
            // whether anything was painted at all.
            if (p == Seite) {
                for (int s = 0; s < 10; ++s)
                    Zeichnen::DrawText(T, zelle(i, s), 1000 + s * 1000, y, 950, 0, 1);
                Zeichnen::DrawLine(T, 1000, y + kZeilenHoehe, 11000, y + kZeilenHoehe);
                Gezeichnet = true;
            }
            y += kZeilenHoehe;
        }
        // The loop only gets here when the last row fits on page Seite, so that page is the last
        // one.
        DrawComplete = true;
        UsedHeight = y - StartY;
    }
};

// An A4 PDF at 1200 dpi painted in twips, with the title and body fonts (18 and 10 pt).
struct PdfSeiten {
    // w is declared before p, so the writer exists when the constructor calls p.begin(&w). Members
    // are destroyed in reverse order, so the painter goes away before the writer.
    QPdfWriter w;
    QPainter p;
    QFont titel{QStringLiteral("Arial")}, text{QStringLiteral("Arial")};
    // The scale 1200/1440 turns twips (1440 per inch) into 1200-dpi device pixels, so all drawing
    // coordinates are in twips from the sheet edge, with zero margins. The pixel sizes 360 and 200
    // are 18 pt and 10 pt at 20 twips per point.
    explicit PdfSeiten(const QString &datei) : w(datei)
    {
        w.setResolution(1200);
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        p.begin(&w);
        p.scale(1200.0 / 1440.0, 1200.0 / 1440.0);
        titel.setPixelSize(360);
        text.setPixelSize(200);
    }
};

// The same page content straight through QPainter.
void direkt(const QString &datei)
{
    // Paints the same pages as BenchBericht, but without going through the engine.
    PdfSeiten pdf(datei);
    QPdfWriter &w = pdf.w;
    QPainter &p = pdf.p;
    const QFont &titel = pdf.titel, &text = pdf.text;
    // Unlike kZeilenJeSeite this leaves out the extra 20. It still gives 15338 / 300 = 51 rows, so
    // both paths produce 50 pages.
    const int jeSeite = (16838 - kKopf - 500) / kZeilenHoehe;
    int zeile = 0;
    bool erste = true;
    while (zeile < kZeilen) {
        if (!erste)
            w.newPage();
        erste = false;
        p.setFont(titel);
        p.drawText(QRectF(1000, 300, 11906 - 2000, 500), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Bericht"));
        p.setFont(text);
        const QFontMetricsF fm(text);
        for (int r = 0; r < jeSeite && zeile < kZeilen; ++r, ++zeile) {
            // The baseline is placed at y plus the ascent, which puts the top of the text at y,
            // where the engine draws a cell's top.
            const int y = kKopf + r * kZeilenHoehe;
            for (int s = 0; s < 10; ++s)
                p.drawText(QPointF(1000 + s * 1000, y + fm.ascent()),
                           fm.elidedText(zelle(zeile, s), Qt::ElideNone, 950));
            p.drawLine(1000, y + kZeilenHoehe, 11000, y + kZeilenHoehe);
        }
    }
}

// The median of five prints through the engine and five plain paintings, taken in turns.
struct Vergleich {
    bool ok = true;
    qint64 engine = 0, direkt = 0;
};
// Each of the five rounds runs one print through the engine and then one plain painting, so both
// see similar cache and disk state. Drucken() comes first in the && expression, so every print
// runs even after one has failed. After sorting, index 2 of five timings is the median.
Vergleich vergleichen(clsBericht &bericht, const std::function<void()> &direktMalen)
{
    Vergleich v;
    QVector<qint64> e, d;
    QElapsedTimer t;
    for (int mal = 0; mal < 5; ++mal) {
        t.start();
        v.ok = bericht.Drucken() && v.ok;
        e << t.elapsed();
        t.start();
        direktMalen();
        d << t.elapsed();
    }
    std::sort(e.begin(), e.end());
    std::sort(d.begin(), d.end());
    v.engine = e.at(2);
    v.direkt = d.at(2);
    return v;
}

// ---------------------------------------------------------------- real reports

// One printed row as plain QPainter draws it: texts at their x, a dotted rule.
struct Zelle {
    // x is the left edge in twips. strike selects the struck-out copy of the body font.
    int x;
    QString text;
    bool strike = false;
};
struct Zeile {
    QVector<Zelle> zellen;
    // Marks a row that gets a dotted rule 300 twips below its top.
    bool punktiert = false;
};

// sektionen creates the engine's sections, zeilen builds a recordset with n rows, and zeile turns
// the current record into cells for plain painting. The first entry of kopfTexte is the title, and
// the rest fill a grid under it.
struct Abschnitt {
    const char *name;
    std::function<std::unique_ptr<BerichtSektionen>()> sektionen;
    std::function<Zeile(const Recordset &)> zeile;   // the row as painted
    std::function<std::shared_ptr<Recordset>(int n)> zeilen;
    QStringList kopfTexte;                           // the page header's texts
};

// Height of the page header and of a row on a painted target.
QPair<int, int> masse(BerichtSektionen &s)
{
    QImage bild(10, 10, QImage::Format_RGB32);
    QPainter p(&bild);
    PainterZiel z(p, 96, 11906, 16838, true);
    int y = 0, kopf = 0;
    s.DrawSeitenKopf(z, y, kopf);
    z.FontName = QStringLiteral("Arial");
    z.FontSize = 10;
    z.FontBold = false;
    return {kopf, Zeichnen::RundenInt(z.TextHeight(QStringLiteral("Wj")))};
}

// Paints the header texts on a grid of eight columns. For example, k = 9 lands at x = 1150 + 1 *
// 1200 = 2350 and y = 1500 + 1 * 230 = 1730. The rows start at kopf, b apart, up to jeBlatt rows a
// sheet.
void direktAbschnitt(const QString &datei, const Abschnitt &a, Recordset &rs, int kopf, int b, int jeBlatt)
{
    PdfSeiten pdf(datei);
    QPdfWriter &w = pdf.w;
    QPainter &p = pdf.p;
    const QFont &titel = pdf.titel, &text = pdf.text;
    QFont durch = text;
    durch.setStrikeOut(true);
    const QFontMetricsF fm(text);
    QPen punkte(Qt::black, 0, Qt::DotLine);
    int r = 0;
    bool erste = true;
    // The engine uses the same recordset, and earlier runs leave it at its end, so it has to be
    // rewound first.
    rs.moveFirst();
    while (!rs.eof()) {
        if (!erste)
            w.newPage();
        erste = false;
        p.setFont(titel);
        p.drawText(QRectF(1000, 700, 11906 - 2000, 500), Qt::AlignHCenter | Qt::AlignTop, a.kopfTexte.first());
        p.setFont(text);
        for (int k = 1; k < a.kopfTexte.size(); ++k)
            p.drawText(QPointF(1150 + (k % 8) * 1200, 1500 + (k / 8) * 230 + fm.ascent()), a.kopfTexte.at(k));
        p.drawLine(1000, kopf - 100, 10906, kopf - 100);
        for (int n = 0; n < jeBlatt && !rs.eof(); ++n, ++r, rs.moveNext()) {
            const int y = kopf + n * b;
            const Zeile z = a.zeile(rs);
            for (const Zelle &c : z.zellen) {
                p.setFont(c.strike ? durch : text);
                p.drawText(QPointF(c.x, y + fm.ascent()), c.text);
            }
            if (z.punktiert) {
                p.setPen(punkte);
                p.drawLine(1000, y + 300, 10906, y + 300);
                // The pen goes back to solid black so the dotted pen does not carry over into the
                // rules of later rows.
                p.setPen(Qt::black);
            }
        }
    }
}

// Sends PDF output to a file in a temporary directory. The file sizes are read before the
// directory is removed at the end of the function.
void abschnitt(const Abschnitt &a)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("engine.pdf")), roh = dir.filePath(QStringLiteral("direkt.pdf"));
    auto anbieter = std::make_shared<ListenDruckerAnbieter>();
    anbieter->Hinzufuegen(std::make_shared<PdfDrucker>(QStringLiteral("PDF"), QPageSize::A4, pdf));
    Druckerwahl::SetAnbieter(anbieter);

    clsBericht bericht(a.sektionen(), BerichtEinstellungen::Auswertung());
    bericht.AddParameter(QStringLiteral("Mitarbeiter"), QStringLiteral("Muster, Max"));
    bericht.AddParameter(QStringLiteral("DatumVon"), QStringLiteral("01.03.2024"));
    bericht.AddParameter(QStringLiteral("DatumBis"), QStringLiteral("31.03.2024"));
    // On paper the rows start below the page header and end within MaxHeight1.
    const auto [kopf, b] = masse(bericht.Sektionen());
    // Counts the rows per sheet so that 50 sheets fill up exactly. For example, with kopf 2000 and
    // b 230 it gives (16838 - 4000 - 500) / 230 = 53 rows, and 2650 rows in all.
    const int jeBlatt = (16838 - 2 * kopf - 500) / b;
    auto rs = a.zeilen(jeBlatt * 50);
    bericht.SetRecordset(rs.get());
    bericht.SetSichtbar(true);

    // This untimed run loads the fonts and file paths, so the first timed round is not slowed by
    // them.
    direktAbschnitt(roh, a, *rs, kopf, b, jeBlatt);   // warm up
    QElapsedTimer t;
    t.start();
    // Choosing the printer builds the first preview page, so this measured time is reported as
    // preview page 1.
    bericht.DruckerWaehlen(QStringLiteral("PDF"));
    const qint64 erste = t.elapsed();
    const Vergleich v = vergleichen(bericht, [&] { direktAbschnitt(roh, a, *rs, kopf, b, jeBlatt); });
    const bool ok = v.ok;
    const qint64 engine = v.engine, direkt = v.direkt;
    std::printf("\n%s: %d rows, %d a sheet, print ok %d (median of 5)\n", a.name, rs->recordCount(), jeBlatt, ok);
    std::printf("  print through the engine: %lld ms (%lld bytes)\n", static_cast<long long>(engine),
                static_cast<long long>(QFileInfo(pdf).size()));
    std::printf("  plain QPainter:           %lld ms (%lld bytes)\n", static_cast<long long>(direkt),
                static_cast<long long>(QFileInfo(roh).size()));
    std::printf("  ratio engine / plain:     %.2f (goal <= 2)\n", direkt > 0 ? double(engine) / double(direkt) : 0.0);
    std::printf("  preview page 1:           %lld ms\n", static_cast<long long>(erste));
    // Removes the provider so the next section or main installs its own.
    Druckerwahl::SetAnbieter(nullptr);
}

QString feld(const Recordset &rs, const QString &name)
{
    // A null value becomes an empty string and not the text of a null QVariant.
    const QVariant v = rs.value(name);
    return v.isNull() ? QString() : v.toString();
}

Abschnitt flexzeitprotokoll()
{
    Abschnitt a;
    a.name = "flex-time log";
    a.sektionen = [] { return std::make_unique<FlexzeitProtokollBericht>(); };
    a.kopfTexte = {QStringLiteral("Flexzeitkonto - Protokoll"), "Mitarbeiter: ", "Muster, Max", "von Datum: ",
                   "01.03.2024", "bis Datum: ", "31.03.2024", "alt", "alter", "neu", "neuer", "Soll-", "Ist-",
                   "Eintrag", "Datum", "Std.", "Kontost.", "Std.", "Kontost.", "Std.", "Std.", "BA", "durch"};
    // The k-th name feeds the report column at FlexzeitProtokollBericht::Spalten[k]. Spalte8 is
    // placed last, after Spalte9 and Spalte10.
    static const char *const felder[10] = {"Spalte1", "Spalte2", "Spalte3", "Spalte4", "Spalte5",
                                           "Spalte6", "Spalte7", "Spalte9", "Spalte10", "Spalte8"};
    a.zeile = [](const Recordset &rs) {
        Zeile z;
        for (int k = 0; k < 10; ++k)
            z.zellen.append({FlexzeitProtokollBericht::Spalten[k], feld(rs, QString::fromLatin1(felder[k]))});
        return z;
    };
    a.zeilen = [](int n) {
        auto rs = std::make_shared<Recordset>();
        QStringList f{QStringLiteral("ZeilenTyp")};
        for (int k = 1; k <= 10; ++k)
            f << QStringLiteral("Spalte%1").arg(k);
        rs->open(f);
        // Every row has ZeilenTyp 1 and fixed values. Only the date changes, running through 01 to
        // 28 of March 2024.
        for (int i = 0; i < n; ++i)
            rs->appendRow({1, QStringLiteral("%1.03.2024").arg(i % 28 + 1, 2, 10, QChar('0')), "1,50", "12,25", "2,00",
                           "12,75", "8,00", "8,50", "Muster, Max - 01.03.2024 17:00:00", "TS", " "});
        return rs;
    };
    return a;
}

Abschnitt stempelzeiten()
{
    Abschnitt a;
    a.name = "punch times";
    a.sektionen = [] { return std::make_unique<StempelzeitenBericht>(); };
    a.kopfTexte = {QStringLiteral("Stempelzeiten"), "Mitarbeiter: ", "Muster, Max", "Autohaus: ", "von Datum: ",
                   "01.03.2024", "bis Datum: ", "31.03.2024", "Datum", "Von", "Bis", "Tätigkeit", "Stunden"};
    a.zeile = [](const Recordset &rs) {
        using B = StempelzeitenBericht;
        Zeile z;
        // Type 1 puts the date and the joined totals in the hours column. Type 2 shows arrival,
        // and type 3 shows leaving with a dotted rule. Types 4 and 5 show an activity, struck out
        // for type 5. Any other type, 9 among them, paints no text.
        switch (rs.value(QStringLiteral("ZeilenTyp")).toInt()) {
        case 1:
            z.zellen = {{B::SpalteDatum, feld(rs, "Spalte1")},
                        {B::SpalteStunden, feld(rs, "Spalte2") + "  " + feld(rs, "Spalte3") + "  " + feld(rs, "Spalte4")}};
            break;
        case 2:
            z.zellen = {{B::SpalteVon, feld(rs, "Spalte2")}, {B::SpalteTaetigkeit, feld(rs, "Spalte4")}};
            break;
        case 3:
            z.zellen = {{B::SpalteBis, feld(rs, "Spalte3")},
                        {B::SpalteTaetigkeit, feld(rs, "Spalte4")},
                        {B::SpalteStunden, feld(rs, "Spalte5")}};
            z.punktiert = true;
            break;
        case 4:
        case 5: {
            const bool s = rs.value(QStringLiteral("ZeilenTyp")).toInt() == 5;
            z.zellen = {{B::SpalteVon, feld(rs, "Spalte2"), s},
                        {B::SpalteBis, feld(rs, "Spalte3"), s},
                        {B::SpalteTaetigkeit, feld(rs, "Spalte4"), s},
                        {B::SpalteStunden, feld(rs, "Spalte5"), s}};
            break;
        }
        default:
            break;
        }
        return z;
    };
    a.zeilen = [](int n) {
        auto rs = std::make_shared<Recordset>();
        rs->open({"ZeilenTyp", "Spalte1", "Spalte2", "Spalte3", "Spalte4", "Spalte5", "Spalte6", "Stunden", "Soll",
                  "Ist", "Diff"});
        // A day: header, kommt, three activities (one cancelled), geht, separator.
        const QVector<int> tag{1, 2, 4, 5, 4, 3, 9};
        for (int i = 0; i < n; ++i) {
            const int k = tag.at(i % tag.size());
            // i / 7 gives the same date to all seven rows of a day. Rows 7 to 13, for example, are
            // 02.03.2024.
            const QString d = QStringLiteral("%1.03.2024").arg(i / 7 % 28 + 1, 2, 10, QChar('0'));
            switch (k) {
            case 1:
                rs->appendRow({1, d, "Soll: 8,00", "Ist: 8,50", "Diff.: 0,50", "", {}, {}, 8.0, 8.5, 0.5});
                break;
            case 2:
                rs->appendRow({2, "", "07:00", "", "kommt", "", {}, {}, {}, {}, {}});
                break;
            case 3:
                rs->appendRow({3, "", "", "15:30", "geht", "8,50", {}, 8.5, {}, {}, {}});
                break;
            case 9:
                rs->appendRow({9, "", "", "", "", "", {}, {}, {}, {}, {}});
                break;
            default:
                rs->appendRow({k, "", "07:00", "10:30", "Auftragsarbeit  4711", "3,50", "Auftragsarbeit", 3.5, {},
                               {}, {}});
                break;
            }
        }
        return rs;
    };
    return a;
}

} // namespace

// The process exit code depends only on whether every print in the first comparison succeeded. The
// timing ratios and the two report sections are printed but do not change it.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    // Both PDF files live in a temporary directory and are overwritten by each run.
    const QString a = dir.filePath(QStringLiteral("engine.pdf")), b = dir.filePath(QStringLiteral("direkt.pdf"));

    auto anbieter = std::make_shared<ListenDruckerAnbieter>();
    anbieter->Hinzufuegen(std::make_shared<PdfDrucker>(QStringLiteral("PDF"), QPageSize::A4, a));
    Druckerwahl::SetAnbieter(anbieter);

    // Warm up fonts once for both.
    direkt(b);

    clsBericht bericht(std::make_unique<BenchBericht>(), BerichtEinstellungen::Tagesjournal());
    bericht.SetSichtbar(true);
    QElapsedTimer t;
    t.start();
    bericht.DruckerWaehlen(QStringLiteral("PDF"));
    const qint64 erste = t.elapsed();
    t.restart();
    // Each Seite(s) call replays DrawDetails from row 0 up to page s, so this time covers all the
    // walking done by the 49 page turns.
    for (int s = 2; s <= 50; ++s)
        bericht.Seite(s);
    const qint64 blaettern = t.elapsed();

    const Vergleich v = vergleichen(bericht, [&] { direkt(b); });
    const bool ok = v.ok;
    const qint64 engine = v.engine, roh = v.direkt;

    // AnzahlSeiten is the page count the preview knows after paging.
    std::printf("rows %d, preview pages known %d, engine print ok %d (median of 5)\n", kZeilen, bericht.AnzahlSeiten, ok);
    std::printf("print through the engine: %lld ms (%lld bytes)\n", static_cast<long long>(engine),
                static_cast<long long>(QFileInfo(a).size()));
    std::printf("plain QPainter:           %lld ms (%lld bytes)\n", static_cast<long long>(roh),
                static_cast<long long>(QFileInfo(b).size()));
    std::printf("ratio engine / plain:     %.2f (goal <= 2)\n", roh > 0 ? double(engine) / double(roh) : 0.0);
    std::printf("preview page 1: %lld ms; paging to page 50: %lld ms\n", static_cast<long long>(erste),
                static_cast<long long>(blaettern));
    Druckerwahl::SetAnbieter(nullptr);

    abschnitt(flexzeitprotokoll());
    abschnitt(stempelzeiten());
    return ok ? 0 : 1;
}
