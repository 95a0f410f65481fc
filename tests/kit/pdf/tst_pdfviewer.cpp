// The PDF viewer: loads files made here with QPdfWriter, reports pages, empties on "none".
#include "kit/pdf/PdfViewer.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

// Each test makes its own viewer. All the PDF files are written into one temporary directory that
// lives as long as the test object and is removed with it.
class TestPdfViewer : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Writes an A4 PDF with `pages` pages, each carrying a line of text numbered from 1. `newPage`
    // is called only between pages, so the file holds exactly `pages` pages.
    QString makePdf(const QString& name, int pages)
    {
        const QString path = m_dir.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (int p = 0; p < pages; ++p) {
            if (p > 0)
                writer.newPage();
            painter.drawText(QPointF(200, 400), QStringLiteral(u"แบบ ปร.4 หน้า %1").arg(p + 1));
        }
        // Ending the painter finishes the document, so the file is complete before it is returned
        // and read.
        painter.end();
        return path;
    }

private slots:
    // Without a valid directory every path from `makePdf` would be unusable, so the whole test
    // stops here.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void startsEmpty()
    {
        kit::PdfViewer viewer;
        // "none" is the source value a viewer reports while nothing is loaded.
        QCOMPARE(viewer.src(), QStringLiteral("none"));
        QCOMPARE(viewer.pageCount(), 0);
    }

    void loadsAndCountsPages_data()
    {
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 1;
        QTest::newRow("three pages") << 3;
        QTest::newRow("twelve pages") << 12;
    }

    void loadsAndCountsPages()
    {
        QFETCH(int, pages);
        const QString path = makePdf(QStringLiteral("doc%1.pdf").arg(pages), pages);
        kit::PdfViewer viewer;
        viewer.show();
        QVERIFY(viewer.LoadFile(path));
        QCOMPARE(viewer.pageCount(), pages);
        QCOMPARE(viewer.src(), path);

        // Setting the source to "none" empties the viewer, and setting it to a path loads that
        // file, just as `LoadFile` does.
        viewer.setSrc(QStringLiteral("none"));
        QCOMPARE(viewer.pageCount(), 0);
        QCOMPARE(viewer.src(), QStringLiteral("none"));

        viewer.setSrc(path);   // a path as the source shows that file too
        QCOMPARE(viewer.pageCount(), pages);
        QCOMPARE(viewer.src(), path);
    }

    void replacingTheFileShowsTheNewOne()
    {
        kit::PdfViewer viewer;
        QVERIFY(viewer.LoadFile(makePdf(QStringLiteral("a.pdf"), 2)));
        QVERIFY(viewer.LoadFile(makePdf(QStringLiteral("b.pdf"), 5)));
        // The second load replaces the first: 5 pages, not 2 and not 7. `clear()` then leaves the
        // same state as the source "none".
        QCOMPARE(viewer.pageCount(), 5);
        viewer.clear();
        QCOMPARE(viewer.pageCount(), 0);
        QCOMPARE(viewer.src(), QStringLiteral("none"));
    }

    void unreadableFilesLeaveItEmpty_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing file") << "missing.pdf" << QByteArray();
        QTest::newRow("not a PDF") << "text.pdf" << QByteArray("this is plain text, not a document\n");
        QTest::newRow("empty file") << "empty.pdf" << QByteArray("");
    }

    void unreadableFilesLeaveItEmpty()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath(name);
        // For the missing case nothing is written, so the file does not exist. The other rows
        // write their content, which is zero bytes for the empty file.
        if (name != u"missing.pdf") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        kit::PdfViewer viewer;
        // A readable file is shown first, so the checks prove that a failed load also drops the
        // document already shown.
        QVERIFY(viewer.LoadFile(makePdf(QStringLiteral("shown.pdf"), 2)));
        QVERIFY(!viewer.LoadFile(path));
        QCOMPARE(viewer.pageCount(), 0);
        QCOMPARE(viewer.src(), QStringLiteral("none"));
    }
};

QTEST_MAIN(TestPdfViewer)
#include "tst_pdfviewer.moc"
