#include "FormUtil.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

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
