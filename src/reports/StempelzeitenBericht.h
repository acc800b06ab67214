#pragma once
// The punch times of one employee for one month: on every page the title
// "Stempelzeiten", the employee, the company, the date range and five column heads;
// below it one line per row of StempelzeitenZeilen (day header, "kommt",
// activities, cancelled activities struck through, "geht" with a dotted rule, blank
// separators). A day that runs over a page break shows its date again beside the
// first row of the new page. The report footer "Summen:" lists the hours per
// activity, then the month's target, actual and difference hours; the sums are
// gathered once per report window into RsSummen (Bez, Summe in ten-thousandths of
// an hour) and reused by every later render and print.
// Engine setting: BerichtEinstellungen::Auswertung().

#include "clsBericht.h"

class StempelzeitenBericht : public BerichtSektionen {
public:
    void DrawBerichtKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawSeitenFuss(Zeichenziel &Target, int &StartY, int &UsedHeight) override;
    void DrawBerichtFuss(Zeichenziel &Target, int &StartY, int &UsedHeight, bool OnlyGetUserHeight) override;
    void DrawDetails(Zeichenziel &Target, int &StartY, int &UsedHeight, int MaxHeight1, int MaxHeight2, int Seite,
                     bool &DrawComplete, bool &Gezeichnet) override;

    // Column x: date, from, to, activity, hours.
    static constexpr int SpalteDatum = 1150, SpalteVon = 2650, SpalteBis = 3850, SpalteTaetigkeit = 5050,
                         SpalteStunden = 8050;

    // Adds an amount given as "#0.00" text (decimal comma) to the sum Bez of
    // RsSummen, appending the sum when it is new; a text that is no number is ignored.
    void AddSumme(const QString &Bez, const QString &Summe);

private:
    void summenSammeln();
};
