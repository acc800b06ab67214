/*
 * Builds the Veltaro connection dialog at a fixed size, fills the data source list with this
 * workstation's ODBC sources and shows the stored connection data. OK saves it through
 * Veltaro::SpeichereZDaten, which is handed the Datenstand taken when the data was last read. When
 * that save reports the data as changed meanwhile, the dialog shows the current stored values
 * before it reports the refusal. Because Form_Load runs in the constructor, the list is filled
 * before zeigeZDaten looks up the stored source in it.
 */
#include "frmVeltaro_ZDaten.h"

#include "FormUtil.h"
#include "OdbcVerbindung.h"
#include "VeltaroDienst.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
// Converts twips to pixels rounded to the nearest pixel, e.g. tw(2700) = (5400 + 15) / 30 = 180.
constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }   // 15 twips per pixel
} // namespace

frmVeltaro_ZDaten::frmVeltaro_ZDaten(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVeltaro_ZDaten"));
    setWindowTitle(QStringLiteral("Veltaro Einstellungen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(tw(5400), tw(2700));
    setModal(true);

    // Each label sits in the left column, 45 twips below the top of the field it belongs to.
    auto zeile = [this](QLabel *&label, const QString &text, int top) {
        label = new QLabel(text, this);
        label->setGeometry(tw(120), top + tw(45), tw(1200), tw(240));
    };
    zeile(lblODBC, QStringLiteral("Datenquelle"), tw(180));
    cbODBC = new QComboBox(this);
    cbODBC->setObjectName(QStringLiteral("cbODBC"));
    cbODBC->setEditable(false);
    cbODBC->setGeometry(tw(1440), tw(180), tw(3810), tw(330));
    lblODBC->setBuddy(cbODBC);

    zeile(lblLogin, QStringLiteral("Login"), tw(630));
    txtLogin = new QLineEdit(this);
    txtLogin->setObjectName(QStringLiteral("txtLogin"));
    txtLogin->setGeometry(tw(1440), tw(630), tw(3810), tw(315));
    txtLogin->setMaxLength(50);

    zeile(lblPasswort, QStringLiteral("Passwort"), tw(1050));
    txtPasswort = new QLineEdit(this);
    txtPasswort->setObjectName(QStringLiteral("txtPasswort"));
    txtPasswort->setGeometry(tw(1440), tw(1050), tw(3810), tw(315));
    txtPasswort->setEchoMode(QLineEdit::Password);
    txtPasswort->setMaxLength(50);

    zeile(lblDatabase, QStringLiteral("Datenbank"), tw(1470));
    txtDatabase = new QLineEdit(this);
    txtDatabase->setObjectName(QStringLiteral("txtDatabase"));
    txtDatabase->setGeometry(tw(1440), tw(1470), tw(3810), tw(315));
    txtDatabase->setMaxLength(250);

    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(tw(2700), tw(2130), tw(1215), tw(375));
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(tw(4035), tw(2130), tw(1215), tw(375));

    connect(cmdOK, &QPushButton::clicked, this, &frmVeltaro_ZDaten::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

void frmVeltaro_ZDaten::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres only on the first show, so a later show keeps the position the dialog had.
    if (m_zentriert)
        return;
    m_zentriert = true;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void frmVeltaro_ZDaten::FillDatenquellen(QComboBox *liste)
{
    liste->clear();
    liste->addItems(OdbcVerbindung::Datenquellen());
    // No source is selected until zeigeZDaten finds the stored one, and cmdOK_Click refuses index
    // -1.
    liste->setCurrentIndex(-1);
}

void frmVeltaro_ZDaten::Form_Load()
{
    FillDatenquellen(cbODBC);
    zeigeZDaten();
}

void frmVeltaro_ZDaten::zeigeZDaten()
{
    Veltaro::ZDaten z;
    bool zeileDa = false;
    Datenstand stand;
    // If the read fails, the fields keep what they showed and m_stand keeps the previous state.
    if (!Veltaro::LeseZDaten(z, &zeileDa, &stand))
        return;
    m_stand = stand;
    // Clears first so that, with no stored row, every field is empty and no source is selected.
    cbODBC->setCurrentIndex(-1);
    txtLogin->clear();
    txtPasswort->clear();
    txtDatabase->clear();
    if (!zeileDa)
        return;
    txtLogin->setText(z.login);
    txtPasswort->setText(z.passwort);
    // findText gives -1 when the stored name is not among this workstation's sources, which leaves
    // none selected.
    if (!z.odbcEntry.isEmpty())
        cbODBC->setCurrentIndex(cbODBC->findText(z.odbcEntry, Qt::MatchExactly | Qt::MatchCaseSensitive));
    txtDatabase->setText(z.database);
}

void frmVeltaro_ZDaten::cmdOK_Click()
{
    if (cbODBC->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Information, QStringLiteral("Wählen Sie eine Datenquelle."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    QString veraltet;
    // m_stand is the state read last, which lets the save detect a change at another workstation.
    // Any failed save keeps the dialog open.
    if (!Veltaro::SpeichereZDaten(cbODBC->currentText(), txtLogin->text(), txtPasswort->text(),
                                  txtDatabase->text(), &m_stand, &veraltet)) {
        if (!veraltet.isEmpty()) {
            // Changed at another workstation meanwhile: the data as stored now, then why.
            zeigeZDaten();
            FormUtil::AblehnungMelden(this, veraltet, cbODBC);
        }
        return;
    }
    // The dialog closes only after a successful save.
    accept();
}
