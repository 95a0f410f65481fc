#pragma once
// The plan register: plan periods, the development issues of each period and the sub-plans of
// each issue, side by side as master, detail and detail of the detail.
#include "kit/ui/FormBase.h"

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
    kit::DbEdit* cxDBTextEdit1 = nullptr;     // main_year
    kit::DbComboBox* cxDBComboBox1 = nullptr; // main_year_status
    kit::DbEdit* cxDBTextEdit4 = nullptr;     // y1 .. y5
    kit::DbEdit* cxDBTextEdit5 = nullptr;
    kit::DbEdit* cxDBTextEdit6 = nullptr;
    kit::DbEdit* cxDBTextEdit7 = nullptr;
    kit::DbEdit* cxDBTextEdit8 = nullptr;
    kit::DbGrid* cxGrid1 = nullptr;

    // Issues
    QGroupBox* groupNumb = nullptr;
    QToolButton* cxButton1 = nullptr;
    QToolButton* cxButton2 = nullptr;
    QToolButton* cxButton3 = nullptr;
    kit::DbEdit* cxDBTextEdit2 = nullptr;     // proj_numb_name
    kit::DbGrid* cxGrid2 = nullptr;

    // Sub-plans
    QGroupBox* groupSub = nullptr;
    QToolButton* cxButton4 = nullptr;
    QToolButton* cxButton5 = nullptr;
    QToolButton* cxButton6 = nullptr;
    kit::DbEdit* cxDBTextEdit3 = nullptr;     // proj_numb_sub_name
    kit::DbGrid* cxGrid3 = nullptr;

    // Handlers
    void FormShow() override;
    void FormClose() override;
    void btn_addClick();
    void btn_cancelClick();
    void btn_saveClick();
    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void cxButton4Click();
    void cxButton5Click();
    void cxButton6Click();
    void cxGrid1DBTableView1CellClick();
    void cxGridDBTableView1CellClick();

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

