// The printed form of one project: the PDF of a project with long sections read back with
// pdftotext (page header and footer on every page, every section's text whole and in order, a
// long section continuing under its repeated heading, the total in figures and in Thai words),
// the lists' empty lines, and the register's command that shows the form in the preview.
#include "reports/ProjectForm.h"
#include "tests/kit/report/PdfReadBack.h"
#include "tests/register/RegisterDriver.h"
#include "tests/support/ScratchDb.h"
#include "kit/report/ReportLayout.h"
#include "kit/report/ReportOutput.h"
#include "kit/report/ReportPreview.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Text compared as pdftotext gives Thai back, without any blank or line break.
QString squeezed(const QString& text)
{
    QString plain = pdfreadback::plainThai(text);
    plain.remove(QRegularExpression(QStringLiteral("\\s+")));
    return plain;
}

} // namespace

class ProjectFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScratchDb> m_db;
    registerdriver::TestSlots m_slots;
    kit::ScriptedDialogs* m_dialogs = nullptr;

    QString column(int projId, const QString& name)
    {
        return m_db->scalar(QStringLiteral("SELECT %1 FROM regist_project_new WHERE proj_id = %2").arg(name).arg(projId)).toString();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::ScratchDb>(QStringList{
            QStringLiteral("tests/support/fixtures/base.sql"), QStringLiteral("tests/reports/fixtures/project_form.sql")});
        setUserSlotHolder(&m_slots);
        m_dialogs = kit::installScriptedDialogs();
    }

    void cleanupTestCase()
    {
        setUserSlotHolder(nullptr);
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    void pdfHoldsEverySectionInOrder()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("form.pdf"));
        const auto document = reports::projectFormDocument(
            kit::report::reportFilePath(reports::projectFormLayoutName()), 301, 2);
        kit::report::writePdf(*document, pdf);
        if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_FORM_PDF"))   // to look at it
            QFile::copy(pdf, qEnvironmentVariable("VELMORA_KEEP_FORM_PDF"));
        const QStringList pages = pdfreadback::pages(pdf);
        QCOMPARE(pages.size(), document->pageCount());
        QVERIFY2(pages.size() >= 3, "section 1.1 alone is longer than a page");
        QCOMPARE(pdfreadback::pageSize(pdf).contains(QStringLiteral("A4")), true);

        // The page header and footer on every page; what lies between them is the body.
        const QString title = squeezed(QStringLiteral("แบบฟอร์มโครงการตามแผนพัฒนาจังหวัด"));
        const QString projectName = squeezed(column(301, QStringLiteral("proj_name_full")));
        // The headings a section's text continues under, as the layout prints them again.
        QStringList continuedHeadings;
        for (const kit::report::Band& band : document->layout().details)
            for (const kit::report::Element& e : band.elements)
                if (e.repeat && !e.continued.isEmpty())
                    continuedHeadings << squeezed(e.text + e.continued);
        QVERIFY(!continuedHeadings.isEmpty());
        QString body;
        QStringList pageBodies;
        for (int p = 0; p < pages.size(); ++p) {
            QStringList lines;
            for (const QString& line : pages[p].split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty())
                    lines << squeezed(line);
            QVERIFY2(lines.size() > 3, qPrintable(QStringLiteral("page %1 is almost empty").arg(p + 1)));
            QVERIFY2(lines[0].startsWith(title) && lines[0].endsWith(squeezed(QStringLiteral("รหัสโครงการ 301"))),
                     qPrintable(QStringLiteral("page %1 begins with %2").arg(p + 1).arg(lines[0])));
            QCOMPARE(lines[1], projectName);
            QVERIFY2(lines.last().endsWith(squeezed(QStringLiteral("หน้า %1 จาก %2").arg(p + 1).arg(pages.size()))),
                     qPrintable(lines.last()));
            QString pageBody = lines.mid(2, lines.size() - 3).join(QString());
            for (const QString& heading : std::as_const(continuedHeadings))
                pageBody.remove(heading);   // a heading printed again above a continued text
            pageBody.remove(QStringLiteral("✓"));   // the quarter marks beside a sub-activity
            pageBodies << pageBody;
            body += pageBody;
        }

        // Every section's whole text, in the order of the form.
        int at = 0;
        const QStringList sections{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("b1"),
                                   QStringLiteral("b7"), QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                                   QStringLiteral("c4"), QStringLiteral("c5"), QStringLiteral("c6")};
        QStringList texts;
        for (const QString& s : sections)
            texts << column(301, s);
        for (const QVariantList& row : m_db->rows(QStringLiteral(
                 "SELECT project_sub_plan FROM proj_plan_3m WHERE proj_id = 301 ORDER BY project_sub_plan")))
            texts << row.value(0).toString();
        for (const QVariantList& row : m_db->rows(QStringLiteral(
                 "SELECT proj_success_list FROM proj_success WHERE proj_id = 301 ORDER BY proj_success_date")))
            texts << row.value(0).toString();
        texts << column(301, QStringLiteral("g1")) << column(301, QStringLiteral("h1"));
        for (const QString& text : std::as_const(texts)) {
            const int found = int(body.indexOf(squeezed(text), at));
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: %1").arg(text.left(40))));
            at = found + int(squeezed(text).size());
        }

        // Section 1.1 goes on over the next page under its heading with "(ต่อ)".
        int firstPage = -1, lastPage = -1;
        for (int p = 0; p < pageBodies.size(); ++p) {
            if (firstPage < 0 && pageBodies[p].contains(QStringLiteral("SECTION-A1")))
                firstPage = p;
            if (pageBodies[p].contains(QStringLiteral("END-A1")))
                lastPage = p;
        }
        QVERIFY(firstPage >= 0 && lastPage > firstPage);
        QVERIFY(squeezed(pages[lastPage]).contains(squeezed(QStringLiteral("1.1 ที่มา (ต่อ)"))));

        // The years with their amounts, their sum and the total in figures and in words.
        const QString amounts = squeezed(QStringLiteral("2566 2567 2568 2569 2570"));
        QVERIFY(body.contains(amounts));
        QVERIFY(body.contains(squeezed(QStringLiteral("100,000 200,000 300,000 310,000 350,000 1,260,000"))));
        QVERIFY(body.contains(squeezed(QStringLiteral("งบประมาณทั้งสิ้น 1,260,000 บาท (หนึ่งล้านสองแสนหกหมื่นบาทถ้วน)"))));
        // The signature lines of the person responsible and of the head of the agency.
        QVERIFY(body.contains(squeezed(QStringLiteral("ผู้รับผิดชอบโครงการ"))));
        QVERIFY(body.contains(squeezed(QStringLiteral("(นายสมชาย ใจดี)"))));
        QVERIFY(body.contains(squeezed(QStringLiteral("หัวหน้าส่วนราชการ/หน่วยงาน"))));
    }

    // Codes print as their words; lists without rows and empty sections print as such.
    void codesAndEmptyParts()
    {
        const auto full = reports::projectFormDocument(kit::report::reportFilePath(reports::projectFormLayoutName()), 301, 2);
        QString text;
        for (int p = 0; p < full->pageCount(); ++p)
            text += full->pageText(p) + QLatin1Char('\n');
        for (const char* expected : {"โครงการใหม่", "จ้างเหมา", "กรมชลประทาน", "ไม่มีผลกระทบต่อสิ่งแวดล้อม",
                                     "การเกษตร", "ศรีภูมิ", "เมืองเชียงใหม่", "จำเป็นเร่งด่วนมากที่สุด", "ใช้งบประมาณจากแหล่งอื่น"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);

        const auto empty = reports::projectFormDocument(kit::report::reportFilePath(reports::projectFormLayoutName()), 302, 2);
        QString none;
        for (int p = 0; p < empty->pageCount(); ++p)
            none += empty->pageText(p) + QLatin1Char('\n');
        QVERIFY(none.contains(QStringLiteral("- ไม่มีกิจกรรมย่อย -")));
        QVERIFY(none.contains(QStringLiteral("- ไม่มีรายงาน -")));
        QVERIFY(none.contains(QStringLiteral("1.1 ที่มา\n-\n")));
        QVERIFY_THROWS_EXCEPTION(kit::Error, reports::projectFormDocument(
            kit::report::reportFilePath(reports::projectFormLayoutName()), 999, 2));
    }

    // The register's command shows the selected project's form in the preview; without a
    // stored project it says what to do instead.
    void registerCommandShowsThePreview()
    {
        m_slots.logIn(QStringLiteral("1100000000033"), QStringLiteral("ผู้ทดสอบ"), QStringLiteral("user"),
                      QStringLiteral("2"), QStringLiteral("4"));
        auto w = registerdriver::openRegister();
        QTest::mouseClick(w->btn_printForm, Qt::LeftButton);
        QCOMPARE(m_dialogs->messages.value(0), QStringLiteral("กรุณาเลือกโครงการที่บันทึกแล้วก่อนพิมพ์แบบฟอร์มโครงการ"));

        registerdriver::selectProject(w.get(), 301);
        QString shown;
        int pages = 0;
        kit::setModalRunner([&](QDialog* dialog) {
            auto* preview = qobject_cast<kit::report::ReportPreview*>(dialog);
            QVERIFY(preview);
            pages = preview->document().pageCount();
            shown = preview->document().pageText(0);
            dialog->accept();
        });
        QTest::mouseClick(w->btn_printForm, Qt::LeftButton);
        kit::setModalRunner(nullptr);
        QVERIFY(pages >= 3);
        QVERIFY(shown.contains(QStringLiteral("โครงการพัฒนาแหล่งน้ำและระบบส่งน้ำเพื่อการเกษตรลุ่มน้ำแม่ข่า")));
    }
};

QTEST_MAIN(ProjectFormTest)
#include "tst_project_form.moc"
