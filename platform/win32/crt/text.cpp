/*
 * Converts between byte strings and QString, treating bytes as UTF-8 and falling back to
 * Windows-1252 one byte at a time where no valid sequence starts. Decoding and boundary search
 * share the same sequence reader, so they agree on what one character is. Encoding always yields
 * UTF-8, so a lone byte E9 decodes to U+00E9 and encodes back as C3 A9.
 */
#include "win32/text.h"

#include "utf8.h"

#include <cstring>

namespace win32 {

char32_t Cp1252ToUnicode(unsigned char byte)
{
    // 0x80..0x9F differ from Latin-1; the five unassigned bytes read as the C1 controls of the same
    // value, as Windows reads them.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

// `out` needs room for four bytes; no terminator is written. U+20AC becomes E2 82 AC.
int EncodeUtf8(char32_t cp, char* out)
{
    // Surrogates and values past the Unicode range have no UTF-8 form and become U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

QString DecodeAnsi(const char* bytes, int length)
{
    if (!bytes)
        return {};
    // A negative length means that the bytes are NUL-terminated.
    if (length < 0)
        length = int(std::strlen(bytes));
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    // ASCII, the common case, reads as Latin-1 does, in one conversion.
    int nAscii = 0;
    while (nAscii < length && s[nAscii] < 0x80)
        ++nAscii;
    if (nAscii == length)
        return QString::fromLatin1(bytes, length);
    QString out;
    out.reserve(length);
    out.append(QLatin1String(bytes, nAscii));
    for (int i = nAscii; i < length;) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out.append(QChar(b));
            ++i;
            continue;
        }
        char32_t cp;
        int len = detail::DecodeUtf8Sequence(s + i, std::size_t(length - i), cp);
        if (len == 0) {
            cp = Cp1252ToUnicode(b);
            len = 1;
        }
        // QString holds UTF-16, so such a character takes two units: U+1F600 becomes D83D DE00.
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += len;
    }
    return out;
}

std::string EncodeAnsi(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}

// Returns the largest count of bytes, at most `limit`, that ends between characters: for 61 C3 A9
// and limit 2 the answer is 1.
int CharBoundary(const char* bytes, int length, int limit)
{
    if (!bytes || length <= 0 || limit <= 0)
        return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    int end = limit < length ? limit : length;
    int i = 0;
    while (i < end) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        // Decoding sees the bytes up to `length`, not `end`; otherwise a character crossing the
        // limit would pass for stray bytes and be split.
        int len = detail::DecodeUtf8Sequence(s + i, std::size_t(length - i), cp);
        if (len == 0)
            len = 1;
        if (i + len > end)
            break;
        i += len;
    }
    return i;
}

} // namespace win32
