#pragma once
// "Wochenarbeitszeiten erfassen": the list of week models and the edit panel with a
// day-model list per weekday. A thin window over WochenarbeitszeitService.

#include "Arbeitszeit.h"

#include <QWidget>

class DatePicker;
class Listenwahl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmWochenarbeitszeiten : public QWidget {
    Q_OBJECT
public:
    explicit frmWochenarbeitszeiten(QWidget *parent = nullptr);

    int EditKey() const { return m_key; }

    // Rebuilds the seven weekday lists for the validity fields, keeping each
    // weekday's choice where it is still offered.
    void RefreshTazCombos();

    QGroupBox *Frame1 = nullptr;
    QCheckBox *chkShowAll = nullptr;
    QTreeWidget *lvListe = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtLfdNr = nullptr;
    QLineEdit *txtBezeichnung = nullptr;
    DatePicker *txtGVon = nullptr;
    DatePicker *txtGBis = nullptr;
    QComboBox *cbTAZ[7] = {};
    QPushButton *cmdNeu = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    void cmdNeu_Click();
    void cmdSave_Click();
    void chkShowAll_Click();
    void lvListe_Click();

    static QString Platzhalter();

private:
    void leereFelder();
    void fuelleListe();
    void fuelleMontag(bool bereich, const QString &von, const QString &bis);
    void kopiereMontag();
    // Shows the stored model in the panel and takes its stand; false when it is gone
    // (then *Fehlt is set) or could not be read.
    bool ladeModell(int id, bool *Fehlt = nullptr);
    // After a refused save: the list and the model as stored now (a new model keeps
    // its input, its weekday lists read anew).
    void zeigeGespeichert();

    Listenwahl *m_wahl = nullptr;
    int m_key = 0;
    Arbeitszeit::Stand m_stand;   // the loaded or saved model, as the panel shows it
};
