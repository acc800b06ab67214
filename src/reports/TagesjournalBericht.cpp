/*
 * Builds and draws the daily journal. Zeilen turns the attendance recordset and the work-booking
 * recordset into a flat list of Zeile rows; GetZeilenHoehe measures each row, and DrawZeile draws
 * it inside a ruled grid. The page header draws the title box and the heading row, and it sets W,
 * LinkerRand, Regelabstand and the x columns that the row methods read for text positions and wrap
 * widths. DrawDetails rebuilds the whole row list on every call and paginates it from the first
 * row, drawing only the rows of the requested page. Cancellation passes from Zeilen to DrawDetails
 * as Status -9, where it becomes strikethrough.
 */
#include "TagesjournalBericht.h"

#include "MitarbeiterCurrency.h"
#include "Textumbruch.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <QDateTime>

using Zeichnen::DrawBox;
using Zeichnen::DrawLine;
using Zeichnen::DrawText;
using Zeichnen::RundenInt;

namespace {

// Only the time of day is shown, so the date part is dropped; a null value gives empty text.
QString hhmm(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toDateTime().time().toString(QStringLiteral("HH:mm"));
}

// A part of a note: text as it is, a date-time as the workstation's general text;
// a missing value reads as nothing.
QString teil(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDateTime)
        return SqlForms::displayText(v.toDateTime());
    return v.toString();
}

// Hours are formatted through Currency, and a null value leaves the cell empty.
QString stunden(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return Currency::fromVariant(v).format();
}

bool istNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

} // namespace

void TagesjournalBericht::DrawBerichtKopf(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 0; }
// Reserves 500 units at the foot of each page without drawing.
void TagesjournalBericht::DrawSeitenFuss(Zeichenziel &, int &, int &UsedHeight) { UsedHeight = 500; }
void TagesjournalBericht::DrawBerichtFuss(Zeichenziel &, int &, int &UsedHeight, bool) { UsedHeight = 0; }

void TagesjournalBericht::DrawSeitenKopf(Zeichenziel &T, int &, int &UsedHeight)
{
    // An image target is cleared first so a redrawn header does not overlay the previous page.
    if (T.IstBild())
        T.Cls();
    T.FontName = QStringLiteral("Arial");
    T.FontSize = 18;
    T.FontBold = false;
    T.FontStrikethru = false;
    T.Gepunktet = false;
    W = T.Width();
    // h starts as the 18-point title height and is reset below to the bold 10-point line height.
    double h = T.TextHeight(QStringLiteral("Wj"));
    // The title spans the full width between the 1000-unit margins.
    DrawText(T, QStringLiteral("Tagesjournal"), 1000, 700, W - 2000, RundenInt(h), 3);

    double y = 700 + h + 200;
    T.FontSize = 10;
    T.FontBold = true;
    h = T.TextHeight(QStringLiteral("Wj"));
    T.FontBold = false;
    // oben is the top of the framed box, and the fields start 150 units below it.
    const int oben = RundenInt(y);
    y += 150;

    const int lx = 1150, lv = 1150 + 1200, rx = 1150 + 5000, rv = 1150 + 6000;
    // Each field draws a plain label at xl and a bold value at xv, then resets bold so later text
    // is plain.
    auto feld = [&](const QString &label, const QString &wert, int xl, int xv) {
        T.FontBold = false;
        DrawText(T, label, xl, RundenInt(y), 0, RundenInt(h), 1);
        T.FontBold = true;
        DrawText(T, wert, xv, RundenInt(y), 0, RundenInt(h), 1);
        T.FontBold = false;
    };
    const QString firma = modAllgemein::GetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"),
                                                   QStringLiteral("Firmenname"), QString());
    // The step between field rows is 1.5 line heights, rounded; with h = 240 it is 360.
    const double schritt = static_cast<double>(Zeichnen::Runden(1.5 * h));
    feld(QStringLiteral("Mitarbeiter: "), Parameter(QStringLiteral("Mitarbeiter")), lx, lv);
    feld(QStringLiteral("Autohaus: "), firma, rx, rv);
    y += schritt;
    feld(QStringLiteral("Schicht: "), Parameter(QStringLiteral("SchichtBez")), lx, lv);
    feld(QStringLiteral("Datum: "), Parameter(QStringLiteral("Datum")), rx, rv);
    y += schritt;
    feld(QStringLiteral("Von: "), Parameter(QStringLiteral("SchichtVon")), lx, lv);
    feld(QStringLiteral("Bis: "), Parameter(QStringLiteral("SchichtBis")), rx, rv);
    y += schritt;
    feld(QStringLiteral("Pausen: "), Parameter(QStringLiteral("SchichtPausen")), lx, lv);
    y += schritt;
    const QString ausfall = Parameter(QStringLiteral("Ausfallzeiten"));
    feld(QStringLiteral("Ausfallzeiten: "), ausfall, lx, lv);

    T.FontBold = false;
    // The box bottom follows the height of the Ausfallzeiten text, which can span several lines,
    // plus half a line.
    const int unten = RundenInt(y + double(Zeichnen::Runden(T.TextHeight(ausfall))) + 0.5 * h);
    DrawBox(T, 1000, oben, W - 1000, unten);

    LinkerRand = 1000;
    Regelabstand = 60;
    const int x0 = 1150;
    // The columns are fixed offsets from 1150, giving x = 1150, 2650, 3250, 3850, 4750 and 7550,
    // the same values the members start with.
    const int abst[6] = {0, 1500, 2100, 2700, 3600, 6400};
    for (int i = 0; i < 6; ++i)
        x[i] = x0 + abst[i];

    // The heading row starts two lines below the box.
    const int kopfY = RundenInt(unten + 2 * h);
    const QString titel[6] = {QStringLiteral("Aktion"), QStringLiteral("Von"), QStringLiteral("Bis"),
                              QStringLiteral("Stunden"), QStringLiteral("Zusatzinformationen"),
                              QStringLiteral("ggf. Korrektur (von, wann, Grund)")};
    T.FontBold = true;
    for (int i = 0; i < 6; ++i)
        DrawText(T, titel[i], x[i], kopfY, 0, RundenInt(h), 1);
    T.FontBold = false;

    // B is one line below the heading top. The separator rules stand at x[i] minus Regelabstand,
    // leaving a 60-unit gap before each column's text.
    const int B = RundenInt(kopfY + h);
    DrawLine(T, 1000, kopfY, W - 1000, kopfY);
    DrawLine(T, 1000, kopfY, 1000, B);
    for (int i = 1; i < 6; ++i)
        DrawLine(T, x[i] - Regelabstand, kopfY, x[i] - Regelabstand, B);
    DrawLine(T, W - 1000, kopfY, W - 1000, B);
    DrawLine(T, 1000, B, W - 1000, B);
    // UsedHeight is returned as the absolute bottom of the heading row, since StartY is not read.
    UsedHeight = B;
}

// Counts lines the same way DrawZeile does, because DrawDetails paginates with this height and
// then draws with DrawZeile. A corrected start or end adds a second line unless the row is
// cancelled (Status 9), and wrapped Zusatz or Korrektur text can add more lines; for example, h =
// 230 with a note wrapping to 3 lines gives 690.
int TagesjournalBericht::GetZeilenHoehe(Zeichenziel &T, Zeile &z)
{
    const double h = T.TextHeight(QStringLiteral("Wj"));
    z.Zeilenzahl = 1;
    if ((!z.VonKorrigiert.isEmpty() || !z.BisKorrigiert.isEmpty()) && z.Status != 9)
        z.Zeilenzahl = std::max(z.Zeilenzahl, 2);
    if (!z.Zusatz.isEmpty())
        z.Zeilenzahl = std::max<int>(z.Zeilenzahl, Textumbruch::Zeilen(T, z.Zusatz, zusatzBreite()).size());
    // korrekturBreite is W minus x[0] and x[5], which gives 3200 when W = 11900. If it is not
    // positive, the note is neither measured nor drawn.
    if (!z.Korrektur.isEmpty() && korrekturBreite() > 0)
        z.Zeilenzahl = std::max<int>(z.Zeilenzahl, Textumbruch::Zeilen(T, z.Korrektur, korrekturBreite()).size());
    return RundenInt(h * z.Zeilenzahl);
}

int TagesjournalBericht::DrawZeile(Zeichenziel &T, int y, Zeile &z)
{
    const double h = T.TextHeight(QStringLiteral("Wj"));
    const int hi = RundenInt(h);
    z.Zeilenzahl = 1;
    // Status 9 strikes every text of the row except the Korrektur note, which is drawn after the
    // flag is cleared.
    if (z.Status == 9)
        T.FontStrikethru = true;
    DrawText(T, z.Aktion, x[0], y, 0, hi, 1);

    // A corrected value is drawn as the original struck through, with the corrected value one line
    // below, so it takes two lines. Strikethrough is cleared afterwards, so the later cells of a
    // row struck by the caller are drawn plain. A cancelled row shows only the plain value.
    auto paar = [&](int xs, const QString &wert, const QString &korrigiert) {
        if (!korrigiert.isEmpty() && z.Status != 9) {
            T.FontStrikethru = true;
            DrawText(T, wert, xs, y, 0, hi, 1);
            T.FontStrikethru = false;
            DrawText(T, korrigiert, xs, RundenInt(y + h), 0, hi, 1);
            z.Zeilenzahl = std::max(z.Zeilenzahl, 2);
        } else {
            DrawText(T, wert, xs, y, 0, hi, 1);
        }
    };
    paar(x[1], z.Von, z.VonKorrigiert);
    paar(x[2], z.Bis, z.BisKorrigiert);
    DrawText(T, z.Stunden, x[3], y, 0, hi, 1);
    if (!z.Zusatz.isEmpty()) {
        const QStringList zeilen = Textumbruch::Zeilen(T, z.Zusatz, zusatzBreite());
        // The wrapped lines are joined with CRLF and drawn as one block within the Zusatz width,
        // which is x[5] - 60 - x[4] = 2740 with the header's columns.
        DrawText(T, zeilen.join(QStringLiteral("\r\n")), x[4], y, RundenInt(zusatzBreite()), hi, 1);
        z.Zeilenzahl = std::max<int>(z.Zeilenzahl, zeilen.size());
    }
    T.FontStrikethru = false;
    if (!z.Korrektur.isEmpty() && korrekturBreite() > 0) {
        const QStringList zeilen = Textumbruch::Zeilen(T, z.Korrektur, korrekturBreite());
        z.Zeilenzahl = std::max<int>(z.Zeilenzahl, zeilen.size());
        DrawText(T, zeilen.join(QStringLiteral("\r\n")), x[5], y, RundenInt(korrekturBreite()), hi, 1);
    }
    // The rules are drawn after the text so their length matches the final line count.
    const int hoehe = RundenInt(h * z.Zeilenzahl);
    DrawLine(T, LinkerRand, y, LinkerRand, y + hoehe);
    for (int i = 1; i < 6; ++i)
        DrawLine(T, x[i] - Regelabstand, y, x[i] - Regelabstand, y + hoehe);
    DrawLine(T, W - 1000, y, W - 1000, y + hoehe);
    // Start and work rows end in a dotted rule, while end rows and the -1 row end in a solid one,
    // so each attendance block is closed off.
    if (z.Art == 0 || z.Art == 1) {
        T.Gepunktet = true;
        DrawLine(T, LinkerRand, y + hoehe, W - 1000, y + hoehe);
        T.Gepunktet = false;
    } else {
        DrawLine(T, LinkerRand, y + hoehe, W - 1000, y + hoehe);
    }
    return hoehe;
}

QVector<TagesjournalBericht::Zeile> TagesjournalBericht::Zeilen()
{
    Recordset *an = RsAnwesenheit();
    Recordset *ar = RsBericht();
    // Both recordsets are required; if either is missing, error 91 is thrown as a BerichtFehler.
    if (!an || !ar)
        throw BerichtFehler{91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt")};
    // Both cursors are rewound because Zeilen runs on every page and consumes them.
    if (an->recordCount() > 0)
        an->moveFirst();
    if (ar->recordCount() > 0)
        ar->moveFirst();

    auto startNotiz = [](const Recordset &rs) {
        return teil(Feld(rs, QStringLiteral("KorrVonModUser"))) + QStringLiteral(", ")
               + teil(Feld(rs, QStringLiteral("KorrVonModDatum"))) + QStringLiteral(" Grund: ")
               + teil(Feld(rs, QStringLiteral("Bemerkung")));
    };
    auto endNotiz = [](const Recordset &rs) {
        return teil(Feld(rs, QStringLiteral("KorrBisModUser"))) + QStringLiteral(", ")
               + teil(Feld(rs, QStringLiteral("KorrBisModDatum"))) + QStringLiteral(" Grund: ")
               + teil(Feld(rs, QStringLiteral("Bemerkung")));
    };
    auto stornoNotiz = [](const Recordset &rs) {
        return QStringLiteral("Storniert: ") + teil(Feld(rs, QStringLiteral("StatusModUser"))) + QStringLiteral(", ")
               + teil(Feld(rs, QStringLiteral("StatusModDatum"))) + QStringLiteral(" Grund: ")
               + teil(Feld(rs, QStringLiteral("StatusBemerkung")));
    };
    // Times are compared as HH:mm text, so a correction within the same minute shows no struck
    // pair and no note.
    auto startKorrektur = [&](const Recordset &rs, Zeile &z) {
        const QVariant von = Feld(rs, QStringLiteral("Von"));
        z.Von = hhmm(von);
        const QVariant orig = Feld(rs, QStringLiteral("OrigVon"));
        if (!istNull(orig) && hhmm(orig) != hhmm(von)) {
            z.Von = hhmm(orig);
            z.VonKorrigiert = hhmm(von);
            z.Korrektur = startNotiz(rs);
        }
    };
    auto endKorrektur = [&](const Recordset &rs, Zeile &z) {
        const QVariant bis = Feld(rs, QStringLiteral("Bis"));
        const QVariant orig = Feld(rs, QStringLiteral("OrigBis"));
        // An end added by correction (no OrigBis but KorrBis set) has nothing to strike, so only
        // the note is set. When both ends of a row were corrected, this end note replaces the
        // start note.
        if (istNull(orig) && !istNull(Feld(rs, QStringLiteral("KorrBis")))) {
            z.Korrektur = endNotiz(rs);
        } else if (!istNull(orig) && hhmm(orig) != hhmm(bis)) {
            z.Bis = hhmm(orig);
            z.BisKorrigiert = hhmm(bis);
            z.Korrektur = endNotiz(rs);
        }
    };
    auto status = [](const Recordset &rs) {
        const QVariant v = Feld(rs, QStringLiteral("Status"));
        return istNull(v) ? 0 : v.toInt();
    };

    QVector<Zeile> zeilen;
    // With no attendance at all, the result is a single Art -1 row saying nothing was booked.
    if (an->recordCount() == 0) {
        Zeile z;
        z.Aktion = QStringLiteral("kommt/geht");
        z.Korrektur = QStringLiteral("nicht gebucht");
        z.Art = -1;
        zeilen << z;
        return zeilen;
    }
    while (!an->eof()) {
        const bool storniert = status(*an) == 9;
        Zeile start;
        start.Aktion = QStringLiteral("kommt");
        start.Art = 0;
        startKorrektur(*an, start);
        if (storniert)
            start.Korrektur = stornoNotiz(*an);
        start.Status = storniert ? -9 : 0;     // -9: the caller strikes the row through
        zeilen << start;

        // Work bookings share the ar cursor across attendances. They are taken in recordset order
        // while they start before this attendance's end, and the first one starting at or after
        // that end stays for the next attendance. If the attendance has no end, or the booking has
        // no start, the booking is taken.
        const QVariant anBis = Feld(*an, QStringLiteral("Bis"));
        while (!ar->eof()) {
            const QVariant von = Feld(*ar, QStringLiteral("Von"));
            if (!istNull(anBis) && !istNull(von) && von.toDateTime() >= anBis.toDateTime())
                break;
            Zeile z;
            z.Art = 1;
            z.Aktion = teil(Feld(*ar, QStringLiteral("Taetigkeit")));
            z.Status = status(*ar);
            const QVariant bis = Feld(*ar, QStringLiteral("Bis"));
            // A cancelled booking shows its raw times without correction pairs, and its note is
            // the cancellation. The end and hours appear only when the booking has an end.
            if (z.Status == 9) {
                z.Von = hhmm(von);
                if (!istNull(bis)) {
                    z.Bis = hhmm(bis);
                    z.Stunden = stunden(Feld(*ar, QStringLiteral("Stunden")));
                }
                z.Korrektur = stornoNotiz(*ar);
            } else {
                startKorrektur(*ar, z);
                // An open booking (no Bis) gets no end, no hours and no end correction.
                if (!istNull(bis)) {
                    z.Bis = hhmm(bis);
                    z.Stunden = stunden(Feld(*ar, QStringLiteral("Stunden")));
                    endKorrektur(*ar, z);
                }
            }
            const QString z1 = teil(Feld(*ar, QStringLiteral("Zusatz1"))).trimmed();
            const QString z2 = teil(Feld(*ar, QStringLiteral("Zusatz2"))).trimmed();
            // When both extra texts exist they are joined with a comma; otherwise whichever is
            // non-empty is used.
            if (!z1.isEmpty() && !z2.isEmpty())
                z.Zusatz = z1 + QStringLiteral(", ") + z2;
            else
                z.Zusatz = z1.isEmpty() ? z2 : z1;
            zeilen << z;
            ar->moveNext();
        }

        Zeile ende;
        ende.Aktion = QStringLiteral("geht");
        ende.Art = 2;
        // An attendance without an end gets only a note: the cancellation if it was cancelled,
        // otherwise that no end was booked.
        if (istNull(anBis)) {
            ende.Korrektur = storniert ? stornoNotiz(*an) : QStringLiteral("keine Schichtende gebucht");
        } else {
            ende.Bis = hhmm(anBis);
            // The end row's hours are the attendance's hours without breaks.
            ende.Stunden = stunden(Feld(*an, QStringLiteral("StundenOhnePause")));
            endKorrektur(*an, ende);
            if (storniert)
                ende.Korrektur = stornoNotiz(*an);
        }
        ende.Status = storniert ? -9 : 0;
        zeilen << ende;
        an->moveNext();
    }
    return zeilen;
}

void TagesjournalBericht::DrawDetails(Zeichenziel &T, int &StartY, int &UsedHeight, int MaxHeight1, int,
                                      int Seite, bool &DrawComplete, bool &Gezeichnet)
{
    T.FontName = QStringLiteral("Arial");
    T.FontSize = 10;
    T.FontBold = false;
    T.FontStrikethru = false;
    T.Gepunktet = false;
    W = T.Width();
    DrawComplete = false;
    Gezeichnet = false;

    // The row list is rebuilt on each call, and pages are counted from the first row, so page
    // Seite starts where the earlier pages ended.
    const QVector<Zeile> zeilen = Zeilen();
    int p = 1;
    int y = StartY;
    for (Zeile z : zeilen) {
        // Cancelled attendances are struck through by the caller of the row; the
        // row itself keeps Status 0 (its corrected start is shown not struck).
        const bool durchgestrichen = z.Status == -9;
        if (durchgestrichen)
            z.Status = 0;
        const int H = GetZeilenHoehe(T, z);
        // A row that does not fit starts the next page. If that would go past the requested page,
        // the call stops and reports the height used. For example, with MaxHeight1 = 1000 and rows
        // of 460, two rows fit (920) and the third moves to page 2.
        if ((y - StartY) + H > MaxHeight1) {
            if (p >= Seite) {
                UsedHeight = y - StartY;
                return;
            }
            ++p;
            y = StartY;
        }
        if (p == Seite) {
            T.FontStrikethru = durchgestrichen;
            DrawZeile(T, y, z);
            T.FontStrikethru = false;
            Gezeichnet = true;
        }
        y += H;
    }
    DrawComplete = true;
    // If all rows end before page Seite, nothing was used on that page and UsedHeight is 0.
    // DrawComplete is set only when the loop places the last row.
    UsedHeight = p == Seite ? y - StartY : 0;
}
