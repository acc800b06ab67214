#pragma once
// "Ausfallgründe verwalten": the list of absence reasons and the fields of one
// reason (name, short code, colour, vacation, paid, flex-time effect), edited
// through the program-wide reason object. A row chosen by click or keyboard loads
// its reason; save and delete act on the reason the fields show and refuse one
// another workstation changed (or deleted) since the window showed it.

#include "Datenstand.h"

#include <QWidget>
#include <functional>
#include <optional>

class Listenwahl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmAusfallgruende : public QWidget {
    Q_OBJECT
public:
    explicit frmAusfallgruende(QWidget *parent = nullptr);

    // The colour dialog: the current colour (&HBBGGRR) in, the chosen one out;
    // nullopt when cancelled. Replaceable for tests; empty: QColorDialog.
    using FarbWahl = std::function<std::optional<int>(int farbe, QWidget *parent)>;
    static FarbWahl SetFarbWahl(FarbWahl wahl);
    // &HBBGGRR of a colour.
    static int ToFarbe(const QColor &c);

    void cmdNeu_Click();
    void lvListe_Click();
    void cmdGetColor_Click();
    void cmdSave_Click();
    void cmdDelete_Click();

    QLabel *Label1 = nullptr;
    QTreeWidget *lvListe = nullptr;
    QGroupBox *frmAusfallgrund = nullptr;
    QLineEdit *txtBezeichnung = nullptr;
    QLineEdit *txtKuerzel = nullptr;
    QLineEdit *txtFarbe = nullptr;
    QPushButton *cmdGetColor = nullptr;
    QCheckBox *chkUrlaub = nullptr;
    QCheckBox *chkBezahlt = nullptr;
    QCheckBox *chkFlexzeit = nullptr;
    QCheckBox *chkFlexzeit2 = nullptr;
    QPushButton *cmdNeu = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void ListeFuellen();
    void SetFarbe(int farbe);
    // The list read anew, the reason GrundID selected and shown as stored now.
    void GrundZeigen(int GrundID);

    Listenwahl *m_wahl = nullptr;
    // The reason the fields show, as loaded: its stand and its name then.
    Datenstand m_stand;
    int m_standID = 0;
    QString m_standName;
};
