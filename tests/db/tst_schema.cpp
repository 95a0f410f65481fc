// The schema as the windows use it: keys, character set, the view and the data set kept in
// step, the import statement, the review log and its view, the address statements and the
// earlier-year carry-over, on a scratch database with the small fixture.
#include "tests/db/DatasetQuery.h"
#include "tests/support/ScratchDb.h"
#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"

#include <QDate>
#include <QtTest>

using dbtest::query;
using testsupport::ScratchDb;

namespace {

// Tests the scratch database's schema the way the program's statements use it. It covers engine,
// character set and keys, the data-set view show_project_data_new and its copy into data_project,
// the review log view, address lookups, login matching, large amounts, and the earlier-year view
// with its carry-over into tmp_project_2565. initTestCase builds one ScratchDb from this fixture
// for the whole run, and cleanup empties the project, data-set and log tables after each case. The
// helpers insert projects and master plans with direct SQL, while run and dbtest::query send
// statements with :name parameters through kit::Dataset.
const QString kFixture = QStringLiteral("tests/support/fixtures/base.sql");

// One column as information_schema reports it, holding the name and DATA_TYPE; equality needs both
// to match.
struct Column {
    QString name;
    QString type;
    bool operator==(const Column& o) const { return name == o.name && type == o.type; }
};

// Visible columns of a table or view in their order (invisible keys are left out, as SELECT *
// and INSERT without a column list leave them out).
QList<Column> visibleColumns(ScratchDb& db, const QString& table)
{
    QList<Column> columns;
    // The table name is pasted in by arg, so it must be a plain identifier. In the LIKE pattern
    // each doubled % matches any run of characters, as a single % would, because arg only replaces
    // %1. ORDINAL_POSITION gives the declared order, which positional INSERTs depend on.
    const auto rows = db.rows(QStringLiteral(
        "SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1' AND EXTRA NOT LIKE '%%INVISIBLE%%' "
        "ORDER BY ORDINAL_POSITION").arg(table));
    for (const QVariantList& r : rows)
        columns.append({r.value(0).toString(), r.value(1).toString()});
    return columns;
}

// Drops the types so column lists can be compared by name and order alone.
QStringList names(const QList<Column>& columns)
{
    QStringList out;
    for (const Column& c : columns)
        out << c.name;
    return out;
}

// Runs one statement the way a window does: SQL text with :name parameters through a dataset.
void run(const QString& sql, const QVariantMap& params = {})
{
    kit::Dataset ds;
    ds.setSql(sql);
    // Each map entry becomes one :name parameter. The cases pass a null QVariant where they want
    // the column set to NULL or compared with NULL.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        ds.setParam(it.key(), it.value());
    // A refused statement surfaces as kit::DbError, so a failing statement ends the calling case
    // unless the case expects the exception.
    ds.execute();
}

// A registered project of the open period (2) with every code filled; returns its proj_id.
int addProject(ScratchDb& db)
{
    // Period 2 with every code set. money_proj and year_3 are 3,000,000,000, above the 32-bit
    // signed range, and only year_3_status is set (to 1), so the view names a status for year 3
    // and leaves years 1, 2, 4 and 5 without one.
    db.exec(QStringLiteral(
        "INSERT INTO regist_project_new (main_year_id, numb, numb_sub, money_id, plan_work_id, dot_id, "
        "proj_name_full, proj_name, org_id, c_org_id, c_org_sub_id, c_cid, vstdate, proj_status_id, "
        "proj_admin_chk_id, proj_mn_fullname, house_name, moo, chw, amp, tmb, b7, d1, money_proj, "
        "year_1, year_2, year_3, year_4, year_5, year_1_status, year_2_status, year_3_status, "
        "year_4_status, year_5_status) VALUES (2, 2, 2, 1, 2, 2, 'กิจกรรมหลัก ทดสอบ', 'โครงการทดสอบ', "
        "2, 2, 3, '1100000000022', '2026-10-01', 2, 3, 'นางทดสอบ เจ้าหน้าที่', 'ดอยปุย', '11', "
        "'50', '01', '08', 'ดอยสุเทพ', '1', 3000000000, 0, 0, 3000000000, 0, 0, NULL, NULL, 1, NULL, "
        "NULL)"));
    // LAST_INSERT_ID reports the key the server gave the insert above; this relies on db.exec and
    // db.scalar sharing one session.
    return db.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

void addMasterPlans(ScratchDb& db, int projId, const QList<int>& plans)
{
    // Each plan becomes one m23_list row in period 2, the project's period, and so one more row of
    // the data-set view.
    for (int m : plans)
        db.exec(QStringLiteral("INSERT INTO m23_list (proj_id, main_year_id, m23_id) VALUES (%1, 2, %2)")
                    .arg(projId).arg(m));
}

} // namespace

// Each private slot is a test case, run in declaration order against the single m_db. A slot
// ending in _data supplies rows to the slot of the same name without that suffix.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void everyTableIsInnoDbTis620WithPrimaryKey();
    void databaseAssignsTheKeys_data();
    void databaseAssignsTheKeys();
    void dataSetColumnsFollowTheView();
    void viewGivesOneRowPerMasterPlan_data();
    void viewGivesOneRowPerMasterPlan();
    void viewResolvesNames();
    void viewLocationTexts_data();
    void viewLocationTexts();
    void methodNames_data();
    void methodNames();
    void importCopiesAndDeleteRemovesEveryPeriod();
    void reviewLogAndItsView();
    void groupingBesideColumnsRunsInStrictMode();
    void thaiTextIsStoredAsTis620();
    void characterOutsideTis620IsRefused();
    void addressStatements_data();
    void addressStatements();
    void loginNameComparesExactly();
    void amountsHoldLargeBudgets();
    void earlierYearViewAndCarryOver();

private:
    // Owned here, built once in initTestCase and kept until the test object is destroyed, so every
    // case shares one scratch database.
    std::unique_ptr<ScratchDb> m_db;
};

void TestSchema::initTestCase()
{
    // The fixture list given here decides the reference data (periods, agencies, codes, addresses,
    // users) that every expected name and count below depends on.
    m_db = std::make_unique<ScratchDb>(QStringList{kFixture});
}

// QtTest calls this after every data row of every case. Tables not listed here, such as
// organize_list, keep whatever a case adds unless that case removes it itself.
void TestSchema::cleanup()
{
    // every case starts from the fixture: no projects, no data set, no logs
    for (const char* table : {"regist_project_new", "m23_list", "data_project", "log_chk_proj",
                              "regist_project", "tmp_project_2565"})
        m_db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

void TestSchema::everyTableIsInnoDbTis620WithPrimaryKey()
{
    // The subquery counts PRIMARY KEY constraints per table; a value of 1 means the table has its
    // primary key. Views are left out by the TABLE_TYPE filter.
    const auto tables = m_db->rows(QStringLiteral(
        "SELECT t.TABLE_NAME, t.ENGINE, t.TABLE_COLLATION, "
        "(SELECT COUNT(*) FROM information_schema.TABLE_CONSTRAINTS c WHERE c.TABLE_SCHEMA = t.TABLE_SCHEMA "
        " AND c.TABLE_NAME = t.TABLE_NAME AND c.CONSTRAINT_TYPE = 'PRIMARY KEY') "
        "FROM information_schema.TABLES t WHERE t.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE'"));
    // Requiring at least 30 tables stops the loop from passing vacuously against an empty or wrong
    // schema.
    QVERIFY(tables.size() >= 30);
    for (const QVariantList& t : tables) {
        const QByteArray name = t.value(0).toString().toUtf8();
        QVERIFY2(t.value(1).toString() == QStringLiteral("InnoDB"), name.constData());
        // startsWith accepts any tis620 collation, not one named collation.
        QVERIFY2(t.value(2).toString().startsWith(QStringLiteral("tis620")), name.constData());
        QVERIFY2(t.value(3).toInt() == 1, name.constData());
    }
    // every text column of every table is TIS-620 as well
    QCOMPARE(m_db->scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM information_schema.COLUMNS c JOIN information_schema.TABLES t "
                 "ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME "
                 "WHERE c.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE' "
                 "AND c.CHARACTER_SET_NAME IS NOT NULL AND c.CHARACTER_SET_NAME <> 'tis620'")).toInt(), 0);
}

// Pairs each table with the column expected to be its whole primary key.
void TestSchema::databaseAssignsTheKeys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    const char* keys[][2] = {
        {"regist_project_new", "proj_id"}, {"organize_list", "org_id"}, {"organize_sub_list", "org_sub_id"},
        {"main_year", "main_year_id"}, {"proj_numb", "proj_numb_id"}, {"proj_numb_sub", "proj_numb_sub_id"},
        {"pr4_5_list", "pr_id"}, {"users", "user_id"}, {"log_chk_proj", "log_id"},
        {"proj_comment", "comment_id"}, {"m23_list", "m23_list_id"}, {"proj_plan_3m", "plan_3m_id"},
        {"proj_success", "success_id"}, {"user_regist", "user_regist_id"}, {"chang_log", "chang_log_id"},
        {"regist_project", "proj_id"}, {"data_project", "data_id"}, {"tmp_project_2565", "entry_id"},
    };
    // Each row is named after its table, so a failure names the table.
    for (const auto& k : keys)
        QTest::newRow(k[0]) << QString::fromLatin1(k[0]) << QString::fromLatin1(k[1]);
}

void TestSchema::databaseAssignsTheKeys()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    // Joins the primary key's columns to COLUMNS to read each one's EXTRA, where the server marks
    // auto_increment.
    const auto rows = m_db->rows(QStringLiteral(
        "SELECT c.EXTRA FROM information_schema.KEY_COLUMN_USAGE k JOIN information_schema.COLUMNS c "
        "ON c.TABLE_SCHEMA = k.TABLE_SCHEMA AND c.TABLE_NAME = k.TABLE_NAME AND c.COLUMN_NAME = k.COLUMN_NAME "
        "WHERE k.TABLE_SCHEMA = DATABASE() AND k.TABLE_NAME = '%1' AND k.CONSTRAINT_NAME = 'PRIMARY'")
                                     .arg(table));
    QCOMPARE(rows.size(), 1);  // a single-column key ...
    QVERIFY(rows.first().value(0).toString().contains(QStringLiteral("auto_increment")));  // ... numbered by the server
    const auto keyName = m_db->rows(QStringLiteral(
        "SELECT COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_NAME = '%1' AND CONSTRAINT_NAME = 'PRIMARY'").arg(table));
    // first() is reached only after the row-count check above has passed, because a failed
    // QCOMPARE returns from the case.
    QCOMPARE(keyName.first().value(0).toString(), key);
}

// The import copies the view into data_project with a positional INSERT of SELECT * plus
// DATE(NOW()) as c_date. So data_project must hold the view's visible columns, with the same
// names, types and order, followed by one date column c_date. The invisible key data_id is left
// out by visibleColumns.
void TestSchema::dataSetColumnsFollowTheView()
{
    const QList<Column> view = visibleColumns(*m_db, QStringLiteral("show_project_data_new"));
    QList<Column> table = visibleColumns(*m_db, QStringLiteral("data_project"));
    QVERIFY(!view.isEmpty());
    // With the 53 listed view columns, data_project must show 54.
    QCOMPARE(table.size(), view.size() + 1);
    QCOMPARE(table.last().name, QStringLiteral("c_date"));
    QCOMPARE(table.last().type, QStringLiteral("date"));
    table.removeLast();
    QCOMPARE(names(table), names(view));
    // Types are compared position by position so each view value lands in a column of the same
    // data type.
    for (int i = 0; i < view.size(); ++i)
        QVERIFY2(table.at(i).type == view.at(i).type, qPrintable(view.at(i).name));

    // the columns the readers of the data set rely on, in the order they are listed
    const QStringList listed{
        QStringLiteral("proj_id"), QStringLiteral("main_year_id"), QStringLiteral("main_year"), QStringLiteral("numb"),
        QStringLiteral("proj_numb_name"), QStringLiteral("numb_sub"), QStringLiteral("proj_numb_sub_name"),
        QStringLiteral("money_id"), QStringLiteral("money_name"), QStringLiteral("proj_name_full"),
        QStringLiteral("proj_name"), QStringLiteral("plan_work_name"), QStringLiteral("house_name"),
        QStringLiteral("moo"), QStringLiteral("tmb"), QStringLiteral("amp"), QStringLiteral("chw"),
        QStringLiteral("c_code"), QStringLiteral("full_name"), QStringLiteral("site"), QStringLiteral("dot_id"),
        QStringLiteral("dat_name"), QStringLiteral("m23"), QStringLiteral("p23"), QStringLiteral("d1"),
        QStringLiteral("d1_name"), QStringLiteral("money_proj"), QStringLiteral("year_1"), QStringLiteral("year_2"),
        QStringLiteral("year_3"), QStringLiteral("year_4"), QStringLiteral("year_5"), QStringLiteral("year_1_status"),
        QStringLiteral("year_2_status"), QStringLiteral("year_3_status"), QStringLiteral("year_4_status"),
        QStringLiteral("year_5_status"), QStringLiteral("mn_st_m1"), QStringLiteral("mn_st_m2"),
        QStringLiteral("mn_st_m3"), QStringLiteral("mn_st_m4"), QStringLiteral("mn_st_m5"),
        QStringLiteral("proj_mn_fullname"), QStringLiteral("org_id"), QStringLiteral("org_sort_name"),
        QStringLiteral("org_full_name"), QStringLiteral("c_org_id"), QStringLiteral("c_org_sub_id"),
        QStringLiteral("proj_admin_chk_id"), QStringLiteral("proj_admin_chk"), QStringLiteral("proj_status_id"),
        QStringLiteral("proj_status"), QStringLiteral("org_sub_sort_name")};
    // A column added to the view must also be added to data_project before c_date and to this list
    // at the same place.
    QCOMPARE(names(view), listed);
}

// A project without master plans still gives one view row, with m23 and p23 empty. Each further
// plan adds a row.
void TestSchema::viewGivesOneRowPerMasterPlan_data()
{
    QTest::addColumn<QList<int>>("plans");
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << QList<int>{} << 1;
    QTest::newRow("one") << QList<int>{5} << 1;
    QTest::newRow("two") << QList<int>{5, 14} << 2;
}

void TestSchema::viewGivesOneRowPerMasterPlan()
{
    QFETCH(QList<int>, plans);
    QFETCH(int, rows);
    const int id = addProject(*m_db);
    addMasterPlans(*m_db, id, plans);
    // a master plan of the same project in another period does not belong to this row
    m_db->exec(QStringLiteral("INSERT INTO m23_list (proj_id, main_year_id, m23_id) VALUES (%1, 1, 3)").arg(id));

    // Ordered by m23, so the first row belongs to the smallest plan. The data lists plans in
    // ascending order to match plans.first().
    const auto viewRows = m_db->rows(QStringLiteral(
        "SELECT m23, p23 FROM show_project_data_new WHERE proj_id = %1 ORDER BY m23").arg(id));
    QCOMPARE(viewRows.size(), rows);
    if (plans.isEmpty()) {
        QVERIFY(viewRows.first().value(0).isNull());
        QVERIFY(viewRows.first().value(1).isNull());
    } else {
        QCOMPARE(viewRows.first().value(0).toInt(), plans.first());
        // Only the first row's resolved plan text is checked, against the fixture's name for plan
        // 5.
        QCOMPARE(viewRows.first().value(1).toString(), QStringLiteral("การท่องเที่ยว"));
    }

    // the import's statement copies every row, stamped with today's server date
    run(QStringLiteral("INSERT INTO data_project (SELECT *,DATE(NOW()) as c_date FROM show_project_data_new "
                       "WHERE proj_id = :id)"), {{QStringLiteral("id"), id}});
    // The copy must hold exactly as many rows as the view gave, and only this project's rows, as
    // the next check confirms.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_id = %1").arg(id)).toInt(),
             rows);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(DISTINCT proj_id) FROM data_project")).toInt(), 1);
    // The comparison yields 1 when the earliest stamp is today's server date.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT MIN(c_date) = CURDATE() FROM data_project")).toInt(), 1);
}

void TestSchema::viewResolvesNames()
{
    const int id = addProject(*m_db);
    addMasterPlans(*m_db, id, {3});
    const QStringList fields{QStringLiteral("main_year"), QStringLiteral("proj_numb_name"),
                             QStringLiteral("proj_numb_sub_name"), QStringLiteral("money_name"),
                             QStringLiteral("plan_work_name"), QStringLiteral("dat_name"), QStringLiteral("mn_st_m1"),
                             QStringLiteral("mn_st_m3"), QStringLiteral("org_sort_name"),
                             QStringLiteral("org_full_name"), QStringLiteral("proj_admin_chk"),
                             QStringLiteral("proj_status"), QStringLiteral("org_sub_sort_name"), QStringLiteral("site"),
                             QStringLiteral("money_proj"), QStringLiteral("proj_mn_fullname"),
                             QStringLiteral("house_name"), QStringLiteral("moo")};
    // Only the named fields come back, and the indexes below follow the order of fields.
    const auto rows = query(QStringLiteral("SELECT * FROM show_project_data_new WHERE proj_id = :id"), fields,
                            {{QStringLiteral("id"), id}});
    QCOMPARE(rows.size(), 1);
    const QVariantList& r = rows.first();
    QCOMPARE(r.at(0).toString(), QStringLiteral("แผนพัฒนาจังหวัด พ.ศ. 2566-2570"));
    QCOMPARE(r.at(1).toString(), QStringLiteral("ประเด็นการพัฒนาที่ 1 ส่งเสริมการท่องเที่ยวเชิงสร้างสรรค์และวัฒนธรรม"));
    QCOMPARE(r.at(2).toString(), QStringLiteral("โครงการพัฒนาศักยภาพแหล่งท่องเที่ยวและสินค้าทางวัฒนธรรม"));
    QCOMPARE(r.at(3).toString(), QStringLiteral("งบจังหวัด"));
    QCOMPARE(r.at(4).toString(), QStringLiteral("แผนงานยุทธศาสตร์"));
    QCOMPARE(r.at(5).toString(), QStringLiteral("ยุทธศาสตร์ชาติด้านการสร้างความสามารถในการแข่งขัน"));
    // addProject leaves year_1_status NULL, so the view has no status name for year 1.
    QVERIFY(r.at(6).isNull());  // year 1 without a status
    // year_3_status 1 resolves to a name through the view.
    QCOMPARE(r.at(7).toString(), QStringLiteral("เสนอขอรับงบประมาณ"));
    QCOMPARE(r.at(8).toString(), QStringLiteral("กษจ.ชม."));
    QCOMPARE(r.at(9).toString(), QStringLiteral("สำนักงานเกษตรจังหวัดเชียงใหม่"));
    QCOMPARE(r.at(10).toString(), QStringLiteral("ตรวจสอบโครงการสำเร็จ"));
    QCOMPARE(r.at(11).toString(), QStringLiteral("ผ่านการพิจารณา"));
    QCOMPARE(r.at(12).toString(), QStringLiteral("ยส."));
    QCOMPARE(r.at(13).toString(), QStringLiteral("ดอยสุเทพ"));  // site is the project's place text
    // Read as 64-bit because 3,000,000,000 does not fit an int.
    QCOMPARE(r.at(14).toLongLong(), 3000000000LL);
    QCOMPARE(r.at(15).toString(), QStringLiteral("นางทดสอบ เจ้าหน้าที่"));
    QCOMPARE(r.at(16).toString(), QStringLiteral("ดอยปุย"));
    QCOMPARE(r.at(17).toString(), QStringLiteral("11"));

    // a work group registered under another agency is not the project's group in the data set
    m_db->exec(QStringLiteral("UPDATE regist_project_new SET c_org_sub_id = 1 WHERE proj_id = %1").arg(id));
    QVERIFY(m_db->scalar(QStringLiteral("SELECT org_sub_sort_name FROM show_project_data_new WHERE proj_id = %1")
                             .arg(id)).isNull());
}

void TestSchema::viewLocationTexts_data()
{
    // QVariant columns let a null QVariant mean SQL NULL, both for the codes written and for the
    // texts expected.
    QTest::addColumn<QVariant>("chw");
    QTest::addColumn<QVariant>("amp");
    QTest::addColumn<QVariant>("tmb");
    QTest::addColumn<QVariant>("fullName");
    QTest::addColumn<QVariant>("postalCode");
    const QVariant null;
    QTest::newRow("subdistrict") << QVariant(QStringLiteral("50")) << QVariant(QStringLiteral("01"))
                                 << QVariant(QStringLiteral("08"))
                                 << QVariant(QStringLiteral("ต.สุเทพ อ.เมืองเชียงใหม่ จ.เชียงใหม่"))
                                 << QVariant(QStringLiteral("50200"));
    // A district whose postal codes differ gets no c_code, while the next row's district with one
    // code gets it.
    QTest::newRow("district with several postal codes")
        << QVariant(QStringLiteral("50")) << QVariant(QStringLiteral("01")) << null
        << QVariant(QStringLiteral("อ.เมืองเชียงใหม่ จ.เชียงใหม่")) << null;
    QTest::newRow("district with one postal code")
        << QVariant(QStringLiteral("50")) << QVariant(QStringLiteral("03")) << null
        << QVariant(QStringLiteral("อ.แม่แจ่ม จ.เชียงใหม่")) << QVariant(QStringLiteral("50270"));
    QTest::newRow("province only") << QVariant(QStringLiteral("50")) << null << null
                                   << QVariant(QStringLiteral("จ.เชียงใหม่")) << null;
    QTest::newRow("Bangkok") << QVariant(QStringLiteral("10")) << QVariant(QStringLiteral("30"))
                             << QVariant(QStringLiteral("01"))
                             << QVariant(QStringLiteral("แขวงลาดยาว เขตจตุจักร กรุงเทพมหานคร"))
                             << QVariant(QStringLiteral("10900"));
    QTest::newRow("no location") << null << null << null << null << null;
    // A province code with no address row gives no full name and no postal code.
    QTest::newRow("unknown code") << QVariant(QStringLiteral("99")) << null << null << null << null;
}

void TestSchema::viewLocationTexts()
{
    QFETCH(QVariant, chw);
    QFETCH(QVariant, amp);
    QFETCH(QVariant, tmb);
    QFETCH(QVariant, fullName);
    QFETCH(QVariant, postalCode);
    const int id = addProject(*m_db);
    // A null code is bound as NULL, so a project can have no district or no subdistrict.
    run(QStringLiteral("UPDATE regist_project_new SET chw = :chw, amp = :amp, tmb = :tmb WHERE proj_id = :id"),
        {{QStringLiteral("chw"), chw}, {QStringLiteral("amp"), amp}, {QStringLiteral("tmb"), tmb},
         {QStringLiteral("id"), id}});
    const auto rows = query(QStringLiteral("SELECT * FROM show_project_data_new WHERE proj_id = :id"),
                            {QStringLiteral("full_name"), QStringLiteral("c_code"), QStringLiteral("chw")},
                            {{QStringLiteral("id"), id}});
    QCOMPARE(rows.size(), 1);
    // Nullness is compared separately because a NULL and an empty string both give an empty
    // toString, and that mismatch would otherwise pass.
    QCOMPARE(rows.first().at(0).isNull(), fullName.isNull());
    QCOMPARE(rows.first().at(0).toString(), fullName.toString());
    QCOMPARE(rows.first().at(1).isNull(), postalCode.isNull());
    QCOMPARE(rows.first().at(1).toString(), postalCode.toString());
}

void TestSchema::methodNames_data()
{
    QTest::addColumn<QVariant>("d1");
    QTest::addColumn<QVariant>("name");
    // d1 holds text codes; a null d1 must also give a null name.
    QTest::newRow("by the agency") << QVariant(QStringLiteral("1")) << QVariant(QStringLiteral("ดำเนินการเอง"));
    QTest::newRow("contracted out") << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral("จ้างเหมา"));
    QTest::newRow("not chosen") << QVariant() << QVariant();
}

void TestSchema::methodNames()
{
    QFETCH(QVariant, d1);
    QFETCH(QVariant, name);
    const int id = addProject(*m_db);
    run(QStringLiteral("UPDATE regist_project_new SET d1 = :d1 WHERE proj_id = :id"),
        {{QStringLiteral("d1"), d1}, {QStringLiteral("id"), id}});
    // The name is checked after the import, so it is the value stored in data_project, not only
    // what the view shows.
    run(QStringLiteral("INSERT INTO data_project (SELECT *,DATE(NOW()) as c_date FROM show_project_data_new "
                       "WHERE proj_id = :id)"), {{QStringLiteral("id"), id}});
    const QVariant stored = m_db->scalar(QStringLiteral("SELECT d1_name FROM data_project WHERE proj_id = %1").arg(id));
    QCOMPARE(stored.isNull(), name.isNull());
    QCOMPARE(stored.toString(), name.toString());
}

void TestSchema::importCopiesAndDeleteRemovesEveryPeriod()
{
    const int id = addProject(*m_db);
    addMasterPlans(*m_db, id, {3, 19});
    const QVariantMap p{{QStringLiteral("id"), id}};
    // The import's order: remove earlier copies of the project, then copy it again. The first
    // time, the delete finds nothing.
    run(QStringLiteral("DELETE FROM data_project WHERE proj_id = :id"), p);
    run(QStringLiteral("INSERT INTO data_project (SELECT *,DATE(NOW()) as c_date FROM show_project_data_new "
                       "WHERE proj_id = :id)"), p);
    run(QStringLiteral("UPDATE data_project SET proj_admin_chk_id=5 WHERE proj_id = :id"), p);
    run(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id=5 WHERE proj_id = :id"), p);
    // Two master plans give two copied rows, and both now carry the changed review state.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_project WHERE proj_admin_chk_id = 5")).toInt(), 2);

    // the import's waiting list no longer offers it ...
    m_db->exec(QStringLiteral("UPDATE regist_project_new SET proj_admin_chk_id = 3"));
    // The waiting list offers projects in state 3 whose period-project pair has no copy in an open
    // period. The copy made above is in period 2, so nothing is offered.
    QCOMPARE(
        query(QStringLiteral(
                  "SELECT * FROM show_project_data_new WHERE proj_admin_chk_id =3 AND CONCAT(main_year_id,'-',proj_id) "
                  "NOT IN (SELECT CONCAT(main_year_id,'-',proj_id) FROM data_project WHERE main_year_id in "
                  "(SELECT main_year_id FROM main_year WHERE main_year_status='YES' ) )"),
              {QStringLiteral("proj_id")})
            .size(),
        0);

    // ... and a copy filed under another period goes with the same delete
    m_db->exec(QStringLiteral("UPDATE data_project SET main_year_id = 1 WHERE m23 = 19"));
    run(QStringLiteral("DELETE FROM data_project WHERE proj_id = :id"), p);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM data_project")).toInt(), 0);

    // the data set's rows are numbered by the server; SELECT * does not show that key
    run(QStringLiteral("INSERT INTO data_project (SELECT *,DATE(NOW()) as c_date FROM show_project_data_new "
                       "WHERE proj_id = :id)"), p);
    const auto rows =
        query(QStringLiteral("SELECT * FROM data_project WHERE proj_id = :id"), {QStringLiteral("proj_id")}, p);
    // One row for each of the two master plans.
    QCOMPARE(rows.size(), 2);
    kit::Dataset ds;
    ds.setSql(QStringLiteral("SELECT * FROM data_project"));
    ds.open();
    // The server-numbered key is invisible, so SELECT * from a dataset does not show it and c_date
    // stays the last field.
    QVERIFY(!ds.hasField(QStringLiteral("data_id")));
    QCOMPARE(ds.fieldNames().last(), QStringLiteral("c_date"));
}

void TestSchema::reviewLogAndItsView()
{
    const int a = addProject(*m_db);
    const int b = addProject(*m_db);
    // Values go in by position: a NULL key, which the server numbers, then identity number,
    // period, project and today's date.
    const QString log = QStringLiteral("INSERT log_chk_proj VALUES (NULL, :cid, :main_year_id, :proj_id, DATE(NOW()))");
    // Project a is logged twice by the same person, so the period 2 total for that person is 3
    // rows, not 2 projects.
    for (int proj : {a, b, a})
        run(log, {{QStringLiteral("cid"), QStringLiteral("1100000000011")}, {QStringLiteral("main_year_id"), 2},
                  {QStringLiteral("proj_id"), proj}});
    run(log, {{QStringLiteral("cid"), QStringLiteral("1100000000022")}, {QStringLiteral("main_year_id"), 2},
              {QStringLiteral("proj_id"), b}});
    run(log, {{QStringLiteral("cid"), QStringLiteral("1100000000011")}, {QStringLiteral("main_year_id"), 1},
              {QStringLiteral("proj_id"), a}});
    run(log, {{QStringLiteral("cid"), QStringLiteral("9999999999999")}, {QStringLiteral("main_year_id"), 2},
              {QStringLiteral("proj_id"), a}});  // not a member

    // Six inserts and six distinct keys: every entry got its own number.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(DISTINCT log_id) FROM log_chk_proj")).toInt(), 6);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM log_chk_proj WHERE log_date = CURDATE()")).toInt(), 6);

    // the history window binds the period's number as quoted text
    const auto rows = query(QStringLiteral("SELECT * FROM log_admin_chk WHERE main_year = :main_year"),
                            {QStringLiteral("main_year"), QStringLiteral("user_fullname"), QStringLiteral("total")},
                            {{QStringLiteral("main_year"), QStringLiteral("2")}});
    QMap<QString, int> totals;
    for (const QVariantList& r : rows) {
        QCOMPARE(r.at(0).toInt(), 2);
        totals.insert(r.at(1).toString(), r.at(2).toInt());
    }
    const QMap<QString, int> expected{{QStringLiteral("นายทดสอบ ผู้ดูแลระบบ"), 3},
                                      {QStringLiteral("นางทดสอบ เจ้าหน้าที่"), 1},
                                      {QStringLiteral("9999999999999"), 1}};  // no member: the identity number
    QCOMPARE(totals, expected);
    // Period 1 holds only one entry, bound here as a number instead of text, and still gives one
    // group.
    QCOMPARE(query(QStringLiteral("SELECT * FROM log_admin_chk WHERE main_year = :main_year"),
                   {QStringLiteral("total")}, {{QStringLiteral("main_year"), 1}})
                 .size(),
             1);
}

void TestSchema::groupingBesideColumnsRunsInStrictMode()
{
    // Strict mode makes the server refuse bad values, as the TIS-620 case relies on.
    // ONLY_FULL_GROUP_BY must be off because the report and dashboard statements below select
    // plain columns beside GROUP BY.
    const QString mode = m_db->scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString();
    QVERIFY2(mode.contains(QStringLiteral("STRICT_TRANS_TABLES")), qPrintable(mode));
    QVERIFY2(!mode.contains(QStringLiteral("ONLY_FULL_GROUP_BY")), qPrintable(mode));

    const int a = addProject(*m_db);
    const int b = addProject(*m_db);
    // Project a with two plans and b with none copy as three rows, all in period 2 with the same
    // strategy, money type and statuses.
    addMasterPlans(*m_db, a, {3, 19});
    for (int id : {a, b})
        run(QStringLiteral("INSERT INTO data_project (SELECT *,DATE(NOW()) as c_date FROM show_project_data_new "
                           "WHERE proj_id = :id)"), {{QStringLiteral("id"), id}});

    // the annual report's budget summary: plain columns beside the grouping
    const auto money = query(QStringLiteral(
        "SELECT main_year,proj_numb_name,money_name, SUM(money_proj) as money_proj, SUM(year_1) as year_1,mn_st_m1, "
        "SUM(year_2) as year_2,mn_st_m2, SUM(year_3) as year_3,mn_st_m3, SUM(year_4) as year_4,mn_st_m4, "
        "SUM(year_5) as year_5,mn_st_m5 FROM data_project WHERE main_year_id = :year_id "
        "GROUP BY proj_numb_name,money_id,year_1_status,year_2_status,year_3_status,year_4_status,year_5_status"),
        {QStringLiteral("main_year"), QStringLiteral("money_proj"), QStringLiteral("mn_st_m3")}, {{QStringLiteral("year_id"), QStringLiteral("2")}});
    QCOMPARE(money.size(), 1);
    // Index 1 is money_proj in the field list. All three rows share one group, so the sum is 3 ×
    // 3,000,000,000 = 9,000,000,000.
    QCOMPARE(money.first().at(1).toLongLong(), 9000000000LL);  // three rows of 3,000 million
    QCOMPARE(money.first().at(2).toString(), QStringLiteral("เสนอขอรับงบประมาณ"));

    // the dashboard's grid: whole rows beside the grouping
    const auto dash =
        query(QStringLiteral("SELECT *,COUNT(proj_id) as total FROM data_project "
                             "WHERE main_year_id IN (:main_year_id) GROUP BY org_id, proj_admin_chk_id"),
              {QStringLiteral("org_full_name"), QStringLiteral("total")}, {{QStringLiteral("main_year_id"), 2}});
    QCOMPARE(dash.size(), 1);
    // COUNT(proj_id) counts copied rows, so both projects of one agency and review state give 3.
    QCOMPARE(dash.first().at(1).toInt(), 3);
    const auto chart = query(QStringLiteral("SELECT org_id,org_sort_name,COUNT(DISTINCT proj_id) as total FROM "
                                            "data_project WHERE main_year_id IN (:main_year_id) GROUP BY org_id"),
                             {QStringLiteral("total")}, {{QStringLiteral("main_year_id"), 2}});
    // COUNT(DISTINCT proj_id) counts projects instead, giving 2 for the same rows.
    QCOMPARE(chart.first().at(0).toInt(), 2);
}

void TestSchema::thaiTextIsStoredAsTis620()
{
    run(QStringLiteral("INSERT INTO organize_list (org_full_name, org_sort_name, gov_status) VALUES (:n, :s, 'Y')"),
        {{QStringLiteral("n"), QStringLiteral("ก")}, {QStringLiteral("s"), QStringLiteral("กขค ๑๒")}});
    // In TIS-620 each Thai character is one byte, so the single letter stored through a bound
    // parameter comes back as one byte.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT HEX(org_full_name) FROM organize_list WHERE org_sort_name = 'กขค ๑๒'"))
                 .toString(), QStringLiteral("A1"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT LENGTH(org_sort_name) FROM organize_list WHERE org_full_name = 'ก'"))
                 .toInt(), 6);  // one byte per character
    // text loaded by the client from the UTF-8 fixture is stored the same way
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT HEX(name) FROM thaiaddress WHERE chwpart='50' AND amppart='01' "
                                         "AND tmbpart='08'")).toString(), QStringLiteral("CAD8E0B7BE"));  // สุเทพ
    // cleanup does not empty organize_list, so this case removes what it added and keeps the
    // fixture rows with keys up to 2.
    m_db->exec(QStringLiteral("DELETE FROM organize_list WHERE org_id > 2"));
}

void TestSchema::characterOutsideTis620IsRefused()
{
    const int before = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM organize_list")).toInt();
    // The euro sign has no TIS-620 code. Under strict mode the server refuses the insert and the
    // dataset throws.
    QVERIFY_THROWS_EXCEPTION(kit::DbError,
        run(QStringLiteral("INSERT INTO organize_list (org_full_name) VALUES (:n)"),
            {{QStringLiteral("n"), QStringLiteral("สำนักงาน \u20AC")}}));
    // No partial row is left behind by the refused insert.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM organize_list")).toInt(), before);
}

void TestSchema::addressStatements_data()
{
    // Each row holds a window's statement, its parameters, the expected row count and one name the
    // list must contain, or an empty name for no check.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("name");  // one name the list must offer
    using P = QVariantMap;
    // Provinces are the rows whose district and subdistrict parts are both '00'. The fixture holds
    // three.
    QTest::newRow("provinces") << QStringLiteral("SELECT * FROM show_address WHERE amppart='00' and tmbpart='00'")
                               << P{} << 3 << QStringLiteral("เชียงใหม่");
    QTest::newRow("districts of Chiang Mai")
        << QStringLiteral("SELECT * FROM thaiaddress where chwpart=:chw_id AND codetype=2 AND tmbpart=00")
        << P{{QStringLiteral("chw_id"), QStringLiteral("50")}} << 25 << QStringLiteral("เมืองเชียงใหม่");
    QTest::newRow("subdistricts of Mueang Chiang Mai")
        << QStringLiteral("SELECT * FROM thaiaddress WHERE chwpart=:chw_id AND codetype=3 AND amppart=:amp_id")
        << P{{QStringLiteral("chw_id"), QStringLiteral("50")}, {QStringLiteral("amp_id"), QStringLiteral("01")}} << 16
        << QStringLiteral("สุเทพ");
    // A null province is bound as NULL, and chwpart = NULL is never true, so the list is empty.
    QTest::newRow("no province chosen")
        << QStringLiteral("SELECT * FROM thaiaddress where chwpart=:chw_id AND codetype=2 AND tmbpart=00")
        << P{{QStringLiteral("chw_id"), QVariant()}} << 0 << QString();
    // the earlier-year lists include the unit's own row
    QTest::newRow("earlier-year districts")
        << QStringLiteral("SELECT * FROM thaiaddress where chwpart=:chw_id AND tmbpart=00")
        << P{{QStringLiteral("chw_id"), QStringLiteral("50")}} << 26 << QStringLiteral("เชียงใหม่");
    QTest::newRow("earlier-year subdistricts")
        << QStringLiteral("SELECT * FROM thaiaddress WHERE chwpart=:chw_id AND amppart=:amp_id")
        << P{{QStringLiteral("chw_id"), QStringLiteral("50")}, {QStringLiteral("amp_id"), QStringLiteral("07")}} << 12
        << QStringLiteral("แม่ริม");
}

void TestSchema::addressStatements()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    QFETCH(int, rows);
    QFETCH(QString, name);
    // name is the only field fetched, so r.first() below is the name.
    const auto result = query(sql, {QStringLiteral("name")}, params);
    QCOMPARE(result.size(), rows);
    if (!name.isEmpty()) {
        QStringList names;
        for (const QVariantList& r : result)
            names << r.first().toString();
        QVERIFY2(names.contains(name), qPrintable(names.join(QLatin1Char(','))));
    }
}

void TestSchema::loginNameComparesExactly()
{
    const auto find = [](const QString& name) {
        // The LEFT JOIN yields one row per matching log_chk entry of the user's role, which is why
        // a role returns several rows.
        return query(QStringLiteral("SELECT u.* FROM user_regist u LEFT JOIN log_chk l ON l.type=u.user_chk "
                                    "WHERE (u.username=:username AND u.user_chk is not null AND u.user_status='Y')"),
                     {QStringLiteral("user_chk")}, {{QStringLiteral("username"), name}}).size();
    };
    QCOMPARE(find(QStringLiteral("admin")), 9);  // one row per profile entry of the role
    QCOMPARE(find(QStringLiteral("staff")), 5);
    QCOMPARE(find(QStringLiteral("user")), 3);
    // The username comparison must be exact. A case-insensitive collation would match the admin
    // rows here, and so would a PAD SPACE comparison for the trailing blank below.
    QCOMPARE(find(QStringLiteral("Admin")), 0);
    QCOMPARE(find(QStringLiteral("admin ")), 0);  // no padding with blanks either
}

void TestSchema::amountsHoldLargeBudgets()
{
    const int id = addProject(*m_db);
    // 12,500,000,000 is above 2^32, so year_5 must hold 64-bit values and keep them through the
    // view.
    run(QStringLiteral("UPDATE regist_project_new SET money_proj = :m, year_5 = :m WHERE proj_id = :id"),
        {{QStringLiteral("m"), 12500000000LL}, {QStringLiteral("id"), id}});
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT year_5 FROM show_project_data_new WHERE proj_id = %1").arg(id))
                 .toLongLong(), 12500000000LL);
    // 2,500,000,000 is above the signed 32-bit limit of 2,147,483,647, which strict mode would
    // refuse for a plain INT column.
    m_db->exec(QStringLiteral("INSERT INTO regist_project (proj_year, year_1, year_total) VALUES "
                              "('2567', 2500000000, 2500000000)"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT year_total FROM regist_project")).toLongLong(), 2500000000LL);
}

void TestSchema::earlierYearViewAndCarryOver()
{
    // the view carries every column of the table, then the names
    const QStringList table = names(visibleColumns(*m_db, QStringLiteral("regist_project")));
    const QStringList view = names(visibleColumns(*m_db, QStringLiteral("show_project_data")));
    // The view must start with every visible column of regist_project, in order, followed by the
    // six resolved names.
    QCOMPARE(view.mid(0, table.size()), table);
    QCOMPARE(view.mid(table.size()), (QStringList{QStringLiteral("proj_numb_name"),
                                                  QStringLiteral("proj_numb_sub_name"), QStringLiteral("h_name"),
                                                  QStringLiteral("m_name"), QStringLiteral("full_name"),
                                                  QStringLiteral("nation")}));
    // The carry-over below inserts fourteen values by position, and the key entry_id is invisible,
    // so fourteen visible columns must remain.
    QCOMPARE(visibleColumns(*m_db, QStringLiteral("tmp_project_2565")).size(), 14);

    // Project 1 has a full address, and project 2 has subdistrict '00' and no house, village or
    // site. Project 3 is marked chk_2566 'YES' with data_imp 'N', so the carry-over must skip it.
    m_db->exec(QStringLiteral(
        "INSERT INTO regist_project (proj_id, proj_year, proj_name, house_name, moo, chw, amp, tmb, site, money, "
        "numb, numb_sub, year_1, year_2, year_3, year_4, year_5, year_total, ogr_work, chk_2566, main_id, "
        "data_imp, dot_id) VALUES "
        "(1, '2567', 'ขุดลอกลำเหมือง', 'สันโป่ง', '9', '50', '07', '03', 'ยาว 2 กม.', 'งบจังหวัด', 1, 1, "
        " 0, 100, 200, 0, 0, 300, 'อบต.สันโป่ง', 'NO', '', 'Y', 5), "
        "(2, '2567', 'อบรมอาสาสมัคร', NULL, NULL, '50', '07', '00', NULL, 'งบจังหวัด', 1, 1, "
        " 0, 50, 0, 0, 0, 50, 'ทสจ.', 'NO', NULL, 'Y', NULL), "
        "(3, '2567', 'ไม่ต้องนำเข้า', NULL, NULL, '50', '00', '00', NULL, 'งบจังหวัด', 1, 1, "
        " 0, 0, 0, 0, 0, 0, 'สนจ.', 'YES', 'CM-01', 'N', NULL)"));
    const auto names3 = m_db->rows(QStringLiteral("SELECT h_name, m_name, full_name, nation, proj_numb_name "
                                                  "FROM show_project_data ORDER BY proj_id"));
    QCOMPARE(names3.size(), 3);
    QCOMPARE(names3.at(0).at(0).toString(), QStringLiteral("สันโป่ง"));
    QCOMPARE(names3.at(0).at(2).toString(), QStringLiteral("ต.สันโป่ง อ.แม่ริม จ.เชียงใหม่"));
    QCOMPARE(names3.at(0).at(3).toString(),
             QStringLiteral("ยุทธศาสตร์ชาติด้านการสร้างการเติบโตบนคุณภาพชีวิตที่เป็นมิตรต่อสิ่งแวดล้อม"));
    QCOMPARE(names3.at(0).at(4).toString(), QStringLiteral("ประเด็นการพัฒนาที่ 1 ส่งเสริมเศรษฐกิจสร้างสรรค์"));
    // Subdistrict '00' drops the subdistrict part, and district '00' on the next row leaves only
    // the province.
    QCOMPARE(names3.at(1).at(2).toString(), QStringLiteral("อ.แม่ริม จ.เชียงใหม่"));  // "00" = no subdistrict
    QCOMPARE(names3.at(2).at(2).toString(), QStringLiteral("จ.เชียงใหม่"));

    // the carry-over inserts fourteen values by position
    run(QStringLiteral(
        "INSERT INTO tmp_project_2565 (SELECT '' AS main_id,tmp.proj_id, tmp.proj_numb_name,tmp.proj_year,"
        "tmp.numb_sub, GROUP_CONCAT(tmp.proj_name, IF(tmp.h_name IS NULL,' ',tmp.h_name), IF(tmp.m_name IS NULL,"
        "' ',tmp.m_name), IF(tmp.full_name IS NULL,' ',tmp.full_name), IF(tmp.site IS NULL,' ',tmp.site) ) "
        "proj_full, tmp.nation,tmp.money,tmp.ogr_work, tmp.year_1,tmp.year_2,tmp.year_3,tmp.year_4,tmp.year_5 "
        "FROM (SELECT * FROM show_project_data) tmp WHERE tmp.chk_2566 = 'NO' AND (tmp.main_id IS NULL OR "
        "tmp.main_id='') AND tmp.data_imp ='Y' GROUP BY tmp.proj_id)"));
    // Marks the carried rows 'OK' so the same condition no longer matches them on a later run.
    run(QStringLiteral("UPDATE regist_project SET data_imp='OK' WHERE chk_2566 = 'NO' AND (main_id IS NULL OR "
                       "main_id='') AND data_imp ='Y'"));
    const auto entries = m_db->rows(QStringLiteral("SELECT main_id, id, pj_name, m2, m3 FROM tmp_project_2565 "
                                                   "ORDER BY id"));
    QCOMPARE(entries.size(), 2);
    // main_id comes from the literal '' in the statement, not from the source row.
    QCOMPARE(entries.at(0).at(0).toString(), QString());
    QCOMPARE(entries.at(0).at(2).toString(),
             QStringLiteral("ขุดลอกลำเหมืองสันโป่ง9ต.สันโป่ง อ.แม่ริม จ.เชียงใหม่ยาว 2 กม."));
    // m3 receives year_3 by position, which is 200 for project 1.
    QCOMPARE(entries.at(0).at(4).toLongLong(), 200LL);
    // Project 2 has no house or village name, giving two blanks after the project name, then the
    // place text and a trailing blank for the missing site.
    QCOMPARE(entries.at(1).at(2).toString(), QStringLiteral("อบรมอาสาสมัคร  อ.แม่ริม จ.เชียงใหม่ "));
    // Only the two carried projects are marked; project 3 keeps 'N'.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM regist_project WHERE data_imp='OK'")).toInt(), 2);
    // the list's rows have a key of their own, reachable by name
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(DISTINCT entry_id) FROM tmp_project_2565")).toInt(), 2);
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
