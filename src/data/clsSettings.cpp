#include "clsSettings.h"

#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"

QString clsSettings::CreateTableStatement()
{
    return QStringLiteral("create table dbo.SettingsQD(Bez varchar(50), [Type] int, [Value] varchar(250))");
}

clsSettings::clsSettings()
{
    if (ObjData && !ObjData->TableExists(QStringLiteral("SettingsQD")))
        ObjData->Execute(CreateTableStatement());
}

QDateTime clsSettings::currentStamp() const
{
    return ObjDBUpdates ? ObjDBUpdates->GetLastUpdate(clsDBUpdates::BereichSettings) : clsDBUpdates::DefaultDate();
}

bool clsSettings::LoadSettings()
{
    if (m_hasCache && currentStamp() != m_loadStamp) {
        m_cache = Recordset();
        m_hasCache = false;
    }
    if (!m_hasCache) {
        if (!ObjData)
            return false;
        // The stamp is taken before the table is read: a change stamped while the
        // table is being read then shows as a differing stamp at the next use, instead
        // of being covered by a stamp newer than the copy.
        const QDateTime stamp = currentStamp();
        Recordset rs;
        if (ObjData->GetQueryRecordset(QStringLiteral("select * from SettingsQD"), rs)) {
            m_cache = rs;
            m_hasCache = true;
        }
        m_loadStamp = stamp;
    }
    return m_hasCache;
}

QString clsSettings::GetSetting(const QString &Bez)
{
    QString result;
    if (!LoadSettings())
        return result;
    m_cache.setFilter(Recordset::Eq(QStringLiteral("Bez"), Bez));
    if (!m_cache.eof())
        result = clsData::GetStringValue(m_cache.field(QStringLiteral("Value")));
    m_cache.clearFilter();
    return result;
}

bool clsSettings::SetSetting(const QString &Bez, int ValueType, const QString &Value)
{
    if (!ObjData)
        return false;
    clsData &db = *ObjData;
    if (!db.Connect())
        return false;
    if (!LoadSettings()) {
        db.Disconnect();
        return false;
    }

    bool ok = false;
    {
        // Whether the row exists is decided in the database, inside the write
        // transaction: a cache that lags another workstation's insert must not lead
        // to a second row of the same name.
        clsData::Transaction tx(db);
        if (tx.ok()) {
            const clsData::FieldValues values = {{QStringLiteral("Type"), ValueType},
                                                 {QStringLiteral("Value"), Value}};
            ok = db.UpdateRows(QStringLiteral("SettingsQD"), values, QStringLiteral("Bez=?"), {Bez});
            if (ok && db.RowsAffected() == 0) {
                clsData::FieldValues row = {{QStringLiteral("Bez"), Bez}};
                row += values;
                ok = db.InsertRow(QStringLiteral("SettingsQD"), row);
            }
            ok = ok && tx.commit();
        }
    }
    if (ok) {
        if (ObjDBUpdates)
            ObjDBUpdates->SetNewUpdate(clsDBUpdates::BereichSettings);
        m_cache = Recordset();
        m_hasCache = false;
    }
    db.Disconnect();
    return ok;
}
