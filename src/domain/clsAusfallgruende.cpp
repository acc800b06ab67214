#include "clsAusfallgruende.h"

#include "DomainUtil.h"
#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "modAllgemein.h"

using DomainUtil::Int;
using DomainUtil::Text;

clsAusfallgruende::clsAusfallgruende() : clsAusfallgruende(*ObjData, *ObjDBUpdates) {}

clsAusfallgruende::clsAusfallgruende(clsData &db, clsDBUpdates &updates)
    : m_db(db), m_updates(updates), m_bez(QStringLiteral("")), m_kurzBez(QStringLiteral(""))
{
    LoadAusfallgruende();
}

bool clsAusfallgruende::LoadAusfallgruende()
{
    QDateTime stamp;
    bool haveStamp = false;
    if (m_rs) {
        stamp = m_updates.GetLastUpdate(UpdateBereich);
        haveStamp = true;
        if (stamp != m_stamp)
            m_rs.reset();
    }
    if (!m_rs) {
        m_db.Connect();
        // Stamp before rows: a change in between causes one more reload, never a missed one.
        if (!haveStamp)
            stamp = m_updates.GetLastUpdate(UpdateBereich);
        Recordset rs;
        if (m_db.GetQueryRecordset(QStringLiteral("select * from Ausfallgruende order by Bez collate Deutsch"), rs))
            m_rs = std::move(rs);
        m_stamp = stamp;
        m_db.Disconnect();
    }
    return m_rs.has_value();
}

void clsAusfallgruende::readRow(int row)
{
    // Empty columns read as "" and 0, so one incomplete row never breaks a look-up.
    const Recordset &rs = *m_rs;
    m_grundID = Int(rs.valueAt(row, QStringLiteral("GrundID")));
    m_farbe = Int(rs.valueAt(row, QStringLiteral("Farbe")));
    m_bez = Text(rs.valueAt(row, QStringLiteral("Bez")));
    m_kurzBez = Text(rs.valueAt(row, QStringLiteral("KurzBez")));
    m_urlaub = Int(rs.valueAt(row, QStringLiteral("Urlaub")));
    m_bezahlt = Int(rs.valueAt(row, QStringLiteral("Bezahlt")));
    m_flexzeit = Int(rs.valueAt(row, QStringLiteral("Flexzeit")));
}

bool clsAusfallgruende::GetAusfallgruendeListe(ListKind Kind, bool HideUrlaub, bool HideFlexzeit,
                                               ListEntries &Entries)
{
    Entries.clear();
    const bool box = Kind == ListKind::ComboBox || Kind == ListKind::ListBox;
    if (!box && Kind != ListKind::ListView)
        return false;
    if (!LoadAusfallgruende())
        return false;
    Recordset &rs = *m_rs;
    rs.clearFilter();
    for (int r = 0; r < rs.recordCount(); ++r) {
        if (HideUrlaub && Int(rs.valueAt(r, QStringLiteral("Urlaub"))) == 1)
            continue;
        const int id = Int(rs.valueAt(r, QStringLiteral("GrundID")));
        const QString bez = Text(rs.valueAt(r, QStringLiteral("Bez")));
        ListEntry e;
        e.id = id;
        if (box) {
            if (HideFlexzeit && Int(rs.valueAt(r, QStringLiteral("Flexzeit"))) == 1)
                continue;
            e.text = bez;
        } else {
            e.key = QStringLiteral("A") + QString::number(id);
            e.text = Text(rs.valueAt(r, QStringLiteral("KurzBez")));
            e.subItems = {bez, QString::number(Int(rs.valueAt(r, QStringLiteral("Farbe"))))};
        }
        Entries.append(e);
    }
    return true;
}

bool clsAusfallgruende::lookup(const Recordset::Predicate &pred)
{
    Recordset &rs = *m_rs;
    rs.setFilter(pred);
    const bool found = !rs.eof();
    if (found)
        readRow(rs.absolutePosition());
    rs.clearFilter();
    return found;
}

bool clsAusfallgruende::GetAusfallgrund(int MyGrundID, bool DontReload)
{
    // DontReload uses the cache as it is, without a stamp check; only a cache that
    // is not there (never loaded, or dropped after our own change) is loaded.
    if ((!DontReload || !m_rs) && !LoadAusfallgruende())
        return false;
    if (!m_rs || m_rs->rawRowCount() == 0)
        return false;
    return lookup(Recordset::Eq(QStringLiteral("GrundID"), MyGrundID));
}

bool clsAusfallgruende::GetAusfallgrundByName(const QString &MyGrund, bool DontReload)
{
    m_grundID = 0;
    m_bez = QStringLiteral("");
    m_farbe = 255;
    // DontReload uses the cache as it is, without a stamp check; only a cache that
    // is not there (never loaded, or dropped after our own change) is loaded.
    if ((!DontReload || !m_rs) && !LoadAusfallgruende())
        return false;
    if (!m_rs || m_rs->rawRowCount() == 0)
        return false;
    // The name is compared as a value; an apostrophe is an ordinary character.
    return lookup(Recordset::Eq(QStringLiteral("Bez"), MyGrund));
}

bool clsAusfallgruende::GetAusfallgrundByText(const QString &pGrund)
{
    if (!LoadAusfallgruende() || m_rs->rawRowCount() == 0)
        return false;
    Recordset &rs = *m_rs;
    rs.clearFilter();
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString bez = Text(rs.valueAt(r, QStringLiteral("Bez")));
        if (pGrund.startsWith(bez, Qt::CaseSensitive)) {
            readRow(r);
            return true;
        }
    }
    return false;
}

bool clsAusfallgruende::Save()
{
    const clsData::FieldValues values = {
        {QStringLiteral("Bez"), DomainUtil::Bind(m_bez)},
        {QStringLiteral("Farbe"), m_farbe},
        {QStringLiteral("KurzBez"), clsData::SetStringValue(m_kurzBez)},
        {QStringLiteral("Urlaub"), m_urlaub},
        {QStringLiteral("Bezahlt"), m_bezahlt},
        {QStringLiteral("Flexzeit"), m_flexzeit},
    };
    if (!DomainUtil::SaveStamped(m_db, m_updates, UpdateBereich, QStringLiteral("Ausfallgruende"),
                                 QStringLiteral("GrundID"), m_grundID, values))
        return false;
    // Our own change is read back at the next use even when the stamp did not move
    // (a stamp keeps whole seconds only).
    m_rs.reset();
    return true;
}

bool clsAusfallgruende::Delete()
{
    const bool ok =
        m_db.Execute(QStringLiteral("delete * from Ausfallgruende where GrundID=") + QString::number(m_grundID));
    m_updates.SetNewUpdate(UpdateBereich);
    m_rs.reset();
    return ok;
}

// ---------------------------------------------------------------- a reason a window loaded

namespace {
const QString kStandSql = QStringLiteral(
    "select Bez, KurzBez, Farbe, Urlaub, Bezahlt, Flexzeit from Ausfallgruende where GrundID=?");

struct Verbindung {
    explicit Verbindung(clsData &d) : db(d) { db.Connect(); }
    ~Verbindung() { db.Disconnect(); }
    clsData &db;
};
} // namespace

Datenstand clsAusfallgruende::Stand(int MyGrundID)
{
    return Datenstand::Lesen(m_db, kStandSql, {MyGrundID});
}

bool clsAusfallgruende::GetAusfallgrundGespeichert(int MyGrundID, Datenstand &Stand)
{
    Verbindung verbindung(m_db);
    // The stand first: the reason shown is at least as new, so a change in between
    // makes the save refuse rather than pass unseen.
    Stand = this->Stand(MyGrundID);
    if (!Stand.Gefunden())
        return false;
    m_rs.reset();
    if (!LoadAusfallgruende() || m_rs->rawRowCount() == 0)
        return false;
    return lookup(Recordset::Eq(QStringLiteral("GrundID"), MyGrundID));
}

clsAusfallgruende::Ausgang clsAusfallgruende::Save(const Datenstand &geladen, const QString &Name, QString &Meldung)
{
    Meldung.clear();
    Verbindung verbindung(m_db);
    clsData::Transaction tx(m_db);
    if (!tx.ok())
        return Ausgang::Fehler;
    if (m_grundID != 0) {
        const Datenstand::Befund befund = geladen.Pruefen(m_db);
        if (befund == Datenstand::Befund::Fehler)
            return Ausgang::Fehler;
        if (befund != Datenstand::Befund::Gleich) {
            Meldung = Datenstand::Meldung(befund, Datenstand::Bezeichnung(QStringLiteral("Der Ausfallgrund"), Name));
            return befund == Datenstand::Befund::Geloescht ? Ausgang::Geloescht : Ausgang::Geaendert;
        }
    }
    qint64 key = m_grundID;
    const clsData::SaveResult saved = m_db.SaveRecord(
        QStringLiteral("Ausfallgruende"), QStringLiteral("GrundID"), key,
        {{QStringLiteral("Bez"), DomainUtil::Bind(m_bez)},
         {QStringLiteral("Farbe"), m_farbe},
         {QStringLiteral("KurzBez"), clsData::SetStringValue(m_kurzBez)},
         {QStringLiteral("Urlaub"), m_urlaub},
         {QStringLiteral("Bezahlt"), m_bezahlt},
         {QStringLiteral("Flexzeit"), m_flexzeit}});
    if (saved == clsData::SaveResult::Missing) {
        // Gone although the stand had it: only without a stand (a new reason has none).
        DomainUtil::ShowKeinAktuellerDatensatz();
        return Ausgang::Fehler;
    }
    if (saved != clsData::SaveResult::Saved || !tx.commit())
        return Ausgang::Fehler;
    m_grundID = static_cast<int>(key);
    m_updates.SetNewUpdate(UpdateBereich);
    m_rs.reset();
    return Ausgang::Gespeichert;
}

clsAusfallgruende::Ausgang clsAusfallgruende::Delete(const Datenstand &geladen, const QString &Name,
                                                     QString &Meldung)
{
    Meldung.clear();
    Verbindung verbindung(m_db);
    {
        clsData::Transaction tx(m_db);
        if (!tx.ok())
            return Ausgang::Fehler;
        const Datenstand::Befund befund = geladen.Pruefen(m_db);
        if (befund == Datenstand::Befund::Fehler)
            return Ausgang::Fehler;
        if (befund == Datenstand::Befund::Geaendert) {
            // Deleting it would delete what the user has not seen.
            Meldung = Datenstand::Meldung(befund, Datenstand::Bezeichnung(QStringLiteral("Der Ausfallgrund"), Name),
                                          Datenstand::Vorgang::Loeschen);
            return Ausgang::Geaendert;
        }
        if (!m_db.Execute(QStringLiteral("delete * from Ausfallgruende where GrundID=?"), {m_grundID})
            || !tx.commit())
            return Ausgang::Fehler;
    }
    m_updates.SetNewUpdate(UpdateBereich);
    m_rs.reset();
    return Ausgang::Gespeichert;
}
