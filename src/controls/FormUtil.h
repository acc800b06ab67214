#pragma once
// Window helpers shared by every form.

#include <QString>

class QObject;
class QPushButton;
class QWidget;

namespace modAllgemein {
// True while a window whose object name equals the text exactly (same letter case)
// exists, visible or not: a top-level window or the content of an MDI child.
bool IsFormLoaded(const QString &formName);
// The loaded window of that name, or nullptr.
QWidget *FindForm(const QString &formName);
}

namespace FormUtil {
// The width a small fixed dialog needs for its caption to stand in full in the
// window frame (bold title, icon and frame buttons), at least `mindestens` pixels.
int BreiteFuerTitel(const QWidget *dialog, int mindestens);

// Unloads this one window, wherever it is hosted: a window of its own closes
// itself, the content of an MDI child closes with its frame, a window placed
// inside a host closes itself. Never the window that hosts it (inside the main
// frame that would be the whole program). Every close, OK and cancel path of a
// window ends here.
void FensterSchliessen(QWidget *form);
// A dialog that hosts one window (a window shown modally) names it in this
// property, so that the window's own close closes the dialog.
inline constexpr char HuelleFuer[] = "qdHuelleFuer";

// Gives a window that is no dialog of its own the keys of one: Enter anywhere in
// it presses `ok` (its default button), Escape presses `abbruch`. Either may be
// null. A pop-up open in the window (a combo's list) keeps its own keys.
void Standardknoepfe(QWidget *form, QPushButton *ok, QPushButton *abbruch);

// A modal window asks for no minimise box, but some window managers draw one on
// every frame. Minimised, the dialog would vanish while it still blocks the
// program; from this call on such a window comes back at once. Called once by
// the main frame.
void ModaleFensterSichtbarHalten();

// Text a user typed (a team's or employee's name, an action, a model), for a
// caption that reads "&" as the mark of its shortcut key (a frame's title, a
// button, a label that leads to a field): shown as typed, "Karosserie & Lack"
// with its "&" and no underlined letter.
QString Woertlich(const QString &text);

// After a save (or a delete) that was refused, once its message box has returned:
// the focus goes to `weiter`, where the user goes on (the first field of the record,
// or the list), and never stays on the button that saved, where Enter would save
// the stored record again as if it were the user's change. A message box gives the
// focus back to the widget that had it when it closes, so this comes after it.
// When `weiter` cannot take the focus now (hidden, disabled), the next field in
// the tab order of its window that can takes it; buttons never do.
// Then no button of that window is pressed by Enter in a field (a dialog's default
// button, the Enter of Standardknoepfe) until the user changes a field of the window: types in a text field, ticks a box,
// chooses an option or an entry of a list box. Then every button has the role it
// had before again. A click on a button, or Enter on a button the user moved the
// focus to, still presses it. A second refusal before that keeps the roles of the
// first.
void FokusNachAblehnung(QWidget *weiter);
// The refusal of a save (or a delete) as most windows show it, once they show the
// record as stored: the warning `meldung` over `fenster` (with the dialog's own
// caption where it has one), then FokusNachAblehnung(weiter).
void AblehnungMelden(QWidget *fenster, const QString &meldung, QWidget *weiter,
                     const QString &titel = QStringLiteral("Quandro"));

// Calls the public operation `methode` (no arguments) of another window. A window
// that does not offer it is a fault of the program: it is reported in the common
// error message, never passed over. False when the call did not happen.
bool Aufrufen(QObject *fenster, const char *methode);
}
