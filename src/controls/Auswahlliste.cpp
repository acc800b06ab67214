#include "Auswahlliste.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>

namespace Auswahlliste {

int NoetigeBreite(const QComboBox *liste)
{
    const QAbstractItemView *v = liste->view();
    // Where the style draws the opened list as a menu, an entry takes the room of a
    // menu item of its text (its margins beside the text); the list's own delegate
    // does not ask for it.
    QStyleOptionComboBox box;
    box.initFrom(liste);
    box.editable = liste->isEditable();
    QStyle *stil = liste->style();
    const bool alsMenue = stil->styleHint(QStyle::SH_ComboBox_Popup, &box, liste);
    const QFontMetrics fm = v->fontMetrics();
    int eintrag = qMax(0, v->sizeHintForColumn(0));
    if (alsMenue) {
        for (int i = 0; i < liste->count(); ++i) {
            QStyleOptionMenuItem o;
            o.initFrom(v);
            o.menuItemType = QStyleOptionMenuItem::Normal;
            o.checkType = QStyleOptionMenuItem::NonExclusive;
            o.text = liste->itemText(i);
            o.font = v->font();
            o.fontMetrics = fm;
            const QSize text(fm.horizontalAdvance(o.text), fm.height());
            eintrag = qMax(eintrag, stil->sizeFromContents(QStyle::CT_MenuItem, &o, text, liste).width());
        }
    }
    // The list's frame, and its scroll bar when it has more entries than it shows.
    int breite = eintrag + 2 * v->frameWidth();
    if (liste->count() > liste->maxVisibleItems())
        breite += stil->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    if (const QScreen *s = liste->screen())
        breite = qMin(breite, s->availableGeometry().width());
    return breite;
}

void GanzZeigen(QComboBox *liste)
{
    const auto anpassen = [liste] { liste->view()->setMinimumWidth(NoetigeBreite(liste)); };
    QAbstractItemModel *m = liste->model();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, liste, anpassen);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, liste, anpassen);
    QObject::connect(m, &QAbstractItemModel::dataChanged, liste, anpassen);
    QObject::connect(m, &QAbstractItemModel::modelReset, liste, anpassen);
    QObject::connect(m, &QAbstractItemModel::layoutChanged, liste, anpassen);
    anpassen();
}

} // namespace Auswahlliste
