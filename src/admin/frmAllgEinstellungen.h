#pragma once
// "allgemeine Einstellungen": the nine options all workstations share and the
// workstation's keypad option, as a modal dialog over AllgEinstellungenService.

#include "Datenstand.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class frmAllgEinstellungen : public QDialog {
    Q_OBJECT
public:
    explicit frmAllgEinstellungen(QWidget *parent = nullptr);

    std::array<QGroupBox *, 7> Frame{};
    QCheckBox *chkPausenzeitenAutomatisch = nullptr;
    QCheckBox *chkFlexausblenden = nullptr;
    QCheckBox *chkShowMitarbeiterListeAfterLogin = nullptr;
    QRadioButton *optShowMitarbeiterListeType[2] = {nullptr, nullptr};
    QCheckBox *chkAllowKomt = nullptr;
    QCheckBox *chkSollFeiertage = nullptr;
    QRadioButton *optKurztasten[2] = {nullptr, nullptr};
    QCheckBox *chkUrlaubsAnspruchAdmins = nullptr;
    QCheckBox *chkWerkstattmeisterTagesjournal = nullptr;
    QCheckBox *chkTastatur = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    void chkShowMitarbeiterListeAfterLogin_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The control of option i (check box or the first radio button of its group).
    QCheckBox *kasten(int i) const;
    // Puts the stored options and Tablet into the controls and keeps the options'
    // stand for the save.
    void laden();

    Datenstand m_stand;
};
