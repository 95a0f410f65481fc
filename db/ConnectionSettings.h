#pragma once
// Where the connection parameters come from.
//
// Installation defaults: what a deployment gives every user (server, account, password) — the file
// named by VELMORA_DEFAULTS_FILE, else velmora-defaults.ini beside the program when it exists, else
// the installation's file (/etc/velmora/velmora-defaults.ini on Linux), section [defaults]
// (Server, Port, Database, Username, Password, Socket, SupportPhone, and for the web accounts
// SlipOfficeName, SlipDivisionName, SlipWebSystemName, WebDefaultPassword);
// VELMORA_DB_SERVER, _PORT, _NAME, _USER, _PASSWORD and _SOCKET override it. Nothing secret is
// compiled into the program.
//
// Per-user settings: connect_vlq7.ini in the user's configuration folder, section "setting2", six
// keys; missing keys fall back to the installation defaults. Written owner-only.
#include "data/Connection.h"

#include <QString>

struct InstallDefaults {
    QString server = QStringLiteral("127.0.0.1");
    QString port = QStringLiteral("3306");
    QString database = QStringLiteral("velmora_db");
    QString username;
    QString password;
    QString socket;        // optional local socket of the default server
    QString supportPhone = QStringLiteral("0 5311 2345");
    // Web accounts: the names printed at the head of an account slip, and the default password
    // that a reset gives (its hash is df_pwd row 1), shown after a reset and printed on the slip.
    QString slipOfficeName = QStringLiteral("สำนักงานจังหวัด");
    QString slipDivisionName = QStringLiteral("กลุ่มงานบริหารทั่วไป");
    QString slipWebSystemName = QStringLiteral("ระบบสลิปเงินเดือนออนไลน์");
    QString webDefaultPassword = QStringLiteral("Kav#5082!674");
};

struct ConnectionSettings {
    QString server;
    QString username;
    QString password;
    QString database;
    QString port;          // as typed: decimal text
    QString his;           // free label of the connection profile, e.g. "VPN"
};

// The installation defaults file in use (it need not exist).
QString installDefaultsPath();
// The installation's own defaults file, in the system configuration folder.
QString systemDefaultsPath();
InstallDefaults loadInstallDefaults();

// The per-user settings file (it need not exist).
QString connectionSettingsPath();
// The per-user settings over the installation defaults; "VPN" when no label is stored.
ConnectionSettings readConnectionSettings();
// Writes the six keys (creating folder, file and section), readable and writable by the owner only.
// Throws kit::Error when the file cannot be written.
void writeConnectionSettings(const ConnectionSettings& s);

// The port text as a number. Throws kit::ConversionError when it is not a whole number of a TCP port.
int portNumber(const QString& text);

// Connection parameters for the given values; the installation's local socket is used when the
// server and port are the installation's defaults. Connect timeout 60 seconds.
kit::ConnectionParams connectionParams(const QString& server, int port, const QString& database,
                                       const QString& username, const QString& password);
