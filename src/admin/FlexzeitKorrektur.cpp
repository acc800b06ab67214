/*
 * Reads and corrects an employee's flex-time balance in MitarbeiterQD. The text form of
 * LeseKontostand parses a typed balance. The database form reads the stored balance together with
 * a Datenstand built from the same rows. Speichern compares that Datenstand, writes the balance,
 * adds a FlexzeitProtokoll row and stamps the employee area, all in one transaction on its own
 * connection.
 */
#include "FlexzeitKorrektur.h"

#include "clsDBUpdates.h"
#include "clsData.h"
#include "modCheckValues.h"

namespace FlexzeitKorrektur {

bool LeseKontostand(const QString &Text, Currency *Wert)
{
    qint64 raw = 0;
    // Text that LeseZehntausendstel rejects leaves *Wert untouched; with a null Wert the call only
    // checks the text.
    if (!modCheckValues::LeseZehntausendstel(Text, &raw))
        return false;
    if (Wert)
        *Wert = Currency::fromRaw(raw);
    return true;
}

namespace {
const QString kKontostandSql = QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=?");
} // namespace

bool LeseKontostand(clsData &db, int MitarbeiterID, Currency *Kontostand, Datenstand *Stand)
{
    Recordset rs;
    // An employee without a MitarbeiterQD row gets a default Currency and a stand with no rows.
    if (!db.GetQueryRecordset(kKontostandSql, {MitarbeiterID}, rs))
        return false;
    *Kontostand = rs.eof() ? Currency() : Currency::fromVariant(rs.value(QStringLiteral("Flexzeitkonto")));
    // The stand is built from the rows already read, so the balance shown and the one a save
    // compares come from one query.
    QVector<QVector<QVariant>> zeilen;
    for (int r = 0; r < rs.rawRowCount(); ++r)
        zeilen.append(rs.rawRow(r));
    *Stand = Datenstand::Aus(kKontostandSql, {MitarbeiterID}, zeilen);
    return true;
}

bool Speichern(clsData &db, clsDBUpdates &updates, int MitarbeiterID, Currency NeuerStand, int ModUser,
               const QDateTime &Jetzt)
{
    // Passes a default Datenstand and reports success only for Gespeichert, so Veraltet and Fehler
    // both become false.
    return Speichern(db, updates, MitarbeiterID, NeuerStand, ModUser, Jetzt, Datenstand()) == Ergebnis::Gespeichert;
}

QString MeldungBewegt(const QString &Name, Currency Gezeigt, Currency Gespeichert)
{
    return Datenstand::Bezeichnung(QStringLiteral("Das Flexzeitkonto von"), Name)
        + QStringLiteral(" hat sich inzwischen geändert (durch eine Buchung oder eine andere Speicherung): "
                         "angezeigt waren %1 Stunden, gespeichert sind jetzt %2 Stunden. Es wurde nichts "
                         "gespeichert. Bitte prüfen Sie den neuen Kontostand und bestätigen Sie ihn erneut mit „Ok“.")
              .arg(Gezeigt.format(), Gespeichert.format());
}

Ergebnis Speichern(clsData &db, clsDBUpdates &updates, int MitarbeiterID, Currency NeuerStand, int ModUser,
                   const QDateTime &Jetzt, const Datenstand &Stand)
{
    // Zero or negative ids never reach the database.
    if (MitarbeiterID <= 0)
        return Ergebnis::Fehler;
    if (!db.Connect())
        return Ergebnis::Fehler;
    Ergebnis ergebnis = Ergebnis::Fehler;
    {
        clsData::Transaction tx(db);
        // A transaction that did not start counts as Fehler, not as a stale balance.
        const Datenstand::Befund befund = tx.ok() ? Stand.Pruefen(db) : Datenstand::Befund::Fehler;
        // Only a changed or vanished row is Veraltet; a failed comparison stays Fehler.
        if (befund == Datenstand::Befund::Geaendert || befund == Datenstand::Befund::Geloescht)
            ergebnis = Ergebnis::Veraltet;
        Recordset rs;
        // Nothing is read or written unless the stored balance still matches the stand.
        bool ok = befund == Datenstand::Befund::Gleich && db.GetQueryRecordset(kKontostandSql, {MitarbeiterID}, rs);
        Currency alterStand;
        // Without a row the balance is inserted, and the log keeps alterStand at its default.
        if (ok) {
            if (!rs.eof()) {
                alterStand = Currency::fromVariant(rs.value(QStringLiteral("Flexzeitkonto")));
                ok = db.UpdateRows(QStringLiteral("MitarbeiterQD"),
                                   {{QStringLiteral("Flexzeitkonto"), NeuerStand.toVariant()}},
                                   QStringLiteral("MitarbeiterID=?"), {MitarbeiterID});
            } else {
                ok = db.InsertRow(QStringLiteral("MitarbeiterQD"),
                                  {{QStringLiteral("MitarbeiterID"), MitarbeiterID},
                                   {QStringLiteral("Flexzeitkonto"), NeuerStand.toVariant()}});
            }
        }
        // The log row is dated at midnight of Jetzt's day, with ModDatum holding the full time;
        // the hour columns are 0 for a manual correction (AType 3).
        ok = ok
            && db.InsertRow(QStringLiteral("FlexzeitProtokoll"),
                            {{QStringLiteral("MitarbeiterID"), MitarbeiterID},
                             {QStringLiteral("Datum"), QDateTime(Jetzt.date(), QTime(0, 0))},
                             {QStringLiteral("AlterStand"), alterStand.toVariant()},
                             {QStringLiteral("AlteStunden"), 0},
                             {QStringLiteral("NeuerKontostand"), NeuerStand.toVariant()},
                             {QStringLiteral("NeueStunden"), 0},
                             {QStringLiteral("SollStunden"), 0},
                             {QStringLiteral("IstStunden"), 0},
                             {QStringLiteral("AType"), ATypeManuell},
                             {QStringLiteral("ModDatum"), Jetzt},
                             {QStringLiteral("ModUser"), ModUser}});
        // The stamp is part of the same transaction, so it commits only together with the balance
        // and the log row.
        ok = ok && updates.SetNewUpdate(clsDBUpdates::BereichMitarbeiter);
        // If any earlier step or the commit fails, ergebnis stays as set before: Fehler, or
        // Veraltet after a refused comparison.
        if (ok && tx.commit())
            ergebnis = Ergebnis::Gespeichert;
    }
    // Disconnects only after the transaction block has closed.
    db.Disconnect();
    return ergebnis;
}

int KontostandFarbe(Currency Stand)
{
    // E.g. raw -1 gives light red, 0 gives -1 for the control's default colour, and raw 1 gives
    // light green.
    if (Stand.raw() < 0)
        return FarbeNegativ;
    if (Stand.raw() > 0)
        return FarbePositiv;
    return -1;
}

} // namespace FlexzeitKorrektur
