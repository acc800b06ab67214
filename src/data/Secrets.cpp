#include "Secrets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sodium.h>

namespace {

bool ensureSodium()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// Reads the key, creating it (mode 0600) on first use. Empty on failure.
QByteArray loadKey(bool create)
{
    const QString path = Secrets::KeyFilePath();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray key = f.readAll();
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        return {};
    }
    if (!create)
        return {};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key);
    if (!out.commit())
        return {};
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

} // namespace

namespace Secrets {

QString KeyFilePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/quandro/secret.key");
}

bool IsProtected(const QString &stored) { return stored.startsWith(Marker); }

QString Protect(const QString &plain)
{
    if (plain.isEmpty() || !ensureSodium())
        return {};
    const QByteArray key = loadKey(true);
    if (key.isEmpty())
        return {};                           // never fall back to storing it in the clear
    const QByteArray msg = plain.toUtf8();
    QByteArray nonce(crypto_secretbox_NONCEBYTES, Qt::Uninitialized);
    randombytes_buf(nonce.data(), size_t(nonce.size()));
    QByteArray box(int(crypto_secretbox_MACBYTES) + msg.size(), Qt::Uninitialized);
    crypto_secretbox_easy(reinterpret_cast<unsigned char *>(box.data()),
                          reinterpret_cast<const unsigned char *>(msg.constData()), size_t(msg.size()),
                          reinterpret_cast<const unsigned char *>(nonce.constData()),
                          reinterpret_cast<const unsigned char *>(key.constData()));
    return Marker + QString::fromLatin1((nonce + box).toBase64());
}

QString Unprotect(const QString &stored)
{
    if (!IsProtected(stored))
        return stored;
    if (!ensureSodium())
        return {};
    const QByteArray raw = QByteArray::fromBase64(stored.mid(Marker.size()).toLatin1());
    const int nb = int(crypto_secretbox_NONCEBYTES);
    if (raw.size() < nb + int(crypto_secretbox_MACBYTES))
        return {};
    const QByteArray key = loadKey(false);
    if (key.isEmpty())
        return {};
    const QByteArray nonce = raw.left(nb);
    const QByteArray box = raw.mid(nb);
    QByteArray msg(box.size() - int(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(msg.data()),
                                   reinterpret_cast<const unsigned char *>(box.constData()),
                                   size_t(box.size()),
                                   reinterpret_cast<const unsigned char *>(nonce.constData()),
                                   reinterpret_cast<const unsigned char *>(key.constData())) != 0) {
        return {};
    }
    return QString::fromUtf8(msg);
}

} // namespace Secrets
