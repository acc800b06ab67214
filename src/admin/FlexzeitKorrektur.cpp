#include "FlexzeitKorrektur.h"

#include "clsDBUpdates.h"
#include "clsData.h"
#include "modCheckValues.h"

namespace FlexzeitKorrektur {

bool LeseKontostand(const QString &Text, Currency *Wert)
{
    qint64 raw = 0;
    if (!modCheckValues::LeseZehntausendstel(Text, &raw))
        return false;
    if (Wert)
        *Wert = Currency::fromRaw(raw);
    return true;
}

bool Speichern(clsData &db, clsDBUpdates &updates, int MitarbeiterID, Currency NeuerStand, int ModUser,
               const QDateTime &Jetzt)
{
    if (MitarbeiterID <= 0)
        return false;
    if (!db.Connect())
        return false;
    bool ok = false;
    {
        clsData::Transaction tx(db);
        Recordset rs;
        ok = tx.ok()
            && db.GetQueryRecordset(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=?"),
                                    {MitarbeiterID}, rs);
        Currency alterStand;
        if (ok) {
            if (!rs.eof()) {
                alterStand = Currency::fromVariant(rs.value(QStringLiteral("Flexzeitkonto")));
                ok = db.UpdateRows(QStringLiteral("MitarbeiterQD"),
                                   {{QStringLiteral("Flexzeitkonto"), NeuerStand.toVariant()}},
                                   QStringLiteral("MitarbeiterID=?"), {MitarbeiterID});
            } else {
                ok = db.InsertRow(QStringLiteral("MitarbeiterQD"),
                                  {{QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                   {QStringLiteral("Flexzeitkonto"), NeuerStand.toVariant()}});
            }
        }
        ok = ok
            && db.InsertRow(QStringLiteral("FlexzeitProtokoll"),
                            {{QStringLiteral("MitarbeiterID"), MitarbeiterID},
                             {QStringLiteral("Datum"), QDateTime(Jetzt.date(), QTime(0, 0))},
                             {QStringLiteral("AlterStand"), alterStand.toVariant()},
                             {QStringLiteral("AlteStunden"), 0},
                             {QStringLiteral("NeuerKontostand"), NeuerStand.toVariant()},
                             {QStringLiteral("NeueStunden"), 0},
                             {QStringLiteral("SollStunden"), 0},
                             {QStringLiteral("IstStunden"), 0},
                             {QStringLiteral("AType"), ATypeManuell},
                             {QStringLiteral("ModDatum"), Jetzt},
                             {QStringLiteral("ModUser"), ModUser}});
        ok = ok && updates.SetNewUpdate(clsDBUpdates::BereichMitarbeiter);
        ok = ok && tx.commit();
    }
    db.Disconnect();
    return ok;
}

int KontostandFarbe(Currency Stand)
{
    if (Stand.raw() < 0)
        return FarbeNegativ;
    if (Stand.raw() > 0)
        return FarbePositiv;
    return -1;
}

} // namespace FlexzeitKorrektur
