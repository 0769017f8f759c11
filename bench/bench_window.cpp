#include "bench_window.h"

#include "win32/gdi.h"
#include "win32/user.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

constexpr const char* kClassName = "OrvaneTestBench";

// The second screen starts where the first ends; both are 1024 x 768 logical pixels at 96 DPI.
constexpr int kScreenWidth = 1024;
constexpr const char* kScreens =
    R"({"windowFrameMargins":false,"screens":[)"
    R"({"name":"dpr1","x":0,"y":0,"width":1024,"height":768,"logicalDpi":96},)"
    R"({"name":"dpr2","x":1024,"y":0,"width":2048,"height":1536,"logicalDpi":96}]})";

QtMessageHandler g_qtHandler = nullptr;

// Every window shown under the offscreen platform says that it cannot be raised.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support raise()")))
        return;
    if (g_qtHandler)
        g_qtHandler(type, context, message);
}

} // namespace

QtStart::QtStart(char* argv0) : m_argv{argv0, nullptr}
{
    unsetenv("QT_FONT_DPI");
    unsetenv("QT_SCALE_FACTOR");
    // A plain "offscreen" (as tests export it) gets the two screens too; another platform, or
    // offscreen with options of its own, is taken as given.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((!platform || std::strcmp(platform, "offscreen") == 0) && m_scratch.isValid()) {
        // Qt 6.4's offscreen screens have no ratio of their own; a per-screen scale factor gives
        // the second one ratio 2, as QT_SCALE_FACTOR=2 gives every screen.
        QFile config(m_scratch.filePath("screens.json"));
        if (config.open(QIODevice::WriteOnly) && config.write(kScreens) > 0) {
            config.close();
            const QByteArray screens = "offscreen:configfile=" + QFile::encodeName(config.fileName());
            setenv("QT_QPA_PLATFORM", screens.constData(), 1);
            setenv("QT_SCREEN_SCALE_FACTORS", "dpr1=1;dpr2=2", 1);
        }
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt complains on standard error without a private runtime folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if ((!runtime || !QDir(QString::fromLocal8Bit(runtime)).exists()) && m_scratch.isValid()) {
        const QString dir = m_scratch.filePath("runtime");
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", dir.toLocal8Bit().constData(), 1);
    }
    g_qtHandler = qInstallMessageHandler(QuietHandler);
    m_app = std::make_unique<QApplication>(m_argc, m_argv);
}

QtStart::~QtStart() = default;

BenchWindow::BenchWindow(int width, int height, int dpr)
{
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClassName;
        return RegisterClassA(&wc) != 0;
    }();
    if (!registered) {
        m_error = "cannot register the window class";
        return;
    }
    const int x = dpr == 2 ? kScreenWidth : 0;
    m_hwnd = CreateWindowExA(0, kClassName, "orvanetest-bench", WS_POPUP, x, 0, width, height, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    if (!m_hwnd) {
        m_error = "cannot create the window";
        return;
    }
    ShowWindow(m_hwnd, SW_SHOWNA);
    m_hdc = GetDC(m_hwnd);
    const QImage* surface = m_hdc ? win32::DcImage(m_hdc) : nullptr;
    if (!surface)
        m_error = "the window has no surface";
    else if (surface->devicePixelRatio() != dpr)
        m_error = dpr == 2 ? "no screen at device-pixel ratio 2 (QT_QPA_PLATFORM gives none)"
                           : "the window's surface is not at ratio 1";
}

BenchWindow::~BenchWindow()
{
    if (m_hdc)
        ReleaseDC(m_hwnd, m_hdc);
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

} // namespace bench
