// Member password hashes: hashing, verifying hashes and clear text, recognising hashes.
#include "db/Passwords.h"

#include <QtTest>

// Each slot runs against Passwords::hashPassword, Passwords::verify and Passwords::isHash. verify
// is fed both freshly made hashes and stored clear text, so both ways it can decide a match are
// covered.
class TestPasswords : public QObject {
    Q_OBJECT
private slots:
    void hashVerifies_data();
    void hashVerifies();
    void hashesAreSaltedAndRecognised();
    void clearTextComparesExactly_data();
    void clearTextComparesExactly();
};

// Each row pairs the password that gets hashed with what the user types. A match must be exact:
// "demo1234 " and "DEMO1234" both fail against "demo1234", and Thai text must round-trip through
// the hash unchanged.
void TestPasswords::hashVerifies_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "demo1234" << "demo1234" << true;
    QTest::newRow("trailing blank typed") << "demo1234" << "demo1234 " << false;
    QTest::newRow("other case") << "demo1234" << "DEMO1234" << false;
    QTest::newRow("empty typed") << "demo1234" << "" << false;
    QTest::newRow("thai") << QStringLiteral("รหัสผ่าน๑") << QStringLiteral("รหัสผ่าน๑") << true;
    QTest::newRow("thai other") << QStringLiteral("รหัสผ่าน๑") << QStringLiteral("รหัสผ่าน") << false;
}

void TestPasswords::hashVerifies()
{
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    // Every row hashes anew, so the salt differs between rows and only verify can tell whether
    // typed fits.
    const QString hash = Passwords::hashPassword(password);
    // The encoded hash must not carry the clear text anywhere inside it.
    QVERIFY(!hash.contains(password));
    QCOMPARE(Passwords::verify(typed, hash), matches);
}

void TestPasswords::hashesAreSaltedAndRecognised()
{
    const QString a = Passwords::hashPassword(QStringLiteral("secret"));
    const QString b = Passwords::hashPassword(QStringLiteral("secret"));
    // The encoded form starts with the Argon2id identifier, which is also what isHash can go by.
    QVERIFY(a.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(a != b);                       // a fresh salt every time
    QVERIFY(a.size() < 255);               // fits user_regist.password
    QVERIFY(Passwords::isHash(a));
    QVERIFY(!Passwords::isHash(QStringLiteral("secret")));
    // An empty string is neither a hash nor anything verify could check against.
    QVERIFY(!Passwords::isHash(QString()));
    // A damaged hash verifies nothing.
    QVERIFY(!Passwords::verify(QStringLiteral("secret"), a.left(a.size() - 4)));
}

// Here the stored value is plain text that isHash does not recognise. verify must compare it with
// what was typed character for character, with no trimming and no case folding.
void TestPasswords::clearTextComparesExactly_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "pw" << "pw" << true;
    QTest::newRow("trailing blank typed") << "pw" << "pw " << false;
    QTest::newRow("trailing blank stored") << "pw " << "pw" << false;
    QTest::newRow("prefix") << "pw123" << "pw" << false;
    QTest::newRow("case") << "pw" << "PW" << false;
    // an empty stored clear text is no password: nothing typed matches it, not even nothing
    QTest::newRow("both empty") << "" << "" << false;
    QTest::newRow("empty stored") << "" << "pw" << false;
}

void TestPasswords::clearTextComparesExactly()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QCOMPARE(Passwords::verify(typed, stored), matches);
}

// No widgets are involved, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPasswords)
#include "tst_passwords.moc"
