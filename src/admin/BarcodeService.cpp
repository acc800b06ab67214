/*
 * Builds the contents of the two barcode sheets from the database: actions from Taetigkeiten and
 * employee badges from their passwords. Each becomes a Blatt holding a title and a list of
 * entries, each entry a code wrapped in '*' with its caption and running number. An employee badge
 * code is "P" followed by the upper-cased password. Employees whose badge cannot be drawn are
 * collected in ohneBarcode, and OhneBarcodeMeldung turns that list into a message. Both builders
 * reset the sheet first and return false only when their query fails.
 */
#include "BarcodeService.h"

#include "Code39.h"
#include "clsData.h"

namespace Barcodes {

namespace {
QString Text(const QVariant &v)
{
    // An invalid or null value reads as an empty string.
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}
} // namespace

QString Badge(const QString &Kennwort)
{
    return QStringLiteral("P") + Kennwort.toUpper();
}

bool BadgeDruckbar(const QString &Kennwort)
{
    const QString gross = Kennwort.toUpper();
    // The check covers the upper-cased password alone, without the "P" prefix.
    return !gross.isEmpty() && gross.size() <= MaxKennwortLaenge && Code39::Darstellbar(gross);
}

bool AktionenBlatt(clsData &db, Blatt &B)
{
    // A failed query leaves the sheet with its title set and no entries.
    B = Blatt();
    B.titel = TitelAktionen;
    Recordset rs;
    // The snapshot is detached: the connection is released before the workbook is written.
    if (!db.GetQueryRecordset(QStringLiteral("select Nr, Bezeichnung, DisplayNumber from Taetigkeiten order by Nr"), rs))
        return false;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString name = Text(rs.valueAt(i, QStringLiteral("Bezeichnung")));
        const QVariant dn = rs.valueAt(i, QStringLiteral("DisplayNumber"));
        bool zahl = false;
        // DisplayNumber must convert to an integer; for example, 3 gives the code "*A33*".
        const int k = (dn.isValid() && !dn.isNull()) ? dn.toInt(&zahl) : 0;
        // No name, or no button on the terminal: no barcode.
        if (name.isEmpty() || !zahl || k < 1 || k > 9)
            continue;
        Eintrag e;
        e.k = k;
        e.code = QStringLiteral("*A%1%1*").arg(k);
        e.beschriftung = name;
        B.eintraege << e;
    }
    return true;
}

bool MitarbeiterBlatt(clsData &db, const QDate &Heute, Blatt &B)
{
    B = Blatt();
    B.titel = TitelMitarbeiter;
    const QString heute = db.GetSQLDatum(Heute);
    Recordset rs;
    const QString sql = QStringLiteral(
                            "select Mitarbeiter.Nachname, Mitarbeiter.Vorname, MitarbeiterQD.Kennwort from Mitarbeiter "
                            "inner join MitarbeiterQD on Mitarbeiter.MitarbeiterID = MitarbeiterQD.MitarbeiterID "
                            "where Mitarbeiter.Von <= %1 and Mitarbeiter.Bis >= %1 "
                            "order by Mitarbeiter.Nachname collate Deutsch, Mitarbeiter.Vorname collate Deutsch")
                            .arg(heute);
    if (!db.GetQueryRecordset(sql, rs))
        return false;
    // k numbers only the employees that get a barcode, 1 upwards, in the query's name order.
    int k = 0;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString kennwort = Text(rs.valueAt(i, 2));
        // Employees without a password are skipped entirely and are not listed in ohneBarcode
        // either.
        if (kennwort.isEmpty())
            continue;
        QString name = Text(rs.valueAt(i, 0));
        const QString vorname = Text(rs.valueAt(i, 1));
        if (!vorname.isEmpty())
            name += QStringLiteral(", ") + vorname;
        if (!BadgeDruckbar(kennwort)) {
            B.ohneBarcode << name;
            continue;
        }
        Eintrag e;
        e.k = ++k;
        // For example, the password "ab12" gives "*PAB12*".
        e.code = QLatin1Char('*') + Badge(kennwort) + QLatin1Char('*');
        e.beschriftung = name;
        B.eintraege << e;
    }
    return true;
}

QString OhneBarcodeMeldung(const QStringList &Namen)
{
    // An empty list gives an empty message.
    if (Namen.isEmpty())
        return QString();
    return MeldungOhneBarcode + QStringLiteral("\r\n\r\n") + Namen.join(QStringLiteral("\r\n"));
}

} // namespace Barcodes
