/*
 * Builds the header shared by the evaluation reports. Schrift resets the font and returns the row
 * height. Titel clears a section picture and writes the title. MitarbeiterUndZeitraum places the
 * employee and date lines below the title and returns the last y and the bold row height, so the
 * caller can continue with its column heads.
 */
#include "Berichtskopf.h"

#include "modAllgemein.h"

using namespace Zeichnen;

namespace Berichtskopf {

QString Firmenname()
{
    return modAllgemein::GetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"),
                                    QStringLiteral("Firmenname"), QString());
}

namespace {
// The label is regular and the value bold. Bold is left off afterwards, so the caller's next text
// starts regular.
void beschriftet(Zeichenziel &T, const QString &label, int xLabel, const QString &wert, int xWert, int y)
{
    T.FontBold = false;
    DrawText(T, label, xLabel, y, 0, 0, 1);
    T.FontBold = true;
    DrawText(T, wert, xWert, y, 0, 0, 1);
    T.FontBold = false;
}
} // namespace

int Schrift(Zeichenziel &T, double groesse)
{
    T.FontName = QStringLiteral("Arial");
    T.FontSize = groesse;
    T.FontBold = false;
    T.FontStrikethru = false;
    T.Gepunktet = false;
    return RundenInt(T.TextHeight(QStringLiteral("Wj")));
}

int Titel(Zeichenziel &T, const QString &titel)
{
    if (T.IstBild())
        T.Cls();
    const int t = Schrift(T, 18);
    DrawText(T, titel, 1000, 700, T.Width() - 2000, 0, 3);
    return t;
}

Stand MitarbeiterUndZeitraum(Zeichenziel &T, const Angaben &a)
{
    const int t = Titel(T, a.titel);
    Stand s;
    // The employee line starts 200 + 150 below the title row. With a title height of 400 it lands
    // at 700 + 400 + 200 + 150 = 1450.
    s.y = 700 + t + 200;
    T.FontSize = 10;
    T.FontBold = true;
    s.h = RundenInt(T.TextHeight(QStringLiteral("Wj")));
    T.FontBold = false;

    s.y += 150;
    beschriftet(T, QStringLiteral("Mitarbeiter: "), 1150, a.mitarbeiter, 2350, s.y);
    if (a.mitFirma)
        beschriftet(T, QStringLiteral("Autohaus: "), 6150, Firmenname(), 7150, s.y);
    // The date line follows one bold row height lower.
    s.y += s.h;
    beschriftet(T, QStringLiteral("von Datum: "), 1150, a.datumVon, 2350, s.y);
    beschriftet(T, QStringLiteral("bis Datum: "), 3650, a.datumBis, 4850, s.y);
    return s;
}

} // namespace Berichtskopf
