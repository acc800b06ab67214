#include "frmAuswertung2.h"

#include "Berichtsfenster.h"
#include "Monatstext.h"
#include "frmDruckvorschau.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
frmAuswertung2::Heute &heute()
{
    static frmAuswertung2::Heute h;
    return h;
}
QDate heuteDatum() { return heute() ? heute()() : QDate::currentDate(); }
} // namespace

void frmAuswertung2::SetHeute(Heute h) { heute() = std::move(h); }

frmAuswertung2::frmAuswertung2(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Soll-Ist Auswertung"));
    setFixedSize(297, 119);   // 4545 x 1845 twips with the frame
    Label1 = new QLabel(QStringLiteral("Mitarbeiter"), this);
    Label1->move(8, 4);
    Label1->adjustSize();
    cbMitarbeiter = new QComboBox(this);
    cbMitarbeiter->setGeometry(8, 20, 289 - 8, 21);
    Label2 = new QLabel(QStringLiteral("Monat"), this);
    Label2->move(8, 48);
    Label2->adjustSize();
    cmdZurueck = new QPushButton(QStringLiteral("<"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurück"));
    cmdZurueck->setGeometry(8, 64, 21, 19);
    txtMonatJahr = new QLineEdit(this);
    txtMonatJahr->setGeometry(28, 64, 53, 19);
    txtMonatJahr->setAlignment(Qt::AlignCenter);
    cmdWeiter = new QPushButton(QStringLiteral(">"), this);
    cmdWeiter->setGeometry(76, 64, 21, 19);
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setGeometry(132, 92, 77, 21);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setGeometry(216, 92, 77, 21);

    connect(cmdOK, &QPushButton::clicked, this, &frmAuswertung2::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAuswertung2::cmdCancel_Click);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmAuswertung2::cmdZurueck_Click);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmAuswertung2::cmdWeiter_Click);

    // Load: this month, "<alle Mitarbeiter>" and the employees employed today,
    // the logged-in employee preselected.
    const QDate tag = heuteDatum();
    txtMonatJahr->setText(Monatstext::Text(tag));
    cbMitarbeiter->addItem(SollIstAuswertung::AlleMitarbeiter, 0);
    SollIstAuswertung::Mitarbeiterliste(tag, m_liste);
    for (const auto &e : m_liste)
        cbMitarbeiter->addItem(e.text, e.id);
    cbMitarbeiter->setCurrentIndex(SollIstAuswertung::Vorauswahl(m_liste, modAllgemein::AktuellerBenutzerID));
}

void frmAuswertung2::cmdZurueck_Click() { txtMonatJahr->setText(Monatstext::Schritt(txtMonatJahr->text(), -1)); }
void frmAuswertung2::cmdWeiter_Click() { txtMonatJahr->setText(Monatstext::Schritt(txtMonatJahr->text(), 1)); }
void frmAuswertung2::cmdCancel_Click() { close(); }

void frmAuswertung2::cmdOK_Click()
{
    if (cbMitarbeiter->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte wählen Sie einen Mitarbeiter."));
        return;
    }
    const auto monat = Monatstext::Pruefen(txtMonatJahr->text());
    if (!monat) {
        modMeldungen::MsgBox(QMessageBox::Warning, Monatstext::Warnung);
        return;
    }
    SollIstAuswertung::Ergebnis e;
    if (!SollIstAuswertung::Berechnen(monat->monat, monat->jahr, cbMitarbeiter->currentData().toInt(),
                                      cbMitarbeiter->currentText(), m_liste, e))
        return;   // reported; an older report window stays as it was

    frmDruckvorschau *w = Berichtsfenster::NeuOeffnen(QStringLiteral("frmPrintAuswertung2"));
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
