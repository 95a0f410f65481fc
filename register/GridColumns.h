#pragma once
// Declaring a grid column by caption, field and kind.
#include "ui/GridColumn.h"

inline kit::GridColumn gridColumn(const QString& caption, const QString& field,
                                  kit::ColumnKind kind = kit::ColumnKind::Text)
{
    kit::GridColumn c;
    c.caption = caption;
    c.field = field;
    c.kind = kind;
    return c;
}
