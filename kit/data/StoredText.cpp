#include "kit/data/StoredText.h"

#include <QList>
#include <QStringView>

namespace kit::storedtext {

QString plainTypography(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool changed = false;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x201C: // “
        case 0x201D: // ”
        case 0x201E: // „
        case 0x201F: // ‟
        case 0x2033: // ″
            out += QLatin1Char('"');
            changed = true;
            break;
        case 0x2018: // ‘
        case 0x2019: // ’
        case 0x201A: // ‚
        case 0x201B: // ‛
        case 0x2032: // ′
            out += QLatin1Char('\'');
            changed = true;
            break;
        case 0x2026: // …
            out += QStringLiteral("...");
            changed = true;
            break;
        case 0x2010: // hyphen
        case 0x2011: // no-break hyphen
        case 0x2012: // figure dash
        case 0x2013: // –
        case 0x2014: // —
        case 0x2015: // horizontal bar
        case 0x2212: // minus sign
        case 0x2022: // •
        case 0x2023: // ‣
        case 0x2043: // hyphen bullet
        case 0x25E6: // white bullet
        case 0x00B7: // middle dot
            out += QLatin1Char('-');
            changed = true;
            break;
        case 0x00A0: // no-break space
        case 0x202F: // narrow no-break space
        case 0x2007: // figure space
        case 0x2009: // thin space
        case 0x2002: // en space
        case 0x2003: // em space
            out += QLatin1Char(' ');
            changed = true;
            break;
        case 0x200B: // zero-width space
        case 0x200C: // zero-width non-joiner
        case 0x200D: // zero-width joiner
        case 0x2060: // word joiner
        case 0xFEFF: // byte-order mark / zero-width no-break space
        case 0x00AD: // soft hyphen
            changed = true;
            break;
        default:
            out += c;
        }
    }
    return changed ? out : text;
}

bool storable(char32_t cp)
{
    // What the server's tis620 character set holds: the first 160 codes and the Thai block
    // without its unassigned gap.
    return cp < 0xA0 || (cp >= 0x0E01 && cp <= 0x0E3A) || (cp >= 0x0E3F && cp <= 0x0E5B);
}

char32_t firstUnstorable(const QString& text)
{
    for (const char32_t cp : QStringView(text).toUcs4())
        if (!storable(cp))
            return cp;
    return 0;
}

QString describe(char32_t cp)
{
    const QString code = QStringLiteral("U+") + QString::number(uint(cp), 16).toUpper().rightJustified(4, u'0');
    // Invisible characters are named by their code only.
    const bool invisible = cp < 0x20 || (cp >= 0x7F && cp < 0xA1) || (cp >= 0x2000 && cp <= 0x200F)
                           || (cp >= 0x2028 && cp <= 0x202F) || (cp >= 0x2060 && cp <= 0x206F)
                           || cp == 0xFEFF;
    if (invisible)
        return code;
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&cp, 1), code);
}

QString refusal(const QString& fieldCaption, char32_t cp)
{
    return QStringLiteral("ช่อง \"%1\" มีอักขระ %2 ที่ฐานข้อมูลเก็บไม่ได้ "
                          "กรุณาลบหรือแก้อักขระนี้ แล้วบันทึกอีกครั้ง")
        .arg(fieldCaption, describe(cp));
}

} // namespace kit::storedtext
