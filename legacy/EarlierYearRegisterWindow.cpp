/*
 * Builds the register window over regist_project. One dataset holds the rows, and both the detail
 * editors and the grid are bound to its fields. A record editor drives the add, edit, cancel, save
 * and delete buttons and opens the detail group for input while a row is added or edited.
 * Province, district and subdistrict lookups come from the shared address helpers, and the
 * strategy lookup feeds a sub-plan query filtered by the chosen strategy id. When the current row
 * changes or an edit is cancelled, the dependent lists are reread from the row's stored codes.
 * Every change to one of the five yearly amounts recomputes the disabled total.
 */
#include "legacy/EarlierYearRegisterWindow.h"

#include "legacy/AddressLookups.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/ui/RecordEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// An amount has at most 15 digits, so the sum of five always fits a 64-bit whole number.
constexpr qint64 kLargestAmount = 999'999'999'999'999;

// The record editor shows these texts: a confirmation before a delete and a notice after it
// succeeds.
const QString kAskDelete = QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?");
const QString kDeleted = QStringLiteral("ลบข้อมูลสำเร็จ");
const QString kNewRowDropped = QStringLiteral("รายการใหม่ยังไม่ได้บันทึก ยกเลิกรายการแล้ว ไม่มีข้อมูลถูกลบ");
const QString kNothingToDelete = QStringLiteral("ไม่มีข้อมูลโครงการให้ลบ");

} // namespace

EarlierYearRegisterWindow::EarlierYearRegisterWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("ProjectFrm"));
    setCaption(QStringLiteral("ProjectFrm"));
    // The datasets must exist first, because the detail editors, lookups and grid built below bind
    // to ProjectListQr and the lookup queries.
    buildQueries();

    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มบันทึกโครงการฯ"), this);
    root->addWidget(header);

    auto* strip = new QHBoxLayout;
    btn_add = kit::makeButton(this, QStringLiteral("btn_add"), QStringLiteral("เพิ่ม"), QStringLiteral("add"));
    btn_edit = kit::makeButton(this, QStringLiteral("btn_edit"), QStringLiteral("แก้ไข"), QStringLiteral("edit"));
    btn_cancel = kit::makeButton(this, QStringLiteral("btn_cancel"), QStringLiteral("ยกเลิก"), QStringLiteral("cancel"));
    btn_save = kit::makeButton(this, QStringLiteral("btn_save"), QStringLiteral("บันทึก"), QStringLiteral("save"));
    deleteButton =
        kit::makeButton(this, QStringLiteral("deleteButton"), QStringLiteral("ลบข้อมูล"), QStringLiteral("delete"));
    for (QPushButton* b : {btn_add, btn_edit, btn_cancel, btn_save, deleteButton})
        strip->addWidget(b);
    strip->addStretch(1);
    root->addLayout(strip);

    root->addWidget(buildDetailGroup());
    // Stretch factor 1 gives the register grid all spare height, so the detail group keeps its
    // natural size.
    root->addWidget(buildRegisterGroup(), 1);

    // Created only after both groups exist, because it needs the five strip buttons and the
    // detailGroup that buildDetailGroup has just assigned.
    m_editor = new kit::RecordEditor(ProjectListQr, {btn_add, btn_edit, btn_cancel, btn_save, deleteButton}, this);
    m_editor->setEditors({detailGroup});
    m_editor->setFocusOnAdd(txtProjName);
    m_editor->setDeleteTexts(kAskDelete, kDeleted);
    // A new row was never stored: deleting it drops it and deletes nothing from the register.
    m_editor->setDeleteWhileEditing(kNewRowDropped);
    // With nothing listed there is nothing to delete: said instead of a data-layer error.
    m_editor->setNothingToDeleteText(kNothingToDelete);
    connectHandlers();
    resize(1100, 760);
}

EarlierYearRegisterWindow::~EarlierYearRegisterWindow() = default;

void EarlierYearRegisterWindow::buildQueries()
{
    ProjectListQr
        = kit::makeDataset(this, QStringLiteral("ProjectListQr"), QStringLiteral("SELECT * FROM regist_project"));
    ChwQr = legacy::provinceQuery(this);
    AmpQr = legacy::districtQuery(this);
    TmbQr = legacy::subdistrictQuery(this);
    YutQr = kit::makeDataset(this, QStringLiteral("YutQr"), QStringLiteral("SELECT * FROM proj_numb"));
    // The :numb_id parameter takes the proj_numb_id of the strategy chosen in txtYUT, or the numb
    // code of the row being shown.
    SubQr = kit::makeDataset(this, QStringLiteral("SubQr"),
                             QStringLiteral("SELECT * FROM proj_numb_sub WHERE proj_numb_id=:numb_id"));
}

QGroupBox* EarlierYearRegisterWindow::buildDetailGroup()
{
    detailGroup = new QGroupBox(QStringLiteral("รายละเอียดโครงการฯ"), this);
    detailGroup->setObjectName(QStringLiteral("detailGroup"));
    auto* grid = new QGridLayout(detailGroup);

    txtYear = kit::boundEditor<kit::DbComboBox>(this, QStringLiteral("txtYear"), ProjectListQr, QStringLiteral("proj_year"));
    txtYear->addItems({QStringLiteral("2565"), QStringLiteral("2566"), QStringLiteral("2567")});
    txtProjName = kit::boundEditor<kit::DbEdit>(this, QStringLiteral("txtProjName"), ProjectListQr, QStringLiteral("proj_name"));
    txtHName = kit::boundEditor<kit::DbEdit>(this, QStringLiteral("txtHName"), ProjectListQr, QStringLiteral("house_name"));
    txtMOO = kit::boundEditor<kit::DbEdit>(this, QStringLiteral("txtMOO"), ProjectListQr, QStringLiteral("moo"));
    // The shared helper builds the three address boxes from ProjectListQr and the three lookup
    // datasets; this window only keeps their pointers for its handlers.
    const legacy::AddressBoxes address = legacy::addressBoxes(ProjectListQr, ChwQr, AmpQr, TmbQr);
    txtCHW = address.province;
    txtAMP = address.district;
    txtTMB = address.subdistrict;
    txtSite = kit::boundEditor<kit::DbEdit>(this, QStringLiteral("txtSite"), ProjectListQr, QStringLiteral("site"));
    txtMoney = kit::boundEditor<kit::DbComboBox>(this, QStringLiteral("txtMoney"), ProjectListQr, QStringLiteral("money"));
    txtMoney->addItems({QStringLiteral("งบจังหวัด"), QStringLiteral("งบกระทรวง/กรม"),
                        QStringLiteral("งบองค์กรปกครองส่วนท้องถิ่น")});
    // txtYUT lists proj_numb by id and name and stores the chosen id in the row's numb field;
    // txtSUB does the same with the sub-plans in numb_sub. Both are bound after creation.
    txtYUT = kit::lookupBox(nullptr, QStringLiteral("txtYUT"), YutQr, QStringLiteral("proj_numb_id"),
                            QStringLiteral("proj_numb_name"), legacy::kLookupStyle);
    txtSUB = kit::lookupBox(nullptr, QStringLiteral("txtSUB"), SubQr, QStringLiteral("proj_numb_sub_id"),
                            QStringLiteral("proj_numb_sub_name"), legacy::kLookupStyle);
    txtYUT->bind(ProjectListQr, QStringLiteral("numb"));
    txtSUB->bind(ProjectListQr, QStringLiteral("numb_sub"));

    kit::labelled(grid, 0, 0, QStringLiteral("ปีงบประมาณ"), txtYear);
    kit::labelled(grid, 0, 2, QStringLiteral("โครงการ"), txtProjName, 5);
    kit::labelled(grid, 1, 0, QStringLiteral("ชื่อหมู่บ้าน"), txtHName);
    kit::labelled(grid, 1, 2, QStringLiteral("หมู่ที่"), txtMOO);
    kit::labelled(grid, 1, 4, QStringLiteral("จังหวัด"), txtCHW);
    kit::labelled(grid, 1, 6, QStringLiteral("อำเภอ"), txtAMP);
    kit::labelled(grid, 2, 0, QStringLiteral("ตำบล"), txtTMB);
    kit::labelled(grid, 2, 2, QStringLiteral("รายละเอียด"), txtSite, 5);
    kit::labelled(grid, 3, 0, QStringLiteral("งบประมาณ"), txtMoney);
    kit::labelled(grid, 3, 2, QStringLiteral("ประเด็นยุทธศาสตร์"), txtYUT, 5);
    kit::labelled(grid, 4, 0, QStringLiteral("ชื่อโครงการหลัก"), txtSUB, 7);

    // Editor i (0 to 4) binds field year_{i+1} under the heading for year 2566+i, four to a grid
    // row. So i=0..3 sit in row 5 at columns 0, 2, 4 and 6, and i=4 goes to row 6 column 0,
    // leaving the rest of row 6 for the total and the executing unit.
    for (int i = 0; i < int(amountFields.size()); ++i) {
        const QString field = QStringLiteral("year_%1").arg(i + 1);
        auto* spin = kit::boundEditor<kit::DbSpinEdit>(this, field + QStringLiteral("Field"), ProjectListQr, field);
        // Capping each amount at kLargestAmount keeps it to 15 digits; the arrows step by 1000.
        spin->setRange(0, kLargestAmount);
        spin->setIncrement(1000);
        amountFields[i] = spin;
        kit::labelled(grid, 5 + i / 4, (i % 4) * 2, QStringLiteral("พ.ศ. %1").arg(2566 + i), spin);
    }
    totalField = kit::boundEditor<kit::DbSpinEdit>(this, QStringLiteral("totalField"), ProjectListQr,
                                                   QStringLiteral("year_total"));
    // Disabled so that year_total is not typed in; its value is written by updateTotal from the
    // five amounts.
    totalField->setEnabled(false);
    kit::labelled(grid, 6, 2, QStringLiteral("รวมทั้งสิ้น"), totalField);
    executingUnitField = kit::boundEditor<kit::DbEdit>(this, QStringLiteral("executingUnitField"), ProjectListQr,
                                                       QStringLiteral("ogr_work"));
    kit::labelled(grid, 6, 4, QStringLiteral("หน่วยดำเนินการ"), executingUnitField, 3);
    for (int c : {1, 3, 5, 7})
        grid->setColumnStretch(c, 1);
    return detailGroup;
}

QGroupBox* EarlierYearRegisterWindow::buildRegisterGroup()
{
    registerGroup = new QGroupBox(QStringLiteral("ทะเบียนโครงการ"), this);
    auto* box = new QVBoxLayout(registerGroup);
    projectsGrid = new kit::DbGrid(registerGroup);
    projectsGrid->setObjectName(QStringLiteral("projectsGrid"));
    projectsGrid->setLabelText(QStringLiteral("ทะเบียนโครงการ"));
    const auto number = kit::ColumnKind::Number;
    // The five year columns carry the same headings, 2566 to 2570, as the amount editors, so grid
    // and details show the same fields.
    projectsGrid->setColumns({
        {QStringLiteral("##"), QStringLiteral("proj_id"), number, QStringLiteral("0"), {}, 60},
        {QStringLiteral("ข้อมูลปี"), QStringLiteral("proj_year"), kit::ColumnKind::Text, {}, {}, 70},
        {QStringLiteral("ชื่อโครงการ"), QStringLiteral("proj_name"), kit::ColumnKind::Text, {}, {}, 320},
        {QStringLiteral("งบประมาณ"), QStringLiteral("money"), kit::ColumnKind::Text, {}, {}, 150},
        {QStringLiteral("2566"), QStringLiteral("year_1"), number, {}, {}, 100},
        {QStringLiteral("2567"), QStringLiteral("year_2"), number, {}, {}, 100},
        {QStringLiteral("2568"), QStringLiteral("year_3"), number, {}, {}, 100},
        {QStringLiteral("2569"), QStringLiteral("year_4"), number, {}, {}, 100},
        {QStringLiteral("2570"), QStringLiteral("year_5"), number, {}, {}, 100},
        {QStringLiteral("รวมทั้งสิ้น"), QStringLiteral("year_total"), number, {}, {}, 110},
        {QStringLiteral("หน่วยดำเนินการ"), QStringLiteral("ogr_work"), kit::ColumnKind::Text, {}, {}, 220},
    });
    projectsGrid->setDataset(ProjectListQr);
    box->addWidget(projectsGrid);
    return registerGroup;
}

void EarlierYearRegisterWindow::connectHandlers()
{
    // The command buttons run through the record editor.
    kit::on(txtCHW, &kit::DbEditor::valueChanged, this, &EarlierYearRegisterWindow::txtCHWPropertiesEditValueChanged);
    kit::on(txtAMP, &kit::DbEditor::valueChanged, this, &EarlierYearRegisterWindow::txtAMPPropertiesEditValueChanged);
    kit::on(txtYUT, &kit::DbEditor::valueChanged, this, &EarlierYearRegisterWindow::txtYUTPropertiesEditValueChanged);
    // The lists follow the project shown, and its stored values again when a change is dropped.
    kit::on(ProjectListQr, &kit::Dataset::currentRowChanged, this, &EarlierYearRegisterWindow::readListsOfProject);
    kit::on(ProjectListQr, &kit::Dataset::afterCancel, this, &EarlierYearRegisterWindow::readListsOfProject);
    // valueChanged fires on every keystroke and on every committed value alike.
    for (kit::DbSpinEdit* spin : amountFields)
        kit::on(spin, &kit::DbEditor::valueChanged, this, &EarlierYearRegisterWindow::updateTotal);
}

// Only the top-level lists are opened here. Districts, subdistricts and sub-plans depend on a
// chosen code, so they are read by the handlers below once a province, district or strategy is
// known.
void EarlierYearRegisterWindow::FormShow()
{
    ProjectListQr->open();
    ChwQr->open();
    YutQr->open();
}

void EarlierYearRegisterWindow::btn_addClick()
{
    m_editor->add();
}

void EarlierYearRegisterWindow::btn_editClick()
{
    m_editor->edit();
}

void EarlierYearRegisterWindow::btn_cancelClick()
{
    m_editor->cancel();
}

void EarlierYearRegisterWindow::btn_saveClick()
{
    m_editor->save();
}

// Deletion goes through the record editor. It asks first, drops an unsaved new row without
// deleting anything, and reports an empty list, all with the texts set in the constructor.
void EarlierYearRegisterWindow::deleteProject()
{
    m_editor->remove();
}

void EarlierYearRegisterWindow::txtCHWPropertiesEditValueChanged()
{
    // Reloads AmpQr with the districts of the province code now held by txtCHW.
    legacy::readDistricts(AmpQr, txtCHW->value().toString());
}

void EarlierYearRegisterWindow::txtAMPPropertiesEditValueChanged()
{
    // Subdistricts are keyed by province and district together, so the current province code is
    // passed along with the district.
    legacy::readSubdistricts(TmbQr, txtCHW->value().toString(), txtAMP->value().toString());
}

void EarlierYearRegisterWindow::txtYUTPropertiesEditValueChanged()
{
    // The query is closed before numb_id changes and then reopened, so it rereads proj_numb_sub
    // for the strategy id now chosen.
    SubQr->close();
    SubQr->setParam(QStringLiteral("numb_id"), txtYUT->value().toString());
    SubQr->open();
}

void EarlierYearRegisterWindow::readListsOfProject()
{
    // With the register closed or empty there is no row to take codes from, so nothing is reread.
    if (!ProjectListQr->active() || ProjectListQr->isEmpty())
        return;
    // The codes come from the stored row, not from the boxes, so browsing shows each row's own
    // names. For example, a row with chw and amp set fills AmpQr for that chw and TmbQr for that
    // chw and amp pair.
    const QString province = ProjectListQr->asString(QStringLiteral("chw"));
    legacy::readDistricts(AmpQr, province);
    legacy::readSubdistricts(TmbQr, province, ProjectListQr->asString(QStringLiteral("amp")));
    SubQr->close();
    SubQr->setParam(QStringLiteral("numb_id"), ProjectListQr->asString(QStringLiteral("numb")));
    SubQr->open();
}

qint64 EarlierYearRegisterWindow::amountsTotal() const
{
    // Sums in 64 bits from 0. For example, amounts 1000, empty, 2500, 0 and 500 give
    // 1000+0+2500+0+500 = 4000.
    qint64 total = 0;
    for (const kit::DbSpinEdit* spin : amountFields) {
        const qint64 amount = spin->isNull() ? 0 : spin->value().toLongLong();
        // __builtin_add_overflow stores the sum in total and returns true when it does not fit in
        // qint64; in that case a kit::Error is thrown instead of letting the value wrap.
        if (__builtin_add_overflow(total, amount, &total))
            throw kit::Error(QStringLiteral("ยอดรวมทั้งสิ้นเกินกว่าที่บันทึกได้"));
    }
    return total;
}

void EarlierYearRegisterWindow::updateTotal()
{
    // Writing year_total needs a current row, so amount changes are ignored while the register is
    // closed or empty.
    if (!ProjectListQr->active() || ProjectListQr->isEmpty())
        return;
    // The new sum goes into the bound total field and so into the row's year_total; a kit::Error
    // from amountsTotal passes out of this handler uncaught.
    totalField->setValue(amountsTotal());
}
