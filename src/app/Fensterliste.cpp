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

#include "frmMain.h"
#include "frmAuftragsliste.h"

void frmMain::RegisterProgramWindows()
{
    RegisterFenster(QStringLiteral("frmAuftragsliste"),
                    {[]() -> QWidget * { return new frmAuftragsliste; }, Anzeige::Kind, {}, {}});
}
