// Construction of the detail sheets 2 to 10 of the register window. Each function fills its
// sheet (strategySheet .. correctionsSheet, created and captioned by the window); the handlers of the
// sheets are in RegisterSubLists.cpp.
#include "register/ProjectRegisterWindow.h"
#include "register/GridColumns.h"
#include "register/SheetHeading.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Icons.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/ProgramColours.h"

#include <QFrame>
#include <QGridLayout>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {

// A sheet's contents scroll when the window is small; the page stretches to the sheet's width,
// so that long captions wrap (a horizontal scroll bar comes only when the editors cannot shrink).
QVBoxLayout* scrollPage(QWidget* sheet, QWidget** pageOut = nullptr)
{
    // The sheet gets a zero-margin layout holding only the scroll area. The returned box belongs
    // to the inner page.
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    outer->addWidget(scroll);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(10, 8, 10, 8);
    box->setSpacing(6);
    // pageOut is optional. Callers that pass it use the page as the parent of their editors.
    if (pageOut)
        *pageOut = page;
    return box;
}

// The sheets' buttons stand a little lower than the window's command strip.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& iconName)
{
    // The fixed 28 is passed as the last argument to kit::makeButton for every sheet button made
    // through this helper.
    return kit::makeButton(parent, name, caption, iconName, 28);
}

// This constant is local to this file. It sets a 160 minimum width, where the layout file's own
// kFieldLookup uses 120 and a 12-character display.
const kit::LookupBoxStyle kFieldLookup{.minimumWidth = 160, .clearButton = false};

kit::DbMemo* memo(QWidget* parent, const QString& name, kit::Dataset* ds, const QString& field,
                  int minimumHeight = 70)
{
    // The memo's height range is the given minimum up to at least 130. A minimum of 70 gives 70 to
    // 130, and a minimum of 150 would fix the height at 150.
    auto* m = kit::boundEditor<kit::DbMemo>(parent, name, ds, field);
    // The vertical scroll bar is always shown, so the memo's width does not shift when its text
    // grows past its height.
    m->textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setMinimumHeight(minimumHeight);
    m->setMaximumHeight(qMax(minimumHeight, 130));
    return m;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // Headings wrap, so long section titles follow the page's width.
    l->setWordWrap(true);
    giveSheetHeadingLook(l);
    return l;
}

// A label above its editor; long labels wrap.
void addLabelled(QVBoxLayout* box, const QString& text, QWidget* editor, int stretch = 0)
{
    // The label is parented to the editor's parent, so the editor must already have a parent.
    // addWidget puts both on the layout's widget in any case.
    QLabel* label = kit::makeLabel(text, editor, editor->parentWidget());
    label->setWordWrap(true);
    box->addWidget(label);
    box->addWidget(editor, stretch);
}

// A choice stored as the code of the chosen item, framed and titled with its label.
kit::DbRadioGroup* choice(QWidget* parent, const QString& name, kit::Dataset* ds, const QString& field,
                          const QString& caption, const QList<std::pair<QString, QString>>& items,
                          int columns = 1)
{
    // The caption is used both as the group's title and as its label text. Each item stores its
    // code string, for example "2", when chosen.
    auto* g = kit::boundEditor<kit::DbRadioGroup>(parent, name, ds, field);
    g->setCaption(caption);
    g->setLabelText(caption);
    for (const auto& [text, code] : items)
        g->addItem(text, code);
    g->setColumns(columns);
    return g;
}

// The save-and-next command at the bottom right of a sheet.
void addNextButton(QVBoxLayout* box, QPushButton* button)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    box->addLayout(row);
}

// The five commands of a sub-list, in one row; only "เพิ่ม" is enabled at first.
QHBoxLayout* subListCommands(const QList<QPushButton*>& buttons)
{
    // Index 0 is taken to be the add command, which matches the order makeSubListButtons builds.
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch(1);
    for (int i = 1; i < buttons.size(); ++i)
        buttons[i]->setEnabled(false);
    return row;
}

// names must hold five entries in the order add, edit, cancel, save, delete, because they are
// indexed by the same i as the captions and icons.
QList<QPushButton*> makeSubListButtons(QWidget* parent, const QStringList& names)
{
    static const QStringList captions = {QStringLiteral("เพิ่ม"), QStringLiteral("แก้ไข"),
                                         QStringLiteral("ยกเลิก"), QStringLiteral("บันทึก"),
                                         QStringLiteral("ลบข้อมูล")};
    static const QStringList icons = {QStringLiteral("add"), QStringLiteral("edit"),
                                      QStringLiteral("cancel"), QStringLiteral("save"),
                                      QStringLiteral("delete")};
    QList<QPushButton*> buttons;
    for (int i = 0; i < 5; ++i)
        buttons.append(makeButton(parent, names[i], captions[i], icons[i]));
    return buttons;
}

// The first column of every sub-list: the row's number.
const kit::GridColumn kRowNumber{QStringLiteral("##"), QString(), kit::ColumnKind::RowNumber, {}, {}, 40};

// Every sub-list grid starts at least 150 high. Callers may lower that, as createSuccessGroupBox
// does.
kit::DbGrid* subListGrid(QWidget* parent, const QString& name, const QString& label, kit::Dataset* ds)
{
    auto* g = new kit::DbGrid(parent);
    g->setObjectName(name);
    g->setLabelText(label);
    g->setDataset(ds);
    g->setGroupByBoxVisible(false);
    g->setAutoRowHeight(true);
    g->setMinimumHeight(150);
    return g;
}

} // namespace

// Makes a label bold and paints its text in kit::programBlue. A factor of 1.0 leaves the size
// unchanged, and 1.1 turns 10 pt into 11 pt.
void giveSheetHeadingLook(QLabel* label, qreal sizeFactor)
{
    QFont font = label->font();
    font.setBold(true);
    if (sizeFactor != 1.0)
        font.setPointSizeF(font.pointSizeF() * sizeFactor);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kit::programBlue());
    label->setPalette(colours);
}

// Sheet 2: the national strategy and the list of master plans.
void ProjectRegisterWindow::buildSheet2()
{
    QWidget* page = nullptr;
    QVBoxLayout* box = scrollPage(strategySheet, &page);

    // The national strategy is stored in dot_id, with choices from DotQr showing dat_name.
    txtDot = kit::boundLookupBox(page, QStringLiteral("txtDot"), ProjectListQr, QStringLiteral("dot_id"), DotQr,
                                 QStringLiteral("dot_id"), QStringLiteral("dat_name"), kFieldLookup);
    addLabelled(box, QStringLiteral("ยุทธศาสาตร์ชาติ"), txtDot);

    box->addWidget(heading(QStringLiteral("แผนแม่บท (สามารถเลือกได้มากกว่า 1 แผน)"), page));
    cxGroupBox3 = new QGroupBox(QStringLiteral("แผนแม่บท"), page);
    cxGroupBox3->setObjectName(QStringLiteral("cxGroupBox3"));
    auto* inner = new QVBoxLayout(cxGroupBox3);

    // The master-plan list shows M23ListQr, a dataset of its own with one row per chosen plan.
    masterPlansGrid = subListGrid(cxGroupBox3, QStringLiteral("masterPlansGrid"),
                                      QStringLiteral("แผนแม่บท"), M23ListQr);
    masterPlansGrid->setColumns({
        kRowNumber,
        {QStringLiteral("รหัส"), QStringLiteral("m23_id"), kit::ColumnKind::Text, {}, {}, 60},
        {QStringLiteral("แผ่นแม่บท"), QStringLiteral("m23_name"), kit::ColumnKind::Text, {}, {}, 420, true},
    });
    // Column 2 is the plan name, because column 0 is the row number and column 1 is the code.
    masterPlansGrid->setFillColumns({2});
    inner->addWidget(masterPlansGrid, 1);

    // The combo edits m23_id of the current M23ListQr row, not the project row. Its choices come
    // from M23Qr, and it starts disabled.
    masterPlanCombo
        = kit::boundLookupBox(cxGroupBox3, QStringLiteral("masterPlanCombo"), M23ListQr, QStringLiteral("m23_id"),
                              M23Qr, QStringLiteral("m23_id"), QStringLiteral("m23_name"), kFieldLookup);
    masterPlanCombo->setEnabled(false);
    auto* editorRow = new QHBoxLayout;
    kit::labelled(editorRow, QStringLiteral("แผนแม่บท"), masterPlanCombo);
    inner->addLayout(editorRow);

    // The project the list belongs to, set by the save-and-next of sheet 1.
    txtM23Proj = new QLineEdit(cxGroupBox3);
    txtM23Proj->setObjectName(QStringLiteral("txtM23Proj"));
    txtM23Proj->hide();
    txtM23Year = new QLineEdit(cxGroupBox3);
    txtM23Year->setObjectName(QStringLiteral("txtM23Year"));
    txtM23Year->hide();

    const QList<QPushButton*> buttons = makeSubListButtons(
        cxGroupBox3, {QStringLiteral("addMasterPlanButton"), QStringLiteral("editMasterPlanButton"), QStringLiteral("cancelMasterPlanButton"),
                      QStringLiteral("saveMasterPlanButton"), QStringLiteral("deleteMasterPlanButton")});
    addMasterPlanButton = buttons[0];
    editMasterPlanButton = buttons[1];
    cancelMasterPlanButton = buttons[2];
    saveMasterPlanButton = buttons[3];
    deleteMasterPlanButton = buttons[4];
    // Only the add command starts enabled.
    inner->addLayout(subListCommands(buttons));
    box->addWidget(cxGroupBox3, 1);

    sheet2NextButton = makeButton(page, QStringLiteral("sheet2NextButton"), QStringLiteral("บันทึก/ถัดไป"),
                           QStringLiteral("next"));
    addNextButton(box, sheet2NextButton);
}

// Sheet 3: the rationale and the urgency.
void ProjectRegisterWindow::buildSheet3()
{
    QWidget* page = nullptr;
    QVBoxLayout* box = scrollPage(rationaleSheet, &page);
    box->addWidget(heading(QStringLiteral("หลักการและเหตุผล"), page));

    // The three memos here have a minimum of 90, so each is held between 90 and 130 pixels high.
    txtA1 = memo(page, QStringLiteral("txtA1"), ProjectListQr, QStringLiteral("a1"), 90);
    addLabelled(box, QStringLiteral("1.1 ที่มา"), txtA1, 1);
    box->addWidget(heading(QStringLiteral("1.2 สรุปสาระสำคัญ"), page));
    txtA2 = memo(page, QStringLiteral("txtA2"), ProjectListQr, QStringLiteral("a2"), 90);
    addLabelled(box, QStringLiteral("1.2.1 สภาพปัญหา / ความต้องการ"), txtA2, 1);
    txtA3 = memo(page, QStringLiteral("txtA3"), ProjectListQr, QStringLiteral("a3"), 90);
    addLabelled(box, QStringLiteral("1.2.2 ความเร่งด่วน"), txtA3, 1);

    // The urgency is stored in a4, with choices from LevelQr.
    txtA4 = kit::boundLookupBox(page, QStringLiteral("txtA4"), ProjectListQr, QStringLiteral("a4"), LevelQr,
                                QStringLiteral("level_id"), QStringLiteral("level_name"), kFieldLookup);
    auto* row = new QHBoxLayout;
    kit::labelled(row, QStringLiteral("ความจำเป็น/เร่งด่วน"), txtA4);
    box->addLayout(row);

    sheet3NextButton = makeButton(page, QStringLiteral("sheet3NextButton"), QStringLiteral("บันทึก/ถัดไป"),
                           QStringLiteral("next"));
    addNextButton(box, sheet3NextButton);
}

// Sheet 4: objectives, status and type of the project, duration, place.
void ProjectRegisterWindow::buildSheet4()
{
    QWidget* page = nullptr;
    QVBoxLayout* box = scrollPage(objectivesSheet, &page);

    txtB1 = memo(page, QStringLiteral("txtB1"), ProjectListQr, QStringLiteral("b1"), 90);
    addLabelled(box, QStringLiteral("2.1 วัตถุประสงค์"), txtB1, 1);

    // The two items appear side by side in 2 columns and store "1" or "2" in b2.
    txtB2 = choice(page, QStringLiteral("txtB2"), ProjectListQr, QStringLiteral("b2"),
                   QStringLiteral("2.2 สถานภาพของโครงการ"),
                   {{QStringLiteral("โครงการเดิม"), QStringLiteral("1")},
                    {QStringLiteral("โครงการใหม่"), QStringLiteral("2")}},
                   2);
    box->addWidget(txtB2);
    txtB3 = choice(page, QStringLiteral("txtB3"), ProjectListQr, QStringLiteral("b3"),
                   QStringLiteral("2.3 ประเภทของโครงการ"),
                   {{QStringLiteral("พัฒนา"), QStringLiteral("1")},
                    {QStringLiteral("ดำเนินการปกติ"), QStringLiteral("2")}},
                   2);
    box->addWidget(txtB3);

    // Years are shown without thousands separators; a duration or a year is never negative and
    // no larger than their INT columns hold.
    auto yearEdit = [&](const QString& name, const QString& field) {
        auto* e = kit::boundEditor<kit::DbNumberEdit>(page, name, ProjectListQr, field);
        // Format "0" has no grouping, so 1234 is shown as "1234" and not "1,234".
        e->setDisplayFormat(QStringLiteral("0"));
        // The upper bound is the largest qint32, 2147483647.
        e->setRange(0, std::numeric_limits<qint32>::max());
        e->setMinimumWidth(80);
        e->setMaximumWidth(110);
        return e;
    };
    txtB4 = yearEdit(QStringLiteral("txtB4"), QStringLiteral("b4"));
    txtB5 = yearEdit(QStringLiteral("txtB5"), QStringLiteral("b5"));
    txtB6 = yearEdit(QStringLiteral("txtB6"), QStringLiteral("b6"));
    auto* duration = new QHBoxLayout;
    duration->addWidget(kit::makeLabel(QStringLiteral("2.4 ระยะเวลาดำเนินโครงการ"), txtB4, page));
    duration->addWidget(txtB4);
    duration->addWidget(kit::makeLabel(QStringLiteral("ปี  เริ่มต้นปี"), txtB5, page));
    duration->addWidget(txtB5);
    duration->addWidget(kit::makeLabel(QStringLiteral("สิ้นสุดปี"), txtB6, page));
    duration->addWidget(txtB6);
    duration->addStretch(1);
    box->addLayout(duration);
    // Its label ends the duration's sentence ("... ปี  เริ่มต้นปี"); messages name the field alone.
    ProjectListQr->setFieldCaption(QStringLiteral("b5"), QStringLiteral("เริ่มต้นปี"));

    // A minimum of 80 gives the place memo a height range of 80 to 130.
    txtB7 = memo(page, QStringLiteral("txtB7"), ProjectListQr, QStringLiteral("b7"), 80);
    addLabelled(box, QStringLiteral("2.5 สถานที่ดำเนินโครงการ"), txtB7, 1);

    sheet4NextButton = makeButton(page, QStringLiteral("sheet4NextButton"), QStringLiteral("บันทึก/ถัดไป"),
                            QStringLiteral("next"));
    addNextButton(box, sheet4NextButton);
}

// Sheet 5: target groups and stakeholders; goals, outputs and impacts.
void ProjectRegisterWindow::buildSheet5()
{
    QWidget* page = nullptr;
    QVBoxLayout* box = scrollPage(targetsSheet, &page);

    box->addWidget(heading(QStringLiteral("3. กลุ่มเป้าหมาย และผู้มีส่วนได้เสีย"), page));
    // Target group and stakeholders are single-line editors on c1 and c2.
    txtC1 = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("txtC1"), ProjectListQr, QStringLiteral("c1"));
    addLabelled(box, QStringLiteral("3.1 กลุ่มเป้าหมาย"), txtC1);
    txtC2 = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("txtC2"), ProjectListQr, QStringLiteral("c2"));
    addLabelled(box, QStringLiteral("3.2 ผู้มีส่วนได้เสีย"), txtC2);

    box->addWidget(heading(QStringLiteral("4. เป้าหมาย ผลลัพธ์ และผลกระทบโครงการ"), page));
    // These memos use the default minimum of 70, so each is held between 70 and 130 pixels high.
    txtC3 = memo(page, QStringLiteral("txtC3"), ProjectListQr, QStringLiteral("c3"));
    addLabelled(box, QStringLiteral("4.1 เป้าหมายโครงการ ตัวชี้วัด"), txtC3, 1);
    txtC4 = memo(page, QStringLiteral("txtC4"), ProjectListQr, QStringLiteral("c4"));
    addLabelled(box, QStringLiteral("4.2 ผลผลิต"), txtC4, 1);
    txtC5 = memo(page, QStringLiteral("txtC5"), ProjectListQr, QStringLiteral("c5"));
    addLabelled(box, QStringLiteral("4.3 ผลกระทบเชิงบวก"), txtC5, 1);
    txtC6 = memo(page, QStringLiteral("txtC6"), ProjectListQr, QStringLiteral("c6"));
    addLabelled(box, QStringLiteral("4.4 ผลกระทบเชิงลบ"), txtC6, 1);

    sheet5NextButton = makeButton(page, QStringLiteral("sheet5NextButton"), QStringLiteral("บันทึก/ถัดไป"),
                            QStringLiteral("next"));
    addNextButton(box, sheet5NextButton);
}

// Sheet 6: the sub-activities with the quarters in which each runs.
void ProjectRegisterWindow::buildSheet6()
{
    QWidget* page = nullptr;
    QVBoxLayout* box = scrollPage(activitiesSheet, &page);
    box->addWidget(heading(QStringLiteral("5. แนวทางการดำเนินงาน"), page));

    cxGroupBox4 = new QGroupBox(QStringLiteral("รายละเอียดกิจกรรมย่อย"), page);
    cxGroupBox4->setObjectName(QStringLiteral("cxGroupBox4"));
    auto* inner = new QVBoxLayout(cxGroupBox4);

    // The sub-activity grid shows PlanQr, one row per sub-activity.
    subActivitiesGrid = subListGrid(cxGroupBox4, QStringLiteral("subActivitiesGrid"),
                                      QStringLiteral("รายละเอียดกิจกรรมย่อย"), PlanQr);
    // One picture for a planned quarter, another for "0" and empty.
    const QMap<QString, QIcon> flags = {{QStringLiteral("1"), kit::icon(QStringLiteral("ok"))},
                                        {QStringLiteral("0"), kit::icon(QStringLiteral("no"))},
                                        {QString(), kit::icon(QStringLiteral("no"))}};
    using Col = kit::GridColumn;
    subActivitiesGrid->setColumns({
        kRowNumber,
        {QStringLiteral("กิจกรรมย่อย"), QStringLiteral("project_sub_plan"), Col::Text, {}, {}, 320, true},
        {QStringLiteral("ต.ค - ธ.ค."), QStringLiteral("proj_plan_3m_1"), Col::Picture, {}, flags, 90},
        {QStringLiteral("ม.ค. - มี.ค."), QStringLiteral("proj_plan_3m_2"), Col::Picture, {}, flags, 90},
        {QStringLiteral("เม.ย. - มิ.ย."), QStringLiteral("proj_plan_3m_3"), Col::Picture, {}, flags, 90},
        {QStringLiteral("ก.ค. - ก.ย."), QStringLiteral("proj_plan_3m_4"), Col::Picture, {}, flags, 90},
    });
    // Column 1, the sub-activity name, takes the spare width.
    subActivitiesGrid->setFillColumns({1});
    inner->addWidget(subActivitiesGrid, 1);

    // The name editor edits project_sub_plan of the current PlanQr row.
    txtPlanSub = kit::boundEditor<kit::DbEdit>(cxGroupBox4, QStringLiteral("txtPlanSub"), PlanQr,
                                    QStringLiteral("project_sub_plan"));
    auto* nameRow = new QHBoxLayout;
    kit::labelled(nameRow, QStringLiteral("กิจกรรมย่อย (ระบุ)"), txtPlanSub);
    inner->addLayout(nameRow);

    const QStringList boxCaptions = {QStringLiteral("ต.ค. - ธ.ค."), QStringLiteral("ม.ค. - มี.ค."),
                                     QStringLiteral("เม.ย. - มิ.ย."), QStringLiteral("ก.ค. - ก.ย.")};
    kit::DbCheckBox** boxes[] = {&quarter1Check, &quarter2Check, &quarter3Check, &quarter4Check};
    auto* quarterRow = new QHBoxLayout;
    quarterRow->addWidget(new QLabel(QStringLiteral("ระยะเวลาที่จะดำเนินการ"), cxGroupBox4));
    // For q = 0 to 3, the box is named cxDBCheckBox1 to 4 and bound to proj_plan_3m_1 to 4, which
    // are the same fields the grid's picture columns read.
    for (int q = 0; q < 4; ++q) {
        auto* check = new kit::DbCheckBox(boxCaptions[q], cxGroupBox4);
        check->setObjectName(QStringLiteral("cxDBCheckBox%1").arg(q + 1));
        check->setLabelText(QStringLiteral("ระยะเวลาที่จะดำเนินการ ") + boxCaptions[q]);
        // A checked box stores "1" and an unchecked box stores "0", which are the two keys the
        // grid's icon map expects.
        check->setValueChecked(QStringLiteral("1"));
        check->setValueUnchecked(QStringLiteral("0"));
        check->bind(PlanQr, QStringLiteral("proj_plan_3m_%1").arg(q + 1));
        *boxes[q] = check;
        quarterRow->addWidget(check);
    }
    quarterRow->addStretch(1);
    inner->addLayout(quarterRow);

    // The editors start disabled, the same as the list's commands other than add.
    for (QWidget* editor : {static_cast<QWidget*>(txtPlanSub), static_cast<QWidget*>(quarter1Check),
                            static_cast<QWidget*>(quarter2Check), static_cast<QWidget*>(quarter3Check),
                            static_cast<QWidget*>(quarter4Check)})
        editor->setEnabled(false);

    const QList<QPushButton*> buttons = makeSubListButtons(
        cxGroupBox4, {QStringLiteral("addSubActivityButton"), QStringLiteral("editSubActivityButton"), QStringLiteral("cancelSubActivityButton"),
                      QStringLiteral("saveSubActivityButton"), QStringLiteral("deleteSubActivityButton")});
    addSubActivityButton = buttons[0];
    editSubActivityButton = buttons[1];
    cancelSubActivityButton = buttons[2];
    saveSubActivityButton = buttons[3];
    deleteSubActivityButton = buttons[4];
    inner->addLayout(subListCommands(buttons));
    box->addWidget(cxGroupBox4, 1);

    sheet6NextButton = makeButton(page, QStringLiteral("sheet6NextButton"), QStringLiteral("บันทึก/ถัดไป"),
                            QStringLiteral("next"));
    addNextButton(box, sheet6NextButton);
}

// Sheet 7: the method, the total amount, the five-year amounts and the past results.
void ProjectRegisterWindow::buildSheet7()
{
    QWidget* page = nullptr;
    QVBoxLayout* box = scrollPage(budgetSheet, &page);

    // The method is stored in d1 as "1" or "2", shown in two columns.
    txtD1 = choice(page, QStringLiteral("txtD1"), ProjectListQr, QStringLiteral("d1"),
                   QStringLiteral("6. วิธีการดำเนินงาน"),
                   {{QStringLiteral("ดำเนินการเอง"), QStringLiteral("1")},
                    {QStringLiteral("จ้างเหมา"), QStringLiteral("2")}},
                   2);
    box->addWidget(txtD1);

    box->addWidget(heading(QStringLiteral("7. วงเงินของโครงการ "), page));
    // The sheet reads top to bottom: method, total, five-year grid, then the success list, which
    // takes the spare height.
    box->addLayout(createProjectTotalRow(page));
    box->addLayout(createYearAmountsGrid(page));

    box->addWidget(heading(QStringLiteral("8. รายงานความสำเร็จของการดำเนินงานที่ผ่านมา"), page));
    box->addWidget(createSuccessGroupBox(page), 1);

    sheet7NextButton = makeButton(page, QStringLiteral("sheet7NextButton"), QStringLiteral("บันทึก/ถัดไป"),
                            QStringLiteral("next"));
    addNextButton(box, sheet7NextButton);
}

namespace {

// Amounts are whole baht, never negative; the largest is what their BIGINT columns hold.
constexpr qint64 kLargestAmount = std::numeric_limits<qint64>::max();

} // namespace

// Sheet 7: the project's whole budget, in baht.
QHBoxLayout* ProjectRegisterWindow::createProjectTotalRow(QWidget* page)
{
    // The total is stored in money_proj of the project row.
    txtMoneyProj = kit::boundEditor<kit::DbNumberEdit>(page, QStringLiteral("txtMoneyProj"), ProjectListQr,
                                            QStringLiteral("money_proj"));
    // "#,##0" groups thousands, so 1234567 is shown as "1,234,567".
    txtMoneyProj->setDisplayFormat(QStringLiteral("#,##0"));
    txtMoneyProj->setRange(0, kLargestAmount);
    txtMoneyProj->setMinimumWidth(180);
    auto* total = new QHBoxLayout;
    total->addWidget(kit::makeLabel(QStringLiteral("งบประมาณทั้งสิ้น"), txtMoneyProj, page));
    total->addWidget(txtMoneyProj);
    total->addWidget(new QLabel(QStringLiteral("บาท"), page));
    total->addStretch(1);
    return total;

}

// Sheet 7: the five years, captions above, amounts, then their statuses; "Clear" empties all ten.
QGridLayout* ProjectRegisterWindow::createYearAmountsGrid(QWidget* page)
{
    // In the grid, row 0 holds the year captions, row 1 the amounts and row 2 the statuses. Column
    // 0 holds their labels, with Update2Qr in the top-left corner.
    auto* years = new QGridLayout;
    years->setHorizontalSpacing(8);
    // The fifth caption member is txtYear6. The loop names the fifth label to match it.
    QLabel** captions[] = {&txtYear1, &txtYear2, &txtYear3, &txtYear4, &txtYear6};
    kit::DbNumberEdit** amounts[] = {&txtAmount1, &txtAmount2, &txtAmount3, &txtAmount4, &txtAmount5};
    kit::DbLookupCombo** statuses[] = {&txtAmountStatus1, &txtAmountStatus2, &txtAmountStatus3,
                                       &txtAmountStatus4, &txtAmountStatus5};
    // Each year has its own status list, Status1Qr to Status5Qr, in the same order as the editors.
    kit::Dataset* statusLists[] = {Status1Qr, Status2Qr, Status3Qr, Status4Qr, Status5Qr};
    auto* amountLabel = new QLabel(QStringLiteral("งบ/ปี"), page);
    auto* statusLabel = new QLabel(QStringLiteral("สถานะ"), page);
    years->addWidget(amountLabel, 1, 0);
    years->addWidget(statusLabel, 2, 0);
    for (int y = 0; y < 5; ++y) {
        // Captions start as "ปี 1" to "ปี 5", and the same text ends the accessible labels of that
        // year's editors.
        const QString initial = QStringLiteral("ปี %1").arg(y + 1);
        auto* caption = new QLabel(initial, page);
        caption->setObjectName(y < 4 ? QStringLiteral("txtYear%1").arg(y + 1) : QStringLiteral("txtYear6"));
        caption->setAlignment(Qt::AlignCenter);
        QFont f = caption->font();
        f.setBold(true);
        caption->setFont(f);
        *captions[y] = caption;
        years->addWidget(caption, 0, y + 1);

        // Year y + 1 is stored in year_1 to year_5, and its status in year_1_status to
        // year_5_status.
        auto* amount = kit::boundEditor<kit::DbNumberEdit>(page, QStringLiteral("txtAmount%1").arg(y + 1), ProjectListQr,
                                                QStringLiteral("year_%1").arg(y + 1));
        amount->setDisplayFormat(QStringLiteral("#,##0"));
        amount->setRange(0, kLargestAmount);
        amount->setLabelText(QStringLiteral("งบ/ปี ") + initial);
        amount->setMinimumWidth(90);
        *amounts[y] = amount;
        years->addWidget(amount, 1, y + 1);

        auto* status = kit::boundLookupBox(page, QStringLiteral("txtAmountStatus%1").arg(y + 1), ProjectListQr,
                                           QStringLiteral("year_%1_status").arg(y + 1), statusLists[y],
                                           QStringLiteral("proj_money_status_id"),
                                           QStringLiteral("proj_money_status_name"), kFieldLookup);
        // Narrow columns: the open list is wide enough to show the whole names.
        status->setMinimumWidth(90);
        status->comboBox()->view()->setMinimumWidth(240);
        status->setLabelText(QStringLiteral("สถานะ ") + initial);
        *statuses[y] = status;
        years->addWidget(status, 2, y + 1);
        // The five year columns share the spare width equally.
        years->setColumnStretch(y + 1, 1);
    }
    // Update2Qr is a push button placed at row 0, column 0, above the row labels.
    Update2Qr = makeButton(page, QStringLiteral("Update2Qr"), QStringLiteral("Clear"), QStringLiteral("clear"));
    Update2Qr->setAccessibleName(QStringLiteral("Clear งบ/ปี"));
    years->addWidget(Update2Qr, 0, 0);
    return years;

}

// Sheet 7: the reports of earlier success, a sub-list with its editors and commands.
QGroupBox* ProjectRegisterWindow::createSuccessGroupBox(QWidget* page)
{
    // Builds the past-results sub-list on SuccessQr: the grid, its two editors and the five
    // commands.
    cxGroupBox5 = new QGroupBox(QStringLiteral("รายละเอียด"), page);
    cxGroupBox5->setObjectName(QStringLiteral("cxGroupBox5"));
    auto* inner = new QVBoxLayout(cxGroupBox5);
    pastResultsGrid = subListGrid(cxGroupBox5, QStringLiteral("pastResultsGrid"),
                                      QStringLiteral("รายงานความสำเร็จของการดำเนินงานที่ผ่านมา"), SuccessQr);
    pastResultsGrid->setColumns({
        kRowNumber,
        {QStringLiteral("ปีงบประมาณ"), QStringLiteral("proj_success_date"), kit::ColumnKind::Date, {}, {}, 100},
        {QStringLiteral("รายละเอียด"), QStringLiteral("proj_success_list"), kit::ColumnKind::Text, {}, {}, 420, true},
    });
    // Column 2, the details, takes the spare width.
    pastResultsGrid->setFillColumns({2});
    // This lowers the 150 minimum height that subListGrid sets.
    pastResultsGrid->setMinimumHeight(120);
    inner->addWidget(pastResultsGrid, 1);

    pastResultDateField = kit::boundEditor<kit::DbDateEdit>(cxGroupBox5, QStringLiteral("pastResultDateField"), SuccessQr,
                                           QStringLiteral("proj_success_date"));
    pastResultDateField->setMaximumWidth(160);
    // A minimum of 60 gives this memo a height range of 60 to 130.
    pastResultField = memo(cxGroupBox5, QStringLiteral("pastResultField"), SuccessQr, QStringLiteral("proj_success_list"), 60);
    auto* editors = new QGridLayout;
    kit::labelled(editors, 0, 0, QStringLiteral("ปีงบประมาณ"), pastResultDateField);
    kit::labelled(editors, 1, 0, QStringLiteral("รายละเอียด"), pastResultField);
    editors->setColumnStretch(1, 1);
    inner->addLayout(editors);
    // The two editors start disabled, as the other sub-lists' editors do.
    pastResultDateField->setEnabled(false);
    pastResultField->setEnabled(false);

    const QList<QPushButton*> buttons = makeSubListButtons(
        cxGroupBox5, {QStringLiteral("addPastResultButton"), QStringLiteral("editPastResultButton"), QStringLiteral("cancelPastResultButton"),
                      QStringLiteral("savePastResultButton"), QStringLiteral("deletePastResultButton")});
    addPastResultButton = buttons[0];
    editPastResultButton = buttons[1];
    cancelPastResultButton = buttons[2];
    savePastResultButton = buttons[3];
    deletePastResultButton = buttons[4];
    inner->addLayout(subListCommands(buttons));
    return cxGroupBox5;

}

// Sheet 8: the local-government mission, the readiness of the site, the drawings.
void ProjectRegisterWindow::buildSheet8()
{
    QWidget* page = nullptr;
    QVBoxLayout* box = scrollPage(localMissionSheet, &page);

    // With no column count given, the two long items stack in one column.
    txtE1 = choice(page, QStringLiteral("txtE1"), ProjectListQr, QStringLiteral("e1"),
                   QStringLiteral("9. ภารกิจขององค์กรปกครองส่วนท้องถิ่น"),
                   {{QStringLiteral("โครงการที่ไม่ใช่ภารกิจขององค์กรปกครองส่วนท้องถิ่น"), QStringLiteral("1")},
                    {QStringLiteral("โครงการเป็นภารกิจขององค์กรปกครองส่วนท้องถิ่น"), QStringLiteral("2")}});
    box->addWidget(txtE1);
    txtF1 = choice(page, QStringLiteral("txtF1"), ProjectListQr, QStringLiteral("f1"),
                   QStringLiteral("10.1 พื้นที่ดำเนินโครงการ"),
                   {{QStringLiteral("ดำเนินการได้ทันที หมายถึง ได้ศึกษาความเหมาะสมและกำหนดพื้นที่ดำเนินการ"
                                    "หรือได้รับอนุญาตตามกฎหมาย และสามารถดำเนินการได้ทันที"),
                     QStringLiteral("1")},
                    {QStringLiteral("อยู่ในระหว่างเตรียมการ หมายถึงได้ศึกษาความเหมาะสมและกำหนดพื้นที่ดำเนินการแล้ว "
                                    "แต่อยู่ระหว่างจัดเตรียมพื้นที่หรือกำลังแก้ไขปัญหา/อุปสรรคต่าง ๆ "
                                    "หรือเตรียมการขออนุญาต"),
                     QStringLiteral("2")},
                    {QStringLiteral("อยู่ระหว่างศึกษาความเหมาะสม และคัดเลือกพื้นที่ดำเนินการ"), QStringLiteral("3")}});
    box->addWidget(txtF1);
    txtF2 = choice(page, QStringLiteral("txtF2"), ProjectListQr, QStringLiteral("f2"),
                   QStringLiteral("10.2 แบบรูปรายการ / แผนการปฏิบัติงาน"),
                   {{QStringLiteral("มี และสมบูรณ์ (ระบุหน่วยงานเจ้าของรูปแบบรายการที่ใช้)"), QStringLiteral("1")},
                    {QStringLiteral("มี แต่ไม่สมบูรณ์ (ระบุหน่วยงานเจ้าของรูปแบบรายการที่ใช้)"), QStringLiteral("2")},
                    {QStringLiteral("ไม่มี"), QStringLiteral("3")}});
    box->addWidget(txtF2);
    // f2_list is a free-text editor placed below the drawings choice.
    txtF2List = kit::boundEditor<kit::DbEdit>(page, QStringLiteral("txtF2List"), ProjectListQr, QStringLiteral("f2_list"));
    addLabelled(box, QStringLiteral("* หน่วยงานเจ้าของรูปแบบรายการที่ใช้"), txtF2List);
    box->addStretch(1);

    sheet8NextButton = makeButton(page, QStringLiteral("sheet8NextButton"), QStringLiteral("บันทึก/ถัดไป"),
                            QStringLiteral("next"));
    addNextButton(box, sheet8NextButton);
}

// Sheet 9: readiness of staff, tools and techniques, environment, study, upkeep, problems, the
// project status and the cost-estimate forms button (both created with the window).
void ProjectRegisterWindow::buildSheet9()
{
    QWidget* page = nullptr;
    QVBoxLayout* box = scrollPage(readinessSheet, &page);
    // Both widgets were created on readinessSheet by createDetailTabs. They move to the scrolling
    // page before being placed in the row below.
    projectStatusCombo->setParent(page);
    btn_pr45->setParent(page);

    box->addWidget(heading(QStringLiteral("10.3 ความพร้อมของบุคลากร เครื่องมือ และเทคนิคการดำเนินการ"), page));
    // The three items sit in one row of 3 columns.
    txtF3 = choice(page, QStringLiteral("txtF3"), ProjectListQr, QStringLiteral("f3"),
                   QStringLiteral("10.3.1 บุคลากรมีประสบการณ์"),
                   {{QStringLiteral("ทั้งหมด"), QStringLiteral("1")},
                    {QStringLiteral("บางส่วน"), QStringLiteral("2")},
                    {QStringLiteral("ไม่มีประสบการณ์"), QStringLiteral("3")}},
                   3);
    box->addWidget(txtF3);
    txtF4 = choice(page, QStringLiteral("txtF4"), ProjectListQr, QStringLiteral("f4"),
                   QStringLiteral("10.3.2 เครื่องมือดำเนินการ"),
                   {{QStringLiteral("มี พร้อมดำเนินการทันที"), QStringLiteral("1")},
                    {QStringLiteral("มีบางส่วน แต่ต้องจัดหาเพิ่มเติม"), QStringLiteral("2")},
                    {QStringLiteral("ไม่มี ต้องจัดหาเพิ่มเติม"), QStringLiteral("3")}},
                   3);
    box->addWidget(txtF4);
    txtF5 = choice(page, QStringLiteral("txtF5"), ProjectListQr, QStringLiteral("f5"),
                   QStringLiteral("10.3.3 เทคนิคการบริหารจัดการ"),
                   {{QStringLiteral("มี ประสบการณ์สูง"), QStringLiteral("1")},
                    {QStringLiteral("มีประสบการณ์ปานกลาง"), QStringLiteral("2")},
                    {QStringLiteral("ไม่มีประสบการณ์"), QStringLiteral("3")}},
                   3);
    box->addWidget(txtF5);
    txtF6 = choice(page, QStringLiteral("txtF6"), ProjectListQr, QStringLiteral("f6"),
                   QStringLiteral("10.4 ผลกระทบสิ่งแวดล้อม"),
                   {{QStringLiteral("ผ่านคณะกรรมการสิ่งแวดล้อมแห่งชาติแล้ว"), QStringLiteral("1")},
                    {QStringLiteral("อยู่ระหว่างการพิจารณาของคณะกรรมการสิ่งแวดล้อมแห่งชาติ"), QStringLiteral("2")},
                    {QStringLiteral("อยู่ระหว่างเสนอคณะกรรมการสิ่งแวดล้อมแห่งชาติพิจารณา"), QStringLiteral("3")},
                    {QStringLiteral("ไม่มีผลกระทบต่อสิ่งแวดล้อม"), QStringLiteral("4")}});
    box->addWidget(txtF6);
    // This group is laid out in 3 columns but holds two items.
    txtF7 = choice(page, QStringLiteral("txtF7"), ProjectListQr, QStringLiteral("f7"),
                   QStringLiteral("10.5 รายงานศึกษาความเหมาะสม"),
                   {{QStringLiteral("ไม่ต้องทำรายงานการศึกษา"), QStringLiteral("1")},
                    {QStringLiteral("ต้องทำรายงานการศึกษา"), QStringLiteral("2")}},
                   3);
    box->addWidget(txtF7);

    txtG1 = memo(page, QStringLiteral("txtG1"), ProjectListQr, QStringLiteral("g1"));
    addLabelled(box,
                QStringLiteral("11. วิธีการบริหารจัดการหรือการดูแลบำรุงรักษา เมื่อโครงการแล้วเสร็จ "
                               "เพื่อให้เกิดความยั่งยืนของโครงการ"),
                txtG1, 1);
    txtH1 = memo(page, QStringLiteral("txtH1"), ProjectListQr, QStringLiteral("h1"));
    addLabelled(box, QStringLiteral("12. ปัญหา อุปสรรคและข้อจำกัด"), txtH1, 1);

    // The row holds the status selector and the cost-estimate button on the left and the confirm
    // button on the right, with the stretch between them.
    auto* row = new QHBoxLayout;
    kit::labelled(row, QStringLiteral("* สถานะการโครงการ"), projectStatusCombo);
    row->addWidget(btn_pr45);
    row->addStretch(1);
    sheet9ConfirmButton = makeButton(page, QStringLiteral("sheet9ConfirmButton"), QStringLiteral("บันทึก/ยืนยันข้อมูล"),
                            QStringLiteral("save"));
    row->addWidget(sheet9ConfirmButton);
    box->addLayout(row);
}

// Sheet 10 "ข้อแก้ไข": the project's review comments, read-only.
void ProjectRegisterWindow::buildSheet10()
{
    // Sheet 10 has no scroll page. Its only content is the grouped grid on CommentQr.
    auto* box = new QVBoxLayout(correctionsSheet);
    box->setContentsMargins(8, 8, 8, 8);
    auto* group = new QGroupBox(QStringLiteral("รายละเอียด"), correctionsSheet);
    auto* inner = new QVBoxLayout(group);
    reviewCommentsGrid = new kit::DbGrid(group);
    reviewCommentsGrid->setObjectName(QStringLiteral("reviewCommentsGrid"));
    reviewCommentsGrid->setLabelText(QStringLiteral("ข้อแก้ไข"));
    reviewCommentsGrid->setDataset(CommentQr);
    // The columns come from commentColumns, and the kCommentTextColumn column takes the spare
    // width.
    reviewCommentsGrid->setColumns(commentColumns(380, 120));
    reviewCommentsGrid->setFillColumns({kCommentTextColumn});
    reviewCommentsGrid->setAutoRowHeight(true);
    inner->addWidget(reviewCommentsGrid);
    box->addWidget(group);
}
