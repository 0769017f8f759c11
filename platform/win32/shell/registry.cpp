// The registry functions over the backend: keys are a root and a path, looked up again at each read.

#include "win32/registry.h"
#include "desktop_registry.h"
#include "win32/handle_table.h"

#include <cstring>

namespace win32::shell {
namespace {

struct OpenKey
{
    HKEY root;
    std::string path;
};

struct RegistryState
{
    HandleTable<OpenKey> keys{HandleKind::Key};
    RegistryBackend* backend = nullptr;
};

RegistryState& State()
{
    static RegistryState state;
    return state;
}

RegistryBackend& Backend()
{
    static DesktopRegistry desktop;
    return State().backend ? *State().backend : desktop;
}

bool IsPredefined(HKEY key)
{
    std::uintptr_t value = reinterpret_cast<std::uintptr_t>(key);
    return value >= 0x80000000u && value <= 0x80000006u;
}

// The root and full path of `subKey` under `key`; nothing for a key that is neither open nor
// predefined.
std::optional<OpenKey> Resolve(HKEY key, LPCSTR subKey)
{
    OpenKey resolved;
    if (IsPredefined(key)) {
        resolved.root = key;
    } else if (const OpenKey* open = State().keys.find(key)) {
        resolved = *open;
    } else {
        return std::nullopt;
    }
    if (subKey && *subKey) {
        if (!resolved.path.empty())
            resolved.path += '\\';
        resolved.path += subKey;
    }
    return resolved;
}

} // namespace
} // namespace win32::shell

using namespace win32::shell;

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::optional<OpenKey> resolved = Resolve(key, subKey);
    if (!resolved)
        return ERROR_INVALID_HANDLE;
    if (!Backend().DefaultValue(resolved->root, resolved->path))
        return ERROR_FILE_NOT_FOUND;
    *result = win32::ToHandle<HKEY>(State().keys.add(std::make_unique<OpenKey>(*resolved)));
    return ERROR_SUCCESS;
}

LONG RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR value, PLONG size)
{
    if (value && !size)
        return ERROR_INVALID_PARAMETER;
    std::optional<OpenKey> resolved = Resolve(key, subKey);
    if (!resolved)
        return ERROR_INVALID_HANDLE;
    std::optional<std::string> data = Backend().DefaultValue(resolved->root, resolved->path);
    if (!data)
        return ERROR_FILE_NOT_FOUND;
    // The size is a LONG; a value that cannot be described by one cannot be read either.
    if (data->size() >= std::size_t(INT32_MAX))
        return ERROR_MORE_DATA;
    LONG needed = LONG(data->size() + 1);
    if (!value) {
        if (size)
            *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(value, data->c_str(), std::size_t(needed));
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    if (IsPredefined(key))
        return ERROR_SUCCESS;
    return State().keys.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace win32 {

void SetRegistryBackend(RegistryBackend* backend)
{
    shell::State().backend = backend;
}

void QueryDefaultValueThen(HKEY root, const std::string& path,
                           std::function<void(std::optional<std::string>)> done)
{
    shell::Backend().DefaultValueThen(root, path, std::move(done));
}

int LiveKeyCount()
{
    return shell::State().keys.live();
}

} // namespace win32
