#include "Zeichnen.h"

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

} // namespace

void DrawText(Zeichenziel &Target, const QString &Text, int x, int y, int w, int h, int Align)
{
    Q_UNUSED(h);
    if (!Text.contains(QStringLiteral("\r\n"))) {
        Target.CurrentX = startSpalte(Target, Text, x, w, Align);
        Target.CurrentY = y;
        Target.Print(gekuerzt(Target, Text, w));
        return;
    }
    double zeilenY = y;
    for (const QString &zeile : Text.split(QStringLiteral("\r\n"))) {
        Target.CurrentX = startSpalte(Target, zeile, x, w, Align);
        Target.CurrentY = zeilenY;
        Target.Print(gekuerzt(Target, zeile, w));
        zeilenY += Target.TextHeight(zeile);
    }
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
