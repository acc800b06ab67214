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
//   report windows ("Druckvorschau", no menu command): frmPrintTagesjournal, frmPrintAuswertung2

#include "frmMain.h"

#include "AusfallFenster.h"
#include "frmAusfallgruende.h"
#include "frmAusfallserien.h"
#include "frmJahresurlaub.h"
#include "frmAusfallzeiten.h"
#include "Berichtsfenster.h"
#include "frmAuswertung2.h"
#include "frmDruckvorschau.h"
#include "frmPrintTagesjournal.h"
#include "ListFill.h"
#include "frmTagesarbeitszeiten.h"
#include "frmAllgEinstellungen.h"
#include "frmFeiertage.h"
#include "frmTaetigkeitenErfassen.h"
#include "frmTaetigkeitenReihenfolge.h"
#include "frmTeamMitarbeiter.h"
#include "frmWochenarbeitszeiten.h"

#include <QMdiSubWindow>
#include <cmath>

namespace {

// Frame of a child window with a fixed border: title, system menu and close
// button, no minimise or maximise button.
constexpr Qt::WindowFlags FesterRahmen = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowCloseButtonHint;

// Centres a child window in the main window's free client area when it is shown
// for the first time; a fixed-size window keeps its frame fixed too.
void ZentriereBeimLaden(QWidget *w)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    if (!sub || sub->property("qdZentriert").toBool())
        return;
    sub->setProperty("qdZentriert", true);
    if (w->minimumSize() == w->maximumSize()) {
        sub->adjustSize();
        sub->setFixedSize(sub->size());
    }
    const frmMain *haupt = frmMain::Instance();
    if (!haupt)
        return;
    const QSize inner = haupt->InnerSize();
    const double left = (inner.width() - sub->width()) / 2.0;
    const double top = (inner.height() - sub->height()) / 2.0;
    sub->move(int(std::lround(std::max(0.0, left))), int(std::lround(std::max(0.0, top))));
}

// Absences and leave; the absence windows open other windows through the main window.
void RegisterAbsenceWindows()
{
    AusfallFenster::SetOeffner(
        [](const QString &name) { return frmMain::Instance() ? frmMain::Instance()->ShowFenster(name) : nullptr; },
        [](const QString &name) { return frmMain::IsFensterRegistered(name); });
    frmMain::RegisterFenster(QStringLiteral("frmAusfallserien"),
                             {[] { return static_cast<QWidget *>(new frmAusfallserien); }, frmMain::Anzeige::Kind,
                              ZentriereBeimLaden, FesterRahmen});
    frmMain::RegisterFenster(QStringLiteral("frmJahresurlaub"),
                             {[] { return static_cast<QWidget *>(new frmJahresurlaub); }, frmMain::Anzeige::Kind,
                              ZentriereBeimLaden, FesterRahmen});
    frmMain::RegisterFenster(QStringLiteral("frmAusfallzeiten"),
                             {[] { return static_cast<QWidget *>(new frmAusfallzeiten); }});
    frmMain::RegisterFenster(QStringLiteral("frmAusfallgruende"),
                             {[] { return static_cast<QWidget *>(new frmAusfallgruende); }, frmMain::Anzeige::Kind,
                              ZentriereBeimLaden, FesterRahmen});
}

// Report windows: callers below the main window close and reopen them by name
// through Berichtsfenster; here they become child windows of the main frame.
void registriereBerichtsfenster(const QString &name)
{
    frmMain::RegisterFenster(name, {[name] { return Berichtsfenster::Erzeugen(name); }, frmMain::Anzeige::Kind});
}

frmDruckvorschau *berichtNeuOeffnen(const QString &name)
{
    frmMain *m = frmMain::Instance();
    if (!m || !frmMain::IsFensterRegistered(name))
        return Berichtsfenster::NeuOeffnenEigenesFenster(name);
    if (QWidget *alt = m->FindFenster(name)) {
        alt->setObjectName(QString());   // the closing window is no longer found by name
        alt->close();
    }
    return qobject_cast<frmDruckvorschau *>(m->ShowFenster(name));
}

} // namespace

void frmMain::RegisterProgramWindows()
{
    // Tree nodes take their pictures from the main window's image list.
    ListFill::SetImageProvider([](const QString &name) {
        frmMain *m = frmMain::Instance();
        return m ? m->imgList(name) : QIcon();
    });
    RegisterFenster(QStringLiteral("frmTagesarbeitszeiten"),
                    {[] { return new frmTagesarbeitszeiten; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    RegisterFenster(QStringLiteral("frmWochenarbeitszeiten"),
                    {[] { return new frmWochenarbeitszeiten; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    RegisterAbsenceWindows();
    registriereBerichtsfenster(QStringLiteral("frmPrintTagesjournal"));
    registriereBerichtsfenster(QStringLiteral("frmPrintAuswertung2"));
    RegisterFenster(QStringLiteral("frmAuswertung2"),
                    {[] { return new frmAuswertung2; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    Berichtsfenster::SetHandler(&berichtNeuOeffnen);
    RegisterFenster(QStringLiteral("frmTeamMitarbeiter"),
                    {[] { return new frmTeamMitarbeiter; }, Anzeige::KindOhneVordergrund, ZentriereBeimLaden,
                     FesterRahmen});
    RegisterFenster(QStringLiteral("frmTaetigkeitenErfassen"),
                    {[] { return new frmTaetigkeitenErfassen; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    RegisterFenster(QStringLiteral("frmTaetigkeitenReihenfolge"),
                    {[] { return new frmTaetigkeitenReihenfolge; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    RegisterFenster(QStringLiteral("frmFeiertage"), {[] { return new frmFeiertage; }, Anzeige::Modal, {}, {}});
    RegisterFenster(QStringLiteral("frmAllgEinstellungen"),
                    {[] { return new frmAllgEinstellungen; }, Anzeige::Modal, {}, {}});
}
