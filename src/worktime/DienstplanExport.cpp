/*
 * Builds the roster sheet: non-empty grid texts from the third row down, lines around the table, a
 * bold header, fitted widths, then the title and landscape orientation.
 */
#include "DienstplanExport.h"

namespace DienstplanExport {

Workbook Mappe(const QString &WochenText, const QList<QStringList> &Zeilen)
{
    Workbook wb;
    for (int r = 0; r < Zeilen.size(); ++r) {
        const QStringList &z = Zeilen.at(r);
        for (int c = 0; c < 8; ++c) {
            const QString t = z.value(c);
            if (!t.isEmpty())
                wb.SetText(r + 2, c, t);
        }
    }
    // The last table row: three grid rows give 2 + 2 = 4; with no grid rows the frame still covers
    // row 2 alone.
    const int letzte = 2 + std::max<int>(0, Zeilen.size() - 1);
    wb.SetBorders(2, 0, letzte, 7);
    wb.SetRowBold(2);
    wb.AutoFitColumns();
    // The title comes after the widths, so column A fits the names.
    wb.SetText(0, 0, QStringLiteral("Dienstplan für ") + WochenText, Workbook::Format{true, 14});
    wb.SetLandscape(true);
    return wb;
}

} // namespace DienstplanExport
