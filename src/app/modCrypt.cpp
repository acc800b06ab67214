/*
 * Turns text into one byte per character, its Latin-1 code or "?", and builds the Base64 text and
 * the first-character code on those bytes.
 */
#include "modCrypt.h"

namespace modCrypt {

QByteArray AnsiBytes(const QString &Text)
{
    QByteArray bytes;
    bytes.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        // Codes up to 0xFF are kept as they are: "ä" (0xE4) gives the byte 0xE4.
        if (c.unicode() <= 0xFF) {
            bytes.append(char(c.unicode()));
        } else {
            // One replacement per character, also for a surrogate pair.
            if (c.isHighSurrogate() && i + 1 < Text.size() && Text.at(i + 1).isLowSurrogate())
                ++i;
            bytes.append('?');
        }
    }
    return bytes;
}

QString Base64Encode(const QString &Text)
{
    if (Text.isEmpty())
        return QString();
    return QString::fromLatin1(AnsiBytes(Text).toBase64());
}

int GetZeichenCode(const QString &Zeichen)
{
    if (Zeichen.isEmpty())
        return 0;
    // Reading the byte as unsigned char makes codes above 127 come out as 128 to 255, not
    // negative.
    return static_cast<unsigned char>(AnsiBytes(Zeichen).at(0));
}

} // namespace modCrypt
