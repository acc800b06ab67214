/*
 * Draws the absence list. The page header draws the shared title, employee and date block, stores
 * the four column positions in member fields, and prints the bold column heads above a rule. For
 * each row, the details callback reads ZeilenTyp from the recordset's current row and picks one of
 * three layouts. The details use the positions the header stored on the same object.
 */
#include "AusfallListeBericht.h"

#include "Berichtskopf.h"

using namespace Zeichnen;

void AusfallListeBericht::DrawBerichtKopf(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 0; }
// The footer draws nothing but keeps 500 free at the foot of every page.
void AusfallListeBericht::DrawSeitenFuss(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 500; }
void AusfallListeBericht::DrawBerichtFuss(Zeichenziel &, int &, int &UsedHeight, bool) { UsedHeight = 0; }

void AusfallListeBericht::DrawSeitenKopf(Zeichenziel &T, int &, int &UsedHeight)
{
    const int W = T.Width();
    const Berichtskopf::Stand kopf =
        Berichtskopf::MitarbeiterUndZeitraum(T, {QStringLiteral("Liste der Ausfallzeiten"), Parameter(QStringLiteral("Mitarbeiter")),
                                                 Parameter(QStringLiteral("DatumVon")), Parameter(QStringLiteral("DatumBis")),
                                                 true});
    const int h = kopf.h;
    int y = kopf.y;

    // Two and a half rows are left below the date line. With y 1400 and h 230, the heads stand at
    // 1400 + 460 + 115 = 1975.
    y = RundenInt(y + 2.0 * h + 0.5 * h);
    // Columns are offsets from the text margin 1150, giving 1650, 3450, 5250 and 6450.
    PosAusfallVon = 1150 + 500;
    PosAusfallBis = 1150 + 2300;
    PosDauer = 1150 + 4100;
    PosAusfallgrund = 1150 + 5300;
    T.FontBold = true;
    // Each head is bounded by the room up to the next column. The reason column has no right
    // neighbour, so it is drawn with DrawText and runs on.
    DrawSpaltentext(T, QStringLiteral("Ausfall von"), PosAusfallVon, y, PosAusfallBis - PosAusfallVon);
    DrawSpaltentext(T, QStringLiteral("Ausfall bis"), PosAusfallBis, y, PosDauer - PosAusfallBis);
    DrawSpaltentext(T, QStringLiteral("Dauer"), PosDauer, y, PosAusfallgrund - PosDauer);
    DrawText(T, QStringLiteral("Ausfallgrund"), PosAusfallgrund, y, 0, 0, 1);
    y = RundenInt(y + 1.5 * h);
    DrawLine(T, 1000, y, W - 1000, y);
    // UsedHeight is the absolute y of the rule plus one row. It is not a height counted from
    // StartY, which is ignored.
    UsedHeight = y + h;
}

void AusfallListeBericht::DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int, int Seite,
                                      bool &DrawComplete, bool &Gezeichnet)
{
    const int b = Berichtskopf::Schrift(T, 10);
    const Recordset *rs = RsBericht();
    // The callback draws only when aufSeite is set. Otherwise it returns without touching the
    // target.
    ZeilenLaufen(b, StartY, UsedHeight, MaxHeight1, Seite, DrawComplete, Gezeichnet, [&](int y, bool aufSeite, bool) {
        if (!aufSeite)
            return;
        const QVariant typ = Feld(*rs, QStringLiteral("ZeilenTyp"));
        // A null ZeilenTyp maps to 0 and falls to default, which draws nothing and so gives a
        // blank line. Types 1 and 4 put Spalte1 at the start column. Type 2 puts it in bold 500
        // further left, as an employee heading.
        switch (IstNull(typ) ? 0 : typ.toInt()) {
        case 1:
        case 4:
            DrawText(T, FeldText(*rs, QStringLiteral("Spalte1")), PosAusfallVon, y, 0, 0, 1);
            break;
        case 2:
            T.FontBold = true;
            DrawText(T, FeldText(*rs, QStringLiteral("Spalte1")), PosAusfallVon - 500, y, 0, 0, 1);
            // Bold is switched off again, so later rows start regular.
            T.FontBold = false;
            break;
        case 3:
            // Start, end and duration stay apart from the column that follows: a
            // duration such as "7,333333 Stunden" stands whole before the reason.
            DrawSpaltentext(T, FeldText(*rs, QStringLiteral("Spalte1")), PosAusfallVon, y, PosAusfallBis - PosAusfallVon);
            DrawSpaltentext(T, FeldText(*rs, QStringLiteral("Spalte2")), PosAusfallBis, y, PosDauer - PosAusfallBis);
            DrawSpaltentext(T, FeldText(*rs, QStringLiteral("Spalte3")), PosDauer, y, PosAusfallgrund - PosDauer);
            DrawText(T, FeldText(*rs, QStringLiteral("Spalte4")), PosAusfallgrund, y, 0, 0, 1);
            break;
        default:
            break;
        }
    });
}
