#pragma once
// The flex-time log: on every page the title "Flexzeitkonto - Protokoll", the
// employee, the date range and a two-line heading of ten columns; below it one
// line per row of FlexzeitProtokollZeilen. No company line, no page number, no
// totals. Engine setting: BerichtEinstellungen::Auswertung().

#include "clsBericht.h"

class FlexzeitProtokollBericht : public BerichtSektionen {
public:
    void DrawBerichtKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenFuss(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawBerichtFuss(Zeichenziel &Target, int &StartY, int &UsedHeight, bool OnlyGetUserHeight) override;
    void DrawDetails(Zeichenziel &Target, int &StartY, int &UsedHeight, int MaxHeight1, int MaxHeight2, int Seite,
                     bool &DrawComplete, bool &Gezeichnet) override;

    // x of the ten columns. Headings and entries stand in them whole and apart: each
    // ends before the next column (DrawSpaltentext), the last one runs on.
    static constexpr int Spalten[10] = {1150, 2350, 2950, 3950, 4550, 5350, 5950, 6550, 6950, 7350};
    // Room of column k (0-based) up to the next column; 0 for the last.
    static int Raum(int k);
};
