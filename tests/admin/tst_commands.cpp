// The ribbon commands of the plan register and the admin windows open their windows modally,
// each in its global instance variable while it is shown, and destroy them when they close.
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
        QTest::newRow("plan register") << QStringLiteral("dxBarLargeButton30") << QStringLiteral("ฟอร์บันทึกแผนพัฒนาจังหวัด");
        QTest::newRow("organisations") << QStringLiteral("dxBarLargeButton12") << QStringLiteral("ฟอร์มบันทึก องค์กร");
        QTest::newRow("work groups") << QStringLiteral("dxBarLargeButton13") << QStringLiteral("ฟอร์มบันทึก กลุ่มงาน");
        QTest::newRow("members") << QStringLiteral("dxBarLargeButton8") << QStringLiteral("แบบฟอร์ม จัดการสมาชิก");
    }

    void commandOpensItsWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        kit::RibbonButton* button = m_main->dxRibbon1->button(command);
        QVERIFY(button);
        QVERIFY(button->isEnabled());

        QString shownCaption;
        QObject* global = nullptr;
        bool dataShown = false;
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            shownCaption = dialog->windowTitle();
            global = PlanFrm ? static_cast<QObject*>(PlanFrm)
                   : OrganizeFrm ? static_cast<QObject*>(OrganizeFrm)
                   : DepartFrm ? static_cast<QObject*>(DepartFrm)
                   : static_cast<QObject*>(RegistFrm);
            QVERIFY(global == dialog);
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(m_main));
            // What the window shows on opening came from the database.
            if (PlanFrm)
                dataShown = PlanFrm->PlanQr->active() && PlanFrm->PlanQr->rowCount() > 0;
            else if (OrganizeFrm)
                dataShown = OrganizeFrm->DataQr->active() && OrganizeFrm->DataQr->rowCount() > 0;
            else if (DepartFrm)
                dataShown = DepartFrm->OrgQr->active() && DepartFrm->OrgQr->rowCount() > 0;
            else if (RegistFrm)
                dataShown = RegistFrm->UserQr->active() && RegistFrm->UserQr->rowCount() > 0;
        });
        button->click();
        // The command opens its window from the event loop, after the press has returned.
        QVERIFY(shownCaption.isEmpty());
        QTRY_VERIFY(!shownCaption.isEmpty());
        kit::setModalRunner({});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(shownCaption, caption);
        QVERIFY(global);
        QVERIFY(dataShown);
        QVERIFY(!PlanFrm && !OrganizeFrm && !DepartFrm && !RegistFrm);
    }

    // "Edit Member" stays disabled in the layout; its handler opens the web-account window.
    void editMemberOpensTheAccountWindow()
    {
        kit::RibbonButton* button = m_main->dxRibbon1->button(QStringLiteral("dxBarLargeButton2"));
        QVERIFY(button);
        QVERIFY(!button->isEnabled());
        QString shownCaption;
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            shownCaption = dialog->windowTitle();
            QCOMPARE(static_cast<QDialog*>(MemberFrm), dialog);
            QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(m_main));
        });
        m_main->dxBarLargeButton2Click();
        kit::setModalRunner({});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(shownCaption, QStringLiteral("จัดการสมาชิก"));
        QVERIFY(!MemberFrm);
    }
};

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
