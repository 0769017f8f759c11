#pragma once

// CDemoApp: the application object. InitInstance runs the main dialog modally and answers FALSE,
// so the program ends with the dialog. The one instance is theApp.

#include "afx/afxwin.h"

class CDemoApp : public CWinApp
{
public:
    // Registers the program's resources; no application name, so the executable's is used.
    CDemoApp();
    ~CDemoApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CDemoApp theApp;
