#pragma once

// Desktop entries (the freedesktop.org .desktop files): finding one by its id, reading the keys
// the registry view needs, and writing its Exec line as a Windows command line.

#include <optional>
#include <string>
#include <vector>

namespace win32::shell {

struct DesktopEntry
{
    std::string name;
    std::string exec;
    bool hidden = false;
};

// The keys of the [Desktop Entry] group of a file's text, with the string escapes undone.
DesktopEntry ParseDesktopEntry(const std::string& text);

// The directories searched for applications, in order: $XDG_DATA_HOME (or ~/.local/share), then
// $XDG_DATA_DIRS (or /usr/local/share and /usr/share), each with "/applications".
std::vector<std::string> ApplicationDirectories();

// The entry with id `id` ("vendor-name.desktop" may live in "vendor/name.desktop"), unless it is
// hidden or the id is not a plain file name.
std::optional<DesktopEntry> FindDesktopEntry(const std::string& id);

// The arguments of an Exec value: blanks separate them, double quotes group them with \", \`,
// \$ and \\ as escapes inside. Field codes are left in place.
std::vector<std::string> SplitExec(const std::string& exec);

// The Exec value as a Windows command line: %f, %F, %u and %U become "%1" (an argument that is only
// the code becomes "%1" in double quotes), a percent sign stays "%%" (as win32::CutAtPlaceholder
// reads it), other field codes are dropped (with their argument when nothing else is in it). Nothing for an empty line or a program name that a
// Windows command line cannot hold.
std::optional<std::string> ExecToCommandLine(const std::string& exec);

} // namespace win32::shell
