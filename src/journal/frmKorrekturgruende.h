#pragma once
// Keeping the ready-made correction reasons: the list and an input frame to add,
// change and delete one. A row chosen by click or keyboard loads its remark; save
// and delete act on the remark the frame shows. Rules in Korrekturgruende.

#include "Datenstand.h"

#include <QWidget>

class Listenwahl;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmKorrekturgruende : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmKorrekturgruende");

    explicit frmKorrekturgruende(QWidget *parent = nullptr);

    QListWidget *lstListe = nullptr;
    QGroupBox *fraEingabe = nullptr;
    QLineEdit *txtGrund = nullptr;
    QPushButton *cmdNeu = nullptr, *cmdDelete = nullptr, *cmdSave = nullptr, *cmdClose = nullptr;

    // The BemID being edited (the text box's Tag), 0 for a new remark.
    int GrundKey() const { return m_key; }

    void LoadKorrekturgruende();
    void lstListe_Click();
    void cmdNeu_Click();
    void cmdSave_Click();
    void cmdDelete_Click();

private:
    // After a refusal: the list as stored and the remark, when it is still there,
    // as stored, then the message; the user goes on at `weiter`.
    void zeigeVeraltet(const QString &meldung, int key, QWidget *weiter);
    void waehle(int key);

    Listenwahl *m_wahl = nullptr;
    int m_key = 0;
    // The remark being edited as the window showed it, and its text then.
    Datenstand m_stand;
    QString m_angezeigt;
};
