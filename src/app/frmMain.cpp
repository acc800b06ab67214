/*
 * Runs the main MDI frame: a toolbar strip, the MDI area with an optional keypad beside it, menus
 * and a status line. Child windows are known only by name, through a static registry of create
 * functions. Menu items and buttons are bound to those names and enabled by
 * AktualisiereFensterBefehle according to what is registered. ShowFenster opens them modally or as
 * MDI children reused by object name. An event filter on the area's viewport and the active
 * child's state changes decide which child becomes active when one closes or is minimised.
 */
#include "frmMain.h"

#include "Bilder.h"
#include "FormUtil.h"
#include "Objects.h"
#include "Tablet.h"
#include "Zusatzanwendungen.h"
#include "clsDMS.h"
#include "clsData.h"
#include "ctlBackPic.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Same rounding as the splash window: tw(1995) is (3990 + 15) / 30 = 133 pixels.
constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }   // 15 twips per pixel

// A function-local static, so it exists on first use, even for registrations made before any frame
// is built; every frmMain shares it.
QHash<QString, frmMain::Fenster> &registry()
{
    static QHash<QString, frmMain::Fenster> r;
    return r;
}

// Set by the constructor and cleared by the destructor only while it still points at that frame;
// Instance() returns it, null when no frame exists.
frmMain *g_instance = nullptr;

// The terminal's registry name, used both by ShowDurchgang and by the enabling pass for its menu
// item.
const QString kDurchgang = QStringLiteral("frmDurchgang");

// A window whose size cannot change (minimum and maximum size alike).
bool festeGroesse(const QWidget *w) { return w && w->minimumSize() == w->maximumSize(); }
} // namespace

// ------------------------------------------------------------ window registry

void frmMain::RegisterFenster(const QString &name, Fenster fenster)
{
    // A later registration under the same name replaces the earlier one. Menus and buttons keep
    // their enabled state until AktualisiereFensterBefehle runs again.
    registry().insert(name, std::move(fenster));
}

void frmMain::UnregisterAllFenster() { registry().clear(); }

bool frmMain::IsFensterRegistered(const QString &name)
{
    const auto it = registry().constFind(name);
    // An entry whose create function is empty counts as not registered, here as in
    // RegistrierteFenster and ShowFenster.
    return it != registry().constEnd() && bool(it->erzeugen);
}

QStringList frmMain::RegistrierteFenster()
{
    QStringList namen;
    for (auto it = registry().constBegin(); it != registry().constEnd(); ++it)
        if (it->erzeugen)
            namen << it.key();
    // Sorted because QHash iteration order is unspecified.
    namen.sort();
    return namen;
}

frmMain *frmMain::Instance() { return g_instance; }

// ------------------------------------------------------------ loading

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    // A second frame takes over the pointer; the first one's destructor then leaves it alone.
    g_instance = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(QIcon(Bilder::ButtonBild(QStringLiteral("Q"), QSize(32, 32))));

    m_imgList.insert(QStringLiteral("imgHaus"), Bilder::ListenBild(QStringLiteral("imgHaus")));
    m_imgList.insert(QStringLiteral("imgGruppe"), Bilder::ListenBild(QStringLiteral("imgGruppe")));
    m_imgList.insert(QStringLiteral("imgPerson"), Bilder::ListenBild(QStringLiteral("imgPerson")));

    auto *zentral = new QWidget(this);
    auto *v = new QVBoxLayout(zentral);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Creates pctAdminFunktionen and the four buttons; it must run before the toolbar is added
    // here and before baueMenues binds the buttons.
    baueToolbar();
    // Moved from the frame into the central widget so the vertical layout places it above the MDI
    // area.
    pctAdminFunktionen->setParent(zentral);
    v->addWidget(pctAdminFunktionen);
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    m_mdi = new QMdiArea(zentral);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(QColor(0xC0, 0xC0, 0xC0));   // &H00C0C0C0&, covered by the background picture
    // A maximised child stays the only one: the next window activated (or
    // opened) keeps its own size and frame.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Which child becomes active after a close or a minimise is decided here
    // (kindGeht), for every way a child leaves: the viewport reports a child going
    // to this window before the area acts on it.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        // The area reports null when no child is active; the last active child is kept then, so
        // kindGeht can still recognise it when it leaves.
        if (!sub)
            return;
        m_zuletztAktiv = sub;
        // Only the current child can be minimised from under the user's keys.
        connect(sub, &QMdiSubWindow::windowStateChanged, this, &frmMain::kindZustand, Qt::UniqueConnection);
    });
    // Subwindows are children of the viewport, so its ChildRemoved events catch every child that
    // leaves, however it goes.
    m_mdi->viewport()->installEventFilter(this);
    FormUtil::ModaleFensterSichtbarHalten();
    h->addWidget(m_mdi, 1);
    pctMinitastatur = new Tablet(zentral);
    h->addWidget(pctMinitastatur);
    v->addLayout(h, 1);
    setCentralWidget(zentral);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // tw(255) is (510 + 15) / 30 = 17 pixels.
    statusBar()->setMinimumHeight(tw(255));
    StatusBar1Panel1 = new QLabel(statusBar());
    StatusBar1Panel1->setObjectName(QStringLiteral("StatusBar1Panel1"));
    // tw(2880) is (5760 + 15) / 30 = 192 pixels.
    StatusBar1Panel1->setMinimumWidth(tw(2880));
    statusBar()->addWidget(StatusBar1Panel1);

    ctlBackPic1 = ctlBackPic::Place(m_mdi);
    ctlBackPic1->setStyle(ctlBackPic::StyleStretch);
    ctlBackPic1->setPicture(Bilder::Hintergrund());

    // Runs after baueToolbar because it binds the toolbar buttons; the external applications below
    // need its hidden separators, so they come after it.
    baueMenues();

    // 1. The keypad starts hidden.
    pctMinitastatur->hide();
    // 2. The caption carries the program's own version.
    setWindowTitle(CaptionFuerVersion(QStringLiteral(QUANDRO_VERSION)));
    // 3. The external-application items join the four menus behind their hidden separators.
    Zusatzanwendungen::CreateZusatzanwendungenMenus({mnuDatei, mnuExtAppProgramm0}, {mnuErfassung, mnuExtAppErfassung0},
                                                    {mnuAuswertungen, mnuExtAppAuswertungen0},
                                                    {mnuSettings, mnuExtAppEinstellungen0});
    // 4. The keypad, when this workstation asks for it.
    const QString tablet = modAllgemein::GetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"),
                                                    QStringLiteral("Tablet"), QString());
    // Only a value that rounds to 1 shows the keypad; see TabletAnzeigen.
    pctMinitastatur->setVisible(TabletAnzeigen(tablet));
    // 5. The dealer system's start hook.
    if (ObjDMS) {
        // The first list element names the event for the dealer system object.
        QVariantList parameter{QStringLiteral("AppInit")};
        ObjDMS->CommandProc(parameter);
    }

    // First enabling pass over the bound commands; registrations made later need another call.
    AktualisiereFensterBefehle();
}

frmMain::~frmMain()
{
    // The children go after this window's own members: they report to it no more.
    m_mdi->viewport()->removeEventFilter(this);
    // Disconnects every signal from the area to this window, including the subWindowActivated
    // handler.
    disconnect(m_mdi, nullptr, this, nullptr);
    // The state-change connections made on activation are dropped too, so a child closing during
    // teardown calls into no half-destroyed frame.
    for (QMdiSubWindow *sub : m_mdi->viewport()->findChildren<QMdiSubWindow *>(Qt::FindDirectChildrenOnly))
        disconnect(sub, nullptr, this, nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

// Builds the menu bar. The three helpers give each menu, item and separator an object name, so
// other code can find them by name. The hidden separators mark where external applications are
// inserted.
void frmMain::baueMenues()
{
    QMenuBar *mb = menuBar();
    auto item = [this](QMenu *menu, const char *name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    auto separator = [](QMenu *menu, const char *name, bool visible) {
        QAction *a = menu->addSeparator();
        a->setObjectName(QLatin1String(name));
        a->setVisible(visible);
        return a;
    };
    auto menu = [mb](const char *name, const QString &caption) {
        QMenu *m = mb->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        // The menu's own action gets the same name, so a search by name finds the entry in the bar
        // as well as the menu.
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };

    mnuDatei = menu("mnuDatei", QStringLiteral("Programm"));
    mnuExit = item(mnuDatei, "mnuExit", QStringLiteral("Beenden"));
    mnuExtAppProgramm0 = separator(mnuDatei, "mnuExtAppProgramm", false);

    mnuErfassung = menu("mnuErfassung", QStringLiteral("Erfassung"));
    mnuErfTaetigkeiten = item(mnuErfassung, "mnuErfTaetigkeiten", QStringLiteral("Aktion erfassen"));
    mnuExtAppErfassung0 = separator(mnuErfassung, "mnuExtAppErfassung", false);

    mnuAuswertungen = menu("mnuAuswertungen", QStringLiteral("Auswertungen"));
    mnuAuswertung1 = item(mnuAuswertungen, "mnuAuswertung1", QStringLiteral("Stempelzeiten eines Mitarbeiters"));
    mnuAuswertung2 = item(mnuAuswertungen, "mnuAuswertung2", QStringLiteral("Soll - Ist Auswertung"));
    mnuAuswertung3 = item(mnuAuswertungen, "mnuAuswertung3", QStringLiteral("Liste der Ausfallzeiten"));
    mnuAuswertung4 = item(mnuAuswertungen, "mnuAuswertung4", QStringLiteral("Flexzeitkonto - Protokoll"));
    mnuExtAppAuswertungen0 = separator(mnuAuswertungen, "mnuExtAppAuswertungen", false);

    mnuSettings = menu("mnuSettings", QStringLiteral("Einstellungen"));
    mnuSelectDB = item(mnuSettings, "mnuSelectDB", QStringLiteral("Datenbank wählen"));
    mnuSettingsTrenn1 = separator(mnuSettings, "mnuSettingsTrenn1", true);
    mnuAllgEinstellungen = item(mnuSettings, "mnuAllgEinstellungen", QStringLiteral("Allgemeine Einstellungen"));
    mnuMitarbeiterVerwalten = item(mnuSettings, "mnuMitarbeiterVerwalten", QStringLiteral("Mitarbeiter verwalten"));
    mnuTaetigkeitenErfassen = item(mnuSettings, "mnuTaetigkeitenErfassen", QStringLiteral("Aktionen verwalten"));
    mnuAktionsReihenfolge = item(mnuSettings, "mnuAktionsReihenfolge", QStringLiteral("Reihenfolge der Aktionen ändern"));
    mnuAusfallgruende = item(mnuSettings, "mnuAusfallgruende", QStringLiteral("Ausfallgründe verwalten"));
    mnuAusfallzeiten = item(mnuSettings, "mnuAusfallzeiten", QStringLiteral("Ausfallzeiten verwalten"));
    // A submenu of mnuSettings; the enabling pass disables it when all three of its items are
    // disabled.
    mnuDienstplanallg = mnuSettings->addMenu(QStringLiteral("Dienstplan"));
    mnuDienstplanallg->setObjectName(QStringLiteral("mnuDienstplanallg"));
    mnuTagesZeitenVerwalten = item(mnuDienstplanallg, "mnuTagesZeitenVerwalten", QStringLiteral("Tagesarbeitszeiten verwalten"));
    mnuWochenZeitenVerwalten = item(mnuDienstplanallg, "mnuWochenZeitenVerwalten", QStringLiteral("Wochenarbeitszeiten verwalten"));
    mnuDienstplan = item(mnuDienstplanallg, "mnuDienstplan", QStringLiteral("Dienstplan verwalten"));
    mnuOffeneBuchungen = item(mnuSettings, "mnuOffeneBuchungen", QStringLiteral("offene Buchungen"));
    mnuTagesjournal = item(mnuSettings, "mnuTagesjournal", QStringLiteral("Tagesjournal"));
    mnuUrlaubstage = item(mnuSettings, "mnuUrlaubstage", QStringLiteral("Urlaubstage"));
    mnuKorrekturgruende = item(mnuSettings, "mnuKorrekturgruende", QStringLiteral("Korrekturgründe verwalten"));
    mnuFeiertage = item(mnuSettings, "mnuFeiertage", QStringLiteral("Feiertage verwalten"));
    mnuBarcodes = item(mnuSettings, "mnuBarcodes", QStringLiteral("Barcodes erstellen"));
    mnuVeltaroSchnittstelle = item(mnuSettings, "mnuVeltaroSchnittstelle", QStringLiteral("Veltaro Schnittstelle"));
    mnuVeltaroSchnittstelle->setVisible(false);   // the dealer system shows it on "AppInit"
    mnuExtAppEinstellungen0 = separator(mnuSettings, "mnuExtAppEinstellungen", false);

    // An action directly in the menu bar, with no dropdown.
    mnuDoku = mb->addAction(QStringLiteral("Dokumentation"));
    mnuDoku->setObjectName(QStringLiteral("mnuDoku"));

    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuDoku, &QAction::triggered, this, &frmMain::mnuDoku_Click);
    connect(mnuSelectDB, &QAction::triggered, this, &frmMain::mnuSelectDB_Click);
    connect(mnuVeltaroSchnittstelle, &QAction::triggered, this, &frmMain::mnuVeltaroSchnittstelle_Click);
    connect(mnuErfTaetigkeiten, &QAction::triggered, this, &frmMain::ShowDurchgang);
    // ShowDurchgang has its own handler, but the entry is still recorded so the enabling pass
    // covers the terminal item.
    m_fensterBefehle.append({mnuErfTaetigkeiten, kDurchgang});

    // Each call connects the item to ShowFenster for that name and records it for the enabling
    // pass.
    verbindeFenster(mnuAuswertung1, QStringLiteral("frmAuswertung1"));
    verbindeFenster(mnuAuswertung2, QStringLiteral("frmAuswertung2"));
    verbindeFenster(mnuAuswertung3, QStringLiteral("frmAuswertung3"));
    verbindeFenster(mnuAuswertung4, QStringLiteral("frmAuswertung4"));
    verbindeFenster(mnuAllgEinstellungen, QStringLiteral("frmAllgEinstellungen"));
    verbindeFenster(mnuMitarbeiterVerwalten, QStringLiteral("frmTeamMitarbeiter"));
    verbindeFenster(mnuTaetigkeitenErfassen, QStringLiteral("frmTaetigkeitenErfassen"));
    verbindeFenster(mnuAktionsReihenfolge, QStringLiteral("frmTaetigkeitenReihenfolge"));
    verbindeFenster(mnuAusfallgruende, QStringLiteral("frmAusfallgruende"));
    verbindeFenster(mnuAusfallzeiten, QStringLiteral("frmAusfallzeiten"));
    verbindeFenster(mnuTagesZeitenVerwalten, QStringLiteral("frmTagesarbeitszeiten"));
    verbindeFenster(mnuWochenZeitenVerwalten, QStringLiteral("frmWochenarbeitszeiten"));
    verbindeFenster(mnuDienstplan, QStringLiteral("frmDienstplan"));
    // The same window as cmdOffeneBuchungen below: menu and button both open, or reuse, one child.
    verbindeFenster(mnuOffeneBuchungen, QStringLiteral("frmKorrekturliste"));
    verbindeFenster(mnuTagesjournal, QStringLiteral("frmTagesJournal"));
    verbindeFenster(mnuUrlaubstage, QStringLiteral("frmJahresurlaub"));
    verbindeFenster(mnuKorrekturgruende, QStringLiteral("frmKorrekturgruende"));
    verbindeFenster(mnuFeiertage, QStringLiteral("frmFeiertage"));
    verbindeFenster(mnuBarcodes, QStringLiteral("frmBarcodes"));
    verbindeFenster(cmdTagesjournal, QStringLiteral("frmTagesJournal"));
    verbindeFenster(cmdAuftragsinfo, QStringLiteral("frmAuftragsInfo"));
    verbindeFenster(cmdOffeneBuchungen, QStringLiteral("frmKorrekturliste"));
    verbindeFenster(cmdOffeneAuftraege, QStringLiteral("frmAuftragsliste"));
}

// Builds the toolbar strip with its background picture, four picture buttons and the support
// picture. Every position and size is in twips, converted by tw.
void frmMain::baueToolbar()
{
    pctAdminFunktionen = new QWidget(this);
    pctAdminFunktionen->setObjectName(QStringLiteral("pctAdminFunktionen"));
    // 1995 twips are 133 pixels.
    pctAdminFunktionen->setFixedHeight(tw(1995));
    pctAdminFunktionen->installEventFilter(this);

    auto *imgToolbarBackground = new QLabel(pctAdminFunktionen);
    imgToolbarBackground->setObjectName(QStringLiteral("imgToolbarBackground"));
    // 45000 by 1920 twips are 3000 by 128 pixels. The picture is far wider than usual frames; the
    // strip clips what does not fit.
    imgToolbarBackground->setGeometry(0, 0, tw(45000), tw(1920));
    imgToolbarBackground->setPixmap(QPixmap::fromImage(Bilder::ToolbarHintergrund(QSize(tw(45000), tw(1920)))));

    // One text size for the four buttons: the largest at which every text fits.
    const int schrift = Bilder::ButtonSchriftPixel({{QStringLiteral("Tagesjournal"), QSize(tw(1335), tw(315))},
                                                    {QStringLiteral("Auftragsinfo"), QSize(tw(1155), tw(315))},
                                                    {QStringLiteral("offene Buchungen"), QSize(tw(1755), tw(315))},
                                                    {QStringLiteral("offene Aufträge"), QSize(tw(1300), tw(315))}});
    // left and width are twips. Every button sits 1440 twips (96 pixels) down and is 315 twips (21
    // pixels) high. Its face is a picture at exactly the button's size.
    auto button = [this, schrift](const char *name, const QString &bildText, int left, int width) {
        auto *b = new QToolButton(pctAdminFunktionen);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(tw(left), tw(1440), tw(width), tw(315));
        const QSize size(tw(width), tw(315));
        b->setIcon(QIcon(Bilder::ButtonBild(bildText, size, schrift)));
        b->setIconSize(size);
        b->setToolTip(bildText);
        b->setAccessibleName(bildText);
        // The picture is the whole face: no frame, no padding, the back colour &H00BD5F13&.
        b->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; background-color: %1; }")
                             .arg(Bilder::ButtonFarbe.name()));
        return b;
    };
    // 120 and 1335 twips give x = 8 and a width of 89 pixels.
    cmdTagesjournal = button("cmdTagesjournal", QStringLiteral("Tagesjournal"), 120, 1335);
    cmdAuftragsinfo = button("cmdAuftragsinfo", QStringLiteral("Auftragsinfo"), 1560, 1155);
    cmdOffeneBuchungen = button("cmdOffeneBuchungen", QStringLiteral("offene Buchungen"), 2820, 1755);
    cmdOffeneAuftraege = button("cmdOffeneAuftraege", QStringLiteral("offene Aufträge"), 4680, 1300);

    imgSupport = new QLabel(pctAdminFunktionen);
    imgSupport->setObjectName(QStringLiteral("imgSupport"));
    imgSupport->setPixmap(QPixmap::fromImage(Bilder::Support(QSize(tw(2895), tw(900)))));
    // A label does not size itself to a pixmap set later; platziereSupport needs this width.
    imgSupport->resize(tw(2895), tw(900));
    imgSupport->setCursor(Qt::PointingHandCursor);
    imgSupport->setToolTip(QStringLiteral("Support"));
    // A label has no click signal, so the release is caught in eventFilter.
    imgSupport->installEventFilter(this);
    platziereSupport();
}

void frmMain::platziereSupport()
{
    // Keeps the picture 720 twips (48 pixels) from the right edge, 16 pixels down. In a strip 1000
    // pixels wide, with the image 193 pixels wide, x is 1000 - 193 - 48 = 759. A narrower strip
    // can push it partly past the left edge.
    imgSupport->move(pctAdminFunktionen->width() - imgSupport->width() - tw(720), tw(240));
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Handled before the area reacts to the removal; the event is then passed on, not consumed.
    if (event->type() == QEvent::ChildRemoved && watched == m_mdi->viewport()) {
        kindGeht(static_cast<QChildEvent *>(event)->child());
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched == pctAdminFunktionen && event->type() == QEvent::Resize) {
        platziereSupport();
    } else if (watched == imgSupport && event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        // As with a button, only a left-button release still over the picture counts; dragging off
        // before releasing cancels.
        if (me->button() == Qt::LeftButton && imgSupport->rect().contains(me->position().toPoint()))
            imgSupport_Click();
        // Every release on the picture is consumed, whether or not it counted as a click.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::verbindeFenster(QAction *action, const QString &name)
{
    // The name is captured by value, so the connection stays valid after the caller's string is
    // gone.
    connect(action, &QAction::triggered, this, [this, name] { ShowFenster(name); });
    m_fensterBefehle.append({action, name});
}

void frmMain::verbindeFenster(QToolButton *button, const QString &name)
{
    connect(button, &QToolButton::clicked, this, [this, name] { ShowFenster(name); });
    m_fensterBefehle.append({button, name});
}

// Enables each recorded command only when its name has a create function, then enables each
// submenu only when one of its items is enabled.
void frmMain::AktualisiereFensterBefehle()
{
    for (const auto &befehl : std::as_const(m_fensterBefehle)) {
        const bool vorhanden = IsFensterRegistered(befehl.second);
        // Entries hold either a QAction or a QToolButton; qobject_cast picks the matching setter.
        if (auto *a = qobject_cast<QAction *>(befehl.first))
            a->setEnabled(vorhanden);
        else if (auto *w = qobject_cast<QWidget *>(befehl.first))
            w->setEnabled(vorhanden);
    }
    // A submenu whose commands are all disabled is disabled itself ("Dienstplan").
    for (QMenu *menue : menuBar()->findChildren<QMenu *>()) {
        // Menus directly in the bar are skipped, so only submenus such as Dienstplan are switched
        // here.
        if (!menue->menuAction() || menue->parentWidget() == menuBar())
            continue;
        bool eines = false;
        for (QAction *a : menue->actions())
            eines = eines || (!a->isSeparator() && a->isEnabled());
        menue->menuAction()->setEnabled(eines);
    }
}

// ------------------------------------------------------------ static helpers

QString frmMain::CaptionFuerVersion(const QString &version)
{
    const QStringList teile = version.split(QLatin1Char('.'));
    const int major = teile.value(0).toInt();
    const int minor = teile.value(1).toInt();
    // A file version major.minor.build.revision carries the revision last; a
    // three-part version major.minor.revision in its third place.
    int revision = 0;
    if (teile.size() >= 4)
        revision = teile.value(3).toInt();
    else if (teile.size() == 3)
        revision = teile.value(2).toInt();
    QString caption = QStringLiteral("Norwik Quandro V") + QString::number(major) + QLatin1Char('.')
        + QString::number(minor);
    if (revision != 0)
        caption += QLatin1Char('.') + QString::number(revision);
    return caption;
}

bool frmMain::TabletAnzeigen(const QString &value)
{
    // Decides from the ini value whether the keypad shows. Blank, unparsable or non-finite values
    // give false.
    const QString t = value.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // The program reads numbers as German regional settings write them; a
    // decimal point is accepted too.
    double d = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    if (!ok)
        d = QLocale::c().toDouble(t, &ok);
    // Infinity and NaN are refused before rounding.
    if (!ok || !std::isfinite(d))
        return false;
    return std::nearbyint(d) == 1.0;
}

QString frmMain::DokuDatei()
{
    // The manual is expected next to the program; mnuDoku_Click checks that it exists.
    return modAllgemein::ProgramFolder() + QStringLiteral("/Norwik Quandro.pdf");
}

QUrl frmMain::SupportAdresse()
{
    return QUrl(QStringLiteral("https://support.norwik.de/quandro"));
}

// ------------------------------------------------------------ rights

void frmMain::EnableDisableMenus(bool AllowSettingsWithoutUser)
{
    using modAllgemein::HatRecht;
    // With no user ID the rights string is not consulted. Items keep whatever visibility they had
    // unless this branch hides them.
    if (modAllgemein::AktuellerBenutzerID == 0) {
        // Only the settings menu is shown; nothing else is hidden or shown.
        if (AllowSettingsWithoutUser) {
            mnuSettings->menuAction()->setVisible(true);
        } else {
            mnuSettings->menuAction()->setVisible(false);
            mnuAuswertungen->menuAction()->setVisible(false);
            cmdOffeneBuchungen->setVisible(false);
            cmdTagesjournal->setVisible(false);
            cmdOffeneAuftraege->setVisible(false);
            cmdAuftragsinfo->setVisible(false);
            mnuAllgEinstellungen->setVisible(false);
            mnuAktionsReihenfolge->setVisible(false);
        }
        return;
    }
    const QString &r = modAllgemein::AktuellerBenutzerRechte;
    // Each item follows one right number of the user's rights string. Offene Buchungen is the only
    // one accepting either of two rights, 3 or 4.
    mnuSettings->menuAction()->setVisible(HatRecht(r, 3));
    mnuAllgEinstellungen->setVisible(HatRecht(r, 3));
    mnuAktionsReihenfolge->setVisible(HatRecht(r, 3));
    mnuAuswertungen->menuAction()->setVisible(HatRecht(r, 2));
    cmdTagesjournal->setVisible(HatRecht(r, 1));
    cmdAuftragsinfo->setVisible(HatRecht(r, 1));
    cmdOffeneAuftraege->setVisible(HatRecht(r, 3));
    cmdOffeneBuchungen->setVisible(HatRecht(r, 3) || HatRecht(r, 4));
}

void frmMain::LoginGeaendert()
{
    StatusBar1Panel1->setText(modAllgemein::AktuellerBenutzerName);
    // Always passes false, so without a logged-in user the settings menu, evaluations and buttons
    // are hidden.
    EnableDisableMenus(false);
}

// ------------------------------------------------------------ commands

void frmMain::mnuExit_Click()
{
    // Ends at once: no window's closing handling, no hook, nobody logged out.
    modMeldungen::ProgrammBeenden();
}

namespace {
std::function<bool(const QUrl &)> &oeffner()
{
    static std::function<bool(const QUrl &)> f;
    return f;
}
bool oeffne(const QUrl &url)
{
    // A registered opener replaces QDesktopServices; an empty one falls back to it. Either way a
    // false return means nothing opened.
    return oeffner() ? oeffner()(url) : QDesktopServices::openUrl(url);
}
} // namespace

void frmMain::SetOeffner(std::function<bool(const QUrl &)> oeffnen)
{
    // Passing an empty function restores the desktop default.
    oeffner() = std::move(oeffnen);
}

void frmMain::mnuDoku_Click()
{
    // A missing file or viewer is said, instead of nothing happening.
    const QString datei = DokuDatei();
    // isFile is false for a missing path and for a directory of that name.
    if (!QFileInfo(datei).isFile()) {
        modMeldungen::MsgBox(QMessageBox::Information,
                             QStringLiteral("Die Dokumentation „%1“ wurde nicht gefunden.")
                                 .arg(QDir::toNativeSeparators(datei)),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // A false return is taken to mean that no handler is set up for PDF files.
    if (!oeffne(QUrl::fromLocalFile(datei)))
        modMeldungen::MsgBox(QMessageBox::Information,
                             QStringLiteral("Die Dokumentation „%1“ kann nicht angezeigt werden: "
                                            "Auf diesem Rechner ist kein Programm zum Anzeigen von PDF-Dateien "
                                            "eingerichtet.")
                                 .arg(QDir::toNativeSeparators(datei)),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
}

void frmMain::imgSupport_Click()
{
    // The same address is shown in the message, so the user can open it by hand.
    if (!oeffne(SupportAdresse()))
        modMeldungen::MsgBox(QMessageBox::Information,
                             QStringLiteral("Die Support-Seite %1 kann nicht geöffnet werden: Auf diesem Rechner ist "
                                            "kein Internet-Browser eingerichtet.")
                                 .arg(SupportAdresse().toString()),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
}

void frmMain::mnuVeltaroSchnittstelle_Click()
{
    // The entry only shows after the dealer system asked for it, but a missing
    // object must not crash the program.
    if (!ObjDMS)
        return;
    QVariantList parameter{QStringLiteral("MenuClick"), QStringLiteral("VeltaroSchnittstelle")};
    ObjDMS->CommandProc(parameter);
}

void frmMain::mnuSelectDB_Click()
{
    // Without a data object the menu item does nothing.
    if (ObjData)
        ObjData->ShowSettings();
}

// ------------------------------------------------------------ child windows

QSize frmMain::InnerSize() const { return m_mdi->viewport()->size(); }

QMdiSubWindow *frmMain::findeKind(const QString &name) const
{
    // Returns the first child whose content widget carries the name. ShowFenster sets that name,
    // so each registered window is open at most once.
    const QList<QMdiSubWindow *> kinder = m_mdi->subWindowList();
    for (QMdiSubWindow *sub : kinder) {
        if (sub->widget() && sub->widget()->objectName() == name)
            return sub;
    }
    return nullptr;
}

// Searches through modAllgemein, not through this frame's MDI children.
QWidget *frmMain::FindFenster(const QString &name) const { return modAllgemein::FindForm(name); }

QMdiSubWindow *frmMain::erzeugeKind(const QString &name, const Fenster &f)
{
    // Creates the content through the registered function and wraps it in a subwindow. A null
    // result adds nothing and returns null.
    QWidget *w = f.erzeugen();
    if (!w)
        return nullptr;
    w->setObjectName(name);
    // Closing destroys the window; the next ShowFenster creates a fresh one.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The MDI frame sizes itself by the window's size hint, which would shrink a
    // window that gave itself its designed size to a stub: the frame takes that
    // size plus its own border and title instead.
    const bool eigeneGroesse = w->testAttribute(Qt::WA_Resized);
    const QSize groesse = w->size();
    // A window of fixed size (the terminal, the dialogs, every window with a
    // fixed border) never takes part in maximising: no maximise box, and a
    // maximised state is undone at once.
    const bool fest = festeGroesse(w);
    Qt::WindowFlags rahmen = f.rahmen;
    // With explicit flags the maximise hint is removed before adding; with none, Qt's default
    // flags are trimmed afterwards, in the next branch.
    if (fest && rahmen)
        rahmen &= ~Qt::WindowMaximizeButtonHint;
    QMdiSubWindow *sub = m_mdi->addSubWindow(w, rahmen);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (fest && !rahmen)
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    if (eigeneGroesse) {
        QMargins rand = sub->contentsMargins();
        if (sub->layout())
            rand += sub->layout()->contentsMargins();
        // A 400 by 300 window in a frame with margins of 4, 24, 4 and 4 gets a frame of 408 by
        // 328.
        sub->resize(groesse.grownBy(rand));
    }
    if (fest) {
        // A maximise reaching a fixed window through other paths, such as a double-click on the
        // title, is reversed at once.
        connect(sub, &QMdiSubWindow::windowStateChanged, sub, [sub](Qt::WindowStates, Qt::WindowStates neu) {
            if (neu & Qt::WindowMaximized)
                sub->showNormal();
        });
    }
    // A window that closes itself takes its frame with it.
    connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
    return sub;
}

void frmMain::inDenClientbereich(QMdiSubWindow *sub) const
{
    // Moves a child into the visible client area, shrinking it only when it is larger and can be
    // resized.
    const QSize bereich = InnerSize();
    // Skipped before the area has a size and for maximised or minimised children, whose geometry
    // the area manages.
    if (bereich.isEmpty() || sub->isMaximized() || sub->isMinimized())
        return;
    QRect g = sub->geometry();
    const bool fest = festeGroesse(sub) || festeGroesse(sub->widget());
    // Area 800 by 600 and child 900 by 400: the child goes to (0, 0) and, unless fixed, becomes
    // 800 by 400, never below its minimum size.
    if (g.width() > bereich.width() || g.height() > bereich.height()) {
        g.moveTopLeft(QPoint(0, 0));
        if (!fest)
            g.setSize(g.size().boundedTo(bereich).expandedTo(sub->minimumSize()));
    } else {
        // Here the child fits, so the upper bound is not negative. Area width 800, child width 300
        // at x = 700: clamp gives 500.
        g.moveLeft(std::clamp(g.x(), 0, bereich.width() - g.width()));
        g.moveTop(std::clamp(g.y(), 0, bereich.height() - g.height()));
    }
    if (g != sub->geometry())
        sub->setGeometry(g);
}

void frmMain::kindGeht(QObject *kind)
{
    // Only the leaving child that was last active hands over activation.
    if (!kind || kind != m_zuletztAktiv)
        return;   // another child stays the current one, and nothing moves
    m_zuletztAktiv = nullptr;
    // The child the user had active before the closing one, the most recent first;
    // activating raises a child, so it is the one directly below the closing one.
    // The closing child may still be listed (its close is under way) or not any
    // more (deleted); it is only compared, never used.
    const QList<QMdiSubWindow *> verlauf = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    // The area lists the most recent activation last, so reverse iteration starts with the child
    // active just before.
    for (auto it = verlauf.crbegin(); it != verlauf.crend(); ++it) {
        QMdiSubWindow *sub = *it;
        // Hidden or minimised children are passed over; if none is left, no child is activated.
        if (static_cast<QObject *>(sub) == kind || sub->isHidden() || sub->isMinimized())
            continue;
        // Made active now, the area has nothing left to activate once the child is
        // gone; the child puts the focus back where it was in it.
        m_mdi->setActiveSubWindow(sub);
        return;
    }
}

void frmMain::kindZustand(Qt::WindowStates alt, Qt::WindowStates neu)
{
    // Acts only when the active child changes from not minimised to minimised; other transitions
    // and other children are ignored.
    auto *sub = qobject_cast<QMdiSubWindow *>(sender());
    if (!sub || (alt & Qt::WindowMinimized) || !(neu & Qt::WindowMinimized) || sub != m_mdi->activeSubWindow())
        return;
    kindGeht(sub);
    // With no other child to take over, the minimised one stays the current one.
    if (!m_zuletztAktiv)
        m_zuletztAktiv = sub;
}

QWidget *frmMain::ShowFenster(const QString &name)
{
    // Opens a registered window by name and returns it, or null when it is unknown, could not be
    // created or was shown modally.
    const auto it = registry().constFind(name);
    if (it == registry().constEnd() || !it->erzeugen)
        return nullptr;
    // A copy, so changes to the registry during the calls below do not affect this one.
    const Fenster f = *it;

    if (f.anzeige == Anzeige::Modal) {
        // The modal window is owned here and deleted when this branch returns.
        std::unique_ptr<QWidget> w(f.erzeugen());
        if (!w)
            return nullptr;
        w->setObjectName(name);
        if (f.vorDemZeigen)
            f.vorDemZeigen(w.get());
        if (auto *dlg = qobject_cast<QDialog *>(w.get())) {
            // Reparenting with the dialog's own flags keeps it a window centred on the frame, not
            // an embedded child.
            dlg->setParent(this, dlg->windowFlags());
            dlg->exec();
        } else {
            // A non-dialog window is shown inside a stack dialog. The property links the wrapper
            // to its content for FormUtil.
            QDialog huelle(this);
            huelle.setProperty(FormUtil::HuelleFuer, QVariant::fromValue(static_cast<QObject *>(w.get())));
            huelle.setWindowTitle(w->windowTitle());
            if (w->testAttribute(Qt::WA_Resized))
                huelle.resize(w->size());
            auto *l = new QVBoxLayout(&huelle);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(w.get());
            huelle.exec();
            // Detached before the wrapper is destroyed; otherwise the wrapper would delete the
            // widget that the unique_ptr deletes as well.
            l->removeWidget(w.get());
            w->setParent(nullptr);
        }
        return nullptr;   // unloaded as soon as the modal call returned
    }

    QMdiSubWindow *sub = findeKind(name);
    // Only a newly created child is pulled into the client area; a reused one keeps its position.
    const bool neu = !sub;
    if (!sub)
        sub = erzeugeKind(name, f);
    if (!sub)
        return nullptr;
    QWidget *w = sub->widget();
    // Runs on every call, also for a reused child, before it is shown.
    if (f.vorDemZeigen)
        f.vorDemZeigen(w);
    sub->show();
    w->show();
    if (neu)
        inDenClientbereich(sub);
    // Only Kind windows are activated and raised; other non-modal modes are shown where they
    // stand.
    if (f.anzeige == Anzeige::Kind) {
        m_mdi->setActiveSubWindow(sub);
        sub->raise();
    }
    return w;
}

// Opens the terminal, or brings it forward, through its registration. A new one is centred and
// always activated.
void frmMain::ShowDurchgang()
{
    // The clocking terminal plugs in here through its registration as
    // "frmDurchgang"; until it exists this does nothing.
    QMdiSubWindow *sub = findeKind(kDurchgang);
    if (!sub) {
        const auto it = registry().constFind(kDurchgang);
        if (it == registry().constEnd() || !it->erzeugen)
            return;
        sub = erzeugeKind(kDurchgang, *it);
        if (!sub)
            return;
        // Centred in the free client area, with the size the terminal has after
        // its own loading.
        const QSize inner = InnerSize();
        // Inner 1000 by 700 and a 480 by 360 terminal give (260, 170). lround moves halves away
        // from zero: a width of 1001 gives 260.5, rounded to 261.
        const double left = (inner.width() - sub->width()) / 2.0;
        const double top = (inner.height() - sub->height()) / 2.0;
        sub->move(int(std::lround(left)), int(std::lround(top)));
        // A terminal larger than the area gets negative offsets above; this moves it to (0, 0).
        inDenClientbereich(sub);
    }
    sub->show();
    sub->widget()->show();
    m_mdi->setActiveSubWindow(sub);
    sub->raise();
}

QList<QWidget *> frmMain::EigeneFenster() const
{
    QList<QWidget *> fenster;
    // Direct children that are plain top-level windows; dialogs and tool windows are not included.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isWindow() && w->windowType() == Qt::Window)
            fenster << w;
    return fenster;
}

bool frmMain::AlleFensterSchliessen(const QString &ausser)
{
    auto bleibt = [&ausser](const QMdiSubWindow *sub) {
        // An empty ausser spares no child.
        return !ausser.isEmpty() && sub->widget() && sub->widget()->objectName() == ausser;
    };
    // One close may take others with it (the terminal's logout closes the rest):
    // a child that went meanwhile is not closed again.
    const QList<QMdiSubWindow *> kinder = m_mdi->subWindowList();
    // QPointer turns null when a child is deleted during an earlier close.
    QList<QPointer<QMdiSubWindow>> offen(kinder.cbegin(), kinder.cend());
    for (const QPointer<QMdiSubWindow> &sub : std::as_const(offen))
        if (sub && m_mdi->subWindowList().contains(sub) && !bleibt(sub))
            sub->close();
    // True only when each remaining child is the spared one and each own window agreed to close. A
    // child that refused is still listed and makes it false.
    bool alle = true;
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        alle = alle && bleibt(sub);
    for (QWidget *w : EigeneFenster())
        if (!w->close())
            alle = false;
    return alle;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Closing the frame closes every window of it, each with its own closing
    // handling; one that refuses keeps the frame open.
    if (!AlleFensterSchliessen()) {
        // One window refused, so the frame stays open; windows already closed stay closed.
        event->ignore();
        return;
    }
    event->accept();
}
