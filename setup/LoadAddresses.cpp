/*
 * Loads the address codes into thaiaddress, after checking the schema fits this program. A table
 * that already holds rows is refused without replace before anything changes; with replace, the
 * delete and the load run inside the same kit::runTransaction call.
 */
#include "setup/LoadAddresses.h"

#include "setup/ScriptRunner.h"

#include "db/SchemaVersion.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/data/TransactionRetry.h"

namespace setup {

int loadAddresses(kit::Connection* connection, bool replace, QTextStream& out, const QString& file)
{
    SchemaVersion::ensureCompatible(connection);
    const int before = scalar(connection, QStringLiteral("SELECT COUNT(*) FROM thaiaddress")).toInt();
    if (before > 0 && !replace)
        throw kit::Error(QStringLiteral("The table thaiaddress holds %1 rows already; --replace replaces "
                                        "them with the national codes.").arg(before));
    int after = 0;
    kit::runTransaction(connection, [&] {
        if (before > 0)
            execute(connection, QStringLiteral("DELETE FROM thaiaddress"));
        runSqlFile(connection, file);
        // The count is taken inside the transaction, so it is the number of rows the file left
        // there.
        after = scalar(connection, QStringLiteral("SELECT COUNT(*) FROM thaiaddress")).toInt();
    });
    out << "Loaded " << after << " provinces, districts and subdistricts into thaiaddress"
        << (before > 0 ? QStringLiteral(" (replacing %1 rows).").arg(before) : QStringLiteral(".")) << Qt::endl;
    return after;
}

} // namespace setup
