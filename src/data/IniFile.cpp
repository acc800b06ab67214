// settings.ini with the semantics of the Windows profile functions: section and key
// names without regard to letter case, blanks around values removed, quotes around a
// value dropped, at most 1023 characters per value. Files written on Windows (ANSI)
// read as well as our own UTF-8 ones; a write keeps the rest of the file as it was.

#include "modAllgemein.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

struct IniText {
    QStringList lines;
    bool utf8 = true;
    QString eol = QStringLiteral("\n");
};

IniText readIni(const QString &path)
{
    IniText t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    const QByteArray bytes = f.readAll();
    QStringDecoder dec(QStringDecoder::Utf8);
    QString text = dec.decode(bytes);
    if (dec.hasError()) {
        t.utf8 = false;
        text = QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.contains(QLatin1String("\r\n")))
        t.eol = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.lines = text.split(QLatin1Char('\n'));
    if (!t.lines.isEmpty() && t.lines.last().isEmpty())
        t.lines.removeLast();
    return t;
}

// Section name of a line "[name]", or a null string when the line is no header.
QString sectionOf(const QString &line)
{
    const QString s = line.trimmed();
    if (!s.startsWith(QLatin1Char('[')))
        return {};
    const int close = s.indexOf(QLatin1Char(']'));
    const QString name = (close < 0 ? s.mid(1) : s.mid(1, close - 1)).trimmed();
    return name.isNull() ? QString(QLatin1String("")) : name;
}

bool keyOf(const QString &line, QString *key, QString *value)
{
    const QString s = line.trimmed();
    if (s.isEmpty() || s.startsWith(QLatin1Char(';')))
        return false;
    const int eq = s.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = s.left(eq).trimmed();
    if (value)
        *value = s.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace modAllgemein {

QString GetIniWert(const QString &file, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    const IniText t = readIni(file);
    bool inSection = false;
    for (const QString &line : t.lines) {
        const QString sec = sectionOf(line);
        if (!sec.isNull()) {
            inSection = sameName(sec, section.trimmed());
            continue;
        }
        if (!inSection)
            continue;
        QString k, v;
        if (!keyOf(line, &k, &v) || !sameName(k, key.trimmed()))
            continue;
        if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                              || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\''))))) {
            v = v.mid(1, v.size() - 2);
        }
        const int nul = v.indexOf(QChar(0));
        if (nul >= 0)
            v.truncate(nul);
        return v.left(1023);
    }
    return defaultValue;
}

void SetIniWert(const QString &file, const QString &section, const QString &key, const QString &value)
{
    IniText t = readIni(file);
    const QString newLine = key.trimmed() + QLatin1Char('=') + value.trimmed();
    int sectionLine = -1;
    int insertAt = -1;
    bool inSection = false;
    bool done = false;
    for (int i = 0; i < t.lines.size() && !done; ++i) {
        const QString sec = sectionOf(t.lines.at(i));
        if (!sec.isNull()) {
            if (inSection)
                break;                       // end of our section
            inSection = sameName(sec, section.trimmed());
            if (inSection) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        QString k;
        if (keyOf(t.lines.at(i), &k, nullptr)) {
            if (sameName(k, key.trimmed())) {
                t.lines[i] = newLine;
                done = true;
            }
        }
        if (!t.lines.at(i).trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (!done) {
        if (sectionLine < 0) {
            if (!t.lines.isEmpty() && !t.lines.last().trimmed().isEmpty())
                t.lines.append(QString());
            t.lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
            t.lines.append(newLine);
        } else {
            t.lines.insert(insertAt, newLine);
        }
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;                              // a failed write is not reported
    const QString text = t.lines.join(t.eol) + t.eol;
    out.write(t.utf8 ? text.toUtf8() : text.toLatin1());
    out.commit();
}

} // namespace modAllgemein
