/*
 * Asks, in a modal dialog, for the reason of a cancellation. An editable combo offers the stored
 * correction reasons and also takes free text, and Ok accepts only a non-blank reason. Frage
 * builds the dialog, shows it through exec or through the Anzeige function kept in a
 * function-local static, and returns the combo text when ModalResult is 1. SetAnzeige swaps that
 * function and returns the previous one so it can be put back.
 */
#include "frmStornoBegruendung.h"

#include "FormUtil.h"
#include "JournalFenster.h"
#include "Tagesjournal.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
using JournalFenster::px;
frmStornoBegruendung::Anzeige &anzeige()
{
    // The static stays empty until SetAnzeige sets it, so Frage falls back to exec.
    static frmStornoBegruendung::Anzeige a;
    return a;
}
} // namespace

frmStornoBegruendung::frmStornoBegruendung(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Bitte begründen Sie die Stornierung"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Wide enough for the caption in the window frame; the reason box spans the
    // width, the buttons keep their places at the right edge, and the window ends
    // a margin below them.
    const int breite = FormUtil::BreiteFuerTitel(this, px(4200));
    const int rand = px(120);

    auto *lbl = new QLabel(QStringLiteral("Grund der Korrektur"), this);
    lbl->move(rand, rand);
    txtBemerkung = new QComboBox(this);
    txtBemerkung->setObjectName(QStringLiteral("txtBemerkung"));
    txtBemerkung->setEditable(true);
    // With NoInsert, typed text is returned but not added to the list.
    txtBemerkung->setInsertPolicy(QComboBox::NoInsert);
    txtBemerkung->setGeometry(rand, px(360), breite - 2 * rand, px(315));
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setGeometry(breite - rand - px(975), px(840), px(975), px(315));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    // Cancel sits px(1080) left of Ok and is px(975) wide, which leaves a px(105) gap between the
    // buttons.
    cmdCancel->setGeometry(cmdOK->x() - px(1080), px(840), px(975), px(315));
    setTabOrder(txtBemerkung, cmdCancel);
    setTabOrder(cmdCancel, cmdOK);
    setFixedSize(breite, cmdOK->geometry().bottom() + 1 + rand);

    // Loading: the remarks (an error in reading them is passed over).
    QStringList gruende;
    Tagesjournal::LadeKorrekturgruende(gruende);
    txtBemerkung->addItems(gruende);
    // No reason is preselected, so pressing Ok without typing brings the warning.
    txtBemerkung->setCurrentIndex(-1);
    txtBemerkung->setEditText(QString());
    ModalResult = 2;

    connect(cmdOK, &QPushButton::clicked, this, &frmStornoBegruendung::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmStornoBegruendung::cmdOK_Click()
{
    // Whitespace alone counts as empty, but the reason Frage returns is the untrimmed text.
    if (txtBemerkung->currentText().trimmed().isEmpty()) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte geben Sie eine Begründung für das Stornieren ein."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    ModalResult = 1;
    accept();
}

frmStornoBegruendung::Anzeige frmStornoBegruendung::SetAnzeige(Anzeige a)
{
    Anzeige alt = anzeige();
    anzeige() = std::move(a);
    return alt;
}

bool frmStornoBegruendung::Frage(QWidget *parent, QString &grund)
{
    frmStornoBegruendung dlg(parent);
    // A replacement gets the dialog instead of exec and must bring ModalResult to 1, for example
    // through cmdOK_Click, for Frage to return true.
    if (anzeige())
        anzeige()(dlg);
    else
        dlg.exec();
    if (dlg.ModalResult != 1)
        return false;
    grund = dlg.txtBemerkung->currentText();
    return true;
}
