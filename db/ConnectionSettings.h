#pragma once
// Where the connection parameters come from.
//
// Installation defaults: what a deployment gives every user (server, account, password) — the file
// named by VELMORA_DEFAULTS_FILE, else velmora-defaults.ini beside the program when it exists, else
// the installation's file (/etc/velmora/velmora-defaults.ini on Linux), section [defaults]
// (Server, Port, Database, Username, Password, Socket, SupportPhone, Calendar, ConnectTimeout,
// FallbackServers, EnableEarlierYearCommands, and for the web accounts SlipOfficeName,
// SlipDivisionName, SlipWebSystemName, WebDefaultPassword); VELMORA_DB_SERVER, _PORT, _NAME, _USER,
// _PASSWORD and _SOCKET, and VELMORA_ENABLE_EARLIER_YEAR_COMMANDS override it. Nothing secret is
// compiled into the program.
//
// Per-user settings: connect_vlq7.ini in the user's configuration folder, section "setting2", six
// keys and the optional FallbackServers; missing keys fall back to the installation defaults.
// Written owner-only.
//
// FallbackServers: further servers of the same database, e.g. the other nodes of a Galera
// cluster, as "host" or "host:port" separated by commas or blanks; the connection tries them in
// order when the server before cannot be reached. Edited in the file; the settings window keeps it.
#include "kit/data/Connection.h"

#include <QString>

struct InstallDefaults {
    QString server = QStringLiteral("127.0.0.1");
    QString port = QString::number(kit::kDefaultPort);
    QString database = kit::kDefaultDatabase;
    QString username;
    QString password;
    QString socket;        // optional local socket of the default server
    QString supportPhone = QStringLiteral("0 5311 2345");
    QString fallbackServers;   // FallbackServers: see above
    // Web accounts: the names printed at the head of an account slip, and the default password
    // that a reset gives (its hash is df_pwd row 1), shown after a reset and printed on the slip.
    QString slipOfficeName = QStringLiteral("สำนักงานจังหวัด");
    QString slipDivisionName = QStringLiteral("กลุ่มงานบริหารทั่วไป");
    QString slipWebSystemName = QStringLiteral("ระบบสลิปเงินเดือนออนไลน์");
    QString webDefaultPassword = QStringLiteral("Kav#5082!674");
    int connectTimeout = 10; // seconds to wait for the server (ConnectTimeout, 1 to 600)
    QString calendar;      // "buddhist" or "gregorian"; empty = from the user's locale (kit::dates)
    // EnableEarlierYearCommands: administrators get the three earlier-year commands and
    // "Edit Member" on a toolbar. Off unless the installation turns it on.
    bool enableEarlierYearCommands = false;
};

struct ConnectionSettings {
    QString server;
    QString username;
    QString password;
    QString database;
    QString port;          // as typed: decimal text
    QString his;           // free label of the connection profile, e.g. "VPN"
    QString fallbackServers; // optional, as written in the file (see above)
};

// The installation defaults file in use (it need not exist).
QString installDefaultsPath();
// The installation's own defaults file, in the system configuration folder.
QString systemDefaultsPath();
InstallDefaults loadInstallDefaults();

// A yes/no setting as text: "true", "yes", "on" and "1" are yes (any case, blanks ignored);
// anything else, and an empty text, is no.
bool settingIsOn(const QString& text);

// The per-user settings file (it need not exist).
QString connectionSettingsPath();
// The per-user settings over the installation defaults; "VPN" when no label is stored.
ConnectionSettings readConnectionSettings();
// Writes the six keys and FallbackServers when there is a list (creating folder, file and
// section), readable and writable by the owner only.
// Throws kit::Error when the file cannot be written.
void writeConnectionSettings(const ConnectionSettings& s);

// What is wrong with one settings file (nothing when it does not exist): it cannot be read, or
// the number of its first line that is neither blank, a comment, a [section] nor a key=value with
// its quotes closed.
struct SettingsFileCheck {
    bool unreadable = false;
    int brokenLine = 0;
    bool clean() const { return !unreadable && brokenLine == 0; }
};
SettingsFileCheck checkSettingsFile(const QString& path);

// What is wrong with the installation defaults file or the per-user settings file, as a message
// for the user: a file that exists but cannot be read, or a line in it that is neither blank, a
// comment, a [section] nor a key=value with its quotes closed. Names the file and the line, never
// a value (the line may hold the password). Empty when both read cleanly or do not exist.
QString connectionSettingsFault();

// Throws kit::Error when the server text has blanks in it: no host name or address has.
void checkServerName(const QString& server);

// The port text as a number. Throws kit::ConversionError when it is not a whole number of a TCP port.
int portNumber(const QString& text);

// The entries of a FallbackServers value, in order, blanks dropped.
QStringList fallbackServerList(const QString& text);

// Throws kit::Error naming the entry when an entry of a FallbackServers value written as
// host:port has no host or a port that is not a whole number of a TCP port (1 to 65535). An
// entry with more than one colon is an IPv6 address and is left as it is.
void checkFallbackServers(const QString& text);

// Connection parameters for the given values; the installation's local socket is used when the
// server and port are the installation's defaults. Connect timeout from the installation defaults.
// Throws kit::Error when the fallback list has an entry no connection can use (checkFallbackServers).
kit::ConnectionParams connectionParams(const QString& server, int port, const QString& database,
                                       const QString& username, const QString& password,
                                       const QString& fallbackServers = {});
