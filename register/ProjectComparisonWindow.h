#pragma once
// Two registered projects side by side, read-only: sheet 1 (names, work plan, agencies, person
// responsible), the location and the amounts. Opened for projects that may be the same work
// proposed twice ("อาจซ้ำ"), from the register and from the review.
#include "kit/ui/FormBase.h"

#include <QtGlobal>

class QTableWidget;

namespace kit { class Dataset; }

class ProjectComparisonWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit ProjectComparisonWindow(QWidget* owner = nullptr);
    ~ProjectComparisonWindow() override;

    // The two projects (proj_id), the left one first. A project that is gone shows an empty column.
    void setProjects(qint64 left, qint64 right);

    kit::Dataset* ProjectQr = nullptr;
    QTableWidget* comparison = nullptr;
    // The text of a field row for a project column (0 left, 1 right), for tests.
    QString cellText(int row, int column) const;
    int rowOfField(const QString& caption) const;

private:
    void fillColumn(int column, qint64 projectId);
};
