/*
 * Builds the flex-time log dialog at fixed positions, lists today's employees and presets the last
 * fourteen days once in the constructor, and on Ok checks the employee and both dates before
 * handing them, with the chosen sort order, to FlexzeitProtokollAuswertung::Berechnen, whose rows
 * Auswertungsdialog::BerichtZeigen shows. Its date source is a static of its own, read only while
 * constructing.
 */
#include "frmAuswertung4.h"
#include "FormUtil.h"

#include "Auswertungsdialog.h"
#include "DatePicker.h"
#include "FlexzeitProtokollAuswertung.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Shared by every frmAuswertung4 and separate from the other dialogs' holders; created on first
// use.
Auswertungsdialog::Heute &heute()
{
    static Auswertungsdialog::Heute h;
    return h;
}
} // namespace

// Only dialogs constructed afterwards see the new source.
void frmAuswertung4::SetHeute(Heute h) { heute().Setzen(std::move(h)); }

frmAuswertung4::frmAuswertung4(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Flexzeitkonto - Protokoll"));
    setFixedSize(362, 131);   // 5520 x 2025 twips with the frame
    Label1 = Auswertungsdialog::Beschriftung(QStringLiteral("Mitarbeiter"), this, 8, 8);
    cbMitarbeiter = new QComboBox(this);
    cbMitarbeiter->setGeometry(8, 24, 301, 21);
    Label4 = Auswertungsdialog::Beschriftung(QStringLiteral("Von:"), this, 8, 52);
    txtVon = Auswertungsdialog::Datumsfeld(this, 8, 68, 96);
    Label3 = Auswertungsdialog::Beschriftung(QStringLiteral("Bis:"), this, 108, 52);
    txtBis = Auswertungsdialog::Datumsfeld(this, 108, 68, 96);
    Label2 = Auswertungsdialog::Beschriftung(QStringLiteral("Sortiert nach"), this, 212, 52);
    // Both sort options share this parent and so form one exclusive set; the affected date is the
    // default.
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
    // As in every dialog: Enter presses "&Ok", Escape "&Abbruch".
    FormUtil::Standardknoepfe(this, cmdOK, cmdCancel);

    // Load: the employees employed today, the logged-in one (else the first)
    // selected; the last fourteen days.
    const QDate tag = heute().Datum();
    Auswertungsdialog::Mitarbeiterliste(cbMitarbeiter, tag);
    // Example: today 15.03.2024 gives 01.03.2024 to 15.03.2024, the range counted inclusively.
    txtVon->setText(tag.addDays(-14).toString(QStringLiteral("dd.MM.yyyy")));
    txtBis->setText(tag.toString(QStringLiteral("dd.MM.yyyy")));
}

void frmAuswertung4::cmdCancel_Click() { FormUtil::FensterSchliessen(this); }

void frmAuswertung4::cmdOK_Click()
{
    // An empty employee list leaves the index at -1.
    if (cbMitarbeiter->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte wählen Sie einen Mitarbeiter."));
        return;
    }
    // Both fields are checked before either is converted, so the conversions below only see text
    // that passed the check.
    if (!modCheckValues::IsDatumGueltig(txtVon->Text()) || !modCheckValues::IsDatumGueltig(txtBis->Text())) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte geben Sie einen gültigen Datumsbereich ein."));
        return;
    }
    const QDate von = modCheckValues::TextToDatum(txtVon->Text());
    const QDate bis = modCheckValues::TextToDatum(txtBis->Text());
    FlexzeitProtokollAuswertung::Ergebnis e;
    // The combo's data is the employee key and its shown text is passed along; only the second
    // sort option maps to DatumDerAenderung, and any other state gives BetroffenesDatum.
    if (!FlexzeitProtokollAuswertung::Berechnen(cbMitarbeiter->currentData().toInt(), cbMitarbeiter->currentText(),
                                                von, bis,
                                                optSortBy[1]->isChecked()
                                                    ? FlexzeitProtokollAuswertung::Sortierung::DatumDerAenderung
                                                    : FlexzeitProtokollAuswertung::Sortierung::BetroffenesDatum,
                                                e))
        return;   // reported; the dialog stays open

    Auswertungsdialog::BerichtZeigen(QStringLiteral("frmPrintAuswertung8"), e.Parameter, e.Zeilen);
}
