#pragma once
// A declared column of a grid: its header, its field and how the field's value is shown.
#include <QIcon>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

namespace kit {

enum class ColumnKind {
    Text,       // the value as text (dates dd/MM/yyyy)
    Number,     // a number in format ("#,##0" unless given), right-aligned
    Currency,   // two decimals with thousands separators, right-aligned
    Date,       // dd/MM/yyyy (or format as a date format)
    Picture,    // the picture of pictures[value as text] ("" for NULL), no text
    RowNumber,  // the row's position in the dataset counting from 1, with thousands separators
};

struct GridColumn {
    using Kind = ColumnKind;
    static constexpr ColumnKind Text = ColumnKind::Text;
    static constexpr ColumnKind Number = ColumnKind::Number;
    static constexpr ColumnKind Currency = ColumnKind::Currency;
    static constexpr ColumnKind Date = ColumnKind::Date;
    static constexpr ColumnKind Picture = ColumnKind::Picture;
    static constexpr ColumnKind RowNumber = ColumnKind::RowNumber;

    // Written like the aggregate it stands for: {caption, field, kind, format, pictures, width,
    // wrap, name}; leaving out the tail gives the defaults (without warnings for missing fields).
    GridColumn(QString caption_ = QString(), QString field_ = QString(), ColumnKind kind_ = ColumnKind::Text,
               QString format_ = QString(), QMap<QString, QIcon> pictures_ = {}, int width_ = 0,
               bool wrap_ = false, QString name_ = QString())
        : caption(std::move(caption_)), field(std::move(field_)), kind(kind_), format(std::move(format_)),
          pictures(std::move(pictures_)), width(width_), wrap(wrap_), name(std::move(name_))
    {
    }

    QString caption;                  // header; empty = the field name
    QString field;                    // dataset field; may be empty for RowNumber
    ColumnKind kind = ColumnKind::Text;
    QString format;                   // Number/Currency: "#,##0.00"-style; Date: a date format
    QMap<QString, QIcon> pictures;    // Picture: per code value as text
    int width = 0;                    // pixels; 0 = fit the contents
    bool wrap = false;                // long text wraps (with auto row height the row grows)
    QString name;                     // the column's component name (optional)
    // A computed column: its value for a dataset row comes from this function instead of a
    // field (a code shown as its text, a value described from several fields). It is shown,
    // sorted, grouped and exported like a field of its kind, and never edited in place.
    std::function<QVariant(int datasetRow)> valueOf;

    QString header() const { return caption.isEmpty() ? field : caption; }
};

} // namespace kit
