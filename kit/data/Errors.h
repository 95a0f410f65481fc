#pragma once
// The one error family of the program. Every failure a user can cause ends in one of
// these; the handler guard of kit/ui shows message() in the default error box.
#include <QString>
#include <stdexcept>

namespace kit {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// The database server (or the driver) refused something; message() is the server's own text.
class DbError : public Error {
public:
    explicit DbError(const QString& message, int serverCode = 0)
        : Error(message), m_code(serverCode) {}
    int serverCode() const noexcept { return m_code; }

private:
    int m_code;
};

// The connection to the server was lost while a statement ran, and the statement was not
// repeated (a write, or anything inside a transaction, which the server rolled back).
// restored() tells whether the data layer could connect again.
class ConnectionLostError : public DbError {
public:
    ConnectionLostError(const QString& message, int serverCode, bool restored)
        : DbError(message, serverCode), m_restored(restored) {}
    bool restored() const noexcept { return m_restored; }

private:
    bool m_restored;
};

// A value could not be converted ("'abc' is not a valid integer value").
class ConversionError : public Error {
public:
    using Error::Error;
};

// An operation in the wrong dataset state ("dataset is closed", "not in edit or insert mode").
class StateError : public Error {
public:
    using Error::Error;
};

} // namespace kit
