#include "admin/MembersWindow.h"

#include "admin/FormParts.h"
#include "kit/ui/FormBuilders.h"
#include "admin/PngPicture.h"
#include "kit/data/Dataset.h"
#include "db/Passwords.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/RecordEditor.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/Icons.h"
#include "kit/ui/HeaderStrip.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

const QString kSearchSql = QStringLiteral(
    "select * from user_regist WHERE (user_fullname LIKE :t OR user_cid LIKE :t OR email LIKE :t)");
const QString kSubOfAgencySql = QStringLiteral(
    "select * from organize_sub_list WHERE org_id in (SELECT org_id FROM organize_list WHERE org_full_name = :name)");

// The account's lists: as wide as their names, never emptied by a button (a field keeps its value).
const kit::LookupBoxStyle kFieldLookup{.minimumWidth = 0, .clearButton = false};

QToolButton* pictureCommand(const QString& iconName, const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setIcon(kit::icon(iconName));
    b->setText(text);
    b->setToolTip(text);
    b->setAccessibleName(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

} // namespace

MembersWindow::MembersWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("RegistFrm"));
    setCaption(QStringLiteral("แบบฟอร์ม จัดการสมาชิก"));

    UserQr = kit::makeDataset(this, QStringLiteral("UserQr"), QStringLiteral("select * from user_regist"));
    OrgQr = kit::makeDataset(this, QStringLiteral("OrgQr"), QStringLiteral("select * from organize_list"));
    SubQr = kit::makeDataset(this, QStringLiteral("SubQr"), QStringLiteral("select * from organize_sub_list"));
    TypeQr = kit::makeDataset(this, QStringLiteral("TypeQr"), QStringLiteral("SELECT * FROM position_list"));
    MnQr = kit::makeDataset(this, QStringLiteral("MnQr"), QStringLiteral("select * from mn_items where m_status='Y'"));

    buildLayout();

    // The member's fields take input only while a member is added or edited.
    m_editor = new kit::RecordEditor(UserQr, {btnAdd, btnEdit, nullptr, btnSave, nullptr}, this);
    m_editor->setEditors({cxGroupBox2});
    kit::on(cxButton1, &QPushButton::clicked, this, &MembersWindow::cxButton1Click);
    kit::on(cxDBLookupComboBox1, &kit::DbLookupCombo::valueChanged, this,
            &MembersWindow::cxDBLookupComboBox1PropertiesEditValueChanged);
    kit::on(btnLoadImage, &QToolButton::clicked, this, &MembersWindow::btnLoadImageClick);
    kit::on(btnPasteImage, &QToolButton::clicked, this, &MembersWindow::btnPasteImageClick);
    kit::on(cxDBTextEdit7, &QLineEdit::textEdited, this, &MembersWindow::cxDBTextEdit7Edited);
    // Not through the guard: an error here must reach post() and stop the write.
    connect(UserQr, &kit::Dataset::beforePost, this, &MembersWindow::UserQrBeforePost);
    kit::on(UserQr, &kit::Dataset::currentRowChanged, this, &MembersWindow::UserQrRowChanged);
    kit::on(UserQr, &kit::Dataset::afterPost, this, &MembersWindow::UserQrRowChanged);
    kit::on(UserQr, &kit::Dataset::afterCancel, this, &MembersWindow::UserQrRowChanged);
    kit::on(UserQr, &kit::Dataset::afterOpen, this, &MembersWindow::UserQrRowChanged);
    kit::on(UserQr, &kit::Dataset::stateChanged, this, &MembersWindow::UserQrStateChanged);
}

MembersWindow::~MembersWindow() = default;

void MembersWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    header = new kit::HeaderStrip(QStringLiteral("แบบฟอร์ม จัดการสมาชิก"), this);
    root->addWidget(header);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    root->addWidget(split, 1);

    QGroupBox* members = createMembersGroupBox(split);

    // The commands above the details of the chosen member.
    auto* right = new QWidget(split);
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    rightBox->addLayout(createCommandBar(right));
    rightBox->addWidget(createDetailsGroupBox(right), 1);

    split->addWidget(members);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    resize(1100, 720);
}

// The members: the search above their list.
QGroupBox* MembersWindow::createMembersGroupBox(QWidget* parent)
{
    groupMembers = new QGroupBox(QStringLiteral("ข้อมูลสมาชิก"), parent);
    txtSearch = new QLineEdit(groupMembers);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("ค้นหา..."));
    txtSearch->setToolTip(QStringLiteral("ค้นหา..."));
    txtSearch->setAccessibleName(QStringLiteral("ค้นหา"));
    txtSearch->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    cxButton1 = kit::makeButton(groupMembers, QString(), QStringLiteral("ค้นหา"), QStringLiteral("search"), 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cxButton1);

    cxGrid1 = new kit::DbGrid(groupMembers);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataset(UserQr);
    cxGrid1->setLabelText(QStringLiteral("ข้อมูลสมาชิก"));
    cxGrid1->setGroupByBoxVisible(false);
    const QMap<QString, QIcon> kinds = {{QStringLiteral("user"), kit::icon(QStringLiteral("user"))},
                                        {QStringLiteral("staff"), kit::icon(QStringLiteral("staff"))},
                                        {QStringLiteral("admin"), kit::icon(QStringLiteral("admin"))}};
    const QMap<QString, QIcon> allowed = {{QStringLiteral("N"), kit::icon(QStringLiteral("no"))},
                                          {QStringLiteral("Y"), kit::icon(QStringLiteral("ok"))}};
    cxGrid1->setColumns({
        {QStringLiteral("ชื่อ - สกุล"), QStringLiteral("user_fullname"), kit::ColumnKind::Text, {}, {}, 240},
        {QStringLiteral("ประเภท"), QStringLiteral("user_chk"), kit::ColumnKind::Picture, {}, kinds, 70},
        {QStringLiteral("สถานะ"), QStringLiteral("user_status"), kit::ColumnKind::Picture, {}, allowed, 70},
    });
    auto* membersBox = new QVBoxLayout(groupMembers);
    membersBox->addLayout(searchRow);
    membersBox->addWidget(cxGrid1, 1);
    return groupMembers;
}

// Edit, add and save.
QHBoxLayout* MembersWindow::createCommandBar(QWidget* parent)
{
    btnEdit = kit::makeButton(parent, QString(), QStringLiteral("แก้ไข"), QStringLiteral("edit"), 0);
    btnAdd = kit::makeButton(parent, QString(), QStringLiteral(" เพิ่ม"), QStringLiteral("add"), 0);
    btnSave = kit::makeButton(parent, QString(), QStringLiteral(" บันทึก"), QStringLiteral("save"), 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(btnEdit);
    bar->addWidget(btnAdd);
    bar->addWidget(btnSave);
    bar->addStretch(1);
    return bar;
}

// The editors of the chosen member's fields (placed by createDetailsGroupBox).
void MembersWindow::createMemberEditors()
{
    cxDBLookupComboBox1
        = kit::boundLookupBox(nullptr, QStringLiteral("cxDBLookupComboBox1"), UserQr, QStringLiteral("org_id"), OrgQr,
                              QStringLiteral("org_id"), QStringLiteral("org_full_name"), kFieldLookup);
    cxDBLookupComboBox1->setLabelText(QStringLiteral("หน่วยงาน"));
    cxDBLookupComboBox2
        = kit::boundLookupBox(nullptr, QStringLiteral("cxDBLookupComboBox2"), UserQr, QStringLiteral("org_sub_id"),
                              SubQr, QStringLiteral("org_sub_id"), QStringLiteral("org_sub_full_name"), kFieldLookup);
    cxDBLookupComboBox2->setLabelText(QStringLiteral("กลุ่มงาน"));
    cxDBTextEdit1 = kit::textField(UserQr, QStringLiteral("user_cid"), QStringLiteral("เลขบัตรประชาชน"));
    cxDBTextEdit2 = kit::textField(UserQr, QStringLiteral("user_fullname"), QStringLiteral("ชื่อ - สกุล"));
    cxDBTextEdit3 = kit::textField(UserQr, QStringLiteral("position_name"), QStringLiteral("ตำแหน่ง"));
    cxDBLookupComboBox3
        = kit::boundLookupBox(nullptr, QStringLiteral("cxDBLookupComboBox3"), UserQr, QStringLiteral("position_type"),
                              TypeQr, QStringLiteral("position_id"), QStringLiteral("position_name"), kFieldLookup);
    cxDBLookupComboBox3->setLabelText(QStringLiteral("ประเภท"));
    cxDBTextEdit4 = kit::textField(UserQr, QStringLiteral("email"), QStringLiteral("อีเมล์"));
    cxDBTextEdit5 = kit::textField(UserQr, QStringLiteral("telephone"), QStringLiteral("เบอร์โทร"));
    cxDBComboBox1 = admin::comboField(UserQr, QStringLiteral("user_chk"), QStringLiteral("สิทธิ์การใช้งาน"),
                                      {QStringLiteral("admin"), QStringLiteral("staff"), QStringLiteral("user")});
    cxDBImage1 = new kit::DbImage;
    cxDBImage1->setLabelText(QStringLiteral("รูปภาพ (.PNG)"));
    cxDBImage1->bind(UserQr, QStringLiteral("user_img"));
    cxDBImage1->setMinimumSize(120, 140);
    cxDBImage1->setToolTip(QStringLiteral("ดับเบิลคลิกเพื่อเลือกไฟล์รูป หรือคลิกขวาเพื่อวางรูป"));
    cxDBImage1->installEventFilter(this);
    btnLoadImage = pictureCommand(QStringLiteral("folder"), QStringLiteral("เลือกไฟล์รูป..."), cxGroupBox2);
    btnPasteImage = pictureCommand(QStringLiteral("import"), QStringLiteral("วางรูป"), cxGroupBox2);
    cxDBComboBox2 = admin::comboField(UserQr, QStringLiteral("user_status"), QStringLiteral("อนุญาตใช้งาน"),
                                      {QStringLiteral("Y"), QStringLiteral("N")});
    cxDBTextEdit6 = kit::textField(UserQr, QStringLiteral("username"), QStringLiteral("UserName"));
    cxDBTextEdit7 = new QLineEdit(cxGroupBox2);
    cxDBTextEdit7->setObjectName(QStringLiteral("cxDBTextEdit7"));
    cxDBTextEdit7->setEchoMode(QLineEdit::Password);
    cxDBTextEdit7->setAccessibleName(QStringLiteral("PassWord"));
    cxDBTextEdit7->setToolTip(QStringLiteral("พิมพ์รหัสผ่านใหม่ หรือเว้นว่างไว้เพื่อใช้รหัสผ่านเดิม"));
    cxDBLookupComboBox4
        = kit::boundLookupBox(nullptr, QStringLiteral("cxDBLookupComboBox4"), UserQr, QStringLiteral("m_id"), MnQr,
                              QStringLiteral("m_id"), QStringLiteral("m_fullname"), kFieldLookup);
    cxDBLookupComboBox4->setLabelText(QStringLiteral("เลขานุการ"));
    cxDBLookupComboBox4->setVisible(false);
    UserQrStateChanged();
}

// The group box of the chosen member's fields, enabled while the member is edited or added.
QGroupBox* MembersWindow::createDetailsGroupBox(QWidget* parent)
{
    cxGroupBox2 = new QGroupBox(QStringLiteral("รายละเอียด"), parent);
    createMemberEditors();
    QWidget* pictureBox = createPicturePanel();
    auto* form = new QFormLayout(cxGroupBox2);
    kit::labelled(form, QStringLiteral("หน่วยงาน"), cxDBLookupComboBox1);
    kit::labelled(form, QStringLiteral("กลุ่มงาน"), cxDBLookupComboBox2);
    kit::labelled(form, QStringLiteral("เลขบัตรประชาชน"), cxDBTextEdit1);
    kit::labelled(form, QStringLiteral("ชื่อ - สกุล"), cxDBTextEdit2);
    kit::labelled(form, QStringLiteral("ตำแหน่ง"), cxDBTextEdit3);
    kit::labelled(form, QStringLiteral("ประเภท"), cxDBLookupComboBox3);
    kit::labelled(form, QStringLiteral("อีเมล์"), cxDBTextEdit4);
    kit::labelled(form, QStringLiteral("เบอร์โทร"), cxDBTextEdit5);
    kit::labelled(form, QStringLiteral("สิทธิ์การใช้งาน"), cxDBComboBox1);
    form->addRow(kit::makeLabel(QStringLiteral("รูปภาพ (.PNG)"), cxDBImage1, cxGroupBox2), pictureBox);
    kit::labelled(form, QStringLiteral("อนุญาตใช้งาน"), cxDBComboBox2);
    kit::labelled(form, QStringLiteral("UserName"), cxDBTextEdit6);
    kit::labelled(form, QStringLiteral("PassWord"), cxDBTextEdit7);
    cxGroupBox2->setEnabled(false);
    return cxGroupBox2;
}

// The member's picture with the buttons that load or paste one.
QWidget* MembersWindow::createPicturePanel()
{
    auto* pictureCommands = new QVBoxLayout;
    pictureCommands->addWidget(btnLoadImage);
    pictureCommands->addWidget(btnPasteImage);
    pictureCommands->addStretch(1);
    auto* pictureBox = new QWidget(cxGroupBox2);
    auto* pictureRow = new QHBoxLayout(pictureBox);
    pictureRow->setContentsMargins(0, 0, 0, 0);
    pictureRow->addWidget(cxDBImage1);
    pictureRow->addLayout(pictureCommands);
    pictureRow->addStretch(1);
    return pictureBox;
}

void MembersWindow::FormShow()
{
    for (kit::Dataset* q : {UserQr, OrgQr, SubQr, TypeQr, MnQr}) {
        q->close();
        q->open();
    }
}

void MembersWindow::FormClose()
{
    // An account still being added or edited is dropped, not written.
    for (kit::Dataset* q : {UserQr, OrgQr, SubQr, TypeQr, MnQr})
        q->close();
    cxDBTextEdit7->clear();
}

void MembersWindow::btnAddClick()
{
    m_editor->add();
}

void MembersWindow::btnEditClick()
{
    m_editor->edit();
}

void MembersWindow::btnSaveClick()
{
    m_editor->save();
}

void MembersWindow::cxButton1Click()
{
    // The search text is only ever a bound value; "%" and "_" in it act as LIKE patterns.
    UserQr->close();
    UserQr->setSql(kSearchSql);
    UserQr->setParam(QStringLiteral("t"), QString(QLatin1Char('%') + txtSearch->text() + QLatin1Char('%')));
    UserQr->open();
}

void MembersWindow::cxDBLookupComboBox1PropertiesEditValueChanged()
{
    // Offer the work groups of every agency that bears exactly the chosen agency's full name.
    SubQr->close();
    SubQr->setSql(kSubOfAgencySql);
    SubQr->setParam(QStringLiteral("name"), cxDBLookupComboBox1->displayText());
    SubQr->open();
}

void MembersWindow::btnLoadImageClick()
{
    const QString fileName = kit::dialogs().openFileName(
        QStringLiteral("เลือกรูปภาพ"),
        QStringLiteral("รูปภาพ (*.png *.jpg *.jpeg *.bmp *.gif);;ไฟล์ทั้งหมด (*)"));
    if (fileName.isEmpty())
        return;
    cxDBImage1->setValue(admin::pngFromFile(fileName));
}

void MembersWindow::btnPasteImageClick()
{
    cxDBImage1->setValue(admin::pngFromMimeData(QGuiApplication::clipboard()->mimeData()));
}

bool MembersWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxDBImage1) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            kit::guard([this] { btnLoadImageClick(); });
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            showPictureMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return kit::FormBase::eventFilter(watched, event);
}

void MembersWindow::showPictureMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    QAction* load = menu.addAction(kit::icon(QStringLiteral("folder")), QStringLiteral("เลือกไฟล์รูป..."));
    QAction* paste = menu.addAction(kit::icon(QStringLiteral("import")), QStringLiteral("วางรูป"));
    QAction* remove = menu.addAction(kit::icon(QStringLiteral("delete")), QStringLiteral("ลบรูป"));
    QAction* chosen = menu.exec(globalPos);
    kit::guard([&] {
        if (chosen == load)
            btnLoadImageClick();
        else if (chosen == paste)
            btnPasteImageClick();
        else if (chosen == remove)
            cxDBImage1->setValue(QVariant());
    });
}

void MembersWindow::cxDBTextEdit7Edited()
{
    // Typing a password changes the account: the row goes into editing and counts as changed, so
    // that saving or moving to another row posts it (and UserQrBeforePost stores the hash).
    if (!UserQr->active() || UserQr->currentRow() < 0)
        return;
    const QString field = QStringLiteral("password");
    UserQr->setValue(field, UserQr->value(field));
}

void MembersWindow::UserQrBeforePost()
{
    const QString typed = cxDBTextEdit7->text();
    if (!typed.isEmpty())
        UserQr->setValue(QStringLiteral("password"), Passwords::hashPassword(typed));
}

void MembersWindow::UserQrStateChanged()
{
    // The hint says what an empty field means: an existing account keeps its password, a new
    // one has none and cannot log in until one is set.
    cxDBTextEdit7->setPlaceholderText(UserQr->state() == kit::Dataset::State::Insert
                                          ? QStringLiteral("กำหนดรหัสผ่าน (ถ้าเว้นว่าง จะเข้าใช้งานไม่ได้)")
                                          : QStringLiteral("เว้นว่างไว้ = ใช้รหัสผ่านเดิม"));
}

void MembersWindow::UserQrRowChanged()
{
    // The field belongs to the row being shown: never carry a typed password to another account.
    cxDBTextEdit7->clear();
}
