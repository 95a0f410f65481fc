#pragma once
// The columns of the comment list that the comment window and the register's comment sheet both
// show (grid->setColumns(commentColumns(...))).
#include "kit/ui/GridColumn.h"
#include "kit/ui/Icons.h"

#include <QList>

// The comment text's column in commentColumns(): it takes the room a wide window leaves.
inline constexpr int kCommentTextColumn = 1;

// The columns of a project's review comments (proj_comment): date, the text to mend (wrapping),
// the officer, and whether it is done ("Y") or not ("N") as a picture.
inline QList<kit::GridColumn> commentColumns(int textWidth, int officerWidth)
{
    using Col = kit::GridColumn;
    const QMap<QString, QIcon> done = {{QStringLiteral("N"), kit::icon(QStringLiteral("no"))},
                                       {QStringLiteral("Y"), kit::icon(QStringLiteral("ok"))}};
    return {
        {QStringLiteral("วันที่"), QStringLiteral("vstdate"), Col::Date, {}, {}, 90},
        {QStringLiteral("รายการที่ต้องแก้ไข"), QStringLiteral("comment_list"), Col::Text, {}, {}, textWidth, true},
        {QStringLiteral("เจ้าหน้าที่"), QStringLiteral("admin"), Col::Text, {}, {}, officerWidth},
        {QStringLiteral("สถานะ"), QStringLiteral("commant_status"), Col::Picture, {}, done, 60},
    };
}
