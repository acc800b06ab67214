#pragma once
// "Dienstplan": the roster of one ISO week for one team or all teams. A thin window
// over DienstplanService; the grid is a working copy until "&Speichern".

#include "Dienstplan.h"

#include <QDate>
#include <QWidget>
#include <memory>

class FlexGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmDienstplan : public QWidget {
    Q_OBJECT
public:
    explicit frmDienstplan(QWidget *parent = nullptr);
    ~frmDienstplan() override;

    // Selects the week of Datum and shows it.
    Q_INVOKABLE void Init(const QDate &Datum);
    // Shows the current selection when no roster has been shown yet.
    void ShowOnInit();

    // Grid columns.
    enum Spalte { colMID = 0, colName = 1, colWazBez = 2, colWazID = 3, colTag = 4, colTazID = 11 };

    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label5 = nullptr;
    QComboBox *cbJahr = nullptr;
    QComboBox *cbKalenderwoche = nullptr;
    QComboBox *cbTeam = nullptr;
    QPushButton *cmdShowDienstplan = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLabel *Label4 = nullptr, *Label3 = nullptr;
    QComboBox *cbJahrkopieren = nullptr;
    QComboBox *cbKWkopieren = nullptr;
    QPushButton *cmdKopieren = nullptr;
    QGroupBox *Frame2 = nullptr;
    FlexGrid *Grid = nullptr;
    QComboBox *cbEingabe = nullptr;
    QComboBox *cbEingabe2 = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExcel = nullptr;
    QPushButton *cmdClose = nullptr;

    int ShownKW() const { return m_kw; }
    int ShownJahr() const { return m_jahr; }
    QDate ShownMontag() const { return m_montag; }

    void cmdShowDienstplan_Click();
    void cmdSave_Click();
    void cmdKopieren_Click();
    void cmdExcel_Click();
    void FlexGrid_Click(int row, int col);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // The shown week as stored now, grid and editor lists: every show, and after a
    // refused save or copy.
    void zeigeWoche();
    void FillDienstplanGrid();
    static void breitGenug(FlexGrid *g);
    void FillWazCombo();
    void FillTazCombo();
    void jahrGewaehlt(QComboBox *jahr, QComboBox *woche);
    void cbEingabe_Click(int index);
    void cbEingabe2_Click(int index);
    void platziere(QComboBox *editor, int row, int col);
    QList<DienstplanEintrag> eintraege() const;

    std::unique_ptr<DienstplanService> m_service;
    DienstplanWoche m_woche;
    int m_kw = 0, m_jahr = 0, m_team = 0;
    QDate m_montag, m_sonntag;
    QString m_wochenText;
    int m_editRow = 0, m_editCol = 0;
};
