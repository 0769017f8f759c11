/*
 * Builds sentences from fixed word tables and writes each one three times in step: as the markup,
 * as Pango markup and as HTML. An index seeds a small generator, and the length, words, styles,
 * entities and end mark are drawn from it in one fixed order, so a draw added, removed or moved
 * changes the lines made after it. MakeLine chooses the Latin or the world word source; both go
 * through Compose, which hands styled groups to Styled and writes through Writer. DistinctLines
 * walks the indices from 0 and keeps the first n lines whose markup is new, in a table that lives
 * as long as the process.
 */
#include "line_generator.h"

#include "peer_font.h"

#include <QString>

#include <cctype>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace bench {

namespace {

// Words go into all three languages unescaped, so none may hold an ampersand or an angle bracket.
// These are also plain ASCII, because MakeLatinLine capitalises the first byte alone. A pick
// depends on the table's length and order, so editing it changes the lines.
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

// Everyday words of languages outside Latin-1, one table per language; a line keeps to one of
// them, with now and then a Hebrew or Arabic word or phrase (a name, a greeting) in it.
constexpr const char* kRussian[] = {
    "и", "в", "на", "с", "для", "это", "наш", "новый", "старый", "большой", "маленький", "быстро",
    "сегодня", "завтра", "вчера", "утром", "вечером", "город", "река", "дом", "окно", "письмо", "рынок",
    "вокзал", "поезд", "билет", "гостиница", "ужин", "кофе", "хлеб", "сыр", "музыка", "книга", "учитель",
    "врач", "друг", "семья", "работа", "отчёт", "счёт", "заказ", "доставка", "пароль", "сообщение",
    "папка", "принтер", "сеть", "погода", "прибывает", "открыт", "закрыт", "ждёт", "работает", "Москва",
    "Казань", "42", "15:30", "2024",
};
constexpr const char* kUkrainian[] = {
    "і", "та", "у", "до", "наш", "новий", "старий", "гарний", "сьогодні", "завтра", "вранці", "ввечері",
    "місто", "річка", "вулиця", "вікно", "лист", "вокзал", "потяг", "квиток", "вечеря", "кава", "хліб",
    "пісня", "книжка", "вчитель", "лікар", "друг", "родина", "робота", "звіт", "рахунок", "замовлення",
    "повідомлення", "мережа", "погода", "прибуває", "відкрито", "чекає", "Львів", "Харків", "Їжак", "7",
};
constexpr const char* kGreek[] = {
    "και", "το", "η", "ο", "στο", "με", "για", "από", "νέο", "παλιό", "μικρό", "μεγάλο", "σήμερα",
    "αύριο", "χθες", "πρωί", "βράδυ", "πόλη", "θάλασσα", "σπίτι", "παράθυρο", "γράμμα", "αγορά", "σταθμός",
    "τρένο", "εισιτήριο", "ξενοδοχείο", "δείπνο", "καφές", "ψωμί", "τυρί", "μουσική", "βιβλίο", "δάσκαλος",
    "γιατρός", "φίλος", "οικογένεια", "δουλειά", "λογαριασμός", "παραγγελία", "μήνυμα", "καιρός", "φτάνει",
    "ανοιχτό", "κλειστό", "περιμένει", "Αθήνα", "Θεσσαλονίκη", "9.99",
};
constexpr const char* kPolish[] = {
    "i", "w", "na", "z", "do", "dla", "nasz", "nowy", "stary", "mały", "duży", "dziś", "jutro", "wczoraj",
    "rano", "wieczorem", "miasto", "rzeka", "ogród", "okno", "list", "rynek", "dworzec", "pociąg", "bilet",
    "kolacja", "kawa", "chleb", "żółty", "muzyka", "książka", "nauczyciel", "lekarz", "przyjaciel",
    "rodzina", "praca", "raport", "zamówienie", "dostawa", "hasło", "wiadomość", "drukarka", "pogoda",
    "przyjeżdża", "otwarte", "zamknięte", "czeka", "Kraków", "Łódź", "Gdańsk", "100%",
};
constexpr const char* kCzech[] = {
    "a", "v", "na", "se", "pro", "náš", "nový", "starý", "malý", "velký", "dnes", "zítra", "včera", "ráno",
    "večer", "město", "řeka", "zahrada", "okno", "dopis", "nádraží", "vlak", "jízdenka", "večeře", "káva",
    "chléb", "sýr", "hudba", "kniha", "učitel", "lékař", "přítel", "rodina", "práce", "zpráva",
    "objednávka", "heslo", "tiskárna", "počasí", "přijíždí", "otevřeno", "zavřeno", "čeká", "Praha",
    "Brno", "Plzeň", "#12",
};
constexpr const char* kHungarian[] = {
    "és", "a", "az", "egy", "új", "régi", "kicsi", "nagy", "ma", "holnap", "tegnap", "reggel", "este",
    "város", "folyó", "kert", "ablak", "levél", "piac", "pályaudvar", "vonat", "jegy", "szálloda",
    "vacsora", "kávé", "kenyér", "sajt", "zene", "könyv", "tanár", "orvos", "barát", "család", "munka",
    "jelentés", "számla", "rendelés", "szállítás", "jelszó", "üzenet", "nyomtató", "időjárás", "érkezik",
    "nyitva", "zárva", "vár", "Budapest", "Győr", "Szeged", "3.",
};
// Many entries are two syllables with a space between. Each counts as one pick, so a Vietnamese
// sentence can show more than 13 space-separated words.
constexpr const char* kVietnamese[] = {
    "và", "của", "trong", "cho", "với", "mới", "cũ", "nhỏ", "lớn", "hôm nay", "ngày mai", "hôm qua",
    "buổi sáng", "buổi tối", "thành phố", "sông", "nhà", "cửa sổ", "thư", "chợ", "nhà ga", "tàu hỏa", "vé",
    "khách sạn", "bữa tối", "cà phê", "bánh mì", "âm nhạc", "sách", "giáo viên", "bác sĩ", "bạn",
    "gia đình", "công việc", "báo cáo", "hóa đơn", "đơn hàng", "mật khẩu", "tin nhắn", "thời tiết", "đến",
    "mở cửa", "đóng cửa", "chờ", "Hà Nội", "Huế", "Đà Nẵng",
};
constexpr const char* kHebrew[] = {
    "שלום", "תודה", "בוקר טוב", "ערב טוב", "ירושלים", "תל אביב", "חדשות", "מחר", "היום", "ספר",
    "בית", "עבודה", "משפחה", "קפה", "לחם", "רכבת", "כרטיס", "הודעה",
};
constexpr const char* kArabic[] = {
    "مرحبا", "شكرا", "صباح الخير", "مساء الخير", "القاهرة", "دبي", "أخبار", "غدا", "اليوم", "كتاب",
    "بيت", "عمل", "عائلة", "قهوة", "خبز", "قطار", "تذكرة", "رسالة",
};

// A view of one word table and its length, so that tables of different sizes can stand in one
// array. It owns nothing; the tables are constants that last for the whole run.
struct Vocabulary
{
    const char* const* words;
    int count;
};

// The length comes from the array's type, so it follows the table when words are added.
template <std::size_t N> constexpr Vocabulary Of(const char* const (&words)[N])
{
    return {words, int(N)};
}

// A line first picks a table and then words from it, so each language is equally likely however
// long its table is.
constexpr Vocabulary kWorldLanguages[] = {Of(kRussian), Of(kUkrainian), Of(kGreek),     Of(kPolish),
                                          Of(kCzech),   Of(kHungarian), Of(kVietnamese)};
constexpr Vocabulary kRightToLeft[] = {Of(kHebrew), Of(kArabic)};

// One colour in two spellings. Both must mean the same colour, or the peers would paint other
// pixels than Draw.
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

// One character, by name for the markup and by number for the peers: Pango's markup knows only the
// five basic XML names, but takes any numeric reference.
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

// A generator whose whole state is one number, so equal seeds give equal sequences of picks.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // splitmix64: good enough for picking words, and the same on every machine.
    std::uint64_t Next()
    {
        // Only this sum is kept as state; the lines below scramble a copy of it. The step is odd
        // and unsigned arithmetic wraps, so the state passes through all 2^64 values before it
        // repeats.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from 0 to n - 1. n must be above 0, since it is the divisor. The remainder favours
    // low numbers slightly, which does not matter for tables this short.
    int Below(int n) { return int(Next() % std::uint64_t(n)); }
    template <class T, std::size_t N> const T& Pick(const T (&items)[N]) { return items[Below(int(N))]; }
    const char* Pick(const Vocabulary& v) { return v.words[Below(v.count)]; }

private:
    std::uint64_t m_state;
};

// The three translations of a line, written side by side.
struct Writer
{
    // The LOGFONT height of the plain text around the styles, negative as in -11; Styled subtracts
    // its size steps from it.
    int baseHeight;
    BenchText line;

    // For text that reads the same in all three languages. Nothing is escaped here, so s must not
    // hold markup characters.
    void Text(const std::string& s)
    {
        line.markup += s;
        line.pango += s;
        line.html += s;
    }
    // For whatever differs between the languages, closing tags as well as opening ones. Each call
    // must leave the three texts at the same point of the sentence.
    void Open(const std::string& markup, const std::string& pango, const std::string& html)
    {
        line.markup += markup;
        line.pango += pango;
        line.html += html;
    }
    // The type needs its namespace here because inside Writer the plain name means this method. A
    // degree sign becomes &deg; in the markup and &#176; for both peers.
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
    // Ten equally likely numbers: text colour takes two of them, so it comes up one time in five,
    // and 9 falls to the link at the end.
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
        // One coloured group in three is bold too, which gives the lines some nested tags.
        const bool bold = random.Below(3) == 0;
        w.Open(std::string(bold ? "<b>" : "") + "<font color=\"" + c.name + "\">",
               std::string(bold ? "<b>" : "") + "<span foreground=\"" + c.hex + "\">",
               std::string(bold ? "<b>" : "") + "<span style=\"color:" + c.hex + "\">");
        w.Text(words);
        // Closed in the reverse of the opening order, colour before bold, because Pango's parser
        // rejects tags that overlap.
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
        // Only a step of 2 can be written as BIG, and half of those are. For other steps the
        // second draw is not made at all, so the steps use up different numbers of draws.
        const bool big = step == 2 && random.Below(2) == 0;
        // With a base height of -11, step 4 asks for -15, which is larger, and step -2 asks for
        // -9, which is smaller. The peers get the resulting pixel size, not the step.
        const int px = PeerFontFor(w.baseHeight - step).pixelSize;
        const std::string size = std::to_string(px);
        // The plus sign is added by hand, as to_string writes a sign only for negative numbers.
        // Pango takes a bare size in 1024ths of a point, and 768 of them are the three quarters of
        // a point that a pixel measures at 96 dots per inch: 15 pixels give 11520.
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
        // Zero stands twice among the six, so one face in three keeps the size of the text around
        // it.
        static constexpr int kSizes[] = {0, 0, 2, 4, 8, 12};
        const char* face = random.Pick(kFaces);
        const int step = random.Pick(kSizes);
        // Looked up even for step 0, since another face may resolve to another pixel size than the
        // base face does at the same height. For that reason the peers are told a size each time.
        const PeerFont& peer = PeerFontFor(w.baseHeight - step, face);
        std::string markup = std::string("<font face=\"") + face + "\"";
        // The steps here are zero or positive, so the plus sign can be fixed text.
        if (step)
            markup += " size=\"+" + std::to_string(step) + "\"";
        markup += '>';
        const std::string px = std::to_string(peer.pixelSize);
        // In the HTML the family stands in single quotes because the style attribute around it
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

// A sentence of 7 to 13 words from `pick`, one to three of them styled (sometimes with the next
// word), the first plain and capitalised by `capitalise`, now and then an entity.
template <class Pick, class Capitalise>
BenchText Compose(Random& random, std::uint64_t index, int baseHeight, Pick pick, Capitalise capitalise)
{
    // The three texts begin empty and grow only through the Writer, which keeps them in step.
    Writer w{baseHeight, {std::to_string(index), {}, {}, {}}};
    const int words = 7 + random.Below(7);
    // Counts the groups still to be styled. Below, the word at place i is chosen with a chance of
    // styled in (words - i): with 10 words and 2 groups, the word at place 1 has 2 chances in 9.
    // The chance becomes certain when no more words than groups remain, so at least one group is
    // styled; pairs near the end can use up words and leave the count short.
    int styled = 1 + random.Below(3);
    for (int i = 0; i < words; ++i) {
        std::string word = pick(i);
        if (i == 0)
            capitalise(word);
        if (i > 0)
            w.Text(" ");
        // The first word stays plain, as it does in most lines people write.
        if (i > 0 && styled > 0 && random.Below(words - i) < styled) {
            // One group in three takes in the next word, unless this is the last. The extra step
            // of i keeps the loop from writing that word again.
            if (random.Below(3) == 0 && i + 1 < words) {
                word += ' ';
                // The place passed is i + 1 because the world source decides by place where its
                // right-to-left word goes.
                word += pick(i + 1);
                ++i;
            }
            // The index ends up in a link's target only, so otherwise equal lines with a link
            // still differ in their markup.
            Styled(w, random, word, int(index));
            --styled;
        } else {
            w.Text(word);
        }
        // Follows the word or group without a space and outside its style, as in "bread&deg;".
        if (random.Below(12) == 0)
            w.Entity(random.Pick(kEntities));
    }
    // Half of the six entries are full stops, so half the sentences end with one.
    static constexpr const char* kEnds[] = {".", ".", ".", "!", "?", ":"};
    w.Text(random.Pick(kEnds));
    // The line is a member of a local object, so without the move it would be copied.
    return std::move(w.line);
}

// The multiplier is odd, so different indices give different seeds even when the product wraps;
// the 1 added makes index 0 start from seed 1. Compose and the word source share one generator by
// reference, so their draws interleave.
BenchText MakeLatinLine(std::uint64_t index, int baseHeight)
{
    Random random(index * 0x2545F4914F6CDD1Dull + 1);
    return Compose(
        random, index, baseHeight, [&](int) { return std::string(random.Pick(kWords)); },
        [](std::string& word) { word[0] = char(std::toupper(static_cast<unsigned char>(word[0]))); });
}

// One language per line; one line in three has a Hebrew or Arabic word or phrase at one place.
BenchText MakeWorldLine(std::uint64_t index, int baseHeight)
{
    // Other constants than in MakeLatinLine, so the same index starts from another seed here.
    Random random(index * 0x9FB21C651E98DF25ull + 7);
    const Vocabulary& language = random.Pick(kWorldLanguages);
    const Vocabulary& rightToLeft = random.Pick(kRightToLeft);
    // A place from 1 to 6, or -1, which matches none. Place 0 is left out so that the capitalised
    // word belongs to the line's language, and the shortest sentence has places 0 to 6, so the
    // chosen place is always reached.
    const int rightToLeftAt = random.Below(3) == 0 ? 1 + random.Below(6) : -1;
    return Compose(
        random, index, baseHeight,
        [&](int i) { return std::string(random.Pick(i == rightToLeftAt ? rightToLeft : language)); },
        [](std::string& word) {
            // Done in UTF-16 because most first letters here can take two or more bytes in UTF-8,
            // which a bytewise toupper would not change properly. One unit is enough, as the
            // letters in these tables each fit in one.
            QString s = QString::fromUtf8(word.data(), qsizetype(word.size()));
            s[0] = s[0].toUpper();
            word = s.toStdString();
        });
}

} // namespace

// The height affects only the sizes written for the peers. The markup is the same at every height,
// because no draw depends on it.
BenchText MakeLine(std::uint64_t index, int baseHeight, Words words)
{
    return words == Words::World ? MakeWorldLine(index, baseHeight) : MakeLatinLine(index, baseHeight);
}

// Each n has its own list, made from index 0, so a shorter list equals the start of a longer one
// for the same height and words.
const std::vector<BenchText>& DistinctLines(std::size_t n, int baseHeight, Words words)
{
    // A map leaves its values in place when other keys are added, so a returned reference stays
    // good across later calls. There is no lock around it, so calls must not overlap between
    // threads.
    static std::map<std::tuple<std::size_t, int, Words>, std::vector<BenchText>> made;
    auto& lines = made[{n, baseHeight, words}];
    // Empty means not made yet. For n = 0 it stays empty, and the loop ends at once.
    if (lines.empty()) {
        // Distinct by their markup: a repeat would be a cache hit, and a case of changing text
        // must not have any.
        std::set<std::string> seen;
        // Counts indices, not lines: after a repeat is dropped, a line's place in the list is
        // lower than its index.
        for (std::uint64_t index = 0; lines.size() < n; ++index) {
            BenchText line = MakeLine(index, baseHeight, words);
            // The set takes a copy of the markup before the line is moved into the list.
            if (seen.insert(line.markup).second)
                lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace bench
