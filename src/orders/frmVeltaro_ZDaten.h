#pragma once
// The connection dialog of the Veltaro link: the workstation's ODBC data source
// of the Veltaro database, with login, password and database, kept in the one
// row of Veltaro_ZDaten that every workstation reads.

#include "Datenstand.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmVeltaro_ZDaten : public QDialog {
    Q_OBJECT
public:
    explicit frmVeltaro_ZDaten(QWidget *parent = nullptr);

    QLabel *lblODBC = nullptr;
    QComboBox *cbODBC = nullptr;
    QLabel *lblLogin = nullptr;
    QLineEdit *txtLogin = nullptr;
    QLabel *lblPasswort = nullptr;
    QLineEdit *txtPasswort = nullptr;
    QLabel *lblDatabase = nullptr;
    QLineEdit *txtDatabase = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdOK_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void FillDatenquellen(QComboBox *liste);
    // Shows the connection data as stored and takes what the save compares.
    void zeigeZDaten();
    bool m_zentriert = false;
    Datenstand m_stand;
};
