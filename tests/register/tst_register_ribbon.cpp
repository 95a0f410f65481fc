// The ribbon command "ลงทะเบียน โครงการ" opens the register window modally for the logged-in
// user and destroys it when it closes.
#include "tests/support/ShownWindow.h"
#include "register/ProjectRegisterWindow.h"
#include "app/MainWindow.h"
#include "tests/support/ScratchDb.h"

#include "kit/data/Dataset.h"
#include "kit/ui/Modal.h"
#include "kit/ui/Ribbon.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTest>

class InputFrmRibbonTest : public QObject {
    Q_OBJECT
private slots:
    void commandOpensRegisterForTheUser()
    {
        testsupport::ScratchDb db({QStringLiteral("tests/support/fixtures/base.sql"),
                                   QStringLiteral("tests/register/fixtures/projects.sql")});
        kit::ScriptedDialogs* dialogs = kit::installScriptedDialogs();
        MainWindow main;
        // what the login of the staff member leaves in the user slots
        main.setSlotText(2, QStringLiteral("1100000000022"));
        main.setSlotText(4, QStringLiteral("staff"));
        main.setSlotText(5, QStringLiteral("2"));
        main.setSlotText(7, QStringLiteral("3"));

        QPointer<QDialog> shown;
        QSet<int> listed;
        QString title;
        kit::setModalRunner([&](QDialog* dialog) {
            shown = dialog;
            dialog->show();
            auto* input = qobject_cast<ProjectRegisterWindow*>(dialog);
            QVERIFY(input);
            QCOMPARE(dialog->parentWidget(), &main);
            title = dialog->windowTitle();
            for (int r = 0; r < input->ProjectListQr->rowCount(); ++r)
                listed.insert(input->ProjectListQr->valueAt(r, QStringLiteral("proj_id")).toInt());
            dialog->close();
        });
        QVERIFY(main.projectRegisterButton->isEnabled());
        QTest::mouseClick(main.projectRegisterButton, Qt::LeftButton);
        QTRY_VERIFY(!title.isEmpty());   // opened from the event loop after the click
        kit::setModalRunner({});

        QVERIFY(dialogs->errors.isEmpty());
        QCOMPARE(title, QStringLiteral("แบบฟอร์มนำเข้าข้อมูลพื้นฐานโครงการของจังหวัด (ระดับกิจกรรมย่อย)"));
        QCOMPARE(listed, (QSet<int>{101, 102, 103, 104}));
        QVERIFY(shown.isNull());   // destroyed after closing
        QVERIFY(testsupport::openWindows<ProjectRegisterWindow>().isEmpty());
    }
};

QTEST_MAIN(InputFrmRibbonTest)
#include "tst_register_ribbon.moc"
