/*
 * Checks a new administrator's name and password, confirms the database's schema version, then
 * adds the member and any missing administrator role rows to log_chk in one transaction. It writes
 * what it added to the given stream. nameTaken runs inside that transaction, so the name check and
 * the insert happen together. The password hash is computed once, before the transaction opens.
 */
#include "setup/AddAdmin.h"

#include "setup/ScriptRunner.h"

#include "db/Passwords.h"
#include "db/SchemaVersion.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/data/TransactionRetry.h"

#include <QSqlError>
#include <QSqlQuery>

namespace setup {

namespace {

// The nine rows of the administrator profile: the commands the role opens.
const char* const kAdminRoleRows[] = {
    "ลงทะเบียนโครงการ", "ตรวจสอบโครงการ", "นำเข้าข้อมูลโครงการ",
    "ตรวจสอบข้อมูลโครงการ", "รายงานประจำปีงบประมาณ", "แผนพัฒนาจังหวัด",
    "หน่วยงานและกลุ่มงาน", "สมาชิก", "ผลการดำเนินงาน",
};
// The count comes from the array's size, so it is nine now; adding a name to the array raises it,
// and the loop below then inserts that name too.
constexpr int kAdminRoleRowCount = int(sizeof kAdminRoleRows / sizeof kAdminRoleRows[0]);

bool nameTaken(kit::Connection* connection, const QString& username)
{
    // The server compares names ignoring trailing blanks; a name is taken when it is the same exactly.
    QSqlQuery q(connection->database());
    q.prepare(QStringLiteral("SELECT username FROM user_regist WHERE username = ?"));
    q.addBindValue(username);
    if (!q.exec())
        throw kit::DbError(q.lastError().text());
    // Several rows can come back for one name, so each is compared exactly: for "ann", a stored
    // "ann " is returned but does not count as taken.
    while (q.next())
        if (q.value(0).toString() == username)
            return true;
    return false;
}

} // namespace

void addAdministrator(kit::Connection* connection, const NewAdministrator& admin, QTextStream& out)
{
    // The trimmed() comparison rejects any leading or trailing whitespace, e.g. " ann" or "ann\t".
    if (admin.username.isEmpty() || admin.username.trimmed() != admin.username)
        throw kit::Error(QStringLiteral("The user name must not be empty nor begin or end with a blank."));
    if (admin.username.size() > 100)
        throw kit::Error(QStringLiteral("The user name is longer than 100 characters."));
    if (admin.password.size() < kMinimumPasswordLength)
        throw kit::Error(QStringLiteral("The password must have at least %1 characters.").arg(kMinimumPasswordLength));
    SchemaVersion::ensureCompatible(connection);

    const QString hash = Passwords::hashPassword(admin.password);
    // Captured by reference so the report after the transaction sees the count read inside it.
    int roleRows = 0;
    kit::runTransaction(connection, [&] {
        if (nameTaken(connection, admin.username))
            throw kit::Error(QStringLiteral("There is a member named \"%1\" already.").arg(admin.username));
        execute(connection,
                QStringLiteral("INSERT INTO user_regist (username, password, user_fullname, user_cid, "
                               "user_chk, user_status) VALUES (?, ?, ?, ?, 'admin', 'Y')"),
                {admin.username, hash, admin.fullName.isEmpty() ? admin.username : admin.fullName,
                 admin.cid.isEmpty() ? QVariant() : QVariant(admin.cid)});

        roleRows = scalar(connection, QStringLiteral("SELECT COUNT(*) FROM log_chk WHERE type = 'admin'")).toInt();
        // Only rows are counted, not their detail text. With 6 existing rows the loop inserts
        // entries 6 to 8 of the array (three rows), whatever the six hold. With 9 or more rows it
        // inserts nothing.
        for (int i = roleRows; i < kAdminRoleRowCount; ++i)
            execute(connection, QStringLiteral("INSERT INTO log_chk (type, detail) VALUES ('admin', ?)"),
                    {QString::fromUtf8(kAdminRoleRows[i])});
    });

    out << "Added the administrator \"" << admin.username << "\"." << Qt::endl;
    // With exactly nine role rows, nothing is printed after the first line.
    if (roleRows < kAdminRoleRowCount)
        out << "Added " << (kAdminRoleRowCount - roleRows) << " rows of the role admin to log_chk ("
            << kAdminRoleRowCount << " give the administrator commands)." << Qt::endl;
    else if (roleRows > kAdminRoleRowCount)
        out << "Note: the role admin has " << roleRows << " rows in log_chk; only exactly "
            << kAdminRoleRowCount << " give the administrator commands." << Qt::endl;
}

} // namespace setup
