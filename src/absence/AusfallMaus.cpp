/*
 * Turns the text of a grid cell into the mouse behaviour of the two absence views. A cell's text
 * is split into rows via Ausfallansicht::Zeilen, and each row into fields by
 * Ausfallansicht::Trenner. In the month view and the year view alike, Druecken yields a marking
 * start only on a free day cell. Loslassen either lists the absences of an occupied cell or
 * proposes a new absence: one day when the press and release share a column, otherwise the run
 * between the two columns. Dates come from grid texts plus the year text of the last build. An
 * unreadable year or a day that does not exist gives an invalid date, which leaves the optional
 * date fields of the release unset.
 */
#include "AusfallMaus.h"

#include "AusfallService.h"
#include "Ausfallansichten.h"
#include "modCheckValues.h"

namespace AusfallMaus {

using Ausfallansicht::CrLf;
using Ausfallansicht::HatAusfall;

namespace {

QStringList Felder(const QString &Zeile)
{
    return Zeile.split(Ausfallansicht::Trenner);
}

// An index past the end gives an empty string, so short rows read as rows with empty fields.
QString Feld(const QStringList &f, int i)
{
    return i < f.size() ? f.at(i) : QString();
}

// Gives the empty string when the text does not convert to a valid time.
QString HHMM(const QString &Zeit)
{
    QTime t;
    if (!modCheckValues::KonvertiereDatumZeit(Zeit, nullptr, &t) || !t.isValid())
        return QString();
    return t.toString(QStringLiteral("HH:mm"));
}

// Unreadable text gives 0; the caller learns through ok whether the text was read.
int Ganzzahl(const QString &Text, bool *ok = nullptr)
{
    qint64 w = 0;
    const bool gelesen = modCheckValues::LeseGanzzahl(Text, &w);
    if (ok)
        *ok = gelesen;
    return gelesen ? int(w) : 0;
}

// Returns an invalid date when the year is unreadable or fails JahrGueltig. QDate itself is
// invalid for impossible days, such as day 31 of month 4 or any day of month 0.
QDate DatumAus(int Tag, int Monat, const QString &JahrText)
{
    bool ok = false;
    const int jahr = Ganzzahl(JahrText, &ok);
    if (!ok || !Ausfallansicht::JahrGueltig(jahr))
        return {};
    return QDate(jahr, Monat, Tag);   // invalid for a day that does not exist
}

// The date with its weekday, followed by " - " and the holiday name when the holiday function
// returns a non-empty name.
QString DatumsTip(const QDate &d, const FeiertagFunktion &IsFeiertag)
{
    QString tip = Ausfallansicht::DatumMitWochentag(d);
    const QString name = IsFeiertag ? IsFeiertag(d) : QString();
    if (!name.isEmpty())
        tip += QStringLiteral(" - ") + name;
    return tip;
}

// The series id is taken only when mitSerie is set, and only from field 10 of the last row. It is
// kept only when that field is numeric, otherwise it is empty. The month view passes true and the
// year view passes false.
Freigabe Oeffnen(const QString &Zelle, bool mitSerie)
{
    Freigabe r;
    r.art = Freigabe::Oeffnen;
    const QStringList zeilen = Ausfallansicht::Zeilen(Zelle);
    r.Eintraege = Eintraege(zeilen);
    if (mitSerie && !zeilen.isEmpty()) {
        const QString asid = Feld(Felder(zeilen.last()), 10);
        r.AsID = modCheckValues::IstZahl(asid) ? asid : QString();
    }
    return r;
}

} // namespace

bool IstStundenZeile(const QString &Zeile)
{
    const QStringList f = Felder(Zeile);
    return modCheckValues::IsZeitGueltig(Feld(f, 3)) && modCheckValues::IsZeitGueltig(Feld(f, 5));
}

QString EintragText(const QString &Zeile)
{
    const QStringList f = Felder(Zeile);
    // Field 2 is the start date, fields 3 and 5 the times, field 4 the end date and field 8 the
    // reason.
    if (IstStundenZeile(Zeile))
        return QStringLiteral("Ausfall am ") + Feld(f, 2) + QStringLiteral(" von ") + HHMM(Feld(f, 3))
            + QStringLiteral(" Uhr bis ") + HHMM(Feld(f, 5)) + QStringLiteral(" Uhr Grund:") + Feld(f, 8);
    return QStringLiteral("Ausfall vom ") + Feld(f, 2) + QStringLiteral(" bis ") + Feld(f, 4)
        + QStringLiteral(" Grund:") + Feld(f, 8);
}

QList<Eintrag> Eintraege(const QList<QString> &Zeilen)
{
    // The list starts with the "<neuer Eintrag>" placeholder, whose LfdNr is 0.
    QList<Eintrag> l{{AusfallEintrag::NeuerEintrag, 0, QString()}};
    for (const QString &z : Zeilen) {
        const QStringList f = Felder(z);
        // A whole-days row clears everything before it, the placeholder included. Rows of hours,
        // whole days, hours give [whole, hours2]: the list goes [new], [new, hours1], then is
        // cleared to [whole], then [whole, hours2].
        if (!IstStundenZeile(z))
            l.clear();
        // LfdNr comes from field 0, AsID from field 10 and the employee from field 1.
        l << Eintrag{EintragText(z), Ganzzahl(Feld(f, 0)), Feld(f, 10), Ganzzahl(Feld(f, 1))};
    }
    return l;
}

QString AusfallTip(const QString &Datum, const QString &Zelle)
{
    const QStringList zeilen = Zelle.split(CrLf);
    // More than three lines give the "mehrere" text, exactly three describe the third line, and
    // fewer give only the date.
    if (zeilen.size() > 3)
        return Datum + QStringLiteral(" - mehrere Ausfallzeiten vorhanden");
    if (zeilen.size() == 3)
        return Datum + QStringLiteral(" - ") + EintragText(zeilen.at(2));
    return Datum;
}

// ---------------------------------------------------------------- month view

namespace Monat {

QDate SpaltenDatum(const Gitter &g, int Spalte)
{
    // A day column must lie at column 7 or later, inside the grid, and the grid needs at least
    // three rows to hold its header texts.
    if (Spalte < ErsteSpalte || Spalte >= g.Spalten || g.Zeilen < 3)
        return {};
    bool ok = false;
    const int tag = Ganzzahl(g.Text(1, Spalte), &ok);
    if (!ok)
        return {};
    const QStringList kopf = g.Text(2, Spalte).split(CrLf);
    // When the row 2 text has no second line, the month becomes 0 and the date is invalid.
    const int monat = kopf.size() > 1 ? Ganzzahl(kopf.at(1)) : 0;
    return DatumAus(tag, monat, g.JahrText);
}

bool IstTageszelle(const Gitter &g, int Zeile, int Spalte)
{
    return Zeile >= ErsteZeile && Zeile < g.Zeilen && Spalte >= ErsteSpalte && Spalte < g.Spalten;
}

std::optional<Markierung> Druecken(const Gitter &g, int Zeile, int Spalte)
{
    // A press outside the day cells or on a cell with absences gives no start, and the window
    // keeps its previous one.
    if (!IstTageszelle(g, Zeile, Spalte) || HatAusfall(g.Text(Zeile, Spalte)))
        return std::nullopt;
    return Markierung{Spalte, Zeile};
}

QString Tooltip(const Gitter &g, int Zeile, int Spalte, const FeiertagFunktion &IsFeiertag)
{
    if (Zeile < 0 || Zeile >= g.Zeilen)
        return QString();
    const QDate d = SpaltenDatum(g, Spalte);
    if (!d.isValid())
        return QString();
    // Header rows show the column's date even though they are not day cells.
    if (Zeile < ErsteZeile)
        return DatumsTip(d, IsFeiertag);
    const QString zelle = g.Text(Zeile, Spalte);
    if (!HatAusfall(zelle))
        return DatumsTip(d, IsFeiertag);
    return AusfallTip(Ausfallansicht::DatumMitWochentag(d), zelle);
}

Freigabe Loslassen(const Gitter &g, int Zeile, int Spalte, const Markierung &Start)
{
    // A release outside the day cells returns a default Freigabe of kind Nichts.
    if (!IstTageszelle(g, Zeile, Spalte))
        return {};
    const QString zelle = g.Text(Zeile, Spalte);
    Freigabe r;
    if (HatAusfall(zelle)) {
        r = Oeffnen(zelle, true);
    } else {
        r.art = Freigabe::Neu;
        // Only the columns are compared. The start's row plays no part, so a drag across employees
        // still counts as the same day or the same run.
        if (Start.Spalte == Spalte) {
            r.EinTag = true;
            if (const QDate d = SpaltenDatum(g, Spalte); d.isValid())
                r.Datum = d;
        } else {
            // Taking the smaller and larger column makes the run independent of drag direction: a
            // drag from column 12 back to column 9 gives the days of columns 9 to 12.
            const QDate a = SpaltenDatum(g, qMin(Start.Spalte, Spalte));
            const QDate b = SpaltenDatum(g, qMax(Start.Spalte, Spalte));
            if (a.isValid() && b.isValid()) {
                r.Von = a;
                r.Bis = b;
            }
        }
    }
    // The employee id is set for a new absence and for a listing alike, and it comes from the
    // released row.
    r.MitarbeiterID = g.Text(Zeile, 0);
    return r;
}

} // namespace Monat

// ---------------------------------------------------------------- year view

namespace Jahr {

bool IstDatenbereich(int Zeile, int Spalte)
{
    return Zeile >= 1 && Zeile <= 12 && Spalte >= 1 && Spalte <= 31;
}

// The row gives the month and the column gives the day, so row 2, column 30 gives an invalid date.
QDate ZellDatum(const Gitter &g, int Zeile, int Spalte)
{
    if (!IstDatenbereich(Zeile, Spalte))
        return {};
    return DatumAus(Spalte, Zeile, g.JahrText);
}

std::optional<Markierung> Druecken(const Gitter &g, int Zeile, int Spalte)
{
    if (!IstDatenbereich(Zeile, Spalte) || HatAusfall(g.Text(Zeile, Spalte)))
        return std::nullopt;
    return Markierung{Spalte, Zeile};
}

QString Tooltip(const Gitter &g, int Zeile, int Spalte, const FeiertagFunktion &IsFeiertag)
{
    if (!IstDatenbereich(Zeile, Spalte))
        return QString();
    const QDate d = ZellDatum(g, Zeile, Spalte);
    if (!d.isValid())
        return QString();
    const QString zelle = g.Text(Zeile, Spalte);
    if (!HatAusfall(zelle))
        return DatumsTip(d, IsFeiertag);
    return AusfallTip(Ausfallansicht::DatumMitWochentag(d), zelle);
}

Freigabe Loslassen(const Gitter &g, int Zeile, int Spalte, const Markierung &Start)
{
    if (!IstDatenbereich(Zeile, Spalte))
        return {};
    const QString zelle = g.Text(Zeile, Spalte);
    // Without the series id: year-view listings never carry an AsID.
    if (HatAusfall(zelle))
        return Oeffnen(zelle, false);
    Freigabe r;
    r.art = Freigabe::Neu;
    // Only the columns are compared. A start at row 5, column 3 released at row 7, column 3 gives
    // one day, taken from the released row, which is month 7.
    if (Start.Spalte == Spalte) {
        r.EinTag = true;
        if (const QDate d = ZellDatum(g, Zeile, Spalte); d.isValid())
            r.Datum = d;
    } else {
        // Both ends of a run use the start's row. A start at row 5, column 3 released at row 7,
        // column 10 gives days 3 to 10 of month 5.
        const QDate a = ZellDatum(g, Start.Zeile, qMin(Start.Spalte, Spalte));
        const QDate b = ZellDatum(g, Start.Zeile, qMax(Start.Spalte, Spalte));
        if (a.isValid() && b.isValid()) {
            r.Von = a;
            r.Bis = b;
        }
    }
    return r;
}

} // namespace Jahr

} // namespace AusfallMaus
