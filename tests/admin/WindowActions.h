#pragma once
// What a user does in a window, for the window tests: type into a field, click a button, find a
// row by its text, show a window for the length of a test. Header-only; shared by the tests of the
// plan register and of the admin windows.
#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace actions {

// A window shown as the ribbon command would show it, closed and destroyed at scope end.
template <class T>
class Open {
public:
    Open()
    {
        m_window = new T;
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window))
            qWarning("the window did not become active");
    }
    ~Open()
    {
        m_window->close();
        delete m_window;
    }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
    T* operator->() const { return m_window; }
    T* get() const { return m_window; }

private:
    T* m_window = nullptr;
};

// Replaces the text of the field as a user would: focus, select everything, type.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    // One key press per character, carrying the character as its text (Thai letters have no
    // key code of their own).
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void typeInto(kit::DbEdit* edit, const QString& text)
{
    typeInto(edit->lineEdit(), text);
}

// A mouse click; a disabled or hidden button ignores it, as it would for a user.
inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// The first row of ds whose field shows text; -1 when there is none.
inline int rowWhere(const kit::Dataset* ds, const QString& field, const QVariant& value)
{
    for (int r = 0; r < ds->rowCount(); ++r)
        if (ds->valueAt(r, field).toString() == value.toString())
            return r;
    return -1;
}

// The texts of one field over all rows, in the dataset's order.
inline QStringList columnTexts(const kit::Dataset* ds, const QString& field)
{
    QStringList texts;
    for (int r = 0; r < ds->rowCount(); ++r)
        texts << ds->valueAt(r, field).toString();
    return texts;
}

} // namespace actions
