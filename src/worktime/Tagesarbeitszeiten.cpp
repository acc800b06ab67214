/*
 * Checks, loads, lists and saves day models. Pruefe turns the panel's texts into stored values,
 * including net hours. TazEintraege builds list entries, filtered in SQL or, for a date range, row
 * by row. The service's Laden fills panel texts and can take the row's stand first. Speichern
 * compares that stand with the stored row inside the write transaction before writing, and reads
 * the new stand before committing.
 */
#include "Tagesarbeitszeiten.h"

#include "Arbeitszeit.h"
#include "DomainUtil.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "modCheckValues.h"

using Arbeitszeit::Datum;

namespace modTagesarbeitszeiten {

// Only a text the converter reads as a time with no date part passes; blank text, a date, or a
// date with a time fails, and Zeit is left untouched then.
bool LiesZeit(const QString &Text, QTime &Zeit)
{
    QDate d;
    QTime t;
    if (Text.trimmed().isEmpty() || !modCheckValues::KonvertiereDatumZeit(Text, &d, &t))
        return false;
    if (d.isValid() || !t.isValid())
        return false;
    Zeit = t;
    return true;
}

// For example, 08:30 to 12:15 gives 735 - 510 = 225; Bis before Von gives a negative count.
int Minuten(const QTime &Von, const QTime &Bis)
{
    return (Bis.hour() * 60 + Bis.minute()) - (Von.hour() * 60 + Von.minute());
}

// The work span is checked before the pauses and the validity dates last, so the message names the
// first field in that order that fails.
QString Pruefe(const TazEingabe &Eingabe, TazWerte &Werte)
{
    const QString bez = Eingabe.Bezeichnung.trimmed();
    if (bez.isEmpty())
        return QStringLiteral("Bitte geben Sie eine Bezeichnung ein.");
    if (bez.size() > MaxBezeichnung)
        return QStringLiteral("Die Bezeichnung darf höchstens 50 Zeichen lang sein.");
    QTime von, bis;
    if (!LiesZeit(Eingabe.AVon, von))
        return QStringLiteral("Bitte geben Sie eine gültige Zeit im Feld 'Arbeitsbegin' ein.");
    if (!LiesZeit(Eingabe.ABis, bis))
        return QStringLiteral("Bitte geben Sie eine gültige Zeit im Feld 'Arbeitsende' ein.");
    // Equal start and end pass and give zero net hours.
    if (von > bis)
        return QStringLiteral("Der Arbeitsbegin sollte von dem Arbeitsende liegen.");

    int pausenMinuten = 0;
    QTime pVon[3], pBis[3];
    for (int i = 0; i < 3; ++i) {
        // Text that is no time is refused, never dropped. A pause without a start is
        // ignored (an end typed beside it must still be a time); a pause with a start
        // needs its end.
        QTime pv, pb;
        const bool ohneAnfang = Eingabe.PVon[i].trimmed().isEmpty();
        const bool ohneEnde = Eingabe.PBis[i].trimmed().isEmpty();
        // A blank end is valid only when the start is blank too. Start "12:00" with a blank end
        // fails. A blank start with end "abc" fails because the end is still parsed. Both blank
        // skips the pause.
        const bool anfangGueltig = ohneAnfang || LiesZeit(Eingabe.PVon[i], pv);
        const bool endeGueltig = ohneEnde ? ohneAnfang : LiesZeit(Eingabe.PBis[i], pb);
        if (!anfangGueltig || !endeGueltig)
            return QStringLiteral("Sie haben Pausenzeiten eingegeben, die ungültige Zeiten enthalten.");
        if (ohneAnfang)
            continue;
        // Each pause is checked against its own bounds and the work span only, and a zero-length
        // pause passes.
        if (pv > pb)
            return QStringLiteral("Der Pausenanfang darf nicht hinter dem Pausenende liegen.");
        if (pv < von || pb > bis)
            return QStringLiteral("Die Pausenzeiten dürfen nicht außerhalb der Arbeitszeiten liegen.");
        pausenMinuten += Minuten(pv, pb);
        pVon[i] = pv;
        pBis[i] = pb;
    }
    const QDate gVon = modCheckValues::TextToDatum(Eingabe.GVon);
    if (!gVon.isValid())
        return QStringLiteral("Bitte geben Sie ein, ab wann diese Tagesarbeitszeit gültig ist.");
    // A blank "Gültig bis" means open-ended; Laden shows that date as blank again, so the round
    // trip keeps it open.
    QDate gBis = Arbeitszeit::OffenesEnde();
    if (!Eingabe.GBis.trimmed().isEmpty()) {
        gBis = modCheckValues::TextToDatum(Eingabe.GBis);
        if (!gBis.isValid())
            return QStringLiteral("Bitte geben Sie ein gültiges Datum im Feld 'Gültig bis' ein.");
    }

    // The net time is clamped at zero when the summed pauses exceed the span.
    int netto = Minuten(von, bis) - pausenMinuten;
    if (netto < 0)
        netto = 0;
    Werte.Bez = bez;
    Werte.AVon = von;
    Werte.ABis = bis;
    for (int i = 0; i < 3; ++i) {
        // 00:00:00 is the mark of "no pause time" and is stored Null.
        Werte.PVon[i] = pVon[i].isValid() && pVon[i] != QTime(0, 0) ? pVon[i] : QTime();
        Werte.PBis[i] = pBis[i].isValid() && pBis[i] != QTime(0, 0) ? pBis[i] : QTime();
    }
    Werte.GVon = gVon;
    Werte.GBis = gBis;
    // Ten-thousandths of an hour from whole minutes, rounded: minutes * 10000 / 60.
    Werte.Stunden = Currency::fromRaw((static_cast<qint64>(netto) * 10000 + 30) / 60);
    return QString();
}

// Only the time part of a stored date-time value is kept, as "HH:mm"; a value that is not a valid
// date-time gives an empty text.
QString hhmm(const QVariant &v)
{
    const QDateTime dt = clsData::GetDateValue(Field{true, QString(), v});
    if (!dt.isValid())
        return QString();
    return dt.time().toString(QStringLiteral("HH:mm"));
}

bool TazEintraege(clsData &db, ListKind Kind, bool ShowAll, const QString &DatumVon, const QString &DatumBis,
                  const QDate &Heute, ListEntries &Eintraege)
{
    Eintraege.clear();
    QString sql = QStringLiteral("select * from Tagesarbeitszeiten");
    // Without ShowAll only rows whose validity contains Heute are fetched; the date range below is
    // then ignored.
    if (!ShowAll)
        sql += QStringLiteral(" where GVon<=") + db.GetSQLDatum(Heute) + QStringLiteral(" and GBis>=")
            + db.GetSQLDatum(Heute);
    sql += QStringLiteral(" order by Bez collate Deutsch");
    Recordset rs;
    if (!db.GetQueryRecordset(sql, rs))
        return false;
    const bool bereich = ShowAll && modCheckValues::IsDatumGueltig(DatumVon) && modCheckValues::IsDatumGueltig(DatumBis);
    const QDate von = bereich ? modCheckValues::TextToDatum(DatumVon) : QDate();
    const QDate bis = bereich ? modCheckValues::TextToDatum(DatumBis) : QDate();
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QDate gVon = Datum(rs.valueAt(r, QStringLiteral("GVon")));
        const QDate gBis = Datum(rs.valueAt(r, QStringLiteral("GBis")));
        if (bereich) {
            // In range mode a row lacking either validity date is dropped.
            if (!gVon.isValid() || !gBis.isValid())
                continue;
            // For the range 01.03–31.03, a model valid from 15.02 with an open end passes, while
            // one from 10.03 fails because it begins after the range's first day.
            if (!(gVon <= bis && gBis >= von && gVon <= von))
                continue;
        }
        const int id = DomainUtil::Int(rs.valueAt(r, QStringLiteral("TazID")));
        ListEntry e;
        e.id = id;
        // List-view entries get key "T" plus the id and the name, start and end as sub-items; any
        // other kind gets the name alone.
        if (Kind == ListKind::ListView) {
            e.key = QStringLiteral("T") + QString::number(id);
            e.text = QString::number(id);
            e.subItems = {DomainUtil::Text(rs.valueAt(r, QStringLiteral("Bez"))),
                          hhmm(rs.valueAt(r, QStringLiteral("AVon"))), hhmm(rs.valueAt(r, QStringLiteral("ABis")))};
            // A model not valid on Heute, or lacking a date, is drawn blue across the row.
            const bool gueltig = gVon.isValid() && gBis.isValid() && gVon <= Heute && Heute <= gBis;
            if (!gueltig) {
                e.foreColor = ListColors::Blue;
                e.subItemColors = {ListColors::Blue, ListColors::Blue, ListColors::Blue};
            }
        } else {
            e.text = DomainUtil::Text(rs.valueAt(r, QStringLiteral("Bez")));
        }
        Eintraege << e;
    }
    return true;
}

} // namespace modTagesarbeitszeiten

using modTagesarbeitszeiten::hhmm;

TagesarbeitszeitService::TagesarbeitszeitService(clsData &db, clsDBUpdates *updates) : m_db(db), m_updates(updates)
{
}

Datenstand TagesarbeitszeitService::LeseStand(clsData &db, int TazID)
{
    return Datenstand::Lesen(db,
                             QStringLiteral("select Bez, AVon, ABis, P1Von, P1Bis, P2Von, P2Bis, P3Von, P3Bis, GVon, GBis, "
                                            "Stunden, FlexzeitKontoStundenIgnorieren from Tagesarbeitszeiten where TazID=?"),
                             {TazID});
}

bool TagesarbeitszeitService::Laden(int TazID, TazEingabe &Eingabe, Arbeitszeit::Stand &Stand)
{
    m_db.Connect();
    // The stand is read before the values, so a change between the two reads leaves an old stand
    // that the next save finds stale.
    Stand.stand = LeseStand(m_db, TazID);
    const bool ok = Laden(TazID, Eingabe);
    m_db.Disconnect();
    Stand.name = ok ? Eingabe.Bezeichnung : QString();
    // A model that is not there keeps the stand that says so.
    if (!ok && !Stand.stand.Fehlt())
        Stand.stand = Datenstand();
    return ok;
}

bool TagesarbeitszeitService::Laden(int TazID, TazEingabe &Eingabe)
{
    // The texts are reset first, so a failed load leaves an empty panel rather than the previous
    // model.
    Eingabe = TazEingabe();
    Recordset rs;
    if (!m_db.GetQueryRecordset(QStringLiteral("select * from Tagesarbeitszeiten where TazID=?"), {TazID}, rs))
        return false;
    // A key with no row counts as not found, the same false as a query error.
    if (rs.eof())
        return false;
    Eingabe.Bezeichnung = DomainUtil::Text(rs.value(QStringLiteral("Bez")));
    Eingabe.AVon = hhmm(rs.value(QStringLiteral("AVon")));
    Eingabe.ABis = hhmm(rs.value(QStringLiteral("ABis")));
    for (int i = 0; i < 3; ++i) {
        Eingabe.PVon[i] = hhmm(rs.value(QStringLiteral("P%1Von").arg(i + 1)));
        Eingabe.PBis[i] = hhmm(rs.value(QStringLiteral("P%1Bis").arg(i + 1)));
    }
    const QDate gVon = Datum(rs.value(QStringLiteral("GVon")));
    const QDate gBis = Datum(rs.value(QStringLiteral("GBis")));
    Eingabe.GVon = gVon.isValid() ? modCheckValues::DatumText(gVon) : QString();
    // The open-end date is shown as an empty text, which Pruefe turns back into the open end.
    Eingabe.GBis = gBis.isValid() && gBis != Arbeitszeit::OffenesEnde() ? modCheckValues::DatumText(gBis) : QString();
    Eingabe.Flexzeit = DomainUtil::Int(rs.value(QStringLiteral("FlexzeitKontoStundenIgnorieren"))) != 0;
    return true;
}

// The flow is: check the input, build the column values, then compare, write and re-read the stand
// in one transaction. Key, stand and change stamp are set only after a commit.
TagesarbeitszeitService::Ergebnis TagesarbeitszeitService::Speichern(const TazEingabe &Eingabe, int &Key,
                                                                    QString &Meldung, Arbeitszeit::Stand &Stand)
{
    TazWerte w;
    Meldung = modTagesarbeitszeiten::Pruefe(Eingabe, w);
    if (!Meldung.isEmpty())
        return Ergebnis::Eingabefehler;

    // Times are stored as date-times on Arbeitszeit::NullTag; an empty pause becomes a null
    // date-time rather than midnight.
    auto zeit = [](const QTime &t) -> QVariant {
        if (!t.isValid())
            return QVariant(QMetaType::fromType<QDateTime>());
        return QDateTime(Arbeitszeit::NullTag(), t);
    };
    clsData::FieldValues values{
        {QStringLiteral("Bez"), w.Bez},
        {QStringLiteral("AVon"), zeit(w.AVon)},
        {QStringLiteral("ABis"), zeit(w.ABis)},
    };
    for (int i = 0; i < 3; ++i) {
        values.append({QStringLiteral("P%1Von").arg(i + 1), zeit(w.PVon[i])});
        values.append({QStringLiteral("P%1Bis").arg(i + 1), zeit(w.PBis[i])});
    }
    values.append({QStringLiteral("GVon"), QDateTime(w.GVon, QTime(0, 0))});
    values.append({QStringLiteral("GBis"), QDateTime(w.GBis, QTime(0, 0))});
    values.append({QStringLiteral("Stunden"), w.Stunden.toDouble()});
    values.append({QStringLiteral("FlexzeitKontoStundenIgnorieren"), Eingabe.Flexzeit ? 1 : 0});

    // A failed connection ends here as Fehler, before any comparison.
    if (!m_db.Connect())
        return Ergebnis::Fehler;
    qint64 key = Key;
    Datenstand::Befund befund = Datenstand::Befund::Gleich;
    Datenstand neu;
    bool gespeichert = false;
    {
        clsData::Transaction tx(m_db);
        if (tx.ok()) {
            // An insert (Key 0) has no stored row to compare, so befund stays Gleich and the save
            // goes ahead.
            if (Key != 0)
                befund = Stand.stand.Pruefen(m_db);
            if (befund == Datenstand::Befund::Gleich) {
                const clsData::SaveResult saved = m_db.SaveRecord(QStringLiteral("Tagesarbeitszeiten"),
                                                                  QStringLiteral("TazID"), key, values);
                // An update whose row was deleted meanwhile is reported like a stand found
                // deleted.
                if (saved == clsData::SaveResult::Missing)
                    befund = Datenstand::Befund::Geloescht;
                else if (saved == clsData::SaveResult::Saved) {
                    // What the window shows from now on, read before anyone else can write.
                    neu = LeseStand(m_db, static_cast<int>(key));
                    // The save counts only when the re-read finds the row and the commit succeeds;
                    // otherwise gespeichert stays false.
                    gespeichert = neu.Gefunden() && tx.commit();
                }
            }
        }
    }
    // The transaction's scope has closed before the connection is dropped.
    m_db.Disconnect();
    if (gespeichert) {
        Key = static_cast<int>(key);
        Stand.stand = neu;
        Stand.name = w.Bez;
        // With no updates object the save is not stamped.
        if (m_updates)
            m_updates->SetNewUpdate(2);
        return Ergebnis::Gespeichert;
    }
    // Only a changed or deleted row leads to a refusal; connection, transaction and write errors
    // fall through to Fehler.
    if (befund == Datenstand::Befund::Geaendert || befund == Datenstand::Befund::Geloescht) {
        // The one way of a model changed or gone since it was loaded: the refusal
        // when the window knows how it loaded it, else the common "no current record".
        if (!Stand.stand.Gefunden()) {
            // Without a stand found at load time there is no model name to build the refusal from.
            DomainUtil::ShowKeinAktuellerDatensatz();
            return Ergebnis::Fehler;
        }
        // The message names the model as it was loaded, not as typed.
        Meldung = Datenstand::Meldung(befund, Datenstand::Bezeichnung(QStringLiteral("Die Tagesarbeitszeit"), Stand.name));
        return Ergebnis::Veraltet;
    }
    return Ergebnis::Fehler;
}

TagesarbeitszeitService::Ergebnis TagesarbeitszeitService::Speichern(const TazEingabe &Eingabe, int &Key,
                                                                    QString &Meldung)
{
    // The stand here starts empty, and whatever a save puts into it is discarded.
    Arbeitszeit::Stand ohne;
    return Speichern(Eingabe, Key, Meldung, ohne);
}
