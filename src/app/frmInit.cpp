/*
 * Builds the fixed-size, frameless start-up window. Its size and the status label's place are
 * given in twips and converted to pixels. The label lies transparent over a picture that
 * paintEvent draws at the window's size, and the window is centred on the primary screen.
 */
#include "frmInit.h"

#include "Bilder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {
// Rounds to the nearest pixel, halves upward: tw(7185) is (14370 + 15) / 30 = 479 pixels, and
// tw(23) is 61 / 30 = 2.
constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }   // 15 twips per pixel
}

frmInit::frmInit(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmInit"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(tw(7185), tw(4275));

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setGeometry(tw(780), tw(3360), tw(5460), tw(195));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setAttribute(Qt::WA_TranslucentBackground, true);
    // The status line is one small line of text: the font fits its 195 twips.
    QFont f = lblMsg->font();
    f.setPixelSize(10);
    lblMsg->setFont(f);
    QPalette p = lblMsg->palette();
    p.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    lblMsg->setPalette(p);

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void frmInit::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(rect(), Bilder::Splash(size()));
}
