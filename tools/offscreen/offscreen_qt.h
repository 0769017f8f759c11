#pragma once

// Qt started without a display, as the render tool, the benchmark, the fuzzers and the tests need
// it: Qt's offscreen platform (unless QT_QPA_PLATFORM names another) with screens of a known size
// at 96 DPI and no fake frame margins, no font DPI or scale factor taken from the caller's
// environment unless asked, a private runtime folder, and the platform's note that it cannot raise windows
// kept off standard error. Child processes inherit the environment it sets. A platform that cannot
// start ends the process with a one-line error and status 1 (see win32/qt_start.h).

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace offscreen {

struct Screen
{
    int width = 1024; // logical pixels
    int height = 768;
    int ratio = 1; // the device-pixel ratio
};

struct QtOptions
{
    // Side by side from (0, 0): the second screen starts where the first ends.
    std::vector<Screen> screens{Screen{}};
    // Qt's own settings (the colour dialog's custom colours) go to a private folder, not the user's.
    bool privateSettings = false;
    // QT_SCALE_FACTOR for every screen; none when null.
    const char* scaleFactor = nullptr;
    // QT_FONT_DPI and QT_SCALE_FACTOR as the caller set them (scaleFactor is then not used).
    bool callersScale = false;
};

// Lives as long as the process uses Qt.
class QtStart
{
public:
    // Qt sees only `argv0`: the caller's own options are not Qt's.
    explicit QtStart(char* argv0, const QtOptions& options = {});
    ~QtStart();
    QtStart(const QtStart&) = delete;
    QtStart& operator=(const QtStart&) = delete;

    // For a process that ends without destroying this object: its folder goes now.
    void RemoveScratch() { m_scratch.remove(); }

private:
    QTemporaryDir m_scratch; // the screens' configuration, the runtime and settings folders
    int m_argc = 1;
    char* m_argv[2];
    std::unique_ptr<QApplication> m_app;
};

} // namespace offscreen
