/*
 * Draws all of the program's pictures in code with QPainter: gradient images for the splash,
 * toolbar strip, support badge and main background, white-on-blue toolbar button faces, and three
 * 16 x 16 tree icons. Splash, toolbar and background share one helper that writes the bold logo
 * text into a band at 55% of its height. Button text size comes from ButtonSchriftPixel, which
 * finds the one size that fits every face of a row; ButtonBild takes that size, or measures its
 * own face alone when given 0. Each function paints a fresh image with its own painter, so the
 * only shared state is the two colour constants.
 */
#include "Bilder.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace Bilder {

namespace {
const QColor kDunkelblau(0x0B, 0x2E, 0x5C);
const QColor kHellblau(0x4F, 0x8F, 0xD8);

void zeichneLogo(QPainter &p, const QRectF &r, const QColor &farbe)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    // The text height is 55% of the band, never below 8 px: a 64 px band gives int(35.2) = 35 px.
    f.setPixelSize(qMax(8, int(r.height() * 0.55)));
    p.setFont(f);
    p.setPen(farbe);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("Norwik Quandro"));
}
} // namespace

QImage Splash(const QSize &size)
{
    // RGB32 has no alpha channel, and the gradient fill below covers the whole image, so no
    // clearing is needed first.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, kDunkelblau);
    g.setColorAt(1, kHellblau);
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    // Six rings share a centre at 85% of the width and 20% of the height, with radii from 30 to
    // 170 px in steps of 28.
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(size.width() * 0.85, size.height() * 0.2), 30.0 + i * 28, 30.0 + i * 28);
    // The logo takes the band from 22% to 44% of the height, and the subtitle sits just below it,
    // from 45% to 55%.
    zeichneLogo(p, QRectF(0, size.height() * 0.22, size.width(), size.height() * 0.22), Qt::white);
    QFont f(QStringLiteral("Sans Serif"));
    // The subtitle is a eighteenth of the height, at least 8 px: a 360 px splash gives 20 px.
    f.setPixelSize(qMax(8, size.height() / 18));
    p.setFont(f);
    p.setPen(QColor(0xDD, 0xE8, 0xF5));
    p.drawText(QRectF(0, size.height() * 0.45, size.width(), size.height() * 0.1), Qt::AlignCenter,
               QStringLiteral("Zeiterfassung für die Werkstatt"));
    return img;
}

QImage ToolbarHintergrund(const QSize &size)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
    g.setColorAt(1, QColor(0xC9, 0xD6, 0xE6));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The logo box has a fixed size whatever the strip size, so its text is always 35 px high.
    zeichneLogo(p, QRectF(12, 8, 420, 64), kDunkelblau);
    return img;
}

int ButtonSchriftPixel(const QList<QPair<QString, QSize>> &knoepfe)
{
    // The largest pixel size at which every text fits its face (at least 7).
    int px = 1000;
    // px starts at 1000 and only ever shrinks, so an empty list keeps 1000 and falls through to
    // the minimum of 7.
    for (const auto &k : knoepfe) {
        QFont f(QApplication::font().family());
        // The first try is the face height less 8: a 40 px high face starts at 32 px.
        int p = qMax(7, k.second.height() - 8);
        f.setPixelSize(p);
        // The size drops one pixel at a time until the text is narrower than the face less 6 px.
        // It stops at 7 px even if the text still does not fit.
        while (p > 7 && QFontMetrics(f).horizontalAdvance(k.first) > k.second.width() - 6)
            f.setPixelSize(--p);
        px = qMin(px, p);
    }
    return px == 1000 ? 7 : px;
}

QPixmap ButtonBild(const QString &text, const QSize &size, int pixelGroesse)
{
    QPixmap pm(size);
    pm.fill(ButtonFarbe);
    QPainter p(&pm);
    QFont f(QApplication::font().family());
    // With 0 or less, only this face is measured, so faces drawn one by one can end up with
    // different sizes. Passing ButtonSchriftPixel of the whole row keeps them equal.
    const int px = pixelGroesse > 0 ? pixelGroesse : ButtonSchriftPixel({{text, size}});
    f.setPixelSize(px);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return pm;
}

QImage Support(const QSize &size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // The premultiplied alpha format is cleared to transparent so the corners outside the rounded
    // rectangle stay see-through.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    // The rectangle is inset 1 px on every side so the antialiased edge is not clipped, and its
    // corners have a 10 px radius.
    path.addRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 10, 10);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, kHellblau);
    g.setColorAt(1, kDunkelblau);
    p.fillPath(path, g);
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPixelSize(qMax(8, size.height() / 3));
    p.setFont(f);
    p.setPen(Qt::white);
    // The title takes the top 60% and the subtitle the band from 50% to 90%, so the two bands
    // overlap.
    p.drawText(QRectF(0, 0, size.width(), size.height() * 0.6), Qt::AlignCenter, QStringLiteral("Support"));
    f.setBold(false);
    f.setPixelSize(qMax(7, size.height() / 5));
    p.setFont(f);
    p.drawText(QRectF(0, size.height() * 0.5, size.width(), size.height() * 0.4), Qt::AlignCenter,
               QStringLiteral("Hilfe im Internet"));
    return img;
}

QImage Hintergrund()
{
    // The background is always 1600 x 1000, whatever the size of the window.
    const QSize size(1600, 1000);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The glow is centred at 50% of the width and 45% of the height, with a radius of 1200 px.
    QRadialGradient g(QPointF(size.width() * 0.5, size.height() * 0.45), size.width() * 0.75);
    g.setColorAt(0, QColor(0xE8, 0xEF, 0xF8));
    g.setColorAt(1, QColor(0x8F, 0xA9, 0xC8));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 90), 3));
    for (int i = 0; i < 12; ++i)
        p.drawEllipse(QPointF(size.width() * 0.5, size.height() * 0.45), 80.0 + i * 60, 80.0 + i * 60);
    QColor logo = kDunkelblau;
    // An alpha of 120 lets the rings and the gradient show through the logo.
    logo.setAlpha(120);
    zeichneLogo(p, QRectF(0, size.height() * 0.38, size.width(), size.height() * 0.14), logo);
    return img;
}

QIcon ListenBild(const QString &key)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kDunkelblau, 1));
    if (key == QLatin1String("imgHaus")) {
        QPainterPath roof;
        roof.moveTo(1, 8);
        roof.lineTo(8, 1);
        roof.lineTo(15, 8);
        roof.closeSubpath();
        p.fillPath(roof, QColor(0xC0, 0x39, 0x2B));
        p.fillRect(QRect(3, 8, 10, 7), QColor(0xF0, 0xE0, 0xC0));
        p.drawRect(QRect(3, 8, 10, 7));
        p.fillRect(QRect(7, 11, 3, 4), kDunkelblau);
    } else if (key == QLatin1String("imgGruppe")) {
        p.setBrush(kHellblau);
        p.drawEllipse(QRectF(1, 2, 6, 6));
        p.drawEllipse(QRectF(9, 2, 6, 6));
        p.drawRoundedRect(QRectF(0, 9, 7, 6), 2, 2);
        p.drawRoundedRect(QRectF(9, 9, 7, 6), 2, 2);
    } else if (key == QLatin1String("imgPerson")) {
        p.setBrush(QColor(0x2E, 0x8B, 0x57));
        p.drawEllipse(QRectF(5, 1, 6, 6));
        p.drawRoundedRect(QRectF(3, 8, 10, 7), 3, 3);
    } else {
        // An unknown key returns a null icon, and the painted pixmap is thrown away.
        return QIcon();
    }
    return QIcon(pm);
}

} // namespace Bilder
