#include "clsDBUpdates.h"

#include "Objects.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <cstdlib>

namespace {

QDateTime wholeSeconds(const QDateTime &dt)
{
    QDateTime t = dt;
    t.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
    return t;
}

QDateTime epoch1800()
{
    return QDateTime(QDate(1800, 1, 1), QTime(0, 0));
}

} // namespace

clsDBUpdates::clsDBUpdates(Clock clock)
    : m_clock(std::move(clock)), m_readTime(epoch1800())
{
}

void clsDBUpdates::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QDateTime clsDBUpdates::now() const
{
    return wholeSeconds(m_clock ? m_clock() : QDateTime::currentDateTime());
}

QDateTime clsDBUpdates::DefaultDate()
{
    return QDateTime(QDate(1753, 1, 1), QTime(0, 0));
}

QDateTime clsDBUpdates::GetLastUpdate(int UpdateBereich)
{
    QDateTime result = DefaultDate();
    if (!ObjData)
        return result;
    clsData &db = *ObjData;

    const QDateTime jetzt = now();
    // Whole seconds between the last read and now; a clock set back counts as well,
    // so such a workstation does not keep an old copy until its clock catches up.
    const qint64 elapsed = std::llabs(m_readTime.secsTo(jetzt));
    // A read that failed (no connection, or the query) waits for the same interval
    // as one that succeeded: one message per interval, not one per question, and
    // the old copy (if any) answers meanwhile.
    if (!m_readTried || elapsed > ReReadSeconds) {
        m_readTried = true;
        m_readTime = jetzt;
        if (db.Connect()) {
            Recordset rs;
            ++m_readCount;
            if (db.GetQueryRecordset(QStringLiteral("select * from LastUpdates"), rs)) {
                m_copy = rs;
                m_hasCopy = true;
            }
            db.Disconnect();
        }
    }

    if (m_hasCopy && m_copy.isOpen() && m_copy.rawRowCount() > 0) {
        m_copy.setFilter(Recordset::Eq(QStringLiteral("B_ID"), UpdateBereich));
        if (!m_copy.eof())
            result = clsData::GetDateValue(m_copy.field(QStringLiteral("Datum")), result);
        m_copy.clearFilter();
    }
    return result;
}

bool clsDBUpdates::SetNewUpdate(int UpdateBereich)
{
    if (!ObjData)
        return false;
    clsData &db = *ObjData;
    if (!db.Connect())
        return false;

    bool stamped = false;
    {
        // Committed in every case: a stamp that fails or finds no row must not doom a
        // caller's transaction that holds the change being announced.
        clsData::Transaction tx(db);
        Recordset rs;
        if (tx.ok()
            && db.GetQueryRecordset(QStringLiteral("select * from LastUpdates where B_ID=?"), {UpdateBereich}, rs)
            && !rs.eof()) {
            // Readers compare stamps for inequality only: a stamp equal to the stored
            // one (a second change within the same second) would go unnoticed.
            QDateTime stamp = now();
            for (int i = 0; i < rs.recordCount(); ++i) {
                const QVariant v = rs.valueAt(i, QStringLiteral("Datum"));
                if (v.isValid() && !v.isNull() && wholeSeconds(v.toDateTime()) == stamp)
                    stamp = stamp.addSecs(1);
            }
            stamped = db.UpdateRows(QStringLiteral("LastUpdates"), {{QStringLiteral("Datum"), stamp}},
                                    QStringLiteral("B_ID=?"), {UpdateBereich})
                && db.RowsAffected() > 0;
        }
        if (tx.ok() && !tx.commit())
            stamped = false;
    }
    if (stamped)
        m_readTime = epoch1800();   // this workstation reads its own stamp at once
    db.Disconnect();
    return stamped;
}

void clsDBUpdates::CheckBereich(int BereichID)
{
    if (!ObjData)
        return;
    clsData &db = *ObjData;
    if (!db.Connect())
        return;
    {
        clsData::Transaction tx(db);
        Recordset rs;
        if (tx.ok()
            && db.GetQueryRecordset(QStringLiteral("select * from LastUpdates where B_ID=?"), {BereichID}, rs)
            && rs.eof())
            db.InsertRow(QStringLiteral("LastUpdates"),
                         {{QStringLiteral("B_ID"), BereichID}, {QStringLiteral("Datum"), now()}});
        if (tx.ok())
            tx.commit();
    }
    db.Disconnect();
}
