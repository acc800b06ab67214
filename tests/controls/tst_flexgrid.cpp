// The shared flex grid, offscreen: shape and texts, twip widths and hidden
// columns, cell formats and what gets painted (own, fixed and outside colours,
// the partial-day mark, first line only), frozen rows and columns while
// scrolling, the mouse signals with the cell under the pointer, current cell
// and its rectangle, tool tips stored or worked out, redraw off and refill.
#include "FlexGrid.h"
#include "Darstellung.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

namespace {

// Sends a mouse event to the widget that lies under a point of the grid (a
// frozen strip or the grid's own viewport), as a real pointer would reach it.
void sendMouse(FlexGrid &g, QEvent::Type type, const QPoint &gridPos,
               Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // childAt returns the deepest child under the point, so a point over a frozen strip reaches
    // that strip and not the viewport behind it; a point outside every child gives null, the check
    // fails and the helper returns without sending anything.
    QWidget *target = g.childAt(gridPos);
    QVERIFY(target);
    // The event carries the position local to the receiving widget and the matching global
    // position, as a real pointer event would, so the grid can work out the cell from either.
    const QPoint local = target->mapFrom(&g, gridPos);
    QMouseEvent ev(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

// Clicks and pixel samples use cell centres so they stay clear of the grid lines between cells.
QPoint centre(const QRect &r) { return r.center(); }

} // namespace

class tst_flexgrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    void init();
    void cleanup();

    void shapeAndTexts();
    void firstLine_data();
    void firstLine();
    void widthsInTwips_data();
    void widthsInTwips();
    void hiddenColumnInFixedPart();
    void cellFormats();
    void cellDataAtOnce();
    void painting();
    void partialMark_data();
    void partialMark();
    void frozenWhileScrolling();
    void scrollColumnToLeft();
    void mouseOnDataCell();
    void mouseOnFixedCell();
    void pressMoveRelease();
    void toolTipsStored();
    void toolTipsProvider();
    void toolTipEventShowsTip();
    void keysStayInDataCells();
    void currentCellKeptVisible();
    void rowColChangeAndScrollSignals();
    void redrawOffRefill();
    void clearCellsKeepsShape();
    void looksFinished();

private:
    void build(int rows, int cols, int fixedRows, int fixedCols);
    // Each test gets a new grid from init and loses it in cleanup, so no cells, formats, spies or
    // scroll positions carry over from one test to the next.
    FlexGrid *g = nullptr;
};

void tst_flexgrid::init()
{
    g = new FlexGrid;
    g->resize(400, 200);
    g->show();
    // The grid must be shown and exposed before any test, since cellRect, childAt and grab depend
    // on a laid-out, visible widget.
    QVERIFY(QTest::qWaitForWindowExposed(g));
}

void tst_flexgrid::cleanup()
{
    delete g;
    g = nullptr;
}

void tst_flexgrid::build(int rows, int cols, int fixedRows, int fixedCols)
{
    // Redraw is off while the shape and texts change, and clearCells runs first, so formats from
    // an earlier build do not survive into the new shape.
    g->setRedraw(false);
    g->clearCells();
    g->setRows(rows);
    g->setCols(cols);
    g->setFixedRows(fixedRows);
    g->setFixedCols(fixedCols);
    // Every cell gets the text "row/col", so a test can check any read by position; build(4, 3, 1,
    // 1) puts "2/1" into cell (2, 1).
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g->setTextMatrix(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
    g->setRedraw(true);
}

void tst_flexgrid::shapeAndTexts()
{
    build(4, 3, 1, 1);
    QCOMPARE(g->rows(), 4);
    QCOMPARE(g->cols(), 3);
    QCOMPARE(g->fixedRows(), 1);
    QCOMPARE(g->fixedCols(), 1);
    QCOMPARE(g->textMatrix(2, 1), QStringLiteral("2/1"));
    // A multi-line text is stored as written, line break included; only painting is expected to
    // show just the first line.
    g->setTextMatrix(2, 1, QStringLiteral("Zeile 1\r\nZeile 2"));
    QCOMPARE(g->textMatrix(2, 1), QStringLiteral("Zeile 1\r\nZeile 2"));
    // Outside the grid: nothing written, nothing read, no crash.
    g->setTextMatrix(9, 9, QStringLiteral("x"));
    QCOMPARE(g->textMatrix(9, 9), QString());
    QCOMPARE(g->textMatrix(-1, 0), QString());
    // Growing keeps texts; new cells read empty.
    g->setRows(6);
    QCOMPARE(g->textMatrix(3, 2), QStringLiteral("3/2"));
    QCOMPARE(g->textMatrix(5, 2), QString());
}

void tst_flexgrid::firstLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one line") << "Urlaub" << "Urlaub";
    QTest::newRow("crlf") << "U\r\nUrlaub 8 Std." << "U";
    QTest::newRow("lf") << "K\nKrank" << "K";
    // A text that starts with a break has an empty first line, so nothing is shown for it.
    QTest::newRow("leading break") << "\nrest" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_flexgrid::firstLine()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(FlexGrid::firstLine(text), shown);
}

void tst_flexgrid::widthsInTwips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("readBack");
    QTest::addColumn<bool>("hidden");
    // Widths convert at 15 twips per pixel, rounded: 400 / 15 = 26.67 gives 27 px, and reading
    // back gives 27 × 15 = 405, not the 400 that was set.
    QTest::newRow("400") << 400 << 27 << 405 << false;
    // 2500 / 15 = 166.67 gives 167 px, read back as 2505.
    QTest::newRow("2500") << 2500 << 167 << 2505 << false;
    QTest::newRow("15") << 15 << 1 << 15 << false;
    // A width of 0 hides the column instead of sizing it, and the width reads back as 0.
    QTest::newRow("0 hides") << 0 << 0 << 0 << true;
    // -1 asks for the default, expected as 64 px, which reads back as 64 × 15 = 960 twips.
    QTest::newRow("-1 default") << -1 << 64 << 960 << false;
}

void tst_flexgrid::widthsInTwips()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QFETCH(int, readBack);
    QFETCH(bool, hidden);
    build(3, 4, 1, 2);
    // Hiding the column first means every row also checks that a later non-zero width makes it
    // visible again.
    g->setColWidth(1, 0);        // hidden first, so a width shows it again
    g->setColWidth(1, twips);
    QCOMPARE(g->isColumnHidden(1), hidden);
    QCOMPARE(g->colWidth(1), readBack);
    if (!hidden)
        QCOMPARE(g->columnWidth(1), pixels);
    // The frozen strips follow the grid's columns.
    const auto strips = g->findChildren<QTableView *>();
    // At least three child table views are expected, and every one of them must agree with the
    // grid on hidden state and pixel width.
    QVERIFY(strips.size() >= 3);
    for (QTableView *v : strips) {
        QCOMPARE(v->isColumnHidden(1), hidden);
        if (!hidden)
            QCOMPARE(v->columnWidth(1), pixels);
    }
    g->setRowHeight(1, 300);
    // 300 twips / 15 gives 20 px, while rowHeightTwips returns the 300 that was set.
    QCOMPARE(g->rowHeight(1), 20);
    QCOMPARE(g->rowHeightTwips(1), 300);
}

void tst_flexgrid::hiddenColumnInFixedPart()
{
    build(3, 5, 1, 3);
    // The first two fixed columns are hidden and the third is 1500 / 15 = 100 px, so it must begin
    // exactly at the viewport's left edge with no gap for the hidden ones.
    g->setColWidth(0, 0);
    g->setColWidth(1, 0);
    g->setColWidth(2, 1500);
    // The visible fixed column starts at the grid's left edge.
    const QRect r = g->cellRect(1, 2);
    QCOMPARE(r.left(), g->viewport()->geometry().left());
    QCOMPARE(r.width(), 100);
    QCOMPARE(g->cellAt(centre(r)), qMakePair(1, 2));
    // The first scrollable column follows right of it.
    QCOMPARE(g->cellRect(1, 3).left(), r.right() + 1);
}

void tst_flexgrid::cellFormats()
{
    build(3, 3, 1, 0);
    g->setCellForeColor(1, 1, Qt::red);
    g->setCellBackColor(1, 1, QColor(0xC0, 0xFF, 0xC0));
    g->setCellFontBold(1, 1, true);
    g->setCellFontStrikeThrough(1, 1, true);
    g->setCellAlignment(1, 1, Qt::AlignCenter);
    QCOMPARE(g->cellForeColor(1, 1), QColor(Qt::red));
    QCOMPARE(g->cellBackColor(1, 1), QColor(0xC0, 0xFF, 0xC0));
    QVERIFY(g->cellFontBold(1, 1));
    QVERIFY(g->cellFontStrikeThrough(1, 1));
    QVERIFY(!g->cellFontStrikeThrough(1, 2));
    QCOMPARE(g->cellAlignment(1, 1), Qt::Alignment(Qt::AlignCenter));
    // Resetting gives the grid's defaults again; the text stays.
    g->setCellBackColor(1, 1, QColor());
    g->setCellFontBold(1, 1, false);
    QVERIFY(!g->cellBackColor(1, 1).isValid());
    QVERIFY(!g->cellFontBold(1, 1));
    QCOMPARE(g->textMatrix(1, 1), QStringLiteral("1/1"));
    // Cells never written read their defaults.
    QVERIFY(!g->cellBackColor(2, 2).isValid());
    // Alignment left and vertically centred is the default for cells never formatted.
    QCOMPARE(g->cellAlignment(2, 2), Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    // Whole rows.
    g->setRowBackColor(2, Qt::yellow);
    g->setRowForeColor(2, Qt::blue);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(g->cellBackColor(2, c), QColor(Qt::yellow));
        QCOMPARE(g->cellForeColor(2, c), QColor(Qt::blue));
    }
    // A column alignment reaches the fixed header cell (0, 0) as well.
    g->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(g->cellAlignment(0, 0), Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
}

void tst_flexgrid::cellDataAtOnce()
{
    build(3, 3, 1, 1);
    g->setCellForeColor(1, 1, Qt::red);
    g->setCellFontStrikeThrough(1, 1, true);
    // The braced list gives text, fore colour, back colour, bold and alignment; strike-through has
    // no field here.
    g->setCellData(1, 1, {QStringLiteral("U\r\n\r\nZeile"), QColor(Qt::black), QColor(0, 255, 0), true, Qt::AlignCenter});
    QCOMPARE(g->textMatrix(1, 1), QStringLiteral("U\r\n\r\nZeile"));
    QCOMPARE(g->cellForeColor(1, 1), QColor(Qt::black));
    QCOMPARE(g->cellBackColor(1, 1), QColor(0, 255, 0));
    QVERIFY(g->cellFontBold(1, 1));
    QVERIFY(!g->cellFontStrikeThrough(1, 1));   // the cell is written whole
    QCOMPARE(g->cellAlignment(1, 1), Qt::Alignment(Qt::AlignCenter));
    // Only a text: every format at the grid's defaults.
    g->setCellData(0, 2, {QStringLiteral("Kopf")});
    QCOMPARE(g->textMatrix(0, 2), QStringLiteral("Kopf"));
    QVERIFY(!g->cellBackColor(0, 2).isValid());
    QVERIFY(!g->cellFontBold(0, 2));
    QCOMPARE(g->cellAlignment(0, 2), Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    // Outside the grid nothing happens.
    g->setCellData(5, 5, {QStringLiteral("x")});
    QCOMPARE(g->rows(), 3);
}

void tst_flexgrid::painting()
{
    build(3, 3, 1, 1);
    // 900 twips give 60 px per column, wide enough for clean centre samples.
    for (int c = 0; c < 3; ++c)
        g->setColWidth(c, 900);
    // The sampled cells are emptied so their centre pixel shows the fill colour and not text.
    g->setTextMatrix(1, 1, QString());
    g->setTextMatrix(1, 2, QString());
    g->setTextMatrix(2, 1, QString());
    g->setTextMatrix(0, 2, QString());
    g->setCellBackColor(1, 1, QColor(0x00, 0x80, 0xFF));
    // A cell given the outside colour must paint exactly like the area beyond the last column.
    g->setCellBackColor(2, 1, g->backColorBkg());   // looks like the area outside
    g->setBackColorFixed(QColor(0xDD, 0xDD, 0xDD));
    QApplication::processEvents();
    const QImage img = g->grab().toImage();
    // Each sample is the pixel at the centre of the cell's rectangle in the grabbed image.
    auto px = [&](int r, int c) { return QColor(img.pixel(g->cellRect(r, c).center())); };
    QCOMPARE(px(1, 1), QColor(0x00, 0x80, 0xFF));
    // Cell (1, 2) has no own colour and is expected to paint white.
    QCOMPARE(px(1, 2), QColor(Qt::white));                 // data cell: grid colour
    QCOMPARE(px(0, 2), QColor(0xDD, 0xDD, 0xDD));          // fixed cell
    QCOMPARE(px(2, 1), g->backColorBkg());
    // Right of the last column: the area outside the cells.
    const QRect last = g->cellRect(1, 2);
    // 20 px right of the last column lies outside every cell, where the outside colour is painted.
    QCOMPARE(QColor(img.pixel(last.right() + 20, last.center().y())), g->backColorBkg());
}

void tst_flexgrid::partialMark_data()
{
    QTest::addColumn<int>("widthTwips");
    QTest::newRow("400") << 400;   // 27 px: third 9
    QTest::newRow("960") << 960;   // 64 px: third 21
}

void tst_flexgrid::partialMark()
{
    QFETCH(int, widthTwips);
    build(2, 2, 1, 0);
    g->setColWidth(1, widthTwips);
    g->setTextMatrix(1, 1, QString());
    const QColor farbe(0xFF, 0x80, 0x00);
    // A partial mark fills the middle third of the cell; the back colour set next must not show.
    g->setCellPartialMark(1, 1, farbe);
    g->setCellBackColor(1, 1, Qt::black);   // the mark wins over a back colour
    QCOMPARE(g->cellPartialMark(1, 1), farbe);
    QApplication::processEvents();
    const QImage img = g->grab().toImage();
    const QRect r = g->cellRect(1, 1);
    // The third is the rounded width / 3: 27 px gives 9, 64 px gives qRound(21.33) = 21.
    const int t = qRound(r.width() / 3.0);
    const int y = r.center().y();
    // Halfway into the first third, at left + 4 or left + 10, the cell is still white.
    QCOMPARE(QColor(img.pixel(r.left() + t / 2, y)), QColor(Qt::white));
    // From left + t to left + 2t − 1, e.g. pixels 9 to 17 of a 27 px cell, the mark colour is
    // painted.
    QCOMPARE(QColor(img.pixel(r.left() + t, y)), farbe);
    QCOMPARE(QColor(img.pixel(r.left() + 2 * t - 1, y)), farbe);
    // Past the middle third, at left + 2t + 1, the cell is white again.
    QCOMPARE(QColor(img.pixel(r.left() + 2 * t + 1, y)), QColor(Qt::white));
    // An invalid colour removes the mark.
    g->setCellPartialMark(1, 1, QColor());
    QVERIFY(!g->cellPartialMark(1, 1).isValid());
}

void tst_flexgrid::frozenWhileScrolling()
{
    build(40, 30, 2, 2);
    // Positions are taken before scrolling, with rows and columns 0 and 1 fixed.
    const QRect fixedBefore = g->cellRect(5, 1);
    const QRect headBefore = g->cellRect(1, 10);
    // 300 and 200 px of scrolling move data cells while the fixed strips must stay.
    g->horizontalScrollBar()->setValue(300);
    g->verticalScrollBar()->setValue(200);
    QApplication::processEvents();
    // Fixed cells keep their place horizontally / vertically.
    QCOMPARE(g->cellRect(5, 1).left(), fixedBefore.left());
    QCOMPARE(g->cellRect(1, 10).top(), headBefore.top());
    // The fixed corner stays at the viewport's top-left however far the grid is scrolled.
    QCOMPARE(g->cellRect(0, 0).topLeft(), g->viewport()->geometry().topLeft());
    // The cell under a point of the fixed corner, strip and data area.
    QCOMPARE(g->cellAt(centre(g->cellRect(0, 0))), qMakePair(0, 0));
    // (1, 8) is a header cell scrolled sideways and (16, 1) a fixed column cell scrolled down;
    // cellAt must map each back to its own row and column.
    QCOMPARE(g->cellAt(centre(g->cellRect(1, 8))), qMakePair(1, 8));
    QCOMPARE(g->cellAt(centre(g->cellRect(16, 1))), qMakePair(16, 1));
    QCOMPARE(g->cellAt(centre(g->cellRect(16, 8))), qMakePair(16, 8));
    // What is painted there is the fixed strip's cell, in the fixed colour.
    g->setBackColorFixed(QColor(0xDD, 0xDD, 0xDD));
    g->setTextMatrix(1, 8, QString());
    QApplication::processEvents();
    const QImage img = g->grab().toImage();
    // The fixed strip lies over the data area, so the pixel at (1, 8) must be the fixed colour.
    QCOMPARE(QColor(img.pixel(centre(g->cellRect(1, 8)))), QColor(0xDD, 0xDD, 0xDD));
    // Outside every cell.
    QCOMPARE(g->cellAt(QPoint(-5, -5)), qMakePair(-1, -1));
}

void tst_flexgrid::scrollColumnToLeft()
{
    build(5, 60, 3, 7);
    for (int c = 0; c < 60; ++c)
        g->setColWidth(c, c < 7 ? 300 : 400);
    const int fixedRight = g->cellRect(0, 6).right() + 1;
    g->scrollColumnToLeft(20);
    // The column scrolled to the left sits right after the fixed part, not behind it.
    QCOMPARE(g->cellRect(3, 20).left(), fixedRight);
    QCOMPARE(g->leftCol(), 20);
    QCOMPARE(g->cellAt(QPoint(fixedRight + 2, g->cellRect(3, 20).center().y())), qMakePair(3, 20));
    g->scrollColumnToLeft(7);
    QCOMPARE(g->leftCol(), 7);
    // Column 7 is the first scrollable column, so scrolling it to the left means no scrolling at
    // all.
    QCOMPARE(g->horizontalScrollBar()->value(), 0);
    // Past the end the scroll range stops it; the column is still in view.
    g->scrollColumnToLeft(59);
    QCOMPARE(g->horizontalScrollBar()->value(), g->horizontalScrollBar()->maximum());
    QVERIFY(g->cellRect(3, 59).right() <= g->viewport()->geometry().right() + 1);
}

void tst_flexgrid::mouseOnDataCell()
{
    build(6, 5, 1, 1);
    // Signal arguments are row, column, then the button.
    QSignalSpy down(g, &FlexGrid::gridMouseDown);
    QSignalSpy up(g, &FlexGrid::gridMouseUp);
    QSignalSpy click(g, &FlexGrid::gridClick);
    const QPoint p = centre(g->cellRect(3, 2));
    sendMouse(*g, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(down.size(), 1);
    QCOMPARE(down.at(0).at(0).toInt(), 3);
    QCOMPARE(down.at(0).at(1).toInt(), 2);
    QCOMPARE(down.at(0).at(2).value<Qt::MouseButton>(), Qt::LeftButton);
    // The pressed cell is current when the press is reported.
    QCOMPARE(g->currentRow(), 3);
    QCOMPARE(g->currentColumn(), 2);
    sendMouse(*g, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(up.size(), 1);
    QCOMPARE(click.size(), 1);
    QCOMPARE(click.at(0).at(0).toInt(), 3);
    QCOMPARE(g->mouseRow(), 3);
    QCOMPARE(g->mouseCol(), 2);
    // The current cell's rectangle, for an editor laid over it.
    QCOMPARE(g->currentCellRect(), g->cellRect(3, 2));
    // cellLeft and cellWidth give the current cell in twips, 15 per pixel of its rectangle.
    QCOMPARE(g->cellLeft(), g->cellRect(3, 2).left() * 15);
    QCOMPARE(g->cellWidth(), g->cellRect(3, 2).width() * 15);
    // A right click reports its button and gives no click.
    sendMouse(*g, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    sendMouse(*g, QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
    QCOMPARE(up.last().at(2).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(click.size(), 1);
}

void tst_flexgrid::mouseOnFixedCell()
{
    build(6, 5, 1, 1);
    g->setCurrentCell(2, 2);
    QSignalSpy down(g, &FlexGrid::gridMouseDown);
    QSignalSpy click(g, &FlexGrid::gridClick);
    const QPoint p = centre(g->cellRect(0, 3));
    // The point lies over a frozen strip, so this checks mouse handling in the strip, not in the
    // viewport.
    QVERIFY(g->childAt(p) != g->viewport());   // a frozen strip lies there
    sendMouse(*g, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    sendMouse(*g, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(down.size(), 1);
    QCOMPARE(down.at(0).at(0).toInt(), 0);
    QCOMPARE(down.at(0).at(1).toInt(), 3);
    QCOMPARE(click.size(), 1);
    QCOMPARE(g->mouseRow(), 0);
    QCOMPARE(g->mouseCol(), 3);
    // A fixed cell never becomes current.
    QCOMPARE(g->currentRow(), 2);
    QCOMPARE(g->currentColumn(), 2);
}

void tst_flexgrid::pressMoveRelease()
{
    build(6, 8, 1, 1);
    QSignalSpy move(g, &FlexGrid::gridMouseMove);
    QSignalSpy up(g, &FlexGrid::gridMouseUp);
    sendMouse(*g, QEvent::MouseButtonPress, centre(g->cellRect(2, 2)), Qt::LeftButton, Qt::LeftButton);
    // During a move the button argument is NoButton and the held buttons are LeftButton; the
    // signal carries the buttons held.
    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(2, 4)), Qt::NoButton, Qt::LeftButton);
    sendMouse(*g, QEvent::MouseButtonRelease, centre(g->cellRect(4, 5)), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!move.isEmpty());
    QCOMPARE(move.last().at(0).toInt(), 2);
    QCOMPARE(move.last().at(1).toInt(), 4);
    QCOMPARE(move.last().at(2).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::LeftButton));
    // The release reports the cell under the release point, (4, 5), not the pressed cell (2, 2).
    QCOMPARE(up.last().at(0).toInt(), 4);
    QCOMPARE(up.last().at(1).toInt(), 5);
    QCOMPARE(g->mouseRow(), 4);
    QCOMPARE(g->mouseCol(), 5);
}

void tst_flexgrid::toolTipsStored()
{
    build(4, 4, 1, 1);
    g->setCellToolTip(0, 2, QStringLiteral("01.05.2024 - Maifeiertag"));
    g->setCellToolTip(2, 2, QStringLiteral("Urlaub"));
    QCOMPARE(g->cellToolTip(2, 2), QStringLiteral("Urlaub"));
    QSignalSpy changed(g, &FlexGrid::toolTipTextChanged);

    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(2, 2)), Qt::NoButton, Qt::NoButton);
    QCOMPARE(g->toolTipText(), QStringLiteral("Urlaub"));
    // A second move in the same cell sets nothing.
    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(2, 2)) + QPoint(1, 0), Qt::NoButton, Qt::NoButton);
    QCOMPARE(changed.size(), 1);
    // Over the fixed header row.
    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(0, 2)), Qt::NoButton, Qt::NoButton);
    QCOMPARE(g->toolTipText(), QStringLiteral("01.05.2024 - Maifeiertag"));
    // A cell without tip empties it; with a button down it stays empty.
    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(3, 3)), Qt::NoButton, Qt::NoButton);
    QCOMPARE(g->toolTipText(), QString());
    // With a button held no tip is set, even over a cell with a stored tip.
    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(2, 2)), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(g->toolTipText(), QString());
    // Three changes: "Urlaub", the header tip, then empty; the move with the button held keeps it
    // empty and sends nothing.
    QCOMPARE(changed.size(), 3);
}

void tst_flexgrid::toolTipsProvider()
{
    build(4, 40, 1, 1);
    int calls = 0;
    // The provider gets row and column and returns the tip text; here it builds it from the cell's
    // text.
    g->setToolTipProvider([&](int row, int col) {
        ++calls;
        return QStringLiteral("Zelle %1/%2: %3").arg(row).arg(col).arg(g->textMatrix(row, col));
    });
    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(2, 3)), Qt::NoButton, Qt::NoButton);
    QCOMPARE(g->toolTipText(), QStringLiteral("Zelle 2/3: 2/3"));
    // The provider may be asked more than once for one move, so only at least one call is checked.
    QVERIFY(calls >= 1);
    // While a button is down the provider is not asked and no tip is set.
    const int before = calls;
    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(1, 2)), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(calls, before);
    QCOMPARE(g->toolTipText(), QString());
    // Stored tips are not used while a provider is set.
    g->setCellToolTip(1, 1, QStringLiteral("gespeichert"));
    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(1, 1)), Qt::NoButton, Qt::NoButton);
    QCOMPARE(g->toolTipText(), QStringLiteral("Zelle 1/1: 1/1"));
    // An empty function removes the provider, and stored tips count again.
    g->setToolTipProvider({});
    // Moving to another cell first makes the next move over (1, 1) a change of cell, so its stored
    // tip is looked up.
    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(1, 2)), Qt::NoButton, Qt::NoButton);
    sendMouse(*g, QEvent::MouseMove, centre(g->cellRect(1, 1)), Qt::NoButton, Qt::NoButton);
    QCOMPARE(g->toolTipText(), QStringLiteral("gespeichert"));
}

void tst_flexgrid::toolTipEventShowsTip()
{
    build(4, 4, 1, 0);
    g->setCellToolTip(2, 1, QStringLiteral("Krank"));
    const QPoint p = centre(g->cellRect(2, 1));
    // The help event goes to the widget under the point, as a real tool-tip request would.
    QWidget *vp = g->childAt(p);
    QVERIFY(vp);
    QHelpEvent ev(QEvent::ToolTip, vp->mapFrom(g, p), g->mapToGlobal(p));
    QApplication::sendEvent(vp, &ev);
    QCOMPARE(g->toolTipText(), QStringLiteral("Krank"));
    // QToolTip shows asynchronously, so the test waits for it instead of checking at once.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Krank"));
    // Over a cell without a tip the tip goes away.
    const QPoint q = centre(g->cellRect(3, 3));
    QHelpEvent ev2(QEvent::ToolTip, vp->mapFrom(g, q), g->mapToGlobal(q));
    QApplication::sendEvent(vp, &ev2);
    QCOMPARE(g->toolTipText(), QString());
    // Over a cell with no tip the shown tip is hidden, not left standing.
    QTRY_VERIFY(!QToolTip::isVisible());
}

void tst_flexgrid::keysStayInDataCells()
{
    build(6, 6, 2, 2);
    g->setFocus();
    // (2, 2) is the first data cell with two fixed rows and columns.
    g->setCurrentCell(2, 2);
    QTest::keyClick(g, Qt::Key_Up);
    // Up and Left from the first data cell would enter fixed cells, so the current cell stays put.
    QCOMPARE(g->currentRow(), 2);
    QTest::keyClick(g, Qt::Key_Left);
    QCOMPARE(g->currentColumn(), 2);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Right);
    QCOMPARE(g->currentRow(), 3);
    QCOMPARE(g->currentColumn(), 3);
}

void tst_flexgrid::currentCellKeptVisible()
{
    build(60, 40, 1, 2);
    g->setCurrentCell(50, 30);
    QApplication::processEvents();
    const QRect vp = g->viewport()->geometry();
    const QRect r = g->cellRect(50, 30);
    // Setting a far current cell scrolls it fully into the viewport.
    QVERIFY(vp.contains(r));
    // Back to the first data cell: not hidden under the frozen strips.
    g->setCurrentCell(1, 2);
    QApplication::processEvents();
    // Going back to (1, 2) must scroll so the cell sits right beside the fixed column and right
    // under the fixed header row.
    QCOMPARE(g->cellRect(1, 2).left(), g->cellRect(1, 1).right() + 1);
    QCOMPARE(g->cellRect(1, 2).top(), g->cellRect(0, 2).bottom() + 1);
}

void tst_flexgrid::rowColChangeAndScrollSignals()
{
    build(40, 30, 1, 1);
    QSignalSpy rc(g, &FlexGrid::rowColChange);
    QSignalSpy sc(g, &FlexGrid::gridScrolled);
    g->setCurrentCell(4, 5);
    // A single setCurrentCell sends exactly one change, with row and column.
    QCOMPARE(rc.size(), 1);
    QCOMPARE(rc.at(0).at(0).toInt(), 4);
    QCOMPARE(rc.at(0).at(1).toInt(), 5);
    // 30 px of vertical scrolling must send at least one scroll signal.
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + 30);
    QVERIFY(sc.size() >= 1);
    const int n = sc.size();
    g->scrollColumnToLeft(20);
    // Horizontal scrolling from scrollColumnToLeft must send further scroll signals.
    QVERIFY(sc.size() > n);
}

void tst_flexgrid::redrawOffRefill()
{
    build(3, 3, 1, 1);
    g->setRedraw(false);
    QVERIFY(!g->redraw());
    // With redraw off, widget updates are disabled too.
    QVERIFY(!g->updatesEnabled());
    g->clearCells();
    g->setRows(103);
    g->setCols(92);
    g->setFixedRows(3);
    g->setFixedCols(7);
    for (int c = 0; c < 92; ++c)
        g->setColWidth(c, c < 7 ? (c == 0 ? 0 : 600) : 400);
    for (int r = 0; r < 103; ++r)
        for (int c = 0; c < 92; ++c) {
            g->setTextMatrix(r, c, QStringLiteral("U\r\nUrlaub"));
            g->setCellBackColor(r, c, QColor(0xC0, 0xFF, 0xC0));
        }
    g->setRedraw(true);
    QVERIFY(g->updatesEnabled());
    QCOMPARE(g->rows(), 103);
    QCOMPARE(g->cols(), 92);
    QCOMPARE(g->colWidth(0), 0);
    // 400 twips read back as 27 × 15 = 405.
    QCOMPARE(g->colWidth(10), 405);
    // Widths set with redraw off must reach every child view when redraw is turned on again.
    for (QTableView *v : g->findChildren<QTableView *>()) {
        QVERIFY(v->isColumnHidden(0));
        QCOMPARE(v->columnWidth(10), 27);
    }
    // The fixed part is three rows high and six visible columns wide.
    QCOMPARE(g->cellRect(3, 7).topLeft(),
             g->viewport()->geometry().topLeft() + QPoint(6 * 40, 3 * g->rowHeight(0)));
}

void tst_flexgrid::clearCellsKeepsShape()
{
    build(5, 4, 1, 1);
    g->setColWidth(2, 1200);
    g->setCellBackColor(2, 2, Qt::red);
    g->setCellToolTip(2, 2, QStringLiteral("x"));
    g->clearCells();
    QCOMPARE(g->rows(), 5);
    QCOMPARE(g->cols(), 4);
    // clearCells empties texts, formats and tips but keeps rows, columns and widths.
    QCOMPARE(g->colWidth(2), 1200);
    QCOMPARE(g->textMatrix(2, 2), QString());
    QVERIFY(!g->cellBackColor(2, 2).isValid());
    QCOMPARE(g->cellToolTip(2, 2), QString());
}

// A month-view-like grid with fixed rows and columns, marks and bold headers,
// scrolled; saved for a look.
void tst_flexgrid::looksFinished()
{
    // Not built through build; rows, columns and texts are set directly with redraw off.
    g->resize(520, 180);
    g->setRedraw(false);
    g->setRows(6);
    g->setCols(40);
    g->setFixedRows(2);
    g->setFixedCols(2);
    // Column 0 is hidden, so the name column, 1800 / 15 = 120 px, is the only visible fixed
    // column.
    g->setColWidth(0, 0);
    g->setColWidth(1, 1800);
    for (int c = 2; c < 40; ++c) {
        g->setColWidth(c, 400);
        // Header numbers count from 1 with two digits: column 2 gets "01", column 39 gets "38".
        g->setTextMatrix(0, c, QStringLiteral("%1").arg(c - 1, 2, 10, QLatin1Char('0')));
        g->setTextMatrix(1, c, QStringLiteral("Mo"));
        g->setCellFontBold(0, c, true);
        g->setCellAlignment(0, c, Qt::AlignCenter);
        g->setCellAlignment(1, c, Qt::AlignCenter);
    }
    g->setTextMatrix(1, 1, QStringLiteral("Mitarbeiter"));
    const QStringList namen{QStringLiteral("Becker, Jörg"), QStringLiteral("Müller, Anna"),
                            QStringLiteral("Schulze, Ömer"), QStringLiteral("Weiß, Tanja")};
    for (int r = 2; r < 6; ++r) {
        g->setTextMatrix(r, 1, namen.at(r - 2));
        g->setTextMatrix(r, 0, QString::number(r));
    }
    g->setTextMatrix(2, 5, QStringLiteral("U\r\nUrlaub"));
    g->setCellBackColor(2, 5, QColor(0xC0, 0xFF, 0xC0));
    g->setCellAlignment(2, 5, Qt::AlignCenter);
    g->setCellPartialMark(3, 6, QColor(0xFF, 0x80, 0x80));
    // A cell in the outside colour looks like a gap in the grid.
    g->setCellBackColor(4, 7, g->backColorBkg());
    g->setCellForeColor(5, 8, Qt::red);
    g->setTextMatrix(5, 8, QStringLiteral("*"));
    g->setRedraw(true);
    // Scrolling column 4 to the left after redraw is back on checks the scroll against the new
    // widths.
    g->scrollColumnToLeft(4);
    QApplication::processEvents();
    QCOMPARE(g->leftCol(), 4);
    // Without ARTIFACT_DIR the image goes to the temporary directory.
    const QString dir = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
    QVERIFY(g->grab().save(dir + QStringLiteral("/flexgrid.png")));
}

QTEST_MAIN(tst_flexgrid)
#include "tst_flexgrid.moc"
