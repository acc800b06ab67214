/*
 * Sets each shown column of a table widget to the width of its widest text, measured over the
 * header and the first rows, plus a fixed margin. Widths start at the margin, so a column with no
 * text gets just that margin, and a text of several lines counts by its widest line.
 */
#include "GridSizing.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <QVector>

namespace {

// 120 twips at 15 twips per pixel gives 8 pixels.
constexpr int MarginPixels = 120 / modAllgemein::TwipsPerPixel;   // 120 twips
constexpr int RowsMeasured = 30;

// Width of a text as the host's TextWidth gives it: the widest of its lines.
int textWidth(const QFontMetrics &fm, const QString &text)
{
    int width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        width = qMax(width, fm.horizontalAdvance(line));
    return width;
}

bool isMergedRow(const QTableWidget *grid, int row)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->columnSpan(row, c) > 1)
            return true;
    }
    return false;
}

} // namespace

namespace modAllgemein {

void AutoSizeGridSpalten(QTableWidget *Grid, QWidget *Host)
{
    if (!Grid)
        return;
    const QFontMetrics fm((Host ? Host : Grid)->font());
    const int columns = Grid->columnCount();
    QVector<int> widths(columns, MarginPixels);

    auto measure = [&](int column, const QString &text) {
        // A text 50 pixels wide asks for 58; a column's width only grows as more cells are
        // measured.
        const int w = textWidth(fm, text) + MarginPixels;
        if (w > widths[column])
            widths[column] = w;
    };

    int taken = 0;
    if (!Grid->horizontalHeader()->isHidden()) {
        for (int c = 0; c < columns; ++c) {
            const QTableWidgetItem *item = Grid->horizontalHeaderItem(c);
            measure(c, item ? item->text()
                            : Grid->model()->headerData(c, Qt::Horizontal).toString());
        }
        ++taken;
    }
    // A shown header uses one of the 30 rows, so 29 data rows are measured; a skipped merged row
    // still uses one, because the increment runs on continue too.
    for (int row = 0; row < Grid->rowCount() && taken < RowsMeasured; ++row, ++taken) {
        if (isMergedRow(Grid, row))
            continue;
        for (int c = 0; c < columns; ++c) {
            if (const QTableWidgetItem *item = Grid->item(row, c))
                measure(c, item->text());
        }
    }

    // The header's style minimum would widen narrow columns; the grid has none
    // below the 120-twip margin.
    QHeaderView *header = Grid->horizontalHeader();
    if (header->minimumSectionSize() > MarginPixels)
        header->setMinimumSectionSize(MarginPixels);
    for (int c = 0; c < columns; ++c) {
        // Columns at width 0 or hidden keep their width.
        if (Grid->columnWidth(c) != 0 && !Grid->isColumnHidden(c))
            Grid->setColumnWidth(c, widths[c]);
    }
}

} // namespace modAllgemein
