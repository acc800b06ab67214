/*
 * Reads, saves and deletes the correction reasons through the global ObjData, connecting and
 * disconnecting around each write. Lese takes the remark's Datenstand before its text; Speichern
 * and Loeschen hand that stand to aktuell inside their write transaction, which turns a changed,
 * deleted or unreadable stored remark into the matching Ergebnis and message before anything is
 * written. A new remark (BemID 0) is saved without that comparison.
 */
#include "Korrekturgruende.h"

#include "DomainUtil.h"
#include "Objects.h"
#include "clsData.h"

namespace Korrekturgruende {

namespace {

// The stand is taken over the same query Lese uses for the text: the remark's Bem column by its
// key.
Datenstand stand(int bemID)
{
    return Datenstand::Lesen(*ObjData, QStringLiteral("select Bem from KorrekturBemerkungen where BemID=?"), {bemID});
}

// Inside the write transaction: the remark as the window showed it. True when the
// write may go on; otherwise *ergebnis and the refusal in *meldung.
bool aktuell(const Datenstand *s, const QString &angezeigt, Ergebnis *ergebnis, QString *meldung,
             Datenstand::Vorgang vorgang = Datenstand::Vorgang::Speichern)
{
    // Without a stand there is nothing to compare, and that counts as unchanged.
    const Datenstand::Befund b = s ? s->Pruefen(*ObjData) : Datenstand::Befund::Gleich;
    switch (b) {
    case Datenstand::Befund::Gleich:
        return true;
    case Datenstand::Befund::Fehler:
        *ergebnis = Ergebnis::Fehler;
        return false;
    case Datenstand::Befund::Geaendert:
    case Datenstand::Befund::Geloescht:
        *ergebnis = b == Datenstand::Befund::Geaendert ? Ergebnis::Veraltet : Ergebnis::Fehlt;
        if (meldung)
            *meldung = Datenstand::Meldung(b, Bezeichnung(angezeigt), vorgang);
        return false;
    }
    // Reached only for a finding not handled above.
    return false;
}

} // namespace

bool Laden(QVector<QPair<int, QString>> &liste)
{
    liste.clear();
    Recordset rs;
    if (!ObjData->GetQueryRecordset(QStringLiteral("select BemID, Bem from KorrekturBemerkungen"), rs))
        return false;
    // Rows with a Null text are skipped, so the list can hold fewer entries than the table.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!rs.isNull(QStringLiteral("Bem")))
            liste.append({rs.value(QStringLiteral("BemID")).toInt(), rs.value(QStringLiteral("Bem")).toString()});
    return true;
}

bool Lese(int bemID, QString &text, bool &vorhanden, Datenstand &s)
{
    vorhanden = false;
    // The stand comes first; an empty one counts as a failed read and returns before the text
    // query runs.
    s = stand(bemID);
    if (s.IstLeer())
        return false;
    Recordset rs;
    if (!ObjData->GetQueryRecordset(QStringLiteral("select Bem from KorrekturBemerkungen where BemID=?"), {bemID}, rs))
        return false;
    // No row, or a Null text, leaves vorhanden false and text untouched, and the call still
    // returns true.
    if (!rs.eof() && !rs.isNull(QStringLiteral("Bem"))) {
        vorhanden = true;
        text = rs.value(QStringLiteral("Bem")).toString();
    }
    return true;
}

QString Bezeichnung(const QString &text)
{
    return Datenstand::Bezeichnung(QStringLiteral("Der Korrekturgrund"), text);
}

Ergebnis Speichern(int &bemID, const QString &text, QString *meldung, const Datenstand *s, const QString &angezeigt)
{
    // Blank or whitespace-only text is refused, yet text that passes is stored untrimmed, and the
    // length limit counts its leading and trailing blanks too.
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
    // The text checks run before connecting, so a refused text never touches the database.
    if (!ObjData->Connect())
        return Ergebnis::Fehler;
    Ergebnis e = Ergebnis::Fehler;
    // key goes to SaveRecord and is copied back into bemID only after a commit, so every other
    // outcome leaves bemID as the caller passed it.
    qint64 key = bemID;
    {
        clsData::Transaction tx(*ObjData);
        if (tx.ok() && aktuell(bemID != 0 ? s : nullptr, angezeigt, &e, meldung)) {
            const auto r = ObjData->SaveRecord(QStringLiteral("KorrekturBemerkungen"), QStringLiteral("BemID"), key,
                                               {{QStringLiteral("Bem"), DomainUtil::Bind(text)}});
            // Missing means the row to update is gone; the transaction then ends without a commit.
            if (r == clsData::SaveResult::Missing) {
                // Gone before the window showed it: deleted all the same.
                e = Ergebnis::Fehlt;
                if (meldung)
                    *meldung = Datenstand::Meldung(Datenstand::Befund::Geloescht, Bezeichnung(angezeigt));
            } else if (r == clsData::SaveResult::Saved && tx.commit()) {
                e = Ergebnis::Gespeichert;
            }
        }
    }
    // Runs after the transaction's scope has closed, so the transaction object is already gone
    // when the connection is dropped.
    ObjData->Disconnect();
    if (e == Ergebnis::Gespeichert)
        bemID = int(key);
    return e;
}

bool Loeschen(int bemID, const Datenstand *s, const QString &angezeigt, QString *meldung)
{
    if (meldung)
        meldung->clear();
    if (!ObjData->Connect())
        return false;
    bool ok = false;
    {
        clsData::Transaction tx(*ObjData);
        Ergebnis e = Ergebnis::Fehler;
        // The delete runs only when the transaction opened and the stand still matches; a refusal
        // returns false like a database error, with the reason in *meldung.
        ok = tx.ok() && aktuell(s, angezeigt, &e, meldung, Datenstand::Vorgang::Loeschen)
            && ObjData->Execute(QStringLiteral("delete * from KorrekturBemerkungen where BemID=?"), {bemID});
        ok = ok && tx.commit();
    }
    ObjData->Disconnect();
    return ok;
}

} // namespace Korrekturgruende
