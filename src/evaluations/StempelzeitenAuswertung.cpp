/*
 * Builds one employee's punch-time print lines for a month from four queries: activities,
 * attendances other than status 9, per-day target hours with the employment period, and per-day
 * actual hours. Berechnen opens the connection and runs the queries in order. It then walks
 * attendances and activities with two cursors in a single forward pass, writing per attendance a
 * day header where the day changes, the attendance's lines and a separator row. The small helpers
 * turn nullable query values into date, time and hour texts.
 */
#include "StempelzeitenAuswertung.h"

#include "Beschaeftigung.h"
#include "Objects.h"
#include "clsData.h"
#include "Zahlformat.h"

#include <cmath>

namespace StempelzeitenAuswertung {

QString Format(double v) { return Zahlformat::Stunden(v); }
double Runden2(double v) { return Zahlformat::Runden2(v); }
QString FormatGerundet(double v) { return Zahlformat::StundenGerundet(v); }

namespace {
// Null and invalid values both count as empty, so a missing database value is treated like an
// absent field.
bool leer(const QVariant &v) { return v.isNull() || !v.isValid(); }
// Day texts use dd.MM.yyyy, the form the target and actual queries are matched against; an empty
// value gives an empty text.
QString tagText(const QVariant &v) { return leer(v) ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy")); }
QString zeitText(const QVariant &v) { return leer(v) ? QString() : v.toDateTime().toString(QStringLiteral("HH:mm")); }
// Goes through float, so hours carry single precision: 7.1 comes back as about 7.0999999.
double einzel(const QVariant &v) { return double(v.toFloat()); }
} // namespace

bool Berechnen(int mitarbeiterID, const QString &mitarbeiterText, int monat, int jahr, Ergebnis &aus)
{
    // An impossible month such as 13 gives an invalid date and ends the run with false before
    // connecting; so does a missing data object, with no message.
    const QDate erster(jahr, monat, 1);
    if (!erster.isValid() || !ObjData)
        return false;
    // Last day of the month: for February 2024, 01.03.2024 minus one day gives 29.02.2024.
    const QDate letzter = erster.addMonths(1).addDays(-1);
    clsData &db = *ObjData;
    db.Connect();
    // Releases the connection on every return after Connect, including a failed query.
    struct Freigabe {
        clsData &db;
        ~Freigabe() { db.Disconnect(); }
    } freigabe{db};

    const QString von = db.GetSQLDatum(erster), bis = db.GetSQLDatum(letzter);
    const QString ma = QString::number(mitarbeiterID);
    // The day texts built in SQL must equal tagText's dd.MM.yyyy form for the per-day lookups
    // below; on SQL Server (kind 2) convert style 104 produces that form.
    const bool sqlServer = db.DatenbankArt() == 2;
    const QString datumText = sqlServer ? QStringLiteral("convert(varchar, Datum,104)")
                                        : QStringLiteral("'' & datevalue(Datum) ");
    const QString plaeneDatum = sqlServer ? QStringLiteral("convert(varchar, MitarbeiterTaz.Datum,104)")
                                          : QStringLiteral("'' & datevalue(MitarbeiterTaz.Datum) ");
    Recordset arbeiten, anwesenheiten, plaene, ist;
    aus.Abfragen = 0;
    // Counts each query before sending it, so after a failure Abfragen includes the failing one;
    // the && chain stops at the first failure.
    auto lese = [&](const QString &sql, Recordset &rs) {
        ++aus.Abfragen;
        return db.GetQueryRecordset(sql, rs);
    };
    const bool ok =
        lese(QStringLiteral("select LfdNr, Datum, Von, Bis, Stunden, Taetigkeit, Status, Zusatz1, Zusatz2, "
                            "StatusModUser, StatusModDatum, StatusBemerkung from dbo.QD_Arbeiten "
                            "where MitarbeiterID = %1 and Datum >= %2 and Datum <= %3 order by Datum, Von")
                 .arg(ma, von, bis),
             arbeiten)
        && lese(QStringLiteral("select LfdNr, Datum, Von, Bis, StundenOhnePause as Stunden from dbo.QD_Anwesenheiten "
                               "where MitarbeiterID = %1 and Datum >= %2 and Datum <= %3 and Status <> 9 "
                               "order by Datum, Von")
                    .arg(ma, von, bis),
                anwesenheiten)
        && lese(QStringLiteral("select MitarbeiterTaz.M_ID, %4 as SollDatum, Tagesarbeitszeiten.Stunden, "
                               "Mitarbeiter.Von, Mitarbeiter.Bis from (dbo.MitarbeiterTaz inner join "
                               "dbo.Tagesarbeitszeiten on MitarbeiterTaz.TazID = Tagesarbeitszeiten.TazID) left join "
                               "dbo.Mitarbeiter on MitarbeiterTaz.M_ID = Mitarbeiter.MitarbeiterID "
                               "where MitarbeiterTaz.M_ID = %1 "
                               "and MitarbeiterTaz.Datum >= %2 and MitarbeiterTaz.Datum <= %3")
                    .arg(ma, von, bis, plaeneDatum),
                plaene)
        && lese(QStringLiteral("select MitarbeiterID, %4 as IstDatum, sum(StundenOhnePause) as Ist "
                               "from dbo.QD_Anwesenheiten where MitarbeiterID = %1 and Datum >= %2 and Datum <= %3 "
                               "and Status <> 9 group by MitarbeiterID, %5")
                    .arg(ma, von, bis, datumText, sqlServer ? QStringLiteral(" Datum") : QStringLiteral("datevalue(Datum)")),
                ist);
    if (!ok)
        return false;   // reported by the database layer

    // Rows are only built after all four queries succeeded, so a failed run leaves aus.Zeilen and
    // aus.Parameter untouched.
    auto zeilen = std::make_shared<Recordset>();
    zeilen->open({QStringLiteral("ZeilenTyp"), QStringLiteral("Spalte1"), QStringLiteral("Spalte2"),
                  QStringLiteral("Spalte3"), QStringLiteral("Spalte4"), QStringLiteral("Spalte5"),
                  QStringLiteral("Spalte6"), QStringLiteral("Stunden"), QStringLiteral("Soll"), QStringLiteral("Ist"),
                  QStringLiteral("Diff")});
    const QString leerText;
    // Trailing columns default to empty values, so separator and text-only rows carry no numbers.
    auto zeile = [&](int typ, const QString &s1, const QString &s2, const QString &s3, const QString &s4,
                     const QString &s5, const QVariant &s6 = {}, const QVariant &stunden = {}, const QVariant &soll = {},
                     const QVariant &istW = {}, const QVariant &diff = {}) {
        zeilen->appendRow({typ, s1, s2, s3, s4, s5, s6, stunden, soll, istW, diff});
    };
    // Linear search for the first row whose field text equals the day; returns that row's index,
    // or an invalid QVariant when no row matches.
    auto ersteZeile = [](const Recordset &rs, const QString &feld, const QString &tag) -> const QVariant {
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.valueAt(r, feld).toString() == tag)
                return QVariant(r);
        return QVariant();
    };

    // Both sets are ordered by Datum and Von; the activity cursor only moves forward as activities
    // are assigned, so each activity appears under at most one attendance.
    arbeiten.moveFirst();
    QString letzterTag;
    anwesenheiten.moveFirst();
    while (!anwesenheiten.eof()) {
        const QVariant aVon = anwesenheiten.value(QStringLiteral("Von"));
        const QVariant aBis = anwesenheiten.value(QStringLiteral("Bis"));
        const QString tag = tagText(aVon);
        // The header is written once per day, at the day's first attendance, keyed by the day of
        // that attendance's Von.
        if (tag != letzterTag) {
            letzterTag = tag;
            QString sollText = QStringLiteral(" - "), istText = QStringLiteral(" - "), diffText = QStringLiteral(" - ");
            double soll = 0, istStd = 0;
            QVariant diff;
            // A plan before the start or after the end of employment sets no target.
            const QVariant p = ersteZeile(plaene, QStringLiteral("SollDatum"), tag);
            // A target counts only when a plan row for the day exists, the employee is employed on
            // that day and its hours are not null; otherwise the text stays " - " and Soll stays
            // 0.
            if (p.isValid()
                && Beschaeftigung::AmTag(plaene.valueAt(p.toInt(), QStringLiteral("Von")),
                                         plaene.valueAt(p.toInt(), QStringLiteral("Bis")),
                                         QDate::fromString(tag, QStringLiteral("dd.MM.yyyy")))) {
                const QVariant s = plaene.valueAt(p.toInt(), QStringLiteral("Stunden"));
                if (!leer(s)) {
                    soll = einzel(s);
                    sollText = Format(soll);
                }
            }
            const QVariant i = ersteZeile(ist, QStringLiteral("IstDatum"), tag);
            if (i.isValid()) {
                const QVariant s = ist.valueAt(i.toInt(), QStringLiteral("Ist"));
                if (!leer(s)) {
                    istStd = einzel(s);
                    istText = Format(istStd);
                    // A difference is formed only against a nonzero target: target 8 and actual
                    // 7.5 give -0.5, while a day without a target shows " - " and leaves Diff
                    // empty.
                    if (soll != 0) {
                        diff = double(float(istStd - soll));
                        diffText = Format(istStd - soll);
                    }
                }
            }
            // Soll and Ist are stored as numbers even when shown as " - ", then as 0.
            zeile(1, tag, QStringLiteral("Soll: ") + sollText, QStringLiteral("Ist: ") + istText,
                  QStringLiteral("Diff.: ") + diffText, leerText, {}, {}, double(float(soll)), double(float(istStd)),
                  diff);
        }
        zeile(2, leerText, zeitText(aVon), leerText, QStringLiteral("kommt"), leerText);

        // Without a booked end, activities are assigned by matching day instead of by start time.
        const QDateTime ende = leer(aBis) ? QDateTime() : aBis.toDateTime();
        const QString anwTag = tagText(anwesenheiten.value(QStringLiteral("Datum")));
        while (!arbeiten.eof()) {
            const QVariant tVon = arbeiten.value(QStringLiteral("Von"));
            // With an end, an activity belongs to this attendance when it starts before that end:
            // attendance 07:00 to 15:30 takes activities at 07:05 and 12:00, and one at 16:00
            // waits for the next attendance. The first activity that does not belong ends the
            // loop.
            const bool gehoert = ende.isValid() ? (!leer(tVon) && tVon.toDateTime() < ende)
                                                : tagText(arbeiten.value(QStringLiteral("Datum"))) == anwTag;
            if (!gehoert)
                break;
            const QVariant tBis = arbeiten.value(QStringLiteral("Bis"));
            const QVariant tStd = arbeiten.value(QStringLiteral("Stunden"));
            const QVariant name = arbeiten.value(QStringLiteral("Taetigkeit"));
            const QString n = leer(name) ? QString() : name.toString();
            QString text = n;
            // Order work lines show Zusatz1 after two spaces; Spalte6 keeps the bare activity
            // name.
            if (n == QLatin1String("Auftragsarbeit") || n == QLatin1String("Auftrag komplett")) {
                const QVariant z = arbeiten.value(QStringLiteral("Zusatz1"));
                text += QStringLiteral("  ") + (leer(z) ? QString() : z.toString());
            }
            // A running activity (no Bis) gets no hours and no name in Spalte6; an ended one shows
            // its hours rounded to two places.
            const bool laeuft = leer(tBis);
            const bool mitStunden = !laeuft && !leer(tStd);
            // Status 9 makes the line kind 5, any other status kind 4.
            const int typ = arbeiten.value(QStringLiteral("Status")).toInt() == 9 ? 5 : 4;
            zeile(typ, leerText, zeitText(tVon), zeitText(tBis), text,
                  mitStunden ? FormatGerundet(einzel(tStd)) : leerText, laeuft ? QVariant() : QVariant(n),
                  mitStunden ? QVariant(einzel(tStd)) : QVariant());
            arbeiten.moveNext();
        }

        const QVariant aStd = anwesenheiten.value(QStringLiteral("Stunden"));
        // The leaving line shows the attendance's hours without pauses when they are booked.
        if (ende.isValid()) {
            const bool mitStunden = !leer(aStd);
            zeile(3, leerText, leerText, zeitText(aBis), QStringLiteral("geht"),
                  mitStunden ? FormatGerundet(einzel(aStd)) : leerText, {},
                  mitStunden ? QVariant(einzel(aStd)) : QVariant());
        } else {
            zeile(3, leerText, leerText, leerText, QStringLiteral("kein Schichtende gebucht"), leerText);
        }
        anwesenheiten.moveNext();
        // Separator kind 8 when the next attendance starts on the same day, 9 after the day's last
        // attendance and after the last attendance overall.
        const bool gleicherTag = !anwesenheiten.eof() && tagText(anwesenheiten.value(QStringLiteral("Von"))) == letzterTag;
        zeile(gleicherTag ? 8 : 9, leerText, leerText, leerText, leerText, leerText);
    }
    // Rewinds the rows so the report reads them from the first.
    zeilen->moveFirst();
    aus.Zeilen = zeilen;
    aus.Parameter = {{QStringLiteral("DatumVon"), erster.toString(QStringLiteral("dd.MM.yyyy"))},
                     {QStringLiteral("DatumBis"), letzter.toString(QStringLiteral("dd.MM.yyyy"))},
                     {QStringLiteral("Mitarbeiter"), mitarbeiterText}};
    return true;
}

} // namespace StempelzeitenAuswertung
