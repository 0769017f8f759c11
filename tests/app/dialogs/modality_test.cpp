// Modal windows as Win32 runs them: the About box, a message box and the colour dialog disable
// their owner only, so the sample-text window, owned by the same dialog, takes clicks and keys
// meanwhile; when they end, the owner is enabled and active again. Closing the sample-text window
// gives the activation back to its owner as well.

#include "fixture.h"

#include "app/res/sample_text_template.h"
#include "app/res/resource.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace t = orvane::testing;

namespace dialogs_test {
namespace {

struct ModalKind
{
    const char* name;
    void (*run)(HWND owner);
};

void RunAboutBox(HWND owner)
{
    ::SendMessageA(owner, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
}
void RunMessageBox(HWND owner)
{
    ::MessageBoxA(owner, "A message", "orvanetest", MB_OK);
}
void RunColorDialog(HWND owner)
{
    CColorDialog dlg(RGB(1, 2, 3), CC_FULLOPEN, CWnd::FromHandle(owner));
    dlg.DoModal();
}

QWidget* RunningModal()
{
    auto* w = static_cast<QWidget*>(win32::InnermostModalWidget());
    return w && w->isVisible() ? w : nullptr;
}

void EndModal(QWidget* modal)
{
    if (HWND h = win32::WindowOfWidget(modal))
        ::EndDialog(h, IDCANCEL);
    else if (auto* d = qobject_cast<QDialog*>(modal))
        d->reject();
}

class ModalityTest : public DialogsTest, public ::testing::WithParamInterface<ModalKind>
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        m_main.m_strText = "<b>start</b>";
        m_main.UpdateData(FALSE);
        ClickViewText();
        m_hSample = m_main.m_hWndSampleText;
        ASSERT_TRUE(::IsWindow(m_hSample));
        m_hText = ::GetDlgItem(m_hSample, IDC_SAMPLE_TEXT);
    }

    HWND m_hSample = nullptr;
    HWND m_hText = nullptr;
};

// Regression: modal windows were modal to the whole application.
TEST_P(ModalityTest, DisablesItsOwnerOnlyAndGivesTheActivationBack)
{
    bool bRan = false, bOwnerDisabled = false, bSampleEnabled = false;
    CString strTyped;
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        QWidget* modal = RunningModal();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        bRan = true;
        bOwnerDisabled = !::IsWindowEnabled(m_main.m_hWnd);
        bSampleEnabled = ::IsWindowEnabled(m_hSample) != FALSE;
        // A click at the end of the first line (inside the 5-pixel margin), then a comma.
        RECT rc;
        ::GetClientRect(m_hText, &rc);
        t::Click(m_hText, QPoint(rc.right - 10, 8));
        if (QWindow* win = t::WindowOf(m_hText))
            QTest::keyClick(win, Qt::Key_Comma);
        strTyped = WindowText(m_hText);
        EndModal(modal);
    });
    timer->start();
    GetParam().run(m_main.m_hWnd);

    ASSERT_TRUE(bRan) << "no modal window ran";
    EXPECT_TRUE(bOwnerDisabled);
    EXPECT_TRUE(bSampleEnabled);
    EXPECT_EQ(strTyped, "<b>start</b>,") << "the sample-text window took no click or key";
    EXPECT_TRUE(::IsWindowEnabled(m_main.m_hWnd));
    EXPECT_TRUE(t::WaitFor([&] { return ::GetActiveWindow() == m_main.m_hWnd; }))
        << "the owner is not active again";
}

INSTANTIATE_TEST_SUITE_P(Modals, ModalityTest,
                         ::testing::Values(ModalKind{"AboutBox", RunAboutBox}, ModalKind{"MessageBox", RunMessageBox},
                                           ModalKind{"ColorDialog", RunColorDialog}),
                         [](const ::testing::TestParamInfo<ModalKind>& info) { return info.param.name; });

using SampleTextActivationTest = DialogsTest;

TEST_F(SampleTextActivationTest, ClosingTheActiveSampleTextWindowActivatesItsOwner)
{
    ClickViewText();
    HWND hSample = m_main.m_hWndSampleText;
    ASSERT_TRUE(::IsWindow(hSample));
    ::SetActiveWindow(hSample);
    ASSERT_TRUE(t::WaitFor([&] { return ::GetActiveWindow() == hSample; }));
    if (QWindow* win = QGuiApplication::focusWindow())
        QTest::keyClick(win, Qt::Key_Escape);
    EXPECT_FALSE(::IsWindow(hSample)) << "Esc closes the window";
    EXPECT_TRUE(t::WaitFor([&] { return ::GetActiveWindow() == m_main.m_hWnd; }));
}

} // namespace
} // namespace dialogs_test
