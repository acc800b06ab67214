#pragma once
// Test helper (header only): reads parts of a written .xlsx with unzip, and the
// cell texts of its first sheet (shared strings resolved).

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace XlsxLesen {

// One part of the zip ("xl/worksheets/sheet1.xml"), "" when unzip fails.
inline QString Teil(const QString &datei, const QString &teil)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), datei, teil});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString unescape(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// Texts of the first sheet by cell name ("A1" -> text).
inline QHash<QString, QString> Zellen(const QString &datei)
{
    QStringList strings;
    const QString sst = Teil(datei, QStringLiteral("xl/sharedStrings.xml"));
    static const QRegularExpression si(QStringLiteral("<si>.*?<t[^>]*>(.*?)</t>.*?</si>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (auto it = si.globalMatch(sst); it.hasNext();)
        strings << unescape(it.next().captured(1));
    QHash<QString, QString> zellen;
    const QString sheet = Teil(datei, QStringLiteral("xl/worksheets/sheet1.xml"));
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(?:/>|>(.*?)</c>)"),
                                      QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression v(QStringLiteral("<v>(.*?)</v>"));
    for (auto it = c.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        QString text;
        if (m.captured(2).contains(QLatin1String("t=\"s\""))) {
            const auto vm = v.match(m.captured(3));
            text = strings.value(vm.captured(1).toInt());
        }
        zellen.insert(m.captured(1), text);
    }
    return zellen;
}

// The style index ("s" attribute) of a cell, -1 without one.
inline int Stil(const QString &sheetXml, const QString &zelle)
{
    const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*?s=\"([0-9]+)\"").arg(zelle));
    const auto m = re.match(sheetXml);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace XlsxLesen

namespace XlsxLesen {

// The n-th element <tag ...>...</tag> (or <tag .../>) inside the first <list>.
inline QString Element(const QString &xml, const QString &list, const QString &tag, int n)
{
    const int a = xml.indexOf(QStringLiteral("<") + list);
    const int b = xml.indexOf(QStringLiteral("</") + list + QStringLiteral(">"), a);
    if (a < 0 || b < 0 || n < 0)
        return QString();
    const QString teil = xml.mid(a, b - a);
    const QRegularExpression re(QStringLiteral("<%1(?:\\s[^>]*?)?/>|<%1(?:\\s[^>]*)?>.*?</%1>").arg(tag),
                                QRegularExpression::DotMatchesEverythingOption);
    int i = 0;
    for (auto it = re.globalMatch(teil); it.hasNext(); ++i) {
        const auto m = it.next();
        if (i == n)
            return m.captured(0);
    }
    return QString();
}

inline int Attribut(const QString &element, const QString &name)
{
    const QRegularExpression re(QStringLiteral("%1=\"([0-9.]+)\"").arg(name));
    const auto m = re.match(element);
    return m.hasMatch() ? int(m.captured(1).toDouble()) : -1;
}

// Font and border of a style index of styles.xml.
inline QString Schrift(const QString &styles, int stil)
{
    const QString xf = Element(styles, QStringLiteral("cellXfs"), QStringLiteral("xf"), stil < 0 ? 0 : stil);
    return Element(styles, QStringLiteral("fonts"), QStringLiteral("font"), Attribut(xf, QStringLiteral("fontId")));
}
inline QString Rahmen(const QString &styles, int stil)
{
    const QString xf = Element(styles, QStringLiteral("cellXfs"), QStringLiteral("xf"), stil < 0 ? 0 : stil);
    return Element(styles, QStringLiteral("borders"), QStringLiteral("border"), Attribut(xf, QStringLiteral("borderId")));
}
// The fill of a style index ("<fill>...</fill>").
inline QString Fuellung(const QString &styles, int stil)
{
    const QString xf = Element(styles, QStringLiteral("cellXfs"), QStringLiteral("xf"), stil < 0 ? 0 : stil);
    return Element(styles, QStringLiteral("fills"), QStringLiteral("fill"), Attribut(xf, QStringLiteral("fillId")));
}
// The rgb value of the first <tag rgb="..."/> in an element ("FFFFFFFF"), "" without one.
inline QString Farbe(const QString &element, const QString &tag)
{
    const QRegularExpression re(QStringLiteral("<%1 rgb=\"([0-9A-Fa-f]+)\"").arg(tag));
    const auto m = re.match(element);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}
// An attribute of the first <tag ...> of a part as text ("" when the tag or the attribute is missing).
inline QString TagAttribut(const QString &xml, const QString &tag, const QString &name)
{
    const QRegularExpression re(QStringLiteral("<%1(?:\\s[^>]*)?>").arg(tag));
    const QString element = re.match(xml).captured(0);
    const QRegularExpression a(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(name));
    return a.match(element).captured(1);
}
inline bool Fett(const QString &styles, int stil)
{
    return Schrift(styles, stil).contains(QLatin1String("<b/>"));
}
inline bool Duenn(const QString &styles, int stil)
{
    const QString b = Rahmen(styles, stil);
    return b.count(QLatin1String("style=\"thin\"")) == 4;
}

} // namespace XlsxLesen
