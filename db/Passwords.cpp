#include "db/Passwords.h"

#include "kit/data/Errors.h"

#include <sodium.h>

#include <QByteArray>

namespace {

void ensureSodium()
{
    // sodium_init is safe to call again, but once is enough; it fails only when the system
    // random source is unusable, and then no hash may be made.
    static const int initialised = sodium_init();
    if (initialised < 0)
        throw kit::Error(QStringLiteral("The password library could not be initialised."));
}

// Fixed-length digest of a clear-text value, so that comparing two values takes the same time
// whatever their lengths and contents.
QByteArray digest(const QByteArray& text)
{
    QByteArray out(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char*>(text.constData()), size_t(text.size()),
                       nullptr, 0);
    return out;
}

} // namespace

namespace Passwords {

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw kit::Error(QStringLiteral("The password hash could not be computed (not enough memory)."));
    return QString::fromLatin1(out);
}

void spendVerifyTime(const QString& password)
{
    // A hash of a random text, made once per run with the same limits as every stored hash.
    static const QString dummy = [] {
        ensureSodium();
        unsigned char random[16];
        randombytes_buf(random, sizeof random);
        return hashPassword(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random),
                                                           sizeof random).toHex()));
    }();
    (void)verify(password, dummy);
}

bool isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

bool verify(const QString& password, const QString& stored)
{
    ensureSodium();
    const QByteArray typed = password.toUtf8();
    if (isHash(stored)) {
        const QByteArray hash = stored.toLatin1();
        return crypto_pwhash_str_verify(hash.constData(), typed.constData(),
                                        static_cast<unsigned long long>(typed.size())) == 0;
    }
    if (stored.isEmpty())
        return false; // an empty clear-text password is no password
    const QByteArray a = digest(typed);
    const QByteArray b = digest(stored.toUtf8());
    return sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace Passwords
