/*
 * Lists the day working-time models and edits one at a time, passing loads and saves through
 * TagesarbeitszeitService. The list's selection runs through a Listenwahl, which is handed
 * lvListe_Click, fuelleListe and cmdNeu_Click. m_key and m_stand name the model the panel shows
 * and its stored stand: leereFelder resets both, ladeModell sets both only after a successful
 * load, and cmdSave_Click passes them to Speichern. A save the service refuses as Veraltet reloads
 * the list and the stored model through zeigeGespeichert before the message is shown.
 */
#include "frmTagesarbeitszeiten.h"

#include "Arbeitszeit.h"
#include "ArbeitszeitFenster.h"
#include "ArbeitszeitListen.h"
#include "DatePicker.h"
#include "FormUtil.h"
#include "KeyFilter.h"
#include "ListFill.h"
#include "Listenwahl.h"
#include "Objects.h"
#include "Tagesarbeitszeiten.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Divisor for the twip sizes used below, e.g. 870 / 15 = 58 pixels for a time field.
constexpr int Twips = 15;

// A fixed-width time field with modCheckValues::CheckKeyZeit installed as its key filter; the
// object name is the one given.
QLineEdit *zeitFeld(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(870 / Twips);
    KeyFilter::Install(e, modCheckValues::CheckKeyZeit);
    return e;
}

} // namespace

frmTagesarbeitszeiten::frmTagesarbeitszeiten(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Tagesarbeitszeiten verwalten"));
    // Without these buttons, and with setFixedSize at the end, the window keeps one size.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto *haupt = new QVBoxLayout(this);

    Frame1 = new QGroupBox(QStringLiteral("Tagesarbeitszeiten"), this);
    auto *l1 = new QVBoxLayout(Frame1);
    chkShowAll = new QCheckBox(QStringLiteral("nur aktuelle Tagesarbeitszeiten anzeigen"), Frame1);
    // Starts checked; fuelleListe passes the inverted state to FillTazListe.
    chkShowAll->setChecked(true);
    lvListe = new QTreeWidget(Frame1);
    lvListe->setObjectName(QStringLiteral("lvListe"));
    lvListe->setRootIsDecorated(false);
    lvListe->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListe->setHeaderLabels({QStringLiteral("Lfd.-Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("A.-Zeit von"),
                              QStringLiteral("A.-Zeit Bis")});
    lvListe->setMinimumHeight(2700 / Twips);
    l1->addWidget(chkShowAll);
    l1->addWidget(lvListe);
    haupt->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("neue Tagesarbeitszeit erfassen"), this);
    auto *g = new QGridLayout(Frame2);
    g->setHorizontalSpacing(8);
    txtLfdNr = ArbeitszeitFenster::Nummernfeld(Frame2);
    txtBezeichnung = new QLineEdit(Frame2);
    txtBezeichnung->setMaxLength(modTagesarbeitszeiten::MaxBezeichnung);
    txtAVon = zeitFeld(Frame2, QStringLiteral("txtAVon"));
    txtABis = zeitFeld(Frame2, QStringLiteral("txtABis"));
    // Three break pairs, index 0-2, named txtP1Von to txtP3Bis.
    for (int i = 0; i < 3; ++i) {
        txtPVon[i] = zeitFeld(Frame2, QStringLiteral("txtP%1Von").arg(i + 1));
        txtPBis[i] = zeitFeld(Frame2, QStringLiteral("txtP%1Bis").arg(i + 1));
    }
    txtGVon = ArbeitszeitFenster::Datumsfeld(Frame2, QStringLiteral("txtGVon"));
    txtGBis = ArbeitszeitFenster::Datumsfeld(Frame2, QStringLiteral("txtGBis"));
    chkFlexzeit = new QCheckBox(QStringLiteral("Bei der Berechnung des Flexzeitkontos die SOLL-Stunden ignorieren."),
                                Frame2);

    auto label = [this](const QString &t) { return new QLabel(t, Frame2); };
    g->addWidget(label(QStringLiteral("Lfd.-Nr.")), 0, 0);
    g->addWidget(txtLfdNr, 0, 1);
    g->addWidget(label(QStringLiteral("Bezeichnung")), 0, 2);
    g->addWidget(txtBezeichnung, 0, 3, 1, 4);
    g->addWidget(label(QStringLiteral("Arbeitsbegin")), 1, 0);
    g->addWidget(txtAVon, 1, 1);
    g->addWidget(label(QStringLiteral("Arbeitsende")), 1, 2);
    g->addWidget(txtABis, 1, 3);
    // Each break takes two grid columns: for i = 2 the heading spans columns 4-5, the labels sit
    // in column 4 and the fields in column 5.
    for (int i = 0; i < 3; ++i) {
        auto *kopf = label(QStringLiteral("Pause %1").arg(i + 1));
        QFont f = kopf->font();
        f.setBold(true);
        kopf->setFont(f);
        g->addWidget(kopf, 2, 2 * i, 1, 2, Qt::AlignCenter);
        g->addWidget(label(QStringLiteral("Anfang")), 3, 2 * i);
        g->addWidget(txtPVon[i], 3, 2 * i + 1);
        g->addWidget(label(QStringLiteral("Ende")), 4, 2 * i);
        g->addWidget(txtPBis[i], 4, 2 * i + 1);
    }
    g->addWidget(label(QStringLiteral("Gültig von")), 5, 0);
    g->addWidget(txtGVon, 5, 1, 1, 2);
    g->addWidget(label(QStringLiteral("Gültig bis")), 5, 3);
    g->addWidget(txtGBis, 5, 4, 1, 2);
    g->addWidget(chkFlexzeit, 6, 0, 1, 6);
    haupt->addWidget(Frame2);

    const ArbeitszeitFenster::Knopfleiste knoepfe = ArbeitszeitFenster::ErzeugeKnopfleiste(this);
    cmdNeu = knoepfe.neu;
    cmdSave = knoepfe.speichern;
    cmdClose = knoepfe.schliessen;
    haupt->addLayout(knoepfe.layout);

    connect(cmdNeu, &QPushButton::clicked, this, &frmTagesarbeitszeiten::cmdNeu_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmTagesarbeitszeiten::cmdSave_Click);
    connect(chkShowAll, &QCheckBox::clicked, this, &frmTagesarbeitszeiten::chkShowAll_Click);
    // Selection in lvListe is handled through Listenwahl with these three callbacks, not by a
    // direct signal connection here.
    m_wahl = new Listenwahl(this, lvListe,
                            {[this] { lvListe_Click(); }, [this] { fuelleListe(); }, [this] { cmdNeu_Click(); }});

    // The list is filled before cmdNeu_Click, so the cleared selection and the empty "Neu" panel
    // apply to the filled list.
    fuelleListe();
    cmdNeu_Click();
    // At least 7500 / 15 = 500 pixels wide; the height comes from the layout.
    setFixedSize(sizeHint().expandedTo(QSize(7500 / Twips, 0)));
}

void frmTagesarbeitszeiten::fuelleListe()
{
    // The Listenwahl::Stille guard is held only for the refill.
    const Listenwahl::Stille still(*m_wahl);
    modTagesarbeitszeiten::FillTazListe(lvListe, !chkShowAll->isChecked(), true);
}

void frmTagesarbeitszeiten::leereFelder()
{
    // Key 0 and an empty stand make the next save one of a new model.
    m_key = 0;
    m_stand = Arbeitszeit::Stand();
    txtLfdNr->setText(QStringLiteral("Neu"));
    txtBezeichnung->clear();
    txtAVon->clear();
    txtABis->clear();
    for (int i = 0; i < 3; ++i) {
        txtPVon[i]->clear();
        txtPBis[i]->clear();
    }
    txtGVon->setText(QString());
    txtGBis->setText(QString());
    chkFlexzeit->setChecked(false);
}

void frmTagesarbeitszeiten::cmdNeu_Click()
{
    leereFelder();
    Frame2->setTitle(QStringLiteral("neue Tagesarbeitszeit erfassen"));
    lvListe->clearSelection();
    lvListe->setCurrentItem(nullptr);
}

void frmTagesarbeitszeiten::chkShowAll_Click()
{
    fuelleListe();
    cmdNeu_Click();
}

void frmTagesarbeitszeiten::lvListe_Click()
{
    const QList<QTreeWidgetItem *> sel = lvListe->selectedItems();
    // Nothing selected, or no data object: the panel stays as it is.
    if (sel.isEmpty() || !ObjData)
        return;
    // The name is taken from the list row before the fields are cleared, for the message if the
    // model is gone.
    const QString name = sel.first()->text(1);
    leereFelder();
    bool fehlt = false;
    // Only a load that fails because the model is missing goes to Geloescht.
    if (!ladeModell(ListFill::Tag(sel.first()).toInt(), &fehlt) && fehlt) {
        // Deleted elsewhere since the list was filled: the list as stored, an empty
        // new model, and why.
        m_wahl->Geloescht(Datenstand::Bezeichnung(QStringLiteral("Die Tagesarbeitszeit"), name));
        return;
    }
    Frame2->setTitle(QStringLiteral("Tagesarbeitszeit '") + FormUtil::Woertlich(txtBezeichnung->text())
                     + QStringLiteral("' baerbeiten"));
}

bool frmTagesarbeitszeiten::ladeModell(int id, bool *Fehlt)
{
    // A service is built per call on *ObjData; the callers check ObjData first.
    TagesarbeitszeitService service(*ObjData, ObjDBUpdates);
    TazEingabe e;
    Arbeitszeit::Stand stand;
    // On failure m_key and m_stand keep what the caller left, which is the cleared state from
    // leereFelder.
    if (!service.Laden(id, e, stand)) {
        if (Fehlt)
            *Fehlt = stand.stand.Fehlt();
        return false;
    }
    m_key = id;
    m_stand = stand;
    txtLfdNr->setText(QString::number(id));
    txtBezeichnung->setText(e.Bezeichnung);
    txtAVon->setText(e.AVon);
    txtABis->setText(e.ABis);
    for (int i = 0; i < 3; ++i) {
        txtPVon[i]->setText(e.PVon[i]);
        txtPBis[i]->setText(e.PBis[i]);
    }
    txtGVon->setText(e.GVon);
    txtGBis->setText(e.GBis);
    chkFlexzeit->setChecked(e.Flexzeit);
    return true;
}

void frmTagesarbeitszeiten::zeigeGespeichert()
{
    // Kept before leereFelder sets m_key to 0.
    const int id = m_key;
    // Refilled first, so the item found below is the one in the new list.
    fuelleListe();
    leereFelder();
    if (!ladeModell(id)) {
        // Gone: the panel waits for a new model.
        cmdNeu_Click();
        return;
    }
    Frame2->setTitle(QStringLiteral("Tagesarbeitszeit '") + FormUtil::Woertlich(txtBezeichnung->text())
                     + QStringLiteral("' baerbeiten"));
    // List items carry the key "T" plus the id, e.g. "T12" for id 12.
    if (QTreeWidgetItem *item = ListFill::FindByKey(lvListe, QStringLiteral("T") + QString::number(id)))
        m_wahl->Markieren(lvListe->indexFromItem(item));
}

void frmTagesarbeitszeiten::cmdSave_Click()
{
    if (!ObjData)
        return;
    TazEingabe e;
    e.Bezeichnung = txtBezeichnung->text();
    e.AVon = txtAVon->text();
    e.ABis = txtABis->text();
    for (int i = 0; i < 3; ++i) {
        e.PVon[i] = txtPVon[i]->text();
        e.PBis[i] = txtPBis[i]->text();
    }
    e.GVon = txtGVon->Text();
    e.GBis = txtGBis->Text();
    e.Flexzeit = chkFlexzeit->isChecked();

    TagesarbeitszeitService service(*ObjData, ObjDBUpdates);
    QString meldung;
    // Speichern may give a new id here; m_key takes it only after a successful save.
    int key = m_key;
    const auto ergebnis = service.Speichern(e, key, meldung, m_stand);
    // An input error only shows the message: fields, key and stand stay so the input can be
    // corrected.
    if (ergebnis == TagesarbeitszeitService::Ergebnis::Eingabefehler) {
        modMeldungen::MsgBox(QMessageBox::Information, meldung, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    if (ergebnis == TagesarbeitszeitService::Ergebnis::Veraltet) {
        // The stored model behind the message, as the message says.
        zeigeGespeichert();
        FormUtil::AblehnungMelden(this, meldung, txtBezeichnung);
        return;
    }
    // Any other result leaves the panel as it is.
    if (ergebnis != TagesarbeitszeitService::Ergebnis::Gespeichert)
        return;
    m_key = key;
    // The saved model selected in the list; the panel keeps what it shows.
    const Listenwahl::Stille still(*m_wahl);
    ArbeitszeitFenster::NachDemSpeichern(
        this, lvListe, [this] { fuelleListe(); }, QStringLiteral("Die Tagesarbeitszeit wurde gespeichert."),
        QStringLiteral("T") + QString::number(m_key), [this] { cmdNeu_Click(); });
}
