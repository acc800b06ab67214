/*
 * Encrypts stored passwords with libsodium's secretbox under a random key kept in a per-user key
 * file, and hashes passwords with crypto_pwhash. Protect seals a text as Marker plus base64 of
 * nonce and box; Unprotect reverses it; Hash and Matches handle the one-way form marked by
 * HashMarker. Protect, Unprotect and Hash clear the shared error text at their start, and a
 * failure leaves its German message there for LetzterFehler. libsodium is initialised once, on the
 * first call that needs it.
 */
#include "Secrets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sodium.h>

namespace {

// Message of the last failure of Protect, Unprotect or Hash; empty when the last of these
// succeeded.
QString g_fehler;

void fehler(const QString &text)
{
    g_fehler = text;
}

// sodium_init returns 0 on the first success and 1 when already initialised, so >= 0 accepts both;
// the static local keeps the result for the whole run.
bool ensureSodium()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// Reads the key, creating it (mode 0600) on first use. Empty on failure.
QByteArray loadKey(bool create)
{
    // An existing file counts only when it holds exactly crypto_secretbox_KEYBYTES bytes. A file
    // that exists but cannot be opened gets its own message, apart from one that is missing.
    const QString path = Secrets::KeyFilePath();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray key = f.readAll();
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        fehler(QStringLiteral("Die Schlüsseldatei %1 ist unbrauchbar.").arg(QDir::toNativeSeparators(path)));
        return {};
    }
    // Unprotect passes create=false: a new key could not open a value sealed under another key, so
    // a missing key is reported, not made.
    if (QFileInfo::exists(path) || !create) {
        fehler(QFileInfo::exists(path)
                   ? QStringLiteral("Die Schlüsseldatei %1 kann von diesem Benutzerkonto nicht gelesen werden.")
                         .arg(QDir::toNativeSeparators(path))
                   : QStringLiteral("Die Schlüsseldatei %1 fehlt; das Kennwort wurde unter einem anderen "
                                    "Benutzerkonto oder auf einem anderen Rechner gespeichert.")
                         .arg(QDir::toNativeSeparators(path)));
        return {};
    }
    // The result is not checked; a folder that cannot be made shows up as the open failure below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The key is fresh random bytes from libsodium, of the size secretbox requires.
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    QSaveFile out(path);
    // QSaveFile writes a temporary file and renames it on commit, so a failed step leaves no
    // partial key file at the path.
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || out.write(key) != key.size() || !out.commit()) {
        fehler(QStringLiteral("Die Schlüsseldatei %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(path)));
        return {};
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

} // namespace

namespace Secrets {

// The key lives under the user's generic config folder, or ~/.config when Qt names none; that
// makes it per user account, which is why a value sealed under one account or computer cannot be
// opened under another.
QString KeyFilePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/quandro/secret.key");
}

bool IsProtected(const QString &stored) { return stored.startsWith(Marker); }

// Empty input gives an empty result with ok true, so nothing is sealed. The nonce is new random
// bytes on each call, so the same password gives a different stored text every time.
QString Protect(const QString &plain, bool *ok)
{
    g_fehler.clear();
    if (ok)
        *ok = true;
    if (plain.isEmpty())
        return {};
    auto scheitern = [ok](const QString &text) {
        if (g_fehler.isEmpty())
            fehler(text);
        if (ok)
            *ok = false;
        return QString();   // never fall back to storing it in the clear
    };
    if (!ensureSodium())
        return scheitern(QStringLiteral("Die Verschlüsselung steht nicht zur Verfügung."));
    const QByteArray key = loadKey(true);
    // loadKey has already set its specific message; the empty text keeps it, since scheitern only
    // writes when g_fehler is empty.
    if (key.isEmpty())
        return scheitern(QString());
    const QByteArray msg = plain.toUtf8();
    QByteArray nonce(crypto_secretbox_NONCEBYTES, Qt::Uninitialized);
    randombytes_buf(nonce.data(), size_t(nonce.size()));
    // crypto_secretbox_easy puts the MAC in front of the ciphertext, so the box is MACBYTES longer
    // than the message.
    QByteArray box(int(crypto_secretbox_MACBYTES) + msg.size(), Qt::Uninitialized);
    crypto_secretbox_easy(reinterpret_cast<unsigned char *>(box.data()),
                          reinterpret_cast<const unsigned char *>(msg.constData()), size_t(msg.size()),
                          reinterpret_cast<const unsigned char *>(nonce.constData()),
                          reinterpret_cast<const unsigned char *>(key.constData()));
    // Example: a 5-byte password gives 24 nonce bytes plus 16 MAC bytes plus 5, that is 45 bytes,
    // which base64 turns into 60 characters after the marker.
    return Marker + QString::fromLatin1((nonce + box).toBase64());
}

// A value without Marker is returned unchanged with ok true, so values not sealed by Protect still
// read.
QString Unprotect(const QString &stored, bool *ok)
{
    g_fehler.clear();
    if (ok)
        *ok = true;
    if (!IsProtected(stored))
        return stored;
    auto scheitern = [ok](const QString &text) {
        if (g_fehler.isEmpty())
            fehler(text);
        if (ok)
            *ok = false;
        return QString();
    };
    if (!ensureSodium())
        return scheitern(QStringLiteral("Die Verschlüsselung steht nicht zur Verfügung."));
    const QByteArray raw = QByteArray::fromBase64(stored.mid(Marker.size()).toLatin1());
    const int nb = int(crypto_secretbox_NONCEBYTES);
    // Anything shorter than nonce plus MAC (40 bytes) cannot be a sealed value; this is checked
    // before the key is loaded, so a damaged value needs no key file.
    if (raw.size() < nb + int(crypto_secretbox_MACBYTES))
        return scheitern(QStringLiteral("Das gespeicherte Kennwort ist beschädigt."));
    const QByteArray key = loadKey(false);
    if (key.isEmpty())
        return scheitern(QString());
    const QByteArray nonce = raw.left(nb);
    const QByteArray box = raw.mid(nb);
    // The size check above makes this length zero or more.
    QByteArray msg(box.size() - int(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // A nonzero result means the MAC did not verify: another key or altered bytes, and msg is then
    // not used.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(msg.data()),
                                   reinterpret_cast<const unsigned char *>(box.constData()),
                                   size_t(box.size()),
                                   reinterpret_cast<const unsigned char *>(nonce.constData()),
                                   reinterpret_cast<const unsigned char *>(key.constData())) != 0) {
        return scheitern(QStringLiteral("Das gespeicherte Kennwort passt nicht zum Schlüssel dieses Benutzerkontos; "
                                        "es wurde unter einem anderen Benutzerkonto oder auf einem anderen Rechner "
                                        "gespeichert."));
    }
    return QString::fromUtf8(msg);
}

bool IsHash(const QString &stored) { return stored.startsWith(HashMarker); }

// crypto_pwhash_str writes a NUL-terminated text that carries salt and cost settings, so Matches
// needs nothing else to check it. Empty input gives an empty result with ok true, as in Protect.
QString Hash(const QString &plain, bool *ok)
{
    g_fehler.clear();
    if (ok)
        *ok = true;
    if (plain.isEmpty())
        return {};
    if (!ensureSodium()) {
        fehler(QStringLiteral("Die Verschlüsselung steht nicht zur Verfügung."));
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray msg = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The interactive limits set time and memory; a failure here comes from the memory not being
    // available, which is what the message says.
    if (crypto_pwhash_str(out, msg.constData(), size_t(msg.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0) {
        fehler(QStringLiteral("Für das Kennwort ist nicht genug Speicher frei."));
        if (ok)
            *ok = false;
        return {};
    }
    return HashMarker + QString::fromLatin1(out);
}

// Either text empty means no match. A stored value without HashMarker is compared as exact,
// case-sensitive text; a hashed one is checked by crypto_pwhash_str_verify with the settings read
// from the hash. g_fehler is neither cleared nor set here.
bool Matches(const QString &stored, const QString &typed)
{
    if (stored.isEmpty() || typed.isEmpty())
        return false;
    if (!IsHash(stored))
        return typed == stored;
    if (!ensureSodium())
        return false;
    const QByteArray hash = stored.mid(HashMarker.size()).toLatin1();
    const QByteArray msg = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), msg.constData(), size_t(msg.size())) == 0;
}

// Read right after a failed call, since the next Protect, Unprotect or Hash clears it.
QString LetzterFehler()
{
    return g_fehler;
}

} // namespace Secrets
