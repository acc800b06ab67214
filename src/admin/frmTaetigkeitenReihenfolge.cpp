/*
 * Shows all action slots in their button order with a preview of the terminal's buttons in a
 * three-column grid. The user moves one row up or down, and "&Ok" saves the order. All state lives
 * in m_reihenfolge: the constructor loads it, Hoch and Runter change it, and Speichern saves it.
 * zeigeListe and RefreshVorschau rebuild the list and the preview from it after each change. The
 * selection decides through lvListe_Click which move buttons are on. A save refused for changed
 * data reloads the stored order before it reports why.
 */
#include "frmTaetigkeitenReihenfolge.h"

#include "Darstellung.h"
#include "FormUtil.h"
#include "ListFill.h"
#include "Objects.h"
#include "clsData.h"
#include "modMeldungen.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Taetigkeiten;

QString frmTaetigkeitenReihenfolge::VorschauSchrift()
{
    // "MS Sans Serif" is used when the font database lists it, in any letter case; otherwise
    // Arial.
    const QString ms = QStringLiteral("MS Sans Serif");
    return QFontDatabase::families().contains(ms, Qt::CaseInsensitive) ? ms : QStringLiteral("Arial");
}

frmTaetigkeitenReihenfolge::frmTaetigkeitenReihenfolge(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTaetigkeitenReihenfolge"));
    setWindowTitle(QStringLiteral("Reihenfolge der Aktionsschaltflächen"));

    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    haupt->addLayout(oben, 1);

    auto *links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Aktionen"), this));
    auto *listeZeile = new QHBoxLayout;
    lvListe = new QTreeWidget(this);
    lvListe->setObjectName(QStringLiteral("lvListe"));
    lvListe->setRootIsDecorated(false);
    lvListe->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Sortierreihenfolge")});
    lvListe->setColumnWidth(0, Darstellung::Px(350));
    lvListe->setColumnWidth(1, Darstellung::Px(3165));
    lvListe->setColumnWidth(2, Darstellung::Px(1500));
    lvListe->setFixedWidth(Darstellung::Px(350 + 3165 + 1500) + 8);
    listeZeile->addWidget(lvListe);
    auto *knoepfe = new QVBoxLayout;
    cmdHoch = new QPushButton(QStringLiteral("Hoch"), this);
    cmdHoch->setObjectName(QStringLiteral("cmdHoch"));
    cmdRunter = new QPushButton(QStringLiteral("Runter"), this);
    cmdRunter->setObjectName(QStringLiteral("cmdRunter"));
    knoepfe->addWidget(cmdHoch);
    knoepfe->addWidget(cmdRunter);
    knoepfe->addStretch(1);
    listeZeile->addLayout(knoepfe);
    links->addLayout(listeZeile, 1);
    oben->addLayout(links);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Vorschau"), this));
    pctVorschau = new QWidget(this);
    pctVorschau->setObjectName(QStringLiteral("pctVorschau"));
    pctVorschau->setAutoFillBackground(true);
    QPalette pal = pctVorschau->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 255));
    pctVorschau->setPalette(pal);
    auto *vg = new QGridLayout(pctVorschau);
    lblAktion = new QLabel(QStringLiteral("2. Aktion wählen"), pctVorschau);
    QFont fett = lblAktion->font();
    fett.setBold(true);
    lblAktion->setFont(fett);
    lblAktion->setStyleSheet(QStringLiteral("color: white;"));
    vg->addWidget(lblAktion, 0, 0, 1, 3);
    QFont knopf(VorschauSchrift());
    // The preview buttons use 9.75-point bold text.
    knopf.setPointSizeF(9.75);
    knopf.setBold(true);
    for (int p = 1; p <= AnzahlSlots; ++p) {
        auto *b = new QPushButton(pctVorschau);
        b->setObjectName(QStringLiteral("cmdTaetigkeit%1").arg(p));
        b->setFont(knopf);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(255,255,192); color: black; "
                                        "border: 1px solid gray; padding: 4px; }"
                                        "QPushButton:disabled { color: gray; }"));
        b->setFixedSize(Darstellung::Px(2400), Darstellung::Px(735));
        // Row 0 holds the label; position p goes to row 1 + (p-1)/3 and column (p-1)%3. For
        // example, p = 5 lands in row 2, column 1, and p = 9 in row 3, column 2.
        vg->addWidget(b, 1 + (p - 1) / 3, (p - 1) % 3);
        cmdTaetigkeit[p] = b;
    }
    rechts->addWidget(pctVorschau);
    rechts->addStretch(1);
    oben->addLayout(rechts);

    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    unten->addWidget(cmdCancel);
    unten->addWidget(cmdOK);
    haupt->addLayout(unten);

    // Selection changes, not clicks, update the buttons, so keyboard moves also count.
    connect(lvListe, &QTreeWidget::itemSelectionChanged, this, &frmTaetigkeitenReihenfolge::lvListe_Click);
    connect(cmdHoch, &QPushButton::clicked, this, &frmTaetigkeitenReihenfolge::cmdHoch_Click);
    connect(cmdRunter, &QPushButton::clicked, this, &frmTaetigkeitenReihenfolge::cmdRunter_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTaetigkeitenReihenfolge::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });
    // Escape cancels, as in every dialog with "&Abbruch"; Enter keeps moving in the list.
    FormUtil::Standardknoepfe(this, nullptr, cmdCancel);

    // --- Load ---
    if (ObjData)
        m_reihenfolge.Laden(*ObjData);   // a failure has been shown; the placeholders stay
    // When the load failed or there is no ObjData, list and preview show the placeholders
    // m_reihenfolge holds.
    zeigeListe();
    RefreshVorschau();
    // No row is selected at first, so both move buttons start disabled.
    lvListe->clearSelection();
    lvListe->setCurrentItem(nullptr);
    cmdHoch->setEnabled(false);
    cmdRunter->setEnabled(false);
    setFixedSize(sizeHint());
}

void frmTaetigkeitenReihenfolge::zeigeListe()
{
    // Signals are blocked so that clearing and refilling do not run lvListe_Click halfway through.
    const QSignalBlocker block(lvListe);
    // The selection is kept by row index, not by slot: if row 3 was selected, row 3 is selected
    // again even if a different slot now sits there.
    const int alt = auswahl();
    lvListe->clear();
    for (int p = 1; p <= AnzahlSlots; ++p) {
        const Position &z = m_reihenfolge.Zeilen()[p - 1];
        // The third column shows the list position p, not a stored value.
        auto *item = new QTreeWidgetItem(lvListe, {QString::number(z.nr), z.name, QString::number(p)});
        item->setData(0, ListFill::KeyRole, z.key);
        item->setData(0, ListFill::TagRole, z.nr);
    }
    if (alt >= 0) {
        lvListe->setCurrentItem(lvListe->topLevelItem(alt));
        lvListe->topLevelItem(alt)->setSelected(true);
    }
}

int frmTaetigkeitenReihenfolge::auswahl() const
{
    QTreeWidgetItem *item = lvListe->currentItem();
    // A current item that is not selected counts as no selection, -1.
    if (!item || !item->isSelected())
        return -1;
    return lvListe->indexOfTopLevelItem(item);
}

void frmTaetigkeitenReihenfolge::RefreshVorschau()
{
    for (int p = 1; p <= AnzahlSlots; ++p) {
        bool aktiv = false;
        // Beschriftung returns the caption and whether the slot is active; an inactive button is
        // disabled and turns grey through its style sheet.
        cmdTaetigkeit[p]->setText(FormUtil::Woertlich(m_reihenfolge.Beschriftung(p, &aktiv)));
        cmdTaetigkeit[p]->setEnabled(aktiv);
    }
}

void frmTaetigkeitenReihenfolge::lvListe_Click()
{
    const int i = auswahl();
    // "Hoch" needs a row below the top; "Runter" needs a row above the last. With nine slots, rows
    // 0 to 7 can move down but row 8 cannot.
    cmdHoch->setEnabled(i > 0);
    cmdRunter->setEnabled(i >= 0 && i < AnzahlSlots - 1);
}

void frmTaetigkeitenReihenfolge::cmdHoch_Click()
{
    const int i = auswahl();
    // If m_reihenfolge refuses the move, list and preview stay as they are.
    if (i <= 0 || !m_reihenfolge.Hoch(i))
        return;
    {
        // The selection follows the moved row, e.g. row 4 moved up is selected as row 3.
        const QSignalBlocker block(lvListe);
        zeigeListe();
        lvListe->clearSelection();
        lvListe->setCurrentItem(lvListe->topLevelItem(i - 1));
        lvListe->topLevelItem(i - 1)->setSelected(true);
    }
    // lvListe_Click is called by hand because the blocked signals did not call it.
    lvListe_Click();
    RefreshVorschau();
}

void frmTaetigkeitenReihenfolge::cmdRunter_Click()
{
    const int i = auswahl();
    // The same bound as in lvListe_Click guards a move down from the last row.
    if (i < 0 || i >= AnzahlSlots - 1 || !m_reihenfolge.Runter(i))
        return;
    {
        const QSignalBlocker block(lvListe);
        zeigeListe();
        lvListe->clearSelection();
        lvListe->setCurrentItem(lvListe->topLevelItem(i + 1));
        lvListe->topLevelItem(i + 1)->setSelected(true);
    }
    lvListe_Click();
    RefreshVorschau();
}

void frmTaetigkeitenReihenfolge::cmdOK_Click()
{
    if (!ObjData)
        return;
    QString veraltet;
    // A failure without a refusal text has already been reported; the dialog stays open with the
    // user's order.
    if (!m_reihenfolge.Speichern(*ObjData, &veraltet)) {
        if (veraltet.isEmpty())
            return;   // the common error message has been shown; the old order is whole
        // Another workstation changed the actions meanwhile: the order as stored now,
        // then why.
        m_reihenfolge.Laden(*ObjData);
        {
            // After the reload nothing is selected, so both move buttons go off and the user
            // starts from the stored order.
            const QSignalBlocker block(lvListe);
            zeigeListe();
            lvListe->clearSelection();
            lvListe->setCurrentItem(nullptr);
        }
        lvListe_Click();
        RefreshVorschau();
        FormUtil::AblehnungMelden(this, veraltet, lvListe);
        return;
    }
    // Only a successful save shows this message and closes the window.
    modMeldungen::MsgBox(QMessageBox::Information, MeldungReihenfolgeGespeichert, QMessageBox::Ok,
                         QMessageBox::NoButton, this);
    FormUtil::FensterSchliessen(this);
}
