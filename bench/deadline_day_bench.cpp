// bench_deadline_day: the last day before the deadline. N clerks (default 30) and an
// administrator work at once for M minutes (default 10), each in the program's own windows in a
// process of its own, against the three-node cluster (scripts/localdb cluster) or, with
// --single, one server, while the driver stops and starts a node, kills a clerk's connection and
// holds a table's rows locked for 15 s. Afterwards the database is checked against what every
// clerk was told, and one line is printed. Exit status 1 when anything was lost, duplicated or
// half-written (or a conflict went unreported, a history row is missing, a list showed another
// work group's projects, a process crashed).
//
//   bench_deadline_day [--clerks N] [--minutes M] [--seed S] [--single] [--faults restart,kill,lock]
//                      [--run-dir DIR] [--server-dir DIR] [--keep]
//
// The server comes from the VELMORA_TEST_* variables (scripts/localdb env DIR, or
// scripts/localdb cluster env DIR for the cluster). On --single the server is restarted only
// when its folder is known (--server-dir, else the folder of VELMORA_TEST_PASSWORD_FILE) and
// "restart" is among the faults.
#include "bench/deadline_day.h"

#include "db/Passwords.h"
#include "tests/support/ScratchDb.h"
#include "tests/support/TestServer.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace deadline {

namespace {
// Wall-clock milliseconds since the epoch, not a monotonic timer: the start and end stamps are
// passed to the child processes on their command lines, and each child compares them with its own
// clock.
qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// Every diagnostic goes to stderr with the program's prefix, which leaves stdout for the single
// result line that check prints.
void say(const QString& text)
{
    QTextStream(stderr) << "bench_deadline_day: " << text << Qt::endl;
}
} // namespace

// args[0] is the program's path, so parsing starts at 1. Unknown arguments and flags missing their
// value throw kit::Error, which main turns into exit status 2. Numbers that do not parse become 0
// and are then clamped: --clerks to at least 2, --minutes to at least 0.5.
Options parseOptions(const QStringList& args)
{
    Options o;
    // The default is all three kinds. A --faults value replaces this list rather than adding to
    // it, so "--faults kill" plans only kills, and "--faults ," leaves the list empty, so no fault
    // is planned.
    o.faults = {QStringLiteral("restart"), QStringLiteral("kill"), QStringLiteral("lock")};
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        // Consumes the argument after a flag by advancing the loop's own index, so the value is
        // not read again as a flag.
        auto next = [&] {
            if (i + 1 >= args.size())
                throw kit::Error(QStringLiteral("%1 needs a value").arg(a));
            return args[++i];
        };
        if (a == QLatin1String("--role"))
            o.role = next();
        else if (a == QLatin1String("--clerks"))
            o.clerks = qMax(2, next().toInt());
        else if (a == QLatin1String("--minutes"))
            o.minutes = qMax(0.5, next().toDouble());
        else if (a == QLatin1String("--seed"))
            o.seed = next().toULongLong();
        else if (a == QLatin1String("--single"))
            o.single = true;
        else if (a == QLatin1String("--faults"))
            o.faults = next().split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (a == QLatin1String("--run-dir"))
            o.runDir = next();
        else if (a == QLatin1String("--server-dir"))
            o.serverDir = next();
        else if (a == QLatin1String("--index"))
            o.index = next().toInt();
        else if (a == QLatin1String("--end"))
            o.endMs = next().toLongLong();
        else if (a == QLatin1String("--start"))
            o.startMs = next().toLongLong();
        else if (a == QLatin1String("--calibrate"))
            o.calibrate = next().toInt();
        else if (a == QLatin1String("--keep"))
            o.keep = true;
        else
            throw kit::Error(QStringLiteral("unknown argument %1 (see the head of bench/deadline_day_bench.cpp)").arg(a));
    }
    return o;
}

// One work group per pair, rounded up, and three work groups per agency, rounded up, with at least
// two agencies. For example, 30 clerks give 15 pairs and (15+2)/3 = 5 agencies; 2 clerks give 1
// pair, which yields 1, raised to 2.
int agencyCount(int clerks)
{
    const int pairs = (clerks + 1) / 2;
    return qMax(2, (pairs + 2) / 3);
}

// Derived only from the index and the clerk count, so the driver, each clerk and the administrator
// all compute the same identity without sharing any state. For example, index 7 with 30 clerks
// gives username clerk07, pair 3, orgSub 103 and org 10 + 3 % 5 = 13.
Member clerkMember(int index, int clerks)
{
    Member m;
    // The width of 2 is a minimum, so from index 100 on the name has three digits.
    m.username = QStringLiteral("clerk%1").arg(index, 2, 10, QLatin1Char('0'));
    m.password = QStringLiteral("Clerk@%1-pass").arg(index);
    m.cid = QString::number(Q_INT64_C(3300000000000) + index);
    // Integer division puts clerks 2p and 2p+1 into the same pair p, so both get the same orgSub
    // and org. setUp relies on this when it creates one work group per pair from the even-numbered
    // clerk.
    const int pair = index / 2;
    m.orgSub = 100 + pair;
    m.org = 10 + pair % agencyCount(clerks);
    return m;
}

QList<qint64> conflictSlots(int pair, const Options& o)
{
    // One slot a pair every two to three minutes, the first after 45 s; a pair's slots follow
    // from the seed so that both clerks know them.
    QRandomGenerator rng(o.seed * 101u + quint64(pair) * 13u + 1u);
    QList<qint64> slotList;
    // The run length in milliseconds; both clerks of a pair compute it from the same --minutes.
    const qint64 duration = qint64(o.minutes * 60000);
    // The first slot falls at 45–75 s but never later than 35 % of the run, so short runs can
    // still get one. For example, 1 minute gives a cap of 21000 ms; 21000 + 10000 + 10000 < 60000,
    // so a single slot falls at 21 s, and the next one, at least 141 s, lies past the end.
    qint64 at = qMin<qint64>(45000 + rng.bounded(30000), qint64(duration * 0.35));
    // A slot is kept only if the first save, 10 s after it, still leaves another 10 s before the
    // end of the run.
    while (at + kConflictSaveDelayMs + 10000 < duration) {
        slotList << at;
        at += 120000 + rng.bounded(60000);
    }
    return slotList;
}

// Reads one JSON object per line. A file that cannot be opened gives an empty list. Blank lines
// and lines that do not parse as an object are skipped, so a line cut short when a process ends
// does not stop the check.
QList<QJsonObject> readLog(const QString& path)
{
    QList<QJsonObject> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    while (!f.atEnd()) {
        const QByteArray l = f.readLine().trimmed();
        if (l.isEmpty())
            continue;
        const QJsonDocument d = QJsonDocument::fromJson(l);
        if (d.isObject())
            out << d.object();
    }
    return out;
}

namespace {

// A connection of the driver's own (the administrative account), opened again when lost.
class AdminLink {
public:
    // Only stores the settings; nothing connects until the first call to db().
    AdminLink(const testsupport::TestServer& server, const QString& database, int port, const QString& name)
        : m_server(server), m_database(database), m_port(port), m_name(name)
    {
    }
    // The QSqlDatabase handle lives in an inner block so that it is destroyed before
    // removeDatabase; Qt warns when a named connection is removed while a handle to it is still
    // alive.
    ~AdminLink()
    {
        { QSqlDatabase db = QSqlDatabase::database(m_name, false); if (db.isValid()) db.close(); }
        QSqlDatabase::removeDatabase(m_name);
    }
    // Reuses the named connection while it still answers SELECT 1. Otherwise it closes the
    // connection and opens it again with the same settings, so a node restart or a killed session
    // between two calls costs only a reconnect. The 5 s connect timeout bounds the wait on a
    // stopped node, and a failed reopen throws.
    QSqlDatabase db()
    {
        QSqlDatabase d = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        if (d.isOpen()) {
            QSqlQuery ping(d);
            if (ping.exec(QStringLiteral("SELECT 1")))
                return d;
            d.close();
        }
        d.setHostName(QStringLiteral("127.0.0.1"));
        d.setPort(m_port);
        d.setDatabaseName(m_database);
        d.setUserName(m_server.user);
        d.setPassword(m_server.password);
        d.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
        if (!d.open())
            throw kit::Error(QStringLiteral("the driver cannot connect to port %1: %2").arg(m_port).arg(d.lastError().text()));
        // Sets the session to utf8mb4 so that Thai text, in the setup inserts and in the values
        // the check binds, reaches the server in the same encoding as the stored text.
        QSqlQuery(d).exec(QStringLiteral("SET NAMES utf8mb4"));
        return d;
    }
    // Values bind positionally, in order, to the ? placeholders. Each row comes back as a list in
    // the SELECT's column order. On failure it throws with both the SQL and the server's message.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw kit::Error(QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList r;
            for (int c = 0; c < q.record().count(); ++c)
                r << q.value(c);
            out << r;
        }
        return out;
    }
    // Runs an unprepared statement with no bound values; used for setUp's inserts, which are built
    // with arg(), and for KILL.
    void exec(const QString& sql)
    {
        QSqlQuery q(db());
        if (!q.exec(sql))
            throw kit::Error(QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
    }
    // The first column of the first row, or 0 when the query returns no rows, as for a COUNT over
    // an empty group.
    qint64 count(const QString& sql, const QVariantList& values = {})
    {
        const auto r = rows(sql, values);
        return r.isEmpty() ? 0 : r.first().value(0).toLongLong();
    }

private:
    testsupport::TestServer m_server;
    QString m_database;
    int m_port;
    QString m_name;
};

// Wraps the value in double quotes and puts a backslash before each quote or backslash, so a
// password containing them keeps its form in the settings file. For example, a"b becomes "a\"b".
QString iniQuoted(const QString& v)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : v) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

// Nearest-rank percentile over a sorted copy, since the list is taken by value. For example, with
// 20 values and p = 0.95, ceil(19) - 1 = 18, so the result is the 19th smallest. An empty list
// gives 0, which check reads as no idle figure.
double percentile(QList<qint64> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int at = qBound(0, int(std::ceil(p * values.size())) - 1, int(values.size()) - 1);
    return double(values[at]);
}

struct Fault {
    qint64 at = 0;  // ms after the start
    QString kind;
};

// Runs the whole test in order: setUp, the idle calibration, the clerks and administrator, the
// fault loop, and then check.
class Driver {
public:
    // The member generator is seeded from --seed, so the choice of node to restart and of session
    // to kill repeats for a given seed, as long as the same sessions exist.
    explicit Driver(const Options& o) : m_o(o), m_rng(o.seed) {}
    int run();

private:
    Options m_o;
    QRandomGenerator m_rng;
    testsupport::TestServer m_server;
    // Clerks are spread over these ports by writeSettings, and the driver's own links use the
    // first one.
    QList<int> m_ports;        // every node (one on --single)
    QString m_serverDir;       // the single server's folder, or the cluster's
    QString m_database;
    // Created in run once the scratch database exists, and reset before run returns, so it is
    // closed before `scratch` is destroyed.
    std::unique_ptr<AdminLink> m_admin;
    QString m_sourceDir;
    // Kept for the stderr report after the run, skipped faults included.
    QStringList m_faultLog;
    // Counts only the faults that inject carries through to its end. A skipped restart and a kill
    // with no session to end both return early and are not counted.
    int m_faults = 0;

    void setUp();
    void writeSettings(int index, const QString& path) const;
    QProcess* spawn(const QString& role, int index, const QStringList& extra, qint64 startMs, qint64 endMs);
    QList<Fault> planFaults() const;
    void inject(const Fault& f);
    bool runScript(const QStringList& args, int timeoutMs = 300000);
    int check(qint64 runMs);
};

// Runs scripts/localdb from the source tree with its output merged and waits up to timeoutMs (five
// minutes by default). On a timeout or a nonzero exit it prints the output and returns false.
// inject ignores the result, so a failed stop or start shows up only on stderr.
bool Driver::runScript(const QStringList& args, int timeoutMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(m_sourceDir + QStringLiteral("/scripts/localdb"), args);
    const bool done = p.waitForFinished(timeoutMs);
    const QString out = QString::fromUtf8(p.readAll()).trimmed();
    if (!done || p.exitCode() != 0) {
        say(QStringLiteral("scripts/localdb %1 failed: %2").arg(args.join(QLatin1Char(' ')), out));
        return false;
    }
    return true;
}

void Driver::writeSettings(int index, const QString& path) const
{
    // Clerks are spread over the nodes by index. For example, with three ports A, B and C, index 4
    // gets primary B (4 % 3 = 1) and fallbacks C then A. With one port the loop adds nothing, and
    // no FallbackServers entry is written.
    const int n = int(m_ports.size());
    const int primary = m_ports[index % n];
    QStringList fallbacks;
    for (int k = 1; k < n; ++k)
        fallbacks << QStringLiteral("127.0.0.1:%1").arg(m_ports[(index + k) % n]);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw kit::Error(QStringLiteral("cannot write %1").arg(path));
    // Owner-only permissions, set once the file has been opened and therefore exists, because the
    // file holds a password.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The application account is used when one is configured; otherwise the clerks log in with the
    // administrative credentials.
    const QString appUser = m_server.appUser.isEmpty() ? m_server.user : m_server.appUser;
    const QString appPassword = m_server.appUser.isEmpty() ? m_server.password : m_server.appPassword;
    QTextStream s(&f);
    s << "[defaults]\n"
      << "Server=" << iniQuoted(QStringLiteral("127.0.0.1")) << '\n'
      << "Port=" << iniQuoted(QString::number(primary)) << '\n'
      << "Database=" << iniQuoted(m_database) << '\n'
      << "Username=" << iniQuoted(appUser) << '\n'
      << "Password=" << iniQuoted(appPassword) << '\n'
      << "ConnectTimeout=5\n";
    if (!fallbacks.isEmpty())
        s << "FallbackServers=" << iniQuoted(fallbacks.join(QStringLiteral(", "))) << '\n';
}

// Fills the scratch database with one agency per agencyCount (org_id from 10), one work group per
// pair, and one user per clerk. Only integers are pasted into the first two statements; every user
// value is bound.
void Driver::setUp()
{
    const int agencies = agencyCount(m_o.clerks);
    for (int a = 0; a < agencies; ++a)
        m_admin->exec(QStringLiteral("INSERT INTO organize_list (org_id, org_full_name, org_sort_name, gov_status) "
                                     "VALUES (%1, 'สำนักงานทดสอบที่ %2', 'สทส.%2', 'Y')")
                          .arg(10 + a)
                          .arg(a + 1));
    // The even-numbered clerk stands for its pair, since clerkMember gives 2p and 2p+1 the same
    // org and orgSub.
    for (int p = 0; p < (m_o.clerks + 1) / 2; ++p) {
        const Member m = clerkMember(p * 2, m_o.clerks);
        m_admin->exec(QStringLiteral("INSERT INTO organize_sub_list (org_sub_id, org_id, org_sub_full_name, org_sub_sort_name) "
                                     "VALUES (%1, %2, 'กลุ่มงานทดสอบที่ %3', 'กท.%3')")
                          .arg(m.orgSub)
                          .arg(m.org)
                          .arg(p + 1));
    }
    // user_regist_id is 100 + index. Passwords go through the program's own
    // Passwords::hashPassword, so that the clerks' logins through the windows can match them.
    for (int i = 0; i < m_o.clerks; ++i) {
        const Member m = clerkMember(i, m_o.clerks);
        m_admin->rows(QStringLiteral(
                          "INSERT INTO user_regist (user_regist_id, username, password, user_cid, user_fullname, user_chk, "
                          "user_status, org_id, org_sub_id, m_id, position_name, position_type, email, telephone) "
                          "VALUES (?, ?, ?, ?, ?, 'user', 'Y', ?, ?, 1, 'เจ้าพนักงานธุรการ', 4, ?, '053-000100')"),
                      {100 + i, m.username, Passwords::hashPassword(m.password), m.cid,
                       QStringLiteral("นายเสมียน ที่%1").arg(i), m.org, m.orgSub,
                       QStringLiteral("%1@example.org").arg(m.username)});
    }
}

QProcess* Driver::spawn(const QString& role, int index, const QStringList& extra, qint64 startMs, qint64 endMs)
{
    // Parented to the application object, so the process objects outlive every local list and are
    // never deleted during the run.
    auto* p = new QProcess(qApp);
    const QString name = role == QLatin1String("clerk") ? QStringLiteral("clerk%1").arg(index, 2, 10, QLatin1Char('0')) : role;
    // Files are named after clerkNN or the role. The "-idle" suffix is added whenever extra
    // arguments are given, which only the calibration call does, so the idle run of clerk 0 does
    // not overwrite clerk00's settings or output.
    const QString settings = QStringLiteral("%1/%2.ini").arg(m_o.runDir, name + (extra.isEmpty() ? QString() : QStringLiteral("-idle")));
    writeSettings(index, settings);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMORA_DEFAULTS_FILE"), settings);
    // These variables are removed from the child's environment, so the child does not inherit the
    // driver's own server settings next to the settings file written for it.
    for (const char* var : {"VELMORA_DB_SERVER", "VELMORA_DB_PORT", "VELMORA_DB_NAME", "VELMORA_DB_USER",
                            "VELMORA_DB_PASSWORD", "VELMORA_DB_SOCKET"})
        env.remove(QString::fromLatin1(var));
    p->setProcessEnvironment(env);
    // The child's output, with stderr merged into it by the next call, goes to a file in the run
    // folder.
    p->setStandardOutputFile(QStringLiteral("%1/%2.out").arg(m_o.runDir, name + (extra.isEmpty() ? QString() : QStringLiteral("-idle"))));
    p->setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("--role"), role, QStringLiteral("--index"), QString::number(index),
                     QStringLiteral("--clerks"), QString::number(m_o.clerks), QStringLiteral("--minutes"),
                     QString::number(m_o.minutes), QStringLiteral("--seed"), QString::number(m_o.seed),
                     QStringLiteral("--run-dir"), m_o.runDir, QStringLiteral("--start"), QString::number(startMs),
                     QStringLiteral("--end"), QString::number(endMs)};
    // The same executable is started again; the --role argument makes main choose runClerk or
    // runAdmin.
    p->start(QCoreApplication::applicationFilePath(), args + extra);
    return p;
}

QList<Fault> Driver::planFaults() const
{
    // A generator separate from m_rng, so the plan for a seed does not depend on how many random
    // draws inject makes.
    QRandomGenerator rng(m_o.seed * 7u + 3u);
    const qint64 duration = qint64(m_o.minutes * 60000);
    // Each fault falls uniformly between 10 % and 80 % of the run.
    auto at = [&] { return qint64(duration * (0.1 + 0.7 * rng.generateDouble())); };
    QList<Fault> faults;
    auto add = [&](const QString& kind, int times) {
        for (int k = 0; k < times; ++k)
            faults << Fault{at(), kind};
    };
    // Counts scale with the run length and are at least one each. For example, 10 minutes gives 2
    // restarts, lround(3.33) = 3 kills and 2 locks, seven faults in all.
    if (m_o.faults.contains(QStringLiteral("restart")))
        add(QStringLiteral("restart"), qMax(1, int(std::lround(2 * m_o.minutes / 10))));
    if (m_o.faults.contains(QStringLiteral("kill")))
        add(QStringLiteral("kill"), qMax(1, int(std::lround(m_o.minutes / 3))));
    if (m_o.faults.contains(QStringLiteral("lock")))
        add(QStringLiteral("lock"), qMax(1, int(std::lround(m_o.minutes / 5))));
    // Sorted by time, because run always takes the first entry once its moment has come.
    std::sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) { return a.at < b.at; });
    return faults;
}

void Driver::inject(const Fault& f)
{
    const QString when = QDateTime::currentDateTimeUtc().toString(QStringLiteral("HH:mm:ss"));
    if (f.kind == QLatin1String("restart")) {
        if (m_ports.size() > 1) {
            // bounded(2) yields 0 or 1, so only node 2 or node 3 is ever stopped.
            const int node = 2 + int(m_rng.bounded(2)); // the driver's own node 1 stays
            say(QStringLiteral("%1 stopping node %2").arg(when).arg(node));
            runScript({QStringLiteral("stop"), QStringLiteral("%1/node%2").arg(m_serverDir).arg(node)});
            // The node stays down for 20 s, so clerks whose primary it is meet a stopped server
            // for that long; the cluster start then brings it back.
            QThread::sleep(20);
            runScript({QStringLiteral("cluster"), QStringLiteral("start"), m_serverDir});
            m_faultLog << QStringLiteral("node %1 stopped and started again at %2").arg(node).arg(when);
        } else if (!m_serverDir.isEmpty()) {
            say(QStringLiteral("%1 restarting the server").arg(when));
            runScript({QStringLiteral("stop"), m_serverDir});
            QThread::sleep(3);
            runScript({QStringLiteral("start"), m_serverDir, QStringLiteral("--with-admin")});
            m_faultLog << QStringLiteral("server restarted at %1").arg(when);
        } else {
            m_faultLog << QStringLiteral("server restart skipped at %1 (its folder is not known)").arg(when);
            return;
        }
    } else if (f.kind == QLatin1String("kill")) {
        // One clerk's session, on whichever node it is.
        QList<QPair<int, qint64>> sessions;
        // Each node's process list is read for sessions of the application account on this
        // database. A node that cannot be reached, for example one that was just stopped, is
        // passed over by catching its error.
        for (int port : m_ports) {
            try {
                // A connection name per port. Each link is removed when it leaves the loop body,
                // so the same name can be opened again below for the KILL.
                AdminLink link(m_server, m_database, port, QStringLiteral("kill-%1").arg(port));
                for (const QVariantList& r : link.rows(QStringLiteral("SELECT id FROM information_schema.PROCESSLIST "
                                                                      "WHERE user = ? AND db = ?"),
                                                       {m_server.appUser, m_database}))
                    sessions << qMakePair(port, r.value(0).toLongLong());
            } catch (const kit::Error&) {
            }
        }
        if (sessions.isEmpty()) {
            m_faultLog << QStringLiteral("no clerk session to kill at %1").arg(when);
            return;
        }
        // One session is picked at random from every node's sessions, then the connection is made
        // to the node that holds it.
        const auto [port, id] = sessions[int(m_rng.bounded(sessions.size()))];
        AdminLink link(m_server, m_database, port, QStringLiteral("kill-%1").arg(port));
        link.exec(QStringLiteral("KILL CONNECTION %1").arg(id));
        say(QStringLiteral("%1 killed session %2 on port %3").arg(when).arg(id).arg(port));
        m_faultLog << QStringLiteral("session %1 killed on port %2 at %3").arg(id).arg(port).arg(when);
    } else if (f.kind == QLatin1String("lock")) {
        // The server made slow: every row of the projects held by the driver's transaction.
        AdminLink link(m_server, m_database, m_ports.first(), QStringLiteral("lock"));
        QSqlDatabase d = link.db();
        QSqlQuery q(d);
        // This session waits up to 60 s for its own FOR UPDATE, so it can queue behind clerks'
        // open transactions instead of giving up.
        q.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 60"));
        q.exec(QStringLiteral("START TRANSACTION"));
        if (!q.exec(QStringLiteral("SELECT proj_id FROM regist_project_new FOR UPDATE")))
            say(QStringLiteral("lock: %1").arg(q.lastError().text()));
        say(QStringLiteral("%1 holding the projects' rows for 15 s").arg(when));
        // The rows stay locked for 15 s; the rollback then releases them without writing anything.
        // The fault counts even if the SELECT failed.
        QThread::sleep(15);
        q.exec(QStringLiteral("ROLLBACK"));
        m_faultLog << QStringLiteral("projects' rows locked for 15 s at %1").arg(when);
    }
    ++m_faults;
}

// The steps must run in this order: server settings, ports and folders, run folder, scratch
// database, admin link, setUp, idle calibration, children, fault loop, collecting the processes,
// restoring the cluster, and finally check.
int Driver::run()
{
    m_server = testsupport::TestServer::fromEnvironment();
    m_sourceDir = testsupport::ScratchDb::sourceDir();
    if (m_o.single) {
        // With --single, the application port is used when it is set, else the server's port.
        m_ports = {m_server.appPort > 0 ? m_server.appPort : m_server.port};
        // The folder comes from --server-dir, or else from the folder holding
        // VELMORA_TEST_PASSWORD_FILE. It is cleared when no my.cnf is there, which turns every
        // restart into a logged skip.
        m_serverDir = !m_o.serverDir.isEmpty() ? m_o.serverDir : QFileInfo(QString::fromLocal8Bit(qgetenv("VELMORA_TEST_PASSWORD_FILE"))).absolutePath();
        if (!QFile::exists(m_serverDir + QStringLiteral("/my.cnf")))
            m_serverDir.clear();
    } else {
        m_ports = m_server.clusterPorts;
        m_serverDir = m_server.clusterDir;
        if (m_ports.size() < 2 || m_serverDir.isEmpty())
            throw kit::Error(QStringLiteral("no cluster in the environment: scripts/localdb cluster start DIR, then "
                                            "eval \"$(scripts/localdb cluster env DIR)\"; or --single"));
    }
    // The clerks' settings files name a host and port, so a socket-only server cannot be used.
    if (!m_server.useTcp())
        throw kit::Error(QStringLiteral("the clerks connect over TCP: set VELMORA_TEST_HOST and VELMORA_TEST_PORT"));

    // Lives until run returns. With --keep it is not auto-removed, so the logs remain. A folder
    // given with --run-dir is created if needed and never removed.
    QTemporaryDir ownRunDir;
    if (m_o.runDir.isEmpty()) {
        ownRunDir.setAutoRemove(!m_o.keep);
        m_o.runDir = ownRunDir.path();
    }
    QDir().mkpath(m_o.runDir);

    // A fresh database loaded from the base fixture; every link and every clerk's settings use its
    // name.
    testsupport::ScratchDb scratch({QStringLiteral("tests/support/fixtures/base.sql")});
    m_database = scratch.name();
    m_admin = std::make_unique<AdminLink>(m_server, m_database, m_ports.first(), QStringLiteral("driver"));
    setUp();

    // Worked out before the run, only for the closing note on stderr.
    const bool restartSkipped = m_o.faults.contains(QStringLiteral("restart")) && m_ports.size() == 1 && m_serverDir.isEmpty();
    say(QStringLiteral("%1 clerks, %2 min, seed %3, %4, run folder %5")
            .arg(m_o.clerks)
            .arg(m_o.minutes)
            .arg(m_o.seed)
            .arg(m_ports.size() > 1 ? QStringLiteral("cluster of %1 nodes").arg(m_ports.size()) : QStringLiteral("one server"))
            .arg(m_o.runDir));

    // The idle figure: one clerk saving on the quiet server, before the others arrive.
    {
        // Clerk 0 alone, with --calibrate 6 and a ten-minute deadline, saves on the quiet server
        // before anyone else connects. Its exit code is printed but never counted among the
        // crashed processes.
        QProcess* idle = spawn(QStringLiteral("clerk"), 0, {QStringLiteral("--calibrate"), QStringLiteral("6")}, nowMs(),
                               nowMs() + 600000);
        idle->waitForFinished(600000);
        say(QStringLiteral("idle clerk done (exit %1)").arg(idle->exitCode()));
    }

    // A second of lead time, so every child is started before the shared start moment; all
    // children get the same start and end.
    const qint64 startMs = nowMs() + 1000;
    const qint64 durationMs = qint64(m_o.minutes * 60000);
    const qint64 endMs = startMs + durationMs;
    QList<QProcess*> procs;
    QStringList names;
    for (int i = 0; i < m_o.clerks; ++i) {
        procs << spawn(QStringLiteral("clerk"), i, {}, startMs, endMs);
        names << QStringLiteral("clerk%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    // The administrator gets index `clerks`, which writeSettings turns into a node by the same
    // modulo rule.
    procs << spawn(QStringLiteral("admin"), m_o.clerks, {}, startMs, endMs);
    names << QStringLiteral("admin");

    QList<Fault> faults = planFaults();
    QElapsedTimer run;
    run.start();
    // Runs until two minutes after the end. A due fault runs synchronously (a restart can take
    // over 20 s), and the loop continues at once, so several overdue faults follow one another.
    // Once every child has exited the loop stops, and faults still planned are never injected.
    while (nowMs() < endMs + 120000) {
        if (!faults.isEmpty() && nowMs() >= startMs + faults.first().at) {
            const Fault f = faults.takeFirst();
            try {
                inject(f);
            } catch (const kit::Error& e) {
                say(QStringLiteral("fault %1 failed: %2").arg(f.kind, e.message()));
            }
            continue;
        }
        bool running = false;
        for (QProcess* p : procs)
            running = running || p->state() != QProcess::NotRunning;
        if (!running)
            break;
        // Polls every 200 ms, processing events so the QProcess states keep up with the children.
        QThread::msleep(200);
        QCoreApplication::processEvents();
    }
    QStringList crashed;
    // A child still running after the grace period is killed and reported; a nonzero exit or a
    // crash is reported too. Any entry here forces exit status 1.
    for (int k = 0; k < procs.size(); ++k) {
        QProcess* p = procs[k];
        if (p->state() != QProcess::NotRunning) {
            crashed << names[k] + QStringLiteral(" did not finish");
            p->kill();
            p->waitForFinished(10000);
        } else if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            crashed << QStringLiteral("%1 exit %2%3").arg(names[k]).arg(p->exitCode()).arg(p->exitStatus() == QProcess::CrashExit ? QStringLiteral(" (crashed)") : QString());
        }
    }
    if (m_ports.size() > 1)
        runScript({QStringLiteral("cluster"), QStringLiteral("start"), m_serverDir}); // every node back for the check
    for (const QString& c : crashed)
        say(QStringLiteral("process: %1").arg(c));
    for (const QString& f : m_faultLog)
        say(QStringLiteral("fault: %1").arg(f));
    if (restartSkipped)
        say(QStringLiteral("the server restart was skipped: its folder is not known (--server-dir)"));
    // Operations per second use the real elapsed time, capped at the configured length. For
    // example, children that run past the end still divide by the ten minutes asked for.
    int rc = check(qMin(durationMs, run.elapsed()));
    if (!crashed.isEmpty())
        rc = 1;
    if (m_o.keep) {
        say(QStringLiteral("kept: database %1, logs in %2").arg(m_database, m_o.runDir));
        // Set before `scratch` goes out of scope at the end of run.
        qputenv("VELMORA_TEST_KEEP_DB", "1");
    }
    // The driver's connection is closed while the scratch database object still exists.
    m_admin.reset();
    return rc;
}

// ---- the check -------------------------------------------------------------------------------

struct Expected {
    // The moment of the save, the value the clerk typed, and the log it came from, used for the
    // message.
    qint64 t = 0;
    QVariant value;
    QString who;
};

// JSON numbers compare as integers after truncation, and a NULL column never matches a number;
// everything else compares as text. For example, typed 1500 matches a stored integer 1500.
bool sameStored(const QVariant& stored, const QJsonValue& typed)
{
    if (typed.isDouble())
        return !stored.isNull() && stored.toLongLong() == qint64(typed.toDouble());
    return stored.toString() == typed.toString();
}

// Reads every .jsonl log in the run folder, merges them, and sorts them by t so later saves
// override earlier ones. Each claim a process was told is then checked against the database,
// findings are counted by kind, and the single result line is printed.
int Driver::check(qint64 runMs)
{
    QList<QJsonObject> all;
    QList<qint64> saveMs, idleMs;
    int repeated = 0, pressedAgain = 0;
    const QStringList files = QDir(m_o.runDir).entryList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // chopped(6) strips ".jsonl", so clerk07.jsonl becomes "clerk07". The log named idle.jsonl
        // is kept apart below as the idle figure.
        const QString who = file.chopped(6);
        for (QJsonObject o : readLog(m_o.runDir + QLatin1Char('/') + file)) {
            o.insert(QStringLiteral("who"), who);
            // Only "end" lines carry the retry's count of repeated saves; attempts beyond the
            // first are counted on any line.
            if (o.value(QStringLiteral("op")).toString() == QLatin1String("end"))
                repeated += o.value(QStringLiteral("repeated")).toInt();
            pressedAgain += qMax(0, o.value(QStringLiteral("attempts")).toInt() - 1);
            const QString what = o.value(QStringLiteral("what")).toString();
            // Only saved project and amounts lines feed the latency figures.
            if ((what == QLatin1String("project") || what == QLatin1String("amounts"))
                && o.value(QStringLiteral("outcome")).toString() == QLatin1String("saved"))
                (who == QLatin1String("idle") ? idleMs : saveMs) << qint64(o.value(QStringLiteral("ms")).toDouble());
            all << o;
        }
    }
    std::sort(all.begin(), all.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("t")).toDouble() < b.value(QStringLiteral("t")).toDouble();
    });

    int lost = 0, duplicated = 0, halfWritten = 0, unreported = 0, historyMissing = 0, scopeLeaks = 0;
    int operations = 0, conflicts = 0;
    QStringList findings;
    // Every finding is counted, but only the first 60 keep their text for stderr.
    auto finding = [&](int& counter, const QString& text) {
        ++counter;
        if (findings.size() < 60)
            findings << text;
    };

    // What each project's fields should hold: the last value a clerk was told was saved.
    QMap<qint64, QMap<QString, Expected>> projects;
    QMap<qint64, QString> tagOf;
    QHash<qint64, int> adminSaves;
    QList<QPair<qint64, QString>> savedNames;   // (project, full name) told saved: history expected
    QList<QPair<qint64, QString>> savedSubs;
    for (const QJsonObject& o : all) {
        const QString op = o.value(QStringLiteral("op")).toString();
        const QString what = o.value(QStringLiteral("what")).toString();
        const QString outcome = o.value(QStringLiteral("outcome")).toString();
        const qint64 proj = qint64(o.value(QStringLiteral("proj")).toDouble());
        const qint64 t = qint64(o.value(QStringLiteral("t")).toDouble());
        const QString who = o.value(QStringLiteral("who")).toString();
        // Scope lines count as operations. Any non-empty "outside" list is a leak of another work
        // group's projects into a clerk's list.
        if (op == QLatin1String("scope")) {
            ++operations;
            if (!o.value(QStringLiteral("outside")).toArray().isEmpty())
                finding(scopeLeaks, QStringLiteral("%1 saw projects of other work groups: %2")
                                        .arg(who, QString::fromUtf8(QJsonDocument(o.value(QStringLiteral("outside")).toArray()).toJson(QJsonDocument::Compact))));
            continue;
        }
        // Lines without an outcome are neither counted nor checked.
        if (outcome.isEmpty())
            continue;
        ++operations;
        if (outcome == QLatin1String("conflict"))
            ++conflicts;
        const bool saved = outcome == QLatin1String("saved");
        // Saved review codes are only tallied per project here, to be compared later with the rows
        // of log_chk_proj.
        if (op == QLatin1String("review")) {
            if (saved)
                ++adminSaves[proj];
            continue;
        }
        // Imports are not checked line by line; the data_project queries below cover them.
        if (op == QLatin1String("import"))
            continue;
        if (what == QLatin1String("project") || what == QLatin1String("amounts")) {
            const QJsonObject values = o.value(QStringLiteral("values")).toObject();
            // A new project is found by its tag, stored as proj_name. Told saved with 0 rows means
            // lost, and more than 1 row means duplicated; told failed with any rows means
            // half-written, reported with the first message the clerk was shown.
            if (op == QLatin1String("add") && what == QLatin1String("project")) {
                const QString tag = o.value(QStringLiteral("tag")).toString();
                const qint64 rows = m_admin->count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_name = ?"), {tag});
                if (saved) {
                    tagOf[proj] = tag;
                    if (rows == 0)
                        finding(lost, QStringLiteral("%1: project %2 (%3) told saved, not in the database").arg(who).arg(proj).arg(tag));
                    else if (rows > 1)
                        finding(duplicated, QStringLiteral("%1: project %2 stored %3 times").arg(who, tag).arg(rows));
                } else if (rows > 0) {
                    finding(halfWritten, QStringLiteral("%1: project %2 told it failed (%3), stored %4 times")
                                             .arg(who, tag, o.value(QStringLiteral("told")).toArray().first().toString()).arg(rows));
                }
            }
            // Because the lines are sorted by t, each saved value overwrites the one before. For
            // example, if A saves 100 at t=5 and B saves 200 at t=9, the expectation is 200. A
            // full name told as failed must not be stored anywhere.
            for (auto it = values.begin(); it != values.end(); ++it) {
                if (saved) {
                    projects[proj][it.key()] = Expected{t, it.value().toVariant(), who};
                    if (it.key() == QLatin1String("proj_name_full"))
                        savedNames << qMakePair(proj, it.value().toString());
                } else if (it.key() == QLatin1String("proj_name_full")) {
                    const qint64 rows = m_admin->count(
                        QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_name_full = ?"), {it.value().toString()});
                    if (rows > 0)
                        finding(halfWritten, QStringLiteral("%1: \"%2\" told %3, yet stored").arg(who, it.value().toString(), outcome));
                }
            }
        } else if (what == QLatin1String("sub")) {
            const QString text = o.value(QStringLiteral("text")).toString();
            const qint64 rows = m_admin->count(
                QStringLiteral("SELECT COUNT(*) FROM proj_plan_3m WHERE proj_id = ? AND project_sub_plan = ?"), {proj, text});
            // A duplicate is reported whatever the outcome; a failed save with one stored row is
            // half-written.
            if (saved && rows == 0)
                finding(lost, QStringLiteral("%1: sub-activity \"%2\" told saved, not stored").arg(who, text));
            else if (rows > 1)
                finding(duplicated, QStringLiteral("%1: sub-activity \"%2\" stored %3 times").arg(who, text).arg(rows));
            else if (!saved && rows > 0)
                finding(halfWritten, QStringLiteral("%1: sub-activity \"%2\" told %3, yet stored").arg(who, text, outcome));
            if (saved)
                savedSubs << qMakePair(proj, text);
        } else if (what == QLatin1String("m23")) {
            const qint64 m23 = qint64(o.value(QStringLiteral("m23")).toDouble());
            const qint64 rows = m_admin->count(
                QStringLiteral("SELECT COUNT(*) FROM m23_list WHERE proj_id = ? AND m23_id = ?"), {proj, m23});
            if (saved && rows == 0)
                finding(lost, QStringLiteral("%1: master plan %2 of project %3 told saved, not stored").arg(who).arg(m23).arg(proj));
            else if (rows > 1)
                finding(duplicated, QStringLiteral("%1: master plan %2 of project %3 stored %4 times").arg(who).arg(m23).arg(proj).arg(rows));
            else if (!saved && rows > 0)
                finding(halfWritten, QStringLiteral("%1: master plan %2 of project %3 told %4, yet stored").arg(who).arg(m23).arg(proj).arg(outcome));
        }
    }

    // Every field holds the last value a clerk was told was saved.
    for (auto p = projects.begin(); p != projects.end(); ++p) {
        // The columns are the keys the logs saved, read back in the map's key order, so index c
        // matches the same column in both.
        QStringList columns = p.value().keys();
        const auto rows = m_admin->rows(QStringLiteral("SELECT %1 FROM regist_project_new WHERE proj_id = ?").arg(columns.join(QStringLiteral(", "))),
                                        {p.key()});
        // A project with saved values but no row is counted as lost.
        if (rows.isEmpty()) {
            finding(lost, QStringLiteral("project %1 (%2) is gone").arg(p.key()).arg(tagOf.value(p.key())));
            continue;
        }
        for (int c = 0; c < columns.size(); ++c) {
            const Expected& e = p.value()[columns[c]];
            if (!sameStored(rows.first()[c], QJsonValue::fromVariant(e.value)))
                finding(lost, QStringLiteral("project %1 %2: holds \"%3\", %4 was told \"%5\" was saved")
                                  .arg(p.key())
                                  .arg(columns[c], rows.first()[c].toString(), e.who, e.value.toString()));
        }
    }

    // The conflict slots: when both clerks read before the first save, the second must be told.
    QMap<QString, QList<QJsonObject>> slotLines;
    for (const QJsonObject& o : all)
        if (o.value(QStringLiteral("op")).toString() == QLatin1String("conflict") && !o.value(QStringLiteral("outcome")).toString().isEmpty()) {
            // The pair comes from the clerk's number, for example clerk07 gives 7 / 2 = 3, and the
            // key joins the pair and the slot.
            const int pair = o.value(QStringLiteral("who")).toString().mid(5).toInt() / 2;
            slotLines[QStringLiteral("%1/%2").arg(pair).arg(qint64(o.value(QStringLiteral("slot")).toDouble()))] << o;
        }
    int contested = 0;
    for (auto it = slotLines.begin(); it != slotLines.end(); ++it) {
        const QList<QJsonObject>& two = it.value();
        // Only slots where both clerks logged an outcome for the same project are judged.
        if (two.size() != 2 || two[0].value(QStringLiteral("proj")) != two[1].value(QStringLiteral("proj")))
            continue;
        // Contested: both had read the project before the first of the two saves began.
        const qint64 readA = qint64(two[0].value(QStringLiteral("read")).toDouble());
        const qint64 readB = qint64(two[1].value(QStringLiteral("read")).toDouble());
        // A save began at t minus its duration. For example, reads at 1000 and 1200 against saves
        // beginning at 11000 and 11300 are contested, since 1200 < 11000. If both were then told
        // saved, the conflict went unreported.
        const qint64 savedA = qint64(two[0].value(QStringLiteral("t")).toDouble()) - two[0].value(QStringLiteral("ms")).toInteger();
        const qint64 savedB = qint64(two[1].value(QStringLiteral("t")).toDouble()) - two[1].value(QStringLiteral("ms")).toInteger();
        if (qMax(readA, readB) >= qMin(savedA, savedB))
            continue;
        ++contested;
        if (two[0].value(QStringLiteral("outcome")).toString() == QLatin1String("saved")
            && two[1].value(QStringLiteral("outcome")).toString() == QLatin1String("saved"))
            finding(unreported, QStringLiteral("project %1: %2 and %3 both told saved over the same reading")
                                    .arg(qint64(two[0].value(QStringLiteral("proj")).toDouble()))
                                    .arg(two[0].value(QStringLiteral("who")).toString(), two[1].value(QStringLiteral("who")).toString()));
    }

    // The change history has a row for every saved full name and sub-activity.
    for (const auto& [proj, name] : savedNames)
        if (m_admin->count(QStringLiteral("SELECT COUNT(*) FROM project_history WHERE proj_id = ? AND table_name = 'regist_project_new' "
                                          "AND column_name = 'proj_name_full' AND new_value = ?"),
                           {proj, name}) == 0)
            finding(historyMissing, QStringLiteral("project %1: no history row for \"%2\"").arg(proj).arg(name));
    // Like the full names, each saved sub-activity needs a history row with the same project and
    // new value.
    for (const auto& [proj, text] : savedSubs)
        if (m_admin->count(QStringLiteral("SELECT COUNT(*) FROM project_history WHERE proj_id = ? AND table_name = 'proj_plan_3m' "
                                          "AND column_name = 'project_sub_plan' AND new_value = ?"),
                           {proj, text}) == 0)
            finding(historyMissing, QStringLiteral("project %1: no history row for sub-activity \"%2\"").arg(proj).arg(text));

    // The administrator's review codes: one log row for each save told saved.
    for (auto it = adminSaves.begin(); it != adminSaves.end(); ++it) {
        // The count must match exactly: fewer log rows means lost, more means duplicated.
        const qint64 rows = m_admin->count(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj WHERE proj_id = ?"), {it.key()});
        if (rows < it.value())
            finding(lost, QStringLiteral("project %1: %2 review saves, %3 log rows").arg(it.key()).arg(it.value()).arg(rows));
        else if (rows > it.value())
            finding(duplicated, QStringLiteral("project %1: %2 review saves, %3 log rows").arg(it.key()).arg(it.value()).arg(rows));
    }
    // The data set holds each imported project once, and only imported ones.
    for (const QVariantList& r : m_admin->rows(QStringLiteral("SELECT proj_id, COUNT(*) FROM data_project GROUP BY proj_id HAVING COUNT(*) > 1")))
        finding(duplicated, QStringLiteral("project %1 is %2 times in the data set").arg(r[0].toLongLong()).arg(r[1].toLongLong()));
    // Every project with proj_admin_chk_id 5 must have a data set row.
    for (const QVariantList& r : m_admin->rows(QStringLiteral(
             "SELECT r.proj_id FROM regist_project_new r WHERE r.proj_admin_chk_id = 5 "
             "AND NOT EXISTS (SELECT 1 FROM data_project d WHERE d.proj_id = r.proj_id)")))
        finding(halfWritten, QStringLiteral("project %1 marked imported, not in the data set").arg(r[0].toLongLong()));
    // <=> is MySQL's NULL-safe equality, so a NULL proj_admin_chk_id also counts as not marked.
    for (const QVariantList& r : m_admin->rows(QStringLiteral(
             "SELECT d.proj_id FROM data_project d JOIN regist_project_new r ON r.proj_id = d.proj_id "
             "WHERE NOT (r.proj_admin_chk_id <=> 5)")))
        finding(halfWritten, QStringLiteral("project %1 in the data set, not marked imported").arg(r[0].toLongLong()));
    // Nothing stored twice under one clerk's typing.
    for (const QVariantList& r : m_admin->rows(QStringLiteral(
             "SELECT project_sub_plan, COUNT(*) FROM proj_plan_3m GROUP BY proj_id, project_sub_plan HAVING COUNT(*) > 1")))
        finding(duplicated, QStringLiteral("sub-activity \"%1\" stored %2 times").arg(r[0].toString()).arg(r[1].toLongLong()));

    // Only reported, never judged.
    const qint64 imported = m_admin->count(QStringLiteral("SELECT COUNT(*) FROM data_project"));
    for (const QString& f : findings)
        say(QStringLiteral("finding: %1").arg(f));
    const double idle95 = percentile(idleMs, 0.95);
    const double run95 = percentile(saveMs, 0.95);
    // "?" when the idle run logged no saves, since percentile then returns 0.
    const QString ratio = idle95 > 0 ? QString::number(run95 / idle95, 'f', 2) : QStringLiteral("?");
    // The one line on stdout. For example, 3000 operations over 600000 ms print 5.00/s.
    QTextStream(stdout) << QStringLiteral(
                               "deadline day: %1 clerks, %2 min, seed %3, %4: %5 operations, %6/s, conflicts reported %7 "
                               "(%8 contested slots), faults injected %9, saves repeated by the retry %10, pressed again %11, "
                               "imported %12, lost %13, duplicated %14, half-written %15, unreported conflicts %16, "
                               "history missing %17, scope leaks %18, save p95 %19 ms vs idle %20 ms (%21x)")
                               .arg(m_o.clerks)
                               .arg(m_o.minutes)
                               .arg(m_o.seed)
                               .arg(m_ports.size() > 1 ? QStringLiteral("cluster") : QStringLiteral("single"))
                               .arg(operations)
                               .arg(runMs > 0 ? double(operations) * 1000.0 / double(runMs) : 0.0, 0, 'f', 2)
                               .arg(conflicts)
                               .arg(contested)
                               .arg(m_faults)
                               .arg(repeated)
                               .arg(pressedAgain)
                               .arg(imported)
                               .arg(lost)
                               .arg(duplicated)
                               .arg(halfWritten)
                               .arg(unreported)
                               .arg(historyMissing)
                               .arg(scopeLeaks)
                               .arg(run95, 0, 'f', 0)
                               .arg(idle95, 0, 'f', 0)
                               .arg(ratio)
                        << Qt::endl;
    // Exit 1 when any of the six kinds of finding occurred; conflicts reported and faults injected
    // never affect it.
    return lost + duplicated + halfWritten + unreported + historyMissing + scopeLeaks > 0 ? 1 : 0;
}

} // namespace

int runDriver(const Options& o)
{
    Driver d(o);
    return d.run();
}

} // namespace deadline

int main(int argc, char** argv)
{
    // A QApplication rather than a core application, because the clerk and admin roles drive the
    // program's windows (offscreen) in this same binary.
    QApplication app(argc, argv);
    try {
        const deadline::Options o = deadline::parseOptions(app.arguments());
        if (o.role == QLatin1String("clerk"))
            return deadline::runClerk(o);
        if (o.role == QLatin1String("admin"))
            return deadline::runAdmin(o);
        return deadline::runDriver(o);
    } catch (const kit::Error& e) {
        // Any kit::Error, including bad arguments and a missing cluster or TCP server, ends the
        // run with status 2, apart from the 0 or 1 of a finished check.
        deadline::say(e.message());
        return 2;
    }
}
