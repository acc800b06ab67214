#pragma once
// Code 39 barcodes: the character table and the bar pattern, and the picture of a
// code drawn black on white, so that a sheet prints scannable bars even where no
// barcode font is installed.
//
// Each character is nine elements, bar and gap alternating from a bar, three of
// them wide. Wide elements are three narrow widths; characters are separated by
// one narrow gap; a quiet zone of ten narrow widths lies on either side.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Code39 {

// The 43 characters of the code (without the start/stop character "*").
inline const QString Zeichen = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

// The nine elements of a character ("n" narrow, "w" wide), bar first; empty for a
// character the code does not have. "*" is the start and stop character.
QString Muster(QChar c);
// True when every character of Text is one of the 43 (no "*").
bool Darstellbar(const QString &Text);

// Narrow widths (modules) of a whole code (Text with its "*" around it), quiet zones included.
int Module(const QString &Code);
// One row of the code as modules: true for black. Empty when a character is not in the table.
QVector<bool> Zeile(const QString &Code);

// The code (with its "*") drawn at Dpi with the given size in millimetres, bars
// over the full height; the narrow width is the largest whole number of pixels
// that fits. Marked with its resolution. Null when a character is not in the table.
QImage Bild(const QString &Code, double BreiteMm, double HoeheMm, int Dpi = 600);
// The picture as PNG bytes.
QByteArray Png(const QImage &Bild);

} // namespace Code39
