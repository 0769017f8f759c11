#pragma once

// What every benchmark process needs before it draws: Qt started without a display, and a
// visible window to draw into (Draw refuses memory DCs). Kept in one place so that the parent
// run and its child processes start the same way.

#include "bench_area.h"
#include "win32/types.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace bench {

// Qt's offscreen platform (unless QT_QPA_PLATFORM names another, or gives offscreen options)
// with two screens: one at device-pixel ratio 1 and one at ratio 2, so that both ratios run in
// one interleaved process.
// Child processes inherit the environment it sets. Lives as long as the process draws.
class QtStart
{
public:
    QtStart(char* argv0);
    ~QtStart();

private:
    QTemporaryDir m_scratch; // the screens' configuration and a private runtime folder
    int m_argc = 1;
    char* m_argv[2];
    std::unique_ptr<QApplication> m_app;
};

// A visible top-level window of the area's logical size, on the screen of the area's ratio, with
// its persistent surface and a DC on it.
class BenchWindow
{
public:
    BenchWindow(int width, int height, int dpr);
    explicit BenchWindow(const Area& area) : BenchWindow(area.width, area.height, area.dpr) {}
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    HDC hdc() const { return m_hdc; }
    // Empty when the window is ready; else what went wrong, for SkipWithError.
    const char* error() const { return m_error; }

private:
    HWND m_hwnd = nullptr;
    HDC m_hdc = nullptr;
    const char* m_error = nullptr;
};

} // namespace bench
