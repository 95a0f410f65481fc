#pragma once
// A report document on paper or in a PDF file. Both draw every page with the page setup of
// the layout (paper, orientation, duplex, document name); the margins are the layout's.
#include <QString>
#include <functional>

class QPrinter;

namespace kit::report {

class ReportDocument;

// Writes the document to a PDF file (fonts embedded as subsets, no encryption), replacing the
// file. Throws kit::Error when the file cannot be written. progress(page) runs after each page.
void writePdf(const ReportDocument& document, const QString& fileName,
              const std::function<void(int)>& progress = {});

// Sets paper, orientation, duplex and document name of the layout on the printer (the
// printer and tray stay the system's default unless the user chose others).
void setUpPrinter(const ReportDocument& document, QPrinter& printer);

// Prints the pages the printer's range asks for (all by default). Throws kit::Error when
// printing cannot start.
void printDocument(const ReportDocument& document, QPrinter& printer);

} // namespace kit::report
