#include "FormUtil.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>

namespace modAllgemein {

QWidget *FindForm(const QString &formName)
{
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget *w : all) {
        if (w->objectName() != formName)
            continue;
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget()) || qobject_cast<QMdiSubWindow *>(w))
            return w;
    }
    return nullptr;
}

bool IsFormLoaded(const QString &formName) { return FindForm(formName) != nullptr; }

} // namespace modAllgemein

namespace FormUtil {

int BreiteFuerTitel(const QWidget *dialog, int mindestens)
{
    QFont titel = QApplication::font();
    titel.setBold(true);
    // Icon, three frame buttons and the frame's margins beside the title.
    constexpr int rahmen = 160;
    return std::max(mindestens, QFontMetrics(titel).horizontalAdvance(dialog->windowTitle()) + rahmen);
}

} // namespace FormUtil
