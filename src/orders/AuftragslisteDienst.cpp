/*
 * Builds the order list and saves its edits through the shared ObjData connection. LadeAuftraege
 * reads every distinct trimmed booked order number together with all its QD_AuftragsInfo target
 * rows in one query, then groups those rows per number. Each group goes to ausZielzeilen, which
 * picks the counting row with ZielZeile and records a Datenstand from the same rows under the
 * ZielAbfrage text; LadeAuftrag does the same for one number. Speichere parses the typed targets
 * in order and stops at the first refused one. It then checks each change's Datenstand, writes and
 * rereads the stands inside one transaction, and copies the new stands to the callers only after
 * the commit.
 */
#include "AuftragslisteDienst.h"

#include "AuftragsInfoDienst.h"
#include "AuftragsInfoSpeicher.h"
#include "Objects.h"
#include "clsData.h"

#include <QHash>
#include <QRegularExpression>

namespace Auftragsliste {

QDate StandardVon(const QDate &heute) { return heute.addMonths(-1); }

Datenstand StandAuftrag(const QString &auftragsnr)
{
    // Without a data object the stand is empty, which Speichere treats as a failed reread.
    if (!ObjData)
        return Datenstand();
    // The same ZielAbfrage text and values that ausZielzeilen records, so a stand read here and
    // one built from listed rows name the same query.
    const AuftragsInfo::Bedingung ziel = AuftragsInfo::ZielAbfrage(auftragsnr);
    return Datenstand::Lesen(*ObjData, ziel.sql, ziel.werte);
}

namespace {
// An order's target and guarantee from its target rows (Auftragsnr, Soll,
// Garantie) as ZielAbfrage gives them, and its stand from the same rows: what the
// list shows is what a save compares.
void ausZielzeilen(const QString &auftragsnr, const QVector<QVector<QVariant>> &zeilen, Auftrag &a)
{
    a.auftragsnr = auftragsnr;
    QStringList gespeichert;
    for (const QVector<QVariant> &z : zeilen)
        gespeichert << z.value(0).toString();
    // ZielZeile gives -1 only for no rows; soll then stays the default null QVariant and garantie
    // false.
    const int zaehlt = AuftragsInfo::ZielZeile(gespeichert);
    if (zaehlt >= 0) {
        a.soll = zeilen.at(zaehlt).value(1);
        const QVariant g = zeilen.at(zaehlt).value(2);
        // Only a stored 1 counts as guarantee; null or any other value reads as false.
        a.garantie = !g.isNull() && g.toInt() == 1;
    }
    const AuftragsInfo::Bedingung ziel = AuftragsInfo::ZielAbfrage(auftragsnr);
    a.stand = Datenstand::Aus(ziel.sql, ziel.werte, zeilen);
}
} // namespace

bool LadeAuftrag(const QString &auftragsnr, Auftrag &a)
{
    a = Auftrag();
    a.auftragsnr = auftragsnr;
    if (!ObjData)
        return false;
    const AuftragsInfo::Bedingung ziel = AuftragsInfo::ZielAbfrage(auftragsnr);
    Recordset rs;
    if (!ObjData->GetQueryRecordset(ziel.sql, ziel.werte, rs))
        return false;
    QVector<QVector<QVariant>> zeilen;
    // The rows come in ZielAbfrage's column order (Auftragsnr, Soll, Garantie) and sorted by the
    // stored number, which is the order ZielZeile expects.
    for (int r = 0; r < rs.rawRowCount(); ++r)
        zeilen.append(rs.rawRow(r));
    ausZielzeilen(auftragsnr, zeilen, a);
    return true;
}

bool LadeAuftraege(const QDate &von, const QDate &bis, bool nurOhneSoll, QVector<Auftrag> &liste)
{
    liste.clear();
    if (!ObjData)
        return false;
    // One line per order: the booked numbers without their blanks, letter case
    // aside, each with all its target rows, compared as the order information
    // compares them. Datum holds the day; the range ends before the day after the
    // last day.
    const QString sql =
        QStringLiteral("select k.Nr, i.Auftragsnr, i.Soll, i.Garantie from (select distinct %1 as Nr from QD_Arbeiten a "
                       "where a.Taetigkeit = 'Auftragsarbeit' and a.Status = 0 and a.Datum >= %2 and a.Datum < %3) k "
                       "left join QD_AuftragsInfo i on %4 "
                       "order by k.Nr collate Deutsch, i.Auftragsnr")
            .arg(AuftragsInfo::NummerAusdruck(QStringLiteral("a.Zusatz1")), ObjData->GetSQLDatum(von),
                 ObjData->GetSQLDatum(bis.addDays(1)),
                 AuftragsInfo::NummerGleichSpalte(QStringLiteral("i.Auftragsnr"), QStringLiteral("k.Nr")));
    Recordset rs;
    // No bound values: the dates enter as literals from GetSQLDatum, and the join compares two
    // columns, so NummerGleichSpalte binds nothing.
    if (!ObjData->GetQueryRecordset(sql, rs))
        return false;
    // Each order's target rows in the order read (by the stored number, as
    // ZielAbfrage orders them); the orders in the order of their first row.
    QVector<QString> nummern;
    QVector<QVector<QVector<QVariant>>> zielzeilen;
    QHash<QString, int> index;
    for (int r = 0; r < rs.rawRowCount(); ++r) {
        const QVector<QVariant> &z = rs.rawRow(r);
        // A null Zusatz1 and a number of only blanks both end up empty here and are dropped.
        const QString nr = z.value(0).isNull() ? QString() : z.value(0).toString();
        if (nr.isEmpty())
            continue;
        // The hash maps a number to its slot in nummern and zielzeilen; both are appended
        // together, so the same index addresses a number and its rows.
        auto it = index.constFind(nr);
        if (it == index.constEnd()) {
            it = index.insert(nr, nummern.size());
            nummern.append(nr);
            zielzeilen.append(QVector<QVector<QVariant>>());
        }
        // A null i.Auftragsnr means the left join found no target row; the number keeps an entry
        // with no rows and is listed without a target.
        if (!z.value(1).isNull())
            zielzeilen[*it].append({z.value(1), z.value(2), z.value(3)});
    }
    liste.reserve(nummern.size());
    for (int n = 0; n < nummern.size(); ++n) {
        Auftrag a;
        ausZielzeilen(nummern.at(n), zielzeilen.at(n), a);
        // With nurOhneSoll, orders are kept only when their counting row has a null Soll or they
        // have no row at all.
        if (nurOhneSoll && !a.soll.isNull())
            continue;
        liste.append(a);
    }
    return true;
}

SollEingabe LeseSoll(const QString &text, Currency &wert)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return SollEingabe::Leer;
    // "12", "12,5", "12." and ",75" match, while "1.234,5", "-3" and "1e2" do not. Nine integer
    // digits at most keep ganz * 10000 well inside qint64.
    static const QRegularExpression muster(QStringLiteral("^(\\d{1,9})(?:[.,](\\d{0,4}))?$|^[.,](\\d{1,4})$"));
    const QRegularExpressionMatch m = muster.match(t);
    if (!m.hasMatch())
        return SollEingabe::Ungueltig;
    // The second alternative (",75") leaves group 1 empty, so the integer part is 0.
    const qint64 ganz = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong();
    QString nachkomma = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
    // Decimals are padded on the right to four places: "12,5" gives 12 * 10000 + 5000 = 125000
    // raw, and "12." gives 120000.
    nachkomma = nachkomma.leftJustified(4, QLatin1Char('0'));
    wert = Currency::fromRaw(ganz * 10000 + nachkomma.toLongLong());
    return SollEingabe::Zahl;
}

QString SollText(const QVariant &soll)
{
    // An invalid or null QVariant both mean no target and show as "".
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
    // Every text is parsed before the database is touched; the first refused one returns its index
    // and warning with gespeichert false.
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
    // An empty change list counts as saved without opening a connection.
    if (aenderungen.isEmpty()) {
        e.gespeichert = true;
        return e;
    }
    // A failed connect returns gespeichert false with no warning and no stale indexes.
    if (!ObjData || !ObjData->Connect())
        return e;
    bool ok = false;
    {
        clsData::Transaction tx(*ObjData);
        // ok starts as whether the transaction began; every later step runs only while it holds.
        ok = tx.ok();
        // Each order as the list showed it: another workstation's target stays.
        QStringList meldungen;
        for (int i = 0; ok && i < aenderungen.size(); ++i) {
            const Aenderung &a = aenderungen.at(i);
            // A change without a stand pointer is not checked and counts as unchanged.
            const Datenstand::Befund b = a.stand ? a.stand->Pruefen(*ObjData) : Datenstand::Befund::Gleich;
            if (b == Datenstand::Befund::Fehler) {
                ok = false;
            } else if (b != Datenstand::Befund::Gleich) {
                // All stale changes are collected before refusing, so the caller can reload every
                // one of them together.
                e.veraltet.append(i);
                meldungen << Datenstand::Meldung(b, Datenstand::Bezeichnung(QStringLiteral("Der Auftrag"), a.auftragsnr));
            }
        }
        // Any stale change stops the save before the first write; meldung has one line per stale
        // order.
        if (!e.veraltet.isEmpty()) {
            e.meldung = meldungen.join(QLatin1Char('\n'));
            ok = false;
        }
        for (int i = 0; ok && i < aenderungen.size(); ++i)
            ok = AuftragsInfoSpeicher::Schreibe(aenderungen.at(i).auftragsnr, sollWerte.at(i),
                                                aenderungen.at(i).garantie ? 1 : 0);
        // What the list now shows, as written.
        QVector<Datenstand> neu(aenderungen.size());
        // Stands are reread inside the transaction after the writes, so they show what this save
        // wrote.
        for (int i = 0; ok && i < aenderungen.size(); ++i) {
            if (!aenderungen.at(i).stand)
                continue;
            neu[i] = StandAuftrag(aenderungen.at(i).auftragsnr);
            ok = !neu.at(i).IstLeer();
        }
        // Callers' stands are replaced only after a successful commit, so after a failure they
        // still hold the rows as listed.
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
