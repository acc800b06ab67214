#include "frmAuswertung1.h"

#include "Auswertungsdialog.h"
#include "Monatstext.h"
#include "StempelzeitenAuswertung.h"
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

void frmAuswertung1::SetHeute(Heute h) { heute().Setzen(std::move(h)); }

frmAuswertung1::frmAuswertung1(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Stempelzeiten eines Mitarbeiters"));
    setFixedSize(305, 126);   // client area 4575 x 1890 twips
    Label1 = Auswertungsdialog::Beschriftung(QStringLiteral("Mitarbeiter"), this, 8, 8);
    cbMitarbeiter = new QComboBox(this);
    cbMitarbeiter->setGeometry(8, 24, 289, 21);
    const QDate tag = heute().Datum();
    const auto monat = Auswertungsdialog::MonatsauswahlAnlegen(this, 8, 52, 68, 80, tag);
    Label2 = monat.Label2;
    cmdZurueck = monat.cmdZurueck;
    txtMonatJahr = monat.txtMonatJahr;
    cmdWeiter = monat.cmdWeiter;
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setGeometry(136, 96, 77, 21);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setGeometry(220, 96, 77, 21);

    connect(cmdOK, &QPushButton::clicked, this, &frmAuswertung1::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAuswertung1::cmdCancel_Click);

    // Load: this month; the employees employed today, the logged-in one (else the
    // first) selected.
    Auswertungsdialog::Mitarbeiterliste(cbMitarbeiter, tag);
}

void frmAuswertung1::cmdCancel_Click() { close(); }

void frmAuswertung1::cmdOK_Click()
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
    StempelzeitenAuswertung::Ergebnis e;
    if (!StempelzeitenAuswertung::Berechnen(cbMitarbeiter->currentData().toInt(), cbMitarbeiter->currentText(),
                                            monat->monat, monat->jahr, e))
        return;   // reported; an older report window stays as it was
    Auswertungsdialog::BerichtZeigen(QStringLiteral("frmPrintAuswertung1"), e.Parameter, e.Zeilen);
}
