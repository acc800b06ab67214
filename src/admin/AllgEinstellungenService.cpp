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

bool Speichern(clsSettings &Settings, const Werte &W, const QString &IniDatei, QString *IniMeldung)
{
    const QString abschnitt = QStringLiteral("Allgemein"), schluessel = QStringLiteral("Tablet");
    // The workstation's file first: when it cannot be written, nothing is stored
    // anywhere (the shared options must not be saved beside a Tablet that was not).
    const QString fehlt = QStringLiteral("\x01");   // what a missing key reads as
    const QString bisher = modAllgemein::GetIniWert(IniDatei, abschnitt, schluessel, fehlt);
    if (!modAllgemein::SetIniWert(IniDatei, abschnitt, schluessel, QString::number(W.tablet))) {
        if (IniMeldung)
            *IniMeldung = modAllgemein::IniSchreibfehler(IniDatei);
        return false;
    }
    for (int i = 0; i < Anzahl; ++i) {
        if (!Settings.SetSetting(Schluessel[i], 1, QString::number(W.optionen[i]))) {
            // Shown already; Tablet goes back to what it was, as the dialog stays open.
            if (bisher == fehlt)
                modAllgemein::LoescheIniWert(IniDatei, abschnitt, schluessel);
            else
                modAllgemein::SetIniWert(IniDatei, abschnitt, schluessel, bisher);
            return false;
        }
    }
    return true;
}

} // namespace AllgEinstellungen
