// Spreadsheet export benchmark: a grid of 65,535 rows and 46 columns shaped like the
// project data set (ids, codes, Thai texts, amounts, dates) written to .xls by our
// writer, and the same rows converted from CSV by LibreOffice, each in its own
// process so that peak memory (ru_maxrss) is measured alike. Our time is the export
// from rows already in memory (as the grid holds them); LibreOffice's is the whole
// conversion of the CSV file, after a first warm-up run that sets up its profile.
// Prints one line with the figures; exits 1 when the writer is not 5 times faster.
#include "kit/xls/CellConversion.h"
#include "kit/xls/XlsWriter.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QVariant>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using kit::XlsValueKind;

// How a column's values are made up.
enum class Source { RowId, Id, Code, DigitsText, Pool, Unique, SparsePool, Amount, DecimalText, Money,
                    Date, DateTime, Decimal };

// One column of the benchmark grid: the caption heads both the sheet and the CSV, the kind decides
// how xlsCellFromValue converts the field, and the source decides how valueAt makes it. A column
// whose source takes h % pool (Code, DigitsText, Pool, SparsePool) needs a pool above zero; words
// counts the words of each text.
struct Column {
    const char16_t* caption;
    XlsValueKind kind;
    Source source;
    int pool = 0;      // distinct values, for pooled texts and codes
    int words = 0;     // words per text
};

// The order here is the column order of the sheet, the CSV and every row from loadRows. Kind and
// source need not agree: the last column hands text such as "1200.00" to an Amount cell, and the
// DateTime source a date-time to a Date cell.
const std::vector<Column> columns = {
    {u"ลำดับที่", XlsValueKind::Amount, Source::RowId},
    {u"รหัสโครงการ", XlsValueKind::Number, Source::Id},
    {u"รหัสแผน", XlsValueKind::Code, Source::Code, 3},
    {u"ปีงบประมาณ", XlsValueKind::Text, Source::DigitsText, 5},
    {u"หน่วยงาน", XlsValueKind::Text, Source::Pool, 40, 4},
    {u"กลุ่มงาน", XlsValueKind::Text, Source::Pool, 150, 3},
    {u"ชื่อโครงการ", XlsValueKind::Text, Source::Unique, 0, 9},
    {u"ประเด็นการพัฒนา", XlsValueKind::Text, Source::Pool, 8, 14},
    {u"แผนงาน", XlsValueKind::Text, Source::Pool, 25, 6},
    {u"แหล่งงบประมาณ", XlsValueKind::Text, Source::Pool, 5, 2},
    {u"ยุทธศาสตร์ชาติ", XlsValueKind::Text, Source::Pool, 6, 10},
    {u"แผนแม่บท", XlsValueKind::Text, Source::Pool, 23, 8},
    {u"อำเภอ", XlsValueKind::Text, Source::Pool, 20, 1},
    {u"ตำบล", XlsValueKind::Text, Source::Pool, 150, 1},
    {u"หมู่บ้าน", XlsValueKind::Text, Source::Pool, 1000, 2},
    {u"ผู้รับผิดชอบ", XlsValueKind::Text, Source::Pool, 300, 2},
    {u"โทรศัพท์", XlsValueKind::Text, Source::DigitsText, 5000},
    {u"วัตถุประสงค์", XlsValueKind::Text, Source::Unique, 0, 14},
    {u"เป้าหมาย", XlsValueKind::Text, Source::Pool, 500, 8},
    {u"ตัวชี้วัด", XlsValueKind::Text, Source::Pool, 200, 7},
    {u"ผลที่คาดว่าจะได้รับ", XlsValueKind::Text, Source::Pool, 300, 9},
    {u"งบประมาณปีที่ 1", XlsValueKind::Amount, Source::Amount},
    {u"งบประมาณปีที่ 2", XlsValueKind::Amount, Source::Amount},
    {u"งบประมาณปีที่ 3", XlsValueKind::Amount, Source::Amount},
    {u"งบประมาณปีที่ 4", XlsValueKind::Amount, Source::Amount},
    {u"งบประมาณปีที่ 5", XlsValueKind::Amount, Source::Amount},
    {u"รวมงบประมาณ", XlsValueKind::Money, Source::Money},
    {u"ไตรมาส", XlsValueKind::Code, Source::Code, 4},
    {u"วันที่เริ่ม", XlsValueKind::Date, Source::Date},
    {u"วันที่สิ้นสุด", XlsValueKind::Date, Source::Date},
    {u"วันที่นำเข้า", XlsValueKind::Date, Source::Date},
    {u"สถานะ", XlsValueKind::Code, Source::Code, 5},
    {u"ผลการตรวจ", XlsValueKind::Text, Source::Pool, 5, 3},
    {u"ความเห็น", XlsValueKind::Text, Source::SparsePool, 200, 10},
    {u"ละติจูด", XlsValueKind::Number, Source::Decimal},
    {u"ลองจิจูด", XlsValueKind::Number, Source::Decimal},
    {u"จำนวนผู้ได้รับประโยชน์", XlsValueKind::Amount, Source::Amount},
    {u"เลขที่เอกสาร", XlsValueKind::Text, Source::DigitsText, 60000},
    {u"ร้อยละความสำเร็จ", XlsValueKind::Number, Source::Decimal},
    {u"แผนพัฒนาจังหวัด", XlsValueKind::Text, Source::Pool, 4, 6},
    {u"ผู้บันทึก", XlsValueKind::Text, Source::Pool, 100, 2},
    {u"วันที่บันทึก", XlsValueKind::Date, Source::DateTime},
    {u"รหัสหน่วยงาน", XlsValueKind::Code, Source::Code, 40},
    {u"รหัสผู้ใช้", XlsValueKind::Code, Source::Code, 300},
    {u"หมายเหตุ", XlsValueKind::Text, Source::SparsePool, 50, 5},
    {u"งบประมาณอนุมัติ", XlsValueKind::Amount, Source::DecimalText},
};

// The word stock the texts are drawn from. words() picks from it by index, so adding or removing a
// word changes every generated text.
const QStringList thaiWords = QString::fromUtf16(
    u"ก่อสร้าง ถนน คอนกรีต เสริมเหล็ก หมู่ที่ ตำบล อำเภอ จังหวัด พัฒนา ส่งเสริม อาชีพ เกษตรกร "
    u"ชุมชน ปรับปรุง ระบบ ประปา หมู่บ้าน ขุดลอก คลอง แหล่งน้ำ ฝาย ชะลอน้ำ ท่องเที่ยว "
    u"วัฒนธรรม ประเพณี สุขภาพ ผู้สูงอายุ เยาวชน การศึกษา โรงเรียน ศูนย์ เรียนรู้ เศรษฐกิจ "
    u"พอเพียง ป้องกัน ยาเสพติด สิ่งแวดล้อม ป่าไม้ ขยะ พลังงาน แสงอาทิตย์ ไฟฟ้า ส่องสว่าง "
    u"ความปลอดภัย ทรัพย์สิน การค้า ชายแดน ผลิตภัณฑ์ แปรรูป ตลาด ออนไลน์ สหกรณ์ กลุ่ม "
    u"วิสาหกิจ ยกระดับ มาตรฐาน คุณภาพ ชีวิต ประชาชน บูรณาการ")
    .split(QLatin1Char(' '));

// A fixed integer mix of two numbers with wrapping unsigned arithmetic and no randomness. The
// exporting child and the CSV writer in the parent therefore make exactly the same value for each
// row and column.
quint32 mix(quint32 a, quint32 b)
{
    quint32 h = a * 2654435761u ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

// The whole text follows from the seed: the same seed and count always give the same words,
// separated by single spaces.
QString words(quint32 seed, int count)
{
    QString s;
    for (int i = 0; i < count; ++i) {
        if (i)
            s += QLatin1Char(' ');
        s += thaiWords.at(mix(seed, i) % thaiWords.size());
    }
    return s;
}

// The value a dataset would hold for row `r`, column `c`.
QVariant valueAt(int r, int c)
{
    const Column& col = columns[c];
    // One hash per cell, shared by every case below, so a cell's code, amount or date all come
    // from the same h.
    const quint32 h = mix(r, c);
    switch (col.source) {
    case Source::RowId: return r + 1;
    case Source::Id: return qlonglong(660000 + r);
    // Codes run from 1 to pool, e.g. pool 4 gives 1 to 4.
    case Source::Code: return int(h % col.pool) + 1;
    // A number offset by 2560 and zero-padded to six digits, kept as text, e.g. pool 5 and h % 5 =
    // 3 give "002563".
    case Source::DigitsText: return QStringLiteral("%1").arg(h % col.pool + 2560, 6, 10, QLatin1Char('0'));
    // At most pool distinct texts per column. The column offset keeps two columns with the same
    // pool residue from getting the same seed: column 4 with pool 40 uses seeds 40028 to 40067.
    case Source::Pool: return words(h % col.pool + c * 10007, col.words);
    case Source::SparsePool:
        // Seven of ten residues give a null string, an empty cell in both outputs; the rest are
        // pooled texts with no column offset.
        return h % 10 < 7 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(words(h % col.pool, col.words));
    // The row number at the end makes each row's text distinct, whatever words the hash picks.
    case Source::Unique: return words(h, col.words) + QStringLiteral(u" รายการที่ %1").arg(r + 1);
    // Multiples of 10,000 from 0 to 4,990,000.
    case Source::Amount: return int(h % 500) * 10000;
    // For example, h % 90000 = 123 gives "12300.00".
    case Source::DecimalText: return QStringLiteral("%1.00").arg(h % 90000 * 100);
    // Two decimals from one hash, e.g. h = 1234567 gives 12345670 + 0.67 = 12345670.67; the
    // largest whole part, 49,999,990, still fits a quint32.
    case Source::Money: return (h % 5000000) * 10 + (h % 100) / 100.0;
    // Dates from 2020-10-01 up to 1,499 days later.
    case Source::Date: return QDate(2020, 10, 1).addDays(h % 1500);
    case Source::DateTime:
        // Times from 08:00 up to 35,999 seconds later, so always before 18:00.
        return QDateTime(QDate(2021, 1, 1).addDays(h % 900), QTime(8, 0).addSecs(h % 36000));
    // Values from 0.000 to 999.999.
    case Source::Decimal: return (h % 1000000) / 1000.0;
    }
    return {};
}

// One CSV field: a null is an empty field, dates are ISO, date-times use a fixed format, and
// strings are quoted with inner quotes doubled. Other values go out unquoted as toString gives
// them. Changing the separator, quote or encoding here means changing the filter options in
// libreOfficeArgs as well.
QString csvField(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QString: {
        QString s = v.toString();
        s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + s + QLatin1Char('"');
    }
    default: return v.toString();
    }
}

// A header of quoted captions, then the same values valueAt gives the writer, so LibreOffice
// converts the rows that were exported. The stream is destroyed before the file, so its buffer is
// flushed before the file closes.
void writeCsv(const QString& path, int rows)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    QStringList fields;
    for (const Column& c : columns)
        fields << QLatin1Char('"') + QString::fromUtf16(c.caption) + QLatin1Char('"');
    out << fields.join(QLatin1Char(',')) << '\n';
    for (int r = 0; r < rows; ++r) {
        fields.clear();
        for (int c = 0; c < int(columns.size()); ++c)
            fields << csvField(valueAt(r, c));
        out << fields.join(QLatin1Char(',')) << '\n';
    }
}

// The grid's rows as the program holds them: every field a QVariant of its own.
std::vector<QVariantList> loadRows(int rows)
{
    // Every row is reserved to the column count before its fields are appended.
    std::vector<QVariantList> data(rows);
    for (int r = 0; r < rows; ++r) {
        data[r].reserve(int(columns.size()));
        for (int c = 0; c < int(columns.size()); ++c)
            data[r].append(valueAt(r, c));
    }
    return data;
}

// The export as the program does it: each field converted by its column's kind.
void exportWithWriter(const QString& path, const std::vector<QVariantList>& data)
{
    // One sheet headed by the captions. The callback fills row r from the rows in memory, each
    // field converted by its column's kind.
    kit::XlsWriter writer;
    QStringList header;
    for (const Column& c : columns)
        header << QString::fromUtf16(c.caption);
    writer.addSheet(QStringLiteral(u"โครงการ"), header);
    writer.appendRows(qsizetype(data.size()), [&](qsizetype r, QList<kit::XlsCell>& row) {
        const QVariantList& fields = data[size_t(r)];
        for (int c = 0; c < int(columns.size()); ++c)
            row.append(kit::xlsCellFromValue(columns[c].kind, fields.at(c)));
    });
    writer.save(path);
}

double cpuSecondsSoFar()
{
    // User plus system time of this process so far; measureExport takes the value before the
    // export from the value after it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double residentMb()
{
    // The second field of statm is the resident page count, multiplied by the page size below.
    // Memory reads as 0 when the file cannot be read.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

struct Measured {
    bool ok = false;
    double inputMb = 0;      // memory already in use before the timed part (the grid's rows)
    double seconds = 0;      // wall clock
    double cpuSeconds = 0;   // user + system, less disturbed by other load on the machine
    double peakMb = 0;
};

// Runs body in a forked child and turns its return value into the exit code. Wall time covers the
// fork and the wait; CPU and peak memory come from the child's rusage as wait4 reports it.
Measured measure(const std::function<int()>& body)
{
    QElapsedTimer timer;
    timer.start();
    // Without this, output still buffered in the parent would be written a second time by the
    // child.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        int rc = 1;
        try {
            rc = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        std::fflush(nullptr);
        // _exit skips the exit handlers and destructors the child inherited from the parent, which
        // is why the buffers are flushed by hand just before.
        _exit(rc);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Measured m;
    m.seconds = timer.nsecsElapsed() / 1e9;
    m.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    m.peakMb = usage.ru_maxrss / 1024.0;   // kilobytes on Linux; includes reaped descendants
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

// Our export in a child process: the grid's rows are loaded first (not timed), then the
// export is timed; peak memory is the whole process's, rows included.
Measured measureExport(const QString& path, int rows)
{
    // The child sends its three figures (memory after loading, wall seconds, CPU seconds) back
    // through the pipe. If the pipe cannot be made, the result stays not ok.
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::vector<QVariantList> data = loadRows(rows);
        // Taken after the rows are loaded and before the timer starts, so inputMb is the grid's
        // share of the peak.
        double figures[3] = {residentMb(), 0, 0};
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = cpuSecondsSoFar();
        int rc = 0;
        try {
            exportWithWriter(path, data);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            rc = 1;
        }
        figures[1] = timer.nsecsElapsed() / 1e9;
        figures[2] = cpuSecondsSoFar() - cpuBefore;
        // A short write marks the run as failed, as does an exception from the writer.
        if (write(fds[1], figures, sizeof figures) != sizeof figures)
            rc = 1;
        std::fflush(nullptr);
        _exit(rc);
    }
    close(fds[1]);
    double figures[3] = {0, 0, 0};
    // The read returns early only if the child ends before writing, e.g. when it crashes while
    // loading; the figures then stay zero and the run counts as failed.
    const bool got = read(fds[0], figures, sizeof figures) == sizeof figures;
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Measured m;
    m.ok = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    m.inputMb = figures[0];
    m.seconds = figures[1];
    m.cpuSeconds = figures[2];
    m.peakMb = usage.ru_maxrss / 1024.0;
    return m;
}

// Runs a program to its end with its output and errors sent to the given files.
int runRedirected(const QString& program, const QStringList& args, const QString& outPath, const QString& errPath)
{
    // The byte arrays own the strings argv points into, so they must stay alive until execvp. The
    // list ends with the null pointer execvp needs.
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString& a : args)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // If a file cannot be opened, the child keeps the stream it inherited.
        if (FILE* out = std::fopen(outPath.toLocal8Bit().constData(), "w"))
            dup2(fileno(out), STDOUT_FILENO);
        if (FILE* err = std::fopen(errPath.toLocal8Bit().constData(), "w"))
            dup2(fileno(err), STDERR_FILENO);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails, e.g. when the program is not found on PATH.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal counts as exit code 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int runQuietly(const QString& program, const QStringList& args)
{
    return runRedirected(program, args, QStringLiteral("/dev/null"), QStringLiteral("/dev/null"));
}

QStringList libreOfficeArgs(const QString& profile, const QString& outDir, const QString& csv)
{
    // A profile directory of its own, passed as a file URL, keeps the runs apart from the user's
    // LibreOffice profile. The converted file takes the CSV's base name in outDir, which main
    // relies on when it looks for rows.xls.
    return {QStringLiteral("--headless"), QStringLiteral("--norestore"),
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
            QStringLiteral("--infilter=CSV:44,34,76,1"), QStringLiteral("--convert-to"), QStringLiteral("xls"),
            QStringLiteral("--outdir"), outDir, csv};
}

double megabytes(const QString& path)
{
    // A file that does not exist reads as 0 MB.
    return QFileInfo(path).size() / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    int rows = 65535;
    bool verify = false;
    bool withLibreOffice = true;
    QString keepPath;   // where to leave our file for a look, if given
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--rows" && i + 1 < argc)
            rows = QByteArray(argv[++i]).toInt();
        else if (a == "--verify")
            verify = true;
        else if (a == "--no-libreoffice")
            withLibreOffice = false;
        else if (a == "--keep" && i + 1 < argc)
            keepPath = QString::fromLocal8Bit(argv[++i]);
        else {
            // Any other argument, or an option with no value, prints the usage and exits with 2.
            std::fprintf(stderr, "usage: %s [--rows N] [--verify] [--no-libreoffice] [--keep FILE.xls]\n", argv[0]);
            return 2;
        }
    }

    // The directory and everything in it, including export.xls when no --keep path is given, are
    // removed when main returns.
    QTemporaryDir dir;
    const QString xlsPath = keepPath.isEmpty() ? dir.filePath(QStringLiteral("export.xls")) : keepPath;
    const Measured ours = measureExport(xlsPath, rows);
    // The line is built before the ok check so that a failure still reports the figures; peak less
    // inputMb is the memory the export itself added.
    QString line = QStringLiteral("xls export, %1 rows x %2 columns: writer %3 s (CPU %4 s), %5 MB peak"
                                  " (the grid's rows %6 MB, the export %7 MB more), file %8 MB")
                       .arg(rows).arg(columns.size())
                       .arg(ours.seconds, 0, 'f', 2).arg(ours.cpuSeconds, 0, 'f', 2)
                       .arg(ours.peakMb, 0, 'f', 0).arg(ours.inputMb, 0, 'f', 0)
                       .arg(ours.peakMb - ours.inputMb, 0, 'f', 0).arg(megabytes(xlsPath), 0, 'f', 1);
    if (!ours.ok) {
        std::printf("%s | the writer FAILED\n", qPrintable(line));
        return 1;
    }
    if (verify) {
        const QString json = dir.filePath(QStringLiteral("readback.json"));
        const QString errors = dir.filePath(QStringLiteral("readback.err"));
        // The reader's output goes to the JSON file and its errors to their own file. The check
        // below needs exit 0, an empty error file, and a row count of rows + 1 for the header row,
        // e.g. "nrows": 65536 for the default rows.
        const int rc = runRedirected(QStringLiteral("/usr/bin/python3"),
                                     {QStringLiteral(XLS_READER_SCRIPT), xlsPath, QStringLiteral("1")}, json, errors);
        QFile jsonFile(json);
        const bool read = rc == 0 && QFileInfo(errors).size() == 0 && jsonFile.open(QIODevice::ReadOnly)
            && jsonFile.readAll().contains(QByteArray("\"nrows\": ") + QByteArray::number(rows + 1));
        line += read ? QStringLiteral(" (read back by xlrd: ok)") : QStringLiteral(" (read back by xlrd: FAILED)");
        if (!read) {
            QFile err(errors);
            if (err.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "reader exit %d: %s\n", rc, err.readAll().constData());
            std::printf("%s\n", qPrintable(line));
            return 1;
        }
    }

    // An empty path means soffice is not on PATH; the run then ends with 0 after the writer's
    // figures alone.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!withLibreOffice || soffice.isEmpty()) {
        line += withLibreOffice
            ? QStringLiteral(" | LibreOffice not installed, no comparison (apt-get install libreoffice-calc-nogui)")
            : QStringLiteral(" | LibreOffice comparison skipped");
        std::printf("%s\n", qPrintable(line));
        return 0;
    }

    const QString csvPath = dir.filePath(QStringLiteral("rows.csv"));
    writeCsv(csvPath, rows);
    const QString profile = dir.filePath(QStringLiteral("lo-profile"));
    const QString loOut = dir.filePath(QStringLiteral("lo"));
    QDir().mkpath(loOut);
    // A first run creates LibreOffice's profile; only the second one is timed.
    const QString warmCsv = dir.filePath(QStringLiteral("warm.csv"));
    // A two-row warm-up creates the profile. Its result is not checked: only the timed run below
    // must succeed.
    writeCsv(warmCsv, 2);
    runQuietly(soffice, libreOfficeArgs(profile, loOut, warmCsv));
    // measure forks a child that in turn forks soffice, so LibreOffice's peak memory reaches the
    // parent as a reaped descendant.
    const Measured lo = measure([&] { return runQuietly(soffice, libreOfficeArgs(profile, loOut, csvPath)); });
    const QString loXls = loOut + QStringLiteral("/rows.xls");
    if (!lo.ok || !QFileInfo::exists(loXls)) {
        std::printf("%s | LibreOffice conversion FAILED\n", qPrintable(line));
        return 1;
    }
    // The verdict uses wall time: 12 s against 2 s is 6.0x and passes, while 9 s against 2 s is
    // 4.5x and fails.
    const double speedup = lo.seconds / ours.seconds;
    line += QStringLiteral(" | LibreOffice CSV->xls %1 s (CPU %2 s), %3 MB peak, file %4 MB"
                           " | writer %5x faster (CPU %6x), %7x less memory")
                .arg(lo.seconds, 0, 'f', 2).arg(lo.cpuSeconds, 0, 'f', 2).arg(lo.peakMb, 0, 'f', 0)
                .arg(megabytes(loXls), 0, 'f', 1).arg(speedup, 0, 'f', 1)
                .arg(lo.cpuSeconds / ours.cpuSeconds, 0, 'f', 1).arg(lo.peakMb / ours.peakMb, 0, 'f', 1);
    if (speedup < 5.0)
        line += QStringLiteral(" | BELOW the required 5x");
    std::printf("%s\n", qPrintable(line));
    return speedup < 5.0 ? 1 : 0;
}
