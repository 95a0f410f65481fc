/*
 * Adds a computed column to the review window's project grid and keeps a set of similarity marks
 * in step with that window's list. Each time DataQr opens, reload gathers the distinct plan
 * periods of its rows and passes them to SimilarMarks::load, and the column asks hasSimilar for
 * each row's proj_id. compareCurrent uses the same marks to find the most similar project and
 * opens ProjectComparisonWindow modally with both ids.
 */
#include "review/ReviewSimilarProjects.h"

#include "register/ProjectComparisonWindow.h"
#include "review/ReviewWindow.h"

#include "similar/SimilarProjects.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Modal.h"

#include <QSet>

namespace {
const QString kMark = QStringLiteral("อาจซ้ำ");
}

ReviewSimilarProjects::ReviewSimilarProjects(ReviewWindow* window)
    : QObject(window), m_window(window), m_marks(new similar::SimilarMarks(this))
{
    kit::GridColumn mark(kMark, QString(), kit::GridColumn::Text, {}, {}, 60);
    mark.name = QStringLiteral("similarMark");
    // The cell is computed per row from DataQr rather than read from a field. A row without a
    // proj_id, or whose project has no similar one, shows an empty cell.
    mark.valueOf = [this](int row) -> QVariant {
        const QVariant id = m_window->DataQr->valueAt(row, QStringLiteral("proj_id"));
        if (id.isNull())
            return QString();
        return m_marks->hasSimilar(id.toLongLong()) ? kMark : QString();
    };
    window->projectsGrid->addColumn(mark);
    connect(window->DataQr, &kit::Dataset::afterOpen, this, &ReviewSimilarProjects::reload);
}

// The register rows of the plan periods listed: a project of the data set is compared with
// every project of its period, in the register or imported.
void ReviewSimilarProjects::reload()
{
    // A set, so each period is loaded once. For example, rows of periods 5, 5 and 7 pass 5 and 7
    // once each.
    QSet<qint64> periods;
    kit::Dataset* list = m_window->DataQr;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QVariant period = list->valueAt(row, QStringLiteral("main_year_id"));
        if (!period.isNull())
            periods.insert(period.toLongLong());
    }
    m_marks->load(QList<qint64>(periods.begin(), periods.end()));
}

void ReviewSimilarProjects::compareCurrent()
{
    kit::Dataset* list = m_window->DataQr;
    if (!list->active() || list->currentRow() < 0) {
        kit::showMessage(QStringLiteral("กรุณาเลือกโครงการก่อน"));
        return;
    }
    const qint64 own = list->value(QStringLiteral("proj_id")).toLongLong();
    const std::optional<qint64> other = m_marks->mostSimilar(own);
    if (!other) {
        kit::showMessage(QStringLiteral("ไม่พบโครงการที่อาจซ้ำซ้อนกับโครงการนี้"));
        return;
    }
    kit::showModal<ProjectComparisonWindow>(m_window, [own, other](ProjectComparisonWindow* w) {
        w->setProjects(own, *other);
    });
}
