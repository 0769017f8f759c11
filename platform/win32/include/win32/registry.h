#pragma once

// A read-only registry: a view of the desktop's file associations under HKEY_CLASSES_ROOT.
// ".ext" has the desktop entry id of the default handler of that extension's MIME type as its
// default value; "<entry id>\shell\open\command" has the entry's Exec line as a Windows command
// line, with the file and URL field codes written as "%1". The view goes through a replaceable
// backend so that tests can supply their own values.

#include "win32/shell.h"
#include "win32/types.h"

#include <functional>
#include <optional>
#include <string>

using PLONG = LONG*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

#define ORVANE_PREDEFINED_KEY(n) (reinterpret_cast<HKEY>(std::uintptr_t(n)))
#define HKEY_CLASSES_ROOT ORVANE_PREDEFINED_KEY(0x80000000u)
#define HKEY_CURRENT_USER ORVANE_PREDEFINED_KEY(0x80000001u)
#define HKEY_LOCAL_MACHINE ORVANE_PREDEFINED_KEY(0x80000002u)

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_READ = 0x20019;

// Opens `subKey` (backslash-separated, any case) under an open or predefined key. Returns
// ERROR_SUCCESS and the key, or ERROR_FILE_NOT_FOUND (the result is then NULL).
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// The default value of `subKey` under `key` (of the key itself when `subKey` is null or empty).
// `*size` is the buffer size in bytes on entry and the value's size with its NUL on return. A
// value that does not fit gives ERROR_MORE_DATA and leaves the buffer untouched; a null buffer
// asks only for the size.
LONG RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR value, PLONG size);
LONG RegCloseKey(HKEY key);

#define RegOpenKeyEx RegOpenKeyExA
#define RegQueryValue RegQueryValueA

namespace win32 {

class RegistryBackend
{
public:
    virtual ~RegistryBackend() = default;
    // The default value of the key at `path` under `root` (a predefined key; the path's parts are
    // joined with backslashes), or nothing when there is no such key. A key without a default
    // value answers an empty string.
    virtual std::optional<std::string> DefaultValue(HKEY root, const std::string& path) = 0;
    // The same, handed to `done` exactly once: from the event loop when the answer waits for another
    // program, else before this returns (as here).
    virtual void DefaultValueThen(HKEY root, const std::string& path,
                                  std::function<void(std::optional<std::string>)> done)
    {
        done(DefaultValue(root, path));
    }
};

// The process-wide backend, not owned; nullptr restores the desktop's.
void SetRegistryBackend(RegistryBackend* backend);

// The default value of `path` under the predefined key `root` through the current backend's
// DefaultValueThen; for a caller that must not wait on the UI thread.
void QueryDefaultValueThen(HKEY root, const std::string& path,
                           std::function<void(std::optional<std::string>)> done);

// Keys still open, for leak checks.
int LiveKeyCount();

} // namespace win32
