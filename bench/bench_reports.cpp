// Report engine speed: a 50-page report (ten texts and a rule per row) printed to a
// PDF file through the engine, against plain QPainter calls painting the same into
// the same kind of PDF; and the time to page the preview forward to page 50.
// Run by hand: build/bench/bench_reports
#include "clsBericht.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kZeilenHoehe = 300;
constexpr int kKopf = 1000;
constexpr int kZeilenJeSeite = (16838 - kKopf - 500 - 20) / kZeilenHoehe;   // 51 in the preview
constexpr int kZeilen = kZeilenJeSeite * 50;

QString zelle(int zeile, int spalte) { return QStringLiteral("Z%1 S%2 Text").arg(zeile).arg(spalte); }

struct BenchBericht : BerichtSektionen {
    void DrawBerichtKopf(Zeichenziel &, int &, int &UsedHeight) override { UsedHeight = 0; }
    void DrawSeitenFuss(Zeichenziel &, int &, int &UsedHeight) override { UsedHeight = 500; }
    void DrawBerichtFuss(Zeichenziel &, int &, int &UsedHeight, bool) override { UsedHeight = 0; }
    void DrawSeitenKopf(Zeichenziel &T, int &StartY, int &UsedHeight) override
    {
        if (T.IstBild())
            T.Cls();
        T.FontSize = 18;
        Zeichnen::DrawText(T, QStringLiteral("Bericht"), 1000, StartY + 300, T.Width() - 2000, 0, 3);
        T.FontSize = 10;
        UsedHeight = kKopf;
    }
    void DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int, int Seite,
                     bool &DrawComplete, bool &Gezeichnet) override
    {
        T.FontSize = 10;
        DrawComplete = false;
        Gezeichnet = false;
        int p = 1, y = StartY;
        for (int i = 0; i < kZeilen; ++i) {
            if ((y - StartY) + kZeilenHoehe > MaxHeight1) {
                if (p >= Seite) {
                    UsedHeight = y - StartY;
                    return;
                }
                ++p;
                y = StartY;
            }
            if (p == Seite) {
                for (int s = 0; s < 10; ++s)
                    Zeichnen::DrawText(T, zelle(i, s), 1000 + s * 1000, y, 950, 0, 1);
                Zeichnen::DrawLine(T, 1000, y + kZeilenHoehe, 11000, y + kZeilenHoehe);
                Gezeichnet = true;
            }
            y += kZeilenHoehe;
        }
        DrawComplete = true;
        UsedHeight = y - StartY;
    }
};

// The same page content straight through QPainter.
void direkt(const QString &datei)
{
    QPdfWriter w(datei);
    w.setResolution(1200);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&w);
    p.scale(1200.0 / 1440.0, 1200.0 / 1440.0);
    QFont titel(QStringLiteral("Arial"));
    titel.setPixelSize(360);
    QFont text(QStringLiteral("Arial"));
    text.setPixelSize(200);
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
            const int y = kKopf + r * kZeilenHoehe;
            for (int s = 0; s < 10; ++s)
                p.drawText(QPointF(1000 + s * 1000, y + fm.ascent()),
                           fm.elidedText(zelle(zeile, s), Qt::ElideNone, 950));
            p.drawLine(1000, y + kZeilenHoehe, 11000, y + kZeilenHoehe);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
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
    for (int s = 2; s <= 50; ++s)
        bericht.Seite(s);
    const qint64 blaettern = t.elapsed();

    t.restart();
    const bool ok = bericht.Drucken();
    const qint64 engine = t.elapsed();
    t.restart();
    direkt(b);
    const qint64 roh = t.elapsed();

    std::printf("rows %d, preview pages known %d, engine print ok %d\n", kZeilen, bericht.AnzahlSeiten, ok);
    std::printf("print through the engine: %lld ms (%lld bytes)\n", static_cast<long long>(engine),
                static_cast<long long>(QFileInfo(a).size()));
    std::printf("plain QPainter:           %lld ms (%lld bytes)\n", static_cast<long long>(roh),
                static_cast<long long>(QFileInfo(b).size()));
    std::printf("ratio engine / plain:     %.2f (goal <= 2)\n", roh > 0 ? double(engine) / double(roh) : 0.0);
    std::printf("preview page 1: %lld ms; paging to page 50: %lld ms\n", static_cast<long long>(erste),
                static_cast<long long>(blaettern));
    Druckerwahl::SetAnbieter(nullptr);
    return ok ? 0 : 1;
}
