// The dealer-system object as the program creates it: the Veltaro link with the
// main window's menu entry, its connection dialog and message boxes.

#include "Startup.h"
#include "clsDMS_Veltaro.h"
#include "frmMain.h"
#include "frmVeltaro_ZDaten.h"
#include "modMeldungen.h"

#include <QAction>

namespace modAllgemein {

clsDMS *ErzeugeVeltaro()
{
    clsDMS_Veltaro::Anbindung a;
    a.menueZeigen = [] {
        if (frmMain *hauptfenster = frmMain::Instance(); hauptfenster && hauptfenster->mnuVeltaroSchnittstelle)
            hauptfenster->mnuVeltaroSchnittstelle->setVisible(true);
    };
    a.dialogOeffnen = [] {
        frmVeltaro_ZDaten dialog(frmMain::Instance());
        dialog.exec();
    };
    a.warnung = [](const QString &text) { modMeldungen::MsgBox(QMessageBox::Warning, text); };
    return new clsDMS_Veltaro(std::move(a));
}

} // namespace modAllgemein
