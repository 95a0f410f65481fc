// The import window driven as a user would: the waiting list, imports of all, of the first few
// and of none, a project whose copy the server refuses, projects changed by others after the
// list was read, two administrators importing at once, the window during a run, and the export.
#include "dataset/ImportWindow.h"

#include "tests/admin/WindowActions.h"
#include "tests/support/ScratchDb.h"
#include "tests/support/TestServer.h"
#include "tests/kit/xls/XlsReadBack.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/data/TransactionRetry.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <memory>
#include <string>

using actions::click;
using actions::typeInto;

namespace {

const QString kSuccess = QStringLiteral("ระบบโอนย้ายโครงการไปที่ฐานข้อมูลหลักสำเร็จ");
const QString kNothingToImport = QStringLiteral("ไม่มีโครงการที่ต้องนำเข้า!!!");

// Set for the second program of the test with two administrators: the database it works in.
constexpr char kOtherAdministratorDb[] = "VELMORA_IMPORT_OTHER_ADMINISTRATOR_DB";

// The projects of the fixture's waiting list: 104 has two master plans, 101 one, the others none.
const QList<int> kWaiting{23, 101, 103, 104, 108};
// Projects that must never be touched by an import.
const QList<int> kNotWaiting{102, 105, 106, 107};

// The import window, shown as the ribbon command shows it, closed and destroyed at scope end.
using OpenImport = actions::Open<ImportWindow>;

QList<int> projIds(const kit::Dataset* ds)
{
    QList<int> ids;
    for (int r = 0; r < ds->rowCount(); ++r)
        ids << ds->valueAt(r, QStringLiteral("proj_id")).toInt();
    return ids;
}

QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class ImportTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;

    qint64 count(const QString& sql) { return m_db->scalar(sql).toLongLong(); }
    qint64 registCode(int projId)
    {
        return count(QStringLiteral("select proj_admin_chk_id from regist_project_new where proj_id = %1").arg(projId));
    }
    qint64 copies(int projId)
    {
        return count(QStringLiteral("select count(*) from data_project where proj_id = %1").arg(projId));
    }
    QString dataSetLabel()
    {
        return QStringLiteral("โครงการ 5 ปี : %1 โครงการ")
            .arg(count(QStringLiteral("select count(*) from (select distinct proj_id from data_project) p")));
    }
    // A project's register row and data-set rows as they stand.
    QList<QVariantList> projectState(int projId)
    {
        QList<QVariantList> state = m_db->rows(QStringLiteral(
            "select main_year_id, proj_admin_chk_id, proj_status_id from regist_project_new where proj_id = %1")
                                                  .arg(projId));
        state << QVariantList{QStringLiteral("data set")};
        state << m_db->rows(QStringLiteral(
            "select main_year_id, proj_name, m23, proj_admin_chk_id, c_date from data_project where proj_id = %1"
            " order by m23").arg(projId));
        return state;
    }

    // What the data set holds for a project, and what the view delivers for it, in one order.
    QList<QVariantList> copyRows(int projId)
    {
        return m_db->rows(QStringLiteral(
            "select proj_id, main_year_id, main_year, proj_numb_name, proj_numb_sub_name, money_name, proj_name,"
            " plan_work_name, full_name, c_code, m23, p23, d1_name, money_proj, year_1, year_2, mn_st_m1,"
            " org_sort_name, c_org_sub_id from data_project where proj_id = %1 order by m23").arg(projId));
    }
    QList<QVariantList> viewRows(int projId)
    {
        return m_db->rows(QStringLiteral(
            "select proj_id, main_year_id, main_year, proj_numb_name, proj_numb_sub_name, money_name, proj_name,"
            " plan_work_name, full_name, c_code, m23, p23, d1_name, money_proj, year_1, year_2, mn_st_m1,"
            " org_sort_name, c_org_sub_id from show_project_data_new where proj_id = %1 order by m23").arg(projId));
    }

    // Checks that a project went through the import: every view row copied, today's server
    // date, code 5 in both tables.
    void verifyImported(int projId)
    {
        const auto view = viewRows(projId);
        QVERIFY(!view.isEmpty());
        QCOMPARE(copyRows(projId), view);
        QCOMPARE(count(QStringLiteral("select count(*) from data_project where proj_id = %1 and c_date = CURDATE()")
                           .arg(projId)),
                 qint64(view.size()));
        QCOMPARE(count(QStringLiteral("select count(*) from data_project where proj_id = %1 and proj_admin_chk_id = 5")
                           .arg(projId)),
                 qint64(view.size()));
        QCOMPARE(registCode(projId), qint64(5));
    }

    // Checks that a waiting project is as the fixture left it.
    void verifyUntouched(int projId)
    {
        QCOMPARE(registCode(projId), qint64(3));
        if (projId == 103) {
            QCOMPARE(m_db->rows(QStringLiteral(
                         "select main_year_id, proj_name, c_date from data_project where proj_id = 103")),
                     (QList<QVariantList>{{1, QStringLiteral("โครงการตลาดชุมชนฉบับเดิม"), QDate(2020, 1, 1)}}));
        } else {
            QCOMPARE(copies(projId), qint64(0));
        }
    }

    void verifyOthersUntouched()
    {
        QCOMPARE(m_db->rows(QStringLiteral(
                     "select proj_id, proj_admin_chk_id from regist_project_new where proj_id in (102,105,106,107)"
                     " order by proj_id")),
                 (QList<QVariantList>{{102, 3}, {105, 1}, {106, 5}, {107, 4}}));
        QCOMPARE(m_db->rows(QStringLiteral(
                     "select proj_id, c_date from data_project where proj_id in (3,102,106) order by proj_id")),
                 (QList<QVariantList>{{3, QDate(2024, 5, 1)}, {102, QDate(2024, 5, 2)}, {106, QDate(2024, 5, 3)}}));
    }

    void setSpin(ImportWindow* w, qint64 value)
    {
        typeInto(w->importCountField->lineEdit(), QString::number(value));
        QCOMPARE(w->importCountField->value().toLongLong(), value);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
        m_dialogs = kit::installScriptedDialogs();
    }

    void cleanupTestCase()
    {
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // Every case starts from the fixture's projects.
    void init()
    {
        m_db->exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_one_copy"));
        m_db->exec(QStringLiteral("DROP TRIGGER IF EXISTS slow_copy"));
        m_db->exec(QStringLiteral("DROP TRIGGER IF EXISTS slow_mark"));
        m_db->exec(QStringLiteral("DELETE FROM data_project"));
        m_db->exec(QStringLiteral("DELETE FROM m23_list"));
        m_db->exec(QStringLiteral("DELETE FROM regist_project_new"));
        m_db->exec(QStringLiteral("DELETE FROM main_year WHERE main_year_id = 12"));
        m_db->loadFile(QStringLiteral("tests/dataset/fixtures/import.sql"));
        m_dialogs->clear();
    }

    void showsTheWaitingListAndTheDataSet()
    {
        OpenImport w;
        QCOMPARE(w->windowTitle(), QStringLiteral("ฟอร์มนำเข้าข้อมูลโครงการใหม่ในปีงบประมาณฯ"));
        QCOMPARE(sorted(projIds(w->ListQr)), kWaiting);
        // Projects are counted, not the view's rows (104 has two).
        QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("มีโครงการที่ต้องนำเข้า : 5 โครงการ")});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(w->waitingLabel->text(), QStringLiteral("โครงการใหม่ รอนำเข้า: "));
        QCOMPARE(w->importCountField->value().toLongLong(), qint64(5));
        QCOMPARE(w->dataSetCountLabel->text(), QStringLiteral("โครงการ 5 ปี : 4 โครงการ"));
        QVERIFY(w->importButton->isEnabled());
        QCOMPARE(w->importButton->text(), QStringLiteral("นำเข้าโครงการ"));
        QCOMPARE(w->exportButton->text(), QStringLiteral("ส่งออกข้อมูล Excel"));
        QVERIFY(!w->txtProj_ID->isVisible());
        // The hidden field follows the waiting list's current row.
        w->waitingGrid->clickRow(2);
        QCOMPARE(w->txtProj_ID->text(), w->ListQr->valueAt(2, QStringLiteral("proj_id")).toString());

        QStringList headers;
        for (const kit::GridColumn& c : w->waitingGrid->columns())
            headers << c.header();
        QCOMPARE(headers, (QStringList{QStringLiteral("ปีงบฯ"), QStringLiteral("โครงการฯ"),
                                       QStringLiteral("หน่วยดำเนินการ")}));
        const int row104 = actions::rowWhere(w->ListQr, QStringLiteral("proj_id"), 104);
        QCOMPARE(w->waitingGrid->displayText(row104, 1), QStringLiteral("โครงการพัฒนาแหล่งน้ำชุมชน"));
        QCOMPARE(w->waitingGrid->displayText(row104, 2), QStringLiteral("กษจ.ชม."));

        headers.clear();
        for (const kit::GridColumn& c : w->dataSetGrid->columns())
            headers << c.header();
        QCOMPARE(headers.size(), 46);
        QCOMPARE(headers.first(), QStringLiteral("proj_id"));
        QCOMPARE(headers.mid(22, 4), (QStringList{QStringLiteral("money_proj"), QStringLiteral("year_1"),
                                                  QStringLiteral("year_1_status"), QStringLiteral("mn_st_m1")}));
        QCOMPARE(headers.last(), QStringLiteral("proj_status"));
        QCOMPARE(w->dataSetGrid->visibleRowOrder().size(), 4);
    }

    void emptyWaitingListDisablesTheImport()
    {
        m_db->exec(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 1 WHERE proj_admin_chk_id = 3"));
        OpenImport w;
        QCOMPARE(w->ListQr->rowCount(), 0);
        QCOMPARE(m_dialogs->messages, QStringList{kNothingToImport});
        QVERIFY(!w->importButton->isEnabled());
        QCOMPARE(w->importCountField->value().toLongLong(), qint64(0));
    }

    void importOfAllCopiesEveryViewRow()
    {
        {
            OpenImport w;
            m_dialogs->clear();
            click(w->importButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            QCOMPARE(m_dialogs->messages, QStringList{kSuccess});

            for (int id : {23, 101, 103, 104, 108})
                verifyImported(id);
            QCOMPARE(copies(104), qint64(2));
            QCOMPARE(m_db->rows(QStringLiteral("select m23, p23 from data_project where proj_id = 104 order by m23")),
                     (QList<QVariantList>{{18, QStringLiteral("การเติบโตอย่างยั่งยืน")},
                                          {19, QStringLiteral("การบริหารจัดการน้ำทั้งระบบ")}}));
            // The older copy of 103 (closed period) is replaced by the new one.
            QCOMPARE(m_db->rows(QStringLiteral("select main_year_id, proj_name from data_project where proj_id = 103")),
                     (QList<QVariantList>{{1, QStringLiteral("โครงการตลาดชุมชนฉบับแก้ไข")}}));
            verifyOthersUntouched();

            // Both lists were read again.
            QCOMPARE(w->ListQr->rowCount(), 0);
            QCOMPARE(w->importCountField->value().toLongLong(), qint64(0));
            QCOMPARE(w->ProjectQr->rowCount(), int(count(QStringLiteral("select count(*) from data_project"))));
            // Nine rows, eight projects: the two rows of 104 count once.
            QCOMPARE(w->ProjectQr->rowCount(), 9);
            QCOMPARE(w->dataSetCountLabel->text(), dataSetLabel());
            QCOMPARE(w->dataSetCountLabel->text(), QStringLiteral("โครงการ 5 ปี : 8 โครงการ"));
            QVERIFY(w->progressBar->isVisible());
            QCOMPARE(w->progressBar->maximum(), 5);
            QCOMPARE(w->progressBar->value(), 5);

            // The button stays enabled; another press imports nothing and still reports success.
            QVERIFY(w->importButton->isEnabled());
            m_dialogs->clear();
            click(w->importButton);
            QCOMPARE(m_dialogs->messages, QStringList{kSuccess});
            QCOMPARE(count(QStringLiteral("select count(*) from data_project")), qint64(9));
            // the bar of the empty run is complete, not busy
            QVERIFY(w->progressBar->maximum() > w->progressBar->minimum());
            QCOMPARE(w->progressBar->value(), w->progressBar->maximum());
        }
        // Shown again, the window has nothing to offer.
        m_dialogs->clear();
        OpenImport again;
        QCOMPARE(m_dialogs->messages, QStringList{kNothingToImport});
        QVERIFY(!again->importButton->isEnabled());
    }

    // Every number from 1 to the list's length: whichever place the project with two master
    // plans takes in the list, some number ends just on it.
    void spinValueChoosesHowManyAreImported_data()
    {
        QTest::addColumn<qint64>("spin");
        QTest::newRow("one") << qint64(1);
        QTest::newRow("two") << qint64(2);
        QTest::newRow("three") << qint64(3);
        QTest::newRow("four") << qint64(4);
        QTest::newRow("all five") << qint64(5);
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("negative") << qint64(-2);
        QTest::newRow("more than listed") << qint64(9);
    }

    void spinValueChoosesHowManyAreImported()
    {
        QFETCH(qint64, spin);
        OpenImport w;
        const QList<int> order = projIds(w->ListQr);
        QCOMPARE(sorted(order), kWaiting);
        setSpin(w.get(), spin);
        m_dialogs->clear();
        QSignalSpy listReopened(w->ListQr, &kit::Dataset::afterOpen);
        QSignalSpy dataSetReopened(w->ProjectQr, &kit::Dataset::afterOpen);

        click(w->importButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList{kSuccess});
        QCOMPARE(listReopened.count(), 1);
        QCOMPARE(dataSetReopened.count(), 1);

        // That many projects from the top of the list are imported, each with all its rows
        // (the whole list when the number is larger); the others still wait.
        const QList<int> taken = order.mid(0, int(qBound<qint64>(0, spin, order.size())));
        QCOMPARE(count(QStringLiteral("select count(*) from regist_project_new where proj_admin_chk_id = 5 and "
                                      "proj_id in (23, 101, 103, 104, 108)")),
                 qint64(taken.size()));
        QList<int> stillWaiting;
        for (int id : order) {
            if (taken.contains(id)) {
                verifyImported(id);
            } else {
                verifyUntouched(id);
                stillWaiting << id;
            }
        }
        verifyOthersUntouched();
        QCOMPARE(sorted(projIds(w->ListQr)), sorted(stillWaiting));
        QCOMPARE(w->importCountField->value().toLongLong(), qint64(stillWaiting.size()));
    }

    // Each project's statements form one transaction that is run once more when it lost against
    // another user's write at the same moment: the project is copied once, or left as it was and
    // the run stops there.
    void aProjectThatLostRunsOnceMore_data()
    {
        QTest::addColumn<int>("losses");
        QTest::addColumn<bool>("imported");
        QTest::newRow("lost once: the second run imports it") << 1 << true;
        QTest::newRow("lost twice: left as it was, the user told") << 2 << false;
    }
    void aProjectThatLostRunsOnceMore()
    {
        QFETCH(int, losses);
        QFETCH(bool, imported);
        OpenImport w;
        const QList<int> order = projIds(w->ListQr);
        QVERIFY(order.size() >= 2);
        setSpin(w.get(), 2);
        m_dialogs->clear();

        kit::loseNextTransactionsForTesting(losses);
        click(w->importButton);
        kit::loseNextTransactionsForTesting(0);
        if (imported) {
            QCOMPARE(m_dialogs->errors, QStringList());
            QCOMPARE(m_dialogs->messages, QStringList{kSuccess});
            verifyImported(order[0]);
            verifyImported(order[1]);
        } else {
            QCOMPARE(m_dialogs->messages, QStringList());
            QCOMPARE(m_dialogs->errors.size(), 1);
            QVERIFY2(m_dialogs->errors.first().contains(kit::ConcurrentEditError(nullptr).message()),
                     qPrintable(m_dialogs->errors.first()));
            verifyUntouched(order[0]);
            verifyUntouched(order[1]);
        }
        for (int id : order.mid(2))
            verifyUntouched(id);
        verifyOthersUntouched();
    }

    // The server refuses the copy of one project: that project stays exactly as it was (its
    // older copy included), the projects before it stay imported, the run stops there.
    void refusedCopyLeavesTheProjectUntouched()
    {
        m_db->exec(QStringLiteral(
            "CREATE TRIGGER refuse_one_copy BEFORE INSERT ON data_project FOR EACH ROW "
            "BEGIN IF NEW.proj_id = 103 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'copy of 103 refused'; "
            "END IF; END"));
        OpenImport w;
        const QList<int> order = projIds(w->ListQr);
        const int failing = int(order.indexOf(103));
        QVERIFY(failing >= 0);
        m_dialogs->clear();

        click(w->importButton);
        QCOMPARE(m_dialogs->messages, QStringList());
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors.first().contains(QStringLiteral("copy of 103 refused")),
                 qPrintable(m_dialogs->errors.first()));

        for (int i = 0; i < order.size(); ++i) {
            if (i < failing)
                verifyImported(order[i]);
            else
                verifyUntouched(order[i]);
        }
        verifyOthersUntouched();
        // The spin edit shows what is still to go; the lists keep their contents; the buttons are back.
        QCOMPARE(w->importCountField->value().toLongLong(), qint64(order.size() - failing));
        QCOMPARE(projIds(w->ListQr), order);
        QCOMPARE(w->ProjectQr->rowCount(), 4);
        QVERIFY(w->progressBar->isVisible());
        QVERIFY(!w->importRunning());
        QVERIFY(w->importButton->isEnabled());
        QVERIFY(w->exportButton->isEnabled());
        QVERIFY(w->isVisible());
    }

    // The connection is lost in the middle of one project's statements (the server restarts, the
    // network drops): the server rolls that project back, the message names it and says nothing
    // of it was stored, the projects before it stay imported, and a second run goes on from it.
    void lostConnectionMidProjectLeavesItUntouched()
    {
        m_db->exec(QStringLiteral(
            "CREATE TRIGGER slow_copy BEFORE INSERT ON data_project FOR EACH ROW "
            "BEGIN IF NEW.proj_id = 103 THEN DO SLEEP(30); END IF; END"));
        QList<int> order;
        int failing = -1;
        {
            OpenImport w;
            order = projIds(w->ListQr);
            failing = int(order.indexOf(103));
            QVERIFY(failing >= 0);
            m_dialogs->clear();

            // Another session ends the import's session while its copy of project 103 waits.
            const kit::ConnectionParams admin = m_db->adminParams();
            const QString database = m_db->name();
            std::atomic<bool> killed{false};
            std::thread killer([admin, database, &killed] {
                {
                    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("killer"));
                    db.setHostName(admin.unixSocket.isEmpty() ? admin.server : QStringLiteral("localhost"));
                    db.setPort(admin.port);
                    if (!admin.unixSocket.isEmpty())
                        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1").arg(admin.unixSocket));
                    db.setUserName(admin.user);
                    db.setPassword(admin.password);
                    if (db.open()) {
                        for (int i = 0; i < 600 && !killed; ++i) {
                            QSqlQuery q(db);
                            q.prepare(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST "
                                                     "WHERE DB = ? AND STATE = 'User sleep'"));
                            q.addBindValue(database);
                            if (q.exec() && q.next()) {
                                QSqlQuery kill(db);
                                killed = kill.exec(QStringLiteral("KILL %1").arg(q.value(0).toLongLong()));
                            } else {
                                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                            }
                        }
                    }
                }
                QSqlDatabase::removeDatabase(QStringLiteral("killer"));
            });
            click(w->importButton);
            killer.join();
            QVERIFY(killed);

            QCOMPARE(m_dialogs->messages, QStringList());
            QCOMPARE(m_dialogs->errors.size(), 1);
            const QString error = m_dialogs->errors.first();
            QVERIFY2(error.contains(QStringLiteral("103")), qPrintable(error));
            QVERIFY2(error.contains(QStringLiteral("ไม่มีข้อมูลใดถูกบันทึก")), qPrintable(error));
            for (int i = 0; i < order.size(); ++i) {
                if (i < failing)
                    verifyImported(order[i]);
                else
                    verifyUntouched(order[i]);
            }
        }

        // The connection is back: the window opened again lists the rest and takes it.
        m_db->exec(QStringLiteral("DROP TRIGGER slow_copy"));
        m_dialogs->clear();
        OpenImport again;
        QCOMPARE(projIds(again->ListQr), order.mid(failing));
        click(again->importButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        for (int id : order)
            verifyImported(id);
    }

    // Another user changes a listed project after the window read its list: the import leaves
    // that project exactly as the other user left it, says so, and takes the others.
    void projectChangedAfterTheListWasReadIsSkipped_data()
    {
        QTest::addColumn<int>("projId");
        QTest::addColumn<QString>("change");
        QTest::newRow("sent back for correction")
            << 101 << QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 2 WHERE proj_id = 101");
        QTest::newRow("plan period chosen again")
            << 104
            << QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 1, proj_status_id = 3 WHERE proj_id = 104");
        QTest::newRow("deleted, with an older copy in the data set")
            << 103 << QStringLiteral("DELETE FROM regist_project_new WHERE proj_id = 103");
        QTest::newRow("imported by another administrator")
            << 108
            << QStringLiteral("INSERT INTO data_project (SELECT *, '2026-01-05' FROM show_project_data_new WHERE proj_id = 108);"
                              "UPDATE data_project SET proj_admin_chk_id = 5 WHERE proj_id = 108;"
                              "UPDATE regist_project_new SET proj_admin_chk_id = 5 WHERE proj_id = 108");
    }

    void projectChangedAfterTheListWasReadIsSkipped()
    {
        QFETCH(int, projId);
        QFETCH(QString, change);
        OpenImport w;
        QCOMPARE(sorted(projIds(w->ListQr)), kWaiting);
        const QString name = w->ListQr->valueAt(actions::rowWhere(w->ListQr, QStringLiteral("proj_id"), projId),
                                                QStringLiteral("proj_name")).toString();
        for (const QString& statement : change.split(u';'))
            m_db->exec(statement);
        const QList<QVariantList> changed = projectState(projId);
        m_dialogs->clear();

        click(w->importButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages.size(), 1);
        const QString message = m_dialogs->messages.first();
        QVERIFY2(message.startsWith(kSuccess + QStringLiteral("\n\n")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("ไม่ได้นำเข้า 1 โครงการ")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("รหัส %1 %2").arg(projId).arg(name)), qPrintable(message));

        QCOMPARE(projectState(projId), changed);
        for (int id : kWaiting) {
            if (id != projId)
                verifyImported(id);
        }
        verifyOthersUntouched();
        QCOMPARE(w->ListQr->rowCount(), 0);
        QCOMPARE(w->dataSetCountLabel->text(), dataSetLabel());
    }

    // Two administrators press the import button at the same moment, each in the program on
    // their own computer: every project ends up in the data set once, imported by one of them
    // and reported as left alone by the other. Marking a project imported in the register takes
    // a second here, and the second program starts while the first one is in the middle of it
    // (the mark takes a named lock that the second program waits for), so that the two runs
    // meet on the same project.
    void twoImportsAtOnceLeaveOneCopy()
    {
        m_db->exec(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 1 WHERE proj_id IN (23, 103, 104)"));
        const QString gate = m_db->name() + QStringLiteral("_import_started");
        m_db->exec(QStringLiteral(
            "CREATE TRIGGER slow_mark AFTER UPDATE ON regist_project_new FOR EACH ROW "
            "BEGIN IF NEW.proj_admin_chk_id = 5 THEN DO GET_LOCK('%1', 0); DO SLEEP(1); END IF; END").arg(gate));
        const QList<int> both{101, 108};

        QProcess other;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kOtherAdministratorDb), m_db->name());
        other.setProcessEnvironment(environment);
        other.setProcessChannelMode(QProcess::SeparateChannels);
        other.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY2(other.waitForStarted(30000), qPrintable(other.errorString()));
        // The other program has read its list when it says so.
        QElapsedTimer waited;
        waited.start();
        while (!other.canReadLine() && other.state() == QProcess::Running && waited.elapsed() < 120000)
            other.waitForReadyRead(1000);
        const QByteArray listed = other.readLine().trimmed();
        QVERIFY2(listed == "listed 2", other.readAllStandardError().constData());

        {
            OpenImport w;
            QCOMPARE(sorted(projIds(w->ListQr)), both);
            m_dialogs->clear();
            other.write("go\n");
            QVERIFY(other.waitForBytesWritten(30000)); // now, not when the import next handles events
            click(w->importButton);
        }
        kit::Connection::defaultConnection()->exec(QStringLiteral("DO RELEASE_LOCK('%1')").arg(gate));
        QVERIFY(other.waitForFinished(120000));
        QCOMPARE(other.exitCode(), 0);
        const QJsonObject report = QJsonDocument::fromJson(other.readAllStandardOutput()).object();
        QStringList otherMessages, otherErrors;
        for (const QJsonValue& v : report.value(QStringLiteral("messages")).toArray())
            otherMessages << v.toString();
        for (const QJsonValue& v : report.value(QStringLiteral("errors")).toArray())
            otherErrors << v.toString();

        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(otherErrors, QStringList());
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(otherMessages.size(), 1);
        for (int id : both) {
            verifyImported(id); // one copy: as many rows as the project has master plans
            int leftAlone = 0;
            for (const QString& message : {m_dialogs->messages.first(), otherMessages.first()}) {
                QVERIFY2(message.startsWith(kSuccess), qPrintable(message));
                if (message.contains(QStringLiteral("รหัส %1 ").arg(id)))
                    ++leftAlone;
            }
            QCOMPARE(leftAlone, 1);
        }
    }

    // Between projects the window handles its events: it repaints, but neither starts a second
    // import, nor exports, nor closes.
    void windowIsHeldWhileImporting()
    {
        OpenImport w;
        bool importEnabled = true, exportEnabled = true, running = false, visibleAfterClose = false;
        qint64 spinDuringRun = -1;
        int exportsDuringRun = 0;
        QTimer::singleShot(0, w.get(), [&] {
            ImportWindow* f = w.get();
            running = f->importRunning();
            importEnabled = f->importButton->isEnabled();
            exportEnabled = f->exportButton->isEnabled();
            spinDuringRun = f->importCountField->value().toLongLong();
            click(f->importButton);
            f->exportButton->click();
            exportsDuringRun = int(m_dialogs->openedUrls.size());
            f->close();
            QTest::keyClick(f, Qt::Key_Escape);
            f->reject();
            visibleAfterClose = f->isVisible();
            // A click into the waiting list does not change which project comes next.
            f->waitingGrid->clickRow(0);
        });
        m_dialogs->clear();
        click(w->importButton);

        QVERIFY(running);
        QVERIFY(!importEnabled);
        QVERIFY(!exportEnabled);
        QCOMPARE(spinDuringRun, qint64(kWaiting.size() - 1));
        QCOMPARE(exportsDuringRun, 0);
        QVERIFY(visibleAfterClose);
        QVERIFY(w->isVisible());
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_dialogs->messages, QStringList{kSuccess}); // one run only
        for (int id : {23, 101, 103, 104, 108})
            verifyImported(id);
        QVERIFY(w->importButton->isEnabled());
        QVERIFY(w->exportButton->isEnabled());
        QVERIFY(!w->importRunning());

        // Once the run is over the window closes as usual.
        w->close();
        QVERIFY(!w->isVisible());
    }

    void exportWritesTheDataSetGrid()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        {
            OpenImport w;
            m_dialogs->clear();
            click(w->exportButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            const QString path = QDir(folder.path()).absoluteFilePath(QStringLiteral("project5year.xls"));
            QCOMPARE(m_dialogs->openedUrls, QList<QUrl>{QUrl::fromLocalFile(path)});

            const XlsReadBack book(path);
            QVERIFY2(book.ok(), qPrintable(book.problem()));
            QCOMPARE(book.sheetCount(), 1);
            QCOMPARE(book.rowCount(0), 1 + w->ProjectQr->rowCount());
            QStringList headers;
            for (const kit::GridColumn& c : w->dataSetGrid->columns())
                headers << c.header();
            QCOMPARE(book.rowTexts(0, 0), headers);
            // Numbers stay numbers.
            const int firstRow = w->dataSetGrid->visibleRowOrder().first();
            QCOMPARE(book.type(0, 1, 0), QStringLiteral("number"));
            QCOMPARE(int(book.number(0, 1, 0)), w->ProjectQr->valueAt(firstRow, QStringLiteral("proj_id")).toInt());
        }
        QDir::setCurrent(before);
    }
};

namespace {

// The other administrator of twoImportsAtOnceLeaveOneCopy, run as a second program: opens the
// import window on its own connection, says how many projects it lists, presses the import
// button when told "go" on its input and the first program is in the middle of its first
// project (it holds the named lock), and writes what it was shown as JSON.
int importAsOtherAdministrator(const QString& database)
{
    kit::Connection connection;
    kit::ConnectionParams params = testsupport::TestServer::fromEnvironment().programConnectionParams();
    params.database = database;
    connection.setParams(params);
    connection.open();
    kit::Connection::setDefaultConnection(&connection);
    kit::ScriptedDialogs* dialogs = kit::installScriptedDialogs();
    int result = 0;
    {
        ImportWindow w;
        w.show();
        std::printf("listed %d\n", w.ListQr->rowCount());
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        const QString gate = database + QStringLiteral("_import_started");
        QElapsedTimer waited;
        waited.start();
        while (line == "go" && waited.elapsed() < 60000) {
            QSqlQuery q(connection.database());
            q.prepare(QStringLiteral("SELECT IS_USED_LOCK(?)"));
            q.addBindValue(gate);
            if (q.exec() && q.next() && !q.value(0).isNull())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (line == "go") {
            dialogs->clear();
            w.importButton->click();
        } else {
            result = 2;
        }
        w.close();
    }
    QJsonObject report;
    report.insert(QStringLiteral("messages"), QJsonArray::fromStringList(dialogs->messages));
    report.insert(QStringLiteral("errors"), QJsonArray::fromStringList(dialogs->errors));
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    kit::setDialogs(nullptr);
    kit::Connection::setDefaultConnection(nullptr);
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QString otherDb = qEnvironmentVariable(kOtherAdministratorDb);
    if (!otherDb.isEmpty()) {
        try {
            return importAsOtherAdministrator(otherDb);
        } catch (const kit::Error& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 3;
        }
    }
    ImportTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_import.moc"
