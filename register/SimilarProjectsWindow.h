#pragma once
// "โครงการที่อาจซ้ำซ้อน": after sheet 1 of a project is stored, the projects of the same plan period
// that look like the same work (the same place and a similar name), whatever their agency. The
// save has happened already: the clerk goes on, or opens one of them beside the project,
// read-only.
#include "kit/ui/FormBase.h"

#include "similar/SimilarProjects.h"

class QLabel;
class QPushButton;
class QTableWidget;

class SimilarProjectsWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit SimilarProjectsWindow(QWidget* owner = nullptr);
    ~SimilarProjectsWindow() override;

    // The project just stored and what was found for it.
    void setProjects(qint64 ownProjectId, const QList<similar::SimilarProject>& found);

    QLabel* notice = nullptr;
    QTableWidget* list = nullptr;
    QPushButton* btn_view = nullptr;      // "ดูโครงการ": the chosen one beside the own project
    QPushButton* btn_continue = nullptr;  // "ดำเนินการต่อ"

    void btn_viewClick();
    void btn_continueClick();

private:
    qint64 m_own = 0;
    QList<similar::SimilarProject> m_found;
};

// Looks up the similar projects of a stored project and, when there are some, shows them in
// the window above (modal). Returns how many were found.
int showSimilarProjects(QWidget* owner, const similar::ProjectToMatch& project);
