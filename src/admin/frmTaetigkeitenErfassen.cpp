/*
 * Edits the terminal's action slots in three group boxes: the slot list, the slot's fields and
 * each user group's right to clock it. LoadTaetigkeiten lists every slot, using placeholders where
 * nothing is stored. Choosing a row runs lvListe_Click, which calls zeigeSlot; that reads the slot
 * and keeps m_slot, m_name, m_stand and one stand per group in m_rechte. The save and both rights
 * buttons act on m_slot and hand those stands to the service. When the service answers with a
 * refusal text, zeigeVeraltet re-reads the slot and reports it. Each step is also reported as a
 * command to ObjDMS, and the unload command goes out exactly once.
 */
#include "frmTaetigkeitenErfassen.h"

#include "Darstellung.h"
#include "FormUtil.h"
#include "ListFill.h"
#include "Listenwahl.h"
#include "Objects.h"
#include "TaetigkeitenService.h"
#include "clsDMS.h"
#include "clsData.h"
#include "modMeldungen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Taetigkeiten;

namespace {

// Group i in this list is group number i + 1 and sits in row i of lvRechte; setzeRecht relies on
// that order.
const QStringList &Gruppen = Benutzergruppen;

QCheckBox *Kasten(const QString &name, const QString &text, QWidget *parent)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

} // namespace

frmTaetigkeitenErfassen::frmTaetigkeitenErfassen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTaetigkeitenErfassen"));
    setWindowTitle(QStringLiteral("Aktionen verwalten"));

    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    haupt->addLayout(oben, 1);

    // --- slots ---
    Frame1 = new QGroupBox(QStringLiteral("Aktionen"), this);
    auto *l1 = new QVBoxLayout(Frame1);
    lvListe = new QTreeWidget(Frame1);
    lvListe->setObjectName(QStringLiteral("lvListe"));
    lvListe->setRootIsDecorated(false);
    lvListe->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("DisplayNr")});
    lvListe->setColumnWidth(0, Darstellung::Px(350));
    lvListe->setColumnWidth(1, Darstellung::Px(3165));
    lvListe->setColumnHidden(2, true);
    lvListe->setFixedWidth(Darstellung::Px(350 + 3165) + 6);
    l1->addWidget(lvListe);
    oben->addWidget(Frame1);

    // --- fields of the slot ---
    Frame2 = new QGroupBox(this);
    auto *g = new QGridLayout(Frame2);
    txtBez = new QLineEdit(Frame2);
    txtBez->setObjectName(QStringLiteral("txtBez"));
    // Name and both extra-field captions are capped at 50 characters in the field itself.
    txtBez->setMaxLength(50);
    chkProduktiv = Kasten(QStringLiteral("chkProduktiv"), QStringLiteral("Produktive Aktion"), Frame2);
    chkPausenzeit = Kasten(QStringLiteral("chkPausenzeit"), QStringLiteral("die Aktion ist eine Pausenzeit"), Frame2);
    chkZusatz1 = Kasten(QStringLiteral("chkZusatz1"), QStringLiteral("Zusatzinformation nötig"), Frame2);
    txtZusatz1 = new QLineEdit(Frame2);
    txtZusatz1->setObjectName(QStringLiteral("txtZusatz1"));
    txtZusatz1->setMaxLength(50);
    chkZusatz2 = Kasten(QStringLiteral("chkZusatz2"), QStringLiteral("2. Zusatzinformation"), Frame2);
    txtZusatz2 = new QLineEdit(Frame2);
    txtZusatz2->setObjectName(QStringLiteral("txtZusatz2"));
    txtZusatz2->setMaxLength(50);
    chkZusatz2Pflichtfeld = Kasten(QStringLiteral("chkZusatz2Pflichtfeld"), QStringLiteral("Pflichtfeld"), Frame2);
    cmdSave = new QPushButton(QStringLiteral("&Speichern"), Frame2);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    lblHinweis = new QLabel(QStringLiteral("Diese Aktion darf nicht verändert werden"), Frame2);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    auto *lblBez = new QLabel(QStringLiteral("Bezeichnung"), Frame2);
    lblBez->setBuddy(txtBez);
    g->addWidget(lblBez, 0, 0, 1, 2);
    g->addWidget(txtBez, 1, 0, 1, 2);
    g->addWidget(chkProduktiv, 2, 0, 1, 2);
    g->addWidget(chkPausenzeit, 3, 0, 1, 2);
    g->addWidget(chkZusatz1, 4, 0, 1, 2);
    g->addWidget(txtZusatz1, 5, 0, 1, 2);
    g->addWidget(chkZusatz2, 6, 0, 1, 2);
    g->addWidget(txtZusatz2, 7, 0);
    g->addWidget(chkZusatz2Pflichtfeld, 7, 1);
    // Row 8 takes all spare height, which pushes the hint and the save button to the bottom of the
    // frame.
    g->setRowStretch(8, 1);
    g->addWidget(lblHinweis, 9, 0, 1, 2);
    g->addWidget(cmdSave, 10, 1, Qt::AlignRight);
    Frame2->setMinimumWidth(260);
    oben->addWidget(Frame2);

    // --- group rights ---
    Frame3 = new QGroupBox(QStringLiteral("Berechtigungen für gewählte Aktion"), this);
    auto *l3 = new QVBoxLayout(Frame3);
    lvRechte = new QTreeWidget(Frame3);
    lvRechte->setObjectName(QStringLiteral("lvRechte"));
    lvRechte->setRootIsDecorated(false);
    lvRechte->setHeaderLabels({QStringLiteral("Benutzergruppe"), QStringLiteral("Recht")});
    lvRechte->setColumnWidth(0, Darstellung::Px(1920));
    lvRechte->setColumnWidth(1, Darstellung::Px(645));
    lvRechte->setFixedWidth(Darstellung::Px(1920 + 645) + 6);
    cmdAddRecht = new QPushButton(QStringLiteral("Gruppe darf Aktion stempeln"), Frame3);
    cmdAddRecht->setObjectName(QStringLiteral("cmdAddRecht"));
    cmdRemoveRecht = new QPushButton(QStringLiteral("Gruppe darf Aktion nicht stempeln"), Frame3);
    cmdRemoveRecht->setObjectName(QStringLiteral("cmdRemoveRecht"));
    l3->addWidget(lvRechte, 1);
    l3->addWidget(cmdAddRecht);
    l3->addWidget(cmdRemoveRecht);
    oben->addWidget(Frame3);

    cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdClose);
    haupt->addLayout(unten);

    // The nine slots are always listed: no row loses its record.
    m_wahl = new Listenwahl(this, lvListe, {[this] { lvListe_Click(); }, {}, {}});
    connect(chkZusatz1, &QCheckBox::toggled, this, [this] { zusatzFeld(chkZusatz1, txtZusatz1); });
    connect(chkZusatz2, &QCheckBox::toggled, this, [this] { zusatzFeld(chkZusatz2, txtZusatz2); });
    connect(cmdSave, &QPushButton::clicked, this, &frmTaetigkeitenErfassen::cmdSave_Click);
    connect(cmdAddRecht, &QPushButton::clicked, this, &frmTaetigkeitenErfassen::cmdAddRecht_Click);
    connect(cmdRemoveRecht, &QPushButton::clicked, this, &frmTaetigkeitenErfassen::cmdRemoveRecht_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });

    // --- Load ---
    cmdSave->setVisible(false);
    // Until a slot is shown, neither the save button nor the hint is visible and both rights
    // buttons are off.
    lblHinweis->setVisible(false);
    cmdAddRecht->setEnabled(false);
    cmdRemoveRecht->setEnabled(false);
    // Both checkboxes start unchecked, so this makes both caption fields read-only with the
    // tooltip background.
    zusatzFeld(chkZusatz1, txtZusatz1);
    zusatzFeld(chkZusatz2, txtZusatz2);
    // One row per group, keyed "R1", "R2" and so on, with the group number as tag. Every group
    // starts as "Ja" until a slot is shown.
    for (int i = 0; i < Gruppen.size(); ++i) {
        auto *item = new QTreeWidgetItem(lvRechte, {Gruppen.at(i), QStringLiteral("Ja")});
        item->setData(0, ListFill::KeyRole, QStringLiteral("R%1").arg(i + 1));
        item->setData(0, ListFill::TagRole, i + 1);
    }
    // With no current group, both rights handlers return early until the user picks a group row.
    lvRechte->clearSelection();
    lvRechte->setCurrentItem(nullptr);
    // LoadTaetigkeiten sends "TaetigkeitenErfassen_ListeGeladen" before the "FormLoad" command
    // below, so the two go out in that order.
    LoadTaetigkeiten();
    sende(QStringLiteral("TaetigkeitenErfassen_FormLoad"));

    // The window is at least Px(11400) by Px(5400), or larger if the layout needs more, and cannot
    // be resized.
    setFixedSize(sizeHint().expandedTo(QSize(Darstellung::Px(11400), Darstellung::Px(5400))));
}

frmTaetigkeitenErfassen::~frmTaetigkeitenErfassen()
{
    // Unloaded without a close (the main window going away): the hook still goes out once.
    sendeUnload();
}

void frmTaetigkeitenErfassen::closeEvent(QCloseEvent *event)
{
    sendeUnload();
    event->accept();
}

void frmTaetigkeitenErfassen::sendeUnload()
{
    // A close followed by destruction reaches this function twice; the flag lets only the first
    // call send.
    if (m_unloadGesendet)
        return;
    m_unloadGesendet = true;
    sende(QStringLiteral("TaetigkeitenErfassen_FormUnload"));
}

void frmTaetigkeitenErfassen::sende(const QString &befehl, const QVariantList &argumente)
{
    if (!ObjDMS)
        return;
    // The command name goes first, followed by any arguments, in one list.
    QVariantList p{befehl};
    p += argumente;
    ObjDMS->CommandProc(p);   // the answer is not used
}

void frmTaetigkeitenErfassen::LoadTaetigkeiten()
{
    const Listenwahl::Stille still(*m_wahl);
    lvListe->clear();
    // Every slot row is created first, showing Unbenutzt and keyed "T1" to "T9"; stored data then
    // overwrites the rows it has.
    for (int nr = 1; nr <= AnzahlSlots; ++nr) {
        auto *item = new QTreeWidgetItem(lvListe, {QString::number(nr), Unbenutzt, QString()});
        item->setData(0, ListFill::KeyRole, QStringLiteral("T%1").arg(nr));
        item->setData(0, ListFill::TagRole, nr);
    }
    if (ObjData) {
        std::array<Slot, AnzahlSlots> slotListe;
        LeseSlots(*ObjData, slotListe);   // rows read before an error stay listed
        for (const Slot &s : slotListe) {
            if (!s.vorhanden)
                continue;
            // Row index is the slot number minus one, e.g. slot 4 is row 3.
            QTreeWidgetItem *item = lvListe->topLevelItem(s.nr - 1);
            item->setText(1, s.bezeichnung.isEmpty() ? Unbenutzt : s.bezeichnung);
            // Without a stored display number the hidden column keeps its empty text.
            if (s.displayNumber.isValid())
                item->setText(2, QString::number(s.displayNumber.toInt()));
        }
    }
    // No row is current afterwards, so the fields keep whatever they showed until a row is chosen.
    lvListe->clearSelection();
    lvListe->setCurrentItem(nullptr);
    sende(QStringLiteral("TaetigkeitenErfassen_ListeGeladen"));
}

void frmTaetigkeitenErfassen::zusatzFeld(QCheckBox *chk, QLineEdit *txt)
{
    const bool an = chk->isChecked();
    txt->setReadOnly(!an);
    QPalette p = txt->palette();
    // An unchecked caption field gets the ToolTipBase background to mark it read-only; a checked
    // one gets the window's normal base colour.
    p.setColor(QPalette::Base, an ? palette().color(QPalette::Base) : palette().color(QPalette::ToolTipBase));
    txt->setPalette(p);
    // The mandatory flag can only change while the second extra field is switched on.
    if (chk == chkZusatz2)
        chkZusatz2Pflichtfeld->setEnabled(an);
}

void frmTaetigkeitenErfassen::setzeRecht(int gruppe, bool erlaubt)
{
    // A group number without a row is ignored.
    if (QTreeWidgetItem *item = lvRechte->topLevelItem(gruppe - 1))
        item->setText(1, erlaubt ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

void frmTaetigkeitenErfassen::lvListe_Click()
{
    QTreeWidgetItem *item = lvListe->currentItem();
    // A current row that is not selected does nothing, which is also the state after a reload.
    if (!item || !item->isSelected() || !ObjData)
        return;
    zeigeSlot(ListFill::Tag(item).toInt());
}

bool frmTaetigkeitenErfassen::zeigeSlot(int n)
{
    Slot s;
    Datenstand stand;
    // On a read failure m_slot, m_stand and the fields keep the previous slot.
    if (!LeseSlot(*ObjData, n, s, &stand))
        return false;
    m_slot = n;
    m_stand = stand;
    m_name = s.bezeichnung;
    txtBez->setText(s.bezeichnung);
    chkProduktiv->setChecked(s.produktiv);
    chkPausenzeit->setChecked(s.pausenzeit);
    // Each extra-field checkbox follows from whether its stored caption is non-empty; an empty
    // caption leaves the box unchecked.
    chkZusatz1->setChecked(!s.zusatz1.isEmpty());
    txtZusatz1->setText(s.zusatz1);
    chkZusatz2->setChecked(!s.zusatz2.isEmpty());
    txtZusatz2->setText(s.zusatz2);
    chkZusatz1->setEnabled(true);
    chkZusatz2->setEnabled(true);
    chkZusatz2Pflichtfeld->setChecked(s.zusatz2Pflichtfeld);
    zusatzFeld(chkZusatz1, txtZusatz1);
    zusatzFeld(chkZusatz2, txtZusatz2);
    // The rights buttons need a stored slot whose name is not blank; for example, a name of "  "
    // leaves them off.
    const bool benannt = s.vorhanden && !s.bezeichnung.trimmed().isEmpty();
    cmdAddRecht->setEnabled(benannt);
    cmdRemoveRecht->setEnabled(benannt);

    // Each group's right as stored, taken before the rights are read.
    for (int gruppe = 1; gruppe <= Gruppen.size(); ++gruppe)
        m_rechte[gruppe - 1] = StandRecht(*ObjData, gruppe, n);
    // All groups are shown as allowed first; then every group in the stored prohibitions turns to
    // "Nein". If that read fails, all stay "Ja".
    QSet<int> verboten;
    for (int gruppe = 1; gruppe <= Gruppen.size(); ++gruppe)
        setzeRecht(gruppe, true);
    if (LeseVerbote(*ObjData, n, verboten))
        for (int gruppe : std::as_const(verboten))
            setzeRecht(gruppe, false);

    // Slots up to LetzterFesterSlot show the hint instead of the save button.
    cmdSave->setVisible(n > LetzterFesterSlot);
    lblHinweis->setVisible(n <= LetzterFesterSlot);
    // The slot number goes out as an int here, but after a save it goes out as text.
    sende(QStringLiteral("TaetigkeitenErfassen_EintragGewählt"), {QVariant(n)});
    return true;
}

void frmTaetigkeitenErfassen::zeigeVeraltet(const QString &meldung, QWidget *weiter)
{
    // The slot as stored now, in its fields and its list row, then why.
    const int n = m_slot;
    // zeigeSlot does not touch the list, so the row is read a second time to refresh it. If either
    // read fails, the row stays as it was.
    Slot s;
    if (zeigeSlot(n)) {
        if (QTreeWidgetItem *item = lvListe->topLevelItem(n - 1); item && LeseSlot(*ObjData, n, s)) {
            item->setText(1, s.bezeichnung.isEmpty() ? Unbenutzt : s.bezeichnung);
            // Unlike LoadTaetigkeiten, this also clears a display number the slot no longer has.
            item->setText(2, s.displayNumber.isValid() ? QString::number(s.displayNumber.toInt()) : QString());
        }
    }
    // The refusal is reported even when the re-read failed.
    FormUtil::AblehnungMelden(this, meldung, weiter);
}

void frmTaetigkeitenErfassen::cmdSave_Click()
{
    const int n = m_slot;
    // A fixed slot, or having no data objects, never saves here, even if the button were reached.
    if (n <= LetzterFesterSlot || !ObjData)
        return;
    SlotEingabe e;
    e.bezeichnung = txtBez->text();
    e.produktiv = chkProduktiv->isChecked();
    e.pausenzeit = chkPausenzeit->isChecked();
    e.zusatz1An = chkZusatz1->isChecked();
    e.zusatz1 = txtZusatz1->text();
    e.zusatz2An = chkZusatz2->isChecked();
    e.zusatz2 = txtZusatz2->text();
    e.zusatz2Pflichtfeld = chkZusatz2Pflichtfeld->isChecked();

    // Display numbers are taken from each row's hidden column; a blank or non-numeric entry counts
    // as 0, e.g. "" gives 0 and " 3 " gives 3.
    std::array<int, AnzahlSlots> gezeigt{};
    for (int i = 0; i < AnzahlSlots && i < lvListe->topLevelItemCount(); ++i) {
        bool ok = false;
        const int v = lvListe->topLevelItem(i)->text(2).trimmed().toInt(&ok);
        gezeigt[i] = ok ? v : 0;
    }
    // m_stand is passed by pointer together with the name as last shown or saved.
    const SpeicherErgebnis r = Speichere(*ObjData, n, e, gezeigt, &m_stand, m_name);
    // A refusal for changed data is handled before any input message.
    if (!r.veraltet.isEmpty()) {
        zeigeVeraltet(r.veraltet, txtBez);
        return;
    }
    if (r.meldung.vorhanden()) {
        modMeldungen::MsgBox(QMessageBox::Warning, r.meldung.text, QMessageBox::Ok, QMessageBox::NoButton, this);
        // The message can name a field by object name, e.g. txtBez; when that widget is found, it
        // gets the focus.
        if (!r.meldung.feld.isEmpty())
            if (auto *w = findChild<QWidget *>(r.meldung.feld))
                w->setFocus();
        return;
    }
    if (!r.gespeichert)
        return;   // the common error message has been shown
    // The next save and the rights buttons now compare against the name just saved.
    m_name = txtBez->text();

    if (QTreeWidgetItem *item = lvListe->topLevelItem(n - 1)) {
        item->setText(1, txtBez->text());
        // The display number comes from the save result, not from the old row text.
        item->setText(2, QString::number(r.displayNumber));
    }
    sende(QStringLiteral("TaetigkeitenErfassen_EintragGespeichert"), {QVariant(QString::number(n))});
    // An open terminal shows the saved names and flags on its buttons.
    if (QWidget *terminal = modAllgemein::FindForm(QStringLiteral("frmDurchgang")))
        FormUtil::Aufrufen(terminal, "CreateButtonListe");
    // The rights buttons follow the typed name, e.g. a blank name disables them.
    const bool benannt = !txtBez->text().trimmed().isEmpty();
    cmdAddRecht->setEnabled(benannt);
    cmdRemoveRecht->setEnabled(benannt);
}

void frmTaetigkeitenErfassen::cmdAddRecht_Click()
{
    // The slot the fields show, whatever row the list highlights.
    QTreeWidgetItem *gruppe = lvRechte->currentItem();
    // Nothing happens without a shown slot, or when the current group row is not selected.
    if (m_slot <= 0 || !gruppe || !gruppe->isSelected() || !ObjData)
        return;
    // The row's tag is the group number, 1-based.
    const int g = ListFill::Tag(gruppe).toInt();
    // The refusal text stays empty unless the service fills it.
    QString veraltet;
    // The range check guards the index into m_rechte; that group's stand is handed over by
    // pointer. If the call fails without a refusal text, the row keeps its old value.
    if (g >= 1 && g <= int(m_rechte.size())
        && ErlaubeGruppe(*ObjData, g, m_slot, &m_rechte[g - 1], m_name, &veraltet))
        setzeRecht(g, true);
    else if (!veraltet.isEmpty())
        zeigeVeraltet(veraltet, lvRechte);
}

void frmTaetigkeitenErfassen::cmdRemoveRecht_Click()
{
    // The slot the fields show, whatever row the list highlights.
    QTreeWidgetItem *gruppe = lvRechte->currentItem();
    // The same guards as the allow handler: a shown slot and a selected group row.
    if (m_slot <= 0 || !gruppe || !gruppe->isSelected() || !ObjData)
        return;
    const int g = ListFill::Tag(gruppe).toInt();
    QString veraltet;
    // This mirrors the allow handler; a failure without a refusal text changes nothing in the
    // list.
    if (g >= 1 && g <= int(m_rechte.size())
        && VerbieteGruppe(*ObjData, g, m_slot, &m_rechte[g - 1], m_name, &veraltet))
        setzeRecht(g, false);
    else if (!veraltet.isEmpty())
        zeigeVeraltet(veraltet, lvRechte);
}
