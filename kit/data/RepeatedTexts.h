#pragma once
// Texts that repeat down a column of a large result (codes, the names of a joined agency, a
// district) held once: each column remembers the texts it has seen, and a text seen before is
// stored as a shared copy of the first one (QString shares its characters implicitly), so that
// tens of thousands of rows do not each carry their own copy. A column whose texts keep being new
// (a project's own name) stops being looked up after kMaxDistinct different texts.
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

namespace kit {

class RepeatedTexts {
public:
    static constexpr int kMaxDistinct = 512;

    explicit RepeatedTexts(int columns) : m_columns(columns) {}

    // The value to keep for column: a text seen before in that column comes back sharing the
    // first one's characters; anything else comes back as it is.
    QVariant share(int column, QVariant value);

private:
    struct Column {
        QHash<QString, QString> seen;
        bool givenUp = false;
    };
    QVector<Column> m_columns;
};

} // namespace kit
