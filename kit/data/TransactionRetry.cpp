#include "data/TransactionRetry.h"

#include <QtGlobal>

namespace kit {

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
                throw ConcurrentEditError(nullptr, kDeadlockErrorCode);
            qInfo("kit::runTransaction: the transaction lost against a concurrent write; running it again");
        }
    }
}

} // namespace kit
