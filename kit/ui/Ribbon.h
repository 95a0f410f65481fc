#pragma once
// The main window's command ribbon: tabs holding groups of large buttons.
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QToolButton>

class QHBoxLayout;
class QTabWidget;

namespace kit {

// A large command button: picture above the caption; the hint is the tool tip. Its object name
// is the command's name, its accessible name the caption.
//
// Connect a command to commandRequested, not to clicked: it comes from the event loop after the
// press, so a press (by mouse, keyboard or an assistive technology's "press" action) returns at
// once even when the command runs a modal window.
class RibbonButton : public QToolButton {
    Q_OBJECT
public:
    RibbonButton(const QString& name, const QString& caption, const QIcon& picture,
                 QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    QString caption() const { return text(); }
    void setHint(const QString& hint) { setToolTip(hint); }
    QString hint() const { return toolTip(); }

signals:
    void commandRequested();
};

// A group: buttons in a row with the group's caption beneath.
class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    explicit RibbonGroup(const QString& caption, QWidget* parent = nullptr);
    RibbonButton* addButton(const QString& name, const QString& caption, const QIcon& picture = QIcon());
    QString caption() const { return m_caption->text(); }
    QList<RibbonButton*> buttons() const { return m_buttons; }

private:
    QHBoxLayout* m_row;
    QLabel* m_caption;
    QList<RibbonButton*> m_buttons;
};

// A tab page of the ribbon: groups side by side.
class RibbonTab : public QWidget {
    Q_OBJECT
public:
    RibbonTab(const QString& name, const QString& caption, QWidget* parent = nullptr);
    RibbonGroup* addGroup(const QString& caption = QString());
    QString caption() const { return m_caption; }
    QList<RibbonGroup*> groups() const { return m_groups; }

private:
    QString m_caption;
    QHBoxLayout* m_row;
    QList<RibbonGroup*> m_groups;
};

class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent = nullptr);
    RibbonTab* addTab(const QString& name, const QString& caption);
    void setTabVisible(RibbonTab* tab, bool visible);
    bool isTabVisible(RibbonTab* tab) const;
    void setActiveTab(RibbonTab* tab);
    RibbonTab* activeTab() const;
    RibbonTab* tab(const QString& name) const;
    // A button by its command name, on any tab; nullptr when there is none.
    RibbonButton* button(const QString& name) const;
    QList<RibbonTab*> tabs() const { return m_tabs; }
    QTabWidget* tabWidget() const { return m_tabWidget; }

private:
    QTabWidget* m_tabWidget;
    QList<RibbonTab*> m_tabs;
};

} // namespace kit
