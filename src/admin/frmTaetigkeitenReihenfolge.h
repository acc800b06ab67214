#pragma once
// "Reihenfolge der Aktionsschaltflächen": the order of the terminal's nine action
// buttons, moved in a list against a preview of the buttons and written on "&Ok".

#include "TaetigkeitenService.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTreeWidget;

class frmTaetigkeitenReihenfolge : public QWidget {
    Q_OBJECT
public:
    explicit frmTaetigkeitenReihenfolge(QWidget *parent = nullptr);

    QTreeWidget *lvListe = nullptr;
    QPushButton *cmdHoch = nullptr;
    QPushButton *cmdRunter = nullptr;
    QWidget *pctVorschau = nullptr;
    QLabel *lblAktion = nullptr;
    std::array<QPushButton *, 10> cmdTaetigkeit{};   // index 1-9
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    void lvListe_Click();
    void cmdHoch_Click();
    void cmdRunter_Click();
    void cmdOK_Click();

    // The font of the preview buttons: "MS Sans Serif" where installed, else Arial.
    static QString VorschauSchrift();

private:
    void zeigeListe();
    void RefreshVorschau();
    int auswahl() const;

    Taetigkeiten::Reihenfolge m_reihenfolge;
};
