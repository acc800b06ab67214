#pragma once
// The modal dialog of the manual flex-time correction: shows the balance as stored
// and takes the new one. "&Ok" saves it (FlexzeitKorrektur) against the balance
// shown: when a clocking or another save has moved the stored balance meanwhile,
// nothing is saved, the dialog says so and stays open, now showing the stored
// balance with the typed new one kept, so the user decides again. ModalResult is
// 2 (cancelled) until a save went through, then 1; the caller reads it and
// Kontostand() after exec() returned.

#include "Datenstand.h"
#include "MitarbeiterCurrency.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmFlexzeitkonto : public QDialog {
    Q_OBJECT
public:
    explicit frmFlexzeitkonto(QWidget *parent = nullptr);

    // Shows the employee's balance as stored now (the program-wide ObjData) as the
    // current one and as the proposed new one; Name is the employee in messages.
    // False after a read error (the common message has been shown).
    bool Laden(int MitarbeiterID, const QString &Name);
    // The balance the dialog last showed as current, or the one it saved.
    Currency Kontostand() const { return m_kontostand; }

    // The background of a balance field in the colour of KontostandFarbe.
    static void Einfaerben(QLineEdit &Feld, int Farbe);

    int ModalResult = 2;

    QLabel *Label2 = nullptr;
    QLineEdit *txtAlterKontostand = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtNeuerKontostand = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdOK_Click();
    // Reads the stored balance and shows it as the current one; false after a read
    // error (shown).
    bool zeigeGespeichert();

    int m_mitarbeiterID = 0;
    QString m_name;
    Currency m_kontostand;
    Datenstand m_stand;   // the balance shown, as the save compares it
};
