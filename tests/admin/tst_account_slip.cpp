// The account slips printed from the web-account window: one Letter page per account still on
// the default password, with its login name, the installation's default password and names, and
// the account's data (read back from the PDF with pdftotext); a missing layout file is reported.
#include "admin/WebAccountsWindow.h"

#include "tests/support/ScratchDb.h"
#include "tests/admin/WindowActions.h"
#include "kit/data/Dataset.h"
#include "db/UserSlots.h"
#include "kit/report/ReportOutput.h"
#include "kit/report/ReportPreview.h"
#include "kit/ui/DbGrid.h"
#include "kit/ui/Modal.h"
#include "kit/ui/ScriptedDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using actions::click;
using actions::rowWhere;

namespace {

// A user-slot holder for the window: panel 2 reads back a fixed identity number, every other panel
// reads empty, and writes are ignored.
class Slots : public UserSlotHolder {
public:
    void setSlotText(int, const QString&) override {}
    QString slotText(int panel) const override { return panel == 2 ? QStringLiteral("3000000000009") : QString(); }
    void applyRoleProfile(int) override {}
};

// Runs a command-line tool with a 60-second limit. A timeout or a nonzero exit aborts the whole
// run with the tool's error output, since no page check could mean anything after that. Returns
// standard output as UTF-8.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text as pdftotext gives it back, reduced to what survives its reading of Thai: without the
// marks above and below the letters (pdftotext drops or moves some), SARA AM as its vowel, and
// without blanks.
QString skeleton(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool mark = u == 0x0E31 || (u >= 0x0E34 && u <= 0x0E3A) || (u >= 0x0E47 && u <= 0x0E4E);
        // NIKHAHIT, U+0E4D, falls in the dropped range U+0E47–U+0E4E. Writing SARA AA alone
        // therefore makes the typed SARA AM and pdftotext's NIKHAHIT + SARA AA reduce to the same
        // text.
        if (u == 0x0E33)                 // SARA AM comes back as NIKHAHIT + SARA AA
            out += QChar(0x0E32);
        else if (!mark && !c.isSpace())
            out += c;
    }
    // Both the expected items and the extracted page are reduced this way, so they are compared on
    // equal terms.
    return out;
}

} // namespace

class AccountSlipTest : public QObject {
    Q_OBJECT

private:
    // A scratch database loaded from the fixtures in initTestCase and dropped in cleanupTestCase.
    std::unique_ptr<testsupport::ScratchDb> m_db;
    kit::ScriptedDialogs* m_dialogs = nullptr;
    Slots m_slots;
    // Holds the defaults file and every PDF written during the run.
    QTemporaryDir m_files;
    QString m_reportDir;

    // Prints from the window as a user would and writes what the preview shows to a PDF file.
    QString printSlips(int userId, bool all)
    {
        // A fresh window for each print, destroyed when printSlips returns, so no check or
        // selection carries over.
        actions::Open<WebAccountsWindow> w;
        const int row = rowWhere(w->UserQr, QStringLiteral("user_id"), userId);
        w->accountsGrid->clickRow(row);
        if (all)
            w->printAllCheck->setChecked(true);
        QString pdf;
        // Stands in for running the preview modally: it writes the preview's document to a PDF
        // instead of showing it. Any other dialog passes through, and pdf stays empty when no
        // preview opens, which aMissingLayoutIsReported relies on.
        kit::setModalRunner([&](QDialog* dialog) {
            auto* preview = qobject_cast<kit::report::ReportPreview*>(dialog);
            if (!preview)
                return;
            // The user id and the all flag in the name keep the two data rows apart, for example
            // "slips-106-1.pdf".
            pdf = m_files.filePath(QStringLiteral("slips-%1-%2.pdf").arg(userId).arg(all));
            kit::report::writePdf(preview->document(), pdf);
        });
        click(w->printButton);
        // Reset so later dialogs run normally again.
        kit::setModalRunner({});
        return pdf;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        const QString defaults = m_files.filePath(QStringLiteral("defaults.ini"));
        QFile f(defaults);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The three names that each slip must show, read by the program through the file named in
        // the variable set below.
        f.write("[defaults]\nSlipOfficeName=สำนักงานทดสอบจังหวัด\nSlipDivisionName=กลุ่มงานทดสอบสลิป\n"
                "SlipWebSystemName=ระบบทดสอบเว็บ\n");
        f.close();
        qputenv("VELMORA_DEFAULTS_FILE", defaults.toUtf8());
        m_db = std::make_unique<testsupport::ScratchDb>(
            QStringList{QStringLiteral("tests/support/fixtures/base.sql"),
                        QStringLiteral("tests/admin/fixtures/web_accounts.sql")});
        m_dialogs = kit::installScriptedDialogs();
        // Installed before any window is opened, because printing reads the slots.
        setUserSlotHolder(&m_slots);
        // The build copies Report/ beside the test, as an installation has it beside the program.
        m_reportDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report"));
    }

    void cleanupTestCase()
    {
        // Uninstalled first, before the holder and the database go away.
        setUserSlotHolder(nullptr);
        kit::setModalRunner({});
        kit::setDialogs(nullptr);
        m_db.reset();
    }

    // Each test compares the errors recorded during that test alone.
    void init() { m_dialogs->clear(); }

    void onePageOfLetterPerAccountOnTheDefaultPassword_data()
    {
        QTest::addColumn<int>("userId");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QStringList>("cids");
        // Printing one account gives one page. The "all" row adds every other account still on the
        // default password, listed in page order.
        QTest::newRow("the chosen account") << 106 << false << QStringList{QStringLiteral("3200000000066")};
        QTest::newRow("New All") << 106 << true << QStringList{QStringLiteral("3200000000011"),
                                                               QStringLiteral("3200000000066")};
    }

    void onePageOfLetterPerAccountOnTheDefaultPassword()
    {
        QFETCH(int, userId);
        QFETCH(bool, all);
        QFETCH(QStringList, cids);
        const QString pdf = printSlips(userId, all);
        QCOMPARE(m_dialogs->errors, QStringList());
        QVERIFY(!pdf.isEmpty());

        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // For two accounts pdfinfo prints a line such as "Pages:          2".
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(cids.size()))), qPrintable(info));
        // 612 x 792 points is a US Letter page, 8.5 by 11 inches at 72 points per inch.
        QVERIFY2(info.contains(QStringLiteral("612 x 792 pts")), qPrintable(info));

        for (int page = 1; page <= cids.size(); ++page) {
            // -f and -l limit the extraction to one page, -layout keeps each line together, and
            // "-" writes to standard output.
            const QString text = run(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                      QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            const QString cid = cids[page - 1];
            // The account's name, mail and rights are read from the database, so the slip is
            // checked against what is stored.
            const auto account = m_db->rows(QStringLiteral(
                "select user_name, user_email, user_admin_type from users where user_cid = '%1'").arg(cid));
            const QString slip = skeleton(text);
            const QStringList expected{
                QStringLiteral("พิมพ์ :"),
                QStringLiteral("สำนักงานทดสอบจังหวัด"), QStringLiteral("กลุ่มงานทดสอบสลิป"), QStringLiteral("ระบบทดสอบเว็บ"),
                QStringLiteral("ชื่อผู้ใช้งาน :") + cid,
                QStringLiteral("รหัสผ่าน :Kav#5082!674"),
                QStringLiteral("เลขบัตรประชาชน:") + cid,
                QStringLiteral("ชื่อ - สกุล:") + account[0][0].toString(),
                QStringLiteral("ที่อยู่เมล์:") + account[0][1].toString(),
                QStringLiteral("สิทธิ์ผู้ใช้งาน:") + account[0][2].toString(),
                QStringLiteral("หมายเหตุ"),
                QStringLiteral(" - เพื่อความปลอดภัย กรุณาเข้าสู่ระบบสลิปเงินเดือนแล้วทำการเปลี่ยนรหัสผ่านทันที"),
                QStringLiteral(" - ข้อมูลส่วนบุคคลสามารถ แก้ไขในระบบสลิปเงินเดือน")};
            // Each item is matched on its skeleton: a label with a blank before its colon still
            // matches however pdftotext spaced it.
            for (const QString& item : expected)
                QVERIFY2(slip.contains(skeleton(item)), qPrintable(item + QStringLiteral("\n") + text));
            // The date and time of printing.
            const QRegularExpressionMatch printed =
                QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d")).match(text);
            QVERIFY(printed.hasMatch());
            QVERIFY(QDateTime::fromString(printed.captured(), QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid());
            // Each page must show only its own account: no other expected identity number appears
            // on it.
            for (const QString& other : cids)
                if (other != cid)
                    QVERIFY(!text.contains(other));
        }
    }

    void aMissingLayoutIsReported()
    {
        const QString layout = QDir(m_reportDir).filePath(QStringLiteral("Report_print_userAll.json"));
        const QString aside = layout + QStringLiteral(".aside");
        // The layout is moved aside and put back before any other check runs, so a failing check
        // does not leave it missing for later tests.
        QVERIFY(QFile::rename(layout, aside));
        const QString pdf = printSlips(101, false);
        QVERIFY(QFile::rename(aside, layout));
        // No preview opened, so the modal runner never wrote a file.
        QVERIFY(pdf.isEmpty());
        QCOMPARE(m_dialogs->errors.size(), 1);
        QVERIFY2(m_dialogs->errors[0].contains(QStringLiteral("Report_print_userAll.json")), qPrintable(m_dialogs->errors[0]));
    }
};

QTEST_MAIN(AccountSlipTest)
#include "tst_account_slip.moc"
