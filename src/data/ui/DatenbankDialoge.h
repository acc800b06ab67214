#pragma once
// Opens the database selection dialog of the database object's kind, modally:
// frmDatenbankWaehlen_Access for kind 1, frmDatenbankWaehlen_SQLServer for kind 2,
// nothing for any other kind. Start-up installs it as clsData's settings-dialog
// handler. A confirmed dialog ends the program; this returns after a cancel.

class clsData;
class QWidget;

namespace DatenbankDialoge {
void ShowSettings(clsData &db, QWidget *parent = nullptr);
}
