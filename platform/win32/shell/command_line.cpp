// The Microsoft C runtime's command-line rules, both ways.

#include "command_line.h"
#include "win32/shell.h"

#include <cstring>

namespace win32::shell {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::string QuoteArgument(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only before a quote, so only there are they doubled.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

std::optional<std::string> QuoteProgramName(const std::string& program)
{
    if (program.empty() || program.find('"') != std::string::npos)
        return std::nullopt;
    if (program.find_first_of(" \t") == std::string::npos)
        return program;
    return "\"" + program + "\"";
}

} // namespace win32::shell

namespace win32 {

std::vector<std::string> SplitCommandLine(const char* commandLine)
{
    std::vector<std::string> argv;
    if (!commandLine || !*commandLine)
        return argv;
    const char* p = commandLine;

    // The program name: quotes group and vanish, backslashes are plain characters.
    std::string program;
    bool inQuote = false;
    for (; *p && (inQuote || !shell::IsBlank(*p)); ++p) {
        if (*p == '"')
            inQuote = !inQuote;
        else
            program += *p;
    }
    argv.push_back(program);

    for (;;) {
        while (shell::IsBlank(*p))
            ++p;
        if (!*p)
            break;
        std::string argument;
        inQuote = false;
        while (*p && (inQuote || !shell::IsBlank(*p))) {
            std::size_t backslashes = 0;
            while (*p == '\\') {
                ++backslashes;
                ++p;
            }
            if (*p == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                } else if (inQuote && p[1] == '"') {
                    // A doubled quote inside quotes is a literal quote; the quotes go on.
                    argument += '"';
                    ++p;
                } else {
                    inQuote = !inQuote;
                }
                ++p;
            } else {
                argument.append(backslashes, '\\');
                if (*p && (inQuote || !shell::IsBlank(*p)))
                    argument += *p++;
            }
        }
        argv.push_back(argument);
    }
    return argv;
}

bool AppendDocumentArgument(const char* commandLine, const char* document, PlaceholderCut cut, std::string& line)
{
    if (!commandLine || !document || cut == PlaceholderCut::Refused || std::strchr(document, '"') ||
        *document == '-')
        return false;
    std::vector<std::string> expected = SplitCommandLine(commandLine);
    line = commandLine;
    if (cut == PlaceholderCut::InArgument && expected.size() > 1) {
        expected.back() += document;
        // Backslashes before the opening quote would escape it.
        for (std::size_t i = line.size(); i > 0 && line[i - 1] == '\\'; --i)
            line += '\\';
        line += '"';
    } else {
        expected.emplace_back(document);
        line += " \"";
    }
    line += document;
    // Trailing backslashes would escape the closing quote; doubled, they stay what they are.
    for (std::size_t i = std::strlen(document); i > 0 && document[i - 1] == '\\'; --i)
        line += '\\';
    line += '"';
    return SplitCommandLine(line.c_str()) == expected;
}

bool AppendDocumentArgument(const char* commandLine, const char* document, std::string& line)
{
    return AppendDocumentArgument(commandLine, document, PlaceholderCut::None, line);
}

PlaceholderCut CutAtPlaceholder(char* commandLine)
{
    char* in = commandLine;
    // The program name is a path, never a place for the document.
    for (bool inQuote = false; *in && (inQuote || !shell::IsBlank(*in)); ++in)
        inQuote = *in == '"' ? !inQuote : inQuote;
    char* out = in;

    for (;;) {
        while (shell::IsBlank(*in))
            *out++ = *in++;
        if (!*in)
            break;
        char* argument = out;
        // The placeholder in quotes, alone, is how a registered command line writes the document
        // as one whole argument.
        if (std::strncmp(in, "\"%1\"", 4) == 0 && (!in[4] || shell::IsBlank(in[4]))) {
            *argument = '\0';
            return PlaceholderCut::Argument;
        }
        bool inQuote = false;
        std::size_t backslashes = 0;
        while (*in && (inQuote || !shell::IsBlank(*in))) {
            const char c = *in;
            if (c == '%' && in[1] == '%') {
                *out++ = '%';
                in += 2;
            } else if (c == '%' && in[1] == '1') {
                // Inside quotes a field code has no defined meaning.
                *out = '\0';
                if (inQuote)
                    return PlaceholderCut::Refused;
                return out == argument ? PlaceholderCut::Argument : PlaceholderCut::InArgument;
            } else {
                if (c == '"' && backslashes % 2 == 0)
                    inQuote = !inQuote;
                backslashes = c == '\\' ? backslashes + 1 : 0;
                *out++ = c;
                ++in;
                continue;
            }
            backslashes = 0;
        }
    }
    *out = '\0';
    return PlaceholderCut::None;
}

} // namespace win32
