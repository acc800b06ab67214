#include "AuftragsInfoDienst.h"

#include "Auftragsdaten.h"
#include "Objects.h"
#include "clsData.h"
#include "Zahlformat.h"

#include <QLocale>
#include <QRegularExpression>

namespace AuftragsInfo {

namespace {

AWRegelQuelle &quelle()
{
    static AWRegelQuelle q;
    return q;
}

QString datumZeit(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : v.toString();
}

Currency multipliziere(Currency stunden, Currency faktor)
{
    // Four decimals, rounded half away from zero.
    const __int128 p = static_cast<__int128>(stunden.raw()) * faktor.raw();
    const __int128 h = p >= 0 ? (p + 5000) / 10000 : (p - 5000) / 10000;
    return Currency::fromRaw(static_cast<qint64>(h));
}

} // namespace

void SetAWRegelQuelle(AWRegelQuelle q) { quelle() = std::move(q); }

AWRegel PruefeAWRegel()
{
    if (quelle())
        return quelle()();
    AWRegel r;
    if (!modAllgemein::CheckSettingsTabellen())
        return r;
    // The out values keep what was read even when the rule fails.
    Currency faktor;
    QString format;
    const bool beide = modAllgemein::GetAWFaktor(faktor, format);
    r.gelesen = faktor.raw() != 0;
    r.faktor = faktor;
    r.format = format;
    r.an = beide && faktor.raw() > 0 && faktor != Currency::fromInt(1);
    return r;
}

QString FormatZahl(double wert, const QString &format) { return Zahlformat::Muster(wert, format); }

QString Arbeitswerte(Currency stunden, const AWRegel &regel)
{
    return FormatZahl(multipliziere(stunden, regel.faktor).toDouble(), regel.format);
}

QString Nummer(const QString &text) { return text.trimmed(); }

namespace {

bool sqlServer() { return ObjData && ObjData->DatenbankArt() == 2; }

QString nummerAusdruck(const QString &spalte, bool server)
{
    // SQL Server compares in the column's collation; the trimmed text of the file
    // database has no collation of its own, so it gets the columns' rule (letter
    // case of A to Z aside).
    if (server)
        return QStringLiteral("rtrim(ltrim(%1))").arg(spalte);
    return QStringLiteral("rtrim(ltrim(%1)) collate nocase").arg(spalte);
}

// The comparison with the number as SQL: `nr` twice and `nrBis` once, in this
// order on the file database, `nr` twice on SQL Server (bound values "?" or
// expressions of the query).
QString nummerGleich(const QString &spalte, const QString &nr, const QString &nrBis, bool server)
{
    if (server) {
        // SQL Server compares texts without their trailing blanks and in the column's
        // collation; a leading blank is a prefix search. Both use an index.
        return QStringLiteral("(%1 = %2 or %1 like ' %') and %3 = %2").arg(spalte, nr, nummerAusdruck(spalte, server));
    }
    // The file database compares blanks as characters. Every stored text that
    // matches either begins with the number (letter case aside) followed by nothing
    // or by blanks, so it lies from nr up to nr followed by "!", the character after
    // the blank; or it begins with a blank. Both are ranges of the column's own
    // order, which its index serves; the trimmed comparison then decides.
    return QStringLiteral("((%1 >= %2 and %1 < %3) or (%1 >= ' ' and %1 < '!')) and %4 = %2")
        .arg(spalte, nr, nrBis, nummerAusdruck(spalte, server));
}

QVariantList nummerWerte(const QString &nr, bool server)
{
    return server ? QVariantList{nr, nr} : QVariantList{nr, nr + QLatin1Char('!'), nr};
}

} // namespace

QString NummerAusdruck(const QString &spalte) { return nummerAusdruck(spalte, sqlServer()); }

Bedingung NummerGleich(const QString &spalte, const QString &nr)
{
    const bool server = sqlServer();
    return {nummerGleich(spalte, QStringLiteral("?"), QStringLiteral("?"), server), nummerWerte(nr, server)};
}

QString NummerGleichSpalte(const QString &spalte, const QString &nrSpalte)
{
    return nummerGleich(spalte, nrSpalte, nrSpalte + QStringLiteral(" || '!'"), sqlServer());
}

Bedingung ZielAbfrage(const QString &nr)
{
    // One text for every order: the order list asks for one per listed order.
    const auto text = [](bool server) {
        return QStringLiteral("select Auftragsnr, Soll, Garantie from QD_AuftragsInfo where ")
            + nummerGleich(QStringLiteral("Auftragsnr"), QStringLiteral("?"), QStringLiteral("?"), server)
            + QStringLiteral(" order by Auftragsnr");
    };
    static const QString fuerDatei = text(false);
    static const QString fuerServer = text(true);
    const bool server = sqlServer();
    return {server ? fuerServer : fuerDatei, nummerWerte(nr, server)};
}

int ZielZeile(const QStringList &gespeicherteNummern)
{
    for (int i = 0; i < gespeicherteNummern.size(); ++i) {
        const QString &n = gespeicherteNummern.at(i);
        if (!n.startsWith(QLatin1Char(' ')) && !n.endsWith(QLatin1Char(' ')))
            return i;
    }
    return gespeicherteNummern.isEmpty() ? -1 : 0;
}

bool Lade(const QString &auftragsnr, Anzeige &a)
{
    a = Anzeige{};
    a.auftragsnr = Nummer(auftragsnr);
    if (!ObjData || !ObjData->Connect())
        return false;
    const QString nr = a.auftragsnr;
    bool ok = true;
    a.regel = PruefeAWRegel();

    // The target row; when the order was also stored with blanks around its number,
    // the row stored without them counts, else the first one.
    Recordset rs;
    const Bedingung ziel = ZielAbfrage(nr);
    ok = ObjData->GetQueryRecordset(ziel.sql, ziel.werte, rs);
    if (ok && !rs.eof()) {
        QStringList gespeichert;
        for (int i = 0; i < rs.recordCount(); ++i)
            gespeichert << rs.valueAt(i, 0).toString();
        const int zeile = ZielZeile(gespeichert);
        if (!rs.valueAt(zeile, 1).isNull()) {
            const Currency soll = Currency::fromVariant(rs.valueAt(zeile, 1));
            a.soll = soll.format();
            if (a.regel.an)
                a.sollAW = Arbeitswerte(soll, a.regel);
        }
        const QVariant g = rs.valueAt(zeile, 2);
        a.garantie = !g.isNull() && g.toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nein");
    }

    // One pass over the order's bookings of the two order actions gives the booked
    // hours (valid order work, also of employees who are gone), the completion
    // stamp and the list (valid order work of employees still on file).
    if (ok) {
        Recordset rs;
        const Bedingung auftrag = NummerGleich(QStringLiteral("a.Zusatz1"), nr);
        ok = ObjData->GetQueryRecordset(
            QStringLiteral("select a.Taetigkeit, a.Status, a.Von, a.Bis, a.Stunden, m.MitarbeiterID, m.Vorname, "
                           "m.Nachname from QD_Arbeiten a left join Mitarbeiter m on a.MitarbeiterID = m.MitarbeiterID "
                           "where ")
                + auftrag.sql
                + QStringLiteral(" and a.Status = 0 "
                                 "and (a.Taetigkeit = 'Auftragsarbeit' or a.Taetigkeit = 'Auftrag komplett') "
                                 "order by a.Von"),
            auftrag.werte, rs);
        bool istGebucht = false;
        Currency ist;
        for (int i = 0; ok && i < rs.recordCount(); ++i) {
            const QString taetigkeit = rs.valueAt(i, 0).toString();
            if (taetigkeit == QLatin1String("Auftrag komplett")) {
                a.komplett = QStringLiteral("Ja");
                continue;
            }
            if (taetigkeit != QLatin1String("Auftragsarbeit"))
                continue;
            const QVariant stunden = rs.valueAt(i, 4);
            if (!stunden.isNull()) {
                istGebucht = true;
                ist += Currency::fromVariant(stunden);
            }
            if (rs.valueAt(i, 5).isNull())
                continue;   // the employee is no longer on file
            Buchung b;
            const QVariant vor = rs.valueAt(i, 6);
            const QVariant nach = rs.valueAt(i, 7);
            b.mitarbeiter = ((vor.isNull() ? QString() : vor.toString()) + QLatin1Char(' ')
                             + (nach.isNull() ? QString() : nach.toString()))
                                .trimmed();
            b.von = datumZeit(rs.valueAt(i, 2));
            const QVariant bis = rs.valueAt(i, 3);
            if (!bis.isNull()) {
                b.bis = datumZeit(bis);
                const Currency h = Currency::fromVariant(stunden);
                b.stunden = h.format();
                if (a.regel.an)
                    b.aw = Arbeitswerte(h, a.regel);
            }
            a.buchungen.append(b);
        }
        if (ok && istGebucht) {
            a.ist = ist.format();
            if (a.regel.an)
                a.istAW = Arbeitswerte(ist, a.regel);
        }
    }
    ObjData->Disconnect();
    return ok;
}

bool DruckDaten(const Anzeige &letzte, Druck &d)
{
    d = Druck{};
    d.parameter = {
        {QStringLiteral("Auftragsnummer"), letzte.auftragsnr},
        {QStringLiteral("ISTGesamt"), letzte.ist.trimmed()},
        {QStringLiteral("SOLLGesamt"), letzte.soll.trimmed()},
        {QStringLiteral("Garantieauftrag"), letzte.garantie.trimmed()},
        {QStringLiteral("AuftragKomplett"), letzte.komplett.trimmed()},
    };
    if (!ObjData || !ObjData->Connect())
        return false;
    const AWRegel regel = PruefeAWRegel();
    // The same comparison as the screen's, so the printout lists the bookings
    // behind the figures it shows.
    const Bedingung auftrag = NummerGleich(QStringLiteral("a.Zusatz1"), letzte.auftragsnr);
    const bool ok = ObjData->GetQueryRecordset(
        QStringLiteral("select a.Von, a.Bis, a.Stunden, m.Vorname, m.Nachname from QD_Arbeiten a "
                       "inner join Mitarbeiter m on a.MitarbeiterID = m.MitarbeiterID where ")
            + auftrag.sql + QStringLiteral(" and a.Status <> 9 and a.Taetigkeit = 'Auftragsarbeit' order by a.Von"),
        auftrag.werte, d.details);
    ObjData->Disconnect();
    if (!ok)
        return false;
    const QLocale de(QLocale::German, QLocale::Germany);
    QString faktor = QStringLiteral("0");
    if (regel.gelesen) {
        faktor = de.toString(regel.faktor.toDouble(), 'f', 4);
        while (faktor.contains(QLatin1Char(',')) && (faktor.endsWith(QLatin1Char('0')) || faktor.endsWith(QLatin1Char(','))))
            faktor.chop(1);
    }
    d.parameter += {
        {QStringLiteral("UseAW"), regel.an ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("ISTGesamtAW"), letzte.istAW.trimmed()},
        {QStringLiteral("SOLLGesamtAW"), letzte.sollAW.trimmed()},
        {QStringLiteral("AWFaktor"), faktor},
        {QStringLiteral("AWFaktorFormat"), regel.format},
    };
    return true;
}

} // namespace AuftragsInfo
