/*
 * Turns the command line into RenderOptions by way of one table, whose rows pair an option's name
 * and help with the function that checks and stores its value. ParseRenderOptions splits each
 * argument into name and value, finds the row and calls that function; the first error ends the
 * parsing. RenderHelp prints the same table, so a new row is parsed and explained without further
 * code. The checks refuse doubtful input instead of correcting it.
 */
#include "render_options.h"

#include "renderer/color_names.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Sizes past this are refused before anything is allocated: an image side of 16384 is the largest
// bitmap the drawing layer makes.
constexpr int kMaxSide = 16384;
// The renderer allocates twice this plus a little per draw.
constexpr int kMaxTextLimit = 1 << 24;
// One byte less than a LOGFONT's face array, for the terminating NUL.
constexpr std::size_t kMaxFaceBytes = 31;

using Apply = bool (*)(RenderOptions&, const char* value, std::string& error);

// One option. Its apply function returns false to refuse the value and may leave the error empty,
// in which case the parser supplies a general message.
struct OptionRow
{
    const char* name;
    const char* valueName; // nullptr for a flag
    const char* help;
    Apply apply;
};

// Decimal digits only, with one leading minus where `min` allows it: no blanks, no plus sign, no
// exponent, so that what the user wrote is exactly the number used.
bool ParseInt(std::string_view s, long min, long max, int& out)
{
    // Where `min` is 0 or more the minus stays in the string and fails the digit check, so "-5" is
    // refused as malformed, not as out of range.
    const bool negative = !s.empty() && s.front() == '-' && min < 0;
    if (negative)
        s.remove_prefix(1);
    // Ten digits already exceed every range accepted here; fewer cannot overflow a long.
    if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    long v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    if (negative)
        v = -v;
    if (v < min || v > max)
        return false;
    // Reached only by a good number: on every failure `out` keeps what it held, for the options
    // their defaults.
    out = int(v);
    return true;
}

// Splits at the first 'x', so "255x15" gives 255 and 15, while in "1x2x3" the height part "2x3"
// fails the digit check. A capital X is not a separator. The width may already be stored when the
// height is refused, so the caller must not use either after a false.
bool ParseSize(std::string_view s, int& w, int& h)
{
    const std::size_t x = s.find('x');
    return x != std::string_view::npos && ParseInt(s.substr(0, x), 1, kMaxSide, w) &&
           ParseInt(s.substr(x + 1), 1, kMaxSide, h);
}

// Folds only A to Z, so the result does not depend on the locale and bytes above ASCII must match
// exactly.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The colours a user means: a name of the colour table, #RRGGBB, R,G,B with each part from 0 to
// 255, or -1. The markup's own colour values are read leniently; an option that reads as black
// whatever was typed would hide the typing error.
bool IsColourOption(std::string_view s)
{
    if (s == "-1")
        return true;
    if (s.size() == 7 && s.front() == '#')
        return s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
    if (s.find(',') != std::string_view::npos) {
        int parts = 0;
        // `parts` counts the commas passed so far, so it is 2 at the last part of a good value:
        // "1,2,3" returns true there, "1,2" ends at 1 and "1,2,3,4" at 3. An empty part, as after
        // the last comma of "1,2,3,", fails in ParseInt. Every path through the loop body returns
        // or drops a part, so the loop ends.
        for (std::string_view rest = s;; ++parts) {
            const std::size_t comma = rest.find(',');
            const std::string_view part = rest.substr(0, comma);
            int value = 0;
            // The length limit refuses padded parts such as "0255", which ParseInt alone would
            // take as 255.
            if (part.size() > 3 || !ParseInt(part, 0, 255, value))
                return false;
            if (comma == std::string_view::npos)
                return parts == 2;
            rest.remove_prefix(comma + 1);
        }
    }
    for (int i = 0; i < g_nNamedColors; ++i)
        if (EqualNoCase(s, g_aNamedColors[i].pszName))
            return true;
    return false;
}

// Takes one to eight hexadecimal digits, with or without 0x; a bare "0x" leaves no digits and is
// refused. Eight digits are the most that 32 bits hold, so "FFFFFFFF" still fits.
bool ParseHex(const char* s, unsigned& out)
{
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s += 2;
    // The digits are checked before strtoul sees them, because strtoul would also take leading
    // blanks, a sign or a second 0x and would stop quietly at the first bad character.
    if (!*s || std::strspn(s, "0123456789abcdefABCDEF") != std::strlen(s) || std::strlen(s) > 8)
        return false;
    out = unsigned(std::strtoul(s, nullptr, 16));
    return true;
}

// The assignment's own value, true, is also the "accepted" result. Neither macro's lambda captures
// anything, which lets it convert to the plain function pointer in Apply.
#define FLAG(field) [](RenderOptions& o, const char*, std::string&) { return o.field = true; }
// Stores the string as typed once it passes the check; nothing is converted to a colour here.
#define COLOUR(field)                                                                                        \
    [](RenderOptions& o, const char* v, std::string& e) {                                                    \
        if (!IsColourOption(v)) {                                                                            \
            e = std::string("not a colour: \"") + v + "\" (a colour name, #RRGGBB, R,G,B or -1)";            \
            return false;                                                                                    \
        }                                                                                                    \
        o.field = v;                                                                                         \
        return true;                                                                                         \
    }

// The rows' order is the order of the help. A row with a value name takes a value, and one with
// nullptr there refuses it, so that field steers the parser as well as the help text.
const OptionRow kOptions[] = {
    {"--face", "NAME", "font face of the base font (default \"MS Sans Serif\", at most 31 bytes)",
     [](RenderOptions& o, const char* v, std::string& e) {
         if (std::strlen(v) > kMaxFaceBytes) {
             e = "--face: a face name has at most 31 bytes";
             return false;
         }
         o.face = v;
         return true;
     }},
    {"--height", "N",
     "LOGFONT height of the base font: below 0 the character height in pixels, above 0 the cell "
     "height, 0 the default size (default -11)",
     [](RenderOptions& o, const char* v, std::string& e) {
         if (ParseInt(v, -100000, 100000, o.fontHeight))
             return true;
         e = "--height: not a number between -100000 and 100000";
         return false;
     }},
    {"--size", "WxH", "size of the window and of the image in pixels (default 255x15)",
     [](RenderOptions& o, const char* v, std::string& e) {
         if (ParseSize(v, o.width, o.height))
             return true;
         e = "--size: expected WxH with both from 1 to 16384, such as 255x15";
         return false;
     }},
    {"--text-color", "C", "default text colour (default -1: the system window-text colour)",
     COLOUR(textColor)},
    {"--background", "C", "background colour (default -1: the system window colour)", COLOUR(background)},
    {"--link-color", "C", "colour of link text (default blue; -1: the system link colour)",
     COLOUR(linkColor)},
    {"--text-background", "C",
     "paint every run's cells in this colour; BGCOLOR then fills nothing (default -1: none)",
     COLOUR(textBackground)},
    {"--bold", nullptr, "start in bold", FLAG(bold)},
    {"--italic", nullptr, "start in italic", FLAG(italic)},
    {"--underline", nullptr, "start underlined", FLAG(underline)},
    {"--strike", nullptr, "start struck through", FLAG(strikeOut)},
    {"--ellipsis", nullptr, "end the run that crosses the right edge with an ellipsis", FLAG(ellipsis)},
    {"--ignore-color-tag", nullptr, "FONT COLOR does not change the text colour (BGCOLOR still does)",
     FLAG(ignoreColorTag)},
    {"--transparent", nullptr,
     "draw over the window's pixels instead of filling the background; the window starts filled "
     "with the background colour, so that colour is the backdrop",
     FLAG(transparent)},
    {"--hover", nullptr, "draw the link with the hover look (underlined)", FLAG(hover)},
    {"--max-text", "N",
     "the most bytes of text drawn (default 1000); from standard input at most N + 1 bytes are read",
     [](RenderOptions& o, const char* v, std::string& e) {
         if (ParseInt(v, 0, kMaxTextLimit, o.maxText))
             return true;
         e = "--max-text: not a number from 0 to 16777216";
         return false;
     }},
    {"--format", "HEX", "DrawTextA format of every run, in hexadecimal (default 0x824)",
     [](RenderOptions& o, const char* v, std::string& e) {
         if (ParseHex(v, o.format))
             return true;
         e = "--format: not a hexadecimal number of at most 8 digits";
         return false;
     }},
    {"-o", "FILE.png", "write the window's pixels to this PNG file",
     [](RenderOptions& o, const char* v, std::string& e) {
         // An empty path means "no image" in RenderOptions, so an empty value has to be refused
         // here or it would pass for a missing -o.
         if (*v) {
             o.output = v;
             return true;
         }
         e = "-o: the file name is empty";
         return false;
     }},
    {"--json", nullptr,
     "print the record's outputs as one JSON object: "
     "{\"hasLink\",\"linkHot\",\"url\",\"rectLink\":[l,t,r,b],\"rightX\"}",
     FLAG(json)},
    {"--trace", nullptr,
     "print one JSON object per painted run, in order: its text, pen position, width, font, colours, "
     "background fill and vertical shift",
     FLAG(trace)},
    {"--help", nullptr, "show this help and exit", FLAG(help)},
};

#undef FLAG
#undef COLOUR

// Names match whole and with case, so an abbreviation such as "--ital" is unknown. The row
// returned belongs to the static table and stays valid.
const OptionRow* FindOption(std::string_view name)
{
    for (const OptionRow& row : kOptions) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

} // namespace

// After an error the options may be partly filled in, so callers look at `error` first. An option
// given twice keeps its last value.
ParseResult ParseRenderOptions(int argc, const char* const* argv)
{
    ParseResult result;
    RenderOptions& o = result.options;
    // Kept apart from the text itself because an empty argument is a valid text.
    bool haveText = false;
    bool optionsEnded = false;
    auto takeText = [&](const char* arg) {
        if (haveText) {
            result.error = "more than one text given (quote the text, or use \"-\" for standard input)";
            return false;
        }
        haveText = true;
        // "-" means standard input only before "--"; after it, "-" is a text of one character.
        o.textFromStdin = std::strcmp(arg, "-") == 0 && !optionsEnded;
        if (!o.textFromStdin)
            o.text = arg;
        return true;
    };

    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // An empty argument lands here as well, since its first character is the terminator. With
        // the options ended, even a second "--" is taken as text.
        if (optionsEnded || arg[0] != '-' || std::strcmp(arg, "-") == 0) {
            if (!takeText(arg))
                return result;
            continue;
        }
        if (std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        std::string_view name(arg);
        const char* inlineValue = nullptr;
        // Only long options split at '=', and at the first one: "--size=300x20" gives "--size" and
        // "300x20", while "-o=a.png" stays whole and is unknown. The value points into argv, so it
        // is still NUL-terminated. "--face=" gives an empty value, which counts as given.
        if (const auto eq = name.find('='); eq != std::string_view::npos && name.starts_with("--")) {
            inlineValue = arg + eq + 1;
            name = name.substr(0, eq);
        }
        const OptionRow* row = FindOption(name);
        if (!row) {
            result.error = "unknown option " + std::string(name);
            return result;
        }
        const char* value = inlineValue;
        if (row->valueName && !value) {
            if (i + 1 >= argc) {
                result.error = std::string(row->name) + " needs a value " + row->valueName;
                return result;
            }
            // The next argument is taken whatever it starts with, which is what lets "--height
            // -11" and "--text-color -1" work. The increment keeps the loop from reading it again
            // as an option.
            value = argv[++i];
        } else if (!row->valueName && value) {
            result.error = std::string(row->name) + " takes no value";
            return result;
        }
        if (!row->apply(o, value ? value : "", result.error)) {
            if (result.error.empty())
                result.error = "bad value for " + std::string(row->name);
            return result;
        }
    }
    // Help needs neither a text nor an output, so it returns before those checks. A bad option
    // anywhere on the line still wins, because the loop has to finish first.
    if (o.help)
        return result;
    if (!haveText) {
        result.error = "no text given (the text is the last argument; \"-\" reads standard input)";
        return result;
    }
    if (o.output.empty() && !o.json && !o.trace)
        result.error = "nothing to write: give -o FILE.png, --json or --trace";
    return result;
}

namespace {

constexpr std::size_t kHelpIndent = 26;
constexpr std::size_t kHelpWidth = 100;

// Breaks an option's explanation at spaces so that its lines fit beside the option column.
std::string WrapHelp(std::string_view text)
{
    std::string out;
    // The caller has already filled the option column, so the first word starts at the indent.
    std::size_t column = kHelpIndent;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // The 1 is the space before the word: at column 95 a word of four letters ends at 100 and
        // stays, one of five wraps. The first test keeps a word too long for any line from leaving
        // an empty line before it.
        if (column > kHelpIndent && column + 1 + word.size() > kHelpWidth) {
            out += "\n" + std::string(kHelpIndent, ' ');
            column = kHelpIndent;
        } else if (column > kHelpIndent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return out;
}

} // namespace

// The second form is indented by seven spaces, the width of "Usage: ", so both program names line
// up.
std::string RenderUsage(const char* program)
{
    return std::string("Usage: ") + program + " [OPTIONS] TEXT\n       " + program +
           " [OPTIONS] -    (reads the text from standard input)\n"
           "Try '" +
           program + " --help' for the options.\n";
}

std::string RenderHelp(const char* program)
{
    std::string help =
        std::string("Usage: ") + program +
        " [OPTIONS] TEXT|-\n"
        "Draws one line of markup with the OrvaneTest renderer into an off-screen window of the\n"
        "given size and writes what it drew. TEXT is the last argument; \"-\" reads it from\n"
        "standard input, of which at most --max-text + 1 bytes are read (and up to three more to\n"
        "end a character the limit falls in; one final newline is dropped); \"--\" ends the\n"
        "options.\n"
        "Colours C are colour names (\"ForestGreen\", \"BtnFace\"), #RRGGBB or R,G,B, or -1.\n\n"
        "Options:\n";
    for (const OptionRow& row : kOptions) {
        std::string left = std::string("  ") + row.name;
        if (row.valueName)
            left += std::string(" ") + row.valueName;
        // A left part of exactly 26 characters also moves the explanation to the next line, since
        // no blank would be left between them. Either way the text starts at the column WrapHelp
        // counts from.
        if (left.size() < kHelpIndent)
            left.resize(kHelpIndent, ' ');
        else
            left += "\n" + std::string(kHelpIndent, ' ');
        help += left + WrapHelp(row.help) + "\n";
    }
    help += "\nWith --trace and --json together, the run lines come first and the record last.\n"
            "Exit status: 0 done, 1 the window or the file could not be made, 2 bad options.\n";
    return help;
}
