#pragma once
// The data module: owner of the one database connection that every window shares.
#include <QObject>

namespace kit { class Connection; }

class ProgramDatabase : public QObject {
    Q_OBJECT
public:
    // Creates the shared connection `slip` with the connection settings (the per-user settings
    // file over the installation defaults) and makes it the connection of every dataset.
    // Does not connect: see connectAtStart().
    explicit ProgramDatabase(QObject* parent = nullptr);
    ~ProgramDatabase() override;

    // The first connection of the run, with the settings the module was created with.
    // Throws kit::Error (the server's text) or kit::ConversionError (a port that is not a number).
    // Waits for the server visibly, with a cancel button, at most the connect timeout.
    void connectAtStart();
    // Whether connectAtStart() ran: the login window then does not try a second time.
    bool triedAtStart() const { return m_triedAtStart; }

    kit::Connection* slip;

private:
    bool m_triedAtStart = false;
};

extern ProgramDatabase* DataModule1;

// The shared connection: DataModule1->slip, or the default connection when no data module exists.
kit::Connection* sharedConnection();
