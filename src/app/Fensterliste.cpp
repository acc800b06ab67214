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

#include "AusfallFenster.h"
#include "frmAusfallgruende.h"
#include "frmAusfallzeiten.h"

namespace {

void RegisterAbsenceWindows()
{
    AusfallFenster::SetOeffner(
        [](const QString &name) { return frmMain::Instance() ? frmMain::Instance()->ShowFenster(name) : nullptr; },
        [](const QString &name) { return frmMain::IsFensterRegistered(name); });
    frmMain::RegisterFenster(QStringLiteral("frmAusfallzeiten"),
                             {[] { return static_cast<QWidget *>(new frmAusfallzeiten); }});
    frmMain::RegisterFenster(
        QStringLiteral("frmAusfallgruende"),
        {[] { return static_cast<QWidget *>(new frmAusfallgruende); }, frmMain::Anzeige::Kind, {},
         Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint});
}

} // namespace

void frmMain::RegisterProgramWindows()
{
    RegisterAbsenceWindows();
}
