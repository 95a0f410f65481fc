// Large lists: the data layer opening 50,000 rows of 46 columns (plain and through a statement
// with a parameter), and the grid showing, moving to the end of and grouping 65,536 rows.
// Prints one line with the times; exits non-zero when a figure passes its limit (10 s for an
// opening, 15 s for the grid), limits that a working build meets many times over.
//
//   bench_large_lists
//
// Needs the test server (VELMORA_TEST_* as for the tests); works in a scratch database.
#include "tests/support/ScratchDb.h"
#include "kit/data/Dataset.h"
#include "kit/ui/DbGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <cstdio>

namespace {

qint64 timed(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.elapsed();
}

void makeWideTable(testsupport::ScratchDb& db)
{
    QStringList columns;
    QStringList values;
    for (int i = 1; i <= 45; ++i) {
        const bool text = i % 3 == 0;
        columns << QStringLiteral("c%1 %2").arg(i).arg(text ? QStringLiteral("VARCHAR(100)") : QStringLiteral("INT"));
        values << (text ? QStringLiteral("CONCAT('โครงการ ', seq)") : QStringLiteral("seq + %1").arg(i));
    }
    db.exec(QStringLiteral("CREATE TABLE wide_kt (id INT PRIMARY KEY, %1) DEFAULT CHARSET=tis620")
                .arg(columns.join(QStringLiteral(", "))));
    db.exec(QStringLiteral("INSERT INTO wide_kt SELECT seq, %1 FROM seq_1_to_50000")
                .arg(values.join(QStringLiteral(", "))));
    db.exec(QStringLiteral("CREATE TABLE ui_big (n INT PRIMARY KEY, label VARCHAR(30)) DEFAULT CHARSET=tis620"));
    db.exec(QStringLiteral("INSERT INTO ui_big SELECT seq, CONCAT('รายการ ', seq % 97) FROM seq_1_to_65536"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testsupport::ScratchDb db;
    makeWideTable(db);

    kit::Dataset plain;
    plain.setSql(QStringLiteral("SELECT * FROM wide_kt ORDER BY id"));
    const qint64 plainMs = timed([&] { plain.open(); });

    kit::Dataset bound;
    bound.setSql(QStringLiteral("SELECT * FROM wide_kt WHERE id > :from ORDER BY id"));
    bound.setParam(QStringLiteral("from"), 0);
    const qint64 boundMs = timed([&] { bound.open(); });

    kit::Dataset big;
    big.setSql(QStringLiteral("SELECT n, label FROM ui_big ORDER BY n"));
    big.open();
    kit::DbGrid grid;
    const qint64 gridMs = timed([&] {
        grid.addColumn({QStringLiteral("##"), QString(), kit::ColumnKind::RowNumber});
        grid.addColumn({QStringLiteral("n"), QStringLiteral("n"), kit::ColumnKind::Number});
        grid.addColumn({QStringLiteral("label"), QStringLiteral("label")});
        grid.setDataset(&big);
        grid.resize(600, 400);
        grid.show();
        QApplication::processEvents();
        big.last();
        QApplication::processEvents();
        grid.setGroupColumns({2});
        QApplication::processEvents();
    });

    const bool rowsRight = plain.rowCount() == 50000 && bound.rowCount() == 50000
                           && grid.visibleRowOrder().size() == 65536;
    const bool ok = rowsRight && plainMs < 10000 && boundMs < 10000 && gridMs < 15000;
    std::printf("large lists: 50000 rows x 46 columns opened in %lld ms (with a parameter %lld ms); "
                "grid of 65536 rows shown, moved to the end and grouped in %lld ms%s: %s\n",
                plainMs, boundMs, gridMs, rowsRight ? "" : " (WRONG ROW COUNTS)", ok ? "ok" : "TOO SLOW");
    return ok ? 0 : 1;
}
