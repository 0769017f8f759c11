/*
 * Sets up two equal screens side by side, one per device-pixel ratio. A window gets its ratio only
 * from the x position it is created at, so the constructor checks the surface's actual ratio
 * afterwards.
 */
#include "bench_window.h"

#include "win32/gdi.h"

#include <QImage>

namespace bench {

namespace {

// The second screen starts where the first ends; both are 1024 x 768 logical pixels.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

} // namespace

QtStart::QtStart(char* argv0)
    : offscreen::QtStart(argv0, {{{kScreenWidth, kScreenHeight, 1}, {kScreenWidth, kScreenHeight, 2}}})
{
}

QPoint ScreenOrigin(int dpr)
{
    // At ratio 2, a 255-wide window spans x 1024 to 1279; any other ratio starts at 0.
    return QPoint(dpr == 2 ? kScreenWidth : 0, 0);
}

BenchWindow::BenchWindow(int width, int height, int dpr)
    : m_window(RECT{ScreenOrigin(dpr).x(), 0, ScreenOrigin(dpr).x() + width, height})
{
    if (!m_window.hwnd()) {
        m_error = "cannot create the window";
        return;
    }
    const QImage* surface = m_window.hdc() ? win32::DcImage(m_window.hdc()) : nullptr;
    if (!surface)
        m_error = "the window has no surface";
    else if (surface->devicePixelRatio() != dpr)
        m_error = dpr == 2 ? "no screen at device-pixel ratio 2 (QT_QPA_PLATFORM gives none)"
                           : "the window's surface is not at ratio 1";
}

} // namespace bench
