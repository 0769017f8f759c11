#pragma once

// What every benchmark process needs before it draws: Qt started without a display, and a
// visible window to draw into (Draw refuses memory DCs). Kept in one place so that the parent
// run and its child processes start the same way.

#include "bench_area.h"
#include "tools/offscreen/draw_window.h"
#include "tools/offscreen/offscreen_qt.h"

#include <QPoint>

namespace bench {

// Qt's offscreen platform (unless QT_QPA_PLATFORM names another, or gives offscreen options)
// with two screens: one at device-pixel ratio 1 and one at ratio 2, so that both ratios run in
// one interleaved process. Child processes inherit the environment it sets. Lives as long as the
// process draws.
class QtStart : public offscreen::QtStart
{
public:
    explicit QtStart(char* argv0);
};

// Where the screen of device-pixel ratio `dpr` (1 or 2) begins, for windows made by Qt itself.
QPoint ScreenOrigin(int dpr);

// A visible top-level window of the area's logical size, on the screen of the area's ratio, with
// its persistent surface and a DC on it.
class BenchWindow
{
public:
    BenchWindow(int width, int height, int dpr);
    explicit BenchWindow(const Area& area) : BenchWindow(area.width, area.height, area.dpr) {}
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    HWND hwnd() const { return m_window.hwnd(); }
    HDC hdc() const { return m_window.hdc(); }
    // Empty when the window is ready; else what went wrong, for SkipWithError.
    const char* error() const { return m_error; }

private:
    offscreen::DrawWindow m_window;
    const char* m_error = nullptr;
};

} // namespace bench
