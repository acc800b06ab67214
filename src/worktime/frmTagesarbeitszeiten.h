#pragma once
// "Tagesarbeitszeiten verwalten": the list of day models and the edit panel. A thin
// window over TagesarbeitszeitService.

#include "Arbeitszeit.h"

#include <QWidget>

class DatePicker;
class Listenwahl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmTagesarbeitszeiten : public QWidget {
    Q_OBJECT
public:
    explicit frmTagesarbeitszeiten(QWidget *parent = nullptr);

    // The edited key: 0 for a new model, else the loaded or saved TazID.
    int EditKey() const { return m_key; }

    QGroupBox *Frame1 = nullptr;
    QTreeWidget *lvListe = nullptr;
    QCheckBox *chkShowAll = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtLfdNr = nullptr;
    QLineEdit *txtBezeichnung = nullptr;
    QLineEdit *txtAVon = nullptr;
    QLineEdit *txtABis = nullptr;
    QLineEdit *txtPVon[3] = {};
    QLineEdit *txtPBis[3] = {};
    DatePicker *txtGVon = nullptr;
    DatePicker *txtGBis = nullptr;
    QCheckBox *chkFlexzeit = nullptr;
    QPushButton *cmdNeu = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    void cmdNeu_Click();
    void cmdSave_Click();
    void chkShowAll_Click();
    void lvListe_Click();

private:
    void leereFelder();
    void fuelleListe();
    // Shows the stored model in the panel and takes its stand; false when it is gone
    // (then *Fehlt is set) or could not be read.
    bool ladeModell(int id, bool *Fehlt = nullptr);
    // After a refused save: the list and the model as stored now.
    void zeigeGespeichert();

    Listenwahl *m_wahl = nullptr;
    int m_key = 0;
    Arbeitszeit::Stand m_stand;   // the loaded or saved model, as the panel shows it
};
