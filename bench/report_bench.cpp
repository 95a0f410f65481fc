// Printed annual summary benchmark: the summary (Report/Report-3.json) of N projects laid out and
// written to PDF by our report engine, and, in the same run, the same rows rendered to PDF by
// LibreOffice from a spreadsheet (soffice --headless --convert-to pdf of a CSV file). Each side
// runs in its own process so that peak memory (ru_maxrss) is measured alike. Our time runs from
// reading the layout to the closed PDF file, over rows already in memory (as the window's query
// holds them); LibreOffice's is its whole conversion, after a warm-up run that sets up its
// profile. Runs 5,000 and 50,000 projects unless --projects N is given; prints one line per size
// and exits 1 when the engine is not at least 3 times faster.
#include "kit/report/ReportDocument.h"
#include "kit/report/ReportLayout.h"
#include "kit/report/ReportOutput.h"
#include "kit/report/ReportRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QStringList kFields{QStringLiteral("main_year"), QStringLiteral("org_full_name"), QStringLiteral("money_id"),
                          QStringLiteral("money_name"), QStringLiteral("numb"), QStringLiteral("numb_sub"),
                          QStringLiteral("proj_numb_sub_name"), QStringLiteral("proj_id"),
                          QStringLiteral("proj_name_full"), QStringLiteral("year_1"), QStringLiteral("year_2"),
                          QStringLiteral("year_3"), QStringLiteral("year_4"), QStringLiteral("year_5"),
                          QStringLiteral("money_proj"), QStringLiteral("y1"), QStringLiteral("y2"),
                          QStringLiteral("y3"), QStringLiteral("y4"), QStringLiteral("y5")};

const QStringList kWords{QStringLiteral("ก่อสร้าง"), QStringLiteral("ถนน"), QStringLiteral("คอนกรีต"),
                         QStringLiteral("เสริมเหล็ก"), QStringLiteral("พัฒนา"), QStringLiteral("ศักยภาพ"),
                         QStringLiteral("แหล่งท่องเที่ยว"), QStringLiteral("ชุมชน"), QStringLiteral("ส่งเสริม"),
                         QStringLiteral("การตลาด"), QStringLiteral("สินค้า"), QStringLiteral("เกษตร"),
                         QStringLiteral("ปลอดภัย"), QStringLiteral("ระบบ"), QStringLiteral("ประปา"),
                         QStringLiteral("หมู่บ้าน"), QStringLiteral("ฝึกอบรม"), QStringLiteral("อาชีพ"),
                         QStringLiteral("ผู้สูงอายุ"), QStringLiteral("เยาวชน"), QStringLiteral("ปรับปรุง"),
                         QStringLiteral("ภูมิทัศน์"), QStringLiteral("แหล่งน้ำ"), QStringLiteral("ขุดลอก")};

// N projects sorted as the report's query sorts them: 4 budget sources, sub-plans of 3 to 17
// projects, names of 4 to 30 words (some longer than their box).
std::shared_ptr<kit::report::TableRows> makeRows(int n)
{
    auto rows = std::make_shared<kit::report::TableRows>(kFields);
    rows->reserve(n);
    // The seed is fixed, so every call with the same n yields the same rows; the engine's child
    // and the spreadsheet written for LibreOffice therefore hold identical data.
    quint32 seed = 12345;
    // A linear congruential step whose low 8 bits are dropped before the modulo; next(m) returns a
    // value from 0 to m-1, so next(15) gives 0..14.
    auto next = [&seed](int m) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(m));
    };
    const QStringList sources{QStringLiteral("งบจังหวัด"), QStringLiteral("งบกระทรวง/กรม"),
                              QStringLiteral("งบองค์กรปกครองส่วนท้องถิ่น"), QStringLiteral("งบประมาณจากแหล่งอื่น")};
    int sub = 0, leftInSub = 0;
    for (int i = 0; i < n; ++i) {
        // Integer division splits the rows into four equal runs; with n = 5000, rows 0–1249 get
        // source 0, rows 1250–2499 get source 1, and so on.
        const int source = i * 4 / n;   // four equal budget sources, in order
        // A new sub-plan starts when the current one is used up, or when the source changes at
        // this row even if the old one still had rows left. With n = 5000 and i = 1250, the
        // previous row's source is 1249*4/5000 = 0, which is not 1, so a sub-plan never spans two
        // sources.
        if (leftInSub == 0 || (i > 0 && (i - 1) * 4 / n != source)) {
            ++sub;
            // Gives 3 to 17 projects per sub-plan.
            leftInSub = 3 + next(15);
        }
        --leftInSub;
        QStringList name;
        // Gives 4 to 30 words, joined below with no separator, which makes long names that can
        // overflow their box.
        const int words = 4 + next(27);
        for (int w = 0; w < words; ++w)
            name << kWords[next(kWords.size())];
        // The values must follow kFields' order: these nine fields, then year_1..year_5,
        // money_proj, then y1..y5. Each numb groups sub-plans by sub/5: sub 1–4 share numb 1 and
        // sub 5–9 share numb 2.
        QVariantList values{QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570"), QStringLiteral("สำนักงานจังหวัด"),
                            source + 1, sources[source], 1 + sub / 5, sub,
                            QStringLiteral("โครงการหลักที่ %1 พัฒนาเศรษฐกิจชุมชน").arg(sub), 100000 + i,
                            name.join(QString())};
        qint64 total = 0;
        for (int y = 0; y < 5; ++y) {
            // Roughly one year in three is empty. Otherwise the amount is a whole number of
            // thousands up to 4,999,000, and a zero amount is also stored as a null QVariant.
            const qint64 amount = next(3) == 0 ? 0 : qint64(next(5000)) * 1000;
            total += amount;
            // The total sums only the amounts, so it is 0 when all five years are empty.
            values << (amount ? QVariant(amount) : QVariant());
        }
        values << total << QStringLiteral("2566") << QStringLiteral("2567") << QStringLiteral("2568")
               << QStringLiteral("2569") << QStringLiteral("2570");
        rows->addRow(values);
    }
    return rows;
}

double residentMb()
{
    // The second field of /proc/self/statm is the resident page count, which is turned into MB
    // with the page size. An unreadable file gives 0.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> f = statm.readAll().split(' ');
    return f.size() > 1 ? f[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

double cpuSecondsSoFar()
{
    // The user and system CPU time of the calling process alone, in seconds.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Measured {
    // ok is only true when the figures arrived and the child exited with status 0; pages is only
    // filled by measureEngine.
    bool ok = false;
    double rowsMb = 0;      // memory in use before the timed part (the program and the rows)
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMb = 0;
    double pages = 0;
};

// Our engine in a child process: rows made first (not timed), then layout, pages and PDF.
Measured measureEngine(const QString& layout, const QString& pdf, int n)
{
    // The pipe carries the child's four doubles back to the parent, since the child's memory is
    // lost when it exits.
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    // Flushing before fork keeps buffered output from being written a second time by the child.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int argc = 1;
        char name[] = "bench_report";
        char* argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        auto rows = makeRows(n);
        // Index 0 is the resident MB once the rows exist, 1 is wall seconds, 2 is CPU seconds and
        // 3 is the page count.
        double figures[4] = {residentMb(), 0, 0, 0};
        QElapsedTimer timer;
        timer.start();
        // The CPU baseline is taken after the rows are made, so only loading the layout, paging
        // and writing the PDF are counted.
        const double cpu = cpuSecondsSoFar();
        int rc = 0;
        try {
            const kit::report::ReportDocument doc(kit::report::loadLayout(layout), rows);
            kit::report::writePdf(doc, pdf);
            figures[3] = doc.pageCount();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            rc = 1;
        }
        figures[1] = timer.nsecsElapsed() / 1e9;
        figures[2] = cpuSecondsSoFar() - cpu;
        // A short write marks the run as failed.
        if (write(fds[1], figures, sizeof figures) != sizeof figures)
            rc = 1;
        std::fflush(nullptr);
        // _exit ends the child without running the destructors or atexit handlers copied from the
        // parent. It does not flush stdio, hence the flush above.
        _exit(rc);
    }
    close(fds[1]);
    double figures[4] = {0, 0, 0, 0};
    // If the child dies before writing, the read comes up short and the measurement is not ok.
    const bool got = read(fds[0], figures, sizeof figures) == sizeof figures;
    close(fds[0]);
    int status = 0;
    rusage usage{};
    // wait4 returns the child's own rusage, so ru_maxrss is the child's peak alone. That figure is
    // in kilobytes, hence the division by 1024.
    wait4(pid, &status, 0, &usage);
    Measured m;
    m.ok = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    m.rowsMb = figures[0];
    m.seconds = figures[1];
    m.cpuSeconds = figures[2];
    m.pages = figures[3];
    m.peakMb = usage.ru_maxrss / 1024.0;
    return m;
}

// A program run to its end in a child process, its output discarded.
Measured measureProgram(const QString& program, const QStringList& args)
{
    // The QByteArrays are all stored before any pointer is taken into them, so argv's pointers
    // stay valid until execvp.
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString& a : args)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    // The timer starts before fork, so the time includes starting the program as well as its
    // conversion.
    QElapsedTimer timer;
    timer.start();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's stdout and stderr go to /dev/null; if it cannot be opened, the output simply
        // passes through.
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), STDOUT_FILENO);
            dup2(fileno(null), STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; exit code 127 makes ok false.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Measured m;
    m.seconds = timer.nsecsElapsed() / 1e9;
    // The child's CPU time comes from the rusage that wait4 filled, not from this process.
    m.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    m.peakMb = usage.ru_maxrss / 1024.0;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

// The same rows as a spreadsheet: the report's columns, one line per project.
void writeCsv(const QString& path, const kit::report::TableRows& rows)
{
    QFile file(path);
    // If the file cannot be opened, nothing is written and the LibreOffice run that reads it
    // fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&file);
    // The header's ten names line up with the ten values written per row below: a running number,
    // three quoted texts, five years and the total.
    out << "ลำดับ,แหล่งงบประมาณ,โครงการหลัก,โครงการ,2566,2567,2568,2569,2570,งบประมาณ\n";
    // Text fields are wrapped in double quotes with embedded quotes doubled. The numbers stay
    // unquoted, and an empty year is written as an empty field.
    auto quoted = [](const QVariant& v) { return QLatin1Char('"') + v.toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
    for (int r = 0; r < rows.rowCount(); ++r) {
        out << r + 1 << ',' << quoted(rows.value(r, QStringLiteral("money_name"))) << ','
            << quoted(rows.value(r, QStringLiteral("proj_numb_sub_name"))) << ','
            << quoted(rows.value(r, QStringLiteral("proj_name_full")));
        for (int y = 1; y <= 5; ++y)
            out << ',' << rows.value(r, QStringLiteral("year_%1").arg(y)).toString();
        out << ',' << rows.value(r, QStringLiteral("money_proj")).toString() << '\n';
    }
}

QStringList sofficeArgs(const QString& profile, const QString& outDir, const QString& csv)
{
    // The profile folder is given as a file URL. The same folder serves the warm-up and every
    // measured run, so LibreOffice's profile setup falls in the warm-up only.
    return {QStringLiteral("--headless"), QStringLiteral("--norestore"),
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
            QStringLiteral("--infilter=CSV:44,34,76,1"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
            QStringLiteral("--outdir"), outDir, csv};
}

double megabytes(const QString& path)
{
    return QFileInfo(path).size() / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before any GUI application exists; the children made by fork inherit it with the rest of
    // the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QList<int> sizes{5000, 50000};
    bool withLibreOffice = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        // --projects replaces both default sizes with the single size given.
        if (a == "--projects" && i + 1 < argc)
            sizes = {QByteArray(argv[++i]).toInt()};
        else if (a == "--no-libreoffice")
            withLibreOffice = false;
        else {
            std::fprintf(stderr, "usage: %s [--projects N] [--no-libreoffice]\n", argv[0]);
            return 2;
        }
    }
    // The layout beside the program, as the program reads it.
    const QString layout = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + QStringLiteral("/Report/Report-3.json");
    if (!QFileInfo::exists(layout)) {
        std::fprintf(stderr, "no layout at %s\n", qPrintable(layout));
        return 2;
    }
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (withLibreOffice && soffice.isEmpty()) {
        std::printf("LibreOffice (soffice) is not installed: only the engine's figures follow.\n");
        withLibreOffice = false;
    }
    // The temporary folder holds the PDFs, CSV files and LibreOffice profile, and is removed when
    // main returns.
    QTemporaryDir dir;
    bool fastEnough = true;
    QList<double> ownMemory;
    if (withLibreOffice) {   // warm-up: LibreOffice sets up its profile on the first run
        // Twenty rows are enough to make LibreOffice build its profile.
        writeCsv(dir.filePath(QStringLiteral("warmup.csv")), *makeRows(20));
        measureProgram(soffice, sofficeArgs(dir.filePath(QStringLiteral("profile")), dir.path(),
                                            dir.filePath(QStringLiteral("warmup.csv"))));
    }
    for (int n : sizes) {
        const QString pdf = dir.filePath(QStringLiteral("engine-%1.pdf").arg(n));
        const Measured ours = measureEngine(layout, pdf, n);
        if (!ours.ok) {
            std::printf("the engine failed at %d projects\n", n);
            return 1;
        }
        // The report's own memory is the peak minus what the program and rows held before the
        // timed part; a 400 MB peak over 150 MB of rows gives 250 MB.
        ownMemory << ours.peakMb - ours.rowsMb;
        std::printf("annual summary, %d projects: engine %.2f s (CPU %.2f s), %.0f pages, %.0f MB peak "
                    "(program and rows %.0f MB, the report %.0f MB more), PDF %.1f MB",
                    n, ours.seconds, ours.cpuSeconds, ours.pages, ours.peakMb, ours.rowsMb, ours.peakMb - ours.rowsMb,
                    megabytes(pdf));
        std::fflush(stdout);   // the engine's figures stand even if LibreOffice is stopped
        if (withLibreOffice) {
            const QString csv = dir.filePath(QStringLiteral("rows-%1.csv").arg(n));
            // The rows are made again in the parent; the fixed seed makes them equal to the ones
            // the engine's child laid out.
            writeCsv(csv, *makeRows(n));
            const Measured lo =
                measureProgram(soffice, sofficeArgs(dir.filePath(QStringLiteral("profile")), dir.path(), csv));
            const QString loPdf = dir.filePath(QStringLiteral("rows-%1.pdf").arg(n));
            // LibreOffice names its output after the CSV, so rows-N.csv becomes rows-N.pdf in the
            // output folder.
            if (!lo.ok || !QFileInfo::exists(loPdf)) {
                std::printf(" | LibreOffice failed\n");
                return 1;
            }
            // The ratio uses wall time. LibreOffice at 12 s against the engine at 3 s gives 4.0x,
            // which passes; under 3x clears fastEnough, but the remaining sizes still run.
            const double ratio = lo.seconds / ours.seconds;
            std::printf(" | LibreOffice CSV->pdf %.2f s (CPU %.2f s), %.0f MB peak, PDF %.1f MB | engine %.1fx faster "
                        "(CPU %.1fx)",
                        lo.seconds, lo.cpuSeconds, lo.peakMb, megabytes(loPdf), ratio, lo.cpuSeconds / ours.cpuSeconds);
            if (ratio < 3)
                fastEnough = false;
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    // Only the default run has two sizes; with --projects there is one, and this line is skipped.
    if (ownMemory.size() == 2)
        std::printf("the report's own memory: %.0f MB at %d projects, %.0f MB at %d projects\n", ownMemory[0], sizes[0],
                    ownMemory[1], sizes[1]);
    // Exit code 1 here only reflects the speed goal; failures of either program already returned 1
    // earlier.
    if (!fastEnough) {
        std::printf("the engine is less than 3 times faster than LibreOffice\n");
        return 1;
    }
    return 0;
}
