#pragma once
// "Liste der Ausfallzeiten": chooses an employee or a team, a date range and all
// absences or vacation only, and hands the absence list to its "Druckvorschau".

#include <QDate>
#include <QWidget>
#include <functional>

class DatePicker;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmAuswertung3 : public QWidget {
    Q_OBJECT
public:
    explicit frmAuswertung3(QWidget *parent = nullptr);

    // The workstation's date (tests set their own).
    using Heute = std::function<QDate()>;
    static void SetHeute(Heute h);

    QLabel *Label5 = nullptr;
    QWidget *Picture1 = nullptr;
    QRadioButton *optAuswahlNach[2] = {nullptr, nullptr};
    QLabel *lblMitarbeiter = nullptr;
    QComboBox *cbMitarbeiter = nullptr;
    QComboBox *cbTeam = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    DatePicker *txtDatumVon = nullptr;
    DatePicker *txtDatumBis = nullptr;
    QRadioButton *optArt[2] = {nullptr, nullptr};
    QLabel *Label4 = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    void optAuswahlNach_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
};
