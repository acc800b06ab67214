#pragma once
// Options shared by all workstations: name/value rows of table SettingsQD, read
// through a cached copy of the whole table. The copy is dropped after every write
// and whenever the change stamp of area 101 differs from the one taken at its load,
// so another workstation's change shows here within the stamps' re-read interval.

#include "Recordset.h"

#include <QDateTime>
#include <QString>

class clsSettings {
public:
    // Creates SettingsQD when it does not exist.
    clsSettings();

    // The option's value; "" when there is no such row or the table cannot be read.
    QString GetSetting(const QString &Bez);
    // Writes the option (update, or insert when it has no row yet), stamps area 101.
    bool SetSetting(const QString &Bez, int ValueType, const QString &Value);

    // "create table ..." statement of the settings table (Access dialect).
    static QString CreateTableStatement();

private:
    bool LoadSettings();
    QDateTime currentStamp() const;

    Recordset m_cache;
    bool m_hasCache = false;
    QDateTime m_loadStamp;
};
