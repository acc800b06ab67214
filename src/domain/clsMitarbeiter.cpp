/*
 * Keeps the employees of the scheduling application together with their team and program data. It
 * also holds their weekly hours, the rows of the Annehmer table and the day plans of a date range
 * in recordset caches. The employee and weekly-hours caches are dropped together when the change
 * stamp of UpdateBereich moves, and the Annehmer cache follows UpdateBereichAnnehmer. The day
 * plans are reused while that stamp holds and the cached range covers the request. List, capacity,
 * presence and shift queries filter these shared recordsets and clear the filter before returning.
 * Absence hours come from a clsAusfallzeiten. One current record is loaded by GetMitarbeiter and
 * written by SaveMitarbeiter across Mitarbeiter, MitarbeiterZeiten and MitarbeiterQD in one write
 * transaction.
 */
#include "clsMitarbeiter.h"

#include "DomainObjects.h"
#include "DomainUtil.h"
#include "Objects.h"
#include "clsAusfallzeiten.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <QTime>
#include <stdexcept>

using DomainUtil::Int;
using DomainUtil::Text;

namespace {

// Employees with their team (inner join) and their MitarbeiterQD row (left join).
const char *const kSqlMitarbeiter =
    "SELECT Mitarbeiter.*, Team.DelKZ AS TeamDelKZ, MitarbeiterQD.Kennwort, MitarbeiterQD.Rechte, "
    "MitarbeiterQD.Leistungsindex, MitarbeiterQD.Flexzeitkonto, Team.Bez AS TeamBez "
    "FROM (Mitarbeiter INNER JOIN Team ON Mitarbeiter.TeamID = Team.TeamID) "
    "LEFT JOIN MitarbeiterQD ON Mitarbeiter.MitarbeiterID = MitarbeiterQD.MitarbeiterID "
    "ORDER BY Mitarbeiter.Nachname collate Deutsch, Mitarbeiter.Vorname collate Deutsch";

// Weekly hours of all employees; loaded and dropped together with the employee rows, so both come
// from the same stamp.
const char *const kSqlZeiten = "SELECT * FROM MitarbeiterZeiten ORDER BY MitarbeiterID";

// Rows of the user lists; cached under their own stamp area, apart from the employees.
const char *const kSqlAnnehmer = "SELECT ANID, AnnehmerBez FROM Annehmer";

// Starting stamp of the employee cache. It is compared only once rows are cached, so the first use
// loads in any case.
const QDateTime kStampNichtGeladen(QDate(1800, 1, 1), QTime(0, 0));

// Midnight of a day, the form in which cached date columns are compared against a day.
QDateTime Mitternacht(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// A cached date value; invalid for NULL (compares as nothing).
QDateTime DatumWert(const QVariant &v)
{
    // Both an invalid and a NULL variant give an invalid QDateTime, which the two comparisons
    // below treat as never ordered.
    if (!v.isValid() || v.isNull())
        return {};
    return v.toDateTime();
}

// With a NULL bound the test fails. An employee whose Von or Bis is NULL therefore drops out of
// every date-filtered selection that uses it.
bool NichtNachher(const QDateTime &a, const QDateTime &b)   // a <= b, NULL never
{
    return a.isValid() && b.isValid() && a <= b;
}

// Same rule as NichtNachher, but strict: for two equal moments it gives false.
bool Vorher(const QDateTime &a, const QDateTime &b)         // a < b, NULL never
{
    return a.isValid() && b.isValid() && a < b;
}

// "HH:MM" of a time-of-day column; "" for NULL.
QString Uhrzeit(const QVariant &v)
{
    // The 24-hour, zero-padded form sorts as text in time order ("08:00" < "12:30"), which
    // CheckSchicht relies on.
    const QDateTime dt = DatumWert(v);
    return dt.isValid() ? dt.toString(QStringLiteral("HH:mm")) : QString();
}

QString DatumText(const QVariant &v)
{
    // Day text used in the password report; "" for NULL.
    const QDateTime dt = DatumWert(v);
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Item text of every employee list: surname, comma, blank, first name; a NULL
// name part reads as "".
QString EintragText(const Recordset &rs, int row)
{
    return Text(rs.valueAt(row, QStringLiteral("Nachname"))) + QStringLiteral(", ")
        + Text(rs.valueAt(row, QStringLiteral("Vorname")));
}

bool IstGleich(const QVariant &a, const QVariant &b)
{
    // Every column comparison of this file goes through the recordset's own value comparison, so
    // filters and look-ups follow one rule.
    return Recordset::valuesEqual(a, b);
}

} // namespace

// ---------------------------------------------------------------------------
// construction, clock, current record

clsMitarbeiter::clsMitarbeiter() : clsMitarbeiter(*ObjData, *ObjDBUpdates, nullptr) {}

// ausfallzeiten may be null. Ausfallzeiten() then falls back to the program-wide object at each
// call. Construction reads nothing from the database.
clsMitarbeiter::clsMitarbeiter(clsData &db, clsDBUpdates &updates, clsAusfallzeiten *ausfallzeiten)
    : m_db(db), m_updates(updates), m_ausfallzeiten(ausfallzeiten), m_stampMitarbeiter(kStampNichtGeladen)
{
}

void clsMitarbeiter::SetHeute(HeuteFunktion heute)
{
    // An empty function restores the system date, because Heute() tests it before calling.
    m_heute = std::move(heute);
}

QDate clsMitarbeiter::Heute() const
{
    return m_heute ? m_heute() : QDate::currentDate();
}

QString clsMitarbeiter::Fullname() const
{
    // Without a first name there is no comma: "Nachname" instead of "Nachname, Vorname".
    if (m_vorname.isEmpty())
        return m_nachname;
    return m_nachname + QStringLiteral(", ") + m_vorname;
}

Currency clsMitarbeiter::Stunden(int MyWochentag) const
{
    // Eight slots, 0 to 7, are accepted. GetMitarbeiter fills any of them found in
    // MitarbeiterZeiten; SaveMitarbeiter writes days 1 to 7.
    if (MyWochentag < 0 || MyWochentag > 7)
        throw std::out_of_range("Stunden: Index außerhalb des gültigen Bereichs");
    return m_stunden[MyWochentag];
}

void clsMitarbeiter::setStunden(int MyWochentag, Currency v)
{
    if (MyWochentag < 0 || MyWochentag > 7)
        throw std::out_of_range("Stunden: Index außerhalb des gültigen Bereichs");
    m_stunden[MyWochentag] = v;
}

// Defaults of a new employee: a wide employment span, rights "000", performance index 100 and zero
// hours. The end day is the same one KennwortZeilen reports as an open end.
void clsMitarbeiter::ResetRecord()
{
    m_mitarbeiterID = 0;
    m_teamID = 0;
    m_nachname = QStringLiteral("");
    m_vorname = QStringLiteral("");
    m_login = QStringLiteral("");
    m_von = QDateTime(QDate(1753, 1, 1), QTime(0, 0));
    m_bis = QDateTime(QDate(2200, 1, 1), QTime(0, 0));
    m_passwort = QStringLiteral("");
    m_rechteQD = QStringLiteral("000");
    m_leistungsindex = 100;
    m_flexzeitkonto = Currency();
    m_stunden.fill(Currency());
    // Serviceberater keeps its value: only a found row sets it.
}

// ---------------------------------------------------------------------------
// caches

bool clsMitarbeiter::LoadMitarbeiter()
{
    // The stamp is read on every call, even with a cache. When it moved, the weekly hours are
    // dropped with the employees, so the two never come from different loads.
    if (m_rsMitarbeiter && m_updates.GetLastUpdate(UpdateBereich) != m_stampMitarbeiter) {
        m_rsMitarbeiter.reset();
        m_rsZeiten.reset();
    }
    if (!m_rsMitarbeiter) {
        if (!m_db.Connect())
            return false;
        ++m_loadCountMitarbeiter;
        // The stamp is taken before the rows: a change stamped in between makes the
        // next check reload instead of being missed.
        const QDateTime stamp = m_updates.GetLastUpdate(UpdateBereich);
        Recordset rs;
        // When the query fails, the cache stays empty but the stamp is still recorded. Because an
        // empty cache is loaded regardless of the stamp, the next call tries again.
        if (m_db.GetQueryRecordset(QString::fromLatin1(kSqlMitarbeiter), rs))
            m_rsMitarbeiter = std::move(rs);
        Recordset rz;
        // Cleared before the read, so a failed read leaves no weekly hours rather than old ones;
        // GetMitarbeiter then fills none.
        m_rsZeiten.reset();
        if (m_db.GetQueryRecordset(QString::fromLatin1(kSqlZeiten), rz))
            m_rsZeiten = std::move(rz);
        m_stampMitarbeiter = stamp;
        m_db.Disconnect();
    }
    return m_rsMitarbeiter.has_value();
}

bool clsMitarbeiter::LoadAnnehmer()
{
    // Same scheme as LoadMitarbeiter, with the Annehmer area's stamp taken before the read.
    if (m_rsAnnehmer && m_updates.GetLastUpdate(UpdateBereichAnnehmer) != m_stampAnnehmer)
        m_rsAnnehmer.reset();
    if (!m_rsAnnehmer) {
        if (!m_db.Connect())
            return false;
        ++m_loadCountAnnehmer;
        const QDateTime stamp = m_updates.GetLastUpdate(UpdateBereichAnnehmer);
        Recordset rs;
        if (m_db.GetQueryRecordset(QString::fromLatin1(kSqlAnnehmer), rs))
            m_rsAnnehmer = std::move(rs);
        m_stampAnnehmer = stamp;
        m_db.Disconnect();
    }
    return m_rsAnnehmer.has_value();
}

bool clsMitarbeiter::GetRecordset_MitarbeiterTAZ(const QDate &DatumVon, const QDate &DatumBis)
{
    // A cached range that holds the request is reused. For example, cached Mon..Fri serves
    // Wed..Wed. A request for Thu..Sat reloads exactly Thu..Sat and narrows the cache to it. Day
    // plans follow the employee area's stamp.
    const QDateTime stamp = m_updates.GetLastUpdate(UpdateBereich);
    if (m_rsTaz && stamp == m_stampTaz && m_tazVon <= DatumVon && m_tazBis >= DatumBis)
        return true;
    // Dropped before connecting, so after a failed load FindTaz finds nothing instead of serving
    // another range.
    m_rsTaz.reset();
    if (!m_db.Connect())
        return false;
    ++m_loadCountTaz;
    const QString sql = QStringLiteral(
        "SELECT MitarbeiterTaz.*, Tagesarbeitszeiten.Stunden, Tagesarbeitszeiten.Bez, "
        "Tagesarbeitszeiten.AVon, Tagesarbeitszeiten.ABis, Tagesarbeitszeiten.P1Von, Tagesarbeitszeiten.P1Bis, "
        "Tagesarbeitszeiten.P2Von, Tagesarbeitszeiten.P2Bis, Tagesarbeitszeiten.P3Von, Tagesarbeitszeiten.P3Bis "
        "FROM MitarbeiterTaz INNER JOIN Tagesarbeitszeiten ON MitarbeiterTaz.TazID = Tagesarbeitszeiten.TazID "
        "WHERE MitarbeiterTaz.Datum >= %1 AND MitarbeiterTaz.Datum <= %2 ORDER BY MitarbeiterTaz.Datum")
                            .arg(m_db.GetSQLDatum(DatumVon), m_db.GetSQLDatum(DatumBis));
    Recordset rs;
    const bool ok = m_db.GetQueryRecordset(sql, rs);
    m_db.Disconnect();
    if (!ok)
        return false;
    // Range and stamp are recorded only after a successful read; otherwise the next call loads
    // again.
    m_rsTaz = std::move(rs);
    m_tazVon = DatumVon;
    m_tazBis = DatumBis;
    m_stampTaz = stamp;
    return true;
}

bool clsMitarbeiter::FindTaz(int MitarbeiterID, const QDate &Datum)
{
    if (!m_rsTaz)
        return false;
    const QDateTime tag = Mitternacht(Datum);
    // The filter matches M_ID and a Datum exactly at midnight of the day. It stays set: callers
    // read the match through value() and must clear it, since the day plans are shared.
    m_rsTaz->setFilter([MitarbeiterID, tag](const RowView &row) {
        return IstGleich(row.value(QStringLiteral("M_ID")), MitarbeiterID)
            && DatumWert(row.value(QStringLiteral("Datum"))) == tag;
    });
    return m_rsTaz->recordCount() > 0;
}

clsAusfallzeiten *clsMitarbeiter::Ausfallzeiten() const
{
    // Resolved at each call, so a program-wide object set after construction is still used.
    return m_ausfallzeiten ? m_ausfallzeiten : ObjAusfallzeiten;
}

Currency clsMitarbeiter::Ausfallstunden(int MitarbeiterID, const QDate &Datum, QString &Grund)
{
    // Grund is cleared first, so that without an absence object the result is 0 hours with an
    // empty reason.
    Grund = QStringLiteral("");
    clsAusfallzeiten *az = Ausfallzeiten();
    if (!az)
        return Currency();
    return az->Getausfallstunden(MitarbeiterID, Datum, Grund);
}

QVariant clsMitarbeiter::MitarbeiterSpalte(int MitarbeiterID, const QString &Spalte, bool *ok)
{
    // A fresh query outside the cache. Spalte is placed into the SQL text and only the ID is
    // bound, so it must be a column name chosen by the code. A missing row gives an invalid
    // QVariant with *ok true.
    Recordset rs;
    const bool done = m_db.GetQueryRecordset(
        QStringLiteral("SELECT %1 FROM Mitarbeiter WHERE MitarbeiterID = ?").arg(Spalte),
        QVariantList{MitarbeiterID}, rs);
    if (ok)
        *ok = done;
    if (!done || rs.recordCount() == 0)
        return {};
    rs.moveFirst();
    return rs.value(Spalte);
}

// ---------------------------------------------------------------------------
// lists for selection controls

bool clsMitarbeiter::GetMitarbeiterListeByTeam(ListKind Kind, int TeamID, const QDate &Datum,
                                               bool ShowAllMitarbeiter, ListEntries &Entries)
{
    Entries.clear();
    // Combo boxes, tree nodes and list views only; a list box stays untouched.
    if (Kind != ListKind::ComboBox && Kind != ListKind::TreeNodes && Kind != ListKind::ListView)
        return false;
    if (!LoadMitarbeiter())
        return false;
    Recordset &rs = *m_rsMitarbeiter;
    // An empty cache is a success with no entries.
    if (rs.rawRowCount() == 0)
        return true;

    const QDateTime tag = Mitternacht(Datum);
    // TeamID 1 or more selects that team; otherwise, employees of teams whose TeamDelKZ is 0.
    // Unless ShowAllMitarbeiter is set, the employment must cover the day, both ends included.
    const auto auswahl = [TeamID, tag, ShowAllMitarbeiter](const RowView &row) {
        if (TeamID >= 1) {
            if (!IstGleich(row.value(QStringLiteral("TeamID")), TeamID))
                return false;
        } else if (!IstGleich(row.value(QStringLiteral("TeamDelKZ")), 0)) {
            return false;
        }
        if (!ShowAllMitarbeiter) {
            return NichtNachher(DatumWert(row.value(QStringLiteral("Von"))), tag)
                && NichtNachher(tag, DatumWert(row.value(QStringLiteral("Bis"))));
        }
        return true;
    };

    if (Kind == ListKind::ListView) {
        // A day list needs the day plans of Datum; without them it stays empty.
        if (!GetRecordset_MitarbeiterTAZ(Datum, Datum))
            return true;
    }

    rs.setFilter(auswahl);
    // Today at midnight, the reference for greying tree nodes below.
    const QDateTime heute = Mitternacht(Heute());
    // Walk by index: the day-plan and absence look-ups below leave this filter alone.
    for (int i = 0; i < rs.recordCount(); ++i) {
        const int id = Int(rs.valueAt(i, QStringLiteral("MitarbeiterID")));
        ListEntry e;
        e.text = EintragText(rs, i);
        e.id = id;
        switch (Kind) {
        case ListKind::ComboBox:
        case ListKind::ListBox:
        case ListKind::None:
            break;
        case ListKind::TreeNodes: {
            e.key = QStringLiteral("M") + QString::number(id);
            e.image = QStringLiteral("imgPerson");
            const QDateTime von = DatumWert(rs.valueAt(i, QStringLiteral("Von")));
            const QDateTime bis = DatumWert(rs.valueAt(i, QStringLiteral("Bis")));
            // A node is greyed when the employment starts after today or ended before today. An
            // employment whose Bis is today itself is not greyed, since both tests are strict.
            if (Vorher(heute, von) || Vorher(bis, heute))
                e.foreColor = FarbeAusgeschieden;
            break;
        }
        case ListKind::ListView: {
            e.key = QStringLiteral("M") + QString::number(id);
            // Both look-ups reuse the day plans loaded above for the same day and clear only the
            // day-plan filter, so the employee filter and index i stay valid.
            const QString plan = GetTagesplanText(id, Datum);
            QString grund;
            Currency ausfall;
            const Currency anwesend = GetStundenAnwesend(id, Datum, grund, ausfall);
            e.subItems = QStringList{anwesend.format(), plan};
            const QVariant sbFlag = rs.valueAt(i, QStringLiteral("Serviceberater"));
            // -1 stands for no colour. An absence overrides the service-adviser colour, so an
            // adviser with absence hours shows FarbeAbwesend.
            int farbe = -1;
            if (!sbFlag.isNull() && IstGleich(sbFlag, 1))
                farbe = FarbeServiceberater;
            if (ausfall != Currency()) {
                farbe = FarbeAbwesend;
                if (!grund.isEmpty())
                    e.subItems[1] = grund + QStringLiteral(" / ") + plan;
            }
            if (farbe != -1) {
                e.foreColor = farbe;
                e.subItemColors = QList<int>{farbe, farbe};
            }
            break;
        }
        }
        Entries.append(e);
    }
    rs.clearFilter();
    return true;
}

bool clsMitarbeiter::GetMitarbeiterByDateRange(ListKind Kind, int TeamID, const QDate &DatumVon,
                                               const QDate &DatumBis, ListEntries &Entries)
{
    Entries.clear();
    if (!LoadMitarbeiter())
        return false;
    // The employee cache is loaded before the kind is checked, so any other kind still triggers a
    // load and then returns false.
    if (Kind != ListKind::ComboBox)
        return false;
    Recordset &rs = *m_rsMitarbeiter;
    if (rs.rawRowCount() == 0)
        return true;

    const QDateTime dv = Mitternacht(DatumVon);
    const QDateTime db = Mitternacht(DatumBis);
    // An employee is listed when the employment covers DatumVon, or covers DatumBis. Example: Von
    // after DatumVon and Bis equal to DatumBis is listed for a team, but not for all teams, where
    // the end test is strict.
    rs.setFilter([TeamID, dv, db](const RowView &row) {
        const QDateTime von = DatumWert(row.value(QStringLiteral("Von")));
        const QDateTime bis = DatumWert(row.value(QStringLiteral("Bis")));
        const bool amAnfang = NichtNachher(von, dv) && NichtNachher(dv, bis);
        if (TeamID >= 1) {
            return IstGleich(row.value(QStringLiteral("TeamID")), TeamID)
                && (amAnfang || (NichtNachher(von, db) && NichtNachher(db, bis)));
        }
        // Strict at the end of the range, inclusive at its start.
        return IstGleich(row.value(QStringLiteral("TeamDelKZ")), 0)
            && (amAnfang || (Vorher(von, db) && Vorher(db, bis)));
    });
    for (int i = 0; i < rs.recordCount(); ++i) {
        ListEntry e;
        e.text = EintragText(rs, i);
        e.id = Int(rs.valueAt(i, QStringLiteral("MitarbeiterID")));
        Entries.append(e);
    }
    rs.clearFilter();
    return true;
}

bool clsMitarbeiter::GetSBListe(ListKind Kind, const QDateTime &Datum1, const QDateTime &Datum2,
                                ListEntries &Entries)
{
    Entries.clear();
    if (Kind != ListKind::ComboBox)
        return false;
    if (!LoadMitarbeiter())
        return false;
    Recordset &rs = *m_rsMitarbeiter;
    // Service advisers by their flag column, compared as "1". Both moments keep their time of day,
    // so an employee whose Von is midnight of Datum1's day passes at 10:00 of that day.
    rs.setFilter(Recordset::Eq(QStringLiteral("Serviceberater"), QStringLiteral("1")));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QDateTime von = DatumWert(rs.valueAt(i, QStringLiteral("Von")));
        const QDateTime bis = DatumWert(rs.valueAt(i, QStringLiteral("Bis")));
        // The employment must cover both moments, bounds included; an invalid moment or a NULL
        // bound excludes the row.
        if (NichtNachher(von, Datum1) && NichtNachher(Datum1, bis) && NichtNachher(von, Datum2)
            && NichtNachher(Datum2, bis)) {
            ListEntry e;
            e.text = EintragText(rs, i);
            e.id = Int(rs.valueAt(i, QStringLiteral("MitarbeiterID")));
            Entries.append(e);
        }
    }
    rs.clearFilter();
    return true;
}

bool clsMitarbeiter::GetBenutzerListe(ListKind Kind, ListEntries &Entries)
{
    Entries.clear();
    if (Kind != ListKind::ComboBox && Kind != ListKind::ListBox)
        return false;
    if (!LoadAnnehmer())
        return false;
    const Recordset &rs = *m_rsAnnehmer;
    // No filter is set on this cache, so all rows are walked. The id keeps ANID as the stored
    // value, not converted to an int.
    for (int i = 0; i < rs.rawRowCount(); ++i) {
        ListEntry e;
        e.text = Text(rs.valueAt(i, QStringLiteral("AnnehmerBez")));
        e.id = rs.valueAt(i, QStringLiteral("ANID"));
        Entries.append(e);
    }
    return true;
}

// ---------------------------------------------------------------------------
// day plans, capacity, presence

QString clsMitarbeiter::GetTagesplanText(int MitarbeiterID, const QDate &Datum)
{
    // The caller must have loaded day plans covering Datum; otherwise the text is "". Example
    // result: "Bez  (08:00 - 16:30)".
    QString text;
    if (FindTaz(MitarbeiterID, Datum)) {
        const Recordset &taz = *m_rsTaz;
        text = Text(taz.value(QStringLiteral("Bez"))) + QStringLiteral("  (") + Uhrzeit(taz.value(QStringLiteral("AVon")))
            + QStringLiteral(" - ") + Uhrzeit(taz.value(QStringLiteral("ABis"))) + QStringLiteral(")");
    }
    if (m_rsTaz)
        m_rsTaz->clearFilter();
    return text;
}

std::optional<Currency> clsMitarbeiter::GetKapagesamt(int TeamID, const QDate &Datum, int MitarbeiterID,
                                                      bool IgnoreAusfall, bool IgnoreServiceBeraterKennzeichen)
{
    // A cache that cannot be loaded yields 0 hours, not nullopt; nullopt is kept for a failed Typ
    // query.
    Currency gesamt;
    if (!LoadMitarbeiter())
        return gesamt;
    if (!GetRecordset_MitarbeiterTAZ(Datum, Datum))
        return gesamt;

    Recordset &rs = *m_rsMitarbeiter;
    const QDateTime tag = Mitternacht(Datum);
    // MitarbeiterID, when not 0, takes precedence over TeamID. With both 0, all employees of teams
    // whose TeamDelKZ is 0 count.
    rs.setFilter([TeamID, MitarbeiterID, tag](const RowView &row) {
        if (MitarbeiterID != 0) {
            if (!IstGleich(row.value(QStringLiteral("MitarbeiterID")), MitarbeiterID))
                return false;
        } else if (TeamID != 0) {
            if (!IstGleich(row.value(QStringLiteral("TeamID")), TeamID))
                return false;
        } else if (!IstGleich(row.value(QStringLiteral("TeamDelKZ")), 0)) {
            return false;
        }
        // Both bounds strict against midnight of the day.
        return Vorher(DatumWert(row.value(QStringLiteral("Von"))), tag)
            && Vorher(tag, DatumWert(row.value(QStringLiteral("Bis"))));
    });

    for (int i = 0; i < rs.recordCount(); ++i) {
        const int id = Int(rs.valueAt(i, QStringLiteral("MitarbeiterID")));
        Currency stunden;
        // A NULL Stunden in the day plan counts as no plan, so 0 hours before absence.
        const bool plan = FindTaz(id, Datum) && !m_rsTaz->isNull(QStringLiteral("Stunden"));
        const Currency planStunden = plan ? Currency::fromVariant(m_rsTaz->value(QStringLiteral("Stunden")))
                                          : Currency();
        // Cleared before the next query; m_rsTaz is set here because the day plans loaded above.
        m_rsTaz->clearFilter();
        bool ok = false;
        // The type is read from the table for each employee, not from the cache.
        const QVariant typ = MitarbeiterSpalte(id, QStringLiteral("Typ"), &ok);
        if (!ok) {
            // The query has shown the common error message.
            rs.clearFilter();
            return std::nullopt;
        }
        if (plan) {
            // An employee of type TypServiceberater contributes no planned hours unless
            // IgnoreServiceBeraterKennzeichen is set.
            const bool istServiceberater = IstGleich(typ, TypServiceberater);
            stunden = (!IgnoreServiceBeraterKennzeichen && istServiceberater) ? Currency() : planStunden;
        }
        if (!IgnoreAusfall) {
            QString grund;
            Currency ausfall = Ausfallstunden(id, Datum, grund);
            // Absence is capped by the planned hours: plan 8 with a whole-day absence (24) gives
            // 0, plan 8 with absence 3 gives 5.
            if (ausfall > stunden)
                ausfall = stunden;
            stunden -= ausfall;
        }
        // Keeps the total from shrinking when a day plan holds negative hours.
        if (stunden < Currency())
            stunden = Currency();
        gesamt += stunden;
    }
    rs.clearFilter();
    return gesamt;
}

Currency clsMitarbeiter::GetStundenAnwesend(int MitarbeiterID, const QDate &Datum, QString &AusfallGrund,
                                            Currency &AusfallStunden)
{
    // When day plans cannot be loaded, 0 is returned and AusfallGrund and AusfallStunden are left
    // as the caller passed them.
    if (!GetRecordset_MitarbeiterTAZ(Datum, Datum))
        return Currency();
    Currency geplant;
    if (FindTaz(MitarbeiterID, Datum) && !m_rsTaz->isNull(QStringLiteral("Stunden")))
        geplant = Currency::fromVariant(m_rsTaz->value(QStringLiteral("Stunden")));
    m_rsTaz->clearFilter();

    QString grund;
    Currency ausfall = Ausfallstunden(MitarbeiterID, Datum, grund);
    // Capped like in GetKapagesamt: plan 6 with absence 8 reports 6 absence hours and 0 presence.
    if (ausfall > geplant)
        ausfall = geplant;

    // The scheduling application's own service-adviser flag, not the type.
    bool ok = false;
    // ok is not consulted. The result depends only on whether the returned value compares equal to
    // 1.
    const QVariant sbFlag = MitarbeiterSpalte(MitarbeiterID, QStringLiteral("Serviceberater"), &ok);

    AusfallGrund = grund;
    AusfallStunden = ausfall;
    // A service adviser shows 0 hours present, yet the absence reason and hours are still handed
    // back.
    if (IstGleich(sbFlag, 1))
        return Currency();
    return geplant - ausfall;
}

int clsMitarbeiter::CheckSchicht(const QDateTime &DatumUhrzeit, int MitarbeiterID)
{
    const QDate tag = DatumUhrzeit.date();
    // Only hours and minutes are compared, so seconds are ignored. Each interval includes its
    // start and excludes its end.
    const QString moment = DatumUhrzeit.toString(QStringLiteral("HH:mm"));
    if (!GetRecordset_MitarbeiterTAZ(tag, tag))
        return SchichtKeinPlan;
    if (!FindTaz(MitarbeiterID, tag)) {
        m_rsTaz->clearFilter();
        return SchichtKeinPlan;
    }
    const Recordset &taz = *m_rsTaz;
    const auto enthalten = [&taz, &moment](const char *von, const char *bis) {
        const QString v = QString::fromLatin1(von);
        const QString b = QString::fromLatin1(bis);
        if (taz.isNull(v) || taz.isNull(b))
            return false;
        // Example: AVon 08:00, ABis 16:00, P1 12:00-12:30. 12:00 gives SchichtPause, 12:30 gives
        // SchichtArbeitszeit, 16:00 gives SchichtAusserhalb. A span whose end is earlier than its
        // start contains no moment.
        return Uhrzeit(taz.value(v)) <= moment && Uhrzeit(taz.value(b)) > moment;
    };
    int ergebnis = SchichtAusserhalb;
    if (enthalten("AVon", "ABis")) {
        ergebnis = SchichtArbeitszeit;
        // A break counts only inside the working time.
        if (enthalten("P1Von", "P1Bis") || enthalten("P2Von", "P2Bis") || enthalten("P3Von", "P3Bis"))
            ergebnis = SchichtPause;
    }
    m_rsTaz->clearFilter();
    return ergebnis;
}

int clsMitarbeiter::GetTeamIDByLogin(const QString &Loginname)
{
    // -1 covers no cache, an empty cache and an unknown login. With several matches, the first in
    // name order decides.
    if (!LoadMitarbeiter())
        return -1;
    Recordset &rs = *m_rsMitarbeiter;
    if (rs.rawRowCount() == 0)
        return -1;
    int ergebnis = -1;
    // The name is compared as a value, never as filter syntax.
    rs.setFilter(Recordset::Eq(QStringLiteral("Login"), Loginname));
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        const QVariant team = rs.value(QStringLiteral("TeamID"));
        // A matching row without a team shows error 94 and returns -1 after clearing the filter.
        if (team.isNull() || !team.isValid()) {
            rs.clearFilter();
            modAllgemein::SetErr(94, QStringLiteral("Unzulässige Verwendung von Null"));
            modAllgemein::ShowFehler(0, QString());
            return -1;
        }
        ergebnis = Int(team, -1);
    }
    rs.clearFilter();
    return ergebnis;
}

// ---------------------------------------------------------------------------
// record maintenance

bool clsMitarbeiter::GetMitarbeiter(int MitarbeiterID)
{
    // Reset first, so an unknown ID leaves the defaults. Serviceberater keeps its previous value,
    // as ResetRecord notes.
    ResetRecord();
    if (!LoadMitarbeiter())
        return false;
    Recordset &rs = *m_rsMitarbeiter;
    if (rs.rawRowCount() == 0)
        return false;

    bool gefunden = false;
    rs.setFilter(Recordset::Eq(QStringLiteral("MitarbeiterID"), MitarbeiterID));
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        m_mitarbeiterID = Int(rs.value(QStringLiteral("MitarbeiterID")));
        m_teamID = Int(rs.value(QStringLiteral("TeamID")));
        m_vorname = Text(rs.value(QStringLiteral("Vorname")));
        m_nachname = Text(rs.value(QStringLiteral("Nachname")));
        m_login = Text(rs.value(QStringLiteral("Login")));
        const QDateTime von = DatumWert(rs.value(QStringLiteral("Von")));
        // A NULL Von or Bis keeps the default bound from ResetRecord.
        if (von.isValid())
            m_von = von;
        const QDateTime bis = DatumWert(rs.value(QStringLiteral("Bis")));
        if (bis.isValid())
            m_bis = bis;
        const QVariant typ = rs.value(QStringLiteral("Typ"));
        // The service-adviser text holds the Typ number as text, "0" for NULL; SaveMitarbeiter
        // parses it back.
        m_serviceberater = (typ.isNull() || !typ.isValid()) ? QStringLiteral("0") : QString::number(Int(typ));
        m_passwort = Text(rs.value(QStringLiteral("Kennwort")));
        m_rechteQD = Text(rs.value(QStringLiteral("Rechte")));
        m_leistungsindex = Int(rs.value(QStringLiteral("Leistungsindex")), 100);
        // A NULL balance keeps the current value, which is the reset value here.
        m_flexzeitkonto = Currency::fromVariant(rs.value(QStringLiteral("Flexzeitkonto")), m_flexzeitkonto);
        gefunden = true;
    }
    rs.clearFilter();

    // Weekly hours are filled whether or not the employee row was found. Days outside 0..7 are
    // skipped, and days without a row stay 0.
    if (m_rsZeiten && m_rsZeiten->rawRowCount() > 0) {
        Recordset &rz = *m_rsZeiten;
        rz.setFilter(Recordset::Eq(QStringLiteral("MitarbeiterID"), MitarbeiterID));
        for (int i = 0; i < rz.recordCount(); ++i) {
            const int tag = Int(rz.valueAt(i, QStringLiteral("Wochentag")), -1);
            if (tag >= 0 && tag <= 7)
                m_stunden[tag] = Currency::fromVariant(rz.valueAt(i, QStringLiteral("Stunden")));
        }
        rz.clearFilter();
    }
    return gefunden;
}

void clsMitarbeiter::Neuladen()
{
    // Only the employee rows and weekly hours are dropped; Annehmer and day-plan caches stay.
    m_rsMitarbeiter.reset();
    m_rsZeiten.reset();
}

bool clsMitarbeiter::SaveMitarbeiter(const Vorpruefung &Pruefung)
{
    // Column Typ takes a whole number only.
    bool typOk = false;
    // " 2 " trims to 2. An empty or non-numeric text fails with error 13 before any connection is
    // made.
    const int typ = m_serviceberater.trimmed().toInt(&typOk);
    if (!typOk) {
        modAllgemein::SetErr(13, QStringLiteral("Typen unverträglich"));
        modAllgemein::ShowFehler(0, QString());
        return false;
    }

    if (!m_db.Connect())
        return false;

    // Each failure path leaves the transaction scope without a commit and closes the connection.
    const auto fehlschlag = [this]() {
        m_db.Disconnect();
        return false;
    };

    int id = m_mitarbeiterID;
    {
        clsData::Transaction tx(m_db);
        if (!tx.ok())
            return fehlschlag();
        // The caller's check runs inside the transaction before any write; false stops the save
        // with nothing written by this method.
        if (Pruefung && !Pruefung(m_db))
            return fehlschlag();

        const clsData::FieldValues werte{
            {QStringLiteral("TeamID"), m_teamID},
            {QStringLiteral("Nachname"), DomainUtil::Bind(m_nachname)},
            {QStringLiteral("Vorname"), DomainUtil::Bind(m_vorname)},
            {QStringLiteral("Login"), clsData::SetStringValue(m_login)},
            {QStringLiteral("Von"), m_von},
            {QStringLiteral("Bis"), m_bis},
            {QStringLiteral("Typ"), typ},
        };

        if (id != 0) {
            if (!m_db.UpdateRows(QStringLiteral("Mitarbeiter"), werte, QStringLiteral("MitarbeiterID = ?"),
                                 QVariantList{id}))
                return fehlschlag();
            // Zero affected rows means the employee row is gone; the common message is shown and
            // the save stops.
            if (m_db.RowsAffected() == 0) {
                DomainUtil::ShowKeinAktuellerDatensatz();
                return fehlschlag();
            }
            // The weekly hours are replaced as a whole: all rows deleted here, days 1 to 7
            // inserted below.
            if (!m_db.Execute(QStringLiteral("DELETE FROM MitarbeiterZeiten WHERE MitarbeiterID = ?"),
                              QVariantList{id}))
                return fehlschlag();
        } else {
            const qint64 neu = m_db.NextKey(QStringLiteral("Mitarbeiter"), QStringLiteral("MitarbeiterID"));
            // A key below 1 means no new key could be taken.
            if (neu < 1)
                return fehlschlag();
            id = static_cast<int>(neu);
            clsData::FieldValues neueWerte{{QStringLiteral("MitarbeiterID"), id}};
            neueWerte += werte;
            if (!m_db.InsertRow(QStringLiteral("Mitarbeiter"), neueWerte))
                return fehlschlag();
        }

        // Slot 0 is not written, so a value there does not survive a save.
        for (int tag = 1; tag <= 7; ++tag) {
            if (!m_db.InsertRow(QStringLiteral("MitarbeiterZeiten"),
                                {{QStringLiteral("MitarbeiterID"), id},
                                 {QStringLiteral("Wochentag"), tag},
                                 {QStringLiteral("Stunden"), m_stunden[tag].toVariant()}}))
                return fehlschlag();
        }

        // The program row may be missing because the cache query joins it with a left join. It is
        // inserted when missing and updated otherwise.
        Recordset qd;
        if (!m_db.GetQueryRecordset(QStringLiteral("SELECT MitarbeiterID FROM MitarbeiterQD WHERE MitarbeiterID = ?"),
                                    QVariantList{id}, qd))
            return fehlschlag();
        const clsData::FieldValues qdWerte{
            {QStringLiteral("Kennwort"), clsData::SetStringValue(m_passwort)},
            {QStringLiteral("Rechte"), DomainUtil::Bind(m_rechteQD)},
            {QStringLiteral("Leistungsindex"), m_leistungsindex},
        };
        if (qd.recordCount() == 0) {
            // A new program record starts with a flex-time balance of 0, never Null.
            clsData::FieldValues neueWerte{{QStringLiteral("MitarbeiterID"), id}};
            neueWerte += qdWerte;
            // The balance is written only on insert; an update leaves the stored flex-time balance
            // unchanged.
            neueWerte += {{QStringLiteral("Flexzeitkonto"), 0}};
            if (!m_db.InsertRow(QStringLiteral("MitarbeiterQD"), neueWerte))
                return fehlschlag();
        } else if (!m_db.UpdateRows(QStringLiteral("MitarbeiterQD"), qdWerte, QStringLiteral("MitarbeiterID = ?"),
                                    QVariantList{id})) {
            return fehlschlag();
        }

        if (!tx.commit())
            return fehlschlag();
    }

    m_mitarbeiterID = id;
    // The area is stamped only after the commit. The cache is not dropped here; a moved stamp
    // makes the next LoadMitarbeiter reload.
    m_updates.SetNewUpdate(UpdateBereich);
    m_db.Disconnect();
    return true;
}

QString clsMitarbeiter::CheckDoublePasswort(int CurrentMitarbeiterID, const QString &Passwort)
{
    // A cache that cannot be loaded gives "", the same as no duplicate.
    if (!LoadMitarbeiter())
        return QString();
    Recordset &rs = *m_rsMitarbeiter;
    rs.clearFilter();
    return KennwortZeilen(rs, CurrentMitarbeiterID, Passwort);
}

std::optional<QString> clsMitarbeiter::CheckDoublePasswortGespeichert(clsData &db, int CurrentMitarbeiterID,
                                                                      const QString &Passwort)
{
    Recordset rs;
    // Reads the stored rows through the given connection rather than the cache. nullopt tells a
    // failed query apart from an empty result.
    if (!db.GetQueryRecordset(QString::fromLatin1(kSqlMitarbeiter), rs))
        return std::nullopt;
    return KennwortZeilen(rs, CurrentMitarbeiterID, Passwort);
}

// One line per other employee whose stored password equals Passwort, ignoring case, and whose
// employment has not ended before today. An empty stored password never matches, and a NULL Bis
// counts as still employed.
QString clsMitarbeiter::KennwortZeilen(const Recordset &rs, int CurrentMitarbeiterID, const QString &Passwort) const
{
    const QDateTime heute = Mitternacht(Heute());
    const QDateTime offenesEnde(QDate(2200, 1, 1), QTime(0, 0));
    QString ergebnis;
    for (int i = 0; i < rs.recordCount(); ++i) {
        if (IstGleich(rs.valueAt(i, QStringLiteral("MitarbeiterID")), CurrentMitarbeiterID))
            continue;
        const QString kennwort = Text(rs.valueAt(i, QStringLiteral("Kennwort")));
        if (kennwort.isEmpty() || QString::compare(kennwort, Passwort, Qt::CaseInsensitive) != 0)
            continue;
        // Employed today or later: the employment has not ended before today.
        const QDateTime bis = DatumWert(rs.valueAt(i, QStringLiteral("Bis")));
        if (bis.isValid() && bis < heute)
            continue;

        QString zeile = Text(rs.valueAt(i, QStringLiteral("Nachname")));
        const QString vorname = Text(rs.valueAt(i, QStringLiteral("Vorname")));
        if (!vorname.isEmpty())
            zeile += QStringLiteral(", ") + vorname;
        zeile += QStringLiteral(" Team: ") + Text(rs.valueAt(i, QStringLiteral("TeamBez")));
        const QString von = DatumText(rs.valueAt(i, QStringLiteral("Von")));
        // A Bis on the default end day reads as an open employment. Example line: "Nachname,
        // Vorname Team: TeamBez - Im Unternehmen seit dd.MM.yyyy".
        if (bis.isValid() && bis.toString(QStringLiteral("dd.MM.yyyy")) != offenesEnde.toString(QStringLiteral("dd.MM.yyyy")))
            zeile += QStringLiteral(" - Im Unternehmen beschäftigt vom ") + von + QStringLiteral(" bis zum ")
                + bis.toString(QStringLiteral("dd.MM.yyyy"));
        else
            zeile += QStringLiteral(" - Im Unternehmen seit ") + von;

        // Lines are separated by CR LF, with none before the first.
        if (!ergebnis.isEmpty())
            ergebnis += QStringLiteral("\r\n");
        ergebnis += zeile;
    }
    return ergebnis;
}

bool clsMitarbeiter::CheckDelTeam(int TeamID)
{
    if (!LoadMitarbeiter())
        return false;
    Recordset &rs = *m_rsMitarbeiter;
    const QDateTime heute = Mitternacht(Heute());
    // The team is free when none of its employees has a Bis after today at midnight. Bis equal to
    // today or NULL does not keep the team in use.
    rs.setFilter([TeamID, heute](const RowView &row) {
        return IstGleich(row.value(QStringLiteral("TeamID")), TeamID)
            && Vorher(heute, DatumWert(row.value(QStringLiteral("Bis"))));
    });
    const bool frei = rs.recordCount() == 0;
    rs.clearFilter();
    return frei;
}

bool clsMitarbeiter::GetServiceberater(ListKind Kind, const QDateTime &DatumVon, const QDateTime &DatumBis,
                                       ListEntries &Entries)
{
    Q_UNUSED(DatumVon);
    Entries.clear();
    if (Kind != ListKind::ComboBox)
        return false;
    if (!m_db.Connect())
        return false;
    // The employment must reach over DatumBis; DatumVon is not consulted.
    const QString sql = QStringLiteral("SELECT * FROM Mitarbeiter WHERE Serviceberater = '1' AND Bis > %1 AND Von < %1")
                            .arg(m_db.GetSQLDatum(DatumBis));
    Recordset rs;
    const bool ok = m_db.GetQueryRecordset(sql, rs);
    m_db.Disconnect();
    if (!ok)
        return false;
    for (int i = 0; i < rs.recordCount(); ++i) {
        ListEntry e;
        e.text = EintragText(rs, i);
        e.id = Int(rs.valueAt(i, QStringLiteral("MitarbeiterID")));
        Entries.append(e);
    }
    return true;
}
