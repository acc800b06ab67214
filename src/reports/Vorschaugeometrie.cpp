/*
 * Computes the preview's geometry in twips from the zoom value, the paper size and the viewport
 * size. Scroll values run from 0 to 100, and each calculation keeps a 720-twip margin.
 */
#include "Vorschaugeometrie.h"

#include "Zeichnen.h"

using Zeichnen::Runden;

namespace Vorschaugeometrie {

QSize BoxGroesse(int ZoomWert, int PW, int PH, int VW, int VH)
{
    if (PW <= 0 || PH <= 0)
        return {};
    if (ZoomWert >= 1)
        return QSize(int(Runden(ZoomWert / 100.0 * PW)), int(Runden(ZoomWert / 100.0 * PH)));
    if (ZoomWert == Seitenbreite) {
        const int w = VW - 720;
        return QSize(w, int(Runden(double(w) * PH / PW)));
    }
    // Example for the whole page: viewport 10000 x 6000, paper 11906 x 16838. w 9280 gives h
    // 13124, and 13124 plus 720 exceeds 6000. So h becomes 5280 and w 3733.
    int w = int(Runden(VW - 720.0));
    int h = int(Runden(double(w) * PH / PW));
    if (VH < h + 720) {
        h = int(Runden(VH - 720.0));
        w = int(Runden(double(PW) * h / PH));
    }
    return QSize(w, h);
}

Scrollbereich Bereich(int box, int viewport)
{
    Scrollbereich r;
    if (box + 720 > viewport) {
        r.enabled = true;
        r.largeChange = int(Runden(double(viewport) * 100.0 / (box + 720)));
        r.smallChange = r.largeChange / 10;
    }
    return r;
}

int BoxPosition(int box, int viewport, int value)
{
    const qint64 d = Runden(double(box) + 720 - viewport);
    return 240 - int(Runden(double(d) * value / 100.0));
}

} // namespace Vorschaugeometrie
