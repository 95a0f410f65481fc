#include "kit/data/SessionStatements.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/data/SqlErrors.h"

#include <QDateTime>
#include <QSqlError>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>


namespace kit {

namespace {

// The server's "Unknown prepared statement handler": the statement went away under us.
constexpr int kUnknownStatement = 1243;
// The key of the kept "SET @kit_sql = ?" among the value setters (which are keyed by their count).
constexpr int kTextSetter = -1;

// Values the driver can bind: invalid dates and an invalid variant become NULL, bool a number.
// The driver sends a date-time as UTC, so it is handed over as UTC with the same wall time.
QVariant bindable(const QVariant& v)
{
    if (!v.isValid())
        return QVariant();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QDate:
        return v.toDate().isValid() ? v : QVariant(QMetaType::fromType<QDate>());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (v.isNull() || !dt.isValid())
            return QVariant(QMetaType::fromType<QDateTime>());
        return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
    case QMetaType::QChar:
        return QVariant(QString(v.toChar()));
    default:
        return v;
    }
}

bool isLarge(const QVariant& v)
{
    const int id = v.metaType().id();
    return (id == QMetaType::QByteArray && v.toByteArray().size() > 65536)
        || (id == QMetaType::QString && v.toString().size() > 65536);
}

QString variableName(int i)
{
    return QStringLiteral("@kit_p%1").arg(i);
}

// The SQL literal of a bindable value whose text is made here from a number (or that is NULL),
// so that nothing it holds can change the statement: it goes into EXECUTE ... USING as it is,
// with no session variable and no round trip of its own. Texts, bytes, dates and times have no
// literal here: they are always sent bound.
std::optional<QString> numberLiteral(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
        return QString::number(v.toInt());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(v.toUInt());
    case QMetaType::LongLong: {
        const qint64 n = v.toLongLong();
        if (n == std::numeric_limits<qint64>::min()) // its digits alone do not fit a BIGINT
            return std::nullopt;
        return QString::number(n);
    }
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // with an exponent the server reads a DOUBLE, as the bound value was (not a DECIMAL)
        QString text = QString::number(d, 'g', 17);
        if (!text.contains(u'e'))
            text += QStringLiteral("e0");
        return text;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

SessionStatements::SessionStatements(Connection* conn) : QObject(conn), m_conn(conn)
{
    setObjectName(QStringLiteral("kit_session_statements"));
}

SessionStatements* SessionStatements::of(Connection* conn)
{
    auto* cache = conn->findChild<SessionStatements*>(QString(), Qt::FindDirectChildrenOnly);
    return cache ? cache : new SessionStatements(conn);
}

void SessionStatements::followSession()
{
    if (m_generation == m_conn->generation())
        return;
    // A new session: what the old one had prepared (and its variables) went with it.
    m_statements.clear();
    m_setters.clear();
    m_generation = m_conn->generation();
}

QSqlQuery& SessionStatements::cachedSet(int key, const QString& sql)
{
    if (auto it = m_setters.find(key); it != m_setters.end())
        return **it;
    auto set = std::make_shared<QSqlQuery>(m_conn->database());
    if (!set->prepare(sql))
        throwDbError(set->lastError());
    return **m_setters.insert(key, set);
}

QSqlQuery& SessionStatements::setter(int count)
{
    if (auto it = m_setters.find(count); it != m_setters.end())
        return **it;
    QStringList assignments;
    for (int i = 1; i <= count; ++i)
        assignments << variableName(i) + QStringLiteral(" = ?");
    return cachedSet(count, QStringLiteral("SET ") + assignments.join(QStringLiteral(", ")));
}

void SessionStatements::evictOldest()
{
    auto oldest = m_statements.begin();
    for (auto it = m_statements.begin(); it != m_statements.end(); ++it)
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    QSqlQuery drop(m_conn->database());
    drop.exec(QStringLiteral("DEALLOCATE PREPARE ") + oldest->name); // gone with the session otherwise
    m_statements.erase(oldest);
}

const SessionStatements::Prepared& SessionStatements::prepared(const QString& text)
{
    if (auto it = m_statements.find(text); it != m_statements.end()) {
        it->lastUse = ++m_uses;
        return *it;
    }
    // The text reaches the server as a bound value too: PREPARE takes it from a variable.
    QSqlQuery& set = cachedSet(kTextSetter, QStringLiteral("SET @kit_sql = ?"));
    set.bindValue(0, text);
    if (!set.exec())
        throwDbError(set.lastError());
    const QString name = QStringLiteral("kit_s%1").arg(++m_nextName);
    QSqlQuery prepare(m_conn->database());
    if (!prepare.exec(QStringLiteral("PREPARE ") + name + QStringLiteral(" FROM @kit_sql")))
        throwDbError(prepare.lastError());
    if (m_statements.size() >= kCapacity) // only for a statement the server took
        evictOldest();
    return *m_statements.insert(text, Prepared{name, ++m_uses});
}

// Sends the values to @kit_p1 .. @kit_pN.
void SessionStatements::setVariables(const QVariantList& values)
{
    const qsizetype count = values.size();
    QSqlQuery& set = setter(int(count));
    for (qsizetype i = 0; i < count; ++i)
        set.bindValue(int(i), bindable(values[i]));
    const bool done = set.exec();
    for (qsizetype i = 0; i < count; ++i) // the kept query need not hold a large value
        if (isLarge(values[i]))
            set.bindValue(int(i), QVariant());
    if (!done)
        throwDbError(set.lastError());
    ++m_valueSets;
}

QSqlQuery SessionStatements::execute(const QString& text, const QVariantList& values, QVariant* insertId)
{
    followSession();
    const QSqlDatabase db = m_conn->database();
    // Numbers and NULL go in as literals; the other values through the session variables, set
    // anew for each statement.
    QStringList arguments;
    QVariantList bound;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (const std::optional<QString> literal = numberLiteral(bindable(values[i]))) {
            arguments << *literal;
        } else {
            bound << values[i];
            arguments << variableName(int(bound.size()));
        }
    }
    if (!bound.isEmpty())
        setVariables(bound);
    const QString using_ = arguments.isEmpty() ? QString() : QStringLiteral(" USING ") + arguments.join(QStringLiteral(", "));

    QSqlQuery q(db);
    q.setForwardOnly(true);
    for (int attempt = 0;; ++attempt) {
        const QString name = prepared(text).name;
        if (q.exec(QStringLiteral("EXECUTE ") + name + using_))
            break;
        // A statement deallocated behind the cache's back is prepared once more.
        if (attempt > 0 || serverCode(q.lastError()) != kUnknownStatement)
            throwDbError(q.lastError());
        m_statements.remove(text);
    }
    if (insertId) // read before any further statement on the connection resets it
        *insertId = q.lastInsertId();

    // the whole result is with the client now; large values need not stay in the session
    QStringList release;
    for (qsizetype k = 0; k < bound.size(); ++k)
        if (isLarge(bound[k]))
            release << variableName(int(k + 1)) + QStringLiteral(" = NULL");
    if (!release.isEmpty()) {
        QSqlQuery clear(db);
        clear.exec(QStringLiteral("SET ") + release.join(QStringLiteral(", ")));
    }
    return q;
}

} // namespace kit
