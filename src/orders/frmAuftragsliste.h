#pragma once
// The order list: orders with order work booked in a date range (by default those
// without target hours), whose target hours and guarantee flag an administrator
// types into the grid and saves.

#include "Datenstand.h"

#include <QDate>
#include <QVector>
#include <QWidget>

class DatePicker;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmAuftragsliste : public QWidget {
    Q_OBJECT
public:
    explicit frmAuftragsliste(QWidget *parent = nullptr, const QDate &heute = {});

    // Grid columns.
    enum Spalte { SpMarker = 0, SpAuftragsnr = 1, SpSoll = 2, SpGarantie = 3 };

    QLabel *Label1 = nullptr;
    DatePicker *txtDatumVon = nullptr;
    QLabel *Label2 = nullptr;
    DatePicker *txtDatumBis = nullptr;
    QRadioButton *optArt0 = nullptr;   // "alle Aufträge"
    QRadioButton *optArt1 = nullptr;   // "nur Aufträge ohne Soll-Stunden"
    QPushButton *cmdRefresh = nullptr;
    QTableWidget *FlexGrid = nullptr;
    QLabel *lblHinweis = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QLineEdit *txtEingabe = nullptr;

    void cmdRefresh_Click();
    void cmdSave_Click();
    bool Geaendert() const { return m_geaendert; }
    // Data rows hold the orders and one empty row at the end.
    void InitFlexGrid();
    void LoadAuftraege();
    void MarkZeileGeaendert(int zeile);
    void HideEingabe();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void zeigeEingabe(int zeile, int spalte);
    // Makes the order the current row again after a reload (column `spalte`, the
    // list scrolled to `oben` where that shows it), or chooses nothing when it is
    // no longer listed.
    void zeigeAuftrag(const QString &auftragsnr, int spalte, int oben);
    void txtEingabe_Change(const QString &text);
    void toggleGarantie(int zeile);
    bool hatAuftrag(int zeile) const;
    void setzeSpaltenbreiten();

    // After a refused save: the orders changed elsewhere as stored now, unmarked.
    void zeigeGespeichert(const QVector<int> &zeilen);

    bool m_geaendert = false;
    // Each listed order's target row as the list shows it (index = grid row).
    QVector<Datenstand> m_staende;
    int m_editZeile = -1;
    int m_editSpalte = -1;
    bool m_platziert = false;
};
