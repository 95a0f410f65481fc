// The ribbon commands of the plan register and the admin windows open their windows modally,
// and destroy them when they close.
#include "tests/support/ShownWindow.h"
#include "app/MainWindow.h"
#include "admin/WorkGroupsWindow.h"
#include "admin/WebAccountsWindow.h"
#include "admin/OrganisationsWindow.h"
#include "admin/MembersWindow.h"
#include "dataset/PlanRegisterWindow.h"

#include "tests/support/ScratchDb.h"
#include "kit/data/Dataset.h"
#include "kit/ui/Modal.h"
#include "kit/ui/Ribbon.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QTest>
#include <memory>

class CommandsTest : public QObject {
    Q_OBJECT

private:
    // Shared by every test row, as is the main window below.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;
    MainWindow* m_main = nullptr;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
        m_dialogs = kit::installScriptedDialogs();
        m_main = new MainWindow;
        m_main->applyRoleProfile(9);   // the administrator profile enables the plan register
    }

    void cleanupTestCase()
    {
        kit::setModalRunner({});
        delete m_main;
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    void commandOpensItsWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plan register") << QStringLiteral("planRegisterButton") << QStringLiteral("ฟอร์บันทึกแผนพัฒนาจังหวัด");
        QTest::newRow("organisations") << QStringLiteral("organisationsButton") << QStringLiteral("ฟอร์มบันทึก องค์กร");
        QTest::newRow("work groups") << QStringLiteral("workGroupsButton") << QStringLiteral("ฟอร์มบันทึก กลุ่มงาน");
        QTest::newRow("members") << QStringLiteral("membersButton") << QStringLiteral("แบบฟอร์ม จัดการสมาชิก");
    }

    void commandOpensItsWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        // The button is looked up by its object name in the ribbon.
        kit::RibbonButton* button = m_main->ribbon->button(command);
        QVERIFY(button);
        QVERIFY(button->isEnabled());

        QString shownCaption;
        QObject* shown = nullptr;
        bool dataShown = false;
        // Replaces the modal loop: it shows the dialog, records its caption, and records whether
        // the dataset the window lists is open with rows. When it returns, the window counts as
        // closed. The parent check means the dialog opens over the main window.
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            shownCaption = dialog->windowTitle();
            shown = dialog;
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(m_main));
            // What the window shows on opening came from the database.
            if (auto* plan = qobject_cast<PlanRegisterWindow*>(dialog))
                dataShown = plan->PlanQr->active() && plan->PlanQr->rowCount() > 0;
            else if (auto* organisations = qobject_cast<OrganisationsWindow*>(dialog))
                dataShown = organisations->DataQr->active() && organisations->DataQr->rowCount() > 0;
            else if (auto* workGroups = qobject_cast<WorkGroupsWindow*>(dialog))
                dataShown = workGroups->OrgQr->active() && workGroups->OrgQr->rowCount() > 0;
            else if (auto* members = qobject_cast<MembersWindow*>(dialog))
                dataShown = members->UserQr->active() && members->UserQr->rowCount() > 0;
        });
        // Right after the click nothing has been shown; QTRY_VERIFY then runs the event loop until
        // the runner has been called or its timeout passes.
        button->click();
        // The command opens its window from the event loop, after the press has returned.
        QVERIFY(shownCaption.isEmpty());
        QTRY_VERIFY(!shownCaption.isEmpty());
        kit::setModalRunner({});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(shownCaption, caption);
        QVERIFY(shown);
        QVERIFY(dataShown);
        // After the runner returns no window of these kinds is left open, so closing destroys the
        // window.
        QVERIFY(testsupport::openWindows<PlanRegisterWindow>().isEmpty());
        QVERIFY(testsupport::openWindows<OrganisationsWindow>().isEmpty());
        QVERIFY(testsupport::openWindows<WorkGroupsWindow>().isEmpty());
        QVERIFY(testsupport::openWindows<MembersWindow>().isEmpty());
    }

    // "Edit Member" stays disabled in the layout; its handler opens the web-account window.
    void editMemberOpensTheAccountWindow()
    {
        kit::RibbonButton* button = m_main->ribbon->button(QStringLiteral("webAccountsButton"));
        QVERIFY(button);
        // Disabled in the layout, but the handler is still reachable by calling it directly.
        QVERIFY(!button->isEnabled());
        QString shownCaption;
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            shownCaption = dialog->windowTitle();
            QVERIFY(qobject_cast<WebAccountsWindow*>(dialog));
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(m_main));
        });
        // The caption is checked straight after this call, without waiting, so this path opens the
        // window before returning.
        m_main->openWebAccountsWindow();
        kit::setModalRunner({});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(shownCaption, QStringLiteral("จัดการสมาชิก"));
        QVERIFY(testsupport::openWindows<WebAccountsWindow>().isEmpty());
    }
};

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
