#include "dataset/ImportWindow.h"

#include "kit/data/Connection.h"
#include "kit/data/Dataset.h"
#include "kit/data/Errors.h"
#include "kit/data/TransactionRetry.h"
#include "kit/ui/FormBuilders.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Guard.h"
#include "kit/ui/Icons.h"
#include "kit/ui/Int64SpinBox.h"
#include "kit/ui/HeaderStrip.h"
#include "kit/xls/GridExport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>


namespace {

// How often the import loop lets the window handle its pending events (10 times a second).
constexpr qint64 kEventIntervalMs = 100;

// The data-set grid is headed by the field names. Numeric fields stay numbers (also in the
// spreadsheet export), the import date a date; everything else is text.
const QStringList kDataSetFields{
    QStringLiteral("proj_id"), QStringLiteral("main_year"), QStringLiteral("proj_numb_name"),
    QStringLiteral("proj_numb_sub_name"), QStringLiteral("money_name"), QStringLiteral("proj_name_full"),
    QStringLiteral("proj_name"), QStringLiteral("plan_work_name"), QStringLiteral("house_name"),
    QStringLiteral("moo"), QStringLiteral("tmb"), QStringLiteral("amp"), QStringLiteral("chw"),
    QStringLiteral("c_code"), QStringLiteral("full_name"), QStringLiteral("site"), QStringLiteral("dot_id"),
    QStringLiteral("dat_name"), QStringLiteral("m23"), QStringLiteral("p23"), QStringLiteral("d1"),
    QStringLiteral("d1_name"), QStringLiteral("money_proj"), QStringLiteral("year_1"),
    QStringLiteral("year_1_status"), QStringLiteral("mn_st_m1"), QStringLiteral("year_2"),
    QStringLiteral("year_2_status"), QStringLiteral("mn_st_m2"), QStringLiteral("year_3"),
    QStringLiteral("year_3_status"), QStringLiteral("mn_st_m3"), QStringLiteral("year_4"),
    QStringLiteral("year_4_status"), QStringLiteral("mn_st_m4"), QStringLiteral("year_5"),
    QStringLiteral("year_5_status"), QStringLiteral("mn_st_m5"), QStringLiteral("proj_mn_fullname"),
    QStringLiteral("org_id"), QStringLiteral("org_sort_name"), QStringLiteral("org_full_name"),
    QStringLiteral("proj_admin_chk_id"), QStringLiteral("proj_admin_chk"), QStringLiteral("proj_status_id"),
    QStringLiteral("proj_status"),
};

const QSet<QString> kNumericFields{
    QStringLiteral("proj_id"), QStringLiteral("dot_id"), QStringLiteral("m23"), QStringLiteral("money_proj"),
    QStringLiteral("year_1"), QStringLiteral("year_2"), QStringLiteral("year_3"), QStringLiteral("year_4"),
    QStringLiteral("year_5"), QStringLiteral("year_1_status"), QStringLiteral("year_2_status"),
    QStringLiteral("year_3_status"), QStringLiteral("year_4_status"), QStringLiteral("year_5_status"),
    QStringLiteral("org_id"), QStringLiteral("proj_admin_chk_id"), QStringLiteral("proj_status_id"),
};

} // namespace

// While an import runs: the import and export buttons are disabled and the window refuses to
// close; everything comes back when the run ends, also when it ends with an error.
class ImportWindow::RunningImport {
public:
    explicit RunningImport(ImportWindow* w)
        : m_w(w), m_importWasEnabled(w->importButton->isEnabled()), m_exportWasEnabled(w->exportButton->isEnabled())
    {
        m_w->m_importRunning = true;
        m_w->importButton->setEnabled(false);
        m_w->exportButton->setEnabled(false);
    }
    ~RunningImport()
    {
        if (m_w->m_loopRow >= 0) { // a failure ended the run: show where it stopped
            m_w->showProgress();
            m_w->m_loopRow = -1;
        }
        m_w->importButton->setEnabled(m_importWasEnabled);
        m_w->exportButton->setEnabled(m_exportWasEnabled);
        m_w->m_importRunning = false;
    }
    RunningImport(const RunningImport&) = delete;
    RunningImport& operator=(const RunningImport&) = delete;

private:
    ImportWindow* m_w;
    bool m_importWasEnabled;
    bool m_exportWasEnabled;
};

ImportWindow::ImportWindow(QWidget* owner)
    : kit::FormBase(owner)
{
    setObjectName(QStringLiteral("ImportProjectFrm"));
    setCaption(QStringLiteral("ฟอร์มนำเข้าข้อมูลโครงการใหม่ในปีงบประมาณฯ"));
    setOpenMaximised(true);
    buildQueries();
    buildLayout();
    connectHandlers();
}

ImportWindow::~ImportWindow() = default;

void ImportWindow::buildQueries()
{
    // One row per project: the view has a row for each master plan of a project, and the list,
    // its count and the number of projects to import all count projects.
    ListQr = kit::makeDataset(
        this, QStringLiteral("ListQr"),
        QStringLiteral(
            "SELECT DISTINCT main_year_id, main_year, proj_id, proj_name, org_sort_name "
            "FROM show_project_data_new WHERE proj_admin_chk_id =3 AND "
            "CONCAT(main_year_id,'-',proj_id) NOT IN (SELECT CONCAT(main_year_id,'-',proj_id) FROM data_project "
            "WHERE main_year_id in (SELECT main_year_id FROM main_year WHERE main_year_status='YES' ) )"));
    ProjectQr = kit::makeDataset(this, QStringLiteral("ProjectQr"), QStringLiteral("SELECT * FROM data_project"));
    auto statement = [this](const char* name, const QString& sql) {
        return kit::makeDataset(this, QString::fromLatin1(name), sql);
    };
    ChkQr = statement("ChkQr", QStringLiteral("SELECT * FROM data_project WHERE proj_id = :id"));
    DeleteQr = statement("DeleteQr", QStringLiteral("DELETE FROM data_project WHERE proj_id = :id"));
    ImportQr = statement("ImportQr", QStringLiteral(
        "INSERT INTO data_project (SELECT *,DATE(NOW()) as c_date FROM show_project_data_new WHERE proj_id = :id)"));
    UpdateQr = statement("UpdateQr", QStringLiteral("UPDATE data_project SET proj_admin_chk_id=5 WHERE proj_id = :id"));
    // Only a project that still waits for import (see importProject).
    TakeFromRegisterQr = statement("TakeFromRegisterQr", QStringLiteral(
        "UPDATE regist_project_new SET proj_admin_chk_id=5 WHERE proj_id = :id AND proj_admin_chk_id = 3"));
}

void ImportWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);

    // Header bar with the caption; it also holds the hidden project number of the current row.
    auto* headerBar = new QHBoxLayout;
    header = new kit::HeaderStrip(QStringLiteral("ฟอร์มนำเข้าข้อมูลโครงการใหม่ในปีงบประมาณฯ"), this);
    headerBar->addWidget(header, 1);
    txtProj_ID = new kit::DbEdit(this);
    txtProj_ID->setObjectName(QStringLiteral("txtProj_ID"));
    txtProj_ID->setLabelText(QStringLiteral("proj_id"));
    txtProj_ID->bind(ListQr, QStringLiteral("proj_id"));
    txtProj_ID->setReadOnly(true);
    txtProj_ID->setVisible(false);
    headerBar->addWidget(txtProj_ID);
    root->addLayout(headerBar);

    // The waiting list (narrow, left) and the data set (wide, right).
    auto* grids = new QHBoxLayout;
    waitingGroup = new QGroupBox(QStringLiteral("โครงการใหม่ (รอส่งโครงการหลัก)"), this);
    waitingGrid = new kit::DbGrid(waitingGroup);
    waitingGrid->setObjectName(QStringLiteral("waitingGrid"));
    waitingGrid->setLabelText(waitingGroup->title());
    waitingGrid->setDataset(ListQr);
    waitingGrid->setGroupByBoxVisible(false);
    waitingGrid->setColumns({
        {QStringLiteral("ปีงบฯ"), QStringLiteral("main_year")},
        {QStringLiteral("โครงการฯ"), QStringLiteral("proj_name")},
        {QStringLiteral("หน่วยดำเนินการ"), QStringLiteral("org_sort_name")},
    });
    auto* waitingBox = new QVBoxLayout(waitingGroup);
    waitingBox->addWidget(waitingGrid);
    grids->addWidget(waitingGroup, 2);

    dataSetGroup = new QGroupBox(QStringLiteral("ข้อมูลโครงการ 5 ปี (โครงการหลัก) "), this);
    dataSetGrid = new kit::DbGrid(dataSetGroup);
    dataSetGrid->setObjectName(QStringLiteral("dataSetGrid"));
    dataSetGrid->setLabelText(dataSetGroup->title().trimmed());
    dataSetGrid->setDataset(ProjectQr);
    dataSetGrid->setGroupByBoxVisible(false);
    for (const QString& field : kDataSetFields) {
        if (kNumericFields.contains(field))
            dataSetGrid->addColumn({QString(), field, kit::ColumnKind::Number, QStringLiteral("0")});
        else
            dataSetGrid->addColumn({QString(), field});
    }
    auto* dataSetBox = new QVBoxLayout(dataSetGroup);
    dataSetBox->addWidget(dataSetGrid);
    grids->addWidget(dataSetGroup, 3);
    root->addLayout(grids, 1);

    // Bottom bar.
    auto* bottom = new QHBoxLayout;
    waitingLabel = new QLabel(QStringLiteral("โครงการใหม่ รอนำเข้า: "), this);
    waitingLabel->setObjectName(QStringLiteral("waitingLabel"));
    bottom->addWidget(waitingLabel);
    importCountField = new kit::DbSpinEdit(this);
    importCountField->setObjectName(QStringLiteral("importCountField"));
    importCountField->setLabelText(QStringLiteral("จำนวนโครงการที่จะนำเข้า"));
    importCountField->setDisplayFormat(QStringLiteral("0"));
    importCountField->setRange(-999999, 999999);
    importCountField->setValue(0);
    importCountField->spinBox()->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    importCountField->setFixedWidth(110);
    waitingLabel->setBuddy(importCountField->spinBox());
    bottom->addWidget(importCountField);
    importButton = kit::makeButton(this, QStringLiteral("importButton"), QStringLiteral("นำเข้าโครงการ"),
                                   QStringLiteral("import"), 0);
    importButton->setEnabled(false);
    bottom->addWidget(importButton);
    bottom->addSpacing(24);
    dataSetCountLabel = new QLabel(QStringLiteral("โครงการ 5 ปี : "), this);
    dataSetCountLabel->setObjectName(QStringLiteral("dataSetCountLabel"));
    bottom->addWidget(dataSetCountLabel);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setAccessibleName(QStringLiteral("ความคืบหน้าการนำเข้า"));
    progressBar->setVisible(false);
    bottom->addWidget(progressBar, 1);
    bottom->addStretch(1);
    exportButton = kit::makeButton(this, QStringLiteral("exportButton"), QStringLiteral("ส่งออกข้อมูล Excel"),
                                   QStringLiteral("excel"), 0);
    bottom->addWidget(exportButton);
    root->addLayout(bottom);
}

void ImportWindow::connectHandlers()
{
    kit::on(ListQr, &kit::Dataset::afterOpen, this, &ImportWindow::ListQrAfterOpen);
    kit::on(ProjectQr, &kit::Dataset::afterOpen, this, &ImportWindow::ProjectQrAfterOpen);
    kit::on(importButton, &QPushButton::clicked, this, &ImportWindow::importProjects);
    kit::on(exportButton, &QPushButton::clicked, this, &ImportWindow::exportDataSet);
}

void ImportWindow::FormShow()
{
    ListQr->close();
    ListQr->open();
    if (ListQr->rowCount() == 0) {
        importButton->setEnabled(false);
        kit::showMessage(QStringLiteral("ไม่มีโครงการที่ต้องนำเข้า!!!"));
    } else {
        importButton->setEnabled(true);
        kit::showMessage(QStringLiteral("มีโครงการที่ต้องนำเข้า : ") + QString::number(ListQr->rowCount())
                         + QStringLiteral(" โครงการ"));
    }
    ProjectQr->close();
    ProjectQr->open();
}

void ImportWindow::ListQrAfterOpen()
{
    waitingLabel->setText(QStringLiteral("โครงการใหม่ รอนำเข้า: "));
    importCountField->setValue(ListQr->rowCount());
}

// The data set holds one row per master plan of a project: the label counts projects.
void ImportWindow::ProjectQrAfterOpen()
{
    QSet<QString> projects;
    for (int r = 0; r < ProjectQr->rowCount(); ++r) {
        const QVariant id = ProjectQr->valueAt(r, QStringLiteral("proj_id"));
        if (!id.isNull())
            projects.insert(id.toString());
    }
    dataSetCountLabel->setText(QStringLiteral("โครงการ 5 ปี : ") + QString::number(projects.size())
                               + QStringLiteral(" โครงการ"));
}

// The statements of one project run in one transaction: a failure leaves the project exactly as
// it was (its earlier copy included) and goes on to the caller. A transaction that lost against
// another user's write at the same moment (a cluster's other node) runs once more.
//
// The register row's review code moves from 3 to 5 first. That update takes the row's lock until
// the commit, so an import of the same project by another administrator at the same moment waits
// for it and then finds the project taken; and a project that was sent back, reopened or deleted
// after the list was read matches no row. Such a project is left as it is (its earlier copy
// included) and false is returned.
bool ImportWindow::importProject(const QString& projId)
{
    // The id as the number it is: the statements then send it within their EXECUTE, with no
    // session variable to set first (data/SessionStatements.h).
    bool isNumber = false;
    const qlonglong number = projId.toLongLong(&isNumber);
    const QVariant id = isNumber ? QVariant(number) : QVariant(projId);
    for (kit::Dataset* q : {ChkQr, DeleteQr, ImportQr, UpdateQr, TakeFromRegisterQr})
        q->setParam(QStringLiteral("id"), id);
    ++m_progressPosition;

    bool taken = false;
    kit::runTransaction(nullptr, [this, &taken] {
        taken = TakeFromRegisterQr->execute() > 0;
        if (!taken)
            return;
        ChkQr->close();
        ChkQr->open();
        const bool copied = !ChkQr->isEmpty();
        ChkQr->close();
        if (copied)
            DeleteQr->execute();
        ImportQr->execute();
        UpdateQr->execute();
    });
    return taken;
}

// The projects a run left alone, for the message at its end: at most 20 by name.
QString ImportWindow::skippedText(const QStringList& skipped)
{
    constexpr qsizetype kNamed = 20;
    QString text = QStringLiteral("ไม่ได้นำเข้า %1 โครงการ เพราะมีการเปลี่ยนแปลงหลังจากแสดงรายการ "
                                  "(ถูกส่งกลับแก้ไข ถูกลบ หรือมีผู้นำเข้าไปแล้ว):")
                       .arg(skipped.size());
    for (const QString& project : skipped.mid(0, kNamed))
        text += QStringLiteral("\n- ") + project;
    if (skipped.size() > kNamed)
        text += QStringLiteral("\nและอีก %1 โครงการ").arg(skipped.size() - kNamed);
    return text;
}

void ImportWindow::importProjects()
{
    if (m_importRunning)
        return;
    const RunningImport running(this);

    progressBar->setVisible(true);
    // A bar whose maximum is 0 runs its busy animation for ever: an empty list is shown as one
    // step, complete once the run has ended.
    const int total = ListQr->rowCount();
    progressBar->setRange(0, qMax(total, 1));
    ListQr->first();

    // The number box says how many projects of the list to take, from the top; the list ends
    // the run when the number is larger.
    const QVariant spinValue = importCountField->value();
    const qint64 count = qBound(qint64(0), spinValue.isNull() ? qint64(0) : spinValue.toLongLong(), qint64(total));
    // The loop keeps its own place in the list and reads the project's number from that row: a
    // click into the list while pending events are handled must not change which project
    // comes next.
    m_loopRow = ListQr->currentRow();
    m_progressPosition = 0;
    m_remaining = count;
    showProgress();
    // Pending events (repaints, clicks) are handled between projects, at most every 100 ms, and
    // the list's current row, the spin edit and the progress bar are brought up to date just
    // before: repainting the window after every project would cost more than the project's
    // own statements.
    QElapsedTimer sinceEvents;
    QStringList skipped;
    for (qint64 done = 0; done < count && m_loopRow >= 0; ++done) {
        const QString projId = ListQr->valueAt(m_loopRow, QStringLiteral("proj_id")).toString();
        const QString projName = ListQr->valueAt(m_loopRow, QStringLiteral("proj_name")).toString();
        try {
            if (!importProject(projId))
                skipped << QStringLiteral("รหัส %1 %2").arg(projId, projName);
        } catch (const kit::Error& e) {
            // The run stops at this project (left exactly as it was): say which one it is.
            QString text = QStringLiteral("นำเข้าโครงการรหัส %1 (%2) ไม่สำเร็จ\n%3").arg(projId, projName, e.message());
            if (!skipped.isEmpty())
                text += QStringLiteral("\n\n") + skippedText(skipped);
            throw kit::Error(text);
        }
        m_loopRow = qMin(m_loopRow + 1, ListQr->rowCount() - 1); // on the last row it stays there
        m_remaining = count - done - 1;
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= kEventIntervalMs) {
            showProgress();
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
    showProgress();
    m_loopRow = -1;
    if (total == 0)
        progressBar->setValue(progressBar->maximum());

    QString message = QStringLiteral("ระบบโอนย้ายโครงการไปที่ฐานข้อมูลหลักสำเร็จ");
    if (!skipped.isEmpty())
        message += QStringLiteral("\n\n") + skippedText(skipped);
    kit::showMessage(message);
    ListQr->close();
    ListQr->open();
    ProjectQr->close();
    ProjectQr->open();
}

// Shows where the run stands: the progress bar's position, what is still to go in the spin
// edit, and the project next in turn as the list's current row.
void ImportWindow::showProgress()
{
    progressBar->setValue(int(qMin<qint64>(m_progressPosition, progressBar->maximum())));
    importCountField->setValue(m_remaining);
    if (m_loopRow >= 0 && ListQr->active())
        ListQr->moveTo(m_loopRow);
}

void ImportWindow::exportDataSet()
{
    if (m_importRunning)
        return;
    kit::exportGridToXls(QStringLiteral("project5year.xls"), dataSetGrid);
}

void ImportWindow::reject()
{
    if (m_importRunning)
        return; // the window stays open until the import has finished
    kit::FormBase::reject();
}

void ImportWindow::closeEvent(QCloseEvent* event)
{
    if (m_importRunning) {
        event->ignore();
        return;
    }
    kit::FormBase::closeEvent(event);
}
