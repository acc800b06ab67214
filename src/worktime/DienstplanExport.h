#pragma once
// The roster as a printable workbook sheet: title in A1 (bold, 14 pt, not counted
// for column A's width), the grid's header in row 3 (bold), one row per grid row
// below it (name and the seven day models), thin lines around and inside the
// table, landscape.

#include "Workbook.h"

#include <QList>
#include <QStringList>

namespace DienstplanExport {

// Zeilen: the grid's rows from its header row on, each with the name column and
// the seven day columns (8 texts). WochenText: the week item's text of the last show.
Workbook Mappe(const QString &WochenText, const QList<QStringList> &Zeilen);

} // namespace DienstplanExport
