// The main dialog's construction, data exchange, initialisation, key handling and message map.
// Painting and the mouse are in main_dlg_paint.cpp, the option commands in main_dlg_options.cpp.

#include "app/main_dlg.h"

#include "app/frame_accessible.h"
#include "controls/colorpicker/color_exchange.h"
#include "controls/colorpicker/color_messages.h"
#include "res/sample_texts.h"

const char* const CMainDlg::s_aSampleTexts[3] = {g_aSampleTexts[0], g_aSampleTexts[1], g_aSampleTexts[2]};

// The five check boxes need no handlers of their own: they only ask for a repaint, and PaintOutput
// reads the controls before it draws.
BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_BN_CLICKED(IDC_BOLD, InvalidateOutputs)
ON_BN_CLICKED(IDC_ITALIC, InvalidateOutputs)
ON_BN_CLICKED(IDC_UNDERLINE, InvalidateOutputs)
ON_BN_CLICKED(IDC_STRIKEOUT, InvalidateOutputs)
ON_BN_CLICKED(IDC_ELLIPSIS, InvalidateOutputs)
ON_COMMAND(IDC_RESET_COLORS, OnResetColors)
ON_COMMAND(IDC_FONT_PLUS, OnFontSizeUp)
ON_COMMAND(IDC_FONT_MINUS, OnFontSizeDown)
ON_COMMAND(IDC_RESET_ALL, OnResetAll)
ON_COMMAND(IDC_REDRAW_NOW, OnRedrawNow)
ON_COMMAND(IDC_WEB_LINK, OnLinkKind)
ON_COMMAND(IDC_APP_LINK1, OnLinkKind)
ON_COMMAND(IDC_APP_LINK2, OnLinkKind)
ON_COMMAND(ID_TOGGLE_ITALIC, OnToggleItalic)
ON_COMMAND(ID_TOGGLE_TRANSPARENT, OnToggleTransparent)
ON_MESSAGE(WM_APP_COMMAND1, OnAppCommand1)
ON_MESSAGE(WM_APP_COMMAND2, OnAppCommand2)
ON_COMMAND(IDC_VIEW_TEXT, OnViewText)
ON_EN_CHANGE(IDC_TEXT, OnChangeText)
ON_MESSAGE(UWM_COLOR_CHANGE, OnPickerColorChange)
END_MESSAGE_MAP()

CMainDlg::CMainDlg(CWnd* pParent) : CDialog(IDD_ORVANETEST_DIALOG, pParent)
{
    m_bBold = FALSE;
    m_bItalic = FALSE;
    m_bUnderline = FALSE;
    m_bStrikeOut = FALSE;
    m_bEllipsis = FALSE;
    m_bTransparent = FALSE;
    m_nLinkKind = 0;
    m_hIcon = ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_MAINFRAME), nullptr),
                         MAKEINTRESOURCE(IDR_MAINFRAME));
    m_hAccel = nullptr;
    // The link kind must be set before this line, because it selects the sample.
    m_strText = s_aSampleTexts[m_nLinkKind];
    m_crText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crBackground = ::GetSysColor(COLOR_WINDOW);
    m_strTextCustomColors = "";
    m_strBackCustomColors = "";
    m_nFontSizeDelta = 0;
    m_hWndSampleText = nullptr;
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Control attaches a control on the first exchange only; later ones, including those in
    // every paint, find it attached. For the glyph buttons, attaching also creates their default
    // font through PreSubclassWindow.
    DDX_Control(pDX, IDC_FONT_PLUS, m_btnFontPlus);
    DDX_Control(pDX, IDC_FONT_MINUS, m_btnFontMinus);
    DDX_Control(pDX, IDC_TEXT_COLOR, m_btnTextColor);
    DDX_Control(pDX, IDC_BACK_COLOR, m_btnBackColor);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDX_Check(pDX, IDC_BOLD, m_bBold);
    DDX_Check(pDX, IDC_ITALIC, m_bItalic);
    DDX_Check(pDX, IDC_UNDERLINE, m_bUnderline);
    DDX_Check(pDX, IDC_STRIKEOUT, m_bStrikeOut);
    DDX_Check(pDX, IDC_ELLIPSIS, m_bEllipsis);
    // The id names the first button of the group; the member gets the position of the checked one,
    // 0 to 2, or -1 when none is checked.
    DDX_Radio(pDX, IDC_WEB_LINK, m_nLinkKind);
    DDX_ColorButton(pDX, IDC_TEXT_COLOR, m_crText);
    DDX_ColorButton(pDX, IDC_BACK_COLOR, m_crBackground);
    DDX_CustomColors(pDX, IDC_TEXT_COLOR, m_strTextCustomColors);
    DDX_CustomColors(pDX, IDC_BACK_COLOR, m_strBackCustomColors);
}

BOOL CMainDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the button members and fills the
    // controls. SetGlyph below needs those windows, so this stays first.
    CDialog::OnInitDialog();

    m_hAccel = ::LoadAccelerators(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_ACCELERATOR));

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        // If the string cannot be loaded, the menu gets neither the item nor a lone separator.
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The height of 0 is ignored because a point size is given. At 96 pixels per inch, 10 points
    // become -13 and 16 points become -21.
    m_btnFontPlus.SetGlyph(0, 10, FW_NORMAL, "Arial", '+');
    m_btnFontMinus.SetGlyph(0, 16, FW_NORMAL, "Arial", '-');

    // Both entries name this dialog as the receiving window; the message map takes the two
    // messages to OnAppCommand1 and OnAppCommand2.
    const APP_COMMAND aAppCommands[2] = {
        {m_hWnd, WM_APP_COMMAND1, 123, "WM_APP_COMMAND1"},
        {m_hWnd, WM_APP_COMMAND2, 456, "WM_APP_COMMAND2"},
    };
    m_linkHandler.SetAppCommands(aAppCommands, 2);

    // This comes after the data exchange because it looks the frames and buttons up by their ids
    // in the finished dialog.
    InstallMainDlgAccessibility(this);
    // TRUE leaves the initial focus to the dialog manager.
    return TRUE;
}

BOOL CMainDlg::PreTranslateMessage(MSG* pMsg)
{
    // A translated key still goes on to the dialog's own key handling.
    ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

HCURSOR CMainDlg::OnQueryDragIcon()
{
    // Win32 lets an icon handle serve as a cursor handle, so the cast is enough.
    return HCURSOR(m_hIcon);
}
