/*
 * Acts as the dealer-system hook: CommandProc switches on the upper-cased first parameter and
 * hands the second and third to the Veltaro functions. Messages they return are shown through
 * zeigeMeldung while one level of the shared connection is let go. Commands it does not know
 * answer True.
 */
#include "clsDMS_Veltaro.h"

#include "Objects.h"
#include "VeltaroDienst.h"
#include "clsData.h"

clsDMS_Veltaro::clsDMS_Veltaro(Anbindung anbindung) : m_anbindung(std::move(anbindung))
{
    Veltaro::ErzeugeTabelle();
}

void clsDMS_Veltaro::zeigeMeldung(const QString &text)
{
    if (text.isEmpty())
        return;
    // A level is released only when the sender holds one and no write is open in it.
    const bool freigegeben = ObjData && ObjData->ConnectCount() > 0 && !ObjData->InTransaction()
        && ObjData->Disconnect();
    if (m_anbindung.warnung)
        m_anbindung.warnung(text);
    if (freigegeben)
        ObjData->Connect();
}

QVariant clsDMS_Veltaro::CommandProc(QVariantList &Parameter)
{
    const QString befehl = Parameter.value(0).toString().toUpper();
    const QString arg1 = Parameter.value(1).toString();
    const QString arg2 = Parameter.value(2).toString();

    if (befehl == QLatin1String("APPINIT")) {
        if (m_anbindung.menueZeigen)
            m_anbindung.menueZeigen();
        return QVariant();
    }
    if (befehl == QLatin1String("MENUCLICK")) {
        if (arg1 == QLatin1String("VeltaroSchnittstelle") && m_anbindung.dialogOeffnen)
            m_anbindung.dialogOeffnen();
        return QVariant();
    }
    if (befehl == QLatin1String("DURCHGANG_BEFORESAVE")) {
        const Veltaro::Antwort a = Veltaro::PruefeAuftrag(arg1, arg2);
        zeigeMeldung(a.meldung);
        return a.antwort;
    }
    if (befehl == QLatin1String("DURCHGANG_TAETIGKEITBEGIN_AFTERSAVE")
        || befehl == QLatin1String("TAGESJOURNAL_TAETIGKEITBEGIN_AFTERSAVE")) {
        const Veltaro::Antwort a = Veltaro::UebernehmeSollStunden(arg1, arg2);
        zeigeMeldung(a.meldung);
        return a.antwort;
    }
    // Any other command passes with True.
    return QVariant(true);
}
