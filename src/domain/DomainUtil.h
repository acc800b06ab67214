#pragma once
// Small helpers shared by the cached domain objects: reading cached values with
// NULL read as empty, binding texts so that an empty text is stored as "", and
// the message for a record that vanished before it could be written.

#include "clsDBUpdates.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace DomainUtil {

// A cached value as text; NULL (or a missing column) reads as "".
inline QString Text(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("");
    return v.toString();
}

// A cached value as a whole number; NULL, a missing column or a non-number reads as Default.
inline int Int(const QVariant &v, int Default = 0)
{
    if (!v.isValid() || v.isNull())
        return Default;
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok)
        return i;
    const double d = v.toDouble(&ok);
    return ok ? qRound(d) : Default;
}

// A cached value as a decimal number; NULL or a non-number reads as Default.
inline double Double(const QVariant &v, double Default = 0.0)
{
    if (!v.isValid() || v.isNull())
        return Default;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : Default;
}

// A text to bind: never the null QString (which a driver would store as NULL).
inline QVariant Bind(const QString &s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// The common error message for an update of a row that is no longer there
// (error 3021, no current record), as the data access has always reported it.
inline void ShowKeinAktuellerDatensatz()
{
    modAllgemein::SetErr(3021, QStringLiteral("Entweder BOF oder EOF ist True, oder der aktuelle Datensatz wurde "
                                              "gelöscht. Der angeforderte Vorgang benötigt einen aktuellen "
                                              "Datensatz."));
    modAllgemein::ShowFehler(0, QString());
}

// Saves one keyed record (update, or insert under the next key, which is set into
// Key), reports a vanished row as "no current record" and stamps the data area
// after a successful save.
inline bool SaveStamped(clsData &db, clsDBUpdates &updates, int Bereich, const QString &Table,
                        const QString &KeyColumn, int &Key, const clsData::FieldValues &values)
{
    db.Connect();
    qint64 key = Key;
    const clsData::SaveResult saved = db.SaveRecord(Table, KeyColumn, key, values);
    if (saved == clsData::SaveResult::Missing)
        ShowKeinAktuellerDatensatz();
    if (saved == clsData::SaveResult::Saved) {
        Key = static_cast<int>(key);
        updates.SetNewUpdate(Bereich);
    }
    db.Disconnect();
    return saved == clsData::SaveResult::Saved;
}

} // namespace DomainUtil
