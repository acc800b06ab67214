/*
 * Turns the choice of the radio pair into one of two sheets from Barcodes and writes it through
 * ErstelleMappe. The returned path is kept in m_datei, and the window stays open for further
 * sheets.
 */
#include "frmBarcodes.h"
#include "FormUtil.h"

#include "BarcodeBlatt.h"
#include "BarcodeService.h"
#include "Darstellung.h"
#include "Objects.h"
#include "Workbook.h"
#include "clsData.h"
#include "modMeldungen.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using Darstellung::Px;

namespace {

// A static clock shared by all instances; while it is empty, CreateMitarbeiterBarcodes falls back
// to the current date.
std::function<QDate()> &heuteFn()
{
    static std::function<QDate()> f;
    return f;
}

// Writes the sheet into a new file readable by this user only and opens it; the
// path, or "" when nothing was written (shown).
QString ErstelleMappe(const Barcodes::Blatt &blatt, QWidget *parent)
{
    Workbook wb;
    Barcodes::SchreibeBlatt(blatt, wb);
    // The badge sheet holds passwords.
    return wb.SaveAndOpen(QStringLiteral("Barcodes"), parent, true);
}

} // namespace

void frmBarcodes::SetHeute(std::function<QDate()> heute) { heuteFn() = std::move(heute); }

frmBarcodes::frmBarcodes(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBarcodes"));
    setWindowTitle(QStringLiteral("Barcodes erstellen"));

    Label1 = new QLabel(QStringLiteral("Bitte wählen Sie, was Sie für Barcodes erstellen wollen"), this);
    Label1->setGeometry(Px(240), Px(240), Px(5400), Px(255));
    optAktion[0] = new QRadioButton(QStringLiteral("Barcodes für Aktionen erstellen"), this);
    optAktion[0]->setObjectName(QStringLiteral("optAktion0"));
    optAktion[0]->setGeometry(Px(480), Px(720), Px(4500), Px(285));
    optAktion[0]->setChecked(true);
    optAktion[1] = new QRadioButton(QStringLiteral("Barcodes für Mitarbeiter erstellen"), this);
    optAktion[1]->setObjectName(QStringLiteral("optAktion1"));
    optAktion[1]->setGeometry(Px(480), Px(1080), Px(4500), Px(285));
    cmdBarcode = new QPushButton(QStringLiteral("Barcodes erstellen"), this);
    cmdBarcode->setObjectName(QStringLiteral("cmdBarcode"));
    cmdBarcode->setGeometry(Px(240), Px(1680), Px(2400), Px(420));
    cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(Px(3480), Px(1680), Px(2160), Px(420));
    setFixedSize(Px(5880), Px(2340));

    connect(cmdBarcode, &QPushButton::clicked, this, &frmBarcodes::cmdBarcode_Click);
    // This is a plain widget, not a dialog, so closing goes through FormUtil::FensterSchliessen.
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });
}

void frmBarcodes::cmdBarcode_Click()
{
    // With neither radio checked nothing happens.
    if (optAktion[0]->isChecked())
        CreateAktionenBarcodes();
    else if (optAktion[1]->isChecked())
        CreateMitarbeiterBarcodes();
}

void frmBarcodes::CreateAktionenBarcodes()
{
    Barcodes::Blatt blatt;
    // On failure m_datei keeps the path of the previous sheet.
    if (!ObjData || !Barcodes::AktionenBlatt(*ObjData, blatt))
        return;   // the common error message has been shown; nothing is opened
    // Set even when nothing was written, so LetzteDatei then gives an empty string.
    m_datei = ErstelleMappe(blatt, this);
}

void frmBarcodes::CreateMitarbeiterBarcodes()
{
    Barcodes::Blatt blatt;
    // This date goes to MitarbeiterBlatt, so SetHeute fixes the day the employee sheet is made
    // for.
    const QDate heute = heuteFn() ? heuteFn()() : QDate::currentDate();
    if (!ObjData || !Barcodes::MitarbeiterBlatt(*ObjData, heute, blatt))
        return;
    m_datei = ErstelleMappe(blatt, this);
    // Employees left without a barcode are reported only after a file was actually written.
    if (!m_datei.isEmpty() && !blatt.ohneBarcode.isEmpty())
        modMeldungen::MsgBox(QMessageBox::Information, Barcodes::OhneBarcodeMeldung(blatt.ohneBarcode), QMessageBox::Ok,
                             QMessageBox::NoButton, this);
}
