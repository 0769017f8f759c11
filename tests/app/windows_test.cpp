// The windows the main dialog opens: the sample-text window from "View Text", following the text
// box, and the About box from the system menu.

#include "main_dlg_fixture.h"

#include "app/sample_text_dlg.h"

#include <QApplication>

using namespace app_test;
namespace t = orvane::testing;

namespace {

std::string WindowText(HWND hwnd)
{
    char buf[4096] = {};
    ::GetWindowTextA(hwnd, buf, int(sizeof buf));
    return buf;
}

} // namespace

TEST_F(MainDlgTest, ViewTextOpensOneWindowThatFollowsTheTextBoxAndReopensAfterEsc)
{
    // As in the program, the main dialog is the application's main window, which owns windows
    // made without a parent.
    CWnd* pMainWas = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &dlg;
    SendCommand(IDC_VIEW_TEXT);
    ASSERT_TRUE(::IsWindow(dlg.m_hWndSampleText));
    HWND hFirst = dlg.m_hWndSampleText;
    HWND hText = ::GetDlgItem(hFirst, 1022);
    EXPECT_EQ(WindowText(hText), TextOf(IDC_TEXT));
    EXPECT_EQ(::GetWindow(hFirst, GW_OWNER), dlg.m_hWnd);

    SendCommand(IDC_VIEW_TEXT);
    EXPECT_EQ(dlg.m_hWndSampleText, hFirst) << "a second press opens nothing";

    // Typing in the text box replaces the window's whole text.
    ::SetWindowTextA(Item(IDC_TEXT), "<b>typed</b>");
    EXPECT_EQ(WindowText(hText), "<b>typed</b>");

    // Esc destroys it; editing afterwards reaches nothing, and "View Text" opens a new one.
    ::SendMessageA(hFirst, WM_COMMAND, IDCANCEL, 0);
    t::FlushDeferredDeletes();
    EXPECT_FALSE(::IsWindow(hFirst));
    ::SetWindowTextA(Item(IDC_TEXT), "after");
    SendCommand(IDC_VIEW_TEXT);
    ASSERT_TRUE(::IsWindow(dlg.m_hWndSampleText));
    EXPECT_EQ(WindowText(::GetDlgItem(dlg.m_hWndSampleText, 1022)), "after");
    ::DestroyWindow(dlg.m_hWndSampleText);
    AfxGetApp()->m_pMainWnd = pMainWas;
}

TEST_F(MainDlgTest, AboutItemOfTheSystemMenuOpensTheAboutBoxTwiceInARow)
{
    for (int nShowing = 0; nShowing < 2; ++nShowing) {
        HWND hAbout = nullptr;
        bool bEnabled = false;
        t::Soon([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == "About OrvaneTest")
                    hAbout = win32::WindowOfWidget(w);
            bEnabled = hAbout && ::IsWindowEnabled(hAbout) && t::Widget(hAbout)->isEnabled();
            if (hAbout)
                ::EndDialog(hAbout, IDOK);
        }, 50);
        // The low four bits of a system command do not matter.
        ::SendMessageA(dlg.m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX | 0x3, 0);
        ASSERT_NE(hAbout, nullptr) << "showing " << nShowing;
        EXPECT_TRUE(bEnabled) << "the box takes input while its owner is disabled";
        EXPECT_FALSE(::IsWindow(hAbout));
        EXPECT_TRUE(::IsWindowEnabled(dlg.m_hWnd));
    }
}
