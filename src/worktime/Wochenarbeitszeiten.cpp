/*
 * Loads, checks and saves week models: a row in Wochenarbeitszeiten plus one Waz_Taz row for each
 * weekday that has a day model. WazEintraege builds list entries and Pruefe checks the input, and
 * both stand outside the service. Laden fills a WazEingabe from both tables and can first take a
 * Datenstand snapshot. Speichern later compares that snapshot with what is stored. Inside one
 * transaction Speichern checks the snapshot and the chosen day models, writes the model row,
 * replaces all its weekday rows and reads the new snapshot before committing, so a model changed
 * or deleted between load and save is refused.
 */
#include "Wochenarbeitszeiten.h"

#include "Arbeitszeit.h"
#include "DomainUtil.h"
#include "clsData.h"
#include "modCheckValues.h"

using Arbeitszeit::Datum;

namespace modWochenarbeitszeiten {

// The list is cleared first, so a failed query returns false with an empty list. Without ShowAll
// the SQL keeps only models whose Von..Bis range contains Heute. ListView entries get key "W"+id,
// the id as text and the name as sub-item; other kinds get only the id and the name as text.
bool WazEintraege(clsData &db, ListKind Kind, bool ShowAll, const QDate &Heute, ListEntries &Eintraege)
{
    Eintraege.clear();
    QString sql = QStringLiteral("select * from Wochenarbeitszeiten");
    if (!ShowAll)
        sql += QStringLiteral(" where Von<=") + db.GetSQLDatum(Heute) + QStringLiteral(" and Bis>=")
            + db.GetSQLDatum(Heute);
    sql += QStringLiteral(" order by Bez collate Deutsch");
    Recordset rs;
    if (!db.GetQueryRecordset(sql, rs))
        return false;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const int id = DomainUtil::Int(rs.valueAt(r, QStringLiteral("WazID")));
        const QString bez = DomainUtil::Text(rs.valueAt(r, QStringLiteral("Bez")));
        ListEntry e;
        e.id = id;
        if (Kind == ListKind::ListView) {
            e.key = QStringLiteral("W") + QString::number(id);
            e.text = QString::number(id);
            e.subItems = {bez};
            const QDate von = Datum(rs.valueAt(r, QStringLiteral("Von")));
            const QDate bis = Datum(rs.valueAt(r, QStringLiteral("Bis")));
            // With ShowAll this colours models that are not valid today. Without it the query
            // already applied the same rule, so blue then marks only rows whose Von or Bis does
            // not convert to a date.
            if (!(von.isValid() && bis.isValid() && von <= Heute && Heute <= bis)) {
                e.foreColor = ListColors::Blue;
                e.subItemColors = {ListColors::Blue};
            }
        } else {
            e.text = bez;
        }
        Eintraege << e;
    }
    return true;
}

// Returns the message of the first failing check, so the order decides which error the user sees.
// The length is measured after trimming, and the 50 in the message must follow MaxBezeichnung. An
// empty GBis passes, and Speichern stores it as Arbeitszeit::OffenesEnde().
QString Pruefe(const WazEingabe &Eingabe)
{
    const QString bez = Eingabe.Bezeichnung.trimmed();
    if (bez.isEmpty())
        return QStringLiteral("Bitte geben Sie eine Bezeichnung ein.");
    if (bez.size() > MaxBezeichnung)
        return QStringLiteral("Die Bezeichnung darf höchstens 50 Zeichen lang sein.");
    if (!modCheckValues::TextToDatum(Eingabe.GVon).isValid())
        return QStringLiteral("Bitte geben Sie ein, ab wann diese Wochenarbeitszeit gültig ist.");
    if (!Eingabe.GBis.trimmed().isEmpty() && !modCheckValues::TextToDatum(Eingabe.GBis).isValid())
        return QStringLiteral("Bitte geben Sie ein gültiges Datum im Feld 'Gültig bis' ein.");
    return QString();
}

} // namespace modWochenarbeitszeiten

// Keeps a reference, so the clsData must outlive the service.
WochenarbeitszeitService::WochenarbeitszeitService(clsData &db) : m_db(db)
{
}

// The weekday rows are read only when the model row was found, so a missing model gives the stand
// that IstLeer reports. Ordering by Wochentag and TazID keeps two snapshots of the same data
// comparable.
Datenstand WochenarbeitszeitService::LeseStand(clsData &db, int WazID)
{
    Datenstand s = Datenstand::Lesen(db, QStringLiteral("select Bez, Von, Bis from Wochenarbeitszeiten where WazID=?"),
                                     {WazID});
    if (!s.IstLeer())
        s.Dazu(db, QStringLiteral("select Wochentag, TazID from Waz_Taz where WazID=? order by Wochentag, TazID"), {WazID});
    return s;
}

// The stand is read before the data, inside the same Connect/Disconnect pair; the inner Laden
// connects again. The name is set only on success.
bool WochenarbeitszeitService::Laden(int WazID, WazEingabe &Eingabe, Arbeitszeit::Stand &Stand)
{
    m_db.Connect();
    Stand.stand = LeseStand(m_db, WazID);
    const bool ok = Laden(WazID, Eingabe);
    m_db.Disconnect();
    Stand.name = ok ? Eingabe.Bezeichnung : QString();
    // A model that is not there keeps the stand that says so.
    if (!ok && !Stand.stand.Fehlt())
        Stand.stand = Datenstand();
    return ok;
}

// Eingabe is reset first, so on failure the caller gets an empty model. Both queries must succeed
// and the model row must exist, otherwise the result is false.
bool WochenarbeitszeitService::Laden(int WazID, WazEingabe &Eingabe)
{
    Eingabe = WazEingabe();
    m_db.Connect();
    Recordset rs, tage;
    const bool ok = m_db.GetQueryRecordset(QStringLiteral("select * from Wochenarbeitszeiten where WazID=?"), {WazID}, rs)
        && m_db.GetQueryRecordset(QStringLiteral("select * from Waz_Taz where WazID=?"), {WazID}, tage);
    m_db.Disconnect();
    if (!ok || rs.eof())
        return false;
    Eingabe.Bezeichnung = DomainUtil::Text(rs.value(QStringLiteral("Bez")));
    const QDate von = Datum(rs.value(QStringLiteral("Von")));
    const QDate bis = Datum(rs.value(QStringLiteral("Bis")));
    Eingabe.GVon = von.isValid() ? modCheckValues::DatumText(von) : QString();
    // Mirrors Speichern: the open-end date is shown as an empty 'Gültig bis'.
    Eingabe.GBis = bis.isValid() && bis != Arbeitszeit::OffenesEnde() ? modCheckValues::DatumText(bis) : QString();
    for (int r = 0; r < tage.recordCount(); ++r) {
        // The default -1 skips rows whose weekday is null or not a number, and the range check
        // skips indices outside 0..6. If one weekday has several rows, the last one read wins.
        const int wt = DomainUtil::Int(tage.valueAt(r, QStringLiteral("Wochentag")), -1);
        if (wt >= 0 && wt <= 6)
            Eingabe.TazID[wt] = DomainUtil::Int(tage.valueAt(r, QStringLiteral("TazID")));
    }
    return true;
}

bool WochenarbeitszeitService::AlleTaz(QHash<int, QString> &Namen)
{
    Namen.clear();
    Recordset rs;
    if (!m_db.GetQueryRecordset(QStringLiteral("select TazID, Bez from Tagesarbeitszeiten"), rs))
        return false;
    for (int r = 0; r < rs.recordCount(); ++r)
        Namen.insert(DomainUtil::Int(rs.valueAt(r, 0)), DomainUtil::Text(rs.valueAt(r, 1)));
    return true;
}

// Walks Monday to Sunday and skips weekdays with no day model or with Wahl Unbekannt. Each chosen
// model must still exist, and an Angeboten one must also still be offered for Von..Bis. The first
// finding other than Gleich is returned. Meldung is set only for Geloescht, so other findings come
// back without a message.
Datenstand::Befund WochenarbeitszeitService::pruefeTagesmodelle(const WazEingabe &Eingabe, const QDate &Von,
                                                                const QDate &Bis, QString &Meldung)
{
    // Bound as midnight date-times, which is how Speichern stores Von and Bis.
    const QDateTime von(Von, QTime(0, 0)), bis(Bis, QTime(0, 0));
    for (int wt = 0; wt < 7; ++wt) {
        const int taz = Eingabe.TazID[wt];
        if (taz <= 0 || Eingabe.TazWahl[wt] == WazEingabe::Wahl::Unbekannt)
            continue;
        const QString was = Datenstand::Bezeichnung(QStringLiteral("Die Tagesarbeitszeit"), Eingabe.TazBez[wt]);
        Datenstand::Befund b =
            Datenstand::Verweis(m_db, QStringLiteral("select TazID from Tagesarbeitszeiten where TazID=?"), {taz});
        if (b == Datenstand::Befund::Geloescht)
            Meldung = Datenstand::MeldungVerweisGeloescht(was);
        if (b != Datenstand::Befund::Gleich)
            return b;
        if (Eingabe.TazWahl[wt] != WazEingabe::Wahl::Angeboten)
            continue;
        // The weekday lists' rule: valid on the first day, beginning no later than the last.
        b = Datenstand::Verweis(m_db,
                                QStringLiteral("select TazID from Tagesarbeitszeiten where TazID=? and GVon<=? and "
                                               "GBis>=? and GVon<=?"),
                                {taz, bis, von, von});
        if (b == Datenstand::Befund::Geloescht)
            Meldung = Arbeitszeit::MeldungModellBeendet(was);
        if (b != Datenstand::Befund::Gleich)
            return b;
    }
    return Datenstand::Befund::Gleich;
}

WochenarbeitszeitService::Ergebnis WochenarbeitszeitService::Speichern(const WazEingabe &Eingabe, int &Key,
                                                                      QString &Meldung)
{
    // A default stand: the result written back into it is dropped.
    Arbeitszeit::Stand ohne;
    return Speichern(Eingabe, Key, Meldung, ohne);
}

WochenarbeitszeitService::Ergebnis WochenarbeitszeitService::Speichern(const WazEingabe &Eingabe, int &Key,
                                                                      QString &Meldung, Arbeitszeit::Stand &Stand)
{
    // Input errors return before any connection is made.
    Meldung = modWochenarbeitszeiten::Pruefe(Eingabe);
    if (!Meldung.isEmpty())
        return Ergebnis::Eingabefehler;
    const QDate von = modCheckValues::TextToDatum(Eingabe.GVon);
    QDate bis = modCheckValues::TextToDatum(Eingabe.GBis);
    if (!bis.isValid())
        bis = Arbeitszeit::OffenesEnde();
    const clsData::FieldValues values{
        {QStringLiteral("Bez"), Eingabe.Bezeichnung.trimmed()},
        {QStringLiteral("Von"), QDateTime(von, QTime(0, 0))},
        {QStringLiteral("Bis"), QDateTime(bis, QTime(0, 0))},
    };

    // Here Meldung stays empty and nothing is written.
    if (!m_db.Connect())
        return Ergebnis::Fehler;
    bool ok = false;
    // Key is worked on as a copy and is written back only after the commit, so a failed insert
    // leaves the caller's Key unchanged (0 for a new model).
    qint64 key = Key;
    Datenstand::Befund befund = Datenstand::Befund::Gleich;
    QString verweis;
    Datenstand neu;
    {
        clsData::Transaction tx(m_db);
        ok = tx.ok();
        // Only an existing model (Key not 0) is compared with the stand taken when it was loaded.
        if (ok && key != 0) {
            befund = Stand.stand.Pruefen(m_db);
            ok = befund == Datenstand::Befund::Gleich;
        }
        if (ok) {
            const Datenstand::Befund b = pruefeTagesmodelle(Eingabe, von, bis, verweis);
            ok = b == Datenstand::Befund::Gleich;
        }
        if (ok && key != 0) {
            ok = m_db.UpdateRows(QStringLiteral("Wochenarbeitszeiten"), values, QStringLiteral("WazID=?"), {key});
            // No row updated means the model vanished after the stand check, and this is reported
            // like a deletion.
            if (ok && m_db.RowsAffected() == 0) {
                befund = Datenstand::Befund::Geloescht;
                ok = false;
            }
        } else if (ok) {
            key = m_db.NextKey(QStringLiteral("Wochenarbeitszeiten"), QStringLiteral("WazID"));
            ok = key > 0;
            if (ok) {
                clsData::FieldValues row = values;
                row.prepend({QStringLiteral("WazID"), key});
                ok = m_db.InsertRow(QStringLiteral("Wochenarbeitszeiten"), row);
            }
        }
        if (ok)
            ok = m_db.Execute(QStringLiteral("delete * from Waz_Taz where WazID=") + QString::number(key));
        for (int wt = 0; ok && wt < 7; ++wt) {
            if (Eingabe.TazID[wt] > 0)
                ok = m_db.InsertRow(QStringLiteral("Waz_Taz"), {{QStringLiteral("WazID"), key},
                                                                {QStringLiteral("Wochentag"), wt},
                                                                {QStringLiteral("TazID"), Eingabe.TazID[wt]}});
        }
        if (ok) {
            // What the window shows from now on, read before anyone else can write.
            neu = LeseStand(m_db, static_cast<int>(key));
            // The snapshot is read inside the transaction, so it matches exactly what is
            // committed.
            ok = neu.Gefunden();
        }
        if (ok)
            ok = tx.commit();
    }
    m_db.Disconnect();
    if (ok) {
        Key = static_cast<int>(key);
        Stand.stand = neu;
        Stand.name = Eingabe.Bezeichnung.trimmed();
        return Ergebnis::Gespeichert;
    }
    // Checked before befund: a day model refused by pruefeTagesmodelle returns Veraltet with its
    // own message.
    if (!verweis.isEmpty()) {
        Meldung = verweis;
        return Ergebnis::Veraltet;
    }
    if (befund == Datenstand::Befund::Geaendert || befund == Datenstand::Befund::Geloescht) {
        // The one way of a model changed or gone since it was loaded: the refusal
        // when the window knows how it loaded it, else the common "no current record".
        if (!Stand.stand.Gefunden()) {
            DomainUtil::ShowKeinAktuellerDatensatz();
            return Ergebnis::Fehler;
        }
        Meldung = Datenstand::Meldung(befund, Datenstand::Bezeichnung(QStringLiteral("Die Wochenarbeitszeit"), Stand.name));
        return Ergebnis::Veraltet;
    }
    // Transaction, write or commit failures end here with an empty Meldung.
    return Ergebnis::Fehler;
}
