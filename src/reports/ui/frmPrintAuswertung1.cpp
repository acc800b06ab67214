/*
 * Preview window on the StempelzeitenBericht sections with the shared Auswertung settings.
 */
#include "frmPrintAuswertung1.h"

#include "StempelzeitenBericht.h"

frmPrintAuswertung1::frmPrintAuswertung1(QWidget *parent)
    : frmDruckvorschau(std::make_unique<StempelzeitenBericht>(), BerichtEinstellungen::Auswertung(), parent)
{
}
