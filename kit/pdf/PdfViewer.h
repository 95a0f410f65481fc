#pragma once
// Shows a PDF file inside a window: set a file path as the source to show it,
// "none" to show nothing. Pages are laid out one below the other, fitted to the width.
#include <QString>
#include <QWidget>

class QPdfDocument;
class QPdfView;

namespace kit {

class PdfViewer : public QWidget {
    Q_OBJECT

public:
    explicit PdfViewer(QWidget* parent = nullptr);

    // Shows the file at `path`; "none" (or an empty text) empties the viewer.
    void setSrc(const QString& path);
    // The file shown, or "none".
    QString src() const { return m_src; }

    // Loads and shows the file at `path`; false (and an empty viewer) when it is
    // missing or not a readable PDF.
    bool LoadFile(const QString& path);

    int pageCount() const;
    void clear();

    QPdfView* view() const { return m_view; }

private:
    QPdfDocument* m_document;
    QPdfView* m_view;
    QString m_src;
};

} // namespace kit
