// The main dialog on the session bus, as a virtual object (no meta-object compiler needed).

#include "app/remote_commands.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>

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
        // A command id is 16 bits wide; anything else would arrive as another id.
        const int id = args.first().toInt();
        if (id < 0 || id > 0xFFFF) {
            connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                     QStringLiteral("command id out of range: %1").arg(id)));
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

CRemoteCommands::CRemoteCommands(CWnd* pWnd)
{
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
