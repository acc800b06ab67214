/*
 * Maintains holidays: a list of all holidays on the left and an editor on the right that shows one
 * Felder record. The record is either loaded from the clicked list entry or a fresh one from Neu.
 * Listenwahl ties the list to lvListe_Click, a reread-and-refill, and cmdNew_Click. m_felder keeps
 * the record last shown and m_stand its stand, and both go with the save and delete calls of
 * FeiertagService; when those report the holiday as stale, zeigeVeraltet rereads and shows what is
 * stored now. Fixed and Easter-relative holidays use two pages of a stacked layout, switched by
 * the radio pair.
 */
#include "frmFeiertage.h"

#include "Darstellung.h"
#include "DomainObjects.h"
#include "FormUtil.h"
#include "KeyFilter.h"
#include "ListFill.h"
#include "Listenwahl.h"
#include "clsFeiertage.h"
#include "modAllgemein.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace FeiertagService;

namespace {
std::function<QDate()> &heuteFn()
{
    static std::function<QDate()> f;
    return f;
}
} // namespace

void frmFeiertage::SetHeute(std::function<QDate()> heute) { heuteFn() = std::move(heute); }

// Year of the injected clock, or of today when none is set; passed to Lade and Speichere.
int frmFeiertage::AktuellesJahr()
{
    return (heuteFn() ? heuteFn()() : QDate::currentDate()).year();
}

frmFeiertage::frmFeiertage(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFeiertage"));
    setWindowTitle(Titel);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *haupt = new QHBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Feiertage"), this);
    auto *l1 = new QVBoxLayout(Frame1);
    lvListe = new QTreeWidget(Frame1);
    lvListe->setObjectName(QStringLiteral("lvListe"));
    lvListe->setRootIsDecorated(false);
    lvListe->setHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Art")});
    lvListe->setColumnWidth(0, Darstellung::Px(2129));
    lvListe->setColumnWidth(1, Darstellung::Px(989));
    lvListe->setFixedWidth(Darstellung::Px(2129 + 989) + 24);
    lvListe->setMinimumHeight(Darstellung::Px(4200));
    l1->addWidget(lvListe);
    haupt->addWidget(Frame1);

    auto *rechts = new QVBoxLayout;
    frmFeiertageSettings = new QGroupBox(QStringLiteral("neuen Feiertage erfassen"), this);
    frmFeiertageSettings->setObjectName(QStringLiteral("frmFeiertageSettings"));
    auto *g = new QVBoxLayout(frmFeiertageSettings);
    g->addWidget(new QLabel(QStringLiteral("Bezeichnung"), frmFeiertageSettings));
    txtBez = new QLineEdit(frmFeiertageSettings);
    txtBez->setObjectName(QStringLiteral("txtBez"));
    txtBez->setMaxLength(50);
    g->addWidget(txtBez);
    g->addWidget(new QLabel(QStringLiteral("Art des Feiertages"), frmFeiertageSettings));
    auto *arten = new QHBoxLayout;
    // Index 1 is the fixed kind and 0 the variable one, matching Felder::fest; the fixed button is
    // added to the row first.
    optFTArt[1] = new QRadioButton(QStringLiteral("Fest"), frmFeiertageSettings);
    optFTArt[1]->setObjectName(QStringLiteral("optFTArt1"));
    optFTArt[0] = new QRadioButton(QStringLiteral("Variabel"), frmFeiertageSettings);
    optFTArt[0]->setObjectName(QStringLiteral("optFTArt0"));
    arten->addWidget(optFTArt[1]);
    arten->addWidget(optFTArt[0]);
    arten->addStretch(1);
    g->addLayout(arten);

    // Picture1 holds the fixed date and Picture2 the offset from Easter Sunday; optFTArt_Click
    // picks the page.
    auto *stapel = new QStackedLayout;
    m_stapel = stapel;
    Picture1 = new QWidget(frmFeiertageSettings);
    auto *p1 = new QVBoxLayout(Picture1);
    p1->setContentsMargins(0, 0, 0, 0);
    p1->addWidget(new QLabel(QStringLiteral("Feiertag ist am (dd.mm)"), Picture1));
    txtDefFest = new QLineEdit(Picture1);
    txtDefFest->setObjectName(QStringLiteral("txtDefFest"));
    txtDefFest->setMaxLength(10);
    txtDefFest->setMaximumWidth(Darstellung::Px(1200));
    KeyFilter::Install(txtDefFest, modCheckValues::CheckKeyDatum);
    p1->addWidget(txtDefFest);
    p1->addStretch(1);
    Picture2 = new QWidget(frmFeiertageSettings);
    auto *p2 = new QHBoxLayout(Picture2);
    p2->setContentsMargins(0, 0, 0, 0);
    p2->addWidget(new QLabel(QStringLiteral("Ostersonntag"), Picture2));
    cbPlusMinus = new QComboBox(Picture2);
    cbPlusMinus->setObjectName(QStringLiteral("cbPlusMinus"));
    p2->addWidget(cbPlusMinus);
    txtTage = new QLineEdit(Picture2);
    txtTage->setObjectName(QStringLiteral("txtTage"));
    txtTage->setMaxLength(3);
    txtTage->setMaximumWidth(Darstellung::Px(700));
    KeyFilter::Install(txtTage, modCheckValues::CheckKeyZahl);
    p2->addWidget(txtTage);
    p2->addWidget(new QLabel(QStringLiteral("Tage"), Picture2));
    p2->addStretch(1);
    stapel->addWidget(Picture1);
    stapel->addWidget(Picture2);
    g->addLayout(stapel);
    chkEnable = new QCheckBox(QStringLiteral("Feiertag ist gültig"), frmFeiertageSettings);
    chkEnable->setObjectName(QStringLiteral("chkEnable"));
    g->addWidget(chkEnable);
    auto *knoepfe = new QHBoxLayout;
    cmdNew = new QPushButton(QStringLiteral("&Neu"), frmFeiertageSettings);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdDelete = new QPushButton(QStringLiteral("&Löschen"), frmFeiertageSettings);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdSave = new QPushButton(QStringLiteral("&Speichern"), frmFeiertageSettings);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    knoepfe->addWidget(cmdNew);
    knoepfe->addWidget(cmdDelete);
    knoepfe->addWidget(cmdSave);
    g->addLayout(knoepfe);
    rechts->addWidget(frmFeiertageSettings);
    rechts->addStretch(1);
    cmdClose = new QPushButton(QStringLiteral("S&chließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    rechts->addWidget(cmdClose, 0, Qt::AlignRight);
    haupt->addLayout(rechts);

    // The dialog names no default button: Enter in a field presses none of them (it
    // would empty the form with "Neu"); Enter on a focused button presses that one.

    m_wahl = new Listenwahl(this, lvListe,
                            {[this] { lvListe_Click(); },
                             [this] {
                                 // The second callback rereads the stored holidays before
                                 // refilling the list.
                                 if (ObjFeiertage)
                                     ObjFeiertage->NeuLesen();
                                 fuelleListe();
                             },
                             [this] { cmdNew_Click(); }});
    connect(optFTArt[0], &QRadioButton::toggled, this, &frmFeiertage::optFTArt_Click);
    connect(optFTArt[1], &QRadioButton::toggled, this, &frmFeiertage::optFTArt_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmFeiertage::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmFeiertage::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmFeiertage::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // --- Load ---
    cbPlusMinus->addItems({QStringLiteral("Plus"), QStringLiteral("Minus")});
    // The combo needs its items before cmdNew_Click sets index 0, and the size is fixed from the
    // filled layout afterwards.
    cmdNew_Click();
    fuelleListe();
    setFixedSize(sizeHint());
}

void frmFeiertage::fuelleListe()
{
    {
        // The guard lives only for the refill and ends before Leeren.
        const Listenwahl::Stille still(*m_wahl);
        if (ObjFeiertage)
            ListFill::GetFeiertagsListe(*ObjFeiertage, lvListe, true);
    }
    m_wahl->Leeren();
}

void frmFeiertage::optFTArt_Click()
{
    m_stapel->setCurrentWidget(optFTArt[1]->isChecked() ? Picture1 : Picture2);
}

void frmFeiertage::sperre(bool bearbeitbar)
{
    // Read-only fields get the tooltip background. chkEnable is left out, so the valid flag stays
    // changeable even when the holiday is not editable.
    for (QLineEdit *e : {txtBez, txtDefFest, txtTage}) {
        e->setReadOnly(!bearbeitbar);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, bearbeitbar ? palette().color(QPalette::Base) : palette().color(QPalette::ToolTipBase));
        e->setPalette(p);
    }
    cbPlusMinus->setEnabled(bearbeitbar);
    optFTArt[0]->setEnabled(bearbeitbar);
    optFTArt[1]->setEnabled(bearbeitbar);
}

void frmFeiertage::zeige(const Felder &f)
{
    m_felder = f;
    txtBez->setText(f.name);
    chkEnable->setChecked(f.aktiv);
    optFTArt[f.fest ? 1 : 0]->setChecked(true);
    // A negative plusMinus leaves the combo as it is.
    if (f.plusMinus >= 0)
        cbPlusMinus->setCurrentIndex(f.plusMinus);
    txtTage->setText(f.tage);
    txtDefFest->setText(f.datum);
    sperre(f.bearbeitbar());
    // setChecked on an already checked button emits no toggled, so the page is set here explicitly
    // to stay in step.
    optFTArt_Click();
}

Felder frmFeiertage::lese() const
{
    // Starts from m_felder so values the form does not show, such as the id, carry over.
    Felder f = m_felder;
    f.name = txtBez->text();
    f.fest = optFTArt[1]->isChecked();
    f.plusMinus = cbPlusMinus->currentIndex();
    f.tage = txtTage->text();
    f.datum = txtDefFest->text();
    f.aktiv = chkEnable->isChecked();
    return f;
}

void frmFeiertage::lvListe_Click()
{
    QTreeWidgetItem *item = lvListe->currentItem();
    // Nothing happens without a selected current item; the form keeps its contents.
    if (!item || !item->isSelected() || !ObjFeiertage)
        return;
    Felder f = lese();
    Datenstand stand;
    // The list item's tag holds the id; on failure the form and m_stand stay as they were.
    if (!Lade(*ObjFeiertage, ListFill::Tag(item).toInt(), AktuellesJahr(), f, &stand)) {
        // Deleted elsewhere since the list was filled: the list as stored, an empty
        // new holiday, and why.
        if (stand.Fehlt())
            m_wahl->Geloescht(Bezeichnung(item->text(0)), Titel);
        return;
    }
    m_stand = stand;
    frmFeiertageSettings->setTitle(QStringLiteral("Feiertag bearbeiten"));
    zeige(f);
    // Delete is offered only for editable holidays; cmdDelete_Click checks the same rule again.
    cmdDelete->setEnabled(f.bearbeitbar());
}

void frmFeiertage::cmdNew_Click()
{
    frmFeiertageSettings->setTitle(QStringLiteral("neuen Feiertage erfassen"));
    Felder f = Neu();
    zeige(f);
    // Cleared after zeige so no stand of a holiday shown before goes with the next save.
    m_stand = Datenstand();
    cbPlusMinus->setCurrentIndex(0);
    cmdDelete->setEnabled(true);
    m_wahl->Leeren();
}

void frmFeiertage::cmdSave_Click()
{
    if (!ObjFeiertage)
        return;
    Felder f = lese();
    // m_felder.name is the name as last shown, given to Speichere besides the edited fields.
    const Ergebnis r = Speichere(*ObjFeiertage, f, AktuellesJahr(), &m_stand, m_felder.name);
    // Checked in this order: stale first, then a message, then a silent no-save.
    if (!r.veraltet.isEmpty()) {
        zeigeVeraltet(r.veraltet, txtBez);
        return;
    }
    if (r.meldung.vorhanden()) {
        modMeldungen::MsgBox(QMessageBox::Information, r.meldung.text, QMessageBox::Ok, QMessageBox::NoButton, this,
                             Titel);
        return;
    }
    if (!r.gespeichert)
        return;
    fuelleListe();
    // After the refill the saved holiday is looked up by its key, F followed by the id (e.g. F12),
    // and selected again.
    QTreeWidgetItem *item = ListFill::FindByKey(lvListe, QStringLiteral("F%1").arg(f.id));
    if (!item) {
        // If the saved holiday is missing from the list, the common error display reports error
        // 35601.
        modAllgemein::SetErr(35601, QStringLiteral("Element nicht gefunden"));
        modAllgemein::ShowFehler(0, QString());
        return;
    }
    m_wahl->Waehlen(lvListe->indexFromItem(item));
}

void frmFeiertage::cmdDelete_Click()
{
    if (!m_felder.bearbeitbar() || !ObjFeiertage)
        return;
    QString veraltet;
    // Only a non-empty veraltet stops here; otherwise the list is refilled and the editor starts a
    // new holiday.
    Loesche(*ObjFeiertage, m_felder, &m_stand, &veraltet);
    if (!veraltet.isEmpty()) {
        zeigeVeraltet(veraltet, lvListe);
        return;
    }
    fuelleListe();
    cmdNew_Click();
}

void frmFeiertage::zeigeVeraltet(const QString &meldung, QWidget *weiter)
{
    // The id is kept before the refill; gezeigt is true only if m_felder holds this id after
    // Waehlen.
    const int id = m_felder.id;
    ObjFeiertage->NeuLesen();
    fuelleListe();
    // The holiday as stored now, or a new one when it is gone.
    bool gezeigt = false;
    if (QTreeWidgetItem *item = ListFill::FindByKey(lvListe, QStringLiteral("F%1").arg(id))) {
        m_wahl->Waehlen(lvListe->indexFromItem(item));
        gezeigt = m_felder.id == id;
    }
    // Otherwise an empty new holiday replaces the stale form.
    if (!gezeigt)
        cmdNew_Click();
    // weiter is the widget passed on with the notice: txtBez after a stale save, the list after a
    // stale delete.
    FormUtil::AblehnungMelden(this, meldung, weiter, Titel);
}
