#pragma once
// "Flexzeitkonto - Protokoll": chooses an employee, a date range and the sort order
// and hands the flex-time log to its "Druckvorschau".

#include <QDate>
#include <QWidget>
#include <functional>

class DatePicker;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmAuswertung4 : public QWidget {
    Q_OBJECT
public:
    explicit frmAuswertung4(QWidget *parent = nullptr);

    // The workstation's date (tests set their own).
    using Heute = std::function<QDate()>;
    static void SetHeute(Heute h);

    QLabel *Label1 = nullptr;
    QComboBox *cbMitarbeiter = nullptr;
    QLabel *Label4 = nullptr;
    DatePicker *txtVon = nullptr;
    QLabel *Label3 = nullptr;
    DatePicker *txtBis = nullptr;
    QLabel *Label2 = nullptr;
    QRadioButton *optSortBy[2] = {nullptr, nullptr};
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
};
