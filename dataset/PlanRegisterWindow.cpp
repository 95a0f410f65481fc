#include "dataset/PlanRegisterWindow.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/Icons.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/ui/RecordEditor.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

// The add, cancel and save buttons carry pictures only; the hint (and the accessible name) says
// what they do.
QToolButton* pictureButton(QWidget* parent, const QString& iconName, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setIcon(kit::icon(iconName));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoRaise(true);
    return b;
}

// A detail row copies its link fields from the master's current row; a master row that is new
// and not yet saved has no key, so the detail row would belong to nothing. Refuse that instead.
void requireSavedMaster(kit::Dataset* master, const QString& keyField, const QString& message)
{
    if (!master->active() || master->isEmpty() || master->state() == kit::Dataset::State::Insert
        || master->isNull(keyField))
        throw kit::Error(message);
}

// The issue and sub-plan lists fit their columns to the grid's width: the key keeps its width, the
// text takes the rest and wraps, rows growing with it.
void fitColumnsToWidth(kit::DbGrid* grid)
{
    grid->setAutoRowHeight(true);
    grid->setFillColumns({1});
}

QHBoxLayout* buttonRow(QToolButton* add, QToolButton* cancel, QToolButton* save)
{
    auto* row = new QHBoxLayout;
    row->addWidget(add);
    row->addWidget(cancel);
    row->addWidget(save);
    row->addStretch(1);
    return row;
}

QFormLayout* oneFieldForm(const QString& label, QWidget* editor)
{
    auto* form = new QFormLayout;
    kit::labelled(form, label, editor);
    return form;
}

// A list of the window, without the group-by panel.
kit::DbGrid* listGrid(QWidget* parent, const QString& name, kit::Dataset* ds, const QString& label)
{
    auto* grid = new kit::DbGrid(parent);
    grid->setObjectName(name);
    grid->setDataset(ds);
    grid->setLabelText(label);
    grid->setGroupByBoxVisible(false);
    return grid;
}

// A group box of the window, top to bottom: its commands, its fields, its list.
void stackGroup(QGroupBox* group, QHBoxLayout* commands, QFormLayout* fields, kit::DbGrid* list)
{
    auto* box = new QVBoxLayout(group);
    box->addLayout(commands);
    box->addLayout(fields);
    box->addWidget(list, 1);
}

} // namespace

PlanRegisterWindow::PlanRegisterWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("PlanFrm"));
    setCaption(QStringLiteral("ฟอร์บันทึกแผนพัฒนาจังหวัด"));
    setOpenMaximised(true);
    buildQueries();
    buildLayout();
    connectHandlers();
}

PlanRegisterWindow::~PlanRegisterWindow() = default;

void PlanRegisterWindow::buildQueries()
{
    PlanQr = kit::makeDataset(this, QStringLiteral("PlanQr"), QStringLiteral("select * from main_year"));

    PlanNumbQr = kit::makeDataset(this, QStringLiteral("PlanNumbQr"),
                                  QStringLiteral("select * from proj_numb where main_year_id = :main_year_id"));
    PlanNumbQr->setMaster(PlanQr, {{QStringLiteral("main_year_id"), QStringLiteral("main_year_id")}});

    PlanNumbSubQr = kit::makeDataset(
        this, QStringLiteral("PlanNumbSubQr"),
        QStringLiteral(
            "select * from proj_numb_sub where proj_numb_id = :proj_numb_id and main_year_id = :main_year_id"));
    PlanNumbSubQr->setMaster(PlanNumbQr, {{QStringLiteral("proj_numb_id"), QStringLiteral("proj_numb_id")},
                                          {QStringLiteral("main_year_id"), QStringLiteral("main_year_id")}});
}

void PlanRegisterWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์บันทึกแผนพัฒนาจังหวัด"), this);
    root->addWidget(header);

    // The three lists side by side, each the detail of the one on its left.
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    root->addWidget(splitter, 1);
    splitter->addWidget(createPlanGroupBox());
    splitter->addWidget(createIssueGroupBox());
    splitter->addWidget(createSubPlanGroupBox());
    for (int i = 0; i < splitter->count(); ++i)
        splitter->setStretchFactor(i, 1);
}

QGroupBox* PlanRegisterWindow::createPlanGroupBox()
{
    groupPlan = new QGroupBox(QStringLiteral("แผนพัฒนาจังหวัด"), splitter);
    btn_add = pictureButton(groupPlan, QStringLiteral("add"), QStringLiteral("เพิ่มแผนพัฒนา"));
    btn_cancel = pictureButton(groupPlan, QStringLiteral("cancel"), QStringLiteral("ยกเลิก"));
    btn_save = pictureButton(groupPlan, QStringLiteral("save"), QStringLiteral("บันทึกแผนพัฒนา"));
    cxDBTextEdit1 = kit::textField(PlanQr, QStringLiteral("main_year"), QStringLiteral("แผนพัฒนา"));
    cxDBComboBox1 = new kit::DbComboBox;
    cxDBComboBox1->setLabelText(QStringLiteral("สถานะ"));
    cxDBComboBox1->addItems({QStringLiteral("YES"), QStringLiteral("NO")});
    cxDBComboBox1->bind(PlanQr, QStringLiteral("main_year_status"));
    cxDBTextEdit4 = kit::textField(PlanQr, QStringLiteral("y1"), QStringLiteral("ปีที่ 1"));
    cxDBTextEdit5 = kit::textField(PlanQr, QStringLiteral("y2"), QStringLiteral("ปีที่ 2"));
    cxDBTextEdit6 = kit::textField(PlanQr, QStringLiteral("y3"), QStringLiteral("ปีที่ 3"));
    cxDBTextEdit7 = kit::textField(PlanQr, QStringLiteral("y4"), QStringLiteral("ปีที่ 4"));
    cxDBTextEdit8 = kit::textField(PlanQr, QStringLiteral("y5"), QStringLiteral("ปีที่ 5"));

    auto* planForm = new QFormLayout;
    kit::labelled(planForm, QStringLiteral("แผนพัฒนา"), cxDBTextEdit1);
    kit::labelled(planForm, QStringLiteral("สถานะ"), cxDBComboBox1);
    kit::labelled(planForm, QStringLiteral("ปีที่ 1"), cxDBTextEdit4);
    kit::labelled(planForm, QStringLiteral("ปีที่ 2"), cxDBTextEdit5);
    kit::labelled(planForm, QStringLiteral("ปีที่ 3"), cxDBTextEdit6);
    kit::labelled(planForm, QStringLiteral("ปีที่ 4"), cxDBTextEdit7);
    kit::labelled(planForm, QStringLiteral("ปีที่ 5"), cxDBTextEdit8);

    cxGrid1 = listGrid(groupPlan, QStringLiteral("cxGrid1"), PlanQr, QStringLiteral("แผนพัฒนาจังหวัด"));
    const QMap<QString, QIcon> inUse = {{QStringLiteral("YES"), kit::icon(QStringLiteral("ok"))},
                                        {QStringLiteral("NO"), kit::icon(QStringLiteral("no"))}};
    cxGrid1->setColumns({
        {QStringLiteral("รหัส"), QStringLiteral("main_year_id")},
        {QStringLiteral("แผนพัฒนาจังหวัด"), QStringLiteral("main_year")},
        {QStringLiteral("สถานะ"), QStringLiteral("main_year_status"), kit::ColumnKind::Picture, {}, inUse},
    });
    cxGrid1->setFillColumns({1});

    stackGroup(groupPlan, buttonRow(btn_add, btn_cancel, btn_save), planForm, cxGrid1);
    return groupPlan;
}

QGroupBox* PlanRegisterWindow::createIssueGroupBox()
{
    groupNumb = new QGroupBox(QStringLiteral("ประเด็นการพัฒนา"), splitter);
    cxButton1 = pictureButton(groupNumb, QStringLiteral("add"), QStringLiteral("เพิ่มประเด็นการพัฒนา"));
    cxButton2 = pictureButton(groupNumb, QStringLiteral("cancel"), QStringLiteral("ยกเลิก"));
    cxButton3 = pictureButton(groupNumb, QStringLiteral("save"), QStringLiteral("บันทึกประเด็นการพัฒนา"));
    cxDBTextEdit2 = kit::textField(PlanNumbQr, QStringLiteral("proj_numb_name"), QStringLiteral("ประเด็นการพัฒนา"));
    QFormLayout* numbForm = oneFieldForm(QStringLiteral("ประเด็นการพัฒนา"), cxDBTextEdit2);

    cxGrid2 = listGrid(groupNumb, QStringLiteral("cxGrid2"), PlanNumbQr, QStringLiteral("ประเด็นการพัฒนา"));
    cxGrid2->setColumns({
        {QStringLiteral("รหัส"), QStringLiteral("proj_numb_id"), kit::ColumnKind::Text, {}, {}, 56},
        {QStringLiteral("ประเด็นการพัฒนา"), QStringLiteral("proj_numb_name"), kit::ColumnKind::Text, {}, {}, 200, true},
    });
    fitColumnsToWidth(cxGrid2);

    stackGroup(groupNumb, buttonRow(cxButton1, cxButton2, cxButton3), numbForm, cxGrid2);
    return groupNumb;
}

QGroupBox* PlanRegisterWindow::createSubPlanGroupBox()
{
    groupSub = new QGroupBox(QStringLiteral("โครงการหลัก"), splitter);
    cxButton4 = pictureButton(groupSub, QStringLiteral("add"), QStringLiteral("เพิ่มโครงการหลัก"));
    cxButton5 = pictureButton(groupSub, QStringLiteral("cancel"), QStringLiteral("ยกเลิก"));
    cxButton6 = pictureButton(groupSub, QStringLiteral("save"), QStringLiteral("บันทึกโครงการหลัก"));
    cxDBTextEdit3 = kit::textField(PlanNumbSubQr, QStringLiteral("proj_numb_sub_name"), QStringLiteral("โครงการหลัก"));
    QFormLayout* subForm = oneFieldForm(QStringLiteral("โครงการหลัก"), cxDBTextEdit3);

    cxGrid3 = listGrid(groupSub, QStringLiteral("cxGrid3"), PlanNumbSubQr, QStringLiteral("โครงการหลัก"));
    cxGrid3->setColumns({
        {QStringLiteral("รหัส"), QStringLiteral("proj_numb_sub_id"), kit::ColumnKind::Text, {}, {}, 56},
        {QStringLiteral("โครงการหลัก"), QStringLiteral("proj_numb_sub_name"), kit::ColumnKind::Text, {}, {}, 200, true},
    });
    fitColumnsToWidth(cxGrid3);

    stackGroup(groupSub, buttonRow(cxButton4, cxButton5, cxButton6), subForm, cxGrid3);
    return groupSub;
}

void PlanRegisterWindow::connectHandlers()
{
    // Each level's commands follow its list; the fields take input at any time (typing edits).
    // An issue needs a stored period to belong to, a sub-plan a stored issue.
    auto makeEditor = [this](kit::Dataset* list, QToolButton* add, QToolButton* cancel, QToolButton* save,
                             QWidget* focus, const QString& saved) {
        auto* editor = new kit::RecordEditor(list, {add, nullptr, cancel, save, nullptr}, this);
        editor->setFocusOnAdd(focus);
        editor->setAfterSave([saved] { kit::showMessage(saved); });
        return editor;
    };
    m_planEditor = makeEditor(PlanQr, btn_add, btn_cancel, btn_save, cxDBTextEdit1,
                              QStringLiteral("บันทึกแผนพัฒนาสำเร็จ"));
    m_issueEditor = makeEditor(PlanNumbQr, cxButton1, cxButton2, cxButton3, cxDBTextEdit2,
                               QStringLiteral("บันทึกประเด็นพัฒนาสำเร็จ"));
    m_issueEditor->setBeforeAdd([this] {
        requireSavedMaster(PlanQr, QStringLiteral("main_year_id"),
                           QStringLiteral("กรุณาเลือกหรือบันทึกแผนพัฒนาก่อนเพิ่มประเด็นการพัฒนา"));
        return true;
    });
    m_subPlanEditor = makeEditor(PlanNumbSubQr, cxButton4, cxButton5, cxButton6, cxDBTextEdit3,
                                 QStringLiteral("บันทึกโครงการหลักงสำเร็จ"));
    m_subPlanEditor->setBeforeAdd([this] {
        requireSavedMaster(PlanNumbQr, QStringLiteral("proj_numb_id"),
                           QStringLiteral("กรุณาเลือกหรือบันทึกประเด็นการพัฒนาก่อนเพิ่มโครงการหลัก"));
        return true;
    });
    kit::on(cxGrid1, &kit::DbGrid::cellClick, this, &PlanRegisterWindow::cxGrid1DBTableView1CellClick);
    kit::on(cxGrid2, &kit::DbGrid::cellClick, this, &PlanRegisterWindow::cxGridDBTableView1CellClick);
}

void PlanRegisterWindow::FormShow()
{
    PlanQr->open();
    PlanNumbQr->open();
    PlanNumbSubQr->open();
}

void PlanRegisterWindow::FormClose()
{
    // Closing drops any pending addition or change without writing it; details first.
    PlanNumbSubQr->close();
    PlanNumbQr->close();
    PlanQr->close();
}

void PlanRegisterWindow::btn_addClick()
{
    m_planEditor->add();
}

void PlanRegisterWindow::btn_cancelClick()
{
    m_planEditor->cancel();
}

void PlanRegisterWindow::btn_saveClick()
{
    m_planEditor->save();
}

void PlanRegisterWindow::cxButton1Click()
{
    m_issueEditor->add();
}

void PlanRegisterWindow::cxButton2Click()
{
    m_issueEditor->cancel();
}

void PlanRegisterWindow::cxButton3Click()
{
    m_issueEditor->save();
}

void PlanRegisterWindow::cxButton4Click()
{
    m_subPlanEditor->add();
}

void PlanRegisterWindow::cxButton5Click()
{
    m_subPlanEditor->cancel();
}

void PlanRegisterWindow::cxButton6Click()
{
    m_subPlanEditor->save();
}

void PlanRegisterWindow::cxGrid1DBTableView1CellClick()
{
    // The issues of the clicked period (a pending issue is dropped, not written).
    PlanNumbQr->close();
    PlanNumbQr->open();
}

void PlanRegisterWindow::cxGridDBTableView1CellClick()
{
    PlanNumbSubQr->close();
    PlanNumbSubQr->open();
}
