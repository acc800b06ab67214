#pragma once
// "Ausfallserien verwalten": the list of absence series and the input of a new
// one (range, weekdays, employee, reason, times or hours, holidays), created and
// deleted through AusfallSerienService. A row chosen by click or keyboard shows its
// series; the delete acts on the series shown and refuses one another workstation
// changed or deleted since the window showed it.

#include "Datenstand.h"

#include <QWidget>
#include <array>

class Listenwahl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class DatePicker;
struct SerienEingabe;

class frmAusfallserien : public QWidget {
    Q_OBJECT
public:
    explicit frmAusfallserien(QWidget *parent = nullptr);

    void FillSerienListe();
    void BuildSerienBezeichnung();
    void CalcAusfallStunden();
    void lvListe_Click();
    void cmdNeu_Click();
    void cmdSpeichern_Click();
    void cmdDelete_Click();
    // The series on display (0 while a new one is entered).
    int AktuelleID() const;

    QTreeWidget *lvListe = nullptr;
    QCheckBox *chkShowAll = nullptr;
    QLineEdit *txtBezeichnung = nullptr;
    DatePicker *txtVon = nullptr;
    DatePicker *txtBis = nullptr;
    std::array<QCheckBox *, 7> chkWochentage{};
    QComboBox *cbMitarbeiter = nullptr;
    QComboBox *cbGrund = nullptr;
    QLineEdit *txtZeitVon = nullptr;
    QLineEdit *txtZeitBis = nullptr;
    QLineEdit *txtStunden = nullptr;
    QCheckBox *chkIgnoreFeiertage = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdNeu = nullptr;
    QPushButton *cmdSpeichern = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    SerienEingabe Eingabe() const;
    // Shows the listed series AsID as stored now (the list entry selected and
    // loaded); a new series when it is not listed.
    void SerieZeigen(int AsID);

    Listenwahl *m_wahl = nullptr;
    // The series on display as loaded: its stand and its description then.
    Datenstand m_stand;
    QString m_standName;
};
