#pragma once
// Grid columns of the register windows: one declared by caption, field and kind, and the columns
// of the comment list that the comment window and the register's comment sheet both show.
#include "ui/GridColumn.h"
#include "ui/Icons.h"

#include <QList>

inline kit::GridColumn gridColumn(const QString& caption, const QString& field,
                                  kit::ColumnKind kind = kit::ColumnKind::Text)
{
    kit::GridColumn c;
    c.caption = caption;
    c.field = field;
    c.kind = kind;
    return c;
}

// The columns of a project's review comments (proj_comment): date, the text to mend (wrapping),
// the officer, and whether it is done ("Y") or not ("N") as a picture.
inline QList<kit::GridColumn> commentColumns(int textWidth, int officerWidth)
{
    using Col = kit::GridColumn;
    Col date = gridColumn(QStringLiteral("วันที่"), QStringLiteral("vstdate"), Col::Date);
    date.width = 90;
    Col text = gridColumn(QStringLiteral("รายการที่ต้องแก้ไข"), QStringLiteral("comment_list"));
    text.wrap = true;
    text.width = textWidth;
    Col admin = gridColumn(QStringLiteral("เจ้าหน้าที่"), QStringLiteral("admin"));
    admin.width = officerWidth;
    Col status = gridColumn(QStringLiteral("สถานะ"), QStringLiteral("commant_status"), Col::Picture);
    status.pictures = {{QStringLiteral("N"), kit::icon(QStringLiteral("no"))},
                       {QStringLiteral("Y"), kit::icon(QStringLiteral("ok"))}};
    status.width = 60;
    return {date, text, admin, status};
}
