/*
 * Builds the absence list of Berechnen from one employee query and one absence query over the date
 * range. It then walks the employees in name order and writes typed print lines into a fresh row
 * set. Zahl and Anzeigename format the cells, while datum, zeit and leer read the stored dates,
 * times and null values. The connection opens at the start, and a guard releases it on every
 * return. If an absence without hours has no day count, the run ends with the common error message
 * and leaves the result untouched.
 */
#include "AusfallListeAuswertung.h"

#include "Objects.h"
#include "clsData.h"
#include "modAllgemein.h"

namespace AusfallListeAuswertung {

QString Zahl(const QVariant &v)
{
    // Seven significant digits hide the float noise of the stored single value, so 7.5 prints as
    // "7.5" and the replacement turns it into "7,5".
    QString s = QString::number(double(v.toFloat()), 'g', 7);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString Anzeigename(const QVariant &nachname, const QVariant &vorname)
{
    // A null part counts as empty, so a missing first name gives the bare surname with no trailing
    // comma.
    QString name = nachname.isNull() ? QString() : nachname.toString().trimmed();
    const QString vor = vorname.isNull() ? QString() : vorname.toString().trimmed();
    if (!vor.isEmpty())
        name += QStringLiteral(", ") + vor;
    return name;
}

namespace {
// Thrown from inside the row walk, so one catch handles a null day count on whichever employee it
// occurs.
struct NullFehler {};

QString datum(const QVariant &v) { return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy")); }
QString zeit(const QVariant &v) { return v.toDateTime().time().toString(QStringLiteral("HH:mm")); }
bool leer(const QVariant &v) { return v.isNull() || !v.isValid(); }
} // namespace

bool Berechnen(int mitarbeiterID, int teamID, const QString &auswahlText, const QDate &von, const QDate &bis,
               bool nurUrlaub, Ergebnis &aus)
{
    if (!ObjData)
        return false;
    clsData &db = *ObjData;
    db.Connect();
    // The destructor calls Disconnect, so the early returns and the error exit all release the
    // connection.
    struct Freigabe {
        clsData &db;
        ~Freigabe() { db.Disconnect(); }
    } freigabe{db};

    // Both queries test for overlap: a row counts when it ends on or after von and starts on or
    // before bis.
    const QString dv = db.GetSQLDatum(von), db_ = db.GetSQLDatum(bis);
    QString sqlAusfall = QStringLiteral("select * from dbo.AusfallzeitenQD where DatumBis >= %1 and DatumVon <= %2")
                             .arg(dv, db_);
    if (nurUrlaub)
        sqlAusfall += QStringLiteral(" and IsUrlaub = 1");
    sqlAusfall += QStringLiteral(" order by DatumVon, ZeitVon");
    QString sqlMa = QStringLiteral("select * from dbo.Mitarbeiter where Bis >= %1 and Von <= %2").arg(dv, db_);
    // An ID of 0 adds no condition, so 0 for both lists every employee employed in the range.
    if (teamID > 0)
        sqlMa += QStringLiteral(" and TeamID = %1").arg(teamID);
    if (mitarbeiterID > 0)
        sqlMa += QStringLiteral(" and MitarbeiterID = %1").arg(mitarbeiterID);
    sqlMa += QStringLiteral(" order by Nachname collate Deutsch, Vorname collate Deutsch");

    Recordset ausfall, mitarbeiter;
    if (!db.GetQueryRecordset(sqlAusfall, ausfall) || !db.GetQueryRecordset(sqlMa, mitarbeiter))
        return false;   // reported by the database layer

    // ZeilenTyp 1 is a blank line, 2 an employee heading, 3 one absence and 4 the note that there
    // is none.
    auto zeilen = std::make_shared<Recordset>();
    zeilen->open({QStringLiteral("ZeilenTyp"), QStringLiteral("Spalte1"), QStringLiteral("Spalte2"),
                  QStringLiteral("Spalte3"), QStringLiteral("Spalte4")});
    const QString keine =
        nurUrlaub ? QStringLiteral("keine Urlaubstage eingetragen") : QStringLiteral("keine Ausfallzeiten vorhanden");
    QString letzte;
    try {
        for (mitarbeiter.moveFirst(); !mitarbeiter.eof(); mitarbeiter.moveNext()) {
            const QString name =
                Anzeigename(mitarbeiter.value(QStringLiteral("Nachname")), mitarbeiter.value(QStringLiteral("Vorname")));
            // Equal names arrive together because of the name sort, so they share one heading.
            // Because letzte starts empty, the first heading gets no blank line before it.
            if (name != letzte) {
                if (!letzte.isEmpty())
                    zeilen->appendRow({1, QString(), QString(), QString(), QString()});
                zeilen->appendRow({2, name, QString(), QString(), QString()});
                letzte = name;
            }
            // The filter narrows the single absence set to this employee in its date and time
            // order, so no query is needed per employee.
            ausfall.setFilter(Recordset::Eq(QStringLiteral("MitarbeiterID"), mitarbeiter.value(QStringLiteral("MitarbeiterID"))));
            if (ausfall.eof()) {
                zeilen->appendRow({4, keine, QString(), QString(), QString()});
                continue;
            }
            for (; !ausfall.eof(); ausfall.moveNext()) {
                const QVariant stunden = ausfall.value(QStringLiteral("Stunden"));
                const QVariant grund = ausfall.value(QStringLiteral("Grund"));
                const QString g = leer(grund) ? QString() : grund.toString();
                // An absence with positive hours is shown with times of day. Any other absence is
                // taken as whole days and must have Tage.
                if (!leer(stunden) && stunden.toDouble() > 0) {
                    const QString s = Zahl(stunden);
                    // The singular is used only for exactly 1: 1 gives "1 Stunde", 2.5 gives "2,5
                    // Stunden".
                    zeilen->appendRow({3,
                                       datum(ausfall.value(QStringLiteral("DatumVon"))) + QLatin1Char(' ')
                                           + zeit(ausfall.value(QStringLiteral("ZeitVon"))),
                                       datum(ausfall.value(QStringLiteral("DatumBis"))) + QLatin1Char(' ')
                                           + zeit(ausfall.value(QStringLiteral("ZeitBis"))),
                                       s + (stunden.toFloat() == 1.0f ? QStringLiteral(" Stunde") : QStringLiteral(" Stunden")),
                                       g});
                } else {
                    const QVariant tage = ausfall.value(QStringLiteral("Tage"));
                    if (leer(tage))
                        throw NullFehler{};
                    zeilen->appendRow({3, datum(ausfall.value(QStringLiteral("DatumVon"))),
                                       datum(ausfall.value(QStringLiteral("DatumBis"))),
                                       Zahl(tage) + (tage.toFloat() == 1.0f ? QStringLiteral(" Tag") : QStringLiteral(" Tage")),
                                       g});
                }
            }
        }
    } catch (const NullFehler &) {
        modAllgemein::ShowFehler(94, QStringLiteral("Unzulässige Verwendung von Null"));
        // The return comes before aus is assigned, so the caller keeps whatever result it held
        // before.
        return false;
    }
    // The row set is handed out positioned on its first line.
    zeilen->moveFirst();
    aus.Zeilen = zeilen;
    aus.Parameter = {{QStringLiteral("DatumVon"), von.toString(QStringLiteral("dd.MM.yyyy"))},
                     {QStringLiteral("DatumBis"), bis.toString(QStringLiteral("dd.MM.yyyy"))},
                     {QStringLiteral("Mitarbeiter"), auswahlText}};
    return true;
}

} // namespace AusfallListeAuswertung
