#pragma once
// Text encoding for the external-application hand-off: one byte per character in
// the workstation's single-byte code page (ISO-8859-1 here), then standard Base64.

#include <QByteArray>
#include <QString>

namespace modCrypt {

// The text as single bytes: each character its ISO-8859-1 code; a character the
// code page cannot hold becomes "?" (as the Windows conversion does by default).
QByteArray AnsiBytes(const QString &Text);

// Standard Base64 (RFC 4648) of AnsiBytes(Text), without line breaks; "" for "".
QString Base64Encode(const QString &Text);

// Code of the text's first character in the code page; 0 for an empty text.
int GetZeichenCode(const QString &Zeichen);

} // namespace modCrypt
