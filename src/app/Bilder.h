#pragma once
#include <QList>
#include <QPair>
// The program's pictures (splash, toolbar strip, button faces, support image,
// main-window background, tree icons), drawn in code so the program needs no
// picture files.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace Bilder {

// Back colour of the toolbar buttons (&H00BD5F13&).
inline const QColor ButtonFarbe = QColor(0x13, 0x5F, 0xBD);

QImage Splash(const QSize &size);
QImage ToolbarHintergrund(const QSize &size);
// A toolbar button's face: the text centred in white, at the given pixel size
// (0: the largest that fits this face).
QPixmap ButtonBild(const QString &text, const QSize &size, int pixelGroesse = 0);
// The one text size of a row of buttons: the largest at which every text fits.
int ButtonSchriftPixel(const QList<QPair<QString, QSize>> &knoepfe);
QImage Support(const QSize &size);
QImage Hintergrund();
// 16 x 16 icons: "imgHaus", "imgGruppe", "imgPerson".
QIcon ListenBild(const QString &key);

} // namespace Bilder
