/*
 * Builds the absence-list dialog at fixed pixel positions, fills the team list, today's employees
 * and the current year's range once in the constructor, and on Ok checks the choice and both dates
 * before handing them to AusfallListeAuswertung::Berechnen, whose rows
 * Auswertungsdialog::BerichtZeigen then shows. The "Auswahl nach" options swap which of two
 * stacked combo boxes is visible, and the hidden one's choice is ignored on Ok. The date source is
 * a static shared by every instance of this dialog, and only the constructor reads it, so SetHeute
 * takes effect for dialogs built afterwards.
 */
#include "frmAuswertung3.h"
#include "FormUtil.h"

#include "AusfallListeAuswertung.h"
#include "Auswertungsdialog.h"
#include "DatePicker.h"
#include "DomainObjects.h"
#include "clsTeam.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// A function-local static, created on first use; every frmAuswertung3 shares it, apart from the
// other dialogs' holders.
Auswertungsdialog::Heute &heute()
{
    static Auswertungsdialog::Heute h;
    return h;
}
} // namespace

// Dialogs already constructed keep their dates, since the constructor reads the date only once.
void frmAuswertung3::SetHeute(Heute h) { heute().Setzen(std::move(h)); }

frmAuswertung3::frmAuswertung3(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Liste der Ausfallzeiten"));
    setFixedSize(298, 241);   // 4560 x 3615 twips with the frame: room for the note's fourth line
    Label5 = Auswertungsdialog::Beschriftung(QStringLiteral("Auswahl nach"), this, 8, 12);
    Picture1 = new QWidget(this);
    Picture1->setGeometry(96, 10, 198, 19);
    optAuswahlNach[0] = new QRadioButton(QStringLiteral("Mitarbeiter"), Picture1);
    optAuswahlNach[0]->setGeometry(0, 0, 95, 19);
    optAuswahlNach[0]->setChecked(true);
    optAuswahlNach[1] = new QRadioButton(QStringLiteral("Team"), Picture1);
    optAuswahlNach[1]->setGeometry(100, 0, 95, 19);
    lblMitarbeiter = Auswertungsdialog::Beschriftung(QStringLiteral("Mitarbeiter"), this, 8, 32);
    lblMitarbeiter->setFixedWidth(120);
    cbMitarbeiter = new QComboBox(this);
    cbMitarbeiter->setGeometry(8, 48, 289 - 8 + 8, 21);
    // The team list lies in the same rectangle as the employee list; optAuswahlNach_Click shows
    // exactly one of the two.
    cbTeam = new QComboBox(this);
    cbTeam->setGeometry(8, 48, 290, 21);
    cbTeam->hide();
    Label2 = Auswertungsdialog::Beschriftung(QStringLiteral("Datum von"), this, 8, 76);
    Label3 = Auswertungsdialog::Beschriftung(QStringLiteral("Datum bis"), this, 116, 76);
    txtDatumVon = Auswertungsdialog::Datumsfeld(this, 8, 92, 100);
    txtDatumBis = Auswertungsdialog::Datumsfeld(this, 116, 92, 100);
    optArt[0] = new QRadioButton(QStringLiteral("alle Ausfallzeiten"), this);
    optArt[0]->setGeometry(8, 122, 140, 19);
    optArt[0]->setChecked(true);
    optArt[1] = new QRadioButton(QStringLiteral("nur Urlaubstage"), this);
    optArt[1]->setGeometry(150, 122, 140, 19);
    // Each pair of options is a group of its own: the choice in one leaves the
    // other alone, and Tab leads into both at their chosen option.
    for (QRadioButton *const *paar : {optAuswahlNach, optArt}) {
        auto *gruppe = new QButtonGroup(this);
        gruppe->addButton(paar[0]);
        gruppe->addButton(paar[1]);
    }
    Label4 = new QLabel(QStringLiteral("HINWEIS: Es werden alle Ausfallzeiten gedruckt, die in den gewählten "
                                       "Zeitbereich hineinragen, auch Ausfallzeiten, die den Anfang oder das Ende "
                                       "des Zeitbereiches überlappen."),
                        this);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setGeometry(8, 146, 289, 62);
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setGeometry(136, 214, 77, 21);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setGeometry(220, 214, 77, 21);

    connect(optAuswahlNach[0], &QRadioButton::clicked, this, &frmAuswertung3::optAuswahlNach_Click);
    connect(optAuswahlNach[1], &QRadioButton::clicked, this, &frmAuswertung3::optAuswahlNach_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAuswertung3::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAuswertung3::cmdCancel_Click);
    // As in every dialog: Enter presses "&Ok", Escape "&Abbruch".
    FormUtil::Standardknoepfe(this, cmdOK, cmdCancel);

    // Load: "<alle Teams>" and the teams; "<alle Mitarbeiter>" and today's staff;
    // the current year.
    cbTeam->addItem(AusfallListeAuswertung::AlleTeams, 0);
    // Without a team object, or when the list cannot be read, the combo holds only the all-teams
    // entry, whose data 0 becomes teamID 0 on Ok.
    if (ObjTeam) {
        ListEntries teams;
        if (ObjTeam->GetTeamListe(ListKind::ComboBox, teams))
            for (const ListEntry &e : teams)
                cbTeam->addItem(e.text, e.id.toInt());
    }
    cbTeam->setCurrentIndex(0);
    // Read once: the employee list holds the staff of this day, and both date fields take its
    // year.
    const QDate tag = heute().Datum();
    Auswertungsdialog::Mitarbeiterliste(cbMitarbeiter, tag, AusfallListeAuswertung::AlleMitarbeiter);
    cbMitarbeiter->setCurrentIndex(0);
    // The year is padded to four digits, so 2024 gives "01.01.2024" here and "31.12.2024" below.
    txtDatumVon->setText(QStringLiteral("01.01.%1").arg(tag.year(), 4, 10, QLatin1Char('0')));
    txtDatumBis->setText(QStringLiteral("31.12.%1").arg(tag.year(), 4, 10, QLatin1Char('0')));
}

void frmAuswertung3::optAuswahlNach_Click()
{
    // Connected to the clicked signal of both options, which fires after the checked state has
    // changed, so this reads the new choice.
    const bool mitarbeiter = optAuswahlNach[0]->isChecked();
    lblMitarbeiter->setText(mitarbeiter ? QStringLiteral("Mitarbeiter") : QStringLiteral("Team"));
    cbMitarbeiter->setVisible(mitarbeiter);
    cbTeam->setVisible(!mitarbeiter);
}

void frmAuswertung3::cmdCancel_Click() { FormUtil::FensterSchliessen(this); }

void frmAuswertung3::cmdOK_Click()
{
    const bool nachMitarbeiter = optAuswahlNach[0]->isChecked();
    // Each check warns and returns, leaving the dialog open; only the combo of the chosen mode is
    // checked, so an empty hidden list never blocks Ok.
    if (nachMitarbeiter && cbMitarbeiter->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte wählen Sie einen Mitarbeiter."));
        return;
    }
    if (!nachMitarbeiter && cbTeam->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte wählen Sie ein Team."));
        return;
    }
    // An unparsable text gives an invalid QDate, and that is what each date check tests.
    const QDate von = modCheckValues::TextToDatum(txtDatumVon->Text());
    if (!von.isValid()) {
        modMeldungen::MsgBox(QMessageBox::Warning,
                             QStringLiteral("Bitte wählen Sie ein gültiges Datum im Feld 'Datum von'."));
        return;
    }
    const QDate bis = modCheckValues::TextToDatum(txtDatumBis->Text());
    if (!bis.isValid()) {
        modMeldungen::MsgBox(QMessageBox::Warning,
                             QStringLiteral("Bitte wählen Sie ein gültiges Datum im Feld 'Datum bis'."));
        return;
    }
    // The key of the mode not chosen is sent as 0, whatever its hidden combo still shows.
    const int maID = nachMitarbeiter ? cbMitarbeiter->currentData().toInt() : 0;
    const int teamID = nachMitarbeiter ? 0 : cbTeam->currentData().toInt();
    // By team, the header names the team (or "<alle Teams>"), not a hidden employee.
    const QString auswahl = nachMitarbeiter ? cbMitarbeiter->currentText() : cbTeam->currentText();
    AusfallListeAuswertung::Ergebnis e;
    // The last flag is true only when "nur Urlaubstage" is checked.
    if (!AusfallListeAuswertung::Berechnen(maID, teamID, auswahl, von, bis, optArt[1]->isChecked(), e))
        return;   // reported; the dialog stays open

    // Reached only after a successful calculation; the dialog is not closed here, so further lists
    // can be made from it.
    Auswertungsdialog::BerichtZeigen(QStringLiteral("frmPrintAuswertung3"), e.Parameter, e.Zeilen);
}
