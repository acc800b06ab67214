#pragma once
// The order information of one order: on every page the title "Informationen zum
// Auftrag", a box with the company, order number, guarantee, booked and target
// hours, completion and (with work units) the work-unit figures, and the heading
// row of the booking table; below it one row per booking (employee, start, end,
// hours and work units) between vertical rules, and a closing line under the last
// row. The details continue from the recordset's current row: the engine moves it
// to the first row before every render and every printed sheet. A row that fails to
// draw raises BerichtFehler: one message, the page counts as complete, a print
// aborts. Engine setting: BerichtEinstellungen::Auftragsinfo().

#include "clsBericht.h"

class AuftragsinfoBericht : public BerichtSektionen {
public:
    void DrawBerichtKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenFuss(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawBerichtFuss(Zeichenziel &Target, int &StartY, int &UsedHeight, bool OnlyGetUserHeight) override;
    void DrawDetails(Zeichenziel &Target, int &StartY, int &UsedHeight, int MaxHeight1, int MaxHeight2, int Seite,
                     bool &DrawComplete, bool &Gezeichnet) override;

    // Column starts: employee, start, end, hours, work units.
    static constexpr int Spalten[5] = {1150, 4150, 6350, 8550, 9750};

private:
    bool mitAW() const;
    int rechterRand() const { return mitAW() ? 10950 : 9750; }
    void senkrechte(Zeichenziel &T, int y1, int y2) const;
};
