#pragma once
// Reads a PDF back with pdftotext: its sheets as laid-out text (split at form feeds),
// or its words with their boxes.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>

inline QStringList PdfBlaetter(const QString &datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    QStringList blaetter = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!blaetter.isEmpty() && blaetter.last().trimmed().isEmpty())
        blaetter.removeLast();
    return blaetter;
}

// The words of a PDF as pdftotext -bbox finds them, with their boxes in points
// (origin top-left), per sheet in reading order. Glyphs that touch or overlap run
// into one word; a visible gap between two texts makes two words.
struct PdfWort {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline QVector<QVector<PdfWort>> PdfWoerter(const QString &datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), datei, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QVector<QVector<PdfWort>> blaetter;
    static const QRegularExpression re(
        QStringLiteral("<page |<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            blaetter.append(QVector<PdfWort>());
            continue;
        }
        if (blaetter.isEmpty())
            continue;
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        blaetter.last().append({text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                m.captured(4).toDouble()});
    }
    return blaetter;
}

// The words of a sheet standing on the line of `wort` (the first word with that
// text), left to right.
inline QVector<PdfWort> PdfZeile(const QVector<PdfWort> &blatt, const QString &wort)
{
    QVector<PdfWort> zeile;
    const auto a = std::find_if(blatt.cbegin(), blatt.cend(), [&](const PdfWort &w) { return w.text == wort; });
    if (a == blatt.cend())
        return zeile;
    const double mitte = (a->yMin + a->yMax) / 2;
    for (const PdfWort &w : blatt)
        if (w.yMin < mitte && w.yMax > mitte)
            zeile.append(w);
    std::sort(zeile.begin(), zeile.end(), [](const PdfWort &l, const PdfWort &r) { return l.xMin < r.xMin; });
    return zeile;
}
