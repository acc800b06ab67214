#pragma once
// The order information: booked and target hours, guarantee and completion of one
// order, the bookings behind the booked hours, and their printout.

#include "AuftragsInfoDienst.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmAuftragsInfo : public QWidget {
    Q_OBJECT
public:
    // How the printout is reached (the report window frmPrintAuftragsinfo).
    struct Druckweg {
        std::function<bool()> vorhanden;   // a printout window is registered
        // Unloads a loaded printout window, shows a new one in front, hands it the
        // parameters in their order and the detail rows, and shows page 1.
        std::function<void(const AuftragsInfo::Druck &)> uebergeben;
    };
    explicit frmAuftragsInfo(QWidget *parent = nullptr, Druckweg druckweg = {});

    QLabel *Label5 = nullptr;
    QLineEdit *txtAuftragsnr = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QWidget *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblIST = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblSoll = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblGarantieauftrag = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblAuftragKomplett = nullptr;
    QLabel *Label3 = nullptr;
    QTableWidget *FlexGrid = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *lblISTAW = nullptr;    // never visible: the printout's work units
    QLabel *lblSOLLAW = nullptr;   // never visible; its property "Tag" is the work-unit flag

    void InitFlexGrid();
    void cmdRefresh_Click();
    void cmdPrint_Click();
    // The order number of the last refresh (trimmed); empty before the first.
    QString AktuelleAuftragsnr() const { return m_anzeige.auftragsnr; }
    const AuftragsInfo::Anzeige &LetzteAnzeige() const { return m_anzeige; }

private:
    Druckweg m_druckweg;
    AuftragsInfo::Anzeige m_anzeige;
};
