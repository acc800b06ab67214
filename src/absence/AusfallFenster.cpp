/*
 * Keeps the opener, registration check and clock hooks the absence windows use in file-local
 * std::function objects. Each call falls back to nullptr, false or the workstation clock while its
 * hook is empty.
 */
#include "AusfallFenster.h"

namespace {
AusfallFenster::Oeffner g_oeffner;
AusfallFenster::Vorhanden g_vorhanden;
AusfallFenster::Uhr g_uhr;
} // namespace

namespace AusfallFenster {

void SetOeffner(Oeffner oeffnen, Vorhanden vorhanden)
{
    g_oeffner = std::move(oeffnen);
    g_vorhanden = std::move(vorhanden);
}

QWidget *Oeffnen(const QString &name)
{
    return g_oeffner ? g_oeffner(name) : nullptr;
}

bool IstVorhanden(const QString &name)
{
    return g_vorhanden ? g_vorhanden(name) : false;
}

void SetUhr(Uhr uhr)
{
    g_uhr = std::move(uhr);
}

QDateTime Jetzt()
{
    return g_uhr ? g_uhr() : QDateTime::currentDateTime();
}

} // namespace AusfallFenster
