#include "AuftragslisteDienst.h"

#include "AuftragsInfoSpeicher.h"
#include "Objects.h"
#include "clsData.h"

#include <QRegularExpression>

namespace Auftragsliste {

QDate StandardVon(const QDate &heute) { return heute.addMonths(-1); }

bool LadeAuftraege(const QDate &von, const QDate &bis, bool nurOhneSoll, QVector<Auftrag> &liste)
{
    liste.clear();
    if (!ObjData)
        return false;
    // Datum holds the day; the range ends before the day after the last day.
    QString sql = QStringLiteral(
                      "select distinct a.Zusatz1, i.Soll, i.Garantie from QD_Arbeiten a "
                      "left join QD_AuftragsInfo i on a.Zusatz1 = i.Auftragsnr "
                      "where a.Taetigkeit = 'Auftragsarbeit' and a.Status = 0 and a.Datum >= %1 and a.Datum < %2")
                      .arg(ObjData->GetSQLDatum(von), ObjData->GetSQLDatum(bis.addDays(1)));
    if (nurOhneSoll)
        sql += QStringLiteral(" and i.Soll is null");
    sql += QStringLiteral(" order by a.Zusatz1 collate Deutsch");
    Recordset rs;
    if (!ObjData->GetQueryRecordset(sql, rs))
        return false;
    liste.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVariant nr = rs.valueAt(i, 0);
        const QString text = nr.isNull() ? QString() : nr.toString();
        if (text.isEmpty())
            continue;
        Auftrag a;
        a.auftragsnr = text;
        a.soll = rs.valueAt(i, 1);
        const QVariant g = rs.valueAt(i, 2);
        a.garantie = !g.isNull() && g.toInt() == 1;
        liste.append(a);
    }
    return true;
}

SollEingabe LeseSoll(const QString &text, Currency &wert)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return SollEingabe::Leer;
    static const QRegularExpression muster(QStringLiteral("^(\\d{1,9})(?:[.,](\\d{0,4}))?$|^[.,](\\d{1,4})$"));
    const QRegularExpressionMatch m = muster.match(t);
    if (!m.hasMatch())
        return SollEingabe::Ungueltig;
    const qint64 ganz = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong();
    QString nachkomma = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
    nachkomma = nachkomma.leftJustified(4, QLatin1Char('0'));
    wert = Currency::fromRaw(ganz * 10000 + nachkomma.toLongLong());
    return SollEingabe::Zahl;
}

QString SollText(const QVariant &soll)
{
    if (!soll.isValid() || soll.isNull())
        return QString();
    return Currency::fromVariant(soll).format();
}

QString WarnungSoll(const QString &auftragsnr)
{
    return QStringLiteral("Bitte geben Sie für den Auftrag ") + auftragsnr
        + QStringLiteral(" gültige Soll-Stunden ein.");
}

SpeicherErgebnis Speichere(const QVector<Aenderung> &aenderungen)
{
    SpeicherErgebnis e;
    QVector<std::optional<Currency>> sollWerte;
    sollWerte.reserve(aenderungen.size());
    for (int i = 0; i < aenderungen.size(); ++i) {
        Currency wert;
        switch (LeseSoll(aenderungen.at(i).sollText, wert)) {
        case SollEingabe::Leer:
            sollWerte.append(std::nullopt);
            break;
        case SollEingabe::Zahl:
            sollWerte.append(wert);
            break;
        case SollEingabe::Ungueltig:
            e.ungueltig = i;
            e.warnung = WarnungSoll(aenderungen.at(i).auftragsnr);
            return e;
        }
    }
    if (aenderungen.isEmpty()) {
        e.gespeichert = true;
        return e;
    }
    if (!ObjData || !ObjData->Connect())
        return e;
    bool ok = false;
    {
        clsData::Transaction tx(*ObjData);
        ok = tx.ok();
        for (int i = 0; ok && i < aenderungen.size(); ++i)
            ok = AuftragsInfoSpeicher::Schreibe(aenderungen.at(i).auftragsnr, sollWerte.at(i),
                                                aenderungen.at(i).garantie ? 1 : 0);
        ok = ok && tx.commit();
    }
    ObjData->Disconnect();
    e.gespeichert = ok;
    return e;
}

} // namespace Auftragsliste
