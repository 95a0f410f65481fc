// The earlier-year check driven as a user would: listing by year and by search, the key-word
// search of the five-year list, the save with each decision, the carry-over (once, joined, in one
// transaction), the lock of carried projects, deleting, and editing the list in place.
#include "legacy/SearchProjU.h"

#include "tests/admin/WindowActions.h"
#include "tests/legacy/LegacyFixture.h"
#include "tests/support/ScratchDb.h"
#include "data/Dataset.h"
#include "ui/DbEditors.h"
#include "ui/DbGrid.h"
#include "ui/GridModel.h"
#include "ui/HeaderStrip.h"
#include "ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

using actions::click;
using actions::typeInto;

namespace {

// Shown after every listing by year, including one that finds no project.
const QString kReady = QStringLiteral("ข้อมูลโครงการพร้อมใช้งานแล้วครับ");
// Shown when the key-word search finds nothing. Tests compare it character for character, spaces
// included.
const QString kNotFound = QStringLiteral("ไม่พบข้อมูลที่ต้องการค้นหา  กรุณาลองให่อีกครั้ง!!!");
// The refusal given when the decision is YES but no identifier was typed.
const QString kNeedMainId = QStringLiteral("กรุณาระบุ Main_id ด้วยครับ !!!");
// The request for a decision, shown after a save that wrote corrections but left the decision
// empty.
const QString kNeedDecision = QStringLiteral("กรุณาระบุสถานะโครงการด้วยครับ !!!");

// Reads one field from every row of the dataset in order. A dataset that was never opened gives an
// empty list, so it compares equal to an empty expectation.
QList<int> ids(const kit::Dataset* ds, const QString& field = QStringLiteral("proj_id"))
{
    QList<int> list;
    for (int r = 0; ds->active() && r < ds->rowCount(); ++r)
        list << ds->valueAt(r, field).toInt();
    return list;
}

} // namespace

// All tests share one scratch database, and init resets it before each test. The scripted dialogs
// stand in for every message box, confirmation and error.
class SearchProjTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;

    // Columns come back in a fixed order, and the tests index them by position: 0 is the decision,
    // 1 main_id, 2 the carry mark data_imp, 3 the name, 5 moo and 8 the detail. A project that no
    // longer exists gives an empty list.
    QVariantList project(int projId)
    {
        const QList<QVariantList> rows = m_db->rows(QStringLiteral(
            "SELECT chk_2566, main_id, data_imp, proj_name, house_name, moo, amp, tmb, chk_detail "
            "FROM regist_project WHERE proj_id = %1").arg(projId));
        return rows.value(0);
    }
    // Counts rows of the five-year list under a raw SQL condition. The reset fixture holds 4 of
    // them, so entries() == 4 means nothing was carried.
    qint64 entries(const QString& where = QStringLiteral("1"))
    {
        return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_project_2565 WHERE ") + where).toLongLong();
    }

    // Sets the year text directly, so arbitrary text, even text with quotes, reaches the listing
    // that cxButton3 runs.
    void listYear(TSearchProjFrm* w, const QString& year)
    {
        w->txtYear->setText(year);
        click(w->cxButton3);
    }
    // Besides the dataset row, checks that the detail field txtID shows the clicked id, meaning
    // the details followed the click.
    void selectProject(TSearchProjFrm* w, int projId)
    {
        const int row = actions::rowWhere(w->ProjectQr, QStringLiteral("proj_id"), projId);
        QVERIFY2(row >= 0, qPrintable(QString::number(projId)));
        w->cxGrid2->clickRow(row);
        QCOMPARE(w->txtID->text(), QString::number(projId));
    }
    // All three boxes are always typed, even when empty, so the words of an earlier search never
    // linger. cxButton1 then runs the search.
    void findByWords(TSearchProjFrm* w, const QString& a, const QString& b = QString(), const QString& c = QString())
    {
        typeInto(w->txtSearch1, a);
        typeInto(w->txtSearch2, b);
        typeInto(w->txtSearch3, c);
        click(w->cxButton1);
    }
    // Focuses the decision combo and sets its edit text as typing would, rather than choosing an
    // index. Afterwards a YES enables txtMainID.
    void decide(TSearchProjFrm* w, const QString& decision)
    {
        w->cxDBComboBox2->comboBox()->setFocus();
        w->cxDBComboBox2->comboBox()->setEditText(decision);
    }

private slots:
    // The database is built from base.sql only once, and the dialogs are installed before any
    // window opens.
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
        m_dialogs = kit::installScriptedDialogs();
    }

    // Dialogs are uninstalled before the database is released.
    void cleanupTestCase()
    {
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // Every test starts from the reset fixture with an empty dialog record.
    void init()
    {
        legacyfixture::reset(*m_db);
        m_dialogs->clear();
    }

    // Only the province list is open at start. Update and delete are off, both automatic boxes are
    // ticked, the five-year grid is editable, the project grid is read-only and the import box is
    // hidden.
    void opensWithEmptyListsAndTheStartStates()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        QCOMPARE(w->windowTitle(), QStringLiteral("SearchProjFrm"));
        QVERIFY(w->openMaximised());
        QVERIFY(w->ChwQr->active());
        QVERIFY(!w->ProjectQr->active());
        QVERIFY(!w->ListQr->active());
        QVERIFY(!w->cxButton4->isEnabled());
        QVERIFY(!w->cxButton6->isEnabled());
        QVERIFY(w->AutoUpdate->isChecked());
        QVERIFY(w->AutoImport->isChecked());
        QVERIFY(w->cxGrid1->isEditable());
        QVERIFY(w->cxGrid1->autoRowHeight());
        QVERIFY(!w->cxGrid2->isEditable());
        QVERIFY(!w->txtImport->isVisible());
        QCOMPARE(w->txtYear->comboBox()->count(), 4);
        // Unticking "automatic update" offers the manual one; either box runs the same handler.
        w->AutoUpdate->setChecked(false);
        QVERIFY(w->cxButton4->isEnabled());
        w->AutoImport->setChecked(false);
        // cxButton4 stays on while AutoImport is unticked, since AutoUpdate is still off at this
        // point.
        QVERIFY(w->cxButton4->isEnabled());
        w->AutoUpdate->setChecked(true);
        QVERIFY(!w->cxButton4->isEnabled());
    }

    void chooseListsTheUndecidedProjectsOfTheYear_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("2567") << QStringLiteral("2567") << QList<int>{501, 502, 507, 508};
        QTest::newRow("2568") << QStringLiteral("2568") << QList<int>{505};
        QTest::newRow("none") << QStringLiteral("2570") << QList<int>{};
        // The quoted text matches no year and lists nothing, rather than every project.
        QTest::newRow("typed quote") << QStringLiteral("2567' OR '1'='1") << QList<int>{};
    }

    void chooseListsTheUndecidedProjectsOfTheYear()
    {
        QFETCH(QString, year);
        QFETCH(QList<int>, listed);
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        listYear(w.get(), year);
        QCOMPARE(ids(w->ProjectQr), listed);
        QCOMPARE(m_dialogs->messages, QStringList{kReady});
        QCOMPARE(w->JvNavPanelHeader2->caption(),
                 QStringLiteral("จำนวนโครงการฯ : %1 โครงการ").arg(listed.size()));
        // The count caption follows the listed rows, and delete is enabled only when there is
        // something listed.
        QCOMPARE(w->cxButton6->isEnabled(), !listed.isEmpty());
    }

    void searchIgnoresYearAndDecision_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("unit") << QStringLiteral("เทศบาลนคร") << QList<int>{505, 508};
        QTest::newRow("budget") << QStringLiteral("กระทรวง") << QList<int>{502};
        QTest::newRow("address") << QStringLiteral("ต.แม่สา") << QList<int>{503};
        QTest::newRow("id") << QStringLiteral("506") << QList<int>{506};
        // Empty search text lists all 8 projects, whatever their year, decision or carry mark.
        QTest::newRow("everything") << QString() << QList<int>{501, 502, 503, 504, 505, 506, 507, 508};
    }

    void searchIgnoresYearAndDecision()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, listed);
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        typeInto(w->txtSearch, text);
        click(w->cxButton5);
        QCOMPARE(ids(w->ProjectQr), listed);
        // Unlike the year listing, the free search shows no ready message.
        QCOMPARE(m_dialogs->messages, QStringList());
        QCOMPARE(w->JvNavPanelHeader2->caption(), QStringLiteral("จำนวนโครงการฯ : %1 โครงการ").arg(listed.size()));
    }

    void keyWordsNarrowTheFiveYearList_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("found");
        // Three empty words list every entry that has a main_id. When words are given, all of them
        // must occur, in any order.
        QTest::newRow("three empty: every named entry") << QStringList{QString(), QString(), QString()}
                                                        << QStringList{QStringLiteral("M-001"), QStringLiteral("M-002"),
                                                                       QStringLiteral("M-003")};
        QTest::newRow("one word") << QStringList{QStringLiteral("บ้าน"), QString(), QString()}
                                  << QStringList{QStringLiteral("M-001"), QStringLiteral("M-002"),
                                                 QStringLiteral("M-003")};
        QTest::newRow("all three must match") << QStringList{QStringLiteral("ขุดลอก"), QStringLiteral("ริมเหนือ"), QString()}
                                              << QStringList{QStringLiteral("M-002")};
        QTest::newRow("order does not matter") << QStringList{QStringLiteral("ป่าแดด"), QStringLiteral("ถนน"), QStringLiteral("ลูกรัง")}
                                               << QStringList{QStringLiteral("M-003")};
    }

    void keyWordsNarrowTheFiveYearList()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, found);
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        findByWords(w.get(), words[0], words[1], words[2]);
        // Compares the main_id column of the five-year list in list order.
        QCOMPARE(actions::columnTexts(w->ListQr, QStringLiteral("main_id")), found);
        QCOMPARE(m_dialogs->messages, QStringList());
    }

    void aSearchWithoutResultSetsTheDecisionToNo()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        m_dialogs->clear();
        findByWords(w.get(), QStringLiteral("ไม่มีคำนี้ในบัญชี"));
        QCOMPARE(m_dialogs->messages, QStringList{kNotFound});
        // A search without result sets the decision to NO and locks the identifier box.
        QCOMPARE(w->cxDBComboBox2->text(), QStringLiteral("NO"));
        QVERIFY(!w->txtMainID->isEnabled());
        // The next save marks it for carrying over (and, with AutoImport, carries it).
        w->AutoImport->setChecked(false);
        click(w->cxButton2);
        QCOMPARE(project(501).mid(0, 3), (QVariantList{QStringLiteral("NO"), QString(), QStringLiteral("Y")}));
        QVERIFY(!ids(w->ProjectQr).contains(501));
    }

    void yesWithoutIdentifierIsRefusedButTheListIsReread()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 502);
        findByWords(w.get(), QStringLiteral("ขุดลอก"));
        m_dialogs->clear();
        const QVariantList before = project(502);
        decide(w.get(), QStringLiteral("YES"));
        QVERIFY(w->txtMainID->isEnabled());
        typeInto(w->txtProject, QStringLiteral("ชื่อที่แก้แล้ว"));
        click(w->cxButton2);
        QCOMPARE(m_dialogs->messages, QStringList{kNeedMainId});
        // The refused save writes nothing, not even the name typed before it.
        QCOMPARE(project(502), before);
        // Re-read: the typed name is gone with the pending row; the key words are cleared.
        QCOMPARE(ids(w->ProjectQr), (QList<int>{501, 502, 507, 508}));
        QCOMPARE(w->ProjectQr->state(), kit::Dataset::State::Browse);
        QCOMPARE(w->txtSearch1->text(), QString());
        QCOMPARE(m_dialogs->errors, QStringList());
    }

    // A YES with an identifier stores the decision, the identifier, the detail and the house name,
    // with carry mark N. The project leaves the list of undecided ones.
    void yesWithIdentifierIsStoredAndLeavesTheList()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 502);
        decide(w.get(), QStringLiteral("YES"));
        typeInto(w->txtMainID, QStringLiteral("M-002"));
        typeInto(w->txtDetail2, QStringLiteral("ตรงกับบัญชี"));
        typeInto(w->txtHome, QStringLiteral("บ้านริมเหนือ"));
        click(w->cxButton2);
        QCOMPARE(m_dialogs->errors, QStringList());
        // No subdistrict was shown, so it became "00".
        QCOMPARE(project(502), (QVariantList{QStringLiteral("YES"), QStringLiteral("M-002"), QStringLiteral("N"),
                                             QStringLiteral("ขุดลอกลำเหมืองสาธารณะ"), QStringLiteral("บ้านริมเหนือ"),
                                             QStringLiteral("3"), QStringLiteral("07"), QStringLiteral("00"),
                                             QStringLiteral("ตรงกับบัญชี")}));
        QCOMPARE(ids(w->ProjectQr), (QList<int>{501, 507, 508}));
        QCOMPARE(entries(QStringLiteral("id = 502")), 0); // "YES" is never carried over
    }

    // With no decision the save still writes the corrected name and moo, but the decision stays
    // NULL and the project stays listed.
    void anEmptyDecisionWritesTheCorrectionsAndAsksForOne()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        m_dialogs->clear();
        typeInto(w->txtProject, QStringLiteral("ก่อสร้างถนน คสล. สายกลางบ้าน"));
        typeInto(w->txtMoo, QStringLiteral("6"));
        click(w->cxButton2);
        QCOMPARE(m_dialogs->messages, QStringList{kNeedDecision});
        const QVariantList stored = project(501);
        QVERIFY(stored[0].isNull());
        QCOMPARE(stored[3].toString(), QStringLiteral("ก่อสร้างถนน คสล. สายกลางบ้าน"));
        QCOMPARE(stored[5].toString(), QStringLiteral("6"));
        QVERIFY(ids(w->ProjectQr).contains(501));
    }

    // Project 507 has no province, so the NO save raises exactly one error. The decision stays
    // NULL and nothing is carried.
    void aSaveNeedsAProvince()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 507);
        m_dialogs->clear();
        decide(w.get(), QStringLiteral("NO"));
        click(w->cxButton2);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(project(507)[0].isNull());
        QCOMPARE(entries(), 4);
    }

    void noCarriesEveryWaitingProjectOnce()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 508);
        decide(w.get(), QStringLiteral("NO"));
        click(w->cxButton2);
        QCOMPARE(m_dialogs->errors, QStringList());
        // 503 was waiting already, 508 joins it; 506 was carried before.
        QCOMPARE(entries(QStringLiteral("id IS NOT NULL")), 2);
        QCOMPARE(m_db->rows(QStringLiteral("SELECT main_id, id, pj_year, org, m1 FROM tmp_project_2565 "
                                           "WHERE id IS NOT NULL ORDER BY id")),
                 (QList<QVariantList>{{QString(), 503, QStringLiteral("2567"), QStringLiteral("อบต.แม่สา"), 10},
                                      {QString(), 508, QStringLiteral("2567"), QStringLiteral("เทศบาลนครเชียงใหม่"), 1000}}));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT pj_name FROM tmp_project_2565 WHERE id = 508")).toString(),
                 QStringLiteral("ลานกีฬาชุมชนบ้านช้างเผือก9ต.ช้างเผือก อ.เมืองเชียงใหม่ จ.เชียงใหม่ลานกีฬา"));
        QCOMPARE(project(503)[2].toString(), QStringLiteral("OK"));
        QCOMPARE(project(508)[2].toString(), QStringLiteral("OK"));

        // Another save carries nothing again.
        selectProject(w.get(), 501);
        click(w->cxButton2);
        QCOMPARE(entries(QStringLiteral("id IS NOT NULL")), 2);
    }

    void withoutAutoImportNothingIsCarried()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        w->AutoImport->setChecked(false);
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        decide(w.get(), QStringLiteral("NO"));
        click(w->cxButton2);
        // Without AutoImport, NO only marks 501 with Y. Project 503, already marked Y, also waits.
        QCOMPARE(entries(), 4);
        QCOMPARE(project(501)[2].toString(), QStringLiteral("Y"));
        QCOMPARE(project(503)[2].toString(), QStringLiteral("Y"));

        // Ticked again: the next save carries both.
        w->AutoImport->setChecked(true);
        // Saving any project, here the undecided 502, carries every project marked Y. Both 501 and
        // 503 then move to OK.
        selectProject(w.get(), 502);
        click(w->cxButton2);
        QCOMPARE(entries(QStringLiteral("id IN (501, 503)")), 2);
        QCOMPARE(project(501)[2].toString(), QStringLiteral("OK"));
    }

    void aProjectWithSeveralViewRowsIsCarriedAsOneJoinedEntry()
    {
        // The view now gives project 503 three rows, one for each inserted place, so the free
        // search lists it three times.
        legacyfixture::useSeveralRowsPerProject(*m_db);
        m_db->exec(QStringLiteral("INSERT INTO test_places VALUES (503, 'ต.แม่สา'), (503, 'ต.ริมใต้'), (503, 'ต.สะลวง')"));
        {
            actions::Open<TSearchProjFrm> w(SearchProjFrm);
            typeInto(w->txtSearch, QStringLiteral("503"));
            click(w->cxButton5);
            QCOMPARE(w->ProjectQr->rowCount(), 3);
            selectProject(w.get(), 503);
            click(w->cxButton2);
            QCOMPARE(m_dialogs->errors, QStringList());
        }
        const QList<QVariantList> rows = m_db->rows(QStringLiteral("SELECT pj_name FROM tmp_project_2565 WHERE id = 503"));
        // The view is restored before any comparison, because a failing QCOMPARE returns from the
        // test and would skip this step.
        legacyfixture::restoreView(*m_db);
        QCOMPARE(rows.size(), 1);
        const QStringList parts = rows[0][0].toString().split(QLatin1Char(','));
        // The three view rows become one entry whose name joins the three texts with commas, in
        // any order.
        QCOMPARE(parts.size(), 3);
        for (const QString& place : {QStringLiteral("ต.แม่สา"), QStringLiteral("ต.ริมใต้"), QStringLiteral("ต.สะลวง")})
            QVERIFY(parts.contains(QStringLiteral("ฝายชะลอน้ำบ้านแม่สา7") + place + QStringLiteral("ลำห้วยแม่สา")));
    }

    void carryingAndMarkingHappenTogetherOrNotAtAll()
    {
        // The trigger refuses only the change of the carry mark to OK, so inserting the entry
        // succeeds and the marking then fails.
        m_db->exec(QStringLiteral(
            "CREATE TRIGGER refuse_mark BEFORE UPDATE ON regist_project FOR EACH ROW "
            "IF NEW.data_imp = 'OK' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'marking refused'; END IF"));
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        click(w->cxButton2);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(m_dialogs->errors[0].contains(QStringLiteral("marking refused")));
        // The entry inserted before the refused marking is gone with it.
        QCOMPARE(entries(), 4);
        QCOMPARE(project(503)[2].toString(), QStringLiteral("Y"));
        m_db->exec(QStringLiteral("DROP TRIGGER refuse_mark"));
        click(w->cxButton2);
        // Once the trigger is dropped, the same save carries 503 exactly once.
        QCOMPARE(entries(QStringLiteral("id = 503")), 1);
    }

    void aCarriedProjectsDecisionLocksOnClick()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        // With empty search text this lists every project, including the carried 506.
        click(w->cxButton5);
        selectProject(w.get(), 506);
        // Project 506 is already carried, so clicking it locks both its decision and its
        // identifier. The waiting 503 leaves them open.
        QVERIFY(!w->cxDBComboBox2->isEnabled());
        QVERIFY(!w->txtMainID->isEnabled());
        selectProject(w.get(), 503);
        QVERIFY(w->cxDBComboBox2->isEnabled());
        QVERIFY(w->txtMainID->isEnabled());
    }

    void deleteAsksAndKeepsTheListAsItWas_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }

    void deleteAsksAndKeepsTheListAsItWas()
    {
        QFETCH(bool, answer);
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        listYear(w.get(), QStringLiteral("2568"));
        selectProject(w.get(), 505);
        m_dialogs->clear();
        m_dialogs->confirmAnswers.enqueue(answer);
        click(w->cxButton6);
        QCOMPARE(m_dialogs->confirmations, QStringList{QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?")});
        // Deletion depends only on the answer, and the prompt is asked either way. The year list
        // is not reread: it still shows 505 whether or not the row is gone.
        QCOMPARE(project(505).isEmpty(), answer);
        QCOMPARE(m_dialogs->messages, answer ? QStringList{QStringLiteral("ลบข้อมูลสำเร็จ")} : QStringList());
        QCOMPARE(ids(w->ProjectQr), QList<int>{505});
    }

    void theFiveYearListIsEditedInPlace()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        // Unticking AutoUpdate enables cxButton4, which writes the grid's edits.
        w->AutoUpdate->setChecked(false);
        findByWords(w.get(), QStringLiteral("ขุดลอก"));
        QCOMPARE(w->ListQr->rowCount(), 1);
        // Typing into a cell, then "อัพเดตข้อมูล 5 ปี" writes the row by its hidden key.
        kit::GridModel* model = w->cxGrid1->model();
        QVERIFY(model->setData(model->index(0, 2), QStringLiteral("ขุดลอกลำเหมือง บ้านริมเหนือ ต.ริมเหนือ (แก้ไข)")));
        // "25,000" typed into the cell is stored as the number 25000.
        QVERIFY(model->setData(model->index(0, 4), QStringLiteral("25,000")));
        click(w->cxButton4);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_db->rows(QStringLiteral("SELECT pj_name, m1 FROM tmp_project_2565 WHERE main_id = 'M-002'")),
                 (QList<QVariantList>{{QStringLiteral("ขุดลอกลำเหมือง บ้านริมเหนือ ต.ริมเหนือ (แก้ไข)"), 25000}}));

        // A row appended and typed is inserted by the next update.
        w->cxGrid1->appendRow();
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral("M-009")));
        QVERIFY(model->setData(model->index(1, 2), QStringLiteral("รายการใหม่ในบัญชี")));
        click(w->cxButton4);
        QCOMPARE(entries(QStringLiteral("main_id = 'M-009' AND pj_name = 'รายการใหม่ในบัญชี'")), 1);

        // Deleting asks; Cancel keeps the row.
        m_dialogs->confirmAnswers.enqueue(false);
        // Each grid delete asks first: the cancelled one keeps M-009, the confirmed one removes
        // it. That makes two confirmations in all.
        w->cxGrid1->deleteCurrentRow();
        QCOMPARE(entries(QStringLiteral("main_id = 'M-009'")), 1);
        m_dialogs->confirmAnswers.enqueue(true);
        w->cxGrid1->deleteCurrentRow();
        QCOMPARE(entries(QStringLiteral("main_id = 'M-009'")), 0);
        QCOMPARE(m_dialogs->confirmations.size(), 2);
    }

    void theSaveWritesTheListRowWhenUpdatingAutomatically()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        findByWords(w.get(), QStringLiteral("ถนนลูกรัง"));
        kit::GridModel* model = w->cxGrid1->model();
        // With AutoUpdate ticked, the project save also writes the edited list row. The id typed
        // into column 1 links M-003 to project 501, and the decision stores the same main_id.
        QVERIFY(model->setData(model->index(0, 1), QStringLiteral("501")));
        decide(w.get(), QStringLiteral("YES"));
        typeInto(w->txtMainID, QStringLiteral("M-003"));
        click(w->cxButton2);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT id FROM tmp_project_2565 WHERE main_id = 'M-003'")).toInt(), 501);
        QCOMPARE(project(501)[1].toString(), QStringLiteral("M-003"));
    }

    void updatingBeforeTheListWasFilledIsAnError()
    {
        actions::Open<TSearchProjFrm> w(SearchProjFrm);
        // AutoUpdate is unticked only to enable cxButton4. The list is not open yet, so the update
        // must report exactly one error.
        w->AutoUpdate->setChecked(false);
        click(w->cxButton4);
        QCOMPARE(m_dialogs->errors.size(), 1);
    }
};

// Creates the application and runs every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SearchProjTest)
#include "tst_searchproj.moc"
