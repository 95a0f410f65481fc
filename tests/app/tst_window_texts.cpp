// The texts of every window (the main window and the list in tests/app/AllWindows.h), opened the
// way a user opens it over the demo database, are those of tests/app/fixtures/window_texts.txt:
// titles, captions, placeholders, fixed lists, column headings, tabs, commands, tool tips and
// accessible names (what tests/app/WindowTexts.h collects); under a Thai locale those of
// window_texts_thai.txt. A change to the code's shape changes none of them. After a deliberate
// change of a text, VELMORA_UPDATE_WINDOW_TEXTS=1 writes the file anew from what the windows show.
#include "tests/app/AllWindows.h"
#include "tests/app/AppTestEnv.h"
#include "tests/app/WindowTexts.h"
#include "tests/support/ScratchDb.h"

#include "db/ProgramDatabase.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::ScratchDb;

namespace {

// A Thai desktop shows a few texts of its own (the Buddhist era): its texts have a file of their own.
QString baselinePath()
{
    const bool thai = QLocale().language() == QLocale::Thai;
    return ScratchDb::sourceDir() + QStringLiteral("/tests/app/fixtures/window_texts%1.txt")
                                        .arg(thai ? QStringLiteral("_thai") : QString());
}

bool updating()
{
    return qEnvironmentVariable("VELMORA_UPDATE_WINDOW_TEXTS") == QLatin1String("1");
}

const QString kSectionStart = QStringLiteral("== ");

// The file: for each window a line "== <key>", then its texts.
struct Baseline {
    QStringList order;                 // the keys, as in the file
    QMap<QString, QStringList> texts;  // by key
    QMap<QString, int> firstLine;      // the file's line number of a window's first text
};

Baseline readBaseline()
{
    Baseline baseline;
    QFile file(baselinePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return baseline;
    QString key;
    int number = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        ++number;
        if (line.startsWith(kSectionStart)) {
            key = line.mid(kSectionStart.size());
            baseline.order << key;
            baseline.texts[key];
            baseline.firstLine[key] = number + 1;
        } else if (!key.isEmpty() && !line.isEmpty()) {
            baseline.texts[key] << line;
        }
    }
    return baseline;
}

// The lines that differ, found through the longest run of lines both have in common: "-" a
// line of the file the window no longer shows, "+" a line it shows now; each with the file's
// line number where it is or would go.
QStringList differences(const QStringList& before, const QStringList& now, int firstLine)
{
    const qsizetype n = before.size(), m = now.size();
    QList<QList<int>> common(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = before[i] == now[j] ? common[i + 1][j + 1] + 1
                                                : std::max(common[i + 1][j], common[i][j + 1]);
    const QString file = QFileInfo(baselinePath()).fileName();
    QStringList diff;
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && before[i] == now[j]) {
            ++i, ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            diff << QStringLiteral("  %1:%2 - %3").arg(file).arg(firstLine + i).arg(before[i]);
            ++i;
        } else {
            diff << QStringLiteral("  %1:%2 + %3").arg(file).arg(firstLine + i).arg(now[j]);
            ++j;
        }
    }
    return diff;
}

} // namespace

class TestWindowTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void textsAsInTheBaseline_data();
    void textsAsInTheBaseline();
    // Runs last: no window of the baseline is missing; writes the file when updating.
    void everyWindowOfTheBaseline();

private:
    // The texts of the route's window (-1: the main window); false when it did not open.
    bool collect(int route, QString* key, QStringList* lines);

    QTemporaryDir m_scratch;
    std::unique_ptr<ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;
    MainWindow* m_main = nullptr;
    Baseline m_baseline;
    QStringList m_collectedOrder;
    QMap<QString, QStringList> m_collected;
};

void TestWindowTexts::initTestCase()
{
    apptest::isolateSettings(m_scratch);
    m_db = std::make_unique<ScratchDb>(QStringList{QStringLiteral("db/demo/10_address.sql"),
                                                   QStringLiteral("db/demo/11_codes.sql"),
                                                   QStringLiteral("db/demo/20_demo.sql")});
    apptest::pointDefaultsAt(m_db->params(), m_db->name());
    m_dialogs = kit::installScriptedDialogs();
    DataModule1 = new ProgramDatabase;
    m_main = new MainWindow;
    // What the login of admin1 leaves in the user slots, and the administrators' profile.
    const QStringList slotTexts{QString(), QString(), QStringLiteral("3509900123450"),
                                QStringLiteral("นายวีระพงษ์ สุวรรณคำ"), QStringLiteral("admin"),
                                QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    for (int panel = 2; panel < slotTexts.size(); ++panel)
        m_main->setSlotText(panel, slotTexts.at(panel));
    m_main->applyRoleProfile(9);
    // Shown as on a desktop; the clock shows once its timer has run.
    m_main->resize(1280, 800);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    QTRY_VERIFY(!m_main->slotText(SlotClock).isEmpty());
    m_baseline = readBaseline();
    if (m_baseline.order.isEmpty() && !updating())
        QFAIL(qPrintable(QStringLiteral("no window texts in %1; VELMORA_UPDATE_WINDOW_TEXTS=1 writes them")
                             .arg(baselinePath())));
}

void TestWindowTexts::cleanupTestCase()
{
    kit::setModalRunner({});
    delete m_main;
    delete DataModule1;
    DataModule1 = nullptr;
    kit::setDialogs(nullptr);
    apptest::removeSettingsFile();
    QDir().rmdir(QFileInfo(connectionSettingsPath()).absolutePath());
    m_db.reset();
}

bool TestWindowTexts::collect(int route, QString* key, QStringList* lines)
{
    if (route < 0) {
        *lines = apptest::windowTexts(m_main);
        *key = m_main->windowTitle();
        return true;
    }
    const alltest::WindowRoute r = alltest::allWindows().at(route);
    bool reached = false;
    kit::setModalRunner([&](QDialog* dialog) {
        dialog->show();
        if (QString::fromLatin1(dialog->metaObject()->className()) != r.windowClass) {
            if (r.onTheWay)
                r.onTheWay(dialog);
            return;
        }
        reached = true;
        if (r.prepare)
            r.prepare(dialog);
        QCoreApplication::processEvents();
        *lines = apptest::windowTexts(dialog);
        // The window's title, and for a window listed more than once what the route does
        // there (its label without the class name).
        *key = dialog->windowTitle();
        const QString doing = QString(r.label).remove(r.windowClass).trimmed();
        if (!doing.isEmpty())
            *key += QStringLiteral(" (%1)").arg(doing);
    });
    r.open(m_main);
    kit::setModalRunner({});
    return reached;
}

void TestWindowTexts::textsAsInTheBaseline_data()
{
    QTest::addColumn<int>("route");
    QTest::newRow("main window") << -1;
    const QList<alltest::WindowRoute> routes = alltest::allWindows();
    for (int i = 0; i < routes.size(); ++i)
        QTest::newRow(qPrintable(routes.at(i).name())) << i;
}

void TestWindowTexts::textsAsInTheBaseline()
{
    QFETCH(int, route);
    m_dialogs->clear();
    QString key;
    QStringList lines;
    QVERIFY2(collect(route, &key, &lines), "the window did not open on its route");
    QVERIFY2(!lines.isEmpty(), "no texts found in the window");
    // A second window with the same key is told apart by its place among them.
    const QString first = key;
    for (int n = 2; m_collected.contains(key); ++n)
        key = QStringLiteral("%1 #%2").arg(first).arg(n);
    m_collectedOrder << key;
    m_collected[key] = lines;
    if (updating())
        return;
    QVERIFY2(m_baseline.texts.contains(key),
             qPrintable(QStringLiteral("window \"%1\" is not in %2").arg(key, baselinePath())));
    const QStringList diff = differences(m_baseline.texts.value(key), lines, m_baseline.firstLine.value(key));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("the texts of window \"%1\" are not those of %2 "
                                                       "(- there, + shown now):\n%3")
                                            .arg(key, baselinePath(), diff.join(QLatin1Char('\n')))));
}

void TestWindowTexts::everyWindowOfTheBaseline()
{
    const qsizetype windows = alltest::allWindows().size() + 1;
    if (m_collected.size() != windows)
        QSKIP("not every window was looked at in this run");
    if (updating()) {
        QSaveFile file(baselinePath());
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Text), qPrintable(file.errorString()));
        for (const QString& key : std::as_const(m_collectedOrder))
            file.write((kSectionStart + key + QLatin1Char('\n') + m_collected.value(key).join(QLatin1Char('\n'))
                        + QStringLiteral("\n\n")).toUtf8());
        QVERIFY2(file.commit(), qPrintable(file.errorString()));
        qInfo("wrote the texts of %lld windows to %s", qlonglong(windows), qPrintable(baselinePath()));
        return;
    }
    QStringList gone;
    for (const QString& key : std::as_const(m_baseline.order))
        if (!m_collected.contains(key))
            gone << key;
    QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("windows of %1 not shown any more:\n%2")
                                            .arg(baselinePath(), gone.join(QLatin1Char('\n')))));
}

QTEST_MAIN(TestWindowTexts)
#include "tst_window_texts.moc"
