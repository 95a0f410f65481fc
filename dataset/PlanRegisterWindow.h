#pragma once
// The plan register: plan periods, the development issues of each period and the sub-plans of
// each issue, side by side as master, detail and detail of the detail.
#include "kit/ui/FormBase.h"

#include <array>

class QGroupBox;
class QSplitter;
class QToolButton;

namespace kit {
class Dataset;
class RecordEditor;
class DbEdit;
class DbComboBox;
class DbGrid;
class HeaderStrip;
}

class PlanRegisterWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit PlanRegisterWindow(QWidget* owner = nullptr);
    ~PlanRegisterWindow() override;

    // Queries: periods, the issues of the current period, the sub-plans of the current issue.
    kit::Dataset* PlanQr = nullptr;
    kit::Dataset* PlanNumbQr = nullptr;
    kit::Dataset* PlanNumbSubQr = nullptr;

    kit::HeaderStrip* header = nullptr;
    QSplitter* splitter = nullptr;

    // Periods
    QGroupBox* groupPlan = nullptr;
    QToolButton* btn_add = nullptr;
    QToolButton* btn_cancel = nullptr;
    QToolButton* btn_save = nullptr;
    kit::DbEdit* planNameField = nullptr;     // main_year
    kit::DbComboBox* planStatusBox = nullptr; // main_year_status
    std::array<kit::DbEdit*, 5> yearFields{}; // the period's budget years y1 .. y5
    kit::DbGrid* plansGrid = nullptr;

    // Issues
    QGroupBox* groupNumb = nullptr;
    QToolButton* addIssueButton = nullptr;
    QToolButton* cancelIssueButton = nullptr;
    QToolButton* saveIssueButton = nullptr;
    kit::DbEdit* issueNameField = nullptr; // proj_numb_name
    kit::DbGrid* issuesGrid = nullptr;

    // Sub-plans
    QGroupBox* groupSub = nullptr;
    QToolButton* addSubPlanButton = nullptr;
    QToolButton* cancelSubPlanButton = nullptr;
    QToolButton* saveSubPlanButton = nullptr;
    kit::DbEdit* subPlanNameField = nullptr; // proj_numb_sub_name
    kit::DbGrid* subPlansGrid = nullptr;

    // Handlers
    void FormShow() override;
    void FormClose() override;
    void btn_addClick();
    void btn_cancelClick();
    void btn_saveClick();
    void addIssue();
    void cancelIssue();
    void saveIssue();
    void addSubPlan();
    void cancelSubPlan();
    void saveSubPlan();
    void readIssuesOfPlan();    // of the period clicked
    void readSubPlansOfIssue(); // of the issue clicked

private:
    void buildQueries();
    void buildLayout();
    QGroupBox* createPlanGroupBox();    // the periods: commands, fields, list
    QGroupBox* createIssueGroupBox();   // the issues of the current period
    QGroupBox* createSubPlanGroupBox(); // the sub-plans of the current issue
    void connectHandlers();

    // The add / cancel / save commands of the periods, their issues and the issues' sub-plans.
    kit::RecordEditor* m_planEditor = nullptr;
    kit::RecordEditor* m_issueEditor = nullptr;
    kit::RecordEditor* m_subPlanEditor = nullptr;
};

