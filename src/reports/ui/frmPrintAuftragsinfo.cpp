/*
 * Builds the preview on the order-info sections and settings, then moves the window to 0, 0.
 */
#include "frmPrintAuftragsinfo.h"

#include "AuftragsinfoBericht.h"

frmPrintAuftragsinfo::frmPrintAuftragsinfo(QWidget *parent)
    : frmDruckvorschau(std::make_unique<AuftragsinfoBericht>(), BerichtEinstellungen::Auftragsinfo(), parent)
{
    move(0, 0);
}
