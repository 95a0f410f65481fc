/*
 * Shows the accounts of user_regist in a grid beside the editors of the current account, with a
 * RecordEditor turning those editors on for adding or editing and posting on save. UserQr holds
 * the accounts, while OrgQr, SubQr, TypeQr and MnQr feed the lookup boxes; searching replaces the
 * SQL of UserQr and choosing an agency replaces that of SubQr. The password field is bound to no
 * column: typing in it marks the row changed, the beforePost handler writes its hash into the
 * password column, and it is emptied whenever the row changes, is posted or cancelled, or the list
 * opens. A picture reaches the portrait from a file or the clipboard, through the buttons, a
 * double-click or the portrait's context menu.
 */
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
#include "kit/ui/SettleBeforeReload.h"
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

// One bound value serves all three :t placeholders, so a row matches when its name, identity
// number or email contains the text.
const QString kSearchSql = QStringLiteral(
    "select * from user_regist WHERE (user_fullname LIKE :t OR user_cid LIKE :t OR email LIKE :t)");
// Filters by the agency's full name through organize_list rather than by org_id.
const QString kSubOfAgencySql = QStringLiteral(
    "select * from organize_sub_list WHERE org_id in (SELECT org_id FROM organize_list WHERE org_full_name = :name)");

// The account's lists: as wide as their names, never emptied by a button (a field keeps its value).
const kit::LookupBoxStyle kFieldLookup{.minimumWidth = 0, .clearButton = false};

// A tool button showing its icon with the text beside it; the same text is also its tooltip and
// accessible name.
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

    // The datasets belong to the window, and FormShow closes and opens each of them again on every
    // showing.
    UserQr = kit::makeDataset(this, QStringLiteral("UserQr"), QStringLiteral("select * from user_regist"));
    OrgQr = kit::makeDataset(this, QStringLiteral("OrgQr"), QStringLiteral("select * from organize_list"));
    SubQr = kit::makeDataset(this, QStringLiteral("SubQr"), QStringLiteral("select * from organize_sub_list"));
    TypeQr = kit::makeDataset(this, QStringLiteral("TypeQr"), QStringLiteral("SELECT * FROM position_list"));
    MnQr = kit::makeDataset(this, QStringLiteral("MnQr"), QStringLiteral("select * from mn_items where m_status='Y'"));

    // Comes before the RecordEditor and the connections, which need the buttons, the details group
    // and the editors that buildLayout creates.
    buildLayout();

    // The member's fields take input only while a member is added or edited.
    m_editor = new kit::RecordEditor(UserQr, {addButton, editButton, nullptr, saveButton, nullptr}, this);
    // The whole details group is enabled and disabled as one.
    m_editor->setEditors({detailsGroup});
    kit::on(searchButton, &QPushButton::clicked, this, &MembersWindow::searchMembers);
    // A new agency narrows the work group lookup to that agency's groups.
    kit::on(agencyBox, &kit::DbLookupCombo::valueChanged, this, &MembersWindow::offerAgencyWorkGroups);
    kit::on(loadPictureButton, &QToolButton::clicked, this, &MembersWindow::loadPicture);
    kit::on(pastePictureButton, &QToolButton::clicked, this, &MembersWindow::pastePicture);
    // textEdited fires only for the user's typing, not for clear(), so clearing the field never
    // marks the row changed.
    kit::on(passwordField, &QLineEdit::textEdited, this, &MembersWindow::passwordTyped);
    // Not through the guard: an error here must reach post() and stop the write.
    connect(UserQr, &kit::Dataset::beforePost, this, &MembersWindow::hashTypedPassword);
    // Emptied after a post as well, so the next post of the same row keeps the stored hash unless
    // a password is typed again.
    kit::on(UserQr, &kit::Dataset::currentRowChanged, this, &MembersWindow::clearPasswordField);
    kit::on(UserQr, &kit::Dataset::afterPost, this, &MembersWindow::clearPasswordField);
    kit::on(UserQr, &kit::Dataset::afterCancel, this, &MembersWindow::clearPasswordField);
    kit::on(UserQr, &kit::Dataset::afterOpen, this, &MembersWindow::clearPasswordField);
    // The hint differs between inserting and editing, so it follows every state change.
    kit::on(UserQr, &kit::Dataset::stateChanged, this, &MembersWindow::showPasswordHint);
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

    // Built first, and added as the splitter's first, left pane.
    QGroupBox* members = createMembersGroupBox(split);

    // The commands above the details of the chosen member.
    auto* right = new QWidget(split);
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    // The command bar creates the edit, add and save buttons that the constructor hands to the
    // RecordEditor.
    rightBox->addLayout(createCommandBar(right));
    // createDetailsGroupBox also creates every member editor, the picture buttons and the password
    // field.
    rightBox->addWidget(createDetailsGroupBox(right), 1);

    split->addWidget(members);
    split->addWidget(right);
    // Equal stretch gives both panes the same share of any added width.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    resize(1100, 720);
}

// The members: the search above their list.
QGroupBox* MembersWindow::createMembersGroupBox(QWidget* parent)
{
    groupMembers = new QGroupBox(QStringLiteral("ข้อมูลสมาชิก"), parent);
    searchField = new QLineEdit(groupMembers);
    searchField->setObjectName(QStringLiteral("searchField"));
    searchField->setPlaceholderText(QStringLiteral("ค้นหา..."));
    searchField->setToolTip(QStringLiteral("ค้นหา..."));
    searchField->setAccessibleName(QStringLiteral("ค้นหา"));
    searchField->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    searchButton = kit::makeButton(groupMembers, QString(), QStringLiteral("ค้นหา"), QStringLiteral("search"), 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchField, 1);
    searchRow->addWidget(searchButton);

    membersGrid = new kit::DbGrid(groupMembers);
    membersGrid->setObjectName(QStringLiteral("membersGrid"));
    membersGrid->setDataset(UserQr);
    membersGrid->setLabelText(QStringLiteral("ข้อมูลสมาชิก"));
    membersGrid->setGroupByBoxVisible(false);
    // Icons by user_chk value, for the picture column of the account kind.
    const QMap<QString, QIcon> kinds = {{QStringLiteral("user"), kit::icon(QStringLiteral("user"))},
                                        {QStringLiteral("staff"), kit::icon(QStringLiteral("staff"))},
                                        {QStringLiteral("admin"), kit::icon(QStringLiteral("admin"))}};
    // Icons by user_status value, Y and N being the choices allowedBox offers.
    const QMap<QString, QIcon> allowed = {{QStringLiteral("N"), kit::icon(QStringLiteral("no"))},
                                          {QStringLiteral("Y"), kit::icon(QStringLiteral("ok"))}};
    membersGrid->setColumns({
        {QStringLiteral("ชื่อ - สกุล"), QStringLiteral("user_fullname"), kit::ColumnKind::Text, {}, {}, 240},
        {QStringLiteral("ประเภท"), QStringLiteral("user_chk"), kit::ColumnKind::Picture, {}, kinds, 70},
        {QStringLiteral("สถานะ"), QStringLiteral("user_status"), kit::ColumnKind::Picture, {}, allowed, 70},
    });
    auto* membersBox = new QVBoxLayout(groupMembers);
    membersBox->addLayout(searchRow);
    membersBox->addWidget(membersGrid, 1);
    return groupMembers;
}

// Edit, add and save.
QHBoxLayout* MembersWindow::createCommandBar(QWidget* parent)
{
    editButton = kit::makeButton(parent, QString(), QStringLiteral("แก้ไข"), QStringLiteral("edit"), 0);
    addButton = kit::makeButton(parent, QString(), QStringLiteral(" เพิ่ม"), QStringLiteral("add"), 0);
    saveButton = kit::makeButton(parent, QString(), QStringLiteral(" บันทึก"), QStringLiteral("save"), 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(editButton);
    bar->addWidget(addButton);
    bar->addWidget(saveButton);
    bar->addStretch(1);
    return bar;
}

// The editors of the chosen member's fields (placed by createDetailsGroupBox).
void MembersWindow::createMemberEditors()
{
    // agencyBox stores the chosen OrgQr row's org_id in org_id and shows its org_full_name; the
    // other lookup boxes follow the same pattern with their own list.
    agencyBox = kit::boundLookupBox(nullptr, QStringLiteral("agencyBox"), UserQr, QStringLiteral("org_id"), OrgQr,
                                    QStringLiteral("org_id"), QStringLiteral("org_full_name"), kFieldLookup);
    agencyBox->setLabelText(QStringLiteral("หน่วยงาน"));
    workGroupBox =
        kit::boundLookupBox(nullptr, QStringLiteral("workGroupBox"), UserQr, QStringLiteral("org_sub_id"), SubQr,
                            QStringLiteral("org_sub_id"), QStringLiteral("org_sub_full_name"), kFieldLookup);
    workGroupBox->setLabelText(QStringLiteral("กลุ่มงาน"));
    identityNumberField = kit::textField(UserQr, QStringLiteral("user_cid"), QStringLiteral("เลขบัตรประชาชน"));
    fullNameField = kit::textField(UserQr, QStringLiteral("user_fullname"), QStringLiteral("ชื่อ - สกุล"));
    positionField = kit::textField(UserQr, QStringLiteral("position_name"), QStringLiteral("ตำแหน่ง"));
    positionTypeBox =
        kit::boundLookupBox(nullptr, QStringLiteral("positionTypeBox"), UserQr, QStringLiteral("position_type"), TypeQr,
                            QStringLiteral("position_id"), QStringLiteral("position_name"), kFieldLookup);
    positionTypeBox->setLabelText(QStringLiteral("ประเภท"));
    emailField = kit::textField(UserQr, QStringLiteral("email"), QStringLiteral("อีเมล์"));
    telephoneField = kit::textField(UserQr, QStringLiteral("telephone"), QStringLiteral("เบอร์โทร"));
    rightsBox = admin::comboField(UserQr, QStringLiteral("user_chk"), QStringLiteral("สิทธิ์การใช้งาน"),
                                  {QStringLiteral("admin"), QStringLiteral("staff"), QStringLiteral("user")});
    portrait = new kit::DbImage;
    portrait->setLabelText(QStringLiteral("รูปภาพ (.PNG)"));
    portrait->bind(UserQr, QStringLiteral("user_img"));
    portrait->setMinimumSize(120, 140);
    portrait->setToolTip(QStringLiteral("ดับเบิลคลิกเพื่อเลือกไฟล์รูป หรือคลิกขวาเพื่อวางรูป"));
    // The window filters the portrait's events to give it double-click and context-menu commands.
    portrait->installEventFilter(this);
    // Parented to detailsGroup, which createDetailsGroupBox must have created before this runs.
    loadPictureButton = pictureCommand(QStringLiteral("folder"), QStringLiteral("เลือกไฟล์รูป..."), detailsGroup);
    pastePictureButton = pictureCommand(QStringLiteral("import"), QStringLiteral("วางรูป"), detailsGroup);
    allowedBox = admin::comboField(UserQr, QStringLiteral("user_status"), QStringLiteral("อนุญาตใช้งาน"),
                                   {QStringLiteral("Y"), QStringLiteral("N")});
    userNameField = kit::textField(UserQr, QStringLiteral("username"), QStringLiteral("UserName"));
    passwordField = new QLineEdit(detailsGroup);
    passwordField->setObjectName(QStringLiteral("passwordField"));
    passwordField->setEchoMode(QLineEdit::Password);
    passwordField->setAccessibleName(QStringLiteral("PassWord"));
    passwordField->setToolTip(QStringLiteral("พิมพ์รหัสผ่านใหม่ หรือเว้นว่างไว้เพื่อใช้รหัสผ่านเดิม"));
    secretaryBox = kit::boundLookupBox(nullptr, QStringLiteral("secretaryBox"), UserQr, QStringLiteral("m_id"), MnQr,
                                       QStringLiteral("m_id"), QStringLiteral("m_fullname"), kFieldLookup);
    secretaryBox->setLabelText(QStringLiteral("เลขานุการ"));
    secretaryBox->setVisible(false);
    // Sets the first hint; after this, stateChanged keeps it current.
    showPasswordHint();
}

// The group box of the chosen member's fields, enabled while the member is edited or added.
QGroupBox* MembersWindow::createDetailsGroupBox(QWidget* parent)
{
    // Created before the editors, since createMemberEditors parents the picture buttons and the
    // password field to it.
    detailsGroup = new QGroupBox(QStringLiteral("รายละเอียด"), parent);
    createMemberEditors();
    // Needs portrait and both picture buttons, so it runs after createMemberEditors.
    QWidget* pictureBox = createPicturePanel();
    auto* form = new QFormLayout(detailsGroup);
    kit::labelled(form, QStringLiteral("หน่วยงาน"), agencyBox);
    kit::labelled(form, QStringLiteral("กลุ่มงาน"), workGroupBox);
    kit::labelled(form, QStringLiteral("เลขบัตรประชาชน"), identityNumberField);
    kit::labelled(form, QStringLiteral("ชื่อ - สกุล"), fullNameField);
    kit::labelled(form, QStringLiteral("ตำแหน่ง"), positionField);
    kit::labelled(form, QStringLiteral("ประเภท"), positionTypeBox);
    kit::labelled(form, QStringLiteral("อีเมล์"), emailField);
    kit::labelled(form, QStringLiteral("เบอร์โทร"), telephoneField);
    kit::labelled(form, QStringLiteral("สิทธิ์การใช้งาน"), rightsBox);
    form->addRow(kit::makeLabel(QStringLiteral("รูปภาพ (.PNG)"), portrait, detailsGroup), pictureBox);
    kit::labelled(form, QStringLiteral("อนุญาตใช้งาน"), allowedBox);
    kit::labelled(form, QStringLiteral("UserName"), userNameField);
    kit::labelled(form, QStringLiteral("PassWord"), passwordField);
    // Starts disabled, so no field takes input before add or edit is chosen.
    detailsGroup->setEnabled(false);
    return detailsGroup;
}

// The member's picture with the buttons that load or paste one.
QWidget* MembersWindow::createPicturePanel()
{
    auto* pictureCommands = new QVBoxLayout;
    pictureCommands->addWidget(loadPictureButton);
    pictureCommands->addWidget(pastePictureButton);
    pictureCommands->addStretch(1);
    // The portrait, then its two buttons stacked beside it, with the spare width to the right.
    auto* pictureBox = new QWidget(detailsGroup);
    auto* pictureRow = new QHBoxLayout(pictureBox);
    pictureRow->setContentsMargins(0, 0, 0, 0);
    pictureRow->addWidget(portrait);
    pictureRow->addLayout(pictureCommands);
    pictureRow->addStretch(1);
    return pictureBox;
}

void MembersWindow::FormShow()
{
    // UserQr reruns whatever SQL it holds, so after a search it shows that search again, and SubQr
    // keeps the last agency's work groups.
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
    // The field is not bound to UserQr, so closing the datasets alone would leave the typed text
    // in it.
    passwordField->clear();
}

// Each does what its button does, through the RecordEditor.
void MembersWindow::addMember()
{
    m_editor->add();
}

void MembersWindow::editMember()
{
    m_editor->edit();
}

void MembersWindow::saveMember()
{
    m_editor->save();
}

void MembersWindow::searchMembers()
{
    // A changed member is the user's to save, drop or keep editing before the list is read again.
    if (!kit::settleBeforeReload(*m_editor))
        return;
    // The search text is only ever a bound value; "%" and "_" in it act as LIKE patterns.
    UserQr->close();
    // The search SQL stays on UserQr for later reopenings until another search replaces it.
    UserQr->setSql(kSearchSql);
    // The text is wrapped as %text%: typing 0812 binds %0812%, which matches any value containing
    // 0812.
    UserQr->setParam(QStringLiteral("t"), QString(QLatin1Char('%') + searchField->text() + QLatin1Char('%')));
    UserQr->open();
}

void MembersWindow::offerAgencyWorkGroups()
{
    // Offer the work groups of every agency that bears exactly the chosen agency's full name.
    SubQr->close();
    SubQr->setSql(kSubOfAgencySql);
    // displayText is the org_full_name the box shows for the chosen row.
    SubQr->setParam(QStringLiteral("name"), agencyBox->displayText());
    SubQr->open();
}

void MembersWindow::loadPicture()
{
    const QString fileName = kit::dialogs().openFileName(
        QStringLiteral("เลือกรูปภาพ"),
        QStringLiteral("รูปภาพ (*.png *.jpg *.jpeg *.bmp *.gif);;ไฟล์ทั้งหมด (*)"));
    // An empty name means the dialog was cancelled, and the picture stays as it is.
    if (fileName.isEmpty())
        return;
    // pngFromFile turns the chosen file into the value stored in user_img.
    portrait->setValue(admin::pngFromFile(fileName));
}

void MembersWindow::pastePicture()
{
    // The clipboard's current content goes through the same PNG conversion as a loaded file.
    portrait->setValue(admin::pngFromMimeData(QGuiApplication::clipboard()->mimeData()));
}

bool MembersWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == portrait) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Runs through the guard, so an error is caught here rather than thrown out of the
            // event filter; returning true keeps the double-click from DbImage.
            kit::guard([this] { loadPicture(); });
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            // The type test makes the event a QContextMenuEvent, and its global position places
            // the menu under the pointer.
            showPictureMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    // All other events, and every event of other objects, take the base class's path.
    return kit::FormBase::eventFilter(watched, event);
}

void MembersWindow::showPictureMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    QAction* load = menu.addAction(kit::icon(QStringLiteral("folder")), QStringLiteral("เลือกไฟล์รูป..."));
    QAction* paste = menu.addAction(kit::icon(QStringLiteral("import")), QStringLiteral("วางรูป"));
    QAction* remove = menu.addAction(kit::icon(QStringLiteral("delete")), QStringLiteral("ลบรูป"));
    // exec blocks until the menu closes and returns null when it is dismissed, which matches none
    // of the three actions.
    QAction* chosen = menu.exec(globalPos);
    // The actions run after the menu is gone, inside the guard like the double-click.
    kit::guard([&] {
        if (chosen == load)
            loadPicture();
        else if (chosen == paste)
            pastePicture();
        else if (chosen == remove)
            portrait->setValue(QVariant());
    });
}

void MembersWindow::passwordTyped()
{
    // Typing a password changes the account: the row goes into editing and counts as changed, so
    // that saving or moving to another row posts it (and hashTypedPassword stores the hash).
    if (!UserQr->active() || UserQr->currentRow() < 0)
        return;
    const QString field = QStringLiteral("password");
    // The password column is only written back unchanged here; the hash replaces it later, in
    // hashTypedPassword.
    UserQr->setValue(field, UserQr->value(field));
}

void MembersWindow::hashTypedPassword()
{
    // Runs just before UserQr writes the row: an empty field leaves the password column as loaded,
    // and a typed password is replaced by its hash.
    const QString typed = passwordField->text();
    if (!typed.isEmpty())
        UserQr->setValue(QStringLiteral("password"), Passwords::hashPassword(typed));
}

void MembersWindow::showPasswordHint()
{
    // The hint says what an empty field means: an existing account keeps its password, a new
    // one has none and cannot log in until one is set.
    passwordField->setPlaceholderText(UserQr->state() == kit::Dataset::State::Insert
                                          ? QStringLiteral("กำหนดรหัสผ่าน (ถ้าเว้นว่าง จะเข้าใช้งานไม่ได้)")
                                          : QStringLiteral("เว้นว่างไว้ = ใช้รหัสผ่านเดิม"));
}

void MembersWindow::clearPasswordField()
{
    // The field belongs to the row being shown: never carry a typed password to another account.
    passwordField->clear();
}
