#pragma once
// Struck-through texts on a rendered page (the preview's page image, the page box
// at a zoom, a printed sheet rasterised at 96 dpi): where the sections put them, and
// whether each still shows its glyphs with one thin line through the middle rather
// than a filled bar.
//
//   const Durchgestrichen::Seite s = Durchgestrichen::Messen(sektionen);
//   Durchgestrichen::Lesbar(s.details, vorschaubild, 1, Durchgestrichen::DetailsOben(s.kopfHoehe),
//                           zoom / 100.0, "Vorschau", 4);
//   Durchgestrichen::Lesbar(s.details, Durchgestrichen::Blatt96(pdf), 0, s.kopfHoehe / 15.0, 1, "Blatt", 4);
#include "clsBericht.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace Durchgestrichen {

// A painted target that also notes where each text went (twips), in which font and
// whether it was struck through.
struct Messziel : PainterZiel {
    struct Text {
        QRectF box;
        QString text;
        double size = 10;
        bool bold = false, strike = false;
    };
    QVector<Text> texte;
    using PainterZiel::PainterZiel;
    void Print(const QString &text) override
    {
        if (!text.isEmpty())
            texte << Text{QRectF(CurrentX, CurrentY, TextWidth(text), TextHeight(text)), text, FontSize, FontBold,
                          FontStrikethru};
        PainterZiel::Print(text);
    }
};

// The texts of page 1: the page header's height and the detail texts with their
// boxes relative to the top of the details (the sections drawn as the preview
// draws them, each on a target of its own from y 0).
struct Seite {
    int kopfHoehe = 0;
    QVector<Messziel::Text> details;
};

inline Seite Messen(BerichtSektionen &s, int breite = 11906, int hoehe = 16838)
{
    QImage bild(breite / 15 + 1, hoehe / 15 + 1, QImage::Format_RGB32);
    QPainter p(&bild);
    Seite r;
    {
        Messziel kopf(p, 96, breite, hoehe, true);
        int y = 0;
        s.DrawSeitenKopf(kopf, y, r.kopfHoehe);
    }
    Messziel det(p, 96, breite, hoehe, true);
    int y = 0, used = 0;
    bool komplett = false, gez = false;
    s.DrawDetails(det, y, used, hoehe, hoehe, 1, komplett, gez);
    r.details = det.texte;
    return r;
}

// The pixel row of the page image where the details begin: one pixel below the
// page header (and one pixel from the left edge).
inline double DetailsOben(int kopfHoehe)
{
    const double a = std::nearbyint(kopfHoehe + 15.0);
    return std::nearbyint((a + 1) / 15.0);
}

// The first sheet of a PDF rasterised at 96 dpi (15 twips per pixel, as the preview).
inline QImage Blatt96(const QString &pdf)
{
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                         pdf, dir.filePath(QStringLiteral("blatt"))});
    if (!p.waitForFinished(30000))
        return {};
    return QImage(dir.filePath(QStringLiteral("blatt.png")));
}

// What a text box holds: the share of dark pixels, and the horizontal lines through
// it (rows dark across the text's width).
struct Befund {
    double anteil = 0;
    int linien = 0;        // separate runs of line rows
    int dicke = 0;         // rows of the thickest run
    double mitte = -1;     // centre of the first run, 0 (top) .. 1 (bottom) of the box
};

inline Befund Pruefen(const QImage &bild, const QRectF &box, double faktor)
{
    // The rules above and below a row touch its text box: leave them out.
    Befund r;
    const QRect b = box.adjusted(0, 2 * faktor, 0, -2 * faktor).toAlignedRect().intersected(bild.rect());
    if (b.isEmpty())
        return r;
    auto dunkel = [&](int x, int y) { return qGray(bild.pixel(x, y)) < 128; };
    int n = 0;
    for (int y = b.top(); y <= b.bottom(); ++y)
        for (int x = b.left(); x <= b.right(); ++x)
            n += dunkel(x, y);
    r.anteil = double(n) / (b.width() * b.height());
    const int x0 = b.left() + b.width() / 10, x1 = b.right() - b.width() / 10;
    int lauf = 0;
    for (int y = b.top(); y <= b.bottom() + 1; ++y) {
        int d = 0;
        if (y <= b.bottom())
            for (int x = x0; x <= x1; ++x)
                d += dunkel(x, y);
        if (y <= b.bottom() && d >= 0.9 * (x1 - x0 + 1)) {
            ++lauf;
        } else if (lauf > 0) {
            if (r.linien++ == 0)
                r.mitte = ((y - lauf / 2.0) - b.top()) / b.height();
            r.dicke = std::max(r.dicke, lauf);
            lauf = 0;
        }
    }
    return r;
}

// The same text not struck through, painted at the same place within its pixel and
// stretched as the preview stretches the page; its box in that image.
inline QPair<QImage, QRectF> OhneStrich(const Messziel::Text &t, double faktor)
{
    const QRectF px(t.box.x() / 15.0, t.box.y() / 15.0, t.box.width() / 15.0, t.box.height() / 15.0);
    const QPointF rest(px.x() - std::floor(px.x()), px.y() - std::floor(px.y()));
    QImage bild(int(px.width()) + 4, int(px.height()) + 4, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        PainterZiel z(p, 96, bild.width() * 15, bild.height() * 15, true);
        z.FontName = QStringLiteral("Arial");
        z.FontSize = t.size;
        z.FontBold = t.bold;
        z.CurrentX = rest.x() * 15;
        z.CurrentY = rest.y() * 15;
        z.Print(t.text);
    }
    if (faktor != 1.0)
        bild = bild.scaled(bild.size() * faktor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {bild, QRectF(rest * faktor, px.size() * faktor)};
}

// Every struck text of the page (details origin at dx, dy page pixels, the page
// stretched by faktor): its glyphs about as dark as without the strike-out, plus
// exactly one thin line through its middle. At least `mindestens` struck texts.
inline void Lesbar(const QVector<Messziel::Text> &texte, const QImage &seite, double dx, double dy, double faktor,
                   const QString &wo, int mindestens)
{
    int gesehen = 0;
    for (const Messziel::Text &t : texte) {
        if (!t.strike)
            continue;
        ++gesehen;
        const QRectF box((t.box.x() / 15.0 + dx) * faktor, (t.box.y() / 15.0 + dy) * faktor,
                         t.box.width() / 15.0 * faktor, t.box.height() / 15.0 * faktor);
        const Befund ist = Pruefen(seite, box, faktor);
        const auto ref = OhneStrich(t, faktor);
        const Befund soll = Pruefen(ref.first, ref.second, faktor);
        const QString zahlen = QStringLiteral("%1 \"%2\": Anteil %3 (ohne Strich %4), Linien %5, Dicke %6, Mitte %7")
                                   .arg(wo, t.text).arg(ist.anteil).arg(soll.anteil).arg(ist.linien).arg(ist.dicke)
                                   .arg(ist.mitte);
        QVERIFY2(soll.linien == 0, qPrintable(zahlen));
        QVERIFY2(ist.anteil > soll.anteil - 0.05, qPrintable(zahlen));
        QVERIFY2(ist.anteil < soll.anteil + 0.15, qPrintable(zahlen));
        QVERIFY2(ist.linien == 1, qPrintable(zahlen));
        QVERIFY2(ist.dicke <= faktor + 1, qPrintable(zahlen));
        QVERIFY2(ist.mitte > 0.25 && ist.mitte < 0.75, qPrintable(zahlen));
    }
    QVERIFY2(gesehen >= mindestens, qPrintable(QStringLiteral("%1: %2 durchgestrichene Texte").arg(wo).arg(gesehen)));
}

} // namespace Durchgestrichen
