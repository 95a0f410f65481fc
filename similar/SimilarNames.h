#pragma once
// Whether two project names, proposed by different agencies for the same plan period, look like
// the same work. Names are compared as sets of Thai words, not as strings of characters: they
// are cut into words with ICU's Thai dictionary (the BreakIterator of the "th" locale), after
// the common ways of writing the same name differently are made alike (abbreviations, spellings
// in use side by side, village numbers, lead words, spacing, punctuation). Words are matched
// across the two names in any order, tolerating one or two typing slips in a word.
//
// Pure functions on Qt Core and ICU: no database, no widgets.
#include <QString>
#include <QStringList>

namespace similar {

// Where a project is: its district and, unless it covers the whole district, its subdistrict.
// Codes or names, as long as both sides use the same kind. The names, when known, are also
// taken out of a project name that writes its own address ("ต.แม่ทา อ.แม่ออน").
struct Place {
    QString district;
    QString subdistrict;           // empty: the whole district
    QString districtName;          // optional, for removing the address written in a name
    QString subdistrictName;
};

// A name made ready for comparison.
struct AnalysedName {
    QStringList words;    // the name's words in order, lead words and filler words left out
    QStringList villages; // village numbers ("หมู่ที่ 3", "ม.3" -> "3")
    QStringList lanes;    // lane numbers ("ซอย 5" -> "5")
};

AnalysedName analyse(const QString& name, const Place& place = {});

// The words of a name after normalising and cutting (what analyse() puts in words).
QStringList nameWords(const QString& name);

// Similarity of two analysed names, 0 (nothing in common) to 1 (the same words). Village or
// lane numbers named on both sides that differ make it 0.
double nameSimilarity(const AnalysedName& a, const AnalysedName& b);

// The same district, and the same subdistrict where both have one.
bool samePlace(const Place& a, const Place& b);

// The score from which two names count as the same work.
inline constexpr double kSameWorkThreshold = 0.72;

// Both rules together: the same place and names at least kSameWorkThreshold alike.
bool looksLikeSameWork(const QString& nameA, const Place& placeA, const QString& nameB,
                       const Place& placeB);
bool looksLikeSameWork(const AnalysedName& a, const Place& placeA, const AnalysedName& b,
                       const Place& placeB);

// Edit distance with transpositions of neighbours (optimal string alignment), on UTF-16 units;
// Thai has no surrogate pairs, so a unit is a character.
int editDistance(const QString& a, const QString& b);

} // namespace similar
