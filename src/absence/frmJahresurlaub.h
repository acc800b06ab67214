#pragma once
// "Urlaubstage": the vacation entitlement of every employee of a year in a grid,
// edited in place, taken over from the previous year and saved row by row. A row
// another workstation changed since the window loaded it is not saved: it shows
// the stored figures again, and a message says so.

#include "Datenstand.h"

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
    int m_jahr = 0;
    // Each listed employee's figures of the loaded year as loaded or last saved.
    QHash<int, Datenstand> m_staende;
    int m_row = -1;
    int m_col = -1;
};
