// The About dialog as the system-menu command opens it: a new modal box each time, centred over
// its disabled owner; every control of its template, each text inside its place; the focus on OK,
// the mail link with string 103 as target and tooltip, a click on it going to the (recorded)
// shell, and OK, Enter and Esc closing it.

#include "fixture.h"

#include "app/res/about_template.h"
#include "app/res/resource.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace t = orvane::testing;

namespace dialogs_test {
namespace {

using AboutTest = DialogsTest;

HWND OpenAboutBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "About OrvaneTest")
            return win32::WindowOfWidget(w);
    return nullptr;
}

// Set when the About box came up disabled with its owner, so that nobody could use it (a
// regression: owned windows used to be disabled along with their owner).
bool g_bDisabledWithOwner = false;

// Runs `body` with the About box from the event loop once it shows over its disabled owner.
void WhenAboutBoxRuns(std::function<void(HWND)> body, bool bNeedsInput = true)
{
    g_bDisabledWithOwner = false;
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, body, bNeedsInput] {
        HWND about = OpenAboutBox();
        if (!about || ::IsWindowEnabled(::GetWindow(about, GW_OWNER)))
            return;
        timer->stop();
        timer->deleteLater();
        if (bNeedsInput && !t::Widget(about)->isEnabled()) {
            g_bDisabledWithOwner = true;
            ::EndDialog(about, IDCANCEL);
            return;
        }
        body(about);
    });
    timer->start();
}

// A box that its key or button did not close is a failure, and is ended so the test goes on.
void EndIfStillOpen(HWND about)
{
    if (::IsWindow(about) && ::IsWindowVisible(about)) {
        ADD_FAILURE() << "the About box did not close";
        ::EndDialog(about, IDCANCEL);
    }
}

CString LoadedString(UINT id)
{
    char buf[256] = {};
    ::LoadStringA(AfxGetInstanceHandle(), id, buf, int(sizeof buf));
    return buf;
}

QPoint Centre(HWND hwnd)
{
    RECT r;
    ::GetWindowRect(hwnd, &r);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

TEST_F(AboutTest, EachAboutCommandShowsANewBoxCentredOverItsDisabledOwner)
{
    // The low four bits of a system command are the system's and do not matter.
    const UINT commands[] = {IDM_ABOUTBOX | 0x3, IDM_ABOUTBOX | 0xF};
    HWND previous = nullptr;
    for (UINT nID : commands) {
        SCOPED_TRACE(nID);
        bool bShown = false;
        WhenAboutBoxRuns(
            [&](HWND about) {
                bShown = true;
                EXPECT_NE(about, previous) << "a new showing, not the old window";
                previous = about;
                EXPECT_FALSE(::IsWindowEnabled(m_main.m_hWnd)) << "modal";
                EXPECT_EQ(::GetWindow(about, GW_OWNER), m_main.m_hWnd);
                QPoint delta = Centre(about) - Centre(m_main.m_hWnd);
                EXPECT_LE(std::abs(delta.x()), 1);
                EXPECT_LE(std::abs(delta.y()), 1);
                ::EndDialog(about, IDOK);
            },
            false);
        ::SendMessageA(m_main.m_hWnd, WM_SYSCOMMAND, nID, 0);
        EXPECT_TRUE(bShown);
        EXPECT_FALSE(::IsWindow(previous)) << "DoModal destroyed it";
        EXPECT_TRUE(::IsWindowEnabled(m_main.m_hWnd));
    }
}

TEST_F(AboutTest, MailLinkTargetIsString103)
{
    const CString strMail = LoadedString(IDS_MAILTO);
    ASSERT_EQ(strMail, "mailto:orvanetest@example.org?subject=Orvane");
    bool bShown = false;
    WhenAboutBoxRuns(
        [&](HWND about) {
            bShown = true;
            // The click as the static reports it to its parent, which reflects it to the link.
            HWND link = ::GetDlgItem(about, IDC_MAIL_LINK);
            ::SendMessageA(about, WM_COMMAND, MAKEWPARAM(IDC_MAIL_LINK, STN_CLICKED), LPARAM(link));
            ::EndDialog(about, IDOK);
        },
        false);
    ::SendMessageA(m_main.m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    EXPECT_TRUE(bShown);
    ASSERT_EQ(m_desktop.shell.requests.size(), 1u);
    EXPECT_EQ(m_desktop.shell.requests[0].verb, "open");
    EXPECT_EQ(m_desktop.shell.requests[0].file, strMail.str());
    EXPECT_TRUE(m_desktop.process.starts.empty());
}

TEST_F(AboutTest, MailLinkShowsItsTargetAndOpensItThroughTheShellAndOkEnterEscClose)
{
    const CString strMail = LoadedString(IDS_MAILTO);
    ASSERT_EQ(strMail.Left(7), "mailto:");
    ASSERT_EQ(strMail.Right(15), "?subject=Orvane");

    const struct
    {
        const char* how;
        std::function<void(HWND)> close;
    } showings[] = {
        {"Enter", [](HWND about) { t::SendKey(about, Qt::Key_Return); }},
        {"Esc", [](HWND about) { t::SendKey(about, Qt::Key_Escape); }},
        {"OK", [](HWND about) { t::ClickControl(about, IDOK); }},
    };
    for (const auto& showing : showings) {
        SCOPED_TRACE(showing.how);
        size_t requests = m_desktop.shell.requests.size();
        HWND shown = nullptr;
        WhenAboutBoxRuns([&](HWND about) {
            shown = about;
            EXPECT_TRUE(t::WaitFor([&] { return ::GetFocus() == ::GetDlgItem(about, IDOK); }))
                << "focus on OK";
            HWND link = ::GetDlgItem(about, IDC_MAIL_LINK);
            MoveMainAside();
            t::MoveCursorTo(link, QPoint(2, 2));
            t::MoveCursorTo(link, t::CenterOf(link));
            EXPECT_TRUE(t::WaitFor([&] {
                return QToolTip::isVisible() && QToolTip::text() == strMail.str().c_str();
            })) << "the tooltip shows the whole target";
            t::Click(link, t::CenterOf(link));
            EXPECT_EQ(m_desktop.shell.requests.size(), requests + 1);
            if (m_desktop.shell.requests.size() == requests + 1) {
                EXPECT_EQ(m_desktop.shell.requests.back().verb, "open");
                EXPECT_EQ(m_desktop.shell.requests.back().file, strMail.str());
            }
            EXPECT_TRUE(m_desktop.process.starts.empty()) << "the shell opened it: no fallback";
            showing.close(about);
            EndIfStillOpen(about);
        });
        ::SendMessageA(m_main.m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        ASSERT_FALSE(g_bDisabledWithOwner) << "the About box came up disabled along with its owner";
        EXPECT_NE(shown, nullptr);
        EXPECT_FALSE(::IsWindow(shown));
    }
}

TEST_F(AboutTest, ShowsEveryControlOfItsTemplateAndEachTextFitsItsPlace)
{
    bool bShown = false;
    WhenAboutBoxRuns(
        [&](HWND about) {
            bShown = true;
            std::vector<CString> texts;
            int icons = 0;
            HFONT font = HFONT(::SendMessageA(about, WM_GETFONT, 0, 0));
            for (HWND c = ::GetWindow(about, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
                CString text = WindowText(c);
                texts.push_back(text);
                char cls[16] = {};
                ::GetClassNameA(c, cls, int(sizeof cls));
                if (CString(cls).CompareNoCase("STATIC") != 0)
                    continue;
                if ((::GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                    icons += ::SendMessageA(c, STM_GETICON, 0, 0) ? 1 : 0;
                    continue;
                }
                // Wrapped as the static draws it, in the dialog's font, the text stays inside.
                RECT box;
                ::GetClientRect(c, &box);
                RECT need = box;
                HDC dc = ::GetDC(c);
                HGDIOBJ old = ::SelectObject(dc, font);
                ::DrawTextA(dc, text, text.GetLength(), &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                ::SelectObject(dc, old);
                ::ReleaseDC(c, dc);
                EXPECT_LE(need.right, box.right) << text;
                EXPECT_LE(need.bottom, box.bottom) << text;
            }
            EXPECT_EQ(texts.size(), 7u) << "every control of the template";
            EXPECT_EQ(icons, 1) << "the application icon";
            {
                HWND link = ::GetDlgItem(about, IDC_MAIL_LINK);
                // The link sits inside its 90 dialog units, fitted to its text.
                RECT place{90, 113, 90 + 90, 113 + 8};
                ::MapDialogRect(about, &place);
                RECT lr;
                ::GetWindowRect(link, &lr);
                ::MapWindowPoints(nullptr, about, reinterpret_cast<LPPOINT>(&lr), 2);
                EXPECT_EQ(lr.left, place.left);
                EXPECT_LE(lr.right, place.right) << "the caption fits its place";
                EXPECT_GT(lr.right - lr.left, 0);
            }
            if (texts.size() == 7u) {
                EXPECT_EQ(texts[1], "OrvaneTest Version 1.2");
                EXPECT_EQ(texts[2], "Copyright (C) 2026 the OrvaneTest developers");
                EXPECT_EQ(texts[4].Left(14), "Send email to ");
                EXPECT_EQ(texts[5], "OK");
            }
            ::EndDialog(about, IDOK);
        },
        false);
    ::SendMessageA(m_main.m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    EXPECT_TRUE(bShown);
}

TEST_F(AboutTest, OtherSystemCommandsKeepTheirDefaultMeaning)
{
    ::SendMessageA(m_main.m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(::IsIconic(m_main.m_hWnd));
    EXPECT_EQ(OpenAboutBox(), nullptr);
}

} // namespace
} // namespace dialogs_test
