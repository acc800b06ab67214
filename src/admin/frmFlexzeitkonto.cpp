/*
 * Builds the flex-time correction dialog at fixed positions taken from twip values, fills both
 * balance fields from the stored balance, and on "&Ok" parses the typed hours and saves them
 * through FlexzeitKorrektur. The save is checked against the balance last shown. Laden must run
 * before exec(), because it sets the employee ID, the name, m_kontostand and m_stand, which
 * cmdOK_Click reads. zeigeGespeichert is used both by the load and by a refused save, so both
 * paths refresh the shown balance, its colour and m_stand together.
 */
#include "frmFlexzeitkonto.h"

#include "FlexzeitKorrektur.h"
#include "FormUtil.h"
#include "ListFill.h"
#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "modAllgemein.h"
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
    // The left edge is placed relative to the right edge: px(3330 - 1740) = 1590 / 15 = 106
    // pixels. With the unwidened width px(3330) = 222, the button starts at 116 = px(1740).
    cmdOK->setGeometry(breite - px(3330 - 1740), px(1860), px(1335), px(420));
    cmdOK->setDefault(true);

    // The height is px(2520) = 168 pixels; only the width follows the caption.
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

bool frmFlexzeitkonto::Laden(int MitarbeiterID, const QString &Name)
{
    m_mitarbeiterID = MitarbeiterID;
    m_name = Name;
    // On a read failure the fields stay untouched, but the employee ID and name are already
    // stored.
    if (!zeigeGespeichert())
        return false;
    // The proposal is the formatted current balance, so "&Ok" without typing saves the same value.
    txtNeuerKontostand->setText(txtAlterKontostand->text());
    return true;
}

bool frmFlexzeitkonto::zeigeGespeichert()
{
    // A missing ObjData also returns false, without touching m_kontostand, m_stand or the fields.
    if (!ObjData || !FlexzeitKorrektur::LeseKontostand(*ObjData, m_mitarbeiterID, &m_kontostand, &m_stand))
        return false;
    txtAlterKontostand->setText(m_kontostand.format());
    Einfaerben(*txtAlterKontostand, FlexzeitKorrektur::KontostandFarbe(m_kontostand));
    return true;
}

void frmFlexzeitkonto::Einfaerben(QLineEdit &Feld, int Farbe)
{
    QPalette p = Feld.palette();
    const QColor c = ListFill::ToQColor(Farbe);
    // A colour that ListFill cannot turn into a valid QColor falls back to the palette's button
    // colour.
    p.setColor(QPalette::Base, c.isValid() ? c : p.color(QPalette::Button));
    Feld.setPalette(p);
}

void frmFlexzeitkonto::cmdOK_Click()
{
    Currency neu;
    // The text is parsed before ObjData is checked, so an unreadable number gets its warning even
    // without data objects, and the dialog stays open.
    if (!FlexzeitKorrektur::LeseKontostand(txtNeuerKontostand->text(), &neu)) {
        modMeldungen::MsgBox(QMessageBox::Warning, FlexzeitKorrektur::MeldungStundenzahl, QMessageBox::Ok,
                             QMessageBox::NoButton, this);
        return;
    }
    if (!ObjData || !ObjDBUpdates)
        return;
    const FlexzeitKorrektur::Ergebnis e =
        FlexzeitKorrektur::Speichern(*ObjData, *ObjDBUpdates, m_mitarbeiterID, neu, modAllgemein::AktuellerBenutzerID,
                                     ObjDBUpdates->now(), m_stand);
    if (e == FlexzeitKorrektur::Ergebnis::Veraltet) {
        // The new balance was typed against one that has moved since: the stored
        // one shows, the typed one stays, and the user decides again.
        const Currency gezeigt = m_kontostand;
        // The copy above is taken first because this call overwrites m_kontostand; the message
        // needs both the shown and the stored balance. If the re-read fails, no refusal message
        // follows and the typed value stays.
        if (!zeigeGespeichert())
            return;
        FormUtil::AblehnungMelden(this, FlexzeitKorrektur::MeldungBewegt(m_name, gezeigt, m_kontostand),
                                  txtNeuerKontostand);
        return;
    }
    if (e != FlexzeitKorrektur::Ergebnis::Gespeichert)
        return;   // the common error message has been shown; the dialog stays for a new try
    // Kontostand() now returns the saved value rather than the one last read.
    m_kontostand = neu;
    ModalResult = 1;
    accept();
}
