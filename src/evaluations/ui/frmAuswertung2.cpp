#include "frmAuswertung2.h"

#include "Auswertungsdialog.h"
#include "Monatstext.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
Auswertungsdialog::Heute &heute()
{
    static Auswertungsdialog::Heute h;
    return h;
}
} // namespace

void frmAuswertung2::SetHeute(Heute h) { heute().Setzen(std::move(h)); }

frmAuswertung2::frmAuswertung2(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Soll-Ist Auswertung"));
    setFixedSize(297, 119);   // 4545 x 1845 twips with the frame
    Label1 = Auswertungsdialog::Beschriftung(QStringLiteral("Mitarbeiter"), this, 8, 4);
    cbMitarbeiter = new QComboBox(this);
    cbMitarbeiter->setGeometry(8, 20, 289 - 8, 21);
    const QDate tag = heute().Datum();
    const auto monat = Auswertungsdialog::MonatsauswahlAnlegen(this, 8, 48, 64, 76, tag);
    Label2 = monat.Label2;
    cmdZurueck = monat.cmdZurueck;
    txtMonatJahr = monat.txtMonatJahr;
    cmdWeiter = monat.cmdWeiter;
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setGeometry(132, 92, 77, 21);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setGeometry(216, 92, 77, 21);

    connect(cmdOK, &QPushButton::clicked, this, &frmAuswertung2::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAuswertung2::cmdCancel_Click);

    // Load: this month, "<alle Mitarbeiter>" and the employees employed today,
    // the logged-in employee preselected.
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

    Auswertungsdialog::BerichtZeigen(QStringLiteral("frmPrintAuswertung2"), e.Parameter, e.Zeilen);
}
