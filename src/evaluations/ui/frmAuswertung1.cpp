#include "frmAuswertung1.h"

#include "Auswertungsdialog.h"
#include "StempelzeitenAuswertung.h"

#include <QComboBox>
#include <QPushButton>

namespace {
Auswertungsdialog::Heute &heute()
{
    static Auswertungsdialog::Heute h;
    return h;
}
} // namespace

void frmAuswertung1::SetHeute(Heute h) { heute().Setzen(std::move(h)); }

// Client area 4575 x 1890 twips.
frmAuswertung1::frmAuswertung1(QWidget *parent)
    : Monatsdialog(QStringLiteral("Stempelzeiten eines Mitarbeiters"), QSize(305, 126),
                   {8, 24, 289, 52, 68, 80, 96, 136, 220}, heute().Datum(), parent)
{
    connect(cmdOK, &QPushButton::clicked, this, &frmAuswertung1::cmdOK_Click);
    // Load: this month; the employees employed today, the logged-in one (else the
    // first) selected.
    Auswertungsdialog::Mitarbeiterliste(cbMitarbeiter, heute().Datum());
}

void frmAuswertung1::cmdOK_Click()
{
    const auto monat = MitarbeiterUndMonat();
    if (!monat)
        return;
    StempelzeitenAuswertung::Ergebnis e;
    if (!StempelzeitenAuswertung::Berechnen(cbMitarbeiter->currentData().toInt(), cbMitarbeiter->currentText(),
                                            monat->monat, monat->jahr, e))
        return;   // reported; an older report window stays as it was
    Auswertungsdialog::BerichtZeigen(QStringLiteral("frmPrintAuswertung1"), e.Parameter, e.Zeilen);
}
