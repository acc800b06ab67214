#pragma once
// Writes a barcode sheet into a workbook: the layout of the sheet (column widths,
// the merged title, row heights, fonts, centring), each code as text in the barcode
// font, and over each barcode cell a drawn Code 39 picture of the same code, so
// that the sheet prints scannable bars also where the font is missing. The sheet
// prints one page wide; the code texts take the cells' background colour.

#include "BarcodeService.h"

class Workbook;

namespace Barcodes {

// Sizes of the sheet (character units and points, as the layout gives them).
constexpr double BreiteBarcodeSpalte = 23;
constexpr double BreiteLuecke = 5;
constexpr double GroesseTitel = 24;
constexpr double HoeheZeile2 = 30;
constexpr double HoeheBarcodeZeile = 46.5;
constexpr double HoeheAbstand = 60;

void SchreibeBlatt(const Blatt &B, Workbook &Wb);

} // namespace Barcodes
