#pragma once
// Automatic column widths of a grid (the daily journal and the list of open
// bookings): every column fits the widest text of the first 30 rows, header
// included, plus a margin of 120 twips (8 pixels); columns of width 0 stay hidden.

class QTableWidget;
class QWidget;

namespace modAllgemein {

// Twips per screen pixel.
constexpr int TwipsPerPixel = 15;

// Measures with the host window's font (the grid's font when Host is null).
// The horizontal header counts as the grid's fixed row 0 when it is shown; rows
// that span columns (merged rows) are skipped.
void AutoSizeGridSpalten(QTableWidget *Grid, QWidget *Host);

} // namespace modAllgemein
