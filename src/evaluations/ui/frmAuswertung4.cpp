#include "frmAuswertung4.h"

#include "Berichtsfenster.h"
#include "DatePicker.h"
#include "FlexzeitProtokollAuswertung.h"
#include "SollIstAuswertung.h"
#include "frmDruckvorschau.h"
#include "modAllgemein.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
frmAuswertung4::Heute &heute()
{
    static frmAuswertung4::Heute h;
    return h;
}
QDate heuteDatum() { return heute() ? heute()() : QDate::currentDate(); }

DatePicker *datumsfeld(QWidget *parent, int x, int y)
{
    auto *d = new DatePicker(parent);
    d->setPrevNextDayButtonsIsVisible(false);
    d->setGeometry(x, y, 96, 21);
    return d;
}
} // namespace

void frmAuswertung4::SetHeute(Heute h) { heute() = std::move(h); }

frmAuswertung4::frmAuswertung4(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Flexzeitkonto - Protokoll"));
    setFixedSize(362, 131);   // 5520 x 2025 twips with the frame
    Label1 = new QLabel(QStringLiteral("Mitarbeiter"), this);
    Label1->move(8, 8);
    Label1->adjustSize();
    cbMitarbeiter = new QComboBox(this);
    cbMitarbeiter->setGeometry(8, 24, 301, 21);
    Label4 = new QLabel(QStringLiteral("Von:"), this);
    Label4->move(8, 52);
    Label4->adjustSize();
    txtVon = datumsfeld(this, 8, 68);
    Label3 = new QLabel(QStringLiteral("Bis:"), this);
    Label3->move(108, 52);
    Label3->adjustSize();
    txtBis = datumsfeld(this, 108, 68);
    Label2 = new QLabel(QStringLiteral("Sortiert nach"), this);
    Label2->move(212, 52);
    Label2->adjustSize();
    optSortBy[0] = new QRadioButton(QStringLiteral("betroffenes Datum"), this);
    optSortBy[0]->setGeometry(212, 66, 148, 17);
    optSortBy[0]->setChecked(true);
    optSortBy[1] = new QRadioButton(QStringLiteral("Datum der Änderung"), this);
    optSortBy[1]->setGeometry(212, 83, 148, 17);
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setGeometry(200, 104, 77, 21);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setGeometry(284, 104, 77, 21);

    connect(cmdOK, &QPushButton::clicked, this, &frmAuswertung4::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAuswertung4::cmdCancel_Click);

    // Load: the employees employed today, the logged-in one (else the first)
    // selected; the last fourteen days.
    const QDate tag = heuteDatum();
    QVector<SollIstAuswertung::Eintrag> liste;
    SollIstAuswertung::Mitarbeiterliste(tag, liste);
    for (const auto &e : liste)
        cbMitarbeiter->addItem(e.text, e.id);
    int wahl = cbMitarbeiter->count() > 0 ? 0 : -1;
    for (int i = 0; i < liste.size(); ++i)
        if (liste[i].id == modAllgemein::AktuellerBenutzerID)
            wahl = i;
    cbMitarbeiter->setCurrentIndex(wahl);
    txtVon->setText(tag.addDays(-14).toString(QStringLiteral("dd.MM.yyyy")));
    txtBis->setText(tag.toString(QStringLiteral("dd.MM.yyyy")));
}

void frmAuswertung4::cmdCancel_Click() { close(); }

void frmAuswertung4::cmdOK_Click()
{
    if (cbMitarbeiter->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte wählen Sie einen Mitarbeiter."));
        return;
    }
    if (!modCheckValues::IsDatumGueltig(txtVon->Text()) || !modCheckValues::IsDatumGueltig(txtBis->Text())) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte geben Sie einen gültigen Datumsbereich ein."));
        return;
    }
    const QDate von = modCheckValues::TextToDatum(txtVon->Text());
    const QDate bis = modCheckValues::TextToDatum(txtBis->Text());
    FlexzeitProtokollAuswertung::Ergebnis e;
    if (!FlexzeitProtokollAuswertung::Berechnen(cbMitarbeiter->currentData().toInt(), cbMitarbeiter->currentText(),
                                                von, bis,
                                                optSortBy[1]->isChecked()
                                                    ? FlexzeitProtokollAuswertung::Sortierung::DatumDerAenderung
                                                    : FlexzeitProtokollAuswertung::Sortierung::BetroffenesDatum,
                                                e))
        return;   // reported; the dialog stays open

    frmDruckvorschau *w = Berichtsfenster::NeuOeffnen(QStringLiteral("frmPrintAuswertung8"));
    if (!w)
        return;
    try {
        for (const auto &p : e.Parameter)
            w->AddParameter(p.first, p.second);
    } catch (const BerichtFehler &f) {
        modAllgemein::ShowFehler(f.Nummer, f.Text);
        return;
    }
    w->SetRecordset(e.Zeilen);
    w->Preview();
}
