/*
 * Creates the shared connection slip and makes it the default connection while the module lives.
 * connectAtStart opens it with the stored settings, server list included. sharedConnection prefers
 * the module's connection over the default.
 */
#include "MyMDU.h"

#include "ConnectionSettings.h"

#include "data/Connection.h"
#include "data/Errors.h"

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1(QObject* parent) : QObject(parent), slip(new kit::Connection(this))
{
    slip->setObjectName(QStringLiteral("slip"));
    kit::Connection::setDefaultConnection(slip);
}

TDataModule1::~TDataModule1()
{
    // Clears the default only while it is still this connection, so a connection registered later
    // stays the default.
    if (kit::Connection::defaultConnection() == slip)
        kit::Connection::setDefaultConnection(nullptr);
    if (DataModule1 == this)
        DataModule1 = nullptr;
}

void TDataModule1::connectAtStart()
{
    const ConnectionSettings s = readConnectionSettings();
    slip->setParams(connectionParams(s.server, portNumber(s.port), s.database, s.username, s.password,
                                     s.fallbackServers));
    slip->open();
}

kit::Connection* sharedConnection()
{
    if (DataModule1)
        return DataModule1->slip;
    return kit::Connection::defaultConnection();
}
