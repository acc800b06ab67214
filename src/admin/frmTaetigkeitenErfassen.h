#pragma once
// "Aktionen verwalten": the nine action slots of the terminal with their names,
// flags and extra-field captions, and the user groups that may not clock them.
// A row chosen by click or keyboard shows its slot; the save and the two group
// buttons act on the slot the fields show. A thin window over the Taetigkeiten
// service. It reports its events to a
// dealer-system object (ObjDMS) when there is one, and after each save asks an
// open terminal window to relabel its buttons.

#include "Datenstand.h"

#include <QWidget>
#include <array>

class Listenwahl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmTaetigkeitenErfassen : public QWidget {
    Q_OBJECT
public:
    explicit frmTaetigkeitenErfassen(QWidget *parent = nullptr);
    ~frmTaetigkeitenErfassen() override;

    // The slot on display (the tag of txtBez), 0 before any.
    int AktuellerSlot() const { return m_slot; }

    QGroupBox *Frame1 = nullptr;
    QTreeWidget *lvListe = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtBez = nullptr;
    QCheckBox *chkProduktiv = nullptr;
    QCheckBox *chkPausenzeit = nullptr;
    QCheckBox *chkZusatz1 = nullptr;
    QLineEdit *txtZusatz1 = nullptr;
    QCheckBox *chkZusatz2 = nullptr;
    QLineEdit *txtZusatz2 = nullptr;
    QCheckBox *chkZusatz2Pflichtfeld = nullptr;
    QPushButton *cmdSave = nullptr;
    QLabel *lblHinweis = nullptr;
    QGroupBox *Frame3 = nullptr;
    QTreeWidget *lvRechte = nullptr;
    QPushButton *cmdAddRecht = nullptr;
    QPushButton *cmdRemoveRecht = nullptr;
    QPushButton *cmdClose = nullptr;

    // Event handlers (public for tests, as clicks would run them).
    void lvListe_Click();
    void cmdSave_Click();
    void cmdAddRecht_Click();
    void cmdRemoveRecht_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadTaetigkeiten();
    // Shows slot n as stored: fields, the groups' rights, save button or hint, and
    // takes what the saves compare. False after a read error (shown).
    bool zeigeSlot(int n);
    // After a refusal: the slot as stored, its list row too, then the refusal; the
    // user goes on at `weiter`.
    void zeigeVeraltet(const QString &meldung, QWidget *weiter);
    void zusatzFeld(QCheckBox *chk, QLineEdit *txt);
    void sende(const QString &befehl, const QVariantList &argumente = {});
    void sendeUnload();
    void setzeRecht(int gruppe, bool erlaubt);

    Listenwahl *m_wahl = nullptr;
    int m_slot = 0;
    // The slot and the groups' rights as shown, compared by the saves.
    Datenstand m_stand;
    QString m_name;
    std::array<Datenstand, 4> m_rechte;
    bool m_unloadGesendet = false;
};
