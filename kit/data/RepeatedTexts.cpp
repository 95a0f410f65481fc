/*
 * Hands back a non-empty text already seen in that column as the first stored copy. Once a new
 * text arrives with kMaxDistinct already stored, the column's table is dropped and the column is
 * passed through unchanged from then on.
 */
#include "kit/data/RepeatedTexts.h"

namespace kit {

QVariant RepeatedTexts::share(int column, QVariant value)
{
    if (column < 0 || column >= m_columns.size() || value.typeId() != QMetaType::QString || value.isNull())
        return value;
    Column& c = m_columns[column];
    if (c.givenUp)
        return value;
    const QString text = value.toString();
    if (text.isEmpty())
        return value;
    if (auto it = c.seen.constFind(text); it != c.seen.constEnd())
        return QVariant(*it);
    if (c.seen.size() >= kMaxDistinct) {
        // mostly new texts: looking them up costs more than it saves
        c.givenUp = true;
        c.seen = {};
        return value;
    }
    c.seen.insert(text, text);
    return value;
}

} // namespace kit
