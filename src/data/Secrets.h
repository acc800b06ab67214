#pragma once
// Protection of secrets kept in settings.ini: sealed with a key that only this user
// account on this workstation holds (a key file readable by the user alone).

#include <QString>

namespace Secrets {

// Marker that tells a protected value from a plain one.
inline const QString Marker = QStringLiteral("QDENC1:");

// The protected form of a text; empty stays empty. When it cannot be protected
// (the key cannot be created or read) the answer is empty, *ok False and
// LetzterFehler() names the cause: the text is never stored in the clear.
QString Protect(const QString &plain, bool *ok = nullptr);
// The plain text of a stored value; a value without the marker is taken as the text
// itself. A protected value that cannot be opened gives an empty text, *ok False
// and LetzterFehler() names the cause.
QString Unprotect(const QString &stored, bool *ok = nullptr);
// Why the last Protect or Unprotect failed (German), empty after a success.
QString LetzterFehler();
bool IsProtected(const QString &stored);

// Where the key lives (the user's configuration folder); for tests.
QString KeyFilePath();

} // namespace Secrets
