#pragma once

// The desktop's default application for a MIME type.

#include <functional>
#include <optional>
#include <string>

namespace win32::shell {

// The desktop entry id of the default handler of `mimeType`: the first installed entry that the
// [Default Applications] groups of the mimeapps.list files name (desktop-specific lists first,
// then $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications, $XDG_DATA_DIRS/applications).
// When the lists name none and `askXdgMime` is set, `xdg-mime query default` answers.
std::optional<std::string> DefaultApplication(const std::string& mimeType, bool askXdgMime);

// What `xdg-mime query default` answers for `mimeType` (an installed entry's id), handed to `done`
// exactly once: from the event loop, or at once when it cannot be started or there is no event loop.
void AskXdgMimeThen(const std::string& mimeType, std::function<void(std::optional<std::string>)> done);

// The MIME type a file name's extension (".htm") stands for; nothing when it is unknown.
std::optional<std::string> MimeTypeOfExtension(const std::string& extension);

} // namespace win32::shell
