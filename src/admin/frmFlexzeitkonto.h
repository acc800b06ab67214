#pragma once
// The modal dialog of the manual flex-time correction: shows the current balance
// and takes the new one. ModalResult is 2 (cancelled) until a valid entry is
// confirmed with "&Ok", then 1; the caller reads it after exec() returned.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmFlexzeitkonto : public QDialog {
    Q_OBJECT
public:
    explicit frmFlexzeitkonto(QWidget *parent = nullptr);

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
};
