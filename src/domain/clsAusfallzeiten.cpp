/*
 * Caches the rows of the optional table Ausfallzeiten, which holds the absence periods and hours
 * of employees, and adds, deletes and queries such periods. LoadAusfallzeiten reloads when the
 * stamp of area UpdateBereich moves. setRows fills m_rows and, per MitarbeiterID, a list of
 * positions into it; Getausfallstunden and Add search only that list. After a successful write,
 * Add and Delete drop the cache and stamp the area, so the next read takes the table anew.
 * GetAusfallzeitenDaterange bypasses the cache and queries the table directly.
 */
#include "clsAusfallzeiten.h"

#include "DomainUtil.h"
#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"

using DomainUtil::Int;
using DomainUtil::Text;

namespace {

// These are the columns an empty recordset gets when the table is missing, so callers still find
// the fields they read.
const QStringList &columnNames()
{
    static const QStringList names = {QStringLiteral("MitarbeiterID"), QStringLiteral("AusfallVon"),
                                      QStringLiteral("AusfallBis"),    QStringLiteral("Stunden"),
                                      QStringLiteral("Grund"),         QStringLiteral("AsID")};
    return names;
}

// NULL or an invalid value gives an invalid QDateTime, and the look-ups skip rows with one. A
// QDate is taken at midnight, and any other type is parsed from its text.
QDateTime toDateTime(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    default:
        return SqlForms::parseStored(v.toString());
    }
}

} // namespace

clsAusfallzeiten::clsAusfallzeiten() : clsAusfallzeiten(*ObjData, *ObjDBUpdates) {}

clsAusfallzeiten::clsAusfallzeiten(clsData &db, clsDBUpdates &updates) : m_db(db), m_updates(updates) {}

bool clsAusfallzeiten::tableExists()
{
    return m_db.TableExists(QStringLiteral("Ausfallzeiten"));
}

void clsAusfallzeiten::drop()
{
    m_loaded = false;
    m_rows.clear();
    m_byMitarbeiter.clear();
}

void clsAusfallzeiten::setRows(const Recordset &rs)
{
    drop();
    const int cId = rs.fieldIndex(QStringLiteral("MitarbeiterID"));
    const int cVon = rs.fieldIndex(QStringLiteral("AusfallVon"));
    const int cBis = rs.fieldIndex(QStringLiteral("AusfallBis"));
    const int cStd = rs.fieldIndex(QStringLiteral("Stunden"));
    const int cGrund = rs.fieldIndex(QStringLiteral("Grund"));
    m_rows.reserve(rs.rawRowCount());
    for (int r = 0; r < rs.rawRowCount(); ++r) {
        // QVector::value gives an invalid QVariant for an index outside the row, which then reads
        // as 0, "" or an invalid date.
        const QVector<QVariant> &raw = rs.rawRow(r);
        Row row;
        row.mitarbeiterID = Int(raw.value(cId));
        row.von = toDateTime(raw.value(cVon));
        row.bis = toDateTime(raw.value(cBis));
        // Empty hours read as 0, that is a whole day; an empty reason reads as "".
        row.stunden = Currency::fromVariant(raw.value(cStd));
        row.grund = Text(raw.value(cGrund));
        // m_rows.size() is taken before the append, so it is this row's position. Each employee's
        // list keeps the table order.
        m_byMitarbeiter[row.mitarbeiterID].append(m_rows.size());
        m_rows.append(row);
    }
    m_loaded = true;
}

bool clsAusfallzeiten::LoadAusfallzeiten()
{
    QDateTime stamp;
    bool haveStamp = false;
    if (m_loaded) {
        stamp = m_updates.GetLastUpdate(UpdateBereich);
        haveStamp = true;
        if (stamp != m_stamp)
            drop();
    }
    if (!m_loaded) {
        // Stamp before rows: a change in between causes one more reload, never a missed one.
        if (!haveStamp)
            stamp = m_updates.GetLastUpdate(UpdateBereich);
        if (!tableExists()) {
            // The older table is optional: without it nobody is absent there.
            Recordset empty;
            empty.open(columnNames());
            setRows(empty);
        } else {
            Recordset rs;
            // If the query fails, m_loaded stays false and the method returns false; the next call
            // tries again.
            if (m_db.GetQueryRecordset(QStringLiteral("select * from Ausfallzeiten"), rs))
                setRows(rs);
        }
        m_stamp = stamp;
    }
    return m_loaded;
}

Currency clsAusfallzeiten::Getausfallstunden(int MitarbeiterID, const QDate &Datum, QString &Grund)
{
    Grund = QStringLiteral("");
    if (!LoadAusfallzeiten() || m_rows.isEmpty())
        return {};
    // A row matches when its start is at or before Datum's midnight and its end is at or after it,
    // with stored times of day taken into account.
    const QDateTime tag(Datum, QTime(0, 0));
    const auto it = m_byMitarbeiter.constFind(MitarbeiterID);
    if (it == m_byMitarbeiter.constEnd())
        return {};
    // Only the first matching row in table order counts.
    for (int idx : *it) {
        const Row &row = m_rows.at(idx);
        if (!row.von.isValid() || !row.bis.isValid() || row.von > tag || row.bis < tag)
            continue;
        Grund = row.grund;
        // Zero hours stand for a whole day and read as 24; for example, 4.5 stays 4.5.
        return row.stunden == Currency() ? Currency::fromInt(24) : row.stunden;
    }
    return {};
}

bool clsAusfallzeiten::Delete(int MitarbeiterID, const QDate &Von, const QDate &Bis, Currency Stunden,
                              const QString &Grund)
{
    // The reason takes no part in finding the row.
    Q_UNUSED(Grund);
    if (!m_db.Connect())
        return false;
    // Every row with this employee, both dates and these hours is deleted. The hours are bound as
    // a parameter, as a decimal number.
    const QString sql = QStringLiteral("delete * from Ausfallzeiten where MitarbeiterID=") +
                        QString::number(MitarbeiterID) + QStringLiteral(" and AusfallVon=") + m_db.GetSQLDatum(Von) +
                        QStringLiteral(" and AusfallBis=") + m_db.GetSQLDatum(Bis) + QStringLiteral(" and Stunden=?");
    const bool ok = m_db.Execute(sql, {Stunden.toVariant()});
    if (ok) {
        // Our own change is read back at the next use even when the stamp did not move.
        drop();
        m_updates.SetNewUpdate(UpdateBereich);
    }
    m_db.Disconnect();
    return ok;
}

bool clsAusfallzeiten::Add(int MitarbeiterID, const QDate &Von, const QDate &Bis, Currency Stunden,
                           const QString &Grund)
{
    // The connection stays open across the load and the insert, and every return path closes it.
    m_db.Connect();
    if (!LoadAusfallzeiten()) {
        m_db.Disconnect();
        return false;
    }
    const QDateTime von(Von, QTime(0, 0));
    const QDateTime bis(Bis, QTime(0, 0));
    for (int idx : m_byMitarbeiter.value(MitarbeiterID)) {
        const Row &row = m_rows.at(idx);
        if (!row.von.isValid() || !row.bis.isValid())
            continue;
        // Any shared day refuses the new period, including days at the edges. For example, an
        // existing period 05.–10. blocks a new 08.–12. (endetInnen) and a new 10.–15.
        // (beginntInnen). Rows with an invalid date are ignored.
        const bool umfasst = row.von <= von && row.bis >= bis;
        const bool innerhalb = row.von >= von && row.bis <= bis;
        const bool beginntInnen = von <= row.von && row.von <= bis;
        const bool endetInnen = von <= row.bis && row.bis <= bis;
        if (umfasst || innerhalb || beginntInnen || endetInnen) {
            m_db.Disconnect();
            return false;
        }
    }
    const bool ok = m_db.InsertRow(QStringLiteral("Ausfallzeiten"),
                                   {{QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                    {QStringLiteral("AusfallVon"), Von},
                                    {QStringLiteral("AusfallBis"), Bis},
                                    {QStringLiteral("Stunden"), Stunden.toVariant()},
                                    {QStringLiteral("Grund"), DomainUtil::Bind(Grund)}});
    if (ok) {
        drop();
        m_updates.SetNewUpdate(UpdateBereich);
    }
    m_db.Disconnect();
    return ok;
}

bool clsAusfallzeiten::GetAusfallzeitenDaterange(int MitarbeiterID, const QDate &Von, const QDate &Bis,
                                                 Recordset &Target)
{
    // Without the table, Target is an empty recordset with the expected columns, and the result is
    // true.
    if (!tableExists()) {
        Target.open(columnNames());
        return true;
    }
    const QString von = m_db.GetSQLDatum(Von);
    const QString bis = m_db.GetSQLDatum(Bis);
    // The three conditions match a period that covers Von, a period that covers Bis, and a period
    // lying inside Von to Bis.
    QString sql = QStringLiteral("select * from Ausfallzeiten where ((AusfallVon<=%1 and AusfallBis>=%1) or "
                                 "(AusfallVon<=%2 and AusfallBis>=%2) or (AusfallVon>=%1 and AusfallBis<=%2))")
                      .arg(von, bis);
    if (MitarbeiterID != 0)
        sql += QStringLiteral(" and MitarbeiterID=") + QString::number(MitarbeiterID);
    // True is returned whatever GetQueryRecordset reports; Target stays as that call left it.
    m_db.GetQueryRecordset(sql, Target);
    return true;
}
