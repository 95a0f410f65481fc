#pragma once
// The printed form of one project of the register: its place in the plan, sheet 1, the numbered
// sections, the five yearly amounts with their total in figures and in words, the master plans,
// the sub-activities by quarter, the past results and the signature lines, laid out by the
// report layout Report/ProjectForm.json, which an office can adjust.
#include "kit/report/ReportDocument.h"

#include <QString>
#include <memory>

class QWidget;

namespace reports {

// The layout file's name in Report/.
QString projectFormLayoutName();

// The project and its lists as the layout reads them: the project's row (names of its codes
// resolved) and the lists "masterPlans", "activities" and "results". Reads the shared
// connection; throws kit::Error when the project is not in the register.
struct ProjectFormRows {
    std::shared_ptr<const kit::report::RowSource> project;
    kit::report::ReportDocument::Lists lists;
};
ProjectFormRows projectFormRows(qint64 projId, qint64 mainYearId);

// The form laid out with the layout file `layoutFile` (no preview), for PDF or tests.
std::shared_ptr<const kit::report::ReportDocument> projectFormDocument(const QString& layoutFile, qint64 projId,
                                                                       qint64 mainYearId);

// Shows the form in the report preview (print, PDF) modally over `owner`.
void showProjectForm(qint64 projId, qint64 mainYearId, QWidget* owner);

} // namespace reports
