#pragma once
// The test database server named by the environment that ./test sets (and that
// /work/notes/testdb.env-style files export for developers):
//   VELMORA_TEST_HOST, VELMORA_TEST_PORT   TCP address (127.0.0.1 and the server's port)
//   VELMORA_TEST_SOCKET                    Unix socket (used when no host/port is given)
//   VELMORA_TEST_USER                      an account that may create and drop databases
//   VELMORA_TEST_PASSWORD_FILE             file whose first line is that account's password
//   VELMORA_TEST_APP_USER                  optional: the program's own account (rows only)
//   VELMORA_TEST_APP_PASSWORD_FILE         and its password file
//   VELMORA_TEST_APP_PORT                  optional: the port the program under test connects to
//                                          (another node of a cluster; databases are still made
//                                          through VELMORA_TEST_PORT)
//   VELMORA_TEST_CLUSTER_PORTS             optional: every node's port, comma-separated, when the
//                                          server is a cluster on 127.0.0.1 (scripts/localdb cluster)
#include <QList>
#include <QString>

#include "kit/data/Connection.h"

namespace testsupport {

struct TestServer {
    QString host;
    int port = 0;
    QString socket;
    QString user;
    QString password;   // never logged
    // The program's account, which may read and write rows but create or drop nothing; windows
    // under test connect with it so that one needing more is caught. Empty: the account above.
    QString appUser;
    QString appPassword;
    int appPort = 0;    // 0: the program connects where the databases are made
    QList<int> clusterPorts;
    QString clusterDir;  // the cluster's folder (scripts/localdb cluster), to stop and start a node

    // Throws kit::Error naming what is missing, so that a test without a server fails loudly.
    static TestServer fromEnvironment();

    bool useTcp() const { return !host.isEmpty() && port > 0; }
    // Parameters for kit::Connection (database left at its default; callers set it): the
    // administrative account, and the program's account (the same when none is given), both on
    // the program's node (appPort) when one is set.
    kit::ConnectionParams connectionParams() const;
    kit::ConnectionParams programConnectionParams() const;
    // The same account on the given TCP port of the test host (another node of a cluster).
    kit::ConnectionParams connectionParamsForPort(int tcpPort) const;
    // A [client] section for the mariadb client's --defaults-extra-file.
    QString clientOptions() const;
};

} // namespace testsupport
