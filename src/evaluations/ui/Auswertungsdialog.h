#pragma once
// What the evaluation dialogs share: the workstation's date (replaceable in tests),
// labels and date boxes placed in pixels, the employee list of today's staff with
// the logged-in employee preselected, the month selection ("Monat", "<", the month
// text, ">"), and the hand-off of a run's rows to its report window.

#include "Recordset.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class DatePicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Auswertungsdialog {

// The workstation's date for one dialog kind: the set source, else today.
class Heute {
public:
    using Quelle = std::function<QDate()>;
    void Setzen(Quelle q) { m_quelle = std::move(q); }
    QDate Datum() const { return m_quelle ? m_quelle() : QDate::currentDate(); }

private:
    Quelle m_quelle;
};

QLabel *Beschriftung(const QString &text, QWidget *parent, int x, int y);
// A date box without the previous/next-day buttons.
DatePicker *Datumsfeld(QWidget *parent, int x, int y, int breite);

// Appends the employees employed on tag ("Nachname, Vorname", item data the id)
// and selects the logged-in employee, else the first entry; with ersterEintrag
// (e.g. "<alle Mitarbeiter>", item data 0) that entry comes first and stays
// selected unless the logged-in employee is listed.
void Mitarbeiterliste(QComboBox *liste, const QDate &tag, const QString &ersterEintrag = QString());

// The month selection: its label at (x, yLabel), "<" and the month text at yFeld,
// ">" at xWeiter; the buttons step the month text, which starts at heute's month.
struct Monatsauswahl {
    QLabel *Label2 = nullptr;
    QPushButton *cmdZurueck = nullptr;
    QLineEdit *txtMonatJahr = nullptr;
    QPushButton *cmdWeiter = nullptr;
};
Monatsauswahl MonatsauswahlAnlegen(QWidget *parent, int x, int yLabel, int yFeld, int xWeiter, const QDate &heute);

// Closes the report window of that name, opens it anew, adds the parameters in
// their order and the rows, and shows page 1. A repeated parameter key shows the
// common error message and leaves the new window without rows.
void BerichtZeigen(const QString &fenster, const QVector<QPair<QString, QString>> &parameter,
                   std::shared_ptr<Recordset> zeilen);

} // namespace Auswertungsdialog
