#pragma once
// The absence list: on every page the title "Liste der Ausfallzeiten", the
// selection, the company, the date range, the four column heads and a rule; below
// it one line per row of AusfallListeZeilen (blank line, bold employee heading,
// absence, note). No totals, no page number. Engine setting:
// BerichtEinstellungen::Auswertung().

#include "clsBericht.h"

class AusfallListeBericht : public BerichtSektionen {
public:
    void DrawBerichtKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenFuss(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawBerichtFuss(Zeichenziel &Target, int &StartY, int &UsedHeight, bool OnlyGetUserHeight) override;
    void DrawDetails(Zeichenziel &Target, int &StartY, int &UsedHeight, int MaxHeight1, int MaxHeight2, int Seite,
                     bool &DrawComplete, bool &Gezeichnet) override;

    // The column positions, set by the page header each time it draws.
    int PosAusfallVon = 0, PosAusfallBis = 0, PosDauer = 0, PosAusfallgrund = 0;
};
