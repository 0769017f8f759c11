#pragma once

// CWinApp: the one application object. Its constructor registers it; AfxWinMain makes the
// QApplication, takes the application name from the executable's file name (without extension)
// when none was given, and runs InitInstance (then the event loop when it answers TRUE).

#include "afx/cmd_target.h"
#include "afx/cstring.h"

#include "win32/cursor.h"
#include "win32/user.h"

class CWnd;

// The framework's own command for help, as a dialog's Help button sends it; an application routes
// it to CWinApp::OnHelp in its message map.
constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance() { return 0; }
    virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }

    HICON LoadIcon(UINT id) const;
    HICON LoadIcon(LPCTSTR name) const;
    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadStandardCursor(LPCTSTR idc) const;
    BOOL Enable3dControls() { return TRUE; }

    // Help needs a help program, which this platform does not have: the command does nothing.
    void OnHelp() {}

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;

    DECLARE_MESSAGE_MAP()

public:
    // Takes the names from the executable when none was given (AfxWinMain does it).
    void SetNames();

private:
    CString m_strAppName;
    CString m_strExeName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);
LPCTSTR AfxGetAppName();
BOOL AfxWinInit();

// Runs the application object: the program's main() returns AfxWinMain(argc, argv). Settings with
// which Qt cannot start sanely (win32/qt_start.h) end it first, with a one-line error and status 1.
int AfxWinMain(int argc, char** argv);

// A Qt message box with the application name as caption, owned by the active window of the program.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = UINT(-1));

// Registers (once) a window class with these attributes and answers its name, which stays valid.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
