#include "frmAuswertung2.h"

#include "Auswertungsdialog.h"
#include "modAllgemein.h"

#include <QComboBox>
#include <QPushButton>

namespace {
Auswertungsdialog::Heute &heute()
{
    static Auswertungsdialog::Heute h;
    return h;
}
} // namespace

void frmAuswertung2::SetHeute(Heute h) { heute().Setzen(std::move(h)); }

// 4545 x 1845 twips with the frame.
frmAuswertung2::frmAuswertung2(QWidget *parent)
    : Monatsdialog(QStringLiteral("Soll-Ist Auswertung"), QSize(297, 119), {4, 20, 281, 48, 64, 76, 92, 132, 216},
                   heute().Datum(), parent)
{
    connect(cmdOK, &QPushButton::clicked, this, &frmAuswertung2::cmdOK_Click);
    // Load: this month, "<alle Mitarbeiter>" and the employees employed today,
    // the logged-in employee preselected.
    cbMitarbeiter->addItem(SollIstAuswertung::AlleMitarbeiter, 0);
    SollIstAuswertung::Mitarbeiterliste(heute().Datum(), m_liste);
    for (const auto &e : m_liste)
        cbMitarbeiter->addItem(e.text, e.id);
    cbMitarbeiter->setCurrentIndex(SollIstAuswertung::Vorauswahl(m_liste, modAllgemein::AktuellerBenutzerID));
}

void frmAuswertung2::cmdOK_Click()
{
    const auto monat = MitarbeiterUndMonat();
    if (!monat)
        return;
    SollIstAuswertung::Ergebnis e;
    if (!SollIstAuswertung::Berechnen(monat->monat, monat->jahr, cbMitarbeiter->currentData().toInt(),
                                      cbMitarbeiter->currentText(), m_liste, e))
        return;   // reported; an older report window stays as it was
    Auswertungsdialog::BerichtZeigen(QStringLiteral("frmPrintAuswertung2"), e.Parameter, e.Zeilen);
}
