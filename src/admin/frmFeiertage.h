#pragma once
// "Feiertage verwalten": the modal holiday editor. Lists every holiday, enters the
// user's own (fixed or Easter-relative), changes and deletes them, and switches any
// holiday on or off. A row chosen by click or keyboard loads its holiday; save and
// delete act on the holiday the frame shows. A thin dialog over FeiertagService and
// the holiday object.

#include "FeiertagService.h"

#include <QDate>
#include <QDialog>
#include <functional>

class Listenwahl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

class frmFeiertage : public QDialog {
    Q_OBJECT
public:
    explicit frmFeiertage(QWidget *parent = nullptr);

    // Today, whose year fixed dates are read in (tests set it; empty: the clock).
    static void SetHeute(std::function<QDate()> heute);
    static int AktuellesJahr();

    const FeiertagService::Felder &Angezeigt() const { return m_felder; }

    QGroupBox *Frame1 = nullptr;
    QTreeWidget *lvListe = nullptr;
    QGroupBox *frmFeiertageSettings = nullptr;
    QLineEdit *txtBez = nullptr;
    QRadioButton *optFTArt[2] = {nullptr, nullptr};   // 0 "Variabel", 1 "Fest"
    QWidget *Picture1 = nullptr;
    QLineEdit *txtDefFest = nullptr;
    QWidget *Picture2 = nullptr;
    QComboBox *cbPlusMinus = nullptr;
    QLineEdit *txtTage = nullptr;
    QCheckBox *chkEnable = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    void lvListe_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();

private:
    void fuelleListe();
    void zeige(const FeiertagService::Felder &f);
    void sperre(bool bearbeitbar);
    void optFTArt_Click();
    FeiertagService::Felder lese() const;

    // After a refusal: the holidays as stored now, then the message; the user goes
    // on at `weiter`.
    void zeigeVeraltet(const QString &meldung, QWidget *weiter);

    Listenwahl *m_wahl = nullptr;
    FeiertagService::Felder m_felder;
    // The holiday shown as it was stored then, compared by save and delete.
    Datenstand m_stand;
    class QStackedLayout *m_stapel = nullptr;
};
