/*
 * Builds the administrators' check window in three steps: buildQueries creates the datasets,
 * buildLayout the four lookups, the project grid, the view of changes since a send-back and the
 * button bar, and connectHandlers wires them. The lookups cascade: a plan period reloads the
 * issues in NumbQr, an issue reloads the sub-plans in NumbSubQr, and each of the four filter
 * handlers closes DataQr first, so no list stays open after its filters change. processProjects
 * composes DataQr's statement from kHead, a filter and kTail. sendBackProject marks the current
 * project in regist_project_new and deletes its data_project rows within one transaction.
 */
#include "review/ReviewWindow.h"
#include "register/ChangesSinceSendBackView.h"
#include "review/ReviewSimilarProjects.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/TransactionRetry.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Icons.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/xls/GridExport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// The list's select and the opening of its WHERE clause. money_name2, proj_numb_name2 and
// proj_numb_sub_nam2 repeat three fields under other names, so the grid can show each of those
// values in two columns. Any filter placed after kHead must start with AND to extend the WHERE.
const QString kHead = QStringLiteral(
    "SELECT d.main_year_id,d.proj_id,d.proj_numb_name,d.proj_numb_name as proj_numb_name2, "
    "d.proj_numb_sub_name,d.proj_numb_sub_name as proj_numb_sub_nam2, "
    "d.proj_name_full,d.money_name,d.money_name as money_name2,d.dot_id,s.org_sub_full_name, "
    "d.year_1,d.year_2,d.year_3,d.year_4,d.year_5,d.money_proj,d.c_date "
    "FROM data_project d LEFT JOIN organize_sub_list s ON s.org_id=d.c_org_id AND s.org_sub_id=d.c_org_sub_id "
    "WHERE d.main_year_id IN (:main_year_id)");
// data_project holds a project once per master plan, which this list does not show: one row per
// project, so that the grouped counts and the exported sheet count each project once.
const QString kTail = QStringLiteral("GROUP BY d.proj_id ORDER BY proj_numb_name ASC ,d.c_org_sub_id");

} // namespace

ReviewWindow::ReviewWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("CheckFrm"));
    setCaption(QStringLiteral("CheckFrm"));
    setOpenMaximised(true);
    buildQueries();
    buildLayout();
    // Created after buildLayout because its constructor adds a column to projectsGrid and follows
    // DataQr's openings. Created before connectHandlers, which routes btn_compare's clicks to it.
    similarProjects = new ReviewSimilarProjects(this);
    connectHandlers();
}

ReviewWindow::~ReviewWindow() = default;

void ReviewWindow::buildQueries()
{
    // Only periods whose main_year_status is 'YES' can be chosen for review here.
    Plan5Qr = kit::makeDataset(this, QStringLiteral("Plan5Qr"),
                               QStringLiteral("SELECT * FROM main_year WHERE main_year_status = 'YES'"));
    MoneyQr = kit::makeDataset(this, QStringLiteral("MoneyQr"), QStringLiteral("select * from proj_money"));
    // The issues of the chosen period, bound in txtMainIDPropertiesEditValueChanged. NumbSubQr's
    // sub-plans take both period and issue, bound in txtNumbPropertiesEditValueChanged.
    NumbQr = kit::makeDataset(this, QStringLiteral("NumbQr"),
                              QStringLiteral("SELECT * FROM proj_numb WHERE main_year_id = :main_id"));
    NumbSubQr = kit::makeDataset(
        this, QStringLiteral("NumbSubQr"),
        QStringLiteral("SELECT * FROM proj_numb_sub WHERE main_year_id = :main_id AND proj_numb_id = :numb_id"));
    // These three get their statements later, in processProjects and sendBackProject.
    DataQr = kit::makeDataset(this, QStringLiteral("DataQr"), QString());
    UpdateQr = kit::makeDataset(this, QStringLiteral("UpdateQr"), QString());
    DeleteQr = kit::makeDataset(this, QStringLiteral("DeleteQr"), QString());
    // Opened only inside sendBackProject's transaction, and only when the update changed no row.
    RegistQr = kit::makeDataset(
        this, QStringLiteral("RegistQr"),
        QStringLiteral("SELECT proj_id FROM regist_project_new WHERE main_year_id = :main_year_id AND proj_id = :proj_id"));
}

void ReviewWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ตรวจสอบข้อมูลโครงการ"), this);
    root->addWidget(header);

    // The four lookups above the grid.
    filterBox = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    txtMainID = kit::lookupBox(nullptr, QStringLiteral("txtMainID"), Plan5Qr, QStringLiteral("main_year_id"),
                               QStringLiteral("main_year"));
    txtMoney = kit::lookupBox(nullptr, QStringLiteral("txtMoney"), MoneyQr, QStringLiteral("money_id"),
                              QStringLiteral("money_name"));
    txtNumb = kit::lookupBox(nullptr, QStringLiteral("txtNumb"), NumbQr, QStringLiteral("proj_numb_id"),
                             QStringLiteral("proj_numb_name"));
    txtNumSub = kit::lookupBox(nullptr, QStringLiteral("txtNumSub"), NumbSubQr, QStringLiteral("proj_numb_sub_id"),
                               QStringLiteral("proj_numb_sub_name"));
    auto* filters = new QGridLayout(filterBox);
    kit::labelled(filters, 0, 0, QStringLiteral("โครงการ"), txtMainID);
    kit::labelled(filters, 0, 2, QStringLiteral("งบประมาณ"), txtMoney);
    kit::labelled(filters, 1, 0, QStringLiteral("ประเด็น"), txtNumb);
    kit::labelled(filters, 1, 2, QStringLiteral("แผนพัฒนา"), txtNumSub);
    // Only columns 1 and 3 stretch, and they share spare width equally.
    filters->setColumnStretch(1, 1);
    filters->setColumnStretch(3, 1);
    root->addWidget(filterBox);

    // The project list with its group-by panel.
    projectsGrid = new kit::DbGrid(this);
    projectsGrid->setObjectName(QStringLiteral("projectsGrid"));
    projectsGrid->setLabelText(QStringLiteral("ข้อมูลโครงการ"));
    projectsGrid->setDataset(DataQr);
    // Every column is named after the grid and the field it shows.
    using Col = kit::GridColumn;
    projectsGrid->setColumns({
        {QStringLiteral("รหัสโครงการ"), QStringLiteral("proj_id"), Col::Number, QStringLiteral("0"), {}, 90, false,
         QStringLiteral("projectsGrid_proj_id")},
        {QStringLiteral("rp_money"), QStringLiteral("money_name2"), Col::Text, {}, {}, 140, false,
         QStringLiteral("projectsGrid_money_name2")},
        {QStringLiteral("rp_issues"), QStringLiteral("proj_numb_name2"), Col::Text, {}, {}, 200, false,
         QStringLiteral("projectsGrid_proj_numb_name2")},
        {QStringLiteral("rp_sub_plan"), QStringLiteral("proj_numb_sub_nam2"), Col::Text, {}, {}, 200, false,
         QStringLiteral("projectsGrid_proj_numb_sub_nam2")},
        {QStringLiteral("ประเด็นพัฒนา"), QStringLiteral("proj_numb_name"), Col::Text, {}, {}, 240, false,
         QStringLiteral("projectsGrid_proj_numb_name")},
        {QStringLiteral("แผนพัฒนา"), QStringLiteral("proj_numb_sub_name"), Col::Text, {}, {}, 240, false,
         QStringLiteral("projectsGrid_proj_numb_sub_name")},
        {QStringLiteral("ชื่อโครงการ"), QStringLiteral("proj_name_full"), Col::Text, {}, {}, 280, false,
         QStringLiteral("projectsGrid_proj_name_full")},
        {QStringLiteral("แหล่งงบประมาณ"), QStringLiteral("money_name"), Col::Text, {}, {}, 150, false,
         QStringLiteral("projectsGrid_money_name")},
        {QStringLiteral("ยุทธศาสตร์ชาติ"), QStringLiteral("dot_id"), Col::Number, QStringLiteral("0"), {}, 100, false,
         QStringLiteral("projectsGrid_dot_id")},
        {QStringLiteral("หน่วยงานผู้รับผิดชอบ"), QStringLiteral("org_sub_full_name"), Col::Text, {}, {}, 240, false,
         QStringLiteral("projectsGrid_org_sub_full_name")},
        {QString(), QStringLiteral("year_1"), Col::Currency, {}, {}, 110, false,
         QStringLiteral("projectsGrid_year_1")},
        {QString(), QStringLiteral("year_2"), Col::Currency, {}, {}, 110, false,
         QStringLiteral("projectsGrid_year_2")},
        {QString(), QStringLiteral("year_3"), Col::Currency, {}, {}, 110, false,
         QStringLiteral("projectsGrid_year_3")},
        {QString(), QStringLiteral("year_4"), Col::Currency, {}, {}, 110, false,
         QStringLiteral("projectsGrid_year_4")},
        {QString(), QStringLiteral("year_5"), Col::Currency, {}, {}, 110, false,
         QStringLiteral("projectsGrid_year_5")},
        {QStringLiteral("งบประมาณรวม"), QStringLiteral("money_proj"), Col::Currency, {}, {}, 130, false,
         QStringLiteral("projectsGrid_money_proj")},
        {QStringLiteral("วันที่นำเข้าข้อมูล"), QStringLiteral("c_date"), Col::Date, {}, {}, 120, false,
         QStringLiteral("projectsGrid_c_date")},
    });
    projectsGrid->setGroupByBoxVisible(true);
    // With stretch factors 2 and 1, the grid takes two thirds of the spare height and the change
    // view one third.
    root->addWidget(projectsGrid, 2);
    changesSinceSendBack = new ChangesSinceSendBackView(this);
    root->addWidget(changesSinceSendBack, 1);

    // The bar below the grid.
    auto* bar = new QHBoxLayout;
    Proj_id = new kit::DbEdit(this);
    Proj_id->setObjectName(QStringLiteral("Proj_id"));
    Proj_id->bind(DataQr, QStringLiteral("proj_id"));
    Proj_id->setReadOnly(true); // shows the current row; the list is never edited here
    Proj_id->lineEdit()->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Proj_id->setMaximumWidth(140);
    projectIdLabel = kit::labelled(bar, QStringLiteral("รหัสโครงการ : "), Proj_id, 0);
    // Hidden but bound to the same row as Proj_id. sendBackProject reads the current row's period
    // from its text and the project from Proj_id's text.
    main_year_id = new kit::DbEdit(this);
    main_year_id->setObjectName(QStringLiteral("main_year_id"));
    main_year_id->setLabelText(QStringLiteral("main_year_id"));
    main_year_id->bind(DataQr, QStringLiteral("main_year_id"));
    main_year_id->setReadOnly(true);
    main_year_id->setVisible(false);
    bar->addWidget(main_year_id);
    sendBackButton = kit::makeButton(this, QStringLiteral("sendBackButton"), QStringLiteral("ส่งกลับไปแก้ไข"),
                                QStringLiteral("edit"), 0);
    bar->addWidget(sendBackButton);
    btn_compare = kit::makeButton(this, QStringLiteral("btn_compare"), QStringLiteral("เปรียบเทียบโครงการที่อาจซ้ำ"),
                                  QStringLiteral("search"), 0);
    bar->addWidget(btn_compare);
    bar->addStretch(1);
    allProjectsCheck = new QCheckBox(QStringLiteral("แสดงทั้งหมดในปี"), this);
    allProjectsCheck->setObjectName(QStringLiteral("allProjectsCheck"));
    bar->addWidget(allProjectsCheck);
    processButton = kit::makeButton(this, QStringLiteral("processButton"), QStringLiteral("ประมวผลข้อมูล"),
                                QStringLiteral("search"), 0);
    bar->addWidget(processButton);
    exportButton = kit::makeButton(this, QStringLiteral("exportButton"), QStringLiteral("Export"),
                                QStringLiteral("excel"), 0);
    bar->addWidget(exportButton);
    root->addLayout(bar);
}

void ReviewWindow::connectHandlers()
{
    kit::on(txtMainID, &kit::DbEditor::valueChanged, this, &ReviewWindow::txtMainIDPropertiesEditValueChanged);
    kit::on(txtMoney, &kit::DbEditor::valueChanged, this, &ReviewWindow::txtMoneyPropertiesEditValueChanged);
    kit::on(txtNumb, &kit::DbEditor::valueChanged, this, &ReviewWindow::txtNumbPropertiesEditValueChanged);
    kit::on(txtNumSub, &kit::DbEditor::valueChanged, this, &ReviewWindow::txtNumSubPropertiesEditValueChanged);
    kit::on(allProjectsCheck, &QCheckBox::toggled, this, &ReviewWindow::allProjectsToggled);
    kit::on(processButton, &QPushButton::clicked, this, &ReviewWindow::processProjects);
    kit::on(sendBackButton, &QPushButton::clicked, this, &ReviewWindow::sendBackProject);
    kit::on(exportButton, &QPushButton::clicked, this, &ReviewWindow::exportList);
    kit::on(DataQr, &kit::Dataset::currentRowChanged, this, &ReviewWindow::DataQrCurrentRowChanged);
    // afterClose goes to the same handler, so each closing of the list, whether by a filter or by
    // processing, clears the change view.
    kit::on(DataQr, &kit::Dataset::afterClose, this, &ReviewWindow::DataQrCurrentRowChanged);
    // The comparison is handled by similarProjects, not by this window.
    kit::on(btn_compare, &QPushButton::clicked, similarProjects, &ReviewSimilarProjects::compareCurrent);
}

void ReviewWindow::FormCreate()
{
    Plan5Qr->open();
}

void ReviewWindow::FormShow()
{
    // Opened again only if it is not active, so a period list that FormCreate left open is kept.
    if (!Plan5Qr->active())
        Plan5Qr->open();
    NumbQr->open();
    MoneyQr->open();
    NumbSubQr->open();
}

// --- the cascade of the lookups: any change of a filter closes the list ----------------------

void ReviewWindow::txtMainIDPropertiesEditValueChanged()
{
    // The list is closed first. NumbQr is then reopened with the new period's id passed as text,
    // and the issue lookup offers its rows.
    DataQr->close();
    NumbQr->close();
    NumbQr->setParam(QStringLiteral("main_id"), txtMainID->value().toString());
    NumbQr->open();
}

void ReviewWindow::txtMoneyPropertiesEditValueChanged()
{
    DataQr->close();
    const QVariant money = txtMoney->value();
    // Sources above 1 are filtered by issue alone in processProjects, so the sub-plan is cleared
    // and locked. An id of 1 or less, or none, unlocks it. For example, choosing source 2 empties
    // and disables txtNumSub, and choosing 1 enables it again; txtNumb is only ever enabled here.
    if (!money.isNull() && money.toLongLong() > 1) {
        txtNumSub->clear();
        txtNumSub->setEnabled(false);
    } else {
        txtNumb->setEnabled(true);
        txtNumSub->setEnabled(true);
    }
}

void ReviewWindow::txtNumbPropertiesEditValueChanged()
{
    DataQr->close();
    NumbSubQr->close();
    // The sub-plans depend on both the period and the issue, and both are passed as text.
    NumbSubQr->setParam(QStringLiteral("main_id"), txtMainID->value().toString());
    NumbSubQr->setParam(QStringLiteral("numb_id"), txtNumb->value().toString());
    NumbSubQr->open();
}

void ReviewWindow::txtNumSubPropertiesEditValueChanged()
{
    DataQr->close();
}

void ReviewWindow::allProjectsToggled()
{
    // Runs on checking and on unchecking alike. Only the three narrowing filters are cleared; the
    // period stays.
    txtMoney->clear();
    txtNumb->clear();
    txtNumSub->clear();
}

// --- processing --------------------------------------------------------------------------------

QString ReviewWindow::dataSql(const QString& filter)
{
    // A non-empty filter sits between the two parts, with single spaces keeping them apart. With
    // "AND d.money_id IN (:money_id)" the statement reads ...WHERE d.main_year_id IN
    // (:main_year_id) AND d.money_id IN (:money_id) GROUP BY d.proj_id ORDER BY... An empty filter
    // gives kHead and kTail alone.
    return filter.isEmpty() ? kHead + QLatin1Char(' ') + kTail
                            : kHead + QLatin1Char(' ') + filter + QLatin1Char(' ') + kTail;
}

bool ReviewWindow::planPeriodChosen() const
{
    return !txtMainID->value().isNull();
}

void ReviewWindow::processProjects()
{
    const QString noPeriod = QStringLiteral("กรุณาเลือก แผนพัฒนาจังหวัด ก่อน !!!");

    // This path drops the narrowing filters and lists the whole period. DataQr is closed and given
    // its statement before the period is checked, so with no period the list is left closed and
    // the message is shown.
    if (allProjectsCheck->isChecked()) {
        txtMoney->clear();
        txtNumb->clear();
        txtNumSub->clear();
        DataQr->close();
        DataQr->setSql(dataSql(QString()));
        if (!planPeriodChosen()) {
            kit::showMessage(noPeriod);
            return;
        }
        DataQr->setParam(QStringLiteral("main_year_id"), txtMainID->value().toLongLong());
        DataQr->open();
        return;
    }

    const QVariant money = txtMoney->value();
    if (money.isNull())
        return; // no budget source chosen: the list stays as it is

    // An id of 0 or less matches neither branch below and leaves the list as it is, just like an
    // empty source.
    const qint64 moneyId = money.toLongLong();
    // Source 1 narrows by issue and sub-plan, and any higher id by issue only. This matches the
    // sub-plan lookup that txtMoneyPropertiesEditValueChanged locks for such sources.
    if (moneyId == 1) {
        DataQr->close();
        DataQr->setSql(dataSql(QStringLiteral(
            "AND d.money_id IN (:money_id) AND d.proj_numb_name = :proj_numb_name "
            "AND d.proj_numb_sub_name = :proj_numb_sub_name")));
        if (!planPeriodChosen()) {
            kit::showMessage(noPeriod);
            return;
        }
        DataQr->setParam(QStringLiteral("main_year_id"), txtMainID->value().toLongLong());
        DataQr->setParam(QStringLiteral("money_id"), moneyId);
        // Issue and sub-plan are matched by the lookups' shown names against data_project's name
        // columns, not by their ids.
        DataQr->setParam(QStringLiteral("proj_numb_name"), txtNumb->displayText());
        DataQr->setParam(QStringLiteral("proj_numb_sub_name"), txtNumSub->displayText());
        DataQr->open();
    } else if (moneyId > 1) {
        DataQr->close();
        DataQr->setSql(dataSql(QStringLiteral("AND d.money_id IN (:money_id) AND d.proj_numb_name = :proj_numb_name")));
        if (!planPeriodChosen()) {
            kit::showMessage(noPeriod);
            return;
        }
        DataQr->setParam(QStringLiteral("main_year_id"), txtMainID->value().toLongLong());
        DataQr->setParam(QStringLiteral("money_id"), moneyId);
        DataQr->setParam(QStringLiteral("proj_numb_name"), txtNumb->displayText());
        DataQr->open();
    }
}

// --- sending back --------------------------------------------------------------------------------

void ReviewWindow::sendBackProject()
{
    if (!kit::confirm(QStringLiteral("ต้องการส่งโครงการไปแก้ไขใช่หรือไม่?")))
        return;
    // Without a current row there is no project to send back.
    if (!DataQr->active() || DataQr->isEmpty())
        return;

    // Both are read as text from the bound edits, so they come from DataQr's current row at the
    // moment the user confirms.
    const QString period = main_year_id->text();
    const QString project = Proj_id->text();

    // Both statements or neither; run once more when another user's write at the same moment
    // (a cluster's other node) won.
    UpdateQr->close();
    UpdateQr->setSql(QStringLiteral(
        "UPDATE regist_project_new SET proj_status_id = 3, proj_admin_chk_id = 4 "
        "WHERE main_year_id = :main_year_id AND proj_id = :proj_id"));
    UpdateQr->setParam(QStringLiteral("main_year_id"), period);
    UpdateQr->setParam(QStringLiteral("proj_id"), project);
    DeleteQr->close();
    // The delete is not limited to the row's period. Every data_project row of the project goes,
    // one per master plan as kTail's note says, but only after the registration is found.
    DeleteQr->setSql(QStringLiteral("DELETE FROM data_project WHERE proj_id = :proj_id"));
    DeleteQr->setParam(QStringLiteral("proj_id"), project);
    // Only the parameters are set here; the statement was fixed in buildQueries.
    RegistQr->close();
    RegistQr->setParam(QStringLiteral("main_year_id"), period);
    RegistQr->setParam(QStringLiteral("proj_id"), project);
    // Without its registration in the row's plan period the project would leave the data set and
    // still be coded imported in the register, where no list shows it: then nothing is done.
    // The update counts changed rows, so a row that already carries the codes (sent back
    // before) is looked up; the update holds its lock, so it cannot go away meanwhile.
    bool registered = true;
    // Traced: if the update changes 1 row, registered is true and the delete runs. If it changes 0
    // rows but RegistQr finds the row already carrying the codes, registered is true and the
    // delete runs. If neither, registered stays false, nothing is deleted and the message below
    // names the project. RegistQr is closed again before the transaction ends.
    kit::runTransaction(nullptr, [this, &registered] {
        registered = UpdateQr->execute() > 0;
        if (!registered) {
            RegistQr->close();
            RegistQr->open();
            registered = !RegistQr->isEmpty();
            RegistQr->close();
        }
        if (registered)
            DeleteQr->execute();
    });
    // Shown only after the transaction, and only when the project was not found in the register
    // for the row's period.
    if (!registered)
        kit::showMessage(QStringLiteral("ไม่พบโครงการรหัส %1 ในทะเบียนโครงการของแผนพัฒนานี้ "
                                        "(อาจถูกลบหรือเปลี่ยนแผนพัฒนาไปแล้ว) จึงไม่ได้ส่งกลับไปแก้ไข ข้อมูลยังคงเดิม")
                             .arg(project));
}

// --- export ----------------------------------------------------------------------------------------

void ReviewWindow::exportList()
{
    // The file name combines a fixed title with the chosen period's shown text, and the grid is
    // exported as it stands.
    kit::exportGridToXls(kit::exportFileName(QStringLiteral("โครงการปีงบประมาณ"), txtMainID->displayText()),
                         projectsGrid);
}

// --- what changed since the send-back ---------------------------------------------------------------

void ReviewWindow::DataQrCurrentRowChanged()
{
    // The view is cleared when the list is closed, has no current row, or the row lacks a proj_id.
    // Otherwise it shows the current project by its integer id.
    if (!DataQr->active() || DataQr->currentRow() < 0 || DataQr->isNull(QStringLiteral("proj_id"))) {
        changesSinceSendBack->clear();
        return;
    }
    changesSinceSendBack->showProject(DataQr->asInteger(QStringLiteral("proj_id")));
}
