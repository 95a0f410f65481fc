/*
 * Builds and drives the review comment window, with every editor and the comment grid bound to the
 * single dataset CommentQr, filtered by project and plan period. setProject must come before
 * FormShow, because FormShow copies the stored keys into the query's parameters and reopens it.
 * btn_addClick appends a row stamped with those keys, today's date and the shown administrator id.
 * btn_saveClick posts it. Beside the grid, the changes view is loaded for the same project each
 * time the window is shown.
 */
#include "register/CommentsWindow.h"
#include "register/GridColumns.h"
#include "register/ChangesSinceSendBackView.h"

#include "kit/data/Dataset.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>


namespace {

// Both parameters are named; an absent project or plan period is bound as NULL, and in SQL a
// comparison with NULL matches no row, so the list is then empty.
const QString kCommentSql = QStringLiteral(
    "SELECT * FROM proj_comment where proj_id= :proj_id and main_year_id= :main_year_id");

} // namespace

CommentsWindow::CommentsWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("CommentFrm"));
    setCaption(QStringLiteral("ฟอร์มบันทึก"));
    // The dataset must exist before buildLayout, since the bound editors and the grid take
    // CommentQr there; built after, they would be bound to a null pointer.
    CommentQr = kit::makeDataset(this, QStringLiteral("CommentQr"), kCommentSql);
    buildLayout();

    // Connected only after buildLayout, which creates the buttons and the grid; before it these
    // members are still null.
    kit::on(btn_add, &QPushButton::clicked, this, &CommentsWindow::btn_addClick);
    kit::on(btn_cancel, &QPushButton::clicked, this, &CommentsWindow::btn_cancelClick);
    kit::on(btn_save, &QPushButton::clicked, this, &CommentsWindow::btn_saveClick);
    kit::on(commentsGrid, &kit::DbGrid::cellDoubleClick, this,
            &CommentsWindow::commentRowDoubleClicked);
}

CommentsWindow::~CommentsWindow() = default;

void CommentsWindow::buildLayout()
{
    resize(900, 640);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);

    JvCaptionPanel1 = new kit::HeaderStrip(QStringLiteral("ฟอร์มบันทึก"), this);
    JvCaptionPanel1->setObjectName(QStringLiteral("JvCaptionPanel1"));
    root->addWidget(JvCaptionPanel1);

    // Command strip: the project's hidden keys, the administrator's id and the commands.
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("CommandStrip"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(strip);
    txtProj_id = kit::hiddenLabel(strip, QStringLiteral("txtProj_id"));
    txtMainYearID = kit::hiddenLabel(strip, QStringLiteral("txtMainYearID"));
    txtCid = new QLabel(strip);
    txtCid->setObjectName(QStringLiteral("txtCid"));
    // A screen reader reads the shown identity number as its name; what it is goes to the description.
    txtCid->setAccessibleDescription(QStringLiteral("เจ้าหน้าที่"));
    row->addWidget(txtProj_id);
    row->addWidget(txtMainYearID);
    row->addWidget(txtCid);
    row->addStretch(1);
    btn_add = kit::makeButton(strip, QStringLiteral("btn_add"), QStringLiteral("เพิ่ม"), QStringLiteral("add"));
    btn_cancel = kit::makeButton(strip, QStringLiteral("btn_cancel"), QStringLiteral("ยกเลิก"),
                            QStringLiteral("cancel"));
    btn_save = kit::makeButton(strip, QStringLiteral("btn_save"), QStringLiteral("บันทึก"), QStringLiteral("save"));
    row->addWidget(btn_add);
    row->addWidget(btn_cancel);
    row->addWidget(btn_save);
    root->addWidget(strip);

    // The comment being written; disabled until "เพิ่ม" or a double-click on the list.
    cxGroupBox1 = new QGroupBox(QStringLiteral("รายละเอียด"), this);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    auto* grid = new QGridLayout(cxGroupBox1);
    cxDBDateEdit1 = kit::boundEditor<kit::DbDateEdit>(cxGroupBox1, QStringLiteral("cxDBDateEdit1"), CommentQr,
                                                 QStringLiteral("vstdate"));
    // Date, administrator and PID stay disabled even once the group box is enabled: btn_addClick
    // fills them, the user does not type them.
    cxDBDateEdit1->setEnabled(false);
    cxDBTextEdit1 = kit::boundEditor<kit::DbEdit>(cxGroupBox1, QStringLiteral("cxDBTextEdit1"), CommentQr,
                                             QStringLiteral("admin"));
    cxDBTextEdit1->setEnabled(false);
    cxDBMemo1 = kit::boundEditor<kit::DbMemo>(cxGroupBox1, QStringLiteral("cxDBMemo1"), CommentQr,
                                         QStringLiteral("comment_list"));
    cxDBMemo1->setMinimumHeight(90);
    cxDBMemo1->setMaximumHeight(140); // the list below gets the room
    cxDBTextEdit2 = kit::boundEditor<kit::DbEdit>(cxGroupBox1, QStringLiteral("cxDBTextEdit2"), CommentQr,
                                             QStringLiteral("proj_id"));
    cxDBTextEdit2->setEnabled(false);
    cxDBComboBox1 = kit::boundEditor<kit::DbComboBox>(cxGroupBox1, QStringLiteral("cxDBComboBox1"), CommentQr,
                                                 QStringLiteral("commant_status"));
    cxDBComboBox1->addItems({QStringLiteral("Y"), QStringLiteral("N")});
    cxDBTextEdit3 = kit::boundEditor<kit::DbEdit>(cxGroupBox1, QStringLiteral("cxDBTextEdit3"), CommentQr,
                                             QStringLiteral("main_year_id"));
    // Hidden but still bound, so a new row's main_year_id, set in btn_addClick, travels with the
    // row.
    cxDBTextEdit3->hide();

    kit::labelled(grid, 0, 0, QStringLiteral("วันที่"), cxDBDateEdit1);
    kit::labelled(grid, 0, 2, QStringLiteral("เจ้าหน้าที่"), cxDBTextEdit1);
    kit::labelled(grid, 0, 4, QStringLiteral("PID"), cxDBTextEdit2);
    kit::labelled(grid, 1, 0, QStringLiteral("ข้อมูลที่ต้องแก้ไข"), cxDBMemo1, 5);
    kit::labelled(grid, 2, 0, QStringLiteral("สถานะ"), cxDBComboBox1);
    auto* note = new QLabel(QStringLiteral("(Y = ดำเนินการตรวจสอบ และแก้ไขแล้ว)"), cxGroupBox1);
    grid->addWidget(note, 2, 2, 1, 4);
    grid->addWidget(cxDBTextEdit3, 3, 0);
    grid->setColumnStretch(5, 1);
    // The whole detail box starts disabled; only btn_addClick or a double-click on the list
    // enables it.
    cxGroupBox1->setEnabled(false);
    root->addWidget(cxGroupBox1);

    commentsGrid = new kit::DbGrid(this);
    commentsGrid->setObjectName(QStringLiteral("commentsGrid"));
    commentsGrid->setLabelText(QStringLiteral("รายการข้อแก้ไข"));
    commentsGrid->setDataset(CommentQr);
    commentsGrid->setColumns(commentColumns(460, 130));
    commentsGrid->setFillColumns({kCommentTextColumn});
    commentsGrid->setAutoRowHeight(true);
    changesSinceSendBack = new ChangesSinceSendBackView(this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(commentsGrid);
    split->addWidget(changesSinceSendBack);
    // Neither the comment list nor the changes pane can be dragged down to zero width.
    split->setChildrenCollapsible(false);
    root->addWidget(split, 1);
}

namespace {
// An empty optional becomes a null QVariant, so a missing key is written or bound as NULL; 42
// becomes QVariant(42).
QVariant numberOrNull(const std::optional<qint64>& n)
{
    return n ? QVariant(*n) : QVariant();
}
} // namespace

// Only stores and shows the keys; nothing is read until FormShow, and an absent plan period shows
// as an empty label.
void CommentsWindow::setProject(qint64 projId, std::optional<qint64> mainYearId, const QString& adminId)
{
    m_projId = projId;
    m_mainYearId = mainYearId;
    txtProj_id->setText(QString::number(projId));
    txtMainYearID->setText(mainYearId ? QString::number(*mainYearId) : QString());
    txtCid->setText(adminId);
}

void CommentsWindow::FormShow()
{
    // Closed first, so each showing reruns the query with the keys last handed over by setProject.
    CommentQr->close();
    CommentQr->setSql(kCommentSql);
    CommentQr->setParam(QStringLiteral("proj_id"), numberOrNull(m_projId));
    CommentQr->setParam(QStringLiteral("main_year_id"), numberOrNull(m_mainYearId));
    CommentQr->open();
    // the comments open even when the changes cannot be read (the error is told)
    kit::guard([this] { changesSinceSendBack->showProject(m_projId); });
    // The view hides itself when the project has nothing to show; when it is visible, the width is
    // raised to at least 1400 and never narrowed: 900 becomes 1400, while 1600 stays 1600.
    if (!changesSinceSendBack->isHidden())
        resize(qMax(width(), 1400), height()); // room for the changes beside the comments
}

// Opens the detail box and appends a row holding the current project, plan period, today's date
// and the administrator id from txtCid; the status is left for the user to choose.
void CommentsWindow::btn_addClick()
{
    cxGroupBox1->setEnabled(true);
    CommentQr->append();
    CommentQr->setValue(QStringLiteral("proj_id"), numberOrNull(m_projId));
    CommentQr->setValue(QStringLiteral("main_year_id"), numberOrNull(m_mainYearId));
    CommentQr->setValue(QStringLiteral("vstdate"), QDate::currentDate());
    CommentQr->setValue(QStringLiteral("admin"), txtCid->text());
}

void CommentsWindow::btn_cancelClick()
{
    // Drops whatever is pending in the dataset; the detail box stays enabled.
    CommentQr->cancel();
}

void CommentsWindow::btn_saveClick()
{
    // Saving with nothing pending has nothing to write and still confirms.
    CommentQr->postIfEditing();
    kit::showMessage(QStringLiteral("บันทึกสำเร็จ"));
}

// Only enables the detail box: the editors already show the double-clicked row, because they and
// the grid share CommentQr.
void CommentsWindow::commentRowDoubleClicked()
{
    cxGroupBox1->setEnabled(true);
}

