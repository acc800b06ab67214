/*
 * Draws the flex-time log. The page header draws the shared block without the company line, then
 * two bold heading lines across ten fixed columns and a rule. Each detail row writes ten recordset
 * fields into the same columns. Raum bounds every cell to the next column's start, so headings and
 * values never run into their neighbour.
 */
#include "FlexzeitProtokollBericht.h"

#include "Berichtskopf.h"

using namespace Zeichnen;

// Column 0 has 2350 - 1150 = 1200 of room. Column 9 has no next column, gets 0, and its text runs
// on.
int FlexzeitProtokollBericht::Raum(int k) { return k + 1 < 10 ? Spalten[k + 1] - Spalten[k] : 0; }

void FlexzeitProtokollBericht::DrawBerichtKopf(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 0; }
void FlexzeitProtokollBericht::DrawSeitenFuss(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 500; }
void FlexzeitProtokollBericht::DrawBerichtFuss(Zeichenziel &, int &, int &UsedHeight, bool) { UsedHeight = 0; }

void FlexzeitProtokollBericht::DrawSeitenKopf(Zeichenziel &T, int &, int &UsedHeight)
{
    const int W = T.Width();
    const Berichtskopf::Stand kopf =
        Berichtskopf::MitarbeiterUndZeitraum(T, {QStringLiteral("Flexzeitkonto - Protokoll"), Parameter(QStringLiteral("Mitarbeiter")),
                                                 Parameter(QStringLiteral("DatumVon")),
                                                 Parameter(QStringLiteral("DatumBis")), false});
    const int h = kopf.h;
    int y = kopf.y;

    // The first heading line stands one and a half rows below the date line.
    y = RundenInt(y + 1.5 * h);
    static const char *const zeile1[10] = {"", "alt", "alter", "neu", "neuer", "Soll-", "Ist-", "", "", "Eintrag"};
    static const char *const zeile2[10] = {"Datum", "Std.", "Kontost.", "Std.", "Kontost.",
                                           "Std.",  "Std.", "BA",       "",     "durch"};
    T.FontBold = true;
    // Empty strings are skipped. Line one leaves columns 0, 7 and 8 blank, and line two leaves
    // column 8 blank.
    for (int k = 0; k < 10; ++k)
        if (*zeile1[k])
            DrawSpaltentext(T, QString::fromUtf8(zeile1[k]), Spalten[k], RundenInt(y), Raum(k));
    y += h;
    for (int k = 0; k < 10; ++k)
        if (*zeile2[k])
            DrawSpaltentext(T, QString::fromUtf8(zeile2[k]), Spalten[k], RundenInt(y), Raum(k));
    y += h;
    // The rule spans the page between margins of 1000.
    DrawLine(T, 1000, RundenInt(y), W - 1000, RundenInt(y));
    // Rows start half a row below the rule.
    UsedHeight = RundenInt(y + 0.5 * h);
}

void FlexzeitProtokollBericht::DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int,
                                           int Seite, bool &DrawComplete, bool &Gezeichnet)
{
    const int b = Berichtskopf::Schrift(T, 10);
    // Column k shows Spalte(k+1), except column 8 the code, 9 the blank, 10 the changer.
    static const char *const felder[10] = {"Spalte1", "Spalte2", "Spalte3", "Spalte4", "Spalte5",
                                           "Spalte6", "Spalte7", "Spalte9", "Spalte10", "Spalte8"};
    const Recordset *rs = RsBericht();
    // Each call of the callback is one recordset row. Only rows on the requested page draw their
    // ten cells.
    ZeilenLaufen(b, StartY, UsedHeight, MaxHeight1, Seite, DrawComplete, Gezeichnet, [&](int y, bool aufSeite, bool) {
        if (aufSeite)
            for (int k = 0; k < 10; ++k)
                DrawSpaltentext(T, FeldText(*rs, QString::fromLatin1(felder[k])), Spalten[k], y, Raum(k));
    });
}
