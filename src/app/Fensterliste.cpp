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
#include "frmAuftragsInfo.h"
#include "frmAuftragsliste.h"

void frmMain::RegisterProgramWindows()
{
    RegisterFenster(QStringLiteral("frmAuftragsInfo"),
                    {[]() -> QWidget * {
                         // The printout window, once it is registered: AddParameter(QString, QString),
                         // SetRecordset(Recordset) and Preview() are called by name.
                         frmAuftragsInfo::Druckweg druck;
                         druck.vorhanden = [] { return IsFensterRegistered(QStringLiteral("frmPrintAuftragsinfo")); };
                         druck.neuOeffnen = []() -> QWidget * {
                             frmMain *hauptfenster = Instance();
                             if (!hauptfenster)
                                 return nullptr;
                             // Unloading the window discards the parameters of an earlier printout.
                             if (QWidget *alt = hauptfenster->FindFenster(QStringLiteral("frmPrintAuftragsinfo"))) {
                                 alt->setObjectName(QString());
                                 alt->close();
                                 alt->deleteLater();
                             }
                             return hauptfenster->ShowFenster(QStringLiteral("frmPrintAuftragsinfo"));
                         };
                         return new frmAuftragsInfo(nullptr, std::move(druck));
                     },
                     Anzeige::Kind, {},
                     Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                         | Qt::WindowCloseButtonHint});
    RegisterFenster(QStringLiteral("frmAuftragsliste"),
                    {[]() -> QWidget * { return new frmAuftragsliste; }, Anzeige::Kind, {}, {}});
}
