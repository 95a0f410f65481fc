#pragma once
// PDF files read back with poppler's tools: the text as laid out (pdftotext -layout) and the
// document's facts (pdfinfo).
#include <QString>
#include <QList>
#include <QStringList>

namespace pdfreadback {

// The text of every page, pages separated by form feeds. Fails the test's QVERIFY when the
// tool cannot run (returns an empty text).
QString text(const QString& pdfFile);
QStringList pages(const QString& pdfFile);   // the text per page
int pageCount(const QString& pdfFile);       // -1 when pdfinfo fails
QString pageSize(const QString& pdfFile);    // pdfinfo's "Page size:" value, e.g. "841.89 x 595.276 pts (A4)"
QString info(const QString& pdfFile, const QString& key);   // any pdfinfo line's value
// The fonts pdffonts lists, each as "name emb" where emb is "yes" when the font is embedded.
QStringList fonts(const QString& pdfFile);

// A word as pdftotext -bbox places it: its text and its box in points from the page's top left.
struct Word {
    int page = 0;   // from 0
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
QList<Word> words(const QString& pdfFile);

// Thai text as pdftotext can give it back: the marks above and below the letters (vowels and
// tone marks, which a font may draw with substituted glyphs that carry no character) left out,
// and sara am read as sara aa; the private-use glyphs of the Thai Linux fonts' marks too.
// Compare the extracted text and the expected text both through it.
QString plainThai(const QString& text);

} // namespace pdfreadback
