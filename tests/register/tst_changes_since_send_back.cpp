// What changed since a send-back: the turning of a project's history rows into the list an
// administrator reads (which rows count, from where, which are marked as changed after the
// acceptance), and the whole road through the windows: admin1 comments and sends project 101 back,
// user1 corrects two fields and adds a sub-activity in the register window, and the register,
// the comment window and the review window show exactly those changes.
#include "tests/register/RegisterDriver.h"
#include "tests/admin/WindowActions.h"
#include "tests/support/ScratchDb.h"

#include "register/ChangesSinceSendBack.h"
#include "register/ChangesSinceSendBackView.h"
#include "register/CommentsWindow.h"
#include "review/ReviewWindow.h"

#include "kit/data/Connection.h"
#include "kit/format/DateFormat.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using registerdriver::TestSlots;

namespace {

// ---- history rows written by hand --------------------------------------------------------------

// One recorded column: at second `at`, by `member` ("" = another client), of the row `row` of
// `table`. Rows of one statement share the second, the member and the row.
struct Rec {
    int at;
    QString member;
    QString table;
    int row;
    QString column;
    QString oldValue;
    QString newValue;
    QString kind = QStringLiteral("update");
};

const QString R = QStringLiteral("regist_project_new");
const QString kAdminId = QStringLiteral("a");
const QString kUserId = QStringLiteral("u");

QList<HistoryRecord> records(const QList<Rec>& recs)
{
    const QDateTime t0(QDate(2026, 3, 1), QTime(9, 0));
    QList<HistoryRecord> list;
    qint64 id = 0;
    for (const Rec& r : recs) {
        HistoryRecord h;
        h.historyId = ++id;
        h.changedAt = t0.addSecs(r.at);
        h.memberId = r.member;
        h.memberName = r.member.isEmpty() ? QString() : QStringLiteral("member ") + r.member;
        h.table = r.table;
        h.rowId = r.row;
        h.column = r.column;
        h.oldValue = r.oldValue.isNull() ? QVariant() : QVariant(r.oldValue);
        h.newValue = r.newValue.isNull() ? QVariant() : QVariant(r.newValue);
        h.kind = r.kind;
        h.mainYearId = 2;
        list.append(h);
    }
    return list;
}

// A review decision as the register or the review window stores it: status and code together.
QList<Rec> decision(int at, int oldCode, int code, int status)
{
    return {Rec{at, kAdminId, R, 101, QStringLiteral("proj_status_id"), QStringLiteral("3"), QString::number(status)},
            Rec{at, kAdminId, R, 101, QStringLiteral("proj_admin_chk_id"), QString::number(oldCode),
                QString::number(code)}};
}

// "caption" for each change, newest first, "caption *" when marked as changed after the acceptance.
QStringList describe(const ChangesSinceSendBack& c)
{
    QStringList out;
    for (const ChangeSinceSendBack& change : c.changes)
        out << change.caption + (change.afterAcceptance ? QStringLiteral(" *") : QString());
    return out;
}

const QString kUserCid = QStringLiteral("1100000000033");
const QString kUserName = QStringLiteral("นายทดสอบ ผู้ใช้งาน");
const QString kAdminCid = QStringLiteral("1100000000011");
const QString kAdminName = QStringLiteral("นายทดสอบ ผู้ดูแลระบบ");
const QString kPeriod2 = QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570");

// The list as the view shows it: "caption: old -> new (member)" per line, newest first.
QStringList shownLines(const ChangesSinceSendBackView* view)
{
    QStringList lines;
    const QTableWidget* t = view->list;
    for (int r = 0; r < t->rowCount(); ++r) {
        auto text = [&](int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); };
        QString line = QStringLiteral("%1: %2 -> %3 (%4)")
                           .arg(text(ChangesSinceSendBackView::Caption), text(ChangesSinceSendBackView::OldValue),
                                text(ChangesSinceSendBackView::NewValue), text(ChangesSinceSendBackView::Member));
        if (!text(ChangesSinceSendBackView::Note).isEmpty())
            line += QStringLiteral(" [") + text(ChangesSinceSendBackView::Note) + u']';
        lines << line;
    }
    return lines;
}

void chooseKey(kit::DbLookupCombo* box, const QString& keyField, const QVariant& key)
{
    kit::Dataset* list = box->listSource();
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->valueAt(r, keyField).toString() == key.toString()) {
            box->chooseIndex(r);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no %1 %2 in the list").arg(keyField, key.toString())));
}

} // namespace

Q_DECLARE_METATYPE(QList<Rec>)

class TestChangesSinceSendBack : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> db;
    TestSlots memberSlots;
    kit::ScriptedDialogs* dialogs = nullptr;

    void logIn(const QString& cid, const QString& name, const QString& role, const QString& org,
               const QString& orgSub)
    {
        memberSlots.logIn(db->connection(), cid, name, role, org, orgSub);
    }
    void logInAdmin()
    {
        logIn(kAdminCid, kAdminName, QStringLiteral("admin"), QStringLiteral("1"), QStringLiteral("1"));
    }
    void logInUser()
    {
        logIn(kUserCid, kUserName, QStringLiteral("user"), QStringLiteral("2"), QStringLiteral("4"));
    }

    // The review code chosen in the register's command strip and stored with "บันทึก", as an
    // administrator does.
    void setReviewCode(int projId, int code)
    {
        auto w = registerdriver::openRegister();
        registerdriver::selectProject(w.get(), projId);
        w->btn_editClick();
        chooseKey(w->reviewStatusCombo, QStringLiteral("proj_admin_chk_id"), code);
        w->btn_saveClick();
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<testsupport::ScratchDb>(QStringList{
            QStringLiteral("tests/support/fixtures/base.sql"), QStringLiteral("tests/register/fixtures/projects.sql")});
        setUserSlotHolder(&memberSlots);
        dialogs = kit::installScriptedDialogs();
        kit::dates::setCalendar(kit::dates::Calendar::Gregorian);
        db->exec(QStringLiteral("DELETE FROM project_history")); // the fixtures' own rows
    }

    void cleanupTestCase()
    {
        kit::setModalRunner(nullptr);
        kit::setDialogs(nullptr);
        setUserSlotHolder(nullptr);
        db.reset();
    }

    // ---- the turning of history rows, without a database ---------------------------------------

    void turnsHistoryIntoChanges_data()
    {
        QTest::addColumn<QList<Rec>>("recs");
        QTest::addColumn<bool>("sentBack");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("nothingToShow");
        QTest::addColumn<QStringList>("expected");

        const Rec a1Before{5, kUserId, R, 101, QStringLiteral("a1"), QString(), QStringLiteral("old")};
        const Rec name{20, kUserId, R, 101, QStringLiteral("proj_name"), QStringLiteral("x"), QStringLiteral("y")};
        const Rec tel{21, kUserId, R, 101, QStringLiteral("proj_mn_tel"), QString(), QStringLiteral("053")};
        const QString plan = QStringLiteral("proj_plan_3m");
        const QList<Rec> subActivity{
            {22, kUserId, plan, 7, QStringLiteral("project_sub_plan"), QString(), QStringLiteral("สำรวจ"),
             QStringLiteral("insert")},
            {22, kUserId, plan, 7, QStringLiteral("proj_plan_3m_2"), QString(), QStringLiteral("1"),
             QStringLiteral("insert")}};
        const QString subName = QStringLiteral("กิจกรรมย่อย (ระบุ)");
        const QString quarter2 = QStringLiteral("ม.ค. - มี.ค. (กิจกรรมย่อย: สำรวจ)");

        QTest::newRow("never sent back nor accepted") << QList<Rec>{a1Before, name} << false << false << true
                                                      << QStringList{};
        QTest::newRow("sent back, nothing changed since")
            << (QList<Rec>{a1Before} + decision(10, 1, 2, 3)) << true << false << false << QStringList{};
        QTest::newRow("only what came after the send-back")
            << (QList<Rec>{a1Before} + decision(10, 1, 2, 3) + QList<Rec>{name, tel} + subActivity) << true
            << false << false << QStringList{quarter2, subName, QStringLiteral("โทร."), QStringLiteral("ชื่อโครงการ")};
        QTest::newRow("sent back twice: only since the last")
            << (decision(10, 1, 2, 3) + QList<Rec>{name} + decision(30, 2, 4, 3)
                + QList<Rec>{{40, kUserId, R, 101, QStringLiteral("b1"), QString(), QStringLiteral("z")}})
            << true << false << false << QStringList{QStringLiteral("2.1 วัตถุประสงค์")};
        QTest::newRow("columns stored with the send-back are not the answer")
            << (QList<Rec>{{10, kAdminId, R, 101, QStringLiteral("a1"), QString(), QStringLiteral("admin's")}}
                + decision(10, 1, 4, 3) + QList<Rec>{tel})
            << true << false << false << QStringList{QStringLiteral("โทร.")};
        QTest::newRow("comments are the question, not the answer")
            << (decision(10, 1, 2, 3)
                + QList<Rec>{{11, kAdminId, QStringLiteral("proj_comment"), 3, QStringLiteral("comment_list"), QString(),
                              QStringLiteral("แก้ชื่อ"), QStringLiteral("insert")},
                             name,
                             {23, kAdminId, QStringLiteral("proj_comment"), 3, QStringLiteral("commant_status"),
                              QStringLiteral("N"), QStringLiteral("Y")}})
            << true << false << false << QStringList{QStringLiteral("ชื่อโครงการ")};
        QTest::newRow("accepted after the correction, unchanged since")
            << (decision(10, 1, 2, 3) + QList<Rec>{name} + decision(30, 2, 3, 2)) << true << true << false
            << QStringList{QStringLiteral("ชื่อโครงการ")};
        QTest::newRow("changed after the acceptance is marked")
            << (decision(10, 1, 2, 3) + QList<Rec>{name} + decision(30, 2, 3, 2) + decision(31, 3, 5, 2)
                + QList<Rec>{{40, QString(), R, 101, QStringLiteral("proj_mn_tel"), QString(), QStringLiteral("099")}})
            << true << true << false << QStringList{QStringLiteral("โทร. *"), QStringLiteral("ชื่อโครงการ")};
        QTest::newRow("never sent back, changed after the acceptance")
            << (QList<Rec>{a1Before} + decision(10, 1, 3, 2) + QList<Rec>{tel}) << false << true << false
            << QStringList{QStringLiteral("โทร. *")};
        QTest::newRow("never sent back, accepted and imported, unchanged")
            << (decision(10, 1, 3, 2) + decision(20, 3, 5, 2)) << false << true << true << QStringList{};
        QTest::newRow("the agency's own project status counts")
            << (decision(10, 1, 2, 3)
                + QList<Rec>{{20, kUserId, R, 101, QStringLiteral("proj_status_id"), QStringLiteral("3"),
                              QStringLiteral("1")}})
            << true << false << false << QStringList{QStringLiteral("* สถานะการโครงการ")};
    }

    void turnsHistoryIntoChanges()
    {
        QFETCH(QList<Rec>, recs);
        QFETCH(bool, sentBack);
        QFETCH(bool, accepted);
        QFETCH(bool, nothingToShow);
        QFETCH(QStringList, expected);
        const HistoryValues unloaded; // the catalogue's captions, stored values as they are
        const ChangesSinceSendBack c = changesSinceSendBack(records(recs), unloaded);
        QCOMPARE(c.sentBack.has_value(), sentBack);
        QCOMPARE(c.accepted.has_value(), accepted);
        QCOMPARE(c.nothingToShow(), nothingToShow);
        QCOMPARE(describe(c), expected);
    }

    // Who and when come from the rows: the send-back's administrator, each change's member, and a
    // change from another client named as the change history names it.
    void namesWhoAndWhen()
    {
        const QList<Rec> recs = decision(10, 1, 2, 3)
                                + QList<Rec>{{20, kUserId, R, 101, QStringLiteral("proj_name"), QStringLiteral("x"),
                                              QStringLiteral("y")},
                                             {30, QString(), R, 101, QStringLiteral("moo"), QString(), QStringLiteral("4")}};
        const ChangesSinceSendBack c = changesSinceSendBack(records(recs), HistoryValues());
        QVERIFY(c.sentBack);
        QCOMPARE(c.sentBack->member, QStringLiteral("member a"));
        QCOMPARE(c.sentBack->code, QStringLiteral("2"));
        QCOMPARE(c.sentBack->at, QDateTime(QDate(2026, 3, 1), QTime(9, 0, 10)));
        QCOMPARE(c.changes.size(), 2);
        QCOMPARE(c.changes.at(0).member, outsideMemberName());
        QCOMPARE(c.changes.at(1).member, QStringLiteral("member u"));
        QCOMPARE(c.changes.at(1).changedAt, QDateTime(QDate(2026, 3, 1), QTime(9, 0, 20)));
        QCOMPARE(c.changes.at(1).sheet, QStringLiteral("ส่วนที่ 1"));
        QCOMPARE(c.changes.at(1).oldText, QStringLiteral("x"));
        QCOMPARE(c.changes.at(1).newText, QStringLiteral("y"));
    }

    // ---- the road through the windows ---------------------------------------------------------

    void administratorReadsTheCorrection()
    {
        // Before the send-back user1 changes the position: not part of the answer.
        logInUser();
        {
            auto w = registerdriver::openRegister();
            registerdriver::selectProject(w.get(), 101);
            w->btn_editClick();
            actions::typeInto(w->managerPositionField, QStringLiteral("นักวิชาการ"));
            w->sheet1NextButton->click(); // sheet 1's "บันทึก/ถัดไป" names user1 as its last saver
            w->btn_saveClick();
        }

        // admin1 writes a comment and sends the project back; before that nothing is shown.
        logInAdmin();
        {
            auto w = registerdriver::openRegister();
            registerdriver::selectProject(w.get(), 101);
            QVERIFY(w->changesSinceSendBack->isHidden());
            kit::setModalRunner([](QDialog* d) {
                d->show();
                auto* c = static_cast<CommentsWindow*>(d);
                QVERIFY(c->changesSinceSendBack->isHidden()); // never sent back
                c->btn_addClick();
                c->cxDBMemo1->setValue(QStringLiteral("กรุณาแก้ไขชื่อโครงการและเบอร์โทร และเพิ่มกิจกรรมย่อย"));
                c->btn_saveClick();
                d->accept();
            });
            w->btn_commentClick();
            kit::setModalRunner(nullptr);
        }
        setReviewCode(101, 2);

        // user1 corrects two fields and adds a sub-activity, as clicks in the register window do.
        logInUser();
        {
            auto w = registerdriver::openRegister();
            registerdriver::selectProject(w.get(), 101);
            w->btn_editClick();
            actions::typeInto(w->projectNameField, QStringLiteral("ระบบน้ำริมใต้ ระยะที่ 2"));
            actions::typeInto(w->managerPhoneField, QStringLiteral("053-111222"));
            // "บันทึก/ถัดไป" from sheet to sheet up to the sub-activities of sheet 6
            for (QPushButton* next : {w->sheet1NextButton, w->sheet2NextButton, w->sheet3NextButton, w->sheet4NextButton, w->sheet5NextButton})
                next->click();
            QCOMPARE(w->sheetTabs->currentWidget(), w->activitiesSheet);
            w->addSubActivity();
            actions::typeInto(w->txtPlanSub, QStringLiteral("ขุดลอกคลองส่งน้ำ"));
            w->quarter2Check->checkBox()->click();
            w->saveSubActivity();
            w->btn_saveClick();
            QVERIFY(dialogs->errors.isEmpty());
            QVERIFY(w->changesSinceSendBack->isHidden()); // for administrators only
        }

        const QStringList answer{
            QStringLiteral("ม.ค. - มี.ค. (กิจกรรมย่อย: ขุดลอกคลองส่งน้ำ):  -> เลือก (%1)").arg(kUserName),
            QStringLiteral("กิจกรรมย่อย (ระบุ):  -> ขุดลอกคลองส่งน้ำ (%1)").arg(kUserName),
            QStringLiteral("โทร.:  -> 053-111222 (%1)").arg(kUserName),
            QStringLiteral("ชื่อโครงการ: ระบบน้ำริมใต้ -> ระบบน้ำริมใต้ ระยะที่ 2 (%1)").arg(kUserName),
        };
        auto sortedByCaption = [](QStringList l) {
            l.sort();
            return l;
        };

        // admin1 selects the project in the register: exactly these changes, by user1, newest first.
        logInAdmin();
        {
            auto w = registerdriver::openRegister();
            registerdriver::selectProject(w.get(), 101);
            ChangesSinceSendBackView* view = w->changesSinceSendBack;
            QVERIFY(!view->isHidden());
            QVERIFY(view->shown().sentBack);
            QCOMPARE(view->shown().sentBack->member, kAdminName);
            QVERIFY(view->heading->text().contains(kAdminName));
            QVERIFY(view->acceptedMark->isHidden());
            // the sub-activity and the two fields; the order within one second is the history's
            QCOMPARE(sortedByCaption(shownLines(view)), sortedByCaption(answer));
            QCOMPARE(view->list->item(0, ChangesSinceSendBackView::Sheet)->text(), QStringLiteral("ส่วนที่ 6"));
            for (const ChangeSinceSendBack& c : view->shown().changes)
                QVERIFY(c.changedAt >= view->shown().sentBack->at);

            // The comment window shows the same list beside the comment.
            kit::setModalRunner([&](QDialog* d) {
                d->show();
                auto* c = static_cast<CommentsWindow*>(d);
                QCOMPARE(c->CommentQr->rowCount(), 1);
                QVERIFY(!c->changesSinceSendBack->isHidden());
                QCOMPARE(shownLines(c->changesSinceSendBack), shownLines(view));
                d->accept();
            });
            w->btn_commentClick();
            kit::setModalRunner(nullptr);
        }

        // Accepted: the list stays, nothing is marked.
        setReviewCode(101, 3);
        {
            auto w = registerdriver::openRegister();
            registerdriver::selectProject(w.get(), 101);
            QVERIFY(w->changesSinceSendBack->shown().accepted);
            QVERIFY(w->changesSinceSendBack->acceptedMark->isHidden());
            QCOMPARE(sortedByCaption(shownLines(w->changesSinceSendBack)), sortedByCaption(answer));
        }

        // Imported, then changed by another client: the review window marks the project.
        db->exec(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 5 WHERE proj_id = 101"));
        db->exec(QStringLiteral("INSERT INTO data_project (proj_id, main_year_id, proj_name_full, proj_admin_chk_id, "
                                "c_date) VALUES (101, 2, 'ระบบน้ำริมใต้ ระยะที่ 2', 5, '2026-03-01')"));
        db->exec(QStringLiteral("UPDATE regist_project_new SET proj_mn_tel = '053-999999' WHERE proj_id = 101"));
        {
            actions::Open<ReviewWindow> w;
            const int index = w->txtMainID->comboBox()->findText(kPeriod2);
            QVERIFY(index >= 0);
            w->txtMainID->chooseIndex(index);
            w->allProjectsCheck->setChecked(true);
            w->processButton->click();
            const int row = actions::rowWhere(w->DataQr, QStringLiteral("proj_id"), 101);
            QVERIFY(row >= 0);
            w->projectsGrid->clickRow(row);
            ChangesSinceSendBackView* view = w->changesSinceSendBack;
            QVERIFY(!view->isHidden());
            QVERIFY(!view->acceptedMark->isHidden());
            const QStringList lines = shownLines(view);
            QCOMPARE(lines.size(), answer.size() + 1);
            QCOMPARE(lines.first(), QStringLiteral("โทร.: 053-111222 -> 053-999999 (%1) [%2]")
                                        .arg(outsideMemberName(), ChangesSinceSendBackView::afterAcceptanceText()));
            QCOMPARE(sortedByCaption(lines.mid(1)), sortedByCaption(answer));

            // A project of the data set with no history shows nothing.
            w->projectsGrid->clickRow(actions::rowWhere(w->DataQr, QStringLiteral("proj_id"), 130));
            QVERIFY(view->isHidden());

            // Sent back a second time from here: from now on only what follows counts.
            w->projectsGrid->clickRow(actions::rowWhere(w->DataQr, QStringLiteral("proj_id"), 101));
            dialogs->confirmAnswers.enqueue(true);
            w->sendBackButton->click();
        }
        {
            auto w = registerdriver::openRegister();
            registerdriver::selectProject(w.get(), 101);
            ChangesSinceSendBackView* view = w->changesSinceSendBack;
            QVERIFY(!view->isHidden());
            QCOMPARE(view->shown().sentBack->code, QStringLiteral("4"));
            QVERIFY(view->shown().changes.isEmpty());
            QVERIFY(!view->emptyNote->isHidden());
            QCOMPARE(view->list->rowCount(), 0);

            // A project never sent back shows nothing.
            registerdriver::selectProject(w.get(), 112);
            QVERIFY(view->isHidden());
        }
    }
};

QTEST_MAIN(TestChangesSinceSendBack)
#include "tst_changes_since_send_back.moc"
