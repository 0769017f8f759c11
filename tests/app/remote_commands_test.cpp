// Commands from another program over the session bus (run under dbus-run-session): 1021 toggles
// the transparent mode, every other id, bad arguments and a dialog without a window get an error,
// and a second
// exporter in the same session leaves the first in charge.

#include "main_dlg_fixture.h"

#include "app/remote_commands.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

using namespace app_test;
namespace t = orvane::testing;

namespace {

// Calls SendCommand through the bus daemon (not the local shortcut) and waits for the answer.
QDBusMessage CallSendCommand(const QVariant& id)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(CRemoteCommands::kServiceName, CRemoteCommands::kObjectPath,
                                       CRemoteCommands::kInterfaceName, "SendCommand");
    call << id;
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, 5000);
    t::WaitFor([&] { return pending.isFinished(); }, 6000);
    return pending.reply();
}

class RemoteCommandsTest : public MainDlgTest
{
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        MainDlgTest::SetUp();
    }
};

} // namespace

TEST_F(RemoteCommandsTest, Command1021FromTheBusTogglesTransparency)
{
    CRemoteCommands remote(&dlg);
    ASSERT_TRUE(remote.IsExported());
    for (BOOL bWant : {TRUE, FALSE}) {
        QDBusMessage reply = CallSendCommand(int(ID_TOGGLE_TRANSPARENT));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(dlg.m_bTransparent, bWant);
        Repaint();
        EXPECT_EQ(dlg.m_aDrawParams[0].m_bTransparent, bWant);
    }
}

TEST_F(RemoteCommandsTest, BadArgumentsAreRefusedAndSendNothing)
{
    CRemoteCommands remote(&dlg);
    ASSERT_TRUE(remote.IsExported());
    const QVariant cases[] = {QVariant(0x10000 + ID_TOGGLE_TRANSPARENT), QVariant(-1),
                              QVariant(QString("1021"))};
    for (const QVariant& id : cases) {
        SCOPED_TRACE(id.toString().toStdString());
        QDBusMessage reply = CallSendCommand(id);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_FALSE(dlg.m_bTransparent);
    }
}

// Regression: any 16-bit id was sent on, so any program of the user could close the dialog or
// press its buttons.
TEST_F(RemoteCommandsTest, OnlyCommand1021IsTakenFromOtherPrograms)
{
    CRemoteCommands remote(&dlg);
    ASSERT_TRUE(remote.IsExported());
    const int nFontSizeDelta = dlg.m_nFontSizeDelta;
    for (int nID : {IDOK, IDCANCEL, IDC_FONT_PLUS, IDC_VIEW_TEXT, 0, 1022}) {
        SCOPED_TRACE(nID);
        QDBusMessage reply = CallSendCommand(nID);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    }
    EXPECT_EQ(dlg.m_nFontSizeDelta, nFontSizeDelta);
    EXPECT_FALSE(::IsWindow(dlg.m_hWndSampleText)) << "the sample-text window opened";
}

TEST_F(RemoteCommandsTest, ADialogWithoutAWindowAnswersAnError)
{
    CMainDlg closed;
    CRemoteCommands remote(&closed);
    ASSERT_TRUE(remote.IsExported());
    QDBusMessage reply = CallSendCommand(int(ID_TOGGLE_TRANSPARENT));
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
}

TEST_F(RemoteCommandsTest, ASecondExporterLeavesTheFirstInCharge)
{
    CRemoteCommands first(&dlg);
    CMainDlg other;
    {
        CRemoteCommands second(&other);
        EXPECT_FALSE(second.IsExported());
    }
    ASSERT_TRUE(first.IsExported());
    EXPECT_EQ(CallSendCommand(int(ID_TOGGLE_TRANSPARENT)).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(dlg.m_bTransparent);
}
