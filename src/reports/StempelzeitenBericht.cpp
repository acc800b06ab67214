/*
 * Draws the punch-time report through the BerichtSektionen hooks. The page header puts the shared
 * employee-and-range head above five bold column titles and a rule. The details walk draws one
 * line per row of RsBericht, and ZeilenTyp picks which Spalte fields land in which column. The
 * report footer first fills Bericht->RsSummen through summenSammeln and AddSumme, but only while
 * it is empty, so later renders reuse the stored sums. Sums are held as raw Currency integers and
 * are formatted only when drawn.
 */
#include "StempelzeitenBericht.h"

#include "Berichtskopf.h"
#include "MitarbeiterCurrency.h"
#include "Zahlformat.h"

#include <QLocale>

using namespace Zeichnen;

namespace {
// A null kind reads as 0. No case draws a kind 0 row, and it leaves the remembered last kind
// unchanged.
int art(const QVariant &v) { return BerichtSektionen::IstNull(v) ? 0 : v.toInt(); }
} // namespace

void StempelzeitenBericht::DrawBerichtKopf(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 0; }
// Reserves 500 units at the foot of each page without drawing anything there.
void StempelzeitenBericht::DrawSeitenFuss(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 500; }

void StempelzeitenBericht::DrawSeitenKopf(Zeichenziel &T, int &, int &UsedHeight)
{
    const int W = T.Width();
    const Berichtskopf::Stand kopf = Berichtskopf::MitarbeiterUndZeitraum(
        T, {QStringLiteral("Stempelzeiten"), Parameter(QStringLiteral("Mitarbeiter")),
            Parameter(QStringLiteral("DatumVon")), Parameter(QStringLiteral("DatumBis")), true});
    const int h = kopf.h;
    // The column heads sit half a line below the end of the shared head. Their rule follows one
    // line lower, and half a line of space after it.
    int y = RundenInt(kopf.y + 1.5 * h);
    T.FontBold = true;
    DrawText(T, QStringLiteral("Datum"), SpalteDatum, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Von"), SpalteVon, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Bis"), SpalteBis, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Tätigkeit"), SpalteTaetigkeit, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Stunden"), SpalteStunden, y, 0, 0, 1);
    y += h;
    DrawLine(T, 1000, y, W - 1000, y);
    // UsedHeight is an absolute y equal to kopf.y + 3 h; for example, kopf.y + 720 when h = 240.
    UsedHeight = RundenInt(y + 0.5 * h);
}

void StempelzeitenBericht::DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int, int Seite,
                                       bool &DrawComplete, bool &Gezeichnet)
{
    // b is passed to ZeilenLaufen as the step given to each row.
    const int b = Berichtskopf::Schrift(T, 10);
    const int W = T.Width();
    const Recordset *rs = RsBericht();
    // Of the rows walked so far: the last kind 1 to 5 and the date of the last day
    // header, for the date shown again at the top of a continued day. Every page walks
    // the rows from the first, so kind and date are read by position.
    int letzteArt = 0;
    QString letzterTag;
    int iArt = -1, iTag = -1;
    if (rs && !rs->isEmpty()) {
        iArt = rs->fieldIndex(QStringLiteral("ZeilenTyp"));
        iTag = rs->fieldIndex(QStringLiteral("Spalte1"));
        // A missing column is reported through Feld before any row is drawn, with ZeilenTyp
        // checked first.
        if (iArt < 0 || iTag < 0)
            Feld(*rs, iArt < 0 ? QStringLiteral("ZeilenTyp") : QStringLiteral("Spalte1"));   // raises 3265
    }
    auto text = [&](const char *feld) { return FeldText(*rs, QString::fromLatin1(feld)); };
    // The lambda runs for every row from the first. aufSeite says whether the row falls on page
    // Seite, and eroeffnet marks the first row drawn there, so the state below is updated even for
    // rows that are not drawn.
    ZeilenLaufen(b, StartY, UsedHeight, MaxHeight1, Seite, DrawComplete, Gezeichnet, [&](int y, bool aufSeite,
                                                                                         bool eroeffnet) {
        const int k = art(rs->value(iArt));
        if (aufSeite) {
            // Kind 3 closes a day, so after it no date is repeated at the top of a page.
            if (eroeffnet && letzteArt != 3 && !letzterTag.isEmpty())
                DrawText(T, letzterTag, SpalteDatum, y, 0, 0, 1);
            switch (k) {
            case 1:
                DrawText(T, text("Spalte1"), SpalteDatum, y, 0, 0, 1);
                // Day header: the date goes in the date column, and Spalte2 to Spalte4, joined by
                // two spaces, go in the hours column.
                DrawText(T, text("Spalte2") + QStringLiteral("  ") + text("Spalte3") + QStringLiteral("  ")
                                + text("Spalte4"),
                         SpalteStunden, y, 0, 0, 1);
                break;
            case 2:
                DrawText(T, text("Spalte2"), SpalteVon, y, 0, 0, 1);
                DrawText(T, text("Spalte4"), SpalteTaetigkeit, y, 0, 0, 1);
                break;
            case 3:
                DrawText(T, text("Spalte3"), SpalteBis, y, 0, 0, 1);
                DrawText(T, text("Spalte4"), SpalteTaetigkeit, y, 0, 0, 1);
                DrawText(T, text("Spalte5"), SpalteStunden, y, 0, 0, 1);
                // The dotted rule lies 300 units below the text. The flag is reset at once so that
                // later lines stay solid.
                T.Gepunktet = true;
                DrawLine(T, 1000, y + 300, W - 1000, y + 300);
                T.Gepunktet = false;
                break;
            case 4:
            case 5:
                // Kinds 4 and 5 share one layout, but only kind 5 is struck through. The flag is
                // cleared afterwards so the next row is plain.
                T.FontStrikethru = k == 5;
                DrawText(T, text("Spalte2"), SpalteVon, y, 0, 0, 1);
                DrawText(T, text("Spalte3"), SpalteBis, y, 0, 0, 1);
                DrawText(T, text("Spalte4"), SpalteTaetigkeit, y, 0, 0, 1);
                DrawText(T, text("Spalte5"), SpalteStunden, y, 0, 0, 1);
                T.FontStrikethru = false;
                break;
            default:
                break;
            }
        }
        // Any other kind keeps the previous kind in effect for the date repeat.
        if (k >= 1 && k <= 5)
            letzteArt = k;
        if (k == 1) {
            const QVariant tag = rs->value(iTag);
            // The date is remembered from every header row, whether or not it is drawn.
            letzterTag = IstNull(tag) ? QString() : tag.toString();
        }
    });
}

void StempelzeitenBericht::AddSumme(const QString &Bez, const QString &Summe)
{
    bool zahl = false;
    // Summe is "#0.00" text with a decimal comma, so it is parsed with the German locale; "12,50"
    // gives 12.5.
    const double betrag = QLocale(QLocale::German, QLocale::Germany).toDouble(Summe.trimmed(), &zahl);
    if (!zahl || !Bericht)
        return;
    // The value is kept as a raw integer in ten-thousandths, so 12.5 becomes 125000.
    const qint64 raw = Currency::fromDouble(betrag).raw();
    Recordset &s = Bericht->RsSummen;
    // Lookup is a linear search on exact Bez. Adding to the first match keeps labels unique and in
    // first-seen order.
    for (int r = 0; r < s.rawRowCount(); ++r) {
        if (s.valueAt(r, QStringLiteral("Bez")).toString() == Bez) {
            s.setAbsolutePosition(r);
            s.setValue(QStringLiteral("Summe"), s.value(QStringLiteral("Summe")).toLongLong() + raw);
            return;
        }
    }
    s.appendRow({Bez, raw});
}

void StempelzeitenBericht::summenSammeln()
{
    Recordset *rs = RsBericht();
    // Sums are gathered only once. As soon as RsSummen holds a row, later footer renders reuse it,
    // and without a Bericht there is nowhere to store them.
    if (!rs || !Bericht || !Bericht->RsSummen.isEmpty())
        return;
    rs->clearFilter();
    // Hours are rounded to text and then parsed again in AddSumme, so each row adds its rounded
    // value.
    auto betrag = [](const QVariant &v) { return Zahlformat::StundenGerundet(v.toDouble()); };
    auto zeilenArt = [&] { return art(Feld(*rs, QStringLiteral("ZeilenTyp"))); };
    // First pass: only kind 4 rows that have hours are summed, grouped by their Spalte6 text, and
    // struck kind 5 rows are left out. This pass runs first so the activity sums come before the
    // three totals.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant stunden = Feld(*rs, QStringLiteral("Stunden"));
        if (zeilenArt() == 4 && !IstNull(stunden))
            AddSumme(FeldText(*rs, QStringLiteral("Spalte6")), betrag(stunden));
    }
    // Second pass: the kind 1 header rows carry the day's Soll, Ist and Diff. Null values are
    // skipped, so a label appears only if some day has a value for it.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (zeilenArt() != 1)
            continue;
        const QVariant soll = Feld(*rs, QStringLiteral("Soll")), ist = Feld(*rs, QStringLiteral("Ist")),
                       diff = Feld(*rs, QStringLiteral("Diff"));
        if (!IstNull(soll))
            AddSumme(QStringLiteral("Soll-Stunden:"), betrag(soll));
        if (!IstNull(ist))
            AddSumme(QStringLiteral("Ist-Stunden:"), betrag(ist));
        if (!IstNull(diff))
            AddSumme(QStringLiteral("Differenz:"), betrag(diff));
    }
    // Leaves the cursor on the first row for whatever reads RsBericht next.
    if (!rs->isEmpty())
        rs->moveFirst();
}

void StempelzeitenBericht::DrawBerichtFuss(Zeichenziel &T, int &StartY, int &UsedHeight, bool OnlyGetUserHeight)
{
    // On an image target the surface is cleared before the footer is drawn.
    if (T.IstBild())
        T.Cls();
    const int h = Berichtskopf::Schrift(T, 10);
    int y = StartY;
    // With OnlyGetUserHeight set nothing is drawn, but y advances by the same steps, so the
    // measured height matches the drawn one.
    if (!OnlyGetUserHeight)
        DrawText(T, QStringLiteral("Summen:"), 1000, y, 0, 0, 1);
    y += h + 200;
    // Sums are gathered before the loop, so even a measuring call fills RsSummen.
    summenSammeln();
    if (Bericht) {
        const Recordset &s = Bericht->RsSummen;
        for (int r = 0; r < s.recordCount(); ++r) {
            if (!OnlyGetUserHeight) {
                DrawText(T, s.valueAt(r, QStringLiteral("Bez")).toString(), SpalteVon, y, 0, 0, 1);
                const QVariant summe = s.valueAt(r, QStringLiteral("Summe"));
                if (!IstNull(summe))
                    DrawText(T, Currency::fromRaw(summe.toLongLong()).format(), SpalteTaetigkeit, y,
                             SpalteStunden - SpalteTaetigkeit, 0, 2);
            }
            y += h;
        }
    }
    // The height covers the caption plus 200, one line per sum and one spare line. With h = 240
    // and four sums that is 440 + 960 + 240 = 1640.
    UsedHeight = y + h - StartY;
}
