/*
 * Answers default-value reads under HKEY_CLASSES_ROOT from the desktop's file associations, in two
 * steps that a caller chains. An extension key such as ".htm" leads through its MIME type to a
 * desktop entry id; that id, read back as a class name, leads to the entry's name or its open
 * command. No result is kept between reads, so a changed association shows at the next one.
 */
#include "desktop_registry.h"

#include "desktop_entry.h"
#include "mime_defaults.h"

#include <QString>

namespace win32::shell {
namespace {

std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = path.find('\\', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty parts are dropped, so "\a\\b\" gives "a" and "b", and callers may read parts[0][0]
        // once the list is known not to be empty.
        if (!part.empty())
            parts.push_back(part);
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

bool SameName(const std::string& a, const char* b)
{
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<std::string> DesktopRegistry::DefaultValue(HKEY root, const std::string& path)
{
    if (root != HKEY_CLASSES_ROOT)
        return std::nullopt;
    std::vector<std::string> parts = SplitPath(path);
    if (parts.empty())
        return std::string();

    // ".ext": the class of such files is the desktop entry of their default application.
    if (parts[0][0] == '.') {
        if (parts.size() != 1)
            return std::nullopt;
        std::optional<std::string> mime =
            MimeTypeOfExtension(QString::fromStdString(parts[0]).toLower().toStdString());
        return mime ? DefaultApplication(*mime, m_askXdgMime) : std::nullopt;
    }

    std::optional<DesktopEntry> entry = FindDesktopEntry(parts[0]);
    if (!entry)
        return std::nullopt;
    static const char* const kCommandPath[] = {"shell", "open", "command"};
    if (parts.size() > 4)
        return std::nullopt;
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (!SameName(parts[i], kCommandPath[i - 1]))
            return std::nullopt;
    switch (parts.size()) {
    case 1:
        return entry->name;
    case 4:
        return ExecToCommandLine(entry->exec);
    // "shell" and "shell\open" exist as keys but hold no text, which differs from nothing, the
    // answer for a missing key.
    default:
        return std::string();
    }
}

void DesktopRegistry::DefaultValueThen(HKEY root, const std::string& path,
                                       std::function<void(std::optional<std::string>)> done)
{
    std::vector<std::string> parts = SplitPath(path);
    // The size is tested before parts[0][0], since an empty path has no first part.
    if (root != HKEY_CLASSES_ROOT || !m_askXdgMime || parts.size() != 1 || parts[0][0] != '.') {
        done(DefaultValue(root, path));
        return;
    }
    std::optional<std::string> mime =
        MimeTypeOfExtension(QString::fromStdString(parts[0]).toLower().toStdString());
    // Passing false keeps this lookup from blocking on xdg-mime; only a known type without a
    // listed default goes on to the deferred question.
    std::optional<std::string> listed = mime ? DefaultApplication(*mime, false) : std::nullopt;
    if (!mime || listed) {
        done(listed);
        return;
    }
    AskXdgMimeThen(*mime, std::move(done));
}

} // namespace win32::shell
