/*
 * Finds a desktop entry by its id and turns its Exec value into a Windows command line.
 * FindDesktopEntry tries the paths an id can stand for in the applications directories and hands
 * the first file it can open to ParseDesktopEntry. ExecToCommandLine works on the stored value
 * later: SplitExec cuts it into arguments, ExpandFieldCodes rewrites those after the program name,
 * and the functions of command_line.h quote the result. String escapes lie around the Exec
 * quoting, so they have to be undone before SplitExec runs. Nothing is cached, so a lookup reads
 * the disk again.
 */
#include "desktop_entry.h"

#include "command_line.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace win32::shell {
namespace {

std::string Trim(const std::string& s)
{
    // The carriage return is in the set because the parser cuts lines at '\n' only, and files with
    // CRLF line ends would otherwise keep it in their values.
    std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    std::size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The escapes of a string value: \s \n \t \r \\; an unknown escape keeps its backslash.
std::string Unescape(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is copied as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            // Keeping the backslash leaves Exec escapes such as \$ or \" whole for SplitExec,
            // which undoes them inside quotes.
            out += '\\';
            out += value[i];
        }
    }
    return out;
}

bool IsFileCode(char c)
{
    return c == 'f' || c == 'F' || c == 'u' || c == 'U';
}

// One argument with its field codes replaced; nothing when it held only codes that drop out.
std::optional<std::string> ExpandFieldCodes(const std::string& argument)
{
    std::string out;
    // Stays true only while nothing but dropped codes is met: "%i" gives no argument at all, but
    // "--icon=%i" gives "--icon=".
    bool onlyDropped = true;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        // A percent sign stays escaped, so that the opener tells it from the placeholder.
        if (argument[i] != '%' || i + 1 == argument.size()) {
            out += argument[i] == '%' ? "%%" : std::string(1, argument[i]);
            onlyDropped = false;
            continue;
        }
        char code = argument[++i];
        if (code == '%') {
            out += "%%";
            onlyDropped = false;
        } else if (IsFileCode(code)) {
            out += "%1";
            onlyDropped = false;
        }
    }
    // An argument that was empty from the start, written as "" in the Exec value, never enters the
    // loop and is kept.
    if (onlyDropped && !argument.empty())
        return std::nullopt;
    return out;
}

} // namespace

DesktopEntry ParseDesktopEntry(const std::string& text)
{
    DesktopEntry entry;
    bool inGroup = false;
    std::size_t start = 0;
    // With "<=" the last pass may start at the very end of the text, where it sees an empty line;
    // start then becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // Any other header switches reading off, so the Name and Exec of a group like [Desktop
            // Action new] do not overwrite the main ones.
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        std::size_t eq = line.find('=');
        if (!inGroup || eq == std::string::npos)
            continue;
        std::string key = Trim(line.substr(0, eq));
        std::string value = Unescape(Trim(line.substr(eq + 1)));
        // Keys must match exactly, so a translated "Name[de]" is passed over. When a key is
        // repeated, the last one wins.
        if (key == "Name")
            entry.name = value;
        else if (key == "Exec")
            entry.exec = value;
        else if (key == "Hidden")
            entry.hidden = value == "true";
    }
    return entry;
}

std::vector<std::string> ApplicationDirectories()
{
    std::vector<std::string> dirs;
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    dirs.push_back((dataHome + QStringLiteral("/applications")).toStdString());
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        dirs.push_back((dir + QStringLiteral("/applications")).toStdString());
    return dirs;
}

std::optional<DesktopEntry> FindDesktopEntry(const std::string& id)
{
    if (id.empty() || id[0] == '.' || id.find('/') != std::string::npos || id.find('\\') != std::string::npos)
        return std::nullopt;
    // "a-b-c.desktop" may be a.desktop's "b-c.desktop" in folder "a", or "a/b/c.desktop".
    std::vector<std::string> names{id};
    std::string nested = id;
    // Dashes turn into slashes from left to right and stay turned: "a-b-c.desktop" also yields
    // "a/b-c.desktop" and "a/b/c.desktop", but not "a-b/c.desktop".
    for (std::size_t dash = nested.find('-'); dash != std::string::npos; dash = nested.find('-', dash + 1)) {
        nested[dash] = '/';
        names.push_back(nested);
    }
    // Directories form the outer loop, so a match under any spelling in the user's data home comes
    // before one in the system directories.
    for (const std::string& dir : ApplicationDirectories()) {
        for (const std::string& name : names) {
            QFile file(QString::fromStdString(dir + "/" + name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            DesktopEntry entry = ParseDesktopEntry(file.readAll().toStdString());
            // A hidden entry ends the whole search instead of moving on, which lets a user's file
            // with Hidden=true mask the system entry of the same id.
            if (entry.hidden)
                return std::nullopt;
            return entry;
        }
    }
    return std::nullopt;
}

std::vector<std::string> SplitExec(const std::string& exec)
{
    std::vector<std::string> argv;
    std::size_t i = 0;
    for (;;) {
        while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t'))
            ++i;
        if (i == exec.size())
            break;
        std::string argument;
        bool inQuote = false;
        // Quotes may open and close within an argument: a"b c"d becomes the single argument "ab
        // cd". An unclosed quote runs to the end of the value, and a bare "" still yields an empty
        // argument.
        for (; i < exec.size() && (inQuote || (exec[i] != ' ' && exec[i] != '\t')); ++i) {
            char c = exec[i];
            if (c == '"') {
                inQuote = !inQuote;
            } else if (inQuote && c == '\\' && i + 1 < exec.size() &&
                       std::string("\"`$\\").find(exec[i + 1]) != std::string::npos) {
                argument += exec[++i];
            } else {
                // Outside quotes, or before a character that is not one of the four, a backslash
                // is an ordinary character.
                argument += c;
            }
        }
        argv.push_back(argument);
    }
    return argv;
}

// For example, "viewer %i %U" becomes viewer "%1": the dropped %i leaves no extra space behind.
// The program name skips ExpandFieldCodes, so codes in it are not replaced.
std::optional<std::string> ExecToCommandLine(const std::string& exec)
{
    std::vector<std::string> argv = SplitExec(exec);
    if (argv.empty())
        return std::nullopt;
    std::optional<std::string> line = QuoteProgramName(argv[0]);
    if (!line)
        return std::nullopt;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        std::optional<std::string> argument = ExpandFieldCodes(argv[i]);
        if (!argument)
            continue;
        *line += ' ';
        *line += *argument == "%1" ? std::string("\"%1\"") : QuoteArgument(*argument);
    }
    return line;
}

} // namespace win32::shell
