#include "clsFeiertage.h"
#include "modDBUpdates.h"

#include "DomainUtil.h"
#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "modAllgemein.h"

using DomainUtil::Int;
using DomainUtil::Text;

namespace {

struct DefaultFeiertag {
    int type;
    const char *bez;
    const char *def;
};

// The holidays the table is created with; FT_ID is the position (1 to 18).
const DefaultFeiertag kDefaults[] = {
    {0, "Ostersonntag", "O-0"},
    {0, "Karfreitag", "O-2"},
    {0, "Ostermontag", "O+1"},
    {0, "Pfingstsonntag", "O+49"},
    {0, "Pfingstmontag", "O+50"},
    {0, "Himmelfahrt", "O+39"},
    {0, "Aschermittwoch", "O-46"},
    {0, "Fronleichnam", "O+60"},
    {1, "Neujahr", "1.1"},
    {1, "Heiligen drei Koenige", "6.1"},
    {1, "1. Mai", "1.5"},
    {1, "Maria Himmelfahrt", "15.8"},
    {1, "Tag der deutschen Einheit", "3.10"},
    {1, "Reformationstag", "31.10"},
    {1, "Allerheiligen", "1.11"},
    {1, "1. Weihnachtstag", "25.12"},
    {1, "2. Weihnachtstag", "26.12"},
    {1, "Sylvester", "31.12"},
};

} // namespace

clsFeiertage::clsFeiertage() : clsFeiertage(*ObjData, *ObjDBUpdates) {}

clsFeiertage::clsFeiertage(clsData &db, clsDBUpdates &updates) : m_db(db), m_updates(updates)
{
    m_cachedYear = -1;
    CreateTableFeiertage();
    LoadFeiertage();
}

void clsFeiertage::setDefaults()
{
    m_id = 0;
    m_type = 0;
    m_bez = QStringLiteral("");
    m_def = QStringLiteral("");
    m_enable = 1;
}

bool clsFeiertage::CreateTableFeiertage()
{
    if (!m_db.Connect())
        return false;
    // On every start but the first the table is there: a look without a lock.
    if (m_db.TableExists(QStringLiteral("Feiertage"))) {
        m_db.Disconnect();
        return true;
    }
    // Several workstations may start together on a database without the table. The
    // table and its default rows are written in one write transaction; a workstation
    // that comes second waits for it, then finds the table filled and writes nothing.
    // A failed create writes no rows, and whatever fails leaves nothing behind, so
    // the next start tries again.
    {
        clsData::Transaction tx(m_db);
        bool ok = tx.ok();
        if (ok && m_db.DatenbankArt() == 2)
            // SQL Server: the check and the create are not atomic by themselves.
            ok = m_db.Execute(QStringLiteral("exec sp_getapplock @Resource='Quandro.Feiertage', "
                                             "@LockMode='Exclusive', @LockOwner='Transaction'"));
        if (ok && !m_db.TableExists(QStringLiteral("Feiertage")))
            ok = m_db.Execute(QStringLiteral("create table Feiertage (FT_ID int, FT_Type int, FT_Bez varchar(50) null, "
                                             "FT_Def varchar(5) null, FT_Enable int)"));
        Recordset anzahl;
        ok = ok && m_db.GetQueryRecordset(QStringLiteral("select count(*) from Feiertage"), anzahl);
        if (ok && !anzahl.eof() && anzahl.value(0).toInt() == 0) {
            int id = 0;
            for (const DefaultFeiertag &f : kDefaults) {
                ++id;
                ok = m_db.Execute(QStringLiteral("insert into Feiertage (FT_ID, FT_Type, FT_Bez, FT_Def, FT_Enable) "
                                                 "select %1, %2, '%3', '%4', 1")
                                      .arg(id)
                                      .arg(f.type)
                                      .arg(QString::fromUtf8(f.bez), QString::fromUtf8(f.def)));
                if (!ok)
                    break;
            }
        }
        if (ok)
            tx.commit();
    }
    m_db.Disconnect();
    return true;
}

bool clsFeiertage::LoadFeiertage()
{
    if (!m_db.Connect())
        return false;
    QDateTime stamp;
    bool haveStamp = false;
    if (m_rs) {
        stamp = m_updates.GetLastUpdate(UpdateBereich);
        haveStamp = true;
        if (stamp != m_stamp) {
            m_rs.reset();
            m_cachedYear = -1;
        }
    }
    if (!m_rs) {
        // The stamp is taken before the rows are read, so that a change written
        // in between makes the next check reload rather than go unnoticed.
        if (!haveStamp)
            stamp = m_updates.GetLastUpdate(UpdateBereich);
        Recordset rs;
        if (m_db.GetQueryRecordset(QStringLiteral("select * from Feiertage"), rs))
            m_rs = std::move(rs);
        m_stamp = stamp;
        m_cachedYear = -1;
    }
    m_db.Disconnect();
    return m_rs.has_value();
}

QDate clsFeiertage::GetOstersonntag(int Jahr)
{
    return modDBUpdates::GetOstersonntag(Jahr);
}

std::optional<QDate> clsFeiertage::DatumImJahr(int FeiertagType, const QString &FeiertagDefinition, int Jahr,
                                               const QDate &Ostersonntag)
{
    return modDBUpdates::FeiertagDatum(FeiertagType, FeiertagDefinition, Jahr, Ostersonntag);
}

void clsFeiertage::CalcJahresFeiertage(const QDate &Datum)
{
    m_jahresListe.clear();
    const int jahr = Datum.year();
    m_ostersonntag = GetOstersonntag(jahr);
    if (m_rs) {
        Recordset &rs = *m_rs;
        rs.clearFilter();
        for (int r = 0; r < rs.recordCount(); ++r) {
            if (Int(rs.valueAt(r, QStringLiteral("FT_Enable")), 0) != 1)
                continue;
            const std::optional<QDate> d =
                DatumImJahr(Int(rs.valueAt(r, QStringLiteral("FT_Type")), -1),
                            Text(rs.valueAt(r, QStringLiteral("FT_Def"))), jahr, m_ostersonntag);
            if (d)
                m_jahresListe.append({Text(rs.valueAt(r, QStringLiteral("FT_Bez"))), *d});
        }
        rs.clearFilter();
    }
    m_cachedYear = jahr;
}

QString clsFeiertage::IsFeiertag(const QDate &Datum)
{
    if (!Datum.isValid())
        return QStringLiteral("");
    if (Datum.year() != m_cachedYear) {
        if (LoadFeiertage())
            CalcJahresFeiertage(Datum);
    }
    for (const JahresFeiertag &f : std::as_const(m_jahresListe)) {
        if (f.Datum.day() == Datum.day() && f.Datum.month() == Datum.month())
            return f.Bezeichnung;
    }
    return QStringLiteral("");
}

bool clsFeiertage::GetFeiertag(int FeiertagID)
{
    setDefaults();
    if (FeiertagID == 0)
        return true;
    if (!LoadFeiertage())
        return false;
    Recordset &rs = *m_rs;
    rs.setFilter(Recordset::Eq(QStringLiteral("FT_ID"), FeiertagID));
    bool found = false;
    if (!rs.eof()) {
        m_id = Int(rs.value(QStringLiteral("FT_ID")));
        m_type = Int(rs.value(QStringLiteral("FT_Type")));
        m_bez = Text(rs.value(QStringLiteral("FT_Bez")));
        m_def = Text(rs.value(QStringLiteral("FT_Def")));
        m_enable = Int(rs.value(QStringLiteral("FT_Enable")));
        found = true;
    }
    rs.clearFilter();
    return found;
}

Datenstand clsFeiertage::GetStand(int FeiertagID)
{
    return Datenstand::Lesen(m_db,
                             QStringLiteral("select FT_Type, FT_Bez, FT_Def, FT_Enable from Feiertage where FT_ID=?"),
                             {FeiertagID});
}

void clsFeiertage::NeuLesen()
{
    m_rs.reset();
    m_cachedYear = -1;
}

namespace {

// Inside the write transaction: the holiday as the editor showed it. Sets *Befund;
// true when the write may go on.
bool standAktuell(clsData &db, const Datenstand *Stand, Datenstand::Befund *Befund)
{
    const Datenstand::Befund b = Stand ? Stand->Pruefen(db) : Datenstand::Befund::Gleich;
    if (Befund)
        *Befund = b;
    return b == Datenstand::Befund::Gleich;
}

} // namespace

bool clsFeiertage::Save(const Datenstand *Stand, Datenstand::Befund *Befund)
{
    if (Befund)
        *Befund = Datenstand::Befund::Fehler;
    if (!m_db.Connect())
        return false;
    const clsData::FieldValues values = {
        {QStringLiteral("FT_Type"), m_type},
        {QStringLiteral("FT_Bez"), DomainUtil::Bind(m_bez)},
        {QStringLiteral("FT_Def"), DomainUtil::Bind(m_def)},
        {QStringLiteral("FT_Enable"), m_enable},
    };
    qint64 key = m_id;
    clsData::SaveResult saved = clsData::SaveResult::Failed;
    {
        clsData::Transaction tx(m_db);
        if (tx.ok() && standAktuell(m_db, Stand, Befund)) {
            saved = m_db.SaveRecord(QStringLiteral("Feiertage"), QStringLiteral("FT_ID"), key, values);
            if (saved == clsData::SaveResult::Saved && !tx.commit())
                saved = clsData::SaveResult::Failed;
        }
    }
    if (saved == clsData::SaveResult::Failed) {
        m_db.Disconnect();
        return false;
    }
    // A row that is gone is not written again; the area is stamped all the same.
    m_id = static_cast<int>(key);
    const bool result = saved == clsData::SaveResult::Saved;
    if (Befund)
        *Befund = result ? Datenstand::Befund::Gleich : Datenstand::Befund::Geloescht;
    m_updates.SetNewUpdate(UpdateBereich);
    m_cachedYear = 0;
    // Our own change is read back at the next use even when the stamp did not move
    // (a stamp keeps whole seconds only).
    m_rs.reset();
    m_db.Disconnect();
    return result;
}

bool clsFeiertage::Delete(const Datenstand *Stand, Datenstand::Befund *Befund)
{
    if (Befund)
        *Befund = Datenstand::Befund::Fehler;
    if (!m_db.Connect())
        return false;
    bool ok = false;
    bool verweigert = false;
    {
        clsData::Transaction tx(m_db);
        if (tx.ok()) {
            verweigert = !standAktuell(m_db, Stand, Befund);
            ok = !verweigert
                && m_db.Execute(QStringLiteral("delete * from Feiertage where FT_ID=") + QString::number(m_id))
                && tx.commit();
        }
    }
    // A refused delete wrote nothing; any other attempt stamps the area.
    if (!verweigert)
        m_updates.SetNewUpdate(UpdateBereich);
    m_cachedYear = 0;
    m_rs.reset();
    m_db.Disconnect();
    return ok;
}

bool clsFeiertage::GetFeiertagsListe(ListEntries &Entries)
{
    Entries.clear();
    if (!LoadFeiertage())
        return false;
    // Dark green: green less grey, as the holiday administration has always shown it.
    const int gruen = modAllgemein::SubtractFarbe(0x00FF00, 0x888888);
    Recordset &rs = *m_rs;
    rs.clearFilter();
    for (int r = 0; r < rs.recordCount(); ++r) {
        const int id = Int(rs.valueAt(r, QStringLiteral("FT_ID")));
        ListEntry e;
        e.key = QStringLiteral("F") + QString::number(id);
        e.text = Text(rs.valueAt(r, QStringLiteral("FT_Bez")));
        e.id = id;
        int farbe = ListColors::Black;
        QString art = QStringLiteral("");
        switch (Int(rs.valueAt(r, QStringLiteral("FT_Type")), -1)) {
        case 1:
        case 3:
            art = QStringLiteral("fest");
            farbe = ListColors::Blue;
            break;
        case 0:
        case 2:
            art = QStringLiteral("variabel");
            farbe = gruen;
            break;
        default:
            break;
        }
        e.foreColor = farbe;
        e.subItems = {art};
        e.subItemColors = {farbe};
        Entries.append(e);
    }
    return true;
}
