#include "Zeichnen.h"

#include <QRegularExpression>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace Zeichnen {

qint64 Runden(double v)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<qint64>(std::nearbyint(v));
}

int RundenInt(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        throw BerichtFehler{6, QStringLiteral("Überlauf")};
    return static_cast<int>(r);
}

void DrawLine(Zeichenziel &Target, int X1, int Y1, int X2, int Y2)
{
    Target.CurrentX = X1;
    Target.CurrentY = Y1;
    Target.Line(X2, Y2);
}

void DrawBox(Zeichenziel &Target, int x, int y, int X2, int Y2)
{
    Target.CurrentX = x;
    Target.CurrentY = y;
    Target.Line(X2, y);
    Target.Line(X2, Y2);
    Target.Line(x, Y2);
    Target.Line(x, y);
}

namespace {

int startSpalte(const Zeichenziel &Target, const QString &zeile, int x, int w, int Align)
{
    const double W = static_cast<double>(Runden(Target.TextWidth(zeile)));
    if (Align == 2)
        return RundenInt(static_cast<double>(x) + w - W);
    if (Align == 3)
        return RundenInt(w / 2.0 + x - W / 2.0);
    return x;
}

QString gekuerzt(const Zeichenziel &Target, QString zeile, int w)
{
    while (w > 0 && !zeile.isEmpty() && Target.TextWidth(zeile) > w) {
        zeile.chop(1);
        if (!zeile.isEmpty() && zeile.back().isHighSurrogate())
            zeile.chop(1);
    }
    return zeile;
}

// A line drawn whole within platz twips: at full size when it fits, else at the
// largest smaller size of the same font (in twentieths of a point, the steps in
// which a twips font is sized) that fits, with the baseline where the full size
// would have it. Placed by Align in the span x .. x + w from the width it is drawn
// at. The font size is restored afterwards.
void ganzZeichnen(Zeichenziel &Target, const QString &zeile, int x, double y, int w, int Align, double platz)
{
    const double groesse = Target.FontSize;
    struct Zurueck {
        Zeichenziel &t;
        double g;
        ~Zurueck() { t.FontSize = g; }
    } zurueck{Target, groesse};

    const double oberlaenge = Target.TextAscent();
    const double breite = Target.TextWidth(zeile);
    if (breite > platz) {
        int n = std::max(1, static_cast<int>(std::floor(groesse * 20.0 * std::max(platz, 0.0) / breite)));
        Target.FontSize = n / 20.0;
        while (n > 1 && Target.TextWidth(zeile) > platz)
            Target.FontSize = --n / 20.0;
    }
    Target.CurrentX = startSpalte(Target, zeile, x, w, Align);
    Target.CurrentY = y + (oberlaenge - Target.TextAscent());
    Target.Print(zeile);
}

// A figure wider than its cell w: whole, within the cell and the room the target
// allows beside it on the side it grows.
void zahlZeichnen(Zeichenziel &Target, const QString &zeile, int x, double y, int w, int Align)
{
    const int ueber = std::max(0, Target.ZahlUeberstand);
    ganzZeichnen(Target, zeile, x, y, w, Align, w + (Align == 3 ? 2.0 : 1.0) * ueber);
}

void zeileZeichnen(Zeichenziel &Target, const QString &zeile, int x, double y, int w, int Align)
{
    if (w > 0 && Target.TextWidth(zeile) > w && IstZahl(zeile)) {
        zahlZeichnen(Target, zeile, x, y, w, Align);
        return;
    }
    Target.CurrentX = startSpalte(Target, zeile, x, w, Align);
    Target.CurrentY = y;
    Target.Print(gekuerzt(Target, zeile, w));
}

// Each line of a text broken at its CR LF pairs, the first with its top at y, each
// next one below the one before (as high as the line measures before it is drawn).
template <typename Zeile>
void zeilenweise(Zeichenziel &Target, const QString &Text, double y, Zeile zeichnen)
{
    if (!Text.contains(QStringLiteral("\r\n"))) {
        zeichnen(Text, y);
        return;
    }
    for (const QString &zeile : Text.split(QStringLiteral("\r\n"))) {
        const double hoehe = Target.TextHeight(zeile);
        zeichnen(zeile, y);
        y += hoehe;
    }
}

} // namespace

bool IstZahl(const QString &text)
{
    static const QRegularExpression zahl(QStringLiteral("^[+-]?([0-9]{1,3}(\\.[0-9]{3})+|[0-9]+)(,[0-9]+)?$"));
    return zahl.match(text).hasMatch();
}

void DrawSpaltentext(Zeichenziel &Target, const QString &Text, int x, int y, int Raum)
{
    if (Raum <= 0) {
        DrawText(Target, Text, x, y, 0, 0, 1);
        return;
    }
    zeilenweise(Target, Text, y, [&](const QString &zeile, double zeilenY) {
        ganzZeichnen(Target, zeile, x, zeilenY, 0, 1, Raum - Spaltenluecke);
    });
}

void DrawText(Zeichenziel &Target, const QString &Text, int x, int y, int w, int h, int Align)
{
    Q_UNUSED(h);
    zeilenweise(Target, Text, y, [&](const QString &zeile, double zeilenY) {
        zeileZeichnen(Target, zeile, x, zeilenY, w, Align);
    });
}

void DrawPicture(Zeichenziel &Target, const QString &Bildname, int x, int y, const QImage &Source)
{
    QImage bild;
    if (!Bildname.isEmpty()) {
        if (!bild.load(Bildname))
            throw BerichtFehler{481, QStringLiteral("Ungültiges Bild")};
    } else {
        bild = Source;
    }
    if (bild.isNull())
        return;
    Target.PaintPicture(bild, x, y);
}

} // namespace Zeichnen
