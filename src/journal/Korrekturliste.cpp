/*
 * Builds the list of open bookings for a date range from four reads against the global ObjData:
 * absences touching the range, valid attendances, planned days with their day model, and open
 * attendances. The first two reads fill hashes keyed by employee and Julian day, which the
 * planned-day pass uses to flag a day; the open-shift pass then adds only days the first pass did
 * not list. Each read runs only while the earlier ones succeeded, and the rows end up sorted by
 * date, newest first.
 */
#include "Korrekturliste.h"

#include "DomainObjects.h"
#include "MitarbeiterCurrency.h"
#include "Objects.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "modCheckValues.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace Korrekturliste {

namespace {

using Schluessel = QPair<int, qint64>;   // employee, Julian day

// Keeps only the date part, so keys and comparisons work on whole days.
QDate tag(const Recordset &rs, const char *name)
{
    return clsData::GetDateValue(rs.field(QLatin1String(name))).date();
}

QString name(const Recordset &rs)
{
    const QString n = clsData::GetStringValue(rs.field(QStringLiteral("Nachname")));
    const QString v = clsData::GetStringValue(rs.field(QStringLiteral("Vorname")));
    // Gives "surname, first name", or the surname alone when the first name is empty.
    return v.isEmpty() ? n : n + QStringLiteral(", ") + v;
}

struct Ausfall {
    QDate von, bis;
    // An absence covers the whole day unless both times are present and valid; then only its hours
    // count towards the 75 percent rule below.
    bool ganzerTag = true;
    Currency stunden;
};

} // namespace

QString DatumText(const QDate &d)
{
    // Indexed by dayOfWeek() minus one, Monday being 1 in Qt; an invalid date gives an empty text
    // before the table is used.
    static const char *tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    if (!d.isValid())
        return QString();
    return QLatin1String(tage[d.dayOfWeek() - 1]) + QLatin1Char(' ') + modCheckValues::DatumText(d);
}

QDate DatumAusText(const QString &text)
{
    const int blank = text.indexOf(QLatin1Char(' '));
    // Without a blank the whole text is parsed, so a bare date is accepted too.
    return modCheckValues::TextToDatum(blank < 0 ? text : text.mid(blank + 1));
}

bool Erstellen(int ma, const QDate &von, const QDate &bis, QVector<Zeile> &zeilen)
{
    zeilen.clear();
    clsData &db = *ObjData;
    const QString dVon = db.GetSQLDatum(von), dBis = db.GetSQLDatum(bis);
    // With ma 0 or less no condition is appended, and every employee is read.
    const auto filter = [ma](const char *spalte) {
        return ma > 0 ? QStringLiteral(" and %1=%2").arg(QLatin1String(spalte)).arg(ma) : QString();
    };
    bool ok = true;
    db.Connect();

    // Absences touching the range, by employee.
    QHash<int, QVector<Ausfall>> ausfaelle;
    Recordset rs;
    ok = db.GetQueryRecordset(QStringLiteral("select MitarbeiterID, DatumVon, DatumBis, ZeitVon, ZeitBis, Stunden "
                                             "from AusfallzeitenQD where DatumVon<=%1 and DatumBis>=%2")
                                      .arg(dBis, dVon)
                                  + filter("MitarbeiterID"),
                              rs);
    // An employee may have several absences; each is appended under that employee's key.
    for (rs.moveFirst(); ok && !rs.eof(); rs.moveNext()) {
        Ausfall a;
        a.von = tag(rs, "DatumVon");
        a.bis = tag(rs, "DatumBis");
        const Field zv = rs.field(QStringLiteral("ZeitVon")), zb = rs.field(QStringLiteral("ZeitBis"));
        a.ganzerTag = zv.isNull() || zb.isNull() || !clsData::GetDateValue(zv).isValid()
                      || !clsData::GetDateValue(zb).isValid();
        a.stunden = Currency::fromVariant(rs.value(QStringLiteral("Stunden")));
        ausfaelle[rs.value(QStringLiteral("MitarbeiterID")).toInt()].append(a);
    }

    // Valid attendances of the range: open or not, by employee and day.
    QHash<Schluessel, bool> anwesenheitOffen;
    if (ok) {
        ok = db.GetQueryRecordset(QStringLiteral("select MitarbeiterID, Datum, Bis from QD_Anwesenheiten where "
                                                 "Status<>9 and Datum>=%1 and Datum<=%2")
                                          .arg(dVon, dBis)
                                      + filter("MitarbeiterID"),
                                  rs);
        for (rs.moveFirst(); ok && !rs.eof(); rs.moveNext()) {
            const Schluessel k{rs.value(QStringLiteral("MitarbeiterID")).toInt(), tag(rs, "Datum").toJulianDay()};
            // One open attendance makes the day open whatever the order of the rows; a closed one
            // alone only records that the day has a shift.
            anwesenheitOffen[k] = anwesenheitOffen.value(k, false) || rs.isNull(QStringLiteral("Bis"));
        }
    }

    // First pass: the planned days.
    QSet<Schluessel> gelistet;
    if (ok) {
        ok = db.GetQueryRecordset(
            QStringLiteral("select t.M_ID, t.Datum, z.Bez, z.Stunden, m.Nachname, m.Vorname from (MitarbeiterTaz t "
                           "inner join Mitarbeiter m on m.MitarbeiterID=t.M_ID) inner join Tagesarbeitszeiten z on "
                           "z.TazID=t.TazID where t.Datum>=%1 and t.Datum<=%2 and m.Von<=t.Datum and m.Bis>=t.Datum")
                    .arg(dVon, dBis)
                + filter("t.M_ID") + QStringLiteral(" order by t.Datum desc"),
            rs);
        for (rs.moveFirst(); ok && !rs.eof(); rs.moveNext()) {
            const int id = rs.value(QStringLiteral("M_ID")).toInt();
            const QDate d = tag(rs, "Datum");
            const Schluessel k{id, d.toJulianDay()};
            Zeile z{id, d, name(rs), clsData::GetStringValue(rs.field(QStringLiteral("Bez"))), QString()};
            // A day with any valid attendance is never "Schichtbuchung fehlt"; it is listed only
            // when one of its shifts is still open.
            if (anwesenheitOffen.contains(k)) {
                if (anwesenheitOffen.value(k))
                    z.Problem = SchichtendeFehlt;
            } else {
                bool gedeckt = false;
                Currency summe;
                // A whole-day absence covering the date settles the day at once; partial absences
                // add up their hours.
                for (const Ausfall &a : ausfaelle.value(id)) {
                    if (a.von > d || a.bis < d)
                        continue;
                    if (a.ganzerTag) {
                        gedeckt = true;
                        break;
                    }
                    summe += a.stunden;
                }
                // Example: a plan of 8.00 h against absences of 6.00 h gives 6·4 = 24 ≥ 8·3 = 24,
                // so the day is covered, while 5.75 h would not be; a plan of 0 h is always
                // covered.
                const Currency plan = Currency::fromVariant(rs.value(QStringLiteral("Stunden")));
                // 75 percent of the planned hours, in ten-thousandths.
                if (!gedeckt && summe.raw() * 4 >= plan.raw() * 3)
                    gedeckt = true;
                // Without the holiday object no day counts as a holiday.
                const bool feiertag = ObjFeiertage && !ObjFeiertage->IsFeiertag(d).isEmpty();
                if (!gedeckt && !feiertag)
                    z.Problem = SchichtbuchungFehlt;
            }
            if (!z.Problem.isEmpty()) {
                zeilen << z;
                // Remembered so that the open-shift pass does not list the same employee and day
                // again.
                gelistet.insert(k);
            }
        }
    }

    // Second pass: open shifts on days the first pass did not list.
    if (ok) {
        // This pass also finds open shifts on days without a plan row, or outside the employee's
        // employment dates, which the first pass excludes; their Schicht stays empty.
        ok = db.GetQueryRecordset(QStringLiteral("select a.MitarbeiterID, a.Datum, m.Nachname, m.Vorname from "
                                                 "QD_Anwesenheiten a inner join Mitarbeiter m on "
                                                 "m.MitarbeiterID=a.MitarbeiterID where a.Bis is null and "
                                                 "a.Status<>9 and a.Datum>=%1 and a.Datum<=%2")
                                          .arg(dVon, dBis)
                                      + filter("a.MitarbeiterID") + QStringLiteral(" order by a.Datum desc"),
                                  rs);
        for (rs.moveFirst(); ok && !rs.eof(); rs.moveNext()) {
            const int id = rs.value(QStringLiteral("MitarbeiterID")).toInt();
            const QDate d = tag(rs, "Datum");
            const Schluessel k{id, d.toJulianDay()};
            // A listed day is skipped, and inserting its key also keeps several open shifts on one
            // day to a single row.
            if (gelistet.contains(k))
                continue;
            gelistet.insert(k);
            zeilen << Zeile{id, d, name(rs), QString(), SchichtendeFehlt};
        }
    }
    db.Disconnect();
    // The stable sort keeps, for equal dates, the first pass's rows ahead of the second's and each
    // pass's own order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile &a, const Zeile &b) { return a.Datum > b.Datum; });
    // Rows found before a failed read stay in zeilen.
    return ok;
}

} // namespace Korrekturliste
