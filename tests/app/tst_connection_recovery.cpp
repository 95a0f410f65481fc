// When the shared connection is lost and connecting again fails, the program asks: try again,
// the connection settings, or give up. Whatever the answer, windows keep what was typed.
#include "tests/app/AppTestEnv.h"
#include "db/ConnectionSettingsWindow.h"
#include "db/ConnectionRecovery.h"
#include "db/ProgramDatabase.h"
#include "tests/support/ScratchDb.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Scripted dialogs whose answer to the recovery question is computed by the test (so that the
// server can "come back" at the moment the user presses try again).
class AnsweringDialogs : public kit::ScriptedDialogs {
public:
    // Set by a test to pick a button index. It receives the count of choices after the base class
    // has recorded this question, so the first question is 1. With no answer set, the last
    // button's index is returned.
    std::function<int(int question)> answer;
    int choose(const QString& text, const QStringList& buttons) override
    {
        kit::ScriptedDialogs::choose(text, buttons);
        lastButtons = buttons;
        return answer ? answer(int(choices.size())) : int(buttons.size()) - 1;
    }
    // The buttons of the latest question, kept so their wording can be compared.
    QStringList lastButtons;
};

} // namespace

class TestConnectionRecovery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void tryAgainWhenTheServerIsBack();
    void givingUpKeepsTheRowPending();
    void settingsWindowFixesTheConnection();

private:
    void breakConnection();   // unreachable settings and a killed session
    void killSession();
    std::unique_ptr<testsupport::ScratchDb> m_db;
    QTemporaryDir m_scratch;
    AnsweringDialogs* m_dialogs = nullptr;
    // The scratch database's working parameters, restored when a test brings the server back.
    kit::ConnectionParams m_good;
};

// One table with a tis620 charset and a single Thai row serves all three tests. Only
// givingUpKeepsTheRowPending changes that row, and the others only count rows.
void TestConnectionRecovery::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    apptest::isolateSettings(m_scratch);
    m_db = std::make_unique<testsupport::ScratchDb>(QStringList{QStringLiteral("tests/support/fixtures/base.sql")});
    m_db->exec(QStringLiteral("CREATE TABLE rec_item (id INT PRIMARY KEY, name VARCHAR(40)) DEFAULT CHARSET=tis620"));
    m_db->exec(QStringLiteral("INSERT INTO rec_item VALUES (1, 'เดิม')"));
}

// Each test gets fresh dialogs and a fresh ProgramDatabase whose slip connection is open with the
// good parameters. setDialogs takes ownership, so m_dialogs is valid only until cleanup passes
// nullptr.
void TestConnectionRecovery::init()
{
    auto dialogs = std::make_unique<AnsweringDialogs>();
    m_dialogs = dialogs.get();
    kit::setDialogs(std::move(dialogs));
    DataModule1 = new ProgramDatabase;
    m_good = m_db->params();
    DataModule1->slip->setParams(m_good);
    DataModule1->slip->open();
}

void TestConnectionRecovery::cleanup()
{
    kit::setModalRunner({});
    delete DataModule1;
    kit::setDialogs(nullptr);
    // Points the default connection back at the scratch database's connection, whatever the
    // recovery left in its place.
    kit::Connection::setDefaultConnection(m_db->connection());
    apptest::removeSettingsFile();
}

void TestConnectionRecovery::cleanupTestCase()
{
    m_db.reset();
}

// Reads the id of the program's own session, then kills it through the scratch database's separate
// connection. The next statement on slip then finds the connection gone.
void TestConnectionRecovery::killSession()
{
    QSqlQuery q(DataModule1->slip->database());
    QVERIFY(q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next());
    m_db->exec(QStringLiteral("KILL %1").arg(q.value(0).toLongLong()));
}

void TestConnectionRecovery::breakConnection()
{
    kit::ConnectionParams nowhere = m_good;
    nowhere.unixSocket.clear();
    nowhere.server = QStringLiteral("127.0.0.1");
    nowhere.port = 1;
    DataModule1->slip->setParams(nowhere);
    killSession();
}

void TestConnectionRecovery::tryAgainWhenTheServerIsBack()
{
    kit::Dataset list;
    list.setSql(QStringLiteral("SELECT * FROM rec_item"));
    breakConnection();
    // The first "try again" still fails; before the second the server is reachable again.
    m_dialogs->answer = [this](int question) {
        if (question == 2)
            DataModule1->slip->setParams(m_good);
        return 0;
    };
    // The answer is 0 (try again) both times. Question 1 still meets the dead address; question 2
    // restores m_good first. So the open succeeds after exactly two questions, and the first
    // question names 127.0.0.1.
    list.open();
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(m_dialogs->choices.size(), 2);
    QVERIFY2(m_dialogs->choices.first().contains(QStringLiteral("127.0.0.1")), qPrintable(m_dialogs->choices.first()));
    QCOMPARE(m_dialogs->lastButtons,
             (QStringList{QStringLiteral("ลองอีกครั้ง"), QStringLiteral("ตั้งค่าการเชื่อมต่อ"), QStringLiteral("ยกเลิก")}));
    QVERIFY(m_dialogs->errors.isEmpty());
}

// The first post saves one value; the second value is only typed when the connection breaks.
// Giving up must throw ConnectionLostError with restored() false, and leave the dataset in Edit
// with the typed value while the table keeps the saved one.
void TestConnectionRecovery::givingUpKeepsTheRowPending()
{
    kit::Dataset row;
    row.setSql(QStringLiteral("SELECT * FROM rec_item WHERE id = 1"));
    row.open();
    row.setValue(QStringLiteral("name"), QStringLiteral("แก้ไขแล้ว"));
    row.post();
    row.setValue(QStringLiteral("name"), QStringLiteral("พิมพ์ค้างไว้"));
    breakConnection();
    m_dialogs->answer = [](int) { return 2; }; // ยกเลิก
    try {
        row.post();
        QFAIL("giving up must not look like a save");
    } catch (const kit::ConnectionLostError& e) {
        QVERIFY(!e.restored());
    }
    QCOMPARE(row.state(), kit::Dataset::State::Edit);
    QCOMPARE(row.asString(QStringLiteral("name")), QStringLiteral("พิมพ์ค้างไว้"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT name FROM rec_item WHERE id = 1")).toString(),
             QStringLiteral("แก้ไขแล้ว"));

    // Later the network is back: the user presses save again.
    DataModule1->slip->setParams(m_good);
    m_dialogs->answer = [](int) { return 0; };
    // With the good parameters back, posting again stores the value that was kept pending.
    row.post();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT name FROM rec_item WHERE id = 1")).toString(),
             QStringLiteral("พิมพ์ค้างไว้"));
}

void TestConnectionRecovery::settingsWindowFixesTheConnection()
{
    kit::Dataset list;
    list.setSql(QStringLiteral("SELECT * FROM rec_item"));
    breakConnection();
    m_dialogs->answer = [](int) { return 1; }; // ตั้งค่าการเชื่อมต่อ
    bool settingsShown = false;
    // Answer 1 makes the recovery open the settings window through this runner. A failed QVERIFY
    // here leaves only the lambda, so settingsShown stays false and the check after open reports
    // it.
    kit::setModalRunner([&](QDialog* dialog) {
        auto* settings = qobject_cast<ConnectionSettingsWindow*>(dialog);
        QVERIFY(settings);
        settingsShown = true;
        settings->show();
        // The user types the right address and connects.
        if (m_good.unixSocket.isEmpty()) {
            settings->hostField->setText(m_good.server);
            settings->portField->setText(QString::number(m_good.port));
        } else {
            DataModule1->slip->setParams(m_good); // a socket is not typed in the window
        }
        settings->userField->setText(m_good.user);
        settings->passwordField->setText(m_good.password);
        settings->databaseField->setText(m_good.database);
        if (m_good.unixSocket.isEmpty())
            settings->connectButton->click();
        else
            DataModule1->slip->open();
        settings->close();
    });
    list.open();
    QVERIFY(settingsShown);
    QCOMPARE(list.rowCount(), 1);
    QVERIFY(DataModule1->slip->connected());
}

QTEST_MAIN(TestConnectionRecovery)
#include "tst_connection_recovery.moc"
