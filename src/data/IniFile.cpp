// settings.ini with the semantics of the Windows profile functions: section and key
// names without regard to letter case, blanks around values removed, quotes around a
// value dropped, at most 1023 characters per value. Files written on Windows (ANSI)
// read as well as our own UTF-8 ones; a write keeps the rest of the file as it was
// (entries, comments, line ends, encoding) and replaces the file in one step, so a
// failed write leaves the old file whole. A write that fails says so.

#include "modAllgemein.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>

namespace {

struct IniText {
    QStringList lines;
    bool utf8 = true;
    bool bom = false;
    QString eol = QStringLiteral("\n");
    bool readable = true;   // false: the file is there but could not be read
};

IniText readIni(const QString &path)
{
    IniText t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        t.readable = !QFileInfo::exists(path);   // a missing file reads as empty
        return t;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        t.readable = false;
        return t;
    }
    QStringDecoder dec(QStringDecoder::Utf8);   // drops a byte-order mark
    QString text = dec.decode(bytes);
    if (dec.hasError()) {
        t.utf8 = false;
        text = QString::fromLatin1(bytes);
    } else {
        t.bom = bytes.startsWith("\xEF\xBB\xBF");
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

// Sets (a value) or removes (no value) keys of one section and writes the file in
// one step: the text goes to a temporary file beside it, which then replaces the
// file. False, with the file as it was, when the file is there but cannot be read
// (writing it would lose its other entries) or cannot be written.
bool schreibeWerte(const QString &file, const QString &section,
                   const QList<QPair<QString, std::optional<QString>>> &aenderungen)
{
    IniText t = readIni(file);
    if (!t.readable)
        return false;
    for (const auto &[key, value] : aenderungen) {
        const QString newLine = value ? key.trimmed() + QLatin1Char('=') + value->trimmed() : QString();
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
            if (keyOf(t.lines.at(i), &k, nullptr) && sameName(k, key.trimmed())) {
                if (value)
                    t.lines[i] = newLine;
                else
                    t.lines.removeAt(i);
                done = true;
                break;
            }
            if (!t.lines.at(i).trimmed().isEmpty())
                insertAt = i + 1;
        }
        if (done || !value)
            continue;                            // replaced or removed; a missing key stays missing
        if (sectionLine < 0) {
            if (!t.lines.isEmpty() && !t.lines.last().trimmed().isEmpty())
                t.lines.append(QString());
            t.lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
            t.lines.append(newLine);
        } else {
            t.lines.insert(insertAt, newLine);
        }
    }
    QString text = t.lines.join(t.eol) + t.eol;
    if (t.bom)
        text.prepend(QChar(0xFEFF));
    // A file read as ANSI stays ANSI, unless the new text has characters that ANSI
    // cannot hold: then the whole file becomes UTF-8, which reads back the same.
    QByteArray bytes = t.utf8 ? text.toUtf8() : text.toLatin1();
    if (!t.utf8 && QString::fromLatin1(bytes) != text)
        bytes = text.toUtf8();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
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

bool SetIniWert(const QString &file, const QString &section, const QString &key, const QString &value)
{
    return SetIniWerte(file, section, {{key, value}});
}

bool SetIniWerte(const QString &file, const QString &section, const QList<QPair<QString, QString>> &werte)
{
    QList<QPair<QString, std::optional<QString>>> aenderungen;
    for (const auto &w : werte)
        aenderungen.append({w.first, w.second});
    return schreibeWerte(file, section, aenderungen);
}

bool LoescheIniWert(const QString &file, const QString &section, const QString &key)
{
    return schreibeWerte(file, section, {{key, std::nullopt}});
}

QString IniSchreibfehler(const QString &file)
{
    return QStringLiteral("Die Einstellungsdatei „%1“ konnte nicht geschrieben werden. "
                          "Die Einstellungen wurden nicht gespeichert.")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

} // namespace modAllgemein
