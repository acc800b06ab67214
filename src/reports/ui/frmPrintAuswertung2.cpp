/*
 * Preview window on the SollIstBericht sections with the SollIst settings.
 */
#include "frmPrintAuswertung2.h"

#include "SollIstBericht.h"

frmPrintAuswertung2::frmPrintAuswertung2(QWidget *parent)
    : frmDruckvorschau(std::make_unique<SollIstBericht>(), BerichtEinstellungen::SollIst(), parent)
{
}
