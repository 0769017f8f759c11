#pragma once

// The desktop's registry view: file associations read from the desktop's MIME defaults and
// desktop entries (see win32/registry.h for what the keys hold).

#include "win32/registry.h"

namespace win32::shell {

class DesktopRegistry : public RegistryBackend
{
public:
    // `askXdgMime`: ask `xdg-mime` when the mimeapps.list files name no default.
    explicit DesktopRegistry(bool askXdgMime = true) : m_askXdgMime(askXdgMime) {}

    std::optional<std::string> DefaultValue(HKEY root, const std::string& path) override;
    // The same, with `xdg-mime` asked from the event loop rather than waited for.
    void DefaultValueThen(HKEY root, const std::string& path,
                          std::function<void(std::optional<std::string>)> done) override;

private:
    bool m_askXdgMime;
};

} // namespace win32::shell
