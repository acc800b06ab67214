/*
 * Implements a grid on QTableWidget that keeps its leading rows and columns in place while the
 * rest scrolls, addresses cells by row and column with sizes in twips, and reports mouse activity
 * as cell-based signals. Three frozen views share the grid's model, selection model and delegate
 * and lie over its viewport: one for the fixed rows, one for the fixed columns and one for the
 * corner where they meet. syncSections() and the header resize connections copy section sizes and
 * hidden states to them, layoutFrozen() positions them, and the scroll bars keep the top strip in
 * step horizontally and the left strip vertically. The strips send mouse, wheel and tool-tip
 * events back to the grid, so cellAt() and the press and click bookkeeping behave the same across
 * the whole grid. setRedraw(false) holds back painting and part of the frozen layout until it is
 * turned on again.
 */
#include "FlexGrid.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Item data roles for bold and strike-through, applied to the font in the delegate's
// initStyleOption.
constexpr int BoldRole = Qt::UserRole + 0x4651;
constexpr int StrikeRole = Qt::UserRole + 0x4652;
constexpr int DefaultColWidthTwips = 960;   // the classic grid's default column

// Paints one cell: its back colour (own, fixed or the grid's), the partial-day
// mark, then the first line of its text without eliding.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);

        const QRect r = opt.rect;
        const QVariant mark = index.data(FlexGrid::PartialMarkRole);
        // A partial mark replaces the back colour: the cell is painted white with its middle third
        // in the mark colour, so a 30-pixel cell gets a 10-pixel band starting 10 pixels in.
        if (mark.isValid() && mark.value<QColor>().isValid()) {
            painter->fillRect(r, Qt::white);
            const int t = qRound(r.width() / 3.0);
            painter->fillRect(QRect(r.left() + t, r.top(), t, r.height()), mark.value<QColor>());
        } else {
            const QVariant back = index.data(Qt::BackgroundRole);
            QColor c;
            if (back.isValid())
                c = back.value<QBrush>().color();
            // A cell without its own back colour takes the fixed colour in a fixed row or column
            // and the grid's colour elsewhere.
            if (!c.isValid()) {
                const bool fixed = index.row() < m_grid->fixedRows()
                        || index.column() < m_grid->fixedCols();
                c = fixed ? m_grid->backColorFixed() : m_grid->backColor();
            }
            painter->fillRect(r, c);
        }
        // The background is already painted, so the style must not paint it again; removing the
        // selected state keeps the style from drawing a highlight, and only the text before the
        // first line break is drawn, unelided.
        opt.backgroundBrush = Qt::NoBrush;
        opt.text = FlexGrid::firstLine(opt.text);
        opt.state &= ~QStyle::State_Selected;
        opt.textElideMode = Qt::ElideNone;
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(BoldRole).toBool())
            option->font.setBold(true);
        if (index.data(StrikeRole).toBool())
            option->font.setStrikeOut(true);
    }

private:
    FlexGrid *m_grid;
};

// Sets the Base role of the view's viewport, the colour it shows where no cell is painted.
void setViewportBase(QAbstractItemView *view, const QColor &color)
{
    QPalette p = view->viewport()->palette();
    p.setColor(QPalette::Base, color);
    view->viewport()->setPalette(p);
}

} // namespace

// A frozen strip: a view of the grid's own model laid over the fixed rows,
// the fixed columns or their corner. It never scrolls by itself and hands
// mouse, wheel and tool-tip events to the grid.
class FlexGridFrozenView : public QTableView {
public:
    explicit FlexGridFrozenView(FlexGrid *grid) : QTableView(grid), m_grid(grid)
    {
        // Sharing the model, selection model and delegate makes cell data, colours and the current
        // cell look the same in a strip as in the grid.
        setModel(grid->model());
        setSelectionModel(grid->selectionModel());
        setItemDelegate(grid->itemDelegate());
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // A minimum of 1 lets the strip's sections shrink as far as the grid's.
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setMinimumSectionSize(1);
        // The strip has no scroll bars of its own; the grid sets its scroll positions.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setEditTriggers(NoEditTriggers);
        setSelectionMode(NoSelection);
        setTextElideMode(Qt::ElideNone);
        setWordWrap(false);
        setMouseTracking(true);
        setAutoScroll(false);
        // Hidden until layoutFrozen finds fixed rows or columns to cover.
        hide();
    }

    // Doing nothing here keeps a current cell inside the strip from scrolling the strip away from
    // the grid's position.
    void scrollTo(const QModelIndex &, ScrollHint) override {}

protected:
    void mousePressEvent(QMouseEvent *e) override { forward(e); }
    void mouseMoveEvent(QMouseEvent *e) override { forward(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { forward(e); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { forward(e); }
    // Wheel events go to the grid's viewport, so turning the wheel over a strip scrolls the grid.
    void wheelEvent(QWheelEvent *e) override { QCoreApplication::sendEvent(m_grid->viewport(), e); }
    bool viewportEvent(QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip)
            return m_grid->showToolTip(e, viewport());
        return QTableView::viewportEvent(e);
    }

private:
    void forward(QMouseEvent *e)
    {
        // The strip's viewport position is mapped into grid coordinates, and because the strip
        // covers the fixed band of the grid, cellAt finds the same cell there.
        m_grid->frozenMouse(e, viewport()->mapTo(m_grid, e->position().toPoint()));
        // Accepting the event keeps it from propagating to the grid as the parent widget.
        e->accept();
    }
    FlexGrid *m_grid;
};

FlexGrid::FlexGrid(QWidget *parent) : QTableWidget(parent)
{
    m_backColor = Qt::white;
    m_backColorFixed = palette().color(QPalette::Button);
    // Mid grey shows where there are no cells.
    m_backColorBkg = QColor(0x80, 0x80, 0x80);

    setItemDelegate(new FlexGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(twipsToPixels(DefaultColWidthTwips));
    // Default row height is the font height plus 3, at least 16 pixels.
    verticalHeader()->setDefaultSectionSize(qMax(16, fontMetrics().height() + 3));
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setSortingEnabled(false);
    setMouseTracking(true);
    // Tab leaves the grid instead of moving between cells.
    setTabKeyNavigation(false);
    setViewportBase(this, m_backColorBkg);

    m_top = new FlexGridFrozenView(this);
    m_left = new FlexGridFrozenView(this);
    m_corner = new FlexGridFrozenView(this);
    for (FlexGridFrozenView *v : {m_top, m_left, m_corner}) {
        // The strips start with the grid's default section sizes.
        v->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
        v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        setViewportBase(v, m_backColorBkg);
    }

    // Each column width is copied to all three strips; a change in a fixed column moves the strip
    // borders, so layoutFrozen runs as well unless redraw is off.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) {
                for (FlexGridFrozenView *v : {m_top, m_left, m_corner})
                    v->setColumnWidth(logical, size);
                if (logical < m_fixedCols && m_redraw)
                    layoutFrozen();
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) {
                for (FlexGridFrozenView *v : {m_top, m_left, m_corner})
                    v->setRowHeight(logical, size);
                if (logical < m_fixedRows && m_redraw)
                    layoutFrozen();
            });
    // A horizontal scroll moves only the top strip and a vertical one only the left strip; the
    // corner never scrolls.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_top->horizontalScrollBar()->setValue(value);
        emit gridScrolled();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_left->verticalScrollBar()->setValue(value);
        emit gridScrolled();
    });
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { emit rowColChange(row, col); });
}

FlexGrid::~FlexGrid() = default;

// --- Shape ------------------------------------------------------------------

void FlexGrid::setRows(int n)
{
    // A negative count becomes 0; syncSections then copies the new sections to the strips.
    setRowCount(qMax(0, n));
    syncSections();
}

void FlexGrid::setCols(int n)
{
    setColumnCount(qMax(0, n));
    syncSections();
}

void FlexGrid::setFixedRows(int n)
{
    // Counts above the row count are kept; fixedHeight and the loops clamp them to rowCount.
    m_fixedRows = qMax(0, n);
    layoutFrozen();
}

void FlexGrid::setFixedCols(int n)
{
    m_fixedCols = qMax(0, n);
    layoutFrozen();
}

void FlexGrid::clearCells()
{
    // Removes the items and spans but keeps the shape and the sizes; the last tool-tip text is
    // reset and announced only when it was not empty.
    clearContents();
    clearSpans();
    if (!m_toolTipText.isEmpty()) {
        m_toolTipText.clear();
        emit toolTipTextChanged(m_toolTipText);
    }
}

// --- Sizes ------------------------------------------------------------------

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    // 0 twips hides the column in the grid and in all strips, a negative value gives the default
    // width, and any other value gives at least 1 pixel. setColumnWidth raises sectionResized,
    // whose handler copies the width to the strips.
    const bool hide = twips == 0;
    for (QTableView *v : std::initializer_list<QTableView *>{this, m_top, m_left, m_corner})
        v->setColumnHidden(col, hide);
    if (!hide) {
        const int px = twips < 0 ? horizontalHeader()->defaultSectionSize()
                                 : qMax(1, twipsToPixels(twips));
        setColumnWidth(col, px);
    }
    if (col < m_fixedCols && m_redraw)
        layoutFrozen();
}

int FlexGrid::colWidth(int col) const
{
    // A hidden column reports 0, matching setColWidth(col, 0).
    if (col < 0 || col >= columnCount() || isColumnHidden(col))
        return 0;
    return pixelsToTwips(columnWidth(col));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= rowCount())
        return;
    // Unlike columns, rows are never hidden here: 0 twips still gives at least 1 pixel, and a
    // negative value gives the default height.
    const int px = twips < 0 ? verticalHeader()->defaultSectionSize() : qMax(1, twipsToPixels(twips));
    QTableWidget::setRowHeight(row, px);
}

int FlexGrid::rowHeightTwips(int row) const
{
    if (row < 0 || row >= rowCount() || isRowHidden(row))
        return 0;
    return pixelsToTwips(rowHeight(row));
}

// --- Cells ------------------------------------------------------------------

bool FlexGrid::validCell(int row, int col) const
{
    return row >= 0 && col >= 0 && row < rowCount() && col < columnCount();
}

QTableWidgetItem *FlexGrid::cell(int row, int col)
{
    // Creates an empty item on demand so that the per-cell setters also work on empty cells; null
    // outside the grid.
    if (!validCell(row, col))
        return nullptr;
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    return it;
}

QString FlexGrid::firstLine(const QString &text)
{
    // "a\r\nb" gives "a"; text without a break is returned whole.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            return text.left(i);
    }
    return text;
}

QString FlexGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem *it = cellConst(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (!validCell(row, col))
        return;
    // An existing item is kept, so its colours, font flags and tool tip stay.
    if (QTableWidgetItem *it = item(row, col))
        it->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

void FlexGrid::setCellData(int row, int col, const CellData &data)
{
    if (!validCell(row, col))
        return;
    // Replaces the whole item, so strike-through, a tool tip and a partial mark are dropped; an
    // alignment of 0 keeps the default one.
    auto *it = new QTableWidgetItem(data.text);
    if (data.fore.isValid())
        it->setData(Qt::ForegroundRole, QBrush(data.fore));
    if (data.back.isValid())
        it->setData(Qt::BackgroundRole, QBrush(data.back));
    if (data.bold)
        it->setData(BoldRole, true);
    if (data.alignment)
        it->setTextAlignment(data.alignment);
    setItem(row, col, it);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *it = cell(row, col))
        it->setData(Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor FlexGrid::cellForeColor(int row, int col) const
{
    const QTableWidgetItem *it = cellConst(row, col);
    const QVariant v = it ? it->data(Qt::ForegroundRole) : QVariant();
    // Without its own fore colour a cell reports the palette's text colour.
    return v.isValid() ? v.value<QBrush>().color() : palette().color(QPalette::Text);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *it = cell(row, col))
        it->setData(Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor FlexGrid::cellBackColor(int row, int col) const
{
    const QTableWidgetItem *it = cellConst(row, col);
    const QVariant v = it ? it->data(Qt::BackgroundRole) : QVariant();
    // Without its own back colour a cell reports an invalid colour; the delegate then paints the
    // fixed or the grid colour.
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void FlexGrid::setCellFontBold(int row, int col, bool bold)
{
    // False removes the role instead of storing false.
    if (QTableWidgetItem *it = cell(row, col))
        it->setData(BoldRole, bold ? QVariant(true) : QVariant());
}

bool FlexGrid::cellFontBold(int row, int col) const
{
    const QTableWidgetItem *it = cellConst(row, col);
    return it && it->data(BoldRole).toBool();
}

void FlexGrid::setCellFontStrikeThrough(int row, int col, bool strike)
{
    if (QTableWidgetItem *it = cell(row, col))
        it->setData(StrikeRole, strike ? QVariant(true) : QVariant());
}

bool FlexGrid::cellFontStrikeThrough(int row, int col) const
{
    const QTableWidgetItem *it = cellConst(row, col);
    return it && it->data(StrikeRole).toBool();
}

void FlexGrid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    if (QTableWidgetItem *it = cell(row, col))
        it->setTextAlignment(alignment);
}

Qt::Alignment FlexGrid::cellAlignment(int row, int col) const
{
    const QTableWidgetItem *it = cellConst(row, col);
    const QVariant v = it ? it->data(Qt::TextAlignmentRole) : QVariant();
    // The default is left and vertically centred.
    return v.isValid() ? Qt::Alignment(v.toInt()) : (Qt::AlignLeft | Qt::AlignVCenter);
}

void FlexGrid::setRowBackColor(int row, const QColor &color)
{
    // Goes through cell(), so every cell of the row gets an item, even when a colour is only being
    // cleared.
    for (int c = 0; c < columnCount(); ++c)
        setCellBackColor(row, c, color);
}

void FlexGrid::setRowForeColor(int row, const QColor &color)
{
    for (int c = 0; c < columnCount(); ++c)
        setCellForeColor(row, c, color);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    for (int r = 0; r < rowCount(); ++r)
        setCellAlignment(r, col, alignment);
}

void FlexGrid::setCellPartialMark(int row, int col, const QColor &color)
{
    // Stored as a QColor rather than a brush, which is the type the delegate reads.
    if (QTableWidgetItem *it = cell(row, col))
        it->setData(PartialMarkRole, color.isValid() ? QVariant(color) : QVariant());
}

QColor FlexGrid::cellPartialMark(int row, int col) const
{
    const QTableWidgetItem *it = cellConst(row, col);
    const QVariant v = it ? it->data(PartialMarkRole) : QVariant();
    return v.isValid() ? v.value<QColor>() : QColor();
}

void FlexGrid::setBackColor(const QColor &color)
{
    m_backColor = color;
    // Cells shown by the strips lie in fixed rows or columns and paint with the fixed colour, so
    // only the main viewport needs repainting.
    viewport()->update();
}

void FlexGrid::setBackColorFixed(const QColor &color)
{
    m_backColorFixed = color;
    viewport()->update();
    for (FlexGridFrozenView *v : {m_top, m_left, m_corner})
        v->viewport()->update();
}

void FlexGrid::setBackColorBkg(const QColor &color)
{
    m_backColorBkg = color;
    // The empty-area colour goes to all four viewports.
    setViewportBase(this, color);
    for (FlexGridFrozenView *v : {m_top, m_left, m_corner})
        setViewportBase(v, color);
}

// --- Tool tips --------------------------------------------------------------

void FlexGrid::setCellToolTip(int row, int col, const QString &text)
{
    if (!validCell(row, col))
        return;
    QTableWidgetItem *it = item(row, col);
    // An empty text on a cell without an item creates none; on an existing item an empty text
    // removes the role.
    if (!it && text.isEmpty())
        return;
    if (!it)
        it = cell(row, col);
    it->setData(Qt::ToolTipRole, text.isEmpty() ? QVariant() : QVariant(text));
}

QString FlexGrid::cellToolTip(int row, int col) const
{
    const QTableWidgetItem *it = cellConst(row, col);
    return it ? it->data(Qt::ToolTipRole).toString() : QString();
}

void FlexGrid::setToolTipProvider(ToolTipProvider provider)
{
    m_toolTipProvider = std::move(provider);
}

QString FlexGrid::toolTipFor(int row, int col) const
{
    if (!validCell(row, col))
        return QString();
    // A provider, once set, answers for every valid cell, and the per-cell tool tips are no longer
    // read.
    if (m_toolTipProvider)
        return m_toolTipProvider(row, col);
    return cellToolTip(row, col);
}

void FlexGrid::pointerMoved(int row, int col, Qt::MouseButtons buttons)
{
    noteMouse(row, col);
    // Tool tips are suppressed while a button is held. toolTipTextChanged goes out only when the
    // text differs from the last one; a visible tip moves to the new cell or hides when the new
    // cell has none, and a tip that is not shown waits for the next ToolTip event.
    const QString tip = buttons == Qt::NoButton ? toolTipFor(row, col) : QString();
    if (tip == m_toolTipText)
        return;
    m_toolTipText = tip;
    emit toolTipTextChanged(tip);
    if (QToolTip::isVisible()) {
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), tip, this, cellRect(row, col));
    }
}

bool FlexGrid::showToolTip(QEvent *e, QWidget *)
{
    auto *he = static_cast<QHelpEvent *>(e);
    // Handles the ToolTip events of the grid and of the strips alike, locating the cell by mapping
    // the global position into the grid. Returning true with the event ignored, when there is no
    // text, keeps the base class from showing a tip of its own.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    const QPoint gridPos = mapFromGlobal(he->globalPos());
    const auto [row, col] = cellAt(gridPos);
    pointerMoved(row, col, Qt::NoButton);
    if (m_toolTipText.isEmpty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        QToolTip::showText(he->globalPos(), m_toolTipText, this, cellRect(row, col));
    }
    return true;
}

// --- Mouse and current cell -------------------------------------------------

int FlexGrid::fixedWidth() const
{
    int w = 0;
    // Sums the visible fixed columns; a fixed count above the column count is clamped.
    for (int c = 0; c < qMin(m_fixedCols, columnCount()); ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    return w;
}

int FlexGrid::fixedHeight() const
{
    int h = 0;
    for (int r = 0; r < qMin(m_fixedRows, rowCount()); ++r)
        if (!isRowHidden(r))
            h += rowHeight(r);
    return h;
}

QPair<int, int> FlexGrid::cellAt(const QPoint &gridPos) const
{
    // Takes a point in grid coordinates and returns (-1, -1) outside the viewport. In the fixed
    // band the cell is found by summing unscrolled sizes, since the strip there does not scroll;
    // beyond it columnAt and rowAt use the scrolled positions. Example: fixed widths 40 and 60 put
    // x = 70 in column 1 at any scroll position.
    const QPoint p = viewport()->mapFrom(this, gridPos);
    if (p.x() < 0 || p.y() < 0 || p.x() >= viewport()->width() || p.y() >= viewport()->height())
        return {-1, -1};

    int col = -1;
    if (p.x() < fixedWidth()) {
        int x = 0;
        for (int c = 0; c < qMin(m_fixedCols, columnCount()); ++c) {
            if (isColumnHidden(c))
                continue;
            x += columnWidth(c);
            if (p.x() < x) {
                col = c;
                break;
            }
        }
    } else {
        col = columnAt(p.x());
    }
    int row = -1;
    if (p.y() < fixedHeight()) {
        int y = 0;
        for (int r = 0; r < qMin(m_fixedRows, rowCount()); ++r) {
            if (isRowHidden(r))
                continue;
            y += rowHeight(r);
            if (p.y() < y) {
                row = r;
                break;
            }
        }
    } else {
        row = rowAt(p.y());
    }
    // Both row and column must be found, so a point below the last row yields (-1, -1).
    if (row < 0 || col < 0)
        return {-1, -1};
    return {row, col};
}

QRect FlexGrid::cellRect(int row, int col) const
{
    // Gives the rectangle in grid coordinates, the same space cellAt takes: fixed cells at
    // unscrolled offsets, the others at their viewport positions, shifted by the viewport's offset
    // inside the grid. A hidden row or column gives a zero size.
    if (!validCell(row, col))
        return QRect();
    int x;
    if (col < m_fixedCols) {
        x = 0;
        for (int c = 0; c < col; ++c)
            if (!isColumnHidden(c))
                x += columnWidth(c);
    } else {
        x = columnViewportPosition(col);
    }
    int y;
    if (row < m_fixedRows) {
        y = 0;
        for (int r = 0; r < row; ++r)
            if (!isRowHidden(r))
                y += rowHeight(r);
    } else {
        y = rowViewportPosition(row);
    }
    const int w = isColumnHidden(col) ? 0 : columnWidth(col);
    const int h = isRowHidden(row) ? 0 : rowHeight(row);
    return QRect(QPoint(x, y) + viewport()->geometry().topLeft(), QSize(w, h));
}

void FlexGrid::noteMouse(int row, int col)
{
    m_mouseRow = row;
    m_mouseCol = col;
}

void FlexGrid::mousePressEvent(QMouseEvent *e)
{
    const auto [row, col] = cellAt(viewport()->mapTo(this, e->position().toPoint()));
    // The mouse cell is already recorded when the base class moves the current cell and raises
    // rowColChange; gridMouseDown follows after that.
    noteMouse(row, col);
    m_pressed = true;
    m_pressRow = row;
    m_pressCol = col;
    QTableWidget::mousePressEvent(e);
    // With a button held, pointerMoved clears the tool-tip text.
    pointerMoved(row, col, e->buttons());
    emit gridMouseDown(row, col, e->button(), e->modifiers());
}

void FlexGrid::mouseMoveEvent(QMouseEvent *e)
{
    const auto [row, col] = cellAt(viewport()->mapTo(this, e->position().toPoint()));
    QTableWidget::mouseMoveEvent(e);
    pointerMoved(row, col, e->buttons());
    emit gridMouseMove(row, col, e->buttons(), e->modifiers());
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *e)
{
    const auto [row, col] = cellAt(viewport()->mapTo(this, e->position().toPoint()));
    QTableWidget::mouseReleaseEvent(e);
    noteMouse(row, col);
    // A click needs a press seen by the grid or a strip and a left release; the release may be
    // over another cell or outside, reported as (-1, -1).
    const bool click = m_pressed && e->button() == Qt::LeftButton;
    // m_pressed stays true while other buttons are still held.
    m_pressed = e->buttons() != Qt::NoButton;
    emit gridMouseUp(row, col, e->button(), e->modifiers());
    if (click)
        emit gridClick(row, col);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    const auto [row, col] = cellAt(viewport()->mapTo(this, e->position().toPoint()));
    QTableWidget::mouseDoubleClickEvent(e);
    noteMouse(row, col);
    // A double-click counts as a press, so the release that follows it also raises gridClick.
    m_pressed = true;
    if (e->button() == Qt::LeftButton)
        emit gridDblClick(row, col);
}

void FlexGrid::frozenMouse(QMouseEvent *e, const QPoint &gridPos)
{
    // Does the same bookkeeping as the grid's own mouse handlers but never calls a base class, so
    // a press in a strip does not change the current cell.
    const auto [row, col] = cellAt(gridPos);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        noteMouse(row, col);
        m_pressed = true;
        m_pressRow = row;
        m_pressCol = col;
        pointerMoved(row, col, e->buttons());
        emit gridMouseDown(row, col, e->button(), e->modifiers());
        break;
    case QEvent::MouseMove:
        pointerMoved(row, col, e->buttons());
        emit gridMouseMove(row, col, e->buttons(), e->modifiers());
        break;
    case QEvent::MouseButtonRelease: {
        noteMouse(row, col);
        const bool click = m_pressed && e->button() == Qt::LeftButton;
        m_pressed = e->buttons() != Qt::NoButton;
        emit gridMouseUp(row, col, e->button(), e->modifiers());
        if (click)
            emit gridClick(row, col);
        break;
    }
    case QEvent::MouseButtonDblClick:
        noteMouse(row, col);
        m_pressed = true;
        if (e->button() == Qt::LeftButton)
            emit gridDblClick(row, col);
        break;
    default:
        break;
    }
}

bool FlexGrid::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip)
        return showToolTip(e, viewport());
    // Leaving the viewport resets the mouse cell to (-1, -1).
    if (e->type() == QEvent::Leave)
        noteMouse(-1, -1);
    return QTableWidget::viewportEvent(e);
}

QModelIndex FlexGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex idx = QTableWidget::moveCursor(cursorAction, modifiers);
    if (!idx.isValid())
        return idx;
    int row = idx.row();
    int col = idx.column();
    // Keyboard moves never end in a fixed row or column while a scrollable one exists. The row is
    // moved to the first scrollable row, and the column to the first scrollable column that is not
    // hidden, or to the last column; with one fixed row, Up from row 1 stays at row 1.
    if (row < m_fixedRows && rowCount() > m_fixedRows)
        row = m_fixedRows;
    if (col < m_fixedCols && columnCount() > m_fixedCols) {
        col = m_fixedCols;
        while (col < columnCount() - 1 && isColumnHidden(col))
            ++col;
    }
    return model()->index(row, col);
}

// --- Scrolling --------------------------------------------------------------

void FlexGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    // Brings the section positions up to date before they are read.
    executeDelayedItemsLayout();
    const int row = index.row();
    const int col = index.column();
    if (col >= m_fixedCols && !isColumnHidden(col)) {
        QScrollBar *sb = horizontalScrollBar();
        const int fw = fixedWidth();
        const int x = horizontalHeader()->sectionPosition(col);
        const int w = columnWidth(col);
        const int area = viewport()->width();
        int h = sb->value();
        // Horizontally, a column hidden behind the fixed band, or wider than the space beside it,
        // is placed right after the band, and one past the right edge is aligned to that edge; the
        // hint is not used. Example: band 100, viewport 400, scroll 0, a column at 500 that is 80
        // wide gives 500 + 80 − 400 = 180.
        if (x < h + fw || w > area - fw)
            h = x - fw;
        else if (x + w > h + area)
            h = x + w - area;
        sb->setValue(h);
    }
    if (row >= m_fixedRows && !isRowHidden(row)) {
        QScrollBar *sb = verticalScrollBar();
        const int fh = fixedHeight();
        const int y = verticalHeader()->sectionPosition(row);
        const int hgt = rowHeight(row);
        const int area = viewport()->height();
        int v = sb->value();
        // Vertically the hint counts: PositionAtTop places the row right under the band, and
        // PositionAtCenter acts only on a row already fully visible. Example: band 20, viewport
        // 300, a 20-pixel row at y = 200 gives v = 200 − 20 − 130 = 50.
        if (hint == PositionAtTop || y < v + fh || hgt > area - fh)
            v = y - fh;
        else if (hint == PositionAtBottom || y + hgt > v + area)
            v = y + hgt - area;
        else if (hint == PositionAtCenter)
            v = y - fh - (area - fh - hgt) / 2;
        sb->setValue(v);
    }
}

void FlexGrid::scrollColumnToLeft(int col)
{
    if (col < 0 || col >= columnCount())
        return;
    executeDelayedItemsLayout();
    // Puts the column right after the fixed band; QScrollBar clamps values outside its range, so a
    // fixed or a late column may end up elsewhere.
    horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(col) - fixedWidth());
}

void FlexGrid::scrollRowToTop(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(verticalHeader()->sectionPosition(row) - fixedHeight());
}

int FlexGrid::leftCol() const
{
    // Returns the first column at the band's right edge, or the fixed count when no column is
    // there.
    const int c = columnAt(fixedWidth());
    return c < 0 ? m_fixedCols : c;
}

int FlexGrid::topRow() const
{
    const int r = rowAt(fixedHeight());
    return r < 0 ? m_fixedRows : r;
}

// --- Redraw and layout ------------------------------------------------------

void FlexGrid::setRedraw(bool on)
{
    // Off holds back painting and the frozen layout that section resizes and geometry updates
    // would start; turning it on again copies the sizes, places the strips and repaints all four
    // viewports once.
    if (on == m_redraw)
        return;
    m_redraw = on;
    setUpdatesEnabled(on);
    if (on) {
        syncSections();
        layoutFrozen();
        viewport()->update();
        for (FlexGridFrozenView *v : {m_top, m_left, m_corner})
            v->viewport()->update();
    }
}

void FlexGrid::syncSections()
{
    // Columns are copied to all three strips and rows only to the left strip and the corner; a
    // hidden state is set only where it differs.
    for (FlexGridFrozenView *v : {m_top, m_left, m_corner}) {
        for (int c = 0; c < columnCount(); ++c) {
            const bool hidden = isColumnHidden(c);
            if (v->isColumnHidden(c) != hidden)
                v->setColumnHidden(c, hidden);
            if (!hidden)
                v->setColumnWidth(c, columnWidth(c));
        }
    }
    for (FlexGridFrozenView *v : {m_left, m_corner}) {
        for (int r = 0; r < rowCount(); ++r) {
            const bool hidden = isRowHidden(r);
            if (v->isRowHidden(r) != hidden)
                v->setRowHidden(r, hidden);
            if (!hidden)
                v->setRowHeight(r, rowHeight(r));
        }
    }
    // The top strip shows only the fixed rows.
    for (int r = 0; r < qMin(m_fixedRows, rowCount()); ++r)
        m_top->setRowHeight(r, rowHeight(r));
}

void FlexGrid::layoutFrozen()
{
    // Nothing to place before the constructor has created the strips.
    if (!m_top)
        return;
    const QRect vp = viewport()->geometry();
    // Strip sizes are clamped to the viewport, and fixed rows or columns whose sections are all
    // hidden or empty show no strip.
    const int fw = qMin(fixedWidth(), vp.width());
    const int fh = qMin(fixedHeight(), vp.height());
    const bool top = m_fixedRows > 0 && fh > 0;
    const bool left = m_fixedCols > 0 && fw > 0;

    m_top->setVisible(top);
    m_left->setVisible(left);
    m_corner->setVisible(top && left);
    // Each strip spans the viewport in the direction it does not freeze and takes over the grid's
    // current scroll value, since it may have been hidden while the grid scrolled; the corner is
    // raised last so that it covers the spot where the other two overlap.
    if (top) {
        m_top->setGeometry(vp.x(), vp.y(), vp.width(), fh);
        m_top->raise();
        m_top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }
    if (left) {
        m_left->setGeometry(vp.x(), vp.y(), fw, vp.height());
        m_left->raise();
        m_left->verticalScrollBar()->setValue(verticalScrollBar()->value());
    }
    if (top && left) {
        m_corner->setGeometry(vp.x(), vp.y(), fw, fh);
        m_corner->raise();
    }
}

void FlexGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    // One arrow step scrolls half a default column horizontally and one default row vertically.
    horizontalScrollBar()->setSingleStep(horizontalHeader()->defaultSectionSize() / 2);
    verticalScrollBar()->setSingleStep(verticalHeader()->defaultSectionSize());
    if (m_redraw)
        layoutFrozen();
}

void FlexGrid::resizeEvent(QResizeEvent *e)
{
    QTableWidget::resizeEvent(e);
    layoutFrozen();
}

void FlexGrid::changeEvent(QEvent *e)
{
    QTableWidget::changeEvent(e);
    // After a font change the default row height follows the new font and the strips take over the
    // font; m_top guards font changes that arrive before the strips exist.
    if (e->type() == QEvent::FontChange && m_top) {
        const int h = qMax(16, fontMetrics().height() + 3);
        verticalHeader()->setDefaultSectionSize(h);
        for (FlexGridFrozenView *v : {m_top, m_left, m_corner}) {
            v->setFont(font());
            v->verticalHeader()->setDefaultSectionSize(h);
        }
        syncSections();
        layoutFrozen();
    }
}
