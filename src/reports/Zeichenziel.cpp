/*
 * Implements the two drawing targets on top of the shared state of the base class. The base turns
 * the font fields into a twips font, looks up its metric in a cache keyed by family, size and
 * boldness, and tracks font changes separately for measuring (Metrik) and for painting
 * (FontGeaendert). PainterZiel scales its painter so one unit is one twip, changes the pen only
 * when the line style changes, and reuses the width of the last measured text. AufzeichnungsZiel
 * stores each call as an entry and measures with fixed ratios.
 */
#include "Zeichenziel.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace {

// Metrics of a twips font, cached: sections measure the same fonts again and again.
const QFontMetricsF &metrik(const QFont &f)
{
    // Each metric object is created once per key and kept in this static hash, so the references
    // handed out stay valid. Italic and strike-out are not part of the key because TwipsFont
    // always clears them.
    static QHash<QString, QFontMetricsF *> cache;
    const QString key = f.family() + QLatin1Char('|') + QString::number(f.pixelSize())
                        + (f.bold() ? QStringLiteral("|b") : QStringLiteral("|n"));
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return **it;
    auto *m = new QFontMetricsF(f);
    cache.insert(key, m);
    return *m;
}

} // namespace

QFont Zeichenziel::TwipsFont() const
{
    QFont f(FontName);
    // Example: 10 points gives pixel size 200, the size of 10 points in twips. The max keeps very
    // small sizes at 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(FontSize * 20.0))));
    f.setBold(FontBold);
    // Strike-through is drawn by the painting targets themselves (see PainterZiel::Print).
    f.setStrikeOut(false);
    f.setItalic(false);
    f.setKerning(true);
    f.setStyleStrategy(QFont::PreferOutline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const QFontMetricsF &Zeichenziel::Metrik() const
{
    const FontStand jetzt{FontName, FontSize, FontBold};
    // Any change of name, size or boldness rebinds to another cached metric. Strike-through is not
    // compared because it never reaches the font.
    if (!m_metrik || !(jetzt == m_metrikStand)) {
        m_metrikStand = jetzt;
        m_font = TwipsFont();
        m_metrik = &metrik(m_font);
    }
    return *m_metrik;
}

bool Zeichenziel::FontGeaendert() const
{
    const FontStand jetzt{FontName, FontSize, FontBold};
    // This is kept apart from m_metrikStand because measuring can refresh the metric without
    // setting the painter's font, so painting must track the last state it applied.
    if (jetzt == m_malStand)
        return false;
    m_malStand = jetzt;
    return true;
}

int Zeichenziel::ZeilenAnzahl(const QString &text)
{
    return text.count(QStringLiteral("\r\n")) + 1;
}

// ---------------------------------------------------------------- PainterZiel

PainterZiel::PainterZiel(QPainter &painter, double dpi, int widthTwips, int heightTwips, bool istBild)
    : m_p(painter), m_w(widthTwips), m_h(heightTwips), m_istBild(istBild)
{
    m_p.save();
    m_p.resetTransform();
    // Scaling by dpi/1440 makes one painter unit one twip; at 96 dpi one pixel is 15 twips, which
    // matches TwipsProPixel.
    m_p.scale(dpi / 1440.0, dpi / 1440.0);
    m_p.setRenderHint(QPainter::TextAntialiasing, true);
}

PainterZiel::~PainterZiel() { m_p.restore(); }

double PainterZiel::breite(const QString &text) const
{
    const QFontMetricsF &fm = Metrik();
    // The key includes the metric's address, and each font state has its own cached metric, so a
    // width measured in one font is never reused for another.
    if (&fm != m_gemessenMetrik || text != m_gemessen) {
        m_gemessenMetrik = &fm;
        m_gemessen = text;
        m_gemesseneBreite = fm.horizontalAdvance(text);
    }
    return m_gemesseneBreite;
}

double PainterZiel::TextWidth(const QString &text) const { return breite(text); }

double PainterZiel::TextHeight(const QString &text) const
{
    return Metrik().height() * ZeilenAnzahl(text);
}

double PainterZiel::TextAscent() const { return Metrik().ascent(); }

void PainterZiel::Print(const QString &text)
{
    if (text.isEmpty())
        return;
    const QFontMetricsF &fm = Metrik();
    // Metrik runs first so fm matches the current state; the painter's font is set again only when
    // the state differs from the one last painted.
    if (FontGeaendert())
        m_p.setFont(TwipsFont());
    stift(0);
    const double grundlinie = CurrentY + fm.ascent();
    m_p.drawText(QPointF(CurrentX, grundlinie), text);
    const double b = breite(text);
    // Struck-through text gets one line through its middle (the font's strike-out
    // height) with the pen of the rules. The font's own strike-out would take the
    // width of a stroke at the twips font size (some 14 device pixels with a cosmetic
    // pen), a solid bar over the glyphs on a 96-dpi section image.
    if (FontStrikethru) {
        const double y = grundlinie - fm.strikeOutPos();
        m_p.drawLine(QPointF(CurrentX, y), QPointF(CurrentX + b, y));
    }
    CurrentX += b;
}

void PainterZiel::stift(int art)
{
    if (m_stift == art)
        return;
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setWidthF(1.0);
    pen.setStyle(art == 1 ? Qt::DotLine : Qt::SolidLine);
    m_p.setPen(pen);
    m_stift = art;
}

void PainterZiel::Line(double x2, double y2)
{
    stift(Gepunktet ? 1 : 0);
    m_p.drawLine(QPointF(CurrentX, CurrentY), QPointF(x2, y2));
    CurrentX = x2;
    CurrentY = y2;
}

void PainterZiel::Cls()
{
    m_p.save();
    m_p.resetTransform();
    // With the transform reset, the rectangle is in device pixels and covers the whole device
    // whatever the twips scale.
    m_p.fillRect(QRect(QPoint(0, 0), QSize(m_p.device()->width(), m_p.device()->height())), Qt::white);
    m_p.restore();
    CurrentX = 0;
    CurrentY = 0;
}

void PainterZiel::PaintPicture(const QImage &bild, double x, double y)
{
    const QRectF ziel(x, y, bild.width() * TwipsProPixel, bild.height() * TwipsProPixel);
    m_p.drawImage(ziel, bild);
}

// ---------------------------------------------------------------- AufzeichnungsZiel

double AufzeichnungsZiel::TextWidth(const QString &text) const
{
    // Example: at 10 points bold a character is 110 twips, so "abc" is 330 wide; with CR LF pairs
    // the widest line counts.
    const double zeichen = FontSize * 10.0 * (FontBold ? 1.1 : 1.0);
    double breitest = 0;
    for (const QString &zeile : text.split(QStringLiteral("\r\n")))
        breitest = std::max(breitest, zeile.size() * zeichen);
    return breitest;
}

double AufzeichnungsZiel::TextHeight(const QString &text) const
{
    return FontSize * 23.0 * ZeilenAnzahl(text);
}

double AufzeichnungsZiel::TextAscent() const { return FontSize * 18.0; }

void AufzeichnungsZiel::Print(const QString &text)
{
    if (text.isEmpty())
        return;
    Eintrag e;
    e.art = Eintrag::Text;
    e.x = CurrentX;
    e.y = CurrentY;
    e.text = text;
    e.font = FontName;
    e.size = FontSize;
    e.bold = FontBold;
    e.strike = FontStrikethru;
    eintraege << e;
    CurrentX += TextWidth(text);
}

void AufzeichnungsZiel::Line(double x2, double y2)
{
    Eintrag e;
    e.art = Eintrag::Linie;
    e.x = CurrentX;
    e.y = CurrentY;
    e.x2 = x2;
    e.y2 = y2;
    e.dotted = Gepunktet;
    eintraege << e;
    CurrentX = x2;
    CurrentY = y2;
}

void AufzeichnungsZiel::Cls()
{
    Eintrag e;
    e.art = Eintrag::Leeren;
    eintraege << e;
    CurrentX = 0;
    CurrentY = 0;
}

void AufzeichnungsZiel::PaintPicture(const QImage &bild, double x, double y)
{
    Eintrag e;
    e.art = Eintrag::Bild;
    e.x = x;
    e.y = y;
    e.x2 = x + bild.width() * TwipsProPixel;
    e.y2 = y + bild.height() * TwipsProPixel;
    eintraege << e;
}

QVector<AufzeichnungsZiel::Eintrag> AufzeichnungsZiel::texte() const
{
    QVector<Eintrag> r;
    for (const Eintrag &e : eintraege)
        if (e.art == Eintrag::Text)
            r << e;
    return r;
}

QVector<AufzeichnungsZiel::Eintrag> AufzeichnungsZiel::linien() const
{
    QVector<Eintrag> r;
    for (const Eintrag &e : eintraege)
        if (e.art == Eintrag::Linie)
            r << e;
    return r;
}

QStringList AufzeichnungsZiel::textListe() const
{
    QStringList r;
    for (const Eintrag &e : eintraege)
        if (e.art == Eintrag::Text)
            r << e.text;
    return r;
}
