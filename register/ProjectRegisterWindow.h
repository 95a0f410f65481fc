#pragma once
// The project register window: the list of the user's projects, the record commands, the review
// status, the plan classification and the sheets with the project's details.
//
// The window is built in parts:
//   ProjectRegisterWindow.cpp               queries, show, list, search, row selection, record commands
//   RegisterLayout.cpp          title strip, command strip, classification group, list, sheet 1
//   RegisterClassification.cpp plan period, issue, sub-plan and budget-source handlers
//   RegisterSheets.cpp          construction of sheets 2 to 10
//   RegisterSubLists.cpp         handlers of the detail sheets (save-and-next, location, amounts, sub-lists)
#include "kit/ui/FormBase.h"

#include <QPointer>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <optional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QWidget;
class ChangesSinceSendBackView;

namespace kit {
class Dataset;
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbEditor;
class DbGrid;
class DbLookupCombo;
class DbMemo;
class RecordEditor;
class DbNumberEdit;
class DbRadioGroup;
class HeaderStrip;
class Transaction;
} // namespace kit
namespace similar { class SimilarMarks; }

class ProjectRegisterWindow : public kit::FormBase {
    Q_OBJECT
public:
    explicit ProjectRegisterWindow(QWidget* owner = nullptr);
    ~ProjectRegisterWindow() override;

    // ---- queries -------------------------------------------------------------------------
    kit::Dataset* ProjectListQr = nullptr;  // the project list; every project editor is bound to it
    kit::Dataset* Plan5Qr = nullptr;        // open plan periods
    kit::Dataset* MoneyQr = nullptr;        // budget sources
    kit::Dataset* ChwQr = nullptr;          // provinces
    kit::Dataset* AmpQr = nullptr;          // districts of the chosen province
    kit::Dataset* TmbQr = nullptr;          // subdistricts of the chosen district
    kit::Dataset* DotQr = nullptr;          // national strategies
    kit::Dataset* M23Qr = nullptr;          // master plans
    kit::Dataset* PlanWorkQr = nullptr;     // work plans
    kit::Dataset* OrgQr = nullptr;          // agencies
    kit::Dataset* LevelQr = nullptr;        // urgency levels
    kit::Dataset* StatusQr = nullptr;       // project statuses
    kit::Dataset* StatusChkQr = nullptr;    // review codes
    kit::Dataset* NumbQr = nullptr;         // issues of the chosen plan period
    kit::Dataset* NumbSubQr = nullptr;      // sub-plans of the chosen issue
    kit::Dataset* Status1Qr = nullptr;      // amount statuses of the five years
    kit::Dataset* Status2Qr = nullptr;
    kit::Dataset* Status3Qr = nullptr;
    kit::Dataset* Status4Qr = nullptr;
    kit::Dataset* Status5Qr = nullptr;
    kit::Dataset* M23ListQr = nullptr;      // the current project's master plans
    kit::Dataset* PlanQr = nullptr;         // the current project's sub-activities
    kit::Dataset* SuccessQr = nullptr;      // the current project's past results
    kit::Dataset* CommentQr = nullptr;      // the current project's review comments
    kit::Dataset* UpdateQr = nullptr;       // single statements keyed by the current project
    kit::Dataset* ResetQr = nullptr;        // the tidy-up statement
    kit::Dataset* LogQr = nullptr;          // the review log insert
    kit::Dataset* DataProjectQr = nullptr;  // withdrawal from the budget-year data set
    kit::Dataset* ReviewCodeQr = nullptr;   // the current project's review code as stored now

    // ---- title and command strip ----------------------------------------------------------
    kit::HeaderStrip* JvCaptionPanel1 = nullptr;
    QLabel* txtCID = nullptr;       // hidden copies of the user slots
    QLabel* txtType = nullptr;
    QLabel* txtOrg_id = nullptr;
    QLabel* txtSubOrg = nullptr;
    QLabel* txtProj_id = nullptr;   // hidden: the current project's id
    QLineEdit* txtMain_year_id = nullptr; // hidden (on sheet 2): the current project's period
    QLabel* Label55 = nullptr;      // "สถานะ"
    kit::DbLookupCombo* reviewStatusCombo = nullptr; // review status
    QLabel* txtTotal = nullptr;
    QPushButton* btn_del = nullptr;
    QPushButton* btn_add = nullptr;
    QPushButton* btn_edit = nullptr;
    QPushButton* btn_cancel = nullptr;
    QPushButton* btn_save = nullptr;
    QCheckBox* cxCheckBox1 = nullptr; // "แสดงทั้งหมด"
    QPushButton* btn_comment = nullptr;
    QPushButton* btn_history = nullptr; // "ประวัติการแก้ไข" of the current project
    QPushButton* btn_printForm = nullptr; // "พิมพ์แบบฟอร์มโครงการ": the current project's printed form
    QPushButton* tidyUpButton = nullptr; // "ปรับปรุงรายการ"

    // ---- classification ------------------------------------------------------------------
    QGroupBox* cxGroupBox1 = nullptr;
    kit::DbLookupCombo* txtMainID = nullptr;
    kit::DbLookupCombo* txtNumb = nullptr;
    kit::DbLookupCombo* txtNumbSub = nullptr;
    kit::DbLookupCombo* budgetSourceCombo = nullptr; // budget source

    // ---- list ----------------------------------------------------------------------------
    QSplitter* cxSplitter1 = nullptr;
    QGroupBox* cxGroupBox2 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* searchButton = nullptr; // "ค้นหา"
    kit::DbGrid* projectsGrid = nullptr;
    // Administrators: what changed in the current project since it was sent back (hidden otherwise).
    ChangesSinceSendBackView* changesSinceSendBack = nullptr;

    // ---- sheets --------------------------------------------------------------------------
    QTabWidget* sheetTabs = nullptr;
    QWidget* projectSheet = nullptr;
    QWidget* strategySheet = nullptr;
    QWidget* rationaleSheet = nullptr;
    QWidget* objectivesSheet = nullptr;
    QWidget* targetsSheet = nullptr;
    QWidget* activitiesSheet = nullptr;
    QWidget* budgetSheet = nullptr;
    QWidget* localMissionSheet = nullptr;
    QWidget* readinessSheet = nullptr;
    QWidget* correctionsSheet = nullptr;
    // Enables or disables one sheet of the sheet control (a disabled sheet's tab cannot be chosen).
    void setSheetEnabled(QWidget* sheet, bool enabled);
    bool sheetEnabled(QWidget* sheet) const;

    // Sheet 1
    QLabel* Label6 = nullptr;                 // heading: sub-plan or budget source
    kit::DbMemo* projectFullNameField = nullptr;         // proj_name_full
    kit::DbEdit* projectNameField = nullptr;     // proj_name
    kit::DbLookupCombo* workPlanCombo = nullptr; // plan_work_id
    kit::DbLookupCombo* agencyCombo = nullptr; // org_id (disabled)
    kit::DbEdit* workGroupField = nullptr;     // org_sub_full_name (disabled)
    kit::DbEdit* managerNameField = nullptr;     // proj_mn_fullname
    kit::DbEdit* managerPositionField = nullptr;     // proj_mn_position
    kit::DbEdit* managerPhoneField = nullptr;     // proj_mn_tel
    kit::DbEdit* managerNoteField = nullptr;     // proj_mn_memo
    kit::DbEdit* placeNameField = nullptr;     // house_name
    kit::DbEdit* villageNumberField = nullptr;     // moo
    kit::DbLookupCombo* txtCHW = nullptr;
    kit::DbLookupCombo* txtAMP = nullptr;
    kit::DbLookupCombo* txtTMB = nullptr;
    QPushButton* clearProvinceButton = nullptr;        // clear province
    QPushButton* clearDistrictButton = nullptr;        // clear district
    QPushButton* clearSubdistrictButton = nullptr;        // clear subdistrict
    kit::DbDateEdit* txtDateRegist = nullptr; // vstdate (disabled)
    kit::DbEdit* txt_c_org = nullptr;         // hidden: c_org_id
    kit::DbEdit* txt_c_sub_org = nullptr;     // hidden: c_org_sub_id
    kit::DbEdit* txt_c_cid = nullptr;         // hidden: c_cid
    QPushButton* sheet1NextButton = nullptr;         // "บันทึก/ถัดไป" of sheet 1

    // Created with the window because the record commands and the classification use them;
    // placed on sheet 9 by buildSheet9().
    kit::DbLookupCombo* projectStatusCombo = nullptr; // proj_status_id
    QPushButton* btn_pr45 = nullptr;                    // "แบบ ปร.4-ปร.5"

    // ---- handlers ------------------------------------------------------------------------
    void FormShow() override;
    void searchProjects();                           // search
    void txtSearchKeyDown(int key);                   // Enter searches
    void ProjectListQrAfterOpen();                    // count label
    void projectRowChosen();              // row selection
    void btn_addClick();
    void btn_editClick();
    void btn_cancelClick();
    void btn_saveClick();
    void btn_delClick();
    void tidyUpList();                           // tidy-up
    void reviewStatusChosen(); // review status picked
    void btn_commentClick();
    void btn_historyClick();                          // the change history window (HistoryU)
    void btn_printFormClick();                        // the current project's printed form

    // Projects that may be the same work (RegisterSimilarProjects.cpp): the list shown after
    // sheet 1 is stored, and for administrators the mark "อาจซ้ำ" in the project list, whose
    // row opens beside its most similar project on a double click.
    void showSimilarProjectsOfRow();
    // The name, place and period of the current row as one text: the look-up for similar projects
    // runs again when a save changes them.
    QString similarityKey() const;
    void saveFromCommandStrip();
    void markSimilarProjects();
    void compareWithSimilarProject();
    similar::SimilarMarks* similarMarks() const { return m_similarMarks; }

    // Classification (RegisterClassification.cpp)
    void planPeriodChosen(); // plan period chosen
    void txtNumbPropertiesEditValueChanged();             // issue chosen
    void txtNumbSubPropertiesEditValueChanged();          // sub-plan chosen
    void budgetSourceChanged();           // budget source changed
    void budgetSourceChosen();

    // Puts the project row into editing if needed and posts it (inserting a new project). Every
    // command that stores the row uses it, so that a failed post also undoes the withdrawal of
    // a project sent back with review code 4.
    void postProjectRow();

    // ==== detail sheets 2 to 10 ==============================================================
    // Built by buildSheet2() .. buildSheet10() in RegisterSheets.cpp, their handlers live in
    // RegisterSubLists.cpp. Members of those sheets are declared in this block.
    void buildSheet2();
    void buildSheet3();
    void buildSheet4();
    void buildSheet5();
    void buildSheet6();
    void buildSheet7();
    QHBoxLayout* createProjectTotalRow(QWidget* page);
    QGridLayout* createYearAmountsGrid(QWidget* page);
    QGroupBox* createSuccessGroupBox(QWidget* page);
    void buildSheet8();
    void buildSheet9();
    void buildSheet10();
    // Connects the handlers of the detail sheets (called once, after every sheet is built).
    void connectDetailHandlers();

    // Sheet 1's save-and-next and the location selectors (RegisterSubLists.cpp)
    void saveSheet1AndNext();
    void txtCHWPropertiesEditValueChanged();
    void txtAMPPropertiesEditValueChanged();
    void bt_chw();
    void bt_amp();
    void bt_tmb();
    void btn_pr45Click();

    // The plan period of the current project, for the captions of the five years.
    kit::Dataset* YearQr = nullptr;

    // Sheet 2: national strategy and the master plans
    kit::DbLookupCombo* txtDot = nullptr;               // dot_id
    QGroupBox* cxGroupBox3 = nullptr;                   // "แผนแม่บท"
    kit::DbGrid* masterPlansGrid = nullptr;
    kit::DbLookupCombo* masterPlanCombo = nullptr;  // m23_id
    QLineEdit* txtM23Proj = nullptr;                    // hidden: the project of the list
    QLineEdit* txtM23Year = nullptr;                    // hidden: its plan period
    QPushButton* addMasterPlanButton = nullptr;                   // add
    QPushButton* editMasterPlanButton = nullptr;                   // edit
    QPushButton* cancelMasterPlanButton = nullptr;                   // cancel
    QPushButton* saveMasterPlanButton = nullptr;                   // save
    QPushButton* deleteMasterPlanButton = nullptr;                   // delete
    QPushButton* sheet2NextButton = nullptr;                   // "บันทึก/ถัดไป"

    // Sheet 3: rationale
    kit::DbMemo* txtA1 = nullptr;
    kit::DbMemo* txtA2 = nullptr;
    kit::DbMemo* txtA3 = nullptr;
    kit::DbLookupCombo* txtA4 = nullptr;                // urgency level
    QPushButton* sheet3NextButton = nullptr;

    // Sheet 4: objectives, status, type, duration, place
    kit::DbMemo* txtB1 = nullptr;
    kit::DbRadioGroup* txtB2 = nullptr;
    kit::DbRadioGroup* txtB3 = nullptr;
    kit::DbNumberEdit* txtB4 = nullptr;
    kit::DbNumberEdit* txtB5 = nullptr;
    kit::DbNumberEdit* txtB6 = nullptr;
    kit::DbMemo* txtB7 = nullptr;
    QPushButton* sheet4NextButton = nullptr;

    // Sheet 5: target groups, goals, outputs, impacts
    kit::DbEdit* txtC1 = nullptr;
    kit::DbEdit* txtC2 = nullptr;
    kit::DbMemo* txtC3 = nullptr;
    kit::DbMemo* txtC4 = nullptr;
    kit::DbMemo* txtC5 = nullptr;
    kit::DbMemo* txtC6 = nullptr;
    QPushButton* sheet5NextButton = nullptr;

    // Sheet 6: sub-activities with their quarters
    QGroupBox* cxGroupBox4 = nullptr;                   // "รายละเอียดกิจกรรมย่อย"
    kit::DbGrid* subActivitiesGrid = nullptr;
    kit::DbEdit* txtPlanSub = nullptr;                  // project_sub_plan
    kit::DbCheckBox* quarter1Check = nullptr;           // proj_plan_3m_1 .. _4
    kit::DbCheckBox* quarter2Check = nullptr;
    kit::DbCheckBox* quarter3Check = nullptr;
    kit::DbCheckBox* quarter4Check = nullptr;
    QPushButton* addSubActivityButton = nullptr;                  // add
    QPushButton* editSubActivityButton = nullptr;                  // edit
    QPushButton* cancelSubActivityButton = nullptr;                  // cancel
    QPushButton* saveSubActivityButton = nullptr;                  // save
    QPushButton* deleteSubActivityButton = nullptr;                  // delete
    QPushButton* sheet6NextButton = nullptr;                  // "บันทึก/ถัดไป"

    // Sheet 7: method, total amount, five-year amounts, past results
    kit::DbRadioGroup* txtD1 = nullptr;
    kit::DbNumberEdit* txtMoneyProj = nullptr;          // money_proj
    QLabel* txtYear1 = nullptr;                         // captions of the five years
    QLabel* txtYear2 = nullptr;
    QLabel* txtYear3 = nullptr;
    QLabel* txtYear4 = nullptr;
    QLabel* txtYear6 = nullptr;                         // (the fifth year)
    kit::DbNumberEdit* txtAmount1 = nullptr;            // year_1 .. year_5
    kit::DbNumberEdit* txtAmount2 = nullptr;
    kit::DbNumberEdit* txtAmount3 = nullptr;
    kit::DbNumberEdit* txtAmount4 = nullptr;
    kit::DbNumberEdit* txtAmount5 = nullptr;
    kit::DbLookupCombo* txtAmountStatus1 = nullptr;     // year_1_status .. year_5_status
    kit::DbLookupCombo* txtAmountStatus2 = nullptr;
    kit::DbLookupCombo* txtAmountStatus3 = nullptr;
    kit::DbLookupCombo* txtAmountStatus4 = nullptr;
    kit::DbLookupCombo* txtAmountStatus5 = nullptr;
    QPushButton* Update2Qr = nullptr;                   // "Clear" of the amounts
    QGroupBox* cxGroupBox5 = nullptr;                   // past results "รายละเอียด"
    kit::DbGrid* pastResultsGrid = nullptr;
    kit::DbDateEdit* pastResultDateField = nullptr;           // proj_success_date
    kit::DbMemo* pastResultField = nullptr;                   // proj_success_list
    QPushButton* addPastResultButton = nullptr;                  // add
    QPushButton* editPastResultButton = nullptr;                  // edit
    QPushButton* cancelPastResultButton = nullptr;                  // cancel
    QPushButton* savePastResultButton = nullptr;                  // save
    QPushButton* deletePastResultButton = nullptr;                   // delete
    QPushButton* sheet7NextButton = nullptr;                  // "บันทึก/ถัดไป"

    // Sheet 8: local-government mission, site readiness, drawings
    kit::DbRadioGroup* txtE1 = nullptr;
    kit::DbRadioGroup* txtF1 = nullptr;
    kit::DbRadioGroup* txtF2 = nullptr;
    kit::DbEdit* txtF2List = nullptr;
    QPushButton* sheet8NextButton = nullptr;

    // Sheet 9: readiness, environment, study, upkeep, problems, status
    kit::DbRadioGroup* txtF3 = nullptr;
    kit::DbRadioGroup* txtF4 = nullptr;
    kit::DbRadioGroup* txtF5 = nullptr;
    kit::DbRadioGroup* txtF6 = nullptr;
    kit::DbRadioGroup* txtF7 = nullptr;
    kit::DbMemo* txtG1 = nullptr;
    kit::DbMemo* txtH1 = nullptr;
    QPushButton* sheet9ConfirmButton = nullptr;                  // "บันทึก/ยืนยันข้อมูล"

    // Save-and-next of sheets 2 to 9
    void saveSheet2AndNext();
    void saveSheet3AndNext();
    void saveSheet4AndNext();
    void saveSheet5AndNext();
    void saveSheet6AndNext();
    void saveSheet7AndNext();                             // (the button of sheet 7, sheet7NextButton)
    void saveLateSheetAndNext();                             // sheets 8 and 9

    // Five-year amounts
    void Update2QrClick();
    // The extra steps of sheet 6's save-and-next: the captions of the five years from the
    // project's plan period, and the status lists.
    void loadYearCaptions();

    // Master plans
    void masterPlanRowChosen();
    void addMasterPlan();
    void editMasterPlan();
    void cancelMasterPlanEdit();
    void saveMasterPlan();
    void deleteMasterPlan();
    // Sub-activities
    void subActivityRowChosen();
    void addSubActivity();
    void editSubActivity();
    void cancelSubActivityEdit();
    void saveSubActivity();
    // Delete of the sub-activities (deleteSubActivityButton) and of the past results (deletePastResultButton)
    void deleteSubListRow(QPushButton* sender);
    // Past results
    void pastResultRowChosen();
    void addPastResult();
    void editPastResult();
    void cancelPastResultEdit();
    void savePastResult();

    // Sheet 10 "ข้อแก้ไข"
    kit::DbGrid* reviewCommentsGrid = nullptr;
    // ==== end of the detail-sheet block =======================================================

    // The window-level record state shown by the commands (used by tests and the shots).
    bool classificationEnabled() const;
    bool sheetsEnabled() const;
    // Whether the project's editors take input: only after "เพิ่ม" and an allowed "แก้ไข"; in
    // browse the sheets can be read and chosen but their editors are read-only.
    bool rowEditable() const { return m_rowEditable; }

protected:
    // Closing the window with unsaved changes and the answer "save": the sub-lists and the
    // project are stored as their save commands store them.
    void savePendingChanges() override;

private:
    void createQueries();
    void buildLayout();
    void buildCommandStrip(QWidget* strip);
    void buildClassification();
    void buildListGroup();
    QTabWidget* createDetailTabs();
    void buildSheet1();
    void createProjectEditors(QWidget* page);
    QGridLayout* placeProjectFields(QWidget* page);
    void connectHandlers();

    // "WHERE ..." of the list for the role, at show or at search; empty for an unknown role.
    QString showCondition(const QString& role) const;
    QString searchCondition(const QString& role, bool showAll) const;
    void openProjectList(const QString& condition, bool withPattern);
    void setCommands(bool add, bool edit, bool cancel, bool save, bool del);
    void setEditingEnabled(bool enabled);    // classification group and sheet control
    void applyBudgetSourceRule(bool atRowSelection);
    void loadProjectLists();                 // issue, sub-plan, district and subdistrict lists
    void setRowEditable(bool editable);
    // The record editors of the three sub-lists (master plans, sub-activities, past results):
    // their commands follow each list's state and whether the project row may be changed.
    void createSubListEditors();
    // Before the list is read again (search, tidy-up): pending sub-list rows and the pending
    // project row are stored (or dropped when nothing was typed). A refusal throws and leaves
    // everything as it was.
    void settlePendingRows();
    // Refuses (with a message) what needs the current project stored: false for a new project
    // that has no id yet, and before a row has been chosen.
    bool requireStoredProject();
    void showYearCaptions();

    // Everything that depends on the project shown follows the list's current row, however it got
    // there (a click, the arrow keys, a search, a deletion, "เพิ่ม", "ยกเลิก"): the current
    // project, the administrator's controls, the sub-lists, the captions and, but for a new row
    // that "เพิ่ม" has just made, the browse state of the commands and editors. A click puts a
    // new row in the browse state too.
    void followCurrentRow(bool clicked);
    // The current project's id and plan period as stored, from the current row (none for a new
    // row not stored yet, or without a row).
    void takeCurrentProject();
    // The lists behind the selectors, the budget-source rule and the year captions of the row.
    void showRowDetails();
    // The review code the current project holds on the server now; none when its row is gone.
    std::optional<QVariant> reviewCodeOnServer();
    // A save refused because the project was imported meanwhile: nothing of it can be changed.
    void lockAfterRefusedSave();
    // A sub-activity is stored only with a name, however its post comes about.
    void onSubActivityBeforePost();

    // Withdrawal from the budget-year data set with the post of a row set to review code 4.
    void onProjectBeforePost();
    void onProjectAfterPost();
    bool m_withdrawOnPost = false;
    bool m_logOnPost = false; // an administrator's "บันทึก": the after-post handler writes the log row
    bool m_rowEditable = false;
    kit::RecordEditor* m_masterPlanEditor = nullptr;
    kit::RecordEditor* m_subActivityEditor = nullptr;
    kit::RecordEditor* m_pastResultEditor = nullptr;
    // False until FormShow has opened the list: the window's initial state holds until then.
    bool m_followRows = false;
    // The current project as stored (the child windows are handed these).
    std::optional<qint64> m_projectId;
    std::optional<qint64> m_periodId;
    // After a save refused for an imported project, "ยกเลิก" reads the row as stored now.
    bool m_refreshOnCancel = false;
    // The editors of the sheets, found once: every row click sets them read-only.
    QList<kit::DbEditor*> m_sheetEditors;
    similar::SimilarMarks* m_similarMarks = nullptr; // administrators only
    QString m_similarKey; // similarityKey() when the row was last looked up or taken into editing
};

