/*
 * Builds a fixed-width on-screen keypad: a gradient picture as the background and twelve painted
 * keys placed at design positions given in twips and converted to pixels. Each key's click calls
 * SendeTaste with the key's index. SendeTaste turns the index into a Qt key and its text through
 * KeyOf and TextOf, then posts a press and a release to whichever widget has the focus. No part of
 * the keypad takes the focus, so the strokes reach the field the user was typing in. resizeEvent
 * stretches the background and keeps it below the keys.
 */
#include "Tablet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// Adds half a pixel before the integer division, so the result is rounded to the nearest pixel:
// 6400 twips is 426.67 pixels, and tw(6400) is 12815 / 30 = 427.
constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }   // 15 twips per pixel

// One key's rectangle in twips; the constructor converts each value with tw.
struct KeyPlace {
    int left, top, width, height;
};
// Positions of Image1(0..11) in twips as designed.
constexpr KeyPlace kPlaces[12] = {
    {240, 4020, 885, 960},    // 0
    {240, 240, 885, 975},     // 1
    {1440, 240, 870, 975},    // 2
    {2640, 240, 885, 975},    // 3
    {240, 1500, 885, 960},    // 4
    {1440, 1500, 885, 960},   // 5
    {2640, 1500, 885, 960},   // 6
    {240, 2760, 885, 975},    // 7
    {1440, 2760, 885, 975},   // 8
    {2640, 2760, 885, 975},   // 9
    {1440, 4020, 2070, 930},  // 10: Enter
    {240, 5280, 3270, 930},   // 11: Backspace
};

// The label shows the image with setScaledContents, so this size only sets the picture's
// resolution, not its size on screen.
QImage keypadBackground()
{
    QImage img(tw(3795), tw(6400), QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(0xFF, 0xF9, 0xE9));
    g.setColorAt(1, QColor(0xE0, 0xE6, 0xEE));
    p.fillRect(img.rect(), g);
    return img;
}
} // namespace

TabletTaste::TabletTaste(int index, QWidget *parent) : QAbstractButton(parent), m_index(index)
{
    setObjectName(QStringLiteral("Image1_%1").arg(index));
    // A tap on a key must not move the focus away from the field that receives the stroke.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setText(index == 10 ? QStringLiteral("Enter") : index == 11 ? QStringLiteral("⌫") : QString::number(index));
    // Backspace shows only a symbol, so it gets a spoken name of its own.
    setAccessibleName(index == 10 ? QStringLiteral("Enter") : index == 11 ? QStringLiteral("Rücktaste") : text());
}

void TabletTaste::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The 2-pixel inset leaves room for the 1.5-pixel outline. Pressed keys get the darker
    // gradient.
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    const bool down = isDown();
    g.setColorAt(0, down ? QColor(0x9F, 0xB4, 0xCC) : QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, down ? QColor(0x7A, 0x92, 0xAE) : QColor(0xC9, 0xD6, 0xE6));
    QPainterPath path;
    path.addRoundedRect(r, 8, 8);
    p.fillPath(path, g);
    p.setPen(QPen(QColor(0x13, 0x5F, 0xBD), 1.5));
    p.drawPath(path);
    QFont f = font();
    f.setBold(true);
    // The label takes 45 % of the inner height and at least 10 pixels. A 960-twip key is 64 px
    // high, 60 px inside, so its label is 27 px.
    f.setPixelSize(qMax(10, int(r.height() * 0.45)));
    p.setFont(f);
    p.setPen(QColor(0x20, 0x30, 0x50));
    p.drawText(r, Qt::AlignCenter, text());
}

Tablet::Tablet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pctMinitastatur"));
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(DesignWidth());
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The window colour matches the top of the background gradient.
    pal.setColor(QPalette::Window, QColor(0xFF, 0xF9, 0xE9));   // &H00E9F9FF&
    setPalette(pal);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    Image2->setPixmap(QPixmap::fromImage(keypadBackground()));
    Image2->move(tw(60), tw(60));
    Image2->setFocusPolicy(Qt::NoFocus);

    for (int i = 0; i < 12; ++i) {
        Image1[i] = new TabletTaste(i, this);
        const KeyPlace &k = kPlaces[i];
        Image1[i]->setGeometry(tw(k.left), tw(k.top), tw(k.width), tw(k.height));
        // The lambda captures i by value, so each key sends its own stroke.
        connect(Image1[i], &QAbstractButton::clicked, this, [i] { SendeTaste(i); });
    }
}

int Tablet::DesignWidth() { return tw(3795); }

int Tablet::KeyOf(int index)
{
    // Relies on Qt::Key_0 to Qt::Key_9 being consecutive. Any index outside 0..11 gives 0, which
    // SendeTaste treats as no key.
    if (index >= 0 && index <= 9)
        return Qt::Key_0 + index;
    if (index == 10)
        return Qt::Key_Return;
    if (index == 11)
        return Qt::Key_Backspace;
    return 0;
}

QString Tablet::TextOf(int index)
{
    if (index >= 0 && index <= 9)
        return QString::number(index);
    // Carriage return and backspace are the texts a physical keyboard attaches to these keys, for
    // widgets that read the event's text.
    if (index == 10)
        return QStringLiteral("\r");
    if (index == 11)
        return QStringLiteral("\b");
    return QString();
}

void Tablet::SendeTaste(int index)
{
    QWidget *target = QApplication::focusWidget();
    const int key = KeyOf(index);
    if (!target || key == 0)
        return;
    const QString text = TextOf(index);
    // Qt takes ownership of posted events and delivers them later from the event loop, press
    // before release.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void Tablet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The background picture takes the keypad's inner size.
    Image2->resize(width(), height());
    // The label was created before the keys. lower() keeps it beneath them after every resize.
    Image2->lower();
}
