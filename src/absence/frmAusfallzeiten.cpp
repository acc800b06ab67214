/*
 * Shows absences in a month view (one row per employee of a team) or a year view (one employee,
 * months by days), and enters, changes or deletes single absences through a panel at the bottom
 * that is driven by AusfallService. Pressing and releasing the mouse on a grid goes through
 * AusfallMaus: a marked span fills the panel for a new absence, while a click on absences fills
 * the cbAusfall list, and choosing a list entry loads that absence into the panel. The absence on
 * display keeps the Datenstand it was read with (m_stand, m_standLfdNr), and save and delete pass
 * it on. When they report it gone or changed, AusfallNeuLaden rebuilds the view and list as
 * stored. A "Tag" property on lblAnsicht and cbAusfall works as a guard that stops view building
 * or absence loading while the code itself changes those widgets.
 */
#include "frmAusfallzeiten.h"
#include "FormUtil.h"

#include "AusfallFenster.h"
#include "AusfallService.h"
#include "Auswahlliste.h"
#include "Ausfallansichten.h"
#include "DatePicker.h"
#include "FlexGrid.h"
#include "DomainObjects.h"
#include "KeyFilter.h"
#include "ListFill.h"
#include "Objects.h"
#include "clsAusfallgruende.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"
#include "clsSettings.h"
#include "clsTeam.h"
#include "modAllgemein.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

using AusfallFenster::tw;

namespace {

const QString kTag = QStringLiteral("Tag");
// Item data of an absence list entry: the employee it was shown for.
constexpr int kMitarbeiterRolle = Qt::UserRole + 1;

// Places a label at twip coordinates: given a width, it gets a fixed box 255 twips high; without
// one, it is sized to its text.
QLabel *Beschriftung(QWidget *parent, const QString &text, int x, int y, int w = 0)
{
    auto *l = new QLabel(text, parent);
    if (w > 0)
        l->setGeometry(tw(x), tw(y), tw(w), tw(255));
    else {
        l->move(tw(x), tw(y));
        l->adjustSize();
    }
    return l;
}

// A plain named container at twip geometry, used for the view areas and for the two input rows
// that share one spot.
QWidget *Flaeche(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return p;
}

// A combo box with the fixed input height of 315 twips used by every combo box in this window.
QComboBox *Auswahl(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(tw(x), tw(y), tw(w), tw(315));
    return c;
}

// A button at twip geometry whose height defaults to the 315 twips of the input fields.
QPushButton *Knopf(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h = 315)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return b;
}

// A text field with the same 315-twip height as the combo boxes, so they line up in a row.
QLineEdit *Textfeld(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(tw(x), tw(y), tw(w), tw(315));
    return t;
}

// A date picker 1500 twips wide with its previous/next day buttons hidden.
DatePicker *Datumsfeld(QWidget *parent, const char *name, int x, int y)
{
    auto *d = new DatePicker(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setPrevNextDayButtonsIsVisible(false);
    d->setGeometry(tw(x), tw(y), tw(1500), tw(315));
    return d;
}

// Reads an entry's data as an int; a negative index (nothing chosen) gives 0, which callers take
// as "none" or as the new-entry item.
int ItemID(const QComboBox *c, int index)
{
    return index < 0 ? 0 : c->itemData(index).toInt();
}

// The year view's employee chosen before a step whose view switch may have moved
// the choice (-1: none was chosen); choosing it again rebuilds nothing.
void AuswahlMitarbeiterZurueck(QComboBox *c, int MitarbeiterID)
{
    if (MitarbeiterID < 0)
        return;
    // The blocker keeps currentIndexChanged from reaching JahresauswahlGeaendert, so putting the
    // choice back does not build the year view again; an employee no longer listed leaves the
    // choice as it is.
    const QSignalBlocker b(c);
    const int i = c->findData(MitarbeiterID);
    if (i >= 0)
        c->setCurrentIndex(i);
}

// The hint fills its frame, 120 twips in from the sides, as high as the layout
// has it (240 twips below the frame's top, `unten` above its bottom). Its first
// line starts below the frame's title and border line, which the style draws
// lower than those 240 twips: the text moves down by the difference, as far as
// the frame's inside reaches.
void HinweisEinpassen(const QGroupBox *rahmen, QWidget *hinweis, int unten)
{
    // If tw(240) came to 16 pixels and the style put the inside top at 20, the text would start at
    // 20; otherwise it starts at the 240-twip line.
    const QRect innen = rahmen->contentsRect();
    const int oben = std::max(tw(240), innen.top());
    // The height is the smaller of the layout's space and what remains of the inside below that
    // top, so the text never runs past the frame's lower border.
    const int hoehe = std::min(rahmen->height() - tw(240) - unten, innen.bottom() + 1 - oben);
    // Widths and heights are clamped at 0 so a very small window gives an empty hint, not a
    // negative size.
    hinweis->setGeometry(tw(120), oben, qMax(0, rahmen->width() - tw(240)), qMax(0, hoehe));
}

} // namespace

QString frmAusfallzeiten::MonatsName(int Monat)
{
    // Month names come from Ausfallansicht, so the month combo box and the year grid's row titles
    // use the same text.
    return Ausfallansicht::MonatName(Monat);
}

frmAusfallzeiten::frmAusfallzeiten(QWidget *parent) : QWidget(parent)
{
    // All sizes below are twips turned into pixels by tw; index 0 of optAnsicht and pctAnsicht is
    // the year view and index 1 is the month view.
    setObjectName(QStringLiteral("frmAusfallzeiten"));
    setWindowTitle(QStringLiteral("Ausfallzeiten verwalten"));
    resize(tw(15015), tw(6015));

    // --- view choice ---
    Picture1 = Flaeche(this, "Picture1", 60, 60, 3720, 315);
    lblAnsicht = Beschriftung(Picture1, QStringLiteral("Ansicht:"), 60, 60);
    lblAnsicht->setObjectName(QStringLiteral("lblAnsicht"));
    // Guard flag for AnsichtWechseln: while it reads "1", switching views only swaps the areas and
    // builds neither grid (Init uses this).
    lblAnsicht->setProperty("Tag", QStringLiteral("0"));
    optAnsicht[1] = new QRadioButton(QStringLiteral("Monatsansicht"), Picture1);
    optAnsicht[1]->setObjectName(QStringLiteral("optAnsicht1"));
    optAnsicht[1]->setGeometry(tw(720), tw(30), tw(1455), tw(255));
    optAnsicht[0] = new QRadioButton(QStringLiteral("Jahresansicht"), Picture1);
    optAnsicht[0]->setObjectName(QStringLiteral("optAnsicht0"));
    optAnsicht[0]->setGeometry(tw(2220), tw(30), tw(1455), tw(255));
    // The year view starts checked so that Laden's SetAnsicht(1) really swaps the areas, which
    // also resets the absence list.
    optAnsicht[0]->setChecked(true);

    // --- month view area ---
    pctAnsicht[1] = Flaeche(this, "pctAnsicht1", 120, 360, 14895, 4095);
    Beschriftung(pctAnsicht[1], QStringLiteral("Team"), 0, 300);
    cbTeamListe = Auswahl(pctAnsicht[1], "cbTeamListe", 480, 240, 1920);
    Beschriftung(pctAnsicht[1], QStringLiteral("Monat"), 2520, 300);
    cbMonat = Auswahl(pctAnsicht[1], "cbMonat", 3060, 240, 1440);
    Beschriftung(pctAnsicht[1], QStringLiteral("Jahr"), 4620, 300);
    txtJahr = Textfeld(pctAnsicht[1], "txtJahr", 5040, 240, 600);
    cmdRefresh = Knopf(pctAnsicht[1], "cmdRefresh", QStringLiteral("Aktualisieren"), 5760, 240, 1290);
    cmdAusfallzeitenSerien[0] =
        Knopf(pctAnsicht[1], "cmdAusfallzeitenSerien0", QStringLiteral("Ausfallserien verwalten"), 7140, 240, 2235);
    Flexgrid = new FlexGrid(pctAnsicht[1]);
    Flexgrid->setObjectName(QStringLiteral("Flexgrid"));
    Flexgrid->setGeometry(tw(0), tw(720), tw(14835), tw(3195));
    // Hidden until AnsichtWechseln shows it.
    pctAnsicht[1]->hide();

    // --- year view area ---
    pctAnsicht[0] = Flaeche(this, "pctAnsicht0", 60, 420, 14895, 4095);
    Beschriftung(pctAnsicht[0], QStringLiteral("Mitarbeiter:"), 60, 180);
    cbAuswahlMitarbeiter = Auswahl(pctAnsicht[0], "cbAuswahlMitarbeiter", 960, 120, 2640);
    Beschriftung(pctAnsicht[0], QStringLiteral("Jahr:"), 3720, 180);
    txtAuswahlJahr = Textfeld(pctAnsicht[0], "txtAuswahlJahr", 4140, 120, 720);
    cmdAuswahlRefresh = Knopf(pctAnsicht[0], "cmdAuswahlRefresh", QStringLiteral("Aktualisieren"), 4980, 120, 1335);
    cmdAusfallzeitenSerien[1] =
        Knopf(pctAnsicht[0], "cmdAusfallzeitenSerien1", QStringLiteral("Ausfallserien verwalten"), 6780, 120, 2235);
    FlexGridJahresAnsicht = new FlexGrid(pctAnsicht[0]);
    FlexGridJahresAnsicht->setObjectName(QStringLiteral("FlexGridJahresAnsicht"));
    FlexGridJahresAnsicht->setGeometry(tw(60), tw(600), tw(14775), tw(3195));

    // --- entry panel ---
    frmEingabe = new QGroupBox(this);
    frmEingabe->setObjectName(QStringLiteral("frmEingabe"));
    frmEingabe->setGeometry(tw(60), tw(4200), tw(9795), tw(1755));
    Beschriftung(frmEingabe, QStringLiteral("Ausfall"), 120, 240);
    cbAusfall = Auswahl(frmEingabe, "cbAusfall", 1200, 180, 5280);
    // Guard flag for AusfallClick: while it reads "1", choosing an entry loads nothing into the
    // panel.
    cbAusfall->setProperty("Tag", QStringLiteral("0"));
    // Its entries are longer than the box: the opened list shows them whole.
    Auswahlliste::GanzZeigen(cbAusfall);
    optAusfall[0] = new QRadioButton(QStringLiteral("Ausfall einiger Stunden"), frmEingabe);
    optAusfall[0]->setObjectName(QStringLiteral("optAusfall0"));
    optAusfall[0]->setGeometry(tw(6720), tw(180), tw(2955), tw(255));
    // Hours mode is the default; ModusWechseln shows the input row that matches the checked mode.
    optAusfall[0]->setChecked(true);
    optAusfall[1] = new QRadioButton(QStringLiteral("Ausfall mehrere Tage"), frmEingabe);
    optAusfall[1]->setObjectName(QStringLiteral("optAusfall1"));
    optAusfall[1]->setGeometry(tw(6720), tw(480), tw(2955), tw(255));
    Beschriftung(frmEingabe, QStringLiteral("Mitarbeiter"), 120, 600);
    cbMitarbeiter = Auswahl(frmEingabe, "cbMitarbeiter", 1200, 540, 2400);
    Beschriftung(frmEingabe, QStringLiteral("Ausfallgrund"), 3720, 600);
    cbGrund = Auswahl(frmEingabe, "cbGrund", 4800, 540, 1680);

    // pctArt[1] (one date with a time range) and pctArt[0] (a date range) share the same spot;
    // only the one for the checked mode is visible.
    pctArt[1] = Flaeche(frmEingabe, "pctArt1", 120, 900, 6480, 375);
    Beschriftung(pctArt[1], QStringLiteral("Datum"), 0, 60);
    txtDatum = Datumsfeld(pctArt[1], "txtDatum", 1080, 0);
    Beschriftung(pctArt[1], QStringLiteral("Zeit von - bis (HH:MM)"), 2700, 60);
    txtZeitVon = Textfeld(pctArt[1], "txtZeitVon", 4800, 0, 735);
    txtZeitBis = Textfeld(pctArt[1], "txtZeitBis", 5625, 0, 735);
    pctArt[0] = Flaeche(frmEingabe, "pctArt0", 120, 900, 6480, 375);
    Beschriftung(pctArt[0], QStringLiteral("Von"), 0, 60);
    txtvon = Datumsfeld(pctArt[0], "txtvon", 1080, 0);
    Beschriftung(pctArt[0], QStringLiteral("Bis"), 2700, 60);
    txtbis = Datumsfeld(pctArt[0], "txtbis", 3240, 0);
    pctArt[0]->hide();

    lblUrlaubstage = Beschriftung(frmEingabe, QStringLiteral("zu berücksichtigende Urlaubstage:"), 120, 1380);
    lblUrlaubstage->setObjectName(QStringLiteral("lblUrlaubstage"));
    lblUrlaubstage->hide();
    // The half/whole day choice is shown in hours mode and the computed day count in days mode,
    // both at the same place, and only for a vacation reason (GrundClick).
    cbUrlaubsTage = Auswahl(frmEingabe, "cbUrlaubsTage", 3000, 1320, 735);
    cbUrlaubsTage->hide();
    txtUrlaubsTage = Textfeld(frmEingabe, "txtUrlaubsTage", 3000, 1320, 735);
    txtUrlaubsTage->setReadOnly(true);
    {
        QPalette p = txtUrlaubsTage->palette();
        p.setColor(QPalette::Base, ListFill::ToQColor(0xC0FFFF));
        txtUrlaubsTage->setPalette(p);
    }
    txtUrlaubsTage->hide();
    cmdSave = Knopf(frmEingabe, "cmdSave", QStringLiteral("Speichern"), 6720, 1200, 1395, 375);
    cmdDelete = Knopf(frmEingabe, "cmdDelete", QStringLiteral("Löschen"), 8235, 1200, 1395, 375);

    // --- vacation entitlement ---
    frmUrlaubsanspruch = new QGroupBox(this);
    frmUrlaubsanspruch->setObjectName(QStringLiteral("frmUrlaubsanspruch"));
    frmUrlaubsanspruch->setGeometry(tw(9900), tw(4200), tw(2475), tw(1755));
    // These titles are initial only; each year-view build overwrites them and the values with the
    // year model's texts.
    const std::array<QString, 5> titel = {QStringLiteral("Urlaubsanspruch 2010:"), QStringLiteral("Resturlaub aus 2009:"),
                                          QStringLiteral("Urlaubsanspruch gesamt:"), QStringLiteral("bereits geplant:"),
                                          QStringLiteral("Restl. Urlaubsanspruch:")};
    for (int i = 0; i < 5; ++i) {
        lblUrlaubsanspruch[i] = new QLabel(titel[i], frmUrlaubsanspruch);
        lblUrlaubsanspruch[i]->setObjectName(QStringLiteral("lblUrlaubsanspruch%1").arg(i));
        // The five rows sit 300 twips apart, with the value column right-aligned beside its title.
        lblUrlaubsanspruch[i]->setGeometry(tw(60), tw(180 + i * 300), tw(1890), tw(255));
        lblUrlaubsanspruchValue[i] = new QLabel(frmUrlaubsanspruch);
        lblUrlaubsanspruchValue[i]->setObjectName(QStringLiteral("lblUrlaubsanspruchValue%1").arg(i));
        lblUrlaubsanspruchValue[i]->setGeometry(tw(1950), tw(180 + i * 300), tw(465), tw(255));
        lblUrlaubsanspruchValue[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = lblUrlaubsanspruchValue[i]->palette();
        p.setColor(QPalette::WindowText, ListFill::ToQColor(0xFF0000));
        lblUrlaubsanspruchValue[i]->setPalette(p);
    }

    // --- hint, close, series id ---
    frmHinweis = new QGroupBox(QStringLiteral("Hinweis"), this);
    frmHinweis->setObjectName(QStringLiteral("frmHinweis"));
    frmHinweis->setGeometry(tw(12420), tw(4200), tw(1095), tw(1575));
    // The hint scrolls where the frame is too small for it (the year view with
    // the entitlement frame leaves it narrow).
    lblHinweis = new QPlainTextEdit(frmHinweis);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setReadOnly(true);
    lblHinweis->setFrameShape(QFrame::NoFrame);
    lblHinweis->setFocusPolicy(Qt::NoFocus);
    lblHinweis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblHinweis->setWordWrapMode(QTextOption::WordWrap);   // lines end between words only
    lblHinweis->document()->setDocumentMargin(0);
    {
        QPalette p = lblHinweis->palette();
        // The read-only editor takes the window colour as its background, so the hint looks like a
        // label but can still scroll.
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        lblHinweis->setPalette(p);
    }
    cmdClose = Knopf(this, "cmdClose", QStringLiteral("S&chließen"), 13980, 5640, 975);
    // Hidden holder of a series id as text: it is reset to "0" on every new or chosen absence and
    // set from the clicked cell in AusfaelleOeffnen.
    txtASId = new QLineEdit(QStringLiteral("0"), this);
    txtASId->setObjectName(QStringLiteral("txtASId"));
    txtASId->hide();

    // --- handlers ---
    connect(optAnsicht[0], &QRadioButton::clicked, this, [this] { AnsichtWechseln(); });
    connect(optAnsicht[1], &QRadioButton::clicked, this, [this] { AnsichtWechseln(); });
    connect(optAusfall[0], &QRadioButton::clicked, this, [this] { ModusWechseln(); });
    connect(optAusfall[1], &QRadioButton::clicked, this, [this] { ModusWechseln(); });
    // Only user changes of cbGrund reach GrundClick here; every change the code makes itself is
    // blocked and followed by an explicit GrundClick.
    connect(cbGrund, &QComboBox::currentIndexChanged, this, [this] { GrundClick(); });
    connect(cbAusfall, &QComboBox::currentIndexChanged, this, [this] { AusfallClick(); });
    // The vacation-day count follows every edit of the date range and the time range.
    connect(txtvon, &DatePicker::Change, this, &frmAusfallzeiten::CalcUrlaubstage);
    connect(txtbis, &DatePicker::Change, this, &frmAusfallzeiten::CalcUrlaubstage);
    connect(txtZeitVon, &QLineEdit::textChanged, this, &frmAusfallzeiten::CalcUrlaubstage);
    connect(txtZeitBis, &QLineEdit::textChanged, this, &frmAusfallzeiten::CalcUrlaubstage);
    // Time fields accept only the keys that CheckKeyZeit lets through.
    KeyFilter::Install(txtZeitVon, modCheckValues::CheckKeyZeit);
    KeyFilter::Install(txtZeitBis, modCheckValues::CheckKeyZeit);
    connect(cmdSave, &QPushButton::clicked, this, &frmAusfallzeiten::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAusfallzeiten::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmAusfallzeiten::MonatsansichtAufbauen);
    connect(cmdAuswahlRefresh, &QPushButton::clicked, this, &frmAusfallzeiten::JahresansichtAufbauen);
    for (QPushButton *b : cmdAusfallzeitenSerien) {
        // Both series buttons stay disabled when the series window is not available.
        b->setEnabled(AusfallFenster::IstVorhanden(QStringLiteral("frmAusfallserien")));
        connect(b, &QPushButton::clicked, this, &frmAusfallzeiten::SerienOeffnen);
    }
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });
    // The handlers take the cell and the button; keyboard modifiers are dropped.
    connect(Flexgrid, &FlexGrid::gridMouseDown, this,
            [this](int r, int c, Qt::MouseButton b, Qt::KeyboardModifiers) { FlexgridMouseDown(r, c, b); });
    connect(Flexgrid, &FlexGrid::gridMouseUp, this,
            [this](int r, int c, Qt::MouseButton b, Qt::KeyboardModifiers) { FlexgridMouseUp(r, c, b); });
    Flexgrid->setToolTipProvider([this](int r, int c) { return FlexgridToolTip(r, c); });
    connect(FlexGridJahresAnsicht, &FlexGrid::gridMouseDown, this,
            [this](int r, int c, Qt::MouseButton b, Qt::KeyboardModifiers) { JahresAnsichtMouseDown(r, c, b); });
    connect(FlexGridJahresAnsicht, &FlexGrid::gridMouseUp, this,
            [this](int r, int c, Qt::MouseButton b, Qt::KeyboardModifiers) { JahresAnsichtMouseUp(r, c, b); });
    FlexGridJahresAnsicht->setToolTipProvider([this](int r, int c) { return JahresAnsichtToolTip(r, c); });

    // Loading runs before the year-selection handlers below are connected, so filling and
    // preselecting cbAuswahlMitarbeiter does not build the year view on its own.
    Laden();

    // Choosing another employee or typing another year rebuilds the year view at
    // once (connected after loading, which fills the list itself).
    connect(cbAuswahlMitarbeiter, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index of -1 (list cleared) rebuilds nothing.
        if (i >= 0)
            JahresauswahlGeaendert();
    });
    connect(txtAuswahlJahr, &QLineEdit::textEdited, this, &frmAusfallzeiten::JahresauswahlGeaendert);
}

frmAusfallzeiten::~frmAusfallzeiten() = default;

bool frmAusfallzeiten::Guard(QObject *o) const
{
    // A widget's guard is on only while its "Tag" property is the string "1"; "0" or no property
    // counts as off.
    return o->property("Tag").toString() == QLatin1String("1");
}

void frmAusfallzeiten::SetGuard(QObject *o, bool an)
{
    // Only "1" and "0" are ever written, which matches the test in Guard.
    o->setProperty("Tag", an ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmAusfallzeiten::UrlaubsTageFuellen()
{
    // Two choices, index 0 for a half day and index 1 for a whole day; the whole day is
    // preselected, blocked so nothing recomputes during the refill.
    const QSignalBlocker b(cbUrlaubsTage);
    cbUrlaubsTage->clear();
    cbUrlaubsTage->addItem(QStringLiteral("0,5"));
    cbUrlaubsTage->addItem(QStringLiteral("1"));
    cbUrlaubsTage->setCurrentIndex(1);
}

void frmAusfallzeiten::Laden()
{
    // 1. Who may see vacation entitlements.
    m_urlaubsanspruchSichtbar = true;
    // For users without the right checked here, the entitlement is hidden only when the setting
    // reads as exactly 1 (a comma is taken as the decimal point, so "1,0" counts); any other
    // value, or none, keeps it visible.
    if (!modAllgemein::HatRecht(modAllgemein::AktuellerBenutzerRechte, 3)) {
        const QString s = ObjSettings ? ObjSettings->GetSetting(QStringLiteral("UrlaubsAnspruchAdmins")) : QString();
        bool ok = false;
        const double v = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (ok && v == 1.0)
            m_urlaubsanspruchSichtbar = false;
    }
    // 2.-4.
    UrlaubsTageFuellen();
    frmEingabe->show();
    frmUrlaubsanspruch->hide();
    // Both the window size and the panel layout are set before the data check, so a window without
    // a data object still has its layout, but its lists stay empty.
    resize(tw(15090), tw(6585));

    if (!ObjData)
        return;
    // The connection is held for the whole fill and released at the end of the method.
    ObjData->Connect();
    const QDate heute = AusfallFenster::Heute();
    txtAuswahlJahr->setText(QString::number(heute.year()));
    if (ObjMitarbeiter) {
        // The panel list and the year-selection list are filled the same way, for all teams as of
        // today.
        ListFill::GetMitarbeiterListeByTeam(*ObjMitarbeiter, cbMitarbeiter, nullptr, true, 0, heute, false);
        ListFill::GetMitarbeiterListeByTeam(*ObjMitarbeiter, cbAuswahlMitarbeiter, nullptr, true, 0, heute, false);
    }
    if (cbAuswahlMitarbeiter->count() > 0) {
        // The signed-in user is preselected for the year view when listed; otherwise the first
        // entry is chosen later in AnsichtWechseln.
        const int i = cbAuswahlMitarbeiter->findData(modAllgemein::AktuellerBenutzerID);
        if (i >= 0)
            cbAuswahlMitarbeiter->setCurrentIndex(i);
    }
    cbTeamListe->clear();
    // Item data 0 stands for all teams, which ItemID turns into team 0 for the month model.
    cbTeamListe->addItem(QStringLiteral("< alle Teams >"), 0);
    if (ObjTeam)
        ListFill::GetTeamListe(*ObjTeam, cbTeamListe, nullptr, false);
    cbTeamListe->setCurrentIndex(0);
    cbMonat->clear();
    for (int m = 1; m <= 12; ++m)
        cbMonat->addItem(MonatsName(m), m);
    // m_monat is kept as the fallback in case the month box has no valid choice when the month
    // view is built.
    cbMonat->setCurrentIndex(heute.month() - 1);
    m_monat = heute.month();
    txtJahr->setText(QString::number(heute.year()));
    // Fills the reason list and shows the input row for the default hours mode.
    ModusWechseln();
    // Checks the month view and builds it; since the areas swap, the absence list is reset to its
    // new entry too.
    SetAnsicht(1);
    lblHinweis->setPlainText(QStringLiteral("Um einen Ausfall zu erfassen, markieren Sie die entsprechenden Tage "
                                       "und ergänzen Sie gegebenenfalls die Eingabefelder unten links. Benutzen Sie "
                                       "dann die Schaltfläche 'Speichern'.")
                        + QStringLiteral("\n")
                        + QStringLiteral("Um einen Ausfall zu löschen, markieren Sie ein Tag des Ausfalles und "
                                         "benutzen Sie die Schaltfläche 'Löschen'."));
    // Lays out for the size just set, since no resize event has come yet.
    Anordnen();
    ObjData->Disconnect();
}

void frmAusfallzeiten::Init(int Art, int MitarbeiterID, const QDate &Datum)
{
    UrlaubsTageFuellen();
    // The guard makes SetAnsicht swap the areas without building, so the view is built only once,
    // with the values set below.
    SetGuard(lblAnsicht, true);
    SetAnsicht(Art == 0 ? 0 : 1);
    SetGuard(lblAnsicht, false);
    if (Art != 0) {
        cbTeamListe->setCurrentIndex(0);
        cbMonat->setCurrentIndex(Datum.month() - 1);
        txtJahr->setText(QString::number(Datum.year()));
        MonatsansichtAufbauen();
    } else {
        if (MitarbeiterID != 0) {
            const int i = cbAuswahlMitarbeiter->findData(MitarbeiterID);
            // The blocker is created after the lookup but before the index change, so choosing the
            // employee does not build the year view a second time.
            const QSignalBlocker b(cbAuswahlMitarbeiter);   // built once, below
            if (i >= 0)
                cbAuswahlMitarbeiter->setCurrentIndex(i);
        }
        txtAuswahlJahr->setText(QString::number(Datum.year()));
        JahresansichtAufbauen();
    }
    // Focus goes to the radio button of the view just shown.
    optAnsicht[Art == 0 ? 0 : 1]->setFocus();
}

void frmAusfallzeiten::RefreshAll()
{
    // Rebuilds the visible view; since the areas do not swap, the absence list is kept.
    AnsichtWechseln();
}

void frmAusfallzeiten::SetAnsicht(int Index)
{
    {
        // Blocked so that checking the button emits nothing; AnsichtWechseln then runs exactly
        // once.
        const QSignalBlocker b0(optAnsicht[0]);
        const QSignalBlocker b1(optAnsicht[1]);
        optAnsicht[Index == 0 ? 0 : 1]->setChecked(true);
    }
    AnsichtWechseln();
}

void frmAusfallzeiten::SetModus(int Index)
{
    {
        // Same as in SetAnsicht: the mode is checked silently and ModusWechseln runs once.
        const QSignalBlocker b0(optAusfall[0]);
        const QSignalBlocker b1(optAusfall[1]);
        optAusfall[Index == 0 ? 0 : 1]->setChecked(true);
    }
    ModusWechseln();
}

void frmAusfallzeiten::AnsichtWechseln()
{
    const bool monat = optAnsicht[1]->isChecked();
    QWidget *zeigen = pctAnsicht[monat ? 1 : 0];
    QWidget *verbergen = pctAnsicht[monat ? 0 : 1];
    // True only when the areas really swap; on the first call from Laden the month area is still
    // hidden, so this is true.
    const bool geaendert = zeigen->isHidden() || !verbergen->isHidden();
    zeigen->show();
    verbergen->hide();
    // With the guard on (Init), only the areas swap and neither grid is built.
    if (!Guard(lblAnsicht)) {
        if (monat)
            MonatsansichtAufbauen();
        else
            JahresansichtAufbauen();
    }
    // A swap resets the list to the new entry, so an absence of the other view does not stay in
    // the panel.
    if (geaendert)
        AusfallListeNeu();
    // The entitlement frame shows only in the year view, and only for users allowed to see it.
    frmUrlaubsanspruch->setVisible(m_urlaubsanspruchSichtbar && !monat);
    // After loading, this emits currentIndexChanged, which can build the year view through
    // JahresauswahlGeaendert.
    if (cbAuswahlMitarbeiter->count() > 0 && cbAuswahlMitarbeiter->currentIndex() < 0)
        cbAuswahlMitarbeiter->setCurrentIndex(0);
    UntereZeile();
}

void frmAusfallzeiten::ModusWechseln()
{
    // The reason chosen before is noted, because the list is refilled below.
    const int grundID = ItemID(cbGrund, cbGrund->currentIndex());
    const bool stunden = optAusfall[0]->isChecked();
    pctArt[1]->setVisible(stunden);
    pctArt[0]->setVisible(!stunden);
    cbUrlaubsTage->hide();
    txtUrlaubsTage->hide();
    if (ObjAusfallgruende) {
        const QSignalBlocker b(cbGrund);
        // The refill is blocked so that GrundClick runs only once, after the choice has been
        // settled.
        ListFill::GetAusfallgruendeListe(*ObjAusfallgruende, cbGrund, true, false, false);
    }
    // No reason chosen, then the noted one when it is still there.
    {
        const QSignalBlocker b(cbGrund);
        cbGrund->setCurrentIndex(-1);
    }
    // With no reason chosen, GrundClick hides the vacation inputs.
    GrundClick();
    // The noted reason comes back if it is still listed: GrundWaehlenNachID finds no index for a
    // vanished one, and since -1 is already current, it does nothing.
    if (grundID != 0)
        GrundWaehlenNachID(grundID);
}

void frmAusfallzeiten::GrundWaehlenNachID(int GrundID)
{
    // ID 0, or one not in the list, means no reason (-1); a choice equal to the current one
    // returns early without calling GrundClick.
    const int i = GrundID == 0 ? -1 : cbGrund->findData(GrundID);
    if (i == cbGrund->currentIndex())
        return;
    {
        const QSignalBlocker b(cbGrund);
        cbGrund->setCurrentIndex(i);
    }
    GrundClick();
}

void frmAusfallzeiten::GrundClick()
{
    const int i = cbGrund->currentIndex();
    bool urlaub = false;
    // A reason counts as vacation when GetAusfallgrund loads it and its Urlaub() value is above 0;
    // nothing chosen, or no reason object, counts as no vacation.
    if (i >= 0 && ObjAusfallgruende && ObjAusfallgruende->GetAusfallgrund(ItemID(cbGrund, i), false))
        urlaub = ObjAusfallgruende->Urlaub() > 0;
    lblUrlaubstage->setVisible(urlaub);
    const bool stunden = optAusfall[0]->isChecked();
    // Hours mode offers the half/whole day choice; days mode shows the read-only count instead.
    cbUrlaubsTage->setVisible(urlaub && stunden);
    txtUrlaubsTage->setVisible(urlaub && !stunden);
    CalcUrlaubstage();
}

void frmAusfallzeiten::CalcUrlaubstage()
{
    // With neither vacation input visible (no vacation reason), nothing is computed and the old
    // values stay.
    if (cbUrlaubsTage->isHidden() && txtUrlaubsTage->isHidden())
        return;
    txtUrlaubsTage->clear();
    // The inputs fall back to empty text and a whole day before the service's result is put in.
    cbUrlaubsTage->setCurrentIndex(1);
    if (optAusfall[0]->isChecked()) {
        cbUrlaubsTage->setCurrentIndex(AusfallService::UrlaubstageStundenIndex(txtZeitVon->text(), txtZeitBis->text()));
    } else {
        // The service gets the range as typed and a holiday lookup that returns a day's holiday
        // name, or an empty string when there is no holiday or no holiday object.
        txtUrlaubsTage->setText(AusfallService::UrlaubstageTage(txtvon->Text(), txtbis->Text(), [](const QDate &d) {
            return ObjFeiertage ? ObjFeiertage->IsFeiertag(d) : QString();
        }));
    }
}

void frmAusfallzeiten::ListeFuellen(const QList<ListenEintrag> &eintraege)
{
    // Filling is blocked and ends with no entry chosen, so AusfallClick never runs here; callers
    // choose an entry afterwards.
    const QSignalBlocker b(cbAusfall);
    cbAusfall->clear();
    for (const ListenEintrag &e : eintraege) {
        cbAusfall->addItem(e.Text, e.LfdNr);
        // Each entry keeps its LfdNr as its data and the employee it was shown for under
        // kMitarbeiterRolle, which StandWieGezeigt checks later.
        cbAusfall->setItemData(cbAusfall->count() - 1, e.MitarbeiterID, kMitarbeiterRolle);
    }
    cbAusfall->setCurrentIndex(-1);
}

void frmAusfallzeiten::AusfallListeNeu()
{
    // The only entry is the new-entry item with LfdNr 0; choosing it through AusfallWaehlen clears
    // the panel unless the cbAusfall guard is on.
    ListeFuellen({{AusfallEintrag::NeuerEintrag, 0, 0}});
    AusfallWaehlen(0);
}

void frmAusfallzeiten::StandSetzen(int LfdNr, const Datenstand &Stand)
{
    m_standLfdNr = LfdNr;
    // LfdNr 0 always clears the stand, so a new absence never carries a stand on to the save.
    m_stand = LfdNr == 0 ? Datenstand() : Stand;
}

void frmAusfallzeiten::AusfallWaehlen(int Index)
{
    {
        // Blocked so that the change itself emits nothing; AusfallClick is called once below and
        // still respects the cbAusfall guard.
        const QSignalBlocker b(cbAusfall);
        cbAusfall->setCurrentIndex(Index);
    }
    AusfallClick();
}

void frmAusfallzeiten::AusfallClick()
{
    const int i = cbAusfall->currentIndex();
    // No choice, or the guard on, leaves the panel as it is.
    if (i < 0 || Guard(cbAusfall))
        return;
    txtASId->setText(QStringLiteral("0"));
    const int id = ItemID(cbAusfall, i);
    // The new-entry item: the panel is emptied and no stand is kept.
    if (id == 0) {
        StandSetzen(0, {});
        GrundWaehlenNachID(0);
        // Only the new entry in the list means days mode with an empty date; otherwise it is hours
        // mode.
        if (cbAusfall->count() < 2) {
            SetModus(1);
            txtDatum->setText(QString());
        } else {
            SetModus(0);
            txtDatum->setText(QString());
            const QString zweiter = cbAusfall->itemText(1);
            // The date comes from the second entry when its text has the form "Ausfall am <Datum>
            // ...": mid(8) skips "Ausfall" and the character after it, mid(11) also skips "am ",
            // and the date ends at the next space or at the end of the text.
            if (zweiter.startsWith(QStringLiteral("Ausfall")) && zweiter.mid(8).startsWith(QStringLiteral("am "))) {
                const QString rest = zweiter.mid(11);
                const qsizetype p = rest.indexOf(QLatin1Char(' '));
                txtDatum->setText(p < 0 ? rest : rest.left(p));
            }
        }
        txtvon->setText(QString());
        txtbis->setText(QString());
        txtZeitVon->clear();
        txtZeitBis->clear();
        txtUrlaubsTage->clear();
        return;
    }
    // The panel now shows this absence: its stand is taken, and an entry that shows
    // it older than stored (the view was built before another workstation changed
    // it) gives way to the view and list as stored.
    if (ObjData && ObjDBUpdates && ObjMitarbeiter && ObjFeiertage && ObjAusfallgruende) {
        Datenstand stand;
        const Datenstand::Befund befund = AusfallService().StandWieGezeigt(
            id, cbAusfall->itemText(i), cbAusfall->itemData(i, kMitarbeiterRolle).toInt(), stand);
        StandSetzen(id, stand);
        // m_nachladen limits nesting: AusfallNeuLaden raises it and ends by choosing an entry,
        // which comes back here, so an absence still seen as changed is reloaded at most three
        // levels deep before the panel shows it as it is.
        if (befund == Datenstand::Befund::Geaendert && m_nachladen < 3) {
            AusfallNeuLaden(id);
            return;
        }
    } else {
        StandSetzen(id, {});
    }
    // The panel is filled from the entry's display text; a text that does not read as an absence
    // leaves the panel as the code above left it.
    const AusfallEintrag::Gelesen g = AusfallEintrag::Lesen(cbAusfall->itemText(i));
    if (!g.istAusfall)
        return;
    if (g.tage) {
        SetModus(1);
        txtvon->setText(g.Von);
        txtbis->setText(g.Bis);
    } else {
        SetModus(0);
        txtDatum->setText(g.Datum);
        txtZeitVon->setText(g.ZeitVon);
        txtZeitBis->setText(g.ZeitBis);
    }
    if (g.hatGrund) {
        // The reason is matched by its display text; if none matches, the current reason is kept.
        for (int k = 0; k < cbGrund->count(); ++k) {
            if (cbGrund->itemText(k) == g.Grund) {
                if (k != cbGrund->currentIndex()) {
                    {
                        const QSignalBlocker b(cbGrund);
                        cbGrund->setCurrentIndex(k);
                    }
                    GrundClick();
                }
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- save and delete

void frmAusfallzeiten::cmdSave_Click()
{
    // The year view saves only for the employee and year it shows: a choice above the
    // grid that is not built yet gets the build's own message.
    if (optAnsicht[0]->isChecked() && !JahresansichtAktuell()) {
        // Saving stops after the rebuild, which either shows a message (no employee or no valid
        // year) or builds the grid the selection asks for; the user then saves again.
        JahresansichtAufbauen();
        return;
    }
    AusfallEingabe e;
    // The input is taken entirely from the panel widgets.
    e.Art = optAusfall[0]->isChecked() ? AusfallEingabe::Stunden : AusfallEingabe::Tage;
    e.MitarbeiterGewaehlt = cbMitarbeiter->currentIndex() >= 0;
    e.MitarbeiterID = ItemID(cbMitarbeiter, cbMitarbeiter->currentIndex());
    e.GrundID = ItemID(cbGrund, cbGrund->currentIndex());
    e.Grund = cbGrund->currentText();
    e.Datum = txtDatum->Text();
    e.ZeitVon = txtZeitVon->text();
    e.ZeitBis = txtZeitBis->text();
    e.Von = txtvon->Text();
    e.Bis = txtbis->Text();
    e.UrlaubsTageIndex = cbUrlaubsTage->currentIndex();
    e.LfdNr = ItemID(cbAusfall, cbAusfall->currentIndex());
    if (e.LfdNr != 0) {
        e.Anzeige = cbAusfall->currentText();
        // The stand goes along only when it belongs to the chosen entry; otherwise the Datenstand
        // stays empty.
        if (m_standLfdNr == e.LfdNr)
            e.Stand = m_stand;
    }
    e.GrundAusListe = cbGrund->currentIndex() >= 0;
    // -1 marks "no employee chosen" for AuswahlMitarbeiterZurueck, which then leaves the list
    // alone.
    const int auswahlMA =
        cbAuswahlMitarbeiter->currentIndex() >= 0 ? ItemID(cbAuswahlMitarbeiter, cbAuswahlMitarbeiter->currentIndex()) : -1;

    // Without the service objects, nothing is saved and no message is shown.
    if (!ObjData || !ObjDBUpdates || !ObjMitarbeiter || !ObjFeiertage || !ObjAusfallgruende)
        return;
    AusfallService service;
    const QDateTime jetzt = AusfallFenster::Jetzt();
    // A message of the save (the absence deleted meanwhile) comes once the window
    // shows the stored state.
    modAllgemein::MeldungenHalten();
    const AusfallErgebnis r = service.Speichern(e, jetzt.date(), jetzt, modAllgemein::AktuellerBenutzerID);
    if (r.status == AusfallErgebnis::NichtGefunden || r.status == AusfallErgebnis::Veraltet) {
        // Gone or changed elsewhere: the window shows the absence as stored now, or
        // stops showing it.
        ObjData->Connect();
        // The connection is held just for the reload, which rebuilds the view and the list and
        // shows the absence as it is stored now.
        AusfallNeuLaden(e.LfdNr);
        ObjData->Disconnect();
        // The view rebuild can move the year view's employee choice; the one noted before is put
        // back without a rebuild.
        AuswahlMitarbeiterZurueck(cbAuswahlMitarbeiter, auswahlMA);
    }
    modAllgemein::MeldungenFreigeben();
    // A rejected input keeps the panel as typed and shows the service's message with its symbol.
    if (r.status == AusfallErgebnis::Abgewiesen) {
        modMeldungen::MsgBox(r.symbol == AusfallErgebnis::Warnung ? QMessageBox::Warning : QMessageBox::Information,
                             r.Meldung, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    if (r.status == AusfallErgebnis::NichtGefunden || r.status == AusfallErgebnis::Veraltet) {
        // Gone: its message has been shown already.
        if (r.status == AusfallErgebnis::Veraltet)
            FormUtil::AblehnungMelden(this, r.Meldung, cbAusfall);
        else
            FormUtil::FokusNachAblehnung(cbAusfall);
        return;
    }
    if (r.status == AusfallErgebnis::GrundWeg) {
        // The reasons as stored now; the one gone is no longer chosen.
        ObjAusfallgruende->Neuladen();
        ModusWechseln();
        FormUtil::AblehnungMelden(this, r.Meldung, cbGrund);
        return;
    }
    // Any other failing status ends here without a message.
    if (!r.ok())
        return;

    ObjData->Connect();
    // The view is rebuilt first and the list updated after it; since the areas do not swap, the
    // rebuild leaves the list alone.
    AnsichtWechseln();
    AusfallListeAktualisieren(r, e.LfdNr == 0);
    ObjData->Disconnect();
    AuswahlMitarbeiterZurueck(cbAuswahlMitarbeiter, auswahlMA);
}

void frmAusfallzeiten::AusfallListeAktualisieren(const AusfallErgebnis &a, bool neu)
{
    // The guard is set on top of the blocker, so no path through AusfallClick can reload the panel
    // while the entry is replaced.
    SetGuard(cbAusfall, true);
    const QString text = AusfallEintrag::Text(a);
    {
        const QSignalBlocker b(cbAusfall);
        // An hours absence updates its own entry, or is appended and chosen when new; a days
        // absence replaces the whole list, the new-entry item included, with this one entry.
        if (a.StundenAusfall) {
            const int i = cbAusfall->currentIndex();
            if (!neu && i >= 0) {
                cbAusfall->setItemText(i, text);
            } else {
                cbAusfall->addItem(text, a.LfdNr);
                cbAusfall->setCurrentIndex(cbAusfall->count() - 1);
            }
        } else {
            cbAusfall->clear();
            cbAusfall->addItem(text, a.LfdNr);
            cbAusfall->setCurrentIndex(0);
        }
        // The employee role follows the result, so a later StandWieGezeigt compares against the
        // employee just stored.
        cbAusfall->setItemData(cbAusfall->currentIndex(), a.MitarbeiterID, kMitarbeiterRolle);
    }
    SetGuard(cbAusfall, false);
    // The panel shows the absence as just stored.
    StandSetzen(a.LfdNr, a.Stand);
}

void frmAusfallzeiten::cmdDelete_Click()
{
    // As with saving, a year selection that does not match the grid builds the grid and stops.
    if (optAnsicht[0]->isChecked() && !JahresansichtAktuell()) {
        JahresansichtAufbauen();
        return;
    }
    const int key = ItemID(cbAusfall, cbAusfall->currentIndex());
    // The new entry (key 0) has nothing to delete.
    if (key == 0 || !ObjData || !ObjDBUpdates || !ObjMitarbeiter || !ObjFeiertage || !ObjAusfallgruende)
        return;
    AusfallService service;
    const QDateTime jetzt = AusfallFenster::Jetzt();
    // The connection is held across the delete and the rebuild that follows.
    ObjData->Connect();
    // The stand goes along only if it belongs to the chosen entry; the displayed text is passed
    // too.
    const AusfallErgebnis r = service.Loeschen(key, m_standLfdNr == key ? m_stand : Datenstand(),
                                               cbAusfall->currentText(), jetzt.date(), jetzt,
                                               modAllgemein::AktuellerBenutzerID);
    if (r.ok()) {
        // After a days absence, the list goes back to the new entry alone; an hours absence loses
        // its entry, and the first remaining one is loaded.
        if (!r.StundenAusfall) {
            AusfallListeNeu();
        } else {
            {
                const QSignalBlocker b(cbAusfall);
                cbAusfall->removeItem(cbAusfall->currentIndex());
                cbAusfall->setCurrentIndex(-1);
            }
            if (cbAusfall->count() > 0)
                AusfallWaehlen(0);
        }
    }
    // A gone or changed absence reloads the view and list as stored; any other outcome only
    // rebuilds the view.
    if (r.status == AusfallErgebnis::NichtGefunden || r.status == AusfallErgebnis::Veraltet)
        AusfallNeuLaden(key);
    else
        AnsichtWechseln();
    ObjData->Disconnect();
    if (r.status == AusfallErgebnis::Veraltet)
        FormUtil::AblehnungMelden(this, r.Meldung, cbAusfall);
}

void frmAusfallzeiten::AusfallNeuLaden(int Zeigen)
{
    // The scope guard lowers the counter on every return, including the early one below.
    ++m_nachladen;
    const auto ende = qScopeGuard([this] { --m_nachladen; });
    // The visible view as stored (the view stays, so the list is left to this step).
    AnsichtWechseln();
    // The list keeps the absences that are still stored, with their stored texts;
    // the year view only those of the employee it shows.
    QList<int> keys;
    // Collects every listed LfdNr except the new entry's 0.
    for (int i = 0; i < cbAusfall->count(); ++i)
        if (const int key = ItemID(cbAusfall, i); key != 0)
            keys << key;
    QList<AusfallErgebnis> gespeichert;
    // If the stored absences cannot be read, the list is reset to the new entry alone.
    if (!AusfallService().Lesen(keys, gespeichert)) {
        AusfallListeNeu();
        return;
    }
    const bool jahresansicht = optAnsicht[0]->isChecked();
    QList<ListenEintrag> eintraege;
    // The new-entry item is kept only if it led the list before.
    if (cbAusfall->count() > 0 && ItemID(cbAusfall, 0) == 0)
        eintraege.append({AusfallEintrag::NeuerEintrag, 0, 0});
    int zeigenMA = 0;
    for (const AusfallErgebnis &a : gespeichert) {
        // In the year view, absences that now belong to another employee drop out of the list.
        if (jahresansicht && a.MitarbeiterID != m_jahrMA)
            continue;
        eintraege.append({AusfallEintrag::Text(a), a.LfdNr, a.MitarbeiterID});
        if (a.LfdNr == Zeigen)
            zeigenMA = a.MitarbeiterID;
    }
    ListeFuellen(eintraege);
    // Zeigen 0 asks for no particular entry, and its lookup is skipped.
    const int i = Zeigen == 0 ? -1 : cbAusfall->findData(Zeigen);
    if (i >= 0) {
        // The month view's panel takes the employee the absence belongs to now.
        if (!jahresansicht) {
            // Only the month view's panel list holds several employees; in the year view it holds
            // just the one shown and stays as it is.
            const int m = cbMitarbeiter->findData(zeigenMA);
            if (m >= 0)
                cbMitarbeiter->setCurrentIndex(m);
        }
        AusfallWaehlen(i);
    } else if (cbAusfall->count() > 0) {
        // The panel leaves the gone absence: the first entry is chosen, as after a delete.
        AusfallWaehlen(0);
    } else {
        // Nothing left to show leaves only the new entry.
        AusfallListeNeu();
    }
}

// ---------------------------------------------------------------- views

void frmAusfallzeiten::MonatsansichtAufbauen()
{
    using namespace Ausfallansicht;
    // 1. The employee chosen in the panel and the team.
    const int gewaehlt = ItemID(cbMitarbeiter, cbMitarbeiter->currentIndex());
    const int team = ItemID(cbTeamListe, cbTeamListe->currentIndex());
    // 2. The year (no year, or one the date columns cannot hold: the current one) and the month.
    std::optional<int> jahr = JahrAusText(txtJahr->text());
    if (!jahr) {
        jahr = AusfallFenster::Heute().year();
        txtJahr->setText(QString::number(*jahr));
    }
    if (cbMonat->currentIndex() >= 0)
        m_monat = ItemID(cbMonat, cbMonat->currentIndex());
    // The month falls back to the current month if neither the box nor m_monat gives one from 1 to
    // 12.
    if (m_monat < 1 || m_monat > 12)
        m_monat = AusfallFenster::Heute().month();
    // The year text goes to AusfallMaus through MonatsGitter, to read the dates of clicked cells.
    m_jahrText = QString::number(*jahr);
    // Without these objects, only the fields above are corrected and the grid keeps its old
    // content.
    if (!ObjData || !ObjFeiertage || !ObjAusfallgruende)
        return;

    const MonatsModell m = Ausfallansichten().Monat(team, m_monat, *jahr);

    // 3.-6. The grid: three header rows, seven fixed columns, one column per day.
    FlexGrid *g = Flexgrid;
    g->setRedraw(false);
    g->clearCells();
    const int tage = int(m.Spalten.size());
    // At least one body row is kept, even for a team without employees.
    g->setRows(3 + qMax(1, int(m.Zeilen.size())));
    g->setCols(7 + tage);
    g->setFixedRows(3);
    g->setFixedCols(7);
    const std::array<int, 7> breiten = MonatsBreiten(m_urlaubsanspruchSichtbar);
    for (int c = 0; c < 7; ++c)
        g->setColWidth(c, breiten[c]);
    const Qt::Alignment mitte = Qt::AlignCenter;
    const auto kopf = MonatsKopfWerte(*jahr);
    // Header columns 2 to 6 take kopf[c][r] for each of the three header rows.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r)
            g->setCellData(r, 2 + c, {kopf[c][r], QColor(), QColor(), true, mitte});
    for (int i = 0; i < tage; ++i) {
        const MonatsSpalte &s = m.Spalten.at(i);
        const int c = 7 + i;
        g->setColWidth(c, TagesBreite);
        // The column's marking colour tints the first two header rows; the third row keeps the
        // default colour.
        const QColor farbe = ListFill::ToQColor(s.Markierung);
        g->setCellData(0, c, {s.Kopf0, farbe, QColor(), true, mitte});
        g->setCellData(1, c, {s.Kopf1, farbe, QColor(), true, mitte});
        g->setCellData(2, c, {s.Kopf2, QColor(), QColor(), true, mitte});
    }

    // 7.-10. One row per employee; the panel's employee list follows the grid.
    {
        const QSignalBlocker b(cbMitarbeiter);
        cbMitarbeiter->clear();
    }
    const QColor schwarz = ListFill::ToQColor(Schwarz);
    const QColor rot = ListFill::ToQColor(Rot);
    for (int z = 0; z < m.Zeilen.size(); ++z) {
        const MonatsZeile &e = m.Zeilen.at(z);
        const int r = 3 + z;
        // Column 0 holds the employee id as text; FlexgridMouseUp finds the panel's employee by
        // comparing against that text.
        g->setCellData(r, 0, {QString::number(e.MitarbeiterID)});
        g->setCellData(r, 1, {e.Name, QColor(), QColor(), true});
        for (int k = 0; k < 5; ++k)
            g->setCellData(r, 2 + k, {e.Werte[k], k == 4 ? (e.RestRot ? rot : schwarz) : QColor(), QColor(), false,
                                      mitte});
        for (int i = 0; i < tage; ++i) {
            const Tageszelle &t = e.Tage.at(i);
            // A free weekday keeps the grid's own white: no cell of its own.
            if (t.Ausfall)
                g->setCellData(r, 7 + i, {t.Text, schwarz, ListFill::ToQColor(t.Hintergrund), true, mitte});
            else if (t.Hintergrund != Weiss)
                g->setCellData(r, 7 + i, {QString(), QColor(), ListFill::ToQColor(t.Hintergrund)});
        }
        // The panel's list is built in the grid's row order, one entry per row.
        const QSignalBlocker b(cbMitarbeiter);
        cbMitarbeiter->addItem(e.Name, e.MitarbeiterID);
    }

    // 11. The employee chosen before, redraw on, the month at the left edge.
    {
        const QSignalBlocker b(cbMitarbeiter);
        // Choosing no employee (0) or one not in this team leaves the panel without a choice.
        cbMitarbeiter->setCurrentIndex(gewaehlt == 0 ? -1 : cbMitarbeiter->findData(gewaehlt));
    }
    g->setRedraw(true);
    // Redraw comes back on before scrolling, so the month column given by the model lands at the
    // left edge of the scrollable part.
    g->scrollColumnToLeft(m.ScrollSpalte);
}

void frmAusfallzeiten::JahresansichtAufbauen()
{
    using namespace Ausfallansicht;
    // 1. An employee and a year, or a message and nothing changes.
    if (cbAuswahlMitarbeiter->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte wählen Sie einen Mitarbeiter."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    const std::optional<int> jahr = JahrAusText(txtAuswahlJahr->text());
    if (!jahr) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte geben Sie ein gültiges Jahr ein."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    if (!ObjData || !ObjFeiertage || !ObjAusfallgruende)
        return;
    const int ma = ItemID(cbAuswahlMitarbeiter, cbAuswahlMitarbeiter->currentIndex());
    m_jahrText = QString::number(*jahr);
    // The model covers one employee and one year: the frame's texts and a cell for every month and
    // day.
    const JahresModell m = Ausfallansichten().Jahr(ma, *jahr);

    // 3. The vacation frame.
    const QColor blau = ListFill::ToQColor(Blau);
    for (int i = 0; i < 5; ++i) {
        lblUrlaubsanspruch[i]->setText(m.Titel[i]);
        lblUrlaubsanspruchValue[i]->setText(m.Werte[i]);
        QPalette p = lblUrlaubsanspruchValue[i]->palette();
        // All values are blue except the last one, which is red when RestRot is set.
        p.setColor(QPalette::WindowText, i == 4 && m.RestRot ? ListFill::ToQColor(Rot) : blau);
        lblUrlaubsanspruchValue[i]->setPalette(p);
    }

    // 4.-5. The grid: months by days.
    FlexGrid *g = FlexGridJahresAnsicht;
    g->setRedraw(false);
    g->clearCells();
    // Thirteen rows (header plus twelve months) by 32 columns (month name plus days 1 to 31);
    // model cells are indexed from 1 in both directions.
    g->setRows(13);
    g->setCols(32);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setColWidth(0, -1);
    const Qt::Alignment mitte = Qt::AlignCenter;
    g->setCellData(0, 0, {m.JahrText, QColor(), QColor(), false, mitte});
    for (int t = 1; t <= 31; ++t) {
        g->setColWidth(t, TagesBreite);
        // Day headers have two digits, so day 7 reads "07".
        g->setCellData(0, t, {QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0')), QColor(), QColor(), false, mitte});
    }
    const QColor rot = ListFill::ToQColor(Rot);
    const QColor schwarz = ListFill::ToQColor(Schwarz);
    const QColor hellgrau = ListFill::ToQColor(Hellgrau);
    for (int mo = 1; mo <= 12; ++mo) {
        g->setCellData(mo, 0, {MonatName(mo)});
        for (int t = 1; t <= 31; ++t) {
            const Jahreszelle &c = m.Zellen[mo][t];
            switch (c.art) {
            case Jahreszelle::KeinTag:
                // Days that a month lacks, such as the 31st of a 30-day month, take the colour of
                // the grid's empty area.
                g->setCellData(mo, t, {QString(), QColor(), g->backColorBkg()});
                break;
            case Jahreszelle::Frei:
                // Free days show red text on light grey.
                g->setCellData(mo, t, {c.Text, rot, hellgrau, false, mitte});
                break;
            case Jahreszelle::Ausfall:
                g->setCellData(mo, t, {c.Text, schwarz, ListFill::ToQColor(c.Hintergrund), true, mitte});
                break;
            case Jahreszelle::Normal:
                // Normal days keep the grid's default cell.
                break;
            }
        }
    }

    // 6. The panel's employee is the one shown.
    {
        const QSignalBlocker b(cbMitarbeiter);
        cbMitarbeiter->clear();
        // The panel can only save for the employee shown, so its list holds just that one and is
        // disabled.
        cbMitarbeiter->addItem(cbAuswahlMitarbeiter->currentText(), ma);
        cbMitarbeiter->setCurrentIndex(0);
    }
    cbMitarbeiter->setEnabled(false);
    g->setRedraw(true);
    // Another employee's or year's absence must not stay in the panel: it would be
    // saved under the employee now shown.
    const bool anderes = ma != m_jahrMA || *jahr != m_jahrJahr;
    m_jahrMA = ma;
    m_jahrJahr = *jahr;
    if (anderes)
        AusfallListeNeu();
}

bool frmAusfallzeiten::JahresansichtAktuell() const
{
    // m_jahrJahr 0 means no year grid is built, for example after JahresansichtLeeren; then the
    // grid never counts as current.
    if (m_jahrJahr == 0 || cbAuswahlMitarbeiter->currentIndex() < 0)
        return false;
    return ItemID(cbAuswahlMitarbeiter, cbAuswahlMitarbeiter->currentIndex()) == m_jahrMA
        && Ausfallansicht::JahrAusText(txtAuswahlJahr->text()) == std::optional<int>(m_jahrJahr);
}

void frmAusfallzeiten::JahresauswahlGeaendert()
{
    // Works only in the year view, and only when the selection no longer matches what was built.
    if (!optAnsicht[0]->isChecked() || JahresansichtAktuell())
        return;
    // A year still being typed empties the grid instead of asking for a year.
    if (cbAuswahlMitarbeiter->currentIndex() >= 0 && Ausfallansicht::JahrAusText(txtAuswahlJahr->text()))
        JahresansichtAufbauen();
    // A year text that JahrAusText does not accept, or a build that stopped early, empties the
    // grid, so nothing of another selection can be clicked.
    if (!JahresansichtAktuell())
        JahresansichtLeeren();
}

void frmAusfallzeiten::JahresansichtLeeren()
{
    // A view already empty returns at once, so repeated edits do not reset the list again and
    // again.
    if (m_jahrJahr == 0 && m_jahrMA == 0)
        return;
    m_jahrMA = 0;
    m_jahrJahr = 0;
    FlexGrid *g = FlexGridJahresAnsicht;
    g->setRedraw(false);
    g->clearCells();
    g->setRows(1);
    g->setRedraw(true);
    // The entitlement values are cleared, while their titles stay.
    for (QLabel *l : lblUrlaubsanspruchValue)
        l->clear();
    {
        const QSignalBlocker b(cbMitarbeiter);
        cbMitarbeiter->clear();
    }
    // The panel leaves any absence of the old selection.
    AusfallListeNeu();
}

// ---------------------------------------------------------------- mouse

AusfallMaus::Gitter frmAusfallzeiten::MonatsGitter() const
{
    const FlexGrid *g = Flexgrid;
    // AusfallMaus reads the grid only through this text accessor, its size and the year text of
    // the last build.
    return {[g](int r, int c) { return g->textMatrix(r, c); }, g->rows(), g->cols(), m_jahrText};
}

AusfallMaus::Gitter frmAusfallzeiten::JahresGitter() const
{
    const FlexGrid *g = FlexGridJahresAnsicht;
    return {[g](int r, int c) { return g->textMatrix(r, c); }, g->rows(), g->cols(), m_jahrText};
}

namespace {
QString FeiertagName(const QDate &d)
{
    // Returns a day's holiday name, or an empty string when there is no holiday object.
    return ObjFeiertage ? ObjFeiertage->IsFeiertag(d) : QString();
}
} // namespace

QString frmAusfallzeiten::FlexgridToolTip(int Zeile, int Spalte) const
{
    return AusfallMaus::Monat::Tooltip(MonatsGitter(), Zeile, Spalte, FeiertagName);
}

QString frmAusfallzeiten::JahresAnsichtToolTip(int Zeile, int Spalte) const
{
    return AusfallMaus::Jahr::Tooltip(JahresGitter(), Zeile, Spalte, FeiertagName);
}

void frmAusfallzeiten::FlexgridMouseDown(int Zeile, int Spalte, Qt::MouseButton Taste)
{
    if (Taste != Qt::LeftButton)
        return;
    // A mark is kept only when Druecken returns one; otherwise the previous m_markierung stays for
    // the release.
    if (const auto m = AusfallMaus::Monat::Druecken(MonatsGitter(), Zeile, Spalte))
        m_markierung = *m;
}

void frmAusfallzeiten::JahresAnsichtMouseDown(int Zeile, int Spalte, Qt::MouseButton Taste)
{
    // While the year grid does not match the selection, the mouse does nothing on it.
    if (Taste != Qt::LeftButton || !JahresansichtAktuell())
        return;
    if (const auto m = AusfallMaus::Jahr::Druecken(JahresGitter(), Zeile, Spalte))
        m_markierung = *m;
}

void frmAusfallzeiten::FlexgridMouseUp(int Zeile, int Spalte, Qt::MouseButton Taste)
{
    if (Taste != Qt::LeftButton)
        return;
    // The release is judged against the mark kept at the press.
    const AusfallMaus::Freigabe f = AusfallMaus::Monat::Loslassen(MonatsGitter(), Zeile, Spalte, m_markierung);
    if (f.art == AusfallMaus::Freigabe::Nichts)
        return;
    // The released row's employee.
    for (int i = 0; i < cbMitarbeiter->count(); ++i) {
        // Freigabe gives the employee id as text, so the panel's ids are turned into text to
        // compare.
        if (QString::number(cbMitarbeiter->itemData(i).toInt()) == f.MitarbeiterID) {
            cbMitarbeiter->setCurrentIndex(i);
            break;
        }
    }
    // A new span fills the panel and clears the vacation count; any other release opens the
    // absences found.
    if (f.art == AusfallMaus::Freigabe::Neu)
        NeuerAusfallAusMarkierung(f, true);
    else
        AusfaelleOeffnen(f);
}

void frmAusfallzeiten::JahresAnsichtMouseUp(int Zeile, int Spalte, Qt::MouseButton Taste)
{
    if (Taste != Qt::LeftButton || !JahresansichtAktuell())
        return;
    const AusfallMaus::Freigabe f = AusfallMaus::Jahr::Loslassen(JahresGitter(), Zeile, Spalte, m_markierung);
    // In the year view, a release that finds nothing is ignored, and the vacation count is kept.
    if (f.art == AusfallMaus::Freigabe::Neu)
        NeuerAusfallAusMarkierung(f, false);
    else if (f.art == AusfallMaus::Freigabe::Oeffnen)
        AusfaelleOeffnen(f);
}

void frmAusfallzeiten::NeuerAusfallAusMarkierung(const AusfallMaus::Freigabe &f, bool UrlaubstageLeeren)
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    txtASId->setText(QStringLiteral("0"));
    // The new entry, chosen under the list guard: nothing is loaded.
    SetGuard(cbAusfall, true);
    AusfallListeNeu();
    SetGuard(cbAusfall, false);
    GrundWaehlenNachID(0);
    txtZeitVon->clear();
    txtZeitBis->clear();
    if (UrlaubstageLeeren)
        txtUrlaubsTage->clear();
    // A single day sets hours mode and puts the date in; the range fields get the same date, so
    // switching to days mode keeps it.
    if (f.EinTag) {
        SetModus(0);
        if (f.Datum)
            txtDatum->setText(f.Datum->toString(format));
        txtvon->setText(txtDatum->Text());
        txtbis->setText(txtDatum->Text());
    } else {
        // A span sets days mode with its first and last day; the single date gets the first day.
        SetModus(1);
        if (f.Von && f.Bis) {
            txtvon->setText(f.Von->toString(format));
            txtbis->setText(f.Bis->toString(format));
        }
        txtDatum->setText(txtvon->Text());
    }
}

void frmAusfallzeiten::AusfaelleOeffnen(const AusfallMaus::Freigabe &f)
{
    QList<ListenEintrag> eintraege;
    // The list is replaced by the absences the release found, each with its LfdNr and employee.
    for (const AusfallMaus::Eintrag &e : f.Eintraege)
        eintraege.append({e.Text, e.LfdNr, e.MitarbeiterID});
    ListeFuellen(eintraege);
    txtASId->setText(f.AsID);
    // Choosing the last entry loads that absence into the panel.
    AusfallWaehlen(cbAusfall->count() - 1);
}

void frmAusfallzeiten::SerienOeffnen()
{
    AusfallFenster::Oeffnen(QStringLiteral("frmAusfallserien"));
}

// ---------------------------------------------------------------- layout

void frmAusfallzeiten::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Centring happens on the first show only, so later shows keep the position the user gave the
    // window.
    if (m_zentriert)
        return;
    m_zentriert = true;
    // Centred in the main frame's client area by the designed size.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (sub && sub->mdiArea()) {
        const QSize innen = sub->mdiArea()->viewport()->size();
        // The offsets come from the designed size, not the current one, and are clamped at 0 when
        // the area is smaller.
        sub->move(qMax(0, (innen.width() - tw(15015)) / 2), qMax(0, (innen.height() - tw(6015)) / 2));
    }
}

void frmAusfallzeiten::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Leaving the minimized state lays out again, since Anordnen skips that state.
    if (e->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        Anordnen();
}

void frmAusfallzeiten::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Anordnen();
}

void frmAusfallzeiten::Anordnen()
{
    // While minimized, the sizes are not usable, so nothing is moved.
    if (isMinimized() || (parentWidget() && parentWidget()->isMinimized()))
        return;
    const int w = width();
    const int h = height();
    const int eingabeH = frmEingabe->height();
    for (QWidget *p : pctAnsicht) {
        // Each view area reaches from its own top down to the entry panel; a window too low for
        // that keeps the old height.
        const int ph = h - eingabeH - p->y();
        if (ph > 0)
            p->resize(w, ph);
    }
    const int unten = h - eingabeH;
    frmEingabe->move(frmEingabe->x(), unten);
    frmUrlaubsanspruch->move(frmUrlaubsanspruch->x(), unten);
    // Until UntereZeile places it, the hint reaches from its current left to the close button,
    // keeping a 120-twip gap.
    frmHinweis->setGeometry(frmHinweis->x(), unten, qMax(0, w - frmHinweis->x() - (cmdClose->width() + tw(120))),
                            eingabeH);
    HinweisEinpassen(frmHinweis, lblHinweis, tw(120));
    cmdClose->move(w - cmdClose->width() - tw(80), h - cmdClose->height() - tw(80));
    // The grids fill their areas.
    {
        QWidget *p = pctAnsicht[1];
        // The month grid is 240 twips narrower than its area and reaches its bottom; the year grid
        // also leaves 240 twips below it.
        const int gw = p->width() - tw(240);
        const int gh = p->height() - Flexgrid->y();
        if (gw > 0 && gh > 0)
            Flexgrid->resize(gw, gh);
    }
    {
        QWidget *p = pctAnsicht[0];
        const int gw = p->width() - tw(240);
        const int gh = p->height() - FlexGridJahresAnsicht->y() - tw(240);
        if (gw > 0 && gh > 0)
            FlexGridJahresAnsicht->setGeometry(0, FlexGridJahresAnsicht->y(), gw, gh);
    }
    // The bottom row is placed last, as it depends on the panel position and the view just chosen.
    UntereZeile();
}

void frmAusfallzeiten::UntereZeile()
{
    const int w = width();
    // In the year view with the entitlement shown, the frame sits 90 twips after the entry panel,
    // and the hint follows it, taking the width to 80 twips from the edge and the height up to 60
    // twips above the close button.
    if (optAnsicht[0]->isChecked() && m_urlaubsanspruchSichtbar) {
        frmUrlaubsanspruch->move(frmEingabe->x() + frmEingabe->width() + tw(90), frmEingabe->y());
        // Beside the entitlement frame the hint takes the width up to the window's
        // edge and ends above the close button, so its lines hold whole words.
        const int links = frmUrlaubsanspruch->x() + frmUrlaubsanspruch->width() + tw(90);
        frmHinweis->setGeometry(links, frmEingabe->y(), qMax(0, w - links - tw(80)),
                                qMax(0, cmdClose->y() - tw(60) - frmEingabe->y()));
        HinweisEinpassen(frmHinweis, lblHinweis, tw(60));
    } else {
        // Otherwise the hint follows the entry panel at the panel's height, leaving room for the
        // close button on the right.
        const int links = frmEingabe->x() + frmEingabe->width() + tw(90);
        frmHinweis->setGeometry(links, frmEingabe->y(), qMax(0, w - links - (cmdClose->width() + tw(120))),
                                frmEingabe->height());
        HinweisEinpassen(frmHinweis, lblHinweis, tw(120));
    }
}
