#pragma once
// Background picture for a window: paints a picture centred, fitted, tiled or
// stretched into an image exactly as large as the host's client area and hands it
// to the host as its background; repaints whenever the host changes size. A host
// is an ordinary widget or an MDI area (the area behind a frame's child windows).

#include <QBrush>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QRectF>
#include <QVector>

class QMdiArea;
class QWidget;

class ctlBackPic : public QObject {
    Q_OBJECT
public:
    enum BackPicStyle { StyleCenter = 0, StyleFit = 1, StyleTile = 2, StyleStretch = 3 };

    static constexpr int ErrUngueltigerEigenschaftswert = 380;
    static constexpr int ErrKeinForm = -2147221504 + 10000;        // host of the wrong kind
    static constexpr int ErrSchonVorhanden = -2147221504 + 10001;   // second control on one host

    // Places a control on a host. Fails (nullptr, *errorNumber and *errorText set)
    // when there is no host or the host already carries one.
    static ctlBackPic *Place(QWidget *host, int *errorNumber = nullptr, QString *errorText = nullptr);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool value);
    int Style() const { return m_style; }
    // Values outside 0..3 are refused with error 380 and change nothing.
    bool setStyle(int value);
    int LastError() const { return m_lastError; }
    QImage Picture() const { return m_picture; }
    void setPicture(const QImage &picture);

    void Refresh();
    // Repaints unless the host window is minimised.
    void RedrawPicture();

    static bool IsPictureEmpty(const QImage &picture) { return picture.isNull(); }

    // Where the copies of a picture of size pic land on a surface of size surface
    // (pixels) for a style; empty for an unknown style or a degenerate tile.
    static QVector<QRectF> Layout(int style, const QSizeF &pic, const QSize &surface);
    // Half of a difference: rounded to the nearest whole number (halves to even),
    // then divided by 2 dropping the remainder toward 0.
    static int Half(double d);

    QWidget *Host() const { return m_host; }
    QColor HostBackColor() const { return m_backColor; }
    // The image last handed to the host (null when none) and the number of repaints.
    QImage LastImage() const { return m_lastImage; }
    int PaintCount() const { return m_paintCount; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ctlBackPic(QWidget *host);
    void PaintBackPic();
    void applyToHost(const QImage &image);
    void removeFromHost();
    QSize surfaceSize() const;

    QPointer<QWidget> m_host;
    QPointer<QMdiArea> m_mdi;
    QColor m_backColor;
    QBrush m_originalBrush;
    bool m_enabled = true;
    int m_style = StyleCenter;
    QImage m_picture;
    QImage m_lastImage;
    int m_lastError = 0;
    int m_paintCount = 0;
};
