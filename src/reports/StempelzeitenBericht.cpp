#include "StempelzeitenBericht.h"

#include "Berichtskopf.h"
#include "MitarbeiterCurrency.h"
#include "Zahlformat.h"

#include <QLocale>

using namespace Zeichnen;

namespace {
QVariant wert(const Recordset &rs, const char *name)
{
    const int i = rs.fieldIndex(QString::fromLatin1(name));
    if (i < 0)
        throw BerichtFehler{3265, QStringLiteral("Das Element wurde in der Auflistung, die dem angeforderten Namen "
                                                 "oder dem angeforderten Ordinalwert entspricht, nicht gefunden.")};
    return rs.value(i);
}
bool leer(const QVariant &v) { return v.isNull() || !v.isValid(); }
QString text(const Recordset &rs, const char *name)
{
    const QVariant v = wert(rs, name);
    return leer(v) ? QString() : v.toString();
}
int art(const Recordset &rs)
{
    const QVariant v = wert(rs, "ZeilenTyp");
    return leer(v) ? 0 : v.toInt();
}
int feldIndex(const Recordset &rs, const char *name)
{
    const int i = rs.fieldIndex(QString::fromLatin1(name));
    if (i < 0)
        wert(rs, name);   // raises the missing-field error
    return i;
}
} // namespace

void StempelzeitenBericht::DrawBerichtKopf(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 0; }
void StempelzeitenBericht::DrawSeitenFuss(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 500; }

void StempelzeitenBericht::DrawSeitenKopf(Zeichenziel &T, int &, int &UsedHeight)
{
    const int W = T.Width();
    const Berichtskopf::Stand kopf = Berichtskopf::MitarbeiterUndZeitraum(
        T, {QStringLiteral("Stempelzeiten"), Parameter(QStringLiteral("Mitarbeiter")),
            Parameter(QStringLiteral("DatumVon")), Parameter(QStringLiteral("DatumBis")), true});
    const int h = kopf.h;
    int y = RundenInt(kopf.y + 1.5 * h);
    T.FontBold = true;
    DrawText(T, QStringLiteral("Datum"), SpalteDatum, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Von"), SpalteVon, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Bis"), SpalteBis, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Tätigkeit"), SpalteTaetigkeit, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Stunden"), SpalteStunden, y, 0, 0, 1);
    y += h;
    DrawLine(T, 1000, y, W - 1000, y);
    UsedHeight = RundenInt(y + 0.5 * h);
}

void StempelzeitenBericht::DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int, int Seite,
                                       bool &DrawComplete, bool &Gezeichnet)
{
    DrawComplete = false;
    Gezeichnet = false;
    T.FontName = QStringLiteral("Arial");
    T.FontSize = 10;
    T.FontBold = false;
    T.FontStrikethru = false;
    T.Gepunktet = false;
    const int b = RundenInt(T.TextHeight(QStringLiteral("Wj")));
    Recordset *rs = RsBericht();
    if (!rs || rs->isEmpty()) {
        DrawComplete = true;
        UsedHeight = 0;
        return;
    }
    const int W = T.Width();
    // Every page walks the rows from the first: kind and date are read by position.
    const int iArt = feldIndex(*rs, "ZeilenTyp"), iTag = feldIndex(*rs, "Spalte1");
    int p = 1;
    int y = StartY;
    // Of the rows walked so far: the last kind 1 to 5 and the date of the last day
    // header, for the date shown again at the top of a continued day.
    int letzteArt = 0;
    QString letzterTag;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        bool eroeffnet = false;
        if (y + b > MaxHeight1) {
            if (p >= Seite) {
                UsedHeight = y - StartY;
                return;
            }
            ++p;
            y = StartY;
            eroeffnet = true;
        }
        const QVariant artWert = rs->value(iArt);
        const int k = leer(artWert) ? 0 : artWert.toInt();
        if (p == Seite) {
            if (eroeffnet && letzteArt != 3 && !letzterTag.isEmpty())
                DrawText(T, letzterTag, SpalteDatum, y, 0, 0, 1);
            switch (k) {
            case 1:
                DrawText(T, text(*rs, "Spalte1"), SpalteDatum, y, 0, 0, 1);
                DrawText(T, text(*rs, "Spalte2") + QStringLiteral("  ") + text(*rs, "Spalte3") + QStringLiteral("  ")
                                + text(*rs, "Spalte4"),
                         SpalteStunden, y, 0, 0, 1);
                break;
            case 2:
                DrawText(T, text(*rs, "Spalte2"), SpalteVon, y, 0, 0, 1);
                DrawText(T, text(*rs, "Spalte4"), SpalteTaetigkeit, y, 0, 0, 1);
                break;
            case 3:
                DrawText(T, text(*rs, "Spalte3"), SpalteBis, y, 0, 0, 1);
                DrawText(T, text(*rs, "Spalte4"), SpalteTaetigkeit, y, 0, 0, 1);
                DrawText(T, text(*rs, "Spalte5"), SpalteStunden, y, 0, 0, 1);
                T.Gepunktet = true;
                DrawLine(T, 1000, y + 300, W - 1000, y + 300);
                T.Gepunktet = false;
                break;
            case 4:
            case 5:
                T.FontStrikethru = k == 5;
                DrawText(T, text(*rs, "Spalte2"), SpalteVon, y, 0, 0, 1);
                DrawText(T, text(*rs, "Spalte3"), SpalteBis, y, 0, 0, 1);
                DrawText(T, text(*rs, "Spalte4"), SpalteTaetigkeit, y, 0, 0, 1);
                DrawText(T, text(*rs, "Spalte5"), SpalteStunden, y, 0, 0, 1);
                T.FontStrikethru = false;
                break;
            default:
                break;
            }
            Gezeichnet = true;
        }
        if (k >= 1 && k <= 5)
            letzteArt = k;
        if (k == 1) {
            const QVariant tag = rs->value(iTag);
            letzterTag = leer(tag) ? QString() : tag.toString();
        }
        y += b;
    }
    DrawComplete = true;
    UsedHeight = p == Seite ? y - StartY : 0;
}

void StempelzeitenBericht::AddSumme(const QString &Bez, const QString &Summe)
{
    bool zahl = false;
    const double betrag = QLocale(QLocale::German, QLocale::Germany).toDouble(Summe.trimmed(), &zahl);
    if (!zahl || !Bericht)
        return;
    const qint64 raw = Currency::fromDouble(betrag).raw();
    Recordset &s = Bericht->RsSummen;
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
    if (!rs || !Bericht || !Bericht->RsSummen.isEmpty())
        return;
    rs->clearFilter();
    auto betrag = [](const QVariant &v) { return Zahlformat::StundenGerundet(v.toDouble()); };
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant stunden = wert(*rs, "Stunden");
        if (art(*rs) == 4 && !leer(stunden))
            AddSumme(text(*rs, "Spalte6"), betrag(stunden));
    }
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (art(*rs) != 1)
            continue;
        const QVariant soll = wert(*rs, "Soll"), ist = wert(*rs, "Ist"), diff = wert(*rs, "Diff");
        if (!leer(soll))
            AddSumme(QStringLiteral("Soll-Stunden:"), betrag(soll));
        if (!leer(ist))
            AddSumme(QStringLiteral("Ist-Stunden:"), betrag(ist));
        if (!leer(diff))
            AddSumme(QStringLiteral("Differenz:"), betrag(diff));
    }
    if (!rs->isEmpty())
        rs->moveFirst();
}

void StempelzeitenBericht::DrawBerichtFuss(Zeichenziel &T, int &StartY, int &UsedHeight, bool OnlyGetUserHeight)
{
    if (T.IstBild())
        T.Cls();
    T.FontName = QStringLiteral("Arial");
    T.FontSize = 10;
    T.FontBold = false;
    T.FontStrikethru = false;
    T.Gepunktet = false;
    const int h = RundenInt(T.TextHeight(QStringLiteral("Wj")));
    int y = StartY;
    if (!OnlyGetUserHeight)
        DrawText(T, QStringLiteral("Summen:"), 1000, y, 0, 0, 1);
    y += h + 200;
    summenSammeln();
    if (Bericht) {
        const Recordset &s = Bericht->RsSummen;
        for (int r = 0; r < s.recordCount(); ++r) {
            if (!OnlyGetUserHeight) {
                DrawText(T, s.valueAt(r, QStringLiteral("Bez")).toString(), SpalteVon, y, 0, 0, 1);
                const QVariant summe = s.valueAt(r, QStringLiteral("Summe"));
                if (!leer(summe))
                    DrawText(T, Currency::fromRaw(summe.toLongLong()).format(), SpalteTaetigkeit, y,
                             SpalteStunden - SpalteTaetigkeit, 0, 2);
            }
            y += h;
        }
    }
    UsedHeight = y + h - StartY;
}
