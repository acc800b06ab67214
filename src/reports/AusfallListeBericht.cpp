#include "AusfallListeBericht.h"

#include "Berichtskopf.h"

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
QString text(const Recordset &rs, const char *name)
{
    const QVariant v = wert(rs, name);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}
} // namespace

void AusfallListeBericht::DrawBerichtKopf(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 0; }
void AusfallListeBericht::DrawSeitenFuss(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 500; }
void AusfallListeBericht::DrawBerichtFuss(Zeichenziel &, int &, int &UsedHeight, bool) { UsedHeight = 0; }

void AusfallListeBericht::DrawSeitenKopf(Zeichenziel &T, int &, int &UsedHeight)
{
    const int W = T.Width();
    const Berichtskopf::Stand kopf =
        Berichtskopf::MitarbeiterUndZeitraum(T, {QStringLiteral("Liste der Ausfallzeiten"), Parameter(QStringLiteral("Mitarbeiter")),
                                                 Parameter(QStringLiteral("DatumVon")),
                                                 Parameter(QStringLiteral("DatumBis")), true});
    const int h = kopf.h;
    int y = kopf.y;

    y = RundenInt(y + 2.0 * h + 0.5 * h);
    PosAusfallVon = 1150 + 500;
    PosAusfallBis = 1150 + 2300;
    PosDauer = 1150 + 4100;
    PosAusfallgrund = 1150 + 5300;
    T.FontBold = true;
    DrawText(T, QStringLiteral("Ausfall von"), PosAusfallVon, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Ausfall bis"), PosAusfallBis, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Dauer"), PosDauer, y, 0, 0, 1);
    DrawText(T, QStringLiteral("Ausfallgrund"), PosAusfallgrund, y, 0, 0, 1);
    y = RundenInt(y + 1.5 * h);
    DrawLine(T, 1000, y, W - 1000, y);
    UsedHeight = y + h;
}

void AusfallListeBericht::DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int, int Seite,
                                      bool &DrawComplete, bool &Gezeichnet)
{
    DrawComplete = false;
    Gezeichnet = false;
    int y = StartY;
    T.FontName = QStringLiteral("Arial");
    T.FontSize = 10;
    T.FontBold = false;
    T.FontStrikethru = false;
    const int b = RundenInt(T.TextHeight(QStringLiteral("Wj")));
    Recordset *rs = RsBericht();
    if (!rs || rs->isEmpty()) {
        DrawComplete = true;
        UsedHeight = 0;
        return;
    }
    int p = 1;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (y + b > MaxHeight1) {
            if (p >= Seite) {
                UsedHeight = y - StartY;
                return;
            }
            ++p;
            y = StartY;
        }
        if (p == Seite) {
            const QVariant typ = wert(*rs, "ZeilenTyp");
            switch (typ.isNull() ? 0 : typ.toInt()) {
            case 1:
            case 4:
                DrawText(T, text(*rs, "Spalte1"), PosAusfallVon, y, 0, 0, 1);
                break;
            case 2:
                T.FontBold = true;
                DrawText(T, text(*rs, "Spalte1"), PosAusfallVon - 500, y, 0, 0, 1);
                T.FontBold = false;
                break;
            case 3:
                DrawText(T, text(*rs, "Spalte1"), PosAusfallVon, y, 0, 0, 1);
                DrawText(T, text(*rs, "Spalte2"), PosAusfallBis, y, 0, 0, 1);
                DrawText(T, text(*rs, "Spalte3"), PosDauer, y, 0, 0, 1);
                DrawText(T, text(*rs, "Spalte4"), PosAusfallgrund, y, 0, 0, 1);
                break;
            default:
                break;
            }
            Gezeichnet = true;
        }
        y += b;
    }
    DrawComplete = true;
    UsedHeight = p == Seite ? y - StartY : 0;
}
