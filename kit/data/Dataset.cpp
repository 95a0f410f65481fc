#include "kit/data/Dataset.h"
#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/data/FieldValue.h"
#include "kit/data/RepeatedTexts.h"
#include "kit/data/SessionStatements.h"
#include "kit/data/SqlErrors.h"
#include "kit/data/SqlText.h"
#include "kit/data/StoredText.h"
#include "kit/data/TableInfo.h"
#include "kit/data/TransactionRetry.h"

#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>
#include <utility>

namespace kit {

namespace fv = fieldvalue;

namespace {

const QString kClosed = QStringLiteral("dataset is closed");
const QString kNotEditing = QStringLiteral("not in edit or insert mode");
const QString kEmpty = QStringLiteral("dataset is empty");
// The server's numbers for a value too long for its column and a number out of its range.
constexpr int kDataTooLong = 1406;
constexpr int kOutOfRange = 1264;

// A value as a whole number for the range check of an integer column. Digits beyond 64 bits are
// "beyond" (their sign says which end); anything else that is no whole number is left to the
// server.
enum class WholeNumber { No, Number, BeyondLargest, BeyondSmallest };

WholeNumber wholeNumber(const QVariant& v, qint64* out)
{
    bool ok = false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::SChar:
        *out = v.toLongLong();
        return WholeNumber::Number;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return WholeNumber::BeyondLargest;
        *out = v.toLongLong();
        return WholeNumber::Number;
    case QMetaType::QString: {
        static const QRegularExpression digits(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
        const QString text = v.toString();
        if (!digits.match(text).hasMatch())
            return WholeNumber::No;
        *out = text.trimmed().toLongLong(&ok);
        if (ok)
            return WholeNumber::Number;
        return text.trimmed().startsWith(u'-') ? WholeNumber::BeyondSmallest : WholeNumber::BeyondLargest;
    }
    default:
        return WholeNumber::No;
    }
}

// Runs one statement. Without values it goes to the server as it is; with values it runs as a
// statement the server keeps prepared for the session (data/SessionStatements.h: values bound,
// never part of SQL text, the result read as a plain result set).
QSqlQuery runStatementOnce(Connection* conn, const QString& text, const QVariantList& values,
                           QVariant* insertId)
{
    if (!values.isEmpty())
        return SessionStatements::of(conn)->execute(text, values, insertId);
    QSqlQuery q(conn->database());
    q.setForwardOnly(true);
    if (!q.exec(text))
        throwDbError(q.lastError());
    if (insertId)
        *insertId = q.lastInsertId();
    return q;
}

// Whether a statement only reads, so that it may run again on a new session after the old one
// was lost. Anything else (and anything in a transaction) is never repeated blindly.
enum class Access { Read, Write };

bool looksLikeRead(const QString& text)
{
    static const QRegularExpression read(QStringLiteral("^\\s*\\(*\\s*(SELECT|WITH|SHOW)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read.match(text).hasMatch();
}

QSqlQuery runStatement(Connection* conn, const QString& text, const QVariantList& values,
                       QVariant* insertId = nullptr, Access access = Access::Write)
{
    try {
        return runStatementOnce(conn, text, values, insertId);
    } catch (const DbError& e) {
        if (!isConnectionLost(e.serverCode()))
            throw;
        conn->recover(e, access == Access::Read && looksLikeRead(text)); // throws unless repeatable
        return runStatementOnce(conn, text, values, insertId);
    }
}

// A statement's result, read completely before the dataset adopts it.
struct Fetched {
    QStringList names;             // unique, as the dataset offers them
    QVector<QString> driverNames;  // as the server named them
    QVector<QString> tables;       // the table (alias) each column came from; empty for expressions
    QVector<QMetaType> types;
    QVector<QVector<QVariant>> rows;
    QVariantList values;           // the parameter values it was read with
};

} // namespace

struct Dataset::Private {
    Dataset* q = nullptr;
    Connection* conn = nullptr;

    QString sql;
    sqltext::PositionalSql positional;
    QHash<QString, QVariant> params;   // lower-case name -> value
    QHash<QString, QString> paramSpelling;
    QString explicitUpdateTable;
    QString updateCondition;       // what a stored row must meet to be updated ('' = nothing)
    QString updateRefusal;

    // open state
    bool active = false;
    State state = State::Inactive;
    Fetched data;
    QHash<QString, int> indexByExact;
    QHash<QString, int> indexByLower;
    int current = -1;
    bool eof = true;
    bool bof = true;

    // the pending row
    QVector<QVariant> original;  // edit: the row as it was
    QVector<bool> assigned;      // fields given a value since edit/append
    bool modified = false;
    bool droppingNewRow = false; // cancel() is removing the new row; views must not move now
    int rowBeforeInsert = -1;

    // write-back, worked out on first need after each open
    bool mappingReady = false;
    QString mappingTable;
    QVector<QString> writeColumn;  // per field: the update table's column, or empty

    // master and detail
    QPointer<Dataset> master;
    QList<QPair<QString, QString>> links;
    QList<QMetaObject::Connection> masterConnections;
    bool wantOpen = false;
    QVariantList linkValuesUsed;
    QVariant lastInsertId;         // of the last execute()
    QHash<QString, QString> captions; // lower-case field name -> the caption users know it by
    bool postInTransaction = false;

    // Writes the pending row and leaves it in browse, with beforePost and afterPost around it.
    // The checks of what the columns hold follow beforePost: its handlers may still put a value
    // into its stored form (an identity number typed with dashes, say).
    void postRow()
    {
        emit q->beforePost();
        checkColumnLimits();
        if (state == State::Insert)
            postInsert();
        else
            postUpdate();
        clearPending();
        setState(State::Browse);
        emit q->rowUpdated(current);
        emit q->afterPost();
    }

    // The pending row as typed, for postRowInTransaction.
    struct Pending {
        State state;
        int row;
        QVector<QVariant> values, original;
        QVector<bool> assigned;
        bool modified;
    };

    // Puts the pending row back as it was typed; false when that is no longer possible (a
    // handler closed the dataset or re-read its rows).
    bool restorePending(const Pending& p)
    {
        if (!active || p.row < 0 || p.row >= data.rows.size())
            return false;
        current = p.row;
        data.rows[p.row] = p.values;
        original = p.original;
        assigned = p.assigned;
        modified = p.modified;
        setState(p.state);
        emit q->rowUpdated(p.row);
        return true;
    }

    // The same as one unit through kit::runTransaction: beforePost, the write and afterPost are
    // stored together or not at all. A transaction that lost against another user's write runs
    // the whole unit once more from the row as typed; on a failure that stays, the pending row
    // comes back as typed and the error goes on.
    void postRowInTransaction()
    {
        const Pending typed{state, current, data.rows[current], original, assigned, modified};
        bool firstRun = true;
        try {
            runTransaction(connectionOrThrow(), [&] {
                // A run again starts from the row as typed, not from what the lost run left.
                if (!std::exchange(firstRun, false) && !restorePending(typed))
                    throw ConcurrentEditError(nullptr, kDeadlockErrorCode);
                postRow();
            });
        } catch (...) {
            restorePending(typed);
            throw;
        }
    }

    Connection* connectionOrThrow() const
    {
        Connection* c = conn ? conn : Connection::defaultConnection();
        if (!c)
            throw DbError(QStringLiteral("not connected to the database"));
        c->ensureOpen();
        return c;
    }

    void requireActive() const
    {
        if (!active)
            throw StateError(kClosed);
    }

    int indexOf(const QString& field) const
    {
        if (auto it = indexByExact.constFind(field); it != indexByExact.constEnd())
            return *it;
        return indexByLower.value(field.toLower(), -1);
    }

    int indexOrThrow(const QString& field) const
    {
        requireActive();
        const int i = indexOf(field);
        if (i < 0)
            throw Error(QStringLiteral("Field '%1' not found").arg(field));
        return i;
    }

    const QVariant& currentValue(int i) const
    {
        static const QVariant null;
        if (current < 0 || current >= data.rows.size())
            return null;
        return data.rows[current][i];
    }

    // The current row's field through one of the fieldvalue conversions; a value that does not
    // convert is reported with the field's name.
    template <typename Conversion>
    auto converted(const QString& field, Conversion convert) const
    {
        try {
            return convert(currentValue(indexOrThrow(field)));
        } catch (const ConversionError& e) {
            throw ConversionError(e.message() + QStringLiteral(" (field %1)").arg(field));
        }
    }

    QVariantList boundValues() const
    {
        QVariantList values;
        values.reserve(positional.occurrences.size());
        for (const QString& name : positional.occurrences)
            values.append(params.value(name.toLower()));
        return values;
    }

    QString statementText() const
    {
        return positional.occurrences.isEmpty() ? sql : positional.text;
    }

    QVariantList masterLinkValues() const
    {
        QVariantList values;
        for (const auto& link : links) {
            QVariant v;
            if (master && master->active() && !master->isEmpty() && master->hasField(link.second))
                v = master->value(link.second);
            values.append(v);
        }
        return values;
    }

    void takeLinkParams()
    {
        if (!master)
            return;
        linkValuesUsed = masterLinkValues();
        for (qsizetype i = 0; i < links.size(); ++i)
            params.insert(links[i].first.toLower(), linkValuesUsed[i]);
    }

    Fetched fetch()
    {
        Connection* c = connectionOrThrow();
        const QVariantList values = boundValues();
        QSqlQuery query = runStatement(c, statementText(), values, nullptr, Access::Read);
        Fetched f;
        f.values = values;
        const QSqlRecord rec = query.record();
        const int n = rec.count();
        QSet<QString> taken;
        for (int i = 0; i < n; ++i) {
            const QSqlField field = rec.field(i);
            QString name = field.name();
            f.driverNames.append(name);
            f.tables.append(field.tableName());
            f.types.append(field.metaType());
            // a repeated column name gets a suffix so that every column stays reachable
            QString unique = name;
            for (int k = 1; taken.contains(unique.toLower()); ++k)
                unique = name + QStringLiteral("_%1").arg(k);
            taken.insert(unique.toLower());
            f.names.append(unique);
        }
        if (query.isSelect()) {
            if (query.size() > 0)
                f.rows.reserve(query.size());
            RepeatedTexts texts(n); // a large list holds each repeated text once
            while (query.next()) {
                QVector<QVariant> row(n);
                for (int i = 0; i < n; ++i)
                    row[i] = texts.share(i, query.value(i));
                f.rows.append(std::move(row));
            }
            if (query.lastError().isValid())
                throwDbError(query.lastError());
        }
        return f;
    }

    void adopt(Fetched&& f)
    {
        data = std::move(f);
        indexByExact.clear();
        indexByLower.clear();
        for (int i = 0; i < data.names.size(); ++i) {
            indexByExact.insert(data.names[i], i);
            indexByLower.insert(data.names[i].toLower(), i);
        }
        clearPending();
        mappingReady = false;
    }

    void clearPending()
    {
        original.clear();
        assigned.fill(false, data.names.size());
        modified = false;
    }

    void setState(State s)
    {
        if (state == s)
            return;
        state = s;
        emit q->stateChanged(s);
    }

    void setCurrent(int row)
    {
        if (row == current)
            return;
        current = row;
        emit q->currentRowChanged(row);
    }

    // Before moving away from a pending row: a modified row is posted, an unmodified new row
    // disappears, an unmodified edit simply ends.
    void settlePending()
    {
        if (state == State::Edit || state == State::Insert) {
            if (modified)
                q->post();
            else if (state == State::Insert)
                q->cancel();
            else {
                clearPending();
                setState(State::Browse);
            }
        }
    }

    // Leaving the current row: details settle their own pending rows first (and may refuse
    // with an error, so that nothing moves), then this dataset's pending row is settled.
    void leaveRow()
    {
        emit q->beforeRowChange();
        settlePending();
    }

    // Reads the statement again in place of the rows held; the dataset stays open (and keeps
    // its old rows when the statement fails).
    void reread(bool keepRow)
    {
        leaveRow();
        const int keep = current;
        takeLinkParams();
        adopt(fetch());
        const int count = int(data.rows.size());
        current = count == 0 ? -1 : (keepRow ? qBound(0, keep, count - 1) : 0);
        bof = current <= 0;
        eof = count == 0;
        emit q->rowsReset();
        emit q->currentRowChanged(current);
        for (const QString& name : std::as_const(data.names))
            emit q->fieldChanged(name);
        emit q->afterOpen();
    }

    void closeQuietly()
    {
        active = false;
        state = State::Inactive;
        data = Fetched();
        indexByExact.clear();
        indexByLower.clear();
        current = -1;
        eof = bof = true;
        clearPending();
        mappingReady = false;
    }

    QString updateTable() const
    {
        if (!explicitUpdateTable.isEmpty())
            return explicitUpdateTable;
        const QList<sqltext::TableRef> refs = sqltext::fromTables(sql);
        return refs.isEmpty() ? QString() : refs.first().table;
    }

    // Which result columns belong to the update table: those the server reports as coming from
    // it (by its alias) and whose names are columns of it. Joined and computed columns never do.
    const TableInfo& ensureMapping()
    {
        Connection* c = connectionOrThrow();
        const QString table = updateTable();
        if (table.isEmpty())
            throw Error(QStringLiteral("The statement names no table to write the row to"));
        const TableInfo& info = tableInfo(c, table);
        if (mappingReady && mappingTable == table)
            return info;

        // the aliases under which the server reports the update table's columns: the first table
        // of FROM itself, or every place a table given by setUpdateTable appears
        const QString bareTable = table.section(u'.', -1);
        const QList<sqltext::TableRef> refs = sqltext::fromTables(sql);
        QSet<QString> aliases;
        for (const sqltext::TableRef& ref : refs) {
            if (ref.table.compare(table, Qt::CaseInsensitive) == 0
                || ref.table.section(u'.', -1).compare(bareTable, Qt::CaseInsensitive) == 0)
                aliases.insert(ref.alias.toLower());
            if (explicitUpdateTable.isEmpty())
                break;
        }
        const bool tableInStatement = !aliases.isEmpty();

        writeColumn = QVector<QString>(data.names.size());
        QSet<QString> used;
        for (int i = 0; i < data.names.size(); ++i) {
            const QString column = info.byLowerName.value(data.driverNames[i].toLower());
            if (column.isEmpty() || used.contains(column))
                continue;
            const QString from = data.tables[i].toLower();
            const bool belongs = tableInStatement ? aliases.contains(from) : !from.isEmpty();
            if (!belongs)
                continue;
            writeColumn[i] = column;
            used.insert(column);
        }
        mappingTable = table;
        mappingReady = true;
        return info;
    }

    // WHERE clause and values that find the row by the update table's key.
    QPair<QString, QVariantList> keyCondition(const TableInfo& info, const QVector<QVariant>& row)
    {
        if (info.keyColumns.isEmpty())
            throw Error(QStringLiteral("Table %1 has no primary key; the row cannot be written back")
                            .arg(mappingTable));
        QStringList terms;
        QVariantList values;
        for (const QString& key : info.keyColumns) {
            const int i = writeColumn.indexOf(key);
            if (i < 0)
                throw Error(QStringLiteral("The key column %1 of table %2 is not among the "
                                           "statement's columns")
                                .arg(key, mappingTable));
            terms.append(sqltext::quoteName(key) + QStringLiteral(" = ?"));
            values.append(row[i]);
        }
        return {terms.join(QStringLiteral(" AND ")), values};
    }

    bool rowExists(Connection* c, const QPair<QString, QVariantList>& where)
    {
        QSqlQuery check = runStatement(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2")
                                              .arg(sqltext::quoteName(mappingTable), where.first),
                                       where.second, nullptr, Access::Read);
        return check.next();
    }

    // A changed text holding a character the database cannot store is refused here, before
    // anything is written, so that the row stays pending with the text as typed.
    void checkStoredText() const
    {
        const QVector<QVariant>& row = data.rows[current];
        for (int i = 0; i < row.size(); ++i) {
            const QVariant& v = row[i];
            if (v.typeId() != QMetaType::QString || v.isNull())
                continue;
            const bool changed = state == State::Insert ? assigned.value(i)
                                                        : !fv::sameValue(v, original.value(i));
            if (!changed)
                continue;
            if (const char32_t bad = storedtext::firstUnstorable(v.toString())) {
                const QString caption = captions.value(data.names[i].toLower(), data.names[i]);
                throw Error(storedtext::refusal(caption, bad));
            }
        }
    }

    // A changed text longer than its column holds, or a changed number its integer column cannot
    // hold, is refused here, before anything is written, with the field's caption and its limit:
    // the server's own error names only the column. It stays the error the server would have
    // given (ER_DATA_TOO_LONG, ER_WARN_DATA_OUT_OF_RANGE), for those who catch it.
    void checkColumnLimits()
    {
        const TableInfo& info = ensureMapping();
        const QVector<QVariant>& row = data.rows[current];
        const QLocale english(QLocale::English);
        for (int i = 0; i < row.size(); ++i) {
            const QVariant& v = row[i];
            if (writeColumn[i].isEmpty() || v.isNull())
                continue;
            const bool changed = state == State::Insert ? assigned.value(i)
                                                        : !fv::sameValue(v, original.value(i));
            if (!changed)
                continue;
            const QString column = writeColumn[i].toLower();
            const QString caption = captions.value(data.names[i].toLower(), data.names[i]);
            if (v.typeId() == QMetaType::QString) {
                const qint64 limit = info.maxChars.value(column);
                const qint64 length = v.toString().size();
                if (limit > 0 && length > limit) {
                    throw DbError(QStringLiteral("ช่อง \"%1\" ยาวได้ไม่เกิน %2 ตัวอักษร (ที่พิมพ์ไว้มี %3 ตัวอักษร) "
                                               "กรุณาตัดข้อความให้สั้นลง แล้วบันทึกอีกครั้ง")
                                    .arg(caption, english.toString(limit), english.toString(length)),
                                  kDataTooLong);
                }
            }
            const auto range = info.integerRange.constFind(column);
            if (range == info.integerRange.constEnd())
                continue;
            qint64 number = 0;
            WholeNumber whole = wholeNumber(v, &number);
            if (whole == WholeNumber::Number)
                whole = number > range->second ? WholeNumber::BeyondLargest
                      : number < range->first  ? WholeNumber::BeyondSmallest
                                               : WholeNumber::Number;
            if (whole != WholeNumber::BeyondLargest && whole != WholeNumber::BeyondSmallest)
                continue;
            const QString limit = whole == WholeNumber::BeyondLargest
                ? QStringLiteral("รับจำนวนได้ไม่เกิน %1").arg(english.toString(range->second))
                : range->first == 0 ? QStringLiteral("ไม่รับจำนวนติดลบ")
                                    : QStringLiteral("รับจำนวนได้ไม่น้อยกว่า %1").arg(english.toString(range->first));
            throw DbError(QStringLiteral("ช่อง \"%1\" %2  กรุณาตรวจสอบตัวเลขอีกครั้ง").arg(caption, limit),
                          kOutOfRange);
        }
    }

    void postUpdate()
    {
        const TableInfo& info = ensureMapping();
        Connection* c = connectionOrThrow();
        const QVector<QVariant>& row = data.rows[current];
        QStringList sets;
        QVariantList values;
        // Each written column must still hold what it held when the row was read: otherwise
        // another user changed it meanwhile, and writing would silently undo their change.
        QStringList unchanged, written;
        QVariantList unchangedValues;
        for (int i = 0; i < row.size(); ++i) {
            if (writeColumn[i].isEmpty() || fv::sameValue(row[i], original[i]))
                continue;
            sets.append(sqltext::quoteName(writeColumn[i]) + QStringLiteral(" = ?"));
            values.append(row[i]);
            unchanged.append(sqltext::quoteName(writeColumn[i]) + QStringLiteral(" <=> ?"));
            unchangedValues.append(original[i]);
            written.append(unchanged.last());
        }
        if (sets.isEmpty())
            return;
        const auto key = keyCondition(info, original);
        const QString condition =
            updateCondition.isEmpty() ? QString() : QStringLiteral(" AND (") + updateCondition + QLatin1Char(')');
        const QPair<QString, QVariantList> where{
            key.first + QStringLiteral(" AND ") + unchanged.join(QStringLiteral(" AND ")) + condition,
            key.second + unchangedValues};
        QSqlQuery query = runStatement(c, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                              .arg(sqltext::quoteName(mappingTable),
                                                   sets.join(QStringLiteral(", ")), where.first),
                                       values + where.second);
        if (query.numRowsAffected() != 0)
            return;
        // Nothing changed: the server may already hold exactly these values (written by
        // someone else too, or equal for the server though not for us)
        const QPair<QString, QVariantList> holdsNew{
            key.first + QStringLiteral(" AND ") + written.join(QStringLiteral(" AND ")) + condition,
            key.second + values};
        if (rowExists(c, holdsNew))
            return;
        if (!rowExists(c, key))
            throw DbError(QStringLiteral("The row was not found in %1; another user may have "
                                         "deleted it or changed its key")
                              .arg(mappingTable));
        if (!condition.isEmpty()
            && !rowExists(c, {key.first + condition, key.second}))
            throw UpdateRefusedError(q, updateRefusal);
        throw ConcurrentEditError(q);
    }

    void postInsert()
    {
        const TableInfo& info = ensureMapping();
        Connection* c = connectionOrThrow();
        QVector<QVariant>& row = data.rows[current];
        QStringList columns, marks;
        QVariantList values;
        for (int i = 0; i < row.size(); ++i) {
            if (writeColumn[i].isEmpty() || !assigned[i])
                continue;
            columns.append(sqltext::quoteName(writeColumn[i]));
            marks.append(QStringLiteral("?"));
            values.append(row[i]);
        }
        QVariant id;
        runStatement(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(sqltext::quoteName(mappingTable), columns.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", "))),
                     values, &id);
        if (info.autoIncrementColumn.isEmpty())
            return;
        const int ai = writeColumn.indexOf(info.autoIncrementColumn);
        if (ai < 0 || !fv::isNull(row[ai]))
            return;
        if (id.isValid() && data.types[ai].isValid()) {
            QVariant typed = id;
            if (typed.convert(data.types[ai]))
                id = typed;
        }
        row[ai] = id;
    }
};

// --- errors ------------------------------------------------------------------------------------

ConcurrentEditError::ConcurrentEditError(Dataset* dataset, int serverCode)
    : DbError(QStringLiteral("มีผู้ใช้อื่นแก้ไขรายการนี้หลังจากที่ท่านเปิดไว้ สิ่งที่ท่านแก้ไขจึงยังไม่ได้บันทึก "
                             "(ข้อมูลที่ท่านพิมพ์ไว้ยังอยู่ครบ)"), serverCode),
      m_dataset(dataset)
{
}

UpdateRefusedError::UpdateRefusedError(Dataset* dataset, const QString& refusal)
    : DbError(refusal), m_dataset(dataset)
{
}

// --- construction ------------------------------------------------------------------------------

Dataset::Dataset(QObject* parent, Connection* conn)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->conn = conn;
}

Dataset::~Dataset()
{
    for (const auto& c : std::as_const(d->masterConnections))
        disconnect(c);
}

Connection* Dataset::connection() const
{
    return d->conn ? d->conn : Connection::defaultConnection();
}

// --- statement and parameters ---------------------------------------------------------------

void Dataset::setSql(const QString& sql)
{
    close();
    d->sql = sql;
    d->positional = sqltext::toPositional(sql);
    for (const QString& name : std::as_const(d->positional.names))
        d->paramSpelling.insert(name.toLower(), name);
    d->mappingReady = false;
}

QString Dataset::sql() const
{
    return d->sql;
}

static QString paramKey(const QString& name)
{
    return (name.startsWith(u':') ? name.mid(1) : name).toLower();
}

void Dataset::setParam(const QString& name, const QVariant& value)
{
    d->params.insert(paramKey(name), value);
}

QVariant Dataset::param(const QString& name) const
{
    return d->params.value(paramKey(name));
}

void Dataset::clearParams()
{
    d->params.clear();
}

QStringList Dataset::paramNames() const
{
    return d->positional.names;
}

// --- open, close, execute -------------------------------------------------------------------

void Dataset::open()
{
    if (d->active)
        return;
    d->takeLinkParams();
    d->adopt(d->fetch());
    d->wantOpen = true;
    d->active = true;
    d->current = d->data.rows.isEmpty() ? -1 : 0;
    d->bof = true;
    d->eof = d->data.rows.isEmpty();
    emit rowsReset();
    d->setState(State::Browse);
    emit currentRowChanged(d->current);
    emit afterOpen();
}

void Dataset::close()
{
    d->wantOpen = false;
    if (!d->active)
        return;
    d->closeQuietly();
    emit rowsReset();
    emit stateChanged(State::Inactive);
    emit currentRowChanged(-1);
    emit afterClose();
}

bool Dataset::active() const
{
    return d->active;
}

qint64 Dataset::execute()
{
    Connection* c = d->connectionOrThrow();
    d->takeLinkParams();
    QSqlQuery query = runStatement(c, d->statementText(), d->boundValues(), &d->lastInsertId);
    return query.numRowsAffected();
}

QVariant Dataset::lastInsertId() const
{
    return d->lastInsertId;
}

void Dataset::refresh()
{
    d->requireActive();
    d->reread(true);
}

bool Dataset::openOrKeep()
{
    if (!d->active) {
        open();
        return true;
    }
    d->takeLinkParams();
    const QVariantList values = d->boundValues();
    if (std::equal(values.begin(), values.end(), d->data.values.begin(), d->data.values.end(), fv::identical)
        && !isEditing())
        return false;
    d->reread(true);
    return true;
}

void Dataset::openOrRefresh()
{
    if (d->active)
        refresh();
    else
        open();
}

// --- rows and navigation ----------------------------------------------------------------------

int Dataset::rowCount() const
{
    return int(d->data.rows.size());
}

bool Dataset::isEmpty() const
{
    return d->data.rows.isEmpty();
}

int Dataset::currentRow() const
{
    return d->current;
}

void Dataset::first()
{
    d->requireActive();
    d->leaveRow();
    d->setCurrent(isEmpty() ? -1 : 0);
    d->bof = true;
    d->eof = isEmpty();
}

void Dataset::last()
{
    d->requireActive();
    d->leaveRow();
    d->setCurrent(rowCount() - 1);
    d->eof = true;
    d->bof = isEmpty();
}

void Dataset::next()
{
    d->requireActive();
    d->leaveRow();
    if (d->current + 1 < rowCount()) {
        d->setCurrent(d->current + 1);
        d->bof = false;
        d->eof = false;
    } else {
        d->eof = true;
    }
}

void Dataset::prior()
{
    d->requireActive();
    d->leaveRow();
    if (d->current > 0) {
        d->setCurrent(d->current - 1);
        d->bof = false;
        d->eof = false;
    } else {
        d->bof = true;
    }
}

void Dataset::moveTo(int row)
{
    d->requireActive();
    if (d->droppingNewRow)
        return;
    if (isEmpty())
        return;
    row = qBound(0, row, rowCount() - 1);
    if (row == d->current)
        return;
    d->leaveRow();
    if (isEmpty())
        return;
    d->setCurrent(qBound(0, row, rowCount() - 1));
    d->bof = false;
    d->eof = false;
}

bool Dataset::eof() const
{
    return d->eof;
}

bool Dataset::bof() const
{
    return d->bof;
}

// --- fields ---------------------------------------------------------------------------------------

QStringList Dataset::fieldNames() const
{
    return d->data.names;
}

bool Dataset::hasField(const QString& name) const
{
    return d->indexOf(name) >= 0;
}

int Dataset::fieldIndex(const QString& name) const
{
    return d->indexOf(name);
}

QVariant Dataset::value(const QString& field) const
{
    const int i = d->indexOrThrow(field);
    const QVariant& v = d->currentValue(i);
    if (!v.isValid())
        return QVariant(d->data.types[i]);
    return v;
}

bool Dataset::isNull(const QString& field) const
{
    return fv::isNull(d->currentValue(d->indexOrThrow(field)));
}

QString Dataset::asString(const QString& field) const
{
    return fv::toText(d->currentValue(d->indexOrThrow(field)));
}

qint64 Dataset::asInteger(const QString& field) const
{
    return d->converted(field, fv::toInteger);
}

double Dataset::asFloat(const QString& field) const
{
    return d->converted(field, fv::toFloat);
}

QDate Dataset::asDate(const QString& field) const
{
    return d->converted(field, fv::toDate);
}

QDateTime Dataset::asDateTime(const QString& field) const
{
    return d->converted(field, fv::toDateTime);
}

QByteArray Dataset::asBytes(const QString& field) const
{
    return fv::toBytes(d->currentValue(d->indexOrThrow(field)));
}

QVariant Dataset::storedValue(const QString& field) const
{
    const int i = d->indexOrThrow(field);
    if (d->state == State::Insert)
        return QVariant(d->data.types[i]);
    if (d->state == State::Edit && i < d->original.size())
        return d->original[i];
    return value(field);
}

void Dataset::setValue(const QString& field, const QVariant& value)
{
    const int i = d->indexOrThrow(field);
    if (d->state == State::Browse)
        edit();
    d->data.rows[d->current][i] = value;
    d->assigned[i] = true;
    d->modified = true;
    emit fieldChanged(d->data.names[i]);
    emit rowUpdated(d->current);
}

void Dataset::setDefaultValue(const QString& field, const QVariant& value)
{
    if (d->state != State::Insert) {
        setValue(field, value);
        return;
    }
    const int i = d->indexOrThrow(field);
    d->data.rows[d->current][i] = value;
    d->assigned[i] = true;
    emit fieldChanged(d->data.names[i]);
    emit rowUpdated(d->current);
}

void Dataset::setFieldCaption(const QString& field, const QString& caption)
{
    if (caption.isEmpty())
        d->captions.remove(field.toLower());
    else
        d->captions.insert(field.toLower(), caption);
}

QString Dataset::fieldCaption(const QString& field) const
{
    return d->captions.value(field.toLower(), field);
}

QVariant Dataset::valueAt(int row, const QString& field) const
{
    return valueAt(row, d->indexOrThrow(field));
}

QVariant Dataset::valueAt(int row, int column) const
{
    d->requireActive();
    if (row < 0 || row >= rowCount() || column < 0 || column >= d->data.names.size())
        return QVariant();
    return d->data.rows[row][column];
}

// --- edit states ------------------------------------------------------------------------------------

Dataset::State Dataset::state() const
{
    return d->state;
}

bool Dataset::isEditing() const
{
    return d->state == State::Insert || d->state == State::Edit;
}

bool Dataset::postIfEditing()
{
    if (!isEditing())
        return false;
    post();
    return true;
}

bool Dataset::modified() const
{
    return d->modified;
}

void Dataset::append()
{
    d->requireActive();
    d->leaveRow();
    d->rowBeforeInsert = d->current;
    const int n = int(d->data.names.size());
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i)
        row[i] = QVariant(d->data.types[i]);
    d->data.rows.append(row);
    d->clearPending();
    const int at = rowCount() - 1;

    // a new detail row belongs to the master's current row
    if (d->master) {
        const QVariantList values = d->masterLinkValues();
        for (qsizetype k = 0; k < d->links.size(); ++k) {
            const int i = d->indexOf(d->links[k].first);
            if (i >= 0) {
                d->data.rows[at][i] = values[k];
                d->assigned[i] = true;
            }
        }
    }
    d->bof = d->eof = false;
    emit rowInserted(at);
    d->setState(State::Insert);
    d->setCurrent(at);
}

void Dataset::insert()
{
    append();
}

void Dataset::edit()
{
    d->requireActive();
    if (d->state == State::Edit || d->state == State::Insert)
        return;
    if (isEmpty())
        throw StateError(kEmpty);
    d->clearPending();
    d->original = d->data.rows[d->current];
    d->setState(State::Edit);
}

void Dataset::post()
{
    d->requireActive();
    if (d->state != State::Edit && d->state != State::Insert)
        throw StateError(kNotEditing);
    d->checkStoredText();
    if (d->postInTransaction)
        d->postRowInTransaction();
    else
        d->postRow();
}

void Dataset::setPostInTransaction(bool on)
{
    d->postInTransaction = on;
}

bool Dataset::postInTransaction() const
{
    return d->postInTransaction;
}

void Dataset::cancel()
{
    if (d->state == State::Insert) {
        const int row = d->current;
        d->data.rows.remove(row);
        d->clearPending();
        // A view that hears of the removal may try to move to another row; the new row is
        // already gone, so that move must wait for the current row set below.
        {
            const QScopedValueRollback dropping(d->droppingNewRow, true);
            emit rowRemoved(row);
        }
        d->setState(State::Browse);
        const int count = rowCount();
        d->current = -2; // force the signal: the row under the index is another one now
        d->setCurrent(count == 0 ? -1 : qBound(0, d->rowBeforeInsert, count - 1));
        d->eof = d->bof = count == 0;
        emit afterCancel();
    } else if (d->state == State::Edit) {
        d->data.rows[d->current] = d->original;
        d->clearPending();
        emit rowUpdated(d->current);
        d->setState(State::Browse);
        for (const QString& name : std::as_const(d->data.names))
            emit fieldChanged(name);
        emit afterCancel();
    }
}

void Dataset::deleteRow()
{
    d->requireActive();
    if (isEmpty())
        throw StateError(kEmpty);
    if (d->state == State::Insert) { // never stored: deleting it is dropping it
        cancel();
        return;
    }
    if (d->state == State::Edit)
        cancel();
    const TableInfo& info = d->ensureMapping();
    Connection* c = d->connectionOrThrow();
    const auto where = d->keyCondition(info, d->data.rows[d->current]);
    runStatement(c, QStringLiteral("DELETE FROM %1 WHERE %2")
                        .arg(sqltext::quoteName(d->mappingTable), where.first),
                 where.second);
    const int row = d->current;
    d->data.rows.remove(row);
    emit rowRemoved(row);
    const int count = rowCount();
    d->current = -2; // the row under the index is another one now
    d->setCurrent(count == 0 ? -1 : qMin(row, count - 1));
    d->eof = d->bof = count == 0;
    emit afterDelete();
}

void Dataset::refreshRecord()
{
    d->requireActive();
    if (isEmpty())
        throw StateError(kEmpty);
    d->settlePending();
    if (isEmpty())
        return;
    const TableInfo& info = d->ensureMapping();
    Connection* c = d->connectionOrThrow();
    QStringList columns;
    QList<int> fields;
    for (int i = 0; i < d->writeColumn.size(); ++i) {
        if (!d->writeColumn[i].isEmpty()) {
            columns.append(sqltext::quoteName(d->writeColumn[i]));
            fields.append(i);
        }
    }
    if (columns.isEmpty())
        return;
    const auto where = d->keyCondition(info, d->data.rows[d->current]);
    QSqlQuery query = runStatement(c, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                          .arg(columns.join(QStringLiteral(", ")),
                                               sqltext::quoteName(d->mappingTable), where.first),
                                   where.second, nullptr, Access::Read);
    if (!query.next())
        throw DbError(QStringLiteral("The row was not found in %1; another user may have deleted it")
                          .arg(d->mappingTable));
    QVector<QVariant>& row = d->data.rows[d->current];
    for (int k = 0; k < fields.size(); ++k)
        row[fields[k]] = query.value(k);
    emit rowUpdated(d->current);
    for (int i : std::as_const(fields))
        emit fieldChanged(d->data.names[i]);
}

void Dataset::setUpdateTable(const QString& table)
{
    d->explicitUpdateTable = table;
    d->mappingReady = false;
}

QString Dataset::updateTable() const
{
    return d->updateTable();
}

void Dataset::setUpdateCondition(const QString& condition, const QString& refusal)
{
    d->updateCondition = condition.trimmed();
    d->updateRefusal = refusal;
}

QString Dataset::updateCondition() const
{
    return d->updateCondition;
}

QStringList Dataset::keyFields() const
{
    const QString table = d->updateTable();
    Connection* c = connection();
    if (table.isEmpty() || !c || !c->connected())
        return {};
    try {
        return tableInfo(c, table).keyColumns;
    } catch (const Error&) {
        return {};
    }
}

// --- master and detail -------------------------------------------------------------------------

void Dataset::setMaster(Dataset* master, const QList<QPair<QString, QString>>& links)
{
    for (const auto& c : std::as_const(d->masterConnections))
        disconnect(c);
    d->masterConnections.clear();
    d->master = master;
    d->links = links;
    if (!master)
        return;

    // Re-reads the detail for the master's current row.
    auto follow = [this] {
        if (!d->wantOpen)
            return;
        const bool masterOpen = d->master && d->master->active();
        if (!d->active) {
            if (masterOpen)
                open();
            return;
        }
        if (!masterOpen) {
            close();
            d->wantOpen = true; // opens again with the master
            return;
        }
        d->reread(false);
    };
    d->masterConnections << connect(master, &Dataset::currentRowChanged, this, follow);
    // after a master row is posted its key may be new (auto-increment): follow when links changed
    auto followIfLinksChanged = [this, follow] {
        if (d->wantOpen && d->masterLinkValues() != d->linkValuesUsed)
            follow();
    };
    d->masterConnections << connect(master, &Dataset::afterPost, this, followIfLinksChanged);
    // closing the master closes the detail (dropping its pending row, as closing does)
    d->masterConnections << connect(master, &Dataset::afterClose, this, [this] {
        const bool keep = d->wantOpen;
        close();
        d->wantOpen = keep; // opens again with the master
    });
    // a modified detail row is posted before the master leaves its row; if that fails the
    // master stays where it is
    d->masterConnections << connect(master, &Dataset::beforeRowChange, this, [this] {
        if (d->active)
            d->settlePending();
    });
}

Dataset* Dataset::master() const
{
    return d->master.data();
}

Dataset* makeDataset(QObject* owner, const QString& name, const QString& sql)
{
    auto* ds = new Dataset(owner);
    ds->setObjectName(name);
    if (!sql.isEmpty())
        ds->setSql(sql);
    return ds;
}

} // namespace kit
