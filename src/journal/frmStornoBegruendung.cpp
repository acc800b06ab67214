#include "frmStornoBegruendung.h"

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
constexpr int px(int twips) { return (twips + 7) / 15; }
frmStornoBegruendung::Anzeige &anzeige()
{
    static frmStornoBegruendung::Anzeige a;
    return a;
}
} // namespace

frmStornoBegruendung::frmStornoBegruendung(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Bitte begründen Sie die Stornierung"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(4200) - 6, px(1290) - 26);

    auto *lbl = new QLabel(QStringLiteral("Grund der Korrektur"), this);
    lbl->move(px(120), px(120));
    txtBemerkung = new QComboBox(this);
    txtBemerkung->setObjectName(QStringLiteral("txtBemerkung"));
    txtBemerkung->setEditable(true);
    txtBemerkung->setInsertPolicy(QComboBox::NoInsert);
    txtBemerkung->setGeometry(px(120), px(360), px(3990), px(315));
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setGeometry(px(1980), px(840) - 8, px(975), px(315));
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setGeometry(px(3060), px(840) - 8, px(975), px(315));
    cmdOK->setDefault(true);

    // Loading: the remarks (an error in reading them is passed over).
    QStringList gruende;
    Tagesjournal::LadeKorrekturgruende(gruende);
    txtBemerkung->addItems(gruende);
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
    if (anzeige())
        anzeige()(dlg);
    else
        dlg.exec();
    if (dlg.ModalResult != 1)
        return false;
    grund = dlg.txtBemerkung->currentText();
    return true;
}
