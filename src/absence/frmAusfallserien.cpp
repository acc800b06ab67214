/*
 * Builds and runs the window for absence series: a list of series and, beside it, the input for
 * one series, whose description is built from the other fields instead of being typed. Reading,
 * creating and deleting go through an AusfallSerienService made for each call. A series chosen in
 * the list through a Listenwahl loads with its Datenstand and stored name, and delete hands these
 * back so that a series changed elsewhere is refused. A loaded series can only be deleted and a
 * new one only created: the two buttons swap their enabled state, and the tag of txtBezeichnung
 * holds the series ID, "0" while the series is new.
 */
#include "frmAusfallserien.h"
#include "FormUtil.h"

#include "AusfallFenster.h"
#include "AusfallSerienService.h"
#include "DatePicker.h"
#include "DomainObjects.h"
#include "KeyFilter.h"
#include "ListFill.h"
#include "Listenwahl.h"
#include "Objects.h"
#include "Zahlen.h"
#include "clsAusfallgruende.h"
#include "clsData.h"
#include "clsMitarbeiter.h"
#include "modAllgemein.h"
#include "modCheckValues.h"
#include "modListViewEx.h"
#include "modMeldungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using AusfallFenster::tw;

namespace {

QLabel *Beschriftung(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(tw(x), tw(y));
    l->adjustSize();
    return l;
}

// Names a widget, places it on tw-scaled coordinates and returns it, so that creation and
// placement fit in one expression; the height defaults to 315.
template <typename T>
T *Platz(T *w, const char *name, int x, int y, int b, int h = 315)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(tw(x), tw(y), tw(b), tw(h));
    return w;
}

} // namespace

frmAusfallserien::frmAusfallserien(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAusfallserien"));
    setWindowTitle(QStringLiteral("Ausfallserien verwalten"));
    setFixedSize(tw(11400), tw(6300));

    auto *frmListe = Platz(new QGroupBox(QStringLiteral("Ausfallserien"), this), "frmListe", 120, 60, 4560, 5580);
    chkShowAll = Platz(new QCheckBox(QStringLiteral("nur aktuelle Ausfallserien darstellen"), frmListe), "chkShowAll",
                       120, 300, 4320, 255);
    chkShowAll->setChecked(true);
    lvListe = Platz(new QTreeWidget(frmListe), "lvListe", 120, 600, 4320, 4860);
    lvListe->setRootIsDecorated(false);
    lvListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListe->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto *frmEingabe =
        Platz(new QGroupBox(QStringLiteral("Ausfallserie erfassen"), this), "frmEingabe", 4800, 60, 6480, 5580);
    Beschriftung(frmEingabe, QStringLiteral("Bezeichnung"), 120, 300);
    txtBezeichnung = Platz(new QLineEdit(frmEingabe), "txtBezeichnung", 120, 540, 6240);
    // Read-only with the tool-tip background, because the description is always built from the
    // input.
    txtBezeichnung->setReadOnly(true);
    {
        QPalette p = txtBezeichnung->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        txtBezeichnung->setPalette(p);
    }
    txtBezeichnung->setProperty("Tag", QStringLiteral("0"));
    Beschriftung(frmEingabe, QStringLiteral("über welchen Zeitbereich sollen die Ausfallzeiten eingetragen werden?"),
                 120, 960);
    Beschriftung(frmEingabe, QStringLiteral("Von"), 120, 1260);
    txtVon = Platz(new DatePicker(frmEingabe), "txtVon", 600, 1200, 1500);
    Beschriftung(frmEingabe, QStringLiteral("Bis"), 2280, 1260);
    txtBis = Platz(new DatePicker(frmEingabe), "txtBis", 2700, 1200, 1500);
    txtVon->setPrevNextDayButtonsIsVisible(false);
    txtBis->setPrevNextDayButtonsIsVisible(false);
    Beschriftung(frmEingabe, QStringLiteral("an welchen Wochentagen soll der Ausfall eingetragen werden?"), 120, 1680);
    const std::array<const char *, 7> namen = {"Montag", "Dienstag", "Mittwoch", "Donnerstag",
                                               "Freitag", "Samstag",  "Sonntag"};
    for (int i = 0; i < 7; ++i) {
        chkWochentage[i] = new QCheckBox(QString::fromLatin1(namen[i]), frmEingabe);
        chkWochentage[i]->setObjectName(QStringLiteral("chkWochentage%1").arg(i));
        // Four boxes per row: i % 4 picks the column and i / 4 the row, so Samstag (i = 5) lands
        // in column 1 of the second row, at x 1680 and y 2280.
        chkWochentage[i]->setGeometry(tw(120 + (i % 4) * 1560), tw(1980 + (i / 4) * 300), tw(1500), tw(255));
    }
    Beschriftung(frmEingabe, QStringLiteral("weitere Angaben"), 120, 2700);
    Beschriftung(frmEingabe, QStringLiteral("Mitarbeiter"), 120, 3060);
    cbMitarbeiter = Platz(new QComboBox(frmEingabe), "cbMitarbeiter", 2280, 3000, 3000);
    Beschriftung(frmEingabe, QStringLiteral("Ausfallgrund"), 120, 3420);
    cbGrund = Platz(new QComboBox(frmEingabe), "cbGrund", 2280, 3360, 3000);
    // Editable, but typed text is not inserted into the list: a reason the list does not offer
    // stays free text (see Eingabe).
    cbGrund->setEditable(true);
    cbGrund->setInsertPolicy(QComboBox::NoInsert);
    cbGrund->lineEdit()->setMaxLength(80);
    Beschriftung(frmEingabe, QStringLiteral("Zeit von - bis (HH:MM)"), 120, 3780);
    txtZeitVon = Platz(new QLineEdit(frmEingabe), "txtZeitVon", 2280, 3720, 735);
    txtZeitBis = Platz(new QLineEdit(frmEingabe), "txtZeitBis", 3120, 3720, 735);
    Beschriftung(frmEingabe, QStringLiteral("Ausfallstunden pro Tag"), 120, 4140);
    txtStunden = Platz(new QLineEdit(frmEingabe), "txtStunden", 2280, 4080, 735);
    chkIgnoreFeiertage =
        Platz(new QCheckBox(QStringLiteral("Feiertage ignorieren"), frmEingabe), "chkIgnoreFeiertage", 120, 4500, 3000, 255);
    cmdDelete = Platz(new QPushButton(QStringLiteral("Ausfallserie löschen"), frmEingabe), "cmdDelete", 120, 4980, 2000, 375);
    cmdNeu = Platz(new QPushButton(QStringLiteral("Neu"), frmEingabe), "cmdNeu", 2240, 4980, 1800, 375);
    cmdSpeichern =
        Platz(new QPushButton(QStringLiteral("Ausfallserie erstellen"), frmEingabe), "cmdSpeichern", 4160, 4980, 2200, 375);
    cmdClose = Platz(new QPushButton(QStringLiteral("Schließen"), this), "cmdClose", 9960, 5820, 1320, 375);

    KeyFilter::Install(txtZeitVon, modCheckValues::CheckKeyZeit);
    KeyFilter::Install(txtZeitBis, modCheckValues::CheckKeyZeit);
    // The description is longer than its field: it shows from its start, whole in the tool tip.
    connect(txtBezeichnung, &QLineEdit::textChanged, this, [this](const QString &text) {
        txtBezeichnung->setToolTip(text);
        txtBezeichnung->setCursorPosition(0);
    });
    // Each click on the filter box reads the list anew.
    connect(chkShowAll, &QCheckBox::clicked, this, &frmAusfallserien::FillSerienListe);
    m_wahl = new Listenwahl(this, lvListe,
                            {[this] { lvListe_Click(); }, [this] { FillSerienListe(); }, [this] { cmdNeu_Click(); }});
    connect(cmdNeu, &QPushButton::clicked, this, &frmAusfallserien::cmdNeu_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmAusfallserien::cmdSpeichern_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAusfallserien::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });
    // Every input that goes into the description rebuilds it when it changes.
    connect(txtVon, &DatePicker::Change, this, &frmAusfallserien::BuildSerienBezeichnung);
    connect(txtBis, &DatePicker::Change, this, &frmAusfallserien::BuildSerienBezeichnung);
    connect(txtStunden, &QLineEdit::textChanged, this, &frmAusfallserien::BuildSerienBezeichnung);
    connect(cbGrund, &QComboBox::currentTextChanged, this, &frmAusfallserien::BuildSerienBezeichnung);
    connect(cbMitarbeiter, &QComboBox::currentIndexChanged, this, &frmAusfallserien::BuildSerienBezeichnung);
    for (QCheckBox *c : chkWochentage)
        connect(c, &QCheckBox::toggled, this, &frmAusfallserien::BuildSerienBezeichnung);
    // The times fill in the hours, and that change in turn rebuilds the description.
    connect(txtZeitVon, &QLineEdit::textChanged, this, &frmAusfallserien::CalcAusfallStunden);
    connect(txtZeitBis, &QLineEdit::textChanged, this, &frmAusfallserien::CalcAusfallStunden);

    // Load.
    if (ObjData)
        ObjData->Connect();
    lvListe->setColumnCount(1);
    lvListe->setHeaderLabels({QStringLiteral("Bezeichnung")});
    const QDate heute = AusfallFenster::Heute();
    if (ObjMitarbeiter)
        ListFill::GetMitarbeiterByDateRange(*ObjMitarbeiter, cbMitarbeiter, 0, heute, heute);
    if (ObjAusfallgruende)
        ListFill::GetAusfallgruendeListe(*ObjAusfallgruende, cbGrund, true, false, true);
    FillSerienListe();
    // The fields are reset after the list fill, so the window opens on a new series.
    cmdNeu_Click();
    if (ObjData)
        ObjData->Disconnect();
}

int frmAusfallserien::AktuelleID() const
{
    // A tag that is not a number gives 0, the same as a new series.
    return txtBezeichnung->property("Tag").toString().toInt();
}

void frmAusfallserien::FillSerienListe()
{
    // The guard spans the whole fill, including the early return that leaves the list empty when
    // an object is missing.
    const Listenwahl::Stille still(*m_wahl);
    lvListe->clear();
    if (!ObjData || !ObjDBUpdates || !ObjFeiertage || !ObjAusfallgruende)
        return;
    AusfallSerienService s;
    QList<Ausfallserie> serien;
    s.Liste(chkShowAll->isChecked(), AusfallFenster::Heute(), serien);
    for (const Ausfallserie &a : serien) {
        auto *item = new QTreeWidgetItem(lvListe, {a.Bez});
        // Keys are the ID followed by "A" (for example "12A"); the tag holds the ID that
        // lvListe_Click and SerieZeigen read.
        item->setData(0, ListFill::KeyRole, QString::number(a.AsID) + QStringLiteral("A"));
        item->setData(0, ListFill::TagRole, a.AsID);
        item->setToolTip(0, a.Bez);   // a description is wider than the list
    }
    lvListe->clearSelection();
    // After a fill, no row is selected and none is current.
    lvListe->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    modListViewEx::AutoSizeSpalten(lvListe, modListViewEx::LVSCW_AUTOSIZE_USEHEADER);
}

SerienEingabe frmAusfallserien::Eingabe() const
{
    SerienEingabe e;
    e.Von = txtVon->Text();
    e.Bis = txtBis->Text();
    for (int i = 0; i < 7; ++i)
        e.Wochentage[i] = chkWochentage[i]->isChecked();
    // With no employee chosen the index is -1, and MitarbeiterID then comes out as 0 from the
    // empty item data.
    e.MitarbeiterGewaehlt = cbMitarbeiter->currentIndex() >= 0;
    e.MitarbeiterID = cbMitarbeiter->currentData().toInt();
    e.MitarbeiterText = cbMitarbeiter->currentText();
    e.Grund = cbGrund->currentText();
    // A name as the list offers it refers to that reason; a text of one's own to none.
    if (const int i = cbGrund->findText(e.Grund, Qt::MatchExactly | Qt::MatchCaseSensitive); i >= 0 && !e.Grund.isEmpty())
        e.GrundID = cbGrund->itemData(i).toInt();
    e.ZeitVon = txtZeitVon->text();
    e.ZeitBis = txtZeitBis->text();
    e.Stunden = txtStunden->text();
    e.FeiertageIgnorieren = chkIgnoreFeiertage->isChecked();
    e.Bezeichnung = txtBezeichnung->text();
    return e;
}

void frmAusfallserien::BuildSerienBezeichnung()
{
    txtBezeichnung->setText(AusfallSerienService::BuildSerienBezeichnung(Eingabe()));
}

void frmAusfallserien::CalcAusfallStunden()
{
    txtStunden->setText(AusfallSerienService::CalcAusfallStunden(txtZeitVon->text(), txtZeitBis->text()));
}

void frmAusfallserien::lvListe_Click()
{
    const QList<QTreeWidgetItem *> sel = lvListe->selectedItems();
    if (sel.isEmpty() || !ObjData)
        return;
    AusfallSerienService s;
    Ausfallserie a;
    Datenstand stand;
    bool fehler = false;
    // fehler tells a read error apart from a series that is gone; on an error the fields stay as
    // they were.
    if (!s.Laden(ListFill::Tag(sel.first()).toInt(), a, stand, &fehler)) {
        // Deleted elsewhere since the list was filled: the list as stored, an empty
        // new series, and why.
        if (!fehler)
            m_wahl->Geloescht(Datenstand::Bezeichnung(QStringLiteral("Die Ausfallserie"), sel.first()->text(0)));
        return;
    }
    m_stand = stand;
    m_standName = a.Bez;
    txtBezeichnung->setProperty("Tag", QString::number(a.AsID));
    // The field changes below fire BuildSerienBezeichnung, which can replace this text with one
    // built from the loaded fields; m_standName keeps the stored name.
    txtBezeichnung->setText(a.Bez);
    txtVon->setText(a.DatumVon.toString(QStringLiteral("dd.MM.yyyy")));
    txtBis->setText(a.DatumBis.toString(QStringLiteral("dd.MM.yyyy")));
    txtZeitVon->setText(a.ZeitVon.isValid() ? a.ZeitVon.toString(QStringLiteral("HH:mm")) : QString());
    txtZeitBis->setText(a.ZeitBis.isValid() ? a.ZeitBis.toString(QStringLiteral("HH:mm")) : QString());
    const std::array<bool, 7> tage = AusfallSerienService::WochentageAusText(a.Wochentage);
    for (int i = 0; i < 7; ++i)
        chkWochentage[i]->setChecked(tage[i]);
    // Cleared first so that the change signal fires even when the same employee was already
    // chosen; an employee not in the list leaves none chosen, because findData then gives -1.
    cbMitarbeiter->setCurrentIndex(-1);
    cbMitarbeiter->setCurrentIndex(cbMitarbeiter->findData(a.MitarbeiterID));
    // The stored reason text is shown as typed, whether or not the list still offers that reason.
    cbGrund->setCurrentIndex(-1);
    cbGrund->setEditText(a.Grund);
    txtStunden->setText(Zahlen::Text(a.Stunden));
    chkIgnoreFeiertage->setChecked(a.Feiertage);
    // A loaded series can be deleted but cannot be created again.
    cmdDelete->setEnabled(true);
    cmdSpeichern->setEnabled(false);
}

void frmAusfallserien::cmdNeu_Click()
{
    txtBezeichnung->setProperty("Tag", QStringLiteral("0"));
    m_stand = Datenstand();
    m_standName.clear();
    // A new series starts and ends today, with holidays ignored (the box is checked below).
    const QString heute = AusfallFenster::Heute().toString(QStringLiteral("dd.MM.yyyy"));
    txtVon->setText(heute);
    txtBis->setText(heute);
    for (QCheckBox *c : chkWochentage)
        c->setChecked(false);
    cbMitarbeiter->setCurrentIndex(-1);
    cbGrund->setCurrentIndex(-1);
    cbGrund->setEditText(QString());
    txtStunden->clear();
    chkIgnoreFeiertage->setChecked(true);
    cmdDelete->setEnabled(false);
    cmdSpeichern->setEnabled(true);
    txtZeitVon->clear();
    txtZeitBis->clear();
    // Cleared last, because the resets above fire BuildSerienBezeichnung; this leaves the
    // description empty afterwards.
    txtBezeichnung->clear();
}

void frmAusfallserien::cmdSpeichern_Click()
{
    // The input is checked before any object is needed; a finding is shown as a warning and
    // nothing is written.
    const QString meldung = AusfallSerienService::Pruefen(Eingabe());
    if (!meldung.isEmpty()) {
        modMeldungen::MsgBox(QMessageBox::Warning, meldung, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    if (!ObjData || !ObjDBUpdates || !ObjFeiertage || !ObjAusfallgruende)
        return;
    AusfallSerienService s;
    const SerienEingabe e = Eingabe();
    const SerienErgebnis r = s.Erstellen(e);
    if (r.status == SerienErgebnis::GrundWeg) {
        // Nothing written; the reasons as stored now: the one gone no longer offered,
        // a renamed one under its new name.
        ObjAusfallgruende->Neuladen();
        ListFill::GetAusfallgruendeListe(*ObjAusfallgruende, cbGrund, true, false, true);
        cbGrund->setCurrentIndex(-1);
        cbGrund->setEditText(QString());
        FormUtil::AblehnungMelden(this, r.Meldung, cbGrund);
        return;
    }
    if (!r.ok())
        return;   // the error was shown; the input stays for a new try
    // The created series becomes the one shown: its stand, description and ID are kept, so a
    // following delete acts on it.
    m_stand = r.Stand;
    m_standName = e.Bezeichnung;
    txtBezeichnung->setProperty("Tag", QString::number(r.AsID));
    // The list is refilled without selecting the new series.
    FillSerienListe();
    cmdSpeichern->setEnabled(false);
    cmdDelete->setEnabled(true);
    modMeldungen::MsgBox(QMessageBox::Information, QStringLiteral("Die Ausfallserie wurde gespeichert."),
                         QMessageBox::Ok, QMessageBox::NoButton, this);
}

void frmAusfallserien::cmdDelete_Click()
{
    const int id = AktuelleID();
    // A new series (tag 0) has nothing to delete.
    if (id <= 0)
        return;
    if (modMeldungen::MsgBox(QMessageBox::Question, QStringLiteral("Soll diese Ausfallserie wirklich gelöscht werden?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, this)
        != QMessageBox::Yes)
        return;
    if (!ObjData || !ObjDBUpdates || !ObjFeiertage || !ObjAusfallgruende)
        return;
    AusfallSerienService s;
    const QDateTime jetzt = AusfallFenster::Jetzt();
    // Hands over the stand and name as loaded, the date and time of now and the current user; the
    // list is refilled before the result is looked at.
    const SerienErgebnis r = s.Loeschen(id, m_stand, m_standName, jetzt.date(), jetzt, modAllgemein::AktuellerBenutzerID);
    FillSerienListe();
    if (r.status == SerienErgebnis::Veraltet) {
        // Nothing deleted: the series as stored now, or a new one when it is gone.
        SerieZeigen(id);
        FormUtil::AblehnungMelden(this, r.Meldung, lvListe);
        return;
    }
    // Any other outcome, success included, resets the window to a new series.
    cmdNeu_Click();
}

void frmAusfallserien::SerieZeigen(int AsID)
{
    // Selects the row whose tag is AsID; when no row matches, or the fields still show another ID
    // after the selection, the window falls back to a new series.
    for (int i = 0; i < lvListe->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvListe->topLevelItem(i);
        if (ListFill::Tag(item).toInt() == AsID) {
            m_wahl->Waehlen(lvListe->indexFromItem(item));
            if (AktuelleID() == AsID)
                return;
            break;
        }
    }
    cmdNeu_Click();
}
