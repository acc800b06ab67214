/*
 * Moves a holiday between clsFeiertage and the editor's Felder, in both directions. Lade copies a
 * holiday into the fields, and Definition turns the fields into the stored text. Speichere checks
 * the fields, re-reads the holiday by id, sets its fields and saves it against the editor's
 * Datenstand; Loesche deletes it the same way. Kinds 0 and 2 hold an offset "O+n"/"O-n", the
 * others a fixed "dd.MM". Only kinds above 1 are editable, so for the rest only the active flag is
 * written.
 */
#include "FeiertagService.h"

#include "clsFeiertage.h"
#include "modCheckValues.h"

#include <QDate>

namespace FeiertagService {

Felder Neu() { return Felder(); }

QString FestText(const QString &Definition, int Jahr)
{
    // Both checks must pass for the year's date: "29.02" with 2024 gives "29.02", with 2023 it
    // falls through to the stored parts.
    const QDate d = modCheckValues::TextToDatum(Definition + QLatin1Char('.') + QString::number(Jahr));
    if (d.isValid() && modCheckValues::IsDatumGueltig(Definition + QLatin1Char('.') + QString::number(Jahr)))
        return d.toString(QStringLiteral("dd.MM"));
    // Not a day of that year: day and month as stored.
    const QStringList teile = Definition.split(QLatin1Char('.'));
    // "1.5" becomes "01.05"; a text without exactly one dot comes back unchanged.
    if (teile.size() == 2)
        return teile.at(0).trimmed().rightJustified(2, QLatin1Char('0')) + QLatin1Char('.')
            + teile.at(1).trimmed().rightJustified(2, QLatin1Char('0'));
    return Definition;
}

QString Bezeichnung(const QString &Name)
{
    return Datenstand::Bezeichnung(QStringLiteral("Der Feiertag"), Name);
}

bool Lade(clsFeiertage &obj, int FeiertagID, int Jahr, Felder &F, Datenstand *Stand)
{
    // Only with Stand is the row fetched first and the cache re-read; without it the holiday may
    // come from the cache.
    if (Stand) {
        // The row as stored first, then the holiday read anew: what the editor
        // shows is never older than what its save compares.
        *Stand = obj.GetStand(FeiertagID);
        if (Stand->IstLeer())
            return false;
        obj.NeuLesen();
    }
    if (!obj.GetFeiertag(FeiertagID))
        return false;
    Felder n;
    n.art = obj.FeiertagType();
    n.id = obj.FeiertagID();
    n.name = obj.FeiertagBezeichnung();
    n.aktiv = obj.FeiertagEnable() == 1;
    const QString def = obj.FeiertagDefinition();
    if (n.art == 0 || n.art == 2) {
        n.fest = false;
        // The sign is the second character: "O-12" gives Minus (1) and tage "12"; any other sign
        // keeps the plusMinus F already had.
        const QChar vz = def.size() > 1 ? def.at(1) : QChar();
        n.plusMinus = vz == QLatin1Char('+') ? 0 : (vz == QLatin1Char('-') ? 1 : F.plusMinus);
        n.tage = def.mid(2);
        // Fields this kind does not use keep what F held, so switching between fixed and offset
        // still shows the last entry.
        n.datum = F.datum;
    } else {
        n.fest = true;
        n.plusMinus = F.plusMinus;
        n.tage = F.tage;
        n.datum = FestText(def, Jahr);
    }
    // F is replaced only once the holiday was found; on false it stays as it was.
    F = n;
    return true;
}

AdminMeldung Definition(const Felder &F, int Jahr, QString *Def)
{
    if (!F.fest) {
        if (F.plusMinus != 0 && F.plusMinus != 1)
            return AdminMeldung::Info(MeldungPlusMinus, QStringLiteral("cbPlusMinus"));
        qint64 tage = 0;
        // The day count must be a whole number from 0 to 999: Minus with "12" gives "O-12".
        if (!modCheckValues::LeseGanzzahl(F.tage, &tage, 0, MaxTage))
            return AdminMeldung::Info(MeldungTage, QStringLiteral("txtTage"));
        *Def = (F.plusMinus == 0 ? QStringLiteral("O+") : QStringLiteral("O-")) + QString::number(tage);
        return {};
    }
    QString text = F.datum;
    // The date is tried as typed first, then with the year appended: "3.10" becomes "3.10.2024"
    // and is stored as "03.10".
    if (!modCheckValues::IsDatumGueltig(text)) {
        text += QLatin1Char('.') + QString::number(Jahr);
        if (!modCheckValues::IsDatumGueltig(text))
            return AdminMeldung::Info(MeldungDatum, QStringLiteral("txtDefFest"));
    }
    const QDate d = modCheckValues::TextToDatum(text);
    if (!d.isValid())
        return AdminMeldung::Info(MeldungDatum, QStringLiteral("txtDefFest"));
    *Def = d.toString(QStringLiteral("dd.MM"));
    return {};
}

Ergebnis Speichere(clsFeiertage &obj, Felder &F, int Jahr, const Datenstand *Stand, const QString &Name)
{
    Ergebnis r;
    QString def;
    // Holidays of kind 1 and below skip the name and definition checks, because only their active
    // flag is written.
    if (F.bearbeitbar()) {
        if (F.name.trimmed().isEmpty()) {
            r.meldung = AdminMeldung::Info(MeldungName, QStringLiteral("txtBez"));
            return r;
        }
        r.meldung = Definition(F, Jahr, &def);
        if (r.meldung.vorhanden())
            return r;
    }
    if (!obj.GetFeiertag(F.id)) {
        // Gone from the table already: deleted at another workstation.
        if (Stand && F.id != 0)
            r.veraltet = Datenstand::Meldung(Datenstand::Befund::Geloescht, Bezeichnung(Name));
        return r;
    }
    obj.setFeiertagEnable(F.aktiv ? 1 : 0);
    if (F.bearbeitbar()) {
        obj.setFeiertagBezeichnung(F.name);
        obj.setFeiertagDefinition(def);
        // Saving makes the holiday a user kind: 3 for fixed, 2 for offset.
        obj.setFeiertagType(F.fest ? 3 : 2);
    }
    Datenstand::Befund befund = Datenstand::Befund::Fehler;
    // A new holiday (id 0) is saved without a comparison, since nothing stored exists to compare
    // with.
    if (!obj.Save(F.id != 0 ? Stand : nullptr, &befund)) {
        if (Stand)
            r.veraltet = Datenstand::Meldung(befund, Bezeichnung(Name));
        return r;
    }
    // Read back after the save, so that for a new holiday F.id carries its assigned id.
    F.id = obj.FeiertagID();
    r.gespeichert = true;
    return r;
}

bool Loesche(clsFeiertage &obj, const Felder &F, const Datenstand *Stand, QString *Veraltet)
{
    if (Veraltet)
        Veraltet->clear();
    // Kinds 1 and below and unsaved holidays are never deleted.
    if (!F.bearbeitbar() || F.id == 0)
        return false;
    if (!obj.GetFeiertag(F.id)) {
        if (Stand && Veraltet)
            *Veraltet = Datenstand::Meldung(Datenstand::Befund::Geloescht, Bezeichnung(F.name), Datenstand::Vorgang::Loeschen);
        return false;
    }
    Datenstand::Befund befund = Datenstand::Befund::Fehler;
    if (obj.Delete(Stand, &befund))
        return true;
    if (Veraltet)
        *Veraltet = Datenstand::Meldung(befund, Bezeichnung(F.name), Datenstand::Vorgang::Loeschen);
    return false;
}

} // namespace FeiertagService
