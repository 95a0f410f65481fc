#pragma once
// Member passwords of user_regist: argon2id hashes (libsodium). A stored value that is not a hash
// yet (a database from before hashing) is still accepted, compared in constant time, so that the
// login can replace it with its hash.
#include <QString>

namespace Passwords {

// An argon2id hash string of the password (interactive limits), ready to store in user_regist.password.
// Throws kit::Error when libsodium cannot compute it (out of memory).
QString hashPassword(const QString& password);

// True when the typed password matches the stored value: a hash is verified, any other stored
// value is compared as clear text in constant time. The typed text is used exactly (no trimming).
// An empty stored value never matches, whatever was typed.
bool verify(const QString& password, const QString& stored);

// Spends the time of one verify() against a hash without any result, for a login whose user
// name matched no account: an unknown name then costs as long as a wrong password.
void spendVerifyTime(const QString& password);

// True when the stored value is a libsodium password hash string ($argon2id$... or $argon2i$...).
bool isHash(const QString& stored);

} // namespace Passwords
