#include "Wochenarbeitszeiten.h"

#include "Arbeitszeit.h"
#include "DomainUtil.h"
#include "clsData.h"
#include "modCheckValues.h"

using Arbeitszeit::Datum;

namespace modWochenarbeitszeiten {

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

WochenarbeitszeitService::WochenarbeitszeitService(clsData &db) : m_db(db)
{
}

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
    Eingabe.GBis = bis.isValid() && bis != Arbeitszeit::OffenesEnde() ? modCheckValues::DatumText(bis) : QString();
    for (int r = 0; r < tage.recordCount(); ++r) {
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

WochenarbeitszeitService::Ergebnis WochenarbeitszeitService::Speichern(const WazEingabe &Eingabe, int &Key,
                                                                      QString &Meldung)
{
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

    if (!m_db.Connect())
        return Ergebnis::Fehler;
    bool ok = false;
    qint64 key = Key;
    {
        clsData::Transaction tx(m_db);
        ok = tx.ok();
        if (ok && key != 0) {
            ok = m_db.UpdateRows(QStringLiteral("Wochenarbeitszeiten"), values, QStringLiteral("WazID=?"), {key});
            if (ok && m_db.RowsAffected() == 0) {
                DomainUtil::ShowKeinAktuellerDatensatz();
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
        if (ok)
            ok = tx.commit();
    }
    m_db.Disconnect();
    if (!ok)
        return Ergebnis::Fehler;
    Key = static_cast<int>(key);
    return Ergebnis::Gespeichert;
}
