#pragma once
// A statement prepared on the server once and executed many times with new values: for loops
// that send the same few statements for many rows, where preparing each statement anew would
// cost more round trips to the server than running it. Parameters are written :name as in
// Dataset; values are always bound, never part of the statement's text.
//
// For statements without a result set (INSERT, UPDATE, DELETE) and for SELECTs whose rows are
// only counted; a window that shows rows uses a Dataset.
#include <QString>
#include <QVariant>
#include <memory>

namespace kit {

class Connection;

class PreparedStatement {
public:
    // conn == nullptr: Connection::defaultConnection() when the statement is first executed.
    explicit PreparedStatement(const QString& sql, Connection* conn = nullptr);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    QString sql() const;
    // Every occurrence of :name binds this value; unset parameters bind NULL.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;

    // Runs the statement (prepared on the first run, for the session of that run). Returns the affected rows, or for a SELECT
    // the number of rows it returned. Throws DbError with the server's text.
    qint64 execute();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kit
