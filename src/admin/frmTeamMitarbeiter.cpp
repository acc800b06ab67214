/*
 * Manages teams and employees in one window: a tree on the left whose node keys carry a kind
 * prefix ("R" root, "T" plus team id, "M" plus employee id), and three stacked frames on the right
 * (empty, team, employee). tvTeam_NodeClick is the selection rule: it picks frame and buttons from
 * the selected key, while m_ohneRegel keeps it quiet whenever the code itself clears, refills or
 * selects nodes. The frames load records through TeamService and MitarbeiterService and keep a
 * GeladenerDatensatz snapshot that the save or delete hands back. When a service answers neuLaden,
 * the window reloads the objects and shows the stored state before the message. The flex-balance
 * dialog runs modally unless a static hook takes it.
 */
#include "frmTeamMitarbeiter.h"

#include "DomainObjects.h"
#include "FlexzeitKorrektur.h"
#include "FormUtil.h"
#include "KeyFilter.h"
#include "ListFill.h"
#include "Objects.h"
#include "TeamMitarbeiterService.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsMitarbeiter.h"
#include "clsTeam.h"
#include "frmFlexzeitkonto.h"
#include "modAllgemein.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One function-local static shared by every window of this class, so a hook set once applies to
// all of them until it is replaced.
frmTeamMitarbeiter::DialogHook &dialogHook()
{
    static frmTeamMitarbeiter::DialogHook hook;
    return hook;
}

// Warnung and Frage get their own icons; every other kind falls to the information icon.
QMessageBox::Icon Symbol(AdminMeldung::Art art)
{
    switch (art) {
    case AdminMeldung::Warnung:
        return QMessageBox::Warning;
    case AdminMeldung::Frage:
        return QMessageBox::Question;
    default:
        return QMessageBox::Information;
    }
}

// The object name is set because fokus() later finds a field by the name an AdminMeldung gives in
// feld; the length limit defaults to 50 characters.
QLineEdit *Textfeld(const QString &name, QWidget *parent, int maxLaenge = 50)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLaenge);
    return e;
}

// The buddy ties the caption to its field, so a mnemonic in the caption moves focus to that field.
QLabel *Beschriftung(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// Monday first: index i here is txtStunden[i] and weekday i + 1 in clsMitarbeiter::Stunden, and
// indexes 0 to 4 get the 8-hour default for a new employee.
const QStringList Wochentage{QStringLiteral("Montag"), QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
                             QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                             QStringLiteral("Sonntag")};

} // namespace

// Replaces the shared hook for all windows; an empty function makes cmdFlexzeitkonto_Click fall
// back to exec().
void frmTeamMitarbeiter::SetFlexzeitDialogHook(DialogHook hook) { dialogHook() = std::move(hook); }

// Builds the layout, connects the handlers, fills the fixed lists, then builds the tree. It opens
// on the empty frame with only "neues Team" enabled.
frmTeamMitarbeiter::frmTeamMitarbeiter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTeamMitarbeiter"));
    setWindowTitle(QStringLiteral("Team / Mitarbeiter verwalten"));
    // Only the close button stays in the title bar; the window size is fixed at the end.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    haupt->addLayout(oben, 1);

    // --- the tree ---
    Frame1 = new QGroupBox(this);
    auto *links = new QVBoxLayout(Frame1);
    chkShowDelMitarbeiter = new QCheckBox(QStringLiteral("alle Mitarbeiter anzeigen"), Frame1);
    chkShowDelMitarbeiter->setObjectName(QStringLiteral("chkShowDelMitarbeiter"));
    tvTeam = new QTreeWidget(Frame1);
    tvTeam->setObjectName(QStringLiteral("tvTeam"));
    tvTeam->setHeaderHidden(true);
    tvTeam->setColumnCount(1);
    tvTeam->setMinimumWidth(260);
    cmdDelete = new QPushButton(QStringLiteral("&Löschen"), Frame1);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    links->addWidget(chkShowDelMitarbeiter);
    links->addWidget(tvTeam, 1);
    links->addWidget(cmdDelete);
    oben->addWidget(Frame1);

    // --- the three frames ---
    stkFrames = new QStackedWidget(this);
    // Index 0 is an untitled, empty box, shown for the root node or when nothing is selected;
    // zeigeFrame uses 1 for the team frame and 2 for the employee frame.
    frmFrameSet[0] = new QGroupBox(stkFrames);
    frmFrameSet[1] = new QGroupBox(QStringLiteral("Neues Team erstellen"), stkFrames);
    frmFrameSet[2] = new QGroupBox(QStringLiteral("Neuen Mitarbeiter erstellen"), stkFrames);
    for (int i = 0; i < 3; ++i) {
        frmFrameSet[i]->setObjectName(QStringLiteral("frmFrameSet%1").arg(i));
        stkFrames->addWidget(frmFrameSet[i]);
    }
    oben->addWidget(stkFrames, 1);

    // team frame
    {
        QGroupBox *f = frmFrameSet[1];
        auto *g = new QGridLayout(f);
        txtTeamBezeichung = Textfeld(QStringLiteral("txtTeamBezeichung"), f);
        // At most 11 characters for the reserve percentage; it is passed to SpeichereTeam as text
        // and checked there.
        txtZeitreserve = Textfeld(QStringLiteral("txtZeitreserve"), f, 11);
        cmdTeamSave = new QPushButton(QStringLiteral("S&peichern"), f);
        cmdTeamSave->setObjectName(QStringLiteral("cmdTeamSave"));
        g->addWidget(Beschriftung(QStringLiteral("Bezeichnung"), txtTeamBezeichung, f), 0, 0);
        g->addWidget(txtTeamBezeichung, 1, 0, 1, 2);
        g->addWidget(Beschriftung(QStringLiteral("Zeit-Reserve beginnt bei (Bitte in % angeben)"), txtZeitreserve, f),
                     2, 0, 1, 2);
        g->addWidget(txtZeitreserve, 3, 0);
        g->addWidget(cmdTeamSave, 5, 1, Qt::AlignRight);
        g->setRowStretch(4, 1);
        g->setColumnStretch(1, 1);
    }

    // employee frame
    {
        QGroupBox *f = frmFrameSet[2];
        auto *g = new QGridLayout(f);
        g->setVerticalSpacing(2);
        txtNachname = Textfeld(QStringLiteral("txtNachname"), f);
        txtVorname = Textfeld(QStringLiteral("txtVorname"), f);
        txtLogin = Textfeld(QStringLiteral("txtLogin"), f);
        g->addWidget(Beschriftung(QStringLiteral("Nachname"), txtNachname, f), 0, 0, 1, 2);
        g->addWidget(Beschriftung(QStringLiteral("Vorname"), txtVorname, f), 0, 2, 1, 2);
        g->addWidget(txtNachname, 1, 0, 1, 2);
        g->addWidget(txtVorname, 1, 2, 1, 2);
        g->addWidget(Beschriftung(QStringLiteral("Windows-Login (Optional)"), txtLogin, f), 2, 0, 1, 2);
        g->addWidget(txtLogin, 3, 0, 1, 2);

        auto *zeiten = new QGroupBox(QStringLiteral("Arbeitszeiten"), f);
        auto *zg = new QGridLayout(zeiten);
        zg->setVerticalSpacing(2);
        for (int i = 0; i < 7; ++i) {
            // Each weekday field is capped at 12 characters and filtered key by key through
            // modCheckValues::CheckKeyDezimal; the text itself is validated only when saving.
            txtStunden[i] = Textfeld(QStringLiteral("txtStunden%1").arg(i), zeiten, 12);
            txtStunden[i]->setAlignment(Qt::AlignRight);
            txtStunden[i]->setMaximumWidth(62);
            KeyFilter::Install(txtStunden[i], modCheckValues::CheckKeyDezimal);
            zg->addWidget(Beschriftung(Wochentage.at(i), txtStunden[i], zeiten), 0, i);
            zg->addWidget(txtStunden[i], 1, i);
        }
        g->addWidget(zeiten, 4, 0, 1, 4);

        txtVon = Textfeld(QStringLiteral("txtVon"), f, 10);
        txtBis = Textfeld(QStringLiteral("txtBis"), f, 10);
        KeyFilter::Install(txtVon, modCheckValues::CheckKeyDatum);
        KeyFilter::Install(txtBis, modCheckValues::CheckKeyDatum);
        g->addWidget(Beschriftung(QStringLiteral("im Unternehmen seit"), txtVon, f), 5, 0, 1, 2);
        g->addWidget(Beschriftung(QStringLiteral("Kündigungsdatum"), txtBis, f), 5, 2, 1, 2);
        g->addWidget(txtVon, 6, 0, 1, 2);
        g->addWidget(txtBis, 6, 2, 1, 2);

        cbTeam = new QComboBox(f);
        cbTeam->setObjectName(QStringLiteral("cbTeam"));
        cbTyp = new QComboBox(f);
        cbTyp->setObjectName(QStringLiteral("cbTyp"));
        g->addWidget(Beschriftung(QStringLiteral("Team"), cbTeam, f), 7, 0, 1, 2);
        g->addWidget(Beschriftung(QStringLiteral("Type"), cbTyp, f), 7, 2, 1, 2);
        g->addWidget(cbTeam, 8, 0, 1, 2);
        g->addWidget(cbTyp, 8, 2, 1, 2);

        txtPasswort = Textfeld(QStringLiteral("txtPasswort"), f);
        txtPasswort->setEchoMode(QLineEdit::Password);
        cbRechteQD = new QComboBox(f);
        cbRechteQD->setObjectName(QStringLiteral("cbRechteQD"));
        g->addWidget(Beschriftung(QStringLiteral("Passwort für QD"), txtPasswort, f), 9, 0, 1, 2);
        g->addWidget(Beschriftung(QStringLiteral("Rechte für QD"), cbRechteQD, f), 9, 2, 1, 2);
        g->addWidget(txtPasswort, 10, 0, 1, 2);
        g->addWidget(cbRechteQD, 10, 2, 1, 2);

        txtLeistungsindex = Textfeld(QStringLiteral("txtLeistungsindex"), f, 11);
        txtFlexzeitkonto = Textfeld(QStringLiteral("txtFlexzeitkonto"), f);
        // Read-only and outside the tab order: the balance changes only through the correction
        // dialog, and setzeFlexzeit writes and colours it.
        txtFlexzeitkonto->setReadOnly(true);
        txtFlexzeitkonto->setFocusPolicy(Qt::NoFocus);
        txtFlexzeitkonto->setAlignment(Qt::AlignRight);
        // Makes the widget fill its background from its palette before painting.
        txtFlexzeitkonto->setAutoFillBackground(true);
        cmdFlexzeitkonto = new QPushButton(QStringLiteral("Flexzeitkonto ändern"), f);
        cmdFlexzeitkonto->setObjectName(QStringLiteral("cmdFlexzeitkonto"));
        g->addWidget(Beschriftung(QStringLiteral("Leistungsindex (in %)"), txtLeistungsindex, f), 11, 0, 1, 2);
        g->addWidget(Beschriftung(QStringLiteral("Flexzeitkonto"), txtFlexzeitkonto, f), 11, 2, 1, 2);
        g->addWidget(txtLeistungsindex, 12, 0, 1, 2);
        g->addWidget(txtFlexzeitkonto, 12, 2);
        g->addWidget(cmdFlexzeitkonto, 12, 3);

        cmdMitarbeiterSpeichern = new QPushButton(QStringLiteral("Speichern"), f);
        cmdMitarbeiterSpeichern->setObjectName(QStringLiteral("cmdMitarbeiterSpeichern"));
        g->setRowStretch(13, 1);
        g->addWidget(cmdMitarbeiterSpeichern, 14, 3, Qt::AlignRight);
    }

    // --- bottom buttons ---
    auto *unten = new QHBoxLayout;
    cmdNeuesTeam = new QPushButton(QStringLiteral("neues &Team"), this);
    cmdNeuesTeam->setObjectName(QStringLiteral("cmdNeuesTeam"));
    cmdNeuerMitarbeiter = new QPushButton(QStringLiteral("neuer &Mitarbeiter"), this);
    cmdNeuerMitarbeiter->setObjectName(QStringLiteral("cmdNeuerMitarbeiter"));
    cmdClose = new QPushButton(QStringLiteral("&Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    unten->addWidget(cmdNeuesTeam);
    unten->addWidget(cmdNeuerMitarbeiter);
    unten->addStretch(1);
    unten->addWidget(cmdClose);
    haupt->addLayout(unten);

    connect(chkShowDelMitarbeiter, &QCheckBox::clicked, this, &frmTeamMitarbeiter::chkShowDelMitarbeiter_Click);
    connect(tvTeam, &QTreeWidget::itemExpanded, this, &frmTeamMitarbeiter::tvTeam_Expand);
    // Fires for mouse and keyboard selection alike. During programmatic selection it returns at
    // once.
    connect(tvTeam, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *cur) {
        if (m_ohneRegel)
            return;
        // A change made with a mouse button down remembers the node, so the itemClicked that
        // follows for the same node does not run the rule a second time. Keyboard moves leave
        // m_eben empty.
        m_eben = QApplication::mouseButtons() != Qt::NoButton ? cur : nullptr;
        tvTeam_NodeClick();
    });
    connect(tvTeam, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // A click on the node that is already selected still runs the rule once.
        if (item == m_eben) {
            m_eben = nullptr;
            return;
        }
        // Reached for a click on the node that was already current, where currentItemChanged did
        // not fire.
        tvTeam_NodeClick();
    });
    connect(cmdNeuesTeam, &QPushButton::clicked, this, &frmTeamMitarbeiter::cmdNeuesTeam_Click);
    connect(cmdTeamSave, &QPushButton::clicked, this, &frmTeamMitarbeiter::cmdTeamSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTeamMitarbeiter::cmdDelete_Click);
    connect(cmdNeuerMitarbeiter, &QPushButton::clicked, this, &frmTeamMitarbeiter::cmdNeuerMitarbeiter_Click);
    connect(cmdMitarbeiterSpeichern, &QPushButton::clicked, this,
            &frmTeamMitarbeiter::cmdMitarbeiterSpeichern_Click);
    connect(cmdFlexzeitkonto, &QPushButton::clicked, this, &frmTeamMitarbeiter::cmdFlexzeitkonto_Click);
    // Closing goes through FormUtil::FensterSchliessen rather than QWidget::close directly.
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });

    // --- Load ---
    cbTyp->addItems(MitarbeiterService::TypListe);
    for (int i = 0; i < cbTyp->count(); ++i)
        cbTyp->setItemData(i, i);
    // Display texts and stored values are paired by index, so RechteListe and RechteListenwert
    // must have the same order; the save passes only the index (rechtePosition).
    for (int i = 0; i < MitarbeiterService::RechteListe.size(); ++i)
        cbRechteQD->addItem(MitarbeiterService::RechteListe.at(i), MitarbeiterService::RechteListenwert[i]);
    cbRechteQD->setCurrentIndex(0);

    // The tree comes first so that its root exists; then the team combo is filled.
    baueBaum();
    fuelleTeamListe();
    cmdNeuesTeam->setEnabled(true);
    // No team is selected yet, so a new employee has no team to go under.
    cmdNeuerMitarbeiter->setEnabled(false);
    // Prepares an empty team frame and the team list without moving focus, because the window is
    // not visible yet; the next line then shows the empty frame instead.
    cmdNeuesTeam_Click();
    zeigeFrame(0);

    // The size is fixed at the layout's size hint, but never smaller than 860×560.
    setFixedSize(sizeHint().expandedTo(QSize(860, 560)));
}

// ------------------------------------------------------------------ the tree

QTreeWidgetItem *frmTeamMitarbeiter::knoten(const QString &key) const
{
    // Returns null when no node carries the key, for example a team or employee that is not
    // listed.
    return ListFill::FindByKey(tvTeam, key);
}

void frmTeamMitarbeiter::baueBaum()
{
    // Clearing and selecting would otherwise run the selection rule on each intermediate node.
    m_ohneRegel = true;
    tvTeam->clear();
    ListEntry root;
    root.key = QStringLiteral("Root");
    root.text = QStringLiteral("Personal");
    root.image = QStringLiteral("imgHaus");
    // The placeholder gives the root a child before it is expanded; tvTeam_Expand deletes it and
    // lists the teams in its place.
    ListEntry platzhalter = root;
    platzhalter.key = QStringLiteral("Root_Dummy");
    root.children = {platzhalter};
    ListFill::Apply(tvTeam, tvTeam->invisibleRootItem(), ListKind::TreeNodes, {root}, true);
    QTreeWidgetItem *rootNode = tvTeam->topLevelItem(0);
    tvTeam->setCurrentItem(rootNode);
    tvTeam->expandItem(rootNode);   // the expand rule lists the teams
    m_ohneRegel = false;
}

// Each expansion throws away the node's children and reads them again, so a branch reopened later
// always shows the current objects.
void frmTeamMitarbeiter::tvTeam_Expand(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const QString key = ListFill::Key(node);
    // The previous guard is restored instead of cleared, because baueBaum and the other silent
    // refills expand nodes while already holding the guard.
    const bool alt = m_ohneRegel;
    m_ohneRegel = true;   // removing children moves no frame
    qDeleteAll(node->takeChildren());
    // The "R" branch also matches the key "Root_Dummy"; the key "M…" (and any other) only loses
    // its children.
    if (key.startsWith(QLatin1Char('R'))) {
        if (ObjTeam)
            ListFill::GetTeamListe(*ObjTeam, tvTeam, node, true);
    } else if (key.startsWith(QLatin1Char('T'))) {
        // "T12" lists the employees of team 12 as of ObjMitarbeiter->Heute(), including those no
        // longer employed only when the checkbox is ticked.
        if (ObjMitarbeiter)
            ListFill::GetMitarbeiterListeByTeam(*ObjMitarbeiter, tvTeam, node, true, key.mid(1).toInt(),
                                                ObjMitarbeiter->Heute(), chkShowDelMitarbeiter->isChecked());
    }
    m_ohneRegel = alt;
}

void frmTeamMitarbeiter::chkShowDelMitarbeiter_Click()
{
    // Rebuilding collapses every team, so the checkbox takes effect as each team is opened again.
    baueBaum();
}

void frmTeamMitarbeiter::tvTeam_NodeClick()
{
    // Both buttons start disabled; each branch enables what its node kind allows.
    cmdNeuesTeam->setEnabled(false);
    cmdNeuerMitarbeiter->setEnabled(false);
    QTreeWidgetItem *node = tvTeam->currentItem();
    const QString key = ListFill::Key(node);
    if (!node) {
        zeigeFrame(0);
        return;
    }
    if (key.startsWith(QLatin1Char('R'))) {
        cmdNeuesTeam->setEnabled(true);
        zeigeFrame(0);
    } else if (key.startsWith(QLatin1Char('T')) && !key.endsWith(QLatin1String("_Dummy"))) {
        cmdNeuesTeam->setEnabled(true);
        cmdNeuerMitarbeiter->setEnabled(true);
        zeigeFrame(1);
        ShowTeam(key.mid(1).toInt());
    } else if (key.startsWith(QLatin1Char('M'))) {
        cmdNeuesTeam->setEnabled(true);
        cmdNeuerMitarbeiter->setEnabled(true);
        zeigeFrame(2);
        // "M7" shows employee 7; TeamID 0 is ignored because a stored employee brings its own
        // team.
        ShowMitarbeiter(key.mid(1).toInt(), 0);
    } else {
        zeigeFrame(0);
    }
}

void frmTeamMitarbeiter::zeigeFrame(int index)
{
    stkFrames->setCurrentIndex(index);
}

void frmTeamMitarbeiter::fuelleTeamListe()
{
    // Rebuilds the combo from ObjTeam, so any current selection must be set again afterwards
    // (waehleTeamInListe).
    if (ObjTeam)
        ListFill::GetTeamListe(*ObjTeam, cbTeam, nullptr, true);
}

void frmTeamMitarbeiter::waehleTeamInListe(int TeamID)
{
    // An id not in the list, such as 0 or -1, leaves the current selection untouched.
    const int i = cbTeam->findData(TeamID);
    if (i >= 0)
        cbTeam->setCurrentIndex(i);
}

void frmTeamMitarbeiter::fokus(const QString &feld)
{
    // An empty feld means the message names no field; otherwise the child whose objectName matches
    // gets focus.
    if (feld.isEmpty())
        return;
    if (auto *w = findChild<QWidget *>(feld))
        w->setFocus();
}

void frmTeamMitarbeiter::zeige(const AdminMeldung &m)
{
    modMeldungen::MsgBox(Symbol(m.art), m.text, QMessageBox::Ok, QMessageBox::NoButton, this);
    fokus(m.feld);
}

void frmTeamMitarbeiter::baueTeamknoten()
{
    // Refills only the teams under the root and keeps it open, without rebuilding the whole tree
    // as baueBaum does.
    QTreeWidgetItem *root = knoten(QStringLiteral("Root"));
    if (!root || !ObjTeam)
        return;
    m_ohneRegel = true;
    ListFill::GetTeamListe(*ObjTeam, tvTeam, root, true);
    root->setExpanded(true);
    m_ohneRegel = false;
}

// ------------------------------------------------------------------ teams

void frmTeamMitarbeiter::ShowTeam(int TeamID)
{
    // TeamID 0 means a new team: an empty frame and an empty snapshot, which SpeichereTeam
    // receives with id 0.
    if (TeamID == 0) {
        frmFrameSet[1]->setTitle(QStringLiteral("Neues Team erstellen"));
        txtTeamBezeichung->clear();
        txtZeitreserve->clear();
        m_teamID = 0;
        m_team = {};
        return;
    }
    GeladenerDatensatz g;
    // If the team cannot be loaded, the frame keeps what it showed before.
    if (!ObjTeam || !ObjData || !TeamService::LadeTeam(*ObjData, *ObjTeam, TeamID, g))
        return;
    frmFrameSet[1]->setTitle(QStringLiteral("Team '") + FormUtil::Woertlich(ObjTeam->Bezeichnung())
                              + QStringLiteral("' bearbeiten"));
    txtTeamBezeichung->setText(ObjTeam->Bezeichnung());
    // The id is taken from the loaded object, not from the argument.
    m_teamID = ObjTeam->TeamID();
    txtZeitreserve->setText(QString::number(ObjTeam->Zeitreserve()));
    // The snapshot the next save or delete compares with what is stored by then.
    m_team = g;
}

void frmTeamMitarbeiter::cmdNeuesTeam_Click()
{
    zeigeFrame(1);
    ShowTeam(0);
    fuelleTeamListe();
    // Focus only once the window is shown; the constructor calls this too.
    if (isVisible())
        txtTeamBezeichung->setFocus();
}

void frmTeamMitarbeiter::cmdTeamSave_Click()
{
    if (!ObjTeam)
        return;
    // SpeichereTeam gets the id by reference and may change it for a new team; the id it leaves is
    // used to find the team's node below.
    int id = m_teamID;
    const TeamService::Ergebnis r =
        TeamService::SpeichereTeam(*ObjTeam, id, txtTeamBezeichung->text(), txtZeitreserve->text(), m_team);
    // Checked first: on neuLaden, the frame is replaced by the stored state before the message
    // appears, so what was typed is not kept.
    if (r.neuLaden) {
        // Changed or deleted elsewhere meanwhile: the team as stored now, then why.
        zeigeGespeichertesTeam(m_teamID);
        zeige(r.meldung);
        FormUtil::FokusNachAblehnung(txtTeamBezeichung);
        return;
    }
    if (r.meldung.vorhanden()) {
        zeige(r.meldung);
        return;
    }
    if (!r.gespeichert)
        return;   // the common error message has been shown; the frame keeps what was typed

    // After a save, the teams are read again and the saved team, new or renamed, is selected
    // silently; the rule then runs once to show it as stored and enable the buttons.
    baueTeamknoten();
    if (QTreeWidgetItem *node = knoten(QStringLiteral("T") + QString::number(id))) {
        m_ohneRegel = true;
        tvTeam->setCurrentItem(node);
        m_ohneRegel = false;
    }
    tvTeam_NodeClick();
    fuelleTeamListe();
}

void frmTeamMitarbeiter::cmdDelete_Click()
{
    QTreeWidgetItem *node = tvTeam->currentItem();
    const QString key = ListFill::Key(node);
    // Only a real team node can be deleted; the root, employees and placeholders are ignored.
    if (!node || !key.startsWith(QLatin1Char('T')) || key.endsWith(QLatin1String("_Dummy")) || !ObjMitarbeiter
        || !ObjTeam)
        return;
    const int teamID = key.mid(1).toInt();
    // The team highlighted in the tree goes. The team frame showing it compares it
    // as the frame loaded it; showing another record (a new team, an employee), the
    // team is compared as the tree names it, and the question names it.
    const bool imRahmen = stkFrames->currentIndex() == 1 && m_teamID == teamID;
    const GeladenerDatensatz geladen = imRahmen ? m_team : TeamService::TeamWieGelistet(teamID, node->text(0));
    const AdminMeldung m = TeamService::PruefeLoeschen(*ObjMitarbeiter, teamID);
    // A refusal from PruefeLoeschen ends here, before the question is asked.
    if (m.vorhanden()) {
        modMeldungen::MsgBox(Symbol(m.art), m.text, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    const QString frage =
        imRahmen ? TeamService::FrageTeamLoeschen : TeamService::FrageTeamLoeschenMitName(geladen.name);
    if (modMeldungen::MsgBox(QMessageBox::Question, frage, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                             this)
        != QMessageBox::Yes)
        return;
    // Heute() is passed along as the day the team is checked against.
    const TeamService::Ergebnis r = TeamService::LoescheTeam(*ObjTeam, teamID, geladen, ObjMitarbeiter->Heute());
    if (r.neuLaden) {
        // Deleted, changed or given an employee elsewhere meanwhile: the teams as
        // stored now, the team in the frame when it is still there.
        zeigeGespeichertesTeam(teamID);
        zeige(r.meldung);
        FormUtil::FokusNachAblehnung(tvTeam);
        return;
    }
    if (!r.gespeichert)
        return;   // the common error message has been shown
    // The root's team list is refilled so the deleted team disappears, and the root becomes
    // current without running the rule.
    if (QTreeWidgetItem *root = knoten(QStringLiteral("Root"))) {
        m_ohneRegel = true;
        ListFill::GetTeamListe(*ObjTeam, tvTeam, root, true);
        tvTeam->setCurrentItem(root);
        m_ohneRegel = false;
    }
    // After a delete the window lands on an empty new-team frame.
    cmdNeuesTeam_Click();
}

void frmTeamMitarbeiter::zeigeGespeichertesTeam(int TeamID)
{
    // Whatever this workstation's change stamps say yet: the teams and their
    // employees as stored.
    if (ObjTeam)
        ObjTeam->Neuladen();
    if (ObjMitarbeiter)
        ObjMitarbeiter->Neuladen();
    baueTeamknoten();
    fuelleTeamListe();
    // TeamID 0, or a team no longer listed, selects the root instead.
    QTreeWidgetItem *node = TeamID != 0 ? knoten(QStringLiteral("T") + QString::number(TeamID)) : nullptr;
    m_ohneRegel = true;
    tvTeam->setCurrentItem(node ? node : knoten(QStringLiteral("Root")));
    m_ohneRegel = false;
    if (node)
        tvTeam_NodeClick();   // the team frame with the team as stored
    else
        cmdNeuesTeam_Click();   // the team is gone
}

// ------------------------------------------------------------------ employees

void frmTeamMitarbeiter::setzeFlexzeit(const QString &text, int farbe)
{
    // A colour of -1 is what a new employee gets, with the text "0".
    txtFlexzeitkonto->setText(text);
    frmFlexzeitkonto::Einfaerben(*txtFlexzeitkonto, farbe);
}

void frmTeamMitarbeiter::ShowMitarbeiter(int MitarbeiterID, int TeamID)
{
    if (!ObjMitarbeiter)
        return;
    if (MitarbeiterID != 0) {
        // Every display stamps the employees, so the flex balance shows as stored.
        if (ObjDBUpdates)
            ObjDBUpdates->SetNewUpdate(clsDBUpdates::BereichMitarbeiter);
        clsMitarbeiter &m = *ObjMitarbeiter;
        GeladenerDatensatz g;
        // A failed load leaves the frame and the ids as they were.
        if (!ObjData || !MitarbeiterService::Lade(*ObjData, m, MitarbeiterID, g))
            return;
        m_mitarbeiter = g;
        frmFrameSet[2]->setTitle(QStringLiteral("Mitarbeiter '") + FormUtil::Woertlich(m.Fullname())
                                  + QStringLiteral("' bearbeiten"));
        m_mitarbeiterID = MitarbeiterID;
        txtNachname->setText(m.Nachname());
        txtVorname->setText(m.Vorname());
        txtLogin->setText(m.Login());
        txtPasswort->setText(m.Passwort());
        txtVon->setText(MitarbeiterService::VonText(m.Von()));
        txtBis->setText(MitarbeiterService::BisText(m.Bis()));
        for (int i = 0; i < 7; ++i)
            txtStunden[i]->setText(MitarbeiterService::StundenText(m.Stunden(i + 1)));
        // findData returns -1 for a team missing from the combo, and setCurrentIndex(-1) then
        // clears the selection, so the save sees teamID -1.
        const int team = cbTeam->findData(m.TeamID());
        cbTeam->setCurrentIndex(team);   // a team no longer listed leaves no selection
        // An unknown type keeps the previous selection.
        const int typ = cbTyp->findData(m.Serviceberater().toInt());
        if (typ >= 0)
            cbTyp->setCurrentIndex(typ);
        // Maps the stored rights value back to its list position, the inverse of the index the
        // save sends.
        cbRechteQD->setCurrentIndex(MitarbeiterService::RechtePosition(m.RechteQD()));
        txtLeistungsindex->setText(QString::number(m.Leistungsindex()));
        setzeFlexzeit(m.Flexzeitkonto().format(), FlexzeitKorrektur::KontostandFarbe(m.Flexzeitkonto()));
    } else {
        frmFrameSet[2]->setTitle(QStringLiteral("Neuen Mitarbeiter erstellen"));
        m_mitarbeiterID = 0;
        m_mitarbeiter = {};
        for (QLineEdit *e : {txtNachname, txtVorname, txtLogin, txtVon, txtBis, txtPasswort})
            e->clear();
        cbRechteQD->setCurrentIndex(0);
        cbTyp->setCurrentIndex(0);
        setzeFlexzeit(QStringLiteral("0"), -1);
        for (int i = 0; i < 7; ++i)
            txtStunden[i]->setText(i < 5 ? QStringLiteral("8") : QStringLiteral("0"));
        // Preselects the team the new employee was started from; 0 leaves the combo unchanged.
        waehleTeamInListe(TeamID);
        txtLeistungsindex->setText(QStringLiteral("100"));
    }
    // A correction needs a stored employee.
    cmdFlexzeitkonto->setEnabled(m_mitarbeiterID != 0);
}

void frmTeamMitarbeiter::cmdNeuerMitarbeiter_Click()
{
    QTreeWidgetItem *node = tvTeam->currentItem();
    QString key = ListFill::Key(node);
    // Only a team or employee node can start a new employee; from an employee node its parent team
    // is used.
    if (!node || !(key.startsWith(QLatin1Char('T')) || key.startsWith(QLatin1Char('M'))))
        return;
    if (key.startsWith(QLatin1Char('M'))) {
        node = node->parent();
        if (!node)
            return;
        // The parent is selected silently and the frame below is set by hand, so the rule does not
        // switch to the team frame.
        m_ohneRegel = true;
        tvTeam->setCurrentItem(node);
        m_ohneRegel = false;
        key = ListFill::Key(node);
    }
    // Expanding runs tvTeam_Expand, which reads the team's employees again.
    if (!node->isExpanded())
        node->setExpanded(true);
    zeigeFrame(2);
    // "T3" prepares an empty employee with team 3 preselected.
    ShowMitarbeiter(0, key.mid(1).toInt());
}

void frmTeamMitarbeiter::cmdMitarbeiterSpeichern_Click()
{
    if (!ObjMitarbeiter)
        return;
    MitarbeiterService::Eingabe e;
    e.nachname = txtNachname->text();
    e.vorname = txtVorname->text();
    e.login = txtLogin->text();
    for (int i = 0; i < 7; ++i)
        e.stunden[i] = txtStunden[i]->text();
    e.von = txtVon->text();
    e.bis = txtBis->text();
    // With no team selected the id is -1 and the name empty; the service decides what that means.
    e.teamID = cbTeam->currentIndex() >= 0 ? cbTeam->currentData().toInt() : -1;
    // The type is sent as the text of its list position, or empty when none is selected.
    e.typ = cbTyp->currentIndex() >= 0 ? QString::number(cbTyp->currentData().toInt()) : QString();
    e.passwort = txtPasswort->text();
    e.rechtePosition = cbRechteQD->currentIndex();
    e.leistungsindex = txtLeistungsindex->text();
    e.team = cbTeam->currentIndex() >= 0 ? cbTeam->currentText() : QString();

    // Passed by reference: for a new employee Speichere leaves the new id in it.
    int id = m_mitarbeiterID;
    const MitarbeiterService::Ergebnis r = MitarbeiterService::Speichere(*ObjMitarbeiter, id, e, m_mitarbeiter);
    if (r.neuLaden) {
        // Changed elsewhere meanwhile, or its team deleted: the stored state, then why.
        zeigeGespeichertenMitarbeiter();
        zeige(r.meldung);
        FormUtil::FokusNachAblehnung(txtNachname);
        return;
    }
    if (r.meldung.vorhanden()) {
        zeige(r.meldung);
        return;
    }
    if (!r.gespeichert)
        return;   // the common error message has been shown; the frame keeps what was typed
    // From now on the frame holds the saved record, so a second save changes it instead of
    // creating another.
    m_mitarbeiterID = id;
    // false: an employee not listed under its team after saving, such as one no longer employed
    // today, leaves an empty new-employee frame.
    zeigeMitarbeiterImBaum(id, e.teamID, false);
}

void frmTeamMitarbeiter::zeigeMitarbeiterImBaum(int MitarbeiterID, int TeamID, bool AuchOhneKnoten)
{
    // The employee leaves its old branch and shows under its (new) team.
    const QString key = QStringLiteral("M") + QString::number(MitarbeiterID);
    m_ohneRegel = true;
    if (QTreeWidgetItem *alt = knoten(key))
        delete alt;
    QTreeWidgetItem *team = knoten(QStringLiteral("T") + QString::number(TeamID));
    if (team) {
        ListFill::GetMitarbeiterListeByTeam(*ObjMitarbeiter, tvTeam, team, true, TeamID, ObjMitarbeiter->Heute(),
                                            chkShowDelMitarbeiter->isChecked());
        team->setExpanded(true);
        // Expanding read the employees again; nothing else changes.
    }
    QTreeWidgetItem *neu = knoten(key);
    if (neu)
        tvTeam->setCurrentItem(neu);
    else if (AuchOhneKnoten && team)
        tvTeam->setCurrentItem(team);
    m_ohneRegel = false;
    zeigeFrame(2);
    // Shows the stored record when it has a node or AuchOhneKnoten is set; otherwise an empty new
    // employee.
    if (neu || AuchOhneKnoten)
        ShowMitarbeiter(MitarbeiterID, 0);
    else
        ShowMitarbeiter(0, 0);
    // Refills the combo and selects TeamID again, because the rebuild drops the selection.
    fuelleTeamListe();
    waehleTeamInListe(TeamID);
}

void frmTeamMitarbeiter::zeigeGespeichertenMitarbeiter()
{
    // The chosen team is taken before fuelleTeamListe rebuilds the combo and loses it.
    const int gewaehlt = cbTeam->currentIndex() >= 0 ? cbTeam->currentData().toInt() : -1;
    // Whatever this workstation's change stamps say yet: the teams as stored.
    if (ObjTeam)
        ObjTeam->Neuladen();
    baueTeamknoten();
    fuelleTeamListe();
    const int id = m_mitarbeiterID;
    if (id == 0) {
        // A new employee keeps what was typed; a team deleted meanwhile is no longer offered.
        waehleTeamInListe(gewaehlt);
        QTreeWidgetItem *team = knoten(QStringLiteral("T") + QString::number(gewaehlt));
        m_ohneRegel = true;
        tvTeam->setCurrentItem(team ? team : knoten(QStringLiteral("Root")));
        m_ohneRegel = false;
        return;
    }
    ObjMitarbeiter->Neuladen();
    // A failed lookup means the employee is gone; the tree falls back to the root and the frame to
    // an empty new employee.
    if (!ObjMitarbeiter->GetMitarbeiter(id)) {
        // Gone meanwhile: nothing left to show.
        m_ohneRegel = true;
        tvTeam->setCurrentItem(knoten(QStringLiteral("Root")));
        m_ohneRegel = false;
        zeigeFrame(2);
        ShowMitarbeiter(0, 0);
        return;
    }
    // The employee as stored, also when it is no longer employed today.
    zeigeMitarbeiterImBaum(id, ObjMitarbeiter->TeamID(), true);
}

void frmTeamMitarbeiter::cmdFlexzeitkonto_Click()
{
    // Only a stored employee can be corrected, and the dialog needs the data and update objects.
    if (m_mitarbeiterID == 0 || !ObjData || !ObjDBUpdates)
        return;
    // The dialog opens on the balance as stored now (the clockings of the day have
    // moved it since the employee was shown) and saves the correction itself.
    frmFlexzeitkonto dlg(this);
    // If the dialog cannot load the account, nothing opens and the field is unchanged.
    if (!dlg.Laden(m_mitarbeiterID, m_mitarbeiter.name))
        return;
    // The field shows the balance the dialog loaded, before it is shown, so the window matches it.
    setzeFlexzeit(dlg.Kontostand().format(), FlexzeitKorrektur::KontostandFarbe(dlg.Kontostand()));
    // A set hook receives the dialog in place of exec(), so tests can answer it without a modal
    // loop.
    if (dialogHook())
        dialogHook()(dlg);
    else
        dlg.exec();
    // Saved or not: the balance the dialog last showed, or the one it saved.
    setzeFlexzeit(dlg.Kontostand().format(), FlexzeitKorrektur::KontostandFarbe(dlg.Kontostand()));
}
