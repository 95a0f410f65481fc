/*
 * Lists one project's recorded changes, newest first, in a grid. The list can be narrowed to one
 * part of the register window and to one member. setProject stores the project, and FormShow loads
 * the value texts and the member list, then opens the history through FilterChanged. Each change
 * of either filter closes HistoryQr, rebinds all three parameters and reopens it. Every reopen
 * fires HistoryQrAfterOpen, which refreshes the count. Most grid columns are computed per row from
 * HistoryQr and the field catalogue rather than bound to a single database column.
 */
#include "register/ChangeHistoryWindow.h"
#include "register/ChangesSinceSendBack.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/xls/GridExport.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// The member key '-' stands for changes made without a member (another client). The part of the
// window filters by the list of its table.column names; both are bound, '' = no filter.
const QString kHistorySql = QStringLiteral(
    "SELECT history_id, proj_id, main_year_id, proj_name, changed_at, member_id, member_name, "
    "table_name, column_name, old_value, new_value, change_kind FROM project_history "
    "WHERE proj_id = :proj_id AND (:member_key = '' OR IFNULL(member_id, '-') = :member_key) "
    "AND (:columns = '' OR FIND_IN_SET(CONCAT(table_name, '.', column_name), :columns) > 0) "
    "ORDER BY changed_at DESC, history_id DESC");

// Groups rows by member key, with '-' for changes without a member. The shown text for that group
// is bound through :outside. For other members it is the greatest recorded name, or the id when no
// name was recorded.
const QString kMemberSql = QStringLiteral(
    "SELECT IFNULL(member_id, '-') AS member_key, "
    "IF(member_id IS NULL, :outside, IFNULL(MAX(member_name), member_id)) AS member_text "
    "FROM project_history WHERE proj_id = :proj_id GROUP BY IFNULL(member_id, '-') ORDER BY member_text");

// First entry of cmbSheet; index 0 means no part filter.
const QString kAllSheets = QStringLiteral("ทั้งหมด");

// Any kind other than insert or delete, update included, is shown as an edit.
QString kindText(const QString& kind)
{
    if (kind == u"insert")
        return QStringLiteral("เพิ่ม");
    if (kind == u"delete")
        return QStringLiteral("ลบ");
    return QStringLiteral("แก้ไข");
}

} // namespace

// Both datasets must exist before buildLayout, because the member lookup box and the grid are
// bound to them there.
ChangeHistoryWindow::ChangeHistoryWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("HistoryFrm"));
    setCaption(QStringLiteral("ประวัติการแก้ไข"));
    HistoryQr = kit::makeDataset(this, QStringLiteral("HistoryQr"), kHistorySql);
    MemberQr = kit::makeDataset(this, QStringLiteral("MemberQr"), kMemberSql);
    buildLayout();

    // Connected after buildLayout, since the widgets are only created there.
    kit::on(cmbSheet, &QComboBox::currentIndexChanged, this, &ChangeHistoryWindow::FilterChanged);
    kit::on(cmbMember, &kit::DbEditor::valueChanged, this, &ChangeHistoryWindow::FilterChanged);
    kit::on(btn_export, &QPushButton::clicked, this, &ChangeHistoryWindow::btn_exportClick);
    kit::on(HistoryQr, &kit::Dataset::afterOpen, this, &ChangeHistoryWindow::HistoryQrAfterOpen);
}

ChangeHistoryWindow::~ChangeHistoryWindow() = default;

// Uses the same name as the send-back view, so both windows label outside changes alike.
QString ChangeHistoryWindow::outsideMemberText()
{
    return outsideMemberName();
}

void ChangeHistoryWindow::buildLayout()
{
    resize(1100, 680);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);

    JvCaptionPanel1 = new kit::HeaderStrip(QStringLiteral("ประวัติการแก้ไข"), this);
    JvCaptionPanel1->setObjectName(QStringLiteral("JvCaptionPanel1"));
    root->addWidget(JvCaptionPanel1);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("CommandStrip"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(strip);
    // Holds the project id in text form. The export file name is built from it, and it stays empty
    // when no project is set.
    txtProj_id = kit::hiddenLabel(strip, QStringLiteral("txtProj_id"));
    row->addWidget(txtProj_id);
    txtProject = new QLabel(QStringLiteral("โครงการ : -"), strip);
    txtProject->setObjectName(QStringLiteral("txtProject"));
    txtProject->setWordWrap(true);
    row->addWidget(txtProject, 2);

    cmbSheet = new QComboBox(strip);
    cmbSheet->setObjectName(QStringLiteral("cmbSheet"));
    cmbSheet->addItem(kAllSheets);
    // The parts follow the "all" entry, so any index above 0 is one real part.
    cmbSheet->addItems(historySheets());
    kit::labelled(row, QStringLiteral("ส่วน"), cmbSheet, 0);

    cmbMember = kit::lookupBox(strip, QStringLiteral("cmbMember"), MemberQr, QStringLiteral("member_key"),
                               QStringLiteral("member_text"));
    kit::labelled(row, QStringLiteral("ผู้แก้ไข"), cmbMember, 0);

    btn_export = kit::makeButton(strip, QStringLiteral("btn_export"), QStringLiteral("ส่งออกข้อมูล Excel"),
                                 QStringLiteral("excel"));
    row->addWidget(btn_export);
    root->addWidget(strip);

    txtTotal = new QLabel(QStringLiteral("จำนวน :  - รายการ"), this);
    txtTotal->setObjectName(QStringLiteral("txtTotal"));
    root->addWidget(txtTotal);

    changesGrid = new kit::DbGrid(this);
    changesGrid->setObjectName(QStringLiteral("changesGrid"));
    changesGrid->setLabelText(QStringLiteral("รายการแก้ไข"));
    // Columns are declared before the dataset is attached.
    declareColumns();
    changesGrid->setDataset(HistoryQr);
    changesGrid->setAutoRowHeight(true);
    root->addWidget(changesGrid, 1);
}

// Looks the row's table and column up in the field catalogue. It returns null for a pair the
// catalogue does not know, and every caller accepts that null.
const HistoryField* ChangeHistoryWindow::fieldAt(int row) const
{
    return historyField(HistoryQr->valueAt(row, QStringLiteral("table_name")).toString(),
                        HistoryQr->valueAt(row, QStringLiteral("column_name")).toString());
}

void ChangeHistoryWindow::declareColumns()
{
    using Col = kit::GridColumn;
    Col when{QStringLiteral("วันที่/เวลา"), QStringLiteral("changed_at"), Col::Date,
             QStringLiteral("dd/MM/yyyy hh:mm:ss"), {}, 150};
    Col member{QStringLiteral("ผู้แก้ไข"), QString(), Col::Text, {}, {}, 180, true};
    // Example: an empty member_id gives the outside-member text; id "u7" with no name gives "u7";
    // otherwise the recorded name is shown.
    member.valueOf = [this](int row) -> QVariant {
        const QString id = HistoryQr->valueAt(row, QStringLiteral("member_id")).toString();
        const QString name = HistoryQr->valueAt(row, QStringLiteral("member_name")).toString();
        if (id.isEmpty())
            return outsideMemberText();
        return name.isEmpty() ? id : name;
    };
    Col sheet{QStringLiteral("ส่วน"), QString(), Col::Text, {}, {}, 90};
    sheet.valueOf = [this](int row) -> QVariant {
        const HistoryField* f = fieldAt(row);
        return f ? f->sheet : QString();
    };
    Col caption{QStringLiteral("รายการ"), QString(), Col::Text, {}, {}, 220, true};
    caption.valueOf = [this](int row) -> QVariant {
        // main_year_id is passed along so the caption can depend on the row's year.
        return m_values.caption(fieldAt(row), HistoryQr->valueAt(row, QStringLiteral("column_name")).toString(),
                                HistoryQr->valueAt(row, QStringLiteral("main_year_id")));
    };
    Col oldValue{QStringLiteral("ค่าเดิม"), QString(), Col::Text, {}, {}, 220, true};
    oldValue.valueOf = [this](int row) -> QVariant {
        return m_values.text(fieldAt(row), HistoryQr->valueAt(row, QStringLiteral("old_value")));
    };
    Col newValue{QStringLiteral("ค่าใหม่"), QString(), Col::Text, {}, {}, 220, true};
    newValue.valueOf = [this](int row) -> QVariant {
        return m_values.text(fieldAt(row), HistoryQr->valueAt(row, QStringLiteral("new_value")));
    };
    Col kind{QStringLiteral("การแก้ไข"), QString(), Col::Text, {}, {}, 70};
    kind.valueOf = [this](int row) -> QVariant {
        return kindText(HistoryQr->valueAt(row, QStringLiteral("change_kind")).toString());
    };
    changesGrid->setColumns({when, member, sheet, caption, oldValue, newValue, kind});
    // Indices 3, 4 and 5 are caption, oldValue and newValue in the order passed to setColumns.
    changesGrid->setFillColumns({3, 4, 5});   // the caption and the two values wrap
}

// Only stores the project; nothing is read until FormShow.
void ChangeHistoryWindow::setProject(std::optional<qint64> projId, const QString& name)
{
    m_projId = projId;
    m_projName = name;
    txtProj_id->setText(projId ? QString::number(*projId) : QString());
}

void ChangeHistoryWindow::FormShow()
{
    // Uses the stored name, collapsed to single spaces.
    const QString id = m_projId ? QString::number(*m_projId) : QString();
    txtProject->setText(id.isEmpty() ? QStringLiteral("โครงการ : -")
                                     : QStringLiteral("โครงการ : %1  %2").arg(id, m_projName.simplified()));
    // Value texts are loaded before any query opens, so the grid's computed columns can use them
    // from the first paint.
    m_values.load();
    // Closed before rebinding so the new parameters take effect on open. A missing project binds
    // NULL, and proj_id = NULL matches no row, so the lists come back empty.
    MemberQr->close();
    MemberQr->setParam(QStringLiteral("proj_id"), m_projId ? QVariant(*m_projId) : QVariant());
    MemberQr->setParam(QStringLiteral("outside"), outsideMemberText());
    MemberQr->open();
    // Opens the history with the current filters.
    FilterChanged();
}

void ChangeHistoryWindow::FilterChanged()
{
    // '' (not NULL: a null text binds as NULL) means "no filter".
    const QString none = QStringLiteral("");
    // Index 0 is the "all" entry and gives no part filter.
    const QString sheet = cmbSheet->currentIndex() > 0 ? cmbSheet->currentText() : none;
    const QVariant member = cmbMember->value();
    HistoryQr->close();
    HistoryQr->setParam(QStringLiteral("proj_id"), m_projId ? QVariant(*m_projId) : QVariant());
    // A null member (nothing chosen) becomes '', which the query reads as every member, outside
    // changes included.
    HistoryQr->setParam(QStringLiteral("member_key"), member.isNull() ? none : member.toString());
    // A chosen part becomes its list of table.column names, which the query matches with
    // FIND_IN_SET.
    HistoryQr->setParam(QStringLiteral("columns"), sheet.isEmpty() ? none : historySheetColumns(sheet));
    HistoryQr->open();
}

// Runs after every reopen, so the count always follows the current filters.
void ChangeHistoryWindow::HistoryQrAfterOpen()
{
    txtTotal->setText(QStringLiteral("จำนวน : %1 รายการ").arg(HistoryQr->rowCount()));
}

void ChangeHistoryWindow::btn_exportClick()
{
    // The file name is the fixed title followed by the project id; with no project it is the title
    // alone.
    kit::exportGridToXls(QStringLiteral("ประวัติการแก้ไขโครงการ") + txtProj_id->text().trimmed()
                             + QStringLiteral(".xls"),
                         changesGrid);
}
