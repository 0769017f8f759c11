/*
 * Builds JSON by appending to a string, with the escaping done by hand. One escaper serves both
 * kinds of string: raw bytes go in with the high-byte flag set, while Unicode text is turned into
 * UTF-8 first and keeps its high bytes. The record's object is put together from these pieces in a
 * fixed key order.
 */
#include "json_writer.h"

#include "renderer/markup_draw_params.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace {

// A JSON string of `length` bytes: '"' and '\' escaped, control bytes as \u00XX, and, when
// `bEscapeHigh`, every byte above 0x7E as well.
void AppendEscaped(std::string& out, const char* bytes, std::size_t length, bool bEscapeHigh)
{
    out += '"';
    for (std::size_t i = 0; i < length; ++i) {
        // Where char is signed, a byte such as 0xE9 would otherwise be negative, pass the test for
        // c < 0x20 and print as eight hex digits.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || (bEscapeHigh && c > 0x7E)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
            out += buf;
        } else {
            out += char(c);
        }
    }
    out += '"';
}

} // namespace

void AppendJsonBytes(std::string& out, const char* bytes, std::size_t length)
{
    AppendEscaped(out, bytes, length, true);
}

void AppendJsonText(std::string& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    AppendEscaped(out, utf8.constData(), std::size_t(utf8.size()), false);
}

void AppendJsonRect(std::string& out, const RECT& r)
{
    out += '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' + std::to_string(r.right) + ',' +
           std::to_string(r.bottom) + ']';
}

std::string HexColour(COLORREF colour)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return buf;
}

std::string RecordJson(const MARKUP_DRAW_PARAMS& params)
{
    std::string out = "{\"hasLink\":" + std::to_string(params.m_bHasLink) +
                      ",\"linkHot\":" + std::to_string(params.m_bLinkHot) + ",\"url\":";
    // A null pointer prints as a bare null, which keeps it apart from an empty target, printed as
    // "".
    if (params.m_pszUrl)
        AppendJsonBytes(out, params.m_pszUrl, std::char_traits<char>::length(params.m_pszUrl));
    else
        out += "null";
    out += ",\"rectLink\":";
    AppendJsonRect(out, params.m_rectLink);
    out += ",\"rightX\":" + std::to_string(params.m_nRightX) + '}';
    return out;
}
