#pragma once
// The question for the first-run administrator password at start-up, on a
// database without employee records: the password typed twice. "OK" stores it
// (Erstanmeldung::Festlegen) or says why not and lets the user type again;
// "Abbrechen" stores nothing.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmAdminKennwort : public QDialog {
    Q_OBJECT
public:
    explicit frmAdminKennwort(QWidget *parent = nullptr);

    // Shows the question modally over parent; True when a password was stored.
    static bool Fragen(QWidget *parent);

    QLabel *lblHinweis = nullptr;
    QLineEdit *txtKennwort = nullptr;
    QLineEdit *txtWiederholung = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAbbrechen = nullptr;

private:
    void cmdOK_Click();
};
