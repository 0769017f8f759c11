#include "bench_texts.h"

#include "line_generator.h"
#include "peer_font.h"
#include "res/sample_texts.h"

#include <map>

namespace bench {

namespace {

// Sample text 1 as the renderer draws it: the "+6" size step is the base height 6 further from
// zero, the link is blue (the record's default link colour) and not underlined, &sup2; is U+00B2.
// Pango sizes are in 1024ths of a point at 96 DPI: 1 px = 768 units.
std::string PangoSample(int baseHeight)
{
    const int px = PeerFontFor(baseHeight - 6).pixelSize;
    return "<span size=\"" + std::to_string(px * 768) + "\"><b>Deep</b></span> in the <u>ancient</u>&#178; "
           "<span foreground=\"#228B22\">forest</span> the <span background=\"#98FB98\">wood</span> "
           "<span foreground=\"#0000FF\">nymphs</span> sleep in a lake of "
           "<span foreground=\"#1E90FF\">blue</span> diamonds.";
}

std::string HtmlSample(int baseHeight)
{
    return "<span style=\"font-size:" + std::to_string(PeerFontFor(baseHeight - 6).pixelSize) +
           "px; font-weight:bold\">Deep</span> in the <u>ancient</u>&#178; "
           "<span style=\"color:#228B22\">forest</span> the <span style=\"background-color:#98FB98\">wood</span> "
           "<span style=\"color:#0000FF\">nymphs</span> sleep in a lake of "
           "<span style=\"color:#1E90FF\">blue</span> diamonds.";
}

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::vector<BenchText> MakeTexts(int baseHeight)
{
    // The three samples differ only in the link target, which the peers have no use for: a link
    // is a coloured span for them, so their translations are the same.
    std::vector<BenchText> texts;
    for (int i = 0; i < 3; ++i)
        texts.push_back(
            {"sample" + std::to_string(i), g_aSampleTexts[i], PangoSample(baseHeight), HtmlSample(baseHeight)});
    for (int n : {4, 16}) {
        texts.push_back({"sample1x" + std::to_string(n), Repeat(g_aSampleTexts[1], n),
                         Repeat(PangoSample(baseHeight), n), Repeat(HtmlSample(baseHeight), n)});
    }
    return texts;
}

// Where the typing cases put their counter: right behind the word, inside its run.
const char* TypingAnchor(const std::string& changingCase)
{
    if (changingCase == "typing")
        return "forest";
    if (changingCase == "typing_beyond")
        return "diamonds.";
    return nullptr;
}

} // namespace

const std::string& In(const BenchText& text, Lang lang)
{
    switch (lang) {
    case Lang::Pango:
        return text.pango;
    case Lang::Html:
        return text.html;
    case Lang::Markup:
        break;
    }
    return text.markup;
}

const std::vector<BenchText>& BenchTexts(int baseHeight)
{
    static std::map<int, std::vector<BenchText>> texts;
    auto it = texts.find(baseHeight);
    if (it == texts.end())
        it = texts.emplace(baseHeight, MakeTexts(baseHeight)).first;
    return it->second;
}

const BenchText& SameLine(const Area& area)
{
    return BenchTexts(area.baseHeight)[1];
}

const std::vector<std::string>& ChangingCases()
{
    static const std::vector<std::string> cases = {"typing", "typing_beyond", "lines1000"};
    return cases;
}

TextFeed::TextFeed(const std::string& changingCase, const Area& area, Lang lang) : m_lang(lang)
{
    static std::map<std::string, std::size_t> positions;
    m_position = &positions[changingCase + "/" + area.Label() + "/" + std::to_string(int(lang))];
    if (const char* anchor = TypingAnchor(changingCase)) {
        const std::string& text = In(SameLine(area), lang);
        const std::size_t cut = text.find(anchor) + std::string(anchor).size();
        m_before = text.substr(0, cut);
        m_after = text.substr(cut);
        m_text.reserve(text.size() + 16);
    } else {
        m_lines = &DistinctLines(1000, area.baseHeight);
    }
}

const std::string& TextFeed::Next()
{
    if (m_lines) {
        const std::string& line = In((*m_lines)[*m_position], m_lang);
        *m_position = (*m_position + 1) % m_lines->size();
        return line;
    }
    m_text.assign(m_before);
    m_text += std::to_string(++*m_position);
    m_text += m_after;
    return m_text;
}

} // namespace bench
