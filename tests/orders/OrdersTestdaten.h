/*
 * Test data written through the global ObjData connection into the order tables, plus readers used
 * to check what the code under test left there. Bookings get increasing LfdNr values from one
 * counter that no test resets, their date at midnight of the start, and their hours from start and
 * end; a running booking gets typed Nulls for Bis and Stunden. InfoZeile and InfoAnzahl read
 * QD_AuftragsInfo back.
 */
#pragma once
// Test helper (header only): order-work bookings in QD_Arbeiten and order rows in
// QD_AuftragsInfo, written straight into the fixture database.

#include "Objects.h"
#include "clsData.h"

#include <QDateTime>
#include <QVariant>

namespace OrdersTestdaten {

// A function-local static so all callers share one counter; the pre-increment in Buchung makes
// 1001 the first number.
inline qint64 &naechsteLfdNr()
{
    static qint64 nr = 1000;
    return nr;
}

// A booking of an action on an order; bis invalid: still running (no Bis, no Stunden).
inline bool Buchung(int mitarbeiterID, const QString &auftragsnr, const QDateTime &von, const QDateTime &bis,
                    const QString &taetigkeit = QStringLiteral("Auftragsarbeit"), int status = 0)
{
    // A typed Null, so Bis is written as a Null of the date-time type.
    const QVariant nullDatum(QMetaType::fromType<QDateTime>());
    // Hours from the seconds between the times, e.g. 08:00 to 09:30 is 5400 / 3600 = 1.5.
    const QVariant stunden = bis.isValid() ? QVariant(von.secsTo(bis) / 3600.0) : QVariant(QMetaType::fromType<double>());
    return ObjData->InsertRow(QStringLiteral("QD_Arbeiten"),
                              {{"LfdNr", ++naechsteLfdNr()},
                               {"MitarbeiterID", mitarbeiterID},
                               {"Datum", QDateTime(von.date(), QTime(0, 0))},
                               {"Von", von},
                               {"Bis", bis.isValid() ? QVariant(bis) : nullDatum},
                               {"Zusatz1", auftragsnr},
                               {"Taetigkeit", taetigkeit},
                               {"Stunden", stunden},
                               {"Status", status}});
}

inline bool Info(const QString &auftragsnr, const QVariant &soll, const QVariant &garantie)
{
    return ObjData->InsertRow(QStringLiteral("QD_AuftragsInfo"),
                              {{"Auftragsnr", auftragsnr}, {"Soll", soll}, {"Garantie", garantie}});
}

// Returns an empty list when no row exists for the order, else Soll and Garantie in that order.
inline QVariantList InfoZeile(const QString &auftragsnr)
{
    Recordset rs;
    ObjData->GetQueryRecordset(QStringLiteral("select Soll, Garantie from QD_AuftragsInfo where Auftragsnr = ?"),
                               {auftragsnr}, rs);
    if (rs.eof())
        return {};
    return {rs.value(0), rs.value(1)};
}

inline int InfoAnzahl()
{
    Recordset rs;
    ObjData->GetQueryRecordset(QStringLiteral("select count(*) from QD_AuftragsInfo"), rs);
    return rs.value(0).toInt();
}

} // namespace OrdersTestdaten
