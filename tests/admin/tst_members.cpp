// The member window driven as a user would: adding members who can then log in (their password
// stored only as a hash), editing without retyping the password, the search with bound values,
// the agency that limits the work groups, and the PNG picture.
#include "tests/support/ShownWindow.h"
#include "admin/PngPicture.h"
#include "admin/MembersWindow.h"

#include "db/ConnectionSettings.h"
#include "db/LoginWindow.h"
#include "db/Passwords.h"
#include "tests/support/ScratchDb.h"
#include "db/UserSlots.h"
#include "tests/admin/WindowActions.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"
#include "kit/ui/SettleBeforeReload.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using actions::click;
using actions::columnTexts;
using actions::rowWhere;
using actions::typeInto;

namespace {

// The member window, shown as the ribbon command would show it, closed and destroyed at scope end.
using OpenRegist = actions::Open<MembersWindow>;

// Stands in for the main window: records the user slots the login writes.
class SlotRecorder : public UserSlotHolder {
public:
    // The text each panel was last given, keyed by panel number.
    QMap<int, QString> texts;
    // -1 until the login applies a profile.
    int profile = -1;
    void setSlotText(int panel, const QString& text) override { texts[panel] = text; }
    QString slotText(int panel) const override { return texts.value(panel); }
    void applyRoleProfile(int loginRows) override { profile = loginRows; }
};

QImage sampleImage(int width, int height)
{
    // Fully opaque, and the same for every call. At (3, 2) the colour is red 120, green 60, blue
    // 200.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(40 * x % 256, 30 * y % 256, 200, 255));
    return image;
}

// A PNG file written without compression: its bytes differ from what re-encoding would give,
// so a stored copy that equals them was kept byte for byte.
QByteArray uncompressedPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(100);
    writer.setText(QStringLiteral("Comment"), QStringLiteral("ภาพทดสอบ"));
    // Aborts the run, because every picture test depends on this file.
    if (!writer.write(image))
        qFatal("cannot write the test PNG");
    return bytes;
}

} // namespace

class RegistTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;
    // Holds the picture files and the no-defaults path.
    QTemporaryDir m_files;

    qint64 scalarInt(const QString& sql) { return m_db->scalar(sql).toLongLong(); }
    QVariant storedPassword(const QString& username)
    {
        // A NULL column comes back as a null QVariant, which aNewMemberWithoutPasswordCannotLogIn
        // reads as no password stored.
        return m_db->scalar(QStringLiteral("select password from user_regist where username = '%1'").arg(username));
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        // Fails on a short write as well as on a file that cannot be opened.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write a test file");
        return path;
    }

    void clickMember(const QString& username)
    {
        MembersWindow* w = testsupport::shownWindow<MembersWindow>();
        // A QVERIFY in a helper returns only from the helper; QTest records the failure and the
        // test function goes on.
        QVERIFY(w);
        const int row = rowWhere(w->UserQr, QStringLiteral("username"), username);
        QVERIFY2(row >= 0, qPrintable(username));
        // Clicking another row is also how the tests post a pending edit by moving.
        w->membersGrid->clickRow(row);
    }

    // Chooses the entry with this text in a lookup box, as a user would.
    static void choose(kit::DbLookupCombo* box, const QString& text)
    {
        // findText matches the whole text exactly by default, so a partial text gives -1.
        const int index = box->comboBox()->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->chooseIndex(index);
    }

    // Logs in through the login window; true when it accepted the name and password.
    bool logIn(const QString& username, const QString& password, SlotRecorder& recorder)
    {
        // Installed only for this login, so the slot texts the login writes land in this recorder.
        setUserSlotHolder(&recorder);
        auto* login = new LoginWindow;
        login->show();
        typeInto(login->userNameField, username);
        typeInto(login->passwordField, password);
        click(login->loginButton);
        // Accepted only when the dialog both returned Accepted and closed; a refused login leaves
        // it open.
        const bool accepted = login->result() == QDialog::Accepted && !login->isVisible();
        delete login;
        setUserSlotHolder(nullptr);
        return accepted;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        // The login connects with the user's settings file: point a private one at the scratch database.
        QStandardPaths::setTestModeEnabled(true);
        // A path in the temporary folder that is never written, so no defaults file is read.
        qputenv("VELMORA_DEFAULTS_FILE", m_files.filePath(QStringLiteral("no-defaults.ini")).toUtf8());
        m_db = std::make_unique<testsupport::ScratchDb>(
            QStringList{QStringLiteral("tests/support/fixtures/base.sql"),
                        QStringLiteral("tests/admin/fixtures/admin.sql")});
        const kit::ConnectionParams p = m_db->params();
        // An empty server becomes the loopback address. The port is stored as text.
        writeConnectionSettings({p.server.isEmpty() ? QStringLiteral("127.0.0.1") : p.server, p.user, p.password,
                                 p.database, QString::number(p.port), QStringLiteral("VPN"), QString()});
        m_dialogs = kit::installScriptedDialogs();
    }

    void cleanupTestCase()
    {
        // Removes the settings file written in initTestCase.
        QFile::remove(connectionSettingsPath());
        kit::setModalRunner({});
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    void init() { m_dialogs->clear(); }

    void opensWithEveryFieldAndTheGroupDisabled()
    {
        OpenRegist w;
        QCOMPARE(w->windowTitle(), QStringLiteral("แบบฟอร์ม จัดการสมาชิก"));
        QVERIFY(!w->detailsGroup->isEnabled());
        // On opening, the grid lists every account, unfiltered.
        QCOMPARE(w->UserQr->rowCount(), int(scalarInt(QStringLiteral("select count(*) from user_regist"))));
        QCOMPARE(w->searchField->placeholderText(), QStringLiteral("ค้นหา..."));

        QStringList captions;
        QList<kit::GridColumn> columns = w->membersGrid->columns();
        for (const kit::GridColumn& c : columns)
            captions << c.caption;
        QCOMPARE(captions, (QStringList{QStringLiteral("ชื่อ - สกุล"), QStringLiteral("ประเภท"), QStringLiteral("สถานะ")}));
        QCOMPARE(columns[1].kind, kit::GridColumn::Kind::Picture);
        QCOMPARE(QStringList(columns[1].pictures.keys()),
                 (QStringList{QStringLiteral("admin"), QStringLiteral("staff"), QStringLiteral("user")}));
        QCOMPARE(columns[2].kind, kit::GridColumn::Kind::Picture);
        QCOMPARE(QStringList(columns[2].pictures.keys()), (QStringList{QStringLiteral("N"), QStringLiteral("Y")}));

        // Every field of the account, the secretary hidden.
        clickMember(QStringLiteral("somchai_t"));
        QCOMPARE(w->agencyBox->displayText(), QStringLiteral("สำนักงานทดสอบ ก"));
        QCOMPARE(w->identityNumberField->text(), QStringLiteral("3100000000011"));
        QCOMPARE(w->fullNameField->text(), QStringLiteral("สมชาย ทดสอบค้นหา"));
        QCOMPARE(w->positionField->text(), QStringLiteral("นักวิเคราะห์"));
        QCOMPARE(w->positionTypeBox->displayText(), QStringLiteral("ทดสอบ ประเภทวิชาการ"));
        QCOMPARE(w->emailField->text(), QStringLiteral("somchai.search@example.test"));
        QCOMPARE(w->telephoneField->text(), QStringLiteral("021110001"));
        QCOMPARE(w->rightsBox->text(), QStringLiteral("user"));
        QCOMPARE(w->allowedBox->text(), QStringLiteral("Y"));
        QCOMPARE(w->userNameField->text(), QStringLiteral("somchai_t"));
        QVERIFY(w->secretaryBox->isHidden());
        // Hidden, yet it still holds the stored value.
        QCOMPARE(w->secretaryBox->value().toInt(), 9201);
        QCOMPARE(w->secretaryBox->itemCount(),
                 int(scalarInt(QStringLiteral("select count(*) from mn_items where m_status = 'Y'"))));
        // The password is masked as it is typed.
        QCOMPARE(w->passwordField->echoMode(), QLineEdit::Password);
        QCOMPARE(w->passwordField->accessibleName(), QStringLiteral("PassWord"));
        QCOMPARE(w->fullNameField->lineEdit()->accessibleName(), QStringLiteral("ชื่อ - สกุล"));
    }

    void aNewMemberCanLogInWithTheTypedPassword()
    {
        const QString password = QStringLiteral("รหัส-Secret 9!");
        {
            OpenRegist w;
            click(w->addButton);
            QVERIFY(w->detailsGroup->isEnabled());
            // Adding puts the dataset in Insert state and enables the details.
            QCOMPARE(w->UserQr->state(), kit::Dataset::State::Insert);
            choose(w->agencyBox, QStringLiteral("สำนักงานทดสอบ ก"));
            choose(w->workGroupBox, QStringLiteral("กลุ่มงานยุทธศาสตร์ ก"));
            typeInto(w->identityNumberField, QStringLiteral("3100000000099"));
            typeInto(w->fullNameField, QStringLiteral("ประยุทธ สมาชิกใหม่"));
            typeInto(w->positionField, QStringLiteral("นักวิชาการ"));
            choose(w->positionTypeBox, QStringLiteral("ทดสอบ ประเภทบริหาร"));
            typeInto(w->emailField, QStringLiteral("prayut.new@example.test"));
            typeInto(w->telephoneField, QStringLiteral("0812345678"));
            // Rights and allowed are typed into the combos' edit fields rather than chosen from
            // their lists.
            typeInto(w->rightsBox->comboBox()->lineEdit(), QStringLiteral("staff"));
            typeInto(w->allowedBox->comboBox()->lineEdit(), QStringLiteral("Y"));
            typeInto(w->userNameField, QStringLiteral("prayut_new"));
            typeInto(w->passwordField, password);
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            QVERIFY(!w->detailsGroup->isEnabled());
            QCOMPARE(w->UserQr->state(), kit::Dataset::State::Browse);
            // After saving, the typed password no longer shows in the field.
            QVERIFY(w->passwordField->text().isEmpty());
        }
        // The agency and work group are checked through their short names, which proves the chosen
        // lookups stored the right ids.
        const auto rows = m_db->rows(QStringLiteral(
            "select u.password, u.user_chk, u.user_status, o.org_sort_name, s.org_sub_sort_name, u.position_type, "
            "u.user_cid, u.user_fullname, u.email, u.telephone, u.position_name "
            "from user_regist u left join organize_list o on o.org_id = u.org_id "
            "left join organize_sub_list s on s.org_sub_id = u.org_sub_id where u.username = 'prayut_new'"));
        QCOMPARE(rows.size(), 1);
        const QString stored = rows[0][0].toString();
        QVERIFY2(stored.startsWith(QStringLiteral("$argon2id$")), qPrintable(stored));
        QVERIFY(!stored.contains(password));
        // The stored text is an argon2id hash: it holds no plain password, yet the typed one
        // verifies against it.
        QVERIFY(Passwords::verify(password, stored));
        QCOMPARE(rows[0][1].toString(), QStringLiteral("staff"));
        QCOMPARE(rows[0][2].toString(), QStringLiteral("Y"));
        QCOMPARE(rows[0][3].toString(), QStringLiteral("สทก"));
        QCOMPARE(rows[0][4].toString(), QStringLiteral("ยก"));
        QCOMPARE(rows[0][5].toInt(), 9101);
        QCOMPARE(rows[0][6].toString(), QStringLiteral("3100000000099"));
        QCOMPARE(rows[0][7].toString(), QStringLiteral("ประยุทธ สมาชิกใหม่"));
        QCOMPARE(rows[0][8].toString(), QStringLiteral("prayut.new@example.test"));
        QCOMPARE(rows[0][9].toString(), QStringLiteral("0812345678"));
        QCOMPARE(rows[0][10].toString(), QStringLiteral("นักวิชาการ"));

        SlotRecorder recorder;
        QVERIFY(logIn(QStringLiteral("prayut_new"), password, recorder));
        // The login writes the member's full name to panel 3 and the rights to panel 4.
        QCOMPARE(recorder.texts.value(3), QStringLiteral("ประยุทธ สมาชิกใหม่"));
        QCOMPARE(recorder.texts.value(4), QStringLiteral("staff"));
        SlotRecorder refused;
        // Cleared so that only the refusal's message is compared.
        m_dialogs->clear();
        QVERIFY(!logIn(QStringLiteral("prayut_new"), QStringLiteral("wrong"), refused));
        QCOMPARE(m_dialogs->messages, QStringList{LoginWindow::failureMessage()});
        // The stored text is the hash: typing the hash itself is no password.
        QVERIFY(!logIn(QStringLiteral("prayut_new"), stored, refused));
    }

    void aNewMemberWithoutPasswordCannotLogIn()
    {
        {
            OpenRegist w;
            // The hint shown for an existing account, read before adding.
            const QString keepHint = w->passwordField->placeholderText();
            click(w->addButton);
            // A new account has no password to keep: the hint says so.
            QVERIFY(w->passwordField->placeholderText() != keepHint);
            typeInto(w->fullNameField, QStringLiteral("ไม่มี รหัสผ่าน"));
            typeInto(w->rightsBox->comboBox()->lineEdit(), QStringLiteral("user"));
            typeInto(w->allowedBox->comboBox()->lineEdit(), QStringLiteral("Y"));
            typeInto(w->userNameField, QStringLiteral("nopass_new"));
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            // After saving, the hint is back to the one for an existing account.
            QCOMPARE(w->passwordField->placeholderText(), keepHint);
        }
        // Saved without a typed password, the column stays NULL.
        QVERIFY(storedPassword(QStringLiteral("nopass_new")).isNull());
        SlotRecorder recorder;
        QVERIFY(!logIn(QStringLiteral("nopass_new"), QString(), recorder));
        // An empty password and a blank one are both refused.
        QVERIFY(!logIn(QStringLiteral("nopass_new"), QStringLiteral(" "), recorder));
    }

    void thePasswordFieldNeverShowsAStoredValue()
    {
        // Hashed here and written directly, so the account has a password the test knows.
        m_db->exec(QStringLiteral("update user_regist set password = '%1' where username = 'wichai_t'")
                       .arg(Passwords::hashPassword(QStringLiteral("wichai-pass"))));
        OpenRegist w;
        // Returning to the first account after another shows an empty field too, not a value left
        // from earlier.
        for (const QString& user : {QStringLiteral("wichai_t"), QStringLiteral("somchai_t"), QStringLiteral("wichai_t")}) {
            clickMember(user);
            QVERIFY(w->passwordField->text().isEmpty());
            QVERIFY(!w->passwordField->placeholderText().isEmpty());
        }
        // A password typed for one account is not carried to the next.
        click(w->editButton);
        typeInto(w->passwordField, QStringLiteral("typed"));
        click(w->saveButton);
        QVERIFY(w->passwordField->text().isEmpty());
        // The field is empty after saving, and the typed password verifies against the new hash.
        QVERIFY(Passwords::verify(QStringLiteral("typed"), storedPassword(QStringLiteral("wichai_t")).toString()));
    }

    // Saving an edited member keeps the stored password unless a new one is typed; typing one
    // stores its hash whether the row is saved with the button or posted by moving to another row.
    void editingKeepsOrReplacesThePassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("postByMoving");
        QTest::addColumn<bool>("changeAnotherField");
        // The rows with no other field changed check that a typed password alone makes the row
        // count as changed.
        QTest::newRow("nothing typed, saved") << QString() << false << true;
        QTest::newRow("typed, saved") << QStringLiteral("New-Secret-2") << false << true;
        QTest::newRow("typed, posted by moving") << QStringLiteral("New-Secret-3") << true << true;
        QTest::newRow("only the password typed, posted by moving") << QStringLiteral("New-Secret-4") << true << false;
        QTest::newRow("only the password typed, saved") << QStringLiteral("New-Secret-5") << false << false;
    }

    void editingKeepsOrReplacesThePassword()
    {
        QFETCH(QString, typed);
        QFETCH(bool, postByMoving);
        QFETCH(bool, changeAnotherField);
        // The database is shared by all rows, so each row starts from a fresh hash and a telephone
        // of "000".
        const QString oldHash = Passwords::hashPassword(QStringLiteral("Old-Secret-1"));
        m_db->exec(QStringLiteral("update user_regist set password = '%1', telephone = '000' where username = 'somchai_t'")
                       .arg(oldHash));
        {
            OpenRegist w;
            clickMember(QStringLiteral("somchai_t"));
            click(w->editButton);
            if (changeAnotherField)
                typeInto(w->telephoneField, QStringLiteral("029998888"));
            if (!typed.isEmpty())
                typeInto(w->passwordField, typed);
            if (postByMoving)
                clickMember(QStringLiteral("malee_t"));
            else
                click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
        }
        const QString stored = storedPassword(QStringLiteral("somchai_t")).toString();
        if (typed.isEmpty()) {
            // Compared exactly: a kept password is not hashed again.
            QCOMPARE(stored, oldHash);
        } else {
            QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
            QVERIFY(Passwords::verify(typed, stored));
            // The old password no longer verifies once a new one is stored.
            QVERIFY(!Passwords::verify(QStringLiteral("Old-Secret-1"), stored));
        }
        QCOMPARE(m_db->scalar(QStringLiteral("select telephone from user_regist where username = 'somchai_t'")).toString(),
                 changeAnotherField ? QStringLiteral("029998888") : QStringLiteral("000"));
        // The hidden secretary field keeps its value.
        QCOMPARE(scalarInt(QStringLiteral("select m_id from user_regist where username = 'somchai_t'")), 9201);
    }

    void anEditedMemberLogsInWithTheKeptPassword()
    {
        m_db->exec(QStringLiteral("update user_regist set password = '%1' where username = 'malee_t'")
                       .arg(Passwords::hashPassword(QStringLiteral("Malee-Pass"))));
        {
            OpenRegist w;
            clickMember(QStringLiteral("malee_t"));
            click(w->editButton);
            typeInto(w->allowedBox->comboBox()->lineEdit(), QStringLiteral("Y")); // switched on
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
        }
        SlotRecorder recorder;
        QVERIFY(logIn(QStringLiteral("malee_t"), QStringLiteral("Malee-Pass"), recorder));
        // Panel 2 receives the member's identity number at login.
        QCOMPARE(recorder.texts.value(2), QStringLiteral("3100000000022"));
    }

    void searchFindsByNameIdentityNumberAndEmail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("part of a name") << QStringLiteral("ทดสอบค้นหา") << QStringList{QStringLiteral("สมชาย ทดสอบค้นหา")};
        QTest::newRow("identity number") << QStringLiteral("3100000000022") << QStringList{QStringLiteral("มาลี ใจดี")};
        QTest::newRow("part of an e-mail") << QStringLiteral("malee.unique@") << QStringList{QStringLiteral("มาลี ใจดี")};
        // The row expects the underscore to match any one character, as LIKE does: it takes the
        // place of the final 2 in the stored identity number.
        QTest::newRow("LIKE pattern character") << QStringLiteral("31000000000_2") << QStringList{QStringLiteral("มาลี ใจดี")};
        // These rows hold quotes, comment marks and statement text. Each is expected to match no
        // account and to raise no error.
        QTest::newRow("quote") << QStringLiteral("' OR '1'='1") << QStringList{};
        QTest::newRow("SQL fragment") << QStringLiteral("x') OR 1=1 -- ") << QStringList{};
        QTest::newRow("statement") << QStringLiteral("'; DROP TABLE user_regist; --") << QStringList{};
        QTest::newRow("backslash and quotes") << QStringLiteral("\\' \" \\") << QStringList{};
        QTest::newRow("nothing matches") << QStringLiteral("ไม่มีใครชื่อนี้") << QStringList{};
    }

    void searchFindsByNameIdentityNumberAndEmail()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        OpenRegist w;
        typeInto(w->searchField, text);
        click(w->searchButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(columnTexts(w->UserQr, QStringLiteral("user_fullname")), names);
        // The grid shows as many rows as the dataset holds.
        QCOMPARE(w->membersGrid->visibleRowOrder().size(), names.size());
        // Nothing was changed by the search text.
        QVERIFY(scalarInt(QStringLiteral("select count(*) from user_regist")) >= 4);
    }

    // A search while a member's change is not saved yet asks the user; the answer decides whether
    // the change is stored, dropped or still being typed.
    void searchingWithAChangedMemberAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QString>("stored");
        // Stay stores nothing and leaves the row being edited. Save stores the change and then
        // searches. Discard drops the change and then searches.
        QTest::newRow("stay") << int(kit::UnsavedChoice::Stay) << false << QStringLiteral("000");
        QTest::newRow("save") << int(kit::UnsavedChoice::Save) << true << QStringLiteral("029997777");
        QTest::newRow("discard") << int(kit::UnsavedChoice::Discard) << true << QStringLiteral("000");
    }
    void searchingWithAChangedMemberAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, searched);
        QFETCH(QString, stored);
        m_db->exec(QStringLiteral("update user_regist set telephone = '000' where username = 'somchai_t'"));
        OpenRegist w;
        clickMember(QStringLiteral("somchai_t"));
        click(w->editButton);
        typeInto(w->telephoneField, QStringLiteral("029997777"));
        typeInto(w->searchField, QStringLiteral("malee"));
        // Queued before the click; the scripted dialogs take it when the question is asked.
        m_dialogs->unsavedAnswers.enqueue(kit::UnsavedChoice(answer));
        click(w->searchButton);
        QCOMPARE(m_dialogs->unsavedQuestions, QStringList{kit::unsavedBeforeSearchQuestion()});
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(m_db->scalar(QStringLiteral("select telephone from user_regist where username = 'somchai_t'")).toString(),
                 stored);
        // Staying keeps the row as typed and the list as it was.
        QCOMPARE(w->UserQr->isEditing(), !searched);
        if (!searched) {
            QCOMPARE(w->telephoneField->text(), QStringLiteral("029997777"));
            // Cancelled so the typed change does not go on into window destruction.
            w->UserQr->cancel();
        }
    }

    void anEmptySearchListsEveryAccount()
    {
        OpenRegist w;
        typeInto(w->searchField, QStringLiteral("มาลี"));
        click(w->searchButton);
        QCOMPARE(w->UserQr->rowCount(), 1);
        // An empty search lists every account again.
        typeInto(w->searchField, QString());
        click(w->searchButton);
        QCOMPARE(w->UserQr->rowCount(), int(scalarInt(QStringLiteral("select count(*) from user_regist"))));
    }

    void choosingAnAgencyLimitsTheWorkGroups_data()
    {
        QTest::addColumn<QString>("agency");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("own groups") << QStringLiteral("สำนักงานทดสอบ ก")
                                    << QStringList{QStringLiteral("กลุ่มงานอำนวยการ ก"), QStringLiteral("กลุ่มงานยุทธศาสตร์ ก")};
        // Two agencies share one full name: the groups of both are offered.
        QTest::newRow("every agency of that full name")
            << QStringLiteral("สำนักงานชื่อซ้ำ") << QStringList{QStringLiteral("กลุ่มงานซ้ำ หนึ่ง"), QStringLiteral("กลุ่มงานซ้ำ สอง")};
        QTest::newRow("agency without groups") << QStringLiteral("สำนักงานไม่มีกลุ่มงาน") << QStringList{};
    }

    void choosingAnAgencyLimitsTheWorkGroups()
    {
        QFETCH(QString, agency);
        QFETCH(QStringList, groups);
        OpenRegist w;
        // Before any agency is chosen, every work group is offered.
        QCOMPARE(w->workGroupBox->itemCount(),
                 int(scalarInt(QStringLiteral("select count(*) from organize_sub_list"))));
        click(w->addButton);
        choose(w->agencyBox, agency);
        QCOMPARE(m_dialogs->errors, QStringList());
        // The groups' dataset and the combo's items hold the same list.
        QCOMPARE(columnTexts(w->SubQr, QStringLiteral("org_sub_full_name")), groups);
        QStringList offered;
        for (int i = 0; i < w->workGroupBox->comboBox()->count(); ++i)
            offered << w->workGroupBox->comboBox()->itemText(i);
        QCOMPARE(offered, groups);
    }

    // The list keeps the first agency's groups until the window is reopened: another account of
    // a different agency then shows no work-group name (its stored value is untouched).
    void theWorkGroupListStaysFilteredForOtherAccounts()
    {
        const qint64 subId =
            scalarInt(QStringLiteral("select org_sub_id from user_regist where username = 'wichai_t'"));
        OpenRegist w;
        clickMember(QStringLiteral("wichai_t"));
        QCOMPARE(w->workGroupBox->displayText(), QStringLiteral("กลุ่มงานบริหาร ข"));
        clickMember(QStringLiteral("anan_t"));
        click(w->editButton);
        choose(w->agencyBox, QStringLiteral("สำนักงานทดสอบ ก"));
        choose(w->workGroupBox, QStringLiteral("กลุ่มงานอำนวยการ ก"));
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors, QStringList());
        clickMember(QStringLiteral("wichai_t"));
        // The filtered list lacks this account's group, so its name shows empty. The box still
        // holds the id, and the database keeps it.
        QCOMPARE(w->workGroupBox->displayText(), QString());
        QCOMPARE(w->workGroupBox->value().toLongLong(), subId);
        QCOMPARE(scalarInt(QStringLiteral("select org_sub_id from user_regist where username = 'wichai_t'")), subId);
        QCOMPARE(m_db->scalar(QStringLiteral("select s.org_sub_full_name from user_regist u join organize_sub_list s "
                                             "on s.org_sub_id = u.org_sub_id where u.username = 'anan_t'"))
                     .toString(),
                 QStringLiteral("กลุ่มงานอำนวยการ ก"));
    }

    void aPngPictureRoundTripsByteForByte()
    {
        const QByteArray png = uncompressedPng(sampleImage(7, 5));
        // Re-encoding gives different bytes, so equal stored bytes can only mean the file was kept
        // as read.
        QVERIFY(png != [&] {
            QByteArray again;
            QBuffer b(&again);
            b.open(QIODevice::WriteOnly);
            QImage::fromData(png).save(&b, "PNG");
            return again;
        }());
        const QString path = writeFile(QStringLiteral("portrait.png"), png);
        {
            OpenRegist w;
            clickMember(QStringLiteral("somchai_t"));
            click(w->editButton);
            m_dialogs->fileAnswers.enqueue(path);
            click(w->loadPictureButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            // Loading the picture asked for exactly one file.
            QCOMPARE(m_dialogs->fileDialogTitles.size(), 1);
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
        }
        QCOMPARE(m_db->scalar(QStringLiteral("select user_img from user_regist where username = 'somchai_t'")).toByteArray(),
                 png);
        OpenRegist w;
        clickMember(QStringLiteral("somchai_t"));
        // Reopened: the stored bytes load back as the same picture.
        QCOMPARE(w->portrait->image().size(), QSize(7, 5));
        QCOMPARE(w->portrait->value().toByteArray(), png);
    }

    void otherPicturesAreStoredAsPng_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("JPEG") << QStringLiteral("JPG");
        QTest::newRow("BMP") << QStringLiteral("BMP");
    }

    void otherPicturesAreStoredAsPng()
    {
        QFETCH(QString, format);
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // The format name goes to Qt's image writer; the result must not be a PNG.
            QVERIFY(sampleImage(12, 9).save(&buffer, format.toLatin1().constData()));
        }
        QVERIFY(!admin::isPng(bytes));
        const QString path = writeFile(QStringLiteral("portrait.") + format.toLower(), bytes);
        {
            OpenRegist w;
            clickMember(QStringLiteral("wichai_t"));
            click(w->editButton);
            m_dialogs->fileAnswers.enqueue(path);
            click(w->loadPictureButton);
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
        }
        const QByteArray stored =
            m_db->scalar(QStringLiteral("select user_img from user_regist where username = 'wichai_t'")).toByteArray();
        QVERIFY(admin::isPng(stored));
        QImage image;
        // Stored as PNG at the original size.
        QVERIFY(image.loadFromData(stored, "PNG"));
        QCOMPARE(image.size(), QSize(12, 9));
    }

    void aFileThatIsNoPictureIsRefused()
    {
        const QString path = writeFile(QStringLiteral("notes.png"), QByteArray("not a picture at all"));
        OpenRegist w;
        clickMember(QStringLiteral("malee_t"));
        click(w->editButton);
        // The value before any attempt, while the row is being edited.
        const QVariant before = w->UserQr->value(QStringLiteral("user_img"));
        m_dialogs->fileAnswers.enqueue(path);
        click(w->loadPictureButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors[0].contains(QStringLiteral("notes.png")), qPrintable(m_dialogs->errors[0]));
        QCOMPARE(w->UserQr->value(QStringLiteral("user_img")), before);
        // Cancelling the file dialog changes nothing and reports nothing.
        click(w->loadPictureButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        QCOMPARE(w->UserQr->value(QStringLiteral("user_img")), before);
        // Double-clicking the picture is the field's own way to choose a file: the same check.
        m_dialogs->fileAnswers.enqueue(path);
        QTest::mouseDClick(w->portrait->imageLabel(), Qt::LeftButton);
        // Two clicks on the load button and the double-click each asked for a file: three dialogs.
        QCOMPARE(m_dialogs->fileDialogTitles.size(), 3);
        QCOMPARE(m_dialogs->errors.size(), 2);
        QCOMPARE(w->UserQr->value(QStringLiteral("user_img")), before);
    }

    // A portrait file that cannot be stored is refused with its reason, and nothing changes: the
    // field keeps the member's picture, and saving leaves the stored row as it was.
    void badPictureFilesAreRefusedAndNothingChanges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");   // part of the message
        const QString notPicture = QStringLiteral("เป็นรูปภาพได้ กรุณาเลือกไฟล์รูปภาพ (.PNG)");
        const QString damaged = QStringLiteral("เป็นไฟล์ PNG ที่เสียหาย");
        QTest::newRow("text named .png") << "text" << notPicture;
        QTest::newRow("PDF named .png") << "pdf" << notPicture;
        QTest::newRow("empty") << "empty" << QStringLiteral("ว่างเปล่า (0 ไบต์)");
        QTest::newRow("PNG cut in half") << "half" << damaged;
        QTest::newRow("PNG without its end") << "no end" << damaged;
        QTest::newRow("PNG with a damaged header") << "header crc" << damaged;
        QTest::newRow("PNG with damaged pixels") << "data crc" << damaged;
        QTest::newRow("PNG signature only") << "signature" << damaged;
        QTest::newRow("gone after choosing") << "gone" << QStringLiteral("ไม่พบไฟล์");
        QTest::newRow("a folder") << "folder" << QStringLiteral("ไม่สามารถอ่านไฟล์");
        QTest::newRow("larger than the column holds") << "large" << QStringLiteral("ใหญ่เกินกว่าที่เก็บได้ (ไม่เกิน 16 MB)");
    }

    void badPictureFilesAreRefusedAndNothingChanges()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            // Written with Qt's default PNG settings, then damaged in various ways below.
            QVERIFY(sampleImage(40, 30).save(&buffer, "PNG"));
        }
        // The member has a portrait already: it must survive every refused file.
        const QByteArray portrait = uncompressedPng(sampleImage(5, 5));
        {
            // Bytes are bound as a parameter, since binary data cannot be spliced into the
            // statement text like the other updates.
            kit::Dataset q;
            q.setSql(QStringLiteral("update user_regist set user_img = :img where username = 'malee_t'"));
            q.setParam(QStringLiteral("img"), portrait);
            q.execute();
        }
        // A hash of the picture keeps the before-and-after comparison of the row short.
        const QString rowSql = QStringLiteral("select user_fullname, user_chk, user_status, sha2(user_img, 256) "
                                              "from user_regist where username = 'malee_t'");
        const auto rowBefore = m_db->rows(rowSql);
        QCOMPARE(rowBefore.size(), 1);

        // A file name per kind, so the data rows do not share a path. A leftover file or folder of
        // that name is removed first.
        const QString path = m_files.filePath(QStringLiteral("bad-%1.png").arg(QString::number(qHash(kind))));
        QFile::remove(path);
        QDir(path).removeRecursively();
        QByteArray bytes;
        if (kind == QLatin1String("text"))
            bytes = "not a picture at all";
        else if (kind == QLatin1String("pdf"))
            bytes = "%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n";
        else if (kind == QLatin1String("half"))
            bytes = png.left(png.size() / 2);
        else if (kind == QLatin1String("no end"))
            bytes = png.left(png.size() - 12);   // the closing chunk
        else if (kind == QLatin1String("header crc")) {
            bytes = png;
            // 8 signature bytes + a 4-byte length + 4 type bytes + 13 header data bytes = 29, the
            // first byte of the header's check sum; one bit is flipped.
            bytes[29] = char(bytes[29] ^ 1);     // the header chunk's check sum
        } else if (kind == QLatin1String("data crc")) {
            bytes = png;
            // Flips four bits of the middle byte.
            bytes[png.size() / 2] = char(bytes[png.size() / 2] ^ 0x55);
        } else if (kind == QLatin1String("signature"))
            bytes = png.left(8);
        else if (kind == QLatin1String("gone") || kind == QLatin1String("large"))
            bytes = png;
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else
            writeFile(QFileInfo(path).fileName(), bytes);
        if (kind == QLatin1String("large")) {
            // Sparse: one byte more than the column holds, never read.
            QFile f(path);
            // One byte over the limit, so the size alone decides the refusal.
            QVERIFY(f.resize(admin::kMaxPictureBytes + 1));
        }
        if (kind == QLatin1String("gone"))
            QVERIFY(QFile::remove(path));   // the dialog named it, then it went away

        {
            OpenRegist w;
            clickMember(QStringLiteral("malee_t"));
            click(w->editButton);
            QCOMPARE(w->UserQr->value(QStringLiteral("user_img")).toByteArray(), portrait);
            const auto stateBefore = w->UserQr->state();
            m_dialogs->fileAnswers.enqueue(path);
            click(w->loadPictureButton);
            QCOMPARE(m_dialogs->errors.size(), 1);
            QVERIFY2(m_dialogs->errors[0].contains(expected), qPrintable(m_dialogs->errors[0]));
            QVERIFY2(m_dialogs->errors[0].contains(QFileInfo(path).fileName()), qPrintable(m_dialogs->errors[0]));
            // Still in the state it had before the attempt.
            QCOMPARE(w->UserQr->state(), stateBefore);
            QCOMPARE(w->UserQr->value(QStringLiteral("user_img")).toByteArray(), portrait);
            QCOMPARE(w->portrait->value().toByteArray(), portrait);
            click(w->saveButton);
            // Saving adds no error.
            QCOMPARE(m_dialogs->errors.size(), 1);
        }
        // The whole stored row, picture hash included, is as it was.
        QCOMPARE(m_db->rows(rowSql), rowBefore);
        QFile::remove(path);
        QDir(path).removeRecursively();
    }

    void aPastedPictureIsStoredAsPng()
    {
        OpenRegist w;
        clickMember(QStringLiteral("anan_t"));
        click(w->editButton);
        QGuiApplication::clipboard()->clear();
        click(w->pastePictureButton);
        // An empty clipboard gives one error.
        QCOMPARE(m_dialogs->errors.size(), 1);   // nothing to paste

        QGuiApplication::clipboard()->setImage(sampleImage(6, 4));
        click(w->pastePictureButton);
        // Pasting a picture adds no error.
        QCOMPARE(m_dialogs->errors.size(), 1);
        click(w->saveButton);
        QCOMPARE(m_dialogs->errors.size(), 1);
        const QByteArray stored =
            m_db->scalar(QStringLiteral("select user_img from user_regist where username = 'anan_t'")).toByteArray();
        QVERIFY(admin::isPng(stored));
        // Stored as PNG at the size of the pasted picture.
        QCOMPARE(QImage::fromData(stored, "PNG").size(), QSize(6, 4));
    }

    void closingDropsAPendingMember()
    {
        // The runner adds a member inside the window and returns without saving; the window then
        // closes.
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            auto* w = qobject_cast<MembersWindow*>(dialog);
            QVERIFY(w);
            click(w->addButton);
            typeInto(w->userNameField, QStringLiteral("never_saved"));
            typeInto(w->passwordField, QStringLiteral("never-saved"));
        });
        // Opened without a parent, as a modal window.
        kit::showModal<MembersWindow>(nullptr);
        kit::setModalRunner({});
        QVERIFY(testsupport::openWindows<MembersWindow>().isEmpty());
        // Closing dropped the pending row instead of posting it.
        QCOMPARE(scalarInt(QStringLiteral("select count(*) from user_regist where username = 'never_saved'")), 0);
    }
};

QTEST_MAIN(RegistTest)
#include "tst_members.moc"
