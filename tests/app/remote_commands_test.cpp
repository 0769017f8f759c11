// Commands from another program over the session bus (run under dbus-run-session): 1021 toggles
// the transparent mode, every other id, bad arguments, other methods and a dialog without a window
// get an error, a call of any size leaves the next one answered, a second exporter in the same
// session leaves the first in charge, and the entry point comes back with its bus.

#include "main_dlg_fixture.h"

#include "app/remote_commands.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

using namespace app_test;
namespace t = orvane::testing;

namespace {

// Calls a method of the dialog's object through the bus daemon and waits for the answer.
QDBusMessage Call(const QVariant& argument, const QString& method = "SendCommand",
                  const QString& interface = CRemoteCommands::kInterfaceName,
                  QDBusConnection bus = QDBusConnection::sessionBus())
{
    QDBusMessage call = QDBusMessage::createMethodCall(CRemoteCommands::kServiceName,
                                                       CRemoteCommands::kObjectPath, interface, method);
    call << argument;
    QDBusPendingCall pending = bus.asyncCall(call, 5000);
    t::WaitFor([&] { return pending.isFinished(); }, 6000);
    return pending.reply();
}

QDBusMessage CallSendCommand(const QVariant& id)
{
    return Call(id);
}

// A session bus of the test's own at a fixed address, which can go away and come back.
class OwnBus
{
public:
    OwnBus() : m_address("unix:path=" + m_dir.path() + "/bus") {}
    ~OwnBus() { Stop(); }

    bool Start()
    {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--address=" + m_address});
        if (!m_daemon.waitForStarted())
            return false;
        // Up once a client gets in.
        return t::WaitFor(
            [&] {
                const QString name = QString("probe%1").arg(++m_nClients);
                const bool bUp = QDBusConnection::connectToBus(m_address, name).isConnected();
                QDBusConnection::disconnectFromBus(name);
                return bUp;
            },
            5000);
    }
    void Stop()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
    // A fresh client connection: Qt's own never comes back after its bus went away.
    QDBusConnection Client() { return QDBusConnection::connectToBus(m_address, QString("client%1").arg(++m_nClients)); }
    QByteArray Address() const { return m_address.toUtf8(); }

private:
    QTemporaryDir m_dir;
    QString m_address;
    QProcess m_daemon;
    int m_nClients = 0;
};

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

TEST_F(RemoteCommandsTest, OtherMethodsAreUnknownAndACallWithoutInterfaceIsAnswered)
{
    CRemoteCommands remote(&dlg);
    ASSERT_TRUE(remote.IsExported());
    QDBusMessage reply = Call(int(ID_TOGGLE_TRANSPARENT), "SendCommands");
    EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.UnknownMethod");
    reply = Call(int(ID_TOGGLE_TRANSPARENT), "SendCommand", QString());
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(dlg.m_bTransparent);
}

// Regression: a call of 64 MiB was refused, and after it no call was ever answered again: the
// connection had stopped reading and was never switched back on.
TEST_F(RemoteCommandsTest, ALargeCallIsRefusedAndTheNextIsAnswered)
{
    CRemoteCommands remote(&dlg);
    ASSERT_TRUE(remote.IsExported());
    // Another program's connection: within one connection Qt hands a call over directly.
    const QDBusConnection sender = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "large-call-sender");
    QDBusMessage reply =
        Call(QString(64 << 20, QLatin1Char('x')), "SendCommand", CRemoteCommands::kInterfaceName, sender);
    EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
    reply = Call(int(ID_TOGGLE_TRANSPARENT), "SendCommand", CRemoteCommands::kInterfaceName, sender);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(dlg.m_bTransparent);
}

TEST_F(RemoteCommandsTest, TheEntryPointComesBackWithItsBus)
{
    OwnBus bus;
    ASSERT_TRUE(bus.Start());
    const char* pszSaved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = pszSaved ? pszSaved : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().constData(), 1);
    CRemoteCommands remote(&dlg);
    setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    ASSERT_TRUE(remote.IsExported());

    bus.Stop();
    EXPECT_TRUE(t::WaitFor([&] { return !remote.IsExported(); }, 5000));
    ASSERT_TRUE(bus.Start());
    EXPECT_TRUE(t::WaitFor([&] { return remote.IsExported() != FALSE; }, 5000));
    QDBusMessage reply = Call(int(ID_TOGGLE_TRANSPARENT), "SendCommand", CRemoteCommands::kInterfaceName, bus.Client());
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(dlg.m_bTransparent);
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
