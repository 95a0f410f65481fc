// Similar projects across agencies: how well the matcher (similar/SimilarNames) tells the same
// work from another on the labelled pairs of bench/fixtures/similar_projects.tsv, and how long
// the register's look-up (register/SimilarProjects) takes on a register of 50,000 projects
// against the register's own search over the same rows.
//
//   bench_similar_projects [--quality-only] [--verbose] [--projects N (50000)] [--rounds R (20)]
//
// The quality part needs nothing; the timing part needs the test server (VELMORA_TEST_* as for
// the tests) and works in a scratch database. Build it in a release build (bench/README.md).
#include "similar/SimilarNames.h"
#include "similar/SimilarProjects.h"
#include "tests/support/ScratchDb.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Pair {
    QString kind;
    bool same = false;
    QString nameA, nameB;
    similar::Place placeA, placeB;
    QString note;
};

QList<Pair> readPairs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QList<Pair> pairs;
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (header) {
            header = false;
            continue;
        }
        if (line.isEmpty())
            continue;
        const QStringList f9 = line.split(u'\t');
        if (f9.size() != 9)
            qFatal("line without 9 fields: %s", qPrintable(line));
        Pair p;
        p.kind = f9[0];
        p.same = f9[1] == QStringLiteral("1");
        p.nameA = f9[2];
        p.placeA = {f9[3], f9[4], f9[3], f9[4]};
        p.nameB = f9[5];
        p.placeB = {f9[6], f9[7], f9[6], f9[7]};
        p.note = f9[8];
        pairs.append(p);
    }
    return pairs;
}

struct Counts {
    int tp = 0, fp = 0, fn = 0, tn = 0;
    double precision() const { return tp + fp ? double(tp) / (tp + fp) : 1.0; }
    double recall() const { return tp + fn ? double(tp) / (tp + fn) : 1.0; }
};

bool quality(const QList<Pair>& pairs, bool verbose)
{
    Counts all;
    QMap<QString, Counts> byKind;
    for (const Pair& p : pairs) {
        const bool flagged = similar::looksLikeSameWork(p.nameA, p.placeA, p.nameB, p.placeB);
        Counts& k = byKind[p.kind];
        for (Counts* c : {&all, &k}) {
            if (flagged && p.same) ++c->tp;
            else if (flagged) ++c->fp;
            else if (p.same) ++c->fn;
            else ++c->tn;
        }
        if (verbose && flagged != p.same) {
            const auto a = similar::analyse(p.nameA, p.placeA), b = similar::analyse(p.nameB, p.placeB);
            std::printf("  %s %s score %.2f | %s | %s | %s\n    [%s] [%s]\n", flagged ? "FP" : "FN",
                        qPrintable(p.kind), similar::nameSimilarity(a, b), qPrintable(p.nameA),
                        qPrintable(p.nameB), qPrintable(p.note), qPrintable(a.words.join(u' ')),
                        qPrintable(b.words.join(u' ')));
        }
    }
    std::printf("similar names, %lld labelled pairs: precision %.3f, recall %.3f (goal both >= 0.9); "
                "%d found, %d wrongly flagged, %d missed\n",
                static_cast<long long>(pairs.size()), all.precision(), all.recall(), all.tp, all.fp, all.fn);
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
        const Counts& c = it.value();
        if (c.tp + c.fn > 0)
            std::printf("  %-22s same work:    %2d of %2d found (recall %.2f)\n", qPrintable(it.key()),
                        c.tp, c.tp + c.fn, c.recall());
        else
            std::printf("  %-22s another work: %2d of %2d wrongly flagged\n", qPrintable(it.key()), c.fp,
                        c.fp + c.tn);
    }
    std::fflush(stdout);
    return all.precision() >= 0.9 && all.recall() >= 0.9;
}

double secondsOf(const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    return t.nsecsElapsed() / 1e9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A register of `total` projects: the names of the labelled pairs (two in three with a number
// after them, as several projects of one kind differ), spread over the districts of the fixture's
// province (a subdistrict where the fixture has them, the whole district otherwise), two plan
// periods and the fixture's agencies.
void fillRegister(testsupport::ScratchDb& db, const QList<Pair>& pairs, int total)
{
    db.exec(QStringLiteral("CREATE TABLE bench_names (n INT PRIMARY KEY, name TEXT) DEFAULT CHARSET=utf8mb4"));
    QStringList names;
    for (const Pair& p : pairs)
        names << p.nameA << p.nameB;
    names.removeDuplicates();
    QString values;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString escaped = names[i];
        escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        values += QStringLiteral("%1(%2,'%3')").arg(i ? QStringLiteral(",") : QString()).arg(i).arg(escaped);
    }
    db.exec(QStringLiteral("INSERT INTO bench_names VALUES ") + values);
    db.exec(QStringLiteral(
        "CREATE TABLE bench_places (n INT AUTO_INCREMENT PRIMARY KEY, chw VARCHAR(2), amp VARCHAR(2), tmb VARCHAR(2))"));
    db.exec(QStringLiteral(
        "INSERT INTO bench_places (chw, amp, tmb) SELECT chwpart, amppart, IF(tmbpart = '00', NULL, tmbpart) "
        "FROM thaiaddress WHERE chwpart = '50' AND amppart <> '00' AND (tmbpart <> '00' OR NOT EXISTS "
        "(SELECT 1 FROM thaiaddress s WHERE s.chwpart = '50' AND s.amppart = thaiaddress.amppart AND s.tmbpart <> '00')) "
        "ORDER BY chwpart, amppart, tmbpart"));
    const int places = db.scalar(QStringLiteral("SELECT COUNT(*) FROM bench_places")).toInt();
    db.exec(QStringLiteral(
                "INSERT INTO regist_project_new (main_year_id, proj_name_full, proj_name, org_id, c_org_id, c_org_sub_id, "
                "proj_admin_chk_id, proj_status_id, chw, amp, tmb, money_proj) "
                "SELECT IF(s.seq MOD 2 = 0, 2, 1), CONCAT(n.name, IF(s.seq MOD 3 = 0, '', CONCAT(' ', s.seq))), "
                "LEFT(n.name, 100), 1 + s.seq MOD 2, 1 + s.seq MOD 2, 1 + 2 * (s.seq MOD 2), 1 + s.seq MOD 4, 3, "
                "p.chw, p.amp, p.tmb, 100000 "
                "FROM seq_1_to_%1 s JOIN bench_names n ON n.n = s.seq MOD %2 "
                "JOIN bench_places p ON p.n = 1 + (s.seq DIV 7) MOD %3")
                .arg(total).arg(names.size()).arg(places));
}

// The register's search as an administrator runs it with "แสดงทั้งหมด" ticked: its statement,
// the text anywhere in the full name or the id.
const QString kRegisterSearch = QStringLiteral(
    "SELECT r.*,o.org_full_name,o.org_sort_name,l.org_sub_full_name,l.org_sub_sort_name ,"
    "if(r.money_id=1,'P',IF(r.money_id=2,'F',IF(r.money_id=3,'A','M-Null'))) as m_type "
    "FROM regist_project_new r "
    "LEFT JOIN organize_list o ON o.org_id=r.c_org_id "
    "LEFT JOIN organize_sub_list l ON l.org_sub_id=r.c_org_sub_id "
    "WHERE (r.proj_name_full LIKE :pattern OR r.proj_id LIKE :pattern)");

// The longest word of a name: what a clerk looking for the same work by hand would search for.
QString searchWordOf(const QString& name)
{
    QString best;
    for (const QString& w : similar::nameWords(name))
        if (w.size() > best.size())
            best = w;
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool qualityOnly = args.contains(QStringLiteral("--quality-only"));
    const bool verbose = args.contains(QStringLiteral("--verbose"));
    int total = 50000;
    int rounds = 20;
    if (const qsizetype i = args.indexOf(QStringLiteral("--projects")); i > 0 && i + 1 < args.size())
        total = std::max(100, args.at(i + 1).toInt());
    if (const qsizetype i = args.indexOf(QStringLiteral("--rounds")); i > 0 && i + 1 < args.size())
        rounds = std::max(1, args.at(i + 1).toInt());

    const QList<Pair> pairs = readPairs(QStringLiteral(SIMILAR_PAIRS_FILE));
    const bool goodEnough = quality(pairs, verbose);
    if (qualityOnly)
        return goodEnough ? 0 : 1;

    testsupport::ScratchDb db(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
    fillRegister(db, pairs, total);
    const int stored = db.scalar(QStringLiteral("SELECT COUNT(*) FROM regist_project_new")).toInt();

    // The projects looked up: spread over the register.
    const QList<QVariantList> sample = db.rows(QStringLiteral(
        "SELECT proj_id, main_year_id, proj_name_full, chw, amp, tmb FROM regist_project_new "
        "WHERE proj_id MOD %1 = 0 ORDER BY proj_id LIMIT %2").arg(std::max(1, stored / rounds)).arg(rounds));
    QObject owner;
    std::vector<double> lookups, searches;
    qsizetype foundTotal = 0, searchRows = 0, candidates = 0;
    for (const QVariantList& row : sample) {
        similar::ProjectToMatch p;
        p.projectId = row[0].toLongLong();
        p.periodId = row[1].toLongLong();
        p.name = row[2].toString();
        p.province = row[3].toString();
        p.district = row[4].toString();
        p.subdistrict = row[5].toString();
        candidates += db.scalar(QStringLiteral(
            "SELECT COUNT(*) FROM regist_project_new WHERE main_year_id = %1 AND chw = '%2' AND amp = '%3'")
                                    .arg(p.periodId).arg(p.province, p.district)).toInt();
        // in turns: the look-up, then the search for the name's longest word
        lookups.push_back(secondsOf([&] { foundTotal += similar::findSimilarProjects(&owner, p).size(); }));
        kit::Dataset* search = kit::makeDataset(&owner, QStringLiteral("SearchQr"), kRegisterSearch);
        search->setParam(QStringLiteral("pattern"), QStringLiteral("%") + searchWordOf(p.name) + QStringLiteral("%"));
        searches.push_back(secondsOf([&] { search->open(); }));
        searchRows += search->rowCount();
        delete search;
    }
    const double lookup = median(lookups), search = median(searches);
    std::printf("similar projects look-up on %d projects, %lld look-ups: median %.1f ms (about %lld candidates "
                "of the same period and district, %.1f found each); the register's search for the name's "
                "longest word: median %.1f ms (%.0f rows each); ratio %.2fx (goal <= 1.0x)\n",
                stored, static_cast<long long>(sample.size()), lookup * 1000,
                static_cast<long long>(candidates / std::max<qsizetype>(1, sample.size())),
                double(foundTotal) / std::max<qsizetype>(1, sample.size()), search * 1000,
                double(searchRows) / std::max<qsizetype>(1, sample.size()), lookup / search);

    // The administrators' mark: the register's rows read, then 1,000 projects asked (the first
    // question in a district analyses and indexes all its projects).
    similar::SimilarMarks marks(&owner);
    int marked = 0;
    const QList<QVariantList> ids = db.rows(QStringLiteral(
        "SELECT proj_id FROM regist_project_new WHERE proj_id MOD %1 = 0 LIMIT 1000").arg(std::max(1, stored / 1000)));
    const double loading = secondsOf([&] { marks.load({1, 2}); });
    const double marking = secondsOf([&] {
        for (const QVariantList& id : ids)
            marked += marks.hasSimilar(id[0].toLongLong()) ? 1 : 0;
    });
    std::printf("mark on %d projects: rows read in %.2f s, %lld projects asked in %.2f s (%d marked)\n",
                stored, loading, static_cast<long long>(ids.size()), marking, marked);
    std::fflush(stdout);
    return goodEnough && lookup <= search ? 0 : 1;
}
