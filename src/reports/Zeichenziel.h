#pragma once
// Drawing targets of the reports. Every target works in twips (1440 to the inch),
// origin at its top-left corner, y growing downwards, and carries the drawing state
// that a report section sets before it draws: font name, size, bold, strike-through,
// solid or dotted lines, and a current position. All targets measure text with one
// metric (the font against a 1440-dpi device), so a page laid out for the preview
// breaks exactly where the same page breaks on paper.
//
//   PainterZiel       draws through a QPainter on any paint device (the preview's
//                     section images at 15 twips per pixel, a printer sheet, a PDF page)
//   AufzeichnungsZiel records what is drawn, with fixed metrics, for tests

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVector>

class QPainter;

class Zeichenziel {
public:
    virtual ~Zeichenziel() = default;

    // --- drawing state (set by the sections, never by the primitives) ---
    QString FontName = QStringLiteral("Arial");
    double FontSize = 10.0;
    bool FontBold = false;
    bool FontStrikethru = false;
    bool Gepunktet = false;          // lines dotted instead of solid
    // How far (twips) a figure too wide for its text cell may reach beyond the cell on
    // the side it grows (on both sides when centred) before it is drawn smaller; a
    // section whose cells stand between rules sets it to what leaves the text clear of
    // the rule. 0: a figure stays inside its cell.
    int ZahlUeberstand = 0;
    double CurrentX = 0;
    double CurrentY = 0;

    // Width and height of the target in twips.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // True for an off-screen section picture (sections clear those before drawing).
    virtual bool IstBild() const = 0;

    // Text measure in twips in the current font (fractional). A text with CR LF
    // pairs is as high as its lines together; an empty text as high as one line.
    virtual double TextWidth(const QString &text) const = 0;
    virtual double TextHeight(const QString &text) const = 0;
    // Height of the current font above its baseline (the baseline of a line lies this
    // far below the top of its line cell).
    virtual double TextAscent() const = 0;

    // Outputs text with the top-left corner of its line cell at the current
    // position; the current x moves to the end of the text.
    virtual void Print(const QString &text) = 0;
    // Line from the current position to (x2, y2), which becomes the current position.
    virtual void Line(double x2, double y2) = 0;
    // Fills the target white (pictures only).
    virtual void Cls() = 0;
    // An image unscaled (15 twips per image pixel) with its top-left corner at (x, y).
    virtual void PaintPicture(const QImage &bild, double x, double y) = 0;

    // Screen twips per pixel: pictures and the page image hold 15 twips per pixel.
    static constexpr double TwipsProPixel = 15.0;

    // The font of the current state in twips (pixel size = points x 20) and its
    // metric; shared by every target that paints. It never carries the font's own
    // strike-out: painting targets draw the line through struck text themselves.
    QFont TwipsFont() const;
    static int ZeilenAnzahl(const QString &text);   // parts between CR LF pairs

protected:
    // The metric of the current font (cached while the font state stays the same).
    const class QFontMetricsF &Metrik() const;
    // True when the font state changed since the last call (painters set their font anew).
    bool FontGeaendert() const;

private:
    struct FontStand {
        QString name;
        double size = -1;
        bool bold = false;
        bool operator==(const FontStand &) const = default;
    };
    mutable FontStand m_metrikStand, m_malStand;
    mutable const class QFontMetricsF *m_metrik = nullptr;
    mutable QFont m_font;
};

// Draws through a QPainter on a device whose resolution is dpi pixels per inch.
class PainterZiel : public Zeichenziel {
public:
    // The painter must be active on its device; widthTwips x heightTwips is the
    // target's extent. The painter's state is saved and restored.
    PainterZiel(QPainter &painter, double dpi, int widthTwips, int heightTwips, bool istBild);
    ~PainterZiel() override;

    int Width() const override { return m_w; }
    int Height() const override { return m_h; }
    bool IstBild() const override { return m_istBild; }
    double TextWidth(const QString &text) const override;
    double TextHeight(const QString &text) const override;
    double TextAscent() const override;
    void Print(const QString &text) override;
    void Line(double x2, double y2) override;
    void Cls() override;
    void PaintPicture(const QImage &bild, double x, double y) override;

private:
    QPainter &m_p;
    int m_w, m_h;
    bool m_istBild;
    // The pen set on the painter: -1 none yet, 0 solid (lines and text), 1 dotted.
    // Text and solid lines share one pen, so a row of texts and rules sets it once.
    int m_stift = -1;
    void stift(int art);
    // The last text measured, reused when that text is printed next (sections
    // measure a text to place or shorten it, then print it).
    mutable QString m_gemessen;
    mutable const QFontMetricsF *m_gemessenMetrik = nullptr;
    mutable double m_gemesseneBreite = 0;
    double breite(const QString &text) const;
};

// Records every drawing call; metrics are fixed so that tests can compute positions:
// a character is FontSize x 10 twips wide (x 1.1 in bold), a line FontSize x 23 high
// with its baseline FontSize x 18 below its top.
class AufzeichnungsZiel : public Zeichenziel {
public:
    struct Eintrag {
        enum Art { Text, Linie, Leeren, Bild } art = Text;
        double x = 0, y = 0, x2 = 0, y2 = 0;
        QString text;
        QString font;
        double size = 0;
        bool bold = false, strike = false, dotted = false;
    };

    AufzeichnungsZiel(int widthTwips = 11906, int heightTwips = 16838, bool istBild = false)
        : m_w(widthTwips), m_h(heightTwips), m_istBild(istBild) {}

    int Width() const override { return m_w; }
    int Height() const override { return m_h; }
    bool IstBild() const override { return m_istBild; }
    double TextWidth(const QString &text) const override;
    double TextHeight(const QString &text) const override;
    double TextAscent() const override;
    void Print(const QString &text) override;
    void Line(double x2, double y2) override;
    void Cls() override;
    void PaintPicture(const QImage &bild, double x, double y) override;

    QVector<Eintrag> eintraege;
    // Only the texts / lines, in drawing order.
    QVector<Eintrag> texte() const;
    QVector<Eintrag> linien() const;
    QStringList textListe() const;

private:
    int m_w, m_h;
    bool m_istBild;
};
