#pragma once
// The look every window is designed for, set in one place.
//
// The windows place their controls in twips (15 twips per pixel at 96 logical
// dots per inch) for the program's 8-point design font. Start-up and every test
// that shows a window call Einrichten() once after the QApplication exists; it
// sets that font (Liberation Sans, metric-compatible with Arial) at a size that
// does not depend on the screen's DPI, maps the old design fonts to it and loads
// Qt's German texts for the platform dialogs and context menus.

#include <QFont>
#include <QString>

namespace Darstellung {

// The logical DPI the twip positions are made for.
constexpr int LogischeDpi = 96;
constexpr int TwipsProPixel = 1440 / LogischeDpi;   // 15
// Design point size of the application font.
constexpr double Schriftgroesse = 8.0;

// Twips to logical pixels, rounded.
constexpr int Px(int twips) { return (twips * 2 + TwipsProPixel) / (2 * TwipsProPixel); }

// Before the QApplication is created (main): the high-DPI rounding that keeps
// one logical pixel per 15 twips on every screen.
void VorDemStart();

// After the QApplication exists: application font, font substitutions for the
// design fonts, German Qt translations, Enter pressing the focused button in
// every window (not only in dialogs), and Tab leading into a group of options
// at its chosen option. Safe to call more than once.
void Einrichten();

// The application font: Liberation Sans (or Arial where that is the font
// installed) at 8 points for 96 logical DPI.
QFont Anwendungsschrift();

// True when Qt's German translations were found and installed.
bool UebersetzungGeladen();
// The folder the German Qt translations are read from.
QString UebersetzungsOrdner();

} // namespace Darstellung
