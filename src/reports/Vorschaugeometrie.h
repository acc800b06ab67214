#pragma once
// The preview's geometry in twips: the page box per zoom value, the scroll ranges
// and the box position for a scroll value. Pure functions, shared by the viewer and
// its tests.

#include <QSize>

namespace Vorschaugeometrie {

// Zoom values kept with the zoom list's entries.
constexpr int Seitenbreite = -1;
constexpr int GanzeSeite = -2;

// The page box for the zoom value: a percentage of the paper (PW x PH), the
// viewport's width less 720 ("Seitenbreite"), or the whole page fitted into the
// viewport (VW x VH) less 720 ("ganze Seite").
QSize BoxGroesse(int ZoomWert, int PW, int PH, int VW, int VH);

struct Scrollbereich {
    bool enabled = false;
    int largeChange = 0;
    int smallChange = 0;
};
// A bar is enabled when the box plus 720 does not fit the viewport; range 0 to 100.
Scrollbereich Bereich(int box, int viewport);
// Left (or top) of the box for a bar value 0 to 100: 240 at 0, its far edge 480
// inside the viewport's far edge at 100.
int BoxPosition(int box, int viewport, int value);

} // namespace Vorschaugeometrie
