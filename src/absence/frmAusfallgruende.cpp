/*
 * Builds and runs the window that edits absence reasons through the program-wide ObjAusfallgruende
 * object. A click or keyboard choice in the list, handed over by a Listenwahl, loads the stored
 * reason into the fields, with its Datenstand, ID and name kept in m_stand, m_standID and
 * m_standName. Save and delete hand that stand to the reason object, which refuses when the stored
 * row changed; the window then shows the reason as stored now or starts a new one. The tag of
 * txtBezeichnung holds the ID being edited ("0" for a new reason), and the tag of txtFarbe holds
 * the colour as an integer.
 */
#include "frmAusfallgruende.h"
#include "FormUtil.h"

#include "AusfallFenster.h"
#include "DomainObjects.h"
#include "KeyFilter.h"
#include "ListFill.h"
#include "Listenwahl.h"
#include "Objects.h"
#include "clsAusfallgruende.h"
#include "clsData.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <algorithm>

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using AusfallFenster::tw;

namespace {

// Replacement colour dialog set by SetFarbWahl; while it is empty, cmdGetColor_Click opens
// DialogFarbWahl.
frmAusfallgruende::FarbWahl g_farbWahl;

std::optional<int> DialogFarbWahl(int farbe, QWidget *parent)
{
    const QColor c = QColorDialog::getColor(ListFill::ToQColor(farbe), parent, QStringLiteral("Farbe"));
    // QColorDialog returns an invalid colour on cancel, so the colour stays unchanged.
    if (!c.isValid())
        return std::nullopt;
    return frmAusfallgruende::ToFarbe(c);
}

// Places a check box, a button or a label (below) on tw-scaled coordinates; check boxes get a
// fixed height of 255, buttons 375, and labels size themselves to their text.
QCheckBox *Kasten(QWidget *parent, const char *name, const QString &text, int x, int y, int w)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(tw(x), tw(y), tw(w), tw(255));
    return c;
}

QPushButton *Knopf(QWidget *parent, const char *name, const QString &text, int x, int y, int w)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(tw(x), tw(y), tw(w), tw(375));
    return b;
}

QLabel *Beschriftung(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(tw(x), tw(y));
    l->adjustSize();
    return l;
}

} // namespace

frmAusfallgruende::FarbWahl frmAusfallgruende::SetFarbWahl(FarbWahl wahl)
{
    // Returns the replaced dialog so that a caller, such as a test, can put it back.
    FarbWahl alt = g_farbWahl;
    g_farbWahl = std::move(wahl);
    return alt;
}

int frmAusfallgruende::ToFarbe(const QColor &c)
{
    // Packs red into the low byte, then green and blue: pure red gives 255 and pure blue gives
    // 16711680.
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

frmAusfallgruende::frmAusfallgruende(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAusfallgruende"));
    setWindowTitle(QStringLiteral("Ausfallgründe verwalten"));
    setFixedSize(tw(7575), tw(4410));

    Label1 = Beschriftung(this, "Label1", QStringLiteral("Ausfallgründe"), 120, 120);
    lvListe = new QTreeWidget(this);
    lvListe->setObjectName(QStringLiteral("lvListe"));
    lvListe->setGeometry(tw(120), tw(360), tw(2760), tw(3360));
    lvListe->setRootIsDecorated(false);
    lvListe->setItemsExpandable(false);
    lvListe->setUniformRowHeights(true);
    lvListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListe->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListe->setSortingEnabled(false);

    frmAusfallgrund = new QGroupBox(QStringLiteral("Neuen Ausfallgrund erfassen"), this);
    frmAusfallgrund->setObjectName(QStringLiteral("frmAusfallgrund"));
    frmAusfallgrund->setGeometry(tw(3000), tw(120), tw(4455), tw(3120));
    Beschriftung(frmAusfallgrund, "Label2", QStringLiteral("Bezeichnung"), 120, 300);
    txtBezeichnung = new QLineEdit(frmAusfallgrund);
    txtBezeichnung->setObjectName(QStringLiteral("txtBezeichnung"));
    txtBezeichnung->setGeometry(tw(120), tw(540), tw(4215), tw(315));
    // The limits of 80 and 2 characters match the left(80) and left(2) that the save applies.
    txtBezeichnung->setMaxLength(80);
    txtBezeichnung->setProperty("Tag", QStringLiteral("0"));
    Beschriftung(frmAusfallgrund, "Label4", QStringLiteral("Kürzel"), 120, 960);
    txtKuerzel = new QLineEdit(frmAusfallgrund);
    txtKuerzel->setObjectName(QStringLiteral("txtKuerzel"));
    txtKuerzel->setGeometry(tw(120), tw(1200), tw(600), tw(315));
    txtKuerzel->setMaxLength(2);
    Beschriftung(frmAusfallgrund, "Label3", QStringLiteral("Farbe"), 960, 960);
    txtFarbe = new QLineEdit(frmAusfallgrund);
    txtFarbe->setObjectName(QStringLiteral("txtFarbe"));
    txtFarbe->setGeometry(tw(960), tw(1200), tw(600), tw(315));
    // Not editable: the colour changes only through cmdGetColor, and the field just shows it as
    // its background.
    txtFarbe->setReadOnly(true);
    txtFarbe->setFocusPolicy(Qt::NoFocus);
    txtFarbe->setAutoFillBackground(true);
    cmdGetColor = Knopf(frmAusfallgrund, "cmdGetColor", QStringLiteral("Farbe wählen"), 1680, 1170, 1455);
    chkUrlaub = Kasten(frmAusfallgrund, "chkUrlaub", QStringLiteral("bei diesem Ausfall handelt es sich um einen Urlaub"),
                       120, 1680, 4275);
    chkBezahlt = Kasten(frmAusfallgrund, "chkBezahlt", QStringLiteral("bezahlter Ausfall"), 120, 1995, 4275);
    chkFlexzeit = Kasten(frmAusfallgrund, "chkFlexzeit", QStringLiteral("Stunden vom Flexzeitkonto abziehen"), 120, 2310,
                         4275);
    chkFlexzeit2 = Kasten(frmAusfallgrund, "chkFlexzeit2", QStringLiteral("Stunden zum Flexzeitkonto hinzufügen"), 120,
                          2625, 4275);

    cmdNeu = Knopf(this, "cmdNeu", QStringLiteral("&Neu"), 3000, 3345, 1395);
    cmdDelete = Knopf(this, "cmdDelete", QStringLiteral("&Löschen"), 4530, 3345, 1395);
    cmdSave = Knopf(this, "cmdSave", QStringLiteral("&Speichern"), 6060, 3345, 1395);
    cmdClose = Knopf(this, "cmdClose", QStringLiteral("S&chließen"), 6060, 3915, 1395);

    KeyFilter::Install(txtBezeichnung, modCheckValues::CheckKeyAnfuehrungszeichen);
    // Three actions for the list selection: load the chosen row, read the reasons anew and refill,
    // and start a new reason.
    m_wahl = new Listenwahl(this, lvListe,
                            {[this] { lvListe_Click(); },
                             [this] {
                                 if (ObjAusfallgruende)
                                     ObjAusfallgruende->Neuladen();
                                 ListeFuellen();
                             },
                             [this] { cmdNeu_Click(); }});
    connect(cmdNeu, &QPushButton::clicked, this, &frmAusfallgruende::cmdNeu_Click);
    connect(cmdGetColor, &QPushButton::clicked, this, &frmAusfallgruende::cmdGetColor_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAusfallgruende::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAusfallgruende::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });
    // clicked fires only on user clicks, so unchecking the other box by code does not run its
    // handler; at most one flex-time box is on, stored as 1 or 2.
    connect(chkFlexzeit, &QCheckBox::clicked, this, [this] {
        if (chkFlexzeit->isChecked())
            chkFlexzeit2->setChecked(false);
    });
    connect(chkFlexzeit2, &QCheckBox::clicked, this, [this] {
        if (chkFlexzeit2->isChecked())
            chkFlexzeit->setChecked(false);
    });

    // Load: the columns, a new reason, the list.
    lvListe->setColumnCount(3);
    lvListe->setHeaderLabels({QStringLiteral("Kürzel"), QStringLiteral("Bezeichnung"), QStringLiteral("Farbe")});
    lvListe->header()->setStretchLastSection(false);
    // The short codes need only 400 twips; the column still shows its head in full.
    lvListe->header()->resizeSection(0, std::max(tw(400), lvListe->header()->sectionSizeHint(0)));
    lvListe->header()->resizeSection(1, tw(2000));
    // The colour column stays in the list but is hidden at width 0.
    lvListe->header()->resizeSection(2, 0);
    lvListe->setColumnHidden(2, true);
    // The fields are reset before the first fill, so the window opens on a new reason.
    cmdNeu_Click();
    ListeFuellen();
}

void frmAusfallgruende::SetFarbe(int farbe)
{
    // The integer is kept in the tag for the save and as the dialog's start colour; Base and
    // Window are both set so that the read-only field shows it as a filled background.
    txtFarbe->setProperty("Tag", QString::number(farbe));
    QPalette p = txtFarbe->palette();
    p.setColor(QPalette::Base, ListFill::ToQColor(farbe));
    p.setColor(QPalette::Window, ListFill::ToQColor(farbe));
    txtFarbe->setPalette(p);
}

void frmAusfallgruende::ListeFuellen()
{
    if (!ObjAusfallgruende)
        return;
    {
        // The guard lives only in this inner scope, so Leeren runs after it has ended.
        const Listenwahl::Stille still(*m_wahl);
        // The fill sizes nothing here: the widths are the window's own.
        ListFill::GetAusfallgruendeListe(*ObjAusfallgruende, lvListe, true, false, false);
    }
    m_wahl->Leeren();
}

void frmAusfallgruende::cmdNeu_Click()
{
    txtBezeichnung->clear();
    txtKuerzel->clear();
    SetFarbe(255);
    chkUrlaub->setChecked(false);
    chkBezahlt->setChecked(false);
    chkFlexzeit->setChecked(false);
    chkFlexzeit2->setChecked(false);
    frmAusfallgrund->setTitle(QStringLiteral("Neuen Ausfallgrund erfassen"));
    // Tag 0 and an empty stand make the next save go out without a stand, and make cmdDelete_Click
    // do nothing.
    txtBezeichnung->setProperty("Tag", QStringLiteral("0"));
    m_stand = Datenstand();
    m_standID = 0;
    m_standName.clear();
    // Focus is set only while the window is shown, because the constructor calls this before the
    // window is visible.
    if (isVisible())
        txtBezeichnung->setFocus();
    m_wahl->Leeren();
}

void frmAusfallgruende::lvListe_Click()
{
    const QList<QTreeWidgetItem *> sel = lvListe->selectedItems();
    if (sel.isEmpty() || !ObjAusfallgruende)
        return;
    const int id = ListFill::Tag(sel.first()).toInt();
    // The reason as stored now (not as cached), with its stand for the save.
    Datenstand stand;
    if (!ObjAusfallgruende->GetAusfallgrundGespeichert(id, stand)) {
        // Deleted elsewhere since the list was filled: the list as stored, an empty
        // new reason, and why.
        if (stand.Fehlt())
            m_wahl->Geloescht(Datenstand::Bezeichnung(QStringLiteral("Der Ausfallgrund"), sel.first()->text(1)));
        // Any other failure, where the stand is not marked missing, leaves the fields as they
        // were.
        return;
    }
    m_stand = stand;
    m_standID = id;
    // The name as loaded is kept with the stand and passed on to Save and Delete.
    m_standName = ObjAusfallgruende->Bezeichnung();
    txtBezeichnung->setProperty("Tag", QString::number(id));
    txtBezeichnung->setText(ObjAusfallgruende->Bezeichnung());
    txtKuerzel->setText(ObjAusfallgruende->KurzBez());
    SetFarbe(ObjAusfallgruende->Farbe());
    chkUrlaub->setChecked(ObjAusfallgruende->Urlaub() == 1);
    chkBezahlt->setChecked(ObjAusfallgruende->Bezahlt() == 1);
    chkFlexzeit->setChecked(false);
    chkFlexzeit2->setChecked(false);
    // Both boxes were cleared first, so a Flexzeit other than 1 or 2 leaves both off.
    if (ObjAusfallgruende->Flexzeit() == 1)
        chkFlexzeit->setChecked(true);
    else if (ObjAusfallgruende->Flexzeit() == 2)
        chkFlexzeit2->setChecked(true);
    frmAusfallgrund->setTitle(QStringLiteral("Ausfallgrund bearbeiten"));
}

void frmAusfallgruende::cmdGetColor_Click()
{
    // The current colour from the tag seeds the dialog; a cancelled choice changes nothing.
    const int farbe = txtFarbe->property("Tag").toString().toInt();
    const std::optional<int> neu = g_farbWahl ? g_farbWahl(farbe, this) : DialogFarbWahl(farbe, this);
    if (neu)
        SetFarbe(*neu);
}

void frmAusfallgruende::cmdSave_Click()
{
    if (txtBezeichnung->text().trimmed().isEmpty()) {
        modMeldungen::MsgBox(QMessageBox::Information, QStringLiteral("Bitte geben Sie eine Bezeichnung ein."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    if (txtKuerzel->text().trimmed().isEmpty()) {
        modMeldungen::MsgBox(QMessageBox::Information,
                             QStringLiteral("Bitte geben Sie ein Kürzel (Kurzbezeichnung) ein."), QMessageBox::Ok,
                             QMessageBox::NoButton, this);
        return;
    }
    if (!ObjData || !ObjAusfallgruende)
        return;
    clsAusfallgruende &g = *ObjAusfallgruende;
    ObjData->Connect();
    // The ID the fields show; a non-zero ID first loads the stored reason into the object, and the
    // setters below then overwrite it.
    const int id = txtBezeichnung->property("Tag").toString().toInt();
    if (id != 0)
        g.GetAusfallgrund(id, false);
    g.setGrundID(id);
    // Quotes are removed and the text is clipped to the 80 characters the field allows.
    g.setBezeichnung(modCheckValues::RemoveAnfuehrungszeichen(txtBezeichnung->text()).left(80));
    g.setKurzBez(txtKuerzel->text().left(2));
    g.setFarbe(txtFarbe->property("Tag").toString().toInt());
    g.setUrlaub(chkUrlaub->isChecked() ? 1 : 0);
    g.setBezahlt(chkBezahlt->isChecked() ? 1 : 0);
    // Flexzeit is 1 to subtract, 2 to add and 0 for neither, as the boxes' captions say.
    g.setFlexzeit(chkFlexzeit->isChecked() ? 1 : (chkFlexzeit2->isChecked() ? 2 : 0));
    QString meldung;
    const clsAusfallgruende::Ausgang ausgang =
        g.Save(id != 0 && id == m_standID ? m_stand : Datenstand(), m_standName, meldung);
    switch (ausgang) {
    case clsAusfallgruende::Ausgang::Gespeichert:
        frmAusfallgrund->setTitle(QStringLiteral("Ausfallgrund bearbeiten"));
        // Uses the object's GrundID after the save, not id, so that a new reason (id 0) is shown
        // under the ID the object then holds.
        GrundZeigen(g.GrundID());
        break;
    case clsAusfallgruende::Ausgang::Geaendert:
        // Nothing written: the reason as another workstation stored it.
        GrundZeigen(id);
        break;
    case clsAusfallgruende::Ausgang::Geloescht:
        // Nothing written; the reason is gone: the list without it, a new reason.
        g.Neuladen();
        ListeFuellen();
        cmdNeu_Click();
        break;
    case clsAusfallgruende::Ausgang::Fehler:
        // The list anew; the input and the caption stay.
        ListeFuellen();
        break;
    }
    // Closed on every outcome and before any refusal message; the early returns above happen
    // before Connect.
    ObjData->Disconnect();
    if (!meldung.isEmpty()) {
        // Refused: the reason as stored now, or a new one.
        FormUtil::AblehnungMelden(this, meldung, txtBezeichnung);
    }
}

void frmAusfallgruende::GrundZeigen(int GrundID)
{
    if (ObjAusfallgruende)
        ObjAusfallgruende->Neuladen();
    ListeFuellen();
    // List rows are keyed "A" plus the ID, for example "A12"; when no row matches, nothing is
    // selected.
    if (QTreeWidgetItem *item = ListFill::FindByKey(lvListe, QStringLiteral("A") + QString::number(GrundID))) {
        m_wahl->Waehlen(lvListe->indexFromItem(item));
    }
}

void frmAusfallgruende::cmdDelete_Click()
{
    // The reason the fields show, as they show it; none in a new reason.
    const int id = txtBezeichnung->property("Tag").toString().toInt();
    // Only a reason loaded from the list can be deleted; a new reason (0), or fields whose tag
    // differs from the loaded ID, do nothing.
    if (id == 0 || id != m_standID || !ObjAusfallgruende)
        return;
    ObjAusfallgruende->setGrundID(id);
    QString meldung;
    const clsAusfallgruende::Ausgang ausgang = ObjAusfallgruende->Delete(m_stand, m_standName, meldung);
    if (ausgang == clsAusfallgruende::Ausgang::Geaendert) {
        // Nothing deleted: the reason as another workstation stored it.
        GrundZeigen(id);
        FormUtil::AblehnungMelden(this, meldung, lvListe);
        return;
    }
    // Deleted, gone or failed: the list is refilled and the fields are reset to a new reason.
    ListeFuellen();
    cmdNeu_Click();
}
