/*
 * Preview window on the FlexzeitProtokollBericht sections with the shared Auswertung settings.
 */
#include "frmPrintAuswertung8.h"

#include "FlexzeitProtokollBericht.h"

frmPrintAuswertung8::frmPrintAuswertung8(QWidget *parent)
    : frmDruckvorschau(std::make_unique<FlexzeitProtokollBericht>(), BerichtEinstellungen::Auswertung(), parent)
{
}
