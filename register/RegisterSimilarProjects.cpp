// The register's part in finding projects that may be the same work: the list after sheet 1 is
// stored, and the administrators' mark "อาจซ้ำ" in the project list.
#include "register/ProjectRegisterWindow.h"
#include "register/SimilarProjectsWindow.h"
#include "register/ProjectComparisonWindow.h"

#include "similar/SimilarProjects.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Modal.h"

#include <QLabel>
#include <QSet>

namespace {
const QString kMark = QStringLiteral("อาจซ้ำ");
}

// After sheet 1 is stored: the project as it is now stored, compared with the register. The
// save stands whatever is found; the list only informs.
void ProjectRegisterWindow::showSimilarProjectsOfRow()
{
    if (!ProjectListQr->active() || ProjectListQr->currentRow() < 0)
        return;
    similar::ProjectToMatch project;
    const QVariant id = ProjectListQr->value(QStringLiteral("proj_id"));
    if (!id.isNull())
        project.projectId = id.toLongLong();
    project.periodId = ProjectListQr->value(QStringLiteral("main_year_id")).toLongLong();
    project.name = ProjectListQr->value(QStringLiteral("proj_name_full")).toString().trimmed();
    if (project.name.isEmpty())
        project.name = ProjectListQr->value(QStringLiteral("proj_name")).toString().trimmed();
    project.province = ProjectListQr->value(QStringLiteral("chw")).toString();
    project.district = ProjectListQr->value(QStringLiteral("amp")).toString();
    project.subdistrict = ProjectListQr->value(QStringLiteral("tmb")).toString();
    showSimilarProjects(this, project);
    m_similarKey = similarityKey();
    if (m_similarMarks)
        m_similarMarks->clear(); // the stored name may change the marks: read again below
    if (m_similarMarks && ProjectListQr->active())
        markSimilarProjects();
}

QString ProjectRegisterWindow::similarityKey() const
{
    QStringList parts;
    for (const char* column : {"main_year_id", "proj_name", "proj_name_full", "chw", "amp", "tmb"})
        parts << ProjectListQr->value(QString::fromLatin1(column)).toString();
    return parts.join(QChar(0x1f));
}

// Administrators see which listed projects may be the same work as another project of their plan
// period: a column "อาจซ้ำ", worked out for the rows that are shown, read again with the list.
void ProjectRegisterWindow::markSimilarProjects()
{
    if (txtType->text() != QStringLiteral("admin"))
        return;
    if (!m_similarMarks) {
        m_similarMarks = new similar::SimilarMarks(this);
        kit::GridColumn mark(kMark, QString(), kit::GridColumn::Text, {}, {}, 60);
        mark.name = QStringLiteral("similarMark");
        mark.valueOf = [this](int row) -> QVariant {
            const QVariant id = ProjectListQr->valueAt(row, QStringLiteral("proj_id"));
            if (id.isNull() || !m_similarMarks)
                return QString();
            return m_similarMarks->hasSimilar(id.toLongLong()) ? kMark : QString();
        };
        projectsGrid->addColumn(mark);
        connect(ProjectListQr, &kit::Dataset::afterOpen, this, [this] { markSimilarProjects(); });
        kit::on(projectsGrid, &kit::DbGrid::cellDoubleClick, this,
                &ProjectRegisterWindow::compareWithSimilarProject);
    }
    QSet<qint64> periods;
    for (int row = 0; row < ProjectListQr->rowCount(); ++row) {
        const QVariant period = ProjectListQr->valueAt(row, QStringLiteral("main_year_id"));
        if (!period.isNull())
            periods.insert(period.toLongLong());
    }
    m_similarMarks->load(QList<qint64>(periods.begin(), periods.end()));
    projectsGrid->update();
}

void ProjectRegisterWindow::compareWithSimilarProject()
{
    if (!m_similarMarks || !ProjectListQr->active() || ProjectListQr->currentRow() < 0)
        return;
    const QVariant id = ProjectListQr->value(QStringLiteral("proj_id"));
    if (id.isNull())
        return;
    const std::optional<qint64> other = m_similarMarks->mostSimilar(id.toLongLong());
    if (!other)
        return;
    const qint64 own = id.toLongLong();
    kit::showModal<ProjectComparisonWindow>(this, [own, other](ProjectComparisonWindow* w) {
        w->setProjects(own, *other);
    });
}
