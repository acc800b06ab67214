#include "clsTeam.h"

#include "DomainUtil.h"
#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <cmath>

using DomainUtil::Int;
using DomainUtil::Text;

clsTeam::clsTeam() : clsTeam(*ObjData, *ObjDBUpdates) {}

clsTeam::clsTeam(clsData &db, clsDBUpdates &updates)
    : m_db(db), m_updates(updates), m_stamp(QDate(1800, 1, 1), QTime(0, 0))
{
}

bool clsTeam::LoadTeams()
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
        // Stamp first, rows second: a change in between then causes one more reload
        // instead of being missed.
        if (!haveStamp)
            stamp = m_updates.GetLastUpdate(UpdateBereich);
        Recordset rs;
        if (m_db.GetQueryRecordset(QStringLiteral("select * from Team where DelKz<>1 order by Bez collate Deutsch"), rs))
            m_rs = std::move(rs);
        m_stamp = stamp;
    }
    return m_rs.has_value();
}

void clsTeam::readRow()
{
    const Recordset &rs = *m_rs;
    m_bez = Text(rs.value(QStringLiteral("Bez")));
    m_teamID = Int(rs.value(QStringLiteral("TeamID")));
    m_reserve = Int(rs.value(QStringLiteral("Reserve")));
    m_delKZ = Int(rs.value(QStringLiteral("DelKZ")));
}

bool clsTeam::GetTeamListe(ListKind Kind, ListEntries &Entries)
{
    Entries.clear();
    if (Kind != ListKind::ComboBox && Kind != ListKind::TreeNodes)
        return false;
    if (!LoadTeams())
        return false;
    Recordset &rs = *m_rs;
    rs.clearFilter();
    for (int r = 0; r < rs.recordCount(); ++r) {
        const int id = Int(rs.valueAt(r, QStringLiteral("TeamID")));
        ListEntry e;
        e.text = Text(rs.valueAt(r, QStringLiteral("Bez")));
        e.id = id;
        e.key = QStringLiteral("T") + QString::number(id);
        e.image = QStringLiteral("imgGruppe");
        // The placeholder makes the node expandable; the window replaces it with
        // the team's employees when the node opens.
        ListEntry dummy;
        dummy.key = e.key + QStringLiteral("_Dummy");
        dummy.text = e.text;
        dummy.image = e.image;
        e.children.append(dummy);
        Entries.append(e);
    }
    return true;
}

bool clsTeam::GetTeamID(const QString &Bez)
{
    if (!LoadTeams() || m_rs->rawRowCount() == 0)
        return false;
    Recordset &rs = *m_rs;
    // The name is compared as a value: any character, apostrophes included, is plain text.
    rs.setFilter(Recordset::Eq(QStringLiteral("Bez"), Bez));
    const bool found = !rs.eof();
    if (found)
        readRow();
    rs.clearFilter();
    return found;
}

bool clsTeam::GetTeam(int TeamID)
{
    if (!LoadTeams() || m_rs->rawRowCount() == 0)
        return false;
    Recordset &rs = *m_rs;
    rs.setFilter(Recordset::Eq(QStringLiteral("TeamID"), TeamID));
    const bool found = !rs.eof();
    if (found)
        readRow();
    rs.clearFilter();
    return found;
}

bool clsTeam::SaveTeam(const Vorpruefung &Pruefung)
{
    const clsData::FieldValues values = {
        {QStringLiteral("Bez"), DomainUtil::Bind(m_bez)},
        {QStringLiteral("Reserve"), m_reserve},
        {QStringLiteral("DelKZ"), m_delKZ},
    };
    qint64 key = m_teamID;
    bool ok = false;
    {
        clsData::Transaction tx(m_db);
        if (!tx.ok())
            return false;
        if (Pruefung && !Pruefung(m_db))
            return false;
        const clsData::SaveResult saved =
            m_db.SaveRecord(QStringLiteral("Team"), QStringLiteral("TeamID"), key, values);
        if (saved == clsData::SaveResult::Missing)
            DomainUtil::ShowKeinAktuellerDatensatz();
        ok = saved == clsData::SaveResult::Saved && tx.commit();
    }
    if (!ok)
        return false;
    m_teamID = static_cast<int>(key);
    m_updates.SetNewUpdate(UpdateBereich);
    // Our own change is read back at the next use even when the stamp did not move
    // (a stamp keeps whole seconds only).
    m_rs.reset();
    return true;
}

bool clsTeam::LoescheTeam(int TeamID, const Vorpruefung &Pruefung)
{
    bool ok = false;
    {
        clsData::Transaction tx(m_db);
        if (!tx.ok())
            return false;
        if (Pruefung && !Pruefung(m_db))
            return false;
        // Only the mark: a name or reserve changed meanwhile elsewhere stays as stored.
        if (!m_db.UpdateRows(QStringLiteral("Team"), {{QStringLiteral("DelKZ"), 1}}, QStringLiteral("TeamID=?"),
                             {TeamID}))
            return false;
        if (m_db.RowsAffected() == 0) {
            DomainUtil::ShowKeinAktuellerDatensatz();
            return false;
        }
        ok = tx.commit();
    }
    if (!ok)
        return false;
    m_updates.SetNewUpdate(UpdateBereich);
    m_rs.reset();
    return true;
}

int clsTeam::ZeitreserveAlleTeams()
{
    m_db.Connect();
    qint64 summe = 0;
    int anzahl = 0;
    if (LoadTeams()) {
        Recordset &rs = *m_rs;
        rs.clearFilter();
        for (int r = 0; r < rs.recordCount(); ++r) {
            // An empty reserve counts as 0 rather than breaking the average.
            summe += Int(rs.valueAt(r, QStringLiteral("Reserve")));
            ++anzahl;
        }
    }
    m_db.Disconnect();
    if (anzahl == 0)
        return 0;
    // Nearest whole number, halves to the even neighbour (12.5 -> 12, 11.5 -> 12).
    return static_cast<int>(std::nearbyint(static_cast<double>(summe) / anzahl));
}
