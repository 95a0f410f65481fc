#include "data/TransactionRetry.h"

#include <QtGlobal>

namespace kit {

QString concurrentWriteMessage()
{
    return QStringLiteral("ข้อมูลนี้ถูกผู้ใช้อื่นบันทึกในเวลาเดียวกัน จึงยังไม่ได้บันทึกการแก้ไขของท่าน "
                          "กรุณาเปิดข้อมูลใหม่แล้วลองบันทึกอีกครั้ง");
}

void runTransaction(Connection* conn, const std::function<void()>& work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(conn);
            work();
            tx.commit();
            return;
        } catch (const DbError& e) {
            if (e.serverCode() != kDeadlockErrorCode)
                throw;
            if (attempt >= 2)
                throw DbError(concurrentWriteMessage(), kDeadlockErrorCode);
            qInfo("kit::runTransaction: the transaction lost against a concurrent write; running it again");
        }
    }
}

} // namespace kit
