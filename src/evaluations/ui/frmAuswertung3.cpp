#include "frmAuswertung3.h"

#include "AusfallListeAuswertung.h"
#include "Berichtsfenster.h"
#include "DatePicker.h"
#include "DomainObjects.h"
#include "SollIstAuswertung.h"
#include "clsTeam.h"
#include "frmDruckvorschau.h"
#include "modAllgemein.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
frmAuswertung3::Heute &heute()
{
    static frmAuswertung3::Heute h;
    return h;
}
QDate heuteDatum() { return heute() ? heute()() : QDate::currentDate(); }

DatePicker *datumsfeld(QWidget *parent, int x, int y)
{
    auto *d = new DatePicker(parent);
    d->setPrevNextDayButtonsIsVisible(false);
    d->setGeometry(x, y, 100, 21);
    return d;
}
QLabel *label(const QString &text, QWidget *parent, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}
} // namespace

void frmAuswertung3::SetHeute(Heute h) { heute() = std::move(h); }

frmAuswertung3::frmAuswertung3(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Liste der Ausfallzeiten"));
    setFixedSize(298, 233);   // 4560 x 3555 twips with the frame
    Label5 = label(QStringLiteral("Auswahl nach"), this, 8, 12);
    Picture1 = new QWidget(this);
    Picture1->setGeometry(96, 10, 198, 19);
    optAuswahlNach[0] = new QRadioButton(QStringLiteral("Mitarbeiter"), Picture1);
    optAuswahlNach[0]->setGeometry(0, 0, 95, 19);
    optAuswahlNach[0]->setChecked(true);
    optAuswahlNach[1] = new QRadioButton(QStringLiteral("Team"), Picture1);
    optAuswahlNach[1]->setGeometry(100, 0, 95, 19);
    lblMitarbeiter = label(QStringLiteral("Mitarbeiter"), this, 8, 32);
    lblMitarbeiter->setFixedWidth(120);
    cbMitarbeiter = new QComboBox(this);
    cbMitarbeiter->setGeometry(8, 48, 289 - 8 + 8, 21);
    cbTeam = new QComboBox(this);
    cbTeam->setGeometry(8, 48, 290, 21);
    cbTeam->hide();
    Label2 = label(QStringLiteral("Datum von"), this, 8, 76);
    Label3 = label(QStringLiteral("Datum bis"), this, 116, 76);
    txtDatumVon = datumsfeld(this, 8, 92);
    txtDatumBis = datumsfeld(this, 116, 92);
    optArt[0] = new QRadioButton(QStringLiteral("alle Ausfallzeiten"), this);
    optArt[0]->setGeometry(8, 122, 140, 19);
    optArt[0]->setChecked(true);
    optArt[1] = new QRadioButton(QStringLiteral("nur Urlaubstage"), this);
    optArt[1]->setGeometry(150, 122, 140, 19);
    Label4 = new QLabel(QStringLiteral("HINWEIS: Es werden alle Ausfallzeiten gedruckt, die in den gewählten "
                                       "Zeitbereich hineinragen, auch Ausfallzeiten, die den Anfang oder das Ende "
                                       "des Zeitbereiches überlappen."),
                        this);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setGeometry(8, 148, 289, 52);
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setGeometry(136, 206, 77, 21);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setGeometry(220, 206, 77, 21);

    connect(optAuswahlNach[0], &QRadioButton::clicked, this, &frmAuswertung3::optAuswahlNach_Click);
    connect(optAuswahlNach[1], &QRadioButton::clicked, this, &frmAuswertung3::optAuswahlNach_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAuswertung3::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAuswertung3::cmdCancel_Click);

    // Load: "<alle Teams>" and the teams; "<alle Mitarbeiter>" and today's staff;
    // the current year.
    cbTeam->addItem(AusfallListeAuswertung::AlleTeams, 0);
    if (ObjTeam) {
        ListEntries teams;
        if (ObjTeam->GetTeamListe(ListKind::ComboBox, teams))
            for (const ListEntry &e : teams)
                cbTeam->addItem(e.text, e.id.toInt());
    }
    cbTeam->setCurrentIndex(0);
    const QDate tag = heuteDatum();
    cbMitarbeiter->addItem(AusfallListeAuswertung::AlleMitarbeiter, 0);
    QVector<SollIstAuswertung::Eintrag> liste;
    SollIstAuswertung::Mitarbeiterliste(tag, liste);
    for (const auto &e : liste)
        cbMitarbeiter->addItem(e.text, e.id);
    cbMitarbeiter->setCurrentIndex(0);
    txtDatumVon->setText(QStringLiteral("01.01.%1").arg(tag.year(), 4, 10, QLatin1Char('0')));
    txtDatumBis->setText(QStringLiteral("31.12.%1").arg(tag.year(), 4, 10, QLatin1Char('0')));
}

void frmAuswertung3::optAuswahlNach_Click()
{
    const bool mitarbeiter = optAuswahlNach[0]->isChecked();
    lblMitarbeiter->setText(mitarbeiter ? QStringLiteral("Mitarbeiter") : QStringLiteral("Team"));
    cbMitarbeiter->setVisible(mitarbeiter);
    cbTeam->setVisible(!mitarbeiter);
}

void frmAuswertung3::cmdCancel_Click() { close(); }

void frmAuswertung3::cmdOK_Click()
{
    const bool nachMitarbeiter = optAuswahlNach[0]->isChecked();
    if (nachMitarbeiter && cbMitarbeiter->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte wählen Sie einen Mitarbeiter."));
        return;
    }
    if (!nachMitarbeiter && cbTeam->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte wählen Sie ein Team."));
        return;
    }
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
    const int maID = nachMitarbeiter ? cbMitarbeiter->currentData().toInt() : 0;
    const int teamID = nachMitarbeiter ? 0 : cbTeam->currentData().toInt();
    // By team, the header names the team (or "<alle Teams>"), not a hidden employee.
    const QString auswahl = nachMitarbeiter ? cbMitarbeiter->currentText() : cbTeam->currentText();
    AusfallListeAuswertung::Ergebnis e;
    if (!AusfallListeAuswertung::Berechnen(maID, teamID, auswahl, von, bis, optArt[1]->isChecked(), e))
        return;   // reported; the dialog stays open

    frmDruckvorschau *w = Berichtsfenster::NeuOeffnen(QStringLiteral("frmPrintAuswertung3"));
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
