#include "AllgEinstellungenService.h"

#include "clsSettings.h"
#include "modAllgemein.h"
#include "modCheckValues.h"

namespace AllgEinstellungen {

bool IstOptionsgruppe(int Index) { return Index == 3 || Index == 6; }

int Zustand(const QString &Wert, bool Optionsgruppe)
{
    qint64 v = 0;
    if (!modCheckValues::LeseGanzzahl(Wert, &v))
        return 0;
    const qint64 hoechster = Optionsgruppe ? 1 : 2;
    return (v >= 0 && v <= hoechster) ? static_cast<int>(v) : 0;
}

Werte Laden(clsSettings &Settings, const QString &IniDatei)
{
    Werte w;
    for (int i = 0; i < Anzahl; ++i)
        w.optionen[i] = Zustand(Settings.GetSetting(Schluessel[i]), IstOptionsgruppe(i));
    w.tablet = Zustand(modAllgemein::GetIniWert(IniDatei, QStringLiteral("Allgemein"), QStringLiteral("Tablet"),
                                                QString()),
                       false);
    return w;
}

bool Speichern(clsSettings &Settings, const Werte &W, const QString &IniDatei)
{
    for (int i = 0; i < Anzahl; ++i)
        if (!Settings.SetSetting(Schluessel[i], 1, QString::number(W.optionen[i])))
            return false;
    modAllgemein::SetIniWert(IniDatei, QStringLiteral("Allgemein"), QStringLiteral("Tablet"),
                             QString::number(W.tablet));
    return true;
}

} // namespace AllgEinstellungen
