/*
 * Reads and writes the connection settings. Installation defaults come from an INI file and are
 * then overridden by environment variables. Per-user settings are read on top of those defaults
 * and written back owner-only through a temporary file. Files are checked line by line so that a
 * damaged file is reported by name and line number instead of being half-read. Server names, ports
 * and fallback lists are validated before connectionParams builds the parameters the shared
 * connection opens with.
 */
#include "db/ConnectionSettings.h"

#include "kit/data/Errors.h"
#include "platform/SystemPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Both the read and the write use this section, so renaming it would leave existing per-user files
// unread.
const char* const kSection = "setting2";
const QString kDefaultsFileName = QStringLiteral("velmora-defaults.ini");

// A variable that is set overrides the fallback even when its value is empty.
QString envOr(const char* name, const QString& fallback)
{
    if (qEnvironmentVariableIsSet(name))
        return qEnvironmentVariable(name);
    return fallback;
}

// A value as text, also when a hand-edited file holds an unquoted list ("a,b").
QString textValue(const QSettings& s, const QString& key, const QString& fallback)
{
    // A missing key keeps the fallback, while a key written with an empty value yields empty text.
    if (!s.contains(key))
        return fallback;
    const QVariant v = s.value(key);
    // QSettings reads an unquoted a,b as a two-item list. Joining with a comma gives back "a,b".
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

// One INI value, quoted the way QSettings reads it back unchanged (commas, quotes, backslashes,
// leading '@', line breaks and surrounding blanks included).
QByteArray iniQuoted(const QString& value)
{
    // The value is always quoted so that commas and surrounding blanks survive. A leading '@' is
    // doubled because QSettings reads @-prefixed text as a typed value.
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('"');
    if (value.startsWith(QLatin1Char('@')))
        out += QLatin1Char('@');
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\0': out += QLatin1String("\\0"); break;
        default: out += c;
        }
    }
    out += QLatin1Char('"');
    // The file is written as UTF-8, which QSettings reads by default.
    return out.toUtf8();
}

// The number of the first line QSettings would misread or drop (0 when there is none).
int firstBrokenLine(const QByteArray& text)
{
    // A byte-order mark (Windows Notepad writes one) is skipped, as QSettings skips it.
    const QList<QByteArray> lines = (text.startsWith("\xef\xbb\xbf") ? text.mid(3) : text).split('\n');
    // Returned numbers are 1-based (i + 1), counted after the byte-order mark is removed.
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray t = lines[i].trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
            continue;
        if (t.startsWith('[')) {
            if (!t.endsWith(']'))
                return i + 1;
            continue;
        }
        const int equals = t.indexOf('=');
        // A line with no '=' or nothing before it is broken; "=x" gives equals 0.
        if (equals <= 0 || t.left(equals).trimmed().isEmpty())
            return i + 1;
        // An unclosed quote would swallow the lines after it.
        bool quoted = false;
        const QByteArray value = t.mid(equals + 1);
        // A backslash skips the next character, so an escaped quote does not toggle. For example,
        // Password="a\"b" toggles twice and passes, while Server="abc toggles once and is
        // reported.
        for (int c = 0; c < value.size(); ++c) {
            if (value[c] == '\\')
                ++c;
            else if (value[c] == '"')
                quoted = !quoted;
        }
        if (quoted)
            return i + 1;
    }
    return 0;
}

enum class SettingsFile { PerUser, Defaults };

// An unreadable file takes precedence over a broken line. The messages name the file and line,
// never its content.
QString settingsFileFault(const QString& path, SettingsFile kind)
{
    const SettingsFileCheck check = checkSettingsFile(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (check.unreadable) {
        return kind == SettingsFile::Defaults
            ? QStringLiteral("อ่านไฟล์ค่าเริ่มต้นของโปรแกรม %1 ไม่ได้ กรุณาแจ้งผู้ดูแลระบบ").arg(shown)
            : QStringLiteral("อ่านไฟล์ตั้งค่าการเชื่อมต่อ %1 ไม่ได้ กรุณาแจ้งผู้ดูแลระบบ").arg(shown);
    }
    const int line = check.brokenLine;
    // Empty text means the file is absent or has no broken line.
    if (line == 0)
        return QString();
    return kind == SettingsFile::Defaults
        ? QStringLiteral("ไฟล์ค่าเริ่มต้นของโปรแกรม %1 บรรทัดที่ %2 ไม่ถูกต้อง กรุณาแจ้งผู้ดูแลระบบ")
              .arg(shown).arg(line)
        : QStringLiteral("ไฟล์ตั้งค่าการเชื่อมต่อ %1 บรรทัดที่ %2 ไม่ถูกต้อง "
                         "กรุณาตรวจค่าในหน้าต่างตั้งค่าการเชื่อมต่อ แล้วกด \"เชื่อมฐานข้อมูล\" เพื่อบันทึกใหม่")
              .arg(shown).arg(line);
}

} // namespace

// A missing file counts as clean. A directory, a file that cannot be opened, or a read error
// counts as unreadable with no line.
SettingsFileCheck checkSettingsFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return {true, 0};
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {true, 0};
    return {false, firstBrokenLine(text)};
}

QString connectionSettingsFault()
{
    // The defaults file is checked first, and only its fault is returned. A broken per-user file
    // is therefore reported only once the defaults file is clean.
    const QString defaults = settingsFileFault(installDefaultsPath(), SettingsFile::Defaults);
    if (!defaults.isEmpty())
        return defaults;
    return settingsFileFault(connectionSettingsPath(), SettingsFile::PerUser);
}

void checkServerName(const QString& server)
{
    // Any Unicode whitespace, including a tab, rejects the name; "db 1" throws.
    for (const QChar c : server)
        if (c.isSpace())
            throw kit::Error(QStringLiteral("ชื่อเซิร์ฟเวอร์ \"%1\" มีช่องว่าง กรุณาพิมพ์ชื่อหรือที่อยู่ของเซิร์ฟเวอร์"
                                            "โดยไม่เว้นวรรค เช่น 192.168.1.10")
                                 .arg(server));
}

QString systemDefaultsPath()
{
    return QDir(platform::systemConfigFolder()).filePath(kDefaultsFileName);
}

QString installDefaultsPath()
{
    // The variable wins even if it names a missing file. loadInstallDefaults then keeps the
    // built-in values.
    if (qEnvironmentVariableIsSet("VELMORA_DEFAULTS_FILE"))
        return qEnvironmentVariable("VELMORA_DEFAULTS_FILE");
    // A file beside the program (a build tree, a portable copy) comes before the installation's.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(kDefaultsFileName);
    if (QFileInfo::exists(beside))
        return beside;
    return systemDefaultsPath();
}

InstallDefaults loadInstallDefaults()
{
    InstallDefaults d;
    const QString path = installDefaultsPath();
    // Without the file, the struct's own initial values stand, and the environment overrides below
    // still apply.
    if (QFileInfo::exists(path)) {
        QSettings f(path, QSettings::IniFormat);
        f.beginGroup(QStringLiteral("defaults"));
        d.server = textValue(f, QStringLiteral("Server"), d.server);
        d.port = textValue(f, QStringLiteral("Port"), d.port);
        d.database = textValue(f, QStringLiteral("Database"), d.database);
        d.username = textValue(f, QStringLiteral("Username"), d.username);
        d.password = textValue(f, QStringLiteral("Password"), d.password);
        d.socket = textValue(f, QStringLiteral("Socket"), d.socket);
        d.supportPhone = textValue(f, QStringLiteral("SupportPhone"), d.supportPhone);
        d.fallbackServers = textValue(f, QStringLiteral("FallbackServers"), d.fallbackServers);
        d.slipOfficeName = textValue(f, QStringLiteral("SlipOfficeName"), d.slipOfficeName);
        d.slipDivisionName = textValue(f, QStringLiteral("SlipDivisionName"), d.slipDivisionName);
        d.slipWebSystemName = textValue(f, QStringLiteral("SlipWebSystemName"), d.slipWebSystemName);
        d.webDefaultPassword = textValue(f, QStringLiteral("WebDefaultPassword"), d.webDefaultPassword);
        bool ok = false;
        // A ConnectTimeout of "0", "601" or "ten" leaves the initial 10 seconds.
        const int timeout = textValue(f, QStringLiteral("ConnectTimeout"), QString()).toInt(&ok);
        if (ok && timeout >= 1 && timeout <= 600)
            d.connectTimeout = timeout;
        d.calendar = textValue(f, QStringLiteral("Calendar"), d.calendar);
        // A missing key gives empty text, which settingIsOn reads as off.
        d.enableEarlierYearCommands = settingIsOn(textValue(f, QStringLiteral("EnableEarlierYearCommands"), QString()));
    }
    // The environment is applied after the file so that it wins. SupportPhone, Calendar,
    // ConnectTimeout, FallbackServers and the slip names have no environment override.
    d.server = envOr("VELMORA_DB_SERVER", d.server);
    d.port = envOr("VELMORA_DB_PORT", d.port);
    d.database = envOr("VELMORA_DB_NAME", d.database);
    d.username = envOr("VELMORA_DB_USER", d.username);
    d.password = envOr("VELMORA_DB_PASSWORD", d.password);
    d.socket = envOr("VELMORA_DB_SOCKET", d.socket);
    if (qEnvironmentVariableIsSet("VELMORA_ENABLE_EARLIER_YEAR_COMMANDS"))
        d.enableEarlierYearCommands = settingIsOn(qEnvironmentVariable("VELMORA_ENABLE_EARLIER_YEAR_COMMANDS"));
    return d;
}

bool settingIsOn(const QString& text)
{
    // For example, " Yes " is on, while "y" and "2" are off.
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("on")
        || t == QLatin1String("1");
}

QString connectionSettingsPath()
{
    // The file name is fixed. Its folder comes from the application's configuration location and
    // may not exist yet.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("connect_vlq7.ini"));
}

ConnectionSettings readConnectionSettings()
{
    const InstallDefaults d = loadInstallDefaults();
    // The label starts as "VPN" because the defaults carry none. The socket, timeout and calendar
    // are not part of this struct.
    ConnectionSettings s{d.server, d.username, d.password, d.database, d.port, QStringLiteral("VPN"),
                         d.fallbackServers};
    const QString path = connectionSettingsPath();
    // With no per-user file, the defaults are returned unchanged.
    if (!QFileInfo::exists(path))
        return s;
    QSettings f(path, QSettings::IniFormat);
    f.beginGroup(QLatin1String(kSection));
    s.server = textValue(f, QStringLiteral("Server"), s.server);
    s.username = textValue(f, QStringLiteral("Username"), s.username);
    s.password = textValue(f, QStringLiteral("Password"), s.password);
    s.database = textValue(f, QStringLiteral("Database"), s.database);
    s.port = textValue(f, QStringLiteral("Port"), s.port);
    s.his = textValue(f, QStringLiteral("HIS"), s.his);
    s.fallbackServers = textValue(f, QStringLiteral("FallbackServers"), s.fallbackServers);
    return s;
}

void writeConnectionSettings(const ConnectionSettings& s)
{
    const QString path = connectionSettingsPath();
    const QString folder = QFileInfo(path).absolutePath();
    // A folder made here is the owner's alone from the start (its parents are the desktop's).
    const QFileInfo folderInfo(folder);
    // Missing parents are made with ordinary permissions, and only the last folder is made
    // owner-only. An existing folder is left as it is.
    if (!folderInfo.exists()
        && !(QDir().mkpath(folderInfo.absolutePath())
             && QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)))
        throw kit::Error(QStringLiteral("สร้างโฟลเดอร์ตั้งค่า %1 ไม่ได้ จึงบันทึกการตั้งค่าไม่ได้").arg(folder));

    // Written through a temporary file that is owner-only from the start, then renamed over the
    // old file: the password never sits in a file that others may read, and a failed write
    // leaves the previous settings intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw kit::Error(QStringLiteral("บันทึกไฟล์ตั้งค่าการเชื่อมต่อ %1 ไม่ได้ กรุณาตรวจสอบสิทธิ์การเขียนไฟล์").arg(path));
    // Permissions are set on the temporary file before anything is written to it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // The text is built by hand, not through QSettings. The file therefore ends up with this one
    // section and these keys in a fixed order, and any other sections or keys in an older file are
    // not carried over.
    QByteArray text = QByteArray("[") + kSection + "]\n";
    const QList<QPair<const char*, QString>> keys = {
        {"Server", s.server},     {"Username", s.username}, {"Password", s.password},
        {"Database", s.database}, {"Port", s.port},         {"HIS", s.his},
    };
    for (const auto& [key, value] : keys)
        text += QByteArray(key) + '=' + iniQuoted(value) + '\n';
    // A blank list is omitted, so a later read falls back to the defaults' FallbackServers.
    if (!s.fallbackServers.trimmed().isEmpty())
        text += "FallbackServers=" + iniQuoted(s.fallbackServers.trimmed()) + '\n';
    file.write(text);
    // commit renames the temporary file over the old one; if it fails, the previous file stays as
    // it was.
    if (!file.commit())
        throw kit::Error(QStringLiteral("บันทึกไฟล์ตั้งค่าการเชื่อมต่อ %1 ไม่ได้ กรุณาตรวจสอบสิทธิ์การเขียนไฟล์").arg(path));
    // An older file may have been created with wider permissions by another tool.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

int portNumber(const QString& text)
{
    bool ok = false;
    // The text is trimmed and read in base 10, and 0 is accepted. " 3306" gives 3306, while "0x10"
    // and "70000" throw.
    const int port = text.trimmed().toInt(&ok, 10);
    if (!ok || port < 0 || port > 65535)
        throw kit::ConversionError(
            QStringLiteral("หมายเลขพอร์ต \"%1\" ไม่ถูกต้อง กรุณาใส่เป็นตัวเลขไม่เกิน 65535 เช่น 3306").arg(text));
    return port;
}

QStringList fallbackServerList(const QString& text)
{
    // Any run of commas, semicolons or whitespace separates entries; "a, b;;c" gives a, b and c.
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

void checkFallbackServers(const QString& text)
{
    static const QRegularExpression portDigits(QStringLiteral("^[0-9]{1,5}$"));
    for (const QString& entry : fallbackServerList(text)) {
        // Entries with no colon (a bare host) or with several colons are not checked.
        if (entry.count(u':') != 1)
            continue;
        const qsizetype colon = entry.indexOf(u':');
        const QString port = entry.mid(colon + 1);
        // The regex allows only 1 to 5 digits. ":3306", "db:0", "db:abc" and "db:123456" throw,
        // while "db:3306" passes.
        if (colon == 0 || !portDigits.match(port).hasMatch() || port.toInt() < 1 || port.toInt() > 65535)
            throw kit::Error(QStringLiteral("รายการเซิร์ฟเวอร์สำรอง (FallbackServers) มี \"%1\" ซึ่งไม่ใช่ชื่อเซิร์ฟเวอร์"
                                            "กับหมายเลขพอร์ต (ตัวเลข 1 ถึง 65535) เช่น db2.province.local:3306 "
                                            "กรุณาแจ้งผู้ดูแลระบบให้แก้ไขในไฟล์ตั้งค่า")
                                 .arg(entry));
    }
}

kit::ConnectionParams connectionParams(const QString& server, int port, const QString& database,
                                       const QString& username, const QString& password,
                                       const QString& fallbackServers)
{
    // The list is validated first, so a bad entry throws before any parameters are built.
    checkFallbackServers(fallbackServers);
    kit::ConnectionParams p;
    p.server = server;
    p.port = port;
    p.database = database;
    p.user = username;
    p.password = password;
    p.fallbackServers = fallbackServerList(fallbackServers);
    // The defaults file is read again on every call.
    const InstallDefaults d = loadInstallDefaults();
    p.connectTimeout = d.connectTimeout;
    bool defaultPortOk = false;
    const int defaultPort = d.port.trimmed().toInt(&defaultPortOk);
    if (!d.socket.isEmpty() && server.compare(d.server, Qt::CaseInsensitive) == 0 && defaultPortOk
        && defaultPort == port)
        p.unixSocket = d.socket;
    return p;
}
