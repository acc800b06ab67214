/*
 * Guards the first login: it reads the stored first-run password from settings.ini and asks the
 * shared database object whether MitarbeiterQD is empty. Setting a password hashes it with
 * Secrets, writes it and reads it back. Without the database object, every check answers false.
 */
#include "Erstanmeldung.h"

#include "Objects.h"
#include "Recordset.h"
#include "Secrets.h"
#include "clsData.h"
#include "modAllgemein.h"

namespace Erstanmeldung {

namespace {
const QString kAllgemein = QStringLiteral("Allgemein");
const QString kAdminKennwort = QStringLiteral("AdminKennwort");
} // namespace

QString AdminKennwort()
{
    return modAllgemein::GetIniWert(modAllgemein::SettingsIniPath(), kAllgemein, kAdminKennwort, QString());
}

bool KeineMitarbeiter()
{
    // A failed query also answers false, so a read error never opens the first-run state.
    if (!ObjData)
        return false;
    Recordset rs;
    return ObjData->GetQueryRecordset(QStringLiteral("select top 1 MitarbeiterID from MitarbeiterQD"), rs) && rs.eof();
}

bool FrageNoetig()
{
    if (!AdminKennwort().isEmpty() || !ObjData)
        return false;
    // Without the program's tables (no set-up ran) there is nobody to enter yet.
    return ObjData->TableExists(QStringLiteral("MitarbeiterQD")) && KeineMitarbeiter();
}

bool AdminKennwortPasst(const QString &getippt)
{
    const QString gespeichert = AdminKennwort();
    // An unset password or empty input is refused before the database is asked.
    if (gespeichert.isEmpty() || getippt.isEmpty())
        return false;
    return KeineMitarbeiter() && Secrets::Matches(gespeichert, getippt);
}

Ergebnis Festlegen(const QString &kennwort, const QString &wiederholung)
{
    if (kennwort.isEmpty())
        return {false, QStringLiteral("Bitte geben Sie ein Kennwort ein.")};
    if (kennwort != wiederholung)
        return {false, QStringLiteral("Die beiden Eingaben stimmen nicht überein. "
                                      "Bitte geben Sie das Kennwort zweimal gleich ein.")};
    // Hash reports failure through ok; the reason then comes from Secrets::LetzterFehler.
    bool ok = false;
    const QString hash = Secrets::Hash(kennwort, &ok);
    if (!ok)
        return {false, QStringLiteral("Das Kennwort kann nicht gespeichert werden. ") + Secrets::LetzterFehler()};
    const QString ini = modAllgemein::SettingsIniPath();
    // Read back as well: only a password that the next start finds counts as set.
    if (!modAllgemein::SetIniWert(ini, kAllgemein, kAdminKennwort, hash) || AdminKennwort() != hash)
        return {false, modAllgemein::IniSchreibfehler(ini)};
    return {true, QString()};
}

} // namespace Erstanmeldung
