#include "db/ProgramDatabase.h"

#include "db/ConnectionSettings.h"
#include "db/ConnectionRecovery.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/ui/ServerProbe.h"

ProgramDatabase* DataModule1 = nullptr;

ProgramDatabase::ProgramDatabase(QObject* parent) : QObject(parent), slip(new kit::Connection(this))
{
    slip->setObjectName(QStringLiteral("slip"));
    installConnectionRecovery(slip);
    kit::Connection::setDefaultConnection(slip);
}

ProgramDatabase::~ProgramDatabase()
{
    if (kit::Connection::defaultConnection() == slip)
        kit::Connection::setDefaultConnection(nullptr);
    if (DataModule1 == this)
        DataModule1 = nullptr;
}

void ProgramDatabase::connectAtStart()
{
    const ConnectionSettings s = readConnectionSettings();
    m_triedAtStart = true;
    // A settings file that reads only in part is reported, and no server is tried with what
    // could be read of it.
    const QString fault = connectionSettingsFault();
    if (!fault.isEmpty())
        throw kit::Error(fault);
    checkServerName(s.server);
    slip->setParams(connectionParams(s.server, portNumber(s.port), s.database, s.username, s.password,
                                     s.fallbackServers));
    // Waiting visibly for the first server; with other servers to fall back on, the connection
    // itself tries them in turn.
    const kit::ProbeResult probe = kit::probeServer(slip->params());
    if (probe == kit::ProbeResult::Cancelled
        || (probe == kit::ProbeResult::NoAnswer && slip->params().fallbackServers.isEmpty()))
        throw kit::Error(kit::probeFailureText(probe, slip->params()));
    slip->open();
}

kit::Connection* sharedConnection()
{
    if (DataModule1)
        return DataModule1->slip;
    return kit::Connection::defaultConnection();
}
