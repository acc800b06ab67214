#pragma once
// The list of open bookings: days with a missing shift booking or an unfinished
// shift, for a date range and one employee or all; a row opens that day in the
// daily journal. Rules in Korrekturliste.

#include <QDate>
#include <QWidget>
#include <functional>

class DatePicker;
class FlexGrid;
class QComboBox;
class QPushButton;

class frmKorrekturliste : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmKorrekturliste");

    // "today" for the default range (yesterday and one month before it).
    explicit frmKorrekturliste(const QDate &Heute, QWidget *parent = nullptr);

    QComboBox *cbMitarbeiter = nullptr;
    DatePicker *txtDatumVon = nullptr, *txtDatumBis = nullptr;
    FlexGrid *FlexGrid1 = nullptr;
    QPushButton *cmdOpen = nullptr, *cmdClose = nullptr;

    // Opens the daily journal for an employee and day (set by the window list).
    std::function<void(int MitarbeiterID, const QDate &Datum)> JournalOeffnen;

    void RefreshListe();
    void cmdOpen_Click();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // True when both date fields hold a date. Otherwise the list is emptied (it
    // never stands under dates it was not built for) and the date warning shown.
    bool DatumsbereichPruefen();
    // The grid set up empty: header row, one empty data row.
    void ListeLeeren();

    bool m_geladen = false;
};
