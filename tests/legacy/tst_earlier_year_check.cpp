// The earlier-year check driven as a user would: listing by year and by search, the key-word
// search of the five-year list, the save with each decision, the carry-over (once, joined, in one
// transaction), the lock of carried projects, a decision left unsaved, deleting, and editing the
// list in place.
#include "legacy/EarlierYearCheckWindow.h"

#include "tests/admin/WindowActions.h"
#include "tests/legacy/LegacyFixture.h"
#include "tests/support/ScratchDb.h"
#include "kit/data/Dataset.h"
#include "kit/data/TransactionRetry.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/FormBase.h"
#include "kit/ui/GridModel.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/ui/ScriptedDialogs.h"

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

// The one message expected after listing by year, whether or not any project is listed; a user who
// stays on an unsaved decision must not see it, since the list is then not read again.
const QString kReady = QStringLiteral("ข้อมูลโครงการพร้อมใช้งานแล้วครับ");
// Expected alone after a key-word search of the five-year list that finds nothing. It is compared
// character for character, so its spacing and wording must match the window's text exactly.
const QString kNotFound = QStringLiteral("ไม่พบข้อมูลที่ต้องการค้นหา  กรุณาลองให่อีกครั้ง!!!");
// Expected when "YES" is saved without a Main_id; the register row must stay as it was.
const QString kNeedMainId = QStringLiteral("กรุณาระบุ Main_id ด้วยครับ !!!");
// Expected when the decision box is empty at save time, after the other corrections have still
// been written.
const QString kNeedDecision = QStringLiteral("กรุณาระบุสถานะโครงการด้วยครับ !!!");
// Expected for any decision text other than the two accepted ones, before anything is written.
const QString kUnknownDecision = QStringLiteral("สถานะโครงการต้องเป็น YES หรือ NO เท่านั้นครับ !!!");
// The question asked when the user leaves a project with a decision still unsaved, by click, key
// or new list. Closing the window asks a different question, which comes from
// kit::FormBase::unsavedChangesQuestion().
const QString kSaveBeforeLeaving
    = QStringLiteral("สถานะโครงการที่เลือกไว้ยังไม่ได้บันทึก\nต้องการบันทึกข้อมูลโครงการนี้ก่อนหรือไม่?");
// Expected when the project chosen for deleting is no longer in the register at the moment of the
// delete.
const QString kNothingDeleted = QStringLiteral("ไม่พบโครงการนี้ในฐานข้อมูลแล้ว ไม่มีข้อมูลถูกลบ");

// Reads one integer column from every row of a dataset, in row order. An inactive dataset gives an
// empty list, so a list never opened compares equal to QList<int>{}. For example, an active
// ProjectQr holding 501, 502 and 507 gives {501, 502, 507}.
QList<int> ids(const kit::Dataset* ds, const QString& field = QStringLiteral("proj_id"))
{
    QList<int> list;
    for (int r = 0; ds->active() && r < ds->rowCount(); ++r)
        list << ds->valueAt(r, field).toInt();
    return list;
}

} // namespace

// Each test opens its own window through actions::Open. All tests share one scratch database and
// one set of scripted dialogs, and init() resets both before every test.
class SearchProjTest : public QObject {
    Q_OBJECT

private:
    // Built once from the base fixture in initTestCase; the legacy tables are reloaded before each
    // test rather than the whole database being rebuilt.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Records every message, error, confirmation and unsaved-changes question, and hands out
    // queued answers. cleanupTestCase uninstalls it with setDialogs(nullptr) before the database
    // goes.
    kit::ScriptedDialogs* m_dialogs = nullptr;

    // Returns the register row in a fixed column order: 0 decision, 1 main_id, 2 carry mark (null,
    // "Y" waiting, "OK" carried, as the tests use it), 3 name, 4 house, 5 moo, 6 district, 7
    // subdistrict, 8 note. A deleted project gives an empty list, because value(0) on no rows
    // yields a default list.
    QVariantList project(int projId)
    {
        const QList<QVariantList> rows = m_db->rows(QStringLiteral(
            "SELECT chk_2566, main_id, data_imp, proj_name, house_name, moo, amp, tmb, chk_detail "
            "FROM regist_project WHERE proj_id = %1").arg(projId));
        return rows.value(0);
    }
    // Counts list entries matching a raw SQL condition that is pasted into the query text; the
    // default "1" counts every entry. The fixture starts with four entries, so 4 means nothing was
    // carried.
    qint64 entries(const QString& where = QStringLiteral("1"))
    {
        return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_project_2565 WHERE ") + where).toLongLong();
    }

    // Sets the year text and clicks the list button, the same path a user takes.
    void listYear(EarlierYearCheckWindow* w, const QString& year)
    {
        w->txtYear->setText(year);
        click(w->listYearButton);
    }
    // Finds the project's row in ProjectQr, clicks it and checks that the window now shows that
    // id. A missing row fails the check and returns from this helper only.
    void selectProject(EarlierYearCheckWindow* w, int projId)
    {
        const int row = actions::rowWhere(w->ProjectQr, QStringLiteral("proj_id"), projId);
        QVERIFY2(row >= 0, qPrintable(QString::number(projId)));
        w->projectsGrid->clickRow(row);
        QCOMPARE(w->txtID->text(), QString::number(projId));
    }
    // Always fills all three key-word fields, so an omitted word clears whatever an earlier search
    // left, then searches the five-year list.
    void findByWords(EarlierYearCheckWindow* w, const QString& a, const QString& b = QString(), const QString& c = QString())
    {
        typeInto(w->keyWordFields[0], a);
        typeInto(w->keyWordFields[1], b);
        typeInto(w->keyWordFields[2], c);
        click(w->searchListButton);
    }
    // Focuses the combo box before setting its text, as typing would. The later click elsewhere is
    // then a real focus-out, which is when the box normalises its text.
    void decide(EarlierYearCheckWindow* w, const QString& decision)
    {
        w->decisionBox->comboBox()->setFocus();
        w->decisionBox->comboBox()->setEditText(decision);
    }
    // Focuses the grid's table view and presses Down, moving the current row by one; this is the
    // keyboard way of leaving a project.
    void keyDown(EarlierYearCheckWindow* w)
    {
        QTableView* view = w->projectsGrid->tableView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
    }
    // Runs the free-text search, which ignores year and decision; empty text lists every project.
    void searchProjects(EarlierYearCheckWindow* w, const QString& text)
    {
        typeInto(w->txtSearch, text);
        click(w->searchProjectsButton);
    }
    // An entry of the five-year list that came from the project.
    void addEntryOf(int projId)
    {
        m_db->exec(QStringLiteral("INSERT INTO tmp_project_2565 (main_id, id, pj_year, pj_name, org, m1, m2, m3, "
                                  "m4, m5) SELECT '', proj_id, proj_year, proj_name, ogr_work, year_1, year_2, year_3, "
                                  "year_4, year_5 FROM regist_project WHERE proj_id = %1")
                       .arg(projId));
    }
    // True only when both the decision box and the Main_id field are disabled; the tests expect
    // this state for a carried project.
    bool decisionLocked(EarlierYearCheckWindow* w)
    {
        return !w->decisionBox->isEnabled() && !w->txtMainID->isEnabled();
    }

private slots:
    // Scripted dialogs are installed here so no real modal box can block a test run.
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

    // Reset drops refuse_mark in case a failed test left it behind, empties both tables and
    // reloads the legacy fixture. Clearing the dialog records lets each test see only its own
    // messages.
    void init()
    {
        legacyfixture::reset(*m_db);
        m_dialogs->clear();
    }

    // Checks the state a fresh window opens in. Only ChwQr is read on open; the project list and
    // the five-year list stay inactive until the user asks for them.
    void opensWithEmptyListsAndTheStartStates()
    {
        actions::Open<EarlierYearCheckWindow> w;
        QCOMPARE(w->windowTitle(), QStringLiteral("SearchProjFrm"));
        QVERIFY(w->openMaximised());
        QVERIFY(w->ChwQr->active());
        QVERIFY(!w->ProjectQr->active());
        QVERIFY(!w->ListQr->active());
        QVERIFY(!w->updateListButton->isEnabled());
        QVERIFY(!w->deleteProjectButton->isEnabled());
        QVERIFY(w->AutoUpdate->isChecked());
        QVERIFY(w->AutoImport->isChecked());
        QVERIFY(w->fiveYearGrid->isEditable());
        QVERIFY(w->fiveYearGrid->autoRowHeight());
        QVERIFY(!w->projectsGrid->isEditable());
        QVERIFY(!w->txtImport->isVisible());
        // Four years are offered in the year box.
        QCOMPARE(w->txtYear->comboBox()->count(), 4);
        // Unticking "automatic update" offers the manual one; either box runs the same handler.
        w->AutoUpdate->setChecked(false);
        // Either unticked box enables manual update.
        QVERIFY(w->updateListButton->isEnabled());
        w->AutoImport->setChecked(false);
        QVERIFY(w->updateListButton->isEnabled());
        w->AutoUpdate->setChecked(true);
        // Ticking AutoUpdate disables the button again although AutoImport is still unticked, so
        // the button's state follows AutoUpdate alone.
        QVERIFY(!w->updateListButton->isEnabled());
    }

    // 2567 lists its four undecided projects, 2568 lists one, and 2570 lists none. Year text
    // carrying a quote is expected to match no year, rather than to widen the list or raise an
    // error.
    void chooseListsTheUndecidedProjectsOfTheYear_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("2567") << QStringLiteral("2567") << QList<int>{501, 502, 507, 508};
        QTest::newRow("2568") << QStringLiteral("2568") << QList<int>{505};
        QTest::newRow("none") << QStringLiteral("2570") << QList<int>{};
        QTest::newRow("typed quote") << QStringLiteral("2567' OR '1'='1") << QList<int>{};
    }

    // An empty result still shows the ready message. The count caption gives the number of rows,
    // and deleting is offered only when at least one project is listed.
    void chooseListsTheUndecidedProjectsOfTheYear()
    {
        QFETCH(QString, year);
        QFETCH(QList<int>, listed);
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), year);
        QCOMPARE(ids(w->ProjectQr), listed);
        QCOMPARE(m_dialogs->messages, QStringList{kReady});
        QCOMPARE(w->countStrip->caption(), QStringLiteral("จำนวนโครงการฯ : %1 โครงการ").arg(listed.size()));
        QCOMPARE(w->deleteProjectButton->isEnabled(), !listed.isEmpty());
    }

    // Each search text picks projects by a different field: unit, budget, address or id. Empty
    // text gives all eight fixture projects, whatever their year or decision.
    void searchIgnoresYearAndDecision_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("unit") << QStringLiteral("เทศบาลนคร") << QList<int>{505, 508};
        QTest::newRow("budget") << QStringLiteral("กระทรวง") << QList<int>{502};
        QTest::newRow("address") << QStringLiteral("ต.แม่สา") << QList<int>{503};
        QTest::newRow("id") << QStringLiteral("506") << QList<int>{506};
        QTest::newRow("everything") << QString() << QList<int>{501, 502, 503, 504, 505, 506, 507, 508};
    }

    // Unlike listing by year, the search shows no message at all.
    void searchIgnoresYearAndDecision()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, listed);
        actions::Open<EarlierYearCheckWindow> w;
        typeInto(w->txtSearch, text);
        click(w->searchProjectsButton);
        QCOMPARE(ids(w->ProjectQr), listed);
        QCOMPARE(m_dialogs->messages, QStringList());
        QCOMPARE(w->countStrip->caption(), QStringLiteral("จำนวนโครงการฯ : %1 โครงการ").arg(listed.size()));
    }

    // The fixture holds four entries, yet empty words give only the three named ones. Several
    // words must all match, in any order, to keep an entry.
    void keyWordsNarrowTheFiveYearList_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("found");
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

    // Compares the main_id column in row order; no message is expected for any of these searches.
    void keyWordsNarrowTheFiveYearList()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, found);
        actions::Open<EarlierYearCheckWindow> w;
        findByWords(w.get(), words[0], words[1], words[2]);
        QCOMPARE(actions::columnTexts(w->ListQr, QStringLiteral("main_id")), found);
        QCOMPARE(m_dialogs->messages, QStringList());
    }

    // A search that finds nothing sets the decision to "NO" and disables the Main_id field. This
    // is the same state that choosing "NO" by hand leaves.
    void aSearchWithoutResultSetsTheDecisionToNo()
    {
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        m_dialogs->clear();
        findByWords(w.get(), QStringLiteral("ไม่มีคำนี้ในบัญชี"));
        QCOMPARE(m_dialogs->messages, QStringList{kNotFound});
        QCOMPARE(w->decisionBox->text(), QStringLiteral("NO"));
        QVERIFY(!w->txtMainID->isEnabled());
        // The next save marks it for carrying over (and, with AutoImport, carries it).
        w->AutoImport->setChecked(false);
        click(w->saveButton);
        // Decision "NO", no Main_id, and mark "Y": the project is waiting to be carried, because
        // AutoImport was off.
        QCOMPARE(project(501).mid(0, 3), (QVariantList{QStringLiteral("NO"), QString(), QStringLiteral("Y")}));
        // Once decided, the project drops out of the list of undecided ones.
        QVERIFY(!ids(w->ProjectQr).contains(501));
    }

    // Saving "YES" without a Main_id is refused with a message rather than an error. The list is
    // then read again, so the pending edit is lost.
    void yesWithoutIdentifierIsRefusedButTheListIsReread()
    {
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 502);
        findByWords(w.get(), QStringLiteral("ขุดลอก"));
        m_dialogs->clear();
        const QVariantList before = project(502);
        decide(w.get(), QStringLiteral("YES"));
        QVERIFY(w->txtMainID->isEnabled());
        typeInto(w->txtProject, QStringLiteral("ชื่อที่แก้แล้ว"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->messages, QStringList{kNeedMainId});
        // The typed name was not written, because the refusal came before any write.
        QCOMPARE(project(502), before);
        // Re-read: the typed name is gone with the pending row; the key words are cleared.
        QCOMPARE(ids(w->ProjectQr), (QList<int>{501, 502, 507, 508}));
        // Browse state shows the pending edit was dropped rather than still held in Edit.
        QCOMPARE(w->ProjectQr->state(), kit::Dataset::State::Browse);
        QCOMPARE(w->keyWordFields[0]->text(), QString());
        QCOMPARE(m_dialogs->errors, QStringList());
    }

    // "YES" with a Main_id writes every shown field, and the project leaves the undecided list.
    void yesWithIdentifierIsStoredAndLeavesTheList()
    {
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 502);
        decide(w.get(), QStringLiteral("YES"));
        typeInto(w->txtMainID, QStringLiteral("M-002"));
        typeInto(w->decisionNoteField, QStringLiteral("ตรงกับบัญชี"));
        typeInto(w->txtHome, QStringLiteral("บ้านริมเหนือ"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // No subdistrict was shown, so it became "00".
        QCOMPARE(project(502), (QVariantList{QStringLiteral("YES"), QStringLiteral("M-002"), QStringLiteral("N"),
                                             QStringLiteral("ขุดลอกลำเหมืองสาธารณะ"), QStringLiteral("บ้านริมเหนือ"),
                                             QStringLiteral("3"), QStringLiteral("07"), QStringLiteral("00"),
                                             QStringLiteral("ตรงกับบัญชี")}));
        // 502 was decided, so listing 2567 again leaves the other three.
        QCOMPARE(ids(w->ProjectQr), (QList<int>{501, 507, 508}));
        QCOMPARE(entries(QStringLiteral("id = 502")), 0); // "YES" is never carried over
    }

    // An empty decision still writes the typed corrections, keeps the decision null and asks for
    // one. The project stays listed because it is still undecided.
    void anEmptyDecisionWritesTheCorrectionsAndAsksForOne()
    {
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        m_dialogs->clear();
        typeInto(w->txtProject, QStringLiteral("ก่อสร้างถนน คสล. สายกลางบ้าน"));
        typeInto(w->txtMoo, QStringLiteral("6"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->messages, QStringList{kNeedDecision});
        const QVariantList stored = project(501);
        QVERIFY(stored[0].isNull());
        QCOMPARE(stored[3].toString(), QStringLiteral("ก่อสร้างถนน คสล. สายกลางบ้าน"));
        QCOMPARE(stored[5].toString(), QStringLiteral("6"));
        QVERIFY(ids(w->ProjectQr).contains(501));
    }

    // 507 is saved with "NO" but, as the test name says, no province. The save ends in exactly one
    // error, leaves the decision unwritten and carries nothing.
    void aSaveNeedsAProvince()
    {
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 507);
        m_dialogs->clear();
        decide(w.get(), QStringLiteral("NO"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(project(507)[0].isNull());
        QCOMPARE(entries(), 4);
    }

    // Saving "NO" carries every project waiting to be carried, not only the selected one. Each one
    // is carried once.
    void noCarriesEveryWaitingProjectOnce()
    {
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 508);
        decide(w.get(), QStringLiteral("NO"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // 503 was waiting already, 508 joins it; 506 was carried before.
        QCOMPARE(entries(QStringLiteral("id IS NOT NULL")), 2);
        // Carried entries get an empty main_id. They take their year, unit and first-year amount
        // from the project.
        QCOMPARE(m_db->rows(QStringLiteral("SELECT main_id, id, pj_year, org, m1 FROM tmp_project_2565 "
                                           "WHERE id IS NOT NULL ORDER BY id")),
                 (QList<QVariantList>{{QString(), 503, QStringLiteral("2567"), QStringLiteral("อบต.แม่สา"), 10},
                                      {QString(), 508, QStringLiteral("2567"), QStringLiteral("เทศบาลนครเชียงใหม่"), 1000}}));
        // The carried name is several project fields placed end to end with no separator; the
        // expected text pins that order.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT pj_name FROM tmp_project_2565 WHERE id = 508")).toString(),
                 QStringLiteral("ลานกีฬาชุมชนบ้านช้างเผือก9ต.ช้างเผือก อ.เมืองเชียงใหม่ จ.เชียงใหม่ลานกีฬา"));
        // Both carried projects are marked "OK", which stops them from waiting again.
        QCOMPARE(project(503)[2].toString(), QStringLiteral("OK"));
        QCOMPARE(project(508)[2].toString(), QStringLiteral("OK"));

        // Another save carries nothing again.
        selectProject(w.get(), 501);
        click(w->saveButton);
        QCOMPARE(entries(QStringLiteral("id IS NOT NULL")), 2);
    }

    // Carrying and marking form one transaction that is run once more when it lost against
    // another user's write at the same moment: each waiting project carried once, or none.
    void aCarryOverThatLostRunsOnceMore_data()
    {
        // How many runs of the carry transaction are made to fail as lost, one after the other.
        QTest::addColumn<int>("losses");
        QTest::addColumn<bool>("carried");
        // One loss is absorbed by the single retry. Two losses exhaust it: the user sees the
        // concurrent-edit error, and both projects keep mark "Y" with no entries.
        QTest::newRow("lost once: the second run carries") << 1 << true;
        QTest::newRow("lost twice: nothing carried, the user told") << 2 << false;
    }
    void aCarryOverThatLostRunsOnceMore()
    {
        QFETCH(int, losses);
        QFETCH(bool, carried);
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 508);
        decide(w.get(), QStringLiteral("NO"));
        // The loss count is set back to 0 right after the click, so no later save in this or
        // another test is made to fail.
        kit::loseNextTransactionsForTesting(losses);
        click(w->saveButton);
        kit::loseNextTransactionsForTesting(0);
        QCOMPARE(m_dialogs->errors,
                 carried ? QStringList() : QStringList{kit::ConcurrentEditError(nullptr).message()});
        QCOMPARE(entries(QStringLiteral("id = 503")), carried ? 1 : 0);
        QCOMPARE(entries(QStringLiteral("id = 508")), carried ? 1 : 0);
        const QString mark = carried ? QStringLiteral("OK") : QStringLiteral("Y");
        QCOMPARE(project(503)[2].toString(), mark);
        QCOMPARE(project(508)[2].toString(), mark);
    }

    // With AutoImport off, a "NO" save only marks the project "Y", and the earlier waiting one
    // stays "Y" too.
    void withoutAutoImportNothingIsCarried()
    {
        actions::Open<EarlierYearCheckWindow> w;
        w->AutoImport->setChecked(false);
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        decide(w.get(), QStringLiteral("NO"));
        click(w->saveButton);
        QCOMPARE(entries(), 4);
        QCOMPARE(project(501)[2].toString(), QStringLiteral("Y"));
        QCOMPARE(project(503)[2].toString(), QStringLiteral("Y"));

        // Ticked again: the next save carries both.
        w->AutoImport->setChecked(true);
        selectProject(w.get(), 502);
        // 502 is saved with no decision, yet both waiting projects are carried. Carrying runs on a
        // save whenever AutoImport is ticked.
        click(w->saveButton);
        QCOMPARE(entries(QStringLiteral("id IN (501, 503)")), 2);
        QCOMPARE(project(501)[2].toString(), QStringLiteral("OK"));
    }

    // With three places, project 503 has three view rows. It must still become one list entry,
    // whose name joins the three per-place names with commas, in no fixed order.
    void aProjectWithSeveralViewRowsIsCarriedAsOneJoinedEntry()
    {
        legacyfixture::useSeveralRowsPerProject(*m_db);
        m_db->exec(QStringLiteral("INSERT INTO test_places VALUES (503, 'ต.แม่สา'), (503, 'ต.ริมใต้'), (503, 'ต.สะลวง')"));
        {
            // The window lives in its own block so it is closed before the view is put back.
            actions::Open<EarlierYearCheckWindow> w;
            typeInto(w->txtSearch, QStringLiteral("503"));
            click(w->searchProjectsButton);
            QCOMPARE(w->ProjectQr->rowCount(), 3);
            selectProject(w.get(), 503);
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
        }
        const QList<QVariantList> rows = m_db->rows(QStringLiteral("SELECT pj_name FROM tmp_project_2565 WHERE id = 503"));
        // The view is restored before any comparison, so that a failing check cannot leave the
        // test view in place for later tests.
        legacyfixture::restoreView(*m_db);
        QCOMPARE(rows.size(), 1);
        const QStringList parts = rows[0][0].toString().split(QLatin1Char(','));
        QCOMPARE(parts.size(), 3);
        // Each joined part is the name built for one place; membership is checked because the
        // order of the parts is not fixed.
        for (const QString& place : {QStringLiteral("ต.แม่สา"), QStringLiteral("ต.ริมใต้"), QStringLiteral("ต.สะลวง")})
            QVERIFY(parts.contains(QStringLiteral("ฝายชะลอน้ำบ้านแม่สา7") + place + QStringLiteral("ลำห้วยแม่สา")));
    }

    // A trigger refuses the "OK" mark, so the insert of the entry and the marking must fail
    // together.
    void carryingAndMarkingHappenTogetherOrNotAtAll()
    {
        m_db->exec(QStringLiteral(
            "CREATE TRIGGER refuse_mark BEFORE UPDATE ON regist_project FOR EACH ROW "
            "IF NEW.data_imp = 'OK' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'marking refused'; END IF"));
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY(m_dialogs->errors[0].contains(QStringLiteral("marking refused")));
        // The entry inserted before the refused marking is gone with it.
        QCOMPARE(entries(), 4);
        QCOMPARE(project(503)[2].toString(), QStringLiteral("Y"));
        m_db->exec(QStringLiteral("DROP TRIGGER refuse_mark"));
        // With the trigger gone, the same save carries 503 once.
        click(w->saveButton);
        QCOMPARE(entries(QStringLiteral("id = 503")), 1);
    }

    // A click on carried 506 locks both decision editors; a click on waiting 503 unlocks them
    // again.
    void aCarriedProjectsDecisionLocksOnClick()
    {
        actions::Open<EarlierYearCheckWindow> w;
        click(w->searchProjectsButton);
        selectProject(w.get(), 506);
        QVERIFY(!w->decisionBox->isEnabled());
        QVERIFY(!w->txtMainID->isEnabled());
        selectProject(w.get(), 503);
        QVERIFY(w->decisionBox->isEnabled());
        QVERIFY(w->txtMainID->isEnabled());
    }

    // However a project comes to be shown, a carried one's decision is locked and another's is not.
    void aCarriedProjectsDecisionIsLockedOnKeyboardMovesAndNewLists()
    {
        actions::Open<EarlierYearCheckWindow> w;
        // Empty text lists all eight projects in id order, so Down from 505 reaches 506 and then
        // 507.
        searchProjects(w.get(), QString());
        selectProject(w.get(), 505);
        QVERIFY(!decisionLocked(w.get()));
        keyDown(w.get());
        QCOMPARE(w->txtID->text(), QStringLiteral("506"));
        QVERIFY(decisionLocked(w.get()));
        keyDown(w.get());
        QCOMPARE(w->txtID->text(), QStringLiteral("507"));
        QVERIFY(!decisionLocked(w.get()));
        // A list read again shows its first project, carried here.
        searchProjects(w.get(), QStringLiteral("ระบบประปา"));
        QCOMPARE(ids(w->ProjectQr), QList<int>{506});
        QVERIFY(decisionLocked(w.get()));
        QCOMPARE(m_dialogs->errors, QStringList());
    }

    // Found again by the search and corrected, a carried project stays carried: its mark, its
    // decision and its one entry in the list.
    void aCarriedProjectSavedAgainKeepsItsOneEntry()
    {
        // 506 is given an entry up front, so a second save that added another entry would show up
        // as a count of 2.
        addEntryOf(506);
        actions::Open<EarlierYearCheckWindow> w;
        searchProjects(w.get(), QStringLiteral("ระบบประปา"));
        selectProject(w.get(), 506);
        typeInto(w->txtProject, QStringLiteral("ระบบประปาหมู่บ้านแม่แรม"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        const QVariantList stored = project(506);
        // The name changed, but the decision "NO" and the mark "OK" were kept.
        QCOMPARE(stored.mid(0, 4), (QVariantList{QStringLiteral("NO"), QString(), QStringLiteral("OK"),
                                                 QStringLiteral("ระบบประปาหมู่บ้านแม่แรม")}));
        QCOMPARE(entries(QStringLiteral("id = 506")), 1);
        // Saved once more (the list was read again in between): still one.
        selectProject(w.get(), 506);
        // Re-selected after the list was read again, 506 is still locked.
        QVERIFY(decisionLocked(w.get()));
        click(w->saveButton);
        QCOMPARE(entries(QStringLiteral("id = 506")), 1);
        QCOMPARE(project(506)[2].toString(), QStringLiteral("OK"));
    }

    // A project waiting to be carried whose entry is in the list already (carried before its mark
    // was taken away) gets its mark back and no second entry.
    void aWaitingProjectWithItsEntryIsMarkedButNotCarriedAgain()
    {
        // 503 is still marked "Y" but already has an entry. Carrying must only mark it "OK" and
        // add no second entry.
        addEntryOf(503);
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        decide(w.get(), QStringLiteral("NO"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(entries(QStringLiteral("id = 503")), 1);
        QCOMPARE(project(503)[2].toString(), QStringLiteral("OK"));
        // 501, decided "NO" in this save, is carried and marked in the same step.
        QCOMPARE(entries(QStringLiteral("id = 501")), 1);
        QCOMPARE(project(501)[2].toString(), QStringLiteral("OK"));
    }

    // A decision is written by the save only. Leaving its project another way (a click, a key, a
    // new list) asks first, whether the decision was chosen in the box or set by a key-word search
    // that found nothing.
    void aDecisionLeftUnsavedIsAskedAbout_data()
    {
        QTest::addColumn<bool>("notFound");   // set by the key-word search, else chosen
        QTest::addColumn<QString>("leaveBy");  // click, key, list
        QTest::addColumn<int>("answer");       // kit::UnsavedChoice
        // The enum travels through the data table as int and is cast back to kit::UnsavedChoice
        // before use.
        const int stay = int(kit::UnsavedChoice::Stay);
        const int discard = int(kit::UnsavedChoice::Discard);
        const int save = int(kit::UnsavedChoice::Save);
        QTest::newRow("click, stay") << false << QStringLiteral("click") << stay;
        QTest::newRow("click, discard") << false << QStringLiteral("click") << discard;
        QTest::newRow("click, save") << false << QStringLiteral("click") << save;
        QTest::newRow("key, stay") << false << QStringLiteral("key") << stay;
        QTest::newRow("key, discard") << false << QStringLiteral("key") << discard;
        QTest::newRow("key, save") << false << QStringLiteral("key") << save;
        QTest::newRow("new list, stay") << false << QStringLiteral("list") << stay;
        QTest::newRow("new list, discard") << false << QStringLiteral("list") << discard;
        QTest::newRow("new list, save") << false << QStringLiteral("list") << save;
        QTest::newRow("not found, click, discard") << true << QStringLiteral("click") << discard;
        QTest::newRow("not found, key, stay") << true << QStringLiteral("key") << stay;
        QTest::newRow("not found, key, save") << true << QStringLiteral("key") << save;
    }

    void aDecisionLeftUnsavedIsAskedAbout()
    {
        QFETCH(bool, notFound);
        QFETCH(QString, leaveBy);
        QFETCH(int, answer);
        const auto choice = kit::UnsavedChoice(answer);
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        if (notFound)
            findByWords(w.get(), QStringLiteral("ไม่มีคำนี้ในบัญชี"));
        else
            decide(w.get(), QStringLiteral("NO"));
        // Both ways leave "NO" in the box, so the rest of the test does not depend on how it got
        // there.
        QCOMPARE(w->decisionBox->text(), QStringLiteral("NO"));
        m_dialogs->clear();
        // The queued answer is returned to the one question this leaving move asks.
        m_dialogs->unsavedAnswers.enqueue(choice);
        // A click on row 1 or one Down both aim at 502; clicking the list button reads year 2567
        // again.
        if (leaveBy == QStringLiteral("click"))
            w->projectsGrid->clickRow(1);
        else if (leaveBy == QStringLiteral("key"))
            keyDown(w.get());
        else
            click(w->listYearButton);

        // Exactly one question, and it is the leaving question, not the closing one.
        QCOMPARE(m_dialogs->unsavedQuestions, QStringList{kSaveBeforeLeaving});
        QCOMPARE(m_dialogs->errors, QStringList());
        const QVariantList stored = project(501);
        switch (choice) {
        case kit::UnsavedChoice::Stay:
            // Nothing written, nothing moved, the decision still chosen.
            QVERIFY(stored[0].isNull());
            QVERIFY(stored[2].isNull());
            // Stay keeps the user on row 0 with 501 shown.
            QCOMPARE(w->txtID->text(), QStringLiteral("501"));
            QCOMPARE(w->projectsGrid->tableView()->currentIndex().row(), 0);
            QCOMPARE(w->decisionBox->text(), QStringLiteral("NO"));
            QCOMPARE(ids(w->ProjectQr), (QList<int>{501, 502, 507, 508}));
            // The list was not read again, since no ready message appeared.
            QVERIFY(!m_dialogs->messages.contains(kReady));
            // The chosen decision is still held as a pending edit.
            QCOMPARE(w->ProjectQr->state(), kit::Dataset::State::Edit);
            w->ProjectQr->cancel(); // nothing left to ask about when the window closes
            break;
        case kit::UnsavedChoice::Discard: {
            // Nothing written: the project is still undecided and listed.
            QVERIFY(stored[0].isNull());
            QVERIFY(stored[2].isNull());
            QCOMPARE(ids(w->ProjectQr), (QList<int>{501, 502, 507, 508}));
            // A new list shows its first project, 501, while a click or key lands on 502. In every
            // case the decision box is emptied.
            const QString shown = leaveBy == QStringLiteral("list") ? QStringLiteral("501") : QStringLiteral("502");
            QCOMPARE(w->txtID->text(), shown);
            QCOMPARE(w->decisionBox->text(), QString());
            break;
        }
        case kit::UnsavedChoice::Save:
            // Written as the save writes it, then (once the move is done) the list read again and
            // the project carried over; the user is on the project they went to.
            QCOMPARE(stored[0].toString(), QStringLiteral("NO"));
            // QTRY_COMPARE waits because the list is read again only after the move has finished.
            QTRY_COMPARE(ids(w->ProjectQr), (QList<int>{502, 507, 508}));
            // AutoImport is ticked by default, so the saved "NO" is also carried and marked "OK".
            QCOMPARE(project(501).mid(0, 3), (QVariantList{QStringLiteral("NO"), QString(), QStringLiteral("OK")}));
            QCOMPARE(entries(QStringLiteral("id = 501")), 1);
            QCOMPARE(w->txtID->text(), QStringLiteral("502"));
            // 501 has left the list, so 502 is now on row 0.
            QCOMPARE(w->projectsGrid->tableView()->currentIndex().row(), 0);
            break;
        }
    }

    // A save refused for want of a province writes nothing, and leaves nothing that moving on
    // would write ("00" for the district, the decision).
    void aRefusedSaveLeavesNothingToWriteOnLeaving()
    {
        // 507 is saved with "NO"; the error that follows must leave nothing pending in the
        // register.
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 507);
        decide(w.get(), QStringLiteral("NO"));
        m_dialogs->clear();
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        // After the refusal the district and subdistrict editors hold null, not the "00" a save
        // would have filled in.
        QVERIFY(w->txtAMP->isNull());
        QVERIFY(w->txtTMB->isNull());
        // The leaving question is still asked, because the decision is still pending; Discard then
        // drops it.
        m_dialogs->unsavedAnswers.enqueue(kit::UnsavedChoice::Discard);
        selectProject(w.get(), 501);
        QCOMPARE(m_dialogs->unsavedQuestions.size(), 1);
        const QList<QVariantList> rows = m_db->rows(QStringLiteral(
            "SELECT chk_2566, main_id, data_imp, amp, tmb FROM regist_project WHERE proj_id = 507"));
        QCOMPARE(rows.size(), 1);
        // Decision, Main_id, mark, district and subdistrict are all still null for 507.
        for (const QVariant& value : rows[0])
            QVERIFY(value.isNull());
        QVERIFY(ids(w->ProjectQr).contains(507));
    }

    // Closing the window with a decision chosen asks the closing question; saving there saves as
    // the button does.
    void closingWithADecisionChosenAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("stay") << int(kit::UnsavedChoice::Stay) << false;
        QTest::newRow("save") << int(kit::UnsavedChoice::Save) << true;
        QTest::newRow("discard") << int(kit::UnsavedChoice::Discard) << true;
    }

    // Escape in the name field closes the window. With a decision chosen, that asks FormBase's
    // generic question rather than the leaving one.
    void closingWithADecisionChosenAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        const auto choice = kit::UnsavedChoice(answer);
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        decide(w.get(), QStringLiteral("NO"));
        m_dialogs->clear();
        m_dialogs->unsavedAnswers.enqueue(choice);
        QTest::keyClick(w->txtProject->lineEdit(), Qt::Key_Escape);
        QCOMPARE(m_dialogs->unsavedQuestions, QStringList{kit::FormBase::unsavedChangesQuestion()});
        QCOMPARE(m_dialogs->errors, QStringList());
        // Only Stay keeps the window open.
        QCOMPARE(w->isVisible(), !closed);
        const QVariantList stored = project(501);
        if (choice == kit::UnsavedChoice::Save) {
            // Saving while closing carries the project, exactly as the save button does.
            QCOMPARE(stored.mid(0, 3), (QVariantList{QStringLiteral("NO"), QString(), QStringLiteral("OK")}));
            QCOMPARE(entries(QStringLiteral("id = 501")), 1);
        } else {
            QVERIFY(stored[0].isNull());
            QVERIFY(stored[2].isNull());
        }
        // Cancelling the pending edit stops the window asking again when it is closed at the end
        // of the test.
        if (!closed) {
            QCOMPARE(w->decisionBox->text(), QStringLiteral("NO"));
            w->ProjectQr->cancel();
        }
    }

    // Any other text in the decision box is refused before anything is written, and what was
    // typed stays for the user to mend.
    void anUnknownDecisionIsRefusedAndTheTypingKept_data()
    {
        QTest::addColumn<QString>("decision");
        // ("yes" is no example: leaving the box turns it into its item "YES".)
        QTest::newRow("one letter") << QStringLiteral("Y");
        QTest::newRow("trailing blank") << QStringLiteral("NO ");
        QTest::newRow("Thai") << QStringLiteral("ไม่มี");
    }

    // The refusal comes before any write. The typed name, the decision text, the key word and the
    // current project all stay in place.
    void anUnknownDecisionIsRefusedAndTheTypingKept()
    {
        QFETCH(QString, decision);
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        const QVariantList before = project(501);
        typeInto(w->txtProject, QStringLiteral("ก่อสร้างถนน คสล. บ้านป่าตัน"));
        typeInto(w->keyWordFields[0], QStringLiteral("ถนน"));
        decide(w.get(), decision);
        m_dialogs->clear();
        click(w->saveButton);
        QCOMPARE(m_dialogs->messages, QStringList{kUnknownDecision});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(project(501), before);
        QCOMPARE(w->txtProject->text(), QStringLiteral("ก่อสร้างถนน คสล. บ้านป่าตัน"));
        QCOMPARE(w->decisionBox->text(), decision);
        QCOMPARE(w->keyWordFields[0]->text(), QStringLiteral("ถนน"));
        QCOMPARE(w->txtID->text(), QStringLiteral("501"));

        // Mended, the same save writes it all.
        decide(w.get(), QStringLiteral("NO"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        const QVariantList stored = project(501);
        QCOMPARE(stored[0].toString(), QStringLiteral("NO"));
        QCOMPARE(stored[3].toString(), QStringLiteral("ก่อสร้างถนน คสล. บ้านป่าตัน"));
    }

    // A project deleted by someone else meanwhile: nothing is deleted, the user is told so and
    // the list shows what the register holds now.
    void deletingAProjectAlreadyGoneSaysNothingWasDeleted()
    {
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 502);
        // The row is deleted directly in the database, behind the window's back.
        m_db->exec(QStringLiteral("DELETE FROM regist_project WHERE proj_id = 502"));
        // The count after that deletion; the window's delete must leave it unchanged.
        const qint64 left = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM regist_project")).toLongLong();
        m_dialogs->clear();
        // The user confirms the delete, so the window goes on to find the project gone.
        m_dialogs->confirmAnswers.enqueue(true);
        click(w->deleteProjectButton);
        QCOMPARE(m_dialogs->messages, QStringList{kNothingDeleted});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM regist_project")).toLongLong(), left);
        // The list is read again and 502 is no longer in it.
        QCOMPARE(ids(w->ProjectQr), (QList<int>{501, 507, 508}));
        QCOMPARE(w->countStrip->caption(), QStringLiteral("จำนวนโครงการฯ : 3 โครงการ"));
    }

    // Confirms with OK or with Cancel.
    void deleteAsksAndKeepsTheListAsItWas_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }

    void deleteAsksAndKeepsTheListAsItWas()
    {
        QFETCH(bool, answer);
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2568"));
        selectProject(w.get(), 505);
        m_dialogs->clear();
        m_dialogs->confirmAnswers.enqueue(answer);
        click(w->deleteProjectButton);
        // The confirmation text is compared exactly.
        QCOMPARE(m_dialogs->confirmations, QStringList{QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?")});
        // The row is gone only when the user confirmed.
        QCOMPARE(project(505).isEmpty(), answer);
        QCOMPARE(m_dialogs->messages, answer ? QStringList{QStringLiteral("ลบข้อมูลสำเร็จ")} : QStringList());
        // The list is not read again after a delete, so 505 stays shown in both cases.
        QCOMPARE(ids(w->ProjectQr), QList<int>{505});
    }

    // AutoUpdate is unticked here so that the update button is enabled.
    void theFiveYearListIsEditedInPlace()
    {
        actions::Open<EarlierYearCheckWindow> w;
        w->AutoUpdate->setChecked(false);
        findByWords(w.get(), QStringLiteral("ขุดลอก"));
        // Only one entry matches this word, so it is on row 0.
        QCOMPARE(w->ListQr->rowCount(), 1);
        // Typing into a cell, then "อัพเดตข้อมูล 5 ปี" writes the row by its hidden key.
        kit::GridModel* model = w->fiveYearGrid->model();
        // Column 2 holds pj_name and column 4 holds m1.
        QVERIFY(model->setData(model->index(0, 2), QStringLiteral("ขุดลอกลำเหมือง บ้านริมเหนือ ต.ริมเหนือ (แก้ไข)")));
        // Text with a thousands separator is stored as the number 25000.
        QVERIFY(model->setData(model->index(0, 4), QStringLiteral("25,000")));
        click(w->updateListButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_db->rows(QStringLiteral("SELECT pj_name, m1 FROM tmp_project_2565 WHERE main_id = 'M-002'")),
                 (QList<QVariantList>{{QStringLiteral("ขุดลอกลำเหมือง บ้านริมเหนือ ต.ริมเหนือ (แก้ไข)"), 25000}}));

        // A row appended and typed is inserted by the next update.
        w->fiveYearGrid->appendRow();
        // Column 0 is main_id; an appended row is written only by the next update.
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral("M-009")));
        QVERIFY(model->setData(model->index(1, 2), QStringLiteral("รายการใหม่ในบัญชี")));
        click(w->updateListButton);
        QCOMPARE(entries(QStringLiteral("main_id = 'M-009' AND pj_name = 'รายการใหม่ในบัญชี'")), 1);

        // Deleting asks; Cancel keeps the row.
        m_dialogs->confirmAnswers.enqueue(false);
        // The first delete is cancelled and keeps the row. The second one removes the entry at
        // once, with no update click.
        w->fiveYearGrid->deleteCurrentRow();
        QCOMPARE(entries(QStringLiteral("main_id = 'M-009'")), 1);
        m_dialogs->confirmAnswers.enqueue(true);
        w->fiveYearGrid->deleteCurrentRow();
        QCOMPARE(entries(QStringLiteral("main_id = 'M-009'")), 0);
        // Both deletes asked, once each.
        QCOMPARE(m_dialogs->confirmations.size(), 2);
    }

    // With AutoUpdate ticked (the default), an edited list cell is written by the project save
    // rather than by the update button.
    void theSaveWritesTheListRowWhenUpdatingAutomatically()
    {
        actions::Open<EarlierYearCheckWindow> w;
        listYear(w.get(), QStringLiteral("2567"));
        selectProject(w.get(), 501);
        findByWords(w.get(), QStringLiteral("ถนนลูกรัง"));
        kit::GridModel* model = w->fiveYearGrid->model();
        // Column 1 is the entry's id; it is set to the project being decided.
        QVERIFY(model->setData(model->index(0, 1), QStringLiteral("501")));
        decide(w.get(), QStringLiteral("YES"));
        typeInto(w->txtMainID, QStringLiteral("M-003"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        // The entry now points at project 501.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT id FROM tmp_project_2565 WHERE main_id = 'M-003'")).toInt(), 501);
        // The project took M-003 as its Main_id in the same save.
        QCOMPARE(project(501)[1].toString(), QStringLiteral("M-003"));
    }

    // Updating while the five-year list has never been filled gives exactly one error.
    void updatingBeforeTheListWasFilledIsAnError()
    {
        actions::Open<EarlierYearCheckWindow> w;
        w->AutoUpdate->setChecked(false);
        click(w->updateListButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SearchProjTest)
#include "tst_earlier_year_check.moc"
