/*
 * Wraps text to a width in the target's current font. Zeilen splits the text at CR LF pairs and
 * has absatz append each paragraph's lines to one shared list. Widths are measured without
 * trailing blanks, so the blanks after a word never push it onto the next line.
 */
#include "Textumbruch.h"

namespace Textumbruch {

namespace {

double breiteOhneBlanks(const Zeichenziel &t, const QString &s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.TextWidth(s.left(n));
}

void absatz(const Zeichenziel &t, const QString &text, double breite, QStringList &aus)
{
    // Words with their trailing blanks.
    QStringList woerter;
    int i = 0;
    while (i < text.size()) {
        int j = i;
        while (j < text.size() && text.at(j) != QLatin1Char(' '))
            ++j;
        while (j < text.size() && text.at(j) == QLatin1Char(' '))
            ++j;
        woerter << text.mid(i, j - i);
        i = j;
    }
    QString zeile;
    // Example at width 1000: the line holds "ab " and the next word is "cd "; if "ab cd" measures
    // 1100, "ab " is emitted and "cd " starts the next line.
    for (QString wort : woerter) {
        if (zeile.isEmpty() || breiteOhneBlanks(t, zeile + wort) <= breite) {
            // An empty line takes the word only if the word fits alone; otherwise control falls
            // through to the character break.
            if (!zeile.isEmpty() || breiteOhneBlanks(t, wort) <= breite) {
                zeile += wort;
                continue;
            }
        } else {
            aus << zeile;
            zeile.clear();
            if (breiteOhneBlanks(t, wort) <= breite) {
                zeile = wort;
                continue;
            }
        }
        // A word wider than the line: break it between characters.
        while (!wort.isEmpty()) {
            int n = 1;
            while (n < wort.size() && breiteOhneBlanks(t, wort.left(n + 1)) <= breite)
                ++n;
            const QString teil = wort.left(n);
            wort = wort.mid(n);
            // The last piece of an over-wide word, together with any blanks it keeps, becomes the
            // open line so later words can join it; every earlier piece is a line of its own.
            if (wort.isEmpty() || wort.trimmed().isEmpty()) {
                zeile = teil + wort;
                wort.clear();
            } else {
                aus << teil;
            }
        }
    }
    // An empty paragraph still yields one empty line.
    aus << zeile;
}

} // namespace

QStringList Zeilen(const Zeichenziel &Target, const QString &text, double breite)
{
    QStringList aus;
    for (const QString &teil : text.split(QStringLiteral("\r\n")))
        absatz(Target, teil, breite, aus);
    return aus;
}

} // namespace Textumbruch
