/*
 * Draws the order information report. The page header holds a title, a framed box of order values
 * taken from report parameters, and a row of column headings. The details list one line per
 * recordset row with employee, start, end, hours and, when the UseAW parameter is "1", work units.
 * Detail rows are laid out page by page, and only the rows of the requested page are drawn. The
 * page footer reserves 500 units, and the report header and footer reserve nothing.
 */
#include "AuftragsinfoBericht.h"

#include "Berichtskopf.h"
#include "Zahlformat.h"

#include <QDateTime>
#include <QLocale>

using namespace Zeichnen;

namespace {
bool leer(const QVariant &v) { return BerichtSektionen::IstNull(v); }
// Returns the value in German date and time form, and throws error 94 for a null or unreadable
// value.
QString zeitpunkt(const QVariant &v)
{
    const QDateTime dt = leer(v) ? QDateTime() : v.toDateTime();
    if (!dt.isValid())
        throw BerichtFehler{94, QStringLiteral("Unzulässige Verwendung von Null")};
    return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}
// Throws error 94 for null and error 13 for a value that does not convert to a number.
double zahl(const QVariant &v)
{
    bool ok = false;
    const double d = leer(v) ? 0.0 : v.toDouble(&ok);
    if (leer(v))
        throw BerichtFehler{94, QStringLiteral("Unzulässige Verwendung von Null")};
    if (!ok)
        throw BerichtFehler{13, QStringLiteral("Typen unverträglich")};
    return d;
}
// The factor text as the order information writes it (decimal comma; a point is read too).
double faktor(const QString &t)
{
    bool ok = false;
    // Tries the German reading first, so "1,5" gives 1.5. A text that reading rejects is then
    // tried with the C locale.
    double d = QLocale(QLocale::German, QLocale::Germany).toDouble(t.trimmed(), &ok);
    if (!ok)
        d = QLocale::c().toDouble(t.trimmed(), &ok);
    if (!ok)
        throw BerichtFehler{13, QStringLiteral("Typen unverträglich")};
    return d;
}
} // namespace

// Only the exact text "1" counts, with surrounding spaces ignored.
bool AuftragsinfoBericht::mitAW() const { return Parameter(QStringLiteral("UseAW")).trimmed() == QLatin1String("1"); }

void AuftragsinfoBericht::senkrechte(Zeichenziel &T, int y1, int y2) const
{
    const bool aw = mitAW();
    DrawLine(T, 1000, y1, 1000, y2);
    for (int k = 1; k < (aw ? 5 : 4); ++k)
        DrawLine(T, Spalten[k] - 60, y1, Spalten[k] - 60, y2);
    const int R = rechterRand();
    DrawLine(T, R, y1, R, y2);
}

void AuftragsinfoBericht::DrawBerichtKopf(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 0; }
void AuftragsinfoBericht::DrawSeitenFuss(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 500; }
void AuftragsinfoBericht::DrawBerichtFuss(Zeichenziel &, int &, int &UsedHeight, bool) { UsedHeight = 0; }

void AuftragsinfoBericht::DrawSeitenKopf(Zeichenziel &T, int &, int &UsedHeight)
{
    const int W = T.Width();
    // The box starts 200 units below the title, whose height Titel returns, and the title itself
    // starts at 700.
    const int boxOben = 700 + Berichtskopf::Titel(T, QStringLiteral("Informationen zum Auftrag")) + 200;
    T.FontSize = 10;
    T.FontBold = true;
    // H is the height of a line of bold 10-point text, measured on "Wj" so that ascender and
    // descender both count.
    const int H = RundenInt(T.TextHeight(QStringLiteral("Wj")));
    T.FontBold = false;

    const int x0 = Spalten[0];
    int y = boxOben + 150;
    DrawText(T, QStringLiteral("Autohaus: ") + Berichtskopf::Firmenname(), x0, y, 0, 0, 1);
    // A line's entries stand at x0, x0 + 4000 and x0 + 6000; each ends before the
    // next one on its line (a target of 100 hours and more would otherwise run into
    // "Auftrag komplett: "), the last one runs on.
    y += 2 * H;
    DrawSpaltentext(T, QStringLiteral("Auftragsnr.: ") + Parameter(QStringLiteral("Auftragsnummer")), x0, y, 4000);
    DrawText(T, QStringLiteral("Garantieauftrag: ") + Parameter(QStringLiteral("Garantieauftrag")), x0 + 4000, y, 0, 0,
             1);
    y += 2 * H;
    DrawSpaltentext(T, QStringLiteral("Summe der gebuchten IST-Stunden: ") + Parameter(QStringLiteral("ISTGesamt")), x0,
                    y, 4000);
    DrawSpaltentext(T, QStringLiteral("SOLL-Stunden: ") + Parameter(QStringLiteral("SOLLGesamt")), x0 + 4000, y, 2000);
    DrawText(T, QStringLiteral("Auftrag komplett: ") + Parameter(QStringLiteral("AuftragKomplett")), x0 + 6000, y, 0,
             0, 1);
    y = RundenInt(y + 1.5 * H);
    const bool aw = mitAW();
    if (aw) {
        DrawSpaltentext(T, QStringLiteral("Summe der gebuchten IST-AW: ") + Parameter(QStringLiteral("ISTGesamtAW")),
                        x0, y, 4000);
        DrawText(T, QStringLiteral("SOLL-AW: ") + Parameter(QStringLiteral("SOLLGesamtAW")), x0 + 4000, y, 0, 0, 1);
        y = RundenInt(y + 1.5 * H);
    }
    DrawBox(T, 1000, boxOben, W - 1000, y);

    // The headings stand two line heights below the box, and the next line height is framed as the
    // heading row.
    const int yh = y + 2 * H;
    const int R = rechterRand();
    T.FontBold = true;
    DrawText(T, QStringLiteral("Mitarbeiter"), Spalten[0], yh, 0, 0, 1);
    DrawText(T, QStringLiteral("Von"), Spalten[1], yh, 0, 0, 1);
    DrawText(T, QStringLiteral("Bis"), Spalten[2], yh, 0, 0, 1);
    DrawText(T, QStringLiteral("Stunden"), Spalten[3], yh, 0, 0, 1);
    if (aw)
        DrawText(T, QStringLiteral("AW"), Spalten[4], yh, 0, 0, 1);
    DrawLine(T, 1000, yh, R, yh);
    senkrechte(T, yh, yh + H);
    DrawLine(T, 1000, yh + H, R, yh + H);
    UsedHeight = yh + H;
}

// p counts pages within this run through the recordset. Rows on pages before Seite only advance y.
// If a row does not fit on page Seite, the call returns with DrawComplete false. With StartY 1000,
// B 250 and MaxHeight1 2000, rows start at 1000, 1250, 1500 and 1750, so the fifth row opens page
// 2.
void AuftragsinfoBericht::DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int, int Seite,
                                      bool &DrawComplete, bool &)
{
    const int B = Berichtskopf::Schrift(T, 10);
    DrawComplete = false;
    const bool aw = mitAW();
    const int R = rechterRand();
    double awFaktor = 0;
    QString awFormat;
    if (aw) {
        awFaktor = faktor(Parameter(QStringLiteral("AWFaktor")));
        awFormat = Parameter(QStringLiteral("AWFaktorFormat"));
    }
    Recordset *rs = RsBericht();
    // No rows means the details are complete at once and take no height.
    if (!rs || rs->eof()) {
        UsedHeight = StartY;
        DrawComplete = true;
        return;
    }
    int p = 1;
    int y = StartY;
    for (; !rs->eof(); rs->moveNext()) {
        if (y + B > MaxHeight1) {
            if (p >= Seite) {
                UsedHeight = y;
                return;
            }
            ++p;
            y = StartY;
        }
        if (p == Seite) {
            // The outer trim removes the joining space when either name part is empty.
            const QString name =
                (FeldText(*rs, QStringLiteral("Vorname")).trimmed() + QLatin1Char(' ') + FeldText(*rs, QStringLiteral("Nachname")).trimmed()).trimmed();
            const QString von = zeitpunkt(Feld(*rs, QStringLiteral("Von")));
            const QVariant bis = Feld(*rs, QStringLiteral("Bis"));
            QString bisText, stundenText, awText;
            // A booking without an end shows only the name and start, and its start must not be
            // null.
            if (!leer(bis)) {
                bisText = zeitpunkt(bis);
                const double stunden = zahl(Feld(*rs, QStringLiteral("Stunden")));
                stundenText = Zahlformat::Stunden(stunden);
                if (aw)
                    awText = Zahlformat::Muster(stunden * awFaktor, awFormat);
            }
            DrawText(T, name, Spalten[0], y, 0, 0, 1);
            DrawText(T, von, Spalten[1] + 100, y, 0, 0, 1);
            if (!leer(bis)) {
                DrawText(T, bisText, Spalten[2] + 100, y, 0, 0, 1);
                DrawText(T, stundenText, Spalten[3] + 100, y, 0, 0, 1);
                if (aw)
                    DrawText(T, awText, Spalten[4] + 100, y, 0, 0, 1);
            }
            // Each row draws its own column lines, so the lines run down the page continuously.
            senkrechte(T, y, y + B);
        }
        y += B;
    }
    // The closing line is drawn only on the page where the list ends.
    if (p == Seite)
        DrawLine(T, 1000, y, R, y);
    DrawComplete = true;
    UsedHeight = y;
}
