/*
 * Preview window on the AusfallListeBericht sections with the shared Auswertung settings.
 */
#include "frmPrintAuswertung3.h"

#include "AusfallListeBericht.h"

frmPrintAuswertung3::frmPrintAuswertung3(QWidget *parent)
    : frmDruckvorschau(std::make_unique<AusfallListeBericht>(), BerichtEinstellungen::Auswertung(), parent)
{
}
