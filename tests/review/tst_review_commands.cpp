// The ribbon commands "ตรวจสอบข้อมูล โครงการ" and "ผลการ ดำเนินงาน" open the dashboard and the
// review history modally, each destroyed when closed (each found as the shown window).
#include "app/MainWindow.h"
#include "review/StatisticsDashboardWindow.h"
#include "review/ReviewHistoryWindow.h"

#include "tests/support/ScratchDb.h"
#include "tests/support/ShownWindow.h"
#include "kit/data/Dataset.h"
#include "kit/ui/Modal.h"
#include "kit/ui/Ribbon.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QTest>
#include <memory>

// Every row shares one main window, built once against a scratch database with scripted dialogs.
// Each row presses a ribbon button and inspects the dialog it opens through a modal runner, which
// the row replaces for the length of that press.
class ReviewCommandsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;
    MainWindow* m_main = nullptr;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
        m_dialogs = kit::installScriptedDialogs();
        m_main = new MainWindow;
        m_main->applyRoleProfile(9);   // the administrator profile
    }

    void cleanupTestCase()
    {
        // The runner is cleared first. If a row failed before its own reset, the runner still
        // holds a lambda that captures that finished row's locals by reference, and clearing it
        // here stops that lambda from ever running.
        kit::setModalRunner({});
        delete m_main;
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    void commandOpensItsWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        // The command column is the ribbon button's name as the ribbon looks it up, and the
        // caption is the title the opened window must carry.
        QTest::newRow("dashboard") << QStringLiteral("statisticsButton") << QStringLiteral("ChkProjFrm");
        QTest::newRow("review history") << QStringLiteral("reviewHistoryButton") << QStringLiteral("WorkFrm");
    }

    void commandOpensItsWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        kit::RibbonButton* button = m_main->ribbon->button(command);
        QVERIFY(button);
        // Both buttons must be enabled under the profile applied in initTestCase, so a profile
        // that hid either command fails here before any press.
        QVERIFY(button->isEnabled());

        QString shownCaption;
        bool periodsListed = false;
        // The runner stands in for the modal run. It shows the dialog and records its title and
        // whether its period query was opened with the fixture's two periods. A failing check
        // inside the lambda returns from the lambda only, so the row then fails on the later
        // checks.
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            shownCaption = dialog->windowTitle();
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(m_main));
            if (auto* dashboard = qobject_cast<StatisticsDashboardWindow*>(dialog)) {
                periodsListed = dashboard->YearQr->active() && dashboard->YearQr->rowCount() == 2
                                && dashboard->OrgQr->active();
            } else {
                // For the review history the dialog handed to the runner must also be the window
                // found as shown, which ties the modal run to the visible window.
                auto* work = testsupport::shownWindow<ReviewHistoryWindow>();
                QVERIFY(work);
                QVERIFY(dialog == work);
                periodsListed = work->YearQr->active() && work->YearQr->rowCount() == 2;
            }
        });
        button->click();
        // the command opens its window from a queued call, once the press has returned
        QTRY_COMPARE(shownCaption, caption);
        // The runner is reset before the remaining checks, so a failing check below cannot leave a
        // lambda behind that refers to this row's locals.
        kit::setModalRunner({});
        QCOMPARE(m_dialogs->errors, QStringList());
        QVERIFY(periodsListed);
        // Once the modal run has returned, no instance of either window type may still be listed
        // as open.
        QVERIFY(testsupport::openWindows<StatisticsDashboardWindow>().isEmpty());
        QVERIFY(testsupport::openWindows<ReviewHistoryWindow>().isEmpty());
    }
};

QTEST_MAIN(ReviewCommandsTest)
#include "tst_review_commands.moc"
