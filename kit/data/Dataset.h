#pragma once
// A query with all its rows in memory, a current row and edit states: the dataset every window
// works with. Rows read through a join are written back to the first table after FROM, keyed
// by that table's primary key.
#include "kit/data/Errors.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace kit {

class Connection;

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };
    Q_ENUM(State)

    // conn == nullptr: Connection::defaultConnection() at the time of each statement.
    explicit Dataset(QObject* parent = nullptr, Connection* conn = nullptr);
    ~Dataset() override;

    // --- statement and parameters -------------------------------------------------------
    void setSql(const QString& sql);          // closes the dataset first
    QString sql() const;
    // Named parameters are written :name; a name may occur several times; all occurrences
    // bind the same value. Unset parameters bind NULL.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams();
    QStringList paramNames() const;           // in order of first occurrence

    // --- open, close, execute ------------------------------------------------------------
    void open();                              // fetches every row; current row = first; emits afterOpen
    void close();                             // drops pending changes and rows
    bool active() const;
    // Runs the statement without a result set (INSERT, UPDATE, DELETE); returns affected rows.
    qint64 execute();
    QVariant lastInsertId() const;            // auto-increment value made by the last execute()
    void refresh();                           // close + open, keeping the current row index if possible
    // For reference lists (districts of a province, issues of a plan period): reads the rows
    // when the dataset is closed or its parameter values differ from those its rows were read
    // with, and otherwise keeps the rows it holds. Rows that others change meanwhile show from
    // the next read with other values (or a refresh). Returns whether it read the statement.
    bool openOrKeep();
    // Reads the rows now with the parameters just set: in place when open (keeping the current row
    // index where possible, and the boxes that list the rows are not emptied first), else opens.
    void openOrRefresh();

    // --- rows and navigation ---------------------------------------------------------------
    int rowCount() const;
    bool isEmpty() const;
    int currentRow() const;                   // 0-based; -1 when empty or inactive
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);                     // posts a modified pending row first, drops an unmodified new one
    bool eof() const;                         // next() past the last row
    bool bof() const;

    // --- fields of the current row -----------------------------------------------------------
    // In the statement's column order; a name that repeats (a joined column named like one of
    // the first table) is offered as name_1, name_2, ...
    QStringList fieldNames() const;
    bool hasField(const QString& name) const;
    int fieldIndex(const QString& name) const;      // -1 when there is no such field
    QVariant value(const QString& field) const;      // QVariant() typed null for NULL
    bool isNull(const QString& field) const;
    QString asString(const QString& field) const;    // NULL -> ""
    qint64 asInteger(const QString& field) const;    // NULL -> 0; empty/non-numeric text -> ConversionError
    double asFloat(const QString& field) const;
    QDate asDate(const QString& field) const;
    QDateTime asDateTime(const QString& field) const;
    QByteArray asBytes(const QString& field) const;
    // The field as the database holds it while the current row is being edited (what cancel
    // would bring back); NULL for a new row; the current value in browse.
    QVariant storedValue(const QString& field) const;
    // Sets a field of the current row; in browse state this enters edit. Emits fieldChanged.
    void setValue(const QString& field, const QVariant& value);
    // Gives a field of a new row (insert state) the value it starts with: it is written with the
    // row, but is no change of the user's, so a new row holding only such values is not modified
    // (a row move drops it, a window does not count it as unsaved). Outside insert state it is
    // setValue.
    void setDefaultValue(const QString& field, const QVariant& value);

    // The name a user knows a field by (its editor's label); messages about the field use it.
    // Kept across open and close.
    void setFieldCaption(const QString& field, const QString& caption);
    QString fieldCaption(const QString& field) const;   // the field's name when none was set

    // Values of any row, for grids and exports (no current-row change).
    QVariant valueAt(int row, const QString& field) const;
    QVariant valueAt(int row, int column) const;

    // --- edit states -------------------------------------------------------------------------
    State state() const;
    // Whether a row is being added or edited (insert or edit state).
    bool isEditing() const;
    // Posts the pending row when one is being added or edited; returns whether it posted.
    // (A save command with nothing pending then has nothing to write, instead of an error.)
    bool postIfEditing();
    bool modified() const;                    // pending row has changed fields
    void append();                            // new row at the end in insert state; link fields from master
    void insert();                            // same as append (rows have no order of their own)
    void edit();
    // INSERT or UPDATE; on error stays in insert/edit, throws DbError. A changed text with a
    // character the database cannot store (data/StoredText.h) is refused before anything runs.
    void post();
    // With this on, every post (also the one a row move makes) runs beforePost, the write and
    // afterPost as one transaction of the dataset's connection, through kit::runTransaction: what
    // the handlers write is stored with the row or not at all. A transaction that lost against
    // another user's write runs the whole unit once more from the row as typed. When it fails
    // for good (also at the COMMIT) everything is rolled back, the row stays in insert/edit with
    // the values typed, and the error is thrown. The connection must not be inside another
    // transaction then.
    void setPostInTransaction(bool on);
    bool postInTransaction() const;
    void cancel();                            // drops pending changes; a new row disappears
    void deleteRow();                         // DELETE by key; throws DbError, row stays on failure
    void refreshRecord();                     // re-reads the current row from the database by key

    // Write-back target; by default the first table after FROM. Key columns read from the server.
    // A table set here stays the target when the statement text changes.
    void setUpdateTable(const QString& table);
    QString updateTable() const;
    // A condition the stored row must meet for an UPDATE to write it (SQL over the update table's
    // columns, written by the program; no parameters), empty for none. It is part of the UPDATE's
    // own WHERE, so nothing can change the row between a check and the write. When the row is
    // there but does not meet it, nothing is written, the row stays pending and the post throws
    // UpdateRefusedError with the refusal text.
    void setUpdateCondition(const QString& condition, const QString& refusal);
    QString updateCondition() const;
    QStringList keyFields() const;

    // --- master and detail --------------------------------------------------------------------
    // links: pairs (detail field/parameter name, master field name). The detail's statement uses
    // :detailField parameters; it re-reads whenever the master's current row changes or the master
    // opens, and a new detail row receives the link values from the master's current row.
    void setMaster(Dataset* master, const QList<QPair<QString, QString>>& links);
    Dataset* master() const;

    Connection* connection() const;

signals:
    void afterOpen();
    void afterClose();
    void currentRowChanged(int row);          // also after open (row 0 or -1)
    void beforeRowChange();                   // about to leave the current row (details post here)
    void stateChanged(kit::Dataset::State state);
    void fieldChanged(const QString& field);  // by setValue, and on cancel/refresh for every field
    void beforePost();
    void afterPost();
    void afterDelete();
    void afterCancel();
    // For views: rows were replaced wholesale (open, close, refresh) / one row inserted, removed or changed.
    void rowsReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowUpdated(int row);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Another user changed the row since it was read (a column being written no longer holds the
// value this dataset read): nothing was written and the row stays pending as typed. The window
// offers to read the row again (cancel + refreshRecord of dataset()). Without a dataset it is a
// transaction that lost against another user's write (kit::runTransaction): only the message.
class ConcurrentEditError : public DbError {
public:
    explicit ConcurrentEditError(Dataset* dataset, int serverCode = 0);
    Dataset* dataset() const { return m_dataset.data(); }

private:
    QPointer<Dataset> m_dataset;
};
// The stored row no longer meets the dataset's update condition (setUpdateCondition): nothing was
// written and the row stays pending as typed.
class UpdateRefusedError : public DbError {
public:
    UpdateRefusedError(Dataset* dataset, const QString& refusal);
    Dataset* dataset() const { return m_dataset.data(); }

private:
    QPointer<Dataset> m_dataset;
};

// A dataset owned by owner, named name (its component name), with its statement when sql is not
// empty: the one way a window makes its queries.
Dataset* makeDataset(QObject* owner, const QString& name, const QString& sql = QString());

} // namespace kit
