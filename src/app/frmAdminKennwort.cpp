/*
 * Builds a fixed-size modal dialog with two masked password fields and OK and Abbrechen buttons.
 * OK hands both texts to Erstanmeldung::Festlegen, which checks them and stores the password. When
 * it is stored the dialog is accepted; otherwise its message is shown and both fields are emptied
 * for a new try. Fragen runs the dialog and reports whether it was accepted. Abbrechen or the
 * close button rejects without storing.
 */
#include "frmAdminKennwort.h"

#include "Erstanmeldung.h"
#include "modMeldungen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAdminKennwort::frmAdminKennwort(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAdminKennwort"));
    setWindowTitle(QStringLiteral("Erste Anmeldung"));
    // Title bar with a close button only, no minimise or maximise, and a fixed-size hint.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *haupt = new QVBoxLayout(this);
    lblHinweis = new QLabel(QStringLiteral("In dieser Datenbank sind noch keine Mitarbeiter erfasst.\n"
                                           "Legen Sie bitte ein Administratorkennwort fest. Mit ihm melden Sie sich\n"
                                           "am Terminal an und erfassen unter „Einstellungen“ die ersten Mitarbeiter."),
                            this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    haupt->addWidget(lblHinweis);

    auto *felder = new QFormLayout;
    txtKennwort = new QLineEdit(this);
    txtKennwort->setObjectName(QStringLiteral("txtKennwort"));
    txtKennwort->setEchoMode(QLineEdit::Password);
    txtWiederholung = new QLineEdit(this);
    txtWiederholung->setObjectName(QStringLiteral("txtWiederholung"));
    txtWiederholung->setEchoMode(QLineEdit::Password);
    felder->addRow(QStringLiteral("&Kennwort:"), txtKennwort);
    felder->addRow(QStringLiteral("Kennwort &wiederholen:"), txtWiederholung);
    haupt->addLayout(felder);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);   // Enter confirms
    cmdAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    // Keeps Enter on OK even while Abbrechen has the focus.
    cmdAbbrechen->setAutoDefault(false);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdAbbrechen);
    haupt->addLayout(knoepfe);

    connect(cmdOK, &QPushButton::clicked, this, &frmAdminKennwort::cmdOK_Click);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    // Fixed at the size its texts need.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    // Typing starts in the first password field as soon as the dialog shows.
    txtKennwort->setFocus();
}

bool frmAdminKennwort::Fragen(QWidget *parent)
{
    // The dialog lives on the stack and is gone when Fragen returns; exec blocks until it closes.
    frmAdminKennwort dlg(parent);
    return dlg.exec() == QDialog::Accepted;
}

void frmAdminKennwort::cmdOK_Click()
{
    // Every check of the two texts, such as whether they match, is left to Festlegen; its meldung
    // is what the user sees.
    const Erstanmeldung::Ergebnis e = Erstanmeldung::Festlegen(txtKennwort->text(), txtWiederholung->text());
    if (e.gespeichert) {
        accept();
        return;
    }
    // Parented on the dialog, so the message appears over it.
    modMeldungen::MsgBox(QMessageBox::Warning, e.meldung, QMessageBox::Ok, QMessageBox::NoButton, this);
    // Both entries anew: a mistyped first entry is as likely as a mistyped second one.
    txtKennwort->clear();
    txtWiederholung->clear();
    txtKennwort->setFocus();
}
