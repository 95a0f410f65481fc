#pragma once
// The common part of the data-aware editors: the binding to a field of a dataset, the value,
// the value-changed event and the accessible name.
//
// A bound editor shows the field of the dataset's current row and follows the dataset (row
// moves, reopening, cancel) without reporting a change. A change by the user puts the row into
// edit and sets the field; a change by the program (setValue) does the same. valueChanged fires
// for changes by the user and by the program (also when the program sets the bound field through
// the dataset), never when the editor only follows its dataset to another row.
// An unbound editor keeps its value itself.
//
// An editor that is not shown while its window is (on a sheet the user is not looking at) puts
// off showing a new value in its inner widget until it is shown or the inner widget is asked for:
// moving through many rows does not lay out the text of editors nobody sees. value() is always
// the current one, and what the user types is written at once, so nothing waits in a hidden widget.
#include "kit/data/Dataset.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace kit {


class DbEditor : public QWidget {
    Q_OBJECT
public:
    ~DbEditor() override;

    void bind(Dataset* dataset, const QString& field);
    void unbind();
    Dataset* dataset() const { return m_dataset; }
    QString field() const { return m_field; }
    bool isBound() const { return m_dataset && !m_field.isEmpty(); }

    // The value: QVariant() for NULL / nothing chosen.
    QVariant value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }
    // A change by the program: writes the field when bound (errors go to the caller), shows the
    // value and fires valueChanged when it differs from the value before.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }

    // Brings the inner widget up to date when showing the value was put off. The editors'
    // accessors of their inner widgets call it.
    void syncDisplay() const;

    virtual void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // The text of the editor's label; it becomes the accessible name (what screen readers and
    // desktop automation call the control).
    void setLabelText(const QString& text);
    QString labelText() const { return m_labelText; }

    // Whether two field values are the same for an editor (NULL only equals NULL; otherwise the
    // texts compare, so 3 and "3" are the same code).
    static bool sameValue(const QVariant& a, const QVariant& b);

signals:
    void valueChanged();

protected:
    explicit DbEditor(QWidget* parent = nullptr);

    // Puts a value into the inner widget without reporting a user change.
    virtual void displayValue(const QVariant& value) = 0;
    virtual void applyReadOnly(bool readOnly) = 0;
    // The widgets that carry the accessible name (the inner focus widget by default).
    virtual QList<QWidget*> accessibleWidgets() const;

    // Called by the editors when the user changed the inner widget. Writes the field (through
    // the guard: a refused value is reported and the field's value shown again).
    void userChanged(const QVariant& value);
    // Shows the current value again (after an unfinished or refused input).
    void redisplay();
    // True while the editor puts a value into its widget; editors ignore their widgets' signals then.
    bool displaying() const { return m_displaying; }

    // For editors that wrap one widget: lays it out edge to edge and makes it the focus proxy.
    void setInnerWidget(QWidget* inner);

    void showEvent(QShowEvent* event) override;

private:
    void present(const QVariant& value);
    void follow();
    void onFieldChanged(const QString& field);
    QVariant fieldValue() const;
    void writeField(const QVariant& value);

    QPointer<Dataset> m_dataset;
    QString m_field;
    QVariant m_value;
    QString m_labelText;
    bool m_readOnly = false;
    bool m_writing = false;
    bool m_displaying = false;
    bool m_displayPending = false; // m_value is not in the inner widget yet (hidden editor)
    QList<QMetaObject::Connection> m_connections;
};

} // namespace kit
