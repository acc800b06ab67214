/*
 * Turns a code text, "*" included, into a row of black and white modules, and that row into a
 * picture and PNG bytes. Muster finds each character's nine elements in the table. Zeile joins
 * them with one-module gaps and adds the quiet zones. Bild scales the modules to whole pixels and
 * paints the black runs, and Png encodes the result. Darstellbar checks against the header's
 * Zeichen string rather than the table, so it rejects "*", which Muster accepts.
 */
#include "Code39.h"

#include <QBuffer>
#include <QPainter>
#include <cmath>

namespace Code39 {

namespace {

struct Eintrag {
    char zeichen;
    const char *muster;
};

// Bar, gap, bar, gap, bar, gap, bar, gap, bar.
constexpr Eintrag Tabelle[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"}, {'*', "nwnnwnwnn"},
};

constexpr int Breit = 3;      // a wide element in narrow widths
constexpr int Ruhezone = 10;  // quiet zone on each side

} // namespace

QString Muster(QChar c)
{
    // Linear search over the 44 entries; any character outside the table, lower case included,
    // gives an empty pattern.
    for (const Eintrag &e : Tabelle)
        if (c == QLatin1Char(e.zeichen))
            return QString::fromLatin1(e.muster);
    return QString();
}

bool Darstellbar(const QString &Text)
{
    for (const QChar c : Text)
        if (!Zeichen.contains(c))
            return false;
    return true;
}

QVector<bool> Zeile(const QString &Code)
{
    // Quiet zone first. Worked count for "*A*": each character is six narrow plus three wide
    // elements, 6 + 9 = 15 modules, so the row is 10 + 15 + 1 + 15 + 1 + 15 + 10 = 67 modules.
    QVector<bool> z(Ruhezone, false);
    for (int i = 0; i < Code.size(); ++i) {
        const QString m = Muster(Code.at(i));
        // One unknown character empties the whole row, which Bild turns into a null image.
        if (m.isEmpty())
            return {};
        if (i > 0)
            z.append(false);   // the gap between characters
        for (int e = 0; e < m.size(); ++e) {
            const int breite = m.at(e) == QLatin1Char('w') ? Breit : 1;
            for (int j = 0; j < breite; ++j)
                z.append(e % 2 == 0);
        }
    }
    z += QVector<bool>(Ruhezone, false);
    return z;
}

int Module(const QString &Code) { return Zeile(Code).size(); }

QImage Bild(const QString &Code, double BreiteMm, double HoeheMm, int Dpi)
{
    const QVector<bool> z = Zeile(Code);
    if (z.isEmpty())
        return QImage();
    const double pxProMm = Dpi / 25.4;
    // E.g. 67 modules, 40 mm at 600 dpi: 40 × 23.62 = 944.9 px, / 67 = 14.1, so 14 px per module
    // and 938 px wide, a little under the width asked; below one pixel per module the floor of 1
    // makes the picture wider than asked.
    const int schmal = std::max(1, int(std::floor(BreiteMm * pxProMm / z.size())));
    const int breite = schmal * z.size();
    const int hoehe = std::max(1, int(std::lround(HoeheMm * pxProMm)));
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        int x = 0;
        // Each run of adjacent black modules becomes one rectangle, so a wide bar is drawn once,
        // not as three touching strips.
        while (x < z.size()) {
            if (!z.at(x)) {
                ++x;
                continue;
            }
            int ende = x;
            while (ende < z.size() && z.at(ende))
                ++ende;
            p.drawRect(x * schmal, 0, (ende - x) * schmal, hoehe);
            x = ende;
        }
    }
    // Dots per metre from dots per inch: 600 / 0.0254 = 23622.
    const int dpm = int(std::lround(Dpi / 0.0254));
    bild.setDotsPerMeterX(dpm);
    bild.setDotsPerMeterY(dpm);
    return bild;
}

QByteArray Png(const QImage &Bild)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    Bild.save(&puffer, "PNG");
    return bytes;
}

} // namespace Code39
