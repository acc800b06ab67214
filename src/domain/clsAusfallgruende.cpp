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
