// The main dialog on the session bus, through GLib's D-Bus connection on a thread of its own.
//
// Qt's connection is not used for it: libdbus stops reading a connection while more than 63 MiB of
// the messages it received are still alive, and starts again from the thread that frees the one
// that brings them under that bound. Qt's handlers free them on the UI thread, where Qt may not
// switch the reading back on, so one large call from any program of the user ended the entry
// point for the rest of the session. GLib's connection has no such switch, and its calls are
// answered from any thread.

// GLib's headers have members named "signals", which Qt's keyword of that name would rewrite.
#include <gio/gio.h>

#include "app/remote_commands.h"

#include "app/res/resource.h"

#include <QDBusConnection>
#include <QObject>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr guint kRetryMs = 1000;
constexpr gint kBusCallMs = 5000;
// RequestName: fail rather than queue when the name is taken; the answer for "now the owner".
constexpr guint32 kDoNotQueue = 4;
constexpr guint32 kPrimaryOwner = 1;

const char kIntrospection[] = "<node><interface name='org.example.OrvaneTest.MainDialog'>"
                              "<method name='SendCommand'><arg name='id' type='i' direction='in'/></method>"
                              "</interface></node>";

// The session bus's address as libdbus finds it, without its last resort: with no address, libdbus
// would autolaunch a bus, which writes files under the home folder and leaves daemons running after
// the program. Empty when there is no bus to connect to.
std::string SessionBusAddress()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return std::string(address).find("autolaunch:") == std::string::npos ? address : "";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    // The same test libdbus makes before it takes this socket for the bus.
    struct stat st{};
    const std::string socket = std::string(runtime) + "/bus";
    if (stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid())
        return {};
    gchar* escaped = g_dbus_address_escape_value(socket.c_str());
    std::string address = std::string("unix:path=") + escaped;
    g_free(escaped);
    return address;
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

// A call waiting for the UI thread. One that is never answered (the object went first) gets the
// error of a dialog that is not open, so its caller does not wait out its timeout.
class PendingCall
{
public:
    explicit PendingCall(GDBusMethodInvocation* pInvocation) : m_pInvocation(pInvocation) {}
    ~PendingCall() { Fail("org.freedesktop.DBus.Error.UnknownObject", "the main dialog is not open"); }
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;

    void Reply() { g_dbus_method_invocation_return_value(std::exchange(m_pInvocation, nullptr), nullptr); }
    void Fail(const char* pszError, const char* pszMessage)
    {
        if (m_pInvocation)
            g_dbus_method_invocation_return_dbus_error(std::exchange(m_pInvocation, nullptr), pszError,
                                                       pszMessage);
    }

private:
    GDBusMethodInvocation* m_pInvocation; // owned until answered
};

} // namespace

// The connection, the object and the name. Made and ended on the UI thread; in between, everything
// of the connection runs on the bus thread, which reaches the window only through m_receiver.
class CRemoteCommands::Link
{
public:
    Link(CWnd* pWnd, std::string address);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Connects, exports and takes the name; false when any of it fails (the name taken included).
    bool Connect();
    void Run();
    bool IsExported() const { return m_bExported.load(); }

private:
    static void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                             GVariant* pParameters, GDBusMethodInvocation* pInvocation, gpointer pData);
    static GDBusMessage* OnIncoming(GDBusConnection*, GDBusMessage* pMessage, gboolean bIncoming, gpointer);
    static void OnClosed(GDBusConnection*, gboolean, GError*, gpointer pData);
    static gboolean OnRetry(gpointer pData);
    void Deliver(PendingCall& call);
    void Disconnect();

    CWnd* m_pWnd;
    const std::string m_address;
    GMainContext* m_pContext;
    GMainLoop* m_pLoop;
    GDBusNodeInfo* m_pNode;
    GDBusConnection* m_pConnection = nullptr;
    guint m_nRegistration = 0;
    gulong m_nClosedHandler = 0;
    std::atomic<bool> m_bExported{false};
    QObject m_receiver; // lives on the UI thread: calls are queued to it
    std::thread m_thread;
};

CRemoteCommands::Link::Link(CWnd* pWnd, std::string address)
    : m_pWnd(pWnd),
      m_address(std::move(address)),
      m_pContext(g_main_context_new()),
      m_pLoop(g_main_loop_new(m_pContext, FALSE)),
      m_pNode(g_dbus_node_info_new_for_xml(kIntrospection, nullptr))
{
}

CRemoteCommands::Link::~Link()
{
    if (m_thread.joinable()) {
        g_main_loop_quit(m_pLoop);
        m_thread.join();
    }
    Disconnect();
    g_dbus_node_info_unref(m_pNode);
    g_main_loop_unref(m_pLoop);
    g_main_context_unref(m_pContext);
}

bool CRemoteCommands::Link::Connect()
{
    // The connection's signals and the object's calls are dispatched in the context that is the
    // thread's default when they are set up.
    g_main_context_push_thread_default(m_pContext);
    m_pConnection = g_dbus_connection_new_for_address_sync(
        m_address.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (m_pConnection) {
        g_dbus_connection_set_exit_on_close(m_pConnection, FALSE);
        m_nClosedHandler = g_signal_connect(m_pConnection, "closed", G_CALLBACK(OnClosed), this);
        g_dbus_connection_add_filter(m_pConnection, OnIncoming, nullptr, nullptr);
        static const GDBusInterfaceVTable vtable = {OnMethodCall, nullptr, nullptr, {}};
        m_nRegistration = g_dbus_connection_register_object(m_pConnection, kObjectPath, m_pNode->interfaces[0],
                                                            &vtable, this, nullptr, nullptr);
    }
    guint32 nResult = 0;
    if (m_nRegistration) {
        if (GVariant* pReply = g_dbus_connection_call_sync(
                m_pConnection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", kServiceName, kDoNotQueue), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, kBusCallMs, nullptr, nullptr)) {
            g_variant_get(pReply, "(u)", &nResult);
            g_variant_unref(pReply);
        }
    }
    g_main_context_pop_thread_default(m_pContext);
    if (nResult != kPrimaryOwner) {
        Disconnect();
        return false;
    }
    m_bExported = true;
    return true;
}

void CRemoteCommands::Link::Disconnect()
{
    m_bExported = false;
    if (!m_pConnection)
        return;
    g_signal_handler_disconnect(m_pConnection, m_nClosedHandler);
    if (m_nRegistration)
        g_dbus_connection_unregister_object(m_pConnection, m_nRegistration);
    m_nRegistration = 0;
    // The name goes with the connection anyway; released first, a copy that starts right after this
    // one ends finds it free.
    if (!g_dbus_connection_is_closed(m_pConnection)) {
        if (GVariant* pReply = g_dbus_connection_call_sync(
                m_pConnection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "ReleaseName", g_variant_new("(s)", kServiceName), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
                kBusCallMs, nullptr, nullptr))
            g_variant_unref(pReply);
        g_dbus_connection_close_sync(m_pConnection, nullptr, nullptr);
    }
    g_object_unref(m_pConnection);
    m_pConnection = nullptr;
}

void CRemoteCommands::Link::Run()
{
    m_thread = std::thread([this] {
        g_main_context_push_thread_default(m_pContext);
        g_main_loop_run(m_pLoop);
        g_main_context_pop_thread_default(m_pContext);
    });
}

// On the bus thread. GDBus has already answered calls of other methods and interfaces, and calls
// whose arguments are not one int32, whatever their size.
void CRemoteCommands::Link::OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                         GVariant* pParameters, GDBusMethodInvocation* pInvocation, gpointer pData)
{
    auto* self = static_cast<Link*>(pData);
    gint32 nID = 0;
    g_variant_get(pParameters, "(i)", &nID);
    // Only the command that exists for other programs: any other id would let every program of the
    // user press the dialog's buttons or close it.
    if (nID != ID_TOGGLE_TRANSPARENT) {
        g_dbus_method_invocation_return_dbus_error(
            pInvocation, "org.freedesktop.DBus.Error.InvalidArgs",
            ("command " + std::to_string(nID) + " is not taken from other programs (only " +
             std::to_string(ID_TOGGLE_TRANSPARENT) + " is)")
                .c_str());
        return;
    }
    auto call = std::make_shared<PendingCall>(pInvocation);
    QMetaObject::invokeMethod(&self->m_receiver, [self, call] { self->Deliver(*call); }, Qt::QueuedConnection);
}

// On GDBus's worker thread, for every message. A method call may leave out its interface, which
// GDBus would answer as an unknown method: SendCommand on the object is the one there is.
GDBusMessage* CRemoteCommands::Link::OnIncoming(GDBusConnection*, GDBusMessage* pMessage, gboolean bIncoming,
                                                gpointer)
{
    if (!bIncoming || g_dbus_message_get_message_type(pMessage) != G_DBUS_MESSAGE_TYPE_METHOD_CALL ||
        g_dbus_message_get_interface(pMessage) || g_strcmp0(g_dbus_message_get_path(pMessage), kObjectPath) != 0 ||
        g_strcmp0(g_dbus_message_get_member(pMessage), "SendCommand") != 0)
        return pMessage;
    // A received message is locked; its copy shares the body.
    GDBusMessage* pCopy = g_dbus_message_copy(pMessage, nullptr);
    g_object_unref(pMessage);
    if (pCopy)
        g_dbus_message_set_interface(pCopy, kInterfaceName);
    return pCopy;
}

// On the UI thread.
void CRemoteCommands::Link::Deliver(PendingCall& call)
{
    HWND hWnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hWnd || !::IsWindow(hWnd))
        return; // the pending call, as it ends, answers that the dialog is not open
    // Reply first: a command may open a message box, whose modal loop would keep the caller waiting.
    call.Reply();
    ::SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(WORD(ID_TOGGLE_TRANSPARENT), 0), 0);
}

// On the bus thread: the bus went away (or closed this connection).
void CRemoteCommands::Link::OnClosed(GDBusConnection*, gboolean, GError*, gpointer pData)
{
    auto* self = static_cast<Link*>(pData);
    self->Disconnect();
    GSource* pRetry = g_timeout_source_new(kRetryMs);
    g_source_set_callback(pRetry, OnRetry, self, nullptr);
    g_source_attach(pRetry, self->m_pContext);
    g_source_unref(pRetry);
}

// On the bus thread, every second until a bus at the same address takes the object and the name.
gboolean CRemoteCommands::Link::OnRetry(gpointer pData)
{
    return static_cast<Link*>(pData)->Connect() ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

CRemoteCommands::CRemoteCommands(CWnd* pWnd)
{
    std::string address = SessionBusAddress();
    if (address.empty()) {
        SettleThatThereIsNoSessionBus();
        return;
    }
    auto link = std::make_unique<Link>(pWnd, std::move(address));
    if (!link->Connect())
        return;
    link->Run();
    m_pLink = std::move(link);
}

CRemoteCommands::~CRemoteCommands() = default;

BOOL CRemoteCommands::IsExported() const
{
    return m_pLink && m_pLink->IsExported() ? TRUE : FALSE;
}
