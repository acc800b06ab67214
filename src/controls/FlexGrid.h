#pragma once
// The program's one flex grid: a table of text cells with frozen header rows and
// key columns, used by the daily journal, the duty roster, the absence month and
// year views and the annual leave grid.
//
// - The fixed rows (top) and fixed columns (left) are ordinary cells of the
//   table; they stay in place while the rest scrolls (painted by frozen strips
//   laid over the table) and take the fixed back colour unless a cell has its
//   own. Row and column numbers always count from the grid's first row/column,
//   fixed ones included (as the windows address them).
// - Each cell: text (several lines kept, the first one shown), text and back
//   colour, bold, strike-through, alignment, tool tip, a partial-day mark (white cell whose
//   middle third is painted in a colour).
// - Widths and heights in twips (15 per pixel); width 0 hides a column.
// - Tool tips either stored per cell or worked out by a callback from the cell
//   under the pointer; the grid's tool-tip text is set on a move without a
//   pressed button and only when it changes; while a button is down no tip shows.
// - Signals for press, move, release and click with the cell under the mouse,
//   the change of the current cell and scrolling.
// - Redraw off while a window refills the grid, one repaint when it comes back on.

#include <QColor>
#include <QRect>
#include <QTableWidget>
#include <functional>

class QTableView;
class FlexGridFrozenView;

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    // Item data role of the partial-day mark colour (a QColor; none = no mark).
    static constexpr int PartialMarkRole = Qt::UserRole + 0x4650;
    static constexpr int TwipsPerPixel = 15;

    using ToolTipProvider = std::function<QString(int row, int col)>;

    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // --- Shape --------------------------------------------------------------
    int rows() const { return rowCount(); }
    int cols() const { return columnCount(); }
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int n);
    void setFixedCols(int n);
    // Empties every cell (texts and formats); rows, columns and widths stay.
    void clearCells();

    // --- Sizes (twips) ------------------------------------------------------
    // Width 0 hides the column; a positive width shows it again.
    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    void setRowHeight(int row, int twips);
    int rowHeightTwips(int row) const;
    // Pixels <-> twips, rounded to the nearest pixel.
    static int twipsToPixels(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
    static int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

    // --- Cells --------------------------------------------------------------
    // The whole text of a cell (all lines); "" for a cell never written.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // The line the cell shows: the text up to the first line break.
    static QString firstLine(const QString &text);

    // A whole cell in one step (text and formats), for refills of large grids:
    // one new cell instead of one change per property. Invalid colours and an
    // empty alignment give the grid's defaults.
    struct CellData {
        CellData(QString text = {}, QColor fore = {}, QColor back = {}, bool bold = false,
                 Qt::Alignment alignment = {})
            : text(std::move(text)), fore(fore), back(back), bold(bold), alignment(alignment)
        {
        }
        QString text;
        QColor fore;
        QColor back;
        bool bold;
        Qt::Alignment alignment;
    };
    void setCellData(int row, int col, const CellData &data);

    // An invalid colour resets the cell to the grid's default.
    void setCellForeColor(int row, int col, const QColor &color);
    QColor cellForeColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    QColor cellBackColor(int row, int col) const;   // invalid when the cell has none
    void setCellFontBold(int row, int col, bool bold);
    bool cellFontBold(int row, int col) const;
    void setCellFontStrikeThrough(int row, int col, bool strike);
    bool cellFontStrikeThrough(int row, int col) const;
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    Qt::Alignment cellAlignment(int row, int col) const;
    // Whole row or column at once (data cells and fixed cells alike).
    void setRowBackColor(int row, const QColor &color);
    void setRowForeColor(int row, const QColor &color);
    void setColAlignment(int col, Qt::Alignment alignment);

    // Partial-day mark: the cell is painted white with its middle third in the
    // colour (the third rounded to whole pixels). An invalid colour removes it.
    void setCellPartialMark(int row, int col, const QColor &color);
    QColor cellPartialMark(int row, int col) const;

    // Colours of the grid: data cells without their own back colour, fixed
    // cells without one, and the area outside the cells ("BackColorBkg"; a cell
    // given this colour looks like the area around the grid).
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color);
    QColor backColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(const QColor &color);
    QColor backColorBkg() const { return m_backColorBkg; }
    void setBackColorBkg(const QColor &color);

    // --- Tool tips ----------------------------------------------------------
    // Stored per cell ...
    void setCellToolTip(int row, int col, const QString &text);
    QString cellToolTip(int row, int col) const;
    // ... or, when a provider is set, worked out from the cell under the pointer
    // (the stored tips are then not used). An empty function removes it.
    void setToolTipProvider(ToolTipProvider provider);
    // The grid's current tool-tip text (set by pointer moves without a button).
    QString toolTipText() const { return m_toolTipText; }

    // --- Mouse and current cell ---------------------------------------------
    // The cell under the mouse at its last press, move or release over the
    // grid; -1 when the pointer was outside every cell.
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }
    // The cell at a point in the grid's own coordinates, fixed cells included.
    QPair<int, int> cellAt(const QPoint &gridPos) const;
    // A cell's rectangle in the grid's own coordinates as it shows now (fixed
    // cells where they stay, others where the scrolling puts them); add the
    // grid's position to lay an editor over the cell.
    QRect cellRect(int row, int col) const;
    QRect currentCellRect() const { return cellRect(currentRow(), currentColumn()); }
    // Twips forms of the current cell's place (CellLeft, CellTop, CellWidth,
    // CellHeight).
    int cellLeft() const { return pixelsToTwips(currentCellRect().left()); }
    int cellTop() const { return pixelsToTwips(currentCellRect().top()); }
    int cellWidth() const { return pixelsToTwips(currentCellRect().width()); }
    int cellHeight() const { return pixelsToTwips(currentCellRect().height()); }

    // --- Scrolling ----------------------------------------------------------
    // Scrolls so that the column is the first one right of the fixed columns
    // (as far as the scroll range allows).
    void scrollColumnToLeft(int col);
    // Scrolls so that the row is the first one below the fixed rows.
    void scrollRowToTop(int row);
    // The first scrollable column/row fully or partly visible right of/below
    // the fixed ones (LeftCol, TopRow).
    int leftCol() const;
    int topRow() const;

    // --- Redraw -------------------------------------------------------------
    // Off: changes are collected without painting; on: one repaint, and the
    // frozen strips are laid out anew.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // Mouse over the grid with the cell under the pointer (-1 outside cells).
    void gridMouseDown(int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void gridMouseMove(int row, int col, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void gridMouseUp(int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A left press and release over the grid (after gridMouseUp).
    void gridClick(int row, int col);
    void gridDblClick(int row, int col);
    // The current cell changed (by mouse, keys or the program).
    void rowColChange(int row, int col);
    // The visible part moved (either scroll bar).
    void gridScrolled();
    // The grid's tool-tip text changed.
    void toolTipTextChanged(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    void changeEvent(QEvent *e) override;

private:
    friend class FlexGridFrozenView;
    QTableWidgetItem *cell(int row, int col);   // created on demand
    const QTableWidgetItem *cellConst(int row, int col) const { return item(row, col); }
    bool validCell(int row, int col) const;
    int fixedWidth() const;    // pixels of the visible fixed columns
    int fixedHeight() const;   // pixels of the fixed rows
    void layoutFrozen();
    void syncSections();
    void noteMouse(int row, int col);
    void pointerMoved(int row, int col, Qt::MouseButtons buttons);
    bool showToolTip(QEvent *e, QWidget *viewport);
    QString toolTipFor(int row, int col) const;
    // Mouse events coming from a frozen strip (position in the grid's coordinates).
    void frozenMouse(QMouseEvent *e, const QPoint &gridPos);

    FlexGridFrozenView *m_top = nullptr;
    FlexGridFrozenView *m_left = nullptr;
    FlexGridFrozenView *m_corner = nullptr;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    bool m_redraw = true;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_pressRow = -1;
    int m_pressCol = -1;
    bool m_pressed = false;
    QString m_toolTipText;
    ToolTipProvider m_toolTipProvider;
    QColor m_backColor;
    QColor m_backColorFixed;
    QColor m_backColorBkg;
};
