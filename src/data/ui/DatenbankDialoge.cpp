/*
 * Runs the selection dialog that matches clsData::DatenbankArt, modally and on the stack; kinds
 * other than 1 and 2 return without showing anything.
 */
#include "DatenbankDialoge.h"

#include "clsData.h"
#include "frmDatenbankWaehlen_Access.h"
#include "frmDatenbankWaehlen_SQLServer.h"


namespace DatenbankDialoge {

void ShowSettings(clsData &db, QWidget *parent)
{
    if (db.DatenbankArt() == 1) {
        frmDatenbankWaehlen_Access dlg(db, parent);
        dlg.exec();
    } else if (db.DatenbankArt() == 2) {
        frmDatenbankWaehlen_SQLServer dlg(db, parent);
        dlg.exec();
    }
}

} // namespace DatenbankDialoge
