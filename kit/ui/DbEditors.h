#pragma once
// The data-aware editors. Each is bound with bind(dataset, field) or used unbound; see DbEditor.h
// for what they share. The inner Qt widget of each is reachable for layout details and tests.
//
// This is the one header of all the editors, so that a window includes one file for the editors
// it lays out. Their code is split by family, one source file each:
//   DbTextEditors.cpp    PlainTypographyValidator, DbEdit, DbMemo
//   DbNumberEditors.cpp  DbNumberEdit, DbSpinEdit
//   DbDateEdit.cpp       DbDateEdit
//   DbCheckBox.cpp       DbCheckBox
//   DbRadioGroup.cpp     DbRadioGroup
//   DbComboBoxes.cpp     DbComboBox, DbLookupCombo
//   DbImage.cpp          DbImage
#include "kit/ui/DbEditor.h"

#include <QList>
#include <QStringList>
#include <QValidator>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QToolButton;
class QImage;

namespace kit {

class Int64SpinBox;

// Turns the typographic characters of word processors into plain ones as they are typed or
// pasted (data/StoredText.h); a password field is left as typed. The text editors use it.
class PlainTypographyValidator : public QValidator {
    Q_OBJECT
public:
    explicit PlainTypographyValidator(QLineEdit* edit);
    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* m_edit;
};

// One line of text; stores the text.
class DbEdit : public DbEditor {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { syncDisplay(); return m_edit; }
    QString text() const;
    void setText(const QString& text) { setValue(text); }
    void setPlaceholderText(const QString& text);

signals:
    void returnPressed();

protected:
    void displayValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;

private:
    QLineEdit* m_edit;
};

// Several lines of text with scroll bars; stores the text.
class DbMemo : public DbEditor {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    QPlainTextEdit* textEdit() const { syncDisplay(); return m_edit; }
    QString text() const;
    void setText(const QString& text) { setValue(text); }

protected:
    void displayValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;

private:
    QPlainTextEdit* m_edit;
};

// A whole number (64 bits) shown with a display format ("#,##0" unless set); only digits,
// a leading minus and separators can be typed; empty = NULL.
class DbNumberEdit : public DbEditor {
    Q_OBJECT
public:
    explicit DbNumberEdit(QWidget* parent = nullptr);
    Int64SpinBox* spinBox() const { syncDisplay(); return m_box; }
    QLineEdit* lineEdit() const;
    void setDisplayFormat(const QString& format);
    void setRange(qint64 minimum, qint64 maximum);
    QString text() const;

protected:
    void displayValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;

    Int64SpinBox* m_box;
};

// The same whole-number editor with up and down buttons.
class DbSpinEdit : public DbNumberEdit {
    Q_OBJECT
public:
    explicit DbSpinEdit(QWidget* parent = nullptr);
    void setIncrement(qint64 step);
};

// A date typed as dd/MM/yyyy or picked from a calendar; only valid dates are taken; an empty
// editor is NULL.
class DbDateEdit : public DbEditor {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { syncDisplay(); return m_edit; }
    QToolButton* calendarButton() const { return m_calendarButton; }
    QDate date() const;
    void setDate(const QDate& date);

protected:
    void displayValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void pickFromCalendar();

    QLineEdit* m_edit;
    QToolButton* m_calendarButton;
};

// A check box storing one value when ticked and another when not ("1" and "0" unless set).
// A NULL field shows unticked and stays NULL until the user ticks or unticks.
class DbCheckBox : public DbEditor {
    Q_OBJECT
public:
    explicit DbCheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    QCheckBox* checkBox() const { syncDisplay(); return m_box; }
    void setCaption(const QString& caption);
    void setValueChecked(const QVariant& value) { m_checkedValue = value; redisplay(); }
    void setValueUnchecked(const QVariant& value) { m_uncheckedValue = value; redisplay(); }
    QVariant valueChecked() const { return m_checkedValue; }
    QVariant valueUnchecked() const { return m_uncheckedValue; }
    bool isChecked() const;
    void setChecked(bool checked);

protected:
    void displayValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;

private:
    QCheckBox* m_box;
    QVariant m_checkedValue = QStringLiteral("1");
    QVariant m_uncheckedValue = QStringLiteral("0");
};

// A group of choices, each with a caption and a code; stores the code of the chosen item
// (NULL when none is chosen). Items stand in columns; long captions wrap.
class DbRadioGroup : public DbEditor {
    Q_OBJECT
public:
    explicit DbRadioGroup(QWidget* parent = nullptr);
    void setCaption(const QString& caption);       // an optional frame title
    void addItem(const QString& caption, const QVariant& code);
    void clearItems();
    void setColumns(int columns);
    int columns() const { return m_columns; }
    int count() const { return int(m_items.size()); }
    QRadioButton* button(int index) const;
    QLabel* itemLabel(int index) const;
    QVariant code(int index) const;
    int checkedIndex() const;
    // Chooses the item as a user click would.
    void clickItem(int index);

protected:
    void displayValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;
    QList<QWidget*> accessibleWidgets() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        QRadioButton* button;
        QLabel* label;
        QVariant code;
    };
    void relayout();

    QGroupBox* m_frame;
    QGridLayout* m_grid;
    QButtonGroup* m_group;
    QList<Item> m_items;
    int m_columns = 1;
};

// An editable combo box offering items; stores its text.
class DbComboBox : public DbEditor {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget* parent = nullptr);
    QComboBox* comboBox() const { syncDisplay(); return m_combo; }
    void addItem(const QString& text);
    void addItems(const QStringList& texts);
    void clearItems();
    QString text() const;
    void setText(const QString& text) { setValue(text); }
    void setPlaceholderText(const QString& text);

protected:
    void displayValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;

private:
    QComboBox* m_combo;
};

// A lookup box: offers the rows of a list dataset, shows their listField and stores their
// keyField. A key that is not in the list shows nothing (value() still holds it). The box
// follows the list dataset when it re-opens.
class DbLookupCombo : public DbEditor {
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr);
    void setListSource(Dataset* list, const QString& keyField, const QString& listField);
    Dataset* listSource() const { return m_list; }
    QComboBox* comboBox() const { syncDisplay(); return m_combo; }
    QString displayText() const;
    // The key of the list row with this shown text, or NULL.
    QVariant keyForText(const QString& text) const;
    int itemCount() const { return int(m_keys.size()); }
    // Chooses the list entry at index (0-based), as a user would; -1 empties the box.
    void chooseIndex(int index);
    // A small button beside the box that empties it (and the Delete key does the same).
    void setClearButtonVisible(bool visible);
    // A box that must keep its value once it has one: Delete, Backspace, the clear button and
    // chooseIndex(-1) leave it as it is (the program can still clear it).
    void setEmptyAllowed(bool allowed);
    bool emptyAllowed() const { return m_emptyAllowed; }

protected:
    void displayValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadList();
    int indexOfKey(const QVariant& key) const;

    QPointer<Dataset> m_list;
    QString m_keyField;
    QString m_listField;
    QList<QVariant> m_keys;
    QComboBox* m_combo;
    QToolButton* m_clearButton;
    bool m_emptyAllowed = true;
    QList<QMetaObject::Connection> m_listConnections;
};

// A picture stored as PNG bytes, shown stretched. The user loads one from a file (through the
// open-file dialog), pastes one or removes it through the context menu.
class DbImage : public DbEditor {
    Q_OBJECT
public:
    explicit DbImage(QWidget* parent = nullptr);
    QLabel* imageLabel() const { syncDisplay(); return m_label; }
    QImage image() const;
    // Stores the picture as PNG (a program change).
    void setImage(const QImage& image);
    // Loads a picture file as a user choice would; throws kit::Error when it is no picture.
    void loadFromFile(const QString& path);
    // The user's commands.
    void chooseFile();
    void pasteImage();
    void removeImage();

protected:
    void displayValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void userSetImage(const QImage& image);
    void repaintPicture();
    QLabel* m_label;
};

} // namespace kit
