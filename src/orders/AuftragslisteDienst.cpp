#include "AuftragslisteDienst.h"

#include "AuftragsInfoSpeicher.h"
#include "Objects.h"
#include "clsData.h"

#include <QRegularExpression>

namespace Auftragsliste {

QDate StandardVon(const QDate &heute) { return heute.addMonths(-1); }

namespace {
// An order's target hours as the list shows and saves them.
const QString kStandSql = QStringLiteral("select Soll, Garantie from QD_AuftragsInfo where Auftragsnr = ?");
} // namespace

Datenstand StandAuftrag(const QString &auftragsnr)
{
    if (!ObjData)
        return Datenstand();
    return Datenstand::Lesen(*ObjData, kStandSql, {auftragsnr});
}

bool LadeAuftrag(const QString &auftragsnr, Auftrag &a)
{
    a = Auftrag();
    a.auftragsnr = auftragsnr;
    a.stand = StandAuftrag(auftragsnr);
    if (a.stand.IstLeer())
        return false;
    Recordset rs;
    if (!ObjData->GetQueryRecordset(QStringLiteral("select Soll, Garantie from QD_AuftragsInfo where Auftragsnr = ?"),
                                    {auftragsnr}, rs))
        return false;
    if (!rs.eof()) {
        a.soll = rs.valueAt(0, 0);
        const QVariant g = rs.valueAt(0, 1);
        a.garantie = !g.isNull() && g.toInt() == 1;
    }
    return true;
}

bool LadeAuftraege(const QDate &von, const QDate &bis, bool nurOhneSoll, QVector<Auftrag> &liste)
{
    liste.clear();
    if (!ObjData)
        return false;
    // Datum holds the day; the range ends before the day after the last day.
    QString sql = QStringLiteral(
                      "select distinct a.Zusatz1, i.Soll, i.Garantie, i.Auftragsnr from QD_Arbeiten a "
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
        // The stand of each order from the list's own rows: what the list shows is
        // what a save compares, with no read of its own per order.
        QVector<QVector<QVariant>> zeilen;
        if (!rs.valueAt(i, 3).isNull())
            zeilen.append({a.soll, g});
        a.stand = Datenstand::Aus(kStandSql, {text}, zeilen);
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
        // Each order as the list showed it: another workstation's target stays.
        QStringList meldungen;
        for (int i = 0; ok && i < aenderungen.size(); ++i) {
            const Aenderung &a = aenderungen.at(i);
            const Datenstand::Befund b = a.stand ? a.stand->Pruefen(*ObjData) : Datenstand::Befund::Gleich;
            if (b == Datenstand::Befund::Fehler) {
                ok = false;
            } else if (b != Datenstand::Befund::Gleich) {
                e.veraltet.append(i);
                meldungen << Datenstand::Meldung(b, Datenstand::Bezeichnung(QStringLiteral("Der Auftrag"), a.auftragsnr));
            }
        }
        if (!e.veraltet.isEmpty()) {
            e.meldung = meldungen.join(QLatin1Char('\n'));
            ok = false;
        }
        for (int i = 0; ok && i < aenderungen.size(); ++i)
            ok = AuftragsInfoSpeicher::Schreibe(aenderungen.at(i).auftragsnr, sollWerte.at(i),
                                                aenderungen.at(i).garantie ? 1 : 0);
        // What the list now shows, as written.
        QVector<Datenstand> neu(aenderungen.size());
        for (int i = 0; ok && i < aenderungen.size(); ++i) {
            if (!aenderungen.at(i).stand)
                continue;
            neu[i] = StandAuftrag(aenderungen.at(i).auftragsnr);
            ok = !neu.at(i).IstLeer();
        }
        ok = ok && tx.commit();
        for (int i = 0; ok && i < aenderungen.size(); ++i)
            if (aenderungen.at(i).stand)
                *aenderungen.at(i).stand = neu.at(i);
    }
    ObjData->Disconnect();
    e.gespeichert = ok;
    return e;
}

} // namespace Auftragsliste
