/*
 * Watches the key presses of one widget and hands each one that types a character to a filter
 * function. Depending on the result, the press goes on, is swallowed, or is replaced at once by a
 * key press for the filter's character, sent to the same widget. While that replacement is being
 * sent, a member flag keeps this filter from filtering it again, and a shared pointer marks it for
 * IsReplay. The static helpers turn Qt keys and modifiers into the codes key handlers use.
 */
#include "KeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
// Points to the replacement only while it is being sent, then gets the outer value back, so a
// replay sent inside another replay restores the first.
const QEvent *g_replay = nullptr;
}

bool KeyFilter::IsReplay(const QEvent *event)
{
    return event && event == g_replay;
}

KeyFilter::KeyFilter(QWidget *edit, Filter filter)
    : QObject(edit), m_edit(edit), m_filter(std::move(filter))
{
    if (m_edit)
        m_edit->installEventFilter(this);
}

KeyFilter *KeyFilter::Install(QWidget *edit, Filter filter)
{
    return new KeyFilter(edit, std::move(filter));
}

int KeyFilter::KeyAscii(const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_Backspace)
        return 8;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 13;
    // Checked before the modifier test below: Ctrl+C gives 67 - 65 + 1 = 3. Ctrl together with Alt
    // falls through to that test and gives 0.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = event->text();
    // Text of more or less than one UTF-16 unit, a control character or DEL counts as typing
    // nothing.
    if (text.size() != 1)
        return 0;
    const char16_t c = text.at(0).unicode();
    if (c < 32 || c == 127)
        return 0;
    return c;
}

int KeyFilter::VbKeyCode(int qtKey, bool keypad)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;                           // 65..90
    // Qt's letter and digit keys already equal these codes. Keypad digits move to 96..105 (keypad
    // 5 gives 101), and F1..F24 move to 112..135.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? 96 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return keypad ? 106 : 187;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Comma: return keypad ? 110 : 188;
    case Qt::Key_Slash: return keypad ? 111 : 0;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

int KeyFilter::VbShift(Qt::KeyboardModifiers modifiers)
{
    // The bits add up: Ctrl+Shift gives 3.
    int s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= 1;
    if (modifiers & Qt::ControlModifier)
        s |= 2;
    if (modifiers & Qt::AltModifier)
        s |= 4;
    return s;
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress || m_replaying || !m_filter)
        return false;
    auto *ke = static_cast<QKeyEvent *>(event);
    const int code = KeyAscii(ke);
    if (code == 0)
        return false;
    const int result = m_filter(code);
    // An unchanged code lets the original press go on; 0, a negative code or one above 0xFFFF
    // swallows it.
    if (result == code)
        return false;
    if (result <= 0 || result > 0xFFFF)
        return true;                            // swallowed

    // Replace the key by the one the filter chose.
    Qt::KeyboardModifiers mods = ke->modifiers() & (Qt::ShiftModifier | Qt::KeypadModifier);
    int key = Qt::Key_unknown;
    QString text = QString(QChar(char16_t(result)));
    // Codes go back to keys: 8 to Backspace, 13 to Return, other codes below 32 to Ctrl with a
    // letter (3 to Ctrl+C). Only Shift and keypad state are taken from the original, so a replaced
    // character does not arrive as a Ctrl shortcut.
    if (result == 8) {
        key = Qt::Key_Backspace;
    } else if (result == 13) {
        key = Qt::Key_Return;
    } else if (result < 32) {
        key = Qt::Key_A + result - 1;
        mods = Qt::ControlModifier;
    } else {
        const QChar up = QChar(char16_t(result)).toUpper();
        // A character above Latin-1 keeps Key_unknown and reaches the widget through its text
        // only.
        if (up.unicode() < 0x100)
            key = up.unicode();                 // Qt's keys for Latin-1 are their upper-case codes
    }
    QKeyEvent replacement(QEvent::KeyPress, key, mods, text, ke->isAutoRepeat(), ushort(ke->count()));
    const QEvent *outer = g_replay;
    m_replaying = true;
    g_replay = &replacement;
    QCoreApplication::sendEvent(m_edit, &replacement);
    g_replay = outer;
    m_replaying = false;
    // True: the original press is consumed, and the widget has seen only the replacement.
    return true;
}
