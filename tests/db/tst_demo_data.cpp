// The demo database as the program meets it: the real address codes, the code tables and
// role profiles, the demo logins, and projects in every review state with their data set.
#include "tests/db/DatasetQuery.h"
#include "tests/support/ScratchDb.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"

#include <QFile>
#include <QImage>
#include <QtTest>

#include <sodium.h>

using dbtest::query;
using testsupport::ScratchDb;

namespace {

// code -> name of a lookup list
QMap<QString, QString> list(const QString& sql, const QString& key, const QVariantMap& params = {})
{
    // Keyed by code, so if a code comes back twice the later row wins and size() counts distinct
    // codes, not rows.
    QMap<QString, QString> out;
    // The key column is read first and the name second, so r.at(0) is the code and r.at(1) the
    // name.
    for (const QVariantList& r : query(sql, {key, QStringLiteral("name")}, params))
        out.insert(r.at(0).toString(), r.at(1).toString());
    return out;
}

} // namespace

// QtTest runs these private slots in the order they are declared, with initTestCase first. Every
// slot after it only reads from the single demo database built there.
// fixtureCodeTablesMatchTheDemo comes last and sets the default connection to that database again
// once its own scratch database is gone.
class TestDemoData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void allProvinces();
    void districtsOfAProvince_data();
    void districtsOfAProvince();
    void subdistrictsOfADistrict_data();
    void subdistrictsOfADistrict();
    void addressRowsHangTogether();
    void codeTables_data();
    void codeTables();
    void roleProfiles();
    void demoLoginsVerify();
    void refusedAccountsExist();
    void projectsInEveryReviewState();
    void dataSetHoldsTheImportedProjects();
    void projectsFitTheirPlanFrame();
    void projectsBelongToTheirRegistrant();
    void everyRoleCanTryEveryScreen_data();
    void everyRoleCanTryEveryScreen();
    void portraitsArePngPictures();
    void everyWindowHasSomethingToShow_data();
    void everyWindowHasSomethingToShow();
    void fixtureCodeTablesMatchTheDemo();

private:
    // Created once in initTestCase and shared by every slot. Slots call scalar() and rows() on it
    // directly; the query() helper reads through kit::Dataset.
    std::unique_ptr<ScratchDb> m_db;
};

void TestDemoData::initTestCase()
{
    // libsodium must be initialised before demoLoginsVerify calls crypto_pwhash_str_verify.
    // sodium_init returns 0 or 1 on success and -1 on failure, hence >= 0.
    QVERIFY(sodium_init() >= 0);
    // Builds the scratch database from the address, code table and demo scripts, given in that
    // order.
    m_db = std::make_unique<ScratchDb>(QStringList{QStringLiteral("db/demo/10_address.sql"),
                                                   QStringLiteral("db/demo/11_codes.sql"),
                                                   QStringLiteral("db/demo/20_demo.sql")});
}

void TestDemoData::allProvinces()
{
    // A province row is the one whose district and subdistrict parts are both "00", so this lists
    // provinces only, keyed by the two-digit province code.
    const auto provinces = list(QStringLiteral("SELECT * FROM show_address WHERE amppart='00' and tmbpart='00'"),
                                QStringLiteral("chwpart"));
    // 77 distinct province codes. The named spot checks use codes from different parts of the
    // range.
    QCOMPARE(provinces.size(), 77);
    QCOMPARE(provinces.value(QStringLiteral("10")), QStringLiteral("กรุงเทพมหานคร"));
    QCOMPARE(provinces.value(QStringLiteral("50")), QStringLiteral("เชียงใหม่"));
    QCOMPARE(provinces.value(QStringLiteral("38")), QStringLiteral("บึงกาฬ"));
    QCOMPARE(provinces.value(QStringLiteral("96")), QStringLiteral("นราธิวาส"));
}

void TestDemoData::districtsOfAProvince_data()
{
    QTest::addColumn<QString>("chw");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("amp");
    QTest::addColumn<QString>("name");
    QTest::newRow("Chiang Mai, first") << "50" << 25 << "01" << "เมืองเชียงใหม่";
    QTest::newRow("Chiang Mai, newest") << "50" << 25 << "25" << "กัลยาณิวัฒนา";
    QTest::newRow("Chiang Mai, Mae Rim") << "50" << 25 << "07" << "แม่ริม";
    QTest::newRow("Bangkok") << "10" << 50 << "30" << "จตุจักร";
    QTest::newRow("Bueng Kan") << "38" << 8 << "03" << "โซ่พิสัย";
    // A province code with no districts gives an empty map. The empty district code then skips the
    // name check, so only the count of 0 is tested.
    QTest::newRow("unknown province") << "00" << 0 << "" << "";
}

void TestDemoData::districtsOfAProvince()
{
    QFETCH(QString, chw);
    QFETCH(int, count);
    QFETCH(QString, amp);
    QFETCH(QString, name);
    // Only district rows are listed (codetype 2, subdistrict part zero), keyed by district code.
    // The province code is bound as :chw_id rather than pasted into the text.
    const auto districts = list(QStringLiteral("SELECT * FROM thaiaddress where chwpart=:chw_id AND codetype=2 AND "
                                               "tmbpart=00"),
                                QStringLiteral("amppart"), {{QStringLiteral("chw_id"), chw}});
    QCOMPARE(districts.size(), count);
    // Rows with no district code check the count alone.
    if (!amp.isEmpty())
        QCOMPARE(districts.value(amp), name);
}

void TestDemoData::subdistrictsOfADistrict_data()
{
    QTest::addColumn<QString>("chw");
    QTest::addColumn<QString>("amp");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("tmb");
    QTest::addColumn<QString>("name");
    QTest::newRow("Mueang Chiang Mai") << "50" << "01" << 16 << "08" << "สุเทพ";
    QTest::newRow("Mae On") << "50" << "23" << 6 << "04" << "ห้วยแก้ว";
    // two subdistricts of the same name in neighbouring districts, each in its own
    QTest::newRow("So Phisai") << "38" << "03" << 7 << "05" << "ศรีชมภู";
    // Same subdistrict code "05" and same name as the row above, but under district "04". Keying
    // by province and district keeps the two apart, and each district still counts 7.
    QTest::newRow("Phon Charoen") << "38" << "04" << 7 << "05" << "ศรีชมภู";
    // With no district chosen the parameter becomes a null QVariant. In SQL, amppart = NULL is
    // never true, so the statement returns no rows and the expected count is 0.
    QTest::newRow("no district chosen") << "50" << "" << 0 << "" << "";
}

void TestDemoData::subdistrictsOfADistrict()
{
    QFETCH(QString, chw);
    QFETCH(QString, amp);
    QFETCH(int, count);
    QFETCH(QString, tmb);
    QFETCH(QString, name);
    const QVariantMap params{{QStringLiteral("chw_id"), chw},
                             {QStringLiteral("amp_id"), amp.isEmpty() ? QVariant() : QVariant(amp)}};
    const auto subdistricts = list(QStringLiteral("SELECT * FROM thaiaddress WHERE chwpart=:chw_id AND codetype=3 AND "
                                                  "amppart=:amp_id"), QStringLiteral("tmbpart"), params);
    QCOMPARE(subdistricts.size(), count);
    if (!tmb.isEmpty())
        QCOMPARE(subdistricts.value(tmb), name);
}

void TestDemoData::addressRowsHangTogether()
{
    // Exactly 928 district rows; subdistricts are only bounded below.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM thaiaddress WHERE codetype=2")).toInt(), 928);
    // The subdistrict count is only checked against a lower bound (more than 7000), not an exact
    // number.
    QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM thaiaddress WHERE codetype=3")).toInt() > 7000);
    // every subdistrict has its district, every district its province and at least one subdistrict
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM thaiaddress t LEFT JOIN thaiaddress d ON d.chwpart=t.chwpart AND "
                 "d.amppart=t.amppart AND d.tmbpart='00' AND d.codetype=2 WHERE t.codetype=3 AND d.name IS NULL"))
                 .toInt(), 0);
    // Same anti-join pattern one level up: a district with no matching province row (codetype 1,
    // district part "00") would give a NULL p.name and be counted.
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM thaiaddress d LEFT JOIN thaiaddress p ON p.chwpart=d.chwpart AND "
                 "p.amppart='00' AND p.codetype=1 WHERE d.codetype=2 AND p.name IS NULL")).toInt(), 0);
    // The reverse direction: a district with no subdistrict under it fails NOT EXISTS and is
    // counted.
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM thaiaddress d WHERE d.codetype=2 AND NOT EXISTS (SELECT 1 FROM thaiaddress t "
                 "WHERE t.chwpart=d.chwpart AND t.amppart=d.amppart AND t.codetype=3)")).toInt(), 0);
    // codes follow the rules: "00" exactly on the unit's own rows
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM thaiaddress WHERE NOT ((codetype=1 AND amppart='00' AND tmbpart='00') OR "
                 "(codetype=2 AND amppart<>'00' AND tmbpart='00') OR (codetype=3 AND amppart<>'00' AND "
                 "tmbpart<>'00')) OR LENGTH(chwpart)<>2 OR LENGTH(amppart)<>2 OR LENGTH(tmbpart)<>2")).toInt(), 0);
    // full_name is the stored joined text of subdistrict, district and province. This checks one
    // known subdistrict, province 50, district 01, subdistrict 08.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT full_name FROM thaiaddress WHERE chwpart='50' AND amppart='01' "
                                         "AND tmbpart='08'")).toString(),
             QStringLiteral("ต.สุเทพ อ.เมืองเชียงใหม่ จ.เชียงใหม่"));
    // The zipcode column is compared as text.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT zipcode FROM thaiaddress WHERE chwpart='50' AND amppart='01' "
                                         "AND tmbpart='08'")).toString(), QStringLiteral("50200"));
}

void TestDemoData::codeTables_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    // Each statement aliases its name column to n, so codeTables can read every table with the
    // single field list {"n"}.
    QTest::newRow("review codes") << "SELECT proj_admin_chk AS n FROM proj_admin_chk ORDER BY proj_admin_chk_id"
                                  << 5 << "1" << "อยู่ระหว่างตรวจสอบโครงการ";
    QTest::newRow("sent back") << "SELECT proj_admin_chk AS n FROM proj_admin_chk ORDER BY proj_admin_chk_id"
                               << 5 << "2" << "ส่งกลับ เพื่อแก้ไขเพิ่มเติม";
    QTest::newRow("review completed") << "SELECT proj_admin_chk AS n FROM proj_admin_chk ORDER BY proj_admin_chk_id"
                                      << 5 << "3" << "ตรวจสอบโครงการสำเร็จ";
    // An empty key means only the row count is checked for this table.
    QTest::newRow("project statuses") << "SELECT proj_status AS n FROM proj_status ORDER BY proj_status_id"
                                      << 3 << "" << "";
    QTest::newRow("budget sources") << "SELECT money_name AS n FROM proj_money ORDER BY money_id"
                                    << 4 << "1" << "งบจังหวัด";
    QTest::newRow("national strategies") << "SELECT dat_name AS n FROM proj_dot ORDER BY dot_id"
                                         << 6 << "1" << "ยุทธศาสตร์ชาติด้านความมั่นคง";
    // key "23" is a position, not an id: codeTables reads result.at(22), the 23rd row in master
    // plan id order.
    QTest::newRow("master plans") << "SELECT m23_name AS n FROM proj_m23 ORDER BY m23_id"
                                  << 23 << "23" << "การวิจัยและพัฒนานวัตกรรม";
    QTest::newRow("document kinds") << "SELECT pr_list_name AS n FROM pr_list ORDER BY pr_list_id"
                                    << 5 << "1" << "ปร.4";
    QTest::newRow("open periods") << "SELECT main_year AS n FROM main_year WHERE main_year_status = 'YES' "
                                     "ORDER BY main_year_id"
                                  << 2 << "1" << "แผนพัฒนาจังหวัดเชียงใหม่ พ.ศ. 2566-2570";
    // These two statements have no ORDER BY, so their rows come in no fixed order. They only give
    // a count and an empty key.
    QTest::newRow("secretaries offered") << "select m_fullname AS n from mn_items where m_status='Y'" << 2 << "" << "";
    QTest::newRow("web statuses offered") << "select user_admin_name AS n from user_admin where user_admin_status='Y'"
                                          << 3 << "" << "";
}

void TestDemoData::codeTables()
{
    QFETCH(QString, sql);
    QFETCH(int, rows);
    QFETCH(QString, key);
    QFETCH(QString, name);
    // The statement needs no parameters; query() is called with only the field n.
    const auto result = query(sql, {QStringLiteral("n")});
    QCOMPARE(result.size(), rows);
    if (!key.isEmpty())
        QCOMPARE(result.at(key.toInt() - 1).first().toString(), name);
}

void TestDemoData::roleProfiles()
{
    // Grouping and ordering by type gives one row per role in alphabetical order, so index 0 is
    // admin, 1 is staff and 2 is user.
    const auto counts = m_db->rows(QStringLiteral("SELECT type, COUNT(*) FROM log_chk GROUP BY type ORDER BY type"));
    QCOMPARE(counts.size(), 3);
    QCOMPARE(counts.at(0).at(0).toString(), QStringLiteral("admin"));
    QCOMPARE(counts.at(0).at(1).toInt(), 9);
    QCOMPARE(counts.at(1).at(0).toString(), QStringLiteral("staff"));
    QCOMPARE(counts.at(1).at(1).toInt(), 5);
    QCOMPARE(counts.at(2).at(0).toString(), QStringLiteral("user"));
    QCOMPARE(counts.at(2).at(1).toInt(), 3);
    const QString hash = m_db->scalar(QStringLiteral("SELECT df_password FROM df_pwd WHERE id=1")).toString();
    QCOMPARE(hash.size(), 60);
    // The stored default password must be a 60-character hash string with this prefix. Exactly two
    // web accounts in users must carry that same hash.
    QVERIFY(hash.startsWith(QStringLiteral("$2y$10$")));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE user_password = "
                                         "(SELECT df_password FROM df_pwd WHERE id=1)")).toInt(), 2);
}

void TestDemoData::demoLoginsVerify()
{
    QFile file(ScratchDb::sourceDir() + QStringLiteral("/db/demo/LOGINS.txt"));
    // The file sits in the source tree next to the demo scripts, not in the scratch database.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> roles;
    int accounts = 0;
    while (!file.atEnd()) {
        const QStringList parts = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(' '));
        // Only lines of exactly three space-separated words count as logins: role, username,
        // password. Blank lines, other text and any password containing a space are skipped
        // without failing.
        if (parts.size() != 3)
            continue;
        // Only an active account (status 'Y') that has a role is found. This excludes the refused
        // accounts from refusedAccountsExist.
        const auto rows =
            query(QStringLiteral("SELECT * FROM user_regist WHERE username = :u AND user_chk IS NOT NULL "
                                 "AND user_status = 'Y'"),
                  {QStringLiteral("user_chk"), QStringLiteral("password")}, {{QStringLiteral("u"), parts.at(1)}});
        QVERIFY2(rows.size() == 1, qPrintable(parts.at(1)));
        // The account's role column must equal the role written in the file.
        QCOMPARE(rows.first().at(0).toString(), parts.at(0));
        // The stored hash is plain ASCII text. The QByteArray keeps it NUL-terminated, which
        // crypto_pwhash_str_verify needs.
        const QByteArray hash = rows.first().at(1).toString().toLatin1();
        const QByteArray password = parts.at(2).toUtf8();
        // crypto_pwhash_str_verify returns 0 only when the password matches the stored hash.
        QVERIFY2(crypto_pwhash_str_verify(hash.constData(), password.constData(), password.size()) == 0,
                 qPrintable(parts.at(1)));
        // The same password with one extra character must be rejected, showing the check does not
        // pass every input for this hash.
        const QByteArray wrong = password + "x";
        QVERIFY(crypto_pwhash_str_verify(hash.constData(), wrong.constData(), wrong.size()) != 0);
        roles.insert(parts.at(0));
        ++accounts;
    }
    // At least three usable logins are required, and together they must cover all three roles
    // exactly.
    QVERIFY(accounts >= 3);
    QCOMPARE(roles, (QSet<QString>{QStringLiteral("admin"), QStringLiteral("staff"), QStringLiteral("user")}));
}

void TestDemoData::refusedAccountsExist()
{
    // user_status <> 'Y' does not match a NULL status, so this counts accounts whose status is set
    // to something other than 'Y'.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM user_regist WHERE user_status <> 'Y'")).toInt(), 1);
    // A separate count: exactly one account has no role at all.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM user_regist WHERE user_chk IS NULL")).toInt(), 1);
}

void TestDemoData::projectsInEveryReviewState()
{
    const auto states = m_db->rows(QStringLiteral(
        "SELECT proj_admin_chk_id, COUNT(*), MIN(proj_status_id), MAX(proj_status_id) FROM regist_project_new "
        "GROUP BY proj_admin_chk_id ORDER BY proj_admin_chk_id"));
    // Six groups: one for projects with no review code, plus codes 1 to 5. Ascending order puts
    // the NULL group first, so the loop can read code n at index n.
    QCOMPARE(states.size(), 6);
    QVERIFY(states.at(0).at(0).isNull());  // an unfinished registration without period
    // Status follows the review code; one imported project has been approved (status 1).
    const int lowestStatus[] = {0, 3, 3, 2, 3, 1};
    const int highestStatus[] = {0, 3, 3, 2, 3, 2};
    for (int code = 1; code <= 5; ++code) {
        QCOMPARE(states.at(code).at(0).toInt(), code);
        // Each review code must hold at least two projects.
        QVERIFY(states.at(code).at(1).toInt() >= 2);
        QCOMPARE(states.at(code).at(2).toInt(), lowestStatus[code]);
        QCOMPARE(states.at(code).at(3).toInt(), highestStatus[code]);
    }
    // The NULL group from above is exactly one project, with no period and no review code.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM regist_project_new WHERE main_year_id IS NULL AND "
                                         "proj_admin_chk_id IS NULL")).toInt(), 1);
}

void TestDemoData::dataSetHoldsTheImportedProjects()
{
    // exactly the imported projects, one row per master plan (one when there is none)
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM regist_project_new r WHERE r.proj_admin_chk_id = 5 AND "
                 "(SELECT COUNT(*) FROM data_project d WHERE d.proj_id = r.proj_id) <> GREATEST(1, "
                 "(SELECT COUNT(*) FROM m23_list m WHERE m.proj_id = r.proj_id AND m.main_year_id = r.main_year_id))"))
                 .toInt(), 0);
    // The reverse direction: no data set row may belong to a project that is not imported.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_project d JOIN regist_project_new r "
                                         "ON r.proj_id = d.proj_id WHERE r.proj_admin_chk_id <> 5")).toInt(), 0);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_admin_chk_id <> 5")).toInt(), 0);
    // These two lower bounds make sure both branches of the rule above exist in the data: a row
    // with no master plan, and a project spread over several rows.
    QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE m23 IS NULL")).toInt() >= 1);
    QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT proj_id FROM data_project GROUP BY proj_id "
                                        "HAVING COUNT(*) > 1) t")).toInt() >= 1);
    // the open and the closed period both have a data set
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(DISTINCT main_year_id) FROM data_project")).toInt(), 2);
    // Every data set row must carry date, name, code and period.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE c_date IS NULL OR full_name IS NULL "
                                         "OR c_code IS NULL OR main_year IS NULL")).toInt(), 0);
}

void TestDemoData::projectsFitTheirPlanFrame()
{
    // issue and sub-plan belong to the project's period; work groups belong to the registering agency
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM regist_project_new r LEFT JOIN proj_numb n ON n.proj_numb_id = r.numb "
                 "LEFT JOIN proj_numb_sub s ON s.proj_numb_sub_id = r.numb_sub WHERE r.main_year_id IS NOT NULL AND "
                 "(n.main_year_id <> r.main_year_id OR s.main_year_id <> r.main_year_id OR s.proj_numb_id <> r.numb "
                 "OR n.proj_numb_id IS NULL OR s.proj_numb_sub_id IS NULL)")).toInt(), 0);
    // The inner join only checks projects that have a work group; a project without one is not
    // examined here.
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM regist_project_new r JOIN organize_sub_list s ON s.org_sub_id = r.c_org_sub_id "
                 "WHERE s.org_id <> r.c_org_id")).toInt(), 0);
    // The same rule for members: a member's work group must belong to that member's agency.
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM user_regist u JOIN organize_sub_list s ON s.org_sub_id = u.org_sub_id "
                 "WHERE s.org_id <> u.org_id")).toInt(), 0);
}

void TestDemoData::projectsBelongToTheirRegistrant()
{
    // "เพิ่ม" gives a project the agency and work group of the member who registers it.
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM regist_project_new r LEFT JOIN user_regist u ON u.user_cid = r.c_cid "
                 "WHERE u.user_regist_id IS NULL OR u.org_id <> r.c_org_id OR NOT (u.org_sub_id <=> r.c_org_sub_id)"))
                 .toInt(), 0);
}

void TestDemoData::everyRoleCanTryEveryScreen_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("atLeast");
    // A member of the user role sees (own agency and work group) a project sent back with
    // comments: the correction loop can be tried from that login.
    QTest::newRow("sent back with comments to a user")
        << "SELECT DISTINCT r.proj_id FROM regist_project_new r JOIN user_regist u ON u.org_id = r.c_org_id "
           "AND u.org_sub_id = r.c_org_sub_id AND u.user_chk = 'user' AND u.user_status = 'Y' "
           "JOIN proj_comment c ON c.proj_id = r.proj_id AND c.main_year_id = r.main_year_id "
           "WHERE r.proj_admin_chk_id IN (2, 4)" << 1;
    // The inner join on proj_money also requires that the code outside 1 to 3 exists in the budget
    // source table.
    QTest::newRow("budget source outside 1-3 (M-Null)")
        << "SELECT r.proj_id FROM regist_project_new r JOIN proj_money m ON m.money_id = r.money_id "
           "WHERE r.money_id NOT IN (1, 2, 3)" << 1;
    QTest::newRow("project status 1") << "SELECT proj_id FROM regist_project_new WHERE proj_status_id = 1" << 1;
    QTest::newRow("approved project in the data set") << "SELECT proj_id FROM data_project WHERE proj_status_id = 1" << 1;
    QTest::newRow("member with a portrait") << "SELECT user_regist_id FROM user_regist WHERE user_img IS NOT NULL" << 1;
    QTest::newRow("design owner (f2_list)")
        << "SELECT proj_id FROM regist_project_new WHERE f2 IN ('1', '2') AND f2_list <> ''" << 2;
    // Needs a project in an open period other than id 2, so a second open period has content.
    QTest::newRow("projects of the second open period")
        << "SELECT r.proj_id FROM regist_project_new r JOIN main_year y ON y.main_year_id = r.main_year_id "
           "WHERE y.main_year_status = 'YES' AND y.main_year_id <> 2" << 1;
    // Both open periods must have at least one sub-plan. The expected count 2 equals the number of
    // open periods that codeTables expects.
    QTest::newRow("issues and sub-plans of every open period")
        << "SELECT y.main_year_id FROM main_year y WHERE y.main_year_status = 'YES' AND EXISTS (SELECT 1 FROM "
           "proj_numb_sub s WHERE s.main_year_id = y.main_year_id)" << 2;
}

void TestDemoData::everyRoleCanTryEveryScreen()
{
    QFETCH(QString, sql);
    QFETCH(int, atLeast);
    // An empty field list gives one empty row per result row, so size() is just the row count.
    const int found = query(sql, {}).size();
    // The failure message reports how many rows were actually found.
    QVERIFY2(found >= atLeast, qPrintable(QStringLiteral("%1 rows").arg(found)));
}

void TestDemoData::portraitsArePngPictures()
{
    const auto pictures = m_db->rows(QStringLiteral("SELECT user_img FROM user_regist WHERE user_img IS NOT NULL"));
    QVERIFY(!pictures.isEmpty());
    for (const QVariantList& row : pictures) {
        const QByteArray bytes = row.at(0).toByteArray();
        // The bytes must start with the PNG file signature before they are decoded.
        QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage image = QImage::fromData(bytes, "PNG");
        QVERIFY(!image.isNull());
        // Taller than wide; an image that is square or wider fails.
        QVERIFY(image.height() > image.width());   // a portrait
    }
}

void TestDemoData::everyWindowHasSomethingToShow_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("comments") << "SELECT * FROM proj_comment WHERE commant_status = 'N'";
    // Counts attachments whose pdf column contains that version text anywhere, not only at its
    // start.
    QTest::newRow("attachments") << "SELECT * FROM pr4_5_list WHERE pdf LIKE '%PDF-1.4%'";
    QTest::newRow("sub-activities") << "SELECT * FROM proj_plan_3m";
    QTest::newRow("past results") << "SELECT * FROM proj_success";
    QTest::newRow("review history") << "SELECT * FROM log_admin_chk WHERE main_year = '2'";
    // Projects with review code 3 that are not yet in the data set of any open period. Period and
    // project id are joined into one text key so the pair can be compared in a single NOT IN.
    QTest::newRow("import waiting list")
        << "SELECT * FROM show_project_data_new WHERE proj_admin_chk_id =3 AND CONCAT(main_year_id,'-',proj_id) "
           "NOT IN (SELECT CONCAT(main_year_id,'-',proj_id) FROM data_project WHERE main_year_id in "
           "(SELECT main_year_id FROM main_year WHERE main_year_status='YES' ) )";
    QTest::newRow("web accounts") << "select * from users";
    QTest::newRow("web change log") << "select * from chang_log";
    QTest::newRow("earlier-year check") << "SELECT * FROM show_project_data WHERE proj_year = '2567' AND "
                                           "chk_2566 IS NULL ORDER BY proj_id ASC";
    QTest::newRow("five-year list") << "SELECT * FROM tmp_project_2565";
    QTest::newRow("earlier-year report") << "SELECT proj_numb_name,money,COUNT(proj_id) total FROM show_project_data "
                                            "WHERE proj_numb_name IS NOT NULL GROUP BY proj_numb_name, money";
}

void TestDemoData::everyWindowHasSomethingToShow()
{
    QFETCH(QString, sql);
    // Each window needs at least two rows, not just one.
    QVERIFY(query(sql, {}).size() >= 2);
}

void TestDemoData::fixtureCodeTablesMatchTheDemo()
{
    // the test fixture repeats the code tables; both must give the windows the same codes
    QList<QPair<QString, QList<QVariantList>>> demo;
    // All tables are read from the demo database before the fixture exists, so the fixture cannot
    // affect these reads.
    const QStringList tables{QStringLiteral("proj_admin_chk"), QStringLiteral("proj_status"),
                             QStringLiteral("proj_money"), QStringLiteral("proj_money_status"),
                             QStringLiteral("proj_level"), QStringLiteral("plan_work"), QStringLiteral("proj_dot"),
                             QStringLiteral("proj_m23"), QStringLiteral("pr_list"), QStringLiteral("position_list"),
                             QStringLiteral("mn_items"), QStringLiteral("user_admin"), QStringLiteral("df_pwd")};
    for (const QString& t : tables)
        demo.append({t, m_db->rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t))});
    // Profiles are compared by role and text only, in id order; the ids themselves are not
    // compared.
    const auto demoProfiles = m_db->rows(QStringLiteral("SELECT type, detail FROM log_chk ORDER BY log_chk_id"));
    {
        // The fixture lives only inside this block and is destroyed before the default connection
        // is set below.
        ScratchDb fixture({QStringLiteral("tests/support/fixtures/base.sql")});
        for (const auto& [table, rows] : demo) {
            // A table empty in the demo database would equal an empty fixture table and pass
            // trivially, so empty tables are rejected first.
            QVERIFY2(!rows.isEmpty(), qPrintable(table));
            QVERIFY2(fixture.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table)) == rows, qPrintable(table));
        }
        QCOMPARE(fixture.rows(QStringLiteral("SELECT type, detail FROM log_chk ORDER BY log_chk_id")), demoProfiles);
    }
    // Makes the demo database's connection the default again after the fixture scope ends, so
    // Dataset queries that follow are made against the demo data.
    kit::Connection::setDefaultConnection(m_db->connection());
}

// QtTest main with no GUI application; each slot runs in declaration order, after initTestCase.
QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demo_data.moc"
