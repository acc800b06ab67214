#include "modListViewEx.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

namespace {

// Depth of an index below the root (0 for top-level rows).
int depthOf(QModelIndex index)
{
    int depth = 0;
    while (index.parent().isValid()) {
        index = index.parent();
        ++depth;
    }
    return depth;
}

// Widest item of a column over every row the view shows (top-level rows and the
// children of expanded rows), as the list view measures it for LVSCW_AUTOSIZE.
int itemWidth(const QTreeView *view, int column)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return 0;
    const bool firstColumn = view->header()->visualIndex(column) == 0;
    int width = 0;
    // Depth-first walk; children count only under expanded rows.
    QList<QModelIndex> pending;
    for (int r = model->rowCount(view->rootIndex()) - 1; r >= 0; --r)
        pending.append(model->index(r, 0, view->rootIndex()));
    while (!pending.isEmpty()) {
        const QModelIndex first = pending.takeLast();
        if (view->isRowHidden(first.row(), first.parent()))
            continue;
        const QModelIndex cell = first.sibling(first.row(), column);
        int w = view->sizeHintForIndex(cell).width();
        if (firstColumn) {
            const int level = depthOf(first) + (view->rootIsDecorated() ? 1 : 0);
            w += view->indentation() * level;
        }
        width = qMax(width, w);
        if (view->isExpanded(first)) {
            for (int r = model->rowCount(first) - 1; r >= 0; --r)
                pending.append(model->index(r, 0, first));
        }
    }
    return width;
}

} // namespace

namespace modListViewEx {

void SetSpaltenbreite(QWidget *ListView, int Spalte, int Breite)
{
    // Only a tree view is a list view in report view; list widgets and other
    // controls stand for the icon, small-icon and list views and stay as they are.
    auto *view = qobject_cast<QTreeView *>(ListView);
    if (!view || !view->model())
        return;
    QHeaderView *header = view->header();
    const int count = header->count();
    if (Spalte < 1 || Spalte > count)
        return;
    if (Breite < LVSCW_AUTOSIZE_USEHEADER)
        return;
    const int column = Spalte - 1;
    const bool last = header->visualIndex(column) == count - 1;

    int width = Breite;
    if (Breite == LVSCW_AUTOSIZE) {
        width = itemWidth(view, column);
    } else if (Breite == LVSCW_AUTOSIZE_USEHEADER) {
        width = qMax(itemWidth(view, column), header->sectionSizeHint(column));
        if (last) {
            // The last column takes the rest of the list's width.
            const int available = view->isVisible() ? view->viewport()->width()
                                                    : view->maximumViewportSize().width();
            int others = 0;
            for (int i = 0; i < count; ++i) {
                if (i != column && !header->isSectionHidden(i))
                    others += header->sectionSize(i);
            }
            width = qMax(width, available - others);
        }
    }
    // A set width of the last column must hold: the header would otherwise
    // stretch it over the rest of the list.
    if (last)
        header->setStretchLastSection(false);
    header->resizeSection(column, width);
}

void AutoSizeSpalten(QWidget *ListView, int Breite)
{
    auto *view = qobject_cast<QTreeView *>(ListView);
    if (!view || !view->model())
        return;
    const int count = view->header()->count();
    for (int Spalte = 1; Spalte <= count; ++Spalte)
        SetSpaltenbreite(ListView, Spalte, Breite);
}

} // namespace modListViewEx
