/*
 * Builds the ribbon from nested widgets: a Ribbon holds a QTabWidget whose pages are RibbonTabs,
 * each tab lays RibbonGroups side by side, and each group lays RibbonButtons in a row above its
 * caption. Each level also keeps its children in a list in the order added, and tab() and button()
 * search those lists by object name. A button passes its clicks on as commandRequested through a
 * queued connection.
 */
#include "kit/ui/Ribbon.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kit {

RibbonButton::RibbonButton(const QString& name, const QString& caption, const QIcon& picture,
                           QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setAutoRaise(true);
    setIcon(picture);
    setMinimumWidth(72);
    // Expanding vertically, so each button fills the group's height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setCaption(caption);
    // The tool tip starts as the caption until setHint replaces it; setCaption does not touch it.
    setToolTip(caption);
    // The command runs from the event loop: the press itself returns at once.
    connect(this, &QToolButton::clicked, this, &RibbonButton::commandRequested, Qt::QueuedConnection);
}

void RibbonButton::setCaption(const QString& caption)
{
    // Text and accessible name are kept equal so an assistive technology reads what is shown.
    setText(caption);
    setAccessibleName(caption);
}

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QFrame(parent), m_row(new QHBoxLayout), m_caption(new QLabel(caption, this))
{
    setFrameShape(QFrame::NoFrame);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(2);
    // Stretch 1 gives the row the spare height, so the caption stays at the bottom.
    column->addLayout(m_row, 1);
    m_caption->setAlignment(Qt::AlignCenter);
    QPalette pal = m_caption->palette();
    // The caption is drawn in the palette's disabled text colour, dimmer than the buttons' text.
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Disabled, QPalette::WindowText));
    m_caption->setPalette(pal);
    // An empty caption hides the label, so the group takes no room for it.
    m_caption->setVisible(!caption.isEmpty());
    column->addWidget(m_caption);
    setAccessibleName(caption);
}

RibbonButton* RibbonGroup::addButton(const QString& name, const QString& caption, const QIcon& picture)
{
    auto* button = new RibbonButton(name, caption, picture, this);
    m_row->addWidget(button);
    m_buttons.append(button);
    return button;
}

RibbonTab::RibbonTab(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption), m_row(new QHBoxLayout(this))
{
    setObjectName(name);
    setAccessibleName(caption);
    m_row->setContentsMargins(2, 2, 2, 2);
    m_row->setSpacing(0);
    // The trailing stretch keeps groups to the left; addGroup inserts before it at count() - 1.
    m_row->addStretch(1);
}

RibbonGroup* RibbonTab::addGroup(const QString& caption)
{
    auto* group = new RibbonGroup(caption, this);
    // A separator goes before every group but the first. Example: with one group the row is [g1,
    // stretch]; the line goes in at 1 and the group at 2, giving [g1, line, g2, stretch].
    if (!m_groups.isEmpty()) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        m_row->insertWidget(m_row->count() - 1, line);
    }
    m_row->insertWidget(m_row->count() - 1, group);
    m_groups.append(group);
    return group;
}

Ribbon::Ribbon(QWidget* parent) : QWidget(parent), m_tabWidget(new QTabWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabWidget);
    m_tabWidget->setDocumentMode(true);
    // Fixed vertical policy: the ribbon keeps its size hint's height when the window grows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

RibbonTab* Ribbon::addTab(const QString& name, const QString& caption)
{
    auto* tab = new RibbonTab(name, caption, m_tabWidget);
    m_tabWidget->addTab(tab, caption);
    m_tabs.append(tab);
    return tab;
}

void Ribbon::setTabVisible(RibbonTab* tab, bool visible)
{
    // A tab not in this ribbon gives -1 and is ignored.
    const int index = m_tabWidget->indexOf(tab);
    if (index >= 0)
        m_tabWidget->setTabVisible(index, visible);
}

bool Ribbon::isTabVisible(RibbonTab* tab) const
{
    const int index = m_tabWidget->indexOf(tab);
    return index >= 0 && m_tabWidget->isTabVisible(index);
}

void Ribbon::setActiveTab(RibbonTab* tab)
{
    m_tabWidget->setCurrentWidget(tab);
}

RibbonTab* Ribbon::activeTab() const
{
    // nullptr when there is no page.
    return qobject_cast<RibbonTab*>(m_tabWidget->currentWidget());
}

RibbonTab* Ribbon::tab(const QString& name) const
{
    // The first tab added with the name wins when names repeat.
    for (RibbonTab* t : m_tabs)
        if (t->objectName() == name)
            return t;
    return nullptr;
}

RibbonButton* Ribbon::button(const QString& name) const
{
    // Searches every tab, visible or not, in the order added, and returns the first match.
    for (RibbonTab* t : m_tabs)
        for (RibbonGroup* g : t->groups())
            for (RibbonButton* b : g->buttons())
                if (b->objectName() == name)
                    return b;
    return nullptr;
}

} // namespace kit
