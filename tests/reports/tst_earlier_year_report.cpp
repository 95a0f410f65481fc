// The earlier-year annual report driven as a user would: the year, the processing with its two
// lists and the count, projects with several view rows joined into one line, long joined texts
// kept whole, and the two exports under the year's file names.
#include "reports/EarlierYearReportWindow.h"

#include "tests/admin/WindowActions.h"
#include "tests/legacy/LegacyFixture.h"
#include "tests/support/ScratchDb.h"
#include "tests/kit/xls/XlsReadBack.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/PanelStatusBar.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using actions::click;

namespace {

// Issue names as they appear in the summary's proj_numb_name, used to find and check its rows.
const QString kIssue2 = QStringLiteral("ประเด็นการพัฒนาที่ 1 ส่งเสริมการท่องเที่ยวเชิงสร้างสรรค์และวัฒนธรรม");
const QString kIssue3 = QStringLiteral("ประเด็นการพัฒนาที่ 2 พัฒนาการเกษตรปลอดภัยและเกษตรมูลค่าสูง");

// Focuses the combo and sets its edit text, so a year outside the list (2599, "../2567") can be
// entered. Setting the text alone already closes both lists.
void chooseYear(EarlierYearReportWindow* w, const QString& year)
{
    w->txtYear->comboBox()->setFocus();
    w->txtYear->comboBox()->setEditText(year);
}

// The count line lives in status panel 0.
QString status(EarlierYearReportWindow* w)
{
    return w->statusBar->panelText(0);
}

} // namespace

class ProjExportTest : public QObject {
    Q_OBJECT

private:
    // Built from the base fixture only; the report rows come from legacyfixture::reset.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
        m_dialogs = kit::installScriptedDialogs();
    }

    void cleanupTestCase()
    {
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    void init()
    {
        // Runs before every test, so rows and view changes made by one test do not reach the next.
        legacyfixture::reset(*m_db);
        m_dialogs->clear();
    }

    // On opening, the summary query is already open but empty, while the detail list stays closed
    // until processing.
    void opensEmptyWithTheSummaryAlreadyOpen()
    {
        actions::Open<EarlierYearReportWindow> w;
        QCOMPARE(w->windowTitle(), QStringLiteral("ProjExportFrm"));
        QVERIFY(w->openMaximised());
        QCOMPARE(status(w.get()), QStringLiteral("จำนวนโครงการฯ ทั้งหมด : - โครงการ"));
        QVERIFY(w->MoneyQr->active());
        QCOMPARE(w->MoneyQr->rowCount(), 0);
        QVERIFY(!w->ListQr->active());
        QCOMPARE(w->tabs->currentIndex(), 0);
        QCOMPARE(w->tabs->tabText(0), QStringLiteral("รายงานข้อมูลโครงการฯ ที่ดำเนินการในปีงบประมาณ"));
        QCOMPARE(w->tabs->tabText(1), QStringLiteral("สรุปข้อมูลงบประมาณฯ"));
        // The year box offers five years.
        QCOMPARE(w->txtYear->comboBox()->count(), 5);
        QCOMPARE(w->projectsGrid->columns().at(21).header(), QStringLiteral("main_id"));
    }

    void processingListsTheYearAndSumsByIssueAndSource()
    {
        actions::Open<EarlierYearReportWindow> w;
        chooseYear(w.get(), QStringLiteral("2567"));
        click(w->processButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // Seven projects in 2567, with one line each.
        QCOMPARE(status(w.get()), QStringLiteral("จำนวนโครงการฯ ทั้งหมด : 7 โครงการ"));
        QCOMPARE(w->ListQr->rowCount(), 7);
        // One line per project, with its description joined from name, village, number, address and site.
        const int row = actions::rowWhere(w->ListQr, QStringLiteral("proj_id"), 501);
        // The description concatenates name, village, number, address and site with nothing added
        // between them.
        QCOMPARE(w->ListQr->valueAt(row, QStringLiteral("proj_full")).toString(),
                 QStringLiteral("ก่อสร้างถนนคอนกรีตเสริมเหล็กบ้านป่าตัน5ต.ศรีภูมิ อ.เมืองเชียงใหม่ จ.เชียงใหม่ถนนสายหลักกลางหมู่บ้าน"));
        // A missing part is a single blank.
        const int row504 = actions::rowWhere(w->ListQr, QStringLiteral("proj_id"), 504);
        // A missing part becomes one blank, so 504's description ends in a space.
        QVERIFY(w->ListQr->valueAt(row504, QStringLiteral("proj_full")).toString().endsWith(QStringLiteral("จ.เชียงใหม่ ")));

        // 508 has no issue: listed above, left out of the summary.
        QVERIFY(actions::rowWhere(w->ListQr, QStringLiteral("proj_id"), 508) >= 0);
        QList<QVariantList> summary;
        for (int r = 0; r < w->MoneyQr->rowCount(); ++r) {
            QVariantList line;
            // Reads the issue, source, project count, two year sums and the total for each summary
            // row.
            for (const char* f : {"proj_numb_name", "money", "total", "y2566", "y2567", "y_total"})
                line << w->MoneyQr->valueAt(r, QLatin1String(f));
            summary << line;
        }
        // Three rows, ordered by issue and then source. Row 0 counts 501 and 507 with a total of
        // 300,009; row 2 counts three projects with a total of 180.
        QCOMPARE(summary.size(), 3);
        QCOMPARE(summary[0][0].toString(), kIssue2);
        QCOMPARE(summary[0][1].toString(), QStringLiteral("งบจังหวัด"));
        QCOMPARE(summary[0][2].toInt(), 2);            // 501 and 507
        QCOMPARE(summary[0][3].toLongLong(), 100009);
        QCOMPARE(summary[0][5].toLongLong(), 300009);
        QCOMPARE(summary[1][0].toString(), kIssue3);
        QCOMPARE(summary[1][1].toString(), QStringLiteral("งบกระทรวง/กรม"));
        QCOMPARE(summary[2][1].toString(), QStringLiteral("งบจังหวัด"));
        QCOMPARE(summary[2][2].toInt(), 3);            // 503, 504 and 506
        QCOMPARE(summary[2][5].toLongLong(), 180);
    }

    void changingTheYearEmptiesBothListsUntilProcessing()
    {
        actions::Open<EarlierYearReportWindow> w;
        chooseYear(w.get(), QStringLiteral("2567"));
        click(w->processButton);
        // Changing the year closes both queries and puts the count back to "-".
        chooseYear(w.get(), QStringLiteral("2568"));
        QVERIFY(!w->ListQr->active());
        QVERIFY(!w->MoneyQr->active());
        // The count went with the lists.
        QCOMPARE(status(w.get()), QStringLiteral("จำนวนโครงการฯ ทั้งหมด : - โครงการ"));
        click(w->processButton);
        // Processing 2568 finds a single project and a single summary row.
        QCOMPARE(status(w.get()), QStringLiteral("จำนวนโครงการฯ ทั้งหมด : 1 โครงการ"));
        QCOMPARE(w->MoneyQr->rowCount(), 1);
    }

    void processingWithoutAYearListsNothing_data()
    {
        QTest::addColumn<QString>("year");
        // A year never typed and a year with no data both process to empty lists and a count of 0,
        // not "-".
        QTest::newRow("never entered") << QString();
        QTest::newRow("no such year") << QStringLiteral("2599");
    }

    void processingWithoutAYearListsNothing()
    {
        QFETCH(QString, year);
        actions::Open<EarlierYearReportWindow> w;
        if (!year.isEmpty())
            chooseYear(w.get(), year);
        click(w->processButton);
        QCOMPARE(w->ListQr->rowCount(), 0);
        QCOMPARE(w->MoneyQr->rowCount(), 0);
        QCOMPARE(status(w.get()), QStringLiteral("จำนวนโครงการฯ ทั้งหมด : 0 โครงการ"));
    }

    void aProjectWithSeveralRowsIsListedOnceWithItsDescriptionsJoined()
    {
        // Switches to a view that gives several rows per project; restoreView undoes this after
        // the window closes.
        legacyfixture::useSeveralRowsPerProject(*m_db);
        // Project 501 gets three places, so the view returns three rows for it.
        m_db->exec(QStringLiteral("INSERT INTO test_places VALUES (501, 'ที่หนึ่ง'), (501, 'ที่สอง'), (501, 'ที่สาม')"));
        // A long text in every row: the joined description is far longer than 1024 characters.
        const QString longSite = QString(600, QChar(0x0E01));
        m_db->exec(QStringLiteral("UPDATE regist_project SET site = '%1' WHERE proj_id = 501").arg(longSite));
        // A row without a name contributes nothing to the joined text.
        m_db->exec(QStringLiteral("UPDATE regist_project SET proj_name = NULL WHERE proj_id = 502"));
        QStringList descriptions;
        QString nameless;
        int listed = 0;
        QString counted;
        {
            actions::Open<EarlierYearReportWindow> w;
            chooseYear(w.get(), QStringLiteral("2567"));
            click(w->processButton);
            listed = w->ListQr->rowCount();
            // The summary counts and sums 501 once, not once per place.
            const int summaryRow = actions::rowWhere(w->MoneyQr, QStringLiteral("proj_numb_name"), kIssue2);
            // The result "2|300009" matches the plain fixture, showing the extra rows for 501
            // neither count nor sum twice.
            counted = w->MoneyQr->valueAt(summaryRow, QStringLiteral("total")).toString() + QLatin1Char('|')
                      + w->MoneyQr->valueAt(summaryRow, QStringLiteral("y_total")).toString();
            const int row = actions::rowWhere(w->ListQr, QStringLiteral("proj_id"), 501);
            // Joined descriptions are separated by commas, so the split yields one part per place.
            descriptions = w->ListQr->valueAt(row, QStringLiteral("proj_full")).toString().split(QLatin1Char(','));
            nameless = w->ListQr->valueAt(actions::rowWhere(w->ListQr, QStringLiteral("proj_id"), 502),
                                          QStringLiteral("proj_full")).toString();
        }
        // The view is restored before any check, so a failing check cannot leave it changed.
        legacyfixture::restoreView(*m_db);
        QCOMPARE(listed, 7);
        QCOMPARE(counted, QStringLiteral("2|300009"));
        QCOMPARE(descriptions.size(), 3);
        for (const QString& place : {QStringLiteral("ที่หนึ่ง"), QStringLiteral("ที่สอง"), QStringLiteral("ที่สาม")})
            QVERIFY(descriptions.contains(QStringLiteral("ก่อสร้างถนนคอนกรีตเสริมเหล็กบ้านป่าตัน5") + place + longSite));
        QVERIFY(nameless.isEmpty());
    }

    void exportsWriteEachListUnderTheYearsName()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString before = QDir::currentPath();
        // Exports are written into the current directory, so a scratch folder is made current and
        // restored at the end.
        QDir::setCurrent(folder.path());
        {
            actions::Open<EarlierYearReportWindow> w;
            chooseYear(w.get(), QStringLiteral("2567"));
            click(w->processButton);
            click(w->exportProjectsButton);
            click(w->exportSummaryButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            const QString projects = QDir(folder.path()).absoluteFilePath(QStringLiteral("โครงการปีงบประมาณ2567.xls"));
            const QString summary = QDir(folder.path()).absoluteFilePath(QStringLiteral("สรุปงบประมาณ2567.xls"));
            // Each export opens its file, in click order; the file name is the prefix plus the
            // year.
            QCOMPARE(m_dialogs->openedUrls, (QList<QUrl>{QUrl::fromLocalFile(projects), QUrl::fromLocalFile(summary)}));
            {
                const XlsReadBack book(projects);
                QVERIFY2(book.ok(), qPrintable(book.problem()));
                // One header row plus the seven projects; column 21's header is main_id, and
                // column 14 of the first data row is numeric.
                QCOMPARE(book.rowCount(0), 1 + 7);
                QCOMPARE(book.rowTexts(0, 0).mid(0, 3), (QStringList{QStringLiteral("รหัสโครงการ"),
                                                                      QStringLiteral("โครงการปีงบฯ"),
                                                                      QStringLiteral("ประเด็นการพัฒนา")}));
                QCOMPARE(book.text(0, 0, 21), QStringLiteral("main_id"));
                QCOMPARE(book.type(0, 1, 14), QStringLiteral("number"));
            }
            {
                const XlsReadBack book(summary);
                QVERIFY2(book.ok(), qPrintable(book.problem()));
                // One header row plus the three summary rows.
                QCOMPARE(book.rowCount(0), 1 + 3);
                QCOMPARE(book.text(0, 0, 8), QStringLiteral("สรุปงบประมาณ"));
            }

            // Another year without processing: the lists are empty and belong to no year, so the
            // exports ask to process first and write nothing.
            m_dialogs->clear();
            // A new year without processing: both exports refuse and write no file.
            chooseYear(w.get(), QStringLiteral("2569"));
            click(w->exportProjectsButton);
            click(w->exportSummaryButton);
            const QString processFirst = QStringLiteral("กรุณากด \"ประมวลผลข้อมูล\" ของปีงบประมาณที่เลือก ก่อนส่งออกข้อมูล !!!");
            QCOMPARE(m_dialogs->messages, (QStringList{processFirst, processFirst}));
            QVERIFY(m_dialogs->openedUrls.isEmpty());
            QVERIFY(!QFile::exists(QDir(folder.path()).absoluteFilePath(QStringLiteral("สรุปงบประมาณ2569.xls"))));
            QVERIFY(!QFile::exists(QDir(folder.path()).absoluteFilePath(QStringLiteral("โครงการปีงบประมาณ2569.xls"))));
            // Processed, the year without projects gives header rows only under its name.
            click(w->processButton);
            click(w->exportSummaryButton);
            const XlsReadBack empty(QDir(folder.path()).absoluteFilePath(QStringLiteral("สรุปงบประมาณ2569.xls")));
            QVERIFY2(empty.ok(), qPrintable(empty.problem()));
            QCOMPARE(empty.rowCount(0), 1);

            // A typed separator stays in the working folder.
            m_dialogs->clear();
            // The slash in the typed year becomes a dash, giving "..-2567", so the file stays in
            // the working folder.
            chooseYear(w.get(), QStringLiteral("../2567"));
            click(w->processButton);
            click(w->exportSummaryButton);
            QCOMPARE(m_dialogs->openedUrls,
                     QList<QUrl>{QUrl::fromLocalFile(QDir(folder.path()).absoluteFilePath(QStringLiteral("สรุปงบประมาณ..-2567.xls")))});
        }
        QDir::setCurrent(before);
    }
};

QTEST_MAIN(ProjExportTest)
#include "tst_earlier_year_report.moc"
