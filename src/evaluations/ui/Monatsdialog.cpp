/*
 * Builds the shared layout of the one-month dialogs from the pixel positions in Lage and checks
 * their input. Subclasses connect &Ok themselves and call MitarbeiterUndMonat before their run; it
 * yields the month only with an employee selected and a valid month text.
 */
#include "Monatsdialog.h"
#include "FormUtil.h"

#include "Auswertungsdialog.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Monatsdialog::Monatsdialog(const QString &titel, QSize groesse, const Lage &lage, const QDate &heute,
                           QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(titel);
    setFixedSize(groesse);
    Label1 = Auswertungsdialog::Beschriftung(QStringLiteral("Mitarbeiter"), this, 8, lage.labelY);
    cbMitarbeiter = new QComboBox(this);
    cbMitarbeiter->setGeometry(8, lage.listeY, lage.listeBreite, 21);
    // The month text starts at heute's month; the buttons step it in place.
    const auto monat = Auswertungsdialog::MonatsauswahlAnlegen(this, 8, lage.monatLabelY, lage.monatY, lage.weiterX, heute);
    Label2 = monat.Label2;
    cmdZurueck = monat.cmdZurueck;
    txtMonatJahr = monat.txtMonatJahr;
    cmdWeiter = monat.cmdWeiter;
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setGeometry(lage.abbruchX, lage.knopfY, 77, 21);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setGeometry(lage.okX, lage.knopfY, 77, 21);
    connect(cmdCancel, &QPushButton::clicked, this, &Monatsdialog::cmdCancel_Click);
    // As in every dialog: Enter presses "&Ok", Escape "&Abbruch".
    FormUtil::Standardknoepfe(this, cmdOK, cmdCancel);
}

void Monatsdialog::cmdCancel_Click() { FormUtil::FensterSchliessen(this); }

std::optional<Monatstext::Monat> Monatsdialog::MitarbeiterUndMonat()
{
    // An index below 0 means no entry is selected, as with an empty list.
    if (cbMitarbeiter->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte wählen Sie einen Mitarbeiter."));
        return std::nullopt;
    }
    // Pruefen yields no value for a text that forms no month; the warning is shown and that empty
    // result is returned.
    const auto monat = Monatstext::Pruefen(txtMonatJahr->text());
    if (!monat)
        modMeldungen::MsgBox(QMessageBox::Warning, Monatstext::Warnung);
    return monat;
}
