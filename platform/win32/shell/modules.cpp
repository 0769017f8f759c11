// Resource modules (Qt binary resource files) and the Windows directory.

#include "win32/cursor.h"
#include "win32/handle_table.h"
#include "win32/shell.h"

#include <QFileInfo>
#include <QResource>
#include <QString>

#include <cstring>

namespace win32::shell {
namespace {

struct Module
{
    QString file;
    QString mapRoot;
    // Starts at one for the load that creates the module; each further LoadLibraryA of the same
    // file adds one, and FreeLibrary takes one away.
    int references = 1;
};

struct ModuleState
{
    HandleTable<Module> modules{HandleKind::Module};
    unsigned nextRoot = 1;
    std::string windowsDirectory = "/usr/share";
};

ModuleState& State()
{
    static ModuleState state;
    return state;
}

// Qt resource paths start with a colon, which mapRoot lacks because registerResource takes the
// root without it. An unknown module gives an empty string.
QString ResourceRoot(HINSTANCE module)
{
    const Module* found = State().modules.find(module);
    return found ? QLatin1Char(':') + found->mapRoot : QString();
}

HMODULE FindLoaded(const QString& file)
{
    HMODULE found = nullptr;
    State().modules.forEach([&](std::uintptr_t value, const Module& module) {
        if (module.file == file)
            found = ToHandle<HMODULE>(value);
    });
    return found;
}

} // namespace
} // namespace win32::shell

using namespace win32::shell;

HMODULE LoadLibraryA(LPCSTR fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    // Windows paths arrive with backslashes.
    QString path = QString::fromLocal8Bit(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    // The canonical path makes relative spellings and symbolic links of one file compare equal in
    // FindLoaded, so they share a module.
    QString file = info.canonicalFilePath();
    if (HMODULE loaded = FindLoaded(file)) {
        ++State().modules.find(loaded)->references;
        return loaded;
    }
    // Each new module gets a root of its own, so files that hold equal resource names do not
    // collide. A number is used up even when registration fails.
    QString mapRoot = QStringLiteral("/orvane-module/%1").arg(State().nextRoot++);
    if (!QResource::registerResource(file, mapRoot))
        return nullptr;
    win32::SetModuleResourceRoot(&ResourceRoot);
    return win32::ToHandle<HMODULE>(State().modules.add(std::make_unique<Module>(Module{file, mapRoot})));
}

BOOL FreeLibrary(HMODULE module)
{
    Module* found = State().modules.find(module);
    if (!found)
        return FALSE;
    if (--found->references > 0)
        return TRUE;
    // The order matters: the cursors go while the module still exists, and the resource is
    // unregistered with the same file and root it was registered with, read from the record that
    // remove then takes away.
    win32::ReleaseModuleCursors(module);
    QResource::unregisterResource(found->file, found->mapRoot);
    State().modules.remove(module);
    return TRUE;
}

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size)
{
    const std::string& dir = State().windowsDirectory;
    // A short buffer is left untouched and the result counts the NUL; on success it does not. For
    // "/usr/share", size 10 returns 11, while size 11 copies the path and returns 10.
    if (!buffer || size < dir.size() + 1)
        return UINT(dir.size() + 1);
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return UINT(dir.size());
}

namespace win32 {

int LiveModuleCount()
{
    return shell::State().modules.live();
}

void SetWindowsDirectory(const char* directory)
{
    shell::State().windowsDirectory = directory ? directory : "/usr/share";
}

} // namespace win32
