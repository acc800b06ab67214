#pragma once
// Window helpers shared by every form.

#include <QString>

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
}
