/*
 * Draws the target/actual report as one block per employee. Header and footer sections take no
 * room. DrawDetails walks the recordset itself, grouping consecutive rows with the same
 * MitarbeiterID. Each block gets a header (company, employee, month, group and column heads), one
 * line per row, and a legend. Page breaks are found by replaying the layout from the first row and
 * drawing only page Seite. The columns from spaltenLesen are shared by header, rows and legend.
 */
#include "SollIstBericht.h"

#include "MitarbeiterCurrency.h"
#include "modAllgemein.h"

using Zeichnen::DrawLine;
using Zeichnen::DrawText;
using Zeichnen::Runden;
using Zeichnen::RundenInt;

// All content is placed by DrawDetails relative to BlockOben, so no section reserves height.
void SollIstBericht::DrawBerichtKopf(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 0; }
void SollIstBericht::DrawSeitenKopf(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 0; }
void SollIstBericht::DrawSeitenFuss(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 0; }
void SollIstBericht::DrawBerichtFuss(Zeichenziel &, int &, int &UsedHeight, bool) { UsedHeight = 0; }

// Builds the columns as header text and field name: four fixed, one per non-empty ShowTaetigkeit
// parameter, then six absence columns. m_n is the width in columns of the Aktionen group, covering
// AA, Leerlauf and the shown actions. With two actions, m_n is 4 and the group spans 3900 to 6700.
void SollIstBericht::spaltenLesen()
{
    m_aktionen.clear();
    for (int k = 1; k <= 4; ++k)
        m_aktionen << Parameter(QStringLiteral("ShowTaetigkeit%1").arg(k));
    m_spalten = {{QStringLiteral("Soll"), QStringLiteral("Soll")}, {QStringLiteral("Ist"), QStringLiteral("IST")},
                 {QStringLiteral("Diff."), QStringLiteral("Diff")}, {QStringLiteral("AA"), QStringLiteral("Auftragsarbeit")}};
    m_n = 2;
    for (int k = 0; k < 4; ++k)
        if (!m_aktionen[k].isEmpty()) {
            m_spalten.append({QStringLiteral("A%1").arg(k + 1), QStringLiteral("A%1").arg(k + 1)});
            ++m_n;
        }
    m_spalten += QVector<Spalte>{{QStringLiteral("LL"), QStringLiteral("Leerlauf")},
                                 {QStringLiteral("UR"), QStringLiteral("Urlaub")},
                                 {QStringLiteral("FT"), QStringLiteral("Feiertag")},
                                 {QStringLiteral("FZ"), QStringLiteral("Flexzeit")},
                                 {QStringLiteral("SA"), QStringLiteral("SonstiegerAusfall")},
                                 {QStringLiteral("ÜS"), QStringLiteral("Gesamt")}};
}

void SollIstBericht::DrawMitarbeiterKopf(Zeichenziel &T, int &x, int oben, int &offset, const QString &mitarbeiter,
                                         bool zeichnen)
{
    // x is only set to the left edge 750 for the caller.
    x = 750;
    const int W = T.Width();
    T.FontName = QStringLiteral("Arial");
    T.FontSize = 12;
    T.FontBold = true;
    T.FontStrikethru = false;
    const double h12 = T.TextHeight(QStringLiteral("Wj"));
    if (zeichnen) {
        const QString firma = modAllgemein::GetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"),
                                                       QStringLiteral("Firmenname"), QString());
        DrawText(T, firma, 750, oben + offset, W - 1500, 0, 3);
    }
    // The offset advances whether or not zeichnen is set. A measuring pass therefore yields the
    // same height as a drawing pass, which the paging in DrawDetails depends on.
    offset += RundenInt(1.5 * h12);
    if (zeichnen) {
        DrawText(T, QStringLiteral("Mitarbeiter: ") + mitarbeiter, 750, oben + offset, 0, 0, 1);
        DrawText(T, QStringLiteral("Monat/Jahr: ") + Parameter(QStringLiteral("Monat")) + QStringLiteral("/")
                        + Parameter(QStringLiteral("Jahr")),
                 750, oben + offset, W - 1500, 0, 2);
    }
    offset += RundenInt(0.75 * h12);

    T.FontSize = 10;
    T.FontBold = false;
    const double h10 = T.TextHeight(QStringLiteral("Wj"));
    offset += 200;
    const int r = rechts();
    const int gOben = oben + offset;
    // The group row is the text height plus 50.
    const int gUnten = RundenInt(gOben + h10 + 50);
    if (zeichnen) {
        T.Gepunktet = false;
        DrawLine(T, 750, gOben, r, gOben);
        // Verticals stand at the left edge, the end of the date column and the group bounds. With
        // m_n 2 these are 3900, 5300 and 8100.
        for (int gx : {750, 1800, 3900, 3900 + 700 * m_n, 3900 + 700 * (m_n + 4), r})
            DrawLine(T, gx, gOben, gx, gUnten);
        const QPair<QString, QPair<int, int>> gruppen[] = {
            {QStringLiteral("Anwesenheit"), {1800, 3900}},
            {QStringLiteral("Aktionen"), {3900, 3900 + 700 * m_n}},
            {QStringLiteral("Abwesenheit"), {3900 + 700 * m_n, 3900 + 700 * (m_n + 4)}}};
        for (const auto &g : gruppen)
            DrawText(T, g.first, g.second.first + 50, gOben, g.second.second - g.second.first - 100, 0, 3);
    }
    offset += RundenInt(h10 + 50);

    const int kOben = oben + offset;
    const int kUnten = RundenInt(kOben + h10);
    if (zeichnen) {
        DrawLine(T, 750, kOben, 750, kUnten);
        DrawText(T, QStringLiteral("Datum"), 800, kOben, 0, 0, 1);
        DrawLine(T, 1800, kOben, 1800, kUnten);
        for (int k = 0; k < m_spalten.size(); ++k) {
            // Column k's head is centred in 600 starting at 1850 + 700k, 50 clear of the rules at
            // 1800 + 700k and 2500 + 700k.
            DrawText(T, m_spalten[k].kopf, 1850 + 700 * k, kOben, 600, 0, 3);
            DrawLine(T, 2500 + 700 * k, kOben, 2500 + 700 * k, kUnten);
        }
        // The top rule of the head row starts at 1800 and ends one column width before r.
        DrawLine(T, 1800, kOben, r - 700, kOben);
        DrawLine(T, 750, kUnten, r, kUnten);
    }
    offset += RundenInt(h10);
}

void SollIstBericht::DrawMitarbeiterZeile(Zeichenziel &T, int &x, int oben, int &offset, const Recordset &rs,
                                          bool zeichnen)
{
    x = 750;
    T.FontName = QStringLiteral("Arial");
    T.FontSize = 10;
    T.FontBold = false;
    // A row is the text height plus 100, so a 50 gap above and below the text.
    const int hoehe = RundenInt(T.TextHeight(QStringLiteral("Wj")) + 100);
    if (zeichnen) {
        const int y = oben + offset;
        const int unten = y + hoehe;
        const int r = rechts();
        T.Gepunktet = false;
        DrawLine(T, 750, y, 750, unten);
        DrawLine(T, 1800, y, 1800, unten);
        for (int k = 0; k < m_spalten.size(); ++k)
            DrawLine(T, 2500 + 700 * k, y, 2500 + 700 * k, unten);
        // The date (or "Gesamt") ends clear of the rule at 1800.
        Zeichnen::DrawSpaltentext(T, Feld(rs, QStringLiteral("Datum")).toString(), 800, y, 1000);
        // A value cell stands 50 clear of the rules on either side. A figure too wide
        // for its 600 (a month's sum of 100 hours and more) may take half of that
        // towards the rule on its left before it is drawn smaller.
        const int ueberstand = T.ZahlUeberstand;
        T.ZahlUeberstand = 25;
        for (int k = 0; k < m_spalten.size(); ++k)
            DrawText(T, Currency::fromVariant(Feld(rs, m_spalten[k].feld)).format(), 1850 + 700 * k, y, 600, 0, 2);
        // The previous value is put back, so other drawing on the target is unaffected.
        T.ZahlUeberstand = ueberstand;
        // ZeilenTyp 0 is a day row with a dotted underline. Any other value, such as the "Gesamt"
        // row, gets solid rules 50 above, 50 above its foot and at its foot.
        if (Feld(rs, QStringLiteral("ZeilenTyp")).toInt() == 0) {
            T.Gepunktet = true;
            DrawLine(T, 750, unten - 50, r, unten - 50);
            T.Gepunktet = false;
        } else {
            DrawLine(T, 750, y - 50, r, y - 50);
            DrawLine(T, 750, unten - 50, r, unten - 50);
            DrawLine(T, 750, unten, r, unten);
        }
    }
    offset += hoehe;
}

int SollIstBericht::legendenHoehe(Zeichenziel &T)
{
    T.FontName = QStringLiteral("Arial");
    T.FontSize = 10;
    T.FontBold = true;
    const double hl = T.TextHeight(QStringLiteral("Wj"));
    // Ten fixed entries plus one per shown action. The extra row in the return value is the
    // "Legende:" line. This has to stay in step with DrawLegende, which advances by the same
    // rounded amounts.
    int zeilen = 10;
    for (const QString &a : m_aktionen)
        if (!a.isEmpty())
            ++zeilen;
    return RundenInt(0.5 * hl) + RundenInt(hl * (zeilen + 1));
}

void SollIstBericht::DrawLegende(Zeichenziel &T, int &x, int oben, int &offset, bool zeichnen)
{
    x = 750;
    T.FontName = QStringLiteral("Arial");
    T.FontSize = 10;
    T.FontBold = true;
    const double hl = T.TextHeight(QStringLiteral("Wj"));
    offset += RundenInt(0.5 * hl);
    QVector<QPair<QString, QString>> eintraege = {
        {QStringLiteral("Soll"), QStringLiteral("= Soll-Stunden aus dem Dienstplan")},
        {QStringLiteral("Ist"), QStringLiteral("= Ist-Stunden von Kommt / Geht-Stempelung")},
        {QStringLiteral("Diff."), QStringLiteral("= Differenz von Soll und Ist")},
        {QStringLiteral("AA"), QStringLiteral("= Auftragsarbeiten")}};
    for (int k = 0; k < 4; ++k)
        if (!m_aktionen[k].isEmpty())
            eintraege.append({QStringLiteral("A%1").arg(k + 1), QStringLiteral("= ") + m_aktionen[k]});
    eintraege += QVector<QPair<QString, QString>>{
        {QStringLiteral("LL"), QStringLiteral("= Leerlauf")},
        {QStringLiteral("UR"), QStringLiteral("= Urlaub")},
        {QStringLiteral("FT"), QStringLiteral("= Feiertag")},
        {QStringLiteral("FZ"), QStringLiteral("= Flexzeit")},
        {QStringLiteral("SA"), QStringLiteral("= Sonstiege Abwesenheiten")},
        {QStringLiteral("ÜS"), QStringLiteral("= Überstunden (Diff.+UR+SA) + (FT wenn Soll>0)")}};
    // y is kept as a double, so each entry's position is rounded once rather than accumulating
    // rounding.
    double y = oben + offset;
    if (zeichnen)
        DrawText(T, QStringLiteral("Legende: "), 750, RundenInt(y), 0, 0, 1);
    T.FontBold = false;
    for (const auto &e : eintraege) {
        y += hl;
        if (zeichnen) {
            DrawText(T, e.first, 750, RundenInt(y), 0, 0, 1);
            DrawText(T, e.second, 1200, RundenInt(y), 0, 0, 1);
        }
    }
    offset += RundenInt(hl * (eintraege.size() + 1));
}

void SollIstBericht::DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int, int Seite,
                                 bool &DrawComplete, bool &Gezeichnet)
{
    // Every block starts at BlockOben, whatever StartY was passed in.
    StartY = BlockOben;
    int x = 750, offset = 0;
    DrawComplete = true;
    Gezeichnet = false;
    UsedHeight = BlockOben;
    Recordset *rs = RsBericht();
    if (!rs)
        throw BerichtFehler{91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt")};
    spaltenLesen();
    // An empty recordset draws nothing and reports the details complete.
    if (rs->eof() && rs->recordCount() == 0)
        return;
    // Each call starts from the first row and replays all earlier pages, so page p costs the
    // layout of pages 1 to p.
    rs->moveFirst();
    // A Seite of 0 or below is treated as page 1.
    const int seite = std::max(1, Seite);

    // The pages of the blocks one after another; only page `seite` is drawn.
    int p = 0;
    while (!rs->eof()) {
        const QVariant id = Feld(*rs, QStringLiteral("MitarbeiterID"));
        const QString name = Feld(*rs, QStringLiteral("Mitarbeiter")).toString();
        ++p;
        offset = 0;
        DrawMitarbeiterKopf(T, x, BlockOben, offset, name, p == seite);
        const int kopf = offset;
        int zeilenAufSeite = 0;
        // A block ends at the first row with another MitarbeiterID, so one employee's rows are
        // expected to be consecutive.
        while (!rs->eof() && Recordset::valuesEqual(Feld(*rs, QStringLiteral("MitarbeiterID")), id)) {
            int h = 0;
            // The row is measured first, without drawing, into h starting at 0.
            DrawMitarbeiterZeile(T, x, BlockOben, h, *rs, false);
            // A break needs at least one row already on the page. A row taller than the page is
            // then drawn anyway instead of breaking endlessly. The continuation page repeats the
            // header.
            if (zeilenAufSeite > 0 && BlockOben + offset + h > MaxHeight1) {
                if (p == seite) {             // the block goes on after this page
                    Gezeichnet = true;
                    DrawComplete = false;
                    UsedHeight = BlockOben + offset;
                    return;
                }
                ++p;
                offset = 0;
                DrawMitarbeiterKopf(T, x, BlockOben, offset, name, p == seite);
                zeilenAufSeite = 0;
            }
            DrawMitarbeiterZeile(T, x, BlockOben, offset, *rs, p == seite);
            ++zeilenAufSeite;
            rs->moveNext();
        }
        // When the legend does not fit and rows stand on this page below the header, the legend
        // moves to a new page with the header repeated.
        if (BlockOben + offset + legendenHoehe(T) > MaxHeight1 && zeilenAufSeite > 0 && offset > kopf) {
            if (p == seite) {
                Gezeichnet = true;
                DrawComplete = false;
                UsedHeight = BlockOben + offset;
                return;
            }
            ++p;
            offset = 0;
            DrawMitarbeiterKopf(T, x, BlockOben, offset, name, p == seite);
        }
        DrawLegende(T, x, BlockOben, offset, p == seite);
        // A block always ends its page, so the next employee begins on a fresh page. DrawComplete
        // is true only after the last block.
        if (p == seite) {
            Gezeichnet = true;
            DrawComplete = rs->eof();
            UsedHeight = BlockOben + offset;
            return;
        }
    }
    // Seite beyond the last page: nothing drawn.
    DrawComplete = true;
    // Nothing was drawn, so the whole height from BlockOben is left unused.
    UsedHeight = BlockOben;
}
