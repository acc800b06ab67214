// Background picture: layout of the four styles, the style check, painting into
// an ordinary widget and into an MDI area, and when it repaints.

#include "ctlBackPic.h"

#include <QMdiArea>
#include <QTest>
#include <QWidget>

class tst_backpic : public QObject {
    Q_OBJECT
private:
    // A picture in one solid colour, so pixel checks can tell the picture apart from the host's
    // background.
    static QImage picture(int w, int h, QColor c = Qt::red)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        return img;
    }

private slots:
    // Layout returns the target rectangles for a style, a picture size and a surface size. Centre:
    // (300 − 100) / 2 = 100 and (300 − 50) / 2 = 125; a larger picture gets negative offsets and
    // overhangs the edges. Fit scales a 100×50 picture by 300 / 100 = 3 to 300×150, and centres it
    // at y = 75.
    void layout_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QSizeF>("pic");
        QTest::addColumn<QSize>("surface");
        QTest::addColumn<int>("count");
        QTest::addColumn<QRectF>("first");
        QTest::addColumn<QRectF>("last");

        const QSize s300(300, 300);
        QTest::newRow("centre") << 0 << QSizeF(100, 50) << s300 << 1 << QRectF(100, 125, 100, 50) << QRectF(100, 125, 100, 50);
        QTest::newRow("centre larger than surface") << 0 << QSizeF(500, 400) << s300 << 1
                                                    << QRectF(-100, -50, 500, 400) << QRectF(-100, -50, 500, 400);
        QTest::newRow("fit wide picture") << 1 << QSizeF(100, 50) << s300 << 1 << QRectF(0, 75, 300, 150) << QRectF(0, 75, 300, 150);
        QTest::newRow("fit tall picture") << 1 << QSizeF(50, 100) << s300 << 1 << QRectF(75, 0, 150, 300) << QRectF(75, 0, 150, 300);
        QTest::newRow("fit equal ratio") << 1 << QSizeF(60, 60) << s300 << 1 << QRectF(0, 0, 300, 300) << QRectF(0, 0, 300, 300);
        QTest::newRow("fit empty surface") << 1 << QSizeF(60, 60) << QSize(0, 300) << 0 << QRectF() << QRectF();
        // Tiles start at 0,0. A 100×50 picture on 300×300 gives 3 columns and 6 rows, 18 tiles,
        // the last at 200,250. A 120×200 picture gives 3 × 2 tiles, and the last one at 240,200
        // runs past the edge.
        QTest::newRow("tile") << 2 << QSizeF(100, 50) << s300 << 18 << QRectF(0, 0, 100, 50) << QRectF(200, 250, 100, 50);
        QTest::newRow("tile cut at the edges") << 2 << QSizeF(120, 200) << s300 << 6 << QRectF(0, 0, 120, 200) << QRectF(240, 200, 120, 200);
        // A picture of width 0, a surface of width 0 or an unknown style give no rectangles at
        // all.
        QTest::newRow("tile degenerate picture") << 2 << QSizeF(0, 50) << s300 << 0 << QRectF() << QRectF();
        QTest::newRow("stretch") << 3 << QSizeF(100, 50) << s300 << 1 << QRectF(0, 0, 300, 300) << QRectF(0, 0, 300, 300);
        QTest::newRow("unknown style") << 7 << QSizeF(100, 50) << s300 << 0 << QRectF() << QRectF();
    }
    void layout()
    {
        QFETCH(int, style);
        QFETCH(QSizeF, pic);
        QFETCH(QSize, surface);
        QFETCH(int, count);
        QFETCH(QRectF, first);
        QFETCH(QRectF, last);
        const QVector<QRectF> r = ctlBackPic::Layout(style, pic, surface);
        QCOMPARE(r.size(), count);
        if (count > 0) {
            QCOMPARE(r.first(), first);
            QCOMPARE(r.last(), last);
        }
    }

    // Half rounds the value to the nearest whole number with ties to even, then halves it,
    // dropping any remainder toward zero. So 199.5 becomes 200 and then 100, 198.5 becomes 198 and
    // then 99, and −3 becomes −1.
    void half_data()
    {
        QTest::addColumn<double>("d");
        QTest::addColumn<int>("expected");
        QTest::newRow("200") << 200.0 << 100;
        QTest::newRow("201 drops the remainder") << 201.0 << 100;
        QTest::newRow("199.5 rounds to even 200") << 199.5 << 100;
        QTest::newRow("198.5 rounds to even 198") << 198.5 << 99;
        QTest::newRow("0.5 rounds to 0") << 0.5 << 0;
        QTest::newRow("-3 toward zero") << -3.0 << -1;
        QTest::newRow("-201") << -201.0 << -100;
    }
    void half()
    {
        QFETCH(double, d);
        QFETCH(int, expected);
        QCOMPARE(ctlBackPic::Half(d), expected);
    }

    // A rejected style leaves the last valid one in place and sets LastError; 4 and −1 are the
    // values tested on each side.
    void styleOutOfRangeIsRefused()
    {
        QWidget host;
        ctlBackPic *bp = ctlBackPic::Place(&host);
        QVERIFY(bp);
        QVERIFY(bp->setStyle(2));
        for (int bad : {4, -1}) {
            QVERIFY(!bp->setStyle(bad));
            QCOMPARE(bp->LastError(), ctlBackPic::ErrUngueltigerEigenschaftswert);
            QCOMPARE(bp->Style(), 2);
        }
    }

    // Place fails on a host that already has one, or on a null host. The error number and text
    // come back through the optional out-parameters, and each case has its own number.
    void placingTwiceOrWithoutHostFails()
    {
        QWidget host;
        QVERIFY(ctlBackPic::Place(&host));
        int nr = 0;
        QString text;
        QVERIFY(!ctlBackPic::Place(&host, &nr, &text));
        QCOMPARE(nr, -2147211503);
        QCOMPARE(text, QStringLiteral("Es kann nur 1 BackPic-Steuerelement auf einem Form platziert werden!"));
        QVERIFY(!ctlBackPic::Place(nullptr, &nr, &text));
        QCOMPARE(nr, -2147211504);
    }

    // A 100×50 picture centred on 300×300 covers 150,150 but not 10,10, so that corner shows the
    // host's blue. The picture is also set as the texture of the host palette's Window brush.
    void paintsIntoWidgetAndRemovesOnDisable()
    {
        QWidget host;
        QPalette p = host.palette();
        p.setColor(QPalette::Window, QColor(0, 0, 255));
        host.setPalette(p);
        host.resize(300, 300);
        ctlBackPic *bp = ctlBackPic::Place(&host);
        bp->setPicture(picture(100, 50));

        QImage img = bp->LastImage();
        QCOMPARE(img.size(), QSize(300, 300));
        QCOMPARE(img.pixelColor(150, 150), QColor(Qt::red));     // centred picture
        QCOMPARE(img.pixelColor(10, 10), QColor(0, 0, 255));     // host's back colour around it
        QCOMPARE(host.palette().brush(QPalette::Window).textureImage().pixelColor(150, 150), QColor(Qt::red));

        // The same style again does not repaint; another one does.
        const int count = bp->PaintCount();
        QVERIFY(bp->setStyle(0));
        QCOMPARE(bp->PaintCount(), count);
        QVERIFY(bp->setStyle(3));
        QCOMPARE(bp->PaintCount(), count + 1);
        QCOMPARE(bp->LastImage().pixelColor(10, 10), QColor(Qt::red));   // stretched over all

        // Disabling clears the image and puts the host's plain colour back without a texture, and
        // enabling again paints once more.
        bp->setEnabled(false);
        QVERIFY(bp->LastImage().isNull());
        QCOMPARE(host.palette().brush(QPalette::Window).color(), QColor(0, 0, 255));
        QVERIFY(host.palette().brush(QPalette::Window).textureImage().isNull());
        bp->setEnabled(true);
        QCOMPARE(bp->LastImage().pixelColor(10, 10), QColor(Qt::red));

        // No picture while enabled: the last background stays.
        bp->setPicture(QImage());
        QCOMPARE(host.palette().brush(QPalette::Window).textureImage().pixelColor(10, 10), QColor(Qt::red));
    }

    // While the host is minimised, neither a resize nor an explicit RedrawPicture paints. After
    // the window is restored, the next resize paints at the new size.
    void repaintsOnResizeButNotWhileMinimised()
    {
        QWidget host;
        host.resize(200, 100);
        ctlBackPic *bp = ctlBackPic::Place(&host);
        bp->setStyle(ctlBackPic::StyleStretch);
        bp->setPicture(picture(10, 10));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        host.resize(320, 240);
        QCOMPARE(bp->LastImage().size(), QSize(320, 240));

        host.setWindowState(Qt::WindowMinimized);
        QVERIFY(host.isMinimized());
        const int count = bp->PaintCount();
        host.resize(400, 300);
        bp->RedrawPicture();
        QCOMPARE(bp->PaintCount(), count);
        host.setWindowState(Qt::WindowNoState);
        host.resize(410, 310);
        QCOMPARE(bp->LastImage().size(), QSize(410, 310));
    }

    // Placed on an MDI area, the picture goes into the area's background brush, sized to the
    // viewport. Outside the centred 20×20 picture the area's grey stays, and disabling gives back
    // the plain grey brush.
    void paintsBehindMdiChildren()
    {
        QMdiArea mdi;
        mdi.setBackground(QColor(0xC0, 0xC0, 0xC0));
        mdi.resize(400, 300);
        mdi.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mdi));
        ctlBackPic *bp = ctlBackPic::Place(&mdi);
        bp->setPicture(picture(20, 20, Qt::green));   // centred
        const QImage bg = mdi.background().textureImage();
        QCOMPARE(bg.size(), mdi.viewport()->size());
        QCOMPARE(bg.pixelColor(bg.width() / 2, bg.height() / 2), QColor(Qt::green));
        QCOMPARE(bg.pixelColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
        bp->setEnabled(false);
        QCOMPARE(mdi.background().color(), QColor(0xC0, 0xC0, 0xC0));
        QVERIFY(mdi.background().textureImage().isNull());
    }
};

QTEST_MAIN(tst_backpic)
#include "tst_backpic.moc"
