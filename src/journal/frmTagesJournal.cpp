/*
 * Shows one employee's day: the shift header and the stamped times in a FlexGrid, plus, for users
 * with right 3 or 4, an input frame to add, change or cancel a booking. doRefresh reads the header
 * and rows through Tagesjournal into m_kopf and m_zeilen. A grid click loads a row through
 * EintragAusRaster into the frame and records m_eingabeKey, m_geladen and m_eigene. cmdSave_Click
 * packs the frame and these fields into an Eingabe for Speichern, and the Ergebnis decides whether
 * the grid reloads, the entry clears or it keeps what was typed; cmdStorno_Click runs Storno with
 * a reason from frmStornoBegruendung. While m_comboTag is 1, cbMitarbeiter_Click does nothing.
 */
#include "frmTagesJournal.h"

#include "DatePicker.h"
#include "DomainObjects.h"
#include "FlexGrid.h"
#include "FormUtil.h"
#include "GridSizing.h"
#include "JournalFenster.h"
#include "KeyFilter.h"
#include "ListFill.h"
#include "Objects.h"
#include "clsDMS.h"
#include "clsData.h"
#include "clsMitarbeiter.h"
#include "clsSettings.h"
#include "frmStornoBegruendung.h"
#include "modAllgemein.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Tagesjournal;

namespace {
using JournalFenster::Beschriftung;
using JournalFenster::px;

// Creates a value label with blue text, placed in px units; its text is set later through
// setzeText.
QLabel *wertLabel(QWidget *parent, const char *name, int x, int y)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->move(px(x), px(y));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(p);
    return l;
}

// adjustSize lets the label grow to its text, because the value labels are only moved into place
// and never given a size.
void setzeText(QLabel *l, const QString &t)
{
    l->setText(t);
    l->adjustSize();
}

QPushButton *knopf(QWidget *parent, const QString &text, int x, int y, int w, int h)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(px(x), px(y), px(w), px(h));
    return b;
}

// Forwards a command list to ObjDMS->CommandProc. Without ObjDMS it returns an empty QVariant, so
// callers such as closeEvent need no check of their own.
QVariant dms(QVariantList args)
{
    return ObjDMS ? ObjDMS->CommandProc(args) : QVariant();
}
} // namespace

frmTagesJournal::frmTagesJournal(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Tagesjournal"));
    setAttribute(Qt::WA_DeleteOnClose);

    cbMitarbeiter = JournalFenster::Mitarbeiterliste(this, 60, 120, 2130, 315);
    txtDatumAuswahl = JournalFenster::Datumsfeld(this, QStringLiteral("txtDatumAuswahl"), QStringLiteral("Datum"), 2340,
                                                 120, 1275, 315);
    cmdFarblegende = knopf(this, QStringLiteral("Farblegende"), 7200, 360, 1455, 315);

    // Header box with the shift of the day.
    auto *kopf = new QFrame(this);
    kopf->setFrameShape(QFrame::Box);
    kopf->setGeometry(px(60), px(780), px(8595), px(975));
    Beschriftung(kopf, QStringLiteral("Schicht:"), 60, 60);
    Beschriftung(kopf, QStringLiteral("Von:"), 60, 360);
    Beschriftung(kopf, QStringLiteral("Bis:"), 1500, 360);
    Beschriftung(kopf, QStringLiteral("Pause(n):"), 60, 660);
    Beschriftung(kopf, QStringLiteral("Ausfallzeiten:"), 2760, 60);
    lblSchicht = wertLabel(kopf, "lblSchicht", 720, 60);
    lblVon = wertLabel(kopf, "lblVon", 480, 360);
    lblBis = wertLabel(kopf, "lblBis", 1860, 360);
    lblPausen = wertLabel(kopf, "lblPausen", 900, 660);
    lblAusfallzeiten = wertLabel(kopf, "lblAusfallzeiten", 3780, 60);
    // Unlike the other value labels, the down times get a fixed box, aligned top-left, so that
    // several lines fit.
    lblAusfallzeiten->setGeometry(px(3780), px(60), px(4665), px(855));
    lblAusfallzeiten->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Beschriftung(this, QStringLiteral("Gestempelte Zeiten des Mitarbeiters"), 60, 1860);
    FlexGrid1 = new FlexGrid(this);
    FlexGrid1->setObjectName(QStringLiteral("FlexGrid"));
    // The grid ends px(120) above the input frame, whose top is at 6600.
    FlexGrid1->setGeometry(px(60), px(2100), px(8595), px(6600 - 2100 - 120));

    // Input frame.
    fraEingabe = new QGroupBox(QStringLiteral("neuen Eintrag hinzufügen"), this);
    fraEingabe->setObjectName(QStringLiteral("fraEingabe"));
    fraEingabe->setGeometry(px(60), px(6600), px(8595), px(1635));
    Beschriftung(fraEingabe, QStringLiteral("Zeit von"), 180, 300);
    txtZeitVon = new QLineEdit(fraEingabe);
    txtZeitVon->setObjectName(QStringLiteral("txtZeitVon"));
    txtZeitVon->setGeometry(px(180), px(540), px(795), px(315));
    Beschriftung(fraEingabe, QStringLiteral("Zeit bis"), 1080, 300);
    txtZeitBis = new QLineEdit(fraEingabe);
    txtZeitBis->setObjectName(QStringLiteral("txtZeitBis"));
    txtZeitBis->setGeometry(px(1080), px(540), px(795), px(315));
    Beschriftung(fraEingabe, QStringLiteral("Grund der Korrektur"), 1980, 300);
    txtBemerkung = new QComboBox(fraEingabe);
    txtBemerkung->setObjectName(QStringLiteral("txtBemerkung"));
    txtBemerkung->setEditable(true);
    txtBemerkung->setInsertPolicy(QComboBox::NoInsert);
    txtBemerkung->setGeometry(px(1980), px(540), px(3030), px(315));
    Beschriftung(fraEingabe, QStringLiteral("ggf. Aktion"), 5100, 300);
    cbTaetigkeit = new QComboBox(fraEingabe);
    cbTaetigkeit->setObjectName(QStringLiteral("cbTaetigkeit"));
    cbTaetigkeit->setGeometry(px(5100), px(540), px(2850), px(315));
    pctDMSSystem = new QWidget(fraEingabe);
    pctDMSSystem->setGeometry(px(180), px(960), px(7215), px(615));
    // pctZusatz sits at the top left of pctDMSSystem; cbTaetigkeit_Click decides for each action
    // which of its two fields show.
    pctZusatz = new QWidget(pctDMSSystem);
    pctZusatz->setGeometry(0, 0, px(3075), px(615));
    lblZusatz1 = Beschriftung(pctZusatz, QStringLiteral("&Auftragsnummer:"), 0, 0);
    txtZusatz1 = new QLineEdit(pctZusatz);
    txtZusatz1->setObjectName(QStringLiteral("txtZusatz1"));
    txtZusatz1->setGeometry(0, px(240), px(1455), px(315));
    lblZusatz2 = Beschriftung(pctZusatz, QStringLiteral("&Auftragsnummer:"), 1560, 0);
    txtZusatz2 = new QLineEdit(pctZusatz);
    txtZusatz2->setObjectName(QStringLiteral("txtZusatz2"));
    txtZusatz2->setGeometry(px(1560), px(240), px(1455), px(315));
    cmdSave = knopf(fraEingabe, QStringLiteral("&Speichern"), 7560, 960, 915, 315);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Both additional fields start hidden; setzeZusatzSichtbar hides each label together with its
    // box.
    setzeZusatzSichtbar(false, false);

    // Button bar.
    pctButtonleiste = new QWidget(this);
    pctButtonleiste->setGeometry(px(60), px(8340), px(8595), px(375));
    cmdNeu = knopf(pctButtonleiste, QStringLiteral("&neuer Eintrag"), 0, 0, 1275, 375);
    cmdStorno = knopf(pctButtonleiste, QStringLiteral("Eintrag &stornieren"), 1320, 0, 1455, 375);
    cmdDiensplan = knopf(pctButtonleiste, QStringLiteral("&Dienstplan öffnen"), 2820, 0, 1515, 375);
    cmdAusfallzeiten = knopf(pctButtonleiste, QStringLiteral("&Ausfallzeiten öffnen"), 4380, 0, 1755, 375);
    cmdPrint = knopf(pctButtonleiste, QStringLiteral("Drucken"), 6240, 0, 1035, 375);
    cmdClose = knopf(pctButtonleiste, QStringLiteral("S&chließen"), 7440, 0, 1095, 375);

    // Colour legend (over the grid, hidden at start).
    pctFarblegende = new QFrame(this);
    pctFarblegende->setGeometry(px(4800), px(660), px(3855), px(1215));
    for (int i = 0; i < 4; ++i) {
        pctLegende[i] = new QLabel(pctFarblegende);
        // The labels are stacked 300 apart but are 315 high, so the boxes of neighbouring labels
        // overlap by 15 units.
        pctLegende[i]->setGeometry(0, px(300 * i), px(3855), px(315));
        pctLegende[i]->setAutoFillBackground(true);
        pctLegende[i]->setContentsMargins(px(60), 0, 0, 0);
        pctLegende[i]->setFrameShape(QFrame::Box);
    }
    pctFarblegende->hide();

    KeyFilter::Install(txtZeitVon, modCheckValues::CheckKeyZeit);
    KeyFilter::Install(txtZeitBis, modCheckValues::CheckKeyZeit);

    // Toggles the legend: it becomes visible exactly when it was hidden, and raise puts it above
    // the grid it overlaps.
    connect(cmdFarblegende, &QPushButton::clicked, this,
            [this] { pctFarblegende->setVisible(pctFarblegende->isHidden()); pctFarblegende->raise(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });
    connect(cmdNeu, &QPushButton::clicked, this, &frmTagesJournal::cmdNeu_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmTagesJournal::cmdSave_Click);
    connect(cmdStorno, &QPushButton::clicked, this, &frmTagesJournal::cmdStorno_Click);
    connect(cmdDiensplan, &QPushButton::clicked, this, [this] {
        // When the field holds no valid date, today from Buchungen is used instead.
        const QDate d = GewaehlterTag().isValid() ? GewaehlterTag() : Buchungen::Heute();
        if (DienstplanOeffnen)
            DienstplanOeffnen(d);
    });
    connect(cmdAusfallzeiten, &QPushButton::clicked, this, [this] {
        const QDate d = GewaehlterTag().isValid() ? GewaehlterTag() : Buchungen::Heute();
        if (AusfallzeitenOeffnen)
            AusfallzeitenOeffnen(GewaehlterMitarbeiter(), d);
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        // Printing needs a chosen employee id above 0 and a valid day.
        if (Drucken && GewaehlterMitarbeiter() > 0 && GewaehlterTag().isValid())
            Drucken(this);
    });
    connect(cbMitarbeiter, &QComboBox::currentIndexChanged, this, &frmTagesJournal::cbMitarbeiter_Click);
    connect(txtDatumAuswahl, &DatePicker::Change, this, [this] {
        if (isVisible())
            doRefresh(false);
    });
    // QComboBox::activated comes only from a user's choice, so code that sets the index calls
    // cbTaetigkeit_Click itself, as LoadEintrag and zeigeAktion do.
    connect(cbTaetigkeit, &QComboBox::activated, this, [this](int) { cbTaetigkeit_Click(); });
    connect(FlexGrid1, &FlexGrid::gridMouseUp, this,
            [this](int row, int, Qt::MouseButton, Qt::KeyboardModifiers) {
                // Clicks on the fixed header row load nothing.
                if (row >= FlexGrid1->fixedRows())
                    LoadEintrag(row);
            });

    resize(px(8835) - 8, px(7960) - 30);
    // formLoad runs after the resize so that it can grow the window by whatever height the DMS
    // hook adds to the input frame.
    formLoad();
}

frmTagesJournal::~frmTagesJournal() = default;

bool frmTagesJournal::darfBearbeiten() const
{
    // Right 3 or right 4 allows editing; Init additionally uses right 4 without right 3 to limit
    // the employee list to the user's team.
    return modAllgemein::HatRecht(modAllgemein::AktuellerBenutzerRechte, 3)
           || modAllgemein::HatRecht(modAllgemein::AktuellerBenutzerRechte, 4);
}

void frmTagesJournal::melde(const QString &text) const
{
    // const_cast is needed only because MsgBox takes a non-const parent.
    modMeldungen::MsgBox(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::NoButton,
                         const_cast<frmTagesJournal *>(this));
}

void frmTagesJournal::formLoad()
{
    // The height is measured before the DMS load hook, which may change it.
    const int hoeheVorher = fraEingabe->height();

    // Legend.
    const QColor farben[4] = {FarbeKommtGeht(), QColor(Qt::white), FarbeStorniert(), FarbeAuftragKomplett()};
    const QString texte[4] = {QStringLiteral("kommt / geht Buchung"), QStringLiteral("normale Aktion"),
                              QStringLiteral("storniert"),
                              QStringLiteral("Kennzeichen 'Auftrag komplett abgearbeitet' gesetzt")};
    for (int i = 0; i < 4; ++i) {
        QPalette p = pctLegende[i]->palette();
        p.setColor(QPalette::Window, farben[i]);
        pctLegende[i]->setPalette(p);
        pctLegende[i]->setText(texte[i]);
    }
    // The fourth legend entry applies only when the DMS names itself Melvo.
    const bool melvo = ObjDMS && ObjDMS->Bezeichnung() == QStringLiteral("Melvo");
    pctLegende[3]->setVisible(melvo);
    // The legend ends at the bottom of its last visible label; without Melvo that is label 2,
    // which ends at px(600)+px(315).
    pctFarblegende->setFixedHeight(pctLegende[melvo ? 3 : 2]->geometry().bottom() + 1);

    // Reasons and actions.
    QStringList gruende;
    LadeKorrekturgruende(gruende);
    txtBemerkung->clear();
    txtBemerkung->addItems(gruende);
    txtBemerkung->setCurrentIndex(-1);
    txtBemerkung->setEditText(QString());
    txtBemerkung->lineEdit()->setMaxLength(MaxBemerkung);
    LadeAktionen(m_aktionen);
    cbTaetigkeit->clear();
    // Data -1 marks the shift booking "Kommt und Geht", while actions carry their Nr;
    // cbTaetigkeit_Click tells the two apart by this value.
    cbTaetigkeit->addItem(QStringLiteral("Kommt und Geht"), -1);
    for (const Aktion &a : m_aktionen)
        cbTaetigkeit->addItem(a.Bezeichnung, a.Nr);
    // Nothing is chosen, so Save stays disabled until an action is picked.
    cbTaetigkeit->setCurrentIndex(-1);
    txtZusatz1->setMaxLength(MaxZusatz);
    txtZusatz2->setMaxLength(MaxZusatz);

    if (ObjDMS) {
        dms({QStringLiteral("Tagesjournal_Load")});
        // The window grows or shrinks by exactly the height the DMS hook added to or took from the
        // frame.
        resize(width(), height() + fraEingabe->height() - hoeheVorher);
    }
    const bool edit = darfBearbeiten();
    // Without the rights, only the grid, the legend, printing and closing remain.
    fraEingabe->setVisible(edit);
    cmdAusfallzeiten->setVisible(edit);
    cmdDiensplan->setVisible(edit);
    cmdStorno->setVisible(edit);
    cmdNeu->setVisible(edit);
    cmdSave->setEnabled(false);
    AktualisiereVerknuepfungen();
}

void frmTagesJournal::AktualisiereVerknuepfungen()
{
    // A button whose callback is empty stays disabled, so this must run again after the callbacks
    // are set.
    cmdDiensplan->setEnabled(bool(DienstplanOeffnen));
    cmdAusfallzeiten->setEnabled(bool(AusfallzeitenOeffnen));
    cmdPrint->setEnabled(bool(Drucken));
}

void frmTagesJournal::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The window is placed only on its first show; later shows keep the position the user chose.
    if (m_platziert)
        return;
    m_platziert = true;
    // Right beside the list of open bookings when it is open, else top left.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub)
        return;
    QPoint ziel(0, 0);
    if (QWidget *liste = modAllgemein::FindForm(QStringLiteral("frmKorrekturliste"))) {
        // When the list lives in an MDI subwindow, the right edge of that subwindow frame is used,
        // not the right edge of the inner widget.
        QWidget *rahmen = qobject_cast<QMdiSubWindow *>(liste->parentWidget()) ? liste->parentWidget() : liste;
        ziel = QPoint(rahmen->x() + rahmen->width(), rahmen->y());
    }
    sub->move(ziel);
}

void frmTagesJournal::closeEvent(QCloseEvent *e)
{
    dms({QStringLiteral("Tagesjournal_Unload")});
    // The close always proceeds; the DMS unload hook runs first.
    e->accept();
}

void frmTagesJournal::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int rand = px(120);
    pctButtonleiste->move(pctButtonleiste->x(), height() - pctButtonleiste->height() - rand);
    int unten;
    // isHidden reads the widget's own flag, so the layout also works for a frame hidden for
    // missing rights, even before the window is shown.
    if (!fraEingabe->isHidden()) {
        fraEingabe->move(fraEingabe->x(), pctButtonleiste->y() - fraEingabe->height() - rand);
        unten = fraEingabe->y();
    } else {
        unten = pctButtonleiste->y();
    }
    // The grid keeps its width and ends one margin above the frame, or above the button bar when
    // the frame is hidden.
    FlexGrid1->resize(FlexGrid1->width(), qMax(0, unten - FlexGrid1->y() - rand));
}

// --- opening --------------------------------------------------------------------

void frmTagesJournal::Init(int MitarbeiterID, const QDate &Datum)
{
    ObjData->Connect();
    const QString rechte = modAllgemein::AktuellerBenutzerRechte;
    if (darfBearbeiten()) {
        int team = 0;
        // The team limit applies only to a user with right 4 but not right 3, whose setting
        // WerkstattmeisterTagesjournal equals 1 and who is found as an employee; otherwise team
        // stays 0.
        if (!modAllgemein::HatRecht(rechte, 3) && modAllgemein::HatRecht(rechte, 4) && ObjSettings) {
            bool zahl = false;
            // The setting is parsed as a number, so "1" and "1.0" both count; text that is not a
            // number leaves the limit off.
            const double v = ObjSettings->GetSetting(QStringLiteral("WerkstattmeisterTagesjournal")).trimmed().toDouble(&zahl);
            if (zahl && v == 1 && ObjMitarbeiter && ObjMitarbeiter->GetMitarbeiter(modAllgemein::AktuellerBenutzerID))
                team = ObjMitarbeiter->TeamID();
        }
        // While the list is being filled, index changes must not reload the day.
        m_comboTag = 1;
        if (ObjMitarbeiter)
            ListFill::GetMitarbeiterListeByTeam(*ObjMitarbeiter, cbMitarbeiter, nullptr, true, team, Datum, false);
        m_comboTag = 0;
    } else {
        cbMitarbeiter->clear();
        // Without editing rights the combo holds just the current user, or nothing when the user
        // is not a known employee.
        if (ObjMitarbeiter && ObjMitarbeiter->GetMitarbeiter(modAllgemein::AktuellerBenutzerID))
            cbMitarbeiter->addItem(ObjMitarbeiter->Fullname(), ObjMitarbeiter->MitarbeiterID());
        cbMitarbeiter->setCurrentIndex(cbMitarbeiter->count() > 0 ? 0 : -1);
    }
    m_comboTag = 1;
    const int idx = cbMitarbeiter->findData(MitarbeiterID);
    // An id that is not in the list keeps whatever entry is current.
    if (idx >= 0)
        cbMitarbeiter->setCurrentIndex(idx);
    // The day is taken before the date text is set, so the code below can tell whether the day
    // changed.
    const QDate tagVorher = GewaehlterTag();
    txtDatumAuswahl->setText(modCheckValues::DatumText(Datum));
    doRefresh(false);
    // Opened for another employee or another day: a loaded booking must not stay in
    // the entry, where the next save would move it to a day the user never chose.
    if (GewaehlterMitarbeiter() != m_letzterMitarbeiter || GewaehlterTag() != tagVorher)
        ResetEingabe();
    m_letzterMitarbeiter = GewaehlterMitarbeiter();
    m_comboTag = 0;
    ObjData->Disconnect();
}

void frmTagesJournal::cbMitarbeiter_Click()
{
    // The call is ignored while Init fills or selects entries, and while the window is hidden.
    if (m_comboTag == 1 || !isVisible())
        return;
    doRefresh(false);
    // Another employee: the booking of the one before must not stay loaded.
    if (GewaehlterMitarbeiter() != m_letzterMitarbeiter)
        ResetEingabe();
    m_letzterMitarbeiter = GewaehlterMitarbeiter();
}

int frmTagesJournal::GewaehlterMitarbeiter() const
{
    // Returns 0 when no employee is chosen.
    return cbMitarbeiter->currentIndex() >= 0 ? cbMitarbeiter->currentData().toInt() : 0;
}

QString frmTagesJournal::GewaehlterMitarbeiterName() const
{
    return cbMitarbeiter->currentIndex() >= 0 ? cbMitarbeiter->currentText() : QString();
}

QDate frmTagesJournal::GewaehlterTag() const
{
    // Returns an invalid QDate when the field holds no date, so callers check isValid.
    return modCheckValues::TextToDatum(txtDatumAuswahl->Text());
}

Schichtkopf frmTagesJournal::Kopf() const
{
    return m_kopf;
}

void frmTagesJournal::SaveAllowed(bool NewValue)
{
    cmdSave->setEnabled(NewValue);
}

// --- day view -----------------------------------------------------------------------

void frmTagesJournal::doRefresh(bool OnlyFlexgrid)
{
    const int ma = GewaehlterMitarbeiter();
    const QDate tag = GewaehlterTag();
    m_zeilen.clear();
    // m_zeilen is emptied first, so a failed or skipped read never leaves behind rows that a save
    // would compare with.
    if (cbMitarbeiter->currentIndex() < 0 || !tag.isValid())
        return;

    FlexGrid *g = FlexGrid1;
    g->setRedraw(false);
    g->clearCells();
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setCols(SpaltenAnzahl);
    const QStringList koepfe = Spaltenkoepfe();
    for (int c = 0; c < SpaltenAnzahl; ++c) {
        g->setTextMatrix(0, c, koepfe.at(c));
        // Columns up to ColStatus get width 0: their text stays readable for LoadEintrag and the
        // save but is not shown.
        g->setColWidth(c, c <= ColStatus ? 0 : -1);
    }
    ObjData->Connect();
    bool ok = true;
    // With OnlyFlexgrid the shift header and m_kopf stay as they are; after a save only the rows
    // are read again.
    if (!OnlyFlexgrid) {
        setzeText(lblSchicht, QString());
        setzeText(lblVon, QString());
        setzeText(lblBis, QString());
        setzeText(lblPausen, QString());
        lblAusfallzeiten->clear();
        // If the header cannot be read, the rows are not read either and the day counts as failed.
        ok = LadeSchichtkopf(ma, tag, m_kopf);
        setzeText(lblSchicht, m_kopf.Schicht);
        setzeText(lblVon, m_kopf.Von);
        setzeText(lblBis, m_kopf.Bis);
        setzeText(lblPausen, m_kopf.Pausen);
        // The down times are turned from CRLF into LF line ends for the multi-line label.
        lblAusfallzeiten->setText(QString(m_kopf.Ausfallzeiten).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    QVector<Zeile> &zeilen = m_zeilen;
    if (ok)
        ok = LadeZeilen(ma, tag, zeilen);
    // There is at least one data row, the same as in the empty grid set up above.
    g->setRows(qMax(2, int(zeilen.size()) + 1));
    for (int r = 0; r < zeilen.size(); ++r) {
        const Zeile &z = zeilen.at(r);
        const int row = r + 1;
        const QColor hg = z.Hintergrund();
        for (int c = 0; c < SpaltenAnzahl; ++c) {
            g->setTextMatrix(row, c, z.Text[c]);
            const int a = SpaltenAusrichtung(c);
            // SpaltenAusrichtung returns a negative value to keep the default, 0 for left, 1 for
            // centred and anything else for right.
            if (a >= 0)
                g->setCellAlignment(row, c, a == 0 ? (Qt::AlignLeft | Qt::AlignVCenter)
                                          : a == 1 ? Qt::AlignCenter
                                                   : (Qt::AlignRight | Qt::AlignVCenter));
            if (hg.isValid())
                g->setCellBackColor(row, c, hg);
            const QColor fg = z.Textfarbe(c);
            if (fg.isValid())
                g->setCellForeColor(row, c, fg);
            if (z.Durchgestrichen(c))
                g->setCellFontStrikeThrough(row, c, true);
        }
    }
    // Each header cell takes the same alignment as its column.
    for (int c = 0; c < SpaltenAnzahl; ++c) {
        const int a = SpaltenAusrichtung(c);
        if (a >= 0)
            g->setCellAlignment(0, c, a == 0 ? (Qt::AlignLeft | Qt::AlignVCenter)
                                    : a == 1 ? Qt::AlignCenter
                                             : (Qt::AlignRight | Qt::AlignVCenter));
    }
    ObjData->Disconnect();
    if (!ok)
        m_zeilen.clear();   // a day read in part is no day a save can compare with
    modAllgemein::AutoSizeGridSpalten(g, this);
    // The cursor goes to the last row, in the ColAktion column.
    g->setCurrentCell(g->rows() - 1, ColAktion);
    g->setRedraw(true);
}

// --- input frame ------------------------------------------------------------------------

void frmTagesJournal::setzeZusatzSichtbar(bool z1, bool z2)
{
    lblZusatz1->setVisible(z1);
    txtZusatz1->setVisible(z1);
    lblZusatz2->setVisible(z2);
    txtZusatz2->setVisible(z2);
}

void frmTagesJournal::ResetEingabe()
{
    // With key 0 and an empty Buchungsstand and Getippt, the next save writes a new booking with
    // nothing to compare with.
    m_eingabeKey = 0;
    m_geladen = Buchungsstand();
    m_eigene = Getippt();
    cbTaetigkeit->setCurrentIndex(-1);
    cbTaetigkeit->setEnabled(true);
    txtZeitVon->clear();
    txtZeitBis->clear();
    txtBemerkung->setCurrentIndex(-1);
    txtBemerkung->setEditText(QString());
    // Unlike cmdNeu_Click, this hides the additional fields but leaves their text, and the DMS
    // hook is told action 0.
    setzeZusatzSichtbar(false, false);
    fraEingabe->setTitle(QStringLiteral("neuen Eintrag hinzufügen"));
    cmdSave->setEnabled(false);
    if (ObjDMS)
        dms({QStringLiteral("Tagesjournal_TaetigkeitGewaehlt"), 0});
}

void frmTagesJournal::cmdNeu_Click()
{
    m_eingabeKey = 0;
    m_geladen = Buchungsstand();
    m_eigene = Getippt();
    txtZeitVon->clear();
    txtZeitBis->clear();
    txtBemerkung->setCurrentIndex(-1);
    txtBemerkung->setEditText(QString());
    // Unlike ResetEingabe, this empties the additional texts but leaves their visibility to the
    // next action choice, and the DMS is told of a new entry.
    txtZusatz1->clear();
    txtZusatz2->clear();
    cbTaetigkeit->setCurrentIndex(-1);
    cbTaetigkeit->setEnabled(true);
    fraEingabe->setTitle(QStringLiteral("neuen Eintrag hinzufügen"));
    if (ObjDMS)
        dms({QStringLiteral("Tagesjournal_NeuerEintrag")});
    cmdSave->setEnabled(false);
}

void frmTagesJournal::cbTaetigkeit_Click()
{
    const int idx = cbTaetigkeit->currentIndex();
    if (idx < 0)
        return;
    const int nr = cbTaetigkeit->itemData(idx).toInt();
    // The shift entry has no additional fields.
    if (nr == -1) {
        setzeZusatzSichtbar(false, false);
        cmdSave->setEnabled(true);
        if (ObjDMS)
            dms({QStringLiteral("Tagesjournal_TaetigkeitGewaehlt"), 0});
        return;
    }
    // Other numbers below 1, such as the -2 of an entry added by zeigeAktion, enable saving and
    // leave the additional fields as they are.
    if (nr < 1) {
        cmdSave->setEnabled(true);
    } else {
        for (const Aktion &a : m_aktionen) {
            if (a.Nr != nr)
                continue;
            // Each field shows only when the action names a caption for it; an action not found in
            // m_aktionen leaves the fields as they were.
            const bool z2 = !a.Zusatz2.isEmpty();
            lblZusatz2->setVisible(z2);
            txtZusatz2->setVisible(z2);
            if (z2) {
                lblZusatz2->setText(a.Zusatz2);
                lblZusatz2->adjustSize();
                // A null Zusatz2Pflichtfeld counts as 0; the value goes to the save as
                // Zusatz2Pflicht.
                m_zusatz2Tag = a.Zusatz2Pflichtfeld.isNull() ? 0 : a.Zusatz2Pflichtfeld.toInt();
            }
            const bool z1 = !a.Zusatz1.isEmpty();
            lblZusatz1->setVisible(z1);
            txtZusatz1->setVisible(z1);
            if (z1) {
                lblZusatz1->setText(a.Zusatz1);
                lblZusatz1->adjustSize();
            }
            break;
        }
        cmdSave->setEnabled(true);
        // The focus moves only while the window is shown.
        if (isVisible())
            cmdSave->setFocus();
    }
    QApplication::processEvents();
    if (ObjDMS)
        dms({QStringLiteral("Tagesjournal_TaetigkeitGewaehlt"), nr});
}

// Selects the action `text` as a loaded booking's (an entry of its own when it is no
// work action) with the action handling, and locks it.
void frmTagesJournal::zeigeAktion(const QString &text)
{
    cbTaetigkeit->setCurrentIndex(-1);
    // The match is on the whole text and is case-sensitive.
    int idx = cbTaetigkeit->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (idx < 0) {
        // A booking's action that is not in the list is added with data -2, which
        // cbTaetigkeit_Click treats as a number below 1; the entry stays in the combo afterwards.
        cbTaetigkeit->addItem(text, -2);
        idx = cbTaetigkeit->count() - 1;
    }
    cbTaetigkeit->setCurrentIndex(idx);
    cbTaetigkeit_Click();
    // The combo is locked, so a loaded booking keeps its action.
    cbTaetigkeit->setEnabled(false);
}

void frmTagesJournal::LoadEintrag(int row)
{
    if (!darfBearbeiten())
        return;
    if (cbMitarbeiter->currentIndex() < 0 || !GewaehlterTag().isValid())
        return;
    ObjData->Connect();
    // ColArt "0" marks a shift row; the booking's number comes from ColLfdNr.
    const bool schicht = FlexGrid1->textMatrix(row, ColArt) == QStringLiteral("0");
    const int key = FlexGrid1->textMatrix(row, ColLfdNr).toInt();
    // The booking as the day view read it for this row (both rows of a shift).
    const Buchungsstand *imRaster =
        row >= 1 && row <= m_zeilen.size() && m_zeilen.at(row - 1).Text[ColLfdNr] == QString::number(key)
                && m_zeilen.at(row - 1).Geladen.Stand.Gefunden()
            ? &m_zeilen.at(row - 1).Geladen
            : nullptr;
    Buchungsstand b;
    // Grid row r belongs to m_zeilen[r-1]. imRaster is that row's loaded state only when the row's
    // number matches the key and the booking was found; otherwise EintragAusRaster gets null.
    if (EintragAusRaster(schicht, key, txtDatumAuswahl->Text(), imRaster, b)) {
        const Buchungsfelder &gezeigt = b.Felder;
        m_eingabeKey = key;
        m_geladen = b;
        m_eigene = Getippt();
        txtZeitVon->setText(gezeigt.Von);
        txtZeitBis->setText(gezeigt.Bis);
        // The reason is not taken over, because each change asks for its own reason.
        txtBemerkung->setCurrentIndex(-1);
        txtBemerkung->setEditText(QString());
        if (schicht) {
            // Index 0 is "Kommt und Geht" (-1); the handler hides the additional fields and
            // enables saving before the action is locked.
            cbTaetigkeit->setCurrentIndex(0);
            cbTaetigkeit_Click();
            cbTaetigkeit->setEnabled(false);
        } else {
            zeigeAktion(gezeigt.Taetigkeit);
            txtZusatz1->setText(gezeigt.Zusatz1);
            txtZusatz2->setText(gezeigt.Zusatz2);
        }
    } else if (schicht && !b.Stand.Gefunden()) {
        // The placeholder "nicht gebucht": a new shift.
        ResetEingabe();
        m_eingabeKey = 0;
        cbTaetigkeit->setCurrentIndex(0);
        cbTaetigkeit_Click();
        cbTaetigkeit->setEnabled(false);
    }
    fraEingabe->setTitle(QStringLiteral("Eintrag bearbeiten"));
    // The DMS gets the action number and the booking key as text; for a new shift the key is 0.
    if (ObjDMS && cbTaetigkeit->currentIndex() >= 0)
        dms({QStringLiteral("Tagesjournal_EditTaetigkeit"), cbTaetigkeit->currentData().toInt(),
             QString::number(m_eingabeKey)});
    ObjData->Disconnect();
}

// --- saving and cancelling -----------------------------------------------------------------

void frmTagesJournal::cmdSave_Click()
{
    Eingabe e;
    e.MitarbeiterID = GewaehlterMitarbeiter();
    e.DatumText = txtDatumAuswahl->Text();
    e.Key = m_eingabeKey;
    // When no action is chosen, number 0 and an empty text go to the save.
    e.AktionGewaehlt = cbTaetigkeit->currentIndex() >= 0;
    e.AktionNr = e.AktionGewaehlt ? cbTaetigkeit->currentData().toInt() : 0;
    e.AktionText = e.AktionGewaehlt ? cbTaetigkeit->currentText() : QString();
    e.ZeitVon = txtZeitVon->text();
    e.ZeitBis = txtZeitBis->text();
    e.Bemerkung = txtBemerkung->currentText();
    e.Zusatz1 = txtZusatz1->text();
    e.Zusatz2 = txtZusatz2->text();
    // isHidden reads each widget's own flag, so the visibility sent is what the action choice set,
    // not whether the window happens to be shown.
    e.ZusatzSichtbar = !pctZusatz->isHidden();
    e.Zusatz1Sichtbar = !txtZusatz1->isHidden();
    e.Zusatz2Sichtbar = !txtZusatz2->isHidden();
    e.Zusatz1Caption = lblZusatz1->text();
    e.Zusatz2Caption = lblZusatz2->text();
    e.Zusatz2Pflicht = m_zusatz2Tag;
    e.BenutzerName = modAllgemein::AktuellerBenutzerName;
    e.BenutzerID = modAllgemein::AktuellerBenutzerID;
    // Tagesstand is left unset when the day was not fully read, because doRefresh empties m_zeilen
    // in that case.
    if (!m_zeilen.isEmpty())
        e.Tagesstand = Tagesstand(m_zeilen);
    e.Geladen = m_geladen;
    e.Eigene = m_eigene;

    // The messages are shown once the window shows what they speak of: after a
    // refusal because of another workstation, the day as stored now.
    QStringList meldungen;
    Speichern s;
    s.SetAktionen(m_aktionen);
    // The messages are collected here and shown at the end, after the grid shows the state they
    // refer to.
    s.SetMeldung([&meldungen](const QString &t) { meldungen << t; });
    ObjData->Connect();
    const Ergebnis r = s.Ausfuehren(e);
    // m_eingabeKey takes whatever key Ausfuehren left in e, whatever the result.
    m_eingabeKey = e.Key;
    QWidget *weiter = nullptr;
    if (r == Ergebnis::Gespeichert) {
        // Only the rows are read again; the header stays as it is.
        doRefresh(true);
        ResetEingabe();
    } else if (r == Ergebnis::Veto) {
        // The dealer system stopped the rest of the save after the booking was
        // written: the entry stays on that booking, and what it now compares with is
        // the booking as written, so that the user's own write never refuses his next
        // save. The grid shows it as written.
        m_geladen = e.Geladen;
        m_eigene = e.Eigene;
        doRefresh(true);
    } else if (r == Ergebnis::Veraltet || r == Ergebnis::TagGeaendert) {
        // Refused because the stored day changed: the message told of a booking the
        // grid did not show yet. The typed entry stays unless its booking is gone or
        // cancelled.
        doRefresh(false);
        // Veraltet empties the entry and sets no focus; TagGeaendert keeps the entry and sends the
        // user back to Zeit von.
        if (r == Ergebnis::Veraltet)
            ResetEingabe();
        else
            weiter = txtZeitVon;
    } else if (r == Ergebnis::Geaendert) {
        // The loaded booking was changed elsewhere: the entry keeps what the user
        // typed, shows the stored booking in every other field (the journal moves to
        // the day it is stored on, unless he chose the day himself) and compares the
        // next save with it. The user goes on at his first change, not at "Speichern".
        zeigeEingabe(e);
        doRefresh(false);
        weiter = eingabeFeld(e.ErsteAenderung);
    }
    ObjData->Disconnect();
    for (const QString &t : std::as_const(meldungen))
        melde(t);
    // The focus moves only after every message has been shown.
    if (weiter)
        FormUtil::FokusNachAblehnung(weiter);
}

void frmTagesJournal::zeigeEingabe(const Eingabe &e)
{
    m_geladen = e.Geladen;
    m_eigene = e.Eigene;
    // The journal moves to the stored day only when that day differs from the one shown.
    stelleTagEin(e.DatumText);
    txtZeitVon->setText(e.ZeitVon);
    txtZeitBis->setText(e.ZeitBis);
    // For a shift booking, the action choice and the additional fields are left as they are.
    if (e.AktionNr == -1)
        return;
    // zeigeAktion resets the combo and reruns the action handling, so it runs only when the stored
    // action differs from the chosen one.
    if (cbTaetigkeit->currentText() != e.AktionText)
        zeigeAktion(e.AktionText);
    txtZusatz1->setText(e.Zusatz1);
    txtZusatz2->setText(e.Zusatz2);
}

void frmTagesJournal::stelleTagEin(const QString &datum)
{
    if (modCheckValues::TextToDatum(datum) == GewaehlterTag())
        return;
    // Signals are blocked so the date change does not trigger a reload by itself; the callers
    // refresh afterwards.
    const QSignalBlocker still(txtDatumAuswahl);
    txtDatumAuswahl->setText(datum);
}

QWidget *frmTagesJournal::eingabeFeld(Feld f) const
{
    switch (f) {
    case Feld::Datum:
        // The date field's inner line edit takes the focus.
        return txtDatumAuswahl->txtDatum();
    case Feld::Bis:
        return txtZeitBis;
    case Feld::Zusatz1:
        // A hidden additional field cannot take the focus, so Zeit von takes it instead.
        return txtZusatz1->isVisibleTo(fraEingabe) ? txtZusatz1 : txtZeitVon;
    case Feld::Zusatz2:
        return txtZusatz2->isVisibleTo(fraEingabe) ? txtZusatz2 : txtZeitVon;
    default:
        return txtZeitVon;
    }
}

void frmTagesJournal::cmdStorno_Click()
{
    QStringList meldungen;   // shown once the window shows the day as it is now
    Storno s;
    s.SetAktionen(m_aktionen);
    s.SetMeldung([&meldungen](const QString &t) { meldungen << t; });
    // Storno is given the modal dialog as its way to ask for a reason.
    s.SetBegruendung([this](QString &grund) { return frmStornoBegruendung::Frage(this, grund); });
    s.SetGeladen(m_geladen);
    // The chosen action's number, or 0 when none is chosen.
    const int art = cbTaetigkeit->currentIndex() >= 0 ? cbTaetigkeit->currentData().toInt() : 0;
    const auto r = s.Ausfuehren(m_eingabeKey, art, GewaehlterMitarbeiter(), txtDatumAuswahl->Text(),
                                modAllgemein::AktuellerBenutzerName, modAllgemein::AktuellerBenutzerID);
    // Any other result leaves the grid and the entry as they are; the collected messages are still
    // shown.
    if (r == Storno::Ergebnis::Storniert || r == Storno::Ergebnis::Veraltet) {
        // A booking stored on another day than the journal shows (moved by another
        // workstation, or the user had chosen another day) is shown on its day.
        if (!s.GespeicherterTag().isEmpty())
            stelleTagEin(s.GespeicherterTag());
        doRefresh(false);
        ResetEingabe();
    }
    for (const QString &t : std::as_const(meldungen))
        melde(t);
}
