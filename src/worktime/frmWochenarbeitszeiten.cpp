/*
 * Lists the week working-time models and edits one, where each weekday picks a day model in its
 * own combo box; loads and saves go through WochenarbeitszeitService. The Monday box is filled
 * from the day models for the entered validity, sorted, and copied to the other six;
 * RefreshTazCombos rebuilds all seven when either date changes and restores each choice that is
 * still offered. ladeModell adds stored day models that are not offered to the box and marks them
 * with BehaltenRolle, so cmdSave_Click can tell the service which choices were offered and which
 * were only kept. m_key, m_stand and the Veraltet path work as in the day model window.
 */
#include "frmWochenarbeitszeiten.h"

#include "Arbeitszeit.h"
#include "ArbeitszeitFenster.h"
#include "ArbeitszeitListen.h"
#include "DatePicker.h"
#include "FormUtil.h"
#include "ListFill.h"
#include "Listenwahl.h"
#include "Objects.h"
#include "Wochenarbeitszeiten.h"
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
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Divisor for the twip sizes used below, e.g. 3300 / 15 = 220 pixels for a weekday list.
constexpr int Twips = 15;

// Index 0 is Monday, matching the indices of cbTAZ and of TazID in WazEingabe.
const char *const Wochentage[7] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};

// Marks an entry the list does not offer for the validity but keeps because the
// loaded week model has it.
constexpr int BehaltenRolle = Qt::UserRole + 1;

// Id 0 selects the placeholder at index 0; an id that is not in the box (findData gives -1) falls
// back to it too, e.g. a choice that the new validity no longer offers.
void waehle(QComboBox *box, int id)
{
    int idx = id == 0 ? 0 : box->findData(id);
    box->setCurrentIndex(idx < 0 ? 0 : idx);
}

} // namespace

// Text of item 0, whose data 0 means no day model for that weekday.
QString frmWochenarbeitszeiten::Platzhalter()
{
    return QStringLiteral("< keine Tagesarbeitszeit >");
}

frmWochenarbeitszeiten::frmWochenarbeitszeiten(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Wochenarbeitszeiten erfassen"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    haupt->addLayout(oben);

    Frame1 = new QGroupBox(QStringLiteral("Wochenarbeitszeiten"), this);
    auto *l1 = new QVBoxLayout(Frame1);
    chkShowAll = new QCheckBox(QStringLiteral("nur akt. Wochenarbeitszeiten anzeigen"), Frame1);
    chkShowAll->setChecked(true);
    lvListe = new QTreeWidget(Frame1);
    lvListe->setObjectName(QStringLiteral("lvListe"));
    lvListe->setRootIsDecorated(false);
    lvListe->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListe->setHeaderLabels({QStringLiteral("Lfd.-Nr."), QStringLiteral("Bezeichnung")});
    lvListe->setMinimumWidth(3600 / Twips);
    l1->addWidget(chkShowAll);
    l1->addWidget(lvListe);
    oben->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("neue Wochenarbeitszeit erfassen"), this);
    auto *g = new QGridLayout(Frame2);
    txtLfdNr = ArbeitszeitFenster::Nummernfeld(Frame2);
    txtBezeichnung = new QLineEdit(Frame2);
    txtBezeichnung->setMaxLength(modWochenarbeitszeiten::MaxBezeichnung);
    txtGVon = ArbeitszeitFenster::Datumsfeld(Frame2, QStringLiteral("txtGVon"));
    txtGBis = ArbeitszeitFenster::Datumsfeld(Frame2, QStringLiteral("txtGBis"));

    auto label = [this](const QString &t) { return new QLabel(t, Frame2); };
    int r = 0;
    g->addWidget(label(QStringLiteral("Lfd.-Nr.")), r, 0);
    g->addWidget(txtLfdNr, r++, 1, Qt::AlignLeft);
    g->addWidget(label(QStringLiteral("Bezeichnung")), r, 0);
    g->addWidget(txtBezeichnung, r++, 1);
    g->addWidget(label(QStringLiteral("Gültig von")), r, 0);
    g->addWidget(txtGVon, r++, 1, Qt::AlignLeft);
    g->addWidget(label(QStringLiteral("Gültig bis")), r, 0);
    g->addWidget(txtGBis, r++, 1, Qt::AlignLeft);
    auto *kopf = label(QStringLiteral("Tagesarbeitszeiten:"));
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);
    g->addWidget(kopf, r++, 0, 1, 2);
    for (int i = 0; i < 7; ++i) {
        cbTAZ[i] = new QComboBox(Frame2);
        cbTAZ[i]->setObjectName(QStringLiteral("cbTAZ%1").arg(i));
        cbTAZ[i]->setEditable(false);
        cbTAZ[i]->setMinimumWidth(3300 / Twips);
        g->addWidget(label(QString::fromUtf8(Wochentage[i])), r, 0);
        g->addWidget(cbTAZ[i], r++, 1);
    }
    oben->addWidget(Frame2);

    const ArbeitszeitFenster::Knopfleiste knoepfe = ArbeitszeitFenster::ErzeugeKnopfleiste(this);
    cmdNeu = knoepfe.neu;
    cmdSave = knoepfe.speichern;
    cmdClose = knoepfe.schliessen;
    haupt->addLayout(knoepfe.layout);

    connect(cmdNeu, &QPushButton::clicked, this, &frmWochenarbeitszeiten::cmdNeu_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmWochenarbeitszeiten::cmdSave_Click);
    connect(chkShowAll, &QCheckBox::clicked, this, &frmWochenarbeitszeiten::chkShowAll_Click);
    m_wahl = new Listenwahl(this, lvListe,
                            {[this] { lvListe_Click(); }, [this] { fuelleListe(); }, [this] { cmdNeu_Click(); }});
    // Either validity date changing rebuilds the seven lists.
    connect(txtGVon, &DatePicker::Change, this, &frmWochenarbeitszeiten::RefreshTazCombos);
    connect(txtGBis, &DatePicker::Change, this, &frmWochenarbeitszeiten::RefreshTazCombos);

    // No validity at first: the unfiltered list, copied to all days before fuelleListe and
    // cmdNeu_Click, so leereFelder finds filled boxes.
    fuelleMontag(false, QString(), QString());
    kopiereMontag();
    fuelleListe();
    cmdNeu_Click();
    setFixedSize(sizeHint());
}

void frmWochenarbeitszeiten::fuelleMontag(bool bereich, const QString &von, const QString &bis)
{
    QComboBox *mo = cbTAZ[0];
    mo->clear();
    mo->addItem(Platzhalter(), 0);
    // FillTazListe appends the day models after the placeholder.
    modTagesarbeitszeiten::FillTazListe(mo, bereich, false, von, bis);
    // The placeholder stays first; the day models follow without regard to case.
    QList<QPair<QString, QVariant>> eintraege;
    for (int i = 1; i < mo->count(); ++i)
        eintraege.append({mo->itemText(i), mo->itemData(i)});
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    // Removing from index 1 leaves only the placeholder, then the sorted entries are added back.
    while (mo->count() > 1)
        mo->removeItem(1);
    for (const auto &e : eintraege)
        mo->addItem(e.first, e.second);
    mo->setCurrentIndex(0);
}

void frmWochenarbeitszeiten::kopiereMontag()
{
    // Tuesday to Sunday copy Monday's text and data only, so no BehaltenRolle mark survives a
    // rebuild, and each box starts on the placeholder.
    for (int wt = 1; wt < 7; ++wt) {
        cbTAZ[wt]->clear();
        for (int i = 0; i < cbTAZ[0]->count(); ++i)
            cbTAZ[wt]->addItem(cbTAZ[0]->itemText(i), cbTAZ[0]->itemData(i));
        cbTAZ[wt]->setCurrentIndex(cbTAZ[wt]->count() > 0 ? 0 : -1);
    }
}

void frmWochenarbeitszeiten::RefreshTazCombos()
{
    // The choices are read before the boxes are cleared; a box with no current item counts as 0.
    int gewaehlt[7];
    for (int wt = 0; wt < 7; ++wt)
        gewaehlt[wt] = cbTAZ[wt] && cbTAZ[wt]->currentIndex() >= 0 ? cbTAZ[wt]->currentData().toInt() : 0;
    const QString von = txtGVon->Text();
    const QString bis = txtGBis->Text();
    // The range is used only when von is valid and bis is empty or valid; an empty bis becomes a
    // fixed end date, an invalid von gives the unfiltered list.
    const bool bereich = modCheckValues::IsDatumGueltig(von) && (bis.isEmpty() || modCheckValues::IsDatumGueltig(bis));
    fuelleMontag(bereich, bereich ? von : QString(), bereich ? (bis.isEmpty() ? QStringLiteral("01.01.2200") : bis)
                                                            : QString());
    kopiereMontag();
    // Each weekday gets its old choice back, or the placeholder if it is no longer offered.
    for (int wt = 0; wt < 7; ++wt)
        waehle(cbTAZ[wt], gewaehlt[wt]);
}

void frmWochenarbeitszeiten::fuelleListe()
{
    const Listenwahl::Stille still(*m_wahl);
    modWochenarbeitszeiten::FillWazListe(lvListe, !chkShowAll->isChecked(), true);
}

void frmWochenarbeitszeiten::leereFelder()
{
    m_key = 0;
    m_stand = Arbeitszeit::Stand();
    txtLfdNr->setText(QStringLiteral("Neu"));
    txtBezeichnung->clear();
    txtGVon->setText(QString());
    txtGBis->setText(QString());
    // Each weekday goes to the placeholder, or to -1 if its box is empty.
    for (QComboBox *box : cbTAZ)
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void frmWochenarbeitszeiten::cmdNeu_Click()
{
    leereFelder();
    Frame2->setTitle(QStringLiteral("neue Wochenarbeitszeit erfassen"));
    lvListe->clearSelection();
    lvListe->setCurrentItem(nullptr);
}

void frmWochenarbeitszeiten::chkShowAll_Click()
{
    fuelleListe();
    cmdNeu_Click();
}

void frmWochenarbeitszeiten::lvListe_Click()
{
    const QList<QTreeWidgetItem *> sel = lvListe->selectedItems();
    if (sel.isEmpty() || !ObjData)
        return;
    const QString name = sel.first()->text(1);
    leereFelder();
    bool fehlt = false;
    // Only a load that fails because the model is missing goes to Geloescht.
    if (!ladeModell(ListFill::Tag(sel.first()).toInt(), &fehlt) && fehlt) {
        // Deleted elsewhere since the list was filled: the list as stored, an empty
        // new model, and why.
        m_wahl->Geloescht(Datenstand::Bezeichnung(QStringLiteral("Die Wochenarbeitszeit"), name));
        return;
    }
    Frame2->setTitle(QStringLiteral("Wochenarbeitszeit bearbeiten"));
}

bool frmWochenarbeitszeiten::ladeModell(int id, bool *Fehlt)
{
    // A service is built per call on *ObjData; the callers check ObjData first.
    WochenarbeitszeitService service(*ObjData);
    WazEingabe e;
    Arbeitszeit::Stand stand;
    if (!service.Laden(id, e, stand)) {
        if (Fehlt)
            *Fehlt = stand.stand.Fehlt();
        return false;
    }
    m_key = id;
    m_stand = stand;
    txtLfdNr->setText(QString::number(id));
    txtBezeichnung->setText(e.Bezeichnung);
    txtGVon->setText(e.GVon);
    txtGBis->setText(e.GBis);
    // All day models are read at most once per load, and only when a stored one is not in its box.
    QHash<int, QString> alle;
    bool alleGelesen = false;
    for (int wt = 0; wt < 7; ++wt) {
        const int taz = e.TazID[wt];
        // No day model stored: the weekday keeps the placeholder from leereFelder.
        if (taz <= 0)
            continue;
        QComboBox *box = cbTAZ[wt];
        int idx = box->findData(taz);
        if (idx < 0) {
            // A day model not offered for the model's validity is added to the
            // weekday's list; one that no longer exists leaves the placeholder.
            if (!alleGelesen) {
                service.AlleTaz(alle);
                alleGelesen = true;
            }
            // Added at the end, outside the sorted order, and marked so the save reports it as
            // kept.
            if (alle.contains(taz)) {
                box->addItem(alle.value(taz), taz);
                idx = box->count() - 1;
                box->setItemData(idx, true, BehaltenRolle);
            }
        }
        if (idx >= 0)
            box->setCurrentIndex(idx);
    }
    return true;
}

void frmWochenarbeitszeiten::zeigeGespeichert()
{
    const int id = m_key;
    fuelleListe();
    // Id 0 is a new model: its fields stay as typed and only the weekday lists are read anew.
    if (id == 0) {
        // A new model: its input stays, its weekday lists offer what is there now.
        RefreshTazCombos();
        return;
    }
    leereFelder();
    if (!ladeModell(id)) {
        cmdNeu_Click();
        return;
    }
    Frame2->setTitle(QStringLiteral("Wochenarbeitszeit bearbeiten"));
    if (QTreeWidgetItem *item = ListFill::FindByKey(lvListe, QStringLiteral("W") + QString::number(id)))
        m_wahl->Markieren(lvListe->indexFromItem(item));
}

void frmWochenarbeitszeiten::cmdSave_Click()
{
    if (!ObjData)
        return;
    WazEingabe e;
    e.Bezeichnung = txtBezeichnung->text();
    e.GVon = txtGVon->Text();
    e.GBis = txtGBis->Text();
    for (int wt = 0; wt < 7; ++wt) {
        const QComboBox *box = cbTAZ[wt];
        const int idx = box->currentIndex();
        // A box with no current item gives 0, no day model.
        e.TazID[wt] = idx >= 0 ? box->currentData().toInt() : 0;
        e.TazBez[wt] = box->currentText();
        // Every entry of the lists existed when it was read; the offered ones must
        // also still be offered.
        if (e.TazID[wt] > 0)
            e.TazWahl[wt] = box->itemData(idx, BehaltenRolle).toBool() ? WazEingabe::Wahl::Vorhanden
                                                                       : WazEingabe::Wahl::Angeboten;
    }

    WochenarbeitszeitService service(*ObjData);
    QString meldung;
    // Speichern may give a new id here; m_key takes it only after a successful save.
    int key = m_key;
    const auto ergebnis = service.Speichern(e, key, meldung, m_stand);
    // An input error only shows the message: fields, key and stand stay so the input can be
    // corrected.
    if (ergebnis == WochenarbeitszeitService::Ergebnis::Eingabefehler) {
        modMeldungen::MsgBox(QMessageBox::Information, meldung, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    if (ergebnis == WochenarbeitszeitService::Ergebnis::Veraltet) {
        // The stored model behind the message, as the message says.
        zeigeGespeichert();
        FormUtil::AblehnungMelden(this, meldung, txtBezeichnung);
        return;
    }
    // Any other result leaves the panel as it is.
    if (ergebnis != WochenarbeitszeitService::Ergebnis::Gespeichert)
        return;
    m_key = key;
    // The saved model selected in the list; the panel keeps what it shows.
    const Listenwahl::Stille still(*m_wahl);
    ArbeitszeitFenster::NachDemSpeichern(
        this, lvListe, [this] { fuelleListe(); }, QStringLiteral("Die Wochenarbeitszeit wurde gespeichert."),
        QStringLiteral("W") + QString::number(m_key), [this] { cmdNeu_Click(); });
}
