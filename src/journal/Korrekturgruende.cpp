#include "Korrekturgruende.h"

#include "DomainUtil.h"
#include "Objects.h"
#include "clsData.h"

namespace Korrekturgruende {

bool Laden(QVector<QPair<int, QString>> &liste)
{
    liste.clear();
    Recordset rs;
    if (!ObjData->GetQueryRecordset(QStringLiteral("select BemID, Bem from KorrekturBemerkungen"), rs))
        return false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!rs.isNull(QStringLiteral("Bem")))
            liste.append({rs.value(QStringLiteral("BemID")).toInt(), rs.value(QStringLiteral("Bem")).toString()});
    return true;
}

Ergebnis Speichern(int &bemID, const QString &text, QString *meldung)
{
    if (text.trimmed().isEmpty()) {
        if (meldung)
            *meldung = QStringLiteral("Bitte geben Sie einen Korrekturgrund ein.");
        return Ergebnis::Abgelehnt;
    }
    if (text.size() > MaxLaenge) {
        if (meldung)
            *meldung = QStringLiteral("Der Korrekturgrund darf höchstens %1 Zeichen lang sein.").arg(MaxLaenge);
        return Ergebnis::Abgelehnt;
    }
    qint64 key = bemID;
    const auto r = ObjData->SaveRecord(QStringLiteral("KorrekturBemerkungen"), QStringLiteral("BemID"), key,
                                       {{QStringLiteral("Bem"), DomainUtil::Bind(text)}});
    if (r == clsData::SaveResult::Failed)
        return Ergebnis::Fehler;
    if (r == clsData::SaveResult::Missing)
        return Ergebnis::Fehlt;
    bemID = int(key);
    return Ergebnis::Gespeichert;
}

bool Loeschen(int bemID)
{
    return ObjData->Execute(QStringLiteral("delete * from KorrekturBemerkungen where BemID=?"), {bemID});
}

} // namespace Korrekturgruende
