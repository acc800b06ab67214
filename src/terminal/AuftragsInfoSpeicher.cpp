/*
 * Writes the target hours and guarantee of an order into QD_AuftragsInfo. Schreibe does the
 * look-up and the insert or update, and expects the caller to already hold the connection and a
 * transaction. SetzeSoll supplies both around one Schreibe call and disconnects afterwards.
 */
#include "AuftragsInfoSpeicher.h"

#include "Objects.h"
#include "clsData.h"

namespace AuftragsInfoSpeicher {

bool Schreibe(const QString &auftragsnr, std::optional<Currency> sollStunden, std::optional<int> garantie)
{
    // An absent target is stored as a null QVariant typed as double.
    const QVariant soll = sollStunden ? sollStunden->toVariant() : QVariant(QMetaType::fromType<double>());
    Recordset rs;
    if (!ObjData->GetQueryRecordset(QStringLiteral("select Auftragsnr from QD_AuftragsInfo where Auftragsnr = ?"),
                                    {auftragsnr}, rs))
        return false;
    if (rs.eof()) {
        return ObjData->InsertRow(QStringLiteral("QD_AuftragsInfo"),
                                  {{QStringLiteral("Auftragsnr"), auftragsnr},
                                   {QStringLiteral("Soll"), soll},
                                   {QStringLiteral("Garantie"), garantie.value_or(0)}});
    }
    // An existing row always gets Soll rewritten, even to null; Garantie changes only when one is
    // given.
    clsData::FieldValues werte{{QStringLiteral("Soll"), soll}};
    if (garantie)
        werte.append({QStringLiteral("Garantie"), *garantie});
    return ObjData->UpdateRows(QStringLiteral("QD_AuftragsInfo"), werte, QStringLiteral("Auftragsnr = ?"),
                               {auftragsnr});
}

bool SetzeSoll(const QString &auftragsnr, Currency soll)
{
    if (!ObjData || !ObjData->Connect())
        return false;
    bool ok = false;
    {
        clsData::Transaction tx(*ObjData);
        ok = tx.ok() && Schreibe(auftragsnr, soll, std::nullopt);
        ok = ok && tx.commit();
    }
    // The block above ends the transaction object before Disconnect runs.
    ObjData->Disconnect();
    return ok;
}

} // namespace AuftragsInfoSpeicher
