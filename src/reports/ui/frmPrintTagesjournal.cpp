/*
 * Preview window on the TagesjournalBericht sections with the Tagesjournal settings.
 */
#include "frmPrintTagesjournal.h"

#include "TagesjournalBericht.h"

frmPrintTagesjournal::frmPrintTagesjournal(QWidget *parent)
    : frmDruckvorschau(std::make_unique<TagesjournalBericht>(), BerichtEinstellungen::Tagesjournal(), parent)
{
}
