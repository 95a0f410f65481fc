#pragma once
// bench_deadline_day: clerks and an administrator working at once through the program's own
// windows (offscreen), while the database is made to misbehave; afterwards the database is
// checked against what each of them was told. One executable plays every part:
//   --role driver   (default) sets up, starts the others, injects faults, checks, prints
//   --role clerk    one member in the register window
//   --role admin    the administrator: review codes in the register window, the import window
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace deadline {

struct Options {
    QString role = QStringLiteral("driver");
    int clerks = 30;
    double minutes = 10;
    quint64 seed = 1;
    bool single = false;
    QStringList faults;      // restart, kill, lock (all by default)
    QString runDir;          // the logs and the clerks' settings files
    int index = 0;           // a clerk's number
    qint64 endMs = 0;        // when a clerk or the administrator stops (ms since the epoch)
    qint64 startMs = 0;      // when the run started, for the conflict slots
    int calibrate = 0;       // a clerk that saves this many times without pauses (the idle figure)
    bool keep = false;       // keep the scratch database
    QString serverDir;       // the single server's folder, to restart it
};

Options parseOptions(const QStringList& args);

// The members of the run: clerk i logs in as clerkNN; clerks 2p and 2p+1 share work group p.
struct Member {
    QString username;
    QString password;
    QString cid;
    int org = 0;
    int orgSub = 0;
};
Member clerkMember(int index, int clerks);
int agencyCount(int clerks);
inline QString adminUser() { return QStringLiteral("admin"); }
inline QString adminPassword() { return QStringLiteral("admin-pass"); }

// Conflict slots: the two clerks of a work group edit the same project at these moments
// (ms after the start), both reading it before either saves.
QList<qint64> conflictSlots(int pair, const Options& o);
inline constexpr qint64 kConflictSaveDelayMs = 10000;  // the first of the pair saves this long after the slot

int runClerk(const Options& o);
int runAdmin(const Options& o);
int runDriver(const Options& o);

// One line of a log (JSON).
QList<QJsonObject> readLog(const QString& path);

} // namespace deadline
