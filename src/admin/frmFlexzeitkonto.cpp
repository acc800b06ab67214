#include "frmFlexzeitkonto.h"

#include "FlexzeitKorrektur.h"
#include "FormUtil.h"
#include "modMeldungen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmFlexzeitkonto::frmFlexzeitkonto(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFlexzeitkonto"));
    setWindowTitle(QStringLiteral("Flexzeitkonto ändern"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // Design positions in twips (15 per pixel).
    const auto px = [](int twips) { return twips / 15; };
    Label2 = new QLabel(QStringLiteral("aktueller Kontostand"), this);
    Label2->setGeometry(px(240), px(180), px(2400), px(255));
    txtAlterKontostand = new QLineEdit(this);
    txtAlterKontostand->setObjectName(QStringLiteral("txtAlterKontostand"));
    txtAlterKontostand->setGeometry(px(240), px(450), px(1800), px(345));
    txtAlterKontostand->setReadOnly(true);
    txtAlterKontostand->setFocusPolicy(Qt::NoFocus);
    txtAlterKontostand->setAlignment(Qt::AlignRight);
    Label3 = new QLabel(QStringLiteral("Stunden"), this);
    Label3->setGeometry(px(2130), px(495), px(900), px(255));

    Label1 = new QLabel(QStringLiteral("neuer Kontostand"), this);
    Label1->setGeometry(px(240), px(960), px(2400), px(255));
    txtNeuerKontostand = new QLineEdit(this);
    txtNeuerKontostand->setObjectName(QStringLiteral("txtNeuerKontostand"));
    txtNeuerKontostand->setGeometry(px(240), px(1230), px(1800), px(345));
    txtNeuerKontostand->setAlignment(Qt::AlignRight);
    Label4 = new QLabel(QStringLiteral("Stunden"), this);
    Label4->setGeometry(px(2130), px(1275), px(900), px(255));

    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(px(240), px(1860), px(1335), px(420));
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Wide enough for the caption in the window frame; "&Ok" stays at the right edge.
    const int breite = FormUtil::BreiteFuerTitel(this, px(3330));
    cmdOK->setGeometry(breite - px(3330 - 1740), px(1860), px(1335), px(420));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdCancel->setAutoDefault(false);

    setFixedSize(breite, px(2520));
    connect(cmdOK, &QPushButton::clicked, this, &frmFlexzeitkonto::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFlexzeitkonto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Typing replaces the proposed value.
    txtNeuerKontostand->setFocus();
    txtNeuerKontostand->selectAll();
}

void frmFlexzeitkonto::cmdOK_Click()
{
    if (!FlexzeitKorrektur::LeseKontostand(txtNeuerKontostand->text(), nullptr)) {
        modMeldungen::MsgBox(QMessageBox::Warning, FlexzeitKorrektur::MeldungStundenzahl, QMessageBox::Ok,
                             QMessageBox::NoButton, this);
        return;
    }
    ModalResult = 1;
    accept();
}
