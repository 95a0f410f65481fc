/*
 * Runs work inside a Transaction and commits, running it once more when it fails with code 1213. A
 * second 1213 becomes ConcurrentEditError. A process-wide counter can force simulated losses for
 * tests.
 */
#include "kit/data/TransactionRetry.h"

#include <QtGlobal>

namespace kit {

namespace {
int g_losesLeft = 0; // loseNextTransactionsForTesting
} // namespace

void loseNextTransactionsForTesting(int count)
{
    g_losesLeft = qMax(count, 0);
}

void runTransaction(Connection* conn, const std::function<void()>& work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(conn);
            work();
            // The simulated loss is thrown after work and before commit, so it takes the same
            // catch path as a real 1213.
            if (g_losesLeft > 0) {
                --g_losesLeft;
                throw DbError(QStringLiteral("Deadlock found when trying to get lock (simulated)"),
                              kDeadlockErrorCode);
            }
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
