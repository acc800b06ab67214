/*
 * Reads and writes order data kept in the scheduling application's tables. Look-ups on tables or
 * columns that may be missing go through stilleAbfrage and stilleAusfuehrung, which swap in a
 * no-op error handler for one call. GetAuftragAWBedarf sums the work-unit demand.
 * UpdateAuftragsInfo turns that demand into target hours through AWFaktor, hands them to
 * AuftragsInfoSpeicher, and then may write a status text back into Arbeiten. Settings are read
 * both from the Settings table and from settings.ini.
 */
#include "Auftragsdaten.h"

#include "AuftragsInfoSpeicher.h"

#include "Objects.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <QStringList>
#include <cmath>

namespace modAllgemein {

namespace {
clsData &db() { return *ObjData; }

// Runs a look-up whose failure (a table or column the database does not have) is
// passed over without a message.
bool stilleAbfrage(const QString &sql, const QVariantList &params, Recordset &rs)
{
    // The previous handler is restored right after the call and the error state is cleared, so a
    // failed look-up leaves no pending error for the caller.
    const FehlerHandler alt = SetFehlerHandler([](const QString &, const QString &) {});
    const bool ok = db().GetQueryRecordset(sql, params, rs);
    SetFehlerHandler(alt);
    ClearErr();
    return ok;
}

bool stilleAusfuehrung(const QString &sql, const QVariantList &params)
{
    const FehlerHandler alt = SetFehlerHandler([](const QString &, const QString &) {});
    const bool ok = db().Execute(sql, params);
    SetFehlerHandler(alt);
    ClearErr();
    return ok;
}

// AWBedarf of the current row, when it is a number (Null and other texts count nothing).
bool awWert(const Recordset &rs, Currency &wert)
{
    const QVariant v = rs.value(QStringLiteral("AWBedarf"));
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    const double d = LiesDezimalzahl(v.toString(), &ok);
    if (!ok)
        return false;
    wert = Currency::fromDouble(d);
    return true;
}

Currency summe(Recordset &rs)
{
    Currency s;
    // Adds every numeric AWBedarf in the recordset; rows with Null or text are skipped, so an
    // all-empty result sums to zero.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Currency w;
        if (awWert(rs, w))
            s += w;
    }
    return s;
}

void fehler(int nr, const QString &text)
{
    SetErr(nr, text);
    ShowFehler(0, QString());
}
} // namespace

double LiesDezimalzahl(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    // Only the comma is swapped, so a thousands separator is not handled: "1.234,5" becomes
    // "1.234.5" and fails to parse.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool gelesen = false;
    const double d = t.toDouble(&gelesen);
    // Infinite or NaN results count as unreadable. An unreadable text yields 0.0 whether ok is
    // given or is a null pointer.
    const bool gut = gelesen && std::isfinite(d);
    if (ok)
        *ok = gut;
    return gut ? d : 0.0;
}

QString ReihenfolgeArbeiten()
{
    if (db().DatenbankArt() != 2)
        return QStringLiteral("rowid");
    // SQL Server has no row number of storage: the scheduling application's identity
    // column numbers its jobs as they are stored. Without one the query stays
    // unordered and the server returns the rows in the order it keeps them.
    Recordset rs;
    if (!stilleAbfrage(QStringLiteral("select name from sys.identity_columns where object_id = object_id('Arbeiten')"),
                       {}, rs)
        || rs.eof())
        return QString();
    const QString name = clsData::GetStringValue(rs.field(0));
    if (name.isEmpty())
        return QString();
    // Brackets quote the name, and a closing bracket inside it is doubled: Lfd]Nr becomes
    // [Lfd]]Nr].
    return QStringLiteral("[") + QString(name).replace(QLatin1String("]"), QLatin1String("]]")) + QStringLiteral("]");
}

Currency GetAuftragAWBedarf(const QString &Auftragsnr)
{
    db().Connect();
    Currency s;
    Recordset auftraege;
    if (stilleAbfrage(QStringLiteral("select TerminID from DMSKX_Auftraege where Auftragsnr=? order by TerminID"),
                      {Auftragsnr}, auftraege)
        && !auftraege.eof()) {
        // Only the first job of an appointment counts, as the scheduling application
        // stored it, whatever its demand (an empty one adds nothing). The order of
        // storage is looked up only for an order that has appointments.
        const QString reihenfolge = ReihenfolgeArbeiten();
        // The query is built once and reused for every appointment; top 1 together with the order
        // by picks the earliest stored job.
        const QString ersteArbeit = QStringLiteral("select top 1 AWBedarf from Arbeiten where TerminID=?")
            + (reihenfolge.isEmpty() ? QString() : QStringLiteral(" order by ") + reihenfolge);
        for (auftraege.moveFirst(); !auftraege.eof(); auftraege.moveNext()) {
            const QVariant termin = auftraege.value(0);
            if (!termin.isValid() || termin.isNull())
                continue;
            Recordset arbeit;
            if (!stilleAbfrage(ersteArbeit, {termin.toLongLong()}, arbeit))
                continue;
            Currency w;
            if (!arbeit.eof() && awWert(arbeit, w))
                s += w;
        }
    }
    // The fallbacks run only while the sum is still zero. A demand found through appointments
    // skips both of them, and a nonzero sum by Auftragsnr skips Auftragsnummer. A demand that
    // really sums to zero therefore falls through to the next source.
    for (const char *spalte : {"Auftragsnr", "Auftragsnummer"}) {
        if (s.raw() != 0)
            break;
        Recordset rs;
        if (stilleAbfrage(QStringLiteral("select AWBedarf from Arbeiten where %1=?").arg(QLatin1String(spalte)),
                          {Auftragsnr}, rs))
            s = summe(rs);
    }
    db().Disconnect();
    return s;
}

bool StatusRueckschreibungEin()
{
    const QString wert = GetIniWert(SettingsIniPath(), QStringLiteral("Allgemein"), QStringLiteral("SETRQStatus"),
                                    QString())
                             .toUpper();
    // The value is upper-cased first, so "ja" or "True" also switch the write-back on; an empty or
    // missing key leaves it off.
    static const QStringList ja = {QStringLiteral("ON"),   QStringLiteral("JA"),   QStringLiteral("1"),
                                   QStringLiteral("YES"),  QStringLiteral("WAHR"), QStringLiteral("TRUE")};
    return ja.contains(wert);
}

QString StatusTextFuer(const QString &Taetigkeit)
{
    const bool komplett = Taetigkeit == QLatin1String("Auftrag komplett");
    if (!komplett && Taetigkeit != QLatin1String("Auftragsarbeit"))
        return QString();
    // Each of the two actions has its own settings.ini key, and an empty value falls back to the
    // built-in text.
    const QString key = komplett ? QStringLiteral("RQStatusAuftragKomplett") : QStringLiteral("RQStatusAuftragsarbeit");
    const QString text = GetIniWert(SettingsIniPath(), QStringLiteral("Allgemein"), key, QString());
    if (!text.isEmpty())
        return text;
    return komplett ? QStringLiteral("Fertig") : QStringLiteral("In Arbeit");
}

void UpdateAuftragsInfo(const QString &Taetigkeit, const QString &Auftragsnr)
{
    db().Connect();
    const auto ende = [] { db().Disconnect(); };
    const Currency bedarf = GetAuftragAWBedarf(Auftragsnr);
    if (bedarf.raw() != 0) {
        double faktor = 1.0;
        Recordset rs;
        // The first AWFaktor row by Value is used. Without any such row the factor stays 1, so
        // Soll equals the demand.
        if (!db().GetQueryRecordset(QStringLiteral("select Value from Settings where Bez='AWFaktor' order by Value"), rs))
            return ende();
        if (!rs.eof()) {
            const QVariant v = rs.value(0);
            bool ok = false;
            // A Null or unreadable factor reports error 13, and a zero or negative one reports
            // error 11. Either case ends the call before the status write-back.
            faktor = v.isNull() ? 0.0 : LiesDezimalzahl(v.toString(), &ok);
            if (v.isNull() || !ok) {
                fehler(13, QStringLiteral("Typen unverträglich"));
                return ende();
            }
            if (faktor <= 0.0) {
                fehler(11, QStringLiteral("Division durch Null"));
                return ende();
            }
        }
        // Target hours with four decimals, as every other writer of Soll stores them.
        const Currency soll = Currency::fromDouble(bedarf.toDouble() / faktor);
        if (!AuftragsInfoSpeicher::SetzeSoll(Auftragsnr, soll))
            return ende();
    }
    const QString status = StatusTextFuer(Taetigkeit);
    if (!status.isEmpty() && StatusRueckschreibungEin()) {
        // Both column names are tried, each silently, because Arbeiten may have either one; a
        // failed write is ignored.
        stilleAusfuehrung(QStringLiteral("update Arbeiten set Status=? where Auftragsnummer=?"), {status, Auftragsnr});
        stilleAusfuehrung(QStringLiteral("update Arbeiten set Status=? where Auftragsnr=?"), {status, Auftragsnr});
    }
    ende();
}

bool CheckSettingsTabellen()
{
    db().Connect();
    const FehlerHandler alt = SetFehlerHandler([](const QString &, const QString &) {});
    // The handler swap keeps a missing table from raising an error message. The result is false
    // when either table is absent or the check fails.
    const bool ok = db().TableExists(QStringLiteral("Version")) && db().TableExists(QStringLiteral("Settings"));
    SetFehlerHandler(alt);
    ClearErr();
    db().Disconnect();
    return ok;
}

bool GetAWFaktor(Currency &AWFaktor, QString &AWFaktorFormat)
{
    db().Connect();
    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select Bez, Value from Settings"), rs)) {
        db().Disconnect();
        return false;
    }
    int zaehler = 0;
    // Every Settings row is scanned. A repeated AWFaktor or AWFaktorFormat overwrites the earlier
    // value and raises the count again, so two AWFaktor rows with no format also return true.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString bez = clsData::GetStringValue(rs.field(0));
        if (bez == QLatin1String("AWFaktor")) {
            bool ok = false;
            const QVariant v = rs.value(1);
            const double d = v.isNull() ? 0.0 : LiesDezimalzahl(v.toString(), &ok);
            // A Null or unreadable AWFaktor stops the scan with error 13 and returns false.
            if (!ok) {
                fehler(13, QStringLiteral("Typen unverträglich"));
                db().Disconnect();
                return false;
            }
            AWFaktor = Currency::fromDouble(d);
            ++zaehler;
        }
        if (bez == QLatin1String("AWFaktorFormat")) {
            AWFaktorFormat = clsData::GetStringValue(rs.field(1));
            ++zaehler;
        }
    }
    db().Disconnect();
    return zaehler == 2;
}

} // namespace modAllgemein
