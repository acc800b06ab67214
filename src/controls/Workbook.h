#pragma once
// A small workbook writer over libxlsxwriter: the stand-in for filling a new Excel
// sheet by automation. Cells are written as text with a format (font, size, bold,
// font and background colour, thin borders, wrapping); column widths can be fitted
// to the longest text written so far (later cells, e.g. a title, do not widen them)
// or fixed; row heights can be fixed, e.g. to the height a large font needs; the
// sheet may be landscape and may be printed fitted to the width of one page (a
// sheet with such a page set-up names the paper of the locale: A4, or Letter in
// the US). The file goes to a unique name in a private (0700) temporary folder and
// is opened with the desktop's default application through an opener that tests
// replace.
//
//     Workbook wb;
//     wb.SetText(2, 0, "Mitarbeiter", Workbook::Format{true});
//     wb.SetBorders(2, 0, 10, 7);
//     wb.AutoFitColumns();
//     wb.SetText(0, 0, "Titel", Workbook::Format{true, 14});
//     wb.SetLandscape(true);
//     wb.SaveAndOpen("Dienstplan", this);     // a message on failure
//
// Rows and columns count from 0 (A1 is 0, 0).

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>

class Workbook {
public:
    enum class Ausrichtung { Standard, Zentriert };   // horizontal alignment of a cell
    struct Format {
        Format(bool bold = false, double size = 0, QString fontName = {}, bool border = false,
               Ausrichtung ausrichtung = Ausrichtung::Standard)
            : bold(bold), size(size), fontName(std::move(fontName)), border(border), ausrichtung(ausrichtung)
        {
        }
        bool bold;
        double size;            // points; 0 = the sheet's default (11)
        QString fontName;       // empty = the sheet's default
        bool border;            // thin line on all four sides (SetBorders sets it)
        Ausrichtung ausrichtung;
        QColor fontColor;       // invalid = the sheet's default (automatic)
        QColor background;      // solid fill; invalid = none
        bool textWrap = false;  // breaks into lines inside its cell, never runs on beyond it
    };

    Workbook() = default;

    // Writes a text cell (replacing one there); the format's border flag is kept
    // when the cell already lies in a bordered range.
    void SetText(int row, int col, const QString &text);
    void SetText(int row, int col, const QString &text, const Format &format);
    QString Text(int row, int col) const;
    // Changes the format of one cell, or of every written cell of a row.
    void SetFormat(int row, int col, const Format &format);
    void SetRowBold(int row, bool bold = true);
    // Thin lines around the range and between all its cells; empty cells in it
    // are written blank with the lines.
    void SetBorders(int firstRow, int firstCol, int lastRow, int lastCol);
    // Column widths (in characters of the default font) from the longest text of
    // each column written so far.
    void AutoFitColumns();
    void SetColumnWidth(int col, double width);
    double ColumnWidth(int col) const { return m_widths.value(col, -1); }
    // Row height in points (fixed; other rows keep the sheet's default).
    void SetRowHeight(int row, double points) { m_heights[row] = points; }
    double RowHeight(int row) const { return m_heights.value(row, -1); }
    // The height in points of a row that shows one line in a font of that size
    // (a quarter more than the size, rounded up to whole pixels of 0.75 points):
    // for rows the spreadsheet program does not fit itself, such as merged cells.
    static double Zeilenhoehe(double schriftgroesse);
    // Merges the range into one cell that shows the text and format of its top left cell.
    void Merge(int firstRow, int firstCol, int lastRow, int lastCol);
    // A picture (PNG bytes) placed over a cell: offsets in pixels from the cell's
    // top left corner, scaled by the factors.
    void InsertImage(int row, int col, const QByteArray &png, double xOffset = 0, double yOffset = 0,
                     double xScale = 1, double yScale = 1);
    int ImageCount() const { return m_images.size(); }
    void SetLandscape(bool landscape) { m_landscape = landscape; }
    bool Landscape() const { return m_landscape; }
    // Printed shrunk to the width of one page, as many pages tall as it takes (a
    // sheet that fits already is not scaled).
    void SetFitToPageWidth(bool fit) { m_fitToPageWidth = fit; }
    bool FitToPageWidth() const { return m_fitToPageWidth; }

    // Writes the workbook; false with a reason in *error.
    bool Save(const QString &path, QString *error = nullptr) const;

    // A new, unique file name "<baseName>-XXXXXX.xlsx" in the user's private
    // temporary folder (created with mode 0700; refused when it is not ours).
    // Empty on failure.
    static QString NeueDatei(const QString &baseName, QString *error = nullptr);

    // Saves to NeueDatei(baseName) and hands the path to the opener. A file that
    // cannot be written shows the common error message; a file written but not
    // opened says so with its path ("gespeichert, konnte aber nicht geöffnet
    // werden"), the message box's parent being parent. nurFuerBenutzer: the file is
    // readable by this user only (a sheet that holds secrets). Returns the path of
    // the written file, or "" when nothing was written.
    QString SaveAndOpen(const QString &baseName, QWidget *parent = nullptr, bool nurFuerBenutzer = false) const;

    using Opener = std::function<bool(const QString &path)>;
    // Replaces the opener (tests); an empty one restores QDesktopServices. Returns
    // the previous one.
    static Opener SetOpener(Opener opener);
    // Hands a saved file to the opener; false when it could not be opened.
    static bool Open(const QString &path);

private:
    struct Cell {
        QString text;
        Format format;
        bool written = true;   // false: blank cell that only carries a format
    };
    QMap<QPair<int, int>, Cell> m_cells;
    QMap<int, double> m_widths;
    QMap<int, double> m_heights;
    struct Range {
        int firstRow, firstCol, lastRow, lastCol;
    };
    QList<Range> m_merges;
    struct Image {
        int row, col;
        QByteArray png;
        double xOffset, yOffset, xScale, yScale;
    };
    QList<Image> m_images;
    bool m_landscape = false;
    bool m_fitToPageWidth = false;
};
