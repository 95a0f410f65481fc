// The review window's mark "อาจซ้ำ" and its comparison of the current project with its most
// similar one, on the look-up's fixture: 201 and 203 are in the data set of period 2; 201 has
// two similar projects in the register (202, 206), 203 none.
#include "review/ReviewWindow.h"
#include "register/ProjectComparisonWindow.h"
#include "tests/admin/WindowActions.h"
#include "tests/support/ScratchDb.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using actions::click;

// Each test opens its own ReviewWindow over one scratch database that the whole run shares. init
// installs scripted dialogs before every test, and the single-message check in
// comparingTheCurrentProject relies on the returned object holding only that test's messages.
class ReviewSimilarProjectsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Set anew by init for each test; the tests read the messages it has recorded.
    kit::ScriptedDialogs* m_dialogs = nullptr;

    // Brings the window to its list of period 2: it chooses the period, ticks allProjectsCheck and
    // processes. Both are set before the click so that processing sees them.
    static void listPeriod2(ReviewWindow* w)
    {
        // The period is found by its caption rather than by position, so the order of the lookup's
        // entries does not matter; a caption that is not found gives -1 and fails the QVERIFY
        // below.
        const int index = w->txtMainID->comboBox()->findText(QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570"));
        QVERIFY(index >= 0);
        w->txtMainID->chooseIndex(index);
        w->allProjectsCheck->setChecked(true);
        click(w->processButton);
    }

    // Finds the mark column by its header rather than a fixed index; it gives -1 when no header
    // matches, which the caller checks before using the column.
    static int markColumn(ReviewWindow* w)
    {
        for (int c = 0; c < w->projectsGrid->columnCount(); ++c)
            if (w->projectsGrid->columns()[c].header() == QStringLiteral("อาจซ้ำ"))
                return c;
        return -1;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{
            QStringLiteral("tests/support/fixtures/base.sql"), QStringLiteral("tests/similar/fixtures/similar.sql")});
        m_db->exec(QStringLiteral(
            "INSERT INTO data_project (proj_id, main_year_id, proj_name_full, proj_admin_chk_id, c_date) VALUES "
            "(201, 2, 'ก่อสร้างถนนคอนกรีตเสริมเหล็ก หมู่ที่ 3 บ้านริมใต้', 5, '2024-03-01'), "
            "(203, 2, 'ขยายเขตประปาหมู่บ้าน หมู่ที่ 3 บ้านริมใต้', 5, '2024-03-01')"));
    }

    void init() { m_dialogs = kit::installScriptedDialogs(); }

    void cleanupTestCase() { m_db.reset(); }

    // The list holds just the two projects inserted in initTestCase; 201 shows the mark, and 203,
    // with no similar project, shows an empty cell.
    void theListMarksProjectsWithASimilarOne()
    {
        actions::Open<ReviewWindow> w;
        listPeriod2(w.get());
        const int column = markColumn(w.get());
        QVERIFY(column >= 0);
        QCOMPARE(w->DataQr->rowCount(), 2);
        // Rows are found by proj_id, since the test does not fix the order of the data set.
        const int row201 = actions::rowWhere(w->DataQr, QStringLiteral("proj_id"), 201);
        const int row203 = actions::rowWhere(w->DataQr, QStringLiteral("proj_id"), 203);
        QCOMPARE(w->projectsGrid->displayText(row201, column), QStringLiteral("อาจซ้ำ"));
        QCOMPARE(w->projectsGrid->displayText(row203, column), QString());
    }

    void comparingTheCurrentProject()
    {
        actions::Open<ReviewWindow> w;
        listPeriod2(w.get());
        // Makes 201 the current project, which btn_compare then compares.
        w->projectsGrid->clickRow(actions::rowWhere(w->DataQr, QStringLiteral("proj_id"), 201));
        QString right;
        // Stands in for running the dialog modally: it checks that the dialog is a comparison
        // window, reads the id row (left column the current project, right column the other one)
        // and closes it.
        kit::setModalRunner([&](QDialog* dialog) {
            auto* comparison = qobject_cast<ProjectComparisonWindow*>(dialog);
            QVERIFY(comparison);
            dialog->show();
            const int idRow = comparison->rowOfField(QStringLiteral("รหัสโครงการ"));
            QCOMPARE(comparison->cellText(idRow, 0), QStringLiteral("201"));
            // Copied out and checked after the click, since a failing QVERIFY or QCOMPARE here
            // would only return from the lambda.
            right = comparison->cellText(idRow, 1);
            dialog->close();
        });
        click(w->btn_compare);
        // Clears the runner so that later dialogs do not reach a lambda holding references to this
        // test's locals.
        kit::setModalRunner({});
        // Either of 201's two similar projects is accepted; on failure the message shows the id
        // that was found.
        QVERIFY2(right == QStringLiteral("202") || right == QStringLiteral("206"), qPrintable(right));

        // a project without a similar one: a message, no window
        w->projectsGrid->clickRow(actions::rowWhere(w->DataQr, QStringLiteral("proj_id"), 203));
        bool opened = false;
        // Only records that a dialog was run, so a window that opens is caught without being
        // shown.
        kit::setModalRunner([&](QDialog*) { opened = true; });
        click(w->btn_compare);
        kit::setModalRunner({});
        QVERIFY(!opened);
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages.first(), QStringLiteral("ไม่พบโครงการที่อาจซ้ำซ้อนกับโครงการนี้"));
    }
};

// Creates the application object and runs the private slots in their declaration order.
QTEST_MAIN(ReviewSimilarProjectsTest)
#include "tst_similar_projects.moc"
