// Projects that may be the same work, in the register: storing sheet 1 shows the projects of the
// plan period with a similar name in the same place (the save has happened and stands), one of
// them opens beside the project read-only; administrators see the mark "อาจซ้ำ" in the list.
#include "register/ProjectRegisterWindow.h"
#include "register/SimilarProjectsWindow.h"
#include "register/ProjectComparisonWindow.h"
#include "tests/register/RegisterDriver.h"
#include "tests/support/ScratchDb.h"
#include "tests/support/ShownWindow.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString kUserCid = QStringLiteral("1100000000033"); // user: agency 2, work group 4
const QString kAdminCid = QStringLiteral("1100000000011"); // admin: agency 1, work group 1
const QString kRoadWording = QStringLiteral("ถนนคอนกรีตเสริมเหล็ก บ้านริมใต้ หมู่ที่ 3 (ก่อสร้าง)");

} // namespace

// Qt Test object whose private slots run as cases, each wrapped by init and cleanup; m_w holds the
// register window the current case drives, and m_db is the scratch database all cases share.
class RegisterSimilarProjectsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Holds the logged-in user; initTestCase hands its address to setUserSlotHolder, and
    // cleanupTestCase takes it back before the database is dropped.
    registerdriver::TestSlots m_slots;
    // Replaced in init for each case; only the command strip case reads it, to check that no error
    // dialog appeared.
    kit::ScriptedDialogs* m_dialogs = nullptr;
    // Reset in cleanup before rows are deleted, so the window is gone before the data it shows.
    std::unique_ptr<ProjectRegisterWindow> m_w;

    // Fails with the button's object name when the button is disabled or hidden in its window, so
    // a click never reaches a button the clerk could not press.
    static void click(QPushButton* b)
    {
        QVERIFY2(b->isEnabled() && b->isVisibleTo(b->window()), qPrintable(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Chooses each entry in turn until the value equals key by DbEditor::sameValue, leaving that
    // entry chosen; for example choose(txtAMP, "07") stops at the first entry whose value is "07",
    // and with no match the case fails.
    static void choose(kit::DbLookupCombo* box, const QVariant& key)
    {
        for (int i = 0; i < box->itemCount(); ++i) {
            box->chooseIndex(i);
            if (kit::DbEditor::sameValue(box->value(), key))
                return;
        }
        QFAIL(qPrintable(QStringLiteral("no entry with key %1").arg(key.toString())));
    }

    // Selects all the text and then sends the whole string as one key press and release, so the
    // new name replaces the old one through the editor's own input path rather than being set
    // directly.
    static void typeName(ProjectRegisterWindow* w, const QString& text)
    {
        QPlainTextEdit* edit = qobject_cast<QPlainTextEdit*>(w->projectFullNameField->textEdit());
        edit->setFocus();
        edit->selectAll();
        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, text, Qt::NoModifier);
    }

    // A new project of the user's agency with its name and place, stored by sheet 1's
    // "บันทึก/ถัดไป"; what the modal windows show is handed to the runner.
    void addProject(const QString& name, const QString& tmb, const std::function<void(QDialog*)>& runner)
    {
        m_slots.logIn(kUserCid, QStringLiteral("ผู้ทดสอบ"), QStringLiteral("user"), QStringLiteral("2"), QStringLiteral("4"));
        m_w = registerdriver::openRegister();
        click(m_w->btn_add);
        choose(m_w->txtMainID, 2);
        typeName(m_w.get(), name);
        choose(m_w->txtCHW, QStringLiteral("50"));
        choose(m_w->txtAMP, QStringLiteral("07"));
        choose(m_w->txtTMB, tmb);
        // The runner is installed only around the sheet-1 click, so each modal window opened by
        // that save reaches it; clearing it afterwards keeps later dialogs of the case away from
        // it.
        kit::setModalRunner(runner);
        click(m_w->sheet1NextButton);
        kit::setModalRunner({});
    }

    // Counts rows whose full name equals name exactly, so a similar but differently worded fixture
    // project is not counted.
    int storedCount(const QString& name)
    {
        return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_name_full = '%1'")
                                .arg(name)).toInt();
    }

private slots:
    void initTestCase()
    {
        // Loads base.sql first and then similar.sql; the similar projects with ids 201 to 207 come
        // from these scripts.
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{
            QStringLiteral("tests/support/fixtures/base.sql"), QStringLiteral("tests/similar/fixtures/similar.sql")});
        setUserSlotHolder(&m_slots);
    }

    void init() { m_dialogs = kit::installScriptedDialogs(); }

    void cleanup()
    {
        m_w.reset();
        // Removes every project outside the fixture ids 201 to 207, so each case starts from the
        // same set of stored projects.
        m_db->exec(QStringLiteral("DELETE FROM regist_project_new WHERE proj_id NOT BETWEEN 201 AND 207"));
    }

    void cleanupTestCase()
    {
        setUserSlotHolder(nullptr);
        m_db.reset();
    }

    void savingSheet1ShowsTheSimilarProjects()
    {
        QStringList shownNames;
        int storedWhenShown = -1;
        bool compared = false;
        // The runner receives both windows: first the list, and then the comparison opened from
        // the list by btn_view, which re-enters this same lambda.
        addProject(kRoadWording, QStringLiteral("01"), [&](QDialog* dialog) {
            if (auto* comparison = qobject_cast<ProjectComparisonWindow*>(dialog)) {
                dialog->show();
                // Column 0 holds the new project and column 1 the project chosen from the list.
                const int nameRow = comparison->rowOfField(QStringLiteral("กิจกรรมหลัก/โครงการ (แบบเต็ม)"));
                QCOMPARE(comparison->cellText(nameRow, 0), kRoadWording);
                QCOMPARE(comparison->cellText(nameRow, 1), QStringLiteral("ก่อสร้างถนนคอนกรีตเสริมเหล็ก หมู่ที่ 3 บ้านริมใต้"));
                QCOMPARE(comparison->cellText(comparison->rowOfField(QStringLiteral("ตำบล")), 1), QStringLiteral("ริมใต้"));
                QCOMPARE(comparison->cellText(comparison->rowOfField(QStringLiteral("หน่วยงาน")), 1),
                         QStringLiteral("สำนักงานจังหวัดเชียงใหม่"));
                QCOMPARE(comparison->cellText(comparison->rowOfField(QStringLiteral("งบประมาณรวม")), 1),
                         QStringLiteral("500,000.00"));
                QVERIFY(comparison->comparison->editTriggers() == QAbstractItemView::NoEditTriggers);
                compared = true;
                dialog->close();
                return;
            }
            auto* list = qobject_cast<SimilarProjectsWindow*>(dialog);
            QVERIFY(list);
            dialog->show();
            // the save happened before the list was shown
            storedWhenShown = storedCount(kRoadWording);
            for (int row = 0; row < list->list->rowCount(); ++row)
                shownNames << list->list->item(row, 0)->text() + QLatin1Char('|') + list->list->item(row, 2)->text();
            // the first row is the most similar; it opens beside the new project
            int roadRow = -1;
            // Keeps the last row whose column 1 matches; roadRow stays -1 if none does, and the
            // next check fails.
            for (int row = 0; row < list->list->rowCount(); ++row)
                if (list->list->item(row, 1)->text() == QStringLiteral("สำนักงานจังหวัดเชียงใหม่"))
                    roadRow = row;
            QVERIFY(roadRow >= 0);
            list->list->selectRow(roadRow);
            click(list->btn_view);
            // Continuing closes the list and lets the save go on to the next sheet.
            click(list->btn_continue);
        });
        QCOMPARE(storedWhenShown, 1);
        shownNames.sort();
        QCOMPARE(shownNames, (QStringList{
                                 QStringLiteral("ก่อสร้างถนน  คอนกรีต เสริมเหล็ก บ้านริมใต้ (ม.3)|แม่ริม"),
                                 QStringLiteral("ก่อสร้างถนนคอนกรีตเสริมเหล็ก หมู่ที่ 3 บ้านริมใต้|แม่ริม / ริมใต้"),
                                 QStringLiteral("โครงการก่อสร้างถนน คสล. ม.3 บ้านริมใต้|แม่ริม / ริมใต้"),
                             }));
        QVERIFY(compared);
        // the clerk goes on: sheet 2, the project stored once
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->strategySheet);
        QCOMPARE(storedCount(kRoadWording), 1);
        QVERIFY(testsupport::openWindows<SimilarProjectsWindow>().isEmpty());
    }

    // "บันทึก" of the command strip looks the project up as sheet 1 does when its name or place
    // changed, and not when nothing of them did.
    void theCommandStripSaveLooksUpAChangedName()
    {
        const QString first = QStringLiteral("ส่งเสริมการเลี้ยงผึ้งโพรง บ้านริมเหนือ");
        // The first project's name and place match nothing, so its save shows no list; this runner
        // only closes any window that does appear.
        addProject(first, QStringLiteral("02"), [](QDialog* dialog) { dialog->close(); });
        int shown = 0;
        int storedWhenShown = -1;
        kit::setModalRunner([&](QDialog* dialog) {
            if (qobject_cast<SimilarProjectsWindow*>(dialog)) {
                ++shown;
                storedWhenShown = storedCount(kRoadWording);
            }
            dialog->close();
        });
        // Clears the runner on every exit from the case, including a failed check.
        const auto noRunner = qScopeGuard([] { kit::setModalRunner({}); });
        QVERIFY(m_w->btn_save->isEnabled());
        // Nothing of the name or place changed since sheet 1 stored the project, so this save must
        // show no list and leave shown at 0.
        click(m_w->btn_save);
        QCOMPARE(shown, 0);

        registerdriver::selectProject(m_w.get(), m_db->scalar(QStringLiteral(
            "SELECT proj_id FROM regist_project_new WHERE proj_name_full = '%1'").arg(first)).toInt());
        click(m_w->btn_edit);
        m_w->sheetTabs->setCurrentWidget(m_w->projectSheet);
        choose(m_w->txtTMB, QStringLiteral("01"));
        // Changing the place to "01" and the name to the road wording makes the project similar to
        // the fixture roads; the following save must show the list once, after the row has been
        // stored.
        typeName(m_w.get(), kRoadWording);
        QVERIFY(m_w->btn_save->isEnabled());
        click(m_w->btn_save);
        QCOMPARE(shown, 1);
        QCOMPARE(storedWhenShown, 1);
        QCOMPARE(m_dialogs->errors, QStringList());
    }

    void nothingSimilarShowsNothing()
    {
        const QString name = QStringLiteral("ส่งเสริมการเลี้ยงผึ้งโพรง บ้านริมเหนือ");
        bool shown = false;
        // The same name and place as the command strip case, for which the fixture holds no
        // similar project, so the runner is never called.
        addProject(name, QStringLiteral("02"), [&](QDialog* dialog) {
            shown = true;
            dialog->close();
        });
        QVERIFY(!shown);
        QCOMPARE(storedCount(name), 1);
        // Even with nothing to show, the save still moves on to sheet 2.
        QCOMPARE(m_w->sheetTabs->currentWidget(), m_w->strategySheet);
    }

    void administratorsSeeTheMark()
    {
        m_slots.logIn(kAdminCid, QStringLiteral("ผู้ดูแล"), QStringLiteral("admin"), QStringLiteral("1"), QStringLiteral("1"));
        m_w = registerdriver::openRegister();
        kit::DbGrid* grid = m_w->projectsGrid;
        int markColumn = -1;
        // Finds the mark column by its header; if the header appears more than once, the last
        // match is kept.
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->columns()[c].header() == QStringLiteral("อาจซ้ำ"))
                markColumn = c;
        QVERIFY(markColumn >= 0);
        // marked: the roads of ริมใต้ and the whole district (201, 202, 206) and the road of
        // ริมเหนือ, which meets the whole-district one (207); not the water supply (203), the
        // road in another district (204) nor the road of the other plan period (205)
        QStringList marked;
        // Rows of ProjectListQr are read by the same index as grid rows, so each marked grid row
        // yields its project id.
        for (int row = 0; row < m_w->ProjectListQr->rowCount(); ++row)
            if (grid->displayText(row, markColumn) == QStringLiteral("อาจซ้ำ"))
                marked << m_w->ProjectListQr->valueAt(row, QStringLiteral("proj_id")).toString();
        marked.sort();
        QCOMPARE(marked, (QStringList{QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("206"),
                                      QStringLiteral("207")}));

        // a double click on a marked row shows it beside its most similar project
        bool compared = false;
        kit::setModalRunner([&](QDialog* dialog) {
            auto* comparison = qobject_cast<ProjectComparisonWindow*>(dialog);
            QVERIFY(comparison);
            dialog->show();
            const int idRow = comparison->rowOfField(QStringLiteral("รหัสโครงการ"));
            QCOMPARE(comparison->cellText(idRow, 0), QStringLiteral("202"));
            // Column 0 is the double-clicked project 202; either 201 or 206 is accepted as its
            // most similar project.
            QVERIFY(comparison->cellText(idRow, 1) == QStringLiteral("201")
                    || comparison->cellText(idRow, 1) == QStringLiteral("206"));
            compared = true;
            dialog->close();
        });
        grid->doubleClickRow(registerdriver::projectRow(m_w.get(), 202));
        kit::setModalRunner({});
        QVERIFY(compared);
    }

    void otherRolesHaveNoMark()
    {
        m_slots.logIn(kUserCid, QStringLiteral("ผู้ทดสอบ"), QStringLiteral("user"), QStringLiteral("2"), QStringLiteral("4"));
        m_w = registerdriver::openRegister();
        // For the user role no column carries the mark header, and similarMarks reports that marks
        // are off.
        for (const kit::GridColumn& c : m_w->projectsGrid->columns())
            QVERIFY(c.header() != QStringLiteral("อาจซ้ำ"));
        QVERIFY(!m_w->similarMarks());
    }
};

// QTEST_MAIN supplies main, and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(RegisterSimilarProjectsTest)
#include "tst_similar_projects.moc"
