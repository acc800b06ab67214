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
//   report windows ("Druckvorschau", no menu command): frmPrintTagesjournal, frmPrintAuswertung1,
//   frmPrintAuswertung2, frmPrintAuswertung3, frmPrintAuswertung8 (frmPrintAuftragsinfo opens on the desktop, owned by the frame)

#include "frmMain.h"
#include "frmAuftragsInfo.h"
#include "frmAuftragsliste.h"

#include "Buchungen.h"
#include "modAllgemein.h"
#include "frmKorrekturgruende.h"
#include "frmKorrekturliste.h"
#include "frmTagesJournal.h"
#include "AusfallFenster.h"
#include "frmAusfallgruende.h"
#include "frmAusfallserien.h"
#include "frmJahresurlaub.h"
#include "frmAusfallzeiten.h"
#include "Berichtsfenster.h"
#include "frmAuswertung1.h"
#include "frmAuswertung2.h"
#include "frmAuswertung3.h"
#include "frmAuswertung4.h"
#include "frmDruckvorschau.h"
#include "frmPrintTagesjournal.h"
#include "TagesjournalUebergabe.h"
#include "ListFill.h"
#include "frmDienstplan.h"
#include "frmTagesarbeitszeiten.h"
#include "frmAllgEinstellungen.h"
#include "frmBarcodes.h"
#include "frmFeiertage.h"
#include "frmTaetigkeitenErfassen.h"
#include "frmTaetigkeitenReihenfolge.h"
#include "frmTeamMitarbeiter.h"
#include "frmWochenarbeitszeiten.h"
#include "frmDurchgang.h"
#include "frmMitarbeiterUebersicht.h"

#include <QLineEdit>
#include <QMdiArea>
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

// The daily journal with its links to the windows of other areas: each button
// opens its window once that window is registered.
QWidget *NeuesTagesjournal()
{
    auto *j = new frmTagesJournal;
    if (frmMain::IsFensterRegistered(QStringLiteral("frmDienstplan")))
        j->DienstplanOeffnen = [](const QDate &d) {
            QWidget *w = frmMain::Instance() ? frmMain::Instance()->ShowFenster(QStringLiteral("frmDienstplan")) : nullptr;
            if (auto *p = qobject_cast<frmDienstplan *>(w))
                p->Init(d);
        };
    if (frmMain::IsFensterRegistered(QStringLiteral("frmAusfallzeiten")))
        j->AusfallzeitenOeffnen = [](int ma, const QDate &d) {
            QWidget *w = frmMain::Instance() ? frmMain::Instance()->ShowFenster(QStringLiteral("frmAusfallzeiten")) : nullptr;
            if (auto *a = qobject_cast<frmAusfallzeiten *>(w))
                a->Init(0, ma, d);
        };
    if (frmMain::IsFensterRegistered(QStringLiteral("frmPrintTagesjournal")))
        j->Drucken = [](frmTagesJournal *journal) {
            const Tagesjournal::Schichtkopf k = journal->Kopf();
            TagesjournalUebergabe::Drucken(journal->GewaehlterMitarbeiter(), journal->GewaehlterTag(),
                                           {journal->GewaehlterMitarbeiterName(), k.Schicht, k.Von, k.Bis, k.Pausen,
                                            k.Ausfallzeiten});
        };
    j->AktualisiereVerknuepfungen();
    return j;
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
        return Berichtsfenster::NeuOeffnenEigenesFenster(name, m);
    if (QWidget *alt = m->FindFenster(name)) {
        alt->setObjectName(QString());   // the closing window is no longer found by name
        alt->close();
    }
    return qobject_cast<frmDruckvorschau *>(m->ShowFenster(name));
}

// The clocking terminal: what it asks of the main window.
void registriereDurchgang()
{
    frmDurchgang::Umgebung u;
    u.andereFensterSchliessen = [] {
        if (frmMain *m = frmMain::Instance())
            m->AlleFensterSchliessen(QStringLiteral("frmDurchgang"));
    };
    u.einstellungenOhneBenutzer = [] {
        if (frmMain *m = frmMain::Instance())
            m->EnableDisableMenus(true);
    };
    u.mitarbeiterListe = [](frmDurchgang *t) {
        frmMain *m = frmMain::Instance();
        auto *sub = qobject_cast<QMdiSubWindow *>(t->parentWidget());
        if (m && sub)
            frmMitarbeiterUebersicht::ShowMitarbeiterListe(m->MdiArea(), sub->x(), t->txtPasswort);
    };
    u.istVorne = [](const frmDurchgang *t) {
        frmMain *m = frmMain::Instance();
        if (!m)
            return t->isActiveWindow();
        auto *sub = qobject_cast<QMdiSubWindow *>(t->parentWidget());
        return m->isActiveWindow() && sub && m->MdiArea()->activeSubWindow() == sub;
    };
    frmDurchgang::SetUmgebung(u);
    frmMain::RegisterFenster(QStringLiteral("frmDurchgang"),
                             {[] { return new frmDurchgang; }, frmMain::Anzeige::Kind, {},
                              Qt::SubWindow | Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint});
}

} // namespace

void frmMain::RegisterProgramWindows()
{
    registriereDurchgang();
    RegisterFenster(frmKorrekturliste::kName, {[] {
                        auto *l = new frmKorrekturliste(Buchungen::Heute());
                        l->JournalOeffnen = [](int ma, const QDate &d) {
                            frmMain *m = frmMain::Instance();
                            if (auto *j = qobject_cast<frmTagesJournal *>(m ? m->ShowFenster(frmTagesJournal::kName) : nullptr))
                                j->Init(ma, d);
                        };
                        return static_cast<QWidget *>(l);
                    }});
    RegisterFenster(frmKorrekturgruende::kName,
                    {[] { return static_cast<QWidget *>(new frmKorrekturgruende); }, Anzeige::Kind, ZentriereBeimLaden,
                     FesterRahmen});
    RegisterFenster(frmTagesJournal::kName,
                    {NeuesTagesjournal, Anzeige::Kind,
                     [](QWidget *w) {
                         if (auto *j = qobject_cast<frmTagesJournal *>(w))
                             j->Init(modAllgemein::AktuellerBenutzerID, Buchungen::Heute());
                     }});
    // Tree nodes take their pictures from the main window's image list.
    ListFill::SetImageProvider([](const QString &name) {
        frmMain *m = frmMain::Instance();
        return m ? m->imgList(name) : QIcon();
    });
    RegisterFenster(QStringLiteral("frmTagesarbeitszeiten"),
                    {[] { return new frmTagesarbeitszeiten; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    RegisterFenster(QStringLiteral("frmWochenarbeitszeiten"),
                    {[] { return new frmWochenarbeitszeiten; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    RegisterFenster(QStringLiteral("frmDienstplan"),
                    {[] { return new frmDienstplan; }, Anzeige::Kind, ZentriereBeimLaden});
    RegisterAbsenceWindows();
    registriereBerichtsfenster(QStringLiteral("frmPrintTagesjournal"));
    registriereBerichtsfenster(QStringLiteral("frmPrintAuswertung1"));
    RegisterFenster(QStringLiteral("frmAuswertung1"),
                    {[] { return new frmAuswertung1; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    registriereBerichtsfenster(QStringLiteral("frmPrintAuswertung2"));
    RegisterFenster(QStringLiteral("frmAuswertung2"),
                    {[] { return new frmAuswertung2; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    registriereBerichtsfenster(QStringLiteral("frmPrintAuswertung3"));
    RegisterFenster(QStringLiteral("frmAuswertung3"),
                    {[] { return new frmAuswertung3; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    registriereBerichtsfenster(QStringLiteral("frmPrintAuswertung8"));
    RegisterFenster(QStringLiteral("frmAuswertung4"),
                    {[] { return new frmAuswertung4; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    Berichtsfenster::SetHandler(&berichtNeuOeffnen);
    RegisterFenster(QStringLiteral("frmTeamMitarbeiter"),
                    {[] { return new frmTeamMitarbeiter; }, Anzeige::KindOhneVordergrund, ZentriereBeimLaden,
                     FesterRahmen});
    RegisterFenster(QStringLiteral("frmTaetigkeitenErfassen"),
                    {[] { return new frmTaetigkeitenErfassen; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    RegisterFenster(QStringLiteral("frmTaetigkeitenReihenfolge"),
                    {[] { return new frmTaetigkeitenReihenfolge; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    RegisterFenster(QStringLiteral("frmBarcodes"),
                    {[] { return new frmBarcodes; }, Anzeige::Kind, ZentriereBeimLaden, FesterRahmen});
    RegisterFenster(QStringLiteral("frmFeiertage"), {[] { return new frmFeiertage; }, Anzeige::Modal, {}, {}});
    RegisterFenster(QStringLiteral("frmAllgEinstellungen"),
                    {[] { return new frmAllgEinstellungen; }, Anzeige::Modal, {}, {}});
    RegisterFenster(QStringLiteral("frmAuftragsInfo"),
                    {[]() -> QWidget * {
                         // The printout, once its report window is registered.
                         frmAuftragsInfo::Druckweg druck;
                         // A window of its own on the desktop: known to Berichtsfenster only,
                         // not registered as a child of the main frame, which owns it
                         // (berichtNeuOeffnen).
                         druck.vorhanden = [] { return Berichtsfenster::Bekannt(QStringLiteral("frmPrintAuftragsinfo")); };
                         druck.uebergeben = [](const AuftragsInfo::Druck &d) {
                             frmDruckvorschau *f = Berichtsfenster::NeuOeffnen(QStringLiteral("frmPrintAuftragsinfo"));
                             if (!f)
                                 return;
                             try {
                                 for (const auto &p : d.parameter)
                                     f->AddParameter(p.first, p.second);
                             } catch (const BerichtFehler &e) {
                                 modAllgemein::ShowFehler(e.Nummer, e.Text);
                                 return;
                             }
                             f->SetRecordset(std::make_shared<Recordset>(d.details));
                             f->Preview();
                         };
                         return new frmAuftragsInfo(nullptr, std::move(druck));
                     },
                     Anzeige::Kind, ZentriereBeimLaden,
                     Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                         | Qt::WindowCloseButtonHint});
    RegisterFenster(QStringLiteral("frmAuftragsliste"),
                    {[]() -> QWidget * { return new frmAuftragsliste; }, Anzeige::Kind, {}, {}});
}
