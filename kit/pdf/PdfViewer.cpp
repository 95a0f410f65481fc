/*
 * Wraps a QPdfDocument shown by a QPdfView that fills the widget edge to edge. setSrc and LoadFile
 * load a file, clear empties the viewer, and m_src mirrors what is shown, "none" when nothing is.
 * A failed load falls back to clear, so m_src is set to a path only after that path loaded.
 */
#include "kit/pdf/PdfViewer.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace kit {

namespace {
// The source text meaning that nothing is shown; setSrc compares it without case.
const QString noneSource = QStringLiteral("none");
}

PdfViewer::PdfViewer(QWidget* parent)
    : QWidget(parent), m_document(new QPdfDocument(this)), m_view(new QPdfView(this)), m_src(noneSource)
{
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setAccessibleName(tr("PDF document"));
}

void PdfViewer::setSrc(const QString& path)
{
    if (path.isEmpty() || path.compare(noneSource, Qt::CaseInsensitive) == 0) {
        clear();
        return;
    }
    // The result of LoadFile is dropped here; a failure shows as src() returning "none".
    LoadFile(path);
}

bool PdfViewer::LoadFile(const QString& path)
{
    // The previous document is closed first, so a failed load leaves nothing of it on screen.
    m_document->close();
    if (m_document->load(path) != QPdfDocument::Error::None) {
        clear();
        return false;
    }
    m_src = path;
    // The path becomes the view's accessible description, which clear removes again.
    m_view->setAccessibleDescription(path);
    return true;
}

int PdfViewer::pageCount() const
{
    // Zero while the document is not fully loaded, and after clear.
    return m_document->status() == QPdfDocument::Status::Ready ? m_document->pageCount() : 0;
}

void PdfViewer::clear()
{
    m_document->close();
    m_src = noneSource;
    m_view->setAccessibleDescription(QString());
}

} // namespace kit
