// The annual budget-year report window driven as a user would: the lists each role sees, the
// budget summary, the year headers, the status count, the print button, the exports, and the
// printed summary read back from its PDF (text, pages, paper) and its preview.
#include "tests/admin/WindowActions.h"
#include "tests/support/ShownWindow.h"
#include "reports/AnnualReportWindow.h"

#include "app/MainWindow.h"

#include "tests/kit/report/PdfReadBack.h"
#include "tests/support/ScratchDb.h"
#include "tests/kit/xls/XlsReadBack.h"
#include "kit/data/Dataset.h"
#include "db/UserSlots.h"
#include "kit/report/ReportOutput.h"
#include "kit/report/ReportPreview.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/Ribbon.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

// Period names exactly as the period box lists them; tests pick periods by this visible text, and
// exports append the name to each file name. kPeriod2 is the period with rows for admin, staff and
// user, and its office year headers read 2566 to 2570.
const QString kPeriod1 = QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2561-2565");
const QString kPeriod2 = QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570");
// Title every printed page must carry; it is compared only after both sides pass through
// plainThai.
const QString kTitle = QStringLiteral("แบบรายงานสรุปแผนพัฒนาจังหวัดNorvale");

// Holds the nine panel texts in a list, so a window reads its user from here without a main
// window; role profiles are ignored.
class Slots : public UserSlotHolder {
public:
    // Nine entries make panels 0 to 8 valid for setSlotText; slotText uses value(), which gives an
    // empty string for any other index.
    QStringList texts = QStringList(9, QString());
    void setSlotText(int panel, const QString& text) override { texts[panel] = text; }
    QString slotText(int panel) const override { return texts.value(panel); }
    void applyRoleProfile(int) override {}
    // Clears every panel, then fills the four the window reads as its user:
    // startsEmptyWithTheThirdTab shows panel 2 as cid, 4 as role, 5 as orgId and 7 as orgSubId.
    // The window copies these when it shows, so a call made after opening only takes effect
    // through FormShow.
    void logIn(const QString& role, const QString& org, const QString& orgSub)
    {
        texts = QStringList(9, QString());
        texts[2] = QStringLiteral("3500100000001");
        texts[4] = role;
        texts[5] = org;
        texts[7] = orgSub;
    }
};

// The window as the ribbon command shows it, destroyed at scope end.
using OpenWindow = actions::Open<AnnualReportWindow>;

// Looks the item up by its displayed text and fails the test, naming the text, when no item
// matches. QVERIFY2 returns from this helper only, and the calling test keeps running after
// marking the failure.
void choose(kit::DbLookupCombo* box, const QString& text)
{
    const int index = box->comboBox()->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->chooseIndex(index);
}

// Collects proj_id row by row, keeping order and duplicates, so the admin list shows 402 twice.
// active() is tested before rowCount on every pass, so a closed dataset gives an empty list.
QList<int> ids(const kit::Dataset* ds)
{
    QList<int> list;
    for (int r = 0; ds->active() && r < ds->rowCount(); ++r)
        list << ds->valueAt(r, QStringLiteral("proj_id")).toInt();
    return list;
}

// Header texts in grid column order, the form every column check compares against.
QStringList headers(const kit::DbGrid* grid)
{
    QStringList list;
    for (const kit::GridColumn& c : grid->columns())
        list << c.header();
    return list;
}

} // namespace

// Each test opens its own window on one scratch database, which is built once for the whole case.
class ProjExportNewTest : public QObject {
    Q_OBJECT

private:
    // Built from the shared base fixture plus the annual-report rows, and released last so no
    // window outlives it.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Records messages, errors, opened URLs and queued file answers; init clears it so each test
    // sees only its own dialogs.
    kit::ScriptedDialogs* m_dialogs = nullptr;
    Slots m_slots;

    // Processes period 2 as the given member.
    void process(OpenWindow& w)
    {
        // Selecting the period only sets the key; the click on processButton is what runs the
        // queries.
        choose(w->txtChkYear, kPeriod2);
        QTest::mouseClick(w->processButton, Qt::LeftButton);
    }

private slots:
    // Order matters: database first, then scripted dialogs, then the slot holder, so every window
    // opened later reads m_slots and shows no real dialogs.
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql"),
                                                                    QStringLiteral("tests/reports/fixtures/annual.sql")});
        m_dialogs = kit::installScriptedDialogs();
        setUserSlotHolder(&m_slots);
    }
    void cleanupTestCase()
    {
        // Hooks are cleared in reverse order of setup, before the database goes away.
        setUserSlotHolder(nullptr);
        kit::setDialogs(nullptr);
        kit::setModalRunner({});
        m_db.reset();
    }
    void init()
    {
        m_dialogs->clear();
        // Every test starts as admin of org 1 and sub-org 1; a test that needs another user calls
        // logIn before it opens the window.
        m_slots.logIn(QStringLiteral("admin"), QStringLiteral("1"), QStringLiteral("1"));
        // Drops any runner a previous test installed, since those lambdas capture locals of a test
        // that has already returned.
        kit::setModalRunner({});
    }

    // Before processing, the third tab (officePage) is current, no period is chosen, print is off,
    // the count shows "-" and the detail list is closed.
    void startsEmptyWithTheThirdTab()
    {
        m_slots.logIn(QStringLiteral("staff"), QStringLiteral("2"), QStringLiteral("3"));
        OpenWindow w;
        QCOMPARE(w->windowTitle(), QStringLiteral("ProjExportNewFrm"));
        QCOMPARE(w->user().role, QStringLiteral("staff"));
        QCOMPARE(w->user().orgId.value_or(-1), qint64(2));
        QCOMPARE(w->user().orgSubId.value_or(-1), qint64(3));
        QCOMPARE(w->user().cid, QStringLiteral("3500100000001"));
        QVERIFY(!w->periodId());
        QCOMPARE(w->txtChkYear->itemCount(), 2);
        QCOMPARE(w->tabs->currentWidget(), w->officePage);
        QVERIFY(!w->printButton->isEnabled());
        QCOMPARE(w->statusText->text(), QStringLiteral("จำนวนโครงการฯ ทั้งหมด : - โครงการ"));
        QVERIFY(!w->ListQr->active());

        // The office grid has six text columns, then the five year columns and the budget column,
        // which keep their field names until processing, then MAIN and ORG.
        const QStringList office = headers(w->officeGrid);
        QCOMPARE(office.mid(0, 6), (QStringList{QStringLiteral("รหัสโครงการ"), QStringLiteral("แผนพัฒนาจังหวัด"),
                                                QStringLiteral("ประเด็นการพัฒนา"), QStringLiteral("โครงการหลัก"),
                                                QStringLiteral("แหล่งงบประมาณ"), QStringLiteral("ชื่อกิจกรรม-เต็ม")}));
        QCOMPARE(office.mid(6), (QStringList{QStringLiteral("year_1"), QStringLiteral("year_2"),
                                             QStringLiteral("year_3"), QStringLiteral("year_4"),
                                             QStringLiteral("year_5"), QStringLiteral("งบประมาณ"),
                                             QStringLiteral("MAIN"), QStringLiteral("ORG")}));
        // Columns 6 to 11 are the five years plus the budget total, and all of them format as
        // currency.
        for (int c = 6; c <= 11; ++c)
            QCOMPARE(w->officeGrid->columns()[c].kind, kit::ColumnKind::Currency);
        // The summary grid pairs each budget year with its own status column.
        QCOMPARE(headers(w->summaryGrid), (QStringList{QStringLiteral("แผนพัฒนาจังหวัด"), QStringLiteral("ประเด็นการพัฒนา"),
                                                   QStringLiteral("แหล่งงบประมาณ"), QStringLiteral("งบประมาณ"),
                                                   QStringLiteral("year_1"), QStringLiteral("สถานะ"),
                                                   QStringLiteral("year_2"), QStringLiteral("สถานะ"),
                                                   QStringLiteral("year_3"), QStringLiteral("สถานะ"),
                                                   QStringLiteral("year_4"), QStringLiteral("สถานะ"),
                                                   QStringLiteral("year_5"), QStringLiteral("สถานะ")}));
        // The projects grid has 35 columns; 19 to 22 are the budget, year 1, year 1's status and
        // year 2.
        QCOMPARE(headers(w->projectsGrid).size(), 35);
        QCOMPARE(headers(w->projectsGrid).mid(19, 4), (QStringList{QStringLiteral("งบประมาณ"), QStringLiteral("year_1"),
                                                              QStringLiteral("mn_st_m1"), QStringLiteral("year_2")}));
    }

    void ribbonCommandOpensTheWindow()
    {
        // Creating the main window registers it as slot holder. That is why m_slots is registered
        // again before the button is clicked.
        auto main = std::make_unique<MainWindow>();
        // This profile leaves the ribbon button enabled, which the checks below require.
        main->applyRoleProfile(9);
        m_slots.logIn(QStringLiteral("staff"), QStringLiteral("2"), QStringLiteral("3"));
        setUserSlotHolder(&m_slots);   // the main window registered itself; the test's slots stand in
        kit::RibbonButton* button = main->ribbon->button(QStringLiteral("annualReportButton"));
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        QString shownCaption, shownRole;
        // The runner gets the dialog in place of a blocking exec. It checks the dialog's type and
        // parent and records its caption and role.
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            QVERIFY(qobject_cast<AnnualReportWindow*>(dialog));
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(main.get()));
            shownCaption = dialog->windowTitle();
            shownRole = qobject_cast<AnnualReportWindow*>(dialog)->user().role;
        });
        button->click();
        // QTRY polls until the runner has run, since the click may show the window later.
        QTRY_COMPARE(shownCaption, QStringLiteral("ProjExportNewFrm"));
        QCOMPARE(shownRole, QStringLiteral("staff"));
        // Once the runner returns, no report window may stay open.
        QTRY_VERIFY(testsupport::openWindows<AnnualReportWindow>().isEmpty());
        QCOMPARE(m_dialogs->errors, QStringList());
        // The main window is destroyed first and the slots registered again, so later tests keep
        // reading m_slots.
        main.reset();
        setUserSlotHolder(&m_slots);
    }

    // Choosing sets periodId to the period's key (1 for kPeriod1, 2 for kPeriod2) but runs no
    // query and leaves print disabled.
    void choosingAPeriodOnlySetsItsKey()
    {
        OpenWindow w;
        choose(w->txtChkYear, kPeriod1);
        QCOMPARE(w->periodId().value_or(-1), qint64(1));
        choose(w->txtChkYear, kPeriod2);
        QCOMPARE(w->periodId().value_or(-1), qint64(2));
        QVERIFY(!w->ListQr->active());
        QVERIFY(!w->printButton->isEnabled());
    }

    // With no period chosen, processing shows exactly one message and leaves the lists closed.
    void processingWithoutAPeriodSaysSo()
    {
        OpenWindow w;
        QTest::mouseClick(w->processButton, Qt::LeftButton);
        QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("กรุณาระบุปีงบประมาณ ก่อน !!!")});
        QVERIFY(!w->ListQr->active());
        QVERIFY(!w->printButton->isEnabled());
    }

    // list holds ListQr's ids in order with duplicates; office holds the distinct ids that both
    // ReportQr and PrintQr show. Example: staff of org 2, sub-org 3 gets five detail rows and four
    // distinct projects.
    void eachRoleSeesItsRows_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("org");
        QTest::addColumn<QString>("orgSub");
        QTest::addColumn<QList<int>>("list");
        QTest::addColumn<QList<int>>("office");
        QTest::newRow("admin: the whole province") << "admin" << "1" << "1" << QList<int>{401, 402, 402, 406, 403, 404, 405}
                                                   << QList<int>{401, 402, 406, 403, 404, 405};
        QTest::newRow("staff: the agency") << "staff" << "2" << "3" << QList<int>{402, 402, 406, 403, 404}
                                           << QList<int>{402, 406, 403, 404};
        QTest::newRow("user: agency and work group") << "user" << "2" << "4" << QList<int>{406, 403, 404}
                                                     << QList<int>{406, 403, 404};
        // A role other than admin, staff or user gets nothing, even with the same org and sub-org
        // as the user row.
        QTest::newRow("another role lists nothing") << "guest" << "2" << "4" << QList<int>{} << QList<int>{};
    }
    void eachRoleSeesItsRows()
    {
        QFETCH(QString, role);
        QFETCH(QString, org);
        QFETCH(QString, orgSub);
        QFETCH(QList<int>, list);
        QFETCH(QList<int>, office);
        m_slots.logIn(role, org, orgSub);
        OpenWindow w;
        process(w);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(ids(w->ListQr), list);
        QCOMPARE(ids(w->ReportQr), office);
        QCOMPARE(ids(w->PrintQr), office);
        // The detail list keeps 402's two rows (two master plans); the count takes it once.
        QCOMPARE(w->statusText->text(), QStringLiteral("จำนวนโครงการฯ ทั้งหมด : %1 โครงการ").arg(office.size()));
        // Print is enabled after any processing, including the guest row that found nothing.
        QVERIFY(w->printButton->isEnabled());
        // The office list's year columns read the period's budget years; the others keep field names.
        QCOMPARE(headers(w->officeGrid).mid(6, 5), (QStringList{QStringLiteral("2566"), QStringLiteral("2567"),
                                                             QStringLiteral("2568"), QStringLiteral("2569"),
                                                             QStringLiteral("2570")}));
        // Only the office grid gets year labels; the summary and projects grids keep year_1.
        QCOMPARE(headers(w->summaryGrid)[4], QStringLiteral("year_1"));
        QCOMPARE(headers(w->projectsGrid)[20], QStringLiteral("year_1"));
    }

    // One row per issue name, budget source and combination of the yearly statuses; 402's two rows
    // count once.
    void budgetSummaryRows()
    {
        OpenWindow w;
        process(w);
        QStringList rows;
        // Each row joins the first two space-separated words of the issue, the source, the year-1
        // status, the total and the year-1 share. Example: "1984567|1734567" is a total of
        // 1,984,567, of which 1,734,567 falls in year 1. Both lists are sorted, so row order does
        // not matter.
        for (int r = 0; r < w->MoneyQr->rowCount(); ++r)
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(w->MoneyQr->valueAt(r, QStringLiteral("proj_numb_name"))
                                 .toString()
                                 .section(QLatin1Char(' '), 0, 1),
                             w->MoneyQr->valueAt(r, QStringLiteral("money_name")).toString(),
                             w->MoneyQr->valueAt(r, QStringLiteral("mn_st_m1")).toString(),
                             QString::number(w->MoneyQr->valueAt(r, QStringLiteral("money_proj")).toLongLong()),
                             QString::number(w->MoneyQr->valueAt(r, QStringLiteral("year_1")).toLongLong()));
        rows.sort();
        QStringList expected{
            QStringLiteral("ประเด็นการพัฒนาที่ 1|งบกระทรวง/กรม|เสนอขอรับงบประมาณ|-1234|-1234"),
            QStringLiteral("ประเด็นการพัฒนาที่ 1|งบจังหวัด|เสนอขอรับงบประมาณ|1984567|1734567"),
            QStringLiteral("ประเด็นการพัฒนาที่ 1|งบจังหวัด|ได้รับจัดสรรงบประมาณ|300000|100000"),
            QStringLiteral("ประเด็นการพัฒนาที่ 2|งบกระทรวง/กรม|ได้รับจัดสรรงบประมาณ|800000|400000")};
        expected.sort();
        QCOMPARE(rows, expected);
    }

    // Printing with no rows says so, also once a later processing found nothing.
    void printingWithoutRows()
    {
        OpenWindow w;
        // Period 1 is chosen while still logged in as admin.
        choose(w->txtChkYear, kPeriod1);
        // The user of org 2, sub-org 4 has no rows in period 1, so the next processing finds 0.
        m_slots.logIn(QStringLiteral("user"), QStringLiteral("2"), QStringLiteral("4"));
        w->FormShow();   // a fresh copy of the slots, as the next opening would make
        QTest::mouseClick(w->processButton, Qt::LeftButton);
        QCOMPARE(w->statusText->text(), QStringLiteral("จำนวนโครงการฯ ทั้งหมด : 0 โครงการ"));
        // Print stays enabled after an empty result; the refusal comes from the click itself.
        QVERIFY(w->printButton->isEnabled());
        bool previewShown = false;
        // The flag shows whether a preview would have opened.
        kit::setModalRunner([&](QDialog*) { previewShown = true; });
        QTest::mouseClick(w->printButton, Qt::LeftButton);
        QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("ไม่มีข้อมูล!!!")});
        QVERIFY(!previewShown);
    }

    // An export writes the rows the lists show, under the period they belong to. With another
    // period in the box (or none processed yet) it asks to process first and writes nothing, and
    // the status line still describes the lists shown.
    void exportsWriteTheProcessedPeriod()
    {
        const QString processFirst = QStringLiteral("กรุณากด \"ประมวลผลข้อมูล\" ของแผนพัฒนาที่เลือก ก่อนส่งออกข้อมูล !!!");
        // Exports are written into the current directory, so it is moved into a scratch folder and
        // restored at the end.
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        {
            OpenWindow w;
            choose(w->txtChkYear, kPeriod2);
            // Nothing has been processed yet, so the export refuses.
            QTest::mouseClick(w->exportProjectsButton, Qt::LeftButton);
            QCOMPARE(m_dialogs->messages, QStringList{processFirst});

            m_dialogs->clear();
            // Period 2 is processed, then the box moves to period 1 without processing; all three
            // exports must refuse and write no file.
            process(w);
            choose(w->txtChkYear, kPeriod1);
            for (QPushButton* b : {w->exportProjectsButton, w->exportSummaryButton, w->exportOfficeButton})
                QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(m_dialogs->messages, (QStringList{processFirst, processFirst, processFirst}));
            QCOMPARE(m_dialogs->errors, QStringList());
            QVERIFY(m_dialogs->openedUrls.isEmpty());
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
            // The lists still show period 2: seven detail rows and six distinct projects.
            QCOMPARE(w->ListQr->rowCount(), 7);
            QCOMPARE(w->statusText->text(), QStringLiteral("จำนวนโครงการฯ ทั้งหมด : 6 โครงการ"));

            // Back to the processed period: its rows under its name.
            m_dialogs->clear();
            // Going back to the processed period allows the exports again without reprocessing.
            choose(w->txtChkYear, kPeriod2);
            for (QPushButton* b : {w->exportProjectsButton, w->exportSummaryButton, w->exportOfficeButton})
                QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(m_dialogs->messages, QStringList());
            QCOMPARE(m_dialogs->errors, QStringList());
            // Each export opens the file it wrote, so there are three URLs.
            QCOMPARE(m_dialogs->openedUrls.size(), 3);
            const XlsReadBack list(
                folder.filePath(QStringLiteral("โครงการปีงบประมาณ") + kPeriod2 + QStringLiteral(".xls")));
            QVERIFY2(list.ok(), qPrintable(list.problem()));
            // One header row plus the seven detail rows, duplicate 402 included; the first data
            // cell is 401.
            QCOMPARE(list.rowCount(0), 1 + 7);
            QCOMPARE(list.text(0, 0, 0), QStringLiteral("รหัสโครงการ"));
            QCOMPARE(list.number(0, 1, 0), 401.0);
            const XlsReadBack money(folder.filePath(QStringLiteral("สรุปงบประมาณ") + kPeriod2 + QStringLiteral(".xls")));
            QVERIFY2(money.ok(), qPrintable(money.problem()));
            // One header row plus the four summary rows from budgetSummaryRows.
            QCOMPARE(money.rowCount(0), 1 + 4);
            const XlsReadBack office(
                folder.filePath(QStringLiteral("ส่งสำนักงานจังหวัด") + kPeriod2 + QStringLiteral(".xls")));
            QVERIFY2(office.ok(), qPrintable(office.problem()));
            QCOMPARE(office.rowCount(0), 1 + 6);
            // Columns 6 to 10 carry the period's budget years, as in the grid.
            QCOMPARE(office.rowTexts(0, 0).mid(6, 5), (QStringList{QStringLiteral("2566"), QStringLiteral("2567"),
                                                                   QStringLiteral("2568"), QStringLiteral("2569"),
                                                                   QStringLiteral("2570")}));

            // Processing the other period: its own rows under its own name.
            m_dialogs->clear();
            choose(w->txtChkYear, kPeriod1);
            // Processing period 1 as admin gives a single row, project 407.
            QTest::mouseClick(w->processButton, Qt::LeftButton);
            QTest::mouseClick(w->exportOfficeButton, Qt::LeftButton);
            QCOMPARE(m_dialogs->messages, QStringList());
            const XlsReadBack earlier(
                folder.filePath(QStringLiteral("ส่งสำนักงานจังหวัด") + kPeriod1 + QStringLiteral(".xls")));
            QVERIFY2(earlier.ok(), qPrintable(earlier.problem()));
            QCOMPARE(earlier.rowCount(0), 1 + 1);
            QCOMPARE(earlier.number(0, 1, 0), 407.0);
        }
        QDir::setCurrent(before);
    }

    // The printed summary: page setup, header on every page, groups, numbering, totals, cut
    // names and signature lines, read back from the PDF saved from the preview.
    void printedSummary()
    {
        // The PDF goes to a scratch folder through the save dialog the preview opens.
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("summary.pdf"));
        OpenWindow w;
        process(w);
        std::shared_ptr<const kit::report::ReportDocument> document;
        QStringList outline;
        // The runner reads the preview's outline, searches for a project name, saves the PDF and
        // closes the preview.
        kit::setModalRunner([&](QDialog* dialog) {
            auto* preview = qobject_cast<kit::report::ReportPreview*>(dialog);
            QVERIFY(preview);
            dialog->show();
            QTreeWidget* tree = preview->outlineTree();
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QStringList children;
                for (int c = 0; c < tree->topLevelItem(i)->childCount(); ++c)
                    children << tree->topLevelItem(i)->child(c)->text(0);
                outline << tree->topLevelItem(i)->text(0) + QStringLiteral(": ") + children.join(QStringLiteral(", "));
            }
            // This project sits on the second page, which pages[1] below also holds, and the
            // search moves the preview to it.
            QVERIFY(preview->findNext(QStringLiteral("ระบบน้ำหยดเกษตรกรรายย่อย")));
            QCOMPARE(preview->currentPage(), 1);
            // The queued path answers the save dialog that pdfButton opens.
            m_dialogs->fileAnswers.enqueue(pdf);
            QTest::mouseClick(preview->pdfButton, Qt::LeftButton);
            dialog->accept();
        });
        QTest::mouseClick(w->printButton, Qt::LeftButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // One outline entry per budget source lists its main projects, and a last entry lists the
        // pages.
        QCOMPARE(outline, (QStringList{
            QStringLiteral("งบจังหวัด: โครงการพัฒนาศักยภาพแหล่งท่องเที่ยวและสินค้าทางวัฒนธรรม, โครงการส่งเสริมการตลาดการท่องเที่ยวเชิงสร้างสรรค์"),
            QStringLiteral("งบกระทรวง/กรม: โครงการพัฒนาศักยภาพแหล่งท่องเที่ยวและสินค้าทางวัฒนธรรม, โครงการพัฒนาการผลิตสินค้าเกษตรปลอดภัย"),
            QStringLiteral("หน้า: หน้า 1, หน้า 2")}));

        QCOMPARE(pdfreadback::pageCount(pdf), 2);
        // Two landscape A4 pages, 842 by 595 points.
        QCOMPARE(pdfreadback::pageSize(pdf), QStringLiteral("842 x 595 pts (A4)"));
        QCOMPARE(pdfreadback::info(pdf, QStringLiteral("Title")), QStringLiteral("Report-1"));
        QCOMPARE(pdfreadback::info(pdf, QStringLiteral("Encrypted")), QStringLiteral("no"));
        QStringList pages = pdfreadback::pages(pdf);
        // Pages are normalized with plainThai, and every pattern below passes through it too, so
        // like is compared with like.
        for (QString& page : pages)
            page = pdfreadback::plainThai(page);
        auto plain = [](const QString& text) { return pdfreadback::plainThai(text); };
        QCOMPARE(pages.size(), 2);
        for (const QString& page : pages) {
            QVERIFY(page.contains(plain(kTitle)));
            QVERIFY(page.contains(plain(kPeriod2)));
        }
        // The header shows the row being printed when the page begins.
        QVERIFY(pages[0].contains(plain(QStringLiteral("สำนักงานจังหวัดเชียงใหม่"))));
        QVERIFY(pages[1].contains(plain(QStringLiteral("สำนักงานเกษตรจังหวัดเชียงใหม่"))));

        // MultilineOption lets ^ and $ match at each line of the page.
        auto has = [](const QString& text, const QString& pattern) {
            return QRegularExpression(pdfreadback::plainThai(pattern), QRegularExpression::MultilineOption).match(text).hasMatch();
        };
        const QString p1 = pages[0], p2 = pages[1];
        // Budget source 1: sub-plan 2 numbered 1..3, sub-plan 3 with its single project.
        QVERIFY(has(p1, QStringLiteral("งบประมาณ :\\s+งบจังหวัด")));
        QVERIFY(has(p1, QStringLiteral("2566\\s+2567\\s+2568\\s+2569\\s+2570\\s+งบประมาณ")));
        // Sub-plan 2's rows: 1,234,567 + 500,000 + 300,000 = 2,034,567, which is its total below.
        QVERIFY(has(p1, QStringLiteral("^\\s*1\\s+ก่อสร้างถนน.*1,234,567\\s+1,234,567")));
        QVERIFY(has(p1, QStringLiteral("^\\s*2\\s+ถนนคนเดินวัฒนธรรมล้านนา\\s+250,000\\s+250,000\\s+500,000")));
        QVERIFY(has(p1, QStringLiteral("^\\s*3\\s+ตลาดนัดวัฒนธรรมชุมชน\\s+100,000\\s+100,000\\s+100,000\\s+300,000")));
        QVERIFY(has(p1, QStringLiteral("^\\s*1\\s+ตลาดนัดศิลปหัตถกรรม\\s+250,000\\s+250,000")));
        QVERIFY(has(p1, QStringLiteral("สรุปรวมตามโครงการหลัก\\s+2,034,567")));
        QVERIFY(has(p1, QStringLiteral("สรุปรวมตามโครงการหลัก\\s+250,000")));
        // Source total: 2,034,567 + 250,000 from sub-plan 3 = 2,284,567.
        QVERIFY(has(p1, QStringLiteral("สรุปรวมตามงบประมาณ\\s+2,284,567")));
        // Budget source 2 restarts the numbers although sub-plan 2 repeats; negatives read -1,234.
        QVERIFY(has(p2, QStringLiteral("งบประมาณ :\\s+งบกระทรวง/กรม")));
        QVERIFY(has(p2, QStringLiteral("^\\s*1\\s+ปรับคืนงบโฮมสเตย์\\s+-1,234\\s+-1,234")));
        QVERIFY(has(p2, QStringLiteral("^\\s*1\\s+ระบบน้ำหยดเกษตรกรรายย่อย")));
        QVERIFY(has(p2, QStringLiteral("สรุปรวมตามโครงการหลัก\\s+-1,234")));
        // Source 2: -1,234 + 800,000 = 798,766.
        QVERIFY(has(p2, QStringLiteral("สรุปรวมตามงบประมาณ\\s+798,766")));
        // The grand total equals the two source totals, and the signature lines end the report.
        QVERIFY(has(p2, QStringLiteral("รวมทั้งสิ้น\\s+3,083,333")));
        // Confirms the grand total is the sum of the two source totals.
        QCOMPARE(2284567 + 798766, 3083333);
        // Under it the same amount in Thai words.
        QVERIFY(has(p2, QStringLiteral("รวมทั้งสิ้น\\s+3,083,333[^\\n]*\\n\\s*\\(สามล้านแปดหมื่นสามพันสามร้อยสามสิบสามบาทถ้วน\\)")));
        // The signature line has two parenthesized blanks of at least 20 spaces each and ends the
        // page.
        QVERIFY(has(p2, QStringLiteral("ชอบ \\(\\s{20,}\\).*งาน \\(\\s{20,}\\)\\s*$")));
        // The long name is cut at its box: its start is printed, its end is not.
        QVERIFY(p1.contains(plain(QStringLiteral("ก่อสร้างถนนคอนกรีต"))));
        QVERIFY(!p1.contains(plain(QStringLiteral("ท้ายชื่อโครงการ"))));
    }

    void aMissingLayoutIsAnError()
    {
        // The print layout file is moved aside, so printing cannot find it.
        const QString layout = kit::report::reportFilePath(QStringLiteral("Report-3.json"));
        const QString aside = layout + QStringLiteral(".aside");
        QVERIFY(QFile::rename(layout, aside));
        OpenWindow w;
        process(w);
        bool previewShown = false;
        kit::setModalRunner([&](QDialog*) { previewShown = true; });
        QTest::mouseClick(w->printButton, Qt::LeftButton);
        // The file is restored right after the click and before any check, so a failing check
        // cannot leave it renamed.
        QVERIFY(QFile::rename(aside, layout));
        // Exactly one error, naming the missing file, and no preview.
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("Report-3.json")), qPrintable(m_dialogs->errors.first()));
        QVERIFY(!previewShown);
    }
};

QTEST_MAIN(ProjExportNewTest)
#include "tst_annual_report.moc"
