#pragma once
// A write that may lose against another user's write at the same moment. On one server that is a
// deadlock; on a Galera cluster it is the certification failure of the transaction that committed
// second on another node. The server has then rolled the whole transaction back, so it is run
// once more from the start; a second loss is reported as a concurrent edit.
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"

#include <functional>

namespace kit {

// The server's code for a deadlock and for a Galera certification failure.
inline constexpr int kDeadlockErrorCode = 1213;

// Runs work inside a Transaction on conn (the default connection when null) and commits. When a
// statement or the commit fails with error 1213, the transaction is rolled back and work runs
// once more in a new one; when that fails with 1213 too, throws ConcurrentEditError (no dataset,
// server code 1213): the same message as a row another user changed meanwhile. Any other error is
// thrown as it is, after the rollback. work must do nothing outside the database that cannot be
// repeated. Every action of the program that writes more than one statement goes through here;
// a bare Transaction is the primitive this runs on.
void runTransaction(Connection* conn, const std::function<void()>& work);

// For tests of the actions that write through runTransaction: the next count transactions it runs
// lose at their COMMIT as if against another user's write, after the work has run; everything the
// work wrote is rolled back, as the server does. 0 ends it; the count is per process.
void loseNextTransactionsForTesting(int count);

} // namespace kit
