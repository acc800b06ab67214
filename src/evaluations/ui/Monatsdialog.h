#pragma once
// The dialogs that evaluate one month of one employee ("Stempelzeiten eines
// Mitarbeiters", "Soll-Ist Auswertung"): the label "Mitarbeiter" with its list,
// the month selection, "&Abbruch" and "&Ok", placed by the dialog's own layout;
// "&Ok" checks the employee and the month before the dialog's run.

#include "Monatstext.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Monatsdialog : public QWidget {
    Q_OBJECT
public:
    QLabel *Label1 = nullptr;
    QComboBox *cbMitarbeiter = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cmdZurueck = nullptr;
    QLineEdit *txtMonatJahr = nullptr;
    QPushButton *cmdWeiter = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    void cmdCancel_Click();

protected:
    // Positions in pixels.
    struct Lage {
        int labelY, listeY, listeBreite;   // "Mitarbeiter" and its list at x 8
        int monatLabelY, monatY, weiterX;  // the month selection at x 8
        int knopfY, abbruchX, okX;         // "&Abbruch" and "&Ok"
    };
    Monatsdialog(const QString &titel, QSize groesse, const Lage &lage, const QDate &heute, QWidget *parent);

    // "Bitte wählen Sie einen Mitarbeiter." without a selection, the month warning
    // for a month text that forms no month; else the month.
    std::optional<Monatstext::Monat> MitarbeiterUndMonat();
};
