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

#include "ListFill.h"
#include "frmTeamMitarbeiter.h"

void frmMain::RegisterProgramWindows()
{
    // Tree nodes take their pictures from the main window's image list.
    ListFill::SetImageProvider([](const QString &name) {
        frmMain *m = frmMain::Instance();
        return m ? m->imgList(name) : QIcon();
    });
    RegisterFenster(QStringLiteral("frmTeamMitarbeiter"),
                    {[] { return new frmTeamMitarbeiter; }, Anzeige::KindOhneVordergrund, {}, {}});
}
