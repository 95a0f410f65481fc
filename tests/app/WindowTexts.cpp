#include "tests/app/WindowTexts.h"

#include "kit/format/DateFormat.h"
#include "kit/ui/DbEditors.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QValueAxis>

#include <algorithm>
#include <cstring>

namespace apptest {

namespace {

// The nearest Qt class a widget derives from, in plain words.
QString kindOf(const QObject* object)
{
    struct Word {
        const char* qtClass;
        const char* word;
    };
    static constexpr Word words[] = {
        {"QPushButton", "button"},     {"QToolButton", "tool button"}, {"QCheckBox", "checkbox"},
        {"QRadioButton", "radio button"}, {"QLabel", "label"},         {"QGroupBox", "group box"},
        {"QLineEdit", "line edit"},    {"QComboBox", "combo box"},     {"QTabWidget", "tabs"},
        {"QTabBar", "tab bar"},        {"QTableView", "table"},        {"QTableWidget", "table"},
        {"QTreeView", "tree"},         {"QTreeWidget", "tree"},        {"QListView", "list"},
        {"QListWidget", "list"},       {"QHeaderView", "headings"},    {"QTextEdit", "text box"},
        {"QPlainTextEdit", "text box"}, {"QTextBrowser", "text box"},  {"QSpinBox", "spin box"},
        {"QDoubleSpinBox", "spin box"}, {"QAbstractSpinBox", "spin box"}, {"QDateEdit", "date box"},
        {"QDateTimeEdit", "date box"}, {"QDialog", "window"},          {"QMainWindow", "window"},
        {"QStatusBar", "status bar"},  {"QMenuBar", "menu bar"},       {"QToolBar", "toolbar"},
        {"QFrame", "frame"},           {"QWidget", "widget"},          {"QStackedWidget", "pages"},
        {"QSplitter", "splitter"},     {"QScrollArea", "scroll area"}, {"QChartView", "chart"},
        {"QProgressBar", "progress bar"}, {"QDialogButtonBox", "button box"},
    };
    const QMetaObject* meta = object->metaObject();
    auto isQtClass = [](const char* name) { return name[0] == 'Q' && !strchr(name, ':'); };
    while (meta->superClass() && !isQtClass(meta->className()))
        meta = meta->superClass();
    for (const Word& w : words)
        if (qstrcmp(meta->className(), w.qtClass) == 0)
            return QString::fromLatin1(w.word);
    return QString::fromLatin1(meta->className() + 1).toLower();
}

// Where a widget sits in the layouts of its parent: item positions from the parent's layout
// down to the widget (row and column in grids and forms). Empty when no layout holds it.
bool layoutPath(const QLayout* layout, const QWidget* widget, QList<int>& path)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        int position = i;
        if (auto* grid = qobject_cast<const QGridLayout*>(layout)) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            position = row * 1000 + column;
        } else if (auto* form = qobject_cast<const QFormLayout*>(layout)) {
            int row;
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &row, &role);
            position = row * 3 + int(role);
        }
        path << position;
        if (item->widget() == widget || (item->layout() && layoutPath(item->layout(), widget, path)))
            return true;
        path.removeLast();
    }
    return false;
}

// A widget's child widgets (not separate windows such as popups) in the order the parent's
// layouts show them; those outside any layout follow in the order they were made.
QList<QWidget*> orderedChildren(const QWidget* parent)
{
    struct Child {
        QWidget* widget;
        QList<int> path;
        bool laidOut;
    };
    QList<Child> children;
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow())
            continue;
        Child child{widget, {}, false};
        if (parent->layout())
            child.laidOut = layoutPath(parent->layout(), widget, child.path);
        children << child;
    }
    std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
        if (a.laidOut != b.laidOut)
            return a.laidOut;
        return a.path < b.path;
    });
    QList<QWidget*> widgets;
    for (const Child& child : children)
        widgets << child.widget;
    return widgets;
}

// Texts of the day are written as placeholders, so that the baseline holds on another day: a
// time of day, and today's date as the program shows dates (yesterday's too, for a run that
// passes midnight).
QString withoutToday(QString text)
{
    static const QRegularExpression time(QStringLiteral("\\b\\d{1,2}:\\d{2}(:\\d{2})?\\b"));
    text.replace(time, QStringLiteral("<time>"));
    const QDate today = QDate::currentDate();
    for (const QDate& day : {today, today.addDays(-1)})
        for (const QString& shown : {kit::dates::longDate(day), kit::dates::shortDate(day), day.toString(Qt::ISODate)})
            text.replace(shown, QStringLiteral("<today>"));
    return text;
}

class Collector {
public:
    QStringList lines;

    // hidden: the widget is hidden itself or inside something hidden (a page of a tab widget
    // counts as shown: the user reaches it through its tab).
    void walk(QWidget* widget, int depth, bool hidden)
    {
        const int before = int(lines.size());
        describe(widget, depth, hidden);
        const int inner = lines.size() > before ? depth + 1 : depth;

        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            // Each page under its tab; the tab bar and the page stack say nothing of their own.
            for (int i = 0; i < tabs->count(); ++i) {
                const bool tabHidden = hidden || !tabs->isTabVisible(i);
                const QString kind = tabHidden ? QStringLiteral("tab (hidden)") : QStringLiteral("tab");
                add(inner, kind, QStringLiteral("text"), tabs->tabText(i));
                add(inner + 1, kind, QStringLiteral("tool tip"), tabs->tabToolTip(i));
                walk(tabs->widget(i), inner + 1, tabHidden);
            }
            for (QWidget* child : orderedChildren(widget))
                if (child != tabs->tabBar() && !qobject_cast<QStackedWidget*>(child))
                    walk(child, inner, hidden || child->isHidden());
            return;
        }
        for (QWidget* child : orderedChildren(widget))
            walk(child, inner, hidden || child->isHidden());
    }

private:
    void add(int depth, const QString& kind, const QString& what, const QString& text)
    {
        if (text.isEmpty())
            return;
        QString shown = withoutToday(text);
        shown.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
        lines << QStringLiteral("%1%2 %3: \"%4\"").arg(QString(depth * 2, QLatin1Char(' ')), kind, what, shown);
    }

    void describe(QWidget* w, int depth, bool hidden)
    {
        const QString kind = kindOf(w) + (hidden ? QStringLiteral(" (hidden)") : QString());
        if (w->isWindow())
            add(depth, kind, QStringLiteral("title"), w->windowTitle());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(depth, kind, QStringLiteral("text"), button->text());
        QString toolTip = w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A text cut short to the room it has ("…", the whole text as tool tip) depends on the
            // screen's width: the whole text is what it says.
            QString text = label->text();
            if (text.endsWith(QChar(0x2026)) && toolTip.startsWith(text.chopped(1))) {
                text = toolTip;
                toolTip.clear();
            }
            add(depth, kind, QStringLiteral("text"), text);
        }
        if (auto* box = qobject_cast<QGroupBox*>(w))
            add(depth, kind, QStringLiteral("title"), box->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            add(depth, kind, QStringLiteral("placeholder"), edit->placeholderText());
        if (auto* edit = qobject_cast<QTextEdit*>(w))
            add(depth, kind, QStringLiteral("placeholder"), edit->placeholderText());
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
            add(depth, kind, QStringLiteral("placeholder"), edit->placeholderText());
        if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            add(depth, kind, QStringLiteral("prefix"), spin->prefix());
            add(depth, kind, QStringLiteral("suffix"), spin->suffix());
            add(depth, kind, QStringLiteral("special value"), spin->specialValueText());
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            add(depth, kind, QStringLiteral("placeholder"), combo->placeholderText());
            // The items of a fixed list; a lookup box's come from the data.
            if (!qobject_cast<kit::DbLookupCombo*>(combo->parentWidget()))
                for (int i = 0; i < combo->count(); ++i)
                    add(depth, kind, QStringLiteral("item"), combo->itemText(i));
        }
        if (auto* bar = qobject_cast<QTabBar*>(w); bar && !qobject_cast<QTabWidget*>(w->parentWidget()))
            for (int i = 0; i < bar->count(); ++i)
                add(depth, kind, QStringLiteral("tab"), bar->tabText(i));
        // Column headings of the lists shown (a grid's view for grouped rows waits hidden
        // beside its table, under the same headings).
        if (auto* view = qobject_cast<QAbstractItemView*>(w);
            view && view->model() && !hidden && !qobject_cast<QHeaderView*>(w))
            headings(view, depth, kind);
        if (auto* chart = qobject_cast<QChartView*>(w); chart && chart->chart()) {
            add(depth, kind, QStringLiteral("title"), chart->chart()->title());
            for (QAbstractAxis* axis : chart->chart()->axes())
                add(depth, kind, QStringLiteral("axis title"), axis->titleText());
        }
        add(depth, kind, QStringLiteral("tool tip"), toolTip);
        add(depth, kind, QStringLiteral("status tip"), w->statusTip());
        add(depth, kind, QStringLiteral("what's this"), w->whatsThis());
        add(depth, kind, QStringLiteral("accessible name"), w->accessibleName());
        add(depth, kind, QStringLiteral("accessible description"), w->accessibleDescription());
        // Commands the widget offers (context menus, menus of tool buttons); a toolbar's are
        // its buttons, which the walk meets anyway.
        if (!qobject_cast<QToolBar*>(w))
            actions(w->actions(), depth);
        if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->menu())
            actions(tool->menu()->actions(), depth);
    }

    // Column headings in the order shown; hidden columns are marked.
    void headings(QAbstractItemView* view, int depth, const QString& kind)
    {
        auto* table = qobject_cast<QTableView*>(view);
        auto* tree = qobject_cast<QTreeView*>(view);
        QHeaderView* header = table ? table->horizontalHeader() : tree ? tree->header() : nullptr;
        QAbstractItemModel* model = view->model();
        for (int visual = 0; visual < model->columnCount(); ++visual) {
            const int column = header ? header->logicalIndex(visual) : visual;
            const bool columnHidden = header && (header->isSectionHidden(column) || header->isHidden());
            const QString what = columnHidden ? QStringLiteral("heading (hidden)") : QStringLiteral("heading");
            add(depth, kind, what, model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
            add(depth + 1, kind, what + QStringLiteral(" tool tip"),
                model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString());
        }
    }

    void actions(const QList<QAction*>& list, int depth)
    {
        for (QAction* action : list) {
            if (action->isSeparator())
                continue;
            const QString kind = action->isVisible() ? QStringLiteral("action") : QStringLiteral("action (hidden)");
            add(depth, kind, QStringLiteral("text"), action->text());
            add(depth + 1, kind, QStringLiteral("shortcut"), action->shortcut().toString(QKeySequence::PortableText));
            // A tool tip of its own only: by default it is the text without "&" and "...".
            QString plain = action->text();
            plain.remove(QStringLiteral("...")).remove(QLatin1Char('&'));
            if (action->toolTip() != plain.trimmed())
                add(depth + 1, kind, QStringLiteral("tool tip"), action->toolTip());
            if (action->menu())
                actions(action->menu()->actions(), depth + 1);
        }
    }
};

} // namespace

QStringList windowTexts(QWidget* window)
{
    Collector collector;
    collector.walk(window, 0, false);
    return collector.lines;
}

} // namespace apptest
