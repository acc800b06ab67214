#include "BarcodeBlatt.h"

#include "Code39.h"
#include "Workbook.h"

#include <cmath>

namespace Barcodes {

namespace {

// Excel's pixels (at 96 dpi) of a column width in characters and of a row height in points.
double SpaltePx(double zeichen) { return std::trunc(zeichen * 7.0 + 5.0); }
double ZeilePx(double punkte) { return punkte * 96.0 / 72.0; }

} // namespace

void SchreibeBlatt(const Blatt &B, Workbook &Wb)
{
    // Workbook rows and columns count from 0; the sheet's places from 1.
    Wb.SetColumnWidth(0, 0);
    for (int c : {1, 3, 5})
        Wb.SetColumnWidth(c, BreiteBarcodeSpalte);
    for (int c : {2, 4})
        Wb.SetColumnWidth(c, BreiteLuecke);

    // Three columns of codes print on one page also where the sheet's default font
    // (in which the widths are counted) is replaced by a wider one.
    Wb.SetFitToPageWidth(true);

    Workbook::Format titel;
    titel.fontName = QStringLiteral("Arial");
    titel.size = GroesseTitel;
    titel.ausrichtung = Workbook::Ausrichtung::Zentriert;
    Wb.SetText(0, 1, B.titel, titel);
    Wb.Merge(0, 1, 0, 5);
    // A merged row is not fitted to its font: it gets the title's height here.
    Wb.SetRowHeight(0, Workbook::Zeilenhoehe(GroesseTitel));
    Wb.SetRowHeight(1, HoeheZeile2);

    // The code stays in the cell as text in the barcode font, in the colour of the
    // cell's background: the picture over it shows the bars, and where the font is
    // missing no substitute letters show beside the picture. Wrapped inside its
    // cell, a substitute's wider letters do not run on past the last column either,
    // which would widen the printed area and shrink the page further.
    Workbook::Format code;
    code.fontName = BarcodeSchrift;
    code.size = 36;
    code.ausrichtung = Workbook::Ausrichtung::Zentriert;
    code.background = QColor(Qt::white);
    code.fontColor = code.background;
    code.textWrap = true;
    Workbook::Format text;
    text.fontName = QStringLiteral("Arial");
    text.size = 10;
    text.ausrichtung = Workbook::Ausrichtung::Zentriert;

    // The drawn code: the cell's width less a small margin, most of the row's height, centred.
    const double zelleB = SpaltePx(BreiteBarcodeSpalte);
    const double zelleH = ZeilePx(HoeheBarcodeZeile);
    const double bildB = zelleB - 6.0;
    const double bildH = std::round(zelleH * 0.85);
    const double mmProPx = 25.4 / 96.0;

    for (const Eintrag &e : B.eintraege) {
        const int r = e.zeile() - 1;
        const int c = e.spalte() - 1;
        Wb.SetText(r, c, e.code, code);
        Wb.SetRowHeight(r, HoeheBarcodeZeile);
        Wb.SetText(r + 1, c, e.beschriftung, text);
        Wb.SetRowHeight(r + 2, HoeheAbstand);

        const QImage bild = Code39::Bild(e.code, bildB * mmProPx, bildH * mmProPx);
        if (bild.isNull())
            continue;
        // The picture's own size at 96 dpi, scaled onto the planned size.
        const double eigenB = bild.width() * 96.0 / 600.0;
        const double eigenH = bild.height() * 96.0 / 600.0;
        const double xScale = bildB / eigenB;
        const double yScale = bildH / eigenH;
        Wb.InsertImage(r, c, Code39::Png(bild), (zelleB - bildB) / 2.0, (zelleH - bildH) / 2.0, xScale, yScale);
    }
}

} // namespace Barcodes
