#pragma once
// The test database server named by the environment that ./test sets (and that
// /work/notes/testdb.env-style files export for developers):
//   VELMORA_TEST_HOST, VELMORA_TEST_PORT   TCP address (127.0.0.1 and the server's port)
//   VELMORA_TEST_SOCKET                    Unix socket (used when no host/port is given)
//   VELMORA_TEST_USER                      an account that may create and drop databases
//   VELMORA_TEST_PASSWORD_FILE             file whose first line is that account's password
#include <QString>

#include "data/Connection.h"

namespace testsupport {

struct TestServer {
    QString host;
    int port = 0;
    QString socket;
    QString user;
    QString password;   // never logged

    // Throws kit::Error naming what is missing, so that a test without a server fails loudly.
    static TestServer fromEnvironment();

    bool useTcp() const { return !host.isEmpty() && port > 0; }
    // Parameters for kit::Connection (database left at its default; callers set it).
    kit::ConnectionParams connectionParams() const;
    // A [client] section for the mariadb client's --defaults-extra-file.
    QString clientOptions() const;
};

} // namespace testsupport
