#pragma once
// "Stempelzeiten eines Mitarbeiters": chooses an employee and a month and hands the
// employee's punch times to their "Druckvorschau".

#include <QDate>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAuswertung1 : public QWidget {
    Q_OBJECT
public:
    explicit frmAuswertung1(QWidget *parent = nullptr);

    // The workstation's date (tests set their own).
    using Heute = std::function<QDate()>;
    static void SetHeute(Heute h);

    QLabel *Label1 = nullptr;
    QComboBox *cbMitarbeiter = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cmdZurueck = nullptr;
    QLineEdit *txtMonatJahr = nullptr;
    QPushButton *cmdWeiter = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
};
