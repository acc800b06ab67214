#pragma once
// Pieces the day-model and week-model windows share: the validity date fields,
// the read-only number field, the button row under the frames and what follows a
// successful save.

#include <QString>
#include <functional>

class DatePicker;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace ArbeitszeitFenster {

// A date field of a validity bound: no buttons for the day before and after,
// fixed to its own size.
DatePicker *Datumsfeld(QWidget *parent, const QString &name);

// The read-only field of the record's number, in the tool-tip colour.
QLineEdit *Nummernfeld(QWidget *parent);

// "&Neu" on the left, "&Speichern" and "S&chließen" on the right; "S&chließen"
// closes the window.
struct Knopfleiste {
    QHBoxLayout *layout = nullptr;
    QPushButton *neu = nullptr;
    QPushButton *speichern = nullptr;
    QPushButton *schliessen = nullptr;
};
Knopfleiste ErzeugeKnopfleiste(QWidget *fenster);

// After a save: the list is refilled, the message shown, and the saved record
// selected by its list key; when the list does not show it, `neu` empties the
// input as "&Neu" does.
void NachDemSpeichern(QWidget *fenster, QTreeWidget *liste, const std::function<void()> &fuelleListe,
                      const QString &meldung, const QString &schluessel, const std::function<void()> &neu);

} // namespace ArbeitszeitFenster
