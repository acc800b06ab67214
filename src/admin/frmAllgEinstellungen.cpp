/*
 * Edits the shared general options and the workstation's tablet keypad option in a fixed-size
 * dialog. Positions are given in twips and passed through Px. The constructor builds every
 * control, moves each check box and radio caption into a word-wrapping buddy label, then calls
 * laden, which reads the options through AllgEinstellungen::Laden and records their stand in
 * m_stand. Option index i maps to a control through kasten, except 3 and 6, which are radio pairs.
 * cmdOK_Click collects the same indices and hands them with m_stand to Speichern; it then either
 * closes, or reloads and warns when the stored options changed meanwhile.
 */
#include "frmAllgEinstellungen.h"

#include "AllgEinstellungenService.h"
#include "Darstellung.h"
#include "FormUtil.h"
#include "Objects.h"
#include "clsData.h"
#include "clsSettings.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using Darstellung::Px;

namespace {

// Creates a check box one line high (255); callers whose caption wraps to two lines set a taller
// geometry right after.
QCheckBox *Kasten(const QString &name, const QString &text, QWidget *parent, int x, int y, int w)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(Px(x), Px(y), Px(w), Px(255));
    return c;
}

QRadioButton *Knopf(const QString &name, const QString &text, QWidget *parent, int x, int y, int w)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(name);
    r->setGeometry(Px(x), Px(y), Px(w), Px(255));
    return r;
}

// Stored state 2 shows grey and is the only case that turns tristate on, so the user can't click a
// plain box into grey; 1 ticks the box, and any other value clears it.
void SetzeKasten(QCheckBox *c, int zustand)
{
    c->setTristate(zustand == 2);
    c->setCheckState(zustand == 2 ? Qt::PartiallyChecked : (zustand == 1 ? Qt::Checked : Qt::Unchecked));
}

// Inverse of SetzeKasten: ticked gives 1, grey 2 and clear 0, so a box left grey is saved as 2
// again.
int Zustand(const QCheckBox *c)
{
    switch (c->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

} // namespace

frmAllgEinstellungen::frmAllgEinstellungen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAllgEinstellungen"));
    setWindowTitle(QStringLiteral("allgemeine Einstellungen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Frames from top to bottom (twips): top, height.
    const int breite = 4560 - 240;
    const std::array<std::pair<int, int>, 7> lage{{{60, 795}, {900, 1335}, {2280, 615}, {2940, 495},
                                                   {3480, 855}, {4380, 1035}, {5460, 495}}};
    for (int i = 0; i < 7; ++i) {
        Frame[i] = new QGroupBox(this);
        Frame[i]->setObjectName(QStringLiteral("Frame%1").arg(i + 1));
        Frame[i]->setGeometry(Px(120), Px(lage[i].first), Px(breite), Px(lage[i].second));
    }
    Frame[4]->setTitle(QStringLiteral("Tasten für Aktionsauswahl bei Stempelungen"));

    // Controls sit 120 in from the frame's left edge and keep 120 clear on the right: with breite
    // 4320 that gives w = 4080.
    const int w = breite - 240;
    chkPausenzeitenAutomatisch = Kasten(QStringLiteral("chkPausenzeitenAutomatisch"),
                                        QStringLiteral("Pausenzeiten automatisch stempeln"), Frame[0], 120, 150, w);
    chkFlexausblenden = Kasten(QStringLiteral("chkFlexausblenden"), QStringLiteral("Flexzeitkonto ausblenden"),
                               Frame[0], 120, 450, w);
    chkShowMitarbeiterListeAfterLogin =
        Kasten(QStringLiteral("chkShowMitarbeiterListeAfterLogin"),
               QStringLiteral("nach der Anmeldung eine Mitarbeiterübersicht zeigen"), Frame[1], 120, 120, w);
    // Taller than the 255 that Kasten sets, so the caption label made below has room for two
    // lines; the same holds for the other setGeometry calls after Kasten or Knopf.
    chkShowMitarbeiterListeAfterLogin->setGeometry(Px(120), Px(120), Px(w), Px(450));
    optShowMitarbeiterListeType[0] = Knopf(QStringLiteral("optShowMitarbeiterListeType0"),
                                           QStringLiteral("alle Mitarbeiter darstellen"), Frame[1], 420, 600, w - 300);
    optShowMitarbeiterListeType[1] =
        Knopf(QStringLiteral("optShowMitarbeiterListeType1"),
              QStringLiteral("nur aktuell angestempelte Mitarbeiter darstellen"), Frame[1], 420, 870, w - 300);
    optShowMitarbeiterListeType[1]->setGeometry(Px(420), Px(870), Px(w - 300), Px(420));
    chkAllowKomt = Kasten(QStringLiteral("chkAllowKomt"),
                          QStringLiteral("Stempelung erlauben, auch wenn am Vortag die GEHT-Buchung vergessen wurde"),
                          Frame[2], 120, 120, w);
    chkAllowKomt->setGeometry(Px(120), Px(90), Px(w), Px(480));
    chkSollFeiertage = Kasten(QStringLiteral("chkSollFeiertage"), QStringLiteral("Sollstunden an Feiertagen ignorieren"),
                              Frame[3], 120, 150, w);
    chkSollFeiertage->setToolTip(QStringLiteral("Soll - Ist Auswertung"));
    optKurztasten[0] = Knopf(QStringLiteral("optKurztasten0"), QStringLiteral("Tasten 1-9 und Funktionstasten F1-F9"),
                             Frame[4], 120, 270, w);
    optKurztasten[1] =
        Knopf(QStringLiteral("optKurztasten1"), QStringLiteral("nur Funktionstasten F1-F9"), Frame[4], 120, 555, w);
    chkUrlaubsAnspruchAdmins = Kasten(QStringLiteral("chkUrlaubsAnspruchAdmins"),
                                      QStringLiteral("nur Admin's dürfen Urlaubsansprüche sehen"), Frame[5], 120, 150, w);
    chkWerkstattmeisterTagesjournal =
        Kasten(QStringLiteral("chkWerkstattmeisterTagesjournal"),
               QStringLiteral("Werkstattmeister dürfen das Tagesjournal nur im eigenen Team ändern."), Frame[5], 120,
               420, w);
    chkWerkstattmeisterTagesjournal->setGeometry(Px(120), Px(420), Px(w), Px(510));
    chkTastatur = Kasten(QStringLiteral("chkTastatur"), QStringLiteral("Tastatur für Tablet anzeigen"), Frame[6], 120,
                         150, w);

    // Captions wrap inside their frame; a click on a caption clicks its button.
    for (QAbstractButton *c : findChildren<QAbstractButton *>()) {
        if (qobject_cast<QPushButton *>(c))
            continue;
        // The label takes the button's pixel geometry, starting 20 past its left edge, and its
        // name gets the suffix Text so that chkShowMitarbeiterListeAfterLogin_Click can find it.
        // The button keeps its text only as its accessible name and shrinks to 20 pixels wide.
        auto *l = new QLabel(c->text(), c->parentWidget());
        l->setWordWrap(true);
        l->setGeometry(c->x() + 20, c->y(), c->width() - 20, c->height());
        l->setBuddy(c);
        l->setObjectName(c->objectName() + QStringLiteral("Text"));
        // Mouse releases on the label reach eventFilter, which turns them into clicks on the
        // button.
        l->installEventFilter(this);
        c->setAccessibleName(c->text());
        c->setText(QString());
        c->resize(20, c->height());
    }

    // Once clicked, a greyed box takes only the states clear and ticked.
    for (QCheckBox *c : findChildren<QCheckBox *>())
        connect(c, &QCheckBox::clicked, c, [c] {
            // Qt's tristate cycle goes from grey to ticked. After that first click, tristate is
            // switched off, so the box then only toggles between clear and ticked.
            if (c->checkState() != Qt::PartiallyChecked)
                c->setTristate(false);
        });

    // The groups make each radio pair exclusive; the ids equal the array indices that laden and
    // cmdOK_Click use as stored values.
    auto *gruppe1 = new QButtonGroup(this);
    gruppe1->addButton(optShowMitarbeiterListeType[0], 0);
    gruppe1->addButton(optShowMitarbeiterListeType[1], 1);
    auto *gruppe2 = new QButtonGroup(this);
    gruppe2->addButton(optKurztasten[0], 0);
    gruppe2->addButton(optKurztasten[1], 1);

    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Px(1680), Px(6600), Px(1335), Px(405));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Px(3105), Px(6600), Px(1335), Px(405));
    // Enter in the dialog presses OK and so saves.
    cmdOK->setDefault(true);
    setFixedSize(Px(4560), Px(7185));

    connect(chkShowMitarbeiterListeAfterLogin, &QCheckBox::clicked, this,
            &frmAllgEinstellungen::chkShowMitarbeiterListeAfterLogin_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAllgEinstellungen::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // --- Load ---
    optShowMitarbeiterListeType[0]->setChecked(true);
    // Defaults for the radio pairs, kept when laden has no settings or data object to read from.
    optKurztasten[0]->setChecked(true);
    laden();
}

void frmAllgEinstellungen::laden()
{
    // Without both global objects nothing is read and the controls keep their defaults; the
    // dependent radios are still brought in step below.
    if (ObjSettings && ObjData) {
        const AllgEinstellungen::Werte w =
            AllgEinstellungen::Laden(*ObjData, modAllgemein::SettingsIniPath(), &m_stand);
        for (int i = 0; i < AllgEinstellungen::Anzahl; ++i) {
            // Indices 3 and 6 are radio pairs whose stored value, 0 or 1, selects the button
            // directly; every other index is a check box from kasten.
            if (i == 3)
                optShowMitarbeiterListeType[w.optionen[i]]->setChecked(true);
            else if (i == 6)
                optKurztasten[w.optionen[i]]->setChecked(true);
            else
                SetzeKasten(kasten(i), w.optionen[i]);
        }
        SetzeKasten(chkTastatur, w.tablet);
    }
    // setChecked emits no clicked signal, so this call, made by hand, enables or disables the
    // list-type radios to match the loaded box.
    chkShowMitarbeiterListeAfterLogin_Click();
}

bool frmAllgEinstellungen::eventFilter(QObject *watched, QEvent *event)
{
    // The wrapped caption of a check box clicks its box.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto *l = qobject_cast<QLabel *>(watched))
            if (auto *c = qobject_cast<QAbstractButton *>(l->buddy()); c && c->isEnabled()) {
                c->click();
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

QCheckBox *frmAllgEinstellungen::kasten(int i) const
{
    // Indices 3 and 6 belong to the radio pairs and give nullptr, as does any index above 8; laden
    // and cmdOK_Click never ask for 3 or 6.
    switch (i) {
    case 0:
        return chkPausenzeitenAutomatisch;
    case 1:
        return chkAllowKomt;
    case 2:
        return chkShowMitarbeiterListeAfterLogin;
    case 4:
        return chkSollFeiertage;
    case 5:
        return chkFlexausblenden;
    case 7:
        return chkUrlaubsAnspruchAdmins;
    case 8:
        return chkWerkstattmeisterTagesjournal;
    default:
        return nullptr;
    }
}

void frmAllgEinstellungen::chkShowMitarbeiterListeAfterLogin_Click()
{
    // A click on a greyed box ends the greyed state for good.
    if (chkShowMitarbeiterListeAfterLogin->checkState() != Qt::PartiallyChecked)
        chkShowMitarbeiterListeAfterLogin->setTristate(false);
    // Grey counts as off: the radios and their captions are enabled only when the box is ticked.
    const bool an = chkShowMitarbeiterListeAfterLogin->checkState() == Qt::Checked;
    for (QRadioButton *r : optShowMitarbeiterListeType) {
        r->setEnabled(an);
        if (auto *l = findChild<QLabel *>(r->objectName() + QStringLiteral("Text")))
            l->setEnabled(an);
    }
}

void frmAllgEinstellungen::cmdOK_Click()
{
    // Without the global objects OK does nothing and the dialog stays open.
    if (!ObjSettings || !ObjData)
        return;
    AllgEinstellungen::Werte w;
    for (int i = 0; i < AllgEinstellungen::Anzahl; ++i) {
        // Each pair stores 1 when its second radio is chosen and 0 otherwise; for example,
        // choosing "nur Funktionstasten" gives optionen[6] = 1.
        if (i == 3)
            w.optionen[i] = optShowMitarbeiterListeType[1]->isChecked() ? 1 : 0;
        else if (i == 6)
            w.optionen[i] = optKurztasten[0]->isChecked() ? 0 : 1;
        else
            w.optionen[i] = Zustand(kasten(i));
    }
    w.tablet = Zustand(chkTastatur);
    // m_stand, recorded by the last laden, goes with the save; reloading on veraltet renews it.
    const AllgEinstellungen::Ergebnis r =
        AllgEinstellungen::Speichern(*ObjData, *ObjSettings, w, modAllgemein::SettingsIniPath(), m_stand);
    if (r.gespeichert) {
        accept();
        return;
    }
    // Changed elsewhere meanwhile: the options as stored now, then why.
    if (r.veraltet)
        laden();
    // Otherwise the dialog stays open with the choices; a failed option write has been shown.
    if (!r.meldung.isEmpty())
        modMeldungen::MsgBox(QMessageBox::Warning, r.meldung, QMessageBox::Ok, QMessageBox::NoButton, this);
    // Enter pressed once more would save the options now shown, which are not the
    // user's, and confirm them as saved: it does nothing until he chooses again.
    if (r.veraltet)
        FormUtil::FokusNachAblehnung(chkPausenzeitenAutomatisch);
}
