#include "afx/app.h"

#include "afx/wnd.h"
#include "shared_palette_style.h"
#include "wnd_state.h"

#include "win32/cursor.h"
#include "win32/qt_start.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

CWinApp* g_app = nullptr;

constexpr int kStylePixmapKilobytes = 2048;

// The executable's file name without its extension, read from the process itself so it is known
// before (and without) a QApplication.
std::string ExecutableBaseName()
{
    QFileInfo exe(QStringLiteral("/proc/self/exe"));
    QString target = exe.symLinkTarget();
    // Only the last extension is cut, so `draw.test.bin` gives `draw.test`. Qt's own path is used
    // when the link cannot be read.
    QString name =
        QFileInfo(target.isEmpty() ? QCoreApplication::applicationFilePath() : target).completeBaseName();
    return name.toStdString();
}

} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR appName)
{
    g_app = this;
    if (appName) {
        m_strAppName = appName;
        m_pszAppName = m_strAppName;
    }
    m_hInstance = ::GetModuleHandleA(nullptr);
}

CWinApp::~CWinApp()
{
    // Only the registered object clears the pointer, so destroying an earlier one leaves a later
    // one in place.
    if (g_app == this)
        g_app = nullptr;
}

void CWinApp::SetNames()
{
    // The public name pointers refer to text held by the private strings, so each string is
    // assigned before its pointer is taken. A name passed to the constructor is kept.
    m_strExeName = ExecutableBaseName().c_str();
    m_pszExeName = m_strExeName;
    if (!m_pszAppName) {
        m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName;
    }
}

int CWinApp::Run()
{
    // Without a QApplication there is no event loop to enter, and the code stays 0.
    int code = QApplication::instance() ? QApplication::exec() : 0;
    return ExitInstance() ? ExitInstance() : code;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(id));
}
HICON CWinApp::LoadIcon(LPCTSTR name) const
{
    return ::LoadIconA(m_hInstance, name);
}
HCURSOR CWinApp::LoadCursor(UINT id) const
{
    return ::LoadCursorA(m_hInstance, MAKEINTRESOURCEA(id));
}
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR idc) const
{
    return ::LoadCursorA(nullptr, idc);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_app ? g_app->m_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR)
{
    return AfxGetResourceHandle();
}

LPCTSTR AfxGetAppName()
{
    if (g_app) {
        if (!g_app->m_pszAppName)
            g_app->SetNames();
        return g_app->m_pszAppName;
    }
    // The string is static because the caller receives a pointer into it.
    static std::string name = ExecutableBaseName();
    return name.c_str();
}

namespace {

// Qt asks for the user's runtime folder while it starts and, without one, makes
// $TMPDIR/runtime-<user> and warns. The program writes no files, so Qt starts with a private folder
// that is gone again once it has started; programs started later see the environment as it was.
// Settings that would make Qt fail badly are refused first: a null result, the error told.
std::unique_ptr<QApplication> StartQt(int& argc, char** argv)
{
    namespace qs = win32::qt_start;
    const std::string program = ExecutableBaseName();
    std::string error = qs::CheckScaleSettings();
    if (error.empty())
        error = qs::CheckArguments(argc, argv);
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return nullptr;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && QDir(QString::fromLocal8Bit(runtime)).exists()) {
        qs::FatalStartGuard guard(program, argc, argv);
        return std::make_unique<QApplication>(argc, argv);
    }
    const std::optional<std::string> saved = runtime ? std::optional<std::string>(runtime) : std::nullopt;
    QTemporaryDir scratch;
    if (scratch.isValid()) {
        QFile::setPermissions(scratch.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", scratch.path().toLocal8Bit().constData(), 1);
    }
    std::unique_ptr<QApplication> app;
    {
        qs::FatalStartGuard guard(program, argc, argv, [&scratch] { scratch.remove(); });
        app = std::make_unique<QApplication>(argc, argv);
    }
    if (saved)
        setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    return app;
}

} // namespace

BOOL AfxWinInit()
{
    afx::InstallHooks();
    // The style keeps a pixmap of each control look it paints (size, state, colours) in Qt's
    // pixmap cache, 10 MB by default, which a long session of changing colours and sizes fills.
    // The looks of the dialogs shown at once need far less.
    QPixmapCache::setCacheLimit(kStylePixmapKilobytes);
    // Keeps Qt's look keys few. It wraps the style the user chose (-style, QT_STYLE_OVERRIDE or
    // the desktop's), which a proxy of no base would replace with the desktop's.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        !dynamic_cast<afx::SharedPaletteStyle*>(QApplication::style()))
        QApplication::setStyle(new afx::SharedPaletteStyle(QApplication::style()->name()));
    if (g_app && !g_app->m_pszExeName)
        g_app->SetNames();
    return TRUE;
}

int AfxWinMain(int argc, char** argv)
{
    std::unique_ptr<QApplication> app;
    if (!QApplication::instance()) {
        app = StartQt(argc, argv);
        if (!app)
            return 1;
    }
    AfxWinInit();
    CWinApp* theApp = AfxGetApp();
    if (!theApp)
        return 1;
    int code = 0;
    if (theApp->InitInstance())
        code = theApp->Run();
    else
        code = theApp->ExitInstance();
    afx::DeleteTempObjects();
    return code;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    HWND owner = ::GetActiveWindow();
    if (!owner && AfxGetMainWnd())
        owner = AfxGetMainWnd()->m_hWnd;
    return ::MessageBoxA(owner, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    CString text;
    // When the id has no string the text is empty, and the box still opens.
    text.LoadString(promptId);
    return AfxMessageBox(text, type, helpId);
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // A set never moves its strings when others are added, so the returned pointers stay valid.
    // Equal attributes format to the same name, which is how a repeated request finds its class
    // and skips registration.
    static std::set<std::string> names;
    char buf[128];
    std::snprintf(buf, sizeof buf, "Afx:%x:%llx:%llx:%llx", classStyle,
                  (unsigned long long)std::uintptr_t(cursor), (unsigned long long)std::uintptr_t(background),
                  (unsigned long long)std::uintptr_t(icon));
    auto [it, fresh] = names.insert(buf);
    if (fresh) {
        WNDCLASSA wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = it->c_str();
        ::RegisterClassA(&wc);
    }
    return it->c_str();
}
