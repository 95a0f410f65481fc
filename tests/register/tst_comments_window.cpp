// The review comment window driven as an administrator would: opened from the register window's
// "comment " button for the selected project, adding, editing, cancelling and saving comments,
// a refused save, and the register's sheet "ข้อแก้ไข" after the window closes.
#include "tests/support/ShownWindow.h"
#include "register/CommentsWindow.h"
#include "register/ProjectRegisterWindow.h"
#include "tests/register/RegisterDriver.h"
#include "tests/support/ScratchDb.h"
#include "db/UserSlots.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The identifier the demo administrator logs in with; init gives both seeded comments this same
// `admin` value, so counts by `admin` and the register's `admin` column include them alongside any
// new comment.
const QString kAdminCid = QStringLiteral("1100000000011");
// The only message a successful save is expected to report; tests compare the scripted dialogs'
// message list to exactly this one entry, so a second or different message fails them.
const QString kSaved = QStringLiteral("บันทึกสำเร็จ");

} // namespace

// Each test opens a fresh register window through openRegisterAt, then works in the comment window
// through withCommentWindow; init restores the two seeded comments and the scripted dialogs, and
// cleanup drops the register window and the modal hook so nothing carries from one test to the
// next.
class CommentFrmTest : public QObject {
    Q_OBJECT

    using TestSlots = registerdriver::TestSlots;

    // Built once for the whole run; all tests share it, which is why init rewrites proj_comment
    // and the delete case removes the project it inserts.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Registered with setUserSlotHolder in initTestCase, so a logIn here changes the member the
    // register and comment windows read.
    TestSlots m_slots;
    // Replaced in init, so its messages, errors and confirmAnswers start empty for each test.
    kit::ScriptedDialogs* m_dialogs = nullptr;
    // Set by openRegisterAt and reset in cleanup; withCommentWindow needs it set first, since it
    // clicks this window's comment button.
    std::unique_ptr<ProjectRegisterWindow> m_input;

    // The register window of the demo administrator with the project selected.
    void openRegisterAt(int projId)
    {
        // Logging in before the window opens is what makes the comment window's txtCid and a new
        // comment's admin field equal kAdminCid.
        m_slots.logIn(kAdminCid, QStringLiteral("ผู้ดูแลระบบ"), QStringLiteral("admin"), QStringLiteral("1"),
                      QStringLiteral("1"));
        m_input = registerdriver::openRegister();
        registerdriver::selectProject(m_input.get(), projId);
    }

    // Clicks the register's "comment " button; `act` works in the comment window while it is
    // shown, and the window closes when it returns.
    void withCommentWindow(const std::function<void(CommentsWindow*)>& act)
    {
        bool ran = false;
        // The register runs the comment window through kit's modal runner, so replacing the runner
        // lets `act` work on the shown dialog synchronously, inside the click below.
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            auto* w = qobject_cast<CommentsWindow*>(dialog);
            // A failed QVERIFY here only leaves the lambda; `ran` then stays false, so the
            // QVERIFY(ran) below still stops the test.
            QVERIFY(w);
            ran = true;
            act(w);
        });
        // The button must be offered to the administrator; a hidden button would make the click
        // test nothing.
        QVERIFY(!m_input->btn_comment->isHidden());
        QTest::mouseClick(m_input->btn_comment, Qt::LeftButton);
        // Cleared right after the click so a later modal dialog is not handed to this test's
        // `act`.
        kit::setModalRunner({});
        QVERIFY(ran);
        // No comment window may survive, so each call works on a newly built window with no state
        // from the previous one.
        QVERIFY(testsupport::openWindows<CommentsWindow>().isEmpty()); // destroyed after closing
    }

    static void typeComment(CommentsWindow* w, const QString& text)
    {
        w->cxDBMemo1->textEdit()->setFocus();
        // Replaces the whole text, so typing a second time, as the refused-save test does, leaves
        // only the new text.
        w->cxDBMemo1->textEdit()->setPlainText(text);
    }
    static void chooseStatus(CommentsWindow* w, const QString& status)
    {
        // Sets the edit text directly, so a value outside the combo's list, such as "YES", can be
        // entered and reach the server's length check.
        w->cxDBComboBox1->comboBox()->setEditText(status);
    }
    static QStringList gridTexts(kit::DbGrid* grid, int column)
    {
        QStringList texts;
        // Rows come in the grid's visible order, not the dataset's, so comparisons follow the
        // order the user sees.
        for (int row : grid->visibleRowOrder())
            texts << grid->displayText(row, column);
        return texts;
    }
    // Reads the first column of the first row as an integer; used for the COUNT(*) checks.
    int count(const QString& sql) { return m_db->scalar(sql).toInt(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{
            QStringLiteral("tests/support/fixtures/base.sql"), QStringLiteral("tests/register/fixtures/attach.sql")});
        setUserSlotHolder(&m_slots);
    }

    void init()
    {
        // Every test starts from exactly two comments, both for project 201, one in plan period 2
        // and one in period 1; the counts of 2 and 3 below depend on this.
        m_db->exec(QStringLiteral("DELETE FROM proj_comment"));
        // Project 201 has one comment in its own plan period and one under the earlier period.
        m_db->exec(QStringLiteral(
            "INSERT INTO proj_comment (proj_id, main_year_id, vstdate, admin, comment_list, commant_status) VALUES "
            "(201, 2, '2024-03-01', '1100000000011', 'กรุณาแนบแบบ ปร.4 ให้ครบทุกหน้า', 'N'),"
            "(201, 1, '2022-05-01', '1100000000011', 'ข้อแก้ไขของแผนปีก่อน', 'Y')"));
        // Installed again before each test so earlier tests' messages and errors are not compared.
        m_dialogs = kit::installScriptedDialogs();
    }

    void cleanup()
    {
        // Needed when a check inside withCommentWindow fails after the hook is set but before it
        // is cleared there.
        kit::setModalRunner({});
        m_input.reset();
    }

    void cleanupTestCase()
    {
        setUserSlotHolder(nullptr);
        // Undoes installScriptedDialogs so nothing after the run uses the scripted answers.
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // ---- the window as it opens --------------------------------------------------------------

    void opensWithTheSelectedProjectOnly()
    {
        openRegisterAt(201);
        // The register's sheet shows the comments of the project's own period.
        QCOMPARE(gridTexts(m_input->reviewCommentsGrid, 1),
                 QStringList{QStringLiteral("กรุณาแนบแบบ ปร.4 ให้ครบทุกหน้า")});
        withCommentWindow([](CommentsWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("ฟอร์มบันทึก"));
            QCOMPARE(w->txtProj_id->text(), QStringLiteral("201"));
            QCOMPARE(w->txtMainYearID->text(), QStringLiteral("2"));
            QCOMPARE(w->txtCid->text(), kAdminCid);
            QVERIFY(w->txtProj_id->isHidden());
            QVERIFY(w->txtMainYearID->isHidden());
            // The editing group stays disabled until Add or a double-click starts an edit.
            QVERIFY(!w->cxGroupBox1->isEnabled());
            QVERIFY(w->btn_save->isEnabled());
            // Only the comment of plan period 2; the earlier period's comment is not shown.
            QCOMPARE(w->CommentQr->rowCount(), 1);
            QCOMPARE(gridTexts(w->commentsGrid, 1),
                     QStringList{QStringLiteral("กรุณาแนบแบบ ปร.4 ให้ครบทุกหน้า")});
            // Four columns, the last captioned as the status column, matching the register's own
            // sheet.
            QCOMPARE(w->commentsGrid->columns().size(), 4);
            QCOMPARE(w->commentsGrid->columns().at(3).caption, QStringLiteral("สถานะ"));
        });
    }

    void projectWithoutCommentsShowsEmptyList()
    {
        // Project 202 has no comments after init, so both lists are expected empty.
        openRegisterAt(202);
        withCommentWindow([](CommentsWindow* w) {
            QCOMPARE(w->txtProj_id->text(), QStringLiteral("202"));
            QCOMPARE(w->CommentQr->rowCount(), 0);
        });
        QCOMPARE(m_input->CommentQr->rowCount(), 0);
    }

    // ---- adding ---------------------------------------------------------------------------------

    void addedCommentCarriesAdministratorAndTodayAndReachesTheRegister_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("not yet corrected") << QStringLiteral("N");
        QTest::newRow("corrected") << QStringLiteral("Y");
        // An empty status means the combo is never touched; the row should then hold NULL, which
        // the query below turns into "-".
        QTest::newRow("status not set") << QString();
    }
    void addedCommentCarriesAdministratorAndTodayAndReachesTheRegister()
    {
        QFETCH(QString, status);
        const QString text = QStringLiteral("ระบุจำนวนผู้ได้รับประโยชน์ให้ชัดเจน\nและแนบแผนที่ตั้งโครงการ");
        openRegisterAt(201);
        withCommentWindow([&](CommentsWindow* w) {
            QTest::mouseClick(w->btn_add, Qt::LeftButton);
            QVERIFY(w->cxGroupBox1->isEnabled());
            QCOMPARE(w->CommentQr->state(), kit::Dataset::State::Insert);
            // Insert fills the date with today and the identifiers from the handed project, and
            // disables those three editors so they cannot be changed.
            QCOMPARE(w->cxDBDateEdit1->date(), QDate::currentDate());
            QCOMPARE(w->cxDBTextEdit1->text(), kAdminCid);
            QCOMPARE(w->cxDBTextEdit2->text(), QStringLiteral("201"));
            QVERIFY(!w->cxDBDateEdit1->isEnabled());
            QVERIFY(!w->cxDBTextEdit1->isEnabled());
            QVERIFY(!w->cxDBTextEdit2->isEnabled());
            typeComment(w, text);
            if (!status.isEmpty())
                chooseStatus(w, status);
            QTest::mouseClick(w->btn_save, Qt::LeftButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            QCOMPARE(m_dialogs->messages, QStringList{kSaved});
            QCOMPARE(w->CommentQr->state(), kit::Dataset::State::Browse);
            // Two rows: the seeded period-2 comment and the new one; the period-1 comment is never
            // loaded.
            QCOMPARE(w->CommentQr->rowCount(), 2);
            // The group stays enabled until the window closes.
            QVERIFY(w->cxGroupBox1->isEnabled());
            // Not on the register's sheet yet: it is reloaded when the window closes.
            QCOMPARE(m_input->CommentQr->rowCount(), 1);
        });

        // `vstdate = CURDATE()` yields 1 when the stored date is today, compared as an integer
        // below.
        const auto rows = m_db->rows(QStringLiteral(
            "SELECT admin, vstdate = CURDATE(), comment_list, IFNULL(commant_status, '-') FROM proj_comment "
            "WHERE proj_id = 201 AND main_year_id = 2 AND comment_list LIKE 'ระบุ%'"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toString(), kAdminCid);
        QCOMPARE(rows[0][1].toInt(), 1);
        QCOMPARE(rows[0][2].toString(), text);
        QCOMPARE(rows[0][3].toString(), status.isEmpty() ? QStringLiteral("-") : status);

        // The register's sheet "ข้อแก้ไข" shows it as soon as the window has closed.
        kit::DbGrid* sheet = m_input->reviewCommentsGrid;
        QCOMPARE(m_input->CommentQr->rowCount(), 2);
        const QStringList texts = gridTexts(sheet, 1);
        QVERIFY2(texts.contains(text), qPrintable(texts.join(QLatin1Char('|'))));
        const QStringList admins = gridTexts(sheet, 2);
        // Both rows show kAdminCid because the seeded comment was given the same admin.
        QCOMPARE(admins, QStringList({kAdminCid, kAdminCid}));
        // The new comment, dated today, is expected as the last visible row, after the one dated
        // 2024-03-01; e.g. 1 March 2024 would read 01/03/2024.
        QCOMPARE(gridTexts(sheet, 0).last(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // The earlier period's comment stays off the sheet.
        QVERIFY(!texts.contains(QStringLiteral("ข้อแก้ไขของแผนปีก่อน")));
    }

    void registerSheetGrowsRowsAndShowsStatusPictures()
    {
        openRegisterAt(201);
        kit::DbGrid* sheet = m_input->reviewCommentsGrid;
        // Automatic row height lets the wrapped comment column grow a row, e.g. the two-line
        // comment of the adding test.
        QVERIFY(sheet->autoRowHeight());
        const auto columns = sheet->columns();
        QCOMPARE(columns.size(), 4);
        const QStringList captions{QStringLiteral("วันที่"), QStringLiteral("รายการที่ต้องแก้ไข"),
                                   QStringLiteral("เจ้าหน้าที่"), QStringLiteral("สถานะ")};
        const QStringList fields{QStringLiteral("vstdate"), QStringLiteral("comment_list"),
                                 QStringLiteral("admin"), QStringLiteral("commant_status")};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(columns[i].caption, captions[i]);
            QCOMPARE(columns[i].field, fields[i]);
        }
        QVERIFY(columns[1].wrap);
        QCOMPARE(columns[3].kind, kit::ColumnKind::Picture);
        QVERIFY(columns[3].pictures.contains(QStringLiteral("Y")));
        QVERIFY(columns[3].pictures.contains(QStringLiteral("N")));
        // The Y and N pictures must be different images; equal cache keys would mean the same
        // pixmap for both.
        QVERIFY(columns[3].pictures.value(QStringLiteral("Y")).cacheKey()
                != columns[3].pictures.value(QStringLiteral("N")).cacheKey());
    }

    // ---- saving without a change, cancelling, editing -------------------------------------------

    void saveWithoutChangeStillConfirms()
    {
        openRegisterAt(201);
        withCommentWindow([&](CommentsWindow* w) {
            // Save is clicked without Add or an edit; the window still reports success, and the
            // count of 2 afterwards shows nothing was written.
            QTest::mouseClick(w->btn_save, Qt::LeftButton);
            QCOMPARE(m_dialogs->messages, QStringList{kSaved});
            QCOMPARE(m_dialogs->errors, QStringList());
        });
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_comment")), 2);
    }

    void cancelDropsTheNewComment()
    {
        openRegisterAt(201);
        withCommentWindow([&](CommentsWindow* w) {
            QTest::mouseClick(w->btn_add, Qt::LeftButton);
            typeComment(w, QStringLiteral("ข้อความที่ยกเลิก"));
            // Cancel discards the inserted row, leaving the dataset in Browse with only the seeded
            // row.
            QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
            QCOMPARE(w->CommentQr->state(), kit::Dataset::State::Browse);
            QCOMPARE(w->CommentQr->rowCount(), 1);
            QCOMPARE(m_dialogs->errors, QStringList());
        });
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_comment")), 2);
        QCOMPARE(m_input->CommentQr->rowCount(), 1);
    }

    void closingWithAnUnsavedCommentStoresNothing()
    {
        openRegisterAt(201);
        withCommentWindow([&](CommentsWindow* w) {
            QTest::mouseClick(w->btn_add, Qt::LeftButton);
            typeComment(w, QStringLiteral("ยังไม่ได้บันทึก"));
        });
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_comment")), 2);
        QCOMPARE(m_input->CommentQr->rowCount(), 1);
    }

    void doubleClickLetsTheAdministratorMarkThePointDone()
    {
        openRegisterAt(201);
        withCommentWindow([&](CommentsWindow* w) {
            QVERIFY(!w->cxGroupBox1->isEnabled());
            // Row 0 is the only shown comment, the period-2 one with status N; a double-click
            // opens it for editing.
            w->commentsGrid->doubleClickRow(0);
            QVERIFY(w->cxGroupBox1->isEnabled());
            QCOMPARE(w->cxDBComboBox1->text(), QStringLiteral("N"));
            chooseStatus(w, QStringLiteral("Y"));
            // Changing the status alone puts the dataset in Edit, so the save updates rather than
            // inserts.
            QCOMPARE(w->CommentQr->state(), kit::Dataset::State::Edit);
            QTest::mouseClick(w->btn_save, Qt::LeftButton);
            QCOMPARE(m_dialogs->messages, QStringList{kSaved});
        });
        // Only the period-2 row is read; the period-1 row already held Y, so it cannot show
        // whether the edit landed.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT commant_status FROM proj_comment WHERE main_year_id = 2"))
                     .toString(),
                 QStringLiteral("Y"));
        // The earlier period's comment is untouched, and no comment was added.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_comment")), 2);
        // The register's own comment dataset, reloaded after the window closed, shows the new
        // status.
        QCOMPARE(m_input->CommentQr->asString(QStringLiteral("commant_status")), QStringLiteral("Y"));
    }

    // ---- the project commented on is the one the register shows ---------------------------------

    // However the register's list got to project 202 (arrow keys, a search, deleting the project
    // before it), the comment window is handed 202 and the comment is stored for 202.
    void commentLandsOnTheProjectShown_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("arrow keys") << QStringLiteral("arrow keys");
        QTest::newRow("search") << QStringLiteral("search");
        QTest::newRow("previous project deleted") << QStringLiteral("delete");
    }
    void commentLandsOnTheProjectShown()
    {
        QFETCH(QString, how);
        const QString text = QStringLiteral("แนบภาพถ่ายพื้นที่ก่อสร้างลานกีฬา");
        if (how == QLatin1String("delete")) {
            // Project 203 exists only in this case; deleting it must leave the register showing
            // 202, which the check below the branches asserts for all three ways.
            m_db->exec(QStringLiteral(
                "INSERT INTO regist_project_new (proj_id, main_year_id, money_id, proj_name_full, org_id, c_org_id, "
                "c_org_sub_id, proj_status_id, proj_admin_chk_id) VALUES "
                "(203, 2, 1, 'โครงการที่จะลบ', 1, 1, 1, 3, 1)"));
            openRegisterAt(203);
            // The delete asks for confirmation; this queued answer accepts it.
            m_dialogs->confirmAnswers.enqueue(true);
            QTest::mouseClick(m_input->btn_del, Qt::LeftButton);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_id = 203")), 0);
        } else {
            openRegisterAt(201);
            if (how == QLatin1String("arrow keys")) {
                registerdriver::arrowTo(m_input.get(), 202);
            } else {
                m_input->txtSearch->setText(QStringLiteral("ลานกีฬา"));
                QTest::keyClick(m_input->txtSearch, Qt::Key_Return);
                // The search text matches only project 202, leaving one row in the list.
                QCOMPARE(m_input->ProjectListQr->rowCount(), 1);
            }
        }
        QCOMPARE(m_input->ProjectListQr->asInteger(QStringLiteral("proj_id")), 202);
        // the register's sheet "ข้อแก้ไข" is the shown project's already
        QCOMPARE(m_input->CommentQr->rowCount(), 0);
        withCommentWindow([&](CommentsWindow* w) {
            QCOMPARE(w->txtProj_id->text(), QStringLiteral("202"));
            QCOMPARE(w->txtMainYearID->text(), QStringLiteral("2"));
            QCOMPARE(w->CommentQr->rowCount(), 0);
            QTest::mouseClick(w->btn_add, Qt::LeftButton);
            QCOMPARE(w->cxDBTextEdit2->text(), QStringLiteral("202"));
            typeComment(w, text);
            QTest::mouseClick(w->btn_save, Qt::LeftButton);
            QCOMPARE(m_dialogs->errors, QStringList());
        });
        const auto rows = m_db->rows(QStringLiteral(
            "SELECT proj_id, main_year_id FROM proj_comment WHERE comment_list = 'แนบภาพถ่ายพื้นที่ก่อสร้างลานกีฬา'"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toInt(), 202);
        QCOMPARE(rows[0][1].toInt(), 2);
        // and it shows on the register's sheet for 202
        QCOMPARE(gridTexts(m_input->reviewCommentsGrid, 1), QStringList{text});
    }

    // The window works on the project it is handed, and reads nothing from a register window.
    void opensForTheProjectItIsHanded()
    {
        CommentsWindow w;
        // Project, plan period and administrator id are handed in directly, with no register
        // window open.
        w.setProject(201, 2, kAdminCid);
        w.show();
        QCOMPARE(w.txtProj_id->text(), QStringLiteral("201"));
        QCOMPARE(w.txtCid->text(), kAdminCid);
        QCOMPARE(gridTexts(w.commentsGrid, 1), QStringList{QStringLiteral("กรุณาแนบแบบ ปร.4 ให้ครบทุกหน้า")});
        QTest::mouseClick(w.btn_add, Qt::LeftButton);
        typeComment(&w, QStringLiteral("ข้อแก้ไขจากหน้าต่างที่เปิดเอง"));
        QTest::mouseClick(w.btn_save, Qt::LeftButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // Two rows: the seeded period-2 comment and the new one, both with kAdminCid; the period-1
        // comment is excluded by main_year_id.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_comment WHERE proj_id = 201 AND main_year_id = 2 "
                                      "AND admin = '%1'").arg(kAdminCid)),
                 2);
        w.close();
    }

    // ---- a save the server refuses ----------------------------------------------------------------

    void refusedSaveShowsTheServerMessageOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("serverWords");
        // "YES" is three characters where the server allows one; the second case holds a character
        // outside TIS-620, which the server refuses.
        QTest::newRow("status too long") << QStringLiteral("สถานะยาวเกินไป") << QStringLiteral("YES")
                                         << QStringLiteral("ช่อง \"สถานะ\" ยาวได้ไม่เกิน 1 ตัวอักษร");
        QTest::newRow("character outside TIS-620") << QStringLiteral("ข้อความมีอีโมจิ \U0001F600")
                                                   << QStringLiteral("N")
                                                   << QStringLiteral("ช่อง \"ข้อมูลที่ต้องแก้ไข\" มีอักขระ");
    }
    void refusedSaveShowsTheServerMessageOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, status);
        QFETCH(QString, serverWords);
        openRegisterAt(201);
        withCommentWindow([&](CommentsWindow* w) {
            QTest::mouseClick(w->btn_add, Qt::LeftButton);
            typeComment(w, text);
            chooseStatus(w, status);
            QTest::mouseClick(w->btn_save, Qt::LeftButton);
            // A refused save shows the server's error once and no success message.
            QCOMPARE(m_dialogs->messages, QStringList());
            QCOMPARE(m_dialogs->errors.size(), 1);
            QVERIFY2(m_dialogs->errors[0].contains(serverWords), qPrintable(m_dialogs->errors[0]));
            // The comment stays in editing and can be corrected.
            QCOMPARE(w->CommentQr->state(), kit::Dataset::State::Insert);
            QVERIFY(w->isVisible());
            typeComment(w, QStringLiteral("แก้ไขข้อความแล้ว"));
            chooseStatus(w, QStringLiteral("N"));
            QTest::mouseClick(w->btn_save, Qt::LeftButton);
            QCOMPARE(m_dialogs->messages, QStringList{kSaved});
        });
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_comment WHERE comment_list = 'แก้ไขข้อความแล้ว'")),
                 1);
        // Three rows: the two seeded ones and the corrected comment; the refused attempt stored
        // nothing.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM proj_comment")), 3);
    }
};

// Creates the application and runs the private slots in order, with init and cleanup around each
// test and each data row.
QTEST_MAIN(CommentFrmTest)
#include "tst_comments_window.moc"
