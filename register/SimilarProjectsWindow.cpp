/*
 * Shows, in a modal window, the projects found similar to one just stored, and lets the clerk open
 * one of them beside it or go on. showSimilarProjects runs the lookup and returns 0 without
 * showing anything when nothing matches; otherwise it opens the window and hands the list to
 * setProjects. setProjects keeps the own project id and the found list in members, so the view
 * command (button or double click) can map the table's current row back to a found project and
 * open a comparison window for the pair. Continue only closes the window.
 */
#include "register/SimilarProjectsWindow.h"

#include "register/ProjectComparisonWindow.h"

#include "kit/format/NumberFormat.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

SimilarProjectsWindow::SimilarProjectsWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("SimilarProjectsWindow"));
    setCaption(QStringLiteral("โครงการที่อาจซ้ำซ้อน"));
    resize(860, 360);

    auto* root = new QVBoxLayout(this);
    notice = new QLabel(QStringLiteral("บันทึกข้อมูลแล้ว  พบโครงการของแผนพัฒนาเดียวกันที่อาจซ้ำซ้อน "
                                       "(ชื่อคล้ายกันและอยู่ในพื้นที่เดียวกัน)"), this);
    notice->setWordWrap(true);
    root->addWidget(notice);

    // Five read-only columns with single whole-row selection, so currentRow always names one
    // project for the view command.
    list = new QTableWidget(0, 5, this);
    list->setObjectName(QStringLiteral("list"));
    list->setAccessibleName(QStringLiteral("โครงการที่อาจซ้ำซ้อน"));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalHeaderLabels({QStringLiteral("ชื่อโครงการ"), QStringLiteral("หน่วยงาน"),
                                     QStringLiteral("อำเภอ / ตำบล"), QStringLiteral("งบประมาณรวม"),
                                     QStringLiteral("สถานะการตรวจสอบ")});
    // Only the name column stretches with the window; the other four keep their own widths.
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->verticalHeader()->setVisible(false);
    root->addWidget(list, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    btn_view = kit::makeButton(this, QStringLiteral("btn_view"), QStringLiteral("ดูโครงการ"), QStringLiteral("search"), 0);
    btn_continue = kit::makeButton(this, QStringLiteral("btn_continue"), QStringLiteral("ดำเนินการต่อ"),
                                   QStringLiteral("save"), 0);
    bar->addWidget(btn_view);
    bar->addWidget(btn_continue);
    root->addLayout(bar);

    kit::on(btn_view, &QPushButton::clicked, this, &SimilarProjectsWindow::btn_viewClick);
    kit::on(btn_continue, &QPushButton::clicked, this, &SimilarProjectsWindow::btn_continueClick);
    // A double click does the same as the view button: the handler ignores the clicked cell and
    // reads the table's current row, which the click has just set.
    kit::on(list, &QTableWidget::cellDoubleClicked, this, &SimilarProjectsWindow::btn_viewClick);
}

SimilarProjectsWindow::~SimilarProjectsWindow() = default;

// Rebuilds the table from the list: the row count is set to the list's size, so rows left from an
// earlier call beyond that size are dropped, and the list is kept in m_found in the same order as
// the rows.
void SimilarProjectsWindow::setProjects(qint64 ownProjectId, const QList<similar::SimilarProject>& found)
{
    m_own = ownProjectId;
    m_found = found;
    list->setRowCount(int(found.size()));
    for (int row = 0; row < found.size(); ++row) {
        const similar::SimilarProject& p = found[row];
        // The place column shows the district alone when there is no subdistrict name, else both,
        // as in "district / subdistrict".
        const QString place = p.subdistrictName.isEmpty()
                                  ? p.districtName
                                  : QStringLiteral("%1 / %2").arg(p.districtName, p.subdistrictName);
        const QStringList texts{p.name, p.agency, place,
                                p.amount.isNull() ? QString() : kit::formatCurrency(p.amount), p.reviewState};
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // The budget column is right-aligned so the amounts line up.
            if (column == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list->setItem(row, column, item);
        }
    }
    // The first row is selected, so the view command works without a click first.
    if (!found.isEmpty())
        list->selectRow(0);
}

void SimilarProjectsWindow::btn_viewClick()
{
    const int row = list->currentRow();
    // No current row, or one beyond the stored list, does nothing.
    if (row < 0 || row >= m_found.size())
        return;
    const qint64 other = m_found[row].projectId;
    // Both ids are copied into locals so the callback captures plain values.
    const qint64 own = m_own;
    kit::showModal<ProjectComparisonWindow>(this, [own, other](ProjectComparisonWindow* w) {
        w->setProjects(own, other);
    });
}

void SimilarProjectsWindow::btn_continueClick()
{
    // Only closes: the project was stored before this window opened.
    close();
}

int showSimilarProjects(QWidget* owner, const similar::ProjectToMatch& project)
{
    // The lookup runs before any window exists, so an empty result shows nothing.
    const QList<similar::SimilarProject> found = similar::findSimilarProjects(owner, project);
    if (found.isEmpty())
        return 0;
    // A project without an id is passed to the window as 0.
    const qint64 own = project.projectId.value_or(0);
    kit::showModal<SimilarProjectsWindow>(owner, [own, &found](SimilarProjectsWindow* w) {
        w->setProjects(own, found);
    });
    // The count lets the caller tell whether the window was shown.
    return int(found.size());
}
