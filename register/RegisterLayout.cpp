// The register window's widgets: title strip, command strip, classification group, project list,
// the sheet control and sheet 1.
#include "register/ProjectRegisterWindow.h"
#include "register/ChangesSinceSendBackView.h"
#include "register/SheetHeading.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Icons.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/ui/WrappedHeading.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Long Thai names must not widen the window: the box shows what fits, the list shows all.
const kit::LookupBoxStyle kFieldLookup{.minimumWidth = 120, .clearButton = false, .shownCharacters = 12};

} // namespace

// Builds the window top to bottom: title strip, command strip, classification group, then a
// splitter holding the project list and the sheets. The helpers pass the datasets (ProjectListQr,
// StatusQr, Plan5Qr and the rest) to the bound editors as the pointers stand when this runs.
void ProjectRegisterWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);

    // caption() is read once here and handed to the strip.
    JvCaptionPanel1 = new kit::HeaderStrip(caption(), this);
    JvCaptionPanel1->setObjectName(QStringLiteral("JvCaptionPanel1"));
    root->addWidget(JvCaptionPanel1);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("CommandStrip"));
    strip->setFrameShape(QFrame::StyledPanel);
    // buildCommandStrip gives the frame its own QHBoxLayout, so the frame must not get another
    // layout before or after this call.
    buildCommandStrip(strip);
    root->addWidget(strip);

    // cxGroupBox1 only exists after buildClassification, so this call must come before the
    // addWidget that follows.
    buildClassification();
    root->addWidget(cxGroupBox1);

    cxSplitter1 = new QSplitter(Qt::Horizontal, this);
    cxSplitter1->setObjectName(QStringLiteral("cxSplitter1"));
    cxSplitter1->setChildrenCollapsible(true);
    // The same holds for cxGroupBox2, which buildListGroup creates.
    buildListGroup();
    cxSplitter1->addWidget(cxGroupBox2);

    // createDetailTabs also builds all ten sheets.
    cxSplitter1->addWidget(createDetailTabs());
    // Spare width on resize goes 5 parts to the list and 6 parts to the sheets.
    cxSplitter1->setStretchFactor(0, 5);
    cxSplitter1->setStretchFactor(1, 6);
    // These are initial widths. Their sum, 1360, is more than the space inside a 1280-wide window
    // less its 6 + 6 margins (1268), so QSplitter scales both widths in the 580 : 780 ratio, which
    // gives about 541 and 727.
    cxSplitter1->setSizes({580, 780});
    // Stretch 1 is the only stretch on the root layout, so all spare height goes to the splitter.
    // The strips and the classification group keep their preferred heights.
    root->addWidget(cxSplitter1, 1);

    resize(1280, 720);
}

// The project's sheets "ส่วนที่ 1" to "ส่วนที่ 9" and "ข้อแก้ไข", disabled until a project is chosen.
QTabWidget* ProjectRegisterWindow::createDetailTabs()
{
    // The sheets' pages are created here. Each buildSheetN then fills the page whose member
    // pointer this loop sets.
    sheetTabs = new QTabWidget(this);
    sheetTabs->setObjectName(QStringLiteral("sheetTabs"));
    sheetTabs->setAccessibleName(QStringLiteral("รายละเอียดโครงการ"));
    sheetTabs->setUsesScrollButtons(true);
    // captions, names and sheets are parallel arrays. The loop below counts a fixed 10, so a new
    // sheet needs an entry in all three arrays and a new count.
    const QStringList captions = {
        QStringLiteral("ส่วนที่ 1"), QStringLiteral("ส่วนที่ 2"), QStringLiteral("ส่วนที่ 3"),
        QStringLiteral("ส่วนที่ 4"), QStringLiteral("ส่วนที่ 5"), QStringLiteral("ส่วนที่ 6"),
        QStringLiteral("ส่วนที่ 7"), QStringLiteral("ส่วนที่ 8"), QStringLiteral("ส่วนที่ 9"),
        QStringLiteral("ข้อแก้ไข")};
    const QStringList names = {
        QStringLiteral("projectSheet"), QStringLiteral("strategySheet"), QStringLiteral("rationaleSheet"),
        QStringLiteral("objectivesSheet"), QStringLiteral("targetsSheet"), QStringLiteral("activitiesSheet"),
        QStringLiteral("budgetSheet"), QStringLiteral("localMissionSheet"), QStringLiteral("readinessSheet"),
        QStringLiteral("correctionsSheet")};
    // Each entry is the address of a member pointer, so the loop can store into projectSheet,
    // strategySheet and the others by index.
    QWidget** sheets[] = {&projectSheet, &strategySheet, &rationaleSheet, &objectivesSheet, &targetsSheet,
                          &activitiesSheet, &budgetSheet, &localMissionSheet, &readinessSheet, &correctionsSheet};
    for (int i = 0; i < 10; ++i) {
        auto* page = new QWidget(sheetTabs);
        page->setObjectName(names[i]);
        page->setAccessibleName(captions[i]);
        *sheets[i] = page;
        // Tab index i is array position i, so tab 0 is projectSheet and tab 9 is correctionsSheet.
        sheetTabs->addTab(page, captions[i]);
    }

    // Shared with sheet 2 and sheet 9, created here because row selection and the record
    // commands use them whatever the sheets hold.
    txtMain_year_id = new QLineEdit(strategySheet);
    // The edit is hidden: it holds a value the user never sees.
    txtMain_year_id->setObjectName(QStringLiteral("txtMain_year_id"));
    txtMain_year_id->hide();
    // The combo edits proj_status_id of ProjectListQr, and its choices come from StatusQr.
    // planPeriodChosen writes 3 into that field, and this combo shows the result. It starts on
    // readinessSheet, and buildSheet9 moves it onto its scrolling page.
    projectStatusCombo = kit::boundLookupBox(
        readinessSheet, QStringLiteral("projectStatusCombo"), ProjectListQr, QStringLiteral("proj_status_id"), StatusQr,
        QStringLiteral("proj_status_id"), QStringLiteral("proj_status"), kFieldLookup);
    projectStatusCombo->setLabelText(QStringLiteral("* สถานะการโครงการ"));
    btn_pr45 = kit::makeButton(readinessSheet, QStringLiteral("btn_pr45"), QStringLiteral("แบบ ปร.4-ปร.5"),
                          QStringLiteral("pdf"));
    // It starts hidden. applyBudgetSourceRule shows it only while the budget source is "1".
    btn_pr45->hide();

    // These calls must come after the loop, because each one lays out the page that the loop
    // stored in its member.
    buildSheet1();
    buildSheet2();
    buildSheet3();
    buildSheet4();
    buildSheet5();
    buildSheet6();
    buildSheet7();
    buildSheet8();
    buildSheet9();
    buildSheet10();

    // Sheets 2 to 9 are disabled through setSheetEnabled. projectSheet and correctionsSheet are
    // left out of this list.
    for (QWidget* sheet : {strategySheet, rationaleSheet, objectivesSheet, targetsSheet, activitiesSheet,
                           budgetSheet, localMissionSheet, readinessSheet})
        setSheetEnabled(sheet, false);
    // Sheet 1 is made current now, so it is the sheet shown once the tab widget is enabled.
    sheetTabs->setCurrentWidget(projectSheet);
    // The whole tab widget also starts disabled, so no sheet can be used until code elsewhere
    // enables it.
    sheetTabs->setEnabled(false);
    return sheetTabs;
}

// Fills the command strip in one row: record commands, a separator, list commands, a stretch, then
// the review-status selector and the project count.
void ProjectRegisterWindow::buildCommandStrip(QWidget* strip)
{
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    // These five labels are made by kit::hiddenLabel on the strip but never added to the row
    // layout. They keep values the window reads without showing them.
    txtCID = kit::hiddenLabel(strip, QStringLiteral("txtCID"));
    txtType = kit::hiddenLabel(strip, QStringLiteral("txtType"));
    txtOrg_id = kit::hiddenLabel(strip, QStringLiteral("txtOrg_id"));
    txtSubOrg = kit::hiddenLabel(strip, QStringLiteral("txtSubOrg"));
    txtProj_id = kit::hiddenLabel(strip, QStringLiteral("txtProj_id"));

    btn_add = kit::makeButton(strip, QStringLiteral("btn_add"), QStringLiteral("เพิ่ม"), QStringLiteral("add"));
    btn_edit = kit::makeButton(strip, QStringLiteral("btn_edit"), QStringLiteral("แก้ไข"), QStringLiteral("edit"));
    btn_cancel = kit::makeButton(strip, QStringLiteral("btn_cancel"), QStringLiteral("ยกเลิก"),
                            QStringLiteral("cancel"));
    btn_save = kit::makeButton(strip, QStringLiteral("btn_save"), QStringLiteral("บันทึก"), QStringLiteral("save"));
    btn_del = kit::makeButton(strip, QStringLiteral("btn_del"), QStringLiteral("ลบข้อมูล"),
                         QStringLiteral("delete"));
    // The row order of the buttons is the order of this list.
    for (QPushButton* b : {btn_add, btn_edit, btn_cancel, btn_save, btn_del})
        row->addWidget(b);
    // At start only btn_add is enabled.
    btn_del->setEnabled(false);
    btn_edit->setEnabled(false);
    btn_cancel->setEnabled(false);
    btn_save->setEnabled(false);

    // The sunken vertical line separates the record commands from the list commands.
    auto* separator = new QFrame(strip);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    row->addWidget(separator);

    tidyUpButton = kit::makeButton(strip, QStringLiteral("tidyUpButton"), QStringLiteral("ปรับปรุงรายการ"),
                            QStringLiteral("refresh"));
    row->addWidget(tidyUpButton);
    cxCheckBox1 = new QCheckBox(QStringLiteral("แสดงทั้งหมด"), strip);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    cxCheckBox1->setAccessibleName(QStringLiteral("แสดงทั้งหมด"));
    row->addWidget(cxCheckBox1);
    // btn_comment gets its place in the row now but stays hidden. Showing it later puts it between
    // the check box and btn_history without touching the layout.
    btn_comment = kit::makeButton(strip, QStringLiteral("btn_comment"), QStringLiteral("comment "),
                             QStringLiteral("comment"));
    btn_comment->hide();
    row->addWidget(btn_comment);
    btn_history = kit::makeButton(strip, QStringLiteral("btn_history"), QStringLiteral("ประวัติการแก้ไข"),
                                  QStringLiteral("search"));
    row->addWidget(btn_history);
    btn_printForm = kit::makeButton(strip, QStringLiteral("btn_printForm"), QStringLiteral("พิมพ์แบบฟอร์มโครงการ"),
                                    QStringLiteral("print"));
    row->addWidget(btn_printForm);

    // The stretch pushes the review selector and the count to the right edge.
    row->addStretch(1);

    // The selector is bound to proj_admin_chk_id of ProjectListQr, with choices from StatusChkQr.
    // planPeriodChosen sets this field to 1.
    reviewStatusCombo = kit::boundLookupBox(
        strip, QStringLiteral("reviewStatusCombo"), ProjectListQr, QStringLiteral("proj_admin_chk_id"), StatusChkQr,
        QStringLiteral("proj_admin_chk_id"), QStringLiteral("proj_admin_chk"), kFieldLookup);
    // This widens the 120 minimum that comes from kFieldLookup, so that review names stay
    // readable.
    reviewStatusCombo->setMinimumWidth(240);
    Label55 = kit::labelled(row, QStringLiteral("สถานะ"), reviewStatusCombo, 0);
    Label55->setObjectName(QStringLiteral("Label55"));
    // The field is shown here but cannot be changed through this selector.
    reviewStatusCombo->setEnabled(false);
    // A project always has a review code once it has one: a key press cannot take it away.
    reviewStatusCombo->setEmptyAllowed(false);

    // "-" stands in the text until a count is written. The 150 minimum width keeps the label from
    // narrowing when the number is short.
    txtTotal = new QLabel(QStringLiteral("จำนวน :  - โครงการ"), strip);
    txtTotal->setObjectName(QStringLiteral("txtTotal"));
    txtTotal->setMinimumWidth(150);
    txtTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = txtTotal->font();
    bold.setBold(true);
    txtTotal->setFont(bold);
    // The 12-pixel gap keeps the count apart from the status label.
    row->addSpacing(12);
    row->addWidget(txtTotal);
}

// Lays out the four classification selectors in a 2 by 2 grid. Each one writes a column of the
// current ProjectListQr row.
void ProjectRegisterWindow::buildClassification()
{
    cxGroupBox1 = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    auto* grid = new QGridLayout(cxGroupBox1);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);

    // The plan period is stored in main_year_id, with choices from Plan5Qr. planPeriodChosen
    // reopens NumbQr with this value as "main_id".
    txtMainID
        = kit::boundLookupBox(cxGroupBox1, QStringLiteral("txtMainID"), ProjectListQr, QStringLiteral("main_year_id"),
                              Plan5Qr, QStringLiteral("main_year_id"), QStringLiteral("main_year"), kFieldLookup);
    // The issue list NumbQr depends on the chosen plan period. txtNumbPropertiesEditValueChanged
    // then reopens NumbSubQr with both main_id and numb_id, so each choice narrows the next list.
    txtNumb = kit::boundLookupBox(cxGroupBox1, QStringLiteral("txtNumb"), ProjectListQr, QStringLiteral("numb"), NumbQr,
                                  QStringLiteral("proj_numb_id"), QStringLiteral("proj_numb_name"), kFieldLookup);
    // The sub-plan choices come from NumbSubQr. applyBudgetSourceRule clears or disables this box
    // when the budget source is not "1".
    txtNumbSub = kit::boundLookupBox(cxGroupBox1, QStringLiteral("txtNumbSub"), ProjectListQr,
                                     QStringLiteral("numb_sub"), NumbSubQr, QStringLiteral("proj_numb_sub_id"),
                                     QStringLiteral("proj_numb_sub_name"), kFieldLookup);
    // The budget source is stored in money_id, and isSourceOne checks it as trimmed text "1".
    budgetSourceCombo = kit::boundLookupBox(cxGroupBox1, QStringLiteral("budgetSourceCombo"), ProjectListQr,
                                              QStringLiteral("money_id"), MoneyQr, QStringLiteral("money_id"),
                                              QStringLiteral("money_name"), kFieldLookup);

    // Labels go in columns 0 and 2. The editors sit in columns 1 and 3, which the stretches below
    // widen equally.
    kit::labelled(grid, 0, 0, QStringLiteral("แผนพัฒนา"), txtMainID);
    kit::labelled(grid, 0, 2, QStringLiteral("งบประมาณ"), budgetSourceCombo);
    kit::labelled(grid, 1, 0, QStringLiteral("ประเด็น"), txtNumb);
    kit::labelled(grid, 1, 2, QStringLiteral("โครงการ"), txtNumbSub);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The group starts disabled, so the classification cannot be changed before code elsewhere
    // enables it.
    cxGroupBox1->setEnabled(false);
}

// Builds the left pane: a search row, the project grid on ProjectListQr, and the view of changes
// since send-back below it.
void ProjectRegisterWindow::buildListGroup()
{
    cxGroupBox2 = new QGroupBox(QStringLiteral("ข้อมูลโครงการ"), this);
    cxGroupBox2->setObjectName(QStringLiteral("cxGroupBox2"));
    auto* box = new QVBoxLayout(cxGroupBox2);
    box->setContentsMargins(6, 4, 6, 6);

    auto* searchRow = new QHBoxLayout;
    txtSearch = new QLineEdit(cxGroupBox2);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("ค้นหา..."));
    txtSearch->setClearButtonEnabled(true);
    kit::nameEditor(txtSearch, QStringLiteral("ค้นหา"));
    searchButton = kit::makeButton(cxGroupBox2, QStringLiteral("searchButton"), QStringLiteral("ค้นหา"),
                            QStringLiteral("search"));
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(searchButton);
    box->addLayout(searchRow);
    // Pressing Return in the search field goes through the same txtSearchKeyDown handler as a key
    // press, with Qt::Key_Return.
    kit::on(txtSearch, &QLineEdit::returnPressed, this, [this] { txtSearchKeyDown(Qt::Key_Return); });

    // The grid shows ProjectListQr, the same dataset that the classification group and the sheet
    // editors are bound to.
    projectsGrid = new kit::DbGrid(cxGroupBox2);
    projectsGrid->setObjectName(QStringLiteral("projectsGrid"));
    projectsGrid->setLabelText(QStringLiteral("ข้อมูลโครงการ"));
    projectsGrid->setDataset(ProjectListQr);

    using Col = kit::GridColumn;
    // Project status 1 approved, 2 passed, 3 waiting; review codes 1 to 5 as numbered discs.
    const QMap<QString, QIcon> statusIcons = {{QStringLiteral("1"), kit::icon(QStringLiteral("ok"))},
                                              {QStringLiteral("2"), kit::icon(QStringLiteral("check"))},
                                              {QStringLiteral("3"), kit::icon(QStringLiteral("warning"))}};
    // Review codes are keyed as text, so code 3 maps to the icon named "status3".
    QMap<QString, QIcon> reviewIcons;
    for (int code = 1; code <= 5; ++code)
        reviewIcons.insert(QString::number(code), kit::icon(QStringLiteral("status%1").arg(code)));

    // The column widths 44 + 46 + 58 + 186 + 74 + 60 + 66 add up to 534, which fits inside the 580
    // initial width of the list pane.
    projectsGrid->setColumns({
        {QStringLiteral("รหัส"), QStringLiteral("proj_id"), Col::Text, {}, {}, 44},
        {QStringLiteral("สถานะ"), QStringLiteral("proj_status_id"), Col::Picture, {}, statusIcons, 46},
        {QStringLiteral("ตรวจสอบ"), QStringLiteral("proj_admin_chk_id"), Col::Picture, {}, reviewIcons, 58},
        {QStringLiteral("ชื่อโครงการ"), QStringLiteral("proj_name_full"), Col::Text, {}, {}, 186, true},
        {QStringLiteral("หน่วยงาน"), QStringLiteral("org_sort_name"), Col::Text, {}, {}, 74},
        {QStringLiteral("กลุ่มงาน"), QStringLiteral("org_sub_sort_name"), Col::Text, {}, {}, 60},
        {QStringLiteral("งบประมาณ"), QStringLiteral("m_type"), Col::Text, {}, {}, 66},
    });
    projectsGrid->setAutoRowHeight(true);
    projectsGrid->setGroupByBoxVisible(false);
    box->addWidget(projectsGrid, 2);

    changesSinceSendBack = new ChangesSinceSendBackView(cxGroupBox2);
    box->addWidget(changesSinceSendBack, 1);
}

void ProjectRegisterWindow::buildSheet1()
{
    // Sheet 1 gets a zero-margin layout holding a scroll area with a resizable page, the same
    // structure scrollPage builds for the other sheets.
    auto* outer = new QVBoxLayout(projectSheet);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(projectSheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    outer->addWidget(scroll);

    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(10, 8, 10, 8);
    box->setSpacing(8);

    // The heading follows the selected project: the page is laid out again only when a name
    // needs another height.
    auto* heading = new kit::WrappedHeading(QStringLiteral("โครงการหลัก :"), page);
    // Label6 is the heading's own label. txtNumbSubPropertiesEditValueChanged and
    // applyBudgetSourceRule write the sub-plan name or the budget-source text into it.
    Label6 = heading->label();
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setMinimumHeight(26);
    // A factor of 1.1 enlarges the bold blue heading font, so 10 pt becomes 11 pt.
    giveSheetHeadingLook(Label6, 1.1);
    box->addWidget(heading);

    // The editors must exist before placeProjectFields places them in its grid.
    createProjectEditors(page);
    box->addLayout(placeProjectFields(page));

    // The stretch keeps the save-and-next button at the bottom of the page.
    box->addStretch(1);
    auto* next = new QHBoxLayout;
    next->addStretch(1);
    sheet1NextButton = kit::makeButton(page, QStringLiteral("sheet1NextButton"), QStringLiteral("บันทึก/ถัดไป"),
                           QStringLiteral("next"));
    next->addWidget(sheet1NextButton);
    box->addLayout(next);
}

// The editors of sheet 1: the project, its agency and contact, its location.
void ProjectRegisterWindow::createProjectEditors(QWidget* page)
{
    // The full-name memo is held between 64 and 90 pixels high.
    projectFullNameField = kit::boundEditor<kit::DbMemo>(page, QStringLiteral("projectFullNameField"), ProjectListQr,
                                         QStringLiteral("proj_name_full"));
    projectFullNameField->setMinimumHeight(64);
    projectFullNameField->setMaximumHeight(90);
    projectNameField = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("projectNameField"), ProjectListQr,
                                             QStringLiteral("proj_name"));
    workPlanCombo = kit::boundLookupBox(
        page, QStringLiteral("workPlanCombo"), ProjectListQr, QStringLiteral("plan_work_id"), PlanWorkQr,
        QStringLiteral("plan_work_id"), QStringLiteral("plan_work_name"), kFieldLookup);
    agencyCombo
        = kit::boundLookupBox(page, QStringLiteral("agencyCombo"), ProjectListQr, QStringLiteral("org_id"),
                              OrgQr, QStringLiteral("org_id"), QStringLiteral("org_full_name"), kFieldLookup);
    // The agency and work-group editors are shown here but cannot be edited here.
    agencyCombo->setEnabled(false);
    workGroupField = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("workGroupField"), ProjectListQr,
                                             QStringLiteral("org_sub_full_name"));
    workGroupField->setEnabled(false);
    managerNameField = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("managerNameField"), ProjectListQr,
                                             QStringLiteral("proj_mn_fullname"));
    managerPositionField = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("managerPositionField"), ProjectListQr,
                                             QStringLiteral("proj_mn_position"));
    managerPhoneField = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("managerPhoneField"), ProjectListQr,
                                             QStringLiteral("proj_mn_tel"));
    managerNoteField = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("managerNoteField"), ProjectListQr,
                                             QStringLiteral("proj_mn_memo"));
    placeNameField = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("placeNameField"), ProjectListQr,
                                             QStringLiteral("house_name"));
    villageNumberField = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("villageNumberField"), ProjectListQr,
                                             QStringLiteral("moo"));
    // Province, district and subdistrict are stored in chw, amp and tmb. Their choices come from
    // ChwQr, AmpQr and TmbQr, keyed by chwpart, amppart and tmbpart.
    txtCHW = kit::boundLookupBox(page, QStringLiteral("txtCHW"), ProjectListQr, QStringLiteral("chw"), ChwQr,
                                 QStringLiteral("chwpart"), QStringLiteral("name"), kFieldLookup);
    txtAMP = kit::boundLookupBox(page, QStringLiteral("txtAMP"), ProjectListQr, QStringLiteral("amp"), AmpQr,
                                 QStringLiteral("amppart"), QStringLiteral("name"), kFieldLookup);
    txtTMB = kit::boundLookupBox(page, QStringLiteral("txtTMB"), ProjectListQr, QStringLiteral("tmb"), TmbQr,
                                 QStringLiteral("tmbpart"), QStringLiteral("name"), kFieldLookup);
    txtDateRegist = kit::boundEditor<kit::DbDateEdit>(page, QStringLiteral("txtDateRegist"), ProjectListQr,
                                                 QStringLiteral("vstdate"));
    // The registration date can be read here but not edited.
    txtDateRegist->setEnabled(false);
    txt_c_org = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("txt_c_org"), ProjectListQr,
                                         QStringLiteral("c_org_id"));
    txt_c_sub_org = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("txt_c_sub_org"), ProjectListQr,
                                             QStringLiteral("c_org_sub_id"));
    txt_c_cid = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("txt_c_cid"), ProjectListQr,
                                         QStringLiteral("c_cid"));
    // These three editors stay bound to c_org_id, c_org_sub_id and c_cid but are hidden, so their
    // values follow the row without being shown.
    for (QWidget* hidden : {static_cast<QWidget*>(txt_c_org), static_cast<QWidget*>(txt_c_sub_org),
                            static_cast<QWidget*>(txt_c_cid)})
        hidden->hide();
}

// Sheet 1's editors in two label-and-editor columns; each location selector has its "Clear".
QGridLayout* ProjectRegisterWindow::placeProjectFields(QWidget* page)
{
    // The grid has no parent yet. The caller's addLayout takes ownership of it.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    // A location selector with its "Clear" command beside it.
    auto withClear = [page](kit::DbLookupCombo* combo, QPushButton*& button, const QString& name) {
        auto* holder = new QWidget(page);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addWidget(combo, 1);
        button = kit::makeButton(holder, name, QStringLiteral("Clear"), QStringLiteral("clear"), 0);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        // The accessible name is built from the combo's label text, so the setLabelText calls have
        // to come before withClear is called.
        button->setAccessibleName(QStringLiteral("Clear ") + combo->labelText());
        row->addWidget(button);
        return holder;
    };

    // r counts rows. Rows 0 to 2 span three columns, rows 3 to 6 hold two pairs each, row 7 holds
    // province and district, and row 8 holds subdistrict and registration date.
    int r = 0;
    kit::labelled(grid, r++, 0, QStringLiteral("กิจกรรมหลัก/โครงการ (แบบเต็ม)"), projectFullNameField, 3);
    kit::labelled(grid, r++, 0, QStringLiteral("ชื่อโครงการ"), projectNameField, 3);
    kit::labelled(grid, r++, 0, QStringLiteral("แผนงาน"), workPlanCombo, 3);
    kit::labelled(grid, r, 0, QStringLiteral("หน่วยงานหลัก  (อัตโนมัติ)"), agencyCombo);
    kit::labelled(grid, r++, 2, QStringLiteral("หน่วยงานที่รับผิดชอบ (อัตโนมัติ)"), workGroupField);
    kit::labelled(grid, r, 0, QStringLiteral("ผู้รับผิดชอบ"), managerNameField);
    kit::labelled(grid, r++, 2, QStringLiteral("ตำแหน่ง"), managerPositionField);
    kit::labelled(grid, r, 0, QStringLiteral("โทร."), managerPhoneField);
    kit::labelled(grid, r++, 2, QStringLiteral("สถานที่ติดต่อ"), managerNoteField);
    kit::labelled(grid, r, 0, QStringLiteral("ชื่อหมู่บ้าน"), placeNameField);
    kit::labelled(grid, r++, 2, QStringLiteral("หมู่ที่"), villageNumberField);
    txtCHW->setLabelText(QStringLiteral("จังหวัด"));
    txtAMP->setLabelText(QStringLiteral("อำเภอ"));
    txtTMB->setLabelText(QStringLiteral("ตำบล"));
    QWidget* chw = withClear(txtCHW, clearProvinceButton, QStringLiteral("clearProvinceButton"));
    QWidget* amp = withClear(txtAMP, clearDistrictButton, QStringLiteral("clearDistrictButton"));
    QWidget* tmb = withClear(txtTMB, clearSubdistrictButton, QStringLiteral("clearSubdistrictButton"));
    grid->addWidget(kit::makeLabel(QStringLiteral("จังหวัด"), txtCHW, page), r, 0);
    grid->addWidget(chw, r, 1);
    // The r++ here moves r to 8, so the district holder uses r - 1 to stay on row 7 beside its
    // label.
    grid->addWidget(kit::makeLabel(QStringLiteral("อำเภอ"), txtAMP, page), r++, 2);
    grid->addWidget(amp, r - 1, 3);
    grid->addWidget(kit::makeLabel(QStringLiteral("ตำบล"), txtTMB, page), r, 0);
    grid->addWidget(tmb, r, 1);
    kit::labelled(grid, r++, 2, QStringLiteral("วันที่ลงทะเบียน"), txtDateRegist);
    // Spare width goes equally to the editor columns 1 and 3.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}
