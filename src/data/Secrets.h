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

// Login secrets that only need checking are kept as a one-way hash (Argon2id,
// libsodium's crypto_pwhash_str) behind this marker.
inline const QString HashMarker = QStringLiteral("QDHASH1:");

// The hashed form of a password; empty stays empty. When it cannot be made the
// answer is empty, *ok False and LetzterFehler() names the cause.
QString Hash(const QString &plain, bool *ok = nullptr);
bool IsHash(const QString &stored);
// Whether a typed text matches a stored login secret: a hashed value is verified,
// a value without the marker is compared exactly as the plain password. An empty
// stored value or an empty typed text never match.
bool Matches(const QString &stored, const QString &typed);

// Where the key lives (the user's configuration folder); for tests.
QString KeyFilePath();

} // namespace Secrets
