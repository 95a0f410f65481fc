#pragma once
// The preview window of a report: one page at a time with zoom and page navigation, an outline
// of the groups and pages beside it, a case-sensitive text search that highlights its hits,
// printing and saving as PDF.
#include "kit/report/ReportDocument.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace kit::report {

class PageView;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(std::shared_ptr<const ReportDocument> document, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const ReportDocument& document() const { return *m_document; }

    int currentPage() const { return m_page; }    // from 0
    void showPage(int page);
    double zoom() const { return m_zoom; }        // 1.0 = actual size
    void setZoom(double zoom);

    // Moves to the next page (after the current one, wrapping round) that holds the text,
    // case-sensitive, and highlights its hits there. False, with a message, when it is nowhere.
    bool findNext(const QString& text);
    const QVector<TextHit>& highlighted() const { return m_hits; }

    // The outline: one item per group start (inner groups under their outer group), then an
    // item "หน้า" with one child per page. Activating an item shows where it starts.
    QTreeWidget* outlineTree() const { return m_outline; }
    void activateOutlineItem(QTreeWidgetItem* item);

    // Saves as PDF to the file the user chooses, proposing "Report.pdf" in the documents folder.
    void saveAsPdf();
    // Prints through the print dialog with the layout's page setup.
    void printReport();
    static QString defaultPdfPath();

    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QLineEdit* searchEdit = nullptr;

private:
    void buildOutline();
    void refreshPage();
    void scrollToMm(double y);

    std::shared_ptr<const ReportDocument> m_document;
    int m_page = 0;
    double m_zoom = 1.0;
    QString m_searchText;
    QVector<TextHit> m_hits;

    QTreeWidget* m_outline = nullptr;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

// Loads the layout file, lays the rows out and shows the preview modally (kit::runModal).
// Errors (a missing layout, an unreadable picture) go to the caller as kit::Error.
void showReport(const QString& layoutFile, std::shared_ptr<const RowSource> rows, QWidget* owner);
// The same for a layout with list bands, whose rows are the named lists.
void showReport(const QString& layoutFile, std::shared_ptr<const RowSource> rows, ReportDocument::Lists lists,
                QWidget* owner);

} // namespace kit::report
