/*
 * Builds the rows of an employee overview: for each employee employed at a given moment, a name
 * and a status text. The status is "kommt" for an open attendance begun today, the action of an
 * open work booking of today together with its extra values, or else a matching absence of today.
 * Fuellen takes one connection level, loads the actions and the sorted employees once, filters the
 * employees by their employment period, and lets zeileFuer run up to three queries for each of
 * them before handing accepted rows to the callback. Static helpers turn setting strings into a
 * list mode or a flag, and compute a width in twips.
 */
#include "MitarbeiterUebersicht.h"

#include "Recordset.h"
#include "clsData.h"

#include <QLocale>
#include <climits>
#include <cmath>

namespace {

const QString kDatum = QStringLiteral("dd.MM.yyyy");
const QString kZeit = QStringLiteral("HH:mm");

// A number as the program reads it under German regional settings (a decimal
// point is accepted too); false when the text is no number.
bool alsZahl(const QString &text, double &zahl)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // German rules are tried first, so "1,5" reads as 1.5. The C locale is only asked when German
    // parsing fails.
    zahl = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    if (!ok)
        zahl = QLocale::c().toDouble(t, &ok);
    // Infinite or NaN results count as no number.
    return ok && std::isfinite(zahl);
}

QString datumText(const Field &f)
{
    const QDateTime d = clsData::GetDateValue(f);
    // An invalid or empty date gives an empty text rather than a formatted default.
    return d.isValid() ? d.toString(kDatum) : QString();
}

QString zeitText(const Field &f)
{
    const QDateTime d = clsData::GetDateValue(f);
    return d.isValid() ? d.toString(kZeit) : QString();
}

// Releases one connection level on every way out.
struct Verbindungsebene {
    clsData &db;
    // Disconnect runs on every return after a successful Connect, including the early returns on
    // failed queries.
    ~Verbindungsebene() { db.Disconnect(); }
};

} // namespace

MitarbeiterUebersicht::MitarbeiterUebersicht(clsData &db) : m_db(db) {}

int MitarbeiterUebersicht::ListenModus(const QString &settingValue)
{
    double zahl = 0;
    // An empty or non-numeric setting lists everybody.
    if (!alsZahl(settingValue, zahl))
        return ModusAlle;
    // Rounded as a whole number (halves to even); far out of range lists nobody.
    const double gerundet = std::nearbyint(zahl);
    // For example "2,5" rounds to 2 and "3,5" to 4.
    if (gerundet < double(INT_MIN) || gerundet > double(INT_MAX))
        return -1;
    return int(gerundet);
}

bool MitarbeiterUebersicht::NachLoginAnzeigen(const QString &settingValue)
{
    double zahl = 0;
    // Only the value one counts: "1", "1,0" and "1.0" are true, while "1,4" and text are false.
    return alsZahl(settingValue, zahl) && zahl == 1.0;
}

int MitarbeiterUebersicht::BreiteTwips(int terminalLinksTwips)
{
    // Values above 7000 are capped at 7000. Otherwise the width is 60 less and never negative:
    // 3000 gives 2940, 40 gives 0, and exactly 7000 gives 6940.
    if (terminalLinksTwips > 7000)
        return 7000;
    const int breite = terminalLinksTwips - 60;
    return breite > 0 ? breite : 0;
}

QString MitarbeiterUebersicht::AusfallText(const Recordset &ausfall, const QDateTime &jetzt)
{
    const QString grund = clsData::GetStringValue(ausfall.field(QStringLiteral("Grund")));
    const Field von = ausfall.field(QStringLiteral("DatumVon"));
    const Field bis = ausfall.field(QStringLiteral("DatumBis"));
    // Zero hours, which includes a missing or unreadable value defaulting to 0, mean a whole-day
    // absence shown by its dates.
    if (clsData::GetDoubleValue(ausfall.field(QStringLiteral("Stunden")), 0) == 0) {
        if (clsData::GetDateValue(von).date() == clsData::GetDateValue(bis).date())
            return QStringLiteral("Ausfall am ") + datumText(von) + QStringLiteral(" Grund: ") + grund;
        return QStringLiteral("Ausfall vom ") + datumText(von) + QStringLiteral(" bis ") + datumText(bis)
            + QStringLiteral(" Grund: ") + grund;
    }
    // Hours: only while the current time lies within them, compared as "HH:MM".
    const QString zeitVon = zeitText(ausfall.field(QStringLiteral("ZeitVon")));
    const QString zeitBis = zeitText(ausfall.field(QStringLiteral("ZeitBis")));
    const QString jetztZeit = jetzt.toString(kZeit);
    // A plain string comparison works here because both sides are zero-padded "HH:mm": 08:00 <=
    // 09:15 <= 12:00 includes the current time.
    if (zeitVon <= jetztZeit && zeitBis >= jetztZeit)
        return QStringLiteral("Ausfall am ") + datumText(von) + QStringLiteral(" von ") + zeitVon
            + QStringLiteral(" Uhr bis ") + zeitBis + QStringLiteral(" Uhr Grund: ") + grund;
    // Outside those hours the text is empty, so the caller keeps any text it already has.
    return QString();
}

bool MitarbeiterUebersicht::zeileFuer(const Recordset &mitarbeiter, int modus, const QDateTime &jetzt,
                                      const Recordset &taetigkeiten, UebersichtZeile &zeile, bool &aufnehmen)
{
    // Returning true with aufnehmen false means the employee is skipped, not that an error
    // occurred. Only a false return is a failure.
    aufnehmen = false;
    const QDate heute = jetzt.date();
    const int id = clsData::GetIntValue(mitarbeiter.field(QStringLiteral("MitarbeiterID")), 0);
    const QString idText = QString::number(id);

    QString text;
    bool eingestempelt = false;

    // Latest attendance that is not cancelled: open and begun today means "kommt".
    Recordset anw;
    // Cancelled rows (Status 9) are ignored. Sorting by Von and then LfdNr, both descending, picks
    // the latest attendance, with LfdNr breaking ties.
    if (!m_db.GetQueryRecordset(QStringLiteral("select top 1 Von, Bis from QD_Anwesenheiten where MitarbeiterID=")
                                    + idText + QStringLiteral(" and Status<>9 order by Von desc, LfdNr desc"),
                                anw))
        return false;
    // An open attendance from an earlier day does not count as clocked in.
    if (!anw.eof() && anw.isNull(QStringLiteral("Bis"))
        && clsData::GetDateValue(anw.field(QStringLiteral("Von"))).date() == heute) {
        text = QStringLiteral("kommt");
        eingestempelt = true;
    }

    // Any mode other than these two, including -1 from ListenModus, lists nobody, but only after
    // the attendance query has already run.
    if (modus == ModusAlle) {
        // every employed employee
    } else if (modus == ModusEingestempelt) {
        if (!eingestempelt)
            return true;
    } else {
        return true;
    }

    // Latest work booking of today that is not cancelled: open means its action.
    Recordset arb;
    // This query only looks at bookings dated today.
    if (!m_db.GetQueryRecordset(QStringLiteral("select top 1 * from QD_Arbeiten where MitarbeiterID=") + idText
                                    + QStringLiteral(" and Datum=") + m_db.GetSQLDatum(heute)
                                    + QStringLiteral(" and Status<>9 order by Von desc, LfdNr desc"),
                                arb))
        return false;
    if (!arb.eof() && arb.isNull(QStringLiteral("Bis"))
        && clsData::GetDateValue(arb.field(QStringLiteral("Von"))).date() == heute) {
        const QString aktion = clsData::GetStringValue(arb.field(QStringLiteral("Taetigkeit")));
        // The open action replaces "kommt".
        text = aktion;
        // The action's captions of its extra fields decide which values follow.
        for (int i = 0; i < taetigkeiten.recordCount(); ++i) {
            if (!Recordset::valuesEqual(taetigkeiten.valueAt(i, QStringLiteral("Bezeichnung")), aktion))
                continue;
            if (!taetigkeiten.valueAt(i, QStringLiteral("Zusatz1")).toString().isEmpty())
                text += QLatin1Char(' ') + clsData::GetStringValue(arb.field(QStringLiteral("Zusatz1")));
            if (!taetigkeiten.valueAt(i, QStringLiteral("Zusatz2")).toString().isEmpty())
                text += QStringLiteral(", ") + clsData::GetStringValue(arb.field(QStringLiteral("Zusatz2")));
            break;
        }
    }

    // Absence of today, only when nothing else is to be told; the last row that
    // gives a text counts.
    if (text.isEmpty()) {
        const QString tag = m_db.GetSQLDatum(heute);
        Recordset ausfall;
        // The query covers absences whose date range includes today, sorted by start date, so a
        // later-starting absence overrides an earlier one.
        if (!m_db.GetQueryRecordset(QStringLiteral("select * from AusfallzeitenQD where MitarbeiterID=") + idText
                                        + QStringLiteral(" and DatumVon<=") + tag + QStringLiteral(" and DatumBis>=")
                                        + tag + QStringLiteral(" order by DatumVon"),
                                    ausfall))
            return false;
        for (ausfall.moveFirst(); !ausfall.eof(); ausfall.moveNext()) {
            const QString t = AusfallText(ausfall, jetzt);
            if (!t.isEmpty())
                text = t;
        }
    }

    const QString nachname = clsData::GetStringValue(mitarbeiter.field(QStringLiteral("Nachname")));
    const QString vorname = clsData::GetStringValue(mitarbeiter.field(QStringLiteral("Vorname")));
    zeile.MitarbeiterID = id;
    // The key is "M" followed by the ID, for example "M42".
    zeile.Key = QStringLiteral("M") + idText;
    // Gives "Nachname, Vorname", or just the surname when there is no first name.
    zeile.Name = vorname.isEmpty() ? nachname : nachname + QStringLiteral(", ") + vorname;
    zeile.Taetigkeit = text;
    aufnehmen = true;
    return true;
}

bool MitarbeiterUebersicht::Fuellen(int modus, const QDateTime &jetzt,
                                    const std::function<void(const UebersichtZeile &)> &zeile)
{
    // The guard is only created after Connect succeeds, so a failed Connect never leads to a
    // Disconnect.
    if (!m_db.Connect())
        return false;
    Verbindungsebene ebene{m_db};

    Recordset taetigkeiten;
    // The actions are loaded once and passed to every zeileFuer call, instead of being queried for
    // each employee.
    if (!m_db.GetQueryRecordset(QStringLiteral("select Bezeichnung, Zusatz1, Zusatz2 from Taetigkeiten"), taetigkeiten))
        return false;

    Recordset ma;
    if (!m_db.GetQueryRecordset(QStringLiteral("select MitarbeiterID, Nachname, Vorname, Von, Bis from Mitarbeiter "
                                               "order by Nachname collate Deutsch, Vorname collate Deutsch"),
                                ma))
        return false;

    for (ma.moveFirst(); !ma.eof(); ma.moveNext()) {
        // Employed at this moment; a missing start or end excludes the employee.
        const Field von = ma.field(QStringLiteral("Von"));
        const Field bis = ma.field(QStringLiteral("Bis"));
        if (von.isNull() || bis.isNull())
            continue;
        // Employment counts inclusively, from Von through Bis.
        if (clsData::GetDateValue(von) > jetzt || clsData::GetDateValue(bis) < jetzt)
            continue;

        UebersichtZeile z;
        bool aufnehmen = false;
        // A failed query stops the whole fill, but rows already handed to the callback stay
        // delivered.
        if (!zeileFuer(ma, modus, jetzt, taetigkeiten, z, aufnehmen))
            return false;
        // With an empty callback the rows are still built, but each one is dropped.
        if (aufnehmen && zeile)
            zeile(z);
    }
    return true;
}
