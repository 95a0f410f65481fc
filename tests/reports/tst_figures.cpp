// Every figure a province decides on, checked against an independent count: the dashboard's
// counters, grid and charts, the review window's list, grouping and sheet, and the annual
// report's status line, budget summary, spreadsheets and printed summary, each compared with
// plain SQL over one row per project of a data set whose projects have zero, one or two master
// plans (data_project holds one row per master plan).
#include "reports/AnnualReportWindow.h"
#include "review/ReviewWindow.h"
#include "review/StatisticsDashboardWindow.h"

#include "tests/admin/WindowActions.h"
#include "tests/kit/report/PdfReadBack.h"
#include "tests/kit/xls/XlsReadBack.h"
#include "tests/support/ScratchDb.h"
#include "kit/chart/DbChart.h"
#include "kit/data/Dataset.h"
#include "db/UserSlots.h"
#include "kit/report/ReportPreview.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

using actions::click;

namespace {

// The period every window is set to; each SQL check below pairs it with main_year_id = 2.
const QString kPeriod2 = QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570");

// One row per project: the columns a project's rows share, without the master plan.
const QString kProjects = QStringLiteral(
    "(SELECT DISTINCT proj_id, main_year_id, main_year, org_id, org_sort_name, org_full_name, c_org_id, "
    "c_org_sub_id, numb, proj_numb_name, numb_sub, proj_numb_sub_name, money_id, money_name, "
    "proj_admin_chk_id, money_proj, year_1, year_2, year_3, year_4, year_5, year_1_status, year_2_status, "
    "year_3_status, year_4_status, year_5_status, mn_st_m1, mn_st_m2, mn_st_m3, mn_st_m4, mn_st_m5 "
    "FROM data_project) p");

// Holds the user's slot texts in memory. initTestCase fills some panels and installs it with
// setUserSlotHolder, and cleanupTestCase removes it. Role profiles are ignored.
class Slots : public UserSlotHolder {
public:
    // Nine empty entries, so panels 0 to 8 can be written by index. slotText uses value(), which
    // gives an empty string for any other panel.
    QStringList texts = QStringList(9, QString());
    void setSlotText(int panel, const QString& text) override { texts[panel] = text; }
    QString slotText(int panel) const override { return texts.value(panel); }
    void applyRoleProfile(int) override {}
};

// Selects the item whose text matches exactly, through the lookup's own chooseIndex, then checks
// that the box shows it. A failed check returns from choose only, with the wanted text as its
// message.
void choose(kit::DbLookupCombo* box, const QString& text)
{
    // findText's default flags need an exact, case-sensitive match, so the period or agency name
    // must equal the lookup's text.
    const int index = box->comboBox()->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->chooseIndex(index);
    QCOMPARE(box->displayText(), text);
}

// Numbers as the screen shows them, without the thousands separators.
QString plainNumber(QString shown)
{
    // For example, "1,260,000" becomes "1260000", which is how expect() writes the same sum.
    return shown.remove(QLatin1Char(','));
}

// Windows and SQL may list rows in different orders, so both sides are sorted before they are
// compared.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// A chart's points as "label=value".
QStringList drawn(const kit::DbChart* chart)
{
    // Each value is cut to a whole number, so a point of 1500.0 reads "1500=" after its label, the
    // same form expectPairs builds from a sum.
    QStringList points;
    for (const kit::ChartPoint& p : chart->points())
        points << p.label + QLatin1Char('=') + QString::number(qint64(p.value));
    return sorted(points);
}

// Every match of pattern's first capture in text, in order.
QStringList captures(const QString& text, const QString& pattern)
{
    // The pattern is compiled on every call. Only capture group 1 is kept, and text without a
    // match gives an empty list.
    QStringList found;
    auto it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

} // namespace

// Each test opens a window over the scratch database, drives it as a user would, and compares what
// it shows or writes with expect() over the one-row-per-project subquery.
class FiguresTest : public QObject {
    Q_OBJECT

private:
    // Owned here; it is dropped last in cleanupTestCase, after the dialogs and the slot holder are
    // unhooked.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Returned by installScriptedDialogs. It collects the errors and messages that windows raise,
    // and hands out queued file-dialog answers.
    kit::ScriptedDialogs* m_dialogs = nullptr;
    // Must outlive its registration through setUserSlotHolder, which cleanupTestCase undoes.
    Slots m_slots;

    // The rows of an SQL statement over one row per project, each as its columns joined by "|".
    QStringList expect(const QString& sql)
    {
        // For example, "SELECT COUNT(*) FROM {P} WHERE main_year_id = 2" counts the rows of the
        // DISTINCT subquery. A project therefore counts once as long as its master-plan rows agree
        // on every shared column.
        QStringList lines;
        // QString(sql) copies the statement so that replace() does not touch the caller's string.
        for (const QVariantList& row : m_db->rows(QString(sql).replace(QStringLiteral("{P}"), kProjects))) {
            QStringList cells;
            for (const QVariant& v : row) {
                // Sums come back as decimals; every figure here is whole baht or a count.
                if (v.isNull())
                    cells << QString();
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                    cells << QString::number(qint64(v.toDouble()));
                else
                    cells << v.toString();
            }
            // A row such as name, 3, 1500.0 becomes "name|3|1500"; a NULL cell leaves an empty
            // field between the bars.
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
    // The first row's joined cells, or an empty string when the statement returns no rows.
    QString expectOne(const QString& sql) { return expect(sql).value(0); }
    // "label=value" pairs, sorted.
    QStringList expectPairs(const QString& sql) { return sorted(expect(sql).replaceInStrings(QStringLiteral("|"), QStringLiteral("="))); }

private slots:
    // The order matters: the database is built first, then the dialogs are captured and the slots
    // are installed, and only then is the fixture checked.
    void initTestCase()
    {
        // The base fixture is loaded first and the figures fixture after it.
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql"),
                                                                    QStringLiteral("tests/reports/fixtures/figures.sql")});
        m_dialogs = kit::installScriptedDialogs();
        // These panels are filled before setUserSlotHolder, so the holder carries them from its
        // first read.
        m_slots.texts[2] = QStringLiteral("3500100000001");
        m_slots.texts[4] = QStringLiteral("admin");
        m_slots.texts[5] = QStringLiteral("1");
        m_slots.texts[7] = QStringLiteral("1");
        setUserSlotHolder(&m_slots);
        // The fixture is what it claims: projects with no, one and two master plans in every
        // review state, so that rows and projects differ.
        QCOMPARE(expect(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT proj_id) FROM data_project WHERE main_year_id = 2")),
                 QStringList{QStringLiteral("14|9")});
        // COUNT(m23) skips NULLs, so a project whose only row has no master plan counts 0. This
        // yields three projects with none, two with one and six with two.
        QCOMPARE(expect(QStringLiteral("SELECT plans, COUNT(*) FROM (SELECT proj_id, COUNT(m23) plans FROM data_project "
                                       "GROUP BY proj_id) x GROUP BY plans ORDER BY plans")),
                 (QStringList{QStringLiteral("0|3"), QStringLiteral("1|2"), QStringLiteral("2|6")}));
        // All five review codes occur, so the counters for codes 1 to 3 each meet rows, and codes
        // 4 and 5 are left to the grid.
        QCOMPARE(expect(QStringLiteral("SELECT DISTINCT proj_admin_chk_id FROM data_project ORDER BY 1")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5")}));
    }
    // Teardown runs in reverse of setup, so nothing points at the slots or the scripted dialogs
    // after the test object goes.
    void cleanupTestCase()
    {
        setUserSlotHolder(nullptr);
        kit::setDialogs(nullptr);
        kit::setModalRunner({});
        m_db.reset();
    }
    // Recorded errors and messages, and any modal runner, are cleared so that one test's leftovers
    // cannot pass or fail the next.
    void init()
    {
        m_dialogs->clear();
        kit::setModalRunner({});
    }

    // The dashboard for the province and for each agency: counters, grid and six charts.
    void dashboard_data()
    {
        // 0 stands for the whole province; 1 and 2 are org_id values from the fixture.
        QTest::addColumn<int>("agency");
        QTest::newRow("province") << 0;
        QTest::newRow("agency 1") << 1;
        QTest::newRow("agency 2") << 2;
    }
    void dashboard()
    {
        QFETCH(int, agency);
        // Every dashboard figure except the per-year chart is filtered to the chosen period and,
        // when an agency is chosen, to that org_id.
        const QString where = agency ? QStringLiteral(" WHERE main_year_id = 2 AND org_id = %1").arg(agency)
                                     : QStringLiteral(" WHERE main_year_id = 2");
        actions::Open<StatisticsDashboardWindow> w;
        choose(w->txtYearID, kPeriod2);
        if (agency) {
            // The all-agencies box is cleared before the agency is chosen.
            w->allAgenciesCheck->setChecked(false);
            choose(w->txtOrg, m_db->scalar(QStringLiteral("SELECT org_full_name FROM organize_list WHERE org_id = %1")
                                               .arg(agency)).toString());
        }
        click(w->processButton);
        QCOMPARE(m_dialogs->errors, QStringList());

        const QString total = expectOne(QStringLiteral("SELECT COUNT(*) FROM {P}") + where);
        // The counter's label differs between the province view and the agency view; the number is
        // the project count either way.
        QCOMPARE(w->txtTotal->text(), (agency ? QStringLiteral("โครงการ : ") : QStringLiteral("โครงการทั้งหมด : ")) + total
                                          + QStringLiteral(" โครงการ"));
        // %1 is filled in turn with review codes 1, 2 and 3 for the three counters.
        const QString byCode = QStringLiteral("SELECT COUNT(*) FROM {P}") + where + QStringLiteral(" AND proj_admin_chk_id = %1");
        QCOMPARE(w->txtA->text(), QStringLiteral("อยู่ระหว่างตรวจสอบโครงการ : ") + expectOne(byCode.arg(1)));
        QCOMPARE(w->txtB->text(), QStringLiteral("ส่งกลับ เพื่อแก้ไขเพิ่มเติม : ") + expectOne(byCode.arg(2)));
        QCOMPARE(w->txtC->text(), QStringLiteral("ตรวจสอบโครงการสำเร็จ : ") + expectOne(byCode.arg(3)));

        // The grid: agency, review code and number of projects, as shown.
        QStringList grid;
        // The agency name and count come from grid columns 1 and 2 as displayed, while the review
        // code is read from the dataset field. Separators are dropped, so "1,234" matches "1234".
        for (int r = 0; r < w->ProjQr->rowCount(); ++r)
            grid << w->agencyGrid->displayText(r, 1) + QLatin1Char('|')
                        + w->ProjQr->valueAt(r, QStringLiteral("proj_admin_chk_id")).toString() + QLatin1Char('|')
                        + plainNumber(w->agencyGrid->displayText(r, 2));
        QCOMPARE(sorted(grid), sorted(expect(QStringLiteral("SELECT org_full_name, proj_admin_chk_id, COUNT(*) FROM {P}")
                                             + where + QStringLiteral(" GROUP BY org_id, proj_admin_chk_id"))));

        QCOMPARE(drawn(w->projectsPerAgencyChart), expectPairs(QStringLiteral("SELECT org_sort_name, COUNT(*) FROM {P}") + where
                                                 + QStringLiteral(" GROUP BY org_id")));
        QCOMPARE(drawn(w->budgetPerAgencyChart), expectPairs(QStringLiteral("SELECT org_sort_name, SUM(money_proj) FROM {P}") + where
                                                 + QStringLiteral(" GROUP BY org_id")));
        QCOMPARE(drawn(w->projectsPerIssueChart), expectPairs(QStringLiteral("SELECT proj_numb_name, COUNT(*) FROM {P}") + where
                                                 + QStringLiteral(" GROUP BY proj_numb_name")));
        // The sub-plan chart takes only money_id = 1 and groups by numb_sub, not by its name.
        QCOMPARE(drawn(w->projectsPerSubPlanChart), expectPairs(QStringLiteral("SELECT proj_numb_sub_name, COUNT(*) FROM {P}") + where
                                                 + QStringLiteral(" AND money_id = 1 GROUP BY numb_sub")));
        QCOMPARE(drawn(w->budgetPerSourceChart), expectPairs(QStringLiteral("SELECT money_name, SUM(money_proj) FROM {P}") + where
                                                 + QStringLiteral(" GROUP BY money_id")));
        // The per-year chart is unfiltered and spans every period and agency, so it is the same
        // for each data row.
        QCOMPARE(drawn(w->budgetPerYearChart),
                 expectPairs(QStringLiteral("SELECT main_year, SUM(money_proj) FROM {P} GROUP BY main_year_id")));
        // The budget marks read the same sums.
        QStringList marks;
        // Each mark's text must equal an agency's budget sum once separators are removed.
        for (QString mark : w->budgetPerAgencyChart->markTexts())
            marks << plainNumber(mark);
        QStringList sums = expect(QStringLiteral("SELECT SUM(money_proj) FROM {P}") + where + QStringLiteral(" GROUP BY org_id"));
        QCOMPARE(sorted(marks), sorted(sums));
    }

    // The review window: every project of the period listed once, the grouped counts, and the
    // sheet's money column.
    void reviewList()
    {
        // The export writes into the current directory, so a temporary folder is made current and
        // the old path is restored afterwards.
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        {
            // The inner scope closes the window before the directory is restored.
            actions::Open<ReviewWindow> w;
            choose(w->txtMainID, kPeriod2);
            w->allProjectsCheck->setChecked(true);
            click(w->processButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            QStringList listed;
            for (int r = 0; r < w->DataQr->rowCount(); ++r)
                listed << w->DataQr->valueAt(r, QStringLiteral("proj_id")).toString();
            QCOMPARE(sorted(listed), sorted(expect(QStringLiteral("SELECT proj_id FROM {P} WHERE main_year_id = 2"))));

            // Grouped by budget source as a user drags its header onto the panel.
            int sourceColumn = -1;
            // The column is found by its field rather than its position; if several columns
            // matched, the last one would win.
            for (int c = 0; c < w->projectsGrid->columns().size(); ++c)
                if (w->projectsGrid->columns()[c].field == QLatin1String("money_name"))
                    sourceColumn = c;
            QVERIFY(sourceColumn >= 0);
            w->projectsGrid->setGroupColumns({sourceColumn});
            QAbstractItemModel* tree = w->projectsGrid->treeView()->model();
            QStringList groups;
            // After grouping, the model's top-level rows are the group headers. For example, a
            // source X with 4 projects reads "แหล่งงบประมาณ : X (4)".
            for (int i = 0; i < tree->rowCount(); ++i)
                groups << tree->index(i, 0).data().toString();
            QStringList expected;
            for (const QString& line : expect(QStringLiteral("SELECT money_name, COUNT(*) FROM {P} WHERE main_year_id = 2 "
                                                             "GROUP BY money_id"))) {
                expected << QStringLiteral("แหล่งงบประมาณ : %1 (%2)").arg(line.section(QLatin1Char('|'), 0, 0),
                                                                       line.section(QLatin1Char('|'), 1, 1));
            }
            QCOMPARE(sorted(groups), sorted(expected));

            click(w->exportButton);
            // The file name is the fixed prefix, then the period text, then ".xls", inside the
            // current folder.
            const XlsReadBack book(QDir(folder.path()).absoluteFilePath(QStringLiteral("โครงการปีงบประมาณ") + kPeriod2
                                                                        + QStringLiteral(".xls")));
            QVERIFY2(book.ok(), qPrintable(book.problem()));
            // Row 0 of sheet 0 is the header; the money column is found by its title.
            const int moneyColumn = int(book.rowTexts(0, 0).indexOf(QStringLiteral("งบประมาณรวม")));
            QVERIFY2(moneyColumn >= 0, qPrintable(book.rowTexts(0, 0).join(QLatin1Char('|'))));
            qint64 sum = 0;
            // Data rows start at 1, and each amount is cut to whole baht before it is added.
            for (int r = 1; r < book.rowCount(0); ++r)
                sum += qint64(book.number(0, r, moneyColumn));
            // One sheet row per project, not per master-plan row, plus the header.
            QCOMPARE(book.rowCount(0) - 1, expectOne(QStringLiteral("SELECT COUNT(*) FROM {P} WHERE main_year_id = 2")).toInt());
            QCOMPARE(QString::number(sum), expectOne(QStringLiteral("SELECT SUM(money_proj) FROM {P} WHERE main_year_id = 2")));
        }
        QDir::setCurrent(before);
    }

    // The annual report: status line, budget summary on screen and in its sheet, the office list's
    // sheet, the detail list's sheet (one row per master plan, each project once in its count) and
    // the printed summary's totals.
    void annualReport()
    {
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        const QString pdf = folder.filePath(QStringLiteral("summary.pdf"));
        {
            actions::Open<AnnualReportWindow> w;
            choose(w->txtChkYear, kPeriod2);
            click(w->processButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            const QString projects = expectOne(QStringLiteral("SELECT COUNT(*) FROM {P} WHERE main_year_id = 2"));
            const QString budget = expectOne(QStringLiteral("SELECT SUM(money_proj) FROM {P} WHERE main_year_id = 2"));
            QCOMPARE(w->statusText->text(), QStringLiteral("จำนวนโครงการฯ ทั้งหมด : %1 โครงการ").arg(projects));

            // Budget summary: issue, source, the five statuses, the budget and the five years.
            const QStringList summary = sorted(expect(QStringLiteral(
                "SELECT proj_numb_name, money_name, mn_st_m1, mn_st_m2, mn_st_m3, mn_st_m4, mn_st_m5, SUM(money_proj), "
                "SUM(year_1), SUM(year_2), SUM(year_3), SUM(year_4), SUM(year_5) FROM {P} WHERE main_year_id = 2 "
                "GROUP BY proj_numb_name, money_id, year_1_status, year_2_status, year_3_status, year_4_status, year_5_status")));
            // Maps the SQL column order onto grid and sheet columns: the issue is column 1 and the
            // source column 2, the statuses are columns 5 to 13 (odd), the budget is column 3, and
            // the years are columns 4 to 12 (even). So each year's amount sits just before its
            // status.
            const QList<int> summaryColumns{1, 2, 5, 7, 9, 11, 13, 3, 4, 6, 8, 10, 12};
            QStringList shown;
            // Rows come from the MoneyQr dataset count, and their text from the summary grid's
            // display.
            for (int r = 0; r < w->MoneyQr->rowCount(); ++r) {
                QStringList cells;
                for (int c : summaryColumns)
                    cells << plainNumber(w->summaryGrid->displayText(r, c));
                shown << cells.join(QLatin1Char('|'));
            }
            QCOMPARE(sorted(shown), summary);

            // The three exports run back to back. Empty messages and errors mean none of them
            // raised a dialog.
            click(w->exportSummaryButton);
            click(w->exportOfficeButton);
            click(w->exportProjectsButton);
            QCOMPARE(m_dialogs->messages, QStringList());
            QCOMPARE(m_dialogs->errors, QStringList());
            const XlsReadBack money(folder.filePath(QStringLiteral("สรุปงบประมาณ") + kPeriod2 + QStringLiteral(".xls")));
            QVERIFY2(money.ok(), qPrintable(money.problem()));
            QStringList written;
            for (int r = 1; r < money.rowCount(0); ++r) {
                QStringList cells;
                for (int c : summaryColumns) {
                    // Numeric cells are cut to whole numbers; any other cell is compared as its
                    // text.
                    const QString type = money.type(0, r, c);
                    cells << (type == QLatin1String("number") ? QString::number(qint64(money.number(0, r, c)))
                                                              : money.text(0, r, c));
                }
                written << cells.join(QLatin1Char('|'));
            }
            QCOMPARE(sorted(written), summary);

            // The office list: one row per project, its money column adding up to the budget.
            const XlsReadBack office(folder.filePath(QStringLiteral("ส่งสำนักงานจังหวัด") + kPeriod2 + QStringLiteral(".xls")));
            QVERIFY2(office.ok(), qPrintable(office.problem()));
            // Rows minus the header must equal the project count, and column 11, titled งบประมาณ,
            // must add up to the budget.
            QCOMPARE(QString::number(office.rowCount(0) - 1), projects);
            qint64 officeSum = 0;
            for (int r = 1; r < office.rowCount(0); ++r)
                officeSum += qint64(office.number(0, r, 11));
            QCOMPARE(office.text(0, 0, 11), QStringLiteral("งบประมาณ"));
            QCOMPARE(QString::number(officeSum), budget);

            // The detail list keeps a row per master plan; its projects are the period's.
            const XlsReadBack details(folder.filePath(QStringLiteral("โครงการปีงบประมาณ") + kPeriod2 + QStringLiteral(".xls")));
            QVERIFY2(details.ok(), qPrintable(details.problem()));
            // The detail sheet has one row per data_project row (14 in this fixture) but only 9
            // distinct ids in column 0.
            QCOMPARE(details.rowCount(0) - 1,
                     m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE main_year_id = 2")).toInt());
            QSet<qint64> ids;
            for (int r = 1; r < details.rowCount(0); ++r)
                ids.insert(qint64(details.number(0, r, 0)));
            QCOMPARE(QString::number(ids.size()), projects);

            // The printed summary, saved from its preview.
            kit::setModalRunner([&](QDialog* dialog) {
                auto* preview = qobject_cast<kit::report::ReportPreview*>(dialog);
                QVERIFY(preview);
                dialog->show();
                // The answer is queued before the click, so the save dialog the button opens takes
                // this path.
                m_dialogs->fileAnswers.enqueue(pdf);
                QTest::mouseClick(preview->pdfButton, Qt::LeftButton);
                dialog->accept();
            });
            click(w->printButton);
            QCOMPARE(m_dialogs->errors, QStringList());
        }
        // The directory is restored before the PDF is read; the file path is already absolute.
        QDir::setCurrent(before);

        const QString text = pdfreadback::plainThai(pdfreadback::text(pdf));
        // Captures an optional minus sign, then digits and commas after white space. For example,
        // " 1,260,000" gives "1,260,000".
        const QString amount = QStringLiteral("\\s+(-?[0-9,]+)");
        QStringList bySource, bySubPlan;
        // Matches appear in PDF order, and the SQL orders by money_id, so the printed sources must
        // follow money_id order.
        for (const QString& s : captures(text, pdfreadback::plainThai(QStringLiteral("สรุปรวมตามงบประมาณ")) + amount))
            bySource << plainNumber(s);
        for (const QString& s : captures(text, pdfreadback::plainThai(QStringLiteral("สรุปรวมตามโครงการหลัก")) + amount))
            bySubPlan << plainNumber(s);
        QCOMPARE(bySource, expect(QStringLiteral("SELECT SUM(money_proj) FROM {P} WHERE main_year_id = 2 "
                                                 "GROUP BY money_id ORDER BY money_id")));
        // Sub-plan totals must print in money_id, numb, numb_sub order, one per group.
        QCOMPARE(bySubPlan, expect(QStringLiteral("SELECT SUM(money_proj) FROM {P} WHERE main_year_id = 2 "
                                                  "GROUP BY money_id, numb, numb_sub ORDER BY money_id, numb, numb_sub")));
        // The SQL gives a single row, so the grand-total label must be followed by an amount
        // exactly once in the text.
        QCOMPARE(captures(text, pdfreadback::plainThai(QStringLiteral("รวมทั้งสิ้น")) + amount).replaceInStrings(QStringLiteral(","), QString()),
                 expect(QStringLiteral("SELECT SUM(money_proj) FROM {P} WHERE main_year_id = 2")));
    }
};

// Creates the application object and runs every private slot of FiguresTest as a test.
QTEST_MAIN(FiguresTest)
#include "tst_figures.moc"
