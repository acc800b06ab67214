/*
 * Loads one calendar week's roster for a team and writes it back after checking for stale data.
 * LadeWoche reads employees, week models, day models and their weekday links. It keeps the models
 * as catalogues in members and fills each employee row with the stored stand rows, the week model,
 * the seven day models and absence texts. pruefe and Expandiere rely on those members, and
 * schreibe relies on the rows' geladen stand, so a DienstplanWoche is saved through the service
 * that loaded it. schreibe runs in one transaction: optional row locks, the stand comparison, cell
 * or whole-row writes, and a reread of the new stand, which it copies into the loaded week after
 * the commit.
 */
#include "Dienstplan.h"

#include "Arbeitszeit.h"
#include "DomainUtil.h"
#include "clsAusfallgruende.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "modCheckValues.h"
#include "modDienstplan.h"

#include <QHash>
#include <algorithm>

namespace {

// Reads a stored value as a date through clsData's date parsing. An empty or unreadable value
// gives an invalid QDate, which every caller treats as no bound.
QDate datum(const QVariant &v)
{
    const QDateTime dt = clsData::GetDateValue(Field{true, QString(), v});
    return dt.isValid() ? dt.date() : QDate();
}

// The same for times of day: the stored value comes back as the time part of the parsed date-time.
QTime zeit(const QVariant &v)
{
    const QDateTime dt = clsData::GetDateValue(Field{true, QString(), v});
    return dt.isValid() ? dt.time() : QTime();
}

// Covers both a missing column (an invalid QVariant) and a database NULL.
bool istNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Sorts the model names case-insensitively, keeping equal names in catalogue order, and puts the
// Leer entry with id 0 first. An empty input yields just that entry, so the editor always offers a
// choice of no model.
QList<DienstplanModell> editorListe(QList<QPair<QString, int>> modelle)
{
    std::stable_sort(modelle.begin(), modelle.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    QList<DienstplanModell> l{{DienstplanService::Leer(), 0}};
    for (const auto &m : modelle)
        l.append({m.first, m.second});
    return l;
}

} // namespace

QString DienstplanTag::toolTip() const
{
    QString t = modCheckValues::DatumText(datum);
    if (!feiertag.isEmpty())
        t += QStringLiteral(" - ") + feiertag;
    return t;
}

DienstplanService::DienstplanService(clsData &db, clsFeiertage *feiertage, clsAusfallgruende *gruende)
    : m_db(db), m_feiertage(feiertage), m_gruende(gruende)
{
}

// Everything cached is reset before the first check, so a failed load leaves empty lists instead
// of the previous week's.
bool DienstplanService::LadeWoche(int KW, int Jahr, int TeamID, DienstplanWoche &Woche)
{
    Woche = DienstplanWoche();
    m_waz.clear();
    m_taz.clear();
    m_wazTaz.clear();
    m_wazListe = editorListe({});
    m_tazListe = editorListe({});
    Woche.kw = KW;
    Woche.jahr = Jahr;
    // An invalid week and year return false before any database access.
    if (!modDienstplan::GetKWDatum(KW, Jahr, Woche.montag, Woche.sonntag))
        return false;
    const QDate mo = Woche.montag, so = Woche.sonntag;
    for (int i = 0; i < 7; ++i) {
        Woche.tage[i].datum = mo.addDays(i);
        // Without a holiday service, each day's holiday text stays empty.
        if (m_feiertage)
            Woche.tage[i].feiertag = m_feiertage->IsFeiertag(mo.addDays(i));
    }

    m_db.Connect();
    Recordset ma, waz, taz, wazTaz, ausfall;
    const QString moSql = m_db.GetSQLDatum(mo), soSql = m_db.GetSQLDatum(so);
    // The catalogue reads are chained with &&, so the first failure skips the rest. ok is checked
    // only after the later queries and the Disconnect, so a failing read still closes the
    // connection.
    bool ok = m_db.GetQueryRecordset(QStringLiteral("select * from Mitarbeiter"), ma)
        && m_db.GetQueryRecordset(QStringLiteral("select * from Wochenarbeitszeiten"), waz)
        && m_db.GetQueryRecordset(QStringLiteral("select * from Tagesarbeitszeiten"), taz)
        && m_db.GetQueryRecordset(QStringLiteral("select * from Waz_Taz"), wazTaz);

    // Catalogues and the editor lists (models overlapping the week).
    QHash<int, QString> wazName, tazName;
    QList<QPair<QString, int>> wazOffen, tazOffen;
    for (int r = 0; r < waz.recordCount(); ++r) {
        Modell m{DomainUtil::Int(waz.valueAt(r, QStringLiteral("WazID"))),
                 DomainUtil::Text(waz.valueAt(r, QStringLiteral("Bez"))), datum(waz.valueAt(r, QStringLiteral("Von"))),
                 datum(waz.valueAt(r, QStringLiteral("Bis")))};
        m_waz << m;
        wazName.insert(m.id, m.bez);
        // Every model goes into the catalogue, but the editor is offered only models with both
        // bounds set whose validity overlaps the week. A model ending on the Monday or starting on
        // the Sunday still counts.
        if (m.von.isValid() && m.bis.isValid() && m.von <= so && m.bis >= mo)
            wazOffen.append({m.bez, m.id});
    }
    for (int r = 0; r < taz.recordCount(); ++r) {
        Modell m{DomainUtil::Int(taz.valueAt(r, QStringLiteral("TazID"))),
                 DomainUtil::Text(taz.valueAt(r, QStringLiteral("Bez"))), datum(taz.valueAt(r, QStringLiteral("GVon"))),
                 datum(taz.valueAt(r, QStringLiteral("GBis")))};
        m_taz << m;
        tazName.insert(m.id, m.bez);
        if (m.von.isValid() && m.bis.isValid() && m.von <= so && m.bis >= mo)
            tazOffen.append({m.bez, m.id});
    }
    // Each link is a pair of WazID and (weekday, TazID). The weekday indexes the same Monday-based
    // seven days as the grid, and Expandiere ignores any weekday outside 0 to 6.
    for (int r = 0; r < wazTaz.recordCount(); ++r)
        m_wazTaz.append({DomainUtil::Int(wazTaz.valueAt(r, QStringLiteral("WazID"))),
                         {DomainUtil::Int(wazTaz.valueAt(r, QStringLiteral("Wochentag")), -1),
                          DomainUtil::Int(wazTaz.valueAt(r, QStringLiteral("TazID")))}});
    m_wazListe = editorListe(wazOffen);
    m_tazListe = editorListe(tazOffen);

    // Employees employed during the week, of the team, by surname and first name.
    struct Ma {
        int id;
        QString nach, vor;
    };
    QList<Ma> liste;
    for (int r = 0; r < ma.recordCount(); ++r) {
        const QDate von = datum(ma.valueAt(r, QStringLiteral("Von")));
        const QDate bis = datum(ma.valueAt(r, QStringLiteral("Bis")));
        // An employee lacking either employment date, or employed only outside Monday to Sunday,
        // is left out.
        if (!von.isValid() || !bis.isValid() || von > so || bis < mo)
            continue;
        const QVariant team = ma.valueAt(r, QStringLiteral("TeamID"));
        // TeamID 0 means all teams. Otherwise an employee with no team is left out as well.
        if (TeamID != 0 && (istNull(team) || DomainUtil::Int(team) != TeamID))
            continue;
        liste.append({DomainUtil::Int(ma.valueAt(r, QStringLiteral("MitarbeiterID"))),
                      DomainUtil::Text(ma.valueAt(r, QStringLiteral("Nachname"))),
                      DomainUtil::Text(ma.valueAt(r, QStringLiteral("Vorname")))});
    }
    // Sorted by surname, then by first name, case-insensitively. The sort is stable, so equal
    // names keep the table's order.
    std::stable_sort(liste.begin(), liste.end(), [](const Ma &a, const Ma &b) {
        const int c = QString::compare(a.nach, b.nach, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a.vor, b.vor, Qt::CaseInsensitive) < 0;
    });

    // The week's roster rows as the stand query gives them: the grid shows exactly
    // what a save of a row compares.
    Recordset wochenZeilen;
    // The stand query with no id filter reads every employee's rows for the week. The absence
    // query takes absences that start by Sunday and end on or after Monday.
    ok = ok
        && m_db.GetQueryRecordset(standSql({}), standParameter(KW, Jahr, mo), wochenZeilen)
        && m_db.GetQueryRecordset(QStringLiteral("select * from AusfallzeitenQD where DatumVon<=%1 and DatumBis>=%2")
                                      .arg(soSql, moSql),
                                  ausfall);
    m_db.Disconnect();
    if (!ok)
        return false;

    // The week's rows per employee, in the stand query's order.
    QHash<int, QVector<QVector<QVariant>>> geladen;
    // Raw rows follow the stand query's columns: 0 is M_ID, 1 is Art (0 for the week model, 1 for
    // a day), 2 is the model id and 3 is the date.
    for (int r = 0; r < wochenZeilen.rawRowCount(); ++r) {
        const QVector<QVariant> &z = wochenZeilen.rawRow(r);
        geladen[DomainUtil::Int(z.value(0))].append(z);
    }
    QMultiHash<int, int> ausfallZeilen;
    for (int r = 0; r < ausfall.recordCount(); ++r)
        ausfallZeilen.insert(DomainUtil::Int(ausfall.valueAt(r, QStringLiteral("MitarbeiterID"))), r);

    for (const Ma &m : liste) {
        DienstplanZeile z;
        z.mitarbeiterID = m.id;
        // Kept exactly as read; Stand later rebuilds this employee's expected rows from it for the
        // save comparison.
        z.geladen = geladen.value(m.id);
        // The surname alone when the first name is empty, otherwise "Surname, First name".
        z.name = m.vor.isEmpty() ? m.nach : m.nach + QStringLiteral(", ") + m.vor;
        for (const QVector<QVariant> &r : std::as_const(z.geladen)) {
            const int id = DomainUtil::Int(r.value(2));
            // Within Art 0 the query orders by id, so if an employee has several week-model rows,
            // the highest id ends up shown.
            if (DomainUtil::Int(r.value(1)) == 0) {
                z.wazID = id;
                continue;
            }
            // A day row's offset from Monday picks its column; for example, a row dated Wednesday
            // gives 2. Rows whose offset falls outside 0 to 6 are skipped.
            const qint64 off = mo.daysTo(datum(r.value(3)));
            if (off < 0 || off > 6)
                continue;
            z.tazID[off] = id;
            z.tazBez[off] = tazName.value(id);
        }
        // A WazID of 0, or one missing from the catalogue, gives an empty name.
        z.wazBez = wazName.value(z.wazID);
        QList<int> az = ausfallZeilen.values(m.id);
        // The row indexes are sorted so that texts join in the absence query's order, whatever the
        // hash order is.
        std::sort(az.begin(), az.end());
        for (int r : az) {
            const QDate dVon = datum(ausfall.valueAt(r, QStringLiteral("DatumVon")));
            const QDate dBis = datum(ausfall.valueAt(r, QStringLiteral("DatumBis")));
            const QVariant zVon = ausfall.valueAt(r, QStringLiteral("ZeitVon"));
            const QVariant zBis = ausfall.valueAt(r, QStringLiteral("ZeitBis"));
            const QString grund = DomainUtil::Text(ausfall.valueAt(r, QStringLiteral("Grund")));
            // An absence with both times set is partial and is described by its start date and the
            // two times. Otherwise it is described as whole days from the start date to the end
            // date.
            const bool teil = !istNull(zVon) && !istNull(zBis);
            QString text;
            if (teil)
                text = QStringLiteral("Ausfall am ") + modCheckValues::DatumText(dVon) + QStringLiteral(" von ")
                    + zeit(zVon).toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr - ")
                    + zeit(zBis).toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr Grund: ") + grund;
            else
                text = QStringLiteral("Ausfall vom ") + modCheckValues::DatumText(dVon) + QStringLiteral(" bis ")
                    + modCheckValues::DatumText(dBis) + QStringLiteral(" Grund: ") + grund;
            // The colour value 255 is kept when there is no reasons service or the reason is not
            // found by name.
            int farbe = 255;
            if (m_gruende && m_gruende->GetAusfallgrundByName(grund, true))
                farbe = m_gruende->Farbe();
            // Marks each weekday inside the absence's date range; an unreadable bound marks no
            // day.
            for (int i = 0; i < 7; ++i) {
                const QDate tag = mo.addDays(i);
                if (!dVon.isValid() || !dBis.isValid() || tag < dVon || tag > dBis)
                    continue;
                DienstplanAusfall &a = z.ausfall[i];
                if (a.text.isEmpty()) {
                    a.text = text;
                    a.farbe = farbe;
                } else {
                    // A second absence on the same day appends its text and sets the colour back
                    // to 255, so a day with two absences shows the fallback colour.
                    a.text += QStringLiteral(", ") + text;
                    a.farbe = 255;
                }
                // Set by each absence applied to the day, so it reflects the last of them in the
                // sorted order.
                a.ganz = !teil;
            }
        }
        Woche.zeilen << z;
    }
    return true;
}

// Turns a week model into its seven day models, using the link table and day catalogue from the
// last LadeWoche. A day stays empty with id 0 when it has no link, when its weekday is outside 0
// to 6, or when its day model is not in the catalogue.
void DienstplanService::Expandiere(int WazID, std::array<QString, 7> &Bez, std::array<int, 7> &TazID) const
{
    Bez = {};
    TazID = {};
    for (const auto &wt : m_wazTaz) {
        if (wt.first != WazID)
            continue;
        const int tag = wt.second.first;
        if (tag < 0 || tag > 6)
            continue;
        for (const Modell &m : m_taz) {
            if (m.id == wt.second.second) {
                Bez[tag] = m.bez;
                TazID[tag] = m.id;
                break;
            }
        }
    }
}

// The union gives one row per week-model assignment (Art 0, date null) and one per day assignment
// in the range (Art 1). Ordering by M_ID, Art, Datum and ID gives a fixed row order, so two reads
// of unchanged data come back identical. The four placeholders take KW, Jahr, Monday and Sunday,
// in the order standParameter returns them.
QString DienstplanService::standSql(const QList<int> &MitarbeiterIDs)
{
    // Employee ids are numbers the program holds, never typed text.
    QString nur;
    if (!MitarbeiterIDs.isEmpty()) {
        QStringList ids;
        for (int id : MitarbeiterIDs)
            ids << QString::number(id);
        // For example, ids 3 and 7 add " and M_ID in (3,7)" to both halves of the union.
        nur = QStringLiteral(" and M_ID in (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return QStringLiteral("select M_ID, 0 as Art, WazID as ID, null as Datum from MitarbeiterWaz where KW=? and Jahr=?")
        + nur + QStringLiteral(" union all select M_ID, 1, TazID, Datum from MitarbeiterTaz where Datum>=? and Datum<=?")
        + nur + QStringLiteral(" order by 1, 2, 4, 3");
}

QVariantList DienstplanService::standParameter(int KW, int Jahr, const QDate &Montag)
{
    // Monday and Sunday are passed as midnight date-times, the same form the inserts in schreibe
    // and schreibeZellen use for Datum.
    return {KW, Jahr, QDateTime(Montag, QTime(0, 0)), QDateTime(Montag.addDays(6), QTime(0, 0))};
}

// The ids are sorted and made unique, and the loaded rows are joined in that ascending order,
// which matches the query's order by M_ID. An id that is not in the loaded week adds no expected
// rows.
Datenstand DienstplanService::Stand(const DienstplanWoche &Woche, const QList<int> &MitarbeiterIDs)
{
    QList<int> ids = MitarbeiterIDs;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QVector<QVector<QVariant>> zeilen;
    for (int id : std::as_const(ids)) {
        for (const DienstplanZeile &z : Woche.zeilen) {
            if (z.mitarbeiterID == id) {
                zeilen += z.geladen;
                break;
            }
        }
    }
    return Datenstand::Aus(standSql(ids), standParameter(Woche.kw, Woche.jahr, Woche.montag), zeilen);
}

Datenstand::Befund DienstplanService::pruefe(const DienstplanWoche &Geladen, const QList<DienstplanEintrag> &Eintraege,
                                             QString &Meldung)
{
    // The rows, all with one query; when one differs, each alone, to name them.
    QList<int> ids;
    // Only entries whose employee is in the loaded week take part in the row comparison, since
    // only they have a loaded stand.
    for (const DienstplanEintrag &e : Eintraege)
        for (const DienstplanZeile &z : Geladen.zeilen)
            if (z.mitarbeiterID == e.mitarbeiterID) {
                ids << z.mitarbeiterID;
                break;
            }
    if (!ids.isEmpty()) {
        // One query covers all the compared employees. If it reports an error, that result is
        // returned without a message.
        Datenstand::Befund b = Stand(Geladen, ids).Pruefen(m_db);
        if (b == Datenstand::Befund::Fehler)
            return b;
        if (b != Datenstand::Befund::Gleich) {
            QStringList namen;
            for (const DienstplanZeile &z : Geladen.zeilen) {
                if (!ids.contains(z.mitarbeiterID))
                    continue;
                b = Stand(Geladen, {z.mitarbeiterID}).Pruefen(m_db);
                if (b == Datenstand::Befund::Fehler)
                    return b;
                if (b != Datenstand::Befund::Gleich)
                    namen << QStringLiteral("„") + z.name + QStringLiteral("“");
            }
            // An emptied week is a changed week: the window shows it as stored now.
            QString was = QStringLiteral("Der Dienstplan der KW %1 / %2").arg(Geladen.kw).arg(Geladen.jahr);
            // When no single employee differs on their own, the message names only the week.
            if (!namen.isEmpty())
                was += QStringLiteral(" für ") + namen.join(QStringLiteral(", "));
            Meldung = Datenstand::Meldung(Datenstand::Befund::Geaendert, was);
            return Datenstand::Befund::Geaendert;
        }
    }

    // The models the rows name, as the catalogue held them at the load.
    QList<int> wazIDs, tazIDs;
    for (const DienstplanEintrag &e : Eintraege) {
        if (e.wazID > 0 && !wazIDs.contains(e.wazID))
            wazIDs << e.wazID;
        for (int id : e.tazID)
            if (id > 0 && !tazIDs.contains(id))
                tazIDs << id;
    }
    const QDateTime mo(Geladen.montag, QTime(0, 0)), so(Geladen.sonntag, QTime(0, 0));
    auto modell = [&](const QList<Modell> &katalog, const QList<int> &ids, const QString &art, const QString &tabelle,
                      const QString &schluessel, const QString &von, const QString &bis) {
        for (int id : ids) {
            const Modell *m = nullptr;
            for (const Modell &k : katalog)
                if (k.id == id) {
                    m = &k;
                    break;
                }
            if (!m)
                continue;   // missing already at the load: kept as it was
            const QString was = Datenstand::Bezeichnung(art, m->bez);
            const QString gibt = QStringLiteral("select %1 from %2 where %1=?").arg(schluessel, tabelle);
            // One look for a model as it was: there and, when the editor offered it
            // for the week then, still overlapping it; a second one only to say
            // which it no longer is.
            const bool angeboten =
                m->von.isValid() && m->bis.isValid() && m->von <= Geladen.sonntag && m->bis >= Geladen.montag;
            // For an offered model, the lookup also requires its validity to still overlap the
            // loaded week; the parameters are the id, Sunday and Monday.
            Datenstand::Befund b = angeboten
                ? Datenstand::Verweis(m_db, gibt + QStringLiteral(" and %1<=? and %2>=?").arg(von, bis), {id, so, mo})
                : Datenstand::Verweis(m_db, gibt, {id});
            // Missing with the overlap but found without it means the model still exists and was
            // ended elsewhere. This is refused with the ended-model text and reported as
            // Geloescht.
            if (b == Datenstand::Befund::Geloescht && angeboten) {
                b = Datenstand::Verweis(m_db, gibt, {id});
                if (b == Datenstand::Befund::Gleich) {
                    Meldung = Arbeitszeit::MeldungModellBeendet(was);
                    return Datenstand::Befund::Geloescht;
                }
            }
            // A model missing altogether gets the deleted-reference text. An error returns without
            // any text.
            if (b == Datenstand::Befund::Geloescht)
                Meldung = Datenstand::MeldungVerweisGeloescht(was);
            if (b != Datenstand::Befund::Gleich)
                return b;
        }
        return Datenstand::Befund::Gleich;
    };
    // Week models are checked before day models, and the first model that is not Gleich ends the
    // check.
    const Datenstand::Befund b = modell(m_waz, wazIDs, QStringLiteral("Die Wochenarbeitszeit"),
                                        QStringLiteral("Wochenarbeitszeiten"), QStringLiteral("WazID"),
                                        QStringLiteral("Von"), QStringLiteral("Bis"));
    if (b != Datenstand::Befund::Gleich)
        return b;
    return modell(m_taz, tazIDs, QStringLiteral("Die Tagesarbeitszeit"), QStringLiteral("Tagesarbeitszeiten"),
                  QStringLiteral("TazID"), QStringLiteral("GVon"), QStringLiteral("GBis"));
}

// Returns Veraltet only when the comparison found a change or a deletion. Any other failure,
// including a lock, write or commit error, returns Fehler. Meldung is set only by the comparison.
DienstplanService::Ergebnis DienstplanService::schreibe(int KW, int Jahr, const QDate &Montag,
                                                        const QList<DienstplanEintrag> &Eintraege,
                                                        DienstplanWoche *Geladen, QString &Meldung)
{
    Meldung.clear();
    if (!m_db.Connect())
        return Ergebnis::Fehler;
    Ergebnis ergebnis = Ergebnis::Fehler;
    // Rows written onto the shown week's days: their new stand, read before the commit.
    const bool gezeigteTage = Geladen && Geladen->montag == Montag;
    Recordset neu;
    bool ok = false;
    {
        // The inner block limits the transaction object's lifetime, so it ends before Disconnect.
        clsData::Transaction tx(m_db);
        ok = tx.ok();
        const QString moSql = m_db.GetSQLDatum(Montag), soSql = m_db.GetSQLDatum(Montag.addDays(6));
        // Only database kind 2 takes these SQL Server lock hints, and it takes them before the
        // comparison. The locked rows go into a scratch recordset that is never read.
        if (ok && m_db.DatenbankArt() == 2) {
            // Two workstations saving one week queue here instead of interleaving
            // their deletes and inserts.
            Recordset sperre;
            ok = m_db.GetQueryRecordset(
                     QStringLiteral("select M_ID from MitarbeiterWaz with (UPDLOCK, HOLDLOCK) where KW=%1 and Jahr=%2")
                         .arg(KW)
                         .arg(Jahr),
                     sperre)
                && m_db.GetQueryRecordset(
                     QStringLiteral("select M_ID from MitarbeiterTaz with (UPDLOCK, HOLDLOCK) where Datum>=%1 and "
                                    "Datum<=%2")
                         .arg(moSql, soSql),
                     sperre);
        }
        // Without a loaded week, as with SchreibeWoche, there is no comparison and every entry
        // replaces its rows whole.
        if (ok && Geladen) {
            const Datenstand::Befund b = pruefe(*Geladen, Eintraege, Meldung);
            if (b == Datenstand::Befund::Geaendert || b == Datenstand::Befund::Geloescht)
                ergebnis = Ergebnis::Veraltet;
            ok = b == Datenstand::Befund::Gleich;
        }
        // A row of the shown week, stored as loaded (just compared), needs only its
        // changed cells written; any other row is replaced whole.
        const bool geladeneWoche = Geladen && KW == Geladen->kw && Jahr == Geladen->jahr && Montag == Geladen->montag;
        for (const DienstplanEintrag &e : Eintraege) {
            if (!ok)
                break;
            const DienstplanZeile *z = nullptr;
            if (geladeneWoche) {
                for (const DienstplanZeile &g : Geladen->zeilen)
                    if (g.mitarbeiterID == e.mitarbeiterID) {
                        z = &g;
                        break;
                    }
            }
            // An entry whose employee is not in the loaded week, or any entry when writing to
            // another week, leaves z null and falls through to the whole-row replace.
            if (z) {
                ok = schreibeZellen(KW, Jahr, Montag, e, *z);
                continue;
            }
            // The whole-row replace deletes the employee's week-model row for KW and Jahr and
            // every day row from Monday to Sunday. It then inserts only ids above 0, so a 0 leaves
            // that cell empty.
            ok = m_db.Execute(QStringLiteral("delete * from MitarbeiterWaz where M_ID=%1 and KW=%2 and Jahr=%3")
                                  .arg(e.mitarbeiterID)
                                  .arg(KW)
                                  .arg(Jahr))
                && m_db.Execute(QStringLiteral("delete * from MitarbeiterTaz where M_ID=%1 and Datum>=%2 and Datum<=%3")
                                    .arg(e.mitarbeiterID)
                                    .arg(moSql, soSql));
            if (ok && e.wazID > 0)
                ok = m_db.InsertRow(QStringLiteral("MitarbeiterWaz"), {{QStringLiteral("M_ID"), e.mitarbeiterID},
                                                                      {QStringLiteral("WazID"), e.wazID},
                                                                      {QStringLiteral("KW"), KW},
                                                                      {QStringLiteral("Jahr"), Jahr}});
            for (int i = 0; ok && i < 7; ++i) {
                if (e.tazID[i] > 0)
                    ok = m_db.InsertRow(QStringLiteral("MitarbeiterTaz"),
                                        {{QStringLiteral("M_ID"), e.mitarbeiterID},
                                         {QStringLiteral("Datum"), QDateTime(Montag.addDays(i), QTime(0, 0))},
                                         {QStringLiteral("TazID"), e.tazID[i]}});
            }
        }
        // The reread uses the loaded week's parameters, so the refreshed rows are those that Stand
        // will rebuild for the next comparison.
        if (ok && gezeigteTage) {
            QList<int> ids;
            for (const DienstplanEintrag &e : Eintraege)
                ids << e.mitarbeiterID;
            ok = m_db.GetQueryRecordset(standSql(ids), standParameter(Geladen->kw, Geladen->jahr, Geladen->montag),
                                        neu);
        }
        if (ok)
            ok = tx.commit();
    }
    m_db.Disconnect();
    // On failure the loaded week is left untouched, so its stand still describes what was last
    // read.
    if (!ok)
        return ergebnis;
    if (gezeigteTage) {
        // What the window shows of these rows is stored now.
        const bool selbeWoche = KW == Geladen->kw && Jahr == Geladen->jahr;
        QHash<int, QVector<QVector<QVariant>>> geladen;
        for (int r = 0; r < neu.rawRowCount(); ++r)
            geladen[DomainUtil::Int(neu.rawRow(r).value(0))].append(neu.rawRow(r));
        for (const DienstplanEintrag &e : Eintraege) {
            for (DienstplanZeile &z : Geladen->zeilen) {
                if (z.mitarbeiterID != e.mitarbeiterID)
                    continue;
                // An employee who has no rows now gets an empty stand.
                z.geladen = geladen.value(e.mitarbeiterID);
                if (selbeWoche)
                    z.wazID = e.wazID;
                z.tazID = e.tazID;
                break;
            }
        }
    }
    return Ergebnis::Gespeichert;
}

// Writes only what differs from the loaded row: the week model if its id changed, and each day
// whose id changed. A new id of 0 deletes without inserting.
bool DienstplanService::schreibeZellen(int KW, int Jahr, const QDate &Montag, const DienstplanEintrag &Eintrag,
                                       const DienstplanZeile &Geladen)
{
    bool ok = true;
    if (Eintrag.wazID != Geladen.wazID) {
        ok = m_db.Execute(QStringLiteral("delete * from MitarbeiterWaz where M_ID=%1 and KW=%2 and Jahr=%3")
                              .arg(Eintrag.mitarbeiterID)
                              .arg(KW)
                              .arg(Jahr));
        if (ok && Eintrag.wazID > 0)
            ok = m_db.InsertRow(QStringLiteral("MitarbeiterWaz"), {{QStringLiteral("M_ID"), Eintrag.mitarbeiterID},
                                                                  {QStringLiteral("WazID"), Eintrag.wazID},
                                                                  {QStringLiteral("KW"), KW},
                                                                  {QStringLiteral("Jahr"), Jahr}});
    }
    for (int i = 0; ok && i < 7; ++i) {
        if (Eintrag.tazID[i] == Geladen.tazID[i])
            continue;
        // The day's share of the week's range: from its start to the next day's,
        // Sunday to its start, as the week reads its rows.
        const QString von = m_db.GetSQLDatum(Montag.addDays(i));
        // For example, i = 2 deletes rows dated on or after Wednesday and before Thursday, while i
        // = 6 deletes only rows dated exactly Sunday at midnight.
        ok = m_db.Execute(i < 6 ? QStringLiteral("delete * from MitarbeiterTaz where M_ID=%1 and Datum>=%2 and Datum<%3")
                                      .arg(Eintrag.mitarbeiterID)
                                      .arg(von, m_db.GetSQLDatum(Montag.addDays(i + 1)))
                                : QStringLiteral("delete * from MitarbeiterTaz where M_ID=%1 and Datum>=%2 and Datum<=%2")
                                      .arg(Eintrag.mitarbeiterID)
                                      .arg(von));
        if (ok && Eintrag.tazID[i] > 0)
            ok = m_db.InsertRow(QStringLiteral("MitarbeiterTaz"),
                                {{QStringLiteral("M_ID"), Eintrag.mitarbeiterID},
                                 {QStringLiteral("Datum"), QDateTime(Montag.addDays(i), QTime(0, 0))},
                                 {QStringLiteral("TazID"), Eintrag.tazID[i]}});
    }
    return ok;
}

// Writes without a loaded week: there is no stand comparison, no refresh, and each entry is
// replaced whole.
bool DienstplanService::SchreibeWoche(int KW, int Jahr, const QDate &Montag, const QList<DienstplanEintrag> &Eintraege)
{
    QString meldung;
    return schreibe(KW, Jahr, Montag, Eintraege, nullptr, meldung) == Ergebnis::Gespeichert;
}

bool DienstplanService::Speichern(int KW, int Jahr, const QDate &Montag, const QList<DienstplanEintrag> &Eintraege,
                                  clsDBUpdates *updates)
{
    // A week number or year below 1 is refused before anything is written.
    if (KW < 1 || Jahr < 1)
        return false;
    if (!SchreibeWoche(KW, Jahr, Montag, Eintraege))
        return false;
    // The update is signalled only after a successful write.
    if (updates)
        updates->SetNewUpdate(2);
    return true;
}

bool DienstplanService::Kopieren(int ZielKW, int ZielJahr, const QList<DienstplanEintrag> &Eintraege,
                                 clsDBUpdates *updates)
{
    if (ZielKW < 1 || ZielJahr < 1)
        return false;
    QDate mo, so;
    if (!modDienstplan::GetKWDatum(ZielKW, ZielJahr, mo, so))
        return false;
    if (!SchreibeWoche(ZielKW, ZielJahr, mo, Eintraege))
        return false;
    // Day plans cached for the target week reload, as after a save.
    if (updates)
        updates->SetNewUpdate(2);
    return true;
}

// Only entries whose week model or any day differs from the loaded row are written; an entry for
// an employee not in the loaded week counts as changed. When nothing changed, no transaction runs,
// and it still reports Gespeichert and signals the update.
DienstplanService::Ergebnis DienstplanService::Speichern(DienstplanWoche &Woche,
                                                         const QList<DienstplanEintrag> &Eintraege,
                                                         clsDBUpdates *updates, QString &Meldung)
{
    Meldung.clear();
    if (Woche.kw < 1 || Woche.jahr < 1)
        return Ergebnis::Fehler;
    // The rows the planner changed; the others stay as stored, whoever stored them.
    QList<DienstplanEintrag> geaendert;
    for (const DienstplanEintrag &e : Eintraege) {
        bool gleich = false;
        for (const DienstplanZeile &z : Woche.zeilen) {
            if (z.mitarbeiterID == e.mitarbeiterID) {
                gleich = z.wazID == e.wazID && z.tazID == e.tazID;
                break;
            }
        }
        if (!gleich)
            geaendert << e;
    }
    if (!geaendert.isEmpty()) {
        const Ergebnis r = schreibe(Woche.kw, Woche.jahr, Woche.montag, geaendert, &Woche, Meldung);
        if (r != Ergebnis::Gespeichert)
            return r;
    }
    if (updates)
        updates->SetNewUpdate(2);
    return Ergebnis::Gespeichert;
}

// Passes the shown week as Geladen, so its stand is compared even when copying to another week,
// and a stale source week refuses the copy. Only a target with the shown Monday is written cell by
// cell and refreshed; any other target is replaced whole.
DienstplanService::Ergebnis DienstplanService::Kopieren(DienstplanWoche &Woche, int ZielKW, int ZielJahr,
                                                        const QList<DienstplanEintrag> &Eintraege,
                                                        clsDBUpdates *updates, QString &Meldung)
{
    Meldung.clear();
    if (ZielKW < 1 || ZielJahr < 1)
        return Ergebnis::Fehler;
    QDate mo, so;
    // A target week that does not resolve to dates is refused before any database access.
    if (!modDienstplan::GetKWDatum(ZielKW, ZielJahr, mo, so))
        return Ergebnis::Fehler;
    const Ergebnis r = schreibe(ZielKW, ZielJahr, mo, Eintraege, &Woche, Meldung);
    if (r != Ergebnis::Gespeichert)
        return r;
    // Day plans cached for the target week reload, as after a save.
    if (updates)
        updates->SetNewUpdate(2);
    return Ergebnis::Gespeichert;
}
