/*
 * Reads the stored default-password hash from df_pwd row 1, refusing a missing row or empty value.
 */
#include "admin/WebAccounts.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "db/ConnectionSettings.h"

namespace webaccounts {

QString defaultHash()
{
    kit::Dataset q;
    q.setSql(QStringLiteral("SELECT df_password FROM df_pwd WHERE id = 1"));
    q.open();
    // A missing row yields an empty string, so both cases reach the one throw.
    const QString hash = q.isEmpty() ? QString() : q.asString(QStringLiteral("df_password"));
    if (hash.isEmpty())
        throw kit::Error(QStringLiteral("ไม่พบรหัสผ่านเริ่มต้นของระบบ (ตาราง df_pwd แถวที่ 1) "
                                        "กรุณาแจ้งผู้ดูแลระบบ"));
    return hash;
}

QString defaultPassword()
{
    return loadInstallDefaults().webDefaultPassword;
}

} // namespace webaccounts
