// The earlier-year register driven as a user would: the list, adding with the running total,
// the location and issue cascades, the names of the project browsed to, save, cancel and delete
// (also of a row still being added).
#include "legacy/EarlierYearRegisterWindow.h"

#include "tests/admin/WindowActions.h"
#include "tests/legacy/LegacyFixture.h"
#include "tests/support/ScratchDb.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Int64SpinBox.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

using actions::click;
using actions::typeInto;

namespace {

// The exact prompt the delete command must pass to the scripted dialogs. deleteAsksFirst compares
// the recorded confirmations with it character for character, so it must match the window's text
// exactly.
const QString kAsk = QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?");

// Copies the window's amountFields into a list so that tests can index the yearly amount spins by
// position. Index 0 is the first year and index 2 the third, matching the year_1 and year_3
// columns checked after saving.
QList<kit::DbSpinEdit*> amounts(EarlierYearRegisterWindow* w)
{
    return {w->amountFields.begin(), w->amountFields.end()};
}

// Picks a lookup entry by its shown text rather than by its code, and goes through chooseIndex as
// a user choice. The tests then expect the dependent lists to have been refilled. When the text is
// not listed, QVERIFY2 fails with that text as the message.
void choose(kit::DbLookupCombo* box, const QString& text)
{
    const int index = box->comboBox()->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->chooseIndex(index);
}

} // namespace

// All tests share one scratch database, and init resets it before each test. The scripted dialogs
// record errors, messages and confirmations instead of showing them, so no modal box ever blocks a
// test.
class ProjectTest : public QObject {
    Q_OBJECT

private:
    // Built once in initTestCase and released in cleanupTestCase, after the dialogs have been
    // uninstalled.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Owned by the dialog installation, not by the test. It records errors, messages and
    // confirmations in order, and confirmAnswers queues the answer for each coming confirmation.
    kit::ScriptedDialogs* m_dialogs = nullptr;

    // Counts regist_project rows matching a raw SQL condition pasted after WHERE. The default "1"
    // is always true, so count() gives the whole table, for example 8 for the fixture.
    // count("proj_id = 505") gives 0 once that row is deleted.
    qint64 count(const QString& where = QStringLiteral("1"))
    {
        return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM regist_project WHERE ") + where).toLongLong();
    }

    // Finds the list row holding projId, clicks it as a user would, and then checks that the
    // dataset's current record really moved there. A project missing from the list fails the test
    // at the QVERIFY.
    void selectProject(EarlierYearRegisterWindow* w, int projId)
    {
        const int row = actions::rowWhere(w->ProjectListQr, QStringLiteral("proj_id"), projId);
        QVERIFY(row >= 0);
        w->projectsGrid->clickRow(row);
        QCOMPARE(w->ProjectListQr->value(QStringLiteral("proj_id")).toInt(), projId);
    }

private slots:
    // The database is built from base.sql only once. The scripted dialogs are installed before any
    // window opens, so every message box goes to the recorder.
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
        m_dialogs = kit::installScriptedDialogs();
    }

    // Dialogs are uninstalled before the database is dropped, so nothing can still report into a
    // recorder that is being torn down.
    void cleanupTestCase()
    {
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // Many tests add or delete projects, so the fixture is reset before each one. Clearing the
    // recorded dialogs means each test compares only what it caused itself.
    void init()
    {
        legacyfixture::reset(*m_db);
        m_dialogs->clear();
    }

    // The window opens on all 8 fixture projects with the province and issue lists already open.
    // The district, subdistrict and sub-plan lists are parameterised by the codes of the first
    // project.
    void showsEveryProjectWithTheListsOfTheFirst()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        QCOMPARE(w->windowTitle(), QStringLiteral("ProjectFrm"));
        QCOMPARE(w->ProjectListQr->rowCount(), 8);
        QVERIFY(w->ChwQr->active());
        QVERIFY(w->YutQr->active());
        // The district, subdistrict and sub-plan lists of the project shown (501: Mueang Chiang
        // Mai, issue 2).
        QCOMPARE(w->AmpQr->param(QStringLiteral("chw_id")).toString(), QStringLiteral("50"));
        QCOMPARE(w->TmbQr->param(QStringLiteral("amp_id")).toString(), QStringLiteral("01"));
        QCOMPARE(w->SubQr->param(QStringLiteral("numb_id")).toString(), QStringLiteral("2"));
        // While browsing, the details and the total take no input, but delete stays available.
        QVERIFY(!w->detailGroup->isEnabled());
        QVERIFY(!w->totalField->isEnabled());
        QVERIFY(w->deleteButton->isEnabled());
        // Header order matters: the five yearly columns, titled 2566 to 2570, sit between the
        // budget column and the grand-total column.
        QStringList headers;
        for (const kit::GridColumn& c : w->projectsGrid->columns())
            headers << c.header();
        QCOMPARE(headers, (QStringList{QStringLiteral("##"), QStringLiteral("ข้อมูลปี"), QStringLiteral("ชื่อโครงการ"),
                                       QStringLiteral("งบประมาณ"), QStringLiteral("2566"), QStringLiteral("2567"),
                                       QStringLiteral("2568"), QStringLiteral("2569"), QStringLiteral("2570"),
                                       QStringLiteral("รวมทั้งสิ้น"), QStringLiteral("หน่วยดำเนินการ")}));
        // The year and money lookups each offer three choices.
        QCOMPARE(w->txtYear->comboBox()->count(), 3);
        QCOMPARE(w->txtMoney->comboBox()->count(), 3);
        // Opening the window must report no error at all.
        QCOMPARE(m_dialogs->errors, QStringList());
    }

    // The commands on follow the list: browsing, adding, editing, and an empty list (delete
    // stays on to say there is nothing to delete).
    void commandsFollowTheList_data()
    {
        QTest::addColumn<QString>("step");
        // Enabled buttons are named in the fixed order add, edit, cancel, save, delete and joined
        // with single spaces, so one string compares the whole button state.
        QTest::addColumn<QString>("on"); // of add, edit, cancel, save, delete
        QTest::newRow("browsing") << "browse" << "add edit delete";
        QTest::newRow("adding") << "add" << "cancel save delete";
        QTest::newRow("editing") << "edit" << "cancel save delete";
        QTest::newRow("empty list") << "empty" << "add delete";
    }
    void commandsFollowTheList()
    {
        QFETCH(QString, step);
        QFETCH(QString, on);
        // The table is emptied before the window opens, so the list starts with no rows.
        if (step == QLatin1String("empty"))
            m_db->exec(QStringLiteral("DELETE FROM regist_project"));
        actions::Open<EarlierYearRegisterWindow> w;
        if (step == QLatin1String("add"))
            click(w->btn_add);
        else if (step == QLatin1String("edit"))
            click(w->btn_edit);
        // Walking the buttons in the fixed order gives a string such as "add edit delete" while
        // browsing. That string is compared with the data row.
        QStringList shown;
        const QList<std::pair<QString, QPushButton*>> buttons{{QStringLiteral("add"), w->btn_add},
                                                              {QStringLiteral("edit"), w->btn_edit},
                                                              {QStringLiteral("cancel"), w->btn_cancel},
                                                              {QStringLiteral("save"), w->btn_save},
                                                              {QStringLiteral("delete"), w->deleteButton}};
        for (const auto& [name, button] : buttons)
            if (button->isEnabled())
                shown << name;
        QCOMPARE(shown.join(QLatin1Char(' ')), on);
        // The details take input exactly while a project is added or edited.
        QCOMPARE(w->detailGroup->isEnabled(), step == QLatin1String("add") || step == QLatin1String("edit"));
        QCOMPARE(m_dialogs->errors, QStringList());
    }

    void totalFollowsEveryAmountAsItIsTyped()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        click(w->btn_add);
        QVERIFY(w->detailGroup->isEnabled());
        typeInto(w->txtProjName, QStringLiteral("โครงการทดสอบยอดรวม"));
        const QList<kit::DbSpinEdit*> spins = amounts(w.get());
        // Amounts 100, 200, 300, 400 and 500 go into the five years in turn, so the total reads
        // 1500.
        for (int i = 0; i < 5; ++i)
            typeInto(spins[i]->lineEdit(), QString::number(100 * (i + 1)));
        QCOMPARE(w->totalField->value().toLongLong(), 1500);
        // The sum is also held in the dataset's year_total field, not only in the widget, and this
        // field is what the save writes.
        QCOMPARE(w->ProjectListQr->value(QStringLiteral("year_total")).toLongLong(), 1500);
        // Clearing one lowers the total by that amount.
        typeInto(spins[2]->lineEdit(), QString());
        // Clearing the third year (300) gives 1500 - 300 = 1200.
        QCOMPARE(w->totalField->value().toLongLong(), 1200);
        // Typing digit by digit keeps the total current on every key.
        typeInto(spins[0]->lineEdit(), QStringLiteral("12"));
        // Replacing the first year's 100 with 12 gives 1200 - 100 + 12 = 1112.
        QCOMPARE(w->totalField->value().toLongLong(), 1112);

        click(w->btn_save);
        QVERIFY(!w->detailGroup->isEnabled());
        QCOMPARE(m_dialogs->errors, QStringList());
        const QList<QVariantList> rows = m_db->rows(QStringLiteral(
            "SELECT year_1, year_3, year_total FROM regist_project WHERE proj_name = 'โครงการทดสอบยอดรวม'"));
        QCOMPARE(rows.size(), 1);
        // The cleared third year is stored as NULL, not 0, and the stored total is the one shown
        // on screen.
        QCOMPARE(rows[0][0].toLongLong(), 12);
        QVERIFY(rows[0][1].isNull());
        QCOMPARE(rows[0][2].toLongLong(), 1112);
    }

    void largeAmountsAddUpWithoutOverflow()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        click(w->btn_add);
        typeInto(w->txtProjName, QStringLiteral("งบสูง"));
        // Each near the largest amount, so the sum is far beyond 32 bits.
        for (kit::DbSpinEdit* spin : amounts(w.get()))
            typeInto(spin->lineEdit(), QStringLiteral("999999999999999"));
        // Five times 999999999999999 is 4999999999999995. This value only fits in a 64-bit
        // integer, and both the widget and the saved column must keep it exactly.
        QCOMPARE(w->totalField->value().toLongLong(), Q_INT64_C(4999999999999995));
        click(w->btn_save);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT year_total FROM regist_project WHERE proj_name = 'งบสูง'")).toLongLong(),
                 Q_INT64_C(4999999999999995));
    }

    // The district list also holds the province's own row, with amppart "00", so Chiang Mai lists
    // 26 entries.
    void districtListIncludesTheProvincesOwnRow()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        click(w->btn_add);
        choose(w->txtCHW, QStringLiteral("เชียงใหม่"));
        QVERIFY(w->AmpQr->active());
        QVERIFY(actions::rowWhere(w->AmpQr, QStringLiteral("amppart"), QStringLiteral("00")) >= 0);
        QVERIFY(w->txtAMP->comboBox()->findText(QStringLiteral("เชียงใหม่")) >= 0);
        QVERIFY(w->txtAMP->comboBox()->findText(QStringLiteral("แม่ริม")) >= 0);
        QCOMPARE(w->txtAMP->itemCount(), 26); // the province's row and its 25 districts
        choose(w->txtAMP, QStringLiteral("แม่ริม"));
        // The subdistricts of Mae Rim, with the district's own row.
        QCOMPARE(w->txtTMB->itemCount(), 12);
        choose(w->txtTMB, QStringLiteral("แม่สา"));
        choose(w->txtYUT, QStringLiteral("ประเด็นการพัฒนาที่ 2 พัฒนาการเกษตรปลอดภัยและเกษตรมูลค่าสูง"));
        // The chosen issue has two sub-plans.
        QCOMPARE(w->txtSUB->itemCount(), 2);
        choose(w->txtSUB, QStringLiteral("โครงการพัฒนาแหล่งน้ำเพื่อการเกษตร"));
        click(w->btn_save);
        const QList<QVariantList> rows = m_db->rows(QStringLiteral(
            "SELECT chw, amp, tmb, numb, numb_sub FROM regist_project WHERE proj_id > 508"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0], (QVariantList{QStringLiteral("50"), QStringLiteral("07"), QStringLiteral("09"), 3, 5}));
    }

    // Browsing (clicks and keys) shows each project's own district, subdistrict and sub-plan
    // names, also after a cascade read the lists of another district: subdistrict code 08 is
    // Suthep in Mueang Chiang Mai and Pong Yaeng in Mae Rim.
    void browsingShowsTheNamesOfTheProjectShown()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        // The project shown with its province, district, subdistrict and sub-plan names.
        const auto shown = [&] {
            return QStringList{w->ProjectListQr->asString(QStringLiteral("proj_id")), w->txtCHW->displayText(),
                               w->txtAMP->displayText(), w->txtTMB->displayText(), w->txtSUB->displayText()};
        };
        const QString chiangMai = QStringLiteral("เชียงใหม่");
        const QString mueang = QStringLiteral("เมืองเชียงใหม่");
        const QString maeRim = QStringLiteral("แม่ริม");
        const QString culture = QStringLiteral("โครงการพัฒนาศักยภาพแหล่งท่องเที่ยวและสินค้าทางวัฒนธรรม");
        const QString marketing = QStringLiteral("โครงการส่งเสริมการตลาดการท่องเที่ยวเชิงสร้างสรรค์");
        const QString safeFarming = QStringLiteral("โครงการพัฒนาการผลิตสินค้าเกษตรปลอดภัย");
        const QString water = QStringLiteral("โครงการพัฒนาแหล่งน้ำเพื่อการเกษตร");
        selectProject(w.get(), 501);
        QCOMPARE(shown(), (QStringList{QStringLiteral("501"), chiangMai, mueang, QStringLiteral("ศรีภูมิ"), culture}));

        // The lists of Mae Rim read by the cascade of a row being added, then the row dropped.
        click(w->btn_add);
        choose(w->txtCHW, QStringLiteral("เชียงใหม่"));
        choose(w->txtAMP, maeRim);
        // The cascade of the added row has loaded Mae Rim's subdistricts. Cancelling then drops
        // that row, but the loaded lists remain.
        QCOMPARE(w->txtTMB->itemCount(), 12);
        click(w->btn_cancel);

        selectProject(w.get(), 504);
        QCOMPARE(shown(), (QStringList{QStringLiteral("504"), chiangMai, mueang, QStringLiteral("สุเทพ"), safeFarming}));
        // Down-arrow presses in the focused table move the current project just as clicks do,
        // going through 505, 506 and 507 in list order.
        QTableView* view = w->projectsGrid->tableView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(shown(), (QStringList{QStringLiteral("505"), chiangMai, mueang, QStringLiteral("หายยา"), marketing}));
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(shown(), (QStringList{QStringLiteral("506"), chiangMai, maeRim, QStringLiteral("แม่แรม"), water}));
        QTest::keyClick(view, Qt::Key_Down);
        // Project 507 has no location, so the three location boxes show empty text and only its
        // sub-plan name appears.
        QCOMPARE(shown(), (QStringList{QStringLiteral("507"), QString(), QString(), QString(), culture}));
        selectProject(w.get(), 503);
        QCOMPARE(shown(), (QStringList{QStringLiteral("503"), chiangMai, maeRim, QStringLiteral("แม่สา"), water}));
        // Its district changed to Mueang (whose subdistrict 09 is Mae Hia), then cancelled.
        click(w->btn_edit);
        choose(w->txtAMP, mueang);
        click(w->btn_cancel);
        QCOMPARE(shown(), (QStringList{QStringLiteral("503"), chiangMai, maeRim, QStringLiteral("แม่สา"), water}));
        selectProject(w.get(), 502);
        // Project 502 has a district but no subdistrict, so only the subdistrict box is empty.
        QCOMPARE(shown(), (QStringList{QStringLiteral("502"), chiangMai, maeRim, QString(), safeFarming}));
        QCOMPARE(m_dialogs->errors, QStringList());
        // Browsing changed nothing.
        QCOMPARE(count(), 8);
        // The cancelled edit of 503 left its district code at 07, like 502 and 506.
        QCOMPARE(count(QStringLiteral("amp = '07' AND proj_id IN (502, 503, 506)")), 3);
        QCOMPARE(w->ProjectListQr->state(), kit::Dataset::State::Browse);
    }

    // Edit followed at once by save must raise neither an error nor a message. The whole stored
    // row, compared column by column, must be unchanged, and the dataset must return to Browse.
    void saveOfAnUnchangedRowRaisesNothing()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        const QList<QVariantList> before = m_db->rows(QStringLiteral("SELECT * FROM regist_project WHERE proj_id = 502"));
        selectProject(w.get(), 502);
        click(w->btn_edit);
        click(w->btn_save);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList());
        QCOMPARE(w->ProjectListQr->state(), kit::Dataset::State::Browse);
        QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM regist_project WHERE proj_id = 502")), before);
    }

    // Only the typed unit and the first year change. The stored total of 100000 is recomputed with
    // the new 30000 included, not kept from before.
    void editAndSaveWritesTheRow()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        selectProject(w.get(), 505);
        click(w->btn_edit);
        typeInto(w->executingUnitField, QStringLiteral("เทศบาลตำบลสุเทพ"));
        typeInto(w->amountFields[0]->lineEdit(), QStringLiteral("30000"));
        click(w->btn_save);
        QCOMPARE(m_db->rows(QStringLiteral("SELECT ogr_work, year_1, year_total FROM regist_project WHERE proj_id = 505")),
                 (QList<QVariantList>{{QStringLiteral("เทศบาลตำบลสุเทพ"), 30000, 100000}}));
    }

    // Cancel removes the added row from the dataset as well as from the table, so both still count
    // 8.
    void cancelDropsTheAdditionAndDisablesTheDetails()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        click(w->btn_add);
        typeInto(w->txtProjName, QStringLiteral("ไม่บันทึก"));
        click(w->btn_cancel);
        QVERIFY(!w->detailGroup->isEnabled());
        QCOMPARE(w->ProjectListQr->rowCount(), 8);
        QCOMPARE(count(), 8);
    }

    // Moving to another row posts the pending addition as a save would, and the details lock
    // again.
    void clickingAnotherRowWritesWhatWasTyped()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        click(w->btn_add);
        typeInto(w->txtProjName, QStringLiteral("บันทึกเมื่อย้ายแถว"));
        w->projectsGrid->clickRow(0);
        QVERIFY(!w->detailGroup->isEnabled());
        QCOMPARE(count(QStringLiteral("proj_name = 'บันทึกเมื่อย้ายแถว'")), 1);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        // On "ok" the row is deleted (8 left 7) and one success message follows. On "cancel" all 8
        // remain and no message is shown.
        QTest::addColumn<qint64>("left");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("ok") << true << qint64(7) << QStringList{QStringLiteral("ลบข้อมูลสำเร็จ")};
        QTest::newRow("cancel") << false << qint64(8) << QStringList();
    }

    void deleteAsksFirst()
    {
        QFETCH(bool, answer);
        QFETCH(qint64, left);
        QFETCH(QStringList, messages);
        actions::Open<EarlierYearRegisterWindow> w;
        selectProject(w.get(), 505);
        // The answer is queued before the click, because the confirmation is asked during the
        // click. The prompt is recorded whatever the answer.
        m_dialogs->confirmAnswers.enqueue(answer);
        click(w->deleteButton);
        QCOMPARE(m_dialogs->confirmations, QStringList{kAsk});
        QCOMPARE(m_dialogs->messages, messages);
        QCOMPARE(count(), left);
        QCOMPARE(count(QStringLiteral("proj_id = 505")), answer ? 0 : 1);
    }

    // Deleting during an edit removes the stored row and never writes the typed name first, so
    // neither the old id nor the new name remains.
    void deleteWhileEditingDeletesTheRow()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        selectProject(w.get(), 505);
        click(w->btn_edit);
        typeInto(w->txtProjName, QStringLiteral("เปลี่ยนแล้วลบ"));
        m_dialogs->confirmAnswers.enqueue(true);
        click(w->deleteButton);
        QCOMPARE(count(QStringLiteral("proj_id = 505")), 0);
        QCOMPARE(count(QStringLiteral("proj_name = 'เปลี่ยนแล้วลบ'")), 0);
    }

    // The addition has no stored row, so the confirmed delete only drops it. The list returns to 8
    // rows in Browse, with one message that nothing was deleted instead of the success message.
    void deleteWhileAddingDropsTheNewRowAndDeletesNothing()
    {
        actions::Open<EarlierYearRegisterWindow> w;
        click(w->btn_add);
        typeInto(w->txtProjName, QStringLiteral("ยังไม่ได้บันทึก"));
        m_dialogs->confirmAnswers.enqueue(true);
        click(w->deleteButton);
        QCOMPARE(count(), 8);
        QCOMPARE(w->ProjectListQr->rowCount(), 8);
        QCOMPARE(w->ProjectListQr->state(), kit::Dataset::State::Browse);
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY(m_dialogs->messages[0].contains(QStringLiteral("ไม่มีข้อมูลถูกลบ")));
        QVERIFY(!m_dialogs->messages.contains(QStringLiteral("ลบข้อมูลสำเร็จ")));
        QVERIFY(!w->detailGroup->isEnabled());
    }

    // With nothing to delete, no confirmation is asked and no error is raised; only the message
    // about the empty list appears.
    void deleteWithAnEmptyListSaysSo()
    {
        m_db->exec(QStringLiteral("DELETE FROM regist_project"));
        actions::Open<EarlierYearRegisterWindow> w;
        click(w->deleteButton);
        QCOMPARE(m_dialogs->confirmations, QStringList());
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("ไม่มีข้อมูลโครงการให้ลบ")});
    }
};

// Creates the application and runs every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ProjectTest)
#include "tst_earlier_year_register.moc"
