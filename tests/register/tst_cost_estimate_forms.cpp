// The cost-estimate attachment window driven as a user would: opened from sheet 9 of the register
// window, attaching real PDF files (made here with QPdfWriter), saving, listing, viewing through
// the private viewing folder, deleting, cancelling, and the files it refuses.
#include "tests/support/ShownWindow.h"
#include "register/ProjectRegisterWindow.h"
#include "register/CostEstimateFormsWindow.h"
#include "tests/register/RegisterDriver.h"
#include "tests/support/ScratchDb.h"
#include "db/UserSlots.h"

#include "kit/data/Dataset.h"
#include "kit/pdf/PdfViewer.h"
#include "kit/ui/DbEditors.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The text the file label shows while no file is attached. It is compared against txtNameFile when
// the window opens, after a save resets the pending document, and after a cancelled file dialog.
const QString kAskAttach = QStringLiteral("เอกสารแนบ : กรุณาแนบเอกสาร!!!");
// The question the delete button must ask. deleteAsksFirst expects the recorded confirmations to
// hold exactly this one entry, whether the user answers OK or Cancel.
const QString kAskDelete = QStringLiteral("ต้องการลบข้อมูลใช่หรือไม่?");

// Returns the digest as hex text, so it can be compared directly with the hex string that the SQL
// SHA2(pdf, 256) queries return as a byte array.
QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Gives an empty array when the file cannot be opened. A viewing file that was never written then
// hashes as no bytes, so the comparison fails instead of the test stopping.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Truncates and rewrites the file. A failed QVERIFY or QCOMPARE here returns only from this
// helper; the test is still marked failed, but the caller's following lines run.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// A real PDF with `pages` pages, each carrying Thai text and its page number.
QString makePdf(const QString& path, int pages)
{
    // The painter on the writer produces the pages. The file on disk is only complete once the
    // painter is ended below.
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("แบบ ปร.4"));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Noto Sans Thai"));
    font.setPointSize(18);
    painter.setFont(font);
    // Starts a new page before every page but the first, so the file has exactly `pages` pages.
    // For example, 3 pages means two calls to newPage.
    for (int p = 1; p <= pages; ++p) {
        if (p > 1)
            writer.newPage();
        // Rectangles are in the writer's device units. Each page's text names its page number, so
        // page counts can be checked through the viewer.
        painter.drawText(QRect(200, 200, 8000, 1000), Qt::AlignLeft,
                         QStringLiteral("แบบแสดงรายการ ปริมาณงานและราคา หน้า %1").arg(p));
        painter.drawRect(QRect(200, 1400, 8000, 4000));
    }
    // Ending the painter finishes the PDF before the path is handed back and callers read the
    // file.
    painter.end();
    return path;
}

// Grows a real PDF to at least `size` bytes by an incremental update that adds one stream
// object full of random bytes: still a valid PDF with the same pages.
void padPdf(const QString& path, qint64 size)
{
    // Works on the file as Latin-1 text so that the regular expressions can find the trailer keys.
    // The bytes themselves are appended unchanged.
    QByteArray pdf = readAll(path);
    // Captures the trailer's /Size, the first unused object number, and its /Root reference. The
    // lazy match takes the first /Root after /Size, and both values are reused in the new trailer.
    const QRegularExpression trailer(QStringLiteral("/Size (\\d+).*?/Root (\\d+ \\d+ R)"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const auto t = trailer.match(QString::fromLatin1(pdf));
    QVERIFY(t.hasMatch());
    // Finds the offset of the existing cross-reference section from the final startxref. It
    // becomes /Prev, so readers chain the new section to the old one and still find every original
    // object.
    const auto sx = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"))
                        .match(QString::fromLatin1(pdf));
    QVERIFY(sx.hasMatch());
    // The new stream takes the number /Size named. For example, /Size 12 gives object 12 and a new
    // /Size of 13.
    const int objectNumber = t.captured(1).toInt();
    // Makes the appended "N 0 obj" start on its own line.
    if (!pdf.endsWith('\n'))
        pdf += '\n';
    // The padding is the shortfall from `size`, never negative. The object header, xref and
    // trailer come on top, so the result is slightly larger than `size`. For example, a 30000-byte
    // PDF grown to 41943040 gets 41913040 bytes of padding.
    const qint64 padding = qMax<qint64>(0, size - pdf.size());
    QByteArray noise(padding, Qt::Uninitialized);
    // A fixed seed makes the padding the same on every run.
    QRandomGenerator rng(4);
    // Fills the padding four bytes at a time from one 32-bit value per step.
    for (qint64 i = 0; i + 4 <= padding; i += 4) {
        const quint32 v = rng.generate();
        memcpy(noise.data() + i, &v, 4);
    }
    // The offset is taken before appending, because the xref entry must point at the first byte of
    // "N 0 obj".
    const qint64 objectOffset = pdf.size();
    pdf += QByteArray::number(objectNumber) + " 0 obj\n<< /Length " + QByteArray::number(noise.size())
         + " >>\nstream\n" + noise + "\nendstream\nendobj\n";
    const qint64 xrefOffset = pdf.size();
    // Adds a subsection with one entry for the new object: a ten-digit zero-padded offset,
    // generation 00000 and "n" for in use. With the " \n" ending, each entry is 20 bytes.
    pdf += "xref\n" + QByteArray::number(objectNumber) + " 1\n"
         + QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n \n";
    // The new trailer keeps the same /Root, so the pages are unchanged. /Size grows by one, and
    // startxref points at the section just written.
    pdf += "trailer\n<< /Size " + QByteArray::number(objectNumber + 1) + " /Root " + t.captured(2).toLatin1()
         + " /Prev " + sx.captured(1).toLatin1() + " >>\nstartxref\n" + QByteArray::number(xrefOffset)
         + "\n%%EOF\n";
    writeAll(path, pdf);
}

} // namespace

// Each test slot opens the register on a project, reaches the attachment window through sheet 9,
// and checks both the window and the scratch database. The _data slots run their test once per
// row, and init resets the documents table before each row.
class PR45FrmTest : public QObject {
    Q_OBJECT

    using TestSlots = registerdriver::TestSlots;

    // The database is built once from the two fixture scripts and is shared by all tests. Only
    // pr4_5_list is reset between them.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    // Holds the logged-in user. It is registered as the user slot holder in initTestCase and
    // filled by logIn before each register opens.
    TestSlots m_slots;
    // Recreated in init. Tests queue file and confirmation answers here and read back the errors,
    // messages, confirmations and file-dialog titles the window produced.
    kit::ScriptedDialogs* m_dialogs = nullptr;
    // The register window of the running test. It is destroyed in cleanup, so each test starts
    // with a fresh one.
    std::unique_ptr<ProjectRegisterWindow> m_input;
    // Holds every PDF and bad file the tests write. It is removed with the test object at the end
    // of the run.
    QTemporaryDir m_files;

    // Logs in as the admin user before the register is created, then selects the project in the
    // register's list.
    void openRegisterAt(int projId)
    {
        m_slots.logIn(QStringLiteral("1100000000011"), QString(), QStringLiteral("admin"), QStringLiteral("1"),
                      QStringLiteral("1"));
        m_input = registerdriver::openRegister();
        registerdriver::selectProject(m_input.get(), projId);
    }

    // Opens the attachment window from the register's sheet 9 for the project; `act` works in it.
    // `reach`, when given, moves the register's list on from the project first, as a user would.
    void withAttachments(int projId, const std::function<void(CostEstimateFormsWindow*)>& act,
                         const std::function<void()>& reach = {})
    {
        // Opens the register first, so that `reach` can move its list before sheet 9's button is
        // pressed.
        openRegisterAt(projId);
        if (reach)
            reach();
        // Set only when the attachment window actually appeared. It is checked after the click
        // returns, so a button that opens nothing fails the test.
        bool ran = false;
        // The runner replaces the modal loop: the click below runs `act` synchronously while the
        // dialog is shown. A failed QVERIFY inside the lambda returns only from the lambda.
        kit::setModalRunner([&](QDialog* dialog) {
            dialog->show();
            auto* w = qobject_cast<CostEstimateFormsWindow*>(dialog);
            QVERIFY(w);
            ran = true;
            act(w);
        });
        // The button must be visible for the selected project before editing starts.
        QVERIFY2(!m_input->btn_pr45->isHidden(), "the button shows for budget source 1");
        // Editing the project; sheet 9 stands open as the save-and-next sequence leaves it.
        click(m_input->btn_edit);
        m_input->setSheetEnabled(m_input->readinessSheet, true);
        m_input->sheetTabs->setCurrentWidget(m_input->readinessSheet);
        QVERIFY(m_input->btn_pr45->isEnabled());
        click(m_input->btn_pr45);
        // The runner is cleared at once, so any later modal dialog in the test is not routed into
        // `act`.
        kit::setModalRunner({});
        QVERIFY(ran);
        // After the modal call returns, no attachment window may remain open.
        QVERIFY(testsupport::openWindows<CostEstimateFormsWindow>().isEmpty());
    }

    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The answer must be queued before the click, because the button's file dialog takes the next
    // queued answer. With nothing queued, the dialog counts as cancelled.
    void attach(CostEstimateFormsWindow* w, const QString& file)
    {
        m_dialogs->fileAnswers.enqueue(file);
        click(w->attachButton);
    }

    // Tries each item until the combo's value equals `kind`, leaving that item chosen. If no item
    // matches, the test fails.
    static void chooseKind(CostEstimateFormsWindow* w, int kind)
    {
        for (int i = 0; i < w->txtPR45->itemCount(); ++i) {
            w->txtPR45->chooseIndex(i);
            if (w->txtPR45->value().toInt() == kind)
                return;
        }
        QFAIL("no such kind");
    }

    // Finds the list row whose pr_id matches, or returns -1 when the document is not listed.
    static int listRowOf(CostEstimateFormsWindow* w, qint64 prId)
    {
        for (int r = 0; r < w->ListQr->rowCount(); ++r)
            if (w->ListQr->valueAt(r, QStringLiteral("pr_id")).toLongLong() == prId)
                return r;
        return -1;
    }

    int count(const QString& sql) { return m_db->scalar(sql).toInt(); }
    // The highest pr_id is taken as the row the latest save inserted.
    qint64 lastPrId() { return m_db->scalar(QStringLiteral("SELECT MAX(pr_id) FROM pr4_5_list")).toLongLong(); }

    // The documents already stored: one for project 201 in its period and one under the
    // earlier period.
    QByteArray m_storedPdf;
    // The pr_id of project 201's period-2 document, the one the window lists. It is read again in
    // init because init reinserts the rows.
    qint64 m_storedId = 0;

private slots:
    // Runs once. It builds the database, registers the slot holder, and makes the two-page PDF
    // that init stores.
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{
            QStringLiteral("tests/support/fixtures/base.sql"), QStringLiteral("tests/register/fixtures/attach.sql")});
        setUserSlotHolder(&m_slots);
        m_storedPdf = readAll(makePdf(m_files.filePath(QStringLiteral("stored.pdf")), 2));
        // The stored bytes must start like a PDF.
        QVERIFY(m_storedPdf.startsWith("%PDF-"));
    }

    // Before every test row, the table holds only two rows for project 201: one in period 2 with
    // kind 1 and one in period 1 with kind 2, both with the same PDF. Totals such as 3 in later
    // tests are these two plus one saved row.
    void init()
    {
        m_db->exec(QStringLiteral("DELETE FROM pr4_5_list"));
        kit::Dataset q;
        q.setSql(QStringLiteral("INSERT INTO pr4_5_list (proj_id, main_year_id, pr_list_id, pdf) "
                                "VALUES (201, 2, 1, :pdf), (201, 1, 2, :pdf)"));
        q.setParam(QStringLiteral("pdf"), m_storedPdf);
        q.execute();
        m_storedId = m_db->scalar(QStringLiteral("SELECT pr_id FROM pr4_5_list WHERE main_year_id = 2")).toLongLong();
        // Installed fresh for each test, so queued answers and recorded messages start empty.
        m_dialogs = kit::installScriptedDialogs();
    }

    // Clears the modal runner even when a test failed inside it. Then it drops the register
    // window.
    void cleanup()
    {
        kit::setModalRunner({});
        m_input.reset();
    }

    // Unhooks the slot holder and the dialogs before the database goes away.
    void cleanupTestCase()
    {
        setUserSlotHolder(nullptr);
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // ---- opening -------------------------------------------------------------------------------

    void opensWithTheProjectsDocumentsOfItsPeriod()
    {
        // Project 201 opens in period 2 with its id field hidden, five kinds to choose from, and
        // only the period-2 document listed.
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("แบบบันทึก ปร.4 / ปร.5"));
            QCOMPARE(w->ProjID->text(), QStringLiteral("201"));
            QCOMPARE(w->MainYearID->text(), QStringLiteral("2"));
            QVERIFY(w->ProjID->isHidden());
            QCOMPARE(w->txtNameFile->text(), kAskAttach);
            QCOMPARE(w->txtPR45->itemCount(), 5);
            QVERIFY(w->cxDBTextEdit1->isHidden());
            QVERIFY(w->cxDBTextEdit2->isHidden());
            // The document of the earlier period is not listed.
            QCOMPARE(w->ListQr->rowCount(), 1);
            // Column 0 is the row's ordinal and column 1 the kind's name; the stored document has
            // kind 1.
            QCOMPARE(w->documentsGrid->displayText(0, 0), QStringLiteral("1"));
            QCOMPARE(w->documentsGrid->displayText(0, 1), QStringLiteral("ปร.4"));
            // The window starts in browse mode; a new document only begins with a command or a
            // chosen file.
            QCOMPARE(w->PdfQr->state(), kit::Dataset::State::Browse);
            // "none" is the viewer's source when it shows nothing.
            QCOMPARE(w->AcroPDF1->src(), QStringLiteral("none"));
            // The splitter holds two panes.
            QVERIFY(w->cxSplitter1->count() == 2);
        });
    }

    // ---- attaching and saving --------------------------------------------------------------------

    void attachedPdfIsStoredByteForByteAndViewed_data()
    {
        // Each row gives a page count and a kind, so both a single-page and a multi-page file are
        // stored and viewed.
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("kind");
        QTest::newRow("one page, ปร.4") << 1 << 1;
        QTest::newRow("five pages, ปร.5") << 5 << 2;
    }
    void attachedPdfIsStoredByteForByteAndViewed()
    {
        QFETCH(int, pages);
        QFETCH(int, kind);
        const QString file = makePdf(m_files.filePath(QStringLiteral("form%1.pdf").arg(pages)), pages);
        const QByteArray bytes = readAll(file);
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            // The new-document command puts the document dataset into insert mode.
            click(w->newDocumentButton);
            QCOMPARE(w->PdfQr->state(), kit::Dataset::State::Insert);
            chooseKind(w, kind);
            attach(w, file);
            QCOMPARE(m_dialogs->errors, QStringList());
            // Exactly one file dialog was opened by the attach click.
            QCOMPARE(m_dialogs->fileDialogTitles.size(), 1);
            // Shown at once.
            QVERIFY(!w->AcroPDF1->isHidden());
            QCOMPARE(w->AcroPDF1->src(), file);
            QCOMPARE(w->AcroPDF1->pageCount(), pages);
            QCOMPARE(w->txtNameFile->text(), file);

            // Saving the pending document inserts it into pr4_5_list.
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            const qint64 prId = lastPrId();
            // Comparing hashes proves the stored column holds exactly the file's bytes.
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT SHA2(pdf, 256) FROM pr4_5_list WHERE pr_id = %1").arg(prId))
                         .toByteArray(),
                     sha256(bytes));
            // One query checks project, period and kind together. For example, kind 2 must give
            // "201/2/2".
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT CONCAT(proj_id, '/', main_year_id, '/', pr_list_id) "
                                                 "FROM pr4_5_list WHERE pr_id = %1")
                                      .arg(prId))
                         .toString(),
                     QStringLiteral("201/2/%1").arg(kind));
            // Ready for the next document: listed, kind emptied, label reset, new row pending.
            QCOMPARE(w->ListQr->rowCount(), 2);
            QVERIFY(w->txtPR45->isNull());
            QCOMPARE(w->txtNameFile->text(), kAskAttach);
            QCOMPARE(w->PdfQr->state(), kit::Dataset::State::Insert);

            // Viewing writes the stored bytes to "temp<pr_id>.pdf" in the private folder.
            const int row = listRowOf(w, prId);
            QVERIFY(row >= 0);
            // Clicking a row loads that stored document into the viewer.
            w->documentsGrid->clickRow(row);
            QCOMPARE(m_dialogs->errors, QStringList());
            // The window's static helper gives the path that viewing this pr_id writes.
            const QString viewed = CostEstimateFormsWindow::viewingFile(prId);
            QCOMPARE(QFileInfo(viewed).fileName(), QStringLiteral("temp%1.pdf").arg(prId));
            QCOMPARE(sha256(readAll(viewed)), sha256(bytes));
            QVERIFY(!w->AcroPDF1->isHidden());
            QCOMPARE(w->AcroPDF1->src(), viewed);
            QCOMPARE(w->AcroPDF1->pageCount(), pages);
        });
        // The fixture's two rows plus the one saved.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list")), 3);
    }

    // A file chosen while no new document is pending starts one: the stored document keeps its
    // file, and the new one belongs to the project.
    void attachingWithoutNewDocumentStartsOne_data()
    {
        // One project already has a stored document and the other has none.
        QTest::addColumn<int>("projId");
        QTest::newRow("project with a stored document") << 201;
        QTest::newRow("project without documents") << 202;
    }
    // The window opens in browse mode, and choosing a file alone switches it to insert.
    void attachingWithoutNewDocumentStartsOne()
    {
        QFETCH(int, projId);
        const QString file = makePdf(m_files.filePath(QStringLiteral("new.pdf")), 3);
        const QByteArray bytes = readAll(file);
        withAttachments(projId, [&](CostEstimateFormsWindow* w) {
            QCOMPARE(w->PdfQr->state(), kit::Dataset::State::Browse);
            attach(w, file);
            QCOMPARE(w->PdfQr->state(), kit::Dataset::State::Insert);
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
        });
        // The document that was current when the file was chosen still holds its original bytes.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT SHA2(pdf, 256) FROM pr4_5_list WHERE pr_id = %1").arg(m_storedId))
                     .toByteArray(),
                 sha256(m_storedPdf));
        // The newest row belongs to the project shown and to period 2, and holds the new file.
        const auto rows = m_db->rows(QStringLiteral(
            "SELECT proj_id, main_year_id, SHA2(pdf, 256) FROM pr4_5_list WHERE pr_id = (SELECT MAX(pr_id) FROM pr4_5_list)"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toInt(), projId);
        QCOMPARE(rows[0][1].toInt(), 2);
        QCOMPARE(rows[0][2].toByteArray(), sha256(bytes));
        // Three rows in both cases: the two fixture rows for 201 plus the new one.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list")), 3);
    }

    void documentWithoutFileShowsEmptyHiddenViewer()
    {
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            // First show a stored document, so that the viewer has something to empty.
            w->documentsGrid->clickRow(0);
            // The stored fixture PDF has two pages.
            QCOMPARE(w->AcroPDF1->pageCount(), 2);
            click(w->newDocumentButton);
            // Kind 3 is chosen and saved without any file, so the pdf column stays NULL.
            chooseKind(w, 3);
            click(w->saveButton);
            const qint64 prId = lastPrId();
            QVERIFY(m_db->scalar(QStringLiteral("SELECT pdf FROM pr4_5_list WHERE pr_id = %1").arg(prId)).isNull());
            const int row = listRowOf(w, prId);
            // The list shows the kind's name in column 1 even though no file is stored.
            QCOMPARE(w->documentsGrid->displayText(row, 1), QStringLiteral("ปร.6"));
            w->documentsGrid->clickRow(row);
            QCOMPARE(m_dialogs->errors, QStringList());
            // Viewing a row without a file hides the viewer, clears its source, and writes no
            // viewing file.
            QVERIFY(w->AcroPDF1->isHidden());
            QCOMPARE(w->AcroPDF1->src(), QStringLiteral("none"));
            QCOMPARE(w->AcroPDF1->pageCount(), 0);
            QVERIFY(!QFile::exists(CostEstimateFormsWindow::viewingFile(prId)));
        });
    }

    // A file is saved without choosing any kind.
    void documentWithoutKindShowsEmptyKind()
    {
        const QString file = makePdf(m_files.filePath(QStringLiteral("nokind.pdf")), 1);
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            click(w->newDocumentButton);
            attach(w, file);
            click(w->saveButton);
            const int row = listRowOf(w, lastPrId());
            QVERIFY(row >= 0);
            // With no kind, column 1 is empty. Column 0 still numbers the rows from 1, so row r
            // shows r + 1.
            QCOMPARE(w->documentsGrid->displayText(row, 1), QString());
            QCOMPARE(w->documentsGrid->displayText(row, 0), QString::number(row + 1));
        });
        // The kind column is stored as NULL.
        QVERIFY(m_db->scalar(QStringLiteral("SELECT pr_list_id FROM pr4_5_list WHERE pr_id = %1").arg(lastPrId()))
                    .isNull());
    }

    void refusedSaveShowsTheServerMessageAndKeepsTheDocument()
    {
        const QString file = makePdf(m_files.filePath(QStringLiteral("refused.pdf")), 1);
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            click(w->newDocumentButton);
            attach(w, file);
            // A value the column cannot hold stands in for any refusal by the server.
            w->PdfQr->setValue(QStringLiteral("main_year_id"), QStringLiteral("99999999999"));
            click(w->saveButton);
            // Exactly one error, and it names the rejected column.
            QCOMPARE(m_dialogs->errors.size(), 1);
            QVERIFY2(m_dialogs->errors[0].contains(QStringLiteral("main_year_id")), qPrintable(m_dialogs->errors[0]));
            // Nothing else of the command was done: the document is still pending with its file.
            QCOMPARE(w->PdfQr->state(), kit::Dataset::State::Insert);
            QCOMPARE(w->txtNameFile->text(), file);
            QCOMPARE(w->ListQr->rowCount(), 1);
            // Corrected, it is stored.
            w->PdfQr->setValue(QStringLiteral("main_year_id"), 2);
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors.size(), 1);
            QCOMPARE(w->ListQr->rowCount(), 2);
        });
        // The fixture's period-2 row plus the corrected one, with no row left behind by the
        // refused attempt.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list WHERE proj_id = 201 AND main_year_id = 2")), 2);
    }

    // A chosen file is dropped when the new document is cancelled.
    void cancelDropsTheNewDocument()
    {
        const QString file = makePdf(m_files.filePath(QStringLiteral("cancelled.pdf")), 1);
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            click(w->newDocumentButton);
            attach(w, file);
            click(w->cancelButton);
            QCOMPARE(w->PdfQr->state(), kit::Dataset::State::Browse);
            // After cancel the label shows this text, not kAskAttach.
            QCOMPARE(w->txtNameFile->text(), QStringLiteral("เอกสารแนบ : -"));
            // the cancelled file is not left on screen as if it were attached
            QCOMPARE(w->AcroPDF1->src(), QStringLiteral("none"));
            QVERIFY(w->AcroPDF1->isHidden());
        });
        // Only the two fixture rows remain.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list")), 2);
    }

    // A second new-document command while one is pending must not store the first, empty document.
    void startingAnotherNewDocumentStoresNoEmptyOne()
    {
        withAttachments(202, [&](CostEstimateFormsWindow* w) {
            click(w->newDocumentButton);
            click(w->newDocumentButton);
            QCOMPARE(w->PdfQr->state(), kit::Dataset::State::Insert);
        });
        // Project 202 still has no rows.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list WHERE proj_id = 202")), 0);
    }

    // ---- the project the documents belong to is the one the register shows ------------------------

    void documentLandsOnTheProjectShown_data()
    {
        // The register's list is moved from 201 to 202 either with arrow keys or by a search.
        QTest::addColumn<QString>("how");
        QTest::newRow("arrow keys") << QStringLiteral("arrow keys");
        QTest::newRow("search") << QStringLiteral("search");
    }
    void documentLandsOnTheProjectShown()
    {
        QFETCH(QString, how);
        const QString file = makePdf(m_files.filePath(QStringLiteral("shown.pdf")), 1);
        const QByteArray bytes = readAll(file);
        // Runs after the register has opened on 201 and before sheet 9 is used. It leaves project
        // 202 current in the list.
        auto reach = [&] {
            if (how == QLatin1String("arrow keys")) {
                registerdriver::arrowTo(m_input.get(), 202);
            } else {
                // The search text is expected to match only project 202.
                m_input->txtSearch->setText(QStringLiteral("ลานกีฬา"));
                click(m_input->searchButton);
                QCOMPARE(m_input->ProjectListQr->rowCount(), 1);
            }
            // Both ways must end with 202 as the current project.
            QCOMPARE(m_input->ProjectListQr->asInteger(QStringLiteral("proj_id")), 202);
        };
        // The register is opened on 201, but the window must use the project the list shows at the
        // time of the click.
        withAttachments(
            201,
            [&](CostEstimateFormsWindow* w) {
                // The window takes its project id from the list as moved by `reach`.
                QCOMPARE(w->ProjID->text(), QStringLiteral("202"));
                QCOMPARE(w->ListQr->rowCount(), 0); // 201's document is not listed
                attach(w, file);
                click(w->saveButton);
                QCOMPARE(m_dialogs->errors, QStringList());
                QCOMPARE(w->ListQr->rowCount(), 1);
            },
            reach);
        // The saved row belongs to 202 and period 2, with the file's exact bytes.
        const auto rows = m_db->rows(QStringLiteral(
            "SELECT proj_id, main_year_id, SHA2(pdf, 256) FROM pr4_5_list WHERE pr_id = (SELECT MAX(pr_id) FROM pr4_5_list)"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toInt(), 202);
        QCOMPARE(rows[0][1].toInt(), 2);
        QCOMPARE(rows[0][2].toByteArray(), sha256(bytes));
        // Project 201 keeps its two fixture rows.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list WHERE proj_id = 201")), 2);
    }

    // ---- the kind belongs to the new document ---------------------------------------------------------

    // A kind chosen before the file (or before "เพิ่มเอกสาร") is the new document's; a stored
    // document keeps its kind, and a project without documents takes the choice as well.
    void kindChosenFirstBelongsToTheNewDocument_data()
    {
        // The rows cover a project with and without a stored document, with the kind chosen before
        // or after the new-document command.
        QTest::addColumn<int>("projId");
        QTest::addColumn<bool>("newDocumentCommand");
        QTest::newRow("stored document, kind then file") << 201 << false;
        QTest::newRow("stored document, kind, new document, file") << 201 << true;
        QTest::newRow("no documents, kind then file") << 202 << false;
        QTest::newRow("no documents, kind, new document, file") << 202 << true;
    }
    void kindChosenFirstBelongsToTheNewDocument()
    {
        QFETCH(int, projId);
        QFETCH(bool, newDocumentCommand);
        const QString file = makePdf(m_files.filePath(QStringLiteral("kind.pdf")), 1);
        // The row count before the test; exactly one row must be added.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list"));
        withAttachments(projId, [&](CostEstimateFormsWindow* w) {
            // Kind 2 is chosen while the window is still in browse mode.
            chooseKind(w, 2); // "ปร.5"
            QCOMPARE(m_dialogs->errors, QStringList());
            QCOMPARE(w->txtPR45->value().toInt(), 2);
            if (newDocumentCommand)
                click(w->newDocumentButton);
            // The chosen kind survives the new-document command.
            QCOMPARE(w->txtPR45->value().toInt(), 2);
            // The stored document still shows its own kind in the list.
            QCOMPARE(w->ListQr->rowCount(), projId == 201 ? 1 : 0);
            if (projId == 201)
                QCOMPARE(w->documentsGrid->displayText(0, 1), QStringLiteral("ปร.4"));
            attach(w, file);
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            // After the save, the kind is emptied for the next document.
            QVERIFY(w->txtPR45->isNull()); // ready for the next document
        });
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list")), before + 1);
        // The stored document's kind is still 1, not the 2 chosen before the file.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT pr_list_id FROM pr4_5_list WHERE pr_id = %1").arg(m_storedId))
                     .toInt(),
                 1);
        // The new row has the shown project, kind 2 and a file.
        const auto rows = m_db->rows(QStringLiteral(
            "SELECT proj_id, pr_list_id, pdf IS NOT NULL FROM pr4_5_list WHERE pr_id = (SELECT MAX(pr_id) FROM pr4_5_list)"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toInt(), projId);
        QCOMPARE(rows[0][1].toInt(), 2);
        QCOMPARE(rows[0][2].toInt(), 1);
    }

    // A kind chosen and then cancelled leaves no pending document.
    void kindChosenThenCancelledStoresNothing()
    {
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            chooseKind(w, 2);
            click(w->cancelButton);
            QVERIFY(w->txtPR45->isNull());
            QCOMPARE(w->PdfQr->state(), kit::Dataset::State::Browse);
            // A save in browse mode after the cancel stores nothing and raises no error.
            click(w->saveButton); // saving now stores nothing either
            QCOMPARE(m_dialogs->errors, QStringList());
        });
        // Still only the fixture rows, with the stored kind unchanged.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list")), 2);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT pr_list_id FROM pr4_5_list WHERE pr_id = %1").arg(m_storedId))
                     .toInt(),
                 1);
    }

    // ---- deleting -----------------------------------------------------------------------------------

    void deleteAsksFirst_data()
    {
        // The confirmation is answered OK or Cancel.
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, ok);
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            // Viewing first writes the viewing file, so the test can check that deletion removes
            // it.
            w->documentsGrid->clickRow(0);
            QVERIFY(QFile::exists(CostEstimateFormsWindow::viewingFile(m_storedId)));
            // The confirmation answer must be queued before the delete click.
            m_dialogs->confirmAnswers.enqueue(ok);
            click(w->deleteButton);
            QCOMPARE(m_dialogs->confirmations, QStringList{kAskDelete});
            // The success message appears only when the deletion was confirmed.
            QCOMPARE(m_dialogs->messages, ok ? QStringList{QStringLiteral("ลบข้อมูลสำเร็จ")} : QStringList());
            QCOMPARE(w->ListQr->rowCount(), ok ? 0 : 1);
            // A confirmed deletion removes the row from the list, hides the viewer, and deletes
            // the viewing file. Cancel leaves all three as they were.
            QCOMPARE(w->AcroPDF1->isHidden(), ok);
            QCOMPARE(QFile::exists(CostEstimateFormsWindow::viewingFile(m_storedId)), !ok);
        });
        // The database row is gone only after OK.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list WHERE pr_id = %1").arg(m_storedId)), ok ? 0 : 1);
        // The earlier period's document is never touched.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list WHERE main_year_id = 1")), 1);
    }

    // ---- viewing ------------------------------------------------------------------------------------

    void viewingTwiceRewritesTheSameFile()
    {
        // Viewing the same document twice must write the same file again from the stored bytes.
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            w->documentsGrid->clickRow(0);
            const QString viewed = CostEstimateFormsWindow::viewingFile(m_storedId);
            QCOMPARE(w->AcroPDF1->src(), viewed);
            QCOMPARE(sha256(readAll(viewed)), sha256(m_storedPdf));
            // Spoil the file; the next viewing writes the stored bytes again.
            w->AcroPDF1->setSrc(QStringLiteral("none"));
            writeAll(viewed, QByteArrayLiteral("not the document"));
            w->documentsGrid->clickRow(0);
            QCOMPARE(w->AcroPDF1->src(), viewed);
            QCOMPARE(sha256(readAll(viewed)), sha256(m_storedPdf));
            QCOMPARE(w->AcroPDF1->pageCount(), 2);
            // One file for the document, no copies beside it.
            QCOMPARE(QDir(CostEstimateFormsWindow::viewingFolder())
                         .entryList({QStringLiteral("temp%1.*").arg(m_storedId)}, QDir::Files),
                     QStringList{QStringLiteral("temp%1.pdf").arg(m_storedId)});
        });
    }

    void viewingFileThatCannotBeWrittenLeavesTheViewerEmpty()
    {
        // A folder in the way of the viewing file: it can be neither replaced nor written.
        const QString blocked = CostEstimateFormsWindow::viewingFile(m_storedId);
        // Any file left from earlier tests is removed. Then a non-empty folder is made at the
        // viewing file's path.
        QFile::remove(blocked);
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            w->documentsGrid->clickRow(0);
            // Exactly one error, and it names the blocked path.
            QCOMPARE(m_dialogs->errors.size(), 1);
            QVERIFY2(m_dialogs->errors[0].contains(blocked), qPrintable(m_dialogs->errors[0]));
            QCOMPARE(w->AcroPDF1->src(), QStringLiteral("none"));
            QCOMPARE(w->AcroPDF1->pageCount(), 0);
            // The error does not close the window.
            QVERIFY(w->isVisible());
        });
        // The folder is removed so later tests can write this viewing file again.
        QVERIFY(QDir(blocked).removeRecursively());
    }

    // The viewing folder must be a real directory, not a link.
    void viewingFolderIsPrivate()
    {
        const QString folder = CostEstimateFormsWindow::viewingFolder();
        const QFileInfo info(folder);
        QVERIFY(info.isDir());
        QVERIFY(!info.isSymLink());
        // No group or other permission bits may be set on the folder.
        QCOMPARE(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                       | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        // It lies under the user's temporary location and not beside the application.
        QVERIFY(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));
        QVERIFY(!folder.startsWith(QCoreApplication::applicationDirPath()));
        // Each call returns the same path.
        QCOMPARE(CostEstimateFormsWindow::viewingFolder(), folder); // the same folder for the whole run
    }

    // ---- refused files ----------------------------------------------------------------------------

    // Every file that cannot be attached is refused with its reason, and nothing changes: no new
    // document is started, the viewer and the file label stay as they were, a file attached
    // before to the pending document stays attached, and the database holds what it held.
    void badFilesAreRefusedAndNothingIsWritten_data()
    {
        // Each row names how to build the bad file, a fragment the refusal message must contain,
        // and whether a good file is pending first.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");   // part of the message
        QTest::addColumn<bool>("attachedBefore"); // a good file is attached to a pending document first
        const QString notPdf = QStringLiteral("ไม่ใช่เอกสาร PDF");
        QTest::newRow("text") << "text" << notPdf << false;
        QTest::newRow("picture") << "picture" << notPdf << false;
        QTest::newRow("almost a PDF") << "almost" << notPdf << false;
        QTest::newRow("PDF marker later") << "marker later" << notPdf << false;
        QTest::newRow("empty") << "empty" << QStringLiteral("ว่างเปล่า (0 ไบต์)") << false;
        QTest::newRow("cut in half") << "half" << QStringLiteral("ไม่สมบูรณ์") << false;
        QTest::newRow("end marker cut off") << "no end" << QStringLiteral("ไม่สมบูรณ์") << false;
        QTest::newRow("PDF header and end only") << "hollow" << QStringLiteral("เสียหาย") << false;
        QTest::newRow("gone after choosing") << "gone" << QStringLiteral("ไม่พบไฟล์") << false;
        QTest::newRow("a folder") << "folder" << QStringLiteral("ไม่สามารถอ่านไฟล์") << false;
        QTest::newRow("larger than the server takes") << "large" << QStringLiteral("ใหญ่เกิน") << false;
        QTest::newRow("cut in half, over an attached file") << "half" << QStringLiteral("ไม่สมบูรณ์") << true;
        QTest::newRow("empty, over an attached file") << "empty" << QStringLiteral("ว่างเปล่า") << true;
        QTest::newRow("gone, over an attached file") << "gone" << QStringLiteral("ไม่พบไฟล์") << true;
    }
    // Builds the bad file, attaches it, checks that it is refused with no change, then saves and
    // checks the database.
    void badFilesAreRefusedAndNothingIsWritten()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QFETCH(bool, attachedBefore);
        // A whole two-page PDF that the cut variants are taken from and that is attached when
        // attachedBefore is set.
        const QByteArray good = readAll(makePdf(m_files.filePath(QStringLiteral("good.pdf")), 2));
        QVERIFY(good.right(8).contains("%%EOF"));
        // The file name comes from the kind's hash, so each kind has its own path. Rows that
        // repeat a kind reuse it, which is why the path is cleared below.
        const QString file = m_files.filePath(QStringLiteral("bad-%1.pdf").arg(QString::number(qHash(kind))));
        // Removes a file or folder left at this path by an earlier row.
        QFile::remove(file);
        QDir(file).removeRecursively();
        // Each branch makes one bad case. "almost" is the four header bytes without a version;
        // "marker later" starts with a blank; "half" and "no end" are cut from the good PDF;
        // "hollow" has a header and end marker around filler.
        if (kind == QLatin1String("text"))
            writeAll(file, QByteArrayLiteral("ใบเสนอราคา\n").append(QByteArray(100, 'x')));
        else if (kind == QLatin1String("picture"))
            writeAll(file, QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
        else if (kind == QLatin1String("almost"))
            writeAll(file, QByteArrayLiteral("%PDF"));
        else if (kind == QLatin1String("marker later"))
            writeAll(file, QByteArrayLiteral(" %PDF-1.4\n%%EOF\n"));
        else if (kind == QLatin1String("empty"))
            writeAll(file, QByteArray());
        else if (kind == QLatin1String("half"))
            writeAll(file, good.left(good.size() / 2));
        else if (kind == QLatin1String("no end"))
            writeAll(file, good.left(good.lastIndexOf("%%EOF")));
        else if (kind == QLatin1String("gone"))
            writeAll(file, good);
        else if (kind == QLatin1String("hollow"))
            writeAll(file, QByteArrayLiteral("%PDF-1.4\n% ใบประมาณราคา\n").append(QByteArray(300, 'x')).append("\n%%EOF\n"));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(file));
        else if (kind == QLatin1String("large")) {
            // A sparse file one byte larger than the server's packet: never read, never stored.
            writeAll(file, good);
            QFile f(file);
            // The size limit is the scratch server's own max_allowed_packet variable.
            QVERIFY(f.resize(m_db->scalar(QStringLiteral("SELECT @@max_allowed_packet")).toLongLong() + 1));
        }
        const QString goodFile = m_files.filePath(QStringLiteral("good.pdf"));
        const int rowsBefore = count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list"));
        // The project history count is taken so the test can show that a refused file with nothing
        // pending makes the save write no history.
        const int historyBefore = count(QStringLiteral("SELECT COUNT(*) FROM project_history"));
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            // A good file is first attached to a new pending document, which the refusal must
            // leave in place.
            if (attachedBefore) {
                click(w->newDocumentButton);
                attach(w, goodFile);
                QCOMPARE(m_dialogs->errors, QStringList());
            }
            // The window's state, label and viewer source are recorded just before the bad file is
            // chosen.
            const auto stateBefore = w->PdfQr->state();
            const QString labelBefore = w->txtNameFile->text();
            const QString shownBefore = w->AcroPDF1->src();

            // A file that disappears between choosing and reading: the dialog still names it.
            if (kind == QLatin1String("gone"))
                QVERIFY(QFile::remove(file));
            // The file answer is queued directly, bypassing attach.
            m_dialogs->fileAnswers.enqueue(file);
            click(w->attachButton);

            // Exactly one refusal, containing the expected reason.
            QCOMPARE(m_dialogs->errors.size(), 1);
            QVERIFY2(m_dialogs->errors[0].contains(expected), qPrintable(m_dialogs->errors[0]));
            // Refusals about content type and size do not have to name the file; all the others
            // must name it.
            if (kind != QLatin1String("text") && kind != QLatin1String("picture") && kind != QLatin1String("almost")
                && kind != QLatin1String("marker later") && kind != QLatin1String("large"))
                QVERIFY2(m_dialogs->errors[0].contains(QFileInfo(file).fileName()), qPrintable(m_dialogs->errors[0]));
            // Nothing in the window changed.
            QCOMPARE(w->PdfQr->state(), stateBefore);
            QCOMPARE(w->txtNameFile->text(), labelBefore);
            QCOMPARE(w->AcroPDF1->src(), shownBefore);
            // The pending document still holds exactly the good file's bytes.
            if (attachedBefore)
                QCOMPARE(w->PdfQr->asBytes(QStringLiteral("pdf")), good);
            else
                QCOMPARE(w->ListQr->rowCount(), 1);
            // Saving afterwards adds no further error.
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors.size(), 1);
        });
        // Saving afterwards stores the file attached before, whole, and nothing of the refused one.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pr4_5_list")), rowsBefore + (attachedBefore ? 1 : 0));
        // The saved row holds the good file whole.
        if (attachedBefore) {
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT SHA2(pdf, 256) FROM pr4_5_list WHERE pr_id = %1").arg(lastPrId()))
                         .toByteArray(),
                     sha256(good));
        } else {
            // With nothing pending, the save wrote no history.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM project_history")), historyBefore);
        }
        // The stored fixture document is untouched in every row.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT SHA2(pdf, 256) FROM pr4_5_list WHERE pr_id = %1").arg(m_storedId))
                     .toByteArray(),
                 sha256(m_storedPdf));
        // Clears the bad file or folder so the next row starts clean.
        QFile::remove(file);
        QDir(file).removeRecursively();
    }

    // The checks on the bytes themselves, without the window: a whole PDF passes, with the few
    // bytes some programs write after the end marker; a file cut short does not.
    void readingAChosenFile_data()
    {
        // A tail starting with '-' means "cut N bytes from the end" instead of appending.
        QTest::addColumn<QByteArray>("tail");   // appended to a whole PDF, or "-N" to cut N bytes
        QTest::addColumn<bool>("accepted");
        // Up to 1000 trailing bytes after the end marker are accepted, but 2000 are refused. A cut
        // of one byte removes only the marker's newline.
        QTest::newRow("whole") << QByteArray() << true;
        QTest::newRow("blanks after the end marker") << QByteArray("\r\n\r\n   ") << true;
        QTest::newRow("1000 bytes after the end marker") << QByteArray(1000, '\0') << true;
        QTest::newRow("2000 bytes after the end marker") << QByteArray(2000, '\0') << false;
        QTest::newRow("last byte cut") << QByteArray("-1") << true;   // the marker's line end
        QTest::newRow("marker cut") << QByteArray("-4") << false;
    }
    void readingAChosenFile()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, accepted);
        // The fresh PDF ends with "%%EOF\n", so cutting 1 byte leaves the marker whole and cutting
        // 4 leaves only "%%".
        QByteArray bytes = readAll(makePdf(m_files.filePath(QStringLiteral("whole.pdf")), 1));
        QVERIFY(bytes.endsWith("%%EOF\n"));
        if (tail.startsWith('-'))
            bytes.chop(tail.mid(1).toInt());
        else
            bytes += tail;
        const QString file = m_files.filePath(QStringLiteral("chosen.pdf"));
        writeAll(file, bytes);
        // Reads the file through the window's static check with a 64 MiB limit, far above these
        // files, so only the content decides.
        const CostEstimateFormsWindow::ChosenFile chosen = CostEstimateFormsWindow::readChosenFile(file, 64LL * 1024 * 1024);
        // An accepted file has no refusal and returns exactly its bytes. A refused file has a
        // reason and no bytes.
        QCOMPARE(chosen.refusal.isEmpty(), accepted);
        QCOMPARE(chosen.bytes, accepted ? bytes : QByteArray());
    }

    // With no queued answer, the file dialog returns nothing and the window keeps its state.
    void cancelledFileDialogChangesNothing()
    {
        withAttachments(201, [&](CostEstimateFormsWindow* w) {
            click(w->attachButton); // no answer queued: the dialog is cancelled
            QCOMPARE(m_dialogs->fileDialogTitles.size(), 1);
            QCOMPARE(m_dialogs->errors, QStringList());
            QCOMPARE(w->PdfQr->state(), kit::Dataset::State::Browse);
            QCOMPARE(w->txtNameFile->text(), kAskAttach);
        });
    }

    // Checks the size rule alone with a PDF header, for file sizes against server packet limits.
    void sizeLimitFollowsTheServer_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("refused");
        const qint64 mb = 1024 * 1024;
        // A file as large as the packet is refused. A file 1 MB below it is accepted, which leaves
        // room for the statement.
        QTest::newRow("small file, 16 MB server") << 200 * 1024LL << 16 * mb << false;
        QTest::newRow("40 MB file, 16 MB server") << 40 * mb << 16 * mb << true;
        QTest::newRow("40 MB file, 256 MB server") << 40 * mb << 256 * mb << false;
        QTest::newRow("exactly the packet") << 16 * mb << 16 * mb << true;
        QTest::newRow("room left for the statement") << 15 * mb << 16 * mb << false;
    }
    void sizeLimitFollowsTheServer()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, limit);
        QFETCH(bool, refused);
        // The reason is empty when the file may be stored.
        const QString reason = CostEstimateFormsWindow::refusalFor(QByteArrayLiteral("%PDF-"), size, limit);
        QCOMPARE(!reason.isEmpty(), refused);
        // A refusal names the size problem in MB. The limit it gives is the packet limit less one
        // MB, so a 16 MB server gives "15".
        if (refused) {
            QVERIFY2(reason.contains(QStringLiteral("ใหญ่เกิน")), qPrintable(reason));
            QVERIFY2(reason.contains(QStringLiteral("MB")), qPrintable(reason));
            // The limit named is the one of this server.
            QVERIFY2(reason.contains(QStringLiteral("%1").arg(int(limit / (1024 * 1024)) - 1)), qPrintable(reason));
        }
        // The window's packet limit matches what the server reports.
        QCOMPARE(CostEstimateFormsWindow::serverPacketLimit(),
                 m_db->scalar(QStringLiteral("SELECT @@max_allowed_packet")).toLongLong());
    }

    // ---- a large document -------------------------------------------------------------------------

    void fortyMegabytePdfRoundTrips()
    {
        // Three pages, grown to at least 40 MiB while keeping those pages.
        const QString file = makePdf(m_files.filePath(QStringLiteral("large.pdf")), 3);
        padPdf(file, 40LL * 1024 * 1024);
        const QByteArray bytes = readAll(file);
        QVERIFY(bytes.size() >= 40 * 1024 * 1024);
        QVERIFY(bytes.startsWith("%PDF-"));
        const QByteArray hash = sha256(bytes);
        // Project 202, with kind 4 and the large file.
        withAttachments(202, [&](CostEstimateFormsWindow* w) {
            click(w->newDocumentButton);
            chooseKind(w, 4);
            attach(w, file);
            QCOMPARE(m_dialogs->errors, QStringList());
            // The padded file still shows three pages.
            QCOMPARE(w->AcroPDF1->pageCount(), 3);
            click(w->saveButton);
            QCOMPARE(m_dialogs->errors, QStringList());
            const qint64 prId = lastPrId();
            // The large file is stored intact.
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT SHA2(pdf, 256) FROM pr4_5_list WHERE pr_id = %1").arg(prId))
                         .toByteArray(),
                     hash);
            // The viewing file written for the large document matches the original, and the viewer
            // still shows three pages.
            w->documentsGrid->clickRow(listRowOf(w, prId));
            QCOMPARE(m_dialogs->errors, QStringList());
            QCOMPARE(sha256(readAll(CostEstimateFormsWindow::viewingFile(prId))), hash);
            QCOMPARE(w->AcroPDF1->pageCount(), 3);
        });
    }
};

// Creates the application object and runs each private slot as a test, once per _data row.
QTEST_MAIN(PR45FrmTest)
#include "tst_cost_estimate_forms.moc"
