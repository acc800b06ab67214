#pragma once
// Applies a key filter (a function from a character code to the code to use, 0 to
// swallow; see modCheckValues) to the key presses of a line edit or any other
// text field:
//
//     KeyFilter::Install(txtStunden, modCheckValues::CheckKeyDezimal);
//
// Each key press that types a character is turned into the code a key-press
// handler sees (the character's own code, 8 for Backspace, 13 for Enter, 1-26 for
// Ctrl+A..Ctrl+Z), handed to the filter and then let through unchanged, swallowed,
// or replaced by the character the filter returned. Keys that type nothing (arrows,
// Delete, Home, function keys, Tab, Escape) are not filtered. Pasted text is not
// filtered either.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class KeyFilter : public QObject {
    Q_OBJECT
public:
    using Filter = std::function<int(int KeyAscii)>;

    // Installs itself on edit and is owned by it.
    KeyFilter(QWidget *edit, Filter filter);
    static KeyFilter *Install(QWidget *edit, Filter filter);

    // The character code of a key press (see above), 0 when the key types nothing.
    static int KeyAscii(const QKeyEvent *event);
    // Windows virtual-key code of a Qt key (the KeyCode of key-down and key-up
    // handlers), 0 for keys without one.
    static int VbKeyCode(int qtKey, bool keypad = false);
    // Shift state as key and mouse handlers see it: 1 Shift, 2 Ctrl, 4 Alt.
    static int VbShift(Qt::KeyboardModifiers modifiers);
    // True for the replacement key event a filter is sending right now, so that other
    // event filters on the same widget can leave it alone (they saw the original).
    static bool IsReplay(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_edit;
    Filter m_filter;
    bool m_replaying = false;
};
