/*
 * Reads and writes the Veltaro connection row through the shared ObjData, turns it into an ODBC
 * connection text, and runs the two order hooks against the dealer system. PruefeAuftrag and
 * UebernehmeSollStunden follow the same path: GetDMSConnectString, then LeseAuftragsnummer, then
 * their own OdbcVerbindung, opened and queried with ErsteZeile. Driver errors go to the common
 * error message through zeigeTreiberfehler. Refusals come back as text in Antwort, for the caller
 * to show. SpeichereZDaten does its count, its optional Datenstand check and its insert or update
 * inside one transaction on a raised connection level.
 */
#include "VeltaroDienst.h"

#include "AuftragsInfoSpeicher.h"
#include "Objects.h"
#include "OdbcVerbindung.h"
#include "clsData.h"
#include "modAllgemein.h"

namespace Veltaro {

namespace {

QString text(const Field &f) { return clsData::GetStringValue(f); }

// A blank text (after trimming) is stored as NULL, any other as typed.
QVariant wertOderNull(const QString &s)
{
    // A text of only blanks becomes a null QVariant of type QString, so the column gets NULL. Each
    // of the four values SpeichereZDaten writes passes through here, the data source name
    // included.
    if (s.trimmed().isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    return QVariant(s);
}

void zeigeTreiberfehler(const OdbcVerbindung &v)
{
    // The driver manager's "[state] message" lines become the text of a connect error, which
    // ShowFehler then displays.
    modAllgemein::SetErr(clsData::ErrConnect, v.Fehlertext());
    modAllgemein::ShowFehler(0, QString());
}

bool istAuftragsaktion(const QString &taetigkeit)
{
    // Only these two activity names reach the dealer system. Every other activity passes both
    // hooks untouched.
    return taetigkeit == kAuftragKomplett || taetigkeit == kAuftragsarbeit;
}

} // namespace

bool ErzeugeTabelle()
{
    if (!ObjData)
        return false;
    // An existing table is left exactly as it is, so building the hook again changes nothing.
    if (ObjData->TableExists(kTabelle))
        return true;
    return ObjData->Execute(QStringLiteral("create table dbo.Veltaro_ZDaten([ODBC_Entry] varchar(50) NULL, "
                                           "[Login] varchar(50) NULL, [Passwort] varchar(50) NULL, "
                                           "[Database] varchar(250) NULL)"));
}

Datenstand StandZDaten()
{
    if (!ObjData)
        return Datenstand();
    return Datenstand::Lesen(*ObjData,
                             QStringLiteral("select ODBC_Entry, Login, Passwort, [Database] from Veltaro_ZDaten"));
}

QString BezeichnungZDaten()
{
    return Datenstand::Bezeichnung(QStringLiteral("Die Verbindung zur Veltaro-Datenbank"));
}

bool LeseZDaten(ZDaten &z, bool *zeileDa, Datenstand *stand)
{
    // The outputs are reset before any early return, so a false result always leaves an empty row
    // and "no row".
    z = ZDaten{};
    if (zeileDa)
        *zeileDa = false;
    if (!ObjData)
        return false;
    // The snapshot is taken before the row is read, so a later save compares against data no newer
    // than what the dialog shows. An empty snapshot ends the read with false.
    if (stand) {
        *stand = StandZDaten();
        if (stand->IstLeer())
            return false;
    }
    Recordset rs;
    if (!ObjData->GetQueryRecordset(QStringLiteral("select * from Veltaro_ZDaten"), rs))
        return false;
    // An empty table counts as success, with zeileDa false and every field "".
    if (rs.eof())
        return true;
    if (zeileDa)
        *zeileDa = true;
    z.odbcEntry = text(rs.field(QStringLiteral("ODBC_Entry")));
    z.login = text(rs.field(QStringLiteral("Login")));
    z.passwort = text(rs.field(QStringLiteral("Passwort")));
    z.database = text(rs.field(QStringLiteral("Database")));
    return true;
}

bool SpeichereZDaten(const QString &odbcEntry, const QString &login, const QString &passwort,
                     const QString &database, const Datenstand *stand, QString *veraltet)
{
    if (veraltet)
        veraltet->clear();
    // Connect raises the shared connection by one level. The Disconnect after the block lowers it
    // again on every path that got this far.
    if (!ObjData || !ObjData->Connect())
        return false;
    bool ok = false;
    {
        // The inner block ends the transaction object before Disconnect runs.
        clsData::Transaction tx(*ObjData);
        ok = tx.ok();
        if (ok && stand) {
            // The connection data as the dialog showed them: another workstation's change stays.
            const Datenstand::Befund b = stand->Pruefen(*ObjData);
            if (veraltet)
                *veraltet = Datenstand::Meldung(b, BezeichnungZDaten());
            // Any result of the check other than Gleich stops the write. Each later step is
            // chained on ok, so nothing further runs.
            ok = b == Datenstand::Befund::Gleich;
        }
        Recordset rs;
        ok = ok && ObjData->GetQueryRecordset(QStringLiteral("select count(*) as Anzahl from Veltaro_ZDaten"), rs);
        if (ok) {
            const clsData::FieldValues werte = {
                {QStringLiteral("ODBC_Entry"), wertOderNull(odbcEntry)},
                {QStringLiteral("Login"), wertOderNull(login)},
                {QStringLiteral("Passwort"), wertOderNull(passwort)},
                {QStringLiteral("Database"), wertOderNull(database)},
            };
            // The table holds the one row of all workstations.
            if (rs.value(0).toLongLong() == 0)
                ok = ObjData->InsertRow(kTabelle, werte);
            else
                ok = ObjData->UpdateRows(kTabelle, werte, QString());
        }
        ok = ok && tx.commit();
    }
    ObjData->Disconnect();
    return ok;
}

QString OdbcWert(const QString &wert)
{
    // For example, "Werk" stays "Werk", "a;b" becomes "{a;b}", and "x}y" becomes "{x}}y}".
    if (!wert.contains(QLatin1Char(';')) && !wert.contains(QLatin1Char('{')) && !wert.contains(QLatin1Char('}')))
        return wert;
    QString q = wert;
    q.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + q + QLatin1Char('}');
}

QString GetDMSConnectString()
{
    ZDaten z;
    if (!LeseZDaten(z))
        return QString();
    // An empty result is what both hooks take to mean "no data source", which gives message 1.
    if (z.odbcEntry.isEmpty())
        return QString();
    QString s = QStringLiteral("DSN=") + OdbcWert(z.odbcEntry) + QLatin1Char(';');
    // The password is written only together with a login, and then even when it is empty
    // ("PWD=;"). For example, entry "Werk", login "u", password "p;1" and no database give
    // "DSN=Werk;UID=u;PWD={p;1};".
    if (!z.login.isEmpty())
        s += QStringLiteral("UID=") + OdbcWert(z.login) + QStringLiteral(";PWD=") + OdbcWert(z.passwort)
            + QLatin1Char(';');
    if (!z.database.isEmpty())
        s += QStringLiteral("DBQ=") + OdbcWert(z.database) + QLatin1Char(';');
    return s;
}

bool LeseAuftragsnummer(const QString &text, qint64 &nummer)
{
    // At most 18 digits always fit in a qint64, whose largest value has 19 digits, so toLongLong
    // cannot overflow. The ASCII digit test rejects signs and blanks. Leading zeros are accepted:
    // "007" gives 7.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    nummer = text.toLongLong(&ok);
    return ok;
}

Currency SollAusArbeitswerten(Currency arbeitswerte)
{
    // hours = 5 * AW / 60; in hundredths of an hour: raw * 5 / 6000, rounded half to even.
    const qint64 zaehler = arbeitswerte.raw() * 5;
    const qint64 nenner = 6000;
    qint64 q = zaehler / nenner;
    qint64 r = zaehler % nenner;
    // C++ division truncates toward zero, so a negative remainder is shifted up to make q the
    // floor. For example, zaehler -3000 gives q -1 and r 3000.
    if (r < 0) {
        r += nenner;
        q -= 1;
    }
    // This rounds to the nearest value, and an exact half goes to the even q. Raw 120000 gives
    // zaehler 600000 and q 100, which is returned as fromRaw(10000). Raw 600 gives r 3000, an
    // exact half, and q 0 stays 0. Raw 1800 gives q 1, which is odd, so it becomes 2.
    if (2 * r > nenner || (2 * r == nenner && (q % 2 != 0)))
        q += 1;
    return Currency::fromRaw(q * 100);
}

QString Meldung1()
{
    return QStringLiteral("Es kann keine Verbindung zur Veltaro-Datenbank hergestellt werden.\r\n"
                          "Bitte überprüfen Sie Ihre Datenbankeinstellungen.");
}

QString Meldung2() { return QStringLiteral("Bitte geben Sie eine gültige Auftragsnummer ein."); }

QString Meldung3(const QString &auftragsnr)
{
    return QStringLiteral("Eine Stempelung auf den Auftrag ") + auftragsnr
        + QStringLiteral(" ist nicht möglich, da der Auftrag nicht gefunden werden konnte.");
}

QString Meldung4(const QString &auftragsnr)
{
    return QStringLiteral("Eine Stempelung auf den Auftrag ") + auftragsnr
        + QStringLiteral(" ist nicht möglich, da der Auftrag bereits abgerechnet wurde.");
}

Antwort PruefeAuftrag(const QString &taetigkeit, const QString &auftragsnr)
{
    // The answer starts as False with no message. Every early return below refuses unless it sets
    // antwort to true.
    Antwort a{QVariant(false), QString()};
    if (!istAuftragsaktion(taetigkeit)) {
        a.antwort = true;
        return a;
    }
    // A missing data source is reported before the order number is looked at.
    const QString connect = GetDMSConnectString();
    if (connect.isEmpty()) {
        a.meldung = Meldung1();
        return a;
    }
    qint64 nummer = 0;
    if (!LeseAuftragsnummer(auftragsnr, nummer)) {
        a.meldung = Meldung2();
        return a;
    }
    OdbcVerbindung dms;
    if (!dms.Oeffnen(connect)) {
        zeigeTreiberfehler(dms);
        return a;
    }
    bool offen = false;
    QVector<QVariant> zeile;
    if (!dms.ErsteZeile(QStringLiteral("select AUFNR from F_AUFKO1 where AUFNR = ?"), nummer, offen, zeile)) {
        zeigeTreiberfehler(dms);
        return a;
    }
    // An order found in F_AUFKO1 counts as open, and the clocking passes.
    if (offen) {
        a.antwort = true;
        return a;
    }
    bool abgerechnet = false;
    // Only an order not found as open is looked up in F_ARCKO1. A hit there gives message 4
    // (already billed); no hit gives message 3 (not found).
    if (!dms.ErsteZeile(QStringLiteral("select AUFNR from F_ARCKO1 where AUFNR = ?"), nummer, abgerechnet, zeile)) {
        zeigeTreiberfehler(dms);
        return a;
    }
    dms.Schliessen();
    a.meldung = abgerechnet ? Meldung4(auftragsnr) : Meldung3(auftragsnr);
    return a;
}

Antwort UebernehmeSollStunden(const QString &taetigkeit, const QString &auftragsnr)
{
    // The answer starts as True and nothing below changes it. Every path lets the clocking
    // complete and at most shows a message.
    Antwort a{QVariant(true), QString()};
    if (!istAuftragsaktion(taetigkeit))
        return a;
    const QString connect = GetDMSConnectString();
    if (connect.isEmpty()) {
        a.meldung = Meldung1();
        return a;
    }
    qint64 nummer = 0;
    // The check before the save let only digit order numbers through; any other
    // is no order of the dealer system.
    if (!LeseAuftragsnummer(auftragsnr, nummer))
        return a;
    OdbcVerbindung dms;
    if (!dms.Oeffnen(connect)) {
        zeigeTreiberfehler(dms);
        return a;
    }
    bool gefunden = false;
    QVector<QVariant> zeile;
    if (!dms.ErsteZeile(QStringLiteral("select ANZAW_GES from F_AUFKO1 where AUFNR = ?"), nummer, gefunden,
                        zeile)) {
        zeigeTreiberfehler(dms);
        return a;
    }
    dms.Schliessen();
    // A missing row, an empty row or a NULL ANZAW_GES leaves the target hours as they are.
    if (!gefunden || zeile.isEmpty() || zeile.at(0).isNull())
        return a;
    bool zahl = false;
    // The value goes through its text, so a driver that returns the column as a number and one
    // that returns it as text both parse. Text that is not a number ends with error 13 and the
    // common error message.
    const double aw = zeile.at(0).toString().trimmed().toDouble(&zahl);
    if (!zahl) {
        modAllgemein::SetErr(13, QStringLiteral("Typen unverträglich"));
        modAllgemein::ShowFehler(0, QString());
        return a;
    }
    // The work units become a Currency, and the rounded target hours are stored for the order
    // number exactly as the user typed it.
    const Currency soll = SollAusArbeitswerten(Currency::fromDouble(aw));
    AuftragsInfoSpeicher::SetzeSoll(auftragsnr, soll);
    return a;
}

} // namespace Veltaro
