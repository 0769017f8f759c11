// The application object and its start-up.

#include "app/demo_app.h"

#include "app/main_dlg.h"
#include "app/remote_commands.h"
#include "app/res/app_resources.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CDemoApp theApp;

CDemoApp::CDemoApp()
{
    // On Win32 the resources are in the module from the start; here they are data to register.
    RegisterAppResources();
}

CDemoApp::~CDemoApp() = default;

BOOL CDemoApp::InitInstance()
{
    Enable3dControls();
    CMainDlg dlg;
    m_pMainWnd = &dlg;
    // Other programs reach the dialog over the session bus (command 1021); without a bus the
    // program runs the same.
    CRemoteCommands remote(&dlg);
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
