#pragma once
// The four drawing primitives every report draws with, the same on every target
// (section picture, printer sheet, recording surface), and the error a section
// raises to the engine.

#include "Zeichenziel.h"

#include <QImage>
#include <QString>

// An error inside a section or a primitive. The engine catches it, shows the
// common error message ("Fehler <Nummer> - <Text>") once and ends the render or
// aborts the print.
struct BerichtFehler {
    int Nummer = 0;
    QString Text;
};

namespace Zeichnen {

// Nearest whole number, halves to the even neighbour.
qint64 Runden(double v);
int RundenInt(double v);   // as Runden, raising BerichtFehler 6 "Überlauf" outside 32 bits

// Line from (X1, Y1) to (X2, Y2); (X2, Y2) is the current position afterwards.
void DrawLine(Zeichenziel &Target, int X1, int Y1, int X2, int Y2);
// Outline of the rectangle with the corners (x, y) and (X2, Y2); the current
// position ends at (x, y).
void DrawBox(Zeichenziel &Target, int x, int y, int X2, int Y2);
// Text with its first line's top at y, placed by Align (2 right, 3 centred, any
// other value left) in the span x .. x + w, shortened from its end to fit w when
// w > 0, broken into lines at every CR LF pair. h has no effect.
// A figure (IstZahl) is never shortened: a line that is a figure wider than w is
// drawn whole, at full size when it fits within Target.ZahlUeberstand beyond its cell
// on the side it grows (right-aligned to the left, left-aligned to the right, centred
// to both), else in the largest smaller size of the same font (in twentieths of a
// point) that fits there, on the baseline of the full size. The target's font is
// left as it was. A text that is not a figure is shortened as above.
void DrawText(Zeichenziel &Target, const QString &Text, int x, int y, int w, int h, int Align);
// Clear room (twips) a text standing in a table column keeps before the text of the
// next column (or the rule in front of it): 4 pixels on the preview page at 100 %.
constexpr int Spaltenluecke = 60;
// A text at the fixed column x of a table whose next column (its text, or the rule
// in front of it) begins at x + Raum: left-aligned with its first line's top at y
// and broken into lines at every CR LF pair as DrawText does, never shortened, and
// ending at least Spaltenluecke before x + Raum. A line too wide for that is drawn
// in the largest smaller size of the same font that fits there (as a figure too
// wide for its cell), on the baseline of the full size, so the columns keep their
// places and their texts stay apart. The target's font is left as it was. Raum <= 0
// (no column follows): as DrawText with w 0.
void DrawSpaltentext(Zeichenziel &Target, const QString &Text, int x, int y, int Raum);
// True for a figure as the reports print them: an optional sign, digits (grouped in
// threes by points, or not grouped) and an optional decimal comma with digits, such
// as "154,27", "-12,50", "1.234,00" or "8". A text with blanks is none: a wrapped
// line such as "4711 " that is too wide only by its trailing blank loses the blank.
bool IstZahl(const QString &text);
// The picture from the file Bildname (or, when Bildname is empty, Source) unscaled
// with its top-left corner at (x, y); nothing else on the target changes. A file
// that cannot be read raises BerichtFehler 481.
void DrawPicture(Zeichenziel &Target, const QString &Bildname, int x, int y, const QImage &Source = {});

} // namespace Zeichnen
