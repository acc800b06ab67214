#pragma once
// "Soll-Ist Auswertung": chooses an employee (or "<alle Mitarbeiter>") and a month
// and hands the target/actual rows to the month sheet's "Druckvorschau".

#include <QDate>
#include <QWidget>
#include <functional>

#include "SollIstAuswertung.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAuswertung2 : public QWidget {
    Q_OBJECT
public:
    explicit frmAuswertung2(QWidget *parent = nullptr);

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
    void cmdZurueck_Click();
    void cmdWeiter_Click();

private:
    QVector<SollIstAuswertung::Eintrag> m_liste;
};
