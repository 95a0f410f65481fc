#include "similar/SimilarNames.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace similar {

namespace {

// ---- making the ways of writing one name alike --------------------------------------------------

bool isThaiLetter(QChar c)
{
    return c.unicode() >= 0x0E01 && c.unicode() <= 0x0E4E;
}

bool isThaiMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x0E31 || (u >= 0x0E34 && u <= 0x0E3A) || (u >= 0x0E47 && u <= 0x0E4E);
}

// Thai digits as Arabic ones; a tone mark typed after สระอำ (which looks the same on screen) put
// before it; สระอำ typed as นิคหิต + สระอา made one character.
QString normaliseCharacters(const QString& in)
{
    QString s;
    s.reserve(in.size());
    for (QChar c : in) {
        const char16_t u = c.unicode();
        if (u >= 0x0E50 && u <= 0x0E59)
            s.append(QChar(u'0' + (u - 0x0E50)));
        else if (u == 0x00A0 || u == 0x200B)
            s.append(QLatin1Char(' '));
        else
            s.append(c);
    }
    s.replace(QStringLiteral("\u0E4D\u0E32"), QStringLiteral("\u0E33"));
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        const char16_t next = s.at(i + 1).unicode();
        if (s.at(i).unicode() == 0x0E33 && next >= 0x0E48 && next <= 0x0E4B) {
            s[i + 1] = QChar(0x0E33);
            s[i] = QChar(next);
        }
    }
    return s;
}

struct Rewrite {
    QRegularExpression pattern;
    QString replacement;
};

// Abbreviations of government and local-development wording, and the spellings that are both
// in use, written out one way. A Thai abbreviation is taken only where it does not continue a
// word on its left.
const std::vector<Rewrite>& rewrites()
{
    static const std::vector<Rewrite> list = [] {
        const QString notAfterThai = QStringLiteral("(?<![\u0E01-\u0E4E])");
        auto rx = [](const QString& p) {
            return QRegularExpression(p, QRegularExpression::UseUnicodePropertiesOption
                                             | QRegularExpression::CaseInsensitiveOption);
        };
        std::vector<Rewrite> r;
        // with its dot the abbreviation stands anywhere; without it, only where it begins a word
        auto add = [&](const QString& abbreviation, const QString& full) {
            r.push_back({rx(QStringLiteral("%1%2\\.?|%2\\.").arg(notAfterThai, abbreviation)),
                         QStringLiteral(" ") + full + QStringLiteral(" ")});
        };
        auto addLatin = [&](const QString& abbreviation, const QString& full) {
            r.push_back({rx(QStringLiteral("(?<![a-z])%1(?![a-z])").arg(abbreviation)),
                         QStringLiteral(" ") + full + QStringLiteral(" ")});
        };
        add(QStringLiteral("รพ\\.?\\s*สต"), QStringLiteral("โรงพยาบาลส่งเสริมสุขภาพตำบล"));
        add(QStringLiteral("คสล"), QStringLiteral("คอนกรีตเสริมเหล็ก"));
        add(QStringLiteral("ศพด"), QStringLiteral("ศูนย์พัฒนาเด็กเล็ก"));
        add(QStringLiteral("อสม"), QStringLiteral("อาสาสมัครสาธารณสุขประจำหมู่บ้าน"));
        add(QStringLiteral("อปพร"), QStringLiteral("อาสาสมัครป้องกันภัยฝ่ายพลเรือน"));
        addLatin(QStringLiteral("otop"), QStringLiteral("หนึ่งตำบลหนึ่งผลิตภัณฑ์"));
        addLatin(QStringLiteral("pvc"), QStringLiteral("พีวีซี"));
        // spellings in use side by side
        r.push_back({rx(QStringLiteral("เอนก")), QStringLiteral("อเนก")});
        r.push_back({rx(QStringLiteral("โซล่า|โซล่าร์|โซลา(?!ร์)")), QStringLiteral("โซลาร์")});
        r.push_back({rx(QStringLiteral("แอสฟัลท์")), QStringLiteral("แอสฟัลต์")});
        r.push_back({rx(QStringLiteral("ฝึกอบรม")), QStringLiteral("อบรม")});
        return r;
    }();
    return list;
}

const QRegularExpression& villagePattern()
{
    // หมู่ที่ 5, หมู่ 5, ม.5, and ranges: หมู่ที่ 6-7, ม.5 - ม.9
    static const QRegularExpression rx(QStringLiteral(
        "(?:หม[ุู]่?(?:ที่)?|(?<![\u0E01-\u0E4E])ม\\.)\\s*(\\d+)(?:\\s*-\\s*(?:หม[ุู]่?(?:ที่)?|ม\\.)?\\s*(\\d+))?"));
    return rx;
}

const QRegularExpression& lanePattern()
{
    static const QRegularExpression rx(QStringLiteral("ซอย\\s*(\\d+)"));
    return rx;
}

// A length or distance (1,200 เมตร, 1.2 กม., 420 ม.): a revised estimate is the same work.
const QRegularExpression& lengthPattern()
{
    static const QRegularExpression rx(QStringLiteral(
        "(?:ระยะทาง|ยาว)?\\s*\\d+(?:[.,]\\d+)*\\s*(?:กิโลเมตร|กม\\.?|เมตร|ม\\.(?!\\s*\\d))"));
    return rx;
}

// A budget year (ปี 2568, ประจำปี 2568, ปีงบประมาณ 2569, พ.ศ. 2568, or the bare year).
const QRegularExpression& yearPattern()
{
    static const QRegularExpression rx(QStringLiteral(
        "(?:ปีงบประมาณ|ประจำปี|ปี|พ\\.ศ\\.)?\\s*(?<!\\d)25\\d\\d(?!\\d)"));
    return rx;
}

// A list number left in front ("1. ", "2) ").
const QRegularExpression& listNumberPattern()
{
    static const QRegularExpression rx(QStringLiteral("^\\s*\\d+\\s*[.)]\\s*"));
    return rx;
}

QString removeAddress(QString s, const Place& place)
{
    auto drop = [&s](const QString& words, const QString& name) {
        if (name.trimmed().isEmpty())
            return;
        s.replace(QRegularExpression(QStringLiteral("(?:%1)\\s*%2")
                                         .arg(words, QRegularExpression::escape(name.trimmed()))),
                  QStringLiteral(" "));
    };
    drop(QStringLiteral("ตำบล|(?<![\u0E01-\u0E4E])ต\\."), place.subdistrictName);
    drop(QStringLiteral("อำเภอ|(?<![\u0E01-\u0E4E])อ\\."), place.districtName);
    return s;
}

// ---- cutting into words ---------------------------------------------------------------------

// ICU's word iterator for Thai; made once per thread (making one reads the dictionary).
icu::BreakIterator* thaiWordIterator()
{
    thread_local std::unique_ptr<icu::BreakIterator> it = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createWordInstance(icu::Locale("th"), status));
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return it.get();
}

bool hasLetterOrDigit(const QString& w)
{
    return std::any_of(w.begin(), w.end(), [](QChar c) { return c.isLetterOrNumber() || isThaiLetter(c); });
}

QStringList cutWords(const QString& text)
{
    QStringList words;
    icu::BreakIterator* it = thaiWordIterator();
    if (!it) { // no dictionary: words as the spaces give them
        for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words.append(w);
        return words;
    }
    const icu::UnicodeString u(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    it->setText(u);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        const QString w = text.mid(start, end - start).trimmed();
        if (!w.isEmpty() && hasLetterOrDigit(w))
            words.append(w.toLower());
    }
    return words;
}

// Words that carry nothing of what the work is: lead words, connectives, measure words.
const QSet<QString>& fillerWords()
{
    static const QSet<QString> set = {
        QStringLiteral("โครงการ"), QStringLiteral("กิจกรรมหลัก"), QStringLiteral("กิจกรรม"),
        QStringLiteral("และ"), QStringLiteral("การ"), QStringLiteral("เพื่อ"), QStringLiteral("ใน"),
        QStringLiteral("บน"), QStringLiteral("โดย"), QStringLiteral("ให้"), QStringLiteral("แก่"),
        QStringLiteral("ของ"), QStringLiteral("สำหรับ"), QStringLiteral("ด้วย"), QStringLiteral("จำนวน"),
        QStringLiteral("แห่ง"), QStringLiteral("ระยะทาง"), QStringLiteral("ยาว"), QStringLiteral("ที่"),
        QStringLiteral("ตำบล"), QStringLiteral("อำเภอ"), QStringLiteral("ประจำปี"), QStringLiteral("ปีงบประมาณ"),
        QStringLiteral("ระบบ"), QStringLiteral("สาธารณะ"), QStringLiteral("พร้อม"),
    };
    return set;
}

// Words that set one named thing apart from another of the same stem (หนองบัว / หนองบัวหลวง):
// such a word on one side only is a difference, not a dropped word.
const QSet<QString>& nameQualifiers()
{
    static const QSet<QString> set = {
        QStringLiteral("หลวง"), QStringLiteral("น้อย"), QStringLiteral("งาม"), QStringLiteral("ใหม่"),
        QStringLiteral("เหนือ"), QStringLiteral("ใต้"), QStringLiteral("กลาง"), QStringLiteral("ตะวันออก"),
        QStringLiteral("ตะวันตก"),
    };
    return set;
}

// One word written for another with the same meaning.
QString canonicalWord(const QString& w)
{
    static const QHash<QString, QString> same = {
        {QStringLiteral("สร้าง"), QStringLiteral("ก่อสร้าง")},
    };
    return same.value(w, w);
}

QString takeNumbers(QString s, const QRegularExpression& rx, QStringList& into)
{
    QString out;
    qsizetype last = 0;
    auto it = rx.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        out += QStringLiteral(" ; ");
        for (int g = 1; g <= rx.captureCount(); ++g)
            if (m.hasCaptured(g) && !m.captured(g).isEmpty())
                into.append(QString::number(m.captured(g).toLongLong()));
        last = m.capturedEnd();
    }
    out += s.mid(last);
    return out;
}

// Everything but letters and digits becomes a space; spaces between two Thai characters go
// (a space typed inside a Thai word, or between words that Thai writes together).
QString dropPunctuationAndThaiSpaces(const QString& in)
{
    QString s;
    s.reserve(in.size());
    for (QChar c : in)
        s.append(c.isLetterOrNumber() || isThaiLetter(c) || isThaiMark(c) ? c : QLatin1Char(' '));
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char(' ')) {
            qsizetype j = i;
            while (j < s.size() && s.at(j) == QLatin1Char(' '))
                ++j;
            const bool thaiBefore = !out.isEmpty() && isThaiLetter(out.back());
            const bool thaiAfter = j < s.size() && isThaiLetter(s.at(j));
            if (!(thaiBefore && thaiAfter) && !out.isEmpty() && j < s.size())
                out.append(QLatin1Char(' '));
            i = j - 1;
        } else {
            out.append(s.at(i));
        }
    }
    return out;
}

// ---- comparing --------------------------------------------------------------------------------

double weightOf(const QString& w)
{
    // A word weighs its letters (marks above and below count for nothing): long words say more
    // about the work than short ones.
    int n = 0;
    for (QChar c : w)
        if (!isThaiMark(c))
            ++n;
    return std::max(n, 1);
}

bool isNumber(const QString& w)
{
    return !w.isEmpty() && std::all_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); });
}

// How many slips a word of this length may carry and still be the same word: long words two
// (missing ย and การันต์ in อินทรีย์ is two); shorter words one, words of one or two none.
int slipsAllowed(qsizetype length)
{
    if (length >= 6)
        return 2;
    if (length >= 3)
        return 1;
    return 0;
}

bool sameWordWithSlips(const QString& a, const QString& b)
{
    if (isNumber(a) || isNumber(b))
        return false;
    const int allowed = slipsAllowed(std::min(a.size(), b.size()));
    if (allowed == 0 || std::abs(a.size() - b.size()) > allowed)
        return false;
    return editDistance(a, b) <= allowed;
}

} // namespace

int editDistance(const QString& a, const QString& b)
{
    const qsizetype n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

AnalysedName analyse(const QString& name, const Place& place)
{
    AnalysedName result;
    QString s = normaliseCharacters(name);
    s.remove(listNumberPattern());
    s = removeAddress(s, place);
    for (const Rewrite& r : rewrites())
        s.replace(r.pattern, r.replacement);
    s.replace(lengthPattern(), QStringLiteral(" ; "));
    s.replace(yearPattern(), QStringLiteral(" ; "));
    s = takeNumbers(s, villagePattern(), result.villages);
    s = takeNumbers(s, lanePattern(), result.lanes);
    // a thousands separator inside a number
    static const QRegularExpression thousands(QStringLiteral("(?<=\\d),(?=\\d{3})"));
    s.remove(thousands);
    // ต. อ. จ. before a Thai word are ตำบล, อำเภอ, จังหวัด
    static const QRegularExpression unitAbbreviation(QStringLiteral("(?<![\u0E01-\u0E4E])([ตอจ])\\.\\s*(?=[\u0E01-\u0E2E\u0E40-\u0E44])"));
    s.replace(unitAbbreviation, QStringLiteral(" \\1. "));
    s.replace(QStringLiteral(" ต. "), QStringLiteral(" ตำบล"));
    s.replace(QStringLiteral(" อ. "), QStringLiteral(" อำเภอ"));
    s.replace(QStringLiteral(" จ. "), QStringLiteral(" จังหวัด"));

    const QStringList cut = cutWords(dropPunctuationAndThaiSpaces(s));
    bool skipProvince = false;
    for (const QString& raw : cut) {
        if (skipProvince) { // the province's name after จังหวัด: every project is in the province
            skipProvince = false;
            continue;
        }
        if (raw == QStringLiteral("จังหวัด")) {
            skipProvince = true;
            continue;
        }
        const QString w = canonicalWord(raw);
        if (!fillerWords().contains(w))
            result.words.append(w);
    }
    result.villages.removeDuplicates();
    result.lanes.removeDuplicates();
    return result;
}

QStringList nameWords(const QString& name)
{
    return analyse(name).words;
}

double nameSimilarity(const AnalysedName& a, const AnalysedName& b)
{
    auto disagree = [](QStringList x, QStringList y) {
        if (x.isEmpty() || y.isEmpty())
            return false;
        x.sort();
        y.sort();
        return x != y;
    };
    if (disagree(a.villages, b.villages) || disagree(a.lanes, b.lanes))
        return 0.0;

    // word sets, kept in the order of their first appearance (neighbours form runs below)
    QStringList wa = a.words, wb = b.words;
    wa.removeDuplicates();
    wb.removeDuplicates();
    std::vector<bool> ma(size_t(wa.size()), false), mb(size_t(wb.size()), false);
    double matched = 0.0;

    // 1. the same word on both sides
    for (qsizetype i = 0; i < wa.size(); ++i) {
        const qsizetype j = wb.indexOf(wa.at(i));
        if (j >= 0) {
            ma[size_t(i)] = mb[size_t(j)] = true;
            matched += weightOf(wa.at(i));
        }
    }
    // A pair that shares less than a third of the shorter name's words as they stand is not the
    // same work, whatever slips there are (in the labelled pairs every pair flagged shares more
    // than half): the costly comparisons below are spared for most pairs of a list.
    const qsizetype exact = std::count(ma.begin(), ma.end(), true);
    if (3 * exact < std::min(wa.size(), wb.size()))
        return 0.0;

    // 2. a word with a slip or two
    for (qsizetype i = 0; i < wa.size(); ++i) {
        if (ma[size_t(i)])
            continue;
        for (qsizetype j = 0; j < wb.size(); ++j) {
            if (!mb[size_t(j)] && sameWordWithSlips(wa.at(i), wb.at(j))) {
                ma[size_t(i)] = mb[size_t(j)] = true;
                matched += (weightOf(wa.at(i)) + weightOf(wb.at(j))) / 2;
                break;
            }
        }
    }
    // 3. a slip that made the dictionary cut a word differently: runs of neighbouring words
    // left over on each side, compared as one word
    auto runs = [](const QStringList& w, const std::vector<bool>& m) {
        std::vector<std::pair<qsizetype, qsizetype>> r; // [begin, end)
        for (qsizetype i = 0; i < w.size();) {
            if (m[size_t(i)]) {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < w.size() && !m[size_t(j)])
                ++j;
            r.emplace_back(i, j);
            i = j;
        }
        return r;
    };
    auto join = [](const QStringList& w, qsizetype from, qsizetype to) {
        QString s;
        for (qsizetype k = from; k < to; ++k)
            s += w.at(k);
        return s;
    };
    for (const auto& [ab, ae] : runs(wa, ma)) {
        for (qsizetype from = ab; from < ae; ++from) {
            for (qsizetype to = ae; to > from; --to) {
                if (ma[size_t(from)])
                    break;
                const QString left = join(wa, from, to);
                bool found = false;
                for (const auto& [bb, be] : runs(wb, mb)) {
                    for (qsizetype bf = bb; bf < be && !found; ++bf) {
                        for (qsizetype bt = be; bt > bf; --bt) {
                            if (to - from == 1 && bt - bf == 1)
                                continue; // single words were compared above
                            const QString right = join(wb, bf, bt);
                            if (left == right || sameWordWithSlips(left, right)) {
                                for (qsizetype k = from; k < to; ++k)
                                    ma[size_t(k)] = true;
                                for (qsizetype k = bf; k < bt; ++k)
                                    mb[size_t(k)] = true;
                                matched += (weightOf(left) + weightOf(right)) / 2;
                                found = true;
                                break;
                            }
                        }
                    }
                    if (found)
                        break;
                }
                if (found)
                    break;
            }
        }
    }

    double onlyA = 0.0, onlyB = 0.0, qualifiers = 0.0;
    for (qsizetype i = 0; i < wa.size(); ++i)
        if (!ma[size_t(i)]) {
            onlyA += weightOf(wa.at(i));
            if (nameQualifiers().contains(wa.at(i)))
                qualifiers += weightOf(wa.at(i));
        }
    for (qsizetype j = 0; j < wb.size(); ++j)
        if (!mb[size_t(j)]) {
            onlyB += weightOf(wb.at(j));
            if (nameQualifiers().contains(wb.at(j)))
                qualifiers += weightOf(wb.at(j));
        }
    if (matched <= 0.0)
        return 0.0;
    // A word on both sides that found no partner is another thing named (another crop, another
    // stream): it weighs fully. A word on one side only was added or dropped: it weighs little.
    const double replaced = std::min(onlyA, onlyB);
    const double addedOrDropped = std::abs(onlyA - onlyB);
    // (the weights and the threshold were set on the labelled pairs of bench/fixtures)
    constexpr double kReplaced = 4.0, kAdded = 0.25;
    const double difference = kReplaced * replaced + kAdded * addedOrDropped + kReplaced * qualifiers;
    return matched / (matched + difference);
}

bool samePlace(const Place& a, const Place& b)
{
    const QString da = a.district.trimmed(), db = b.district.trimmed();
    if (da.isEmpty() || db.isEmpty() || da != db)
        return false;
    const QString sa = a.subdistrict.trimmed(), sb = b.subdistrict.trimmed();
    return sa.isEmpty() || sb.isEmpty() || sa == sb;
}

bool looksLikeSameWork(const AnalysedName& a, const Place& placeA, const AnalysedName& b,
                       const Place& placeB)
{
    return samePlace(placeA, placeB) && nameSimilarity(a, b) >= kSameWorkThreshold;
}

bool looksLikeSameWork(const QString& nameA, const Place& placeA, const QString& nameB,
                       const Place& placeB)
{
    if (!samePlace(placeA, placeB))
        return false;
    return looksLikeSameWork(analyse(nameA, placeA), placeA, analyse(nameB, placeB), placeB);
}

} // namespace similar
