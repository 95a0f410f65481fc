// The change history of a project: the database's triggers record each change with the member
// the program named on its session, and the history window ("ประวัติการแก้ไข") of the register
// window lists them newest first with the register's captions and values as the sheets show
// them, filters them by part of the window and by member, and exports them.
#include "tests/register/RegisterDriver.h"
#include "tests/support/ScratchDb.h"
#include "tests/kit/xls/XlsReadBack.h"

#include "register/ChangeHistoryWindow.h"

#include "kit/data/Connection.h"
#include "kit/format/DateFormat.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using registerdriver::TestSlots;

namespace {

const QString kUserCid = QStringLiteral("1100000000033");
const QString kUserName = QStringLiteral("นายทดสอบ ผู้ใช้งาน");
const QString kAdminCid = QStringLiteral("1100000000011");
const QString kAdminName = QStringLiteral("นายทดสอบ ผู้ดูแลระบบ");

// A statement on the program's own session (the one the login named the member on); the
// scratch database's exec/scalar use the administrative account's session.
QVariant onProgramSession(kit::Connection* c, const QString& sql)
{
    QSqlQuery q(c->database());
    if (!q.exec(sql))
        qFatal("statement failed: %s", qPrintable(q.lastError().text()));
    return q.next() ? q.value(0) : QVariant();
}

// Column positions of the history grid.
enum Column { When, Member, Sheet, Caption, OldValue, NewValue, Kind };

// The first row of the history grid whose caption is `caption`, or -1.
int rowWithCaption(ChangeHistoryWindow* w, const QString& caption)
{
    for (int r = 0; r < w->HistoryQr->rowCount(); ++r)
        if (w->changesGrid->displayText(r, Caption) == caption)
            return r;
    return -1;
}

int indexOfKey(kit::DbLookupCombo* box, const QVariant& key)
{
    kit::Dataset* list = box->listSource();
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->valueAt(r, QStringLiteral("member_key")).toString() == key.toString())
            return r;
    return -1;
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> db;
    TestSlots memberSlots;
    kit::ScriptedDialogs* dialogs = nullptr;

    // What the login does for a member: the user slots and the session's member.
    void logIn(const QString& cid, const QString& name, const QString& role, const QString& org,
               const QString& orgSub)
    {
        memberSlots.logIn(db->connection(), cid, name, role, org, orgSub);
    }

    // Runs the history window of the register's current project; `check` looks at it while shown.
    void showHistory(ProjectRegisterWindow* w, const std::function<void(ChangeHistoryWindow*)>& check)
    {
        bool shown = false;
        kit::setModalRunner([&](QDialog* d) {
            d->show();
            shown = true;
            check(static_cast<ChangeHistoryWindow*>(d));
            d->accept();
        });
        w->btn_historyClick();
        kit::setModalRunner(nullptr);
        QVERIFY(shown);
    }

    // Types as a user does (Thai text through the line edit's own input, as an input method does).
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        edit->insert(text);
    }

    // user1 edits project 101: an amount, a sub-activity with one quarter, a master plan; then
    // admin1 sends it back; then someone changes the telephone with the mariadb client.
    void makeChanges()
    {
        logIn(kUserCid, kUserName, QStringLiteral("user"), QStringLiteral("2"), QStringLiteral("4"));
        {
            auto w = registerdriver::openRegister();
            registerdriver::selectProject(w.get(), 101);
            w->btn_editClick();
            // Through the sheets with "บันทึก/ถัดไป" up to sheet 6, as a user does (sheet 1's save
            // names the member in cid); then the amount on sheet 7 and "บันทึก".
            for (QPushButton* next : {w->sheet1NextButton, w->sheet2NextButton, w->sheet3NextButton, w->sheet4NextButton, w->sheet5NextButton})
                next->click();
            typeInto(w->txtAmount1->lineEdit(), QStringLiteral("1500000"));
            w->btn_saveClick();
            w->btn_editClick();

            w->addSubActivity();
            typeInto(w->txtPlanSub->lineEdit(), QStringLiteral("สำรวจพื้นที่"));
            w->quarter1Check->checkBox()->click();
            w->saveSubActivity();

            w->addMasterPlan();
            w->masterPlanCombo->chooseIndex(2);   // proj_m23 3, "การเกษตร"
            w->saveMasterPlan();
        }
        logIn(kAdminCid, kAdminName, QStringLiteral("admin"), QStringLiteral("1"), QStringLiteral("1"));
        {
            auto w = registerdriver::openRegister();
            registerdriver::selectProject(w.get(), 101);
            w->btn_editClick();
            w->reviewStatusCombo->chooseIndex(3);  // review code 4: sent back
            w->btn_saveClick();
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("outside.sql"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("UPDATE regist_project_new SET proj_mn_tel = '053-999999' WHERE proj_id = 101;\n");
        file.close();
        db->loadFile(path);
    }

private slots:
    void initTestCase()
    {
        db = std::make_unique<testsupport::ScratchDb>(QStringList{
            QStringLiteral("tests/support/fixtures/base.sql"), QStringLiteral("tests/register/fixtures/projects.sql")});
        setUserSlotHolder(&memberSlots);
        dialogs = kit::installScriptedDialogs();
        kit::dates::setCalendar(kit::dates::Calendar::Gregorian);
        // Loading the fixtures was recorded too, as changes from outside the program.
        QVERIFY(db->scalar(QStringLiteral("SELECT COUNT(*) FROM project_history WHERE proj_id = 101 "
                                          "AND member_id IS NULL AND change_kind = 'insert'")).toInt() > 0);
        db->exec(QStringLiteral("DELETE FROM project_history"));
        makeChanges();
    }

    void cleanupTestCase()
    {
        kit::setDialogs(nullptr);
        setUserSlotHolder(nullptr);
        db.reset();
    }

    // Each change is listed newest first with its member, caption and values as the sheets show them.
    void listsChangesAsTheSheetsShowThem_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("oldValue");
        QTest::addColumn<QString>("newValue");
        QTest::addColumn<QString>("kind");
        QTest::newRow("sheet 1 saved") << "ผู้บันทึกส่วนที่ 1" << kUserName << "ส่วนที่ 1" << "" << kUserName << "แก้ไข";
        QTest::newRow("amount") << "งบ/ปี 2566" << kUserName << "ส่วนที่ 7" << "" << "1,500,000" << "แก้ไข";
        QTest::newRow("sub-activity") << "กิจกรรมย่อย (ระบุ)" << kUserName << "ส่วนที่ 6" << "" << "สำรวจพื้นที่"
                                      << "เพิ่ม";
        QTest::newRow("quarter flag") << "ต.ค. - ธ.ค." << kUserName << "ส่วนที่ 6" << "" << "เลือก" << "เพิ่ม";
        QTest::newRow("master plan") << "แผนแม่บท (สามารถเลือกได้มากกว่า 1 แผน)" << kUserName << "ส่วนที่ 2" << ""
                                     << "การเกษตร" << "เพิ่ม";
        const QString sentBack = db->scalar(QStringLiteral("SELECT proj_admin_chk FROM proj_admin_chk "
                                                           "WHERE proj_admin_chk_id = 4")).toString();
        QTest::newRow("send-back") << "สถานะ" << kAdminName << "สถานะ" << "อยู่ระหว่างตรวจสอบโครงการ" << sentBack
                                   << "แก้ไข";
        QTest::newRow("mariadb client") << "โทร." << ChangeHistoryWindow::outsideMemberText() << "ส่วนที่ 1" << ""
                                        << "053-999999" << "แก้ไข";
    }

    void listsChangesAsTheSheetsShowThem()
    {
        QFETCH(QString, caption);
        QFETCH(QString, member);
        QFETCH(QString, sheet);
        QFETCH(QString, oldValue);
        QFETCH(QString, newValue);
        QFETCH(QString, kind);
        auto w = registerdriver::openRegister();
        registerdriver::selectProject(w.get(), 101);
        showHistory(w.get(), [&](ChangeHistoryWindow* h) {
            QCOMPARE(h->txtProject->text(), QStringLiteral("โครงการ : 101  โครงการพัฒนาระบบน้ำเพื่อการเกษตร ตำบลริมใต้"));
            const int row = rowWithCaption(h, caption);
            QVERIFY2(row >= 0, qPrintable(caption));
            kit::DbGrid* g = h->changesGrid;
            QCOMPARE(g->displayText(row, Member), member);
            QCOMPARE(g->displayText(row, Sheet), sheet);
            QCOMPARE(g->displayText(row, OldValue), oldValue);
            QCOMPARE(g->displayText(row, NewValue), newValue);
            QCOMPARE(g->displayText(row, Kind), kind);
            static const QRegularExpression when(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
            QVERIFY2(when.match(g->displayText(row, When)).hasMatch(), qPrintable(g->displayText(row, When)));
        });
    }

    // The window lists the changes of the project the register shows, also one reached with the
    // arrow keys.
    void followsTheProjectShown()
    {
        auto w = registerdriver::openRegister();
        registerdriver::selectProject(w.get(), 12);
        registerdriver::arrowTo(w.get(), 101);
        showHistory(w.get(), [&](ChangeHistoryWindow* h) {
            QCOMPARE(h->txtProject->text(), QStringLiteral("โครงการ : 101  โครงการพัฒนาระบบน้ำเพื่อการเกษตร ตำบลริมใต้"));
            QCOMPARE(h->txtTotal->text(), QStringLiteral("จำนวน : 7 รายการ"));
        });
    }

    void newestFirst()
    {
        auto w = registerdriver::openRegister();
        registerdriver::selectProject(w.get(), 101);
        showHistory(w.get(), [&](ChangeHistoryWindow* h) {
            QCOMPARE(h->txtTotal->text(), QStringLiteral("จำนวน : 7 รายการ"));
            QCOMPARE(h->changesGrid->displayText(0, Caption), QStringLiteral("โทร."));
            QCOMPARE(h->changesGrid->displayText(5, Caption), QStringLiteral("งบ/ปี 2566"));
            QCOMPARE(h->changesGrid->displayText(6, Caption), QStringLiteral("ผู้บันทึกส่วนที่ 1"));
        });
    }

    void filtersBySheetAndMember_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("memberKey");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("sheet 6") << "ส่วนที่ 6" << "" << QStringList{QStringLiteral("ต.ค. - ธ.ค."),
                                                                  QStringLiteral("กิจกรรมย่อย (ระบุ)")};
        QTest::newRow("admin") << "ทั้งหมด" << kAdminCid << QStringList{QStringLiteral("สถานะ")};
        QTest::newRow("outside the program") << "ทั้งหมด" << "-" << QStringList{QStringLiteral("โทร.")};
        QTest::newRow("user on sheet 7") << "ส่วนที่ 7" << kUserCid << QStringList{QStringLiteral("งบ/ปี 2566")};
        QTest::newRow("admin on sheet 7") << "ส่วนที่ 7" << kAdminCid << QStringList{};
    }

    void filtersBySheetAndMember()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, memberKey);
        QFETCH(QStringList, captions);
        auto w = registerdriver::openRegister();
        registerdriver::selectProject(w.get(), 101);
        showHistory(w.get(), [&](ChangeHistoryWindow* h) {
            QCOMPARE(h->MemberQr->rowCount(), 3);   // user1, admin1 and "not through this program"
            h->cmbSheet->setCurrentText(sheet);
            if (!memberKey.isEmpty()) {
                const int index = indexOfKey(h->cmbMember, memberKey);
                QVERIFY(index >= 0);
                h->cmbMember->chooseIndex(index);
            }
            QStringList shown;
            for (int r = 0; r < h->HistoryQr->rowCount(); ++r)
                shown << h->changesGrid->displayText(r, Caption);
            QCOMPARE(shown, captions);
        });
    }

    void exportsWhatTheGridShows()
    {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        auto w = registerdriver::openRegister();
        registerdriver::selectProject(w.get(), 101);
        showHistory(w.get(), [&](ChangeHistoryWindow* h) { h->btn_export->click(); });
        QDir::setCurrent(previous);
        const QString file = dir.filePath(QStringLiteral("ประวัติการแก้ไขโครงการ101.xls"));
        QVERIFY(QFileInfo::exists(file));
        XlsReadBack book(file);
        QVERIFY2(book.ok(), qPrintable(book.problem()));
        QCOMPARE(book.rowTexts(0, 0), (QStringList{QStringLiteral("วันที่/เวลา"), QStringLiteral("ผู้แก้ไข"),
                                                   QStringLiteral("ส่วน"), QStringLiteral("รายการ"),
                                                   QStringLiteral("ค่าเดิม"), QStringLiteral("ค่าใหม่"),
                                                   QStringLiteral("การแก้ไข")}));
        QCOMPARE(book.rowCount(0), 8);
        QCOMPARE(book.type(0, 1, When), QStringLiteral("date"));   // a real date-time, not text
        QCOMPARE(book.rowTexts(0, 1).mid(1), (QStringList{ChangeHistoryWindow::outsideMemberText(), QStringLiteral("ส่วนที่ 1"),
                                                          QStringLiteral("โทร."), QStringLiteral(""),
                                                          QStringLiteral("053-999999"), QStringLiteral("แก้ไข")}));
    }

    // The session's member survives a reconnection; without it a change names nobody.
    void memberSurvivesReconnection()
    {
        db->connection()->open();
        QCOMPARE(onProgramSession(db->connection(), QStringLiteral("SELECT @velmora_member_id")).toString(),
                 kAdminCid);
        db->connection()->setSessionVariable(QStringLiteral("velmora_member_id"), QVariant());
        onProgramSession(db->connection(), QStringLiteral("UPDATE regist_project_new SET moo = '7' WHERE proj_id = 112"));
        QVERIFY(db->scalar(QStringLiteral("SELECT member_id FROM project_history WHERE proj_id = 112 "
                                          "AND column_name = 'moo'")).isNull());
        db->connection()->setSessionVariable(QStringLiteral("velmora_member_id"), kAdminCid);
    }

    // An update records exactly the columns whose value changed, wherever they stand among the
    // project's columns (first or last of a group compared together, several groups at once,
    // to and from NULL, values that only a careless comparison of all columns at once would
    // confuse), and nothing when the values stay.
    void updateRecordsExactlyTheChangedColumns_data()
    {
        QTest::addColumn<QString>("assignments");
        // column:old>new as recorded: the status codes first, then the others in column order;
        // empty: nothing
        QTest::addColumn<QString>("expected");
        QTest::newRow("first column") << "main_year_id = 3" << "main_year_id:2>3";
        QTest::newRow("eighth column") << "proj_name = 'ชื่อใหม่'" << "proj_name:ตลาดเกษตรปลอดภัย>ชื่อใหม่";
        QTest::newRow("two groups") << "org_id = 1, year_5_status = 1" << "org_id:2>1,year_5_status:>1";
        QTest::newRow("two in one group") << "a1 = 'ก', a2 = 'ข'" << "a1:>ก,a2:>ข";
        QTest::newRow("to NULL") << "c_cid = NULL" << "c_cid:1100000000022>";
        QTest::newRow("same values") << "moo = moo, money_proj = money_proj" << "";
        QTest::newRow("a status code alone") << "proj_admin_chk_id = 5" << "proj_admin_chk_id:4>5";
        QTest::newRow("a code and another column") << "moo = '9', proj_status_id = 2"
                                                   << "proj_status_id:3>2,moo:>9";
        QTest::newRow("the text NULL for NULL") << "a1 = 'NULL'" << "a1:>NULL";
        QTest::newRow("empty text for NULL") << "a3 = ''" << "a3:>";
        QTest::newRow("a quote and a comma") << "b1 = 'x'',y'" << "b1:>x',y";
        QTest::newRow("neighbours swapped")
            << "proj_name_full = proj_name, proj_name = 'โครงการตลาดสินค้าเกษตรปลอดภัย'"
            << "proj_name_full:โครงการตลาดสินค้าเกษตรปลอดภัย>ตลาดเกษตรปลอดภัย,"
               "proj_name:ตลาดเกษตรปลอดภัย>โครงการตลาดสินค้าเกษตรปลอดภัย";
        // compared byte for byte: what the Thai collation calls equal is still a change
        QTest::newRow("a trailing space") << "proj_name = 'ตลาดเกษตรปลอดภัย '"
                                          << "proj_name:ตลาดเกษตรปลอดภัย>ตลาดเกษตรปลอดภัย ";
        QTest::newRow("a colon after digits") << "b1 = '12:34'" << "b1:>12:34";
        QTest::newRow("the letter N for NULL") << "a2 = 'N'" << "a2:>N";
        QTest::newRow("a date and a number") << "vstdate = '2026-10-20', money_proj = 1500000"
                                             << "vstdate:2024-01-13>2026-10-20,money_proj:>1500000";
        QTest::newRow("first and last column") << "main_year_id = 3, year_5_status = 2"
                                               << "main_year_id:2>3,year_5_status:>2";
        QTest::newRow("a value moved to its empty neighbour") << "numb_sub = numb, numb = NULL"
                                                              << "numb:3>,numb_sub:>3";
        QTest::newRow("a backslash before a zero") << "b1 = 'a\\\\0'" << "b1:>a\\0";
        QTest::newRow("quotes at both ends") << "a1 = '''x'''" << "a1:>'x'";
        QTest::newRow("zero for NULL") << "year_5_status = 0" << "year_5_status:>0";
    }
    void updateRecordsExactlyTheChangedColumns()
    {
        QFETCH(QString, assignments);
        QFETCH(QString, expected);
        const QString last = QStringLiteral("SELECT COALESCE(MAX(history_id), 0) FROM project_history");
        const qlonglong before = db->scalar(last).toLongLong();
        db->exec(QStringLiteral("START TRANSACTION"));
        db->exec(QStringLiteral("UPDATE regist_project_new SET %1 WHERE proj_id = 104").arg(assignments));
        const QString recorded = db->scalar(QStringLiteral(
            "SELECT COALESCE(GROUP_CONCAT(CONCAT(column_name, ':', COALESCE(old_value, ''), '>', "
            "COALESCE(new_value, '')) ORDER BY history_id SEPARATOR ','), '') FROM project_history "
            "WHERE history_id > %1").arg(before)).toString();
        db->exec(QStringLiteral("ROLLBACK"));
        QCOMPARE(recorded, expected);
    }

    // The import's and the send-back's code updates are entries like any other; the pdf bytes
    // are recorded as their size.
    void importCycleAndAttachments()
    {
        db->exec(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 5 WHERE proj_id = 112"));
        db->exec(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 4, proj_status_id = 3 "
                                "WHERE proj_id = 112"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(old_value, '>', new_value) ORDER BY history_id) "
                                           "FROM project_history WHERE proj_id = 112 AND column_name = "
                                           "'proj_admin_chk_id'")).toString(),
                 QStringLiteral("1>5,5>4"));
        db->exec(QStringLiteral("INSERT INTO pr4_5_list (proj_id, main_year_id, pr_list_id, pdf) "
                                "VALUES (112, 2, 1, REPEAT('x', 2048))"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT new_value FROM project_history WHERE proj_id = 112 "
                                           "AND column_name = 'pdf'")).toString(),
                 QStringLiteral("2048"));
    }

    // Deleting the project keeps its history and records what it held, by id and name.
    void survivesDeletion()
    {
        const int before = db->scalar(QStringLiteral("SELECT COUNT(*) FROM project_history WHERE proj_id = 101")).toInt();
        auto w = registerdriver::openRegister();
        registerdriver::selectProject(w.get(), 101);
        dialogs->confirmAnswers.enqueue(true);
        w->btn_delClick();
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE proj_id = 101")).toInt(), 0);
        QVERIFY(db->scalar(QStringLiteral("SELECT COUNT(*) FROM project_history WHERE proj_id = 101")).toInt() > before);
        const QList<QVariantList> deleted = db->rows(QStringLiteral(
            "SELECT proj_name, old_value, member_id FROM project_history WHERE proj_id = 101 "
            "AND change_kind = 'delete' AND column_name = 'proj_name'"));
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.at(0).at(0).toString(), QStringLiteral("ระบบน้ำริมใต้"));
        QCOMPARE(deleted.at(0).at(1).toString(), QStringLiteral("ระบบน้ำริมใต้"));
        QCOMPARE(deleted.at(0).at(2).toString(), kAdminCid);
    }
};

QTEST_MAIN(TestHistory)
#include "tst_change_history.moc"
