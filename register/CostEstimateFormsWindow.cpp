#include "register/CostEstimateFormsWindow.h"

#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/pdf/PdfViewer.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Icons.h"
#include "kit/ui/Labelled.h"
#include "kit/ui/HeaderStrip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPdfDocument>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>


namespace {

const QString kPdfSql = QStringLiteral(
    "select * from pr4_5_list WHERE proj_id=:proj_id AND main_year_id=:main_year_id");
const QString kListSql = QStringLiteral(
    "select p.*,l.pr_list_name from pr4_5_list p LEFT JOIN pr_list l ON p.pr_list_id=l.pr_list_id "
    "WHERE p.proj_id=:proj_id AND p.main_year_id=:main_year_id");
const QString kAskAttach = QStringLiteral("เอกสารแนบ : กรุณาแนบเอกสาร!!!");
const QString kNoAttach = QStringLiteral("เอกสารแนบ : -");

// Room in one packet for the statement text and the other values of the row.
constexpr qint64 kStatementRoom = 64 * 1024;

QString emptyFileRefusal(const QString& shownName)
{
    return QStringLiteral("ไฟล์ %1 ว่างเปล่า (0 ไบต์) จึงแนบไม่ได้ กรุณาเลือกไฟล์ PDF ที่มีเนื้อหา").arg(shownName);
}

QString megabytes(qint64 bytes)
{
    return QLocale(QLocale::English).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

QVariant numberOrNull(const std::optional<qint64>& n)
{
    return n ? QVariant(*n) : QVariant();
}

// Whether the PDF reader makes out the document in bytes: it has at least one page, or it is
// locked (a password, a security scheme of its own), which leaves it whole.
bool pdfReaderAccepts(const QByteArray& bytes)
{
    QByteArray copy = bytes;   // the reader's buffer, shared with bytes until either changes
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QPdfDocument document;
    document.load(&buffer);   // every byte is at hand: the reader is done when load returns
    if (document.status() == QPdfDocument::Status::Ready)
        return document.pageCount() > 0;
    const QPdfDocument::Error error = document.error();
    return error != QPdfDocument::Error::InvalidFileFormat && error != QPdfDocument::Error::Unknown;
}

// The wait cursor for the length of a block.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CostEstimateFormsWindow::CostEstimateFormsWindow(QWidget* owner) : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("PR4_5Frm"));
    setCaption(QStringLiteral("แบบบันทึก ปร.4 / ปร.5"));
    setOpenMaximised(true);

    PRListQr = kit::makeDataset(this, QStringLiteral("PRListQr"), QStringLiteral("SELECT * FROM pr_list"));
    PdfQr = kit::makeDataset(this, QStringLiteral("PdfQr"), kPdfSql);
    ListQr = kit::makeDataset(this, QStringLiteral("ListQr"), kListSql);

    buildLayout();

    kit::on(attachButton, &QPushButton::clicked, this, &CostEstimateFormsWindow::attachFile);
    kit::on(saveButton, &QPushButton::clicked, this, &CostEstimateFormsWindow::saveDocument);
    kit::on(newDocumentButton, &QPushButton::clicked, this, &CostEstimateFormsWindow::newDocument);
    kit::on(deleteButton, &QPushButton::clicked, this, &CostEstimateFormsWindow::deleteDocument);
    kit::on(cancelButton, &QPushButton::clicked, this, &CostEstimateFormsWindow::cancelDocumentEdit);
    kit::on(documentsGrid, &kit::DbGrid::cellClick, this, &CostEstimateFormsWindow::documentRowChosen);
    kit::on(txtPR45, &kit::DbEditor::valueChanged, this, &CostEstimateFormsWindow::txtPR45PropertiesEditValueChanged);
}

CostEstimateFormsWindow::~CostEstimateFormsWindow() = default;

void CostEstimateFormsWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);

    JvCaptionPanel1 = new kit::HeaderStrip(caption(), this);
    JvCaptionPanel1->setObjectName(QStringLiteral("JvCaptionPanel1"));
    root->addWidget(JvCaptionPanel1);

    ProjID = kit::hiddenLabel(this, QStringLiteral("ProjID"));
    MainYearID = kit::hiddenLabel(this, QStringLiteral("MainYearID"));

    // The document being added: its kind, its file and the commands.
    cxGroupBox1 = new QGroupBox(QStringLiteral("แบบบันทึกข้อมูล"), this);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    auto* form = new QGridLayout(cxGroupBox1);
    // The kind of the new document only: it is handed to the new document (and starts one when
    // none is pending), never written into a stored document the dataset happens to stand on.
    txtPR45 = kit::lookupBox(cxGroupBox1, QStringLiteral("txtPR45"), PRListQr, QStringLiteral("pr_list_id"),
                             QStringLiteral("pr_list_name"), {.minimumWidth = 260, .clearButton = false});
    kit::labelled(form, 0, 0, QStringLiteral("แบบเอกสาร"), txtPR45);
    txtNameFile = new QLabel(kAskAttach, cxGroupBox1);
    txtNameFile->setObjectName(QStringLiteral("txtNameFile"));
    txtNameFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addWidget(txtNameFile, 0, 2);
    cxDBTextEdit1 = new kit::DbEdit(cxGroupBox1);
    cxDBTextEdit1->setObjectName(QStringLiteral("cxDBTextEdit1"));
    cxDBTextEdit1->bind(PdfQr, QStringLiteral("proj_id"));
    cxDBTextEdit1->hide();
    cxDBTextEdit2 = new kit::DbEdit(cxGroupBox1);
    cxDBTextEdit2->setObjectName(QStringLiteral("cxDBTextEdit2"));
    cxDBTextEdit2->bind(PdfQr, QStringLiteral("main_year_id"));
    cxDBTextEdit2->hide();

    auto* commands = new QHBoxLayout;
    attachButton = kit::makeButton(cxGroupBox1, QStringLiteral("attachButton"), QStringLiteral("แนบเอกสาร"),
                           QStringLiteral("pdf"));
    saveButton = kit::makeButton(cxGroupBox1, QStringLiteral("saveButton"), QStringLiteral("บันทึกข้อมูล"),
                           QStringLiteral("save"));
    newDocumentButton = kit::makeButton(cxGroupBox1, QStringLiteral("newDocumentButton"), QStringLiteral("เพิ่มเอกสาร"),
                           QStringLiteral("add"));
    deleteButton = kit::makeButton(cxGroupBox1, QStringLiteral("deleteButton"), QStringLiteral("ลบเอกสาร"),
                           QStringLiteral("delete"));
    cancelButton = kit::makeButton(cxGroupBox1, QStringLiteral("cancelButton"), QStringLiteral("ยกเลิก"),
                           QStringLiteral("cancel"));
    for (QPushButton* b : {attachButton, saveButton, newDocumentButton, deleteButton, cancelButton})
        commands->addWidget(b);
    commands->addStretch(1);
    form->addLayout(commands, 1, 0, 1, 3);
    form->setColumnStretch(2, 1);
    root->addWidget(cxGroupBox1);

    // The list of the project's documents, and beside it the document shown.
    cxSplitter1 = new QSplitter(Qt::Horizontal, this);
    cxSplitter1->setObjectName(QStringLiteral("cxSplitter1"));
    cxGroupBox2 = new QGroupBox(QStringLiteral("แบบรายการ"), cxSplitter1);
    cxGroupBox2->setObjectName(QStringLiteral("cxGroupBox2"));
    auto* listBox = new QVBoxLayout(cxGroupBox2);
    documentsGrid = new kit::DbGrid(cxGroupBox2);
    documentsGrid->setObjectName(QStringLiteral("documentsGrid"));
    documentsGrid->setLabelText(QStringLiteral("แบบรายการ"));
    documentsGrid->setDataset(ListQr);
    using Col = kit::GridColumn;
    documentsGrid->setColumns({
        {QStringLiteral("ลำดับที่"), QString(), Col::RowNumber, {}, {}, 70},
        {QStringLiteral("แบบเอกสาร"), QStringLiteral("pr_list_name"), Col::Text, {}, {}, 220},
    });
    listBox->addWidget(documentsGrid);
    cxSplitter1->addWidget(cxGroupBox2);

    cxGroupBox3 = new QGroupBox(QStringLiteral("รายละเอียด"), cxSplitter1);
    cxGroupBox3->setObjectName(QStringLiteral("cxGroupBox3"));
    auto* viewBox = new QVBoxLayout(cxGroupBox3);
    AcroPDF1 = new kit::PdfViewer(cxGroupBox3);
    AcroPDF1->setObjectName(QStringLiteral("AcroPDF1"));
    viewBox->addWidget(AcroPDF1);
    cxSplitter1->addWidget(cxGroupBox3);
    cxSplitter1->setStretchFactor(0, 1);
    cxSplitter1->setStretchFactor(1, 3);
    cxSplitter1->setSizes({320, 960});
    root->addWidget(cxSplitter1, 1);
}

// ---- handlers ----------------------------------------------------------------------------------

void CostEstimateFormsWindow::setProject(qint64 projId, std::optional<qint64> mainYearId)
{
    m_projId = projId;
    m_mainYearId = mainYearId;
    ProjID->setText(QString::number(projId));
    MainYearID->setText(mainYearId ? QString::number(*mainYearId) : QString());
}

void CostEstimateFormsWindow::FormShow()
{
    PRListQr->close();
    PRListQr->open();

    PdfQr->close();
    PdfQr->setSql(kPdfSql);
    PdfQr->setParam(QStringLiteral("proj_id"), numberOrNull(m_projId));
    PdfQr->setParam(QStringLiteral("main_year_id"), numberOrNull(m_mainYearId));
    PdfQr->open();

    reloadList();
}

void CostEstimateFormsWindow::reloadList()
{
    ListQr->close();
    ListQr->setSql(kListSql);
    ListQr->setParam(QStringLiteral("proj_id"), numberOrNull(m_projId));
    ListQr->setParam(QStringLiteral("main_year_id"), numberOrNull(m_mainYearId));
    ListQr->open();
}

bool CostEstimateFormsWindow::newDocumentPending() const
{
    return PdfQr->active() && PdfQr->state() == kit::Dataset::State::Insert;
}

void CostEstimateFormsWindow::newDocument()
{
    // A new document without its file yet is the one the user goes on with, with the kind chosen
    // for it (a kind chosen first starts it).
    if (newDocumentPending() && PdfQr->isNull(QStringLiteral("pdf"))) {
        reloadList();
        txtNameFile->setText(kAskAttach);
        return;
    }
    startNewDocument();
    showKind(QVariant()); // the new document has no kind yet
}

void CostEstimateFormsWindow::startNewDocument()
{
    // A new document left without file and kind holds nothing worth keeping: it is dropped
    // instead of being stored as an empty document when the next one starts.
    if (newDocumentPending() && PdfQr->isNull(QStringLiteral("pdf"))
        && PdfQr->isNull(QStringLiteral("pr_list_id")))
        PdfQr->cancel();
    PdfQr->append();
    PdfQr->setValue(QStringLiteral("proj_id"), numberOrNull(m_projId));
    PdfQr->setValue(QStringLiteral("main_year_id"), numberOrNull(m_mainYearId));
    reloadList();
    txtNameFile->setText(kAskAttach);
}

void CostEstimateFormsWindow::showKind(const QVariant& kind)
{
    const QScopedValueRollback showing(m_showingKind, true);
    txtPR45->setValue(kind);
}

// A kind chosen while no new document is pending starts one, as attaching a file does: the kind
// is always the new document's.
void CostEstimateFormsWindow::txtPR45PropertiesEditValueChanged()
{
    if (m_showingKind)
        return;
    const QVariant kind = txtPR45->value();
    if (!newDocumentPending()) {
        if (kind.isNull())
            return;
        startNewDocument();
    }
    PdfQr->setValue(QStringLiteral("pr_list_id"), kind);
}

void CostEstimateFormsWindow::attachFile()
{
    const QString fileName =
        kit::dialogs().openFileName(QStringLiteral("แนบเอกสาร"), QStringLiteral("PDF Files (*.pdf)"));
    if (fileName.isEmpty())
        return;

    // The file is checked before anything changes: a file that is gone, no whole PDF, or more
    // than the server can take is refused with the reason.
    const ChosenFile chosen = readChosenFile(fileName, serverPacketLimit());
    if (!chosen.refusal.isEmpty()) {
        kit::showError(chosen.refusal);
        return;
    }
    const QByteArray& bytes = chosen.bytes;

    // A file always goes into a new document: never over a stored one, never into a row
    // without its project.
    if (!newDocumentPending())
        startNewDocument();

    AcroPDF1->show();
    AcroPDF1->setSrc(fileName);

    PdfQr->edit();
    PdfQr->setValue(QStringLiteral("pdf"), QVariant());
    PdfQr->setValue(QStringLiteral("pdf"), bytes);
    txtNameFile->setText(fileName);
}

void CostEstimateFormsWindow::saveDocument()
{
    PdfQr->postIfEditing();
    // the kind selector is emptied for the next document, which starts at once
    reloadList();
    newDocument();
}

void CostEstimateFormsWindow::deleteDocument()
{
    if (!ListQr->active() || ListQr->isEmpty())
        return;
    if (!kit::confirm(QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?")))
        return;
    const qint64 prId = ListQr->asInteger(QStringLiteral("pr_id"));
    ListQr->deleteRow();
    // The document is gone: it is no longer shown, and its viewing file goes with it.
    if (AcroPDF1->src() == viewingFile(prId)) {
        AcroPDF1->setSrc(QStringLiteral("none"));
        AcroPDF1->hide();
    }
    QFile::remove(viewingFile(prId));
    kit::showMessage(QStringLiteral("ลบข้อมูลสำเร็จ"));
}

void CostEstimateFormsWindow::cancelDocumentEdit()
{
    PdfQr->cancel();
    showKind(QVariant()); // the kind went with the new document
    txtNameFile->setText(kNoAttach);
    // the cancelled file is no longer shown as if it were attached
    AcroPDF1->setSrc(QStringLiteral("none"));
    AcroPDF1->hide();
}

QList<kit::Dataset*> CostEstimateFormsWindow::pendingDatasets() const
{
    QList<kit::Dataset*> pending = kit::FormBase::pendingDatasets();
    if (newDocumentPending() && PdfQr->isNull(QStringLiteral("pdf"))
        && PdfQr->isNull(QStringLiteral("pr_list_id")))
        pending.removeAll(PdfQr);
    return pending;
}

void CostEstimateFormsWindow::documentRowChosen()
{
    WaitCursor wait;
    AcroPDF1->setSrc(QStringLiteral("none"));
    AcroPDF1->hide();
    if (ListQr->rowCount() < 1 || ListQr->isNull(QStringLiteral("pdf")))
        return;
    const QByteArray bytes = ListQr->asBytes(QStringLiteral("pdf"));
    if (bytes.isEmpty())
        return;

    AcroPDF1->show();
    const QString path = viewingFile(ListQr->asInteger(QStringLiteral("pr_id")));
    if (QFile::exists(path) && !QFile::remove(path))
        throw kit::Error(QStringLiteral("ไม่สามารถลบไฟล์ %1 ได้").arg(path));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        const QString reason = out.errorString();
        out.close();
        QFile::remove(path);
        throw kit::Error(QStringLiteral("ไม่สามารถเขียนไฟล์ %1 ได้: %2").arg(path, reason));
    }
    out.close();
    if (QFile::exists(path))
        AcroPDF1->LoadFile(path);
}

// ---- files -------------------------------------------------------------------------------------

QString CostEstimateFormsWindow::viewingFolder()
{
    // Made once per run in the user's temporary folder with owner-only permissions, and removed
    // with its files when the program ends: attachments never lie around for other users.
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/velmora-XXXXXX"));
        if (!folder->isValid())
            throw kit::Error(QStringLiteral("ไม่สามารถสร้างโฟลเดอร์ชั่วคราวสำหรับแสดงเอกสารได้: %1")
                                 .arg(folder->errorString()));
        QFile::setPermissions(folder->path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return folder->path();
}

QString CostEstimateFormsWindow::viewingFile(qint64 prId)
{
    return viewingFolder() + QStringLiteral("/temp") + QString::number(prId) + QStringLiteral(".pdf");
}

qint64 CostEstimateFormsWindow::serverPacketLimit()
{
    kit::Dataset q;
    q.setSql(QStringLiteral("SELECT @@max_allowed_packet AS packet"));
    q.open();
    return q.asInteger(QStringLiteral("packet"));
}

CostEstimateFormsWindow::ChosenFile CostEstimateFormsWindow::readChosenFile(const QString& fileName, qint64 packetLimit)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    const QFileInfo info(fileName);
    if (!info.exists())
        return {{}, QStringLiteral("ไม่พบไฟล์ %1 (อาจถูกย้ายหรือลบไปแล้ว) กรุณาเลือกไฟล์อีกครั้ง").arg(shown)};
    QFile file(fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("ไม่สามารถอ่านไฟล์ %1 ได้ กรุณาตรวจสอบว่าเปิดไฟล์นี้ได้ แล้วลองอีกครั้ง").arg(shown)};

    // The size first: a file the server cannot take is not read into memory at all.
    QString refusal = refusalFor(file.peek(5), file.size(), packetLimit);
    if (file.size() == 0 || !refusal.isEmpty())
        return {{}, file.size() == 0 ? emptyFileRefusal(shown) : refusal};

    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("อ่านไฟล์ %1 ไม่สำเร็จ กรุณาลองอีกครั้ง").arg(shown)};
    file.close();
    // What was read counts, not what the folder said a moment before: the file may have changed.
    if (bytes.isEmpty())
        return {{}, emptyFileRefusal(shown)};
    refusal = refusalFor(bytes.left(5), bytes.size(), packetLimit);
    if (!refusal.isEmpty())
        return {{}, refusal};
    // A whole PDF ends with its end-of-file marker; readers accept it within the last 1024
    // bytes. Without it the file was cut short (an interrupted download or copy).
    if (!bytes.right(1024).contains("%%EOF"))
        return {{}, QStringLiteral("ไฟล์ PDF %1 ไม่สมบูรณ์ (อาจดาวน์โหลดหรือคัดลอกมาไม่ครบ) จึงแนบไม่ได้ "
                                   "กรุณาเลือกไฟล์ที่สมบูรณ์")
                        .arg(shown)};
    // The PDF reader has the last word, on the bytes that were read (the file may have changed
    // or gone since): a file it cannot make out could never be shown. (A PDF locked with a
    // password is whole; it is attached as it is.)
    if (!pdfReaderAccepts(bytes))
        return {{}, QStringLiteral("ไฟล์ PDF %1 เสียหาย เปิดอ่านไม่ได้ จึงแนบไม่ได้ กรุณาเลือกไฟล์อื่น").arg(shown)};
    return {std::move(bytes), QString()};
}

QString CostEstimateFormsWindow::refusalFor(const QByteArray& head, qint64 size, qint64 packetLimit)
{
    if (!head.startsWith("%PDF-"))
        return QStringLiteral("ไฟล์ที่เลือกไม่ใช่เอกสาร PDF จึงแนบไม่ได้ กรุณาเลือกไฟล์ PDF (.pdf)");
    if (packetLimit > 0 && size + kStatementRoom > packetLimit)
        return QStringLiteral("ไฟล์มีขนาด %1 MB ใหญ่เกินกว่าที่ฐานข้อมูลรับได้ (ไม่เกิน %2 MB) จึงแนบไม่ได้")
            .arg(megabytes(size), megabytes(packetLimit - kStatementRoom));
    return QString();
}
