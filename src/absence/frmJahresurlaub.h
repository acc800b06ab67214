#pragma once
// "Urlaubstage": the vacation entitlement of every employee of a year in a grid,
// edited in place, taken over from the previous year and saved row by row. A row
// another workstation changed since the window loaded it is not saved: it shows
// the stored figures again, and a message says so. So is a row whose figures the
// takeover worked out from last year when last year changed since the window read
// it: the row then shows them worked out from last year as stored now (a figure
// typed over keeps what was typed), and the next save writes them.

#include "Datenstand.h"
#include "JahresurlaubService.h"

#include <QHash>
#include <QWidget>

class FlexGrid;
class QLineEdit;
class QPushButton;

class frmJahresurlaub : public QWidget {
    Q_OBJECT
public:
    explicit frmJahresurlaub(QWidget *parent = nullptr);

    // Loads the year typed in txtJahr; false (with the message) for no year.
    bool LoadJahresurlaub();
    // Column 5 of a row: the sum of columns 3 and 4.
    void CalcRow(int &Row);
    void cmdUebernahme_Click();
    void cmdGo_Click();
    // Opens the editor over a cell (data row, column 3 or 4), else hides it.
    void EditorAn(int Row, int Col);
    void EditorAus();
    int GeladenesJahr() const { return m_jahr; }

    FlexGrid *Grid = nullptr;
    QLineEdit *txtJahr = nullptr;
    QLineEdit *txtEingabe = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdUebernahme = nullptr;
    QPushButton *cmdGo = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EingabeGeaendert(const QString &text);
    // Writes last year's figures into the hidden columns of a row.
    void VorjahrZeigen(int Row, const UrlaubsVorjahr &Vorjahr);
    // Fills the row's entitlement and rest, as far as `Uebernahme` names them, with
    // the figures worked out from its last year (the same rule as the save's check).
    void Uebernehmen(int Row, const UrlaubsUebernahme &Uebernahme);
    int m_jahr = 0;
    // Each listed employee's figures of the loaded year as loaded or last saved.
    QHash<int, Datenstand> m_staende;
    // Each listed employee's last year as shown, and which of his figures the
    // takeover filled from it since (none until a takeover; typing in a cell takes
    // that figure out).
    QHash<int, UrlaubsUebernahme> m_uebernahmen;
    int m_row = -1;
    int m_col = -1;
};
