#pragma once
// Shared by the earlier-year tests: the fixture's projects and list entries afresh, and a
// stand-in view that gives a project several rows (one per place), as the deployment's view can.
#include "tests/support/ScratchDb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace legacyfixture {

inline void reset(testsupport::ScratchDb& db)
{
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_mark"));
    db.exec(QStringLiteral("DELETE FROM tmp_project_2565"));
    db.exec(QStringLiteral("DELETE FROM regist_project"));
    db.loadFile(QStringLiteral("tests/legacy/fixtures/legacy.sql"));
}

// show_project_data with one row per place of test_places (a project without places keeps
// one row, its full_name then the places' NULL).
inline void useSeveralRowsPerProject(testsupport::ScratchDb& db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS test_places (proj_id INT, place VARCHAR(200)) "
                           "DEFAULT CHARSET=tis620"));
    db.exec(QStringLiteral("DELETE FROM test_places"));
    db.exec(QStringLiteral(
        "CREATE OR REPLACE SQL SECURITY INVOKER VIEW show_project_data AS SELECT r.*, n.proj_numb_name, "
        "ns.proj_numb_sub_name, r.house_name AS h_name, r.moo AS m_name, x.place AS full_name, "
        "CAST(NULL AS CHAR) AS nation FROM regist_project r "
        "LEFT JOIN proj_numb n ON n.proj_numb_id = r.numb "
        "LEFT JOIN proj_numb_sub ns ON ns.proj_numb_sub_id = r.numb_sub "
        "LEFT JOIN test_places x ON x.proj_id = r.proj_id"));
}

// Puts back the view of db/schema.
inline void restoreView(testsupport::ScratchDb& db)
{
    QFile file(testsupport::ScratchDb::sourceDir() + QStringLiteral("/db/schema/07_legacy.sql"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const int start = text.indexOf(QStringLiteral("CREATE SQL SECURITY INVOKER VIEW show_project_data"));
    QVERIFY(start >= 0);
    const int end = text.indexOf(QLatin1Char(';'), start);
    QString statement = text.mid(start, end - start);
    statement.replace(QStringLiteral("CREATE SQL"), QStringLiteral("CREATE OR REPLACE SQL"));
    db.exec(statement);
}

} // namespace legacyfixture
