/*
 * Builds sentences from a seeded random sequence and writes each one three times at once, as
 * markup, Pango markup and HTML. MakeLine seeds Random from the index, picks the words and sends
 * them to a Writer, either plain or through Styled, which wraps them in one style. Every choice
 * takes the next number of the same sequence, so adding, removing or reordering a draw, or
 * changing the length of a table, changes the lines that come out. DistinctLines calls MakeLine
 * for rising indices, drops repeats and keeps the result for later calls.
 */
#include "line_generator.h"

#include "peer_font.h"

#include <cctype>
#include <map>
#include <set>
#include <utility>

namespace bench {

namespace {

// Writer::Text copies these words into all three languages without escaping, so none may contain
// an ampersand or an angle bracket.
constexpr const char* kWords[] = {
    "the", "a", "of", "and", "to", "in", "is", "for", "on", "with", "as", "at", "by", "from", "this",
    "that", "your", "our", "new", "old", "small", "large", "quick", "slow", "bright", "dark", "quiet",
    "early", "late", "open", "closed", "river", "mountain", "garden", "window", "letter", "market",
    "station", "morning", "evening", "winter", "summer", "harbour", "village", "library", "kitchen",
    "report", "meeting", "invoice", "order", "delivery", "account", "password", "message", "update",
    "download", "folder", "printer", "network", "server", "battery", "weather", "forecast", "train",
    "ticket", "flight", "hotel", "dinner", "coffee", "bread", "apples", "cheese", "music", "concert",
    "picture", "story", "chapter", "lesson", "teacher", "student", "doctor", "friend", "neighbour",
    "family", "children", "team", "project", "budget", "price", "discount", "payment", "shipping",
    "arrives", "leaves", "starts", "ends", "opens", "closes", "waits", "changes", "works", "fails",
    "needs", "shows", "keeps", "brings", "finds", "reads", "writes", "sends", "takes", "makes",
    "today", "tomorrow", "yesterday", "soon", "again", "always", "never", "often", "still", "only",
    "very", "almost", "twice", "here", "there", "inside", "outside", "before", "after", "between",
    "Monday", "Friday", "January", "October", "London", "Lisbon", "Oslo", "Kyoto", "Quebec",
    "42", "7", "2024", "15:30", "9.99", "100%", "3rd", "#12",
};

// One colour in two notations. Both must mean the same colour, or the contenders would be drawing
// different pictures.
struct Colour
{
    const char* name; // as the markup writes it
    const char* hex;  // as the peers write it
};

constexpr Colour kTextColours[] = {
    {"ForestGreen", "#228B22"}, {"DodgerBlue", "#1E90FF"}, {"Crimson", "#DC143C"}, {"DarkOrange", "#FF8C00"},
    {"SteelBlue", "#4682B4"},   {"Purple", "#800080"},     {"Teal", "#008080"},    {"SaddleBrown", "#8B4513"},
    {"red", "#FF0000"},         {"navy", "#000080"},
};

constexpr Colour kBackColours[] = {
    {"PaleGreen", "#98FB98"}, {"LightYellow", "#FFFFE0"}, {"Lavender", "#E6E6FA"},
    {"MistyRose", "#FFE4E1"}, {"LightCyan", "#E0FFFF"},   {"Wheat", "#F5DEB3"},
};

// A character by its name for the markup and by its number for the peers, since Pango's parser
// knows only the few named entities of XML. The euro sign goes out as &euro; in one and as &#8364;
// in the other two.
struct Entity
{
    const char* name;
    int codePoint;
};

constexpr Entity kEntities[] = {{"&copy;", 169}, {"&deg;", 176},    {"&times;", 215},   {"&sup2;", 178},
                                {"&euro;", 8364}, {"&pound;", 163}, {"&frac12;", 189}, {"&trade;", 8482},
                                {"&reg;", 174},   {"&plusmn;", 177}};

// The link colour the record gives Draw by default.
constexpr const char* kLinkHex = "#0000FF";

// A repeatable sequence: the same seed gives the same numbers, which is what lets a child process
// rebuild the parent's lines.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // splitmix64: good enough for picking words, and the same on every machine.
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be above 0.
    int Below(int n) { return int(Next() % std::uint64_t(n)); }
    // The array's length is deduced, so a table can grow without a count to update. An entry
    // listed twice is picked twice as often: the full stop ends half of all lines, being three of
    // the six entries in kEnds.
    template <class T, std::size_t N> const T& Pick(const T (&items)[N]) { return items[Below(int(N))]; }

private:
    std::uint64_t m_state;
};

// The three translations of a line, written side by side.
struct Writer
{
    int baseHeight;
    BenchText line;

    void Text(const std::string& s)
    {
        line.markup += s;
        line.pango += s;
        line.html += s;
    }
    // Adds a piece that differs between the languages; it serves for closing tags as well as
    // opening ones.
    void Open(const std::string& markup, const std::string& pango, const std::string& html)
    {
        line.markup += markup;
        line.pango += pango;
        line.html += html;
    }
    // The parameter's type needs its bench:: because the method's own name hides it inside Writer.
    void Entity(const bench::Entity& e)
    {
        line.markup += e.name;
        line.pango += "&#" + std::to_string(e.codePoint) + ";";
        line.html += "&#" + std::to_string(e.codePoint) + ";";
    }
};

// One style around a group of words: how each language opens and closes it.
void Styled(Writer& w, Random& random, const std::string& words, int index)
{
    const std::string span = "</span>";
    // Ten equally likely outcomes: text colour has two of them, and each other style, the link in
    // the default branch included, has one.
    switch (random.Below(10)) {
    case 0:
        w.Open("<b>", "<b>", "<b>");
        w.Text(words);
        w.Open("</b>", "</b>", "</b>");
        return;
    case 1:
        w.Open("<i>", "<i>", "<i>");
        w.Text(words);
        w.Open("</i>", "</i>", "</i>");
        return;
    case 2:
        w.Open("<u>", "<u>", "<u>");
        w.Text(words);
        w.Open("</u>", "</u>", "</u>");
        return;
    case 3:
        w.Open("<s>", "<s>", "<s>");
        w.Text(words);
        w.Open("</s>", "</s>", "</s>");
        return;
    case 4:
    case 5: {
        const Colour& c = random.Pick(kTextColours);
        // One coloured group in three is also bold. The bold tag opens first and closes last, so
        // the tags nest properly.
        const bool bold = random.Below(3) == 0;
        w.Open(std::string(bold ? "<b>" : "") + "<font color=\"" + c.name + "\">",
               std::string(bold ? "<b>" : "") + "<span foreground=\"" + c.hex + "\">",
               std::string(bold ? "<b>" : "") + "<span style=\"color:" + c.hex + "\">");
        w.Text(words);
        w.Open(std::string("</font>") + (bold ? "</b>" : ""), span + (bold ? "</b>" : ""),
               span + (bold ? "</b>" : ""));
        return;
    }
    case 6: {
        const Colour& c = random.Pick(kBackColours);
        w.Open(std::string("<font bgcolor=\"") + c.name + "\">", std::string("<span background=\"") + c.hex + "\">",
               std::string("<span style=\"background-color:") + c.hex + "\">");
        w.Text(words);
        w.Open("</font>", span, span);
        return;
    }
    case 7: {
        // BIG takes the (negative) height 2 further from zero; FONT SIZE subtracts its value.
        static constexpr int kSteps[] = {2, 4, 6, -2};
        const int step = random.Pick(kSteps);
        // The second draw happens only when the step is 2; half of those groups are then written
        // as BIG instead of a font size.
        const bool big = step == 2 && random.Below(2) == 0;
        // The heights are negative, so subtracting a positive step enlarges the text: a base of
        // -16 with step 4 gives -20, with step -2 it gives -14.
        const int px = PeerFontFor(w.baseHeight - step).pixelSize;
        const std::string size = std::to_string(px);
        // A negative step brings its own sign from to_string, so only a positive one gets a plus.
        // Pango's size is in 1024ths of a point, and 768 of them are three quarters of a point,
        // one pixel at 96 dpi: 20 pixels become 15360, or 15 points.
        w.Open(big ? std::string("<big>") : "<font size=\"" + std::string(step > 0 ? "+" : "") + std::to_string(step) + "\">",
               "<span size=\"" + std::to_string(px * 768) + "\">",
               "<span style=\"font-size:" + size + "px\">");
        w.Text(words);
        w.Open(big ? "</big>" : "</font>", span, span);
        return;
    }
    case 8: {
        // A face of its own, as FONT FACE gives it, sometimes with a size.
        static constexpr const char* kFaces[] = {"Arial", "Times New Roman", "Courier New", "Comic Sans MS"};
        static constexpr int kSizes[] = {0, 0, 2, 4, 8, 12};
        const char* face = random.Pick(kFaces);
        // Two of the six entries are 0: the markup then has no size attribute, while the peers
        // still get the size that belongs to the base height.
        const int step = random.Pick(kSizes);
        const PeerFont& peer = PeerFontFor(w.baseHeight - step, face);
        std::string markup = std::string("<font face=\"") + face + "\"";
        if (step)
            markup += " size=\"+" + std::to_string(step) + "\"";
        markup += '>';
        const std::string px = std::to_string(peer.pixelSize);
        // The family stands in single quotes in the HTML because the style attribute around it
        // already uses double ones.
        w.Open(markup, "<span font_family=\"" + peer.family + "\" size=\"" + std::to_string(peer.pixelSize * 768) + "\">",
               "<span style=\"font-family:'" + peer.family + "'; font-size:" + px + "px\">");
        w.Text(words);
        w.Open("</font>", span, span);
        return;
    }
    default:
        // A link, blue and not underlined unless hovered; its target makes no difference to the peers.
        w.Open("<a href=\"https://example.org/" + std::to_string(index) + "\">", std::string("<span foreground=\"") + kLinkHex + "\">",
               std::string("<span style=\"color:") + kLinkHex + "\">");
        w.Text(words);
        w.Open("</a>", span, span);
        return;
    }
}

} // namespace

BenchText MakeLine(std::uint64_t index, int baseHeight)
{
    // The multiplier is odd, so different indices never share a seed, even when the product wraps
    // around 64 bits.
    Random random(index * 0x2545F4914F6CDD1Dull + 1);
    Writer w{baseHeight, {std::to_string(index), {}, {}, {}}};
    // From 7 to 13 words, counting both words of a styled pair.
    const int words = 7 + random.Below(7);
    // Up to three groups are styled. A word is chosen with a chance of groups left over words
    // left, which spreads them along the line: with 2 groups and 8 words to go, it is 2 in 8. A
    // pair near the end can use up the last word, so a line may get fewer groups than planned.
    int styled = 1 + random.Below(3);
    for (int i = 0; i < words; ++i) {
        std::string word = random.Pick(kWords);
        if (i == 0)
            word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
        if (i > 0)
            w.Text(" ");
        // The first word stays plain, as it does in most lines people write.
        if (i > 0 && styled > 0 && random.Below(words - i) < styled) {
            // A third of the groups take a second word, if one is left; the extra step of i keeps
            // the total at the chosen number of words.
            if (random.Below(3) == 0 && i + 1 < words) {
                word += ' ';
                word += random.Pick(kWords);
                ++i;
            }
            Styled(w, random, word, int(index));
            --styled;
        } else {
            w.Text(word);
        }
        // The entity follows its word without a space, and outside any style, since Styled has
        // closed its tags by now.
        if (random.Below(12) == 0)
            w.Entity(random.Pick(kEntities));
    }
    static constexpr const char* kEnds[] = {".", ".", ".", "!", "?", ":"};
    w.Text(random.Pick(kEnds));
    // The line is a member of w, not a local variable, so without the move it would be copied.
    return std::move(w.line);
}

const std::vector<BenchText>& DistinctLines(std::size_t n, int baseHeight)
{
    // Kept for the whole run, one entry per count and height. Map entries do not move when others
    // are added, so references returned earlier stay valid.
    static std::map<std::pair<std::size_t, int>, std::vector<BenchText>> made;
    auto& lines = made[{n, baseHeight}];
    if (lines.empty()) {
        // Distinct by their markup: a repeat would be a cache hit, and a case of changing text
        // must not have any.
        std::set<std::string> seen;
        // The loop counts the lines kept, not the indices tried: with one repeat among the first
        // 1000, index 1000 is used as well.
        for (std::uint64_t index = 0; lines.size() < n; ++index) {
            BenchText line = MakeLine(index, baseHeight);
            if (seen.insert(line.markup).second)
                lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace bench
