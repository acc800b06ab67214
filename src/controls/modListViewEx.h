#pragma once
// Column sizing of list views in report view (QTreeWidget / QTreeView).
// Width codes follow the list view's set-column-width message: a value of 0 or
// more is a width in pixels, -1 fits a column to its widest item, -2 fits it to
// the wider of its items and its header text and lets the last column fill the
// rest of the list's width.

class QWidget;

namespace modListViewEx {

constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// Sizes one column (1-based). Does nothing for a control that is not a list view
// in report view (anything but a tree view), for a column number outside
// 1..column count, and for a width code below -2.
void SetSpaltenbreite(QWidget *ListView, int Spalte, int Breite);

// Sizes every column, first to last, with the same width code.
void AutoSizeSpalten(QWidget *ListView, int Breite);

} // namespace modListViewEx
