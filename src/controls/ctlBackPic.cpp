/*
 * Renders a picture into an image the size of a host widget or MDI viewport and installs it as the
 * host's background brush, restoring the saved original brush when disabled. Place is the only way
 * to create one, and it refuses a null host or a host already marked by the dynamic property that
 * the constructor sets. Every setter and the resize filter funnel into PaintBackPic, which asks
 * Layout for the target rectangles, draws them over the saved back colour and hands the result to
 * applyToHost or, when disabled, to removeFromHost.
 */
#include "ctlBackPic.h"

#include <QEvent>
#include <QMdiArea>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {
// Set to true on a host once a control is placed on it; Place reads it to allow only one control
// per host.
const char *const kPropertyName = "_qd_ctlBackPic";
}

ctlBackPic *ctlBackPic::Place(QWidget *host, int *errorNumber, QString *errorText)
{
    // Reports a failure through whichever out-parameters are non-null and yields nullptr, so
    // callers may pass neither, one or both.
    auto fail = [&](int nr, const QString &text) -> ctlBackPic * {
        if (errorNumber)
            *errorNumber = nr;
        if (errorText)
            *errorText = text;
        return nullptr;
    };
    if (!host)
        return fail(ErrKeinForm, QStringLiteral("BackPic kann nur auf Forms und MDI-Forms verwendet werden."));
    if (host->property(kPropertyName).toBool())
        return fail(ErrSchonVorhanden,
                    QStringLiteral("Es kann nur 1 BackPic-Steuerelement auf einem Form platziert werden!"));
    // On success only the number is reset to 0; the text keeps whatever the caller passed in.
    if (errorNumber)
        *errorNumber = 0;
    return new ctlBackPic(host);
}

// The host becomes the QObject parent, so the control is deleted along with its host.
ctlBackPic::ctlBackPic(QWidget *host) : QObject(host), m_host(host)
{
    setObjectName(QStringLiteral("ctlBackPic1"));
    host->setProperty(kPropertyName, true);
    m_mdi = qobject_cast<QMdiArea *>(host);
    if (m_mdi) {
        // The brush in place before any picture is kept for removeFromHost, and its colour becomes
        // the fill wherever the picture does not cover the surface, as with centre and fit.
        m_originalBrush = m_mdi->background();
        m_backColor = m_originalBrush.color();
        // For an MDI area the viewport is watched, because that widget changes size and paints the
        // background brush.
        m_mdi->viewport()->installEventFilter(this);
    } else {
        m_originalBrush = host->palette().brush(QPalette::Window);
        m_backColor = m_originalBrush.color();
        host->installEventFilter(this);
    }
}

void ctlBackPic::setEnabled(bool value)
{
    if (value == m_enabled)
        return;
    m_enabled = value;
    PaintBackPic();
}

bool ctlBackPic::setStyle(int value)
{
    // Setting the current style again succeeds without a repaint.
    if (value == m_style) {
        m_lastError = 0;
        return true;
    }
    if (value < StyleCenter || value > StyleStretch) {
        m_lastError = ErrUngueltigerEigenschaftswert;
        return false;
    }
    m_lastError = 0;
    m_style = value;
    PaintBackPic();
    return true;
}

void ctlBackPic::setPicture(const QImage &picture)
{
    m_picture = picture;
    PaintBackPic();
}

void ctlBackPic::Refresh() { PaintBackPic(); }

void ctlBackPic::RedrawPicture()
{
    if (m_host && m_host->window()->isMinimized())
        return;
    PaintBackPic();
}

bool ctlBackPic::eventFilter(QObject *watched, QEvent *event)
{
    // Resize events are only observed, never consumed; Qt updates the widget's size before
    // delivering the event, so surfaceSize already returns the new size.
    if (event->type() == QEvent::Resize) {
        if (m_host && !m_host->window()->isMinimized())
            PaintBackPic();
    }
    return QObject::eventFilter(watched, event);
}

// Worked values: 5 gives 2, -5 gives -2, 2.5 rounds to 2 and gives 1, and 3.5 rounds to 4 and
// gives 2.
int ctlBackPic::Half(double d)
{
    const long long r = static_cast<long long>(std::nearbyint(d));   // default rounding: halves to even
    return static_cast<int>(r / 2);                                     // C++ division truncates toward 0
}

QVector<QRectF> ctlBackPic::Layout(int style, const QSizeF &pic, const QSize &surface)
{
    QVector<QRectF> out;
    const double picW = pic.width(), picH = pic.height();
    const int W = surface.width(), H = surface.height();
    switch (style) {
    case StyleCenter:
        // Offsets may be negative: a 300-pixel-wide picture on a 100-pixel surface starts at
        // Half(-200) = -100, so 100 pixels are cropped on each side.
        out << QRectF(Half(W - picW), Half(H - picH), picW, picH);
        break;
    case StyleFit:
        if (W > 0 && H > 0 && picW > 0 && picH > 0) {
            // Compares aspect ratios. For a 400 x 200 surface and a 100 x 100 picture, 2 >= 1, so
            // the picture takes the full height, w = 200, and is centred at x = Half(200) = 100;
            // otherwise it takes the full width and is centred vertically.
            if (double(W) / H >= picW / picH) {
                const double w = picW * H / picH;
                out << QRectF(Half(W - w), 0, w, H);
            } else {
                const double h = picH * W / picW;
                out << QRectF(0, Half(H - h), W, h);
            }
        }
        break;
    case StyleTile:
        // A picture without width or height cannot tile; it draws nothing.
        if (picW > 0 && picH > 0) {
            // Copies start at the origin and run past the right and bottom edges. With W = 250 and
            // picW = 100, columns start at 0, 100 and 200, and the last one is clipped by the
            // surface.
            for (double y = 0; y < H; y += picH)
                for (double x = 0; x < W; x += picW)
                    out << QRectF(x, y, picW, picH);
        }
        break;
    case StyleStretch:
        out << QRectF(0, 0, W, H);
        break;
    default:
        break;
    }
    return out;
}

QSize ctlBackPic::surfaceSize() const
{
    if (m_mdi)
        return m_mdi->viewport()->size();
    return m_host ? m_host->size() : QSize();
}

void ctlBackPic::PaintBackPic()
{
    if (m_enabled) {
        if (!m_host)
            return;
        if (IsPictureEmpty(m_picture))
            return;   // the host keeps whatever background it has
        const QSize size = surfaceSize();
        if (size.width() <= 0 || size.height() <= 0)
            return;
        // The picture's own size in device-independent pixels (its stored
        // resolution taken into account, as a size in 0.01 mm would be).
        const QSizeF pic = m_picture.deviceIndependentSize();
        // The image exactly matches the host's client area, so the texture brush made from it in
        // applyToHost covers the area once.
        QImage surface(size, QImage::Format_RGB32);
        surface.fill(m_backColor);
        {
            QPainter p(&surface);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            const QVector<QRectF> rects = Layout(m_style, pic, size);
            for (const QRectF &r : rects)
                p.drawImage(r, m_picture);
        }
        // The count grows only when a background is actually applied or removed, not on the early
        // returns above.
        ++m_paintCount;
        applyToHost(surface);
    } else {
        ++m_paintCount;
        removeFromHost();
    }
}

void ctlBackPic::applyToHost(const QImage &image)
{
    m_lastImage = image;
    if (m_mdi) {
        m_mdi->setBackground(QBrush(image));
        m_mdi->viewport()->update();
    } else if (m_host) {
        QPalette p = m_host->palette();
        p.setBrush(QPalette::Window, QBrush(image));
        m_host->setPalette(p);
        // Without auto-fill, a plain widget does not paint its Window brush, so the picture would
        // not appear.
        m_host->setAutoFillBackground(true);
        m_host->update();
    }
}

void ctlBackPic::removeFromHost()
{
    m_lastImage = QImage();
    if (m_mdi) {
        m_mdi->setBackground(m_originalBrush);
        m_mdi->viewport()->update();
    } else if (m_host) {
        QPalette p = m_host->palette();
        p.setBrush(QPalette::Window, m_originalBrush);
        m_host->setPalette(p);
        m_host->update();
    }
}
