// The windows the main window opens, registered under the names the menus ask
// for. Every area adds its windows here as they are built; a name without a
// registration leaves its menu command and button in place, disabled.
//
//   frmDurchgang                the clocking terminal (also opened at start-up, centred)
//   frmTagesJournal             with vorDemZeigen = Init(AktuellerBenutzerID, today)
//   frmKorrekturliste, frmKorrekturgruende
//   frmTagesarbeitszeiten, frmWochenarbeitszeiten, frmDienstplan
//   frmJahresurlaub, frmAusfallgruende, frmAusfallzeiten
//   frmAllgEinstellungen (Modal), frmTeamMitarbeiter (KindOhneVordergrund),
//   frmTaetigkeitenErfassen, frmTaetigkeitenReihenfolge, frmFeiertage (Modal), frmBarcodes
//   frmAuftragsliste, frmAuftragsInfo
//   frmAuswertung1 ... frmAuswertung4
//   report windows ("Druckvorschau", no menu command): frmPrintTagesjournal

#include "frmMain.h"

#include "Berichtsfenster.h"
#include "frmDruckvorschau.h"
#include "frmPrintTagesjournal.h"

namespace {

// Report windows: callers below the main window close and reopen them by name
// through Berichtsfenster; here they become child windows of the main frame.
void registriereBerichtsfenster(const QString &name)
{
    frmMain::RegisterFenster(name, {[name] { return Berichtsfenster::Erzeugen(name); }, frmMain::Anzeige::Kind});
}

frmDruckvorschau *berichtNeuOeffnen(const QString &name)
{
    frmMain *m = frmMain::Instance();
    if (!m)
        return nullptr;
    if (QWidget *alt = m->FindFenster(name)) {
        alt->setObjectName(QString());   // the closing window is no longer found by name
        alt->close();
    }
    return qobject_cast<frmDruckvorschau *>(m->ShowFenster(name));
}

} // namespace

void frmMain::RegisterProgramWindows()
{
    registriereBerichtsfenster(QStringLiteral("frmPrintTagesjournal"));
    Berichtsfenster::SetHandler(&berichtNeuOeffnen);
}
