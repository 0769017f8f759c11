#include "bench_texts.h"

#include "line_generator.h"
#include "peer_font.h"
#include "res/sample_texts.h"

#include <map>

namespace bench {

namespace {

// The words of sample text 1, and of its line in the world's other scripts; the text between
// the styled words includes its spaces.
struct SampleWords
{
    const char* deep;
    const char* inThe;
    const char* ancient;
    const char* forest;
    const char* the;
    const char* wood;
    const char* nymphs;
    const char* sleep;
    const char* blue;
    const char* diamonds;
};

constexpr SampleWords kSampleWords = {"Deep",   " in the ", "ancient", "forest", " the ",
                                      "wood",   "nymphs",   " sleep in a lake of ", "blue", " diamonds."};
constexpr SampleWords kWorldWords = {"Глубоко", " в ",    "древнем", "лесу",   " Καλημέρα, ",
                                     "źródło",  "Xin chào", " שלום ", "مرحبا", " Příliš žluťoučký kůň."};

// Sample text 1 as the renderer draws it: the "+6" size step is the base height 6 further from
// zero, the link is blue (the record's default link colour) and not underlined, &sup2; is U+00B2.
// Pango sizes are in 1024ths of a point at 96 DPI: 1 px = 768 units.
std::string PangoSample(int baseHeight, const SampleWords& w)
{
    const int px = PeerFontFor(baseHeight - 6).pixelSize;
    return "<span size=\"" + std::to_string(px * 768) + "\"><b>" + w.deep + "</b></span>" + w.inThe + "<u>" +
           w.ancient + "</u>&#178; <span foreground=\"#228B22\">" + w.forest + "</span>" + w.the +
           "<span background=\"#98FB98\">" + w.wood + "</span> <span foreground=\"#0000FF\">" + w.nymphs +
           "</span>" + w.sleep + "<span foreground=\"#1E90FF\">" + w.blue + "</span>" + w.diamonds;
}

std::string HtmlSample(int baseHeight, const SampleWords& w)
{
    return "<span style=\"font-size:" + std::to_string(PeerFontFor(baseHeight - 6).pixelSize) +
           "px; font-weight:bold\">" + w.deep + "</span>" + w.inThe + "<u>" + w.ancient +
           "</u>&#178; <span style=\"color:#228B22\">" + w.forest + "</span>" + w.the +
           "<span style=\"background-color:#98FB98\">" + w.wood + "</span> <span style=\"color:#0000FF\">" +
           w.nymphs + "</span>" + w.sleep + "<span style=\"color:#1E90FF\">" + w.blue + "</span>" + w.diamonds;
}

// The markup of the world line, written as sample text 1 is.
std::string WorldMarkup(const SampleWords& w)
{
    return std::string("<font size=\"+6\"><b>") + w.deep + "</b></font>" + w.inThe + "<u>" + w.ancient +
           "</u>&sup2; <font color=\"ForestGreen\">" + w.forest + "</font>" + w.the + "<font bgcolor=\"PaleGreen\">" +
           w.wood + "</font> <a href=\"https://example.org/\">" + w.nymphs + "</a>" + w.sleep +
           "<font color=\"dodgerblue\">" + w.blue + "</font>" + w.diamonds;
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
            {"sample" + std::to_string(i), g_aSampleTexts[i], PangoSample(baseHeight, kSampleWords),
             HtmlSample(baseHeight, kSampleWords)});
    for (int n : {4, 16}) {
        texts.push_back({"sample1x" + std::to_string(n), Repeat(g_aSampleTexts[1], n),
                         Repeat(PangoSample(baseHeight, kSampleWords), n),
                         Repeat(HtmlSample(baseHeight, kSampleWords), n)});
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
    if (changingCase == "typing_world")
        return kWorldWords.forest;
    return nullptr;
}

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A stream's bodies are lines of their own, none of those of lines1000 (indices from 2^32).
constexpr std::uint64_t kStreamBodies = std::uint64_t(1) << 32;
// Lines made per batch, outside the timed loop: a few batches per repetition.
constexpr std::size_t kStreamBatch = 1024;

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

const BenchText& WorldLine(const Area& area)
{
    static std::map<int, BenchText> texts;
    auto it = texts.find(area.baseHeight);
    if (it == texts.end()) {
        BenchText text{"world", WorldMarkup(kWorldWords), PangoSample(area.baseHeight, kWorldWords),
                       HtmlSample(area.baseHeight, kWorldWords)};
        it = texts.emplace(area.baseHeight, std::move(text)).first;
    }
    return it->second;
}

const std::vector<std::string>& ChangingCases()
{
    static const std::vector<std::string> cases = {"typing",       "typing_beyond",   "lines1000",   "stream",
                                                   "typing_world", "lines1000_world", "stream_world"};
    return cases;
}

TextFeed::TextFeed(const std::string& changingCase, const Area& area, Lang lang)
    : m_lang(lang), m_words(EndsWith(changingCase, "_world") ? Words::World : Words::Latin),
      m_baseHeight(area.baseHeight)
{
    static std::map<std::string, std::size_t> positions;
    // A stream's numbers go on across the areas, so no line comes back even to a cache that
    // holds the lines of another area.
    const bool stream = changingCase.rfind("stream", 0) == 0;
    m_position = &positions[changingCase + "/" + (stream ? std::string() : area.Label()) + "/" +
                            std::to_string(int(lang))];
    if (stream) {
        m_stream = true;
        Refill();
    } else if (const char* anchor = TypingAnchor(changingCase)) {
        const std::string& text = In(m_words == Words::World ? WorldLine(area) : SameLine(area), lang);
        const std::size_t cut = text.find(anchor) + std::string(anchor).size();
        m_before = text.substr(0, cut);
        m_after = text.substr(cut);
        m_text.reserve(text.size() + 16);
    } else {
        m_lines = &DistinctLines(1000, area.baseHeight, m_words);
    }
}

bool TextFeed::Spent() const
{
    return m_stream && m_next == m_batch.size();
}

void TextFeed::Refill()
{
    m_batch.clear();
    m_next = 0;
    for (std::size_t i = 0; i < kStreamBatch; ++i) {
        const std::size_t number = ++*m_position;
        const BenchText body = MakeLine(kStreamBodies + number, m_baseHeight, m_words);
        m_batch.push_back(std::to_string(number) + ": " + In(body, m_lang));
    }
}

const std::string& TextFeed::Next()
{
    if (m_stream)
        return m_batch[m_next++];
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
