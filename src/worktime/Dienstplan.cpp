#include "Dienstplan.h"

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

QDate datum(const QVariant &v)
{
    const QDateTime dt = clsData::GetDateValue(Field{true, QString(), v});
    return dt.isValid() ? dt.date() : QDate();
}

QTime zeit(const QVariant &v)
{
    const QDateTime dt = clsData::GetDateValue(Field{true, QString(), v});
    return dt.isValid() ? dt.time() : QTime();
}

bool istNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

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
    if (!modDienstplan::GetKWDatum(KW, Jahr, Woche.montag, Woche.sonntag))
        return false;
    const QDate mo = Woche.montag, so = Woche.sonntag;
    for (int i = 0; i < 7; ++i) {
        Woche.tage[i].datum = mo.addDays(i);
        if (m_feiertage)
            Woche.tage[i].feiertag = m_feiertage->IsFeiertag(mo.addDays(i));
    }

    m_db.Connect();
    Recordset ma, waz, taz, wazTaz, maWaz, maTaz, ausfall;
    const QString moSql = m_db.GetSQLDatum(mo), soSql = m_db.GetSQLDatum(so);
    bool ok = m_db.GetQueryRecordset(QStringLiteral("select * from Mitarbeiter"), ma)
        && m_db.GetQueryRecordset(QStringLiteral("select * from Wochenarbeitszeiten"), waz)
        && m_db.GetQueryRecordset(QStringLiteral("select * from Tagesarbeitszeiten"), taz)
        && m_db.GetQueryRecordset(QStringLiteral("select * from Waz_Taz"), wazTaz)
        && m_db.GetQueryRecordset(
               QStringLiteral("select * from MitarbeiterWaz where KW=%1 and Jahr=%2").arg(KW).arg(Jahr), maWaz)
        && m_db.GetQueryRecordset(QStringLiteral("select * from MitarbeiterTaz where Datum>=%1 and Datum<=%2")
                                      .arg(moSql, soSql),
                                  maTaz)
        && m_db.GetQueryRecordset(QStringLiteral("select * from AusfallzeitenQD where DatumVon<=%1 and DatumBis>=%2")
                                      .arg(soSql, moSql),
                                  ausfall);
    m_db.Disconnect();

    // Catalogues and the editor lists (models overlapping the week).
    QHash<int, QString> wazName, tazName;
    QList<QPair<QString, int>> wazOffen, tazOffen;
    for (int r = 0; r < waz.recordCount(); ++r) {
        Modell m{DomainUtil::Int(waz.valueAt(r, QStringLiteral("WazID"))),
                 DomainUtil::Text(waz.valueAt(r, QStringLiteral("Bez"))), datum(waz.valueAt(r, QStringLiteral("Von"))),
                 datum(waz.valueAt(r, QStringLiteral("Bis")))};
        m_waz << m;
        wazName.insert(m.id, m.bez);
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
    for (int r = 0; r < wazTaz.recordCount(); ++r)
        m_wazTaz.append({DomainUtil::Int(wazTaz.valueAt(r, QStringLiteral("WazID"))),
                         {DomainUtil::Int(wazTaz.valueAt(r, QStringLiteral("Wochentag")), -1),
                          DomainUtil::Int(wazTaz.valueAt(r, QStringLiteral("TazID")))}});
    m_wazListe = editorListe(wazOffen);
    m_tazListe = editorListe(tazOffen);
    if (!ok)
        return false;

    // The week's rows per employee.
    QHash<int, int> wazVon;
    for (int r = 0; r < maWaz.recordCount(); ++r)
        wazVon.insert(DomainUtil::Int(maWaz.valueAt(r, QStringLiteral("M_ID"))),
                      DomainUtil::Int(maWaz.valueAt(r, QStringLiteral("WazID"))));
    QMultiHash<int, int> tazZeilen;   // M_ID -> row of maTaz
    for (int r = 0; r < maTaz.recordCount(); ++r)
        tazZeilen.insert(DomainUtil::Int(maTaz.valueAt(r, QStringLiteral("M_ID"))), r);
    QMultiHash<int, int> ausfallZeilen;
    for (int r = 0; r < ausfall.recordCount(); ++r)
        ausfallZeilen.insert(DomainUtil::Int(ausfall.valueAt(r, QStringLiteral("MitarbeiterID"))), r);

    // Employees employed during the week, of the team, by surname and first name.
    struct Ma {
        int id;
        QString nach, vor;
    };
    QList<Ma> liste;
    for (int r = 0; r < ma.recordCount(); ++r) {
        const QDate von = datum(ma.valueAt(r, QStringLiteral("Von")));
        const QDate bis = datum(ma.valueAt(r, QStringLiteral("Bis")));
        if (!von.isValid() || !bis.isValid() || von > so || bis < mo)
            continue;
        const QVariant team = ma.valueAt(r, QStringLiteral("TeamID"));
        if (TeamID != 0 && (istNull(team) || DomainUtil::Int(team) != TeamID))
            continue;
        liste.append({DomainUtil::Int(ma.valueAt(r, QStringLiteral("MitarbeiterID"))),
                      DomainUtil::Text(ma.valueAt(r, QStringLiteral("Nachname"))),
                      DomainUtil::Text(ma.valueAt(r, QStringLiteral("Vorname")))});
    }
    std::stable_sort(liste.begin(), liste.end(), [](const Ma &a, const Ma &b) {
        const int c = QString::compare(a.nach, b.nach, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a.vor, b.vor, Qt::CaseInsensitive) < 0;
    });

    for (const Ma &m : liste) {
        DienstplanZeile z;
        z.mitarbeiterID = m.id;
        z.name = m.vor.isEmpty() ? m.nach : m.nach + QStringLiteral(", ") + m.vor;
        z.wazID = wazVon.value(m.id, 0);
        z.wazBez = wazName.value(z.wazID);
        const QList<int> tz = tazZeilen.values(m.id);
        for (int r : tz) {
            const qint64 off = mo.daysTo(datum(maTaz.valueAt(r, QStringLiteral("Datum"))));
            if (off < 0 || off > 6)
                continue;
            const int id = DomainUtil::Int(maTaz.valueAt(r, QStringLiteral("TazID")));
            z.tazID[off] = id;
            z.tazBez[off] = tazName.value(id);
        }
        QList<int> az = ausfallZeilen.values(m.id);
        std::sort(az.begin(), az.end());
        for (int r : az) {
            const QDate dVon = datum(ausfall.valueAt(r, QStringLiteral("DatumVon")));
            const QDate dBis = datum(ausfall.valueAt(r, QStringLiteral("DatumBis")));
            const QVariant zVon = ausfall.valueAt(r, QStringLiteral("ZeitVon"));
            const QVariant zBis = ausfall.valueAt(r, QStringLiteral("ZeitBis"));
            const QString grund = DomainUtil::Text(ausfall.valueAt(r, QStringLiteral("Grund")));
            const bool teil = !istNull(zVon) && !istNull(zBis);
            QString text;
            if (teil)
                text = QStringLiteral("Ausfall am ") + modCheckValues::DatumText(dVon) + QStringLiteral(" von ")
                    + zeit(zVon).toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr - ")
                    + zeit(zBis).toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr Grund: ") + grund;
            else
                text = QStringLiteral("Ausfall vom ") + modCheckValues::DatumText(dVon) + QStringLiteral(" bis ")
                    + modCheckValues::DatumText(dBis) + QStringLiteral(" Grund: ") + grund;
            int farbe = 255;
            if (m_gruende && m_gruende->GetAusfallgrundByName(grund, true))
                farbe = m_gruende->Farbe();
            for (int i = 0; i < 7; ++i) {
                const QDate tag = mo.addDays(i);
                if (!dVon.isValid() || !dBis.isValid() || tag < dVon || tag > dBis)
                    continue;
                DienstplanAusfall &a = z.ausfall[i];
                if (a.text.isEmpty()) {
                    a.text = text;
                    a.farbe = farbe;
                } else {
                    a.text += QStringLiteral(", ") + text;
                    a.farbe = 255;
                }
                a.ganz = !teil;
            }
        }
        Woche.zeilen << z;
    }
    return true;
}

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

bool DienstplanService::SchreibeWoche(int KW, int Jahr, const QDate &Montag, const QList<DienstplanEintrag> &Eintraege)
{
    if (!m_db.Connect())
        return false;
    bool ok = false;
    {
        clsData::Transaction tx(m_db);
        ok = tx.ok();
        const QString moSql = m_db.GetSQLDatum(Montag), soSql = m_db.GetSQLDatum(Montag.addDays(6));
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
        for (const DienstplanEintrag &e : Eintraege) {
            if (!ok)
                break;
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
        if (ok)
            ok = tx.commit();
    }
    m_db.Disconnect();
    return ok;
}

bool DienstplanService::Speichern(int KW, int Jahr, const QDate &Montag, const QList<DienstplanEintrag> &Eintraege,
                                  clsDBUpdates *updates)
{
    if (KW < 1 || Jahr < 1)
        return false;
    if (!SchreibeWoche(KW, Jahr, Montag, Eintraege))
        return false;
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
