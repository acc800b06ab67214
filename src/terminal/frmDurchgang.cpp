/*
 * A Qt terminal window for time bookings: an employee logs in by password or badge, picks one of
 * nine actions, fills any extra fields the action asks for, and saves. The booking rules live in
 * m_dienst; the window copies its results into labels and buttons and hands it the field texts.
 * Keys from the hidden box, the text fields and the buttons pass through eventFilter into
 * EingabeBuffer, and a 100 ms single-shot timer hands the buffer to ParseEingabe, which turns it
 * into one command. Hooks in the shared Umgebung, a replaceable key clock and the optional ObjDMS
 * plugin are the only links to the rest of the program.
 */
#include "frmDurchgang.h"

#include "Buchungen.h"
#include "Darstellung.h"
#include "Eingabe.h"
#include "FormUtil.h"
#include "Objects.h"
#include "clsDMS.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {

// One function-local instance shared by every window; SetUmgebung overwrites it. Each hook in it
// may be empty, so every caller tests it before calling.
frmDurchgang::Umgebung &umgebung()
{
    static frmDurchgang::Umgebung u;
    return u;
}

// Colours written &H00BBGGRR.
QColor vbFarbe(unsigned int bgr)
{
    // The low byte is red: 0x00E9F9FF gives red 0xFF, green 0xF9 and blue 0xE9.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void platziere(QWidget *w, int x, int y, int breite, int hoehe)
{
    // All four values are design units; Darstellung::Px turns each into pixels, so every position
    // in the constructor is given in design units.
    w->setGeometry(Darstellung::Px(x), Darstellung::Px(y), Darstellung::Px(breite), Darstellung::Px(hoehe));
}

QFont schrift(double punkte, bool fett)
{
    // Starts from the application font so that only size and weight differ from the rest of the
    // program.
    QFont f = Darstellung::Anwendungsschrift();
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

// Only bold labels get an explicit font, at the application size; the others inherit the parent's
// font.
QLabel *label(QWidget *parent, const QString &name, const QString &text, int x, int y, int b, int h,
              bool fett = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    platziere(l, x, y, b, h);
    if (fett)
        l->setFont(schrift(Darstellung::Schriftgroesse, true));
    return l;
}

// Button is set as well so that push buttons take the colour too; autoFillBackground is needed for
// a plain QWidget to paint its Window colour at all.
void hintergrund(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Design height of pctDMSSystem; the window's fixed height is corrected by the difference between
// the real and this height.
constexpr int kPctDMSHoeheEntwurf = 315;

// Optional replacement for the key clock, set through SetTastenUhr; while it is empty tastenZeit
// uses its own timer.
std::function<qint64()> &tastenUhr()
{
    static std::function<qint64()> uhr;
    return uhr;
}

qint64 tastenZeit()
{
    if (tastenUhr())
        return tastenUhr()();
    // Started on the first call that finds no replacement clock, so the fallback counts
    // milliseconds from that moment, not from program start.
    static QElapsedTimer seitStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return seitStart.elapsed();
}

// Shift, Ctrl and the like pressed alone must not cancel the keystroke tracking of a text field
// (see eventFilter).
bool istUmschalttaste(int taste)
{
    return taste == Qt::Key_Shift || taste == Qt::Key_Control || taste == Qt::Key_Alt || taste == Qt::Key_AltGr
        || taste == Qt::Key_Meta || taste == Qt::Key_CapsLock;
}

} // namespace

// Replaces the hooks for all windows, including ones already open.
void frmDurchgang::SetUmgebung(Umgebung u) { umgebung() = std::move(u); }

// An empty function brings back the built-in elapsed timer.
void frmDurchgang::SetTastenUhr(std::function<qint64()> uhr) { tastenUhr() = std::move(uhr); }

// Widgets are built first, then loaded and sized, then wired up; the button list and the DMS load
// need the widgets to exist, and the save button can only be placed once the DMS area has its
// final height.
frmDurchgang::frmDurchgang(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDurchgang"));
    setWindowTitle(QStringLiteral(" "));
    hintergrund(this, vbFarbe(0x00E9F9FF));

    lblStep1 = label(this, "lblStep1", QStringLiteral("1. Anmeldung / Authentifizierung"), 120, 120, 5000, 285, true);
    lblZeit = label(this, "lblZeit", QString(), 6480, 60, 2835, 600);
    lblZeit->setFont(schrift(24, true));
    lblZeit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label2 = label(this, "Label2", QStringLiteral("Mitarbeiterkennwort:"), 360, 720, 2520, 285);
    txtPasswort = new QLineEdit(this);
    txtPasswort->setObjectName(QStringLiteral("txtPasswort"));
    txtPasswort->setEchoMode(QLineEdit::Password);
    txtPasswort->setFont(schrift(13.5, false));
    txtPasswort->setMaxLength(50);
    platziere(txtPasswort, 2940, 660, 1980, 420);
    cmdLogin = new QPushButton(QStringLiteral("&Anmelden"), this);
    cmdLogin->setObjectName(QStringLiteral("cmdLogin"));
    platziere(cmdLogin, 5040, 660, 1380, 420);
    cmdLogout = new QPushButton(QStringLiteral("A&bmelden"), this);
    cmdLogout->setObjectName(QStringLiteral("cmdLogout"));
    cmdLogout->setEnabled(false);
    platziere(cmdLogout, 6540, 660, 1380, 420);

    Label8 = label(this, "Label8", QStringLiteral("Angemeldeter Mitarbeiter:"), 360, 1200, 2520, 285);
    lblMitarbeiter = label(this, "lblMitarbeiter", QString(), 2940, 1200, 2640, 285, true);
    Label1 = label(this, "Label1", QStringLiteral("Flexzeitkonto:"), 5640, 1200, 1380, 285);
    lblFlexzeitkonto = label(this, "lblFlexzeitkonto", QString(), 7020, 1170, 2295, 330, true);
    lblFlexzeitkonto->setAlignment(Qt::AlignCenter);
    Label4 = label(this, "Label4", QStringLiteral("Schicht:"), 360, 1560, 2520, 285);
    lblSchicht = label(this, "lblSchicht", QString(), 2940, 1560, 6375, 285);
    Label10 = label(this, "Label10", QStringLiteral("letzte Aktion:"), 360, 1860, 2520, 285);
    lblLetzteAktion = label(this, "lblLetzteAktion", QString(), 2940, 1860, 6375, 285);
    lblHinweis = label(this, "lblHinweis", QString(), 120, 2160, 9195, 300);
    lblHinweis->setFont(schrift(9.75, true));
    lblHinweis->setAlignment(Qt::AlignCenter);
    {
        QPalette p = lblHinweis->palette();
        p.setColor(QPalette::WindowText, vbFarbe(0x000000D5));
        lblHinweis->setPalette(p);
    }

    lblStep2 = label(this, "lblStep2", QStringLiteral("2. Aktion wählen"), 120, 2400, 5000, 240, true);
    const int xs[3] = {1500, 3540, 5580};
    const int ys[3] = {2640, 3600, 4560};
    // Slots 1 to 9 form a 3×3 grid, row by row: slot 5 gives column (5-1)%3 = 1 and row (5-1)/3 =
    // 1, i.e. x 3540, y 3600. The lambda captures i, so each click reports its slot number.
    for (int i = 1; i <= 9; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdTaetigkeit(%1)").arg(i));
        b->setFont(schrift(9.75, true));
        hintergrund(b, vbFarbe(0x00F5E7C3));
        // "0" until CreateButtonListe stores the action's type here.
        b->setProperty("Tag", QStringLiteral("0"));
        b->setEnabled(false);
        platziere(b, xs[(i - 1) % 3], ys[(i - 1) / 3], 2000, 915);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdTaetigkeit_Click(i); });
        cmdTaetigkeit[i] = b;
    }

    pctStep4 = new QWidget(this);
    pctStep4->setObjectName(QStringLiteral("pctStep4"));
    platziere(pctStep4, 1500, 5580, 6080, 375);
    Label3 = label(pctStep4, "Label3", QStringLiteral("gew. Aktion:"), 0, 45, 1080, 285);
    lblNeueTaetigkeit = label(pctStep4, "lblNeueTaetigkeit", QString(), 1140, 0, 4940, 375);
    lblNeueTaetigkeit->setFont(schrift(9.75, true));
    lblNeueTaetigkeit->setAlignment(Qt::AlignCenter);
    lblNeueTaetigkeit->setFrameShape(QFrame::Box);

    lblStep3 = label(this, "lblStep3", QStringLiteral("3. ggf. weitere Angaben erfassen"), 120, 6060, 5000, 285, true);
    pctDMSSystem = new QWidget(this);
    pctDMSSystem->setObjectName(QStringLiteral("pctDMSSystem"));
    // Starts at the design height; the loading step below sets its real height.
    platziere(pctDMSSystem, 720, 6420, 7800, kPctDMSHoeheEntwurf);
    pctZusatz = new QWidget(pctDMSSystem);
    pctZusatz->setObjectName(QStringLiteral("pctZusatz"));
    platziere(pctZusatz, 0, 0, 7800, 735);
    lblZusatz1 = label(pctZusatz, "lblZusatz1", QStringLiteral("&Auftragsnummer:"), 780, 0, 3000, 255);
    txtZusatz1 = new QLineEdit(pctZusatz);
    txtZusatz1->setObjectName(QStringLiteral("txtZusatz1"));
    txtZusatz1->setFont(schrift(13.5, false));
    txtZusatz1->setMaxLength(50);
    platziere(txtZusatz1, 780, 270, 3000, 450);
    lblZusatz1->setBuddy(txtZusatz1);
    lblZusatz2 = label(pctZusatz, "lblZusatz2", QStringLiteral("&Auftragsnummer:"), 4020, 0, 3000, 255);
    txtZusatz2 = new QLineEdit(pctZusatz);
    txtZusatz2->setObjectName(QStringLiteral("txtZusatz2"));
    txtZusatz2->setFont(schrift(13.5, false));
    txtZusatz2->setMaxLength(50);
    platziere(txtZusatz2, 4020, 270, 3000, 450);
    lblZusatz2->setBuddy(txtZusatz2);
    for (QWidget *w : {static_cast<QWidget *>(lblZusatz1), static_cast<QWidget *>(txtZusatz1),
                       static_cast<QWidget *>(lblZusatz2), static_cast<QWidget *>(txtZusatz2)})
        w->hide();

    // The y of 0 is only provisional; the label is moved below the DMS area once its height is
    // known.
    lblStep4 = label(this, "lblStep4", QStringLiteral("4. Erfassung abschließen"), 120, 0, 3000, 285, true);
    cmdSave = new QPushButton(QStringLiteral("&Speichern"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setEnabled(false);

    // Receives the keys of scanners and keypads; it is moved above the top edge further down, so
    // it cannot be seen but can still hold the focus.
    txtGewAktion = new QLineEdit(this);
    txtGewAktion->setObjectName(QStringLiteral("txtGewAktion"));

    Timer1 = new QTimer(this);
    // Ticks once a second for the clock and the per-minute refresh in Timer1_Timer.
    Timer1->setInterval(1000);
    // Single shot: EingabeAnhaengen starts it only when it is idle, so a burst of keys is parsed
    // 100 ms after its first key, not after its last.
    tmrEingabe = new QTimer(this);
    tmrEingabe->setInterval(100);
    tmrEingabe->setSingleShot(true);

    // --- loading ---
    const bool ausblenden = clsDurchgang::FlexzeitkontoAusblenden();
    Label1->setVisible(!ausblenden);
    lblFlexzeitkonto->setVisible(!ausblenden);
    Key1to9Allowed = clsDurchgang::Key1to9Allowed();
    // Baseline for Timer1_Timer, which refreshes only when the minute number changes.
    m_letzteMinute = Buchungen::ArbeitsplatzJetzt().time().minute();
    platziere(txtGewAktion, 120, 0, 1200, 285);
    // Moved up by its own height plus 120 design units, so even its lower edge lies above the
    // window.
    txtGewAktion->move(txtGewAktion->x(), -txtGewAktion->height() - Darstellung::Px(120));
    Buchungen::SuchindizesAnlegen();
    CreateButtonListe();
    // Without a DMS plugin the extra fields' height (735 design units) is used; with one,
    // Durchgang_Load may resize pctDMSSystem and its height counts instead.
    int dmsHoehe = pctZusatz->height();
    if (ObjDMS) {
        QVariantList p{QStringLiteral("Durchgang_Load")};
        ObjDMS->CommandProc(p);
        dmsHoehe = pctDMSSystem->height();
    }
    pctDMSSystem->resize(pctDMSSystem->width(), dmsHoehe);
    // In design units without a plugin: the save button's top is 6420 + 735 + 120 = 7275, and the
    // window is 7905 + 735 - 315 = 8325 high.
    const int saveTop = pctDMSSystem->y() + pctDMSSystem->height() + Darstellung::Px(120);
    cmdSave->setGeometry(Darstellung::Px(5580), saveTop, Darstellung::Px(2000), Darstellung::Px(495));
    lblStep4->move(lblStep4->x(), saveTop + Darstellung::Px(105));
    setFixedSize(Darstellung::Px(9435), Darstellung::Px(7905) + dmsHoehe - Darstellung::Px(kPctDMSHoeheEntwurf));

    // --- services and handlers ---
    m_dienst.SetWarnungHandler([this](const QString &text) {
        modMeldungen::MsgBox(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::NoButton, this);
    });
    // The form's doLogout only calls the service; clearing the window happens here, when the
    // service reports the logout.
    m_dienst.SetLogoutHandler([this] { nachAbmeldung(); });
    m_dienst.SetAdministratorHandler([] {
        if (umgebung().einstellungenOhneBenutzer)
            umgebung().einstellungenOhneBenutzer();
    });

    connect(Timer1, &QTimer::timeout, this, &frmDurchgang::Timer1_Timer);
    connect(tmrEingabe, &QTimer::timeout, this, &frmDurchgang::ParseEingabe);
    connect(cmdLogin, &QPushButton::clicked, this, &frmDurchgang::cmdLogin_Click);
    connect(cmdLogout, &QPushButton::clicked, this, &frmDurchgang::doLogout);
    connect(cmdSave, &QPushButton::clicked, this, &frmDurchgang::doSave);
    connect(txtZusatz1, &QLineEdit::textChanged, this, &frmDurchgang::zusatzGeaendert);
    connect(txtZusatz2, &QLineEdit::textChanged, this, &frmDurchgang::zusatzGeaendert);
    // With the login button enabled nobody is logged in and Enter simply logs in.
    connect(txtPasswort, &QLineEdit::returnPressed, this, [this] {
        if (cmdLogin->isEnabled()) {
            cmdLogin_Click();
            return;
        }
        // Somebody is logged in: Enter with a new password switches the user.
        const QString text = txtPasswort->text();
        doLogout();
        txtPasswort->setText(text);
        cmdLogin_Click();
    });
    connect(txtZusatz1, &QLineEdit::returnPressed, this, [this] {
        // A scanner ending the order number with Enter saves in one go, when saving is allowed.
        if (cmdSave->isEnabled())
            doSave();
    });
    // Every widget whose keys must reach eventFilter is listed here; the nine action buttons
    // follow in the loop below.
    for (QObject *o : {static_cast<QObject *>(txtGewAktion), static_cast<QObject *>(txtZusatz1),
                       static_cast<QObject *>(txtZusatz2), static_cast<QObject *>(txtPasswort),
                       static_cast<QObject *>(cmdLogin), static_cast<QObject *>(cmdLogout),
                       static_cast<QObject *>(cmdSave)})
        o->installEventFilter(this);
    for (int i = 1; i <= 9; ++i)
        cmdTaetigkeit[i]->installEventFilter(this);

    // Shown at once instead of after the first tick.
    lblZeit->setText(Buchungen::ArbeitsplatzJetzt().toString(QStringLiteral("HH:mm:ss")));
    Timer1->start();

    // Logged-out state.
    lblMitarbeiter->setText(QString());
    lblFlexzeitkonto->setText(QString());
    // Nobody is logged in yet, so this only syncs the action buttons and moves no focus.
    EnableDiableControls(true);
    setTabOrder(txtPasswort, cmdLogin);
    txtPasswort->setFocus();
}

frmDurchgang::~frmDurchgang() = default;

// Null and disabled widgets are skipped, so callers may pass a widget that is currently switched
// off.
void frmDurchgang::fokus(QWidget *w)
{
    if (w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

// When the service cannot build the list, the buttons keep their previous text and state.
void frmDurchgang::CreateButtonListe()
{
    if (!m_dienst.CreateButtonListe())
        return;
    for (const TaetigkeitInfo &t : m_dienst.Taetigkeiten()) {
        // Only positions 1 to 9 have a button; any other position is left out.
        if (t.DisplayNumber < 1 || t.DisplayNumber > 9)
            continue;
        QPushButton *b = cmdTaetigkeit[t.DisplayNumber];
        // An empty slot reads " (7)": the name, a blank and the position.
        b->setText(FormUtil::Woertlich(t.Bezeichnung) + QStringLiteral(" (") + QString::number(t.DisplayNumber)
                   + QStringLiteral(")"));
        // Only the state while logged out; when somebody is logged in the call below overwrites it
        // with the service's ButtonEnabled.
        b->setEnabled(!t.Bezeichnung.isEmpty());
        b->setProperty("Tag", QString::number(t.Typ));
    }
    // Rebuilt while somebody is logged in (an action saved meanwhile): the
    // buttons follow the rules of the login at once.
    if (m_dienst.MitarbeiterAngemeldet)
        EnableDiableControls(false);
}

// The service fills ButtonEnabled[1..9], which is copied to the buttons. The focus goes to the
// hidden box only when requested, somebody is logged in, and the window is in front, asked through
// the istVorne hook when set, else through isActiveWindow.
void frmDurchgang::EnableDiableControls(bool pSetFocus)
{
    m_dienst.EnableDiableControls();
    for (int i = 1; i <= 9; ++i)
        cmdTaetigkeit[i]->setEnabled(m_dienst.ButtonEnabled[i]);
    if (!m_dienst.MitarbeiterAngemeldet || !pSetFocus)
        return;
    const bool vorne = umgebung().istVorne ? umgebung().istVorne(this) : isActiveWindow();
    if (vorne)
        txtGewAktion->setFocus(Qt::OtherFocusReason);
}

void frmDurchgang::SaveAllowed(bool NewValue) { cmdSave->setEnabled(NewValue); }

// Runs on every edit and keeps the service's texts current. Example: field 1 shows "4711" and
// field 2 is visible but empty; Save is enabled when field 2's Tag is "0" and disabled when it is
// "1".
void frmDurchgang::zusatzGeaendert()
{
    m_dienst.Zusatz1 = txtZusatz1->text();
    m_dienst.Zusatz2 = txtZusatz2->text();
    const bool pflicht2 = txtZusatz2->property("Tag").toInt() != 0;
    cmdSave->setEnabled((txtZusatz1->isHidden() || !txtZusatz1->text().isEmpty())
                        && (txtZusatz2->isHidden() || !txtZusatz2->text().isEmpty() || !pflicht2));
}

// The position is stored even when no action sits at it.
void frmDurchgang::cmdTaetigkeit_Click(int Index)
{
    const TaetigkeitInfo *t = m_dienst.TaetigkeitByDisplayNumber(Index);
    m_dienst.SelectedDisplayNumber = Index;
    if (t) {
        // Field 2 is set up before field 1, so when both are shown field 1's focus call runs last
        // and keeps the focus.
        m_dienst.TaetigkeitWaehlen(Index);
        lblNeueTaetigkeit->setText(t->Bezeichnung);
        if (t->Zusatz2.isEmpty()) {
            lblZusatz2->hide();
            txtZusatz2->hide();
        } else {
            lblZusatz2->setEnabled(true);
            lblZusatz2->setText(FormUtil::Woertlich(t->Zusatz2));
            lblZusatz2->show();
            txtZusatz2->show();
            // Read back by zusatzGeaendert as the mandatory flag of field 2.
            txtZusatz2->setProperty("Tag", QString::number(t->Zusatz2Pflichtfeld));
            fokus(txtZusatz2);
        }
        if (t->Zusatz1.isEmpty()) {
            lblZusatz1->hide();
            txtZusatz1->hide();
        } else {
            lblZusatz1->setEnabled(true);
            lblZusatz1->setText(FormUtil::Woertlich(t->Zusatz1));
            lblZusatz1->show();
            txtZusatz1->show();
            fokus(txtZusatz1);
        }
        const bool ohneFelder = txtZusatz1->isHidden() && txtZusatz2->isHidden();
        // Saving starts out possible only when the action asks for no extra field; otherwise
        // zusatzGeaendert enables it once the fields are filled.
        cmdSave->setEnabled(ohneFelder);
        if (ohneFelder)
            fokus(cmdSave);
    }
    // Without a plugin field 1 takes the focus again; with one, the plugin is told which position
    // was chosen.
    if (!ObjDMS) {
        if (!txtZusatz1->isHidden())
            fokus(txtZusatz1);
    } else {
        QVariantList p{QStringLiteral("Durchgang_TaetigkeitGewaehlt"), Index};
        ObjDMS->CommandProc(p);
    }
    // The flag is set only while ParseEingabe presses a button for a scanned action barcode, so
    // such a scan saves at once when nothing more is needed.
    if (AllowAutoSaveAfterTaetigkeitsSelect && cmdSave->isEnabled())
        doSave();
}

void frmDurchgang::cmdLogin_Click()
{
    // The buttons take the service's ButtonEnabled whatever the outcome below.
    const clsDurchgang::Anmeldung a = m_dienst.Login(txtPasswort->text());
    for (int i = 1; i <= 9; ++i)
        cmdTaetigkeit[i]->setEnabled(m_dienst.ButtonEnabled[i]);
    switch (a) {
    case clsDurchgang::Anmeldung::KeinKennwort:
        modMeldungen::MsgBox(QMessageBox::Information, QStringLiteral("Bitte geben Sie Ihr Mitarbeiterkennwort ein."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        // The box gives the focus back to whatever had it ("Anmelden" when it was
        // touched); the next password or badge belongs in the password field.
        fokus(txtPasswort);
        return;
    case clsDurchgang::Anmeldung::Fehlgeschlagen:
        lblMitarbeiter->setText(QString());
        txtPasswort->clear();
        anmeldungFehlgeschlagen();
        return;
    // An administrator gets only the name shown and the login/logout toggle; balance, shift and
    // action rules are not filled in.
    case clsDurchgang::Anmeldung::Administrator:
        lblMitarbeiter->setText(m_dienst.MitarbeiterName);
        cmdLogin->setEnabled(false);
        cmdLogout->setEnabled(true);
        fokus(txtGewAktion);
        return;
    case clsDurchgang::Anmeldung::Angemeldet:
        break;
    }
    // Signals blocked so that clearing does not run zusatzGeaendert, which would copy the empty
    // texts into the service and recompute Save.
    txtZusatz1->blockSignals(true);
    txtZusatz2->blockSignals(true);
    txtZusatz1->clear();
    txtZusatz2->clear();
    txtZusatz1->blockSignals(false);
    txtZusatz2->blockSignals(false);
    // New baseline, so the next refresh comes at the next change of minute.
    m_letzteMinute = Buchungen::ArbeitsplatzJetzt().time().minute();
    cmdLogout->setEnabled(true);
    cmdLogin->setEnabled(false);
    zeigeAnmeldung();
    // Runs only when the hook is set and the setting asks for the list after login.
    if (umgebung().mitarbeiterListe && clsDurchgang::ShowMitarbeiterListeAfterLogin())
        umgebung().mitarbeiterListe(this);
    EnableDiableControls(true);
    fokus(txtGewAktion);
}

// Shows the critical box and puts the focus back into the password field for the next try.
void frmDurchgang::anmeldungFehlgeschlagen(const QString &text)
{
    modMeldungen::MsgBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::NoButton, this);
    fokus(txtPasswort);
}

void frmDurchgang::zeigeAnmeldung()
{
    lblMitarbeiter->setText(m_dienst.MitarbeiterName);
    lblFlexzeitkonto->setText(m_dienst.FlexzeitkontoText);
    // The balance's colour is its text colour: green above 0, red below. A balance of
    // 0 is white there, which cannot be read on the window's light background; it is
    // drawn in the normal text colour instead.
    QPalette p = lblFlexzeitkonto->palette();
    const unsigned int rgb = m_dienst.FlexzeitkontoFarbe;
    // FlexzeitkontoFarbe is 0xRRGGBB, the reverse byte order of vbFarbe: 0xFF0000 gives red 255,
    // green 0, blue 0.
    p.setColor(QPalette::WindowText, rgb == 0xFFFFFF ? palette().color(QPalette::WindowText)
                                                     : QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF),
                                                              int(rgb & 0xFF)));
    lblFlexzeitkonto->setPalette(p);
    lblSchicht->setText(m_dienst.SchichtText);
    lblLetzteAktion->setText(m_dienst.LetzteAktionText);
    lblHinweis->setText(m_dienst.Hinweis);
}

void frmDurchgang::doLogout() { m_dienst.doLogout(); }

// Called through the service's logout handler; resets the window to the login step and clears the
// password.
void frmDurchgang::nachAbmeldung()
{
    lblMitarbeiter->setText(QString());
    lblFlexzeitkonto->setText(QString());
    lblLetzteAktion->setText(QString());
    lblHinweis->setText(QString());
    keineAktionGewaehlt();
    for (int i = 1; i <= 9; ++i)
        cmdTaetigkeit[i]->setEnabled(false);
    lblSchicht->setText(QString());
    txtPasswort->clear();
    cmdLogin->setEnabled(true);
    cmdLogout->setEnabled(false);
    // Skipped while the window itself is closing, since closeEvent sets m_entladen before its
    // logout.
    if (!m_entladen && umgebung().andereFensterSchliessen)
        umgebung().andereFensterSchliessen();
    fokus(txtPasswort);
}

// Neither the field texts nor the service's chosen position are reset here.
void frmDurchgang::keineAktionGewaehlt()
{
    lblNeueTaetigkeit->setText(QString());
    for (QWidget *w : {static_cast<QWidget *>(lblZusatz1), static_cast<QWidget *>(txtZusatz1),
                       static_cast<QWidget *>(lblZusatz2), static_cast<QWidget *>(txtZusatz2)})
        w->hide();
    cmdSave->setEnabled(false);
}

void frmDurchgang::doSave()
{
    // Copied again so that the service sees the current texts even when no textChanged ran for
    // them.
    m_dienst.Zusatz1 = txtZusatz1->text();
    m_dienst.Zusatz2 = txtZusatz2->text();
    const bool ok = m_dienst.doSave();
    // Checked first, ahead of the other refusals.
    if (m_dienst.AnmeldungAbgelaufen()) {
        // The employee may no longer log in (employment ended meanwhile): nothing was
        // saved and the terminal is back at the login step; he is told as at a login,
        // and that his booking was not saved.
        anmeldungFehlgeschlagen(m_dienst.AnmeldungAbgelaufenMeldung());
        return;
    }
    if (!ok && m_dienst.MitarbeiterAngemeldet && m_dienst.StandNeuGeladen()) {
        // Refused: the bookings changed since the login. The window shows what is
        // allowed now, with no action chosen.
        keineAktionGewaehlt();
        zeigeAnmeldung();
        EnableDiableControls(true);
        return;
    }
    // The order number refused: selected, so that the next one typed replaces it.
    if (!ok && m_dienst.MitarbeiterAngemeldet && (m_dienst.SaveMode == 9 || m_dienst.AuftragKomplettAbgelehnt())) {
        txtZusatz1->setSelection(0, txtZusatz1->text().size());
        fokus(txtZusatz1);
    }
}

void frmDurchgang::Timer1_Timer()
{
    const QDateTime jetzt = Buchungen::ArbeitsplatzJetzt();
    lblZeit->setText(jetzt.toString(QStringLiteral("HH:mm:ss")));
    // Only the minute number is compared, so the change from 59 to 0 at the full hour also counts.
    if (m_dienst.MitarbeiterAngemeldet && jetzt.time().minute() != m_letzteMinute) {
        m_dienst.MinutenRefresh();
        for (int i = 1; i <= 9; ++i)
            cmdTaetigkeit[i]->setEnabled(m_dienst.ButtonEnabled[i]);
        lblHinweis->setText(m_dienst.Hinweis);
        m_letzteMinute = jetzt.time().minute();
    }
}

void frmDurchgang::EingabeAnhaengen(const QString &zeichen)
{
    // Starts the timer only when it is idle, so the 100 ms window counts from the first key of a
    // burst.
    EingabeBuffer += zeichen;
    if (!tmrEingabe->isActive())
        tmrEingabe->start();
}

void frmDurchgang::ParseEingabe()
{
    // Stopped in case this runs before the timer fired.
    tmrEingabe->stop();
    const Eingabe::Befehl b = Eingabe::Parse(EingabeBuffer, m_dienst.MitarbeiterAngemeldet, Key1to9Allowed);
    // Emptied before acting, since the actions below may show boxes or run events that add new
    // keys.
    EingabeBuffer.clear();
    if (b.GewAktionLeeren)
        txtGewAktion->clear();
    using A = Eingabe::Befehl::Art;
    // Refuses positions outside 1 to 9 and disabled buttons and returns whether it clicked; it
    // focuses the button first, as a real press would.
    const auto druecke = [this](int d) {
        if (d < 1 || d > 9 || !cmdTaetigkeit[d]->isEnabled())
            return false;
        cmdTaetigkeit[d]->setFocus();
        cmdTaetigkeit_Click(d);
        return true;
    };
    switch (b.art) {
    case A::Nichts:
        break;
    case A::Knopf:
        druecke(b.Knopf);
        break;
    case A::Ausweis:
        ausweisAnmelden(b.Text);
        break;
    case A::AktionBarcode:
        if (cmdTaetigkeit[b.Knopf]->isEnabled()) {
            // Auto-save holds only for this one press.
            AllowAutoSaveAfterTaetigkeitsSelect = true;
            druecke(b.Knopf);
            AllowAutoSaveAfterTaetigkeitsSelect = false;
        }
        break;
    // Cancelling asks only for the order number; Save stays off until the field's textChanged
    // enables it.
    case A::Storno:
        m_dienst.StornoWaehlen();
        lblNeueTaetigkeit->setText(m_dienst.NeueTaetigkeit);
        lblZusatz2->hide();
        txtZusatz2->hide();
        lblZusatz1->setEnabled(true);
        lblZusatz1->setText(QStringLiteral("Auftragsnr."));
        lblZusatz1->show();
        txtZusatz1->show();
        cmdSave->setEnabled(false);
        fokus(txtZusatz1);
        break;
    case A::Auftrag: {
        // Action 3 is chosen unless action 2 or 3 is already selected.
        if (m_dienst.SelectedDisplayNumber != 2 && m_dienst.SelectedDisplayNumber != 3)
            druecke(3);
        // Lets pending non-input events run after the selection before the number is filled in;
        // user input stays queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!ObjDMS) {
            if (!txtZusatz1->isHidden())
                txtZusatz1->setText(b.Auftragsnr);
        } else {
            QVariantList p{QStringLiteral("Durchgang_SetAuftragsnr"), b.Praefix, b.Auftragsnr};
            ObjDMS->CommandProc(p);
        }
        break;
    }
    case A::BitteAnmelden:
        modMeldungen::MsgBox(QMessageBox::Information, QStringLiteral("Bitte melden Sie sich zuerst an."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        break;
    }
}

void frmDurchgang::ausweisAnmelden(const QString &ausweis)
{
    // A badge always replaces whoever is logged in; it is then used as the password.
    doLogout();
    txtPasswort->setText(ausweis);
    cmdLogin_Click();
}

// Each text field has its own keystroke tracker; any other object has none.
Eingabe::Feldstoss *frmDurchgang::feldstoss(QObject *obj)
{
    if (obj == txtZusatz1)
        return &m_stossZusatz1;
    if (obj == txtZusatz2)
        return &m_stossZusatz2;
    if (obj == txtPasswort)
        return &m_stossPasswort;
    return nullptr;
}

// The login, logout and save buttons and the nine action buttons.
bool frmDurchgang::istKnopf(QObject *obj) const
{
    if (obj == cmdLogin || obj == cmdLogout || obj == cmdSave)
        return true;
    for (int i = 1; i <= 9; ++i)
        if (obj == cmdTaetigkeit[i])
            return true;
    return false;
}

// True means the key is consumed. Enter while a scan is in the buffer ends the scan; otherwise
// Enter clicks the button when it is enabled and is consumed even when it is not. Printable keys
// without Alt or Ctrl go into the buffer instead of to the button.
bool frmDurchgang::tasteAufKnopf(QPushButton *knopf, QKeyEvent *k)
{
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter) {
        if (!EingabeBuffer.isEmpty()) {
            EingabeAnhaengen(QString(QChar(13)));
            return true;   // the end of a scan presses no button
        }
        if (knopf->isEnabled())
            knopf->click();
        return true;
    }
    if (k->key() == Qt::Key_Space && EingabeBuffer.isEmpty())
        return false;      // a single Space presses the button, as always
    if (!k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        EingabeAnhaengen(k->text());
        return true;
    }
    return false;
}

bool frmDurchgang::eventFilter(QObject *obj, QEvent *event)
{
    // IgnoreKeyPreview is true while one of the three text fields has the focus and false again
    // once it leaves.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (obj == txtPasswort || obj == txtZusatz1 || obj == txtZusatz2)
            IgnoreKeyPreview = event->type() == QEvent::FocusIn;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Keys are copied into the buffer but not consumed, so the box fills as well; a parsed
        // command may clear it through GewAktionLeeren.
        if (obj == txtGewAktion) {
            if (enter)
                EingabeAnhaengen(QString(QChar(13)));
            else if (!k->text().isEmpty() && k->text().at(0).isPrint())
                EingabeAnhaengen(k->text());
        } else if (istKnopf(obj)) {
            // Keys on a focused button are the hidden box's: a scan logs in and
            // presses nothing, a digit chooses its action; Enter or Space alone
            // presses the button.
            if (tasteAufKnopf(static_cast<QPushButton *>(obj), k))
                return true;
        } else if (Eingabe::Feldstoss *stoss = feldstoss(obj)) {
            // Typing stays the field's; a badge scanned into it is the scanner's.
            auto *feld = static_cast<QLineEdit *>(obj);
            // The tracker decides from the key times whether the text since the last pause came
            // from a badge scan; if so the field gets back its earlier text and the badge logs in.
            if (enter) {
                const Eingabe::Befehl b = stoss->Enter(tastenZeit(), Key1to9Allowed);
                if (b.art == Eingabe::Befehl::Art::Ausweis) {
                    feld->setText(stoss->TextVorher());
                    ausweisAnmelden(b.Text);
                    return true;
                }
            } else if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                // The field's text is passed before the key reaches it, as the filter runs first.
                stoss->Zeichen(k->text(), tastenZeit(), feld->text());
            } else if (!istUmschalttaste(k->key())) {
                stoss->Abbrechen();
            }
        }
    }
    // The password field is not listed, so F keys there are not turned into commands.
    if (event->type() == QEvent::KeyRelease
        && (obj == txtGewAktion || obj == txtZusatz1 || obj == txtZusatz2 || istKnopf(obj))) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Only plain, non-repeated F1 to F9: F3 gives Key_F3 - Key_F1 + 1 = 3 and appends "F3".
        if (!k->isAutoRepeat() && k->modifiers() == Qt::NoModifier && k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F9)
            EingabeAnhaengen(QStringLiteral("F%1").arg(k->key() - Qt::Key_F1 + 1));
    }
    // Events not consumed above go on to their widget.
    return QWidget::eventFilter(obj, event);
}

void frmDurchgang::closeEvent(QCloseEvent *event)
{
    // Set before the logout so that nachAbmeldung leaves other windows open.
    m_entladen = true;
    doLogout();
    if (ObjDMS) {
        QVariantList p{QStringLiteral("Durchgang_Unload")};
        ObjDMS->CommandProc(p);
    }
    // Stopped so that neither timer fires after the window is closed.
    Timer1->stop();
    tmrEingabe->stop();
    event->accept();
}
