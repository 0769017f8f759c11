// The main dialog on the session bus, as a virtual object (no meta-object compiler needed).

#include "app/remote_commands.h"

#include "app/res/resource.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class CRemoteCommands::Object : public QDBusVirtualObject
{
public:
    explicit Object(CWnd* pWnd) : m_pWnd(pWnd) {}

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"%1\">"
                              "<method name=\"SendCommand\"><arg name=\"id\" type=\"i\" direction=\"in\"/>"
                              "</method></interface>")
            .arg(QLatin1String(kInterfaceName));
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage ||
            message.member() != QLatin1String("SendCommand") ||
            (!message.interface().isEmpty() && message.interface() != QLatin1String(kInterfaceName)))
            return false;
        const QList<QVariant> args = message.arguments();
        if (message.signature() != QLatin1String("i") || args.size() != 1) {
            connection.send(message.createErrorReply(
                QDBusError::InvalidArgs, QStringLiteral("SendCommand takes one int32, the command id")));
            return true;
        }
        // Only the command that exists for other programs: any other id would let every program
        // of the user press the dialog's buttons or close it.
        const int id = args.first().toInt();
        if (id != ID_TOGGLE_TRANSPARENT) {
            connection.send(message.createErrorReply(
                QDBusError::InvalidArgs,
                QStringLiteral("command %1 is not taken from other programs (only %2 is)")
                    .arg(id)
                    .arg(ID_TOGGLE_TRANSPARENT)));
            return true;
        }
        HWND hWnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
        if (!hWnd || !::IsWindow(hWnd)) {
            connection.send(message.createErrorReply(QDBusError::UnknownObject,
                                                     QStringLiteral("the main dialog is not open")));
            return true;
        }
        // Reply first: a command may open a message box, whose modal loop would keep the caller
        // waiting.
        connection.send(message.createReply());
        ::SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
        return true;
    }

private:
    CWnd* m_pWnd;
};

namespace {

// Whether a session bus is there to connect to, as libdbus looks for one, without its last resort:
// with no address, libdbus would autolaunch a bus, which writes files under the home folder and
// leaves daemons running after the program.
bool SessionBusIsThere()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return std::string(address).find("autolaunch:") == std::string::npos;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    // The same test libdbus makes before it takes this socket for the bus.
    struct stat st{};
    const std::string socket = std::string(runtime) + "/bus";
    return stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid();
}

// Qt keeps its first answer to "which session bus?" for the life of the process, and its
// accessibility bridge asks on its own once the first window shows. So that nothing in the process
// makes libdbus autolaunch one, Qt asks now, while the address names a transport that does not exist,
// and gets no bus; the environment is put back for the programs the user starts later.
void SettleThatThereIsNoSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = address ? address : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "orvanetest-no-session-bus:", 1);
    QDBusConnection::sessionBus();
    if (address)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace

CRemoteCommands::CRemoteCommands(CWnd* pWnd)
{
    if (!SessionBusIsThere()) {
        SettleThatThereIsNoSessionBus();
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto object = std::make_unique<Object>(pWnd);
    if (!bus.registerVirtualObject(QLatin1String(kObjectPath), object.get()))
        return;
    m_pObject = std::move(object);
    m_bServiceOwned = bus.registerService(QLatin1String(kServiceName));
    if (!m_bServiceOwned) {
        bus.unregisterObject(QLatin1String(kObjectPath));
        m_pObject.reset();
    }
}

CRemoteCommands::~CRemoteCommands()
{
    if (!m_pObject)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QLatin1String(kObjectPath));
    if (m_bServiceOwned)
        bus.unregisterService(QLatin1String(kServiceName));
}

BOOL CRemoteCommands::IsExported() const
{
    return m_pObject ? TRUE : FALSE;
}
